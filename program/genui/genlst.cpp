// The generate-and-build list window and what it shows.
#include "program/genui/genlst.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/diff/jnwinobjectdiff.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/expand/expand/jnwinobjprp.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/model/rylistdialogs.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/jngendriver.h"
#include "program/genui/jngenstatwin.h"
#include "program/genui/batchgen.h"
#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/genui/rymake.h"
#include "program/genui/win32mak.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytimelog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnliststatus.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"
#include "resources/ryresids.h"

#include <QFontMetrics>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Genlst";
constexpr int kNameLen = 256;

// The generation object's file name of the object made the name its generator writes the
// file under, in the buffer of kNameLen bytes (a COM wrapper package's is never cut).
void CopyGeneratedFileName(char* pszFile, JnObj* pObj, JnImplObj* pImpl, int fComWrapper)
{
    const std::string strName = fComWrapper ? JnCleanFileName(pszFile) : JnGenFileName(pObj, pImpl, pszFile);
    std::snprintf(pszFile, kNameLen, "%s", strName.c_str());
}

constexpr int kShowLibraryOption = 7;
constexpr int kShowScopedOption = 14;
constexpr int kListBoxId = 1;
constexpr int kTreeBoxId = 1608;
// The first release whose build files this one reads.
constexpr int kFirstCompatibleRelease = 600;
constexpr UINT kStaleListMessage = WM_USER + 1031;
constexpr UINT kRunOperationMessage = WM_USER + 1032;
// The operations without menu texts.
constexpr int kCmdCompileSelectedOnly = 33413;
constexpr int kCmdJavaHelpMap = 33414;
constexpr int kCmdJarBatchFile = 33421;
constexpr int kCmdPackageEjbConnector = 33497;
constexpr int kCmdEjbConnectorStep = 33500;
constexpr int kCmdEjbConnectorLast = 33501;
// The remote systems' commands.
constexpr int kCmdShowAS400Jobs = 33114;
constexpr int kCmdWinNTBuild = 33290;
constexpr int kCmdDisconnectSystemI = 33305;
constexpr int kCmdDisconnectHpux = 33306;
constexpr int kCmdDisconnectWinNT = 33307;
constexpr int kCmdDisconnectJava = 33363;
// Reload from scratch, without a menu item.
constexpr int kCmdReloadFromScratch = 33115;

bool Has(const std::vector<JnObj*>& v, JnObj* p) { return std::find(v.begin(), v.end(), p) != v.end(); }

void AddOnce(std::vector<JnObj*>& v, JnObj* p)
{
    if (p && !Has(v, p)) v.push_back(p);
}

bool Has(const JnObjOrderedSet& s, JnObj* p) { return s.Has(p); }
void AddOnce(JnObjOrderedSet& s, JnObj* p) { s.Add(p); }

bool IsContainerType(JnObjType* pType)
{
    return pType == pk_TYPE_SubjectArea || pType == pk_TYPE_List || pType == pk_TYPE_Package;
}

int fHasVisibleTriple(JnObj* pObj, JnVerb* pVerb)
{
    if (!pObj || !pVerb) return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) return 1;
    return 0;
}

// The visible triples that point at the object.
template <class Fn> void ForEachReferrer(JnObj* pObj, Fn fn)
{
    if (!pObj) return;
    for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) {
        JnTriple* pTriple = p->pkGetTriple();
        if (pTriple && pTriple->pobjGetTarget() == pObj && pTriple->fIsVisible(0, nullptr) && !fn(pTriple)) return;
    }
}

} // namespace

// ---- the tree box and the list base ----

JnGenTreeBox::JnGenTreeBox(Window* pOwner, ListBox* pListBox)
    : JnWinTreeBox(kJnTreeLoadByEditor, pOwner, pListBox, kTreeBoxId, 0, 1)
{
}

void JnGenTreeBox::MouseDblClk(MouseEvt& evt)
{
    m_ptDblClk = POINT{evt.GetDevicePos().x(), evt.GetDevicePos().y()};
    m_fDblClkKnown = 1;
    JnWinTreeBox::MouseDblClk(evt);
}

JnWinBuildList::JnWinBuildList(unsigned uResId, unsigned uPopupMenuId) : JnWinMDIChild(uResId, 0, nullptr, uPopupMenuId)
{
}

void JnWinBuildList::DropDragRect()
{
    if (m_pTreeBox) m_pTreeBox->DropDragRect();
}

void JnWinBuildList::SizeTreeBox(int iWidth, int iHeight)
{
    if (!m_pTreeBox) return;
    HWND hBox = m_pTreeBox->ControlHandle();
    if (!hBox) return;
    hBox->setUpdatesEnabled(false);
    hBox->setGeometry(-1, -1, iWidth + 2, iHeight + 2);
    hBox->setUpdatesEnabled(true);
}

void JnWinBuildList::SetTreeBox(JnWinTreeBox* pTreeBox)
{
    m_pTreeBox = pTreeBox;
    const Rectangle canvas = CanvasRect();
    SizeTreeBox(canvas.Width(), canvas.Height());
    if (m_pTreeBox) m_pTreeBox->Draw(nullptr);
    ReInitMenu();
}

void JnWinBuildList::ReInitMenu()
{
    if (Menu* pMenu = GetMenu()) {
        MenuInitEvt evt(pMenu);
        MenuInit(evt);
    }
}

void JnWinBuildList::ReSize(ReSizeEvt& evt) { SizeTreeBox(evt.GetWidth(), evt.GetHeight()); }

void JnWinBuildList::ListBoxClk(ControlEvt& evt)
{
    if (m_pTreeBox) m_pTreeBox->ListBoxClk(evt);
}

void JnWinBuildList::ListBoxSel(ControlEvt& evt)
{
    if (m_pTreeBox) m_pTreeBox->ListBoxSel(evt);
    ReInitMenu();
}

void JnWinBuildList::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (m_pTreeBox) m_pTreeBox->OwnerDraw(pDraw);
}

void JnWinBuildList::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure) return;
    int iHeight = std::max(16, QFontMetrics(AppFont ? AppFont->ToQt() : QFont()).height());
    iHeight += iHeight & 1;
    pMeasure->itemHeight = static_cast<UINT>(iHeight);
}

int JnWinBuildList::fCanDrop(POINT pt)
{
    if (m_pTreeBox) m_pTreeBox->DraggedItem(pt);
    return 0;
}

int JnWinBuildList::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) RyGetModalService()->Beep();
    return 0;
}

// ---- the list window ----

JnWinGenList::JnWinGenList(std::shared_ptr<JnBuildOptions> pOptions, int iListMode, int fPreselected, int fRunAtOnce,
                           int iOperation, JnContainer<JnQryObj>* pPreselection)
    : JnWinBuildList(kMenuGenList, kMenuGenListPopup), m_pOptions(std::move(pOptions)), m_iListMode(iListMode),
      m_fPreselected(fPreselected), m_fRunAtOnce(fRunAtOnce)
{
    m_pListBox = std::make_unique<JnWinOwnDrawFixedLB>(this, kListBoxId);
    m_pTreeBox = std::make_unique<JnGenTreeBox>(this, m_pListBox.get());
    m_pTreeBox->SetNoAutoBoxDelete();
    if (pPreselection)
        for (JnQryObj* p : *pPreselection) m_preselection.AddToTail(p);
    if (m_fPreselected) m_iOperation = iOperation;
    m_iTopicTypeState = 0;
    SetCaptionf("%s", RyResText(kTxtGenerateAndBuildCaption));
    JnRegisterDragMessages();
    EnableDialogKeys(1);
    m_pClient = std::make_unique<RyQueryStoreClient>(1);
    m_pTreeBox->SetMultiSelBox();
    m_fShowLibrary = JnIntOptions::GetIntOption(kShowLibraryOption) != 0;
    m_fShowScopedAtTop = JnIntOptions::GetIntOption(kShowScopedOption) != 0;
    m_iTypeFilter = GetDefault("Build", "Filter", 0);
    fJnSafeCopy(m_szStatusFilter, RyResText(kTxtAll), sizeof m_szStatusFilter);
    fJnSafeCopy(m_szLanguageFilter, "Any", sizeof m_szLanguageFilter);
    m_iConfirm = m_iListMode == 1 ? 0 : GetDefault("Build", "Confirm", 1);
    std::vector<char> buf(JnBuildOptions::kValueLen);
    if (m_pOptions)
        m_pOptions->GetBuildFileString(RyResText(kTxtNameConfigurationSection), RyResText(kTxtNameAllocatorDllKey),
                                       buf.data(), "ryalcnme.dll");
    if (std::atoi(pszGetBuildOption("Options", "Release", "550")) < kFirstCompatibleRelease) {
        char szPath[RY_MAX_PATH];
        ErrorLog(kMsgBuildFileIncompatible, pszGetBuildFilePath(szPath));
    }
    m_fNameAllocatorReady = JnGenObj::fCheckNameAllocator(NAC_CHECK, nullptr, nullptr) == 0;
    m_uStatusBits = 0;
    RefreshEnvironment();
    WriteModelConfigFiles();
    SetTreeBox(m_pTreeBox.get());
    if (m_pOptions)
        m_pOptions->GetBuildFileString(RyResText(kTxtWinNTSection), RyResText(kTxtLastMakeNumberKey), buf.data(), "0");
    if (SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtGenerateAndBuildCaption));
    m_pTreeBox->SetFocus();
    if (m_pTreeBox->rkGetTree().iGetLength()) m_pTreeBox->SetCurrentSelected(*m_pTreeBox->rkGetTree().begin());
    Show();
    if (!m_fPreselected) return;
    m_fLoadFromSelection = 1;
    Reload(1);
    m_fLoadFromSelection = 0;
    SelectSelectedEntries();
    if (m_fRunAtOnce) {
        RunOperation(m_iOperation);
        m_fPreselected = 0;
        return;
    }
    // The operation runs from the message loop, as its menu command would.
    PostMessage(kRunOperationMessage, static_cast<WPARAM>(m_iOperation), 0);
}

JnWinGenList::~JnWinGenList()
{
    // The box's items point at the entries: it goes first.
    m_pTreeBox.reset();
    m_pListBox.reset();
    m_pClient.reset();
}

int JnWinGenList::RunOperation(int iOperation)
{
    ReloadIfStale();
    m_iRemoteGenCount = 0;
    m_fRunFailed = 0;
    m_fCancelled = 0;
    const int fGenerating = iOperation == 0 || iOperation == 2 || (iOperation >= 6 && iOperation <= 10);
    if (fGenerating && m_pOptions && m_pOptions->fNameAllocEnabled() && !m_fNameAllocatorReady) {
        RaiseError(kMsgNameAllocatorNotReady, 0);
        m_fRunFailed = 1;
        m_fPreselected = 0;
        return 0;
    }
    m_iOperation = iOperation;
    m_nGenerated = 0;
    // What runs stopped before this one left beside the model and the generated files.
    iRemoveGenLeftovers(m_pOptions.get());
    // The run's own changes (usage triples, statuses) make no reload until it ends: the
    // requests point at the entries.
    m_fRunning = 1;
    // The COM wrapper names and the Java name map come with their generators.
    CreateRequestsFromSelection();
    if (!m_requests.empty()) {
        RunOperationSteps(iOperation);
        ClearRemoteGenMarks();
        RefreshEntryTexts();
        FinishGenStatus();
    }
    m_fRunning = 0;
    m_fPreselected = 0;
    return 0;
}

// ---- generating and building ----

namespace {
std::string ObjName(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszGetFullName(szName);
    return szName;
}

// The question with Yes, No and Cancel: 1 Yes, 0 No, -1 Cancel.
int iAsk(Window* pOwner, const char* pszCaption, const std::string& strText)
{
    JnWinYesNoDialog dialog(pOwner, 0, pszCaption, strText.c_str(), nullptr, 1);
    return dialog.SaidYes() ? 1 : dialog.SaidCancel() ? -1 : 0;
}

// The packages a package holds, directly or through the packages it holds.
void ContainedPackages(JnObj* pPackage, std::unordered_set<JnObj*>& result)
{
    std::vector<JnObj*> todo{pPackage};
    while (!todo.empty()) {
        JnObj* p = todo.back();
        todo.pop_back();
        RyQueryStoreClient client(0);
        JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(p) : nullptr;
        if (!pQry) continue;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pk_VERB_PkgPackagePkg, 0, 0);
        for (JnQryTrp* t : triples)
            if (JnQryObj* pTarget = t->pkGetTarget())
                if (JnObj* pReal = pTarget->pobjGetBaseReal(); pReal && result.insert(pReal).second)
                    todo.push_back(pReal);
    }
}
} // namespace

void JnWinGenList::CreateRequestsFromSelection()
{
    RyTimeLogger timer("Gen & Build Selection");
    m_requests.clear();
    m_requestIndex.clear();
    std::vector<JnGenTreeBoxEntry*> entries;
    if (m_iListMode == 1)
        CollectBatchEntries(entries);
    else
        iCollectSelectedEntries(entries);
    std::vector<JnGenTreeBoxEntry*> kept;
    for (JnGenTreeBoxEntry* pEntry : entries) {
        JnObj* pObj = pEntry->pobjGetObject();
        if (!pObj && pEntry->pkGetQueryObject()) pObj = pEntry->pobjMakeReal();
        // A given message or value stands for its host file, which the batch generates apart
        // (fGenerateMarkedHostFiles): it makes no request of its own.
        if (pObj && (pObj->pkGetObjType() == pk_TYPE_Message || pObj->pkGetObjType() == pk_TYPE_Value)) continue;
        if (!pObj || !fCanBuildObject(pObj)) continue;
        AddRequestForEntry(pEntry);
        kept.push_back(pEntry);
    }
    // Auxiliary objects of AS/400 functions are built with the function.
    for (size_t i = 0; i < m_requests.size(); ++i) {
        JnGenTreeBoxEntry* pEntry = m_requests[i]->pkGetEntry();
        JnObj* pFunction = pEntry ? pEntry->pobjGetObject() : nullptr;
        if (!pFunction || !pEntry->fNeedsScopedBuild()) continue;
        std::vector<JnObj*> visited, scoped;
        iCollectScopedDeviceObjects(pFunction, visited, scoped);
        for (JnObj* pAux : scoped) {
            JnBuild* pAuxRequest = pkFindRequest(pAux);
            if (!pAuxRequest || pAuxRequest == m_requests[i].get()) continue;
            ErrorLog(kMsgAuxiliaryObject, ObjName(pAux).c_str(), ObjName(pFunction).c_str());
            m_requestIndex.erase(pAux);
            for (size_t j = 0; j < m_requests.size(); ++j)
                if (m_requests[j].get() == pAuxRequest) {
                    m_requests.erase(m_requests.begin() + static_cast<std::ptrdiff_t>(j));
                    if (j < i) --i;
                    break;
                }
        }
    }
    DeselectAll();
    JnContainer<JnBoxEntry> select;
    for (JnGenTreeBoxEntry* p : kept) select.AddToTail(p);
    m_pTreeBox->SelectMulti(select);
    std::stable_sort(m_requests.begin(), m_requests.end(),
                     [](const auto& a, const auto& b) { return JnBuild::iCompareBuildOrder(a.get(), b.get()) < 0; });
    OrderTableRequests();
}

int JnWinGenList::fIsLeftForLaterOccurrence(JnGenTreeBoxEntry* pEntry, JnObj* pObj)
{
    // The nearest list above: a later occurrence of the object after the member through
    // which the entry is reached.
    JnBoxEntry* pMember = pEntry;
    for (JnBoxEntry* p = pEntry->pkGetParent(); p; pMember = p, p = p->pkGetParent()) {
        JnObj* pList = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject();
        if (!pList || pList->pkGetObjType() != pk_TYPE_List) continue;
        int fAfter = 0;
        for (JnBoxEntry* q : p->rkGetNextLevel()) {
            if (q == pMember) {
                fAfter = 1;
                continue;
            }
            if (fAfter && static_cast<JnGenTreeBoxEntry*>(q)->pobjGetRealObject() == pObj) return 1;
        }
        return 0;
    }
    return 0;
}

void JnWinGenList::CollectEntriesForOperation(JnGenTreeBoxEntry* pEntry, std::vector<JnGenTreeBoxEntry*>& result,
                                              std::unordered_set<JnObj*>& taken,
                                              std::unordered_set<const void*>& visited)
{
    const void* pKey = pEntry->pobjGetObject() ? static_cast<const void*>(pEntry->pobjGetObject())
                                               : static_cast<const void*>(pEntry->pkGetQueryObject());
    if (!pKey || !visited.insert(pKey).second) return;
    if (!pEntry->fCanCollapse()) {
        pEntry->FindProps();
        fLoadBranch(pEntry);
    }
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj && pEntry->pkGetQueryObject() && pEntry->fIsGeneratable()) pObj = pEntry->pobjMakeReal();
    if (pEntry->fIsGeneratable() && pEntry->fIsExtracted() && pObj && fPassesLanguageFilter(pObj) &&
        !taken.count(pObj)) {
        if (fIsLeftForLaterOccurrence(pEntry, pObj)) {
            visited.erase(pKey);
        } else {
            taken.insert(pObj);
            result.push_back(pEntry);
        }
    }
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel())
        CollectEntriesForOperation(static_cast<JnGenTreeBoxEntry*>(pChild), result, taken, visited);
}

