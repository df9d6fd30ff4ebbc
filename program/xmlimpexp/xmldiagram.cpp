// Data diagrams of the XML model file: a diagram object's stored diagram written as one
// Diagram element with its display and print options, layers, nodes and links, and such an
// element merged into the stored diagram through the hidden data diagram window, saved only
// when it read without a problem (docs/xml-model-file.md, "Diagrams").
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlnames.h"

#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "winbase/error/errreport.h"
#include "resources/ids/xml.h"
#include "resources/ids/xmldesign.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {
// The position in this table is the attachment code a link keeps in iStartSide and iEndSide, so
// the order is part of the stored data. Code 2 is written as "RightCentre" and that text reads
// back as 2. The bounds 7 and 8 in the two lookups below must follow the table's length.
const char* const kAttachments[] = {"LeftCentre", "BottomCentre", "RightCentre", "TopCentre",
                                    "TopRight",   "BottomRight",  "BottomLeft",  "TopLeft"};

const char* YesNo(int f) { return f ? "Yes" : "No"; }

std::string Pair(long a, long b) { return std::to_string(a) + "," + std::to_string(b); }

// Reads back what Pair writes. On a failed scan the outputs may be half set: "10" fills a, leaves
// b and returns false. Callers therefore scan into scratch variables and copy them over after a
// success.
bool fScanPair(const std::string& s, int& a, int& b) { return std::sscanf(s.c_str(), "%d,%d", &a, &b) == 2; }

// Gives the name in its JN_NAME_LIB_MODEL form, or an empty string for a null object or when no
// name comes back. The export writes triple names with it and pkDiagramTriple compares against it,
// so a change of the name form here must suit both directions.
std::string DisplayName(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen * 4] = {};
    const char* psz = pObj ? pObj->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName) : nullptr;
    return psz ? psz : "";
}

std::string TypeNameOf(JnObj* pObj)
{
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    return pType ? pType->pszGetSimpleName() : "";
}

// Property 5 of a node as text.
std::string CommentOf(JnDiagramNode* pNode)
{
    JnPropSet& props = pNode->Props();
    // The property's length leaves no room for the terminator, hence the extra byte below. A zero
    // or negative length, and a value that cannot be fetched, both give an empty comment.
    const int iLength = props.iGetPropertyTextLength(JnDiagramNode::kPropComment);
    if (iLength <= 0) return {};
    std::vector<char> buf(static_cast<size_t>(iLength) + 1, '\0');
    return props.fGetPropertyValue(JnDiagramNode::kPropComment, buf.data()) ? std::string(buf.data()) : std::string();
}

// A node is in the diagram when it is shown and its property 3 is set.
bool fInDiagram(JnDiagramNode* pNode) { return pNode->fIsShown() && pNode->fIsVisible(); }

// Decides which option element a node has: a node for a stored entity gets "Entity", and a direct
// sub node of such a node gets "Attribute". Export and import both ask here, so they agree on
// where the options are found.
bool fStoredEntity(JnObj* pObj) { return pObj && pObj->fIsStored() && pObj->pkGetObjType() == pk_TYPE_Entity; }

// Collects the elements of a diagram type that really are JnDiagramElem, in the type's own order.
// A null type gives an empty list, so pkFindKind needs no null test and simply finds nothing.
std::vector<JnDiagramElem*> Elements(JnDiagramType* pType)
{
    std::vector<JnDiagramElem*> out;
    if (pType)
        for (JnBasicObject* p : pType->Elems())
            if (auto* pElem = dynamic_cast<JnDiagramElem*>(p)) out.push_back(pElem);
    return out;
}

// Closes the hidden window at the end of a scope.
struct DiagramCloser {
    // Neither user deletes the window itself. Both create it and put it in a closer at once,
    // before loading, so that each early return and an exception still close it.
    RyDataDiagram* pWindow;
    ~DiagramCloser()
    {
        if (pWindow) pWindow->CloseNow();
    }
};
} // namespace

bool fGetAttachmentName(int iCode, std::string& strName)
{
    // An out-of-range code leaves strName as it was and returns false, which makes
    // fExportDiagramLink fail instead of writing an attachment that could not be read back.
    if (iCode < 0 || iCode > 7) return false;
    strName = kAttachments[iCode];
    return true;
}

bool fGetAttachmentCode(int16_t& iCode, const char* pszName)
{
    // iCode is written just on a match. For an unknown or null name it keeps its value, which lets
    // the link import pass in the side the link already has and lose nothing when the text is bad.
    for (int i = 0; i < 8; ++i)
        if (pszName && strcasecmp(pszName, kAttachments[i]) == 0) {
            iCode = static_cast<int16_t>(i);
            return true;
        }
    return false;
}

// ---- writing ----

