// The default layout engine: items built from the panel's elements, measured and placed in
// one pass, written back when deleted.
#include "panel/layout/rylayoutitem.h"

#include "panel/data/jnpanel.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/ryresource.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryentvwcache.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"

#include "resources/ids/panellayout.h"
#include "tables/rypnpids.h"

#include <strings.h>

#include <algorithm>

namespace {
using S = RyLayoutSettings;

bool fShown(JnPnlElem* pElem) { return !pElem->fIsDeleted() && pElem->fIsVisible(); }

// A negative stored margin counts as 0, so a margin can widen an item's extent but never shrink
// it.
int iMargin(JnPnlElem* pElem, int iPropId) { return static_cast<int>(std::max<LONG>(lLayoutRead(pElem, iPropId), 0)); }

void Offset(RECT& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Both rectangles must be in the same coordinates. An all-zero rectangle is not skipped as empty:
// it pulls the result to the origin, so callers leave out what does not exist.
void Union(RECT& r, const RECT& other)
{
    r.left = std::min(r.left, other.left);
    r.top = std::min(r.top, other.top);
    r.right = std::max(r.right, other.right);
    r.bottom = std::max(r.bottom, other.bottom);
}

// Null when the element belongs to no panel; callers then fall back to fixed values.
JnPnlDevice* pkDevice(JnPnlElem* pElem) { return pElem->pkGetPanel() ? pElem->pkGetPanel()->pkGetDevice() : nullptr; }

// The region settings loaded from the element, defaults where unset.
void LoadRegionSettings(JnPnlElem* pRegion, RyLayoutSettings& s)
{
    // Each setting gets a value here, so Inherit, which fills only those at -1, leaves a region
    // its own direction and spacing even where the panel's differ.
    s[S::kAlignLeft] = lLayoutRead(pRegion, kPropAlignOnLongestLeftLabel, 1);
    s[S::kDirection] = lLayoutRead(pRegion, kPropLayoutDirection, 0);
    s[S::kLabelVirtuals] = lLayoutRead(pRegion, kPropLabelVirtuals, 1);
    s[S::kRepositionVirtuals] = lLayoutRead(pRegion, kPropRepositionVirtuals, 0);
    const JnDevPair spacing = LayoutPair(pRegion, kPropFieldSpacing, {4, 4});
    s[S::kFieldSpacingX] = spacing.x;
    s[S::kFieldSpacingY] = spacing.y;
}
} // namespace

// Fills the settings still unset (-1) from the parent; what the item has set itself stays. An X
// and Y pair is inherited as one, and its X half decides: a field spacing of (-1, 6) under a
// parent's (4, 8) becomes (4, 8), while (4, -1) stays as it is. This relies on the enum order: the
// partner of each field in kPairs must be the next enumerator.
void RyLayoutSettings::Inherit(const RyLayoutSettings& parent)
{
    static constexpr Field kPairs[] = {kAvailWidth, kStartX, kRegionSpacingX, kFieldSpacingX, kButtonSpacingX};
    for (int i = 0; i < kCount; ++i) {
        const auto f = static_cast<Field>(i);
        if (std::find(std::begin(kPairs), std::end(kPairs), f) != std::end(kPairs)) {
            const auto g = static_cast<Field>(i + 1);
            if ((*this)[f] == -1) {
                (*this)[f] = parent[f];
                (*this)[g] = parent[g];
            }
            // Steps over the partner, which would otherwise be inherited by itself in the next
            // round.
            ++i;
            continue;
        }
        if ((*this)[f] == -1) (*this)[f] = parent[f];
    }
}

// ---- The base item

RyLayoutItem::RyLayoutItem(JnPnlElem* pElem) : m_pElem(pElem)
{
    // The stored size is the item's extent while it has no children; with children, Arrange
    // measures those instead.
    int f = 0;
    const JnDevPair size = LayoutPair(pElem, kPropSize, {}, &f);
    if (f) {
        m_cx = size.x;
        m_cy = size.y;
        m_fSizeFound = 1;
    }
}

// Derived destructors that write first have set m_fWritten, so the position is not written twice.
// The children go last, which keeps the order of parent before child.
RyLayoutItem::~RyLayoutItem()
{
    if (!m_fWritten) WritePosition();
    m_children.clear();
}

// Stores the computed position once. A position the element owns is kept unless the layout is a
// reset; one that comes from elsewhere is overridden by an own value.
void RyLayoutItem::WritePosition()
{
    m_fWritten = 1;
    if (m_fKeepPosition || !m_pElem) return;
    const int fReset = m_settings[S::kReset] == 1;
    // This comes before the test for a placed item, so a reset removes the stored position even of
    // an item that the layout never placed.
    if (fReset) ResetLayoutValue(m_pElem, kPropPosition);
    if (!fIsPlaced()) return;
    int f = 0;
    m_pElem->ReadValue(kPropPosition, &f);
    if ((f & PF_OWN) == 0 || fReset) SetLayoutPair(m_pElem, kPropPosition, m_x, m_y);
}

// Places the children one after another and returns in out the rectangle they take, starting at x,
// y. Each child adds its gap, the last one too, so callers that want a tight edge take it off
// again. Two children of 100 by 20 stacked from (0, 0) with gaps of 4 stand at (0, 0) and (0, 24),
// and out ends at (104, 48). Callers that have already inherited pass a null pParent.
void RyLayoutItem::Arrange(RECT& out, const RyLayoutSettings* pParent, int x, int y, int padLeft, int padTop,
                           int padRight, int padBottom, int gapX, int gapY, int fHorizontal)
{
    if (pParent) m_settings.Inherit(*pParent);
    out = {x, y, x, y};
    int px = x + padLeft;
    int py = y + padTop;
    int sx = px;
    int sy = py;
    const bool fWrap = m_settings[S::kWrap] == 1;
    const bool fReposition = m_settings[S::kRepositionVirtuals] == 1;
    // A leaf takes its stored size; this is where a label's or a data control's extent comes from.
    if (m_children.empty()) {
        out.right += m_cx;
        out.bottom += m_cy;
    }
    for (const auto& pChild : m_children) {
        RECT r;
        // Measured at the origin, so the right and bottom edges are the child's width and height.
        // Its position can be set only afterwards, since wrapping depends on that size.
        pChild->LayoutAt(r, &m_settings, 0, 0);
        const int w = static_cast<int>(r.right);
        const int h = static_cast<int>(r.bottom);
        if (fHorizontal) {
            // A new row starts below the lowest child so far; out.bottom already holds the
            // vertical gap.
            if (fWrap && px + w > m_settings[S::kAvailWidth]) {
                px = x + padLeft;
                py = static_cast<int>(out.bottom);
            }
            pChild->SetPosition(px, py);
            px += w + gapX;
            out.right = std::max<LONG>(out.right, px);
            out.bottom = std::max<LONG>(out.bottom, py + h + gapY);
        } else if (pChild->fIsVirtualField() && fReposition) {
            // A virtual field goes to the right of the last ordinary field, further ones below it.
            // After a field of 100 by 20 at (0, 0) with gaps of 4, two virtual fields 20 high
            // stand at (104, 0) and (104, 24). py moves down to 48 with them, so the next ordinary
            // field starts below both.
            pChild->SetPosition(sx, sy);
            sy += h + gapY;
            py = std::max(py, sy);
            out.right = std::max<LONG>(out.right, sx + w + gapX);
            out.bottom = std::max<LONG>(out.bottom, py);
        } else {
            // The vertical counterpart: a new column starts right of the widest child so far, with
            // the gap already in out.right.
            if (fWrap && py + h > m_settings[S::kAvailHeight]) {
                py = y + padTop;
                px = static_cast<int>(out.right);
            }
            pChild->SetPosition(px, py);
            // Remembers the place beside this field for virtual fields that may follow it.
            sx = px + w + gapX;
            sy = py;
            py += h + gapY;
            out.right = std::max<LONG>(out.right, sx);
            out.bottom = std::max<LONG>(out.bottom, py);
        }
    }
    out.right += padRight;
    out.bottom += padBottom;
}

// Lays the item out without padding or gaps. The direction is taken from the parent directly,
// because the item's own settings are filled only inside Arrange.
void RyLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y)
{
    const RyLayoutSettings& s = pParent ? *pParent : m_settings;
    Arrange(out, pParent, x, y, 0, 0, 0, 0, 0, 0, s[S::kDirection] == 1);
}

