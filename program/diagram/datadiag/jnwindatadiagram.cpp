// The data diagram editor's opening, its diagram type, element menus and shapes, and its
// hidden twin.
#include "program/diagram/datadiag/jnwindatadiagram.h"

#include "program/diagram/datadiag/jndatanode.h"

#include "panel/prop/jnpropset.h"
#include "panel/prop/jnsvalues.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unordered_map>

namespace {
// The grid of "Diagram Type Information".
constexpr int kGridId = 10;
constexpr const char* kSource = "Src\\Diagram\\Datadiag\\Datadiag";
// Passed with the diagram object to the main frame's window search in OpenDataDiagram.
constexpr int kKind = 1013;
// Element i of a type gets the id base + i in each range, and base + kPlaceholder is the menu's
// placeholder item. The third node element, i = 2, becomes 7002 among the sub-node items and 7102
// among the node items, with the placeholders at 7050 and 7150.
constexpr int kSubNodeItems = 7000, kNodeItems = 7100, kRecursiveLinkItems = 7200, kLinkItems = 7300;
// Both the capacity of an id range and the offset of its placeholder. The bases lie 100 apart, so
// a value of 100 or more would run one range into the next.
constexpr int kPlaceholder = 50;
// The highest display property number. Properties 1 to 4 start at 0, while this one starts at 1.
constexpr int kDisplayProps = 5;

// The elements of the type, nodes or links, in the type's order.
std::vector<JnDiagramElem*> ElemsOf(JnDiagramType* pType, int fNodes)
{
    std::vector<JnDiagramElem*> elems;
    if (!pType) return elems;
    for (JnBasicObject* p : pType->Elems()) {
        // Objects of another class fail the cast and are left out, so callers get only elements of
        // the kind they asked for.
        auto* pElem = dynamic_cast<JnDiagramElem*>(p);
        if (pElem && (fNodes ? pElem->IsNode() : pElem->IsLink())) elems.push_back(pElem);
    }
    return elems;
}

// Inserts the item before every item of the placeholder id, through the sub-menus.
void InsertBefore(Menu* pMenu, int iPlaceholder, int iId, const char* pszText)
{
    if (!pMenu) return;
    for (int i = 0; i < pMenu->GetItemCount(); ++i) {
        if (Menu* pSub = pMenu->GetSubMenu(i)) {
            InsertBefore(pSub, iPlaceholder, iId, pszText);
        } else if (pMenu->GetItemID(i) == iPlaceholder) {
            pMenu->InsertItem(i, iId, pszText);
            // The insertion pushes the placeholder from i to i + 1, and this steps over it;
            // without it the loop would meet the same placeholder again and insert forever. With
            // the placeholder at 3, the item goes in at 3 and the search resumes at 5. Repeated
            // calls keep their order, since each new item lands right before the placeholder and
            // after the earlier ones.
            ++i;
        }
    }
}

// The fields of a diagram type's description, separated by vertical tabs, each without the
// blanks around it and with its backspaces turned back into blanks: a field left empty, stored
// as a lone backspace, comes back as one blank, as the Diagram Types window shows it.
std::vector<std::string> DescriptionFields(const char* pszDescription)
{
    std::vector<std::string> fields;
    std::string str = pszDescription ? pszDescription : "";
    // Text before the first vertical tab is no field, and a description without a tab gives an
    // empty list. "Text\v Big \v\b\v" yields "Big" and one blank: the part after the last tab is
    // empty and dropped.
    size_t pos = str.find('\v');
    while (pos != std::string::npos) {
        const size_t next = str.find('\v', pos + 1);
        std::string field = str.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        const size_t first = field.find_first_not_of(' ');
        field =
            first == std::string::npos ? std::string() : field.substr(first, field.find_last_not_of(' ') - first + 1);
        // Only an empty last field is dropped. An empty one in the middle stays, because
        // TakeDiagramType finds the fields by position.
        if (next == std::string::npos && field.empty()) break;
        // Must follow the trimming, which would otherwise strip the blank that a lone backspace
        // turns into.
        std::replace(field.begin(), field.end(), '\b', ' ');
        fields.push_back(field);
        pos = next;
    }
    return fields;
}

const char* DiagramTypeText(JnDiagramType* pType, int) { return pType ? pType->pszGetName() : ""; }
} // namespace

