// Component (COM) code of C++ functions: property reads and writes through the wrappers'
// accessors, New and DeleteObject, method calls with their argument preparation, the event
// mapping records and the event handler class, and the packages a function uses.
#include "program/gen/cppgen/jncppcom.h"
#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/rygencom.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppcom.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

namespace {
const char* const kSource = "SRC\\GEN\\CPPGEN\\ComFnc_gen";
// The operation of the New instruction.
constexpr int kOpComNew = 2614;

// Returns a std::string of its own, so a c_str() taken from it stays valid to the end of the full
// expression, as the PrintfAt calls with a direct Name(...).c_str() need.
std::string Name(JnObj* pObj) { return RyComponentManager::GetOriginalName(pObj).c_str(); }

int fIsComponentField(JnGenCppFld* pFld) { return pFld && (pFld->fIscoField() || pFld->fIsiField()); }

// The field a token stands for: a value's field for a value, else its object.
JnObj* pobjFieldOf(JnADToken* pToken)
{
    if (!pToken) return nullptr;
    if (pToken->fIsValue()) {
        JnObj* pValue = pToken->pobjGetObject();
        return pValue ? pValue->pobjGetScope() : nullptr;
    }
    return pToken->pobjGetObject();
}

// Whether the field, or the field it refers to, is a safe array.
int fIsSafeArray(JnGenCppFld* pFld)
{
    if (!pFld) return 0;
    JnObj* pObj = pFld->pobjGetRealObject();
    // Two rounds at most: the first looks at the field itself, the second at the field it refers
    // to. The reference is taken from pFld both times, so a longer chain of references is not
    // followed.
    for (int i = 0; pObj && i < 2; ++i) {
        std::unique_ptr<RyCMObjectBase> p(RyComponentManager::GetComponentObject(pObj));
        if (auto* pField = dynamic_cast<RyCMFldbase*>(p.get()); pField && pField->get_IsSafeArray()) return 1;
        pObj = pFld->pobjGetReferencedField();
    }
    return 0;
}
} // namespace

// ---- Generation objects and records. ----

JnGenComFnc::JnGenComFnc(JnObj* pMethod, JnCPPGenerator* pGen) : JnGenObj(pMethod, nullptr, 0), m_pGen(pGen)
{
    char sz[JnGnr::kNameBufLen] = "";
    m_strQuoted = pszGetRealName(sz);
    pszCFmt(m_strQuoted);
}

JnGenComFnc::~JnGenComFnc() = default;

// Collects what WriteComMapEvents later prints for one event: the object expression, the
// interface, the dispatch id, the event id and the variable that receives the event's values.
// Without a token the object expression stays empty and the variable is searched with a null
// object.
JnComCallInfo::JnComCallInfo(JnCPPGenerator* pGen, JnObj* pEventMethod, JnADToken* pToken, int iId)
    : iEventId(iId), strMethod(RyComponentManager::GetOriginalName(pEventMethod)), pMethod(pEventMethod)
{
    if (pToken) {
        pTokenObject = pToken->pobjGetObject();
        pTokenVariable = pToken->pkGetVar();
        RyString s;
        strObject = pGen->pszGetFieldExpr(s, pTokenVariable, pTokenObject, nullptr, 0, 0, 0);
    }
    pCallVariable = pGen->pkFindCallVariable(pEventMethod, pTokenObject, pToken);
    // The first search demands that the variable's key matches the token. The second drops that
    // demand but still compares the method and the object. If both fail the text becomes "NULL",
    // which WriteComMapEvents prints without "&v->".
    if (!pCallVariable) pCallVariable = pGen->pkFindCallVariable(pEventMethod, pTokenObject, nullptr);
    strCallVariable = pCallVariable ? pGen->pszGetVarName(pCallVariable) : "NULL";
    std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pEventMethod));
    if (auto* pIntMethod = dynamic_cast<RyIntMethod*>(pWrapper.get())) {
        lDispatchId = pIntMethod->get_DispatchId();
        JnObj* pInterface = pEventMethod->pobjGetScope();
        strInterface = (std::string(pIntMethod->get_PackageName().c_str()) + "::" + Name(pInterface)).c_str();
    }
}

// One generation object per method surrogate, made at the first request and owned by the cache.
// Callers get a plain pointer, which they must not delete.
JnGenComFnc* JnCPPGenerator::pkGetGenComFnc(JnObj* pMethod)
{
    RY_ASSERT(pMethod, return nullptr);
    auto& p = m_comFncCache[pMethod->surGetSurrogate()];
    if (!p) p = std::make_unique<JnGenComFnc>(pMethod, this);
    return p.get();
}

// ---- Property primitives. ----

void JnCPPGenerator::GenPropertyGet(int iCol, const char* pszTarget, const char* pszObject, JnADToken* pMember,
                                    JnComWriteBack* pWriteBack)
{
    RY_ASSERT(pMember, return);
    JnObj* pObj = pMember->pobjGetObject();
    if (RyComponentManager::IsProperty(pObj)) {
        RyIntProperty property(RyCMObjectBase::GetAppManager(), pObj);
        const std::string strName = Name(pObj);
        // A property that cannot be read is reported, and returning here also keeps it out of the
        // write-back list, since no value was fetched that could be put back.
        if (!property.get_PropGet()) {
            ReportMessage(kMsgCppPropertyAccessor, strName.c_str(), "propget");
            return;
        }
        PrintfAt(iCol, "%s.get_%s( %s, p_fnc_data);\n", pszObject, strName.c_str(), pszTarget);
    } else {
        PrintfAt(iCol, "%s = %s;\n", pszTarget, pszObject);
    }
    // Inserting at the front makes the list run from the last read to the first. If t1 is read
    // from a and then t2 from t1, the list is (t2, t1), (t1, a): writing back first stores t2 into
    // t1 and then the updated t1 into a. Appending would store t1 into a too early.
    if (pWriteBack) pWriteBack->insert(pWriteBack->begin(), JnComWriteBackNode{pszTarget, pszObject, pMember});
}

