/*
 * Shows panel elements on a design canvas laid out in character cells, converting between the
 * stored columns and rows and the pixels of the controls. RefreshPosition and RefreshSize turn
 * stored cells into pixels. Move and Resize go the other way: they write whole cells and then
 * refresh, so what is shown follows what is stored. Both conversions use the view's cell size and
 * leave the stored layout alone while that size is zero. The two font constraints choose a font
 * for a window area, measure its cell and size the window from the measurement.
 */
#include "panel/win/jnnptwinpnlelem.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinmarker.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/pnlwkinds.h"
#include "resources/ids/ui/images.h"
#include "tables/rypnpids.h"
#include "winbase/main/rywinbasecallbacks.h"
#include "winbase/utils/winutils.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// These numbers are compared with eGetType, so they must stay equal to the type ids that the
// device code tests as plain literals.
constexpr int kTypeRegion = 3;
constexpr int kTypeLabel = 39;
constexpr int kTypeField47 = 47;
constexpr int kTypeHeading48 = 48;
constexpr UINT kMsgSetFont = 0x0030;
// Text colour in monochrome, and the fallback for a terminal colour number that is not listed.
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The default stands in for a null element or a missing property; a stored 0 is returned as 0.
LONG lNumber(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    return p ? p->lGetValue() : lDefault;
}

// A point or size property in cells, as stored; false when the element has none.
bool fReadCells(JnPnlElem* pElem, int iPropId, int& a, int& b)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    // The cast gives null for a missing value as well as for one of another kind. On false, a and
    // b keep what the caller put in them, and several callers count on their initial values.
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return false;
    a = static_cast<int>(pPair->GetPair().a);
    b = static_cast<int>(pPair->GetPair().b);
    return true;
}

void WriteCells(JnPnlElem* pElem, int iPropId, int a, int b)
{
    // Property 1 is the size and needs the size class; other ids are written as a point. A new
    // size property would need its own case here.
    std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
    pValue->SetPair(a, b);
    pElem->fUISetPropertyValue(iPropId, pValue.get());
}

