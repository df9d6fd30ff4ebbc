// RPG function calls: a call block's argument moves into the called function's fields, the
// call itself (EXSR of an internal function, CALL of an external program, CALL of an API
// function with its PARM list), the dual parameters' moves back and the called function's
// outputs into the caller's call variables. In the parameter interface style the parameter
// map manager writes the moves; in the direct style they are written here field by field.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnnptparmmap.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "resources/ids/variables.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace {
// Generates one call statement by choosing among a meta function's nested blocks, the parameter
// map manager and the direct moves. GenCall resolves the called function first, since its fields
// are the targets of the moves in and the sources of the moves back. In the direct style the order
// is moves in, call, dual moves back, then GenAfterCall, and the source lines come out in that
// same order. Parameter fields are looked up in the called function and argument fields in the
// caller, whose function must be current in m_pkCurFnc throughout.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_call";
// Returned when a needed object or field is missing. Success is 1, so a plain test for nonzero
// does not tell the two apart.
constexpr int kInternalFailure = 10265;

// The part of a variable's name after its last "/".
std::string LastPart(const char* pszName)
{
    // A null name counts as empty. "A/B/Input" gives "Input", a name without a slash comes back
    // whole, and "A/" gives an empty string.
    const std::string str = pszName ? pszName : "";
    const size_t i = str.rfind('/');
    return i == std::string::npos ? str : str.substr(i + 1);
}
} // namespace

// Returns 1 when the call was generated, 0 when the called function has no variable store and
// kInternalFailure for other missing objects; a meta function returns what GenChildren returns.
// The statement text and narrative are written before the called function is checked, so they
// appear even when the call itself cannot be generated.
int JnRPGGeneratorBase::GenCall(JnADFunctionCall* pCall)
{
    RY_ASSERT(pCall, return kInternalFailure);
    GenStatementText(pCall);
    GenNarrative(pCall);
    WriteEmptyCommentLine();
    JnObj* pCalled = pCall->pobjGetCalled();
    RY_ASSERT(pCalled && m_pkCurFnc, return kInternalFailure);
    if (fGenUsageTriples()) rkCalledFunctions().Add(pCalled);
    RyVariableStore* pStore = pkRyGetVariableStore(pCalled);
    RY_ASSERT(pStore, return 0);
    // A meta function's call stands for the blocks nested in it (a store not looked up yet
    // does not know its function's type).
    if (pStore->fIsMeta() || fRyIsMetaFunction(pCalled)) return GenChildren(pCall);
    // The first call of a function lists it; an internal one is generated into this member
    // after the functions before it.
    JnGenRPGFnc* pFnc = pkGetGenFnc(pCalled);
    // A function that could not be set up has no usable fields to move into, so the call stops
    // here before the first move is written.
    RY_ASSERT(pFnc && !pFnc->fFailed(), return kInternalFailure);
    // The inner block ends the mapping manager's life before the closing comment line is written.
    // The manager spans the call because GenMapIn must write its moves ahead of it and GenMapOut
    // behind it.
    if (iGetParameterInterface() == 1) {
        {
            JnNPTParmMapManager mapping(this, pFnc, pCall);
            mapping.GenMapIn();
            if (pFnc->fIsApi())
                GenAPICall(pFnc);
            else
                GenCallFunction(m_pkCurFnc, pFnc);
            mapping.GenMapOut();
            mapping.GenLanguageMapping();
        }
        WriteEmptyCommentLine();
        return 1;
    }
    // API functions take their own path in the direct style because their call needs a PARM list
    // in place of GenCallFunction.
    if (pFnc->fIsApi()) return GenAPICallMoves(pFnc, pCall);
    JnContainer<JnADBind>* pBindings = pCall->pkGetBinding(0, 0);
    RY_ASSERT(pBindings, return kInternalFailure);
    for (JnADBind* pBind : *pBindings) {
        // Implicit bindings get no move in either direction.
        if (!pBind || pBind->rfImplicit()) continue;
        JnADToken& parameter = pBind->rParameter();
        JnADToken& argument = pBind->rArgument();
        // The target is looked up before the argument is examined, because a parameter with no
        // argument needs it too, to be initialized.
        JnGenRPGFld* pTarget = pFnc->pkGetGenFld(parameter.pkGetVar(), parameter.pobjGetObject(), nullptr);
        if (!argument.pobjGetObject()) {
            // Nothing passed: the parameter starts empty.
            RY_ASSERT(pTarget, return kInternalFailure);
            GenInitVariableFields(pFnc, pTarget);
            continue;
        }
        // The source stays null when the argument is neither a variable's field nor a value; such
        // a parameter is passed over with no move and keeps what it held.
        JnGenRPGFld* pSource = nullptr;
        if (argument.fHasVariable())
            pSource = pkGetGenFld(argument.pkGetVar(), argument.pobjGetObject(), nullptr);
        else if (argument.fIsValue())
            pSource = pkGetTokenGenFld(&argument);
        if (!pSource) continue;
        RY_ASSERT(pTarget, return kInternalFailure);
        GenAssignField(pTarget, pSource, 1, 0);
    }
    // Every move in must stand above this line and every move back below it, because the called
    // function works on the very fields the moves fill.
    GenCallFunction(m_pkCurFnc, pFnc);
    for (JnADBind* pBind : *pBindings) {
        if (!pBind || pBind->rfImplicit() || !pBind->fIsDual()) continue;
        JnADToken& parameter = pBind->rParameter();
        JnADToken& argument = pBind->rArgument();
        // Only a variable's field can receive a result, so a dual parameter that was given a
        // literal is not moved back.
        if (!argument.pobjGetObject() || !argument.fHasVariable()) continue;
        JnGenRPGFld* pFrom = pFnc->pkGetGenFld(parameter.pkGetVar(), parameter.pobjGetObject(), nullptr);
        JnGenRPGFld* pTo = pkGetGenFld(argument.pkGetVar(), argument.pobjGetObject(), nullptr);
        RY_ASSERT(pFrom && pTo, return kInternalFailure);
        GenAssignField(pTo, pFrom, 1, 0);
    }
    GenAfterCall(pFnc, pCall);
    WriteEmptyCommentLine();
    return 1;
}

