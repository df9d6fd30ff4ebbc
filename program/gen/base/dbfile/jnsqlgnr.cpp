/*
 * Writes the SQL script of a table: its columns with types, defaults and checks, its primary and
 * foreign keys, and the triggers of its entity. Prepare first makes and checks the symbols of the
 * table and its columns, and GenerateBody then collects the keys and writes the parts in script
 * order. Names pass through the symbol table, so one object keeps one spelling wherever it
 * appears, and a refused name makes the result 0. The flavour chooses between ODBC and Oracle
 * forms of types, literals and constraints. Conditional parts stand between "#OPTION" and
 * "#END_OPTION" lines, and SQL Server variants between IF and ENDIF lines.
 */
#include "program/gen/base/dbfile/jnsqlgnr.h"

#include "program/gen/base/dbfile/jnsqlident.h"

#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngentbl.h"
#include "repository/genobj/jnliteral.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "repository/view/jnenttbl.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/dbfgen.h"
#include "resources/ids/dblanguages.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/generate.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr char kSource[] = "Src\\Gen\\Dbfgen\\Sqltbl";
// Data types, defaults and check clauses start at this column; the single comparisons of a check
// are indented a little further.
constexpr int kTypeColumn = 38;
constexpr int kCompareColumn = 43;

int fSameNoCase(const std::string& str, const char* psz) { return RyStrCmpI(str.c_str(), psz) == 0; }

// The object's bare name, without the additions that pszGetCompName makes; "" when there is no
// query object.
std::string Plain(JnGenObj* pObj)
{
    char szName[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pQry = pObj ? pObj->pkGetQueryObject() : nullptr) pQry->pszGetName(szName);
    return szName;
}

// The returned text is copied into a string before the local buffer goes out of scope. The object
// must not be null.
std::string SysValue(JnGenObj* pObj, JnVerb* pVerb)
{
    char sz[256] = "";
    return pObj->pszGetSysValue(pVerb, sz);
}

// Copies the container into a vector that the caller can keep and walk repeatedly. A null object
// gives an empty list, so callers need no test of their own. fWriteChecks passes a null verb and
// tells the verbs apart itself.
std::vector<JnQryTrp*> Triples(JnQryObj* pQry, JnVerb* pVerb)
{
    std::vector<JnQryTrp*> out;
    if (!pQry) return out;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* p : triples) out.push_back(p);
    return out;
}

// The optionality continuation of a relation triple.
JnQryTrp* pkOptionalityTriple(JnEntRel* pRel)
{
    JnQryTrp* pTriple = pRel ? pRel->pkGetRelationTriple() : nullptr;
    if (!pTriple) return nullptr;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pk_VERB_TrpOptionalitySys, 0, 0);
    return triples.PeekHead();
}

// Needed for table names, because JnSQLSym replaces blanks for kinds 2 to 6 and a table symbol has
// kind 0.
std::string Blanked(std::string str)
{
    std::replace(str.begin(), str.end(), ' ', '_');
    return str;
}

// Largest length for an SQL type code, used by ColumnType to decide on a message; it does not
// shorten the column. Codes without a case of their own, the character types among them, get 254.
int iMaxLength(int eCode)
{
    switch (eCode) {
    case 'B': return 20;
    case 'b': return 2147483647;
    case 'd': return 10;
    case 'f': return 22;
    case 'i': return 11;
    case 'm': return 60;
    case 'n': return 17;
    case 'p': return 19;
    case 's': return 6;
    case 't': return 8;
    default: return 254;
    }
}
} // namespace

// Follows the first continuation triple with the verb; further ones are ignored. Null covers a
// missing triple, verb or continuation alike.
JnQryObj* pkJnContinuationTarget(JnQryTrp* pTriple, JnVerb* pVerb)
{
    if (!pTriple || !pVerb) return nullptr;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pVerb, 0, 0);
    JnQryTrp* pFirst = triples.PeekHead();
    return pFirst ? pFirst->pkGetTarget() : nullptr;
}

// A missing continuation and one with an empty name both give "", so callers cannot tell the two
// apart.
std::string JnContinuationValue(JnQryTrp* pTriple, JnVerb* pVerb)
{
    char szName[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* p = pkJnContinuationTarget(pTriple, pVerb)) p->pszGetName(szName);
    return szName;
}

// ---- The SQL side ----

JnDbfSQLGnr::JnDbfSQLGnr(int iFlavor) : JnDbfGnr(nullptr, nullptr, 0), m_iFlavor(iFlavor)
{
    m_fNoConversion = fJnSQLNoConversion();
    // The symbol table needs the flavour before the first symbol is made, since reserved words are
    // quoted in the symbol's constructor.
    SetSQLFlavor(iFlavor);
}

char* JnDbfSQLGnr::pszGetFileName()
{
    // The result stays readable until the next call on the same thread overwrites the buffer.
    static thread_local char szName[JnGnr::kNameBufLen];
    if (GenObj().fSgtFileName(nullptr)) {
        GetSurrogateName(&GenObj(), szName);
        return szName;
    }
    return JnGnr::pszGetFileName();
}

const char* JnDbfSQLGnr::pszGetDefaultExt() { return RyResText(kTxtSqlDefaultExt); }

const char* JnDbfSQLGnr::pszGetImplKey()
{
    // Indexed by the flavour number, so the order of the languages must match the flavour
    // constants; a number outside 0 to 5 gives "".
    static const int aiKeys[] = {kTxtLanguageODBC, kTxtLanguageOracle,     kTxtLanguageODBCWinNT,
                                 kTxtLanguageJDBC, kTxtLanguageJDBCOracle, kTxtLanguageOracleWinNT};
    return m_iFlavor >= 0 && m_iFlavor < 6 ? RyResText(aiKeys[m_iFlavor]) : "";
}

int JnDbfSQLGnr::Prepare()
{
    const int fResult = JnDbfGnr::Prepare();
    // The object's symbol is made even when the base preparation fails, whereas the column symbols
    // wait for its success.
    if (m_pGenObj) pkGetObjectSymbol(m_pGenObj);
    if (!fResult) return fResult;
    // A name the check refuses could change what the statements do: the object gets no
    // script at all.
    MakeWrittenSymbols();
    if (iGetRefusedNames()) {
        CountError();
        return 0;
    }
    return fResult;
}

void JnDbfSQLGnr::Reset()
{
    JnGnr::Reset();
    // The option is read again here, so a change made since construction reaches the constraint
    // names of the next run.
    m_fNoConversion = fJnSQLNoConversion();
}

void JnDbfSQLGnr::WriteCommentMark(int fNewLine)
{
    if (fNewLine && iGetColumn()) Write("\n");
    Write("-- ");
}

void JnDbfSQLGnr::WriteCommentPrefix() { WriteCommentMark(1); }

// The rule is cut to the room left between the comment mark and the right margin: with a margin of
// 80 and the column at 3 after "-- ", 77 characters remain. When the column is already beyond the
// margin, the rule keeps its full length.
void JnDbfSQLGnr::WriteRuleLine()
{
    SetCommentMode(1);
    WriteCommentMark(1);
    std::string strRule = RyResText(kTxtGenRuleLine);
    const int iRoom = iGetRightMargin() - iGetColumn();
    if (iRoom >= 0 && static_cast<int>(strRule.size()) > iRoom) strRule.resize(static_cast<size_t>(iRoom));
    SetCommentMode(0);
    Write((strRule + "\n").c_str());
}

// A run of other characters becomes one "_", written when the next accepted character arrives. A
// run at the end therefore vanishes, while one at the start leaves a leading "_". With fUpper,
// "Order line (new)" gives ORDER_LINE_NEW: the blank and the " (" each yield one underscore and
// the ")" none. Existing underscores are kept as they are.
std::string JnDbfSQLGnr::ConvertIdentifier(const std::string& str, int fUpper)
{
    std::string out;
    int fRun = 0;
    for (size_t i = 0; i < str.size(); ++i) {
        const auto c = static_cast<unsigned char>(str[i]);
        if (RyIsCharAlphaNumeric(c) || c == '_') {
            if (fRun) out += '_';
            fRun = 0;
            out += static_cast<char>(fUpper ? RyCharUpper(c) : c);
        } else {
            fRun = 1;
        }
    }
    return out;
}

