// The designer's utilities that ask the user or change the layout: the colour and font
// dialogs, the creation of a new element of a type (with the custom control's file dialog),
// the in-place edit of an element's text on the canvas, and the designer widgets' texts and
// messages.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/data/jnundo.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jninplaceedit.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinutils.h"
#include "panel/win/rycolour.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/pnlwutils.h"
#include "resources/ids/ui/activex.h"
#include "resources/ids/ui/paneldialogs.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "winbase/main/jnwindragndrop.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// Panels made through Panel() are kept in m_objects until TearDown frees them, so a test may use
// the raw element pointers for its whole run. Tests that need a ready layout call MakePanel(); the
// others build their own panels and views on the shared m_editor.
class DesignerUtilsTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        // The device and object stores are process-wide, so they are reset both here and in
        // TearDown; a panel left by one test would otherwise still be registered in the next.
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before it is named as the profile. The folder in it is the one the custom
        // control test expects as the dialog's starting place.
        std::ofstream(m_dir.File("Tarn.ini")) << "[Panel]\nLast VBX Dir=/old/controls\n";
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
    }
    void TearDown() override
    {
        // The profile is detached first, while the temporary folder still exists. The view must go
        // before the panels because it holds pointers into them, and the panels' data before the
        // stores are reset.
        RySetProfileFile(nullptr);
        m_pView.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // A panel object of a name not used yet (a number added) and its layout.
    JnPanel* Panel(const char* pszName, JnObjType* pType, int iMode = 2)
    {
        // The number is the count of objects made so far in this test: the first "Order Panel"
        // keeps its name, the second becomes "Order Panel 1", the third "Order Panel 2".
        const std::string strName =
            std::string(pszName) + (m_objects.empty() ? "" : " " + std::to_string(m_objects.size()));
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(strName.c_str(), pType));
        if (!pObj) return nullptr;
        // Recorded before the data instance is made, so TearDown also handles an object whose
        // layout could not be created.
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        // A new panel is taken to be in mode 2 already, so SetMode runs just for other modes, such
        // as the 4 of the terminal tests.
        if (iMode != 2) pPanel->SetMode(iMode);
        pPanel->SetCurrentFilter(nullptr);
        return pPanel;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, int x, int y, int cx, int cy)
    {
        // The element is placed in its parent before its position and size are set. A size of 0, 0
        // means that no size is written and the element keeps the one it was created with.
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        SetPixels(p, 0, x, y);
        if (cx || cy) SetPixels(p, 1, cx, cy);
        return p;
    }
    static void SetPixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        // Property 0 is the position and property 1 the size, which needs its own value class. The
        // pair goes in as pixels and is converted to the panel's units before it is stored.
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        p->fSetPropertyValue(iPropId, pValue.get(), nullptr);
    }
    static LONG Number(JnPnlElem* p, int iPropId)
    {
        // A property without a value reads as -1, so a stored -1 cannot be told apart from a
        // missing one.
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        return pValue ? pValue->lGetValue() : -1;
    }
    static int Children(JnPnlElem* p) { return p->rkGetChildren().iGetLength(); }
    static JnPnlElem* LastChild(JnPnlElem* p)
    {
        // Walks the whole list, as the last one seen is the answer; an element without children
        // gives null.
        JnPnlElem* pLast = nullptr;
        for (JnPnlElem* pChild : p->rkGetChildren()) pLast = pChild;
        return pLast;
    }
    static int Undo(JnPanel* pPanel)
    {
        // The list is stamped before the undo, and the tests take back their edits through this
        // helper so that the two calls keep this order.
        pPanel->StampUndoList();
        return pPanel->fUndo();
    }
    // A panel (or report) with a region holding a push button "OK", and its view.
    void MakePanel(JnObjType* pType = pk_TYPE_Panel, LONG lKind = 2)
    {
        m_pPanel = Panel("Customer Panel", pType);
        ASSERT_NE(m_pPanel, nullptr);
        m_pRegion = Add(m_pPanel, 3, "Customer", 10, 20, 0, 0);
        // Of kind 2: a subfile region would show its fields as grid columns, without child
        // window elements.
        ASSERT_TRUE(m_pRegion->fSetPropertyValue(45, lKind));
        SetPixels(m_pRegion, 1, 260, 120);
        m_pButton = Add(m_pRegion, 5, "OK", 20, 30, 90, 30);
        m_pButton->fSetPropertyValue(5, "OK");
        // The window elements mirror the layout as it is at this moment. A test that adds or moves
        // elements later and then looks for their window elements has to call CreateWinElements
        // again.
        m_pView = std::make_unique<JnWinPanel>(m_pPanel, nullptr, &m_editor);
        m_pView->CreateWinElements();
    }

    TempDir m_dir;
    std::vector<JnPnlObj*> m_objects;
    // Declared before m_pView, which holds a pointer to it: members are destroyed in reverse
    // order, so the editor outlives the view even if TearDown did not reset it.
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
    // Borrowed pointers into the layout that MakePanel() builds. They stay null in tests that do
    // not call it, except where a test sets m_pPanel itself.
    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pRegion = nullptr;
    JnPnlElem* m_pButton = nullptr;
};

std::string LastVbxDir()
{
    // Reads the same profile entry that SetUp wrote, so a test can see whether a creation changed
    // it.
    char sz[260];
    GetDefault("Panel", "Last VBX Dir", "", sz);
    return sz;
}

