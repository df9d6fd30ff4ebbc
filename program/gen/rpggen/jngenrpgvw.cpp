// The RPG view object and its key lists.
#include "program/gen/rpggen/jngenrpgvw.h"

#include "program/gen/base/dbfile/jngensym.h"
#include "program/gen/base/dbfile/jnddsvw.h"
#include "program/gen/rpggen/jnrpgvw.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
// Collects what RPG code needs to know about one database view and works out which fields of a
// variable can serve as its keys. The JnGenRPGVw constructor draws a number, reads the field and
// key symbols, stores the query commands where virtual fields call for them, and checks the name
// last. Key lists are made later through pkGetKeyList; their constructor calls back for a number
// and the key symbols, so the view has to be complete by then.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Rpgvw";

// The symbol kinds of a DDS file: the file (its record) and its fields.
constexpr int kSymFile = 1;
constexpr int kSymField = 2;
} // namespace

// A null object, or two lookups that both leave the buffer empty, give an empty string, which
// fHasHostName turns down.
std::string pszGetUpperImplName(JnGenObj* pObj)
{
    RY_ASSERT(pObj, return std::string());
    char sz[256] = "";
    pObj->pszGetImplNameUnchanged(sz, nullptr, nullptr);
    if (!*sz) pObj->pszGetSgtName(sz, 36);
    RyString str(sz);
    str.MakeUpper();
    return str.str();
}

// ---- Key lists. ----

JnRPGKeyList::JnRPGKeyList(JnGenRPGFnc* pFnc, JnGenRPGVw* pView, RyVariable* pVariable)
    : m_pGenerator(pView ? pView->pkGetGenerator() : nullptr), m_pFnc(pFnc), m_pGenView(pView), m_pVariable(pVariable)
{
    RY_ASSERT(pFnc && pView && pVariable, return);
    m_iNumber = pView->iNextKeyList();
    char sz[256];
    m_strName = pszMakeRPGName(sz, 12, pFnc->iGetNumber(), m_iNumber);
    // The variable supplies the view's keys from the first on; the list ends at the first key
    // it does not supply.
    for (JnGenSym* pKey : pView->rkGetKeySymbols()) {
        // Example: with view keys A, B, C and a variable holding A and C, A is added, B is not
        // found and the loop stops, so C is left out although the variable has it.
        JnGenRPGFld* pFound = nullptr;
        for (JnObj* pField : pVariable->rFields()) {
            JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVariable, pField, nullptr);
            if (pFld) pFound = pkFindKey(pFld, pKey);
            if (pFound) break;
        }
        if (!pFound) break;
        m_lstKeyFields.push_back(pFound);
    }
    m_fHasKeys = !m_lstKeyFields.empty();
}

// Searches depth first: the field itself, then its included fields, then its elements, and the
// first match wins. Surrogate and object type both have to agree. A key symbol without a real
// object matches nothing at any depth.
JnGenRPGFld* JnRPGKeyList::pkFindKey(JnGenRPGFld* pFld, JnGenSym* pKey)
{
    JnObj* pKeyField = pKey ? pKey->pobjGetReal() : nullptr;
    JnObj* pObj = pFld->pobjGetRealObject();
    if (pKeyField && pObj && pObj->surGetSurrogate() == pKeyField->surGetSurrogate() &&
        pObj->pkGetObjType() == pKeyField->pkGetObjType())
        return pFld;
    for (JnGenRPGFld* pIncluded : *pFld->plstIncluded())
        if (JnGenRPGFld* p = pkFindKey(pIncluded, pKey)) return p;
    for (JnObj* pElement : pFld->rkGetElements())
        if (JnGenRPGFld* pElemFld = m_pFnc->pkGetGenFld(m_pVariable, pElement, nullptr))
            if (JnGenRPGFld* p = pkFindKey(pElemFld, pKey)) return p;
    return nullptr;
}

char* JnRPGKeyList::pszGetName(char* pszBuf)
{
    std::snprintf(pszBuf, 256, "%s", m_strName.c_str());
    return pszBuf;
}

// ---- View objects. ----

JnGenRPGVw::JnGenRPGVw(JnGenRPGFnc* pFnc, RyVariable* pVariable, JnObj* pView)
    : JnGenVw(pView, nullptr), m_pGenerator(pFnc ? pFnc->pkGetGenerator() : nullptr), m_pFnc(pFnc),
      m_pVariable(pVariable)
{
    RY_ASSERT(m_pGenerator && pView, return);
    m_iNumber = m_pGenerator->iNextVwNo();
    m_pDDSVwGnr = std::make_unique<JnDDSVwGnr>(pView);
    std::vector<JnGenSym*> fields;
    m_pDDSVwGnr->GetFieldSymbols(fields);
    if (fields.empty()) {
        m_fHasFile = 0;
        return;
    }
    m_fHasFile = 1;
    // This list keeps its record symbol, while the key list loses it below; pszGetBasedOnName
    // therefore looks for the first field symbol.
    m_lstFieldSymbols = fields;
    m_pDDSVwGnr->GetKeySymbols(m_lstKeySymbols);
    // The record symbol heads both lists: the keys are the field symbols after it.
    if (!m_lstKeySymbols.empty() && m_lstKeySymbols.front()->iGetKind() == kSymFile)
        m_lstKeySymbols.erase(m_lstKeySymbols.begin());
    if (fHasVirtuals() && fHasHostName()) {
        JnRPGVwGnr query(pView, nullptr);
        m_strOverrideCmd = query.rkGetOvrDbF();
        m_strOpenQueryCmd = query.rkGetOpnQryF();
    }
    // Comes last because the length warning quotes pszGetRPGFileName, which needs m_iNumber. A
    // virtual call made in a constructor runs this class's version.
    fCheckObject();
}

