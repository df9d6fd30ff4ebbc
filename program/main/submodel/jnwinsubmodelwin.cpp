// The sub-model window, its rows and commands, and the dialogs that add and change entries.
#include "program/main/submodel/jnwinsubmodelwin.h"

#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/users/jnwinuserdlg.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/grpmdl/rysubmodel.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/groupmodel-extract.h"
#include "resources/ids/metadata.h"
#include "resources/ids/submodel.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/submodel.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_set>
#include <vector>

namespace {
constexpr int kGridId = 1;

constexpr int kCommands[] = {
    kCmdSubModelExtractEntries, kCmdSubModelAddEntry,      kCmdSubModelChangeEntry, kCmdSubModelDeleteEntry,
    kCmdSubModelFlagObjects,    kCmdSubModelUnflagObjects, kCmdChangeOwner,
};

const char* TypeName(JnObjType* pType, int) { return pType ? pType->pszGetSimpleName() : ""; }
const char* GroupName(JnVerbGroup* pGroup, int) { return pGroup ? pGroup->pszGetSimpleName() : ""; }
const char* ObjectName(JnObj* pObj, int) { return pObj ? pObj->pszGetName() : ""; }

const char* YesNo(int f) { return RyResText(f ? kTxtComYes : kTxtComNo); }

void ResetStatus()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText("");
}

// The group model's verb groups sorted by name, with the one to select.
void FillVerbGroups(ItemBox<ComboBox, JnVerbGroup>& box, JnGrpMdl* pGrpMdl, JnVerbGroup* pSelect)
{
    box.ClearItems(0);
    std::vector<JnVerbGroup*> groups = JnModelVerbGroups(pGrpMdl ? pGrpMdl->GetAliasID() : -1);
    std::stable_sort(groups.begin(), groups.end(), [](JnVerbGroup* a, JnVerbGroup* b) {
        return RyStrCmpI(a->pszGetSimpleName(), b->pszGetSimpleName()) < 0;
    });
    for (JnVerbGroup* p : groups) box.rkGetItems().AddToTail(p);
    box.Refill();
    if (!pSelect)
        for (JnVerbGroup* p : groups)
            if (p->fIsAll()) pSelect = p;
    box.SetCurrentItem(pSelect);
}

int CompareRows(void* pRow, void* pNew)
{
    return AlphaSortSubElem(static_cast<JnSubModelElement*>(pRow), static_cast<JnSubModelElement*>(pNew));
}
} // namespace

// ---- the window ----

JnWinSubModelWin::JnWinSubModelWin(JnWinGrpMdlWin* pOwner, const char* pszPath, JnGrpMdl* pGrpMdl,
                                   RySubModel* pSubModel)
    : JnWinGrpMdlChildWin(kMenuSubModel, kMenuSubModelPopup, pOwner, pGrpMdl), m_strPath(pszPath ? pszPath : ""),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_SUB", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuSubModelPopup)))
{
    EnableDialogKeys(1);
    m_pGrid->FitToParent();
    m_pGrid->Message(GM_MULTISELECT, 1, 0);
    // The window always reads its own sub-model.
    delete pSubModel;
    m_pSubModel = std::make_unique<RySubModel>(m_strPath.c_str(), pGrpMdl);
    if (!pGrpMdl || !m_pSubModel->fInit()) {
        m_fClosed = 1;
        return;
    }
    std::string strName = std::filesystem::path(m_strPath).filename().string();
    strName = strName.substr(0, strName.find('.'));
    char szCaption[512];
    std::snprintf(szCaption, sizeof szCaption, RyResText(kTxtSubModelWindowCaption), strName.c_str(),
                  pGrpMdl->sMdlName().c_str());
    SetCaptionf("%s", szCaption);
    if (GetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), 0))
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtSubModelCaption));
    Show();
    LoadRows();
}

JnWinSubModelWin::~JnWinSubModelWin()
{
    // The rows name the entries: the grid goes first.
    m_pGrid.reset();
    m_pSubModel.reset();
}

JnWinSubModelWin* JnWinSubModelWin::pkOpen(JnWinGrpMdlWin* pOwner, const char* pszPath, JnGrpMdl* pGrpMdl)
{
    auto* pWin = new JnWinSubModelWin(pOwner, pszPath, pGrpMdl, nullptr);
    if (!pWin->fClosed()) return pWin;
    pWin->CloseWindow();
    return nullptr;
}

