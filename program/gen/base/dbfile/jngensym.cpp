/*
 * Turns the names of generated database objects into symbols that carry a kind, a generation
 * object and a qualifying symbol, and files them for lookup. The SQL or DDS table creates the
 * symbol, whose constructor shapes the name, then runs Validate against the naming rules and
 * passes it to AddSymbol, which indexes it by real object and by upper-cased name. A refused name
 * is still stored; callers learn of it from fIsValid or, for SQL, from the count of refused names.
 * Symbols hold plain pointers to their qualifiers, so a qualifier must still exist when the text
 * of a symbol below it is requested.
 */
#include "program/gen/base/dbfile/jngensym.h"

#include "program/gen/base/dbfile/jnsqlident.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/dbfgen.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <cstdlib>
#include <cstring>

int fJnSQLNoConversion() { return std::atoi(pszGetBuildOption("Options", "UseSQLNameWithoutConv", "0").c_str()); }

// ---- JnGenSym ----

JnGenSym::JnGenSym(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName)
    : m_iKind(iKind), m_pGenObj(pObj), m_pQualifier(pQualifier)
{
    SetName(pszName);
}

void JnGenSym::SetName(const char* pszName)
{
    // A null name becomes "", and a longer one is cut to 255 characters; strncpy does not
    // terminate a cut copy, hence the explicit zero.
    std::strncpy(m_szName, pszName ? pszName : "", kNameLen - 1);
    m_szName[kNameLen - 1] = 0;
}

JnObj* JnGenSym::pobjGetReal() const { return m_pGenObj ? m_pGenObj->pobjGetRealObject() : nullptr; }

// The text comes from the query objects, not from m_szName, so messages show the composite model
// name even after conversion or quoting. Qualifiers are resolved recursively, outermost first,
// with a blank after each. Without a query object the symbol's own part stays empty.
std::string JnGenSym::QualifiedText(int fQualified)
{
    std::string str;
    if (fQualified && m_pQualifier) str = m_pQualifier->QualifiedText(1) + " ";
    char szName[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pQry = m_pGenObj ? m_pGenObj->pkGetQueryObject() : nullptr)
        pQry->pszGetCompName(szName, fQualified, 1, 1);
    return str + szName;
}

int JnGenSym::iGetQualifiedLength(int fQualified) { return static_cast<int>(QualifiedText(fQualified).size()); }

// The buffer must hold iGetQualifiedLength for the same flag plus one byte, since the terminator
// is copied too.
char* JnGenSym::pszGetQualifiedText(char* pszBuf, int fQualified)
{
    const std::string str = QualifiedText(fQualified);
    std::memcpy(pszBuf, str.c_str(), str.size() + 1);
    return pszBuf;
}

std::string JnGenSym::QuotedText()
{
    const std::string strName = QualifiedText(0);
    std::string str = RyResText(kTxtDdsApostrophe);
    // An inner apostrophe is written twice, so it's becomes 'it''s'; iGetQuotedLength counts the
    // doubled form.
    for (char c : strName) {
        str += c;
        if (c == '\'') str += c;
    }
    return str + RyResText(kTxtDdsApostrophe);
}

int JnGenSym::iGetQuotedLength() { return static_cast<int>(QuotedText().size()); }

char* JnGenSym::pszGetQuotedText(char* pszBuf)
{
    const std::string str = QuotedText();
    std::memcpy(pszBuf, str.c_str(), str.size() + 1);
    return pszBuf;
}

// ---- SQL symbols ----

JnSQLSym::JnSQLSym(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName, int fNoConversion, int iFlavor)
    : JnGenSym(iKind, pObj, pQualifier, pszName), m_fNoConversion(fNoConversion), m_strPlain(pszGetName())
{
    // "ORDER DATE" becomes ORDER_DATE, or [ORDER DATE] without conversion. Kind 0 is left alone,
    // so a table name keeps its blanks here. The plain name must be complete before quoting,
    // because fCheckName and derived constraint names work on it without the double quotes.
    if (iKind >= 2 && iKind <= 6 && std::strchr(pszName, ' ')) {
        if (fNoConversion)
            m_strPlain = "[" + m_strPlain + "]";
        else
            for (char& c : m_strPlain)
                if (c == ' ') c = '_';
    }
    SetName(JnSQLQuoted(m_strPlain, iFlavor).c_str());
}

