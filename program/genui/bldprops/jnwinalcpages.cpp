#include "program/genui/bldprops/jnwinalcpages.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinfocuswatch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {
constexpr int kNameLimit = 255;
constexpr int kKeyLimit = 32;
constexpr int kValueLimit = 64;
constexpr int kParamGrid = 1423;
constexpr const char* kDefaultDll = "ryalcnme.dll";
constexpr const char* kConfigSection = "Name configuration";
constexpr const char* kAllocSection = "Name allocation";
constexpr const char* kParamFileKey = "Parameter file";
constexpr const char* kDllKey = "Name allocator dll";

struct DefaultParameter {
    const char* pszKey;
    const char* pszDefault;
    int fRemovable;
};
constexpr DefaultParameter kDefaults[] = {
    {"Model prefix", "AA", 0},
    {"Last used counter", "0", 0},
    {"Retry count", "50", 1},
    {"Maximum long name length", "25", 1},
};

JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }

void Idle()
{
    if (JnWinMDIBase* pFrame = pkFrame()) pFrame->OnIdle();
}

int fSameName(const std::string& strA, const std::string& strB) { return RyStrCmpI(strA.c_str(), strB.c_str()) == 0; }

std::string CompressedText(const SingleLineEdit& edit, int iLimit)
{
    std::string str = edit.GetText().str();
    if (str.size() > static_cast<size_t>(iLimit)) str.resize(static_cast<size_t>(iLimit));
    std::vector<char> buf(str.begin(), str.end());
    buf.push_back('\0');
    comprs(buf.data(), ' ');
    return buf.data();
}

void WriteKey(const std::string& strFile, const char* pszSection, const char* pszKey, const std::string& strValue)
{
    if (!strFile.empty()) fWriteBuildFileString(pszSection, pszKey, strValue.c_str(), strFile.c_str());
}

std::string ReadKey(const std::string& strFile, const char* pszSection, const char* pszKey, int iSize)
{
    std::vector<char> buf(static_cast<size_t>(iSize) + 1);
    RyGetProfileString(strFile.c_str(), pszSection, pszKey, "", buf.data(), static_cast<int>(buf.size()));
    return buf.data();
}

// The section's key names, read whole however long the list.
std::vector<std::string> SectionKeys(const std::string& strFile, const char* pszSection)
{
    std::vector<char> buf(4096);
    for (;;) {
        const int n = RyGetProfileKeys(strFile.c_str(), pszSection, buf.data(), static_cast<int>(buf.size()));
        if (static_cast<size_t>(n) + 2 < buf.size()) break;
        buf.assign(buf.size() * 2, '\0');
    }
    std::vector<std::string> keys;
    for (const char* p = buf.data(); *p; p += std::strlen(p) + 1) keys.emplace_back(p);
    return keys;
}

int fFileExists(const std::string& str)
{
    std::error_code error;
    return !str.empty() && std::filesystem::is_regular_file(std::filesystem::path(str), error);
}
} // namespace

// ---- Name Allocation ----

JnWinAlcCfgCV::JnWinAlcCfgCV(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldNameAllocation, "Name Allocation", "Name Allocation", kIconBldNameAllocation,
                        kTxtAlcConfigTitle),
      m_active(this, kCtlAlcActive), m_paramFileLabel(this, kCtlAlcParamFileLabel), m_paramFile(this, kCtlAlcParamFile),
      m_dllLabel(this, kCtlAlcDllLabel), m_dll(this, kCtlAlcDll), m_sqlLongNames(this, kCtlAlcSqlLongNames),
      m_truncateNames(this, kCtlAlcTruncateNames), m_browse(this, kCtlAlcBrowse)
{
}

JnWinAlcCfgCV::~JnWinAlcCfgCV() = default;

void JnWinAlcCfgCV::EditFocusChanged(int iControlId, int fGained)
{
    if (fGained) {
        m_iLastEdit = iControlId;
        m_browse.Enable();
        return;
    }
    // The focus has moved already: Browse stays for the other file edit and for itself.
    QWidget* pNext = QApplication::focusWidget();
    if (!pNext || (pNext != m_paramFile.Handle() && pNext != m_dll.Handle() && pNext != m_browse.Handle()))
        m_browse.Disable();
}

