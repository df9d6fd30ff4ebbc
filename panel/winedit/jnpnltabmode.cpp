// The edit canvas's tab-order mode, the scroll bars of a terminal panel and the container
// side of the controls the canvas hosts.
#include "panel/winedit/jnpnltabbutton.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jntypestore.h"
#include "panel/main/jnpnlutils.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/oleaut/oatypeinfo.h"
#include "platform/oleaut/oleauto.h"
#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/activex.h"
#include "tables/rypnpids.h"
#include "winbase/utils/stock.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// Serves three side jobs of the edit canvas. In tab mode, elements with a tab sequence get a
// button; a click comes back through OnCommand, gives the element the next number and moves others
// up, while a display flag on the window element records that it has had its turn. The terminal
// scroll bars do not move by themselves on a user's action: they dispatch a scroll event to the
// canvas, whose handlers shift the view and then set the bar. For hosted controls the canvas
// answers ambient properties, takes notifications and follows colour changes.
constexpr int kModeWindows = 2;
constexpr int kModeTerminal = 4;
constexpr int kNotifyPropertyText = 23; // a hosted control's text changed: property 46
constexpr int kNotifyPropertyA = 21;    // property 97
constexpr int kNotifyPropertyB = 22;    // properties 47 and 98
constexpr int kTypeGridField = 47;
constexpr int kScrollRangeMax = 20000;
constexpr const char* kSection = "Panel";
constexpr const char* kScrollIncrementKey = "NPT Scroll Increment";

// The ambient properties the canvas answers.
enum : LONG {
    kDispAppearance = -716,
    kDispAutoClip = -715,
    kDispSupportsMnemonics = -714,
    kDispShowHatching = -712,
    kDispShowGrabHandles = -711,
    kDispUIDead = -710,
    kDispUserMode = -709,
    kDispScaleUnits = -707,
    kDispMessageReflect = -706,
    kDispLocaleId = -705,
    kDispForeColor = -704,
    kDispFont = -703,
    kDispDisplayName = -702,
    kDispBackColor = -701,
};
// The user's default locale: the workbench runs in one locale.
constexpr int32_t kLocaleUserDefault = 0x0400;

// The element's tab sequence applies: the element's type defines property 120 in its
// context and the panel's mode.
bool fTabSequenceApplies(JnPnlElem* pElem)
{
    if (!pElem) return false;
    JnPropDef* pDef = pElem->pkGetPropertyDef(kPropTabSequence);
    if (!pDef) return false;
    // A type set of 0 puts no limit on the context; otherwise one common bit is enough.
    const LONG lTypeSet = pDef->lGetTypeSet();
    if (lTypeSet != 0 && !(lTypeSet & pElem->lGetContext())) return false;
    const int iMode = pDef->iGetMode();
    JnPanel* pPanel = pElem->pkGetPanel();
    // Mode 1 in the definition passes whatever the panel's mode, even without a panel. Other
    // values are bit masks that must share a bit with the panel's mode.
    return iMode == 1 || (pPanel && (iMode & pPanel->iGetMode()) != 0);
}

int iTabNumber(JnPnlElem* pElem)
{
    // 0 stands for "no number yet", whether the value is missing or really 0; TabButtonPressed
    // treats both alike.
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(kPropTabSequence) : nullptr;
    return p ? static_cast<int>(p->lGetValue()) : 0;
}

// Parents come before their children, and the element passed in is visited too. A null root is
// allowed here, whereas ForEachWinElement needs a real element.
template <typename F> void ForEachElement(JnPnlElem* pElem, F&& f)
{
    if (!pElem) return;
    f(pElem);
    for (JnPnlElem* c : pElem->rkGetChildren()) ForEachElement(c, f);
}

template <typename F> void ForEachWinElement(JnWinPnlElem* p, F&& f)
{
    f(p);
    for (JnWinPnlElem* c : p->rkGetChildren()) ForEachWinElement(c, f);
}

void SetStatus(const std::string& str)
{
    // Without the repository callbacks the text is dropped silently.
    if (RyRepositoryDllCallbacks* p = pkRepoCallbacks()) {
        std::string strText = str;
        p->SetMDIChildStatusText(strText.data());
    }
}

void SetNumbered(JnWinPnlElem* p, int fOn)
{
    if (!p) return;
    // The flag tells whether the element was numbered in this round of tab mode. It is separate
    // from the stored tab number and leaves the other display flags as they are.
    const int i = p->iGetDisplayFlags();
    p->SetDisplayFlags(fOn ? (i | JnWinPnlElem::D_TAB_NUMBERED) : (i & ~JnWinPnlElem::D_TAB_NUMBERED));
}

int fIsNumbered(JnWinPnlElem* p) { return p && (p->iGetDisplayFlags() & JnWinPnlElem::D_TAB_NUMBERED) != 0; }
} // namespace

