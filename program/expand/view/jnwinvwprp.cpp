/*
 * Runs the view properties window: a ribbon of options above a grid of the view's attributes, both
 * filled from m_pView. m_iStamp keeps the model's change count from the last build; once the count
 * moves, the window is stale and its edits are refused until Refresh leads to Rebuild. A ribbon
 * choice goes through Dispatch to fSetOption and a menu command through MenuCommand to a dialog,
 * and both end in Refresh when the model changed. Refresh may replace m_pView and the rows, so
 * pointers taken from them must not be used after it.
 */
#include "program/expand/view/jnwinvwprp.h"

#include "program/expand/expand/jnstale.h"
#include "program/expand/view/jnvwjoindlg.h"
#include "program/expand/view/jnvwkeydlg.h"
#include "program/expand/view/jnvwseldlg.h"
#include "program/expand/view/jnvwwrite.h"
#include "program/expand/view/jnwinhribbon.h"
#include "program/main/tredit/jntripleeditor.h"

#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/viewwin.h"
#include "resources/ids/view.h"
#include "resources/ids/viewwin.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"

#include <QWidget>

#include <cstring>

namespace {
constexpr int kGridId = 1;
// MenuInit greys these in a stale window. Refresh and the report of errors are left out, as they
// must stay usable there.
constexpr int kEditCommands[] = {kCmdInspect,      kCmdOrderByField,      kCmdOrderByRelation,
                                 kCmdJoinsDetails, kCmdRelationSelection, kCmdViewVirtualSelection};

// Answers 1 when each verb may be used. A null verb counts as unusable, so a verb without a
// qualifier, passed through Qualifier, turns the command off. pMdl must not be null.
int fCanUseVerbs(JnLocalMdl* pMdl, std::initializer_list<JnVerb*> verbs)
{
    for (JnVerb* pVerb : verbs)
        if (!pVerb || !pMdl->CanUseVerb(pVerb, 0)) return 0;
    return 1;
}

JnVerb* Qualifier(JnVerb* pVerb) { return pVerb ? pVerb->Qualifier() : nullptr; }

} // namespace

JnWinVwPrp::JnWinVwPrp(JnObj* pView) : JnWinListWin(kMenuViewProperties, pView), m_pViewObj(pView) { Build(); }

JnWinVwPrp::~JnWinVwPrp()
{
    // Runs while the grid still exists, so the grid lets go of the row pointers before the rows
    // are deleted.
    FreeRows();
    m_pGrid.reset();
    m_pRibbon.reset();
}

void JnWinVwPrp::Open(JnObj* pView)
{
    if (!pView || !pView->fIsStored()) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // A view has one properties window: if it is already open, it is raised instead of a second
    // being made.
    if (Window* pOpen = pFrame ? pFrame->poFindWindowByObj(pView, kMenuViewProperties) : nullptr) {
        if (QWidget* pTop = pOpen->Handle()) pTop->raise();
        pOpen->Show();
        return;
    }
    new JnWinVwPrp(pView);
}

void JnWinVwPrp::Build()
{
    // The order matters: the ribbon reads m_pView when it fills, the grid takes its top margin
    // from the filled ribbon's height, and the menu states need the loaded grid.
    m_pRibbon = std::make_unique<JnWinHribbon>(this);
    m_fReportErrors = 1;
    m_pClient = std::make_unique<RyQueryStoreClient>(0);
    m_pClient->GetQueryStore();
    m_pView = RyEntVwCache::GetJnEntVw(m_pViewObj, 1, 1);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    m_iStamp = pMdl ? pMdl->ChangeCount() : 0;
    UpdateCaption();
    RefreshRibbon();
    m_pGrid = std::make_unique<JnWinHgrid>(this, "G_VWPRP", kGridId, m_pRibbon->iGetHeight(), true);
    LoadRows();
    if (Menu* pMenu = GetMenu()) SetMenuStates(pMenu);
    Layout();
    Show();
    m_pGrid->SetFocus();
}

