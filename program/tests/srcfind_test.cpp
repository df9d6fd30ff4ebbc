// Find and replace in the source view: the document's search, the find and the replace
// dialogs driven by their controls, Find Next shared by every view, Replace, Replace All as
// one undo step and its refusals.
#include "program/tests/srcview_fixture.h"

#include "program/srcedit/csourcefinddlg.h"

#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydbcs.h"
#include "resources/ids/ui/srcedit.h"

#include <functional>
#include <optional>

namespace {

using Lines = std::vector<std::string>;

// The open dialog, driven as the user would.
RyDialogDriver Driver()
{
    // The dialog is looked up here and not created, so a find or replace command must have opened
    // one first. It has to be fetched anew after each action, as the action closes it.
    CSourceFindDlg* pDialog = CSourceViewMfc::pGetFindDialog();
    EXPECT_TRUE(pDialog);
    // Whatever the driver complains about becomes a failure of the running test. ADD_FAILURE does
    // not stop the test, so the later checks still run.
    return RyDialogDriver(pDialog, [](const std::string& strWhat) { ADD_FAILURE() << strWhat; });
}

} // namespace

TEST_F(SrcViewTest, TheDocumentsSearch)
{
    struct Case {
        const char* pszName;
        Lines text;
        std::string strFind;
        CSourcePos start;
        int fUp, fCase, fWord;
        std::optional<CSourcePos> found;
    };
    const Case cases[] = {
        {"whole word: not inside a word", {"concatenate"}, "cat", {0, 0}, 0, 0, 1, std::nullopt},
        {"whole word: a parenthesis is no white space", {"(cat)"}, "cat", {0, 0}, 0, 0, 1, std::nullopt},
        {"whole word between blanks and at the line's ends",
         {"(cat)", "x cat\tcat"},
         "cat",
         {0, 0},
         0,
         0,
         1,
         CSourcePos{2, 1}},
        {"without whole word inside a word", {"concatenate"}, "cat", {0, 0}, 0, 0, 0, CSourcePos{3, 0}},
        {"case ignored", {"a CAT"}, "cat", {0, 0}, 0, 0, 0, CSourcePos{2, 0}},
        {"case matched", {"a CAT cat"}, "cat", {0, 0}, 0, 1, 0, CSourcePos{6, 0}},
        {"case ignored above 127", {"x \xC9t\xE9"}, "\xE9T\xC9", {0, 0}, 0, 0, 0, CSourcePos{2, 0}},
        {"down from a column skips what lies before it", {"cat cat"}, "cat", {1, 0}, 0, 0, 0, CSourcePos{4, 0}},
        {"up finds the last one starting at or before the start",
         {"cat cat cat"},
         "cat",
         {5, 0},
         1,
         0,
         0,
         CSourcePos{4, 0}},
        {"up goes on to the lines above, from their ends",
         {"cat cat", "dog"},
         "cat",
         {1, 1},
         1,
         0,
         0,
         CSourcePos{4, 0}},
        {"the start line is clamped to the last", {"a", "cat"}, "cat", {0, 9}, 0, 0, 0, CSourcePos{0, 1}},
        {"no wrap around the end", {"cat", "dog"}, "cat", {0, 1}, 0, 0, 0, std::nullopt},
        {"a text longer than every line", {"cat"}, std::string(200000, 'c'), {0, 0}, 0, 0, 0, std::nullopt},
        {"an empty text is found at the start", {"abc"}, "", {2, 0}, 0, 0, 0, CSourcePos{2, 0}},
        {"a lone lead byte is a byte like any", {"ab\x82", "\x82"}, "\x82", {3, 0}, 0, 0, 0, CSourcePos{0, 1}},
    };
    // In code page 932 the byte 0x82 opens a two-byte character, which the last case needs in
    // order to have a lead byte with nothing after it.
    int iOld = RySetLeadByteCodePage(932);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SrcViewTestDoc doc;
        doc.ResetContents();
        for (size_t i = 0; i < c.text.size(); ++i) doc.InsertText(0, static_cast<int>(i), c.text[i]);
        CSourceSearch s;
        // The search gets a bare pointer and a length, so the case's string has to outlive the
        // call. It does, since the table lasts for the whole test.
        s.pszText = c.strFind.c_str();
        s.iLength = static_cast<int>(c.strFind.size());
        s.iStartCol = c.start.col;
        s.iStartLine = c.start.line;
        s.fUp = c.fUp;
        s.fMatchCase = c.fCase;
        s.fWholeWord = c.fWord;
        // No text position is negative, so a search that reports success without filling in the
        // position fails the comparison below.
        CSourcePos found{-1, -1};
        int fFound = doc.FindText(s, &found);
        // The flag is checked for every case, the position only where a hit is expected.
        EXPECT_EQ(fFound != 0, c.found.has_value());
        if (c.found) {
            EXPECT_EQ(found, *c.found);
        }
    }
    // The setting outlives this test, so the old page is put back for those that follow.
    RySetLeadByteCodePage(iOld);
}

