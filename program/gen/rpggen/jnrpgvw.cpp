/*
 * Turns a view's tables, columns, keys, joins and select/omit sets into four command strings and
 * writes them out wrapped to the margin. The constructor does the building: Prepare fills the
 * inherited model, then BuildCommands makes sure the view has a name and strings together what
 * MapFields, KeyFields, JoinFields, Collation and Selection return. These share m_tables, whose
 * order gives the file numbers, and m_columns with m_extraColumns, which decide whether a field is
 * read from its file or through the mapped list. Failures met while building are kept in m_fOk,
 * which GenerateBody returns after writing.
 */
#include "program/gen/rpggen/jnrpgvw.h"

#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngenfld.h"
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
#include "resources/ids/entity.h"
#include "resources/ids/generate.h"
#include "resources/ids/tableset.h"
#include "resources/ids/view.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Dbfgen\\Vwrpg";
// Going above this makes MapFields log an error; the list is still written in full.
constexpr int kMaxMappedFields = 50;

// Verbs are compared by address, so the verb must be the very pk_VERB_ object and not one with an
// equal name.
int fIsVerbOf(JnVerb* pVerb, std::initializer_list<JnVerb*> verbs)
{
    return std::find(verbs.begin(), verbs.end(), pVerb) != verbs.end();
}

// The query operator of a state's value verb or a field comparison; null for another verb.
const char* pszOperator(JnVerb* p)
{
    // pk_VERB_SteMaySys counts as "equal" because StateCondition turns it into one equality for
    // each value of the field.
    if (fIsVerbOf(p, {pk_VERB_SteIsEQVal, pk_VERB_SteMayEQVal, pk_VERB_TrpEqFld, pk_VERB_SteMaySys}))
        return RyResText(kTxtRpgOpEQ);
    if (fIsVerbOf(p, {pk_VERB_SteIsNEVal, pk_VERB_SteMayNEVal, pk_VERB_TrpNeFld})) return RyResText(kTxtRpgOpNE);
    if (fIsVerbOf(p, {pk_VERB_SteIsLTVal, pk_VERB_SteMayLTVal, pk_VERB_TrpLtFld})) return RyResText(kTxtRpgOpLT);
    if (fIsVerbOf(p, {pk_VERB_SteIsLEVal, pk_VERB_SteMayLEVal, pk_VERB_TrpLeFld})) return RyResText(kTxtRpgOpLE);
    if (fIsVerbOf(p, {pk_VERB_SteIsGTVal, pk_VERB_SteMayGTVal, pk_VERB_TrpGtFld})) return RyResText(kTxtRpgOpGT);
    if (fIsVerbOf(p, {pk_VERB_SteIsGEVal, pk_VERB_SteMayGEVal, pk_VERB_TrpGeFld})) return RyResText(kTxtRpgOpGE);
    return nullptr;
}

// Comparisons under these verbs are alternatives: StateCondition puts OR before them and AND
// before the others.
int fIsMayVerb(JnVerb* p)
{
    return fIsVerbOf(p, {pk_VERB_SteMayEQVal, pk_VERB_SteMayNEVal, pk_VERB_SteMayLTVal, pk_VERB_SteMayLEVal,
                         pk_VERB_SteMayGTVal, pk_VERB_SteMayGEVal, pk_VERB_SteMaySys});
}

// Splits the verbs that pszOperator knows into two groups: StateCondition passes these over, and
// FieldCondition takes nothing else.
int fIsFieldComparison(JnVerb* p)
{
    return fIsVerbOf(p, {pk_VERB_TrpEqFld, pk_VERB_TrpNeFld, pk_VERB_TrpLtFld, pk_VERB_TrpLeFld, pk_VERB_TrpGtFld,
                         pk_VERB_TrpGeFld});
}

std::string CompositeName(JnQryObj* pQry)
{
    char sz[JnQryObj::kNameBufLen] = "";
    return pQry ? pQry->pszGetCompName(sz, 0, 1, 0) : "";
}

// Cuts a name to its first ten characters; null gives an empty string.
std::string Name10(const char* pszName)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%-.10s", pszName ? pszName : "");
    return sz;
}

// A missing or invalid symbol does not stop the build: the kTxtGenRuleLine text, cut to ten
// characters as well, takes the place of the name.
std::string SymbolName(JnGenSym* pSym)
{
    return Name10(pSym && pSym->fIsValid() ? pSym->pszGetName() : RyResText(kTxtGenRuleLine));
}

