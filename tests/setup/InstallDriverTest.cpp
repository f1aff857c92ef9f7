#include "setup/InstallDriver.h"

#include "platform/Files.h"
#include "profile/SetupFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using setup::InstallDriverResult;
using setup::MessageKind;
using setup::RunInstallDriver;
using setup::TSetupProfile;
using testing_support::Cp1251;
using testing_support::ScratchDir;
using testing_support::SetupDir;
using testing_support::WriteBytes;
using Strings = std::vector<std::string>;

// The main window as the driver sees it: the target field, the chooser's
// marks and answer, and a record of what was shown.
class FakeUi : public setup::InstallDriverUi {
public:
    std::string target;
    std::vector<bool> marks;
    bool chooserAnswer = true;

    struct Message {
        MessageKind kind;
        std::string text;
    };
    std::vector<Message> messages;
    int chooserShown = 0;
    std::vector<bool> marksWhenChooserShown;
    Strings progressStatus;

    std::string TargetText() override { return target; }
    void ShowMessage(MessageKind kind, const std::string& text) override {
        messages.push_back({kind, text});
    }
    bool IsComponentChecked(int item) override { return marks.at(static_cast<std::size_t>(item)); }
    void SetComponentChecked(int item, bool checked) override {
        marks.at(static_cast<std::size_t>(item)) = checked;
    }
    bool ShowChooser() override {
        ++chooserShown;
        marksWhenChooserShown = marks;
        return chooserAnswer;
    }
    void StartProgress(const std::string& statusLine) override {
        progressStatus.push_back(statusLine);
    }
};

// The texts the user sees, as written for the product.
const std::string kReadingData = Cp1251(u8"Установка Mirvale: чтение данных...");

std::string BaseProductText(const std::string& dir) {
    return Cp1251(u8"Для успешной установки задачника Mirvale необходимо, чтобы в указанном "
                  u8"каталоге уже был установлен базовый вариант задачника Tarnel версии не ниже "
                  u8"4.15.\r\nВ каталоге \"") +
           dir + Cp1251(u8"\" базовый вариант задачника требуемой версии не найден.");
}

std::string CannotCreateText(const std::string& dir) {
    return Cp1251(u8"Невозможно создать каталог \"") + dir +
           Cp1251(u8"\".\r\nВыберите другой каталог для установки задачника.");
}

std::string NotWritableText(const std::string& dir) {
    return Cp1251(u8"Каталог \"") + dir +
           Cp1251(u8"\" закрыт на запись.\r\nВыберите другой каталог для установки задачника.");
}

void ExpectOneMessage(const FakeUi& ui, MessageKind kind, const std::string& text) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, kind);
    EXPECT_EQ(ui.messages[0].text, text);
    EXPECT_EQ(ui.chooserShown, 0);
    EXPECT_TRUE(ui.progressStatus.empty());
}

void CreateBaseProduct(const TSetupProfile& p, const std::string& dir, int skip = -1) {
    for (int i = 0; i < p.BaseProductFileCount; ++i) {
        if (i != skip) {
            const std::string path = dir + "\\" + p.BaseProductFiles[static_cast<std::size_t>(i)];
            ASSERT_TRUE(platform::ForceDirs(std::string(path.substr(0, path.rfind('\\')))));
            WriteBytes(path, "x");
        }
    }
}

class InstallDriver : public ::testing::Test {
protected:
    // The product's profile without prerequisite files, unless a test asks.
    TSetupProfile Profile() const {
        TSetupProfile p = setup_.Build();
        p.BaseProductFileCount = 0;
        return p;
    }

    SetupDir setup_;
    ScratchDir target_;
    FakeUi ui_;
};

TEST_F(InstallDriver, WithTheBaseProductPresentItStarts) {
    TSetupProfile p = setup_.Build();
    const std::string dir = target_ / "Tarnel";
    CreateBaseProduct(p, dir);
    ui_.target = dir + "\\";

    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::Started);
    EXPECT_EQ(p.InstallDir, dir);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(ui_.chooserShown, 0) << "the product has no components";
    EXPECT_EQ(ui_.progressStatus, Strings{kReadingData});
    ASSERT_TRUE(p.ExcludedDirList.has_value());
    EXPECT_TRUE(p.ExcludedDirList->empty());
    EXPECT_FALSE(platform::FileExists(dir + "\\$$tfile$.tmp"));
}

TEST_F(InstallDriver, MissingBaseProductFile) {
    TSetupProfile p = setup_.Build();
    const std::string dir = target_ / Cp1251(u8"Тарнел");
    // The last file of the list is the one missing.
    CreateBaseProduct(p, dir, p.BaseProductFileCount - 1);
    ui_.target = dir + "\\";
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::BaseProductMissing);
    ExpectOneMessage(ui_, MessageKind::Error, BaseProductText(dir));
    EXPECT_FALSE(p.ExcludedDirList.has_value());
}

