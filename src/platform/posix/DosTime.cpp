#include "platform/posix/DosTime.h"

namespace platform {

std::optional<std::uint32_t> DosDateTimeFromTime(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return std::nullopt;
    }
    const int year = local.tm_year + 1900;
    if (year < 1980 || year > 2107) {
        return std::nullopt;
    }
    const std::uint32_t date = static_cast<std::uint32_t>(
        ((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // A leap second (tm_sec 60) stays within the five bits as 29.
    const int halfSeconds = local.tm_sec > 59 ? 29 : local.tm_sec / 2;
    const std::uint32_t clock =
        static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | halfSeconds);
    return (date << 16) | clock;
}

std::optional<std::time_t> TimeFromDosDateTime(std::uint32_t dosDateTime) {
    const int halfSeconds = dosDateTime & 0x1F;
    const int minute = (dosDateTime >> 5) & 0x3F;
    const int hour = (dosDateTime >> 11) & 0x1F;
    const int day = (dosDateTime >> 16) & 0x1F;
    const int month = (dosDateTime >> 21) & 0x0F;
    const int year = 1980 + static_cast<int>(dosDateTime >> 25);
    if (halfSeconds > 29 || minute > 59 || hour > 23 || day < 1 || month < 1 || month > 12) {
        return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = halfSeconds * 2;
    // The fields read as UTC, then moved by the local offset at that moment.
    // Not mktime: it looks at the time zone file again on every call (a stat
    // per extracted member), while localtime_r loads it once.
    const std::time_t asUtc = timegm(&fields);
    // timegm rolls 31 February over into March; such a date is not valid.
    if (asUtc == static_cast<std::time_t>(-1) || fields.tm_mday != day) {
        return std::nullopt;
    }
    std::time_t time = asUtc;
    // Twice: the offset that applies is the one at the local moment, which
    // differs from the one at the UTC reading near a change of daylight time.
    for (int pass = 0; pass < 2; ++pass) {
        std::tm local{};
        if (localtime_r(&time, &local) == nullptr) {
            return std::nullopt;
        }
        time = asUtc - local.tm_gmtoff;
    }
    return time;
}

std::int64_t TicksFromTimespec(const std::timespec& time) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    return (static_cast<std::int64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000 +
           time.tv_nsec / 100;
}

} // namespace platform
