// Layout requests: the panel, regions, fields and list controls either run the default
// layout engine (panel/layout) or the stacking arrangement, which sets each element's
// layout position (69); an element without a position of its own shows that one.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"

#include "panel/layout/rylayoutitem.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/jnpnlutils.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include "resources/ids/panellayout.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// "Original Default Layout" of section "Panel", written back with the value read.
int iOriginalDefaultLayout()
{
    const int i = GetDefault("Panel", "Original Default Layout", 0);
    SetDefault("Panel", "Original Default Layout", i);
    return i;
}

// The result is 1 for stacking and 0 for the engine. Only algorithm 1 asks the stored default;
// algorithm 0, which the nested Layout calls pass, gives 1 and therefore stacks whatever that
// default says.
int iStackOption(PnlLayoutAlgorithm eAlgorithm) { return eAlgorithm == 1 ? iOriginalDefaultLayout() : 1; }

// Mode 4 is the one mode that can't reach the engine: each engine branch below requires this test
// to hold.
bool fWindowsMode(JnPanel* pPanel) { return pPanel->iGetMode() != 4; }

// An element without a visible value counts as visible through the fallback of 1. Any nonzero
// value passes here, whereas the region height loops accept exactly 1.
bool fVisible(JnPnlElem* pElem) { return !pElem->fIsDeleted() && lLayoutRead(pElem, kPropVisible, 1) != 0; }

JnDevPair Size(JnPnlElem* pElem) { return LayoutPair(pElem, kPropSize); }

JnObj* pobjLayoutObject(JnPnlElem* pElem, int iPropId)
{
    // The value wrapper is destroyed on return, so the object handed back must be kept alive by
    // someone else. A missing value or one of another type gives null.
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    return pValue ? pValue->pobjGetObj() : nullptr;
}

// The layout position (69). The label types of the shipped tables have none: a label takes the
// place as its own position, the stacking keeping labels around their data.
void SetLayoutPosition(JnPnlElem* pElem, int x, int y)
{
    SetLayoutPair(pElem, pElem->pkGetPropertyDef(kPropLayoutPosition) ? kPropLayoutPosition : kPropPosition, x, y);
}

// The layout position set, the own position removed first on reset.
void Place(JnPnlElem* pElem, int fReset, int x, int y)
{
    // The removal has to come first: for an element without property 69, SetLayoutPosition writes
    // the own position itself, and a later reset would wipe the place just set.
    if (fReset) ResetLayoutValue(pElem, kPropPosition);
    SetLayoutPosition(pElem, x, y);
}

std::vector<JnPnlElem*> Children(JnPnlElem* pElem)
{
    // The list is a copy in child order, so a caller can lay out or change elements without
    // disturbing the container it came from. It holds plain pointers and keeps no element alive.
    std::vector<JnPnlElem*> out;
    for (JnPnlElem* p : pElem->rkGetChildren())
        if (p->fIsValid() && !p->fIsDeleted()) out.push_back(p);
    return out;
}

JnPnlElem* pkRegionOf(JnPnlElem* pElem)
{
    // The search starts at the parent, so a region passed in does not find itself. The nearest
    // enclosing region wins, and null means there is none.
    for (JnPnlElem* p = pElem->pkGetParent(); p; p = p->pkGetParent())
        if (p->eGetType() == 3) return p;
    return nullptr;
}

JnPnlElem* pkChildOfType(JnPnlElem* pElem, PElemType eType)
{
    // There is no early exit, so with several children of the type the last one is returned.
    JnPnlElem* pFound = nullptr;
    for (JnPnlElem* p : Children(pElem))
        if (p->eGetType() == eType) pFound = p;
    return pFound;
}

JnDevPair Origin(JnPanel* pPanel) { return pPanel->pkGetDevice() ? pPanel->pkGetDevice()->ptGetOrigin() : JnDevPair{}; }

JnDevPair ElementGap(JnPanel* pPanel)
{
    return pPanel->pkGetDevice() ? pPanel->pkGetDevice()->dimGetElementSpacing() : JnDevPair{};
}

