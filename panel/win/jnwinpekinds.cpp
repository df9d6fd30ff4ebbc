/*
 * Builds the designer controls for several kinds of panel element and carries changes made in them
 * back to the element's properties. Construction makes the window elements of the children, and a
 * later Create makes the control on the window's canvas from the element's stored values. A
 * subfile region departs from this: its fields become columns of one grid, held in a list whose
 * order matches the grid's, so a column index finds the field to write to. The tool bar fills
 * itself from the element's children once its control exists, and the custom control shows a
 * placeholder even when hosting fails.
 */
#include "panel/win/jnwinpekinds.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinmarker.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rywindow.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "platform/ryutil/ryassert.h"
#include "resources/ids/pnlwkinds.h"
#include "resources/ids/ui/images.h"
#include "repository/utils/rycallbacks.h"
#include "tables/rypnpids.h"
#include "winbase/main/rywinbasecallbacks.h"
#include "winbase/utils/winutils.h"

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>

namespace {
// Element types as eGetType returns them. Fields of type 47 become grid columns, list items fill a
// column's choices, a list box supplies a column's background colour, and the last two make up a
// tool bar.
constexpr int kTypeField47 = 47;
constexpr int kTypeField23 = 23;
constexpr int kTypeListItem = 38;
constexpr int kTypeListBox = 37;
constexpr int kTypeToolButton = 34;
constexpr int kTypeSeparator = 42;
// The value of WM_SETFONT: the font travels in wParam, and 1 in lParam asks for a redraw.
constexpr UINT kMsgSetFont = 0x0030;

// Callers choose a default that tells them the value is absent, such as -1 for a height, where 0
// could be a real setting.
LONG lNumber(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    return p ? p->lGetValue() : lDefault;
}

HWND CanvasOf(Window* pWindow)
{
    if (!pWindow) return nullptr;
    // A window without a canvas of its own takes the controls directly.
    return pWindow->CanvasHandle() ? pWindow->CanvasHandle() : pWindow->Handle();
}

// The innermost fields of type 47 below the element, depth first.
void CollectColumnFields(JnPnlElem* pElem, std::vector<JnPnlElem*>& fields)
{
    for (JnPnlElem* p : pElem->rkGetChildren()) {
        // A child of another type is passed over together with everything below it, so a type 47
        // field nested inside one gets no column.
        if (p->eGetType() != kTypeField47) continue;
        bool fHasInner = false;
        for (JnPnlElem* q : p->rkGetChildren())
            if (q->eGetType() == kTypeField47) fHasInner = true;
        // A field that directly holds others of its type is just a group. With A holding B and C,
        // the result is B, C and not A.
        if (fHasInner)
            CollectColumnFields(p, fields);
        else
            fields.push_back(p);
    }
}

// The first element of the type below the element, depth first; null for none.
JnPnlElem* pkFirstBelow(JnPnlElem* pElem, int iType)
{
    for (JnPnlElem* p : pElem->rkGetChildren()) {
        if (p->eGetType() == iType) return p;
        if (JnPnlElem* q = pkFirstBelow(p, iType)) return q;
    }
    return nullptr;
}

// Appends matches in depth-first order, a parent before its children. Unlike the column search, it
// looks below elements of every type, including those that match.
void CollectBelow(JnPnlElem* pElem, int iType, std::vector<JnPnlElem*>& found)
{
    for (JnPnlElem* p : pElem->rkGetChildren()) {
        if (p->eGetType() == iType) found.push_back(p);
        CollectBelow(p, iType, found);
    }
}

// The element's font (property 6) as a font of the window layer; null without one.
Font* pkMakeElementFont(JnPnlElem* pElem)
{
    if (!pElem->pkGetPropertyDef(kPropFont)) return nullptr;
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(kPropFont);
    auto* pFont = dynamic_cast<JnSvFont*>(pValue.get());
    if (!pFont) return nullptr;
    LOGFONT lf = pFont->GetFont();
    // The new font belongs to the caller, which must keep it as long as a control uses it and then
    // delete it.
    return RyCreateFontIndirect(&lf);
}
} // namespace

// ---- Static text and fixed size.

JnWinPEStaticText::JnWinPEStaticText(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                                     int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
    // Called here because a virtual call made during the base constructor would not reach a
    // derived class's version.
    SyncChildren();
}

JnWinPEFixedSize::JnWinPEFixedSize(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                                   int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
    SyncChildren();
}

// ---- Region.