// ---- the shapes both windows make ----

void JnDataDiagramShapes::SelectCreateElement(unsigned uCommandId)
{
    // Cleared first, so that every early return leaves nothing chosen. At most one of the two is
    // set afterwards, and pkCreateNode falls back on pNodeElem when it is given no element.
    pNodeElem = pLinkElem = nullptr;
    JnDiagramType* pType = m_pWindow->pkGetDiagramType();
    if (!pType) return;
    Menu* pPopups = m_pWindow->pkGetPopup(0) ? m_pWindow->pkGetPopup(0)->Root() : nullptr;
    if (!pPopups) return;
    const std::string strItem = pPopups->GetItemText(static_cast<int>(uCommandId)).str().substr(0, 255);
    if (strItem.empty()) return;
    std::string strName;
    // Halves doubled ampersands, so that the menu text can be compared with the element's simple
    // name: "A&&B" becomes "A&B". A single ampersand is kept.
    for (size_t i = 0; i < strItem.size(); ++i) {
        strName += strItem[i];
        if (strItem[i] == '&' && i + 1 < strItem.size() && strItem[i + 1] == '&') ++i;
    }
    // The upper bounds are exclusive: 7000 to 7049 and 7100 to 7149 mean a node, and the
    // placeholder ids 7050 and 7150 mean nothing.
    const int fNode = (uCommandId >= kSubNodeItems && uCommandId < kSubNodeItems + kPlaceholder) ||
                      (uCommandId >= kNodeItems && uCommandId < kNodeItems + kPlaceholder);
    const int fLink = (uCommandId >= kRecursiveLinkItems && uCommandId < kRecursiveLinkItems + kPlaceholder) ||
                      (uCommandId >= kLinkItems && uCommandId < kLinkItems + kPlaceholder);
    if (!fNode && !fLink) return;
    for (JnDiagramElem* pElem : ElemsOf(pType, fNode)) {
        // The element is found by its exact name, not by its position in the range; with equal
        // names the first in the type's order wins.
        if (std::strcmp(pElem->pszGetSimpleName(), strName.c_str()) != 0) continue;
        (fNode ? pNodeElem : pLinkElem) = pElem;
        return;
    }
}

JnDiagramNode* JnDataDiagramShapes::pkCreateNode(int x, int y, JnDiagramNode* pParent, JnDiagramElem* pElem,
                                                 const JnDiagNodeRecord* pRecord, JnObj* pObj)
{
    // An element passed in goes before the one chosen from the menu; with neither, no node is
    // made.
    if (!pElem) pElem = pNodeElem;
    if (!pElem) return nullptr;
    auto* pNode = new JnDataNode(pElem, x, y, m_pWindow, pParent, pRecord, pObj, 1);
    // The constructor decides whether the node can be shown. One that is not shown is deleted
    // here, so a caller gets either a visible node or null.
    if (pNode->fIsShown()) return pNode;
    delete pNode;
    return nullptr;
}

JnDiagramLink* JnDataDiagramShapes::pkCreateLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pFrom,
                                                 JnDiagramNode* pTo, JnTriple* pTriple, int fNeedVerb)
{
    if (!pElem || !pFrom || !pFrom->pkGetObject()) return nullptr;
    JnVerb* pVerb = pElem->GetVerb();
    if (fNeedVerb && !pVerb) return nullptr;
    // A link needs a verb, and the verb must start at the type of the source node's object. Only
    // the source end is checked here.
    if (!pVerb || pVerb->pkGetSourceType() != pFrom->pkGetObject()->pkGetObjType()) return nullptr;
    auto* pLink = new JnDataLink(pElem, pFrom, pTo, x, y, m_pWindow, pTriple, nullptr);
    if (pLink->fIsShown()) return pLink;
    pLink->Hide(0);
    delete pLink;
    return nullptr;
}