// Child fields of a field, stacked from the origin, their own children alike.
void StackChildFields(JnPnlElem* pParent, PElemType eType, int fReset, bool fHorizontal)
{
    JnPanel* pPanel = pParent->pkGetPanel();
    const JnDevPair origin = Origin(pPanel);
    const JnDevPair gap = ElementGap(pPanel);
    int x = origin.x;
    int y = origin.y;
    for (JnPnlElem* p : Children(pParent)) {
        if (p->eGetType() != eType) continue;
        Place(p, fReset, x, y);
        // Nested fields are placed before the size of p is read, because a field that sizes itself
        // to its children may change its extent. Each level starts again at the device origin, not
        // at the place of p. With origin 0, gap 5 and widths 40 and 30, horizontal siblings land
        // at 0 and 45.
        StackChildFields(p, eType, fReset, fHorizontal);
        const JnDevPair size = Size(p);
        if (fHorizontal)
            x += size.x + gap.x;
        else
            y += gap.y + size.y;
    }
}

// Runs the engine on one region or field of a Windows panel.
void EngineForRegion(JnPnlElem* pRegion, int fReset)
{
    JnPanel* pPanel = pRegion->pkGetPanel();
    // This item only supplies the panel's settings to the region below; it is not laid out itself.
    RyPanelLayoutItem settings(pPanel, 0, fReset);
    RECT out;
    if (pRegion->fIs(kPropRegionKind, 1)) {
        RyGridRegionLayoutItem item(pRegion, 1);
        item.LayoutAtWithReset(out, &settings.rkGetSettings(), 0, 0, fReset);
    } else {
        RyRegionLayoutItem item(pRegion, 1);
        item.SetKeepPosition(1);
        item.LayoutAtWithReset(out, &settings.rkGetSettings(), 0, 0, fReset);
    }
}

void EngineForField(JnPnlElem* pField, int fReset)
{
    JnPnlElem* pRegion = pkRegionOf(pField);
    // The engine needs the region's settings, so a field outside any region is left as it is.
    if (!pRegion) return;
    JnPanel* pPanel = pField->pkGetPanel();
    RyPanelLayoutItem settings(pPanel, 0, fReset);
    RECT out;
    if (pRegion->fIs(kPropRegionKind, 1)) {
        RyGridRegionLayoutItem region(pRegion, 0);
        // The region item is built to carry settings down from the panel to the field and is not
        // laid out. The reset flag is written after Inherit, so the caller's value holds whatever
        // was inherited.
        region.rkGetSettings().Inherit(settings.rkGetSettings());
        region.rkGetSettings()[RyLayoutSettings::kReset] = fReset;
        RyGridFieldLayoutItem item(pField);
        item.LayoutAt(out, &region.rkGetSettings(), 0, 0);
    } else {
        RyRegionLayoutItem region(pRegion, 0);
        region.SetKeepPosition(1);
        region.rkGetSettings().Inherit(settings.rkGetSettings());
        region.rkGetSettings()[RyLayoutSettings::kReset] = fReset;
        RyFieldLayoutItem item(pField);
        item.rkGetSettings()[RyLayoutSettings::kReset] = fReset;
        item.LayoutAt(out, &region.rkGetSettings(), 0, 0);
    }
}
} // namespace

int JnPanel::iGetOtherRegionsHeight(JnPnlElem* pRegion)
{
    const int iUnits = iGetUnits();
    const bool fWindows = fWindowsMode(this);
    // Heights are added up in pixels for a Windows panel. The previous units come back at the end,
    // so an early return added between the two calls would leave the panel in the wrong units.
    if (fWindows) SetUnits(PU_PIXELS);
    const int iSpacing = m_pDevice ? m_pDevice->dimGetRegionSpacing().y : 0;
    int iHeight = 0;
    for (JnPnlElem* p : Children(this)) {
        if (p->eGetType() != 3 || p == pRegion || lLayoutRead(p, kPropVisible, 1) != 1) continue;
        int f = 0;
        const LONG lHeight = lLayoutRead(p, kPropBandHeight, 0, &f);
        // A region without a band height adds neither height nor spacing. Two other regions of 100
        // and 50 with a spacing of 10 give 170, the spacing being counted after the last one too.
        if (f) iHeight += static_cast<int>(lHeight) + iSpacing;
    }
    if (fWindows) SetUnits(iUnits);
    return iHeight;
}

