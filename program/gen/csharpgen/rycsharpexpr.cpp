// The C# names of variables and fields: the variable part through the run time's variable
// groups, the field part through the accessors of structures, arrays and atomic fields, the
// name constants every reference registers, the occurrence counters and loop index names,
// and the C# literals of value objects with the normalisation of fixed decimals.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/base/ryfncpackage.h"
#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/cppgen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Stands before the implementation name in every constant, so QTY is referred to as m_strVarQTY.
constexpr const char* kNamePrefix = "m_strVar";

// The called function's output group holds the variable; fQualified: also the qualified call's
// returns (class 13), which otherwise go through "v.".
int fIsCallResult(int eClass, int fQualified)
{
    return eClass == VC_CallOutput || eClass == VC_CallReturns || (fQualified && eClass == VC_QualifiedCallReturns);
}
} // namespace

// ---- Name constants and variable groups. ----

std::string RyCSharpGenerator::NameConstant(const char* pszImpl)
{
    // Handing out the name also registers its declaration, so generated text should take its
    // constants from here and not spell them itself. A null name gives the bare prefix.
    const std::string strKey = std::string(kNamePrefix) + (pszImpl ? pszImpl : "");
    strAddNameConstant(RyString(strKey), RyString(pszNameConstDecl() + strKey));
    return strKey;
}

// Builds the lookup of a group by its full name, such as getRyVariableGroupX("Pkg.FN_RyIn"). for
// package Pkg and function FN. The trailing dot is part of the result, so the caller appends the
// accessor directly.
std::string RyCSharpGenerator::GroupExpr(JnObj* pFunction, const char* pszGroup)
{
    RyString strPackage;
    RyFncPackage(pFunction).GetPackageName(strPackage);
    RyGenCSharpFnc* pGen = pkGetGenFnc(pFunction);
    const std::string strName = strPackage.str() + "." + (pGen ? pGen->pszImplName() : "") + pszGroup;
    return "getRyVariableGroupX(\"" + CSharpEscapeLiteral(strName.c_str()) + "\").";
}

// Chooses the group that holds the variable, then appends the accessor with the name constant. The
// text is collected in strOut and assigned at the end, so a failed check leaves str as it was.
void RyCSharpGenerator::GetVarExpr(RyString& str, RyVariable* pVar, int fGroupForm)
{
    const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpvnme";
    RY_ASSERT_AT(pVar, 191, return);
    JnObj* pSubject = pVar->pobjSubject();
    RY_ASSERT_AT(pSubject, 195, return);
    std::string strOut;
    const int eClass = pVar->eClass();
    // This test comes before the class tests: a variable of another function, or one asked for in
    // group form, is looked up by group name whatever its class is. The shorter group prefixes
    // below serve only the function being generated.
    if (pSubject != pobjGetRealObject() || fGroupForm) {
        strOut = GroupExpr(pSubject, "_RyIn");
    } else if (eClass == VC_Input) {
        strOut = Dialect().pszInGroup;
    } else if (eClass == VC_Output || eClass == VC_Returns) {
        strOut = Dialect().pszOutGroup;
    } else if (fIsCallResult(eClass, Dialect().fQualifiedResultsInOutput)) {
        // A call's results live in the output group of the called function, so the group name is
        // built from that function and not from the variable's subject.
        JnObj* pCalled = pVar->pobjCalled();
        RY_ASSERT_AT(pCalled, 215, return);
        strOut = GroupExpr(pCalled, "_RyOut");
    } else {
        strOut = "v.";
    }
    const std::string strName = NameConstant(pszGetVarMemberName(pVar, RyString(), fGroupForm));
    if (pVar->fIsMulti()) {
        RyString strCounter;
        // The counter is itself a member of v. A multiple local variable with member name X in
        // function FN becomes v.getVariableArray(m_strVarX)[v.Data_X_FN].
        strOut += "getVariableArray(" + strName + ")[v." + pszGetOccurrenceCounterName(strCounter, pVar) + "]";
    } else {
        strOut += "getVariable(" + strName + ")";
    }
    str = strOut;
}

