/*
 * Runs the two dialogs that edit what a view is ordered by, with one row per field or one per
 * relation. The base class owns the display rows, reads each back from the grid's fixed-width
 * record and, on OK, lets every row be refused before anything is written. Key membership is then
 * written first, sequence and collation after it. The derived classes decide which rows are listed
 * and which triples make a key. A triple of the view's own is removed or changed in place; an
 * inherited one stays as it is, and the view gets a triple of its own where one is needed.
 */
#include "program/expand/view/jnvwkeydlg.h"

#include "program/expand/view/jnvwwrite.h"
#include "program/gen/dbgen/jnpkorder.h"

#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errreport.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"
#include "resources/ids/dependency.h"
#include "resources/ids/ui/viewwin.h"
#include "resources/ids/view.h"
#include "resources/ids/viewwin.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Expand\\View\\Vwkeydlg";
constexpr int kGridId = 1447;
// The columns of "G_VWKEY" after the user data, and the fields of its records.
constexpr int kColAttributeType = 3;
constexpr int kColAttributeField = 4;
constexpr int kColInc = 5;
constexpr int kColCollates = 7;
// Offsets count from the start of the grid record, whose first four bytes are the user data. The
// columns before the check take 60 + 60 + 15 + 60 = 195 bytes, so the check is at 199, the
// sequence at 200 and the collation at 204. pszGetViewKeyRowText has to write the same widths.
constexpr int kIncAt = 4 + 60 + 60 + 15 + 60;
constexpr int kSequenceAt = kIncAt + 1;
constexpr int kCollationAt = kSequenceAt + 4;
constexpr int kCollationLen = 14;
// Relationship, inheritance, class and attribute of a view attribute line, with their tabs.
constexpr size_t kHeadLen = kJnViewAttributeFlagsAt;

// The target of the first triple of the verb on the query triple; null without one.
JnQryObj* pkFirstTarget(JnQryTrp* pTriple, JnVerb* pVerb)
{
    // A null verb counts as no target, so pkFindDrop can pass on a verb's Qualifier() without
    // testing it.
    if (!pTriple || !pVerb) return nullptr;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pVerb, 0, 0);
    JnQryTrp* pFirst = triples.PeekHead();
    return pFirst ? pFirst->pkGetTarget() : nullptr;
}

JnQryTrp* pkFirstTriple(JnQryTrp* pTriple, JnVerb* pVerb)
{
    if (!pTriple) return nullptr;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pVerb, 0, 0);
    return triples.PeekHead();
}

// Ignores case and takes null as empty text, so a value that is missing equals a cell that was
// cleared.
int fSame(const std::string& a, const char* b) { return !strcasecmp(a.c_str(), b ? b : ""); }

} // namespace

const char* pszGetViewKeyRowText(JnVwAtrDsp* pRow)
{
    // The result points into this one buffer and is good only until the next call, so a caller has
    // to use or copy it before asking for another row.
    static std::string strText;
    const std::string strLine(pszJnGetViewAttributeText(pRow, 0), kJnViewAttributeLineLen);
    char szPrc[JnQryObj::kNameBufLen], szColl[JnQryObj::kNameBufLen];
    RyString strColl;
    // The collation is stored in one wording and shown in another. fReadRow maps the shown text
    // back, and the two mappings have to stay a pair.
    JnEntVw::MapSystemStringToGUIString(RyString(pRow->pszGetCollTxt(szColl)), strColl);
    char szTail[64];
    std::snprintf(szTail, sizeof szTail, "%-3.3s\t%-14.14s\t", TrimBlanks(pRow->pszGetPrcTxt(szPrc)).c_str(),
                  static_cast<const char*>(strColl));
    strText = strLine.substr(0, kHeadLen);
    // An unchecked row gets a zero byte here, in the middle of the text. Code that takes the
    // result as a plain C string would stop at it and lose the sequence and collation, so the row
    // has to be handled by its fixed widths.
    strText.push_back(pRow->fIsKey() ? '\1' : '\0');
    strText += szTail;
    return strText.c_str();
}

