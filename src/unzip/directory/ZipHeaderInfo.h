#pragma once
// One directory entry: the fields of a central directory record from its
// version-made-by field on, and what the component adds (where the record was
// read, the split name, the comment once fetched, the selection mark).
#include "platform/Stream.h"
#include "unzip/directory/ZipRecords.h"
#include "unzip/support/ObjectList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Swaps the archive to its next volume and hands back the stream on it.
using TNextDiskProc = std::function<platform::Stream&()>;

class TZipHeaderInfo : public TObject {
public:
    const char* ClassName() const override { return "TZipHeaderInfo"; }

    std::uint16_t VersionMadeBy;
    std::uint16_t VersionNeeded;
    std::uint16_t BitFlag; // bit 0 encrypted, bit 3 data descriptor, bit 11 UTF-8 name
    std::uint16_t CompressionMethod;
    std::uint32_t LastModDateTime; // DOS time (low half) and date (high half), repaired
    std::uint32_t CRC32;
    // Both sizes as stored, unsigned: up to 4 GB - 1 (the component reads no
    // 64-bit extension). Offsets below are unsigned too.
    std::uint32_t CompressedSize;
    std::uint32_t UncompressedSize;
    std::uint16_t FilenameLength; // length(Directory) + length(Filename) once either is set
    std::uint16_t ExtraFieldLength;
    std::uint16_t FileCommentLength;
    std::uint16_t DiskNumberStart; // 0-based volume of the local header
    std::uint16_t InternalAttributes;
    std::uint32_t ExternalAttributes;
    std::uint32_t RelativeOffset; // of the local header in its volume
    std::uint32_t CentralOffset;  // of the central record it was read from; 0 if none
    bool Selected;

    TZipHeaderInfo() { Clear(); }

    void Clear();
    // A copy of every field of another entry, the comment included.
    void Assign(const TZipHeaderInfo& source) { *this = source; }

    void FillFromCentral(const zip_records::CentralRecord& record, std::string_view name);
    void FillFromLocal(const zip_records::LocalHeader& header, std::string_view name);

    // Reads one central record (and its name) at the stream's position,
    // continuing on the next volume through nextDisk when the record is cut
    // by the end of this one. False, with the stream back where it was, when
    // no complete record is there. nextDisk may be empty.
    bool ReadCentralRecord(platform::Stream& stream, const TNextDiskProc& nextDisk);
    // Reads one local header and its name; the stream is left before the
    // extra field. False, with the stream back where it was, when no complete
    // header is there.
    bool ReadLocalHeader(platform::Stream& stream);

    const std::string& Filename() const { return filename_; }
    const std::string& Directory() const { return directory_; }
    std::string FullName() const { return directory_ + filename_; }
    void SetFilename(std::string_view name);
    // A non-empty directory always ends in "\".
    void SetDirectory(std::string_view dir);

    // The comment once it has been fetched; nothing before that or when the
    // entry has none.
    const std::optional<std::string>& FileComment() const { return fileComment_; }
    void SetFileComment(std::string_view text);

    bool HasComment() const { return FileCommentLength != 0; }
    bool IsEncrypted() const { return (BitFlag & zip_records::kFlagEncrypted) != 0; }
    bool HasDataDescriptor() const { return (BitFlag & zip_records::kFlagDataDescriptor) != 0; }
    bool IsDirectory() const { return filename_.empty(); }

private:
    void SetName(std::string_view converted);
    void UpdateFilenameLength();

    std::string filename_;
    std::string directory_;
    std::optional<std::string> fileComment_;
};
