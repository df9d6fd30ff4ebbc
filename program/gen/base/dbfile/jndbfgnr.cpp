/*
 * Collects the tables and columns of a database object and prepares them for generation, with a
 * base generator and a table generator that fills in the steps. Prepare checks the object and runs
 * BuildStatement, which gathers tables, then columns, keys and extra columns, and checks the
 * fields found. Fields are wrapped in generation objects kept in a registry, so that the same
 * query object leads to the same wrapper and pointers can be compared. Generate runs after that
 * and finally reports names that are going to change.
 */
#include "program/gen/base/dbfile/jndbfgnr.h"

#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngentbl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnent.h"
#include "repository/view/jnenttbl.h"
#include "resources/ids/dbfgen.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Dbfgen\\Dbfgen";
} // namespace

// The external name is looked up only when the field is its own base field and the table reference
// stands for a JnGenTbl. In all other cases it stays null.
JnDbfColumn::JnDbfColumn(JnGenObj* pFieldIn, JnDbfTableRef* pTableIn, JnGenObj* pBaseFieldIn, JnEntAtr* pAttributeIn)
    : pField(pFieldIn), pTable(pTableIn), pBaseField(pBaseFieldIn), pExternalName(nullptr), pAttribute(pAttributeIn)
{
    if (pField == pBaseField && pTable && pTable->pGenObj)
        if (auto* pTbl = dynamic_cast<JnGenTbl*>(pTable->pGenObj))
            pExternalName = pTbl->pobjGetExternalFieldName(pField);
}

JnDbfGnr::JnDbfGnr(JnObj* pObj, JnQrySto* pStore, int iMargin) : JnGnr(pObj, pStore, iMargin) {}

// Only the table references and columns are deleted here, not the generation objects they point
// to, which were registered through AddGenObj.
JnDbfGnr::~JnDbfGnr()
{
    for (JnDbfTableRef* p : m_tables) delete p;
    for (JnDbfColumn* p : m_columns) delete p;
}

// Gives an empty string when there is no object or no query object behind it, so the result can go
// straight into a message.
std::string JnDbfGnr::CompName(JnGenObj* pObj, int fType)
{
    char szName[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pQry = pObj ? pObj->pkGetQueryObject() : nullptr) pQry->pszGetCompName(szName, fType, 1, 1);
    return szName;
}

std::string JnDbfGnr::Language()
{
    char szLanguage[256] = "";
    if (JnVerb* pVerb = GenObj().pkGetLanguageVerb()) GenObj().pszGetSysValue(pVerb, szLanguage);
    return szLanguage;
}

const char* JnDbfGnr::pszGetTitleFormat() { return RyResText(kTxtDbfTitle); }

// The title text is a format that must take exactly one string, the name.
void JnDbfGnr::WriteTitleLine() { PrintfComment(pszGetTitleFormat(), CompName(&GenObj()).c_str()); }

JnGenObj* JnDbfGnr::pkNewGenObj(JnQryObj* pQry) { return new JnGenObj(pQry, 0, 0); }

// Looks the query object up first and calls make only when nothing is registered for it. Lookups
// by pointer, as in pkFindTableEntry, and the duplicate test in BuildStatement depend on this. A
// null query object gives null.
template <class Make> JnGenObj* JnDbfGnr::pkRegistered(JnQryObj* pQry, Make make)
{
    if (!pQry) return nullptr;
    if (JnGenObj* p = pkFindGenObj(pQry)) return p;
    JnGenObj* p = make();
    AddGenObj(p);
    return p;
}

int JnDbfGnr::BuildStatement()
{
    JnQryObj* pQry = GenObj().pkGetQueryObject();
    RY_ASSERT(pQry, return 0);
    m_pGenObj = pkNewGenObj(pQry);
    AddGenObj(m_pGenObj);
    // A main object that fails its check ends the work before anything is collected.
    if (!m_pGenObj->fCheckObject()) return 0;
    // Tables come first because the table side's CollectColumns ties each column to the first
    // table reference.
    CollectTables();
    CollectColumns();
    CollectKeys();
    CollectExtraColumns();
    // Every other generation object made so far is checked, all of them.
    int fOk = 1;
    // Table columns carry the same pointer as field and base field, and a field may occur in
    // several columns. Remembering what was checked keeps its errors from being reported twice.
    std::vector<JnGenObj*> checked;
    for (JnDbfColumn* pColumn : m_columns)
        for (JnGenObj* p : {pColumn->pField, pColumn->pBaseField})
            if (p && p != m_pGenObj && std::find(checked.begin(), checked.end(), p) == checked.end()) {
                checked.push_back(p);
                // The loop goes on after a failure, so one run shows the errors of all fields.
                if (!p->fCheckObject()) fOk = 0;
            }
    return fOk;
}