int fEditViewOrderByField(JnEntVw* pView, Window* pParent)
{
    return fJnRunViewDialog<JnWinVwKey>(pView, pParent, kSource, 29, 30);
}

int fEditViewOrderByRelation(JnEntVw* pView, Window* pParent)
{
    return fJnRunViewDialog<JnWinVwKeyRel>(pView, pParent, kSource, 41, 42);
}

// ---- what both share ----

JnWinVwKeyBase::JnWinVwKeyBase(Window* pParent, JnEntVw* pView, int iTemplate, int fRelations)
    : JnWinDialog(pParent, iTemplate), m_pView(pView), m_grid(this, "G_VWKEY", kGridId, 0, true)
{
    std::vector<std::string> collations;
    for (int iText : {kTxtGuiSortAscending, kTxtGuiSortDescending}) {
        char szText[32];
        // Padded to the same 14 characters as the collation cell of a row, so a choice and a cell
        // filled from the model have the same form; fReadRow trims the blanks again.
        std::snprintf(szText, sizeof szText, "%-14.14s", RyResText(iText));
        collations.push_back(szText);
    }
    if (m_grid.Grid()) m_grid.Grid()->SetColumnChoices(kColCollates, collations);
    // Without this column the user cannot change which rows are keys, only their sequence and
    // collation.
    if (!fIsSelectedOrdering()) m_grid.ShowColumn(kColInc, 0);
    if (fRelations) {
        // A relation row stands for no single attribute, so the two attribute columns would have
        // nothing to tell.
        m_grid.ShowColumn(kColAttributeType, 0);
        m_grid.ShowColumn(kColAttributeField, 0);
    }
    m_grid.FitColumns();
}

JnWinVwKeyBase::~JnWinVwKeyBase()
{
    // The grid holds pointers to the display rows as its user data, so it is emptied before the
    // rows are deleted. Both LoadRows methods keep the same order.
    m_grid.ReSet();
    m_rows.DeleteAll();
}

int JnWinVwKeyBase::fIsSelectedOrdering() const
{
    const VwIdx_Group e = eJnGetViewIndexGroup(m_pView->pkGetIndexed());
    return e == Idx_Selected || e == Idx_SelectedReal;
}

void JnWinVwKeyBase::CandidateRelations(JnContainer<JnEntRel>& out)
{
    JnEnt* pEnt = m_pView->pkGetEntity();
    if (!pEnt) return;
    const int fPrimary = eJnGetViewIndexGroup(m_pView->pkGetIndexed()) == Idx_Primary;
    // The loop relies on the order of the Rel_Group enumerators: a primary index takes the groups
    // from Rel_OwnedBy to Rel_KnownBy, any other index goes on to Rel_Aggregated. Relations are
    // added to what the container already holds.
    for (int g = Rel_OwnedBy; g <= (fPrimary ? Rel_KnownBy : Rel_Aggregated); ++g)
        for (JnEntRel* pRel : pEnt->rkGetRelations(static_cast<Rel_Group>(g))) out.AddToTail(pRel);
    SortContainer(out, fPrimary ? iJnSortPrimaryKeyRelations : iJnSortEntRelsByRank);
}

void JnWinVwKeyBase::AddRow(JnVwAtrDsp* pRow)
{
    // The list takes ownership of the row; the grid only gets the pointer, which fReadRow later
    // hands back.
    m_rows.AddToTail(pRow);
    m_grid.Add(pRow, pszGetViewKeyRowText(pRow), 0);
}