// ---- The panel

RyPanelLayoutItem::RyPanelLayoutItem(JnPanel* pPanel, int fCreateChildren, int fReset) : RyLayoutItem(pPanel)
{
    // Settings must be loaded before the children are made, since CreateChildItems reads the
    // button layout from them. The reset flag is set on the panel's item alone and reaches the
    // other items through Inherit while they are laid out.
    LoadSettings();
    m_settings[S::kReset] = fReset;
    if (fCreateChildren) CreateChildItems();
}

RyPanelLayoutItem::~RyPanelLayoutItem()
{
    // Each item writes before its children.
    WritePosition();
    // The children are deleted here, after the panel's own write; each writes its result in its
    // destructor. Nothing reaches the elements before the item is deleted, so whoever reads the
    // positions must end the item's life first.
    m_buttons.clear();
    m_children.clear();
}

void RyPanelLayoutItem::LoadSettings()
{
    JnPanel* pPanel = static_cast<JnPanel*>(m_pElem);
    JnPnlDevice* pDevice = pPanel->pkGetDevice();
    // Without a device the panel still gets usable values: a unit of 4, regions 8 apart and fields
    // 4 apart vertically.
    const int iUnit = pDevice ? pDevice->iGetGridSize() : 4;
    const JnDevPair regionSpacing = pDevice ? pDevice->dimGetRegionSpacing() : JnDevPair{0, 8};
    const JnDevPair elementGap = pDevice ? pDevice->dimGetElementSpacing() : JnDevPair{0, 4};
    RyLayoutSettings& s = m_settings;
    s[S::kVerticalRegions] = lLayoutRead(pPanel, kPropLayoutDirection, 0) == 0 ? 1 : 0;
    s[S::kWrap] = lLayoutRead(pPanel, kPropWrapRegions, 0);
    s[S::kAlignLeft] = 1;
    s[S::kButtonLayout] = lLayoutRead(pPanel, kPropButtonLayout, 0);
    s[S::kDirection] = lLayoutRead(pPanel, kPropLayoutDirection, 0);
    s[S::kPanelItem] = 1;
    s[S::kLabelVirtuals] = 1;
    s[S::kRepositionVirtuals] = 0;
    s[S::kUnit] = iUnit;
    // The default start depends on the grid: with a unit of 4 the first region starts at (8, 0).
    const JnDevPair start = LayoutPair(pPanel, kPropRegionStartPoint, {2 * iUnit, 0});
    s[S::kStartX] = start.x;
    s[S::kStartY] = start.y;
    const JnDevPair spacing = LayoutPair(pPanel, kPropRegionSpacing, regionSpacing);
    s[S::kRegionSpacingX] = spacing.x;
    s[S::kRegionSpacingY] = spacing.y;
    s[S::kFieldSpacingX] = 4;
    s[S::kFieldSpacingY] = elementGap.y;
    const JnDevPair buttons = LayoutPair(pPanel, kPropButtonSpacing, {10, 10});
    s[S::kButtonSpacingX] = buttons.x;
    s[S::kButtonSpacingY] = buttons.y;
    s[S::kLabelDataGap] = pDevice ? pDevice->iGetLabelGap() : 0;
    s[S::kDataLabelGap] = pDevice ? pDevice->iGetTrailerGap() : 0;
    s[S::kLeftLabelWidth] = lLayoutRead(pPanel, kPropLeftLabelWidth, 50);
    // The working area: the panel's size less the frame, the caption and the bars it shows.
    const JnDevPair size = LayoutPair(pPanel, kPropSize, {100, 0});
    // With no stored size the width is 100 - 13 = 87.
    m_iWorkWidth = size.x - 13;
    m_iWorkHeight = size.y - kLayoutCaptionHeight;
    int fStyle = 0;
    const LONG lStyle = lLayoutRead(pPanel, kPropPanelStyle, 0, &fStyle);
    // The bars cost height only when a panel style is found and is none of these three. A tool bar
    // counts unless marked as not present; the others count as long as they are not deleted.
    if (fStyle && lStyle != 3 && lStyle != 5 && lStyle != 6)
        for (JnPnlElem* p : pPanel->rkGetChildren()) {
            if (p->fIsDeleted()) continue;
            if (p->eGetType() == 33 && lLayoutRead(p, kPropPresent, 1) != 0)
                m_iWorkHeight -= kLayoutToolBarHeight;
            else if (p->eGetType() == 32)
                m_iWorkHeight -= kLayoutStatusBarHeight;
            else if (p->eGetType() == 24)
                m_iWorkHeight -= 2 * kLayoutBorderHeight + kLayoutMenuHeight;
        }
    // The available area starts as the whole working area; LayoutAt takes the buttons' share from
    // it, while the work members keep the full size.
    s[S::kAvailWidth] = m_iWorkWidth;
    s[S::kAvailHeight] = m_iWorkHeight;
}