void JnCPPGenerator::GenPropertyPut(int iCol, const char* pszObject, const char* pszValue, JnADToken* pMember)
{
    RY_ASSERT(pMember, return);
    JnObj* pObj = pMember->pobjGetObject();
    if (!RyComponentManager::IsProperty(pObj)) {
        PrintfAt(iCol, "%s = %s;\n", pszValue, pszObject);
        return;
    }
    RyIntProperty property(RyCMObjectBase::GetAppManager(), pObj);
    const std::string strName = Name(pObj);
    // put_ is preferred when the property has both accessors, putref_ serves when it is the only
    // one. With neither the property is reported and no statement is written.
    const char* pszPrefix = property.get_PropPut() ? "put_" : property.get_PropPutRef() ? "putref_" : nullptr;
    if (!pszPrefix) {
        ReportMessage(kMsgCppPropertyAccessor, strName.c_str(), "propput/propputref");
        return;
    }
    PrintfAt(iCol, "%s.%s%s( %s, p_fnc_data);\n", pszObject, pszPrefix, strName.c_str(), pszValue);
}

// Works through the values recorded by the get methods, where strText1 is the fetched value and
// strText2 the object it came from. With fRefresh they are read again from their objects,
// otherwise they are stored back. The list is emptied either way, so one recording serves one
// pass.
void JnCPPGenerator::WriteBackProperties(int iCol, JnComWriteBack& rList, int fRefresh)
{
    for (const JnComWriteBackNode& node : rList) {
        if (fRefresh) {
            // The null write-back matters: passing the list would make GenPropertyGet insert into
            // the container this loop is walking.
            GenPropertyGet(iCol, node.strText1.c_str(), node.strText2.c_str(), node.pMember, nullptr);
            continue;
        }
        JnObj* pObj = node.pMember ? node.pMember->pobjGetObject() : nullptr;
        if (pObj && RyComponentManager::IsProperty(pObj)) {
            // A read-only property cannot have been changed through its value: nothing to put.
            RyIntProperty property(RyCMObjectBase::GetAppManager(), pObj);
            if (!property.get_PropPut() && !property.get_PropPutRef()) continue;
            GenPropertyPut(iCol, node.strText2.c_str(), node.strText1.c_str(), node.pMember);
        } else {
            PrintfAt(iCol, "%s = %s;\n", node.strText2.c_str(), node.strText1.c_str());
        }
    }
    rList.clear();
}

// Writes the read of a member into pszTarget. With a qualifier the qualifier's expression is the
// object and GenPropertyGet reads from it; without one the token is an ordinary field and is
// copied with RyAssign. Both ways record the value when a write-back list is given.
void JnCPPGenerator::GenComGet(int iCol, const char* pszTarget, JnADToken* pMember, JnComWriteBack* pWriteBack)
{
    RY_ASSERT(pMember, return);
    RyString strExpr;
    if (JnADToken* pQualifier = pMember->pkGetQualifier()) {
        pszGetFieldExpr(strExpr, pQualifier->pkGetVar(), pQualifier->pobjGetObject(), nullptr, 0, 0, 0);
        GenPropertyGet(iCol, pszTarget, strExpr.c_str(), pMember, pWriteBack);
        return;
    }
    JnObj* pObj = pMember->pobjGetObject();
    pszGetFieldExpr(strExpr, pMember->pkGetVar(), pObj, nullptr, 0, 0, 0);
    JnGenCppFld* pFld = pObj ? pkGetGenCppFld(pObj) : nullptr;
    // The same field describes both sides because the target is expected to have the member's own
    // class. Callers with a target of another class read into a temporary first and convert it
    // afterwards.
    WriteAssignCall(iCol, "RyAssign", pszTarget, strExpr.c_str(), pFld, pFld, nullptr);
    if (pWriteBack) pWriteBack->insert(pWriteBack->begin(), JnComWriteBackNode{pszTarget, strExpr, pMember});
}

// Counterpart of GenComGet: a qualified member is stored through the property accessor of the
// qualifier's object, an unqualified one by RyAssign. Nothing is recorded for write-back.
void JnCPPGenerator::GenComPut(int iCol, const char* pszValue, JnADToken* pMember)
{
    RY_ASSERT(pMember, return);
    RyString strExpr;
    if (JnADToken* pQualifier = pMember->pkGetQualifier()) {
        pszGetFieldExpr(strExpr, pQualifier->pkGetVar(), pQualifier->pobjGetObject(), nullptr, 0, 0, 0);
        GenPropertyPut(iCol, strExpr.c_str(), pszValue, pMember);
        return;
    }
    JnObj* pObj = pMember->pobjGetObject();
    pszGetFieldExpr(strExpr, pMember->pkGetVar(), pObj, nullptr, 0, 0, 0);
    JnGenCppFld* pFld = pObj ? pkGetGenCppFld(pObj) : nullptr;
    WriteAssignCall(iCol, "RyAssign", strExpr.c_str(), pszValue, pFld, pFld, nullptr);
}

void JnCPPGenerator::DeclareTemp(int iCol, JnGenCppFld* pTemp)
{
    RY_ASSERT(pTemp, return);
    // A fixed decimal gets its declaration completed by the initialiser writer, so only the class
    // and the final semicolon are written here. Other fields need no more than the class and the
    // member name.
    if (pTemp->eGetFieldPCType() == PC_FIXEDDECIMAL) {
        PrintfAt(iCol, "%s\t", pTemp->pszFieldClass());
        int fFirst = 1;
        WriteFixedDecInitialiser(iCol, pTemp, &fFirst, 1);
        Write(";\n");
        return;
    }
    PrintfAt(iCol, "%s\t%s;\n", pTemp->pszFieldClass(), pTemp->pszMemberName());
}

// Declares a temporary of the class of the token's field and returns its name in rName. If the
// token leads to no field, rName is left as it was and nothing is declared.
void JnCPPGenerator::DeclareTempFor(int iCol, RyString& rName, JnADToken* pToken)
{
    JnObj* pField = pobjFieldOf(pToken);
    RY_ASSERT(pField, return);
    // A new generation field takes the next running number: a name of its own.
    JnGenCppFld temp(pField, this);
    DeclareTemp(iCol, &temp);
    rName = temp.pszMemberName();
}

// Declares a temporary of the member's class, reads the member into it and appends its name to
// sOut. As the name is appended and not assigned, a caller that wants only the name must pass an
// empty string.
void JnCPPGenerator::GenGetThroughTemp(int iCol, JnADToken* pMember, RyString& sOut, JnComWriteBack* pWriteBack)
{
    RyString strTemp;
    DeclareTempFor(iCol, strTemp, pMember);
    GenComGet(iCol, strTemp.c_str(), pMember, pWriteBack);
    sOut += strTemp.c_str();
}

