// The wizards dialog.
#include "program/main/rywizardsdlg.h"
#include "program/main/rytarnapi.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnospathname.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase.h"
#include "resources/ids/wizards.h"
#include "winbase/error/errreport.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <algorithm>
#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kLineLen = 260;

// A path with a folder (or a drive) is used as it stands; a bare name lies in the folder.
int fHasFolder(const std::string& strFile)
{
    return strFile.find_first_of("/\\") != std::string::npos || (strFile.size() > 1 && strFile[1] == ':');
}

int fIsExecutableFile(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(strPath.c_str(), X_OK) == 0;
}

void Tell(const std::string& strText)
{
    RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtWizardErrorCaption), MB_OK | MB_ICONINFORMATION,
                                    nullptr);
}

// One line of at most kLineLen characters; the rest of a longer line is skipped. 0 at the
// end of the file.
int fReadLine(FILE* pFile, std::string& strLine)
{
    strLine.clear();
    int c = 0;
    int fAny = 0;
    while ((c = std::fgetc(pFile)) != EOF) {
        fAny = 1;
        if (c == '\n') break;
        if (static_cast<int>(strLine.size()) < kLineLen) strLine += static_cast<char>(c);
    }
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    return fAny;
}
} // namespace

RyWizardDesc RyReadWizardDesc(const std::string& strPath)
{
    RyWizardDesc desc;
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile) return desc;
    std::string* apLines[] = {&desc.strFile, &desc.strDescription, &desc.strEntry};
    for (std::string* pLine : apLines)
        if (!fReadLine(pFile, *pLine)) break;
    std::fclose(pFile);
    return desc;
}

// F5 in the dialog reloads the list.
class CWizardsDlg::KeyFilter : public QObject {
public:
    explicit KeyFilter(CWizardsDlg* pDlg) : m_pDlg(pDlg) {}
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::KeyPress) {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            if (pKey->key() == Qt::Key_F5 && pKey->modifiers() == Qt::NoModifier) {
                m_pDlg->Refresh();
                return true;
            }
        }
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    CWizardsDlg* m_pDlg;
};

CWizardsDlg::CWizardsDlg(Window* pParent) : JnWinDialog(pParent, kDlgWizards), m_list(this, kCtlWizardsList)
{
    // The dialog and its list (which has the focus) both take F5.
    if (QDialog* pDialog = Dialog()) {
        m_pKeyFilter = new KeyFilter(this);
        m_pKeyFilter->setParent(pDialog);
        pDialog->installEventFilter(m_pKeyFilter);
        if (QWidget* pList = GetItemHandle(kCtlWizardsList)) pList->installEventFilter(m_pKeyFilter);
    }
}

CWizardsDlg::~CWizardsDlg()
{
    if (QDialog* pDialog = Dialog(); pDialog && m_pKeyFilter) {
        pDialog->removeEventFilter(m_pKeyFilter);
        if (QWidget* pList = GetItemHandle(kCtlWizardsList)) pList->removeEventFilter(m_pKeyFilter);
    }
    FreeEntries();
}

int CWizardsDlg::Run()
{
    FillList();
    Show();
    return Result();
}

std::string CWizardsDlg::WizardsParent() { return RyUserDataHome() + "/tarn"; }

const std::string& CWizardsDlg::WizardsFolder()
{
    // The user's own data folder, never the program's, which may be read-only or shared.
    if (m_strFolder.empty()) m_strFolder = WizardsParent() + "/Wizards";
    return m_strFolder;
}

void CWizardsDlg::FreeEntries()
{
    for (RyWizardDesc* pDesc : m_entries) delete pDesc;
    m_entries.clear();
    m_list.Clear();
}

void CWizardsDlg::Refresh()
{
    FreeEntries();
    FillList();
}

