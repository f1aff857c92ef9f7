#pragma once
// The error classes of the support layer. Every error the program raises on
// purpose derives from EGeneralError, so that a caller can catch "anything the
// program reports" without also catching std::bad_alloc or logic errors.
#include <exception>
#include <string>
#include <utility>

// An exception that carries its message. The program's own errors derive
// from it rather than from std::runtime_error or std::logic_error: their
// constructors keep the text in the library's reference-counted string,
// which links that whole second string class (and the library's exception
// machinery around it, about 100 KB) into every program.
class EMessageError : public std::exception {
public:
    explicit EMessageError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EGeneralError : public EMessageError {
public:
    using EMessageError::EMessageError;
};

// The program used an interface the wrong way (a second application object,
// a visible window shown modally): a fault of the program, not of its input.
class EProgramFault : public EMessageError {
public:
    using EMessageError::EMessageError;
};

// A stream could not do what it was asked (seek, put back, open).
class EStreamError : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// A file could not be opened or created. The message names the file in
// English; the system's own words for the cause are kept apart (empty when
// the system gave none), for a message in the user's language.
class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const std::string& message, std::string systemReason = {})
        : EStreamError(message), systemReason_(std::move(systemReason)) {}

    const std::string& SystemReason() const { return systemReason_; }

private:
    std::string systemReason_;
};

// A container was misused (bad index, duplicate key, put into a sorted list).
class EListError : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// A program resource could not be loaded or locked.
class EOutOfResources : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};
