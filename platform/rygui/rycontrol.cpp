// Control objects over the Qt widgets that a window's template made.
#include "platform/rygui/rycontrol.h"

#include "platform/rygui/rybridge.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rycp1252.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// Program text separates lines with CR LF, Qt documents with LF alone. Control::GetText makes the
// opposite change.
QString ToQtLines(const char* psz)
{
    QString s = RyQString(psz);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// Sends the window the edit notification that a change of text by the program sends.
void NotifyEditChange(Window* pParent, int iId, QWidget* pWidget)
{
    // Callers block the widget's own signals while they change the text and then call this, so the
    // window hears of one change exactly once.
    if (!pParent) return;
    ControlEvt evt(iId, EN_CHANGE, pWidget, pParent->GetControl(iId));
    pParent->Dispatch(evt);
}
} // namespace

// Binds to a widget that the window already has under this id. The window's m_bound table notes
// the object without owning it, and a later control with the same id takes the place over.
Control::Control(Window* pParent, ResID id) : m_pParent(pParent), m_iId(id.Id())
{
    if (!pParent) return;
    m_pWidget = pParent->GetItemHandle(m_iId);
    pParent->m_bound[m_iId] = this;
}

// For a widget made outside the template: it is registered with the window first, so that the id
// leads to it as well.
Control::Control(Window* pParent, int iId, QWidget* pWidget) : m_pParent(pParent), m_iId(iId), m_pWidget(pWidget)
{
    if (!pParent) return;
    pParent->RegisterItem(iId, pWidget);
    pParent->m_bound[m_iId] = this;
}

// Looks the widget up without entering m_bound, so an existing binding of the same id stays in
// force. Unlike the other constructors it needs a parent.
Control::Control(Window* pParent, int iId, Plain) : m_pParent(pParent), m_iId(iId)
{
    m_pWidget = pParent->GetItemHandle(iId);
}

Control::~Control()
{
    if (!m_pParent) return;
    auto it = m_pParent->m_bound.find(m_iId);
    // The entry may by now belong to a newer control with the same id, so it is removed only while
    // it still points to this one.
    if (it != m_pParent->m_bound.end() && it->second == this) m_pParent->m_bound.erase(it);
}

int Control::Kind() const
{
    QWidget* w = m_pWidget.data();
    if (!w) return 0;
    // The kind is stored on the widget as a dynamic property; a widget without it counts as kind
    // 0.
    QVariant kind = w->property("ryKind");
    return kind.isValid() ? kind.toInt() : 0;
}

// The Qt class of the widget decides what its text is. Edits take the text silently, are marked
// unmodified and then report one EN_CHANGE; the other widgets send no notification from here.
void Control::SetText(const char* pszText)
{
    QWidget* w = m_pWidget.data();
    if (!w) return;
    if (auto* p = qobject_cast<QLineEdit*>(w)) {
        {
            // The inner block ends the signal blocking before the notification goes out, so
            // whatever the handler does to this edit is signalled as usual.
            QSignalBlocker block(p);
            p->setText(RyQString(pszText));
            p->setModified(false);
        }
        NotifyEditChange(m_pParent, m_iId, w);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        {
            QSignalBlocker block(p);
            p->setPlainText(ToQtLines(pszText));
            p->document()->setModified(false);
        }
        NotifyEditChange(m_pParent, m_iId, w);
    } else if (auto* p = qobject_cast<QTextEdit*>(w)) {
        {
            QSignalBlocker block(p);
            p->setPlainText(ToQtLines(pszText));
            p->document()->setModified(false);
        }
        NotifyEditChange(m_pParent, m_iId, w);
    } else if (auto* p = qobject_cast<QComboBox*>(w)) {
        // An editable box takes any text into its field. A fixed one can only select an item with
        // that text, compared without regard to case, and is left with no current item when there
        // is none.
        QSignalBlocker block(p);
        if (p->isEditable())
            p->setEditText(RyQString(pszText));
        else
            p->setCurrentIndex(p->findText(RyQString(pszText), Qt::MatchFixedString));
    } else if (auto* p = qobject_cast<QAbstractButton*>(w)) {
        p->setText(RyQString(pszText));
    } else if (auto* p = qobject_cast<QLabel*>(w)) {
        p->setText(RyQString(pszText));
    } else {
        // Any other widget keeps the text as its window title, where GetText looks for it.
        w->setWindowTitle(RyQString(pszText));
    }
}

