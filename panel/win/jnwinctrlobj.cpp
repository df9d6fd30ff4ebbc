// Control objects of the designer.
#include "panel/win/jnwinctrlobj.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rygenfmt.h"
#include "tables/rypnpids.h"
#include "winbase/utils/winutils.h"
#include "panel/win/jnctrlbin.h"
#include "panel/win/jnwinctrlcolor.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/data/jnpanel.h"
#include "panel/prop/jnsvalues.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryrecttracker.h"
#include "resources/ids/ui/images.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVariant>
#include <QHeaderView>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <QWidget>

#include <cstdint>
#include <string>

namespace {

// The control map: control window to control object. The table's keys are 32 bits, so a
// window is filed under a fold of its address and found by comparing the window itself.
JnHashTable<JnWinCtrlObj>& ControlMap()
{
    // The table is built at first use, so it is ready whenever the first control is created. It
    // holds objects it does not own; each takes itself out in its destructor.
    static JnHashTable<JnWinCtrlObj> s_map(97);
    return s_map;
}

constexpr DWORD kChild = 0x40000000;

LONG lKeyOf(HWND hWnd)
{
    // Different windows can share a key: the addresses 0x100000002 and 0x3 both fold to 3. The
    // widening to 64 bits keeps the shift by 32 valid where pointers have only 32 bits.
    const auto u = reinterpret_cast<std::uintptr_t>(hWnd);
    return static_cast<LONG>(static_cast<std::uint32_t>(u ^ (static_cast<std::uint64_t>(u) >> 32)));
}

constexpr int kHandle = JnWinPnlElem::kHandleSize;
constexpr int kModeTerminal = 4;
constexpr int kTypeRegion = 3;
constexpr int kTypeField = 23;

LPARAM MakeLParam(int lo, int hi)
{
    // Each half keeps 16 bits, and lWindowProc takes them apart again. A size of 300 by 200 packs
    // to 200 * 65536 + 300 = 13107500.
    return static_cast<LPARAM>((static_cast<unsigned>(hi & 0xFFFF) << 16) | (lo & 0xFFFF));
}

int iModeOf(const JnWinPnlElem* pWinElem)
{
    JnPnlElem* pElem = pWinElem ? pWinElem->pkGetElement() : nullptr;
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    // A control without an element or panel gets mode 2, so it never passes for a terminal one.
    return pPanel ? pPanel->iGetMode() : 2;
}

bool fOnReport(const JnWinPnlElem* pWinElem)
{
    JnPnlElem* pElem = pWinElem ? pWinElem->pkGetElement() : nullptr;
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    return pPanel && pPanel->eGetDeviceType() == DT_REPORT;
}

// The designer's procedure for what Qt tells a control: its size and, from the overlay
// above it, its painting.
class DesignerProc : public QObject {
public:
    // The widget is the parent, so Qt deletes the filter along with it.
    explicit DesignerProc(QWidget* pWidget) : QObject(pWidget) {}

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pWidget = static_cast<QWidget*>(pObject);
        // The object is looked up at each event and not stored. Events that arrive once it has
        // left the map, as during its destruction, are therefore ignored.
        JnWinCtrlObj* pCtrl = JnWinCtrlObj::pkFromWindow(pWidget);
        if (!pCtrl) return false;
        switch (pEvent->type()) {
        case QEvent::Resize: {
            const QSize size = static_cast<QResizeEvent*>(pEvent)->size();
            pCtrl->lWindowProc(kWmSize, 0, MakeLParam(size.width(), size.height()));
            break;
        }
        // No position data comes with the message, so OnWindowPosChanging receives a null pointer
        // from here.
        case QEvent::Move: pCtrl->lWindowProc(kWmWindowPosChanging, 0, 0); break;
        case QEvent::ChildAdded:
            // The marks stay above children added later.
            for (QObject* p : pWidget->children())
                if (auto* pOverlay = dynamic_cast<RyDesignOverlay*>(p)) pOverlay->raise();
            break;
        default: break;
        }
        // Returning false lets the widget handle the event itself as well.
        return false;
    }
};

} // namespace