TEST_F(SrcViewTest, TheFindDialogSelectsTheNextOccurrenceAndAnUpSearchDoesNotFindItAgain)
{
    SrcViewWindow w({"cat dog cat"});
    w.view().OnCommand(kSrcCmdEditFind);
    {
        RyDialogDriver d = Driver();
        EXPECT_EQ(d.TemplateID(), kDlgSrcFind);
        EXPECT_TRUE(d.isChecked(kCtlSrcDown));
        d.Type(kCtlSrcFindWhat, "cat");
        d.Press(IDOK);
    }
    // Each action closes the dialog.
    EXPECT_FALSE(CSourceViewMfc::pGetFindDialog());
    EXPECT_EQ(w.view().SelectedText(), "cat");
    EXPECT_EQ(w.view().GetSelStart(), (CSourcePos{0, 0}));
    // The caret stands behind the match, at 0 + 3 = 3, and the next search goes on to the second
    // "cat" at column 8.
    EXPECT_EQ(w.view().GetCaret(), (CSourcePos{3, 0}));
    EXPECT_TRUE(CSourceView::CanFindNext());
    w.view().FindNext();
    EXPECT_EQ(w.view().GetSelStart(), (CSourcePos{8, 0}));
    // Up from the selected occurrence finds the one before it.
    w.view().OnCommand(kSrcCmdEditFind);
    {
        RyDialogDriver d = Driver();
        // The selection within one line is the text offered.
        EXPECT_EQ(d.Text(kCtlSrcFindWhat).str(), "cat");
        d.Check(kCtlSrcUp);
        d.Press(IDOK);
    }
    // The document's upward search accepts a match that starts right at its start column. Begun at
    // column 8, it would return the selected occurrence again, so column 0 shows that the view
    // starts farther back.
    EXPECT_EQ(w.view().GetSelStart(), (CSourcePos{0, 0}));
    // And up from there finds nothing: the search does not wrap.
    ui.Message("Cannot find the string 'cat'", IDOK);
    w.view().FindNext();
    // A scripted message stays pending until it has been shown, so zero proves that the box came
    // up.
    EXPECT_EQ(ui.Pending(), 0);
    // A failed search also takes away the selection of the earlier match.
    EXPECT_FALSE(w.view().fHasSelection());
}