// Returns 0 with an empty owner outside the ODBC family or when the option is not set. The build
// option section depends on the flavour: plain ODBC has a fixed one, the two JDBC flavours share
// the Java section, and the remaining one is composed from the build system's name.
int JnDbfSQLGnr::fGetObjectsOwner(RyString& rOwner)
{
    rOwner = "";
    if (!fIsODBCFamily()) return 0;
    std::string strSection;
    if (m_iFlavor == kSqlODBC)
        strSection = "ODBC";
    else if (m_iFlavor == kSqlJDBC || m_iFlavor == kSqlJDBCOracle)
        strSection = sGenBuildSection(kGenGroupJava);
    else if (JnGenBuildSystems* pSystems = pkGetGenBuildSystems())
        strSection = std::string(pSystems->rsGetSystem(RyResText(kTxtLanguageODBCWinNT), 1).c_str()) + "WINNT ODBC";
    rOwner = pszGetBuildOption(strSection.c_str(), "ObjectsOwner", "");
    return !rOwner.IsEmpty();
}

// An implementation name stored for the language wins and is used unconverted. Otherwise the name
// is built from the model and converted to upper case: the composite name with fFullName, the
// scope's composite name for a scoped attribute, or else the plain name. "Order line" thus becomes
// ORDER_LINE.
std::string JnDbfSQLGnr::SQLName(JnGenObj* pObj, int fFullName)
{
    JnQryObj* pQry = pObj ? pObj->pkGetQueryObject() : nullptr;
    RY_ASSERT(pQry, return "");
    char szName[JnGnr::kNameBufLen] = "";
    pObj->pszGetImplNameUnchanged(szName, Language().c_str(), nullptr);
    std::string strName = szName;
    if (strName.empty()) {
        if (fFullName) {
            strName = CompName(pObj);
        } else if (JnObj* pReal = pObj->pobjGetRealObject();
                   pReal && pReal->pkGetObjType() == pk_TYPE_Attribute && pReal->pobjGetScope()) {
            char szScope[JnQryObj::kNameBufLen] = "";
            JnGenObj scope(pReal->pobjGetScope(), nullptr, 0);
            if (JnQryObj* pScope = scope.pkGetQueryObject()) pScope->pszGetCompName(szScope, 0, 1, 1);
            strName = szScope;
        } else {
            strName = Plain(pObj);
        }
        strName = ConvertIdentifier(strName, 1);
    }
    JnObj* pReal = pObj->pobjGetRealObject();
    RyString strOwner;
    // The owner goes before tables and views, not before columns. It is added after the
    // conversion, which would turn the dot into an underscore.
    if (pReal && (pReal->pkGetObjType() == pk_TYPE_Table || pReal->pkGetObjType() == pk_TYPE_View) &&
        fGetObjectsOwner(strOwner))
        strName = std::string(strOwner.c_str()) + "." + strName;
    return strName;
}

// The buffer must have JnGnr::kNameBufLen bytes; a longer name is cut to fit, with its terminator.
char* JnDbfSQLGnr::pszGetSQLName(JnGenObj* pObj, char* pszBuf, int fFullName)
{
    const std::string str = SQLName(pObj, fFullName);
    std::snprintf(pszBuf, JnGnr::kNameBufLen, "%s", str.c_str());
    return pszBuf;
}

// Unwraps a qualified field to the field it stands for, so that type and length are read from the
// latter. Symbols of other kinds than 2 give null, which ColumnType turns into an empty type.
JnGenFld* JnDbfSQLGnr::pkColumnField(JnGenSym* pColumn)
{
    if (!pColumn || pColumn->iGetKind() != 2) return nullptr;
    JnGenObj* pObj = pColumn->pkGetGenObj();
    if (auto* pQlf = dynamic_cast<JnGenQlfDbfFld*>(pObj)) pObj = pQlf->pkGetField();
    return dynamic_cast<JnGenFld*>(pObj);
}

std::string JnDbfSQLGnr::ColumnType(JnGenSym* pColumn)
{
    JnGenFld* pField = pkColumnField(pColumn);
    if (!pField) return "";
    auto* pDbf = dynamic_cast<JnGenDbfFld*>(pField);
    // A DBMS type named in the model replaces the computed one and is written verbatim, without
    // length or percent signs. A field that includes other fields is excluded from this.
    if (!(pDbf && pDbf->fIncludesFields()))
        if (JnQryObj* pType = pField->pkGetPropertyTarget(pk_VERB_FldDbmsTypeNme)) {
            char szName[JnQryObj::kNameBufLen] = "";
            return pType->pszGetName(szName);
        }
    int eCode = pField->eGetFieldSQLType(fIsOracleFamily());
    int iLen = 0;
    int iDec = 0;
    const int eOwnType = pField->eGetFieldType();
    const int fDateLike = eOwnType == FLD_DATE || eOwnType == FLD_TIME || eOwnType == FLD_TIMESTAMP;
    // Date, time and timestamp fields keep length 0 and skip the length and decimals checks.
    if (!fDateLike) {
        iLen = pField->iGetLength();
        const int iMax = iMaxLength(eCode);
        // The message allows one character more than the table's maximum: with 254, a length of
        // 255 passes silently and 256 is reported. The length itself is left unchanged.
        if ((iLen == 0 || iLen > iMax) && fIsODBCFamily() && pField->eGetFieldSQLType(0) == SQL_VARCHAR &&
            iLen > iMax + 1)
            ErrorLog(kMsgSqlLongVarchar, pColumn->QualifiedText().c_str(), iLen, iMax + 1);
        if (eCode == SQL_FLOAT || eCode == SQL_NUMERIC) {
            iDec = pField->iGetDecimalsLength();
            // Decimals are part of the total length, so 7 decimals in a length of 5 is impossible
            // and fails the object. The type text is still built, so that writing can go on.
            if (iDec > iLen) {
                ErrorLog(kMsgSqlBadDecimals, pColumn->QualifiedText().c_str(), iDec, iLen);
                Fail();
            }
        }
    }
    // This follows the length checks, so the fixed precision is not tested against the field's own
    // length. For Oracle, the big and small integers become the plain integer and money becomes a
    // number of 19 digits with 4 decimals.
    if (fIsOracleFamily()) {
        if (eCode == SQL_BIGINT || eCode == SQL_SMALLINT) eCode = SQL_INTEGER;
        if (eCode == SQL_MONEY) {
            eCode = SQL_NUMERIC;
            iLen = 19;
            iDec = 4;
        }
    }
    // In the ODBC family the type name stands between percent signs with the length outside them,
    // in the form %NAME%(30); other flavours get NAME(30).
    const std::string strFrame = fIsODBCFamily() ? "%" : "";
    const std::string strName = RyResText(
        iJnGetFieldSQLFlavorTypeStringResId(static_cast<FldSQLType>(eCode), fIsODBCFamily() ? kSqlODBC : m_iFlavor, 0));
    char szBuf[512];
    // The cases are the character values of the SQL type codes. Character types carry a length,
    // 'n' carries length and decimals, and the rest stand alone.
    switch (eCode) {
    case 'C':
    case 'V':
    case 'c':
    case 'v':
        std::snprintf(szBuf, sizeof szBuf, "%s%s%s(%d)", strFrame.c_str(), strName.c_str(), strFrame.c_str(), iLen);
        return szBuf;
    case 'n':
        std::snprintf(szBuf, sizeof szBuf, "%s%s%s(%d, %d)", strFrame.c_str(), strName.c_str(), strFrame.c_str(), iLen,
                      iDec);
        return szBuf;
    case 'B':
    case 'b':
    case 'd':
    case 'f':
    case 'i':
    case 'm':
    case 'p':
    case 's':
    case 't': return strFrame + strName + strFrame;
    default:
        // A code without a type fails the object; the rule text merely fills the place of the type
        // in the output.
        ErrorLog(kMsgSqlNoType, pColumn->QualifiedText().c_str());
        Fail();
        return RyResText(kTxtGenRuleLine);
    }
}

