#include "ConsoleHost.h"

#include <algorithm>

namespace zipextract {

namespace {

using TBoxAnswer = TUnzipHost::TBoxAnswer;
using TBoxButtons = TUnzipHost::TBoxButtons;

std::string Normalised(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::string();
    }
    const auto last = line.find_last_not_of(" \t");
    std::string word(line.substr(first, last - first + 1));
    std::transform(word.begin(), word.end(), word.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return word;
}

std::string_view AnswerName(TBoxAnswer answer) {
    switch (answer) {
    case TBoxAnswer::Ok:
        return "OK";
    case TBoxAnswer::Cancel:
        return "Cancel";
    case TBoxAnswer::Yes:
        return "Yes";
    case TBoxAnswer::No:
        return "No";
    }
    return "";
}

} // namespace

std::string BoxQuestion(std::string_view caption, std::string_view text, TBoxButtons buttons) {
    std::string question = std::string(caption) + ": " + std::string(text);
    switch (buttons) {
    case TBoxButtons::Ok:
        break;
    case TBoxButtons::OkCancel:
        question += " [OK/cancel] ";
        break;
    case TBoxButtons::YesNo:
        question += " [y/n] ";
        break;
    }
    return question;
}

std::optional<TBoxAnswer> ParseBoxAnswer(std::string_view line, TBoxButtons buttons) {
    const std::string word = Normalised(line);
    switch (buttons) {
    case TBoxButtons::Ok:
        return TBoxAnswer::Ok;
    case TBoxButtons::OkCancel:
        if (word.empty() || word == "o" || word == "ok") {
            return TBoxAnswer::Ok;
        }
        if (word == "c" || word == "cancel") {
            return TBoxAnswer::Cancel;
        }
        break;
    case TBoxButtons::YesNo:
        if (word == "y" || word == "yes") {
            return TBoxAnswer::Yes;
        }
        if (word == "n" || word == "no") {
            return TBoxAnswer::No;
        }
        break;
    }
    return std::nullopt;
}

TUnzipHost::TBoxAnswer ConsoleHost::ShowMessageBox(TBoxKind /*kind*/, std::string_view caption,
                                                   std::string_view text, TBoxButtons buttons) {
    if (progress_) {
        progress_->Clear();
    }
    const std::string question = BoxQuestion(caption, text, buttons);
    if (buttons == TBoxButtons::Ok) {
        console_.Err("zipextract: " + question + "\n");
        return TBoxAnswer::Ok;
    }
    if (!console_.StdinIsTerminal()) {
        const TBoxAnswer answer = UnattendedAnswer(buttons);
        console_.Err("zipextract: " + question + std::string(AnswerName(answer)) +
                     " (standard input is not a terminal)\n");
        return answer;
    }
    for (;;) {
        console_.Err(question);
        const auto line = console_.ReadLine();
        if (!line) {
            const TBoxAnswer answer = UnattendedAnswer(buttons);
            console_.Err(std::string(AnswerName(answer)) + "\n");
            return answer;
        }
        if (const auto answer = ParseBoxAnswer(*line, buttons)) {
            return *answer;
        }
    }
}

} // namespace zipextract
