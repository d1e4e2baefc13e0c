// A started program for the main frame's tests: a user of its own (fresh folders, the
// build's installation tree, a session folder), the application object started with its
// boxes scripted, and the main frame, its actions and its settings file at hand.
#pragma once
#include "platform/ui_services.h"
#include "shell/etchel_app.h"
#include "shell/main_frame.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class QAction;

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with these arguments after the program name.
    void Start(const std::vector<std::string>& arguments = {});
    // Closes the main window as the user would (the save prompt scripted) and exits.
    void Stop();
    CMainFrame& Frame() const { return *GetMainFrame(); }
    // A menu or tool-bar command, as input.
    void Command(UINT nID);
    // The command's action after an update pass.
    QAction* Action(UINT nID);
    std::string Ini() const { return ReadFileBytes(data + "Etchel.ini"); }
    std::string Setting(const char* section, const char* key) const;

    TempDir root;
    std::string documents, data;
    EnvOverride env;
    std::unique_ptr<CScriptedUi> ui;
    std::unique_ptr<CEtchelApp> app;
};
