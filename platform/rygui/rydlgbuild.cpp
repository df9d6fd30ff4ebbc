// Building a dialog template's controls with Qt layouts: every control on its row (or
// at its row and column), a field's label in the column before it, groups with their
// own rows, the top-level push buttons in a row at the bottom right.
#include "platform/rygui/rybridge.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/rygui/rywindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QVBoxLayout>

#include <vector>

namespace {
// Turns template entries into live Qt controls and lays them out. MakeWidget creates the widget
// for a control's kind; CreateItem uses it for a single control at a fixed place,
// BuildFromTemplate for a whole template in its order. Every template column becomes two grid
// columns, the first for a label and the second for its field, and each group keeps a grid and a
// position of its own. Owner-drawn boxes get a delegate that turns Qt's paint and size calls into
// messages to the window holding the box.
bool IsLabelledField(int iKind)
{
    return iKind == RYC_EDIT || iKind == RYC_MULTIEDIT || iKind == RYC_NUMEDIT || iKind == RYC_DATEEDIT ||
           iKind == RYC_COMBO || iKind == RYC_LIST || iKind == RYC_RICHEDIT;
}

// Owner-drawn items are drawn by the window that holds the box, through WM_DRAWITEM and
// WM_MEASUREITEM; a window that does not answer them gets the standard drawing.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    // The box is also the QObject parent, because setItemDelegate does not take ownership; the
    // delegate is deleted with its box.
    OwnerDrawDelegate(QWidget* pBox, int iId, UINT uType)
        : QStyledItemDelegate(pBox), m_pBox(pBox), m_iId(iId), m_uType(uType)
    {
    }

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Window* pWindow = RyWindowOfControl(m_pBox);
        if (!pWindow) return QStyledItemDelegate::paint(pPainter, option, index);
        RyDC dc(pPainter);
        DRAWITEMSTRUCT dis;
        dis.CtlType = m_uType;
        dis.CtlID = static_cast<UINT>(m_iId);
        dis.itemID = static_cast<UINT>(index.row());
        dis.itemAction = ODA_DRAWENTIRE;
        if (option.state & QStyle::State_Selected) dis.itemState |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus) dis.itemState |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled)) dis.itemState |= ODS_DISABLED;
        dis.hwndItem = m_pBox;
        dis.hDC = &dc;
        QRect r = option.rect;
        // QRect's right() and bottom() are the last pixels inside, RECT's are one past them: an
        // item at 0 that is 100 wide has right() 99 and gives 100 here.
        dis.rcItem = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        dis.itemData = static_cast<uintptr_t>(index.data(kRyItemDataRole).toULongLong());
        Event evt(WM_DRAWITEM, static_cast<WPARAM>(m_iId));
        evt.SetData(&dis);
        // The handler paints with Qt's own painter, so whatever pen, clip or mode it sets is
        // undone before the standard drawing or the next item.
        pPainter->save();
        LRESULT lDrawn = pWindow->Dispatch(evt);
        pPainter->restore();
        if (!lDrawn) QStyledItemDelegate::paint(pPainter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The standard size fills the message first, so a handler that leaves the height alone
        // keeps it. Only the height is taken back.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        Window* pWindow = RyWindowOfControl(m_pBox);
        if (!pWindow) return size;
        MEASUREITEMSTRUCT mis;
        mis.CtlType = m_uType;
        mis.CtlID = static_cast<UINT>(m_iId);
        mis.itemID = static_cast<UINT>(index.row());
        mis.itemWidth = static_cast<UINT>(size.width());
        mis.itemHeight = static_cast<UINT>(size.height());
        mis.itemData = static_cast<uintptr_t>(index.data(kRyItemDataRole).toULongLong());
        Event evt(WM_MEASUREITEM, static_cast<WPARAM>(m_iId));
        evt.SetData(&mis);
        if (!pWindow->Dispatch(evt)) return size;
        return QSize(size.width(), static_cast<int>(mis.itemHeight));
    }

private:
    QWidget* m_pBox;
    int m_iId;
    UINT m_uType;
};

