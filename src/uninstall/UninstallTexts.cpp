#include "uninstall/UninstallTexts.h"

#include "profile/FileInUseText.h"
#include "profile/RussianText.h"

namespace uninstall {

using setup::Ru;

std::string BadLogMessage(TLogProblem problem, std::string_view logPath,
                          std::string_view systemReason) {
    const std::string path = "\"" + std::string(logPath) + "\"";
    const std::string notALog = Ru(u8"Файл ") + path + Ru(u8" не является журналом установки: ");
    std::string sentence;
    switch (problem) {
    case TLogProblem::Missing:
        sentence = Ru(u8"Не найден журнал установки ") + path + ".";
        break;
    case TLogProblem::Unreadable:
        sentence = Ru(u8"Не удалось прочитать журнал установки ") + path +
                   (systemReason.empty() ? "" : " (" + std::string(systemReason) + ")") + ".";
        break;
    case TLogProblem::NotPlainPath:
        sentence = Ru(u8"Путь к журналу установки ") + path +
                   Ru(u8" должен быть полным, без частей \".\" и \"..\".");
        break;
    case TLogProblem::NotInUninstFolder:
        sentence = notALog + Ru(u8"он находится не в папке UNINST каталога установки.");
        break;
    case TLogProblem::InstallDirIsRoot:
        sentence = notALog + Ru(u8"его папка UNINST находится в корневом каталоге диска.");
        break;
    case TLogProblem::TooLarge:
        sentence = notALog + Ru(u8"его размер больше 16 МБ.");
        break;
    case TLogProblem::NotText:
        sentence = notALog + Ru(u8"это не текстовый файл.");
        break;
    case TLogProblem::BadHeader:
        sentence = notALog + Ru(u8"в его первой строке нет четырех текстов программы удаления.");
        break;
    }
    return sentence + Ru(u8"\r\nУдаление невозможно.");
}

std::string RemovalInUseMessage(std::string_view path) {
    return setup::FileInUseMessage(setup::TFileChange::Removal, path, Ru(u8"программы удаления"));
}

std::string UninstallReport(const setup::TUninstallTexts& texts,
                            const std::vector<std::string>& remaining) {
    if (remaining.empty()) {
        return texts.doneText;
    }
    std::string report = texts.partialText;
    for (const std::string& path : remaining) {
        report.append("\r\n").append(path);
    }
    return report;
}

} // namespace uninstall
