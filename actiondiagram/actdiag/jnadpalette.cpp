// The instruction palette: its entries, their names, branches, icons and texts, the kept top
// level over reloads, the copy to the entry line and the drag of its entries.
#include "actiondiagram/actdiag/jnadpalette.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/panel/rypanelelement.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adpalette.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/images.h"
#include "tables/ryopids.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/utils/stock.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {
// Builds the palette's tree one level at a time from the statement table and the metadata, and
// turns its entries into statement text or drag objects. LoadTopLevel makes or restores the first
// level and fLoadBranch adds the children of one entry; each new entry works out its name and
// expand mark in its constructor. While a level is built, a ParentIndex on the stack publishes
// lookup sets through g_pIndex, which the expand tests read. An unforced reload moves the existing
// top-level entries through m_saved instead of building new ones. Contribute serves both the copy
// command and the drag.
constexpr const char* kSource = "Src\\AdPal\\Adpal";
// The palette's list box, made by its code in the empty palette frame.
constexpr int kPaletteListId = 1547;
// The panel element type of an event.
constexpr int kPanelEventType = 1;
// Browser strip pictures of an expandable or group entry and of a leaf (the verb lines), and
// the states an object type and any other entry show.
constexpr int kIconGroup = 23;
constexpr int kIconLeaf = 20;
constexpr int kStateType = 4;
constexpr int kStateOther = 1;

JnMetaData* pkMeta() { return JnAppMetaData(); }

// While a palette loads many entries: the operations that are some operation's parent and the
// continuation groups some verb continues from, so that an entry's expand mark needs no pass
// over the table or the verb aliases.
struct ExpandIndex {
    // Membership means that at least one table operation names this one in pParent, so the set
    // answers the same question as the table scan in fADPaletteOperationExpands.
    std::unordered_set<const JnADTabOperation*> parents;
    std::unordered_set<const JnContinGroup*> continued;
};
// Null when no load is running. The expand tests then scan the table or the aliases themselves, so
// they give an answer either way and the index only saves time.
const ExpandIndex* g_pIndex = nullptr;

// Fills the index once and publishes it for its own lifetime. It has to be declared before the
// first entry of a load is created, because entries compute their expand mark during construction.
// With 200 table operations, one pass of 200 steps replaces up to 200 scans of 200, that is 40,000
// steps.
class ParentIndex {
public:
    ParentIndex() : m_pSaved(g_pIndex)
    {
        // A missing table, like missing metadata below, leaves its set empty, and every lookup in
        // it then answers no.
        if (myTABLE)
            for (JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext)
                if (p->pParent) m_index.parents.insert(p->pParent);
        if (JnMetaData* pMeta = pkMeta())
            pMeta->Alias().ForEach([&](JnVerbAlias* pAlias) {
                if (JnVerb* pVerb = pAlias->pkGetVerb(); pVerb && pVerb->SrcContGroup())
                    m_index.continued.insert(pVerb->SrcContGroup());
            });
        // Published last, when both sets are complete, so that no expand test can read a
        // half-filled index.
        g_pIndex = &m_index;
    }
    // Puts back the pointer found at construction rather than null, so that an index made inside
    // the lifetime of another leaves the outer one in force afterwards.
    ~ParentIndex() { g_pIndex = m_pSaved; }
    // A copy would run the destructor a second time and change g_pIndex while the first object may
    // still be serving a load.
    ParentIndex(const ParentIndex&) = delete;
    ParentIndex& operator=(const ParentIndex&) = delete;

private:
    ExpandIndex m_index;
    const ExpandIndex* m_pSaved;
};

// Whether some verb, reached through an alias, continues from the group.
int fIsContinued(JnContinGroup* pGroup)
{
    // A verb without a continuation group cannot be continued, so the null group must not be
    // looked up or compared: it would equal the null source group of unrelated verbs.
    if (!pGroup) return 0;
    if (g_pIndex) return g_pIndex->continued.count(pGroup) ? 1 : 0;
    int f = 0;
    if (JnMetaData* pMeta = pkMeta())
        pMeta->Alias().ForEach([&](JnVerbAlias* pAlias) {
            if (JnVerb* pVerb = pAlias->pkGetVerb(); pVerb && pVerb->SrcContGroup() == pGroup) f = 1;
        });
    return f;
}

