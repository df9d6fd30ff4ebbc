// The grid control on a table view with a model of fixed-length records.
#include "winbase/controls/rygridcontrol.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresmodule.h"
#include "platform/ryutil/ryrestables.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cstring>

// ---- layouts ----

int RyGridLayout::RecordLength() const
{
    // Fields lie back to back with no padding, so lengths 4, 10 and 2 make a record of 16 bytes.
    // No columns make a length of 0.
    int n = 0;
    for (const RyGridColumn& c : columns) n += c.wLength;
    return n;
}

namespace {
// Reads the stored form field by field; every read checks the bytes left.
class LayoutReader {
public:
    // The reader borrows the bytes, so they must outlive it. A failed Skip, Get16 or Bytes leaves
    // both the position and the output as they were.
    LayoutReader(const unsigned char* p, int n) : m_p(p), m_n(n) {}
    bool Skip(int n)
    {
        if (n < 0 || m_i + n > m_n) return false;
        m_i += n;
        return true;
    }
    bool Get16(WORD& w)
    {
        if (m_i + 2 > m_n) return false;
        w = RyGetLE16(m_p + m_i);
        m_i += 2;
        return true;
    }
    bool Bytes(int n, std::string& s)
    {
        if (n < 0 || m_i + n > m_n) return false;
        // The bytes go into a fresh string that is swapped in, so zero bytes are kept and nothing
        // of the old content stays.
        std::string strRead(m_p + m_i, m_p + m_i + n);
        s.swap(strRead);
        m_i += n;
        return true;
    }
    bool Text(std::string& s)
    {
        // A text is a little-endian 16-bit length and then that many bytes: 03 00 41 42 43 gives
        // "ABC" and moves on by 5. If the bytes run short, the length has already been consumed,
        // so the caller has to stop reading.
        WORD wLen = 0;
        return Get16(wLen) && Bytes(wLen, s);
    }

private:
    const unsigned char* m_p;
    int m_n;
    int m_i = 0;
};
} // namespace

int RyReadGridLayout(const unsigned char* pData, int nBytes, RyGridLayout& layout)
{
    layout = RyGridLayout();
    if (!pData) return 0;
    LayoutReader r(pData, nBytes);
    std::string strName;
    WORD wCount = 0;
    // Each read moves the position, so the order of the conditions from here on is the stored
    // order and must not be rearranged.
    if (!r.Bytes(2, layout.strKind) || (layout.strKind != "IH" && layout.strKind != "GH")) return 0;
    // The grid attribute bits and four values mean nothing to this grid.
    if (!r.Skip(4 + 4 * 2) || !r.Text(strName)) return 0;
    // Only the "IH" form has these 6 bytes between the name and the column count.
    if (layout.strKind == "IH" && !r.Skip(6)) return 0;
    if (!r.Get16(wCount)) return 0;
    for (int i = 0; i < wCount; ++i) {
        RyGridColumn c;
        std::string strSecond;
        // A column takes 17 fixed bytes (four words, the two-byte kind, 7 skipped) and then two
        // texts, so at least 21. The second text is read only to get past it.
        if (!r.Get16(c.wFlags) || !r.Get16(c.wWidth) || !r.Get16(c.wValue) || !r.Get16(c.wLength) ||
            !r.Bytes(2, c.strKind) || !r.Skip(3 * 2 + 1) || !r.Text(c.strTitle) || !r.Text(strSecond))
            return 0;
        layout.columns.push_back(c);
    }
    // This cap is what lets Record and setData use stack buffers of kJnGridMaxRecord bytes without
    // checking again. A record of exactly 1076 bytes still passes.
    if (layout.RecordLength() > kJnGridMaxRecord) {
        layout = RyGridLayout();
        return 0;
    }
    return 1;
}

int RyFindGridLayout(const char* pszName, RyGridLayout& layout)
{
    // When the name is not found, the layout is left untouched, because only RyReadGridLayout
    // resets it.
    const RyResNamed* p = RyFindResNamed(kRyResGridLayout, pszName);
    return p && RyReadGridLayout(p->pData, p->nBytes, layout);
}

// ---- the model ----

