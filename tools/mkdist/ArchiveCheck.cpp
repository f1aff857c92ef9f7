#include "ArchiveCheck.h"

#include "Utf8Path.h"
#include "platform/CodePage.h"
#include "unzip/ZipExtractor.h"

#include <algorithm>
#include <optional>

namespace mkdist {

namespace fs = std::filesystem;

namespace {

// Nothing here may ask anybody: a question from the component is a fault of
// the archive, noted and answered with the choice that changes nothing. The
// component's pause for pending messages, before each block it reads, is
// where an interrupted build stops.
class SilentHost final : public TUnzipHost {
public:
    explicit SilentHost(const InterruptedFn& interrupted) : interrupted_(interrupted) {}

    void ProcessMessages() override { StopIfInterrupted(interrupted_); }

    TBoxAnswer ShowMessageBox(TBoxKind, std::string_view caption, std::string_view text,
                              TBoxButtons buttons) override {
        if (question.empty()) {
            question = platform::Cp1251ToUtf8(std::string(caption) + ": " + std::string(text));
        }
        return UnattendedAnswer(buttons);
    }

    std::string question;

private:
    const InterruptedFn& interrupted_;
};

// The component takes CP1251 paths; the archive's own path may hold other
// characters, its path from the current folder perhaps not.
std::string ComponentPath(const fs::path& archive) {
    std::error_code error;
    for (const fs::path& candidate :
         {fs::absolute(archive, error), fs::relative(archive, fs::current_path(error), error)}) {
        const std::u8string utf8 = candidate.u8string();
        if (auto ansi = platform::Utf8ToCp1251Exact(std::string(utf8.begin(), utf8.end()))) {
            std::replace(ansi->begin(), ansi->end(), '/', '\\');
            return *ansi;
        }
    }
    throw MkdistError("cannot read back " + Utf8(archive) +
                      ": the installer's component takes paths in code page 1251 only, and "
                      "OUT_DIR's path holds other characters");
}

std::string Shown(std::string_view ansiName) {
    return platform::Cp1251ToUtf8(ansiName);
}

} // namespace

void VerifyArchive(const fs::path& archive, const std::vector<Member>& members,
                   std::string_view password, const std::function<void(int)>& progress,
                   const InterruptedFn& interrupted) {
    SilentHost host(interrupted);
    TZipExtractor zip(&host);
    zip.TestOnly = true;
    zip.DoAll = true;
    zip.RecreateDirs = true;
    zip.DoProcessMessages = static_cast<bool>(interrupted);
    zip.Password = std::string(password);

    std::vector<int> passed;
    std::optional<std::string> failure;
    const auto fail = [&](std::string text) {
        if (!failure) {
            failure = std::move(text);
        }
    };
    zip.OnEndUnZip = [&](TZipExtractor&, int index, const std::string&) {
        passed.push_back(index);
    };
    zip.OnSkippingFile = [&](TZipExtractor&, TSkipReason reason, const std::string& name, int) {
        fail(Shown(name) + (reason == TSkipReason::srBadPassword
                                ? ": the installer's password does not open it"
                                : ": the installer would not write it"));
    };
    zip.OnBadCRC = [&](TZipExtractor& sender, std::uint32_t, std::uint32_t, int index) {
        fail(Shown(sender.FullName(index)) + ": its data does not match its CRC-32");
    };
    zip.OnTotalPercentDone = [&](TZipExtractor&, int percent) { progress(percent); };

    const std::string where = "the archive " + Utf8(archive) + " does not read back";
    try {
        zip.SetZipName(ComponentPath(archive));
        zip.UnZip();
    } catch (const EGeneralError& error) {
        throw MkdistError(where + ": " + error.what());
    }
    if (!host.question.empty()) {
        fail(host.question);
    }
    if (failure) {
        throw MkdistError(where + ": " + *failure);
    }

    if (zip.Count() != static_cast<int>(members.size())) {
        throw MkdistError(where + ": it holds " + std::to_string(zip.Count()) + " members, not " +
                          std::to_string(members.size()));
    }
    std::size_t nextPassed = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        const int index = static_cast<int>(i);
        const TZipHeaderInfo& entry = zip.Entry(index);
        if (zip.FullName(index) != member.name.ansi) {
            throw MkdistError(where + ": " + member.shownName + " reads back as " +
                              Shown(zip.FullName(index)));
        }
        if (entry.UncompressedSize != member.size || entry.LastModDateTime != member.dosDateTime) {
            throw MkdistError(where + ": " + member.shownName +
                              " reads back with another size or time");
        }
        if (!member.directory) {
            if (nextPassed >= passed.size() || passed[nextPassed] != index) {
                throw MkdistError(where + ": " + member.shownName + " was not decoded");
            }
            ++nextPassed;
        }
    }
}

} // namespace mkdist
