// The C++ runtime's error paths, linked into the Windows Release binaries in
// place of the runtime's own (cmake/release_size.cmake).
//
// The runtime's versions build a std::logic_error or std::runtime_error with
// the message text, and with them its old copy-on-write string and the
// printf-like formatter: about 35 KB of each binary for paths a correct
// program never takes (an index past the end, a length past the maximum).
// Here each still throws, so a boundary that catches everything still catches
// it, and an allocation that fails is still std::bad_alloc; only the message
// text is gone, which nothing of ours shows. Every function of the runtime's
// file of these is defined, so the linker never needs that file beside them.
#include <exception>
#include <new>
#include <typeinfo>

namespace {

// What a library check throws here instead of its own class: caught by
// catch (...) and by catch (const std::exception&) as the original would be.
class LibraryCheckFailed : public std::exception {
 public:
  const char* what() const noexcept override { return "library check failed"; }
};

[[noreturn]] void ThrowCheckFailed() { throw LibraryCheckFailed(); }

}  // namespace

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char*) { ThrowCheckFailed(); }
void __throw_domain_error(const char*) { ThrowCheckFailed(); }
void __throw_invalid_argument(const char*) { ThrowCheckFailed(); }
void __throw_length_error(const char*) { ThrowCheckFailed(); }
void __throw_out_of_range(const char*) { ThrowCheckFailed(); }
void __throw_out_of_range_fmt(const char*, ...) { ThrowCheckFailed(); }
void __throw_runtime_error(const char*) { ThrowCheckFailed(); }
void __throw_range_error(const char*) { ThrowCheckFailed(); }
void __throw_overflow_error(const char*) { ThrowCheckFailed(); }
void __throw_underflow_error(const char*) { ThrowCheckFailed(); }

}  // namespace std
