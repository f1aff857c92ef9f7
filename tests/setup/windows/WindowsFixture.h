#pragma once
// A distribution folder (the setup's path, an archive, readme and licence)
// and an application whose dialogs a test answers.
#include "forms/Application.h"
#include "forms/Pump.h"
#include "forms/RecordingDialogs.h"
#include "forms/Text.h"
#include "profile/SetupFixture.h"
#include "setup/MainWindow.h"

#include <gtest/gtest.h>

namespace testing_support {

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(dist / "setup.dat", "PK\x05\x06" + std::string(18, '\0'));
        WriteBytes(dist / "readme.txt", "readme\r\n");
        WriteBytes(dist / "license.txt", "license\r\n");
    }

    // Creates the main window as the program does; FormCreate runs.
    setup::TInstF1& CreateMain() { return app.CreateForm<setup::TInstF1>(dist.ExePath()); }

    SetupDir dist;
    testing_forms::RecordingDialogs dialogs;
    forms::Application app;
};

} // namespace testing_support