int JnWinVwKeyBase::fReadRow(int iRow, Row& row)
{
    unsigned char record[kJnGridMaxRecord] = {};
    // A record that can't be fetched gives 0 and leaves the row unfilled, so callers have to test
    // the result before they use row.pRow.
    if (!m_grid.GetRecord(record, iRow)) return 0;
    row.pRow = static_cast<JnVwAtrDsp*>(m_grid.pkUserData(RyGetLE32(record)));
    row.fChecked = record[kIncAt] == 1;
    // The digits of the cell make the number: "1x2" is 12; "0" is none.
    int iSequence = 0, fDigits = 0;
    // At most four characters are read, so the number cannot overflow. Leading zeros disappear:
    // "010" becomes "10", the form that is then compared and written.
    for (int i = 0; i < 4 && record[kSequenceAt + i]; ++i)
        if (std::isdigit(record[kSequenceAt + i])) {
            iSequence = iSequence * 10 + (record[kSequenceAt + i] - '0');
            fDigits = 1;
        }
    row.strSequence = fDigits && iSequence ? std::to_string(iSequence) : "";
    std::string strShown(reinterpret_cast<const char*>(record) + kCollationAt, kCollationLen);
    RyString strStored;
    // Back to the stored wording, because the comparisons with the model and with the default
    // collation are made on stored text.
    JnEntVw::MapGUIStringToSystemString(RyString(TrimBlanks(strShown.c_str()).c_str()), strStored);
    row.strCollation = static_cast<const char*>(strStored);
    return row.pRow != nullptr;
}

const char* JnWinVwKeyBase::pszDefaultCollation(JnEntRel* pRel)
{
    // Only a primary index can default to descending, and only when the relation's first seek
    // target is the "previous" one. A null relation, a relation without a seek and every other
    // index group give ascending.
    if (eJnGetViewIndexGroup(m_pView->pkGetIndexed()) == Idx_Primary) {
        JnQryObj* pSeek = pRel ? pkFirstTarget(pRel->pkGetRelationTriple(), pk_VERB_TrpSeekSys) : nullptr;
        if (pSeek && fSame(JnQryName(pSeek), RyResText(kTxtSeekPrevious))) return RyResText(kTxtSortDescending);
    }
    return RyResText(kTxtSortAscending);
}

int JnWinVwKeyBase::fWriteValue(JnObj* pKey, JnVerb* pVerb, JnObjType* pType, const std::string& strValue)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // An empty value means that nothing is to be stored, which is reported as 0, just like a
    // failed write.
    if (!pMdl || !pKey || strValue.empty()) return 0;
    JnObj* pValue = pobjJnRealValue(m_pView->pkGetStore(), pType, strValue.c_str());
    return pValue && pMdl->CreateTriple(pKey, pVerb, pValue, 1);
}

int JnWinVwKeyBase::fChangeOrder(JnQryTrp* pKey, JnVerb* pSequenceVerb, JnVerb* pCollationVerb, const Row& row,
                                 const char* pszOldSequence, const char* pszOldCollation, int fSameSequence,
                                 int fSameCollation, const char* pszDefault)
{
    JnObj* pKeyReal = pKey->pobjGetReal();
    int fDone = 0;
    // Each value is handled on its own, so changing the sequence leaves the collation triple
    // alone. With 10 shown, typing 20 replaces the triple, clearing the cell removes it, and
    // leaving 10 does nothing.
    if (!fSame(row.strSequence, pszOldSequence)) {
        JnQryTrp* pOld = pkFirstTriple(pKey, pSequenceVerb);
        // A number that equals the one of the relation's key is not repeated on the field; the
        // field's own triple is removed instead, as for a cleared cell.
        if (!fSameSequence && !row.strSequence.empty()) {
            JnObj* pValue = pobjJnRealValue(m_pView->pkGetStore(), pk_TYPE_Number, row.strSequence.c_str());
            fDone |= pkJnReplaceTriple(pKeyReal, pSequenceVerb, pOld, pValue) != nullptr;
        } else {
            fDone |= fJnRemoveOwnTriple(pOld);
        }
    }
    if (!fSame(row.strCollation, pszOldCollation)) {
        JnQryTrp* pOld = pkFirstTriple(pKey, pCollationVerb);
        // The default collation is stored as the absence of a triple. Going from descending to
        // ascending where ascending is the default therefore removes the triple and writes no new
        // one.
        if (!fSameCollation && !row.strCollation.empty() && !fSame(row.strCollation, pszDefault)) {
            JnObj* pValue = pobjJnRealValue(m_pView->pkGetStore(), pk_TYPE_System, row.strCollation.c_str());
            fDone |= pkJnReplaceTriple(pKeyReal, pCollationVerb, pOld, pValue) != nullptr;
        } else {
            fDone |= fJnRemoveOwnTriple(pOld);
        }
    }
    return fDone;
}

