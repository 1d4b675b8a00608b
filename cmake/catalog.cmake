# The texts the user sees live in one UTF-8 catalog per language (catalog/);
# the build turns each section of them into a C++ source of Shift_JIS literals
# in both languages (platform/text_catalog.h chooses one when a module starts).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The top of the tree, also when a part of it is configured on its own (fuzz/).
get_filename_component(vantry_catalog_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(VANTRY_CATALOG_JA ${vantry_catalog_root}/catalog/ja.txt)
set(VANTRY_CATALOG_EN ${vantry_catalog_root}/catalog/en.txt)
set(VANTRY_CATALOG_GENERATOR ${vantry_catalog_root}/catalog/generate_texts.py)

# vantry_catalog_texts(target header...): compiles into `target` the texts that
# the catalog declares in each header (paths from the top of the tree).
function(vantry_catalog_texts target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/catalog_texts)
  set(outputs)
  foreach(header ${ARGN})
    string(REPLACE "/" "_" stem ${header})
    string(REGEX REPLACE "\\.h$" ".cpp" source ${stem})
    list(APPEND outputs ${folder}/${source})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${VANTRY_CATALOG_GENERATOR} --english ${VANTRY_CATALOG_EN} ${VANTRY_CATALOG_JA} ${folder} ${ARGN}
    DEPENDS ${VANTRY_CATALOG_JA} ${VANTRY_CATALOG_EN} ${VANTRY_CATALOG_GENERATOR}
    COMMENT "Texts of ${target} from the catalog"
    VERBATIM)
  target_sources(${target} PRIVATE ${outputs})
endfunction()

# vantry_catalog_index(target): compiles into `target` the list of every text
# of the catalog with its compiled bytes (catalog/catalog_index.h).
function(vantry_catalog_index target)
  set(index ${CMAKE_CURRENT_BINARY_DIR}/catalog_index.cpp)
  add_custom_command(
    OUTPUT ${index}
    COMMAND Python3::Interpreter ${VANTRY_CATALOG_GENERATOR} --english ${VANTRY_CATALOG_EN} ${VANTRY_CATALOG_JA} ${CMAKE_CURRENT_BINARY_DIR} --index ${index}
    DEPENDS ${VANTRY_CATALOG_JA} ${VANTRY_CATALOG_EN} ${VANTRY_CATALOG_GENERATOR}
    COMMENT "Index of the catalog's texts"
    VERBATIM)
  target_sources(${target} PRIVATE ${index})
endfunction()