// The types no statement names.
int fIsLeftOutType(JnObjType* pType)
{
    // Null counts as left out too, which lets callers pass a verb's source type without testing it
    // first.
    return !pType || pType == pk_TYPE_Triple || pType == pk_TYPE_HTML || pType == pk_TYPE_WML || pType == pk_TYPE_XML ||
           pType == pk_TYPE_ZEncrypted;
}

// Uses the same element type test as the kOpEvents branch of LoadOperationBranch; the two must
// agree, or the entry would show an expand mark with nothing below it, or hide its events.
int fHasPanelEvents(JnObj* pFunction)
{
    RyVariableStore* pStore = pFunction ? pkRyGetVariableStore(pFunction) : nullptr;
    if (!pStore) return 0;
    for (RyPanelElement* p : pStore->rPanelElements())
        if (p->iType() == kPanelEventType) return 1;
    return 0;
}

int fHasSubroutines(JnWinActionDiagram* pEditor)
{
    JnADBlock* pRoot = pEditor ? pEditor->pkGetRootBlock() : nullptr;
    if (!pRoot) return 0;
    // The container only collects blocks that belong to the diagram. It is therefore emptied with
    // FlushElems, not with FlushData, which this code uses where the elements are to be deleted.
    JnContainer<JnADBlock> subroutines;
    pRoot->FindAllComponents(subroutines, BLK_SUBROUTINE, 1);
    const int f = subroutines.iGetLength() > 0;
    subroutines.FlushElems();
    return f;
}

// The verbs reached through the aliases whose verb continues from the group.
template <class F> void ForEachContinuation(JnContinGroup* pGroup, F fn)
{
    JnMetaData* pMeta = pkMeta();
    if (!pGroup || !pMeta) return;
    pMeta->Alias().ForEach([&](JnVerbAlias* pAlias) {
        // The same condition as in fIsContinued, so a verb marked as expandable finds its children
        // here. A verb reached through two aliases is passed to fn twice.
        if (JnVerb* pVerb = pAlias->pkGetVerb(); pVerb && pVerb->SrcContGroup() == pGroup) fn(pVerb);
    });
}

// Orders by name without regard to case. The sort is stable, so entries named "Call" and "call"
// keep the order in which they were loaded.
void SortByName(std::vector<JnADPaletteEntry*>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](JnADPaletteEntry* a, JnADPaletteEntry* b) {
        return strcasecmp(a->pszGetName(), b->pszGetName()) < 0;
    });
}

// A null object and a null name both become an empty string, so the result can be assigned or
// appended without a further test.
const char* pszName(JnBasicObject* p) { return p && p->pszGetName() ? p->pszGetName() : ""; }
} // namespace

// Table children decide first; the switch is reached when there are none. Events and subroutines
// are then checked for real content, whereas the other listed ids answer 1 without looking, so
// their branch may still turn out empty when loaded.
int fADPaletteOperationExpands(JnADTabOperation* pOperation, JnObj* pFunction, JnWinActionDiagram* pEditor)
{
    if (!pOperation) return 0;
    if (g_pIndex) {
        // No hit does not end the test: an operation without table children may still bring a list
        // by its id.
        if (g_pIndex->parents.count(pOperation)) return 1;
    } else if (myTABLE) {
        for (JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext)
            if (p->pParent == pOperation) return 1;
    }
    switch (pOperation->iId) {
    case kOpEvents: return fHasPanelEvents(pFunction);
    case kOpSubroutines: return fHasSubroutines(pEditor);
    case kOpVerbs:
    case kOpObjectTypes:
    case kOpVersions:
    case kOpLanguages:
    case kOpVariants: return 1;
    default: return 0;
    }
}

// ---- JnADPaletteEntry ----

JnADPaletteEntry::JnADPaletteEntry(int iKind, void* pData1, void* pData2, void* pData3)
    : m_iKind(iKind), m_data{pData1, pData2, pData3}
{
    // The data members are already set here, as FindProps reads them. Being called from the
    // constructor, this runs the version of this class even for an object of a derived class.
    FindProps();
}