// The format is a resource text and may use no more than the one string argument. The result holds
// at most 511 characters.
std::string Formatted(const char* pszFmt, const char* pszArg)
{
    char sz[512];
    std::snprintf(sz, sizeof sz, pszFmt, pszArg);
    return sz;
}

// FieldReference looks for this exact prefix to tell a mapped field from a file field, so the two
// must change together.
std::string MapRef(const std::string& strName) { return std::string("*MAPFLD/") + Name10(strName.c_str()); }
} // namespace

// JnDbfGnr is a virtual base, which is why it is initialised here beside the direct base; a class
// derived from this one has to initialise it itself.
JnRPGVwGnr::JnRPGVwGnr(JnObj* pView, JnQrySto* pStore, int fMostDerived)
    : JnDbfGnr(pView, pStore, 79), JnDDSVwGnr(pView)
{
    (void)fMostDerived;
    RY_ASSERT_AT(pobjGetRealObject(), 32, return);
    // Prepare must come first, as it fills the model the commands are built from. During
    // construction the call reaches this class's Prepare, even for an object of a derived class.
    // When either test fails the four commands stay empty.
    if (!Prepare() || !fNeedsQuery()) return;
    BuildCommands();
}

JnRPGVwGnr::~JnRPGVwGnr() = default;

const char* JnRPGVwGnr::pszGetTitleFormat() { return RyResText(kTxtRpgVwTitle); }

int JnRPGVwGnr::Prepare()
{
    if (m_fStatementBuilt) return m_fStatementOk;
    // Set before the work is done, so a failed first call is not repeated: later calls return the
    // stored result.
    m_fStatementBuilt = 1;
    m_fPrepared = 1;
    // Calls JnDbfDDSGnr by name and so passes over whatever JnDDSVwGnr would do at this point. The
    // result also goes into the inherited flag.
    m_fStatementOk = m_fPrepareResult = JnDbfDDSGnr::Prepare();
    return m_fStatementOk;
}

int JnRPGVwGnr::fNeedsQuery()
{
    JnGenVw* p = pkGetGenVw();
    return p && (p->fHasKeyVirtuals() || p->fHasDerived() || p->fHasAggregates() || p->fHasJoinVirtuals());
}

int JnRPGVwGnr::GenerateBody()
{
    if (!fNeedsQuery()) return 0;
    // A command longer than a line continues with "+": the next line's blanks are skipped,
    // so the cut falls after a blank, which stays before the "+".
    const size_t iWidth = static_cast<size_t>(std::max(iGetRightMargin() - 3, 10));
    for (const RyString* p : {&m_opnQryF, &m_ovrDbF, &m_clof, &m_dltOvr}) {
        std::string strRest = p->c_str();
        // With a right margin of 80 the width is 77: up to 79 characters are written whole.
        // Otherwise the last blank at index 77 or before ends the piece, which has at most 78
        // characters and the "+", so no line goes past 79.
        while (strRest.size() > iWidth + 2) {
            size_t iCut = strRest.rfind(' ', iWidth);
            // Without a usable blank the text is cut at the width. A blank at index 0 does not
            // count, since cutting there would write a line holding only that blank.
            if (iCut == std::string::npos || iCut == 0) {
                Write((strRest.substr(0, iWidth) + "+\n").c_str());
                strRest.erase(0, iWidth);
            } else {
                Write((strRest.substr(0, iCut + 1) + "+\n").c_str());
                strRest.erase(0, iCut + 1);
            }
        }
        Write((strRest + "\n").c_str());
    }
    // Also reports errors logged while the constructor built the commands, although the lines have
    // been written by then.
    return m_fOk;
}

// Relies on BuildCommands having added a symbol for the view when there was none.
std::string JnRPGVwGnr::ViewName() { return SymbolName(pkGetFileSymbol(m_pGenObj)); }

std::string JnRPGVwGnr::TableName(JnDbfTableRef* pTable)
{
    return SymbolName(pTable && pTable->pGenObj ? pkGetFileSymbol(pTable->pGenObj) : nullptr);
}

// File numbers count from 1 in the order of m_tables, so its second table is 2. BuildCommands
// writes the FILE list in that same order; reordering one without the other would point fields at
// the wrong file. A table outside the list gives its own reference number, and null gives 1.
int JnRPGVwGnr::iFileNumber(JnDbfTableRef* pTable)
{
    auto it = std::find(m_tables.begin(), m_tables.end(), pTable);
    if (it != m_tables.end()) return static_cast<int>(it - m_tables.begin()) + 1;
    return pTable ? pTable->iRef : 1;
}