// Keys as the user types them into the focused widget.
void Type(QWidget* pWidget, const QString& strText)
{
    for (QChar c : strText) {
        // The key code is 0 and the character travels as the event's text, which is what a line
        // edit inserts. sendEvent delivers at once, so the widget holds the whole text when this
        // function returns.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pWidget, &release);
    }
}
} // namespace

// The scripted answers are queued before each call and used up one per dialog. Both functions
// return 0 when the user accepts and 1 when the user cancels or no dialog can be shown.
TEST(DesignerDialogs, ColourAndFontDialogsThroughTheModalService)
{
    ScriptedUi ui;
    RyTopAppWindow window;
    Color colour(RGB(1, 2, 3));
    // One custom colour is made red beforehand; without it the check for sixteen white ones could
    // pass although the dialog never reset them.
    QColorDialog::setCustomColor(3, QColor(255, 0, 0));
    ui.Color(1, RGB(10, 20, 30));
    EXPECT_EQ(ChooseColour(&window, colour), 0u);
    EXPECT_EQ(colour.GetValue(), RGB(10, 20, 30));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(QColorDialog::customColor(i), QColor(255, 255, 255)) << "custom " << i;
    ui.Color(0);
    EXPECT_EQ(ChooseColour(&window, colour), 1u);
    EXPECT_EQ(colour.GetValue(), RGB(10, 20, 30)) << "cancelled: unchanged";
    {
        // The recorder lives in its own block so that it catches the assertion of this one call
        // and nothing from the calls around it.
        AssertRecorder asserts;
        EXPECT_EQ(ChooseColour(nullptr, colour), 1u) << "no dialog without a window";
        ASSERT_EQ(asserts.failures().size(), 1u);
        EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Win\\Pnwutils");
    }

    // Both records start zeroed because memcmp also compares the bytes behind the end of the face
    // name. They differ in height, weight, italic and face, so a field left uncopied would show.
    LOGFONT chosen{};
    chosen.lfHeight = -16;
    chosen.lfWeight = FW_BOLD;
    chosen.lfItalic = 1;
    std::strcpy(chosen.lfFaceName, "Courier New");
    LOGFONTA lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Arial");
    ui.Font(1, chosen);
    EXPECT_EQ(ChooseLogFont(&window, &lf), 0);
    EXPECT_EQ(std::memcmp(&lf, &chosen, sizeof lf), 0) << "the whole record";
    ui.Font(0);
    EXPECT_EQ(ChooseLogFont(&window, &lf), 1);
    // After the cancelled dialog the record still holds the font accepted before, not the Arial it
    // started with.
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    // Nothing left in the queue shows that each scripted answer was used by a dialog.
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerUtilsTest, EditsAndButtonsAreListControlsOnPanelsAndKeepTheirTypeOnReports)
{
    // On a panel, types 19 and 36 both come out as type 37, and property 104 tells them apart: 4
    // for a former 19, 3 for a former 36 and 1 for a plain 37. On a report, types 19 and 36 stay
    // as they are.
    struct Case {
        JnObjType* pType;
        int eType, eMade;
        LONG lKind; // property 104; -1 for none
    } cases[] = {
        {pk_TYPE_Report, 19, 19, -1}, {pk_TYPE_Panel, 19, 37, 4},   {pk_TYPE_Panel, 36, 37, 3},
        {pk_TYPE_Panel, 37, 37, 1},   {pk_TYPE_Report, 36, 36, -1},
    };
    for (const Case& c : cases) {
        JnPanel* pPanel = Panel(c.pType == pk_TYPE_Report ? "Order Report" : "Order Panel", c.pType);
        ASSERT_NE(pPanel, nullptr);
        JnPnlElem* pRegion = Add(pPanel, 3, "Lines", 0, 0, 0, 0);
        // Neither a window nor a view is passed: these types are made without asking the user.
        // Mode 1 puts the new element into the region given as anchor.
        JnPnlElem* pElem = pkCreateElementOfType(nullptr, c.eType, 1, pRegion, nullptr);
        ASSERT_NE(pElem, nullptr) << c.eType;
        EXPECT_EQ(pElem->eGetType(), c.eMade) << c.eType;
        EXPECT_EQ(pElem->pkGetParent(), pRegion);
        if (c.lKind >= 0) {
            EXPECT_EQ(Number(pElem, 104), c.lKind) << c.eType;
        }
    }
}