// Tests the widget classes in the same order as SetText. Line breaks of multi-line edits come back
// as CR LF, so the result can be longer than the text Qt holds.
RyString Control::GetText() const
{
    QWidget* w = m_pWidget.data();
    if (!w) return RyString();
    QString text;
    if (auto* p = qobject_cast<QLineEdit*>(w))
        text = p->text();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        text = p->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    else if (auto* p = qobject_cast<QTextEdit*>(w))
        text = p->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    else if (auto* p = qobject_cast<QComboBox*>(w))
        text = p->currentText();
    else if (auto* p = qobject_cast<QAbstractButton*>(w))
        text = p->text();
    else if (auto* p = qobject_cast<QLabel*>(w))
        text = p->text();
    else
        text = w->windowTitle();
    return RyString(RyFromQString(text));
}

int Control::GetText(char* pszBuffer, int iLen) const
{
    if (!pszBuffer || iLen <= 0) return 0;
    RyString str = GetText();
    // iLen counts the terminating zero too. With iLen 5 the text "Window" is cut to "Wind", and 4
    // is returned.
    int n = std::min(str.GetLength(), iLen - 1);
    std::memcpy(pszBuffer, str.c_str(), static_cast<size_t>(n));
    pszBuffer[n] = '\0';
    return n;
}

// Fetches the whole text to measure it, so a line break in a multi-line edit counts as two
// characters.
int Control::GetTextLen() const { return GetText().GetLength(); }

void Control::Show()
{
    if (m_pWidget) m_pWidget->show();
}
void Control::Hide()
{
    if (m_pWidget) m_pWidget->hide();
}
void Control::Enable()
{
    if (m_pWidget) m_pWidget->setEnabled(true);
}
void Control::Disable()
{
    if (m_pWidget) m_pWidget->setEnabled(false);
}
int Control::isEnabled() const { return m_pWidget && m_pWidget->isEnabled(); }
// Asks for the control's own hidden state, so a control in a window that is not on the screen yet
// still counts as visible.
int Control::isVisible() const { return m_pWidget && !m_pWidget->isHidden(); }
void Control::SetFocus()
{
    if (m_pWidget) m_pWidget->setFocus(Qt::OtherFocusReason);
}

Dimension Control::GetSize() const
{
    return m_pWidget ? Dimension(m_pWidget->width(), m_pWidget->height()) : Dimension();
}

Point Control::GetPosition() const { return m_pWidget ? Point(m_pWidget->x(), m_pWidget->y()) : Point(); }

// The font object stays the caller's, and the previous one is handed back. Null only clears the
// record: the widget goes on using the font it has.
Font* Control::ChangeFont(Font* pFont)
{
    Font* pOld = std::exchange(m_pFont, pFont);
    if (pFont && m_pWidget) m_pWidget->setFont(pFont->ToQt());
    return pOld;
}

int Control::isEdit() const
{
    int iKind = Kind();
    return iKind == RYC_EDIT || iKind == RYC_MULTIEDIT || iKind == RYC_NUMEDIT;
}

int Control::isModified() const
{
    // A qobject_cast of null gives null, so a missing widget falls through every test to 0.
    QWidget* w = m_pWidget.data();
    if (auto* p = qobject_cast<QLineEdit*>(w)) return p->isModified();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->document()->isModified();
    if (auto* p = qobject_cast<QTextEdit*>(w)) return p->document()->isModified();
    return 0;
}

void Control::SetModified(int fModified)
{
    QWidget* w = m_pWidget.data();
    if (auto* p = qobject_cast<QLineEdit*>(w)) p->setModified(fModified != 0);
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->document()->setModified(fModified != 0);
    if (auto* p = qobject_cast<QTextEdit*>(w)) p->document()->setModified(fModified != 0);
}

// ---- buttons ----

void PushButton::Click()
{
    // Runs the button as a user's click does, with its signals; a disabled button does nothing.
    if (auto* p = qobject_cast<QAbstractButton*>(Handle())) p->click();
}

void PushButton::SetDefault(int fDefault)
{
    if (auto* p = qobject_cast<QPushButton*>(Handle())) p->setDefault(fDefault != 0);
}

void CheckBox::SetChecked(int fChecked)
{
    // Sets the state without a click, so handlers of the clicked signal do not run. RySetCheck is
    // the way that acts as the user.
    if (auto* p = qobject_cast<QAbstractButton*>(Handle())) p->setChecked(fChecked != 0);
}

