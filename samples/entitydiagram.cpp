// The sample's diagram type and elements, as records of the group model's configuration.
#include "samples/entitydiagram.h"

#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "samples/samplebuilder.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
// A field of a diagram type's description: blanks stored as backspaces, an empty field as
// one backspace.
std::string Encoded(const std::string& str)
{
    if (str.empty()) return "\b";
    std::string out = str;
    for (char& c : out)
        if (c == ' ') c = '\b';
    return out;
}

// An element's description: its font's face, the font ("italic,underline,strike-out,
// height,width,weight:"), then the description proper, separated by vertical tabs.
std::string ElemDescription(const char* pszDescription, int iWeight)
{
    // For "A note on the diagram" and 400 the result is Arial, a vertical tab, 0,0,0,-11,0,400:
    // and another vertical tab, then the text. Its blanks stay blanks, unlike those of Encoded.
    return std::string("Arial\v0,0,0,-11,0,") + std::to_string(iWeight) + ":\v" + pszDescription;
}
} // namespace

int fAddEntityDiagramType(JnGrpMdl& admin)
{
    JnMetaData* pMeta = JnAppMetaData();
    LONG idType = -1;
    // The comma operator drops the count that fprintf returns and makes the result 0. The same
    // form is used for the other failures.
    if (!pMeta || !admin.GetNextNum(idType, NUM_DIAGRAM))
        return std::fprintf(stderr, "tarn_sample: the diagram type has no number\n"), 0;
    // One vertical tab leads, and each of the nine fields ends with another. Blanks inside a field
    // become backspaces, so "The order entry data diagrams" keeps plain blanks only at its two
    // ends. The four layer names and the numbers 1 to 4 are repeated in fAddEntityDiagramSample
    // and must be changed there too.
    std::string strDescription = "\v";
    for (const char* pszField :
         {"The order entry data diagrams", "Entities", "Keys", "Notes", "Spare", "1", "2", "3", "4"})
        strDescription += " " + Encoded(pszField) + " \v";
    auto* pType = new JnDiagramType("Entity Diagram", strDescription.c_str(), idType);
    pMeta->DiagramTypes().Add(pType, idType);

    struct Node {
        const char* pszName;
        const char* pszDescription;
        JnObjType* pType;
        JnVerb* pVerb;
        int iBrush, iShape, iLayer, fComment;
    };
    // The two field elements share type, shape and layer and are told apart by their verb and
    // brush. A null verb marks an element that stands for itself and not for a relation. The layer
    // counts from 0, so 2 is "Notes".
    const Node nodes[] = {
        {"Entity", "An entity of the model", pk_TYPE_Entity, nullptr, 0, 0, 0, 0},
        {"Known Field", "A field the entity knows by", pk_TYPE_Field, pk_VERB_EntKnownFld, 1, 1, 1, 0},
        {"Field", "A field the entity has", pk_TYPE_Field, pk_VERB_EntHasFld, 0, 1, 1, 0},
        {"Note", "A note on the diagram", pk_TYPE_Comment, nullptr, 0, 0, 2, 1},
    };
    struct Link {
        const char* pszName;
        const char* pszDescription;
        JnVerb* pVerb;
        ArrowType eArrow;
        int fRect, fKey, iChildToParent;
    };
    const Link links[] = {
        {"owned by", "The entity is owned by another", pk_VERB_EntOwnedEnt, ARROW_CROWSFEET, 0, 1, 1},
        {"refers to", "The entity refers to another", pk_VERB_EntRefersEnt, ARROW_CROWSFEET, 0, 0, 1},
        {"is a", "The entity is a kind of another", pk_VERB_EntIsEnt, ARROW_HEAD, 1, 0, 1},
    };
    // Enters an element twice: in the metadata under its number, and in the type's own list, which
    // fAddEntityDiagramSample searches by name.
    const auto fnAdd = [&](JnDiagramElem* pElem, LONG id) {
        pMeta->DiagramElems().Add(pElem, id);
        pType->Elems().AddToTail(pElem);
    };
    for (const Node& n : nodes) {
        LONG id = -1;
        if (!admin.GetNextNum(id, NUM_ELEMENT) || !n.pType)
            return std::fprintf(stderr, "tarn_sample: the element %s was not made\n", n.pszName), 0;
        // The last argument is 1 for the node elements and 0 for the links below, matching the
        // call of SetNode or SetLink that follows.
        auto* pElem = new JnDiagramElem(n.pszName, ElemDescription(n.pszDescription, 400).c_str(), id, 1);
        pElem->SetNode(n.pType, n.pVerb, n.iBrush, n.iShape, 1, static_cast<short>(n.iLayer));
        pElem->SetComment(n.fComment);
        fnAdd(pElem, id);
    }
    for (const Link& l : links) {
        LONG id = -1;
        if (!admin.GetNextNum(id, NUM_ELEMENT) || !l.pVerb)
            return std::fprintf(stderr, "tarn_sample: the element %s was not made\n", l.pszName), 0;
        auto* pElem = new JnDiagramElem(l.pszName, ElemDescription(l.pszDescription, 400).c_str(), id, 0);
        pElem->SetLink(l.pVerb, l.eArrow, l.fRect, l.fKey, 0, l.iChildToParent, 0);
        fnAdd(pElem, id);
    }
    return 1;
}

