// The source view on its test window: caret moves over tabs, words and lines, stream and
// column selections, typing, indent and unindent, the mouse, the wheel and the auto-scroll,
// painting by token and the column block's fill, and the clipboard with column blocks.
#include "program/tests/srcview_fixture.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rydbcs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QWheelEvent>

#include <functional>

namespace {

using Lines = std::vector<std::string>;

// Whether some pixel of the rectangle has the colour.
bool HasColour(const QImage& img, QRect r, QColor c)
{
    // Clipping keeps pixelColor inside the picture, since a rectangle built from text columns may
    // reach past its edge. If nothing is left after clipping, both loops are skipped and the
    // answer is false.
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y).rgb() == c.rgb()) return true;
    return false;
}

// Turns a system colour into a QColor so that it can be compared with a painted pixel.
QColor Sys(int iIndex)
{
    // A COLORREF keeps red in its lowest byte and blue in its third, while QColor takes red first.
    // So 0x00FF8000 has to become red 0, green 128, blue 255; passing the number on whole would
    // swap red and blue.
    COLORREF c = GetSysColor(iIndex);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The same byte order as in Sys, for the colours that the token table gives out as plain numbers.
QColor Rgb(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

TEST_F(SrcViewTest, TheViewTakesTheFocusAndDrawsItsCaret)
{
    SrcViewWindow w({"abc"});
    ASSERT_TRUE(w.view().hasFocus());
    EXPECT_TRUE(w.view().fHasCaret());
    // A quarter of the character's width, but at least 2 pixels: characters 12 pixels wide give 3,
    // and characters 6 pixels wide give 2 instead of 1.
    EXPECT_EQ(w.view().iGetCaretWidth(), std::max(2, w.view().iGetCharWidth() / 4));
    EXPECT_EQ(w.view().CaretRect().height(), w.view().iGetLineHeight());
    // The input method's cursor is the caret.
    QWidget* pView = &w.view();
    EXPECT_EQ(pView->inputMethodQuery(Qt::ImCursorRectangle).toRect(), w.view().CaretRect());
    // It blinks, and goes with the focus.
    int fShown = w.view().fCaretShown();
    // cursorFlashTime is a whole on-and-off period, so half of it is one change of state. The
    // extra 150 ms let a late timer fire but stay short of the next change: with a period of 1000
    // ms the wait is 650 ms.
    SrcViewWindow::Wait(QApplication::cursorFlashTime() / 2 + 150);
    EXPECT_NE(w.view().fCaretShown(), fShown);
    w.view().clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w.view().fHasCaret());
    EXPECT_FALSE(w.view().fCaretShown());
}

// Types a sweep of byte values into text that holds double-byte characters, then undoes
// everything. If the first text comes back byte for byte, no change went past the undo list.
TEST_F(SrcViewTest, EveryByteTypedInEitherModeChangesTheTextOnlyThroughOperations)
{
    // In code page 932 the byte 0x82 starts a double-byte character. The setting belongs to the
    // process, so the old page is put back at the end, after the inner block has destroyed the
    // window.
    int iOld = RySetLeadByteCodePage(932);
    {
        // The first line ends in a lead byte with no second byte, and the second line starts with
        // a complete pair, so typing and caret moves meet both.
        Lines text{"ab\tc\x82", "\x82\xA0xyz"};
        SrcViewWindow w(text);
        for (int fOverwrite = 0; fOverwrite < 2; ++fOverwrite) {
            CSourceView::SetOverwrite(fOverwrite);
            // Every third byte, so that every step stays in the undo list (256).
            for (int c = 1 + fOverwrite; c < 256; c += 3) {
                // Backspace, Tab and Enter arrive here as control codes and are left out of the
                // sweep. 9 is a multiple of 3 and is not reached by either pass anyway, as they
                // run 1, 4, 7... and 2, 5, 8...
                if (c == 8 || c == 9 || c == 13) continue;
                w.view().OnChar(static_cast<unsigned char>(c), 0);
                // These two moves spread the typing over the text. The first pass moves left after
                // 37 and 148 and down after 106; the second moves left after 74 and 185 and down
                // after 53 and 212.
                if (c % 37 == 0) w.Key(Qt::Key_Left);
                if (c % 53 == 0) w.Key(Qt::Key_Down);
            }
        }
        CSourceView::SetOverwrite(0);
        // The lower bound shows that the bytes really changed the text, so that the comparison
        // after the Undos means something.
        ASSERT_GT(w.doc().iGetUndoCount(), 100);
        // Must be strictly below the limit: a full list may have dropped its oldest steps, and
        // then the Undos could not reach the first text. The two passes send 84 bytes each, 168 in
        // all.
        ASSERT_LT(w.doc().iGetUndoCount(), w.doc().iGetMaxUndo());
        while (w.doc().fCanUndo()) w.doc().Undo();
        EXPECT_EQ(w.Lines(), text);
    }
    RySetLeadByteCodePage(iOld);
}

TEST_F(SrcViewTest, CaretAndKeys)
{
    // One row is a starting text, the keys or clicks to send, and the state expected afterwards.
    // Each row runs in a window of its own, with the caret at the start of the text unless the row
    // moves it.
    struct Case {
        const char* pszName;
        Lines text;
        std::function<void(SrcViewWindow&)> act;
        // Column first, then line. The column counts bytes of the line, not display columns: after
        // a leading tab the caret is at column 1 here but at display column 4.
        CSourcePos caret;
        Lines after; // empty: unchanged
        // Expected number of undo steps. A value of 1 also makes the loop below undo that step and
        // compare the text with the start.
        int iUndo = 0;
    };
    const Case cases[] = {
        {"Down and Up over tabs keep the display column",
         {"abcdefgh", "\tabcd", "ab\tcd"},
         [](SrcViewWindow& w) {
             w.Click(w.At(5, 0));
             w.Key(Qt::Key_Down);
             // Tab stops are 4 columns apart, so in "\tabcd" the tab covers display columns 0 to
             // 3, 'a' is at 4 and 'b' at 5. Display column 5 is therefore byte column 2.
             EXPECT_EQ(w.view().GetCaret(), (CSourcePos{2, 1}));
             w.Key(Qt::Key_Down);
             // In "ab\tcd" the tab fills display columns 2 and 3, which puts 'd' at display column
             // 5 and byte column 4.
             EXPECT_EQ(w.view().GetCaret(), (CSourcePos{4, 2}));
             w.Key(Qt::Key_Up);
             w.Key(Qt::Key_Up);
         },
         {5, 0},
         {}},
        {"a click in a tab's middle goes before it",
         {"ab\tcd"},
         [](SrcViewWindow& w) { w.Click(w.At(3, 0)); },
         {2, 0},
         {}},
        {"a click just right of a character's middle goes after it",
         {"abcd"},
         [](SrcViewWindow& w) { w.Click(w.At(1, 0) + QPoint(w.view().iGetCharWidth() / 2 + 1, 0)); },
         {2, 0},
         {}},
        {"Ctrl+Left at column 0 goes to the start of the previous line's last word",
         {"alpha beta", "gamma"},
         [](SrcViewWindow& w) {
             w.Click(w.At(0, 1));
             w.Key(Qt::Key_Left, Qt::ControlModifier);
         },
         {6, 0},
         {}},
        {"Ctrl+Right steps over a word and the blanks after it",
         {"alpha  beta"},
         [](SrcViewWindow& w) {
             w.Click(w.At(0, 0));
             w.Key(Qt::Key_Right, Qt::ControlModifier);
         },
         {7, 0},
         {}},
        {"Left at column 0 goes to the end of the previous line",
         {"abc", "de"},
         [](SrcViewWindow& w) {
             w.Click(w.At(0, 1));
             w.Key(Qt::Key_Left);
         },
         {3, 0},
         {}},
        {"Ctrl+End and Ctrl+Home reach the text's ends",
         {"abc", "defg"},
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_End, Qt::ControlModifier);
             EXPECT_EQ(w.view().GetCaret(), (CSourcePos{4, 1}));
             w.Key(Qt::Key_Home, Qt::ControlModifier);
         },
         {0, 0},
         {}},
        {"Shift+Tab on a block whose left neighbours are a blank and a tab changes nothing",
         {"    xy", "\txy"},
         [](SrcViewWindow& w) {
             // At takes display columns, so the block runs from 4 to 5 on both lines. On the
             // second line display column 5 lies after the tab and the 'x', hence the expected
             // caret at byte column 2.
             w.Drag(w.At(4, 0), w.At(5, 1), Qt::AltModifier);
             ASSERT_TRUE(w.view().fIsColumnSelection());
             // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift held.
             w.Key(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         {2, 1},
         {}},
        {"Shift+Tab on a block whose left neighbours are all blanks takes them out",
         {"  xy", "  xy"},
         [](SrcViewWindow& w) {
             // The block covers display columns 2 to 3. With one blank gone from each line it
             // moves left as a whole, so the caret goes from column 3 to 2 and the block stays
             // selected.
             w.Drag(w.At(2, 0), w.At(3, 1), Qt::AltModifier);
             w.Key(Qt::Key_Backtab, Qt::ShiftModifier);
             EXPECT_TRUE(w.view().fIsColumnSelection());
         },
         {2, 1},
         {" xy", " xy"},
         1},
        {"Tab on a column block inserts a tab at its left column on every line",
         {"abcd", "efgh"},
         [](SrcViewWindow& w) {
             // The tab goes in at column 1, the block's left edge, and pushes the caret's byte
             // column from 3 to 4.
             w.Drag(w.At(1, 0), w.At(3, 1), Qt::AltModifier);
             w.Key(Qt::Key_Tab);
         },
         {4, 1},
         {"a\tbcd", "e\tfgh"},
         1},
        {"typing over three selected characters in overwrite mode leaves the one character",
         {"abcdef"},
         [](SrcViewWindow& w) {
             w.Click(w.At(1, 0));
             for (int i = 0; i < 3; ++i) w.Key(Qt::Key_Right, Qt::ShiftModifier);
             // Insert switches to overwrite mode, which all views share. The window's destructor
             // switches it off again, so the next row starts in insert mode.
             w.Key(Qt::Key_Insert);
             // Only the selected "bcd" gives way to the X. The 'e' behind it stays, although a
             // character typed in overwrite mode without a selection would replace it. Removing
             // the selection and inserting the X count as two undo steps.
             w.Type("X");
         },
         {2, 0},
         {"aXef"},
         2},
        {"typing over a selection in insert mode replaces it",
         {"abcdef"},
         [](SrcViewWindow& w) {
             w.Click(w.At(1, 0));
             for (int i = 0; i < 3; ++i) w.Key(Qt::Key_Right, Qt::ShiftModifier);
             w.Type("X");
         },
         {2, 0},
         {"aXef"},
         2},
        {"Backspace at the start of the text does nothing",
         {"abc"},
         [](SrcViewWindow& w) { w.Key(Qt::Key_Backspace); },
         {0, 0},
         {}},
        {"Backspace at column 0 joins the line to the previous one",
         {"abc", "de"},
         [](SrcViewWindow& w) {
             w.Click(w.At(0, 1));
             w.Key(Qt::Key_Backspace);
         },
         {3, 0},
         {"abcde"},
         1},
        {"Delete at a line's end joins the next line",
         {"abc", "de"},
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_End);
             w.Key(Qt::Key_Delete);
         },
         {3, 0},
         {"abcde"},
         1},
        {"Enter breaks the line, Enter in overwrite mode only goes to the next line",
         {"abcd", "ef"},
         [](SrcViewWindow& w) {
             w.Click(w.At(2, 0));
             w.Key(Qt::Key_Return);
             // After the break the caret is at the start of "cd". In overwrite mode the second
             // Enter only moves it to the start of "ef", so the undo count stays at 1.
             w.Key(Qt::Key_Insert);
             w.Key(Qt::Key_Return);
         },
         {0, 2},
         {"ab", "cd", "ef"},
         1},
        {"Tab in overwrite mode inside a line moves to the next stop",
         {"abcdefgh"},
         [](SrcViewWindow& w) {
             w.Click(w.At(1, 0));
             w.Key(Qt::Key_Insert);
             w.Key(Qt::Key_Tab);
         },
         {4, 0},
         {}},
        {"a click below the last line puts the caret there without a drag",
         {"abc", "defgh"},
         [](SrcViewWindow& w) {
             w.Click(w.At(2, 6));
             EXPECT_FALSE(w.view().fIsMouseCaptured());
             w.Move(w.At(0, 0));
             EXPECT_FALSE(w.view().fHasSelection());
         },
         {2, 1},
         {}},
        {"Tab on a three-line selection indents them as one undo step",
         {"a", "b", "c"},
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_Down, Qt::ShiftModifier);
             w.Key(Qt::Key_Down, Qt::ShiftModifier);
             // Takes the caret past the 'c', so the selection ends inside the third line and not
             // at its column 0.
             w.Key(Qt::Key_Right, Qt::ShiftModifier);
             w.Key(Qt::Key_Tab);
             EXPECT_EQ(w.view().GetSelStart(), (CSourcePos{0, 0}));
         },
         {2, 2},
         {"\ta", "\tb", "\tc"},
         1},
        {"Shift+Tab on a stream selection takes one blank or tab off each line",
         {"\ta", " b", "c"},
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_Down, Qt::ShiftModifier);
             w.Key(Qt::Key_Down, Qt::ShiftModifier);
             // Each line loses at most one leading blank or tab, and "c" has none to lose. The
             // selection then covers the lines whole: the caret ends behind the 'c', though the
             // two Downs had left it at column 0.
             w.Key(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         {1, 2},
         {"a", "b", "c"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SrcViewWindow w(c.text);
        // A view without the focus has no caret, so a row would then fail for a reason that has
        // nothing to do with its keys.
        ASSERT_TRUE(w.view().hasFocus());
        c.act(w);
        EXPECT_EQ(w.view().GetCaret(), c.caret);
        EXPECT_EQ(w.Lines(), c.after.empty() ? c.text : c.after);
        EXPECT_EQ(w.doc().iGetUndoCount(), c.iUndo);
        // Rows with 2 steps are left out because one Undo would stop halfway, and rows with 0 have
        // nothing to undo.
        if (c.iUndo == 1) {
            w.doc().Undo();
            EXPECT_EQ(w.Lines(), c.text);
        }
    }
}

