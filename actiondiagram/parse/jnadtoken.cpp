// Tokens: state, tests, matching, display names, the check and the stored record.
#include "actiondiagram/parse/jnadtoken.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/metadata.h"

#include <vector>

namespace {
// Implements one token of an action diagram expression: what it refers to, how it is shown,
// whether it is valid where it stands, and how it is written and read back. A token owns its
// qualifier token and its call block, and naming, checking, matching, remapping and storing
// recurse through them. Checking first gives the token its function and its statement or context,
// then remaps the written object to the one meant here, and then tests that object against the
// variable or qualifier. Load needs the function and the property set beforehand, and it reads the
// parts in the order in which Store wrote them.
constexpr const char* kSource = "Src\\Parse\\Adtoken";
// The buffer of a statement text, as the editor's text buffer.
constexpr int kStatementTextLen = 32753;

// The null test comes first so that a missing type does not count as a field when one of the known
// type pointers is itself null.
int fIsFieldType(JnObjType* pType) { return pType && (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute); }

// A null object or a null name becomes an empty string, so callers can pass the result to Format
// without a test of their own.
RyString NameOf(JnObj* pObj, DWORD dwFlags)
{
    const char* psz = pObj ? pObj->pszName(nullptr, dwFlags, nullptr) : nullptr;
    return RyString(psz ? psz : "");
}

RyString FullNameOf(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszGetFullName(nullptr) : nullptr;
    return RyString(psz ? psz : "");
}

// The marker put before a name on display. A null object counts as unstored and gets the marker
// too.
const char* Unstored(JnObj* pObj) { return pObj && pObj->fIsStored() ? "" : "???"; }

// The first interface or component among the object's scopes; null when none.
JnObj* pobjInterfaceScope(JnObj* pObj)
{
    // The search begins at the object's scope, so an interface passed in is not its own answer.
    for (JnObj* p = pObj ? pObj->pobjGetScope() : nullptr; p; p = p->pobjGetScope())
        if (p->pkGetObjType() == pk_TYPE_Interface || p->pkGetObjType() == pk_TYPE_Component) return p;
    return nullptr;
}

// Two calls are equal when their statement texts are, ignoring case. The texts go into heap
// buffers because two of this size would be a heavy load on the stack.
int fCallTextsEqual(JnADBlock* pA, JnADBlock* pB)
{
    std::vector<char> a(kStatementTextLen), b(kStatementTextLen);
    pA->pszGetStatementText(a.data(), kStatementTextLen);
    pB->pszGetStatementText(b.data(), kStatementTextLen);
    return RyString(a.data()).CompareNoCase(b.data()) == 0;
}

// Whether pTop is among pObj's stored scopes and every step of the scope chain from it
// down to pObj is an included field of the step above.
int fIncludedChain(JnObj* pTop, JnObj* pObj)
{
    // pObj itself is never compared with pTop, so a caller that also accepts the object itself
    // tests for that first. For A.B.C with pTop A, the steps tested are C in B and B in A, and the
    // answer is 1 on reaching A. Running out of scopes gives 0.
    for (JnObj* p = pObj; p; p = p->pobjGetScope()) {
        JnObj* pScope = p->pobjGetScope();
        if (!pScope || !pScope->fIsStored() || !ADFieldIncludes(pScope, p)) return 0;
        if (pScope == pTop) return 1;
    }
    return 0;
}

// Walks up from the object through its stored field scopes, each step an included field of
// the one above; the scope that ends the walk (an interface or a component, or what else
// scopes the topmost field), or null when a step is not included.
JnObj* pobjEndOfFieldChain(JnObj* pObj)
{
    // pObj must not be null. The last step, from the topmost field into the interface or
    // component, is not tested for inclusion; the caller compares that scope itself.
    JnObj* p = pObj;
    JnObj* pScope = p->pobjGetScope();
    while (pScope && pScope->fIsStored() && fIsFieldType(pScope->pkGetObjType())) {
        if (!ADFieldIncludes(pScope, p)) return nullptr;
        p = pScope;
        pScope = p->pobjGetScope();
    }
    return pScope;
}

} // namespace

JnADToken::JnADToken() { Reset(); }

JnADToken::~JnADToken()
{
    // The token owns its call and its qualifier, and deleting the qualifier deletes the rest of
    // the chain through its own destructor.
    delete m_pCall;
    delete m_pQualifier;
}

void JnADToken::Reset()
{
    // The pointers are set to null right after the delete because a token is used again after
    // Reset, and the setters and the destructor would otherwise delete them twice.
    delete m_pCall;
    m_pCall = nullptr;
    delete m_pQualifier;
    m_pQualifier = nullptr;
    m_alternatives.SetTestUnique(0);
    m_fValid = 0;
    m_pExprNode = nullptr;
    m_pFunction = m_pContext = nullptr;
    m_pStatement = nullptr;
    m_pProperty = nullptr;
    m_iKind = AD_NOTOKEN;
    m_pObject = m_pWritten = m_pType = nullptr;
    m_iTextPos = 0;
    m_strName.Empty();
    m_strAltName.Empty();
    m_fCompleteRef = 0;
    m_variable.Set(nullptr, nullptr);
}

void JnADToken::SetTo(int iKind, JnObj* pObject, JnObj* pType)
{
    // Reset drops the owner, the variable, the qualifier and the call, so these have to be set
    // after SetTo and not before it.
    Reset();
    m_iKind = iKind;
    m_pObject = pObject;
    m_pType = pType;
}

void JnADToken::SetObject(JnObj* pObject)
{
    // The alternatives belong to the object held until now, so a new object makes them void.
    m_alternatives.FlushElems();
    m_pObject = pObject;
}

