// The component import wizard.
#include "comimport/rycomimpwiz.h"

#include "repository/cmpmgr/rycmlistdata.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "resources/ids/comimport-tlh.h"
#include "resources/ids/comimport.h"
#include "resources/ids/ui/comimport.h"

#include "platform/oleaut/oatypeinfo.h"
#include "platform/rygui/ryimpctl.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Drives a two-page import wizard over the type libraries a store registers. The constructor reads
// the libraries into one vector before it builds the sheet and its pages; the first page fills its
// list box from that vector and Browse appends to both, so a list index is also a vector index.
// The options page takes its default package name from the chosen entry. Finish reaches Import
// through the sheet's Apply; Import gathers both pages' settings, calls the component manager
// under a progress dialog and shows a summary. A 0 from Import goes back through Apply and leaves
// the wizard up.
constexpr const char* kLibraryPatterns = "*.tlb;*.olb;*.dll;*.ocx";

// A registry key's subkey names, in the store's order.
std::vector<std::string> SubKeys(RyTypeLibStore& store, HKEY hKey)
{
    std::vector<std::string> names;
    char szName[512];
    // Any status but ERROR_SUCCESS ends the loop, so the end of the keys and a failed call look
    // alike to the caller.
    for (DWORD i = 0; store.RegEnumKey(hKey, i, szName, sizeof szName) == ERROR_SUCCESS; ++i)
        names.emplace_back(szName);
    return names;
}

// Returns an empty string for a value that cannot be read, which the caller takes as no
// description or no path.
std::string DefaultValue(RyTypeLibStore& store, HKEY hKey, const std::string& strSubKey)
{
    std::vector<char> buf(1024);
    auto cb = static_cast<LONG>(buf.size());
    // A value longer than the buffer reports its size in cb, and the buffer grows to that before
    // the second query. After a first success cb holds the value's own length, which the second
    // query fits exactly.
    if (store.RegQueryValue(hKey, strSubKey.c_str(), buf.data(), &cb) == ERROR_MORE_DATA) {
        buf.resize(static_cast<size_t>(cb));
        cb = static_cast<LONG>(buf.size());
    }
    if (store.RegQueryValue(hKey, strSubKey.c_str(), buf.data(), &cb) != ERROR_SUCCESS) return std::string();
    return std::string(buf.data());
}

// A locale key is a hexadecimal number.
bool IsLocaleKey(const std::string& str)
{
    // "409" passes; "FLAGS" and "HELPDIR", which sit beside the locales under a version key, fail
    // on their first non-hexadecimal letter.
    return !str.empty() && str.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::string RegistryGuid(const GUID& guid)
{
    char sz[64];
    // The result is 38 characters, such as {5E7A0001-0000-4000-8000-00000000B001}, so 64 bytes
    // hold it with its terminator. Data1 is cast because %X takes an unsigned int.
    std::snprintf(sz, sizeof sz, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return sz;
}

// Both the first filling of the list and Browse use this, so a browsed file reads like a
// registered one.
std::string LibraryLine(const RyComImportLibrary& lib)
{
    return lib.strName + "  " + lib.strVersion + "  " + lib.strLocale + "  " + lib.strPath;
}

// The progress dialog of an import: Cancel only asks, through the caption, for the import
// to stop.
class ProgressDialog : public DialogWindow {
public:
    explicit ProgressDialog(Window* pParent)
        : DialogWindow(pParent, kDlgComImportProgress, 0), m_libLine(this, kCtlComImportLibLine),
          m_statusLine(this, kCtlComImportStatusLine), m_bar(this, kCtlComImportBar)
    {
    }
    // The dialog is not ended here: Import still holds writers on its controls and ends it once
    // the manager returns.
    void ButtonClick(ControlEvt& evt) override
    {
        if (evt.GetControlID() == IDCANCEL) SetCaption(RyResText(kTxtImpCancelPending));
    }
    FixedText m_libLine;
    FixedText m_statusLine;
    ProgressBarControl m_bar;
};

} // namespace

RyComImportLibrariesPage::RyComImportLibrariesPage(RyPropertySheetWindow* pSheet, RyComImportWizard& wizard)
    : RyPropertyPageWindow(pSheet, kDlgComImportLibraries), m_libraries(this, kCtlComImportLibraries),
      m_browse(this, kCtlComImportBrowse), m_controls(this, kCtlComImportControls), m_wizard(wizard)
{
}

int RyComImportLibrariesPage::OnInitDialog()
{
    for (const RyComImportLibrary& lib : m_wizard.Libraries()) m_libraries.AddString(LibraryLine(lib).c_str());
    // With a first entry selected, Import has a library even if the user never touches the list.
    if (m_libraries.GetCount() > 0) m_libraries.ChangeCurrentIndex(0);
    ShowControls();
    return 1;
}

void RyComImportLibrariesPage::ButtonClick(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlComImportBrowse) m_wizard.Browse();
}

