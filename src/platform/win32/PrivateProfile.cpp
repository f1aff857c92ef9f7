#include "platform/PrivateProfile.h"

#include "platform/Errors.h"
#include "platform/FileStream.h"
#include "platform/ProfileText.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace platform {

// The file is read through the wide file API and the value looked up by the
// profile reader's own rules. The system's narrow reader would take the file
// name in the system's ANSI code page, which cannot spell a Cyrillic folder
// under another locale (nor can the short name stand in where a volume has
// none); its wide reader would decode the file in that code page and lose
// the CP1251 letters.
std::string ReadProfileString(std::string_view fileName, std::string_view section,
                              std::string_view key) {
    std::string bytes;
    try {
        FileStream file(fileName, kOpenRead | kShareDenyNone);
        const std::int64_t size = file.Size();
        if (size <= 0 || size > 0x7FFFFFFF) {
            return std::string();
        }
        bytes.resize(static_cast<std::size_t>(size));
        bytes.resize(static_cast<std::size_t>(
            std::max(0, file.Read(bytes.data(), static_cast<std::int32_t>(size)))));
    } catch (const EGeneralError&) {
        return std::string();
    } catch (const std::bad_alloc&) {
        return std::string();
    }
    return ProfileValue(bytes, section, key);
}

} // namespace platform