// Takes ownership of the qualifier and deletes the one held before. Setting the one already held
// does nothing, as deleting it would leave the token with a dead pointer.
void JnADToken::SetQualifier(JnADToken* pQualifier)
{
    if (pQualifier == m_pQualifier) return;
    delete m_pQualifier;
    m_pQualifier = pQualifier;
}

// Takes ownership in the same way as SetQualifier, with the same guard for the call already held.
void JnADToken::SetCall(JnADBlock* pCall)
{
    if (pCall == m_pCall) return;
    delete m_pCall;
    m_pCall = pCall;
}

// Makes a deep copy: the qualifier and the call are duplicated, while model objects, function and
// statement are shared pointers. The validity flag stays 0 after the Reset and the property stays
// null, so the copy has to be checked or given an owner anew. The source must be another token,
// because Reset runs before anything is read from it.
void JnADToken::Copy(JnADToken* pFrom)
{
    Reset();
    if (!pFrom) return;
    for (JnObj* p : pFrom->m_alternatives) m_alternatives.AddToTail(p);
    m_pExprNode = pFrom->m_pExprNode;
    m_iKind = pFrom->m_iKind;
    m_pObject = pFrom->m_pObject;
    m_pWritten = pFrom->m_pWritten;
    m_pType = pFrom->m_pType;
    m_pFunction = pFrom->m_pFunction;
    m_pContext = pFrom->m_pContext;
    m_pStatement = pFrom->m_pStatement;
    m_iTextPos = pFrom->m_iTextPos;
    m_fCompleteRef = pFrom->m_fCompleteRef;
    m_pDeletedType = pFrom->m_pDeletedType;
    m_surDeleted = pFrom->m_surDeleted;
    m_iUnresolvedTypeId = pFrom->m_iUnresolvedTypeId;
    m_strTyped = pFrom->m_strTyped;
    // pszGetName does not build a name for a call token but returns the one held, so the name has
    // to come along.
    m_strName = pFrom->m_strName;
    // The variable is bound to this token's function, so m_pFunction must have been copied before
    // this line.
    m_variable.Set(m_pFunction, pFrom->m_variable.pkGetKey());
    if (pFrom->m_pQualifier) {
        m_pQualifier = new JnADToken;
        m_pQualifier->Copy(pFrom->m_pQualifier);
    }
    if (pFrom->m_pCall) {
        m_pCall = pFrom->m_pCall->pkDeepCopy();
        RY_ASSERT(m_pCall, return);
        // The copied call is a new block, so it takes the next surrogate of the function that owns
        // the source call instead of sharing a number with it. Without an owning function nothing
        // is assigned here.
        if (JnADFunction* pOwner = pFrom->m_pCall->rkParentFunc()) m_pCall->rsurLocalSur() = pOwner->surNextSurrogate();
    }
}

// Places the token, its qualifiers and its call in a function. A statement given replaces the
// context, so one of the two owners holds at a time; with a null statement the owner set before
// stays, and there must then be a context.
void JnADToken::SetOwner(JnObj* pFunction, JnADBaseBlock* pBlock, JnLargeProperty* pProperty)
{
    m_pFunction = pFunction;
    if (pFunction) m_variable.SetFunction(pFunction);
    if (pBlock) {
        m_pContext = nullptr;
        m_pStatement = pBlock;
    }
    RY_ASSERT_AT(pFunction && (pBlock || m_pContext), 256);
    m_pProperty = pProperty;
    if (m_pQualifier) m_pQualifier->SetOwner(pFunction, pBlock, pProperty);
    SetCallOwner(pFunction, pProperty);
}

// The counterpart of SetOwner for a token that stands under a context object and not in a
// statement. The statement is cleared so that later checks take the context path.
void JnADToken::SetOwnerContext(JnObj* pFunction, JnObj* pContext, JnLargeProperty* pProperty)
{
    m_pFunction = pFunction;
    if (pFunction) m_variable.SetFunction(pFunction);
    m_pContext = pContext;
    m_pStatement = nullptr;
    RY_ASSERT_AT(pFunction && pContext, 289);
    m_pProperty = pProperty;
    if (m_pQualifier) m_pQualifier->SetOwnerContext(pFunction, pContext, pProperty);
    SetCallOwner(pFunction, pProperty);
}

void JnADToken::SetCallOwner(JnObj* pFunction, JnLargeProperty* pProperty)
{
    if (!m_pCall) return;
    m_pCall->rpobjFunction() = pFunction;
    // A function call may hold a qualifier token of its own, and its owning statement is the call
    // itself, not the statement around it. It can be reached only while the call has a current
    // record.
    if (JnADFunctionCall* pCall = dynamic_cast<JnADFunctionCall*>(m_pCall))
        if (pCall->pkGetCurrentRecord() && pCall->pGetQualifierToken())
            pCall->pGetQualifierToken()->SetOwner(pFunction, pCall, pProperty);
}

void JnADToken::SetBindRole(int fParameterSide, int fArgumentSide)
{
    // The roles go to the whole qualifier chain, because each qualifier is checked as a token of
    // its own and reads its own flags.
    for (JnADToken* p = this; p; p = p->m_pQualifier) {
        p->m_fParameterSide = fParameterSide;
        p->m_fArgumentSide = fArgumentSide;
    }
}

JnObjType* JnADToken::pkGetType() const
{
    if (!fHasObjectOrText()) return nullptr;
    // A token whose object is gone still answers with the type of the deleted object, so it
    // continues to be classed as a field, state or value when named and checked.
    return m_pObject ? m_pObject->pkGetObjType() : m_pDeletedType;
}