void RyComImportLibrariesPage::ListBoxSel(ControlEvt& evt)
{
    // The controls list sends its selections here too; refilling it for those would clear the
    // control just picked.
    if (evt.GetControlID() == kCtlComImportLibraries) ShowControls();
}

void RyComImportLibrariesPage::ShowControls()
{
    // Cleared before the index is checked, so with no library chosen the list ends up empty and
    // not stale.
    m_controls.Clear();
    int i = m_wizard.ChosenLibrary();
    if (i < 0) return;
    for (const std::string& strControl : m_wizard.Libraries()[static_cast<size_t>(i)].controls)
        m_controls.AddString(strControl.c_str());
}

RyComImportOptionsPage::RyComImportOptionsPage(RyPropertySheetWindow* pSheet, RyComImportWizard& wizard)
    : RyPropertyPageWindow(pSheet, kDlgComImportOptions), m_package(this, kCtlComImportPackage),
      m_winC(this, kCtlComImportWinC), m_winNTC(this, kCtlComImportWinNTC), m_java(this, kCtlComImportJava),
      m_keep(this, kCtlComImportKeep), m_skipDefaults(this, kCtlComImportSkipDefaults), m_wizard(wizard)
{
}

int RyComImportOptionsPage::OnInitDialog()
{
    m_winC.SetChecked(1);
    m_skipDefaults.SetChecked(1);
    return 1;
}

// Keeps a package name the user typed for as long as the same library stays chosen. With library 0
// chosen, the first visit sees 0 against -1 and sets the name; a second visit sees 0 against 0 and
// leaves the edit alone; choosing library 2 replaces the text.
int RyComImportOptionsPage::OnSetActive()
{
    int i = m_wizard.ChosenLibrary();
    if (i != m_iNamedFor) {
        m_iNamedFor = i;
        m_package.SetText(i < 0 ? "" : m_wizard.Libraries()[static_cast<size_t>(i)].strLibName.c_str());
    }
    return 1;
}

RyComImportSheet::RyComImportSheet(Window* pParent, RyComImportWizard& wizard, int fModal)
    : RyPropertySheetWindow(pParent, RyResText(kTxtComImportCaption), fModal, 1), m_wizard(wizard)
{
}

// The base class goes first, and && skips the import when it returns 0.
int RyComImportSheet::Apply() { return RyPropertySheetWindow::Apply() && m_wizard.Import(); }

RyComImportWizard::RyComImportWizard(Window* pParent, int, void*, int fModal, int iStartPage, RyTypeLibStore& store)
    : m_pParent(pParent), m_iStartPage(iStartPage), m_store(store)
{
    // Must come before the sheet can be shown, since the first page's OnInitDialog reads the
    // vector. The sheet is made before the pages because they take its pointer.
    ListRegisteredLibraries();
    m_pSheet = std::make_unique<RyComImportSheet>(pParent, *this, fModal);
    m_pLibraries = std::make_unique<RyComImportLibrariesPage>(m_pSheet.get(), *this);
    m_pOptions = std::make_unique<RyComImportOptionsPage>(m_pSheet.get(), *this);
    m_pSheet->AddPage(m_pLibraries.get());
    m_pSheet->AddPage(m_pOptions.get());
}

// Members are destroyed in reverse order of declaration, so both pages go before the sheet they
// point to.
RyComImportWizard::~RyComImportWizard() = default;

void RyComImportWizard::Show(int iPage)
{
    // With two pages, a request for 5 or -1 falls back to the start page; if that is negative as
    // well, no page is activated and the sheet picks its own.
    int iShown = iPage >= 0 && iPage < m_pSheet->GetPageCount() ? iPage : m_iStartPage;
    if (iShown >= 0) m_pSheet->SetActivePage(iShown);
    m_pSheet->Show();
}

int RyComImportWizard::ChosenLibrary() const
{
    // The page is still null while the constructor runs. The bound check keeps callers free to
    // index the vector with any result that is not -1.
    int i = m_pLibraries ? m_pLibraries->m_libraries.GetCurrentIndex() : -1;
    return i >= 0 && static_cast<size_t>(i) < m_libraries.size() ? i : -1;
}

