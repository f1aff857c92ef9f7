// The error a lock of the thread library raises when the system refuses it
// (the zip component's string table is guarded by a std::mutex). The
// library's std::system_error keeps its message in the library's
// reference-counted string class, like the exceptions of LibraryErrors.cpp,
// and would link that class into the program; this one is a std::exception
// of its own. (A program that links the library's system_error object for
// another reason, a test program with its test framework, cannot link this
// file: the linker then names both definitions.)
#include <exception>

namespace {

class LockError : public std::exception {
public:
    const char* what() const noexcept override { return "a lock could not be taken"; }
};

} // namespace

namespace std {

[[noreturn]] void __throw_system_error(int) {
    throw LockError();
}

} // namespace std
