/*
 * Serves the designer's window elements with font lookup, rectangle arithmetic, ordering and the
 * creation of new elements. Sorting first copies what it needs from each element into keys, then
 * merges the keys and writes the element pointers back in the new order. Creation picks a dialog
 * or a plain constructor by element type, attaches the result to a parent and lays that out. An
 * undo step object spans each creation, and its destructor ends or discards the step, so early
 * returns need no cleanup of their own.
 */
#include "panel/win/jnwinutils.h"
#include "panel/win/ryactivexwin.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnundo.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpnldlg.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/pnlwutils.h"
#include "tables/rypnpids.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/utils/winutils.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Win\\Pnwutils";
} // namespace

// Answers 0 when a font was picked and 1 when not. The dialog works on a copy, so the caller's
// font stays as it was after a cancel.
int ChooseLogFont(Window* pParent, LOGFONTA* pFont)
{
    RY_ASSERT(pFont, return 1);
    LOGFONT lf = *pFont;
    if (!RyGetModalService()->FontDialog(pParent, lf)) return 1;
    *pFont = lf;
    return 0;
}

// A positive height is a cell height already and is answered as it stands. A negative one is a
// character height, to which the part of ascent plus descent beyond it is added: -12 with ascent
// 12 and descent 3 gives 15, and a measured sum below 12 leaves 12.
int iGetFontCellHeight(const LOGFONTA* pFont)
{
    if (!pFont) return 0;
    if (pFont->lfHeight > 0) return static_cast<int>(pFont->lfHeight);
    const int iHeight = static_cast<int>(std::labs(pFont->lfHeight));
    // Qt needs a running GUI application to measure fonts; without one the bare height is the
    // answer.
    if (!QGuiApplication::instance()) return iHeight;
    LOGFONT lf = *pFont;
    const Font font(lf);
    const QFontMetrics fm(font.ToQt());
    return iHeight + std::max(0, fm.ascent() + fm.descent() - iHeight);
}

// The nearest font wins, starting with the element itself and going up through its parents. A
// value that is not a font is passed over. The output may be null for a mere test, and it is left
// untouched when nothing is found.
int fFindElementFont(JnPnlElem* pElem, LOGFONTA* pOut)
{
    for (JnPnlElem* p = pElem; p; p = p->pkGetParent()) {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(kPropFont);
        if (auto* pFont = dynamic_cast<JnSvFont*>(pValue.get())) {
            if (pOut) *pOut = pFont->GetFont();
            return 1;
        }
    }
    return 0;
}

int fGetElementLogFont(JnPnlElem* pElem, LOGFONTA* pOut)
{
    LOGFONTA lf;
    if (!fFindElementFont(pElem, &lf)) return 0;
    auto flag = [pElem](int iPropId) {
        std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
        return static_cast<BYTE>(p && p->lGetValue() != 0 ? 1 : 0);
    };
    // Face and size may come from a parent, but these four are read from the element alone and
    // overwrite the found font's: under a parent with a bold font, an element without property 81
    // shows in normal weight.
    lf.lfWeight = flag(81) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = flag(82);
    lf.lfUnderline = flag(83);
    lf.lfStrikeOut = flag(302);
    if (pOut) *pOut = lf;
    return 1;
}

// Each edge snaps by itself, so the size can change along with the place.
Rectangle SnapRectToGrid(const Rectangle& r, int iGrid)
{
    auto snap = [iGrid](int i) { return static_cast<int>(SnapGrid(static_cast<LONG>(i), iGrid)); };
    return Rectangle(snap(r.Left()), snap(r.Top()), snap(r.Right()), snap(r.Bottom()));
}

int fPointInRect(const Rectangle& r, int x, int y) { return r.PtOnRect(Point(x, y)); }

// Corners alone miss some overlaps: a wide flat rectangle laid across a tall one has no corner in
// it. That case is left to fRectsCross.
int fAnyCornerInside(const Rectangle& outer, const Rectangle& inner)
{
    return outer.PtOnRect(inner.UpperLeft()) || outer.PtOnRect(inner.UpperRight()) ||
           outer.PtOnRect(inner.LowerLeft()) || outer.PtOnRect(inner.LowerRight());
}

// Covers any gap between the two as well. An empty rectangle is not skipped: one at 0, 0 pulls the
// result to the origin.
Rectangle RectUnion(const Rectangle& a, const Rectangle& b)
{
    return Rectangle(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                     std::max(a.Bottom(), b.Bottom()));
}

