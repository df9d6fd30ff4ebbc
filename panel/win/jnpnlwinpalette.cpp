// The element palette: its tree of the layout's elements, the lines' texts, icons and colours,
// selection, the context menu, Delete and the palette's commands.
#include "panel/win/jnpnlwinpalette.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnldlg.h"
#include "panel/win/jnwinutils.h"
#include "panel/winedit/jnpnldrophandler.h"
#include "panel/winedit/jnpnlelemdrop.h"
#include "panel/winedit/jnpnlpopupmenu.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/paneldesignerdlgs.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldialogs.h"
#include "resources/ids/winbase-dialogs.h"
#include "tables/rypnpids.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/utils/stock.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
// A point of a control's mouse events (its viewport's, when it scrolls) on the screen, where a
// context menu at the pointer opens.
Point ptOnScreen(QWidget* pControl, const Point& pt)
{
    // A scroll area's mouse events count from its viewport's corner, so mapping them from the
    // outer control would be off by its frame. Without a control the point comes back unmapped.
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pControl);
    QWidget* pMouse = pArea && pArea->viewport() ? pArea->viewport() : pControl;
    if (!pMouse) return pt;
    const QPoint global = pMouse->mapToGlobal(QPoint(pt.x(), pt.y()));
    return Point(global.x(), global.y());
}

constexpr int kTypeWindow = 2;
constexpr int kTypeRegion = 3;
constexpr int kTypeEvent = 13;
constexpr int kTypeControlEvent = 16;
constexpr int kTypeDefaults = 21;
constexpr int kTypeField = 23;
constexpr int kTypeMenuItem = 25;
constexpr int kTypeToolButton = 33;
constexpr int kTypeKey = 45;
constexpr int kTypeFieldValue = 38;
constexpr int kTypeFieldOnly = 47;
// The palette's tree list.
constexpr int kCtlPaletteTree = 1;
// The creation items of the context menu: a type added to these bases makes a sibling of the
// current element in its place, or its last child.
constexpr int kCreateSiblingBase = kCmdPnlCreateChildFirst - 1000;

// The rows of the browser strip for the designer's own kinds.
int iKindRow(int eType)
{
    // The result 0 doubles as "no row of its own": LocateBitmap tests it as a condition and then
    // goes on to the icon of the model object.
    switch (eType) {
    case kTypeEvent: return 32;
    case kTypeControlEvent: return 31;
    case kTypeMenuItem: return 34;
    case 34: return 35;
    case kTypeKey: return 33;
    default: return 0;
    }
}
} // namespace

// ---- JnPNLPaletteEntry ----

JnPNLPaletteEntry::JnPNLPaletteEntry(JnPNLWinPalette* pPalette, int iKind, JnPnlElem* pElem, JnBoxEntry* pParentEntry)
    : m_pPalette(pPalette), m_iKind(iKind), m_pElem(pElem)
{
    // The entry is hung under its parent before FindProps runs, because FindProps asks
    // pkGetParent() which name to use. The root gets no parent here; LoadTopLevel adds it to the
    // tree's list itself.
    SetNeedIcon(1);
    if (pParentEntry) pParentEntry->AddChild(this);
    FindProps();
}

JnPNLPaletteEntry::~JnPNLPaletteEntry() = default;