void CWizardsDlg::FillList()
{
    const std::string& strFolder = WizardsFolder();
    DIR* pDir = opendir(strFolder.c_str());
    if (!pDir) {
        std::error_code ec;
        std::filesystem::create_directories(strFolder, ec);
        if (ec || !std::filesystem::is_directory(strFolder, ec)) {
            const std::string strParent = WizardsParent();
            RyGetModalService()->MessageBox(Stringf(RyResText(kMsgWizardsFolderMissing), strParent.c_str()),
                                            RyResText(kTxtProductName), MB_OK | MB_ICONEXCLAMATION, this);
            fError(kMsgWizardsFolderMissing, strParent.c_str());
        }
        return;
    }
    // Sorted by name, so that the list does not depend on the file system's order.
    std::vector<std::string> files;
    while (dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName.size() > 4 && RyStrCmpI(strName.substr(strName.size() - 4).c_str(), ".txt") == 0)
            files.push_back(strName);
    }
    closedir(pDir);
    std::sort(files.begin(), files.end());
    for (const std::string& strName : files) {
        const std::string strPath = strFolder + "/" + strName;
        struct stat st {};
        if (stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        auto* pDesc = new RyWizardDesc(RyReadWizardDesc(strPath));
        const std::string strShown =
            fHasFolder(pDesc->strFile) ? JnOSPathName(pDesc->strFile.c_str()).GetFileName().str() : pDesc->strFile;
        const int iIndex = m_list.AddString(
            Stringf(RyResText(kTxtWizardEntryFormat), strShown.c_str(), pDesc->strDescription.c_str()));
        if (iIndex < 0) {
            delete pDesc;
            continue;
        }
        m_list.SetItemData(iIndex, reinterpret_cast<uintptr_t>(pDesc));
        m_entries.push_back(pDesc);
    }
}

void CWizardsDlg::Pressed(int iControlId)
{
    if (iControlId == kCtlWizardsRefresh) {
        Refresh();
        return;
    }
    JnWinDialog::Pressed(iControlId);
}

void CWizardsDlg::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlWizardsList) OKed();
}

void CWizardsDlg::OKed()
{
    if (!fRunSelected()) return;
    FreeEntries();
    EndDlg(IDOK);
}

void CWizardsDlg::Cancelled()
{
    FreeEntries();
    JnWinDialog::Cancelled();
}

int CWizardsDlg::fRunSelected()
{
    const int iIndex = m_list.GetCurrentIndex();
    if (iIndex < 0) return 1;
    const auto* pDesc = reinterpret_cast<const RyWizardDesc*>(m_list.GetItemData(iIndex));
    if (!pDesc) return 1;
    const std::string strPath = fHasFolder(pDesc->strFile) ? pDesc->strFile : WizardsFolder() + "/" + pDesc->strFile;
    const std::string strExtension = JnOSPathName(strPath.c_str()).GetExt().str();
    if (strExtension.empty()) {
        // A program of this system may have no extension: an executable file is started.
        if (fIsExecutableFile(strPath)) {
            RyGetModalService()->StartProcess(strPath.c_str(), {strPath}, nullptr);
            return 1;
        }
        Tell(Stringf(RyResText(kMsgWizardNotLibraryOrProgram), strPath.c_str()));
        return 1;
    }
    if (RyStrCmpI(strExtension.c_str(), "so") == 0 || RyStrCmpI(strExtension.c_str(), "dll") == 0) {
        void* pLibrary = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!pLibrary) {
            Tell(Stringf(RyResText(kMsgWizardFileMissing), strPath.c_str()));
            return 1;
        }
        dlerror();
        void* pSymbol = dlsym(pLibrary, pDesc->strEntry.c_str());
        if (!pSymbol) {
            const char* pszError = dlerror();
            Tell(pszError ? pszError : pDesc->strEntry.c_str());
            dlclose(pLibrary);
            return 0;
        }
        using Entry = void (*)();
        Entry pfnEntry = nullptr;
        static_assert(sizeof pfnEntry == sizeof pSymbol);
        std::memcpy(&pfnEntry, &pSymbol, sizeof pfnEntry);
        pfnEntry();
        dlclose(pLibrary);
        return 1;
    }
    if (RyStrCmpI(strExtension.c_str(), "exe") == 0)
        RyGetModalService()->StartProcess(strPath.c_str(), {strPath}, nullptr);
    return 1;
}