// The handles of the selected controls of one parent, painted by one widget above them. It is
// shown once and then only fitted to the handles and repainted over them: every show of a
// child makes Qt look for the widget under the pointer among all of the parent's children, and
// a widget for each selected control left the parent with one more child at every selection.
class JnTrackerLayer : public QWidget {
public:
    // The parent's layer, made when fMake and the parent has none.
    static JnTrackerLayer* pkOf(QWidget* pParent, bool fMake)
    {
        if (!pParent) return nullptr;
        // The layer is kept as a property of the parent, so all controls of one parent find the
        // same one. An unset property casts to null.
        auto* pLayer = dynamic_cast<JnTrackerLayer*>(pParent->property(kProperty).value<QObject*>());
        if (pLayer || !fMake) return pLayer;
        pLayer = new JnTrackerLayer(pParent);
        pParent->setProperty(kProperty, QVariant::fromValue(static_cast<QObject*>(pLayer)));
        pLayer->show();
        return pLayer;
    }
    // The control's handles over rc (the parent's coordinates), above every sibling.
    void Show(const JnWinCtrlObj* pCtrl, const QRect& rc)
    {
        // There are three cases: a control new to the layer, one whose rectangle changed, and one
        // already shown in the same place.
        auto it = std::find_if(m_shown.begin(), m_shown.end(), [pCtrl](const Shown& s) { return s.pCtrl == pCtrl; });
        if (it == m_shown.end()) {
            m_shown.push_back({pCtrl, rc});
        } else if (it->rc != rc) {
            // The old area is marked while the layer still has its old position, because
            // UpdateArea converts with pos().
            UpdateArea(it->rc);
            it->rc = rc;
        } else {
            // Painting a selected control leads here through DrawTracker. An unchanged rectangle
            // must therefore ask for no repaint, or each paint could bring on the next.
            Raise();
            return;
        }
        // The layer must have its new bounds before UpdateArea converts the new rectangle.
        Fit();
        Raise();
        UpdateArea(rc);
    }
    void Remove(const JnWinCtrlObj* pCtrl)
    {
        auto it = std::find_if(m_shown.begin(), m_shown.end(), [pCtrl](const Shown& s) { return s.pCtrl == pCtrl; });
        if (it == m_shown.end()) return;
        // The rectangle is copied because erasing the entry invalidates the iterator.
        const QRect rc = it->rc;
        m_shown.erase(it);
        // The parent paints again where the handles were, the layer no longer covering it.
        if (QWidget* pParent = parentWidget()) pParent->update(rc);
        // When the last entry has gone, the layer shrinks to nothing but stays with the parent for
        // the next selection.
        Fit();
    }
    bool fShows(const JnWinCtrlObj* pCtrl) const
    {
        return std::any_of(m_shown.begin(), m_shown.end(), [pCtrl](const Shown& s) { return s.pCtrl == pCtrl; });
    }
    void UpdateOf(const JnWinCtrlObj* pCtrl)
    {
        for (const Shown& s : m_shown)
            if (s.pCtrl == pCtrl) UpdateArea(s.rc);
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        QPainter painter(this);
        // The event's rectangle is relative to the layer while the stored ones are relative to the
        // parent. With the layer at 100, 50, a dirty corner at 10, 10 is compared as 110, 60.
        const QRect dirty = pEvent->rect().translated(pos());
        for (const Shown& s : m_shown)
            if (s.rc.intersects(dirty)) s.pCtrl->PaintTracker(painter, pos());
    }

private:
    static constexpr const char* kProperty = "ryTrackerLayer";
    struct Shown {
        // This pointer is not owned and paintEvent calls through it, so a control must be removed
        // from the layer before it is destroyed.
        const JnWinCtrlObj* pCtrl;
        QRect rc;
    };
    explicit JnTrackerLayer(QWidget* pParent) : QWidget(pParent)
    {
        // The layer lies above the controls, so the mouse has to pass through it to reach them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(QRect());
    }
    // The layer covers the handles only: it raises and repaints no more than their area.
    void Fit()
    {
        QRect bounds;
        // Uniting with an empty rectangle gives the other one, so the loop needs no special first
        // step.
        for (const Shown& s : m_shown) bounds |= s.rc;
        if (geometry() != bounds) setGeometry(bounds);
    }
    void Raise()
    {
        QWidget* pParent = parentWidget();
        // Qt keeps the topmost child last in the list, so a layer already there is not raised
        // again.
        if (pParent && !pParent->children().isEmpty() && pParent->children().constLast() != this) raise();
    }
    void UpdateArea(const QRect& rc) { update(rc.translated(-pos())); }