JnADTabOperation* JnADPaletteEntry::pkGetOperation() const
{
    // The kind is the only record of what m_data[0] points to, so it must be checked before the
    // cast. Methods here rely on the null result for the other kinds.
    return m_iKind == kPalOperation ? static_cast<JnADTabOperation*>(m_data[0]) : nullptr;
}

// Derives name and expand mark from kind and data. Each case casts m_data[0] to the type that the
// loading code stored for that kind, so a new kind needs matching changes here, in GetText and in
// fLoadBranch. Null data leaves the name empty.
void JnADPaletteEntry::FindProps()
{
    int fExpands = 0;
    RyString strName;
    switch (m_iKind) {
    case kPalEvent:
        if (auto* p = static_cast<RyPanelElement*>(m_data[0])) strName = p->pszGetBaseName();
        break;
    case kPalOperation:
        if (JnADTabOperation* p = pkGetOperation()) {
            strName = p->strDisplay;
            // For an operation the second and third data are the function and the editor, needed
            // to see whether it has panel events or subroutines.
            fExpands = fADPaletteOperationExpands(p, static_cast<JnObj*>(m_data[1]),
                                                  static_cast<JnWinActionDiagram*>(m_data[2]));
        }
        break;
    case kPalSubroutine:
        // The name comes from the exit point type; a block that is not one gives an empty name.
        if (auto* p = dynamic_cast<JnADExitPoint*>(static_cast<JnADBlock*>(m_data[0]))) strName = p->rstrName();
        break;
    case kPalSourceType:
        if (auto* p = static_cast<JnObjType*>(m_data[0])) strName = p->IDName();
        // Expandable without a check: LoadOperationBranch takes these types from the source types
        // of verbs, so at least one verb was there when the entry was made.
        fExpands = 1;
        break;
    case kPalVerb:
        if (auto* p = static_cast<JnVerb*>(m_data[0])) {
            strName = p->GetFullName();
            // Looks for verbs whose source group is this verb's parent group, the same link that
            // fLoadBranch follows to load the children.
            fExpands = fIsContinued(p->ParentContGroup());
        }
        break;
    case kPalVersion:
        if (auto* p = static_cast<JnVersion*>(m_data[0])) {
            strName = pszName(p);
            fExpands = p->Levels().Count() > 0;
        }
        break;
    case kPalLevel:
    case kPalLanguage:
    case kPalVariant:
    case kPalObjectType: strName = pszName(static_cast<JnBasicObject*>(m_data[0])); break;
    default: strName = RyResText(kTxtError); break;
    }
    fSetName(strName.c_str());
    SetCanExpand(fExpands);
}

// The text can differ from the displayed name: an event gives its search name, an operation its
// keyword, and levels, versions, languages and variants get a prefix from the resources. A source
// type has no case and so gives an empty text, which Contribute drops.
RyString JnADPaletteEntry::GetText() const
{
    RyString strText;
    switch (m_iKind) {
    case kPalEvent:
        if (auto* p = static_cast<RyPanelElement*>(m_data[0])) strText = p->pszGetSearchName();
        break;
    case kPalOperation:
        // An operation without keyword search contributes nothing, although its display name is
        // still shown in the tree.
        if (JnADTabOperation* p = pkGetOperation(); p && p->fKeywordSearch) strText = p->strKeyword;
        break;
    case kPalSubroutine:
        if (auto* p = dynamic_cast<JnADExitPoint*>(static_cast<JnADBlock*>(m_data[0]))) strText = p->rstrName();
        break;
    case kPalVerb: {
        constexpr const char* kSource = "Src\\AdPal\\Adpalent";
        auto* pVerb = static_cast<JnVerb*>(m_data[0]);
        RY_ASSERT_AT(pVerb, 310, break);
        strText = pVerb->GetFullName();
        // Only a verb that continues from a group goes on to the duplicate check; for the others
        // the full name is the final text.
        if (!pVerb->SrcContGroup() || !pkMeta()) break;
        int iSame = 0;
        pkMeta()->Verbs().ForEach([&](JnVerb* p) {
            // The verb counts itself when it is in the list, so 1 means that the name is unique.
            // With two verbs of the same full name, ignoring case, iSame is 2 and the resolving
            // name is used instead.
            if (strcasecmp(p->GetFullName(), pVerb->GetFullName()) == 0) ++iSame;
        });
        if (iSame > 1) strText = pszJnGetResolveVerbName(pVerb);
        break;
    }
    case kPalLevel:
        strText = RyString(RyResText(kTxtPalLevel)) + pszName(static_cast<JnBasicObject*>(m_data[0]));
        break;
    case kPalVersion:
        strText = RyString(RyResText(kTxtPalVersion)) + pszName(static_cast<JnBasicObject*>(m_data[0]));
        break;
    case kPalLanguage:
        strText = RyString(RyResText(kTxtPalLanguage)) + pszName(static_cast<JnBasicObject*>(m_data[0]));
        break;
    case kPalVariant:
        strText = RyString(RyResText(kTxtPalVariant)) + pszName(static_cast<JnBasicObject*>(m_data[0]));
        break;
    case kPalObjectType: strText = pszName(static_cast<JnBasicObject*>(m_data[0])); break;
    default: break;
    }
    return strText;
}

void JnADPaletteEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    // The base runs first because it sets the colours that the error colour below may replace.
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    // A selected entry keeps its selection colours, even if its event is invalid.
    if (fSelected || m_iKind != kPalEvent) return;
    if (auto* p = static_cast<RyPanelElement*>(m_data[0]); p && !p->fIsValid())
        lTextColor = static_cast<LONG>(lGetConfigColor(ET_AD_ERROR));
}

void JnADPaletteEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    // The browser strip: a row per picture, its states in the columns.
    if (m_iKind == kPalSourceType || m_iKind == kPalObjectType) {
        // Row 0 is never used for a type: a position of 0 or below becomes 1, while a position of
        // 7 stays 7.
        iRow = std::max(1, iGetIconPosi(static_cast<JnObjType*>(m_data[0]), 0));
        iColumn = kStateType;
        return;
    }
    iColumn = kStateOther;
    JnADTabOperation* pOperation = pkGetOperation();
    // An operation with an id from 0 to kOpSubroutines gets the group picture even when it cannot
    // expand, and so does an operation entry without its operation. The picture is therefore no
    // proof that there are children.
    const int fGroup =
        fGetCanExpand() ||
        (m_iKind == kPalOperation && (!pOperation || (pOperation->iId >= 0 && pOperation->iId <= kOpSubroutines)));
    iRow = fGroup ? kIconGroup : kIconLeaf;
}

JnBoxEntryMask* JnADPaletteEntry::pkNewBoxEntryMask() { return new JnADPaletteEntryMask(this); }

// ---- JnADPaletteEntryMask ----

JnADPaletteEntryMask::JnADPaletteEntryMask(JnADPaletteEntry* pEntry)
    : m_strName(pEntry->pszGetName()), m_iIndent(pEntry->iIndent()),
      m_iKind(pEntry->iGetKind()), m_data{pEntry->pkData(0), pEntry->pkData(1), pEntry->pkData(2)}
{
    // The base keeps an indent of its own; m_iIndent is the copy that fMatch compares.
    iIndent() = m_iIndent;
}

int JnADPaletteEntryMask::fMatch(JnBoxEntry* pBoxEntry)
{
    auto* pEntry = dynamic_cast<JnADPaletteEntry*>(pBoxEntry);
    if (!pEntry || pEntry->iIndent() != m_iIndent || pEntry->iGetKind() != m_iKind) return 0;
    // Equal pointers settle the match even if the object was renamed. If the pointers differ, for
    // example because the object was created anew, the exact name decides, so "Order" does not
    // match "order".
    if (pEntry->pkData(0) == m_data[0] && pEntry->pkData(1) == m_data[1] && pEntry->pkData(2) == m_data[2]) return 1;
    return std::string(pEntry->pszGetName()) == m_strName.c_str();
}

// ---- JnADWinPaletteBox ----

