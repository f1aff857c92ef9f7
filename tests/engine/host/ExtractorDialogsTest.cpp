// The zip component with the program's host: what the component asks is asked
// in the program's own dialogs with the component's texts, and the answers
// steer the extraction.
#include "engine/FormsUnzipHost.h"
#include "forms/Application.h"
#include "forms/RecordingDialogs.h"
#include "forms/Text.h"
#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "unzip/ZipExtractor.h"
#include "unzip/extractor/ExtractorTestSupport.h"
#include "unzip/extractor/ZipBuilder.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {
using namespace forms::literals;
using forms::ModalResult;
using forms::MsgButton;
using forms::MsgKind;
using testing_support::ReadWholeFile;
using testing_support::WriteWholeFile;

// Also answers the file-open dialog.
class Dialogs : public testing_forms::RecordingDialogs {
public:
    std::optional<std::string> OpenFile(const forms::OpenFileRequest& request) override {
        RecordingDialogs::OpenFile(request);
        return chosenFile;
    }
    std::optional<std::string> chosenFile;
};

class ExtractorDialogsTest : public ::testing::Test {
protected:
    // An archive with "docs/readme.txt" holding "new".
    std::string WriteArchive() {
        const std::string archive = scratch / "setup.dat";
        WriteWholeFile(archive, testing_support::BuildZip({{"docs/readme.txt", "new"}}).bytes);
        return archive;
    }

    forms::Application app;
    Dialogs dialogs;
    TFormsUnzipHost host;
    testing_support::ScratchDir scratch;
    TZipExtractor zip{&host};
};

TEST_F(ExtractorDialogsTest, EachMemberOfAnUnknownMethodIsReportedInAZipErrorBox) {
    const std::string dest = scratch / "out";
    zip.SetZipName(testing_support::FixturePath("layout/deflate64-unsupported.zip"));
    zip.SetDestDir(dest);
    zip.DoAll = true;
    zip.RecreateDirs = true;
    zip.UnZip();

    ASSERT_EQ(dialogs.messages.size(), 3u); // three Deflate64 members
    for (const forms::MessageRequest& box : dialogs.messages) {
        EXPECT_EQ(box.kind, MsgKind::Error);
        EXPECT_EQ(box.caption, "Zip Error");
        EXPECT_EQ(box.text, "Unknown Compression Method");
        EXPECT_EQ(box.buttons, std::vector<MsgButton>{MsgButton::Ok});
    }
    EXPECT_FALSE(platform::FileExists(dest + "\\exe\\test.exe"));
}

TEST_F(ExtractorDialogsTest, TheReplaceQuestionNamesTheBareFileAndItsAnswerDecides) {
    struct Case {
        ModalResult pressed;
        std::string content;
    };
    const Case cases[] = {{ModalResult::Yes, "new"}, {ModalResult::No, "old"}};
    const std::string archive = WriteArchive();
    const std::string existing = scratch / "readme.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        WriteWholeFile(existing, "old");
        dialogs.messages.clear();
        dialogs.answers = {c.pressed};
        zip.SetZipName(archive);
        zip.SetDestDir(scratch.Path());
        zip.OverwriteMode = TUZOverwriteMode::Prompt;
        zip.DoAll = true;
        zip.UnZip();

        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(dialogs.messages[0].caption, "File Exists Alert");
        EXPECT_EQ(dialogs.messages[0].text, "Replace existing file readme.txt?");
        EXPECT_EQ(dialogs.messages[0].buttons,
                  (std::vector<MsgButton>{MsgButton::Yes, MsgButton::No}));
        EXPECT_EQ(ReadWholeFile(existing), c.content);
    }
}

TEST_F(ExtractorDialogsTest, QuestionMarksAskForTheArchiveAndTheDestination) {
    const std::string archive = WriteArchive();
    dialogs.chosenFile = archive;
    zip.SetZipName(scratch / "?");
    ASSERT_EQ(dialogs.openFileRequests.size(), 1u);
    EXPECT_EQ(dialogs.openFileRequests[0].title, "Open a Zip File");
    EXPECT_EQ(dialogs.openFileRequests[0].filter,
              "Zip Files (*.ZIP)|*.zip|SFX Files (*.EXE)|*.exe|Jar Files (*.JAR)|*.jar|All "
              "Files (*.*)|*.*");
    EXPECT_EQ(dialogs.openFileRequests[0].initialDir, scratch.Path());
    EXPECT_EQ(zip.ZipName(), archive);

    // A destination typed in the chooser that does not exist yet.
    const std::string dest = scratch / "Новый\\Каталог"_cp;
    dialogs.chooseDirectory = [&](const forms::DirectoryRequest&) { return dest; };
    zip.SetDestDir("?");
    EXPECT_EQ(zip.DestDir(), dest);
    EXPECT_TRUE(platform::DirExists(dest));
    zip.DoAll = true;
    EXPECT_EQ(zip.UnZip(), 1);
    EXPECT_EQ(ReadWholeFile(dest + "\\readme.txt"), "new");

    dialogs.chooseDirectory = nullptr;
    dialogs.chosenFile.reset();
    EXPECT_THROW(zip.SetDestDir("?"), EUserCanceled);
    EXPECT_EQ(zip.DestDir(), dest);
    EXPECT_THROW(zip.SetZipName(scratch / "other\\?"), EUserCanceled);
    EXPECT_EQ(zip.ZipName(), archive);
    EXPECT_EQ(dialogs.openFileRequests.back().initialDir, "C:\\"); // no such directory
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace engine