// Like GenGetThroughTemp, but the object expression comes from the caller instead of being derived
// from the member's qualifier.
void JnCPPGenerator::GenGetMemberToTemp(int iCol, JnADToken* pMember, const char* pszObject, RyString& sOut,
                                        JnComWriteBack* pWriteBack)
{
    RyString strTemp;
    DeclareTempFor(iCol, strTemp, pMember);
    GenPropertyGet(iCol, strTemp.c_str(), pszObject, pMember, pWriteBack);
    sOut += strTemp.c_str();
}

void JnCPPGenerator::WriteCastFrom(int iCol, const char* pszTarget, const char* pszSource)
{
    PrintfAt(iCol, "%s.CastFrom( %s);\n", pszTarget, pszSource);
}

// ---- Set between components. ----

void JnCPPGenerator::GenComAssign(JnObj* pSourceObj, JnObj* pTargetObj, JnADToken* pSource, JnADToken* pTarget,
                                  RyString& sTarget, RyString& sSource, int iCol, JnComWriteBack* pWriteBack,
                                  RyString* pText)
{
    RY_ASSERT(pSource && pTarget, return);
    const int iSource = pSource->iGetKind();
    JnGenCppFld* pTargetFld = pobjFieldOf(pTarget) ? pkGetGenCppFld(pobjFieldOf(pTarget)) : nullptr;
    JnGenCppFld* pSourceFld = pobjFieldOf(pSource) ? pkGetGenCppFld(pobjFieldOf(pSource)) : nullptr;
    // Both fields must be known for the classes to count as equal. If either is missing, the value
    // takes the longer way through a temporary and a conversion.
    const int fSameClass =
        pTargetFld && pSourceFld && std::strcmp(pTargetFld->pszFieldClass(), pSourceFld->pszFieldClass()) == 0;
    // Into a temporary of the target's class: a cast for a component field, else RyAssign.
    auto castOrAssign = [&](const char* pszTo, const char* pszFrom, JnGenCppFld* pCastBy) {
        if (fIsComponentField(pCastBy))
            WriteCastFrom(iCol, pszTo, pszFrom);
        else
            WriteAssignCall(iCol, "RyAssign", pszTo, pszFrom, pTargetFld, pSourceFld, nullptr);
    };
    // A target that is not a member can be assigned in place, and each kind of source is finished
    // inside this block. A member target, handled after it, can only be changed through a put, so
    // its value must be complete in one expression first.
    if (pTarget->iGetKind() != AD_QUALIFIED) {
        if (iSource == AD_OPERAND) {
            char sz[kNameExprLen];
            if (pTarget->pkGetVar()) sTarget = pszGetParentExpr(sz, pTarget->pkGetVar(), pTargetObj, nullptr, 0);
            if (pSource->pkGetVar()) sSource = pszGetParentExpr(sz, pSource->pkGetVar(), pSourceObj, nullptr, 0);
            GenFieldAssign(iCol, sTarget, pTargetObj, sSource, pSourceObj, "RyAssign", pText, 0, 0, 0);
        } else if (iSource == AD_TYPE) {
            PrintfAt(iCol, "%s = %s;\n", sTarget.c_str(), sSource.c_str());
        } else if (iSource == AD_CALL) {
            auto* pInstruction = dynamic_cast<JnADInstruction*>(pSource->pkGetCall());
            // Of the instructions that can stand as a source, New is the one handled here; another
            // instruction writes no statement.
            if (pInstruction && pInstruction->iGetOpCode() == kOpComNew) {
                Write("\n");
                GenComNew(iCol, sTarget.c_str(), pTarget);
            }
        } else if (iSource == AD_QUALIFIED) {
            RyVariable* pVar = pSource->pkGetVar();
            JnADToken* pQualifier = pSource->pkGetQualifier();
            if (pVar && pVar->eClass() == VC_QualifiedCallReturns) {
                // A component method's result: the call, then its returned field.
                auto* pCall = pQualifier && pQualifier->iGetKind() == AD_CALL
                                  ? dynamic_cast<JnADFunctionCall*>(pQualifier->pkGetCall())
                                  : nullptr;
                JnObj* pMethod = pVar->pobjCalled();
                // The call has to be written before the assignment below, because it is the call
                // that fills the returned field which the assignment reads.
                if (pCall && pMethod && RyComponentManager::IsMethod(pMethod)) GenComMethodCall(iCol, pMethod, pCall);
                RyString strExpr;
                sSource += pszGetFieldExpr(strExpr, pVar, pSourceObj, nullptr, 0, 0, 0);
                WriteAssignCall(iCol, "RyAssign", sTarget.c_str(), sSource.c_str(), pTargetFld, pSourceFld, nullptr);
            } else if (!pVar && !sSource.IsEmpty()) {
                // The caller already supplied the object's expression, so the property is read
                // from it straight into the target.
                GenPropertyGet(iCol, sTarget.c_str(), sSource.c_str(), pSource, pWriteBack);
            } else if (!pVar && fSameClass) {
                // With equal classes the accessor can fill the target itself, and neither a
                // temporary nor a conversion is needed.
                if (pQualifier) GenComGet(iCol, sTarget.c_str(), pSource, pWriteBack);
            } else if (!pVar) {
                sSource = "";
                // The classes differ, so the accessor fills a temporary of the source's class, and
                // that temporary is then converted into the target.
                GenGetThroughTemp(iCol, pSource, sSource, pWriteBack);
                castOrAssign(sTarget.c_str(), sSource.c_str(), pTargetFld);
            }
        }
        return;
    }
    // The target is a member.
    auto put = [&](const char* pszValue) {
        // A non-empty sTarget is the object's expression and is used as it stands. Otherwise
        // GenComPut derives the object from the target's qualifier, and with neither nothing is
        // written.
        if (!sTarget.IsEmpty())
            GenPropertyPut(iCol, sTarget.c_str(), pszValue, pTarget);
        else if (pTarget->pkGetQualifier())
            GenComPut(iCol, pszValue, pTarget);
    };
    if (iSource == AD_TYPE) {
        PrintfAt(iCol, "%s = %s;\n", sTarget.c_str(), sSource.c_str());
        return;
    }
    // An operand is used by its expression as given. A member source is first read into a
    // temporary, whose name replaces the expression. Source kinds other than these two write no
    // statement.
    RyString strValue = sSource;
    if (iSource == AD_QUALIFIED) {
        strValue = "";
        if (sSource.IsEmpty())
            GenGetThroughTemp(iCol, pSource, strValue, pWriteBack);
        else
            GenGetMemberToTemp(iCol, pSource, sSource.c_str(), strValue, pWriteBack);
    } else if (iSource != AD_OPERAND) {
        return;
    }
    // A value and a source of the target's class are put as they are. Anything else is converted
    // into a new temporary of the target's class, and that temporary is put: for a member source
    // this makes two temporaries, one for reading and one for converting.
    if (pSource->fIsValue() || fSameClass) {
        put(strValue.c_str());
        return;
    }
    RyString strTemp;
    DeclareTempFor(iCol, strTemp, pTarget);
    castOrAssign(strTemp.c_str(), strValue.c_str(), pTargetFld);
    put(strTemp.c_str());
}

