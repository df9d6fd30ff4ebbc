#include "panel/win/jnwinpnlelem.h"

#include "panel/data/jnpanel.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/prop/jnsvalues.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlcolor.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinmarker.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinutils.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryrecttracker.h"
#include "platform/rygui/rywindow.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryimagefile.h"
#include "tables/rypnpids.h"
#include "winbase/main/rywinbasecallbacks.h"
#include "winbase/utils/picturetext.h"
#include "winbase/utils/winutils.h"

#include <QFontInfo>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

namespace {
int g_fDrawDecorations = 1;

// The element's type, position or size types.
constexpr int kTypeRegion = 3;
constexpr int kTypeField = 23;
constexpr int kTypeSpecial47 = 47;
constexpr int kTypePicture = 101;
constexpr int kTypeButton = 5;
constexpr int kTypePlainControl = 20;
constexpr int kTypeList = 37;
constexpr int kTypeListItem = 38;
constexpr int kModeWindows = 2;
constexpr int kModeTerminal = 4;
constexpr UINT kMsgSetFont = 0x0030;

LONG lNumber(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    return p ? p->lGetValue() : lDefault;
}

// A list control drawn with a sunken client edge.
bool fIsEdgedList(JnPnlElem* pElem)
{
    return pElem->eGetType() == kTypeList && lNumber(pElem, kPropListStyle, -1) == 4 &&
           lNumber(pElem, kPropMultiLine, -1) == 1 && lNumber(pElem, kPropMultiEditBorder, -1) == 2;
}

Rectangle Widened(const Rectangle& r, int dx, int dy)
{
    return Rectangle(r.Left() - dx, r.Top() - dy, r.Right() + dx, r.Bottom() + dy);
}
} // namespace

int JnWinPnlElem::fGetDrawDecorations() { return g_fDrawDecorations; }
void JnWinPnlElem::SetDrawDecorations(int fOn) { g_fDrawDecorations = fOn ? 1 : 0; }

JnWinPnlElem::JnWinPnlElem(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int)
    : m_pView(pView), m_pWindow(pWindow), m_pParent(pParent), m_iType(pElem ? pElem->eGetType() : 0), m_pElem(pElem)
{
    if (m_pView && m_pView->pkGetDevEdit() && m_pView->pkGetDevEdit()->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_REGIONS))
        m_iDisplayFlags |= D_SHOW_REGIONS;
    if (m_pView) m_pView->IndexWinElement(this);
}

JnWinPnlElem::~JnWinPnlElem()
{
    if (fIsSelected(0) && m_pView) m_pView->RemoveFromSelection(this);
    JnWinPnlElem::EraseSelection();
    for (JnWinPnlElem* p : m_children) delete p;
    DeleteControl();
    delete m_pMarker;
    if (m_pView) m_pView->UnindexWinElement(this);
}

void JnWinPnlElem::DeleteControl()
{
    // The font the control was given goes with it, and its window leaves the stacking.
    if (GetHwnd()) m_pCtrl->lSendMessage(kMsgSetFont, 0, 0);
    if (GetHwnd() && m_pView && m_pView->pkGetZOrderMngr()) m_pView->pkGetZOrderMngr()->fRemove(GetHwnd());
    delete m_pFont;
    m_pFont = nullptr;
    delete m_pCtrl;
    m_pCtrl = nullptr;
}

HWND JnWinPnlElem::GetHwnd() const { return m_pCtrl ? m_pCtrl->hGetWindow() : nullptr; }

// ---- Tree.

void JnWinPnlElem::SyncChildren()
{
    // The children are compared by address before any is read: an element deleted while its
    // window element lives is no longer among them.
    std::vector<JnPnlElem*> collected;
    // The displayable children (class 2) and the fields (class 6) in them.
    for (JnPnlElem* p : m_pElem->rkGetChildren())
        if (p->fIsClass(2) || p->fIsClass(6)) collected.push_back(p);
    std::unordered_set<JnPnlElem*> pending(collected.begin(), collected.end());
    const bool fHadChildren = !m_children.empty();
    std::vector<JnWinPnlElem*> kept;
    for (JnWinPnlElem* pChild : m_children) {
        JnPnlElem* pElem = pChild->m_pElem;
        if (pending.count(pElem) && m_pView->fIsDisplayable(pElem) && pElem->pkGetParent() == m_pElem) {
            pending.erase(pElem);
            kept.push_back(pChild);
        } else {
            pChild->m_pParent = nullptr;
            delete pChild;
        }
    }
    m_children = std::move(kept);
    HitAreaChanged();
    JnPnlDevice* pDevice = pkGetPanel() ? pkGetPanel()->pkGetDevice() : nullptr;
    if (!pDevice) return;
    for (JnPnlElem* pElem : collected) {
        if (!pending.count(pElem) || !m_pView->fIsDisplayable(pElem)) continue;
        JnWinPnlElem* pNew = pDevice->pkCreateWinElement(m_pView, m_pWindow, pElem, this);
        if (!pNew) continue;
        m_children.push_back(pNew);
        HitAreaChanged();
        if (fHadChildren) pNew->Show();
    }
}

