// The RPG generators' operand lookups: a token or a node of an expression to its field object
// and generated name, qualified attributes, the parameters of message statements, and the
// meta-call triples kept after a run.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/csharpgen.h"
#include "resources/ids/rpggen.h"

#include <cstdio>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_gen";

// The first sub-expression of a node when it is a qualifier (".", or a subscript).
JnADExprNode* pkQualifierOf(JnADExprNode* pNode)
{
    // Each step lets null through, so a null node, a node without children and a first child
    // without a token all give null, just as an ordinary first operand does. Callers need test the
    // result alone.
    JnADExprNode* pFirst = pNode ? pNode->rkGetChildren().PeekHead() : nullptr;
    JnADToken* pToken = pFirst ? pFirst->pkGetToken() : nullptr;
    if (!pToken) return nullptr;
    return pToken->iGetKind() == AD_DOT || pToken->iGetKind() == AD_SUBSCRIPT ? pFirst : nullptr;
}
} // namespace

JnGenRPGFld* JnRPGGeneratorBase::pkGetGenFld(RyVariable* pVar, JnObj* pField, JnObj* pAlias)
{
    RY_ASSERT(m_pkCurFnc, return nullptr);
    return m_pkCurFnc->pkGetGenFld(pVar, pField, pAlias);
}

// Puts the lookup to m_pkTopFnc, whatever m_pkCurFnc is at that moment. Swapping the two calls
// changes which function object supplies the field.
JnGenRPGFld* JnRPGGeneratorBase::pkGetTopGenFld(RyVariable* pVar, JnObj* pField, JnObj* pAlias)
{
    RY_ASSERT(m_pkTopFnc, return nullptr);
    return m_pkTopFnc->pkGetGenFld(pVar, pField, pAlias);
}

// A type token is refused here because it has no field of its own to look up; pkGetExprGenFld
// serves such a token with a temporary field.
JnGenRPGFld* JnRPGGeneratorBase::pkGetTokenGenFld(JnADToken* pToken)
{
    RY_ASSERT(pToken && pToken->iGetKind() != AD_TYPE, return nullptr);
    JnObj* pObj = pToken->pobjGetObject();
    // A token that belongs to an expression node may be qualified, so its object is resolved
    // through the node and can become an attribute of the field. The variable is still taken from
    // the token.
    if (JnADExprNode* pNode = JnADExprNode::pkOf(pToken)) pObj = pkGetTokenObject(pNode);
    RY_ASSERT(pObj, return nullptr);
    return pkGetGenFld(pToken->pkGetVar(), pObj, nullptr);
}

// Unlike pkGetTokenGenFld, this answers null without an assertion for a context token, a NOT and a
// node without an object. Callers must therefore expect null as an ordinary result.
JnGenRPGFld* JnRPGGeneratorBase::pkGetExprGenFld(JnADExprNode* pNode)
{
    RY_ASSERT(pNode && pNode->pkGetToken(), return nullptr);
    JnADToken* pToken = pNode->pkGetToken();
    if (pToken->fIsContext() || pToken->iGetKind() == AD_NOT) return nullptr;
    if (pToken->iGetKind() == AD_TYPE) {
        RY_ASSERT(m_pkCurFnc, return nullptr);
        // The temporary field is keyed by the node, not by a variable and an object, and belongs
        // to the current function.
        return m_pkCurFnc->pkGetTmpFld(pNode, 0);
    }
    JnObj* pObj = pkGetTokenObject(pNode);
    if (!pObj) return nullptr;
    return pkGetGenFld(pToken->pkGetVar(), pObj, nullptr);
}

JnRPGGenVar* JnRPGGeneratorBase::pkGetVarGenObj(JnADToken** ppToken)
{
    JnADToken* pToken = ppToken ? *ppToken : nullptr;
    RY_ASSERT(pToken, return nullptr);
    RyVariable* pVar = pToken->pkGetVar();
    RY_ASSERT(pVar && m_pkCurFnc, return nullptr);
    JnRPGGenVar* pRecord = m_pkCurFnc->pkGetGenVar(pVar);
    RY_ASSERT(pRecord, return nullptr);
    return pRecord;
}