// Compares change counts, so a change anywhere in the model makes the window stale: a stamp of 41
// against a count of 42 is enough, even if this view was not touched. Without a model the answer
// is 0.
int JnWinVwPrp::fIsCurrent() const
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ChangeCount() == m_iStamp;
}

int JnWinVwPrp::fViewExists() const
{
    if (!m_pViewObj || !m_pViewObj->fIsStored()) return 0;
    JnQryObj* pQry = m_pView ? m_pView->pkGetView() : nullptr;
    if (!pQry) return 0;
    // A view that is not inherited exists as long as its own stored object does.
    if (!pQry->fIsVirtual()) return pQry->pobjGetReal() && pQry->pobjGetReal()->fIsStored();
    // An inherited view has no stored object of its own to test, so it exists while both its
    // scope's base and the base it comes from are stored.
    JnQryObj* pScope = pQry->pkGetScope();
    JnObj* pScopeBase = pScope ? pScope->pobjGetBaseReal() : nullptr;
    JnObj* pBase = pQry->pobjGetBaseReal();
    return pScopeBase && pScopeBase->fIsStored() && pBase && pBase->fIsStored();
}

void JnWinVwPrp::UpdateCaption()
{
    std::string strCaption;
    if (!m_pViewObj->fCanEdit(0, 1)) strCaption = std::string("[ ") + RyResText(kTxtReadOnlyTag) + "] ";
    char szName[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pQry = m_pView ? m_pView->pkGetView() : nullptr) pQry->pszGetCompUniqueName(szName, 0, 0);
    SetCaptionf("%s%s - %s", strCaption.c_str(), szName, RyResText(kTxtViewPropertiesTitle));
}

void JnWinVwPrp::RefreshRibbon()
{
    m_pRibbon->Fill();
    m_pRibbon->Show();
}

void JnWinVwPrp::FreeRows()
{
    // The grid goes first because it points to the rows that m_rows owns.
    if (m_pGrid) m_pGrid->ReSet();
    m_rows.DeleteAll();
}

void JnWinVwPrp::LoadRows()
{
    FreeRows();
    JnEnt* pEnt = m_pView ? m_pView->pkGetEntity() : nullptr;
    if (pEnt) {
        // The relations of all groups are gathered before sorting, so the rows follow one rank
        // order across the groups.
        JnContainer<JnEntRel> relations;
        for (int g = Rel_OwnedBy; g <= Rel_Aggregated; ++g) {
            JnIterator<JnEntRel> it(pEnt->rkGetRelations(static_cast<Rel_Group>(g)));
            while (it.Walk())
                if (JnEntRel* pRel = it.Data()) relations.AddToTail(pRel);
        }
        SortContainer(relations, iJnSortEntRelsByRank);
        JnIterator<JnEntRel> itRel(relations);
        while (itRel.Walk())
            if (JnEntRel* pRel = itRel.Data()) {
                JnIterator<JnEntAtr> itAtr(pRel->rkAttributes());
                while (itAtr.Walk())
                    if (JnEntAtr* pAtr = itAtr.Data()) {
                        // A key attribute gets a row even when the view does not contain it.
                        if (!m_pView->fIsAtr(pAtr) && !m_pView->fIsKey(pAtr)) continue;
                        JnVwAtrDsp* pRow = m_rows.AddToTail(new JnVwAtrDsp(m_pView, pAtr));
                        m_pGrid->Add(pRow, pszJnGetViewAttributeText(pRow, 0), 1);
                    }
            }
    }
    // Reached without an entity too, so the grid then shows empty instead of keeping old rows.
    m_pGrid->Update();
    m_pGrid->Show();
}

