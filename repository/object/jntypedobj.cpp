// The typed object classes: their pools, the editors of functions, diagrams and topics,
// the upgrade of a function's action diagram, and the choice of class by type.
#include "repository/object/jntypedobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntypedobjdef.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/localmodel.h"

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

// Gives the typed object classes their common definitions through one macro, opens the editors of
// functions, diagrams and topics through the repository callbacks, and creates objects of the
// class that belongs to a type. An editor is opened only after iCanEditDiagram and then
// fWarnObjFlag agree, and a missing large property keeps it closed. AddTopicsToContainer works
// from the query store instead of the object's own triples. Both JnNewObject overloads go through
// MakeOfType, so a type gives the same class whether the object comes from a record or from a
// name.
JN_DEFINE_OBJECT_CLASS(JnADFunction, JnObj)
JN_DEFINE_OBJECT_CLASS(JnDataDiagram, JnObj)
JN_DEFINE_OBJECT_CLASS(JnTopicData, JnObj)
JN_DEFINE_OBJECT_CLASS(JnSubjectArea, JnObj)
JN_DEFINE_OBJECT_CLASS(JnCodeLibrary, JnObj)
JN_DEFINE_OBJECT_CLASS(JnEntity, JnObj)
JN_DEFINE_OBJECT_CLASS(JnMessage, JnObj)
JN_DEFINE_OBJECT_CLASS(JnSet, JnObj)
JN_DEFINE_OBJECT_CLASS(JnQualifier, JnObj)
JN_DEFINE_OBJECT_CLASS(JnAttribute, JnObj)
JN_DEFINE_OBJECT_CLASS(JnTable, JnObj)
JN_DEFINE_OBJECT_CLASS(JnView, JnObj)
JN_DEFINE_OBJECT_CLASS(JnVariable, JnObj)
JN_DEFINE_OBJECT_CLASS(JnField, JnObj)
JN_DEFINE_OBJECT_CLASS(JnLabel, JnObj)
JN_DEFINE_OBJECT_CLASS(JnFieldValue, JnObj)
JN_DEFINE_OBJECT_CLASS(JnName, JnObj)
JN_DEFINE_OBJECT_CLASS(JnNumber, JnObj)
JN_DEFINE_OBJECT_CLASS(JnSystem, JnObj)
JN_DEFINE_OBJECT_CLASS(JnState, JnObj)
JN_DEFINE_OBJECT_CLASS(JnSourceCode, JnObj)
JN_DEFINE_OBJECT_CLASS(JnPackage, JnObj)
JN_DEFINE_OBJECT_CLASS(JnComponent, JnObj)
JN_DEFINE_OBJECT_CLASS(JnInterface, JnObj)
JN_DEFINE_OBJECT_CLASS(JnList, JnObj)

#undef JN_DEFINE_OBJECT_CLASS

// Functions.

int JnADFunction::iCanEditDiagram() { return fGenCanEditObj() ? kTxtMenuActionDiagram : 0; }

void JnADFunction::EditDiagram()
{
    char szName[kNameBufLen];
    pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr, sizeof szName);
    RyTimeLogger timer("Edit - %s", szName);
    if (!iCanEditDiagram() || !fWarnObjFlag()) return;
    // An inherited action diagram is enough to open the editor; with neither, the missing property
    // is reported.
    if (pkGetLargeProperty(LP_ACTIONDIAGRAM) || fHasInheritedLP(LP_ACTIONDIAGRAM)) {
        pkRepoCallbacks()->pkCreateAD(this);
        return;
    }
    pkRepoCallbacks()->fJnErrorLog(this, nullptr, kMsgNoLargeProperty);
}

// The action diagram library's accessor knows the stored form; without one there is
// nothing to upgrade.
int JnADFunction::fNeedsUpgrade()
{
    std::unique_ptr<JnLargePropertyDataAccessor> pAccessor(pkRepoCallbacks()->pkCreateLargePropertyDataAccessor(this));
    return pAccessor ? pAccessor->fNeedsUpgrade() : JnObj::fNeedsUpgrade();
}

