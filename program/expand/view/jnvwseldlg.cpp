/*
 * Shows a view's relations or virtual attributes as grid rows with check boxes and turns the
 * changed boxes into keep or drop triples. Each derived constructor calls LoadRows, which gets the
 * rows from that class's own GatherRows, and then shows the dialog. OKed makes a first pass that
 * looks for changes blocked by inherited triples. If none is found, fApply makes a second pass
 * that compares each box with the view's semantics and writes or removes a triple where they
 * differ.
 */
#include "program/expand/view/jnvwseldlg.h"

#include "program/expand/expand/jnvirtualsel.h"
#include "program/expand/view/jnvwwrite.h"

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
#include "resources/ids/ui/viewwin.h"
#include "resources/ids/viewwin.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"

#include <string>

namespace {
constexpr int kGridId = 1450;
// The columns of "G_ATRVRT" after the user data.
constexpr int kColRelationship = 1;
constexpr int kColInheritance = 2;
constexpr int kColAttributeType = 3;
constexpr int kColAttributeField = 4;

// A null triple counts as not inherited, so a row without a keep or drop triple is not refused in
// OKed.
int fInherited(JnQryTrp* pTriple) { return pTriple && pTriple->fIsVirtual(); }

// Removes the triple's stored triple with what depends on it; 1 when it went.
int fRemoveReal(JnQryTrp* pTriple)
{
    // A missing triple, or one with no stored triple behind it, answers 0, so fApply does not
    // count it as a change.
    JnObj* pReal = pTriple ? pTriple->pobjGetReal() : nullptr;
    if (!pReal) return 0;
    JnTrpRmvBucket bucket;
    return bucket.fRemoveTriple(static_cast<JnTriple*>(pReal));
}

// The groups a relation dialog of the view lists: not derived and aggregated for "Real".
int fListsGroup(JnEntVw* pView, int iGroup, int fAll)
{
    // For a "Real" view, Rel_Derived passes with fAll 1 and fails with fAll 0; for other contents
    // each group passes.
    return fAll || eJnGetViewContainsGroup(pView->pkGetContains()) != Cnt_Real ||
           (iGroup != Rel_Derived && iGroup != Rel_Aggregated);
}

// The entity's relations of the groups the dialog lists, in rank order.
void SortedRelations(JnEntVw* pView, int fAll, JnContainer<JnEntRel>& out)
{
    JnEnt* pEnt = pView->pkGetEntity();
    if (!pEnt) return;
    // Counts through the enumerators, so the groups must stay consecutive from Rel_OwnedBy to
    // Rel_Aggregated.
    for (int g = Rel_OwnedBy; g <= Rel_Aggregated; ++g)
        if (fListsGroup(pView, g, fAll))
            for (JnEntRel* pRel : pEnt->rkGetRelations(static_cast<Rel_Group>(g))) out.AddToTail(pRel);
    // Sorted once after the groups are merged, so the rank order runs across groups and not within
    // each.
    SortContainer(out, iJnSortEntRelsByRank);
}
} // namespace

int fEditViewRelationSelection(JnEntVw* pView, Window* pParent)
{
    return fJnRunViewDialog<JnWinVwRel>(pView, pParent, "Src\\Expand\\View\\Vwreldlg", 27, 28);
}

int fEditViewVirtualSelection(JnEntVw* pView, Window* pParent)
{
    return fJnRunViewDialog<JnWinVwVrt>(pView, pParent, "Src\\Expand\\View\\Vwvrtdlg", 27, 28);
}

// ---- what both share ----

JnWinVwSelection::JnWinVwSelection(Window* pParent, JnEntVw* pView, int iTemplate)
    : JnWinDialog(pParent, iTemplate), m_pView(pView), m_grid(this, "G_ATRVRT", kGridId, 0, true)
{
}

JnWinVwSelection::~JnWinVwSelection()
{
    // The grid holds plain pointers to the rows, so it is emptied before m_rows deletes them.
    m_grid.ReSet();
    m_rows.DeleteAll();
}

int JnWinVwSelection::fIsSelectedView() const
{
    return eJnGetViewContainsGroup(m_pView->pkGetContains()) == Cnt_Selected;
}

// Must be called from the derived constructors: GatherRows is pure virtual here, and the base
// constructor could not reach the override.
void JnWinVwSelection::LoadRows()
{
    m_grid.ReSet();
    m_rows.DeleteAll();
    GatherRows();
    m_grid.Update();
    m_grid.Show();
}