int JnDbfGnr::Prepare()
{
    if (!GenObj().fCheckObject()) return 0;
    return BuildStatement();
}

int JnDbfGnr::Generate()
{
    const int fResult = JnGnr::Generate();
    // Reported only now, because the flag can be raised while the text is being written. The
    // result of the generation is not changed by it.
    if (m_fNamesWillChange) ErrorLog(kMsgDbfNamesWillChange, CompName(&GenObj(), 1).c_str());
    return fResult;
}

void JnDbfGnr::GetSurrogateName(JnGenObj* pObj, char* pszBuf)
{
    pObj->pszGetSgtName(pszBuf, 36);
    JnObj* pReal = pObj->pobjGetRealObject();
    // A negative surrogate raises the flag. It stays up, so Generate gives one message however
    // many objects raised it.
    if (!m_fNamesWillChange && pReal && pReal->surGetSurrogate() < 0) m_fNamesWillChange = 1;
}

// Breaks an attribute down to its atomic fields and appends them to rOut, which is not cleared. A
// group field with three atoms adds three entries, and a qualifier on the attribute is applied to
// each of them.
void JnDbfGnr::GetAttrAtomicFields(JnEntAtr* pAttr, std::vector<JnGenObj*>& rOut)
{
    JnQryObj* pQlf = pAttr->pkGetFinalQlf();
    JnQryObj* pFld = pAttr->pkGetFinalAttr();
    if (!pFld) return;
    JnGenObj* pQualifier = pkRegistered(pQlf, [&] { return new JnGenObj(pQlf, 0, 0); });
    // The registry may already hold an object of another type for this query object; then the cast
    // gives null and nothing is added.
    auto* pField = dynamic_cast<JnGenDbfFld*>(pkRegistered(pFld, [&] { return new JnGenDbfFld(pFld); }));
    if (!pField) return;
    JnContainer<JnGenDbfFld> atoms;
    pField->iGetAtomicFields(atoms);
    std::vector<JnQryObj*> atomQueries;
    // The atoms are carried on as query objects, so that each goes through the registry and is
    // shared with other columns using the same field.
    for (JnGenDbfFld* pAtom : atoms) atomQueries.push_back(pAtom->pkGetQueryObject());
    // A field without atoms stands for itself.
    if (atomQueries.empty()) atomQueries.push_back(pFld);
    for (JnQryObj* pAtomQry : atomQueries) {
        JnGenObj* pAtom = pkRegistered(pAtomQry, [&] { return new JnGenDbfFld(pAtomQry); });
        if (pQualifier)
            AddQualifiedField(pQualifier, pAtom, rOut);
        else
            rOut.push_back(pAtom);
    }
}

// A qualified field is represented by an attribute under the field, named with the qualifier's
// surrogate in decimal: surrogate 1234 looks for an attribute "1234". An existing one is reused,
// otherwise one is created.
void JnDbfGnr::AddQualifiedField(JnGenObj* pQualifier, JnGenObj* pField, std::vector<JnGenObj*>& rOut)
{
    JnObj* pQlfReal = pQualifier->pobjGetRealObject();
    JnQryObj* pFieldQry = pField->pkGetQueryObject();
    if (!pQlfReal || !pFieldQry) return;
    char szName[32];
    std::snprintf(szName, sizeof szName, "%ld", static_cast<long>(pQlfReal->surGetSurrogate()));
    JnContainer<JnQryObj> found;
    pFieldQry->iQueryObjects(found, pk_TYPE_Attribute, szName, 1);
    JnQryObj* pAttr = found.PeekHead();
    if (pAttr) {
        rOut.push_back(pkRegistered(pAttr, [&] { return new JnGenQlfDbfFld(pField, pQualifier, pAttr); }));
        return;
    }
    // The attribute is made in the local model under the field: the model changes while
    // generating.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pFieldReal = pField->pobjGetRealObject();
    JnObj* pNew = pMdl && pFieldReal ? pMdl->NewObject(szName, pk_TYPE_Attribute, pFieldReal) : nullptr;
    // Without a local model, or when the attribute cannot be made, the field is left out of rOut.
    if (!pNew) return;
    auto* pGen = new JnGenQlfDbfFld(pField, pQualifier, pNew, nullptr);
    // The attribute was made just now, so the object is registered without looking for an earlier
    // one.
    AddGenObj(pGen);
    rOut.push_back(pGen);
}

