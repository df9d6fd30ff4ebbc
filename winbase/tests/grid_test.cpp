// The grids: records built from row texts, sorted insertion, removal and iteration by the
// caller's object, the compiled layouts, column widths for the application font and the
// grid's width, colours of read-only columns, the owner's notifications, the buffered grid
// served from its record file, and a picture of the message log's grid.
#include "winbase/controls/jnwinhgrid.h"

#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryrestables.h"
#include "resources/ids/winbase-grid.h"
#include "testsupport/testapp.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include <QLayout>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableView>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {
// Stands in for the window that owns a grid and records each notification the grid sends it, so a
// test can check how many came and with which point. It shows itself on construction, so grids
// built on it have a visible parent.
class Owner : public JnWinDialog {
public:
    Owner() : JnWinDialog(MainFrame(), 500, 0) { Show(); }
    void GridPopUp(Point at) override { popUps.push_back(at); }
    void GridDoubleClick() override { ++iDoubleClicks; }
    std::vector<Point> popUps;
    int iDoubleClicks = 0;
};

// The parent for the buffered grid. Its fixed size of 760 by 300 keeps the number of displayed
// rows small, which the limits on the rows read in the ten thousand row test rely on.
class LogWindow : public JnWinMDIChild {
public:
    LogWindow() : JnWinMDIChild(1030, 0, nullptr)
    {
        Show();
        ChangeSize(Dimension(760, 300));
    }
};

// Answers the application font like the window base's callback level.
class FontCallbacks : public RecordingCallbacks {
public:
    Font* GetAppFont() override { return AppFont; }
};

// Reads from the offset up to the first zero byte, so blanks used as padding are part of the
// result. The record needs a zero somewhere after the offset, which is why the callers clear their
// buffers first.
std::string Field(const unsigned char* pRecord, int iAt) { return reinterpret_cast<const char*>(pRecord + iAt); }

// A positive answer means that the row already there belongs behind the new one: row 5 against new
// 2 gives 3, so 2 goes in front of it. The subtraction suits the small values used here, but would
// overflow for ints far apart.
int Ascending(void* pRow, void* pNew) { return *static_cast<int*>(pRow) - *static_cast<int*>(pNew); }
// With 0 for every pair no existing row counts as being behind the new one, so the insertion runs
// on to the end of the grid.
int NeverAfter(void*, void*) { return 0; }

class GridTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base makes the application and frame before the stock objects, among them the
        // application font, are created.
        FrameTest::SetUp();
        InitStock();
    }
    // Collects the values in row order by walking the grid's own iteration, so it moves the
    // position that GetNextItem continues from. Each row's object must be an int, and a row with a
    // null object would end the walk early.
    static std::vector<int> Order(JnWinHgrid& grid)
    {
        std::vector<int> v;
        for (void* p = grid.GetFirstItem(); p; p = grid.GetNextItem()) v.push_back(*static_cast<int*>(p));
        return v;
    }
    // Column 0 holds the hidden user data, so the first visible column is number 1.
    static int Width(JnWinHgrid& grid, int iColumn)
    {
        return static_cast<int>(grid.Message(GM_GETWIDTH, static_cast<WPARAM>(iColumn), 0));
    }
};
} // namespace

