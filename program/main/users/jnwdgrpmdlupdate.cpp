// The update comment dialog, the comment file's lines and the update history dialog.
#include "program/main/users/jnwdgrpmdlupdate.h"

#include "repository/grpmdl/jngrpmdl.h"

#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/groupmodel-update.h"
#include "resources/ids/ui/users.h"
#include "resources/ids/winbase.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <cstring>

namespace {
// Carries the text of group model updates from the user to a file and shows the log of earlier
// updates. The comment dialog keeps its text once OKed has run, and fJnAppendUpdateComment turns a
// comment into one line behind the change number. The history dialog runs the other way: Fill
// takes the log's path from the profile, ReadLog cuts the lines into rows and ShowRows puts them
// in the table. From then on the table is the only store of the rows, so a header click reads them
// back through Rows, sorts them and shows them again.
constexpr int kLongestComment = 2048;
// The list view of the history dialog.
constexpr int kListId = 20504;
// The pieces the log is read in.
constexpr int kReadPiece = 3072;
const char kTemplateKey[] = "Group model update comment template";
const char kTemplateDefault[] = "Update comment: ";
const char kLogCaption[] = "Group Model Update Readable Log";

const struct {
    const char* pszTitle;
    Qt::Alignment align;
    int iWidth;
} kColumnDefs[lvcGroupModelUpdateList::kColumns] = {
    {"Count", Qt::AlignRight, 50},        {"Index", Qt::AlignRight, 50},      {"Date", Qt::AlignRight, 70},
    {"Time", Qt::AlignRight, 70},         {"User Name", Qt::AlignRight, 120}, {"Surrogate", Qt::AlignRight, 100},
    {"Comment Text", Qt::AlignLeft, 440},
};

// Reads the profile at each call, so the list and the Open button follow the entry as it stands at
// that moment.
std::string LastLogPath()
{
    char sz[RY_MAX_PATH];
    return GetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtLastReadableLogKey), "", sz);
}

// Text made only of blanks and tabs gives an empty string. Line ends are not trimmed here, so
// ReadLog strips them itself.
std::string TrimLeft(const std::string& str)
{
    size_t i = str.find_first_not_of(" \t");
    return i == std::string::npos ? std::string() : str.substr(i);
}
} // namespace

std::string JnOneLineComment(const std::string& strComment)
{
    std::string str;
    str.reserve(strComment.size());
    for (size_t i = 0; i < strComment.size(); ++i) {
        const char c = strComment[i];
        // Only the CR of a CR LF pair is dropped, and its LF then gives the blank: "a\r\nb"
        // becomes "a b". A lone CR or LF gives one blank each, so "a\n\nb" keeps two.
        if (c == '\r' && i + 1 < strComment.size() && strComment[i + 1] == '\n') continue;
        str += c == '\r' || c == '\n' ? ' ' : c;
    }
    return str;
}

int fJnAppendUpdateComment(JnGrpMdl& mdl, const std::string& strComment)
{
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(mdl.GroupModelUpdateCommentFile(sz), "a")) return 0;
    // The change number is read at this moment, so the call belongs after the update whose comment
    // it writes. The tab parts the number from the text, and the one-line form keeps the record
    // from spilling into a second line.
    const int fOk =
        file.fPrintf("%ld\t%s\n", static_cast<long>(mdl.lGetLastChangeNumber()), JnOneLineComment(strComment).c_str());
    file.Close();
    return fOk ? 1 : 0;
}

// ---- the update comment ----

jnwdGroupModelUpdateCommentDialog::jnwdGroupModelUpdateCommentDialog(Window* pParent, JnGrpMdl* pMdl)
    : JnWinDialog(pParent, kDlgUpdateComment), m_edit(this, kCtlUpdateComment),
      m_iLimit(pMdl ? pMdl->iGetAddCommentsOnUpdate() : kLongestComment)
{
    // A setting of zero or less cannot serve as a length, so it falls back to the longest comment.
    if (m_iLimit <= 0) m_iLimit = kLongestComment;
    m_edit.SetTextLimit(m_iLimit);
    char sz[kLongestComment + 1];
    std::string strTemplate = GetDefault(RyResText(kTxtOptionsSection), kTemplateKey, kTemplateDefault, sz);
    // The template is held to the same limit as typed text: with a limit of 10, "Update comment: "
    // starts out as "Update com".
    m_edit.SetText(strTemplate.substr(0, static_cast<size_t>(m_iLimit)).c_str());
    // Typing replaces the template.
    m_edit.SetSelection(0, -1);
    m_edit.SetFocus();
    Show();
}