JnADWinPaletteBox::JnADWinPaletteBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pOwner, pList, kBmpBrowserIcons, 0, 1)
{
}

void JnADWinPaletteBox::Draw(JnBoxEntry* pEntry)
{
    // Only a draw of the whole tree, which passes null, records the current entry; drawing a
    // single entry must not overwrite it. It has to happen before the base call, and LoadTopLevel
    // picks the pointer up during the reload.
    if (!pEntry) m_pBeforeLoad = GetCurrentSelected();
    JnWinTreeBox::Draw(pEntry);
}

// ---- JnADWinPalette ----

JnADWinPalette::JnADWinPalette(JnObj* pFunction, JnWinActionDiagram* pEditor, const char* pszCaption)
    : JnWinPalette(pszCaption, pEditor ? pEditor->dwGetWindowId() : 0, nullptr, kDlgObjectBrowser, nullptr),
      m_pFunction(pFunction), m_pEditor(pEditor)
{
    // The list box must exist before the tree box, which receives a pointer to it.
    m_pList = std::make_unique<JnWinOwnDrawFixedHorLB>(this, CvID(kPaletteListId));
    m_pTreeBox = std::make_unique<JnADWinPaletteBox>(this, m_pList.get());
    m_accel = Accel(ResID(kAccelADPalette));
    ChangeAccel(&m_accel);
    m_pMenu = std::make_unique<Menu>(ResID(kMenuADPalette));
    // The first submenu is the popup. A menu resource without items gives null, and the palette
    // then works without a context menu.
    if (Menu* pPopup = m_pMenu->GetItemCount() > 0 ? m_pMenu->GetSubMenu(0) : nullptr) {
        pPopup->SetOwner(this);
        AddMenu(pPopup);
    }
    // Both the list box and the entries belong to the palette, whose destructor releases them
    // itself.
    m_pTreeBox->SetNoAutoBoxDelete();
    m_pTreeBox->SetMultiSelBox();
    m_pTreeBox->DisableAutoFlush();
    Init(m_pTreeBox.get());
}

JnADWinPalette::~JnADWinPalette()
{
    // Has to come first, while the list box and the tree still exist to be recorded.
    SaveEnv(1);
    // The rows go before the entries, so that the list box does not refer to deleted entries.
    // After that the tree box is released before the list box it was built on.
    if (m_pList) m_pList->Clear();
    FlushSavedTrees();
    m_pTreeBox->rkGetTree().FlushData();
    m_pTreeBox.reset();
    m_pList.reset();
}

void JnADWinPalette::FlushSavedTrees()
{
    // The entries are deleted explicitly before the SavedTree objects that hold them are dropped.
    for (auto& pSaved : m_saved) pSaved->entries.FlushData();
    m_saved.clear();
}

// Brings up the popup at a point given in client coordinates, which is converted to screen
// coordinates first. The menu state is initialised before the items are enabled or disabled from
// it.
void JnADWinPalette::DoPopUp(Point point)
{
    Menu* pPopup = m_pMenu->GetItemCount() > 0 ? m_pMenu->GetSubMenu(0) : nullptr;
    if (!pPopup) return;
    myMenuInit();
    EnableDisableItems(pPopup);
    pPopup->SetOwner(this);
    const POINT at = ClientToScreen(POINT{point.x(), point.y()});
    pPopup->TrackPopup(this, Point(at.x, at.y));
}

void JnADWinPalette::DrawAll(int fForce)
{
    // LoadTopLevel has no parameter for this, so the request travels in m_fForce. It is set only
    // around the base call; left at 1, it would make a later reload drop the kept entries.
    m_fForce = fForce ? 1 : 0;
    JnWinPalette::DrawAll(fForce);
    m_fForce = 0;
    // The entry current before the reload is current again when it came back.
    JnBoxEntry* pCurrent = nullptr;
    // An empty saved container means that LoadTopLevel has handed the kept entries back. After a
    // forced reload m_saved itself is empty, so there is no current entry to restore.
    if (!m_saved.empty() && m_saved.front()->entries.iGetLength() == 0) pCurrent = m_saved.front()->pCurrent;
    if (pCurrent && m_pTreeBox->GetIndexFromEntry(pCurrent) >= 0) m_pTreeBox->SetCurrentSelected(pCurrent);
}

