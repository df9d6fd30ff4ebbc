// The sample's diagram type and elements, as records of the group model's configuration.
#include "samples/entitydiagram.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"

#include <cstdio>
#include <string>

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
    return std::string("Arial\v0,0,0,-11,0,") + std::to_string(iWeight) + ":\v" + pszDescription;
}
} // namespace

int fAddEntityDiagramType(JnGrpMdl& admin)
{
    JnMetaData* pMeta = JnAppMetaData();
    LONG idType = -1;
    if (!pMeta || !admin.GetNextNum(idType, NUM_DIAGRAM))
        return std::fprintf(stderr, "tarn_sample: the diagram type has no number\n"), 0;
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
    const auto fnAdd = [&](JnDiagramElem* pElem, LONG id) {
        pMeta->DiagramElems().Add(pElem, id);
        pType->Elems().AddToTail(pElem);
    };
    for (const Node& n : nodes) {
        LONG id = -1;
        if (!admin.GetNextNum(id, NUM_ELEMENT) || !n.pType)
            return std::fprintf(stderr, "tarn_sample: the element %s was not made\n", n.pszName), 0;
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