void JnWinAlcCfgCV::Load()
{
    SetLoaded(1);
    m_browse.Disable();
    if (!m_pFocusWatch) {
        m_pFocusWatch =
            pkWatchFocus({&m_paramFile, &m_dll}, [this](int iId, int fGained) { EditFocusChanged(iId, fGained); });
    }
    m_paramFile.SetTextLimit(kNameLimit);
    m_dll.SetTextLimit(kNameLimit);
    m_paramFileLabel.SetText(RyResText(kTxtAlcParamFileLabel));
    m_dllLabel.SetText(RyResText(kTxtAlcDllLabel));
    m_active.SetChecked(0);
    char szFile[RY_MAX_PATH];
    m_strBuildFile = pszGetBuildFilePath(szFile);
    if (m_strBuildFile.empty()) return;
    m_strParamFile = ReadKey(m_strBuildFile, kConfigSection, kParamFileKey, kNameLimit);
    if (m_strParamFile.empty()) {
        m_strParamFile = m_strBuildFile;
        WriteKey(m_strBuildFile, kConfigSection, kParamFileKey, m_strParamFile);
    }
    m_paramFile.SetText(m_strParamFile.c_str());
    m_strDll = ReadKey(m_strBuildFile, kConfigSection, kDllKey, kNameLimit);
    if (m_strDll.empty()) {
        m_strDll = kDefaultDll;
        WriteKey(m_strBuildFile, kConfigSection, kDllKey, m_strDll);
    }
    m_dll.SetText(m_strDll.c_str());
    JnBuildOptions* pOptions = pkGetBuildOptions();
    m_fWasActive = pOptions && pOptions->fNameAllocEnabled();
    m_active.SetChecked(m_fWasActive);
    m_sqlLongNames.SetChecked(std::atoi(pszGetBuildOption(kAllocSection, "SQL Long Names", "0").c_str()) != 0);
    m_truncateNames.SetChecked(
        std::atoi(pszGetBuildOption(kConfigSection, "Truncate long file names at generation", "0").c_str()) != 0);
}

std::string JnWinAlcCfgCV::Compressed(const SingleLineEdit& edit) { return CompressedText(edit, kNameLimit); }

std::string JnWinAlcCfgCV::GetParameterFile()
{
    if (!fIsLoaded()) OnInitDialog();
    std::string str = m_paramFile.GetText().str();
    if (str.size() > static_cast<size_t>(kNameLimit)) str.resize(static_cast<size_t>(kNameLimit));
    return str;
}

int JnWinAlcCfgCV::fSave()
{
    if (m_strBuildFile.empty()) return 1;
    const std::string strParamFile = Compressed(m_paramFile);
    const std::string strDll = Compressed(m_dll);
    if (!fSameName(strParamFile, m_strParamFile)) {
        WriteKey(m_strBuildFile, kConfigSection, kParamFileKey, strParamFile);
        m_strParamFile = strParamFile;
    }
    if (!fSameName(strDll, m_strDll)) {
        WriteKey(m_strBuildFile, kConfigSection, kDllKey, strDll);
        m_strDll = strDll;
    }
    m_fWasActive = m_active.isChecked();
    WriteKey(m_strBuildFile, kAllocSection, "Enabled", m_fWasActive ? "1" : "0");
    WriteKey(m_strBuildFile, kAllocSection, "SQL Long Names", m_sqlLongNames.isChecked() ? "1" : "0");
    WriteKey(m_strBuildFile, kConfigSection, "Truncate long file names at generation",
             m_truncateNames.isChecked() ? "1" : "0");
    return 1;
}