JnPnlElem* JnWinPnlElem::pkGetChildElement(int n)
{
    if (n < 1 || n > iGetChildCount()) return nullptr;
    return m_children[static_cast<size_t>(n - 1)]->m_pElem;
}

int JnWinPnlElem::fNeedsRefresh()
{
    if (fChanged()) return 1;
    JnWinDevEdit* pEdit = m_pView ? m_pView->pkGetDevEdit() : nullptr;
    if (pEdit && pEdit->fGetDisplayFlag(JnWinDevEdit::DF_MONOCHROME_CHANGED)) return 1;
    for (JnWinPnlElem* p : m_children)
        if (p->fNeedsRefresh()) return 1;
    return 0;
}

void JnWinPnlElem::Create(int x, int y, int cx, int cy)
{
    DeleteControl();
    if (!fHasControl()) return;
    HWND hCanvas = m_pWindow ? (m_pWindow->CanvasHandle() ? m_pWindow->CanvasHandle() : m_pWindow->Handle()) : nullptr;
    if (!hCanvas) {
        // A view without a canvas (the layout's model only) shows no controls.
        AddToZOrder();
        return;
    }
    std::string strText;
    if (m_iType == kTypePicture) {
        strText = m_pElem->ReadText(kPropPictureFile);
    } else {
        // The text as the generated window has it; a button whose picture file is missing
        // keeps the text built all the same.
        RyGenCppPnlElem view(0, m_pElem);
        RyString str;
        view.pszGetWindowText(str, 0);
        strText = str.c_str();
        if (strText.size() > 255) strText.resize(255);
    }
    DWORD dwStyle = dwGetWindowStyle(m_pElem);
    std::string strClass = pszGetWindowClass(m_pElem, 1);
    if ((m_iType == kTypeRegion || m_pElem->fIsClass(6)) &&
        !(m_iType == kTypeSpecial47 && iPanelMode() == kModeWindows)) {
        if (!m_pElem->pkGetPropertyDef(kPropDataKind)) {
            strClass = GetWidgetsClassName(WID_STATIC);
            dwStyle = 0x200;
        } else if (strClass.empty()) {
            // A region or field that generates no control of its own still gets a bare static
            // window on the canvas, below its children: the designer's marks (its border with
            // "Show Borders", its tracker when selected) are drawn on it.
            strClass = GetWidgetsClassName(WID_STATIC);
            dwStyle = 0x200;
            strText.clear();
        }
    }
    if (m_iType == kTypePicture) {
        strClass = "STATIC";
        dwStyle = CheckIfImageFormatIsSupported(strText.c_str()) ? 0x10000000 : 0x10800000;
    }
    // Pictures named in a button's, a plain control's or a field's text load from here.
    if (m_iType == kTypeButton || m_iType == kTypePlainControl || m_iType == kTypeField)
        ConvertPictureReferences(strText);
    m_pCtrl = new JnWinCtrlObj;
    const DWORD dwExStyle = fIsEdgedList(m_pElem) ? 0x200 : 0;
    m_pCtrl->fCreate(hCanvas, nullptr, strClass.c_str(), strText.c_str(), dwStyle, x, y, cx, cy, this, dwExStyle);
    if (!m_pCtrl->hGetWindow()) {
        DeleteControl();
        return;
    }
    if (m_iType == kTypeButton) {
        char szUnused[64];
        GetDefault("Buttons", "UnusedColor", "GREEN", szUnused);
        if (std::strcmp(szUnused, "GREEN") != 0) m_pCtrl->lSendMessage(1076, GetColorFromName(szUnused), 0);
    } else if (m_iType == kTypeList) {
        const LONG lKind = lNumber(m_pElem, kPropListStyle, -1);
        if (lKind == 0 || lKind == 1)
            for (JnPnlElem* pItem : m_pElem->rkGetChildren())
                if (pItem->eGetType() == kTypeListItem) {
                    const std::string strItem = pItem->ReadText(kPropText);
                    m_pCtrl->lSendMessage(1199, 0, reinterpret_cast<LPARAM>(strItem.c_str()));
                }
    }
    SetFont(0);
    SetColours();
    if (lNumber(m_pElem, kPropDisabled, 0) == 1)
        m_pCtrl->Disable();
    else
        m_pCtrl->Enable();
    AddToZOrder();
}

