// The parameter interfaces of an RPG member: for the function generated and each external
// function it calls, the constant holding its program name and its parameters laid out as
// one data structure per parameter variable or as one structure for the whole interface.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/object/jnobj.h"

#include <cstring>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpgs_def";

int fIsOutputClass(RyVarClass e) { return e == VC_Output || e == VC_Returns; }

// RPG's interfaces stand after the constants; RPG IV's are definitions, which come before the
// input specifications.
uint32_t InterfaceKey(const JnRPGGeneratorBase& gen) { return gen.rDialect().lParmInterfaceKey; }

// The banner and the named constant holding the function's program name.
void InterfaceHead(JnRPGGeneratorBase& gen, JnGenRPGFnc* pFnc)
{
    char szName[256] = "", szImpl[256] = "", szP[256] = "";
    pFnc->pszGetRealName(szName);
    gen.PrintfCommentBanner('.', "Parameter Interface DS for %s", szName);
    if (gen.iGetColumn() != 0) gen.Write("\n");
    pFnc->pszGetImplName(szImpl);
    gen.GenNamedConst(szImpl, pFnc->pszGetPName(szP), static_cast<int>(std::strlen(szImpl)), AS_CHARACTER);
}
} // namespace

void JnRPGGeneratorBase::GenParmInterfaceDS(JnGenRPGFnc* pFnc)
{
    RY_ASSERT(pFnc, return);
    if (iGetParameterInterface() == 1) {
        GenParmInterfaceFields(pFnc);
        return;
    }
    JnRPGSavedKey key(*this);
    SetSeqKey(InterfaceKey(*this), 0, 0);
    InterfaceHead(*this, pFnc);
    SetSeqKey(InterfaceKey(*this), 0, 0);
    // The entry and the callers pass the structure even when the function has no parameters: it
    // then takes a length of one, as a structure of no length is refused by the host.
    JnGenRPGFld* pStatus = pkGetEnvironmentFld(pFnc, "*Returning status");
    int fAny = pStatus != nullptr;
    for (RyVariable* pVar : pFnc->rkGetVariables()) {
        const RyVarClass eClass = pVar->eClass();
        if ((eClass == VC_Input || fIsOutputClass(eClass)) && pVar->rFields().iGetLength() > 0) fAny = 1;
    }
    char szPZ[256] = "";
    GenDSSpec("", pFnc->pszGetPZName(szPZ), !pFnc->fIsTopFunction(), 0, 0, fAny ? 0 : 1);
    ResetDefState();
    JnContainer<JnGenRPGFld> collected;
    if (pStatus) {
        GenParmSubfield(pFnc, pStatus->pkGetVariable(), pStatus, &collected);
        collected.FlushElems();
    }
    for (int fOutputs = 0; fOutputs <= 1; ++fOutputs) {
        for (RyVariable* pVar : pFnc->rkGetVariables()) {
            const RyVarClass eClass = pVar->eClass();
            if (fOutputs ? !fIsOutputClass(eClass) : eClass != VC_Input) continue;
            PrintfComment("%s", pVar->pszName());
            for (JnObj* pField : pVar->rFields()) {
                JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pField, nullptr);
                RY_ASSERT(pFld, return);
                GenParmSubfield(pFnc, pVar, pFld, &collected);
            }
            collected.FlushElems();
        }
    }
}

void JnRPGGeneratorBase::GenParmInterfaceFields(JnGenRPGFnc* pFnc)
{
    RY_ASSERT(pFnc, return);
    JnRPGSavedKey key(*this);
    SetSeqKey(InterfaceKey(*this), 0, 0);
    InterfaceHead(*this, pFnc);
    SetSeqKey(InterfaceKey(*this), 0, 0);
    const int iWhich = pFnc->fIsTopFunction() ? 1 : 0;
    for (int fOutputs = 0; fOutputs <= 1; ++fOutputs)
        for (RyVariable* pVar : pFnc->rkGetVariables()) {
            const RyVarClass eClass = pVar->eClass();
            if (fOutputs ? fIsOutputClass(eClass) : eClass == VC_Input) GenVariable(pFnc, pVar, iWhich);
        }
}

void JnRPGGeneratorBase::GenParmSubfield(JnGenRPGFnc* pFnc, RyVariable* pVar, JnGenRPGFld* pFld,
                                         JnContainer<JnGenRPGFld>* pCollected)
{
    RY_ASSERT(pFnc && pVar && pFld && pCollected, return);
    GenVariableSubfield(pFnc, pVar, pFld, pCollected, 0, 0, 3, pFnc->fIsTopFunction() ? 1 : 0);
}