// The same subtraction converts in both directions: on a canvas 400 high, 30 becomes 370 and 370
// becomes 30. Without a window the height counts as 0 and the answer is -y.
int iFlipY(Window* pWindow, int y) { return (pWindow ? pWindow->CanvasRect().Height() : 0) - y; }

unsigned iFlipY(Window* pWindow, unsigned y) { return static_cast<unsigned>(iFlipY(pWindow, static_cast<int>(y))); }

// Top and bottom change roles, which keeps the top the smaller: on a canvas 400 high, 10 to 50
// becomes 350 to 390. The result is built before it is assigned, so the output may be the input
// rectangle itself.
void FlipRect(const Rectangle& r, Rectangle* pOut, Window* pWindow)
{
    *pOut = Rectangle(r.Left(), iFlipY(pWindow, r.Bottom()), r.Right(), iFlipY(pWindow, r.Top()));
}

int fRectsCross(const Rectangle& a, const Rectangle& b)
{
    // True when p reaches over the full height of q while staying within its width. Shared edges
    // count, so two equal rectangles cross.
    auto spans = [](const Rectangle& p, const Rectangle& q) {
        return p.Top() <= q.Top() && p.Bottom() >= q.Bottom() && p.Left() >= q.Left() && p.Right() <= q.Right();
    };
    return spans(a, b) || spans(b, a);
}

namespace {
// Widening one factor first makes the product 64 bits wide; 50000 by 50000 would not fit in 32
// signed bits.
int64_t Area(const Rectangle& r) { return static_cast<int64_t>(r.Width()) * r.Height(); }

// Answers 1 when a lies in b, or meets it and is smaller. Rectangles that lie apart give -1
// whichever comes first, so this is not the strict weak ordering that std::sort demands; the merge
// sort below does not depend on one.
int iCompareRects(const Rectangle& a, const Rectangle& b)
{
    if (Inside(a, b)) return 1;
    if (fRectsCross(a, b) || fAnyCornerInside(b, a)) {
        const int64_t aa = Area(a), ab = Area(b);
        if (aa < ab) return 1;
        if (aa == ab) return 0;
    }
    return -1;
}

// What the two orders read of an element, read once per sort: a comparison then makes no
// call of the element (its rectangle walks its parents), so that a sort of many elements
// costs their comparisons only.
struct SortKey {
    JnWinPnlElem* p;
    Rectangle r;
    int fSelected;
    int fDescendantSelected;
};

SortKey KeyOf(JnWinPnlElem* p) { return {p, p->GetRect(), p->fIsSelected(0), p->iGetSelectedCount() != 0}; }

int iCompareArea(const SortKey& a, const SortKey& b) { return iCompareRects(a.r, b.r); }

// Unselected elements come before selected ones, then those without a selected descendant before
// those with one. Only among equals does the area decide, reversed, so that a contained element
// precedes its container.
int iCompareAreaFlags(const SortKey& a, const SortKey& b)
{
    if (a.fSelected != b.fSelected) return a.fSelected ? 1 : -1;
    if (a.fDescendantSelected != b.fDescendantSelected) return a.fDescendantSelected ? 1 : -1;
    return -iCompareArea(a, b);
}

// Sorts the half-open range from lo to hi, and work must be at least hi long. In the plain area
// order two elements lying apart change places in a merge, since the comparison is negative for
// the right one.
void MergeSort(std::vector<SortKey>& v, std::vector<SortKey>& work, size_t lo, size_t hi,
               int (*pfn)(const SortKey&, const SortKey&))
{
    if (hi - lo < 2) return;
    const size_t mid = lo + (hi - lo) / 2;
    MergeSort(v, work, lo, mid, pfn);
    MergeSort(v, work, mid, hi, pfn);
    size_t i = lo, j = mid, k = lo;
    // The right one goes first only when it must come before the left one.
    while (i < mid && j < hi) work[k++] = pfn(v[j], v[i]) < 0 ? v[j++] : v[i++];
    while (i < mid) work[k++] = v[i++];
    while (j < hi) work[k++] = v[j++];
    std::copy(work.begin() + static_cast<std::ptrdiff_t>(lo), work.begin() + static_cast<std::ptrdiff_t>(hi),
              v.begin() + static_cast<std::ptrdiff_t>(lo));
}
} // namespace

