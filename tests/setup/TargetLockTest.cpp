// One setup at a time into a target: the lock's name for every spelling of a
// folder, and the install driver taking it before anything changes and
// holding it until the run it started has ended.
#include "setup/TargetLock.h"

#include "platform/Files.h"
#include "platform/HeldMutex.h"
#include "profile/SetupFixture.h"
#include "setup/InstallDriver.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using setup::InstallDriverResult;
using setup::MessageKind;
using setup::TargetMutexName;
using testing_support::Cp1251;
using testing_support::HeldMutex;
using testing_support::ScratchDir;
using testing_support::SetupDir;
using testing_support::TakableElsewhere;

TEST(TargetMutexName, EverySpellingOfAFolderGivesItsName) {
    const std::string qx4 = TargetMutexName("C:\\QX4");
    EXPECT_EQ(qx4.rfind("Global\\MirvaleSetup.Target.", 0), 0u) << qx4;
    EXPECT_EQ(qx4.find('\\', 7), std::string::npos) << "no \"\\\" after the namespace";
    for (const char* same :
         {"c:\\qx4", "C:\\QX4\\", "C:\\Games\\..\\QX4", "C:\\QX4\\.", "C:/QX4", "C:\\\\QX4"}) {
        EXPECT_EQ(TargetMutexName(same), qx4) << same;
    }
    EXPECT_EQ(TargetMutexName(Cp1251(u8"C:\\Игры\\Задачник")),
              TargetMutexName(Cp1251(u8"c:\\игры\\ЗАДАЧНИК")));
    // "D:" is how the driver keeps the root "D:\".
    EXPECT_EQ(TargetMutexName("D:"), TargetMutexName("D:\\"));

    std::set<std::string> names;
    for (const char* other :
         {"C:\\QX4", "C:\\QX5", "C:\\QX4\\sub", "D:\\QX4", "C:", "D:", "\\\\server\\share\\QX4"}) {
        names.insert(TargetMutexName(other));
    }
    EXPECT_EQ(names.size(), 7u) << "different folders, different names";
}

// The driver's window: the target field, and what the run it starts sees.
class LockWatchingUi : public setup::InstallDriverUi {
public:
    std::string target;
    std::vector<std::pair<MessageKind, std::string>> messages;
    int progressShown = 0;
    bool lockTakableDuringTheRun = true;

    std::string TargetText() override { return target; }
    void ShowMessage(MessageKind kind, const std::string& text) override {
        messages.emplace_back(kind, text);
    }
    bool IsComponentChecked(int) override { return true; }
    void SetComponentChecked(int, bool) override {}
    bool ShowChooser() override { return true; }
    void StartProgress(const std::string&) override {
        ++progressShown;
        lockTakableDuringTheRun = TakableElsewhere(TargetMutexName(target));
    }
};

class TargetLockDriver : public ::testing::Test {
protected:
    setup::TSetupProfile Profile() const {
        setup::TSetupProfile p = setup_.Build();
        p.BaseProductFileCount = 0;
        return p;
    }

    SetupDir setup_;
    ScratchDir scratch_;
};

TEST_F(TargetLockDriver, TheLockIsHeldFromTheChecksToTheEndOfTheRun) {
    setup::TSetupProfile p = Profile();
    LockWatchingUi ui;
    ui.target = scratch_ / "QX4";
    EXPECT_EQ(setup::RunInstallDriver(p, ui), InstallDriverResult::Started);
    EXPECT_EQ(ui.progressShown, 1);
    EXPECT_FALSE(ui.lockTakableDuringTheRun);
    EXPECT_TRUE(TakableElsewhere(TargetMutexName(ui.target)));
}

TEST_F(TargetLockDriver, ASecondSetupIntoTheSameTargetSaysSoAndChangesNothing) {
    const std::string target = scratch_ / Cp1251(u8"Новый каталог");
    const std::string expected =
        Cp1251(u8"Другая программа установки уже работает с каталогом \"") + target +
        Cp1251(u8"\".\r\nДождитесь окончания её работы и запустите "
               u8"установку задачника снова.");
    HeldMutex firstSetup(TargetMutexName(target));
    ASSERT_TRUE(firstSetup.Owned());
    // However the second one spells the folder.
    for (const std::string& typed :
         {target, target + "\\", setup::InstallDirFromTargetText(target) + "\\.\\"}) {
        SCOPED_TRACE(typed);
        setup::TSetupProfile p = Profile();
        LockWatchingUi ui;
        ui.target = typed;
        EXPECT_EQ(setup::RunInstallDriver(p, ui), InstallDriverResult::AnotherSetupRunning);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].first, MessageKind::Warning);
        if (typed == target) {
            EXPECT_EQ(ui.messages[0].second, expected);
        }
        EXPECT_EQ(ui.progressShown, 0);
        EXPECT_FALSE(p.ExcludedDirList.has_value());
        EXPECT_FALSE(platform::DirExists(target)) << "the target was created";
    }

    // Another folder is free; and this one once the first setup has ended.
    setup::TSetupProfile p = Profile();
    LockWatchingUi other;
    other.target = scratch_ / "QX4";
    EXPECT_EQ(setup::RunInstallDriver(p, other), InstallDriverResult::Started);
    firstSetup.Release();
    LockWatchingUi again;
    again.target = target;
    EXPECT_EQ(setup::RunInstallDriver(p, again), InstallDriverResult::Started);
    EXPECT_TRUE(platform::DirExists(target));
}

} // namespace
