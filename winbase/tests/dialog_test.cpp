// The dialog base: dialogs run from their constructors through the script, the standard
// buttons and their results, the need-update rule, the frame's records, help and owner
// drawing.
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rylog.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"
#include "resources/ids/ui/login.h"

#include <QApplication>
#include <QPainter>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <vector>

namespace {
// The login dialog as the system's dialogs run: built, filled and run in its constructor.
class LoginDialog : public JnWinDialog {
public:
    // The control object is tied to its dialog item while members are initialised, before the body
    // fills it and runs the dialog.
    explicit LoginDialog(Window* pParent) : JnWinDialog(pParent, kDlgLogin), m_name(this, kCtlLoginName)
    {
        m_name.SetText("");
        // Show returns after the dialog has ended, so the name is read after the user's typing and
        // not before it.
        Show();
        strName = m_name.GetText().str();
    }
    std::string strName;

private:
    SingleLineEdit m_name;
};

// Records the dialog's own operations and then does what the base does.
class RecordingDialog : public JnWinDialog {
public:
    // Both constructor forms are kept because the base treats them differently: the tests look for
    // registration and centring with this one, and pass fModal to do without them.
    explicit RecordingDialog(Window* pParent) : JnWinDialog(pParent, 500) {}
    RecordingDialog(Window* pParent, int fModal) : JnWinDialog(pParent, 500, fModal) {}
    std::vector<std::string> ops;

    // Unlike the other overrides this one does not go on to the base; recording the number is all
    // it does.
    void Pressed(int iId) override { ops.push_back("pressed " + std::to_string(iId)); }
    void OnButtonSaveClicked() override
    {
        // The record comes before the base call, so ops holds the operation even when the base
        // goes on to end the dialog.
        ops.push_back("save");
        JnWinDialog::OnButtonSaveClicked();
    }
    void OnButtonLoadClicked() override
    {
        ops.push_back("load");
        JnWinDialog::OnButtonLoadClicked();
    }
    void Yes() override
    {
        ops.push_back("yes");
        JnWinDialog::Yes();
    }
    void No() override
    {
        ops.push_back("no");
        JnWinDialog::No();
    }
    void OKed() override
    {
        ops.push_back("ok");
        JnWinDialog::OKed();
    }
    void Cancelled() override
    {
        ops.push_back("cancel");
        JnWinDialog::Cancelled();
    }
    void Help() override
    {
        ops.push_back("help");
        JnWinDialog::Help();
    }
};

void Click(Window& window, int iId)
{
    // The real push button is clicked, so no modal loop or script is needed. A missing button
    // leaves this helper but not the calling test, as ASSERT_NE returns from the function it
    // stands in.
    auto* p = qobject_cast<QPushButton*>(window.GetItemHandle(iId));
    ASSERT_NE(p, nullptr) << iId;
    p->click();
}

using DialogTest = WinBaseTest;
} // namespace

TEST_F(DialogTest, ADialogFromItsTemplateIsDrivenThroughTheScript)
{
    ScriptedUi ui;
    TestFrame frame;
    // The script has to be in place before the dialog is built, since the constructor does not
    // return until a button has ended the dialog.
    ui.Dialog(kDlgLogin, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Login");
        d.Type(kCtlLoginName, "alice");
        d.Press(IDOK);
    });
    LoginDialog login(&frame);
    EXPECT_EQ(login.Result(), IDOK);
    EXPECT_EQ(login.NeedUpdate(), 1);
    EXPECT_EQ(login.strName, "alice");
    // Nothing left pending means that the scripted step was really used by the dialog.
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DialogTest, ALoginOpenedFromAnotherDialogIsDrivenByTheSameScript)
{
    class Outer : public JnWinDialog {
    public:
        // Show runs in the constructor body, when the object is already an Outer with its members
        // built, so the Pressed override is reached and may write strInnerName. An override in a
        // class derived from Outer would not be.
        explicit Outer(Window* pParent) : JnWinDialog(pParent, 500) { Show(); }
        void Pressed(int iId) override
        {
            if (iId != 3) return;
            // Building the login runs it to its end, so the outer dialog's press is still being
            // handled while the inner dialog is open.
            LoginDialog login(this);
            strInnerName = login.strName;
        }
        std::string strInnerName;
    };
    ScriptedUi ui;
    TestFrame frame;
    Window* pActiveInside = nullptr;
    ui.Dialog(500, [](RyDialogDriver& d) {
          d.Press(3);
          d.Press(IDOK);
      }).Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        // The inner dialog is a local of Pressed and is gone when the checks run, so this pointer
        // is compared but not followed.
        pActiveInside = frame.hGetActiveDialog();
        d.Type(kCtlLoginName, "bob");
        d.Press(IDOK);
    });
    Outer outer(&frame);
    EXPECT_EQ(outer.Result(), IDOK);
    EXPECT_EQ(outer.strInnerName, "bob");
    EXPECT_NE(pActiveInside, nullptr);
    EXPECT_NE(pActiveInside, &outer);
    // Both dialogs have hidden the palettes, which makes 2; the inner one has been destroyed and
    // gave one enable, while the outer one is still alive and owes its own.
    EXPECT_EQ(Calls("JNDisablePalettes"), 2);
    EXPECT_EQ(Calls("JNEnablePalettes"), 1);
}

