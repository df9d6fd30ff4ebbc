// The large-property editor base (captions, the read-only answer and its one edit check)
// and the multi-line editor (its edit, commands, their states and the text limit).
#include "winbase/main/jnwinlpeditor.h"

#include "winbase/controls/rymultilinedisplay.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/model_fixture.h"
#include "repository/property/jnplainlargeprop.h"
#include "winbase/tests/winbase_fixture.h"
#include "resources/ids/objects.h"
#include "resources/ids/ui/largeprop.h"

#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {
// The object is optional. When it is left out the editor takes the one the property belongs to, as
// the caption test checks.
class TestPropEditor : public JnWinLargePropEditor {
public:
    TestPropEditor(JnLargeProperty* pProp, JnObj* pObj = nullptr) : JnWinLargePropEditor(1030, 0, pProp, pObj) {}
};

// Replaces the storing step of a save by one that keeps the text and gives whatever answer the
// test has chosen, so both a successful and a refused save can be played through.
class TestTextEditor : public JnWinMultiLineEditorWin {
public:
    explicit TestTextEditor(JnLargeProperty* pProp) : JnWinMultiLineEditorWin(1030, pProp, nullptr) { Show(); }
    int fStoreText() override
    {
        ++iStores;
        // Kept before the answer is given, so a refused save also updates strStored.
        strStored = Edit().GetText().c_str();
        return fStoreAnswer;
    }
    int iStores = 0;
    int fStoreAnswer = 1;
    std::string strStored;
};

class LargePropEditorTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The model comes first and the GUI application before any window. The settings file is
        // pointed into the temporary directory before the frame is made, so the frame works on the
        // test's own settings.
        ModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pFrame = std::make_unique<TestFrame>();
        m_pFrame->Show();
        m_pObj = NewObj("X");
    }
    void TearDown() override
    {
        // The properties refer to an object of the model, so they go before the base takes the
        // model down.
        m_props.clear();
        m_pFrame.reset();
        ModelTest::TearDown();
    }
    // The fixture owns the property, and the pointer stays good until TearDown. The vector holds
    // pointers, so its growth does not move earlier properties.
    JnPlainLargeProperty* Prop(PropType eType)
    {
        m_props.push_back(std::make_unique<JnPlainLargeProperty>(eType, m_pObj));
        return m_props.back().get();
    }
    // The current user loses the permission that the object gives its owner only.
    void TakePermission()
    {
        ASSERT_TRUE(m_pObj->fSetPermission(1, 0, 0));
        auto* pOther = new JnUser("OTTO", "", Sur(kOwn, 6), -1);
        // The new user is entered in the model's list before its id is made the current one, so
        // the id can be looked up.
        meta().Users().Add(pOther, pOther->iGetId());
        mdl().rsurGetUserSur() = pOther->iGetId();
    }
    // Counts this one message id only, so that other reports do not disturb the numbers the tests
    // compare.
    int NoPermissionReports()
    {
        return static_cast<int>(std::count_if(cb().messages.begin(), cb().messages.end(),
                                              [](const RecordedMessage& m) { return m.iId == kMsgNoPermission; }));
    }

    TempDir m_dir;
    std::unique_ptr<TestFrame> m_pFrame;
    JnObj* m_pObj = nullptr;
    std::vector<std::unique_ptr<JnPlainLargeProperty>> m_props;
};
} // namespace

TEST_F(LargePropEditorTest, TheCaptionNamesTheKindOfThePropertyAndTheObject)
{
    // The last two cases have no kind name. The caption then begins with the colon, for a number
    // such as 11 as well as for a type that has a name in the code.
    struct Case {
        PropType eType;
        const char* pszCaption;
    } const cases[] = {
        {LP_ACTIONDIAGRAM, "Action Diagram: X"},
        {LP_NARRATIVE, "Narrative: X"},
        {LP_MESSAGE, "Message: X"},
        {LP_ORIGINALNAME, "Original Name: X"},
        {LP_PAGE, "Page: X"},
        {static_cast<PropType>(11), ": X"},
        {LP_EXPIRYDATE, ": X"},
    };
    for (const Case& c : cases) {
        TestPropEditor editor(Prop(c.eType));
        EXPECT_EQ(editor.GetCaption(), c.pszCaption) << c.eType;
        EXPECT_EQ(editor.pkGetObject(), m_pObj) << "the property's object";
        EXPECT_TRUE(editor.fIsLargePropEditor());
        EXPECT_FALSE(editor.fIsReadOnly());
    }
}

TEST_F(LargePropEditorTest, AReadOnlyWindowIsTaggedAndChecksTheFirstChangeOnce)
{
    TakePermission();
    TestPropEditor editor(Prop(LP_NARRATIVE));
    // The tag stands between the kind and the object's name, with no blank before the name.
    EXPECT_EQ(editor.GetCaption(), "Narrative:  [(Read-Only)]X");
    EXPECT_TRUE(editor.fIsReadOnly());
    // Taken after the editor is built, so only reports caused by the changes are counted. Two
    // changes must add one report, not two.
    int iBefore = NoPermissionReports();
    editor.SetChanged();
    editor.SetChanged();
    EXPECT_EQ(NoPermissionReports(), iBefore + 1);
}