TEST_F(GridTest, ARowsFieldsEndAtTheirFixedPlacesAndNeverOverrunTheRecord)
{
    Owner owner;
    JnWinHgrid grid(&owner, "G_ELM", 600, 0, false);
    // Four bytes of user data, two fields of 32 characters with a closing zero each, and a field
    // of 256: 326 bytes in all. The offsets and the overrun check below follow from these numbers.
    EXPECT_EQ(grid.Message(GM_RECORDLENGTH, 0, 0), 4 + 33 + 33 + 256);
    int iObject = 7;
    char szRow[400];
    // The format both pads and cuts to 32 characters, so each of the first two texts fills its
    // field exactly up to the place of its zero.
    std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-32.32s\t%s", "Entity", "Customer", "People who buy");
    grid.Add(&iObject, szRow, 1);
    unsigned char record[kJnGridMaxRecord] = {};
    ASSERT_EQ(grid.GetRecord(record, 0), 1);
    // The first field starts behind the user data at 4 and takes 33 bytes, with its zero at 36.
    // The second therefore starts at 37 and ends at 69, and the third starts at 70. "Entity" has 6
    // letters, which leaves 26 blanks.
    EXPECT_EQ(Field(record, 4), std::string("Entity").append(26, ' '));
    EXPECT_EQ(record[36], 0);
    EXPECT_EQ(Field(record, 37), std::string("Customer").append(24, ' '));
    EXPECT_EQ(record[69], 0);
    EXPECT_EQ(Field(record, 70), "People who buy");
    // The user data is a handle of the grid's table, and leads back to the object.
    EXPECT_NE(RyGetLE32(record), 0u);
    EXPECT_EQ(grid.pkUserData(RyGetLE32(record)), &iObject);
    // The first visible cell of the first row is current while the grid fills.
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.GetCurrentItem(), &iObject);
    // A text longer than the record stops at its end: the bytes after it stay clear.
    std::string strLong(3000, 'x');
    // The text has no tab, so nothing moves it on to the next field and it runs across the field
    // borders until the record is full.
    grid.Add(&iObject, strLong.c_str(), 1);
    // Eight bytes more than the largest record, all set to 0xEE, so that a byte written behind the
    // record shows up as a changed marker.
    unsigned char big[kJnGridMaxRecord + 8];
    std::fill(std::begin(big), std::end(big), 0xEE);
    ASSERT_EQ(grid.GetRecord(big, 1), 1);
    // Built with an explicit length because no zero follows the text inside the record. 326 bytes
    // less the 4 of the user data leave 322 letters, and index 326 is the first byte behind them.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(big + 4), 322), std::string(322, 'x'));
    EXPECT_EQ(big[326], 0xEE);
}

TEST_F(GridTest, SortedInsertionRemovalAndIterationFollowTheCallersObjects)
{
    Owner owner;
    JnWinHgrid grid(&owner, "G_ELM", 600, 0, false);
    // The value 2 occurs twice at different addresses. Rows are tied to the object's address, so
    // the two stay distinct although they compare as equal.
    int values[] = {5, 2, 9, 2};
    grid.InsertSorted(&values[0], "five", Ascending);
    EXPECT_EQ(Order(grid), std::vector<int>{5});
    // 2 is placed before 5 because 5 - 2 is positive. 9 finds no row that is greater, since 2 - 9
    // and 5 - 9 are both negative, and goes to the end.
    for (int i : {1, 2}) grid.InsertSorted(&values[i], "x", Ascending);
    EXPECT_EQ(Order(grid), (std::vector<int>{2, 5, 9}));
    // Never after: appended at the end.
    grid.InsertSorted(&values[3], "last", NeverAfter);
    EXPECT_EQ(Order(grid), (std::vector<int>{2, 5, 9, 2}));
    // An object in two rows: only the first goes.
    grid.Add(&values[0], "again", 1);
    // The rows are 2, 5, 9, 2, 5 at this point. The 5 in the second place goes and the one just
    // added at the end stays.
    grid.Remove(&values[0]);
    EXPECT_EQ(Order(grid), (std::vector<int>{2, 9, 2, 5}));
    // Compared by address: the first row belongs to values[1], not to values[3], which holds the
    // same number.
    EXPECT_EQ(grid.GetFirstItem(), &values[1]);
    // Past the last row, and again.
    while (grid.GetNextItem()) {
    }
    EXPECT_EQ(grid.GetNextItem(), nullptr);
    EXPECT_EQ(grid.GetNextItem(), nullptr);
    // The rows are not fully sorted here (2, 9, 2, 5), so only the front is checked. It stays 2
    // because 9 is not less than any other value.
    grid.ChangeSorted(&values[2], "nine", Ascending);
    EXPECT_EQ(Order(grid).front(), 2);
    grid.SelectLast();
    EXPECT_EQ(grid.Row(), grid.GetCount() - 1);
    grid.ReSet();
    // After a reset, the count, the iteration and the current row must all agree that the grid is
    // empty, with null standing for no object.
    EXPECT_EQ(grid.GetCount(), 0);
    EXPECT_EQ(grid.GetFirstItem(), nullptr);
    EXPECT_EQ(grid.GetCurrentItem(), nullptr);
}

