// The upgrade of a layout stored in version 5 in the program started on a copy of the bundled
// sample, with the pre-pass dialog over the main frame as a model-wide upgrade shows it: the
// object and the counts, the button pressed during the run saving the local model, the end
// of the run, the upgrade log beside the model (the earlier log, then the messages), and the
// layout that opens in the designer after the program starts again. Picture of the dialog.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/main/jnwinprepass.h"
#include "panel/win/jnwinpnllargeprop.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/ui/panelupgrade.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QDialog>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {
class PanelUpgradeSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        Start();
    }
    void TearDown() override
    {
        JnWinUpgradePrepassDialog::DeletePrepassDialog();
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    static JnPnlObj* Panel(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return dynamic_cast<JnPnlObj*>(p);
        return nullptr;
    }
    // The stored layout's format version (its header's bytes 4 and 5).
    static int StoredVersion(JnPnlObj* pObj)
    {
        JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(LP_PANEL);
        JnFileDesc file;
        if (!pLayout || pLayout->iGetLength() < 6 || !pLayout->fOpen(file, IO_READ)) return -1;
        unsigned char header[6] = {};
        if (!file.fRead(header, 6)) return -1;
        return header[4] | (header[5] << 8);
    }
    static std::string FileText(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void PressButton(JnWinUpgradePrepassDialog& dialog)
    {
        ControlEvt evt(IDOK, BN_CLICKED, nullptr, nullptr);
        dialog.ButtonClick(evt);
    }
    static std::string Text(JnWinUpgradePrepassDialog& dialog, int iId)
    {
        Control* p = dialog.GetControl(iId);
        return p ? p->GetText().c_str() : "<none>";
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(PanelUpgradeSampleTest, AVersionFiveLayoutIsUpgradedUnderThePrepassDialogSavedAndOpensInTheDesigner)
{
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    {
        JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pPanel, nullptr);
        ASSERT_TRUE(pPanel->fSave(5));
        pObj->DeleteDataInstance(1);
    }
    ASSERT_EQ(StoredVersion(pObj), 5);
    const std::string strLog = m_dir.File("ORDERS.UPG");
    WriteFileBytes(strLog, "An earlier upgrade's log\r\n");

    ScriptedUi ui;
    JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::StartPrepassDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetUpgradeLogName(), strLog);
    EXPECT_GE(pDialog->lGetModelLPCnt(), 1);
    EXPECT_FALSE(m_pApp->pkMainFrame->isEnabled());
    // The walk of a model-wide upgrade, for this one panel.
    char szName[JnObj::kNameBufLen];
    pDialog->SetObject(pObj->pszGetFullName(szName, sizeof szName));
    pDialog->IncrementLPsVisited();
    ASSERT_TRUE(pObj->fUpgrade());
    pDialog->IncrementLPsUpgraded();
    EXPECT_EQ(StoredVersion(pObj), 6);
    EXPECT_EQ(Text(*pDialog, kCtlUpgradeLPs), "1");
    EXPECT_EQ(Text(*pDialog, kCtlUpgradeObject), szName);

    // The user stops the run: the local model is saved at once ("SaveOnInterrupt" is 1).
    const auto tBefore = std::filesystem::last_write_time(Model());
    PressButton(*pDialog);
    EXPECT_TRUE(pDialog->fInterrupted());
    EXPECT_NE(std::filesystem::last_write_time(Model()), tBefore) << "the model was saved";
    pDialog->EndPrepassDialog();
    EXPECT_EQ(Text(*pDialog, kCtlUpgradeStatus), "Interrupted");
    EXPECT_EQ(Text(*pDialog, kCtlUpgradeObject), "");
    EXPECT_EQ(Text(*pDialog, IDOK), "OK");
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pDialog, "upgrade-prepass.png"));

    // The log: the earlier one, then the messages of the store.
    const std::string strMessages = m_dir.File("messages.txt");
    {
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strMessages.c_str(), "wb"));
        ASSERT_NE(m_pApp->pkErrStore, nullptr);
        m_pApp->pkErrStore->WriteToFile(file, 0);
    }
    EXPECT_EQ(FileText(strLog), "An earlier upgrade's log\r\n" + FileText(strMessages));

    PressButton(*pDialog);
    EXPECT_FALSE(pDialog->fIsActive());
    EXPECT_TRUE(m_pApp->pkMainFrame->isEnabled());
    JnWinUpgradePrepassDialog::DeletePrepassDialog();

    // Started again on the saved model, the layout is of the current format and opens.
    m_pApp->ExitInstance();
    Start();
    JnPnlObj* pAgain = Panel("Customer Panel");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(StoredVersion(pAgain), 6);
    pAgain->EditDiagram();
    JnWinPnlLargeProp* pWin = JnWinPnlLargeProp::pkFindDesigner(pAgain);
    ASSERT_NE(pWin, nullptr);
    EXPECT_NE(pWin->pkGetDevEdit(), nullptr);
}