// Comparing the field as well as the column lets a separate column object, such as a key, count as
// shown when it stands for the same field.
int JnRPGVwGnr::fIsViewColumn(JnDbfColumn* pColumn)
{
    for (JnDbfColumn* p : m_columns)
        if (p == pColumn || p->pField == pColumn->pField) return 1;
    return 0;
}

std::string JnRPGVwGnr::FieldName(JnDbfColumn* pColumn)
{
    return SymbolName(pkGetDDSColumnSymbol(2, pColumn, pkGetRecordSymbol()));
}

// Chooses how the other parameters name a column. A listed column goes through the mapped list if
// it is an extra one, is derived or an aggregate, has no symbol of kind 6, or has one whose name
// differs from the field's. Otherwise it is read from its file, as in "2/CUSNO" for a field of the
// second table.
std::string JnRPGVwGnr::Reference(JnDbfColumn* pColumn)
{
    JnGenSym* pRecord = pkGetRecordSymbol();
    JnGenSym* pField = pkGetDDSColumnSymbol(2, pColumn, pRecord);
    JnGenSym* pMapped = pkGetDDSColumnSymbol(6, pColumn, pRecord);
    const int fComputed =
        pColumn->pAttribute && (pColumn->pAttribute->fIsDerived() || pColumn->pAttribute->fIsAggregate());
    // A field the MAPFLD list does not hold (a key the view does not show) is read from its file.
    const int fListed = fIsViewColumn(pColumn) ||
                        std::find(m_extraColumns.begin(), m_extraColumns.end(), pColumn) != m_extraColumns.end();
    // The name after the prefix comes from the same kind 2 symbol that FieldName uses in
    // MapFields, so the reference matches the entry there.
    if (fListed && (!fIsViewColumn(pColumn) || fComputed || !pMapped ||
                    RyStrCmpI(pMapped->pszGetName(), pField->pszGetName()) != 0))
        return MapRef(SymbolName(pField));
    return std::to_string(iFileNumber(pColumn->pTable)) + "/" + SymbolName(pField);
}

void JnRPGVwGnr::BuildCommands()
{
    // The view needs its symbol before ViewName is called, since all four commands carry that
    // name.
    JnGenSym* pView = pkFindSymbol(0, m_pGenObj, nullptr);
    if (!pView) {
        std::string strName = ImplName(m_pGenObj);
        pkAddCheckedDDSSymbol(0, m_pGenObj, nullptr, strName.c_str());
    }
    const std::string strView = ViewName();

    // The override sends the view's name to the first table of the list and shares the open data
    // path, so that a program opening the view uses the path the query has opened.
    m_ovrDbF = RyResText(kTxtRpgOvrdbf);
    m_ovrDbF += Formatted(RyResText(kTxtRpgFile), strView.c_str()).c_str();
    m_ovrDbF += Formatted(RyResText(kTxtRpgTofile),
                          m_tables.empty() ? RyResText(kTxtGenRuleLine) : TableName(m_tables.front()).c_str())
                    .c_str();
    m_ovrDbF += RyResText(kTxtRpgShare);
    m_ovrDbF += RyResText(kTxtRpgYes);
    m_ovrDbF += ")";

    // The open identifier must be the one given to OPNQRYF below, and the FILE name the one in
    // OVRDBF above: that is how these two commands find what to close and what to remove.
    m_clof = RyResText(kTxtRpgClof);
    m_clof += Formatted(RyResText(kTxtRpgOpnid), strView.c_str()).c_str();
    m_dltOvr = RyResText(kTxtRpgDltovr);
    m_dltOvr += Formatted(RyResText(kTxtRpgFile), strView.c_str()).c_str();

    std::string str = RyResText(kTxtRpgOpnqryf);
    str += RyResText(kTxtRpgFileList);
    // The position in this list is the number that iFileNumber puts before a field name.
    for (JnDbfTableRef* pTable : m_tables) str += "(" + TableName(pTable) + ")";
    str += ")";
    str += Formatted(RyResText(kTxtRpgFormat), strView.c_str());
    str += Formatted(RyResText(kTxtRpgOpnid), strView.c_str());
    str += RyResText(kTxtRpgTypePerm);
    str += MapFields();
    JnGenVw* pGenVw = pkGetGenVw();
    // A grouped query can only return grouping fields and aggregates, so each column that is not
    // an aggregate becomes a grouping field.
    if (pGenVw && pGenVw->fHasAggregates()) {
        str += RyResText(kTxtRpgGrpfld);
        for (JnDbfColumn* pColumn : m_columns)
            if (!(pColumn->pAttribute && pColumn->pAttribute->fIsAggregate())) str += "(" + Reference(pColumn) + ")";
        str += ")";
    }
    str += KeyFields();
    str += JoinFields();
    str += Collation();
    str += Selection();
    m_opnQryF = str;
}

