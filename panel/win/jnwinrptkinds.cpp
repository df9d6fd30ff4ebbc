/*
 * Shows a report's bands, texts and fields as window elements and writes the user's moves and
 * resizes back to the panel element's properties. Data runs in a circle: a move or resize is
 * converted from pixels to units or cells and stored, then the refresh methods read the stored
 * value back into offset and extent. Creating an element builds its control from the same
 * properties, after removing one made earlier. The terminal variants count in the character cells
 * of the view, so their places and sizes land on whole cells.
 */
#include "panel/win/jnwinrptkinds.h"

#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnctrlbin.h"
#include "panel/win/jnnptwinpnlelem.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinutils.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/pnlwkinds.h"
#include "tables/rypnpids.h"
#include "winbase/main/rywinbasecallbacks.h"
#include "winbase/utils/winutils.h"

#include <QWidget>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {
constexpr UINT kMsgSetFont = 0x0030;
constexpr int kSlack = 3;

// The default stands in for a null element or a property without a value; a stored 0 is answered
// as 0.
LONG lNumber(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    return p ? p->lGetValue() : lDefault;
}

// Prefers the window's canvas and falls back to the window's own handle, so a null answer means
// there is nothing to draw on and the Create methods stop there.
HWND CanvasOf(Window* pWindow)
{
    if (!pWindow) return nullptr;
    return pWindow->CanvasHandle() ? pWindow->CanvasHandle() : pWindow->Handle();
}

int iCanvasWidth(Window* pWindow)
{
    HWND h = CanvasOf(pWindow);
    return h ? h->width() : 0;
}

// Inside the rectangle widened by the slack at top and bottom, edges included.
bool fInSlack(const Rectangle& r, const Point& p)
{
    // The slack of 3 is vertical only: for a rectangle from y 100 to 200, a point at y 97 or 203
    // passes and 96 fails, while x must lie between the edges themselves.
    return p.x() >= r.Left() && p.x() <= r.Right() && p.y() >= r.Top() - kSlack && p.y() <= r.Bottom() + kSlack;
}

// Climbs to the element without a parent, so a text inside a field is measured against the
// outermost element and not against the field. An element without a parent answers its own
// rectangle.
Rectangle OutermostRect(JnWinPnlElem* p)
{
    while (p->pkGetParent()) p = p->pkGetParent();
    return p->GetRect();
}

// What a move ends with: the parent takes the child's new place, or the window element reads
// its own again.
void AfterMove(JnWinPnlElem* p)
{
    // The new place must already be stored in the property when this runs, because the branch
    // without a parent takes the position from there.
    if (p->pkGetParent()) {
        p->pkGetParent()->ChildMoved(p);
    } else {
        p->RefreshPosition();
        p->RepositionControls();
        p->Redraw();
    }
}

// Without a view the cell is 0 by 0, so callers that divide by it must test it first, as the Move
// methods do.
JnDevPair CellOf(JnWinPnlElem* p) { return p->pkGetView() ? p->pkGetView()->dimGetCellSize() : JnDevPair{0, 0}; }

// A font for the control, kept until the next one; the caller owns the previous.
Font* pkGiveFont(JnWinCtrlObj* pCtrl, LOGFONT lf)
{
    Font* pFont = RyCreateFontIndirect(&lf);
    pCtrl->lSendMessage(kMsgSetFont, reinterpret_cast<WPARAM>(pFont), 1);
    return pFont;
}
} // namespace

// ---- Report region.

JnWinRptRegion::JnWinRptRegion(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                               int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
    // In a terminal region this runs while the base part is being constructed, so virtual calls on
    // this object reach the versions of this class and not the terminal overrides.
    SyncChildren();
}

std::string JnWinRptRegion::BandTitle(LONG lBand)
{
    int iId = 0;
    if (lBand == 0) iId = kTxtRptBandHeader;
    if (lBand == 1) iId = kTxtRptBandFooter;
    if (lBand == 2) iId = kTxtRptBandDetail;
    const char* psz = iId ? RyFindResString(iId) : nullptr;
    // A title missing from the resources comes back as null, which a std::string must not be built
    // from, so it becomes the empty title.
    return psz ? psz : "";
}

