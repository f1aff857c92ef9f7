#pragma once
// What the component's tests share: a scripted host, a recorder of the
// component's events, and file helpers.
#include "platform/CodePage.h"
#include "platform/ScratchDir.h"
#include "unzip/UnzipHost.h"
#include "unzip/ZipExtractor.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// Answers message boxes from a script (the first button once it runs out)
// and remembers everything it was asked.
class ScriptedHost : public TUnzipHost {
public:
    struct Box {
        TBoxKind kind;
        std::string caption;
        std::string text;
        TBoxButtons buttons;
    };

    TBoxAnswer ShowMessageBox(TBoxKind kind, std::string_view caption, std::string_view text,
                              TBoxButtons buttons) override {
        boxes.push_back({kind, std::string(caption), std::string(text), buttons});
        if (onBox) {
            onBox(static_cast<int>(boxes.size()));
        }
        if (answers.empty()) {
            return buttons == TBoxButtons::YesNo ? TBoxAnswer::Yes : TBoxAnswer::Ok;
        }
        const TBoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ProcessMessages() override { ++messagesProcessed; }
    void SetWaitCursor(bool wait) override { cursor.push_back(wait); }
    std::optional<std::string> OpenFileDialog(std::string_view title, std::string_view filter,
                                              std::string_view initialDir) override {
        dialogs.push_back(std::string(title) + "|" + std::string(filter) + "|" +
                          std::string(initialDir));
        return chosenFile;
    }
    std::optional<std::string> ChooseDirectory(std::string_view startDir) override {
        dialogs.push_back(std::string(startDir));
        return chosenDirectory;
    }

    std::deque<TBoxAnswer> answers;
    // Called with the number of the box (from 1) before it is answered.
    std::function<void(int box)> onBox;
    std::vector<Box> boxes;
    int messagesProcessed = 0;
    std::vector<bool> cursor;
    std::vector<std::string> dialogs;
    std::optional<std::string> chosenFile;
    std::optional<std::string> chosenDirectory;
};

// The outcome of every member, in the order the events came.
struct EventLog {
    struct Skip {
        TSkipReason reason;
        std::string name;
        int index;
    };
    struct BadCrc {
        std::uint32_t calculated;
        std::uint32_t stored;
        int index;
    };
    std::vector<std::string> started;
    std::vector<std::string> ended;
    std::vector<int> endedIndex;
    std::vector<Skip> skipped;
    std::vector<BadCrc> badCrc;
    std::vector<int> filePercents;
    std::vector<int> totalPercents;
    int startInfoFiles = -1;
    std::int64_t startInfoBytes = -1;

    void Attach(TZipExtractor& zip) {
        zip.OnStartUnZipInfo = [this](TZipExtractor&, int files, std::int64_t bytes, bool&) {
            startInfoFiles = files;
            startInfoBytes = bytes;
        };
        zip.OnStartUnZip = [this](TZipExtractor&, int, const std::string& name, bool&) {
            started.push_back(name);
        };
        zip.OnEndUnZip = [this](TZipExtractor&, int index, const std::string& name) {
            ended.push_back(name);
            endedIndex.push_back(index);
        };
        zip.OnSkippingFile = [this](TZipExtractor&, TSkipReason reason, const std::string& name,
                                    int index) {
            skipped.push_back({reason, name, index});
        };
        zip.OnBadCRC = [this](TZipExtractor&, std::uint32_t calc, std::uint32_t stored, int index) {
            badCrc.push_back({calc, stored, index});
        };
        zip.OnFilePercentDone = [this](TZipExtractor&, int p) { filePercents.push_back(p); };
        zip.OnTotalPercentDone = [this](TZipExtractor&, int p) { totalPercents.push_back(p); };
    }
};

inline std::string FixturePath(std::string_view relative) {
    std::string path = std::string(MIRVALE_FIXTURES_DIR) + "/zip/" + std::string(relative);
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

inline std::string ReadWholeFile(const std::string& cp1251Path) {
    std::ifstream in(NativePath(cp1251Path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteWholeFile(const std::string& cp1251Path, const std::string& bytes) {
    std::ofstream out(NativePath(cp1251Path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool PathExists(const std::string& cp1251Path) {
    std::error_code error;
    return std::filesystem::exists(NativePath(cp1251Path), error);
}

// Every file below a directory, as paths relative to it with "\".
inline std::vector<std::string> FilesBelow(const std::string& cp1251Dir) {
    std::vector<std::string> files;
    const auto root = NativePath(cp1251Dir);
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (item.is_regular_file()) {
            const std::u8string rel =
                std::filesystem::relative(item.path(), root).generic_u8string();
            std::string name = platform::Utf8ToCp1251(std::string(rel.begin(), rel.end()));
            for (char& c : name) {
                if (c == '/') {
                    c = '\\';
                }
            }
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace testing_support
