// The C# generation objects of fields and functions, and the C# literal escape.
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenvarname.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "panel/data/jnpnlelemgen.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenvw.h"
#include "repository/genobj/jnliteral.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/csharpgen.h"
#include "resources/ids/dblanguages.h"
#include "resources/ids/dependency.h"
#include "resources/ids/entity.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {
constexpr const char* kSource = "CSharpOBJ";

// Compares without regard to case against a resource text, so a type or language value stored as
// "internal" still matches "Internal". The overload below does the same for plain text.
int fSame(const std::string& str, int iResId) { return strcasecmp(str.c_str(), RyResText(iResId)) == 0; }
int fSame(const std::string& str, const char* psz) { return strcasecmp(str.c_str(), psz) == 0; }

// Falls back to the suggested name, requested with 36, when the first name is null or empty. The
// caller's buffer must stay alive until the return, which copies the text into a string.
std::string NameOr36(JnGenObj& gen, const char* pszName)
{
    if (pszName && *pszName) return pszName;
    char sz[JnGnr::kNameBufLen] = "";
    return gen.pszGetSgtName(sz, 36);
}

// One row maps a PC type to the runtime class of the generated field and tells whether that class
// is floating or a date/time. A PC type without a row leaves the constructor's class and flags at
// their initial values.
struct FieldClass {
    int cType;
    const char* pszClass;
    int fFloating;
    int fDateTime;
};

constexpr FieldClass kFieldClasses[] = {
    {PC_BLOB, "RyBlobFld", 0, 0},          {PC_LONGLONG, "RyLLongFld", 0, 0},        {PC_DATE, "RyDateFld", 0, 1},
    {PC_BYTE, "RyByteFld", 0, 0},          {PC_CHARACTER, "RyCharFld", 0, 0},        {PC_DOUBLE, "RyDblFld", 1, 0},
    {PC_LONGDOUBLE, "RyLongDblFld", 1, 0}, {PC_FIXEDDECIMAL, "RyFixedDecFld", 0, 0}, {PC_INTEGER, "RyIntFld", 0, 0},
    {PC_LONG, "RyLongFld", 0, 0},          {PC_TIMESTAMP, "RyTimeStampFld", 0, 1},   {PC_SINGLE, "RySglFld", 1, 0},
    {PC_TIME, "RyTimeFld", 0, 1},
};
} // namespace

// ---- The literal escape. ----

std::string CSharpEscapeLiteral(const char* pszIn, int fOctalEscapes)
{
    // A null input counts as an empty text.
    std::string str;
    if (!pszIn) return str;
    // The bytes are read unsigned, so those from 0x80 up do not compare as below 0x20 and pass
    // through unchanged.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszIn); *p; ++p) {
        const unsigned char c = *p;
        // In octal mode the control characters without a short escape in this test take three
        // octal digits: 7 gives \007, 11 gives \013 and 127 gives \177. The fixed width keeps a
        // digit that follows from being read as part of the escape. The continue is needed, or the
        // switch would add the character a second time.
        if (fOctalEscapes && (c < 0x20 || c == 0x7f) && c != 8 && c != 9 && c != 10 && c != 12 && c != 13) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\%03o", c);
            str += sz;
            continue;
        }
        switch (c) {
        case 7: str += "\\a"; break;
        case 8: str += "\\b"; break;
        case 9: str += "\\t"; break;
        case 10: str += "\\n"; break;
        case 11: str += "\\v"; break;
        case 12: str += "\\f"; break;
        case 13: str += "\\r"; break;
        case '"': str += "\\\""; break;
        case '\'': str += "\\'"; break;
        case '\\': str += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char sz[8];
                std::snprintf(sz, sizeof sz, "\\u%04x", c);
                str += sz;
            } else {
                str += static_cast<char>(c);
            }
        }
    }
    return str;
}

