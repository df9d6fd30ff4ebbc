/*
 * Turns a database view into DDS source, normally for a logical file and otherwise for a physical
 * file without members. Prepare rejects joins and selections that DDS cannot express, then
 * GenerateBody writes the sections in the order DDS expects, from file keywords down to
 * select/omit rules. The sections share the columns, keys and table references gathered for the
 * view, and a symbol table whose entries are found by kind, object and qualifier, so a name
 * settled in one section is found again in another. Errors met while writing are gathered in
 * m_fOk, which GenerateBody returns.
 */
#include "program/gen/base/dbfile/jnddsvw.h"

#include "program/gen/base/dbfile/jnsqlgnr.h"

#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngentbl.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"
#include "resources/ids/dbfgen.h"
#include "resources/ids/ddsvw.h"
#include "resources/ids/dependency.h"
#include "resources/ids/entity.h"
#include "resources/ids/generate.h"
#include "resources/ids/tableset.h"
#include "resources/ids/view.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace {
// The highest number of counted file references; pkNewTableRef reports the first one beyond it.
constexpr int kMaxFileRefs = 32;

// Compares by pointer identity, so the verbs must be the shared pk_VERB objects and not copies of
// them.
int fIsVerbOf(JnVerb* pVerb, std::initializer_list<JnVerb*> verbs)
{
    for (JnVerb* p : verbs)
        if (p == pVerb) return 1;
    return 0;
}

// The DDS operator of a state's value verb or a field comparison; "" for another verb.
const char* pszOperator(JnVerb* p)
{
    // Is and May forms of a value verb share one operator. The difference between them matters
    // only to WriteSelectOmit, where a May value can open a further rule.
    if (fIsVerbOf(p, {pk_VERB_SteIsEQVal, pk_VERB_SteMayEQVal, pk_VERB_TrpEqFld})) return RyResText(kTxtDdsOpEQ);
    if (fIsVerbOf(p, {pk_VERB_SteIsNEVal, pk_VERB_SteMayNEVal, pk_VERB_TrpNeFld})) return RyResText(kTxtDdsOpNE);
    if (fIsVerbOf(p, {pk_VERB_SteIsLTVal, pk_VERB_SteMayLTVal, pk_VERB_TrpLtFld})) return RyResText(kTxtDdsOpLT);
    if (fIsVerbOf(p, {pk_VERB_SteIsLEVal, pk_VERB_SteMayLEVal, pk_VERB_TrpLeFld})) return RyResText(kTxtDdsOpLE);
    if (fIsVerbOf(p, {pk_VERB_SteIsGTVal, pk_VERB_SteMayGTVal, pk_VERB_TrpGtFld})) return RyResText(kTxtDdsOpGT);
    if (fIsVerbOf(p, {pk_VERB_SteIsGEVal, pk_VERB_SteMayGEVal, pk_VERB_TrpGeFld})) return RyResText(kTxtDdsOpGE);
    return "";
}

// Relies on pszOperator giving an empty text for unknown verbs: what has an operator and is not
// one of the six field comparisons must be a state value verb.
int fIsStateValue(JnVerb* p)
{
    return *pszOperator(p) && !fIsVerbOf(p, {pk_VERB_TrpEqFld, pk_VERB_TrpNeFld, pk_VERB_TrpLtFld, pk_VERB_TrpLeFld,
                                             pk_VERB_TrpGtFld, pk_VERB_TrpGeFld});
}

// A May value is an alternative to the values before it, while an Is value is a further condition
// on the same rule; expand in WriteSelectOmit splits on this test.
int fIsMayValue(JnVerb* p)
{
    return fIsVerbOf(p, {pk_VERB_SteMayEQVal, pk_VERB_SteMayNEVal, pk_VERB_SteMayLTVal, pk_VERB_SteMayLEVal,
                         pk_VERB_SteMayGTVal, pk_VERB_SteMayGEVal});
}

int fIsComparison(JnVerb* p) { return *pszOperator(p) && !fIsStateValue(p); }

int fIsSetToState(JnQryTrp* p) { return fIsVerbOf(p->pkGetVerb(), {pk_VERB_SetMaySte, pk_VERB_SetIsSte}); }

// Copies the triples out of the container so that callers can loop over a plain vector. A null
// object gives an empty vector, which lets WriteSelectOmit pass a triple's target unchecked.
std::vector<JnQryTrp*> SubTriplesOf(JnQryObj* pQry)
{
    std::vector<JnQryTrp*> out;
    JnContainer<JnQryTrp> triples;
    if (pQry) pQry->iQueryTriples(triples, nullptr, 0, 0);
    for (JnQryTrp* p : triples) out.push_back(p);
    return out;
}

// The format with its text arguments.
std::string Formatted(const char* pszFmt, const char* pszA, const char* pszB = "")
{
    // The result is cut at 1023 characters. A format with a single text conversion ignores the
    // second argument, as printf formatting permits.
    char sz[1024];
    std::snprintf(sz, sizeof sz, pszFmt, pszA, pszB);
    return sz;
}