// Counts children to see how many steps the creations left behind. The region starts with 2, the
// placed creations bring it to 4, and the loose element added by hand makes it 5.
TEST_F(DesignerUtilsTest, ACreationIsOneUndoStepOfItsOwnInEachPlacement)
{
    MakePanel();
    JnPnlElem* pFirst = Add(m_pRegion, 5, "Cancel", 120, 30, 90, 30);
    ASSERT_EQ(Children(m_pRegion), 2);
    // An older edit in a step of its own.
    m_pPanel->fBeginUndoStep();
    // This edit lies below the creations in the undo list, so reaching it shows that no creation
    // was merged into it and that none left an extra step.
    m_pButton->fSetPropertyValue(5, "Save");
    m_pPanel->EndUndoStep();

    JnPnlElem* pLast = pkCreateElementOfType(nullptr, 5, 1, m_pRegion, m_pView.get());
    ASSERT_NE(pLast, nullptr);
    EXPECT_FALSE(m_pPanel->fIsRecording()) << "the step is ended";
    EXPECT_EQ(LastChild(m_pRegion), pLast) << "mode 1: the last child";
    // In mode 0 the anchor is a sibling and not the parent: the new button joins the region that
    // holds "Cancel" and gets a smaller order number than it.
    JnPnlElem* pBefore = pkCreateElementOfType(nullptr, 5, 0, pFirst, m_pView.get());
    ASSERT_NE(pBefore, nullptr);
    EXPECT_EQ(pBefore->pkGetParent(), m_pRegion) << "mode 0: among the anchor's siblings";
    EXPECT_LT(pBefore->lGetOrder(), pFirst->lGetOrder()) << "in the anchor's place";
    // With mode 2 the element is returned without a parent, so the child count stays at 4 until
    // the caller adds it.
    JnPnlElem* pLoose = pkCreateElementOfType(nullptr, 5, 2, m_pRegion, m_pView.get());
    ASSERT_NE(pLoose, nullptr);
    EXPECT_EQ(pLoose->pkGetParent(), nullptr) << "other modes: not placed";
    EXPECT_EQ(Children(m_pRegion), 4);
    // The caller places it, outside the undo list.
    m_pPanel->DiscardUndoStep();
    // Added after the pending step was discarded, so this does not count as something to undo. The
    // undos below then go from 5 children to 4 and 3, and the third one restores the text; a
    // leftover step for this element would shift that by one.
    m_pRegion->fAddPanelElement(pLoose);

    // Undo takes back one creation at a time, then the older edit.
    ASSERT_TRUE(Undo(m_pPanel));
    EXPECT_EQ(Children(m_pRegion), 4);
    EXPECT_EQ(m_pButton->ReadText(5), "Save");
    ASSERT_TRUE(Undo(m_pPanel));
    EXPECT_EQ(Children(m_pRegion), 3);
    EXPECT_EQ(m_pButton->ReadText(5), "Save");
    ASSERT_TRUE(Undo(m_pPanel));
    EXPECT_EQ(m_pButton->ReadText(5), "OK");
}

// Runs the types that open a dialog first and cancels each one. Both the returned null and the
// untouched undo list matter, since an empty step would make the user's next undo appear to do
// nothing.
TEST_F(DesignerUtilsTest, TypesMadeThroughCancelledDialogsMakeNothingAndLeaveNoStep)
{
    MakePanel();
    // Building the panel may itself leave steps, and the checks for an empty list mean something
    // just when it starts out empty.
    m_pPanel->ClearUndoList();
    ScriptedUi ui;
    for (int eType : {3, 13, 20, 23, 25, 110}) {
        // Type 23 asks for a field and type 110 for an installed control; the remaining types, 3,
        // 13, 20 and 25, share the dialog that asks for a name. Button 2 is the Windows id of
        // Cancel.
        ui.Dialog(eType == 23    ? kDlgPnlAddField
                  : eType == 110 ? kDlgAxBrowseControl
                                 : kDlgPnlCreateElementWithName,
                  [](RyDialogDriver& d) { d.Press(2); });
        EXPECT_EQ(pkCreateElementOfType(nullptr, eType, 1, m_pRegion, m_pView.get()), nullptr) << eType;
        EXPECT_EQ(ui.Pending(), 0) << eType;
        EXPECT_TRUE(m_pPanel->fIsUndoListEmpty()) << eType;
        EXPECT_FALSE(m_pPanel->fIsRecording()) << eType;
    }
    // The one child is still the "OK" button from MakePanel(), so none of the six cancelled
    // creations added anything.
    EXPECT_EQ(Children(m_pRegion), 1);
    // A step the caller holds stays open for the rest of its command.
    m_pPanel->fBeginUndoStep();
    // Type 5 needs no dialog. The creation ends a step that it opened itself, but joins one that
    // is already open and leaves ending it to the caller; otherwise the rest of the caller's
    // command would fall outside the step.
    ASSERT_NE(pkCreateElementOfType(nullptr, 5, 1, m_pRegion, m_pView.get()), nullptr);
    EXPECT_TRUE(m_pPanel->fIsRecording());
    m_pPanel->EndUndoStep();
}