int CheckBox::isChecked() const
{
    auto* p = qobject_cast<QAbstractButton*>(Handle());
    return p && p->isChecked();
}

void RadioButton::SetState(int fOn)
{
    auto* p = qobject_cast<QAbstractButton*>(Handle());
    if (!p) return;
    // An exclusive group keeps its checked button: it is cleared outside the group's rule.
    QButtonGroup* pGroup = p->group();
    // Only clearing needs the rules lifted; checking a button is allowed, and the rule then clears
    // the others. Each flag also records that the rule was on, so that only what was lifted is put
    // back.
    const bool fGroupRule = !fOn && pGroup && pGroup->exclusive();
    // Radio buttons without a group exclude one another among their siblings, which is a separate
    // Qt setting.
    const bool fAutoRule = !fOn && p->autoExclusive();
    if (fGroupRule) pGroup->setExclusive(false);
    if (fAutoRule) p->setAutoExclusive(false);
    p->setChecked(fOn != 0);
    // The rules return only after the state has changed; otherwise the checked button would have
    // refused to be cleared.
    if (fAutoRule) p->setAutoExclusive(true);
    if (fGroupRule) pGroup->setExclusive(true);
}

int RadioButton::GetState() const
{
    auto* p = qobject_cast<QAbstractButton*>(Handle());
    return p && p->isChecked();
}

// ---- edits ----

void SingleLineEdit::SetTextLimit(int iChars)
{
    // Zero or less means no limit of the program's own and gives QLineEdit's default length of
    // 32767.
    if (auto* p = qobject_cast<QLineEdit*>(Handle())) p->setMaxLength(iChars > 0 ? iChars : 32767);
}

int SingleLineEdit::GetTextLimit() const
{
    auto* p = qobject_cast<QLineEdit*>(Handle());
    return p ? p->maxLength() : 0;
}

void SingleLineEdit::GetSelection(int& iStart, int& iEnd) const
{
    iStart = iEnd = 0;
    auto* p = qobject_cast<QLineEdit*>(Handle());
    if (!p) return;
    // The end lies one past the last selected character: with "bc" selected in "abcd" the result
    // is 1 and 3. Without a selection both values are the caret's position.
    if (p->hasSelectedText()) {
        iStart = p->selectionStart();
        iEnd = iStart + static_cast<int>(p->selectedText().size());
    } else {
        iStart = iEnd = p->cursorPosition();
    }
}

void SingleLineEdit::SetSelection(int iStart, int iEnd)
{
    auto* p = qobject_cast<QLineEdit*>(Handle());
    if (!p) return;
    int iLen = static_cast<int>(p->text().size());
    // A negative position stands for the end of the text. For a text of 5 characters, (0, -1)
    // selects all of it and (-1, -1) puts the caret at the end.
    if (iEnd < 0 || iEnd > iLen) iEnd = iLen;
    if (iStart < 0) iStart = iLen;
    // Qt wants a start and a length. A start behind the end gives a negative length, which selects
    // backwards.
    p->setSelection(iStart, iEnd - iStart);
}

void SingleLineEdit::SetReadOnly(int fReadOnly)
{
    if (auto* p = qobject_cast<QLineEdit*>(Handle())) p->setReadOnly(fReadOnly != 0);
}

int SingleLineEdit::isReadOnly() const
{
    auto* p = qobject_cast<QLineEdit*>(Handle());
    return p && p->isReadOnly();
}

void MultiLineEdit::SetReadOnly(int fReadOnly)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(Handle())) p->setReadOnly(fReadOnly != 0);
}

int MultiLineEdit::isReadOnly() const
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    return p && p->isReadOnly();
}

int MultiLineEdit::GetLineCount() const
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    // Counts the lines made by line breaks, not those made by wrapping. An empty text has one
    // line.
    return p ? p->document()->blockCount() : 0;
}

void MultiLineEdit::AppendText(const char* pszText)
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    if (!p) return;
    // textCursor() returns a copy, so moving it to the end does not move the user's caret.
    QTextCursor cursor = p->textCursor();
    cursor.movePosition(QTextCursor::End);
    {
        // The blocker silences the widget but not its document, whose contentsChange signal the
        // text limit depends on.
        QSignalBlocker block(p);
        cursor.insertText(ToQtLines(pszText));
    }
    NotifyEditChange(Parent(), GetID(), p);
}

