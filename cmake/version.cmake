# The release version, kept in one place: the file VERSION at the top of the
# repository ("MAJOR.MINOR", optionally ".PATCH" and ".BUILD"). It names the
# release zip, fills the binaries' version resources and the About box.
set(VANTRY_VERSION_FILE ${CMAKE_CURRENT_LIST_DIR}/../VERSION)
file(STRINGS ${VANTRY_VERSION_FILE} VANTRY_VERSION LIMIT_COUNT 1)
string(STRIP "${VANTRY_VERSION}" VANTRY_VERSION)
if(NOT VANTRY_VERSION MATCHES "^[0-9]+\\.[0-9]+(\\.[0-9]+(\\.[0-9]+)?)?$")
  message(FATAL_ERROR "VERSION must read MAJOR.MINOR[.PATCH[.BUILD]], not '${VANTRY_VERSION}'")
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VANTRY_VERSION_FILE})

# The four numbers of a Windows version resource, missing ones as 0.
string(REPLACE "." ";" vantry_version_parts "${VANTRY_VERSION}")
list(LENGTH vantry_version_parts vantry_version_count)
while(vantry_version_count LESS 4)
  list(APPEND vantry_version_parts 0)
  math(EXPR vantry_version_count "${vantry_version_count} + 1")
endwhile()
foreach(part IN LISTS vantry_version_parts)
  if(part GREATER 65535)
    message(FATAL_ERROR "VERSION '${VANTRY_VERSION}': each number must be at most 65535")
  endif()
endforeach()
string(REPLACE ";" "," VANTRY_VERSION_NUMBERS "${vantry_version_parts}")

# Gives a Windows binary its version resource (a Japanese block, code page
# 932, and an English one) and the generated header vantry_version.h for its
# own resource script.
#   vantry_add_version_info(TARGET FILE_TYPE VFT_APP|VFT_DLL ORIGINAL_FILENAME name
#                           DESCRIPTION_JA text DESCRIPTION_EN text)
function(vantry_add_version_info target)
  cmake_parse_arguments(arg "" "FILE_TYPE;ORIGINAL_FILENAME;DESCRIPTION_JA;DESCRIPTION_EN" "" ${ARGN})
  set(VANTRY_FILE_TYPE ${arg_FILE_TYPE})
  set(VANTRY_ORIGINAL_FILENAME ${arg_ORIGINAL_FILENAME})
  get_filename_component(VANTRY_INTERNAL_NAME ${arg_ORIGINAL_FILENAME} NAME_WE)
  set(VANTRY_DESCRIPTION_JA ${arg_DESCRIPTION_JA})
  set(VANTRY_DESCRIPTION_EN ${arg_DESCRIPTION_EN})
  set(generated ${CMAKE_BINARY_DIR}/generated)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/vantry_version.h.in ${generated}/vantry_version.h @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_info.rc.in ${generated}/${target}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${generated}/${target}_version.rc)
  target_include_directories(${target} PRIVATE ${generated})
  # A new version rewrites only the header: every resource script of the
  # target is compiled again when it changes.
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.rc$")
      set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${generated}/vantry_version.h)
    endif()
  endforeach()
endfunction()
