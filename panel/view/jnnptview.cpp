/*
 * Keeps a terminal screen of 80 by 24 or 132 by 27 cells, its font and its host window matched to
 * each other. SetHost makes the font constraint; until then PlaceHost, Resized and FitToArea
 * return without doing anything. PlaceHost and FitToArea set the host's rectangle and hand over to
 * Resized, which fits the font, stores the rectangle for the screen mode in the profile, gives the
 * cell size to the panel and renews the fonts of the canvas and the elements.
 */
#include "panel/view/jnnptview.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "tables/rypnpids.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr DWORD kWsDlgFrame = 0x00400000;
// Indexed by the screen mode: 0 for 80 columns, 1 for 132.
constexpr const char* kKeys[2] = {"NPT 80 Window Size", "NPT 132 Window Size"};
constexpr const char* kDefaultRect = "40,40,800,400";
} // namespace

// ---- The view.

std::unique_ptr<Font> JnNptView::pkFitFont(NptFontConstraint& constraint, Window& host, const Rectangle& r)
{
    QWidget* pHost = host.Handle();
    if (!pHost) return nullptr;
    // The frame is the one the host draws around its canvas.
    const Rectangle client = host.CanvasRect();
    // The difference between the whole widget and its canvas area, held at 0 or more in case the
    // canvas is reported larger than the widget.
    constraint.SetFrame(std::max(0, pHost->width() - client.Width()), std::max(0, pHost->height() - client.Height()));
    constraint.SetWindowStyle(host.GetStyle());
    // The rectangle is in the host's parent; the constraint takes the screen's coordinates.
    QWidget* pParent = pHost->isWindow() ? nullptr : pHost->parentWidget();
    // A top-level host has no parent to map from, and its rectangle is already in screen
    // coordinates.
    const QPoint pt = pParent ? pParent->mapToGlobal(QPoint(r.Left(), r.Top())) : QPoint(r.Left(), r.Top());
    LOGFONT lf;
    constraint.FitFont(&lf, pt.x(), pt.y(), pt.x() + r.Width(), pt.y() + r.Height(), 1, nullptr);
    // An empty face name means that no font was found. The null result lets Resized keep the font
    // it has.
    if (!lf.lfFaceName[0]) return nullptr;
    return std::make_unique<Font>(lf);
}

// Reading stops at the first part that is no number or has no comma after it, and the rest stay 0.
// "40,840,60,460" gives left 40, top 60, right 840 and bottom 460; "40,840" gives a rectangle
// without height, which Resized replaces with a default size.
Rectangle JnNptView::rectFromProfile(const char* pszText)
{
    int a[4] = {0, 0, 0, 0};
    const char* p = pszText ? pszText : "";
    for (int i = 0; i < 4 && *p; ++i) {
        char* pEnd = nullptr;
        const long l = std::strtol(p, &pEnd, 10);
        if (pEnd == p) break;
        a[i] = static_cast<int>(l);
        p = pEnd;
        while (*p == ' ') ++p;
        if (*p != ',') break;
        ++p;
    }
    // Left, right, top, bottom.
    return Rectangle(a[0], a[2], a[1], a[3]);
}

JnNptView::JnNptView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor) : JnWinPanel(pPanel, pCanvas, pEditor)
{
    SetZOrderMngr(pkMakeZOrderMngr());
    // Both rectangles are loaded now, so a later change of screen mode finds the other one in
    // m_saved.
    for (int i = 0; i < 2; ++i) {
        char buf[64];
        GetDefault("Panel", kKeys[i], kDefaultRect, buf);
        if (i == 0) Tracef("String Size 80:%s", buf);
        m_saved[i] = rectFromProfile(buf);
    }
}

JnNptView::~JnNptView()
{
    // The canvas holds a plain pointer to this font, so it is taken away before the font is freed,
    // unless the canvas has meanwhile been given another one.
    if (m_pCanvas && m_pCanvasFont && m_pCanvas->GetFont() == m_pCanvasFont.get()) m_pCanvas->ChangeFont(nullptr);
}

int JnNptView::iPanelScreenMode() const
{
    JnPnlElem* pPanel = pkGetCurrentPanel();
    std::unique_ptr<JnStoreValue> pValue = pPanel ? pPanel->ReadValue(kPropWideScreen) : nullptr;
    // A missing panel or value counts as the 80 column screen.
    return pValue && pValue->lGetValue() == 1 ? 1 : 0;
}

void JnNptView::SetHost(JnWinDevEdit* pHost)
{
    // Done first, because the host window is asked for right below.
    JnWinPanel::SetHost(pHost);
    m_iScreenMode = iPanelScreenMode();
    Window* pWindow = pkGetHostWindow();
    m_pConstraint = std::make_unique<NptFontConstraint>(pWindow ? pWindow->Handle() : nullptr, m_iScreenMode ? 132 : 80,
                                                        m_iScreenMode ? 27 : 24);
}