JnGenRPGVw::~JnGenRPGVw()
{
    // Key lists point back to this view and are created with new in pkGetKeyList, so they are
    // flushed while its other members still stand.
    m_lstKeyLists.FlushData();
    m_pDDSVwGnr.reset();
    m_chAccessMode = 'N';
    m_strOpenQueryCmd = " ";
    m_strOverrideCmd = " ";
}

int JnGenRPGVw::fHasHostName()
{
    const std::string strName = pszGetUpperImplName(this);
    if (strName.empty()) return 0;
    // The cast keeps isalnum defined for characters with negative values. CUST_FILE passes,
    // CUST-FILE fails at the hyphen.
    for (char c : strName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("$#@_.", c)) return 0;
    return 1;
}

int JnGenRPGVw::fCheckObject()
{
    const std::string strImpl = pszGetUpperImplName(this);
    char szName[256] = "";
    pszGetRealName(szName);
    const size_t iLimit = m_pGenerator->rDialect().iFileNameLength;
    // A name exactly at the limit passes. Length and characters are tested apart, so one name can
    // draw both messages.
    if (strImpl.size() > iLimit)
        m_pGenerator->ReportWarning(kMsgRpgViewNameTooLong, szName, strImpl.c_str(), pszGetRPGFileName(1).c_str());
    // A name no host name holds would go into the override command as it stands.
    if (!fHasHostName()) m_pGenerator->ReportError(kMsgRpgViewBadImplName, szName, strImpl.c_str());
    return 1;
}

void JnGenRPGVw::SetAccessMode(int ch)
{
    // Example: 'I' then 'O' gives 'U', and a further 'I' leaves 'U'; 'I' twice stays 'I'.
    if ((ch == 'I' || ch == 'O') && m_chAccessMode != 'N' && m_chAccessMode != ch)
        m_chAccessMode = 'U';
    else
        m_chAccessMode = ch;
}

int JnGenRPGVw::fHasVirtuals() { return fHasKeyVirtuals() || fHasDerived() || fHasAggregates() || fHasJoinVirtuals(); }

std::string JnGenRPGVw::pszGetBasedOnName()
{
    JnGenSym* pField = nullptr;
    for (JnGenSym* p : m_lstFieldSymbols)
        if (p->iGetKind() == kSymField) {
            pField = p;
            break;
        }
    if (!pField) return std::string();
    JnGenSym* pAbove = pField->pkGetQualifier();
    RY_ASSERT(pAbove && pAbove->iGetKind() == kSymFile, return std::string());
    return pAbove->pszGetName();
}

char* JnGenRPGVw::pszGetRName(char* pszBuf) { return pszMakeRPGName(pszBuf, 14, m_iNumber, 0); }

std::string JnGenRPGVw::pszGetRPGFileName(int fAlways)
{
    std::string str = pszGetUpperImplName(this);
    const JnRPGDialect& rDialect = m_pGenerator->rDialect();
    // With a limit of 8 and no cutting, CUSTOMERS (9 characters) gets a generated name; with a
    // limit of 10 and cutting, CUSTOMERFILE becomes CUSTOMERFI.
    if (str.size() > rDialect.iFileNameLength) {
        if (rDialect.fCutsFileNames) return str.substr(0, rDialect.iFileNameLength);
        char sz[256];
        return pszMakeRPGName(sz, 52, m_iNumber, 0);
    }
    return fAlways ? str : std::string();
}

JnRPGKeyList* JnGenRPGVw::pkGetKeyList(JnGenRPGFnc* pFnc, RyVariable* pVariable)
{
    RY_ASSERT(pVariable, return nullptr);
    // Lists are shared by function and matching variable key, not by variable identity, so the
    // result may carry another variable. Lists without key fields are kept too; fHasKeys tells
    // them apart.
    for (JnRPGKeyList* p : m_lstKeyLists) {
        RY_ASSERT(p->pkGetVariable(), return nullptr);
        if (p->pkGetFnc() == pFnc && p->pkGetVariable()->rKey().fMatch(pVariable->rKey())) return p;
    }
    auto* pList = new JnRPGKeyList(pFnc, this, pVariable);
    m_lstKeyLists.AddToTail(pList);
    return pList;
}
