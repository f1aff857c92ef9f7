#pragma once
// TZipExtractor: a non-visual component that reads zip archives (single or
// multi-volume, optionally encrypted) and writes their members below a
// destination directory, reporting progress and results through events.
//
// A caller names an archive (SetZipName) and a destination (SetDestDir),
// optionally wildcard masks (FilesList) or DoAll, and calls UnZip. The
// directory is read lazily and kept while the archive file is unchanged.
// Every text is CP1251; paths use "\".
//
// The component reaches the user only through its events and a TUnzipHost
// (message boxes, pending messages, the cursor, the file-open dialog and the
// directory chooser); without one it uses TUnzipHost::Default().
//
// One class, defined in three files that share its private state and call
// each other's members: ZipExtractor.cpp (construction, properties, the
// volume swap), ZipDirectory.cpp (opening the archive and reading its
// directory, comments) and UnZip.cpp (the extraction run over the selected
// members). Opening and reading the directory is asked for by the property
// writers and the run; the directory reader asks for a volume swap when the
// end record lies on another disk.
#include "platform/Stream.h"
#include "unzip/CountedHost.h"
#include "unzip/UnzipHost.h"
#include "unzip/ZipErrors.h"
#include "unzip/directory/EndCentral.h"
#include "unzip/directory/SortOrder.h"
#include "unzip/directory/SortedZip.h"
#include "unzip/directory/ZipHeaderInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TS_BufferStream;
struct TExtractionRun;

enum class TUZOverwriteMode { Prompt, Always, Never };
enum class TIncompleteZipMode { izAssumeMulti, izAssumeBad };
enum class TSkipReason { srBadPassword, srNoOverwrite, srFileOpenError };

class TZipExtractor {
public:
    // --- Events ------------------------------------------------------------
    // Each receives the component first; an empty one is skipped. FileIndex
    // is always an index into the sorted view.

    // Once per UnZip, after the selection; StopNow ends the run undecoded.
    std::function<void(TZipExtractor& Sender, int NumFiles, std::int64_t TotalBytes, bool& StopNow)>
        OnStartUnZipInfo;
    // After each output block of the current member: 0..100.
    std::function<void(TZipExtractor& Sender, int Percent)> OnFilePercentDone;
    // After each output block, for the whole run: 0..100.
    std::function<void(TZipExtractor& Sender, int Percent)> OnTotalPercentDone;
    // Before a member is written (FName is the output path); Skip leaves the
    // output file empty. For a directory entry, FName is the directory.
    std::function<void(TZipExtractor& Sender, int FileIndex, const std::string& FName, bool& Skip)>
        OnStartUnZip;
    // After a member was written and its CRC matched.
    std::function<void(TZipExtractor& Sender, int FileIndex, const std::string& FName)> OnEndUnZip;
    // The output file exists and OverwriteMode is Prompt. The handler may
    // change the path the member is written to.
    std::function<void(TZipExtractor& Sender, bool& OverWriteIt, int FileIndex, std::string& FName)>
        OnPromptForOverwrite;
    // A member is not written; FName is its stored name.
    std::function<void(TZipExtractor& Sender, TSkipReason Reason, const std::string& FName,
                       int FileIndex)>
        OnSkippingFile;
    // The password does not fit an encrypted member; a different NewPassword
    // makes the component try again with it.
    std::function<void(TZipExtractor& Sender, int FileIndex, std::string& NewPassword)>
        OnBadPassword;
    // An unencrypted member's CRC differs from the stored one.
    std::function<void(TZipExtractor& Sender, std::uint32_t CalcCRC, std::uint32_t StoredCRC,
                       int FileIndex)>
        OnBadCRC;
    // The end record is missing; the handler may change the mode.
    std::function<void(TZipExtractor& Sender, TIncompleteZipMode& IncompleteMode)> OnInCompleteZip;
    // The file name of volume NextDisk (1-based); an empty FName cancels.
    // DefaultGetNextDisk is installed by the constructor. A handler that asks
    // the user does so through Sender.Host(); one that asks no one and names
    // the same missing volume twice is not called again.
    std::function<void(TZipExtractor& Sender, int NextDisk, std::string& FName)> OnGetNextDisk;

