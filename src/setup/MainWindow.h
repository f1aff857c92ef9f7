#pragma once
// The main window (InstF1): the product's title lines, the target directory,
// the buttons for the description, the licence, installing and leaving. Its
// creation builds the setup profile, checks the archive and creates the other
// three windows; its install button runs the install driver.
#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Timer.h"
#include "profile/CommandLine.h"
#include "profile/DiagnosticLog.h"
#include "profile/SetupProfile.h"

#include <string>

namespace engine {
class TInstF3;
}

namespace setup {

class TInstF2;
class TInstF4;
using engine::TInstF3;

class TInstF1 : public forms::Form {
public:
    // The profile is built from the setup executable's path (its directory,
    // settings file and archive name). A target directory from the command
    // line replaces the default one; the log, when given, hears of every
    // check and of the installation.
    explicit TInstF1(std::string exePath, TRunOptions options = {}, TDiagnosticLog* log = nullptr);

    // What the run came to, as the program's exit status.
    TExitStatus ExitStatus() const;

    TSetupProfile& Profile() { return profile_; }
    // Null until FormCreate has created them (and when it stopped early).
    TInstF2* InstF2() const { return instF2_; }
    TInstF3* InstF3() const { return instF3_; }
    TInstF4* InstF4() const { return instF4_; }

    // Stacking order: the shadow below the title, the (transparent) version
    // line above the author line it shares its place with.
    forms::Label Label2;
    forms::Label Label1;
    forms::Label Label3;
    forms::Label Label4;
    forms::Label Label6;
    forms::Bevel Bevel1;
    forms::Label Label5;
    forms::Edit Edit1;
    forms::Button Button1;
    forms::Bevel Bevel2;
    forms::Button Button2;
    forms::Button Button3;
    forms::Button Button4;
    forms::Button Button5;
    forms::Timer Timer1;

private:
    void LayOut();
    void PlaceEdit1();

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Button1Click();
    void Button2Click(forms::Button& sender);
    void Button4Click();
    void Button5Click();
    void FormCloseQuery(bool& canClose);
    void FormKeyDown(int key);
    void FormKeyPress(char key);
    void FormClose();

    class DriverUi;
    std::string exePath_;
    TRunOptions options_;
    TDiagnosticLog& log_;
    TSetupProfile profile_;
    TInstF2* instF2_ = nullptr;
    TInstF3* instF3_ = nullptr;
    TInstF4* instF4_ = nullptr;
};

} // namespace setup
