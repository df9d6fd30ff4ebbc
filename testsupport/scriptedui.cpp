// The scripted user interface of tests, reporting through GoogleTest.
#include "testsupport/scriptedui.h"

#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/ryprogdir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>

namespace {
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override { TarnEnsureGuiTestApplication(); }
};

const bool kRegistered = (testing::AddGlobalTestEnvironment(new GuiEnvironment), true);
} // namespace

void TarnEnsureGuiTestApplication()
{
    (void)kRegistered;
    // TARN_TEST_QPA_PLATFORM names another platform for a run (xcb under Xvfb): it wins over
    // the offscreen platform that CTest gives every test.
    if (!qEnvironmentVariableIsEmpty("TARN_TEST_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qgetenv("TARN_TEST_QPA_PLATFORM"));
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    RyEnsureGuiApplication();
}

ScriptedUi::ScriptedUi() : RyScriptedModalService([](const std::string& strWhat) { ADD_FAILURE() << strWhat; })
{
    TarnEnsureGuiTestApplication();
}

std::string TarnPictureDir()
{
    // A run on another platform keeps its pictures apart from the offscreen ones.
    std::string strFolder = "test-pictures";
    if (!qEnvironmentVariableIsEmpty("TARN_TEST_QPA_PLATFORM"))
        strFolder += "-" + qEnvironmentVariable("TARN_TEST_QPA_PLATFORM").toStdString();
    std::filesystem::path dir = std::filesystem::path(RyGetProgramDir()).parent_path() / strFolder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}