void RyPanelLayoutItem::CreateChildItems()
{
    JnPanel* pPanel = static_cast<JnPanel*>(m_pElem);
    // With button layout 0 no button gets an item, so the stored button positions stay untouched.
    if (m_settings[S::kButtonLayout] != 0)
        if (JnPnlElem* pBar = pPanel->pkGetElementByType(35, pPanel))
            for (JnPnlElem* p : pBar->rkGetChildren())
                if (p->eGetType() == 5 && fShown(p)) m_buttons.emplace_back(new RyButtonLayoutItem(p));
    for (JnPnlElem* p : pPanel->rkGetChildren()) {
        if (p->eGetType() != 3 || !fShown(p)) continue;
        if (lLayoutRead(p, kPropRegionKind) == 1)
            AddChild(new RyGridRegionLayoutItem(p, 1));
        else
            AddChild(new RyRegionLayoutItem(p, 1));
    }
}

// The position passed in is ignored; regions start at the panel's own start point. Buttons are
// placed first because they reduce the available area against which the regions and their fields
// wrap.
void RyPanelLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int, int)
{
    if (pParent) m_settings.Inherit(*pParent);
    const int iLayout = m_settings[S::kButtonLayout];
    if ((iLayout == 1 || iLayout == 2) && !m_buttons.empty()) {
        int maxW = 0;
        int maxH = 0;
        std::vector<RECT> sizes;
        // All buttons are measured before any is placed: the column's left edge depends on the
        // widest one.
        for (const auto& pButton : m_buttons) {
            RECT r;
            pButton->LayoutAt(r, &m_settings, 0, 0);
            sizes.push_back(r);
            maxW = std::max(maxW, static_cast<int>(r.right));
            maxH = std::max(maxH, static_cast<int>(r.bottom));
        }
        const int bx = m_settings[S::kButtonSpacingX];
        const int by = m_settings[S::kButtonSpacingY];
        if (iLayout == 1) {
            // A column at the right edge, all buttons sharing one left edge. With 300 available, a
            // spacing of 10 and a widest button of 60, X is 230 and the regions keep 300 - 80 =
            // 220.
            const int X = m_settings[S::kAvailWidth] - bx - maxW;
            int Y = by;
            for (size_t i = 0; i < m_buttons.size(); ++i) {
                m_buttons[i]->SetPosition(X, Y);
                Y += static_cast<int>(sizes[i].bottom) + by;
            }
            m_settings[S::kAvailWidth] -= maxW + 2 * bx;
        } else {
            // A row along the bottom, filled from the right so the last button ends up rightmost.
            // In 300 by 200 with a spacing of 10, two buttons of 60 by 20 stand at (160, 170) and
            // (230, 170), and the regions keep a height of 160.
            int X = m_settings[S::kAvailWidth] - bx;
            const int Y = m_settings[S::kAvailHeight] - by;
            // The index is unsigned, so it is tested before it is decremented; the loop ends after
            // index 0 without running below it.
            for (size_t i = m_buttons.size(); i-- > 0;) {
                X -= static_cast<int>(sizes[i].right);
                m_buttons[i]->SetPosition(X, Y - static_cast<int>(sizes[i].bottom));
                X -= bx;
            }
            m_settings[S::kAvailHeight] -= maxH + 2 * by;
        }
    }
    Arrange(out, nullptr, m_settings[S::kStartX], m_settings[S::kStartY], 0, 0, 0, 0, m_settings[S::kRegionSpacingX],
            m_settings[S::kRegionSpacingY], m_settings[S::kDirection] == 1);
}

