// Variables made and filled in the model: a new variable of a class, and members added
// through the class's membership verbs qualified by the variable.
#include "actiondiagram/variable/ryvaredit.h"

#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/variables.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"

#include <cstring>
#include <string>

namespace {
// Writes variables and their members into the model as triples. A variable is a triple from the
// class's owner to the variable object, optionally qualified by a System object and an occurrence
// number. A member is a triple from the same owner to the field, attribute or view, itself
// qualified by a second triple that names the variable. The verb table picks the verbs for
// members, and the store supplies the owner and verb for variables.
constexpr const char* kSource = "Src\\Variable\\Varedit";

struct MemberVerbs {
    RyVarClass eClass;
    JnVerb* const* ppField;
    JnVerb* const* ppAttribute;
    JnVerb* const* ppView;
    JnVerb* const* ppForField;
    JnVerb* const* ppForAttribute;
    JnVerb* const* ppForView;
};

// Each row holds addresses of the global verb pointers, so a verb is read at lookup time and not
// when this table is initialized. The first three verbs link the owner to a member; the last three
// link that triple to the variable.
const MemberVerbs kMemberVerbs[] = {
    {VC_Input, &pk_VERB_FncInputFld, &pk_VERB_FncInputAtr, &pk_VERB_FncInputVw, &pk_VERB_TrpForPflVar,
     &pk_VERB_TrpForPatVar, &pk_VERB_TrpForPvwVar},
    {VC_Output, &pk_VERB_FncOutputFld, &pk_VERB_FncOutputAtr, &pk_VERB_FncOutputVw, &pk_VERB_TrpForPflVar,
     &pk_VERB_TrpForPatVar, &pk_VERB_TrpForPvwVar},
    {VC_Local, &pk_VERB_FncLocalFld, &pk_VERB_FncLocalAtr, &pk_VERB_FncLocalVw, &pk_VERB_TrpForPflVar,
     &pk_VERB_TrpForPatVar, &pk_VERB_TrpForPvwVar},
    {VC_Returns, &pk_VERB_FncReturnsFld, &pk_VERB_FncReturnsAtr, &pk_VERB_FncReturnsVw, &pk_VERB_TrpForPflVar,
     &pk_VERB_TrpForPatVar, &pk_VERB_TrpForPvwVar},
    {VC_Panel, &pk_VERB_PnlDisplaysFld, &pk_VERB_PnlDisplaysAtr, &pk_VERB_PnlDisplaysVw, &pk_VERB_TrpForAflVar,
     &pk_VERB_TrpForAatVar, &pk_VERB_TrpForAvwVar},
    {VC_Report, &pk_VERB_RptPrintsFld, &pk_VERB_RptPrintsAtr, &pk_VERB_RptPrintsVw, &pk_VERB_TrpForRptVar,
     &pk_VERB_TrpForRatVar, &pk_VERB_TrpForRvwVar},
    {VC_Page, &pk_VERB_PgeDisplaysFld, &pk_VERB_PgeDisplaysAtr, &pk_VERB_PgeDisplaysVw, &pk_VERB_TrpForWflVar,
     &pk_VERB_TrpForWatVar, &pk_VERB_TrpForWvwVar},
};

// The System object of the name in the group model, made on query when missing.
JnObj* pobjHasOrQuerySystem(const char* pszName, JnObjType* pType)
{
    JnObj* pObj = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
    // A found object that isn't stored doesn't count as present and goes through creation as well.
    if (pObj && pObj->fIsStored()) return pObj;
    char szName[JnObj::kNameBufLen];
    std::snprintf(szName, sizeof szName, "%s", pszName);
    return pkJNQueryCreateObject(szName, pType, nullptr, JnAppMainFrame());
}
} // namespace

// Both verbs are cleared first, so a failed lookup leaves them null. A null member, a class
// without a row such as VC_View, or a member of another type gives 0.
int fRyMembershipVerbs(RyVarClass eClass, JnObj* pMember, JnVerb*& rpVerb, JnVerb*& rpForVerb)
{
    rpVerb = rpForVerb = nullptr;
    JnObjType* pType = pMember ? pMember->pkGetObjType() : nullptr;
    for (const MemberVerbs& row : kMemberVerbs) {
        if (row.eClass != eClass) continue;
        if (pType == pk_TYPE_Field) {
            rpVerb = *row.ppField;
            rpForVerb = *row.ppForField;
        } else if (pType == pk_TYPE_Attribute) {
            rpVerb = *row.ppAttribute;
            rpForVerb = *row.ppForAttribute;
        } else if (pType == pk_TYPE_View) {
            rpVerb = *row.ppView;
            rpForVerb = *row.ppForView;
        }
        return rpVerb != nullptr;
    }
    return 0;
}