// Derives the counter's name from the variable alone, so each place that asks for it gets the same
// text. The class prefix keeps an input and an output variable with the same member name apart:
// Input_X_FN and Output_X_FN. Results of a call start with the called function's name instead, as
// in FN2_X.
const char* RyCSharpGenerator::pszGetOccurrenceCounterName(RyString& str, RyVariable* pVar)
{
    str.Empty();
    const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpvnme";
    RY_ASSERT(pVar, return str.c_str());
    // The member name is taken without the group form, even when GetVarExpr builds the variable in
    // group form, so the counter's name does not depend on how the variable is reached.
    const std::string strMember = pszGetVarMemberName(pVar, RyString(), 0);
    const int eClass = pVar->eClass();
    auto Impl = [&](JnObj* pFunction) -> std::string {
        RyGenCSharpFnc* pGen = pFunction ? pkGetGenFnc(pFunction) : nullptr;
        return pGen ? pGen->pszImplName() : "";
    };
    if (eClass == VC_CallOutput || eClass == VC_CallReturns)
        str = Impl(pVar->pobjCalled()) + "_" + strMember;
    else if (eClass == VC_Output || eClass == VC_Returns)
        str = "Output_" + strMember + "_" + Impl(pVar->pobjSubject());
    else if (eClass == VC_Input)
        str = "Input_" + strMember + "_" + Impl(pVar->pobjSubject());
    else
        str = "Data_" + strMember + "_" + Impl(pVar->pobjSubject());
    return str.c_str();
}

// ---- The field part. ----

std::string RyCSharpGenerator::FieldAccessor(RyGenCSharpFld* pFlags, RyGenCSharpFld* pClass)
{
    // pFlags supplies the name and the shape, pClass the field class of the typed accessor; they
    // differ when a field is named through a qualifier. With name QTY and class RyLongFld the
    // result is getAsRyLongFldField(m_strVarQTY), and getAsRyLongFldFieldArray(m_strVarQTY) for an
    // array.
    if (!pFlags) return "";
    const std::string strName = NameConstant(pFlags->pszImplName());
    // A field with fields of its own is reached as a structure, and pClass plays no part.
    if (pFlags->fIncludesFields())
        return (pFlags->fIsArray() ? "getStructuredFldArray(" : "getStructuredFld(") + strName + ")";
    const std::string strClass = pClass ? pClass->pszFieldClass() : "";
    return "getAs" + strClass + (pFlags->fIsArray() ? "FieldArray(" : "Field(") + strName + ")";
}

JnObj* RyCSharpGenerator::pobjAttributeFor(JnObj* pField, JnObj* pScope, int fMakeReal)
{
    // Finds the attribute that bears the field's name within pScope and creates it in the local
    // model when there is none. The result is null without a field, a scope or a local model, so
    // callers need a fallback.
    if (!pField || !pScope || !pk_TYPE_Attribute) return nullptr;
    const char* pszName = pField->pszGetName();
    JnObj* pAttr = pk_TYPE_Attribute->FindObject(pszName, pScope, nullptr, -1, 0, 0);
    if (!pAttr) {
        JnLocalMdl* pMdl = JnAppLocalMdl();
        pAttr = pMdl ? pMdl->NewObject(pszName, pk_TYPE_Attribute, pScope) : nullptr;
        // Only an attribute created just now is queried as real; one that was found is returned as
        // it is.
        if (pAttr && fMakeReal && GenObj().pkGetQueryStore()) GenObj().pkGetQueryStore()->pkQueryReal(pAttr);
    }
    return pAttr;
}