int XMLImpExp::fExportDiagram(RyXmlElement parent, JnObj* pObj, JnContainer<JnObj>* pRefs, int fSingleProperty)
{
    // fSingleProperty is the mode for one property on its own: it skips the cancel tests and the
    // check that LP_DIAGRAM is really present. The return value 0 covers cancelling, an object of
    // another type, an absent diagram and a failed write alike.
    if (!fSingleProperty && fIsCancelled()) return 0;
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Diagram) return 0;
    if (!fSingleProperty && !pObj->fHasRealLP(LP_DIAGRAM)) return 0;
    JnLargeProperty* pProp = pObj->pkGetLargeProperty(LP_DIAGRAM);
    if (!pProp) return 0;
    auto* pWindow = new RyDataDiagram(pProp);
    DiagramCloser closer{pWindow};
    pWindow->LoadDiagram();

    RyXmlElement diagram = parent.AppendNewChild("Diagram");
    // Both the id and the name are written because the import tries the id first and falls back to
    // the name when no diagram type has that id. A type that cannot be found here ends the export
    // with 0.
    int fOk = fSetAttribute(diagram, "TypeID", std::to_string(pWindow->lDiagramTypeId), 1);
    JnDiagramType* pType = GetDiagramType(pWindow->lDiagramTypeId);
    fOk = fOk && pType && fSetAttribute(diagram, "TypeName", pType->pszGetName(), 1);
    if (fOk) {
        RyXmlElement display = diagram.AppendNewChild("DisplayOptions");
        // Two flags become one three-valued text. Meanings win when both flags are set, and "None"
        // stands for both being clear; the import sets at most one of them.
        const char* pszLinkText = pWindow->fShowMeanings ? "Meaning" : pWindow->fShowLinkNames ? "Name" : "None";
        fOk = fSetAttribute(display, "LinkText", pszLinkText, 1) &&
              fSetAttribute(display, "ShowImpliedLinks", YesNo(pWindow->fShowInheritedLinks), 1) &&
              fSetAttribute(display, "AlwaysShowSubNodes", YesNo(pWindow->fAlwaysShowSubNodes), 1) &&
              fSetAttribute(display, "ColourLayers", YesNo(pWindow->fColorLayers), 1);
    }
    if (fOk) {
        RyXmlElement print = diagram.AppendNewChild("PrintOptions");
        std::string strPaper;
        // Tiling is pages across, then pages down: 2 across and 3 down give "2,3". The window's
        // paper code is 10 above the code the paper size lookup takes, so 19 is looked up as 9,
        // and the import adds the 10 again. Colour is a fixed "No", since the diagram has no such
        // setting to write.
        fOk = fSetAttribute(print, "Tiling", Pair(pWindow->lPagesAcross, pWindow->lPagesDown), 1) &&
              fGetPaperSizeName(pWindow->iPaperCode - 10, strPaper) && fSetAttribute(print, "FormsType", strPaper, 1) &&
              fSetAttribute(print, "Orientation", pWindow->fPortrait ? "Portrait" : "Landscape", 1) &&
              fSetAttribute(print, "Colour", YesNo(0), 1);
    }
    RyXmlElement layers;
    for (int i = 0; fOk && i < JnWinDiagFrame::kLayers; ++i) {
        if (!fSingleProperty && fIsCancelled()) return 0;
        // A layer is written when at least one top-level node on it is in the diagram. The test
        // has to match the one in fExportDiagramLayer. The Layers element is made at the first
        // such layer, so a diagram without nodes gets no empty Layers element.
        bool fHasNode = false;
        for (JnDiagramNode* p : pWindow->Nodes)
            if (p->iGetLayer() == i && !p->pkGetParent() && fInDiagram(p)) {
                fHasNode = true;
                break;
            }
        if (!fHasNode) continue;
        if (!layers) layers = diagram.AppendNewChild("Layers");
        fOk = fExportDiagramLayer(layers, i, pWindow, pRefs);
    }
    return fOk;
}

int XMLImpExp::fExportDiagramLayer(RyXmlElement layers, int iLayer, JnWinDiagram* pWindow, JnContainer<JnObj>* pRefs)
{
    RyXmlElement layer = layers.AppendNewChild("Layer");
    // Layers count from 0 in the window and from 1 in the XML, so index 0 is written as "1" and
    // the import subtracts 1 again. The name is cut to 32 characters.
    int fOk = fSetAttribute(layer, "Number", std::to_string(iLayer + 1), 1) &&
              fSetAttribute(layer, "Name", std::string(pWindow->szLayerName[iLayer]).substr(0, 32), 1) &&
              fSetAttribute(layer, "Show", YesNo(pWindow->fLayerShown[iLayer]), 1);
    RyXmlElement nodes;
    for (JnDiagramNode* p : pWindow->Nodes) {
        if (!fOk) break;
        // A node with a parent is passed over here because fExportDiagramNode reaches it from its
        // parent; without this test it would be written twice. The recursion does not look at a
        // sub node's layer, so sub nodes are written under the layer of their top-level node.
        if (p->iGetLayer() != iLayer || p->pkGetParent() || !fInDiagram(p)) continue;
        if (!nodes) nodes = layer.AppendNewChild("Nodes");
        fOk = fExportDiagramNode(nodes, p, pRefs);
    }
    RyXmlElement links;
    for (JnDiagramLink* p : pWindow->Links) {
        if (!fOk) break;
        // Besides the link's own shown and visible state, a triple that is not visible keeps its
        // link out. A link that has no triple at all passes and is written without the triple
        // attributes.
        if (p->iGetLayer() != iLayer || !p->fIsShown() || !p->fIsVisible()) continue;
        if (JnTriple* pTriple = p->pkGetTriple(); pTriple && !pTriple->fIsVisible(0, nullptr)) continue;
        if (!links) links = layer.AppendNewChild("Links");
        fOk = fExportDiagramLink(links, p, pRefs);
    }
    return fOk;
}

int XMLImpExp::fExportDiagramNode(RyXmlElement nodes, JnDiagramNode* pNode, JnContainer<JnObj>* pRefs)
{
    RyXmlElement node = nodes.AppendNewChild("Node");
    JnDiagramElem* pElem = pNode->pkGetElem();
    // A node without a diagram element has no type to write. The 0 passes up through the callers'
    // fOk and ends the whole diagram's export, not just this node's.
    if (!pElem) return 0;
    // ID is the number that the links' StartNodeID and EndNodeID refer to. Name carries text for
    // comment nodes alone; a node that stands for an object leaves it empty and is identified by
    // the ObjectName attributes further down.
    int fOk = fSetAttribute(node, "TypeID", std::to_string(pElem->iGetId()), 1) &&
              fSetAttribute(node, "TypeName", pElem->pszGetName(), 1) &&
              fSetAttribute(node, "ID", std::to_string(pNode->iNodeId), 1) &&
              fSetAttribute(node, "Name", pNode->fIsComment() ? pNode->rkGetText().c_str() : "", 1);
    if (fOk) {
        RyXmlElement display = node.AppendNewChild("DisplayOptions");
        const Point at = pNode->GetPosition();
        const Dimension size = pNode->GetSize();
        const int iLevel = pNode->cScopedDepth;
        // The depth of sub nodes to show is a number with two special values: -1 becomes "All", 0
        // becomes "None", and 2 is written as "2".
        const std::string strLevel = iLevel == -1 ? "All" : iLevel == 0 ? "None" : std::to_string(iLevel);
        fOk = fSetAttribute(display, "Position", Pair(at.x(), at.y()), 1) &&
              fSetAttribute(display, "Size", Pair(size.Width(), size.Height()), 1) &&
              fSetAttribute(display, "SubNodeLevel", strLevel, 1) &&
              fSetAttribute(display, "ShowInherited", YesNo(pNode->fInheritedSubNodesShown), 1) &&
              fSetAttribute(display, "IsInherited", YesNo(pNode->fAddedAsInheritedSubNode), 1);
    }
    JnObj* pObj = pNode->pkGetObject();
    if (fOk) {
        // The order of the cases matters: a comment is settled first, whatever object it may have,
        // then an entity, then a sub node of an entity. Other nodes get no extra element. The
        // import goes through the same three cases in the same order.
        if (pNode->fIsComment()) {
            RyXmlElement comment = node.AppendNewChild("Comment");
            fOk = fSetAttribute(comment, "Centred", YesNo(pNode->fCentreText), 1) &&
                  fSetAttribute(comment, "ShowBorder", YesNo(pNode->fGetBorder()), 1) &&
                  fSetAttribute(comment, "Text", CommentOf(pNode), 1);
        } else if (fStoredEntity(pObj)) {
            RyXmlElement entity = node.AppendNewChild("Entity");
            fOk = fSetAttribute(entity, "ShowForeignKeys", YesNo(pNode->fResolvedKeysShown), 1) &&
                  fSetAttribute(entity, "ShowVirtuals", YesNo(pNode->fVirtualAttrsShown), 1);
        } else if (pNode->pkGetParent() && fStoredEntity(pNode->pkGetParent()->pkGetObject())) {
            RyXmlElement attribute = node.AppendNewChild("Attribute");
            fOk = fSetAttribute(attribute, "IsForeignKey", YesNo(pNode->fAddedAsResolvedKey), 1) &&
                  fSetAttribute(attribute, "IsVirtual", YesNo(pNode->fAddedAsVirtualAttr), 1);
        }
    }
    // A node whose object is not stored is still written, but without a reference. When the caller
    // passes pRefs, it receives the objects the diagram refers to, in the order met; an object
    // shown by two nodes is added twice.
    if (fOk && pObj && !pNode->fIsComment() && pObj->fIsStored()) {
        if (pRefs) pRefs->AddToTail(pObj);
        fOk = fSetAttribute(node, "ObjectName", DisplayName(pObj), 1) &&
              fSetAttribute(node, "ObjectType", TypeNameOf(pObj), 1) &&
              fSetAttribute(node, "ObjectID", std::to_string(pObj->surGetSurrogate()), 1);
    }
    RyXmlElement subNodes;
    // Sub nodes nest to whatever depth the diagram has. A sub node that is not in the diagram is
    // skipped together with everything below it, since its own children are reached just through
    // it.
    for (JnDiagramNode* p : pNode->SubNodes) {
        if (!fOk) break;
        if (!fInDiagram(p)) continue;
        if (!subNodes) subNodes = node.AppendNewChild("Nodes");
        fOk = fExportDiagramNode(subNodes, p, pRefs);
    }
    return fOk;
}