JnObj* pobjOfProperty(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

// The nearest enclosing region of the element; null for none.
JnPnlElem* pkEnclosingRegion(JnPnlElem* pElem)
{
    // The search starts at the parent, so a region asked for its enclosing region does not find
    // itself.
    for (JnPnlElem* p = pElem ? pElem->pkGetParent() : nullptr; p; p = p->pkGetParent())
        if (p->eGetType() == kTypeRegion) return p;
    return nullptr;
}

HWND CanvasOf(Window* pWindow)
{
    // Controls and overlays are parented to the canvas when the window has one, otherwise to the
    // window itself. Callers have to cope with null for a null window.
    if (!pWindow) return nullptr;
    return pWindow->CanvasHandle() ? pWindow->CanvasHandle() : pWindow->Handle();
}

// COLORREF keeps red in its low byte while Qt's packed colour keeps it high, so the channels are
// passed one by one; handing over the raw number would swap red and blue.
QColor QtColour(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

// "NPT Font" of section "Panel", written back as read.
std::string NptFace()
{
    const char* pszDefault = RyFindResString(kTxtNptFontDefault);
    char szFace[LF_FACESIZE + 64] = {};
    GetDefault("Panel", "NPT Font", pszDefault ? pszDefault : "Courier New", szFace);
    // Writing the value back leaves an explicit entry in the settings even when the default was
    // used. Each call does this read and write again, while the font constraints call once and
    // keep the face.
    SetDefault("Panel", "NPT Font", szFace);
    return szFace;
}
} // namespace

bool NptReadCells(JnPnlElem* pElem, int iPropId, int& a, int& b) { return fReadCells(pElem, iPropId, a, b); }

void NptWriteCells(JnPnlElem* pElem, int iPropId, int a, int b) { WriteCells(pElem, iPropId, a, b); }

LOGFONT NptTerminalFont(JnDevPair cell)
{
    LOGFONT lf;
    // A positive height asks for the height of the whole cell; a negative one would ask for the
    // character height without internal leading.
    lf.lfHeight = cell.y;
    lf.lfWidth = cell.x;
    lf.lfOutPrecision = 4;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 48 | FIXED_PITCH;
    // The face buffer in NptFace is longer than lfFaceName, so snprintf cuts a long name to fit
    // and still ends it with a zero.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", NptFace().c_str());
    return lf;
}

JnNptAttributes NptAttributesOf(JnPnlElem* pElem)
{
    JnNptAttributes attr;
    // With no element, no property 210 or a value of another kind, the four flags stay 0, which
    // callers treat as plain text.
    std::unique_ptr<JnStoreValue> pValue = pElem ? pElem->ReadValue(kPropDisplayAttributes) : nullptr;
    if (auto* pWords = dynamic_cast<JnSvNptCtrls*>(pValue.get())) {
        attr.fReverse = pWords->lGetWord(1) != 0;
        attr.fHighIntensity = pWords->lGetWord(2) != 0;
        attr.fUnderline = pWords->lGetWord(3) != 0;
        // The blink flag is word 5, not 4; the words read are 1, 2, 3 and 5.
        attr.fBlink = pWords->lGetWord(5) != 0;
    }
    return attr;
}

COLORREF NptColourOf(JnPnlElem* pElem)
{
    // Regions and class 6 elements have no terminal colour of their own and report black, whatever
    // their properties say.
    if (!pElem || pElem->eGetType() == kTypeRegion || pElem->fIsClass(6)) return RGB(0, 0, 0);
    switch (lNumber(pElem, kPropTerminalColour, 1)) {
    case 0: return RGB(0, 0, 255);
    // High intensity changes the colour only for value 1, turning green into white. A missing
    // property counts as 1, so an element without a colour is green.
    case 1: return NptAttributesOf(pElem).fHighIntensity ? RGB(255, 255, 255) : kGreen;
    case 2: return RGB(255, 0, 255);
    case 3: return RGB(255, 0, 0);
    case 4: return RGB(0, 255, 255);
    case 5: return RGB(255, 255, 255);
    case 6: return RGB(255, 255, 0);
    default: return kGreen;
    }
}

std::string NptColourPrefix(JnPnlElem* pElem, int fMonochrome)
{
    // Reverse is tested first because its text is black in both colour and monochrome; the
    // terminal colour then goes to the control through SetColours. Without reverse, colour number
    // 6 gives "[255,255,0]".
    if (NptAttributesOf(pElem).fReverse) return "[0,0,0]";
    if (fMonochrome) return "[0,255,0]";
    const COLORREF cr = NptColourOf(pElem);
    // The longest result, "[255,255,255]", takes 14 bytes with its terminator.
    char sz[32];
    std::snprintf(sz, sizeof sz, "[%d,%d,%d]", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return sz;
}

// ---- The terminal window element.

JnNptWinPnlElem::JnNptWinPnlElem(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                                 int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
    // Runs once the base class is constructed. Virtual calls made from here reach this class's
    // overrides but not those of a class derived from it.
    SyncChildren();
}

// The QPointer turns null by itself if the overlay has already been destroyed, for example with
// its parent widget, so this does not delete it twice.
JnNptWinPnlElem::~JnNptWinPnlElem() { delete m_pLeader.data(); }

JnDevPair JnNptWinPnlElem::CellSize() const { return m_pView ? m_pView->dimGetCellSize() : JnDevPair{0, 0}; }

// The column and row at which the device starts counting. RefreshPosition subtracts it and Move
// adds it back, so a change to one needs the same change in the other.
JnDevPair JnNptWinPnlElem::Origin() const
{
    JnPanel* pPanel = pkGetPanel();
    return pPanel && pPanel->pkGetDevice() ? pPanel->pkGetDevice()->ptGetOrigin() : JnDevPair{0, 0};
}

int JnNptWinPnlElem::iHeadingRows() const
{
    // The heading occupies the added rows itself, so it is not pushed down by them, and class 6
    // elements are left out too.
    if (m_iType == kTypeHeading48 || m_pElem->fIsClass(6)) return 0;
    JnPnlElem* pRegion = pkEnclosingRegion(m_pElem);
    // Only the nearest region counts, and only when it is of kind 1; a larger region around it
    // adds nothing.
    if (!pRegion || !pRegion->fIs(kPropRegionKind, 1)) return 0;
    return static_cast<int>(lNumber(pRegion, kPropHeadingHeight, 0));
}

int JnNptWinPnlElem::fMonochrome() const
{
    return m_pView && m_pView->pkGetDevEdit() && m_pView->pkGetDevEdit()->fGetDisplayFlag(JnWinDevEdit::DF_MONOCHROME);
}

void JnNptWinPnlElem::EraseLeader()
{
    // The box is all zero until a leader has been worked out. Deleting the overlay leaves the box
    // and text as they were, so the getters still give the last leader.
    if (!m_rcLeader.Left() || !m_rcLeader.Top() || !m_rcLeader.Right() || !m_rcLeader.Bottom()) return;
    // The canvas is black below the leader.
    delete m_pLeader.data();
}

std::string JnNptWinPnlElem::strTerminalText()
{
    std::string strText = NptColourPrefix(m_pElem, fMonochrome());
    if (m_pElem->fIsClass(3)) {
        if (!m_pParent) return strText;
        int cx = 0, cy = 0;
        fReadCells(m_pElem, kPropSize, cx, cy);
        // The placeholder run is the longer of the field length and the stored width, cut at 200.
        // A length of 10 with a width of 15 gives 15 characters; with neither stored it gives 12.
        const int n = std::min(200, std::max(static_cast<int>(lNumber(m_pElem, kPropFieldLength, 12)), cx));
        JnPnlElem* pParentElem = m_pParent->pkGetElement();
        // Usage and field come from the parent element, because this element is only the control
        // that shows the field. A missing usage counts as 1.
        const LONG lUsage = lNumber(pParentElem, kPropUsage, 1);
        // Stays 'X' when the parent names no field object or its usage is neither 0 nor 1.
        char c = 'X';
        if (JnObj* pField = pobjOfProperty(pParentElem, kPropObject)) {
            const int eField = JnPnlObjStore::pkGetPnlObjStore()->eGetFieldType(pField);
            // The same codes appear in the device code as the characters 'd', 'n', 't' and 'z'.
            const bool fNumeric = eField == 100 || eField == 110 || eField == 116 || eField == 122;
            if (lUsage == 1)
                c = fNumeric ? '6' : 'O';
            else if (lUsage == 0)
                c = fNumeric ? '9' : 'I';
        }
        // A negative length would become a huge size_t, so it is raised to 0 first.
        strText.append(static_cast<size_t>(std::max(0, n)), c);
        return strText;
    }
    // The backslash separates the colour prefix from the literal text.
    return strText + "\\" + m_pElem->ReadText(kPropText);
}

void JnNptWinPnlElem::Create(int x, int y, int cx, int cy)
{
    if (m_iType == kTypeRegion) {
        auto* pMarker = new JnWinMarker(kBmpNptRegionMarker);
        // A marker whose bitmap could not be had is deleted at once and null is set, so later code
        // need only test m_pMarker.
        SetMarker(pMarker->fHasBitmap() ? pMarker : (delete pMarker, nullptr));
        if (m_pMarker) m_pMarker->Place(CanvasOf(m_pWindow), Point(x, y));
        Dimension size;
        GetSize(&size);
        // The given x and y place just the marker. The base class gets the element's own position
        // and size, where GetSize may put the marker's size for a region that was never sized.
        const Point pos = GetPosition();
        JnWinPnlElem::Create(pos.x(), pos.y(), size.Width(), size.Height());
        return;
    }
    if (m_pElem->fIsClass(6)) {
        JnWinPnlElem::Create(x, y, cx, cy);
        return;
    }
    // Create may be called again for the same element, so the earlier control goes before a new
    // one is made.
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) return;
    const std::string strText = strTerminalText();
    const DWORD dwStyle = NptAttributesOf(m_pElem).fReverse ? 0x1020 : 0x1030;
    m_pCtrl = new JnWinCtrlObj;
    m_pCtrl->fCreate(hCanvas, nullptr, GetWidgetsClassName(WID_STATIC), strText.c_str(), dwStyle, x, y, cx, cy, this);
    // A control without a window is dropped, leaving m_pCtrl null, which is what SetColours tests
    // before using it.
    if (!m_pCtrl->hGetWindow()) {
        DeleteControl();
        return;
    }
    m_pCtrl->lSendMessage(1079, 6, 0);
    // Font and colours need a live control, so they follow its creation. The 0 keeps the call
    // shallow: children are not touched.
    SetFont(0);
    SetColours();
    AddToZOrder();
}

LOGFONT JnNptWinPnlElem::TerminalFont() const { return NptTerminalFont(CellSize()); }

void JnNptWinPnlElem::GiveFont(const LOGFONT& lfIn)
{
    if (!GetHwnd()) return;
    LOGFONT lf = lfIn;
    // Works on a copy because the creation call takes a pointer to a font description it could
    // change.
    Font* pFont = RyCreateFontIndirect(&lf);
    m_pCtrl->lSendMessage(kMsgSetFont, reinterpret_cast<WPARAM>(pFont), 1);
    // The new font is sent before the old one is deleted, so the control is not left holding a
    // pointer to a freed font.
    delete m_pFont;
    m_pFont = pFont;
}

void JnNptWinPnlElem::SetFont(int fDeep)
{
    if (m_iType == kTypeRegion || m_pElem->fIsClass(6)) return;
    LOGFONT lf = TerminalFont();
    const JnNptAttributes attr = NptAttributesOf(m_pElem);
    if (attr.fUnderline) lf.lfUnderline = 1;
    // Blinking is shown as italics, and only for red elements; with another colour the flag has no
    // visible effect here.
    if (attr.fBlink && NptColourOf(m_pElem) == RGB(255, 0, 0)) lf.lfItalic = 1;
    // In monochrome the text is green whatever the intensity, so bold is what sets a bright
    // element apart.
    if (fMonochrome() && attr.fHighIntensity) lf.lfWeight = 700;
    GiveFont(lf);
    if (!fDeep) return;
    // A deep call follows a change of cell size. Extent and offset are worked out again from the
    // stored cells before the children, and lastly the control is fitted to the new pixels.
    RefreshSize();
    RefreshPosition();
    for (JnWinPnlElem* p : m_children) p->SetFont(1);
    if (GetHwnd()) {
        Dimension size;
        GetSize(&size);
        const Point pos = GetPosition();
        m_pCtrl->dimResize(size.Width(), size.Height());
        m_pCtrl->ptMove(pos.x(), pos.y());
    }
}

void JnNptWinPnlElem::SetColours()
{
    // Without reverse the text prefix alone carries the colour. With reverse the prefix already
    // makes the text black, so the first argument is -1 and the terminal colour goes in the
    // second.
    if (!m_pCtrl || !NptAttributesOf(m_pElem).fReverse) return;
    m_pCtrl->SetColors(static_cast<COLORREF>(-1), fMonochrome() ? kGreen : NptColourOf(m_pElem));
}

int JnNptWinPnlElem::fShowsMarker()
{
    if (!m_pMarker) return 0;
    return (m_iDisplayFlags & D_SHOW_REGIONS) || fIsSelected(1);
}

int JnNptWinPnlElem::fCanResize(int iHandle)
{
    if (m_pElem->fIsClass(6) || m_iType == kTypeRegion) return 0;
    const bool fSides = iHandle == H_LEFT || iHandle == H_RIGHT;
    // The heading's top-left corner is tied to its parent by fCanPlaceRect, which leaves its right
    // and bottom edges to drag. Other elements change in width only.
    if (m_iType == kTypeHeading48) return iHandle == H_RIGHT || iHandle == H_BOTTOM;
    return fSides;
}

int JnNptWinPnlElem::fCanPlaceRect(const Rectangle& r)
{
    const JnDevPair cell = CellSize();
    // Refuses a rectangle that starts in the very first cell. With a cell of 8 by 16, left 5 and
    // top 10 is refused, while left 5 and top 20 goes on to the next test.
    if (r.Top() < cell.y && r.Left() < cell.x) return 0;
    // A rectangle starting in the first column is refused while a child of the region is stored at
    // column 0, row 0.
    if (r.Left() < cell.x) {
        JnWinPnlElem* pRegion = m_iType == kTypeRegion ? this : pkGetAncestorOfType(kTypeRegion);
        if (pRegion)
            for (JnWinPnlElem* p : pRegion->rkGetChildren()) {
                int col = 0, row = 0;
                fReadCells(p->pkGetElement(), kPropPosition, col, row);
                if (col == 0 && row == 0) return 0;
            }
    }
    if (m_pParent) {
        const Rectangle rParent = m_pParent->GetRect();
        // A heading must share its parent's top-left corner exactly; an element of type 47 may lie
        // lower than its parent's top but not above it.
        if (m_iType == kTypeHeading48 && (r.Top() != rParent.Top() || r.Left() != rParent.Left())) return 0;
        if (m_iType == kTypeField47 && r.Top() < rParent.Top()) return 0;
    }
    return 1;
}

void JnNptWinPnlElem::Update()
{
    JnWinPnlElem::Update();
    // The leader comes after the base update because it is worked out from this element's current
    // position.
    if (m_pElem->fIsClass(6)) DrawLeader();
}

void JnNptWinPnlElem::RefreshPosition()
{
    int col = 0, row = 0;
    if (!fReadCells(m_pElem, kPropPosition, col, row)) return;
    // Stored column 5, row 3 with 2 heading rows, an origin of (1, 0) and a cell of 8 by 16 gives
    // x = (5 - 1) * 8 = 32 and y = (3 + 2) * 16 = 80. Without a stored position the old offset
    // stays.
    row += iHeadingRows();
    const JnDevPair origin = Origin();
    col -= origin.x;
    row -= origin.y;
    const JnDevPair cell = CellSize();
    int x = col * cell.x, y = row * cell.y;
    // A region follows the view's scrolling; its elements follow their region.
    if (m_iType == kTypeRegion && m_pView) {
        x += m_pView->iGetScrollX();
        y += m_pView->iGetScrollY();
    }
    SetOffset(x, y);
}

void JnNptWinPnlElem::GetNaturalSize(Dimension* pSize)
{
    // GetSize and this method call each other, but on opposite sides of the region test: GetSize
    // comes here for regions only, and regions do not go back. Changing either test could make
    // them recurse without end.
    if (m_iType != kTypeRegion) {
        GetSize(pSize);
        return;
    }
    *pSize = m_pMarker ? m_pMarker->dimGetSize() : Dimension(-1, -1);
}

void JnNptWinPnlElem::GetSize(Dimension* pSize)
{
    JnWinPnlElem::GetSize(pSize);
    // A width of -1 is the mark RefreshSize leaves for a region without a size. The marker's size
    // replaces it, or it stays -1 when there is no marker.
    if (m_iType == kTypeRegion && pSize->Width() == -1) GetNaturalSize(pSize);
}

void JnNptWinPnlElem::RefreshSize()
{
    int cols = -1, rows = -1;
    // An element never sized by the developer shows at the default size the layout gave it.
    const bool fSized = fReadCells(m_pElem, kPropSize, cols, rows);
    // A size with both parts zero or less counts as unset: stored (0, 0) with a default of (12, 1)
    // and a cell of 8 by 16 gives 96 by 16. One positive part is enough to keep the stored pair.
    if (m_iType != kTypeRegion && (!fSized || (cols <= 0 && rows <= 0))) {
        int c = 0, r = 0;
        // With no default either, an element that was never sized keeps its present extent.
        if (fReadCells(m_pElem, kPropDefaultSize, c, r))
            cols = c, rows = r;
        else if (!fSized)
            return;
    }
    if (m_iType == kTypeRegion && cols == -1) {
        // The mark is set without multiplying by the cell, since GetSize looks for exactly -1.
        SetExtent(-1, -1);
        return;
    }
    const JnDevPair cell = CellSize();
    SetExtent(cols * cell.x, rows * cell.y);
}

void JnNptWinPnlElem::Move(int x, int y)
{
    // An unchanged position returns before anything is stored, so a click without a drag leaves no
    // edit behind.
    if (GetPosition() == Point(x, y)) return;
    // Until the font is fitted the cell is unknown: the layout stays as stored.
    const JnDevPair cell = CellSize();
    if (cell.x <= 0 || cell.y <= 0) return;
    // Undoes what display added, scrolling for a region and the parent's position, until x and y
    // are the plain offset RefreshPosition works out.
    if (m_iType == kTypeRegion && m_pView) {
        x -= m_pView->iGetScrollX();
        y -= m_pView->iGetScrollY();
    }
    if (m_pParent) {
        const Point parent = m_pParent->GetPosition();
        x -= parent.x();
        y -= parent.y();
    }
    const JnDevPair origin = Origin();
    // Division drops the part of a cell: x = 35 with a width of 8 lands in column 4. Origin and
    // heading rows are put back with the opposite signs to RefreshPosition, so a stored cell
    // survives the round trip.
    const int col = x / cell.x + origin.x;
    const int row = y / cell.y + origin.y - iHeadingRows();
    WriteCells(m_pElem, kPropPosition, col, row);
    // The parent takes over when there is one. Otherwise the position is read back from the stored
    // cells, because the snapped place may differ from where the element was dropped.
    if (m_pParent) {
        m_pParent->ChildMoved(this);
    } else {
        RefreshPosition();
        RepositionControls();
        Redraw();
    }
}

void NptResizeInCells(JnWinPnlElem* pWinElem, JnDevPair cell, int cx, int cy)
{
    JnWinCtrlObj* pCtrl = pWinElem->pkGetControl();
    // The window test comes first because the control is used only when there is one. An unchanged
    // size is not stored, so it creates no edit.
    if (pWinElem->GetHwnd() && pCtrl->dimGetSize() == Dimension(cx, cy)) return;
    if (cell.x <= 0 || cell.y <= 0) return;
    // With a width of 8, 50 pixels become 6 columns and 5 pixels become 1. The control is then
    // given the size read back, 48 rather than 50 pixels.
    WriteCells(pWinElem->pkGetElement(), kPropSize, std::max(1, cx / cell.x), std::max(1, cy / cell.y));
    pWinElem->RefreshSize();
    if (pWinElem->GetHwnd()) {
        Dimension size;
        pWinElem->GetSize(&size);
        pCtrl->dimResize(size.Width(), size.Height());
    }
}

void JnNptWinPnlElem::Resize(int cx, int cy) { NptResizeInCells(this, CellSize(), cx, cy); }

std::string JnNptWinPnlElem::LeaderText(int iStyle, int iCount, LONG lUsage)
{
    if (iCount <= 0) return std::string();
    if (iStyle == 2) return std::string(static_cast<size_t>(iCount), '.');
    if (iStyle != 0) return std::string();
    // Dots are counted back from the end, so leaders that end at the same column line up below
    // each other. A count of 8 with usage 1 gives " . . . :" and a count of 7 gives "  . . :".
    std::string str(static_cast<size_t>(iCount), ' ');
    if (lUsage == 1)
        str.back() = ':';
    else if (lUsage == 0)
        str.back() = '.';
    for (int i = iCount - 3; i >= 0; i -= 2) str[static_cast<size_t>(i)] = '.';
    // Keeps a blank after the label. It is set last, so a count of 1 gives a single space whatever
    // the usage.
    str[0] = ' ';
    return str;
}

void JnNptWinPnlElem::DrawLeader()
{
    JnPanel* pPanel = pkGetPanel();
    if (!pPanel || !m_pView) return;
    const int iStyle = static_cast<int>(lNumber(pPanel, kPropLabelStyle, 1));
    // Style 1 means no leader, and it is also what a panel without the property gets.
    if (iStyle == 1) return;
    // The label: the first element of type 39 below this one.
    JnPnlElem* pLabel = nullptr;
    // Searches level by level, so a label nearer to this element wins over a deeper one. The list
    // grows while it is walked, which is why the loop uses an index and not iterators.
    std::vector<JnPnlElem*> pending(m_pElem->rkGetChildren().begin(), m_pElem->rkGetChildren().end());
    for (size_t i = 0; i < pending.size() && !pLabel; ++i) {
        if (pending[i]->eGetType() == kTypeLabel) pLabel = pending[i];
        for (JnPnlElem* q : pending[i]->rkGetChildren()) pending.push_back(q);
    }
    if (!pLabel || !m_pView->fIsDisplayable(pLabel)) return;
    int labelCol = 0, labelRow = 0, labelWidth = 0, labelRows = 0;
    fReadCells(pLabel, kPropPosition, labelCol, labelRow);
    fReadCells(pLabel, kPropSize, labelWidth, labelRows);
    labelCol -= Origin().x;
    // A direct child of class 3 is preferred as the target. Failing that, the leftmost class 6
    // child on the label's row is used.
    JnPnlElem* pTarget = nullptr;
    for (JnPnlElem* p : m_pElem->rkGetChildren())
        if (p->fIsClass(3)) {
            pTarget = p;
            break;
        }
    int targetCol = 0, targetRow = 0;
    if (pTarget) {
        if (!m_pView->fIsDisplayable(pTarget)) return;
        fReadCells(pTarget, kPropPosition, targetCol, targetRow);
    } else {
        // A start value beyond the columns of a terminal screen, so the first match replaces it.
        int best = 10000;
        for (JnPnlElem* p : m_pElem->rkGetChildren()) {
            int col = 0, row = 0;
            if (!p->fIsClass(6) || !fReadCells(p, kPropPosition, col, row) || row != labelRow || col >= best) continue;
            best = col;
            pTarget = p;
        }
        if (!pTarget) return;
        targetCol = best;
        targetRow = labelRow;
    }
    if (targetRow != labelRow || labelCol + labelWidth >= targetCol) return;
    // One column stays free before the target. With a label at column 2, width 10, and a target at
    // 20, the count is 20 - 13 = 7: the leader fills columns 12 to 18 and column 19 is blank.
    const int iCount = targetCol - (labelCol + labelWidth + 1);
    const std::string strText = LeaderText(iStyle, iCount, lNumber(m_pElem, kPropUsage, 1));
    if (strText.empty()) return;
    const JnDevPair cell = CellSize();
    JnPnlElem* pLabelRegion = pkEnclosingRegion(pLabel);
    const Point abs = GetPosition();
    const int x = abs.x() + (labelCol + labelWidth) * cell.x;
    const int y =
        (labelRow + (pLabelRegion ? static_cast<int>(lNumber(pLabelRegion, kPropHeadingHeight, 0)) : 0)) * cell.y +
        abs.y();
    // Box and text are recorded before the canvas and decoration tests, so the getters report the
    // leader even when nothing is painted.
    m_rcLeader = Rectangle(x, y, x + static_cast<int>(strText.size()) * cell.x, y + cell.y);
    m_strLeader = strText;
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas || !fGetDrawDecorations()) return;
    const JnNptAttributes attr = NptAttributesOf(m_pElem);
    const COLORREF crTerminal = fMonochrome() ? kGreen : NptColourOf(pLabel);
    LOGFONT lf = TerminalFont();
    // The paint callback shares ownership, which keeps the font alive for as long as the overlay
    // may paint. A unique_ptr capture would make the lambda impossible to copy.
    auto pFont = std::shared_ptr<Font>(RyCreateFontIndirect(&lf));
    const QString strQt = QString::fromLatin1(strText.c_str());
    const bool fReverse = attr.fReverse != 0;
    delete m_pLeader.data();
    // Values are captured rather than this, so a later repaint does not reach back into the
    // element. The previous overlay is deleted first, leaving one leader for each element.
    m_pLeader = new RyDesignOverlay(hCanvas, [pFont, strQt, fReverse, crTerminal](QPainter& painter) {
        const QRect r(QPoint(0, 0),
                      painter.device() ? QSize(painter.device()->width(), painter.device()->height()) : QSize());
        if (fReverse) painter.fillRect(r, QtColour(crTerminal));
        painter.setPen(fReverse ? QColor(Qt::black) : QtColour(crTerminal));
        if (pFont) painter.setFont(pFont->ToQt());
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, strQt);
    });
    m_pLeader->setGeometry(m_rcLeader.Left(), m_rcLeader.Top(), m_rcLeader.Width(), m_rcLeader.Height());
    m_pLeader->show();
    m_pLeader->raise();
}