std::string JnRPGVwGnr::MapFields()
{
    // Plain columns first, then derived ones after the columns they are based on, then aggregates.
    std::vector<JnDbfColumn*> all(m_columns.begin(), m_columns.end());
    // An extra column that the view already shows is left out, as its field would otherwise be
    // mapped twice.
    for (JnDbfColumn* p : m_extraColumns)
        if (!fIsViewColumn(p)) all.push_back(p);
    std::vector<JnDbfColumn*> plain, derived, aggregates;
    for (JnDbfColumn* p : all) {
        if (p->pAttribute && p->pAttribute->fIsAggregate())
            aggregates.push_back(p);
        else if (p->pAttribute && p->pAttribute->fIsDerived())
            derived.push_back(p);
        else
            plain.push_back(p);
    }
    std::vector<JnDbfColumn*> sorted = plain;
    // A derived column waits for the derived columns it is based on.
    std::vector<JnDbfColumn*> pending = derived;
    // Each pass moves the derived columns whose bases are no longer waiting. If TOTAL is based on
    // NET and stands before it, the first pass moves NET and the second TOTAL.
    while (!pending.empty()) {
        size_t iBefore = pending.size();
        for (auto it = pending.begin(); it != pending.end();) {
            int fReady = 1;
            for (JnEntAtr* pBase : (*it)->pAttribute->rkGetBasedOn())
                for (JnDbfColumn* q : pending)
                    if (q != *it && q->pAttribute == pBase) fReady = 0;
            if (fReady) {
                sorted.push_back(*it);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        // A pass that moves nothing means the remaining columns wait for each other. They are
        // added in their present order, which ends the loop.
        if (pending.size() == iBefore) {
            sorted.insert(sorted.end(), pending.begin(), pending.end());
            break;
        }
    }
    // Aggregates come last because MapExpression has them refer to their base field through the
    // mapped list.
    sorted.insert(sorted.end(), aggregates.begin(), aggregates.end());

    if (sorted.size() > static_cast<size_t>(kMaxMappedFields)) {
        JnGenSym* pRecord = pkGetRecordSymbol();
        // The message is logged first and m_fOk tested after it, so an earlier failure neither
        // hides the message nor is undone by it.
        m_fOk = ErrorLog(kMsgRpgTooManyFields, pRecord ? pRecord->QuotedText().c_str() : "",
                         static_cast<int>(sorted.size())) &&
                m_fOk;
    }
    std::string str = RyResText(kTxtRpgMapfld);
    for (JnDbfColumn* p : sorted) {
        str += "(" + FieldName(p) + " '" + MapExpression(p) + "'";
        // Only extra columns state a type: they are not part of the view's record format, from
        // which the shown columns take theirs.
        if (!fIsViewColumn(p)) {
            const std::string strType = ExtraColumnType(p);
            if (!strType.empty()) str += " " + strType;
        }
        str += ")";
    }
    return str + ")";
}

std::string JnRPGVwGnr::MapExpression(JnDbfColumn* pColumn)
{
    JnEntAtr* pAttr = pColumn->pAttribute;
    // Derived fields get no expression: a message names the view and the attribute, and the entry
    // maps to the kTxtGenRuleLine text. m_fOk keeps its value.
    if (pAttr && pAttr->fIsDerived()) {
        char szAttr[256] = "";
        ErrorLog(kMsgVwDerivedUnsupported, CompositeName(m_pGenObj->pkGetQueryObject()).c_str(),
                 pAttr->pszGetName(szAttr));
        return MapRef(RyResText(kTxtGenRuleLine));
    }
    if (pAttr && pAttr->fIsAggregate()) {
        const int iGroup = pAttr->eGetAggregateGroup();
        // A count covers records and not a field, so it has no operand and skips the search for a
        // base field.
        if (iGroup == Agg_Count) return Formatted(RyResText(kTxtRpgCount), "");
        // Indexed by the aggregate group, so the order must follow the Agg_ values from Agg_Sum to
        // Agg_Maximum.
        static const int aiFormats[] = {0, kTxtRpgSum, kTxtRpgAvg, kTxtRpgMin, kTxtRpgMax};
        std::string strBase = RyResText(kTxtGenRuleLine);
        JnEntAtr* pBase = pAttr->rkGetBasedOn().PeekHead();
        std::vector<JnGenObj*> fields;
        if (pBase) GetAttrAtomicFields(pBase, fields);
        if (!fields.empty()) {
            // A temporary column, made only so that FieldName can look up the base field's name.
            // It takes the attribute's first field and the first table.
            JnDbfColumn column(fields.front(), m_tables.empty() ? nullptr : m_tables.front(), fields.front(), pBase);
            strBase = FieldName(&column);
        }
        if (iGroup >= Agg_Sum && iGroup <= Agg_Maximum)
            return Formatted(RyResText(aiFormats[iGroup]), MapRef(strBase).c_str());
        return MapRef(strBase);
    }
    return std::to_string(iFileNumber(pColumn->pTable)) + "/" + FieldName(pColumn);
}

// Gives the type, length and decimals of an extra column, for instance "*DEC 7 2" for a packed
// field of 7 digits with 2 decimals. An object that is not a field gives an empty string, and
// MapFields then writes no type.
std::string JnRPGVwGnr::ExtraColumnType(JnDbfColumn* pColumn)
{
    JnGenObj* pObj = pColumn->pField;
    // A qualified field only wraps the real one, which holds the type.
    if (auto* pQlf = dynamic_cast<JnGenQlfDbfFld*>(pObj)) pObj = pQlf->pkGetField();
    auto* pFld = dynamic_cast<JnGenFld*>(pObj);
    if (!pFld) return "";
    JnGenSym* pSym = pkGetDDSColumnSymbol(2, pColumn, pkGetRecordSymbol());
    const int iLength = iGetDDSLength(pSym);
    const int eType = pFld->eGetFieldType();
    const int fDateTime = eType == FLD_DATE || eType == FLD_TIME || eType == FLD_TIMESTAMP;
    std::string strType;
    switch (pFld->eGetFieldAS400Type(1)) {
    // Up to 4 digits fit in a two-byte integer; longer fields take four bytes.
    case AS_BINARY: strType = iLength <= 4 ? "*BIN2" : "*BIN4"; break;
    case AS_CHARACTER: {
        char sz[256] = "";
        strType = std::string(pFld->pszGetSysValue(pk_VERB_FldDbcsSys, sz)) == "Yes" ? "O" : "*CHAR";
        break;
    }
    case AS_UNICODE: strType = "G"; break;
    case AS_HEX: strType = "*HEX"; break;
    case AS_PACKED: strType = "*DEC"; break;
    case AS_ZONED:
        strType = eType == FLD_DATE        ? "*DATE"
                  : eType == FLD_TIME      ? "*TIME"
                  : eType == FLD_TIMESTAMP ? "*TIMESTP"
                                           : "*ZONED";
        break;
    // An unknown type fails the generation but still returns a text, so that the remaining columns
    // are checked too.
    default: m_fOk = ErrorLog(kMsgDdsNoType, pSym->QualifiedText().c_str()); return RyResText(kTxtGenRuleLine);
    }
    // Date, time and timestamp fields are written without a length. Others always get one, and
    // decimals only when they are not zero.
    if (fDateTime) return strType;
    strType += " " + std::to_string(iLength);
    if (const int iDecimals = iGetDDSDecimals(pSym)) strType += " " + std::to_string(iDecimals);
    return strType;
}

std::string JnRPGVwGnr::KeyFields()
{
    if (m_keys.empty()) return "";
    std::string str = RyResText(kTxtRpgKeyfld);
    for (JnDbfKeyColumn* pKey : m_keys) {
        std::string strOrder;
        char sz[JnQryObj::kNameBufLen] = "";
        // An explicit collation decides alone: Descending writes the descending keyword, and any
        // other name writes none. Without one, fSeeksPrevious chooses between the two keywords.
        if (pKey->pCollation)
            strOrder = RyStrCmpI(pKey->pCollation->pszGetName(sz), RyResText(kTxtSortDescending)) == 0
                           ? RyResText(kTxtRpgDescend)
                           : "";
        else
            strOrder = fSeeksPrevious(pKey) ? RyResText(kTxtRpgDescend) : RyResText(kTxtRpgAscend);
        // The view's own column for the field is preferred, so the key is named just as the column
        // is; a key the view does not show is passed on itself.
        JnDbfColumn* pColumn = pkFindViewColumn(pKey->pField, nullptr);
        str += "(" + Reference(pColumn ? pColumn : pKey) + " " + strOrder + ")";
    }
    return str + ")";
}

std::string JnRPGVwGnr::JoinFields()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw || !pGenVw->rkGetJoinSpecs().iGetLength()) return "";
    // JDFTVAL holds for the whole command, so a single inner join turns default values off for
    // every join. With *NO, records without a match are dropped; with *YES they are kept and
    // filled with defaults.
    std::string str =
        Formatted(RyResText(kTxtRpgJdftval), RyResText(pVw->fHasJoinType(VwJoin_Inner) ? kTxtRpgNo : kTxtRpgYes));
    str += RyResText(kTxtRpgJfld);
    for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs()) {
        JnVwJoin* pJoin = pSpec->pkGetJoin();
        if (!pJoin) continue;
        JnDbfTableRef* pFrom = pkFindTableByReference(pSpec->iGetFromReference());
        JnDbfTableRef* pTo = pkFindTableByReference(pSpec->iGetToReference());
        std::vector<JnEntAtr*> from(pJoin->rkGetFromAttributes().begin(), pJoin->rkGetFromAttributes().end());
        std::vector<JnEntAtr*> to(pJoin->rkGetToAttributes().begin(), pJoin->rkGetToAttributes().end());
        // Attributes are paired by position, and the fields within each pair likewise, so both
        // sides must list them in the same order. Whatever one side has beyond the other is left
        // out.
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
            JnDbfTableRef* pFromTable = pFrom;
            // An attribute that is not real may come from a table joined in earlier. That table
            // then supplies the file number and field name; if none is found, the table of the
            // join's from side stays.
            if (!from[i]->fIsReal())
                if (JnDbfTableRef* p = pkGetJoinedTable(from[i], pSpec->iGetFromReference())) pFromTable = p;
            std::vector<JnGenObj*> fromFields, toFields;
            GetAttrAtomicFields(from[i], fromFields);
            GetAttrAtomicFields(to[i], toFields);
            for (size_t j = 0; j < fromFields.size() && j < toFields.size(); ++j)
                str += "(" + std::to_string(iFileNumber(pFromTable)) + "/" +
                       Name10(JoinFieldName(fromFields[j], pFromTable).c_str()) + " " +
                       std::to_string(iFileNumber(pTo)) + "/" + Name10(JoinFieldName(toFields[j], pTo).c_str()) + ")";
        }
    }
    return str + ")";
}

