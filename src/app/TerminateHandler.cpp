// What the programs do when an exception escapes: they end at once.
//
// The C++ library's own handler prints the exception's type by name first,
// which links in the library's whole demangler (46 KB) and the printf
// formatter with it, for a message that a program without a console never
// shows. Defining the handler here keeps the library's out of the link.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
