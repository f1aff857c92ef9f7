#include "unzip/directory/SortOrder.h"

#include "unzip/directory/ZipHeaderInfo.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Case is ignored for the ASCII letters only; every other byte compares by
// its code, so Cyrillic names order by their CP1251 codes.
int CompareTextAscii(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'a' && ca <= 'z') {
            ca = static_cast<unsigned char>(ca - 'a' + 'A');
        }
        if (cb >= 'a' && cb <= 'z') {
            cb = static_cast<unsigned char>(cb - 'a' + 'A');
        }
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

int LaterFirst(std::int64_t a, std::int64_t b) {
    return b > a ? 1 : -1;
}

// Compressed size as a percentage of the uncompressed size, at most 100.
std::int64_t Rate(const TZipHeaderInfo& e) {
    if (e.UncompressedSize == 0) {
        return 0;
    }
    const double percent =
        static_cast<double>(e.CompressedSize) * 100.0 / static_cast<double>(e.UncompressedSize);
    return std::min<std::int64_t>(std::llrint(percent), 100);
}

} // namespace

std::int64_t DosDateTimeToSeconds(std::uint32_t dosDateTime) {
    const int second = static_cast<int>(dosDateTime & 0x1F) * 2;
    const int minute = static_cast<int>(dosDateTime >> 5 & 0x3F);
    const int hour = static_cast<int>(dosDateTime >> 11 & 0x1F);
    const int day = static_cast<int>(dosDateTime >> 16 & 0x1F);
    const int month = static_cast<int>(dosDateTime >> 21 & 0x0F);
    const int year = 1980 + static_cast<int>(dosDateTime >> 25);
    if (second > 59 || minute > 59 || hour > 23 || month < 1 || month > 12 || day < 1) {
        return 0;
    }
    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > kDaysIn[month - 1] + (month == 2 && leap ? 1 : 0)) {
        return 0;
    }
    // Days from 1980-01-01 to the first of this year: 365 each plus a day per
    // leap year passed (1980 is one; 2100 is the first century without).
    const int yearsPassed = year - 1980;
    const auto leapsPassed = [](int y) { return y / 4 - y / 100 + y / 400; };
    const int leapDays = leapsPassed(year - 1) - leapsPassed(1979);
    std::int64_t days = 365LL * yearsPassed + leapDays + kDaysBefore[month - 1] + (day - 1);
    if (month > 2 && leap) {
        ++days;
    }
    // Midnight of 1980-01-01 would give 0, which stands for "no date": count
    // from one second before it.
    return 1 + days * 86400 + hour * 3600 + minute * 60 + second;
}

int CompareZipEntries(TZipSortMode mode, const TZipHeaderInfo& a, const TZipHeaderInfo& b) {
    switch (mode) {
    case TZipSortMode::ByName:
        return CompareTextAscii(a.FullName(), b.FullName());
    case TZipSortMode::ByFileName:
        return CompareTextAscii(a.Filename(), b.Filename());
    case TZipSortMode::ByDirectoryName:
        return CompareTextAscii(a.Directory(), b.Directory());
    case TZipSortMode::ByDate:
        return LaterFirst(DosDateTimeToSeconds(a.LastModDateTime),
                          DosDateTimeToSeconds(b.LastModDateTime));
    case TZipSortMode::ByCompressedSize:
        return LaterFirst(a.CompressedSize, b.CompressedSize);
    case TZipSortMode::ByUnCompressedSize:
        return LaterFirst(a.UncompressedSize, b.UncompressedSize);
    case TZipSortMode::ByRate:
        return static_cast<int>(Rate(b) - Rate(a));
    case TZipSortMode::ByNone:
        break;
    }
    if (a.DiskNumberStart != b.DiskNumberStart) {
        return a.DiskNumberStart - b.DiskNumberStart;
    }
    // Offsets are unsigned: a member beyond 2 GB comes after the ones before it.
    return a.RelativeOffset > b.RelativeOffset ? 1
                                               : (a.RelativeOffset == b.RelativeOffset ? 0 : -1);
}