void JnNptWinPnlElem::ChildSelected()
{
    // Read before the base call, so that the marker is shown for the first selected child and not
    // again for later ones.
    const int iBefore = m_iSelectedCount;
    JnWinPnlElem::ChildSelected();
    if (m_iType == kTypeRegion && iBefore == 0) ShowMarker();
}

void JnNptWinPnlElem::ChildDeselected()
{
    JnWinPnlElem::ChildDeselected();
    // Tested after the base call, so the marker goes when the last selected child is gone.
    if (m_iType == kTypeRegion && m_iSelectedCount == 0) HideMarker();
}

// ---- The font constraints.

NptFontConstraint::NptFontConstraint(HWND hWnd, int iColumns, int iRows)
    : m_hWnd(hWnd), m_iColumns(iColumns), m_iRows(iRows), m_strFace(NptFace())
{
}

void NptFontConstraint::GetFrame(DWORD dwStyle, int& cyCaption, int& cxFrame, int& cyFrame)
{
    // The caption style is made of two bits, and a window with just a border has one of them, so
    // the whole mask is compared.
    cyCaption = (dwStyle & 0x00C00000) == 0x00C00000 ? 18 : 0;
    if (dwStyle & 0x00040000) {
        cxFrame = cyFrame = 4;
    } else {
        cxFrame = cyFrame = 1;
    }
}

