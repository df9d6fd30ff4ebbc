// The editor window base: the save question on closing, closing without it, read-only
// menu items, the placement key of a caption, the system menu and the frame's list of
// open editors.
#include "winbase/main/jnwinmdichild.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryguicore/rymodal.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "winbase/tests/winbase_fixture.h"
#include "resources/ids/ui/mainframe.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

namespace {
// The tests open editors under a TestFrame and check closing, change tracking, menus, placement,
// focus keys and the frame's window list. TestEditor replaces saving and the read-only state with
// settable answers, while closing runs through the base class. EditorTest supplies the model, a
// temporary profile and the frame. A closed editor stays readable until the frame's
// CleanUpWindows, so results are checked before that call.
class TestEditor : public JnWinMDIChild {
public:
    TestEditor(JnObj* pObj, unsigned uKind = 1030) : JnWinMDIChild(uKind, 0, pObj) { Show(); }
    // Counts the attempt and returns the prepared answer; an answer of 0 makes CloseWindow keep
    // the editor open.
    int fSave() override
    {
        ++iSaves;
        return fSaveAnswer;
    }
    // The flag can only add read-only state: when it is 0, the base class still decides.
    int fIsReadOnly() override { return fReadOnly || JnWinMDIChild::fIsReadOnly(); }
    void DisableMenuItem(int iId) override { disabled.push_back(iId); }
    int iSaves = 0;
    int fSaveAnswer = 1;
    int fReadOnly = 0;
    std::vector<int> disabled;
};

// Runs each test with its own profile file, set before the frame is made so that window placement
// is written to the temporary directory.
class EditorTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pFrame = std::make_unique<TestFrame>();
        m_pFrame->Show();
    }
    void TearDown() override
    {
        // The frame goes before the model is torn down, so no frame outlives the model its
        // editors' objects belong to.
        m_pFrame.reset();
        ModelTest::TearDown();
    }
    // A changed editor on a stored object, captioned with the object's name.
    TestEditor* ChangedEditor(const char* pszName)
    {
        auto* pEditor = new TestEditor(NewObj(pszName));
        pEditor->SetCaption(pszName);
        pEditor->SetChanged();
        return pEditor;
    }
    // Compares pointers in the frame's list without touching the editor itself.
    int isOpen(TestEditor* pEditor)
    {
        const auto& open = m_pFrame->rkGetChildWindows();
        return std::find(open.begin(), open.end(), pEditor) != open.end();
    }

    TempDir m_dir;
    std::unique_ptr<TestFrame> m_pFrame;
};
} // namespace