    std::vector<Shown> m_shown;
};

JnWinCtrlObj* JnWinCtrlObj::pkFromWindow(HWND hWnd)
{
    if (!hWnd) return nullptr;
    JnHashTable<JnWinCtrlObj>& map = ControlMap();
    const LONG lKey = lKeyOf(hWnd);
    // The key only narrows the search; the comparison of the window itself decides between entries
    // with equal keys.
    for (JnWinCtrlObj* p = map.Find(lKey); p; p = map.GetNextEQ(lKey))
        if (p->m_hWnd == hWnd) return p;
    return nullptr;
}

void JnWinCtrlObj::Subclass()
{
    // A window has at most one control object. An object that is already filed, or whose window
    // belongs to another, changes nothing here.
    if (!m_hWnd || m_fInMap || pkFromWindow(m_hWnd)) return;
    // The key is stored because the window may be gone by the time the entry has to be removed,
    // and the key could not be worked out again.
    m_lMapKey = lKeyOf(m_hWnd);
    ControlMap().Add(this, m_lMapKey);
    m_fInMap = true;
    m_hWnd->installEventFilter(new DesignerProc(m_hWnd));
    // The overlay calls back into this object, so its window must not outlive it; the destructor
    // deletes the window for that reason. The painter travels in lParam.
    m_pOverlay = new RyDesignOverlay(
        m_hWnd, [this](QPainter& painter) { lWindowProc(kWmPaint, 0, reinterpret_cast<LPARAM>(&painter)); });
    m_pOverlay->setGeometry(m_hWnd->rect());
    m_pOverlay->show();
    m_pOverlay->raise();
}

JnWinCtrlObj::~JnWinCtrlObj()
{
    // The entry goes first, so that events sent while the windows below are deleted no longer find
    // this object.
    if (m_fInMap) ControlMap().Remove(this, m_lMapKey);
    // The children are deleted before the window that may contain theirs.
    for (JnWinCtrlObj* p : m_children) delete p;
    // The layer would otherwise go on painting through a pointer to a destroyed object.
    if (m_pTracker) m_pTracker->Remove(this);
    delete m_hWnd.data();
}

void JnWinCtrlObj::SetFont(Font* hFont) { lSendMessage(0x0030, reinterpret_cast<WPARAM>(hFont), 1); }

LRESULT JnWinCtrlObj::lCallOldProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Qt has painted the control below the overlay already.
    if (uMsg == kWmPaint || uMsg == kWmSize || uMsg == kWmWindowPosChanging) return 0;
    // This goes straight to the widget and not through lWindowProc, so an override can call it
    // without coming back to itself.
    return RySendDesignerMessage(m_hWnd, uMsg, wParam, lParam);
}

LRESULT JnWinCtrlObj::lWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case kWmSize: {
        // The halves are read as unsigned 16-bit numbers, the way MakeLParam packed them.
        OnSize(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
        // The overlay has to cover the whole control, or its marks would be cut off after it
        // grows.
        if (m_pOverlay && m_hWnd) m_pOverlay->setGeometry(m_hWnd->rect());
        return lCallOldProc(uMsg, wParam, lParam);
    }
    case kWmPaint: {
        const LRESULT lResult = lCallOldProc(uMsg, wParam, lParam);
        // For this message lParam is a QPainter pointer, so a sender without one must pass 0,
        // which skips the drawing.
        auto* pPainter = reinterpret_cast<QPainter*>(lParam);
        if (!pPainter || !m_pWinElem || !m_hWnd) return lResult;
        // The order matters: the background covers the control, and the frame is drawn on top of
        // it.
        if (!m_background.isNull()) pPainter->drawImage(m_hWnd->rect(), m_background);
        if (m_pWinElem->fShowsBorder()) DrawSelectionFrame(*pPainter);
        // The handles do not use this painter. DrawTracker places them on the parent's layer,
        // since they reach beyond the control.
        if (m_pWinElem->fIsSelected(0)) DrawTracker();
        return lResult;
    }
    case kWmWindowPosChanging:
        OnWindowPosChanging(reinterpret_cast<void*>(lParam));
        return lCallOldProc(uMsg, wParam, lParam);
    // The control reports itself as transparent to the mouse; JnWCOGrid overrides this for its
    // headers.
    case kWmNcHitTest: return kHtTransparent;
    case 1079:
        // For the listed values, message 1079 is passed on as 1034 with the same parameters; with
        // any other value it keeps its number.
        switch (wParam) {
        case 16384:
        case 16385:
        case 16389:
        case 16395:
        case 16397:
        case 16398:
        case 16399:
        case 16405:
        case 16412: return lCallOldProc(1034, wParam, lParam);
        default: break;
        }
        return lCallOldProc(uMsg, wParam, lParam);
    default: return lCallOldProc(uMsg, wParam, lParam);
    }
}

