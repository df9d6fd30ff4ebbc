// An ActiveX control inserted into the bundled sample's "Customer Panel" in the program started
// on a copy of the sample: the designer shows the box that stands in for it, and the control's
// class, name and saved state come back unchanged after a move, File > Save and a restart.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/win/ryactivexwin.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/ryguidtemp.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/activex.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
// Drives a running program through its designer windows, with dialogs answered by scripts queued
// before the call that raises them. Both tests find the panel by name, open its designer and work
// on the panel data behind that window. The first sends its result through the menu's save
// command, replaces the app held by the fixture and reads the control from a newly created data
// instance. The second stays in one session and checks how a clash of control names is handled
// while a component's field is created.
constexpr const char* kCalendar = "{8E27C92B-1264-101C-8A2F-040224009C02}";

class ActiveXSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
    }
    // Runs once from SetUp() and again inside the first test as the restart. A failed ASSERT
    // returns from this function only; during set-up GoogleTest then skips the test body.
    void Start()
    {
        // On a restart the right-hand side is evaluated first, so the previous app object, which
        // must already have had ExitInstance() called, is destroyed only once its successor
        // exists.
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    static JnPnlObj* Panel(const char* pszName)
    {
        // Objects that are not stored are passed over. The first exact, case-sensitive name match
        // ends the search, and the result is null if that object is not a JnPnlObj.
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return dynamic_cast<JnPnlObj*>(p);
        return nullptr;
    }
    static JnWinPnlLargeProp* Open(JnPnlObj* pObj)
    {
        // Passes a failed Panel() lookup on as null, so callers can check the window alone.
        if (!pObj) return nullptr;
        pObj->EditDiagram();
        return JnWinPnlLargeProp::pkFindDesigner(pObj);
    }
    static JnPnlElem* Control(JnPanel* pPanel)
    {
        // Depth-first walk with its own stack, starting at the panel itself. The last child pushed
        // is visited first, so with several matching controls the result need not be the first in
        // child order. An invalid element is not returned, but its children are still searched.
        std::vector<JnPnlElem*> todo{pPanel};
        while (!todo.empty()) {
            JnPnlElem* p = todo.back();
            todo.pop_back();
            if (p->eGetType() == 110 && p->fIsValid()) return p;
            for (JnPnlElem* c : p->rkGetChildren()) todo.push_back(c);
        }
        return nullptr;
    }
    static void Pixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        // Property 1 takes a JnSvSize, any other id a JnSvPoint: (1, 240, 66) builds a size, (0,
        // 12, 116) a point. The pair is converted in place before it is set, so the element must
        // already belong to a panel.
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        ASSERT_TRUE(p->fSetPropertyValue(iPropId, pValue.get(), nullptr));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(ActiveXSampleTest, AnInsertedControlShowsItsBoxAndComesBackUnchangedAfterASave)
{
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    JnWinPnlLargeProp* pWin = Open(pObj);
    ASSERT_NE(pWin, nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();
    ASSERT_NE(pPanel, nullptr);

    // The developer's registration file names one control class.
    TempDir dir;
    const std::string strReg = dir.File("calendar.reg");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // store is given its path. In the registry format "@" is the key's default value, here the
    // class's display name, and the Control subkey marks the class as a control.
    std::ofstream(strReg, std::ios::binary)
        << "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\CLSID\\" << kCalendar
        << "]\r\n@=\"Calendar Control 8.0\"\r\n\r\n[HKEY_CLASSES_ROOT\\CLSID\\" << kCalendar << "\\Control]\r\n";
    RyTypeLibSources sources;
    sources.regFiles.push_back(strReg);
    RyTypeLibStore store(sources);
    ScriptedUi ui;
    ui.Dialog(kDlgAxBrowseControl, [](RyDialogDriver& d) {
        d.Choose(kCtlAxControlClasses, "Calendar Control 8.0");
        d.Press(1);
    });
    JnPnlElem* pElem = pkInsertActiveXControl(pWin, 110, pPanel, nullptr, store);
    ASSERT_NE(pElem, nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_TRUE(pPanel->fAddPanelElement(pElem));
    Pixels(pElem, 0, 12, 116);
    Pixels(pElem, 1, 240, 66);
    // The control's saved state: every byte value, NULs among them.
    const char* pszGuid = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
    std::string strState;
    // 256 bytes, 0 to 255. The string carries its length, so the NUL at index 0 does not cut it
    // short.
    for (int i = 0; i < 256; ++i) strState += static_cast<char>(i);
    RyString strStateFile;
    ASSERT_TRUE(RyGetGuidTempFileName(pszGuid, strStateFile));
    // Binary mode keeps bytes such as 10 and 13 from being translated. The property set next
    // receives only the GUID; the file's path is derived from it.
    std::ofstream(strStateFile.c_str(), std::ios::binary) << strState;
    ASSERT_TRUE(pElem->fSetPropertyValue(297, pszGuid));
    ASSERT_TRUE(pElem->fSetPropertyValue(318, "Day=29;Month=12;Year=2026"));
    ASSERT_TRUE(pElem->fSetPropertyValue(319, "Click=OnCalendarClick"));
    if (pPanel->fIsRecording()) pPanel->EndUndoStep();
    // The layout is changed, as the designer's creation command tells it.
    pWin->NotifyElementChanged(pElem);
    pWin->pkGetView()->Refresh();
    QApplication::processEvents();

    auto* pShown = dynamic_cast<RyActiveXWinPnlElem*>(pWin->pkGetView()->pkFindWinElement(pElem));
    ASSERT_NE(pShown, nullptr);
    auto* pLabel = qobject_cast<QLabel*>(pShown->GetHwnd());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_NE(pLabel->text().toStdString().find(kCalendar), std::string::npos);
    EXPECT_NE(pLabel->text().toStdString().find("ActiveX controls cannot run here"), std::string::npos);
    // The expected name is the class's display name without its blanks and dot,
    // "CalendarControl80", followed by the digit 1.
    EXPECT_EQ(pElem->ReadText(125), "CalendarControl801");
    pShown->Select();
    pWin->ChangeSize(Dimension(900, 680));
    // The idle count rises until OnIdle() returns zero; the work happens in the condition, so the
    // body is empty.
    for (int i = 0; m_pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pWin, "activex-placeholder.png"));

    // Moved by the designer and saved with the model.
    pShown->Move(pShown->GetPosition().x() + 12, pShown->GetPosition().y());
    pWin->NotifyElementChanged(pElem);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    MenuCommandEvt save(kCmdSave, 0);
    // Sent to the main frame while the designer is still open with unsaved changes, so the save
    // has to take in that window's layout too.
    m_pApp->pkMainFrame->Dispatch(save);
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());

    m_pApp->ExitInstance();
    // The state file goes with the session; the layout holds the state.
    std::remove(strStateFile.c_str());
    Start();
    pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    JnPanel* pBack = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pBack, nullptr);
    JnPnlElem* pKept = Control(pBack);
    ASSERT_NE(pKept, nullptr);
    EXPECT_EQ(pKept->ReadText(310), kCalendar);
    EXPECT_EQ(pKept->ReadText(311), "Calendar Control 8.0");
    EXPECT_EQ(pKept->ReadText(125), "CalendarControl801");
    EXPECT_EQ(pKept->ReadText(324), "Non Applicable");
    EXPECT_EQ(pKept->ReadText(297), pszGuid);
    // The name was worked out before the restart and the file removed since, so matching bytes
    // must have been written again. A missing file would read as an empty string and fail the
    // comparison.
    std::ifstream in(strStateFile.c_str(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), strState)
        << "the state comes back from the layout";
    EXPECT_EQ(pKept->ReadText(318), "Day=29;Month=12;Year=2026");
    EXPECT_EQ(pKept->ReadText(319), "Click=OnCalendarClick");
    // pKept was found inside this data instance, so it is read before the release.
    pObj->DeleteDataInstance(0);
}