void JnWinRptRegion::Create(int x, int y, int, int cy)
{
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) return;
    // A band without a band value gets title 2, the detail band.
    const std::string strTitle = BandTitle(lNumber(m_pElem, kPropBand, 2));
    char szName[256] = {};
    m_pElem->pszGetName(szName, PN_SIMPLE);
    auto* pBand = new JnWCORptRegion(strTitle.c_str(), szName);
    m_pCtrl = pBand;
    pBand->fCreate(hCanvas, nullptr, GetWidgetsClassName(WID_STATIC), "", 2, x, y, iCanvasWidth(m_pWindow), cy, this);
    // A failed creation shows as a missing window handle. The control object is dropped then, so
    // that m_pCtrl does not stay set to a control without a window.
    if (!pBand->hGetWindow()) {
        DeleteControl();
        return;
    }
    pBand->lSendMessage(1427, 1, 0xFFFFFF);
    AddToZOrder();
}

// A selected band is marked by a margin flag in its own control. Before the control exists the
// cast gives null and just the stale bit is cleared.
void JnWinRptRegion::DrawSelection()
{
    if (auto* pBand = dynamic_cast<JnWCORptRegion*>(m_pCtrl)) {
        pBand->SetMarginFlag(1);
        pBand->Invalidate();
    }
    m_iState &= ~S_SELECTION_STALE;
}

void JnWinRptRegion::EraseSelection()
{
    if (auto* pBand = dynamic_cast<JnWCORptRegion*>(m_pCtrl)) {
        pBand->SetMarginFlag(0);
        pBand->Invalidate();
        if (QWidget* pCanvas = JnCtrlBin::pkCanvasOf(pBand->hGetWindow())) pCanvas->update();
    }
    m_iState &= ~S_SELECTION_STALE;
}

// The x is ignored because a band spans the canvas. With top 100 and bottom 300, y 96 to 104 is
// the top handle and 296 to 300 the bottom one. The top is tested first, so in a band from 100 to
// 106 a hit at 103 counts as the top.
int JnWinRptRegion::iHitHandle(int, int y)
{
    const Rectangle r = GetRect();
    if (y >= r.Top() - 4 && y <= r.Top() + 4) return H_TOP;
    if (y >= r.Bottom() - 4 && y <= r.Bottom()) return H_BOTTOM;
    return H_NONE;
}

void JnWinRptRegion::Resize(int cx, int cy)
{
    // Ends early when the control already has this size, so no property is written for a resize
    // that changes nothing. The width is not stored at all; just the height goes into the band
    // height, converted from pixels to units.
    if (GetHwnd() && m_pCtrl->dimGetSize() == Dimension(cx, cy)) return;
    int iHeight = cy;
    YPixelsToUnits(m_pElem, iHeight);
    m_pElem->fUISetPropertyValue(kPropBandHeight, static_cast<LONG>(iHeight), 1);
    RefreshSize();
    if (GetHwnd()) {
        Dimension natural;
        GetNaturalSize(&natural);
        if (m_pCtrl->dimGetSize().Height() != natural.Height()) m_pCtrl->dimResize(natural.Width(), natural.Height());
    }
}

void JnWinRptRegion::RefreshSize()
{
    int cx = 0, cy = 0;
    if (fReadPixels(kPropSize, cx, cy)) {
        JnWinPnlElem::RefreshSize();
        return;
    }
    int iHeight = static_cast<int>(lNumber(m_pElem, kPropBandHeight, 0));
    // A band never given a height shows at the device's default height for it, so that its
    // title can be seen and picked.
    if (iHeight <= 0)
        if (JnPanel* pPanel = pkGetPanel(); pPanel && pPanel->pkGetDevice())
            iHeight = pPanel->pkGetDevice()->dimGetDefaultSize(m_pElem).y;
    // A stored height and the device's default height both pass through this conversion, so both
    // are in units up to here. Without a device a missing height stays 0.
    YUnitsToPixels(m_pElem, iHeight);
    SetExtent(iCanvasWidth(m_pWindow), iHeight);
}

// ---- Report text.

JnWinRptText::JnWinRptText(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
}