int XMLImpExp::fExportDiagramLink(RyXmlElement links, JnDiagramLink* pLink, JnContainer<JnObj>* pRefs)
{
    RyXmlElement link = links.AppendNewChild("Link");
    JnDiagramElem* pElem = pLink->pkGetElem();
    if (!pElem) return 0;
    int fOk = fSetAttribute(link, "TypeID", std::to_string(pElem->iGetId()), 1) &&
              fSetAttribute(link, "TypeName", pElem->pszGetName(), 1);
    JnDiagramNode* pStart = pLink->pkGetSource();
    JnDiagramNode* pEnd = pLink->pkGetTarget();
    // A link can be written only between two nodes, as both ends are stored by node id. A missing
    // end fails the export in the same way as a missing type.
    if (!fOk || !pStart || !pEnd) return 0;
    std::string strStart, strEnd;
    LONG a = 0, b = 0;
    // A link without a usable label position is written with "0,0", so that TextPosition is
    // present on each link; the import requires that attribute.
    if (!fGetPropPair(pLink->Props(), JnDiagramLink::kPropLabel, a, b)) {
        a = 0;
        b = 0;
    }
    // The chain relies on && running left to right: fGetAttachmentName fills strStart and strEnd
    // just before they are written, and a side code outside 0 to 7 stops the link there.
    fOk = fSetAttribute(link, "StartNodeID", std::to_string(pStart->iNodeId), 1) &&
          fGetAttachmentName(pLink->iStartSide, strStart) && fSetAttribute(link, "StartNodeAttachment", strStart, 1) &&
          fSetAttribute(link, "EndNodeID", std::to_string(pEnd->iNodeId), 1) &&
          fGetAttachmentName(pLink->iEndSide, strEnd) && fSetAttribute(link, "EndNodeAttachment", strEnd, 1) &&
          fSetAttribute(link, "TextPosition", Pair(a, b), 1);
    JnTriple* pTriple = pLink->pkGetTriple();
    if (fOk && pTriple && pTriple->fIsVisible(0, nullptr)) {
        if (pRefs) pRefs->AddToTail(pTriple);
        // A triple that comes from a library may not have been written with its object. In a
        // whole-model export it is added to that object's finished fragment here, so that the
        // TripleName below has something to refer to.
        if (pRefs && m_fWholeModel && pTriple->fIsFromLibrary()) WriteLibraryLinkTriple(pTriple);
        fOk = fSetAttribute(link, "TripleName", DisplayName(pTriple), 1) &&
              fSetAttribute(link, "TripleID", std::to_string(pTriple->surGetSurrogate()), 1);
    }
    RyXmlElement points;
    // The bend points are written in path order, which the import keeps when it rebuilds the path.
    // The Points element appears with the first point, so a link without points has none.
    for (const Point& p : pLink->Points) {
        if (!fOk) break;
        if (!points) points = link.AppendNewChild("Points");
        RyXmlElement point = points.AppendNewChild("Point");
        fOk = fSetAttribute(point, "Position", Pair(p.x(), p.y()), 1);
    }
    return fOk;
}