// Walks TypeLib\{guid}\version\locale\win32, one entry per locale whose file loads. A key that
// fails to open is skipped with its subtree, and each opened key is closed after its inner loop,
// so an added early exit must close them too.
void RyComImportWizard::ListRegisteredLibraries()
{
    HKEY hTypeLibs = nullptr;
    if (m_store.RegOpenKeyEx(HKEY_CLASSES_ROOT, "TypeLib", 0, KEY_READ, &hTypeLibs) != ERROR_SUCCESS) return;
    for (const std::string& strGuid : SubKeys(m_store, hTypeLibs)) {
        HKEY hGuid = nullptr;
        if (m_store.RegOpenKeyEx(hTypeLibs, strGuid.c_str(), 0, KEY_READ, &hGuid) != ERROR_SUCCESS) continue;
        for (const std::string& strVersion : SubKeys(m_store, hGuid)) {
            HKEY hVersion = nullptr;
            if (m_store.RegOpenKeyEx(hGuid, strVersion.c_str(), 0, KEY_READ, &hVersion) != ERROR_SUCCESS) continue;
            std::string strDescription = DefaultValue(m_store, hGuid, strVersion);
            for (const std::string& strLocale : SubKeys(m_store, hVersion)) {
                if (!IsLocaleKey(strLocale)) continue;
                std::string strPath = DefaultValue(m_store, hVersion, strLocale + "\\win32");
                RyComImportLibrary lib;
                // An empty path never reaches the loader. The entry is new for each locale, so
                // controls do not pile up from one library to the next.
                if (strPath.empty() || !ReadLibrary(strPath, lib)) continue;
                if (!strDescription.empty()) lib.strName = strDescription;
                // Replaces the locale read from the file with the one it is registered under:
                // "409" in base 16 becomes "1033".
                lib.strLocale = std::to_string(std::strtoul(strLocale.c_str(), nullptr, 16));
                m_libraries.push_back(std::move(lib));
            }
            m_store.RegCloseKey(hVersion);
        }
        m_store.RegCloseKey(hGuid);
    }
    m_store.RegCloseKey(hTypeLibs);
}

// Nothing is written to lib until both the load and the attribute call have succeeded, so a 0
// leaves it as it was.
int RyComImportWizard::ReadLibrary(const std::string& strPath, RyComImportLibrary& lib)
{
    CComPtr<ITypeLib> pLib;
    if (FAILED(m_store.LoadTypeLib(RyOleFromCp1252(strPath.c_str()).c_str(), &pLib))) return 0;
    TLIBATTR* pAttr = nullptr;
    if (FAILED(pLib->GetLibAttr(&pAttr))) return 0;
    lib.libid = pAttr->guid;
    lib.strVersion = std::to_string(pAttr->wMajorVerNum) + "." + std::to_string(pAttr->wMinorVerNum);
    lib.strLocale = std::to_string(pAttr->lcid);
    // The attributes belong to the type library, so every field needed is copied out before this
    // release.
    pLib->ReleaseTLibAttr(pAttr);
    BSTR bstrName = nullptr;
    // Index -1 asks for the library's own name instead of a type's.
    if (SUCCEEDED(pLib->GetDocumentation(-1, &bstrName, nullptr, nullptr, nullptr)) && bstrName)
        lib.strLibName = RyCp1252FromOle(bstrName);
    SysFreeString(bstrName);
    lib.strName = lib.strLibName;
    lib.strPath = strPath;
    for (UINT i = 0; i < pLib->GetTypeInfoCount(); ++i) {
        CComPtr<ITypeInfo> pInfo;
        TYPEATTR* pTypeAttr = nullptr;
        // The || stops before a null pInfo is used. One unreadable type is passed over and the
        // rest are still examined.
        if (FAILED(pLib->GetTypeInfo(i, &pInfo)) || FAILED(pInfo->GetTypeAttr(&pTypeAttr))) continue;
        int fControl = pTypeAttr->typekind == TKIND_COCLASS && (pTypeAttr->wTypeFlags & TYPEFLAG_FCONTROL);
        pInfo->ReleaseTypeAttr(pTypeAttr);
        BSTR bstrControl = nullptr;
        // For a type that is no control the name is never asked for and bstrControl stays null,
        // which SysFreeString accepts.
        if (fControl && SUCCEEDED(pInfo->GetDocumentation(MEMBERID_NIL, &bstrControl, nullptr, nullptr, nullptr)))
            lib.controls.push_back(RyCp1252FromOle(bstrControl ? bstrControl : u""));
        SysFreeString(bstrControl);
    }
    return 1;
}