TEST_F(SrcViewTest, ADoubleByteCharacterWaitsForItsSecondByte)
{
    int iOld = RySetLeadByteCodePage(932);
    {
        SrcViewWindow w({"ab"});
        w.Key(Qt::Key_End);
        // The lead byte alone is held back, so the line stays "ab" until the second byte arrives
        // and both go in together.
        w.view().OnChar(0x82, 0);
        EXPECT_EQ(w.Line(0), "ab");
        w.view().OnChar(0xA0, 0);
        EXPECT_EQ(w.Line(0), "ab\x82\xA0");
        EXPECT_EQ(w.view().GetCaret(), (CSourcePos{4, 0}));
        // A double-byte character takes two display columns, one for each byte, so byte and
        // display columns agree on this line.
        EXPECT_EQ(w.view().iDisplayColumn(4, 0), 4);
        // Left steps over both bytes; Backspace takes both.
        w.Key(Qt::Key_Left);
        EXPECT_EQ(w.view().GetCaret(), (CSourcePos{2, 0}));
        w.Key(Qt::Key_End);
        w.Key(Qt::Key_Backspace);
        EXPECT_EQ(w.Line(0), "ab");
        // A lone lead byte at a line's end is one character.
        w.doc().InsertText(2, 0, "\x82");
        // The byte went straight into the document, without passing through OnChar. With no second
        // byte behind it, Left steps back one byte, from 3 to 2.
        w.Key(Qt::Key_End);
        w.Key(Qt::Key_Left);
        EXPECT_EQ(w.view().GetCaret(), (CSourcePos{2, 0}));
    }
    RySetLeadByteCodePage(iOld);
}