// These tests sort tokens by kind, variable and type. A field with a variable is a variable token,
// the same field without one is a field token, and a variable with neither object nor text is a
// context. The checks, names and remapping all branch on them.
int JnADToken::fIsField() { return fIsOperandKind() && !fHasVariable() && fIsFieldType(pkGetType()); }
int JnADToken::fIsValue() { return fIsOperandKind() && !fHasVariable() && pkGetType() && pkGetType() == pk_TYPE_Value; }
int JnADToken::fIsState() { return fIsOperandKind() && !fHasVariable() && pkGetType() && pkGetType() == pk_TYPE_State; }
int JnADToken::fIsVariable() { return fIsOperandKind() && fHasVariable() && fIsFieldType(pkGetType()); }
int JnADToken::fIsContext() { return fIsOperandKind() && fHasVariable() && !fHasObjectOrText(); }
int JnADToken::fIsGenericObj() { return m_iKind == AD_OBJECT && !fHasVariable() && fHasObjectOrText(); }

JnObj* JnADToken::pobjGetOwnerScope(int fWritten)
{
    if (m_iKind == AD_OBJECT) return nullptr;
    JnObj* pObj = fWritten ? m_pWritten : m_pObject;
    JnObj* pScope = pObj ? pObj->pobjGetScope() : nullptr;
    // An unstored scope is treated as no scope.
    return pScope && pScope->fIsStored() ? pScope : nullptr;
}

// The field behind the token: for a state or value the object that scopes it, for an attribute the
// field it belongs to, for a field the field itself. The parameter chooses between the object as
// written and the object in use.
JnObj* JnADToken::pobjGetField(int fWritten)
{
    if (fIsState() || fIsValue()) return pobjGetOwnerScope(fWritten);
    if (!fIsField() && !fIsVariable()) return nullptr;
    JnObj* pObj = fWritten ? m_pWritten : m_pObject;
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Attribute && pObj->pobjGetScope()) pObj = pObj->pobjGetScope();
    return pObj;
}

JnObj* JnADToken::pobjGetFieldType()
{
    JnObj* pField = pobjGetField(0);
    // The type is looked up again from the model for each field and kept in m_pType. For anything
    // but a field the answer is the type set earlier, for instance by SetTo.
    if (pField && pField->pkGetObjType() == pk_TYPE_Field) {
        JnGenObj field(pField, nullptr, 1);
        JnQryObj* pTarget = pk_VERB_FldTypeSys ? field.pkGetPropertyTarget(pk_VERB_FldTypeSys) : nullptr;
        m_pType = pTarget ? pTarget->pobjGetReal() : nullptr;
    }
    return m_pType;
}

// Strict equality: same kind, same object and the same variable, or else equal qualifiers and
// calls.
int JnADToken::fMatch(JnADToken* pOther)
{
    RY_ASSERT_AT(pOther, 817, return 0);
    if (m_iKind != pOther->m_iKind || m_pObject != pOther->m_pObject) return 0;
    // Once either side has a variable, the variable keys decide alone and qualifiers and calls are
    // not compared. A variable on one side only is a mismatch.
    if (fHasVariable() || pOther->fHasVariable())
        return fHasVariable() && pOther->fHasVariable() && pkGetVariableKey()->fMatch(*pOther->pkGetVariableKey());
    // The negations turn the pointers into flags, so this fails when just one side has a
    // qualifier; the comparison below can then rely on both being there.
    if (!m_pQualifier != !pOther->m_pQualifier) return 0;
    if (m_pQualifier && !m_pQualifier->fMatch(pOther->m_pQualifier)) return 0;
    if (!m_pCall != !pOther->m_pCall) return 0;
    if (m_pCall) return fCallTextsEqual(m_pCall, pOther->m_pCall);
    return 1;
}

// A looser test than fMatch: variable keys and qualifiers are compared by their own fCanMatch, and
// a call may stand against a plain qualifier.
int JnADToken::fCanMatch(JnADToken* pOther)
{
    RY_ASSERT_AT(pOther, 876, return 0);
    if (m_iKind != pOther->m_iKind) return 0;
    // When the other token has no written object, kind and object settle the answer and variable,
    // qualifier and call are left out.
    if (!pOther->m_pWritten) return m_pObject == pOther->m_pObject;
    // Objects mapped through the variable store's contexts come with the store.
    if (m_pObject != pOther->m_pObject) return 0;
    if (fHasVariable() || pOther->fHasVariable())
        return fHasVariable() && pOther->fHasVariable() && pkGetVariableKey()->fCanMatch(*pOther->pkGetVariableKey());
    if (!m_pQualifier != !pOther->m_pQualifier) return 0;
    if (m_pQualifier) {
        JnADToken* pMine = m_pQualifier;
        JnADToken* pTheirs = pOther->m_pQualifier;
        const int fMineCall = pMine->m_iKind == AD_CALL, fTheirsCall = pTheirs->m_iKind == AD_CALL;
        // One side is qualified by a call and the other by a plain token. They can match when the
        // plain token can match the call's own qualifier; a call without a current record or
        // without a qualifier has nothing to compare and fails.
        if (fMineCall != fTheirsCall) {
            JnADToken* pCallToken = fMineCall ? pMine : pTheirs;
            JnADToken* pPlain = fMineCall ? pTheirs : pMine;
            JnADFunctionCall* pCall = dynamic_cast<JnADFunctionCall*>(pCallToken->m_pCall);
            JnADToken* pCallQualifier = pCall && pCall->pkGetCurrentRecord() ? pCall->pGetQualifierToken() : nullptr;
            if (!pCallQualifier || !pPlain->fCanMatch(pCallQualifier)) return 0;
        } else if (!pMine->fCanMatch(pTheirs)) {
            return 0;
        }
    }
    if (!m_pCall != !pOther->m_pCall) return 0;
    if (m_pCall) return fCallTextsEqual(m_pCall, pOther->m_pCall);
    return 1;
}