void JnPNLPaletteEntry::FindProps()
{
    // An entry of another kind, or one without an element, shows the error text and cannot be
    // expanded. Everything below this test may use m_pElem.
    if (m_iKind != 0 || !m_pElem) {
        fSetName(RyResText(kTxtError));
        SetCanExpand(0);
        return;
    }
    JnPnlElem* pElem = m_pElem;
    const int eType = pElem->eGetType();
    // This is the parent in the tree, not in the model. The two differ for elements listed under
    // an event they are mapped to, where the entry's parent is the event but the element's parent
    // is its real owner.
    auto* pParentEntry = dynamic_cast<JnPNLPaletteEntry*>(pkGetParent());
    JnPnlElem* pParentElem = pParentEntry ? pParentEntry->pkGetElement() : nullptr;
    std::string strText;
    // The layout's own root and the windows of other panels show their panel objects' names.
    // Fields show their model fields' names.
    JnObj* pPanelObj = pElem == m_pPalette->pkGetPanel() ? m_pPalette->pkGetPanel()->pobjGetPnlObj()
                       : eType == kTypeWindow || eType == kTypeField || eType == kTypeFieldOnly ? pElem->pobjGetObj()
                                                                                                : nullptr;
    // Under an event a control event stands away from its owner, so its path tells it apart from
    // others of the same name. In its ordinary place the simple name is enough.
    if (eType == kTypeControlEvent && pParentElem && pParentElem->eGetType() == kTypeEvent)
        strText = pElem->Name(PN_PATH);
    else if (pPanelObj && pPanelObj->pszGetName())
        strText = pPanelObj->pszGetName();
    else
        strText = pElem->Name(PN_SIMPLE);
    // With the name "Save" and the toolbar name "Main" the line reads "Save : Main".
    if (eType == kTypeToolButton) strText += " : " + pElem->ReadText(kPropToolbarName);
    fSetName(strText.c_str());
    // An event opens by its state property rather than by a count of children, since fLoadBranch
    // also lists mapped elements that are not its children. A missing value counts as 0 and leaves
    // it closed.
    if (eType == kTypeEvent) {
        std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropEventState);
        SetCanExpand(p && p->lGetValue() != 0);
    } else if (pElem == m_pPalette->pkGetPanel()) {
        // The panel can be expanded without counting, because its elements may not be prepared
        // until fLoadBranch opens it.
        SetCanExpand(1);
    } else {
        JnPnlFilterUserVisible visible;
        JnContainer<JnPnlElem> children;
        SetCanExpand(pElem->iGetCtElement(children, &visible) > 0);
        // The container only borrowed the elements for the count; they stay with the panel, so it
        // is emptied here without touching them.
        children.FlushElems();
    }
}

void JnPNLPaletteEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    // The base sets the defaults first and a selected line keeps them. Otherwise the first
    // matching state wins: a deleted element of the base gets the deleted colour, not the base
    // colour.
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    if (!fSelected && m_pElem && m_iKind == 0) {
        const ElementType eColour = m_pElem->fIsDeleted() ? ET_PNL_DELETED
                                    : m_pElem->fIsBase()  ? ET_PNL_BASE
                                    : m_pElem->fIsReal()  ? ET_PNL_INHERITED_OVERRIDDEN
                                                          : ET_PNL_INHERITED;
        lTextColor = static_cast<LONG>(lGetConfigColor(eColour));
    }
    // Remembered for selected lines too, so this is the colour last handed out, whichever branch
    // chose it.
    m_lLastColor = lTextColor;
}

void JnPNLPaletteEntry::LocateBitmap(int, int, int&, int& iRow)
{
    JnPnlElem* pElem = pkGetElement();
    // Without an element iRow keeps the value the caller put in.
    if (!pElem) return;
    // The designer's own kinds come first. The types tested next share the label icon, and the
    // rest take the icon of their model object, or the one for a null type if they have no object.
    if (const int iRowOfKind = iKindRow(pElem->eGetType())) {
        iRow = iRowOfKind;
        return;
    }
    const int eType = pElem->eGetType();
    if (eType == 39 || eType == 40 || eType == 41 || eType == 48) {
        iRow = iGetIconPosi(pk_TYPE_Label, 0);
        return;
    }
    JnObj* pObj = pElem->pobjGetObj();
    iRow = pObj ? iGetIconPosi(pObj) : iGetIconPosi(static_cast<JnObjType*>(nullptr), 0);
}

JnBoxEntryMask* JnPNLPaletteEntry::pkNewBoxEntryMask() { return new JnPNLPaletteEntryMask(this); }

// ---- JnPNLPaletteEntryMask ----

JnPNLPaletteEntryMask::JnPNLPaletteEntryMask(JnPNLPaletteEntry* pEntry)
    : m_strName(pEntry->pszGetName()), m_iKind(pEntry->m_iKind), m_pElem(pEntry->m_pElem), m_i1(pEntry->m_i1),
      m_i2(pEntry->m_i2)
{
}

// Indent and kind must agree in any case. After that the same element with the same two numbers
// matches, and so does an equal name without regard to case, so "Total" matches "TOTAL" even when
// the elements differ. The element pointers are compared but not followed.
int JnPNLPaletteEntryMask::fMatch(JnBoxEntry* pEntry)
{
    auto* p = dynamic_cast<JnPNLPaletteEntry*>(pEntry);
    if (!p || p->iIndent() != iIndent() || p->m_iKind != m_iKind) return 0;
    if (p->m_pElem == m_pElem && p->m_i1 == m_i1 && p->m_i2 == m_i2) return 1;
    return RyString(p->pszGetName()).CompareNoCase(m_strName.c_str()) == 0;
}

