// The virtual selection dialog and the text of its rows.
#include "program/expand/expand/jnvirtualsel.h"

#include "program/expand/expand/jnatrrepl.h"
#include "program/expand/expand/jnwinentatr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnent.h"
#include "resources/ids/entitywin.h"
#include "resources/ids/ui/entitywin.h"
#include "winbase/error/errreport.h"

#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Expand\\Expand\\Entatrvr";
constexpr int kGridId = 1423;

int fQualifies(JnEntAtrDsp& row)
{
    // The class alone does not decide: an attribute of an accepted class is still turned down when
    // it is derived or an aggregate. Shared and redirected keys and plain relation rows do not
    // qualify.
    const Atr_Group c = row.eGetAtrTyp();
    JnEntAtr* pAtr = row.pkGetAtr();
    return pAtr &&
           (c == Atr_PrimaryKey || c == Atr_ForeignKey || c == Atr_Data || c == Atr_Virtual || c == Atr_Calculated) &&
           !pAtr->fIsDerived() && !pAtr->fIsAggregate();
}
} // namespace

const char* pszVirtualRowText(JnEntAtrDsp* pRow, int fIncluded)
{
    // One buffer serves all calls, so the pointer holds until the next call; take the text over
    // before asking for another row.
    static std::string strText;
    strText = pszGetEntityAttributeText(pRow, 0);
    // With 0 the added byte equals the terminator, so a reader that stops at the first zero sees
    // just the attribute line; with 1 it sees one more character at the end.
    strText.push_back(fIncluded ? '\1' : '\0');
    return strText.c_str();
}

int fEditVirtualSelection(JnEntAtrDsp* pRow, JnWinEntAtr* pWindow)
{
    RY_ASSERT(pRow && pWindow, return 0);
    // The constructor runs the dialog modally, so the next line is reached after it has ended, and
    // NeedUpdate then tells what OKed recorded.
    JnWinEntAtrVrt dialog(pWindow, pRow);
    return dialog.NeedUpdate();
}

JnWinEntAtrVrt::JnWinEntAtrVrt(Window* pParent, JnEntAtrDsp* pRow)
    : JnWinDialog(pParent, kDlgVirtualSelection), m_relationship(this, kCtlVrtRelationship),
      m_grid(this, "G_ATRVRT", kGridId, 0, true), m_pRow(pRow), m_ok(this, IDOK)
{
    JnQryTrp* pRelTriple = pkJnRowRelationTriple(pRow);
    char szRel[JnQryObj::kNameBufLen];
    std::string strText = pRelTriple && pRelTriple->pkGetSource()
                              ? std::string(pRelTriple->pkGetSource()->pszGetCompUniqueName(nullptr, 0, 0)) + " "
                              : std::string();
    strText += pRow->pszGetRelTxt(szRel, -1);
    m_relationship.SetText(strText.c_str());

    JnLocalMdl* pMdl = JnAppLocalMdl();
    // The row must belong to a relation, which is used here and in GetLists without a test.
    // JnWinEntAtr offers the command just for rows of an owning or referring relation.
    JnEnt* pEnt = pRow->pkGetRel()->pkGetEntity();
    JnQryObj* pEntity = pEnt ? pEnt->pkGetQueryObject() : nullptr;
    // Editing needs a stored relation triple to hang the new triples on, an entity that is virtual
    // or may be edited, a usable current level, and use of both the verb and its qualifier verb. A
    // virtual entity has no stored object to ask, so fIsVirtual is tested first. When one
    // condition fails the list can still be read, but OK is disabled.
    const int fEditable = pRelTriple && !pRelTriple->fIsVirtual() && pEntity &&
                          (pEntity->fIsVirtual() || pEntity->pobjGetReal()->fCanEdit(0, 1)) && pMdl &&
                          pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0) && pk_VERB_TrpVirtualFld &&
                          pMdl->CanUseVerb(pk_VERB_TrpVirtualFld, 0) &&
                          pMdl->CanUseVerb(pk_VERB_TrpVirtualFld->Qualifier(), 0);
    if (!fEditable) m_ok.Disable();
    // The grid is filled before Show, which holds the whole modal run.
    FillGrid();
    Show();
}