void JnWinCtrlObj::DrawSelectionFrame(QPainter& painter)
{
    if (!JnWinPnlElem::fGetDrawDecorations() || !m_hWnd) return;
    // A region of a report gets no frame, and DrawTracker leaves out its handles by the same test.
    if (m_pWinElem && m_pWinElem->iGetElementType() == kTypeRegion && fOnReport(m_pWinElem)) return;
    const QRect r = m_hWnd->rect();
    if (m_pWinElem && m_pWinElem->fIsSubfileRegion() && iModeOf(m_pWinElem) == kModeTerminal) {
        painter.setPen(QPen(QColor(0, 255, 0), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size,
        // so it is made smaller by one to stay within the control.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // A frame one pixel wide of a black diagonal hatch, the control showing through it.
    const QBrush hatch(Qt::black, Qt::FDiagPattern);
    // QRect's bottom() and right() are the last row and column inside the rectangle, so all four
    // strips lie within the control.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), hatch);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), hatch);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), hatch);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), hatch);
}

void JnWinCtrlObj::SetBackground(const QImage& image)
{
    // A null image takes the background away, since painting skips it.
    m_background = image;
    Invalidate();
}

// The window is shared by all selected controls of the parent and is kept after EraseTracker.
// Having one does not mean that this control's handles are shown; fIsTrackerShown answers that.
QWidget* JnWinCtrlObj::pkGetTrackerWindow() const { return m_pTracker.data(); }

int JnWinCtrlObj::fIsTrackerShown() const { return m_pTracker && m_pTracker->fShows(this); }

void JnWinCtrlObj::Invalidate()
{
    if (m_pOverlay) m_pOverlay->update();
    if (m_pTracker) m_pTracker->UpdateOf(this);
}

void JnWinCtrlObj::DrawTracker()
{
    if (!JnWinPnlElem::fGetDrawDecorations() || !m_hWnd || !m_hParent || !m_pWinElem) return;
    if (m_pWinElem->iGetElementType() == kTypeRegion && fOnReport(m_pWinElem)) return;
    if (m_pWinElem->iGetElementType() == kTypeField) {
        std::unique_ptr<JnStoreValue> pSize = m_pWinElem->pkGetElement()->ReadValue(kPropSize);
        auto* pPair = dynamic_cast<JnSvPoint*>(pSize.get());
        // A field whose size is stored as -1, -1 gets no handles. A missing size does not stop
        // them.
        if (pPair && pPair->GetPair().a == -1 && pPair->GetPair().b == -1) return;
    }
    // After a change of parent the control must leave the old layer, which would otherwise keep
    // showing its handles there.
    if (m_pTracker && m_pTracker->parentWidget() != m_hParent) {
        m_pTracker->Remove(this);
        m_pTracker = nullptr;
    }
    if (!m_pTracker) m_pTracker = JnTrackerLayer::pkOf(m_hParent, true);
    // The handles lie outside the control, so the rectangle is grown by kHandle on every side.
    // InvalidateArea uses the same growth, and the two must agree.
    if (m_pTracker)
        m_pTracker->Show(this, JnCtrlBin::CanvasRect(m_hWnd).adjusted(-kHandle, -kHandle, kHandle, kHandle));
}

void JnWinCtrlObj::PaintTracker(QPainter& painter, const QPoint& ptOrigin) const
{
    if (!m_hWnd || !m_pWinElem) return;
    unsigned uStyle = iModeOf(m_pWinElem) == kModeTerminal ? RyRectTracker::hatchedBorder : RyRectTracker::dottedLine;
    // Resize handles appear only for an element that is not locked and can be resized; others get
    // the plain border.
    if (!m_pWinElem->fIsLocked() && m_pWinElem->fCanResize(1)) uStyle |= RyRectTracker::resizeOutside;
    // CanvasRect is in the parent's coordinates and the painter in the layer's, so the layer's
    // position is taken off.
    const QRect g = JnCtrlBin::CanvasRect(m_hWnd).translated(-ptOrigin);
    // The far edges are computed as left plus width because QRect's right() is one less: left 10
    // and width 100 give 110, where right() gives 109.
    const RyRectTracker tracker(Rectangle(g.left(), g.top(), g.left() + g.width(), g.top() + g.height()), uStyle,
                                kHandle);
    tracker.Draw(painter);
}

void JnWinCtrlObj::EraseTracker()
{
    // m_pTracker is kept, so a later DrawTracker under the same parent uses the layer again.
    if (m_pTracker) m_pTracker->Remove(this);
}

void JnWinCtrlObj::InvalidateArea()
{
    // The area is taken from where the control stands now, so a caller about to move or resize it
    // must call this first.
    if (m_hParent && m_hWnd)
        m_hParent->update(JnCtrlBin::CanvasRect(m_hWnd).adjusted(-kHandle, -kHandle, kHandle, kHandle));
}

int JnWinCtrlObj::fCreate(HWND hParent, void*, const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y,
                          int cx, int cy, JnWinPnlElem* pWinElem, DWORD)
{
    // Element, parent and style are stored before the checks, so they change even when the call
    // then returns 0.
    m_pWinElem = pWinElem;
    m_hParent = hParent;
    m_dwStyle = dwStyle | kChild;
    if (!pszClass || m_hWnd) return 0;
    // Without a window the object can still be filed under the old key. That entry must go, or
    // Subclass would see m_fInMap and leave the new window without filter and overlay.
    if (m_fInMap) {
        // The last window went with its parent.
        ControlMap().Remove(this, m_lMapKey);
        m_fInMap = false;
    }
    m_hWnd = RyCreateDesignerWidget(hParent, pszClass, pszText, m_dwStyle, x, y, cx, cy);
    if (!m_hWnd) return 0;
    // A grid's headers stay live for resizing in the designer.
    for (QWidget* pChild : m_hWnd->findChildren<QWidget*>())
        if (!pChild->property("ryLiveInDesigner").toBool()) pChild->setEnabled(false);
    // This follows the loop that disables the child widgets, so the overlay it adds is not
    // disabled with them.
    Subclass();
    return 1;
}

Point JnWinCtrlObj::ptMove(int x, int y)
{
    const Point ptOld = ptGetPosition();
    if (m_hWnd) {
        // Frames and handles are switched off during the move, so a paint that falls within it
        // draws none. The former setting is put back rather than switched on, in case a caller had
        // already turned them off.
        const int fDraw = JnWinPnlElem::fGetDrawDecorations();
        JnWinPnlElem::SetDrawDecorations(0);
        InvalidateArea();
        JnCtrlBin::MoveInCanvas(m_hWnd, x, y);
        JnWinPnlElem::SetDrawDecorations(fDraw);
        // The handles are refitted only after the setting is restored, because DrawTracker does
        // nothing while decorations are off.
        if (fIsTrackerShown()) DrawTracker();
    }
    return ptOld;
}

Dimension JnWinCtrlObj::dimResize(int cx, int cy)
{
    const Dimension dimOld = dimGetSize();
    if (m_hWnd) {
        const int fDraw = JnWinPnlElem::fGetDrawDecorations();
        JnWinPnlElem::SetDrawDecorations(0);
        InvalidateArea();
        m_hWnd->resize(cx, cy);
        JnWinPnlElem::SetDrawDecorations(fDraw);
        // As in ptMove, this must follow the restored setting; the layer then takes the control's
        // new rectangle.
        if (fIsTrackerShown()) DrawTracker();
    }
    return dimOld;
}

LRESULT JnWinCtrlObj::lSendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd) return 0;
    // A filed control goes through the virtual lWindowProc, so derived classes see the message;
    // one without a map entry sends it directly to its widget.
    return m_fInMap ? lWindowProc(uMsg, wParam, lParam) : RySendDesignerMessage(m_hWnd, uMsg, wParam, lParam);
}

void JnWinCtrlObj::SetColors(COLORREF crText, COLORREF crBack)
{
    lSendMessage(1158, crBack, 0);
    lSendMessage(1131, crText, 0);
}

void JnWinCtrlObj::Enable()
{
    if (m_hWnd) m_hWnd->setEnabled(true);
}

void JnWinCtrlObj::Disable()
{
    if (m_hWnd) m_hWnd->setEnabled(false);
}

void JnWinCtrlObj::Hide()
{
    if (m_hWnd) m_hWnd->hide();
}

void JnWinCtrlObj::ShowAll()
{
    if (m_hWnd) m_hWnd->show();
    for (JnWinCtrlObj* p : m_children) p->ShowAll();
}

Dimension JnWinCtrlObj::dimGetSize() const
{
    return m_hWnd ? Dimension(m_hWnd->width(), m_hWnd->height()) : Dimension();
}

Point JnWinCtrlObj::ptGetPosition() const
{
    if (!m_hWnd) return Point();
    // The position comes from CanvasRect, the same source the handles and the repainting use, so
    // that they agree.
    const QPoint pt = JnCtrlBin::CanvasRect(m_hWnd).topLeft();
    return Point(pt.x(), pt.y());
}

int JnWCO_VBX::fCreate(HWND hParent, const char*, const char* pszClass, const char*, DWORD dwStyle, int x, int y,
                       int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle)
{
    // Visible, clipping its siblings, sunken, without prefix characters and centred.
    constexpr DWORD kPlaceholderStyle = WS_VISIBLE | 0x04000000 | 0x1000 | 0x0080 | 0x0001;
    // The control itself is not created. A static text naming its class takes its place, for
    // example "VBX - GAUGE".
    const std::string strText = std::string("VBX - ") + (pszClass ? pszClass : "");
    JnWinCtrlObj::fCreate(hParent, nullptr, "static", strText.c_str(), dwStyle | kPlaceholderStyle, x, y, cx, cy,
                          pWinElem, dwExStyle);
    // The result is 0 even when the placeholder was made; hGetWindow() tells whether there is a
    // window.
    return 0;
}

Point JnWCO_VBX::ptMove(int x, int y)
{
    // Unlike the base method, this neither repaints the old area nor refits the handles; those
    // follow when a selected control is next painted.
    const Point ptOld = ptGetPosition();
    JnCtrlBin::MoveInCanvas(hGetWindow(), x, y);
    return ptOld;
}

Dimension JnWCO_VBX::dimResize(int cx, int cy)
{
    const Dimension dimOld = dimGetSize();
    if (hGetWindow()) hGetWindow()->resize(cx, cy);
    return dimOld;
}

// The buttons are kept in m_buttons, apart from the base's children, and must go while the
// toolbar's window still exists, before the base destructor deletes it.
JnWCOToolBar::~JnWCOToolBar() { ClearButtons(); }

void JnWCOToolBar::ResetLayout()
{
    m_iButtonWidth = 24;
    m_iButtonHeight = 22;
    m_iGap = 6;
    m_iNextX = 6;
    // Centres the buttons vertically: a bar 30 high puts them at (30 - 22) / 2 = 4.
    m_iButtonY = (dimGetSize().Height() - 22) / 2;
}

int JnWCOToolBar::fCreate(HWND hParent, void* pUnused, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                          int y, int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle)
{
    const int fOk =
        JnWinCtrlObj::fCreate(hParent, pUnused, pszClass, pszText, dwStyle, x, y, cx, cy, pWinElem, dwExStyle);
    // The base call comes first because ResetLayout, reached from here, reads the new window's
    // height.
    ClearButtons();
    return fOk;
}

void JnWCOToolBar::AddButton(const char* pszBitmapFile)
{
    if (iGetButtonCount() >= kMaxButtons || !hGetWindow()) return;
    RyString strFile(pszBitmapFile ? pszBitmapFile : "");
    pszAddResourcePath(strFile, false);
    pszDosToWidgetsFName(strFile);
    const std::string strText = std::string("444;;") + strFile.c_str();
    auto* pButton = new JnWinCtrlObj;
    if (!pButton->fCreate(hGetWindow(), nullptr, "V60032Butt", strText.c_str(), kChild, m_iNextX, m_iButtonY,
                          m_iButtonWidth, m_iButtonHeight, pkGetWinElem())) {
        // A button that could not be made leaves the list and the next position as they were.
        delete pButton;
        return;
    }
    char szUnused[64];
    GetDefault("Buttons", "UnusedColor", "GREEN", szUnused);
    // Green is the default and is not sent. The comparison is exact, so "green" in small letters
    // is sent, and gives the same colour.
    if (std::strcmp(szUnused, "GREEN") != 0) pButton->lSendMessage(1076, GetColorFromName(szUnused), 0);
    pButton->Disable();
    pButton->ShowAll();
    m_buttons.push_back(pButton);
    // The buttons stand side by side without a gap: the first three are at 6, 30 and 54.
    m_iNextX += m_iButtonWidth;
    InvalidateArea();
}

void JnWCOToolBar::ClearButtons()
{
    for (JnWinCtrlObj* p : m_buttons) delete p;
    m_buttons.clear();
    ResetLayout();
}

LRESULT JnWCOGrid::lWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != kWmNcHitTest || !hGetWindow()) return JnWinCtrlObj::lWindowProc(uMsg, wParam, lParam);
    // The cast to short keeps the sign, so 0xFFFF is read as -1 and falls into the edge test
    // below.
    const int x = static_cast<short>(lParam & 0xFFFF);
    const int y = static_cast<short>((lParam >> 16) & 0xFFFF);
    const Dimension size = dimGetSize();
    if (x < kEdge || y < kEdge || x >= size.Width() - kEdge || y >= size.Height() - kEdge) return kHtTransparent;
    // The column header's height (1338) and the row header's width (1336).
    const LRESULT lHeader = lCallOldProc(1338, 0, 0);
    const LRESULT lRowHeader = lCallOldProc(1336, 0, 0);
    // Only the two header strips take the mouse; the cells and the outer edge let it through. With
    // headers 20 high and 30 wide, and the edge aside, 100, 10 is a header and 100, 50 is not.
    if (y >= lHeader && x >= lRowHeader) return kHtTransparent;
    return kHtClient;
}

