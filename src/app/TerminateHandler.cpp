// What ends setup.exe when an exception escapes everything (which the
// windows' and the silent run's handlers are there to prevent): the process
// stops at once.
//
// The C++ runtime's own handler names the exception's type on the standard
// error output and pulls the runtime's symbol demangler into the program for
// that: about 46 KB of setup.exe's 600 KB budget, for a text that a windowed
// program has nowhere to show. Defining the handler here keeps the runtime's
// one out of the link.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
