// The C++ generation objects of fields and functions.
#include "program/gen/cppgen/jngencpp.h"

#include "program/gen/base/rywraptarget.h"

#include "program/gen/cppgen/jncppgenerator.h"
#include "program/gen/base/ryfncpackage.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnliteral.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/dependency.h"
#include "resources/ids/entity.h"
#include "resources/ids/gendriver.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {
const char* const kSource = "Src\\Gen\\Genobj\\Cppobj";

// One row of the table that Build searches by a field's physical type: the class name to write for
// it, and the two flags that Build copies into the field object beside that name.
struct FieldClass {
    int cType;
    const char* pszClass;
    int fFloating;
    int fDateTime;
};
// PC_VARIANT has no row here because its class depends on what the field refers to; Build gets it
// from sGetReferencedClassName instead.
constexpr FieldClass kFieldClasses[] = {
    {PC_BLOB, "RyBlobFld", 0, 0},       {PC_LONGLONG, "RyLLongFld", 0, 0},        {PC_DATE, "RyDateFld", 0, 1},
    {PC_BYTE, "RyByteFld", 0, 0},       {PC_CHARACTER, "RyCharFld", 0, 0},        {PC_DOUBLE, "RyDblFld", 1, 0},
    {PC_LONGDOUBLE, "RyLdblFld", 1, 0}, {PC_FIXEDDECIMAL, "RyFixedDecFld", 0, 0}, {PC_INTEGER, "RyIntFld", 0, 0},
    {PC_LONG, "RyLongFld", 0, 0},       {PC_TIMESTAMP, "RyTimeStampFld", 0, 1},   {PC_SINGLE, "RySglFld", 1, 0},
    {PC_TIME, "RyTimeFld", 0, 1},
};

// A null verb gives empty text, so callers can compare the result without testing the verb first.
std::string SysValue(JnGenObj& gen, JnVerb* pVerb)
{
    char sz[256] = "";
    if (pVerb) gen.pszGetSysValue(pVerb, sz);
    return sz;
}

// Empty when the verb is null or the property has no target; the function constructor reads empty
// as "not located".
std::string TargetName(JnGenObj& gen, JnVerb* pVerb)
{
    JnQryObj* pTarget = pVerb ? gen.pkGetPropertyTarget(pVerb) : nullptr;
    return pTarget ? pTarget->pszGetName() : "";
}

// Case is ignored, so "winc" matches "WinC"; the result is 1 for equal, the reverse of
// strcasecmp's 0.
int fSame(const std::string& str, int iResId) { return strcasecmp(str.c_str(), RyResText(iResId)) == 0; }
int fSame(const std::string& str, const char* psz) { return strcasecmp(str.c_str(), psz) == 0; }

// The implementation or file name, the surrogate name in radix 36 when empty.
std::string NameOr36(JnGenObj& gen, const char* pszName)
{
    if (pszName && *pszName) return pszName;
    char sz[JnGnr::kNameBufLen] = "";
    return gen.pszGetSgtName(sz, 36);
}

// pszFormatCPPImplName edits its argument in place, hence the working copy.
std::string CppName(const std::string& str)
{
    RyString s(str.c_str());
    pszFormatCPPImplName(s);
    return s.c_str();
}
} // namespace

// ---- Fields. ----

JnGenCppFld::JnGenCppFld(JnObj* pField, JnCPPGenerator* pGen)
    : JnGenFld(pField, pGen ? pGen->GenObj().pkGetQueryStore() : nullptr, 1, 1), m_pGen(pGen)
{
    // Without a generator the number is 0, which still adds a suffix: the member name then ends in
    // "_0".
    Build(pField, pGen ? pGen->iNextFieldNumber() : 0);
}

JnGenCppFld::JnGenCppFld(JnObj* pField, JnGnr* pGen) : JnGenFld(pField, nullptr, 1, 1), m_pGen(pGen)
{
    // The negative number tells Build to leave the suffix off.
    Build(pField, -1);
}