// Gives an empty text for a null object, so error messages can be built without a check first.
std::string CompositeName(JnQryObj* pQry)
{
    char sz[JnQryObj::kNameBufLen] = "";
    return pQry ? pQry->pszGetCompName(sz, 0, 1, 0) : "";
}
} // namespace

// JnDbfGnr is a virtual base, so the arguments given here, with the margin of 79, are the ones
// used, whatever the intermediate classes pass.
JnDDSVwGnr::JnDDSVwGnr(JnObj* pView) : JnDbfGnr(pView, nullptr, 79) { SetASCIILengthMode(1); }

// An empty result covers both a missing generation object and a value that was not filled in;
// callers treat it as "not specified" and choose their own default.
std::string JnDDSVwGnr::ViewValue(JnVerb* pVerb)
{
    char sz[256] = "";
    if (m_pGenObj) m_pGenObj->pszGetSysValue(pVerb, sz);
    return sz;
}

// The target is looked up once and then kept in m_pRecordTarget. A missing target is not
// remembered, so a later call asks again. A newly made object is registered with AddGenObj so that
// other lookups share it instead of making a second one.
JnGenObj* JnDDSVwGnr::pkGetRecordNameTarget()
{
    if (m_pRecordTarget) return m_pRecordTarget;
    JnQryObj* pTarget = m_pGenObj ? m_pGenObj->pkGetPropertyTarget(pk_VERB_VwRecordNme) : nullptr;
    if (!pTarget) return nullptr;
    m_pRecordTarget = pkFindGenObj(pTarget);
    if (!m_pRecordTarget) {
        m_pRecordTarget = new JnGenObj(pTarget, 0, 0);
        AddGenObj(m_pRecordTarget);
    }
    return m_pRecordTarget;
}

// Returns a reference object even for a null table; its pGenObj may then be null, which is why the
// code that uses table references tests that pointer. Only references with a generation object
// count towards the file limit.
JnDbfTableRef* JnDDSVwGnr::pkNewTableRef(JnQryObj* pTable, int iRef)
{
    JnGenObj* pGen = pkFindGenObj(pTable);
    if (!pGen && pTable) {
        pGen = new JnGenTbl(pTable);
        AddGenObj(pGen);
    }
    if (pGen) {
        JnGenSym* pFile = pkGetFileSymbol(pGen);
        // Testing for equality before the increment reports the limit once: the 33rd reference
        // finds the count at 32 and logs, the 34th finds 33 and stays silent. ErrorLog stands
        // first in the && so that it is called even when m_fOk is already 0, and a 0 in m_fOk is
        // never raised again.
        if (m_iFileRefs == kMaxFileRefs)
            m_fOk =
                ErrorLog(kMsgDdsTooManyFiles, pFile->QualifiedText().c_str(), static_cast<long>(kMaxFileRefs)) && m_fOk;
        ++m_iFileRefs;
    }
    return new JnDbfTableRef{pGen, iRef};
}

// Checks the view against what a DDS join can express. The three tests are independent, so one run
// reports every conflict found: a selection on a join, a right or full join, and left joins mixed
// with inner ones. A generator without a view passes once the base preparation has succeeded.
int JnDDSVwGnr::Prepare()
{
    // Set before the work starts, so GetFieldSymbols and GetKeySymbols do not prepare again after
    // a failed attempt.
    m_fPrepared = 1;
    if (!JnDbfDDSGnr::Prepare()) return m_fPrepareResult = 0;
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw) return m_fPrepareResult = 1;
    const std::string strName = CompositeName(m_pGenObj->pkGetQueryObject());
    int fOk = 1;
    if (pVw->fHasJoinSelection()) ErrorLog(kMsgDdsJoinSelection, strName.c_str()), fOk = 0;
    if (pVw->fHasJoinType(VwJoin_Right) || pVw->fHasJoinType(VwJoin_Full))
        ErrorLog(kMsgDdsRightFullJoin, strName.c_str()), fOk = 0;
    if (pVw->fHasJoinType(VwJoin_Left) && pVw->fHasJoinType(VwJoin_Inner))
        ErrorLog(kMsgDdsLeftInnerJoin, strName.c_str()), fOk = 0;
    return m_fPrepareResult = fOk;
}

// Decides the shape of the whole output: CRTPF or CRTLF, typed or untyped fields, and whether file
// references, join keywords and select/omit rules appear. The sections call it separately, so its
// answer must not change during generation.
int JnDDSVwGnr::fPhysical()
{
    JnGenVw* p = pkGetGenVw();
    return p && (p->fHasKeyVirtuals() || p->fHasJoinVirtuals() || p->fHasDerived() || p->fHasAggregates());
}

// Without a view the answer is 0; a true result therefore guarantees that pkGetGenVw is not null,
// which WriteFileReferences relies on when it reads the join specifications.
int JnDDSVwGnr::fJoinView()
{
    JnGenVw* p = pkGetGenVw();
    return p && p->fHasVirtuals();
}