void NptFontConstraint::FrameExtent(int& cx, int& cy) const
{
    // A frame given by the host wins over the one guessed from the style.
    if (m_fFrameGiven) {
        cx = m_cxFrameGiven, cy = m_cyFrameGiven;
        return;
    }
    int cyCaption = 0, cxFrame = 0, cyFrame = 0;
    GetFrame(m_dwStyle, cyCaption, cxFrame, cyFrame);
    // A captioned window with a sizing frame adds 2 * 4 = 8 in width and 2 * 4 + 18 = 26 in
    // height.
    cx = 2 * cxFrame;
    cy = 2 * cyFrame + cyCaption;
}

bool NptFontConstraint::fMeasure(LOGFONT* pLf)
{
    std::unique_ptr<Font> pFont(RyCreateFontIndirect(pLf));
    // A missing window also counts as failure. FitFont relies on this before it uses m_hWnd.
    if (!pFont || !m_hWnd) return false;
    const QFontMetrics metrics(pFont->ToQt());
    m_cxCell = metrics.horizontalAdvance(QLatin1Char('W'));
    m_cyCell = metrics.height();
    return m_cxCell > 0 && m_cyCell > 0;
}

QPoint NptFontConstraint::ptInParent(int iLeft, int iTop) const
{
    QWidget* pParent = m_hWnd ? m_hWnd->parentWidget() : nullptr;
    // setGeometry takes coordinates relative to the parent widget; a window without a parent keeps
    // the screen coordinates.
    return pParent ? pParent->mapFromGlobal(QPoint(iLeft, iTop)) : QPoint(iLeft, iTop);
}