// ---- JnPNLWinPaletteBox ----

JnPNLWinPaletteBox::JnPNLWinPaletteBox(JnPNLWinPalette* pPalette, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pPalette, pList, kBmpBrowserIcons, 0, 1)
{
}

// ---- JnPNLWinPalette ----

JnPNLWinPalette::JnPNLWinPalette(const char* pszCaption, int iHelpId, JnWinDevEdit* pEditor, JnPanel* pPanel)
    : JnWinPalette(pszCaption, 0, nullptr, kDlgObjectBrowser, nullptr), m_iHelpId(iHelpId),
      m_accel(ResID(kAccelPnlElementPalette)), m_pEditor(pEditor), m_pPanel(pPanel),
      m_pContextMenu(std::make_unique<JnPnlPopupMenu>())
{
    // The order matters: the tree box is built on the list, and Init and LoadAndDisplay need the
    // finished box. Both objects are owned by this palette, which releases them in its destructor.
    m_pList = std::make_unique<JnWinOwnDrawFixedHorLB>(this, CvID(kCtlPaletteTree));
    m_pTreeBox = std::make_unique<JnPNLWinPaletteBox>(this, m_pList.get());
    m_pTreeBox->SetNoAutoBoxDelete();
    m_pTreeBox->SetMultiSelBox();
    ChangeAccel(&m_accel);
    Init(m_pTreeBox.get());
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    // With the switch off, no level is loaded here.
    if (GetDefault(pszSection, "Use For Panel and Report Palette Level", 1)) {
        int iLevel = GetDefault(pszSection, "Inital Palette Level", 1);
        // The level is written back as read and corrected only afterwards. A stored 0 therefore
        // stays 0 in the settings while level 1 is loaded.
        SetDefault(pszSection, "Inital Palette Level", iLevel);
        if (iLevel <= 0) iLevel = 1;
        m_pTreeBox->LoadAndDisplay(iLevel, nullptr);
    }
}

JnPNLWinPalette::~JnPNLWinPalette()
{
    // The selection points at entries of the tree box, so it is emptied before the box goes; the
    // box in turn uses the list, so the list goes last.
    m_pContextMenu.reset();
    m_selection.FlushElems();
    m_pTreeBox.reset();
    m_pList.reset();
}

std::string JnPNLWinPalette::CreatePattern(JnPnlElem* pElem) const { return strElementCreatePattern(m_pPanel, pElem); }

std::string strElementCreatePattern(JnPanel* pPanel, JnPnlElem* pElem)
{
    // Without a panel or an element, and for anything but a report, the plain creation text is
    // used unchanged.
    if (!pPanel || pPanel->eGetDeviceType() != DT_REPORT || !pElem) return RyResText(kTxtPnlPaletteCreate);
    // The report's pattern names the element in its second place.
    std::string s = RyResText(kTxtPnlPaletteAddTo);
    // The search for the second place starts just behind the first. In "%s in %s" the first is at
    // 0, the search starts at 2 and finds 6; only that one is replaced, so the first stays open
    // for the menu to fill. A text with fewer than two places is returned as it is.
    const size_t iSecond = s.find("%s", s.find("%s") + 2);
    if (iSecond != std::string::npos) s.replace(iSecond, 2, pElem->Name(PN_SIMPLE));
    return s;
}

void JnPNLWinPalette::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry)
{
    // The caller's entry is cleared first, so it reads null when there is no list or no panel.
    rpEntry = nullptr;
    if (!pEntries || !m_pPanel) return;
    // Old entries are flushed before the new root goes in, so a reload leaves one root line, the
    // panel itself.
    pEntries->FlushData();
    auto* pEntry = new JnPNLPaletteEntry(this, 0, m_pPanel, nullptr);
    pEntries->AddToTail(pEntry);
    rpEntry = pEntry;
}