    // --- Plain properties ----------------------------------------------------
    TZipSortMode SortMode = TZipSortMode::ByNone; // applied by the next read or Sort
    bool RecreateDirs = false;
    TUZOverwriteMode OverwriteMode = TUZOverwriteMode::Prompt;
    bool DoAll = false;
    TIncompleteZipMode IncompleteZipMode = TIncompleteZipMode::izAssumeMulti;
    bool KeepZipOpen = false;
    bool DoProcessMessages = true;
    bool RetainAttributes = true;
    // Members are decoded and checked (CRC and size, with the password) but
    // nothing is written: no directory and no file is created, and OnEndUnZip
    // reports each member that passed.
    bool TestOnly = false;
    std::string Password;

    explicit TZipExtractor(TUnzipHost* host = nullptr);
    virtual ~TZipExtractor();
    TZipExtractor(const TZipExtractor&) = delete;
    TZipExtractor& operator=(const TZipExtractor&) = delete;

    // After stored properties were applied: installs DefaultGetNextDisk when
    // no OnGetNextDisk handler is set.
    void Loaded();

    void SetHost(TUnzipHost* host) { host_.SetHost(host ? *host : TUnzipHost::Default()); }
    // The host the component was given, as its own code and handlers reach
    // it.
    TUnzipHost& Host() const { return host_; }

    // --- Properties with writers ---------------------------------------------
    static constexpr int kThisVersion = 217;
    int ThisVersion() const { return kThisVersion; }
    void SetThisVersion(int /*ignored*/) {}

    const std::string& ZipName() const { return zipName_; }
    // A name ending in "?" asks the host's file-open dialog; a new name drops
    // the directory read so far.
    virtual void SetZipName(std::string_view value);
    // The archive is read from a stream the caller has opened, and keeps open
    // for as long as the component may read it, instead of a file opened by
    // name: what the caller checked is what is extracted, whatever happens
    // meanwhile to the file of that name. name is what the archive is called
    // (ZipName). The directory is read from the stream once and kept until
    // another archive is named; the component never closes the stream, and
    // nobody else may move it while an UnZip runs. An archive that continues
    // on another volume is refused (EBadZipFile): no other volume is opened
    // by name. SetZipName, ClearZip or a destroyed component lets go of it.
    void SetZipStream(std::string_view name, platform::Stream& stream);

    const std::string& DestDir() const { return destDir_; }
    // "?" asks the host's directory chooser; one trailing "\" is removed.
    void SetDestDir(std::string_view value);

    const std::string& RootDir() const { return rootDir_; }
    // Kept with a trailing "\" unless empty.
    void SetRootDir(std::string_view value);

    const std::vector<std::string>& FilesList() const { return filesList_; }
    std::vector<std::string>& FilesList() { return filesList_; }
    void SetFilesList(const std::vector<std::string>& list) { filesList_ = list; }

    virtual bool VerifyDiskLabels() const { return verifyDiskLabels_; }
    virtual void SetVerifyDiskLabels(bool value) { verifyDiskLabels_ = value; }
    // 0 single archive, 1 volumes on removable disks, 2 numbered volume files.
    virtual int VolumeMode() const { return volumeMode_; }
    virtual void SetVolumeMode(int value) { volumeMode_ = value; }

    // --- The directory ---------------------------------------------------------
    int Count() const;
    // Index into the sorted view; outside 0..Count()-1 raises EListError.
    std::string Filename(int index) const;
    std::string FullName(int index) const;
    const TZipHeaderInfo& Entry(int index) const;
    const TEndCentral& EndCentral() const { return endCentral_; }
    // The sum of the members' uncompressed sizes as the directory declares
    // them, the directory read first when it is not yet: nothing is decoded
    // or written. Raises what reading the directory raises.
    std::uint64_t TotalUncompressedSize();

    // Comments, fetched from the archive when first asked for. Event handlers
    // may ask during UnZip: the run's archive stream is left as it was.
    std::string FileComment(int index);
    void SetFileComment(int index, std::string_view text);
    std::string ZipComment();
    void SetZipComment(std::string_view text);