TEST_F(EditorTest, TheSaveQuestionDecidesWhetherTheWindowCloses)
{
    struct Case {
        const char* pszName;
        int iAnswer;
        int fSaveAnswer;
        int fClosed;
        // Cancel keeps the window without saving, No closes it without saving, and Yes closes it
        // only if fSave succeeds. With Yes and an answer of 0, the save is tried once and the
        // window stays open.
        int iSaves;
    } cases[] = {
        {"cancel", IDCANCEL, 1, 0, 0},
        {"no", IDNO, 1, 1, 0},
        {"yes, saved", IDYES, 1, 1, 1},
        {"yes, not saved", IDYES, 0, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        // The %s in the name must appear unchanged in the question; a caption used as a format
        // string would not match the scripted text.
        std::string strCaption = std::string("Orders 100%s ") + c.pszName;
        ui.Message(("'" + strCaption + "' has been modified\n\nSave Changes?").c_str(), c.iAnswer);
        TestEditor* pEditor = ChangedEditor(strCaption.c_str());
        pEditor->fSaveAnswer = c.fSaveAnswer;
        pEditor->CloseWindow();
        EXPECT_EQ(ui.Pending(), 0) << c.pszName;
        EXPECT_EQ(pEditor->iSaves, c.iSaves) << c.pszName;
        EXPECT_EQ(pEditor->fIsClosed(), c.fClosed) << c.pszName;
        EXPECT_EQ(isOpen(pEditor), !c.fClosed) << c.pszName;
        // An editor that refused to close is still the test's to delete. A closed one is left to
        // CleanUpWindows, so deleting it here too would free it twice.
        if (!c.fClosed) delete pEditor;
        m_pFrame->CleanUpWindows();
    }
}

TEST_F(EditorTest, WindowsThatNeedNoSavingCloseWithoutTheQuestion)
{
    struct Case {
        const char* pszName;
        // Lambdas without captures convert to this plain function pointer, which keeps the table
        // simple.
        void (*pfnPrepare)(TestEditor*);
    } cases[] = {
        {"deleted object", [](TestEditor* p) { p->pkGetObject()->UnStore(); }},
        {"read-only", [](TestEditor* p) { p->fReadOnly = 1; }},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        TestEditor* pEditor = ChangedEditor(c.pszName);
        c.pfnPrepare(pEditor);
        EXPECT_EQ(pEditor->fNeedToSave(), 0) << c.pszName;
        pEditor->CloseWindow();
        EXPECT_TRUE(pEditor->fIsClosed()) << c.pszName;
        // An empty log shows that no question was put at all, not merely that one was answered.
        EXPECT_TRUE(ui.log.empty()) << c.pszName;
        m_pFrame->CleanUpWindows();
    }
}

TEST_F(EditorTest, ALoadingWindowDoesNotBecomeChanged)
{
    auto pEditor = std::make_unique<TestEditor>(NewObj("Orders"));
    // The count is taken after the object is made, so only the effects of SetChanged are measured.
    int iChanges = mdl().ChangeCount();
    pEditor->SetLoading(1);
    // During loading, SetChanged leaves both the editor's flag and the model's change count alone;
    // the same call after loading raises the count by exactly one.
    pEditor->SetChanged();
    EXPECT_FALSE(pEditor->fHasBeenChanged());
    EXPECT_EQ(mdl().ChangeCount(), iChanges);
    pEditor->SetLoading(0);
    pEditor->SetChanged();
    EXPECT_TRUE(pEditor->fHasBeenChanged());
    EXPECT_EQ(mdl().ChangeCount(), iChanges + 1);
    EXPECT_TRUE(pEditor->fNeedToSave());
    // A changed editor alone does not make the frame report unsaved work; here it does so only
    // once auto-save is marked as running.
    EXPECT_FALSE(m_pFrame->HasAnythingToSave());
    m_pFrame->SetAutoSaveRunning(1);
    EXPECT_TRUE(m_pFrame->HasAnythingToSave());
}

TEST_F(EditorTest, AReadOnlyWindowDisablesItsRegisteredItemsEachTimeTheMenuOpens)
{
    auto pEditor = std::make_unique<TestEditor>(NewObj("Orders"));
    pEditor->RegisterMenuItem(kCmdSave, MIT_READONLY);
    Menu menu{ResID(kMenuMain)};
    MenuInitEvt open(&menu);
    pEditor->MenuInit(open);
    EXPECT_TRUE(menu.isEnabled(kCmdSave));
    EXPECT_FALSE(pEditor->fIsMIReadOnly(kCmdSave));
    pEditor->fReadOnly = 1;
    for (int i = 0; i < 2; ++i) {
        // Enabling the item again before each opening proves that MenuInit disables it every time
        // and does not rely on the state it left last time.
        menu.EnableItem(kCmdSave);
        pEditor->MenuInit(open);
        EXPECT_FALSE(menu.isEnabled(kCmdSave)) << i;
    }
    // Two entries for two read-only openings also show that the first opening, while the editor
    // was writable, disabled nothing.
    EXPECT_EQ(pEditor->disabled, (std::vector<int>{kCmdSave, kCmdSave}));
    EXPECT_TRUE(pEditor->fIsMIReadOnly(kCmdSave));
    // An item that was never registered as MIT_READONLY is not reported, even in a read-only
    // window.
    EXPECT_FALSE(pEditor->fIsMIReadOnly(kCmdOpen));
}

TEST_F(EditorTest, TheCaptionChoosesThePlacementKey)
{
    struct Case {
        const char* pszCaption;
        int fObject;
        // Without an object, known titles give the key and other captions give an empty one;
        // "Versions" counts only as the whole caption, so "Versions of Sales" has no key. With an
        // object, the kind of window is taken from the caption: "Customer - Object properties"
        // gives "Object properties", and a bare "Customer" gives "Entity".
        const char* pszKey;
    } cases[] = {
        {"Shell Build - nmake", 0, "Shell Build Position"},
        {"Model Editor - Sales", 0, "Model Editor"},
        {"Generate and Build", 0, "Generate and Build"},
        {"Versions", 0, "Versions"},
        {"Versions of Sales", 0, ""},
        {"Something else", 0, ""},
        {"Customer - Object properties", 1, "Object properties"},
        {"Narrative of Customer", 1, "Narrative"},
        {"Customer", 1, "Entity"},
    };
    for (const Case& c : cases) {
        TestEditor editor(c.fObject ? NewObj(c.pszCaption) : nullptr);
        editor.SetCaption(c.pszCaption);
        EXPECT_EQ(editor.PlacementKey(), c.pszKey) << c.pszCaption;
    }
    auto* pEditor = new TestEditor(nullptr);
    pEditor->SetCaption("Shell Build - nmake");
    // Closing writes the placement under the caption's key, which is then looked for in the
    // profile file chosen in SetUp.
    pEditor->CloseWindow();
    EXPECT_NE(ReadFileBytes(m_dir.File("Tarn.ini")).find("Shell Build Position="), std::string::npos);
    m_pFrame->CleanUpWindows();
}

TEST_F(EditorTest, TheSystemMenuIsRebuilt)
{
    TestEditor editor(nullptr);
    Menu* pSystem = editor.GetSystemMenu();
    ASSERT_NE(pSystem, nullptr);
    std::vector<std::string> texts;
    for (int i = 0; i < pSystem->GetItemCount(); ++i) texts.push_back(pSystem->GetItemTextAt(i).str());
    EXPECT_EQ(texts, (std::vector<std::string>{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "",
                                               "&Close\tCtrl+F4", "Nex&t\tCtrl+F6"}));
    // The separator, which appears as an empty text, takes position 5, so Close is at 6 and the
    // next-window item at 7.
    EXPECT_EQ(pSystem->GetItemID(6), SC_CLOSE);
    EXPECT_EQ(pSystem->GetItemID(7), SC_NEXTWINDOW);
}

TEST_F(EditorTest, TheFrameFindsOpenEditorsAndForgetsClosedOnes)
{
    JnObj* pCustomer = NewObj("Customer");
    auto* pFirst = new TestEditor(pCustomer);
    auto* pSecond = new TestEditor(nullptr, 1812);
    // A null object matches any editor of the given kind, while a given object must match as well.
    // That is why the customer with kind 1812 finds nothing: the editor of that kind has no
    // object.
    EXPECT_EQ(m_pFrame->poFindWindowByObj(nullptr, 1030), pFirst);
    EXPECT_EQ(m_pFrame->poFindWindowByObj(pCustomer, 1030), pFirst);
    EXPECT_EQ(m_pFrame->poFindWindowByObj(pCustomer, 1812), nullptr);
    EXPECT_EQ(m_pFrame->poFindWindowByObj(nullptr, 1812), pSecond);
    // The text is set while the editor is inactive and reaches the status bar's field 1 when the
    // frame activates it.
    pSecond->SetMDIStatusText("Line 1");
    m_pFrame->SetActiveMDIChild(pSecond, 1);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetFieldText(1), RyString("Line 1"));
    pFirst->CloseWindow();
    // The closed editor is no longer found even before CleanUpWindows takes it off the list.
    EXPECT_EQ(m_pFrame->poFindWindowByObj(nullptr, 1030), nullptr);
    m_pFrame->CleanUpWindows();
    EXPECT_EQ(m_pFrame->rkGetChildWindows().size(), 1u);
    pSecond->CloseWindow();
    // Closing the active editor also clears the active child and the status text it had supplied.
    EXPECT_EQ(m_pFrame->pkGetActiveChild(), nullptr);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetFieldText(1), RyString(""));
}