// ---- New and DeleteObject. ----

void JnCPPGenerator::GenComNew(int iCol, const char* pszObject, JnADToken* pToken)
{
    RyVariable* pVar = pToken ? pToken->pkGetVar() : nullptr;
    // The object's expression is printed twice, once as the object and once as quoted text for the
    // run time. A token without a variable, or one on a panel, cannot be created and is reported.
    if (pVar && pVar->eClass() != VC_Panel)
        PrintfAt(iCol, "%s.CreateInstance(RYDLL_NAME, \"%s\", p_fnc_data);", pszObject, pszObject);
    else
        ReportMessage(kMsgCppComNewOnPanel);
    // Mapping is written after the creation because the generated MapEvents calls MapEvent on the
    // objects themselves. The condition repeats the one above, so a refused New leaves no mapping
    // call behind.
    if (m_fComEvents && pVar && pVar->eClass() != VC_Panel)
        PrintfAt(iCol, "((RyCom_%s*)p_fnc_data->GetComEvent())->MapEvents();\n", m_strImplName.c_str());
}

void JnCPPGenerator::GenComRelease(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT(pStatement, return);
    // The object to release is the first parameter of the statement's first operation. Without an
    // operation or parameters nothing is written and nothing is reported.
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    if (!pOperation || pOperation->rkGetParameters().iGetLength() == 0) return;
    JnADToken* pToken = *pOperation->rkGetParameters().begin();
    RyVariable* pVar = pToken ? pToken->pkGetVar() : nullptr;
    RyString strExpr;
    if (pVar) pszGetFieldExpr(strExpr, pVar, pToken->pobjGetObject(), nullptr, 0, 0, 0);
    if (m_fComEvents) {
        // Returning here keeps the message single, since the test before the release would report
        // the same missing variable again.
        if (!pVar) {
            ReportMessage(kMsgCppComReleaseOnPanel);
            return;
        }
        // The events are unmapped while the object is still held, so this statement must precede
        // the Release written below.
        if (pVar->eClass() != VC_Panel) PrintfAt(iCol, "%s.UnMapEvents();\n", strExpr.c_str());
    }
    if (pVar && pVar->eClass() != VC_Panel)
        PrintfAt(iCol, "%s.Release();\n", strExpr.c_str());
    else
        ReportMessage(kMsgCppComReleaseOnPanel);
}

// ---- Method calls. ----

void JnCPPGenerator::GenComMethodCall(int iCol, JnObj* pMethod, JnADBlock* pStatement)
{
    RY_ASSERT(pMethod && pStatement, return);
    // A method outside COM cannot be called by this generator. The message names the method and
    // the type system its package is linked to, or an empty text when no package or link is found.
    if (!RyComponentManager::IsComObj(pMethod)) {
        RyCMObjectBase wrapper(RyCMObjectBase::GetAppManager(), pMethod);
        JnObj* pPackage = wrapper.pobjGetPkg();
        JnObj* pKind = pPackage ? RyCMObjectBase::GetTripleTarget(pPackage, pk_VERB_PkgTypeSys) : nullptr;
        char sz[JnGnr::kNameBufLen] = "";
        ReportBlockMessage(pobjGetRealObject(), pStatement, kMsgCppComUnsupportedPackage, pMethod->pszGetFullName(sz),
                           pKind ? pKind->pszGetName() : "");
        return;
    }
    auto* pCall = dynamic_cast<JnADFunctionCall*>(pStatement);
    RY_ASSERT(pCall, return);
    JnGenComFnc* pFnc = pkGetGenComFnc(pMethod);
    JnADToken* pQualifier = pCall->pGetQualifierToken();
    // The call needs an object to be made on. Without a qualifier, or with one of another kind, no
    // text is written, not even the opening brace.
    if (!pQualifier || (pQualifier->iGetKind() != AD_QUALIFIED && pQualifier->iGetKind() != AD_OPERAND)) return;
    // The block encloses the temporaries of this one call and is closed after the call's last
    // line. Its opening must come before PrepareArguments, which declares them.
    WriteAt(iCol, "{");
    JnCppCOMParmMapManager mapping(this, pFnc, pCall, iCol);
    // Must run before the call text starts: it writes whole statements, while iGenArgumentList
    // writes in the middle of the call expression and can only name what is already declared.
    mapping.PrepareArguments();
    RyString strObject;
    JnADToken* pInner = pQualifier->pkGetQualifier();
    // The object is itself a member of an operand, as in a.b.Run(): b is read into a temporary and
    // the method is called on that. In other cases the qualifier's field expression is the object.
    if (pQualifier->iGetKind() == AD_QUALIFIED && !pQualifier->pkGetVar() && pInner &&
        pInner->iGetKind() == AD_OPERAND) {
        GenGetThroughTemp(iCol, pQualifier, strObject, nullptr);
    } else {
        Write("\n");
        pszGetFieldExpr(strObject, pQualifier->pkGetVar(), pQualifier->pobjGetObject(), nullptr, 0, 0, 0);
    }
    PrintfAt(iCol, "%s.%s(", strObject.c_str(), Name(pMethod).c_str());
    const int iArguments = mapping.iGenArgumentList();
    // The run-time data is the last argument of the call. After two arguments the text is ",
    // p_fnc_data);", after none just " p_fnc_data);".
    PrintfAt(iGetColumn(), "%s p_fnc_data);", iArguments > 0 ? "," : "");
    WriteAt(iCol, "}\n");
}