// Follows the remembered folder through the profile: it is the starting place of the dialog, stays
// unchanged on a cancel and is replaced after a pick.
TEST_F(DesignerUtilsTest, ACustomControlComesFromTheFileTheUserPicks)
{
    MakePanel();
    m_pPanel->ClearUndoList();
    ScriptedUi ui;
    RyTopAppWindow window;
    // The callback inspects the request that the creation builds. The starting folder is the value
    // SetUp wrote to the profile, which shows that the dialog reads it from there.
    ui.File("", [](const RyFileRequest& request) {
        EXPECT_EQ(request.strTitle, "Set VBX File");
        EXPECT_EQ(request.strInitialDir, "/old/controls");
        ASSERT_EQ(request.filters.size(), 2u);
        EXPECT_EQ(request.filters[0].first, "VBX Files(*.VBX)");
        EXPECT_EQ(request.filters[0].second, "*.VBX");
        EXPECT_EQ(request.filters[1].second, "*.*");
        EXPECT_FALSE(request.fSave);
    });
    EXPECT_EQ(pkCreateElementOfType(&window, 100, 1, m_pRegion, m_pView.get()), nullptr) << "cancelled";
    // A cancelled dialog must not overwrite the remembered folder.
    EXPECT_EQ(LastVbxDir(), "/old/controls");
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());

    // The folder is the path up to its last separator, and both kinds count: "C:\VB\CTL\GAUGE.VBX"
    // gives "C:\VB\CTL" and "/home/dev/vbx/GRID.VBX" gives "/home/dev/vbx".
    struct Case {
        const char* pszPath;
        const char* pszDir;
    } cases[] = {{"/home/dev/vbx/GRID.VBX", "/home/dev/vbx"}, {"C:\\VB\\CTL\\GAUGE.VBX", "C:\\VB\\CTL"}};
    for (const Case& c : cases) {
        ui.File(c.pszPath);
        JnPnlElem* pElem = pkCreateElementOfType(&window, 100, 1, m_pRegion, m_pView.get());
        ASSERT_NE(pElem, nullptr) << c.pszPath;
        EXPECT_EQ(pElem->eGetType(), 100);
        // Property 174 keeps the full path as picked. Property 173, the control's name within that
        // file, gets a placeholder because the file dialog does not ask for it.
        EXPECT_EQ(pElem->ReadText(174), c.pszPath);
        EXPECT_EQ(pElem->ReadText(173), "<Control Name>");
        EXPECT_EQ(pElem->pkGetParent(), m_pRegion);
        EXPECT_EQ(LastVbxDir(), c.pszDir);
    }
    EXPECT_EQ(ui.Pending(), 0);
    // The region holds the "OK" button and two controls at this point. One undo takes back the
    // second control and leaves 2 children.
    ASSERT_TRUE(Undo(m_pPanel));
    EXPECT_EQ(Children(m_pRegion), 2);
}

// Takes one edit through its whole life: placed over the button, typed into, committed, hidden,
// destroyed and undone.
TEST_F(DesignerUtilsTest, AButtonsTextIsEditedInPlace)
{
    // Qt needs its application object before the first widget is constructed, so this call comes
    // ahead of everything else.
    TarnEnsureGuiTestApplication();
    MakePanel();
    QWidget top;
    top.resize(300, 180);
    auto* pCanvas = new QWidget(&top);
    pCanvas->setGeometry(0, 0, 300, 180);
    pCanvas->setAutoFillBackground(true);
    top.show();
    // The button's control where its window element stands.
    JnWinPnlElem* pWin = m_pView->rkGetWinElements()[0]->pkFindById(m_pButton);
    ASSERT_NE(pWin, nullptr);
    // Window rectangles are absolute in the panel: the region at 10, 20 plus the button at 20, 30
    // gives 30, 50, and the size of 90 by 30 gives the right and bottom edges 120 and 80.
    const Rectangle r = pWin->GetRect();
    EXPECT_EQ(r, Rectangle(30, 50, 120, 80));
    JnWinCtrlObj button;
    button.fCreate(pCanvas, nullptr, "Button", "OK", WS_VISIBLE, r.Left(), r.Top(), r.Width(), r.Height(), pWin);

    m_pPanel->ClearUndoList();
    auto pEdit = std::make_unique<JnInPlaceEdit>(m_pButton, pCanvas, m_pView.get());
    QWidget* pWidget = pEdit->hGetEdit();
    ASSERT_NE(pWidget, nullptr);
    auto* pLine = qobject_cast<QLineEdit*>(pWidget);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pWidget->parentWidget(), pCanvas);
    // From the button's 30, 50 and 90 by 30: 3 is added to left and top, and 6 is taken from width
    // and height, which leaves 84 by 24. The button's border stays visible around the edit.
    EXPECT_EQ(pWidget->geometry(), QRect(33, 53, 84, 24)) << "3 pixels inside the button";
    EXPECT_EQ(pLine->text(), "OK");
    EXPECT_EQ(pEdit->crGetBack(), RGB(192, 192, 192));
    EXPECT_EQ(pEdit->crGetText(), RGB(0, 0, 0));
    EXPECT_EQ(pWidget->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_TRUE(pWidget->isVisible());
    EXPECT_FALSE(pWidget->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the edit takes the user's input";

    // With everything selected the first typed character replaces "OK"; otherwise the text would
    // be inserted beside it.
    pLine->selectAll();
    Type(pWidget, "Save Order");
    EXPECT_EQ(pLine->text(), "Save Order");
    // Lets pending paint and layout events run before the picture is taken. The picture is saved
    // for a person to look at and is not compared.
    QApplication::processEvents();
    top.grab().save(QString::fromStdString(TarnPictureDir() + "/inplace-edit.png"));

    // Commit writes the text to property 5 and hides the widget but does not destroy it, so
    // pWidget may still be asked for its visibility until the edit object is reset.
    pEdit->Commit();
    EXPECT_EQ(m_pButton->ReadText(5), "Save Order");
    EXPECT_TRUE(pEdit->fChanged());
    EXPECT_FALSE(pWidget->isVisible());
    EXPECT_TRUE(cb().MessageIds().empty());
    pEdit.reset();
    // The widget is looked up through the canvas because pWidget no longer points to a live object
    // once the edit is gone.
    EXPECT_TRUE(pCanvas->findChildren<QLineEdit*>().isEmpty()) << "the edit goes with the object";
    ASSERT_TRUE(Undo(m_pPanel));
    EXPECT_EQ(m_pButton->ReadText(5), "OK");

    // The same text committed changes nothing.
    JnInPlaceEdit same(m_pButton, pCanvas, m_pView.get());
    // The undo has put "OK" back, and the new edit opens with that text. Committing it untouched
    // must not report a change.
    same.Commit();
    EXPECT_FALSE(same.fChanged());
}

// Tries each limit from both sides: 250 characters in mode 2 and 200 in mode 4. A text of exactly
// the limit is kept whole and without a message, while 260 characters are cut and reported.
TEST_F(DesignerUtilsTest, AnOverlongTextIsCutToTheLayoutsLimit)
{
    TarnEnsureGuiTestApplication();
    struct Case {
        int iMode;
        int iTyped;
        size_t iKept;
        const char* pszMessage; // empty: none
    } cases[] = {
        {2, 260, 250, "greater than 250 characters in length and has been truncated to 250 characters."},
        {2, 250, 250, ""},
        {4, 260, 200, "greater than 200 characters in length and has been truncated to 200 characters."},
        {4, 200, 200, ""},
    };
    for (const Case& c : cases) {
        JnPanel* pPanel = Panel("Order Panel", pk_TYPE_Panel, c.iMode);
        ASSERT_NE(pPanel, nullptr);
        JnPnlElem* pRegion = Add(pPanel, 3, "Lines", 0, 0, 0, 0);
        // Made by the panel directly and not through pkCreateElementOfType, which would turn a
        // type 19 into a type 37 on a panel.
        JnPnlElem* pText = pPanel->pkCreateElement(19);
        pRegion->fAddPanelElement(pText);
        QWidget canvas;
        canvas.resize(400, 300);
        JnWinPanel view(pPanel, nullptr, &m_editor);
        // Declared after the canvas and the view, so it is destroyed before the two objects it was
        // given.
        JnInPlaceEdit edit(pText, &canvas, &view);
        auto* pLine = qobject_cast<QLineEdit*>(edit.hGetEdit());
        ASSERT_NE(pLine, nullptr);
        pLine->setText(QString(c.iTyped, QChar('x')));
        // The recorded messages carry over between the rounds of this loop; clearing them makes
        // the list below show what this commit alone reported.
        cb().messages.clear();
        edit.Commit();
        EXPECT_EQ(pText->ReadText(5), std::string(c.iKept, 'x')) << c.iMode << " " << c.iTyped;
        if (*c.pszMessage) {
            ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgPnlInPlaceTruncated});
            EXPECT_NE(cb().messages[0].strText.find(c.pszMessage), std::string::npos) << cb().messages[0].strText;
            EXPECT_EQ(cb().messages[0].iDisplayMode, 1) << "a message box";
        } else {
            EXPECT_TRUE(cb().MessageIds().empty());
        }
    }
}

