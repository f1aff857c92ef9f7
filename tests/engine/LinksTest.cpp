// Links below the target: junctions on Windows, which any user may make in a
// folder that he may change; here Unix symbolic links, which Wine shows as
// directories with the reparse-point bit (it has no junctions). The run never
// writes or deletes through one, and extracts only into a staging folder that
// it has made itself.
#include "EngineFixture.h"
#include "engine/FileTree.h"
#include "support/HostSide.h"

namespace testing_support {
namespace {

// Wine cannot remove a Unix symbolic link without acting on what it leads to
// and leaves it; Windows removes a junction itself.
bool LinksStay() {
    return HostPath("C:\\").has_value();
}

class LinksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile(victim + "\\important.doc", "the user's document");
        WriteFile(victim + "\\sub\\data.db", "the user's data");
        victimBefore = Contents(victim);
    }

    std::string victim = scratch / "victim";
    std::map<std::string, std::string> victimBefore;
};

TEST_F(LinksTest, DeleteTreeRemovesALinkItselfAndNothingItLeadsTo) {
    const std::string tree = scratch / "tree";
    WriteFile(tree + "\\a.txt", "a");
    WriteFile(tree + "\\sub\\b.txt", "b");
    const DirectoryLink inside(tree + "\\sub\\link", victim);
    ASSERT_TRUE(inside.Made());
    const std::string linkedTree = scratch / "linked tree";
    const DirectoryLink itself(linkedTree, victim);
    ASSERT_TRUE(itself.Made());

    const engine::TUndeleted fromTree = engine::DeleteTree(tree);
    const engine::TUndeleted fromLink = engine::DeleteTree(linkedTree);

    EXPECT_EQ(Contents(victim), victimBefore);
    EXPECT_FALSE(platform::FileExists(tree + "\\a.txt"));
    EXPECT_FALSE(platform::FileExists(tree + "\\sub\\b.txt"));
    if (LinksStay()) {
        // Noted, with the folders that hold it.
        EXPECT_EQ(fromTree.left,
                  (std::vector<std::string>{tree + "\\sub\\link", tree + "\\sub", tree}));
        EXPECT_EQ(fromLink.left, std::vector<std::string>{linkedTree});
    } else {
        EXPECT_FALSE(platform::GetFileAttrs(tree));
        EXPECT_FALSE(platform::GetFileAttrs(linkedTree));
        EXPECT_TRUE(fromTree.Empty() && fromLink.Empty());
    }
    EXPECT_TRUE(fromTree.atRestart.empty() && fromLink.atRestart.empty());
}

TEST_F(LinksTest, NothingIsPlacedThroughALinkBelowTheTarget) {
    const DirectoryLink link(target + "\\Mirvale", victim);
    ASSERT_TRUE(link.Made());
    profile.Links[0] = {"%InstallDir%\\plain.txt", "", "", "%InstallDir%\\Mirvale\\sub", "Plain"};
    profile.LinkCount = 1;
    WriteVolume(1, {{"Mirvale\\important.doc", "forged"},
                    {"Mirvale\\sub\\data.db", "forged"},
                    {"Mirvale\\new.txt", "new"},
                    {"Mirvale\\deeper\\x.txt", "x"},
                    {"plain.txt", "plain"}});

    Install();

    EXPECT_EQ(Contents(victim), victimBefore);
    EXPECT_EQ(Read(target + "\\plain.txt"), "plain");
    EXPECT_TRUE(ui.errors.empty());
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_NE(ui.reports[0].find(
                  Cp1251(u8"Не удалось создать следующие файлы: \r\n\"") + target +
                  "\\Mirvale\\important.doc\", \"" + target + "\\Mirvale\\sub\\data.db\", \"" +
                  target + "\\Mirvale\\new.txt\", \"" + target + "\\Mirvale\\deeper\\x.txt\".\r\n"),
              std::string::npos)
        << ui.reports[0];
    EXPECT_NE(ui.reports[0].find(Cp1251(u8"Не удалось создать следующие ярлыки: \r\n\"") + target +
                                 "\\Mirvale\\sub\\Plain\".\r\n"),
              std::string::npos)
        << ui.reports[0];
    EXPECT_EQ(Read(LogPath()),
              setup::JoinLines({setup::UninstallHeader(profile), target + "\\plain.txt"}));
    EXPECT_FALSE(platform::DirExists(target + "\\TEMP"));
}