// The order follows the DDS levels: file keywords come before the record format, the files and
// joins belong to the record, and fields, keys and select/omit rules follow. WriteCreateHeader
// also has to precede WriteFileKeywords so that a collation table symbol made for the command is
// found again for the keyword.
int JnDDSVwGnr::GenerateBody()
{
    SetASCIILengthMode(1);
    WriteHeader();
    WriteCreateHeader();
    WriteFileKeywords();
    WriteRecordFormat();
    WriteFileReferences();
    WriteFields();
    WriteKeyFields();
    WriteSelectOmit();
    return m_fOk;
}

// The create command and its text are written as DDS comment lines, marked by the asterisk, so
// they travel with the source without being part of the file's definition.
void JnDDSVwGnr::WriteCreateHeader()
{
    pkGetFileSymbol(m_pGenObj);
    std::string strCommand = "     Z* ";
    if (fPhysical()) {
        strCommand += "CRTPF MBR(*NONE) ";
    } else {
        const std::string strMaint = ViewValue(pk_VERB_VwMaintenanceSys);
        std::string strWord;
        // An unspecified maintenance counts as immediate, so an empty value gives MAINT(*IMMED).
        if (strMaint.empty() || RyStrCmpI(strMaint.c_str(), "Immediate") == 0)
            strWord = "*IMMED";
        else if (RyStrCmpI(strMaint.c_str(), "Rebuild") == 0)
            strWord = "*REBLD";
        else if (RyStrCmpI(strMaint.c_str(), "Deferred") == 0)
            strWord = "*DLY";
        JnGenVw* pGenVw = pkGetGenVw();
        JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
        // A unique key can only be enforced while the access path is kept up to date, so another
        // maintenance is replaced and reported. For example, a keyed view with a unique index and
        // "Rebuild" first gets *REBLD, then ends up with MAINT(*IMMED). The message leaves m_fOk
        // as it was.
        if (!strMaint.empty() && RyStrCmpI(strMaint.c_str(), "Immediate") != 0 && pVw && !m_keys.empty() &&
            pVw->eGetIndexTypeGroup() == IdxTyp_Yes) {
            ErrorLog(kMsgDdsMaintImmediate, CompositeName(m_pGenObj->pkGetQueryObject()).c_str());
            strWord = "*IMMED";
        }
        strCommand += "CRTLF MAINT(" + strWord + ") ";
        // A sort sequence only affects key order, so a view without keys gets none.
        if (!m_keys.empty()) strCommand += SortSequence();
    }
    WriteAt(0, (strCommand + "\n").c_str());
    char szPlain[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pQry = m_pGenObj->pkGetQueryObject()) pQry->pszGetName(szPlain);
    // PhysicalFileText limits the name and doubles its apostrophes, since the name stands inside a
    // quoted TEXT value.
    WriteAt(0, ("     Z* TEXT('" + PhysicalFileText(szPlain) + "')\n").c_str());
    WriteCommentPrefix();
    Write("\n");
}

// Callers pass kind 7 for a collation table and kind 8 for a language. The symbol is searched for
// before it is added, so SortSequence and WriteFileKeywords get the same table symbol and write
// the same name. The symbol has no qualifier, as it belongs to neither a file nor a record.
JnGenSym* JnDDSVwGnr::pkCollationSymbol(int iKind, JnVerb* pVerb)
{
    JnQryObj* pTarget = m_pGenObj ? m_pGenObj->pkGetPropertyTarget(pVerb) : nullptr;
    if (!pTarget) return nullptr;
    JnGenObj* pGen = pkFindGenObj(pTarget);
    if (!pGen) {
        pGen = new JnGenObj(pTarget, 0, 0);
        AddGenObj(pGen);
    }
    if (JnGenSym* p = pkFindSymbol(iKind, pGen, nullptr)) return p;
    char szName[JnQryObj::kNameBufLen] = "";
    pTarget->pszGetName(szName);
    return pkAddCheckedDDSSymbol(iKind, pGen, nullptr, szName);
}

// Maps the view's collation to command parameters. "Language build" without a weight gives
// "SRTSEQ(*LANGIDSHR) LANGID(*JOB) ", for instance. "Table source" adds nothing here, because
// WriteFileKeywords names its table in the source itself, but a missing table is still reported.
// Other collations, an empty one included, give an empty text.
std::string JnDDSVwGnr::SortSequence()
{
    const std::string strCollation = ViewValue(pk_VERB_VwCollationSys);
    auto is = [&](const char* psz) { return RyStrCmpI(strCollation.c_str(), psz) == 0; };
    // An invalid symbol is replaced by a fixed resource text, so its name never reaches the
    // command; the other sections use the same substitute.
    auto name = [](JnGenSym* p) { return std::string(p->fIsValid() ? p->pszGetName() : RyResText(kTxtGenRuleLine)); };
    const std::string strView = CompositeName(m_pGenObj->pkGetQueryObject());
    std::string str;
    if (is("Build")) {
        str = "SRTSEQ(*JOB) ";
    } else if (is("Hex")) {
        str = "SRTSEQ(*HEX) ";
    } else if (is("Language") || is("Language build")) {
        const std::string strWeight = ViewValue(pk_VERB_VwCollationWgtSys);
        // Shared weights are the default; any weight other than empty or "Share" selects unique
        // weights.
        str = !strWeight.empty() && RyStrCmpI(strWeight.c_str(), "Share") != 0 ? "SRTSEQ(*LANGIDUNQ) "
                                                                               : "SRTSEQ(*LANGIDSHR) ";
        if (is("Language build"))
            str += "LANGID(*JOB) ";
        else if (JnGenSym* pLanguage = pkCollationSymbol(8, pk_VERB_VwCollationLngNme))
            str += Formatted("LANGID(%-.10s) ", name(pLanguage).c_str());
        else
            m_fOk = ErrorLog(kMsgDdsNoCollLanguage, strView.c_str()) && m_fOk;
    } else if (is("Table source") || is("Table build")) {
        JnGenSym* pTable = pkCollationSymbol(7, pk_VERB_VwCollationTblNme);
        if (!pTable)
            m_fOk = ErrorLog(kMsgDdsNoCollTable, strView.c_str()) && m_fOk;
        else if (is("Table build"))
            str += Formatted("SRTSEQ(%-.10s) ", name(pTable).c_str());
    }
    return str;
}