// Expects text that is already escaped and drops the two-character sequence \r from it; a raw
// carriage return is copied like other characters.
std::string CSharpWithoutReturnEscapes(const std::string& str)
{
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        // A backslash is consumed together with its successor. An escaped backslash followed by
        // the letter r therefore stays whole: the pair of backslashes is copied first and the r
        // then counts as a plain letter. A lone backslash at the end has no successor and is
        // copied below.
        if (str[i] == '\\' && i + 1 < str.size()) {
            if (str[i + 1] != 'r') strOut += str.substr(i, 2);
            ++i;
            continue;
        }
        strOut += str[i];
    }
    return strOut;
}

void CSharpReplaceAll(std::string& str, const std::string& strOld, const std::string& strNew)
{
    // An empty search text is found at every position, so the loop would keep inserting without
    // end.
    if (strOld.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the old text
    // ends too: "a" replaced by "aa" turns "aba" into "aabaa".
    for (size_t i = 0; (i = str.find(strOld, i)) != std::string::npos; i += strNew.size())
        str.replace(i, strOld.size(), strNew);
}

// Makes a text fit inside a block comment on one line. Line breaks become blanks, and null gives
// an empty text.
std::string CSharpCommentText(const char* pszIn)
{
    std::string str = pszIn ? pszIn : "";
    for (char& c : str)
        if (c == '\r' || c == '\n') c = ' ';
    for (size_t i = 0; (i = str.find("*/", i)) != std::string::npos; i += 3) str.replace(i, 2, "* /");
    return str;
}

char* pszEscapeLiteral(char* pszOut, const char* pszIn)
{
    RY_ASSERT_AT(pszOut, 242, return nullptr);
    RY_ASSERT_AT(pszIn, 243, *pszOut = '\0'; return pszOut);
    // The whole result is built before the output is written, so input and output may be the same
    // buffer if it has the room.
    const std::string str = CSharpEscapeLiteral(pszIn);
    std::memcpy(pszOut, str.c_str(), str.size() + 1);
    return pszOut;
}

// ---- Fields. ----

RyGenCSharpFld::RyGenCSharpFld(JnObj* pField, RyCSharpGenerator* pGen)
    : RyGenCSharpFld(pField, pGen, "CSharpFieldImplementationNames",
                     "Generate Invalid Char as hex value for C# Variable Hash Key", 0)
{
}

// Does the work for the public constructor too. The two option keys and the escape mode are
// parameters, so that a derived kind of field can bring its own.
RyGenCSharpFld::RyGenCSharpFld(JnObj* pField, RyCSharpGenerator* pGen, const char* pszImplNamesKey,
                               const char* pszHexKey, int fOctalEscapes)
    : JnGenFld(pField, pGen ? pGen->GenObj().pkGetQueryStore() : nullptr, 1, 1), m_fOctalEscapes(fOctalEscapes),
      m_pGen(pGen), m_pField(pField)
{
    // Takes the next number from the generator's counter, so the numbers follow the order in which
    // the fields are constructed. Without a generator it is 0.
    m_iNumber = m_pGen ? m_pGen->iNextFieldNumber() : 0;
    std::string strName;
    char sz[JnGnr::kNameBufLen] = "";
    // With the option not set, the default "1" selects implementation names. A value that atoi
    // reads as 0, which includes non-numeric text, selects the object names instead.
    const int fImplNames = std::atoi(pszGetBuildOption("Options", pszImplNamesKey, "1").c_str()) != 0;
    if (fImplNames) {
        strName = NameOr36(*this, JnGenObj::pszGetImplName(sz, nullptr));
    } else if (pField) {
        // The object name comes without its scope. An attribute gets the scope's name appended,
        // because attributes of different entities may share a name: "Name" in "Customer" gives
        // "Name_Customer".
        strName = pField->pszName(sz, JN_NAME_NO_SCOPE, nullptr);
        if (pField->pkGetObjType() == pk_TYPE_Attribute && pField->pobjGetScope()) {
            char szEnt[JnGnr::kNameBufLen] = "";
            strName += std::string("_") + pField->pobjGetScope()->pszName(szEnt, JN_NAME_NO_SCOPE, nullptr);
        }
    }
    RyString strId = strName;
    // Both routes edit strId in place, and the result becomes the identifier of the generated
    // code. The option is off by default, which selects the C++ formatting.
    if (GetDefault("GeneratorOption", pszHexKey, 0))
        pszMakeIdentifier(strId);
    else
        pszFormatCPPImplName(strId);
    m_strImpl = strId;
    char szReal[JnGnr::kNameBufLen] = "";
    // The real name goes into string literals of the generated source and is escaped here once;
    // users of m_strQuoted must not escape it again.
    m_strQuoted = CSharpEscapeLiteral(pszGetRealName(szReal));
    const int cType = pField ? eGetFieldPCType() : 0;
    for (const FieldClass& c : kFieldClasses)
        if (c.cType == cType) {
            m_strClass = c.pszClass;
            m_fFloating = c.fFloating;
            m_fDateTime = c.fDateTime;
        }
    // Must follow the table lookup, since an object field overrides the class chosen by its PC
    // type. The floating and date/time flags from the table are kept.
    if (pField && eGetFieldType() == FLD_OBJECT) m_strClass = "RyObjFld";
    // A failed check adds to the generator's error count but does not stop the construction, so
    // the object remains usable.
    if (pField && !fCheckObject() && m_pGen) m_pGen->CountError();
}

RyGenCSharpFld::~RyGenCSharpFld() = default;

// Copies without a length, so the buffer must hold the whole identifier and its terminator.
char* RyGenCSharpFld::pszGetImplName(char* pszBuf)
{
    RY_ASSERT_AT(pszBuf, 217, return nullptr);
    std::strcpy(pszBuf, m_strImpl.c_str());
    return pszBuf;
}

int RyGenCSharpFld::iGetPCTypeLenErrResId()
{
    // A C# long has 64 bits and its largest value, 9223372036854775807, has 19 digits. Length 18
    // therefore fits and gives 0, 19 fits in part and gives the limit message, and 20 or more
    // gives the error. Other fields are left to the base class.
    if (fIsNumeric() && eGetFieldType() == FLD_NUMERIC && eGetFieldPCType() == PC_LONG) {
        const int iLen = iGetLength();
        return iLen >= 20 ? kMsgLongLongTooLong : iLen == 19 ? kMsgLongLongAtLimit : 0;
    }
    return JnGenFld::iGetPCTypeLenErrResId();
}

// Edits the caller's text in place, which must be writable, and removes one line feed at most:
// "a\n\n" keeps its first one. A null text gives a shared empty buffer.
char* RyGenCSharpFld::pszCutTrailingLineFeed(char* pszText)
{
    static char szEmpty[1] = "";
    RY_ASSERT_AT(pszText, 482, return szEmpty);
    const size_t n = std::strlen(pszText);
    if (n && pszText[n - 1] == '\n') pszText[n - 1] = '\0';
    return pszText;
}

int RyGenCSharpFld::fIsShownElement(JnGenPnlElem* pElem)
{
    // A null element counts as not shown.
    return pElem && pElem->fIsVisible() && !pElem->fGetFlag(kPropUsage) ? 1 : 0;
}

// Turns a value object into the text for the generated source: escaped characters, or for a
// numeric field a checked number. Returns 0 on a null value, with empty text, and on a number that
// does not fit, with "0".
int RyGenCSharpFld::fGetValueText(JnObj* pValue, RyString& rText)
{
    rText = "";
    RY_ASSERT_AT(pValue, 366, return 0);
    RyString strValue;
    GetValue(pValue, strValue, nullptr);
    const int fNumeric = eGetFieldType() == FLD_NUMERIC;
    std::string str = strValue.str();
    // A numeric field without a value still needs an operand in the generated expression, so it
    // becomes "0".
    if (fNumeric && str.empty()) str = "0";
    // One trailing line feed is cut before the escape; afterwards it would be the two characters
    // \n and no longer match.
    if (!str.empty() && str.back() == '\n') str.pop_back();
    str = CSharpEscapeLiteral(str.c_str(), m_fOctalEscapes);
    if (fNumeric) {
        // Blanks within a number are dropped, so "1 000" is checked as "1000".
        std::string strDigits;
        for (char c : str)
            if (c != ' ' && c != '\t') strDigits += c;
        const JnLiteral literal = JnReadLiteral(FLD_NUMERIC, 0, 0, strDigits.c_str());
        // Names such as SW_HIDE are let through although they are not numbers. The rest may hold
        // capitals and underscores only, so "SW_1" is refused.
        const int fShowName = strDigits.compare(0, 3, "SW_") == 0 &&
                              strDigits.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos;
        // The message shows the value as it was stored, before the escape and the removal of
        // blanks. The "0" keeps the generated expression complete after the error.
        if (!literal.fFits && !fShowName) {
            JnObj* pField = pobjGetRealObject();
            ErrorLog(kMsgLiteralMisfit, strValue.c_str(), pField ? pField->pszGetName() : "", literal.strWhy.c_str());
            rText = "0";
            return 0;
        }
        // A number that fits is written in the form the literal reader returns, which may differ
        // from the stored one; a show name is written as it stands.
        str = literal.fFits ? literal.strText : strDigits;
        if (str.empty()) str = "0";
    }
    rText = str;
    return 1;
}

// ---- Functions. ----

RyGenCSharpFnc::RyGenCSharpFnc(JnObj* pFunction, RyCSharpGenerator* pGen)
    : JnGenObj(pFunction, pGen ? pGen->GenObj().pkGetQueryStore() : nullptr, 0), m_pGen(pGen), m_pFunction(pFunction)
{
    // C# functions may count as service wrappers, and a database function in the ODBC language
    // raises no platform error.
    Init(1, RyResText(kTxtLanguageODBC));
}

RyGenCSharpFnc::RyGenCSharpFnc(JnObj* pFunction, RyCSharpGenerator* pGen, JavaDialect)
    : JnGenObj(pFunction, pGen ? pGen->GenObj().pkGetQueryStore() : nullptr, 0), m_pGen(pGen), m_pFunction(pFunction)
{
    // The Java form switches the service wrapper test off and expects "JDBC" as the language of
    // database functions.
    Init(0, "JDBC");
}

// Shared body of both constructors. It reads the flags of the generator's main function, so that
// object must be initialized before those of the functions it calls. The steps depend on their
// order: names, type and language flags, relation to the main function, the default type, then the
// numeric codes.
void RyGenCSharpFnc::Init(int fServiceWrappers, const char* pszOwnDbLanguage)
{
    JnObj* pFunction = m_pFunction;
    RyCSharpGenerator* pGen = m_pGen;
    char sz[JnGnr::kNameBufLen] = "";
    const std::string strFile = NameOr36(*this, JnGenObj::pszGetFileName(sz, nullptr));
    // The files are named as the classes they hold, so that a file and its public class agree
    // (a file "goto" gives "goto__RyFnc" in "goto__RyFnc.java"); the blanks of the file name
    // are left to the writer, which reports them and makes them "_" as for every file.
    m_strImpl = sFunctionClassBaseName(*this).str();
    std::string strStem = m_strImpl.str();
    // The class base name may have one character in front when the file name starts with a digit.
    // For file "2 go" and base name "_2_go" the shift is 1, so the blank at position 1 is put back
    // at position 2: "_2 go".
    const size_t iShift = strStem.size() > strFile.size() && !strFile.empty() && strFile[0] >= '0' && strFile[0] <= '9';
    for (size_t i = 0; i < strFile.size() && i + iShift < strStem.size(); ++i)
        if (strFile[i] == ' ') strStem[i + iShift] = ' ';
    m_strFile = strStem;
    char szReal[JnGnr::kNameBufLen] = "";
    m_strQuoted = CSharpEscapeLiteral(pszGetRealName(szReal));

    const std::string strType = SysValue(*this, pk_VERB_FncTypeSys);
    const std::string strCommit = SysValue(*this, pk_VERB_FncCommitSys);
    const std::string strLang = SysValue(*this, pk_VERB_FncLanguageSys);
    m_fExternal = fSame(strType, kTxtFunctionTypeExternal);
    m_fInternal = fSame(strType, kTxtFunctionTypeInternal);
    m_fDatabase = fSame(strType, kTxtFunctionDatabase);
    m_fParent = fSame(strCommit, kTxtCommitParent);
    m_fChild = fSame(strCommit, kTxtCommitChild);
    JnObj* pReal = pobjGetRealObject();
    // A Java function counts by its type value alone.
    m_fServiceWrapper = fServiceWrappers && pReal && RyComponentManager::IsServiceWrapperObj(pReal);
    m_fAPI = fSame(strType, kTxtFunctionTypeAPI);
    m_fRPG400 = fSame(strLang, kTxtLanguageRPG400);
    m_fRPGIV = fSame(strLang, kTxtLanguageRPGIV);
    m_fSQLRPG400 = fSame(strLang, kTxtLanguageSQLRPG400);
    m_fSQLRPGIV = fSame(strLang, kTxtLanguageSQLRPGIV);
    // The C++ family's languages, as its descriptor places them.
    m_fHPUXC = fIsGenPlaceLanguage(strLang.c_str(), kGenGroupHPUX);
    m_fWinNTC = fIsGenPlaceLanguage(strLang.c_str(), kGenGroupWindowsNT);
    m_fWinC = fIsGenPlaceLanguage(strLang.c_str(), kGenGroupWindows);

    // The function objects are compared as well as the generation objects, because a function that
    // calls itself can have a second generation object and is not another function.
    RyGenCSharpFnc* pMain = pGen ? pGen->pkGetMainGenFnc() : nullptr;
    const int fOther = pMain && pMain != this && pMain->m_pFunction != pFunction;
    if (fOther) {
        const int fMainWinC = pMain->fIsWinC();
        const int fAS400 = m_fRPG400 || m_fRPGIV || m_fSQLRPG400 || m_fSQLRPGIV;
        // Decides on a server call, which needs a main function of the Windows C group. The called
        // one must be external for HP-UX or Windows NT; for the four RPG languages an API function
        // counts too.
        m_fServerCall = fMainWinC && ((m_fHPUXC && m_fExternal) || (fAS400 && (m_fAPI || m_fExternal)) ||
                                      (m_fWinNTC && m_fExternal));
    }
    std::string strMainLang;
    if (pMain) strMainLang = SysValue(*pMain, pk_VERB_FncLanguageSys);
    // Without a main function or without a language of its own, a function counts as being in the
    // same language.
    m_fSameLanguage = !pMain || strLang.empty() || fSame(strLang, strMainLang.c_str());

    // A function of no known type is reported as a warning and treated as internal. A meta
    // function is exempt and keeps the internal flag off. This has to come before the type code is
    // set below.
    if (!m_fAPI && !m_fInternal && !m_fExternal && !m_fDatabase && !m_fServiceWrapper &&
        !fSame(strType, kTxtFunctionTypeMeta)) {
        if (pGen) pGen->GnrMessagef(pGen, kMsgCppNoFunctionType, "W", m_strQuoted.c_str());
        m_fInternal = 1;
    }
    // Concerns called functions only: a main function that is itself a database function is not
    // checked here. The error is reported and the initialization goes on.
    if (m_fDatabase && fOther && !fSame(strLang, pszOwnDbLanguage) && pGen)
        pGen->GnrMessagef(pGen, kMsgCppDatabasePlatform, "E");
    // Database functions, service wrappers and meta functions match none of these and keep the
    // initial type code.
    if (m_fInternal) m_iType = kTypeInternal;
    if (m_fExternal) m_iType = kTypeExternal;
    if (m_fAPI) m_iType = kTypeAPI;
    // The position in this array plus one is the language code: RPG400 gives 1 and Windows NT
    // gives 7. A later match wins, so changing the order changes the codes.
    const int aLangs[] = {m_fRPG400, m_fRPGIV, m_fSQLRPG400, m_fSQLRPGIV, m_fHPUXC, m_fWinC, m_fWinNTC};
    for (int i = 0; i < 7; ++i)
        if (aLangs[i]) m_iLanguage = i + 1;
}

RyGenCSharpFnc::~RyGenCSharpFnc() = default;

char* RyGenCSharpFnc::pszGetImplName(char* pszBuf)
{
    RY_ASSERT_AT(pszBuf, 679, return nullptr);
    std::strcpy(pszBuf, m_strImpl.c_str());
    return pszBuf;
}

char* RyGenCSharpFnc::pszGetFileName(char* pszBuf)
{
    RY_ASSERT_AT(pszBuf, 691, return nullptr);
    std::strcpy(pszBuf, m_strFile.c_str());
    return pszBuf;
}

int RyGenCSharpFnc::fHasPanel() { return pk_VERB_FncPanelPnl && pkGetPropertyTarget(pk_VERB_FncPanelPnl) ? 1 : 0; }

// Tells whether the function has a valid variable of class View with at least one view in it.
// GenCall chooses the default location by this; a null function or one without a variable store
// gives 0.
int RyGenCSharpFnc::fHasViewVariables(JnObj* pFunction)
{
    if (!pFunction) return 0;
    RyVariableStoreView view(pFunction);
    RyVariableStore* pStore = view.pkGetStore();
    if (!pStore) return 0;
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* pVar : valid)
        if (pVar->eClass() == VC_View && pVar->rViews().iGetLength() > 0) return 1;
    return 0;
}