std::string JnWinRptText::strDisplayText()
{
    if (m_pElem->fIsClass(3)) {
        RyString str;
        m_pElem->SetDataControlDisplayString(str);
        if (!str.str().empty()) return str.str();
        // The length is held between 0 and 200 before it becomes a size: 250 gives 200 places, a
        // missing length 12, and -5 gives an empty text instead of a huge unsigned count.
        const LONG n = std::min<LONG>(lNumber(m_pElem, kPropFieldLength, 12), 200);
        return std::string(static_cast<size_t>(std::max<LONG>(0, n)), 'X');
    }
    return m_pElem->ReadText(kPropText);
}

// The look back reads the input and not the output, so a caret still sees the backslash that was
// dropped before it. Thus a^b\^c becomes a, CR LF, b^c. With two backslashes before a caret the
// first is kept and the second dropped, which leaves \^.
std::string JnWinRptText::BreakLines(const std::string& str)
{
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (c == '\\' && i + 1 < str.size() && str[i + 1] == '^') continue;
        if (c == '^' && (i == 0 || str[i - 1] != '\\')) {
            out += "\r\n";
            continue;
        }
        out += c;
    }
    return out;
}

void JnWinRptText::Create(int x, int y, int cx, int cy)
{
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) return;
    const std::string strText = BreakLines(strDisplayText());
    LONG lAlign = 0;
    if (m_pElem->fIsClass(15)) lAlign = lNumber(m_pElem, kPropLabelAlignment, 0);
    if (m_pElem->fIsClass(3)) lAlign = lNumber(m_pElem, kPropAlignment, 0);
    // Alignments 1 and 2 are added to the base style 4, giving 5 and 6; other values give plain 4.
    // For an element of both classes the data control's alignment wins, since it is read last.
    const DWORD dwStyle = lAlign == 1 ? 5 : lAlign == 2 ? 6 : 4;
    m_pCtrl = new JnWinCtrlObj;
    m_pCtrl->fCreate(hCanvas, nullptr, "Edit", strText.c_str(), dwStyle, x, y, cx, cy, this);
    if (!m_pCtrl->hGetWindow()) {
        DeleteControl();
        return;
    }
    SetFont(0);
    AddToZOrder();
    // Layout runs from the inside out, the element before its parent, and is reached only when the
    // control was made and has its font.
    m_pElem->Layout(0, static_cast<PnlLayoutAlgorithm>(0));
    if (JnPnlElem* pParent = m_pElem->pkGetParent()) pParent->Layout(0, static_cast<PnlLayoutAlgorithm>(0));
}

void JnWinRptText::SetFont(int)
{
    if (!GetHwnd()) return;
    LOGFONT lf;
    // Without a font of its own the text shows in the font the report device measured it in.
    if (!fGetElementLogFont(m_pElem, &lf)) lf = Font().LogFont();
    // The control gets the new font before the old one is deleted, so it is not left using a
    // deleted font. The element owns the font it keeps in m_pFont.
    Font* pFont = pkGiveFont(m_pCtrl, lf);
    delete m_pFont;
    m_pFont = pFont;
}

// Two opposite corners are enough, because a rectangle whose upper left and lower right corners
// lie inside lies inside as a whole.
int JnWinRptText::fCanPlaceRect(const Rectangle& r)
{
    const Rectangle outer = OutermostRect(this);
    return fInSlack(outer, r.LowerRight()) && fInSlack(outer, r.UpperLeft());
}

int JnWinRptText::fCanPlaceAt(const Point& p) { return fInSlack(OutermostRect(this), p); }

// ---- Report field.

JnWinRptField::JnWinRptField(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal)
    : JnWinPEFixedSize(pView, pParent, pWindow, pElem, fTerminal)
{
}

// A field is held by its direct parent, where a text is held by its outermost ancestor. Without a
// parent every place is allowed.
int JnWinRptField::fCanPlaceRect(const Rectangle& r)
{
    if (!m_pParent) return 1;
    const Rectangle outer = m_pParent->GetRect();
    return fInSlack(outer, r.UpperLeft()) && fInSlack(outer, r.LowerRight());
}

int JnWinRptField::fCanPlaceAt(const Point& p) { return !m_pParent || fInSlack(m_pParent->GetRect(), p); }

// ---- Terminal report region.

