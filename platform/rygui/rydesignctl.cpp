// The designer's widgets.
#include "platform/rygui/rydesignctl.h"

#include "platform/rygui/rybridge.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>

#include <QStyle>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include <string>
#include <strings.h>

namespace {

// Builds live Qt widgets from window class names for a layout canvas and then steers them through
// numbered messages. Creation maps the class to a kind, parses the text for colours, picture and
// format, builds the widget, and takes mouse input away from everything but a grid's headers. What
// must outlast a call, such as the picture, the font or the selected columns, is kept in dynamic
// properties of the widget, where the message handler and the event handlers both find it. Edits
// and grids report back through notifications queued on the event loop.
enum class Kind { None, Static, Edit, Button, Combo, List, Grid, Bar };

// Style bits overlap between window classes, so each of these is tested only within the branch of
// its own kind of widget.
constexpr DWORD kMultiLine = 0x0004;
// The static text's centring and sunken edge.
constexpr DWORD kCentre = 0x0001;
constexpr DWORD kSunken = 0x1000;

// Matches the whole name, ignoring case. A null or unknown name gives Kind::None, which makes the
// creation function return null.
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
    // The grid is the filter's parent, so the filter is deleted along with the grid it points to.
    GridEdgeFilter(QTableWidget* pGrid) : QObject(pGrid), m_pGrid(pGrid) {}

protected:
    // Returning false lets the header handle the event as usual; returning true keeps it from the
    // header.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            // The position is relative to whichever header part got the event, so it is mapped to
            // the grid before it is compared with the grid's edges.
            const QPoint pt = static_cast<QWidget*>(pObject)->mapTo(m_pGrid, pMouse->position().toPoint());
            // In a grid of 200 by 100 pixels the headers react from x 3 to 196 and y 3 to 96;
            // outside that the press belongs to the canvas.
            if (m_pGrid->rect().adjusted(kGridEdge, kGridEdge, -kGridEdge, -kGridEdge).contains(pt)) {
                // A click on a column's header extends the column selection with Shift.
                m_pGrid->setProperty("ryClickShift", (pMouse->modifiers() & Qt::ShiftModifier) != 0);
                return false;
            }
            // Both steps are needed: returning true stops the header from acting, and the ignored
            // state makes Qt offer the mouse event to the parent widget next.
            pMouse->ignore();
            return true;
        }
        default: return false;
        }
    }

private:
    QTableWidget* m_pGrid;
};

// A notification to the window that holds the control, once the event loop is back: the
// window may destroy the control, which drops what it has not yet sent.
void PostNotification(QWidget* pControl, int iNotify)
{
    // The pointer turns null when the control is destroyed, so the queued call can tell that its
    // control has gone.
    QPointer<QWidget> guard(pControl);
    QMetaObject::invokeMethod(
        pControl,
        [guard, iNotify] {
            // The window is looked up when the call runs, not when it is queued, so a control
            // without a window by then notifies nobody.
            Window* pWindow = guard ? RyWindowOfControl(guard) : nullptr;
            if (!pWindow) return;
            const int iId = guard->property("ryId").toInt();
            // An unset "ryId" reads as 0; the event then carries the widget but no control object.
            ControlEvt evt(iId, iNotify, guard, iId ? pWindow->GetControl(iId) : nullptr);
            pWindow->Dispatch(evt);
        },
        Qt::QueuedConnection);
}

// A single-line edit of the widget library tells its window of Enter and Escape (which it
// keeps from its parent) and of the focus it lost.
class EditNotifier : public QObject {
public:
    explicit EditNotifier(QWidget* pEdit) : QObject(pEdit) {}

protected:
    // Both Enter keys give the same notification. Other keys go to the edit untouched.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pEdit = static_cast<QWidget*>(pObject);
        if (pEvent->type() == QEvent::KeyPress) {
            const int iKey = static_cast<QKeyEvent*>(pEvent)->key();
            if (iKey != Qt::Key_Return && iKey != Qt::Key_Enter && iKey != Qt::Key_Escape) return false;
            PostNotification(pEdit, iKey == Qt::Key_Escape ? RYEN_ESCAPE : RYEN_RETURN);
            pEvent->accept();
            // The key stops here, so the line edit's own handling of it, its returnPressed signal
            // included, does not run.
            return true;
        }
        // A pop-up menu (the edit's own) leaves the edit the focus.
        if (pEvent->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason)
            PostNotification(pEdit, RYEN_KILLFOCUS);
        // A lost focus is only observed: the edit must still get the event to update its cursor
        // and selection.
        return false;
    }
};