class RyGridModel : public QAbstractTableModel {
public:
    // The layout is held by reference and the offsets are worked out once, here. It must therefore
    // be filled before the model is made, and its column count and lengths must stay fixed; titles
    // and flags may change later, since they are read afresh on each query.
    RyGridModel(const RyGridLayout& layout, QObject* pParent) : QAbstractTableModel(pParent), m_layout(layout)
    {
        int iOffset = 0;
        for (const RyGridColumn& c : m_layout.columns) {
            // The offset is stored before the length is added: lengths 4, 10 and 2 give offsets 0,
            // 4 and 14.
            m_offsets.push_back(iOffset);
            iOffset += c.wLength;
        }
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent has no rows because this is a table, not a tree. Setting a callback
        // switches the count from the held rows to the number given by SetBufferedRows.
        return parent.isValid() ? 0 : m_pfnCallback ? m_nBuffered : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_layout.columns.size());
    }
    QVariant headerData(int iSection, Qt::Orientation eOrientation, int iRole) const override
    {
        if (eOrientation != Qt::Horizontal || iRole != Qt::DisplayRole || iSection < 0 || iSection >= columnCount())
            return QVariant();
        return RyQString(m_layout.columns[static_cast<size_t>(iSection)].strTitle);
    }
    QVariant data(const QModelIndex& index, int iRole) const override
    {
        if (!index.isValid()) return QVariant();
        // The background comes from the column alone and is answered before Record, so asking for
        // it never calls the data callback.
        if (iRole == Qt::BackgroundRole) {
            Brush* pBrush = EditorBrush(index.column());
            return pBrush ? QVariant(pBrush->ToQt()) : QVariant();
        }
        const std::string* pRecord = Record(index.row());
        if (!pRecord) return QVariant();
        // A check box cell is its one byte: 1 checked, 0 not.
        if (fCheckBox(index.column())) {
            // Other roles get nothing, so the cell shows a box without text. Any byte other than 1
            // reads as unchecked.
            if (iRole != Qt::CheckStateRole) return QVariant();
            return (*pRecord)[static_cast<size_t>(m_offsets[static_cast<size_t>(index.column())])] == 1 ? Qt::Checked
                                                                                                        : Qt::Unchecked;
        }
        if (iRole != Qt::DisplayRole && iRole != Qt::EditRole) return QVariant();
        return RyQString(Field(*pRecord, index.column()));
    }
    bool setData(const QModelIndex& index, const QVariant& value, int iRole) override
    {
        // A check box cell takes only a new check state and any other cell only edited text, so a
        // text editor's value can't overwrite the check byte.
        const int fCheck = index.isValid() && fCheckBox(index.column());
        if (!index.isValid() || iRole != (fCheck ? Qt::CheckStateRole : Qt::EditRole)) return false;
        const std::string* pRecord = Record(index.row());
        if (!pRecord) return false;
        // Record hands out the model's own string, so the edit is made on a copy and the held row
        // or the cached one stays as it was until the new record is complete.
        std::string record = *pRecord;
        const size_t nLength = m_layout.columns[static_cast<size_t>(index.column())].wLength;
        // Text is cut to one byte less than the field and padded with zeros, so it always ends in
        // a zero: "ABCDEFG" in a field of 5 becomes "ABCD" and a zero. Because the replacement has
        // exactly the field's length, the fields behind it don't move.
        std::string strText = fCheck ? std::string(1, value.toInt() == Qt::Checked ? '\1' : '\0')
                                     : RyFromQString(value.toString()).substr(0, nLength - 1);
        strText.resize(nLength, '\0');
        record.replace(static_cast<size_t>(m_offsets[static_cast<size_t>(index.column())]), nLength, strText);
        if (m_pfnCallback) {
            // The callback gets a buffer of the full maximum size, with zeros behind the record,
            // whatever the layout's own length.
            char buf[kJnGridMaxRecord] = {};
            std::memcpy(buf, record.data(), record.size());
            m_pfnCallback(nullptr, kJnGridRowChanged, index.row(), buf);
            // The cached record is from before the edit. Dropping it makes the next Record call
            // ask the callback again, so the view shows what the owner actually stored.
            m_iCached = -1;
        } else {
            m_rows[static_cast<size_t>(index.row())] = record;
        }
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && fEditable(index.column())) {
            // Qt toggles a check box only when the item is user checkable, so a read-only column
            // still shows its box but ignores clicks.
            f |= Qt::ItemIsEditable;
            if (fCheckBox(index.column())) f |= Qt::ItemIsUserCheckable;
        }
        return f;
    }

    // The record of a row: held, or asked of the callback (the last one asked is kept).
    const std::string* Record(int iRow) const
    {
        // For a buffered grid the returned pointer is to the single cached record, so it is good
        // only until another row is asked for or the cache is dropped. For held rows it lasts
        // until the rows change.
        if (iRow < 0 || iRow >= rowCount()) return nullptr;
        if (!m_pfnCallback) return &m_rows[static_cast<size_t>(iRow)];
        if (iRow != m_iCached) {
            char buf[kJnGridMaxRecord] = {};
            // A callback that answers 0 may have written part of the buffer, so it is cleared
            // again and the row shows as empty. That empty record is cached like any other.
            if (!m_pfnCallback(nullptr, kJnGridReadRow, iRow, buf)) std::memset(buf, 0, sizeof buf);
            m_cached.assign(buf, static_cast<size_t>(m_layout.RecordLength()));
            m_iCached = iRow;
        }
        return &m_cached;
    }
    std::string Field(const std::string& record, int iColumn) const
    {
        const size_t iAt = static_cast<size_t>(m_offsets[static_cast<size_t>(iColumn)]);
        const size_t nLength = m_layout.columns[static_cast<size_t>(iColumn)].wLength;
        std::string s = record.substr(iAt, nLength);
        // Text ends at the first zero byte. A field filled to its last byte has none; find then
        // gives npos and the whole field is returned.
        return s.substr(0, s.find('\0'));
    }

    void Append(const std::string& record) { Insert(static_cast<int>(m_rows.size()), record); }
    void Insert(int iRow, const std::string& record)
    {
        // Out-of-range positions are pulled in rather than refused: -1 inserts at the front, and
        // 99 in a grid of 3 rows appends.
        iRow = std::clamp(iRow, 0, static_cast<int>(m_rows.size()));
        beginInsertRows(QModelIndex(), iRow, iRow);
        m_rows.insert(m_rows.begin() + iRow, record);
        endInsertRows();
    }
    // The row must exist among the held rows; GM_DELETE checks this before calling.
    void Delete(int iRow)
    {
        beginRemoveRows(QModelIndex(), iRow, iRow);
        m_rows.erase(m_rows.begin() + iRow);
        endRemoveRows();
    }
    // The callback stays set, so a buffered grid is empty after this until SetBufferedRows gives
    // it a new count.
    void Reset()
    {
        beginResetModel();
        m_rows.clear();
        m_nBuffered = 0;
        m_iCached = -1;
        endResetModel();
    }
    // A null callback returns the grid to its held rows, which are kept while a callback is in
    // place. The model reset makes the view drop its selection and current cell.
    void SetCallback(RyGridDataCallback pfn)
    {
        beginResetModel();
        m_pfnCallback = pfn;
        m_iCached = -1;
        endResetModel();
    }
    void SetBufferedRows(int32_t nRows)
    {
        beginResetModel();
        m_nBuffered = std::max<int32_t>(nRows, 0);
        m_iCached = -1;
        endResetModel();
    }
    void Refresh()
    {
        // The cache has to go before the signal, because the view answers the signal by reading
        // the cells again. Unlike a model reset, dataChanged leaves the selection in place.
        m_iCached = -1;
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    int fBuffered() const { return m_pfnCallback != nullptr; }

    // Both point at members of the control and are read on each query, so an editor disabled or a
    // style bit set later counts without telling the model. Null means no brushes and no such
    // restriction.
    std::vector<QWidget*>* pEditors = nullptr;
    const DWORD* pStyle = nullptr;

private:
    Brush* EditorBrush(int iColumn) const
    {
        if (!pEditors || iColumn < 0 || iColumn >= static_cast<int>(pEditors->size())) return nullptr;
        // The property is written by SetEditorBrush; the name and the void* type must match there.
        // An editor that was never given a brush yields null.
        return static_cast<Brush*>((*pEditors)[static_cast<size_t>(iColumn)]->property("ryBrush").value<void*>());
    }
    int fCheckBox(int iColumn) const { return m_layout.columns[static_cast<size_t>(iColumn)].strKind == "bh"; }
    // A cell can be edited only if the grid's style, the column's flag and the column's editor all
    // allow it. A column with no editor in the list counts as enabled.
    int fEditable(int iColumn) const
    {
        if (pStyle && (*pStyle & kJnGridStyleReadOnly)) return 0;
        if (m_layout.columns[static_cast<size_t>(iColumn)].wFlags & kJnGridColReadOnly) return 0;
        return !pEditors || iColumn >= static_cast<int>(pEditors->size()) ||
               (*pEditors)[static_cast<size_t>(iColumn)]->isEnabled();
    }

    const RyGridLayout& m_layout;
    std::vector<int> m_offsets;
    std::vector<std::string> m_rows;
    RyGridDataCallback m_pfnCallback = nullptr;
    int32_t m_nBuffered = 0;
    // One record is enough because a row's cells are usually read together. The index is -1 when
    // nothing is cached, and whatever changes the callback, the row count or the rows behind it
    // must set it back to -1. Both are mutable because the const read path fills them.
    mutable std::string m_cached;
    mutable int m_iCached = -1;
};