QWidget* MakeWidget(const RyResControl& c, QWidget* pParent)
{
    QString label = RyQString(c.pszLabel);
    switch (c.iKind) {
    case RYC_BUTTON: {
        auto* p = new QPushButton(label, pParent);
        if (c.uFlags & RYF_DEFAULT) p->setDefault(true);
        return p;
    }
    case RYC_CHECK: return new QCheckBox(label, pParent);
    case RYC_RADIO: return new QRadioButton(label, pParent);
    case RYC_EDIT:
    case RYC_NUMEDIT: {
        auto* p = new QLineEdit(pParent);
        if (c.uFlags & RYF_PASSWORD) p->setEchoMode(QLineEdit::Password);
        if (c.uFlags & RYF_READONLY) p->setReadOnly(true);
        // The numeric kind takes precedence over RYF_NUMBER and also allows a leading minus. Both
        // patterns accept an empty field, and the first a lone "-", so code reading the text must
        // expect these.
        if (c.iKind == RYC_NUMEDIT)
            p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), p));
        else if (c.uFlags & RYF_NUMBER)
            p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), p));
        return p;
    }
    case RYC_MULTIEDIT: {
        auto* p = new QPlainTextEdit(pParent);
        // Tab moves to the next control instead of typing a tab character.
        p->setTabChangesFocus(true);
        if (c.uFlags & RYF_READONLY) p->setReadOnly(true);
        return p;
    }
    case RYC_RICHEDIT: {
        auto* p = new QTextEdit(pParent);
        p->setAcceptRichText(false);
        p->setTabChangesFocus(true);
        if (c.uFlags & RYF_READONLY) p->setReadOnly(true);
        return p;
    }
    case RYC_DATEEDIT: {
        auto* p = new QDateEdit(QDate::currentDate(), pParent);
        p->setCalendarPopup(true);
        return p;
    }
    case RYC_TEXT: {
        auto* p = new QLabel(label, pParent);
        // RYF_RIGHT wins when both alignment flags are set.
        Qt::Alignment align = (c.uFlags & RYF_RIGHT)    ? Qt::AlignRight
                              : (c.uFlags & RYF_CENTER) ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
        p->setAlignment(align | Qt::AlignVCenter);
        return p;
    }
    case RYC_ICON: {
        auto* p = new QLabel(pParent);
        // With no image number, or one that does not load, the label stays but is empty.
        if (c.iImage) {
            if (c.uFlags & RYF_BITMAP) {
                Bitmap bitmap{ResID(c.iImage)};
                if (!bitmap.isNull()) p->setPixmap(QPixmap::fromImage(bitmap.Image()));
            } else {
                Icon icon{ResID(c.iImage)};
                if (!icon.isNull()) p->setPixmap(icon.ToQt().pixmap(32, 32));
            }
        }
        return p;
    }
    case RYC_COMBO: {
        auto* p = new QComboBox(pParent);
        if (c.uFlags & RYF_DROPDOWN) {
            p->setEditable(true);
            // Text typed by the user is not added to the list when Enter is pressed.
            p->setInsertPolicy(QComboBox::NoInsert);
        }
        // QComboBox has no sorting switch like QListWidget's below, so the flag is only recorded
        // as a property.
        p->setProperty("rySorted", (c.uFlags & RYF_SORT) != 0);
        if (c.uFlags & RYF_OWNERDRAW) p->setItemDelegate(new OwnerDrawDelegate(p, c.iId, ODT_COMBOBOX));
        return p;
    }
    case RYC_LIST: {
        auto* p = new QListWidget(pParent);
        p->setSelectionMode((c.uFlags & RYF_MULTISEL) ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
        if (c.uFlags & RYF_SORT) p->setSortingEnabled(true);
        if (c.uFlags & RYF_OWNERDRAW) p->setItemDelegate(new OwnerDrawDelegate(p, c.iId, ODT_LISTBOX));
        return p;
    }
    case RYC_GROUP: return new QGroupBox(label, pParent);
    case RYC_PROGRESS: {
        auto* p = new QProgressBar(pParent);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        return p;
    }
    // An unknown kind still gives a widget, so callers use the result without a null test.
    default: return new QWidget(pParent);
    }
}
} // namespace