JnObj* RyGenCSharpFnc::pobjGetOwningPackage(JnObj* pObj) { return RyFncPackage::pobjGetOwningPackage(pObj); }

RyString& RyGenCSharpFnc::GetPackageName(RyString& rName, int fPanel, int fServer)
{
    // The real object is preferred; the object given to the constructor stands in when there is
    // none.
    JnObj* pReal = pobjGetRealObject();
    return RyFncPackage(pReal ? pReal : m_pFunction).MakePackageName(rName, fPanel, fServer);
}

// A null verb gives an empty text, so callers can compare the result without a test of their own.
std::string RyGenCSharpFnc::SysValue(JnGenObj& gen, JnVerb* pVerb)
{
    char sz[256] = "";
    if (pVerb) gen.pszGetSysValue(pVerb, sz);
    return sz;
}

std::string RyGenCSharpFnc::TargetName(JnGenObj& gen, JnVerb* pVerb)
{
    JnQryObj* pTarget = pVerb ? gen.pkGetPropertyTarget(pVerb) : nullptr;
    char sz[JnQryObj::kNameBufLen] = "";
    const char* psz = pTarget ? pTarget->pszGetName(sz) : nullptr;
    return psz ? psz : "";
}

// Looks for the connection on the function, then on the main function, then on the scope view; the
// first name found wins. An empty result makes GenCall leave the connection argument out.
std::string RyGenCSharpFnc::DbConnectionName()
{
    std::string str = TargetName(*this, pk_VERB_FncDbConnectNme);
    if (str.empty() && m_pGen && m_pGen->pkGetMainGenFnc())
        str = TargetName(*m_pGen->pkGetMainGenFnc(), pk_VERB_FncDbConnectNme);
    if (str.empty() && m_pGen && m_pGen->pkGetScopeView())
        str = TargetName(*m_pGen->pkGetScopeView(), pk_VERB_VwDbConnectNme);
    return str;
}

