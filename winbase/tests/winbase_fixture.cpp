// The window base test fixture, and the resets of the window base's process-wide state.
#include "winbase/tests/winbase_fixture.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryrestables.h"
#include "testsupport/testreset.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinpalmng.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <algorithm>

extern "C" const RyResModule* RyWinBaseTestResGetModule();

namespace {
const bool kResets = (TarnRegisterReset([] {
                          // The stock drawing objects and type bitmaps are made once for
                          // every window of the program.
                          DeleteStock();
                          DeleteTypeBmpTables();
                          // The application font is measured once per process.
                          RyForgetAppFontPoints();
                          // The window base's exported globals of the next file dialog.
                          pszJNDialogIniFile = nullptr;
                          pszJNDialogTitle = nullptr;
                          // The palette disabling pairs nest across every palette of the program.
                          JnForgetPaletteDisables();
                      }),
                      true);
} // namespace

void WinBaseTest::SetUp()
{
    (void)kResets;
    TarnEnsureGuiTestApplication();
    m_pApp = std::make_unique<TestApplication>();
    if (!RyFindResDialog(500)) RyAddResourceModule(RyWinBaseTestResGetModule());
    RySetProfileFile(m_dir.File("Tarn.ini").c_str());
}

void WinBaseTest::TearDown() { m_pApp.reset(); }

int WinBaseTest::Calls(const char* pszName) const
{
    const auto& calls = m_pApp->callbacks().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), pszName));
}

void WinBaseTest::WriteProfile(const std::string& strText) { WriteFileBytes(m_dir.File("Tarn.ini"), strText); }

std::string WinBaseTest::ReadProfile() const { return ReadFileBytes(m_dir.File("Tarn.ini")); }

void FrameTest::SetUp()
{
    WinBaseTest::SetUp();
    m_pFrame = std::make_unique<TestFrame>();
    m_pFrame->Show();
}

void FrameTest::TearDown()
{
    m_pFrame.reset();
    WinBaseTest::TearDown();
}
