// The object browser's maintenance commands: making virtual objects real, upgrading
// functions and panels, and finding an object by name in any state ("dump.obj").
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/rydlltoappcallbacks.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jnobjresolve.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jnentvw.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/browsertools.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
const char kSource[] = "Src\\Main\\Browser\\Brutils";

void Status(const std::string& str)
{
    std::string strText = str;
    if (RyRepositoryDllCallbacks* pCb = pkRepoCallbacks()) pCb->SetMDIChildStatusText(strText.data());
}
} // namespace

int fCanMakeObjectReal(JnObj* pObj)
{
    if (!pObj || pObj->fIsTriple() || !pObj->fIsStored() || pObj->fIsFromLibrary() || !pObj->fIsObjectExtracted())
        return 0;
    Status(FullName(pObj));
    return 1;
}

void MakeObjectTreeReal(JnObj* pObj)
{
    if (!fCanMakeObjectReal(pObj)) return;
    RyQueryStoreClient client(1);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry || pQry->pobjGetBaseReal()->pkGetObjType() == pk_TYPE_Number) return;
    JnContainer<JnQryObj> scoped;
    pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
    std::vector<JnQryObj*> children(scoped.begin(), scoped.end());
    for (JnQryObj* pChild : children) {
        JnObj* pReal = pChild->pobjMakeReal(nullptr);
        if (!pReal) continue;
        MakeObjectTreeReal(pReal);
        if (pReal->pkGetObjType() != pk_TYPE_View) continue;
        // A view shows the full names of its fields as they go by.
        JnContainer<JnObj> fields;
        VwHasFld(pReal, &fields);
        for (JnObj* pField : fields) Status(FullName(pField));
    }
}

void MakeModelReal()
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        if (pType->fIsTriple()) continue;
        std::vector<JnObj*> objects;
        for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) objects.push_back(pObj);
        for (JnObj* pObj : objects) MakeObjectTreeReal(pObj);
    }
}

void JnWinObjectBrowser::MakeAllObjectsReal()
{
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    if (pCb) pCb->JNDisablePalettes();
    const int iAnswer = RyGetModalService()->MessageBox(
        RyResText(kMsgMakeAllRealQuestion), RyResText(kTxtMakeRealCaption), MB_YESNOCANCEL | MB_ICONSTOP, this);
    if (pCb) pCb->JNEnablePalettes();
    if (iAnswer == IDYES) {
        MakeModelReal();
    } else if (iAnswer == IDNO) {
        for (JnBrowserEntry* p : SelectedEntries()) {
            if (JnObj* pObj = p->pkGetObject())
                MakeObjectTreeReal(pObj);
            else if (JnQryObj* pQry = p->pkGetQueryObject())
                if (JnObj* pReal = pQry->pobjMakeReal(nullptr)) MakeObjectTreeReal(pReal);
        }
    }
    Status("");
}

void JnWinObjectBrowser::CollectVirtualEntries(JnBrowserEntry* pEntry, std::vector<JnBrowserEntry*>& list)
{
    JnObj* pObj = pEntry->pkGetRealObject();
    JnQryObj* pQry = pEntry->pkGetQueryObject();
    if (!pObj && pQry && !pQry->fIsFromLibrary() && std::find(list.begin(), list.end(), pEntry) == list.end())
        list.push_back(pEntry);
    if (pEntry->fCanCollapse()) return;
    if ((pObj && pObj->fIsFromLibrary()) || (pQry && pQry->fIsFromLibrary())) return;
    if (!pEntry->fGetCanExpand()) return;
    m_pTreeBox->Draw(pEntry);
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel())
        CollectVirtualEntries(static_cast<JnBrowserEntry*>(pChild), list);
}

void JnWinObjectBrowser::MakeSelectedReal()
{
    Progressf("%s", "");
    const std::vector<JnBrowserEntry*> selected = SelectedEntries();
    std::vector<JnBrowserEntry*> candidates;
    for (JnBrowserEntry* p : selected) {
        CollectVirtualEntries(p, candidates);
        // The virtual scopes go with a virtual object.
        for (auto* pParent = static_cast<JnBrowserEntry*>(p->pkGetParent()); pParent;
             pParent = static_cast<JnBrowserEntry*>(pParent->pkGetParent())) {
            if (std::find(selected.begin(), selected.end(), pParent) != selected.end() || pParent->pkGetRealObject())
                break;
            if (std::find(candidates.begin(), candidates.end(), pParent) == candidates.end())
                candidates.push_back(pParent);
        }
    }
    JnContainer<JnBoxEntry> selection;
    for (JnBrowserEntry* p : candidates) selection.AddToTail(p);
    m_pTreeBox->SelectMulti(selection);
    if (candidates.empty()) {
        RaiseError(kMsgAllAlreadyReal, 0);
        return;
    }
    const std::string strText = Stringf(RyResText(kMsgMakeSelectedRealQuestion), static_cast<long>(candidates.size()));
    JnWinYesNoDialog ask(JnAppMainFrame(), 0, RyResText(kTxtMakeSelectedRealCaption), strText.c_str(), nullptr, 0);
    if (!ask.SaidYes()) return;
    long nMade = 0;
    for (JnBrowserEntry* p : candidates)
        if (JnQryObj* pQry = p->pkGetQueryObject())
            if (pQry->pobjMakeReal(nullptr)) ++nMade;
    DrawAll(1);
    fError(kMsgObjectsMadeReal, nMade);
}