void RyComImportWizard::Browse()
{
    RyFileRequest request;
    request.pParent = m_pSheet.get();
    request.filters = {{RyResText(kTxtComImportLibraryFilter), kLibraryPatterns}};
    request.fMustExist = 1;
    request.strTitle = RyResText(kTxtComImportBrowseTitle);
    std::string strPath;
    // A cancelled dialog changes nothing.
    if (!RyGetModalService()->FileDialog(request, strPath) || strPath.empty()) return;
    RyComImportLibrary lib;
    if (!ReadLibrary(strPath, lib)) {
        // Logged as the import logs it, and shown over the wizard, where the user chose the file.
        RyComponentManager::Report(kMsgOcmCouldNotLoadLibrary, strPath.c_str());
        RyString strText;
        strText.Format(RyResText(kMsgOcmCouldNotLoadLibrary), strPath.c_str());
        RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtComImportCaption), MB_OK | MB_ICONSTOP,
                                        m_pSheet.get());
        return;
    }
    // Paths are not compared with those listed, so a file chosen twice gets two entries.
    m_libraries.push_back(std::move(lib));
    ListBox& list = m_pLibraries->m_libraries;
    list.AddString(LibraryLine(m_libraries.back()).c_str());
    // Selecting the last line makes the new file the chosen library; the controls are then
    // refreshed explicitly, as in OnInitDialog.
    list.ChangeCurrentIndex(list.GetCount() - 1);
    m_pLibraries->ShowControls();
}

int RyComImportWizard::Import()
{
    int iLibrary = ChosenLibrary();
    if (iLibrary < 0) {
        RyGetModalService()->MessageBox(RyResText(kMsgComImportChooseLibrary), RyResText(kTxtComImportCaption),
                                        MB_OK | MB_ICONEXCLAMATION, m_pSheet.get());
        return 0;
    }
    // A reference into the vector, valid only while nothing is appended to it.
    const RyComImportLibrary& lib = m_libraries[static_cast<size_t>(iLibrary)];
    RyComImportOptionsPage& options = *m_pOptions;
    RyPackage::eLanguage eLanguage = options.m_java.isChecked()     ? RyPackage::eJava
                                     : options.m_winNTC.isChecked() ? RyPackage::eWinNTC
                                                                    : RyPackage::eWinC;
    RyString strPackage = options.m_package.GetText();
    // An edit the user has blanked falls back to the library's own name.
    if (strPackage.IsEmpty()) strPackage = lib.strLibName.c_str();
    int fKeep = options.m_keep.isChecked();
    int fSkipDefaults = options.m_skipDefaults.isChecked();

    RyComponentManagerClient client;
    RyComponentManager* pManager = client;
    // Runs only after a library is known to be chosen, so a refused Finish leaves no fields
    // behind.
    RyComponentManager::CreateComponentSysFields(RyComponentManager::GetComFieldPkgName());
    ProgressDialog progress(m_pSheet.get());
    progress.Show();
    // These writers refer to the dialog and its controls, so they are declared after it and
    // destroyed before it.
    CaptionText caption(progress);
    ControlText libLine(progress.m_libLine);
    ControlText statusLine(progress.m_statusLine);
    std::vector<RyString*> packages;
    RyString strMessage;
    // Browse may already have logged a load failure; resetting here makes the count below cover
    // this import alone.
    RyComponentManager::ResetMessageCount();
    // A selected control leads to the control entry point, no selection to the one for whole
    // libraries.
    int iControl = m_pLibraries->m_controls.GetCurrentIndex();
    if (iControl >= 0) {
        RyCMListCtlData entry;
        entry.strFilePath = lib.strPath.c_str();
        entry.strVersion = lib.strVersion.c_str();
        entry.strTypeLibId = RegistryGuid(lib.libid).c_str();
        entry.strTypeLibIdName = RyComponentManager::UUIDName(lib.libid);
        entry.eLanguage = eLanguage;
        pManager->ImportComponentControl(&entry, strPackage, fKeep, m_pSheet.get(), fSkipDefaults, &caption, &libLine,
                                         &statusLine, &progress.m_bar, &packages, strMessage, m_store);
    } else {
        RyCMListPkgData entry;
        entry.strFilePath = lib.strPath.c_str();
        entry.strVersion = lib.strVersion.c_str();
        entry.strTypeLibId = RegistryGuid(lib.libid).c_str();
        entry.strLocaleId = lib.strLocale.c_str();
        entry.eLanguage = eLanguage;
        pManager->ImportComponentTypeLib(&entry, strPackage, fKeep, m_pSheet.get(), fSkipDefaults, &caption, &libLine,
                                         &statusLine, &progress.m_bar, &packages, strMessage, m_store);
    }
    // The strings put in the vector are this function's to delete.
    for (RyString* p : packages) delete p;
    progress.EndDlg(IDOK);
    RyString strCount;
    strCount.Format(RyResText(kTxtComImportMessageCount), static_cast<long>(RyComponentManager::GetMessageCount()));
    RyString strSummary = strMessage;
    // back() needs a non-empty string, hence the order of the tests. The count then starts on its
    // own line, or stands alone when there is no message.
    if (!strSummary.IsEmpty() && strSummary.str().back() != '\n') strSummary += "\r\n";
    strSummary += strCount;
    RyGetModalService()->MessageBox(strSummary.c_str(), RyResText(kTxtComImportCaption), MB_OK | MB_ICONINFORMATION,
                                    m_pSheet.get());
    return 1;
}