void JnWinPnlElem::SetFont(int)
{
    if (!GetHwnd()) return;
    std::unique_ptr<JnStoreValue> pValue =
        m_pElem->pkGetPropertyDef(kPropFont) ? m_pElem->ReadValue(kPropFont) : nullptr;
    auto* pFont = dynamic_cast<JnSvFont*>(pValue.get());
    // The element's bold, italic and underline flags draw over its font, or over the font the
    // control shows without one.
    auto flag = [this](int iPropId) {
        return m_pElem->pkGetPropertyDef(iPropId) && lNumber(m_pElem, iPropId, 0) == 1 ? 1 : 0;
    };
    const int fBold = flag(81), fItalic = flag(82), fUnderline = flag(83);
    if (!pFont && !fBold && !fItalic && !fUnderline && !m_pFont) return;
    LOGFONT lf{};
    if (pFont) {
        lf = pFont->GetFont();
    } else {
        const QFontInfo shown(GetHwnd()->font());
        lf.lfHeight = -shown.pixelSize();
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", shown.family().toLocal8Bit().constData());
    }
    if (m_pElem->pkGetPropertyDef(kPropBold)) lf.lfWeight = fBold ? FW_BOLD : (pFont ? lf.lfWeight : FW_NORMAL);
    if (m_pElem->pkGetPropertyDef(kPropItalic)) lf.lfItalic = static_cast<BYTE>(fItalic);
    if (m_pElem->pkGetPropertyDef(kPropUnderline)) lf.lfUnderline = static_cast<BYTE>(fUnderline);
    HFONT hFont = RyCreateFontIndirect(&lf);
    // The control uses the font it is given (it answers the one it had, the one this element
    // gave it before): the element keeps the font until the next one or the control goes.
    m_pCtrl->lSendMessage(kMsgSetFont, reinterpret_cast<WPARAM>(hFont), 1);
    delete m_pFont;
    m_pFont = hFont;
}

void JnWinPnlElem::SetColours()
{
    if (!m_pCtrl) return;
    COLORREF crText = static_cast<COLORREF>(-1);
    COLORREF crBack = static_cast<COLORREF>(-1);
    if (m_iType != kTypePicture) {
        Color colour;
        if (m_pElem->fGetColorProperty(kPropTextColour, &colour)) crText = colour.GetValue();
        if (m_pElem->fGetColorProperty(kPropBackgroundColour, &colour)) crBack = colour.GetValue();
    }
    m_pCtrl->SetColors(crText, crBack);
}

void JnWinPnlElem::Show()
{
    if (m_pCtrl) m_pCtrl->ShowAll();
    for (JnWinPnlElem* p : m_children) p->Show();
    if (fShowsMarker()) ShowMarker();
}

void JnWinPnlElem::Select()
{
    m_iState |= S_SELECTION_STALE | S_SELECTED;
    if (m_pParent) m_pParent->ChildSelected();
}

int JnWinPnlElem::fCanResizeTo(int iLeft, int iTop, int iRight, int iBottom)
{
    if (m_iType != kTypePicture || !GetHwnd() || !m_cxPicture || !m_cyPicture) return 1;
    return iRight - iLeft < m_cxPicture + 2 && iBottom - iTop < m_cyPicture + 2;
}

Rectangle JnWinPnlElem::SnapRect(const Rectangle& r, int iGrid) { return SnapRectToGrid(r, iGrid); }

int JnWinPnlElem::fCanResize(int)
{
    if (m_iType == kTypeField) return m_pElem->ReadValue(kPropDataKind) != nullptr;
    return m_pElem->fCanSetProperty(kPropSize, nullptr);
}

namespace {
// The outermost window element's rectangle widened by 3 pixels at top and bottom.
Rectangle OutermostPlace(JnWinPnlElem* p)
{
    while (p->pkGetParent()) p = p->pkGetParent();
    return Widened(p->GetRect(), 0, JnWinPnlElem::kPtTolerance);
}
} // namespace

int JnWinPnlElem::fCanPlaceRect(const Rectangle& r)
{
    return m_iType != kTypePicture || OutermostPlace(this).PtInRect(r.UpperLeft());
}

int JnWinPnlElem::fCanPlaceAt(const Point& p) { return m_iType != kTypePicture || OutermostPlace(this).PtInRect(p); }