TEST_F(SrcViewTest, DraggingBelowTheWindowScrollsEveryHundredMilliseconds)
{
    Lines text;
    for (int i = 0; i < 200; ++i) text.push_back("line " + std::to_string(i));
    SrcViewWindow w(text);
    w.Press(w.At(1, 1));
    // A first move inside the window starts the selection, so the move below the window extends a
    // drag already under way.
    w.Move(w.At(2, 2));
    ASSERT_TRUE(w.view().fHasSelection());
    QPoint below(w.port()->width() / 2, w.port()->height() + 2 * w.view().iGetLineHeight());
    w.Move(below);
    // Read after the move, so that lines scrolled by the move itself are not counted as the
    // timer's.
    int iStart = w.view().GetScrollPosition().line;
    SrcViewWindow::Wait(450);
    int iAfter = w.view().GetScrollPosition().line;
    // At one line every 100 ms, 450 ms hold four ticks. Three are enough, which leaves room for
    // one late tick.
    EXPECT_GE(iAfter - iStart, 3);
    // The end where the drag began must stay in place while the text scrolls under the mouse.
    EXPECT_EQ(w.view().GetSelStart(), (CSourcePos{1, 1}));
    w.Release(below);
    int iReleased = w.view().GetScrollPosition().line;
    // Long enough for two more ticks if the release had left the timer running.
    SrcViewWindow::Wait(250);
    EXPECT_EQ(w.view().GetScrollPosition().line, iReleased);
}