int JnWinVwKeyBase::fOrderChanged(const Row& row)
{
    char szPrc[JnQryObj::kNameBufLen], szColl[JnQryObj::kNameBufLen];
    // The cell is compared with the text of the display row, blanks trimmed and case ignored, so a
    // row the user did not touch is not written.
    return !fSame(row.strSequence, TrimBlanks(row.pRow->pszGetPrcTxt(szPrc)).c_str()) ||
           !fSame(row.strCollation, row.pRow->pszGetCollTxt(szColl));
}

int JnWinVwKeyBase::fApplyOrder()
{
    int fDone = 0;
    for (int i = 0; i < Grid().GetCount(); ++i) {
        Row row;
        if (fReadRow(i, row) && fOrderChanged(row)) fDone |= fSetKeyOrder(row);
    }
    return fDone;
}

void JnWinVwKeyBase::OKed()
{
    // The cell being edited takes its text first.
    Grid().Message(GM_COMMAND, 1, 0);
    // The loop does not stop at the first refusal, so the user sees all the messages at once. It
    // has to finish before the first write, since a refusal leaves the dialog open with the model
    // unchanged.
    int fRefused = 0;
    for (int i = 0; i < Grid().GetCount(); ++i) {
        Row row;
        if (fReadRow(i, row)) fRefused |= fRefusedByInheritance(row);
    }
    if (fRefused) return;
    ApplyAndEnd();
}

void JnWinVwKeyBase::ApplyAndEnd()
{
    // Two separate calls, because joining them with || would skip the order once a key was
    // written. Membership goes first: JnWinVwKey::fSetKeyOrder looks for the key triple that a new
    // check has just created and puts the order on it.
    const int fKeys = fApplyKeys();
    const int fOrder = fApplyOrder();
    if (fKeys || fOrder) SetNeedUpdate(1);
    EndDlg(IDOK);
}

// ---- order-by fields ----

JnWinVwKey::JnWinVwKey(Window* pParent, JnEntVw* pView) : JnWinVwKeyBase(pParent, pView, kDlgViewOrderByField, 0)
{
    LoadRows();
    Show();
}

void JnWinVwKey::LoadRows()
{
    Grid().ReSet();
    m_rows.DeleteAll();
    JnContainer<JnEntRel> relations;
    CandidateRelations(relations);
    const VwIdx_Group eIndex = eJnGetViewIndexGroup(m_pView->pkGetIndexed());
    for (JnEntRel* pRel : relations)
        for (JnEntAtr* pAtr : pRel->rkAttributes()) {
            // Attributes that are shared or redirected to another one get no row of their own.
            if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) continue;
            // Idx_Selected offers every remaining attribute. Idx_SelectedReal offers the real ones
            // plus those that are already keys, so a key that is not real can still be unchecked.
            // Any other group lists just the present keys.
            const int fListed = eIndex == Idx_Selected       ? 1
                                : eIndex == Idx_SelectedReal ? pAtr->fIsReal() || m_pView->fIsKey(pAtr)
                                                             : m_pView->fIsKey(pAtr);
            if (fListed) AddRow(new JnVwAtrDsp(m_pView, pAtr));
        }
    Grid().Update();
    Grid().Show();
}

