// The fixture of the window base's tests: a test application with its recording
// callback object, the Qt application, the resource library and the tests' templates,
// a profile file of its own, and a main frame that counts its idle work.
#pragma once

#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "winbase/main/jnwinmdibase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TestFrame : public JnWinMDIBase {
public:
    explicit TestFrame(const char* pszHelpFile = nullptr) : JnWinMDIBase(pszHelpFile) {}
    void OnIdle() override { ++iIdles; }
    int iIdles = 0;
};

// A frame that records the commands and help requests reaching it.
class RecordingFrame : public TestFrame {
public:
    void MenuCommand(MenuCommandEvt& evt) override { commands.push_back(evt.GetItemID()); }
    void ShowHelp(unsigned long dwContext, const char* pszKind) override { help.emplace_back(dwContext, pszKind); }
    std::vector<int> commands;
    std::vector<std::pair<unsigned long, std::string>> help;
};

class WinBaseTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The calls of the recording callback object that have no behaviour (palettes ...).
    int Calls(const char* pszName) const;
    void WriteProfile(const std::string& strText);
    std::string ReadProfile() const;

    std::unique_ptr<TestApplication> m_pApp;
    TempDir m_dir;
};

// The window base's fixture with a shown main frame.
class FrameTest : public WinBaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TestFrame> m_pFrame;
};
