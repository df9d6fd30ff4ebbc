// Box entries and the control window: entry trees and their counts, single and multiple
// selection under the mouse with the drag messages to the owner, the handler's calls, the
// drop highlight, deleting entries with their subtrees, counted disabling and large boxes.
#include "winbase/controls/jnwincontrolwindow.h"

#include "platform/ryutil/rypool.h"
#include "platform/rygui/rymouse.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/dialogs/jnwindialoglstbox.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/winappstate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

namespace {
// An entry that counts the FindProps calls it gets, so a test can see when the tree asks an entry
// to look at itself again.
class Entry : public JnBoxEntry {
public:
    explicit Entry(const char* pszName) : JnBoxEntry(pszName) {}
    void FindProps() override { ++iFindProps; }
    int iFindProps = 0;
};

class Mask : public JnBoxEntryMask {};

// The owner: a dialog that records the drag messages of its boxes and the handler's calls.
class Owner : public JnWinDialog, public BoxHandler {
public:
    // Plays two parts for its boxes: as their parent window it receives the drag messages, and as
    // their BoxHandler it receives selections and presses. The two records let a test tell which
    // way a press went.
    Owner() : JnWinDialog(MainFrame(), 510, 0) { Show(); }
    LRESULT Dispatch(Event& evt) override
    {
        // Message 0 is ruled out first, so an event without a message is never recorded. Recording
        // doesn't consume the message; the dialog still handles it.
        if (evt.Message() && (evt.Message() == WM_DND_MouseButtonDn || evt.Message() == WM_DND_MouseButtonUp ||
                              evt.Message() == WM_DND_MouseDrag))
            messages.push_back(evt.Message());
        return JnWinDialog::Dispatch(evt);
    }
    void ObjectSelected(Window*, void* pData) override { selected.push_back(pData); }
    void MouseButtonDn(Window*, MouseEvt&) override { ++iButtonDns; }
    std::vector<UINT> messages;
    std::vector<void*> selected;
    int iButtonDns = 0;
};

class Box : public JnWinControlWindow {
public:
    // The owner is passed twice, once as the parent and once as the handler. The list box is
    // created here and wrapped by the control window.
    Box(Owner& owner, int iId, int fMultiSel) : JnWinControlWindow(&owner, &owner, new ListBox(&owner, iId), 0, 0)
    {
        if (fMultiSel) SetMultiSelBox();
    }
    void FlushObj() override { ++iFlushes; }
    void* pkGetSelected() override
    {
        // With no current item the index is -1, and the item data must not be asked for; null then
        // means nothing is selected. Otherwise the item data is the entry that FillParameters put
        // there.
        int i = GetCurrentIndex();
        return i >= 0 ? reinterpret_cast<void*>(rkGetData().pListBox->GetItemData(i)) : nullptr;
    }
    int iFlushes = 0;
};

class ControlWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The drag messages are registered before the owner and its boxes exist, because the owner
        // compares incoming messages with their ids.
        JnRegisterDragMessages();
        m_pOwner = std::make_unique<Owner>();
    }
    void TearDown() override
    {
        // The entries are deleted first, then the owner, then the frame the owner was opened over:
        // the reverse of the order in which they were made.
        m_entries.FlushData();
        m_pOwner.reset();
        FrameTest::TearDown();
    }
    // Top entries named by the texts, filled into the box.
    void Fill(Box& box, std::initializer_list<const char*> names)
    {
        // Entries are added to the shared list, not swapped in. A test that fills a second box has
        // to empty m_entries first, or the box also gets the earlier entries.
        for (const char* psz : names) m_entries.AddToTail(new Entry(psz));
        box.FillParameters(m_entries);
    }
    static QPoint Centre(Box& box, int iIndex)
    {
        RECT rc = box.oGetSelRect(iIndex);
        return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    static void Send(Box& box, QEvent::Type eType, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A Qt item view receives its mouse events at the viewport, and item rectangles are
        // measured from there, so the events must go to the viewport and not to the list widget.
        QWidget* pViewport = static_cast<QAbstractItemView*>(box.ControlHandle())->viewport();
        // Mirrors what Qt reports: the held buttons are none after a release, and a move names no
        // button of its own but still carries the held one. Without the held button a move
        // wouldn't look like a drag.
        Qt::MouseButtons buttons = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent evt(eType, at, pViewport->mapToGlobal(at), eType == QEvent::MouseMove ? Qt::NoButton : button,
                        buttons, mods);
        QApplication::sendEvent(pViewport, &evt);
    }
    static std::vector<int> Selected(Box& box)
    {
        std::vector<int> v;
        for (int i = 0; i < box.iGetCount(); ++i)
            if (box.rkGetData().pListBox->isSelected(i)) v.push_back(i);
        return v;
    }

    std::unique_ptr<Owner> m_pOwner;
    JnContainer<JnBoxEntry> m_entries;
};
} // namespace