void JnPanel::Layout(int fReset, PnlLayoutAlgorithm eAlgorithm)
{
    // A layout asked for during loading does nothing and leaves the skip flag set for the next
    // call.
    if (fGetFlag(kFlagLoading)) return;
    const bool fSkip = fGetFlag(kFlagSkipLayout);
    // Default sizes are measured before anything is placed, since the stacking below advances by
    // element sizes.
    if (!fSkip && m_pDevice)
        for (const auto& pEntry : m_types) {
            if (!pEntry) continue;
            // The elements are copied out so that writing sizes cannot invalidate the iteration.
            const std::vector<JnPnlElem*> elems(pEntry->rkGetElements().begin(), pEntry->rkGetElements().end());
            for (JnPnlElem* p : elems) {
                if (p == this || !p->fIsVisible() || !p->fIsClass(2)) continue;
                const JnDevPair size = m_pDevice->dimGetDefaultSize(p);
                // A control whose type has no default size property keeps the measured size in the
                // object; the other elements store it as a property.
                if (auto* pCtrl = dynamic_cast<JnPECtrl*>(p); pCtrl && !p->pkGetPropertyDef(kPropDefaultSize))
                    pCtrl->SetMeasuredSize(size.x, size.y);
                else
                    SetLayoutPair(p, kPropDefaultSize, size.x, size.y);
            }
        }
    const int iOpt = iStackOption(eAlgorithm);
    const DevType eDev = eGetDeviceType();
    // Regions are laid out before ArrangeRegions, which needs their final heights. On a Windows
    // panel using the engine they are passed over here, because the engine run in ArrangeRegions
    // covers the whole panel. The skip flag holds back region layout for reports only.
    if ((eDev != DT_REPORT && (!fWindowsMode(this) || iOpt == 1)) || (eDev == DT_REPORT && !fSkip))
        for (JnPnlElem* p : Children(this))
            if (p->eGetType() == 3) p->Layout(fReset, 0);
    ArrangeRegions(fReset, eAlgorithm);
    // The skip flag is good for one completed layout.
    ClearFlag(kFlagSkipLayout);
}