// ---- Spreading

void SpreadRectangles(std::vector<Rectangle>& rects)
{
    if (rects.size() < 2) return;
    int iCellW = 1, iCellH = 1;
    for (const Rectangle& r : rects) {
        // The cells are as large as the widest and the tallest rectangle, so none reaches over
        // more than two cells in either direction. Starting at 1 keeps the divisor above zero when
        // all sizes are zero.
        iCellW = std::max(iCellW, r.Width());
        iCellH = std::max(iCellH, r.Height());
    }
    // Rounds down for negative coordinates too. With a cell width of 24, x = -1 gives cell -1,
    // where plain division would give 0 and make the cell around the origin twice as wide.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // The row is cast to unsigned first, since a negative row would otherwise spread its sign bits
    // over the half that holds the column.
    auto key = [](int cx, int cy) {
        return (static_cast<int64_t>(cx) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(cy));
    };
    // Each rectangle is entered in every cell it covers (at most four); a rectangle holding a
    // point is entered in the point's cell.
    std::unordered_map<int64_t, std::set<size_t>> cells;
    auto forCells = [&](const Rectangle& r, auto&& f) {
        // An empty rectangle holds no point, so it is not entered in the index; its own corner is
        // still tested and moved.
        if (r.Width() <= 0 || r.Height() <= 0) return;
        for (int cx = floorDiv(r.Left(), iCellW); cx <= floorDiv(r.Right() - 1, iCellW); ++cx)
            for (int cy = floorDiv(r.Top(), iCellH); cy <= floorDiv(r.Bottom() - 1, iCellH); ++cy) f(key(cx, cy));
    };
    for (size_t i = 0; i < rects.size(); ++i) forCells(rects[i], [&](int64_t k) { cells[k].insert(i); });
    // The right and bottom edges do not count as inside, so a rectangle moved to another's right
    // edge is clear of it.
    auto holds = [](const Rectangle& r, int x, int y) {
        return x >= r.Left() && x < r.Right() && y >= r.Top() && y < r.Bottom();
    };
    // Two buttons of 24 by 16, both at (0, 0): the first finds its corner inside the second and
    // moves to (24, 0); the second then finds its own corner free and stays. So of two equal
    // places the earlier entry is the one that moves.
    for (size_t a = 0; a < rects.size(); ++a) {
        for (;;) {
            const int x = rects[a].Left(), y = rects[a].Top();
            auto it = cells.find(key(floorDiv(x, iCellW), floorDiv(y, iCellH)));
            size_t b = rects.size();
            // The set is ordered, so the lowest index that holds the corner wins and the result
            // does not depend on hashing.
            if (it != cells.end())
                for (size_t i : it->second)
                    if (i != a && holds(rects[i], x, y)) {
                        b = i;
                        break;
                    }
            if (b == rects.size()) break;
            // The index must be cleared with the old place, before the rectangle is replaced, or
            // stale entries would stay behind in its former cells.
            forCells(rects[a], [&](int64_t k) { cells[k].erase(a); });
            // Always positive, because the corner lies left of the other's right edge. Each move
            // therefore goes strictly to the right, and the loop ends once no rectangle holds the
            // corner.
            const int dx = rects[b].Right() - x;
            rects[a] = Rectangle(rects[a].Left() + dx, rects[a].Top(), rects[a].Right() + dx, rects[a].Bottom());
            forCells(rects[a], [&](int64_t k) { cells[k].insert(a); });
        }
    }
}

// A cell of 16 with an increment of 4 gives a line step of 64 and a page step of 128.
JnScrollSteps TerminalScrollSteps(int iCell, int iIncrement) { return {iCell * iIncrement, 2 * iCell * iIncrement}; }

// ---- The tab button

Control* JnWinPnlEditCanvas::RyTabButton::pkMake(JnWinPnlEditCanvas* pCanvas, int iId, const Rectangle& place)
{
    // The item has to exist in the canvas before the push button is attached to it by its id. The
    // function is static because it runs while the base class is still being initialised.
    pCanvas->CreateItem(iId, RYC_BUTTON, 0, place);
    return new PushButton(pCanvas, ResID(iId));
}

JnWinPnlEditCanvas::RyTabButton::RyTabButton(JnWinPnlEditCanvas* pCanvas, JnPnlElem* pElem, int iId,
                                             const Rectangle& place, const char* pszLabel)
    : RyControlWindow(pkMake(pCanvas, iId, place), 0), m_pCanvas(pCanvas), m_pElem(pElem), m_iId(iId), m_place(place)
{
    if (Control* p = GetWrappedControl()) {
        p->SetText(pszLabel);
        if (QWidget* w = p->Handle()) {
            // Without a focus policy a click on the button leaves the keyboard focus where it was;
            // raising puts the button above the widgets already on the canvas.
            w->setFocusPolicy(Qt::NoFocus);
            w->raise();
            w->show();
        }
    }
}