JnDiagramNode* JnDataDiagramShapes::pkLoadNode(const JnDiagNodeRecord& record, JnDiagramNode* pParent)
{
    JnDiagramElem* pElem = GetDiagramElem(record.lElemId);
    // A record with one of these marks stems from an expansion and takes the second path below; an
    // ordinary record has to pass the element checks first.
    const int fExpansion = record.fAddedAsResolvedKey || record.fAddedAsVirtualAttr || record.fAddedByShowScoped ||
                           record.fAddedAsInheritedSubNode;
    if (!fExpansion) {
        if (!pElem || !pElem->IsNode()) return nullptr;
        // A sub-node fits only under a parent whose object has the source type of the element's
        // verb. A node without a parent skips this test.
        if (pParent && (!pElem->GetVerb() || !pParent->pkGetObject() ||
                        pElem->GetVerb()->pkGetSourceType() != pParent->pkGetObject()->pkGetObjType()))
            return nullptr;
        // Goes through the window's virtual method, whose override leads back to pkCreateNode
        // above, so a node that does not show is dropped there.
        return m_pWindow->pkCreateNode(record.x, record.y, pParent, pElem, &record, nullptr);
    }
    // An expansion record whose element id is not found uses the element last chosen for nodes, if
    // there is one.
    if (!pElem) pElem = pNodeElem;
    if (!pElem || !pElem->pkGetType()) return nullptr;
    // Stored objects are tried first. Only resolved keys and virtual attributes have a second
    // source, the attribute objects of the parent's entity.
    JnObj* pObj = pElem->pkGetType()->FindStoredObject(record.surObj);
    if (!pObj && pParent && (record.fAddedAsResolvedKey || record.fAddedAsVirtualAttr))
        pObj = pAttributeObject(pParent, record.surObj, record.fAddedAsResolvedKey);
    // An expansion's sub-node has no component triple of its own: shown whatever the check says.
    auto* pNode = new JnDataNode(pElem, record.x, record.y, m_pWindow, pParent, &record, pObj, 1);
    // Having an object is enough here; a node that is still hidden is shown instead of dropped.
    if (pNode->pkGetObject()) {
        if (!pNode->fIsShown()) pNode->Show(0);
        return pNode;
    }
    delete pNode;
    return nullptr;
}

JnObj* JnDataDiagramShapes::pAttributeObject(JnDiagramNode* pParent, LONG lSurrogate, int fKeys)
{
    JnObj* pEntity = pParent ? pParent->pkGetObject() : nullptr;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pEntity || !pMdl) return nullptr;
    // A model change may make the indexed object pointers stale, so a different change count
    // empties the whole index, for every entity.
    if (m_attributes.iChangeCount != pMdl->ChangeCount()) {
        m_attributes.byEntity.clear();
        m_attributes.iChangeCount = pMdl->ChangeCount();
    }
    // The flag is reduced to 1 or 0, so that any nonzero value finds the same entry. Keys and
    // virtual attributes of one entity are indexed apart.
    const auto key = std::make_pair(pEntity, fKeys ? 1 : 0);
    auto it = m_attributes.byEntity.find(key);
    if (it == m_attributes.byEntity.end()) {
        std::unordered_map<LONG, JnObj*> index;
        // With a surrogate that occurs twice, emplace keeps the first object.
        for (JnObj* pObj : EntityAttributeObjects(m_pWindow, pEntity, fKeys))
            index.emplace(pObj->surGetSurrogate(), pObj);
        // Attribute objects made on the way change the model once; the index holds them.
        m_attributes.iChangeCount = pMdl->ChangeCount();
        it = m_attributes.byEntity.emplace(key, std::move(index)).first;
    }
    auto found = it->second.find(lSurrogate);
    return found == it->second.end() ? nullptr : found->second;
}

