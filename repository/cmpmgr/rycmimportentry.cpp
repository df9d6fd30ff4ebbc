// The component manager's import entry points, which the import wizard calls.
#include "repository/cmpmgr/rycmlistdata.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "resources/ryresids.h"

#include "platform/ryutil/ryresource.h"

namespace {
// The summaries of the import, statistics first, or the line that the package failed.
RyString ImportMessage(RyCOMImport& import, RyHRESULT hr, const RyString& strPackage)
{
    RyString strMessage = import.GetStatSummary() + import.GetCtrlSummary();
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
    ReSet();
    if (!pEntry) {
        strMessage = RyString(RyResText(kTxtErrorImportingPackage)) + strPackage;
        return 1;
    }
    RyCOMImport import(store);
    import.UpdateWindows(pDialog, pLibText, pStatusText, pBar);
    import.SetPkgArr(pPackages);
    RyHRESULT hr =
        import.ImportTypeLib(pParent, this, strPackage, pEntry->strFilePath, pEntry->strVersion, pEntry->strLocaleId,
                             pEntry->strTypeLibId, RyString(), pEntry->eLanguage, iImportOption);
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
    RyHRESULT hr =
        import.ImportTypeLib(pParent, this, strPackage, pEntry->strFilePath, pEntry->strVersion, RyString(),
                             pEntry->strTypeLibId, pEntry->strTypeLibIdName, pEntry->eLanguage, iImportOption);
    strMessage = ImportMessage(import, hr, strPackage);
    return 1;
}

void RyComponentManager::AddComponentBitmaps(JnObj*, const RyString&, RyTypeLibStore&) {}

int32_t RyComponentManagerRepo::get_ImportedControls(JnContainer<RyComponent>& out, RyTypeLibStore&)
{
    out.FlushElems();
    return 1;
}