void JnPanel::ArrangeRegions(int fReset, PnlLayoutAlgorithm eAlgorithm)
{
    const std::vector<JnPnlElem*> children = Children(this);
    const JnDevPair spacing = m_pDevice ? m_pDevice->dimGetRegionSpacing() : JnDevPair{};
    if (eGetDeviceType() == DT_REPORT) {
        const int iUnits = iGetUnits();
        const bool fWindows = fWindowsMode(this);
        if (fWindows) SetUnits(PU_PIXELS);
        int y = 0;
        for (JnPnlElem* p : children) {
            if (p->eGetType() != 3) continue;
            // The reset comes before the visibility test, so a hidden region loses its own
            // position but receives no new place.
            if (fReset) ResetLayoutValue(p, kPropPosition);
            if (lLayoutRead(p, kPropVisible, 1) != 1) continue;
            SetLayoutPosition(p, 0, y);
            int f = 0;
            const LONG lHeight = lLayoutRead(p, kPropBandHeight, 0, &f);
            // Bands follow one another at x 0. Heights of 100 and 50 with a spacing of 10 put the
            // regions at 0 and 110 and a third at 170. A region without a band height is placed
            // but does not advance y.
            if (f) y += static_cast<int>(lHeight) + spacing.y;
        }
        if (fWindows) SetUnits(iUnits);
        return;
    }
    int flags = 0;
    const LONG lApply = lLayoutRead(this, kPropApplyPanelLayoutOnLoad, 0, &flags);
    int iOpt = 1;
    // An explicit request for algorithm 1 follows the stored default and never raises the question
    // below.
    if (eAlgorithm == 1)
        iOpt = iOriginalDefaultLayout();
    else if (lApply == 1 && fIsPanelMigration()) {
        // The user is asked only when the panel holds the apply value itself and is not yet
        // loaded. Any answer but Yes, or no modal service, keeps the stacking. In the remaining
        // cases the engine is chosen without asking. Choosing it here also switches the reset off,
        // so existing positions are not removed.
        if ((flags & PF_OWN) && !fIsLoaded()) {
            RyModalService* pModal = RyGetModalService();
            if (pModal && pModal->MessageBox(RyResText(kMsgPnlApplyLayoutLocal), RyResText(kTxtPnlApplyLayoutCaption),
                                             MB_YESNO | MB_ICONQUESTION, nullptr) == IDYES) {
                iOpt = 0;
                fReset = 0;
            }
        } else {
            iOpt = 0;
            fReset = 0;
        }
    }
    // A panel in mode 4 falls through to the stacking even when the engine was chosen above.
    if (fWindowsMode(this) && iOpt == 0) {
        auto pItem = std::make_unique<RyPanelLayoutItem>(this, 1, fReset);
        RECT out;
        pItem->LayoutAt(out, nullptr, 0, 0);
        return;
    }
    // Without a device the unit is 4, so the first region goes to (12, 8). With that unit, a
    // region 100 high and a spacing of 10 put the next one at y 118.
    const int iUnit = m_pDevice ? m_pDevice->iGetGridSize() : 4;
    const int x = 3 * iUnit;
    int y = 2 * iUnit;
    for (JnPnlElem* p : children) {
        if (p->eGetType() != 3) continue;
        if (fReset) ResetLayoutValue(p, kPropPosition);
        SetLayoutPosition(p, x, y);
        int f = 0;
        const JnDevPair size = LayoutPair(p, kPropSize, {}, &f);
        // A region with no size or a negative height does not move the next one down, so both get
        // the same y. Hidden regions are not passed over here, unlike in a report.
        if (f && size.y >= 0) y += size.y + spacing.y;
    }
}