// Reads the value according to the field's SQL type, then adds the quoting and the flavour's
// wrapper. For a date, Oracle gets TO_DATE with a mask and the others the ODBC escape { d '...' }.
// A qualified field is unwrapped first, as in pkColumnField.
std::string JnDbfSQLGnr::FormatSQLLiteral(JnGenObj* pField, const char* pszValue)
{
    // An apostrophe inside the value would end the literal early.
    auto quoted = [](const std::string& str) {
        std::string strQuoted = "'";
        for (char c : str) {
            strQuoted += c;
            if (c == '\'') strQuoted += '\'';
        }
        return strQuoted + "'";
    };
    auto* pFld = dynamic_cast<JnGenFld*>(pField);
    if (auto* pQlf = dynamic_cast<JnGenQlfDbfFld*>(pField)) pFld = dynamic_cast<JnGenFld*>(pQlf->pkGetField());
    // Without a field the type is not known: the value is a text.
    if (!pFld) return quoted(pszValue ? pszValue : "");
    const int eCode = pFld->eGetFieldSQLType(fIsOracleFamily());
    // A literal goes into the script only as its field's type reads it: a number unquoted,
    // a date, time or timestamp in its form; one that does not fit fails the object.
    const int fQuoted = eCode && std::strchr("CVcdptv", eCode);
    const int fNumeric = pFld->eGetFieldType() == FLD_NUMERIC;
    // The reading mode follows the SQL type: numbers for unquoted types, separate modes for date,
    // time and timestamp, and 0 for text. Length and decimals are passed on for numeric fields and
    // are 0 otherwise.
    const int eRead = !fQuoted ? 'n' : eCode == 'd' ? 'd' : eCode == 't' ? 't' : eCode == 'p' ? 'z' : 0;
    const JnLiteral literal =
        JnReadLiteral(eRead, fNumeric ? pFld->iGetLength() : 0, fNumeric ? pFld->iGetDecimalsLength() : 0, pszValue);
    // The misfit is logged, counted and marked as a failure; NULL takes the literal's place so
    // that the caller can finish its line.
    if (!literal.fFits) {
        JnObj* pReal = pFld->pobjGetRealObject();
        ErrorLog(kMsgLiteralMisfit, pszValue, pReal ? pReal->pszGetName() : "", literal.strWhy.c_str());
        CountError();
        Fail();
        return "NULL";
    }
    if (!fQuoted) return literal.strText;
    // Quoting works on the text that JnReadLiteral returned, not on the value as passed in.
    const std::string strQuoted = quoted(literal.strText);
    if (fIsOracleFamily()) {
        const char* pszMask = eCode == 'd'   ? "'YYYY-MM-DD'"
                              : eCode == 'p' ? "'YYYY-MM-DD HH24:MI:SS'"
                              : eCode == 't' ? "'HH24:MI:SS'"
                                             : nullptr;
        if (pszMask) return "TO_DATE( " + strQuoted + ", " + pszMask + " )";
        return strQuoted;
    }
    const int eOdbc = pFld->eGetFieldSQLType(0);
    if (eOdbc == 'd') return "{ d " + strQuoted + " }";
    if (eOdbc == 'p') return "{ ts " + strQuoted + " }";
    if (eOdbc == 't') return "{ t " + strQuoted + " }";
    return strQuoted;
}

const char* JnDbfSQLGnr::pszGetCompareOperator(JnVerb* pVerb)
{
    struct Op {
        JnVerb* a;
        JnVerb* b;
        JnVerb* c;
        const char* psz;
    };
    // The table is built on each call and so takes the verb pointers as they are at that moment. A
    // row joins the "is", "may" and field comparison verbs of one operator.
    const Op aOps[] = {
        {pk_VERB_SteIsEQVal, pk_VERB_SteMayEQVal, pk_VERB_TrpEqFld, "="},
        {pk_VERB_SteIsNEVal, pk_VERB_SteMayNEVal, pk_VERB_TrpNeFld, "<>"},
        {pk_VERB_SteIsLTVal, pk_VERB_SteMayLTVal, pk_VERB_TrpLtFld, "<"},
        {pk_VERB_SteIsLEVal, pk_VERB_SteMayLEVal, pk_VERB_TrpLeFld, "<="},
        {pk_VERB_SteIsGTVal, pk_VERB_SteMayGTVal, pk_VERB_TrpGtFld, ">"},
        {pk_VERB_SteIsGEVal, pk_VERB_SteMayGEVal, pk_VERB_TrpGeFld, ">="},
    };
    for (const Op& op : aOps)
        if (pVerb && (pVerb == op.a || pVerb == op.b || pVerb == op.c)) return op.psz;
    // Only verbs of the table reach here.
    return "=";
}

// iType is 0 for a primary key, 1 for a foreign key and 2 for a check. A name given in the model
// wins; otherwise the base name gets a suffix. A derived name is built for at most 32 characters:
// 29 of the base and 3 of "_PK", "_FK" or "_CK".
std::string JnDbfSQLGnr::ConstraintName(JnGenSym* pBase, JnQryTrp* pTriple, int iType)
{
    JnVerb* apVerbs[] = {pk_VERB_TrpConstraintUnqNme, pk_VERB_TrpConstraintOptNme, pk_VERB_TrpConstraintNme};
    if (iType >= 0 && iType < 3)
        if (JnQryObj* pGiven = pkJnContinuationTarget(pTriple, apVerbs[iType])) {
            // Making a symbol of the given name puts it through the name check; a refusal raises
            // the count that GenerateBody tests at its end.
            char szName[JnQryObj::kNameBufLen] = "";
            // Checked as a name of the script: it is written as the model gives it.
            return pkAddSQLSymbol(0, m_pGenObj, pBase, pGiven->pszGetName(szName), 0)->pszGetName();
        }
    auto* pSQLBase = dynamic_cast<JnSQLSym*>(pBase);
    // The plain name is taken because a reserved word's closing quote would otherwise stand before
    // the suffix.
    std::string strBase = pSQLBase ? pSQLBase->rkGetPlainName() : pBase ? pBase->pszGetName() : "";
    if (strBase.size() > 29) strBase.resize(29);
    if (!m_fNoConversion) {
        RyString str(strBase.c_str());
        strBase = pszConvertBadChars(str);
    }
    static const char* const apszSuffix[] = {"_PK", "_FK", "_CK"};
    // Derived foreign key names are numbered from the second on. For "_2" the base may keep 32 - 2
    // - 3 = 27 characters, for "_10" 26, so that count and suffix still fit into 32.
    if (iType == 1 && ++m_iConstraintCount > 1) {
        const std::string strCount = "_" + std::to_string(m_iConstraintCount);
        const size_t iRoom = 32 - strCount.size() - 3;
        if (strBase.size() > iRoom) strBase.resize(iRoom);
        strBase += strCount;
    }
    return strBase + (iType >= 0 && iType < 3 ? apszSuffix[iType] : "");
}

// A symbol of kind 3 names a key field, which must also be a column of the table. The symbol is
// added before that test because the message uses its qualified text, and it is returned even when
// the object fails.
JnGenSym* JnDbfSQLGnr::pkAddCheckedSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName,
                                          int fCheckDuplicate)
{
    JnGenSym* pSym = pkAddSQLSymbol(iKind, pObj, pQualifier, pszName, fCheckDuplicate);
    if (iKind == 3) {
        JnObj* pReal = pObj->pobjGetRealObject();
        if (!pkFindColumnByReal(pReal)) {
            ErrorLog(kMsgSqlKeyNotInTable, pSym->QualifiedText().c_str());
            Fail();
        }
    }
    return pSym;
}

