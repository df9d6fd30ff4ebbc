// The designer's widgets.
#include "platform/rygui/rydesignctl.h"

#include "platform/rygui/rywindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* pChild : pWidget->findChildren<QWidget*>()) pChild->setAttribute(Qt::WA_TransparentForMouseEvents);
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