JnWinPERegion::JnWinPERegion(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
    // A subfile region gets no window elements for its fields, as Create turns them into columns.
    // The qualified name states which version runs, since overrides of further derived classes are
    // out of reach during construction.
    if (!fIsSubfileRegion()) JnWinPERegion::SyncChildren();
}

JnWinPERegion::~JnWinPERegion() { ClearColumns(); }

void JnWinPERegion::ClearColumns()
{
    // The region owns these definitions, although the grid is handed pointers to them, so every
    // path that drops a column must come through here.
    for (Column& c : m_columns) HGFieldDestroy(c.pDef);
    m_columns.clear();
    m_nColumns = 0;
}

void JnWinPERegion::SyncChildren()
{
    if (!fIsSubfileRegion()) JnWinPnlElem::SyncChildren();
}

JnPnlElem* JnWinPERegion::pkGetChildElement(int n)
{
    if (!fIsSubfileRegion()) return JnWinPnlElem::pkGetChildElement(n);
    // Positions count from 1 while the vector counts from 0: n = 1 gives m_columns[0], and 0 or a
    // number past the end gives null.
    if (n < 1 || n > static_cast<int>(m_columns.size())) return nullptr;
    return m_columns[static_cast<size_t>(n - 1)].pField;
}

int JnWinPERegion::fNeedsRefresh()
{
    if (!fIsSubfileRegion()) return JnWinPnlElem::fNeedsRefresh();
    // The fields have no window elements here that could notice a change, so a different change
    // number of the children also calls for a refresh.
    return JnWinPnlElem::fNeedsRefresh() || m_pElem->wGetChangeNumberChildren() != m_wChildChange;
}

int JnWinPERegion::iGetChildCount()
{
    if (!fIsSubfileRegion()) return JnWinPnlElem::iGetChildCount();
    // The count comes from the grid itself, so it is 0 until the window exists.
    return GetHwnd() ? static_cast<int>(m_pCtrl->lSendMessage(1340, 0, 0)) : 0;
}

void JnWinPERegion::Create(int x, int y, int cx, int cy)
{
    ClearColumns();
    if (fIsSubfileRegion()) {
        if (!m_pView) {
            RyAssertFailed("Src\\Win\\Pnewtyps", 250, "m_pView");
            return;
        }
        // The fields show as columns: their window elements and control windows go.
        if (RyZOrderMngr* pZOrder = m_pView->pkGetZOrderMngr())
            for (JnWinPnlElem* p : m_children) {
                // The handles must leave the z-order before the elements that hold them are
                // deleted below. Both the children and their own children are covered.
                if (p->GetHwnd()) pZOrder->fRemove(p->GetHwnd());
                for (JnWinPnlElem* q : p->rkGetChildren())
                    if (q->GetHwnd()) pZOrder->fRemove(q->GetHwnd());
            }
        for (JnWinPnlElem* p : m_children) delete p;
        m_children.clear();
        HitAreaChanged();
        CreateGrid(x, y, cx, cy);
        AddToZOrder();
        return;
    }
    // If either measure is -1, both are replaced, so a given width is not kept beside an unknown
    // height.
    if (cx == -1 || cy == -1) {
        Dimension size;
        GetSize(&size);
        cx = size.Width();
        cy = size.Height();
    }
    JnWinPnlElem::Create(x, y, cx, cy);
    auto* pMarker = new JnWinMarker(kBmpRegionMarker);
    // A marker without a bitmap is deleted and null is set instead, so a non-null m_pMarker means
    // there is something to draw.
    SetMarker(pMarker->fHasBitmap() ? pMarker : (delete pMarker, nullptr));
    if (m_pMarker) m_pMarker->Place(CanvasOf(m_pWindow), Point(x, y));
}