JnDevPair JnNptView::dimGetCellSize() const
{
    return m_pConstraint ? JnDevPair{m_pConstraint->iGetCellWidth(), m_pConstraint->iGetCellHeight()} : JnDevPair{};
}

Brush* JnNptView::SetBackground()
{
    // The old brush stays alive until the canvas has the new one. If the canvas was still using
    // it, null is returned, as the brush is freed when this method ends.
    std::unique_ptr<Brush> pOld = std::move(m_pBackground);
    m_pBackground = std::make_unique<Brush>(Color(0, 0, 0));
    Brush* pPrevious = m_pCanvas ? m_pCanvas->ChangeBackground(m_pBackground.get()) : nullptr;
    if (Window* pHost = pkGetHostWindow()) pHost->ChangeBackground(m_pBackground.get());
    for (Window* p : {m_pCanvas, pkGetHostWindow()}) {
        if (!p || !p->Handle()) continue;
        QPalette palette = p->Handle()->palette();
        palette.setColor(QPalette::Window, Qt::black);
        p->Handle()->setPalette(palette);
        p->Handle()->setAutoFillBackground(true);
    }
    return pPrevious == pOld.get() ? nullptr : pPrevious;
}

void JnNptView::SetAmbientFont()
{
    if (!m_pCanvas || !m_pFont) return;
    // The former font is held until the canvas has switched. The canvas gets a copy of its own, so
    // Resized can replace m_pFont without freeing what the canvas draws with.
    std::unique_ptr<Font> pOld = std::move(m_pCanvasFont);
    m_pCanvasFont = std::make_unique<Font>(m_pFont->LogFont());
    m_pCanvas->ChangeFont(m_pCanvasFont.get());
}

void JnNptView::UpdateHostStyle()
{
    if (Window* pHost = pkGetHostWindow()) {
        pHost->SetStyle(WS_CLIPCHILDREN | WS_BORDER | kWsDlgFrame, 0);
        pHost->SetStyle(WS_BORDER | WS_THICKFRAME, 1);
    }
}

void JnNptView::FitCanvas(int)
{
    Window* pHost = pkGetHostWindow();
    // Where canvas and host are one widget there is nothing to fit, and the call below would move
    // the host itself to 0, 0.
    if (!pHost || !m_pCanvas || !m_pCanvas->Handle() || !pHost->Handle() || m_pCanvas->Handle() == pHost->Handle())
        return;
    m_pCanvas->Handle()->setGeometry(0, 0, pHost->Handle()->width(), pHost->Handle()->height());
}

Rectangle JnNptView::rectGetHost() const
{
    Window* pHost = pkGetHostWindow();
    if (!pHost) return Rectangle();
    return Rectangle(ptGetHostPosition(), pHost->GetSize());
}

void JnNptView::SetHostRect(const Rectangle& r)
{
    if (Window* pHost = pkGetHostWindow()) {
        pHost->ChangePosition(Point(r.Left(), r.Top()));
        pHost->ChangeSize(Dimension(r.Width(), r.Height()));
    }
}

void JnNptView::PlaceHost()
{
    Window* pHost = pkGetHostWindow();
    if (!pHost || !m_pConstraint) return;
    const int iMode = iPanelScreenMode();
    int iColumns = iMode ? 132 : 80, iLines = iMode ? 27 : 24;
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (pPanel && pPanel->fIs(kPropWindow, 1)) {
        // A window smaller than the screen: the panel's size in cells, within the screen.
        std::unique_ptr<JnStoreValue> pValue = pPanel->ReadValue(kPropSize);
        if (auto* pSize = dynamic_cast<JnSvPoint*>(pValue.get())) {
            // A panel of 100 by 30 cells on the 80 by 24 screen is held to 80 by 24, and a size of
            // 0 becomes 1.
            iColumns = std::clamp(static_cast<int>(pSize->GetPair().a), 1, iColumns);
            iLines = std::clamp(static_cast<int>(pSize->GetPair().b), 1, iLines);
        }
    }
    m_pConstraint->SetScreen(iColumns, iLines);
    const Dimension parent = dimGetHostParentSize();
    Dimension size = pHost->GetSize();
    // Just a missing dimension is replaced. The division comes first, so a parent 1000 wide gives
    // 333 * 2 = 666.
    if (size.Width() == 0) size = Dimension(parent.Width() / 3 * 2, size.Height());
    if (size.Height() == 0) size = Dimension(size.Width(), parent.Height() / 3 * 2);
    const Point pos = m_pEditor->fIsLoading() ? Point(20, 20) : ptGetHostPosition();
    SetHostRect(Rectangle(pos, size));
    Resized(nullptr);
}

