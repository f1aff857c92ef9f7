#include "engine/FinalReport.h"

#include "engine/EngineTexts.h"
#include "profile/RussianText.h"

namespace engine {

using setup::Ru;

namespace {

// "Ярлыки задачника Mirvale помещены в группу "Mirvale" раздела "Программы"
// меню "Пуск"." The failure form ends the sentence with a line break.
std::string GroupSentence(const setup::TSetupProfile& profile, bool lineBreak) {
    return Ru(u8"Ярлыки ") + profile.ProductNounGen + " " + profile.ProductName +
           Ru(u8" помещены в группу \"") + GroupDisplayName(profile) +
           Ru(u8"\" раздела \"Программы\" меню \"Пуск\".") + (lineBreak ? "\r\n" : "");
}

} // namespace

std::string FinalisedFailureList(const std::string& heading, std::string_view list) {
    if (list.empty()) {
        return {};
    }
    return heading + std::string(list.substr(0, list.size() >= 2 ? list.size() - 2 : 0)) + ".\r\n";
}

TFinalReport ComposeFinalReport(const setup::TSetupProfile& profile,
                                const TInstallFailures& failures, bool runProgramExists) {
    TFinalReport report;
    report.hasFailures = failures.Any();
    const bool groupSentence = profile.LinkCount > 0 && profile.StartMenu;
    const bool runDue = !profile.RunProgram.empty() && runProgramExists && profile.Run;
    const std::string& product = profile.ProductName;

    if (!report.hasFailures) {
        report.text = Ru(u8"Установка ") + profile.ProductNounGen + " " + product +
                      Ru(u8" успешно завершена.");
        if (groupSentence) {
            report.text += "\r\n" + GroupSentence(profile, false);
        }
        if (runDue) {
            report.text += profile.RunNotice;
        }
    } else {
        const std::string updates = FinalisedFailureList(
            Ru(u8"Не удалось обновить следующие файлы: \r\n"), failures.UpdateFailures);
        const std::string creates = FinalisedFailureList(
            Ru(u8"Не удалось создать следующие файлы: \r\n"), failures.CreateFailures);
        const std::string links = FinalisedFailureList(
            Ru(u8"Не удалось создать следующие ярлыки: \r\n"), failures.LinkFailures);
        report.text =
            Ru(u8"Установка ") + profile.ProductNounGen + " " + product + Ru(u8" завершена.\r\n");
        if (failures.GroupFailure.empty()) {
            if (groupSentence) {
                report.text += GroupSentence(profile, true);
            }
            report.text += updates + creates + links;
        } else {
            // The group sentence stands for the shortcuts that could not go
            // into the group.
            report.text += updates + creates + failures.GroupFailure;
        }
        report.text += Ru(u8"Из-за указанных проблем ") + profile.ProductNoun + " " + product +
                       Ru(u8" может работать не вполне корректно.\r\n") +
                       Ru(u8"Рекомендуется перезагрузить компьютер и повторно выполнить "
                          u8"установку ") +
                       profile.ProductNounGen + " " + product + ".";
    }
    report.show = report.hasFailures || profile.FinalMessage;
    report.startProgram = !report.hasFailures && runDue;
    return report;
}

} // namespace engine
