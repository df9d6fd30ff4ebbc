// The source view keeps the text in sight: after typing and its Undos and Redos, a paste, a
// Replace All and changes made while the view has no focus, the caret's line and column are
// in the window, and a text that became shorter than the scrolled-to line never leaves an
// empty page.
#include "program/tests/srcview_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines Numbered(int n, const std::string& strPrefix = "line ")
{
    Lines lines;
    for (int i = 0; i < n; ++i) lines.push_back(strPrefix + std::to_string(i));
    return lines;
}

// The caret's line and display column lie in the window, and the window shows text.
void ExpectInSight(SrcViewWindow& w, const std::string& strCase, bool fCaret = true)
{
    CSourceViewMfc& v = w.view();
    const CSourcePos scroll = v.GetScrollPosition();
    const int iLines = w.doc().GetNumLines();
    const int iVisible = std::max(v.iGetVisibleLines(), 1);
    EXPECT_LT(scroll.line, iLines) << strCase << ": an empty page";
    // A text that fits the window's whole lines is shown whole.
    if (iLines <= iVisible + 1) {
        EXPECT_EQ(scroll.line, 0) << strCase;
    }
    if (!fCaret) return;
    const CSourcePos caret = v.GetCaret();
    const int iDisplay = v.iDisplayColumn(caret.col, caret.line);
    EXPECT_GE(caret.line, scroll.line) << strCase;
    EXPECT_LE(caret.line, scroll.line + iVisible) << strCase;
    EXPECT_GE(iDisplay, scroll.col) << strCase;
    EXPECT_LE(iDisplay, scroll.col + v.iGetVisibleColumns()) << strCase;
}

void Paste(SrcViewWindow& w, const std::string& strText)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(strText));
    w.view().OnCommand(kSrcCmdEditPaste);
}

std::string Joined(const Lines& lines)
{
    std::string str;
    for (size_t i = 0; i < lines.size(); ++i) str += (i ? "\r\n" : "") + lines[i];
    return str;
}

} // namespace

TEST_F(SrcViewTest, EditsKeepTheCaretAndTheTextInSight)
{
    struct Case {
        const char* pszName;
        Lines text;
        std::function<void(SrcViewWindow&)> act;
        bool fCaret = true;
    };
    const Case kCases[] = {
        {"300 typed characters, then 300 Undos", Numbered(200),
         [](SrcViewWindow& w) {
             w.view().MoveCaretTo(0, 120, 1);
             // Lines and a long line, so that the view scrolls down and right.
             std::string strTyped;
             for (int i = 0; strTyped.size() < 300; ++i)
                 strTyped += i % 40 == 39 ? '\r' : static_cast<char>('a' + i % 26);
             for (char c : strTyped) {
                 if (c == '\r')
                     w.Key(Qt::Key_Return);
                 else
                     w.Type(std::string(1, c).c_str());
             }
             ASSERT_GT(w.view().GetCaret().line, 120);
             // The undo list keeps the last 256 steps: the caret goes back near its start.
             for (int i = 0; i < 300; ++i) w.doc().Undo();
             EXPECT_FALSE(w.doc().fCanUndo());
             EXPECT_LE(w.view().GetCaret().line, 121);
             EXPECT_LT(w.view().GetCaret().col, 40);
         }},
        {"300 Undos, then 300 Redos", Numbered(200),
         [](SrcViewWindow& w) {
             w.view().MoveCaretTo(0, 0, 1);
             for (int i = 0; i < 300; ++i)
                 w.Key(i % 3 == 2 ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                       i % 3 == 2 ? QString() : QStringLiteral("x"));
             for (int i = 0; i < 300; ++i) w.doc().Undo();
             for (int i = 0; i < 300; ++i) w.doc().Redo();
             EXPECT_EQ(w.view().GetCaret().line, 100);
         }},
        {"11 lines pasted over a 100,000-line text at its end", Numbered(100000),
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_End, Qt::ControlModifier);
             w.Key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
             Paste(w, Joined(Numbered(11, "pasted ")));
             ASSERT_EQ(w.doc().GetNumLines(), 11);
             EXPECT_EQ(w.Line(10), "pasted 10");
         }},
        {"a long paste at the end of a short text, then its Undo", Numbered(10),
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_End, Qt::ControlModifier);
             Paste(w, "\r\n" + Joined(Numbered(1000, "more ")));
             ASSERT_GT(w.view().GetScrollPosition().line, 900);
             w.doc().Undo();
             ASSERT_EQ(w.doc().GetNumLines(), 10);
         }},
        {"a Replace All that empties long lines, with the caret at a line's far end", Lines(300, std::string(200, 'q')),
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_End, Qt::ControlModifier);
             ASSERT_GT(w.view().GetScrollPosition().col, 100);
             CSourceView::Search().strText = std::string(200, 'q');
             ASSERT_TRUE(w.view().ReplaceAll(""));
             EXPECT_EQ(w.Line(299), "");
             EXPECT_EQ(w.view().GetScrollPosition().col, 0);
         }},
        {"an Undo without the focus that shortens the text below the scrolled-to line", Numbered(10),
         [](SrcViewWindow& w) {
             w.Key(Qt::Key_End, Qt::ControlModifier);
             Paste(w, "\r\n" + Joined(Numbered(500, "more ")));
             w.view().clearFocus();
             QApplication::processEvents();
             ASSERT_FALSE(w.view().fHasCaret());
             w.doc().Undo();
             ASSERT_EQ(w.doc().GetNumLines(), 10);
         },
         false},
    };
    for (const Case& c : kCases) {
        SrcViewWindow w(c.text);
        c.act(w);
        QApplication::processEvents();
        ExpectInSight(w, c.pszName, c.fCaret);
    }
}