int JnWinGenList::iCollectSelectedEntries(std::vector<JnGenTreeBoxEntry*>& result)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    std::unordered_set<JnBoxEntry*> selectedSet;
    for (JnBoxEntry* p : selected) selectedSet.insert(p);
    std::unordered_set<JnObj*> taken;
    std::unordered_set<const void*> visited;
    const int fFull = m_fFullExpansion;
    m_fFullExpansion = 0;
    for (JnBoxEntry* pBox : selected) {
        auto* pEntry = static_cast<JnGenTreeBoxEntry*>(pBox);
        if (!pEntry->fIsExtracted()) continue;
        int fAncestor = 0;
        for (JnBoxEntry* p = pEntry->pkGetParent(); p && !fAncestor; p = p->pkGetParent())
            fAncestor = selectedSet.count(p) > 0;
        if (fAncestor) continue;
        CollectEntriesForOperation(pEntry, result, taken, visited);
    }
    m_fFullExpansion = fFull;
    return static_cast<int>(result.size());
}

void JnWinGenList::CollectBatchEntries(std::vector<JnGenTreeBoxEntry*>& result)
{
    // The marked memberships, by list and member, and the marked objects.
    m_given.clear();
    std::unordered_set<JnObj*> given;
    std::unordered_map<JnObj*, std::unordered_map<JnObj*, JnTriple*>> marked;
    auto Give = [&](JnObj* pObj) {
        if (pObj && given.insert(pObj).second) m_given.push_back(pObj);
    };
    if (pk_TYPE_List)
        for (JnObj* pList : pk_TYPE_List->Objects().Elements())
            for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
                if (p->fIsStored() && p->fIsSelectedforRemoteGen() && p->pobjGetTarget()) {
                    marked[pList][p->pobjGetTarget()] = p;
                    Give(pList);
                }
    for (JnObjType* pType : {pk_TYPE_Function, pk_TYPE_View, pk_TYPE_Table, pk_TYPE_Topic, pk_TYPE_Report,
                             pk_TYPE_Panel, pk_TYPE_Value, pk_TYPE_Message, pk_TYPE_List})
        if (pType)
            for (JnObj* pObj : pType->Objects().Elements())
                if (pObj->fIsStored() && pObj->fIsSelectedforRemoteGen()) Give(pObj);
    m_fLoadFromSelection = 1;
    Reload(1);
    m_fLoadFromSelection = 0;
    std::unordered_set<JnObj*> taken;
    std::unordered_set<const void*> visited;
    for (JnBoxEntry* pBox : m_pTreeBox->rkGetTree()) {
        auto* pEntry = static_cast<JnGenTreeBoxEntry*>(pBox);
        JnObj* pObj = pEntry->pobjGetObject();
        if (pObj && pObj->pkGetObjType() == pk_TYPE_List) {
            std::vector<JnGenTreeBoxEntry*> branch;
            std::unordered_set<JnObj*> branchTaken;
            CollectEntriesForOperation(pEntry, branch, branchTaken, visited);
            auto& members = marked[pObj];
            for (JnGenTreeBoxEntry* p : branch) {
                auto it = members.find(p->pobjGetObject());
                if (it == members.end()) continue;
                it->second->SetSelectedforRemoteGen(0);
                members.erase(it);
                if (taken.insert(p->pobjGetObject()).second) result.push_back(p);
            }
        } else if (pObj && given.count(pObj) && taken.insert(pObj).second) {
            result.push_back(pEntry);
        }
        CollectGivenEntries(pEntry, result, taken, given);
    }
    for (auto& [pList, members] : marked)
        for (auto& [pMember, pTriple] : members) pTriple->SetSelectedforRemoteGen(0);
}

void JnWinGenList::CollectGivenEntries(JnGenTreeBoxEntry* pEntry, std::vector<JnGenTreeBoxEntry*>& result,
                                       std::unordered_set<JnObj*>& taken, const std::unordered_set<JnObj*>& given)
{
    for (JnBoxEntry* pBox : pEntry->rkGetNextLevel()) {
        auto* pChild = static_cast<JnGenTreeBoxEntry*>(pBox);
        JnObj* pObj = pChild->pobjGetObject();
        if (pObj && given.count(pObj) && taken.insert(pObj).second) result.push_back(pChild);
        CollectGivenEntries(pChild, result, taken, given);
    }
}

int JnWinGenList::fCanBuildObject(JnObj* pObj)
{
    RY_ASSERT(pObj, return 0);
    const std::string strName = ObjName(pObj);
    char szImpl[kNameLen];
    pszGetImplName(pObj, szImpl, nullptr);
    JnImplObj* pImpl = m_pOptions && *szImpl ? m_pOptions->FindImplObj(pObj, szImpl) : nullptr;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    if (!gen.fCanImplement()) return ErrorLog(kMsgImplementSysNo, strName.c_str()), 0;
    if (RyStrCmpI(szImpl, "SMS") == 0) return ErrorLog(kMsgSmsNotSupported, strName.c_str()), 0;
    if (!pImpl) {
        if (fIsInternalFunction(pObj)) return 0;
        return ErrorLog(kMsgNoImplLanguage, strName.c_str()), 0;
    }
    LONG surUser = pk_APP ? pk_APP->lCurrentUser : 0;
    auto HasTarget = [&](JnVerb* pVerb) { return pVerb && pkGetPropertyTarget(pObj, pVerb); };
    int fMayName = pObj->fHasPermission(surUser) || !m_fNameAllocatorReady ||
                   (HasTarget(gen.pkGetFileNameVerb()) && HasTarget(gen.pkGetImplNameVerb())) ||
                   fIsCOMWrapperPackage(pObj);
    if (!fMayName) return ErrorLog(kMsgNoNamingPermission, strName.c_str()), 0;
    if (pObj->fIsFromLibrary() && m_fNameAllocatorReady && !HasTarget(gen.pkGetFileNameVerb()))
        return ErrorLog(kMsgLibraryWithoutFileName, strName.c_str()), 0;
    return 1;
}

void JnWinGenList::AddRequestForEntry(JnGenTreeBoxEntry* pEntry)
{
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    RY_ASSERT(pObj, return);
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    char szFile[kNameLen] = "";
    char szImplName[kNameLen] = "";
    gen.pszGetFileName(szFile, nullptr);
    gen.pszGetImplName(szImplName, nullptr);
    if (!*szImplName) gen.pszGetSgtName(szImplName, 36);
    char szImpl[kNameLen];
    pszGetImplName(pObj, szImpl, nullptr);
    JnImplObj* pImpl = m_pOptions ? m_pOptions->FindImplObj(pObj, szImpl) : nullptr;
    RY_ASSERT(pImpl, return);
    CopyGeneratedFileName(szFile, pObj, pImpl, fIsCOMWrapperPackage(pObj));
    const std::string strName = ObjName(pObj);
    JnObjType* pType = pObj->pkGetObjType();
    const char fBatch = static_cast<char>(m_fPreselected);
    const char fRunAtOnce = static_cast<char>(m_fRunAtOnce);
    const int fGenerate = m_iOperation == 0;
    std::unique_ptr<JnBuild> pRequest;
    if (pImpl->fIsOS400Obj())
        pRequest = std::make_unique<JnBuild400>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                                fBatch, fRunAtOnce);
    else if (pImpl->fIsHPUXObj())
        pRequest = std::make_unique<JnBuildUX>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                               fBatch, fRunAtOnce);
    else if (pImpl->fIsWINNTObj())
        pRequest = std::make_unique<JnBuildNT>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                               fBatch, fRunAtOnce);
    else if (pImpl->IsJavaObj())
        pRequest = std::make_unique<RyBuildJava>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                                 fBatch, fRunAtOnce);
    else
        pRequest = std::make_unique<JnBuild>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                             fBatch, fRunAtOnce);
    m_requestIndex.emplace(pObj, pRequest.get());
    m_requests.push_back(std::move(pRequest));
}

int JnWinGenList::iCollectScopedObjects(JnBuild* pRequest, std::vector<JnObj*>& result)
{
    result.clear();
    RY_ASSERT(pRequest, return 0);
    std::vector<JnObj*> visited;
    return iCollectScopedDeviceObjects(pRequest->pobjGetObject(), visited, result);
}

int JnWinGenList::iCreateScopedRequests(JnBuild* pRequest, const std::vector<JnObj*>& objects,
                                        std::vector<std::unique_ptr<JnBuild>>& result)
{
    JnObj* pOwner = pRequest ? pRequest->pobjGetObject() : nullptr;
    for (JnObj* pObj : objects)
        if (std::unique_ptr<JnBuild> pScoped = pkCreateScopedRequest(pOwner, pObj))
            result.push_back(std::move(pScoped));
    return static_cast<int>(result.size());
}

std::unique_ptr<JnBuild> JnWinGenList::pkCreateScopedRequest(JnObj* pOwner, JnObj* pScoped)
{
    RY_ASSERT(pOwner && pScoped, return nullptr);
    char szImpl[kNameLen] = "";
    pszGetImplName(pScoped->pkGetObjType() == pk_TYPE_Topic ? pScoped : pOwner, szImpl, nullptr);
    const std::string strName = ObjName(pScoped);
    if (!*szImpl) {
        ErrorLog(kMsgDbfNoLanguage, strName.c_str());
        return nullptr;
    }
    JnGenObj gen(pScoped, pkGetQueryStore(), 0);
    char szFile[kNameLen] = "";
    char szImplName[kNameLen] = "";
    gen.pszGetFileName(szFile, pOwner);
    gen.pszGetImplName(szImplName, pOwner);
    if (!*szImplName) gen.pszGetSgtName(szImplName, 36);
    JnImplObj* pImpl = m_pOptions ? m_pOptions->FindImplObj(pScoped, szImpl) : nullptr;
    RY_ASSERT(pImpl, return nullptr);
    CopyGeneratedFileName(szFile, pScoped, pImpl, fIsCOMWrapperPackage(pScoped));
    JnObjType* pType = pScoped->pkGetObjType();
    const char fBatch = static_cast<char>(m_fPreselected);
    const char fRunAtOnce = static_cast<char>(m_fRunAtOnce);
    if (pImpl->fIsHPUXObj())
        return std::make_unique<JnBuildUX>(nullptr, pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch,
                                           fRunAtOnce);
    if (pImpl->fIsOS400Obj())
        return std::make_unique<JnBuild400>(nullptr, pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch,
                                            fRunAtOnce);
    if (pImpl->fIsWINNTObj())
        return std::make_unique<JnBuildNT>(nullptr, pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch,
                                           fRunAtOnce);
    return std::make_unique<JnBuild>(pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch, fRunAtOnce);
}

void JnWinGenList::BuildScopedObjects(JnBuild* pRequest)
{
    std::vector<JnObj*> objects;
    std::vector<std::unique_ptr<JnBuild>> scoped;
    if (!iCollectScopedObjects(pRequest, objects) || !iCreateScopedRequests(pRequest, objects, scoped)) return;
    for (const std::unique_ptr<JnBuild>& p : scoped) {
        if (!p->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, p->rkGetSourceFile().Path());
            continue;
        }
        if (p->pkGetObjType() == pk_TYPE_Topic && !p->DeleteObject()) continue;
        // A source that did not arrive is not compiled.
        if (p->TransferSource()) p->SubmitCompile();
    }
}

JnBuild* JnWinGenList::pkFindRequest(JnObj* pObj)
{
    auto it = m_requestIndex.find(pObj);
    return it == m_requestIndex.end() ? nullptr : it->second;
}

void JnWinGenList::OrderTableRequests()
{
    std::vector<std::unique_ptr<JnBuild>> placed;
    std::unordered_set<JnObj*> visited;
    std::unordered_set<JnBuild*> isPlaced;
    auto FirstTarget = [](JnObj* pObj, JnVerb* pVerb, std::vector<JnObj*>& targets, int fAll) {
        RyQueryStoreClient client(0);
        JnQryObj* pQry = client.GetQueryStore() && pObj ? client.GetQueryStore()->pkQueryReal(pObj) : nullptr;
        if (!pQry || !pVerb) return;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pVerb, 0, 0);
        for (JnQryTrp* t : triples)
            if (JnQryObj* pTarget = t->pkGetTarget())
                if (JnObj* pReal = pTarget->pobjGetBaseReal()) {
                    targets.push_back(pReal);
                    if (!fAll) return;
                }
    };
    std::function<void(JnObj*)> Place = [&](JnObj* pEntity) {
        if (!pEntity || !visited.insert(pEntity).second) return;
        std::vector<JnObj*> tables;
        FirstTarget(pEntity, pk_VERB_EntTableTbl, tables, 0);
        JnBuild* pRequest = tables.empty() ? nullptr : pkFindRequest(tables[0]);
        if (!pRequest || isPlaced.count(pRequest)) return;
        std::vector<JnObj*> entities;
        FirstTarget(pEntity, pk_VERB_EntOwnedEnt, entities, 1);
        FirstTarget(pEntity, pk_VERB_EntRefersEnt, entities, 1);
        for (JnObj* p : entities) Place(p);
        for (auto& r : m_requests)
            if (r.get() == pRequest) {
                isPlaced.insert(pRequest);
                placed.push_back(std::move(r));
                break;
            }
    };
    for (size_t i = 0; i < m_requests.size(); ++i) {
        JnBuild* pRequest = m_requests[i].get();
        if (!pRequest || pRequest->iGetKindOrder() != 0 || isPlaced.count(pRequest)) continue;
        JnObj* pTable = pRequest->pobjGetObject();
        JnObj* pEntity = pTable ? pTable->pobjGetScope() : nullptr;
        if (pEntity) Place(pEntity);
        if (m_requests[i]) {
            isPlaced.insert(pRequest);
            placed.push_back(std::move(m_requests[i]));
        }
    }
    for (auto& r : m_requests)
        if (r) placed.push_back(std::move(r));
    m_requests = std::move(placed);
}

void JnWinGenList::OrderPackageRequests(int fForBuild)
{
    std::vector<std::unique_ptr<JnBuild>> packages, rest;
    for (auto& r : m_requests) (r->iGetKindOrder() == 6 ? packages : rest).push_back(std::move(r));
    if (packages.empty()) {
        m_requests = std::move(rest);
        return;
    }
    // Each package's containment set is computed once.
    std::unordered_map<JnObj*, std::unordered_set<JnObj*>> contains;
    for (auto& r : packages) ContainedPackages(r->pobjGetObject(), contains[r->pobjGetObject()]);
    // Packages without sub-packages come first, in their order; every other package comes
    // after each package it contains. The pairwise rule alone orders no unrelated pair, so it
    // is placed as a walk of the containment, not given to a sort.
    std::vector<JnObj*> objects;
    std::unordered_map<JnObj*, size_t> position;
    for (size_t i = 0; i < packages.size(); ++i) {
        objects.push_back(packages[i]->pobjGetObject());
        position.emplace(objects.back(), i);
    }
    std::vector<std::unique_ptr<JnBuild>> ordered;
    std::vector<char> placed(packages.size(), 0);
    for (size_t i = 0; i < packages.size(); ++i)
        if (contains[objects[i]].empty()) {
            placed[i] = 1;
            ordered.push_back(std::move(packages[i]));
        }
    std::function<void(size_t)> Place = [&](size_t i) {
        if (placed[i]) return;
        placed[i] = 1;
        std::vector<size_t> inner;
        for (JnObj* p : contains[objects[i]])
            if (auto it = position.find(p); it != position.end() && it->second != i) inner.push_back(it->second);
        std::sort(inner.begin(), inner.end());
        for (size_t j : inner) Place(j);
        ordered.push_back(std::move(packages[i]));
    };
    for (size_t i = 0; i < packages.size(); ++i) Place(i);
    packages = std::move(ordered);
    if (!fForBuild) std::reverse(packages.begin(), packages.end());
    for (auto& r : packages) rest.push_back(std::move(r));
    m_requests = std::move(rest);
}

int JnWinGenList::RunOperationSteps(int iOperation)
{
    static const char* const kTiming[] = {"Generate",
                                          "Compile",
                                          "Generate & Compile",
                                          "",
                                          "",
                                          "Compile Selected Only",
                                          "Generate JavaHelp Map File",
                                          "Generate JAR Batch File"};
    const std::string strTiming =
        std::string("Gen & Build -- ") + (iOperation >= 0 && iOperation < 8 ? kTiming[iOperation] : "");
    RyTimeLogger timer(strTiming.c_str());
    const int iCode = iOperation;
    if ((iCode == 0 || iCode == 1 || iCode == 2 || iCode == 5) && !fSubmitRemoteGeneration(iCode)) return 0;
    OrderPackageRequests(0);
    if ((iCode == 0 || iCode == 2 || iCode == 6 || iCode == 7) && !fGenerateRequests()) return 0;
    OrderPackageRequests(1);
    if (iCode == 1 || iCode == 2 || iCode == 4 || iCode == 5) {
        if (!fBuildSelection()) return 0;
        if (iCode != 4 && !fBuildPlatformRequests()) return 0;
    }
    return 1;
}

