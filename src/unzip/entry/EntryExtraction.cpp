#include "unzip/entry/EntryExtraction.h"

#include "platform/FileStream.h"
#include "platform/Files.h"
#include "unzip/decoders/Decoders.h"
#include "unzip/entry/TargetPath.h"
#include "unzip/support/Helpers.h"
#include "unzip/support/LFNFileStream.h"

#include <algorithm>
#include <cstring>

using namespace zip_records;
namespace decoders = unzip::decoders;

namespace {

constexpr std::int32_t kBlock = TExtractionRun::kBlockSize;

// The attribute bits a file of ours may carry: read-only, hidden, system and
// archive. Archives made elsewhere keep permissions in the upper half.
constexpr std::uint32_t kDosAttributeBits = platform::kAttrReadOnly | platform::kAttrHidden |
                                            platform::kAttrSystem | platform::kAttrArchive;

} // namespace

void TZipExtractor::ExtractEntry(TExtractionRun& run, int index) {
    TEntryExtraction(*this, run, index).Run();
}

std::int32_t TZipExtractor::ReadMemberData(std::uint8_t* buffer, std::int32_t count,
                                           bool mustComplete) {
    std::int32_t got = std::max(0, archive_->Read(buffer, count));
    while (got < count) {
        // Data runs on into the next volume; there is none after the one
        // that holds the end record.
        const bool nextVolume = endCentral_.ThisDiskNumber != 0 && OnGetNextDisk &&
                                currentVolume_ < endCentral_.ThisDiskNumber;
        if (!nextVolume) {
            if (mustComplete) {
                throw EFatalUnzipError("Premature end of file reached");
            }
            break;
        }
        SwapDisk(currentVolume_ + 2);
        got += std::max(0, archive_->Read(buffer + got, count - got));
    }
    return got;
}

TEntryExtraction::TEntryExtraction(TZipExtractor& owner, TExtractionRun& run, int index)
    : owner_(owner), run_(run), index_(index), entry_(owner.current_) {}

// Closes the output file on every path out of the member, errors included.
TEntryExtraction::~TEntryExtraction() = default;

void TEntryExtraction::Skip(TSkipReason reason) {
    if (owner_.OnSkippingFile) {
        owner_.OnSkippingFile(owner_, reason, entry_.FullName(), index_);
    }
    --run_.count;
}

void TEntryExtraction::Run() {
    run_.retry = false;
    entry_.Assign(*owner_.View().Items(index_));

    if (!target_path::IsSafeStoredName(entry_.FullName())) {
        // A directory entry that is not recreated was never counted.
        if (!entry_.IsDirectory() || owner_.RecreateDirs) {
            Skip(TSkipReason::srFileOpenError);
        }
        return;
    }
    if (!entry_.IsDirectory()) {
        PositionOnData();
    }

    // An empty DestDir means the current directory for every member, also for
    // stored directories that start with "\" or a drive: such a member is
    // never written to a drive's root or another drive.
    const std::string base = owner_.destDir_.empty() ? platform::CurrentDir() : owner_.destDir_;
    std::string_view baseView = base;
    if (!baseView.empty() && baseView.back() == '\\') {
        baseView.remove_suffix(1);
    }
    const std::string directory = target_path::TargetDirectory(
        baseView, owner_.rootDir_, entry_.Directory(), owner_.RecreateDirs);
    if (owner_.RecreateDirs && !owner_.TestOnly && !entry_.Directory().empty() &&
        !run_.knownDirs.contains(directory) && platform::ForceDirs(directory)) {
        run_.knownDirs.insert(directory);
    }
    if (entry_.IsDirectory()) {
        if (owner_.RecreateDirs && owner_.OnStartUnZip) {
            bool skip = false;
            owner_.OnStartUnZip(owner_, index_, directory, skip);
        }
        return;
    }
    target_ = directory + entry_.Filename();

    if (entry_.IsEncrypted() && !PasswordAccepted()) {
        return;
    }
    compressedLeft_ = entry_.CompressedSize;
    if (!owner_.TestOnly && !MayWrite()) {
        return;
    }

    if (!owner_.TestOnly) {
        try {
            output_ = std::make_unique<TLFNFileStream>(target_, platform::kOpenCreate);
        } catch (const EFOpenError& error) {
            throw EOutputFileError(error.what(), target_, error.SystemReason());
        }
    }
    crc_ = 0xFFFFFFFF;
    written_ = 0;
    if (owner_.OnStartUnZip) {
        bool skip = false;
        owner_.OnStartUnZip(owner_, index_, target_, skip);
        if (skip) {
            output_.reset();
            return;
        }
    }

    bool completed = false;
    try {
        Decode();
        completed = true;
    } catch (const EBiggerThanUncompressed&) {
        // The output is cut at the stored size; the CRC decides.
        completed = true;
    }
    FinishFile(completed);
    Verdict();
}

