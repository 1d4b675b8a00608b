# Fails when the library users run (RELEASE) holds the name of a test switch
# (SWITCH), or when the test build of the library (TEST_BUILD) does not: then
# the search itself would be blind.
foreach(var RELEASE TEST_BUILD SWITCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_no_test_switch: ${var} is not set")
  endif()
endforeach()

# The printable runs of the file's bytes (as `strings` finds them) that hold the name.
file(STRINGS ${TEST_BUILD} in_test_build REGEX "${SWITCH}")
if(NOT in_test_build)
  message(FATAL_ERROR "${TEST_BUILD} does not hold ${SWITCH}: the check cannot see it")
endif()
file(STRINGS ${RELEASE} in_release REGEX "${SWITCH}")
if(in_release)
  message(FATAL_ERROR "${RELEASE} holds the test switch ${SWITCH}")
endif()
message(STATUS "${RELEASE} holds no ${SWITCH}")