// The colour number gives the text colour on black, reverse image swaps the two, and high
// intensity turns green into white. Monochrome replaces the colour by green before the swap shows,
// so reversed red becomes black on green.
TEST_F(DesignerUtilsTest, ATerminalElementEditsInItsColours)
{
    TarnEnsureGuiTestApplication();
    struct Case {
        LONG lColour; // -1: none
        int fReverse, fHigh, fMono;
        COLORREF crText, crBack;
    } cases[] = {
        {3, 1, 0, 0, RGB(0, 0, 0), RGB(255, 0, 0)},     // reverse image red: black on red
        {3, 0, 0, 0, RGB(255, 0, 0), RGB(0, 0, 0)},     // red on black
        {1, 0, 1, 0, RGB(255, 255, 255), RGB(0, 0, 0)}, // green with high intensity shows white
        {6, 0, 0, 0, RGB(255, 255, 0), RGB(0, 0, 0)},   {9, 0, 0, 0, RGB(0, 255, 0), RGB(0, 0, 0)},
        {3, 1, 0, 1, RGB(0, 0, 0), RGB(0, 255, 0)}, // monochrome: always green
    };
    for (const Case& c : cases) {
        JnPanel* pPanel = Panel("Order Screen", pk_TYPE_Panel, 4);
        ASSERT_NE(pPanel, nullptr);
        JnPnlElem* pRegion = Add(pPanel, 3, "Lines", 0, 0, 0, 0);
        JnPnlElem* pText = pPanel->pkCreateElement(19);
        pRegion->fAddPanelElement(pText);
        // Property 227 holds the colour number and property 210 the display attributes, with word
        // 1 for reverse image and word 2 for high intensity.
        if (c.lColour >= 0) pText->fSetPropertyValue(227, c.lColour);
        JnSvDspAttr attr;
        attr.SetWord(1, c.fReverse);
        attr.SetWord(2, c.fHigh);
        pText->fSetPropertyValue(210, &attr, nullptr);
        // The rounds share one editor, so the flag is written in each of them, for 0 as well as 1,
        // and before the view and the edit are made.
        m_editor.SetDisplayFlag(JnWinDevEdit::DF_MONOCHROME, c.fMono);
        QWidget canvas;
        JnWinPanel view(pPanel, nullptr, &m_editor);
        JnInPlaceEdit edit(pText, &canvas, &view);
        ASSERT_NE(edit.hGetEdit(), nullptr);
        EXPECT_EQ(edit.crGetText(), c.crText) << c.lColour << " " << c.fReverse << c.fHigh << c.fMono;
        EXPECT_EQ(edit.crGetBack(), c.crBack) << c.lColour << " " << c.fReverse << c.fHigh << c.fMono;
        // Looks at the widget's palette too, since the getter could report the right colour while
        // the widget paints with another.
        const QColor text = edit.hGetEdit()->palette().color(QPalette::Text);
        EXPECT_EQ(RGB(text.red(), text.green(), text.blue()), c.crText);
    }
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_MONOCHROME, 0);
}