void JnWinPnlElem::DrawSelection()
{
    if (m_pCtrl) m_pCtrl->DrawTracker();
    m_iState &= ~S_SELECTION_STALE;
}

void JnWinPnlElem::EraseSelection()
{
    if (GetHwnd()) m_pCtrl->EraseTracker();
    if (!fShowsMarker()) {
        JnWinPnlElem* pRegion = m_iType == kTypeRegion ? this : pkGetAncestorOfType(kTypeRegion);
        if (pRegion && !pRegion->fShowsMarker()) pRegion->HideMarker();
    }
    m_iState &= ~S_SELECTION_STALE;
}

void JnWinPnlElem::Redraw()
{
    if (!g_fDrawDecorations) return;
    Update();
    RedrawChildren();
    if (fShowsMarker()) ShowMarker();
    if (fIsSelected(0)) DrawSelection();
}

void JnWinPnlElem::Update()
{
    // With a z-order manager the manager has the windows drawn; a picture reloads with its kind.
    if (m_iType == kTypePicture) LoadPicture();
    if (!g_fDrawDecorations || !m_pView || m_pView->pkGetZOrderMngr() || !GetHwnd()) return;
    GetHwnd()->repaint();
}

int JnWinPnlElem::RedrawChildren()
{
    SortChildren(0);
    for (JnWinPnlElem* p : m_children) p->Redraw();
    return 0;
}

void JnWinPnlElem::GetHandleRect(Rectangle* pRect) { *pRect = Widened(GetRect(), kHandleSize, kHandleSize); }

void JnWinPnlElem::GetHitRect(Rectangle* pRect)
{
    Dimension size;
    GetNaturalSize(&size);
    Rectangle r(GetPosition(), size);
    // The type first: the panel and its device are asked only for a region.
    JnPanel* pPanel = m_iType == kTypeRegion ? pkGetPanel() : nullptr;
    if (pPanel && fOnReport() && pPanel->pkGetDevice()) {
        const int iSpacing = pPanel->pkGetDevice()->dimGetRegionSpacing().y;
        const int dy = iPanelMode() != kModeTerminal ? iSpacing : iSpacing * m_pView->dimGetCellSize().y;
        r.Bottom(r.Bottom() + dy);
    }
    *pRect = Widened(r, kHandleSize, kHandleSize);
}

int JnWinPnlElem::iHitHandle(int x, int y)
{
    unsigned uStyle = RyRectTracker::dottedLine;
    if (!fIsLocked() && fCanResize(1)) uStyle |= RyRectTracker::resizeOutside;
    const RyRectTracker tracker(GetRect(), uStyle, kHandleSize);
    return RyRectTracker::iHandleCode(tracker.HitTest(Point(x, y)));
}

void JnWinPnlElem::SetRect(int x, int y, int cx, int cy)
{
    JnPanelEditStep step(pkGetPanel());
    JnPanel* pPanel = pkGetPanel();
    if (pPanel && iPanelMode() != kModeTerminal && (m_iType == kTypeField || m_iType == kTypeRegion)) {
        Dimension cur;
        if (m_iType == kTypeRegion)
            GetSize(&cur);
        else
            GetNaturalSize(&cur);
        if (!(cur == Dimension(cx, cy))) {
            JnSvSize value;
            value.SetPair(cx, cy);
            pPanel->ConvertUnits(m_pElem, 0, &value);
            const JnDevPair stored = LayoutPair(m_pElem, kPropSize, {0, 0});
            const Point pos = GetPosition();
            const int dw = static_cast<int>(value.GetPair().a) - stored.x;
            const int dh = static_cast<int>(value.GetPair().b) - stored.y;
            auto adjust = [this](int iPropId, int d) {
                if (!d) return;
                std::unique_ptr<JnStoreValue> pOld = m_pElem->ReadValue(iPropId);
                const LONG lOld = pOld ? pOld->lGetValue() : 0;
                m_pElem->fUISetPropertyValue(iPropId, std::max<LONG>(0, lOld + d), 1);
            };
            adjust(x != pos.x() ? 76 : 77, dw);
            adjust(y != pos.y() ? 78 : 79, dh);
            if (m_iType == kTypeRegion) RefreshPositions();
        }
    }
    Resize(cx, cy);
    Move(x, y);
    if (m_pParent) m_pParent->RepositionChain();
}

void JnWinPnlElem::Reset()
{
    m_pElem->ResetCache();
    Recreate();
    RebuildChildren();
    NoteSynchronised();
}