void JnPEBasicRegion::Layout(int fReset, PnlLayoutAlgorithm eAlgorithm)
{
    JnPanel* pPanel = m_pPanel;
    if (!pPanel || pPanel->fGetFlag(JnPanel::kFlagLoading) || !fVisible(this)) return;
    const int iOpt = iStackOption(eAlgorithm);
    const bool fReport = pPanel->eGetDeviceType() == DT_REPORT;
    // Reports and mode 4 panels always stack. The engine is left for other panels when the option
    // is not 1.
    if (!(fReport || !fWindowsMode(pPanel) || iOpt == 1)) {
        EngineForRegion(this, fReset);
        return;
    }
    // Fields are laid out first because the placing below reads their sizes. They get a reset of
    // 0, so this region's reset reaches its direct children and not the elements inside them.
    for (JnPnlElem* p : Children(this))
        if (p->fIsClass(6)) p->Layout(0, 0);
    const JnDevPair origin = Origin(pPanel);
    const JnDevPair gap = ElementGap(pPanel);
    if (fIs(kPropRegionKind, 1)) {
        // In a grid on a Windows panel that is not a report no column positions are set; there
        // each field stores a column width in its own Layout instead.
        if (fReport || !fWindowsMode(pPanel)) {
            const int x0 = origin.x + static_cast<int>(std::max<LONG>(lLayoutRead(pPanel, kPropLeftMargin), 0));
            // This is the right edge that columns may not cross, the panel width less its right
            // margin. Negative margins count as 0.
            const int iLine =
                Size(pPanel).x - static_cast<int>(std::max<LONG>(lLayoutRead(pPanel, kPropRightMargin), 0));
            const bool fSizeToHeadings = fReport && lLayoutRead(this, kPropKeepPosition) == 1;
            const bool fWrap = lLayoutRead(this, kPropBounding) == 1;
            const JnDevPair colGap = LayoutPair(this, kPropFieldBuffer);
            int x = x0;
            int y = origin.y;
            int iRow = 0;
            for (JnPnlElem* p : Children(this)) {
                if (!p->fIsClass(6)) continue;
                if (fReset) ResetLayoutValue(p, kPropPosition);
                const JnDevPair size = Size(p);
                int w = size.x;
                // A report column can be widened to its heading and its first data control. A
                // field of 50 with a heading of 80 and data of 60 takes 80; further data controls
                // are not looked at.
                if (fSizeToHeadings) {
                    if (JnPnlElem* pTop = pkChildOfType(p, 40)) w = std::max(w, Size(pTop).x);
                    for (JnPnlElem* pData : Children(p))
                        if (pData->fIsClass(3)) {
                            w = std::max(w, Size(pData).x);
                            break;
                        }
                }
                iRow = std::max(iRow, size.y);
                // The test includes the gap after the column. With a start of 0, an edge of 200, a
                // gap of 5 and columns of 90, the first two stand at 0 and 95; the third would end
                // at 285 and begins a new row at 0.
                if (fWrap && x + colGap.x + w > iLine) {
                    y += iRow;
                    x = x0;
                    iRow = 0;
                }
                SetLayoutPosition(p, x, y);
                x += colGap.x + w;
                if (x < 0) x += 32768;
                if (!fWindowsMode(pPanel)) x += gap.x;
            }
        }
    } else {
        int x = origin.x + static_cast<int>(std::max<LONG>(lLayoutRead(this, kPropLeftMargin), 0));
        int y = origin.y + static_cast<int>(std::max<LONG>(lLayoutRead(this, kPropTopMargin), 0));
        // In a report the left margin comes from the panel instead of the region, and stacking
        // starts at the top of the band.
        if (fReport) {
            x = origin.x + static_cast<int>(std::max<LONG>(lLayoutRead(pPanel, kPropLeftMargin), 0));
            y = 0;
        }
        for (JnPnlElem* p : Children(this)) {
            if (p->eGetType() != 23) continue;
            Place(p, fReset, x, y);
            y += Size(p).y + gap.y;
        }
    }
    if (fReport) {
        int iExtent = -1;
        for (JnPnlElem* p : Children(this))
            if (p->fIsClass(2)) iExtent = std::max(iExtent, LayoutPair(p, kPropPosition).y + Size(p).y);
        // The band only grows. With children ending at 40 and 65, a band of 50 becomes 65 and a
        // band of 80 stays. An empty region yields -1 and so does not shrink an existing band.
        if (iExtent > lLayoutRead(this, kPropBandHeight)) SetLayoutNumber(this, kPropBandHeight, iExtent);
    }
    SetLayoutNumber(this, kPropLaidOut, 1);
}