void XMLImpExp::WriteLibraryLinkTriple(JnTriple* pTriple)
{
    // The source of a triple can itself be a triple, so this climbs until it reaches a plain
    // object. For a triple on a triple of entity E the root is E, and E's entry holds the fragment
    // to extend.
    JnObj* pRoot = pTriple;
    while (pRoot && pRoot->fIsTriple()) pRoot = static_cast<JnTriple*>(pRoot)->pobjGetSource();
    XMLObjectEntry* pEntry = pRoot ? pkFindEntry(pRoot) : nullptr;
    // Work is done just for a root whose fragment is already complete, and for a triple that has
    // no entry under it yet. The second test keeps a triple shown by two links from being written
    // twice.
    if (!pEntry || pEntry->iState != XML_ENTRY_DONE || pkFindTripleEntry(pTriple, pEntry, nullptr)) return;
    const int fWasPreparing = m_fPreparationPass;
    // The pass flag is on while the triple is collected and off while it is written, whatever pass
    // the caller is in. The caller's value is kept above and put back at the end, after the catch,
    // so both paths restore it.
    m_fPreparationPass = 1;
    XMLTripleEntry* pTripleEntry = pkCollectTriple(pTriple, pEntry, nullptr);
    m_fPreparationPass = 0;
    int fOk = 1;
    try {
        RyXmlDocument doc;
        std::string strWhy;
        if (pTripleEntry && fLoadDocument(doc, pEntry->strFragment, strWhy) &&
            fIsElement(doc.DocumentElement(), "Object", 0)) {
            // The entry is pointed at the reloaded document for the length of this write, because
            // pkWriteTriple is handed the entry and not the document. An existing Triples child is
            // looked up so that the new triple can join it.
            pEntry->element = doc.DocumentElement();
            for (RyXmlElement c = pEntry->element.FirstChild(); c; c = c.NextSibling())
                if (fIsElement(c, "Triples", 0)) pEntry->triplesElement = c;
            pkWriteTriple(pTripleEntry, pEntry, nullptr);
            // The entry outlives doc, so its element handles are cleared before the document goes.
            // The catch block repeats this, because a throw from pkWriteTriple skips these lines.
            pEntry->element = RyXmlElement();
            pEntry->triplesElement = RyXmlElement();
            fOk = fSaveDocument(doc, pEntry->strFragment);
        }
    } catch (const RyXmlError&) {
        pEntry->element = RyXmlElement();
        pEntry->triplesElement = RyXmlElement();
        fOk = 0;
    }
    m_fPreparationPass = fWasPreparing;
    // A failed write or save is reported but not returned. The caller goes on and writes the link
    // with its triple name regardless.
    if (!fOk) {
        char szName[1024];
        const char* psz = pTriple->pszGetFullName(szName, sizeof szName);
        ErrorLog(kMsgXmlTripleNotExported, psz ? psz : "");
    }
}

// ---- reading ----

namespace {
// A Yes/No attribute: absent leaves the flag, Yes sets, No clears, another value reports.
bool fReadYesNo(XMLImpExp& engine, RyXmlElement element, const char* pszName, int& fFlag)
{
    std::string s;
    if (!engine.fGetAttribute(element, pszName, s, 0)) return true;
    if (strcasecmp(s.c_str(), "Yes") == 0)
        fFlag = 1;
    else if (strcasecmp(s.c_str(), "No") == 0)
        fFlag = 0;
    else {
        ErrorLog(kMsgXmlDiagramYesNo, pszName, s.c_str());
        return false;
    }
    return true;
}

RyXmlElement FirstNamed(XMLImpExp& engine, RyXmlElement parent, const char* pszName)
{
    // Looks at direct children alone and takes the first match. The empty element returned
    // otherwise tests as false, which is why callers can declare the result inside an if.
    for (RyXmlElement c = parent.FirstChild(); c; c = c.NextSibling())
        if (engine.fIsElement(c, pszName, 0)) return c;
    return RyXmlElement();
}

// The first element of the diagram type that is a node (or a link) of the id, else of the
// name without regard to case.
JnDiagramElem* pkFindKind(JnDiagramType* pType, bool fNode, long lId, const std::string& strName)
{
    // An id match anywhere in the type beats a name match, and within each search the first
    // fitting element wins. An id of 0 or an empty name switches that search off; the callers use
    // this to try the id alone first and the name in a second call.
    const std::vector<JnDiagramElem*> elems = Elements(pType);
    auto Fits = [&](JnDiagramElem* p) { return fNode ? p->IsNode() != 0 : p->IsLink() != 0; };
    if (lId != 0)
        for (JnDiagramElem* p : elems)
            if (Fits(p) && p->iGetId() == lId) return p;
    if (!strName.empty())
        for (JnDiagramElem* p : elems)
            if (Fits(p) && strcasecmp(p->pszGetName(), strName.c_str()) == 0) return p;
    return nullptr;
}
} // namespace

