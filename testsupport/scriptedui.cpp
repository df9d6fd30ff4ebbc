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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    RyEnsureGuiApplication();
}

ScriptedUi::ScriptedUi() : RyScriptedModalService([](const std::string& strWhat) { ADD_FAILURE() << strWhat; })
{
    TarnEnsureGuiTestApplication();
}

std::string TarnPictureDir()
{
    std::filesystem::path dir = std::filesystem::path(RyGetProgramDir()).parent_path() / "test-pictures";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}