void JnWinGenList::SetRequestStatus(JnBuild* pRequest, const char* pszStatus)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnGenTreeBoxEntry* pEntry = pRequest ? pRequest->pkGetEntry() : nullptr;
    JnBoxEntry* pParent = pEntry ? pEntry->pkGetParent() : nullptr;
    JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
    if (!pMdl || !pMdl->GetUpdateFromGenAndBuild() || !pList || pList->pkGetObjType() != pk_TYPE_List) return;
    SetListMemberStatus(pMdl, pList, pRequest->pobjGetObject(), pszStatus);
}

int JnWinGenList::fFailedGeneration(JnBuild* pRequest)
{
    // A generation that failed in this run left no files of the object's own to build.
    if (pRequest && pRequest->fGenerationFailed()) return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnGenTreeBoxEntry* pEntry = pRequest ? pRequest->pkGetEntry() : nullptr;
    JnBoxEntry* pParent = pEntry ? pEntry->pkGetParent() : nullptr;
    JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
    if (!pMdl || !pMdl->GetUpdateFromGenAndBuild() || !pList || pList->pkGetObjType() != pk_TYPE_List) return 0;
    JnTriple* pMember = pkGetMembership(pList, pRequest->pobjGetObject());
    for (JnTriple* p = pMember ? pMember->pkGetTriples() : nullptr; p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_TrpStatusSys && p->fIsStored() && p->pobjGetTarget() &&
            p->pobjGetTarget()->pszGetName() &&
            std::strcmp(p->pobjGetTarget()->pszGetName(), RyResText(kTxtFailedGenerationStatus)) == 0)
            return 1;
    return 0;
}

int JnWinGenList::fGenerateRequests()
{
    const int fPreselected = m_fPreselected;
    // Topics that a selected topic references are generated through it.
    std::unordered_set<JnObj*> referenced;
    for (auto& r : m_requests) {
        JnObj* pTopic = r->pobjGetObject();
        if (!pTopic || pTopic->pkGetObjType() != pk_TYPE_Topic || referenced.count(pTopic)) continue;
        std::vector<JnObj*> visited, called;
        iCollectCalled(pTopic, visited, called, pk_VERB_TpcReferencesTpc, 1, 0);
        for (JnObj* pRef : called)
            if (pRef != pTopic && pkFindRequest(pRef) && referenced.insert(pRef).second)
                ErrorLog(kMsgReferencedTopic, ObjName(pRef).c_str(), ObjName(pTopic).c_str());
    }
    if (!referenced.empty()) {
        std::vector<std::unique_ptr<JnBuild>> kept;
        for (auto& r : m_requests)
            if (referenced.count(r->pobjGetObject()))
                m_requestIndex.erase(r->pobjGetObject());
            else
                kept.push_back(std::move(r));
        m_requests = std::move(kept);
    }
    if (m_iOperation == 7) {
        if (!fPreselected) {
            const int iAnswer = iAsk(this, RyResText(kTxtGenerateJarBatchFile), RyResText(kTxtIncludeClassFiles));
            if (iAnswer < 0) return m_fCancelled = 1, 0;
            m_fSamePackage = iAnswer > 0;
        } else {
            m_fSamePackage = 1;
        }
        // An empty folder names no file: the root's would go.
        const RyString strFolder = pszGetBuildOption("JavaFnc", "sourcedir", "");
        if (!strFolder.IsEmpty()) std::remove((strFolder.str() + "/DoJar.sh").c_str());
    }
    if (!fPreselected) SetGenStatusObjectTotal(static_cast<int>(m_requests.size()));
    int fAsked = 0;
    for (auto& r : m_requests) {
        if (!fPreselected && fGenStatusCancelled()) break;
        JnObj* pObj = r->pobjGetObject();
        if (!pObj) continue;
        if (pObj->fIsSelectedforRemoteGen() && m_iListMode != 1) continue;
        if (!fAsked) {
            fAsked = 1;
            if (m_iConfirm && !fPreselected && m_iOperation != 7) {
                const std::string strText =
                    std::to_string(static_cast<long long>(m_requests.size()) - m_iRemoteGenCount) +
                    RyResText(kTxtObjectsWillBeGenerated);
                const int iAnswer = iAsk(this, RyResText(kTxtConfirmGenerate), strText);
                if (iAnswer < 0) return m_fCancelled = 1, 0;
                if (iAnswer == 0) return 1;
            }
        }
        // A new model's source folders do not exist yet: they are made as the generator
        // base makes them; only one that cannot be made is reported.
        const std::string strFolder = sResolveBuildFolder(r->pkGetImplObj()->GetSourceDir());
        std::error_code ec;
        if (!strFolder.empty() && !std::filesystem::is_directory(strFolder, ec)) {
            std::filesystem::create_directories(strFolder, ec);
            if (!std::filesystem::is_directory(strFolder, ec)) {
                ErrorLog(kMsgSourceFolderMissing, strFolder.c_str());
                r->SetGenResult(0);
                m_fRunFailed = 1;
                continue;
            }
        }
        int fResult = 0;
        if (m_iOperation == 6 || m_iOperation == 7) {
            // The JavaHelp map and the jar lines come with the Java generators.
            fResult = 1;
        } else {
            fResult = fGenerateObject(pObj, 0, fPreselected) ? 1 : 0;
        }
        SetRequestStatus(r.get(), RyResText(fResult ? kTxtGeneratedStatus : kTxtFailedGenerationStatus));
        r->SetGenResult(fResult);
        m_nGenerated += fResult;
        if (!fResult) m_fRunFailed = 1;
    }
    RefreshRequestEntries();
    const int fCancelled = !fPreselected && fGenStatusCancelled();
    if (!fPreselected && GetDefault("Build", "SignalComplete", 0)) RyGetModalService()->Beep();
    if (fPreselected) return 1;
    if (fCancelled) return m_fCancelled = 1, 0;
    FinishGenStatus();
    return 1;
}

namespace {
int fIsPlatformBuild(JnImplObj* pImpl)
{
    return pImpl->fIsOS400Obj() || pImpl->fIsHPUXObj() || pImpl->fIsWINNTObj() || pImpl->IsJavaObj();
}

const char* SysValueOf(JnImplObj* pImpl) { return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : ""; }
} // namespace

int JnWinGenList::fBuildSelection()
{
    const int fPreselected = m_fPreselected;
    std::vector<JnBuild*> requests;
    for (auto& r : m_requests) {
        JnImplObj* pImpl = r->pkGetImplObj();
        if (!pImpl || fIsPlatformBuild(pImpl) || (pImpl->IsCSharpObj() && m_iOperation != 4)) continue;
        if (r->pobjGetObject() && r->pobjGetObject()->fIsSelectedforRemoteGen() && m_iListMode != 1) continue;
        if (fFailedGeneration(r.get())) continue;
        requests.push_back(r.get());
    }
    if (requests.empty()) return 1;
    if (m_iConfirm && !fPreselected) {
        const int iAnswer = iAsk(this, RyResText(kTxtConfirmCompileAndBuild),
                                 std::to_string(requests.size()) + RyResText(kTxtObjectsWillBeBuilt));
        if (iAnswer < 0) return m_fCancelled = 1, 0;
        if (iAnswer == 0) return 1;
    }
    BuildLocalWindowsRequests(requests);
    // Database objects: dropped in reverse order, then created in order.
    std::vector<JnBuild*> database;
    for (JnBuild* pRequest : requests) {
        JnObjType* pType = pRequest->pkGetObjType();
        if (pType == pk_TYPE_Table || pType == pk_TYPE_View ||
            (pType == pk_TYPE_Function && std::strcmp(SysValueOf(pRequest->pkGetImplObj()), "ODBC") == 0))
            database.push_back(pRequest);
    }
    int fDropped = 1;
    // Without its script nothing tells what to drop: the create below reports the file.
    for (auto it = database.rbegin(); it != database.rend() && fDropped; ++it)
        if ((*it)->pkGetObjType() != pk_TYPE_Function && (*it)->rkGetSourceFile().Exists())
            fDropped = (*it)->fDropODBCObject(nullptr);
    if (!fDropped) {
        m_fRunFailed = 1;
    } else {
        for (JnBuild* pRequest : database) {
            if (!pRequest->rkGetSourceFile().Exists()) {
                ErrorLog(kMsgSourceFileMissing, pRequest->rkGetSourceFile().Path());
                m_fRunFailed = 1;
                continue;
            }
            const int fBuilt = pRequest->fRunODBCScript(nullptr);
            SetRequestStatus(pRequest, RyResText(fBuilt ? kTxtBuiltStatus : kTxtFailedBuildStatus));
            if (!fBuilt) m_fRunFailed = 1;
        }
    }
    // The next run connects again, to the data source the build file names then.
    if (!database.empty()) CloseODBCConnection();
    RefreshRequestEntries();
    return 1;
}

namespace {
// The prompt before an older runtime settings file is replaced; its result is the button.
class JnWinPrmtRysyrtDialog : public JnWinDialog {
public:
    explicit JnWinPrmtRysyrtDialog(Window* pParent) : JnWinDialog(pParent, kDlgPromptRysyrt) { Show(); }
    ~JnWinPrmtRysyrtDialog() override = default;
};

std::string sBuildSourceFolder(const char* pszSection)
{
    return sResolveBuildFolder(pszGetBuildOption(pszSection, "sourcedir", "").c_str());
}
} // namespace

void JnWinGenList::BuildLocalWindowsRequests(const std::vector<JnBuild*>& requests)
{
    std::vector<JnBuild*> topics, cpp, csharp;
    int fPackage = 0;
    for (JnBuild* pRequest : requests) {
        JnObjType* pType = pRequest->pkGetObjType();
        const std::string strImpl = SysValueOf(pRequest->pkGetImplObj());
        if ((pType != pk_TYPE_Function && pType != pk_TYPE_Topic && pType != pk_TYPE_Package) || strImpl == "Oracle" ||
            strImpl == "OracleWinNT" || strImpl == "ODBC" || strImpl == "ODBCWinNT" || strImpl == "Java")
            continue;
        const int fCSharp = pRequest->pkGetImplObj()->IsCSharpObj();
        if (fCSharp && m_iOperation != 4) continue;
        if (!pRequest->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pRequest->rkGetSourceFile().Path());
            m_fRunFailed = 1;
            continue;
        }
        if (pType == pk_TYPE_Topic)
            topics.push_back(pRequest);
        else if (fCSharp)
            csharp.push_back(pRequest);
        else
            cpp.push_back(pRequest);
        fPackage |= pType == pk_TYPE_Package;
    }
    if ((m_iOperation == 4 || fPackage) && !cpp.empty()) UpdateRuntimeIni();
    // Each make lives for its one step. Until the build manager exists the workspaces stay on
    // disk, not built.
    if (!topics.empty()) {
        Ry32WinCMake make(1, m_iOperation, 0);
        if (make.fMake(topics, RyString(sBuildSourceFolder("RTFTopic")))) m_fRunFailed = 1;
    }
    if (!cpp.empty()) {
        Ry32WinCMake make(1, m_iOperation, m_fRunAtOnce);
        if (make.fMake(cpp, RyString(sBuildSourceFolder("WinCFunction")))) m_fRunFailed = 1;
    }
    // The C# make comes with the C# builds.
    if (!csharp.empty()) {
        ErrorLog(kMsgMakeNotAvailable, static_cast<int>(csharp.size()), "C#");
        m_fRunFailed = 1;
    }
}

void JnWinGenList::UpdateRuntimeIni()
{
    namespace fs = std::filesystem;
    JnImplObj* pImpl = m_pOptions ? m_pOptions->FindImplObj(pk_TYPE_Function, RyResText(kTxtWinC)) : nullptr;
    RY_ASSERT(pImpl, return);
    const std::string strInstalled = std::string(RyGetProgramDir()) + "/bin/RYSYRT.INI";
    const std::string strTarget = sResolveBuildFolder(pImpl->GetSourceDir()) + "/RYSYRT.INI";
    const std::string strDocs = sDocumentsTarnDir();
    std::error_code ec;
    const std::string strUser = strDocs.empty() ? "" : strDocs + "/Rysyrt.ini";
    const std::string strMaster = !strUser.empty() && fs::is_regular_file(strUser, ec) ? strUser : strInstalled;
    int fCopy = 1;
    if (fs::exists(strTarget, ec)) {
        const auto tTarget = fs::last_write_time(strTarget, ec);
        std::error_code ecMaster;
        const auto tMaster = fs::last_write_time(strMaster, ecMaster);
        if (ec || ecMaster || tTarget >= tMaster) return;
        if (m_iConfirm && !m_fPreselected) {
            JnWinPrmtRysyrtDialog dialog(this);
            fCopy = dialog.Result() == IDOK;
        }
    }
    if (fCopy) {
        // The copy appears whole or not at all; a failure is not reported.
        std::ifstream in(strMaster, std::ios::binary);
        std::ostringstream master;
        master << in.rdbuf();
        if (in) fRyWriteWholeFile(strTarget, master.str());
    }
    // Until the host conversations exist, no AS/400 system is had: the keys stay empty.
    for (const char* pszKey : {"System", "Buffer Size", "Program", "Library", "Job Description", "Protocol"})
        RyWriteProfileString(strTarget.c_str(), "Remote", pszKey, "");
}

int JnWinGenList::fHasExternalFunctions(const char* pszFolder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(pszFolder ? pszFolder : "", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".cpp") files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    int fExternal = 0;
    for (const std::string& strFile : files) {
        const int iType = iGetSourceType(strFile.c_str());
        if (iType == kSourceUnknown)
            ErrorLog(kMsgUnknownCppFile, strFile.c_str());
        else if (iType == kSourceExternal)
            fExternal = 1;
    }
    return fExternal;
}

int JnWinGenList::fMakeOutOfDate()
{
    JnImplObj* pImpl = m_pOptions ? m_pOptions->FindImplObj(pk_TYPE_Function, RyResText(kTxtWinC)) : nullptr;
    RY_ASSERT(pImpl, return 0);
    const std::string strFolder = sResolveBuildFolder(pImpl->GetSourceDir());
    if (m_iConfirm && !m_fPreselected &&
        iAsk(this, RyResText(kTxtConfirmMake), std::string(RyResText(kTxtMakeUpToDate)) + " " + strFolder) != 1)
        return 0;
    if (!fHasExternalFunctions(strFolder.c_str())) return ErrorLog(kMsgNoExternalFunctions, strFolder.c_str());
    Ry32WinCMake make(0, m_iOperation, 0);
    if (m_iOperation == 4) UpdateRuntimeIni();
    std::vector<JnBuild*> requests;
    for (auto& r : m_requests) requests.push_back(r.get());
    make.SetSourceFolder(RyString(strFolder));
    make.fMake(requests, RyString(sBuildSourceFolder("WinCFunction")));
    return 0;
}

int JnWinGenList::fBuildPlatformRequests()
{
    const int fPreselected = m_fPreselected;
    std::vector<JnBuild*> host, local;
    JnGenBuildSystems* pSystems = pkGetGenBuildSystems();
    for (auto& r : m_requests) {
        JnImplObj* pImpl = r->pkGetImplObj();
        if (!pImpl || !(fIsPlatformBuild(pImpl) || pImpl->IsCSharpObj())) continue;
        if (r->pobjGetObject() && r->pobjGetObject()->fIsSelectedforRemoteGen() && m_iListMode != 1) continue;
        if (fFailedGeneration(r.get())) continue;
        // A batch's AS/400 sources are left for the host's own build, as its host files are.
        if (m_iListMode == 1 && pImpl->fIsOS400Obj()) continue;
        const char* pszGroup = pImpl->IsJavaObj()     ? "JAVA"
                               : pImpl->IsCSharpObj() ? "C#"
                               : pImpl->fIsWINNTObj() ? "WinNTC"
                                                      : "";
        const int fLocal = *pszGroup && pSystems && pSystems->iIsRemote(pszGroup, 1) == 0;
        (fLocal ? local : host).push_back(r.get());
    }
    if (host.empty() && local.empty()) return 0;
    // The local NT, Java and C# builds come with their build requests.
    for (JnBuild* pRequest : local) {
        ErrorLog(kMsgPlatformBuildNotAvailable, pRequest->rkGetRequestName().c_str(),
                 SysValueOf(pRequest->pkGetImplObj()));
        m_fRunFailed = 1;
    }
    if (host.empty()) return 1;
    if (m_iConfirm && !fPreselected) {
        const int iAnswer = iAsk(this, RyResText(kTxtConfirmRemoteCompile),
                                 std::to_string(host.size()) + RyResText(kTxtObjectsWillBeRemoteBuilt));
        if (iAnswer < 0) return m_fCancelled = 1, 0;
        if (iAnswer == 0) return 1;
    }
    // Each remote request connects first: without a conversation it reports and the step ends.
    if (!host.front()->TransferSource()) {
        m_fRunFailed = 1;
        return 0;
    }
    return 1;
}