// Adds a member in two linked steps: owner, verb, member makes the first triple, and that triple
// then becomes the source of the second, which points at the variable. Without the second, the
// membership wouldn't say which variable of the class it belongs to. An object already among the
// variable's fields or views is refused with 0.
int RyVariable::fAddObject(JnObj* const pObject)
{
    if (!pObject) return 0;
    JnObjType* pType = pObject->pkGetObjType();
    if (pType != pk_TYPE_Field && pType != pk_TYPE_Attribute && pType != pk_TYPE_View) return 0;
    if (m_fields.Has(pObject) || m_views.Has(pObject)) return 0;
    JnVerb* pVerb = nullptr;
    JnVerb* pForVerb = nullptr;
    RY_ASSERT(fRyMembershipVerbs(eClass(), pObject, pVerb, pForVerb), return 0);
    RY_ASSERT(pVerb && pForVerb && m_pOwner, return 0);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !m_pOwner->fCanEdit(0, 1)) return 0;
    JnTriple* pTriple = pMdl->CreateTriple(m_pOwner, pVerb, pObject, 1);
    if (!pTriple) return 0;
    JnObj* pVariable = pobjVariable();
    RY_ASSERT(pVariable, return 0);
    return pMdl->CreateTriple(pTriple, pForVerb, pVariable, 1) != nullptr;
}

// Gathers everything the variable triple needs before creating it: the variable object, the
// class's owner and verb, the System object and the number. Any of these missing ends with 0. The
// store's entry is then found and filled.
int RyVariableStore::fCreateVariable(const char* pszName, RyVarClass eClass, int iOccurs)
{
    RY_ASSERT(pszName && eClass != VC_Undefined, return 0);
    char szName[JnObj::kNameBufLen];
    std::snprintf(szName, sizeof szName, "%s", pszName);
    JnObj* pVariable = pobjJNResolveObjName(nullptr, szName, pk_TYPE_Variable, 0);
    if (!pVariable) {
        // The buffer is filled again from pszName, so the object's name doesn't depend on what the
        // resolver left in it.
        std::snprintf(szName, sizeof szName, "%s", pszName);
        pVariable = pkJNQueryCreateObject(szName, pk_TYPE_Variable, nullptr, JnAppMainFrame());
    }
    if (!pVariable) return 0;
    JnObj* pOwner = pobjGetClassOwner(eClass);
    JnVerb* pQualifierVerb = nullptr;
    JnVerb* pVerb = pkGetVariableVerb(eClass, &pQualifierVerb);
    RY_ASSERT(pOwner && pVerb, return 0);
    JnObj* pSystem = nullptr;
    // The four interface classes are qualified by a System object named for the class. Panel,
    // report and other classes leave pSystem null, and the qualifier verb is then withheld too.
    if (eClass == VC_Input || eClass == VC_Output || eClass == VC_Local || eClass == VC_Returns) {
        const int iId = eClass == VC_Input    ? kTxtSysInput
                        : eClass == VC_Output ? kTxtSysOutput
                        : eClass == VC_Local  ? kTxtSysLocal
                                              : kTxtSysReturns;
        pSystem = pobjHasOrQuerySystem(RyResText(iId), pk_TYPE_System);
        if (!pSystem) return 0;
    }
    JnObj* pNumber = nullptr;
    // A single occurrence carries no number: 0 and 1 leave pNumber null, while 3 uses the Number
    // object named "3".
    if (iOccurs >= 2) {
        pNumber = pobjHasOrQuerySystem(std::to_string(iOccurs).c_str(), pk_TYPE_Number);
        if (!pNumber) return 0;
    }
    if (!fHasOrCreateVariableTriple(pOwner, pVerb, pVariable, pSystem ? pQualifierVerb : nullptr, pSystem, pNumber))
        return 0;
    // The key holds just the variable and its class. The lookup follows the triple because it
    // expects the store to have an entry for the new variable by now; without one the result is 0.
    RyVariableKey key;
    key.Init(pVariable, eClass, nullptr, nullptr, nullptr, nullptr);
    key.RefreshBaseName();
    RyVariable* pNew = pkFindVariable(key);
    if (!pNew) return 0;
    pNew->SetExists();
    if (pNumber) pNew->SetMultiple(iOccurs);
    pNew->Populate();
    AssignNameQualifiers();
    return 1;
}