// The display name of a field without a variable. Under a reference field the name is the path
// from what the reference reaches down to the object; otherwise it is the model's own name.
RyString JnADToken::FieldName(int fBrackets, JnObj* pObject)
{
    JnObj* pQualObj = m_pQualifier ? m_pQualifier->m_pObject : nullptr;
    if (pQualObj && pQualObj->fIsStored() && fIsFieldType(pQualObj->pkGetObjType())) {
        JnADFieldReference ref = ADFieldReference(pQualObj);
        JnObj* pStop = nullptr;
        if (ref.pField)
            pStop = ref.pField;
        else if (ref.pInterface || ref.pComponent)
            for (JnObj* p = pObject; p && !pStop; p = p->pobjGetScope()) {
                JnObj* pScope = p->pobjGetScope();
                if (pScope &&
                    (pScope->pkGetObjType() == pk_TYPE_Interface || pScope->pkGetObjType() == pk_TYPE_Component))
                    pStop = p;
            }
        std::vector<JnObj*> chain;
        // The chain is collected from the object upward and ends at the stop, inclusive. Without a
        // stop it runs to the outermost scope.
        for (JnObj* p = pObject; p; p = p->pobjGetScope()) {
            chain.push_back(p);
            if (p == pStop) break;
        }
        RyString str;
        // Printed from the end, outermost first: a chain City, Address, Customer gives
        // "Customer.Address.City". The unstored marker is tested for the outermost part alone.
        for (size_t i = chain.size(); i-- > 0;) {
            if (!str.IsEmpty()) str += ".";
            if (i == chain.size() - 1 && !chain[i]->fIsStored()) str += "???";
            str += chain[i]->pszGetName();
        }
        // Brackets are added only when no starting point was found, that is, when the path is
        // written out in full.
        if (fBrackets && !pStop) str = RyString("<") + str + ">";
        return str;
    }
    // Behind a qualifier the scope would be noise, so it is left out of the name, except for an
    // attribute.
    const DWORD dwFlags =
        m_pQualifier && pObject->pkGetObjType() != pk_TYPE_Attribute ? DWORD{JN_NAME_NO_SCOPE} : DWORD{0};
    RyString str;
    str.Format(fBrackets ? "<%s%s>" : "%s%s", Unstored(pObject), NameOf(pObject, dwFlags).c_str());
    return str;
}

RyString JnADToken::BuildName(int fBrackets, JnObj* pObject)
{
    // The tests below look at the object named, which may be the written one.
    JnObj* const pKeep = m_pObject;
    // The type tests read m_pObject, so the object to be named is put in its place while they run
    // and the real one is put back at once. A return between the two assignments would leave the
    // token on the wrong object.
    m_pObject = pObject;
    const int fField = fIsField(), fState = fIsState(), fValue = fIsValue();
    m_pObject = pKeep;
    RyString str;
    // The order of the branches matters. Generic objects and tokens outside expressions take the
    // full name, then a missing object shows its typed text, and only after that do the branches
    // run that use pObject without a null test.
    if (m_iKind == AD_OBJECT || (!fIsExpressionToken() && (fField || fState || fValue))) {
        str = pObject ? FullNameOf(pObject) : RyString("???") + m_strTyped;
    } else if ((fField || fState || fValue) && !pObject) {
        str = fBrackets ? RyString("<???") + m_strTyped + ">" : RyString("???") + m_strTyped;
    } else if (fField) {
        str = FieldName(fBrackets, pObject);
    } else if (fState || fValue) {
        str.Format("<%s%s>", Unstored(pObject), (fState ? FullNameOf(pObject) : NameOf(pObject, 0)).c_str());
    } else if (fIsOperandKind() && fHasVariable()) {
        str = VariableName(pObject);
    } else if (pObject) {
        str = NameOf(pObject, 0);
    } else {
        str = RyString("???") + m_strTyped;
    }
    return str;
}