void JnPEField::PlaceTopLabel(JnDevPair& out, JnPnlElem* pLabel, int x, int fReset)
{
    JnPanel* pPanel = m_pPanel;
    const JnDevPair origin = pPanel ? Origin(pPanel) : JnDevPair{};
    // The place is computed before the label is checked, so a caller gets a usable result even
    // with a null label.
    out = {origin.x + x, origin.y + static_cast<int>(std::max<LONG>(lLayoutRead(this, kPropTopMargin), 0))};
    if (!pLabel) return;
    if (pPanel && pPanel->eGetDeviceType() == DT_REPORT) {
        // The field's width without the label: a field that sizes itself to its children
        // would otherwise widen by the label's last place and move the label again.
        int w = Size(this).x;
        if (fSizesItself()) {
            LONG lWidth = -1, lHeight = -1;
            GetFittedSize(lWidth, lHeight, pLabel);
            // A negative width means that nothing was fitted, and the field's current width stays
            // in use.
            if (lWidth >= 0) w = static_cast<int>(lWidth);
        }
        const int lw = Size(pLabel).x;
        // The alignment moves the label within the field's width and puts it at y 0. With a field
        // of 100 and a label of 40, cases 0, 1 and 2 give x 0, 30 and 60.
        switch (lLayoutRead(pLabel, kPropLabelAlignment)) {
        case 0: out = {0, 0}; break;
        case 1: out = {w / 2 - lw / 2, 0}; break;
        case 2: out = {w - lw, 0}; break;
        case 3:
            if (JnObj* pField = pobjLayoutObject(this, kPropFieldObject)) {
                const int n = iGetFieldDecimals(pField);
                // For decimal alignment the label stops short of the right edge by the room of the
                // decimals. In mode 4 that is one unit per decimal: width 20, label 8 and 2
                // decimals give x 10. In Windows mode the device measures that many characters and
                // the result is converted to panel units.
                int iOffset = n;
                if (fWindowsMode(pPanel) && pPanel->pkGetDevice()) {
                    iOffset = pPanel->pkGetDevice()->iGetCharsWidth(n, pLabel);
                    ConvertCoordUnits(pLabel, 0, true, iOffset);
                }
                out = {w - lw - iOffset, 0};
            } else
                out.y = 0;
            break;
        default: out.y = 0; break;
        }
    }
    if (fReset) ResetLayoutValue(pLabel, kPropPosition);
    SetLayoutPosition(pLabel, out.x, out.y);
}