// ---- the control ----

namespace {
// This runs while the base class is being constructed, before the control's own members exist, so
// it works from the parent alone.
QWidget* MakeView(Window* pParent)
{
    auto* pView = new QTableView(pParent ? pParent->CanvasHandle() : nullptr);
    pView->setFrameShape(QFrame::NoFrame);
    pView->verticalHeader()->hide();
    pView->setSelectionMode(QAbstractItemView::SingleSelection);
    pView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    pView->horizontalHeader()->setHighlightSections(false);
    pView->resize(600, 450);
    return pView;
}

// In the messages that use the pair, the first value is the column and the second the row. A null
// lParam stays null, and callers test for it.
int16_t* Pair(LPARAM lParam) { return reinterpret_cast<int16_t*>(lParam); }
} // namespace

namespace {
// Edits the cells of the columns that have choices in a drop-down list: fixed lines, or
// lines the owner gives when the cell opens.
class RyGridChoiceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // fnOpen takes precedence over the fixed lines. With neither, the column keeps Qt's standard
    // editor.
    struct Column {
        std::vector<std::string> lines;
        RyGridControl::CellOpenFn fnOpen;
        RyGridControl::CellChosenFn fnChosen;
    };
    std::vector<Column> columns;

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Column* pColumn = Choices(index);
        if (!pColumn) return QStyledItemDelegate::createEditor(pParent, option, index);
        auto* pBox = new QComboBox(pParent);
        if (pColumn->fnOpen) {
            std::vector<std::string> lines;
            const int iCurrent = pColumn->fnOpen(index.row(), index.column(), lines);
            for (const std::string& str : lines) pBox->addItem(RyQString(str.c_str()));
            pBox->setProperty("ryOwnerLines", true);
            // A combo box selects its first line by itself once lines are added, so an answer
            // outside the list must be set to -1 explicitly to show no selection.
            pBox->setCurrentIndex(iCurrent >= 0 && iCurrent < pBox->count() ? iCurrent : -1);
            pBox->setProperty("ryOpenedAt", pBox->currentIndex());
            return pBox;
        }
        for (const std::string& str : pColumn->lines) pBox->addItem(RyQString(str.c_str()));
        return pBox;
    }
    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override
    {
        auto* pBox = qobject_cast<QComboBox*>(pEditor);
        if (!pBox || !Choices(index)) return QStyledItemDelegate::setEditorData(pEditor, index);
        // The owner selected the line when it filled the cell.
        if (pBox->property("ryOwnerLines").toBool()) return;
        const QString strCell = index.data(Qt::EditRole).toString().trimmed();
        // Blanks at the ends and case are ignored, so a cell holding "yes " selects the line
        // "Yes". If several lines match, the last one wins.
        for (int i = 0; i < pBox->count(); ++i)
            if (pBox->itemText(i).trimmed().compare(strCell, Qt::CaseInsensitive) == 0) pBox->setCurrentIndex(i);
    }
    // Fixed lines go through the model's setData, which cuts them to the field. Owner lines never
    // write to the cell: the queued call carries copies of the function and the numbers, since the
    // editor and the index may be gone by then, and with the model as its context it is dropped if
    // the model is destroyed first.
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override
    {
        auto* pBox = qobject_cast<QComboBox*>(pEditor);
        const Column* pColumn = pBox ? Choices(index) : nullptr;
        if (!pColumn) return QStyledItemDelegate::setModelData(pEditor, pModel, index);
        if (!pColumn->fnOpen) {
            pModel->setData(index, pBox->currentText(), Qt::EditRole);
            return;
        }
        const int iLine = pBox->currentIndex();
        if (iLine < 0 || iLine == pBox->property("ryOpenedAt").toInt() || !pColumn->fnChosen) return;
        // The owner may rebuild every row: it hears of the choice once the editor is gone.
        QMetaObject::invokeMethod(
            pModel,
            [fn = pColumn->fnChosen, iRow = index.row(), iColumn = index.column(), iLine] { fn(iRow, iColumn, iLine); },
            Qt::QueuedConnection);
    }