JnDiagramLink* JnDataDiagramShapes::pkLoadLink(const JnDiagLinkRecord& record)
{
    JnDiagramElem* pElem = GetDiagramElem(record.lElemId);
    if (!pElem || !pElem->IsLink()) return nullptr;
    // Both ends are looked up among the window's shapes by id, so the nodes have to be loaded
    // before the links. A link with an end that is not found is skipped.
    JnDiagramNode* pFrom = m_pWindow->pFindShape(record.iSourceId);
    JnDiagramNode* pTo = m_pWindow->pFindShape(record.iTargetId);
    if (!pFrom || !pTo || !pk_TYPE_Triple) return nullptr;
    auto* pTriple = dynamic_cast<JnTriple*>(pk_TYPE_Triple->FindStoredObject(record.surTriple));
    // A link stands for a triple stored in the model; when the triple is gone, the link is not
    // rebuilt.
    if (!pTriple || !pTriple->fIsStored()) return nullptr;
    auto* pLink = new JnDataLink(pElem, pFrom, pTo, record.start.x, record.start.y, m_pWindow, pTriple, &record);
    if (pLink->fIsShown()) return pLink;
    delete pLink;
    return nullptr;
}

void JnDataDiagramShapes::AddDisplayProperties(int fResetValues)
{
    JnPropSet& props = *m_pWindow->pDiagramProps;
    for (int i = 1; i <= kDisplayProps; ++i) {
        // An existing property is reset only on request: AskDiagramType asks for it, while
        // fSaveDiagram does not and then writes the values itself.
        if (props.pkGetProperty(i)) {
            if (fResetValues) props.fSetPropertyValue(i, i == kDisplayProps ? 1 : 0, 1, 1);
            continue;
        }
        fAddShapeProperty(props, i, PVT_INTEGER);
        props.fSetPropertyValue(i, i == kDisplayProps ? 1 : 0, 1, 1);
    }
}

void JnDataDiagramShapes::ApplyDisplayProperties()
{
    JnPropSet& props = *m_pWindow->pDiagramProps;
    auto flag = [&](int i) {
        LONG l = 0;
        return props.fGetPropertyValue(i, l) && l ? 1 : 0;
    };
    m_pWindow->fShowLinkNames = flag(1);
    // Links show names or meanings, not both, and names win: with properties 1 and 2 both set,
    // fShowLinkNames becomes 1 and fShowMeanings 0.
    m_pWindow->fShowMeanings = m_pWindow->fShowLinkNames ? 0 : flag(2);
    m_pWindow->fAlwaysShowSubNodes = flag(3);
    m_pWindow->fColorLayers = flag(4);
}

// ---- the editor ----

JnWinDataDiagram::JnWinDataDiagram(JnLargeProperty* pProp) : JnWinDiagram(nullptr, pProp)
{
    fSuppressWarnings = 0;
    // Cleared before loading, so that a nonzero value at the end of the constructor comes from the
    // opening itself.
    fLayoutChanged = 0;
    for (int iId : {kCmdSave,
                    kCmdSaveAs,
                    kCmdDiagUndo,
                    kCmdDiagRemoveNode,
                    kCmdDiagUnlinkSubNode,
                    kCmdDetails,
                    kCmdNarrative,
                    kCmdObjectPropertiesEditor,
                    kCmdDiagComment,
                    kCmdDiagPageLayout,
                    kCmdDiagLayers,
                    kCmdDiagColorLayers,
                    kCmdDiagAlwaysShowSubNodes,
                    kCmdDiagSetDefaultSize,
                    kCmdDiagResizeToDefault,
                    kCmdDiagLinkLabelsNone,
                    kCmdDiagLinkLabelsNames,
                    kCmdDiagLinkLabelsMeanings,
                    kCmdDiagStraightenLinks,
                    kCmdDiagSpaceLinks,
                    kCmdDiagLayer1,
                    kCmdDiagLayer2,
                    kCmdDiagLayer3,
                    kCmdDiagLayer4})
        RegisterMenuItem(iId, MIT_READONLY);
    RY_ASSERT(pProp, return);
    Show();
    // Loading belongs in this constructor's body and not in the base's: only here do virtual calls
    // reach this class's overrides, and m_shapes has been built.
    LoadDiagram();
    // The stored layers shown as they were: opening changes nothing.
    const int fWasChanged = fHasBeenChanged();
    for (int i = 0; i < kLayers; ++i) fLayerCheck[i] = fLayerShown[i];
    CheckLayerItems();
    ApplyLayerChecks();
    // The changed mark is cleared only if it was clear before the layers were applied; a change
    // made by the loading itself survives.
    if (!fWasChanged) ClearChanged();
    SetLoading(0);
    if (pkGetDiagramType()) {
        BuildElementMenus();
    } else {
        // Builds the element menus itself, so both branches end with them in place. When no type
        // is chosen the constructor stops here, and the window lives on until its posted close
        // arrives.
        if (!AskDiagramType()) return;
        // A diagram that has just got its type starts with only the first layer checked.
        fLayerCheck[0] = 1;
        fLayerCheck[1] = fLayerCheck[2] = fLayerCheck[3] = 0;
        CheckLayerItems();
        ApplyLayerChecks();
        UpdateCanvasSize();
    }
    // Adds property 5 to a stored diagram that lacks it; an existing value is left alone.
    if (!pDiagramProps->pkGetProperty(kDisplayProps)) {
        fAddShapeProperty(*pDiagramProps, kDisplayProps, PVT_INTEGER);
        pDiagramProps->fSetPropertyValue(kDisplayProps, 1, 1, 1);
    }
    m_shapes.ApplyDisplayProperties();
    SetWindowCaption();
    // Comes after the ClearChanged above, which would otherwise wipe out the mark for a layout
    // changed during opening.
    if (fLayoutChanged) SetChanged();
    fSuppressWarnings = 1;
}