TEST_F(DialogTest, CancelYesAndNoGiveTheirResults)
{
    struct Case {
        int iButton;
        int iResult;
        int fNeedUpdate;
    };
    // The results are written as numbers to pin the values of the button constants. The last
    // column shows that cancelling is the one case that drops the change.
    const Case cases[] = {{IDOK, 1, 1}, {IDCANCEL, 2, 0}, {IDYES, 6, 1}, {IDNO, 7, 1}};
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.Dialog(500, [&](RyDialogDriver& d) {
            // The typing raises the need-update flag before the button is pressed, so the 0 after
            // IDCANCEL means that it was cleared and not that it was never set.
            d.Type(501, "changed");
            d.Press(c.iButton);
        });
        RecordingDialog dialog(nullptr);
        dialog.Show();
        EXPECT_EQ(dialog.Result(), c.iResult) << c.iButton;
        EXPECT_EQ(dialog.NeedUpdate(), c.fNeedUpdate) << c.iButton;
    }
}

TEST_F(DialogTest, OnlyAnEditTheUserChangedSetsNeedUpdate)
{
    RecordingDialog dialog(nullptr);
    SingleLineEdit answer(&dialog, 501);
    answer.SetText("filled by the program");
    EXPECT_EQ(dialog.NeedUpdate(), 0);
    // Choosing a list item is a user's action too, but it does not count as a change. Typing comes
    // last because the two checks for 0 need the flag still unset.
    RyChooseItem(dialog.GetItemHandle(502), 0);
    EXPECT_EQ(dialog.NeedUpdate(), 0);
    RyTypeText(answer.Handle(), "typed");
    EXPECT_EQ(dialog.NeedUpdate(), 1);
}

TEST_F(DialogTest, CancelInAModelessDialogKeepsTheNeedUpdateFlag)
{
    RecordingDialog dialog(nullptr, 0);
    RyTypeText(dialog.GetItemHandle(501), "typed");
    // The same steps in a modal dialog end with the flag at 0; here the result is IDCANCEL as
    // well, but the flag stays at 1.
    Click(dialog, IDCANCEL);
    EXPECT_EQ(dialog.NeedUpdate(), 1);
    EXPECT_EQ(dialog.Result(), IDCANCEL);
}