void MultiLineEdit::SetTextLimit(int iChars)
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    if (!p) return;
    // The property holds the limit and also shows that the handler is connected. Later calls
    // change only the number; a second connection would trim the same insertion twice.
    bool fConnected = p->property("ryLimit").isValid();
    p->setProperty("ryLimit", iChars > 0 ? iChars : 0);
    if (fConnected) return;
    // Naming p as the context ends the connection together with the widget, so the captured
    // pointer is not used after that.
    QObject::connect(p->document(), &QTextDocument::contentsChange, p, [p](int iPos, int, int iAdded) {
        int iLimit = p->property("ryLimit").toInt();
        // A text document counts a final paragraph mark that is not part of the text, hence the 1
        // taken off.
        int iLen = p->document()->characterCount() - 1;
        // Only insertions are trimmed. Deleting is always allowed, and text that was already too
        // long when the limit was set stays.
        if (iLimit <= 0 || iLen <= iLimit || iAdded <= 0) return;
        // The excess comes off the end of what was just inserted, not off the end of the text.
        // With a limit of 10, inserting 5 characters at position 3 of 8 makes 13: the excess is 3,
        // and positions 5 to 8 are removed.
        int iExcess = std::min(iLen - iLimit, iAdded);
        QTextCursor cursor(p->document());
        cursor.setPosition(iPos + iAdded - iExcess);
        cursor.setPosition(iPos + iAdded, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

int MultiLineEdit::GetTextLimit() const
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    // A limit that was never set reads as 0, the same as no limit.
    return p ? p->property("ryLimit").toInt() : 0;
}

void MultiLineEdit::GetSelection(int& iStart, int& iEnd) const
{
    iStart = iEnd = 0;
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    if (!p) return;
    QTextCursor cursor = p->textCursor();
    // A line break counts as one position here but as two characters in GetText: in "a" and "b" on
    // two lines, "b" is at 2 here and at 3 there.
    iStart = cursor.selectionStart();
    iEnd = cursor.selectionEnd();
}

void MultiLineEdit::SetSelection(int iStart, int iEnd)
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    if (!p) return;
    int iLen = p->document()->characterCount() - 1;
    // QTextCursor refuses positions outside the document, so both ends are brought into range
    // first. A negative value means the end, so (0, -1) selects everything.
    if (iEnd < 0 || iEnd > iLen) iEnd = iLen;
    if (iStart < 0 || iStart > iLen) iStart = iLen;
    QTextCursor cursor = p->textCursor();
    cursor.setPosition(iStart);
    // The first call sets the anchor and the caret, the second moves the caret alone, which makes
    // the selection.
    cursor.setPosition(iEnd, QTextCursor::KeepAnchor);
    // The cursor is a copy, so the selection takes effect only once it is handed back.
    p->setTextCursor(cursor);
}

void MultiLineEdit::Cut()
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(Handle())) p->cut();
}

void MultiLineEdit::Copy()
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(Handle())) p->copy();
}

void MultiLineEdit::Paste()
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(Handle())) p->paste();
}

void MultiLineEdit::DeleteSelection()
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    // Edits through a cursor pass by the widget's read-only setting, so it has to be tested here.
    if (!p || p->isReadOnly()) return;
    QTextCursor cursor = p->textCursor();
    cursor.removeSelectedText();
    p->setTextCursor(cursor);
}

int MultiLineEdit::CanUndo() const
{
    auto* p = qobject_cast<QPlainTextEdit*>(Handle());
    return p && !p->isReadOnly() && p->document()->isUndoAvailable();
}

void MultiLineEdit::Undo()
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(Handle())) p->undo();
}

int IntegerEdit::GetValue() const
{
    auto* p = qobject_cast<QLineEdit*>(Handle());
    if (!p) return 0;
    bool fOk = false;
    int i = p->text().trimmed().toInt(&fOk);
    // Empty text, text that is no number and a number too large for int all give 0, which cannot
    // be told from a real zero.
    return fOk ? i : 0;
}

// Goes through SetText, so the window gets EN_CHANGE and the edit is marked unmodified.
void IntegerEdit::SetValue(int iValue) { SetText(std::to_string(iValue).c_str()); }

void IntegerEdit::SetRange(int iMin, int iMax)
{
    // The edit owns the new validator as its parent. The validator restricts typing; GetValue does
    // not check the range itself.
    if (auto* p = qobject_cast<QLineEdit*>(Handle())) p->setValidator(new QIntValidator(iMin, iMax, p));
}