// A missing field gives null without an assertion, so the caller checks. GenMetaFieldTest passes
// 's' to fetch the result of the scan call it has just written.
JnRPGTmpFld* JnRPGGeneratorBase::pkGetFncGenObj(int iKind)
{
    return m_pkCurFnc ? m_pkCurFnc->pkFindFldByKind(iKind) : nullptr;
}

std::string JnRPGGeneratorBase::pszGetTokenFieldName(JnADToken** ppToken, int fCount)
{
    JnADToken* pToken = ppToken ? *ppToken : nullptr;
    RY_ASSERT(pToken, return std::string());
    char sz[256] = "";
    // A whole variable: its data structure.
    if (pToken->fIsContext()) {
        // A context token stands for the variable itself, so the name comes from the variable's
        // record and fCount plays no part.
        JnRPGGenVar* pRecord = pkGetVarGenObj(ppToken);
        RY_ASSERT(pRecord, return std::string());
        return pRecord->pszCopyName(sz, 0);
    }
    JnGenRPGFld* pFld = pkGetTokenGenFld(pToken);
    RY_ASSERT(pFld, return std::string());
    return pFld->pszGetName(sz, fCount);
}

// Resolves a qualified field to the attribute named by its qualifier. Whatever fails on the way,
// the plain object is returned, so null means that the token had no object at all. The call can
// add an attribute to the local model, so it is more than a read.
JnObj* JnRPGGeneratorBase::pkGetTokenObject(JnADExprNode* pNode)
{
    RY_ASSERT(pNode && pNode->pkGetToken(), return nullptr);
    JnObj* pObj = pNode->pkGetToken()->pobjGetObject();
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Field) return pObj;
    JnADExprNode* pQualifier = pkQualifierOf(pNode);
    if (!pQualifier) return pObj;
    char szName[256] = "";
    // The flag starts as 1 for a dot and 0 for a subscript. A subscript alone therefore leaves the
    // field as it is, unless a dot is met further down.
    if (!fGetQualifiedAttrName(pQualifier, pQualifier->pkGetToken()->iGetKind() == AD_DOT, szName)) return pObj;
    // The search is by name with the field as owner, so attributes of the same name under two
    // fields stay apart.
    JnObj* pAttr = pk_TYPE_Attribute->FindObject(szName, pObj, nullptr, -1, 0, 0);
    if (pAttr) return pAttr;
    // Made in the local model, as the generated name needs it.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    pAttr = pMdl ? pMdl->NewObject(szName, pk_TYPE_Attribute, pObj) : nullptr;
    RY_ASSERT(pAttr, return pObj);
    if (JnQrySto* pStore = rkGetMetaContext().rkGetClient().GetQueryStore()) pStore->pkQueryReal(pAttr);
    return pAttr;
}

// Walks down to the attribute's leaf and returns whether a dot was passed on the way. For a dot
// over X and attribute Y, the flag comes in as 1, X is no qualifier, and the walk goes to the last
// child Y, copies its name and returns 1. pszBuf must hold 256 bytes, and it may have been filled
// even when the result is 0.
int JnRPGGeneratorBase::fGetQualifiedAttrName(JnADExprNode* pNode, int fFlag, char* pszBuf)
{
    RY_ASSERT(pNode && pszBuf, return 0);
    // The flag is sticky: once a dot has been met, a subscript below it does not clear it.
    if (JnADExprNode* pQualifier = pkQualifierOf(pNode))
        return fGetQualifiedAttrName(pQualifier, fFlag || pQualifier->pkGetToken()->iGetKind() == AD_DOT, pszBuf);
    if (pNode->rkGetChildren().iGetLength() == 0) {
        JnObj* pObj = pNode->pkGetToken() ? pNode->pkGetToken()->pobjGetObject() : nullptr;
        if (pObj && pObj->pkGetObjType() == pk_TYPE_Attribute) {
            std::snprintf(pszBuf, 256, "%s", pObj->pszGetName() ? pObj->pszGetName() : "");
            return fFlag;
        }
    }
    // A qualifier's operand: the attribute stands last among its sub-expressions.
    JnADExprNode* pLast = pNode->rkGetChildren().PeekTail();
    // With a single child, head and tail are the same node, so the walk ends with 0 and does not
    // take the qualified operand for an attribute.
    if (pLast && pLast != pNode->rkGetChildren().PeekHead()) return fGetQualifiedAttrName(pLast, fFlag, pszBuf);
    return 0;
}