// The blank added to the title separates it from the name, which DrawBand draws right after it.
// Null texts become empty ones.
JnWCORptRegion::JnWCORptRegion(const char* pszTitle, const char* pszName)
    : m_strName(pszName ? pszName : ""), m_strTitle(std::string(pszTitle ? pszTitle : "") + " "),
      m_band(Bitmap(ResID(kBmpRptBand)).Image()), m_second(Bitmap(ResID(kBmpRptBand2)).Image())
{
}

int JnWCORptRegion::fCreate(HWND hParent, void* pUnused, const char* pszClass, const char* pszText, DWORD dwStyle,
                            int x, int y, int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle)
{
    // The band is added to the height asked for, so the region keeps its full height above it. The
    // amount depends on the mode of the element passed in, as the base has not stored it yet.
    const int iBand = iModeOf(pWinElem) == kModeTerminal ? kTerminalBandHeight : kBandHeight;
    if (!JnWinCtrlObj::fCreate(hParent, pUnused, pszClass, pszText, dwStyle, x, y, cx, cy + iBand, pWinElem, dwExStyle))
        return 0;
    // The height noted here includes the band. Painting sets the window back to it, so another
    // height lasts only until the next paint unless m_rcNoted changes too.
    m_rcNoted = rcGetRect();
    return 1;
}