TEST_F(ControlWindowTest, EntriesKnowTheirTreeAndDrawingCells)
{
    Entry root("Root");
    // An entry alone in its ring is its own neighbour on both sides, so walking along the links
    // never meets a null.
    EXPECT_EQ(root.Next(), &root);
    EXPECT_EQ(root.Prev(), &root);
    auto* pFirst = new Entry("First");
    auto* pSecond = new Entry("Second");
    root.AddChild(pFirst);
    root.AddChild(pSecond);
    EXPECT_EQ(pSecond->iIndent(), 1);
    EXPECT_EQ(pSecond->pkGetParent(), &root);
    EXPECT_FALSE(pFirst->fIsLast());
    EXPECT_TRUE(pSecond->fIsLast());
    EXPECT_TRUE(root.fCanCollapse());
    EXPECT_EQ(pSecond->iGetLength(), 6);
    root.Remove(pFirst);
    // The count is 1 after two AddChild calls and one Remove, so it is the removal that makes the
    // parent look at its properties again.
    EXPECT_EQ(root.iFindProps, 1);
    EXPECT_EQ(root.rkGetNextLevel().iGetLength(), 1);
    // Remove only unlinks, so from then on the entry belongs to the caller. The second child stays
    // with the root.
    delete pFirst;
    {
        // Catches assertion failures so the test can go on past them. Two misuses follow: adding a
        // null child, and asking an entry without a parent whether it is the last. Each must
        // report once, and the second still answers false.
        AssertRecorder asserts;
        root.AddChild(nullptr);
        EXPECT_FALSE(root.fIsLast());
        ASSERT_EQ(asserts.failures().size(), 2u);
        EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Controls\\Boxentry");
        EXPECT_EQ(asserts.failures()[0].iLine, 55);
        EXPECT_EQ(asserts.failures()[1].iLine, 71);
    }
    // Unselected entries take row 1 or 2 by variant; a selected one takes row 3 whatever the
    // variant. The column is 1 throughout.
    struct Case {
        int iVariant, fSelected, iRow;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 3}};
    for (const Case& c : cases) {
        int iColumn = 0, iRow = 0;
        root.LocateBitmap(c.iVariant, c.fSelected, iColumn, iRow);
        EXPECT_EQ(iColumn, 1);
        EXPECT_EQ(iRow, c.iRow) << c.iVariant << c.fSelected;
    }
    Mask mask;
    auto* pChildMask = new Mask;
    mask.AddChild(pChildMask);
    EXPECT_EQ(pChildMask->iIndent(), 1);
    EXPECT_TRUE(mask.fCanCollapse());
}