JnWinPnlEditCanvas::RyTabButton::~RyTabButton()
{
    Control* p = GetWrappedControl();
    if (!p) return;
    p->Enable();
    // The widget is fetched before the control is deleted, since it can no longer be asked for
    // afterwards. Both are owned here and both are deleted.
    QWidget* w = p->Handle();
    delete p;
    delete w;
}

void JnWinPnlEditCanvas::RyTabButton::MouseMove(MouseEvt& evt)
{
    std::string strName = m_pElem ? m_pElem->Name(PN_PATH) : std::string();
    // The path is cut to 255 bytes for the status line. A button without an element clears the
    // text.
    if (strName.size() > 255) strName.resize(255);
    SetStatus(strName);
    DefaultHandling(evt);
}

std::string JnWinPnlEditCanvas::RyTabButton::strGetLabel() const
{
    Control* p = GetWrappedControl();
    return p ? std::string(p->GetText().c_str()) : std::string();
}

void JnWinPnlEditCanvas::RyTabButton::SetLabel(const char* pszLabel)
{
    if (Control* p = GetWrappedControl()) p->SetText(pszLabel);
}

int JnWinPnlEditCanvas::RyTabButton::fIsEnabled() const
{
    Control* p = GetWrappedControl();
    return p && p->isEnabled();
}

void JnWinPnlEditCanvas::RyTabButton::SetEnabled(int fOn)
{
    Control* p = GetWrappedControl();
    if (!p) return;
    if (fOn)
        p->Enable();
    else
        p->Disable();
}

void JnWinPnlEditCanvas::RyTabButton::MoveTo(const Point& pt)
{
    // The stored place follows the widget, since SpreadTabButtons compares against it; the size is
    // kept.
    m_place = Rectangle(pt, Dimension(m_place.Width(), m_place.Height()));
    if (Control* p = GetWrappedControl())
        if (QWidget* w = p->Handle()) w->move(pt.x(), pt.y());
}

// ---- The canvas's scroll bars

JnCanvasScrollBar::JnCanvasScrollBar(Window* pOwner, int fVertical) : m_pOwner(pOwner), m_fVertical(fVertical)
{
    QWidget* pCanvas = pOwner ? pOwner->CanvasHandle() : nullptr;
    auto* pBar = new QScrollBar(fVertical ? Qt::Vertical : Qt::Horizontal, pCanvas);
    m_pBar = pBar;
    pBar->hide();
    // The bar is also the connection's context object, so the connection ends with the bar and the
    // captured pointer is not used after that.
    QObject::connect(pBar, &QScrollBar::actionTriggered, pBar, [this](int iAction) {
        const int iType = iScrollCodeOf(iAction);
        // A negative code marks an action that has no scroll event to go with it.
        if (iType < 0) return;
        // The bar answers with its position unchanged: the canvas decides where it goes.
        const int iPos = m_pBar->sliderPosition();
        const int iOld = m_pBar->value();
        m_pBar->setSliderPosition(iOld);
        // The position matters for the thumb requests only; for line and page requests iScrolledTo
        // works from the bar's own steps.
        ScrollEvt evt(m_fVertical, iType, iPos);
        m_pOwner->Dispatch(evt);
    });
}

// The canvas widget is the bar's parent and may have deleted it already; the QPointer is then null
// and the delete does nothing. The other methods test it for the same reason.
JnCanvasScrollBar::~JnCanvasScrollBar() { delete m_pBar.data(); }

void JnCanvasScrollBar::Place()
{
    QWidget* pCanvas = m_pBar ? m_pBar->parentWidget() : nullptr;
    if (!pCanvas) return;
    // The bar's thickness. Both bars stop short of the common corner by it: on a canvas of 400 by
    // 300 with a thickness of 12, the vertical bar stands at x = 388 with height 288, the
    // horizontal one at y = 288 with width 388.
    const int iExtent = m_pBar->sizeHint().width() > 0 && m_fVertical ? m_pBar->sizeHint().width()
                                                                      : std::max(12, m_pBar->sizeHint().height());
    if (m_fVertical)
        m_pBar->setGeometry(pCanvas->width() - iExtent, 0, iExtent, pCanvas->height() - iExtent);
    else
        m_pBar->setGeometry(0, pCanvas->height() - iExtent, pCanvas->width() - iExtent, iExtent);
}