// Reusing the first symbol matters beyond the name: column symbols are looked up by the pointer of
// their qualifier, so a second table symbol would make the columns appear unknown.
JnGenSym* JnDbfSQLGnr::pkGetObjectSymbol(JnGenObj* pObj)
{
    if (JnGenSym* p = pkFindSymbol(0, pObj, nullptr)) return p;
    return pkAddSQLSymbol(0, pObj, nullptr, SQLName(pObj, 1).c_str(), 0);
}

// Symbols are filed under pField whatever the kind, which is why the search comes first and uses
// that field. An external name has precedence over one built by SQLName. The full composite name
// is requested unless the column has an attribute that is not real.
JnGenSym* JnDbfSQLGnr::pkGetColumnSymbol(int iKind, JnDbfColumn* pColumn, JnGenSym* pQualifier, int fCheckDuplicate)
{
    if (JnGenSym* p = pkFindSymbol(iKind, pColumn->pField, pQualifier)) return p;
    const int fFull = !(pColumn->pAttribute && !pColumn->pAttribute->fIsReal());
    std::string strName;
    auto* pTbl = pColumn->pTable ? dynamic_cast<JnGenTbl*>(pColumn->pTable->pGenObj) : nullptr;
    auto nameOf = [](JnObj* p) { return p ? std::string(p->pszGetName()) : std::string(); };
    // Kind 6 names the base field instead of the column's own: by the column's external name when
    // both fields are the same, otherwise by the external name the table holds for the base field.
    // SQLName is the fallback when neither gives a name.
    if (iKind == 6) {
        if (pColumn->pField == pColumn->pBaseField && pColumn->pExternalName)
            strName = nameOf(pColumn->pExternalName);
        else if (pColumn->pBaseField != pColumn->pField && pTbl)
            strName = nameOf(pTbl->pobjGetExternalFieldName(pColumn->pBaseField));
        if (strName.empty()) strName = SQLName(pColumn->pBaseField, fFull);
    } else {
        strName = pColumn->pExternalName ? nameOf(pColumn->pExternalName) : SQLName(pColumn->pField, fFull);
    }
    return pkAddCheckedSymbol(iKind, pColumn->pField, pQualifier, strName.c_str(), fCheckDuplicate);
}

// ---- The referenced table ----

JnRefTblInfo::JnRefTblInfo(JnObj* pTable, JnQrySto* pStore) : JnDbfGnr(pTable, pStore, 255)
{
    // Preparation happens in the constructor, so users have to ask fIsPrepared before they read
    // the columns. A virtual call made here does not reach overrides of a further derived class.
    m_fPrepared = Prepare();
    if (!m_fPrepared) CountError();
}

// ---- The table script ----

JnSQLTblGnr::JnSQLTblGnr(JnObj* pTable, int iFlavor) : JnDbfGnr(pTable, nullptr, 255), JnDbfSQLGnr(iFlavor) {}

// Fills m_primaryKey with the columns in key order, from the attributes of the owning and "known
// by" relations. WriteColumn needs the list for NOT NULL and WritePrimaryKey for the column list.
// Without an entity the list stays empty and no key is written.
void JnSQLTblGnr::CollectPrimaryKey()
{
    m_primaryKey.clear();
    JnGenTbl* pGenTbl = pkGetGenTbl();
    JnEnt* pEnt = pGenTbl && pGenTbl->pkGetTable() ? pGenTbl->pkGetTable()->pkGetEntity() : nullptr;
    if (!pEnt) return;
    pEnt->Expand();
    std::vector<JnEntRel*> relations;
    for (Rel_Group g : {Rel_OwnedBy, Rel_KnownBy})
        for (JnEntRel* pRel : pEnt->rkGetRelations(g)) relations.push_back(pRel);
    // The stable sort keeps relations of equal rank in the order they were gathered, owning
    // relations first, so the key order is reproducible.
    std::stable_sort(relations.begin(), relations.end(),
                     [](JnEntRel* a, JnEntRel* b) { return iJnSortEntRelsByRank(a, b) < 0; });
    for (JnEntRel* pRel : relations)
        for (JnEntAtr* pAttr : pRel->rkAttributes()) {
            // Shared and redirected attributes are represented by another attribute's column, and
            // derived or unreal ones add nothing of their own to the key.
            if (!pAttr->fIsReal() || pAttr->fIsDerived() || pAttr->pkGetSharedAttr() || pAttr->pkGetRedirectionAttr())
                continue;
            std::vector<JnGenObj*> atoms;
            GetAttrAtomicFields(pAttr, atoms);
            // An attribute may consist of several atomic fields, each with a column. Atoms without
            // a column are passed over, and a column already in the key is not entered again.
            for (JnGenObj* pAtom : atoms)
                if (JnDbfColumn* pColumn = pkFindColumnByReal(pAtom->pobjGetRealObject()))
                    if (std::find(m_primaryKey.begin(), m_primaryKey.end(), pColumn) == m_primaryKey.end())
                        m_primaryKey.push_back(pColumn);
        }
}

// Collects the relations that become foreign keys, each with the table it refers to and whether
// deletes cascade. Optional relations are left out, as are those whose entity has no suitable
// table. Nothing is written here; WriteForeignKey may still drop an entry.
void JnSQLTblGnr::CollectForeignKeys()
{
    m_foreignKeys.clear();
    JnGenTbl* pGenTbl = pkGetGenTbl();
    JnEnt* pEnt = pGenTbl && pGenTbl->pkGetTable() ? pGenTbl->pkGetTable()->pkGetEntity() : nullptr;
    if (!pEnt) return;
    const int fDatabaseDependencies =
        fSameNoCase(SysValue(m_pGenObj, pk_VERB_TblDependenciesSys), RyResText(kTxtDefaultsDatabase));
    for (Rel_Group g : {Rel_OwnedBy, Rel_RefersTo})
        for (JnEntRel* pRel : pEnt->rkGetRelations(g)) {
            JnQryTrp* pTriple = pRel->pkGetRelationTriple();
            if (!pTriple) continue;
            if (fSameNoCase(JnContinuationValue(pTriple, pk_VERB_TrpOptionalitySys),
                            RyResText(kTxtOptionalityOptional)))
                continue;
            // The related entity's table of an SQL language: an entity may have a DDS table
            // beside it.
            JnQryObj* pTable = nullptr;
            const std::string strOwnLanguage = SysValue(m_pGenObj, pk_VERB_TblLanguageSys);
            for (JnQryTrp* pTbl : Triples(pTriple->pkGetTarget(), pk_VERB_EntTableTbl)) {
                JnQryObj* pTarget = pTbl->pkGetTarget();
                if (!pTarget) continue;
                JnGenObj gen(pTarget, 0, 0);
                const std::string strLanguage = SysValue(&gen, pk_VERB_TblLanguageSys);
                if (fSameNoCase(strLanguage, RyResText(kTxtLanguageDDS))) continue;
                // A table of the script's own language goes before the others.
                if (!pTable || fSameNoCase(strLanguage, strOwnLanguage.c_str())) pTable = pTarget;
                if (fSameNoCase(strLanguage, strOwnLanguage.c_str())) break;
            }
            if (!pTable) continue;
            // A cascade needs two settings: the table leaves dependencies to the database and the
            // relation's own dependency is delete.
            const int fDelete =
                fDatabaseDependencies &&
                fSameNoCase(JnContinuationValue(pTriple, pk_VERB_TrpDependencySys), RyResText(kTxtDependencyDelete));
            m_foreignKeys.push_back({pRel, pTable, fDelete});
        }
}