// A text may start with a colour in square brackets. A valid one is cut off and applied, and an
// empty pair is cut off without effect. Anything else, such as a word or a part above 255, stays
// in the text as typed; a leading backslash keeps a valid prefix as text and is itself dropped.
TEST(DesignerWidgets, TextsInTheWidgetsOwnSyntax)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    struct Case {
        const char* pszClass;
        const char* pszText;
        const char* pszShown;
        int r; // the text colour; -1 for the style's own
        int g, b;
    } cases[] = {
        {"STATIC", "[255,0,0]Customer", "Customer", 255, 0, 0},
        {"STATIC", "[]Customer", "Customer", -1, 0, 0},
        {"STATIC", "[red]Customer", "[red]Customer", -1, 0, 0},
        {"STATIC", "[1,2,300]x", "[1,2,300]x", -1, 0, 0},
        {"STATIC", "\\[0,0,255]Name . . :", "[0,0,255]Name . . :", -1, 0, 0},
        {"Button", "[0,128,0]OK", "OK", 0, 128, 0},
        {"STATIC", "", "", -1, 0, 0},
    };
    // The colour a label has without any prefix, taken from a fresh widget so that the test does
    // not depend on the style in use.
    const QColor plain = QLabel().palette().color(QPalette::WindowText);
    for (const Case& c : cases) {
        // The widget is a child of the canvas and also owned by this pointer. Deleting it here
        // removes it from its parent, so the canvas does not delete it a second time.
        std::unique_ptr<QWidget> pWidget(
            RyCreateDesignerWidget(&canvas, c.pszClass, c.pszText, WS_VISIBLE, 0, 0, 100, 20));
        ASSERT_NE(pWidget, nullptr) << c.pszText;
        QString strShown;
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget.get())) strShown = pLabel->text();
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget.get())) strShown = pButton->text();
        EXPECT_EQ(strShown.toStdString(), c.pszShown) << c.pszText;
        const QColor colour = pWidget->palette().color(QPalette::WindowText);
        EXPECT_EQ(colour, c.r < 0 ? plain : QColor(c.r, c.g, c.b)) << c.pszText;
    }
}

// The file name follows the two semicolons in the button's text. The text itself is not shown in
// either case, whether the picture can be loaded or not.
TEST(DesignerWidgets, AButtonShowsThePictureOfItsFile)
{
    TarnEnsureGuiTestApplication();
    TempDir dir;
    // The picture is 16 by 15 and the button 24 by 22, so the icon size checked below can come
    // just from the picture.
    QImage picture(16, 15, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.File("save.bmp"))));
    QWidget canvas;
    const std::string strText = "444;;" + dir.File("save.bmp");
    std::unique_ptr<QWidget> pWidget(RyCreateDesignerWidget(&canvas, "V60032Butt", strText.c_str(), 0, 0, 0, 24, 22));
    auto* pButton = qobject_cast<QPushButton*>(pWidget.get());
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->text().isEmpty());
    EXPECT_FALSE(pButton->icon().isNull());
    EXPECT_EQ(pButton->iconSize(), QSize(16, 15));
    // A file that does not exist still gives a button, with neither an icon nor the path as its
    // label.
    std::unique_ptr<QWidget> pMissing(
        RyCreateDesignerWidget(&canvas, "V60032Butt", "444;;/no/such/file.bmp", 0, 0, 0, 24, 22));
    auto* pNone = qobject_cast<QPushButton*>(pMissing.get());
    ASSERT_NE(pNone, nullptr);
    EXPECT_TRUE(pNone->icon().isNull());
    EXPECT_TRUE(pNone->text().isEmpty());
}

// Sends the numbered messages to widgets that can and cannot handle them. A result of 1 means that
// the message was carried out and 0 that it did not apply.
TEST(DesignerWidgets, ListItemsSettingsAndBandFill)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    std::unique_ptr<QWidget> pList(RyCreateDesignerWidget(&canvas, "V60032List", "", WS_VISIBLE, 0, 0, 100, 60));
    std::unique_ptr<QWidget> pCombo(RyCreateDesignerWidget(&canvas, "V60032Drop", "", WS_VISIBLE, 0, 0, 100, 20));
    std::unique_ptr<QWidget> pBand(RyCreateDesignerWidget(&canvas, "V60032Stat", "", WS_VISIBLE, 0, 0, 300, 40));
    for (const char* psz : {"Open", "Closed"}) {
        // Message 1199 appends the string passed as the last argument, and the list and the
        // drop-down take it in the same way.
        EXPECT_EQ(RySendDesignerMessage(pList.get(), 1199, 0, reinterpret_cast<LPARAM>(psz)), 1);
        EXPECT_EQ(RySendDesignerMessage(pCombo.get(), 1199, 0, reinterpret_cast<LPARAM>(psz)), 1);
    }
    auto* pListWidget = qobject_cast<QListWidget*>(pList.get());
    ASSERT_NE(pListWidget, nullptr);
    ASSERT_EQ(pListWidget->count(), 2);
    // "Closed" comes second, so the items keep the order in which they were added; a sorted list
    // would have it first.
    EXPECT_EQ(pListWidget->item(1)->text(), "Closed");
    EXPECT_EQ(qobject_cast<QComboBox*>(pCombo.get())->count(), 2);
    EXPECT_EQ(RySendDesignerMessage(pBand.get(), 1199, 0, reinterpret_cast<LPARAM>("x")), 0) << "no list";

    // For message 1427 the first argument switches the background fill on or off and the second is
    // its colour, here white.
    EXPECT_EQ(RySendDesignerMessage(pBand.get(), 1427, 1, 0xFFFFFF), 1);
    EXPECT_TRUE(pBand->autoFillBackground());
    EXPECT_EQ(pBand->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(RySendDesignerMessage(pBand.get(), 1427, 0, 0), 1);
    EXPECT_FALSE(pBand->autoFillBackground());

    // Message 1034 stores a numbered setting: the number becomes part of the name of a Qt property
    // on the widget, and the value can be read back from there.
    EXPECT_EQ(RySendDesignerMessage(pList.get(), 1034, 16385, 7), 1);
    EXPECT_EQ(pList->property("rySetting16385").toLongLong(), 7);
    EXPECT_EQ(RySendDesignerMessage(nullptr, 1034, 16385, 7), 0);
}