void JnCanvasScrollBar::SetRange(int iMin, int iMax)
{
    if (m_pBar) m_pBar->setRange(iMin, iMax);
}
int JnCanvasScrollBar::GetMin() const { return m_pBar ? m_pBar->minimum() : 0; }
int JnCanvasScrollBar::GetMax() const { return m_pBar ? m_pBar->maximum() : 0; }
void JnCanvasScrollBar::SetLineStep(int i)
{
    if (m_pBar) m_pBar->setSingleStep(i);
}
int JnCanvasScrollBar::GetLineStep() const { return m_pBar ? m_pBar->singleStep() : 0; }
void JnCanvasScrollBar::SetPageStep(int i)
{
    if (m_pBar) m_pBar->setPageStep(i);
}
int JnCanvasScrollBar::GetPageStep() const { return m_pBar ? m_pBar->pageStep() : 0; }
void JnCanvasScrollBar::SetPosition(int i)
{
    // Qt holds the value within the range. Setting it does not raise actionTriggered, so the
    // canvas can place the bar from its scroll handlers without receiving another scroll event.
    if (m_pBar) m_pBar->setValue(i);
}
int JnCanvasScrollBar::GetPosition() const { return m_pBar ? m_pBar->value() : 0; }
void JnCanvasScrollBar::Enable(int fOn)
{
    if (m_pBar) m_pBar->setEnabled(fOn != 0);
}
void JnCanvasScrollBar::Show()
{
    m_fShown = 1;
    if (!m_pBar) return;
    // The place is worked out from the canvas's size at the moment of showing, so a bar that is
    // already shown has to be shown again to follow a new size.
    Place();
    m_pBar->raise();
    m_pBar->show();
}
void JnCanvasScrollBar::Hide()
{
    m_fShown = 0;
    if (m_pBar) m_pBar->hide();
}
int JnCanvasScrollBar::fIsShown() const { return m_fShown; }

// ---- Tab mode

void JnWinPnlEditCanvas::ClearTabButtons()
{
    // The buttons go before the ids start again, so that no two living buttons share an id. The
    // range from kFirstTabButtonId up to the next id is what OnCommand accepts as tab buttons.
    m_tabButtons.clear();
    m_iNextTabButtonId = kFirstTabButtonId;
}

JnWinPnlEditCanvas::RyTabButton* JnWinPnlEditCanvas::pkFindTabButton(JnPnlElem* pElem) const
{
    for (const auto& p : m_tabButtons)
        if (p->pkGetElement() == pElem) return p.get();
    return nullptr;
}

void JnWinPnlEditCanvas::ToggleTabMode()
{
    // Marks and buttons are dropped in both directions, so every round of tab mode starts with no
    // element numbered.
    JnWinPanel* pView = pkGetView();
    if (pView)
        for (JnWinPnlElem* p : pView->rkGetWinElements())
            ForEachWinElement(p, [](JnWinPnlElem* q) { SetNumbered(q, 0); });
    ClearTabButtons();
    JnWinPalette* pPalette = m_pEdit ? m_pEdit->pkGetElementPalette() : nullptr;
    JnWinPalette* pProps = m_pEdit ? m_pEdit->pkGetPropertyPalette() : nullptr;
    if (m_fTabMode) {
        m_fTabMode = 0;
        if (pView)
            for (JnWinPnlElem* p : pView->rkGetWinElements())
                ForEachWinElement(p, [](JnWinPnlElem* q) {
                    if (JnWinCtrlObj* pCtrl = q->pkGetControl()) pCtrl->Enable();
                });
        // Only a palette that tab mode itself put to sleep is woken; one the user had hidden
        // before stays hidden.
        if (m_fPaletteHiddenByTabMode && pPalette) pPalette->WakeUp();
        if (m_fPropPaletteHiddenByTabMode && pProps) pProps->WakeUp();
        m_fPaletteHiddenByTabMode = m_fPropPaletteHiddenByTabMode = 0;
        ClearSelection();
        ValidateAndRefresh();
        return;
    }
    m_fTabMode = 1;
    // Numbering starts at 1 in each round, whatever numbers the elements already carry.
    m_iNextTabNumber = 1;
    ClearSelection();
    RePaint();
    if (pView) {
        std::vector<JnWinPnlElem*> all;
        for (JnWinPnlElem* p : pView->rkGetWinElements())
            ForEachWinElement(p, [&all](JnWinPnlElem* q) { all.push_back(q); });
        for (JnWinPnlElem* q : all) {
            // Hosted controls are disabled for as long as the mode lasts, and leaving it enables
            // them all again. Elements without a tab sequence are disabled too, though
            // UpdateTabButton gives them no button.
            if (JnWinCtrlObj* pCtrl = q->pkGetControl()) pCtrl->Disable();
            UpdateTabButton(q->pkGetElement());
        }
    }
    // Spreading waits until all buttons exist, as it compares each of them with all the others.
    SpreadTabButtons();
    // The flag is set only for a palette that is visible now; leaving tab mode relies on it.
    if (pPalette && !pPalette->fIsHidden()) {
        m_fPaletteHiddenByTabMode = 1;
        pPalette->Sleep();
    }
    if (pProps && !pProps->fIsHidden()) {
        m_fPropPaletteHiddenByTabMode = 1;
        pProps->Sleep();
    }
}