TEST_F(ControlWindowTest, APressOnAMultipleSelectionKeepsItForTheDrag)
{
    Box box(*m_pOwner, 511, 1);
    Fill(box, {"A", "B", "C", "D", "E"});
    auto selectThree = [&] {
        for (int i : {0, 1, 2}) box.rkGetData().pListBox->SetSel(i, 1);
    };
    selectThree();
    // The pressed item is part of a selection of three. The box holds the press back from the list
    // control, which would otherwise reduce the selection to that item before a drag could begin.
    // The owner gets the drag message, and the handler hears nothing.
    Send(box, QEvent::MouseButtonPress, Centre(box, 1));
    EXPECT_EQ(Selected(box), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(m_pOwner->messages.size(), 1u);
    EXPECT_EQ(m_pOwner->messages[0], WM_DND_MouseButtonDn);
    EXPECT_EQ(m_pOwner->iButtonDns, 0);
    // Released without a move: the held press selects its item alone.
    Send(box, QEvent::MouseButtonRelease, Centre(box, 1));
    EXPECT_EQ(Selected(box), (std::vector<int>{1}));
    EXPECT_EQ(m_pOwner->messages.back(), WM_DND_MouseButtonUp);

    // Moved and released while the frame drags: all three stay.
    selectThree();
    // Cleared so that the next gesture can be compared as one exact sequence: down, drag, up.
    m_pOwner->messages.clear();
    Send(box, QEvent::MouseButtonPress, Centre(box, 2));
    Send(box, QEvent::MouseMove, Centre(box, 3));
    // The frame's dragging flag, not the mouse move, tells the release what to do: while it is
    // set, the release leaves the selection as it was. In the first gesture the flag was clear and
    // the release selected item 1 alone.
    m_pFrame->SetIsDragging(1);
    Send(box, QEvent::MouseButtonRelease, Centre(box, 3));
    m_pFrame->SetIsDragging(0);
    EXPECT_EQ(m_pOwner->messages, (std::vector<UINT>{WM_DND_MouseButtonDn, WM_DND_MouseDrag, WM_DND_MouseButtonUp}));
    EXPECT_EQ(Selected(box), (std::vector<int>{0, 1, 2}));

    // A plain press on an item outside the selection is the control's own click.
    Send(box, QEvent::MouseButtonPress, Centre(box, 4));
    Send(box, QEvent::MouseButtonRelease, Centre(box, 4));
    EXPECT_EQ(Selected(box), (std::vector<int>{4}));
    // The first press to reach the handler: the two held presses before it went to the owner as
    // drag messages only.
    EXPECT_EQ(m_pOwner->iButtonDns, 1);
}

TEST_F(ControlWindowTest, RightButtonsAndAClearedNeedDragStartNoDragLogic)
{
    Box box(*m_pOwner, 511, 1);
    Fill(box, {"A", "B", "C"});
    for (int i : {0, 1}) box.rkGetData().pListBox->SetSel(i, 1);
    // The item pressed is selected, which would hold back a left press; with the right button it
    // goes straight to the handler and no drag message is sent.
    Send(box, QEvent::MouseButtonPress, Centre(box, 1), Qt::RightButton);
    Send(box, QEvent::MouseButtonRelease, Centre(box, 1), Qt::RightButton);
    EXPECT_TRUE(m_pOwner->messages.empty());
    EXPECT_EQ(m_pOwner->iButtonDns, 1);

    // Switches the drag logic off for this box. Left presses then go to the handler too, which
    // brings its count to 2, and moving with the button held sends the owner nothing.
    box.NeedDrag(0);
    Send(box, QEvent::MouseButtonPress, Centre(box, 2));
    Send(box, QEvent::MouseMove, Centre(box, 1));
    Send(box, QEvent::MouseButtonRelease, Centre(box, 1));
    EXPECT_TRUE(m_pOwner->messages.empty());
    EXPECT_EQ(m_pOwner->iButtonDns, 2);
    // The press selected item 2, and moving to item 1 and releasing there hasn't taken that away.
    EXPECT_TRUE(box.rkGetData().pListBox->isSelected(2));
}

TEST_F(ControlWindowTest, CurrentItemsAndTheHandlersSelection)
{
    Box many(*m_pOwner, 511, 1);
    Fill(many, {"A", "B", "C"});
    // In a multiple selection box, making an item current also selects it, so selecting item 2 as
    // well gives a count of 2.
    EXPECT_EQ(many.ChangeCurrentIndex(1), 1);
    many.rkGetData().pListBox->SetSel(2, 1);
    EXPECT_EQ(many.iGetSelectCount(), 2);
    // -1 clears the whole selection, not just the current item: the count falls from 2 to 0.
    EXPECT_EQ(many.ChangeCurrentIndex(-1), -1);
    EXPECT_EQ(many.iGetSelectCount(), 0);

    Box one(*m_pOwner, 512, 0);
    // Fill appends to the same list, so without this the second box would begin with A, B and C
    // and index 2 would name the wrong entry.
    m_entries.FlushData();
    Fill(one, {"X", "Y", "Z"});
    // Goes to the list box directly, past the control window, so the window learns of the change
    // only from the notification dispatched below.
    one.rkGetData().pListBox->ChangeCurrentIndex(2);
    ControlEvt evt(512, LBN_SELCHANGE, one.ControlHandle(), one.GetWrappedControl());
    one.Dispatch(evt);
    // The same notification again, with the selection unchanged, must not reach the handler: one
    // change of item gives one ObjectSelected call.
    one.Dispatch(evt);
    ASSERT_EQ(m_pOwner->selected.size(), 1u);
    EXPECT_STREQ(static_cast<JnBoxEntry*>(m_pOwner->selected[0])->pszGetName(), "Z");
    one.DeSelect();
    EXPECT_EQ(one.GetCurrentIndex(), -1);
}

TEST_F(ControlWindowTest, TheDropHighlightFollowsTheItemUnderThePoint)
{
    Box box(*m_pOwner, 512, 0);
    Fill(box, {"A", "B", "C"});
    QPoint at = Centre(box, 1);
    // Returns the entry under the point and outlines its item as the drop target in the same call.
    void* pItem = box.DraggedItem(POINT{at.x(), at.y()});
    ASSERT_NE(pItem, nullptr);
    EXPECT_STREQ(static_cast<JnBoxEntry*>(pItem)->pszGetName(), "B");
    EXPECT_TRUE(box.rkGetData().pListBox->fHasOutline(box.oGetSelRect(1)));
    RECT last = box.oGetSelRect(2);
    // Five pixels below the last item there is nothing to drop on. The answer is null, and the
    // outline left on item 1 by the earlier call must go, with iDropHighlight back at -1.
    EXPECT_EQ(box.DraggedItem(POINT{5, last.bottom + 5}), nullptr);
    EXPECT_FALSE(box.rkGetData().pListBox->fHasOutline(box.oGetSelRect(1)));
    EXPECT_EQ(box.rkGetData().iDropHighlight, -1);
    box.DraggedItem(POINT{at.x(), at.y()});
    // Removes the outline without a new point, as is needed when a drag ends while still over an
    // item.
    box.DropDragRect();
    EXPECT_FALSE(box.rkGetData().pListBox->fHasOutline(box.oGetSelRect(1)));
    // Starts at 0, a valid index, so the -1 expected afterwards proves that OnWhat writes it even
    // when it finds nothing.
    int iIndex = 0;
    EXPECT_EQ(box.OnWhat(POINT{5, last.bottom + 5}, iIndex), nullptr);
    EXPECT_EQ(iIndex, -1);
}

TEST_F(ControlWindowTest, DeletingAnEntryDeletesItsSubtreeOnce)
{
    // CLASS_COUNT counts living objects of the counted classes. The test compares differences from
    // this starting value, so objects alive before it don't matter.
    const LONG lStart = CLASS_COUNT;
    {
        Box box(*m_pOwner, 512, 0);
        EXPECT_EQ(CLASS_COUNT, lStart + 1);
        auto* pA = new Entry("A");
        auto* pA1 = new Entry("A1");
        pA->AddChild(pA1);
        pA1->AddChild(new Entry("A1a"));
        pA->AddChild(new Entry("A2"));
        m_entries.AddToTail(pA);
        m_entries.AddToTail(new Entry("B"));
        m_entries.AddToTail(new Entry("C"));
        box.FillParameters(m_entries);
        EXPECT_EQ(box.iGetCount(), 6);
        // One box and six entries: A, A1, A1a, A2, B and C.
        EXPECT_EQ(CLASS_COUNT, lStart + 7);

        box.ChangeCurrentIndex(0);
        // The entry is taken out of the list before fDeleteItem destroys it; otherwise m_entries
        // would keep a pointer to a dead entry and FlushData would delete it again.
        m_entries.Remove(pA);
        EXPECT_TRUE(box.fDeleteItem(pA));
        // A took its three descendants along, so 6 items become 2, and the object count drops by
        // 4, from 7 to 3. A second deletion of a child would show as a lower count.
        EXPECT_EQ(box.iGetCount(), 2);
        // A was item 0 and leaves no current item. C, deleted below as item 1, leaves item 0
        // current.
        EXPECT_EQ(box.GetCurrentIndex(), -1);
        EXPECT_EQ(CLASS_COUNT, lStart + 3);

        JnBoxEntry* pC = m_entries.PeekTail();
        m_entries.Remove(pC);
        EXPECT_TRUE(box.fDeleteItem(pC));
        EXPECT_EQ(box.GetCurrentIndex(), 0);
        // Deletes B, the last entry in the list, so only the box is still counted when the block
        // ends.
        m_entries.FlushData();
        AssertRecorder asserts;
        EXPECT_FALSE(box.fDeleteItem(nullptr));
        EXPECT_EQ(asserts.failures().at(0).iLine, 538);
    }
    // Checked outside the block, once the box itself is gone: nothing leaked and nothing was
    // counted down twice.
    EXPECT_EQ(CLASS_COUNT, lStart);
}

TEST_F(ControlWindowTest, ReplacingABucketShowsTheEntrysNewChildren)
{
    Box box(*m_pOwner, 512, 0);
    auto* pA = new Entry("A");
    pA->AddChild(new Entry("Old"));
    m_entries.AddToTail(pA);
    m_entries.AddToTail(new Entry("B"));
    box.FillParameters(m_entries);
    // The owner empties the children list before it reloads the branch.
    pA->rkGetNextLevel().FlushElems();
    // The tree already has its new children while the box still lists "Old"; the two agree again
    // only after fReplaceBucket.
    pA->AddChild(new Entry("New1"));
    pA->AddChild(new Entry("New2"));
    EXPECT_TRUE(box.fReplaceBucket(pA));
    std::vector<std::string> shown;
    for (int i = 0; i < box.iGetCount(); ++i) shown.push_back(box.rkGetData().pListBox->GetString(i).c_str());
    // The rows under A are exchanged in place: two new rows stand where one was, and B moves down
    // but stays after them.
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "New1", "New2", "B"}));
}