HWND Window::CreateItem(int iId, int iKind, UINT uFlags, const Rectangle& place)
{
    QWidget* pHost = CanvasWidget();
    if (!pHost) return nullptr;
    RyResControl c{};
    // MakeWidget passes the id to an owner-draw delegate, which puts it in its messages.
    c.iId = iId;
    c.iKind = static_cast<int16_t>(iKind);
    c.iParent = -1;
    c.pszLabel = "";
    c.uFlags = uFlags;
    c.iLabelId = -1;
    QWidget* pWidget = MakeWidget(c, pHost);
    pWidget->setProperty("ryKind", iKind);
    pWidget->setGeometry(place.Left(), place.Top(), place.Width(), place.Height());
    RegisterItem(iId, pWidget);
    // Needed because a child added to a parent that is already visible starts hidden.
    pWidget->show();
    return pWidget;
}

int Window::BuildFromTemplate(QWidget* pHost, const RyResDialog* pTemplate, int fPage)
{
    auto* pOuter = new QVBoxLayout(pHost);
    auto* pGrid = new QGridLayout;
    pOuter->addLayout(pGrid);
    QHBoxLayout* pButtons = nullptr;
    // A page gets no button row; pButtons stays null and its push buttons go into the grid like
    // other controls.
    if (!fPage) {
        pOuter->addStretch(1);
        pButtons = new QHBoxLayout;
        pButtons->addStretch(1);
        pOuter->addLayout(pButtons);
    }
    // Tested only now, so that the host has its layout even without a template.
    if (!pTemplate) return 0;

    struct Place {
        QWidget* pWidget = nullptr;
        QGridLayout* pGrid = nullptr; // for groups: their own rows
        int iNextRow = 0;
        QButtonGroup* pRadios = nullptr;
        int iLastKind = 0;
        int iLastRow = -1; // where the last control in the grid stands
        int iLastCol = 0;
        int iLastColSpan = 1;
        // The last control is a text in the label column whose value stands beside it.
        bool fLabelText = false;
    };
    Place top;
    top.pWidget = pHost;
    top.pGrid = pGrid;
    // Indexed by the group control's position in the template, not by a count of groups. The full
    // size is set up front, so the reference taken in the loop stays valid.
    std::vector<Place> groups(static_cast<size_t>(pTemplate->nControls));
    std::vector<QLabel*> pendingBuddies; // static texts that give the focus to the next control
    QFontMetrics fm(pHost->font());
    int iCharWidth = fm.averageCharWidth();

    for (int i = 0; i < pTemplate->nControls; ++i) {
        const RyResControl& c = pTemplate->pControls[i];
        // A group must come before its members in the template: its widget and grid are filled in
        // when the loop reaches it.
        Place& place = c.iParent >= 0 ? groups[static_cast<size_t>(c.iParent)] : top;
        QWidget* pWidget = MakeWidget(c, place.pWidget);
        pWidget->setProperty("ryKind", static_cast<int>(c.iKind));
        // A width of 20 characters averaging 7 pixels gives a minimum of 20 * 7 + 12 = 152 pixels.
        if (c.iWidth > 0) pWidget->setMinimumWidth(c.iWidth * iCharWidth + 12);
        if (c.iLines > 0) pWidget->setMinimumHeight(c.iLines * fm.lineSpacing() + 10);

        if (c.iKind == RYC_RADIO) {
            // Radio buttons in a row share one exclusive group. The sequence radio, radio, edit,
            // radio makes two groups, and RYF_NEWGROUP splits a run without anything between.
            if (!place.pRadios || place.iLastKind != RYC_RADIO || (c.uFlags & RYF_NEWGROUP))
                place.pRadios = new QButtonGroup(pWidget->parent());
            place.pRadios->addButton(static_cast<QRadioButton*>(pWidget));
        }
        // A text standing beside a radio button labels it and does not end its group.
        if (!(c.iKind == RYC_TEXT && (c.uFlags & RYF_BESIDE))) place.iLastKind = c.iKind;

        // A group box is passed over, so the shortcut of a text before it goes to the first
        // focusable control that follows.
        if (!pendingBuddies.empty() && pWidget->focusPolicy() != Qt::NoFocus && c.iKind != RYC_GROUP) {
            for (QLabel* pLabel : pendingBuddies) pLabel->setBuddy(pWidget);
            pendingBuddies.clear();
        }
        if (c.iKind == RYC_TEXT && QString::fromLatin1(c.pszLabel).contains(QLatin1Char('&')))
            pendingBuddies.push_back(static_cast<QLabel*>(pWidget));

        QLabel* pLabel = nullptr;
        // An id alone is enough for a label: it is created empty and can be found by that id.
        if (IsLabelledField(c.iKind) && ((c.pszLabel && *c.pszLabel) || c.iLabelId >= 0)) {
            pLabel = new QLabel(RyQString(c.pszLabel), place.pWidget);
            pLabel->setBuddy(pWidget);
            pLabel->setProperty("ryKind", static_cast<int>(RYC_TEXT));
            if (c.iLabelId >= 0) RegisterItem(c.iLabelId, pLabel);
        }

        // The flag has no effect on the first control of a grid, which has nothing to stand
        // beside.
        const bool fBeside = (c.uFlags & RYF_BESIDE) && place.iLastRow >= 0;
        // A text followed by a text beside it is that text's label: the two stand in the
        // label and field columns as a field and its label do.
        const RyResControl* pNext = i + 1 < pTemplate->nControls ? &pTemplate->pControls[i + 1] : nullptr;
        const bool fLabelText = c.iKind == RYC_TEXT && !fBeside && c.iColSpan == 1 && pNext &&
                                pNext->iParent == c.iParent && pNext->iKind == RYC_TEXT &&
                                (pNext->uFlags & RYF_BESIDE) && pNext->iRow < 0;
        if (fBeside && place.fLabelText && c.iKind == RYC_TEXT) {
            place.fLabelText = false;
            // With the label in template column 0, the value starts at grid column 1; a span of 2
            // covers 2 * 2 - 1 = 3 grid columns, 1 to 3.
            place.pGrid->addWidget(pWidget, place.iLastRow, 2 * place.iLastCol + 1, c.iRowSpan, 2 * c.iColSpan - 1);
            place.iLastColSpan = c.iColSpan;
            place.iNextRow = std::max(place.iNextRow, place.iLastRow + c.iRowSpan);
        } else if (c.iKind == RYC_BUTTON && c.iParent < 0 && c.iRow < 0 && !fBeside && pButtons) {
            place.fLabelText = false;
            pButtons->addWidget(pWidget);
        } else {
            place.fLabelText = fLabelText;
            int iRow = fBeside ? place.iLastRow : c.iRow >= 0 ? c.iRow : place.iNextRow;
            // Template column 1 starts at grid column 2, so its label stands in 2 and its field in
            // 3. A control beside one at column 0 with span 1 also starts at 2.
            int iCol = 2 * (fBeside ? place.iLastCol + place.iLastColSpan : c.iCol);
            place.iLastRow = iRow;
            place.iLastCol = iCol / 2;
            place.iLastColSpan = c.iColSpan;
            if (IsLabelledField(c.iKind)) {
                if (pLabel) place.pGrid->addWidget(pLabel, iRow, iCol, Qt::AlignLeft | Qt::AlignVCenter);
                place.pGrid->addWidget(pWidget, iRow, iCol + 1, c.iRowSpan, 2 * c.iColSpan - 1);
            } else if (fLabelText) {
                place.pGrid->addWidget(pWidget, iRow, iCol, c.iRowSpan, 1);
            } else {
                // A control without a label fills both halves of its columns, so a span of 1
                // covers two grid columns.
                place.pGrid->addWidget(pWidget, iRow, iCol, c.iRowSpan, 2 * c.iColSpan);
            }
            // The maximum keeps later controls below everything placed so far: after row 3 with a
            // span of 2 the next row is 5, even if a control is then put at row 1.
            place.iNextRow = std::max(place.iNextRow, iRow + c.iRowSpan);
        }
        if (c.iKind == RYC_GROUP) {
            Place& group = groups[static_cast<size_t>(i)];
            group.pWidget = pWidget;
            group.pGrid = new QGridLayout(pWidget);
        }
        if (c.uFlags & RYF_DISABLED) pWidget->setEnabled(false);
        if (c.uFlags & RYF_HIDDEN) {
            pWidget->hide();
            if (pLabel) pLabel->hide();
        }
        // A negative id marks a control that is not to be looked up.
        if (c.iId >= 0) RegisterItem(c.iId, pWidget);
    }
    return 1;
}