// The counterpart of the button test: a list control's edit covers the window element exactly,
// without the 3 pixels left free inside a button.
TEST_F(DesignerUtilsTest, AnElementOfAWindowsLayoutEditsWhereItStands)
{
    TarnEnsureGuiTestApplication();
    MakePanel();
    JnPnlElem* pList = pkCreateElementOfType(nullptr, 19, 1, m_pRegion, m_pView.get());
    ASSERT_NE(pList, nullptr);
    SetPixels(pList, 0, 40, 70);
    SetPixels(pList, 1, 120, 24);
    // The element was created and moved after MakePanel() built the view, so the window elements
    // are made anew before the one for it is looked up.
    m_pView->CreateWinElements();
    JnWinPnlElem* pWin = m_pView->rkGetWinElements()[0]->pkFindById(pList);
    ASSERT_NE(pWin, nullptr);
    QWidget canvas;
    canvas.resize(400, 300);
    JnInPlaceEdit edit(pList, &canvas, m_pView.get());
    ASSERT_NE(edit.hGetEdit(), nullptr);
    EXPECT_EQ(edit.hGetEdit()->geometry(), QRect(pWin->GetRect().Left(), pWin->GetRect().Top(), 120, 24));
    EXPECT_EQ(edit.crGetBack(), RGB(255, 255, 255)) << "no colour of its own or of the panel: white";
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit.hGetEdit())->text().toStdString(), pList->ReadText(5));
}

// The caption's place depends on which parts the frame shows, so each case switches on a few of
// the flags 48 to 52 and compares the rectangle on a frame 400 pixels wide.
TEST_F(DesignerUtilsTest, AWindowsCaptionIsEditedOnItsFrame)
{
    TarnEnsureGuiTestApplication();
    m_pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(m_pPanel, nullptr);
    // With 48, 49 and 50 set, three parts of 18 pixels and 1 more leave 400 - 55 = 345. The cases
    // for 51 and 52 subtract different amounts but both end at 389.
    struct Case {
        std::vector<int> props; // frame flags set to 1
        QRect place;
    } cases[] = {
        {{}, QRect(2, 1, 397, 17)},
        {{48, 49, 50}, QRect(20, 0 + 1, 400 - 18 - 18 - 18 - 1, 17)},
        {{51}, QRect(6, 4, 400 - 1 - 1 - 1 - 8, 17)},
        {{52}, QRect(6, 4, 400 - 1 - 1 - 3 - 6, 17)},
    };
    for (const Case& c : cases) {
        JnPnlElem* pWindow = m_pPanel->pkCreateElement(2);
        m_pPanel->fAddPanelElement(pWindow);
        SetPixels(pWindow, 0, 0, 0);
        // All five flags are cleared first, so that a case has exactly its own flags set whatever
        // a new window element starts with.
        for (int iPropId : {48, 49, 50, 51, 52}) pWindow->fSetPropertyValue(iPropId, static_cast<LONG>(0));
        for (int iPropId : c.props) pWindow->fSetPropertyValue(iPropId, static_cast<LONG>(1));
        QWidget frame;
        frame.resize(400, 300);
        auto* pCanvas = new QWidget(&frame);
        // The canvas begins 30 pixels down, and the expected places start at 0 to 4 with a height
        // of 17. The edit therefore lies wholly above the canvas, in the frame's coordinates.
        pCanvas->setGeometry(0, 30, 400, 270);
        JnInPlaceEdit edit(pWindow, pCanvas, nullptr);
        ASSERT_NE(edit.hGetEdit(), nullptr);
        EXPECT_EQ(edit.hGetEdit()->parentWidget(), &frame) << "on the frame, above the canvas";
        EXPECT_EQ(edit.hGetEdit()->geometry(), c.place) << c.props.size();
        // Index 2 is the Windows system colour of an active window's caption.
        EXPECT_EQ(edit.crGetBack(), GetSysColor(2));
        // Taken out of the panel before it is deleted, because the panel would otherwise keep a
        // pointer to a freed element and the next round would find it there.
        m_pPanel->fRemove(pWindow);
        delete pWindow;
    }
}