void JnPEField::Layout(int fReset, PnlLayoutAlgorithm eAlgorithm)
{
    JnPanel* pPanel = m_pPanel;
    if (!pPanel) return;
    const int iOpt = iStackOption(eAlgorithm);
    if (fWindowsMode(pPanel) && pPanel->eGetDeviceType() != DT_REPORT && iOpt == 0) {
        EngineForField(this, fReset);
        return;
    }
    JnPnlElem* pRegion = pkRegionOf(this);
    JnPnlElem* pLeft = pkChildOfType(this, 39);
    JnPnlElem* pTop = pkChildOfType(this, 40);
    JnPnlElem* pRight = pkChildOfType(this, 41);
    const JnDevPair origin = Origin(pPanel);
    const JnDevPair gap = ElementGap(pPanel);
    JnPnlDevice* pDevice = pPanel->pkGetDevice();
    const int iLabelGap = pDevice ? pDevice->iGetLabelGap() : 0;
    const int iTrailerGap = pDevice ? pDevice->iGetTrailerGap() : 0;
    JnPnlElem* pFirstData = nullptr;
    for (JnPnlElem* p : Children(this))
        if (p->fIsClass(3)) {
            pFirstData = p;
            break;
        }
    JnDevPair at;
    if (pRegion && pRegion->fIs(kPropRegionKind, 1)) {
        if (fWindowsMode(pPanel) && pPanel->eGetDeviceType() != DT_REPORT) {
            if (fReset) ResetLayoutValue(this, kPropColumnWidth);
            const JnDevPair size = pDevice ? pDevice->dimGetDefaultSize(this) : JnDevPair{};
            // A grid column is the field's default width plus 16, so 80 gives 96. Labels are not
            // placed in this branch, which returns early.
            SetLayoutNumber(this, kPropColumnWidth, size.x + 16);
            for (JnPnlElem* p : Children(this))
                if (p->eGetType() == 47) p->Layout(fReset, 0);
            SetLayoutNumber(this, kPropLaidOut, 1);
            return;
        }
        // Data starts one unit past the left label, so a label of 30 gives 31. Without a left
        // label it starts at 0.
        const int b = pLeft ? Size(pLeft).x + 1 : 0;
        if (JnPnlElem* pHeading = pkChildOfType(this, 48)) PlaceTopLabel(at, pHeading, b, fReset);
        int iDataTop = origin.y;
        if (pTop) {
            // This place is provisional and makes room for the data below; the PlaceTopLabel call
            // at the end of the branch sets the final one.
            Place(pTop, fReset, b, origin.y);
            iDataTop += Size(pTop).y;
        }
        int y = iDataTop;
        for (JnPnlElem* p : Children(this)) {
            if (!p->fIsClass(3)) continue;
            // Each control is laid out before it is placed and measured, so y advances by the size
            // its own layout produced.
            p->Layout(fReset, 0);
            Place(p, fReset, b, y);
            y += Size(p).y;
        }
        int x = b;
        for (JnPnlElem* p : Children(this)) {
            if (p->eGetType() != m_eType) continue;
            p->Layout(fReset, 0);
            Place(p, fReset, x, y);
            StackChildFields(p, m_eType, fReset, true);
            x += Size(p).x + gap.x;
        }
        if (pRight) Place(pRight, fReset, x + (pFirstData ? Size(pFirstData).x : 0) + iTrailerGap, iDataTop);
        if (pLeft) Place(pLeft, fReset, origin.x, iDataTop);
        if (pTop) PlaceTopLabel(at, pTop, b, fReset);
        SetLayoutNumber(this, kPropLaidOut, 1);
        return;
    }
    const int left = static_cast<int>(std::max<LONG>(lLayoutRead(this, kPropLeftMargin), 0));
    const int top = static_cast<int>(std::max<LONG>(lLayoutRead(this, kPropTopMargin), 0));
    // The width of the label column comes from the panel and not from the label, so data lines up
    // across fields. Without a left label only the margin counts.
    const int l = pLeft ? static_cast<int>(lLayoutRead(pPanel, kPropLeftLabelWidth)) + left : left;
    int iDataTop = origin.y + top;
    // A hidden top label takes no room above the data, though it still gets a place at the end.
    if (pTop && fVisible(pTop)) {
        PlaceTopLabel(at, pTop, l, fReset);
        iDataTop = at.y + Size(pTop).y;
    }
    // The gap is added when a label or a margin pushes the data in. A label width of 100, a margin
    // of 8 and a gap of 6 give 114, while 0 stays 0.
    const int dx = l + (l != 0 ? iLabelGap : 0);
    int y = iDataTop;
    const bool fTwips = pPanel->eGetDeviceType() == DT_REPORT && fWindowsMode(pPanel);
    for (JnPnlElem* p : Children(this)) {
        if (!p->fIsClass(3)) continue;
        p->Layout(fReset, 0);
        const int iUnits = pPanel->iGetUnits();
        if (fTwips) pPanel->SetUnits(PU_TWIPS);
        Place(p, fReset, dx, y);
        if (fTwips) pPanel->SetUnits(iUnits);
        y += Size(p).y;
    }
    for (JnPnlElem* p : Children(this)) {
        if (p->eGetType() != m_eType) continue;
        p->Layout(fReset, 0);
        Place(p, fReset, dx, y);
        StackChildFields(p, m_eType, fReset, false);
        y += gap.y + Size(p).y;
    }
    if (pRight) Place(pRight, fReset, dx + (pFirstData ? Size(pFirstData).x : 0) + iTrailerGap, iDataTop);
    if (pLeft) Place(pLeft, fReset, origin.x + left, iDataTop);
    // The label is placed a second time because the width of a field that sizes itself is settled
    // only once its data and child fields are in place. The first call served to find where the
    // data starts.
    if (pTop) PlaceTopLabel(at, pTop, l, fReset);
    SetLayoutNumber(this, kPropLaidOut, 1);
}

void JnPEListCtrl::Layout(int fReset, PnlLayoutAlgorithm)
{
    // Other list styles keep their children's positions untouched. In style 2 the children of type
    // 38 are stacked from 0 without gaps.
    if (lGetListStyle() != 2) return;
    int y = 0;
    for (JnPnlElem* p : Children(this)) {
        if (p->eGetType() != 38) continue;
        Place(p, fReset, 0, y);
        y += Size(p).y;
    }
}