// Writes the statements an argument needs before the call and returns in sOut the name of the
// temporary to pass. An empty result means the argument list finds its own text. That includes
// safe arrays: their variant is declared under the parameter's member name, and iGenArgumentList
// passes it by address and count.
RyString& JnCPPGenerator::PrepareComArgument(RyString& sOut, int iCol, JnADToken* pArgument, JnADToken* pParameter,
                                             int fOptional, int fScodeDefault)
{
    sOut = "";
    JnObj* pParmField = pParameter ? pParameter->pobjGetObject() : nullptr;
    if (!pParmField) return sOut;
    JnGenCppFld* pParm = pkGetGenCppFld(pParmField);
    const int fSafe = fIsSafeArray(pParm);
    const char* pszParm = pParm->pszMemberName();
    // A new temporary of the parameter's class.
    auto parmTemp = [&]() {
        JnGenCppFld temp(pParmField, this);
        DeclareTemp(iCol, &temp);
        return RyString(temp.pszMemberName());
    };
    // DISP_E_PARAMNOTFOUND in a variant is how COM marks an optional argument as omitted; an empty
    // variant is instead an argument that was passed without a value.
    auto optional = [&](const char* pszVariant, int fComment) {
        if (fScodeDefault)
            PrintfAt(iCol, "%s.CastFromSCODE( DISP_E_PARAMNOTFOUND ); /* Set to optional */\n", pszVariant);
        else
            PrintfAt(iCol, fComment ? "%s.SetEmpty(); /* Set to Empty */\n" : "%s.SetEmpty();\n", pszVariant);
    };
    // The value is a named temporary: the variant is filled from its address.
    auto safeFromValue = [&](JnObj* pValue) {
        JnGenCppFld* pValueFld = pkGetGenCppFld(pobjFieldOf(pArgument));
        RyString strLiteral;
        // A value that has no C form counts as an error, but writing goes on, so later problems in
        // the function are still found.
        if (!pValueFld->GetCValue(pValue, strLiteral)) CountError();
        JnGenCppFld temp(pobjFieldOf(pArgument), this);
        // The text of a character value needs quotes to be a C string, and its temporary is a
        // RyCharFld. Other types take the literal unquoted in the constructor of their own class.
        if (pValueFld->eGetFieldPCType() == PC_CHARACTER)
            PrintfAt(iCol, "%s\t%s(\"%s\");\n", "RyCharFld", temp.pszMemberName(), strLiteral.c_str());
        else
            PrintfAt(iCol, "%s\t%s(%s);\n", pValueFld->pszFieldClass(), temp.pszMemberName(), strLiteral.c_str());
        PrintfAt(iCol, "%s.SetFromSafeArray(&%s,1);\n", pszParm, temp.pszMemberName());
    };
    // No argument was given. Unless the caller asks for a default, the method ends without writing
    // anything and with an empty name.
    if (!pArgument || !pArgument->pobjGetObject()) {
        if (!fOptional) return sOut;
        if (fSafe) {
            PrintfAt(iCol, "RyVariantFld\t%s;\n", pszParm);
            optional(pszParm, 0);
            return sOut;
        }
        sOut = parmTemp();
        // Only a variant can carry the code for an omitted argument. A temporary of any other
        // class is set to empty even when the code was asked for.
        const int fVariant = pParm->eGetFieldPCType() == PC_VARIANT &&
                             strcasecmp(pParm->sGetReferencedClassName(pParmField).c_str(), "RyVariantFld") == 0;
        if (fScodeDefault && fVariant)
            PrintfAt(iCol, "%s.CastFromSCODE( DISP_E_PARAMNOTFOUND ); /* Set to optional */\n", sOut.c_str());
        else
            PrintfAt(iCol, "%s.SetEmpty(); /* Set to Empty */\n", sOut.c_str());
        return sOut;
    }
    JnGenCppFld* pArg = pkGetGenCppFld(pobjFieldOf(pArgument));
    // Compared by the name of the run-time class, since that decides whether the argument can be
    // passed to the parameter without conversion.
    const int fDiffer = std::strcmp(pParm->pszFieldClass(), pArg->pszFieldClass()) != 0;
    auto castOrAssign = [&](const char* pszTo, const char* pszFrom, JnGenCppFld* pCastBy) {
        if (fIsComponentField(pCastBy))
            WriteCastFrom(iCol, pszTo, pszFrom);
        else
            WriteAssignCall(iCol, "RyAssign", pszTo, pszFrom, pParm, pArg, nullptr);
    };
    if (pArgument->iGetKind() == AD_QUALIFIED) {
        if (JnADToken* pQualifier = pArgument->pkGetQualifier(); pQualifier && pQualifier->iGetKind() == AD_QUALIFIED) {
            RyString strQualifier;
            DeclareTempFor(iCol, strQualifier, pQualifier);
            GenComGet(iCol, strQualifier.c_str(), pQualifier, nullptr);
        }
        if (fSafe) {
            PrintfAt(iCol, "RyVariantFld\t%s;\n", pszParm);
            if (fOptional) optional(pszParm, 0);
            RyString strExpr;
            pszGetFieldExpr(strExpr, pArgument->pkGetVar(), pArgument->pobjGetObject(), nullptr, 0, 0, 0);
            // The second argument is the number of elements, at least 1: a field with 12
            // occurrences gives 12, one with 0 gives 1.
            PrintfAt(iCol, "%s.SetFromSafeArray(&%s, %ld);\n", pszParm, strExpr.c_str(),
                     static_cast<long>(std::max(1, pArg->iGetOccurs())));
            return sOut;
        }
        // A member of another class takes two steps: it is read into a temporary of its own class
        // and then converted into one of the parameter's class, whose name is returned.
        if (fDiffer) {
            RyString strFetched;
            DeclareTempFor(iCol, strFetched, pArgument);
            GenComGet(iCol, strFetched.c_str(), pArgument, nullptr);
            sOut = parmTemp();
            castOrAssign(sOut.c_str(), strFetched.c_str(), pParm);
            return sOut;
        }
        // With equal classes the member is read directly into the parameter's temporary. A
        // temporary is still needed, because the accessor delivers its result into a variable and
        // cannot stand in the argument list.
        sOut = parmTemp();
        GenComGet(iCol, sOut.c_str(), pArgument, nullptr);
        return sOut;
    }
    if (pArgument->fIsValue()) {
        if (fSafe) {
            PrintfAt(iCol, "RyVariantFld\t%s;\n", pszParm);
            safeFromValue(pArgument->pobjGetObject());
            return sOut;
        }
        // No temporary for a value of the parameter's class: the empty name lets MapInValue write
        // the literal into the argument list.
        if (!fDiffer) return sOut;
        sOut = parmTemp();
        RyString strLiteral;
        castOrAssign(sOut.c_str(), pszGetValueExpr(pArgument->pobjGetObject(), strLiteral, 0), pArg);
        return sOut;
    }
    RyString strExpr;
    pszGetFieldExpr(strExpr, pArgument->pkGetVar(), pArgument->pobjGetObject(), nullptr, 0, 0, 0);
    if (fSafe) {
        PrintfAt(iCol, "RyVariantFld\t%s;\n", pszParm);
        PrintfAt(iCol, "%s.SetFromSafeArray(&%s, %ld);\n", pszParm, strExpr.c_str(),
                 static_cast<long>(std::max(1, pArg->iGetOccurs())));
        return sOut;
    }
    // A variable's field of the parameter's class is passed as it is; MapIn writes its expression.
    if (!fDiffer) return sOut;
    sOut = parmTemp();
    castOrAssign(sOut.c_str(), strExpr.c_str(), pArg);
    return sOut;
}

