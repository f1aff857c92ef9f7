// The zip component's host over the framework, seen through the dialog hook:
// each box the component shows reaches the program's message dialog with its
// own caption, text and buttons, and each answer comes back as one of the
// box's buttons; a directory accepted in the chooser exists afterwards; the
// cursor and message processing are the framework's.
#include "engine/FormsUnzipHost.h"

#include "forms/Application.h"
#include "forms/RecordingDialogs.h"
#include "forms/Text.h"
#include "forms/WaitCursor.h"
#include "platform/Files.h"
#include "platform/ScratchDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {
using namespace forms::literals;
using forms::ModalResult;
using forms::MsgButton;
using forms::MsgKind;
using TBoxAnswer = TUnzipHost::TBoxAnswer;
using TBoxButtons = TUnzipHost::TBoxButtons;
using TBoxKind = TUnzipHost::TBoxKind;

// Also answers the file-open dialog.
class Dialogs : public testing_forms::RecordingDialogs {
public:
    std::optional<std::string> OpenFile(const forms::OpenFileRequest& request) override {
        RecordingDialogs::OpenFile(request);
        return chosenFile;
    }
    std::optional<std::string> chosenFile;
};

class FormsUnzipHostTest : public ::testing::Test {
protected:
    forms::Application app;
    Dialogs dialogs;
    TFormsUnzipHost host;
};

TEST_F(FormsUnzipHostTest, EachBoxIsAskedAsTheComponentShowsItAndAnsweredWithOneOfItsButtons) {
    const std::vector<MsgButton> ok{MsgButton::Ok};
    const std::vector<MsgButton> okCancel{MsgButton::Ok, MsgButton::Cancel};
    const std::vector<MsgButton> yesNo{MsgButton::Yes, MsgButton::No};
    struct Case {
        TBoxKind kind;
        std::string caption;
        std::string text;
        TBoxButtons buttons;
        MsgKind shownKind;
        std::string shownCaption;
        std::vector<MsgButton> shownButtons;
        ModalResult pressed;
        TBoxAnswer answer;
    };
    const std::string replace = "Replace existing file readme.txt?";
    const std::string insert = "Please insert disk 2 of the multi-disk set.";
    const Case cases[] = {
        {TBoxKind::Error, "Zip Error", "Unknown Compression Method", TBoxButtons::Ok,
         MsgKind::Error, "Zip Error", ok, ModalResult::Ok, TBoxAnswer::Ok},
        {TBoxKind::Error, "Error", "*** inflate out of memory ***", TBoxButtons::Ok, MsgKind::Error,
         "Error", ok, ModalResult::Ok, TBoxAnswer::Ok},
        {TBoxKind::Confirmation, "File Exists Alert", replace, TBoxButtons::YesNo,
         MsgKind::Confirmation, "File Exists Alert", yesNo, ModalResult::Yes, TBoxAnswer::Yes},
        {TBoxKind::Confirmation, "File Exists Alert", replace, TBoxButtons::YesNo,
         MsgKind::Confirmation, "File Exists Alert", yesNo, ModalResult::No, TBoxAnswer::No},
        // Closed by other means than a button: never a Yes.
        {TBoxKind::Confirmation, "File Exists Alert", replace, TBoxButtons::YesNo,
         MsgKind::Confirmation, "File Exists Alert", yesNo, ModalResult::Cancel, TBoxAnswer::No},
        {TBoxKind::Confirmation, "Confirm", insert, TBoxButtons::OkCancel, MsgKind::Confirmation,
         "Confirm", okCancel, ModalResult::Ok, TBoxAnswer::Ok},
        {TBoxKind::Confirmation, "Confirm", insert, TBoxButtons::OkCancel, MsgKind::Confirmation,
         "Confirm", okCancel, ModalResult::Cancel, TBoxAnswer::Cancel},
        // A modal loop left when the application ends answers nothing: never an OK.
        {TBoxKind::Confirmation, "Confirm", insert, TBoxButtons::OkCancel, MsgKind::Confirmation,
         "Confirm", okCancel, ModalResult::None, TBoxAnswer::Cancel},
        // Without a caption of its own a box carries its kind's.
        {TBoxKind::Warning, "", "text", TBoxButtons::Ok, MsgKind::Warning, "Предупреждение"_cp, ok,
         ModalResult::Ok, TBoxAnswer::Ok},
        {TBoxKind::Information, "", "text", TBoxButtons::Ok, MsgKind::Information, "Информация"_cp,
         ok, ModalResult::Ok, TBoxAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " answered " + std::to_string(static_cast<int>(c.pressed)));
        dialogs.messages.clear();
        dialogs.answers = {c.pressed};
        EXPECT_EQ(host.ShowMessageBox(c.kind, c.caption, c.text, c.buttons), c.answer);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, c.shownKind);
        EXPECT_EQ(dialogs.messages[0].caption, c.shownCaption);
        EXPECT_EQ(dialogs.messages[0].text, c.text);
        EXPECT_EQ(dialogs.messages[0].buttons, c.shownButtons);
    }
}