void TEntryExtraction::PositionOnData() {
    if (owner_.endCentral_.ThisDiskNumber != 0 && entry_.DiskNumberStart != owner_.currentVolume_) {
        owner_.SwapDisk(entry_.DiskNumberStart + 1);
    }
    platform::Stream& archive = *owner_.archive_;
    archive.Seek(entry_.RelativeOffset, platform::kSeekFromBeginning);
    std::uint8_t raw[kLocalHeaderSize] = {};
    archive.Read(raw, kLocalHeaderSize);
    // Only the lengths of the local header count: flags, sizes and CRC come
    // from the central directory.
    const LocalHeader header = LocalHeader::Parse(raw);
    archive.Seek(static_cast<std::int64_t>(header.filenameLength) + header.extraFieldLength,
                 platform::kSeekFromCurrent);
}

bool TEntryExtraction::PasswordAccepted() {
    // APPNOTE: with a data descriptor the CRC is not known when the header is
    // written, so the check byte is the high byte of the DOS time.
    const auto check = static_cast<std::uint8_t>(
        entry_.HasDataDescriptor() ? entry_.LastModDateTime >> 8 : entry_.CRC32 >> 24);
    // The header is read once and kept: a corrected password is tried on the
    // same bytes. Stepping back in the archive instead would fail where the
    // header runs on into the next volume, and would ask for a disk again.
    std::uint8_t stored[kEncryptionHeaderSize] = {};
    owner_.ReadMemberData(stored, kEncryptionHeaderSize, false);
    // A member too short to hold the header has no data after it; its CRC
    // or size check rejects it.
    entry_.CompressedSize -= std::min<std::uint32_t>(entry_.CompressedSize, kEncryptionHeaderSize);
    for (;;) {
        std::uint8_t header[kEncryptionHeaderSize];
        std::memcpy(header, stored, sizeof header);
        if (keys_.DecryptHeader(owner_.Password, header) == check) {
            return true;
        }
        if (owner_.OnBadPassword) {
            std::string newPassword = owner_.Password;
            owner_.OnBadPassword(owner_, index_, newPassword);
            if (newPassword != owner_.Password) {
                owner_.Password = std::move(newPassword);
                continue;
            }
        }
        Skip(TSkipReason::srBadPassword);
        return false;
    }
}

bool TEntryExtraction::MayWrite() {
    if (owner_.OverwriteMode == TUZOverwriteMode::Always || !platform::FileExists(target_)) {
        return true;
    }
    bool overwrite = false;
    if (owner_.OverwriteMode == TUZOverwriteMode::Prompt) {
        if (owner_.OnPromptForOverwrite) {
            owner_.OnPromptForOverwrite(owner_, overwrite, index_, target_);
        } else {
            overwrite = owner_.Host().ShowMessageBox(
                            TUnzipHost::TBoxKind::Confirmation, "File Exists Alert",
                            "Replace existing file " + entry_.Filename() + "?",
                            TUnzipHost::TBoxButtons::YesNo) == TUnzipHost::TBoxAnswer::Yes;
        }
    }
    if (!overwrite) {
        Skip(TSkipReason::srNoOverwrite);
    }
    return overwrite;
}