// ---- The parameter mapping of a method call. ----

namespace com_pmgr {
const char* const kSource = "SRC\\GEN\\GENOBJ\\COM_pmgr";
}

JnCppCOMParmMapManager::JnCppCOMParmMapManager(JnCPPGenerator* pGen, JnGenObj* pMethod, JnADFunctionCall* pCall,
                                               int iIndent)
    : JnParmMapManager(pCall), m_iIndent(iIndent), m_pMethod(pMethod), m_pGen(pGen)
{
    using com_pmgr::kSource;
    RY_ASSERT_AT(pGen && pMethod, 45, return);
}

void JnCppCOMParmMapManager::PrepareMapIn()
{
    using com_pmgr::kSource;
    // Entries whose called side is a single field are skipped; the others must have a variable on
    // the called side. The first one without it ends the check.
    for (const auto& p : rkEntries()) {
        if (p->fCalledSingle()) continue;
        RY_ASSERT_AT(p->pkGetVar(1), 313, return);
    }
}

// Prepares the entries in their order and keeps one name for each, even an empty one, because
// iGenArgumentList finds the name by the entry's index. Clearing first keeps the two lists in step
// if the method runs again.
void JnCppCOMParmMapManager::PrepareArguments()
{
    m_temporaries.clear();
    for (const auto& p : rkEntries()) {
        RyString strTemp;
        // The last two arguments cross over in meaning: the callee's fOptional receives whether
        // the entry has no argument, and its fScodeDefault whether the parameter is optional. An
        // omitted optional variant thus gets the SCODE, an omitted mandatory one is set to empty.
        m_pGen->PrepareComArgument(strTemp, m_iIndent, p->pkCallerToken(), p->pkCalledToken(),
                                   p->iKind() == JnParmMap::kUnbound, p->fOptional());
        m_temporaries.push_back(strTemp);
    }
}

void JnCppCOMParmMapManager::MapInUnbound(JnParmMap* pEntry)
{
    JnObj* pParm = pEntry->pkCalledToken() ? pEntry->pkCalledToken()->pobjGetObject() : nullptr;
    if (!pParm) return;
    RyString strExpr;
    m_pGen->PrintfAt(m_iIndent + 8, "%s", m_pGen->pszGetFieldExpr(strExpr, nullptr, pParm, nullptr, 0, 0, 0));
}

// Writes the literal when the value's field has the parameter's class or the value has no field,
// otherwise the parameter's member name. After PrepareArguments a value of another class already
// has a temporary, so this method is then left with the literal.
void JnCppCOMParmMapManager::MapInValue(JnParmMap* pEntry)
{
    JnObj* pParm = pEntry->pkCalledToken() ? pEntry->pkCalledToken()->pobjGetObject() : nullptr;
    JnObj* pValue = pEntry->pkCallerToken() ? pEntry->pkCallerToken()->pobjGetObject() : nullptr;
    if (!pParm || !pValue) return;
    JnGenCppFld* pParmFld = m_pGen->pkGetGenCppFld(pParm);
    JnGenCppFld* pValueFld = pValue->pobjGetScope() ? m_pGen->pkGetGenCppFld(pValue->pobjGetScope()) : nullptr;
    if (pValueFld && std::strcmp(pParmFld->pszFieldClass(), pValueFld->pszFieldClass()) != 0) {
        m_pGen->PrintfAt(m_iIndent + 8, "%s", pParmFld->pszMemberName());
        return;
    }
    RyString strValue;
    m_pGen->PrintfAt(m_iIndent + 8, "%s", m_pGen->pszGetValueExpr(pValue, strValue, 0));
}

// PrepareComArgument makes a temporary for a member and for a field of another class, the same two
// cases tested here. After the preparation, the arguments that arrive are therefore written as
// their field expressions; the member name is the outcome only without a temporary.
void JnCppCOMParmMapManager::MapIn(JnParmMap* pEntry)
{
    JnADToken* pArgument = pEntry->pkCallerToken();
    JnObj* pParm = pEntry->pkCalledToken() ? pEntry->pkCalledToken()->pobjGetObject() : nullptr;
    JnObj* pArg = pArgument ? pArgument->pobjGetObject() : nullptr;
    if (!pParm || !pArg) return;
    JnGenCppFld* pParmFld = m_pGen->pkGetGenCppFld(pParm);
    JnGenCppFld* pArgFld = m_pGen->pkGetGenCppFld(pArg);
    if (pArgument->iGetKind() == AD_QUALIFIED ||
        std::strcmp(pParmFld->pszFieldClass(), pArgFld->pszFieldClass()) != 0) {
        m_pGen->PrintfAt(m_iIndent + 8, "%s", pParmFld->pszMemberName());
        return;
    }
    RyString strExpr;
    m_pGen->PrintfAt(m_iIndent + 8, "%s",
                     m_pGen->pszGetFieldExpr(strExpr, pArgument->pkGetVar(), pArg, nullptr, 0, 0, 0));
}