RyString JnADToken::VariableName(JnObj* pObject)
{
    RyVariable* pVariable = pkGetVar();
    const char* pszLast = pkGetVariableKey()->pszLastName();
    // A variable that cannot be found is still shown, by the last name its key remembers, behind
    // the marker.
    const RyString strVariable =
        pVariable ? RyString(pVariable->pszName()) : RyString("???") + RyString(pszLast ? pszLast : "");
    RyString str;
    if (!pObject) {
        if (!m_strTyped.IsEmpty())
            str.Format("%s<???%s>", strVariable.c_str(), m_strTyped.c_str());
        else
            str = strVariable.IsEmpty() ? RyString("???") : strVariable;
        return str;
    }
    if (!fIsFieldType(pObject->pkGetObjType())) {
        str.Format("%s%s%s", strVariable.c_str(), Unstored(pObject), NameOf(pObject, 0).c_str());
        return str;
    }
    JnContainer<JnObj>* pFields = pVariable ? &pVariable->rFields() : nullptr;
    // A missing variable has no fields, so the test fails for each object and the path below ends
    // up marked as not reached.
    auto fnIsField = [pFields](JnObj* p) { return pFields && p && pFields->Has(p); };
    JnObj* pScope = pObject->pobjGetScope();
    const int fQualified = m_pQualifier != nullptr;
    if (fIsFieldType(pObject->pkGetObjType()) && !fnIsField(pObject) && pScope &&
        (!fQualified || pScope->pobjGetScope())) {
        // The path from the variable's field down to the object, collected upward.
        std::vector<JnObj*> path;
        int fReached = 0;
        if (fQualified) {
            for (JnObj* p = pScope; p && !fReached; p = p->pobjGetScope()) {
                // The attribute of the object's name under the scope; the scope stands for a
                // missing one, so that showing a name never writes the model.
                JnObj* pAttribute = pk_TYPE_Attribute->FindObject(pObject->pszGetName(), p, nullptr, -1, 0, 0);
                if (fnIsField(pAttribute)) {
                    path.push_back(pAttribute);
                    fReached = 1;
                } else {
                    path.push_back(p);
                }
            }
        } else {
            // With variable V holding field A and the object C in B in A, the walk collects C, B,
            // A and stops at A.
            for (JnObj* p = pObject; p && !fReached; p = p->pobjGetScope()) {
                path.push_back(p);
                fReached = fnIsField(p);
            }
        }
        str = strVariable;
        // The last part collected is the topmost and goes in brackets after the variable, the
        // others follow with dots: C, B, A becomes "V<A>.B.C". If the walk ran out before a field
        // of the variable was met, the bracketed part carries the marker.
        for (size_t i = path.size(); i-- > 0;) {
            JnObj* p = path[i];
            if (i == path.size() - 1) {
                str += "<";
                if (!p->fIsStored() || !fReached) str += "???";
                str += NameOf(p, 0);
                str += ">";
            } else {
                str += ".";
                if (!p->fIsStored()) str += "???";
                str += p->pszGetName();
            }
        }
        return str;
    }
    str.Format("%s<%s%s>", strVariable.c_str(), Unstored(pObject), NameOf(pObject, 0).c_str());
    return str;
}

// Builds the name and the alternative name anew on each call. The text returned belongs to the
// token and lasts until the token is named again or reset, so a caller that needs it longer has to
// copy it.
const char* JnADToken::pszGetName(int fBrackets)
{
    switch (m_iKind) {
    case AD_OPERAND:
    case AD_OBJECT:
        // The object was remapped, so the two names differ: the main one shows the object in use,
        // the alternative one the object as written, without markers.
        if (m_pWritten && m_pWritten != m_pObject) {
            m_strAltName = BuildName(fBrackets, m_pWritten);
            m_strAltName.ReplaceString("???", "");
            m_strName = BuildName(fBrackets, m_pObject);
        } else {
            m_strName = BuildName(fBrackets, m_pObject);
            m_strAltName = m_strName;
        }
        break;
    case AD_TYPE:
        if (JnObj* pType = pobjGetFieldType())
            m_strName = RyString(RyResText(kTxtTempType)) + NameOf(pType, 0);
        else
            m_strName = RyResText(kTxtNone);
        m_strAltName = m_strName;
        break;
    case AD_NOTOKEN:
        m_strName = RyResText(kTxtNone);
        m_strAltName = m_strName;
        break;
    case AD_CALL:
        // The call's name comes with the call statement's display.
        break;
    case AD_QUALIFIED: {
        if (!m_pQualifier) break;
        m_strName = BuildName(0, m_pObject);
        if (m_pWritten && m_pWritten != m_pObject) {
            m_strAltName = BuildName(0, m_pWritten);
            m_strAltName.ReplaceString("???", "");
        } else {
            m_strAltName = m_strName;
        }
        // Naming the qualifier recursively also refreshes its alternative name, which the next
        // line reads, so the two lines must stay in this order.
        RyString strQ = m_pQualifier->pszGetName(fBrackets);
        RyString strQ2 = m_pQualifier->m_strAltName.IsEmpty() ? strQ : m_pQualifier->m_strAltName;
        if (m_pQualifier->fIsOperandKind()) {
            JnObj* pQualObj = m_pQualifier->m_pObject;
            if (pQualObj && pQualObj->fIsStored() && fIsFieldType(pQualObj->pkGetObjType()) &&
                ADFieldReference(pQualObj).pComponent)
                if (JnObj* pScope = pobjInterfaceScope(m_pObject)) {
                    RyString strPrefix = RyString(pScope->pszGetName()) + ".";
                    m_strName = strPrefix + m_strName;
                    m_strAltName = strPrefix + m_strAltName;
                }
            m_strName = strQ + "." + m_strName;
            m_strAltName = strQ2 + "." + m_strAltName;
        } else if (m_pQualifier->m_iKind == AD_CALL) {
            // When the name already starts with the call's name, only the parentheses are
            // inserted: call "Get" and name "Get.Result" give "Get().Result". Otherwise the call
            // goes in front with a slash, as in "Get()/Result".
            if (m_strName.Left(strQ.GetLength()).CompareNoCase(strQ) == 0)
                m_strName.ReplaceString(strQ, strQ + "()");
            else
                m_strName = strQ + "()/" + m_strName;
            if (m_strAltName.Left(strQ2.GetLength()).CompareNoCase(strQ2) == 0)
                m_strAltName.ReplaceString(strQ2, strQ2 + "()");
            else
                m_strAltName = strQ2 + "()/" + m_strAltName;
        }
        break;
    }
    default:
        // Operators and keywords take their text from the statement table, or an empty one while
        // there is no table.
        m_strName = myTABLE ? myTABLE->pszGetTokenValues(m_iKind) : "";
        m_strAltName = m_strName;
        break;
    }
    return m_strName;
}