int JnWinGenList::fSubmitRemoteGeneration(int iOperation)
{
    // A batch run is the server's: every group is local there.
    if (m_iListMode == 1) return 1;
    const int iKind = iOperation == 0 || iOperation == 2 ? 0 : iOperation == 1 ? 1 : 3;
    JnGenBuildSystems* pSystems = pkGetGenBuildSystems();
    if (!pSystems) return 1;
    auto Remote = [&](const char* pszGroup) { return pSystems->iIsRemote(pszGroup, iKind) == 1; };
    if (!Remote("WinC") && !Remote("WinNTC") && !Remote("RPG400") && !Remote("HPUXC") && !Remote("JAVA") &&
        !Remote("C#"))
        return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::vector<std::pair<JnBuild*, JnTriple*>> marked;
    for (auto& r : m_requests) {
        JnImplObj* pImpl = r->pkGetImplObj();
        if (!pImpl) continue;
        const int fRemote = pImpl->fIsOS400Obj()   ? Remote("RPG400")
                            : pImpl->fIsHPUXObj()  ? Remote("HPUXC")
                            : pImpl->fIsWINNTObj() ? Remote("WinNTC")
                            : pImpl->IsJavaObj()   ? Remote("JAVA")
                            : pImpl->IsCSharpObj() ? Remote("C#")
                                                   : Remote("WinC");
        JnObj* pObj = r->pobjGetObject();
        if (!fRemote || !pObj) continue;
        JnTriple* pMembership = nullptr;
        JnBoxEntry* pParent = r->pkGetEntry() ? r->pkGetEntry()->pkGetParent() : nullptr;
        JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
        if (pMdl && pMdl->GetUpdateFromGenAndBuild() && pList && pList->pkGetObjType() == pk_TYPE_List)
            if (JnVerb* pVerb = pObj->pkGetObjType()->pkGetListVerb())
                pMembership = pMdl->HasOrCreateTriple(pList, pVerb, pObj);
        (pMembership ? static_cast<JnObj*>(pMembership) : pObj)->SetSelectedforRemoteGen(1);
        marked.emplace_back(r.get(), pMembership);
        ++m_iRemoteGenCount;
    }
    if (marked.empty()) return 1;
    int fSubmit = 1, fResult = 1;
    if (m_iConfirm) {
        char szText[1024];
        std::snprintf(szText, sizeof szText, RyResText(kTxtObjectsWillBeSubmitted),
                      static_cast<unsigned>(marked.size()),
                      pszGetBuildOption("Remote Generation", "Server", "").c_str());
        const int iAnswer = iAsk(this, RyResText(kTxtConfirmGenerate), szText);
        fSubmit = iAnswer > 0;
        if (iAnswer < 0) fResult = 0;
    }
    // The server's share comes with remote generation: the job cannot be written, and the
    // marked objects stay out of this run.
    if (fSubmit && !fWriteRemoteGenJob(iOperation)) ErrorLog(kMsgRemoteModelNotSaved);
    for (auto& [pRequest, pMembership] : marked) {
        if (pMembership) pMembership->SetSelectedforRemoteGen(0);
        pRequest->pobjGetObject()->SetSelectedforRemoteGen(fSubmit);
    }
    if (!fResult) m_fCancelled = 1;
    return fResult;
}

int JnWinGenList::fWriteRemoteGenJob(int) { return 0; }

void JnWinGenList::ClearRemoteGenMarks()
{
    for (auto& r : m_requests)
        if (JnObj* pObj = r->pobjGetObject()) pObj->SetSelectedforRemoteGen(0);
}

void JnWinGenList::RefreshRequestEntries()
{
    for (auto& r : m_requests)
        if (JnGenTreeBoxEntry* pEntry = r->pkGetEntry()) pEntry->SetDisplayText();
    // A repaint: drawing the box anew would load its top again.
    if (HWND h = m_pTreeBox ? m_pTreeBox->ControlHandle() : nullptr) h->update();
}

JnQrySto* JnWinGenList::pkGetQueryStore()
{
    if (!m_pClient) m_pClient = std::make_unique<RyQueryStoreClient>(1);
    return m_pClient->GetQueryStore();
}

int JnWinGenList::fIsStale() const
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return !m_fReloading && !m_fRunning && pMdl && pMdl->ChangeCount() != m_iStamp;
}

void JnWinGenList::ReloadIfStale()
{
    if (fIsStale()) Reload(0);
}

void JnWinGenList::DeselectAll()
{
    for (int i = 0; i < m_pListBox->GetCount(); ++i) m_pListBox->SetSel(i, 0);
}

void JnWinGenList::SelectSelectedEntries()
{
    DeselectAll();
    JnContainer<JnBoxEntry> entries;
    CollectSelectedEntries(entries);
    m_pTreeBox->SelectMulti(entries);
    if (entries.iGetLength()) m_pTreeBox->SetCurrentSelected(*entries.begin());
}

void JnWinGenList::Reload(int fFromScratch)
{
    RyTimeLogger timer("Gen & Build Reload");
    RefreshEnvironment();
    const int fFull = m_fFullExpansion;
    m_fFullExpansion = 0;
    m_fReloading = 1;
    m_fNameAllocatorReady = JnGenObj::fCheckNameAllocator(NAC_CHECK_QUIET, nullptr, nullptr) == 0;
    DeselectAll();
    m_pClient = std::make_unique<RyQueryStoreClient>(1);
    m_memberships.clear();
    // The requests point at the entries.
    m_requests.clear();
    m_requestIndex.clear();
    if (fFromScratch) {
        m_topLevel.clear();
        m_pListBox->Clear();
        m_pTreeBox->rkGetTree().FlushData();
    }
    m_pTreeBox->Draw(nullptr);
    ReInitMenu();
    if (m_pTreeBox->rkGetTree().iGetLength()) m_pTreeBox->SetCurrentSelected(*m_pTreeBox->rkGetTree().begin());
    m_fReloading = 0;
    m_fFullExpansion = fFull;
}

JnGenTreeBoxEntry* JnWinGenList::pkAddEntry(JnGenTreeBoxEntry* pParent, JnObj* pObj, JnQryObj* pQry)
{
    if (m_iListMode != 1 && pObj) pObj->SetSelectedforRemoteGen(0);
    RY_ASSERT(pObj || pQry, return nullptr);
    auto* pEntry = new JnGenTreeBoxEntry(pObj, this, pQry);
    if (pParent) pParent->AddChild(pEntry);
    pEntry->SetDisplayText();
    return pEntry;
}

void JnWinGenList::LoadTopLevel(JnContainer<JnBoxEntry>* pTree, JnBoxEntry*&)
{
    RY_ASSERT(pTree, return);
    RyTimeLogger timer("Gen & Build LoadTopLevel");
    JNPostLoadTriples();
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) m_iStamp = pMdl->ChangeCount();
    m_memberships.clear();
    if (m_fReloading) {
        m_pListBox->Clear();
        pTree->FlushData();
    }
    Progressf("%s", "");
    if (!m_fPreselected) {
        static const struct {
            int iFilter;
            int iText;
        } kFilterTexts[] = {{kFilterTablesAndViews, kTxtFilterTablesAndViews},
                            {kFilterFunctions, kTxtFilterFunctions},
                            {kFilterTopics, kTxtFilterTopics},
                            {kFilterCallGraph, kTxtFilterCallGraph},
                            {kFilterInternals, kTxtFilterInternals},
                            {kFilterTopicReferences, kTxtFilterTopicReferences}};
        const char* pszText = "";
        for (const auto& f : kFilterTexts)
            if (f.iFilter == m_iTypeFilter) pszText = RyResText(f.iText);
        if (JnWinMDIBase* pFrame = pk_APP ? pk_APP->pkMainFrame : nullptr) pFrame->SetMDIChildStatusText(pszText);
        if (m_iTypeFilter == kFilterInternals) return LoadInternalFunctions(pTree);
        if (m_iTypeFilter == kFilterTopicReferences) return LoadTopicReferences(pTree);
    }
    if (m_fLoadFromSelection) return LoadTopLevelFromSelection(pTree);
    if (!m_topLevel.empty()) return AddTopLevelEntries(pTree);
    auto Add = [&](JnObj* pObj) { pTree->AddToTail(pkAddEntry(nullptr, pObj, nullptr)); };
    auto Stored = [](JnObjType* pType) {
        std::vector<JnObj*> objects;
        if (pType)
            for (JnObj* p : pType->Objects().Elements())
                if (p->fIsStored()) objects.push_back(p);
        return objects;
    };
    for (JnObj* p : Stored(pk_TYPE_SubjectArea))
        if (fRulesTop(p) && fRulesLibrary(p) && fHasGeneratableContent(p) && !fIsContainerMember(p)) Add(p);
    for (JnObj* p : Stored(pk_TYPE_Package))
        if (fRulesTop(p) && fRulesLibrary(p) &&
            (fHasGeneratableContent(p) || fHasLabel(p) || fPassesLanguageFilter(p)) && !fIsContainerMember(p))
            Add(p);
    for (JnObj* p : Stored(pk_TYPE_List))
        if (fRulesLibrary(p) && fHasGeneratableContent(p)) Add(p);
    for (JnObj* p : Stored(pk_TYPE_Entity))
        if (!p->pobjGetScope() && fRulesLibrary(p) && !fIsContainerMember(p) && fHasShownDescendant(p)) Add(p);
    std::vector<JnObj*> fields;
    for (JnObj* p : Stored(pk_TYPE_Function)) {
        JnObj* pScope = p->pobjGetScope();
        if (pScope && pScope->pkGetObjType() == pk_TYPE_Field) {
            AddOnce(fields, pScope);
            continue;
        }
        if (!pScope && !fIsContainerMember(p) && fPassesFilters(p, 0)) Add(p);
    }
    std::vector<JnObj*> collected;
    for (size_t i = 0; i < fields.size(); ++i) {
        std::vector<JnObj*> referrers, visited;
        CollectReferrers(referrers, visited, fields[i], pk_VERB_FldIsFld);
        for (JnObj* p : referrers) AddOnce(collected, p);
    }
    for (JnObj* p : collected) AddOnce(fields, p);
    for (JnObj* p : fields)
        if (p->fIsStored() && fRulesTop(p) && fRulesLibrary(p) && !fIsContainerMember(p) && fHasShownDescendant(p))
            Add(p);
    for (JnObj* p : Stored(pk_TYPE_Topic))
        if (fRulesTop(p) && !fIsContainerMember(p) && fPassesFilters(p, 0)) Add(p);
    SortContainer(*pTree, CompareGenEntries);
}

int JnWinGenList::fRulesTop(JnObj* pObj) { return !pObj->pobjGetScope() || m_fShowScopedAtTop; }

int JnWinGenList::fRulesLibrary(JnObj* pObj) { return !pObj->fIsFromLibrary() || m_fShowLibrary; }

int JnWinGenList::fLoadVirtualChildren(JnGenTreeBoxEntry* pEntry, JnObj* pObj)
{
    JnQrySto* pStore = pkGetQueryStore();
    JnQryObj* pQry = pStore && pObj ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry || pQry->fHasCircularity(1)) return 0;
    JnContainer<JnQryObj> scoped;
    pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
    int fAdded = 0;
    for (JnQryObj* p : scoped) {
        if (p->pobjGetReal()) continue;
        JnObj* pBase = p->pobjGetBaseReal();
        if (!pBase || !(fPassesFilters(pBase, 1) || fHasShownDescendant(pBase))) continue;
        ExpandNewChild(pkAddEntry(pEntry, nullptr, p));
        fAdded = 1;
    }
    return fAdded;
}

void JnWinGenList::ExpandNewChild(JnGenTreeBoxEntry* pChild)
{
    if (!pChild) return;
    JnObj* pObj = pChild->pobjGetObject();
    if (m_fFullExpansion || (m_fLoadFromSelection && pObj && Has(m_toExpand, pObj))) {
        pChild->FindProps();
        if (pChild->fGetCanExpand()) fLoadBranch(pChild);
    }
}

void JnWinGenList::SortChildren(JnGenTreeBoxEntry* pEntry)
{
    SortContainer(pEntry->rkGetNextLevel(), CompareGenEntries);
}

JnObj* JnWinGenList::pkGetSelectedObj()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (selected.iGetLength() > 1) return nullptr;
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    return pEntry ? pEntry->pobjGetObject() : nullptr;
}

JnQryObj* JnWinGenList::pkGetSelectedQryObj()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (selected.iGetLength() > 1) return nullptr;
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    return pEntry ? pEntry->pkGetQueryObject() : nullptr;
}

void JnWinGenList::GetSelectedEntries(JnContainer<JnBoxEntry>& entries) { m_pTreeBox->pkGetSelected(entries); }

int JnWinGenList::fAllSelected(int (JnGenTreeBoxEntry::*pfnAsk)())
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    for (JnBoxEntry* p : selected)
        if (!(static_cast<JnGenTreeBoxEntry*>(p)->*pfnAsk)()) return 0;
    return 1;
}

int JnWinGenList::fAnySelected(int (JnGenTreeBoxEntry::*pfnAsk)())
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    for (JnBoxEntry* p : selected)
        if ((static_cast<JnGenTreeBoxEntry*>(p)->*pfnAsk)()) return 1;
    return 0;
}

void JnWinGenList::RefreshEntryTexts()
{
    Progressf("%s", "");
    std::vector<JnBoxEntry*> stack(m_pTreeBox->rkGetTree().begin(), m_pTreeBox->rkGetTree().end());
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        JnBoxEntry* p = stack.back();
        stack.pop_back();
        static_cast<JnGenTreeBoxEntry*>(p)->SetDisplayText();
        std::vector<JnBoxEntry*> children(p->rkGetNextLevel().begin(), p->rkGetNextLevel().end());
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    if (HWND h = m_pTreeBox->ControlHandle()) h->update();
}

JnTriple* JnWinGenList::pkGetMembership(JnObj* pList, JnObj* pMember)
{
    if (!pList || !pMember) return nullptr;
    auto it = m_memberships.find(pList);
    if (it == m_memberships.end()) {
        auto& index = m_memberships[pList];
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
            JnObj* pTarget = p->pobjGetTarget();
            if (!pTarget || !p->fIsVisible(0, nullptr) || p->pkGetVerb() != pTarget->pkGetObjType()->pkGetListVerb())
                continue;
            index.emplace(pTarget, p);
        }
        it = m_memberships.find(pList);
    }
    auto found = it->second.find(pMember);
    return found == it->second.end() ? nullptr : found->second;
}

// ---- filters and tests ----

const char* JnWinGenList::pszLanguageOf(JnObj* pObj, char* pszBuffer)
{
    *pszBuffer = '\0';
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    JnVerb* pVerb = pType ? pType->GetImplVerb() : nullptr;
    if (!pVerb) return pszBuffer;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    return gen.pszGetSysValue(pVerb, pszBuffer);
}

int JnWinGenList::fPassesFilters(JnObj* pObj, int fIncludeLibrary)
{
    if (!pObj || !pObj->fGenObjType()) return 0;
    if (!fIncludeLibrary && pObj->fIsFromLibrary() && !m_fShowLibrary) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    switch (m_iTypeFilter) {
    case kFilterTablesAndViews:
        if (pType != pk_TYPE_Table && pType != pk_TYPE_View) return 0;
        break;
    case kFilterFunctions:
        if (pType != pk_TYPE_Function) return 0;
        break;
    case kFilterTopics:
        if (pType != pk_TYPE_Topic) return 0;
        break;
    case kFilterInternals:
        if (!fIsInternalFunction(pObj)) return 0;
        break;
    default: break;
    }
    if (!fPassesLanguageFilter(pObj)) return 0;
    return !GetDefault("Build", "ShowModSinceGen", 0) || fIsModifiedSinceGen(pObj);
}

int JnWinGenList::fPassesLanguageFilter(JnObj* pObj)
{
    if (!*m_szLanguageFilter || std::strcmp(m_szLanguageFilter, "Any") == 0) return 1;
    if (!pObj) return 0;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    if (!gen.pkGetLanguageVerb() || !pObj->fGenObjType()) return 0;
    char szLanguage[kNameLen];
    pszLanguageOf(pObj, szLanguage);
    if (*szLanguage) return RyStrCmpI(szLanguage, m_szLanguageFilter) == 0;
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pScoped = p->pkGetObj();
        if (pScoped && pScoped != pObj && pScoped->pobjGetScope() == pObj && fPassesLanguageFilter(pScoped)) return 1;
    }
    return 0;
}

