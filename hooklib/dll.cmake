# The library proper: the nine exports, the hook logic and, in the Windows
# build, the hook procedure and the entry point that make Keyhold.dll.
set(keyhold_hook_sources
  ${CMAKE_CURRENT_LIST_DIR}/library_state.cpp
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
  add_library(Keyhold SHARED
    ${keyhold_hook_sources}
    ${CMAKE_CURRENT_LIST_DIR}/hook_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hotkey_probe_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_command_dlg_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyhold.rc)
  # Keyhold.dll and libKeyhold.dll.a: the program links the exports by name.
  set_target_properties(Keyhold PROPERTIES PREFIX "" OUTPUT_NAME Keyhold)
  target_compile_definitions(Keyhold PRIVATE KEYHOLD_BUILDING_DLL)
  target_include_directories(Keyhold PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(Keyhold PUBLIC vantry_platform PRIVATE keyhold_core vantry_platform_win32 user32 comctl32)
  vantry_catalog_texts(Keyhold hooklib/key_dialog_texts.h)
  vantry_add_version_info(Keyhold FILE_TYPE VFT_DLL ORIGINAL_FILENAME Keyhold.dll
    DESCRIPTION_JA "Vantry キーボードフック ライブラリ" DESCRIPTION_EN "Vantry keyboard hook library")
else()
  # The same logic natively, driven by the unit tests through a fake hook host.
  add_library(keyhold_hook STATIC ${keyhold_hook_sources})
  target_link_libraries(keyhold_hook PUBLIC keyhold_core vantry_platform)
  vantry_catalog_texts(keyhold_hook hooklib/key_dialog_texts.h)
endif()