void JnWinDataDiagram::CheckLayerItems()
{
    Menu* pMenu = GetMenu();
    if (!pMenu) return;
    const int ids[kLayers] = {kCmdDiagLayer1, kCmdDiagLayer2, kCmdDiagLayer3, kCmdDiagLayer4};
    for (int i = 0; i < kLayers; ++i) pMenu->CheckItem(ids[i], fLayerCheck[i] ? 1 : 0);
}

void JnWinDataDiagram::SetWindowCaption()
{
    JnDiagramType* pType = pkGetDiagramType();
    JnObj* pObj = pkGetObject();
    SetCaptionf("%s - %s: %s %s", RyResText(kTxtDiagramPrintout),
                pType ? pType->pszGetName() : RyResText(kTxtDiagramKind), pObj ? pObj->pszGetName() : "",
                fIsReadOnly() ? RyResText(kTxtReadOnlyTag) : "");
}

void TakeDiagramType(JnWinDiagram& window, JnDiagramType* pType)
{
    if (!pType) return;
    const std::vector<std::string> fields = DescriptionFields(pType->pszGetDescription());
    for (int i = 0; i < JnWinDiagFrame::kLayers; ++i) {
        // Field 0 is not used here. Names start at field 1 and abbreviations at field 5, so layer
        // index 0 takes fields 1 and 5, and index 3 takes 4 and 8. When the description has too
        // few fields, the window keeps the text it had.
        const size_t iName = 1 + static_cast<size_t>(i), iAbbr = 5 + static_cast<size_t>(i);
        if (iName < fields.size()) {
            std::snprintf(window.szLayerName[i], sizeof window.szLayerName[i], "%.32s", fields[iName].c_str());
        }
        if (iAbbr < fields.size()) {
            std::snprintf(window.szLayerAbbr[i], sizeof window.szLayerAbbr[i], "%.3s", fields[iAbbr].c_str());
        }
    }
    window.lDiagramTypeId = pType->iGetId();
}

int JnWinDataDiagram::AskDiagramType()
{
    JnWinAskForTypeDialog dialog(this);
    JnDiagramType* pType = dialog.Result() == IDOK ? dialog.pkGetType() : nullptr;
    if (!pType) {
        // Posted, not closed directly: this runs inside the window's constructor, and the message
        // is handled only after that has returned.
        PostMessage(WM_CLOSE);
        return 0;
    }
    JnObj* pObj = pkGetObject();
    SetCaptionf("%s - %s: %s", RyResText(kTxtDiagramPrintout), pType->pszGetName(), pObj ? pObj->pszGetName() : "");
    // Has to come before BuildElementMenus, which asks the window for its diagram type.
    TakeDiagramType(*this, pType);
    BuildElementMenus();
    m_shapes.AddDisplayProperties(1);
    SetChanged();
    return 1;
}

