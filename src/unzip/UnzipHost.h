#pragma once
// How the zip component reaches the user. The component never opens a window
// itself: the Windows program supplies dialogs, zipextract console prompts,
// tests a scripted host. Every text is CP1251.
#include <optional>
#include <string>
#include <string_view>

class TUnzipHost {
public:
    enum class TBoxKind { Information, Warning, Error, Confirmation };
    enum class TBoxButtons { Ok, OkCancel, YesNo };
    enum class TBoxAnswer { Ok, Cancel, Yes, No };

    TUnzipHost() = default;
    TUnzipHost(const TUnzipHost&) = delete;
    TUnzipHost& operator=(const TUnzipHost&) = delete;
    virtual ~TUnzipHost() = default;

    // A modal message box; returns the button the user pressed. The default,
    // with no one to ask, gives UnattendedAnswer.
    virtual TBoxAnswer ShowMessageBox(TBoxKind kind, std::string_view caption,
                                      std::string_view text, TBoxButtons buttons);

    // The answer that loses nothing, for a host that cannot ask: No to a
    // Yes/No question (an existing file is not replaced), Cancel where there
    // is one (no disk is taken for the one asked for, and a removable set is
    // not asked for again and again), OK to a plain notice.
    static TBoxAnswer UnattendedAnswer(TBoxButtons buttons);

    // Lets the application handle its pending window messages, so that the
    // user interface stays alive during long reads.
    virtual void ProcessMessages() {}

    // The hourglass (true) or the normal cursor (false).
    virtual void SetWaitCursor(bool /*wait*/) {}

    // A file-open dialog. filter holds "description|pattern" pairs separated
    // by "|". Returns the chosen file, or nothing when the user cancels.
    virtual std::optional<std::string> OpenFileDialog(std::string_view /*title*/,
                                                      std::string_view /*filter*/,
                                                      std::string_view /*initialDir*/) {
        return std::nullopt;
    }

    // A directory chooser that starts at startDir and lets the user type a
    // directory that does not exist yet (creating it after asking). Returns
    // the chosen directory, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseDirectory(std::string_view /*startDir*/) {
        return std::nullopt;
    }

    // The host used when none is given: no windows, the default answers above.
    static TUnzipHost& Default();
};