// Sort sequence for the key order, so a view without keys needs none. The text starts and ends
// with a blank, which keeps it apart from its neighbours in the command.
std::string JnRPGVwGnr::Collation()
{
    if (m_keys.empty()) return "";
    const std::string strCollation = ViewValue(pk_VERB_VwCollationSys);
    auto is = [&](const char* psz) { return RyStrCmpI(strCollation.c_str(), psz) == 0; };
    if (strCollation.empty() || is("None")) return "";
    std::string str = " ";
    const std::string strView = CompositeName(m_pGenObj->pkGetQueryObject());
    if (is("Build")) {
        str += "SRTSEQ(*JOB) ";
    } else if (is("Hex")) {
        str += "SRTSEQ(*HEX) ";
    } else if (is("Language") || is("Language build")) {
        const std::string strWeight = ViewValue(pk_VERB_VwCollationWgtSys);
        // An empty weight counts as shared; only a value other than "Share" asks for unique
        // weights.
        str += !strWeight.empty() && RyStrCmpI(strWeight.c_str(), "Share") != 0 ? "SRTSEQ(*LANGIDUNQ) "
                                                                                : "SRTSEQ(*LANGIDSHR) ";
        if (is("Language build")) {
            // The build variant takes the language of the job, while plain "Language" needs a
            // language symbol and fails the generation without one.
            str += "LANGID(*JOB) ";
        } else if (JnGenSym* pLanguage = pkCollationSymbol(8, pk_VERB_VwCollationLngNme)) {
            str += "LANGID(" + SymbolName(pLanguage) + ") ";
        } else {
            m_fOk = ErrorLog(kMsgDdsNoCollLanguage, strView.c_str());
        }
    } else if (is("Table source") || is("Table build")) {
        // Both table variants name the sort table in the same way; without a symbol the parameter
        // is left out and the generation fails.
        if (JnGenSym* pTable = pkCollationSymbol(7, pk_VERB_VwCollationTblNme))
            str += "SRTSEQ(" + SymbolName(pTable) + ") ";
        else
            m_fOk = ErrorLog(kMsgDdsNoCollTable, strView.c_str());
    }
    return str;
}