void jnwdGroupModelUpdateCommentDialog::OKed()
{
    // The text is taken before the dialog ends, so that strGetComment works afterwards without the
    // edit control. It is cut to the limit once more, whatever the control let through.
    m_strComment = m_edit.GetText().str().substr(0, static_cast<size_t>(m_iLimit));
    EndDlg(IDOK);
}

// ---- the update history ----

lvcGroupModelUpdateList::lvcGroupModelUpdateList(jnwdGroupModelUpdateListDialog* pDialog)
    : Control(pDialog, kListId, new QTableWidget(0, kColumns, pDialog->Dialog())), m_pDialog(pDialog)
{
    QTableWidget* pTable = Table();
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->setWordWrap(false);
    pTable->verticalHeader()->hide();
    pTable->horizontalHeader()->setSectionsClickable(true);
    pTable->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < kColumns; ++i) {
        auto* pItem = new QTableWidgetItem(QString::fromLatin1(kColumnDefs[i].pszTitle));
        pItem->setTextAlignment(kColumnDefs[i].align | Qt::AlignVCenter);
        pTable->setHorizontalHeaderItem(i, pItem);
        pTable->setColumnWidth(i, kColumnDefs[i].iWidth);
    }
    QObject::connect(pTable->horizontalHeader(), &QHeaderView::sectionClicked, pTable,
                     [pDialog](int iColumn) { pDialog->HeaderClick(iColumn); });
    // The table takes the room above the buttons.
    if (auto* pOuter = qobject_cast<QBoxLayout*>(pDialog->Dialog()->layout())) {
        // The spacers lose their stretch so that the table, inserted with stretch 1, gets the
        // spare height alone instead of sharing it with them.
        for (int i = 0; i < pOuter->count(); ++i)
            if (pOuter->itemAt(i)->spacerItem()) pOuter->setStretch(i, 0);
        pOuter->insertWidget(0, pTable, 1);
    }
    pTable->setMinimumSize(600, 240);
}

// The cast holds because the constructor hands Control a QTableWidget as its widget.
QTableWidget* lvcGroupModelUpdateList::Table() const { return static_cast<QTableWidget*>(Handle()); }

jnwdGroupModelUpdateListDialog::jnwdGroupModelUpdateListDialog(Window* pParent, JnGrpMdl* pMdl)
    : JnWinDialog(pParent, kDlgUpdateHistory), m_list(this)
{
    Fill();
    // The direction is shared and may be left over from an earlier dialog. The log has just been
    // shown in file order, so the first click should turn it round, and this must be set before
    // Show runs the dialog.
    SortDescending() = 1;
    if (pMdl) SetCaption((std::string(kLogCaption) + ": " + pMdl->sMdlName().str()).c_str());
    JnWinDialog::Show();
}

jnwdGroupModelUpdateListDialog::~jnwdGroupModelUpdateListDialog() = default;

int& jnwdGroupModelUpdateListDialog::SortDescending()
{
    static int fDescending = 1;
    return fDescending;
}