private:
    const Column* Choices(const QModelIndex& index) const
    {
        const size_t i = static_cast<size_t>(index.column());
        // An invalid index has column -1, which turns into a huge unsigned number; the validity
        // test rejects it before the vector is touched.
        if (!index.isValid() || i >= columns.size()) return nullptr;
        const Column& c = columns[i];
        return c.fnOpen || !c.lines.empty() ? &c : nullptr;
    }
};

RyGridChoiceDelegate* ChoiceDelegate(QTableView* pView, size_t nColumns)
{
    // The delegate class has no Q_OBJECT, so qobject_cast can't identify it and dynamic_cast is
    // used. It replaces the view's delegate on first use. Later calls find it again, and resizing
    // to the same column count keeps the choices already set.
    auto* pDelegate = dynamic_cast<RyGridChoiceDelegate*>(pView->itemDelegate());
    if (!pDelegate) {
        pDelegate = new RyGridChoiceDelegate(pView);
        pView->setItemDelegate(pDelegate);
    }
    pDelegate->columns.resize(nColumns);
    return pDelegate;
}
} // namespace

void RyGridControl::SetColumnChoices(int iColumn, const std::vector<std::string>& choices)
{
    QTableView* pView = View();
    if (!pView || iColumn < 0 || iColumn >= static_cast<int>(m_layout.columns.size())) return;
    // An empty list gives the column its standard editor back, unless SetCellChoices has set an
    // open function.
    ChoiceDelegate(pView, m_layout.columns.size())->columns[static_cast<size_t>(iColumn)].lines = choices;
}