void DateEdit::SetDate(int iYear, int iMonth, int iDay)
{
    if (auto* p = qobject_cast<QDateEdit*>(Handle())) {
        // The window is not told of a date set by the program, and no notification follows as it
        // does for text edits. QDateEdit keeps its old date when the new one is not valid.
        QSignalBlocker block(p);
        p->setDate(QDate(iYear, iMonth, iDay));
    }
}

void DateEdit::GetDate(int& iYear, int& iMonth, int& iDay) const
{
    // All three stay 0 when the widget is not a date edit.
    iYear = iMonth = iDay = 0;
    if (auto* p = qobject_cast<QDateEdit*>(Handle())) p->date().getDate(&iYear, &iMonth, &iDay);
}

void FixedIcon::SetIcon(const Icon* pIcon)
{
    // A null icon clears the label. QIcon does not enlarge its images, so a smaller icon stays
    // smaller than 32 by 32.
    if (auto* p = qobject_cast<QLabel*>(Handle())) p->setPixmap(pIcon ? pIcon->ToQt().pixmap(32, 32) : QPixmap());
}

void FixedIcon::SetBitmap(const Bitmap* pBitmap)
{
    if (auto* p = qobject_cast<QLabel*>(Handle()))
        p->setPixmap(pBitmap && !pBitmap->isNull() ? QPixmap::fromImage(pBitmap->Image()) : QPixmap());
}

// ---- list and combo boxes ----

namespace {
constexpr int kDataRole = kRyItemDataRole;

bool MatchesStart(const QString& item, const QString& text, bool fExact)
{
    return fExact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive);
}

// Both kinds of search share this. It looks at every item once, comparing without regard to case,
// and returns -1 when none fits.
int FindFrom(const QStringList& items, const char* pszText, int iStart, bool fExact)
{
    int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    QString text = RyQString(pszText);
    // The search begins after iStart and wraps round, so iStart itself comes last: with 5 items
    // and iStart 3 the order is 4, 0, 1, 2, 3. A start out of range begins at the first item.
    int iFirst = iStart < 0 || iStart >= n ? 0 : iStart + 1;
    for (int k = 0; k < n; ++k) {
        int i = (iFirst + k) % n;
        if (MatchesStart(items[i], text, fExact)) return i;
    }
    return -1;
}
} // namespace

int BaseListBox::AddString(const char* pszText)
{
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        QSignalBlocker block(p);
        auto* pItem = new QListWidgetItem(RyQString(pszText));
        p->addItem(pItem);
        // The row is asked for after the item was added, because a sorting list may have put it
        // somewhere other than the end.
        return p->row(pItem);
    }
    if (auto* p = qobject_cast<QComboBox*>(Handle())) {
        QString text = RyQString(pszText);
        int i = p->count();
        // QComboBox does not sort by itself, so the place is searched here. The new text goes
        // behind those that are equal or smaller: "Banana" added to "Apple" and "Cherry" gets
        // index 1.
        if (p->property("rySorted").toBool()) {
            i = 0;
            while (i < p->count() && QString::compare(p->itemText(i), text, Qt::CaseInsensitive) <= 0) ++i;
        }
        return InsertString(i, pszText);
    }
    return -1;
}

int BaseListBox::InsertString(int iIndex, const char* pszText)
{
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        QSignalBlocker block(p);
        // An index out of range, such as -1, means the end.
        if (iIndex < 0 || iIndex > p->count()) iIndex = p->count();
        p->insertItem(iIndex, RyQString(pszText));
        return iIndex;
    }
    if (auto* p = qobject_cast<QComboBox*>(Handle())) {
        QSignalBlocker block(p);
        if (iIndex < 0 || iIndex > p->count()) iIndex = p->count();
        // Adding to a box that has no current item leaves it without one (and keeps the
        // text of its field), as on the original platform.
        int iCurrent = p->currentIndex();
        QString edit = p->currentText();
        p->insertItem(iIndex, RyQString(pszText));
        // Qt makes the first item added to an empty box current and copies its text to the field.
        // Both are undone here with the text saved above.
        if (iCurrent < 0) {
            p->setCurrentIndex(-1);
            if (p->isEditable()) p->setEditText(edit);
        }
        return iIndex;
    }
    return -1;
}