void JnWinVwPrp::SetMenuStates(Menu* pMenu)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const int fEditable = pMdl && m_pView && m_pViewObj->fCanEdit(0, 1) && pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0);
    // The fallbacks for a missing view enable nothing, because fEditable already needs m_pView.
    VwCnt_Group eContains = m_pView ? eJnGetViewContainsGroup(m_pView->pkGetContains()) : Cnt_Real;
    VwIdx_Group eIndex = m_pView ? eJnGetViewIndexGroup(m_pView->pkGetIndexed()) : Idx_Unkeyed;
    // fEditable is tested first, which guarantees fCanUseVerbs a model that is not null.
    auto Use = [&](std::initializer_list<JnVerb*> verbs) { return fEditable && fCanUseVerbs(pMdl, verbs); };
    // The verb must fit the contents: dropping serves "Nondropped" and "Real", keeping serves
    // "Selected". A "Selected" view whose user may use only the drop verb gets 0.
    const int fRelations =
        fEditable && ((Use({pk_VERB_VwDropsTrp}) && (eContains == Cnt_Nondropped || eContains == Cnt_Real)) ||
                      (Use({pk_VERB_VwKeepsTrp}) && eContains == Cnt_Selected));
    // Fields need the right to the verb's qualifier too, since the dialog writes the field triple
    // and its qualifier together. Unlike relations, a "Real" view offers no field drops.
    const int fVirtuals =
        fEditable && ((Use({pk_VERB_VwDropsFld, Qualifier(pk_VERB_VwDropsFld)}) && eContains == Cnt_Nondropped) ||
                      (Use({pk_VERB_VwKeepsFld, Qualifier(pk_VERB_VwKeepsFld)}) && eContains == Cnt_Selected));
    // The whole set of verbs must be usable; one missing right turns off both order commands.
    const int fOrderBy =
        eIndex != Idx_Unkeyed &&
        Use({pk_VERB_VwKeyFld, Qualifier(pk_VERB_VwKeyFld), pk_VERB_TrpPrecedenceNbr, pk_VERB_TrpCollatesSys,
             pk_VERB_VwKeyTrp, Qualifier(pk_VERB_VwKeyTrp), pk_VERB_TrpDropsRelFld, Qualifier(pk_VERB_TrpDropsRelFld),
             pk_VERB_TrpPrecedenceRelNbr, pk_VERB_TrpCollatesRelSys});
    const int fJoins = m_pView && m_pView->rkGetJoinRelations().iGetLength() &&
                       Use({pk_VERB_VwJoinTrp, pk_VERB_TrpTypeSys, pk_VERB_TrpDependingSet});
    auto Set = [pMenu](int iId, int fOn) {
        if (fOn)
            pMenu->EnableItem(iId);
        else
            pMenu->DisableItem(iId);
    };
    Set(kCmdRelationSelection, fRelations);
    Set(kCmdViewVirtualSelection, fVirtuals);
    Set(kCmdOrderByField, fOrderBy);
    Set(kCmdOrderByRelation, fOrderBy);
    Set(kCmdJoinsDetails, fJoins);
    // Inspecting changes nothing, so it depends on a current row and not on the edit rights.
    Set(kCmdInspect, m_pGrid && m_pGrid->GetCurrentItem() != nullptr);
    pMenu->CheckItem(kCmdReportErrors, m_fReportErrors);
}

void JnWinVwPrp::Layout()
{
    // A resize can arrive before Build has made both controls.
    if (!m_pRibbon || !m_pGrid) return;
    m_pRibbon->Place();
    m_pGrid->SetParentTopMargin(m_pRibbon->iGetHeight());
    m_pGrid->FitToParent();
}

void JnWinVwPrp::ReSize(ReSizeEvt&) { Layout(); }

void JnWinVwPrp::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarViewEditor, fActive);
}

void JnWinVwPrp::Rebuild(int fReportErrors)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    m_iStamp = pMdl ? pMdl->ChangeCount() : 0;
    m_fReportErrors = fReportErrors;
    // The rows were built from m_pView and its attributes, so they go before the view pointer is
    // dropped and the store client replaced.
    FreeRows();
    m_pView = nullptr;
    // A new client: the store of the last build may hold the model as it was.
    m_pClient = std::make_unique<RyQueryStoreClient>(0);
    m_pClient->GetQueryStore();
    m_pView = RyEntVwCache::GetJnEntVw(m_pViewObj, 1, m_fReportErrors);
    RefreshRibbon();
    LoadRows();
    if (Menu* pMenu = GetMenu()) SetMenuStates(pMenu);
}