// Writes the table block from "#BEGIN TABLE" to "#END", then the triggers as blocks of their own.
// Columns are separated by commas after them, whereas the key constraints bring their comma in
// front, so the last column can end without knowing whether a key follows.
int JnSQLTblGnr::GenerateBody()
{
    JnGenSym* pTableSym = pkGetObjectSymbol(m_pGenObj);
    // The blanks are replaced once here, and the result also serves the ON clauses of the
    // triggers.
    m_strName = Blanked(pTableSym->pszGetName());
    m_fEnforce = std::atoi(pszGetBuildOption("Options", "EnforceConstraints", "0").c_str());
    m_fBlobSeen = 0;
    WriteHeader();
    Write("\n");
    WriteAt(0, ("#BEGIN TABLE " + m_strName + "\n").c_str());
    WriteAt(0, ("CREATE TABLE " + m_strName + " (\n").c_str());
    CollectForeignKeys();
    const std::string strUnique = SysValue(m_pGenObj, pk_VERB_TblUniqueSys);
    // A missing unique property counts as yes; another value than yes suppresses the key clause.
    const int fWritePK = strUnique.empty() || strUnique == RyResText(kTxtComYes);
    // This must come before the columns are written, because WriteColumn looks a column up in the
    // key list to decide on NOT NULL. It runs even if the key clause is suppressed.
    CollectPrimaryKey();
    for (size_t i = 0; i < m_columns.size(); ++i) WriteColumn(m_columns[i], pTableSym, i + 1 == m_columns.size());
    CheckColumns();
    if (fWritePK && !m_primaryKey.empty()) {
        WritePrimaryKey(pTableSym);
        Write("\n");
    }
    m_primaryKey.clear();
    for (ForeignKey& key : m_foreignKeys) WriteForeignKey(key, pTableSym);
    // A DBMS source given for the table is written in place of the closing parenthesis.
    if (m_pGenObj->pkGetPropertyTarget(pk_VERB_TblDbmsSrc))
        WriteDbmsSource(m_pGenObj, pk_VERB_TblDbmsSrc, m_strName.c_str());
    else
        WriteAt(0, ")");
    if (iGetColumn()) Write("\n");
    WriteAt(0, "#END\n");
    Write("\n");
    WriteTriggers();
    // A name refused while the body was written leaves no script.
    return iGetRefusedNames() ? 0 : m_fOk;
}

void JnSQLTblGnr::MakeWrittenSymbols()
{
    JnGenSym* pTableSym = pkGetObjectSymbol(m_pGenObj);
    // Kind, field and qualifier are the same as in WriteColumn, which therefore finds these
    // symbols again and does not count a refused name a second time.
    for (JnDbfColumn* pColumn : m_columns) pkGetColumnSymbol(2, pColumn, pTableSym, 1);
}

namespace {
// A line of its own at the column.
void OwnLine(JnGnr& gnr, int iCol, const std::string& str)
{
    if (gnr.iGetColumn()) gnr.Write("\n");
    gnr.WriteAt(iCol, str.c_str());
}
} // namespace

// Writes name, type and options of one column, then the separator. fOption records that the column
// ended with an option block, which decides where the comma goes; fNotNull keeps fWriteChecks from
// writing NOT NULL again.
void JnSQLTblGnr::WriteColumn(JnDbfColumn* pColumn, JnGenSym* pTableSym, int fLast)
{
    JnGenSym* pSym = pkGetColumnSymbol(2, pColumn, pTableSym, 1);
    auto* pField = dynamic_cast<JnGenFld*>(pColumn->pField);
    if (auto* pQlf = dynamic_cast<JnGenQlfDbfFld*>(pColumn->pField))
        pField = dynamic_cast<JnGenFld*>(pQlf->pkGetField());
    WriteAt(4, pSym->pszGetName());
    // A name that reaches the type column pushes the type to the next line, so the two do not run
    // together.
    if (iGetColumn() >= kTypeColumn) Write("\n");
    WriteAt(kTypeColumn, ColumnType(pSym).c_str());
    // The counter advances for BLOB fields alone, thanks to the order of the tests: the first is
    // silent and later ones are reported.
    if (pField && pField->eGetFieldType() == FLD_BLOB && m_fBlobSeen++) ErrorLog(kMsgTblOneBlob);
    int fOption = 0;
    int fNotNull = 0;
    // This applies to the ODBC family. With EnforceConstraints the NOT NULL follows the type
    // directly; otherwise it stands in an option block.
    if (fIsODBCFamily() && pColumn->pAttribute && pColumn->pAttribute->fIsKey() &&
        std::find(m_primaryKey.begin(), m_primaryKey.end(), pColumn) != m_primaryKey.end()) {
        if (m_fEnforce) {
            Write(" NOT NULL");
        } else {
            OwnLine(*this, 0, "#OPTION CK");
            OwnLine(*this, kTypeColumn, "NOT NULL");
            OwnLine(*this, 0, "#END_OPTION");
            fOption = 1;
        }
        fNotNull = 1;
    }
    if (pField && fSameNoCase(SysValue(m_pGenObj, pk_VERB_TblDefaultsSys), RyResText(kTxtDefaultsDatabase))) {
        char szDefault[256] = "";
        if (pField->fGetDefaultValue(szDefault)) {
            JnQryObj* pDefault = pField->pkGetPropertyTarget(pk_VERB_FldDefaultVal);
            JnObj* pReal = pDefault ? pDefault->pobjGetBaseReal() : nullptr;
            int fSpecial = 0;
            // Looks for the default among the field's special values. One that has no text is
            // skipped below, as there would be nothing to write after DEFAULT; one with text is
            // written like an ordinary value.
            for (int e = SFV_NULL; e <= SFV_HIGH && pReal; ++e)
                if (pField->pGetSpecialValue(e) == pReal) fSpecial = 1;
            if (!fSpecial || *szDefault) {
                OwnLine(*this, 0, "#OPTION DF");
                OwnLine(*this, kTypeColumn, "DEFAULT " + FormatSQLLiteral(pColumn->pField, szDefault));
                OwnLine(*this, 0, "#END_OPTION");
                fOption = 1;
            }
        }
    }
    if (pField && pField->pkGetQryPropObject() && fWriteChecks(pColumn, pSym, fNotNull)) fOption = 1;
    const int fDbmsSource = pField && pField->pkGetPropertyTarget(pk_VERB_FldDbmsSrc);
    // After an option block the comma needs its own line, since it would otherwise land behind
    // "#END_OPTION". The last column gets none, and neither does a column followed by its DBMS
    // source.
    if (!fLast && !fDbmsSource) {
        if (fOption)
            OwnLine(*this, 4, ",");
        else
            Write(",");
    }
    if (fDbmsSource) WriteDbmsSource(pField, pk_VERB_FldDbmsSrc, pSym->pszGetName());
    if (iGetColumn()) Write("\n");
    Write("\n");
}

