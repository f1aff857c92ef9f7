// Reading the archive's directory: the end record, the central directory or,
// failing that, the local headers; the sorted view; comments on demand.
// Members of TZipExtractor (ZipExtractor.h says how the class is split).
#include "platform/FileStream.h"
#include "platform/Files.h"
#include "platform/TextCase.h"
#include "unzip/ZipExtractor.h"
#include "unzip/support/LFNFileStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace zip_records;

namespace {

const char kNotAValidZip[] = "Not a valid zip file!";

// Keeps the hourglass up while the local headers are scanned.
class TWaitCursor {
public:
    explicit TWaitCursor(TUnzipHost& host) : host_(host) { host_.SetWaitCursor(true); }
    ~TWaitCursor() { host_.SetWaitCursor(false); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    TUnzipHost& host_;
};

bool HasUpperExeExtension(const std::string& name) {
    const auto dot = name.find_last_of(".\\:");
    // Compared with case on purpose: self-extracting programs of the time
    // were named in upper case; "x.exe" is scanned from the start.
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".EXE") == 0;
}

} // namespace

void TZipExtractor::DropDirectory() {
    ownView_.reset();
    view_ = nullptr;
    mainList_.reset();
}

std::optional<std::int64_t> TZipExtractor::OpenArchiveStamp() const {
    return platform::FileTimeStamp(zipName_);
}

void TZipExtractor::OpenZip() {
    if (!archive_) {
        archive_ = OpenArchiveStream(platform::kOpenRead | platform::kShareDenyWrite);
    }
    // A file opened by name may have been changed since its directory was
    // read; the caller's stream is the archive that was read.
    if (!mainList_ || (callerStream_ == nullptr && OpenArchiveStamp() != archiveStamp_)) {
        ReadZip();
    }
}

std::uint64_t TZipExtractor::TotalUncompressedSize() {
    const TClosesZip closer(*this);
    OpenZip();
    std::uint64_t total = 0;
    for (int i = 0; i < Count(); ++i) {
        total += View().Items(i)->UncompressedSize;
    }
    return total;
}

void TZipExtractor::CloseZip() {
    if (!KeepZipOpen) {
        archive_.reset();
    }
}

void TZipExtractor::ClearZip() {
    ForgetArchive();
    SetVolumeMode(0);
    zipName_.clear();
}

void TZipExtractor::ScanInsteadOfCentral() {
    bool found;
    {
        TWaitCursor wait(host_);
        found = ScanLocalHeaders();
    }
    if (!found) {
        ClearZip();
        throw EBadZipFile(kNotAValidZip);
    }
}

void TZipExtractor::ReadZip() {
    const TBusy busy(*this);
    archiveStamp_ = OpenArchiveStamp();
    DropDirectory();
    scanned_ = false;
    // Nothing read from a previous file may survive: a comment fetched from
    // it, or its comment's position when this file has to be scanned.
    endCentral_.Clear();

    if (!FindEndCentral(endCentral_, *archive_)) {
        if (OnInCompleteZip) {
            OnInCompleteZip(*this, IncompleteZipMode);
        }
        if (IncompleteZipMode == TIncompleteZipMode::izAssumeMulti) {
            ClearZip();
            throw EIncompleteZip("Incomplete Zip File");
        }
        ScanInsteadOfCentral();
    } else {
        currentVolume_ = endCentral_.ThisDiskNumber;
        if (endCentral_.ThisDiskNumber != 0) {
            const bool removable =
                zipName_.size() >= 3 && zipName_[1] == ':' &&
                platform::DriveTypeOf(platform::UpperCaseCp1251(zipName_.substr(0, 3))) ==
                    platform::DriveType::Removable;
            SetVolumeMode(removable ? 1 : 2);
        } else {
            SetVolumeMode(0);
        }
        if (endCentral_.TotalEntries != 0) {
            if (VolumeMode() != 0 && endCentral_.CentralStartDisk != currentVolume_) {
                SwapDisk(endCentral_.CentralStartDisk + 1);
            }
            std::uint8_t signature[4] = {};
            archive_->Seek(endCentral_.CentralOffset, platform::kSeekFromBeginning);
            if (archive_->Read(signature, 4) == 4 && CentralRecord::HasSignature(signature)) {
                archive_->Seek(-4, platform::kSeekFromCurrent);
            } else {
                ScanInsteadOfCentral();
            }
        }
    }
    if (!scanned_) {
        mainList_ = std::make_unique<TSortedZip>(TDuplicates::DupError);
        view_ = mainList_.get();
    }
    ReadCentralDirectory();
    // The current volume is left as the volume whose stream is open (SwapDisk
    // keeps the two together), not set to ThisDiskNumber: after a central
    // directory read from an earlier volume, that number would misname the
    // open stream, and a member on the last volume would be read from the
    // wrong file.
    Sort(SortMode);
}