void JnWinVwPrp::Refresh()
{
    Menu* pMenu = GetMenu();
    // The menu's check mark is the user's latest wish; m_fReportErrors takes it over in Rebuild.
    const int fChecked = pMenu ? pMenu->isChecked(kCmdReportErrors) : m_fReportErrors;
    // A current window is still rebuilt when the report of errors is on, so Refresh can report
    // them again.
    if (fIsCurrent() && !fChecked) return;
    // A deleted view has no semantics to show: the window goes.
    if (!m_pViewObj->fIsStored()) {
        Event close(WM_CLOSE);
        Dispatch(close);
        // Closing may destroy the window, so nothing of it is touched afterwards.
        return;
    }
    Rebuild(fChecked);
}

LRESULT JnWinVwPrp::Dispatch(Event& evt)
{
    // Selection changes made by Fill also arrive as commands; without the fIsFilling test they
    // would be taken for the user's and written to the model.
    if (evt.Message() == WM_COMMAND && m_pView && m_pRibbon && !m_pRibbon->fIsFilling()) {
        if (auto* p = dynamic_cast<ControlEvt*>(&evt)) {
            const int iId = p->GetControlID();
            if (iId == kCtlViewContains || iId == kCtlViewOrdering || iId == kCtlViewUniqueness ||
                iId == kCtlViewApplication) {
                // Both tests come before any write: the model must not have changed since the last
                // build, and the view must still be there.
                if (fIsCurrent() && fViewExists()) {
                    ComboBox box(m_pRibbon.get(), iId);
                    const int iSel = box.GetCurrentIndex();
                    RyString strValue;
                    // The chosen text is turned into its stored name and held in strValue, because
                    // a successful change refills the ribbon and its boxes.
                    JnEntVw::MapGUIStringToSystemString(iSel < 0 ? RyString() : box.GetString(iSel), strValue);
                    if (iId == kCtlViewContains) SetContains(strValue);
                    if (iId == kCtlViewOrdering) SetOrdering(strValue);
                    if (iId == kCtlViewUniqueness) SetUniqueness(strValue);
                    if (iId == kCtlViewApplication) SetSelectionType(strValue);
                } else {
                    m_pRibbon->DisableCombos();
                    if (fIsCurrent())
                        m_pRibbon->Fill();
                    else
                        SetMDIStatusText(RyResText(kTxtRefreshRequired));
                }
                // The command ends here. Commands from other controls go on to the base class.
                return 0;
            }
        }
    }
    return JnWinListWin::Dispatch(evt);
}

void JnWinVwPrp::MenuInit(MenuInitEvt& evt)
{
    JnWinListWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    // While the window is current, the edit items keep the states SetMenuStates gave them at the
    // last build. Inspect is set again because the current row may have changed since.
    if (fIsCurrent()) {
        SetMDIStatusText("");
        if (m_pGrid && m_pGrid->GetCurrentItem())
            pMenu->EnableItem(kCmdInspect);
        else
            pMenu->DisableItem(kCmdInspect);
        return;
    }
    for (int iId : kEditCommands) pMenu->DisableItem(iId);
    SetMDIStatusText(RyResText(kTxtRefreshRequired));
}