// Takes over pRow: m_rows deletes it later, while the grid keeps the pointer as user data for
// fIsChecked to find again.
void JnWinVwSelection::AddRow(JnEntAtrDsp* pRow, int fIncluded)
{
    m_rows.AddToTail(pRow);
    m_grid.Add(pRow, pszVirtualRowText(pRow, fIncluded), 0);
}

// Decodes the grid record: its first four bytes, little endian, are the key to the row pointer (05
// 00 00 00 asks for user data 5), and the byte at kJnVirtualIncludeAt is the box. The buffer
// starts zeroed, and a record that cannot be read gives a null rpRow, which callers must test
// before using the answer.
int JnWinVwSelection::fIsChecked(int iRow, JnEntAtrDsp*& rpRow)
{
    unsigned char record[kJnGridMaxRecord] = {};
    rpRow = m_grid.GetRecord(record, iRow) ? static_cast<JnEntAtrDsp*>(m_grid.pkUserData(RyGetLE32(record))) : nullptr;
    return record[kJnVirtualIncludeAt] == 1;
}

void JnWinVwSelection::OKed()
{
    // The cell being edited takes its text first.
    m_grid.Message(GM_COMMAND, 1, 0);
    const int fSelected = fIsSelectedView();
    int fRefused = 0;
    for (int i = 0; i < m_grid.GetCount(); ++i) {
        JnEntAtrDsp* pRow = nullptr;
        const int fChecked = fIsChecked(i, pRow);
        if (!pRow) continue;
        // On a "Selected" view, fChecked 0 with fOmitted 0 asks to remove the keep triple; on
        // others, fChecked 1 with fOmitted 1 asks to remove the drop triple. An inherited triple
        // is not the view's own to remove, so such a row is refused.
        const int fOmitted = fIsOmitted(pRow);
        // A kept item unchecked, or a dropped one checked, through an inherited triple.
        if (fSelected ? !fChecked && !fOmitted && fInherited(pkIncludeTriple(pRow))
                      : fChecked && fOmitted && fInherited(pkOmitTriple(pRow))) {
            // The loop goes on after a refusal, so one OK reports each blocked row.
            ReportInherited(pRow, fSelected);
            fRefused = 1;
        }
    }
    // Nothing has been written yet; the dialog stays open with the user's boxes as they are.
    if (fRefused) return;
    // This flag is what fJnRunViewDialog returns, and it makes the properties window refresh.
    if (fApply()) SetNeedUpdate(1);
    EndDlg(IDOK);
}

int JnWinVwSelection::fApply()
{
    const int fSelected = fIsSelectedView();
    int fChanged = 0;
    for (int i = 0; i < m_grid.GetCount(); ++i) {
        JnEntAtrDsp* pRow = nullptr;
        const int fChecked = fIsChecked(i, pRow);
        if (!pRow) continue;
        const int fOmitted = fIsOmitted(pRow);
        // Skips rows whose box agrees with the view: fOmitted 1 and fChecked 0 compare as 1 == 1.
        // This needs fIsOmitted to answer exactly 0 or 1.
        if (fOmitted == !fChecked) continue;
        // Checking a row writes a keep triple or removes a drop triple; unchecking does the
        // reverse. The |= evaluates its right side for each differing row, so a row that fails
        // does not stop those after it.
        if (fSelected)
            fChanged |= fChecked ? fWrite(pRow, 1) : fRemoveReal(pkIncludeTriple(pRow));
        else
            fChanged |= fChecked ? fRemoveReal(pkOmitTriple(pRow)) : fWrite(pRow, 0);
    }
    return fChanged;
}

// ---- relations ----

JnWinVwRel::JnWinVwRel(Window* pParent, JnEntVw* pView) : JnWinVwSelection(pParent, pView, kDlgViewRelationSelection)
{
    JnWinHgrid& grid = Grid();
    grid.ShowColumn(kColAttributeType, 0);
    grid.ShowColumn(kColAttributeField, 0);
    // A relation has no attribute to show, so the two columns left get double width, 80 becoming
    // 160, before the grid is fitted.
    for (int iCol : {kColRelationship, kColInheritance})
        grid.Message(GM_SETWIDTH, static_cast<WPARAM>(iCol),
                     2 * grid.Message(GM_GETWIDTH, static_cast<WPARAM>(iCol), 0));
    grid.FitColumns();
    LoadRows();
    Show();
}

void JnWinVwRel::GatherRows()
{
    JnContainer<JnEntRel> relations;
    SortedRelations(m_pView, 0, relations);
    for (JnEntRel* pRel : relations) AddRow(new JnEntAtrDsp(pRel), !m_pView->fOmitsRelation(pRel));
}