int JnWinAlcCfgCV::fValidate()
{
    std::string strParamFile = Compressed(m_paramFile);
    std::string strDll = Compressed(m_dll);
    if (strParamFile.empty()) strParamFile = m_strBuildFile;
    if (strDll.empty()) strDll = kDefaultDll;
    m_paramFile.SetText(strParamFile.c_str());
    m_dll.SetText(strDll.c_str());
    if (!m_active.isChecked()) return 1;
    if (m_fWasActive && fSameName(strParamFile, m_strParamFile) && fSameName(strDll, m_strDll)) return 1;
    JnGenObj::fCheckNameAllocator(NAC_RESET, nullptr, nullptr);
    const std::string strOldParamFile = m_strParamFile;
    const std::string strOldDll = m_strDll;
    fSave();
    const NameAllocatorCheckResult eResult = JnGenObj::fCheckNameAllocator(NAC_CHECK_QUIET, nullptr, nullptr);
    // The old names go back into the build file until the sheet's OK; the switches stay.
    m_paramFile.SetText(strOldParamFile.c_str());
    m_dll.SetText(strOldDll.c_str());
    fSave();
    m_paramFile.SetText(strParamFile.c_str());
    m_dll.SetText(strDll.c_str());
    if (eResult != NAR_READY) {
        RyGetModalService()->Beep();
        if (eResult == NAR_UNUSABLE) m_dll.SetFocus();
        if (eResult == NAR_NO_PARMS) m_paramFile.SetFocus();
        Idle();
    }
    return 1;
}

void JnWinAlcCfgCV::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId != kCtlAlcBrowse) return;
    if (m_iLastEdit != kCtlAlcParamFile && m_iLastEdit != kCtlAlcDll) return;
    const int fParam = m_iLastEdit == kCtlAlcParamFile;
    SingleLineEdit& edit = fParam ? m_paramFile : m_dll;
    std::string strStart = edit.GetText().str();
    if (strStart.empty()) strStart = fParam ? "*.bld" : "*.dll";
    Disable();
    const std::string strChosen = (fParam ? BrowseForFile("Build files (*.BLD)|*.bld|All Files (*.*)|*.*|",
                                                          strStart.c_str(), "Select parameter name file")
                                          : BrowseForFile("DLL files (*.DLL)|*.dll|All Files (*.*)|*.*|",
                                                          strStart.c_str(), "Select name allocation DLL file"))
                                      .str();
    Enable();
    if (strChosen.empty()) return;
    edit.SetText(strChosen.c_str());
    edit.SetFocus();
}

// ---- Name Allocation Parameters ----

JnWinAlcOptsCV::JnWinAlcOptsCV(JnWinBldOptsDialog* pSheet, JnWinAlcCfgCV* pConfig)
    : JnWinPropertyPage(pSheet, kDlgBldNameAllocParams, "Name Allocation Parameters", "Name Allocation Parameters",
                        kIconBldNameAllocParams, kTxtAlcParamsTitle),
      m_pConfig(pConfig)
{
    SetLoaded(1);
    m_pGrid = std::make_unique<JnWinHgrid>(this, "G_ALCOPT", kParamGrid, 0, false);
    m_strFile = m_pConfig ? m_pConfig->GetParameterFile() : "";
    FillGrid();
}

JnWinAlcOptsCV::~JnWinAlcOptsCV() = default;

void JnWinAlcOptsCV::FillGrid()
{
    m_pGrid->ReSet();
    if (fFileExists(m_strFile)) {
        for (const DefaultParameter& d : kDefaults)
            if (ReadKey(m_strFile, kAllocSection, d.pszKey, 4095).empty())
                WriteKey(m_strFile, kAllocSection, d.pszKey, d.pszDefault);
        for (const std::string& strKey : SectionKeys(m_strFile, kAllocSection)) {
            if (fSameName(strKey, "Enabled") || fSameName(strKey, "SQL Long Names")) continue;
            const std::string strValue = ReadKey(m_strFile, kAllocSection, strKey.c_str(), 4095);
            if (strValue.empty()) continue;
            const auto it = std::find_if(m_parameters.begin(), m_parameters.end(),
                                         [&](const auto& p) { return p->strKey == strKey; });
            if (it == m_parameters.end()) AddParameter(strKey.c_str(), strValue.c_str());
        }
    }
    std::stable_sort(m_parameters.begin(), m_parameters.end(),
                     [](const auto& a, const auto& b) { return RyStrCmpI(a->strKey.c_str(), b->strKey.c_str()) < 0; });
    for (const auto& p : m_parameters) {
        if (p->fRemoved) continue;
        char szRow[128];
        std::snprintf(szRow, sizeof szRow, "%-31.31s\t%-63.63s\t", p->strKey.c_str(), p->strValue.c_str());
        m_pGrid->Add(p.get(), szRow, 1);
    }
    m_pGrid->Update();
    m_pGrid->Show();
}