JnGenCppFld::~JnGenCppFld() = default;

// Fills the member name, the quoted name, the class and the two type flags once, at construction;
// the getters below only hand these out.
void JnGenCppFld::Build(JnObj* pField, int iNumber)
{
    std::string strName;
    char sz[JnGnr::kNameBufLen] = "";
    // The option text goes through atoi, so "0" or text that isn't a number picks the numbered
    // name in the else branch. With the option on, iNumber is ignored.
    if (std::atoi(pszGetBuildOption("DBCS", "FieldImplNames", "0").c_str()) != 0) {
        // The base class is named explicitly because this class's own pszGetImplName returns
        // m_strMember, which is still empty here.
        strName = NameOr36(*this, JnGenObj::pszGetImplName(sz, nullptr));
    } else {
        strName = pField ? pField->pszName(sz, 16, nullptr) : "";
        // A field "Total" with number 7 becomes "Total_7". The suffix goes on before CppName, so
        // the formatter sees the whole name.
        if (iNumber >= 0) {
            char szNum[32];
            std::snprintf(szNum, sizeof szNum, "_%d", iNumber);
            strName += szNum;
        }
    }
    m_strMember = CppName(strName).c_str();
    char szReal[JnGnr::kNameBufLen] = "";
    m_strQuoted = pszGetRealName(szReal);
    pszCFmt(m_strQuoted);
    const int cType = pField ? eGetFieldPCType() : 0;
    if (cType == PC_VARIANT) {
        m_strClass = sGetReferencedClassName(pField);
    } else {
        // A type with no row leaves the class name and both flags as they were.
        for (const FieldClass& c : kFieldClasses)
            if (c.cType == cType) {
                m_strClass = c.pszClass;
                m_fFloating = c.fFloating;
                m_fDateTime = c.fDateTime;
            }
    }
    // A failed check only raises the generator's error count; the object is still completed with
    // the names set above.
    if (pField && !fCheckObject() && m_pGen) m_pGen->CountError();
}

// Returns the name prepared by Build. The buffer must hold that name and its terminator, since no
// size is passed.
char* JnGenCppFld::pszGetImplName(char* pszBuf)
{
    RY_ASSERT_AT(pszBuf, 382, return nullptr);
    std::strcpy(pszBuf, m_strMember.c_str());
    return pszBuf;
}

// Turns a value into the text written in the C++ source. Returns 1 on success. Returns 0 for a
// null value, with str untouched, or for a number that doesn't fit, with str set to "0".
int JnGenCppFld::GetCValue(JnObj* pValue, RyString& str)
{
    RY_ASSERT_AT(pValue, 395, return 0);
    RyString strValue;
    GetValue(pValue, strValue, pkGetQueryStore());
    std::string s = strValue.c_str();
    // At most one trailing newline is dropped, and before pszCFmt, so that it isn't formatted as
    // part of the value.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    str = s.c_str();
    pszCFmt(str);
    if (eGetFieldType() != FLD_NUMERIC) return 1;
    // Blanks, control characters and the thousands separators go: the English "," and the
    // non-breaking blank that other locales separate thousands with.
    std::string strNum;
    // For example " 1,234.50" becomes "1234.50". The cast keeps bytes from 0x80 up from counting
    // as negative, and so as control characters, where char is signed.
    for (const char* p = str.c_str(); *p; ++p)
        if (*p != ' ' && *p != ',' && *p != '\xA0' && static_cast<unsigned char>(*p) >= 0x20) strNum += *p;
    // The number as read ("-012" would be an octal literal); the length and decimals are the
    // fixed-decimal writer's to check.
    const JnLiteral literal = JnReadLiteral(FLD_NUMERIC, 0, 0, strNum.c_str());
    if (!literal.fFits) {
        JnObj* pField = pobjGetRealObject();
        // The message shows s, the value before C formatting and stripping, so the user sees it as
        // it was read.
        ErrorLog(kMsgLiteralMisfit, s.c_str(), pField ? pField->pszGetName() : "", literal.strWhy.c_str());
        str = "0";
        return 0;
    }
    // A numeric value with no text is written as 0, so the generated code still has a number
    // there.
    str = literal.strText.empty() ? "0" : literal.strText.c_str();
    return 1;
}

