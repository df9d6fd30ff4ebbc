// The designer's widgets.
#include "platform/rygui/rydesignctl.h"

#include "platform/rygui/rywindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstdio>
#include <string>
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

// A window text in the widgets' own syntax, read.
struct WidgetText {
    QString strText;
    QString strPicture; // "444;;<file>": the picture a button shows
    bool fColour = false;
    QColor colour;
};

WidgetText ReadWidgetText(const char* pszText)
{
    WidgetText out;
    std::string s = pszText ? pszText : "";
    // A leading backslash: a 5250 layout's plain text, shown as it stands.
    if (!s.empty() && s[0] == '\\') {
        out.strText = QString::fromLatin1(s.substr(1));
        return out;
    }
    if (s.rfind("444;;", 0) == 0) {
        out.strPicture = QString::fromLatin1(s.substr(5));
        return out;
    }
    // A leading "[r,g,b]" is the text colour; "[]" none.
    if (!s.empty() && s[0] == '[') {
        const size_t iClose = s.find(']');
        int r = 0, g = 0, b = 0;
        char cEnd = 0;
        if (iClose != std::string::npos) {
            const std::string strInside = s.substr(1, iClose - 1);
            if (strInside.empty()) {
                s = s.substr(iClose + 1);
            } else if (std::sscanf(strInside.c_str(), "%d,%d,%d%c", &r, &g, &b, &cEnd) == 3 && r >= 0 && r <= 255 &&
                       g >= 0 && g <= 255 && b >= 0 && b <= 255) {
                out.fColour = true;
                out.colour = QColor(r, g, b);
                s = s.substr(iClose + 1);
            }
        }
    }
    out.strText = QString::fromLatin1(s);
    return out;
}

} // namespace

QWidget* RyCreateDesignerWidget(QWidget* pParent, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                                int y, int cx, int cy)
{
    const WidgetText text = ReadWidgetText(pszText);
    const QString& strText = text.strText;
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
    case Kind::Button: {
        auto* pButton = new QPushButton(strText, pParent);
        if (!text.strPicture.isEmpty()) {
            const QImage picture(text.strPicture);
            if (!picture.isNull()) {
                pButton->setIcon(QIcon(QPixmap::fromImage(picture)));
                pButton->setIconSize(picture.size());
            }
            pButton->setProperty("ryPicture", text.strPicture);
        }
        pWidget = pButton;
        break;
    }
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
    if (text.fColour)
        RySendDesignerMessage(pWidget, 1131, RGB(text.colour.red(), text.colour.green(), text.colour.blue()), 0);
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

LRESULT RySendDesignerMessage(QWidget* pWidget, UINT uMsg, WPARAM wParam, LPARAM lParam)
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
    case 1034:
        pWidget->setProperty(("rySetting" + std::to_string(wParam)).c_str(), static_cast<qlonglong>(lParam));
        return 1;
    case 1199: {
        const QString strItem =
            QString::fromLatin1(reinterpret_cast<const char*>(lParam) ? reinterpret_cast<const char*>(lParam) : "");
        if (auto* pList = qobject_cast<QListWidget*>(pWidget)) {
            pList->addItem(strItem);
            return 1;
        }
        if (auto* pCombo = qobject_cast<QComboBox*>(pWidget)) {
            pCombo->addItem(strItem);
            return 1;
        }
        return 0;
    }
    case 1427: {
        const auto band = static_cast<COLORREF>(lParam);
        QPalette palette = pWidget->palette();
        if (wParam)
            palette.setColor(QPalette::Window, QColor(GetRValue(band), GetGValue(band), GetBValue(band)));
        else
            palette.setColor(QPalette::Window, QPalette().color(QPalette::Window));
        pWidget->setPalette(palette);
        pWidget->setAutoFillBackground(wParam != 0);
        return 1;
    }
    default: return 0;
    }
}