void RyGenCSharpFnc::WarnOfOtherLanguage(JnADBlock* pCall)
{
    RyGenCSharpFnc* pMain = m_pGen ? m_pGen->pkGetMainGenFnc() : nullptr;
    if (!pMain || pMain == this || m_fDatabase || m_fServiceWrapper) return;
    const std::string strLanguage = SysValue(*this, pk_VERB_FncLanguageSys);
    const std::string strMain = SysValue(*pMain, pk_VERB_FncLanguageSys);
    if (strLanguage.empty()) return;
    // Languages of one group can call each other without a warning; a C# main function that calls
    // a Java function gets one. The warning does not stop GenCall from writing the call.
    for (int iGroup : {kGenGroupCSharp, kGenGroupJava})
        if (fIsGenPlaceLanguage(strMain.c_str(), iGroup) && fIsGenPlaceLanguage(strLanguage.c_str(), iGroup)) return;
    JnObj* pMainReal = pMain->pobjGetRealObject();
    JnObj* pReal = pobjGetRealObject();
    const char* pszMain = pMainReal ? pMainReal->pszGetName() : nullptr;
    const char* pszCalled = pReal ? pReal->pszGetName() : nullptr;
    fJnErrorLog(pMainReal, pCall, kMsgCallOtherLanguage, pszMain ? pszMain : "", pszCalled ? pszCalled : "",
                strLanguage.c_str(), strMain.c_str());
}