int JnADToken::fCheck(JnObj* pFunction, JnADBaseBlock* pBlock)
{
    m_fValid = 1;
    // The qualifier is checked first because fCheckAttached reads its validity flag. The check
    // goes on even when it fails, so that this token's own errors are reported as well.
    int fQualifierOk = m_pQualifier ? m_pQualifier->fCheck(pFunction, pBlock) : 1;
    if (m_iKind == AD_CALL && m_pCall) {
        JnADBlock* pStatement = dynamic_cast<JnADBlock*>(pBlock);
        // A call without an anchor borrows the statement as its anchor for the check. A valid call
        // keeps it.
        const int fLent = !m_pCall->rpkAnchor() && pStatement;
        if (fLent) m_pCall->rpkAnchor() = pStatement;
        m_pCall->Check(nullptr);
        m_fValid = m_pCall->rfValid();
        if (fLent && !m_fValid) {
            // A failed check of the call must not condemn the statement that lent itself, so the
            // flag is set back to 1 on the statement and on each block it is anchored in, and the
            // loan ends. The call's own result was saved before.
            for (JnADBlock* p = pStatement; p; p = p->rpkAnchor()) p->rfValid() = 1;
            m_pCall->rpkAnchor() = nullptr;
        }
        return m_fValid && fQualifierOk;
    }
    SetOwner(pFunction, pBlock, nullptr);
    return fCheckAttached() && fQualifierOk;
}

// The same check as fCheck for a token under a context object. There is no statement here, so no
// anchor can be lent to a call.
int JnADToken::fCheckInContext(JnObj* pFunction, JnObj* pContext)
{
    m_fValid = 1;
    int fQualifierOk = m_pQualifier ? m_pQualifier->fCheckInContext(pFunction, pContext) : 1;
    if (m_iKind == AD_CALL && m_pCall) {
        m_pCall->Check(nullptr);
        m_fValid = m_pCall->rfValid();
        return m_fValid && fQualifierOk;
    }
    SetOwnerContext(pFunction, pContext, nullptr);
    return fCheckAttached() && fQualifierOk;
}

int JnADToken::fCheckAttached()
{
    RY_ASSERT_AT(m_pFunction && (m_pStatement || m_pContext), 1184, return m_fValid);
    // Operators, keywords, calls and types refer to nothing that is tested here and keep the flag
    // they came with.
    if (m_iKind != AD_OPERAND && m_iKind != AD_OBJECT && m_iKind != AD_QUALIFIED) return m_fValid;
    // Must run before the variable is looked up below, as the key may hold a token that has no
    // owner yet.
    AttachKeyToken();
    if (fIsField() || fIsValue() || fIsState() || fIsGenericObj()) {
        // The order of the conditions matters: fRemap replaces m_pObject, and the tests for a
        // missing or unstored object are meant for the result.
        if ((m_pWritten && m_pWritten->fIsStored() && !fRemap()) || !m_pObject || !m_pObject->fIsStored())
            m_fValid = 0;
        else if (m_iKind == AD_OPERAND && m_fArgumentSide && !fIsValue())
            return m_fValid = 0;
    } else if (fIsContext()) {
        RyVariable* pVariable = pkGetVar();
        if (!pVariable || !pVariable->fIsValid()) m_fValid = 0;
    } else if (fIsVariable()) {
        RyVariable* pVariable = pkGetVar();
        if ((m_pWritten && m_pWritten->fIsStored() && !fRemap()) || !m_pObject || !m_pObject->fIsStored() ||
            !pVariable) {
            m_fValid = 0;
        } else if (!fIsInVariable(pVariable)) {
            if (!fIsBindingToken())
                fADErrorLog(m_pFunction, m_pStatement, kMsgFieldNotInVariable, NameOf(m_pObject, 0).c_str(),
                            pVariable->pszName());
            return m_fValid = 0;
        }
    } else if (!fHasObjectOrText()) {
        m_fValid = 0;
    }
    if (!m_fValid) {
        // The flag takes the answer of the error log. Binding tokens report nothing and stay at 0.
        if (!fIsBindingToken()) m_fValid = fADErrorLog(m_pFunction, m_pStatement, kMsgTokenNotValid, pszGetName(1));
        return m_fValid;
    }
    if (!m_pQualifier) return m_fValid;
    if (!m_pQualifier->m_fValid) return m_fValid = 0;
    // The access test below applies to operand qualifiers. Behind a call, a valid qualifier is
    // enough.
    if (!m_pQualifier->fIsOperandKind()) return m_fValid;
    JnObj* pQualObj = m_pQualifier->m_pObject;
    if (!pQualObj || !pQualObj->fIsStored()) return m_fValid = 0;
    JnADFieldReference ref = ADFieldReference(pQualObj);
    int fOk = 0;
    if (!ref.fIsReference) {
        fOk = 0;
    } else if (ref.pField) {
        // A reference to a field reaches that field and what is included beneath it, so for a
        // reference to A both A and A.B pass, provided B is an included field of A.
        fOk = ref.pField == m_pObject || fIncludedChain(ref.pField, m_pObject);
    } else if (m_pObject && m_pObject->pobjGetScope()) {
        JnObj* pScope = m_pObject->pobjGetScope();
        // An object nested in other fields is judged by the interface or component at the end of
        // its field chain. A step that is not included gives null and so no access.
        if (fIsFieldType(pScope->pkGetObjType())) pScope = pobjEndOfFieldChain(m_pObject);
        if (!pScope)
            fOk = 0;
        else if (ref.pInterface)
            fOk = ref.pInterface == pScope;
        else if (ref.pComponent)
            fOk = ref.pComponent == pScope ||
                  (pScope->pkGetObjType() != pk_TYPE_Component && ADComponentReaches(ref.pComponent, pScope));
        else
            fOk = 1;
    }
    if (!fOk && !fIsBindingToken()) {
        RyString strQual = NameOf(pQualObj, 0);
        fADErrorLog(m_pFunction, m_pStatement, kMsgNotAccessibleVia, NameOf(m_pObject, 0).c_str(), strQual.c_str());
    }
    return m_fValid = fOk;
}