// Compares pointers, so pass the registered generation object, not another wrapper of the same
// field.
JnDbfColumn* JnDbfGnr::pkFindTableEntry(JnGenObj* pField)
{
    for (JnDbfColumn* p : m_columns)
        if (p->pField == pField) return p;
    return nullptr;
}

// Compares the underlying real objects, so it also finds a field through a different wrapper. The
// first match in column order wins.
JnDbfColumn* JnDbfGnr::pkFindColumnByReal(JnObj* pReal)
{
    for (JnDbfColumn* p : m_columns)
        if (p->pField && p->pField->pobjGetRealObject() == pReal) return p;
    return nullptr;
}

JnDbfTableRef* JnDbfGnr::pkFindTableByReference(int iRef)
{
    for (JnDbfTableRef* p : m_tables)
        if (p->iRef == iRef) return p;
    return nullptr;
}

// Writes the source text stored with the property's target, with each name token replaced by
// pszName. Nothing is written when the target, its source or the text is missing.
void JnDbfGnr::WriteDbmsSource(JnGenObj* pObj, JnVerb* pVerb, const char* pszName)
{
    JnQryObj* pTarget = pObj->pkGetPropertyTarget(pVerb);
    JnObj* pSource = pTarget ? pTarget->pobjGetBaseReal() : nullptr;
    if (!pSource) return;
    // The loaded buffer belongs to this method and is freed on every way out.
    std::unique_ptr<char[]> pText(pSource->LoadToBuf(LP_MESSAGE, 0));
    if (!pText) return;
    JnContainer<JnQryTrp> parameters;
    // Parameters are only reported; the text is still written, without filling them in.
    if (pk_VERB_SrcParameterFld && pTarget->iQueryTriples(parameters, pk_VERB_SrcParameterFld, 0, 0) > 0) {
        char szType[JnQryObj::kNameBufLen] = "";
        char szPlain[JnQryObj::kNameBufLen] = "";
        JnGenObj gen(pTarget, 0, 0);
        ErrorLog(kMsgDbmsSourceParameters, gen.pszGetNameService(szType, ".Type"), pTarget->pszGetName(szPlain));
    }
    const std::string strText = pText.get();
    const std::string strToken = RyResText(kTxtDbmsNameToken);
    size_t i = 0;
    // Each turn writes the text before a token followed by the name, then continues behind the
    // token. If the token were "@N" and the name CUST, "drop @N;" would write "drop CUST" here and
    // ";" below. The inserted name is not searched again.
    for (size_t n; (n = strText.find(strToken, i)) != std::string::npos; i = n + strToken.size())
        Write((strText.substr(i, n - i) + pszName).c_str());
    if (i < strText.size()) Write(strText.substr(i).c_str());
    // Ends the line only if the text did not, so that what follows starts in the first column.
    if (iGetColumn()) Write("\n");
}

// ---- The table side ----

const char* JnDbfTblGnr::pszGetTitleFormat() { return RyResText(kTxtDbfTableTitle); }

JnGenObj* JnDbfTblGnr::pkNewGenObj(JnQryObj* pQry) { return new JnGenTbl(pQry); }

// Null until BuildStatement has made the object, hence the checks in the callers.
JnGenTbl* JnDbfTblGnr::pkGetGenTbl() const { return dynamic_cast<JnGenTbl*>(m_pGenObj); }

// A table has just this one reference, number 1, which pkFindTableByReference(1) returns.
void JnDbfTblGnr::CollectTables() { m_tables.push_back(new JnDbfTableRef{m_pGenObj, 1}); }