int fAddEntityDiagramSample(JnLocalMdl& mdl, int32_t lDate)
{
    SampleBuilder b(mdl);
    JnDiagramType* pType = nullptr;
    // Finds the type only if fAddEntityDiagramType, or a load of what it made, has put it into the
    // metadata.
    for (JnDiagramType* p : JnAppMetaData()->DiagramTypes().Elements())
        if (std::strcmp(p->pszGetSimpleName(), "Entity Diagram") == 0) pType = p;
    if (!pType) return std::fprintf(stderr, "tarn_sample: the diagram type is missing\n"), 0;
    // The list is walked as JnBasicObject, hence the dynamic_cast. The names must match those
    // given in fAddEntityDiagramType.
    const auto fnElem = [&](const char* pszName) -> JnDiagramElem* {
        for (JnBasicObject* p : pType->Elems())
            if (std::strcmp(p->pszGetSimpleName(), pszName) == 0) return dynamic_cast<JnDiagramElem*>(p);
        return nullptr;
    };
    // Objects with a scope are passed over, so a scoped object of the same name can't be taken for
    // the entity or field.
    const auto fnObj = [&](const char* pszName, JnObjType* pObjType) -> JnObj* {
        for (JnObj* p : pObjType->Objects().Elements())
            if (!p->pobjGetScope() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    };
    JnObj* pDiagram = b.Obj("Order Entities", pk_TYPE_Diagram);
    JnLargeProperty* pProp = pDiagram ? pDiagram->pkGetLargeProperty(LP_DIAGRAM) : nullptr;
    if (!pProp) return std::fprintf(stderr, "tarn_sample: the diagram Order Entities has no diagram\n"), 0;

    auto* pWindow = new RyDataDiagram(pProp);
    pWindow->LoadDiagram();
    // Type and layers are set after LoadDiagram, so these values stand over whatever it left
    // there.
    pWindow->lDiagramTypeId = pType->iGetId();
    const char* names[] = {"Entities", "Keys", "Notes", "Spare"};
    for (int i = 0; i < 4; ++i) {
        std::snprintf(pWindow->szLayerName[i], sizeof pWindow->szLayerName[i], "%s", names[i]);
        std::snprintf(pWindow->szLayerAbbr[i], sizeof pWindow->szLayerAbbr[i], "%d", i + 1);
        pWindow->fLayerCheck[i] = 1;
    }
    // Called once, after the checks of all four layers are set.
    pWindow->ApplyLayerChecks();
    pWindow->fShowLinkNames = 1;

    // Each entity at its place with its known fields in a row under its name.
    struct Entity {
        const char* pszName;
        int x, y;
        std::vector<const char*> fields;
    };
    // The places form a grid: columns at 48, 336 and 624, rows at 48 and 240. Nodes are 176 wide,
    // which leaves 112 between columns for the links.
    const Entity entities[] = {
        {"Customer", 48, 48, {"Customer Number"}}, {"Company Customer", 48, 240, {}},
        {"Order", 336, 48, {"Order Number"}},      {"Order Line", 624, 48, {"Line Number"}},
        {"Product", 624, 240, {"Product Code"}},
    };
    std::map<std::string, JnDiagramNode*> nodes;
    // A failure is noted and the loops go on, so each missing node or link is reported in one run.
    // The diagram is then not saved.
    int fFailed = 0;
    for (const Entity& e : entities) {
        JnObj* pEntity = fnObj(e.pszName, pk_TYPE_Entity);
        JnDiagramNode* pNode =
            pEntity ? pWindow->pkCreateNode(e.x, e.y, nullptr, fnElem("Entity"), nullptr, pEntity) : nullptr;
        if (!pNode) {
            std::fprintf(stderr, "tarn_sample: the node %s was not made\n", e.pszName);
            fFailed = 1;
            continue;
        }
        pNode->SetLayer(0);
        // With fields the height is 88: the row starts 32 down and is 40 high, leaving 16 below
        // it. "Customer" spans 48 to 224 across, its field 60 to 212.
        pNode->SetGeometry(e.x, e.y, 176, e.fields.empty() ? 48 : 88);
        nodes[e.pszName] = pNode;
        int x = e.x + 12;
        for (const char* pszField : e.fields) {
            JnObj* pField = fnObj(pszField, pk_TYPE_Field);
            JnDiagramNode* pSub =
                pField ? pWindow->pkCreateNode(x, e.y + 32, pNode, fnElem("Known Field"), nullptr, pField) : nullptr;
            if (!pSub) {
                std::fprintf(stderr, "tarn_sample: the sub-node %s was not made\n", pszField);
                fFailed = 1;
                continue;
            }
            pSub->SetLayer(0);
            pSub->SetGeometry(x, e.y + 32, 152, 40);
            // The step is the sub-node's 152 and a gap of 12. A second field would start 176 from
            // the entity's left, just at its right edge, so an entity with two fields needs a
            // wider node.
            x += 164;
        }
    }
    struct Link {
        const char* pszElem;
        const char* pszFrom;
        const char* pszTo;
        JnVerb* pVerb;
    };
    const Link links[] = {
        {"refers to", "Order", "Customer", pk_VERB_EntRefersEnt},
        {"refers to", "Order Line", "Product", pk_VERB_EntRefersEnt},
        {"owned by", "Order Line", "Order", pk_VERB_EntOwnedEnt},
        {"is a", "Company Customer", "Customer", pk_VERB_EntIsEnt},
    };
    for (const Link& l : links) {
        // For an entity whose node was not made, the map gives null, and the link is then reported
        // below instead of being created.
        JnDiagramNode* pFrom = nodes[l.pszFrom];
        JnDiagramNode* pTo = nodes[l.pszTo];
        // A link is drawn only for a relation the model already holds, with the same source, verb
        // and target. No triple is made here.
        JnTriple* pTriple = pFrom && pTo ? mdl.fHasTriple(pFrom->pkGetObject(), l.pVerb, pTo->pkGetObject()) : nullptr;
        // The link is created at the middle of the target: a box from 48 to 224 across and 48 to
        // 136 down gives 136, 92. The empty rectangle is never used, since without a target there
        // is no triple.
        const Rectangle r = pTo ? pTo->BoundingBox() : Rectangle();
        JnDiagramLink* pLink = pTriple ? pWindow->pkCreateLink(fnElem(l.pszElem), (r.Left() + r.Right()) / 2,
                                                               (r.Top() + r.Bottom()) / 2, pFrom, pTo, pTriple)
                                       : nullptr;
        if (!pLink) {
            std::fprintf(stderr, "tarn_sample: the link %s %s %s was not made\n", l.pszFrom, l.pszElem, l.pszTo);
            fFailed = 1;
            continue;
        }
        pWindow->AddLink(pLink);
    }
    // The note stands for no object, so it is constructed directly and not through pkCreateNode.
    // It lies under "Order", in the second row. Whether it was made shows in fIsShown, and one
    // that is not shown is deleted here.
    auto* pNote = new JnDataNode(pWindow, fnElem("Note"), 336, 240, nullptr, nullptr, nullptr, 0, "Order entry, $D");
    if (pNote->fIsShown()) {
        pNote->SetLayer(2);
        pNote->SetGeometry(336, 240, 176, 48);
    } else {
        delete pNote;
        std::fprintf(stderr, "tarn_sample: the note was not made\n");
        fFailed = 1;
    }
    // Done after the last AddLink, so that the links of a node are all there when they are spaced.
    for (JnDiagramNode* p : pWindow->Nodes) p->SpaceLinks(1);
    // After any failure fSaveDiagram is not called, so an incomplete diagram is never stored. The
    // window is closed and deleted either way.
    const int fSaved = !fFailed && pWindow->fSaveDiagram();
    pWindow->CloseNow();
    delete pWindow;
    // Speaks only when the save itself failed, as earlier failures have already written their own
    // lines.
    if (!fSaved && !fFailed) std::fprintf(stderr, "tarn_sample: the diagram Order Entities was not saved\n");
    // Dated as the rest of the sample.
    pProp->GetLoadProp().lModDate = lDate;
    return fSaved;
}