TEST_F(LargePropEditorTest, ALevelThatMayNotBeUsedMakesTheWindowReadOnly)
{
    // The user keeps the permission here, so the level alone must be enough to make the window
    // read-only.
    m_apLevel[1]->CanUse() = 0;
    TestPropEditor editor(Prop(LP_LABEL));
    EXPECT_EQ(editor.GetCaption(), "Label:  [(Read-Only)]X");
}

TEST_F(LargePropEditorTest, TheMultiLineEditorEditsThroughItsCommandsAndTheirStates)
{
    // Created with new and closed by CloseWindow at the end, after which neither the editor nor
    // the reference to its edit is used.
    auto* pEditor = new TestTextEditor(Prop(LP_NARRATIVE));
    MultiLineEdit& edit = pEditor->Edit();
    EXPECT_EQ(edit.GetTextLimit(), kMultiLineEditLimit);
    EXPECT_FALSE(edit.isReadOnly());
    edit.SetText("line one\r\nline two");
    EXPECT_FALSE(pEditor->fHasBeenChanged()) << "the program's text is no change";
    EXPECT_EQ(edit.GetText(), "line one\r\nline two");

    Menu menu;
    // Relies on the edit commands having consecutive ids, with copy the lowest and undo the
    // highest.
    for (int iId = kCmdEditCopy; iId <= kCmdEditUndo; ++iId) menu.AppendItem(iId, "item");
    // Sends the event that comes when a menu is about to open, which lets the editor enable or
    // disable its items, and then reads four of them as a string of ones and zeros.
    auto States = [&] {
        MenuInitEvt init(&menu);
        pEditor->Dispatch(init);
        std::string s;
        for (int iId : {kCmdEditCopy, kCmdEditCut, kCmdEditDelete, kCmdEditUndo}) s += menu.isEnabled(iId) ? '1' : '0';
        return s;
    };
    auto Command = [&](int iId) {
        MenuCommandEvt evt(iId, 0);
        pEditor->Dispatch(evt);
    };
    EXPECT_EQ(States(), "0000") << "copy, cut, delete, undo";

    Command(kCmdEditSelectAll);
    int iStart, iEnd;
    edit.GetSelection(iStart, iEnd);
    EXPECT_EQ(iStart, 0);
    // A line break counts as one position in a selection although the text returns it as two
    // characters: 8 + 1 + 8 = 17.
    EXPECT_EQ(iEnd, 17);
    EXPECT_EQ(States(), "1110");
    Command(kCmdEditCopy);
    // Drops the selection and leaves the caret at the end, so the paste adds to the text instead
    // of replacing it.
    edit.SetSelection(-1, -1);
    Command(kCmdEditPaste);
    EXPECT_EQ(edit.GetText(), "line one\r\nline twoline one\r\nline two");
    EXPECT_TRUE(pEditor->fHasBeenChanged());
    // Nothing is selected after a paste, so only undo is available.
    EXPECT_EQ(States(), "0001");
    Command(kCmdEditUndo);
    EXPECT_EQ(edit.GetText(), "line one\r\nline two");
    edit.SetSelection(0, 5);
    Command(kCmdEditCut);
    EXPECT_EQ(edit.GetText(), "one\r\nline two");
    // "one" and the line break are four positions, so deleting them joins the rest into a single
    // line.
    edit.SetSelection(0, 4);
    Command(kCmdEditDelete);
    EXPECT_EQ(edit.GetText(), "line two");

    // The text saved below is made of these letters alone, so the typing takes the place of "line
    // two". Of the 100 letters too many, none gets in.
    RyTypeText(edit.Handle(), std::string(kMultiLineEditLimit + 100, 'a').c_str());
    EXPECT_EQ(edit.GetTextLen(), kMultiLineEditLimit) << "text beyond the limit is refused";

    pEditor->fStoreAnswer = 0;
    // A refused store must leave the change mark set, or the window could later be closed as if
    // the text had been saved.
    EXPECT_FALSE(pEditor->fSave());
    EXPECT_TRUE(pEditor->fHasBeenChanged());
    pEditor->fStoreAnswer = 1;
    EXPECT_TRUE(pEditor->fSave());
    EXPECT_FALSE(pEditor->fHasBeenChanged());
    EXPECT_EQ(pEditor->strStored, std::string(kMultiLineEditLimit, 'a'));
    pEditor->CloseWindow();
}

TEST_F(LargePropEditorTest, AReadOnlyMultiLineEditorHasAReadOnlyEdit)
{
    TakePermission();
    auto* pEditor = new TestTextEditor(Prop(LP_NARRATIVE));
    EXPECT_TRUE(pEditor->Edit().isReadOnly());
    pEditor->CloseWindow();
}

TEST_F(LargePropEditorTest, TheMultiLineDisplayIsAReadOnlyPane)
{
    TestPropEditor editor(Prop(LP_NARRATIVE));
    RyMultiLineDisplay pane(&editor, 200, Point(0, 0), Dimension(120, 60));
    // Checked with ASSERT, because the casts and calls below need a real widget.
    ASSERT_NE(pane.Handle(), nullptr);
    auto* pWidget = qobject_cast<QTextEdit*>(pane.Handle());
    ASSERT_NE(pWidget, nullptr);
    EXPECT_TRUE(pWidget->isReadOnly());
    // Being read-only stops the user's typing, not the program, so output can still be added.
    pane.AppendText("Build started\r\n");
    EXPECT_EQ(pane.GetText(), "Build started\r\n");
}