TEST_F(SrcViewTest, AWheelTurnOfTwoHundredFortyScrollsSixLinesAndKeepsRemainders)
{
    Lines text;
    for (int i = 0; i < 100; ++i) text.push_back("x");
    SrcViewWindow w(text);
    // Sends a turn straight to the viewport. The delta is in eighths of a degree, 120 for a notch,
    // and a negative one scrolls towards the end of the text.
    auto wheel = [&](int iDelta) {
        QPointF pt(10, 10);
        QWheelEvent evt(pt, w.port()->mapToGlobal(pt), QPoint(), QPoint(0, iDelta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.port(), &evt);
    };
    // Two notches of three lines each.
    wheel(-240);
    EXPECT_EQ(w.view().GetScrollPosition().line, 6);
    // Half a notch scrolls nothing but is remembered. The next half completes the notch and
    // scrolls three lines at once, from 6 to 9.
    wheel(-60);
    EXPECT_EQ(w.view().GetScrollPosition().line, 6);
    wheel(-60);
    EXPECT_EQ(w.view().GetScrollPosition().line, 9);
    // A whole notch back gives exactly three lines, so the two halves have left no remainder
    // behind.
    wheel(120);
    EXPECT_EQ(w.view().GetScrollPosition().line, 6);
}

TEST_F(SrcViewTest, PageDownScrollsAndMovesTheCaretByTheVisibleLines)
{
    Lines text;
    for (int i = 0; i < 100; ++i) text.push_back(i % 2 ? "\tb" : "abcdef");
    SrcViewWindow w(text);
    // Display column 5 exists on both kinds of line: byte column 5 in "abcdef" and byte column 2,
    // behind the 'b', in "\tb". The final check therefore works whether the page's line count is
    // odd or even.
    w.Click(w.At(5, 0));
    int n = w.view().iGetVisibleLines();
    ASSERT_GT(n, 2);
    w.Key(Qt::Key_PageDown);
    EXPECT_EQ(w.view().GetScrollPosition().line, n);
    EXPECT_EQ(w.view().GetCaret().line, n);
    EXPECT_EQ(w.view().iDisplayColumn(w.view().GetCaret().col, n), 5);
}

TEST_F(SrcViewTest, EachTokenIsPaintedInItsColourOverTheWindowColour)
{
    // The display columns used below: "return" fills 0 to 5, "&(1)" 7 to 10, the string with its
    // quotes 12 to 16, and the comment 19 to 25.
    SrcViewWindow w({"return &(1) \"str\"; // note", "plain"});
    // Puts the caret on the second line, so that it is not painted into the line under test.
    w.Click(w.At(0, 1));
    QImage img = w.Picture();
    int cw = w.view().iGetCharWidth(), lh = w.view().iGetLineHeight();
    // The end column is not included: cols(0, 6) covers the six cells of "return" and not the
    // blank behind them.
    auto cols = [&](int iFrom, int iTo) { return QRect(iFrom * cw, 0, (iTo - iFrom) * cw, lh); };
    RySourceTokenInfo& table = CSourceViewMfc::TokenTable();
    auto colour = [&](int iKind) {
        uint32_t c = 0;
        EXPECT_TRUE(table.GetAt(iKind)->GetTextColor(&c, 0));
        return Rgb(c);
    };
    // One pixel of exactly the token's colour is enough, since the edges of smoothed letters blend
    // with the background.
    EXPECT_TRUE(HasColour(img, cols(0, 6), colour(kSrcTokReserved)));
    EXPECT_TRUE(HasColour(img, cols(7, 11), colour(kSrcTokParamRef)));
    EXPECT_TRUE(HasColour(img, cols(12, 17), colour(kSrcTokString)));
    EXPECT_TRUE(HasColour(img, cols(19, 26), colour(kSrcTokComment)));
    // The judge refuses: the comment's colour is nowhere in the reserved word.
    EXPECT_FALSE(HasColour(img, cols(0, 6), colour(kSrcTokComment)));
    EXPECT_FALSE(HasColour(img, cols(19, 26), colour(kSrcTokReserved)));
    // The background is the system window colour, beyond the text too.
    EXPECT_EQ(img.pixelColor(40 * cw, lh / 2).rgb(), Sys(COLOR_WINDOW).rgb());
    // A pixel in the blank between "return" and "&(1)", which shows that the background between
    // two tokens is the window colour as well.
    EXPECT_EQ(img.pixelColor(6 * cw + cw / 2, 1).rgb(), Sys(COLOR_WINDOW).rgb());
    // The styles: bold reserved words, italic comments.
    int iStyle = 0;
    EXPECT_TRUE(table.GetAt(kSrcTokReserved)->GetStyle(&iStyle, 0));
    EXPECT_EQ(iStyle, kSrcStyleBold);
    EXPECT_TRUE(CSourceViewMfc::ScreenFont(kSrcStyleBold).bold());
    EXPECT_TRUE(CSourceViewMfc::ScreenFont(kSrcStyleItalic).italic());
}

TEST_F(SrcViewTest, AColumnBlockFillsBeyondShortLines)
{
    SrcViewWindow w({"int a = 1; // one", "x", "return \"s\";", "tail"});
    w.Drag(w.At(4, 0), w.At(7, 2), Qt::AltModifier);
    ASSERT_TRUE(w.view().fIsColumnSelection());
    QImage img = w.Picture();
    int cw = w.view().iGetCharWidth(), lh = w.view().iGetLineHeight();
    QColor hi = Sys(COLOR_HIGHLIGHT);
    // Inside the block on the short line, and not left or right of it.
    EXPECT_EQ(img.pixelColor(5 * cw + cw / 2, lh + lh / 2).rgb(), hi.rgb());
    EXPECT_NE(img.pixelColor(3 * cw + cw / 2, lh + lh / 2).rgb(), hi.rgb());
    EXPECT_NE(img.pixelColor(8 * cw + cw / 2, lh + lh / 2).rgb(), hi.rgb());
    // The same column one line below the block, which must not be filled.
    EXPECT_NE(img.pixelColor(5 * cw + cw / 2, 3 * lh + lh / 2).rgb(), hi.rgb());
    EXPECT_TRUE(img.save(QString::fromStdString(TarnPictureDir() + "/source-view-column-block.png")));
}

TEST_F(SrcViewTest, AColumnBlockPastesAtOneDisplayColumnAndPlainTextAsAStream)
{
    SrcViewWindow w({"1234", "5678", "9012", "", "ab\tcd", "\tefgh", "abcdefgh"});
    // Columns 1 and 2 of the first three lines. Every row of the copied text ends in a line break,
    // the last one too.
    w.Drag(w.At(1, 0), w.At(3, 2), Qt::AltModifier);
    ASSERT_EQ(w.view().SelectedText(), "23\r\n67\r\n01\r\n");
    w.view().OnCommand(kSrcCmdEditCopy);
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(pData);
    // The extra format marks the text as a column block, while the plain text beside it serves
    // programs that do not know the format.
    EXPECT_TRUE(pData->hasFormat(kSrcColTextMime));
    EXPECT_EQ(pData->text().toStdString(), "23\r\n67\r\n01\r\n");
    // Display column 4 is byte column 3 in "ab\tcd", 1 in "\tefgh" and 4 in "abcdefgh". The paste
    // must work out the byte column afresh for each line, or the rows would not stand below each
    // other.
    w.Click(w.At(4, 4));
    w.view().OnCommand(kSrcCmdEditPaste);
    EXPECT_EQ(w.Line(4), "ab\t23cd");
    EXPECT_EQ(w.Line(5), "\t67efgh");
    EXPECT_EQ(w.Line(6), "abcd01efgh");
    // The characters '2', '6' and '0' begin the three pasted rows and do not occur elsewhere in
    // these lines, so the search finds where each row starts.
    for (int l = 4; l <= 6; ++l) EXPECT_EQ(w.view().iDisplayColumn(w.Line(l).find_first_of("260"), l), 4) << l;
    w.doc().Undo();
    EXPECT_EQ(w.Line(4), "ab\tcd");
    // The same text as plain text goes in as a stream.
    QGuiApplication::clipboard()->setText("23\r\n67\r\n01\r\n");
    w.Click(w.At(1, 6));
    w.view().OnCommand(kSrcCmdEditPaste);
    // The text goes in at column 1 of "abcdefgh". Its last line break pushes the rest, "bcdefgh",
    // onto a line of its own, and the caret stops in front of it.
    EXPECT_EQ(w.Line(6), "a23");
    EXPECT_EQ(w.Line(7), "67");
    EXPECT_EQ(w.Line(8), "01");
    EXPECT_EQ(w.Line(9), "bcdefgh");
    EXPECT_EQ(w.view().GetCaret(), (CSourcePos{0, 9}));
}

TEST_F(SrcViewTest, CutMovesTheSelectionToTheClipboardInOneStep)
{
    SrcViewWindow w({"alpha beta"});
    // Display column 7 is inside "beta", and the double click selects the whole word.
    w.view().OnLButtonDblClk(w.At(7, 0).x(), w.At(7, 0).y());
    ASSERT_EQ(w.view().SelectedText(), "beta");
    EXPECT_TRUE(w.view().fIsCommandEnabled(kSrcCmdEditCut));
    w.view().OnCommand(kSrcCmdEditCut);
    EXPECT_EQ(w.Line(0), "alpha ");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "beta");
    // A stream selection must not carry the column format, or a later paste would treat it as a
    // block.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(kSrcColTextMime));
    EXPECT_FALSE(w.view().fIsCommandEnabled(kSrcCmdEditCut));
    w.doc().Undo();
    EXPECT_EQ(w.Line(0), "alpha beta");
}