int JnPNLWinPalette::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    auto* pPaletteEntry = dynamic_cast<JnPNLPaletteEntry*>(pEntry);
    JnPnlElem* pElem = pPaletteEntry ? pPaletteEntry->pkGetElement() : nullptr;
    if (!pElem) return 0;
    // The panel is prepared when its branch is first opened, before its children are walked.
    if (pElem == m_pPanel && !m_pPanel->fIsPrepared()) m_pPanel->PrepareAfterLoad();
    JnPnlFilterUserVisible visible;
    for (JnPnlElem* pChild : pElem->rkGetChildren()) {
        if (!visible.fIsValid(pChild)) continue;
        // A deleted element keeps its line if it comes from the table or has a creation scope
        // value; with neither, it is left out of the tree.
        if (pChild->fIsDeleted() && !pChild->fIsFromTable() && !pChild->ReadValue(kPropCreationScope)) continue;
        // The pointer is not kept here: the constructor adds the new entry to pEntry, which holds
        // it from then on.
        new JnPNLPaletteEntry(this, 0, pChild, pEntry);
    }
    if (pElem->eGetType() == kTypeEvent) {
        // What the event is mapped to: control events, menu items, keys and field values.
        std::vector<JnPnlElem*> all;
        // Walks the whole panel with an explicit stack, parents before children. Children are
        // pushed in reverse so that the first is taken first: a panel with A and B, where A holds
        // A1, gives panel, A, A1, B.
        std::vector<JnPnlElem*> todo{m_pPanel};
        while (!todo.empty()) {
            JnPnlElem* p = todo.back();
            todo.pop_back();
            all.push_back(p);
            std::vector<JnPnlElem*> children;
            for (JnPnlElem* c : p->rkGetChildren()) children.push_back(c);
            todo.insert(todo.end(), children.rbegin(), children.rend());
        }
        // The types form the outer loop, so the lines under an event are grouped by type in this
        // order, and within a group they follow the panel's order.
        for (int eType : {kTypeControlEvent, kTypeMenuItem, kTypeKey, kTypeFieldValue}) {
            JnPnlFilterMappedToEvent mapped(pElem, -1, 1, eType != kTypeMenuItem);
            for (JnPnlElem* p : all)
                if (p->eGetType() == eType && mapped.fIsValid(p) && !p->fIsDeleted())
                    new JnPNLPaletteEntry(this, 0, p, pEntry);
        }
    }
    return 1;
}

JnPNLPaletteEntry* JnPNLWinPalette::pkFindEntry(JnPnlElem* pElem)
{
    // Searches the entries from the top down in display order, and sees just those already loaded.
    // An element can have two lines, one in its own place and one under an event it is mapped to;
    // the first one met is returned.
    std::vector<JnBoxEntry*> stack;
    for (JnBoxEntry* p : m_pTreeBox->rkGetTree()) stack.push_back(p);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        JnBoxEntry* p = stack.back();
        stack.pop_back();
        auto* pEntry = dynamic_cast<JnPNLPaletteEntry*>(p);
        if (pEntry && pEntry->pkGetElement() == pElem) return pEntry;
        std::vector<JnBoxEntry*> children;
        for (JnBoxEntry* c : p->rkGetNextLevel()) children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

JnPNLPaletteEntry* JnPNLWinPalette::pkCurrentEntry()
{
    // Null when nothing is current or the current line is not a palette entry, so callers must
    // test it.
    return dynamic_cast<JnPNLPaletteEntry*>(m_pTreeBox->GetCurrentSelected());
}

void JnPNLWinPalette::RefillSelection()
{
    // m_selection is a snapshot of the tree's selection that borrows its entries. Flushing drops
    // the pointers and leaves the entries alive; without it, old lines would pile up with the new
    // ones.
    m_selection.FlushElems();
    m_pTreeBox->pkGetSelected(m_selection);
}

void JnPNLWinPalette::SetMDIStatusText(JnBoxEntry* pEntry)
{
    // While the editor refreshes, changes of the current line are ignored, so that a half-rebuilt
    // selection is not sent back to it.
    if (m_pEditor && m_pEditor->fGetDisplayFlag(JnWinDevEdit::DF_REFRESHING)) return;
    JnWinPalette::SetMDIStatusText(pEntry);
    // The snapshot must be renewed before the loop below gathers the elements from it.
    RefillSelection();
    if (!m_pEditor) return;
    auto* pCurrent = dynamic_cast<JnPNLPaletteEntry*>(pEntry);
    JnPnlElem* pElem = pCurrent ? pCurrent->pkGetElement() : nullptr;
    std::vector<JnPnlElem*> elems;
    for (JnBoxEntry* p : m_selection)
        if (auto* pLine = dynamic_cast<JnPNLPaletteEntry*>(p); pLine && pLine->pkGetElement())
            elems.push_back(pLine->pkGetElement());
    m_pEditor->SelectFromPalette(elems, pElem);
}

void JnPNLWinPalette::ReSyncSelection()
{
    // Entries may be replaced by the redraw but the elements remain, so the selection is noted as
    // elements and looked up again afterwards. It starts from m_selection as it stands, not from
    // the tree: PressedDel relies on this, having taken its deleted lines out. Elements that no
    // longer have a line drop out.
    std::vector<JnPnlElem*> elems;
    for (JnBoxEntry* p : m_selection)
        if (auto* pEntry = dynamic_cast<JnPNLPaletteEntry*>(p); pEntry && pEntry->pkGetElement())
            elems.push_back(pEntry->pkGetElement());
    m_selection.FlushElems();
    DrawAll(1);
    JnContainer<JnBoxEntry> again;
    for (JnPnlElem* p : elems)
        if (JnPNLPaletteEntry* pEntry = pkFindEntry(p)) again.AddToTail(pEntry);
    m_pTreeBox->SelectMulti(again);
    // The tree goes on using these entries, so the local container lets go of them before it is
    // destroyed.
    again.FlushElems();
    RefillSelection();
}

JnPNLPaletteEntry* JnPNLWinPalette::pkRevealEntry(JnPnlElem* pElem)
{
    if (!pElem) return nullptr;
    if (JnPNLPaletteEntry* pEntry = pkFindEntry(pElem)) return pEntry;
    // An element without a line lies in a branch not yet loaded. Its ancestors are gathered from
    // the inside out, up to the panel.
    std::vector<JnPnlElem*> chain;
    for (JnPnlElem* p = pElem->pkGetParent(); p; p = p->pkGetParent()) {
        chain.push_back(p);
        if (p == m_pPanel) break;
    }
    // The element does not belong to this panel, so no branch could show it.
    if (chain.empty() || chain.back() != m_pPanel) return nullptr;
    // Opened from the outside in, because a line exists only once the branch above it is loaded.
    // For a field in a region in a window the chain is region, window, panel, and the panel is
    // opened first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        JnPNLPaletteEntry* pEntry = pkFindEntry(*it);
        if (!pEntry) return nullptr;
        if (!pEntry->fCanCollapse()) m_pTreeBox->Draw(pEntry);
    }
    return pkFindEntry(pElem);
}