// There are three outcomes: a field for an argument held in a variable, null with *ppValue set for
// a plain object, and null with *ppValue null when the parameter has no usable argument.
JnGenRPGFld* JnRPGGeneratorBase::pkGetMsgParmField(int iParm, JnADBlock* pStatement, JnObj** ppValue)
{
    RY_ASSERT(pStatement && iParm > 0 && ppValue, return nullptr);
    *ppValue = nullptr;
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    RY_ASSERT(pOperation, return nullptr);
    // The arguments are the operation's bindings in parameter order; a continuation (implicit)
    // binding is passed over.
    JnADBind* pBind = nullptr;
    int i = 0;
    // Counting starts at 1 and skips implicit bindings: with bindings a, implicit, b, parameter 2
    // is b.
    for (JnADBind* p : pOperation->rkGetBindings()) {
        if (p->rfImplicit()) continue;
        if (++i == iParm) {
            pBind = p;
            break;
        }
    }
    if (pBind && pBind->rArgument().pobjGetObject()) {
        JnADToken& token = pBind->rArgument();
        JnObj* pObj = token.pobjGetObject();
        if (token.fHasVariable() && token.pkGetVar()) return pkGetGenFld(token.pkGetVar(), pObj, nullptr);
        *ppValue = pObj;
        return nullptr;
    }
    // Reached when the parameter has no binding or its binding has no object. The statement's
    // first token tells which message to name in the warning.
    JnADParameter* pFirst = pkGetInstructionToken(1, pStatement);
    JnObj* pMessage = pFirst ? pFirst->pobjGetObject() : nullptr;
    if (pMessage && pMessage->pkGetObjType() == pk_TYPE_Message) {
        char szName[JnObj::kNameBufLen] = "";
        ReportWarning(kMsgRpgMessageParmNotMapped, pMessage->pszName(szName, 0, nullptr), iParm);
    }
    return nullptr;
}

// The meta-call triples are the first hook's, run before this one: running them again would log
// a library function's missing triple twice. Calls make no triples of their own.
void JnRPGGeneratorBase::UpdateCallTriples() {}

// Reads the set that GenMetaCall fills while the member is written, so it has to run after that.
void JnRPGGeneratorBase::UpdateMetaCallTriples()
{
    JnObj* pFunction = m_pkTopFnc ? m_pkTopFnc->pobjGetRealObject() : pobjGetRealObject();
    if (!fGenUsageTriples() || !pFunction || !pk_VERB_FncMetaCallsFnc) return;
    if (pFunction->fIsFromLibrary()) {
        // A library function keeps its triples; the call graph will not show what it lacks.
        for (JnObj* pCalled : rkMetaCalledFunctions().Objects()) {
            int fHas = 0;
            // The function's own triples are a linked list, searched until one has both this verb
            // and this target.
            for (JnTriple* p = pFunction->pkGetTriples(); p && !fHas; p = p->pkNext())
                fHas = p->pkGetVerb() == pk_VERB_FncMetaCallsFnc && p->pobjGetTarget() == pCalled;
            if (fHas) continue;
            char szOwn[JnObj::kNameBufLen] = "";
            char szCalled[JnObj::kNameBufLen] = "";
            fJnErrorLog(pFunction, nullptr, kMsgCSharpLibraryMetaCall, pFunction->pszName(szOwn, 0, nullptr),
                        pCalled->pszName(szCalled, 0, nullptr));
        }
        // Leaving here keeps UpdateTriplesOf away from a library function's triples.
        return;
    }
    UpdateTriplesOf(pk_VERB_FncMetaCallsFnc, rkMetaCalledFunctions());
}
