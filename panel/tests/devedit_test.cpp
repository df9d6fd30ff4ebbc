// The device editor window: its window and canvas in the designer's area, the display options
// it reads from the profile and writes back, its commands (undo, lay out, the display options),
// commands on a layout whose object went, the frame commands it refuses, the status text.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnnptview.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/pnldesign.h"
#include "resources/ids/ui/paneldesigner.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the device editor on small panels and reports in a test store, sends it commands and
// messages, and checks its flags, its menu, the profile and the elements. A test gets a layout
// from Panel, puts a view and an editor on it with Open, ends the loading state with SetLoading(0)
// where it needs a ready editor, and finishes with Close. Closing matters to the result, because
// that is when changed display options may be stored. The view and the editor work on the same
// panel and hold on to each other, so they are created and destroyed in a fixed order.
constexpr UINT kWmNcHitTest = 0x0084;
constexpr UINT kWmSysCommand = 0x0112;

// Keeps the windows in owning pointers, while the panels are reached through m_objects. One test
// may make several layouts, but only one view and one editor are open at a time.
class DevEditTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        // The GUI application has to exist before the first window is created further down.
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pParent->ChangeSize(Dimension(1000, 700));
        m_pParent->Show();
        // Lets the pending show and resize events through, so that the parent has its real size
        // when an editor is placed in it.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The editor goes first because it was built on the view, the parent and the panel; then
        // the view and the parent. The panels' data is deleted only when no window can refer to it
        // any more. After Close the first two resets do nothing.
        m_pEdit.reset();
        m_pView.reset();
        m_pParent.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // Makes a stored object of the given type and returns its panel, or null if either step fails,
    // which is why callers assert on the result. Mode 4 is the one Open gives a different view
    // class.
    JnPanel* Panel(const char* pszName, JnObjType* pType, int iMode = 2)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        // Recorded before the data instance is created, so that TearDown cleans up even when the
        // next step fails.
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        pPanel->SetCurrentFilter(nullptr);
        if (iMode != pPanel->iGetMode()) pPanel->SetMode(iMode);
        return pPanel;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName)
    {
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        if (!p) return nullptr;
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    // Writes a pair of numbers as one property. Property 1 needs the size type, the others take
    // the point type; a wrong value class would not match the property.
    static bool SetPair(JnPnlElem* p, int iPropId, int a, int b)
    {
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        return p->fSetPropertyValue(iPropId, pValue.get(), nullptr) != 0;
    }
    // The designer opens the layout: the view, then the device editor on it.
    void Open(JnPanel* pPanel)
    {
        // The view is chosen by the panel's mode, so the mode has to be set before opening. An
        // editor that is still open must be closed first, or assigning m_pView would destroy the
        // view under it.
        if (pPanel->iGetMode() == 4)
            m_pView = std::make_unique<JnNptView>(pPanel, nullptr, nullptr);
        else
            m_pView = std::make_unique<JnPnlView>(pPanel, nullptr, nullptr);
        m_pEdit = std::make_unique<JnWinDevEdit>(m_pParent.get(), pPanel, m_pView.get());
    }
    // Destroys the editor before its view. Tests also use this as the moment at which the editor
    // stores its options.
    void Close()
    {
        m_pEdit.reset();
        m_pView.reset();
    }
    // Sends a command straight to the editor, without the frame. An answer of 1 means that it was
    // dealt with, 0 that it is left to someone else.
    int Command(int iId)
    {
        MenuCommandEvt evt(iId, 0);
        return m_pEdit->fMenuCommand(evt);
    }

    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<JnWinPanel> m_pView;
    std::unique_ptr<JnWinDevEdit> m_pEdit;
};

TEST_F(DevEditTest, TheEditorIsAWindowInTheDesignersAreaHoldingTheViewsCanvas)
{
    JnPanel* pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    Open(pPanel);
    Window* pHost = m_pEdit->pkGetHostWindow();
    ASSERT_NE(pHost, nullptr);
    ASSERT_NE(m_pEdit->pkGetCanvasWindow(), nullptr);
    EXPECT_EQ(pHost->Parent(), m_pParent.get());
    EXPECT_EQ(m_pEdit->pkGetCanvasWindow()->Parent(), pHost);
    EXPECT_EQ(m_pView->pkGetCanvas(), m_pEdit->pkGetCanvasWindow());
    EXPECT_EQ(m_pView->pkGetDevEdit(), m_pEdit.get());
    EXPECT_EQ(m_pEdit->pkGetCurrentPanel(), pPanel);
    EXPECT_TRUE(pHost->isVisible());
    EXPECT_TRUE(pHost->GetStyle() & WS_CLIPCHILDREN);
    // Open alone leaves the editor in its loading state. Later tests call SetLoading(0) in the
    // designer's place before they send commands.
    EXPECT_TRUE(m_pEdit->fIsLoading()) << "until the designer has filled its palettes";
    EXPECT_FALSE(m_pEdit->fIsChanged());
    Close();
}