void JnWinDataDiagram::BuildElementMenus()
{
    Menu* pFirst = pkGetPopup(0);
    Menu* pPopups = pFirst ? pFirst->Root() : nullptr;
    JnDiagramType* pType = pkGetDiagramType();
    if (!pPopups || !pType) return;
    int i = 0;
    for (JnDiagramElem* pElem : ElemsOf(pType, 0)) {
        // Stops at 50 elements, items 0 to 49, because the next id would be that of the
        // placeholder.
        if (i >= kPlaceholder) break;
        const RyString strMenu = pElem->pszGetMenuName();
        // Each link element is offered twice, as a recursive and as an ordinary link. Node
        // elements are likewise offered as sub-nodes and as nodes.
        InsertBefore(pPopups, kRecursiveLinkItems + kPlaceholder, kRecursiveLinkItems + i, strMenu);
        InsertBefore(pPopups, kLinkItems + kPlaceholder, kLinkItems + i, strMenu);
        // Only the recursive item is disabled; the same element stays available among the ordinary
        // links.
        if (std::strcmp(strMenu, "owned by") == 0) pPopups->DisableItem(kRecursiveLinkItems + i);
        ++i;
    }
    i = 0;
    for (JnDiagramElem* pElem : ElemsOf(pType, 1)) {
        if (i >= kPlaceholder) break;
        const RyString strMenu = pElem->pszGetMenuName();
        InsertBefore(pPopups, kSubNodeItems + kPlaceholder, kSubNodeItems + i, strMenu);
        InsertBefore(pPopups, kNodeItems + kPlaceholder, kNodeItems + i, strMenu);
        ++i;
    }
    // The placeholders mark where to insert, so they go only after all the elements are in. Each
    // id is deleted until no item is left, since it may stand in several sub-menus. Once they are
    // gone, another call adds no items.
    for (int iPlaceholder : {kSubNodeItems, kNodeItems, kRecursiveLinkItems, kLinkItems})
        while (pPopups->DeleteItem(iPlaceholder + kPlaceholder)) {
        }
}

// ---- the hidden twin ----

RyDataDiagram::RyDataDiagram(JnLargeProperty* pProp) : JnWinDiagram(nullptr, pProp) { Hide(); }

void RyDataDiagram::LoadDiagram()
{
    // Unlike the editor, the twin does not load in its constructor: its owner calls this after
    // making it.
    JnWinDiagram::LoadDiagram();
    if (!pDiagramProps->pkGetProperty(kDisplayProps)) {
        fAddShapeProperty(*pDiagramProps, kDisplayProps, PVT_INTEGER);
        pDiagramProps->fSetPropertyValue(kDisplayProps, 1, 1, 1);
    }
    // The flags are set before the display is loaded and the nodes are refreshed, so both run with
    // the diagram's own settings.
    m_shapes.ApplyDisplayProperties();
    LoadDisplay(1);
    RefreshNodes(1);
}

int RyDataDiagram::fSaveDiagram()
{
    // Creates what is missing, since the lines below write to all five properties. They are the
    // reverse of ApplyDisplayProperties, except that property 5 is set to 1 whatever it held.
    m_shapes.AddDisplayProperties(0);
    pDiagramProps->fSetPropertyValue(kDisplayProps, 1, 1, 1);
    pDiagramProps->fSetPropertyValue(1, fShowLinkNames, 1, 1);
    pDiagramProps->fSetPropertyValue(2, fShowMeanings, 1, 1);
    pDiagramProps->fSetPropertyValue(3, fAlwaysShowSubNodes, 1, 1);
    pDiagramProps->fSetPropertyValue(4, fColorLayers, 1, 1);
    return fSave();
}

void RyDataDiagram::CloseNow()
{
    // The changed mark goes first, so the window does not close as a changed one; whatever is to
    // be kept must have been saved with fSaveDiagram before.
    ClearChanged();
    CloseWindow();
}