int iCompareWinElemArea(JnWinPnlElem* a, JnWinPnlElem* b) { return iCompareArea(KeyOf(a), KeyOf(b)); }

int iCompareWinElemAreaFlags(JnWinPnlElem* a, JnWinPnlElem* b) { return iCompareAreaFlags(KeyOf(a), KeyOf(b)); }

void SortWinElems(std::vector<JnWinPnlElem*>& elems, int (*pfnCompare)(JnWinPnlElem*, JnWinPnlElem*))
{
    std::vector<SortKey> keys;
    keys.reserve(elems.size());
    for (JnWinPnlElem* p : elems) keys.push_back(KeyOf(p));
    std::vector<SortKey> work(keys.size());
    // The given function is not called but only recognised: the flags comparison picks its key
    // version, and anything else, null included, sorts by plain area.
    MergeSort(keys, work, 0, keys.size(), pfnCompare == iCompareWinElemAreaFlags ? iCompareAreaFlags : iCompareArea);
    for (size_t i = 0; i < keys.size(); ++i) elems[i] = keys[i].p;
}

namespace {
// The undo step of one creation: opened unless the caller holds one; ended when something
// was made, discarded when not.
class CreationStep {
public:
    explicit CreationStep(JnPanel* pPanel) : m_pPanel(pPanel)
    {
        // While the panel is already recording, this object opens nothing and its destructor does
        // nothing, so whoever opened the outer step decides its fate.
        if (m_pPanel && !m_pPanel->fIsRecording()) m_fOpened = m_pPanel->fBeginUndoStep();
    }
    // A copy would close the same step a second time in its destructor.
    CreationStep(const CreationStep&) = delete;
    CreationStep& operator=(const CreationStep&) = delete;
    ~CreationStep()
    {
        if (!m_fOpened) return;
        JnUndoStep* pStep = m_pPanel->pkGetCurrentUndoStep();
        // A step that was kept but recorded no operation is discarded too, so no empty entry is
        // left to undo.
        if (!m_fKeep || (pStep && pStep->rkGetOperations().empty()))
            m_pPanel->DiscardUndoStep();
        else
            m_pPanel->EndUndoStep();
    }
    void Keep() { m_fKeep = 1; }

private:
    JnPanel* m_pPanel;
    int m_fOpened = 0;
    int m_fKeep = 0;
};

JnPnlElem* pkCreatePlainElement(JnPanel* pPanel, int eType, const char* pszData)
{
    int eCreated = eType;
    // Outside a report, types 19 and 36 are both made as type 37 and told apart by their list
    // kind, 4 and 3; a type 37 asked for directly gets kind 1. On a report they keep their own
    // type and no kind is set.
    if ((eType == 19 || eType == 36) && pPanel->eGetDeviceType() != DT_REPORT) eCreated = 37;
    JnPnlElem* pElem = CreatePanelElement(pPanel, eCreated, pszData);
    if (!pElem) return nullptr;
    pElem->LoadFromTable();
    if (eCreated == 37) {
        const LONG lKind = eType == 19 ? 4 : eType == 36 ? 3 : 1;
        pElem->fSetPropertyValue(kPropListKind, lKind);
    }
    return pElem;
}

// The custom control of the file the user picks; the folder is kept for the next time.
JnPnlElem* pkCreateVbxElement(Window* pParent, JnPanel* pPanel)
{
    char szDir[260];
    GetDefault("Panel", "Last VBX Dir", "", szDir);
    JnFileDialog dialog(pParent, RyResText(kTxtPnlVbxFileFilter), 0, 1, RyResText(kTxtPnlVbxFileTitle), szDir);
    if (dialog.Result() != 1) return nullptr;
    const std::string strPath = dialog.GetFileName();
    if (strPath.empty()) return nullptr;
    const size_t at = strPath.find_last_of("\\/");
    // Stored before the element is made, so the folder is kept even if that fails, while a
    // cancelled dialog leaves the old one. A name without a separator stores an empty folder.
    SetDefault("Panel", "Last VBX Dir", at == std::string::npos ? "" : strPath.substr(0, at).c_str());
    JnPnlElem* pElem = CreatePanelElement(pPanel, 100, (strPath + ";<Control Name>").c_str());
    if (pElem) pElem->LoadFromTable();
    return pElem;
}

JnDevPair SizeOf(JnPnlElem* pElem)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(kPropSize);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    // The pair -1, -1 stands for no size, so an element without one before and after a layout
    // compares as unchanged.
    if (!pPair) return {-1, -1};
    return {static_cast<int>(pPair->GetPair().a), static_cast<int>(pPair->GetPair().b)};
}
} // namespace