int XMLImpExp::fImportDiagram(RyXmlElement parent, JnObj* pObj, int fSingleProperty)
{
    if (!fSingleProperty && fIsCancelled()) return 0;
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Diagram) return 0;
    JnLargeProperty* pProp = pObj->pkGetLargeProperty(LP_DIAGRAM);
    if (!pProp) return 0;
    auto* pWindow = new RyDataDiagram(pProp);
    DiagramCloser closer{pWindow};
    // The stored diagram is loaded before the element is read, because the import is a merge:
    // nodes and links the XML does not mention stay in the window and are saved again with the
    // rest.
    pWindow->LoadDiagram();
    RyXmlElement diagram = parent.FirstChild();
    // Just the first child of parent is considered, so a Diagram element that follows some other
    // element is not found.
    if (!diagram || !fIsElement(diagram, "Diagram", 0)) return 0;

    // The diagram type.
    std::string strTypeId, strTypeName;
    fGetAttribute(diagram, "TypeID", strTypeId, 0);
    JnDiagramType* pType = nullptr;
    // Missing or non-numeric text converts to 0, which counts as no id. In that case, or when no
    // type has the id, TypeName becomes required and is compared with the known types without
    // regard to case.
    if (const long lId = std::atol(strTypeId.c_str())) pType = GetDiagramType(lId);
    if (!pType) {
        if (!fGetAttribute(diagram, "TypeName", strTypeName, 1)) return 0;
        if (JnMetaData* pMeta = JnAppMetaData())
            for (JnDiagramType* p : pMeta->DiagramTypes().Elements())
                if (strcasecmp(p->pszGetName(), strTypeName.c_str()) == 0) {
                    pType = p;
                    break;
                }
    }
    if (!pType) {
        ErrorLog(kMsgXmlDiagramTypeNotFound, strTypeId.c_str());
        return 0;
    }
    // A diagram new to the object, or one of another type, takes the file's type.
    const int fNewDiagram = pWindow->lDiagramTypeId != pType->iGetId();
    if (fNewDiagram) TakeDiagramType(*pWindow, pType);
    int fOk = 1;
    // These two members are the shared state of the node and link import below: the type in which
    // element kinds are looked up, and the nodes by id. They are set before the layers are read
    // and cleared right after.
    m_pDiagramType = pType;
    m_diagramNodes.clear();
    // The map starts with the stored nodes that are shown, so a link in the XML can attach to a
    // node already in the diagram, and an imported node with the same id finds the one it
    // replaces. Id 0 means no id and is left out.
    for (JnDiagramNode* p : pWindow->Nodes)
        if (p->fIsShown() && p->iNodeId != 0) m_diagramNodes[p->iNodeId] = p;

    // Display options.
    pWindow->fShowMeanings = pWindow->fShowLinkNames = pWindow->fShowInheritedLinks = 0;
    pWindow->fAlwaysShowSubNodes = pWindow->fColorLayers = 0;
    if (RyXmlElement display = FirstNamed(*this, diagram, "DisplayOptions")) {
        std::string s;
        if (fGetAttribute(display, "LinkText", s, 0)) {
            if (strcasecmp(s.c_str(), "Meaning") == 0)
                pWindow->fShowMeanings = 1;
            else if (strcasecmp(s.c_str(), "Name") == 0)
                pWindow->fShowLinkNames = 1;
            else if (strcasecmp(s.c_str(), "None") != 0) {
                ErrorLog(kMsgXmlDiagramLinkText, s.c_str());
                fOk = 0;
            }
        }
        // The call stands before && fOk on purpose. With the order turned round, the first problem
        // would stop the later attributes from being read, and their own problems would go
        // unreported. The same pattern is used throughout the import.
        fOk = fReadYesNo(*this, display, "ShowImpliedLinks", pWindow->fShowInheritedLinks) && fOk;
        fOk = fReadYesNo(*this, display, "AlwaysShowSubNodes", pWindow->fAlwaysShowSubNodes) && fOk;
        fOk = fReadYesNo(*this, display, "ColourLayers", pWindow->fColorLayers) && fOk;
    }
    // Print options: an absent one keeps the stored setting.
    if (RyXmlElement print = FirstNamed(*this, diagram, "PrintOptions")) {
        std::string s;
        int a = 0, b = 0;
        if (fGetAttribute(print, "Tiling", s, 0)) {
            // Both counts must be at least 1, and they are taken over together or not at all:
            // "2,0" is reported and leaves both stored counts alone.
            if (fScanPair(s, a, b) && a > 0 && b > 0) {
                pWindow->lPagesAcross = a;
                pWindow->lPagesDown = b;
            } else {
                ErrorLog(kMsgXmlDiagramProperty, "Tiling", s.c_str());
                fOk = 0;
            }
        }
        if (fGetAttribute(print, "FormsType", s, 0)) {
            int iCode = 0;
            // Mirrors the export: the window's code is the looked-up code plus 10, so 9 is kept as
            // 19.
            if (fGetPaperSizeCode(iCode, s.c_str()))
                pWindow->iPaperCode = iCode + 10;
            else {
                ErrorLog(kMsgXmlDiagramProperty, "FormsType", s.c_str());
                fOk = 0;
            }
        }
        if (fGetAttribute(print, "Orientation", s, 0)) {
            if (strcasecmp(s.c_str(), "Portrait") == 0)
                pWindow->fPortrait = 1;
            else if (strcasecmp(s.c_str(), "Landscape") == 0)
                pWindow->fPortrait = 0;
            else {
                ErrorLog(kMsgXmlDiagramOrientation, s.c_str());
                fOk = 0;
            }
        }
        // The stored diagram keeps no colour setting of its own: the value is only checked.
        int fColour = 0;
        fOk = fReadYesNo(*this, print, "Colour", fColour) && fOk;
    }
    // Layers: every node of every layer before the first link. A layer the file does not
    // name (the export leaves out one without nodes) keeps its state, and in a new diagram
    // is shown and active as each of the type's layers is; -1 marks it until the end.
    int aiKeptState[JnWinDiagFrame::kLayers], afKeptShown[JnWinDiagFrame::kLayers];
    for (int i = 0; i < JnWinDiagFrame::kLayers; ++i) {
        aiKeptState[i] = fNewDiagram ? 3 : pWindow->iLayerState[i];
        afKeptShown[i] = fNewDiagram ? 1 : pWindow->fLayerShown[i];
        pWindow->fLayerShown[i] = -1;
    }
    RyXmlElement layers;
    for (RyXmlElement c = diagram.FirstChild(); c && !layers; c = c.NextSibling()) {
        if (!fSingleProperty && fIsCancelled()) break;
        if (fIsElement(c, "Layers", 0)) layers = c;
    }
    int fCancelled = 0;
    if (layers)
        for (int fFirst : {1, 0})
            for (RyXmlElement c = layers.FirstChild(); c; c = c.NextSibling()) {
                if (!fSingleProperty && fIsCancelled()) {
                    fCancelled = 1;
                    break;
                }
                if (fIsElement(c, "Layer", 0)) fOk = fImportDiagramLayer(c, fFirst, pWindow) && fOk;
            }
    // Settles the layers once their Show values are known. If the XML names just layer 1 with Show
    // "No", index 0 gets state 0 and the others take back their kept state and shown flag. A named
    // layer that is shown gets state 3.
    for (int i = 0; i < JnWinDiagFrame::kLayers; ++i) {
        if (pWindow->fLayerShown[i] == -1) {
            pWindow->iLayerState[i] = aiKeptState[i];
            pWindow->fLayerShown[i] = afKeptShown[i];
        } else {
            pWindow->SetLayerState(i, pWindow->fLayerShown[i] ? 3 : 0);
        }
        // fLayerCheck has to equal fLayerShown, so it is copied after both branches have put their
        // final value there.
        pWindow->fLayerCheck[i] = pWindow->fLayerShown[i];
    }
    // The map holds pointers to nodes of this window, which closes when the method returns, so
    // nothing may be left in it for the next diagram.
    m_diagramNodes.clear();
    m_pDiagramType = nullptr;
    // A cancelled import leaves before the save, so the partly merged window is dropped and the
    // stored diagram stays as it was. The return value then tells just whether a problem was met
    // up to that point.
    if (!fSingleProperty && (fCancelled || fIsCancelled())) return fOk;
    if (!fOk) return 0;
    return pWindow->fSaveDiagram();
}