JnQryTrp* JnWinVwKey::pkRelationKey(JnEntAtr* pAtr)
{
    // When the whole relation is a key, its fields are keys through it and need no key triple of
    // their own. The methods below test this result to tell the two cases apart.
    return pAtr->pkGetRelation() ? m_pView->pkHasKeyRelTriple(pAtr->pkGetRelation()) : nullptr;
}

JnQryTrp* JnWinVwKey::pkFindDrop(JnQryTrp* pRelKey, JnEntAtr* pAtr)
{
    if (!pRelKey) return nullptr;
    JnContainer<JnQryTrp> drops;
    pRelKey->iQueryTriples(drops, pk_VERB_TrpDropsRelFld, 0, 0);
    // Both the attribute and its qualifier have to match, since the same attribute under another
    // qualifier is a different field. A drop without a qualifier gives null and matches a field
    // that has none.
    for (JnQryTrp* pDrop : drops)
        if (pDrop->pkGetTarget() == pAtr->pkGetFinalAttr() &&
            pkFirstTarget(pDrop, pk_VERB_TrpDropsRelFld->Qualifier()) == pAtr->pkGetFinalQlf())
            return pDrop;
    return nullptr;
}

int JnWinVwKey::fRefusedByInheritance(const Row& row)
{
    JnEntAtr* pAtr = row.pRow->pkGetAtrDsp()->pkGetAtr();
    if (!pAtr) return 0;
    const int fKey = m_pView->fIsKey(pAtr);
    JnQryTrp* pRelKey = pkRelationKey(pAtr);
    // An inherited key triple cannot be removed from here, so unchecking it is refused. If the
    // field is a key through its relation the change is allowed, because fApplyKeys can write a
    // drop on the relation key.
    if (!row.fChecked && fKey && !pRelKey) {
        JnQryTrp* pKey = m_pView->pkHasKeyTriple(pAtr);
        if (pKey && pKey->fIsVirtual()) {
            ErrorLog(kMsgViewKeyIncludedByInheritance, JnQryUniqueName(m_pView->pkGetView()).c_str(),
                     pAtr->pszGetName());
            return 1;
        }
    }
    // The reverse case: the field is missing from the order because the relation key drops it. A
    // drop of the view's own can be removed, an inherited one cannot.
    if (row.fChecked && !fKey && pRelKey) {
        JnQryTrp* pDrop = pkFindDrop(pRelKey, pAtr);
        if (pDrop && pDrop->fIsVirtual()) {
            ErrorLog(kMsgViewKeyExcludedByInheritance, JnQryUniqueName(m_pView->pkGetView()).c_str(),
                     pAtr->pszGetName());
            return 1;
        }
    }
    return 0;
}