JnPnlElem* pkCreateElementOfType(Window* pParent, int eType, int iMode, JnPnlElem* pAnchor, JnWinPanel*)
{
    RY_ASSERT(pAnchor && pAnchor->pkGetPanel(), return nullptr);
    JnPanel* pPanel = pAnchor->pkGetPanel();
    // Mode 1 puts the new element into the anchor, mode 0 inserts it in the anchor's parent at the
    // anchor, and other modes hand it back unattached.
    JnPnlElem* pParentElem = iMode == 1 ? pAnchor : pAnchor->pkGetParent();
    if ((iMode == 0 || iMode == 1) && !pParentElem) return nullptr;
    CreationStep step(pPanel);
    JnPnlElem* pElem = nullptr;
    switch (eType) {
    // Named through the naming dialog (a region always gets a new one here).
    case 3:
    case 13:
    case 20:
    case 25: {
        JnWinDlgPnlCreateElementWithName dlg(pParent, pPanel, eType, 0);
        pElem = dlg.pkRun();
        if (!pElem || !dlg.fCreated) return nullptr;
        break;
    }
    // A model field chosen in the Add Field dialog, added to the parent.
    case 23: {
        if (!pParentElem) return nullptr;
        JnWinDlgPnlGetField dlg(pParent, pParentElem);
        JnPnlElem* pField =
            dlg.fAccepted && dlg.pobjGetField() ? pkAddChosenField(pParentElem, dlg.pobjGetField()) : nullptr;
        // The field is already attached by pkAddChosenField, hence the early return past the
        // insertion below. The step opened there nests in this one and leaves the decision here,
        // so this one must be kept as well.
        if (pField) step.Keep();
        return pField;
    }
    // A control class chosen among the registered ones.
    case 110: pElem = pkInsertActiveXControl(pParent, eType, pAnchor, nullptr); break;
    case 100: pElem = pkCreateVbxElement(pParent, pPanel); break;
    default: pElem = pkCreatePlainElement(pPanel, eType, nullptr); break;
    }
    if (!pElem) return nullptr;
    if (iMode == 1)
        pParentElem->fAddPanelElement(pElem);
    else if (iMode == 0)
        pParentElem->Insert(pAnchor, pElem);
    else
        pParentElem = nullptr;
    if (pParentElem && pElem->fIsClass(2) && eType != 5 && eType != 20 && eType != 100 && eType != 110) {
        const JnDevPair sizeBefore = SizeOf(pParentElem);
        pParentElem->Layout(0, 0);
        // The grandparent is laid out only if the parent's height changed: 200 by 40 growing to
        // 200 by 60 reaches it, growing to 220 by 40 does not.
        if (SizeOf(pParentElem).y != sizeBefore.y)
            if (JnPnlElem* pGrand = pParentElem->pkGetParent()) pGrand->Layout(0, 0);
    }
    step.Keep();
    return pElem;
}

JnPnlElem* pkAddChosenField(JnPnlElem* pParent, JnObj* pField)
{
    RY_ASSERT(pParent && pParent->pkGetPanel() && pField, return nullptr);
    CreationStep step(pParent->pkGetPanel());
    JnPEChgeCommand cmd;
    JnContainer<JnObj> objs;
    objs.AddToTail(pField);
    JnContainer<JnPnlElem> made;
    // Success without any element made counts as failure too. The error names the parent and the
    // field, and the step is discarded on return.
    if (!pParent->fUIAddCtObj(&cmd, objs, made) || made.iGetLength() == 0) {
        char szField[JnObj::kNameBufLen];
        const char* pszField = pField->pszGetFullName(szField);
        if (pkRepoCallbacks())
            pkRepoCallbacks()->RaiseError(kMsgPnlRegionHasField, 1, pParent->Name(PN_SIMPLE).c_str(),
                                          pszField ? pszField : "");
        return nullptr;
    }
    step.Keep();
    return made.PeekHead();
}

// The answer is 0 in every case; a place that cannot take the drop, or a missing palette, differs
// only by the beep.
int fPropPaletteDrop(JnWinDragNDrop* pPalette, POINT pt)
{
    if (!pPalette || !pPalette->fCanDrop(pt)) RyGetModalService()->Beep();
    return 0;
}