// Works in three stages: entries still in the container are moved aside, a forced reload deletes
// them, and what is kept goes back. Only with nothing kept is the level built from the statement
// table, as on the first load.
void JnADWinPalette::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry)
{
    if (!pEntries) return;
    // The tree as it stands is kept with its current entry.
    if (pEntries->iGetLength()) {
        // There is one slot, created on first need and reused, so m_saved has no more than one
        // element.
        if (m_saved.empty()) m_saved.push_back(std::make_unique<SavedTree>());
        SavedTree& saved = *m_saved.front();
        saved.entries.FlushData();
        while (JnBoxEntry* p = pEntries->PeekHead()) {
            // Moving the entry objects, rather than copying them, is what keeps their loaded
            // branches and makes the saved current pointer still valid afterwards.
            pEntries->Remove(p);
            saved.entries.AddToTail(p);
        }
        saved.pCurrent = m_pTreeBox ? m_pTreeBox->pkGetCurrentBeforeLoad() : nullptr;
    }
    // Comes after the move, so that the old entries are deleted with the saved tree and not left
    // behind in the container.
    if (m_fForce) FlushSavedTrees();
    if (!m_saved.empty()) {
        SavedTree& saved = *m_saved.front();
        while (JnBoxEntry* p = saved.entries.PeekHead()) {
            saved.entries.Remove(p);
            pEntries->AddToTail(p);
        }
        rpEntry = saved.pCurrent;
        return;
    }
    if (!myTABLE) return;
    // Lives until the end of the method and so covers every entry constructed below.
    const ParentIndex parents;
    std::vector<JnADPaletteEntry*> top;
    for (JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext) {
        if (p->iLevel != 1 || p->eBlockType == BLK_FUNCTION) continue;
        // Operations of any block kind are admitted from kOpEvents upwards. With that id at 80, an
        // operation numbered 79 is skipped and 80 is listed.
        if (p->eBlockType == BLK_ANYKIND && p->iId < kOpEvents) continue;
        top.push_back(new JnADPaletteEntry(kPalOperation, p, m_pFunction, m_pEditor));
    }
    SortByName(top);
    for (JnADPaletteEntry* p : top) pEntries->AddToTail(p);
    // New entries have no earlier selection, so the caller gets no current entry.
    rpEntry = nullptr;
}