// Supplies the direction of a key that has no collation of its own; an explicit collation ends the
// test at once. Only the first seek triple of the relation is looked at. A missing link on the
// way, such as no attribute, relation or seek target, means ascending order.
int JnDDSVwGnr::fSeeksPrevious(JnDbfKeyColumn* pKey)
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (pKey->pCollation || !pVw || eJnGetViewIndexGroup(pVw->pkGetIndexed()) != Idx_Primary) return 0;
    JnEntRel* pRel = pKey->pAttribute ? pKey->pAttribute->pkGetRelation() : nullptr;
    JnQryTrp* pRelTriple = pRel ? pRel->pkGetRelationTriple() : nullptr;
    if (!pRelTriple) return 0;
    JnContainer<JnQryTrp> seeks;
    pRelTriple->iQueryTriples(seeks, pk_VERB_TrpSeekSys, 0, 0);
    JnQryTrp* pSeek = seeks.PeekHead();
    return pSeek && pSeek->pkGetTarget() &&
           RyStrCmpI(pSeek->pkGetTarget()->pszGetName(), RyResText(kTxtSeekPrevious)) == 0;
}

void JnDDSVwGnr::WriteFileKeywords()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw) return;
    const int fPhys = fPhysical();
    const int fKeyed = !m_keys.empty();
    // JDFTVAL supplies default values where a secondary file has no matching record, so it is
    // needed for outer joins only; one inner join keeps it out.
    if (fJoinView() && !fPhys && !pVw->fHasJoinType(VwJoin_Inner)) {
        WriteAt(0, RyResText(kTxtDdsContinuation));
        WriteKeyword("%s", RyResText(kTxtDdsJdftval));
    }
    if (pVw->fSelects() && !fPhys) {
        const std::string strSelection = ViewValue(pk_VERB_VwSelectionSys);
        const int fStatic = RyStrCmpI(strSelection.c_str(), "Static") == 0;
        int fDynamic = 0;
        // For a keyed view the selection value decides: empty or dynamic gives DYNSLT, and a join
        // view gets it for anything but "Static". So a keyed join view with "Static" has no
        // DYNSLT, while one with an empty value has it. Without keys there is no access path to
        // hold a static selection, so DYNSLT is forced and a request for "Static" is reported.
        if (fKeyed)
            fDynamic = (fJoinView() && !fStatic) || strSelection.empty() ||
                       RyStrCmpI(strSelection.c_str(), RyResText(kTxtVwSelDynamic)) == 0;
        else {
            if (fStatic) ErrorLog(kMsgDdsStaticToDynamic, CompositeName(m_pGenObj->pkGetQueryObject()).c_str());
            fDynamic = 1;
        }
        if (fDynamic) {
            WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteKeyword("%s", RyResText(kTxtDdsDynslt));
        }
    }
    char szIndexType[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pType = pVw->pkGetIndexType()) pType->pszGetName(szIndexType);
    // This also applies to a view written as a physical file, which can have keys too. An index
    // type group without a keyword only ends the line already begun.
    if (fKeyed && std::string(szIndexType) != RyResText(kTxtVwIdxTypNo)) {
        WriteAt(0, RyResText(kTxtDdsContinuation));
        switch (pVw->eGetIndexTypeGroup()) {
        case IdxTyp_Yes: WriteKeyword("%s", RyResText(kTxtDdsUnique)); break;
        case IdxTyp_LIFO: WriteKeyword("%s", RyResText(kTxtDdsLifo)); break;
        case IdxTyp_FIFO: WriteKeyword("%s", RyResText(kTxtDdsFifo)); break;
        case IdxTyp_FCFO: WriteKeyword("%s", RyResText(kTxtDdsFcfo)); break;
        default: Write("\n"); break;
        }
    }
    // This is the counterpart of the "Table source" case in SortSequence. A missing table has been
    // reported there, so the keyword is simply left out here.
    if (fKeyed && !fPhys && RyStrCmpI(ViewValue(pk_VERB_VwCollationSys).c_str(), "Table source") == 0) {
        JnGenSym* pTable = pkCollationSymbol(7, pk_VERB_VwCollationTblNme);
        if (pTable && pTable->fIsValid()) {
            WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteKeyword(RyResText(kTxtDdsAltseq), pTable->pszGetName());
        }
    }
}