    void OpenZip();
    void CloseZip();
    void ClearZip();
    void ReadZip();
    bool ScanLocalHeaders();
    void Sort(TZipSortMode mode);

    // --- Extraction ------------------------------------------------------------
    // Extracts the selected members; returns how many were selected less
    // those skipped or rejected. 0 when DestDir is "?". A member's output
    // file that cannot be created or written ends the run with
    // EOutputFileError; every other error it raises concerns the archive, or
    // comes out of an event handler.
    int UnZip();

    // Switches the archive stream to volume diskNumber (1-based).
    platform::Stream& SwapDisk(int diskNumber);
    // The handler the constructor installs: asks for a disk (removable
    // volumes) or names the file with the extension ".NNN".
    void DefaultGetNextDisk(TZipExtractor& sender, int nextDisk, std::string& fname);

private:
    friend class TEntryExtraction;

    TSortedZip& View() const { return *view_; }
    void CheckIndex(int index) const;
    void DropDirectory();
    // Lets go of the archive named so far: its stream and everything read.
    void ForgetArchive();
    // A buffered stream over the caller's stream, or over the file of
    // zipName_ opened in this mode.
    std::unique_ptr<TS_BufferStream> OpenArchiveStream(std::uint16_t mode) const;
    void ReadCentralDirectory();
    void ScanInsteadOfCentral();
    bool LabelMatches(int diskNumber) const;
    std::optional<std::int64_t> OpenArchiveStamp() const;
    template <class Fn> void WithArchiveOpen(Fn&& fn);

    // Marks the component busy for as long as it lives.
    class TBusy {
    public:
        explicit TBusy(TZipExtractor& owner) : owner_(owner) { ++owner_.busy_; }
        ~TBusy() { --owner_.busy_; }
        TBusy(const TBusy&) = delete;
        TBusy& operator=(const TBusy&) = delete;

    private:
        TZipExtractor& owner_;
    };

    // Closes the archive (CloseZip) when it goes out of scope, also when an
    // error leaves the operation that opened it.
    class TClosesZip {
    public:
        explicit TClosesZip(TZipExtractor& owner) : owner_(owner) {}
        ~TClosesZip() { owner_.CloseZip(); }
        TClosesZip(const TClosesZip&) = delete;
        TClosesZip& operator=(const TClosesZip&) = delete;

    private:
        TZipExtractor& owner_;
    };

    int RunExtraction();
    void ExtractEntry(TExtractionRun& run, int index);
    // Reads count bytes of member data, continuing on the next volumes of a
    // set. A short read raises EFatalUnzipError when mustComplete, else the
    // bytes read are counted.
    std::int32_t ReadMemberData(std::uint8_t* buffer, std::int32_t count, bool mustComplete);

    mutable TCountedHost host_;
    std::string zipName_;
    std::string destDir_;
    std::string rootDir_;
    std::vector<std::string> filesList_;
    bool verifyDiskLabels_ = true;
    int volumeMode_ = 0;

    // Directory state.
    std::unique_ptr<TSortedZip> mainList_; // owns the entries, ByNone order
    std::unique_ptr<TSortedZip> ownView_;  // a second order, when SortMode is not ByNone
    TSortedZip* view_ = nullptr;           // mainList_ or ownView_
    TEndCentral endCentral_;
    std::unique_ptr<TS_BufferStream> archive_;
    platform::Stream* callerStream_ = nullptr; // SetZipStream's, not owned
    int currentVolume_ = 0;
    std::optional<std::int64_t> archiveStamp_; // the archive file's modification time
    bool scanned_ = false;
    // Non-zero while the directory is read or members are extracted: handlers
    // that run then must not reopen, re-read or close the archive.
    int busy_ = 0;

    // The entry being extracted: a copy, so that the decoding may count its
    // sizes down without touching the directory.
    TZipHeaderInfo current_;

    // Run totals, shared with the entry decoding.
    std::int64_t totalBytes_ = 0;
    std::int64_t bytesDone_ = 0;
};