int XMLImpExp::fImportDiagramLayer(RyXmlElement layer, int fFirstPass, JnWinDiagram* pWindow)
{
    std::string strNumber;
    // Both passes go through the same layer, so the number is required, and a bad one logged, in
    // the first pass alone; otherwise one mistake would be reported twice.
    if (!fGetAttribute(layer, "Number", strNumber, fFirstPass)) return 0;
    const int iNumber = std::atoi(strNumber.c_str());
    // Converting the number back to text and comparing rejects spellings that atoi accepts: "01"
    // gives 1, whose text "1" differs, and "2x" gives 2, whose text is "2". Empty text converts to
    // 0 and fails the range test.
    if (iNumber < 1 || iNumber > 4 || std::to_string(iNumber) != strNumber) {
        if (fFirstPass) ErrorLog(kMsgXmlDiagramLayer, strNumber.c_str());
        return 0;
    }
    int fOk = 1;
    if (fFirstPass) {
        // A layer without a Show attribute counts as shown.
        int fShow = 1;
        std::string s;
        if (fGetAttribute(layer, "Show", s, 0)) {
            if (strcasecmp(s.c_str(), "Yes") == 0)
                fShow = 1;
            else if (strcasecmp(s.c_str(), "No") == 0)
                fShow = 0;
            else {
                ErrorLog(kMsgXmlDiagramYesNo, "Layer Show", s.c_str());
                return 0;
            }
        }
        // Writing 0 or 1 over the -1 mark is what tells fImportDiagram that the XML named this
        // layer. After an unreadable Show the mark stays, but the 0 returned there already rules
        // out a save.
        pWindow->fLayerShown[iNumber - 1] = fShow;
        if (RyXmlElement nodes = FirstNamed(*this, layer, "Nodes"))
            for (RyXmlElement c = nodes.FirstChild(); c; c = c.NextSibling()) {
                if (fIsCancelled()) return 0;
                // A node that fails does not stop its siblings. They are still read so that their
                // problems are reported in the same run, while fOk stays 0.
                if (fIsElement(c, "Node", 0)) fOk = fImportDiagramNode(c, iNumber, nullptr, pWindow) && fOk;
            }
        return fOk;
    }
    if (RyXmlElement links = FirstNamed(*this, layer, "Links"))
        for (RyXmlElement c = links.FirstChild(); c; c = c.NextSibling()) {
            if (fIsCancelled()) return 0;
            if (fIsElement(c, "Link", 0)) fOk = fImportDiagramLink(c, iNumber, pWindow) && fOk;
        }
    return fOk;
}

int XMLImpExp::fImportDiagramNode(RyXmlElement element, int iLayer, JnDiagramNode* pParent, JnWinDiagram* pWindow,
                                  int iDepth)
{
    if (fIsCancelled()) return 0;
    // Deeper than any diagram nests: not read.
    if (iDepth > kMaxDiagramDepth) return 0;
    std::string strTypeId, strTypeName;
    fGetAttribute(element, "TypeID", strTypeId, 0);
    const long lTypeId = std::atol(strTypeId.c_str());
    // The id is tried alone first. TypeName is looked at when there is no id or the type has no
    // node of that id, and it is a required attribute just in the first of these cases.
    JnDiagramElem* pKind = lTypeId != 0 ? pkFindKind(m_pDiagramType, true, lTypeId, "") : nullptr;
    if (!pKind) {
        const int fHasName = fGetAttribute(element, "TypeName", strTypeName, lTypeId == 0);
        pKind = fHasName ? pkFindKind(m_pDiagramType, true, 0, strTypeName) : nullptr;
        if (!pKind) {
            ErrorLog(kMsgXmlDiagramNodeType, fHasName ? strTypeName.c_str() : strTypeId.c_str());
            return 0;
        }
    }
    JnObjType* pObjType = pKind->pkGetType();
    // Either the object type or the diagram element can mark a comment. The answer decides what
    // the node needs: a comment must have a Comment element with Text, and other nodes must name
    // an object that can be resolved.
    const bool fComment = (pObjType && pObjType->IsComment()) || pKind->IsComment();
    JnObj* pObj = nullptr;
    std::string strComment;
    RyXmlElement comment = FirstNamed(*this, element, "Comment");
    if (fComment) {
        if (!comment || !fGetAttribute(comment, "Text", strComment, 1)) return 0;
    } else {
        std::string strName, strType, strId;
        // Both attributes are fetched before either result is tested, so that a node lacking both
        // is checked for both in one run.
        const int fName = fGetAttribute(element, "ObjectName", strName, 1);
        const int fType = fGetAttribute(element, "ObjectType", strType, 1);
        if (!fName || !fType) return 0;
        fGetAttribute(element, "ObjectID", strId, 0);
        pObj = pkResolveReference(pszPooledName(strName.c_str()), pszPooledName(strType.c_str()),
                                  strId.empty() ? nullptr : pszPooledName(strId.c_str()));
        // Without its object the node is not made, and its sub nodes are not read either, since
        // they are handled at the end of this method.
        if (!pObj) return 0;
    }
    std::string strId;
    if (!fGetAttribute(element, "ID", strId, 1)) return 0;
    const int iId = std::atoi(strId.c_str());
    // An imported node replaces the shown node that has its id. An id of 0 replaces nothing and is
    // not entered in the map, so no link can name such a node.
    if (iId != 0) {
        auto it = m_diagramNodes.find(iId);
        if (it != m_diagramNodes.end() && it->second->fIsShown()) it->second->Hide(0);
    }
    // The object may already be shown under another id. A node for it with the same parent is
    // hidden so that it does not appear twice side by side; one under a different parent stays.
    // This has to come before the new node is made, or the search could find that one.
    if (!fComment)
        if (JnDiagramNode* pSame = pWindow->pFindNodeOfObject(pObj);
            pSame && pSame->pkGetParent() == pParent && pSame->fIsShown())
            pSame->Hide(0);
    auto* pNode = new JnDataNode(pWindow, pKind, 0, 0, pParent, nullptr, pObj, 1, strComment.c_str());
    // Whether the new node is shown tells if the constructor succeeded. A node that is not shown
    // is deleted here and has not yet been put in the map, so no pointer to it remains.
    if (!pNode->fIsShown()) {
        ErrorLog(kMsgXmlDiagramNodeNotMade, pKind->pszGetName());
        delete pNode;
        return 0;
    }
    pNode->SetLayer(iLayer - 1);
    pNode->iNodeId = static_cast<int16_t>(iId);
    // From here on the links of the second pass, and later nodes with the same id, find this node.
    // Problems found further down do not remove it; they clear fOk, which prevents the save.
    if (iId != 0) m_diagramNodes[iId] = pNode;
    int fOk = 1;
    if (fComment) {
        std::string strCaption;
        if (fGetAttribute(element, "Name", strCaption, 1))
            pNode->SetText(strCaption.substr(0, 32).c_str());
        else
            fOk = 0;
    }
    // Display options.
    if (RyXmlElement display = FirstNamed(*this, element, "DisplayOptions")) {
        std::string s;
        int a = 0, b = 0;
        const Point at = pNode->GetPosition();
        const Dimension size = pNode->GetSize();
        // Starts from the geometry the constructor gave, so an absent Size keeps the node's own
        // size. DisplayOptions and its Position are required: without either the node counts as a
        // problem.
        int x = at.x(), y = at.y(), cx = size.Width(), cy = size.Height();
        if (fGetAttribute(display, "Position", s, 1)) {
            if (fScanPair(s, a, b)) {
                x = a;
                y = b;
            } else {
                ErrorLog(kMsgXmlDiagramProperty, "Position", s.c_str());
                fOk = 0;
            }
        } else
            fOk = 0;
        if (fGetAttribute(display, "Size", s, 0)) {
            if (fScanPair(s, a, b) && a > 0 && b > 0) {
                cx = a;
                cy = b;
            } else {
                ErrorLog(kMsgXmlDiagramProperty, "Size", s.c_str());
                fOk = 0;
            }
        }
        // Position and size are kept twice, in the node and in its properties, and both are set
        // from the same four values so that they cannot differ.
        pNode->SetGeometry(x, y, cx, cy);
        fSetPropPair(pNode->Props(), JnDiagramNode::kPropPosition, x, y);
        fSetPropPair(pNode->Props(), JnDiagramNode::kPropSize, cx, cy);
        // Zero covers both an absent attribute and "None". "All" gives -1 and the digits 1 to 3
        // their value, so "2" becomes '2' - '0' = 2; "4" is reported.
        pNode->cScopedDepth = 0;
        if (fGetAttribute(display, "SubNodeLevel", s, 0)) {
            if (strcasecmp(s.c_str(), "All") == 0)
                pNode->cScopedDepth = -1;
            else if (s == "1" || s == "2" || s == "3")
                pNode->cScopedDepth = static_cast<int8_t>(s[0] - '0');
            else if (strcasecmp(s.c_str(), "None") != 0) {
                ErrorLog(kMsgXmlDiagramProperty, "SubNodeLevel", s.c_str());
                fOk = 0;
            }
        }
        // fReadYesNo leaves a flag alone when its attribute is absent, so the flags are cleared
        // first to make absent mean No. The entity and attribute flags below are treated in the
        // same way.
        pNode->fInheritedSubNodesShown = pNode->fAddedAsInheritedSubNode = 0;
        fOk = fReadYesNo(*this, display, "ShowInherited", pNode->fInheritedSubNodesShown) && fOk;
        fOk = fReadYesNo(*this, display, "IsInherited", pNode->fAddedAsInheritedSubNode) && fOk;
    } else
        fOk = 0;
    if (fComment) {
        int fBorder = 0, fCentred = 0;
        fOk = fReadYesNo(*this, comment, "ShowBorder", fBorder) && fOk;
        fOk = fReadYesNo(*this, comment, "Centred", fCentred) && fOk;
        pNode->SetBorder(fBorder);
        pNode->fCentreText = fCentred;
    } else if (fStoredEntity(pObj)) {
        pNode->fResolvedKeysShown = pNode->fVirtualAttrsShown = 0;
        if (RyXmlElement entity = FirstNamed(*this, element, "Entity")) {
            fOk = fReadYesNo(*this, entity, "ShowForeignKeys", pNode->fResolvedKeysShown) && fOk;
            fOk = fReadYesNo(*this, entity, "ShowVirtuals", pNode->fVirtualAttrsShown) && fOk;
        }
    } else if (pParent && fStoredEntity(pParent->pkGetObject())) {
        pNode->fAddedAsResolvedKey = pNode->fAddedAsVirtualAttr = 0;
        if (RyXmlElement attribute = FirstNamed(*this, element, "Attribute")) {
            fOk = fReadYesNo(*this, attribute, "IsForeignKey", pNode->fAddedAsResolvedKey) && fOk;
            fOk = fReadYesNo(*this, attribute, "IsVirtual", pNode->fAddedAsVirtualAttr) && fOk;
        }
    }
    // Sub nodes come last, when this node exists and can be their parent. They take the layer of
    // the top-level node, and iDepth grows by one per level up to the limit tested at the start.
    if (RyXmlElement nodes = FirstNamed(*this, element, "Nodes"))
        for (RyXmlElement c = nodes.FirstChild(); c; c = c.NextSibling()) {
            if (fIsCancelled()) return 0;
            if (fIsElement(c, "Node", 0)) fOk = fImportDiagramNode(c, iLayer, pNode, pWindow, iDepth + 1) && fOk;
        }
    return fOk;
}