JnWinEntAtrVrt::~JnWinEntAtrVrt()
{
    // The grid keeps pointers to the rows as its user data, so it lets go of them before they are
    // deleted.
    m_grid.ReSet();
    FreeRows();
}

void JnWinEntAtrVrt::FreeRows()
{
    while (JnEntAtrDsp* p = m_rows.pkFirst()) delete m_rows.Remove(p);
}

void JnWinEntAtrVrt::FillGrid()
{
    m_grid.ReSet();
    FreeRows();
    JnQryTrp* pRelTriple = pkJnRowRelationTriple(m_pRow);
    // The rows come from the entity at the target end of the relation, not from the one whose
    // window is open. Without that entity the grid stays empty.
    JnEnt* pRelated =
        pRelTriple && pRelTriple->pkGetTarget() ? JnEntSto::pkHasEntity(pRelTriple->pkGetTarget()) : nullptr;
    if (pRelated) {
        JnContainer<JnEntAtr> current, dangling, checked;
        // The grid was emptied above, so checked comes back empty here; this call is made for the
        // virtual attributes the relation already has.
        GetLists(current, dangling, checked);
        JnContainer<JnEntAtr> selected;
        // The rows are attributes of the related entity, and so are the bases of the virtual
        // attributes. Comparing a row with these bases tells whether its box starts checked.
        for (JnEntAtr* pAtr : current) selected.AddToTail(pAtr->pkGetVirtualBase());
        JnContainer<JnEntRel> relations;
        // All groups go into one container before sorting, so the rank orders the relations across
        // groups and not just within each.
        for (int g = 0; g < kRelGroups; ++g)
            for (JnEntRel* pRel : pRelated->rkGetRelations(static_cast<Rel_Group>(g))) relations.AddToTail(pRel);
        SortContainer(relations, iJnSortEntRelsByRank);
        for (JnEntRel* pRel : relations)
            for (JnEntAtr* pAtr : pRel->rkAttributes()) {
                // The test needs the row's attribute class, so the row is made first and deleted
                // again when it does not qualify, before the list or the grid knows it.
                auto* pRow = new JnEntAtrDsp(pAtr);
                if (!fQualifies(*pRow)) {
                    delete pRow;
                    continue;
                }
                m_rows.AddToTail(pRow);
                m_grid.Add(pRow, pszVirtualRowText(pRow, selected.Has(pAtr)), 0);
            }
    }
    m_grid.Update();
    m_grid.Show();
}

void JnWinEntAtrVrt::GetLists(JnContainer<JnEntAtr>& current, JnContainer<JnEntAtr>& dangling,
                              JnContainer<JnEntAtr>& checked)
{
    current.FlushElems();
    dangling.FlushElems();
    checked.FlushElems();
    for (JnEntAtr* pAtr : m_pRow->pkGetRel()->rkAttributes()) {
        // An attribute with a base is current; one with just a defining triple has lost its base
        // and is dangling; one with neither is an ordinary attribute and is passed over.
        if (pAtr->pkGetVirtualBase())
            current.AddToTail(pAtr);
        else if (pAtr->pkGetVirtualDfn())
            dangling.AddToTail(pAtr);
    }
    for (int i = 0; i < m_grid.GetCount(); ++i) {
        unsigned char record[kJnGridMaxRecord] = {};
        // The Include byte lies at 4 + 60 + 60 + 15 + 60 + 60 = 259 in the record. The first four
        // bytes, read in little-endian order, are the key under which the grid gives back the row
        // pointer.
        if (!m_grid.GetRecord(record, i) || record[kJnVirtualIncludeAt] != 1) continue;
        auto* pRow = static_cast<JnEntAtrDsp*>(m_grid.pkUserData(RyGetLE32(record)));
        if (pRow && pRow->pkGetAtr()) checked.AddToTail(pRow->pkGetAtr());
    }
}