// The columns a grid's header selected: first and last, -1 for none.
constexpr const char* kFirstColumn = "ryFirstColumn";
constexpr const char* kLastColumn = "ryLastColumn";
// The column a Shift click extends from. It is kept apart from first and last because it can be at
// either end of the range.
constexpr const char* kColumnAnchor = "ryColumnAnchor";

// A property that was never set, or was cleared, reads as an invalid variant, which becomes -1.
LRESULT lSelectedColumn(QWidget* pGrid, const char* pszWhich)
{
    const QVariant v = pGrid->property(pszWhich);
    return v.isValid() ? v.toInt() : -1;
}

// Setting an invalid variant removes a dynamic property. The anchor goes too, so the next Shift
// click starts a new selection instead of extending the old one.
void ClearSelectedColumns(QWidget* pGrid)
{
    for (const char* pszWhich : {kFirstColumn, kLastColumn, kColumnAnchor}) pGrid->setProperty(pszWhich, QVariant());
}

// A click on a column's header selects it, with Shift the columns from the last one clicked.
void NotifyColumnClicks(QTableWidget* pGrid)
{
    QObject::connect(pGrid->horizontalHeader(), &QHeaderView::sectionClicked, pGrid, [pGrid](int iColumn) {
        const QVariant anchor = pGrid->property(kColumnAnchor);
        // The signal carries no modifier keys, so GridEdgeFilter records Shift from the mouse
        // events before the header emits it. Shift without an anchor counts as a plain click.
        const bool fExtend = pGrid->property("ryClickShift").toBool() && anchor.isValid();
        // After a click on column 4, a Shift click on 2 selects 2 to 4 and leaves the anchor at 4;
        // a further Shift click on 6 then selects 4 to 6.
        const int iFrom = fExtend ? anchor.toInt() : iColumn;
        pGrid->setProperty(kColumnAnchor, iFrom);
        pGrid->setProperty(kFirstColumn, std::min(iFrom, iColumn));
        pGrid->setProperty(kLastColumn, std::max(iFrom, iColumn));
        PostNotification(pGrid, RYGN_COLUMNSELECTED);
    });
}

// The grid's cells, corner and scroll bars take no mouse input; its column and row headers do,
// but for a band along the grid's edges. The grid itself passes on what it gets.
void KeepGridHeadersLive(QTableWidget* pGrid)
{
    // The header views, their viewports and their child widgets are gathered first, because the
    // recursive search below finds them as well and would otherwise shut them off with the cells.
    QList<QWidget*> live;
    for (QHeaderView* pHeader : {pGrid->horizontalHeader(), pGrid->verticalHeader()}) {
        live << pHeader << pHeader->viewport();
        for (QWidget* pChild : pHeader->findChildren<QWidget*>()) live << pChild;
    }
    for (QWidget* pChild : pGrid->findChildren<QWidget*>())
        if (!live.contains(pChild)) pChild->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One filter serves all the header parts, since it maps each position from the widget that
    // received the event.
    auto* pFilter = new GridEdgeFilter(pGrid);
    for (QWidget* pHeader : live) pHeader->installEventFilter(pFilter);
    for (QWidget* pHeader : live) pHeader->setProperty("ryLiveInDesigner", true);
}

// The picture of a picture button without the pixels of its unused colour.
QIcon PictureIcon(const QString& strFile, QRgb rgbUnused)
{
    QImage image(strFile);
    if (image.isNull()) return QIcon();
    // With 32 bits per pixel, each scan line can be read as QRgb values and a pixel of 0 is fully
    // transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((pLine[x] & 0xFFFFFF) == (rgbUnused & 0xFFFFFF)) pLine[x] = 0;
    }
    return QIcon(QPixmap::fromImage(image));
}

// Pure green is left out of a picture until message 1076 names another colour.
constexpr QRgb kDefaultUnused = 0x00FF00;