void JnWinAlcOptsCV::AddParameter(const char* pszKey, const char* pszValue)
{
    auto p = std::make_unique<JnAlcParameter>();
    p->strKey = pszKey ? pszKey : "";
    p->strValue = pszValue ? pszValue : "";
    m_parameters.push_back(std::move(p));
}

void JnWinAlcOptsCV::ShowPage()
{
    const std::string strFile = m_pConfig ? m_pConfig->GetParameterFile() : "";
    if (!fSameName(strFile, m_strFile)) {
        m_strFile = strFile;
        m_parameters.clear();
        FillGrid();
    }
    JnWinPropertyPage::ShowPage();
}

JnAlcParameter* JnWinAlcOptsCV::pkCurrent()
{
    return m_pGrid->GetCount() > 0 ? static_cast<JnAlcParameter*>(m_pGrid->GetCurrentItem()) : nullptr;
}

void JnWinAlcOptsCV::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId == kCtlAlcParamAdd) {
        JnWinAlcOptDialog dialog(pkGetSheet(), this, nullptr);
        if (dialog.NeedUpdate()) FillGrid();
    } else if (iControlId == kCtlAlcParamEdit) {
        if (JnAlcParameter* pEntry = pkCurrent()) {
            JnWinAlcOptDialog dialog(pkGetSheet(), this, pEntry);
            if (dialog.NeedUpdate()) FillGrid();
        }
    } else if (iControlId == kCtlAlcParamRemove) {
        JnAlcParameter* pEntry = pkCurrent();
        if (!pEntry) return;
        for (const DefaultParameter& d : kDefaults)
            if (!d.fRemovable && fSameName(pEntry->strKey, d.pszKey)) return;
        pEntry->fRemoved = 1;
        FillGrid();
    }
}

void JnWinAlcOptsCV::DoubleClick()
{
    SetNeedUpdate(1);
    JnWinAlcOptDialog dialog(pkGetSheet(), this, pkCurrent());
    if (dialog.NeedUpdate()) FillGrid();
}

int JnWinAlcOptsCV::fSave()
{
    if (!fFileExists(m_strFile)) return 1;
    for (const auto& p : m_parameters)
        WriteKey(m_strFile, kAllocSection, p->strKey.c_str(), p->fRemoved ? "" : p->strValue);
    return 1;
}

// ---- the parameter dialog ----

JnWinAlcOptDialog::JnWinAlcOptDialog(Window* pParent, JnWinAlcOptsCV* pPage, JnAlcParameter* pEntry)
    : JnWinDialog(pParent, kDlgAlcParameter), m_pPage(pPage), m_pEntry(pEntry), m_key(this, kCtlAlcParamKey),
      m_value(this, kCtlAlcParamValue)
{
    m_key.SetTextLimit(kKeyLimit);
    m_value.SetTextLimit(kValueLimit);
    if (m_pEntry) {
        SetCaption(RyResText(kTxtAlcEditParameter));
        m_key.SetText(m_pEntry->strKey.c_str());
        m_key.Disable();
        m_value.SetText(m_pEntry->strValue.c_str());
    } else {
        SetCaption(RyResText(kTxtAlcAddParameter));
    }
    Show();
}

void JnWinAlcOptDialog::OKed()
{
    const std::string strKey = CompressedText(m_key, kKeyLimit);
    const std::string strValue = CompressedText(m_value, kValueLimit);
    if (strKey.empty() || strValue.empty()) {
        RyGetModalService()->Beep();
        (strKey.empty() ? m_key : m_value).SetFocus();
        return;
    }
    if (m_pEntry)
        m_pEntry->strValue = strValue;
    else if (m_pPage)
        m_pPage->AddParameter(strKey.c_str(), strValue.c_str());
    SetNeedUpdate(1);
    EndDlg(1);
}