void JnWinEntAtrVrt::OKed()
{
    JnContainer<JnEntAtr> current, toRemove, checked;
    // The dangling attributes land directly in toRemove: their base is gone, so no check box could
    // keep them.
    GetLists(current, toRemove, checked);
    for (JnEntAtr* pAtr : current)
        if (checked.Has(pAtr->pkGetVirtualBase()))
            checked.Remove(pAtr->pkGetVirtualBase());
        else
            toRemove.AddToTail(pAtr);
    int fRefused = 0;
    for (JnEntAtr* pAtr : toRemove)
        if (pAtr->pkGetVirtualDfn() && pAtr->pkGetVirtualDfn()->fIsVirtual()) {
            ErrorLog(kMsgVirtualAttributeInherited, pAtr->pszGetName());
            fRefused = 1;
        }
    if (fRefused) return;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const int iCount = pMdl ? pMdl->ChangeCount() : 0;
    // A write that failed moved the model's count too: the window builds anew either way.
    if (fApply() || (pMdl && pMdl->ChangeCount() != iCount)) SetNeedUpdate(1);
    EndDlg(IDOK);
}

int JnWinEntAtrVrt::fApply()
{
    JnContainer<JnEntAtr> current, dangling, checked;
    // The lists are read anew, since OKed altered its own copies while comparing.
    GetLists(current, dangling, checked);
    if (!current.iGetLength() && !dangling.iGetLength() && !checked.iGetLength()) return 0;
    std::vector<JnTriple*> removals;
    auto Remove = [&removals](JnEntAtr* pAtr) {
        // Just definitions with a stored object can be removed, so the others are passed over.
        JnObj* pReal = pAtr->pkGetVirtualDfn() ? pAtr->pkGetVirtualDfn()->pobjGetReal() : nullptr;
        if (pReal) removals.push_back(static_cast<JnTriple*>(pReal));
    };
    for (JnEntAtr* pAtr : dangling) Remove(pAtr);
    for (JnEntAtr* pAtr : current)
        if (checked.Has(pAtr->pkGetVirtualBase()))
            checked.Remove(pAtr->pkGetVirtualBase());
        else
            Remove(pAtr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pRelTriple = pkJnRowRelationTriple(m_pRow) ? pkJnRowRelationTriple(m_pRow)->pobjGetReal() : nullptr;
    // Without a stored relation triple nothing can be added, but removals alone may still go
    // ahead.
    if (!pMdl || (!pRelTriple && checked.iGetLength())) return 0;
    // When the selection is unchanged no transaction is opened and the model's count stays as it
    // is.
    if (removals.empty() && !checked.iGetLength()) return 0;
    // The new virtual attributes are made before the old ones go, all or nothing.
    JnMDLTransaction transaction;
    JnVerb* pVerb = pk_VERB_TrpVirtualFld;
    for (JnEntAtr* pAtr : checked) {
        // A triple needs a stored target, so the field is made real first; it may exist so far
        // just as a query object.
        JnObj* pField = pAtr->pkGetFinalAttr() ? pAtr->pkGetFinalAttr()->pobjMakeReal(nullptr) : nullptr;
        JnTriple* pTriple = pField ? pMdl->CreateTriple(pRelTriple, pVerb, pField, 1) : nullptr;
        if (!pTriple) return 0;
        if (JnQryObj* pQualifier = pAtr->pkGetFinalQlf()) {
            JnObj* pQlf = pQualifier->pobjMakeReal(nullptr);
            // The qualifier hangs on the new triple, not on the relation, so it belongs to this
            // one virtual attribute.
            if (!pQlf || !pMdl->CreateTriple(pTriple, pVerb->Qualifier(), pQlf, 1)) return 0;
        }
    }
    JnTripleRemovals removed;
    for (JnTriple* pTriple : removals)
        if (!removed.fRemove(pTriple)) {
            // Restore puts back the triples already removed in this loop; the new ones are undone
            // by the transaction, which has not been marked good.
            removed.Restore();
            return 0;
        }
    // Reached when every write has succeeded; each earlier return leaves the transaction unmarked.
    transaction.SetOk();
    return 1;
}
