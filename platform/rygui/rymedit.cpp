/*
 * Runs a pop-up menu for an edit that is either a QLineEdit or a QPlainTextEdit, telling the two
 * apart by casting the handle at each call. A context menu request goes to PopUp, which sets the
 * item states from the edit, shows the menu without an owner and passes the chosen id to
 * DoCommand. DoCommand tries the edit commands first and then the insert table. The menu is only
 * borrowed, so it must stay alive while it is set here.
 */
#include "platform/rygui/rymedit.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"

#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

MEdit::MEdit(Window* pParent, ResID id) : MultiLineEdit(pParent, id) {}

// Defined here because the header only declares QObject, and the unique_ptr needs the full type to
// delete it.
MEdit::~MEdit() = default;

void MEdit::SetContextMenu(Menu* pMenu)
{
    m_pMenu = pMenu;
    QWidget* pWidget = Handle();
    if (!pWidget) return;
    // The watch object is the context of the connection below, so dropping it disconnects the
    // previous handler. Otherwise a second call would show the menu twice per request.
    m_pWatch.reset();
    if (!pMenu) {
        pWidget->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    pWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pWatch = std::make_unique<QObject>();
    QObject::connect(pWidget, &QWidget::customContextMenuRequested, m_pWatch.get(), [this](const QPoint& at) {
        if (QWidget* p = Handle()) {
            // The request's position is relative to the edit, while PopUp takes a point of the
            // screen.
            const QPoint global = p->mapToGlobal(at);
            PopUp(Point(global.x(), global.y()));
        }
    });
}

void MEdit::SetStrctCmdInsrt(const StrctCmdInsrt* pTable, int nEntries)
{
    // A new table replaces the old one, and a null table leaves none. The texts are kept as
    // strings, so the caller's table need not live on.
    m_inserts.clear();
    for (int i = 0; pTable && i < nEntries; ++i)
        m_inserts.emplace_back(pTable[i].iCommand, pTable[i].pszText ? pTable[i].pszText : "");
}

int MEdit::PopUp(const Point& screenPos)
{
    if (!m_pMenu || !Handle()) return 0;
    auto* pLine = qobject_cast<QLineEdit*>(Handle());
    auto* pText = qobject_cast<QPlainTextEdit*>(Handle());
    // A handle of neither kind counts as read-only with nothing selected, which turns the changing
    // commands off.
    const int fReadOnly = pLine ? pLine->isReadOnly() : pText ? pText->isReadOnly() : 1;
    const int fSelected = pLine ? pLine->hasSelectedText() : pText ? pText->textCursor().hasSelection() : 0;
    const int fUndo = pLine ? pLine->isUndoAvailable() : pText ? pText->document()->isUndoAvailable() : 0;
    const int fEnabled = isEnabled() && !fReadOnly;
    // Copy needs only a selection and select all only some text, so both work in a read-only edit.
    const std::pair<int, int> states[] = {
        {m_edit.iUndo, fEnabled && fUndo},
        {m_edit.iCut, fEnabled && fSelected},
        {m_edit.iCopy, fSelected},
        {m_edit.iPaste, fEnabled},
        {m_edit.iDelete, fEnabled && fSelected},
        {m_edit.iSelectAll, GetTextLen() > 0},
    };
    for (const auto& [iCommand, fOn] : states)
        if (iCommand) m_pMenu->EnableItem(iCommand, fOn);
    for (const auto& [iCommand, strText] : m_inserts) m_pMenu->EnableItem(iCommand, fEnabled);
    // The edit does the command itself; the menu has no window to tell.
    const int iChosen = m_pMenu->TrackPopup(nullptr, screenPos);
    if (iChosen) DoCommand(iChosen);
    return iChosen;
}

int MEdit::DoCommand(int iCommand)
{
    auto* pLine = qobject_cast<QLineEdit*>(Handle());
    auto* pText = qobject_cast<QPlainTextEdit*>(Handle());
    if (!pLine && !pText) return 0;
    // Must come before the comparisons: a command the menu lacks has id 0 in m_edit, so 0 would
    // match it.
    if (!iCommand) return 0;
    if (iCommand == m_edit.iUndo) {
        pLine ? pLine->undo() : pText->undo();
        return 1;
    }
    if (iCommand == m_edit.iCut) {
        pLine ? pLine->cut() : pText->cut();
        return 1;
    }
    if (iCommand == m_edit.iCopy) {
        pLine ? pLine->copy() : pText->copy();
        return 1;
    }
    if (iCommand == m_edit.iPaste) {
        pLine ? pLine->paste() : pText->paste();
        return 1;
    }
    if (iCommand == m_edit.iDelete) {
        if (pLine)
            pLine->del();
        else
            pText->textCursor().removeSelectedText();
        return 1;
    }
    if (iCommand == m_edit.iSelectAll) {
        pLine ? pLine->selectAll() : pText->selectAll();
        return 1;
    }
    for (const auto& [iInsert, strText] : m_inserts)
        if (iInsert == iCommand) {
            InsertAtCaret(strText.c_str());
            return 1;
        }
    return 0;
}

void MEdit::InsertAtCaret(const char* pszText)
{
    const QString text = RyQString(pszText ? pszText : "");
    if (auto* pLine = qobject_cast<QLineEdit*>(Handle())) {
        pLine->insert(text);
        pLine->setModified(true);
    } else if (auto* pText = qobject_cast<QPlainTextEdit*>(Handle())) {
        pText->insertPlainText(text);
    }
}

void MEdit::SetTextLimit(int iChars)
{
    if (auto* pLine = qobject_cast<QLineEdit*>(Handle())) {
        // Zero or less lifts the limit to 32767, the default of QLineEdit.
        pLine->setMaxLength(iChars > 0 ? iChars : 32767);
        return;
    }
    MultiLineEdit::SetTextLimit(iChars);
}

void MEdit::GetSelection(int& iStart, int& iEnd) const
{
    iStart = iEnd = 0;
    if (auto* pLine = qobject_cast<QLineEdit*>(Handle())) {
        if (pLine->hasSelectedText()) {
            iStart = pLine->selectionStart();
            // The end is exclusive: "cd" selected in "abcdef" gives 2 and 4. With no selection
            // both values are the caret.
            iEnd = iStart + static_cast<int>(pLine->selectedText().size());
        } else {
            iStart = iEnd = pLine->cursorPosition();
        }
    } else {
        MultiLineEdit::GetSelection(iStart, iEnd);
    }
}

void MEdit::SetSelection(int iStart, int iEnd)
{
    if (auto* pLine = qobject_cast<QLineEdit*>(Handle())) {
        const int iLen = static_cast<int>(pLine->text().size());
        // Out-of-range values mean the end of the text. With 10 characters, (0, -1) selects all
        // and (-1, -1) puts the caret at 10.
        if (iEnd < 0 || iEnd > iLen) iEnd = iLen;
        if (iStart < 0 || iStart > iLen) iStart = iLen;
        pLine->setSelection(iStart, iEnd - iStart);
        return;
    }
    MultiLineEdit::SetSelection(iStart, iEnd);
}