// Writes a CHECK clause for a constrained state of the field, or NOT NULL for a state about the
// null value. The result tells WriteColumn whether an option block was written; rfNotNull comes in
// as the state so far and is set when NOT NULL is added.
int JnSQLTblGnr::fWriteChecks(JnDbfColumn* pColumn, JnGenSym* pSym, int& rfNotNull)
{
    auto* pField = dynamic_cast<JnGenFld*>(pColumn->pField);
    if (auto* pQlf = dynamic_cast<JnGenQlfDbfFld*>(pColumn->pField))
        pField = dynamic_cast<JnGenFld*>(pQlf->pkGetField());
    if (!pField) return 0;
    int fWritten = 0;
    JnQryObj* pNull = pField->pkGetPropertyTarget(pk_VERB_FldNullVal);
    for (JnQryTrp* pConstrained : Triples(pField->pkGetQryPropObject(), pk_VERB_FldConstrainedSte)) {
        JnQryObj* pState = pConstrained->pkGetTarget();
        if (!pState) continue;
        const std::vector<JnQryTrp*> stateTriples = Triples(pState, nullptr);
        // The name is determined before the kind of state is known, so a given name is checked
        // even when no constraint is written with it.
        const std::string strConstraint = ConstraintName(pSym, pConstrained, 2);
        int fTargetsNull = 0;
        // Without the test of pNull, a triple that has no target would match a field that has no
        // null value.
        for (JnQryTrp* p : stateTriples)
            if (pNull && p->pkGetTarget() == pNull) fTargetsNull = 1;
        if (fTargetsNull) {
            // States that mention the null value never reach the CHECK part. Of their triples, "is
            // not equal" to null leads to NOT NULL, once per column; for Oracle it carries the
            // constraint name.
            for (JnQryTrp* p : stateTriples)
                if (p->pkGetTarget() == pNull && p->pkGetVerb() == pk_VERB_SteIsNEVal && !rfNotNull) {
                    OwnLine(*this, 0, "#OPTION CK");
                    OwnLine(*this, kTypeColumn,
                            fIsOracleFamily() ? "CONSTRAINT " + strConstraint + " NOT NULL" : std::string("NOT NULL"));
                    OwnLine(*this, 0, "#END_OPTION");
                    rfNotNull = 1;
                    fWritten = 1;
                }
            continue;
        }
        OwnLine(*this, 0, "#OPTION CK");
        // In the ODBC family the constraint name has a nested option block, so the CHECK can stand
        // without it; Oracle takes both on one line.
        if (fIsODBCFamily()) {
            OwnLine(*this, 1, "#OPTION CN");
            OwnLine(*this, kTypeColumn, "CONSTRAINT " + strConstraint);
            OwnLine(*this, 1, "#END_OPTION");
            OwnLine(*this, kTypeColumn, "CHECK (");
        } else {
            OwnLine(*this, kTypeColumn, "CONSTRAINT " + strConstraint + " CHECK (");
        }
        fWritten = 1;
        int fFirst = 1;
        int fStopped = 0;
        // Writes the connector at the end of the previous comparison's line, and nothing before
        // the first one.
        auto connect = [&](const char* pszConnector) {
            if (!fFirst) Write(pszConnector);
            fFirst = 0;
        };
        for (JnQryTrp* p : stateTriples) {
            JnVerb* pVerb = p->pkGetVerb();
            // The verb without a value stands for the field's list of values: the values A and B
            // give ( X = 'A' ) OR ( X = 'B' ).
            if (pVerb == pk_VERB_SteMaySys) {
                JnContainer<JnObj> values;
                if (!pField->iGetValues(values)) {
                    char szState[JnQryObj::kNameBufLen] = "";
                    ErrorLog(kMsgSqlStateNoValues, pSym->pszGetName(), pState->pszGetName(szState));
                    fStopped = 1;
                    break;
                }
                for (JnObj* pValue : values) {
                    connect(" OR");
                    WriteComparison(pSym, pField, "=", pValue);
                }
                continue;
            }
            const int fIs = pVerb == pk_VERB_SteIsEQVal || pVerb == pk_VERB_SteIsNEVal || pVerb == pk_VERB_SteIsLTVal ||
                            pVerb == pk_VERB_SteIsLEVal || pVerb == pk_VERB_SteIsGTVal || pVerb == pk_VERB_SteIsGEVal;
            const int fMay = pVerb == pk_VERB_SteMayEQVal || pVerb == pk_VERB_SteMayNEVal ||
                             pVerb == pk_VERB_SteMayLTVal || pVerb == pk_VERB_SteMayLEVal ||
                             pVerb == pk_VERB_SteMayGTVal || pVerb == pk_VERB_SteMayGEVal;
            if (!fIs && !fMay) continue;
            JnObj* pValue = p->pkGetTarget() ? p->pkGetTarget()->pobjGetBaseReal() : nullptr;
            if (!pValue) continue;
            // "Is" conditions are joined by AND and "may" conditions by OR, so a range from 1 to 9
            // reads ( X >= 1 ) AND ( X <= 9 ). The connector belongs to the comparison that
            // follows it.
            connect(fIs ? " AND" : " OR");
            WriteComparison(pSym, pField, pszGetCompareOperator(pVerb), pValue);
        }
        if (fStopped) continue;
        OwnLine(*this, kTypeColumn, ")");
        OwnLine(*this, 0, "#END_OPTION");
        Write("\n");
    }
    return fWritten;
}

// Writes one comparison in parentheses, with the value read through the field so that it gets the
// field's literal form. A time column of the ODBC family needs two variants, because the SQL
// Server branch compares the column as text, converted with style 108 (hh:mi:ss).
void JnSQLTblGnr::WriteComparison(JnGenSym* pSym, JnGenFld* pField, const char* pszOperator, JnObj* pValue)
{
    RY_ASSERT(pSym, return);
    RyString strValue;
    pField->GetValue(pValue, strValue, nullptr);
    const std::string strLiteral = FormatSQLLiteral(pField, strValue.c_str());
    const std::string strLine = std::string("( ") + pSym->pszGetName() + " " + pszOperator + " " + strLiteral + " )";
    if (fIsODBCFamily() && pField->eGetFieldSQLType(0) == SQL_TIME) {
        OwnLine(*this, 0, "IF (NOT_SQL_SERVER)");
        OwnLine(*this, kCompareColumn, strLine);
        OwnLine(*this, 0, "ELSE (NOT_SQL_SERVER)");
        OwnLine(*this, kCompareColumn,
                std::string("( CONVERT(char(10),") + pSym->pszGetName() + ", 108) " + pszOperator + " " + strLiteral +
                    " )");
        OwnLine(*this, 0, "ENDIF (NOT_SQL_SERVER)");
        return;
    }
    OwnLine(*this, kCompareColumn, strLine);
}

// Writes the clause with its leading comma inside the option block, so both are kept or dropped
// together. Callers make sure the key is not empty. The columns appear in the order of
// CollectPrimaryKey.
void JnSQLTblGnr::WritePrimaryKey(JnGenSym* pTableSym)
{
    JnQryTrp* pUnique = nullptr;
    if (JnQryObj* pProp = m_pGenObj->pkGetQryPropObject()) {
        // A key name given in the model hangs on the first unique triple; with none,
        // ConstraintName derives one from the table.
        std::vector<JnQryTrp*> unique = Triples(pProp, pk_VERB_TblUniqueSys);
        if (!unique.empty()) pUnique = unique.front();
    }
    OwnLine(*this, 0, "#OPTION PK");
    OwnLine(*this, 4, ",");
    OwnLine(*this, 1, "#OPTION CN");
    OwnLine(*this, 4, "CONSTRAINT " + ConstraintName(pTableSym, pUnique, 0));
    OwnLine(*this, 1, "#END_OPTION");
    OwnLine(*this, 4, "PRIMARY KEY (");
    for (size_t i = 0; i < m_primaryKey.size(); ++i) {
        JnGenSym* pSym = pkGetColumnSymbol(2, m_primaryKey[i], pTableSym, 1);
        OwnLine(*this, 9, std::string(pSym->pszGetName()) + (i + 1 < m_primaryKey.size() ? "," : ""));
    }
    OwnLine(*this, 4, ")");
    OwnLine(*this, 0, "#END_OPTION");
}