RyString JnGenCppFld::sGetReferencedClassName(JnObj* pField)
{
    // A component or interface reference names the wrapper class its package's wrapper header
    // declares, in the package's namespace. A variant reference is a variant field.
    if (!pField) return RyString("");
    // The component reference is tested first; a field that is neither kind has no target and
    // falls to the next line.
    JnObj* pTarget = fIscoField() ? pobjGetReferencedComponent() : fIsiField() ? pobjGetReferencedInterface() : nullptr;
    if (!pTarget) return RyString(eGetFieldType() == FLD_VTYPE ? "RyVariantFld" : "");
    JnObj* pPackage = RyWrapTarget::pobjGetPackage(pTarget);
    const RyString strClass = RyWrapTarget::sGetWrapperName(pTarget);
    // Without both parts the result is empty rather than a half name such as "::Name".
    if (!pPackage || strClass.IsEmpty()) return RyString("");
    return RyString(
        (std::string(RyWrapTarget::sIdentifier(RyString(pPackage->pszGetName())).c_str()) + "::" + strClass.c_str())
            .c_str());
}

// Builds the RyDigits argument for the numeric types listed in the switch. Other types, and
// lengths that can't be right, give empty text.
RyString JnGenCppFld::sGetDigitsArg()
{
    if (eGetFieldType() != FLD_NUMERIC) return RyString("");
    switch (eGetFieldPCType()) {
    case PC_BYTE:
    case PC_INTEGER:
    case PC_LONG:
    case PC_LONGLONG:
    case PC_SINGLE:
    case PC_DOUBLE:
    case PC_LONGDOUBLE: break;
    default: return RyString("");
    }
    // Negative decimals count as 0. Length 9 with 2 decimals gives "RyDigits(9, 2)"; length 3 with
    // 5 decimals gives empty text.
    const int iLength = iGetLength(), iDecimals = iGetDecimalsLength() > 0 ? iGetDecimalsLength() : 0;
    if (iLength <= 0 || iDecimals > iLength) return RyString("");
    char sz[48];
    std::snprintf(sz, sizeof sz, "RyDigits(%d, %d)", iLength, iDecimals);
    return RyString(sz);
}

// Returns 1 when it sets a number, 0 when the field already has one or there is no counter. The
// two status fields have fixed numbers and don't advance the counter.
int JnGenCppFld::fNumberParameter(int* piNext)
{
    if (strcasecmp(m_strQuoted.c_str(), "*Returned status") == 0) return m_iParameter = 1, 1;
    if (strcasecmp(m_strQuoted.c_str(), "*Returning status") == 0) return m_iParameter = 0, 1;
    // -1 marks a field not yet numbered, so a second call keeps the first number. With *piNext at
    // 2, the field gets 2 and the counter moves to 3.
    if (m_iParameter != -1 || !piNext) return 0;
    m_iParameter = (*piNext)++;
    return 1;
}

// ---- Functions. ----