// Each layout kind reads its options from the profile ("on" written back as -1) and, with
// "Store Settings" on, writes the choices back when it closes; with 0 it leaves them.
TEST_F(DevEditTest, TheDisplayOptionsComeFromTheProfileAndGoBackUnderStoreSettings)
{
    // Ties a layout kind and mode to its own profile keys. The borders key has to come first, as
    // the loop toggles keys[0] and expects the remaining ones to stay 0.
    struct Case {
        const char* pszName;
        JnObjType* pType;
        int iMode;
        int iExpected; // borders, monochrome, regions, scroll bars at first
        std::vector<const char*> keys;
    };
    const std::vector<Case> cases = {
        {"Product Screen",
         pk_TYPE_Panel,
         4,
         JnWinDevEdit::DF_SHOW_BORDERS,
         {"NPT Panel Borders", "NPT Panel Mono", "NPT Panel Regions", "NPT Panel Scroll Bars"}},
        {"Customer Panel", pk_TYPE_Panel, 2, 0, {"WIN Panel Borders", "WIN Panel Regions"}},
        {"Order Report", pk_TYPE_Report, 2, 0, {"WIN Report Borders"}},
        {"Order Report 5250", pk_TYPE_Report, 4, JnWinDevEdit::DF_SHOW_BORDERS, {"NPT Report Borders"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnPanel* pPanel = Panel(c.pszName, c.pType, c.iMode);
        ASSERT_NE(pPanel, nullptr);
        SetDefault("Panel", "Store Settings", 1);
        Open(pPanel);
        const int kOptions = JnWinDevEdit::DF_SHOW_BORDERS | JnWinDevEdit::DF_MONOCHROME |
                             JnWinDevEdit::DF_SHOW_REGIONS | JnWinDevEdit::DF_SHOW_SCROLLBARS;
        EXPECT_EQ(m_pEdit->iGetDisplayFlags() & kOptions, c.iExpected);
        // The 7 is what a missing key would give. It is neither 0 nor -1, so the check also proves
        // that opening has written the key.
        EXPECT_EQ(GetDefault("Panel", c.keys[0], 7), (c.iExpected & JnWinDevEdit::DF_SHOW_BORDERS) ? -1 : 0)
            << "written back at once";
        m_pEdit->SetLoading(0);
        EXPECT_EQ(Command(kCmdPnlShowBorders), 1);
        Close();
        // The command has flipped the starting state. For Product Screen, borders begin on and are
        // stored as -1; after the toggle and Close the key holds 0, and the next Open starts with
        // borders off.
        const int fBorders = (c.iExpected & JnWinDevEdit::DF_SHOW_BORDERS) == 0;
        EXPECT_EQ(GetDefault("Panel", c.keys[0], 7), fBorders ? -1 : 0) << "the choice is stored";
        Open(pPanel);
        EXPECT_EQ(m_pEdit->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_BORDERS), fBorders) << "and comes back";
        // "Store Settings" 0: the choice is not written.
        SetDefault("Panel", "Store Settings", 0);
        m_pEdit->SetLoading(0);
        Command(kCmdPnlShowBorders);
        Close();
        // The second toggle flipped the flag in the editor again, but the profile must still hold
        // the value from the first one.
        EXPECT_EQ(GetDefault("Panel", c.keys[0], 7), fBorders ? -1 : 0);
        EXPECT_EQ(GetDefault("Panel", "Store Settings", 7), 0);
        SetDefault("Panel", "Store Settings", 1);
        // Restores the starting state under this key, because the profile outlives the editor.
        // Here 1 is enough for "on", as its lowest bit is set.
        SetDefault("Panel", c.keys[0], (c.iExpected & JnWinDevEdit::DF_SHOW_BORDERS) ? 1 : 0);
        for (size_t i = 1; i < c.keys.size(); ++i) EXPECT_EQ(GetDefault("Panel", c.keys[i], 7), 0) << c.keys[i];
    }
    // A stored value counts as on when its lowest bit is.
    JnPanel* pPanel = Panel("Odd Panel", pk_TYPE_Panel);
    // 3 is binary 11, so its lowest bit is set: the option is on and is written back as -1. 2 is
    // binary 10, so the option is off and is written back as 0, although the stored number was not
    // zero.
    SetDefault("Panel", "WIN Panel Regions", 3);
    SetDefault("Panel", "WIN Panel Borders", 2);
    Open(pPanel);
    EXPECT_TRUE(m_pEdit->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_REGIONS));
    EXPECT_FALSE(m_pEdit->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_BORDERS));
    EXPECT_EQ(GetDefault("Panel", "WIN Panel Regions", 7), -1);
    EXPECT_EQ(GetDefault("Panel", "WIN Panel Borders", 7), 0);
    Close();
}