// Writes the path from the outermost field inwards by calling itself for the parent before it
// appends its own part to str. The climb ends at pStop or at a field without a naming parent.
void RyCSharpGenerator::AppendFieldExpr(RyString& str, JnObj* pField, JnObj* pStop)
{
    const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpvnme";
    RY_ASSERT_AT(pField, 306, return);
    // A value has no accessor path: its literal replaces whatever str held, and nothing is
    // appended.
    if (pField->pkGetObjType() == pk_TYPE_Value) {
        RyString strLiteral;
        pszGetValueLiteral(pField, strLiteral, 0);
        str = strLiteral;
        return;
    }
    JnObj* pBase = pField;
    JnObj* pQualifier = nullptr;
    // For a field named through a qualifier, the scope field supplies the position in the
    // structure and the field class, while the field itself still supplies the name.
    if (pField->fHasQualifierAsName() && pField->pobjGetScope()) {
        pBase = pField->pobjGetScope();
        pQualifier = pField->pobjGetQualifierAsName();
    }
    RyGenCSharpFld* pBaseGen = pkGetGenFld(pBase);
    // At the stop field the parent is left out on purpose, which makes this field the first
    // accessor of the path.
    JnObj* pParent = pField != pStop && pBaseGen ? pBaseGen->GetNamingParentField() : nullptr;
    if (!pParent) {
        str = str.str() + FieldAccessor(pkGetGenFld(pField), pBaseGen);
        return;
    }
    // Elements of an array are named by their number, counted from 1, so element "3" is written as
    // [2]. A name that is not a number gives 0 and is handled as a nested field.
    const long lElement = pBase->pszGetName() ? std::atol(pBase->pszGetName()) : 0;
    if (pParent->pkGetObjType() == pk_TYPE_Number && lElement != 0) {
        // An element of an array: the array, then its index counted from 0.
        JnObj* pArray = pParent->pobjGetScope();
        // With a qualifier, the array is replaced by the attribute named after the field in the
        // array's own scope, created if need be. The index is still the element number of the
        // scope field.
        if (pQualifier && pArray) pArray = pobjAttributeFor(pField, pArray->pobjGetScope(), 1);
        if (pArray) AppendFieldExpr(str, pArray, pStop);
        str = str.str() + "[" + std::to_string(lElement - 1) + "]";
        return;
    }
    // A nested field: its naming parent first.
    JnObj* pHolder = pParent;
    if (!pQualifier) {
        AppendFieldExpr(str, pParent, pStop);
    } else {
        pHolder = pobjAttributeFor(pParent, pParent->pobjGetScope(), 1);
        if (!pHolder) pHolder = pParent;
        // The parent is passed as the stop. When no attribute could be had, the holder is the
        // parent itself, and it is then written without climbing any further.
        AppendFieldExpr(str, pHolder, pParent);
    }
    RyGenCSharpFld* pHolderGen = pkGetGenFld(pHolder);
    // The path names no element of this array holder, so the first one is taken; without an index
    // the next accessor would be applied to the array instead of to an element.
    if (pHolderGen && pHolderGen->fIsArray()) str = str.str() + "[0]";
    JnGenFld defn(pBase, GenObj().pkGetQueryStore(), 1, 0);
    JnObj* pDefn = defn.pobjGetModelDefnFieldFromArrayComponent();
    if (!pDefn) return;
    str = str.str() + ".";
    if (pQualifier)
        if (JnObj* pAttr = pobjAttributeFor(pDefn, pDefn->pobjGetScope(), 0)) pDefn = pAttr;
    // The last accessor takes both name and class from the defining field and not from the
    // component in the array, whose own name may be just an element number.
    RyGenCSharpFld* pDefnGen = pkGetGenFld(pDefn);
    str = str.str() + FieldAccessor(pDefnGen, pDefnGen);
}

// ---- The whole expression. ----

const char* RyCSharpGenerator::pszGetVarFieldExprBuf(RyString* pStr, RyVariable* pVar, JnObj* pField, JnObj* pStop,
                                                     int fGroupForm, int fOwnerOnly)
{
    // The expression is built in a local string and copied out at the end, so the caller's string
    // is replaced and not appended to. Without a variable the result is the field part alone.
    RyString str;
    if (pVar) GetVarExpr(str, pVar, fGroupForm);
    if (pField) {
        if (pVar) str = str.str() + ".";
        // When the caller names no stop, a field that the variable itself has becomes the stop. It
        // is then written straight after the variable, without its naming parents.
        if (!pStop && pVar && fVarHasField(pField, pVar)) pStop = pField;
        AppendFieldExpr(str, pField, pStop);
    }
    if (fOwnerOnly) {
        // The owner is what stands before the last accessor:
        // v.getVariable(a).getAsRyLongFldField(b) is cut to v.getVariable(a). If a bracket follows
        // the last dot, as in v.getVariable(a).getAsRyLongFldFieldArray(b)[2], the text is kept
        // whole, since it already ends in an array whose element is meant.
        const std::string strText = str.str();
        const size_t iBracket = strText.rfind('[');
        const size_t iDot = strText.rfind('.');
        if (iDot != std::string::npos && (iBracket == std::string::npos || iBracket < iDot))
            str = strText.substr(0, iDot);
    }
    // Without a string from the caller the result lives in a shared member. The returned pointer
    // then holds this text only until the next such call.
    RyString& rOut = pStr ? *pStr : m_strSharedExpr;
    rOut = str;
    return rOut.c_str();
}

