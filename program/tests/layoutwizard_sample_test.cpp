// The default layout wizard in the program started on a copy of the bundled sample: the
// designer of "Customer Panel" runs it through Layout Wizard, each step as the user sees it,
// and Finish lays out the chosen regions as one undo step. Pictures of the four steps.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/main/rydeflayoutwiz.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnllargeprop.h"

#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/paneldesigner.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// The test starts the program on a scratch copy of the sample, opens a panel's designer and sends
// it the layout command, which opens a modal wizard. A script queued beforehand drives that wizard
// page by page from inside the command, so when the command returns the layout is already applied.
// The proof rests on comparing position snapshots: one taken after the fields are displaced, one
// after the layout and one after a single undo. That undo must bring back the first snapshot
// exactly.
class LayoutWizardSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // Set before the program object exists, so the whole run from InitInstance on uses this
        // profile file in the test's own folder.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    static JnPnlObj* Panel(const char* pszName)
    {
        // The match is exact and case-sensitive among stored objects. A missing name and an object
        // of another class both give null, so callers assert the result.
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return dynamic_cast<JnPnlObj*>(p);
        return nullptr;
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // The positions of every element of the layout, in tree order.
    static std::vector<std::string> Positions(JnPnlElem* pRoot)
    {
        std::vector<std::string> out;
        // The stack takes the last child first: a root with children A and B is listed as root, B
        // and what lies under B, then A. The order is the same on each call, so snapshots of an
        // unchanged tree compare equal.
        std::vector<JnPnlElem*> todo{pRoot};
        while (!todo.empty()) {
            JnPnlElem* p = todo.back();
            todo.pop_back();
            std::unique_ptr<JnStoreValue> pValue = p->ReadValue(0);
            auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
            // An element at 400,300 reads as its path plus "=400,300". One whose value is no point
            // gets "-" and keeps its place in the list.
            out.push_back(
                p->Name(PN_PATH) + "=" +
                (pPair ? std::to_string(pPair->GetPair().a) + "," + std::to_string(pPair->GetPair().b) : "-"));
            for (JnPnlElem* c : p->rkGetChildren()) todo.push_back(c);
        }
        return out;
    }
    void Picture(RyDialogDriver& d, const char* pszFile)
    {
        if (QWidget* pWidget = d.Widget()) {
            pWidget->adjustSize();
            // A page that fits in 300 by 200 is still pictured at 560 by 360; a larger one keeps
            // its own size.
            pWidget->resize(std::max(pWidget->width(), 560), std::max(pWidget->height(), 360));
            pWidget->show();
        }
        // Lets the pending show, resize and paint events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(fGrabFromTop(*d.Dialog(), pszFile)) << pszFile;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(LayoutWizardSampleTest, TheLayoutWizardOfCustomerPanelLaysOutTheChosenRegionsAsOneUndoStep)
{
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    pObj->EditDiagram();
    JnWinPnlLargeProp* pWin = JnWinPnlLargeProp::pkFindDesigner(pObj);
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    ASSERT_NE(pEdit, nullptr);
    JnPanel* pPanel = pEdit->pkGetPanel();
    ASSERT_NE(pPanel, nullptr);
    // Each region's fields out of place, so that the layout has something to do.
    std::vector<JnPnlElem*> regions;
    for (JnPnlElem* p : pPanel->rkGetChildren())
        if (p->eGetType() == 3) regions.push_back(p);
    ASSERT_FALSE(regions.empty()) << "the sample's panel has regions";
    for (JnPnlElem* pRegion : regions)
        for (JnPnlElem* pChild : pRegion->rkGetChildren()) {
            // This writes property 0, the one Positions reads, so the displaced fields show up in
            // the snapshots.
            JnSvPoint value;
            value.SetPair(400, 300);
            pChild->fSetPropertyValue(0, &value, nullptr);
        }
    // Empties the list after the moves above, so whatever it holds later comes from the wizard
    // alone.
    pPanel->ClearUndoList();
    const std::vector<std::string> before = Positions(pPanel);

    std::vector<std::string> rows;
    ScriptedUi ui;
    ui.DialogCaption("Layout  Wizard - Step 1 of 4", [&](RyDialogDriver& d) {
          auto* pWizard = dynamic_cast<RyDefaultLayoutWizard*>(d.Dialog());
          // A failed ASSERT in here leaves only this handler; the test body still goes on after
          // the command.
          ASSERT_NE(pWizard, nullptr);
          ListBox& list = pWizard->Page0().m_list;
          for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetString(i).c_str());
          // Every region of the panel, not the panel itself.
          for (int i = 0; i < list.GetCount(); ++i)
              list.SetSel(i, rows[static_cast<size_t>(i)].rfind("Region: ", 0) == 0);
          Picture(d, "layout-wizard-1.png");
          d.Press(ID_WIZNEXT);
          // Confirms the page really changed before the script touches controls of the next one.
          ASSERT_EQ(pWizard->GetActiveIndex(), 1);
          Picture(d, "layout-wizard-2.png");
          d.Press(ID_WIZNEXT);
          ASSERT_EQ(pWizard->GetActiveIndex(), 2);
          RySetCheck(pWizard->Page2().m_all.Handle(), 1);
          Picture(d, "layout-wizard-3.png");
          d.Press(ID_WIZNEXT);
          ASSERT_EQ(pWizard->GetActiveIndex(), 3);
          Picture(d, "layout-wizard-4.png");
          d.Press(ID_WIZFINISH);
      }).Message("Warning : Layout will be applied to every control in the selected region(s)", IDOK);
    Command(*pWin, kCmdPnlDefaultLayout);
    // Zero means both the wizard and the warning appeared and were answered.
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Panel: Customer Panel");
    EXPECT_EQ(static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
                                                [](const std::string& s) { return s.rfind("Region: ", 0) == 0; })),
              regions.size());
    EXPECT_TRUE(pEdit->fIsChanged());
    const std::vector<std::string> after = Positions(pPanel);
    EXPECT_NE(after, before) << "laid out";
    // One Undo takes the whole layout back.
    ASSERT_FALSE(pPanel->fIsUndoListEmpty());
    Command(*pWin, kCmdPnlUndo);
    // A layout recorded as two steps would leave one behind here.
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
    EXPECT_EQ(Positions(pPanel), before);
}