// A definition on the table itself decides the columns and their order. Only without one are they
// derived from the attributes of the entity.
void JnDbfTblGnr::CollectColumns()
{
    JnGenTbl* pGenTbl = pkGetGenTbl();
    JnEntTbl* pTbl = pGenTbl ? pGenTbl->pkGetTable() : nullptr;
    if (!pTbl || m_tables.empty()) return;
    JnDbfTableRef* pRef = m_tables.front();
    JnEnt* pEnt = pTbl->pkGetEntity();
    if (pTbl->rkGetDefinition().iGetLength()) {
        for (JnQryTrp* pTriple : pTbl->rkGetDefinition()) {
            JnQryObj* pTarget = pTriple->pkGetTarget();
            if (!pTarget) continue;
            JnGenObj* pField = pkRegistered(pTarget, [&] { return new JnGenDbfFld(pTarget); });
            JnEntAtr* pMatch = nullptr;
            if (pEnt) {
                // A temporary attribute wraps the target just to search the entity for its
                // counterpart. Without a match the column is still added, with a null attribute.
                JnEntAtr probe(pTarget);
                pMatch = pEnt->pkFindMatch(&probe);
            }
            // Passing the field as its own base field makes the column look up its external name.
            m_columns.push_back(new JnDbfColumn(pField, pRef, pField, pMatch));
        }
        return;
    }
    if (!pEnt) return;
    pEnt->Expand();
    std::vector<JnEntRel*> relations;
    for (int g = Rel_OwnedBy; g <= Rel_Aggregated; ++g)
        for (JnEntRel* pRel : pEnt->rkGetRelations(static_cast<Rel_Group>(g))) relations.push_back(pRel);
    // Relations were gathered group by group; the stable sort keeps that order among relations of
    // equal rank, so the column order repeats from run to run.
    std::stable_sort(relations.begin(), relations.end(),
                     [](JnEntRel* a, JnEntRel* b) { return iJnSortEntRelsByRank(a, b) < 0; });
    for (JnEntRel* pRel : relations)
        for (JnEntAtr* pAttr : pRel->rkAttributes()) {
            // Attributes that are not real, or are derived, aggregated, shared or redirected, get
            // no column of their own.
            if (!pAttr->fIsReal() || pAttr->fIsDerived() || pAttr->fIsAggregate() || pAttr->pkGetSharedAttr() ||
                pAttr->pkGetRedirectionAttr())
                continue;
            std::vector<JnGenObj*> atoms;
            GetAttrAtomicFields(pAttr, atoms);
            // All columns made from one attribute point back to it.
            for (JnGenObj* pAtom : atoms) m_columns.push_back(new JnDbfColumn(pAtom, pRef, pAtom, pAttr));
        }
}

// Reports columns of the table's own definition that no attribute of the entity accounts for.
// Tables without a definition are skipped, since their columns come from the entity anyway. It
// only logs; the columns stay as they are.
void JnDbfTblGnr::CheckColumns()
{
    JnGenTbl* pGenTbl = pkGetGenTbl();
    JnEntTbl* pTbl = pGenTbl ? pGenTbl->pkGetTable() : nullptr;
    if (!pTbl || !pTbl->rkGetDefinition().iGetLength() || !pTbl->pkGetEntity()) return;
    JnEnt* pEnt = pTbl->pkGetEntity();
    pEnt->Expand();
    std::vector<JnObj*> reflected;
    JnContainer<JnEntAtr> attributes;
    pEnt->iGetAttributes(attributes);
    for (JnEntAtr* pAttr : attributes) {
        if (!pAttr->fIsReal() || pAttr->fIsDerived() || pAttr->pkGetSharedAttr() || pAttr->pkGetRedirectionAttr())
            continue;
        JnContainer<JnObj> atoms;
        pAttr->iGetRealAtomObjects(atoms);
        for (JnObj* p : atoms) reflected.push_back(p);
    }
    for (JnDbfColumn* pColumn : m_columns) {
        // Compared by real object, since the atoms of the entity are real objects and not
        // generation objects. A column without one cannot be compared and is passed over.
        JnObj* pReal = pColumn->pField->pobjGetRealObject();
        if (pReal && std::find(reflected.begin(), reflected.end(), pReal) == reflected.end())
            ErrorLog(kMsgTblColumnNotReflected, CompName(m_pGenObj).c_str(), pReal->pszGetName());
    }
}