TEST_F(LinksTest, TheStagingFolderIsAlwaysOneTheRunMakes) {
    struct Case {
        const char* title;
        std::function<void()> prepare;
        const char* staging; // the name the run takes
    };
    std::optional<DirectoryLink> link;
    const Case cases[] = {
        {"a folder of the user's, and a file",
         [&] {
             WriteFile(target + "\\TEMP\\notes.txt", "the user's notes");
             WriteFile(target + "\\TEMP\\sub\\ro.txt", "read-only");
             platform::SetFileAttrs(target + "\\TEMP\\sub\\ro.txt", platform::kAttrReadOnly);
             WriteFile(target + "\\TEMP.1", "a file");
         },
         "TEMP.2"},
        {"a link to another folder",
         [&] {
             link.emplace(target + "\\TEMP", victim);
             ASSERT_TRUE(link->Made());
         },
         "TEMP.1"},
    };
    const setup::TSetupProfile unexpanded = profile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScratchDir fresh;
        // Gone before the folder that holds it.
        struct Unlink {
            std::optional<DirectoryLink>& link;
            ~Unlink() { link.reset(); }
        } unlink{link};
        target = fresh / "target";
        profile = unexpanded;
        profile.InstallDir = target;
        ASSERT_TRUE(platform::ForceDirs(target));
        c.prepare();
        const auto before = Contents(target);
        ui = {};
        WriteVolume(1, {{"a.txt", "a"}, {"Docs\\b.txt", "b"}});

        const std::string log = InstallWithLog();

        EXPECT_NE(log.find("Staging folder: " + target + "\\" + c.staging), std::string::npos);
        EXPECT_TRUE(ui.errors.empty());
        EXPECT_EQ(Read(target + "\\a.txt"), "a");
        EXPECT_FALSE(platform::GetFileAttrs(target + "\\" + c.staging));
        // Everything there before is there as it was, and nothing else but
        // what was installed.
        auto after = Contents(target);
        for (const std::string& installed :
             {target + "\\a.txt", target + "\\Docs\\", target + "\\Docs\\b.txt", target + "\\LIB\\",
              target + "\\UNINST\\", LogPath()}) {
            EXPECT_EQ(after.erase(installed), 1u) << installed;
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(Contents(victim), victimBefore);
    }
}

TEST_F(LinksTest, ALinkPutIntoTheStagingFolderDuringTheRunIsNotFollowed) {
    // Only administrators can write into the staging folder on Windows; the
    // test, with administrator rights, puts a link there all the same.
    WriteVolume(1, {{"a.txt", "a"}, {"b.txt", "b"}});
    bool linked = false;
    std::optional<DirectoryLink> link;
    ui.onStatus = [&](const std::string& status) {
        if (status == profile.InstallCaption + Cp1251(u8": копирование файлов...")) {
            linked = link.emplace(target + "\\TEMP\\link", victim).Made();
        }
    };

    const std::string log = InstallWithLog();

    ASSERT_TRUE(linked);
    EXPECT_EQ(Contents(victim), victimBefore);
    EXPECT_EQ(Read(target + "\\b.txt"), "b");
    if (LinksStay()) {
        // Not left behind silently.
        EXPECT_NE(log.find("Cannot be deleted, left where it is: " + target + "\\TEMP\\link"),
                  std::string::npos);
        EXPECT_NE(log.find("Cannot be deleted, left where it is: " + target + "\\TEMP\r\n"),
                  std::string::npos)
            << log;
    } else {
        EXPECT_FALSE(platform::GetFileAttrs(target + "\\TEMP"));
    }
}

} // namespace
} // namespace testing_support