void JnWinPnlElem::Recreate()
{
    EraseSelection();
    DeleteControl();
    RefreshPosition();
    RefreshSize();
    Dimension size;
    GetNaturalSize(&size);
    const Point pos = GetPosition();
    Create(pos.x(), pos.y(), size.Width(), size.Height());
    if (m_iType == kTypePicture) LoadPicture();
}

int JnWinPnlElem::RebuildChildren()
{
    SyncChildren();
    for (JnWinPnlElem* p : m_children) p->Reset();
    return 0;
}

void JnWinPnlElem::Resize(int cx, int cy)
{
    // Without a control window the size last read stands for the control's.
    Dimension cur;
    if (GetHwnd())
        cur = m_pCtrl->dimGetSize();
    else
        JnWinPnlElem::GetSize(&cur);
    if (cur == Dimension(cx, cy)) return;
    {
        JnPanelEditStep step(pkGetPanel());
        SetPixels(kPropSize, cx, cy);
    }
    RefreshSize();
    if (GetHwnd()) {
        Dimension natural;
        GetNaturalSize(&natural);
        m_pCtrl->dimResize(natural.Width(), natural.Height());
    }
}

int JnWinPnlElem::RefreshPositions()
{
    RefreshPosition();
    for (JnWinPnlElem* p : m_children) p->RefreshPositions();
    return 0;
}

void JnWinPnlElem::RefreshPosition()
{
    int x = 0, y = 0;
    if (fReadPixels(kPropPosition, x, y)) SetOffset(x, y);
}

void JnWinPnlElem::RefreshSize()
{
    int cx = 0, cy = 0;
    const bool fSized = fReadPixels(kPropSize, cx, cy);
    // An element never sized by the developer shows at the default size the layout gave it.
    if (!fSized || (cx <= 0 && cy <= 0)) {
        int a = 0, b = 0;
        if (fReadPixels(kPropDefaultSize, a, b))
            cx = a, cy = b;
        else if (!fSized)
            return;
    }
    SetExtent(cx, cy);
}

void JnWinPnlElem::SetOffset(int x, int y)
{
    if (m_x == x && m_y == y) return;
    m_x = x, m_y = y;
    HitAreaChanged();
}

void JnWinPnlElem::SetExtent(int cx, int cy)
{
    if (m_cx == cx && m_cy == cy) return;
    m_cx = cx, m_cy = cy;
    HitAreaChanged();
}

void JnWinPnlElem::HitAreaChanged()
{
    JnWinPnlElem* pTop = this;
    while (pTop->m_pParent) pTop = pTop->m_pParent;
    if (m_pView) m_pView->HitAreaChanged(pTop);
}

void JnWinPnlElem::Move(int x, int y)
{
    if (GetPosition() == Point(x, y)) return;
    if (m_pParent) {
        const Point parent = m_pParent->GetPosition();
        x -= parent.x();
        y -= parent.y();
        if (fOnReport() && y < 0) y = 0;
    }
    {
        JnPanelEditStep step(pkGetPanel());
        SetPixels(kPropPosition, x, y);
    }
    PlacedAfterMove();
}

void JnWinPnlElem::PlacedAfterMove()
{
    if (m_pParent) {
        m_pParent->ChildMoved(this);
    } else {
        RefreshPosition();
        RepositionControls();
        Redraw();
    }
}

void JnWinPnlElem::ChildSelected()
{
    ++m_iSelectedCount;
    if (m_pParent) m_pParent->ChildSelected();
}

void JnWinPnlElem::ChildDeselected()
{
    if (m_iSelectedCount > 0) --m_iSelectedCount;
    if (m_pParent) m_pParent->ChildDeselected();
}

// ---- Place and state.

Point JnWinPnlElem::GetPosition() const
{
    Point p(m_x, m_y);
    for (const JnWinPnlElem* q = m_pParent; q; q = q->m_pParent) p = p + Point(q->m_x, q->m_y);
    return p;
}

Rectangle JnWinPnlElem::GetRect()
{
    Dimension size;
    GetSize(&size);
    return Rectangle(GetPosition(), size);
}

void JnWinPnlElem::CreateTree()
{
    RefreshPosition();
    RefreshSize();
    Dimension size;
    GetNaturalSize(&size);
    const Point pos = GetPosition();
    Create(pos.x(), pos.y(), size.Width(), size.Height());
    for (JnWinPnlElem* p : m_children) p->CreateTree();
    NoteSynchronised();
}

int JnWinPnlElem::fChanged() { return m_pElem->wGetChangeNumber() != m_wChange; }

