// The sample's fixture.
#include "program/tests/sample_fixture.h"

#include "program/genui/genlst.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryguicore/ryevent.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWidget>

#include <filesystem>
#include <system_error>

// The base set-up runs first, and the copies then go into m_dir, so a test can change the model
// without touching the bundled sample. A failed ASSERT here leaves set-up at once, and the test
// body is then not run.
void SampleTest::SetUp()
{
    ProgramTest::SetUp();
    for (const char* pszName : {"ORDERS.mdl", "ORDERS.bld"})
        WriteFileBytes(m_dir.File(pszName), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/" + pszName));
    // The group model the local model was extracted from, for a login on the copy.
    std::error_code ec;
    // The overload with an error code reports a failed copy through ec instead of throwing, so the
    // ASSERT below can show the system's message.
    std::filesystem::copy(std::string(TARN_SAMPLE_DIR) + "/ORDERS", GroupModel(),
                          std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    // Its pictures, which the build file names relative to the model's folder, as a copy of
    // the whole folder has them.
    std::filesystem::copy(std::string(TARN_SAMPLE_DIR) + "/images", m_dir.File("images"),
                          std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    ASSERT_FALSE(ReadFileBytes(Model()).empty()) << "the build writes the sample into " TARN_SAMPLE_DIR;
}

void SampleTest::MarkAloneForBatch(JnObj* pObj)
{
    for (JnObjType* pType : {pk_TYPE_Function, pk_TYPE_View, pk_TYPE_Table, pk_TYPE_Topic, pk_TYPE_Report,
                             pk_TYPE_Panel, pk_TYPE_Value, pk_TYPE_Message, pk_TYPE_List})
        for (JnObj* p : pType->Objects().Elements()) {
            // Comparing with pObj marks and unmarks in one pass. With a null pObj everything is
            // unmarked, and an object of a type outside the list above is left as it was.
            p->SetSelectedforRemoteGen(p == pObj);
            // A list's memberships are unmarked even when the list is pObj itself.
            if (pType == pk_TYPE_List)
                for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext()) t->SetSelectedforRemoteGen(0);
        }
}

JnWinGrpMdlWin* SampleTest::LogInByMenu(JnWinMDIBase* pFrame, const char* pszUser)
{
    ScriptedUi ui;
    // The answers are laid down before the command is dispatched, because the dialog runs inside
    // Dispatch.
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        d.Type(kCtlLoginPath, GroupModel().c_str());
        d.Type(kCtlLoginName, pszUser);
        d.Type(kCtlLoginPassword, "");
        d.Press(IDOK);
    });
    MenuCommandEvt login(kCmdLogin, 0);
    pFrame->Dispatch(login);
    // Nothing pending means that the login dialog did come up and used its script.
    EXPECT_EQ(ui.Pending(), 0);
    return JnWinGrpMdlWin::pkCurrent();
}

JnWinGenList* SampleTest::OpenGenListByCommand(JnWinMDIBase* pFrame)
{
    MenuCommandEvt open(kCmdGenerateAndBuild, 0);
    pFrame->Dispatch(open);
    // The loop does not stop at a match, so with several such lists open the last one in the
    // frame's order is returned, and with none the result is null.
    JnWinGenList* pList = nullptr;
    for (JnWinMDIChild* p : pFrame->rkGetChildWindows())
        if (auto* pL = dynamic_cast<JnWinGenList*>(p)) pList = pL;
    return pList;
}

int SampleTest::fGrabFromTop(Window& window, const char* pszFile)
{
    QWidget* pWidget = window.Handle();
    if (!pWidget) return 0;
    for (QAbstractScrollArea* pArea : pWidget->findChildren<QAbstractScrollArea*>())
        pArea->verticalScrollBar()->setValue(0);
    // The pending events are handled before the grab, so that the picture shows the scrolled
    // state.
    QApplication::processEvents();
    return pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile));
}

void LoggedInSampleTest::SetUp()
{
    SampleTest::SetUp();
    RySetProfileFile(m_dir.File("Tarn.ini").c_str());
}

void LoggedInSampleTest::TearDown()
{
    // The program is closed while the test's own profile is still set; only then is the profile
    // reset.
    Stop();
    RySetProfileFile(nullptr);
}

JnWinGrpMdlWin* LoggedInSampleTest::Start(const char* pszUser)
{
    m_pApp = MakeApp({Model()});
    // Start returns a value, so it cannot use ASSERT, which needs a void function.
    EXPECT_TRUE(m_pApp->InitInstance());
    return LogInByMenu(m_pApp->pkMainFrame, pszUser);
}

void LoggedInSampleTest::Stop()
{
    // Stop may be called by the test and again by TearDown: the reset at the end leaves m_pApp
    // null, and the second call returns here.
    if (!m_pApp) return;
    if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) {
        // The changed state is cleared before the window is asked to close, so that it closes as
        // an unchanged one.
        pWin->ClearChanged();
        pWin->CloseWindow();
    }
    if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
        pFrame->fCloseLocalMDL(0);
        pFrame->CleanUpWindows();
    }
    m_pApp.reset();
}