void JnWinPERegion::CreateGrid(int x, int y, int cx, int cy)
{
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) return;
    RyGenCppPnlElem view(0, m_pElem);
    RyString strText;
    view.pszGetWindowText(strText, 0);
    auto* pGrid = new JnWCOGrid;
    m_pCtrl = pGrid;
    pGrid->fCreate(hCanvas, nullptr, pszGetWindowClass(m_pElem, 1), strText.c_str(), dwGetWindowStyle(m_pElem) | 0x1820,
                   x, y, cx, cy, this);
    // A grid without a window is dropped at once, so that no later step sends messages to it.
    if (!pGrid->hGetWindow()) {
        DeleteControl();
        return;
    }
    if (Font* pFont = pkMakeElementFont(m_pElem)) {
        pGrid->lSendMessage(kMsgSetFont, reinterpret_cast<WPARAM>(pFont), 1);
        // Kept in the region because the grid goes on using the font after the message returns.
        m_pFont = pFont;
    }
    // Without the property the grid keeps its own header height. Reading 0 by default and sending
    // it would change that height.
    if (m_pElem->pkGetPropertyDef(kPropGridBorder)) {
        int iHeader = static_cast<int>(lNumber(m_pElem, kPropGridBorder, 0));
        ConvertCoordUnits(m_pElem, 1, false, iHeader);
        pGrid->lSendMessage(1339, static_cast<WPARAM>(iHeader), 0);
    }
    // -1 stands for no stored height, in which case the grid's own row height stays.
    const LONG lRows = lNumber(m_pElem, kPropRowHeight, -1);
    if (lRows != -1) {
        int iRows = static_cast<int>(lRows);
        ConvertCoordUnits(m_pElem, 1, false, iRows);
        pGrid->lSendMessage(1335, static_cast<WPARAM>(iRows), 0);
    }
    SetColours();
    MakeColumns();
    pGrid->lSendMessage(1360, 0, 0);
    if (lNumber(m_pElem, kPropDisabled, 0) == 1)
        pGrid->Disable();
    else
        pGrid->Enable();
}

void JnWinPERegion::MakeColumns()
{
    ClearColumns();
    std::vector<JnPnlElem*> fields;
    CollectColumnFields(m_pElem, fields);
    // The sort is stable, so fields that SortColumns ranks as equal keep their order in the
    // element tree.
    std::stable_sort(fields.begin(), fields.end(), [](JnPnlElem* a, JnPnlElem* b) { return SortColumns(a, b) < 0; });
    m_nColumns = static_cast<int>(fields.size());
    for (JnPnlElem* pField : fields) {
        const std::string strTitle = pField->ReadText(kPropText);
        int iWidth = static_cast<int>(lNumber(pField, kPropDisplayWidth, 0));
        ConvertCoordUnits(pField, 1, true, iWidth);
        const LONG lKind = lNumber(pField, kPropCheckKind, 0);
        RyGridFieldDef* pDef = nullptr;
        // The check kind picks the sort of column: 0 a plain one, 1 one with a list of items, 2 a
        // third form without items or a font. Any other value makes no definition.
        if (lKind == 0) {
            pDef = HGFieldCreate(strTitle.c_str(), 0, iWidth, 0, 115, 115, 0, 0, 20, 101, 0, "");
        } else if (lKind == 1) {
            pDef = HGFieldCreate(strTitle.c_str(), 0, iWidth, 64, 115, 115, 110, 105, 100, 100, 0, "");
            std::vector<JnPnlElem*> items;
            // Items are taken from any depth below the field and numbered from 0 in tree order, so
            // three items get the indexes 0, 1 and 2.
            CollectBelow(pField, kTypeListItem, items);
            int i = 0;
            for (JnPnlElem* pItem : items) HCAddItemEx(pDef, i++, pItem->ReadText(kPropText).c_str());
        } else if (lKind == 2) {
            pDef = HGFieldCreate(strTitle.c_str(), 0, iWidth, 0, 98, 115, 0, 0, 0, 107, 0, nullptr);
        }
        // A skipped field enters neither the grid nor m_columns. This keeps the two in step, which
        // fUpdateProperty relies on when it uses one index for both.
        if (!pDef) continue;
        const LRESULT lIndex = m_pCtrl->lSendMessage(1356, 0, reinterpret_cast<LPARAM>(pDef));
        auto* hColumn = reinterpret_cast<QWidget*>(m_pCtrl->lSendMessage(1424, static_cast<WPARAM>(lIndex), 0));
        m_columns.push_back({pField, pDef});
        if (JnPnlElem* pList = pkFirstBelow(pField, kTypeListBox)) {
            const LONG lBack = lNumber(pList, kPropBackgroundColour, -1);
            RySendDesignerMessage(hColumn, 1158, static_cast<WPARAM>(lBack), 0);
        }
        if (lKind == 0 || lKind == 1)
            if (Font* pFont = pkMakeElementFont(pField)) {
                // The column's window keeps the font given it; it goes with the grid.
                RySendDesignerMessage(hColumn, kMsgSetFont, reinterpret_cast<WPARAM>(pFont), 1);
                // The font must outlive the column's window, so its deletion hangs on the window's
                // destroyed signal. Without a window no such signal would come, and the font is
                // deleted straight away.
                if (hColumn)
                    QObject::connect(hColumn, &QObject::destroyed, [pFont]() { delete pFont; });
                else
                    delete pFont;
            }
    }
}