// Everything that can rule out the key on this table's side is settled before the first line is
// written, so a key dropped there leaves no partial clause. The referenced table is prepared
// separately to learn its columns and their order.
void JnSQLTblGnr::WriteForeignKey(ForeignKey& key, JnGenSym* pTableSym)
{
    JnObj* pRefReal = key.pTable->pobjGetBaseReal();
    std::unique_ptr<JnRefTblInfo> pInfo;
    if (pRefReal) pInfo = std::make_unique<JnRefTblInfo>(pRefReal, m_pGenObj->pkGetQueryStore());
    if (!pInfo || !pInfo->fIsPrepared()) {
        char szRef[JnQryObj::kNameBufLen] = "";
        key.pTable->pszGetCompName(szRef, 0, 1, 1);
        ErrorLog(kMsgTblRefersToErrors, CompName(m_pGenObj).c_str(), szRef);
        return;
    }
    // The table symbol keeps a pointer to this object, so it must outlive this method; AddGenObj
    // registers it with the generator.
    auto* pRefTbl = new JnGenTbl(key.pTable);
    AddGenObj(pRefTbl);
    JnGenSym* pRefSym = pkGetObjectSymbol(pRefTbl);
    const std::string strRef = Blanked(pRefSym->pszGetName());
    // A table marked as not unique gets no primary key from GenerateBody, so there is nothing for
    // a foreign key to refer to.
    if (SysValue(pRefTbl, pk_VERB_TblUniqueSys) == RyResText(kTxtComNo)) {
        ErrorLog(kMsgSqlFkUniqueNo, m_strName.c_str(), strRef.c_str());
        return;
    }
    struct Pair {
        JnObj* pRef;
        JnObj* pOwn;
        size_t iPos;
    };
    std::vector<Pair> pairs;
    auto& refColumns = pInfo->rkGetColumns();
    for (JnEntAtr* pAttr : key.pRelation->rkAttributes()) {
        if (!pAttr->fIsReal()) continue;
        // The column of this table belongs to the shared or redirected attribute if there is one.
        // The referenced side comes from the attribute that was copied.
        JnEntAtr* pOwnAttr = pAttr->pkGetSharedAttr()        ? pAttr->pkGetSharedAttr()
                             : pAttr->pkGetRedirectionAttr() ? pAttr->pkGetRedirectionAttr()
                                                             : pAttr;
        JnContainer<JnObj> refAtoms;
        JnContainer<JnObj> ownAtoms;
        if (pAttr->pkGetCopied()) pAttr->pkGetCopied()->iGetRealAtomObjects(refAtoms);
        pOwnAttr->iGetRealAtomObjects(ownAtoms);
        std::vector<JnObj*> refs(refAtoms.begin(), refAtoms.end());
        std::vector<JnObj*> owns(ownAtoms.begin(), ownAtoms.end());
        // Atoms are matched by position as far as both lists reach. The position counts from 1; an
        // atom not among, say, 3 referenced columns gets 4 and is sorted to the end.
        for (size_t i = 0; i < refs.size() && i < owns.size(); ++i) {
            size_t iPos = refColumns.size() + 1;
            for (size_t c = 0; c < refColumns.size(); ++c)
                if (refColumns[c]->pField->pobjGetRealObject() == refs[i]) iPos = c + 1;
            pairs.push_back({refs[i], owns[i], iPos});
        }
    }
    // Sorting by the referenced table's column order moves both halves of a pair together, so the
    // FOREIGN KEY and REFERENCES lists correspond entry by entry.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.iPos < b.iPos; });
    std::vector<JnDbfColumn*> ownColumns;
    for (const Pair& pair : pairs) {
        JnDbfColumn* pColumn = pkFindGenObj(pair.pOwn) ? pkFindColumnByReal(pair.pOwn) : nullptr;
        if (!pColumn) return;
        ownColumns.push_back(pColumn);
    }
    if (ownColumns.empty()) return;
    OwnLine(*this, 0, "#OPTION FK");
    OwnLine(*this, 4, ",");
    OwnLine(*this, 1, "#OPTION CN");
    // The name is requested after the early returns, so a dropped key does not use up a number in
    // the derived names.
    OwnLine(*this, 4, "CONSTRAINT " + ConstraintName(pTableSym, pkOptionalityTriple(key.pRelation), 1));
    OwnLine(*this, 1, "#END_OPTION");
    OwnLine(*this, 4, "FOREIGN KEY (");
    for (size_t i = 0; i < ownColumns.size(); ++i) {
        JnGenSym* pSym = pkGetColumnSymbol(2, ownColumns[i], pTableSym, 1);
        OwnLine(*this, 9, std::string(pSym->pszGetName()) + (i + 1 < ownColumns.size() ? "," : ""));
    }
    OwnLine(*this, 4, ")");
    OwnLine(*this, 4, "REFERENCES " + strRef + " (");
    std::vector<std::string> refNames;
    for (const Pair& pair : pairs) {
        JnDbfColumn* pRefColumn = pInfo->pkFindGenObj(pair.pRef) ? pInfo->pkFindColumnByReal(pair.pRef) : nullptr;
        if (!pRefColumn) {
            ErrorLog(kMsgSqlFkFieldErrors, pair.pRef->pszGetName(), Plain(pRefTbl).c_str());
            continue;
        }
        // A temporary column with the same field as its base, so pkGetColumnSymbol yields the
        // plain column name. The referenced table's symbol as qualifier keeps it apart from a
        // column of this table.
        JnDbfColumn column(pRefColumn->pField, nullptr, pRefColumn->pField, pRefColumn->pAttribute);
        column.pExternalName = pRefColumn->pExternalName;
        refNames.push_back(pkGetColumnSymbol(2, &column, pRefSym, 0)->pszGetName());
    }
    for (size_t i = 0; i < refNames.size(); ++i) OwnLine(*this, 9, refNames[i] + (i + 1 < refNames.size() ? "," : ""));
    OwnLine(*this, 4, std::string(")") + (key.fDeleteDependents ? " ON DELETE CASCADE" : ""));
    OwnLine(*this, 0, "#END_OPTION");
    Write("\n");
}

// ---- Triggers ----

void JnSQLTblGnr::WriteTriggers()
{
    JnGenTbl* pGenTbl = pkGetGenTbl();
    JnEnt* pEnt = pGenTbl && pGenTbl->pkGetTable() ? pGenTbl->pkGetTable()->pkGetEntity() : nullptr;
    if (!pEnt) return;
    for (JnQryTrp* pTrigger : Triples(pEnt->pkGetQueryObject(), pk_VERB_EntTriggerNme)) {
        const std::string strBefore = JnContinuationValue(pTrigger, pk_VERB_TrpBeforeSys);
        const std::string strAfter = JnContinuationValue(pTrigger, pk_VERB_TrpAfterSys);
        if (strBefore.empty() && strAfter.empty()) {
            char szName[JnQryObj::kNameBufLen] = "";
            if (pTrigger->pkGetTarget()) pTrigger->pkGetTarget()->pszGetName(szName);
            ErrorLog(kMsgTrgNoTiming, szName, Plain(m_pGenObj).c_str());
            continue;
        }
        if (!strBefore.empty()) WriteTrigger(pTrigger, "BEFORE", strBefore);
        if (!strAfter.empty()) WriteTrigger(pTrigger, "AFTER", strAfter);
    }
}