int BaseListBox::DeleteString(int iIndex)
{
    // Without a list or combo box the count is 0, so every index fails here and gives -1.
    // Otherwise the number of items left is returned.
    if (iIndex < 0 || iIndex >= GetCount()) return -1;
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        QSignalBlocker block(p);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete p->takeItem(iIndex);
    } else if (auto* p = qobject_cast<QComboBox*>(Handle())) {
        QSignalBlocker block(p);
        p->removeItem(iIndex);
    }
    return GetCount();
}

void BaseListBox::Clear()
{
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        QSignalBlocker block(p);
        p->clear();
    } else if (auto* p = qobject_cast<QComboBox*>(Handle())) {
        QSignalBlocker block(p);
        p->clear();
    }
}

int BaseListBox::GetCount() const
{
    if (auto* p = qobject_cast<QListWidget*>(Handle())) return p->count();
    if (auto* p = qobject_cast<QComboBox*>(Handle())) return p->count();
    return 0;
}

int BaseListBox::GetCurrentIndex() const
{
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        QListWidgetItem* pItem = p->currentItem();
        // A list's current item only carries the keyboard focus and need not be selected. Both are
        // required here; GetCaretIndex asks for the focus alone.
        return pItem && pItem->isSelected() ? p->row(pItem) : -1;
    }
    if (auto* p = qobject_cast<QComboBox*>(Handle())) return p->currentIndex();
    return -1;
}

void BaseListBox::ChangeCurrentIndex(int iIndex)
{
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        // A selection made by the program is not signalled to the window. RyChooseItem makes the
        // same change as the user does, with signals.
        QSignalBlocker block(p);
        if (iIndex < 0 || iIndex >= p->count()) {
            // The selection and the current item are separate in a list, so both are cleared.
            p->clearSelection();
            p->setCurrentRow(-1);
        } else {
            p->setCurrentRow(iIndex, QItemSelectionModel::ClearAndSelect);
        }
    } else if (auto* p = qobject_cast<QComboBox*>(Handle())) {
        QSignalBlocker block(p);
        p->setCurrentIndex(iIndex >= 0 && iIndex < p->count() ? iIndex : -1);
    }
}

RyString BaseListBox::GetString(int iIndex) const
{
    if (auto* p = qobject_cast<QListWidget*>(Handle()))
        return iIndex >= 0 && iIndex < p->count() ? RyString(RyFromQString(p->item(iIndex)->text())) : RyString();
    if (auto* p = qobject_cast<QComboBox*>(Handle()))
        return iIndex >= 0 && iIndex < p->count() ? RyString(RyFromQString(p->itemText(iIndex))) : RyString();
    return RyString();
}

namespace {
QStringList ItemTexts(QWidget* w)
{
    // Gathers the texts of either widget, so that one search serves both. Any other widget gives
    // an empty list, in which nothing is found.
    QStringList items;
    if (auto* p = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < p->count(); ++i) items << p->item(i)->text();
    if (auto* p = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < p->count(); ++i) items << p->itemText(i);
    return items;
}
} // namespace

int BaseListBox::FindString(const char* pszText, int iStart) const
{
    return FindFrom(ItemTexts(Handle()), pszText, iStart, false);
}

int BaseListBox::FindStringExact(const char* pszText, int iStart) const
{
    return FindFrom(ItemTexts(Handle()), pszText, iStart, true);
}

void BaseListBox::SetItemData(int iIndex, uintptr_t data)
{
    // The value is stored as a 64-bit number, wide enough for a pointer. Only the number is kept:
    // an object it points to stays the caller's.
    QVariant v = QVariant::fromValue<qulonglong>(data);
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        // QListWidget returns null for a row out of range, so no separate range test is needed as
        // for the combo box.
        if (QListWidgetItem* pItem = p->item(iIndex)) pItem->setData(kDataRole, v);
    } else if (auto* p = qobject_cast<QComboBox*>(Handle())) {
        if (iIndex >= 0 && iIndex < p->count()) p->setItemData(iIndex, v, kDataRole);
    }
}

uintptr_t BaseListBox::GetItemData(int iIndex) const
{
    if (auto* p = qobject_cast<QListWidget*>(Handle())) {
        QListWidgetItem* pItem = p->item(iIndex);
        // 0 stands both for an item without data and for a missing item.
        return pItem ? static_cast<uintptr_t>(pItem->data(kDataRole).toULongLong()) : 0;
    }
    if (auto* p = qobject_cast<QComboBox*>(Handle()))
        return iIndex >= 0 && iIndex < p->count() ? static_cast<uintptr_t>(p->itemData(iIndex, kDataRole).toULongLong())
                                                  : 0;
    return 0;
}