void JnWinPnlEditCanvas::UpdateTabButton(JnPnlElem* pElem)
{
    // Elements without a tab sequence or without a window element get no button.
    if (!fTabSequenceApplies(pElem)) return;
    JnWinPanel* pView = pkGetView();
    JnWinPnlElem* pWin = pView ? pView->pkFindWinElement(pElem) : nullptr;
    if (!pWin) return;
    const std::string strLabel = std::to_string(iTabNumber(pElem));
    const int fNumbered = fIsNumbered(pWin);
    // An existing button keeps its place and only takes the new number. It is disabled once the
    // element is numbered, and nothing here enables it again in the same round.
    if (RyTabButton* p = pkFindTabButton(pElem)) {
        p->SetLabel(strLabel.c_str());
        if (fNumbered) p->SetEnabled(0);
        return;
    }
    // The size has room for three characters in the canvas's font; 24 by 16 serves when there is
    // no device context.
    SIZE size{24, 16};
    if (std::unique_ptr<RyDC> pDC = GetCanvasDC()) size = pDC->GetTextExtent("XXX", 3);
    // The button stands at the element's upper-left corner.
    const Rectangle r = pWin->GetRect();
    const Rectangle place(Point(r.Left(), r.Top()), Dimension(static_cast<int>(size.cx), static_cast<int>(size.cy)));
    auto p = std::make_unique<RyTabButton>(this, pElem, m_iNextTabButtonId++, place, strLabel.c_str());
    if (fNumbered) p->SetEnabled(0);
    m_tabButtons.push_back(std::move(p));
}

void JnWinPnlEditCanvas::SpreadTabButtons()
{
    std::vector<Rectangle> rects;
    rects.reserve(m_tabButtons.size());
    // The rectangles keep the order of the buttons, so index i means the same button in both lists
    // when the results are carried back. Buttons that did not move are left alone.
    for (const auto& p : m_tabButtons) rects.push_back(p->GetPlace());
    SpreadRectangles(rects);
    for (size_t i = 0; i < m_tabButtons.size(); ++i)
        if (rects[i].UpperLeft() != m_tabButtons[i]->GetPlace().UpperLeft())
            m_tabButtons[i]->MoveTo(rects[i].UpperLeft());
}

void JnWinPnlEditCanvas::TabButtonPressed(RyTabButton* pButton)
{
    JnWinPanel* pView = pkGetView();
    JnPnlElem* pElem = pButton ? pButton->pkGetElement() : nullptr;
    JnWinPnlElem* pWin = pView && pElem ? pView->pkFindWinElement(pElem) : nullptr;
    // An element that had its turn in this round is not numbered a second time.
    if (!pWin || fIsNumbered(pWin) || !fTabSequenceApplies(pElem)) return;
    const int n = m_iNextTabNumber;
    const int v = iTabNumber(pElem);
    // The element already has the number that is due: nothing is written to it, so there is no
    // edit step, and it merely counts as done.
    if (v == n) {
        m_iNextTabNumber = n + 1;
        SetNumbered(pWin, 1);
        UpdateTabButton(pElem);
        return;
    }
    // A number below the next one lies in the range already given out; the click changes nothing
    // and the count stays.
    if (v != 0 && v < n) return;
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : pElem->pkGetPanel();
    {
        // The element's number and the others it moves up are one step.
        JnPanelEditStep step(pPanel);
        pElem->fUISetPropertyValue(kPropTabSequence, static_cast<LONG>(n), 1);
        SetNumbered(pWin, 1);
        UpdateTabButton(pElem);
        if (m_pEdit) m_pEdit->MarkChanged();
        // The others are collected first and written afterwards, so each decision rests on the
        // numbers from before the shift and none is moved twice.
        std::vector<std::pair<JnPnlElem*, int>> raised;
        ForEachElement(pPanel, [&](JnPnlElem* e) {
            if (e == pElem || !fTabSequenceApplies(e)) return;
            const int i = iTabNumber(e);
            // An element without a number is inserted, so all from n upwards move up by one. One
            // that comes from a later place v leaves a gap there, so only n to v - 1 move. With n
            // = 2 and B, C, D at 2, 3, 4, a click on D gives D 2, B 3 and C 4.
            if ((v == 0 && i >= n) || (v > n && i >= n && i < v)) raised.emplace_back(e, i + 1);
        });
        for (const auto& [e, i] : raised) {
            e->fUISetPropertyValue(kPropTabSequence, static_cast<LONG>(i), 1);
            UpdateTabButton(e);
        }
    }
    m_iNextTabNumber = n + 1;
}