int JnADFunction::fUpgrade()
{
    // Creates its own accessor, so it does not depend on an earlier fNeedsUpgrade call; the
    // unique_ptr deletes it on return.
    std::unique_ptr<JnLargePropertyDataAccessor> pAccessor(pkRepoCallbacks()->pkCreateLargePropertyDataAccessor(this));
    return pAccessor ? pAccessor->fUpgrade() : JnObj::fUpgrade();
}

// Data diagrams.

int JnDataDiagram::iCanEditDiagram()
{
    if (!fGenCanEditObj()) return 0;
    // A diagram that may not be edited can still be opened when it has a real LP_DIAGRAM property.
    if (!fCanEdit(0, 1) && !fHasRealLP(LP_DIAGRAM)) return 0;
    return pkGetLargeProperty(LP_DIAGRAM) ? kTxtMenuDiagram : 0;
}

void JnDataDiagram::EditDiagram()
{
    if (iCanEditDiagram() && fWarnObjFlag()) pkRepoCallbacks()->pkCreateDataDiagram(this);
}

// Topics.

int JnTopicData::iCanEditDiagram() { return kTxtMenuTopic; }

void JnTopicData::EditDiagram()
{
    m_lWord = 0;
    if (!iCanEditDiagram() || !fWarnObjFlag()) return;
    // iCanEditDiagram does not look at the object here, so the rights and the text are tested at
    // this point, and a failure is reported.
    if ((fCanEdit(0, 1) || fHasRealLP(LP_TOPIC)) && pkGetLargeProperty(LP_TOPIC)) {
        pkRepoCallbacks()->pkCreateWinTopic(this);
        return;
    }
    pkRepoCallbacks()->fJnErrorLog(this, nullptr, kMsgNoLargeProperty);
}

// The references are the topic's effective triples, which only its query object in the
// store has; without the query engine a topic has no query object, and nothing is collected.
// A referenced topic without text has nothing to generate: it is reported and left out. Depth
// first without recursion, so that a long chain of references needs no deep stack.
void JnTopicData::AddTopicsToContainer(JnContainer<JnTopicData>& topics, JnQrySto* pStore, int fRecurse)
{
    auto References = [pStore](JnObj* pTopic) {
        std::vector<JnTopicData*> out;
        JnQryObj* pQry = pStore ? pStore->pkQueryReal(pTopic) : nullptr;
        // A topic with a circularity, or without a query object, counts as having no references,
        // so the walk ends there.
        if (!pQry || pQry->fHasCircularity(1)) return out;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pk_VERB_TpcReferencesTpc, 0, 0);
        for (JnQryTrp* pTrp : triples) {
            JnQryObj* pTarget = pTrp->pkGetTarget();
            JnObj* pReal = pTarget ? pTarget->pobjGetReal() : nullptr;
            // The type is compared first and dynamic_cast still yields null for an object of
            // another class, so only a JnTopicData is collected.
            auto* pTopicData =
                pReal && pReal->pkGetObjType() == pk_TYPE_Topic ? dynamic_cast<JnTopicData*>(pReal) : nullptr;
            if (pTopicData) out.push_back(pTopicData);
        }
        return out;
    };
    // The topic itself is never one of its references.
    std::unordered_set<JnTopicData*> seen(topics.begin(), topics.end());
    // Topics already in the container are seen too: if it holds B and this topic references B and
    // C, only C is added and B's references are not followed.
    seen.insert(this);
    // Each entry is a topic's list of references and the index of the next one to visit. If A
    // references B and C, and B references D, the recursive order is B, D, C; without fRecurse it
    // is B, C.
    std::vector<std::pair<std::vector<JnTopicData*>, size_t>> stack;
    stack.emplace_back(References(this), 0);
    while (!stack.empty()) {
        // Both names refer into the stack's top entry, which emplace_back may move, so the index
        // is advanced before the push and neither is used after it.
        auto& [targets, iNext] = stack.back();
        if (iNext >= targets.size()) {
            stack.pop_back();
            continue;
        }
        JnTopicData* pTarget = targets[iNext++];
        // Tested before seen is updated, so a topic without text is reported at each reference met
        // and its own references are not followed.
        if (!pTarget->pkFindLargeProperty(LP_TOPIC, 1)) {
            pkRepoCallbacks()->fJnErrorLog(pTarget, nullptr, kMsgTopicWithoutLargeProperty);
            continue;
        }
        if (!seen.insert(pTarget).second) continue;
        topics.AddToTail(pTarget);
        if (fRecurse) stack.emplace_back(References(pTarget), 0);
    }
}