int JnWinPERegion::fShowsMarker()
{
    if (!m_pMarker) return 0;
    return (m_iDisplayFlags & D_SHOW_REGIONS) || fIsSelected(1);
}

int JnWinPERegion::fCanResize(int iHandle)
{
    if (fIsSubfileRegion()) return JnWinPnlElem::fCanResize(iHandle);
    // For an ordinary region the answer is the same for every handle and depends on whether the
    // element defines a data kind.
    return m_pElem->pkGetPropertyDef(kPropDataKind) != nullptr;
}

Dimension JnWinPERegion::dimGetStoredSize()
{
    std::unique_ptr<JnStoreValue> pValue = m_pElem->ReadValue(kPropSize);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    // A first number of -1 counts as no size at all. Otherwise the value read here serves just as
    // a test, and the base works out the size returned.
    if (!pPair || pPair->GetPair().a == -1) return Dimension(-1, -1);
    Dimension size;
    JnWinPnlElem::GetSize(&size);
    return size;
}

void JnWinPERegion::GetNaturalSize(Dimension* pSize)
{
    const Dimension stored = dimGetStoredSize();
    // Regions of kind 2 report the stored size even when it is -1 by -1, and no marker is made for
    // them.
    if (m_pElem->fIs(kPropRegionKind, 2)) {
        *pSize = stored;
        return;
    }
    bool fHasField = false;
    for (JnPnlElem* p : m_pElem->rkGetChildren())
        if (p->eGetType() == kTypeField23) fHasField = true;
    const bool fSubfile = fIsSubfileRegion() != 0;
    // GetSize calls back into this method when an ordinary region has no stored width. The tests
    // on the width keep such a region out of this branch, so the two methods cannot call each
    // other without end.
    if ((fSubfile && stored.Width() != -1) ||
        (fHasField && m_pElem->pkGetPropertyDef(kPropDataKind) && (fSubfile || stored.Width() != -1))) {
        GetSize(pSize);
        return;
    }
    // The marker's size; made here when the region has not been created yet.
    if (!m_pMarker) {
        // Asking for the size can thus create the marker as a side effect; Create later replaces
        // it with a fresh one.
        auto* pMarker = new JnWinMarker(kBmpRegionMarker);
        SetMarker(pMarker->fHasBitmap() ? pMarker : (delete pMarker, nullptr));
    }
    *pSize = m_pMarker ? m_pMarker->dimGetSize() : Dimension(-1, -1);
}

void JnWinPERegion::GetSize(Dimension* pSize)
{
    // A region without a size property has width -1.
    *pSize = dimGetStoredSize();
    if (fIsSubfileRegion()) {
        JnWinPnlElem::GetSize(pSize);
        return;
    }
    if (pSize->Width() == -1) GetNaturalSize(pSize);
}

int JnWinPERegion::fUpdateProperty(int iPropId)
{
    if (!fIsSubfileRegion()) return 1;
    if (!GetHwnd()) return 1;
    switch (iPropId) {
    case 46:
        for (size_t i = 0; i < m_columns.size(); ++i) {
            JnPnlElem* pField = m_columns[i].pField;
            int iWidth = static_cast<int>(m_pCtrl->lSendMessage(1438, static_cast<WPARAM>(i), 0));
            // The second argument is 0 here and 1 in MakeColumns: this converts the grid's width
            // back to the units the property is stored in.
            ConvertCoordUnits(pField, 0, true, iWidth);
            // The default of -1 makes a field without a stored width count as different, so its
            // width is written.
            if (lNumber(pField, kPropDisplayWidth, -1) != iWidth)
                pField->fUISetPropertyValue(kPropDisplayWidth, static_cast<LONG>(iWidth), 1);
        }
        break;
    case 97:
        for (size_t i = 0; i < m_columns.size(); ++i) {
            JnPnlElem* pField = m_columns[i].pField;
            // The low 16 bits of the reply are a position from 0, while the property counts from
            // 1: a field whose column reports 2 is stored as column 3.
            const LONG lColumn =
                static_cast<LONG>(static_cast<WORD>(m_pCtrl->lSendMessage(1382, static_cast<WPARAM>(i), 0))) + 1;
            if (lNumber(pField, kPropColumn, -1) != lColumn) pField->fUISetPropertyValue(kPropColumn, lColumn, 1);
        }
        break;
    case 47:
    case 98: {
        const LONG lValue = static_cast<LONG>(m_pCtrl->lSendMessage(iPropId == 47 ? 1338 : 1334, 0, 0));
        if (lNumber(m_pElem, iPropId, -1) != lValue) m_pElem->fUISetPropertyValue(iPropId, lValue, 1);
        break;
    }
    default: break;
    }
    return 1;
}

