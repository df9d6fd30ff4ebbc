// The grid control that the window base's grids drive: grid layouts as the resource library
// stores them (docs/grid-layout.md), and a table view over rows of fixed-length records laid
// out by one, driven by the grid messages. A buffered grid's rows are not held: the view asks
// the data callback for a row when it shows it and hands an edited row back to it.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rytypes.h"

#include <functional>
#include <string>
#include <vector>

class Brush;
class Font;
class QTableView;
class RyGridModel;

// The longest record a grid handles: 4 bytes of user data and 1072 bytes of fields.
constexpr int kJnGridUserData = 4;
constexpr int kJnGridFieldArea = 1072;
constexpr int kJnGridMaxRecord = kJnGridUserData + kJnGridFieldArea;

// Column flags of a layout.
enum : WORD {
    kJnGridColHidden = 0x0001,
    kJnGridColReadOnly = 0x0004,
};

// The grid's style bit that makes every column read-only.
constexpr DWORD kJnGridStyleReadOnly = 0x2000;

// The grid messages.
enum : UINT {
    GM_SETBRUSH = 1125,
    GM_GETSTYLE = 1151,
    GM_SETSTYLE = 1152,
    GM_DELETEALL = 1326,
    GM_UPDATE = 1329,
    GM_ROWHEIGHT = 1335,
    GM_TEXTROWHEIGHT = 1339,
    GM_COLUMNCOUNT = 1340,
    GM_ROWCOUNT = 1341,
    GM_GETCURRENT = 1348,
    GM_FILLED = 1349,
    GM_EXTENT = 1350,
    GM_SETCURRENT = 1351,
    GM_APPEND = 1360,
    GM_DELETE = 1361,
    GM_INSERT = 1362,
    GM_SETCALLBACK = 1374,
    GM_READ = 1406,
    GM_RECORDLENGTH = 1410,
    GM_NEXTROW = 1412,
    GM_FIRSTROW = 1413,
    GM_EDITOR = 1424,
    GM_GETWIDTH = 1438,
    GM_SETWIDTH = 1439,
    GM_COLUMNFLAGS = 1442,
    // wParam 1: several rows may be selected at once, whole rows; 0: one cell.
    GM_MULTISELECT = 1458,
    // wParam 1: the cell being edited takes its text.
    GM_COMMAND = 0x0111,
    // Ours: sets a column's flags (wParam the column, lParam the flags); hidden applies at once.
    GM_SETCOLUMNFLAGS = 1443,
};

// The data callback of a buffered grid: (unused, request kind, row, record buffer of
// kJnGridMaxRecord bytes). Kind 0 reads the row into the buffer, kind 4 hands an edited row.
using RyGridDataCallback = LONG (*)(void* pUnused, int iKind, int32_t iRow, void* pRecord);
enum : int {
    kJnGridReadRow = 0,
    kJnGridRowChanged = 4,
};

struct RyGridColumn {
    WORD wFlags = 0;
    WORD wWidth = 0;
    WORD wValue = 0;
    WORD wLength = 0;
    std::string strKind;
    std::string strTitle; // Windows-1252
};

struct RyGridLayout {
    std::string strKind; // "IH" or "GH"
    std::vector<RyGridColumn> columns;
    int RecordLength() const;
};

// Reads a layout in its stored form; 0 when the bytes are not a whole layout.
int RyReadGridLayout(const unsigned char* pData, int nBytes, RyGridLayout& layout);
// The layout of that name in the resource library; 0 when there is none.
int RyFindGridLayout(const char* pszName, RyGridLayout& layout);

class RyGridControl : public Control {
public:
    // A grid in the parent's canvas, laid out by the named layout (no columns without one).
    RyGridControl(Window* pParent, int iId, const char* pszLayout);
    ~RyGridControl() override;

    // Any grid message; the pointers of the messages travel in lParam.
    LRESULT Message(UINT uMsg, WPARAM wParam, LPARAM lParam);
    const RyGridLayout& Layout() const { return m_layout; }
    QTableView* View() const;
    // The rows of the selection, in grid order.
    std::vector<int> SelectedRows() const;
    // The rows a buffered grid shows (its callback serves them).
    void SetBufferedRows(int32_t nRows);
    // The grid's font (not owned); null for none.
    Font* GetGridFont() const { return m_pFont; }
    void SetGridFont(Font* pFont);
    // A column editor takes a brush (message 1125 sent to an editor).
    static void SetEditorBrush(HWND hEditor, Brush* pBrush);
    // Retitles a column (0 is the user data); the title is Windows-1252.
    void SetColumnTitle(int iColumn, const std::string& strTitle);
    // The column's cells are edited as a drop-down list of the texts (Windows-1252); the
    // chosen text goes into the cell as the list holds it.
    void SetColumnChoices(int iColumn, const std::vector<std::string>& choices);
    // The column's cells are drop-down cells that the owner fills when one opens: it gives
    // the lines (Windows-1252) and answers the line to select (-1 for none). A line chosen is
    // told to the owner once the cell has closed, and the cell keeps its text: the owner
    // rewrites the rows.
    using CellOpenFn = std::function<int(int iRow, int iColumn, std::vector<std::string>& lines)>;
    using CellChosenFn = std::function<void(int iRow, int iColumn, int iLine)>;
    void SetCellChoices(int iColumn, CellOpenFn fnOpen, CellChosenFn fnChosen);

private:
    RyGridLayout m_layout;
    RyGridModel* m_pModel = nullptr;
    DWORD m_dwStyle = 0;
    Font* m_pFont = nullptr;
    std::vector<QWidget*> m_editors;
    // The columns' widths, hidden ones too.
    std::vector<int> m_widths;
};