// A view written as a physical file holds its own fields and therefore refers to no others. A
// simple logical file names only its first table with PFILE; a join view lists its tables with
// JFILE and then describes the joins between them.
void JnDDSVwGnr::WriteFileReferences()
{
    if (fPhysical() || m_tables.empty()) return;
    JnGenVw* pGenVw = pkGetGenVw();
    auto fileName = [&](JnDbfTableRef* pTable) -> std::string {
        JnGenSym* pFile = pTable && pTable->pGenObj ? pkGetFileSymbol(pTable->pGenObj) : nullptr;
        return pFile && pFile->fIsValid() ? pFile->pszGetName() : RyResText(kTxtGenRuleLine);
    };
    if (!fJoinView()) {
        WriteAt(0, RyResText(kTxtDdsContinuation));
        WriteKeyword(RyResText(kTxtDdsPfile), fileName(m_tables.front()).c_str());
        return;
    }
    WriteAt(0, RyResText(kTxtDdsContinuation));
    WriteKeyword("%s", RyResText(kTxtDdsJfile));
    // One name goes on each line, and " -" continues the keyword value. With three tables, the
    // first two lines end in " -" and the third in the closing text; lines after the first are
    // moved to the keyword column. The order matters, because DDS numbers the files by their place
    // in this list.
    for (size_t i = 0; i < m_tables.size(); ++i) {
        if (i) {
            WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteAt(kKeywordColumn, "");
        }
        char szName[64];
        std::snprintf(szName, sizeof szName, RyResText(kTxtDdsJfileName), fileName(m_tables[i]).c_str());
        Write(szName);
        Write(i + 1 < m_tables.size() ? " -\n" : RyResText(kTxtDdsJfileEnd));
    }
    // Each specification with a join opens a join line giving the two reference numbers, followed
    // by its JFLD lines. A specification without a join writes nothing.
    for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs()) {
        JnVwJoin* pJoin = pSpec->pkGetJoin();
        if (!pJoin) continue;
        WriteAt(0, RyResText(kTxtDdsJoinLine));
        char szJoin[64];
        std::snprintf(szJoin, sizeof szJoin, RyResText(kTxtDdsJoin), pSpec->iGetFromReference(),
                      pSpec->iGetToReference());
        WriteKeyword("%s", szJoin);
        JnDbfTableRef* pFrom = pkFindTableByReference(pSpec->iGetFromReference());
        JnDbfTableRef* pTo = pkFindTableByReference(pSpec->iGetToReference());
        std::vector<JnEntAtr*> from(pJoin->rkGetFromAttributes().begin(), pJoin->rkGetFromAttributes().end());
        std::vector<JnEntAtr*> to(pJoin->rkGetToAttributes().begin(), pJoin->rkGetToAttributes().end());
        // Attributes pair up by position, and so do the atomic fields within each pair. If the
        // first attribute pair has two fields on both sides and the second has one, three JFLD
        // lines result. Whatever has no partner on the other side is left out.
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
            std::vector<JnGenObj*> fromFields, toFields;
            GetAttrAtomicFields(from[i], fromFields);
            GetAttrAtomicFields(to[i], toFields);
            for (size_t j = 0; j < fromFields.size() && j < toFields.size(); ++j) {
                const std::string strFrom = JoinFieldName(fromFields[j], pFrom);
                const std::string strTo = JoinFieldName(toFields[j], pTo);
                char szJfld[64];
                std::snprintf(szJfld, sizeof szJfld, RyResText(kTxtDdsJfld), strFrom.c_str(), strTo.c_str());
                WriteAt(0, RyResText(kTxtDdsContinuation));
                WriteKeyword("%s", szJfld);
            }
        }
    }
}

// The qualifier is the file symbol, so one field used from two tables can have two names. A name
// already settled is reused; otherwise the table's external field name comes first, then the
// field's implementation name.
std::string JnDDSVwGnr::JoinFieldName(JnGenObj* pField, JnDbfTableRef* pTable)
{
    JnGenSym* pQualifier = pTable && pTable->pGenObj ? pkGetFileSymbol(pTable->pGenObj) : nullptr;
    if (JnGenSym* p = pkFindSymbol(5, pField, pQualifier)) return p->pszGetName();
    std::string strName;
    auto* pTbl = pTable ? dynamic_cast<JnGenTbl*>(pTable->pGenObj) : nullptr;
    if (JnObj* pExternal = pTbl ? pTbl->pobjGetExternalFieldName(pField) : nullptr) strName = pExternal->pszGetName();
    if (strName.empty()) strName = ImplName(pField);
    return pkAddCheckedDDSSymbol(5, pField, pQualifier, strName.c_str())->pszGetName();
}