void RyGridControl::SetColumnTitle(int iColumn, const std::string& strTitle)
{
    if (iColumn < 0 || iColumn >= static_cast<int>(m_layout.columns.size())) return;
    m_layout.columns[static_cast<size_t>(iColumn)].strTitle = strTitle;
    // The model reads titles from this same layout, so changing the string and announcing it is
    // enough.
    if (m_pModel) emit m_pModel->headerDataChanged(Qt::Horizontal, iColumn, iColumn);
}

void RyGridControl::SetCellChoices(int iColumn, CellOpenFn fnOpen, CellChosenFn fnChosen)
{
    QTableView* pView = View();
    if (!pView || iColumn < 0 || iColumn >= static_cast<int>(m_layout.columns.size())) return;
    auto& column = ChoiceDelegate(pView, m_layout.columns.size())->columns[static_cast<size_t>(iColumn)];
    // Both functions are replaced together. An empty fnOpen ends the owner-filled lists and lets
    // any fixed lines apply again.
    column.fnOpen = std::move(fnOpen);
    column.fnChosen = std::move(fnChosen);
}

RyGridControl::RyGridControl(Window* pParent, int iId, const char* pszLayout) : Control(pParent, iId, MakeView(pParent))
{
    // The layout must be read before the model is made, because the model computes its field
    // offsets in its constructor.
    RyFindGridLayout(pszLayout, m_layout);
    QTableView* pView = View();
    m_pModel = new RyGridModel(m_layout, pView);
    m_pModel->pEditors = &m_editors;
    m_pModel->pStyle = &m_dwStyle;
    pView->setModel(m_pModel);
    pView->setProperty("ryGridLayout", RyQString(pszLayout ? pszLayout : ""));
    // A column's editor stands for the column: enabled or not, and with its brush.
    for (size_t i = 0; i < m_layout.columns.size(); ++i) {
        // These line edits stay hidden and edit no cell; the delegate makes the real cell editors.
        // They are what GM_EDITOR hands out, so disabling one makes its column read-only and its
        // brush becomes the column's background.
        auto* pEditor = new QLineEdit(pView);
        pEditor->hide();
        m_editors.push_back(pEditor);
        const RyGridColumn& c = m_layout.columns[i];
        // The width is kept here as well because Qt reports 0 for a hidden column, while
        // GM_GETWIDTH has to answer its real width.
        m_widths.push_back(c.wWidth);
        pView->setColumnWidth(static_cast<int>(i), c.wWidth);
        pView->setColumnHidden(static_cast<int>(i), (c.wFlags & kJnGridColHidden) != 0);
    }
}