// Gives the token inside the variable's key the same function and owner as this one. A key token
// that already has both is left alone.
void JnADToken::AttachKeyToken()
{
    RyVariableKey* pKey = pkGetVariableKey();
    JnADToken* pKeyToken = pKey ? pKey->pkGetToken() : nullptr;
    if (!pKeyToken || (pKeyToken->m_pFunction && (pKeyToken->m_pStatement || pKeyToken->m_pContext))) return;
    {
        JnMessagesSuspended quiet;
        const int fValid = m_pStatement ? pKeyToken->fCheck(m_pFunction, m_pStatement)
                                        : pKeyToken->fCheckInContext(m_pFunction, m_pContext);
        if (!fValid) {
            // The check serves to attach the token and not to judge it, so a failure is silenced
            // and the flags go back to 1.
            pKeyToken->m_fValid = 1;
            if (pKeyToken->m_pCall) pKeyToken->m_pCall->rfValid() = 1;
        }
    }
    // The variable is set again from a separate copy of the key, now that the key's token has its
    // owner.
    const RyVariableKey fresh(*pKey);
    m_variable.Set(m_pFunction, &fresh);
}

// Whether the variable gives access to the object: directly as one of its fields, through the
// reference field in its key, or through an enclosing scope.
int JnADToken::fIsInVariable(RyVariable* pVariable)
{
    JnContainer<JnObj>& fields = pVariable->rFields();
    if (fields.Has(m_pObject)) return 1;
    JnObj* pScope = m_pObject->pobjGetScope();
    // A reference field held by the variable's own key reaches the object's interface.
    JnADToken* pKeyToken = pVariable->rKey().pkGetToken();
    JnObj* pKeyField = pKeyToken ? pKeyToken->pobjGetObject() : nullptr;
    if (pScope && pKeyField && pKeyField->fIsStored() && fIsFieldType(pKeyField->pkGetObjType())) {
        JnADFieldReference ref = ADFieldReference(pKeyField);
        if ((ref.pInterface && ref.pInterface == pScope) ||
            (ref.pComponent && (ref.pComponent == pScope || ADComponentReaches(ref.pComponent, pScope))))
            return 1;
    }
    const int fAttribute = m_pObject->pkGetObjType() == pk_TYPE_Attribute;
    for (JnObj* p = pScope; p; p = p->pobjGetScope()) {
        JnObj* pCandidate =
            fAttribute ? pk_TYPE_Attribute->FindObject(m_pObject->pszGetName(), p, nullptr, -1, 0, 0) : p;
        if (pCandidate && fields.Has(pCandidate)) return 1;
    }
    return 0;
}

// Replaces the object in use by the one that the function's variable store maps the written object
// to. The written object is left unchanged, so the mapping can be repeated after the store
// changes. A 0 makes the check fail.
int JnADToken::fRemap()
{
    if (m_iKind == AD_CALL) return 1;
    RY_ASSERT_AT(m_pWritten && m_pFunction && (m_pStatement || m_pContext), 1584, return 0);
    JnObj* pContext = m_pContext;
    // A token in a statement has no context of its own, so the statement's parent function serves
    // as one.
    if (!pContext) {
        pContext = m_pStatement->rkParentFunc();
        RY_ASSERT_AT(pContext, 1595, return 0);
    }
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    RY_ASSERT_AT(pStore, 1602, return 0);
    if (fIsField() || fIsValue() || fIsState()) {
        if (!m_pObject) return 0;
        JnObj* pField = pobjGetField(1);
        if (!pField) {
            RY_ASSERT_AT(!fIsBindingToken(), 1630);
            return 0;
        }
        // For a field the store is asked for the enclosing object, and the field is then searched
        // beneath the mapped one. A field without a scope, and the field behind a state or value,
        // is mapped itself.
        JnObj* pThing = fIsField() && pField->pobjGetScope() ? pField->pobjGetScope() : pField;
        JnObj* pMapped = pStore->pobjMapObject(pThing, pContext, nullptr);
        RY_ASSERT_AT(pMapped, 1646, return 0);
        if (pThing == m_pObject) {
            m_pObject = pMapped;
        } else {
            RyQueryStoreClient client(0);
            JnQryObj* pReal = client.GetQueryStore() ? client->pkQueryReal(pMapped) : nullptr;
            // A circular structure is refused before the query beneath it.
            if (!pReal || pReal->fHasCircularity(0)) return 0;
            JnContainer<JnQryObj> beneath;
            pReal->iQueryObjects(beneath, m_pWritten->pkGetObjType(), nullptr, 0);
            const RyString strName = NameOf(m_pWritten, JN_NAME_NO_SCOPE);
            // The counterpart is found by type and by name, ignoring case and scope. If none has
            // the name, m_pObject stays as it was.
            for (JnQryObj* pObj : beneath)
                if (RyString(pObj->pszGetName()).CompareNoCase(strName) == 0 && pObj->pobjGetBaseReal()) {
                    m_pObject = pObj->pobjGetBaseReal();
                    break;
                }
        }
    } else if (fIsVariable()) {
        RyVariable* pVariable = pkGetVar();
        if (!pVariable || !m_pObject) return 0;
        JnObj* pMapped = pStore->pobjMapObject(m_pWritten, pContext, pVariable);
        RY_ASSERT_AT(pMapped, 1708, return 0);
        m_pObject = pMapped;
    } else if (fIsGenericObj()) {
        if (!m_pObject) return 0;
        JnObj* pMapped = pStore->pobjMapObject(m_pWritten, pContext, nullptr);
        RY_ASSERT_AT(pMapped, 1720, return 0);
        m_pObject = pMapped;
    }
    // The qualifier was written in the same place and has to be mapped too, if it has a written
    // object. Its result becomes the result of the whole token.
    return m_pQualifier && m_pQualifier->m_pWritten ? m_pQualifier->fRemap() : 1;
}