void JnPNLWinPalette::ShowSelection(const std::vector<JnPnlElem*>& elems)
{
    // Elements that cannot be revealed are skipped. If none is left, the tree's selection is
    // cleared; otherwise the first one found becomes the current line and all are selected with
    // it.
    JnContainer<JnBoxEntry> entries;
    for (JnPnlElem* p : elems)
        if (JnPNLPaletteEntry* pEntry = pkRevealEntry(p)) entries.AddToTail(pEntry);
    if (entries.iGetLength() == 0) {
        m_pTreeBox->DeSelect();
    } else {
        m_pTreeBox->SetCurrentSelected(entries.PeekHead());
        m_pTreeBox->SelectMulti(entries);
    }
    entries.FlushElems();
    RefillSelection();
}

void JnPNLWinPalette::DoPopUp(Point point)
{
    JnObj* pObj = m_pPanel ? m_pPanel->pobjGetPnlObj() : nullptr;
    // A panel object that cannot be edited gets no context menu. Nor does a selection of several
    // lines, since the menu is built for one element.
    if (pObj && !pObj->fCanEdit(0, 0)) return;
    RefillSelection();
    JnPNLPaletteEntry* pEntry = pkCurrentEntry();
    if (m_selection.iGetLength() > 1 || !pEntry || !pEntry->pkGetElement()) return;
    BuildElementMenu(pEntry->pkGetElement(), m_pContextMenu.get(), CreatePattern(pEntry->pkGetElement()).c_str(),
                     m_pEditor);
    // The point is the tree's mouse point (its list's viewport's); the menu opens there on the
    // screen.
    m_pContextMenu->pkGetMenu()->TrackPopup(this, ptOnScreen(m_pList->Handle(), point));
    // The menu object is kept for the palette's lifetime, so it is reset after use and the next
    // call builds on an empty menu.
    m_pContextMenu->Reset();
}