RyGridControl::~RyGridControl()
{
    // Deleting the view in the destructor's body also destroys the model, its child, while the
    // layout, style and editor list it refers to still exist.
    if (QWidget* w = Handle()) delete w;
}

QTableView* RyGridControl::View() const { return qobject_cast<QTableView*>(Handle()); }

std::vector<int> RyGridControl::SelectedRows() const
{
    std::vector<int> rows;
    QTableView* pView = View();
    if (!pView || !pView->selectionModel()) return rows;
    for (const QModelIndex& index : pView->selectionModel()->selectedIndexes()) rows.push_back(index.row());
    // Several selected cells of one row each give an index, and unique removes only neighbours, so
    // sorting comes first: rows 3, 1, 3 become 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The count shows only while a callback is set. Given earlier, it is remembered and takes effect
// with GM_SETCALLBACK.
void RyGridControl::SetBufferedRows(int32_t nRows) { m_pModel->SetBufferedRows(nRows); }

void RyGridControl::SetGridFont(Font* pFont)
{
    m_pFont = pFont;
    if (pFont && View()) View()->setFont(pFont->ToQt());
}

void RyGridControl::SetEditorBrush(HWND hEditor, Brush* pBrush)
{
    if (!hEditor) return;
    // Only the pointer is stored, so the brush must live as long as the editor may be painted with
    // it, or be replaced by null first.
    hEditor->setProperty("ryBrush", QVariant::fromValue<void*>(pBrush));
    if (QWidget* pView = hEditor->parentWidget()) pView->update();
}

LRESULT RyGridControl::Message(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    QTableView* pView = View();
    if (!pView) return 0;
    const int nRows = m_pModel->rowCount();
    const int nColumns = m_pModel->columnCount();
    const int iRecord = m_layout.RecordLength();
    // The signed conversion lets a wParam of -1 arrive as -1, so the range tests below catch it.
    const int iWord = static_cast<int>(static_cast<intptr_t>(wParam));
    // This copies exactly one record's length, zero bytes included, so the sender's buffer must
    // hold at least that many bytes.
    auto fnRecord = [iRecord](LPARAM l) { return std::string(reinterpret_cast<const char*>(l), iRecord); };
    switch (uMsg) {
    case GM_SETBRUSH: {
        auto* pBrush = reinterpret_cast<Brush*>(wParam);
        QPalette palette = pView->palette();
        if (pBrush) palette.setBrush(QPalette::Base, pBrush->ToQt());
        pView->setPalette(palette);
        return 1;
    }
    case GM_GETSTYLE: return static_cast<LRESULT>(m_dwStyle);
    case GM_SETSTYLE: {
        DWORD dwOld = m_dwStyle;
        m_dwStyle = static_cast<DWORD>(lParam);
        return static_cast<LRESULT>(dwOld);
    }
    case GM_DELETEALL: m_pModel->Reset(); return 1;
    case GM_UPDATE:
        m_pModel->Refresh();
        pView->viewport()->update();
        return 1;
    case GM_ROWHEIGHT:
    case GM_TEXTROWHEIGHT:
        // Qt won't make a section smaller than its minimum, so the minimum is lowered first to let
        // small heights through. A height of 0 or less becomes 1.
        pView->verticalHeader()->setMinimumSectionSize(1);
        pView->verticalHeader()->setDefaultSectionSize(std::max(iWord, 1));
        return 1;
    case GM_COLUMNCOUNT: return nColumns;
    case GM_ROWCOUNT: return nRows;
    case GM_GETCURRENT: {
        if (int16_t* p = Pair(lParam)) {
            QModelIndex current = pView->currentIndex();
            p[0] = static_cast<int16_t>(current.isValid() ? current.column() : -1);
            p[1] = static_cast<int16_t>(current.isValid() ? current.row() : -1);
        }
        return 1;
    }
    case GM_FILLED: return 1;
    case GM_EXTENT: {
        // The answer: how many rows the grid shows at once.
        if (int16_t* p = Pair(lParam)) {
            const int iRowHeight = std::max(pView->verticalHeader()->defaultSectionSize(), 1);
            // Only the second value is written. A viewport 450 high with rows of 20 gives 22, as a
            // partly visible row doesn't count.
            p[1] = static_cast<int16_t>(pView->viewport()->height() / iRowHeight);
        }
        return 1;
    }
    case GM_SETCURRENT: {
        // The low word is the column and the high word the row: 0x00030002 means row 3, column 2.
        // A cell outside the grid is ignored, though the answer is still 1.
        const int iColumn = LOWORD(static_cast<uintptr_t>(lParam));
        const int iRow = HIWORD(static_cast<uintptr_t>(lParam));
        if (iRow < nRows && iColumn < nColumns) pView->setCurrentIndex(m_pModel->index(iRow, iColumn));
        return 1;
    }
    case GM_APPEND:
        if (!lParam || m_pModel->fBuffered()) return 0;
        m_pModel->Append(fnRecord(lParam));
        return 1;
    case GM_DELETE:
        if (iWord < 0 || iWord >= nRows || m_pModel->fBuffered()) return 0;
        // The record is copied out before the row goes. The range test above ensures that Record
        // does not return null here.
        if (lParam) std::memcpy(reinterpret_cast<char*>(lParam), m_pModel->Record(iWord)->data(), iRecord);
        m_pModel->Delete(iWord);
        return 1;
    case GM_INSERT:
        if (!lParam || m_pModel->fBuffered()) return 0;
        m_pModel->Insert(iWord, fnRecord(lParam));
        return 1;
    case GM_SETCALLBACK: m_pModel->SetCallback(reinterpret_cast<RyGridDataCallback>(lParam)); return 1;
    case GM_READ: {
        // Reading works for held and buffered grids alike; with a callback it may call the owner.
        // The receiving buffer must hold a whole record.
        const std::string* pRecord = m_pModel->Record(iWord);
        if (!pRecord || !lParam) return 0;
        std::memcpy(reinterpret_cast<char*>(lParam), pRecord->data(), pRecord->size());
        return 1;
    }
    case GM_RECORDLENGTH: return iRecord;
    // With GM_FIRSTROW this walks the grid: 3 rows give 0, 1, 2 and then -1. An empty grid gives
    // -1 at once.
    case GM_NEXTROW: return iWord >= 0 && iWord + 1 < nRows ? iWord + 1 : -1;
    case GM_FIRSTROW: return nRows > 0 ? 0 : -1;
    case GM_EDITOR:
        return iWord >= 0 && iWord < static_cast<int>(m_editors.size())
                   ? reinterpret_cast<LRESULT>(m_editors[static_cast<size_t>(iWord)])
                   : 0;
    case GM_GETWIDTH: return iWord >= 0 && iWord < nColumns ? m_widths[static_cast<size_t>(iWord)] : 0;
    case GM_SETWIDTH:
        if (iWord < 0 || iWord >= nColumns) return 0;
        m_widths[static_cast<size_t>(iWord)] = static_cast<int>(lParam);
        pView->setColumnWidth(iWord, static_cast<int>(lParam));
        return 1;
    case GM_COLUMNFLAGS:
        return iWord >= 0 && iWord < nColumns ? m_layout.columns[static_cast<size_t>(iWord)].wFlags : 0;
    case GM_MULTISELECT:
        pView->setSelectionMode(iWord ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        pView->setSelectionBehavior(iWord ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        return 1;
    case GM_COMMAND:
        // The commit goes through invokeMethod by name because the view's commitData is protected.
        // The direct connection puts the text into the model before this message returns, and the
        // editor stays open.
        if (iWord != 1) return 0;
        // An open cell editor is a shown child of the viewport.
        for (QWidget* pEditor : pView->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (pEditor->isVisible())
                QMetaObject::invokeMethod(pView, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, pEditor));
        return 1;
    case GM_SETCOLUMNFLAGS:
        if (iWord < 0 || iWord >= nColumns) return 0;
        // The flags are replaced as a whole, not merged. The model reads the read-only flag at its
        // next query, but hiding is the view's own state and has to be passed on.
        m_layout.columns[static_cast<size_t>(iWord)].wFlags = static_cast<WORD>(lParam);
        pView->setColumnHidden(iWord, (lParam & kJnGridColHidden) != 0);
        return 1;
    default: return 0;
    }
}