int JnWinGenList::fIsModifiedSinceGen(JnObj* pObj)
{
    char szPath[RY_MAX_PATH];
    if (pszGetSourcePath(pObj, szPath, nullptr)) {
        struct stat st {};
        return stat(szPath, &st) == 0 && pObj->LastModDate() > static_cast<LONG>(st.st_mtime);
    }
    return pObj->LastModDate() != 0;
}

int JnWinGenList::fHasShownDescendant(JnObj* pObj)
{
    if (!pObj) return 0;
    if (std::strcmp(m_szLanguageFilter, "Any") == 0) {
        JnQrySto* pStore = pkGetQueryStore();
        JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
        if (pQry && fHasVirtualChildren(pQry)) return 1;
    }
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pScoped = p->pkGetObj();
        if (!pScoped || pScoped == pObj || !pScoped->fIsStored() || pScoped->pobjGetScope() != pObj) continue;
        if (fPassesFilters(pScoped, 1) || fHasShownDescendant(pScoped)) return 1;
    }
    return 0;
}

int JnWinGenList::fHasVirtualChildren(JnQryObj* pQry)
{
    if (!pQry) return 0;
    auto AnyVirtual = [&](JnObjType* pType, int fGenerated) {
        JnContainer<JnQryObj> scoped;
        pQry->iQueryObjects(scoped, pType, nullptr, 0);
        for (JnQryObj* p : scoped)
            if (p->fIsVirtual() && (!fGenerated || (p->pobjGetBaseReal() && p->pobjGetBaseReal()->fGenObjType())))
                return 1;
        return 0;
    };
    const int f = m_iTypeFilter;
    if ((f == kFilterAll || f == kFilterFunctions) && AnyVirtual(pk_TYPE_Function, 1)) return 1;
    if ((f == kFilterAll || f == kFilterTablesAndViews) &&
        (AnyVirtual(pk_TYPE_Table, 0) || AnyVirtual(pk_TYPE_View, 0)))
        return 1;
    if ((f == kFilterAll || f == kFilterTopics) && AnyVirtual(pk_TYPE_Topic, 0)) return 1;
    return 0;
}

int JnWinGenList::fIsShownMember(JnTriple* pTriple)
{
    JnObj* pTarget = pTriple ? pTriple->pobjGetTarget() : nullptr;
    // A member another window deleted is not shown, whatever its membership still says.
    if (!pTarget || !pTarget->fIsStored() || !pTriple->fIsVisible(0, nullptr)) return 0;
    JnObjType* pType = pTarget->pkGetObjType();
    JnVerb* pVerb = pTriple->pkGetVerb();
    if (!pType || !pVerb ||
        (pVerb != pType->pkGetSubjectAreaVerb() && pVerb != pType->pkGetListVerb() &&
         pVerb != pType->pkGetPackageVerb()))
        return 0;
    if (fPassesFilters(pTarget, 0) || fHasShownDescendant(pTarget)) return 1;
    if (pType != pk_TYPE_Package) return IsContainerType(pType) && fHasGeneratableContent(pTarget);
    return !RyComponentManager::IsComConnPkg(pTarget);
}

int JnWinGenList::fHasGeneratableContent(JnObj* pObj)
{
    if (!pObj || fIsOnContainmentCycle(pObj)) return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_SbjGeneratableSys && p->pobjGetTarget() &&
            RyStrCmpI(p->pobjGetTarget()->pszGetName(), RyResText(kTxtNo)) == 0)
            return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() && !p->pkGetVerb()->Owning() && fIsShownMember(p)) return 1;
    return 0;
}

int JnWinGenList::fIsContainerMember(JnObj* pObj)
{
    int fMember = 0;
    ForEachReferrer(pObj, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        JnObjType* pType = pSource ? pSource->pkGetObjType() : nullptr;
        fMember = pType == pk_TYPE_SubjectArea || pType == pk_TYPE_List ||
                  (pType == pk_TYPE_Package && p->pkGetVerb() != pk_VERB_PkgImportsPkg);
        return !fMember;
    });
    return fMember;
}

void JnWinGenList::GetContainersOf(JnObj* pObj, std::vector<JnObj*>& containers)
{
    containers.clear();
    ForEachReferrer(pObj, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        if (pSource && IsContainerType(pSource->pkGetObjType())) containers.push_back(pSource);
        return true;
    });
}

int JnWinGenList::fIsOnContainmentCycle(JnObj* pObj)
{
    std::vector<JnObj*> passed;
    for (JnObj* p = pObj; p;) {
        if (Has(passed, p)) return 1;
        passed.push_back(p);
        JnObj* pNext = nullptr;
        for (JnTriple* t = p->pkGetTriples(); t && !pNext; t = t->pkNext()) {
            JnObj* pTarget = t->pobjGetTarget();
            if (pTarget && t->fIsVisible(0, nullptr) && t->pkGetVerb() && !t->pkGetVerb()->Owning() &&
                IsContainerType(pTarget->pkGetObjType()))
                pNext = pTarget;
        }
        p = pNext;
    }
    return 0;
}

int JnWinGenList::fHasLabel(JnObj* pObj)
{
    if (!pObj || fIsOnContainmentCycle(pObj)) return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsVisible(0, nullptr) && p->pobjGetTarget() && p->pobjGetTarget()->pkGetObjType() == pk_TYPE_Label)
            return 1;
    return 0;
}

int JnWinGenList::fIsCOMWrapperPackage(JnObj* pObj)
{
    if (!pObj) return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_PkgTypeSys && p->pobjGetTarget() && p->pobjGetTarget()->pszGetName() &&
            std::strcmp(p->pobjGetTarget()->pszGetName(), RyResText(kTxtComWrapperKind)) == 0)
            return 1;
    return 0;
}

namespace {
// A package with components whose first type value is the kind.
int fIsPackageOfKind(JnObj* pObj, int iKindText)
{
    if (!pObj) return 0;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(pObj) : nullptr;
    if (!pQry) return 0;
    JnContainer<JnQryTrp> components, types;
    if (pQry->iQueryTriples(components, pk_VERB_PkgComponentCom, 0, 0) <= 0) return 0;
    pQry->iQueryTriples(types, pk_VERB_PkgTypeSys, 0, 0);
    for (JnQryTrp* p : types) {
        JnQryObj* pTarget = p->pkGetTarget();
        char szName[JnObj::kNameBufLen] = "";
        return pTarget && std::strcmp(pTarget->pszGetName(szName), RyResText(iKindText)) == 0;
    }
    return 0;
}
} // namespace

int JnWinGenList::fIsServiceWrapperPackage(JnObj* pObj) { return fIsPackageOfKind(pObj, kTxtServiceWrapperKind); }

int JnWinGenList::fIsEJBConnectorPackage(JnObj* pObj) { return fIsPackageOfKind(pObj, kTxtEjbConnectorKind); }

int JnWinGenList::fHasSubPackage(JnObj* pObj) { return fHasVisibleTriple(pObj, pk_VERB_PkgPackagePkg); }

int JnWinGenList::fIsInternalFunction(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Function) return 0;
    if (pObj->fIsFromLibrary() && !m_fShowLibrary) return 0;
    char szType[kNameLen] = "";
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    gen.pszGetSysValue(pk_VERB_FncTypeSys, szType);
    return RyStrCmpI(szType, RyResText(kTxtFunctionTypeInternal)) == 0;
}

int JnWinGenList::fIsMetaFunction(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Function) return 0;
    char szType[kNameLen] = "";
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    gen.pszGetSysValue(pk_VERB_FncTypeSys, szType);
    return RyStrCmpI(szType, RyResText(kTxtFunctionTypeMeta)) == 0;
}

int JnWinGenList::fIsReferencedTopic(JnObj* pObj)
{
    int fReferenced = 0;
    ForEachReferrer(pObj, [&](JnTriple* p) {
        fReferenced = p->pkGetVerb() == pk_VERB_TpcReferencesTpc;
        return !fReferenced;
    });
    return fReferenced;
}

int JnWinGenList::fCanDropObject(JnObj* pObj)
{
    if (!pObj) return 0;
    if (fPassesFilters(pObj, 0)) return 1;
    JnObjType* pType = pObj->pkGetObjType();
    if (IsContainerType(pType)) return fHasGeneratableContent(pObj);
    if (pType == pk_TYPE_Entity || pType == pk_TYPE_Field) return fHasShownDescendant(pObj);
    if (pType == pk_TYPE_Name) return pobjGetNameOwner(pObj) != nullptr;
    return 0;
}

// ---- collections ----

int JnWinGenList::iCollectCalled(JnObj* pObj, std::vector<JnObj*>& visited, std::vector<JnObj*>& result, JnVerb* pVerb,
                                 int fRecurse, int iDepth)
{
    if (iDepth > kMaxCallDepth || !pObj || !pVerb || Has(visited, pObj)) return 0;
    JnQrySto* pStore = pkGetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry) return 0;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    std::vector<JnObj*> counted;
    for (JnQryTrp* p : triples) {
        JnQryObj* pTarget = p->pkGetTarget();
        JnObj* pReal = pTarget ? pTarget->pobjGetBaseReal() : nullptr;
        if (!pReal || fIsMetaFunction(pReal) || (pReal->fIsFromLibrary() && !m_fShowLibrary)) continue;
        result.push_back(pReal);
        AddOnce(visited, pReal);
        counted.push_back(pReal);
    }
    int iAdded = static_cast<int>(counted.size());
    if (fRecurse)
        for (JnObj* p : counted) iAdded += iCollectCalled(p, visited, result, pVerb, 1, iDepth + 1);
    return iAdded;
}

void JnWinGenList::CollectReferrers(std::vector<JnObj*>& result, std::vector<JnObj*>& visited, JnObj* pObj,
                                    JnVerb* pVerb)
{
    if (!pObj || Has(result, pObj)) return;
    result.push_back(pObj);
    std::vector<JnObj*> sources;
    ForEachReferrer(pObj, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        if (p->pkGetVerb() == pVerb && pSource && !Has(visited, pSource)) {
            visited.push_back(pSource);
            sources.push_back(pSource);
        }
        return true;
    });
    for (JnObj* p : sources) CollectReferrers(result, visited, p, pVerb);
}

JnObj* JnWinGenList::pobjGetNameOwner(JnObj* pName)
{
    JnObj* pOwner = nullptr;
    ForEachReferrer(pName, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        if (!pSource || !pSource->fGenObjType()) return true;
        JnGenObj gen(pSource, pkGetQueryStore(), 0);
        if (gen.pkGetFileNameVerb() == p->pkGetVerb()) pOwner = pSource;
        return !pOwner;
    });
    return pOwner;
}

JnObj* JnWinGenList::pobjGetTopLevelObject(JnObj* pObj)
{
    // A scope chain is finite, but a model's containers may hold each other: each object
    // is passed once.
    std::vector<JnObj*> passed;
    for (JnObj* p = pObj; p && !Has(passed, p);) {
        passed.push_back(p);
        if (p->pkGetObjType() == pk_TYPE_List) {
            AddOnce(m_toExpand, p);
            return p;
        }
        const int fMember = fIsContainerMember(p);
        if (!p->pobjGetScope() && !fMember) return p;
        if (fMember) {
            std::vector<JnObj*> containers;
            GetContainersOf(p, containers);
            if (containers.size() == 1) {
                AddOnce(m_toExpand, containers[0]);
                return containers[0];
            }
            for (JnObj* c : containers)
                if (Has(m_toExpand, c)) return c;
            for (JnObjType* pType : {pk_TYPE_List, pk_TYPE_Package, pk_TYPE_SubjectArea})
                for (JnObj* c : containers)
                    if (c->pkGetObjType() == pType) {
                        AddOnce(m_toExpand, c);
                        return c;
                    }
            return containers.empty() ? p : containers[0];
        }
        AddOnce(m_toExpand, p->pobjGetScope());
        p = p->pobjGetScope();
    }
    return nullptr;
}

void JnWinGenList::LoadTopLevelFromSelection(JnContainer<JnBoxEntry>* pTree)
{
    m_topLevel.clear();
    m_selected.clear();
    m_toExpand.clear();
    if (m_iListMode == 1)
        CollectGivenObjects();
    else
        CollectSelectedObjects();
    AddTopLevelEntries(pTree);
    m_toExpand.clear();
}

void JnWinGenList::CollectSelectedObjects()
{
    // The selection in its order, each object once; a name's owner joins at the end.
    JnObjOrderedSet pending;
    if (m_fPreselected) {
        for (JnQryObj* p : m_preselection)
            if (JnObj* pObj = p ? p->pobjMakeReal(nullptr) : nullptr) pending.Add(pObj);
    } else if (JnContainer<JnDragObject>* pDragged = rkGetDragObjects()) {
        for (JnDragObject* pItem : *pDragged)
            if (pItem->iGetType() == 1)
                for (JnObj* pObj : pItem->rctGetData()) pending.Add(pObj);
    }
    // A name stands for its owner and is not selected itself.
    for (size_t i = 0; i < pending.size(); ++i) {
        JnObj* pObj = pending[i];
        JnObj* pTop = nullptr;
        JnObj* pStandIn = pObj;
        if (pObj->pkGetObjType() == pk_TYPE_Name) {
            JnObj* pOwner = pobjGetNameOwner(pObj);
            pTop = pobjGetTopLevelObject(pOwner ? pOwner : pObj);
            if (pOwner) {
                pending.Add(pOwner);
                pStandIn = pOwner;
            }
        } else {
            m_selected.Add(pObj);
            pTop = pobjGetTopLevelObject(pObj);
        }
        if (!m_fShowScopedAtTop) {
            m_topLevel.Add(pTop);
            continue;
        }
        if (!pTop) continue;
        if (!m_topLevel.Has(pTop) && !pending.Has(pTop)) pTop = pStandIn;
        m_topLevel.Add(pTop);
    }
}

void JnWinGenList::CollectGivenObjects()
{
    for (JnObj* pObj : m_given) {
        if (pObj->pkGetObjType() == pk_TYPE_Name) {
            JnObj* pOwner = pobjGetNameOwner(pObj);
            m_selected.Add(pOwner);
            m_topLevel.Add(pobjGetTopLevelObject(pOwner ? pOwner : pObj));
            continue;
        }
        m_selected.Add(pObj);
        m_topLevel.Add(pobjGetTopLevelObject(pObj));
    }
}

void JnWinGenList::AddTopLevelEntries(JnContainer<JnBoxEntry>* pTree)
{
    for (JnObj* pObj : m_topLevel) {
        JnGenTreeBoxEntry* pEntry = pkAddEntry(nullptr, pObj, nullptr);
        if (!pEntry) continue;
        pTree->AddToTail(pEntry);
        if (Has(m_toExpand, pObj)) {
            pEntry->FindProps();
            fLoadBranch(pEntry);
        }
    }
    SortContainer(*pTree, CompareGenEntries);
}

void JnWinGenList::LoadInternalFunctions(JnContainer<JnBoxEntry>* pTree)
{
    if (pk_TYPE_Function)
        for (JnObj* p : pk_TYPE_Function->Objects().Elements())
            if (p->fIsStored() && fRulesLibrary(p) && fPassesFilters(p, 0) && fPassesLanguageFilter(p))
                pTree->AddToTail(pkAddEntry(nullptr, p, nullptr));
    SortContainer(*pTree, CompareGenEntries);
}

void JnWinGenList::LoadTopicReferences(JnContainer<JnBoxEntry>* pTree)
{
    if (pk_TYPE_Topic)
        for (JnObj* p : pk_TYPE_Topic->Objects().Elements())
            if (p->fIsStored() && !fIsReferencedTopic(p) && fPassesLanguageFilter(p))
                pTree->AddToTail(pkAddEntry(nullptr, p, nullptr));
    SortContainer(*pTree, CompareGenEntries);
}

void JnWinGenList::CollectSelectedEntries(JnContainer<JnBoxEntry>& result)
{
    std::vector<JnBoxEntry*> stack(m_pTreeBox->rkGetTree().begin(), m_pTreeBox->rkGetTree().end());
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        JnBoxEntry* p = stack.back();
        stack.pop_back();
        if (Has(m_selected, static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject())) result.AddToTail(p);
        std::vector<JnBoxEntry*> children(p->rkGetNextLevel().begin(), p->rkGetNextLevel().end());
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

int JnWinGenList::iCollectScopedDeviceObjects(JnObj* pFunction, std::vector<JnObj*>& visited,
                                              std::vector<JnObj*>& result)
{
    if (!pFunction || Has(visited, pFunction)) return 0;
    visited.push_back(pFunction);
    std::vector<JnObj*> functions{pFunction};
    for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncMetaCallsFnc, pk_VERB_FncGeneratedCallFnc}) {
        std::vector<JnObj*> fresh;
        iCollectCalled(pFunction, fresh, functions, pVerb, 0, 0);
    }
    auto fExternal = [&](JnObj* p) {
        char szType[kNameLen] = "";
        JnGenObj gen(p, pkGetQueryStore(), 0);
        gen.pszGetSysValue(pk_VERB_FncTypeSys, szType);
        return RyStrCmpI(szType, RyResText(kTxtFunctionTypeExternal)) == 0;
    };
    for (size_t i = 0; i < functions.size(); ++i) {
        if (i > 0 && fExternal(functions[i])) continue;
        if (iAddDeviceObjects(functions[i], result) > 2) return static_cast<int>(result.size());
    }
    for (size_t i = 1; i < functions.size(); ++i)
        if (!fExternal(functions[i]) && iCollectScopedDeviceObjects(functions[i], visited, result) > 2) break;
    return static_cast<int>(result.size());
}