JnNptWinRptRegion::JnNptWinRptRegion(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                                     int fTerminal)
    : JnWinRptRegion(pView, pParent, pWindow, pElem, fTerminal)
{
}

void JnNptWinRptRegion::RefreshPosition()
{
    int col = 0, row = 0;
    // When the property cannot be read as cells the offset keeps its earlier value. Column 3 and
    // row 2 with cells of 8 by 16 give the offset 24, 32.
    if (!NptReadCells(m_pElem, kPropPosition, col, row)) return;
    const JnDevPair cell = CellOf(this);
    SetOffset(col * cell.x, row * cell.y);
}

// Replaces the base version entirely: neither a size property nor the device's default height is
// looked at, so a band without a height becomes 0 high.
void JnNptWinRptRegion::RefreshSize()
{
    // The band height (73) in rows.
    SetExtent(iCanvasWidth(m_pWindow), static_cast<int>(lNumber(m_pElem, kPropBandHeight, 0)) * CellOf(this).y);
}

void JnNptWinRptRegion::Move(int x, int y)
{
    if (GetPosition() == Point(x, y)) return;
    const JnDevPair cell = CellOf(this);
    if (cell.x <= 0 || cell.y <= 0) return;
    // The division drops a started cell: y 40 with cells 16 high is stored as row 2. The
    // coordinates are stored as they come, without taking off a parent's position.
    NptWriteCells(m_pElem, kPropPosition, x / cell.x, y / cell.y);
    AfterMove(this);
}

void JnNptWinRptRegion::Resize(int cx, int cy)
{
    if (GetHwnd() && m_pCtrl->dimGetSize() == Dimension(cx, cy)) return;
    const JnDevPair cell = CellOf(this);
    if (cell.y <= 0) return;
    // With rows 16 high, a drag to 50 pixels stores 3 rows. The control is then compared with its
    // natural height and brought to it, so it need not stay at the dragged 50.
    m_pElem->fUISetPropertyValue(kPropBandHeight, static_cast<LONG>(cy / cell.y), 1);
    RefreshSize();
    if (GetHwnd()) {
        Dimension natural;
        GetNaturalSize(&natural);
        if (m_pCtrl->dimGetSize().Height() != natural.Height()) m_pCtrl->dimResize(natural.Width(), natural.Height());
    }
}

// ---- Terminal report text.

JnNptWinRptText::JnNptWinRptText(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                                 int fTerminal)
    : JnWinRptText(pView, pParent, pWindow, pElem, fTerminal)
{
}

std::string JnNptWinRptText::EscapeCarets(const std::string& str)
{
    std::string out;
    for (char c : str) {
        if (c == '^') out += '\\';
        out += c;
    }
    return out;
}

void JnNptWinRptText::Create(int x, int y, int cx, int cy)
{
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) return;
    // Carets are escaped here and not turned into line breaks, so this text does not go through
    // BreakLines: a^b is handed to the control as a\^b.
    const std::string strText = EscapeCarets(strDisplayText());
    m_pCtrl = new JnWinCtrlObj;
    m_pCtrl->fCreate(hCanvas, nullptr, GetWidgetsClassName(WID_STATIC), strText.c_str(), 0x1030, x, y, cx, cy + 2,
                     this);
    if (!m_pCtrl->hGetWindow()) {
        DeleteControl();
        return;
    }
    m_pCtrl->lSendMessage(1079, 0, 0);
    SetFont(0);
    AddToZOrder();
}

void JnNptWinRptText::SetFont(int fDeep)
{
    // This return also skips the deep part below, so the children of such an element are not
    // reached through it.
    if (m_iType == 3 || m_pElem->fIsClass(6) || !GetHwnd()) return;
    // The font comes from the cell size and not from the element's font property; the element adds
    // only italic, bold and underline, each for the value 1 exactly.
    LOGFONT lf = NptTerminalFont(CellOf(this));
    if (lNumber(m_pElem, kPropItalic, 0) == 1) lf.lfItalic = 1;
    if (lNumber(m_pElem, kPropBold, 0) == 1) lf.lfWeight = 700;
    if (lNumber(m_pElem, kPropUnderline, 0) == 1) lf.lfUnderline = 1;
    Font* pFont = pkGiveFont(m_pCtrl, lf);
    delete m_pFont;
    m_pFont = pFont;
    if (!fDeep) return;
    RefreshSize();
    RefreshPosition();
    // Children take their fonts before this control is given the size and place that were just
    // read again.
    for (JnWinPnlElem* p : m_children) p->SetFont(1);
    Dimension size;
    GetSize(&size);
    const Point pos = GetPosition();
    m_pCtrl->dimResize(size.Width(), size.Height());
    m_pCtrl->ptMove(pos.x(), pos.y());
}