JnGenCppFnc::JnGenCppFnc(JnObj* pFunction, JnCPPGenerator* pGen, JnObj* pCurrent)
    : JnGenObj(pFunction, pGen ? pGen->GenObj().pkGetQueryStore() : nullptr, 0), m_pGen(pGen)
{
    char sz[JnGnr::kNameBufLen] = "";
    // The base class version is called because this class's own returns m_strMember, which is set
    // from m_strImpl on the next line.
    m_strImpl = NameOr36(*this, JnGenObj::pszGetImplName(sz, nullptr)).c_str();
    m_strMember = CppName(m_strImpl.c_str()).c_str();
    char szReal[JnGnr::kNameBufLen] = "";
    m_strQuoted = pszGetRealName(szReal);
    pszCFmt(m_strQuoted);
    char szFile[JnGnr::kNameBufLen] = "";
    // The one rule the make and the build find the files by.
    m_strFile = JnCppFileName(NameOr36(*this, JnGenObj::pszGetFileName(szFile, nullptr)).c_str()).c_str();

    m_strType = SysValue(*this, pk_VERB_FncTypeSys).c_str();
    m_strCommit = SysValue(*this, pk_VERB_FncCommitSys).c_str();
    m_strLanguage = SysValue(*this, pk_VERB_FncLanguageSys).c_str();
    const std::string strType = m_strType.c_str(), strCommit = m_strCommit.c_str(), strLang = m_strLanguage.c_str();
    m_fExternal = fSame(strType, kTxtFunctionTypeExternal);
    m_fInternal = fSame(strType, kTxtFunctionTypeInternal);
    m_fDatabase = fSame(strType, kTxtFunctionDatabase);
    m_fAPI = fSame(strType, kTxtFunctionTypeAPI);
    m_fParent = fSame(strCommit, kTxtCommitParent);
    m_fChild = fSame(strCommit, kTxtCommitChild);
    m_fRPG400 = fSame(strLang, kTxtLanguageRPG400);
    m_fRPGIV = fSame(strLang, kTxtLanguageRPGIV);
    m_fSQLRPG400 = fSame(strLang, kTxtLanguageSQLRPG400);
    m_fSQLRPGIV = fSame(strLang, kTxtLanguageSQLRPGIV);
    m_fHPUXC = fSame(strLang, "HPUXC");
    m_fWinNTC = fSame(strLang, "WinNTC");
    m_fWinC = fSame(strLang, "WinC");

    // The current function's values, when this is another function.
    std::string strCurType, strCurLang, strCurName;
    // Stays 0 when there is no current function or it is this same one; the caller's texts are
    // then empty and the server call and database checks don't apply.
    const int fOther = pCurrent && pCurrent != pFunction;
    if (fOther) {
        JnGenObj cur(pCurrent, pkGetQueryStore(), 0);
        strCurType = SysValue(cur, pk_VERB_FncTypeSys);
        strCurLang = SysValue(cur, pk_VERB_FncLanguageSys);
        char szCur[JnGnr::kNameBufLen] = "";
        strCurName = cur.pszGetRealName(szCur);
    }
    const int fCurWinC = fOther && fSame(strCurLang, "WinC");
    const int fAS400 = m_fRPG400 || m_fRPGIV || m_fSQLRPG400 || m_fSQLRPGIV;
    // A WinC caller reaches an RPG function by server call if it is API or external, but an HPUXC
    // or WinNTC function only if it is external.
    m_fServerCall =
        fCurWinC && ((m_fHPUXC && m_fExternal) || (fAS400 && (m_fAPI || m_fExternal)) || (m_fWinNTC && m_fExternal));

    std::string strLocated = TargetName(*this, pk_VERB_FncLocatedNme);
    // The function's own location wins; the owning package's is asked for only when the function
    // has none.
    if (strLocated.empty() && pFunction)
        if (JnObj* pPackage = RyFncPackage::pobjGetOwningPackage(pFunction)) {
            JnGenObj package(pPackage, pkGetQueryStore(), 0);
            strLocated = TargetName(package, pk_VERB_PkgLocatedNme);
        }
    m_strLocated = strLocated.c_str();
    m_fLocated = !strLocated.empty();
    // An empty language counts as the same platform, as does a function without a different
    // caller.
    m_fSamePlatform = !fOther || strLang.empty() || fSame(strLang, strCurLang.c_str());

    // This fallback must run before the next test, so that a function made internal here is also
    // checked as one.
    if (!m_fAPI && !m_fInternal && !m_fExternal && !m_fDatabase) {
        if (m_pGen) m_pGen->ReportMessage(kMsgCppNoFunctionType, RyResText(kTxtCppWarningLetter), m_strQuoted.c_str());
        m_fInternal = 1;
    }
    // An internal function should share the caller's platform, have no location and need no server
    // call. One message at most is reported, the located Windows case first; generation goes on
    // either way.
    if (m_fInternal && (!m_fSamePlatform || m_fLocated || m_fServerCall) && m_pGen) {
        if (m_fLocated && (m_fWinC || m_fWinNTC))
            m_pGen->ReportMessage(kMsgCppLocatedInternal, m_strQuoted.c_str());
        else if (fOther)
            m_pGen->ReportMessage(kMsgCppBadInternalCall, RyResText(kTxtCppWarningLetter), strCurName.c_str(),
                                  m_strQuoted.c_str(), strType.c_str(), strLang.c_str(), strCurType.c_str(),
                                  strCurLang.c_str());
        else
            m_pGen->ReportMessage(kMsgCppNotInternal, m_strQuoted.c_str());
    }
    if (m_fDatabase && fOther && m_pGen) {
        // The database language must pair with the caller's language; a caller in any language not
        // tested below gets the message.
        int fSuits = 0;
        if (fSame(strCurLang, "WinC")) fSuits = fSame(strLang, "ODBC");
        if (fSame(strCurLang, "WinNTC")) fSuits = fSame(strLang, "ODBCWinNT") || fSame(strLang, "OracleWinNT");
        if (fSame(strCurLang, "HPUXC")) fSuits = fSame(strLang, "Oracle");
        if (!fSuits) m_pGen->ReportMessage(kMsgCppDatabasePlatform);
    }
    if (m_fInternal) m_iType = kTypeInternal;
    if (m_fExternal) m_iType = kTypeExternal;
    if (m_fAPI) m_iType = kTypeAPI;
    // The position in this array, counted from 1, is the value stored: m_fRPG400 gives 1,
    // m_fWinNTC gives 7. Reordering the entries changes m_iLanguage, and the loop bound must
    // follow the array's length. With no flag set, m_iLanguage is left alone.
    const int aLangs[] = {m_fRPG400, m_fRPGIV, m_fSQLRPG400, m_fSQLRPGIV, m_fHPUXC, m_fWinC, m_fWinNTC};
    for (int i = 0; i < 7; ++i)
        if (aLangs[i]) m_iLanguage = i + 1;
}

