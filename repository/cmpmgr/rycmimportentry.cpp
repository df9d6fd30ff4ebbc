// The component manager's import entry points, which the import wizard calls.
#include "repository/cmpmgr/rycmlistdata.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/comimport-tlh.h"

#include "platform/ryguicore/rypicsvc.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <vector>

namespace {
// A component's picture: its toolbox bitmap at 32 by 32, magenta showing the background.
constexpr int kBitmapSide = 32;
// Red and blue are full and green is zero, so the value is the same in COLORREF's blue-green-red
// order as in red-green-blue.
constexpr COLORREF kMagenta = 0xFF00FF;

// The summaries of the import, statistics first, or the line that the package failed.
RyString ImportMessage(RyCOMImport& import, RyHRESULT hr, const RyString& strPackage)
{
    RyString strMessage = import.GetStatSummary() + import.GetCtrlSummary();
    // The failure line is used only when both summaries are empty; a failed import that still
    // produced a summary shows the summary alone.
    if (strMessage.IsEmpty() && FAILED(hr.hr)) strMessage = RyString(RyResText(kTxtErrorImportingPackage)) + strPackage;
    return strMessage;
}
} // namespace

int RyComponentManager::ImportComponentTypeLib(RyCMListPkgData* pEntry, const RyString& strPackage, int iImportOption,
                                               Window* pParent, int fSkipDefaults, TextControl* pDialog,
                                               TextControl* pLibText, TextControl* pStatusText, ProgressControl* pBar,
                                               std::vector<RyString*>* pPackages, RyString& strMessage,
                                               RyTypeLibStore& store)
{
    SetSkipDefaults(fSkipDefaults);
    // Runs before the entry is checked, so a null entry resets the manager too.
    // ImportComponentControl does not make this call.
    ReSet();
    if (!pEntry) {
        strMessage = RyString(RyResText(kTxtErrorImportingPackage)) + strPackage;
        // The result is 1 on every path, so strMessage is the only sign of how the import went.
        return 1;
    }
    RyCOMImport import(store);
    import.UpdateWindows(pDialog, pLibText, pStatusText, pBar);
    import.SetPkgArr(pPackages);
    // A package entry is identified by its locale and library id, and the empty string stands in
    // the place where a control entry passes its library name.
    RyHRESULT hr =
        import.ImportTypeLib(pParent, this, strPackage, pEntry->strFilePath, pEntry->strVersion, pEntry->strLocaleId,
                             pEntry->strTypeLibId, RyString(), pEntry->eLanguage, iImportOption);
    // The summaries are read from the import object, so the message has to be built while it still
    // exists.
    strMessage = ImportMessage(import, hr, strPackage);
    return 1;
}

int RyComponentManager::ImportComponentControl(RyCMListCtlData* pEntry, const RyString& strPackage, int iImportOption,
                                               Window* pParent, int fSkipDefaults, TextControl* pDialog,
                                               TextControl* pLibText, TextControl* pStatusText, ProgressControl* pBar,
                                               std::vector<RyString*>* pPackages, RyString& strMessage,
                                               RyTypeLibStore& store)
{
    SetSkipDefaults(fSkipDefaults);
    if (!pEntry) {
        strMessage = RyString(RyResText(kTxtErrorImportingPackage)) + strPackage;
        return 1;
    }
    RyCOMImport import(store);
    import.UpdateWindows(pDialog, pLibText, pStatusText, pBar);
    import.SetPkgArr(pPackages);
    // Here the locale is the empty one, and the library's name goes along with its id.
    RyHRESULT hr =
        import.ImportTypeLib(pParent, this, strPackage, pEntry->strFilePath, pEntry->strVersion, RyString(),
                             pEntry->strTypeLibId, pEntry->strTypeLibIdName, pEntry->eLanguage, iImportOption);
    strMessage = ImportMessage(import, hr, strPackage);
    return 1;
}

void RyComponentManager::AddComponentBitmaps(JnObj* pPackage, const RyString& strFile, RyTypeLibStore& store)
{
    RyPictureService* pService = RyGetPictureService();
    // Without a picture service nothing can be converted or deleted, so the components are left as
    // they are.
    if (!pPackage || !pService) return;
    for (JnTriple* t = pPackage->pkGetTriples(); t; t = t->pkNext()) {
        JnObj* pComponent = t->pobjGetTarget();
        GUID clsid = GUID_NULL;
        // The type is tested before GetUUIDForComp is asked, because the package's triples also
        // lead to objects that may not be components. clsid starts as GUID_NULL for each triple,
        // so no id carries over from the one before.
        if (!pComponent || pComponent->pkGetObjType() != pk_TYPE_Component || !GetUUIDForComp(pComponent, clsid))
            continue;
        HBITMAP hToolbox = RyCOMImport::GetToolboxBitmapForUUID(clsid, store);
        if (!hToolbox) continue;
        HBITMAP hPicture = pService->ConvertBitmap(hToolbox, kBitmapSide, kBitmapSide, kMagenta, kMagenta);
        if (hPicture) {
            // Each component starts from a fresh copy of strFile, so whatever SavePicture does to
            // strName cannot reach the next one.
            RyString strName = strFile;
            pComponent->SavePicture(hPicture, strName);
            pService->DeleteBitmap(hPicture);
        }
        // ConvertBitmap gives a second bitmap, so there are two to delete. This one is released
        // even when the conversion failed.
        pService->DeleteBitmap(hToolbox);
    }
}

int32_t RyComponentManagerRepo::get_ImportedControls(JnContainer<RyComponent>& out, RyTypeLibStore& store)
{
    // The list is emptied before the first exit, so a result of 1 never leaves elements from an
    // earlier call in it.
    out.FlushElems();
    if (!pk_TYPE_Component) return 1;
    // In surrogate order, so that the list does not depend on the table's buckets.
    std::vector<JnObj*> controls;
    pk_TYPE_Component->Objects().ForEach([&](JnObj* pObj) {
        // The cheap stored test comes first, so IsControl, which works with the type library
        // store, is not asked about other objects.
        if (pObj->fIsStored() && RyCOMImport::IsControl(pObj, store)) controls.push_back(pObj);
    });
    std::sort(controls.begin(), controls.end(), [](JnObj* a, JnObj* b) { return a->lGetHashKey() < b->lGetHashKey(); });
    // The static_cast relies on the list holding only objects of the component type. An object
    // without a wrapper is passed over.
    for (JnObj* pObj : controls)
        if (auto* pWrapper = static_cast<RyComponent*>(RyComponentManager::GetComponentObject(pObj)))
            out.AddToTail(pWrapper);
    // An empty list gives 1 as well, so the caller cannot tell "no controls" from a missing
    // component type.
    return out.iGetLength() ? 0 : 1;
}