void JnDDSVwGnr::WriteFields()
{
    // A physical file has to define type and length, which the base class writes. In a logical
    // file the fields are based on those of the physical files, so the lines below carry no type.
    if (fPhysical()) {
        JnDbfDDSGnr::WriteFields();
        return;
    }
    JnGenSym* pRecord = pkGetRecordSymbol();
    const int fJoin = fJoinView();
    const int fLabels = fDatabaseLabels();
    for (JnDbfColumn* pColumn : m_columns) {
        if (pColumn->pAttribute && pColumn->pAttribute->fIsDerived()) continue;
        JnGenSym* pField = pkGetDDSColumnSymbol(2, pColumn, pRecord);
        char szLine[64];
        std::snprintf(szLine, sizeof szLine, RyResText(kTxtDdsUntypedFieldLine),
                      pField->fIsValid() ? pField->pszGetName() : RyResText(kTxtGenRuleLine));
        WriteAt(0, szLine);
        WriteKeyword(RyResText(kTxtDdsTextKeyword), pField->QuotedText().c_str());
        auto* pFld = dynamic_cast<JnGenFld*>(pColumn->pField);
        if (pFld && DDSType(pField) == RyResText(kTxtDdsTypeDate)) {
            WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteKeyword("%s", RyResText(kTxtDdsDatfmt));
        }
        if (fLabels) ColumnHeading(pField, pColumn);
        // In a join view a field name may occur in several files, so JREF states which one the
        // field comes from.
        if (fJoin && pColumn->pTable) {
            char szRef[32];
            std::snprintf(szRef, sizeof szRef, RyResText(kTxtDdsJref), pColumn->pTable->iRef);
            WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteKeyword("%s", szRef);
        }
        // Kind 6 is the name in the underlying file and kind 2 the name in this view. RENAME is
        // written only when they differ, ignoring case: a view field CUSTNO over a file field
        // CUSNO gets a RENAME naming CUSNO.
        JnGenSym* pRef = pkGetDDSColumnSymbol(6, pColumn, pRecord);
        if (pRef && RyStrCmpI(pRef->pszGetName(), pField->pszGetName()) != 0) {
            WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteKeyword(RyResText(kTxtDdsRename), pRef->pszGetName());
        }
        // Ends a line that is still open, so the next field starts in the first column.
        if (iGetColumn()) Write("\n");
    }
}

void JnDDSVwGnr::WriteKeyFields()
{
    if (m_keys.empty()) return;
    JnGenSym* pRecord = pkGetRecordSymbol();
    WriteCommentPrefix();
    Write("\n");
    WriteCommentPrefix();
    Write(RyResText(kTxtDdsKeysComment));
    WriteCommentPrefix();
    Write("\n");
    const std::string strCollation = ViewValue(pk_VERB_VwCollationSys);
    // With an alternative sequence in force, key columns that do not use it have to be exempted
    // one by one with NOALTSEQ in the loop below.
    const int fAltSeq = !strCollation.empty() && RyStrCmpI(strCollation.c_str(), "None") != 0;
    for (JnDbfKeyColumn* pKey : m_keys) {
        JnGenSym* pSym = pkGetDDSColumnSymbol(3, pKey, pRecord);
        char szLine[64];
        std::snprintf(szLine, sizeof szLine, RyResText(kTxtDdsKeyLine),
                      pSym->fIsValid() ? pSym->pszGetName() : RyResText(kTxtGenRuleLine));
        WriteAt(0, szLine);
        char sz[JnQryObj::kNameBufLen] = "";
        const int fDescend = pKey->pCollation
                                 ? RyStrCmpI(pKey->pCollation->pszGetName(sz), RyResText(kTxtSortDescending)) == 0
                                 : fSeeksPrevious(pKey);
        if (fDescend) WriteKeyword("%s", RyResText(kTxtDdsDescend));
        if (fAltSeq && !pKey->fUseAltSeq) {
            // DESCEND has already taken the key's own line, so a second keyword needs a
            // continuation line; without DESCEND, NOALTSEQ goes on the key line itself.
            if (fDescend) WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteKeyword("%s", RyResText(kTxtDdsNoAltSeq));
        }
        if (iGetColumn()) Write("\n");
    }
}

// A rule may test a field that the view does not show. A view column gets its name through the
// column, any other field through its implementation name; both are stored as kind 4 under the
// record, so later rules reuse the name.
JnGenSym* JnDDSVwGnr::pkSelectionSymbol(JnGenObj* pField)
{
    JnGenSym* pRecord = pkGetRecordSymbol();
    if (JnGenSym* p = pkFindSymbol(4, pField, pRecord)) return p;
    if (JnDbfColumn* pColumn = pkFindViewColumn(pField, nullptr)) return pkGetDDSColumnSymbol(4, pColumn, pRecord);
    return pkAddCheckedDDSSymbol(4, pField, pRecord, ImplName(pField).c_str());
}

