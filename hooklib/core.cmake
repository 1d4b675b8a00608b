# The library's portable core: chords and key names, text utilities, command
# tables and aliases, key map. Linked into Keyhold.dll and into
# the native tests, benchmarks and fuzzers.
set(keyhold_core_sources
  ${CMAKE_CURRENT_LIST_DIR}/chord_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmd_text_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmd_name_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_code_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_aliases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_file_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_notices.cpp
)
# keymap.dat and command.tbl saved as UTF-8 are converted to code page 932.
if(VANTRY_WINDOWS)
  list(APPEND keyhold_core_sources ${CMAKE_CURRENT_LIST_DIR}/utf8_to_cp932_win32.cpp)
else()
  list(APPEND keyhold_core_sources ${CMAKE_CURRENT_LIST_DIR}/utf8_to_cp932_posix.cpp)
endif()

add_library(keyhold_core STATIC ${keyhold_core_sources})
target_link_libraries(keyhold_core PUBLIC vantry_platform)
vantry_catalog_texts(keyhold_core hooklib/load_notice_texts.h)

if(VANTRY_WINDOWS)
  # The library reads its files beside its own module file.
  foreach(data_file command.tbl keymap.dat)
    add_custom_command(
      OUTPUT ${CMAKE_BINARY_DIR}/bin/${data_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
      COMMAND ${CMAKE_COMMAND} -E copy_if_different
              ${CMAKE_CURRENT_LIST_DIR}/data/${data_file} ${CMAKE_BINARY_DIR}/bin/${data_file}
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/${data_file})
    list(APPEND keyhold_data_outputs ${CMAKE_BINARY_DIR}/bin/${data_file})
  endforeach()
  add_custom_target(keyhold_data ALL DEPENDS ${keyhold_data_outputs})
  add_dependencies(keyhold_core keyhold_data)
endif()