int JnNptWinRptText::fCanPlaceRect(const Rectangle& r)
{
    // Lowering the top by 1 allows one more pixel of overhang above: with the outer top at 100, a
    // text at 96 is tested as 97 and passes. The bottom keeps its slack of 3.
    return JnWinRptText::fCanPlaceRect(Rectangle(r.Left(), r.Top() + 1, r.Right(), r.Bottom()));
}

void JnNptWinRptText::RefreshPosition()
{
    int col = 0, row = 0;
    if (!NptReadCells(m_pElem, kPropPosition, col, row)) return;
    const JnDevPair cell = CellOf(this);
    SetOffset(col * cell.x, row * cell.y);
}

void JnNptWinRptText::RefreshSize()
{
    int cols = 0, rows = 0;
    if (!NptReadCells(m_pElem, kPropSize, cols, rows)) return;
    const JnDevPair cell = CellOf(this);
    // The 2 extra pixels are added after the multiplication, once per text: 2 rows of 16 give 34.
    SetExtent(cols * cell.x, rows * cell.y + 2);
}

void JnNptWinRptText::Move(int x, int y)
{
    const JnDevPair cell = CellOf(this);
    if (cell.x <= 0 || cell.y <= 0) return;
    // The place is stored relative to the parent, so the parent's position comes off before the
    // division: x 100 in a parent at 20, with cells 8 wide, is column 10.
    if (m_pParent) {
        const Point parent = m_pParent->GetPosition();
        x -= parent.x();
        y -= parent.y();
    }
    NptWriteCells(m_pElem, kPropPosition, x / cell.x, y / cell.y);
    SetFont(0);
    AfterMove(this);
}

void JnNptWinRptText::Resize(int cx, int cy) { NptResizeInCells(this, CellOf(this), cx, cy); }

// ---- Terminal report field.

JnNptWinRptField::JnNptWinRptField(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                                   int fTerminal)
    : JnWinRptField(pView, pParent, pWindow, pElem, fTerminal)
{
}

void JnNptWinRptField::RefreshPosition()
{
    int col = 0, row = 0;
    if (!NptReadCells(m_pElem, kPropPosition, col, row)) return;
    const JnDevPair cell = CellOf(this);
    SetOffset(col * cell.x, row * cell.y);
}

void JnNptWinRptField::RefreshSize()
{
    int cols = 0, rows = 0;
    if (!NptReadCells(m_pElem, kPropSize, cols, rows)) return;
    const JnDevPair cell = CellOf(this);
    SetExtent(cols * cell.x, rows * cell.y);
}

void JnNptWinRptField::Move(int x, int y)
{
    const Point cur = GetPosition();
    if (cur == Point(x, y)) return;
    const JnDevPair cell = CellOf(this);
    if (cell.x <= 0 || cell.y <= 0) return;
    // Without this a small move down would be lost in the division: from y 32 with cells of 16, a
    // drag to 40 would give row 2 again, so it is raised to 48, row 3. Moves up or left need no
    // such step, as the division already rounds them down. It must come before the parent's
    // position is taken off, because it compares with the element's current position.
    if (y > cur.y() && y - cur.y() < cell.y) y = cur.y() + cell.y;
    if (x > cur.x() && x - cur.x() < cell.x) x = cur.x() + cell.x;
    if (m_pParent) {
        const Point parent = m_pParent->GetPosition();
        x -= parent.x();
        y -= parent.y();
    }
    NptWriteCells(m_pElem, kPropPosition, x / cell.x, y / cell.y);
    AfterMove(this);
}

void JnNptWinRptField::Resize(int cx, int cy) { NptResizeInCells(this, CellOf(this), cx, cy); }