LRESULT JnWCORptRegion::lWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != kWmPaint) return JnWinCtrlObj::lWindowProc(uMsg, wParam, lParam);
    // The base paints first, so the margins and the band lie on top of any background image.
    const LRESULT lResult = JnWinCtrlObj::lWindowProc(uMsg, wParam, lParam);
    auto* pPainter = reinterpret_cast<QPainter*>(lParam);
    if (!pPainter || !hGetWindow()) return lResult;
    // A band keeps the height it was made with; the next paint shows it so.
    if (hGetWindow()->height() != m_rcNoted.Height()) hGetWindow()->resize(hGetWindow()->width(), m_rcNoted.Height());
    DrawMargins(*pPainter);
    DrawHeader(*pPainter);
    return lResult;
}

void JnWCORptRegion::GetMargins(int& iLeft, int& iRight) const
{
    // Both are cleared first, so a caller gets 0, 0 when there is no panel or the panel is not a
    // report.
    iLeft = iRight = 0;
    JnPnlElem* pElem = pkGetWinElem() ? pkGetWinElem()->pkGetElement() : nullptr;
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    if (!pPanel || pPanel->eGetDeviceType() != DT_REPORT) return;
    auto read = [pPanel](int iPropId) {
        std::unique_ptr<JnStoreValue> p = pPanel->ReadValue(iPropId);
        JnSvPoint value;
        // ConvertUnits is given a point, so the single number travels as its first half with 0 as
        // the second. A missing property converts as 0.
        value.SetPair(p ? p->lGetValue() : 0, 0);
        pPanel->ConvertUnits(pPanel, 1, &value);
        return static_cast<int>(value.GetPair().a);
    };
    iLeft = read(76);
    iRight = read(77);
}