void JnNptView::Resized(ReSizeEvt*)
{
    Window* pHost = pkGetHostWindow();
    if (m_fInResize || !m_pConstraint || !pHost) return;
    // Stops a nested call while the fit is running. It is cleared on the last line, so a return
    // added in between would block every later resize.
    m_fInResize = 1;
    const int iMode = iPanelScreenMode();
    Rectangle r;
    // In an unchanged mode the host's present rectangle is fitted; after a change, the one last
    // saved for the new mode is taken and the constraint gets the new cell counts.
    if (iMode == m_iScreenMode) {
        r = rectGetHost();
    } else {
        r = m_saved[iMode];
        m_pConstraint->SetScreen(iMode ? 132 : 80, iMode ? 27 : 24);
    }
    if (r.Width() <= 0 || r.Height() <= 0) {
        const Dimension parent = dimGetHostParentSize();
        const Rectangle host = rectGetHost();
        r = Rectangle(host.Left(), host.Top(), host.Left() + parent.Width() / 3 * 2,
                      host.Top() + parent.Height() / 3 * 2);
    }
    // The host's client area holds the screen exactly, in cells no smaller than the least.
    const int cxFrame = std::max(0, pHost->GetSize().Width() - pHost->CanvasRect().Width());
    const int cxLeast = kLeastCellWidth * m_pConstraint->iGetColumns() + cxFrame;
    if (r.Width() < cxLeast) r = Rectangle(r.Left(), r.Top(), r.Left() + cxLeast, r.Bottom());
    // Widens by a tenth, at least 8 pixels, until the cells are large enough: 800 becomes 880,
    // then 968. The limit of 16 rounds ends the loop even when no font can be fitted.
    for (int i = 0; i < 16; ++i) {
        if (std::unique_ptr<Font> pFont = pkFitFont(*m_pConstraint, *pHost, r)) m_pFont = std::move(pFont);
        if (m_pConstraint->iGetCellWidth() >= kLeastCellWidth && m_pConstraint->iGetCellHeight() >= kLeastCellHeight)
            break;
        r = Rectangle(r.Left(), r.Top(), r.Right() + std::max(r.Width() / 10, 8), r.Bottom());
    }
    FitCanvas(-1);
    m_saved[iMode] = r;
    char buf[64];
    // Left, right, top, bottom: the order in which rectFromProfile reads them back.
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.Left(), r.Right(), r.Top(), r.Bottom());
    SetDefault("Panel", kKeys[iMode], buf);
    m_iScreenMode = iMode;
    const JnDevPair cell = dimGetCellSize();
    if (m_pPanel && cell.x > 0 && cell.y > 0) m_pPanel->SetCellSize(cell);
    SetAmbientFont();
    for (JnWinPnlElem* p : m_elems) p->SetFont(1);
    m_fInResize = 0;
}

void JnNptView::FitToArea()
{
    Window* pHost = pkGetHostWindow();
    if (!pHost || !m_pConstraint || m_fInResize) return;
    const Dimension area = dimGetHostParentSize();
    const Point pos = ptGetHostPosition();
    // A host partly left of or above the area counts as starting at 0, so its negative position
    // does not enlarge the space.
    const int cx = area.Width() - std::max(0, pos.x()), cy = area.Height() - std::max(0, pos.y());
    if (cx <= 0 || cy <= 0) return;
    SetHostRect(Rectangle(pos, Dimension(cx, cy)));
    Resized(nullptr);
    // The font follows the width: a screen taller than the area is fitted again narrower.
    for (int i = 0; i < 8; ++i) {
        const Dimension size = pHost->GetSize();
        if (size.Height() <= cy || size.Height() <= 0) break;
        // Width is reduced in proportion to the excess height: 900 by 700 in a height of 600 gives
        // 771. The wider type keeps the product from overflowing, and the loop ends as soon as a
        // round makes the host no narrower.
        const int cxNarrower = static_cast<int>(static_cast<long long>(size.Width()) * cy / size.Height());
        if (cxNarrower >= size.Width()) break;
        SetHostRect(Rectangle(pos, Dimension(cxNarrower, cy)));
        Resized(nullptr);
        if (pHost->GetSize().Width() >= size.Width()) break;
    }
}

int JnNptView::fFitsCanvas(const Rectangle& r, const std::vector<JnWinPnlElem*>& elems)
{
    Window* pHost = pkGetHostWindow();
    if (!pHost) return 1;
    const Rectangle client = pHost->CanvasRect();
    const Rectangle wide(client.Left() - 1, client.Top() - 1, client.Right() + 1, client.Bottom() + 1);
    // An element that already lies outside makes any rectangle acceptable, so such a layout can
    // still be edited. Otherwise r itself must lie within the canvas, with one pixel allowed on
    // each side.
    for (JnWinPnlElem* p : elems) {
        const Rectangle e = p->GetRect();
        if (e.Left() < wide.Left() || e.Top() < wide.Top() || e.Right() > wide.Right() || e.Bottom() > wide.Bottom())
            return 1;
    }
    return r.Left() >= wide.Left() && r.Top() >= wide.Top() && r.Right() <= wide.Right() && r.Bottom() <= wide.Bottom();
}