TEST_F(GridTest, ALayoutCompilesIntoItsStoredFormByteForByte)
{
    // G_DIFF2: Change 10; Type 16; Who 24; When 24, after the hidden user data.
    std::vector<unsigned char> expected = {'G', 'H', 0, 0, 0,   0,   0,   0,   0,   0, 0, 0,
                                           0,   0,   5, 0, 'H', 'G', 'r', 'i', 'd', 5, 0};
    // Appends one column to the expected bytes: four 16-bit numbers, two letters for the kind,
    // seven zeros, the title with its length in front and no closing zero, and two zeros. The
    // column "Change" takes 8 + 2 + 7 + 2 + 6 + 2 = 27 bytes. The length's high byte is written as
    // 0, so titles must stay under 256 characters.
    auto fnColumn = [&expected](int iFlags, int iWidth, int iLength, const char* pszKind, const std::string& strTitle) {
        for (int v : {iFlags, iWidth, 100, iLength}) {
            // The low byte comes first whatever the machine's own order: 169 becomes A9 00.
            expected.push_back(static_cast<unsigned char>(v & 0xFF));
            expected.push_back(static_cast<unsigned char>(v >> 8));
        }
        expected.push_back(static_cast<unsigned char>(pszKind[0]));
        expected.push_back(static_cast<unsigned char>(pszKind[1]));
        expected.insert(expected.end(), 7, 0);
        expected.push_back(static_cast<unsigned char>(strTitle.size()));
        expected.push_back(0);
        expected.insert(expected.end(), strTitle.begin(), strTitle.end());
        expected.insert(expected.end(), {0, 0});
    };
    fnColumn(1, 0, 4, "nW", "");
    fnColumn(0, 71, 10, "ss", "Change");
    fnColumn(0, 113, 16, "ss", "Type");
    fnColumn(0, 169, 24, "ss", "Who");
    fnColumn(0, 169, 24, "ss", "When");
    const RyResNamed* p = RyFindResNamed(kRyResGridLayout, "G_DIFF2");
    ASSERT_NE(p, nullptr);
    // Comparing whole vectors checks the stored size as well, so an extra or missing byte at the
    // end fails too.
    EXPECT_EQ(std::vector<unsigned char>(p->pData, p->pData + p->nBytes), expected);
    // The layouts read back, with the longer head of IH layouts.
    RyGridLayout layout;
    ASSERT_EQ(RyFindGridLayout("G_HEAD", layout), 1);
    EXPECT_EQ(layout.strKind, "IH");
    ASSERT_EQ(layout.columns.size(), 3u);
    EXPECT_EQ(layout.columns[1].strTitle, "Name");
    EXPECT_EQ(layout.columns[1].wFlags, kJnGridColReadOnly);
    EXPECT_EQ(layout.columns[2].strKind, "bh");
    ASSERT_EQ(RyFindGridLayout("G_MSGLOG", layout), 1);
    // The layout object is filled a second time here. The length of 899 is that of the new layout
    // alone, with nothing left over from G_HEAD's three columns.
    EXPECT_EQ(layout.RecordLength(), 899);
    EXPECT_EQ(RyFindGridLayout("G_NONE", layout), 0);
    // A stored form cut short is no layout.
    EXPECT_EQ(RyReadGridLayout(p->pData, p->nBytes - 1, layout), 0);
}