TEST_F(FormsUnzipHostTest, TheFileOpenDialogGetsTheTitleFilterAndStartAndGivesItsChoice) {
    const std::string filter = "Zip Files (*.ZIP)|*.zip|SFX Files (*.EXE)|*.exe|Jar Files "
                               "(*.JAR)|*.jar|All Files (*.*)|*.*";
    dialogs.chosenFile = "D:\\Дистрибутив\\setup.dat"_cp;
    EXPECT_EQ(host.OpenFileDialog("Open a Zip File", filter, "D:\\Дистрибутив"_cp),
              dialogs.chosenFile);
    dialogs.chosenFile.reset();
    EXPECT_EQ(host.OpenFileDialog("Open a Zip File", filter, "C:\\"), std::nullopt);

    ASSERT_EQ(dialogs.openFileRequests.size(), 2u);
    EXPECT_EQ(dialogs.openFileRequests[0].title, "Open a Zip File");
    EXPECT_EQ(dialogs.openFileRequests[0].filter, filter);
    EXPECT_EQ(dialogs.openFileRequests[0].initialDir, "D:\\Дистрибутив"_cp);
    EXPECT_EQ(dialogs.openFileRequests[1].initialDir, "C:\\");
}

class ChooserTest : public FormsUnzipHostTest {
protected:
    // Answers the chooser with a directory.
    void Choose(std::optional<std::string> directory) {
        dialogs.chooseDirectory = [directory](const forms::DirectoryRequest&) { return directory; };
    }
    testing_support::ScratchDir scratch;
};

TEST_F(ChooserTest, AnAcceptedDirectoryThatDoesNotExistIsCreatedWithItsParents) {
    const std::string missing = scratch / "Новый\\Каталог"_cp;
    Choose(missing);
    EXPECT_EQ(host.ChooseDirectory(scratch.Path()), missing);
    EXPECT_TRUE(platform::DirExists(missing));
    ASSERT_EQ(dialogs.directoryRequests.size(), 1u);
    EXPECT_EQ(dialogs.directoryRequests[0].initialDir, scratch.Path());
    EXPECT_TRUE(dialogs.messages.empty()); // the chooser asked already

    // An existing one comes back as it is.
    Choose(scratch.Path());
    EXPECT_EQ(host.ChooseDirectory(missing), scratch.Path());
}

TEST_F(ChooserTest, CancelChoosesNothingAndCreatesNothing) {
    const std::string start = scratch / "start";
    Choose(std::nullopt);
    EXPECT_EQ(host.ChooseDirectory(start), std::nullopt);
    EXPECT_FALSE(platform::DirExists(start));
    EXPECT_EQ(dialogs.directoryRequests.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChooserTest, ADirectoryThatCannotBeCreatedIsReportedAndNotChosen) {
    const std::string file = scratch / "file.txt";
    std::ofstream(testing_support::NativePath(file)) << "x";
    const std::string impossible = file + "\\sub";
    Choose(impossible);
    EXPECT_EQ(host.ChooseDirectory(scratch.Path()), std::nullopt);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(dialogs.messages[0].caption, "Ошибка"_cp);
    EXPECT_EQ(dialogs.messages[0].text, "Невозможно создать каталог \""_cp + impossible + "\".");
    EXPECT_EQ(dialogs.messages[0].buttons, std::vector<MsgButton>{MsgButton::Ok});
}

TEST_F(FormsUnzipHostTest, TheWaitCursorIsAStateThatOneNormalCursorEnds) {
    host.SetWaitCursor(true);
    EXPECT_TRUE(forms::WaitCursor::Active());
    host.SetWaitCursor(true);
    host.SetWaitCursor(false);
    EXPECT_FALSE(forms::WaitCursor::Active());
    host.SetWaitCursor(false);
    EXPECT_FALSE(forms::WaitCursor::Active());
    {
        TFormsUnzipHost other;
        other.SetWaitCursor(true);
        EXPECT_TRUE(forms::WaitCursor::Active());
    }
    EXPECT_FALSE(forms::WaitCursor::Active()); // gone with its host
}

TEST_F(FormsUnzipHostTest, ProcessingMessagesRunsWhatIsQueued) {
    int ran = 0;
    app.Queue([&] { ++ran; });
    app.Queue([&] { ++ran; });
    host.ProcessMessages();
    EXPECT_EQ(ran, 2);
    // Asked again at once, it leaves the queue for its next turn.
    app.Queue([&] { ++ran; });
    host.ProcessMessages();
    EXPECT_EQ(ran, 2);
    Sleep(static_cast<DWORD>(TFormsUnzipHost::kMessageInterval.count()) + 10);
    host.ProcessMessages();
    EXPECT_EQ(ran, 3);
}

TEST(FormsUnzipHostWithoutApplication, ProcessingMessagesDoesNothing) {
    ASSERT_FALSE(forms::Application::Exists());
    TFormsUnzipHost host;
    host.ProcessMessages();
}

} // namespace
} // namespace engine