int JnWinGenList::iAddDeviceObjects(JnObj* pFunction, std::vector<JnObj*>& result)
{
    RY_ASSERT(pFunction, return 0);
    int fPanel = 0, fReport = 0, fTopic = 0;
    for (JnObj* p : result) {
        fPanel |= p->pkGetObjType() == pk_TYPE_Panel;
        fReport |= p->pkGetObjType() == pk_TYPE_Report;
        fTopic |= p->pkGetObjType() == pk_TYPE_Topic;
    }
    JnObj* pPanel = pkGetPropertyTarget(pFunction, pk_VERB_FncPanelPnl);
    if (pPanel && pPanel->fIsStored() && !fPanel) result.push_back(pPanel);
    JnObj* pReport = pkGetPropertyTarget(pFunction, pk_VERB_FncReportRpt);
    if (pReport && !fReport) result.push_back(pReport);
    // The topic of a panel without one of its own lies in its root element's generation
    // view, which comes with the panels' generation.
    if (pPanel && !fTopic)
        if (JnObj* pTopic = pkGetPropertyTarget(pPanel, pk_VERB_PnlTopicTpc)) result.push_back(pTopic);
    return static_cast<int>(result.size());
}

// ---- branches ----

int JnWinGenList::fLoadBranch(JnBoxEntry* pBoxEntry)
{
    ReloadIfStale();
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(pBoxEntry);
    if (!pEntry) return 0;
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj) return pEntry->pkGetQueryObject() ? fLoadQueryChildren(pEntry) : 0;
    JnObjType* pType = pObj->pkGetObjType();
    std::vector<JnObj*> shown;
    auto* pParent = static_cast<JnGenTreeBoxEntry*>(pEntry->pkGetParent());
    JnObj* pParentObj = pParent ? pParent->pobjGetObject() : nullptr;
    if (m_iTypeFilter == kFilterCallGraph && (pType == pk_TYPE_Package || pType == pk_TYPE_Function) && pParentObj &&
        pParentObj->pkGetObjType() == pk_TYPE_List) {
        for (JnTriple* p = pParentObj->pkGetTriples(); p; p = p->pkNext()) {
            JnObj* pTarget = p->pobjGetTarget();
            if (pTarget && pTarget != pObj && p->fIsVisible(0, nullptr) &&
                p->pkGetVerb() == pTarget->pkGetObjType()->pkGetListVerb())
                AddOnce(shown, pTarget);
        }
    }
    int fAdded = 0;
    int fExpanded = 0;
    int iCounter = 0;
    if (pType == pk_TYPE_Package) {
        const int iBefore = pEntry->rkGetNextLevel().iGetLength();
        ExpandCallGraph(pEntry, shown, pk_VERB_PkgImportsPkg, iCounter);
        fExpanded = pEntry->rkGetNextLevel().iGetLength() > iBefore;
    } else if (m_iTypeFilter == kFilterCallGraph && pType == pk_TYPE_Function) {
        for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncMetaCallsFnc, pk_VERB_FncGeneratedCallFnc})
            ExpandCallGraph(pEntry, shown, pVerb, iCounter);
        fExpanded = 1;
    }
    if (m_iTypeFilter == kFilterTopicReferences) {
        ExpandCallGraph(pEntry, shown, pk_VERB_TpcReferencesTpc, iCounter);
        return 1;
    }
    if (pType == pk_TYPE_SubjectArea) return fLoadContainerMembers(pEntry, 1);
    if (pType == pk_TYPE_Package && !fExpanded) return fLoadPackageMembers(pEntry);
    if (pType == pk_TYPE_List) return fLoadListMembers(pEntry, 1);
    fAdded = fExpanded;
    AddScopedChildren(pEntry, pObj, fAdded);
    if (fLoadVirtualChildren(pEntry, pObj)) fAdded = 1;
    SortChildren(pEntry);
    return fAdded || pEntry->rkGetNextLevel().iGetLength() > 0;
}

void JnWinGenList::AddScopedChildren(JnGenTreeBoxEntry* pEntry, JnObj* pObj, int& fAdded)
{
    std::vector<JnObj*> scoped;
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext())
        if (JnObj* pScoped = p->pkGetObj()) scoped.push_back(pScoped);
    for (JnObj* pScoped : scoped) {
        if (!pScoped->fIsStored() || pScoped->pobjGetScope() != pObj || pEntry->fHasChildFor(pScoped)) continue;
        if (!fPassesFilters(pScoped, 0) && !fHasShownDescendant(pScoped)) continue;
        ExpandNewChild(pkAddEntry(pEntry, pScoped, nullptr));
        fAdded = 1;
    }
}

int JnWinGenList::fLoadListMembers(JnGenTreeBoxEntry* pEntry, int fCreate)
{
    JnObj* pList = pEntry->pobjGetObject();
    if (!pList) return 0;
    const int fAllStatus = RyStrCmpI(m_szStatusFilter, RyResText(kTxtAll)) == 0;
    std::vector<JnObj*> members;
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
        JnObj* pTarget = p->pobjGetTarget();
        if (!pTarget || p->pkGetVerb() != pTarget->pkGetObjType()->pkGetListVerb() || !fIsShownMember(p)) continue;
        if (!fAllStatus && pTarget->pkGetObjType() != pk_TYPE_List) {
            std::string strStatus;
            for (JnTriple* s = p->pkGetTriples(); s && strStatus.empty(); s = s->pkNext())
                if (s->pkGetVerb() == pk_VERB_TrpStatusSys && s->fIsVisible(0, nullptr) && s->pobjGetTarget())
                    strStatus = s->pobjGetTarget()->pszGetName() ? s->pobjGetTarget()->pszGetName() : "";
            if (RyStrCmpI(strStatus.c_str(), m_szStatusFilter) != 0) continue;
        }
        if (!fCreate) return 1;
        members.push_back(pTarget);
    }
    for (JnObj* p : members) ExpandNewChild(pkAddEntry(pEntry, p, nullptr));
    SortChildren(pEntry);
    return !members.empty();
}

int JnWinGenList::fLoadContainerMembers(JnGenTreeBoxEntry* pEntry, int fCreate)
{
    JnObj* pContainer = pEntry->pobjGetObject();
    if (!pContainer) return 0;
    std::vector<JnObj*> members;
    for (JnTriple* p = pContainer->pkGetTriples(); p; p = p->pkNext()) {
        if (!fIsShownMember(p)) continue;
        if (!fCreate) return 1;
        if (!pEntry->fHasChildFor(p->pobjGetTarget())) AddOnce(members, p->pobjGetTarget());
    }
    for (JnObj* p : members) ExpandNewChild(pkAddEntry(pEntry, p, nullptr));
    SortChildren(pEntry);
    return !members.empty();
}

int JnWinGenList::fLoadPackageMembers(JnGenTreeBoxEntry* pEntry)
{
    if (fIsCOMWrapperPackage(pEntry->pobjGetObject())) return 0;
    return fLoadContainerMembers(pEntry, 1);
}

int JnWinGenList::fLoadQueryChildren(JnGenTreeBoxEntry* pEntry)
{
    JnQryObj* pQry = pEntry->pkGetQueryObject();
    if (!pQry) return 0;
    JnContainer<JnQryObj> scoped;
    pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
    int fAdded = 0;
    for (JnQryObj* p : scoped) {
        JnObj* pBase = p->pobjGetBaseReal();
        if (!pBase || !(fPassesFilters(pBase, 1) || fHasShownDescendant(pBase))) continue;
        ExpandNewChild(pkAddEntry(pEntry, nullptr, p));
        fAdded = 1;
    }
    SortChildren(pEntry);
    return fAdded;
}

void JnWinGenList::ExpandCallGraph(JnGenTreeBoxEntry* pEntry, std::vector<JnObj*>& shown, JnVerb* pVerb, int& iCounter)
{
    if (iCounter > kMaxCallDepth) {
        ErrorLog(kMsgBuildExpansion, RyResText(kTxtExpansionCallCycle));
        return;
    }
    JnObj* pObj = pEntry->pobjGetObject();
    std::vector<JnObj*> visited, called;
    iCollectCalled(pObj, visited, called, pVerb, 0, 0);
    if (called.empty()) return;
    AddOnce(shown, pObj);
    for (JnObj* p : called) {
        if (Has(shown, p) || (p->fIsFromLibrary() && !m_fShowLibrary)) continue;
        shown.push_back(p);
        JnGenTreeBoxEntry* pChild = pkAddEntry(pEntry, p, nullptr);
        if (!m_fFullExpansion || !pChild) continue;
        ++iCounter;
        ExpandCallGraph(pChild, shown, pVerb, iCounter);
        if (iCounter > kMaxCallDepth) break;
    }
    SortChildren(pEntry);
}

// ---- paths of entries ----

char* JnWinGenList::pszGetImplName(JnObj* pObj, char* pszBuffer, JnObjType* pType)
{
    *pszBuffer = '\0';
    if (!pObj) return pszBuffer;
    JnObjType* pOwn = pObj->pkGetObjType();
    if (pOwn == pk_TYPE_Panel || pOwn == pk_TYPE_Page || pOwn == pk_TYPE_Report) {
        pszGetScopeImplName(pObj, pszBuffer);
        return pszBuffer;
    }
    JnObjType* pUse = pType ? pType : pOwn;
    JnVerb* pVerb = pUse ? pUse->GetImplVerb() : nullptr;
    if (!pVerb) return pszBuffer;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    return gen.pszGetSysValue(pVerb, pszBuffer);
}

char* JnWinGenList::pszGetScopeImplName(JnObj* pObj, char* pszBuffer)
{
    *pszBuffer = '\0';
    JnObj* pScope = pObj ? pObj->pobjGetScope() : nullptr;
    if (!pScope) return nullptr;
    JnVerb* pVerb = pScope->pkGetObjType() ? pScope->pkGetObjType()->GetImplVerb() : nullptr;
    if (!pVerb) return pszBuffer;
    JnGenObj gen(pScope, pkGetQueryStore(), 0);
    return gen.pszGetSysValue(pVerb, pszBuffer);
}

char* JnWinGenList::pszGetSourcePath(JnObj* pObj, char* pszBuffer, JnObj* pOwner)
{
    *pszBuffer = '\0';
    if (!pObj || !m_pOptions) return nullptr;
    char szImpl[kNameLen];
    pszGetImplName(!pOwner || pObj->pkGetObjType() == pk_TYPE_Topic ? pObj : pOwner, szImpl, nullptr);
    if (!*szImpl) return nullptr;
    JnImplObj* pImpl = m_pOptions->FindImplObj(pObj, szImpl);
    if (!pImpl) return nullptr;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    RyString strName;
    if (pOwner || !m_fNameAllocatorReady) {
        char szFile[RY_MAX_PATH] = "";
        gen.pszGetFileName(szFile, pOwner);
        strName = szFile;
    } else {
        JnObj* pFileName = nullptr;
        if (JnVerb* pVerb = gen.pkGetFileNameVerb())
            for (JnTriple* p = pObj->pkGetTriples(); p && !pFileName; p = p->pkNext())
                if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) pFileName = p->pobjGetTarget();
        if (!pFileName || !pFileName->pszGetName()) return nullptr;
        strName = pFileName->pszGetName();
    }
    // The name the generator wrote the file under (a COM wrapper package's is never cut).
    if (fIsCOMWrapperPackage(pObj))
        strName = JnCleanFileName(strName.c_str()).c_str();
    else
        strName = JnGenFileName(pObj, pImpl, strName.c_str()).c_str();
    RyString strFolder = sResolveBuildFolder(pImpl->GetSourceDir()).c_str();
    RyString strExt = pImpl->GetSrcFileExt();
    char szLanguage[kNameLen] = "";
    if (pObj->pkGetObjType() == pk_TYPE_Function) gen.pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    auto PackagePath = [&]() {
        RyString strPackage;
        RyFncPackage(pObj).GetPackageName(strPackage);
        strPackage.ReplaceAllString(".", "/");
        return strPackage;
    };
    int fPanelFile = 0;
    if (RyStrCmpI(szLanguage, RyResText(kTxtJava)) == 0) {
        strName += "_RyFnc";
        strFolder = strFolder + "/Src/" + PackagePath();
    } else if (RyStrCmpI(szLanguage, "C#") == 0) {
        strFolder = strFolder + "/Src/" + PackagePath();
        struct stat st {};
        fPanelFile = stat((strFolder + "/" + strName + "_RyPnl.xaml.cs").c_str(), &st) == 0;
        strName += fPanelFile ? "_RyPnl" : "_RyFnc";
    }
    if (fIsEJBConnectorPackage(pObj)) {
        if (pszGetBuildOption("Java Connector Generation", "Use object names", "Y") == "Y")
            strName = sMakeIdentifier(pObj->pszGetName());
        strFolder = strFolder + "/Src/";
        strName += "Jar";
        strExt = "xml";
    } else if (fIsServiceWrapperPackage(pObj)) {
        strFolder = strFolder + "/Src/" + sMakeIdentifier(pObj->pszGetName());
        strExt = "cs";
    } else if (fPanelFile) {
        strExt = "xaml.cs";
    }
    std::string strPath = strFolder.str();
    if (!strPath.empty() && strPath.back() != '/') strPath += '/';
    strPath += strName.str() + "." + strExt.str();
    struct stat st {};
    if (strPath.size() >= static_cast<size_t>(RY_MAX_PATH) || stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    std::strcpy(pszBuffer, strPath.c_str());
    return pszBuffer;
}

char* JnWinGenList::pszGetEntrySourcePath(JnGenTreeBoxEntry* pEntry, char* pszBuffer)
{
    *pszBuffer = '\0';
    if (!pEntry || !pEntry->pobjGetObject() || !pEntry->fIsGeneratable()) return nullptr;
    JnObj* pObj = pEntry->pobjGetObject();
    JnObj* pOwner = pObj->pkGetObjType() == pk_TYPE_Topic ? pEntry->pobjGetScopedBuildOwner() : nullptr;
    return pszGetSourcePath(pObj, pszBuffer, pOwner);
}

