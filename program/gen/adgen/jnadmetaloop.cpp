// The meta loops.
#include "program/gen/adgen/jnadmetaloop.h"

#include "actiondiagram/variable/ryvarstore.h"

#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"

// Sets up the loops that meta code can run over: each constructor passes the constant of its kind
// to the base, and fIsMetaObjectLoop tells the object kinds from the rest. Loops over a variable's
// fields or views also hand that variable to JnADMetaVarLoop. Loops nested in a view or relation
// loop keep a plain pointer to that outer loop, which therefore has to outlive them.
int fIsMetaObjectLoop(int iKind)
{
    switch (iKind) {
    case AD_META_OBJECTS:
    case AD_META_DEFINED_VALUE:
    case AD_META_INHERITANCE:
    case AD_META_PROPERTIES:
    case AD_META_PROPERTY_TARGETS: return 1;
    default: return 0;
    }
}

JnADMetaWhileVarGrp::JnADMetaWhileVarGrp(const std::vector<int>& classes)
    : JnADMetaWhile<JnADVariableGroup>(AD_META_WHILE_VAR_GROUP)
{
    m_groups.reserve(classes.size());
    for (int e : classes) m_groups.push_back({e});
    // The items are addresses of elements in m_groups, so this needs its own pass after the last
    // push_back: a vector that grows moves its elements and would leave earlier addresses
    // dangling. For the same reason m_groups must not grow later.
    for (JnADVariableGroup& g : m_groups) AddItem(&g);
}

JnADMetaWhileGrpVar::JnADMetaWhileGrpVar(RyVariableStore*, const std::vector<int>&)
    : JnADMetaWhileVar(AD_META_VARIABLES, static_cast<RyVariable*>(nullptr))
{
}

JnADMetaWhileVarAllFld::JnADMetaWhileVarAllFld(RyVariable* pVariable)
    : JnADMetaWhile<JnObj>(AD_META_FIELDS), JnADMetaVarLoop(pVariable)
{
}

JnADMetaWhileVarNonVwFld::JnADMetaWhileVarNonVwFld(RyVariable* pVariable, RyQueryStoreClient&)
    : JnADMetaWhile<JnObj>(AD_META_NON_VIEW_FIELDS), JnADMetaVarLoop(pVariable)
{
}

JnADMetaWhileVarVw::JnADMetaWhileVarVw(RyVariable* pVariable, JnObj*, RyQueryStoreClient& client)
    : JnADMetaWhile<JnObj>(AD_META_VIEWS), JnADMetaVarLoop(pVariable), m_client(client)
{
}

JnADMetaWhileVarVw::~JnADMetaWhileVarVw() = default;

// The call names the base class; without that it would call itself without end.
int JnADMetaWhileVarVw::fNext() { return JnADMetaWhile<JnObj>::fNext(); }

JnQryObj* JnADMetaWhileVarVw::pkGetCurrentQuery() const { return nullptr; }

JnADMetaWhileVwDepRel::JnADMetaWhileVwDepRel(JnADMetaWhileVarVw* pContext)
    : JnADMetaWhile<JnQryTrp>(AD_META_DEPENDENCIES), m_pContext(pContext)
{
}

JnADMetaWhileVwRel::JnADMetaWhileVwRel(int, JnADMetaWhileVarVw* pContext)
    : JnADMetaWhile<JnEntRel>(AD_META_RELATIONS), m_pContext(pContext)
{
}

JnADMetaWhileRelAtr::JnADMetaWhileRelAtr(JnADMetaWhileVwRel* pContext, RyVariable*)
    : JnADMetaWhile<JnEntAtr>(AD_META_ATTRIBUTES), m_pContext(pContext)
{
}

JnADMetaWhileVwKeyAtr::JnADMetaWhileVwKeyAtr(JnEntVw* pEntVw, JnADMetaWhileVarVw* pContext)
    : JnADMetaWhile<JnEntAtr>(AD_META_KEY_ATTRIBUTES), m_pEntVw(pEntVw), m_pContext(pContext)
{
}
