# The library proper: the exports, the hook logic and, in the Windows build,
# the hook procedure and the entry point that make Keyhold.dll.
set(keyhold_hook_sources
  ${CMAKE_CURRENT_LIST_DIR}/library_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chord_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hook_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hook_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hook_watchdog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hook_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyhold_exports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_notice_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/show_command_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_assignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_command_dlg.cpp)

if(VANTRY_WINDOWS)
  # Everything but how the hook's thread runs, compiled once for the two
  # builds of the library below.
  add_library(keyhold_dll_objects OBJECT
    ${keyhold_hook_sources}
    ${CMAKE_CURRENT_LIST_DIR}/hook_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hotkey_probe_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_command_dlg_win32.cpp)
  target_compile_definitions(keyhold_dll_objects PRIVATE KEYHOLD_BUILDING_DLL)
  target_include_directories(keyhold_dll_objects PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(keyhold_dll_objects PRIVATE keyhold_core vantry_platform)
  vantry_catalog_texts(keyhold_dll_objects hooklib/key_dialog_texts.h)

  # What users run: the hook's thread with its defaults, no test switch.
  add_library(Keyhold SHARED
    $<TARGET_OBJECTS:keyhold_dll_objects>
    ${CMAKE_CURRENT_LIST_DIR}/dll_hook_options.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyhold.rc)
  # Keyhold.dll and libKeyhold.dll.a: the program links the exports by name.
  set_target_properties(Keyhold PROPERTIES PREFIX "" OUTPUT_NAME Keyhold)
  target_include_directories(Keyhold PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(Keyhold PUBLIC vantry_platform PRIVATE keyhold_core vantry_platform_win32 user32 comctl32)
  vantry_add_version_info(Keyhold FILE_TYPE VFT_DLL ORIGINAL_FILENAME Keyhold.dll
    DESCRIPTION_JA "Vantry キーボードフック ライブラリ" DESCRIPTION_EN "Vantry keyboard hook library")

  # The same library with the test switches KEYHOLD_TEST_DROP_HOOK_MS and
  # KEYHOLD_TEST_BENCH (the soak run's channel), in a
  # folder of its own that neither users nor `make run` take files from; only
  # the end-to-end test of a dropped hook and the soak run put it beside a
  # Vantry.exe.
  add_library(Keyhold_test_switches SHARED
    $<TARGET_OBJECTS:keyhold_dll_objects>
    ${CMAKE_CURRENT_LIST_DIR}/dll_hook_options_test_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyhold.rc)
  set_target_properties(Keyhold_test_switches PROPERTIES PREFIX "" OUTPUT_NAME Keyhold
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-switches
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-switches)
  target_include_directories(Keyhold_test_switches PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(Keyhold_test_switches PRIVATE keyhold_core vantry_platform vantry_platform_win32 user32 comctl32)

  # The release library holds no test switch; the test library does, so the
  # check can tell.
  add_test(NAME keyhold_release_has_no_test_switch
    COMMAND ${CMAKE_COMMAND} -DRELEASE=$<TARGET_FILE:Keyhold> -DTEST_BUILD=$<TARGET_FILE:Keyhold_test_switches>
            -DSWITCH=KEYHOLD_TEST_DROP_HOOK_MS -P ${CMAKE_CURRENT_LIST_DIR}/check_no_test_switch.cmake)
  add_test(NAME keyhold_release_has_no_bench_channel
    COMMAND ${CMAKE_COMMAND} -DRELEASE=$<TARGET_FILE:Keyhold> -DTEST_BUILD=$<TARGET_FILE:Keyhold_test_switches>
            -DSWITCH=KEYHOLD_TEST_BENCH -P ${CMAKE_CURRENT_LIST_DIR}/check_no_test_switch.cmake)
else()
  # The same logic natively, driven by the unit tests through a fake hook host.
  add_library(keyhold_hook STATIC ${keyhold_hook_sources})
  target_link_libraries(keyhold_hook PUBLIC keyhold_core vantry_platform)
  vantry_catalog_texts(keyhold_hook hooklib/key_dialog_texts.h)
endif()