void JnWinObjectBrowser::UpgradeFunction(JnObj* pFunction)
{
    RY_ASSERT_AT(pFunction, 1057, return);
    RyQueryStoreClient client(1);
    JnQrySto* pStore = client.GetQueryStore();
    if (JnQryObj* pQry = pStore ? pStore->pkQueryReal(pFunction) : nullptr) {
        JnContainer<JnQryObj> scoped;
        pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
        std::vector<JnQryObj*> panels;
        for (JnQryObj* p : scoped)
            if (p->pkGetType() == pk_TYPE_Panel) panels.push_back(p);
        for (JnQryObj* p : panels)
            if (JnObj* pPanel = p->pobjMakeReal(nullptr)) {
                char szName[JnObj::kNameBufLen];
                const char* pszName = pPanel->pszName(szName, 0, nullptr);
                Status(std::string(RyResText(kTxtUpgradingObject)) + (pszName ? pszName : ""));
                pPanel->fUpgrade();
                Status("");
            }
    }
    pFunction->fUpgrade();
}

void JnWinObjectBrowser::UpgradeSelected()
{
    std::vector<JnObj*> objects;
    for (JnBrowserEntry* p : SelectedEntries())
        if (JnObj* pObj = p->pkGetRealObject())
            if ((pObj->pkGetObjType() == pk_TYPE_Function || pObj->pkGetObjType() == pk_TYPE_Panel) &&
                std::find(objects.begin(), objects.end(), pObj) == objects.end())
                objects.push_back(pObj);
    if (objects.empty()) {
        RyGetModalService()->Beep();
        return;
    }
    for (JnObj* pObj : objects) {
        if (pObj->pkGetObjType() == pk_TYPE_Panel)
            pObj->fUpgrade();
        else
            UpgradeFunction(pObj);
    }
}

void JnWinObjectBrowser::FindMissingObject()
{
    std::string strPattern = m_pPattern ? m_pPattern->operator->()->GetText().c_str() : "";
    if (strPattern.size() > 255) strPattern.resize(255);
    JnObjTypeEntry* pItem = pkCurrentPrimeItem();
    JnObjType* pType = pItem && pItem->iKind == 2 ? pItem->pType : nullptr;
    if (strPattern.empty() || !pType) {
        RyGetModalService()->Beep();
        return;
    }
    JnContainer<JnObj> found;
    for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) {
        char szName[JnObj::kNameBufLen];
        const char* pszName = pObj->pszName(szName, 0x10, nullptr);
        if (pszName && fPatSearch(strPattern.c_str(), pszName)) found.AddToTail(pObj);
    }
    if (!found.iGetLength()) {
        RyGetModalService()->Beep();
        return;
    }
    // Beside the local model, not in the process's current folder.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::string strPath = pMdl && pMdl->ModelPath() ? pMdl->ModelPath() : "";
    const size_t iSlash = strPath.rfind('/');
    strPath = (iSlash == std::string::npos ? std::string(".") : strPath.substr(0, iSlash)) + "/dump.obj";
    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "wb", 1)) {
        RyGetModalService()->Beep();
        return;
    }
    for (JnObj* pObj : found) {
        const std::string strFull = FullName(pObj);
        Status(strFull);
        std::string strLine = "*";
        strLine += pObj->fIsStored() ? "|   |" : "|Del|";
        strLine += pObj->fIsFromLibrary() ? "Lib|" : "   |";
        strLine += pObj->fIsObjectExtracted() ? "Ext|" : "NE |";
        strLine += "*\t" + strFull + "\r\n";
        file.fWrite(strLine.data(), static_cast<int>(strLine.size()));
    }
    file.Close();
    Status("");
    JnObj* pChosen = pobjJNSelectObj(found);
    if (!pChosen) {
        RyGetModalService()->Beep();
        return;
    }
    if (pChosen->fIsTriple()) return;
    if (auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks()))
        if (pCallbacks->fShowObjectDetails(pChosen, this)) ReSync();
}