TEST_F(InstallDriver, BaseProductCheckComesBeforeCreatingTheTarget) {
    TSetupProfile p = setup_.Build();
    const std::string dir = target_ / "new\\QX4";
    ui_.target = dir;
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::BaseProductMissing);
    ExpectOneMessage(ui_, MessageKind::Error, BaseProductText(dir));
    EXPECT_FALSE(platform::DirExists(target_ / "new"));
}

TEST_F(InstallDriver, PreviousVersionIsCheckedFirst) {
    TSetupProfile p = Profile();
    p.PrevVersionDir = target_.Path();
    ui_.target = "";
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::PreviousVersionPresent);
    ExpectOneMessage(
        ui_, MessageKind::Warning,
        Cp1251(u8"Перед установкой данной версии задачника Mirvale необходимо удалить ранее "
               u8"установленную версию (команда \"Пуск | Программы | Tarnel 4 | Удаление "
               u8"Tarnel 4\")."));

    // A previous version's directory that is not there does not stop anything.
    FakeUi ui;
    ui.target = target_.Path();
    p.PrevVersionDir = target_ / "old";
    EXPECT_EQ(RunInstallDriver(p, ui), InstallDriverResult::Started);
}

TEST_F(InstallDriver, EmptyTargetIsRefused) {
    for (const char* text : {"", "\\", "   "}) {
        TSetupProfile p = setup_.Build();
        FakeUi ui;
        ui.target = text;
        EXPECT_EQ(RunInstallDriver(p, ui), InstallDriverResult::EmptyTarget) << '"' << text << '"';
        ExpectOneMessage(ui, MessageKind::Error,
                         Cp1251(u8"Укажите каталог для установки задачника."));
        EXPECT_FALSE(p.ExcludedDirList.has_value());
    }
}

// A target that is not a full path would be made below whatever the current
// directory is: it is refused like an empty one, and nothing is created.
TEST_F(InstallDriver, RelativeTargetIsRefused) {
    ScratchDir current;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(testing_support::NativePath(current.Path()));
    for (const char* text : {"QX4", "folder\\sub", "folder\\sub\\", "\\QX4", "C:QX4", " C:\\QX4",
                             "\\\\server", "\\\\\\share"}) {
        TSetupProfile p = Profile();
        FakeUi ui;
        ui.target = text;
        EXPECT_EQ(RunInstallDriver(p, ui), InstallDriverResult::EmptyTarget) << text;
        ExpectOneMessage(ui, MessageKind::Error,
                         Cp1251(u8"Укажите каталог для установки задачника."));
        EXPECT_FALSE(p.ExcludedDirList.has_value());
    }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(testing_support::NativePath(current.Path())));
}

TEST_F(InstallDriver, TargetIsCreatedWithItsParents) {
    const struct {
        std::string typed;
        std::string installDir;
    } cases[] = {
        {target_ / "a\\b\\QX4\\", target_ / "a\\b\\QX4"},
        {target_ / Cp1251(u8"Задачник"), target_ / Cp1251(u8"Задачник")},
        // A doubled backslash loses only one.
        {target_ / "c\\\\", target_ / "c\\"},
    };
    for (const auto& c : cases) {
        TSetupProfile p = Profile();
        FakeUi ui;
        ui.target = c.typed;
        EXPECT_EQ(RunInstallDriver(p, ui), InstallDriverResult::Started) << c.typed;
        EXPECT_EQ(p.InstallDir, c.installDir);
        EXPECT_TRUE(platform::DirExists(c.installDir)) << c.installDir;
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(InstallDriver, DriveRoot) {
    TSetupProfile p = Profile();
    ui_.target = "C:\\";
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::Started);
    EXPECT_EQ(p.InstallDir, "C:");
    EXPECT_FALSE(platform::FileExists("C:\\$$tfile$.tmp"));
}

TEST_F(InstallDriver, TargetThatCannotBeCreated) {
    TSetupProfile p = Profile();
    WriteBytes(target_ / "file", "x");
    const std::string dir = target_ / "file\\QX4";
    ui_.target = dir + "\\";
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::CannotCreateDir);
    ExpectOneMessage(ui_, MessageKind::Error, CannotCreateText(dir));

    // Once the obstacle is gone, pressing the button again goes through.
    ASSERT_TRUE(platform::EraseFile(target_ / "file"));
    FakeUi again;
    again.target = ui_.target;
    EXPECT_EQ(RunInstallDriver(p, again), InstallDriverResult::Started);
}

TEST_F(InstallDriver, TargetThatIsNotWritable) {
    TSetupProfile p = Profile();
    ASSERT_TRUE(platform::MakeDir(target_ / "$$tfile$.tmp"));
    ui_.target = target_.Path();
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::NotWritable);
    ExpectOneMessage(ui_, MessageKind::Error, NotWritableText(target_.Path()));
}

class InstallDriverComponents : public InstallDriver {
protected:
    TSetupProfile ComponentProfile() const {
        TSetupProfile p = Profile();
        p.ComponentCount = 3;
        p.ComponentNames[0] = "Teacher's pack";
        p.ComponentDirs[0] = "Teacher";
        p.ComponentNames[1] = "Demo";
        p.ComponentDirs[1] = "Demo";
        p.ComponentNames[2] = "Extra";
        p.ComponentDirs[2] = Cp1251(u8"Дополнения");
        p.ExcludeDirCount = 2;
        p.ExcludeDirs[0] = "demo";
        p.ExcludeDirs[1] = "Other";
        return p;
    }
};

