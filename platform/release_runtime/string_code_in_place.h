// Force-included in the Windows Release build only (cmake/release_size.cmake).
//
// The C++ runtime declares its std::string and std::wstring members as
// instantiated inside the runtime itself, so one use of either links the
// runtime's whole copy of the class (over 20 KB each, every member whether
// used or not). The runtime's own special value -1 lifts that declaration for
// basic_string alone: the members the program calls are compiled with it, and
// the linker keeps only those.
#pragma once
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1