// Writes one rule whose comparisons must all hold: the first shares the line with the select or
// omit mark, the others go on continuation lines. The items are read in order, and those that name
// a field or state only set pField, to which the following comparisons apply. State A with value
// 1, then field B greater than C, gives a line for A and a continuation line for B.
void JnDDSVwGnr::WriteRule(const std::vector<JnDdsRuleItem>& rule, int fOmit)
{
    char szLine[64];
    std::snprintf(szLine, sizeof szLine, RyResText(kTxtDdsRuleLine), RyResText(fOmit ? kTxtDdsOmit : kTxtDdsSelect));
    WriteAt(0, szLine);
    JnGenObj* pField = nullptr;
    auto genOf = [&](JnQryObj* pQry) -> JnGenObj* {
        if (!pQry) return nullptr;
        JnGenObj* pGen = pkFindGenObj(pQry);
        if (!pGen) {
            pGen = new JnGenDbfFld(pQry);
            AddGenObj(pGen);
        }
        return pGen;
    };
    auto startComparison = [&](JnGenObj* pLeft) {
        // A column other than 0 means the select or omit line is still open, so the first
        // comparison joins it.
        if (!iGetColumn()) WriteAt(0, RyResText(kTxtDdsContinuation));
        JnGenSym* pSym = pkSelectionSymbol(pLeft);
        char szName[32];
        std::snprintf(szName, sizeof szName, RyResText(kTxtDdsRuleField),
                      pSym->fIsValid() ? pSym->pszGetName() : RyResText(kTxtGenRuleLine));
        WriteAt(18, szName);
    };
    for (const JnDdsRuleItem& item : rule) {
        JnQryTrp* pTriple = item.pTriple;
        JnVerb* pVerb = pTriple->pkGetVerb();
        if (fIsSetToState(pTriple)) {
            // The scope of a state is the field it belongs to, and that field is what gets
            // compared.
            pField = genOf(pTriple->pkGetTarget() ? pTriple->pkGetTarget()->pkGetScope() : nullptr);
        } else if (fIsVerbOf(pVerb, {pk_VERB_SetMayFld, pk_VERB_SetIsFld})) {
            pField = genOf(pTriple->pkGetTarget());
        } else if (fIsComparison(pVerb) && pField) {
            JnGenObj* pOther = genOf(pTriple->pkGetTarget());
            // Tested before startComparison, so a comparison without a target leaves no
            // half-written line behind.
            if (!pOther) continue;
            startComparison(pField);
            char szComp[80];
            std::snprintf(szComp, sizeof szComp, RyResText(kTxtDdsCompField), pszOperator(pVerb),
                          pkSelectionSymbol(pOther)->pszGetName());
            WriteKeyword("%s", szComp);
            if (iGetColumn()) Write("\n");
        } else if ((fIsStateValue(pVerb) || (pVerb == pk_VERB_SteMaySys && item.pValue)) && pField) {
            startComparison(pField);
            // An item with its own value comes from a state that allows any value; it is compared
            // for equality with that value in place of the triple's target.
            JnQryObj* pValue = item.pValue ? item.pValue : pTriple->pkGetTarget();
            const char* pszOp = item.pValue ? RyResText(kTxtDdsOpEQ) : pszOperator(pVerb);
            std::string strText;
            if (JnObj* pReal = pValue ? pValue->pobjGetBaseReal() : nullptr) {
                // LoadToBuf hands over an array that has to be deleted here; the smart pointer
                // does so after the text is copied.
                std::unique_ptr<char[]> p(pReal->LoadToBuf(LP_VALUE, 0));
                if (p) strText = p.get();
            }
            if (strText.empty()) m_fOk = ErrorLog(kMsgValueUndefined, CompositeName(pValue).c_str()) && m_fOk;
            char szType[64] = "";
            pField->pszGetSysValue(pk_VERB_FldTypeSys, szType);
            std::string strComp;
            if (RyStrCmpI(szType, RyResText(kTxtFieldTypeNumeric)) == 0) {
                strComp = Formatted(RyResText(kTxtDdsCompNumber), pszOp, strText.c_str());
            } else {
                std::string strDoubled;
                // Apostrophes inside a quoted DDS value are doubled, so it's becomes it''s.
                // Numeric values take the other branch and are written as they are.
                for (char c : strText) strDoubled += c == '\'' ? std::string("''") : std::string(1, c);
                strComp = Formatted(RyResText(kTxtDdsCompText), pszOp, strDoubled.c_str());
            }
            WriteKeyword("%s", strComp.c_str());
            if (iGetColumn()) Write("\n");
        }
    }
    // Ends the rule line when no comparison has done so.
    if (iGetColumn()) Write("\n");
}