TEST_F(EditorTest, TheActiveEditorsKeysMoveAmongItsControlsOnlyWithDialogKeysOn)
{
    auto* pEditor = new TestEditor(nullptr, 1812);
    QWidget* pRoot = pEditor->Handle();
    auto* pName = new QLineEdit(pRoot);
    auto* pNote = new QLineEdit(pRoot);
    auto* pOk = new QPushButton("OK", pRoot);
    auto* pCancel = new QPushButton("Cancel", pRoot);
    // The identifier in this property marks the button that Escape presses; Return goes to the
    // default button instead.
    pCancel->setProperty("ryId", IDCANCEL);
    pOk->setDefault(true);
    int nOk = 0, nCancel = 0;
    QObject::connect(pOk, &QPushButton::clicked, [&nOk] { ++nOk; });
    QObject::connect(pCancel, &QPushButton::clicked, [&nCancel] { ++nCancel; });
    // Widgets added to a parent that is already visible stay hidden until shown, and hidden ones
    // cannot take part in moving the focus.
    for (QWidget* w : {static_cast<QWidget*>(pName), static_cast<QWidget*>(pNote), static_cast<QWidget*>(pOk),
                       static_cast<QWidget*>(pCancel)})
        w->show();
    // Feeds a key press straight to the frame's message filter; a true result means the frame used
    // the key and the control should not see it.
    auto Key = [this](QWidget* pTarget, int iKey) {
        MSG msg;
        msg.hwnd = pTarget;
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(iKey);
        return m_pFrame->PreTranslateMessage(&msg);
    };
    m_pFrame->SetActiveMDIChild(pEditor, 1);
    EXPECT_FALSE(Key(pName, Qt::Key_Tab));
    pEditor->EnableDialogKeys(1);
    EXPECT_TRUE(Key(pName, Qt::Key_Tab));
    EXPECT_EQ(pRoot->focusWidget(), pNote);
    EXPECT_TRUE(Key(pNote, Qt::Key_Backtab));
    EXPECT_EQ(pRoot->focusWidget(), pName);
    // Down is left to a line edit but moves on from a button, here from OK to Cancel.
    EXPECT_FALSE(Key(pName, Qt::Key_Down));
    EXPECT_TRUE(Key(pOk, Qt::Key_Down));
    EXPECT_EQ(pRoot->focusWidget(), pCancel);
    EXPECT_FALSE(Key(pName, Qt::Key_F5));
    // A multi-line editor needs Tab and Return for its own text, so the frame must not take them
    // from it.
    auto* pText = new QPlainTextEdit(pRoot);
    EXPECT_FALSE(Key(pText, Qt::Key_Tab));
    EXPECT_FALSE(Key(pText, Qt::Key_Return));
    EXPECT_TRUE(Key(pName, Qt::Key_Return));
    EXPECT_TRUE(Key(pName, Qt::Key_Escape));
    // Of the two Return presses only the one in the line edit clicked OK, so the count is 1.
    EXPECT_EQ(nOk, 1);
    EXPECT_EQ(nCancel, 1);
    // Keys aimed at a widget outside the active editor are not taken.
    EXPECT_FALSE(Key(m_pFrame->Handle(), Qt::Key_Tab));
    m_pFrame->SetActiveMDIChild(pEditor, 0);
    EXPECT_FALSE(Key(pName, Qt::Key_Return));
    EXPECT_EQ(nOk, 1);
}