void NptFontConstraint::FitFont(LOGFONT* pLf, int iLeft, int iTop, int iRight, int, int fRepaint, void* pScrollBars)
{
    *pLf = LOGFONT();
    // Also guards the divisions below. The font comes back empty and the window is not touched.
    if (!m_iColumns || !m_iRows) return;
    const int w = iRight - iLeft;
    // The height is derived from the width at a ratio of 4 to 3, not from the area's bottom. A
    // width of 640 gives 481, and 481 / 24 rows = 20; the width of a character is 640 / 80 = 8.
    pLf->lfHeight = static_cast<LONG>(std::ceil(w / 1.33333333333)) / m_iRows;
    pLf->lfWidth = w / m_iColumns;
    pLf->lfWeight = 0;
    pLf->lfCharSet = 0;
    pLf->lfOutPrecision = 4;
    pLf->lfQuality = 2;
    pLf->lfPitchAndFamily = m_bPitchAndFamily;
    std::snprintf(pLf->lfFaceName, sizeof pLf->lfFaceName, "%s", m_strFace.c_str());
    if (!fMeasure(pLf)) {
        *pLf = LOGFONT();
        return;
    }
    int cxFrame = 0, cyFrame = 0;
    FrameExtent(cxFrame, cyFrame);
    // The scroll-bar pointer is used as a yes or no and is not read through.
    const int cxScroll = pScrollBars ? kScrollBar : 0;
    const int cyScroll = pScrollBars ? kScrollBar : 0;
    QPoint pt = ptInParent(iLeft, iTop);
    if (pt.x() < 0) pt.setX(10);
    if (pt.y() < 0) pt.setY(10);
    // Uses the measured cell, since the font supplied may differ from the one asked for. A cell of
    // 8 by 18 at 80 by 24 with scroll bars and a thin frame gives 640 + 16 + 2 = 658 by 432 + 16 +
    // 2 = 450.
    m_hWnd->setGeometry(pt.x(), pt.y(), m_cxCell * m_iColumns + cxScroll + cxFrame,
                        m_cyCell * m_iRows + cyScroll + cyFrame);
    if (fRepaint) m_hWnd->update();
}