// The choice of class.

namespace {
// Make is a generic lambda whose class cannot be deduced from arguments, hence the explicit
// template call. Every listed class needs both constructors used by the JnNewObject overloads,
// because each branch is compiled for both.
template <class Make> JnObj* MakeOfType(JnObjType* pType, Make make)
{
    // A known type that is still null never matches, so a null pType ends at the plain JnObj.
    auto Is = [pType](JnObjType* pKnown) { return pKnown && pType == pKnown; };
    if (Is(pk_TYPE_Function)) return make.template operator()<JnADFunction>();
    if (Is(pk_TYPE_Diagram)) return make.template operator()<JnDataDiagram>();
    if (Is(pk_TYPE_Topic)) return make.template operator()<JnTopicData>();
    if (Is(pk_TYPE_SubjectArea)) return make.template operator()<JnSubjectArea>();
    if (Is(pk_TYPE_Entity)) return make.template operator()<JnEntity>();
    if (Is(pk_TYPE_Message)) return make.template operator()<JnMessage>();
    if (Is(pk_TYPE_Set)) return make.template operator()<JnSet>();
    if (Is(pk_TYPE_Qualifier)) return make.template operator()<JnQualifier>();
    if (Is(pk_TYPE_Attribute)) return make.template operator()<JnAttribute>();
    if (Is(pk_TYPE_Table)) return make.template operator()<JnTable>();
    if (Is(pk_TYPE_View)) return make.template operator()<JnView>();
    if (Is(pk_TYPE_Variable)) return make.template operator()<JnVariable>();
    if (Is(pk_TYPE_Field)) return make.template operator()<JnField>();
    if (Is(pk_TYPE_Label)) return make.template operator()<JnLabel>();
    if (Is(pk_TYPE_Value)) return make.template operator()<JnFieldValue>();
    if (Is(pk_TYPE_Name)) return make.template operator()<JnName>();
    if (Is(pk_TYPE_Number)) return make.template operator()<JnNumber>();
    if (Is(pk_TYPE_System)) return make.template operator()<JnSystem>();
    if (Is(pk_TYPE_State)) return make.template operator()<JnState>();
    if (Is(pk_TYPE_SourceCode)) return make.template operator()<JnSourceCode>();
    if (Is(pk_TYPE_Package)) return make.template operator()<JnPackage>();
    if (Is(pk_TYPE_Component)) return make.template operator()<JnComponent>();
    if (Is(pk_TYPE_Interface)) return make.template operator()<JnInterface>();
    if (Is(pk_TYPE_List)) return make.template operator()<JnList>();
    if (Is(pk_TYPE_CodeLibrary)) return make.template operator()<JnCodeLibrary>();
    if (Is(pk_TYPE_Panel)) return make.template operator()<JnPnlObj>();
    if (Is(pk_TYPE_Report)) return make.template operator()<JnRptObj>();
    if (Is(pk_TYPE_Page)) return make.template operator()<RyPgeObj>();
    return make.template operator()<JnObj>();
}
} // namespace

JnObj* JnNewObject(JnObjType* pType, JnObjRecord& record)
{
    // pType only picks the class here; the constructor receives nothing but the record.
    return MakeOfType(pType, [&]<class T>() -> JnObj* { return new T(record); });
}

JnObj* JnNewObject(const char* pszName, JnObjType* pType, JnObj* pScope)
{
    return MakeOfType(pType, [&]<class T>() -> JnObj* { return new T(pszName, pType, pScope); });
}