TEST_F(GridTest, ColumnsWidenForTheApplicationFontAndFillTheGrid)
{
    // The application's callbacks are swapped for ones that answer the application font. The old
    // ones are kept, because the fixture needs them back at the end.
    auto* pCallbacks = new FontCallbacks;
    RecordingCallbacks* pOld = &m_pApp->callbacks();
    m_pApp->pkCallbacks = pCallbacks;
    // SetUp has already made the stock with the earlier settings. So the new size is written
    // first, then the remembered point size is dropped, and only then is the stock made again; in
    // another order AppFont or RyAppFontPoints could still give the old size.
    WriteProfile("[FONT]\r\nSize=10\r\nFACE=DejaVu Sans\r\n");
    RyForgetAppFontPoints();
    DeleteStock();
    InitStock();
    Owner owner;
    JnWinHgrid grid(&owner, "G_TEST", 600, 0, false);
    // In the application font: nothing to adapt.
    EXPECT_EQ(Width(grid, 1), 100);
    Font eight("DejaVu Sans", -10);
    // The widths expected below rest on 10 points against 8. If the font resolves to other sizes
    // on a machine, the test stops here instead of failing later on a width.
    ASSERT_EQ(RyFontPoints(&eight), 8);
    ASSERT_EQ(RyAppFontPoints(), 10);
    // Init compares the grid's font with the application font, so the smaller one has to be set
    // before it runs.
    grid.Grid()->SetGridFont(&eight);
    grid.Init();
    // 100 * 1.25 * 1.02 is 127.5, and the cast cuts it to 127.
    EXPECT_EQ(Width(grid, 1), static_cast<int>(100 * (10.0 / 8) * 1.02));
    // Init also puts the grid into the application font, so the widened columns match the text
    // they now show.
    EXPECT_EQ(grid.Grid()->GetGridFont(), AppFont);
    // 300 pixels of visible columns in a grid of 400: the last visible one takes the rest,
    // past the hidden last column.
    grid.Message(GM_SETWIDTH, 1, 100);
    grid.Message(GM_SETWIDTH, 2, 200);
    // Sized by hand here, not by the dialog's layout.
    owner.Handle()->layout()->removeWidget(grid.ControlHandle());
    // Qt does not let a widget become smaller than its minimum size, so that is cleared before the
    // exact size of 400 is set.
    grid.ControlHandle()->setMinimumSize(0, 0);
    grid.ControlHandle()->resize(400, 300);
    grid.FitColumns();
    // 400 less the 100 of column 1 leaves 300 for column 2.
    EXPECT_EQ(Width(grid, 2), 300);
    // The hidden column keeps the width Init gave it: 50 * 1.25 * 1.02 is 63.75, cut to 63. It
    // takes no part in the filling.
    EXPECT_EQ(Width(grid, 3), static_cast<int>(50 * (10.0 / 8) * 1.02));
    // Fitting again must change nothing, since the visible columns already add up to 400.
    grid.FitColumns();
    EXPECT_EQ(Width(grid, 2), 300);
    // The application must stop pointing at the test's callbacks before they are deleted.
    m_pApp->pkCallbacks = pOld;
    delete pCallbacks;
}