namespace {
bool IsFile(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder of a path with its "/", its name and its extension with the ".".
void SplitPath(const std::string& strPath, std::string& strFolder, std::string& strName, std::string& strExt)
{
    const size_t iSlash = strPath.rfind('/');
    strFolder = iSlash == std::string::npos ? "" : strPath.substr(0, iSlash + 1);
    const std::string strFile = iSlash == std::string::npos ? strPath : strPath.substr(iSlash + 1);
    const size_t iDot = strFile.rfind('.');
    strName = iDot == std::string::npos || iDot == 0 ? strFile : strFile.substr(0, iDot);
    strExt = iDot == std::string::npos || iDot == 0 ? "" : strFile.substr(iDot);
}

std::string WithSlash(std::string str)
{
    if (!str.empty() && str.back() != '/') str += '/';
    return str;
}

std::string PackagePath(JnObj* pFunction)
{
    RyString strPackage;
    RyFncPackage(pFunction).GetPackageName(strPackage);
    strPackage.ReplaceAllString(".", "/");
    return strPackage.str();
}

// The model's name: the build file's name without its folder and extension.
std::string ModelName()
{
    char szPath[RY_MAX_PATH] = "";
    std::string strFolder, strName, strExt;
    SplitPath(pszGetBuildFilePath(szPath), strFolder, strName, strExt);
    return strName;
}

bool Answer(const std::string& strPath, char* pszBuffer)
{
    if (strPath.size() >= static_cast<size_t>(RY_MAX_PATH) || !IsFile(strPath)) return false;
    std::strcpy(pszBuffer, strPath.c_str());
    return true;
}
} // namespace

char* JnWinGenList::pszGetProgramPath(JnGenTreeBoxEntry* pEntry, char* pszBuffer)
{
    *pszBuffer = '\0';
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    if (!pObj || !m_pOptions) return nullptr;
    const int fFunction = pObj->pkGetObjType() == pk_TYPE_Function;
    if (!fFunction && pObj->pkGetObjType() != pk_TYPE_Topic) return nullptr;
    char szImpl[kNameLen];
    if (!*pszGetImplName(pObj, szImpl, nullptr)) return nullptr;
    JnImplObj* pImpl = m_pOptions->FindImplObj(pObj, szImpl);
    char szSource[RY_MAX_PATH];
    if (!pImpl || !pszGetEntrySourcePath(pEntry, szSource)) return nullptr;
    std::string strFolder, strName, strExt;
    SplitPath(szSource, strFolder, strName, strExt);
    const int fJava = fFunction && RyStrCmpI(szImpl, RyResText(kTxtJava)) == 0;
    const int fCSharp = fFunction && RyStrCmpI(szImpl, "C#") == 0;
    const std::string strTarget =
        pImpl->Get32bitTarDir().IsEmpty() ? "" : sResolveBuildFolder(pImpl->Get32bitTarDir().c_str());
    if (!strTarget.empty()) {
        std::string strFile = strName;
        if (fCSharp) {
            char szFile[RY_MAX_PATH] = "";
            JnGenObj(pObj, pkGetQueryStore(), 0).pszGetFileName(szFile, nullptr);
            strFile = szFile;
        }
        const std::string strMoved = WithSlash(strTarget) + (fJava || fCSharp ? "Bld/" : "") + strFile + strExt;
        SplitPath(strMoved, strFolder, strName, strExt);
    }
    if (fJava)
        return Answer(strFolder + WithSlash(PackagePath(pObj)) + strName + ".class", pszBuffer) ? pszBuffer : nullptr;
    const char* pszSection = fCSharp ? "CSharp build" : "32-bit Options";
    const std::string strConfig = pszGetBuildOption(pszSection, "Debug", "0") != "0" ? "Debug/" : "Release/";
    // An executable has no extension here, and a library is a shared object.
    const std::string strBuilt = strFolder + strConfig + strName;
    if (Answer(fFunction ? strBuilt : strBuilt + ".hlp", pszBuffer)) return pszBuffer;
    if (fFunction && Answer(strBuilt + ".so", pszBuffer)) return pszBuffer;
    if (!fCSharp) return nullptr;
    const std::string strSearch =
        WithSlash(pszGetBuildOption("C#Fnc", "sourcedir", "").str()) + "Src/" + WithSlash(PackagePath(pObj));
    char szFile[RY_MAX_PATH] = "";
    JnGenObj(pObj, pkGetQueryStore(), 0).pszGetFileName(szFile, nullptr);
    std::error_code ec;
    bool fMatch = false;
    for (std::filesystem::directory_iterator it(strSearch, ec), end; !ec && it != end && !fMatch; it.increment(ec)) {
        const std::string strEntry = it->path().filename().string();
        fMatch = strEntry.size() >= 3 && strEntry.compare(0, std::strlen(szFile), szFile) == 0 &&
                 strEntry.compare(strEntry.size() - 3, 3, ".cs") == 0;
    }
    if (!fMatch) return nullptr;
    const std::string strLibrary =
        pszGetBuildOption("CSharp build", "DefaultCodeLibraryName", ModelName().c_str()).str();
    return Answer(strFolder + strConfig + strLibrary + ".so", pszBuffer) ? pszBuffer : nullptr;
}

void CollectWebSourceFiles(const char* pszName, const char*, JnContainer<RyString>& result)
{
    static const struct {
        const char* pszSection;
        const char* pszExt;
    } kWebSources[] = {{"WebSourceHTM", ".htm"}, {"WebSourceWML", ".wml"}, {"WebSourceXML", ".XML"}};
    for (const auto& web : kWebSources) {
        const RyString strFolder = pszGetBuildOption(web.pszSection, "sourcedir", "");
        if (strFolder.IsEmpty()) continue;
        // The value names the folder itself; its case is kept, only the extension is upper case.
        const std::string strPath = WithSlash(strFolder.str()) + (pszName ? pszName : "") + web.pszExt;
        if (IsFile(strPath)) result.AddToTail(new RyString(strPath.c_str()));
    }
}

char* pszGetFunctionPackage(JnObj* pFunction)
{
    static RyString s_strPackage;
    s_strPackage = "";
    if (pFunction) RyFncPackage(pFunction).GetPackageName(s_strPackage);
    return const_cast<char*>(s_strPackage.c_str());
}

int fDiffersFromChar(const char* psz, char c) { return !psz || psz[0] != c || psz[1] != '\0'; }

JnObj* JnWinGenList::pkGetPropertyTarget(JnObj* pObj, JnVerb* pVerb)
{
    RY_ASSERT(pVerb, return nullptr);
    if (!pObj) return nullptr;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(pObj) : nullptr;
    if (!pQry) return nullptr;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* p : triples)
        if (JnQryObj* pTarget = p->pkGetTarget()) return pTarget->pobjGetBaseReal();
    return nullptr;
}

// ---- commands ----

namespace {
struct CommandValue {
    int iCommand;
    const char* pszValue;
};
const CommandValue kLanguageCommands[] = {
    {kCmdGenLanguageAny, "Any"},
    {kCmdGenLanguageCSharp, "C#"},
    {kCmdGenLanguageDds, "DDS"},
    {kCmdGenLanguageHpux, "HPUXC"},
    {kCmdGenLanguageJava, "Java"},
    {kCmdGenLanguageJdbc, "JDBC"},
    {kCmdGenLanguageJdbcOracle, "JDBCOracle"},
    {kCmdGenLanguageOdbc, "ODBC"},
    {kCmdGenLanguageOdbcWinNT, "ODBCWinNT"},
    {kCmdGenLanguageOracle, "Oracle"},
    {kCmdGenLanguageOracleWinNT, "OracleWinNT"},
    {kCmdGenLanguageRpg400, "RPG400"},
    {kCmdGenLanguageRpgIV, "RPGIV"},
    {kCmdGenLanguageRtf, "RTF"},
    {kCmdGenLanguageSqlRpg400, "SQLRPG400"},
    {kCmdGenLanguageSqlRpgIV, "SQLRPGIV"},
    {kCmdGenLanguageUim, "UIM"},
    {kCmdGenLanguageWinC, "WinC"},
    {kCmdGenLanguageWinNTC, "WinNTC"},
};
struct CommandText {
    int iCommand;
    int iText;
};
const CommandText kStatusCommands[] = {
    {kCmdGenStatusModified, kTxtModifiedStatus},
    {kCmdGenStatusGenerated, kTxtGeneratedStatus},
    {kCmdGenStatusFailedGeneration, kTxtFailedGenerationStatus},
    {kCmdGenStatusBuilt, kTxtBuiltStatus},
    {kCmdGenStatusFailedBuild, kTxtFailedBuildStatus},
    {kCmdGenStatusTesting, kTxtTestingStatus},
    {kCmdGenStatusFailedTesting, kTxtFailedTestingStatus},
    {kCmdGenStatusCompleted, kTxtCompletedStatus},
    {kCmdGenStatusAll, kTxtAll},
};
struct CommandFilter {
    int iCommand;
    int iFilter;
};
const CommandFilter kTypeCommands[] = {
    {kCmdGenFilterAll, JnWinGenList::kFilterAll},
    {kCmdGenFilterTablesAndViews, JnWinGenList::kFilterTablesAndViews},
    {kCmdGenFilterFunctions, JnWinGenList::kFilterFunctions},
    {kCmdGenFilterTopics, JnWinGenList::kFilterTopics},
    {kCmdGenFilterCallGraph, JnWinGenList::kFilterCallGraph},
    {kCmdGenFilterInternals, JnWinGenList::kFilterInternals},
    {kCmdGenFilterTopicReferences, JnWinGenList::kFilterTopicReferences},
};
// The items whose windows or systems do not exist here: greyed whatever the selection.
const int kUnbuiltItems[] = {kCmdGenDebugger,         kCmdGenViewSource,    kCmdGenSelectSourceEditor,
                             kCmdGenSelectHtmlEditor, kCmdShowAS400Jobs,    kCmdWinNTBuild,
                             kCmdPackageEjbConnector, kCmdEjbConnectorStep, kCmdEjbConnectorLast};
// The items a menu opening disables before the selection enables them.
const int kSelectionItems[] = {kCmdDetails,
                               kCmdNarrative,
                               kCmdGenMakeReal,
                               kCmdEditor,
                               kCmdObjectPropertiesEditor,
                               kCmdInheritancePath,
                               kCmdDependencies,
                               kCmdAddToList,
                               kCmdObjectInformation,
                               kCmdInspect,
                               kCmdDifference,
                               kCmdGenListGenerate,
                               kCmdGenListBuild,
                               kCmdGenListGenerateAndBuild,
                               kCmdJavaHelpMap,
                               kCmdCompileSelectedOnly,
                               kCmdJarBatchFile,
                               kCmdPackageEjbConnector,
                               kCmdEjbConnectorStep,
                               kCmdGenCreateExe,
                               kCmdGenRun,
                               kCmdGenAutoRun,
                               kCmdGenViewSource,
                               kCmdGenViewWinCSummary,
                               kCmdGenClearWinCSummary,
                               kCmdGenViewWinNTCSummary,
                               kCmdGenClearWinNTCSummary,
                               kCmdGenViewJavaSummary,
                               kCmdGenClearJavaSummary,
                               kCmdGenViewCSharpSummary,
                               kCmdGenClearCSharpSummary,
                               kCmdGenViewMessageFile,
                               kCmdGenViewFieldValues,
                               kCmdDisconnectSystemI,
                               kCmdDisconnectWinNT,
                               kCmdGenDebugger};
// The items of the pop-up menu that the selection enables.
const int kPopUpItems[] = {kCmdDetails,
                           kCmdNarrative,
                           kCmdGenMakeReal,
                           kCmdEditor,
                           kCmdObjectPropertiesEditor,
                           kCmdInheritancePath,
                           kCmdDependencies,
                           kCmdAddToList,
                           kCmdObjectInformation,
                           kCmdInspect,
                           kCmdDifference,
                           kCmdGenListGenerate,
                           kCmdGenListBuild,
                           kCmdCompileSelectedOnly,
                           kCmdJarBatchFile,
                           kCmdGenListGenerateAndBuild,
                           kCmdJavaHelpMap,
                           kCmdGenCreateExe,
                           kCmdGenRun,
                           kCmdGenAutoRun,
                           kCmdGenViewSource,
                           kCmdGenDebugger};
// The options commands with the string of the page each starts on. Only the preferences
// page has a name of its own; the others open the sheet as the options item does.
const CommandText kOptionsCommands[] = {{33108, kTxtGenBuildOptions},
                                        {33163, kTxtBldPrefPageName},
                                        {33235, kTxtGenBuildOptions},
                                        {33259, kTxtGenBuildOptions},
                                        {33271, kTxtGenBuildOptions},
                                        {33272, kTxtGenBuildOptions},
                                        {33273, kTxtGenBuildOptions},
                                        {33274, kTxtGenBuildOptions},
                                        {33284, kTxtGenBuildOptions},
                                        {33294, kTxtGenBuildOptions},
                                        {kCmdGenBuildOptions, kTxtGenBuildOptions}};
// The disconnect commands with their system type letters.
const CommandFilter kDisconnectCommands[] = {
    {kCmdDisconnectSystemI, 'A'}, {kCmdDisconnectHpux, 'U'}, {kCmdDisconnectWinNT, 'N'}, {kCmdDisconnectJava, 'J'}};
} // namespace

namespace {
// The build summaries' and the AS/400 file sources' items: enabled when their file exists.
const int kSummaryItems[] = {kCmdGenViewWinCSummary,    kCmdGenClearWinCSummary,   kCmdGenViewWinNTCSummary,
                             kCmdGenClearWinNTCSummary, kCmdGenViewJavaSummary,    kCmdGenClearJavaSummary,
                             kCmdGenViewCSharpSummary,  kCmdGenClearCSharpSummary, kCmdGenViewHPUXLog,
                             kCmdGenClearHPUXLog,       kCmdGenViewMessageFile,    kCmdGenViewFieldValues};

// The operations: each command with its operation number.
const CommandFilter kOperationCommands[] = {{kCmdGenListGenerate, 0}, {kCmdGenerate, 0},
                                            {kCmdGenListBuild, 1},    {kCmdGenListGenerateAndBuild, 2},
                                            {kCmdGenCreateExe, 4},    {kCmdCompileSelectedOnly, 5},
                                            {kCmdJavaHelpMap, 6},     {kCmdJarBatchFile, 7}};
} // namespace

void JnWinGenList::SetLanguageFilter(const char* pszLanguage)
{
    fJnSafeCopy(m_szLanguageFilter, pszLanguage ? pszLanguage : "", sizeof m_szLanguageFilter);
}

int JnWinGenList::fSetStatusFilter(const char* pszStatus)
{
    if (RyStrCmpI(m_szStatusFilter, pszStatus ? pszStatus : "") == 0) return 0;
    fJnSafeCopy(m_szStatusFilter, pszStatus ? pszStatus : "", sizeof m_szStatusFilter);
    return 1;
}

void JnWinGenList::ToggleIntOption(int& fFlag, int iOption)
{
    fFlag = !fFlag;
    JnIntOptions::SetIntOption(iOption, fFlag);
}

void JnWinGenList::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    // A list that another window made stale reloads; a command on its selection then does
    // nothing, as the entry it was given for may be gone.
    const int fWasStale = fIsStale();
    ReloadIfStale();
    for (const CommandFilter& c : kTypeCommands)
        if (c.iCommand == iId) {
            m_iTypeFilter = c.iFilter;
            Reload(0);
            return;
        }
    for (const CommandValue& c : kLanguageCommands)
        if (c.iCommand == iId) {
            SetLanguageFilter(c.pszValue);
            Reload(0);
            return;
        }
    for (const CommandText& c : kStatusCommands)
        if (c.iCommand == iId) {
            if (fSetStatusFilter(RyResText(c.iText))) Reload(0);
            return;
        }
    for (const CommandText& c : kOptionsCommands)
        if (c.iCommand == iId) {
            ShowOptionsDialog(c.iText);
            return;
        }
    for (const CommandFilter& c : kDisconnectCommands)
        if (c.iCommand == iId) {
            DisconnectSystem(c.iFilter);
            return;
        }
    switch (iId) {
    case kCmdRefresh: Reload(0); return;
    case kCmdGenReload:
    case kCmdGenCollapseAll:
    case kCmdReloadFromScratch: Reload(1); return;
    case kCmdGenFullExpansion: m_fFullExpansion = !m_fFullExpansion; return;
    case kCmdShowLibraryObjects:
        ToggleIntOption(m_fShowLibrary, kShowLibraryOption);
        Reload(0);
        return;
    case kCmdShowScopedAtTop:
        ToggleIntOption(m_fShowScopedAtTop, kShowScopedOption);
        Reload(0);
        return;
    case kCmdGenShowOnlyEdited:
        SetDefault("Build", "ShowModSinceGen", GetDefault("Build", "ShowModSinceGen", 0) ? 0 : 1);
        Reload(0);
        return;
    case kCmdMakeOutOfDate: fMakeOutOfDate(); return;
    default: break;
    }
    if (fSummaryCommand(iId)) return;
    if (fHostFileCommand(iId)) return;
    int fSelectionCommand = 0;
    for (const CommandFilter& c : kOperationCommands) fSelectionCommand = fSelectionCommand || c.iCommand == iId;
    for (int i : {kCmdEditor, kCmdGenEditorEnter, kCmdDetails, kCmdInspect, kCmdGenMakeReal, kCmdNarrative,
                  kCmdObjectInformation, kCmdDifference, kCmdObjectPropertiesEditor, kCmdInheritancePath,
                  kCmdModelEditorOnObject, kCmdObjectHelp, kCmdDependencies, kCmdAddToList, kCmdGenRun, kCmdGenAutoRun})
        fSelectionCommand = fSelectionCommand || i == iId;
    if (fSelectionCommand && fWasStale) return;
    switch (iId) {
    case kCmdEditor:
    case kCmdGenEditorEnter: fEditSelected(); return;
    case kCmdDetails: fShowSelectedDetails(); return;
    case kCmdInspect: InspectSelected(); return;
    case kCmdGenMakeReal: MakeSelectedReal(); return;
    default: break;
    }
    if (fRunCommand(iId)) return;
    if (fObjectCommand(iId)) return;
    for (const CommandFilter& c : kOperationCommands)
        if (c.iCommand == iId) {
            RunOperation(c.iFilter);
            return;
        }
    JnWinMDIChild::MenuCommand(evt);
}

void JnWinGenList::MenuInit(MenuInitEvt& evt)
{
    JnWinMDIChild::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    ReloadIfStale();
    pMenu->CheckItem(kCmdGenFullExpansion, m_fFullExpansion);
    for (const CommandFilter& c : kTypeCommands) pMenu->CheckItem(c.iCommand, c.iFilter == m_iTypeFilter);
    for (const CommandValue& c : kLanguageCommands)
        pMenu->CheckItem(c.iCommand, std::strcmp(c.pszValue, m_szLanguageFilter) == 0);
    for (const CommandText& c : kStatusCommands)
        pMenu->CheckItem(c.iCommand, std::strcmp(RyResText(c.iText), m_szStatusFilter) == 0);
    pMenu->CheckItem(kCmdShowScopedAtTop, m_fShowScopedAtTop);
    pMenu->CheckItem(kCmdShowLibraryObjects, m_fShowLibrary);
    pMenu->CheckItem(kCmdGenShowOnlyEdited, GetDefault("Build", "ShowModSinceGen", 0) != 0);
    // A menu that opens looks at the files afresh.
    SetCommandStates([pMenu](int iId, int fEnable) { pMenu->EnableItem(iId, fEnable); }, 0);
    UpdateBar();
}