TEST_F(EditorTest, TheWindowMenuListsTheOpenEditors)
{
    Menu menu;
    auto* pWindow = new Menu;
    pWindow->AppendItem(kCmdCascade, "&Cascade");
    menu.AppendItem(pWindow, "&Window");
    menu.SetAutoUpdate(0);
    m_pFrame->ChangeMenu(&menu);
    TestEditor first(nullptr);
    first.SetCaption("Model Editor");
    TestEditor second(nullptr, 1812);
    second.SetCaption("Orders 100% - Object properties");
    for (int iRound = 0; iRound < 2; ++iRound) {
        // Sending the signal directly makes the frame fill the menu without showing it. The second
        // round proves that the old entries are replaced, not added to.
        emit pWindow->Handle()->aboutToShow();
        std::vector<std::string> texts;
        for (QAction* pAction : pWindow->Handle()->actions()) texts.push_back(pAction->text().toStdString());
        EXPECT_EQ(texts,
                  (std::vector<std::string>{"&Cascade", "", "&1 Model Editor", "&2 Orders 100% - Object properties"}))
            << iRound;
    }
    // Position 3 follows "&Cascade", the separator and the first editor, so triggering it must
    // activate the second editor.
    pWindow->Handle()->actions().at(3)->trigger();
    EXPECT_EQ(m_pFrame->GetActiveMDIChild(), &second);
    // The menu is local to this test while the frame lives until TearDown, so it is detached
    // before it is destroyed.
    m_pFrame->ChangeMenu(nullptr);
}