void RptFontConstraint::FitFont(LOGFONT* pLf, int iLeft, int iTop, int iRight, int, int fRepaint, void* pScrollBars)
{
    *pLf = LOGFONT();
    if (!m_iColumns) return;
    // Only the character width is asked for; the height stays 0 and is whatever the font creation
    // supplies.
    pLf->lfHeight = 0;
    pLf->lfWidth = (iRight - iLeft) / m_iColumns;
    pLf->lfOutPrecision = m_bOutPrecision;
    pLf->lfQuality = m_bQuality;
    pLf->lfPitchAndFamily = m_bPitchAndFamily;
    std::snprintf(pLf->lfFaceName, sizeof pLf->lfFaceName, "%s", m_strFace.c_str());
    if (!fMeasure(pLf)) {
        *pLf = LOGFONT();
        return;
    }
    int cxFrame = 0, cyFrame = 0;
    FrameExtent(cxFrame, cyFrame);
    const QPoint pt = ptInParent(iLeft, iTop);
    // The window height is fixed, so neither the measured cell height nor the frame height enters
    // into it, and a scroll bar adds to the width alone.
    m_hWnd->setGeometry(pt.x(), pt.y(), m_cxCell * m_iColumns + cxFrame + (pScrollBars ? kScrollBar : 0),
                        kReportHeight);
    if (fRepaint) m_hWnd->update();
}