TEST_F(SrcViewTest, NotFoundSaysSoAndFindNextWorksInAnotherView)
{
    // The last search belongs to the class and not to one view, so this also checks that no search
    // is left over from an earlier test.
    EXPECT_FALSE(CSourceView::CanFindNext());
    SrcViewWindow a({"alpha"});
    a.view().OnCommand(kSrcCmdEditFind);
    // The answer has to be scripted before the button is pressed, because the message comes up
    // while the press is being handled.
    ui.Message("Cannot find the string 'x'", IDOK);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcFindWhat, "x");
        d.Press(IDOK);
    }
    EXPECT_EQ(ui.Pending(), 0);
    a.view().OnCommand(kSrcCmdEditFind);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcFindWhat, "needle");
        d.Check(kCtlSrcMatchCase);
        ui.Message("Cannot find the string 'needle'", IDOK);
        d.Press(IDOK);
    }
    EXPECT_EQ(ui.Pending(), 0);
    SrcViewWindow b({"hay Needle hay needle"});
    // This view never opened a dialog. Text and match case both come from the search that failed
    // in the other view: with case ignored the hit would be "Needle" at column 4, with case
    // matched it is "needle" at column 15.
    b.view().FindNext();
    EXPECT_EQ(b.view().GetSelStart(), (CSourcePos{15, 0}));
    EXPECT_EQ(b.view().SelectedText(), "needle");
}

TEST_F(SrcViewTest, ReplaceReplacesTheSelectedOccurrenceAndOnlySelectsOtherwise)
{
    SrcViewWindow w({"dog cat cat"});
    // "dog" selected: no occurrence, so Replace only selects the next.
    w.view().SetSelection({0, 0}, {3, 0}, 0);
    w.view().OnCommand(kSrcCmdEditReplace);
    {
        RyDialogDriver d = Driver();
        EXPECT_EQ(d.TemplateID(), kDlgSrcReplace);
        d.Type(kCtlSrcReplaceFindWhat, "cat");
        d.Type(kCtlSrcReplaceWith, "cow");
        d.Press(kCtlSrcReplace);
    }
    EXPECT_EQ(w.Line(0), "dog cat cat");
    EXPECT_EQ(w.view().GetSelStart(), (CSourcePos{4, 0}));
    // Now the selection is one: it is replaced and the next one selected.
    w.view().OnCommand(kSrcCmdEditReplace);
    {
        RyDialogDriver d = Driver();
        // The text to find is not typed this time. The dialog has to offer "cat" by itself, or the
        // replacement checked below would not happen.
        d.Type(kCtlSrcReplaceWith, "cow");
        d.Press(kCtlSrcReplace);
    }
    EXPECT_EQ(w.Line(0), "dog cow cat");
    EXPECT_EQ(w.view().GetSelStart(), (CSourcePos{8, 0}));
    // The first Replace only moved the selection and left no undo step, so the one step is the
    // second Replace.
    EXPECT_EQ(w.doc().iGetUndoCount(), 1);
}

TEST_F(SrcViewTest, ReplaceAllInASelectionReplacesOnlyThereAndUndoesInOneStep)
{
    Lines text{"cat cat", "cat", "cat cat", "cat"};
    SrcViewWindow w(text);
    w.view().SetSelection({4, 0}, {3, 2}, 0);
    w.view().OnCommand(kSrcCmdEditReplace);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcReplaceFindWhat, "cat");
        d.Type(kCtlSrcReplaceWith, "a cow");
        d.Press(kCtlSrcReplaceAll);
    }
    EXPECT_EQ(w.Lines(), (Lines{"cat a cow", "a cow", "a cow cat", "cat"}));
    // Three replacements on three lines, yet a single step, so the one Undo below must bring back
    // all of them.
    EXPECT_EQ(w.doc().iGetUndoCount(), 1);
    w.doc().Undo();
    EXPECT_EQ(w.Lines(), text);
    w.doc().Redo();
    EXPECT_EQ(w.Lines(), (Lines{"cat a cow", "a cow", "a cow cat", "cat"}));
    // Without a selection, the whole text.
    w.view().RemoveSelection();
    w.view().OnCommand(kSrcCmdEditReplace);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcReplaceFindWhat, "a cow");
        d.Type(kCtlSrcReplaceWith, "");
        d.Press(kCtlSrcReplaceAll);
    }
    EXPECT_EQ(w.Lines(), (Lines{"cat ", "", " cat", "cat"}));
}

