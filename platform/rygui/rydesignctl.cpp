// The designer's widgets.
#include "platform/rygui/rydesignctl.h"

#include "platform/rygui/rywindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <strings.h>

namespace {

enum class Kind { None, Static, Edit, Button, Combo, List, Grid, Bar };

constexpr DWORD kMultiLine = 0x0004;
// The static text's centring and sunken edge.
constexpr DWORD kCentre = 0x0001;
constexpr DWORD kSunken = 0x1000;

Kind KindOfClass(const char* pszClass)
{
    if (!pszClass) return Kind::None;
    struct Entry {
        const char* pszName;
        Kind eKind;
    };
    static const Entry entries[] = {
        {"STATIC", Kind::Static},    {"V60032Stat", Kind::Static},  {"Edit", Kind::Edit},
        {"V60032Edit", Kind::Edit},  {"V60032Edit_SS", Kind::Edit}, {"V60032Spin", Kind::Edit},
        {"Button", Kind::Button},    {"V60032Butt", Kind::Button},  {"ComboBox", Kind::Combo},
        {"V60032Comb", Kind::Combo}, {"V60032Drop", Kind::Combo},   {"ListBox", Kind::List},
        {"V60032List", Kind::List},  {"V60032Grid", Kind::Grid},    {"V60032Tool", Kind::Bar},
        {"V60032Tabs", Kind::Bar},
    };
    for (const Entry& e : entries)
        if (strcasecmp(pszClass, e.pszName) == 0) return e.eKind;
    return Kind::None;
}

// Within this many pixels of a grid's edge a press goes to the canvas, headers included.
constexpr int kGridEdge = 3;

// Passes a press on a grid header near the grid's edge on to the widgets below.
class GridEdgeFilter : public QObject {
public:
    GridEdgeFilter(QTableWidget* pGrid) : QObject(pGrid), m_pGrid(pGrid) {}

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            const QPoint pt = static_cast<QWidget*>(pObject)->mapTo(m_pGrid, pMouse->position().toPoint());
            if (m_pGrid->rect().adjusted(kGridEdge, kGridEdge, -kGridEdge, -kGridEdge).contains(pt)) return false;
            pMouse->ignore();
            return true;
        }
        default: return false;
        }
    }

private:
    QTableWidget* m_pGrid;
};

// The grid's cells, corner and scroll bars take no mouse input; its column and row headers do,
// but for a band along the grid's edges. The grid itself passes on what it gets.
void KeepGridHeadersLive(QTableWidget* pGrid)
{
    QList<QWidget*> live;
    for (QHeaderView* pHeader : {pGrid->horizontalHeader(), pGrid->verticalHeader()}) {
        live << pHeader << pHeader->viewport();
        for (QWidget* pChild : pHeader->findChildren<QWidget*>()) live << pChild;
    }
    for (QWidget* pChild : pGrid->findChildren<QWidget*>())
        if (!live.contains(pChild)) pChild->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* pFilter = new GridEdgeFilter(pGrid);
    for (QWidget* pHeader : live) pHeader->installEventFilter(pFilter);
    for (QWidget* pHeader : live) pHeader->setProperty("ryLiveInDesigner", true);
}

} // namespace

QWidget* RyCreateDesignerWidget(QWidget* pParent, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                                int y, int cx, int cy)
{
    const QString strText = QString::fromLatin1(pszText ? pszText : "");
    QWidget* pWidget = nullptr;
    switch (KindOfClass(pszClass)) {
    case Kind::None: return nullptr;
    case Kind::Static: {
        auto* pLabel = new QLabel(strText, pParent);
        pLabel->setTextFormat(Qt::PlainText);
        if (dwStyle & kCentre) pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (dwStyle & kSunken) pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pWidget = pLabel;
        break;
    }
    case Kind::Edit:
        if (dwStyle & kMultiLine)
            pWidget = new QPlainTextEdit(strText, pParent);
        else
            pWidget = new QLineEdit(strText, pParent);
        break;
    case Kind::Button: pWidget = new QPushButton(strText, pParent); break;
    case Kind::Combo: {
        auto* pCombo = new QComboBox(pParent);
        if (!strText.isEmpty()) pCombo->addItem(strText);
        pWidget = pCombo;
        break;
    }
    case Kind::List: pWidget = new QListWidget(pParent); break;
    case Kind::Grid: pWidget = new QTableWidget(pParent); break;
    case Kind::Bar: pWidget = new QFrame(pParent); break;
    }
    if (auto* pFrame = qobject_cast<QFrame*>(pWidget);
        pFrame && (dwStyle & WS_BORDER) && pFrame->frameShape() == QFrame::NoFrame)
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    pWidget->setGeometry(x, y, cx, cy);
    pWidget->setEnabled(!(dwStyle & WS_DISABLED));
    if (auto* pTable = qobject_cast<QTableWidget*>(pWidget)) {
        KeepGridHeadersLive(pTable);
    } else {
        pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (QWidget* pChild : pWidget->findChildren<QWidget*>())
            pChild->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    pWidget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return pWidget;
}

LRESULT RySendDesignerMessage(QWidget* pWidget, UINT uMsg, WPARAM wParam, LPARAM)
{
    if (!pWidget) return 0;
    const auto colour = static_cast<COLORREF>(wParam);
    const QColor qColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    switch (uMsg) {
    case 1076: pWidget->setProperty("ryUnusedColour", static_cast<uint>(colour & 0xFFFFFF)); return 1;
    case 1131: {
        QPalette palette = pWidget->palette();
        palette.setColor(QPalette::WindowText, qColour);
        palette.setColor(QPalette::Text, qColour);
        palette.setColor(QPalette::ButtonText, qColour);
        pWidget->setPalette(palette);
        return 1;
    }
    case 1158: {
        QPalette palette = pWidget->palette();
        palette.setColor(QPalette::Window, qColour);
        palette.setColor(QPalette::Base, qColour);
        palette.setColor(QPalette::Button, qColour);
        pWidget->setPalette(palette);
        pWidget->setAutoFillBackground(true);
        return 1;
    }
    default: return 0;
    }
}