TEST_F(InstallDriverComponents, InstalledComponentsArePreselected) {
    TSetupProfile p = ComponentProfile();
    ASSERT_TRUE(platform::MakeDir(target_ / "TEACHER"));
    ui_.target = target_.Path();
    ui_.marks = {false, true, true}; // the user's earlier choice
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::Started);
    EXPECT_EQ(ui_.chooserShown, 1);
    EXPECT_EQ(ui_.marksWhenChooserShown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(*p.ExcludedDirList, (Strings{"DEMO", Cp1251(u8"ДОПОЛНЕНИЯ"), "OTHER"}));
    EXPECT_EQ(ui_.progressStatus, Strings{kReadingData});
}

TEST_F(InstallDriverComponents, UsersChoiceStandsWithoutPreselection) {
    TSetupProfile p = ComponentProfile();
    p.PreselectInstalled = false;
    ui_.target = target_.Path();
    ui_.marks = {false, true, true};
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::Started);
    EXPECT_EQ(ui_.marksWhenChooserShown, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(*p.ExcludedDirList, (Strings{"TEACHER", "OTHER"}));
}

TEST_F(InstallDriverComponents, ChooserCancelled) {
    TSetupProfile p = ComponentProfile();
    const std::string dir = target_ / "QX4";
    ui_.target = dir;
    ui_.marks = {true, true, true};
    ui_.chooserAnswer = false;
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::ChooserCancelled);
    EXPECT_EQ(ui_.chooserShown, 1);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(ui_.progressStatus.empty());
    EXPECT_FALSE(p.ExcludedDirList.has_value());
    EXPECT_TRUE(platform::DirExists(dir)) << "the created target stays";
}

TEST_F(InstallDriverComponents, NoChooserWhenTheSettingsSaySo) {
    TSetupProfile p = ComponentProfile();
    p.SelectDialog = false;
    ASSERT_TRUE(platform::MakeDir(target_ / "Demo"));
    ui_.target = target_.Path();
    ui_.marks = {true, true, true};
    EXPECT_EQ(RunInstallDriver(p, ui_), InstallDriverResult::Started);
    EXPECT_EQ(ui_.chooserShown, 0);
    EXPECT_EQ(ui_.marks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(*p.ExcludedDirList, (Strings{"TEACHER", Cp1251(u8"ДОПОЛНЕНИЯ"), "OTHER"}));
}

TEST(ExcludedDirList, UncheckedComponentsThenOtherExclusions) {
    TSetupProfile p;
    p.ComponentCount = 2;
    p.ComponentDirs[0] = "Teacher";
    p.ComponentDirs[1] = Cp1251(u8"Ёлка");
    p.ComponentDirs[2] = "Beyond"; // past the count: not a component
    p.ExcludeDirCount = 3;
    p.ExcludeDirs[0] = Cp1251(u8"ёЛКА");
    p.ExcludeDirs[1] = "beyond";
    p.ExcludeDirs[2] = "Samples";

    const struct {
        std::vector<bool> checked;
        Strings expected;
    } cases[] = {
        {{true, true}, {"BEYOND", "SAMPLES"}},
        {{false, true}, {"TEACHER", "BEYOND", "SAMPLES"}},
        {{true, false}, {Cp1251(u8"ЁЛКА"), "BEYOND", "SAMPLES"}},
        {{false, false}, {"TEACHER", Cp1251(u8"ЁЛКА"), "BEYOND", "SAMPLES"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::BuildExcludedDirList(p, c.checked), c.expected)
            << testing::PrintToString(c.checked);
    }
}

TEST(ExcludedDirList, InitialMarksUncheckExcludedComponents) {
    TSetupProfile p;
    p.ComponentCount = 3;
    p.ComponentDirs[0] = "Teacher";
    p.ComponentDirs[1] = "Demo";
    p.ComponentDirs[2] = Cp1251(u8"Ёлка");
    p.ExcludeDirCount = 2;
    p.ExcludeDirs[0] = "DEMO";
    p.ExcludeDirs[1] = Cp1251(u8"ёлка");
    EXPECT_EQ(setup::InitialComponentMarks(p), (std::vector<bool>{true, false, false}));
    p.ExcludeDirCount = 0;
    EXPECT_EQ(setup::InitialComponentMarks(p), (std::vector<bool>{true, true, true}));
}

TEST(InstallDirFromTargetText, OneTrailingBackslashGoes) {
    const struct {
        const char* text;
        const char* installDir;
    } cases[] = {
        {"C:\\Foo\\", "C:\\Foo"},
        {"C:\\Foo\\\\", "C:\\Foo\\"},
        {"C:\\Foo", "C:\\Foo"},
        {"D:\\", "D:"},
        {"\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::InstallDirFromTargetText(c.text), c.installDir) << c.text;
    }
}

} // namespace