void JnPNLWinPalette::PressedIns()
{
    JnPNLPaletteEntry* pEntry = pkCurrentEntry();
    if (!pEntry) return;
    // From the keyboard there is no mouse point, so the middle of the current line stands in: a
    // line from (0, 20) to (200, 36) gives (100, 28). DoPopUp converts it to the screen. If the
    // line has no rectangle, the list's corner is used.
    const int iIndex = m_pTreeBox->GetIndexFromEntry(pEntry);
    RECT rc{};
    if (iIndex >= 0 && m_pList->GetItemRect(iIndex, rc))
        DoPopUp(Point((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    else
        DoPopUp(Point(0, 0));
}

void JnPNLWinPalette::PressedDel()
{
    if (!m_pPanel) return;
    RefillSelection();
    // Opened before the first change, so that all deletions of one key press are undone together.
    // Every way out from here must end or discard the step.
    m_pPanel->fBeginUndoStep();
    // The lines are copied out first because the loop below removes entries from m_selection,
    // which must not change while it is being walked.
    std::vector<JnPNLPaletteEntry*> entries;
    for (JnBoxEntry* p : m_selection)
        if (auto* pEntry = dynamic_cast<JnPNLPaletteEntry*>(p); pEntry && pEntry->pkGetElement())
            entries.push_back(pEntry);
    // Regions, fields and type-47 elements are not deleted here; the others still are.
    int iDeleted = 0;
    JnPnlElem* pLast = nullptr;
    for (JnPNLPaletteEntry* pEntry : entries) {
        JnPnlElem* pElem = pEntry->pkGetElement();
        const int eType = pElem->eGetType();
        if (eType == kTypeRegion || eType == kTypeField || eType == kTypeFieldOnly) continue;
        JnPnlElem* pParent = pElem->pkGetParent();
        // An element without a parent is the panel itself, which cannot be deleted from here;
        // children of a type-21 element are kept as well.
        if (!pParent || pParent->eGetType() == kTypeDefaults) continue;
        auto* pParentEntry = dynamic_cast<JnPNLPaletteEntry*>(pEntry->pkGetParent());
        JnPnlElem* pUnder = pParentEntry ? pParentEntry->pkGetElement() : nullptr;
        // The line hangs under an event that is not the element's real parent, so it shows a
        // mapping. An event's own child has the same element in both places and takes the other
        // branch.
        if (pUnder && pUnder->eGetType() == kTypeEvent && pUnder != pParent) {
            // A mapped element under its event: the mapping goes, not the element.
            if (!pElem->fUIResetPropertyValue(eType == kTypeKey ? 93 : 34) && pkRepoCallbacks())
                pkRepoCallbacks()->ErrorLog(kMsgPnlEventMappingInBase);
            ++iDeleted;
        } else if (!pElem->fIsClass(6)) {
            pParent->fUIDelete(pElem, 0);
            ++iDeleted;
        }
        pLast = pElem;
        // Taken out so that ReSyncSelection does not try to select the line again.
        m_selection.Remove(pEntry);
    }
    // Nothing was deleted or unmapped, so the step is discarded and leaves no empty entry to undo.
    if (!iDeleted) {
        m_pPanel->DiscardUndoStep();
        return;
    }
    m_pPanel->EndUndoStep();
    if (pLast && pLast->fIsValid() && pLast->fIsClass(9) && m_pEditor)
        m_pEditor->RefreshPalettes();
    else
        ReSyncSelection();
    if (JnPNLPaletteEntry* pCurrent = pkCurrentEntry(); pCurrent && m_pEditor) {
        m_pEditor->SelectFromCanvas(pCurrent->pkGetElement(), 1);
        m_pEditor->MarkChanged();
    } else if (m_pEditor) {
        m_pEditor->MarkChanged();
    }
}

int JnPNLWinPalette::fmyMenuCommand(int iItemId)
{
    JnPNLPaletteEntry* pEntry = pkCurrentEntry();
    JnPnlElem* pElem = pEntry ? pEntry->pkGetElement() : nullptr;
    // The commands shared with other element menus get the first chance; the palette's own and the
    // creation items follow. The result is 1 in every case, even for an id that no branch knows.
    if (ElementMenuCommand(iItemId, pElem, m_pEditor)) return 1;
    if (iItemId == kCmdRefresh) {
        if (m_pEditor) m_pEditor->ReSyncPanel();
        DrawAll(1);
    } else if (iItemId == kCmdPnlEventMappings) {
        if (pElem) {
            JnWinDlgPnlEvent dlg(this, pElem);
            dlg.Show();
            // The dialog may have changed mappings, and these decide which lines appear under an
            // event.
            DrawAll(1);
            if (m_pEditor) m_pEditor->MarkChanged();
        }
    } else if (fElementCreationCommand(this, iItemId, pElem, m_pEditor)) {
        DrawAll(1);
    }
    return 1;
}

int fElementCreationCommand(Window* pParent, int iItemId, JnPnlElem* pElem, JnWinDevEdit* pEditor)
{
    // The accepted range covers both groups, siblings first and then children, and ends before the
    // control state commands. 0 tells the caller that the id is not a creation item.
    if (!pElem || iItemId < kCreateSiblingBase || iItemId >= kCmdPnlControlStateFirst) return 0;
    // The distance from the group's base is the type. An id 23 above kCmdPnlCreateChildFirst makes
    // a type-23 child; one 977 below it is 23 above the sibling base and makes a type-23 sibling.
    const bool fChild = iItemId >= kCmdPnlCreateChildFirst;
    const int eType = iItemId - (fChild ? kCmdPnlCreateChildFirst : kCreateSiblingBase);
    // Nothing was created, but the id was a creation item, so it counts as handled and the panel
    // is not marked as changed.
    if (!pkCreateElementOfType(pParent, eType, fChild ? 1 : 0, pElem, pEditor ? pEditor->pkGetView() : nullptr))
        return 1;
    if (pEditor) {
        pEditor->MarkChanged();
        if (JnWinPnlEditCanvas* pEdit = pEditor->pkGetEditCanvas()) pEdit->ValidateAndRefresh();
        // The element that received the new one is refreshed: the current element for a child, its
        // parent for a sibling, or the element itself if it has no parent.
        pEditor->RefreshElement(fChild ? pElem : (pElem->pkGetParent() ? pElem->pkGetParent() : pElem));
        // When the command came from the palette itself, fmyMenuCommand redraws it after the
        // return, so it is skipped here.
        if (JnPNLWinPalette* pPalette = pEditor->pkGetElementPalette(); pPalette && pPalette != pParent)
            pPalette->ReSyncSelection();
    }
    return 1;
}

int JnPNLWinPalette::iGetDialogHelpID()
{
    if (!m_pPanel) return 1813;
    return m_pPanel->eGetDeviceType() == DT_REPORT ? 1814 : m_pPanel->eGetDeviceType() == DT_PAGE ? 1894 : 1813;
}

void JnPNLWinPalette::Close(Event&) { Sleep(); }

void JnPNLWinPalette::ListBoxClk(ControlEvt& evt)
{
    JnWinPalette::ListBoxClk(evt);
    JnPNLPaletteEntry* pEntry = pkCurrentEntry();
    JnPnlElem* pElem = pEntry ? pEntry->pkGetElement() : nullptr;
    if (!pElem) return;
    // A field's model field (property 4) or a field value's value (property 37).
    const int eType = pElem->eGetType();
    JnObj* pObj =
        eType == kTypeField || eType == kTypeFieldOnly || eType == kTypeFieldValue ? pElem->pobjGetObj() : nullptr;
    // For other element types the object is null and the click has no further effect.
    if (pObj && pObj->iCanEditDiagram()) pObj->EditDiagram();
}

// ---- Drag and drop

int JnPNLWinPalette::CanDrag()
{
    // Returns how many elements were added to the drag; 0 means there is nothing to drag. Windows
    // are passed over without stopping the rest, so a window selected with two regions gives 2.
    RefillSelection();
    int n = 0;
    for (JnBoxEntry* p : m_selection) {
        auto* pEntry = dynamic_cast<JnPNLPaletteEntry*>(p);
        JnPnlElem* pElem = pEntry ? pEntry->pkGetElement() : nullptr;
        if (!pElem || pElem->eGetType() == kTypeWindow) continue;
        AddDraggedElement(*this, pElem);
        ++n;
    }
    return n;
}

JnPNLPaletteEntry* JnPNLWinPalette::pkDropEntryAt(POINT pt)
{
    // The point counts from the top of the palette, the tree from below the header. With a header
    // of 24, a y of 60 becomes 36.
    const POINT at{pt.x, pt.y - iGetHeaderHeight()};
    m_pTreeBox->DraggedItem(at);
    int iIndex = -1;
    return dynamic_cast<JnPNLPaletteEntry*>(static_cast<JnBoxEntry*>(m_pTreeBox->OnWhat(at, iIndex)));
}

namespace {
// What the target does with the drag: the palette's elements, or model objects through the
// canvas's drop handling; 1 or 2 when it takes them.
int iDropAnswer(JnPnlElem* pTarget, JnContainer<JnDragObject>& drags)
{
    // Callers test the answer against 0, so the handler's outright refusal is turned into 0 as
    // well. A drag that is not made up wholly of panel elements goes to the drop handler.
    if (!pTarget || drags.iGetLength() == 0) return 0;
    if (fAllOfKind(kDragPanelElements, drags)) return iCanDropElements(pTarget, DraggedElements(drags));
    JnPEChgeCommand cmd;
    const int iAnswer = JnPnlDropHandler(pTarget).iCanDrop(&cmd, drags);
    return iAnswer == JnPnlDropHandler::DR_REFUSED_OUTRIGHT ? 0 : iAnswer;
}
} // namespace

int JnPNLWinPalette::fCanDrop(POINT pt)
{
    JnContainer<JnDragObject>* pDrags = rkGetDragObjects();
    JnPNLPaletteEntry* pEntry = pkDropEntryAt(pt);
    // A missing drag or a point on no element line ends the test before pDrags is used below.
    if (!pDrags || !pEntry || !pEntry->pkGetElement()) return 0;
    if (JnObj* pObj = m_pPanel ? m_pPanel->pobjGetPnlObj() : nullptr; pObj && !pObj->fCanEdit(0, 0)) return 0;
    return iDropAnswer(pEntry->pkGetElement(), *pDrags) != 0;
}

int JnPNLWinPalette::fDrop(POINT pt)
{
    JnContainer<JnDragObject>* pDrags = rkGetDragObjects();
    JnPNLPaletteEntry* pEntry = pkDropEntryAt(pt);
    m_pTreeBox->DropDragRect();
    if (!pEntry) return 0;
    // On a line that refuses the drag the drop still counts as dealt with; 0 is returned only when
    // no line was hit.
    if (!fCanDrop(pt)) return 1;
    JnPnlElem* pTarget = pEntry->pkGetElement();
    RefillSelection();
    // Kept as elements, because the refresh below may replace the lines; ShowSelection finds or
    // reveals them again at the end.
    std::vector<JnPnlElem*> remembered;
    for (JnBoxEntry* p : m_selection)
        if (auto* pLine = dynamic_cast<JnPNLPaletteEntry*>(p); pLine && pLine->pkGetElement())
            remembered.push_back(pLine->pkGetElement());
    int fChanged = 0;
    if (fAllOfKind(kDragPanelElements, *pDrags)) {
        // The step object spans just this block, so the edit is complete before the palettes and
        // the view are refreshed.
        JnPanelEditStep step(m_pPanel);
        fChanged = fDropElements(pTarget, DraggedElements(*pDrags));
    } else {
        JnPEChgeCommand cmd;
        JnContainer<JnPnlElem> created;
        JnPanelEditStep step(m_pPanel);
        fChanged = JnPnlDropHandler(pTarget).fDrop(&cmd, *pDrags, created);
        // The new elements were only listed here, so the list is emptied before it goes out of
        // scope.
        created.FlushElems();
    }
    // A target of class 9 or a window can affect the other palettes too, so all are refreshed;
    // otherwise it is enough to rebuild this tree.
    if (m_pEditor && (pTarget->fIsClass(9) || pTarget->eGetType() == kTypeWindow))
        m_pEditor->RefreshPalettes();
    else
        ReSyncSelection();
    pTarget->TestListControlsValuesLimit();
    if (m_pEditor) {
        m_pEditor->MarkChanged();
        if (JnWinPanel* pView = m_pEditor->pkGetView()) pView->Refresh();
    }
    ShowSelection(remembered);
    // The editor is given the current line alone, even when several lines were selected again just
    // before.
    if (JnPNLPaletteEntry* pCurrent = pkCurrentEntry(); pCurrent && m_pEditor)
        m_pEditor->SelectFromPalette({pCurrent->pkGetElement()}, pCurrent->pkGetElement());
    // The canvas is validated only if the drop reported a change; marking and redrawing the view
    // above happen either way.
    if (fChanged && m_pEditor)
        if (JnWinPnlEditCanvas* pCanvas = m_pEditor->pkGetEditCanvas()) pCanvas->ValidateAndRefresh();
    return 1;
}
