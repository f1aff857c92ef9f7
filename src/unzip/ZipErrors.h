#pragma once
// The errors the zip component raises on purpose, one class per kind, each
// carrying its English message. Index errors use EListError. All but
// EOutputFileError concern the archive: it cannot be read, or the user
// declined a dialog about it.
#include "platform/Errors.h"

#include <string>
#include <utility>

// The archive has no readable directory and no local header to rebuild it from.
class EBadZipFile : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// The end record is missing and the archive is taken to be one volume of a set.
class EIncompleteZip : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// A member's data cannot be read to its end ("Premature end of file reached").
class EFatalUnzipError : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// The user declined a dialog the component needed (file, directory, volume).
class EUserCanceled : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// A decoder produced more bytes than the member's stored uncompressed size.
// Raised inside the decoding of one member and caught there.
class EBiggerThanUncompressed : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// A member's output file could not be created or written: a folder or a
// read-only file of its name, no permission, a path too long, a full disk.
// This says nothing about the archive. The message is the one the component
// has always given ("Cannot create file ...", "Cannot write ..."); Path is the
// output file as the component named it, SystemReason the system's own words
// for the cause (empty when it gave none).
class EOutputFileError : public EStreamError {
public:
    EOutputFileError(const std::string& message, std::string path, std::string systemReason)
        : EStreamError(message), path_(std::move(path)), systemReason_(std::move(systemReason)) {}

    const std::string& Path() const { return path_; }
    const std::string& SystemReason() const { return systemReason_; }

private:
    std::string path_;
    std::string systemReason_;
};