// Writes the statements that call this function at the given column. The type, language and
// location are collected first, then a stored procedure call or a run through the call manager is
// written. Returns 0 when the block or the generator is missing, else 1.
int RyGenCSharpFnc::GenCall(int iCol, JnADBlock* pCall, JnObj* pCalled)
{
    RY_ASSERT_AT(pCall, 854, return 0);
    (void)pCalled;
    if (!m_pGen) return 0;
    RyCSharpGenerator& gen = *m_pGen;
    JnObj* pReal = pobjGetRealObject();
    std::string strLocation = TargetName(*this, pk_VERB_FncLocatedNme);
    std::string strType = SysValue(*this, pk_VERB_FncTypeSys);
    std::string strLanguage = SysValue(*this, pk_VERB_FncLanguageSys);
    JnObj* pPackage = pReal ? RyFncPackage(pReal).pobjGetHoldingPackage() : nullptr;
    if (pPackage) {
        JnGenObj package(pPackage, pkGetQueryStore(), 0);
        const std::string strPackageLocation = TargetName(package, pk_VERB_PkgLocatedNme);
        // A location on the holding package takes precedence over the function's own.
        if (!strPackageLocation.empty()) strLocation = strPackageLocation;
        if (m_fServiceWrapper) {
            // For a service wrapper the package supplies just what is missing: its language when
            // the function has none, and "Service" as the type.
            if (strLanguage.empty()) strLanguage = SysValue(package, pk_VERB_PkgLanguageSys);
            if (strType.empty()) strType = "Service";
        }
    } else if (fSame(strLanguage, "C#") && strLocation.empty() && !fHasPanel()) {
        // Reached for a function outside a package: a C# function without a location and without a
        // panel takes the default of the build options for this model. Functions with view
        // variables use the server's default.
        JnLocalMdl* pMdl = JnAppLocalMdl();
        const char* pszModel = pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
        strLocation =
            pszGetBuildOption("CSharp build", fHasViewVariables(pReal) ? "DefaultServerLocation" : "DefaultLocation",
                              pszModel)
                .str();
    }
    RyString strPackageName;
    if (pReal) RyFncPackage(pReal).GetPackageName(strPackageName);
    // These texts end up between quotes in the generated source, so a location C:\app has to be
    // written as C:\\app.
    const std::string strPkg = CSharpEscapeLiteral(strPackageName.c_str());
    const char* pszPkg = strPkg.c_str();
    const char* pszImpl = m_strImpl.c_str();
    const std::string strLoc = CSharpEscapeLiteral(strLocation.c_str());
    const std::string strTyp = CSharpEscapeLiteral(strType.c_str());
    const std::string strLng = CSharpEscapeLiteral(strLanguage.c_str());
    gen.Write("\n");
    // The parameter groups and the function are addressed by name: package "P" and function "F"
    // give "P.F_RyIn", "P.F_RyOut" and "P.F_RyFnc". These must agree with the names under which
    // the generated program registers its groups.
    if (m_fDatabase) {
        const std::string strConnection = DbConnectionName();
        if (!strConnection.empty())
            gen.PrintfAt(iCol,
                         "DBMgr.callStoredProcedurex(fnc, getRyVariableGroupX(\"%s.%s_RyIn\"), "
                         "getRyVariableGroupX(\"%s.%s_RyOut\"), \"%s.%s_RyFnc\", \"%s\");\n",
                         pszPkg, pszImpl, pszPkg, pszImpl, pszPkg, pszImpl,
                         CSharpEscapeLiteral(strConnection.c_str()).c_str());
        else
            gen.PrintfAt(iCol,
                         "DBMgr.callStoredProcedurex(fnc, getRyVariableGroupX(\"%s.%s_RyIn\"), "
                         "getRyVariableGroupX(\"%s.%s_RyOut\"), \"%s.%s_RyFnc\");\n",
                         pszPkg, pszImpl, pszPkg, pszImpl, pszPkg, pszImpl);
        // Leaves before the language warning and the run block, neither of which applies to a
        // stored procedure.
        return 1;
    }
    WarnOfOtherLanguage(pCall);
    gen.PrintfAt(iCol, "{\n");
    if (m_fServiceWrapper) {
        char szStub[JnObj::kNameBufLen] = "";
        // A service wrapper is called by its stub name, which takes the place of the generated
        // class name; the other arguments are as for an ordinary function.
        const char* pszStub = pReal ? pReal->pszStubName(szStub, 0, nullptr) : "";
        gen.PrintfAt(iCol + 4,
                     "ryrun = getCallMgr().getRyRunnable(fnc, getRyVariableGroupX(\"%s.%s_RyIn\"), "
                     "getRyVariableGroupX(\"%s.%s_RyOut\"), \"%s\", \"%s\", \"%s\", \"%s\" );\n",
                     pszPkg, pszImpl, pszPkg, pszImpl, CSharpEscapeLiteral(pszStub ? pszStub : "").c_str(),
                     strTyp.c_str(), strLng.c_str(), strLoc.c_str());
    } else {
        gen.PrintfAt(iCol + 4,
                     "ryrun = getCallMgr().getRyRunnable(fnc, getRyVariableGroupX(\"%s.%s_RyIn\"), "
                     "getRyVariableGroupX(\"%s.%s_RyOut\"), \"%s.%s_RyFnc\", \"%s\", \"%s\", \"%s\" );\n",
                     pszPkg, pszImpl, pszPkg, pszImpl, pszPkg, pszImpl, strTyp.c_str(), strLng.c_str(), strLoc.c_str());
    }
    // The generated program tests the result, so a call for which no runnable is obtained is
    // skipped instead of failing on a null reference.
    gen.PrintfAt(iCol + 4, "if(ryrun != null)\n");
    gen.PrintfAt(iCol + 4, "{\n");
    gen.PrintfAt(iCol + 8, "ryrun.RyRun();\n");
    gen.PrintfAt(iCol + 4, "}\n");
    // No line feed follows the brace; a next call starts with its own, written at the top of the
    // output above.
    gen.PrintfAt(iCol, "}");
    return 1;
}