JnGenCppFnc::~JnGenCppFnc() = default;

char* JnGenCppFnc::pszGetImplName(char* pszBuf)
{
    RY_ASSERT_AT(pszBuf, 827, return nullptr);
    std::strcpy(pszBuf, m_strMember.c_str());
    return pszBuf;
}

// Returns the name the constructor built through JnCppFileName; the buffer must have room for all
// of it.
char* JnGenCppFnc::pszGetFileName(char* pszBuf)
{
    RY_ASSERT_AT(pszBuf, 839, return nullptr);
    std::strcpy(pszBuf, m_strFile.c_str());
    return pszBuf;
}

// Writes a blank line and then the call, with the member name used three times. For member Foo the
// arguments are p_fnc_data, &v->RyIn_Foo, &v->RyOut_Foo and RY_RTDI_Foo, so the generated code
// must declare those names with the same spelling. Returns 0 and writes nothing without a
// generator.
int JnGenCppFnc::GenRTDICall(int iIndent, int fValid)
{
    RY_ASSERT_AT(fValid, 1003, return 0);
    if (!m_pGen) return 0;
    m_pGen->Write("\n");
    m_pGen->PrintfAt(iIndent, "RyCallMgr::Call(p_fnc_data, &v->RyIn_%s, &v->RyOut_%s, RY_RTDI_%s);\n",
                     m_strMember.c_str(), m_strMember.c_str(), m_strMember.c_str());
    return 1;
}