int JnWinVwKey::fApplyKeys()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnQryObj* pViewQry = m_pView->pkGetView();
    if (!pMdl || !pViewQry) return 0;
    int fDone = 0;
    for (int i = 0; i < Grid().GetCount(); ++i) {
        Row row;
        JnEntAtr* pAtr = fReadRow(i, row) ? row.pRow->pkGetAtrDsp()->pkGetAtr() : nullptr;
        // Only a row whose check differs from the view's present key state is written, which also
        // makes a second pass over unchanged rows harmless.
        if (!pAtr || row.fChecked == m_pView->fIsKey(pAtr)) continue;
        JnQryTrp* pRelKey = pkRelationKey(pAtr);
        JnObj* pViewReal = pViewQry->pobjMakeReal(nullptr);
        if (!row.fChecked) {
            // A field can have its own key triple and be covered by a relation key as well.
            // Removing the first is then not enough, so the code goes on to the drop when there is
            // a relation key.
            fDone |= fJnRemoveOwnTriple(m_pView->pkHasKeyTriple(pAtr));
            if (!pRelKey) continue;
            // A key through its relation: the relation key drops the field (an own relation
            // key first when it is inherited), all or nothing.
            JnMDLTransaction transaction;
            JnObj* pRelKeyReal = pRelKey->pobjGetReal();
            // A drop hangs on a relation key triple, and an inherited one must not be altered. The
            // view therefore gets its own key triple to the same relation, and the drop is put on
            // that one.
            if (pRelKey->fIsVirtual()) {
                JnQryTrp* pRelation = pAtr->pkGetRelation() ? pAtr->pkGetRelation()->pkGetRelationTriple() : nullptr;
                JnObj* pRelationReal = pRelation ? pRelation->pobjGetBaseReal() : nullptr;
                pRelKeyReal = pViewReal && pRelationReal
                                  ? pMdl->CreateTriple(pViewReal, pk_VERB_VwKeyTrp, pRelationReal, 1)
                                  : nullptr;
            }
            if (pRelKeyReal && pkJnCreateQualified(pRelKeyReal, pk_VERB_TrpDropsRelFld, pAtr->pkGetFinalAttr(),
                                                   pAtr->pkGetFinalQlf())) {
                transaction.SetOk();
                fDone = 1;
            }
        } else if (fIsSelectedOrdering() && pRelKey) {
            // The field was left out by a drop on the relation key, so checking it again takes the
            // drop away. Adding a field key here would leave the drop in place.
            JnQryTrp* pDrop = pkFindDrop(pRelKey, pAtr);
            fDone |= fJnRemoveOwnTriple(pDrop);
        } else {
            fDone |= pkJnCreateQualified(pViewReal, pk_VERB_VwKeyFld, pAtr->pkGetFinalAttr(), pAtr->pkGetFinalQlf()) !=
                     nullptr;
        }
    }
    return fDone;
}

int JnWinVwKey::fSetKeyOrder(const Row& row)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnEntAtr* pAtr = row.pRow->pkGetAtrDsp()->pkGetAtr();
    JnQryTrp* pKey = m_pView->pkHasKeyTriple(pAtr);
    JnQryTrp* pRelKey = pkRelationKey(pAtr);
    const char* pszDefault = pszDefaultCollation(pAtr->pkGetRelation());
    // These tell that the row's value equals the one of the relation's key. Without a relation key
    // both stay 0, and every value given counts as the field's own.
    int fSameSequence = 0, fSameCollation = 0;
    if (pRelKey) {
        // A temporary display row of the relation yields its sequence and collation in the same
        // text form as the field's, so the two can be compared directly.
        JnVwAtrDsp relation(m_pView, pAtr->pkGetRelation());
        char szPrc[JnQryObj::kNameBufLen], szColl[JnQryObj::kNameBufLen];
        fSameSequence = fSame(row.strSequence, TrimBlanks(relation.pszGetPrcTxt(szPrc)).c_str());
        fSameCollation = fSame(row.strCollation, relation.pszGetCollTxt(szColl));
        // The relation key already gives both values and the field has no key triple to adjust, so
        // there is nothing to write.
        if (fSameSequence && fSameCollation && !pKey) return 1;
    }
    char szPrc[JnQryObj::kNameBufLen], szColl[JnQryObj::kNameBufLen];
    const std::string strOldSequence = TrimBlanks(row.pRow->pszGetPrcTxt(szPrc));
    const std::string strOldCollation = row.pRow->pszGetCollTxt(szColl);
    if (fJnIsOwnTriple(pKey))
        return fChangeOrder(pKey, pk_VERB_TrpPrecedenceNbr, pk_VERB_TrpCollatesSys, row, strOldSequence.c_str(),
                            strOldCollation.c_str(), fSameSequence, fSameCollation, pszDefault);
    const int fSequence = !fSameSequence && !row.strSequence.empty();
    // Only values that say something new go on a new triple. With ascending as the default and 20
    // typed next to ascending, the sequence is written and the collation is not.
    const int fCollation = !fSameCollation && !row.strCollation.empty() && !fSame(row.strCollation, pszDefault);
    // A cleared value of an inherited key writes nothing: the inherited value stays.
    if (pKey && !fSequence && !fCollation) return 0;
    JnQryObj* pViewQry = m_pView->pkGetView();
    // No model gives no pViewReal, and no pViewReal gives no pField, so the one test of pField
    // below covers the model, the view and the field.
    JnObj* pViewReal = pViewQry && pMdl ? pViewQry->pobjMakeReal(nullptr) : nullptr;
    JnObj* pField = pViewReal && pAtr->pkGetFinalAttr() ? pAtr->pkGetFinalAttr()->pobjMakeReal(nullptr) : nullptr;
    if (!pField) return 0;
    JnQryObj* pQualifier = pAtr->pkGetFinalQlf();
    JnObj* pQlfReal = pQualifier ? pQualifier->pobjMakeReal(nullptr) : nullptr;
    JnMDLTransaction transaction;
    JnTriple* pKeyReal = nullptr;
    JnContainer<JnTriple> existing;
    // Looks in the local model for a key triple to the same field, such as one fApplyKeys has just
    // made, so that the field does not get a second one. The qualifier decides which of several
    // triples is meant.
    pMdl->QueryTriple(pViewReal, pk_VERB_VwKeyFld, pField, nullptr, &existing);
    for (JnTriple* p : existing)
        if (p->pobjFindQualifier() == pQlfReal) pKeyReal = p;
    if (!pKeyReal) pKeyReal = pkJnCreateQualified(pViewReal, pk_VERB_VwKeyFld, pAtr->pkGetFinalAttr(), pQualifier);
    if (!pKeyReal) return 0;
    if (fSequence) fWriteValue(pKeyReal, pk_VERB_TrpPrecedenceNbr, pk_TYPE_Number, row.strSequence);
    if (fCollation) fWriteValue(pKeyReal, pk_VERB_TrpCollatesSys, pk_TYPE_System, row.strCollation);
    transaction.SetOk();
    return 1;
}