// ---- The terminal scroll bars

JnCanvasScrollBar* JnWinPnlEditCanvas::pkGetTerminalScrollBar(int fVertical) const
{
    return fVertical ? m_pVertBar.get() : m_pHorzBar.get();
}

void JnWinPnlEditCanvas::SetUpTerminalScrollBars()
{
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    JnWinPanel* pView = pkGetView();
    // Only a panel in terminal mode has these bars; pages, reports and other modes return before
    // anything is created.
    if (!pPanel || !pView || pPanel->eGetDeviceType() != DT_PANEL || pPanel->iGetMode() != kModeTerminal) return;
    const JnDevPair cell = pView->dimGetCellSize();
    const int fOn = m_pEdit->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_SCROLLBARS);
    if (!fOn && m_pHorzBar && m_pVertBar) {
        m_pHorzBar->Hide();
        m_pVertBar->Hide();
    }
    if (fOn) {
        // The bars are created at the first use and from then on hidden and shown, not made anew.
        if (!m_pHorzBar) m_pHorzBar = std::make_unique<JnCanvasScrollBar>(this, 0);
        if (!m_pVertBar) m_pVertBar = std::make_unique<JnCanvasScrollBar>(this, 1);
    }
    if (m_pHorzBar && m_pVertBar) {
        m_pHorzBar->Enable(fOn);
        m_pVertBar->Enable(fOn);
        m_pHorzBar->SetRange(1, kScrollRangeMax);
        m_pVertBar->SetRange(1, kScrollRangeMax);
        // The range starts at 1, so the bar settles at 1 and not at 0. iScrolledTo keeps to the
        // same range, which makes 1 the resting position.
        m_pHorzBar->SetPosition(0);
        m_pVertBar->SetPosition(0);
    }
    if (fOn) {
        m_pHorzBar->Show();
        m_pVertBar->Show();
        SetTerminalScrollSteps(cell.x, cell.y);
    } else if (m_pHorzBar && m_pVertBar) {
        m_pHorzBar->Hide();
        m_pVertBar->Hide();
    }
}

void JnWinPnlEditCanvas::SetTerminalScrollSteps(int iCellWidth, int iCellHeight)
{
    const int iIncrement = GetDefault(kSection, kScrollIncrementKey, 4);
    // Writing the value back puts the key into the settings even when the default of 4 was used,
    // so that it can be found and changed there.
    SetDefault(kSection, kScrollIncrementKey, iIncrement);
    if (m_pVertBar) {
        // Vertical steps come from the cell's height, horizontal ones from its width: a cell of 8
        // by 16 with increment 4 gives line steps of 64 down and 32 across.
        const JnScrollSteps s = TerminalScrollSteps(iCellHeight, iIncrement);
        m_pVertBar->SetLineStep(s.iLine);
        m_pVertBar->SetPageStep(s.iPage);
    }
    if (m_pHorzBar) {
        const JnScrollSteps s = TerminalScrollSteps(iCellWidth, iIncrement);
        m_pHorzBar->SetLineStep(s.iLine);
        m_pHorzBar->SetPageStep(s.iPage);
    }
}

namespace {
// Where a scroll request takes the bar.
int iScrolledTo(const JnCanvasScrollBar& bar, const ScrollEvt& evt)
{
    int i = bar.GetPosition();
    switch (evt.GetType()) {
    case SB_LINEDOWN: i += bar.GetLineStep(); break;
    case SB_LINEUP: i -= bar.GetLineStep(); break;
    case SB_PAGEDOWN: i += bar.GetPageStep(); break;
    case SB_PAGEUP: i -= bar.GetPageStep(); break;
    case SB_TOP: i = bar.GetMin(); break;
    case SB_BOTTOM: i = bar.GetMax(); break;
    case SB_THUMBTRACK:
    // The position comes from the event, since the bar itself was set back before the event was
    // sent.
    case SB_THUMBPOSITION: i = evt.GetPos(); break;
    default: break;
    }
    // Steps past an end stop there: a line up from position 1 stays at 1. Unknown request types
    // leave the position as it is.
    return std::clamp(i, bar.GetMin(), bar.GetMax());
}
} // namespace

void JnWinPnlEditCanvas::HorizScroll(ScrollEvt& evt)
{
    JnWinPanel* pView = pkGetView();
    if (!m_pHorzBar || !pView) return;
    const int iOld = m_pHorzBar->GetPosition();
    const int iNew = iScrolledTo(*m_pHorzBar, evt);
    // The view is given the difference with its sign reversed: from 1 to 33 it receives -32. At an
    // end of the range the difference is 0, and the repaint and the moving of the window elements
    // are left out.
    pView->ScrollX(iOld - iNew);
    if (iNew != iOld) {
        RePaint();
        pView->MoveWinElements();
    }
    m_pHorzBar->SetPosition(iNew);
}