void TZipExtractor::ReadCentralDirectory() {
    TNextDiskProc nextDisk;
    if (!scanned_ && VolumeMode() != 0) {
        nextDisk = [this]() -> platform::Stream& { return SwapDisk(currentVolume_ + 2); };
    }
    const bool multiVolume = endCentral_.ThisDiskNumber != 0;
    for (int i = 0; i < endCentral_.TotalEntries; ++i) {
        auto entry = std::make_unique<TZipHeaderInfo>();
        if (!entry->ReadCentralRecord(*archive_, nextDisk)) {
            // After a scan the central records only complete what the local
            // headers said, and the scan may have stopped anywhere; without
            // one, a record that cannot be read leaves no sound directory.
            if (scanned_) {
                break;
            }
            ClearZip();
            throw EBadZipFile(kNotAValidZip);
        }
        if (scanned_) {
            int at = 0;
            if (mainList_->Search(entry.get(), at)) {
                TZipHeaderInfo& found = *mainList_->Items(at);
                const std::uint32_t ownOffset = found.RelativeOffset;
                found.Assign(*entry);
                found.RelativeOffset = ownOffset;
            }
            continue;
        }
        TZipHeaderInfo& added = *entry;
        mainList_->Add(entry.get());
        entry.release();
        // A comment on another volume may not be reachable later.
        if (multiVolume && added.HasComment()) {
            archive_->Seek(-static_cast<std::int64_t>(added.FileCommentLength),
                           platform::kSeekFromCurrent);
            std::string text(added.FileCommentLength, '\0');
            text.resize(static_cast<std::size_t>(
                std::max(0, archive_->Read(text.data(), added.FileCommentLength))));
            added.SetFileComment(text);
        }
    }
    if (multiVolume && endCentral_.HasComment()) {
        if (currentVolume_ != endCentral_.ThisDiskNumber) {
            SwapDisk(endCentral_.ThisDiskNumber + 1);
        }
        archive_->Seek(endCentral_.CommentPosition, platform::kSeekFromBeginning);
        std::string text(endCentral_.CommentLength, '\0');
        text.resize(static_cast<std::size_t>(
            std::max(0, archive_->Read(text.data(), endCentral_.CommentLength))));
        const bool modified = endCentral_.CommentModified;
        endCentral_.SetComment(text);
        endCentral_.CommentModified = modified;
    }
}

bool TZipExtractor::ScanLocalHeaders() {
    scanned_ = true;
    DropDirectory();
    const std::int64_t start = HasUpperExeExtension(zipName_) ? 14000 : 0;
    archive_->Seek(start, platform::kSeekFromBeginning);

    // Looks for "PK\3\4" block by block; a signature cut by the end of a
    // block is found by keeping the last three bytes in front of the next.
    constexpr std::int32_t kBlock = 10240;
    static const std::uint8_t kSignature[4] = {0x50, 0x4B, 0x03, 0x04};
    std::vector<std::uint8_t> block(kBlock + 3);
    std::int64_t blockStart = start; // stream position of block[0]
    std::size_t carried = 0;
    std::int64_t found = -1;
    for (;;) {
        const std::int32_t got = archive_->Read(block.data() + carried, kBlock);
        if (got <= 0) {
            break;
        }
        const auto end = block.begin() + static_cast<std::ptrdiff_t>(carried) + got;
        const auto hit =
            std::search(block.begin(), end, std::begin(kSignature), std::end(kSignature));
        if (hit != end) {
            found = blockStart + (hit - block.begin());
            break;
        }
        const std::size_t keep = std::min<std::size_t>(3, carried + static_cast<std::size_t>(got));
        std::memmove(block.data(), &*(end - static_cast<std::ptrdiff_t>(keep)), keep);
        blockStart += static_cast<std::int64_t>(carried) + got - static_cast<std::int64_t>(keep);
        carried = keep;
        if (DoProcessMessages) {
            host_.ProcessMessages();
        }
    }
    if (found < 0) {
        return false;
    }
    archive_->Seek(found, platform::kSeekFromBeginning);
    mainList_ = std::make_unique<TSortedZip>(TDuplicates::DupError);
    view_ = mainList_.get();
    int entries = 0;
    for (;;) {
        auto entry = std::make_unique<TZipHeaderInfo>();
        if (!entry->ReadLocalHeader(*archive_)) {
            break;
        }
        std::int64_t skip =
            static_cast<std::int64_t>(entry->CompressedSize) + entry->ExtraFieldLength;
        if (entry->HasDataDescriptor()) {
            skip += kDataDescriptorSize;
        }
        mainList_->Add(entry.get());
        entry.release();
        ++entries;
        archive_->Seek(skip, platform::kSeekFromCurrent);
    }
    endCentral_.ThisDiskNumber = 0;
    currentVolume_ = 0;
    endCentral_.CentralOffset = static_cast<std::uint32_t>(archive_->Position());
    endCentral_.TotalEntries = static_cast<std::uint16_t>(std::min(entries, 0xFFFF));
    return true;
}

