// The designer's widgets tell the window that holds them what the user did: a single-line edit
// of the widget library its Enter, Escape and lost focus, a grid the columns its header
// selected. The notifications arrive once the event loop is back.
#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/tests/guitest.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

#include <memory>
#include <utility>
#include <vector>

namespace {
// A window that notes the control notifications it gets: (notification, control).
class Holder : public RyTopAppWindow {
public:
    std::vector<std::pair<int, HWND>> notes;
    LRESULT Dispatch(Event& evt) override
    {
        if (auto* p = evt.Message() == WM_COMMAND ? dynamic_cast<ControlEvt*>(&evt) : nullptr)
            notes.emplace_back(p->GetNotification(), p->GetControlHandle());
        return RyTopAppWindow::Dispatch(evt);
    }
};

using DesignerNotifyTest = GuiTest;

void Send(QWidget* pWidget, QEvent& evt) { QApplication::sendEvent(pWidget, &evt); }

TEST_F(DesignerNotifyTest, AnEditOfTheWidgetLibraryTellsItsWindowOfEnterEscapeAndTheLostFocus)
{
    struct Case {
        const char* pszName;
        const char* pszClass;
        int iKey;                // a key pressed, or 0
        Qt::FocusReason eReason; // else the focus lost for this reason
        std::vector<int> notes;  // what the window is told
        bool fKeyPassesOn;       // the key goes on to the edit's own handling
    };
    const Case cases[] = {
        {"Enter", "V60032Edit_SS", Qt::Key_Return, Qt::NoFocusReason, {RYEN_RETURN}, false},
        {"keypad Enter", "V60032Edit_SS", Qt::Key_Enter, Qt::NoFocusReason, {RYEN_RETURN}, false},
        {"Escape", "V60032Edit_SS", Qt::Key_Escape, Qt::NoFocusReason, {RYEN_ESCAPE}, false},
        {"another key", "V60032Edit_SS", Qt::Key_A, Qt::NoFocusReason, {}, true},
        {"a click elsewhere", "V60032Edit_SS", 0, Qt::MouseFocusReason, {RYEN_KILLFOCUS}, false},
        {"another window", "V60032Edit", 0, Qt::ActiveWindowFocusReason, {RYEN_KILLFOCUS}, false},
        {"its own pop-up menu", "V60032Edit_SS", 0, Qt::PopupFocusReason, {}, false},
        {"a system edit", "Edit", Qt::Key_Return, Qt::NoFocusReason, {}, true},
    };
    for (const Case& c : cases) {
        Holder holder;
        std::unique_ptr<QWidget> pEdit(
            RyCreateDesignerWidget(holder.CanvasHandle(), c.pszClass, "Name", WS_VISIBLE, 0, 0, 80, 20));
        ASSERT_NE(pEdit, nullptr) << c.pszName;
        if (c.iKey) {
            QKeyEvent key(QEvent::KeyPress, c.iKey, Qt::NoModifier, c.iKey == Qt::Key_A ? "a" : "");
            key.ignore();
            Send(pEdit.get(), key);
            if (!c.fKeyPassesOn) {
                EXPECT_TRUE(key.isAccepted()) << c.pszName << ": the edit keeps the key from its parent";
            }
        } else {
            QFocusEvent lost(QEvent::FocusOut, c.eReason);
            Send(pEdit.get(), lost);
        }
        EXPECT_TRUE(holder.notes.empty()) << c.pszName << ": nothing is told while the event runs";
        QApplication::processEvents();
        std::vector<int> told;
        for (const auto& [iNotify, hControl] : holder.notes) {
            told.push_back(iNotify);
            EXPECT_EQ(hControl, pEdit.get()) << c.pszName;
        }
        EXPECT_EQ(told, c.notes) << c.pszName;
    }
}

TEST_F(DesignerNotifyTest, AnEditThatGoesBeforeTheLoopIsBackTellsNothing)
{
    Holder holder;
    QWidget* pEdit = RyCreateDesignerWidget(holder.CanvasHandle(), "V60032Edit_SS", "", WS_VISIBLE, 0, 0, 80, 20);
    ASSERT_NE(pEdit, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    Send(pEdit, enter);
    delete pEdit;
    QApplication::processEvents();
    EXPECT_TRUE(holder.notes.empty());
}

// A click on a column's header, as the user makes it (away from the grid's edges, where the
// canvas below takes the press).
void ClickHeader(QTableWidget& grid, int iColumn, Qt::KeyboardModifiers eKeys = Qt::NoModifier)
{
    QHeaderView* pHeader = grid.horizontalHeader();
    const QPointF at(pHeader->sectionViewportPosition(iColumn) + pHeader->sectionSize(iColumn) / 2.0,
                     pHeader->height() / 2.0);
    QWidget* pPort = pHeader->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, pPort->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, eKeys);
    Send(pPort, press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, pPort->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, eKeys);
    Send(pPort, release);
}

TEST_F(DesignerNotifyTest, AGridTellsItsWindowOfTheColumnsItsHeaderSelected)
{
    Holder holder;
    std::unique_ptr<QWidget> pWidget(
        RyCreateDesignerWidget(holder.CanvasHandle(), "V60032Grid", "", WS_VISIBLE, 0, 0, 300, 120));
    auto* pGrid = qobject_cast<QTableWidget*>(pWidget.get());
    ASSERT_NE(pGrid, nullptr);
    for (const char* pszTitle : {"Product", "Quantity", "Price", "Total"}) {
        RyGridFieldDef* pDef = HGFieldCreate(pszTitle, 0, 60, 0, 115, 115, 0, 0, 20, 101, 0, "");
        RySendDesignerMessage(pGrid, 1356, 0, reinterpret_cast<LPARAM>(pDef));
        HGFieldDestroy(pDef);
    }
    RySendDesignerMessage(pGrid, 1360, 0, 0);
    pGrid->horizontalHeader()->setFixedHeight(20);
    auto columns = [&] {
        return std::pair<LRESULT, LRESULT>(RySendDesignerMessage(pGrid, RYGM_FIRSTSELECTEDCOLUMN, 0, 0),
                                           RySendDesignerMessage(pGrid, RYGM_LASTSELECTEDCOLUMN, 0, 0));
    };
    using Columns = std::pair<LRESULT, LRESULT>;
    EXPECT_EQ(columns(), Columns(-1, -1)) << "none before a click";

    ClickHeader(*pGrid, 1);
    EXPECT_TRUE(holder.notes.empty());
    QApplication::processEvents();
    ASSERT_EQ(holder.notes.size(), 1u);
    EXPECT_EQ(holder.notes[0], std::make_pair(static_cast<int>(RYGN_COLUMNSELECTED), static_cast<HWND>(pGrid)));
    EXPECT_EQ(columns(), Columns(1, 1));

    // Shift extends from the column clicked last, to either side.
    ClickHeader(*pGrid, 3, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(columns(), Columns(1, 3));
    ClickHeader(*pGrid, 0, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(columns(), Columns(0, 1));
    EXPECT_EQ(holder.notes.size(), 3u);

    // WM_CLEAR takes the selection away; so does the "no current column" of a deselected column.
    EXPECT_EQ(RySendDesignerMessage(pGrid, RYWM_CLEAR, 0, 0), 1);
    EXPECT_EQ(columns(), Columns(-1, -1));
    EXPECT_TRUE(pGrid->selectedRanges().isEmpty());
    ClickHeader(*pGrid, 2);
    QApplication::processEvents();
    EXPECT_EQ(columns(), Columns(2, 2));
    const LONG lNone = 0xFFFF;
    RySendDesignerMessage(pGrid, 1351, 0, reinterpret_cast<LPARAM>(&lNone));
    EXPECT_EQ(columns(), Columns(-1, -1));
    // Shift after the selection went starts afresh.
    ClickHeader(*pGrid, 3, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(columns(), Columns(3, 3));

    // Other widgets know none of these messages.
    std::unique_ptr<QWidget> pList(RyCreateDesignerWidget(holder.CanvasHandle(), "ListBox", "", 0, 0, 0, 50, 50));
    for (UINT uMsg : {RYGM_FIRSTSELECTEDCOLUMN, RYGM_LASTSELECTEDCOLUMN, RYWM_CLEAR})
        EXPECT_EQ(RySendDesignerMessage(pList.get(), uMsg, 0, 0), 0) << uMsg;
}
} // namespace