int JnADToken::Store(JnFileDesc* const pFile)
{
    RY_ASSERT_AT(pFile, 1832, return 0);
    uint8_t abKind[2];
    // The record is the kind in two bytes, the variable key, the object reference, then the
    // qualifier or the call. No flag says whether one follows; fLoadBody tells it from the kind,
    // so a qualifier belongs with AD_QUALIFIED and a call with AD_CALL.
    RyPutLE16(abKind, static_cast<int16_t>(m_iKind));
    int fOk = pFile->fWrite(abKind, 2);
    RY_ASSERT_AT(fOk, 1836);
    fOk = m_variable.Store(pFile) && fOk;
    uint8_t abRef[JnADStoredObj::kLen];
    // A reference that could not be resolved on loading is written back with its original type and
    // surrogate. Storing the null object would lose what it pointed to.
    if (!m_pObject && (m_iUnresolvedTypeId || m_surDeleted)) {
        RyPutLE16(abRef, m_iUnresolvedTypeId);
        RyPutLE32(abRef + 2, m_surDeleted);
    } else {
        JnADStoredObj ref;
        ref.Store(m_pObject);
        ref.ToBytes(abRef);
    }
    const int fRef = pFile->fWrite(abRef, JnADStoredObj::kLen);
    RY_ASSERT_AT(fRef, 1847);
    fOk = fOk && fRef;
    if (m_pQualifier) fOk = m_pQualifier->Store(pFile) && fOk;
    if (m_pCall) {
        JnADStoreContext context(pFile, m_pFunction, nullptr, nullptr, 0);
        context.WriteTree(m_pCall);
    }
    return fOk;
}

// The function and the property must have been set with SetOwner or SetOwnerContext before this
// call, as the key and the object reference are resolved through them.
int JnADToken::Load(JnFileDesc* const pFile)
{
    RY_ASSERT_AT(pFile && m_pFunction && m_pProperty, 1874, return 0);
    uint8_t abKind[2];
    const int fKind = pFile->fRead(abKind, 2);
    RY_ASSERT_AT(fKind, 1877, return 0);
    m_iKind = RyGetLE16s(abKind);
    return fLoadBody(pFile);
}

int JnADToken::fLoadBody(JnFileDesc* pFile)
{
    // Qualifiers load recursively through Load, so the depth is counted and a record nested too
    // deeply fails instead of exhausting the stack.
    JnADReadNesting nesting;
    if (nesting.fTooDeep()) return 0;
    RyVariableKey key;
    key.SetLargeProperty(m_pProperty);
    if (!key.Load(pFile)) return 0;
    // A record without a variable still gives an empty key, which is passed on as null so that the
    // token counts as having none.
    m_variable.Set(m_pFunction, key.fIsSet() ? &key : nullptr);

    uint8_t abRef[JnADStoredObj::kLen];
    const int fRef = pFile->fRead(abRef, JnADStoredObj::kLen);
    RY_ASSERT_AT(fRef, 1896, return 0);
    JnADStoredObj ref;
    ref.FromBytes(abRef);
    // The values as read are kept apart from the loading, because they are needed below when no
    // object comes back.
    const JnADStoredObj read = ref;
    m_pObject = ref.pkLoad(m_pProperty);
    // The object no longer exists. Its type and surrogate are kept so that Store can write them
    // again, and a text naming them is prepared for display behind the marker.
    if (!m_pObject && (read.iGetID() || read.surGetSurrogate())) {
        m_iUnresolvedTypeId = static_cast<int16_t>(read.iGetID());
        m_surDeleted = read.surGetSurrogate();
        m_pDeletedType = pkADKnownType(read.iGetID());
        if (m_pDeletedType)
            m_strTyped.Format(RyResText(kTxtDeletedReference), m_pDeletedType->pszGetName(),
                              static_cast<long>(m_surDeleted));
    }
    m_pWritten = m_pObject;
    m_fCompleteRef = 1;

    if (m_iKind == AD_QUALIFIED) {
        JnADToken* pQualifier = new JnADToken;
        // The qualifier needs its owner before its Load, which asserts on the function and
        // property. Without a statement, the object that holds the property serves as the context.
        if (m_pStatement)
            pQualifier->SetOwner(m_pFunction, m_pStatement, m_pProperty);
        else
            pQualifier->SetOwnerContext(m_pFunction, m_pProperty->pobjGetObject(), m_pProperty);
        // Handing the qualifier over before loading it means that a failed load leaves it to the
        // token, which deletes it.
        SetQualifier(pQualifier);
        if (!pQualifier->Load(pFile)) return 0;
    } else if (m_iKind == AD_CALL) {
        JnADStoreContext context(pFile, m_pFunction, m_pProperty, nullptr, m_pFunction != m_pProperty->pobjGetObject());
        SetCall(context.ReadBlock(nullptr));
        // The block header that follows the call is read and dropped, so that the file stands
        // after the whole call for whatever is read next.
        uint8_t abEnd[kADBlockHeaderLen];
        if (context.fIsCorrupted() || !pFile->fRead(abEnd, kADBlockHeaderLen)) return 0;
        // A token can hold a function call or an instruction; any other block kind makes the load
        // fail.
        if (m_pCall->eGetKind() != BLK_FUNCTIONCALL && m_pCall->eGetKind() != BLK_INSTRUCTION) return 0;
    }
    return 1;
}