// Turns the sets of the view's selection definition into rules in two steps: a set is first split
// into alternatives, then each alternative is expanded until every rule is a plain list of
// conditions that hold together. This is needed because DDS has no nested "or"; alternatives must
// become separate select or omit rules.
void JnDDSVwGnr::WriteSelectOmit()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw || !pVw->fSelects() || fPhysical()) return;
    for (JnQryTrp* pTriple : pVw->rkGetSelectionDefinition()) {
        JnEntSet* pSet = pVw->pkGetSet(pTriple->pkGetTarget());
        if (!pSet) continue;
        const int fOmit = pTriple->pkGetVerb() != pk_VERB_VwSelectsSet;
        WriteCommentPrefix();
        Write("\n");
        WriteCommentPrefix();
        Write(Formatted(RyResText(fOmit ? kTxtDdsOmitComment : kTxtDdsSelectComment),
                        CompositeName(pTriple->pkGetTarget()).c_str())
                  .c_str());
        WriteCommentPrefix();
        Write("\n");
        // Starts with one empty list, so a leading May entry fills it instead of opening another.
        // The definition May A, Is B, May C gives the lists {A, B} and {C}.
        std::vector<std::vector<JnQryTrp*>> alternatives(1);
        for (JnQryTrp* p : pSet->rkGetDefinition()) {
            if (fIsVerbOf(p->pkGetVerb(), {pk_VERB_SetMayFld, pk_VERB_SetMaySte}) && !alternatives.back().empty())
                alternatives.emplace_back();
            alternatives.back().push_back(p);
        }
        // A std::function is used because the lambda calls itself. Both lists are passed by value,
        // so a branch can extend its rule without changing the caller's.
        std::function<void(std::vector<JnDdsRuleItem>, std::vector<JnQryTrp*>)> expand;
        expand = [&](std::vector<JnDdsRuleItem> rule, std::vector<JnQryTrp*> rest) {
            for (size_t i = 0; i < rest.size(); ++i) {
                JnQryTrp* p = rest[i];
                if (!fIsSetToState(p)) {
                    // A field entry is followed by those of its sub-triples that target a field;
                    // these are the comparisons WriteRule applies to it.
                    rule.push_back({p, nullptr});
                    for (JnQryTrp* q : SubTriplesOf(p))
                        if (q->pkGetTarget() && q->pkGetTarget()->pkGetType() == pk_TYPE_Field)
                            rule.push_back({q, nullptr});
                    continue;
                }
                std::vector<JnDdsRuleItem> current;
                // The entries after this state. A variant split off below must carry them as well,
                // or its rule would lack the later conditions.
                const std::vector<JnQryTrp*> remaining(rest.begin() + static_cast<long>(i) + 1, rest.end());
                for (JnQryTrp* q : SubTriplesOf(p->pkGetTarget())) {
                    const int fAnyValue = q->pkGetVerb() == pk_VERB_SteMaySys;
                    if (!fIsStateValue(q->pkGetVerb()) && !fAnyValue) continue;
                    // A May value closes the group gathered so far. For a state with May 1 and May
                    // 2 followed by field B, the first group is expanded with B into one rule; the
                    // second stays in current, joins rule after the loop and goes on to B as
                    // another. Is values are added to the same group, so Is at least 1 and Is at
                    // most 5 stay in one rule.
                    if ((fIsMayValue(q->pkGetVerb()) || fAnyValue) && !current.empty()) {
                        std::vector<JnDdsRuleItem> variant = rule;
                        variant.insert(variant.end(), current.begin(), current.end());
                        expand(variant, remaining);
                        current.clear();
                    }
                    if (fAnyValue) {
                        // One rule per value the field may actively have; this expansion ends.
                        JnQryObj* pScope = p->pkGetTarget() ? p->pkGetTarget()->pkGetScope() : nullptr;
                        JnContainer<JnQryObj> values;
                        if (pScope) pScope->iQueryObjects(values, pk_TYPE_Value, nullptr, 0);
                        for (JnQryObj* pValue : values) {
                            if (!pValue->fIsActivelyScoped(0)) continue;
                            std::vector<JnDdsRuleItem> variant = rule;
                            // The state goes in before its value, because WriteRule takes the
                            // field from it; the group built below starts with the state for the
                            // same reason.
                            variant.push_back({p, nullptr});
                            variant.push_back({q, pValue});
                            expand(variant, remaining);
                        }
                        // The variants above have already carried the remaining entries to the
                        // end, so going on would write them again. A field without active values
                        // gives no rule here.
                        return;
                    }
                    if (current.empty()) current.push_back({p, nullptr});
                    current.push_back({q, nullptr});
                }
                rule.insert(rule.end(), current.begin(), current.end());
            }
            // An alternative that yields no conditions writes no rule line.
            if (!rule.empty()) WriteRule(rule, fOmit);
        };
        for (const auto& alternative : alternatives)
            if (!alternative.empty()) expand({}, alternative);
    }
}

// Gives the same kind 2 symbols as WriteFields, but does not skip derived columns, so an entry's
// position is its column index plus one, after the record symbol. The result of Prepare is not
// checked, and symbols are delivered even when it reports a conflict.
void JnDDSVwGnr::GetFieldSymbols(std::vector<JnGenSym*>& rOut)
{
    if (!m_fPrepared) Prepare();
    JnGenSym* pRecord = pkGetRecordSymbol();
    rOut.push_back(pRecord);
    for (JnDbfColumn* pColumn : m_columns) rOut.push_back(pkGetDDSColumnSymbol(2, pColumn, pRecord));
}

// Uses kind 3, the key names written by WriteKeyFields. Entries are appended, so a caller's vector
// keeps what it already holds; a view without keys adds just the record symbol.
void JnDDSVwGnr::GetKeySymbols(std::vector<JnGenSym*>& rOut)
{
    if (!m_fPrepared) Prepare();
    JnGenSym* pRecord = pkGetRecordSymbol();
    rOut.push_back(pRecord);
    for (JnDbfKeyColumn* pKey : m_keys) rOut.push_back(pkGetDDSColumnSymbol(3, pKey, pRecord));
}