// These lookups rely on GatherRows having built each row from a JnEntRel, so that pkGetRel gives
// the relation.
int JnWinVwRel::fIsOmitted(JnEntAtrDsp* pRow) { return m_pView->fOmitsRelation(pRow->pkGetRel()); }
JnQryTrp* JnWinVwRel::pkIncludeTriple(JnEntAtrDsp* pRow) { return m_pView->pkGetRelIncTriple(pRow->pkGetRel()); }
JnQryTrp* JnWinVwRel::pkOmitTriple(JnEntAtrDsp* pRow) { return m_pView->pkGetRelOmtTriple(pRow->pkGetRel()); }

void JnWinVwRel::ReportInherited(JnEntAtrDsp* pRow, int fSelected)
{
    JnQryTrp* pTriple = pRow->pkGetRel()->pkGetRelationTriple();
    char szName[JnQryObj::kNameBufLen] = "";
    if (pTriple) pTriple->pszGetCompUniqueName(szName, 0, 0);
    ErrorLog(fSelected ? kMsgViewRelationKeptByInheritance : kMsgViewRelationDroppedByInheritance,
             JnQryUniqueName(m_pView->pkGetView()).c_str(), szName);
}

int JnWinVwRel::fWrite(JnEntAtrDsp* pRow, int fKeep)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnQryObj* pViewQry = m_pView->pkGetView();
    JnQryTrp* pTriple = pRow->pkGetRel()->pkGetRelationTriple();
    JnObj* pViewReal = pViewQry ? pViewQry->pobjMakeReal(nullptr) : nullptr;
    JnObj* pRelation = pTriple ? pTriple->pobjGetBaseReal() : nullptr;
    if (!pMdl || !pViewReal || !pRelation) return 0;
    // A triple that already exists also counts as written.
    return pMdl->HasOrCreateTriple(pViewReal, fKeep ? pk_VERB_VwKeepsTrp : pk_VERB_VwDropsTrp, pRelation) != nullptr;
}

// ---- virtual attributes ----

JnWinVwVrt::JnWinVwVrt(Window* pParent, JnEntVw* pView) : JnWinVwSelection(pParent, pView, kDlgViewVirtualSelection)
{
    Grid().FitColumns();
    LoadRows();
    Show();
}

void JnWinVwVrt::GatherRows()
{
    JnContainer<JnEntRel> relations;
    // Passes fAll 1, so derived and aggregated relations take part here even for a "Real" view.
    SortedRelations(m_pView, 1, relations);
    for (JnEntRel* pRel : relations) {
        // The virtual attributes of a relation the view omits get no row.
        if (m_pView->fOmitsRelation(pRel)) continue;
        for (JnEntAtr* pAtr : pRel->rkAttributes())
            if (!pAtr->fIsReal()) AddRow(new JnEntAtrDsp(pAtr), !m_pView->fOmitsVirtual(pAtr));
    }
}

int JnWinVwVrt::fIsOmitted(JnEntAtrDsp* pRow) { return m_pView->fOmitsVirtual(pRow->pkGetAtr()); }
JnQryTrp* JnWinVwVrt::pkIncludeTriple(JnEntAtrDsp* pRow) { return m_pView->pkGetVrtIncTriple(pRow->pkGetAtr()); }
JnQryTrp* JnWinVwVrt::pkOmitTriple(JnEntAtrDsp* pRow) { return m_pView->pkGetVrtOmtTriple(pRow->pkGetAtr()); }

void JnWinVwVrt::ReportInherited(JnEntAtrDsp* pRow, int fSelected)
{
    ErrorLog(fSelected ? kMsgViewVirtualKeptByInheritance : kMsgViewVirtualDroppedByInheritance,
             JnQryUniqueName(m_pView->pkGetView()).c_str(), pRow->pkGetAtr()->pszGetName());
}

int JnWinVwVrt::fWrite(JnEntAtrDsp* pRow, int fKeep)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnEntAtr* pAtr = pRow->pkGetAtr();
    JnQryObj* pViewQry = m_pView->pkGetView();
    JnVerb* pVerb = fKeep ? pk_VERB_VwKeepsFld : pk_VERB_VwDropsFld;
    if (!pMdl || !pViewQry || !pAtr->pkGetFinalAttr()) return 0;
    // The view made real goes again with a field triple that cannot be made.
    JnMDLTransaction transaction;
    JnObj* pViewReal = pViewQry->pobjMakeReal(nullptr);
    if (!pkJnCreateQualified(pViewReal, pVerb, pAtr->pkGetFinalAttr(), pAtr->pkGetFinalQlf())) return 0;
    // pkJnCreateQualified has its own transaction for the field triple and its qualifier; this
    // outer one also covers making the view real.
    transaction.SetOk();
    return 1;
}