namespace {
// The conversation of the system type letter as it stands: none is made or connected here.
RyConversation* pkExistingConversation(int cSystemType)
{
    if (!fHaveConversationManager()) return nullptr;
    RyConversation* pFirst = nullptr;
    for (const auto& p : pkGetConversationManager(0)->rkGetConversations()) {
        if (p->cSystemType() != cSystemType) continue;
        if (p->fActive()) return p.get();
        if (!pFirst) pFirst = p.get();
    }
    return pFirst;
}

// Whether the system's conversation is connected: no conversation connects until the host
// conversations exist.
int fConversationConnected(int cSystemType)
{
    RyConversation* pConv = pkExistingConversation(cSystemType);
    return pConv && pConv->fConnected();
}
} // namespace

void JnWinGenList::SetCommandStates(const EnableFn& enable, int fIdle)
{
    for (int iId : kSelectionItems) enable(iId, 0);
    SetSelectionStates(enable, fIdle);
    enable(kCmdDisconnectSystemI, fConversationConnected('A'));
    enable(kCmdDisconnectWinNT, fConversationConnected('N'));
    // The summaries with the remembered bits in idle updates; the AS/400 file sources are
    // looked for outside them only.
    for (int iId : kSummaryItems) enable(iId, fSummaryCommandEnabled(iId, fIdle));
    for (int iId : kUnbuiltItems) enable(iId, 0);
}

void JnWinGenList::ActivateBars(int fShow)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    pFrame->ActivateBar(kCmdBarGenAndBuild, fShow);
    if (fShow) UpdateBar();
}

void JnWinGenList::UpdateBar()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnWinToolBar* pBar =
        pFrame && pFrame->pkGetActiveChild() == this ? pFrame->GetToolBar(kCmdBarGenAndBuild) : nullptr;
    if (!pBar) return;
    // The bar's update is the idle one: what the states do not name stays enabled.
    for (int i = 0; i < pBar->GetButtonCount(); ++i)
        if (const int iId = pBar->GetButtonID(i)) pBar->EnableButton(iId, 1);
    SetCommandStates([pBar](int iId, int fEnable) { pBar->EnableButton(iId, fEnable); }, 1);
    pBar->CheckButton(kCmdGenShowOnlyEdited, GetDefault("Build", "ShowModSinceGen", 0) != 0);
}

int JnWinGenList::fOperationEnabled(int iId)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (!selected.iGetLength()) return 0;
    switch (iId) {
    case kCmdGenListGenerate:
    case kCmdGenerate:
    case kCmdGenListBuild:
    case kCmdGenListGenerateAndBuild: return fAnySelected(&JnGenTreeBoxEntry::fIsExtracted);
    case kCmdGenCreateExe: return fAllSelected(&JnGenTreeBoxEntry::fCanCreateExe);
    case kCmdJavaHelpMap: return fAllSelected(&JnGenTreeBoxEntry::fIsTopic);
    case kCmdCompileSelectedOnly:
    case kCmdJarBatchFile: return fAllSelected(&JnGenTreeBoxEntry::fIsJavaFunction);
    default: return 0;
    }
}

void JnWinGenList::SetSelectionMenuStates(Menu* pMenu, int fIdle)
{
    SetSelectionStates([pMenu](int iId, int fEnable) { pMenu->EnableItem(iId, fEnable); }, fIdle);
}

void JnWinGenList::SetSelectionStates(const EnableFn& enable, int fIdle)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (!selected.iGetLength()) return;
    enable(kCmdGenAutoRun, fAnySelected(&JnGenTreeBoxEntry::fCanAutoRun));
    for (const CommandFilter& c : kOperationCommands) enable(c.iCommand, fOperationEnabled(c.iCommand));
    JnGenTreeBoxEntry* pCurrent = pkGetOneSelectedEntry();
    const int fSingle = pCurrent != nullptr;
    JnObj* pObj = fSingle ? pCurrent->pobjGetObject() : nullptr;
    if (pObj && fIsEJBConnectorPackage(pObj)) {
        enable(kCmdPackageEjbConnector, 1);
        enable(kCmdEjbConnectorStep, 1);
    }
    enable(kCmdInspect, fAnySelected(&JnGenTreeBoxEntry::fHasObject));
    enable(kCmdGenMakeReal, fAnySelected(&JnGenTreeBoxEntry::fIsQueryOnly));
    if (fSingle && (pObj || pCurrent->pkGetQueryObject())) {
        enable(kCmdDetails, 1);
        if (pCurrent->fIsExtracted()) {
            // A query object's editor is asked of its real object; it is made real only
            // when the command runs.
            enable(kCmdEditor, fEditorEnabled());
            for (int iId : {kCmdObjectPropertiesEditor, kCmdInheritancePath, kCmdDependencies}) enable(iId, 1);
        }
    }
    if (!pObj) return;
    if (pCurrent->fIsExtracted()) {
        enable(kCmdNarrative, pObj->fHasNarrative());
        enable(kCmdAddToList, 1);
    }
    enable(kCmdObjectInformation, 1);
    enable(kCmdDifference, pk_APP && pk_APP->pkGrpMdl);
    const int fRun = fRunEnabled(fIdle);
    enable(kCmdJarBatchFile, pCurrent->fIsJavaFunction() && fSourceFound());
    enable(kCmdGenViewSource, fSourceFound());
    enable(kCmdGenRun, fRun);
}

int JnWinGenList::fEditorEnabled()
{
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    if (!pEntry || !pEntry->fIsExtracted()) return 0;
    JnObj* pObj = pEntry->pobjGetRealObject();
    return pObj && pObj->iCanEditDiagram();
}

void JnWinGenList::DoPopUp(Point point)
{
    ReloadIfStale();
    Menu* pPopup = pGetPopUp();
    if (!pPopup) return;
    const EnableFn enable = [pPopup](int iId, int fEnable) { pPopup->EnableItem(iId, fEnable); };
    for (int iId : kPopUpItems) enable(iId, 0);
    SetSelectionStates(enable, 0);
    enable(kCmdCompileSelectedOnly, fAllSelected(&JnGenTreeBoxEntry::fIsJavaFunction));
    for (int iId : kUnbuiltItems) enable(iId, 0);
    Menu* pEntryMenu = pPopup->GetSubMenu(0);
    PopUp(pEntryMenu ? pEntryMenu : pPopup, m_pTreeBox->ControlHandle(), this, POINT{point.x(), point.y()});
}

int JnWinGenList::fEditSelected()
{
    ReloadIfStale();
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    if (!pEntry) return 0;
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj && pEntry->pkGetQueryObject()) pObj = pEntry->pobjMakeReal();
    if (!pObj || !pObj->iCanEditDiagram()) return 0;
    pObj->EditDiagram();
    if (JnWinMDIBase* pFrame = pk_APP ? pk_APP->pkMainFrame : nullptr) pFrame->SetFocus();
    return 1;
}

void JnWinGenList::ListBoxClk(ControlEvt& evt)
{
    JnWinBuildList::ListBoxClk(evt);
    ReloadIfStale();
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    POINT pt{};
    if (!pEntry || !m_pTreeBox->fGetDblClkPoint(pt)) return;
    const int iIndex = m_pTreeBox->GetIndexFromEntry(pEntry);
    RECT rc{};
    if (iIndex < 0 || !m_pListBox->GetItemRect(iIndex, rc)) return;
    pt.x += CalcScrolledOffset(m_pTreeBox->ControlHandle());
    m_pTreeBox->CalcTextRect(nullptr, pEntry, rc);
    if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) fEditSelected();
}

void JnWinGenList::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    // A stale list draws nothing that may have gone; it reloads from the message loop.
    if (fIsStale()) {
        if (!m_fReloadPosted) {
            m_fReloadPosted = 1;
            PostMessage(kStaleListMessage);
        }
        return;
    }
    JnWinBuildList::OwnerDraw(pDraw);
}

void JnWinGenList::UserEvent(Event& evt)
{
    if (evt.Message() == kStaleListMessage) {
        m_fReloadPosted = 0;
        ReloadIfStale();
    } else if (evt.Message() == kRunOperationMessage) {
        RunOperation(static_cast<int>(evt.WParam()));
    }
}

LONG JnWinGenList::QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData)
{
    return iCommand == 1 ? m_pTreeBox->QAPartnerCommand(hSender, iCommand, lDataLen, pData) : -1;
}

void JnWinGenList::PressedIns() { RyGetModalService()->Beep(); }

void JnWinGenList::PressedDel() { RyGetModalService()->Beep(); }

void JnWinGenList::Close(Event& evt)
{
    // No window registers in the list of open lists, so none stores its place here: the
    // editors' placement keeps it.
    JnWinMDIChild::Close(evt);
}

int JnWinGenList::CanDrag()
{
    ReloadIfStale();
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    int iAdded = 0;
    for (JnBoxEntry* p : selected)
        if (JnObj* pObj = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject()) {
            AddDragObject(1, pObj);
            ++iAdded;
        }
    return iAdded;
}

int JnWinGenList::fCanDrop(POINT pt)
{
    JnWinBuildList::fCanDrop(pt);
    JnContainer<JnDragObject>* pDragged = rkGetDragObjects();
    if (!pDragged) return 0;
    int fAny = 0;
    for (JnDragObject* pItem : *pDragged) {
        if (pItem->iGetType() == 2 || pItem->iGetType() == 6) return 0;
        if (pItem->iGetType() != 1) continue;
        for (JnObj* pObj : pItem->rctGetData()) {
            if (!pObj->fIsStored() || !fCanDropObject(pObj)) return 0;
            fAny = 1;
        }
    }
    return fAny;
}

int JnWinGenList::fDrop(POINT pt)
{
    ReloadIfStale();
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    m_fLoadFromSelection = 1;
    Reload(1);
    m_fLoadFromSelection = 0;
    SelectSelectedEntries();
    return 1;
}

// ---- opening ----

JnWinGenList* pkOpenGenList()
{
    std::shared_ptr<JnBuildOptions> pOptions = pkShareBuildOptions();
    if (!pOptions) return nullptr;
    return new JnWinGenList(std::move(pOptions), 0, 0, 0, 0, nullptr);
}

void OpenGenListForObjects(int fRunAtOnce, int iOperation, JnContainer<JnQryObj>* pObjects)
{
    if (!pObjects) return;
    std::shared_ptr<JnBuildOptions> pOptions = pkShareBuildOptions();
    if (!pOptions) return;
    new JnWinGenList(std::move(pOptions), 0, 1, fRunAtOnce, iOperation, pObjects);
}

JnObj* JnWinGenList::pkGetCurrentStoredObj(int fExtracted)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (selected.iGetLength() != 1) return nullptr;
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(selected.PeekHead());
    if (fExtracted && !pEntry->fIsExtracted()) return nullptr;
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj || !pObj->fIsStored()) pObj = pEntry->pobjGetRealObject();
    return pObj && pObj->fIsStored() ? pObj : nullptr;
}

int JnWinGenList::fObjectCommand(int iCommand)
{
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    JnObj* pCurrent = pEntry ? pEntry->pobjGetObject() : nullptr;
    switch (iCommand) {
    case kCmdNarrative:
        if (pCurrent) pCurrent->EditNarrative();
        return 1;
    case kCmdDifference:
        if (pCurrent) JnWinObjectDiff::Show(pCurrent);
        return 1;
    case kCmdObjectHelp:
        if (pCurrent) pCurrent->fShowHelp();
        return 1;
    case kCmdModelEditorOnObject:
        if (pCurrent)
            if (JnTripleEditor* pEditor = JnNewTripleEditor()) {
                JnContainer<JnObj> objects;
                objects.AddToTail(pCurrent);
                pEditor->ShowObjects(objects);
            }
        return 1;
    case kCmdObjectPropertiesEditor:
    case kCmdInheritancePath: {
        // The current object, else the query object's real one, else the query object.
        if (!pEntry) return 1;
        JnObj* pObj = pCurrent ? pCurrent : pEntry->pobjGetRealObject();
        JnQryObj* pQry = pEntry->pkGetQueryObject();
        if (iCommand == kCmdObjectPropertiesEditor) {
            if (pObj)
                JnWinObjPrp::pkCreate(pObj);
            else if (pQry)
                JnWinObjPrp::pkCreate(pQry);
        } else if (pObj) {
            JnWinObjectBrowser::pkCreateWinInheritancePath(pObj);
        } else if (pQry) {
            JnWinObjectBrowser::pkCreateWinInheritancePath(pQry);
        }
        return 1;
    }
    default: break;
    }
    if (iCommand != kCmdAddToList && iCommand != kCmdDependencies && iCommand != kCmdObjectInformation) return 0;
    JnObj* pObj = pkGetCurrentStoredObj(iCommand != kCmdObjectInformation);
    if (!pObj) return 1;
    JnContainer<JnObj> objects;
    objects.AddToTail(pObj);
    switch (iCommand) {
    case kCmdAddToList: AddObjectsToList(this, &objects, nullptr); break;
    case kCmdDependencies: new RyDependencyBrowser(objects); break;
    default: ShowObjectInfo(pObj, this); break;
    }
    return 1;
}

void JnWinGenList::InspectSelected()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    JnContainer<JnObj> objects;
    for (JnBoxEntry* p : selected)
        if (JnObj* pObj = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject(); pObj && pObj->fIsStored())
            objects.AddToTail(pObj);
    if (!objects.iGetLength()) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnTripleEditor* pEditor = pFrame ? pFrame->pkFindInspector(this) : nullptr;
    if (!pEditor) return;
    pEditor->ShowObjects(objects);
    pFrame->SetFocus();
}

int JnWinGenList::fShowSelectedDetails()
{
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    if (!pEntry || !pkRepoCallbacks()) return 0;
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj && pEntry->pkGetQueryObject()) pObj = pEntry->pobjMakeReal();
    if (!pObj || !pkRepoCallbacks()->fShowObjectDetails(pObj, this)) return 0;
    // The details may have renamed the object or changed what the entry shows.
    if (fIsStale()) {
        ReloadIfStale();
    } else {
        pEntry->SetDisplayText();
        m_pTreeBox->Draw(nullptr);
    }
    return 1;
}

void JnWinGenList::MakeSelectedReal()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    for (JnBoxEntry* p : selected)
        if (auto* pEntry = static_cast<JnGenTreeBoxEntry*>(p); pEntry->fIsQueryOnly()) pEntry->pobjMakeReal();
    m_pTreeBox->Draw(nullptr);
}

int JnWinGenList::DisconnectSystem(int cSystemType)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!m_fPreselected && pFrame) pFrame->SetMDIChildStatusText(RyResText(kTxtDisconnectingConversation));
    RyConversation* pConv = pkExistingConversation(cSystemType);
    if (pConv && pConv->fConnected()) pConv->Disconnect();
    const int iLogged = pConv ? ErrorLog(kMsgDisconnectingFrom, pConv->sSystem().c_str()) : 0;
    if (!m_fPreselected && pFrame) pFrame->SetMDIChildStatusText(nullptr);
    return iLogged;
}

namespace {
// The pages the options command keeps as the sheet's start page; any other start page gives
// way to "System i Generation".
constexpr const char* kKeptStartPages[] = {"Double Byte Build", "Build Directories",  "Name Allocation Parameters",
                                           "Name Allocation",   "Editor Preferences", "Topic Types",
                                           "Build Systems",     "Generation Options", "System Definitions"};
} // namespace

void JnWinGenList::ShowOptionsDialog(int iPageName)
{
    const char* pszSection = RyResText(kTxtBuildSection);
    if (iPageName == kTxtGenBuildOptions) {
        char szStart[260];
        GetDefault(pszSection, "Options Type", "", szStart);
        if (std::find_if(std::begin(kKeptStartPages), std::end(kKeptStartPages),
                         [&](const char* psz) { return std::strcmp(psz, szStart) == 0; }) == std::end(kKeptStartPages))
            SetDefault(pszSection, "Options Type", "System i Generation");
    } else {
        SetDefault(pszSection, "Options Type", RyResText(iPageName));
    }
    {
        JnWinBldOptsDialog sheet(this, nullptr, JnWinBldOptsDialog::kGeneral);
    }
    ReleaseBuildOptions();
    if (pkGetBuildOptions()) m_pOptions = pkShareBuildOptions();
    m_fNameAllocatorReady = JnGenObj::fCheckNameAllocator(NAC_CHECK, nullptr, nullptr) == 0;
}