// Collects the columns named in the trigger's OF part, first from fields and then from relations.
// It returns 0 when a name does not lead to a column or none were named; rOut may then be partly
// filled. The table and its entity must exist, which WriteTriggers has tested.
int JnSQLTblGnr::fTriggerColumns(JnQryTrp* pTrigger, const std::string& strTrigger, std::vector<JnDbfColumn*>& rOut)
{
    JnGenTbl* pGenTbl = pkGetGenTbl();
    JnEnt* pEnt = pGenTbl->pkGetTable()->pkGetEntity();
    for (JnQryTrp* pOf : Triples(pTrigger, pk_VERB_TrpOfFld)) {
        JnQryObj* pFld = pOf->pkGetTarget();
        if (!pFld) continue;
        // A temporary attribute, with its qualifier if one is given, lets the field be resolved
        // into atomic fields in the same way as a key attribute.
        JnEntAtr attr(pFld);
        attr.SetBaseAttr(pFld);
        if (JnQryObj* pQlf = pkJnQualifierTarget(pOf, pk_VERB_TrpOfFld)) attr.SetBaseQlf(pQlf);
        std::vector<JnGenObj*> atoms;
        GetAttrAtomicFields(&attr, atoms);
        for (JnGenObj* pAtom : atoms) {
            JnDbfColumn* pColumn = pkFindColumnByReal(pAtom->pobjGetRealObject());
            if (!pColumn) {
                char szEnt[JnQryObj::kNameBufLen] = "";
                pEnt->pkGetQueryObject()->pszGetName(szEnt);
                ErrorLog(kMsgTrgNotAttribute, strTrigger.c_str(), CompName(pAtom).c_str(), szEnt);
                return 0;
            }
            rOut.push_back(pColumn);
        }
    }
    for (JnQryTrp* pOfTrp : Triples(pTrigger, pk_VERB_TrpOfTrpTrp)) {
        auto* pTarget = dynamic_cast<JnQryTrp*>(pOfTrp->pkGetTarget());
        if (!pTarget) return 0;
        // The verb of the target triple tells which group of the entity holds the relation: owned
        // for that verb, "refers to" for the rest.
        const Rel_Group eGroup = pTarget->pkGetVerb() == pk_VERB_EntOwnedEnt ? Rel_OwnedBy : Rel_RefersTo;
        JnEntRel* pRel = pEnt->pkFindRelation(eGroup, pTarget);
        if (!pRel) return 0;
        for (JnEntAtr* pAttr : pRel->rkAttributes()) {
            if (!pAttr->fIsReal()) continue;
            JnEntAtr* pOwn = pAttr->pkGetSharedAttr()        ? pAttr->pkGetSharedAttr()
                             : pAttr->pkGetRedirectionAttr() ? pAttr->pkGetRedirectionAttr()
                                                             : pAttr;
            JnContainer<JnObj> atoms;
            pOwn->iGetRealAtomObjects(atoms);
            for (JnObj* pAtom : atoms) {
                JnDbfColumn* pColumn = pkFindGenObj(pAtom) ? pkFindColumnByReal(pAtom) : nullptr;
                RY_ASSERT(pColumn, return 0);
                rOut.push_back(pColumn);
            }
        }
    }
    return !rOut.empty();
}

// Writes one trigger block: the CREATE TRIGGER head, then the function's source text as its body.
// In the ODBC family the head exists in two variants, one for SQL Server, and the body after ENDIF
// is shared by both.
void JnSQLTblGnr::WriteTrigger(JnQryTrp* pTrigger, const char* pszTiming, const std::string& strEvent)
{
    Write("\n");
    char szName[JnQryObj::kNameBufLen] = "";
    if (pTrigger->pkGetTarget()) pTrigger->pkGetTarget()->pszGetName(szName);
    std::string strTrigger = ConvertIdentifier(szName, 0);
    std::string strTable = Plain(m_pGenObj);
    if (strTrigger != szName) ErrorLog(kMsgTrgNameChanged, szName, strTable.c_str());
    // The name is quoted before the owner is added, so the quotes enclose the name and not the
    // dot.
    strTrigger = JnSQLQuoted(strTrigger, m_iFlavor);
    RyString strOwner;
    if (fGetObjectsOwner(strOwner)) {
        strTrigger = std::string(strOwner.c_str()) + "." + strTrigger;
        strTable = std::string(strOwner.c_str()) + "." + strTable;
    }
    WriteAt(0, ("#BEGIN TRIGGER " + strTrigger + "\n").c_str());
    if (fIsODBCFamily()) WriteAt(0, "IF (NOT_SQL_SERVER)\n");
    WriteAt(4, ("CREATE TRIGGER " + strTrigger + "\n").c_str());
    WriteAt(4, (std::string(pszTiming) + " ").c_str());
    // A combined event sets two of the flags and "All" sets the three of them; "Del&Upd" leads to
    // DELETE OR UPDATE.
    const int fDelete = strEvent == "Delete" || strEvent == "Del&Ins" || strEvent == "Del&Upd" || strEvent == "All";
    const int fInsert = strEvent == "Insert" || strEvent == "Del&Ins" || strEvent == "Ins&Upd" || strEvent == "All";
    const int fUpdate = strEvent == "Update" || strEvent == "Del&Upd" || strEvent == "Ins&Upd" || strEvent == "All";
    if (!fDelete && !fInsert && !fUpdate) {
        ErrorLog(kMsgTrgNoTiming, strTrigger.c_str(), strTable.c_str());
        return;
    }
    int fFirst = 1;
    std::string strServerEvent;
    for (auto [f, psz] : {std::pair{fDelete, "DELETE"}, std::pair{fInsert, "INSERT"}, std::pair{fUpdate, "UPDATE"}}) {
        if (!f) continue;
        if (!fFirst) Write("OR ");
        fFirst = 0;
        Write((std::string(psz) + " ").c_str());
        // The SQL Server clause takes the last kind that applies.
        strServerEvent = std::string("FOR ") + psz;
    }
    std::vector<JnDbfColumn*> columns;
    std::vector<std::string> names;
    // The column list belongs to UPDATE. The names are kept because the SQL Server variant has no
    // OF clause and tests the columns with IF UPDATE(...) instead.
    if (fUpdate) {
        if (!fTriggerColumns(pTrigger, strTrigger, columns)) {
            ErrorLog(kMsgTrgNoColumns, strTrigger.c_str(), strTable.c_str());
            return;
        }
        JnGenSym* pTableSym = pkGetObjectSymbol(m_pGenObj);
        std::string strOf = "OF ";
        for (size_t i = 0; i < columns.size(); ++i) {
            names.push_back(pkGetColumnSymbol(2, columns[i], pTableSym, 1)->pszGetName());
            strOf += (i ? ", " : "") + names.back();
        }
        Write(strOf.c_str());
    }
    OwnLine(*this, 4, "ON " + m_strName);
    if (fIsODBCFamily()) {
        OwnLine(*this, 0, "ELSE (NOT_SQL_SERVER)");
        OwnLine(*this, 4, "CREATE TRIGGER " + strTrigger);
        OwnLine(*this, 4, "ON " + m_strName);
        OwnLine(*this, 4, strServerEvent);
        OwnLine(*this, 4, "AS");
        if (fUpdate && !names.empty()) {
            std::string strIf = "IF UPDATE(" + names[0] + ")";
            for (size_t i = 1; i < names.size(); ++i) strIf += " OR UPDATE(" + names[i] + ")";
            OwnLine(*this, 4, strIf);
        }
        OwnLine(*this, 0, "ENDIF (NOT_SQL_SERVER)");
    }
    Write("\n");
    JnQryObj* pFunction = pkJnContinuationTarget(pTrigger, pk_VERB_TrpFunctionFnc);
    if (!pFunction) {
        ErrorLog(kMsgTrgNoFunction, strTrigger.c_str(), strTable.c_str());
        return;
    }
    JnContainer<JnQryTrp> sources;
    pFunction->iQueryTriples(sources, pk_VERB_FncSourceSrc, 0, 0);
    JnQryObj* pSource = sources.PeekHead() ? sources.PeekHead()->pkGetTarget() : nullptr;
    char szFunction[JnQryObj::kNameBufLen] = "";
    pFunction->pszGetName(szFunction);
    if (!pSource || !pSource->pobjGetBaseReal()) {
        ErrorLog(kMsgTrgNoSource, szFunction, strTrigger.c_str());
        return;
    }
    // The loaded buffer is released by the unique_ptr; the text is copied into a string before it
    // is split.
    std::unique_ptr<char[]> pText(pSource->pobjGetBaseReal()->LoadToBuf(LP_MESSAGE, 0));
    if (!pText || !pText[0]) {
        char szSource[JnQryObj::kNameBufLen] = "";
        ErrorLog(kMsgTrgEmptySource, pSource->pszGetName(szSource), strTrigger.c_str());
        return;
    }
    std::string strText = pText.get();
    size_t i = 0;
    // The text is written line by line, with a carriage return before the line feed removed:
    // "A\r\nB" gives the lines A and B. A last line without a line feed follows separately, and a
    // text that ends in one gets no extra empty line.
    for (size_t n; (n = strText.find('\n', i)) != std::string::npos; i = n + 1) {
        std::string strLine = strText.substr(i, n - i);
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        WriteAt(0, (strLine + "\n").c_str());
    }
    if (i < strText.size()) WriteAt(0, (strText.substr(i) + "\n").c_str());
    WriteAt(0, "#END\n");
}