TEST_F(DevEditTest, TheDisplayCommandsToggleTheirOptionsAndTheMenuShowsThem)
{
    JnPanel* pPanel = Panel("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(pPanel, nullptr);
    // Keeps the toggles below out of the profile.
    SetDefault("Panel", "Store Settings", 0);
    Open(pPanel);
    m_pEdit->SetLoading(0);
    struct Case {
        int iCommand;
        int iFlag;
    };
    const Case cases[] = {
        {kCmdPnlShowRegions, JnWinDevEdit::DF_SHOW_REGIONS},
        {kCmdPnlShowBorders, JnWinDevEdit::DF_SHOW_BORDERS},
        {kCmdPnlMonochrome, JnWinDevEdit::DF_MONOCHROME},
        {kCmdPnlScrollBars, JnWinDevEdit::DF_SHOW_SCROLLBARS},
    };
    Menu menu;
    for (const Case& c : cases) menu.AppendItem(c.iCommand, "x");
    for (int iId : {kCmdPnlElementPalette, kCmdPnlPropertyPalette, kCmdPnlCreateEvent}) menu.AppendItem(iId, "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iCommand);
        const int fWas = m_pEdit->fGetDisplayFlag(c.iFlag);
        EXPECT_EQ(Command(c.iCommand), 1);
        // Comparing with !fWas also requires the flag query to answer exactly 0 or 1 and not the
        // raw bit.
        EXPECT_EQ(m_pEdit->fGetDisplayFlag(c.iFlag), !fWas);
        // The check marks are brought up to date only by this call, so it has to follow each
        // command before the menu is examined.
        m_pEdit->PrepareMenu(&menu);
        EXPECT_EQ(menu.isChecked(c.iCommand) != 0, !fWas);
    }
    EXPECT_TRUE(m_pEdit->fGetDisplayFlag(JnWinDevEdit::DF_MONOCHROME_CHANGED)) << "for the view's next redraw";
    // The palettes' commands are offered on a loaded layout; an event's creation where the
    // layout has its events element (this one has none).
    EXPECT_TRUE(menu.isEnabled(kCmdPnlElementPalette));
    EXPECT_TRUE(menu.isEnabled(kCmdPnlPropertyPalette));
    ASSERT_EQ(m_pEdit->pkEventsElement(), nullptr);
    EXPECT_FALSE(menu.isEnabled(kCmdPnlCreateEvent));
    // The command is still answered with 1 when there is no events element, so it is not passed
    // on, even though the menu shows it disabled.
    EXPECT_EQ(Command(kCmdPnlCreateEvent), 1);
    EXPECT_EQ(Command(40005), 0) << "the canvas's";
    EXPECT_FALSE(m_pEdit->fIsChanged()) << "display options are no edit";
    Close();
}

TEST_F(DevEditTest, UndoTakesBackTheLastStepAndBeepsWhenThereIsNone)
{
    ScriptedUi ui;
    JnPanel* pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pButton = Add(pPanel, 5, "OK");
    ASSERT_NE(pButton, nullptr);
    ASSERT_TRUE(SetPair(pButton, 0, 10, 20));
    // Drops the steps left by building the button, so that the first undo really finds an empty
    // list.
    pPanel->ClearUndoList();
    Open(pPanel);
    m_pEdit->SetLoading(0);
    EXPECT_EQ(Command(kCmdPnlUndo), 1);
    EXPECT_EQ(ui.iBeeps, 1) << "nothing to undo";
    EXPECT_FALSE(m_pEdit->fIsChanged());
    // The change has to stand between begin and end to count as one step. Undoing it takes the
    // pair from 30, 40 back to 10, 20.
    pPanel->fBeginUndoStep();
    ASSERT_TRUE(SetPair(pButton, 0, 30, 40));
    pPanel->EndUndoStep();
    EXPECT_EQ(Command(kCmdPnlUndo), 1);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_TRUE(m_pEdit->fIsChanged());
    std::unique_ptr<JnStoreValue> pValue = pButton->ReadValue(0);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    ASSERT_NE(pPair, nullptr);
    EXPECT_EQ(pPair->GetPair().a, 10);
    EXPECT_EQ(pPair->GetPair().b, 20);
    // Taking a step back adds no new one, so a further undo finds nothing and raises the count
    // from 1 to 2.
    EXPECT_EQ(Command(kCmdPnlUndo), 1);
    EXPECT_EQ(ui.iBeeps, 2) << "the list is empty again";
    Close();
}

// A step made before the model changed elsewhere is refused with a warning and a beep; the
// layout stays as it is and nothing is marked changed.
TEST_F(DevEditTest, UndoAfterTheModelChangedElsewhereIsRefusedWithAWarning)
{
    ScriptedUi ui;
    JnPanel* pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pButton = Add(pPanel, 5, "OK");
    ASSERT_NE(pButton, nullptr);
    ASSERT_TRUE(SetPair(pButton, 0, 10, 20));
    pPanel->ClearUndoList();
    Open(pPanel);
    m_pEdit->SetLoading(0);
    pPanel->fBeginUndoStep();
    ASSERT_TRUE(SetPair(pButton, 0, 30, 40));
    pPanel->EndUndoStep();
    // Marks the model as changed after the step was closed, which is what makes the step out of
    // date. Calling it before fBeginUndoStep would not test this case.
    mdl().SetChanged();
    EXPECT_EQ(Command(kCmdPnlUndo), 1);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_TRUE(cb().HasMessage(kMsgPnlUndoModelChanged));
    EXPECT_FALSE(m_pEdit->fIsChanged());
    std::unique_ptr<JnStoreValue> pValue = pButton->ReadValue(0);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    ASSERT_NE(pPair, nullptr);
    // The pair is still 30, 40; a step that had been taken back would show 10, 20.
    EXPECT_EQ(pPair->GetPair().a, 30);
    EXPECT_EQ(pPair->GetPair().b, 40);
    Close();
}

TEST_F(DevEditTest, CommandsOnALayoutWhoseObjectWentDoNothing)
{
    ScriptedUi ui;
    JnPanel* pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    Open(pPanel);
    m_pEdit->SetLoading(0);
    const int iFlags = m_pEdit->iGetDisplayFlags();
    // Only the object leaves the store. The panel and the editor still exist, so commands keep
    // arriving and have to be swallowed.
    m_objects.back()->UnStore();
    // All of these answer 1, including 40005, which gets 0 on a live layout so that the canvas can
    // have it. Here it must not reach the canvas either.
    for (int iId : {kCmdPnlShowBorders, kCmdPnlShowRegions, kCmdPnlUndo, kCmdPnlLayOut, 40005}) {
        EXPECT_EQ(Command(iId), 1) << iId;
    }
    EXPECT_EQ(m_pEdit->iGetDisplayFlags(), iFlags);
    EXPECT_EQ(ui.iBeeps, 0);
    EXPECT_FALSE(m_pEdit->fIsChanged());
    // Puts the object back, so that Close and TearDown again work on a stored one.
    m_objects.back()->Store();
    Close();
}

TEST_F(DevEditTest, TheFrameCannotBeMinimisedMaximisedOrClosed)
{
    struct Case {
        UINT uMsg;
        WPARAM wParam;
        LRESULT iDefault;
        LRESULT iAnswer;
    };
    // For system commands the default answer 1 becomes 0 where the command is refused, while
    // moving and sizing keep it. SC_SIZE + 2 shows that low bits added to the command do not upset
    // the match. For hit tests the defaults 3, 4, 8, 9 and 20 become -1, and 1 and 2 pass
    // unchanged.
    const Case cases[] = {
        {kWmSysCommand, SC_MINIMIZE, 1, 0},
        {kWmSysCommand, SC_MAXIMIZE, 1, 0},
        {kWmSysCommand, SC_CLOSE, 1, 0},
        {kWmSysCommand, SC_RESTORE, 1, 0},
        {kWmSysCommand, SC_MOVE, 1, 1},
        {kWmSysCommand, SC_SIZE + 2, 1, 1},
        {kWmNcHitTest, 0, 3, -1},
        {kWmNcHitTest, 0, 4, -1},
        {kWmNcHitTest, 0, 8, -1},
        {kWmNcHitTest, 0, 9, -1},
        {kWmNcHitTest, 0, 20, -1},
        {kWmNcHitTest, 0, 2, 2},
        {kWmNcHitTest, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JnWinDevEdit::iFrameAnswer(c.uMsg, c.wParam, c.iDefault), c.iAnswer) << c.uMsg << " " << c.wParam;
    JnPanel* pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    Open(pPanel);
    Window* pHost = m_pEdit->pkGetHostWindow();
    // The table above calls the static function directly. This sends a real message to the host
    // window, which shows that the answer is also wired into it.
    EXPECT_EQ(pHost->SendMessage(kWmSysCommand, SC_CLOSE), 0);
    EXPECT_TRUE(pHost->isVisible());
    Close();
}

TEST_F(DevEditTest, TheStatusTextNamesTheElementItsStateAndItsPlace)
{
    JnPanel* pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pButton = Add(pPanel, 5, "OK");
    ASSERT_NE(pButton, nullptr);
    Open(pPanel);
    // The second argument is the number of selected elements. Text comes only with exactly one; 2,
    // or 0 with a null element, gives an empty string.
    const std::string strButton = m_pEdit->strStatusText(pButton, 1);
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with the element's name.
    EXPECT_EQ(strButton.rfind("OK", 0), 0u) << strButton;
    EXPECT_NE(strButton.find(" : State - Default     Absolute position - "), std::string::npos) << strButton;
    EXPECT_EQ(m_pEdit->strStatusText(pButton, 2), "") << "several selected";
    EXPECT_EQ(m_pEdit->strStatusText(nullptr, 0), "");
    EXPECT_EQ(m_pEdit->strStatusText(pPanel, 1).find("Absolute position"), std::string::npos) << "not for the panel";
    m_pEdit->SelectFromCanvas(pButton, 1);
    EXPECT_EQ(m_pEdit->rkGetStatusText(), "") << "ignored while loading";
    m_pEdit->SetLoading(0);
    // The same call as before SetLoading(0), so the different outcome is due to the loading state
    // alone.
    m_pEdit->SelectFromCanvas(pButton, 1);
    EXPECT_EQ(m_pEdit->rkGetStatusText(), strButton);
    Close();

    JnPanel* pScreen = Panel("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(pScreen, nullptr);
    JnPnlElem* pText = Add(pScreen, 5, "Title");
    ASSERT_NE(pText, nullptr);
    ASSERT_TRUE(SetPair(pText, 0, 2, 4));
    Open(pScreen);
    const std::string strText = m_pEdit->strStatusText(pText, 1);
    // In mode 4 the place is given in character cells counted from 1, while the property counts
    // from 0: the pair 2, 4 reads as Column 3, Row 5.
    EXPECT_NE(strText.find("     Column 3, Row 5"), std::string::npos) << strText;
    Close();
}

TEST_F(DevEditTest, TheDesignersScrollingMovesTheWindowAndKeepsTheOffsets)
{
    JnPanel* pPanel = Panel("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    Open(pPanel);
    m_pEdit->SetLoading(0);
    Window* pHost = m_pEdit->pkGetHostWindow();
    // The starting position is read and not assumed to be zero, so only the movement is compared.
    const Point before = pHost->GetPosition();
    m_pEdit->ScrollBy(-125, -25);
    EXPECT_EQ(pHost->GetPosition().x(), before.x() - 125);
    EXPECT_EQ(pHost->GetPosition().y(), before.y() - 25);
    EXPECT_EQ(m_pEdit->iGetOffsetX(), -125);
    // The two offsets differ in sign. Scrolling by -125, -25 moves the window left and up by those
    // amounts; the horizontal offset keeps the sign as -125, while the vertical one is held as 25.
    // Code that combines the two has to allow for this.
    EXPECT_EQ(m_pEdit->iGetOffsetY(), 25);
    Close();
}

} // namespace