namespace {
// The item view of a list box, or of a combo box's list.
QAbstractItemView* ViewOf(QWidget* w)
{
    // The view gives the geometry and scrolling methods one path for both widgets; for any other
    // widget they get null and return their empty results.
    if (auto* p = qobject_cast<QListWidget*>(w)) return p;
    if (auto* p = qobject_cast<QComboBox*>(w)) return p->view();
    return nullptr;
}

// An outline over a list: the frame of its rectangle, transparent to the mouse.
class RyOutline : public QWidget {
public:
    RyOutline(QWidget* pParent, const QRect& rect) : QWidget(pParent)
    {
        // Clicks on the outlined item have to reach the list beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(rect);
        // A child added to a parent that is already visible stays hidden until it is shown.
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // With a pen of one pixel drawRect covers one more pixel than the size it is given, so the
        // right and bottom lines would fall outside the widget without the subtraction.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
};

// A RECT ends one past its last pixel, so the differences are the size: {0, 10, 50, 26} is 50 wide
// and 16 high.
QRect ToQRect(const RECT& rc) { return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top); }

RyOutline* FindOutline(QWidget* pViewport, const RECT& rc)
{
    if (!pViewport) return nullptr;
    // An outline is known by its exact rectangle alone, so the same rectangle must be passed to
    // find it again.
    for (RyOutline* p : pViewport->findChildren<RyOutline*>(Qt::FindDirectChildrenOnly))
        if (p->geometry() == ToQRect(rc)) return p;
    return nullptr;
}
} // namespace