void JnWinPnlElem::Deselect()
{
    m_iState = (m_iState & ~S_SELECTED) | S_SELECTION_STALE;
    if (m_iType == kTypeSpecial47 && m_pParent && m_pParent->m_pCtrl) {
        // The grid column leaves its grid with no current cell.
        static const LONG lNone = 0xFFFF;
        m_pParent->m_pCtrl->lSendMessage(1349, 0, reinterpret_cast<LPARAM>(&lNone));
        m_pParent->m_pCtrl->lSendMessage(1351, 0, reinterpret_cast<LPARAM>(&lNone));
    }
    if (m_iType == kTypeRegion && fOnReport()) RepositionControls();
    if (m_pParent) m_pParent->ChildDeselected();
}

void JnWinPnlElem::UpdateSelection()
{
    if (!(m_iState & S_SELECTION_STALE)) return;
    if (m_iType == kTypePicture) LoadPicture();
    if (fIsSelected(0)) DrawSelection();
}

int JnWinPnlElem::fIsSelected(int fOrDescendant) const
{
    if (m_iState & S_SELECTED) return 1;
    return fOrDescendant && m_iSelectedCount != 0;
}

int JnWinPnlElem::fIsAncestorSelected() const
{
    for (const JnWinPnlElem* p = m_pParent; p; p = p->m_pParent)
        if (p->fIsSelected(0)) return 1;
    return 0;
}

JnWinPnlElem* JnWinPnlElem::pkGetAncestorOfType(int iType) const
{
    for (JnWinPnlElem* p = m_pParent; p; p = p->m_pParent)
        if (p->m_iType == iType) return p;
    return nullptr;
}

int JnWinPnlElem::fIsLocked() const
{
    std::unique_ptr<JnStoreValue> p = m_pElem->ReadValue(kPropPositionLocked);
    return p && p->lGetValue() != 0;
}

int JnWinPnlElem::fIsSubfileRegion() const { return m_iType == kTypeRegion && m_pElem->fIs(kPropRegionKind, 1); }

int JnWinPnlElem::fHasControl() const
{
    if (m_pElem->fIsClass(1) || m_iType == kTypeField || (m_iType == kTypeSpecial47 && iPanelMode() == kModeTerminal) ||
        fIsSubfileRegion() || m_iType == kTypeRegion)
        return 1;
    // A control the layout's generated window names (a push button, a tab set): shown on the
    // canvas like the parts of a field.
    return *pszGetWindowClass(m_pElem, 1) != '\0';
}

int JnWinPnlElem::fShowsBorder()
{
    if (m_iType != kTypeRegion && !m_pElem->fIsClass(6)) return 0;
    if (fIsSubfileRegion()) return iPanelMode() == kModeTerminal;
    JnWinDevEdit* pEdit = m_pView ? m_pView->pkGetDevEdit() : nullptr;
    return pEdit && pEdit->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_BORDERS);
}

JnWinPnlElem* JnWinPnlElem::pkFindByHwnd(HWND hWnd)
{
    if (!hWnd) return nullptr;
    if (GetHwnd() == hWnd) return this;
    for (JnWinPnlElem* p : m_children)
        if (p->GetHwnd() == hWnd) return p;
    return nullptr;
}

JnWinPnlElem* JnWinPnlElem::pkFindById(JnPnlElem* pElem)
{
    if (!pElem) return nullptr;
    if (m_pElem->rkGetId().fEqual(pElem->rkGetId())) return this;
    for (JnWinPnlElem* p : m_children)
        if (JnWinPnlElem* pFound = p->pkFindById(pElem)) return pFound;
    return nullptr;
}

int JnWinPnlElem::fRemoveChild(JnWinPnlElem* pChild)
{
    auto it = std::find(m_children.begin(), m_children.end(), pChild);
    if (it != m_children.end()) {
        m_children.erase(it);
        HitAreaChanged();
        return 1;
    }
    for (JnWinPnlElem* p : m_children)
        if (p->fRemoveChild(pChild)) return 1;
    return 0;
}

void JnWinPnlElem::SortChildren(int fHitOrder)
{
    SortWinElems(m_children, fHitOrder ? iCompareWinElemAreaFlags : iCompareWinElemArea);
}

void JnWinPnlElem::RepositionControls()
{
    if (GetHwnd()) {
        const Point pos = GetPosition();
        m_pCtrl->ptMove(pos.x(), pos.y());
    }
    for (JnWinPnlElem* p : m_children) p->RepositionControls();
}

void JnWinPnlElem::RepositionChain()
{
    RefreshSize();
    RefreshPosition();
    if (GetHwnd()) {
        const Point pos = GetPosition();
        Dimension size;
        GetSize(&size);
        m_pCtrl->ptMove(pos.x(), pos.y());
        m_pCtrl->dimResize(size.Width(), size.Height());
    }
    if (m_pParent) m_pParent->RepositionChain();
}