void JnWinPERegion::ChildSelected()
{
    // Read before the base call, which may change the count. The marker appears when the first
    // element inside is selected and is not shown again for further ones.
    const int iBefore = m_iSelectedCount;
    JnWinPnlElem::ChildSelected();
    if (iBefore == 0) ShowMarker();
}

void JnWinPERegion::ChildDeselected()
{
    JnWinPnlElem::ChildDeselected();
    // Tested after the base call, so the marker stays until the last selected element inside is
    // deselected.
    if (m_iSelectedCount == 0) HideMarker();
}

// ---- Tool bar.

JnWinPEToolBar::JnWinPEToolBar(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                               int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
    JnWinPEToolBar::SyncChildren();
}

void JnWinPEToolBar::SyncChildren()
{
    auto* pBar = dynamic_cast<JnWCOToolBar*>(m_pCtrl);
    // Without a tool bar window there is nothing to fill, so a call before Create has no effect
    // and Create calls again once the window exists.
    if (!pBar || !pBar->hGetWindow()) return;
    // The bar is rebuilt from empty, so repeated calls do not add the same buttons twice.
    pBar->ClearButtons();
    for (JnPnlElem* p : m_pElem->rkGetChildren()) {
        // The element filter's test: present and not removed.
        if (!p->fIsValid() || p->fIsDeleted()) continue;
        if (p->eGetType() == kTypeToolButton)
            pBar->AddButton(p->ReadText(kPropElementName).c_str());
        else if (p->eGetType() == kTypeSeparator)
            pBar->AddSeparator();
    }
}

void JnWinPEToolBar::Create(int, int, int, int)
{
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) return;
    auto* pBar = new JnWCOToolBar;
    m_pCtrl = pBar;
    pBar->fCreate(hCanvas, nullptr, GetWidgetsClassName(WID_TOOL), "", 0, 0, 0, 300, 27, this);
    if (!pBar->hGetWindow()) {
        DeleteControl();
        return;
    }
    SyncChildren();
    pBar->ShowAll();
    if (lNumber(m_pElem, kPropDisabled, 0) == 1)
        pBar->Disable();
    else
        pBar->Enable();
    pBar->hGetWindow()->update();
}

// ---- Custom control.

JnWinPE_VBX::JnWinPE_VBX(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
}

void JnWinPE_VBX::Create(int x, int y, int cx, int cy)
{
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) return;
    auto cut = [this](int iPropId) {
        std::string str = m_pElem->ReadText(iPropId);
        // Longer texts lose their end: 300 characters become the first 255.
        if (str.size() > 255) str.resize(255);
        return str;
    };
    const std::string strFile = cut(174);
    const std::string strClass = cut(173);
    const std::string strText = cut(175);
    auto* pVbx = new JnWCO_VBX;
    m_pCtrl = pVbx;
    // A failed creation leaves the control object in place, unlike the grid and the tool bar, and
    // it still joins the z-order below.
    if (!pVbx->fCreate(hCanvas, strFile.c_str(), strClass.c_str(), strText.c_str(), 0, x, y, cx, cy, this) &&
        !m_fIncompatibleReported) {
        if (pkRepoCallbacks()) pkRepoCallbacks()->RaiseError(kMsgPnlVbxNotCompatible, 0, strClass.c_str());
        // Set even when no callbacks are there to show the message, so later Create calls on this
        // object stay silent.
        m_fIncompatibleReported = 1;
    }
    AddToZOrder();
}

void JnWinPE_VBX::Resize(int cx, int cy)
{
    // The property is written first, and a missing control window does not stop the new size from
    // being stored.
    SetPixels(kPropSize, cx, cy);
    RefreshSize();
    if (GetHwnd()) m_pCtrl->dimResize(cx, cy);
}

void JnWinPE_VBX::Move(int x, int y)
{
    if (m_pParent) {
        // The position is stored relative to the parent: with the parent at x = 100, a move to 130
        // stores 30. Without a parent the coordinates are stored as given.
        const Point parent = m_pParent->GetPosition();
        x -= parent.x();
        y -= parent.y();
    }
    SetPixels(kPropPosition, x, y);
    PlacedAfterMove();
}
