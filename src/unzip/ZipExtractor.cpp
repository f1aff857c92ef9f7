// The component's public face: construction, property writers, the index
// properties, and the volume swap. The directory's reading and the run are
// the same class's members in ZipDirectory.cpp and UnZip.cpp.
#include "unzip/ZipExtractor.h"

#include "platform/FileStream.h"
#include "platform/Files.h"
#include "platform/TextCase.h"
#include "unzip/support/LFNFileStream.h"

#include <cstdio>

TZipExtractor::TZipExtractor(TUnzipHost* host) : host_(host ? *host : TUnzipHost::Default()) {
    OnGetNextDisk = [this](TZipExtractor& sender, int nextDisk, std::string& fname) {
        DefaultGetNextDisk(sender, nextDisk, fname);
    };
}

TZipExtractor::~TZipExtractor() {
    ClearZip();
}

void TZipExtractor::Loaded() {
    if (!OnGetNextDisk) {
        OnGetNextDisk = [this](TZipExtractor& sender, int nextDisk, std::string& fname) {
            DefaultGetNextDisk(sender, nextDisk, fname);
        };
    }
}

namespace {

// The directory part of a path, without the trailing "\".
std::string DirectoryOf(std::string_view path) {
    const auto cut = path.find_last_of("\\:");
    if (cut == std::string_view::npos) {
        return std::string();
    }
    return std::string(path.substr(0, path[cut] == ':' ? cut + 1 : cut));
}

} // namespace

void TZipExtractor::SetZipName(std::string_view value) {
    if (callerStream_ == nullptr && platform::SameTextCp1251(value, zipName_)) {
        return;
    }
    std::string name(value);
    if (!name.empty() && name.back() == '?') {
        std::string initial = DirectoryOf(name.substr(0, name.size() - 1));
        if (initial.empty() || !platform::DirExists(initial)) {
            initial = "C:\\";
        }
        auto chosen = host_.OpenFileDialog("Open a Zip File",
                                           "Zip Files (*.ZIP)|*.zip|SFX Files (*.EXE)|*.exe|Jar "
                                           "Files (*.JAR)|*.jar|All Files (*.*)|*.*",
                                           initial);
        if (!chosen) {
            throw EUserCanceled("User canceled setting zip file name.");
        }
        name = std::move(*chosen);
    }
    ForgetArchive();
    zipName_ = std::move(name);
}

void TZipExtractor::SetZipStream(std::string_view name, platform::Stream& stream) {
    if (callerStream_ == &stream && platform::SameTextCp1251(name, zipName_)) {
        return;
    }
    ForgetArchive();
    zipName_.assign(name);
    callerStream_ = &stream;
}

void TZipExtractor::ForgetArchive() {
    DropDirectory();
    archiveStamp_.reset();
    endCentral_.Clear();
    archive_.reset();
    callerStream_ = nullptr;
    scanned_ = false;
}

std::unique_ptr<TS_BufferStream> TZipExtractor::OpenArchiveStream(std::uint16_t mode) const {
    if (callerStream_ != nullptr) {
        return std::make_unique<TS_BufferStream>(*callerStream_);
    }
    return std::make_unique<TLFNFileStream>(zipName_, mode);
}

void TZipExtractor::SetDestDir(std::string_view value) {
    std::string dir(value);
    if (dir == "?") {
        std::string start = destDir_;
        if (!platform::DirExists(start + "\\")) {
            start = platform::CurrentDir();
        }
        auto chosen = host_.ChooseDirectory(start);
        if (!chosen) {
            throw EUserCanceled("User canceled Set Desination Directory");
        }
        dir = std::move(*chosen);
    }
    if (!dir.empty() && dir.back() == '\\') {
        dir.pop_back();
    }
    destDir_ = std::move(dir);
}

void TZipExtractor::SetRootDir(std::string_view value) {
    rootDir_.assign(value);
    if (!rootDir_.empty() && rootDir_.back() != '\\') {
        rootDir_ += '\\';
    }
}

int TZipExtractor::Count() const {
    return mainList_ ? mainList_->Count() : 0;
}

void TZipExtractor::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError("Index " + std::to_string(index) + " is out of range");
    }
}

const TZipHeaderInfo& TZipExtractor::Entry(int index) const {
    CheckIndex(index);
    return *View().Items(index);
}

std::string TZipExtractor::Filename(int index) const {
    return Entry(index).Filename();
}

std::string TZipExtractor::FullName(int index) const {
    return Entry(index).FullName();
}

// --- Volumes -------------------------------------------------------------------

bool TZipExtractor::LabelMatches(int diskNumber) const {
    if (VolumeMode() != 1) {
        return true;
    }
    const std::string label =
        platform::VolumeLabel(platform::UpperCaseCp1251(zipName_.substr(0, 3))).substr(0, 11);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%3.3d", diskNumber);
    return label.size() >= 3 && label.compare(label.size() - 3, 3, expected) == 0;
}

platform::Stream& TZipExtractor::SwapDisk(int diskNumber) {
    if (callerStream_ != nullptr) {
        throw EBadZipFile("The archive continues on another volume");
    }
    archive_.reset();
    std::string fname = zipName_;
    // A handler that asks no one and keeps naming a volume that is not there
    // (the default one does, for a numbered volume file that is missing)
    // would be called without end: a name refused twice without anyone being
    // asked cancels. A user who is asked (a disk of a removable set) is asked
    // again until the right disk is in or the user cancels.
    std::optional<std::string> refusedUnasked;
    for (;;) {
        const long questionsBefore = host_.Questions();
        if (OnGetNextDisk) {
            OnGetNextDisk(*this, diskNumber, fname);
        }
        if (fname.empty()) {
            throw EUserCanceled("User canceled loading new disk.");
        }
        if (platform::FileExists(fname) && (!VerifyDiskLabels() || LabelMatches(diskNumber))) {
            break;
        }
        if (host_.Questions() != questionsBefore) {
            refusedUnasked.reset();
            continue;
        }
        if (refusedUnasked == fname) {
            throw EUserCanceled("User canceled loading new disk.");
        }
        refusedUnasked = fname;
    }
    archive_ =
        std::make_unique<TLFNFileStream>(fname, platform::kOpenRead | platform::kShareCompat);
    currentVolume_ = diskNumber - 1;
    archiveStamp_ = platform::FileTimeStamp(fname);
    zipName_ = std::move(fname);
    return *archive_;
}

void TZipExtractor::DefaultGetNextDisk(TZipExtractor& /*sender*/, int nextDisk,
                                       std::string& fname) {
    if (VolumeMode() == 1) {
        host_.SetWaitCursor(false);
        const auto answer = host_.ShowMessageBox(TUnzipHost::TBoxKind::Confirmation, "Confirm",
                                                 "Please insert disk " + std::to_string(nextDisk) +
                                                     " of the multi-disk set.",
                                                 TUnzipHost::TBoxButtons::OkCancel);
        if (answer != TUnzipHost::TBoxAnswer::Ok) {
            fname.clear();
        }
        host_.SetWaitCursor(true);
        return;
    }
    char extension[16];
    std::snprintf(extension, sizeof extension, ".%3.3d", nextDisk);
    const auto dot = fname.find_last_of(".\\:");
    if (dot != std::string::npos && fname[dot] == '.') {
        fname.erase(dot);
    }
    fname += extension;
}