TEST_F(ActiveXSampleTest, AComponentsFieldIsNamedInTheControlNameDialog)
{
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    JnWinPnlLargeProp* pWin = Open(pObj);
    ASSERT_NE(pWin, nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();
    JnPnlElem* pRegion = pPanel->pkGetElementByType(3);
    // Fallback for when the direct lookup finds nothing: if pRegion is already set, the loop body
    // never runs.
    for (std::vector<JnPnlElem*> todo{pPanel}; !pRegion && !todo.empty();) {
        JnPnlElem* p = todo.back();
        todo.pop_back();
        if (p->eGetType() == 3) pRegion = p;
        for (JnPnlElem* c : p->rkGetChildren()) todo.push_back(c);
    }
    ASSERT_NE(pRegion, nullptr);
    // A control already on the panel holds the name the developer first tries.
    JnPnlElem* pExisting = pPanel->pkCreateElement(110, kCalendar);
    pExisting->LoadFromTable();
    // Takes the name "Calendar", which the component below also bears; this causes both the
    // numbered proposal and the refusal in the dialog.
    ASSERT_TRUE(pExisting->fSetPropertyValue(125, "Calendar"));
    ASSERT_TRUE(pPanel->fAddPanelElement(pExisting));
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    JnObj* pComponent = pMdl->NewObject("Calendar", pk_TYPE_Component, nullptr);
    ASSERT_NE(pComponent, nullptr);
    RyCMObjectBase component(nullptr, pComponent);
    // The UUID is stored as 32 bare digits. The last check expects the braced form with hyphens,
    // grouped 8-4-4-4-12, so creating the field has to reformat it.
    ASSERT_TRUE(component.CreateTriple(RyString("8E27C92B1264101C8A2F040224009C02"), pk_VERB_ComUUIDNme));
    ScriptedUi ui;
    ui.Dialog(kDlgPnlCtrlName, [](RyDialogDriver& d) {
        EXPECT_STREQ(d.Text(kCtlPnlCtrlName).c_str(), "Calendar1");
        d.Type(kCtlPnlCtrlName, "Calendar");
        d.Press(1);
        // The refused name must leave the dialog open, otherwise the second name could not be
        // typed.
        EXPECT_FALSE(d.isEnded());
        EXPECT_STREQ(d.Text(kCtlPnlCtrlNameMessage).c_str(), "Control name must be unique to panel");
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/control-name-dialog.png")));
        d.Type(kCtlPnlCtrlName, "Birthday");
        d.Press(1);
    });
    JnPnlElem* pField = pkCreateComponentField(&component, pRegion);
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_NE(pField, nullptr);
    // The control sits inside the created field. The search starts at pField because pExisting has
    // the same type and is on the same panel.
    JnPnlElem* pInner = pField->pkGetElementByType(110, pField);
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pInner->ReadText(125), "Birthday");
    EXPECT_EQ(pInner->ReadText(310), kCalendar);
}