TEST_F(SrcViewTest, FailuresShowTheViewsMessages)
{
    struct Case {
        const char* pszName;
        const char* pszMessage;
        std::function<void(SrcViewWindow&)> act;
    };
    const Case cases[] = {
        {"cut without a selection", "Clipboard error: ", [](SrcViewWindow& w) { w.view().OnCommand(kSrcCmdEditCut); }},
        {"clipboard data that is not text", "Clipboard error: ",
         [](SrcViewWindow& w) {
             // The clipboard takes ownership of the data object, so the test does not delete it.
             auto* pData = new QMimeData;
             pData->setData("application/octet-stream", QByteArray("\x01\x02", 2));
             QGuiApplication::clipboard()->setMimeData(pData);
             w.view().OnCommand(kSrcCmdEditPaste);
         }},
        {"a key of a read-only document", "Command failed. Document is read-only.",
         [](SrcViewWindow& w) {
             w.doc().SetReadOnly(1);
             w.Type("x");
         }},
        {"a paste into a read-only document", "Command failed. Document is read-only.",
         [](SrcViewWindow& w) {
             w.doc().SetReadOnly(1);
             QGuiApplication::clipboard()->setText("pasted");
             w.view().OnCommand(kSrcCmdEditPaste);
         }},
        {"a paste holding a NUL, which would be cut there",
         "Command failed. The text holds a NUL character and was not inserted.",
         [](SrcViewWindow& w) {
             // The length of 22 is given because the text would otherwise end at the NUL: 8 bytes
             // for "before" and its break, 7 for the middle with the NUL, 2 for the second break
             // and 5 for "after".
             QGuiApplication::clipboard()->setText(QString::fromLatin1("before\r\nmid\0dle\r\nafter", 22));
             w.view().OnCommand(kSrcCmdEditPaste);
         }},
        {"a column block holding a NUL", "Command failed. The text holds a NUL character and was not inserted.",
         [](SrcViewWindow& w) {
             auto* pData = new QMimeData;
             // Both forms hold the NUL, so the refusal is expected whichever one the paste reads.
             pData->setText(QString::fromLatin1("x\0y", 3));
             pData->setData(kSrcColTextMime, QByteArray("x\0y", 3));
             QGuiApplication::clipboard()->setMimeData(pData);
             w.view().OnCommand(kSrcCmdEditPaste);
         }},
        {"a line that would pass 4,096 bytes", "Command failed. Maximum line length exceeded.",
         [](SrcViewWindow& w) {
             // With the "ab" already on the line this makes 4,097 bytes, one more than allowed.
             QGuiApplication::clipboard()->setText(QString(4095, QLatin1Char('p')));
             w.view().OnCommand(kSrcCmdEditPaste);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SrcViewWindow w({"ab"});
        // The expected message is set up before the action, and no message may be left pending
        // afterwards. A failure must also leave the text and the undo list as they were.
        ui.Message(c.pszMessage, IDOK);
        c.act(w);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(w.Lines(), (Lines{"ab"}));
        EXPECT_EQ(w.doc().iGetUndoCount(), 0);
    }
}

// Letters the workstation's text cannot hold become '?': the user is told the first time only,
// and a '?' typed as itself tells nothing.
TEST_F(SrcViewTest, LettersOutsideTheCodePageAreWrittenAsQuestionMarksAndToldOnce)
{
    SrcViewWindow w({""});
    // Nothing is scripted yet, so a question mark typed as itself has to go in silently.
    w.Type("a?");
    EXPECT_EQ(ui.Pending(), 0);
    ui.Message("each was written as '?'", IDOK);
    w.Key(Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x03A9)));
    EXPECT_EQ(ui.Pending(), 0);
    // The second Omega becomes '?' as well, but no message is scripted for it, since the user has
    // already been told.
    w.Key(Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x03A9)));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC \xE2\x88\x9A \xC3\xA9"));
    w.view().OnCommand(kSrcCmdEditPaste);
    // After the typed "a?" come two marks for the two Omegas. In the pasted text the euro sign and
    // the accented e have bytes of their own, 0x80 and 0xE9, and only the root sign turns into
    // '?'.
    EXPECT_EQ(w.Lines(), (Lines{"a???\x80 ? \xE9"}));
}