// ---- Regions

RyRegionLayoutItem::RyRegionLayoutItem(JnPnlElem* pRegion, int fCreateChildren) : RyLayoutItem(pRegion)
{
    m_left = iMargin(pRegion, kPropLeftMargin);
    m_top = iMargin(pRegion, kPropTopMargin);
    m_right = iMargin(pRegion, kPropRightMargin);
    m_bottom = iMargin(pRegion, kPropBottomMargin);
    LoadSettings();
    // An item made without its children leaves the region unmarked when it is deleted.
    m_fMarkDone = fCreateChildren;
    if (fCreateChildren) CreateChildItems();
}

RyRegionLayoutItem::~RyRegionLayoutItem()
{
    WritePosition();
    if (m_fMarkDone) SetLayoutNumber(m_pElem, kPropLaidOut, 1);
}

void RyRegionLayoutItem::LoadSettings() { LoadRegionSettings(m_pElem, m_settings); }

namespace {
// The fields of one relation of the region's view: its key attributes' and its virtual
// attributes' real atom objects.
struct RelationGroup {
    JnEntRel* pRel = nullptr;
    // CreateChildItems removes each key once its field is placed; when the list runs empty, the
    // virtual fields may follow.
    std::vector<JnObj*> keys;
    std::vector<JnObj*> virtuals;
};

bool fHolds(const std::vector<JnObj*>& objs, JnObj* pObj)
{
    return std::find(objs.begin(), objs.end(), pObj) != objs.end();
}

// Null and repeated atoms are dropped. A repeated key would survive the single erase in
// CreateChildItems and keep its relation's virtual fields from being placed.
void AddAtoms(JnEntAtr* pAtr, std::vector<JnObj*>& out)
{
    JnContainer<JnObj> atoms;
    pAtr->iGetRealAtomObjects(atoms);
    for (JnObj* p : atoms)
        if (p && !fHolds(out, p)) out.push_back(p);
}

// The target of the first stored triple with this verb, or null. Triples are themselves objects
// with triples, so the source may be a triple.
JnObj* pobjTarget(JnObj* pSource, JnVerb* pVerb)
{
    for (JnTriple* p = pSource ? pSource->pkGetTriples() : nullptr; p; p = p->pkNext())
        if (p->pkGetVerb() == pVerb && p->fIsStored()) return p->pobjGetTarget();
    return nullptr;
}

// The attributes of the view that the display triple's contents option chooses.
void ChosenAttributes(JnEntVw& vw, JnObj* pContents, JnContainer<JnEntAtr>& out)
{
    // No option means all attributes; an option that matches none of the texts chooses nothing.
    const char* pszOption = pContents ? pContents->pszGetName() : nullptr;
    const auto fIs = [&](int iTextId) { return pszOption && strcasecmp(pszOption, pszJnGetResStr(iTextId)) == 0; };
    if (!pszOption || fIs(kTxtPnlContentsAll)) {
        vw.iGetAttributes(out);
    } else if (fIs(kTxtPnlContentsKeys)) {
        vw.iGetKeys(out);
    } else if (fIs(kTxtPnlContentsNonkey)) {
        JnContainer<JnEntAtr> all;
        vw.iGetAttributes(all);
        for (JnEntAtr* p : all)
            if (!vw.fIsKey(p)) out.AddToTail(p);
    } else if (fIs(kTxtPnlContentsTargetAttributes) && vw.pkGetEntity()) {
        for (Rel_Group eGroup : {Rel_OwnedBy, Rel_RefersTo}) {
            JnContainer<JnEntAtr> atrs;
            vw.pkGetEntity()->iGetRelGroupAttributes(eGroup, atrs);
            for (JnEntAtr* p : atrs) {
                // These attributes come from the entity, not from the view, so what the view omits
                // has to be filtered out here.
                if (p->pkGetRelation() && vw.fOmitsRelation(p->pkGetRelation())) continue;
                if (p->pkGetVirtualDfn() && vw.fOmitsVirtual(p)) continue;
                out.AddToTail(p);
            }
        }
    }
}

// The relation groups of a region: the view the panel object displays in the region's
// variable, and for each relation with a virtual attribute among the chosen ones, the
// relation's keys and virtuals.
std::vector<RelationGroup> RelationGroups(JnPnlElem* pRegion)
{
    // Each missing piece on the way (panel object, variable, display triple, query store, view)
    // ends in an empty result, which the caller takes as fields in their plain order.
    std::vector<RelationGroup> groups;
    JnPanel* pPanel = pRegion->pkGetPanel();
    JnObj* pPnlObj = pPanel ? pPanel->pobjGetPnlObj() : nullptr;
    JnObj* pVariable = pRegion->pobjGetObj();
    if (!pPnlObj || !pVariable) return groups;
    const bool fPage = pPanel->eGetDeviceType() == DT_PAGE;
    JnVerb* pDisplays = fPage ? pk_VERB_PgeDisplaysVw : pk_VERB_PnlDisplaysVw;
    JnVerb* pForVariable = fPage ? pk_VERB_TrpForWvwVar : pk_VERB_TrpForAvwVar;
    JnVerb* pContains = fPage ? pk_VERB_TrpContainsPgeSys : pk_VERB_TrpContainsPnlSys;
    // A panel object may display several views; the one wanted is the first whose triple names
    // this region's variable.
    JnTriple* pDisplay = nullptr;
    for (JnTriple* p = pPnlObj->pkGetTriples(); p && !pDisplay; p = p->pkNext())
        if (p->pkGetVerb() == pDisplays && p->fIsStored() && p->pobjGetTarget() &&
            pobjTarget(p, pForVariable) == pVariable)
            pDisplay = p;
    if (!pDisplay) return groups;
    RyQueryStoreClient queries;
    if (!queries.GetQueryStore()) return groups;
    JnEntVw* pVw = RyEntVwCache::GetJnEntVw(pDisplay->pobjGetTarget(), 1, 0);
    if (!pVw) return groups;
    JnContainer<JnEntAtr> chosen;
    ChosenAttributes(*pVw, pobjTarget(pDisplay, pContains), chosen);
    for (JnEntAtr* pAtr : chosen) {
        // Only a virtual attribute starts a group, and a relation gets one group however many
        // virtual attributes it has.
        JnEntRel* pRel = pAtr->pkGetVirtualDfn() ? pAtr->pkGetRelation() : nullptr;
        if (!pRel || std::any_of(groups.begin(), groups.end(), [&](const RelationGroup& g) { return g.pRel == pRel; }))
            continue;
        RelationGroup group;
        group.pRel = pRel;
        // All attributes of the relation are collected, not just the chosen ones, so a key outside
        // the choice still has to be shown before the virtual fields are placed.
        for (JnEntAtr* p : pRel->rkAttributes()) AddAtoms(p, p->pkGetVirtualDfn() ? group.virtuals : group.keys);
        groups.push_back(std::move(group));
    }
    return groups;
}
} // namespace