TEST_F(SrcViewTest, AReplaceAllThatWouldPassTheLineLengthChangesNothing)
{
    std::string strLine;
    // The line has 1000 * 4 = 4000 characters, which the document takes. With "catcat" it would
    // grow to 1000 * 7 = 7000, which is over the limit.
    for (int i = 0; i < 1000; ++i) strLine += "cat ";
    SrcViewWindow w({strLine, "cat"});
    w.view().OnCommand(kSrcCmdEditReplace);
    ui.Message("Command failed. Maximum line length exceeded.", IDOK);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcReplaceFindWhat, "cat");
        d.Type(kCtlSrcReplaceWith, "catcat");
        d.Press(kCtlSrcReplaceAll);
    }
    EXPECT_EQ(ui.Pending(), 0);
    // The short second line could have taken its replacement. That it is unchanged too shows that
    // the refusal covers the whole command and not just the line that is too long.
    EXPECT_EQ(w.Lines(), (Lines{strLine, "cat"}));
    EXPECT_EQ(w.doc().iGetUndoCount(), 0);
    EXPECT_FALSE(w.doc().IsModified());
    // Nothing to replace is "not found", and a read-only document refuses.
    w.view().OnCommand(kSrcCmdEditReplace);
    ui.Message("Cannot find the string 'dog'", IDOK);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcReplaceFindWhat, "dog");
        d.Press(kCtlSrcReplaceAll);
    }
    w.doc().SetReadOnly(1);
    w.view().OnCommand(kSrcCmdEditReplace);
    ui.Message("Command failed. Document is read-only.", IDOK);
    {
        RyDialogDriver d = Driver();
        // "cat" does occur in the text, so the refusal can only come from the read-only state and
        // not from a failed search.
        d.Type(kCtlSrcReplaceFindWhat, "cat");
        d.Press(kCtlSrcReplaceAll);
    }
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(w.Lines(), (Lines{strLine, "cat"}));
}

TEST_F(SrcViewTest, ALongSearchTextAndBytesAbove127AreSearchedWhole)
{
    std::string strLong(200000, 'q');
    SrcViewWindow w({"caf\xE9 \x82", "x"});
    w.view().OnCommand(kSrcCmdEditFind);
    // Only the beginning of the message is given, without the closing quote, so the test does not
    // depend on how much of the long text is displayed.
    ui.Message("Cannot find the string 'qqqq", IDOK);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcFindWhat, strLong.c_str());
        d.Press(IDOK);
    }
    // The stored search must keep all 200000 characters, even though the search itself failed.
    EXPECT_EQ(CSourceView::Search().strText.size(), strLong.size());
    w.view().OnCommand(kSrcCmdEditFind);
    {
        RyDialogDriver d = Driver();
        d.Type(kCtlSrcFindWhat, "CAF\xC9");
        d.Press(IDOK);
    }
    // The selection shows the document's own bytes: the typed capital 0xC9 matched the small 0xE9,
    // as case is ignored here.
    EXPECT_EQ(w.view().SelectedText(), "caf\xE9");
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(SrcViewTest, OpeningTheSameDialogAgainKeepsItAndTheOtherKindReplacesIt)
{
    SrcViewWindow w({"abc"});
    w.view().OnCommand(kSrcCmdEditFind);
    CSourceFindDlg* pFirst = CSourceViewMfc::pGetFindDialog();
    ASSERT_TRUE(pFirst);
    w.view().OnCommand(kSrcCmdEditFind);
    EXPECT_EQ(CSourceViewMfc::pGetFindDialog(), pFirst);
    w.view().OnCommand(kSrcCmdEditReplace);
    ASSERT_TRUE(CSourceViewMfc::pGetFindDialog());
    // The kind is checked and not the address, since a new dialog may be given the memory of a
    // deleted one.
    EXPECT_FALSE(CSourceViewMfc::pGetFindDialog()->fIsFindOnly());
    // Cancel closes it; the view forgets it.
    Driver().Press(IDCANCEL);
    EXPECT_FALSE(CSourceViewMfc::pGetFindDialog());
}