// The refused second attempt is checked by the identity of the current undo step, so even an empty
// step opened and closed on the way would be noticed.
TEST_F(DesignerUtilsTest, AChosenFieldIsAddedOnceAsItsOwnUndoStep)
{
    // Fields go into a subfile region.
    MakePanel(pk_TYPE_Panel, 1);
    m_pPanel->ClearUndoList();
    JnObj* pField = NewObj("Customer Name", pk_TYPE_Field);
    JnPnlElem* pElem = pkAddChosenField(m_pRegion, pField);
    ASSERT_NE(pElem, nullptr);
    EXPECT_EQ(pElem->pkGetParent(), m_pRegion);
    EXPECT_FALSE(m_pPanel->fIsRecording());
    EXPECT_TRUE(cb().MessageIds().empty());
    // Twice: refused with the region's and the field's names, no step left.
    JnUndoStep* pStep = m_pPanel->pkGetCurrentUndoStep();
    EXPECT_EQ(pkAddChosenField(m_pRegion, pField), nullptr);
    EXPECT_EQ(m_pPanel->pkGetCurrentUndoStep(), pStep);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgPnlRegionHasField});
    EXPECT_NE(cb().messages[0].strText.find("Region 'Customer' already contains Field"), std::string::npos)
        << cb().messages[0].strText;
    EXPECT_NE(cb().messages[0].strText.find("Customer Name"), std::string::npos);
    // The first undo after the refusal already removes the field and leaves the "OK" button as the
    // one child.
    ASSERT_TRUE(Undo(m_pPanel));
    EXPECT_EQ(Children(m_pRegion), 1);
}

// The function asks the palette's own test once per drop and returns 0 whatever the answer is. The
// answer decides just whether it beeps.
TEST(DesignerDialogs, ThePropertyPaletteTakesNoDropAndBeepsWhenItsTestRefuses)
{
    class Palette : public JnWinDragNDrop {
    public:
        // The answer that fCanDrop gives; the test changes it between the two drops.
        int fAccept = 0;
        std::vector<POINT> asked;
        int fCanDrop(POINT pt) override
        {
            asked.push_back(pt);
            return fAccept;
        }
    };
    ScriptedUi ui;
    Palette palette;
    const POINT pt{12, 34};
    EXPECT_EQ(fPropPaletteDrop(&palette, pt), 0);
    EXPECT_EQ(ui.iBeeps, 1) << "refused";
    palette.fAccept = 1;
    EXPECT_EQ(fPropPaletteDrop(&palette, pt), 0) << "never taken";
    // The count stays at 1: an accepted drop adds no second beep.
    EXPECT_EQ(ui.iBeeps, 1);
    ASSERT_EQ(palette.asked.size(), 2u);
    EXPECT_EQ(palette.asked[1].x, 12);
    EXPECT_EQ(palette.asked[1].y, 34);
}

// On a monochrome screen the text is green whatever its colour number, so bold and italic have to
// carry the difference. Blink adds bold to red, and column separators add bold to yellow.
TEST_F(DesignerUtilsTest, MonochromeTerminalTextsShowTheirColoursAsEmphasis)
{
    TarnEnsureGuiTestApplication();
    struct Case {
        LONG lColour;
        int fColumns, fBlink, fUnderline;
        bool fBold, fItalic;
    } cases[] = {
        {5, 0, 0, 0, true, false},  // white
        {6, 1, 0, 0, true, false},  // yellow with column separators
        {6, 0, 0, 0, false, false}, // yellow
        {3, 0, 0, 0, false, true},  // red
        {3, 0, 1, 0, true, true},   // red with blink
        {2, 0, 0, 0, false, true},  // pink
        {0, 0, 0, 1, true, true},   // blue, underlined
        {1, 0, 0, 0, false, false}, // green
    };
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_MONOCHROME, 1);
    for (const Case& c : cases) {
        JnPanel* pPanel = Panel("Order Screen", pk_TYPE_Panel, 4);
        ASSERT_NE(pPanel, nullptr);
        JnPnlElem* pRegion = Add(pPanel, 3, "Lines", 0, 0, 0, 0);
        JnPnlElem* pText = pPanel->pkCreateElement(19);
        pRegion->fAddPanelElement(pText);
        pText->fSetPropertyValue(227, c.lColour);
        JnSvDspAttr attr;
        // The expected underline follows word 3 alone, while words 4 and 5, for column separators
        // and blink, show up as bold.
        attr.SetWord(3, c.fUnderline);
        attr.SetWord(4, c.fColumns);
        attr.SetWord(5, c.fBlink);
        pText->fSetPropertyValue(210, &attr, nullptr);
        QWidget canvas;
        JnWinPanel view(pPanel, nullptr, &m_editor);
        JnInPlaceEdit edit(pText, &canvas, &view);
        ASSERT_NE(edit.hGetEdit(), nullptr);
        const QFont font = edit.hGetEdit()->font();
        EXPECT_EQ(font.bold(), c.fBold) << c.lColour << c.fColumns << c.fBlink;
        EXPECT_EQ(font.italic(), c.fItalic) << c.lColour << c.fColumns << c.fBlink;
        EXPECT_EQ(font.underline(), c.fUnderline != 0) << c.lColour;
        EXPECT_EQ(edit.crGetText(), RGB(0, 255, 0)) << "monochrome: green";
    }
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_MONOCHROME, 0);
}