// Writes the arguments in the order of the method's own parameters, not in that of the mapping
// entries, because the generated call is positional. Returns the number of parameters counted,
// from which GenComMethodCall decides on the comma before p_fnc_data; 0 when the object is no
// interface method.
int JnCppCOMParmMapManager::iGenArgumentList()
{
    PrepareMapIn();
    for (const auto& p : rkOccurrences()) SaveOccurrence(p.get());
    JnObj* pMethodObj = m_pMethod->pobjGetRealObject();
    std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pMethodObj));
    auto* pMethod = dynamic_cast<RyIntMethod*>(pWrapper.get());
    if (!pMethod) return 0;
    JnContainer<RyIntMethodParm> parms;
    pMethod->get_Parms(RyIntMethodParm::eAll, parms);
    int n = 0;
    for (RyIntMethodParm* pParm : parms) {
        if (!pParm || !pParm->GetBaseObj()) continue;
        if (n++ > 0) m_pGen->Write(",\n");
        JnObj* pParmObj = pParm->GetBaseObj();
        JnGenCppFld* pParmFld = m_pGen->pkGetGenCppFld(pParmObj);
        const int fSafe = fIsSafeArray(pParmFld);
        // Input and in-out parameters take their text from the mapping entry of the same parameter
        // object. The remaining kinds have no argument prepared and are taken from the call's
        // variable further down.
        if (pParm->fIsInput() || pParm->fIsDual()) {
            for (size_t i = 0; i < rkEntries().size(); ++i) {
                const auto& p = rkEntries()[i];
                if (!p->pkCalledToken() || p->pkCalledToken()->pobjGetObject() != pParmObj) continue;
                // The temporary the preparation filled is what the method gets.
                if (!fSafe && i < m_temporaries.size() && !m_temporaries[i].IsEmpty()) {
                    m_pGen->PrintfAt(m_iIndent + 8, "%s", m_temporaries[i].c_str());
                } else if (!fSafe) {
                    if (p->iKind() == JnParmMap::kUnbound)
                        MapInUnbound(p.get());
                    else if (p->iKind() == JnParmMap::kValue)
                        MapInValue(p.get());
                    else
                        MapIn(p.get());
                } else if (p->iKind() == JnParmMap::kUnbound || p->iKind() == JnParmMap::kValue) {
                    // A safe array occupies two places in the argument list, the variant's address
                    // and an element count. A missing argument or a value counts as one element.
                    m_pGen->PrintfAt(m_iIndent + 8, "&%s, 1", pParmFld->pszMemberName());
                } else {
                    JnObj* pArg = p->pkCallerToken() ? p->pkCallerToken()->pobjGetObject() : nullptr;
                    const int iOccurs = pArg ? m_pGen->pkGetGenCppFld(pArg)->iGetOccurs() : 1;
                    // The count is the argument's number of occurrences, as in the preparation: an
                    // argument occurring 5 times gives "&name, 5", and fewer than 1 is raised to
                    // 1.
                    m_pGen->PrintfAt(m_iIndent + 8, "&%s, %ld", pParmFld->pszMemberName(),
                                     static_cast<long>(std::max(1, iOccurs)));
                }
            }
            continue;
        }
        JnADToken* pQualifier = m_pCall ? m_pCall->pGetQualifierToken() : nullptr;
        // An output or returned value is delivered into a field of the variable that stands for
        // this call's results. The qualifier separates calls of the same method on different
        // objects.
        RyVariable* pVar = m_pGen->pkFindComponentVariable(pParmObj, pMethodObj, pQualifier);
        if (!pVar) continue;
        RyString strExpr;
        m_pGen->pszGetFieldExpr(strExpr, pVar, pParmObj, nullptr, 0, 0, 0);
        m_pGen->PrintfAt(m_iIndent + 8, fSafe ? "&%s, 1" : "%s", strExpr.c_str());
    }
    parms.FlushData();
    return n;
}

// ---- Lookups. ----

RyVariable* JnCPPGenerator::pkFindCallVariable(JnObj* pMethod, JnObj* pObject, JnADToken* pToken)
{
    // The first variable that passes every test is returned: a class of call results or event
    // input, a key that is a call of the method, and the given object as that call's qualifier.
    // With a null token the key match is skipped. A token excludes variables that have no key.
    for (RyVariable* pVar : rkGetValidVariables()) {
        const RyVarClass e = pVar->eClass();
        if (e != VC_QualifiedCallReturns && e != VC_Returns && e != VC_QualifiedCallOutput && e != VC_EventInput)
            continue;
        JnADToken* pKey = pVar->rKey().pkGetToken();
        if (pToken && (!pKey || !pKey->fCanMatch(pToken))) continue;
        if (pVar->pobjReference() != pMethod || !pKey || pKey->iGetKind() != AD_CALL) continue;
        auto* pCall = dynamic_cast<JnADFunctionCall*>(pKey->pkGetCall());
        JnADToken* pQualifier = pCall ? pCall->pGetQualifierToken() : nullptr;
        if (pQualifier && (pQualifier->iGetKind() == AD_QUALIFIED || pQualifier->iGetKind() == AD_OPERAND) &&
            pQualifier->pobjGetObject() == pObject)
            return pVar;
    }
    return nullptr;
}

// Finds the result variable of a called method that contains the given field. Unlike
// pkFindCallVariable it accepts no event input, does not compare the qualifier's object, and lets
// a variable without a key pass even when a token is given.
RyVariable* JnCPPGenerator::pkFindComponentVariable(JnObj* pComponent, JnObj* pCalled, JnADToken* pToken)
{
    for (RyVariable* pVar : rkGetValidVariables()) {
        const RyVarClass e = pVar->eClass();
        if (e != VC_QualifiedCallReturns && e != VC_Returns && e != VC_QualifiedCallOutput) continue;
        JnADToken* pKey = pVar->rKey().pkGetToken();
        if (pToken && pKey && !pKey->fCanMatch(pToken)) continue;
        if (pVar->pobjReference() != pCalled) continue;
        for (JnObj* pField : pVar->rFields())
            if (pField == pComponent) return pVar;
    }
    return nullptr;
}

// ---- Events. ----

JnComCallInfo* JnCPPGenerator::pkGetEventMapping(JnObj* pEvent, JnADToken* pObject)
{
    RyVariable* pVar = pObject ? pObject->pkGetVar() : nullptr;
    JnObj* pObj = pObject ? pObject->pobjGetObject() : nullptr;
    // An event is the same only if method, variable and object all agree, so one method on two
    // objects gets two mappings and two ids.
    for (auto& p : m_eventMappings)
        if (p->pMethod == pEvent && p->pTokenVariable == pVar && p->pTokenObject == pObj) return p.get();
    // The id is fixed here for good: WriteEventActionTest compares with it and WriteComMapEvents
    // registers it. The list holds pointers to separately allocated records, so a returned record
    // stays where it is when the list grows.
    m_eventMappings.push_back(std::make_unique<JnComCallInfo>(this, pEvent, pObject, m_iNextEventId++));
    return m_eventMappings.back().get();
}