std::string JnWinSubModelWin::RowText(JnSubModelElement& element, RySubModel& subModel)
{
    const char* pszObject = element.pobjGetObject() == subModel.pGetObjAll()
                                ? RyResText(kTxtAll)
                                : (element.pobjGetObject() ? element.pobjGetObject()->pszGetName() : "");
    char sz[kJnGridFieldArea + 1];
    std::snprintf(sz, sizeof sz, "%-32.32s\t%-32.32s\t%-32.32s\t%-32.32s\t%-32.32s",
                  element.pkGetType() ? element.pkGetType()->pszGetSimpleName() : "", pszObject,
                  element.pkGetVerbGroup() ? element.pkGetVerbGroup()->pszGetSimpleName() : "",
                  YesNo(element.fIncludeLPs()), YesNo(element.fTraverseRelations()));
    return sz;
}

void JnWinSubModelWin::LoadRows()
{
    m_pSubModel->Sort();
    m_pGrid->ReSet();
    for (JnSubModelElement* p : m_pSubModel->Elems()) m_pGrid->Add(p, RowText(*p, *m_pSubModel).c_str(), 0);
    m_pGrid->Update();
    m_pGrid->Show();
}

JnSubModelElement* JnWinSubModelWin::pkCurrentEntry()
{
    if (m_pGrid->Row() < 0) return nullptr;
    return static_cast<JnSubModelElement*>(m_pGrid->GetCurrentItem());
}

void JnWinSubModelWin::SelectedObjects(JnContainer<JnObj>& objects)
{
    JnContainer<JnVerb> scopeVerbs;
    JnVerbGroup* pPrevious = nullptr;
    bool fFirst = true;
    unsigned char record[kJnGridMaxRecord];
    std::unordered_set<JnObj*> seen;
    for (int iRow : m_pGrid->SelectedRows()) {
        if (!m_pGrid->GetRecord(record, iRow)) continue;
        DWORD dwHandle = 0;
        std::memcpy(&dwHandle, record, sizeof dwHandle);
        auto* pElement = static_cast<JnSubModelElement*>(m_pGrid->pkUserData(dwHandle));
        if (!pElement) continue;
        if (fFirst || pElement->pkGetVerbGroup() != pPrevious)
            RySubModel::SetScopeVerbs(pElement->pkGetVerbGroup(), scopeVerbs);
        fFirst = false;
        pPrevious = pElement->pkGetVerbGroup();
        JnContainer<JnObj> reached;
        m_pSubModel->ScanElem(*pElement, scopeVerbs, reached, 0);
        for (JnObj* p : reached)
            if (seen.insert(p).second) objects.AddToTail(p);
        reached.FlushElems();
    }
    for (JnObj* p : objects) p->ClearVisitedWith();
}

void JnWinSubModelWin::SetChanged()
{
    // The sub-model's changes are its own, not the group model's.
    JnWinMDIChild::SetChanged();
}

int JnWinSubModelWin::fQueryClosure()
{
    if (m_fClosed || !m_pSubModel || !m_pSubModel->fNeedsSave()) return 1;
    const std::string strName = std::filesystem::path(m_strPath).filename().string();
    char szText[512];
    std::snprintf(szText, sizeof szText, RyResText(kTxtSubModelModified), strName.c_str());
    JnWinYesNoDialog ask(this, 0, RyResText(kTxtSubModelSaveTitle), szText, RyResText(kTxtSubModelSaveChanges), 1);
    if (ask.SaidCancel()) return 0;
    if (ask.SaidYes()) return m_pSubModel->fSave();
    return 1;
}

void JnWinSubModelWin::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarSubModel, fActive);
}

void JnWinSubModelWin::DoubleClick()
{
    if (JnAppLocalMdl() && pkCurrentEntry()) ChangeEntry();
}

void JnWinSubModelWin::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinSubModelWin::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

void JnWinSubModelWin::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    for (int iId : kCommands) pMenu->DisableItem(iId);
    const int fRow = pkCurrentEntry() != nullptr;
    if (JnAppLocalMdl()) {
        pMenu->EnableItem(kCmdSubModelExtractEntries);
        pMenu->EnableItem(kCmdSubModelAddEntry);
        if (fRow) {
            pMenu->EnableItem(kCmdSubModelChangeEntry);
            pMenu->EnableItem(kCmdSubModelDeleteEntry);
        }
    }
    if (fRow && pkGetGrpMdl() && !pkGetGrpMdl()->IsLibrary()) {
        pMenu->EnableItem(kCmdSubModelFlagObjects);
        pMenu->EnableItem(kCmdSubModelUnflagObjects);
        auto* pFrame = dynamic_cast<JnWinMDI*>(JnAppMainFrame());
        if (!pFrame || !pFrame->unbuiltCommands.count(kCmdChangeOwner)) pMenu->EnableItem(kCmdChangeOwner);
    }
    pMenu->EnableItem(kCmdSubModelSave);
}