TEST_F(DialogTest, ButtonsReachTheirOperations)
{
    struct Case {
        int iButton;
        const char* pszOp;
        int fEnded;
        int iResult;
        int iIdles; // the frame's idle work after OK and Yes
    };
    // Save and load end the dialog with 1, the same result as OK, but without the frame's idle
    // work. No also ends without it. Help and the plain button 3 leave the dialog open, so their
    // result column is not checked.
    const Case cases[] = {
        {IDOK, "ok", 1, 1, 1},     {IDCANCEL, "cancel", 1, 2, 0}, {IDYES, "yes", 1, 6, 1},   {IDNO, "no", 1, 7, 0},
        {IDHELP, "help", 0, 0, 0}, {0x8801, "save", 1, 1, 0},     {0x8802, "load", 1, 1, 0}, {3, "pressed 3", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new frame and dialog for each case let ops and the idle count start from nothing.
        TestFrame frame;
        RecordingDialog dialog(&frame, 1);
        Click(dialog, c.iButton);
        // The whole vector is compared, so a button that reached a second operation, such as Yes
        // passing through OKed, would fail here.
        EXPECT_EQ(dialog.ops, std::vector<std::string>{c.pszOp}) << c.iButton;
        EXPECT_EQ(dialog.isEnded(), c.fEnded) << c.iButton;
        if (c.fEnded) {
            EXPECT_EQ(dialog.Result(), c.iResult) << c.iButton;
        }
        EXPECT_EQ(frame.iIdles, c.iIdles) << c.iButton;
    }
}

TEST_F(DialogTest, AModalDialogRegistersWithTheFrameAndKeepsThePalettesHidden)
{
    ScriptedUi ui;
    TestFrame frame;
    // The status line starts with another text, so the Ready text checked at the end must have
    // been written later.
    frame.SetMDIStatusText("Working...");
    std::vector<std::string> progress;
    static std::vector<std::string>* s_pProgress = nullptr;
    s_pProgress = &progress;
    RySetProgressSink([](const char* psz) { s_pProgress->push_back(psz); });
    Window* pActiveInside = nullptr;
    int iDisabledInside = 0;
    // The dialog is held by pointer so that its destructor runs at a chosen moment, with checks
    // before and after it.
    auto pDialog = std::make_unique<RecordingDialog>(&frame);
    ui.Dialog(500, [&](RyDialogDriver& d) {
        pActiveInside = frame.hGetActiveDialog();
        iDisabledInside = Calls("JNDisablePalettes");
        d.Press(IDOK);
    });
    pDialog->Show();
    EXPECT_EQ(pActiveInside, pDialog.get());
    EXPECT_EQ(iDisabledInside, 1);
    // The end of the modal loop does not bring the palettes back; that waits for the destructor,
    // as the count after the reset shows.
    EXPECT_EQ(Calls("JNEnablePalettes"), 0);
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), "");
    pDialog.reset();
    EXPECT_EQ(frame.hGetActiveDialog(), nullptr);
    EXPECT_EQ(Calls("JNEnablePalettes"), 1);
    EXPECT_EQ(frame.GetStatusBar()->GetFieldText(0), "Ready.  Messages:0");
}

TEST_F(DialogTest, TheModalityFormNeitherRegistersNorCentres)
{
    TestFrame frame;
    // Another window is recorded first, so that a dialog overwriting the record can be told from
    // one that leaves it alone.
    Window other;
    frame.SetActiveDialog(&other);
    {
        RecordingDialog modeless(&frame, 0);
        EXPECT_EQ(frame.hGetActiveDialog(), &other);
        EXPECT_EQ(Calls("JNDisablePalettes"), 0);
    }
    // Its destructor still clears the record.
    EXPECT_EQ(frame.hGetActiveDialog(), nullptr);
    // Enabling is paired with disabling: a modeless dialog hid nothing and so brings nothing back.
    EXPECT_EQ(Calls("JNEnablePalettes"), 0);
    {
        RecordingDialog modal(&frame, 1);
        // With the modality passed in, even a modal dialog has not entered itself here, though
        // building it has already hidden the palettes.
        EXPECT_EQ(frame.hGetActiveDialog(), nullptr);
        EXPECT_EQ(Calls("JNDisablePalettes"), 1);
    }
    EXPECT_EQ(Calls("JNEnablePalettes"), 1);
}

TEST_F(DialogTest, AModalDialogIsCentredOnTheDesktop)
{
    RecordingDialog dialog(nullptr);
    Dimension size = dialog.GetSize();
    // The position is already set by construction, without Show. On a 1024 by 768 screen a 300 by
    // 200 dialog would stand at ((1024 - 300) / 2, (768 - 200) / 2), which is (362, 284).
    EXPECT_EQ(dialog.GetPosition(), Point((GetSystemMetrics(SM_CXSCREEN) - size.Width()) / 2,
                                          (GetSystemMetrics(SM_CYSCREEN) - size.Height()) / 2));
}

TEST_F(DialogTest, WithoutAFrameNothingIsRecorded)
{
    // This test means something only without a main frame, so it stops if one is set. OK and
    // DlgGoIdle normally reach the frame's idle work and must here return without it.
    ASSERT_EQ(pk_APP->pkMainFrame, nullptr);
    RecordingDialog dialog(nullptr);
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.Result(), IDOK);
    DlgGoIdle();
}