// ---- order-by relations ----

JnWinVwKeyRel::JnWinVwKeyRel(Window* pParent, JnEntVw* pView)
    : JnWinVwKeyBase(pParent, pView, kDlgViewOrderByRelation, 1)
{
    LoadRows();
    Show();
}

void JnWinVwKeyRel::LoadRows()
{
    Grid().ReSet();
    m_rows.DeleteAll();
    JnContainer<JnEntRel> relations;
    CandidateRelations(relations);
    const VwIdx_Group eIndex = eJnGetViewIndexGroup(m_pView->pkGetIndexed());
    // For these three groups each candidate relation is offered, key or not; for the others, a
    // relation the view omits is left out.
    const int fAll = eIndex == Idx_Selected || eIndex == Idx_SelectedReal || eIndex == Idx_Primary;
    for (JnEntRel* pRel : relations)
        if (fAll || !m_pView->fOmitsRelation(pRel)) AddRow(new JnVwAtrDsp(m_pView, pRel));
    Grid().Update();
    Grid().Show();
}

int JnWinVwKeyRel::fRefusedByInheritance(const Row& row)
{
    // Only unchecking can undo something inherited here, as there are no drops of whole relations;
    // a checked row always passes.
    if (row.fChecked) return 0;
    JnEntRel* pRel = row.pRow->pkGetAtrDsp()->pkGetRel();
    JnQryTrp* pRelKey = pRel ? m_pView->pkHasKeyRelTriple(pRel) : nullptr;
    if (!pRelKey || !pRelKey->fIsVirtual()) return 0;
    char szName[JnQryObj::kNameBufLen] = "";
    ErrorLog(kMsgViewKeyIncludedByInheritance, JnQryUniqueName(m_pView->pkGetView()).c_str(),
             pRel->pkGetRelationTriple()->pszGetName(szName));
    return 1;
}