TEST_F(ControlWindowTest, DisablingIsCounted)
{
    Box box(*m_pOwner, 512, 0);
    Control* pControl = box.GetWrappedControl();
    // Two disables need two enables: the count goes 2, 1, 0, and the control comes back only at 0.
    box.Disable();
    box.Disable();
    box.Enable();
    EXPECT_FALSE(pControl->isEnabled());
    box.Enable();
    EXPECT_TRUE(pControl->isEnabled());
    // An enable at count 0 is dropped and not saved up, so the one disable after it still takes
    // effect.
    box.Enable();
    box.Disable();
    EXPECT_FALSE(pControl->isEnabled());
}

TEST_F(ControlWindowTest, ABoxOfMoreThan65535ItemsKeepsItsCount)
{
    Box box(*m_pOwner, 512, 0);
    auto* pList = static_cast<QListWidget*>(box.ControlHandle());
    QStringList texts;
    // 65537 is 65536 + 1, so a count cut to 16 bits would come out as 1.
    for (int i = 0; i < 65537; ++i) texts << QString::number(i);
    // The items go straight into the Qt list, without entries behind them, because only the count
    // is under test.
    pList->addItems(texts);
    EXPECT_EQ(box.iGetCount(), 65537);
}

TEST_F(ControlWindowTest, TheControlGoingAwayClosesTheWindow)
{
    auto pBox = std::make_unique<Box>(*m_pOwner, 512, 0);
    // Tells the box not to delete its control. This has to come before the unique_ptr below takes
    // the control over, or both would delete it.
    pBox->SetNoAutoBoxDelete();
    std::unique_ptr<Control> pControl(pBox->GetWrappedControl());
    // Destroying the owner takes the control's window away while both the box and the control
    // object still exist. The box has to notice and mark itself dead.
    m_pOwner.reset();
    EXPECT_FALSE(pBox->fIsAlive());
    // On a dead box this must do nothing at all: the count stays 0, and the vanished widget isn't
    // touched.
    pBox->Disable();
    EXPECT_EQ(pBox->rkGetData().iDisableCount, 0);
}