const char* RyCSharpGenerator::pszGetVarFieldExpr(RyString& str, RyVariable* pVar, JnObj* pField, JnObj* pStop,
                                                  int fGroupForm)
{
    return pszGetVarFieldExprBuf(&str, pVar, pField, pStop, fGroupForm, 0);
}

const char* RyCSharpGenerator::pszGetOwnerExpr(RyString& str, RyVariable* pVar, JnObj* pField, JnObj* pStop,
                                               int fGroupForm)
{
    return pszGetVarFieldExprBuf(&str, pVar, pField, pStop, fGroupForm, 1);
}

// ---- Loop index names. ----

const char* RyCSharpGenerator::pszNewIndexName()
{
    // The number is used first and raised afterwards, so nested loops get imx_0, then imx_1. Each
    // call needs its ReleaseIndexName, which lowers the counter and lets a later loop use the
    // number again. The returned pointer refers to the member, so the text must be used before the
    // name changes.
    m_strImxName = "imx_" + std::to_string(m_iImxCounter++);
    return m_strImxName.c_str();
}

const char* RyCSharpGenerator::pszCurIndexName() const { return m_strImxName.c_str(); }

void RyCSharpGenerator::ReleaseIndexName()
{
    --m_iImxCounter;
    m_strImxName = "imx_" + std::to_string(m_iImxCounter);
}

// ---- Value literals. ----

namespace {
// The suffix begins with a comma because it follows the first argument of the constructor. An
// ordinary value gives "", which pszGetValueLiteral also reads as the sign that no special value
// is set.
const char* pszSpecialSuffix(int eSpecial)
{
    switch (eSpecial) {
    case SFV_NULL: return ", RyField.NULL";
    case SFV_EMPTY: return ", RyField.EMPTY";
    case SFV_LOW: return ", RyField.LOVAL";
    case SFV_HIGH: return ", RyField.HIVAL";
    default: return "";
    }
}

// The run time's codes of the window show constants; the text itself for any other.
std::string ShowConstant(const std::string& str)
{
    static const struct {
        const char* pszName;
        const char* pszDigit;
    } kShow[] = {{"SW_SHOW", "2"},    {"SW_HIDE", "3"},          {"SW_MINIMIZE", "7"},
                 {"SW_RESTORE", "6"}, {"SW_SHOWMINIMIZED", "4"}, {"SW_SHOWMAXIMIZED", "5"}};
    if (str.compare(0, 3, "SW_") != 0) return str;
    for (const auto& s : kShow)
        if (str == s.pszName) return s.pszDigit;
    return str;
}
} // namespace