void TZipExtractor::Sort(TZipSortMode mode) {
    ownView_.reset();
    view_ = mainList_.get();
    if (mode != TZipSortMode::ByNone && mainList_) {
        ownView_ = std::make_unique<TSortedZip>(TDuplicates::DupAccept);
        ownView_->SortMode = mode;
        ownView_->OwnsItems = false;
        for (int i = 0; i < mainList_->Count(); ++i) {
            ownView_->Add(mainList_->Items(i));
        }
        view_ = ownView_.get();
    }
    SortMode = mode;
}

// --- Comments ------------------------------------------------------------------

template <class Fn> void TZipExtractor::WithArchiveOpen(Fn&& fn) {
    if (busy_ != 0) {
        // A handler asks while the directory is read or members are
        // extracted: the archive is neither reopened, read again nor closed,
        // and the run's stream goes back to where the run left it.
        if (!archive_) {
            // Between two volumes: nothing of the run's is open.
            fn(*OpenArchiveStream(platform::kOpenRead | platform::kShareDenyWrite));
            return;
        }
        const std::int64_t position = archive_->Position();
        try {
            fn(*archive_);
        } catch (...) {
            archive_->Seek(position, platform::kSeekFromBeginning);
            throw;
        }
        archive_->Seek(position, platform::kSeekFromBeginning);
        return;
    }
    const TClosesZip closer(*this);
    OpenZip();
    fn(*archive_);
}

std::string TZipExtractor::FileComment(int index) {
    CheckIndex(index);
    {
        const TZipHeaderInfo& entry = *View().Items(index);
        if (!entry.HasComment()) {
            return std::string();
        }
        if (entry.FileComment()) {
            return *entry.FileComment();
        }
    }
    std::string text;
    WithArchiveOpen([&](platform::Stream& archive) {
        // Opening may have read the directory again.
        CheckIndex(index);
        TZipHeaderInfo& entry = *View().Items(index);
        std::uint8_t raw[kCentralRecordSize];
        archive.Seek(entry.CentralOffset, platform::kSeekFromBeginning);
        if (archive.Read(raw, kCentralRecordSize) != kCentralRecordSize) {
            return;
        }
        const CentralRecord record = CentralRecord::Parse(raw);
        archive.Seek(static_cast<std::int64_t>(record.filenameLength) + record.extraFieldLength,
                     platform::kSeekFromCurrent);
        text.assign(entry.FileCommentLength, '\0');
        text.resize(static_cast<std::size_t>(
            std::max(0, archive.Read(text.data(), entry.FileCommentLength))));
        entry.SetFileComment(text);
    });
    return text;
}

void TZipExtractor::SetFileComment(int index, std::string_view text) {
    CheckIndex(index);
    TZipHeaderInfo& entry = *View().Items(index);
    if (text != entry.FileComment().value_or(std::string())) {
        entry.SetFileComment(text);
        endCentral_.CommentModified = true;
    }
}

std::string TZipExtractor::ZipComment() {
    if (!endCentral_.HasComment()) {
        return std::string();
    }
    if (endCentral_.Comment()) {
        return *endCentral_.Comment();
    }
    std::string text;
    WithArchiveOpen([&](platform::Stream& archive) {
        if (!endCentral_.HasComment()) {
            return;
        }
        archive.Seek(endCentral_.CommentPosition, platform::kSeekFromBeginning);
        text.assign(endCentral_.CommentLength, '\0');
        text.resize(static_cast<std::size_t>(
            std::max(0, archive.Read(text.data(), endCentral_.CommentLength))));
        const bool modified = endCentral_.CommentModified;
        endCentral_.SetComment(text);
        endCentral_.CommentModified = modified;
    });
    return text;
}

void TZipExtractor::SetZipComment(std::string_view text) {
    if (text != endCentral_.Comment().value_or(std::string())) {
        endCentral_.SetComment(text);
        endCentral_.CommentModified = true;
    }
}