// Differs from the direct path of GenCall in two ways: a parameter with nothing passed is left as
// it is, not initialized, and a literal is moved by a single calculation line.
int JnRPGGeneratorBase::GenAPICallMoves(JnGenRPGFnc* pCalled, JnADFunctionCall* pCall)
{
    JnContainer<JnADBind>* pBindings = pCall ? pCall->pkGetBinding(0, 0) : nullptr;
    RY_ASSERT(pCalled && pBindings && m_pkCurFnc, return kInternalFailure);
    for (JnADBind* pBind : *pBindings) {
        if (!pBind || pBind->rfImplicit()) continue;
        JnADToken& parameter = pBind->rParameter();
        JnADToken& argument = pBind->rArgument();
        if (!argument.pobjGetObject()) continue;
        JnGenRPGFld* pTarget = pCalled->pkGetGenFld(parameter.pkGetVar(), parameter.pobjGetObject(), nullptr);
        RY_ASSERT(pTarget, return kInternalFailure);
        if (argument.fHasVariable()) {
            JnGenRPGFld* pSource = pkGetGenFld(argument.pkGetVar(), argument.pobjGetObject(), nullptr);
            RY_ASSERT(pSource, return kInternalFailure);
            GenAssignField(pTarget, pSource, 1, 0);
        } else if (argument.fIsValue()) {
            JnGenRPGFld* pLiteral = pkGetTokenGenFld(&argument);
            RY_ASSERT(pLiteral, return kInternalFailure);
            char szLiteral[256] = "", szTarget[256] = "";
            // The literal is named for position 1, factor 2, and the target stands in the result.
            // GetMoveOpCode picks the operation from the pair of fields, target first.
            pLiteral->pszGetOperandName(szLiteral, 1, 0);
            pTarget->pszGetName(szTarget, 1);
            GenCalcSpec("", RyResText(GetMoveOpCode(pTarget, pLiteral)), szLiteral, szTarget, 0, -1, 0, 0, 0, 0, "", 1);
        }
    }
    GenAPICall(pCalled);
    for (JnADBind* pBind : *pBindings) {
        if (!pBind || pBind->rfImplicit() || !pBind->fIsDual()) continue;
        JnADToken& parameter = pBind->rParameter();
        JnADToken& argument = pBind->rArgument();
        if (!argument.pobjGetObject() || argument.fIsValue() || !argument.fHasVariable()) continue;
        JnGenRPGFld* pFrom = pCalled->pkGetGenFld(parameter.pkGetVar(), parameter.pobjGetObject(), nullptr);
        JnGenRPGFld* pTo = pkGetGenFld(argument.pkGetVar(), argument.pobjGetObject(), nullptr);
        RY_ASSERT(pFrom && pTo, return kInternalFailure);
        GenAssignField(pTo, pFrom, 1, 0);
    }
    GenAfterCall(pCalled, pCall);
    WriteEmptyCommentLine();
    return 1;
}