void JnWinVwPrp::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    // Lets this window's own commands through to the checks below; all others go to the base class
    // without them.
    switch (iId) {
    case kCmdRefresh:
    case kCmdInspect:
    case kCmdReportErrors:
    case kCmdJoinsDetails:
    case kCmdOrderByField:
    case kCmdOrderByRelation:
    case kCmdRelationSelection:
    case kCmdViewVirtualSelection: break;
    default: JnWinListWin::MenuCommand(evt); return;
    }
    // A deleted view closes the window, stale or current.
    if (!fViewExists()) {
        Event close(WM_CLOSE);
        Dispatch(close);
        return;
    }
    // Keys and tool bar buttons reach here past greyed items: a stale window only refreshes
    // and toggles the report of errors.
    if (iId != kCmdRefresh && iId != kCmdReportErrors && fJnRefuseWhenStale(this, m_pClient.get())) return;
    int fChanged = 0;
    switch (iId) {
    case kCmdRefresh: Refresh(); break;
    case kCmdInspect: Inspect(); break;
    case kCmdReportErrors:
        // Only the check mark changes here. It takes effect at the next Refresh, which reads it
        // from the menu.
        if (Menu* pMenu = GetMenu()) pMenu->CheckItem(kCmdReportErrors, !pMenu->isChecked(kCmdReportErrors));
        break;
    case kCmdRelationSelection: fChanged = fEditViewRelationSelection(m_pView, this); break;
    case kCmdViewVirtualSelection: fChanged = fEditViewVirtualSelection(m_pView, this); break;
    case kCmdJoinsDetails: fChanged = fEditViewJoinDetails(m_pView, this); break;
    case kCmdOrderByField: fChanged = fEditViewOrderByField(m_pView, this); break;
    case kCmdOrderByRelation: fChanged = fEditViewOrderByRelation(m_pView, this); break;
    default: break;
    }
    SetMDIStatusText("");
    // A changed model has also made this window stale, so it is rebuilt at once.
    if (fChanged) Refresh();
}

void JnWinVwPrp::Inspect()
{
    // Each step passes null on, so a missing row, attribute, stored object or inspector ends in
    // the same beep.
    auto* pRow = static_cast<JnVwAtrDsp*>(m_pGrid ? m_pGrid->GetCurrentItem() : nullptr);
    JnEntAtrDsp* pAtrRow = pRow ? pRow->pkGetAtrDsp() : nullptr;
    JnEntAtr* pAtr = pAtrRow ? pAtrRow->pkGetAtr() : nullptr;
    JnQryObj* pFinal = pAtr ? pAtr->pkGetFinalAttr() : nullptr;
    JnObj* pObj = pFinal ? pFinal->pobjGetReal() : nullptr;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnTripleEditor* pEditor =
        pObj && pAtrRow->eGetAtrTyp() != Atr_None && pFrame ? pFrame->pkFindInspector(this) : nullptr;
    if (!pEditor) {
        RyGetModalService()->Beep();
        return;
    }
    JnContainer<JnObj> objects;
    objects.AddToTail(pObj);
    pEditor->ShowObjects(objects);
}

// Removes the view's own triples of the verb and stops at the first removal that fails. Answers 1
// also when there was nothing to remove.
int JnWinVwPrp::fRemoveOwn(JnVerb* pVerb)
{
    JnQryObj* pQry = m_pView->pkGetView();
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    JnIterator<JnQryTrp> it(triples);
    while (it.Walk())
        if (JnQryTrp* pTriple = it.Data()) {
            // Tested apart from the removal because fJnRemoveOwnTriple answers 0 for both an
            // inherited triple and a failure; here the first is skipped and the second ends the
            // loop.
            if (!fJnIsOwnTriple(pTriple)) continue;
            JnTrpRmvBucket bucket;
            if (!bucket.fRemoveTriple(static_cast<JnTriple*>(pTriple->pobjGetReal()))) return 0;
        }
    return 1;
}

// Replaces the view's triple for one option and then calls the clean-up, if one is given, for
// triples that belonged to the old value. pszValue is the stored name, not the text shown in the
// ribbon. Answers 1 when the option changed, so the caller refreshes.
int JnWinVwPrp::fSetOption(JnVerb* pVerb, const char* pszValue, JnQryTrp* pCurrent, JnQryObj* pCurrentValue,
                           void (JnWinVwPrp::*pfnCleanUp)(JnQryObj*, const char*))
{
    JnQrySto* pStore = m_pView->pkGetStore();
    JnQryObj* pValue = pStore ? pStore->pkQueryWithScope(pk_TYPE_System, nullptr, pszValue, nullptr) : nullptr;
    // Choosing the same value again writes nothing and causes no refresh. The test compares the
    // value objects, not their names.
    if (!pValue || pValue == pCurrentValue) return 0;
    // One change: a value or view that cannot be made real leaves the view as it was.
    JnMDLTransaction transaction;
    JnObj* pViewReal = m_pView->pkGetView()->pobjMakeReal(nullptr);
    JnObj* pValueReal = pViewReal ? pValue->pobjMakeReal(nullptr) : nullptr;
    // A view or value that could not be made real arrives as null, which pkJnReplaceTriple answers
    // with null.
    if (!pkJnReplaceTriple(pViewReal, pVerb, pCurrent, pValueReal)) return 0;
    transaction.SetOk();
    // Runs only once the new value is in place, with the old value handed over so the clean-up can
    // compare the two.
    if (pfnCleanUp) (this->*pfnCleanUp)(pCurrentValue, pszValue);
    return 1;
}