const char* JnSQLSym::pszGetKindText()
{
    switch (iGetKind()) {
    case 0: return RyResText(kTxtSqlKindObject);
    case 2: return RyResText(kTxtSqlKindField);
    case 3: return RyResText(kTxtSqlKindKey);
    case 4: return RyResText(kTxtSqlKindSelect);
    case 5: return RyResText(kTxtSqlKindJoin);
    case 6: return RyResText(kTxtSqlKindRef);
    default: return "";
    }
}

int JnSQLSym::fCheckName()
{
    const std::string strWhere = QualifiedText();
    // Without the conversion a name is taken as the model gives it, but nothing in it may end
    // the statement or open a literal, a quoted name or a comment.
    if (m_fNoConversion) {
        const std::string& str = m_strPlain;
        // The constructor's own brackets are taken off first, so that the test sees just the name
        // between them.
        const int fBracketed = str.size() >= 2 && str.front() == '[' && str.back() == ']';
        if (!fJnSQLBreaksStatement(fBracketed ? str.substr(1, str.size() - 2) : str)) return 1;
        ErrorLog(kMsgSqlNameChars, pszGetKindText(), str.c_str(), strWhere.c_str());
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(m_strPlain.c_str());
    if (!*p) return 1;
    int fForeign = 0;
    int fIllegal = 0;
    for (const unsigned char* q = p + 1; *q; ++q) {
        // The dot has to pass because an owner prefix such as OWNER.TABLE is part of the name, and
        // the blank because kind 0 keeps its blanks.
        if (RyIsCharAlphaNumeric(*q) || std::strchr(" ._", *q)) continue;
        if (std::strchr("#$@", *q)) {
            fForeign = 1;
            continue;
        }
        fIllegal = 1;
        break;
    }
    int fBadStart = 0;
    int fForeignStart = 0;
    if (!RyIsCharAlpha(*p)) {
        if (*p == '#')
            fForeignStart = 1;
        else
            fBadStart = 1;
    }
    const char* pszName = m_strPlain.c_str();
    if (fBadStart) ErrorLog(kMsgSqlNameStart, pszGetKindText(), pszName, strWhere.c_str());
    if (fForeignStart) ErrorLog(kMsgSqlNameOdbcStart, pszGetKindText(), pszName, strWhere.c_str());
    if (fIllegal)
        ErrorLog(kMsgSqlNameChars, pszGetKindText(), pszName, strWhere.c_str());
    else if (fForeign)
        ErrorLog(kMsgSqlNameOdbcChars, pszGetKindText(), pszName, strWhere.c_str());
    // A leading "#" and the characters "#$@" further on are reported but accepted: A$B is valid
    // with a message, while 1A and A-B are refused.
    return !fBadStart && !fIllegal;
}

// ---- DDS symbols ----

JnDDSSym::JnDDSSym(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName)
    : JnGenSym(iKind, pObj, pQualifier, RyStrUpper(pszName).c_str())
{
}

const char* JnDDSSym::pszGetKindText()
{
    // Indexed by the kind number, so the order of the entries must follow the kinds 0 to 8.
    static const int aiKinds[] = {kTxtDdsKindFile, kTxtDdsKindRecord,   kTxtDdsKindField,
                                  kTxtDdsKindKey,  kTxtDdsKindSelect,   kTxtDdsKindJoin,
                                  kTxtDdsKindRef,  kTxtDdsKindAltTable, kTxtDdsKindAltLanguage};
    const int iKind = iGetKind();
    return iKind >= 0 && iKind < 9 ? RyResText(aiKinds[iKind]) : "";
}

int JnDDSSym::fCheckName()
{
    const char* psz = pszGetName();
    const size_t n = std::strlen(psz);
    const std::string strWhere = QualifiedText();
    int fValid = 1;
    if (n < 1 || n > 10) {
        ErrorLog(kMsgDdsNameLength, pszGetKindText(), psz, strWhere.c_str());
        fValid = 0;
    }
    // An empty name has no first character to test, and its length has already been reported.
    if (n == 0) return fValid;
    const auto c0 = static_cast<unsigned char>(psz[0]);
    if (!RyIsCharAlpha(c0) && !std::strchr(RyResText(kTxtDdsNameFirst), c0)) {
        ErrorLog(kMsgDdsNameStart, pszGetKindText(), psz, strWhere.c_str());
        fValid = 0;
    }
    for (size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(psz[i]);
        if (RyIsCharAlphaNumeric(c) || std::strchr(RyResText(kTxtDdsNameRest), c)) continue;
        ErrorLog(kMsgDdsNameChars, pszGetKindText(), psz, strWhere.c_str());
        fValid = 0;
        break;
    }
    return fValid;
}

// ---- The table ----

JnGenSymTbl::~JnGenSymTbl()
{
    // Ownership lies in m_all alone; the two maps hold the same pointers. Adding one symbol twice
    // would delete it twice.
    for (JnGenSym* p : m_all) delete p;
}

JnGenSym* JnGenSymTbl::pkFindSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier)
{
    if (!pObj) return nullptr;
    // The key is the real object, so different generation objects for the same real object find
    // one symbol.
    auto it = m_byObject.find(pObj->pobjGetRealObject());
    if (it == m_byObject.end()) return nullptr;
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
        if ((*r)->iGetKind() == iKind && (*r)->pkGetQualifier() == pQualifier) return *r;
    return nullptr;
}