void TEntryExtraction::Decode() {
    const std::uint16_t method = entry_.CompressionMethod;
    if (method == 0) {
        CopyStored();
        return;
    }
    decoders::DecoderWorkspace& workspace = run_.workspace;
    decoders::DecodeResult result;
    switch (method) {
    case 1:
        result = decoders::Unshrink(input_, sink_, workspace);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        result = decoders::Unreduce(input_, sink_, workspace, method - 1, entry_.UncompressedSize);
        break;
    case 6:
        result = decoders::Explode(input_, sink_, workspace, entry_.BitFlag, entry_.CompressedSize,
                                   entry_.UncompressedSize);
        break;
    case 8:
        result = decoders::Inflate(input_, sink_, workspace);
        break;
    default:
        owner_.Host().ShowMessageBox(TUnzipHost::TBoxKind::Error, "Zip Error",
                                     "Unknown Compression Method", TUnzipHost::TBoxButtons::Ok);
        return;
    }
    switch (result) {
    case decoders::DecodeResult::Completed:
        sink_.Finish();
        break;
    case decoders::DecodeResult::Malformed:
        // What is still in the output buffer is dropped: the member fails
        // its CRC or size check.
        break;
    case decoders::DecodeResult::OutOfMemory:
        owner_.Host().ShowMessageBox(TUnzipHost::TBoxKind::Error, "Error",
                                     method == 8 ? "*** inflate out of memory ***"
                                                 : "*** decoder out of memory ***",
                                     TUnzipHost::TBoxButtons::Ok);
        break;
    }
}

void TEntryExtraction::CopyStored() {
    std::uint8_t* const block = run_.outputBuffer.get();
    while (entry_.CompressedSize > 0) {
        const auto n = static_cast<std::int32_t>(
            std::min(entry_.CompressedSize, static_cast<std::uint32_t>(kBlock)));
        // Like every other refill of the input: the window stays alive while
        // a large stored member is copied.
        if (owner_.DoProcessMessages) {
            owner_.Host().ProcessMessages();
        }
        // A stored member cut short is not an error here: its CRC check
        // rejects it.
        const std::int32_t got = owner_.ReadMemberData(block, n, false);
        if (entry_.IsEncrypted()) {
            keys_.DecryptBuffer({block, static_cast<std::size_t>(got)});
        }
        entry_.CompressedSize -= static_cast<std::uint32_t>(n);
        sink_.FlushOutput(block, got);
        if (got < n) {
            break;
        }
    }
}

void TEntryExtraction::FinishFile(bool completed) {
    if (!output_) {
        return; // only tested
    }
    // Pending bytes must reach the disk before the file counts as written;
    // a full disk is an error, not a silently short file.
    const bool flushed = output_->FlushBuffer();
    const std::string writeFailure = output_->File().WriteFailure();
    if (flushed && completed) {
        // Dated and marked through the handle it was written with: one open
        // per member. The time after the last byte (a write would move it)
        // and before the attributes, the order that also holds by path,
        // where a read-only file can no longer be opened to set its time.
        platform::FileStream& file = output_->File();
        file.SetDosDateTime(entry_.LastModDateTime);
        if (owner_.RetainAttributes) {
            file.SetAttrs(entry_.ExternalAttributes & kDosAttributeBits);
        }
    }
    output_.reset();
    if (!flushed) {
        throw EOutputFileError("Cannot write " + platform::DisplayPath(target_), target_,
                               writeFailure);
    }
}