void JnWinVwPrp::CleanUpContains(JnQryObj* pPrevious, const char* pszNew)
{
    const VwCnt_Group ePrevious = eJnGetViewContainsGroup(pPrevious);
    // Both "Real" and "Nondropped" use relation drops, so a move between them keeps those triples;
    // a move from "Real" to "All" removes them.
    const int fKeepsDrops =
        (!strcasecmp(pszNew, RyResText(kTxtVwCntReal)) || !strcasecmp(pszNew, RyResText(kTxtVwCntNondropped))) &&
        (ePrevious == Cnt_Real || ePrevious == Cnt_Nondropped);
    if (!fKeepsDrops) fRemoveOwn(pk_VERB_VwDropsTrp);
    // Field drops serve "Nondropped" alone and keeps serve "Selected" alone, and the contents have
    // just changed, so these go without a test.
    fRemoveOwn(pk_VERB_VwDropsFld);
    fRemoveOwn(pk_VERB_VwKeepsFld);
    fRemoveOwn(pk_VERB_VwKeepsTrp);
}

void JnWinVwPrp::CleanUpOrdering(JnQryObj* pPrevious, const char* pszNew)
{
    auto fSelected = [](const char* psz) {
        return psz &&
               (!strcasecmp(psz, RyResText(kTxtVwIdxSelected)) || !strcasecmp(psz, RyResText(kTxtVwIdxSelectedReal)));
    };
    char szPrevious[JnQryObj::kNameBufLen] = "";
    if (pPrevious) pPrevious->pszGetName(szPrevious);
    // "Selected" and its real variant share their key triples, so a switch between them keeps the
    // keys. Moving from "Selected" to "Primary" removes both kinds. A null previous value leaves
    // szPrevious empty and counts as not selected.
    if (fSelected(szPrevious) && fSelected(pszNew)) return;
    fRemoveOwn(pk_VERB_VwKeyTrp);
    fRemoveOwn(pk_VERB_VwKeyFld);
}

void JnWinVwPrp::SetContains(const char* pszValue)
{
    if (fSetOption(pk_VERB_VwContainsSys, pszValue, m_pView->pkGetContainsTriple(), m_pView->pkGetContains(),
                   &JnWinVwPrp::CleanUpContains))
        Refresh();
}

void JnWinVwPrp::SetOrdering(const char* pszValue)
{
    if (fSetOption(pk_VERB_VwOrderedSys, pszValue, m_pView->pkGetIndexedTriple(), m_pView->pkGetIndexed(),
                   &JnWinVwPrp::CleanUpOrdering))
        Refresh();
}

void JnWinVwPrp::SetUniqueness(const char* pszValue)
{
    // No clean-up is passed: changing the uniqueness leaves the view's other triples as they are.
    if (fSetOption(pk_VERB_VwUniqueSys, pszValue, m_pView->pkGetIndexTypeTriple(), m_pView->pkGetIndexType(), nullptr))
        Refresh();
}

void JnWinVwPrp::SetSelectionType(const char* pszValue)
{
    if (fSetOption(pk_VERB_VwSelectionSys, pszValue, m_pView->pkGetSelectTypeTriple(), m_pView->pkGetSelectType(),
                   nullptr))
        Refresh();
}