// Each virtual field follows the last key field of its relation; one whose keys the region
// does not show all is left out.
void RyRegionLayoutItem::CreateChildItems()
{
    // With keys A and B, virtual V and fields in the order V, A, C, B, the result is A, C, B, V: V
    // is passed over at its own place and added when B, the last open key, has been placed.
    std::vector<JnPnlElem*> fields;
    for (JnPnlElem* p : m_pElem->rkGetChildren())
        if (p->eGetType() == 23 && fShown(p)) fields.push_back(p);
    std::vector<RelationGroup> groups = RelationGroups(m_pElem);
    if (groups.empty()) {
        for (JnPnlElem* p : fields) AddChild(new RyFieldLayoutItem(p));
        return;
    }
    for (JnPnlElem* pField : fields) {
        JnObj* pObj = pField->pobjGetObj();
        const auto itFirst = std::find_if(groups.begin(), groups.end(), [&](const RelationGroup& g) {
            return pObj && (fHolds(g.keys, pObj) || fHolds(g.virtuals, pObj));
        });
        // Passed over here and added below once the keys are complete, or not at all. The first
        // group that knows the object decides, and in it a key counts before a virtual.
        if (itFirst != groups.end() && fHolds(itFirst->virtuals, pObj)) continue;
        AddChild(new RyFieldLayoutItem(pField));
        if (!pObj) continue;
        // One field can be a key of several relations, so all groups are checked, not just the
        // first match.
        for (RelationGroup& g : groups) {
            const auto it = std::find(g.keys.begin(), g.keys.end(), pObj);
            if (it == g.keys.end()) continue;
            g.keys.erase(it);
            if (!g.keys.empty()) continue;
            for (JnPnlElem* pVirtual : fields) {
                JnObj* p = pVirtual->pobjGetObj();
                if (p && fHolds(g.virtuals, p)) AddChild(new RyVirtualFieldLayoutItem(pVirtual));
            }
        }
    }
}

void RyRegionLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y)
{
    if (pParent) m_settings.Inherit(*pParent);
    Arrange(out, nullptr, x, y, m_left, m_top, m_right, m_bottom, m_settings[S::kFieldSpacingX],
            m_settings[S::kFieldSpacingY], m_settings[S::kDirection] == 1);
    // Takes off the gap after the last field, so the bottom margin counts from the field itself.
    // Two fields 20 high with a gap of 4 and margins of 5 above and below give 58 from Arrange and
    // 54 here.
    out.bottom -= m_settings[S::kFieldSpacingY];
}

void RyRegionLayoutItem::LayoutAtWithReset(RECT& out, const RyLayoutSettings* pParent, int x, int y, int fReset)
{
    // Set before the layout: Inherit leaves a set value alone, so this flag wins over the parent's
    // and is handed on to the fields.
    m_settings[S::kReset] = fReset;
    LayoutAt(out, pParent, x, y);
}

RyGridRegionLayoutItem::RyGridRegionLayoutItem(JnPnlElem* pRegion, int fCreateChildren) : RyLayoutItem(pRegion)
{
    if (fCreateChildren) CreateChildItems();
}

void RyGridRegionLayoutItem::CreateChildItems()
{
    for (JnPnlElem* p : m_pElem->rkGetChildren())
        if (p->eGetType() == 47 && fShown(p)) AddChild(new RyGridFieldLayoutItem(p));
}

void RyGridRegionLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y)
{
    if (pParent) m_settings.Inherit(*pParent);
    // The measured sizes are not used, as the grid keeps its stored size. The pass hands the
    // settings down, among them the reset flag that the columns need when they are deleted.
    for (const auto& pChild : m_children) {
        RECT r;
        pChild->LayoutAt(r, &m_settings, 0, 0);
    }
    out = {x, y, x + m_cx, y + m_cy};
}

