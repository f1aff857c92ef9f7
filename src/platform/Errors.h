#pragma once
// The error classes of the support layer. Every error the program raises on
// purpose derives from EGeneralError, so that a caller can catch "anything the
// program reports" without also catching std::bad_alloc or logic errors.
#include <stdexcept>
#include <string>
#include <utility>

class EGeneralError : public std::runtime_error {
public:
    explicit EGeneralError(const std::string& message) : std::runtime_error(message) {}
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