// Returns the generation object of a field, making and registering one when the look-up finds
// none. Null in gives null out, which callers take as "no condition".
JnGenObj* JnRPGVwGnr::pkRegisteredField(JnQryObj* pQry)
{
    if (!pQry) return nullptr;
    JnGenObj* pGen = pkFindGenObj(pQry);
    if (!pGen) {
        pGen = new JnGenDbfFld(pQry);
        AddGenObj(pGen);
    }
    return pGen;
}

std::string JnRPGVwGnr::FieldReference(JnGenObj* pField)
{
    if (JnDbfColumn* pColumn = pkFindViewColumn(pField, nullptr)) {
        const std::string strRef = Reference(pColumn);
        // A mapped reference is complete as it stands. For a file field only the number is kept,
        // and the name is taken from the selection symbol.
        if (strRef.rfind("*MAPFLD/", 0) == 0) return strRef;
        return std::to_string(iFileNumber(pColumn->pTable)) + "/" + SymbolName(pkSelectionSymbol(pField));
    }
    // A field the view does not show is taken from the first file.
    return "1/" + SymbolName(pkSelectionSymbol(pField));
}

std::string JnRPGVwGnr::ValueComparison(JnGenObj* pField, const char* pszOp, JnQryObj* pValue)
{
    std::string strText;
    if (JnObj* pReal = pValue ? pValue->pobjGetBaseReal() : nullptr) {
        // The loaded text belongs to this method, and the array is freed at the end of the block.
        std::unique_ptr<char[]> p(pReal->LoadToBuf(LP_VALUE, 0));
        if (p) strText = p.get();
    }
    // A missing or empty value logs an error and fails the generation, but the comparison is still
    // written, so later conditions are checked too.
    if (strText.empty()) m_fOk = ErrorLog(kMsgValueUndefined, CompositeName(pValue).c_str()) && m_fOk;
    char szType[64] = "";
    pField->pszGetSysValue(pk_VERB_FldTypeSys, szType);
    std::string strValue;
    if (RyStrCmpI(szType, RyResText(kTxtFieldTypeNumeric)) == 0) {
        strValue = strText;
    } else {
        std::string strDoubled;
        for (size_t i = 0; i < strText.size(); ++i) {
            strDoubled += strText[i];
            // Quotes are doubled because Selection puts the whole expression between single
            // quotes: O'Brien has to be written O''Brien to be read as one quote.
            if (strText[i] == '\'') strDoubled += '\'';
        }
        strValue = Formatted(RyResText(kTxtRpgQuoted), strDoubled.c_str());
    }
    return FieldReference(pField) + " " + pszOp + " " + strValue;
}