void RyGridRegionLayoutItem::LayoutAtWithReset(RECT& out, const RyLayoutSettings* pParent, int x, int y, int fReset)
{
    m_settings[S::kReset] = fReset;
    LayoutAt(out, pParent, x, y);
}

// ---- Fields and their labels

RyFieldLayoutItem::RyFieldLayoutItem(JnPnlElem* pField) : RyLayoutItem(pField)
{
    m_left = iMargin(pField, kPropLeftMargin);
    m_top = iMargin(pField, kPropTopMargin);
    m_right = iMargin(pField, kPropRightMargin);
    m_bottom = iMargin(pField, kPropBottomMargin);
    CreateChildItems();
}

RyFieldLayoutItem::~RyFieldLayoutItem()
{
    WritePosition();
    // The labels are not in m_children, so they are deleted here, after the field has written; the
    // data controls follow in the base destructor.
    m_pLeft.reset();
    m_pTop.reset();
    m_pRight.reset();
}

void RyFieldLayoutItem::CreateChildItems()
{
    // Deleted or hidden labels get no item and so take no room. There is one label for each side;
    // a later one of the same type replaces the earlier.
    for (JnPnlElem* p : m_pElem->rkGetChildren()) {
        if (p->fIsDeleted() || !p->fIsVisible()) continue;
        switch (p->eGetType()) {
        case 39: m_pLeft = std::make_unique<RyLabelLayoutItem>(p); break;
        case 40: m_pTop = std::make_unique<RyLabelLayoutItem>(p); break;
        case 41: m_pRight = std::make_unique<RyLabelLayoutItem>(p); break;
        default: break;
        }
    }
    // Separate passes put the data controls before nested fields, whatever the order of the
    // elements. Visibility is not asked here, so a hidden data control keeps its room.
    for (JnPnlElem* p : m_pElem->rkGetChildren())
        if (!p->fIsDeleted() && p->fIsClass(3)) AddChild(new RyDataLayoutItem(p));
    for (JnPnlElem* p : m_pElem->rkGetChildren())
        if (!p->fIsDeleted() && p->eGetType() == m_pElem->eGetType()) AddChild(new RyFieldLayoutItem(p));
}

// Measures the labels at the origin, arranges the data beside and below them, then moves the
// labels around the data and returns the extent of it all with the margins.
void RyFieldLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y)
{
    if (pParent) m_settings.Inherit(*pParent);
    RECT left{}, top{}, right{};
    if (m_pLeft) m_pLeft->LayoutAt(left, &m_settings, 0, 0);
    if (m_pTop) m_pTop->LayoutAt(top, &m_settings, 0, 0);
    if (m_pRight) m_pRight->LayoutAt(right, &m_settings, 0, 0);
    const bool fLeftShown = m_pLeft && static_cast<RyLabelLayoutItem*>(m_pLeft.get())->fIsVisible();
    // Data normally starts where its left label ends. With aligned labels in a vertical layout it
    // starts at the common label width: a label 30 wide and a width of 50 put the data at 50, so
    // the fields' data line up.
    int dx = static_cast<int>(left.right);
    if (fLeftShown && m_settings[S::kAlignLeft] == 1 && m_settings[S::kDirection] != 1)
        dx = m_settings[S::kLeftLabelWidth];
    dx += m_left;
    const int dy = static_cast<int>(top.bottom) + m_top;
    // A virtual field moved beside its key has no label column to line up with, so it starts at 0,
    // without its left margin.
    if (fIsVirtualField() && m_settings[S::kRepositionVirtuals] == 1 && !m_pLeft) dx = 0;
    RECT data;
    Arrange(data, nullptr, dx, dy, 0, 0, 0, 0, m_settings[S::kFieldSpacingX], m_settings[S::kFieldSpacingY],
            m_settings[S::kDirection] == 1);
    // Only the gap below is taken off. The one on the right stays and separates the right label:
    // data 100 wide at 50 with a gap of 4 puts that label at 154.
    if (!m_children.empty()) data.bottom -= m_settings[S::kFieldSpacingY];
    // Children were placed relative to the item; the labels around the data.
    Offset(left, 0, dy);
    Offset(top, dx, 0);
    Offset(right, static_cast<int>(data.right), dy);
    if (m_pLeft) m_pLeft->SetPosition(static_cast<int>(left.left) + x, static_cast<int>(left.top) + y);
    if (m_pTop) m_pTop->SetPosition(static_cast<int>(top.left) + x, static_cast<int>(top.top) + y);
    if (m_pRight) m_pRight->SetPosition(static_cast<int>(right.left) + x, static_cast<int>(right.top) + y);
    RECT extent = data;
    if (m_pLeft) Union(extent, left);
    if (m_pTop) Union(extent, top);
    if (m_pRight) Union(extent, right);
    // Data starts at dx, dy; the extent is drawn back to the item's origin so that it covers the
    // room before it as well.
    extent.left = std::min<LONG>(extent.left, 0);
    extent.top = std::min<LONG>(extent.top, 0);
    Offset(extent, x, y);
    extent.right += m_right;
    extent.bottom += m_bottom;
    out = extent;
}

void RyVirtualFieldLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y)
{
    if (pParent) m_settings.Inherit(*pParent);
    // The labels' visibility is set on their items here and written to the elements when those
    // items are deleted.
    const int fLabels = m_settings[S::kLabelVirtuals] == 1;
    for (RyLayoutItem* p : {m_pLeft.get(), m_pTop.get(), m_pRight.get()})
        if (p) static_cast<RyLabelLayoutItem*>(p)->SetVisible(fLabels);
    if (fLabels) {
        RyFieldLayoutItem::LayoutAt(out, nullptr, x, y);
        return;
    }
    // Without labels just the data is laid out, with no gaps or margins. It is laid out at the
    // origin because children are placed relative to the field; only the returned extent moves.
    RyLayoutItem::LayoutAt(out, nullptr, 0, 0);
    Offset(out, x, y);
}

RyLabelLayoutItem::RyLabelLayoutItem(JnPnlElem* pLabel) : RyLayoutItem(pLabel)
{
    m_fVisible = lLayoutRead(pLabel, kPropVisible, 1) != 0;
}

RyLabelLayoutItem::~RyLabelLayoutItem()
{
    WritePosition();
    // Stores what a virtual field's layout decided through SetVisible, or else the value read at
    // the start.
    SetLayoutNumber(m_pElem, kPropVisible, m_fVisible);
}

void RyLabelLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y)
{
    if (!m_fVisible) {
        // Even an invisible label inherits, so that a reset still removes its stored position on
        // deletion.
        if (pParent) m_settings.Inherit(*pParent);
        out = {};
        return;
    }
    RyLayoutItem::LayoutAt(out, pParent, x, y);
}

RyDataLayoutItem::RyDataLayoutItem(JnPnlElem* pData) : RyLayoutItem(pData)
{
    // With child items the control's extent comes from arranging them, not from its own stored
    // size.
    if (lLayoutRead(pData, kPropListStyle) == 2)
        for (JnPnlElem* p : pData->rkGetChildren())
            if (p->eGetType() == 38 && !p->fIsDeleted()) AddChild(new RyLayoutItem(p));
}

RyButtonLayoutItem::~RyButtonLayoutItem()
{
    // Marks the item written so that the base destructor does not apply its rule. Unlike other
    // items, a placed button overwrites a position the element already owns, with or without a
    // reset.
    m_fWritten = 1;
    if (m_settings[S::kReset] == 1) ResetLayoutValue(m_pElem, kPropPosition);
    if (fIsPlaced()) SetLayoutPair(m_pElem, kPropPosition, m_x, m_y);
}

RyGridFieldLayoutItem::RyGridFieldLayoutItem(JnPnlElem* pField) : RyLayoutItem(pField)
{
    JnPnlDevice* pDevice = pkDevice(pField);
    // The device's default width plus 16: a default of 80 gives a column of 96, and without a
    // device it is 16.
    m_iColumnWidth = pDevice ? pDevice->dimGetDefaultSize(pField).x + 16 : 16;
    for (JnPnlElem* p : pField->rkGetChildren())
        if (p->eGetType() == 47 && !p->fIsDeleted()) AddChild(new RyGridFieldLayoutItem(p));
}

void RyGridFieldLayoutItem::LayoutAt(RECT& out, const RyLayoutSettings* pParent, int, int)
{
    if (pParent) m_settings.Inherit(*pParent);
    for (const auto& pChild : m_children) {
        RECT r;
        pChild->LayoutAt(r, &m_settings, 0, 0);
    }
    // A column reports no extent and its children get no position; the call is there to pass the
    // settings down.
    out = {};
}

RyGridFieldLayoutItem::~RyGridFieldLayoutItem()
{
    WritePosition();
    // A width of 0 leaves the stored widths and the laid-out mark as they are.
    if (m_iColumnWidth == 0) return;
    // A reset removes the own display width, so the column width takes the width.
    if (m_settings[S::kReset] == 1) ResetLayoutValue(m_pElem, kPropDisplayWidth);
    SetLayoutNumber(m_pElem, kPropColumnWidth, m_iColumnWidth);
    SetLayoutNumber(m_pElem, kPropLaidOut, 1);
}
