// Dragging the source view's selection: onto itself, moved within the document in one undo
// step, copied with Ctrl, a move the target line cannot take, and drops from outside.
#include "program/tests/srcview_fixture.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace {

using Lines = std::vector<std::string>;

// Stands for the platform's drag loop: the drag enters the view at the point and drops there.
Qt::DropAction DropInto(SrcViewWindow& w, const QMimeData* pData, QPoint pt, Qt::KeyboardModifiers mods)
{
    // The drag offers both copy and move, so the choice between them is left to the view, which
    // has only the modifiers to go by.
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pt, actions, pData, Qt::LeftButton, mods);
    QApplication::sendEvent(w.port(), &enter);
    QDropEvent drop(QPointF(pt), actions, pData, Qt::LeftButton, mods);
    QApplication::sendEvent(w.port(), &drop);
    // The result goes back to the view as the outcome of its own drag loop. A refused drop must
    // come back as IgnoreAction, whatever action the event still holds.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Presses in the selection at one point and lets the drag drop at another.
void DragSelection(SrcViewWindow& w, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Proves that the press really started a drag. Without it the checks inside the runner could
    // be skipped and the test would still pass.
    int fRan = 0;
    w.view().SetDragRunner([&](QDrag& drag) {
        fRan = 1;
        EXPECT_TRUE(CSourceViewMfc::fIsDragging());
        return DropInto(w, drag.mimeData(), to, mods);
    });
    w.Press(from);
    w.Release(from);
    EXPECT_TRUE(fRan);
    // The flag is asked of the class, not of this view, so one left set would carry over into the
    // next window.
    EXPECT_FALSE(CSourceViewMfc::fIsDragging());
}

} // namespace

// Positions are column first, then line, and the end column is not included: 6 to 10 covers
// "beta". Both the press at 7 and the drop at 8 lie inside it, so the drop has nothing to move.
TEST_F(SrcViewTest, ADropOntoTheSelectionItselfChangesNothing)
{
    SrcViewWindow w({"alpha beta gamma"});
    w.view().SetSelection({6, 0}, {10, 0}, 0);
    DragSelection(w, w.At(7, 0), w.At(8, 0));
    EXPECT_EQ(w.Line(0), "alpha beta gamma");
    EXPECT_EQ(w.doc().iGetUndoCount(), 0);
    // No drag happened: the caret goes to the point pressed.
    EXPECT_EQ(w.view().GetCaret(), (CSourcePos{7, 0}));
    EXPECT_FALSE(w.view().fHasSelection());
}