TEST_F(SrcViewTest, TheMessagesOfEachFailure)
{
    struct Case {
        int iSource, iDoc, iView;
        const char* pszText;
    };
    // The rows fix which code decides the text. Document errors 5 and 7 have sentences of their
    // own, while 6 falls back to the general one. For source 7, view error 4 names the margins and
    // 2 gives the general printing message.
    const Case cases[] = {
        {0, 5, 0, "Command failed. Maximum line length exceeded."},
        {5, 7, 0, "Command failed. Document is read-only."},
        {0, 6, 0, "Command failed. Doc error 6 (6). View error 0 (0)."},
        {3, 0, 1, "Command failed. Doc error 0 (0). View error 1 (1)."},
        {4, 0, 3, "Clipboard memory error."},
        {6, 0, 2, "Clipboard error: 1a (26)."},
        {7, 0, 4, "Invalid printing margins."},
        {7, 0, 2, "Printing error: 2 (2)."},
        {9, 0, 2, "Command failed. Doc error 0 (0). View error 2 (2)."},
    };
    // The last argument is 26 for every row, but only the clipboard error row prints it, in
    // hexadecimal and then in decimal: 1a (26).
    for (const Case& c : cases)
        EXPECT_EQ(CSourceViewMfc::ReportText(c.iSource, c.iDoc, c.iView, 26), c.pszText) << c.iSource << " " << c.iView;
}