int BaseListBox::GetTopIndex() const
{
    QAbstractItemView* p = ViewOf(Handle());
    if (!p || !p->model() || p->model()->rowCount() == 0) return -1;
    // A point just inside the corner picks the item shown at the top. When no item lies there, the
    // first row is assumed.
    QModelIndex i = p->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void BaseListBox::SetTopIndex(int iIndex)
{
    QAbstractItemView* p = ViewOf(Handle());
    if (!p || !p->model() || iIndex < 0 || iIndex >= p->model()->rowCount()) return;
    // The list scrolls only as far as its range allows, so one of the last items may not reach the
    // top.
    p->scrollTo(p->model()->index(iIndex, 0), QAbstractItemView::PositionAtTop);
}

int BaseListBox::GetItemRect(int iIndex, RECT& rc) const
{
    QAbstractItemView* p = ViewOf(Handle());
    // On failure rc is left as it was, so callers must look at the result first.
    if (!p || !p->model() || iIndex < 0 || iIndex >= p->model()->rowCount()) return 0;
    // The rectangle is relative to the visible area; an item scrolled off the top has a negative
    // top.
    QRect r = p->visualRect(p->model()->index(iIndex, 0));
    // An item is as wide as the list, as on the original platform.
    rc = RECT{0, r.top(), std::max(r.right() + 1, p->viewport()->width()), r.bottom() + 1};
    return 1;
}

Dimension BaseListBox::GetClientSize() const
{
    QAbstractItemView* p = ViewOf(Handle());
    return p ? Dimension(p->viewport()->width(), p->viewport()->height()) : Dimension();
}

int BaseListBox::GetCaretIndex() const
{
    QAbstractItemView* p = ViewOf(Handle());
    // The item with the keyboard focus, whether or not it is selected.
    return p && p->currentIndex().isValid() ? p->currentIndex().row() : -1;
}

void BaseListBox::SetHorizontalScroll(int fOn)
{
    if (QAbstractItemView* p = ViewOf(Handle()))
        p->setHorizontalScrollBarPolicy(fOn ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void BaseListBox::InvertOutline(const RECT& rc)
{
    QAbstractItemView* p = ViewOf(Handle());
    if (!p) return;
    // Works as a toggle, like inverted drawing: the first call with a rectangle shows the outline
    // and the second with the same one removes it. The viewport owns the outline as its parent.
    if (RyOutline* pOld = FindOutline(p->viewport(), rc))
        delete pOld;
    else
        new RyOutline(p->viewport(), ToQRect(rc));
}

int BaseListBox::fHasOutline(const RECT& rc) const
{
    QAbstractItemView* p = ViewOf(Handle());
    return p && FindOutline(p->viewport(), rc) != nullptr;
}

int ListBox::GetSelCount() const
{
    auto* p = qobject_cast<QListWidget*>(Handle());
    return p ? static_cast<int>(p->selectedItems().size()) : 0;
}

int ListBox::isSelected(int iIndex) const
{
    auto* p = qobject_cast<QListWidget*>(Handle());
    QListWidgetItem* pItem = p ? p->item(iIndex) : nullptr;
    return pItem && pItem->isSelected();
}

void ListBox::SetSel(int iIndex, int fSelect)
{
    auto* p = qobject_cast<QListWidget*>(Handle());
    if (!p) return;
    QSignalBlocker block(p);
    // A negative index stands for all items.
    if (iIndex < 0) {
        for (int i = 0; i < p->count(); ++i) p->item(i)->setSelected(fSelect != 0);
    } else if (QListWidgetItem* pItem = p->item(iIndex)) {
        pItem->setSelected(fSelect != 0);
    }
}

void ComboBox::SetTextLimit(int iChars)
{
    // Only an editable combo box has a line edit; for a fixed one the limit has no effect.
    if (auto* p = qobject_cast<QComboBox*>(Handle()))
        if (QLineEdit* pEdit = p->lineEdit()) pEdit->setMaxLength(iChars > 0 ? iChars : 32767);
}

void RichEditControl::SetReadOnly(int fReadOnly)
{
    if (auto* p = qobject_cast<QTextEdit*>(Handle())) p->setReadOnly(fReadOnly != 0);
}

void ProgressBar::SetPosition(int iPos)
{
    // QProgressBar ignores a value outside its range, and the bar then stays where it was.
    if (auto* p = qobject_cast<QProgressBar*>(Handle())) p->setValue(iPos);
}

int ProgressBar::GetPosition() const
{
    auto* p = qobject_cast<QProgressBar*>(Handle());
    return p ? p->value() : 0;
}

void RichEditControl::AppendText(const char* pszText)
{
    auto* p = qobject_cast<QTextEdit*>(Handle());
    if (!p) return;
    {
        QSignalBlocker block(p);
        // As in MultiLineEdit::AppendText, the cursor is a copy and the window is notified once,
        // after the blocking has ended.
        QTextCursor cursor = p->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(ToQtLines(pszText));
    }
    NotifyEditChange(Parent(), GetID(), p);
}

// ---- acting as the user ----

void RyTypeText(HWND hControl, const char* pszText)
{
    // Unlike SetText, nothing here blocks signals or sends EN_CHANGE by hand: the widgets report
    // the change themselves, as they do for typing.
    QString text = ToQtLines(pszText);
    if (auto* p = qobject_cast<QLineEdit*>(hControl)) {
        p->setFocus(Qt::OtherFocusReason);
        p->selectAll();
        // Inserting over the selection replaces the whole text as typing does: the length limit
        // and the validator apply, and the edit counts as modified.
        p->insert(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(hControl)) {
        p->selectAll();
        p->insertPlainText(text);
    } else if (auto* p = qobject_cast<QTextEdit*>(hControl)) {
        p->selectAll();
        p->insertPlainText(text);
    } else if (auto* p = qobject_cast<QComboBox*>(hControl)) {
        if (QLineEdit* pEdit = p->lineEdit()) {
            pEdit->selectAll();
            pEdit->insert(text);
        }
    }
}

int RyChooseItem(HWND hControl, int iIndex)
{
    if (auto* p = qobject_cast<QListWidget*>(hControl)) {
        if (iIndex < 0 || iIndex >= p->count()) return 0;
        // No signal is blocked, so the window's handlers run as for a choice made with the mouse.
        p->setCurrentRow(iIndex, QItemSelectionModel::ClearAndSelect);
        return 1;
    }
    if (auto* p = qobject_cast<QComboBox*>(hControl)) {
        if (iIndex < 0 || iIndex >= p->count()) return 0;
        // Qt emits nothing when the index stays the same, yet choosing the current item again has
        // to reach the handlers, so the signal is sent by hand. The call below then changes
        // nothing.
        if (p->currentIndex() == iIndex) emit p->currentIndexChanged(iIndex);
        p->setCurrentIndex(iIndex);
        return 1;
    }
    return 0;
}

void RySetCheck(HWND hControl, int fChecked)
{
    // A click toggles the button, so it is made only when the state differs, and handlers run only
    // then. A checked radio button of an exclusive group stays checked, because a click cannot
    // clear it.
    if (auto* p = qobject_cast<QAbstractButton*>(hControl))
        if (p->isChecked() != (fChecked != 0)) p->click();
}
