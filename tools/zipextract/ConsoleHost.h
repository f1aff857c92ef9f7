#pragma once
// The zip component's host for a console program: a message box becomes a
// question on standard error answered on standard input, or, when standard
// input is not a terminal, the answer that changes nothing (No; Cancel where
// there is one, since nobody can put in the disk asked for; OK to a notice).
// The cursor and message processing do nothing here.
#include "Console.h"
#include "ProgressDisplay.h"
#include "unzip/UnzipHost.h"

#include <optional>
#include <string>
#include <string_view>

namespace zipextract {

class ConsoleHost final : public TUnzipHost {
public:
    ConsoleHost(Console& console, tools::ProgressDisplay* progress)
        : console_(console), progress_(progress) {}

    TBoxAnswer ShowMessageBox(TBoxKind kind, std::string_view caption, std::string_view text,
                              TBoxButtons buttons) override;

private:
    Console& console_;
    tools::ProgressDisplay* progress_;
};

// The question as shown: "CAPTION: TEXT [y/n] " or "CAPTION: TEXT [OK/cancel] ".
std::string BoxQuestion(std::string_view caption, std::string_view text,
                        TUnzipHost::TBoxButtons buttons);

// The answer a typed line gives; nothing when it is not one of the buttons.
// Yes: "y", "yes"; No: "n", "no"; OK: "", "o", "ok"; Cancel: "c", "cancel";
// letter case ignored, blanks around the word allowed.
std::optional<TUnzipHost::TBoxAnswer> ParseBoxAnswer(std::string_view line,
                                                     TUnzipHost::TBoxButtons buttons);

} // namespace zipextract