void JnWinPnlElem::RefreshTree()
{
    RefreshPosition();
    RepositionControls();
    if (GetHwnd()) {
        const Point pos = GetPosition();
        m_pCtrl->ptMove(pos.x(), pos.y());
    }
    for (JnWinPnlElem* p : m_children) p->RefreshTree();
}

void JnWinPnlElem::ChildMoved(JnWinPnlElem* pChild)
{
    // The chain from the moved child up while the elements show changes.
    std::vector<JnWinPnlElem*> chain{pChild};
    JnWinPnlElem* pCur = this;
    while (pCur && pCur->fChanged()) {
        chain.push_back(pCur);
        pCur = pCur->m_pParent;
    }
    auto refresh = [](JnWinPnlElem* p) {
        p->RefreshPositions();
        p->RepositionControls();
        p->Redraw();
    };
    if (pCur || chain.size() < 2) {
        refresh(chain.back());
        return;
    }
    // A top-level window element that changed: read its place again.
    JnWinPnlElem* pTop = chain.back();
    const Point before = pTop->GetPosition();
    pTop->RefreshPosition();
    if (pTop->GetPosition() == before) {
        refresh(chain[chain.size() - 2]);
        return;
    }
    for (JnWinPnlElem* p : pTop->m_children) p->RefreshPositions();
    pTop->RepositionControls();
    pTop->Redraw();
}

void JnWinPnlElem::AddToZOrder()
{
    if (!m_pView) {
        RyAssertFailed("Src\\Win\\Pnewctl", 955, "m_pView");
        return;
    }
    RyZOrderMngr* pZOrder = m_pView->pkGetZOrderMngr();
    if (pZOrder && GetHwnd()) {
        const int iZ = static_cast<int>(lNumber(m_pElem, kPropTabSequence, 0));
        JnWinDevEdit* pEdit = m_pView->pkGetDevEdit();
        if (pEdit && pEdit->fGetDisplayFlag(JnWinDevEdit::DF_REFRESHING)) {
            pZOrder->Add(GetHwnd(), RyZOrderMngr::LAYER_REFRESH, iZ);
            if (fIsSelected(0)) DrawSelection();
        } else {
            pZOrder->Add(GetHwnd(), RyZOrderMngr::LAYER_NORMAL, iZ);
        }
    } else if (m_pCtrl) {
        m_pCtrl->ShowAll();
    }
}

// Without a marker (the regions' kinds make theirs) nothing is drawn.
void JnWinPnlElem::ShowMarker()
{
    if (!m_pMarker || !fShowsMarker()) return;
    PositionMarker();
    m_pMarker->Show();
}

void JnWinPnlElem::HideMarker()
{
    if (m_pMarker) m_pMarker->Hide();
}

void JnWinPnlElem::PositionMarker()
{
    if (!m_pMarker || !m_pWindow) return;
    m_pMarker->Place(m_pWindow->CanvasHandle() ? m_pWindow->CanvasHandle() : m_pWindow->Handle(), GetPosition());
}

void JnWinPnlElem::SetMarker(JnWinMarker* pMarker)
{
    if (pMarker == m_pMarker) return;
    delete m_pMarker;
    m_pMarker = pMarker;
}

JnWinPnlElem* JnWinPnlElem::pkHitTest(int x, int y, int fDeep)
{
    return fOnReport() ? pkHitReportOrder(x, y, fDeep) : pkHitPanelOrder(x, y, fDeep);
}

JnWinPnlElem* JnWinPnlElem::pkHitPanelOrder(int x, int y, int fDeep)
{
    SortChildren(1);
    for (JnWinPnlElem* p : m_children) {
        JnWinPnlElem* pHit = p->pkHitTest(x, y, fDeep);
        if (pHit && pHit->fIsSelected(0)) return pHit;
    }
    if (!fDeep && fHitTest(x, y)) return this;
    for (JnWinPnlElem* p : m_children)
        if (JnWinPnlElem* pHit = p->pkHitTest(x, y, fDeep)) return pHit;
    return fHitTest(x, y) ? this : nullptr;
}

JnWinPnlElem* JnWinPnlElem::pkHitSelected(int x, int y)
{
    for (JnWinPnlElem* p : m_children) {
        if (p->fHitTest(x, y) && p->fIsSelected(0)) return p;
        if (JnWinPnlElem* pHit = p->pkHitSelected(x, y)) return pHit;
    }
    return nullptr;
}