void JnWinSubModelWin::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdSubModelExtractEntries: Extract(); break;
    case kCmdSubModelAddEntry: AddEntry(); break;
    case kCmdSubModelChangeEntry: ChangeEntry(); break;
    case kCmdSubModelDeleteEntry: DeleteEntries(); break;
    case kCmdSubModelFlagObjects:
    case kCmdSubModelUnflagObjects: {
        JnContainer<JnObj> objects;
        SelectedObjects(objects);
        if (pkGetGrpMdl()) pkGetGrpMdl()->fSetObjLocks(&objects, evt.GetItemID() == kCmdSubModelFlagObjects);
        objects.FlushElems();
        break;
    }
    case kCmdSubModelSave: m_pSubModel->fSave(); break;
    default: JnWinGrpMdlChildWin::MenuCommand(evt); break;
    }
}

void JnWinSubModelWin::Extract()
{
    if (!pkGetGrpMdl()) return;
    int fOk = 0;
    {
        RyExtract extract(m_pSubModel.get());
        fOk = extract.ExtractSubModel();
    }
    if (!fOk) pkRepoCallbacks()->RaiseError(kMsgExtractFailed, 1, pkGetGrpMdl()->sMdlName().c_str());
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) pMdl->SetChanged();
}

void JnWinSubModelWin::AddEntry()
{
    {
        JnWinAddToSubModelDialog dialog(this);
    }
    if (m_pSubModel->fChanged()) {
        LoadRows();
        m_pSubModel->SetChanged(0);
    }
}

void JnWinSubModelWin::ChangeEntry()
{
    JnSubModelElement* pElement = pkCurrentEntry();
    if (!pElement) return;
    JnChangeSubModel dialog(this, pElement);
    if (!dialog.fChanged()) return;
    SetChanged();
    m_pGrid->ChangeSorted(pElement, RowText(*pElement, *m_pSubModel).c_str(), CompareRows);
}

void JnWinSubModelWin::DeleteEntries()
{
    std::vector<JnSubModelElement*> gone;
    unsigned char record[kJnGridMaxRecord];
    for (int iRow : m_pGrid->SelectedRows()) {
        if (!m_pGrid->GetRecord(record, iRow)) continue;
        DWORD dwHandle = 0;
        std::memcpy(&dwHandle, record, sizeof dwHandle);
        if (auto* p = static_cast<JnSubModelElement*>(m_pGrid->pkUserData(dwHandle))) gone.push_back(p);
    }
    if (gone.empty())
        if (JnSubModelElement* p = pkCurrentEntry()) gone.push_back(p);
    for (JnSubModelElement* p : gone) {
        m_pGrid->Remove(p);
        m_pSubModel->RemoveElem(p);
        delete p;
    }
    if (!gone.empty()) SetChanged();
}

// ---- adding entries ----

JnWinAddToSubModelDialog::JnWinAddToSubModelDialog(JnWinSubModelWin* pWin)
    : JnWinDialog(pWin, kDlgAddSubModelEntry), m_pWin(pWin), m_type(this, kCtlSubModelType),
      m_verbGroup(this, kCtlSubModelVerbGroup), m_objects(this, kCtlSubModelObjects, ObjectName),
      m_filter(this, kCtlSubModelFilterText), m_includeLPs(this, kCtlSubModelIncludeLPs),
      m_traverse(this, kCtlSubModelTraverse)
{
    m_filter.SetTextLimit(256);
    m_type.InitBox(TypeName, 1, 0);
    m_verbGroup.InitBox(GroupName, 1, 0);
    RySubModel& subModel = pWin->SubModel();
    std::vector<JnObjType*> types;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* p : pMeta->rkTypes())
            if (!p->SystemType() && !p->MandatoryScope() && p != pk_TYPE_HTML && p != pk_TYPE_WML && p != pk_TYPE_XML &&
                p != pk_TYPE_ZEncrypted)
                types.push_back(p);
    std::stable_sort(types.begin(), types.end(), [](JnObjType* a, JnObjType* b) { return AlphaSortType(a, b) < 0; });
    m_type.rkGetItems().AddToTail(subModel.pGetObjTypeAll());
    for (JnObjType* p : types) m_type.rkGetItems().AddToTail(p);
    m_type.Refill();
    m_type.SetCurrentItem(subModel.pGetObjTypeAll());
    FillVerbGroups(m_verbGroup, pWin->pkGetGrpMdl(), nullptr);
    MakeCandidates();
    List();
    Show();
}

JnWinAddToSubModelDialog::~JnWinAddToSubModelDialog() { m_candidates.FlushElems(); }

void JnWinAddToSubModelDialog::MakeCandidates()
{
    m_candidates.FlushElems();
    JnObjType* pType = m_type.GetCurrentItem();
    if (!pType || pType == m_pWin->SubModel().pGetObjTypeAll()) return;
    std::vector<JnObj*> objects;
    const int iAlias = m_pWin->iGetAliasID();
    for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext())
        if (p->fIsStored() && !p->pobjGetScope() && !p->fIsNewObject() && p->iGetGrpMdlId() == iAlias)
            objects.push_back(p);
    std::stable_sort(objects.begin(), objects.end(),
                     [](JnObj* a, JnObj* b) { return AlphaSortObjShortName(a, b) < 0; });
    for (JnObj* p : objects) m_candidates.AddToTail(p);
    m_fSorted = 1;
}