void JnWCORptRegion::DrawMargins(QPainter& painter)
{
    JnPnlElem* pElem = pkGetWinElem() ? pkGetWinElem()->pkGetElement() : nullptr;
    // GetMargins would give 0, 0 here, which would draw lines at the window's edges, so other
    // devices are turned away first.
    if (!pElem || !pElem->pkGetPanel() || pElem->pkGetPanel()->eGetDeviceType() != DT_REPORT) return;
    int iLeft = 0, iRight = 0;
    GetMargins(iLeft, iRight);
    const int cx = hGetWindow()->width(), cy = hGetWindow()->height();
    painter.setPen(QPen(Color(COLOR_BTNFACE).ToQt(), 1, Qt::DashLine));
    painter.drawLine(iLeft, 0, iLeft, cy);
    // The right margin counts from the right edge: 40 in a window 600 wide draws the line at 560.
    painter.drawLine(cx - iRight, 0, cx - iRight, cy);
}

void JnWCORptRegion::DrawHeader(QPainter& painter)
{
    // The margins are filled before the band, which would otherwise be painted over at both ends.
    if (m_fFillMargins) FillMargins(painter);
    DrawBand(painter);
}

void JnWCORptRegion::FillMargins(QPainter& painter)
{
    int iLeft = 0, iRight = 0;
    GetMargins(iLeft, iRight);
    const int cx = hGetWindow()->width(), cy = hGetWindow()->height();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(0, 0, iLeft, cy - 4);
    painter.drawRect(cx - iRight, 0, iRight, cy - 4);
    // The brush is cleared so that shapes drawn later with this painter are not filled with grey.
    painter.setBrush(Qt::NoBrush);
}