// Writes the CALL and its PARM lines only; the values must already be in the called function's
// fields. It is used by both parameter styles.
int JnRPGGeneratorBase::GenAPICall(JnGenRPGFnc* pCalled)
{
    RY_ASSERT(pCalled, return kInternalFailure);
    char szImpl[256] = "", szConst[256] = "", sz[256] = "";
    pCalled->pszGetImplName(szImpl);
    // Each call takes a new number, so two calls of the same API get two constants with different
    // names that hold the same program name.
    pszMakeRPGName(szConst, 7, iNextCallNo(), 0);
    GenNamedConst(szImpl, szConst, static_cast<int>(std::strlen(szImpl)), 'c');
    WriteEmptyCommentLine();
    RPGCalc(*this, "", kTxtRpgOpCALL, szConst, "");
    const std::string strInput = RyResText(kTxtSysInput);
    const std::string strOutput = RyResText(kTxtSysOutput);
    // The host matches PARM lines to the program's parameters by position, so the order of the
    // function's variables is the order of the parameter list and must not be changed. PARM lines
    // have to follow their CALL directly.
    for (RyVariable* pVar : pCalled->rkGetVariables()) {
        const RyVarClass eClass = pVar->eClass();
        if (eClass != VC_Input && eClass != VC_Output && eClass != VC_Returns) continue;
        // A variable without fields has no data structure, since GenVariable declares none, so
        // there would be nothing for a PARM to name.
        if (pVar->rFields().iGetLength() == 0) continue;
        const std::string strPart = LastPart(pVar->pszName());
        // An ordinary variable is passed whole, by the structure name GenVariableDS gives it. The
        // system input and output variables are passed as one PARM for each field.
        if (strPart != strInput && strPart != strOutput) {
            JnRPGGenVar* pRecord = pCalled->pkGetGenVar(pVar);
            RY_ASSERT(pRecord, return kInternalFailure);
            RPGCalc(*this, "", kTxtRpgOpPARM, "", pRecord->pszCopyName(sz, 0));
            continue;
        }
        for (JnObj* pField : pVar->rFields()) {
            JnGenRPGFld* pFld = pCalled->pkGetGenFld(pVar, pField, nullptr);
            RY_ASSERT(pFld, return kInternalFailure);
            RPGCalc(*this, "", kTxtRpgOpPARM, "", pFld->pszGetImplName(sz));
        }
    }
    WriteEmptyCommentLine();
    return 1;
}

// Fills the caller's call variables, which hold the outputs of the functions it calls, so that
// later statements can read them.
int JnRPGGeneratorBase::GenAfterCall(JnGenRPGFnc* pCalled, JnADFunctionCall* pCall)
{
    RY_ASSERT(pCalled && pCall && m_pkCurFnc, return kInternalFailure);
    JnObj* pCalledObj = pCall->pobjGetCalled();
    for (RyVariable* pVar : m_pkCurFnc->rkGetVariables()) {
        const RyVarClass eClass = pVar->eClass();
        if (eClass != VC_CallOutput && eClass != VC_CallReturns) continue;
        // The caller can hold call variables for several functions; only those belonging to this
        // one are filled.
        if (pVar->pobjCalled() != pCalledObj) continue;
        RyVariable* pOutput = pkFindCalledOutputVar(pCalledObj, pVar);
        if (!pOutput) break;
        // Only fields that both variables have are moved. With output fields A, B, C and a call
        // variable holding A and C, two moves are written, in the order of the output.
        std::unordered_set<JnObj*> own;
        for (JnObj* pField : pVar->rFields()) own.insert(pField);
        for (JnObj* pField : pOutput->rFields()) {
            if (!own.count(pField)) continue;
            JnGenRPGFld* pFrom = pCalled->pkGetGenFld(pOutput, pField, nullptr);
            JnGenRPGFld* pTo = m_pkCurFnc->pkGetGenFld(pVar, pField, nullptr);
            RY_ASSERT(pFrom && pTo, return kInternalFailure);
            GenAssignField(pTo, pFrom, 1, 0);
        }
    }
    return 1;
}

// Pairs a call variable with the output it mirrors: both must refer to the same variable object.
// The first valid output or return variable that fits is taken, and null means there is none.
RyVariable* JnRPGGeneratorBase::pkFindCalledOutputVar(JnObj* pCalled, RyVariable* pVar)
{
    RY_ASSERT(pCalled && pVar && pVar->fIsValid(), return nullptr);
    RyVariableStore* pStore = pkRyGetVariableStore(pCalled);
    RY_ASSERT(pStore, return nullptr);
    for (RyVariable* p : pStore->rVariables()) {
        if (!p->fIsValid()) continue;
        if (p->eClass() != VC_Output && p->eClass() != VC_Returns) continue;
        if (p->pobjVariable() == pVar->pobjVariable()) return p;
    }
    return nullptr;
}