// Cell 0 is counted here, cells 1 to 5 each run up to the next tab, and cell 6 takes the rest, so
// tabs inside a comment survive. As the first line, "12\t May 3\t10:15\tann\t7\tfixed\n" gives
// "1", "12", "May 3", "10:15", "ann", "7", "fixed".
std::vector<jnwdGroupModelUpdateListDialog::Row> jnwdGroupModelUpdateListDialog::ReadLog(const char* pszPath)
{
    std::vector<Row> rows;
    JnFileDesc file;
    if (!pszPath || !*pszPath || !file.fOpen(pszPath, "r")) return rows;
    char szLine[kReadPiece];
    while (file.fGets(szLine, sizeof szLine)) {
        Row row;
        // The number starts at 0 while the cell shows it from 1. It stays with the row through
        // each sort and is the sort's only key.
        row.n = static_cast<int>(rows.size());
        row.astrCells[0] = std::to_string(row.n + 1);
        std::string strRest = szLine;
        for (int iField = 1; iField < lvcGroupModelUpdateList::kColumns - 1; ++iField) {
            size_t iTab = strRest.find('\t');
            std::string strField = strRest.substr(0, iTab);
            if (iTab == std::string::npos) {
                // Without a further tab this field takes all that is left, and the later fields
                // and the comment come out empty.
                strRest.clear();
                // A line cut short ends here: its line end is no part of the field.
                while (!strField.empty() && (strField.back() == '\n' || strField.back() == '\r')) strField.pop_back();
            } else {
                strRest.erase(0, iTab + 1);
            }
            // The field after the count keeps its leading blanks; the others lose them.
            row.astrCells[iField] = iField == 1 ? strField : TrimLeft(strField);
        }
        std::string strComment = TrimLeft(strRest);
        while (!strComment.empty() && (strComment.back() == '\n' || strComment.back() == '\r')) strComment.pop_back();
        row.astrCells[lvcGroupModelUpdateList::kColumns - 1] = strComment;
        rows.push_back(std::move(row));
    }
    return rows;
}

void jnwdGroupModelUpdateListDialog::Fill() { ShowRows(ReadLog(LastLogPath().c_str())); }

void jnwdGroupModelUpdateListDialog::ShowRows(const std::vector<Row>& rows)
{
    QTableWidget* pTable = m_list.Table();
    // Going through zero rows drops the old items and the selection before the new rows are made.
    pTable->setRowCount(0);
    pTable->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < lvcGroupModelUpdateList::kColumns; ++c) {
            auto* pItem = new QTableWidgetItem(RyQString(rows[r].astrCells[c]));
            pItem->setTextAlignment(kColumnDefs[c].align | Qt::AlignVCenter);
            // A cut-off cell shows its whole text as its tip.
            pItem->setToolTip(pItem->text());
            // HeaderClick has only the table to rebuild the rows from, so the sort number travels
            // as data of the first cell.
            if (c == 0) pItem->setData(Qt::UserRole, rows[r].n);
            pTable->setItem(static_cast<int>(r), c, pItem);
        }
}

std::vector<jnwdGroupModelUpdateListDialog::Row> jnwdGroupModelUpdateListDialog::Rows() const
{
    std::vector<Row> rows;
    QTableWidget* pTable = m_list.Table();
    for (int r = 0; r < pTable->rowCount(); ++r) {
        Row row;
        if (QTableWidgetItem* p = pTable->item(r, 0)) row.n = p->data(Qt::UserRole).toInt();
        for (int c = 0; c < lvcGroupModelUpdateList::kColumns; ++c)
            if (QTableWidgetItem* p = pTable->item(r, c)) row.astrCells[c] = RyFromQString(p->text());
        rows.push_back(std::move(row));
    }
    return rows;
}

void jnwdGroupModelUpdateListDialog::HeaderClick(int)
{
    std::vector<Row> rows = Rows();
    const int fDescending = SortDescending();
    // With rows 0, 1, 2 in file order and the direction set, the first click gives 2, 1, 0; the
    // flip below makes the next one give 0, 1, 2.
    std::stable_sort(rows.begin(), rows.end(),
                     [fDescending](const Row& a, const Row& b) { return fDescending ? a.n > b.n : a.n < b.n; });
    ShowRows(rows);
    SortDescending() = !fDescending;
}

void jnwdGroupModelUpdateListDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlUpdateHistoryOpen) return;
    // The desktop's opener; the file need not exist.
    RyGetModalService()->OpenUrl(LastLogPath().c_str());
}