TEST_F(DialogTest, HelpShowsTheTopicOfTheDialogOrOfTheFocusedControl)
{
    std::filesystem::create_directory(m_dir.File("help"));
    TestFrame frame(m_dir.File("help").c_str());
    ScriptedUi ui;
    // The expected topics in order: 500 for the Help button, 501 for F1 with the focus in the
    // edit, and 500 for a request that names no control.
    ui.Help(500).Help(501).Help(500);
    RecordingDialog dialog(&frame, 0);
    dialog.Show();
    Click(dialog, IDHELP);
    QWidget* pEdit = dialog.GetItemHandle(501);
    pEdit->activateWindow();
    pEdit->setFocus();
    // Activation and focus arrive as events; without this the F1 key could come before the edit
    // has the focus.
    QApplication::processEvents();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes to the dialog's own widget, so the dialog has to find the focused control
    // itself to reach topic 501.
    QApplication::sendEvent(dialog.Handle(), &f1);
    HelpRequestEvt none(0, 0);
    dialog.HelpRequest(none);
    EXPECT_EQ(ui.Pending(), 0) << testing::PrintToString(ui.log);
}

namespace {
class DrawingDialog : public JnWinDialog {
public:
    DrawingDialog() : JnWinDialog(nullptr, 500, 0) {}
    std::vector<std::string> hooks;
    int fOwnColours = 0;
    Brush own{Color(0, 200, 0)};
    // Returning 0 leaves the colours to the base; returning 1 makes it use the brush and text
    // colour given here. The brush is a member, so the pointer stays valid for the whole draw.
    int SetAttr(HDC, int, uintptr_t, UINT, Brush*& rpBrush, COLORREF& rText) override
    {
        hooks.push_back("attr");
        if (!fOwnColours) return 0;
        rpBrush = &own;
        rText = RGB(0, 0, 0);
        return 1;
    }
    void CalcRect(HDC, int, uintptr_t, RECT&) override { hooks.push_back("rect"); }
    // The 0 says that no text was drawn, and the base then asks ItemName for the words; hence
    // "name" follows "text" in the expected hooks.
    int DrawItemText(HDC, int, uintptr_t, RECT&) override
    {
        hooks.push_back("text");
        return 0;
    }
    const char* ItemName(uintptr_t) override
    {
        hooks.push_back("name");
        return "WWWW";
    }
    void OwnerDraw(DRAWITEMSTRUCT* p) override
    {
        ++iDraws;
        JnWinDialog::OwnerDraw(p);
    }
    int iDraws = 0;
};

QImage Draw(DrawingDialog& dialog, UINT uItem, uintptr_t data, UINT uState, UINT uAction = ODA_DRAWENTIRE)
{
    QImage image(60, 20, QImage::Format_ARGB32);
    // On a white ground, a pixel the drawing did not touch can be recognised.
    image.fill(Qt::white);
    RyDC dc(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = uItem;
    dis.itemData = data;
    dis.itemState = uState;
    dis.itemAction = uAction;
    dis.hDC = &dc;
    dis.rcItem = RECT{0, 0, 60, 20};
    dialog.OwnerDraw(&dis);
    // The painter has to finish before the image is handed back, as it paints into that image.
    dc.Painter().end();
    return image;
}
} // namespace

TEST_F(DialogTest, OwnerDrawnItems)
{
    InitStock();
    struct Case {
        const char* pszName;
        UINT uItem;
        uintptr_t data;
        UINT uState;
        int fOwnColours;
        std::vector<std::string> hooks;
        QColor fill; // the colour at a point inside the item, away from its text
    };
    const QColor white(Qt::white);
    // The hooks show how far each draw gets: no data stops it at once, while an empty box (item
    // -1) and a greyed item stop after the rectangle. White as the fill means that the background
    // was not painted.
    const Case cases[] = {
        {"no item data", 0, 0, 0, 0, {}, white},
        {"an empty box with the focus", static_cast<UINT>(-1), 1, ODS_FOCUS, 0, {"attr", "rect"}, white},
        {"a greyed item", 0, 1, ODS_GRAYED, 0, {"attr", "rect"}, white},
        {"a plain item", 0, 1, 0, 0, {"attr", "rect", "text", "name"}, Color(GetSysColor(COLOR_WINDOW)).ToQt()},
        {"a selected item",
         0,
         1,
         ODS_SELECTED,
         0,
         {"attr", "rect", "text", "name"},
         Color(GetSysColor(COLOR_HIGHLIGHT)).ToQt()},
        {"the dialog's own colours", 0, 1, 0, 1, {"attr", "rect", "text", "name"}, QColor(0, 200, 0)},
    };
    for (const Case& c : cases) {
        DrawingDialog dialog;
        dialog.fOwnColours = c.fOwnColours;
        QImage image = Draw(dialog, c.uItem, c.data, c.uState);
        EXPECT_EQ(dialog.hooks, c.hooks) << c.pszName;
        // The point lies 5 pixels from the right edge of the 60 pixel item and at half its height,
        // clear of the name drawn from the left.
        EXPECT_EQ(QColor(image.pixel(55, 10)), c.fill) << c.pszName;
    }
    // The focus rectangle is all that an empty box with the focus shows.
    DrawingDialog dialog;
    QImage image = Draw(dialog, static_cast<UINT>(-1), 1, ODS_FOCUS);
    int iOutline = 0;
    // Each pixel of the top row that is not white adds 1. The check asks for more than 0 and not
    // for 60, so a dotted line passes too.
    for (int x = 0; x < image.width(); ++x) iOutline += QColor(image.pixel(x, 0)) != white;
    EXPECT_GT(iOutline, 0);
    EXPECT_EQ(QColor(image.pixel(30, 10)), white);
}

TEST_F(DialogTest, AnOwnerDrawnListDrawsThroughItsDialog)
{
    DrawingDialog dialog;
    ListBox items(&dialog, 502);
    items.AddString("first");
    // The data must not be 0, because an item without data is not drawn.
    items.SetItemData(0, 7);
    dialog.Show();
    // Grabbing paints the widget at once, so a draw has happened before the count is read. How
    // often it paints is not fixed, hence at least 1.
    dialog.Handle()->grab();
    EXPECT_GE(dialog.iDraws, 1);
    MEASUREITEMSTRUCT list;
    list.CtlType = ODT_LISTBOX;
    // The 99 is a marker: a list box has it replaced by the height of a line of text, while the
    // other control type below keeps it.
    list.itemHeight = 99;
    dialog.MeasureItem(&list);
    EXPECT_EQ(static_cast<int>(list.itemHeight), dialog.TextSize("Wg").Height());
    MEASUREITEMSTRUCT button;
    button.CtlType = 4;
    button.itemHeight = 99;
    dialog.MeasureItem(&button);
    EXPECT_EQ(button.itemHeight, 99u);
}

TEST_F(DialogTest, RequestsOfATestToolReachQAPartnerCommand)
{
    class Answering : public JnWinDialog {
    public:
        Answering() : JnWinDialog(nullptr, 500, 0) {}
        LONG QAPartnerCommand(HWND hSender, int iCommand, LONG lLen, void* pData) override
        {
            seen = {hSender != nullptr, iCommand, static_cast<int>(lLen), pData != nullptr};
            return 7;
        }
        std::vector<int> seen;
    };
    char szData[] = "Orders";
    COPYDATASTRUCT data;
    data.dwData = 1;
    // The size counts the terminator: "Orders" has 6 letters, so lLen arrives as 7.
    data.cbData = sizeof szData;
    data.lpData = szData;
    RecordingDialog plain(nullptr, 0);
    Event request(WM_COPYDATA, reinterpret_cast<WPARAM>(plain.Handle()));
    request.SetData(&data);
    // The base class answers -1 to a request it does not handle.
    EXPECT_EQ(plain.Dispatch(request), -1);
    Answering answering;
    EXPECT_EQ(answering.Dispatch(request), 7);
    // In order: a sender was given, the command from dwData, the length of 7 bytes, and a data
    // pointer that is not null.
    EXPECT_EQ(answering.seen, (std::vector<int>{1, 1, 7, 1}));
}

TEST_F(DialogTest, DlgGoIdleRunsTheFramesIdleWork)
{
    TestFrame frame;
    // The call names no frame, so the one idle counted below shows that it found the current frame
    // by itself.
    DlgGoIdle();
    EXPECT_EQ(frame.iIdles, 1);
}