// Collects unsorted children; fLoadBranch sorts and attaches them. The statement table comes
// first, and the list that belongs to the operation's id is used only when the table gives no
// child.
void JnADWinPalette::LoadOperationBranch(JnADPaletteEntry* pEntry, std::vector<JnADPaletteEntry*>& children)
{
    JnADTabOperation* pOperation = pEntry->pkGetOperation();
    RY_ASSERT_AT(pOperation && myTABLE, 301, return);
    for (JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext) {
        if (p->pParent != pOperation) continue;
        const int fSeen = std::any_of(children.begin(), children.end(), [&](JnADPaletteEntry* c) {
            // Table operations with the same display text, ignoring case, appear once, and the
            // first in table order wins. The cast is sound because children holds nothing but
            // operation entries at this stage.
            return strcasecmp(c->pkGetOperation()->strDisplay.c_str(), p->strDisplay.c_str()) == 0;
        });
        if (!fSeen) children.push_back(new JnADPaletteEntry(kPalOperation, p, m_pFunction, m_pEditor));
    }
    if (!children.empty()) return;
    JnMetaData* pMeta = pkMeta();
    switch (pOperation->iId) {
    case kOpEvents: {
        RyVariableStore* pStore = m_pFunction ? pkRyGetVariableStore(m_pFunction) : nullptr;
        RY_ASSERT_AT(pStore, 302, return);
        // The events are created without function or editor, as their name, text and colour come
        // from the panel element alone.
        for (RyPanelElement* p : pStore->rPanelElements())
            if (p->iType() == kPanelEventType) children.push_back(new JnADPaletteEntry(kPalEvent, p));
        break;
    }
    case kOpSubroutines: {
        JnADBlock* pRoot = m_pEditor ? m_pEditor->pkGetRootBlock() : nullptr;
        RY_ASSERT_AT(pRoot, 303, return);
        JnContainer<JnADBlock> subroutines;
        pRoot->FindAllComponents(subroutines, BLK_SUBROUTINE, 1);
        // The entry keeps a pointer to the diagram's own block, which fLoadBranch later uses to
        // position the editor.
        for (JnADBlock* p : subroutines) children.push_back(new JnADPaletteEntry(kPalSubroutine, p, m_pEditor));
        subroutines.FlushElems();
        break;
    }
    case kOpVerbs: {
        if (!pMeta) break;
        // Each source type once, in the order of its first verb.
        std::vector<JnObjType*> types;
        pMeta->Verbs().ForEach([&](JnVerb* pVerb) {
            JnObjType* pType = pVerb->pkGetSourceType();
            if (!fIsLeftOutType(pType) && std::find(types.begin(), types.end(), pType) == types.end())
                types.push_back(pType);
        });
        // These entries expand into verbs, unlike the object types listed below for
        // kOpObjectTypes, which are leaves.
        for (JnObjType* p : types) children.push_back(new JnADPaletteEntry(kPalSourceType, p));
        break;
    }
    case kOpObjectTypes:
        if (!pMeta) break;
        for (JnObjType* p : pMeta->rkTypes())
            if (!fIsLeftOutType(p)) children.push_back(new JnADPaletteEntry(kPalObjectType, p));
        break;
    case kOpVersions:
        if (pMeta)
            pMeta->Versions().ForEach([&](JnVersion* p) { children.push_back(new JnADPaletteEntry(kPalVersion, p)); });
        break;
    case kOpLanguages:
        if (pMeta)
            pMeta->Languages().ForEach(
                [&](JnLanguage* p) { children.push_back(new JnADPaletteEntry(kPalLanguage, p)); });
        break;
    case kOpVariants:
        if (pMeta)
            pMeta->Flavors().ForEach([&](JnVarient* p) { children.push_back(new JnADPaletteEntry(kPalVariant, p)); });
        break;
    default: break;
    }
}

// Returns 1 when the entry has children, whether found or newly made, and 0 when it has none. One
// level is built per call, so verbs that continue each other in a circle do not recurse here.
int JnADWinPalette::fLoadBranch(JnBoxEntry* pBoxEntry, int, RyCancelDialogCtrl*)
{
    auto* pEntry = dynamic_cast<JnADPaletteEntry*>(pBoxEntry);
    if (!pEntry) return 0;
    // A branch kept over a reload stays as it is.
    if (pEntry->rkGetNextLevel().iGetLength()) return 1;
    std::vector<JnADPaletteEntry*> children;
    // Covers the switch below, where the child entries are constructed and test their own expand
    // marks.
    const ParentIndex parents;
    switch (pEntry->iGetKind()) {
    case kPalOperation: LoadOperationBranch(pEntry, children); break;
    case kPalSubroutine:
        // A subroutine has no children. Asking for its branch moves the editor to its block
        // instead, and 0 reports that nothing was added.
        if (auto* pBlock = static_cast<JnADBlock*>(pEntry->pkData(0)); pBlock && m_pEditor)
            m_pEditor->PositionAtBlock(pBlock);
        return 0;
    case kPalSourceType:
        if (JnMetaData* pMeta = pkMeta())
            pMeta->Verbs().ForEach([&](JnVerb* pVerb) {
                if (pVerb->pkGetSourceType() == pEntry->pkData(0))
                    children.push_back(new JnADPaletteEntry(kPalVerb, pVerb));
            });
        break;
    case kPalVerb: {
        auto* pVerb = static_cast<JnVerb*>(pEntry->pkData(0));
        RY_ASSERT_AT(pVerb, 304, return 0);
        ForEachContinuation(pVerb->ParentContGroup(),
                            [&](JnVerb* p) { children.push_back(new JnADPaletteEntry(kPalVerb, p)); });
        break;
    }
    case kPalVersion:
        if (auto* pVersion = static_cast<JnVersion*>(pEntry->pkData(0)))
            for (JnBasicObject* p : pVersion->Levels()) children.push_back(new JnADPaletteEntry(kPalLevel, p));
        break;
    default: return 0;
    }
    SortByName(children);
    for (JnADPaletteEntry* p : children) pEntry->AddChild(p);
    return children.empty() ? 0 : 1;
}

