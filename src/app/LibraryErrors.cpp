// The exceptions the C++ library's containers and strings raise: a size past
// what they can hold, an index or position out of range, an allocation that
// failed.
//
// The library's own definitions of these functions throw std::length_error,
// std::out_of_range and their kin, whose constructors keep the message in the
// library's second, reference-counted string class; one of them in a program
// links that whole class and the exception machinery around it (about 100 KB,
// a third of the uninstaller). The programs catch these errors only as
// std::exception, so these definitions throw one small class of that kind
// with the library's message; the allocation failures stay std::bad_alloc.
// (std::system_error, which a failed lock raises, is built the same way:
// LockErrors.cpp.)
#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

class LibraryError : public std::exception {
public:
    explicit LibraryError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The library's messages with positions and sizes use %s, %zu, %lu and %%
// only.
std::string Formatted(const char* format, std::va_list args) {
    std::string text;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            text += *p;
        } else if (p[1] == 's') {
            text += va_arg(args, const char*);
            p += 1;
        } else if (p[1] == 'z' && p[2] == 'u') {
            text += std::to_string(va_arg(args, std::size_t));
            p += 2;
        } else if (p[1] == 'l' && p[2] == 'u') {
            text += std::to_string(va_arg(args, unsigned long));
            p += 2;
        } else if (p[1] == '%') {
            text += '%';
            p += 1;
        } else {
            text += '%';
        }
    }
    return text;
}

} // namespace

namespace std {

[[noreturn]] void __throw_bad_exception() {
    throw std::bad_exception();
}
[[noreturn]] void __throw_bad_alloc() {
    throw std::bad_alloc();
}
[[noreturn]] void __throw_bad_array_new_length() {
    throw std::bad_array_new_length();
}
[[noreturn]] void __throw_bad_cast() {
    throw std::bad_cast();
}
[[noreturn]] void __throw_bad_typeid() {
    throw std::bad_typeid();
}
[[noreturn]] void __throw_logic_error(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_domain_error(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_invalid_argument(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_length_error(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_out_of_range(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string message = Formatted(format, args);
    va_end(args);
    throw LibraryError(std::move(message));
}
[[noreturn]] void __throw_runtime_error(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_range_error(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_overflow_error(const char* message) {
    throw LibraryError(message);
}
[[noreturn]] void __throw_underflow_error(const char* message) {
    throw LibraryError(message);
}

} // namespace std