JnWinPnlElem* JnWinPnlElem::pkHitReportOrder(int x, int y, int fDeep)
{
    if (!fDeep)
        if (JnWinPnlElem* pHit = pkHitSelected(x, y)) return pHit;
    for (JnWinPnlElem* p : m_children) {
        if (!p->fHitTest(x, y)) continue;
        if (!fDeep) return p;
        if (JnWinPnlElem* pHit = p->pkHitTest(x, y, fDeep)) return pHit;
    }
    return fHitTest(x, y) ? this : nullptr;
}

int JnWinPnlElem::fHitTest(int x, int y)
{
    Rectangle r;
    GetHitRect(&r);
    return r.PtInRect(Point(x, y));
}

int JnWinPnlElem::fPtInRect(int x, int y) { return Widened(GetRect(), 0, kPtTolerance).PtInRect(Point(x, y)); }

Point JnWinPnlElem::GetAnchorPoint(int iHandle)
{
    const Rectangle r = GetRect();
    switch (iHandle) {
    case H_BOTTOM:
    case H_BOTTOM_LEFT: return r.UpperRight();
    case H_RIGHT:
    case H_TOP_RIGHT: return r.LowerLeft();
    case H_BOTTOM_RIGHT: return r.UpperLeft();
    case H_TOP:
    case H_LEFT:
    case H_TOP_LEFT: return r.LowerRight();
    default: return Point(0, 0);
    }
}

// ---- Helpers.

JnPanel* JnWinPnlElem::pkGetPanel() const { return m_pElem ? m_pElem->pkGetPanel() : nullptr; }

int JnWinPnlElem::fOnReport() const
{
    JnPanel* p = pkGetPanel();
    return p && p->eGetDeviceType() == DT_REPORT;
}

int JnWinPnlElem::iPanelMode() const
{
    JnPanel* p = pkGetPanel();
    return p ? p->iGetMode() : 2;
}

void JnWinPnlElem::NoteSynchronised()
{
    m_wChange = m_pElem->wGetChangeNumber();
    m_wChildChange = m_pElem->wGetChangeNumberChildren();
}

int JnWinPnlElem::fReadPixels(int iPropId, int& a, int& b) const
{
    std::unique_ptr<JnStoreValue> pValue = m_pElem->ReadValue(iPropId);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return 0;
    if (JnPanel* pPanel = pkGetPanel()) pPanel->ConvertUnits(m_pElem, 1, pPair);
    a = static_cast<int>(pPair->GetPair().a);
    b = static_cast<int>(pPair->GetPair().b);
    return 1;
}

void JnWinPnlElem::SetPixels(int iPropId, int a, int b)
{
    std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
    pValue->SetPair(a, b);
    JnPanel* pPanel = pkGetPanel();
    // In character cells a move or resize divides by the cell, which a terminal view knows
    // only once its font is fitted: before that the layout stays as stored.
    if (pPanel && pPanel->iGetUnits() == PU_CHARS && m_pView) {
        const JnDevPair cell = m_pView->dimGetCellSize();
        if (cell.x <= 0 || cell.y <= 0) return;
    }
    if (pPanel) pPanel->ConvertUnits(m_pElem, 0, pValue.get());
    m_pElem->fUISetPropertyValue(iPropId, pValue.get());
}

// ---- The element group.

JnWinPnlElemGroup::JnWinPnlElemGroup(const std::vector<JnWinPnlElem*>& elems, const Rectangle* pRect) : m_elems(elems)
{
    if (pRect) {
        m_rect = *pRect;
        return;
    }
    for (size_t i = 0; i < m_elems.size(); ++i)
        m_rect = i ? RectUnion(m_rect, m_elems[i]->GetRect()) : m_elems[i]->GetRect();
}

void JnWinPnlElemGroup::AlignBottoms()
{
    for (JnWinPnlElem* p : m_elems) {
        const Rectangle r = p->GetRect();
        p->Move(r.Left(), m_rect.Bottom() - r.Height());
    }
}

void JnWinPnlElemGroup::AlignLefts()
{
    for (JnWinPnlElem* p : m_elems) p->Move(m_rect.Left(), p->GetRect().Top());
}

void JnWinPnlElemGroup::AlignRights()
{
    for (JnWinPnlElem* p : m_elems) {
        const Rectangle r = p->GetRect();
        p->Move(m_rect.Right() - r.Width(), r.Top());
    }
}

void JnWinPnlElemGroup::AlignTops()
{
    for (JnWinPnlElem* p : m_elems) p->Move(p->GetRect().Left(), m_rect.Top());
}