// Finds the triple a link stands for. Triples described in the XML are asked first; if none
// matches, the triples already on the object are searched, or the repository by id when no object
// entry was found. Every failing way out logs its own message and returns null.
JnTriple* XMLImpExp::pkDiagramTriple(const std::string& strName, const std::string& strId)
{
    XMLObjectEntry* pEntry = nullptr;
    std::vector<XMLTripleEntry*> chain;
    const int iMatches = iFindTriplePath(strName.c_str(), strId.empty() ? nullptr : strId.c_str(), pEntry, chain);
    if (iMatches == 1) {
        if (pEntry && pEntry->iState != XML_ENTRY_FAILED && pEntry->pObj) {
            // The chain leads from the object's triple down to nested ones, so the search runs
            // from the deepest. The match counts if it and everything above it were made: a match
            // at index 1 needs entries 0 and 1 in order, while a failure at index 2 does not
            // matter.
            for (size_t i = chain.size(); i-- > 0;) {
                if (strcasecmp(chain[i]->GetName().c_str(), strName.c_str()) != 0) continue;
                bool fAll = true;
                for (size_t j = 0; j <= i; ++j)
                    if (chain[j]->iState == XML_ENTRY_FAILED || !chain[j]->pTriple) fAll = false;
                if (fAll) return chain[i]->pTriple;
                break;
            }
        }
        ErrorLog(kMsgXmlDiagramTripleNotImported, strName.c_str());
        return nullptr;
    }
    if (iMatches > 1) {
        ErrorLog(kMsgXmlDiagramTripleAmbiguous, strName.c_str());
        return nullptr;
    }
    // With no match in the XML but a known object, its existing visible triples are compared by
    // display name, and the id is not used.
    if (pEntry) {
        if (pEntry->iState != XML_ENTRY_FAILED && pEntry->pObj)
            for (JnTriple* p = pEntry->pObj->pkGetTriples(); p; p = p->pkNext())
                if (p->fIsVisible(0, nullptr) && strcasecmp(DisplayName(p).c_str(), strName.c_str()) == 0) return p;
    } else if (!strId.empty() && pk_TYPE_Triple) {
        // The id alone is not enough: the triple found must also be visible and bear the expected
        // name, so an id that belongs to a different triple here is refused.
        if (auto* p = dynamic_cast<JnTriple*>(pk_TYPE_Triple->FindObject(std::atol(strId.c_str()))))
            if (p->fIsVisible(0, nullptr) && strcasecmp(DisplayName(p).c_str(), strName.c_str()) == 0) return p;
    }
    ErrorLog(kMsgXmlDiagramTripleNotFound, strName.c_str());
    return nullptr;
}