// The one exit for entry text. While m_fCollecting is set the text becomes a drag object,
// otherwise it is inserted in the editor.
void JnADWinPalette::Contribute(const RyString& strText)
{
    if (strText.IsEmpty()) return;
    if (m_fCollecting) {
        // The drag object carries only a pointer, so each string is allocated on its own and held
        // by the palette. Its address stays the same when the vector grows.
        m_dragTexts.push_back(std::make_unique<RyString>(strText));
        AddDragObject(kADDragTexts, reinterpret_cast<JnObj*>(m_dragTexts.back().get()));
        ++m_iDragCount;
        return;
    }
    if (m_pEditor) m_pEditor->InsertText(strText.c_str());
}

int JnADWinPalette::fmyMenuCommand(int iItemId)
{
    if (iItemId != kCmdCopyToEditLine) return JnWinPalette::fmyMenuCommand(iItemId);
    // A flag that is absent or off refuses the command. The presence test comes first so that the
    // lookup is made only for a known id.
    if (!GetFlags().HasValue(iItemId) || !GetFlags()[iItemId]) return 0;
    auto* pEntry = dynamic_cast<JnADPaletteEntry*>(m_pTreeBox->GetCurrentSelected());
    // From here on the command counts as handled, and 1 is returned even where the entry has no
    // text to give.
    if (!pEntry || pEntry->iGetKind() == kPalSourceType) return 1;
    if (pEntry->iGetKind() == kPalOperation && (!pEntry->pkGetOperation() || !pEntry->pkGetOperation()->fKeywordSearch))
        return 1;
    Contribute(pEntry->GetText());
    // Moves the focus to the entry line, where typing can go on after the inserted text.
    if (m_pEditor) m_pEditor->rkGetEntryLine().Edit().SetFocus();
    return 1;
}

void JnADWinPalette::SetFlags(JnBoxEntry* pEntry)
{
    JnWinPalette::SetFlags(pEntry);
    // Any current entry enables the command. Whether its kind has a text is decided only in
    // fmyMenuCommand.
    GetFlags()[kCmdCopyToEditLine] = pEntry ? 1 : 0;
}

// The palette's help topic has the number of its accelerators.
int JnADWinPalette::iGetDialogHelpID() { return kAccelADPalette; }

// Adds every selected entry as a palette entry, and an operation also in its own drag kind. A text
// is added only for a single selection. One event with a search name gives 1 + 1 = 2, one source
// type gives 1 + 0 = 1, and three entries give 3.
int JnADWinPalette::CanDrag()
{
    myMenuInit();
    JnContainer<JnBoxEntry> selected;
    m_pTreeBox->pkGetSelected(selected);
    for (JnBoxEntry* p : selected) {
        AddDragObject(kADDragPaletteEntries, reinterpret_cast<JnObj*>(p));
        if (auto* pEntry = dynamic_cast<JnADPaletteEntry*>(p); pEntry && pEntry->iGetKind() == kPalOperation)
            AddDragObject(kADDragOperations, reinterpret_cast<JnObj*>(pEntry->pkGetOperation()));
    }
    const int iSelected = selected.iGetLength();
    // Reset for each drag, because Contribute only ever adds to it.
    m_iDragCount = 0;
    if (iSelected == 1)
        if (auto* pEntry = dynamic_cast<JnADPaletteEntry*>(selected.PeekHead())) {
            // Switches Contribute to collecting for this one call. The flag must be cleared again,
            // or the copy command would add drag objects instead of inserting its text.
            m_fCollecting = 1;
            Contribute(pEntry->GetText());
            m_fCollecting = 0;
        }
    // Drops the references only; the selected entries still belong to the tree.
    selected.FlushElems();
    return iSelected + m_iDragCount;
}