void JnWCORptRegion::DrawBand(QPainter& painter)
{
    const int cx = hGetWindow()->width();
    const int b = hGetWindow()->height();
    painter.setPen(Qt::black);
    painter.drawLine(0, b - 1, cx - 1, b - 1);
    // The band is measured from the bottom. In a window 100 high the grey face takes rows 83 to 98
    // and the black line row 99; the white and dark grey edges make it look raised.
    painter.fillRect(QRect(0, b - 17, cx, 16), QColor(192, 192, 192));
    painter.setPen(Qt::white);
    painter.drawLine(0, b - 17, cx - 1, b - 17);
    painter.drawLine(1, b - 17, 1, b - 2);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, b - 2, cx - 1, b - 2);
    painter.drawLine(cx - 1, b - 17, cx - 1, b - 2);
    // 8 points at the window's resolution.
    const int iPixels = (8 * hGetWindow()->logicalDpiY() + 36) / 72;
    QFont bold(QStringLiteral("Arial"));
    // Adding 36, half of 72, rounds to the nearest pixel: at 96 dots per inch, (8 * 96 + 36) / 72
    // gives 11.
    bold.setPixelSize(iPixels);
    bold.setBold(true);
    QFont normal(bold);
    normal.setBold(false);
    const QString strTitle = QString::fromLatin1(m_strTitle.c_str());
    const QString strName = QString::fromLatin1(m_strName.c_str());
    painter.setPen(Qt::black);
    painter.setFont(bold);
    painter.drawText(QRect(25, b - 16, cx - 25, 14), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strTitle);
    const int xName = 25 + QFontMetrics(normal).horizontalAdvance(strTitle);
    painter.setFont(normal);
    // In a narrow window the name may start beyond the right edge, so the width is kept from going
    // negative.
    painter.drawText(QRect(xName, b - 16, std::max(0, cx - xName), 14),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strName);
    if (!m_band.isNull()) painter.drawImage(8, b - 15, m_band);
}