TEST_F(GridTest, ReadOnlyColumnsAndReadOnlyGridsDisableTheirEditors)
{
    Owner owner;
    JnWinHgrid grid(&owner, "G_HEAD", 600, 0, true);
    // The message result carries the editor's window handle as a plain number, hence the cast
    // back.
    auto fnEditor = [&grid](int i) {
        return reinterpret_cast<HWND>(grid.Message(GM_EDITOR, static_cast<WPARAM>(i), 0));
    };
    EXPECT_FALSE(fnEditor(1)->isEnabled());
    EXPECT_TRUE(fnEditor(2)->isEnabled());
    grid.Add(nullptr, "Bob\t1", 1);
    QAbstractItemModel* pModel = grid.Grid()->View()->model();
    // The rule must hold in the model's flags as well as in the editor widget, since the view
    // decides by the flags whether a cell can be edited.
    EXPECT_FALSE(pModel->flags(pModel->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(pModel->flags(pModel->index(0, 2)) & Qt::ItemIsEditable);
    grid.Message(GM_SETSTYLE, 0, kJnGridStyleReadOnly);
    // The style is set by message first, and SetColors then applies it to the editors. Column 2,
    // which could be edited until now, is disabled along with the rest.
    grid.SetColors();
    for (int i : {1, 2}) EXPECT_FALSE(fnEditor(i)->isEnabled()) << i;
    EXPECT_FALSE(pModel->flags(pModel->index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, ACheckBoxCellShowsAndTakesItsByte)
{
    Owner owner;
    JnWinHgrid grid(&owner, "G_HEAD", 600, 0, true);
    // The name's field is 5 bytes with its end: the flag's byte follows a name of 4.
    grid.Add(nullptr, "Bob \t\1", 1);
    // Nothing follows the tab, so the flag's byte stays 0 and the box is shown unchecked.
    grid.Add(nullptr, "Ann \t", 1);
    QAbstractItemModel* pModel = grid.Grid()->View()->model();
    EXPECT_EQ(pModel->data(pModel->index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(pModel->data(pModel->index(1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // No display text, so the view does not paint the raw byte beside the box.
    EXPECT_TRUE(pModel->data(pModel->index(0, 2), Qt::DisplayRole).isNull());
    EXPECT_TRUE(pModel->flags(pModel->index(0, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(pModel->flags(pModel->index(0, 1)) & Qt::ItemIsUserCheckable);
    // The two rows are switched in opposite directions, so writing the same value to both, or to
    // the wrong row, would be noticed.
    ASSERT_TRUE(pModel->setData(pModel->index(0, 2), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(pModel->setData(pModel->index(1, 2), Qt::Checked, Qt::CheckStateRole));
    unsigned char record[kJnGridMaxRecord] = {};
    for (int iRow : {0, 1}) {
        grid.GetRecord(record, iRow);
        // The name takes 5 bytes behind the user data, so the flag is the next one. Row 0 was
        // cleared to 0 and row 1 set to 1.
        EXPECT_EQ(record[kJnGridUserData + 5], iRow == 1 ? 1 : 0) << iRow;
    }
    // The name beside it stays.
    EXPECT_EQ(pModel->data(pModel->index(0, 1), Qt::DisplayRole).toString(), "Bob ");
}

TEST_F(GridTest, ARightButtonReleaseAndADoubleClickReachTheOwner)
{
    Owner owner;
    JnWinHgrid grid(&owner, "G_ELM", 600, 0, false);
    grid.Add(nullptr, "a\tb\tc", 1);
    // Qt's item views receive mouse events through their viewport, so the events go there and not
    // to the view itself. sendEvent delivers at once, which lets the results be checked on the
    // next line.
    QWidget* pViewport = grid.Grid()->View()->viewport();
    QPoint at(30, 8);
    QMouseEvent release(QEvent::MouseButtonRelease, at, pViewport->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pViewport, &release);
    ASSERT_EQ(owner.popUps.size(), 1u);
    EXPECT_EQ(owner.popUps[0].x(), 30);
    // A right press alone must notify nobody: the pop-up belongs to the release. The count of 1 at
    // the end of the test confirms it.
    QMouseEvent press(QEvent::MouseButtonPress, at, pViewport->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pViewport, &press);
    EXPECT_EQ(owner.iDoubleClicks, 0);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, pViewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pViewport, &twice);
    EXPECT_EQ(owner.iDoubleClicks, 1);
    EXPECT_EQ(owner.popUps.size(), 1u);
}

namespace {
// Counts the rows the grid asks for, and passes the request on.
std::set<int32_t> g_rowsRead;
// The grid takes a plain function as its callback, so the rows seen are kept in a global set,
// which a test has to clear first. A row read more than once counts once.
LONG CountingCallback(void* p, int iKind, int32_t iRow, void* pRecord)
{
    if (iKind == kJnGridReadRow) g_rowsRead.insert(iRow);
    return RyBuffGrid::DataCallback(p, iKind, iRow, pRecord);
}

// A row of the message log: each field padded to its length less one.
std::string LogRow(const char* pszSource, const char* pszType, const char* pszText, const char* pszId)
{
    // The padded fields, five tabs and the time come to 888 characters, so the buffer holds the
    // whole row with its zero.
    char szRow[1024];
    std::snprintf(szRow, sizeof szRow, "%-399.399s\t%-14.14s\t%-434.434s\t%-14.14s\t%-14.14s\t%s", pszSource, pszType,
                  pszText, pszId, "27/12/2026", "02:11:24");
    return szRow;
}

// Sets up a buffered grid inside a log window. The grid is built by Make and not by SetUp, so each
// test decides when it exists.
class BuffGridTest : public GridTest {
protected:
    void TearDown() override
    {
        // The grid goes before the window that is its parent, and the frame clears its windows
        // while it still exists, before the base takes it down.
        m_pGrid.reset();
        m_pLog.reset();
        m_pFrame->CleanUpWindows();
        GridTest::TearDown();
    }
    // The static data callback finds its grid through Register, so that comes before any row is
    // asked for. The record length is set before the buffer is attached.
    void Make()
    {
        m_pLog = std::make_unique<LogWindow>();
        m_pGrid = std::make_unique<RyBuffGrid>(m_pLog.get(), RyResText(kTxtMessageLogGrid), 700, 0);
        RyBuffGrid::Register(m_pGrid.get());
        // A LogRow text of 888 characters, its zero and the 4 bytes of user data fit into 900.
        m_pGrid->SetBufferRecordLength(900);
        m_pGrid->AttachBuffer();
    }
    // Declared before the grid, so that the window outlives it even when members are destroyed in
    // their usual order.
    std::unique_ptr<LogWindow> m_pLog;
    std::unique_ptr<RyBuffGrid> m_pGrid;
};
} // namespace

TEST_F(BuffGridTest, TenThousandRowsAreShownWhileOnlyThoseDisplayedAreRead)
{
    Make();
    for (int i = 0; i < 10000; ++i) {
        char szSource[32], szText[32], szId[16];
        std::snprintf(szSource, sizeof szSource, "Source %d", i);
        std::snprintf(szText, sizeof szText, "Message number %d", i);
        std::snprintf(szId, sizeof szId, "E-%05d", i);
        ASSERT_EQ(m_pGrid->AddToBuffer(nullptr, LogRow(szSource, "Error", szText, szId).c_str()), 1);
    }
    EXPECT_EQ(m_pGrid->GetCount(), 10000);
    // Cleared before the counting callback is installed, and the rows are announced only after
    // that, so the set holds just the reads made for display.
    g_rowsRead.clear();
    m_pGrid->Message(GM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(&CountingCallback));
    m_pGrid->Grid()->SetBufferedRows(m_pGrid->rkGetFile().iGetCount());
    QTableView* pView = m_pGrid->Grid()->View();
    // Column 1 is used because column 0 is hidden, and a view does not scroll to a hidden cell.
    pView->scrollTo(pView->model()->index(5000, 1), QAbstractItemView::PositionAtTop);
    // Painting is what makes the view ask for rows, so it is forced here before the set is
    // examined.
    pView->viewport()->repaint();
    QApplication::processEvents();
    // The rows at the top when the rows came, and those around row 5000.
    ASSERT_FALSE(g_rowsRead.empty());
    EXPECT_LT(g_rowsRead.size(), 100u);
    // Some slack is left on both sides, since how many rows fit depends on the font and style.
    // Rows 50 to 4989 must never be read on the way.
    for (int32_t iRow : g_rowsRead) EXPECT_TRUE(iRow < 50 || (iRow >= 4990 && iRow < 5100)) << iRow;
    // Trimmed because LogRow pads the message to 434 characters.
    EXPECT_EQ(pView->model()->index(5000, 3).data().toString().trimmed().toStdString(), "Message number 5000");
    // An edit goes back to the file, in the row's current half, and flags the row.
    ASSERT_TRUE(pView->model()->setData(pView->model()->index(42, 1), "Changed", Qt::EditRole));
    char buf[kJnGridMaxRecord] = {};
    // The last argument picks the half of the row: 1 gives the edited text and 0, used below, the
    // text as it was first stored.
    ASSERT_TRUE(m_pGrid->rkGetFile().fRead(42, buf, 1));
    EXPECT_EQ(Field(reinterpret_cast<unsigned char*>(buf), 4), "Changed");
    ASSERT_TRUE(m_pGrid->rkGetFile().fRead(42, buf, 0));
    EXPECT_EQ(QString::fromLatin1(Field(reinterpret_cast<unsigned char*>(buf), 4)).trimmed().toStdString(),
              "Source 42");
    m_pGrid->ClearBuffer();
    EXPECT_EQ(m_pGrid->GetCount(), 0);
    EXPECT_EQ(m_pGrid->rkGetFile().iGetCount(), 0);
}

TEST_F(BuffGridTest, TheCallbackAnswersKindFiveWithZeroAndNothingOnceTheGridHasGone)
{
    Make();
    m_pGrid->AddToBuffer(nullptr, "a\tb\tc\td\te\tf");
    char buf[kJnGridMaxRecord] = {};
    // The first argument may be null, since the callback works with the registered grid. Kind 5
    // answers 0, while the unused kind 7 answers 1.
    EXPECT_EQ(RyBuffGrid::DataCallback(nullptr, 5, 0, buf), 0);
    EXPECT_EQ(RyBuffGrid::DataCallback(nullptr, 7, 0, buf), 1);
    EXPECT_EQ(RyBuffGrid::DataCallback(nullptr, kJnGridReadRow, 0, buf), 1);
    EXPECT_EQ(Field(reinterpret_cast<unsigned char*>(buf), 4), "a");
    // Destroying the grid also withdraws its registration, so a late request gets 0 instead of
    // reaching a grid that no longer exists.
    m_pGrid.reset();
    EXPECT_EQ(RyBuffGrid::pkRegistered(), nullptr);
    EXPECT_EQ(RyBuffGrid::DataCallback(nullptr, kJnGridReadRow, 0, buf), 0);
}

TEST_F(BuffGridTest, APictureOfTheMessageLogsGrid)
{
    Make();
    m_pGrid->AddToBuffer(nullptr, LogRow("Customer.Name", "Error", "The name is not unique", "E-OBJ").c_str());
    m_pGrid->AddToBuffer(nullptr, LogRow("Order.Lines", "Warning", "The relationship has no inverse", "W-REL").c_str());
    m_pGrid->AddToBuffer(nullptr, LogRow("ORDERS", "Information", "The model was saved", "I-LCL").c_str());
    m_pGrid->FitToParent();
    QApplication::processEvents();
    QTableView* pView = m_pGrid->Grid()->View();
    EXPECT_EQ(pView->model()->headerData(3, Qt::Horizontal).toString().toStdString(), "Message");
    EXPECT_TRUE(pView->isColumnHidden(0));
    QPixmap picture = pView->grab();
    // Only the saving is checked. What the picture looks like is left to a person.
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/grid-msglog.png")));
}

TEST_F(GridTest, ARowOfKnownLengthKeepsItsZeroCheckByteAndRowsAreReplacedAndSelectedInOrder)
{
    Owner owner;
    JnWinHgrid grid(&owner, "G_OBJPRP", 600, 0, false);
    int values[] = {1, 2, 3};
    // Verb and target padded to their fields, the two check bytes 0 and 1, then the via text.
    std::string strRow = std::string("has").append(28, ' ') + "\t" + std::string("F1").append(61, ' ') + "\t";
    // The zero byte is added through a string of length 1, because a literal that begins with a
    // zero would be appended as empty text.
    strRow += std::string(1, '\0') + "\1" + "Base has F1\t\t\t";
    const char* szRow = strRow.c_str();
    // The length is passed along because the text contains a zero. The rows share one text and
    // differ in their object.
    for (int& v : values) grid.AddBytes(&v, szRow, static_cast<int>(strRow.size()), 0);
    unsigned char record[kJnGridMaxRecord] = {};
    ASSERT_EQ(grid.GetRecord(record, 0), 1);
    // Verb and target take 32 and 64 bytes with their ends, so behind the user data the check
    // bytes lie at 100 and 101 and the via text starts at 102.
    EXPECT_EQ(record[100], 0);
    EXPECT_EQ(record[101], 1);
    EXPECT_EQ(Field(record, 102), "Base has F1");
    // Up to its zero, a plain row text stops at the first check byte.
    grid.Add(&values[0], szRow, 0);
    ASSERT_EQ(grid.GetRecord(record, 3), 1);
    EXPECT_EQ(Field(record, 102), "");
    // A record put back in its row keeps the row's object.
    ASSERT_EQ(grid.GetRecord(record, 1), 1);
    // The target's field runs from 36 to 99, and the limit of 64 keeps the new text and its zero
    // inside it.
    std::snprintf(reinterpret_cast<char*>(record + 36), 64, "%s", "F9");
    EXPECT_EQ(grid.SetRecord(record, 1), 1);
    // There are four rows, so row 9 does not exist and is refused.
    EXPECT_EQ(grid.SetRecord(record, 9), 0);
    unsigned char back[kJnGridMaxRecord] = {};
    ASSERT_EQ(grid.GetRecord(back, 1), 1);
    EXPECT_EQ(Field(back, 36), "F9");
    EXPECT_EQ(Field(back, 102), "Base has F1");
    EXPECT_EQ(grid.pkUserData(RyGetLE32(back)), &values[1]);
    // Several whole rows selected at once, given in grid order.
    grid.Message(GM_MULTISELECT, 1, 0);
    QTableView* pView = grid.Grid()->View();
    // Selected from the bottom up on purpose, so that the ascending answer shows the result does
    // not follow the order of selection.
    for (int iRow : {2, 0})
        pView->selectionModel()->select(pView->model()->index(iRow, 1),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{0, 2}));
}