// Joins the comparisons of one state on the field that the state belongs to. A state that may
// equal 1 or may equal 2 gives two comparisons with OR between them; one without a field gives an
// empty string.
std::string JnRPGVwGnr::StateCondition(JnQryTrp* pTriple)
{
    JnQryObj* pState = pTriple->pkGetTarget();
    JnQryObj* pScope = pState ? pState->pkGetScope() : nullptr;
    JnGenObj* pField = pkRegisteredField(pScope);
    if (!pField) return "";
    std::string str;
    // Writes the connector before a comparison, and so nothing before the first. Its kind follows
    // the verb of the comparison that comes next.
    auto connect = [&](int fMay) {
        if (!str.empty()) str += std::string(" ") + RyResText(fMay ? kTxtRpgOr : kTxtRpgAnd) + " ";
    };
    JnContainer<JnQryTrp> triples;
    pState->iQueryTriples(triples, nullptr, 0, 0);
    for (JnQryTrp* p : triples) {
        JnVerb* pVerb = p->pkGetVerb();
        const char* pszOp = pszOperator(pVerb);
        if (!pszOp || fIsFieldComparison(pVerb)) continue;
        // This verb names no value of its own: the field is compared with each actively scoped
        // value it has, joined by OR.
        if (pVerb == pk_VERB_SteMaySys) {
            JnContainer<JnQryObj> values;
            pScope->iQueryObjects(values, pk_TYPE_Value, nullptr, 0);
            for (JnQryObj* pValue : values)
                if (pValue->fIsActivelyScoped(0)) {
                    connect(1);
                    str += ValueComparison(pField, pszOp, pValue);
                }
            continue;
        }
        connect(fIsMayVerb(pVerb));
        str += ValueComparison(pField, pszOp, p->pkGetTarget());
    }
    return str;
}