void TEntryExtraction::Verdict() {
    const std::uint32_t calculated = ~crc_;
    if (calculated == entry_.CRC32 && written_ == entry_.UncompressedSize) {
        if (owner_.OnEndUnZip) {
            owner_.OnEndUnZip(owner_, index_, target_);
        }
        return;
    }
    if (entry_.IsEncrypted()) {
        if (owner_.OnBadPassword) {
            std::string newPassword = owner_.Password;
            owner_.OnBadPassword(owner_, index_, newPassword);
            if (newPassword != owner_.Password) {
                owner_.Password = std::move(newPassword);
                run_.retry = true;
            }
        }
        if (!run_.retry) {
            Skip(TSkipReason::srBadPassword);
        }
    } else {
        if (owner_.OnBadCRC) {
            owner_.OnBadCRC(owner_, calculated, entry_.CRC32, index_);
        }
        --run_.count;
    }
    if (!owner_.TestOnly) {
        // A read-only member must lose the attribute to be deleted.
        platform::SetFileAttrs(target_, 0);
        platform::EraseFile(target_);
    }
}

// --- Input and output ------------------------------------------------------------

std::span<const std::uint8_t> TEntryExtraction::TInput::NextBlock() {
    TEntryExtraction& m = member_;
    if (m.compressedLeft_ == 0) {
        return {};
    }
    if (m.owner_.DoProcessMessages) {
        m.owner_.Host().ProcessMessages();
    }
    const auto n =
        static_cast<std::int32_t>(std::min(m.compressedLeft_, static_cast<std::uint32_t>(kBlock)));
    m.compressedLeft_ -= static_cast<std::uint32_t>(n);
    std::uint8_t* const block = m.run_.inputBuffer.get();
    m.owner_.ReadMemberData(block, n, true);
    const std::span<std::uint8_t> data(block, static_cast<std::size_t>(n));
    if (m.entry_.IsEncrypted()) {
        m.keys_.DecryptBuffer(data);
    }
    return data;
}

void TEntryExtraction::TOutput::Write(std::span<const std::uint8_t> bytes) {
    std::uint8_t* const block = member_.run_.outputBuffer.get();
    while (!bytes.empty()) {
        if (pending_ == 0 && bytes.size() >= static_cast<std::size_t>(kBlock)) {
            // A whole block straight from the decoder's window.
            FlushOutput(bytes.data(), kBlock);
            bytes = bytes.subspan(kBlock);
            continue;
        }
        const auto take = std::min(bytes.size(), static_cast<std::size_t>(kBlock - pending_));
        std::memcpy(block + pending_, bytes.data(), take);
        pending_ += static_cast<std::int32_t>(take);
        bytes = bytes.subspan(take);
        if (pending_ == kBlock) {
            pending_ = 0;
            FlushOutput(block, kBlock);
        }
    }
}

void TEntryExtraction::TOutput::Finish() {
    if (pending_ > 0) {
        const std::int32_t size = pending_;
        pending_ = 0;
        FlushOutput(member_.run_.outputBuffer.get(), size);
    }
}

void TEntryExtraction::TOutput::FlushOutput(const std::uint8_t* block, std::int32_t size) {
    TEntryExtraction& m = member_;
    if (size <= 0) {
        return;
    }
    if (static_cast<std::uint64_t>(m.written_) + static_cast<std::uint32_t>(size) >
        m.entry_.UncompressedSize) {
        throw EBiggerThanUncompressed("File is larger than uncompressed size!");
    }
    if (m.output_ && m.output_->Write(block, size) != size) {
        throw EOutputFileError("Cannot write " + platform::DisplayPath(m.target_), m.target_,
                               m.output_->File().WriteFailure());
    }
    m.crc_ = decoders::UpdateCRC(m.crc_, {block, static_cast<std::size_t>(size)});
    m.written_ += static_cast<std::uint32_t>(size);
    TZipExtractor& owner = m.owner_;
    if (owner.OnFilePercentDone) {
        owner.OnFilePercentDone(owner, PercentOf64(m.written_, m.entry_.UncompressedSize));
    }
    if (owner.OnTotalPercentDone) {
        owner.bytesDone_ += size;
        owner.OnTotalPercentDone(owner, PercentOf64(owner.bytesDone_, owner.totalBytes_));
    }
}