JnGenSym* JnGenSymTbl::pkFindDuplicate(JnGenSym* pSym)
{
    auto it = m_byName.find(RyStrUpper(pSym->pszGetName()));
    if (it == m_byName.end()) return nullptr;
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
        if (*r != pSym && (*r)->iGetKind() == pSym->iGetKind() && (*r)->pkGetQualifier() == pSym->pkGetQualifier())
            return *r;
    return nullptr;
}

JnGenSym* JnGenSymTbl::AddSymbol(JnGenSym* pSym, int fCheckDuplicate, int fReport)
{
    // A duplicate is reported at most, and the symbol is added all the same. The search runs
    // before the insertion, so an earlier symbol is what it finds.
    if (fCheckDuplicate && pSym->iGetKind() != 6)
        if (JnGenSym* pDup = pkFindDuplicate(pSym); pDup && fReport)
            ErrorLog(kMsgDdsNameDuplicate, pSym->pszGetKindText(), pSym->pszGetName(), pSym->QualifiedText().c_str(),
                     pDup->QualifiedText().c_str());
    m_all.push_back(pSym);
    m_byObject[pSym->pobjGetReal()].push_back(pSym);
    m_byName[RyStrUpper(pSym->pszGetName())].push_back(pSym);
    return pSym;
}

JnGenSym* JnSQLSymTbl::pkAddSQLSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName,
                                      int fCheckDuplicate)
{
    auto* pSym = new JnSQLSym(iKind, pObj, pQualifier, pszName, fJnSQLNoConversion(), m_iSQLFlavor);
    // The check is virtual and cannot be reached from the base constructor, so it runs once the
    // symbol is complete.
    pSym->Validate();
    if (!pSym->fIsValid()) ++m_nRefused;
    return AddSymbol(pSym, fCheckDuplicate, 0);
}

JnGenSym* JnDDSSymTbl::pkAddDDSSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName)
{
    auto* pSym = new JnDDSSym(iKind, pObj, pQualifier, pszName);
    pSym->Validate();
    return AddSymbol(pSym, 1, 1);
}
