// The known types and verbs: the exported globals and their binding to the metamodel.
#include "repository/metadata/jnknowntypes.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryresource.h"
#include "resources/ids/metadata.h"

// The same list is included once for each meaning of these macros. Here every row becomes the
// definition of a global, null until InitKnownTypes binds it; the macros are undefined afterwards
// so the next include can give them another meaning.
#define RY_KNOWN_TYPE(name, id) JnObjType* name = nullptr;
#define RY_KNOWN_VERB(name, id) JnVerb* name = nullptr;
#define RY_KNOWN_CONTVERB(name, id) JnVerb* name = nullptr;
#include "repository/metadata/jnknownlist.inc"
#undef RY_KNOWN_TYPE
#undef RY_KNOWN_VERB
#undef RY_KNOWN_CONTVERB

namespace {
// One row of the binding: the global, its id and the text naming its kind in a report.
struct KnownEntry {
    // Exactly one of the two pointers is set in a row, and which one it is decides the lookup that
    // binds it.
    JnObjType** ppType;
    JnVerb** ppVerb;
    int id;
    int iKindTextId;
};

const KnownEntry kKnownEntries[] = {
#define RY_KNOWN_TYPE(name, id) {&name, nullptr, id, kTxtKindObjectType},
#define RY_KNOWN_VERB(name, id) {nullptr, &name, id, kTxtKindVerb},
#define RY_KNOWN_CONTVERB(name, id) {nullptr, &name, id, kTxtKindContVerb},
#include "repository/metadata/jnknownlist.inc"
#undef RY_KNOWN_TYPE
#undef RY_KNOWN_VERB
#undef RY_KNOWN_CONTVERB
};
} // namespace

void JnResetKnownTypes()
{
    for (const KnownEntry& e : kKnownEntries) {
        if (e.ppType) *e.ppType = nullptr;
        if (e.ppVerb) *e.ppVerb = nullptr;
    }
}

int JnMetaData::InitKnownTypes()
{
    // The loop goes on after a miss, so one call reports every missing id and still returns 0.
    int fAll = 1;
    for (const KnownEntry& e : kKnownEntries) {
        bool fFound;
        // The result is stored before it is tested, so a missing entry leaves null in the global,
        // not a pointer kept from an earlier metamodel.
        if (e.ppType)
            fFound = (*e.ppType = pkGetType(e.id)) != nullptr;
        else
            fFound = (*e.ppVerb = m_verbs.Find(e.id)) != nullptr;
        if (!fFound) {
            pkRepoCallbacks()->ErrorLog(kMsgKnownTypeNotFound, RyResText(e.iKindTextId), e.id);
            fAll = 0;
        }
    }
    // Marks the type file cannot express.
    if (pk_TYPE_Comment) pk_TYPE_Comment->SetComment();
    if (pk_TYPE_Triple) pk_TYPE_Triple->SetTriple();
    if (pk_TYPE_Value) pk_TYPE_Value->SetValue();
    if (pk_TYPE_Label) pk_TYPE_Label->SetLabel();
    if (pk_TYPE_Function) pk_TYPE_Function->SetDiagram();
    if (pk_TYPE_Diagram) pk_TYPE_Diagram->SetDiagram();
    if (pk_VERB_TrpStopTrp) pk_VERB_TrpStopTrp->SetStop();
    return fAll;
}