int JnWinVwKeyRel::fApplyKeys()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnQryObj* pViewQry = m_pView->pkGetView();
    if (!pMdl || !pViewQry) return 0;
    int fDone = 0;
    for (int i = 0; i < Grid().GetCount(); ++i) {
        Row row;
        JnEntRel* pRel = fReadRow(i, row) ? row.pRow->pkGetAtrDsp()->pkGetRel() : nullptr;
        if (!pRel) continue;
        JnQryTrp* pRelKey = m_pView->pkHasKeyRelTriple(pRel);
        // An unchecked key loses its triple if that is the view's own; inherited ones were refused
        // before this point. A newly checked relation gets its triple here only if its order is
        // unchanged, because fSetKeyOrder creates the triple itself without looking for an
        // existing one.
        if (pRelKey && !row.fChecked) {
            fDone |= fJnRemoveOwnTriple(pRelKey);
        } else if (!pRelKey && row.fChecked && !fOrderChanged(row)) {
            // A relation whose order changed too is made with its order.
            JnObj* pViewReal = pViewQry->pobjMakeReal(nullptr);
            JnObj* pRelation = pRel->pkGetRelationTriple() ? pRel->pkGetRelationTriple()->pobjGetBaseReal() : nullptr;
            fDone |= pViewReal && pRelation && pMdl->CreateTriple(pViewReal, pk_VERB_VwKeyTrp, pRelation, 1);
        }
    }
    return fDone;
}

int JnWinVwKeyRel::fSetKeyOrder(const Row& row)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnEntRel* pRel = row.pRow->pkGetAtrDsp()->pkGetRel();
    JnQryTrp* pRelKey = m_pView->pkHasKeyRelTriple(pRel);
    const char* pszDefault = pszDefaultCollation(pRel);
    if (fJnIsOwnTriple(pRelKey)) {
        char szPrc[JnQryObj::kNameBufLen], szColl[JnQryObj::kNameBufLen];
        const std::string strOldSequence = TrimBlanks(row.pRow->pszGetPrcTxt(szPrc));
        const std::string strOldCollation = row.pRow->pszGetCollTxt(szColl);
        // The two zeros say that there is no key above a relation from which a value could be
        // taken over, so a changed value is dropped only when it is empty or the default
        // collation.
        return fChangeOrder(pRelKey, pk_VERB_TrpPrecedenceRelNbr, pk_VERB_TrpCollatesRelSys, row,
                            strOldSequence.c_str(), strOldCollation.c_str(), 0, 0, pszDefault);
    }
    const int fSequence = !row.strSequence.empty();
    const int fCollation = !row.strCollation.empty() && !fSame(row.strCollation, pszDefault);
    // A cleared value of an inherited relation key writes nothing: the inherited value stays.
    if (pRelKey && !fSequence && !fCollation) return 0;
    JnQryObj* pViewQry = m_pView->pkGetView();
    JnObj* pViewReal = pViewQry && pMdl ? pViewQry->pobjMakeReal(nullptr) : nullptr;
    JnObj* pRelation = pRel->pkGetRelationTriple() ? pRel->pkGetRelationTriple()->pobjGetBaseReal() : nullptr;
    if (!pViewReal || !pRelation) return 0;
    JnMDLTransaction transaction;
    // Reached when the relation has no key or an inherited one. With an inherited sequence of 10
    // and 20 typed, the view gets its own triple carrying 20 and the inherited triple keeps its
    // 10.
    JnTriple* pNew = pMdl->CreateTriple(pViewReal, pk_VERB_VwKeyTrp, pRelation, 1);
    if (!pNew) return 0;
    if (fSequence) fWriteValue(pNew, pk_VERB_TrpPrecedenceRelNbr, pk_TYPE_Number, row.strSequence);
    if (fCollation) fWriteValue(pNew, pk_VERB_TrpCollatesRelSys, pk_TYPE_System, row.strCollation);
    transaction.SetOk();
    return 1;
}