// Builds a constructor call for the value, with the class and type taken from the field that is
// the value's scope. fRaw asks for the bare text instead; a fixed decimal is written as a
// constructor call in either case.
const char* RyCSharpGenerator::pszGetValueLiteral(JnObj* pValue, RyString& str, int fRaw)
{
    const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpdata";
    RY_ASSERT_AT(pValue, 641, return str.c_str());
    JnObj* pOwner = pValue->pobjGetScope();
    RyGenCSharpFld* pGen = pOwner ? pkGetGenFld(pOwner) : nullptr;
    RY_ASSERT_AT(pGen, 641, return str.c_str());
    RyString strText;
    // A value whose text cannot be had is counted as an error, but the literal is still built so
    // that generation can go on.
    if (!pGen->fGetValueText(pValue, strText)) CountError();
    JnGenObj value(pValue, GenObj().pkGetQueryStore(), 0);
    std::string strSuffix = pszSpecialSuffix(value.eSpecialValue());
    const int cType = pGen->eGetFieldPCType();
    // The digits are normalised before any literal is built, because the fixed decimal branch puts
    // strText into the constructor as it stands.
    if (cType == PC_FIXEDDECIMAL) FormatFixedDecimal(pGen, strText);
    const std::string strClass = pGen->pszFieldClass();
    std::string strOut;
    if (pGen->fIsNumeric() && cType != PC_FIXEDDECIMAL) {
        // Window show constants and type suffixes apply only to the constructor form; the raw form
        // keeps the text of the value. The type suffix belongs to the number and so precedes the
        // special value: with L as the long suffix, a null 0 of class RyLongFld gives new
        // RyLongFld(0L, RyField.NULL).
        std::string strNumber = ShowConstant(strText.str());
        if (strClass == "RyLLongFld" || strClass == "RyLongFld") strNumber += Dialect().pszLongSuffix;
        if (strClass == "RyLongDblFld" || strClass == "RyDblFld") strNumber += Dialect().pszDoubleSuffix;
        strOut = fRaw ? strText.str()
                      : strGetFieldValueMember(RyString("new " + strClass + "(" + strNumber + strSuffix + ")")).str();
    } else if (pGen->fIsNumeric()) {
        // The second argument is either the special value or the decimal kind, never both; a
        // special value takes precedence.
        if (strSuffix.empty()) strSuffix = Dialect().pszDecimalKind;
        strOut =
            strGetFieldValueMember(RyString("new " + strClass + "(\"" + strText.str() + "\"" + strSuffix + ")")).str();
    } else if (cType == PC_DATE || cType == PC_TIME || cType == PC_TIMESTAMP) {
        strOut =
            fRaw ? strText.str()
                 : strGetFieldValueMember(RyString("new " + strClass + "(\"" + strText.str() + "\"" + strSuffix + ")"))
                       .str();
    } else {
        // Unlike dates and times, the remaining types pass the field length as the last argument,
        // after any special value.
        strOut = fRaw ? strText.str()
                      : strGetFieldValueMember(RyString("new " + strClass + "(\"" + strText.str() + "\"" + strSuffix +
                                                        ", " + std::to_string(pGen->iGetLength()) + ")"))
                            .str();
    }
    str = strOut;
    return str.c_str();
}

// Brings the text to the field's full number of digits on both sides of the point. With length 7
// and 2 decimals, "-12.5" becomes "-00012.50". Text that does not fit is reported and cut, and the
// changed string is returned in place.
RyString* RyCSharpGenerator::FormatFixedDecimal(RyGenCSharpFld* pField, RyString& strValue)
{
    if (!pField) return &strValue;
    const std::string strReceived = strValue.str();
    const int iLength = pField->iGetLength();
    const int iDecimals = std::max(pField->iGetDecimalsLength(), 0);
    const size_t nInteger = static_cast<size_t>(std::max(iLength - iDecimals, 0));
    const size_t nFraction = static_cast<size_t>(iDecimals);
    std::string str = strReceived;
    std::string strSign;
    // The sign is taken off first so that it does not count as a digit and the zeros go between it
    // and the number. Anything before the minus is dropped.
    if (const size_t iMinus = str.find('-'); iMinus != std::string::npos) {
        strSign = "-";
        str = str.substr(iMinus + 1);
    }
    const size_t iDot = str.find('.');
    std::string strInteger = iDot == std::string::npos ? str : str.substr(0, iDot);
    std::string strFraction = iDot == std::string::npos ? "" : str.substr(iDot + 1);
    // Two limits are checked: all digits against the length, and the integer digits against their
    // own share. With length 4 and 2 decimals, "123.4" has no more than 4 digits but 3 before the
    // point, so it is reported.
    if (strInteger.size() + strFraction.size() > static_cast<size_t>(std::max(iLength, 0)) ||
        strInteger.size() > nInteger) {
        GnrMessagef(this, kMsgCppValuePrecision, pField->pszQuotedName(), strReceived.c_str());
        // The rightmost digits are kept, so "123" with room for 2 becomes "23".
        if (strInteger.size() > nInteger) strInteger = strInteger.substr(strInteger.size() - nInteger);
    }
    if (strFraction.size() > nFraction) {
        GnrMessagef(this, kMsgCppValueDecimals, pField->pszQuotedName(), strReceived.c_str());
        // The fraction is cut, not rounded: 1.999 with 2 decimals becomes 1.99.
        strFraction.resize(nFraction);
    }
    // At most 28 zeros on each side.
    if (strInteger.size() < nInteger) strInteger.insert(0, std::min<size_t>(nInteger - strInteger.size(), 28), '0');
    if (strFraction.size() < nFraction) strFraction.append(std::min<size_t>(nFraction - strFraction.size(), 28), '0');
    // The point is written even when the field has no decimals: "5" with length 3 gives "005.".
    strValue = strSign + strInteger + "." + strFraction;
    return &strValue;
}
