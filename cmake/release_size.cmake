# What a Release build of the Windows binaries leaves out, so that the two
# files a user downloads carry only the code they run (scripts/dist.sh prints
# their sizes, scripts/bench.sh keeps them). Included by the top CMakeLists.txt
# for the Windows build only: the native build, its tests and benchmarks keep
# their own options.

# Optimised for size rather than speed: the resident waits on messages; none
# of its work is bound by the processor.
foreach(lang C CXX)
  string(REPLACE "-O3" "-Oz" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()

set(vantry_release $<CONFIG:Release>)

# Each function and datum in a section of its own, so that the linker can drop
# the unreferenced ones. In a 64-bit PE the default linker script keeps every
# function's unwind entry (.pdata), and with it the function, so this drops
# only unreferenced data and the few functions without one.
add_compile_options($<${vantry_release}:-ffunction-sections> $<${vantry_release}:-fdata-sections>)
add_link_options($<${vantry_release}:-Wl,--gc-sections>)

# No link-time optimisation: MinGW-w64's GCC 12 stops with internal compiler
# errors on this tree (binds_to_current_def_p when Vantry.exe's calls into the
# library's imports are optimised, add_symbol_to_partition_1 when only the
# library is), and the one link that did finish took 13 KB off Keyhold.dll.

# An exception that nothing catches ends the program either way; the runtime's
# default handler would first print its demangled type to a console the
# program does not have, and pulls the whole C++ name demangler (about 45 KB
# of code per binary) in for it. abort() ends the program the same way.
add_link_options($<${vantry_release}:-Wl,--defsym=_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort>)

# The runtime's std::string and std::wstring compiled in place, and its error
# paths without their message texts: the two files of
# platform/release_runtime explain each.
set(vantry_release_runtime ${CMAKE_CURRENT_LIST_DIR}/../platform/release_runtime)
add_compile_options("$<$<AND:${vantry_release},$<COMPILE_LANGUAGE:CXX>>:SHELL:-include \"${vantry_release_runtime}/string_code_in_place.h\">")
add_library(vantry_release_runtime OBJECT ${vantry_release_runtime}/library_throws.cpp)
# Into every program and library, not into the static libraries they are made
# of: the linker must meet these before it searches the runtime.
link_libraries("$<$<AND:${vantry_release},$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>>>:vantry_release_runtime>")

# No run-time type information beyond what exceptions need: nothing asks a
# type at run time (no dynamic_cast, no typeid), and every interface class
# would otherwise carry its type record and mangled name.
add_compile_options("$<$<AND:${vantry_release},$<COMPILE_LANGUAGE:CXX>>:-fno-rtti>")
