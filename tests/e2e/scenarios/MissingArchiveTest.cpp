// A distribution without its archive: the setup says which file is missing
// and ends; its main window is never usable.
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"
#include "support/TestZip.h"

namespace e2e {
namespace {

class MissingArchiveTest : public SetupTest {};

TEST_F(MissingArchiveTest, NamesTheArchiveAfterTheProgramAndEnds) {
    struct Case {
        std::string programName;
        bool archiveOfSetupExe; // a setup.dat lies beside the program
        std::string missing;
    };
    const Case cases[] = {
        {"setup.exe", false, "setup.dat"},
        {"Mirvale22.exe", true, "Mirvale22.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programName);
        DistributionContent content = StandardContent();
        content.programName = c.programName;
        content.archive = false;
        if (c.archiveOfSetupExe) {
            content.otherFiles.emplace_back("setup.dat", testing_support::TestZip({}));
        }
        Start(content);

        const std::optional<Dialog> error = WaitForDialog(texts::kError, kStartTimeout);
        ASSERT_TRUE(error) << "no error message";
        EXPECT_EQ(error->text, texts::MissingArchiveMessage(c.missing));
        EXPECT_EQ(error->buttons, std::vector<std::string>{texts::kOk});
        if (c.programName == "setup.exe") {
            SaveScreenshot(error->window, "missing-archive");
        }
        // Nothing but the message can be used meanwhile.
        HWND main = FindTopLevelWindow(Program().Id(), Caption{texts::kMainCaption});
        EXPECT_TRUE(main == nullptr || IsIconic(main)) << "the main window is usable";

        ASSERT_TRUE(Answer(*error, texts::kOk));
        EXPECT_TRUE(Program().WaitForExit(kTimeout)) << "the setup did not end";
    }
}

} // namespace
} // namespace e2e