void JnWinPnlEditCanvas::VertScroll(ScrollEvt& evt)
{
    JnWinPanel* pView = pkGetView();
    if (!m_pVertBar || !pView) return;
    const int iOld = m_pVertBar->GetPosition();
    const int iNew = iScrolledTo(*m_pVertBar, evt);
    pView->ScrollY(iOld - iNew);
    if (iNew != iOld) {
        RePaint();
        pView->MoveWinElements();
    }
    // The bar is set last. It had kept its old position until now, which is why iOld could be read
    // from it.
    m_pVertBar->SetPosition(iNew);
}

// ---- Hosted controls

void JnWinPnlEditCanvas::SetAmbientFont(IDispatch* pFont)
{
    // The new font is referenced before the old one is released, so setting the same font again
    // cannot drop its last reference in between. Null takes the font away.
    if (pFont) pFont->AddRef();
    if (m_pAmbientFont) m_pAmbientFont->Release();
    m_pAmbientFont = pFont;
}

int JnWinPnlEditCanvas::OnAmbientProperty(RyControlSite*, LONG lDispId, VARIANT* pvar)
{
    // The answer is 1 when the variant was filled and 0 when the property is not offered. The site
    // is not looked at, so every hosted control gets the same answers.
    if (!pvar) return 0;
    auto boolean = [pvar](bool f) {
        pvar->vt = VT_BOOL;
        pvar->boolVal = f ? VARIANT_TRUE : VARIANT_FALSE;
        return 1;
    };
    auto colour = [this, pvar](int iPropId) {
        // The current panel's colour goes before that of the whole layout. When neither gives a
        // value the variant stays untouched and the property counts as not answered.
        JnPnlElem* pPanel = m_pEdit ? m_pEdit->pkGetCurrentPanel() : nullptr;
        if (!pPanel && m_pEdit) pPanel = m_pEdit->pkGetPanel();
        std::unique_ptr<JnStoreValue> p = pPanel ? pPanel->ReadValue(iPropId) : nullptr;
        if (!p) return 0;
        pvar->vt = VT_I4;
        pvar->lVal = static_cast<int32_t>(p->lGetValue());
        return 1;
    };
    switch (lDispId) {
    case kDispAppearance:
        pvar->vt = VT_I2;
        pvar->iVal = 1;
        return 1;
    case kDispAutoClip:
    case kDispSupportsMnemonics:
    case kDispMessageReflect: return boolean(true);
    // The hosted controls run in design mode.
    case kDispShowHatching:
    case kDispShowGrabHandles:
    case kDispUIDead:
    case kDispUserMode: return boolean(false);
    case kDispLocaleId:
        pvar->vt = VT_I4;
        pvar->lVal = kLocaleUserDefault;
        return 1;
    case kDispForeColor: return colour(kPropTextColour);
    case kDispBackColor: return colour(kPropBackgroundColour);
    case kDispScaleUnits:
        pvar->vt = VT_BSTR;
        pvar->bstrVal = RyBstrFromCp1252(RyResText(kTxtScaleUnitsPixels));
        return 1;
    case kDispFont:
        if (!m_pAmbientFont) return 0;
        // The variant carries a reference of its own, which the receiver releases; the canvas
        // keeps the one it holds.
        m_pAmbientFont->AddRef();
        pvar->vt = VT_DISPATCH;
        pvar->pdispVal = m_pAmbientFont;
        return 1;
    case kDispDisplayName:
        pvar->vt = VT_BSTR;
        pvar->bstrVal = SysAllocString(u"");
        return 1;
    default: return 0;
    }
}

void JnWinPnlEditCanvas::OnCommand(int iId, int iNotify, HWND hControl)
{
    // The id range alone would not do: outside tab mode the same ids are not taken as buttons, and
    // a notification other than 0 is no click. An id without a button falls through to the tests
    // below.
    if (m_fTabMode && iNotify == 0 && iId >= kFirstTabButtonId && iId < m_iNextTabButtonId) {
        for (const auto& p : m_tabButtons)
            if (p->iGetId() == iId) {
                TabButtonPressed(p.get());
                return;
            }
    }
    if (fTextEditNotification(iNotify, hControl)) return;
    if (iNotify == RYGN_COLUMNSELECTED) {
        GridColumnSelected(hControl);
        return;
    }
    if (iNotify != kNotifyPropertyText && iNotify != kNotifyPropertyA && iNotify != kNotifyPropertyB) return;
    JnWinPanel* pView = pkGetView();
    // The control's window leads to the element. A notification from a window that belongs to no
    // element ends here without marking the panel as changed.
    JnWinPnlElem* pWin = pView && hControl ? pView->pkFindWinElementByWindow(hControl) : nullptr;
    if (!pWin) return;
    if (iNotify == kNotifyPropertyText) pWin->fUpdateProperty(kPropDisplayWidth);
    if (iNotify == kNotifyPropertyA) pWin->fUpdateProperty(kPropColumn);
    if (iNotify == kNotifyPropertyB) {
        pWin->fUpdateProperty(kPropGridBorder);
        pWin->fUpdateProperty(kPropRowHeight);
    }
    if (m_pEdit) m_pEdit->MarkChanged();
}