TEST_F(SrcViewTest, AMoveDropUndoesInOneStepAndCtrlCopies)
{
    struct Case {
        const char* pszName;
        Qt::KeyboardModifiers mods;
        std::string strAfter;
    };
    // The selection is "beta " with its trailing space, and the drop point 16 is the end of the
    // line. The move first loses five characters, so the target column 16 becomes 11 and the text
    // lands behind "alpha gamma". The copy keeps the original and inserts at 16.
    const Case cases[] = {
        {"a move", Qt::NoModifier, "alpha gammabeta "},
        {"a copy with Ctrl", Qt::ControlModifier, "alpha beta gammabeta "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SrcViewWindow w({"alpha beta gamma", "next"});
        w.view().SetSelection({6, 0}, {11, 0}, 0);
        DragSelection(w, w.At(7, 0), w.At(16, 0), c.mods);
        EXPECT_EQ(w.Line(0), c.strAfter);
        EXPECT_EQ(w.view().SelectedText(), "beta ");
        // A move is a deletion and an insertion, yet it must count as one step. Otherwise the
        // single Undo below would leave the text half moved.
        EXPECT_EQ(w.doc().iGetUndoCount(), 1);
        w.doc().Undo();
        EXPECT_EQ(w.Lines(), (Lines{"alpha beta gamma", "next"}));
        w.doc().Redo();
        EXPECT_EQ(w.Line(0), c.strAfter);
    }
}

TEST_F(SrcViewTest, AColumnBlockMovesAsABlock)
{
    SrcViewWindow w({"ab12", "cd34", "efgh"});
    w.Drag(w.At(2, 0), w.At(4, 1), Qt::AltModifier);
    ASSERT_EQ(w.view().SelectedText(), "12\r\n34\r\n");
    DragSelection(w, w.At(3, 0), w.At(0, 1));
    EXPECT_EQ(w.Lines(), (Lines{"ab", "12cd", "34efgh"}));
    EXPECT_TRUE(w.view().fIsColumnSelection());
    EXPECT_EQ(w.doc().iGetUndoCount(), 1);
    w.doc().Undo();
    EXPECT_EQ(w.Lines(), (Lines{"ab12", "cd34", "efgh"}));
}

TEST_F(SrcViewTest, ARefusedMoveDropLeavesTheTextAsItWas)
{
    // Joining the nine letters to the 4090 would make a line of 4099 characters, which is over the
    // limit, while the long line by itself is still accepted.
    Lines text{std::string(4090, 'a'), "bbbbbbbbb"};
    SrcViewWindow w(text);
    w.view().SetSelection({0, 1}, {9, 1}, 0);
    // The answer is scripted before the drag because the message comes up during the drop. Pending
    // at zero afterwards shows that it was really asked for.
    ui.Message("Command failed. Maximum line length exceeded.", IDOK);
    DragSelection(w, w.At(1, 1), w.At(0, 0));
    EXPECT_EQ(ui.Pending(), 0);
    // A refused insertion must not leave the deletion half of the move behind: the source line
    // keeps its text and no undo step is recorded.
    EXPECT_EQ(w.Lines(), text);
    EXPECT_EQ(w.doc().iGetUndoCount(), 0);
}

TEST_F(SrcViewTest, DropsFromOutside)
{
    struct Case {
        const char* pszName;
        int fColumn;
        int fReadOnly;
        Lines after;
        const char* pszMessage;
    };
    // At column 1 the stream splits "abc" into "axy" and "zbc". The block instead puts "xy" into
    // the first line and "z" into the second, and the shorter row is not padded: "dzef".
    const Case cases[] = {
        {"plain text goes in as a stream", 0, 0, {"axy", "zbc", "def"}, nullptr},
        {"our column type goes in as a block", 1, 0, {"axybc", "dzef"}, nullptr},
        {"a read-only document refuses", 0, 1, {"abc", "def"}, "Command failed. Document is read-only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SrcViewWindow w({"abc", "def"});
        w.doc().SetReadOnly(c.fReadOnly);
        QMimeData data;
        std::string strText = c.fColumn ? "xy\r\nz\r\n" : "xy\r\nz";
        data.setText(QString::fromLatin1(strText.c_str()));
        // The plain text is present in both forms, so it is the extra column type that makes the
        // view insert a block.
        if (c.fColumn) data.setData(kSrcColTextMime, QByteArray(strText.c_str()));
        if (c.pszMessage) ui.Message(c.pszMessage, IDOK);
        DropInto(w, &data, w.At(1, 0), Qt::NoModifier);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(w.Lines(), c.after);
    }
}

TEST_F(SrcViewTest, ADragInTheWindowsBorderScrollsTowardItAndLeavingClearsTheMark)
{
    Lines text;
    for (int i = 0; i < 200; ++i) text.push_back("line " + std::to_string(i));
    SrcViewWindow w(text);
    w.view().SetSelection({0, 0}, {4, 0}, 0);
    int iScrolled = -1;
    // Each mark starts at a value other than the one expected, so a handler that never runs cannot
    // pass. {-1, -1} is the mark's value when there is no drop position.
    CSourcePos markInside{-1, -1}, markAfterLeave{0, 0};
    w.view().SetDragRunner([&](QDrag& drag) {
        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QPoint inside = w.At(2, 5);
        QDragEnterEvent enter(inside, actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.port(), &enter);
        markInside = w.view().GetDropPosition();
        // Two pixels above the lower edge lies in the border that scrolls. The 200 lines leave
        // room to scroll down from the top.
        QPoint edge(w.port()->width() / 2, w.port()->height() - 2);
        QDragMoveEvent move(edge, actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.port(), &move);
        // Read before the leave event, so the scrolling is the work of the move alone.
        iScrolled = w.view().GetScrollPosition().line;
        QDragLeaveEvent leave;
        QApplication::sendEvent(w.port(), &leave);
        markAfterLeave = w.view().GetDropPosition();
        // The drag ends without a drop, so the view must not delete its selection as it would
        // after a move.
        return Qt::IgnoreAction;
    });
    w.Press(w.At(1, 0));
    w.Release(w.At(1, 0));
    EXPECT_EQ(markInside, (CSourcePos{2, 5}));
    EXPECT_GT(iScrolled, 0);
    EXPECT_EQ(markAfterLeave, (CSourcePos{-1, -1}));
    EXPECT_EQ(w.Lines(), text);
}