// Compares one field with others. The left side is the target of the given triple, the right sides
// are the targets of the triples below it, and all comparisons must hold.
std::string JnRPGVwGnr::FieldCondition(JnQryTrp* pTriple)
{
    JnGenObj* pField = pkRegisteredField(pTriple->pkGetTarget());
    if (!pField) return "";
    std::string str;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, nullptr, 0, 0);
    for (JnQryTrp* p : triples) {
        if (!fIsFieldComparison(p->pkGetVerb())) continue;
        JnGenObj* pOther = pkRegisteredField(p->pkGetTarget());
        if (!pOther) continue;
        if (!str.empty()) str += std::string(" ") + RyResText(kTxtRpgAnd) + " ";
        str += FieldReference(pField) + " " + pszOperator(p->pkGetVerb()) + " " + FieldReference(pOther);
    }
    return str;
}

// Puts a set's state and field conditions in brackets, each in a pair of its own so that its inner
// AND and OR stay together. Entries with other verbs are passed over.
std::string JnRPGVwGnr::SetCondition(JnEntSet* pSet)
{
    std::string str = "(";
    int fFirst = 1;
    for (JnQryTrp* p : pSet->rkGetDefinition()) {
        JnVerb* pVerb = p->pkGetVerb();
        std::string strCondition;
        if (fIsVerbOf(pVerb, {pk_VERB_SetMaySte, pk_VERB_SetIsSte}))
            strCondition = StateCondition(p);
        else if (fIsVerbOf(pVerb, {pk_VERB_SetMayFld, pk_VERB_SetIsFld}))
            strCondition = FieldCondition(p);
        else
            continue;
        // The connector depends on the verb of the entry being added, so the first entry's may or
        // is has no effect.
        if (!fFirst)
            str += std::string(" ") +
                   RyResText(fIsVerbOf(pVerb, {pk_VERB_SetMayFld, pk_VERB_SetMaySte}) ? kTxtRpgOr : kTxtRpgAnd) + " ";
        fFirst = 0;
        str += "(" + strCondition + ")";
    }
    return str + ")";
}

// Builds the record selection from the view's select and omit entries, taken in order. A view that
// selects nothing gives an empty string.
std::string JnRPGVwGnr::Selection()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw || !pVw->fSelects()) return "";
    std::vector<JnQryTrp*> selection(pVw->rkGetSelectionDefinition().begin(), pVw->rkGetSelectionDefinition().end());
    std::vector<std::string> held;
    std::string strExpression;
    int fFirst = 1;
    for (size_t i = 0; i < selection.size(); ++i) {
        JnEntSet* pSet = pVw->pkGetSet(selection[i]->pkGetTarget());
        if (!pSet) continue;
        const int fOmit = selection[i]->pkGetVerb() == pk_VERB_VwOmitsSet;
        const std::string strSet = SetCondition(pSet);
        // An omit with entries after it is held back, to be put as NOT in front of them. The list
        // is not emptied after use: omit X, select Y, select Z gives (NOT X AND Y) OR (NOT X AND
        // Z), so a record omitted early is not let in by a later entry.
        if (fOmit && i + 1 < selection.size()) {
            held.push_back(strSet);
            continue;
        }
        if (!fFirst) strExpression += std::string(" ") + RyResText(kTxtRpgOr) + " ";
        fFirst = 0;
        if (!held.empty()) {
            strExpression += "(";
            for (const std::string& strHeld : held)
                strExpression += std::string(RyResText(kTxtRpgNot)) + " " + strHeld + " " + RyResText(kTxtRpgAnd) + " ";
        }
        // An omit at the end of the list has nothing to be put in front of, so it stands as its
        // own alternative: select X, omit Y gives X OR NOT Y.
        if (fOmit) strExpression += std::string(RyResText(kTxtRpgNot)) + " ";
        strExpression += strSet;
        if (!held.empty()) strExpression += ")";
    }
    // With aggregates the condition is tested on the grouped records, otherwise on the single
    // records before any grouping.
    std::string str = RyResText(pGenVw->fHasAggregates() ? kTxtRpgGrpslt : kTxtRpgQryslt);
    return str + "'" + strExpression + "')";
}