namespace {
// A modal list dialog over a box whose presses go to the dialog's drag-and-drop part.
class ListDialog : public JnWinDialogLstBox {
public:
    // Show comes last because it runs the dialog until it is closed, so the constructor returns
    // only after that. The box must exist by then, since the script uses it while the dialog is
    // up.
    explicit ListDialog(Window* pParent) : JnWinDialogLstBox(pParent, 510)
    {
        m_pBox = std::make_unique<ListDialogBox>(*this);
        Show();
    }
    class ListDialogBox : public JnWinControlWindow {
    public:
        // No handler is given, so a press has no other receiver than the drag-and-drop part of the
        // owning dialog.
        explicit ListDialogBox(ListDialog& owner) : JnWinControlWindow(&owner, nullptr, new ListBox(&owner, 512), 0, 0)
        {
        }
        void FlushObj() override {}
        void* pkGetSelected() override { return nullptr; }
    };
    std::unique_ptr<ListDialogBox> m_pBox;
};
} // namespace

TEST_F(ControlWindowTest, AListDialogsBoxesReachItsDragAndDropPart)
{
    const LONG lStart = CLASS_COUNT;
    ScriptedUi ui;
    JnWinDragNDrop* pPart = nullptr;
    // The script is set up before the dialog is built, because building it also runs it; the steps
    // in the lambda take place inside the ListDialog constructor.
    ui.Dialog(510, [&](RyDialogDriver& d) {
        auto* pDialog = dynamic_cast<ListDialog*>(m_pFrame->hGetActiveDialog());
        ASSERT_NE(pDialog, nullptr);
        // Converts to the drag-and-drop base class, the type in which the frame records its start
        // window, so that the two pointers can be compared.
        pPart = pDialog;
        // The dialog and its box are the two counted objects.
        EXPECT_EQ(CLASS_COUNT, lStart + 2);
        pDialog->m_pBox->rkGetData().pListBox->AddString("one");
        // Gives the message position the same point as the press below, so that code asking for
        // either one gets the same answer.
        RySetMessagePos(POINT{5, 5});
        MouseEvt press(WM_LBUTTONDOWN, Point(), Point(5, 5), MK_LBUTTON);
        pDialog->m_pBox->MouseButtonDn(press);
        // The press on the box must have gone through the dialog, which entered itself in the
        // frame as the window where a drag would start.
        EXPECT_EQ(m_pFrame->pkGetStartWin(), pPart);
        // A press on the dialog itself while a drag runs changes nothing.
        m_pFrame->SetIsDragging(1);
        EXPECT_TRUE(pDialog->fIsDragging());
        pDialog->MouseButtonDn(press);
        m_pFrame->SetIsDragging(0);
        // Ends the dialog with IDOK; without it the constructor would never return.
        d.Press(IDOK);
    });
    {
        ListDialog dialog(m_pFrame.get());
        EXPECT_EQ(dialog.Result(), IDOK);
    }
    EXPECT_EQ(ui.Pending(), 0);
    // Only the script sets this pointer, so a non-null value shows that the lambda ran and got
    // past finding the dialog.
    EXPECT_NE(pPart, nullptr);
    EXPECT_EQ(CLASS_COUNT, lStart);
}
