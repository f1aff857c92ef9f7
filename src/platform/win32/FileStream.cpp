#include "platform/FileStream.h"

#include "platform/Errors.h"
#include "platform/SystemError.h"
#include "platform/win32/FileAttributes.h"
#include "platform/win32/FileTimes.h"
#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform {

namespace {

std::string Reason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return "file not found";
    case ERROR_PATH_NOT_FOUND:
        return "path not found";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "the file is in use by another process";
    default:
        return "system error " + std::to_string(error);
    }
}

DWORD ShareMode(std::uint16_t mode) {
    switch (mode & 0xF0) {
    case kShareDenyWrite:
        return FILE_SHARE_READ;
    case kShareDenyRead:
        return FILE_SHARE_WRITE;
    case kShareDenyNone:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: // compatibility and exclusive: no sharing
        return 0;
    }
}

DWORD Access(std::uint16_t mode) {
    switch (mode & 0x0F) {
    case kOpenWrite:
        return GENERIC_WRITE;
    case kOpenReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

HANDLE OpenHandle(std::string_view fileName, std::uint16_t mode) {
    const std::wstring name = Wide(fileName);
    if ((mode == kOpenCreate || (mode & 0x0F) != kOpenRead) && IsReadOnlyFile(name)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (mode == kOpenCreate) {
        return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    return CreateFileW(name.c_str(), Access(mode), ShareMode(mode), nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::optional<FILETIME> LastWriteTime(HANDLE handle) {
    FILETIME written;
    if (!GetFileTime(handle, nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    return written;
}

} // namespace

FileStream::FileStream(std::string_view fileName, std::uint16_t mode)
    : fileName_(fileName), handle_(OpenHandle(fileName, mode)) {
    if (handle_ == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        std::string systemReason = LastSystemErrorText();
        throw EFOpenError(
            std::string(mode == kOpenCreate ? "Cannot create file \"" : "Cannot open file \"") +
                fileName_ + "\": " + Reason(error),
            std::move(systemReason));
    }
}

FileStream::~FileStream() {
    CloseHandle(handle_);
}

std::int32_t FileStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(count), &got, nullptr)) {
        return 0;
    }
    return static_cast<std::int32_t>(got);
}

std::int32_t FileStream::Write(const void* buffer, std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    DWORD put = 0;
    if (!WriteFile(handle_, buffer, static_cast<DWORD>(count), &put, nullptr)) {
        writeFailure_ = LastSystemErrorText();
        return 0;
    }
    return static_cast<std::int32_t>(put);
}

std::int64_t FileStream::Seek(std::int64_t offset, int origin) {
    DWORD method;
    switch (origin) {
    case kSeekFromBeginning:
        method = FILE_BEGIN;
        break;
    case kSeekFromCurrent:
        method = FILE_CURRENT;
        break;
    case kSeekFromEnd:
        method = FILE_END;
        break;
    default:
        return -1;
    }
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(handle_, distance, &position, method)) {
        return -1;
    }
    return position.QuadPart;
}

std::int64_t FileStream::Size() {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) {
        return 0;
    }
    return size.QuadPart;
}

std::optional<std::uint32_t> FileStream::DosDateTime() const {
    const auto written = LastWriteTime(handle_);
    return written ? DosDateTimeFromFileTime(*written) : std::nullopt;
}

std::optional<std::int64_t> FileStream::TimeStamp() const {
    const auto written = LastWriteTime(handle_);
    if (!written) {
        return std::nullopt;
    }
    return TicksFromFileTime(*written);
}

bool FileStream::SetDosDateTime(std::uint32_t dosDateTime) {
    const auto time = FileTimeFromDosDateTime(dosDateTime);
    return time && SetFileTime(handle_, nullptr, nullptr, &*time);
}

bool FileStream::SetAttrs(std::uint32_t attributes) {
    // Zero times leave the file's times as they are.
    FILE_BASIC_INFO info{};
    info.FileAttributes = SettableAttributes(attributes);
    return SetFileInformationByHandle(handle_, FileBasicInfo, &info, sizeof info);
}

} // namespace platform