TEST_F(SrcViewTest, AnotherViewsChangeMovesThisViewsCaret)
{
    // Declared before the second view, so it is destroyed after it and the shared document
    // outlives both views.
    SrcViewWindow a({"one", "two three"});
    // A second view on the first window's document, without the focus.
    CSourceViewMfc other(&a.doc());
    other.resize(300, 100);
    other.OnInitialUpdate();
    other.SetSelection({4, 1}, {9, 1}, 0);
    ASSERT_EQ(other.SelectedText(), "three");
    a.Focus();
    a.Click(a.At(0, 1));
    a.Type("xy");
    EXPECT_EQ(other.SelectedText(), "three");
    // The two typed characters stand before the selection on the same line, so its start moves
    // from column 4 to 6.
    EXPECT_EQ(other.GetSelStart(), (CSourcePos{6, 1}));
    // A break inserted before the selection: the line's rest keeps its distance from the
    // change's end.
    a.Key(Qt::Key_Return);
    // The break falls behind "xy", at column 2. The selection's start was 4 columns further on, so
    // it is now at column 4 of the new line.
    EXPECT_EQ(other.GetSelStart(), (CSourcePos{4, 2}));
    EXPECT_EQ(other.SelectedText(), "three");
    // Deleting across the lines brings it back.
    a.Key(Qt::Key_Backspace);
    // The join puts the line back behind "xy", and column 4 becomes 2 + 4 = 6 again.
    EXPECT_EQ(other.GetSelStart(), (CSourcePos{6, 1}));
    EXPECT_EQ(other.SelectedText(), "three");
    // Deleting the selected text removes the selection.
    a.doc().Execute(new CDeleteOp({6, 1}, {11, 1}));
    EXPECT_FALSE(other.fHasSelection());
}