// Called at creation and again when the unused colour changes. The file is loaded anew each time,
// so a new colour is cut from the original pixels and not from an image that already lost the
// earlier one.
void ShowPicture(QPushButton* pButton)
{
    const QString strFile = pButton->property("ryPicture").toString();
    if (strFile.isEmpty()) return;
    const QVariant unused = pButton->property("ryUnusedColour");
    QRgb rgb = kDefaultUnused;
    if (unused.isValid()) {
        // A Windows colour value: red in the low byte.
        const uint u = unused.toUInt();
        // The value 0x0080FF, for example, is red 255, green 128 and blue 0, while a QRgb holds
        // red in the high of these three bytes.
        rgb = qRgb(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
    }
    const QIcon icon = PictureIcon(strFile, rgb);
    pButton->setIcon(icon);
    // The icon takes the picture's own size; the style's default icon size would shrink a larger
    // picture.
    if (!icon.isNull()) pButton->setIconSize(QImage(strFile).size());
}

// A static text with a sunken edge (SS_SUNKEN): the edge lies over the text's border
// instead of taking room from it (nor does the text indent), so a text sized to its cells (a
// 5250 element's) shows its last character whole.
class SunkenLabel : public QLabel {
public:
    SunkenLabel(const QString& strText, QWidget* pParent) : QLabel(strText, pParent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setIndent(0);
        // The width is read after the frame style is set, because it depends on that style.
        const int f = frameWidth();
        // Negative margins give back the room that the frame takes: with a width of 1, the text
        // gets the one pixel on each side again.
        setContentsMargins(-f, -f, -f, -f);
    }

protected:
    // The label's own frame falls outside it with these margins: the edge is drawn here.
    void paintEvent(QPaintEvent* pEvent) override
    {
        // The text is painted first so that the edge lies on top of it.
        QLabel::paintEvent(pEvent);
        QPainter painter(this);
        const QRect r = rect();
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // The light lines come second, so the two corners they share with the dark lines, bottom
        // left and top right, end up light.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
};

// Changes just the given roles in a copy of the widget's palette and sets it back, so earlier
// changes to other roles survive. The value -1 takes the colours from the style's standard
// palette.
void SetRoleColour(QWidget* pWidget, std::initializer_list<QPalette::ColorRole> roles, COLORREF colour)
{
    QPalette palette = pWidget->palette();
    const QPalette own = pWidget->style() ? pWidget->style()->standardPalette() : QPalette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, colour == static_cast<COLORREF>(-1)
                                   ? own.color(role)
                                   : QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    pWidget->setPalette(palette);
}

} // namespace

namespace {
// A colour "[r,g,b]" (blanks allowed after the commas) or "[]" at the start of the text; the
// characters read, 0 when none is there.
int iReadColour(const QString& str, bool& fHas, QColor& colour)
{
    // The three numbers are optional as a group, so "[]" matches while "[1,2]" does not. For
    // "[255, 0,0]Hi" the answer is 10, the length up to and including the bracket.
    static const QRegularExpression re(QStringLiteral("^\\[(?:(\\d{1,3}), *(\\d{1,3}), *(\\d{1,3}))?\\]"));
    const QRegularExpressionMatch m = re.match(str);
    if (!m.hasMatch()) return 0;
    // "[]" answers 2 and not 0, so the caller skips the brackets although no colour was given.
    if (m.captured(1).isEmpty()) {
        fHas = false;
        return static_cast<int>(m.capturedLength());
    }
    const int r = m.captured(1).toInt(), g = m.captured(2).toInt(), b = m.captured(3).toInt();
    // "[300,0,0]" counts as no colour: the outputs stay as they were and the caller keeps the
    // brackets as text.
    if (r > 255 || g > 255 || b > 255) return 0;
    fHas = true;
    colour = QColor(r, g, b);
    return static_cast<int>(m.capturedLength());
}
} // namespace

// The forms are tried from the most specific to plain text: a field's format, a button's digits,
// then a leading colour with a backslash or background after it. Text that fits none of the
// special forms falls through to the end.
RyDesignerText RyParseDesignerText(const char* pszText, int fButton, int fField)
{
    RyDesignerText out;
    QString str = QString::fromLatin1(pszText ? pszText : "");
    static const QRegularExpression format(QStringLiteral("^%[A-Za-z]{2}"));
    if (fField && format.match(str).hasMatch()) {
        static const QRegularExpression colour(QStringLiteral("\\[(?:\\d{1,3}, *\\d{1,3}, *\\d{1,3})?\\]$"));
        const QRegularExpressionMatch m = colour.match(str);
        // The colour is cut off only if it was accepted; with a channel above 255 the brackets
        // stay part of the format. "%AB10[255,0,0]" gives the format "%AB10" in red and an empty
        // text.
        if (m.hasMatch() && iReadColour(m.captured(0), out.fHasColour, out.colour) == m.capturedLength())
            str.chop(m.capturedLength());
        out.strFormat = str;
        return out;
    }
    if (fButton) {
        // "444;;a.bmp" gives alignment 4, an empty caption and the picture "a.bmp". A button text
        // without the three digits is read like any other text.
        static const QRegularExpression align(QStringLiteral("^(\\d)(\\d)(\\d);"));
        const QRegularExpressionMatch m = align.match(str);
        if (m.hasMatch()) {
            // The middle digit is the one kept; the other two are matched but dropped.
            out.iAlign = m.captured(2).toInt();
            // Skips the three digits and their semicolon. The colour after them is optional:
            // without one the next step skips 0 characters.
            QString rest = str.mid(4);
            rest = rest.mid(iReadColour(rest, out.fHasColour, out.colour));
            const QStringList parts = rest.split(QLatin1Char(';'));
            out.strText = parts.value(0);
            out.strPicture = parts.value(1);
            // The second picture stands in only when the first is empty. A missing part reads as
            // an empty string, so short texts need no check of the count.
            if (out.strPicture.isEmpty()) out.strPicture = parts.value(2);
            return out;
        }
    }
    str = str.mid(iReadColour(str, out.fHasColour, out.colour));
    // Nothing after the backslash is interpreted, so a text can begin with a bracket or semicolon
    // and still be shown literally.
    if (str.startsWith(QLatin1Char('\\'))) {
        out.strText = str.mid(1);
        return out;
    }
    // A static text: "<colour>;<background>;<text>".
    if (str.startsWith(QLatin1Char(';'))) {
        // For "[0,0,0];[255,255,0];Hi" the rest here is ";[255,255,0];Hi" and n is 11, so the
        // second semicolon is at 12 and the text starts at 13.
        const int n = iReadColour(str.mid(1), out.fHasBackground, out.background);
        if (n && str.mid(1 + n).startsWith(QLatin1Char(';'))) {
            out.strText = str.mid(n + 2);
            return out;
        }
    }
    out.strText = str;
    return out;
}

// Text and kind are settled first, then the widget is built, and border, colours, geometry and
// mouse handling follow for all kinds alike. The parent owns the result.
QWidget* RyCreateDesignerWidget(QWidget* pParent, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                                int y, int cx, int cy)
{
    const Kind eKind = KindOfClass(pszClass);
    // The kind is tested before the prefix, so a null class name, which has kind None, does not
    // reach the string comparison. The prefix separates the library's data controls from the
    // system's: a plain "Edit" shows a format text as it stands.
    const bool fField =
        (eKind == Kind::Edit || eKind == Kind::Combo || eKind == Kind::List) && strncasecmp(pszClass, "V60032", 6) == 0;
    const RyDesignerText text = RyParseDesignerText(pszText, eKind == Kind::Button, fField);
    const QString& strText = text.strText;
    QWidget* pWidget = nullptr;
    switch (KindOfClass(pszClass)) {
    // Every other case sets pWidget, so the code after the switch can use it without a null check.
    case Kind::None: return nullptr;
    case Kind::Static: {
        auto* pLabel = (dwStyle & kSunken) ? new SunkenLabel(strText, pParent) : new QLabel(strText, pParent);
        // By default a label guesses whether its text is rich text, and a text with tags would
        // then be rendered as markup.
        pLabel->setTextFormat(Qt::PlainText);
        // This replaces the label's default alignment, which would also centre the text
        // vertically.
        if (dwStyle & kCentre) pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        pWidget = pLabel;
        break;
    }
    case Kind::Edit:
        if (dwStyle & kMultiLine) {
            // As the system's multi-line edit: the text from the control's edge, its frame
            // only when the style asks for one, no scroll bars unless asked.
            auto* pEdit = new QPlainTextEdit(strText, pParent);
            // The document's default margin would push the text in from the control's edge.
            pEdit->document()->setDocumentMargin(0);
            // Clearing the frame here also lets the WS_BORDER step below work, since it adds a box
            // only to a frame without a shape.
            pEdit->setFrameShape(QFrame::NoFrame);
            pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            pWidget = pEdit;
        } else {
            pWidget = new QLineEdit(strText, pParent);
            // Ten characters cover "V60032Edit" and "V60032Edit_SS" but not "V60032Spin", which
            // gets no notifier; nor does a multi-line edit.
            if (strncasecmp(pszClass, "V60032Edit", 10) == 0) pWidget->installEventFilter(new EditNotifier(pWidget));
        }
        break;
    case Kind::Button: {
        auto* pButton = new QPushButton(strText, pParent);
        if (!text.strPicture.isEmpty()) {
            // The property must be set first: ShowPicture takes the file name from it, now and
            // again on message 1076.
            pButton->setProperty("ryPicture", text.strPicture);
            ShowPicture(pButton);
        }
        pWidget = pButton;
        break;
    }
    case Kind::Combo: {
        auto* pCombo = new QComboBox(pParent);
        // The first item becomes the current one, so the combo box shows the text. An empty text
        // adds no blank entry.
        if (!strText.isEmpty()) pCombo->addItem(strText);
        pWidget = pCombo;
        break;
    }
    case Kind::List: pWidget = new QListWidget(pParent); break;
    case Kind::Grid: pWidget = new QTableWidget(pParent); break;
    case Kind::Bar: pWidget = new QFrame(pParent); break;
    }
    // Labels, lists, grids, bars and multi-line edits are frames; buttons, combo boxes and line
    // edits are not and ignore WS_BORDER here. A sunken label already has a shape and keeps it.
    if (auto* pFrame = qobject_cast<QFrame*>(pWidget);
        pFrame && (dwStyle & WS_BORDER) && pFrame->frameShape() == QFrame::NoFrame)
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (text.fHasColour || text.fHasBackground) {
        QPalette palette = pWidget->palette();
        // Widgets take their text colour from different roles: a label from WindowText, an edit
        // from Text, a button from ButtonText. Setting all three works for each kind.
        if (text.fHasColour)
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, text.colour);
        if (text.fHasBackground) {
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
                palette.setColor(role, text.background);
            // A label does not paint its background by itself, so the palette colour alone would
            // not show.
            pWidget->setAutoFillBackground(true);
        }
        pWidget->setPalette(palette);
    }
    if (!text.strFormat.isEmpty()) pWidget->setProperty("ryFormat", text.strFormat);
    pWidget->setGeometry(x, y, cx, cy);
    pWidget->setEnabled(!(dwStyle & WS_DISABLED));
    // A grid needs both calls: the first installs the filter that records Shift, the second
    // connects the clicks that read it.
    if (auto* pTable = qobject_cast<QTableWidget*>(pWidget)) {
        KeepGridHeadersLive(pTable);
        NotifyColumnClicks(pTable);
    } else {
        pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (QWidget* pChild : pWidget->findChildren<QWidget*>())
            pChild->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Visibility comes last, so the widget first appears with its final place and colours. Hiding
    // it explicitly also keeps it hidden when the parent is shown later.
    pWidget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return pWidget;
}

// Messages that need a certain widget type test it with a cast and answer 0 or -1 when it does not
// fit; unknown numbers answer 0.
LRESULT RySendDesignerMessage(QWidget* pWidget, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!pWidget) return 0;
    // Narrowing to a COLORREF keeps a -1 in wParam equal to the -1 that stands for the widget's
    // own colour.
    const auto colour = static_cast<COLORREF>(wParam);
    switch (uMsg) {
    case 0x0030: {
        // Before any font was set the property is unset and reads as 0, the answer for no earlier
        // font.
        const LRESULT lOld = pWidget->property("ryFont").value<LRESULT>();
        auto* pFont = reinterpret_cast<Font*>(wParam);
        pWidget->setProperty("ryFont", QVariant::fromValue<LRESULT>(static_cast<LRESULT>(wParam)));
        // The widget gets a Qt font made from the object, while the property remembers just the
        // pointer value. A null font gives the widget a default QFont.
        pWidget->setFont(pFont ? pFont->ToQt() : QFont());
        return lOld;
    }
    case 1076:
        // The colour is stored for any widget, but only a push button is redrawn with it.
        // ShowPicture uses it once a picture is set.
        pWidget->setProperty("ryUnusedColour", static_cast<uint>(colour & 0xFFFFFF));
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget)) ShowPicture(pButton);
        return 1;
    // A tool bar's style bits: read (1151) and set (1152, answering the earlier bits).
    case 1151: return pWidget->property("ryToolStyle").value<LRESULT>();
    case 1152: {
        const LRESULT lOld = pWidget->property("ryToolStyle").value<LRESULT>();
        pWidget->setProperty("ryToolStyle", QVariant::fromValue<LRESULT>(lParam));
        return lOld;
    }
    case 1131: SetRoleColour(pWidget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colour); return 1;
    case 1158:
        SetRoleColour(pWidget, {QPalette::Window, QPalette::Base, QPalette::Button}, colour);
        // With -1 the fill is switched off as well, so the widget no longer covers what lies
        // behind it with a colour.
        pWidget->setAutoFillBackground(colour != static_cast<COLORREF>(-1));
        return 1;
    case 1199: {
        // A null pointer adds an item with an empty text.
        const QString strItem = QString::fromLatin1(lParam ? reinterpret_cast<const char*>(lParam) : "");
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
    case 1334:
    case 1336:
    case 1338: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        if (!pGrid) return 0;
        QHeaderView* pTop = pGrid->horizontalHeader();
        QHeaderView* pSide = pGrid->verticalHeader();
        if (uMsg == 1334) return pSide->defaultSectionSize();
        // A hidden header takes no room, so it answers 0 rather than the size it would have when
        // shown.
        if (uMsg == 1338) return pTop->isHidden() ? 0 : pTop->height();
        return pSide->isHidden() ? 0 : pSide->width();
    }
    case 1335:
    case 1339: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        // A size of zero or less changes nothing and answers 0.
        if (!pGrid || static_cast<int>(wParam) <= 0) return 0;
        if (uMsg == 1335) {
            // The minimum must be lowered first, because the default row height is held to it and
            // small rows would come out taller than asked.
            pGrid->verticalHeader()->setMinimumSectionSize(1);
            pGrid->verticalHeader()->setDefaultSectionSize(static_cast<int>(wParam));
        } else {
            pGrid->horizontalHeader()->setFixedHeight(static_cast<int>(wParam));
        }
        return 1;
    }
    case 1356: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        // Title and items are copied into the grid's own objects, so the caller can destroy the
        // definition once this message returns.
        const auto* pDef = reinterpret_cast<const RyGridFieldDef*>(lParam);
        if (!pGrid || !pDef) return -1;
        // The count before adding is the new column's index. The first column answers 0, which is
        // why failure answers -1.
        const int iColumn = pGrid->columnCount();
        pGrid->setColumnCount(iColumn + 1);
        auto* pTitle = new QTableWidgetItem(QString::fromLatin1(pDef->strTitle.c_str()));
        // The header item carries the column's kind as data next to its title.
        pTitle->setData(Qt::UserRole, static_cast<int>(pDef->eKind));
        pGrid->setHorizontalHeaderItem(iColumn, pTitle);
        pGrid->setColumnWidth(iColumn, std::max(0, pDef->iWidth));
        // The column's window carries its colours and font.
        auto* pColumn = new QWidget(pGrid);
        pColumn->hide();
        // The name holds the column index, by which message 1424 finds this widget again. A change
        // to the name must be made in both places.
        pColumn->setObjectName(QString("ryGridColumn%1").arg(iColumn));
        QStringList items;
        for (const std::string& str : pDef->items) items << QString::fromLatin1(str.c_str());
        pColumn->setProperty("ryItems", items);
        return iColumn;
    }
    case 1340: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        return pGrid ? pGrid->columnCount() : 0;
    }
    case 1360: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        if (!pGrid) return 0;
        // Rows that are already there stay; only an empty grid gets one.
        if (pGrid->rowCount() == 0) pGrid->setRowCount(1);
        return 1;
    }
    case 1382:
    case 1424:
    case 1438: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        const int iColumn = static_cast<int>(wParam);
        // Message 1424 answers a pointer, so its failure value is 0; the other two answer numbers
        // for which 0 is valid, so theirs is -1.
        if (!pGrid || iColumn < 0 || iColumn >= pGrid->columnCount()) return uMsg == 1424 ? 0 : -1;
        if (uMsg == 1438) return pGrid->columnWidth(iColumn);
        // The place differs from the column index once header sections have been moved.
        if (uMsg == 1382) return pGrid->horizontalHeader()->visualIndex(iColumn);
        return reinterpret_cast<LRESULT>(pGrid->findChild<QWidget*>(QString("ryGridColumn%1").arg(iColumn)));
    }
    case 1349:
    case 1351: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        if (!pGrid || !lParam) return 0;
        // lParam holds the address of the number, not the number itself.
        const LONG lIndex = *reinterpret_cast<const LONG*>(lParam);
        // The value for none clears the current cell, the cell selection and the columns selected
        // by header, whichever of the two messages brought it.
        if (lIndex == 0xFFFF) {
            pGrid->clearSelection();
            pGrid->setCurrentCell(-1, -1);
            ClearSelectedColumns(pGrid);
        } else if (uMsg == 1349) {
            // The other coordinate is kept, or becomes 0 when no cell is current. In a large
            // enough grid with none current, row 5 makes (5, 0) current and column 2 then makes it
            // (5, 2).
            pGrid->setCurrentCell(lIndex, std::max(0, pGrid->currentColumn()));
        } else {
            pGrid->setCurrentCell(std::max(0, pGrid->currentRow()), lIndex);
        }
        return 1;
    }
    case RYGM_FIRSTSELECTEDCOLUMN:
    case RYGM_LASTSELECTEDCOLUMN:
        if (!qobject_cast<QTableWidget*>(pWidget)) return 0;
        return lSelectedColumn(pWidget, uMsg == RYGM_FIRSTSELECTEDCOLUMN ? kFirstColumn : kLastColumn);
    case RYWM_CLEAR: {
        auto* pGrid = qobject_cast<QTableWidget*>(pWidget);
        if (!pGrid) return 0;
        // Unlike the value for none above, this leaves the current cell in place.
        pGrid->clearSelection();
        ClearSelectedColumns(pGrid);
        return 1;
    }
    case 1034:
        // The value is recorded under a name built from the code: code 7 goes to "rySetting7".
        // Nothing is redrawn here.
        pWidget->setProperty(("rySetting" + std::to_string(wParam)).c_str(), static_cast<qlonglong>(lParam));
        return 1;
    case 1427: {
        const auto band = static_cast<COLORREF>(lParam);
        QPalette palette = pWidget->palette();
        // A wParam of 0 restores the application's default window colour, and the fill below is
        // switched off with it.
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

// The caller owns the definition and ends it with HGFieldDestroy. The second and last arguments
// are accepted but not used, and a null title becomes an empty one.
RyGridFieldDef* HGFieldCreate(const char* pszTitle, int, int iWidth, int iArg4, int iArg5, int iArg6, int iArg7,
                              int iArg8, int iArg9, int iArg10, int iArg11, const char*)
{
    auto* pDef = new RyGridFieldDef;
    pDef->strTitle = pszTitle ? pszTitle : "";
    pDef->iWidth = iWidth;
    const int args[8] = {iArg4, iArg5, iArg6, iArg7, iArg8, iArg9, iArg10, iArg11};
    std::copy(std::begin(args), std::end(args), pDef->iArgs);
    // The drop-down test comes first, so a definition with both 64 and 98 is a drop-down and not a
    // check column.
    pDef->eKind = iArg4 == 64 ? RyGridFieldDef::DropDown : iArg5 == 98 ? RyGridFieldDef::Check : RyGridFieldDef::Plain;
    return pDef;
}

int HCAddItemEx(RyGridFieldDef* pDef, int iIndex, const char* pszItem)
{
    if (!pDef || pDef->eKind != RyGridFieldDef::DropDown) return -1;
    // The index is held to the list: with two items, 5 inserts at 2 and -1 at 0. Raising it to 0
    // must precede the cast, or -1 would become a huge unsigned number and append instead.
    const size_t n = std::min(pDef->items.size(), static_cast<size_t>(std::max(0, iIndex)));
    pDef->items.insert(pDef->items.begin() + static_cast<std::ptrdiff_t>(n), pszItem ? pszItem : "");
    return static_cast<int>(n);
}

// A null definition is allowed, since deleting a null pointer does nothing.
void HGFieldDestroy(RyGridFieldDef* pDef) { delete pDef; }

// The paint function is kept as long as the overlay lives, so whatever it captures by reference
// must live as long.
RyDesignOverlay::RyDesignOverlay(QWidget* pParent, PaintFn paint) : QWidget(pParent), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without this Qt would erase the area before painting, and the control under the marks could
    // be covered.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void RyDesignOverlay::paintEvent(QPaintEvent*)
{
    // Calling an empty std::function throws, so an overlay without one paints nothing.
    if (!m_paint) return;
    // The painter lives for this call only; the function must not keep a reference to it.
    QPainter painter(this);
    m_paint(painter);
}