void JnWinAddToSubModelDialog::List()
{
    const std::string strFilter = m_filter.GetText().c_str();
    m_fFiltered = !strFilter.empty();
    m_objects.ClearItems(0);
    JnContainer<JnObj>& items = m_objects.rkGetItems();
    JnObjType* pType = m_type.GetCurrentItem();
    if (!m_fFiltered && pType) items.AddToTail(m_pWin->SubModel().pGetObjAll());
    for (JnObj* p : m_candidates)
        if (!m_fFiltered || iBegin(p->pszGetName(), strFilter.c_str())) items.AddToTail(p);
    if (!m_objects.Refill())
        pkRepoCallbacks()->ErrorLog(kMsgListBoxFull, m_objects.GetCount(), static_cast<long>(items.iGetLength()));
    if (m_objects.GetCount() > 0) m_objects.SetSel(0, 1);
    ResetStatus();
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->OnIdle();
}

void JnWinAddToSubModelDialog::Pressed(int iControlId)
{
    switch (iControlId) {
    case kCtlSubModelAdd: Add(); return;
    case kCtlSubModelFilter: List(); return;
    default: JnWinDialog::Pressed(iControlId); return;
    }
}

void JnWinAddToSubModelDialog::ListBoxSel(ControlEvt& evt)
{
    SetNeedUpdate(1);
    if (evt.GetControlID() != kCtlSubModelType) return;
    MakeCandidates();
    List();
}

void JnWinAddToSubModelDialog::EditChange(ControlEvt& evt)
{
    // An emptied filter lists everything again, "<All>" first.
    if (evt.GetControlID() == kCtlSubModelFilterText && m_fFiltered && m_filter.GetText().str().empty()) List();
    JnWinDialog::EditChange(evt);
}

void JnWinAddToSubModelDialog::Add()
{
    JnVerbGroup* pGroup = m_verbGroup.GetCurrentItem();
    JnObjType* pType = m_type.GetCurrentItem();
    JnContainer<JnObj> selected;
    m_objects.GetSelectedItems(selected);
    if (!pGroup || !pType || !selected.iGetLength()) {
        QApplication::beep();
        selected.FlushElems();
        return;
    }
    JnContainer<JnSubModelElement> elements;
    for (JnObj* p : selected)
        elements.AddToTail(
            new JnSubModelElement(pType, p, pGroup, m_includeLPs.isChecked() ? 1 : 0, m_traverse.isChecked() ? 1 : 0));
    selected.FlushElems();
    m_pWin->SubModel().fAddElements(elements);
    elements.FlushElems();
    for (int i = 0; i < m_objects.GetCount(); ++i) m_objects.SetSel(i, 0);
    ResetStatus();
}

// ---- changing an entry ----

JnChangeSubModel::JnChangeSubModel(JnWinSubModelWin* pWin, JnSubModelElement* pElement)
    : JnWinDialog(pWin, kDlgChangeSubModelEntry), m_pWin(pWin), m_pElement(pElement),
      m_name(this, kCtlSubModelEntryName), m_verbGroup(this, kCtlSubModelVerbGroup),
      m_includeLPs(this, kCtlSubModelIncludeLPs), m_traverse(this, kCtlSubModelTraverse)
{
    char sz[JnObj::kNameBufLen] = "";
    m_name.SetText(pElement->pszGetFullName(sz));
    m_verbGroup.InitBox(GroupName, 1, 0);
    FillVerbGroups(m_verbGroup, pWin->pkGetGrpMdl(), pElement->pkGetVerbGroup());
    m_includeLPs.SetChecked(pElement->fIncludeLPs());
    m_traverse.SetChecked(pElement->fTraverseRelations());
    SetNeedUpdate(0);
    Show();
}

void JnChangeSubModel::Pressed(int iControlId)
{
    if (iControlId == kCtlSubModelIncludeLPs || iControlId == kCtlSubModelTraverse) SetNeedUpdate(1);
    JnWinDialog::Pressed(iControlId);
}

void JnChangeSubModel::ListBoxSel(ControlEvt&) { SetNeedUpdate(1); }

void JnChangeSubModel::OKed()
{
    JnVerbGroup* pGroup = m_verbGroup.GetCurrentItem();
    if (!pGroup) {
        QApplication::beep();
        return;
    }
    if (NeedUpdate()) {
        m_pElement->pkChangeSmElem(pGroup, m_includeLPs.isChecked() ? 1 : 0, m_traverse.isChecked() ? 1 : 0);
        m_fChanged = 1;
    }
    JnWinDialog::OKed();
}