// ---- the dialogs ----

JnWinAskForTypeDialog::JnWinAskForTypeDialog(Window* pParent)
    : JnWinDialog(pParent, kDlgSelectDiagramType), m_list(this, kCtlSelectDiagramTypeList)
{
    m_list.InitBox(DiagramTypeText, 1, 0);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnMetaData* pMeta = JnAppMetaData();
    // Filled only with types of the local model's group model; without a model or metadata the
    // list stays empty.
    std::vector<JnDiagramType*> types;
    if (pMdl && pMeta)
        for (JnDiagramType* p : pMeta->DiagramTypes().Elements())
            if (p->iGetGrpMdlId() == pMdl->iGetGrpMdlId()) types.push_back(p);
    std::sort(types.begin(), types.end(),
              [](JnDiagramType* a, JnDiagramType* b) { return AlphaSortBasicObject(a, b) < 0; });
    for (JnDiagramType* p : types) m_list.rkGetItems().AddToTail(p);
    m_list.Refill();
    // Preselects the first type by name, so pressing OK straight away chooses it.
    if (!types.empty()) m_list.ChangeCurrentIndex(0);
    Show();
}

void JnWinAskForTypeDialog::OKed()
{
    // Stored before the dialog ends, because AskDiagramType reads it through pkGetType afterwards.
    m_pType = m_list.GetCurrentItem();
    EndDlg(IDOK);
}

void JnWinAskForTypeDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlSelectDiagramTypeInfo) {
        // Declaring the object is the whole call: its constructor fills the grid and shows the
        // dialog.
        if (JnDiagramType* pType = m_list.GetCurrentItem()) JnWinDgmInfoDialog info(this, pType);
        return;
    }
    JnWinDialog::Pressed(iControlId);
}

JnWinDgmInfoDialog::JnWinDgmInfoDialog(Window* pParent, JnDiagramType* pType)
    : JnWinDialog(pParent, kDlgDiagramTypeInfo),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_DT_INF", kGridId, 0, false))
{
    for (const std::string& str : Rows(pType)) m_pGrid->Add(nullptr, str.c_str(), 0);
    m_pGrid->Update();
    Show();
}

JnWinDgmInfoDialog::~JnWinDgmInfoDialog() = default;

std::vector<std::string> JnWinDgmInfoDialog::Rows(JnDiagramType* pType)
{
    std::vector<std::string> rows;
    if (!pType) return rows;
    for (JnBasicObject* p : pType->Elems()) {
        auto* pElem = dynamic_cast<JnDiagramElem*>(p);
        if (!pElem) continue;
        char szRow[512];
        // The precisions cap a row at 32 + 1 + 127 + 1 + 127 = 288 characters, well within the
        // buffer. The tabs separate the grid's columns.
        std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-127.127s\t%-127.127s",
                      RyResText(pElem->IsNode() ? kTxtDiagramElemNode : kTxtDiagramElemLink), pElem->pszGetSimpleName(),
                      pElem->Description());
        rows.emplace_back(szRow);
    }
    // Whole rows are compared without regard to case, so they are ordered by kind, then by name,
    // then by description.
    std::sort(rows.begin(), rows.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return rows;
}

// ---- opening ----

Window* OpenDataDiagram(JnObj* pDiagram)
{
    if (!pDiagram || pDiagram->pkGetObjType() != pk_TYPE_Diagram) return nullptr;
    // An editor already open on the object is reused, so the same diagram does not get a second
    // one. Without a main frame the search is skipped.
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        if (Window* pOpen = pFrame->poFindWindowByObj(pDiagram, kKind)) {
            if (auto* pChild = dynamic_cast<JnWinMDIChild*>(pOpen)) pFrame->SetActiveMDIChild(pChild, 1);
            pOpen->Show();
            return pOpen;
        }
    JnLargeProperty* pProp = pDiagram->pkGetLargeProperty(LP_DIAGRAM);
    if (!pProp) return nullptr;
    // The window is returned even if the user chose no type; its close is then already posted.
    return new JnWinDataDiagram(pProp);
}