int XMLImpExp::fImportDiagramLink(RyXmlElement element, int iLayer, JnWinDiagram* pWindow)
{
    if (fIsCancelled()) return 0;
    std::string strTypeId, strTypeName;
    fGetAttribute(element, "TypeID", strTypeId, 0);
    const long lTypeId = std::atol(strTypeId.c_str());
    JnDiagramElem* pKind = lTypeId != 0 ? pkFindKind(m_pDiagramType, false, lTypeId, "") : nullptr;
    if (!pKind) {
        const int fHasName = fGetAttribute(element, "TypeName", strTypeName, lTypeId == 0);
        pKind = fHasName ? pkFindKind(m_pDiagramType, false, 0, strTypeName) : nullptr;
        if (!pKind) {
            ErrorLog(kMsgXmlDiagramLinkType, fHasName ? strTypeName.c_str() : strTypeId.c_str());
            return 0;
        }
    }
    JnDiagramNode* ends[2] = {nullptr, nullptr};
    const char* const kEnds[2] = {"StartNodeID", "EndNodeID"};
    for (int i = 0; i < 2; ++i) {
        std::string s;
        if (!fGetAttribute(element, kEnds[i], s, 1)) return 0;
        // The ends may be nodes from the XML or nodes that were already stored, as the map holds
        // both. A node that has since been hidden is refused, because its replacement may have
        // another id.
        auto it = m_diagramNodes.find(std::atoi(s.c_str()));
        if (s.empty() || it == m_diagramNodes.end() || !it->second->fIsShown()) {
            ErrorLog(kMsgXmlDiagramNodeId, s.c_str());
            return 0;
        }
        ends[i] = it->second;
    }
    std::string strTriple, strTripleId;
    if (!fGetAttribute(element, "TripleName", strTriple, 1)) return 0;
    fGetAttribute(element, "TripleID", strTripleId, 0);
    JnTriple* pTriple = pkDiagramTriple(strTriple, strTripleId);
    if (!pTriple) return 0;
    // The points are read before the window is changed. A bad one returns from here while the link
    // already in the diagram for this triple is still shown.
    std::vector<Point> points;
    RyXmlElement pointsElement = FirstNamed(*this, element, "Points");
    if (pointsElement)
        for (RyXmlElement c = pointsElement.FirstChild(); c; c = c.NextSibling()) {
            if (!fIsElement(c, "Point", 0)) continue;
            std::string s;
            int a = 0, b = 0;
            if (!fGetAttribute(c, "Position", s, 1)) return 0;
            if (!fScanPair(s, a, b)) {
                ErrorLog(kMsgXmlDiagramProperty, "Position", s.c_str());
                return 0;
            }
            points.emplace_back(a, b);
        }
    // The kind of link and the triple must have the same verb; otherwise the diagram would draw
    // the triple as a relationship it is not. A kind without a verb is refused as well.
    JnVerb* pVerb = pKind->GetVerb();
    if (!pVerb || pTriple->pkGetVerb() != pVerb) {
        ErrorLog(kMsgXmlDiagramLinkVerb, DisplayName(pTriple).c_str(), pVerb ? pVerb->GetFullName() : "");
        return 0;
    }
    // An imported link replaces the one the start node already has for this triple. This precedes
    // the new link's construction, so pFindLink cannot return the new one.
    if (auto* pStart = dynamic_cast<JnDataNode*>(ends[0]))
        if (JnDataLink* pOld = pStart->pFindLink(pTriple)) pOld->Hide(0);
    const Point last = points.empty() ? Point(0, 0) : points.back();
    auto* pLink = new JnDataLink(pKind, ends[0], ends[1], last.x(), last.y(), pWindow, pTriple, nullptr);
    // As with nodes, a link that is not shown after construction was not made. It is hidden and
    // deleted before AddLink, so the window does not get it.
    if (!pLink->fIsShown()) {
        ErrorLog(kMsgXmlDiagramLinkNotMade, pKind->pszGetName());
        pLink->Hide(0);
        delete pLink;
        return 0;
    }
    pWindow->AddLink(pLink);
    pLink->SetLayer(iLayer - 1);
    int fOk = 1;
    // Starts from the sides the link chose for itself. An absent or unknown attachment leaves that
    // side as it is, though an unknown one also counts as a problem.
    int16_t iStart = static_cast<int16_t>(pLink->iStartSide), iEnd = static_cast<int16_t>(pLink->iEndSide);
    for (const char* pszName : {"StartNodeAttachment", "EndNodeAttachment"}) {
        std::string s;
        if (!fGetAttribute(element, pszName, s, 0)) continue;
        int16_t& iCode = std::strcmp(pszName, "StartNodeAttachment") == 0 ? iStart : iEnd;
        if (!fGetAttachmentCode(iCode, s.c_str())) {
            ErrorLog(kMsgXmlDiagramProperty, pszName, s.c_str());
            fOk = 0;
        }
    }
    pLink->iStartSide = iStart;
    pLink->iEndSide = iEnd;
    std::string strText;
    int a = 0, b = 0;
    if (!fGetAttribute(element, "TextPosition", strText, 1))
        fOk = 0;
    else if (!fScanPair(strText, a, b)) {
        ErrorLog(kMsgXmlDiagramProperty, "TextPosition", strText.c_str());
        fOk = 0;
    }
    JnPropSet& props = pLink->Props();
    // A new link may lack these properties, so they are added with their types before visibility,
    // label offset and path are set below.
    if (!props.pkGetProperty(JnDiagramLink::kPropVisible))
        fAddShapeProperty(props, JnDiagramLink::kPropVisible, PVT_INTEGER);
    if (!props.pkGetProperty(JnDiagramLink::kPropPath)) fAddShapeProperty(props, JnDiagramLink::kPropPath, PVT_LINK);
    if (!props.pkGetProperty(JnDiagramLink::kPropLabel)) fAddShapeProperty(props, JnDiagramLink::kPropLabel, PVT_POINT);
    pLink->SetVisible(1);
    // A path needs a point at both ends, so fewer than two points leave the path the constructor
    // made. The list replaces that path as a whole.
    if (points.size() >= 2) pLink->Points = points;
    // The offset is applied when the link has read without a problem so far, since a failed scan
    // may have left a and b half set. PathChanged comes last, when sides, points and offset have
    // their final values.
    if (!strText.empty() && fOk) pLink->SetOffset(Point(a, b));
    pLink->PathChanged();
    return fOk;
}