// Appends the condition that recognises one event. Asking for the mapping also creates it if it is
// new, so tests have to be generated before WriteComMapEvents lists the mappings; one recorded
// later would never be registered.
void JnCPPGenerator::WriteEventActionTest(RyString& rOut, JnADToken* pCall)
{
    auto* pStatement = pCall ? dynamic_cast<JnADFunctionCall*>(pCall->pkGetCall()) : nullptr;
    if (!pStatement || !pStatement->pobjGetCalled()) return;
    JnComCallInfo* pInfo = pkGetEventMapping(pStatement->pobjGetCalled(), pStatement->pGetQualifierToken());
    // For event id 3 the text is "iGetAction() == 3" inside the event handler, which is a method
    // of the handler class, and "evt->iGetAction() == 3" elsewhere.
    const std::string str =
        std::string(m_fEventHandler ? "" : "evt->") + "iGetAction() == " + std::to_string(pInfo->iEventId);
    rOut += str.c_str();
}

// Writes the declaration of the function's handler class and its constructor. The bodies of
// EventHandler and MapEvents declared here come from WriteComEventHandler and WriteComMapEvents,
// which build the same class name from m_strImplName.
void JnCPPGenerator::WriteComHandlerClass()
{
    const std::string strName = std::string("RyCom_") + m_strImplName.c_str();
    PrintfAt(0, "class %s: public RyComHandler\n", strName.c_str());
    WriteAt(0, "{\npublic:\n");
    WriteContextDecls(4, 0, nullptr);
    PrintfAt(4, "%s *evt;\n", strName.c_str());
    PrintfAt(4, "%s(const pRyFunctionData p_function_data);\n", strName.c_str());
    WriteAt(4, "void EventHandler();\n");
    WriteAt(4, "void MapEvents();\n");
    WriteAt(0, "};\n");
    Write("\n");
    PrintfAt(0, "%s::%s( const pRyFunctionData p_function_data): RyComHandler(p_function_data)\n{\n", strName.c_str(),
             strName.c_str());
    WriteContextInit(4, 1, 0, 0);
    // Within the class evt is the object itself, so text that goes through evt-> also compiles in
    // its methods.
    WriteAt(4, "evt\t= this;\n");
    WriteAt(0, "};\n\n");
}

void JnCPPGenerator::WriteComEventHandler()
{
    // The flag holds just while the handler's body is generated and makes WriteEventActionTest
    // leave out "evt->". It must be cleared afterwards, since other functions reach the handler
    // through that pointer. Without a start block the body stays empty.
    m_fEventHandler = 1;
    PrintfAt(0, "void RyCom_%s::EventHandler()\n{\n", m_strImplName.c_str());
    if (m_pComStart) GenBlock(4, m_pComStart, -1);
    WriteAt(0, "}\n");
    m_fEventHandler = 0;
}

void JnCPPGenerator::WriteComMapEvents()
{
    PrintfAt(0, "void RyCom_%s::MapEvents()\n{\n", m_strImplName.c_str());
    for (const auto& p : m_eventMappings) {
        PrintfAt(4, "%s.MapEvent(p_fnc_data, __uuidof(%s), %ld, %d, %s%s);\n", p->strObject.c_str(),
                 p->strInterface.c_str(), static_cast<long>(p->lDispatchId), p->iEventId,
                 p->pCallVariable ? "&v->" : "", p->strCallVariable.c_str());
        Write("\n");
    }
    WriteAt(0, "}\n");
}

// Uses the same condition as WriteEvtInit. The two must stay alike, or the generated code would
// assign a pointer that was not declared.
void JnCPPGenerator::WriteEvtDecl(int iCol)
{
    if (!m_fHPUXC && m_fComEvents) PrintfAt(iCol, "RyCom_%s\t*evt;\n", m_strImplName.c_str());
}

void JnCPPGenerator::WriteEvtInit(int iCol)
{
    if (!m_fHPUXC && m_fComEvents)
        PrintfAt(iCol, "evt = (RyCom_%s*)p_fnc_data->GetComEvent();\n", m_strImplName.c_str());
}

// Sets the flag that GenComNew, GenComRelease, WriteEvtDecl and WriteEvtInit read, so it must run
// before them. The first called method whose interface has event methods settles it; called
// objects outside an interface are passed over.
void JnCPPGenerator::DetectComEvents()
{
    m_fComEvents = 0;
    // The methods the function calls are the called objects of its call variables.
    for (RyVariable* pVar : rkGetValidVariables()) {
        JnObj* pCalled = pVar->pobjCalled();
        JnObj* pScope = pCalled ? pCalled->pobjGetScope() : nullptr;
        if (!pScope || pScope->pkGetObjType() != pk_TYPE_Interface) continue;
        RyGenInt gen(pScope, nullptr);
        if (gen.fHasEventMethods()) {
            m_fComEvents = 1;
            return;
        }
    }
}

// Adds to out the packages that the fields of the function's variables refer to, and with fDeep
// the packages those import as well. The entries are owned by the caller's list. Packages already
// in out count as present, so several functions can be collected into one list.
void JnCPPGenerator::CollectComPackages(std::vector<RyPackage*>& out, JnObj* pFunction, int fDeep)
{
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    RY_ASSERT(pStore, return);
    JnContainer<RyVariable> variables;
    pStore->GetValidVariables(variables);
    auto add = [&](RyPackage* pPackage) {
        if (!pPackage) return;
        // Packages are compared by scoped name because the same package can arrive as different
        // wrapper objects. The lambda takes over the pointer it gets: a new package goes into the
        // list, a repeated one is deleted.
        const std::string strName = pPackage->get_ScopedName().c_str();
        for (RyPackage* p : out)
            if (strName == p->get_ScopedName().c_str()) {
                delete pPackage;
                return;
            }
        out.push_back(pPackage);
    };
    for (RyVariable* pVar : variables)
        for (JnObj* pField : pVar->rFields()) {
            if (!pField) continue;
            for (JnVerb* pVerb : {pk_VERB_FldReferenceCom, pk_VERB_FldReferenceInt, pk_VERB_FldReferenceFld}) {
                JnObj* pTarget = RyCMObjectBase::GetTripleTarget(pField, pVerb);
                if (!pTarget) continue;
                std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pTarget));
                if (!pWrapper) continue;
                RyPackage* pPackage = pWrapper->get_Package();
                if (!pPackage) continue;
                if (fDeep) {
                    JnContainer<RyPackage> imported;
                    // The imports must be read before pPackage is added, because adding deletes it
                    // when its name is already in the list.
                    pPackage->get_ImpPackageListDeep(imported);
                    add(pPackage);
                    for (RyPackage* p : imported) add(p);
                    imported.FlushElems();
                } else {
                    add(pPackage);
                }
            }
        }
    variables.FlushElems();
}
