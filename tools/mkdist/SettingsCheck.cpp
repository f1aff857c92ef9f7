#include "SettingsCheck.h"

#include "platform/CodePage.h"
#include "platform/ProfileText.h"
#include "platform/TextCase.h"
#include "profile/SettingInteger.h"
#include "profile/SettingsKeys.h"

#include <algorithm>
#include <map>
#include <optional>

namespace mkdist {

namespace {

// Built by appending: GCC 12 warns wrongly of overlapping copies in
// "x" + std::string at -O3.
std::string Enclosed(char open, std::string_view text, char close) {
    std::string enclosed;
    enclosed.reserve(text.size() + 2);
    enclosed += open;
    enclosed += text;
    enclosed += close;
    return enclosed;
}

std::string Utf8(std::string_view ansi) {
    return platform::Cp1251ToUtf8(ansi);
}

// The number of an ExcludeDir key as the program asks for it ("1" to "20",
// no sign, no leading zero); nothing for any other key.
std::optional<int> ExcludeDirNumber(std::string_view key) {
    for (int n = 1; n <= setup::kExcludeDirCapacity; ++n) {
        if (key == std::to_string(n)) {
            return n;
        }
    }
    return std::nullopt;
}

class SettingsScan {
public:
    SettingsFindings Run(std::string_view text) {
        // Lines as the setup program's reader splits and trims them, so that
        // what is named here is what the program does not read.
        platform::ProfileLines lines(text);
        for (platform::ProfileLine line; lines.Next(line);) {
            Line(line);
        }
        CheckExcludeDirGaps();
        std::stable_sort(
            findings_.warnings.begin(), findings_.warnings.end(),
            [](const SettingsWarning& a, const SettingsWarning& b) { return a.line < b.line; });
        return std::move(findings_);
    }

private:
    enum class Section { None, Named, ExcludeDir, Unknown, Repeated };

    void Warn(int line, std::string text) { findings_.warnings.push_back({line, std::move(text)}); }

    void Line(const platform::ProfileLine& line) {
        if (line.isSection) {
            StartSection(line.number, line.name);
            return;
        }
        // The reader has no comments: to it a line that starts with ";" or
        // "#" is a key that no one asks for. Distributors write notes that
        // way, so they are passed over without a word.
        if (line.name.starts_with(';') || line.name.starts_with('#')) {
            return;
        }
        Key(line.number, line.text, line.name, line.value);
    }

    void StartSection(int line, std::string_view name) {
        sectionName_ = name;
        const std::string upper = platform::UpperCaseCp1251(name);
        if (const auto seen = sectionLines_.find(upper); seen != sectionLines_.end()) {
            Warn(line, "section [" + Utf8(name) + "] is given a second time (first on line " +
                           std::to_string(seen->second) + "); its keys here may not be read");
            section_ = Section::Repeated;
            return;
        }
        sectionLines_.emplace(upper, line);
        named_ = nullptr;
        if (platform::SameTextCp1251(name, setup::kExcludeDirSection)) {
            section_ = Section::ExcludeDir;
            return;
        }
        for (const setup::TSettingsSection& known : setup::kNamedSettingSections) {
            if (platform::SameTextCp1251(name, known.name)) {
                section_ = Section::Named;
                named_ = &known;
                return;
            }
        }
        section_ = Section::Unknown;
        Warn(line, "unknown section [" + Utf8(name) + "]");
    }

    void Key(int line, std::string_view content, std::string_view key, std::string_view value) {
        switch (section_) {
        case Section::None:
            Warn(line, Enclosed('\'', Utf8(content), '\'') +
                           " stands before any section and is never read");
            return;
        case Section::Unknown:
        case Section::Repeated:
            return;
        case Section::Named:
        case Section::ExcludeDir:
            break;
        }
        const std::string where = Enclosed('[', Utf8(sectionName_), ']');
        const std::string upper = platform::UpperCaseCp1251(key);
        if (const auto seen =
                keyLines_.find({section_ == Section::Named ? named_ : nullptr, upper});
            seen != keyLines_.end()) {
            Warn(line, "key '" + Utf8(key) + "' of " + where +
                           " is given a second time; the one on line " +
                           std::to_string(seen->second) + " is read");
            return;
        }
        keyLines_.emplace(std::pair{section_ == Section::Named ? named_ : nullptr, upper}, line);
        if (section_ == Section::Named) {
            const bool known =
                std::any_of(named_->keys.begin(), named_->keys.end(),
                            [&](std::string_view k) { return platform::SameTextCp1251(key, k); });
            if (!known) {
                Warn(line, "unknown key '" + Utf8(key) + "' in section " + where);
            } else if (IsFlag(key) && !setup::ParseSettingInteger(value)) {
                Warn(line, "key '" + Utf8(key) + "' of " + where + " is " +
                               (value.empty() ? std::string("empty")
                                              : Enclosed('\'', Utf8(value), '\'')) +
                               ", not an integer, and the setup program takes its default then; "
                               "write 1 for on or 0 for off");
            } else if (platform::SameTextCp1251(named_->name, "Main") &&
                       platform::SameTextCp1251(key, "InstallDir")) {
                findings_.installDir = std::string(value.substr(0, platform::kProfileValueLimit));
            }
            return;
        }
        const auto number = ExcludeDirNumber(key);
        if (!number) {
            Warn(line, "key '" + Utf8(key) + "' of " + where +
                           " is never read: its keys are the numbers 1 to " +
                           std::to_string(setup::kExcludeDirCapacity));
            return;
        }
        // Values as the program reads them: cut at the reader's limit.
        excludeDirs_[*number] = {line, std::string(value.substr(0, platform::kProfileValueLimit))};
    }

    // The program reads 1, 2, ... and stops at the first key that is missing
    // or empty: every key after that is never read.
    void CheckExcludeDirGaps() {
        int end = 1;
        while (end <= setup::kExcludeDirCapacity) {
            const auto it = excludeDirs_.find(end);
            if (it == excludeDirs_.end() || it->second.value.empty()) {
                break;
            }
            findings_.excludeDirs.push_back({it->second.line, it->second.value});
            ++end;
        }
        for (const auto& [number, key] : excludeDirs_) {
            if (number > end && !key.value.empty()) {
                Warn(key.line, "key '" + std::to_string(number) + "' of [" +
                                   std::string(setup::kExcludeDirSection) +
                                   "] is never read: the list ends at key " + std::to_string(end) +
                                   ", which is missing or empty");
            }
        }
    }

    // The section being read is [Main], [Links] or [Setup], and the key one
    // the program reads as a boolean.
    bool IsFlag(std::string_view key) const {
        return std::any_of(std::begin(setup::kFlagSettingKeys), std::end(setup::kFlagSettingKeys),
                           [&](const setup::TSettingKey& flag) {
                               return platform::SameTextCp1251(named_->name, flag.section) &&
                                      platform::SameTextCp1251(key, flag.key);
                           });
    }

    struct ExcludeDirKey {
        int line;
        std::string value;
    };

    Section section_ = Section::None;
    std::string sectionName_;
    const setup::TSettingsSection* named_ = nullptr;
    std::map<std::string, int> sectionLines_;
    std::map<std::pair<const setup::TSettingsSection*, std::string>, int> keyLines_;
    std::map<int, ExcludeDirKey> excludeDirs_;
    SettingsFindings findings_;
};

} // namespace

SettingsFindings CheckSettings(std::string_view cp1251Text) {
    return SettingsScan().Run(cp1251Text);
}

} // namespace mkdist