void JnWinPnlEditCanvas::GridColumnSelected(HWND hGrid)
{
    const LRESULT lFirst = hGrid ? RySendDesignerMessage(hGrid, RYGM_FIRSTSELECTEDCOLUMN, 0, 0) : -1;
    const LRESULT lLast = hGrid ? RySendDesignerMessage(hGrid, RYGM_LASTSELECTEDCOLUMN, 0, 0) : -1;
    JnWinPanel* pView = pkGetView();
    if (!pView) {
        NotifySelection(nullptr, 0);
        return;
    }
    // The grid reports a range; only a single selected column can stand for an element. -1 means
    // that there is no selection or no grid.
    if (lFirst != lLast || lFirst < 0) return;
    JnWinPnlElem* pWin = pView->pkFindWinElementByWindow(hGrid);
    JnPnlElem* pGrid = pWin ? pWin->pkGetElement() : nullptr;
    if (!pGrid) return;
    // A sorted copy: a click on the grid must not reorder the stored children.
    std::vector<JnPnlElem*> columns;
    for (JnPnlElem* p : pGrid->rkGetChildren()) columns.push_back(p);
    std::stable_sort(columns.begin(), columns.end(), [](JnPnlElem* a, JnPnlElem* b) { return SortColumns(a, b) < 0; });
    auto fSet = [](JnPnlElem* p, int iPropId) {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        return pValue && pValue->lGetValue() != 0;
    };
    // The grid numbers its columns from 0 and knows only those it shows, so hidden or absent
    // fields are passed over without being counted. With A shown, B hidden and C shown, column 1
    // is C.
    LRESULT lColumn = 0;
    for (JnPnlElem* p : columns) {
        if (p->eGetType() != kTypeGridField || !fSet(p, kPropVisible) || !fSet(p, kPropPresent)) continue;
        if (lColumn++ != lFirst) continue;
        ClearSelection();
        m_hGridColumn = hGrid;
        NotifySelection(p, 1);
        return;
    }
}

LRESULT JnWinPnlEditCanvas::Dispatch(Event& evt)
{
    if (evt.Message() == WM_COMMAND)
        if (auto* p = dynamic_cast<ControlEvt*>(&evt))
            OnCommand(p->GetControlID(), p->GetNotification(), p->GetControlHandle());
    return RyChildAppWindow::Dispatch(evt);
}

Brush* JnWinPnlEditCanvas::pkControlBrush(int iControlKind) const
{
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    // White applies to the edit kinds on a report in windows mode; for every other case null says
    // that the canvas has no brush of its own to give.
    const bool fEdit = iControlKind == RYC_EDIT || iControlKind == RYC_MULTIEDIT || iControlKind == RYC_NUMEDIT;
    if (fEdit && pPanel && pPanel->eGetDeviceType() == DT_REPORT && pPanel->iGetMode() == kModeWindows)
        return AppWhiteBrush;
    return nullptr;
}

namespace {
// Hears the application's palette change, Qt's form of the system colour change.
class JnColourWatch : public QObject {
public:
    explicit JnColourWatch(JnWinPnlEditCanvas* pCanvas) : m_pCanvas(pCanvas) {}
    bool eventFilter(QObject* pObj, QEvent* pEvent) override
    {
        // The event is only listened to: the base class's answer lets it go on to the canvas as
        // usual.
        if (pEvent->type() == QEvent::ApplicationPaletteChange) m_pCanvas->SysColorChange();
        return QObject::eventFilter(pObj, pEvent);
    }

private:
    JnWinPnlEditCanvas* m_pCanvas;
};
} // namespace

void JnWinPnlEditCanvas::WatchSystemColours()
{
    QWidget* pCanvas = CanvasHandle();
    // The filter is installed once. Without a canvas widget nothing is kept, so a later call can
    // still install it.
    if (!pCanvas || m_pColourWatch) return;
    m_pColourWatch = std::make_unique<JnColourWatch>(this);
    pCanvas->installEventFilter(m_pColourWatch.get());
}

void JnWinPnlEditCanvas::SysColorChange()
{
    ValidateAndRefresh();
    RePaint();
}
