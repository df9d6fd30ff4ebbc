#include "program/genui/bldprops/jnwinrmtconv.h"

#include "program/genui/bldprops/jnwinaddsysdlg.h"
#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenbuildoptions.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryconversation.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QTableView>

#include <cstdio>
#include <string>

namespace {
constexpr int kGrid = 10;
constexpr const char* kLocalMark = "%LOCAL%";
constexpr const char* kNone = "none";

std::string ResText(unsigned uId) { return RyResText(static_cast<int>(uId)); }

void Idle()
{
    if (auto* pFrame = pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr) pFrame->OnIdle();
}

RyString ActiveSystem(const char* pszSection) { return pszGetBuildOption(pszSection, "Active system", kNone); }

std::string Line(const std::string& strText, const char* pszType)
{
    char szLine[64];
    std::snprintf(szLine, sizeof szLine, "%-29.29s\t%s", strText.c_str(), pszType);
    return szLine;
}

int fIsSystemI(const RyString& strPlatform)
{
    return strPlatform == "AS400" || strPlatform == "AS/400" || strPlatform == "System i";
}
} // namespace

JnWinRmtConvDlg::JnWinRmtConvDlg(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldSystems, ResText(kTxtSystemsPageName).c_str(),
                        ResText(kTxtSystemsListText).c_str(), kIconBldSystems, kTxtSystemsTitle),
      m_pSheet(pSheet), m_pManager(pkGetConversationManager(0)), m_properties(this, kCtlSystemsProperties),
      m_add(this, kCtlSystemsAdd), m_delete(this, kCtlSystemsDelete)
{
    m_pGrid = std::make_unique<JnWinHgrid>(this, "G_RMTCNV", kGrid, 0, false);
    if (QTableView* pView = m_pGrid->Grid() ? m_pGrid->Grid()->View() : nullptr) {
        m_pRowWatch = std::make_unique<QObject>();
        QObject::connect(pView->selectionModel(), &QItemSelectionModel::currentRowChanged, m_pRowWatch.get(),
                         [this] { CurrentRowChanged(); });
    }
    FillSystemList();
}

JnWinRmtConvDlg::~JnWinRmtConvDlg()
{
    // The grid's notifications stop before the entries go.
    m_pRowWatch.reset();
    m_pGrid.reset();
}

void JnWinRmtConvDlg::Refresh() { FillSystemList(); }

void JnWinRmtConvDlg::FillSystemList()
{
    SetLoaded(1);
    m_strRemoteServer =
        pszGetBuildOption(ResText(kTxtRemoteGenSection).c_str(), ResText(kTxtRemoteGenServerKey).c_str(),
                          ResText(kTxtRemoteGenServerDefault).c_str());
    m_fRemoteServerListed = 0;
    std::vector<JnPlatformSystems>& groups = pkGetBuildSystemsList();
    m_pGrid->ReSet();
    m_entries.clear();
    GetLocalSystemName(m_strLocalName);
    GetLocalPlatformName(m_strLocalPlatform);
    int fLocalListed = 0;
    for (JnPlatformSystems& group : groups) {
        const RyString strPlatform = pszBuildSystemsPlatform(group.iPlatform);
        for (const RyString& strName : group.systems) {
            const int fLocal = strName == m_strLocalName && strPlatform == m_strLocalPlatform;
            // An older file may list this computer too: it is shown once.
            if (fLocal && fLocalListed) continue;
            auto pEntry = std::make_unique<JnSystemEntry>(strName, strPlatform, &group);
            if (fLocal) {
                fLocalListed = 1;
                m_entries.insert(m_entries.begin(), std::move(pEntry));
            } else {
                m_entries.push_back(std::move(pEntry));
            }
        }
    }
    m_strActiveNT = kLocalMark;
    int iLine = 1;
    for (const auto& pEntry : m_entries) m_pGrid->Add(pEntry.get(), pszSystemLine(*pEntry, iLine++).c_str(), 1);
    char szFile[RY_MAX_PATH];
    const std::string strFile = pszGetBuildFilePath(szFile);
    if (!strFile.empty()) fWriteBuildFileString("Build Systems", "WINNT", m_strActiveNT.c_str(), strFile.c_str());
    m_pGrid->Update();
    m_pGrid->Show();
    CurrentRowChanged();
}

std::string JnWinRmtConvDlg::pszSystemLine(const JnSystemEntry& entry, int iLine)
{
    std::string strText = entry.sGetName().str();
    if (strText.empty()) strText = ResText(kTxtDefaultAS400);
    if (strText == m_strRemoteServer.str()) {
        strText += ResText(kTxtRemoteServerMark);
        m_fRemoteServerListed = 1;
    }
    const RyString strPlatform = entry.sGetPlatform();
    if (fIsSystemI(strPlatform)) {
        if (strText == ActiveSystem("RemoteAS400").str()) {
            if (m_pManager) m_pManager->SetActiveSystem(strText.c_str(), strPlatform.c_str());
            strText += " (Active)";
        }
        return Line(strText, "System i");
    }
    if (strPlatform == "WINNT") {
        if (strText == ActiveSystem("RemoteWINNT").str()) {
            m_strActiveNT = strText.c_str();
            if (m_pManager) m_pManager->SetActiveSystem(strText.c_str(), strPlatform.c_str());
            strText += " (Active)";
            return Line(strText, "WINNT");
        }
        return Line(strText, iLine == 1 ? "Local System" : "WINNT");
    }
    // Older files may list systems of other platforms: they show under their platform word.
    return Line(strText, strPlatform.c_str());
}

JnSystemEntry* JnWinRmtConvDlg::pkCurrentEntry()
{
    if (!m_pGrid || m_pGrid->GetCount() == 0) return nullptr;
    return static_cast<JnSystemEntry*>(m_pGrid->GetCurrentItem());
}

int JnWinRmtConvDlg::fHasProperties(const JnSystemEntry& entry) const
{
    const RyString strName = entry.sGetName();
    const RyString strPlatform = entry.sGetPlatform();
    if (fIsLocalSystem(strName.c_str(), strPlatform.c_str())) return 1;
    if (strName == m_strRemoteServer) return 1;
    if (strPlatform == "WIN95" || strPlatform == "WIN31") return 1;
    // A system's sheet is opened on its conversation.
    if (strPlatform != "WINNT" && strPlatform != "JAVA" && strPlatform != "HPUX" && !fIsSystemI(strPlatform)) return 0;
    return m_pManager && m_pManager->pkFindConversation(strName.c_str(), strPlatform.c_str()) != nullptr;
}

void JnWinRmtConvDlg::CurrentRowChanged()
{
    m_add.Enable();
    JnSystemEntry* pEntry = pkCurrentEntry();
    if (pEntry && fHasProperties(*pEntry))
        m_properties.Enable();
    else
        m_properties.Disable();
    // This computer, a default system and the active systems cannot be deleted.
    int fDelete = pEntry != nullptr;
    if (pEntry) {
        const RyString strName = pEntry->sGetName();
        if (strName.IsEmpty() || fIsLocalSystem(strName.c_str(), pEntry->sGetPlatform().c_str()) ||
            strName == ActiveSystem("RemoteAS400") || strName == ActiveSystem("RemoteWINNT"))
            fDelete = 0;
    }
    if (fDelete)
        m_delete.Enable();
    else
        m_delete.Disable();
}

void JnWinRmtConvDlg::ShowSystemProperties()
{
    JnSystemEntry* pEntry = pkCurrentEntry();
    if (!pEntry || !fHasProperties(*pEntry)) return;
    const RyString strName = pEntry->sGetName();
    const RyString strPlatform = pEntry->sGetPlatform();
    if (fIsLocalSystem(strName.c_str(), strPlatform.c_str())) {
        JnWinBldOptsDialog sheet(m_pSheet, nullptr, JnWinBldOptsDialog::kLocal);
    } else if (strName == m_strRemoteServer) {
        JnWinBldOptsDialog sheet(m_pSheet, nullptr, JnWinBldOptsDialog::kRemoteGen);
    } else if (strPlatform == "WIN95" || strPlatform == "WIN31") {
        ErrorLog(kMsgBldNoSystemProperties);
        Idle();
    } else if (m_pManager) {
        if (RyConversation* pConv = m_pManager->pkFindConversation(strName.c_str(), strPlatform.c_str())) {
            {
                JnWinBldOptsDialog sheet(m_pSheet, pConv, JnWinBldOptsDialog::kGeneral);
            }
            m_pManager->ReloadSystems();
        }
    }
    FillSystemList();
}

void JnWinRmtConvDlg::AddSystem()
{
    {
        JnWinAddSystemDialog dialog(m_pSheet, m_fRemoteServerListed);
    }
    FillSystemList();
}

void JnWinRmtConvDlg::DeleteSystem()
{
    JnSystemEntry* pEntry = pkCurrentEntry();
    if (!pEntry || !m_pManager) return;
    const RyString strName = pEntry->sGetName();
    const RyString strPlatform = pEntry->sGetPlatform();
    char szQuestion[512];
    std::snprintf(szQuestion, sizeof szQuestion, ResText(kTxtDeleteSystemQuestion).c_str(),
                  strName.str().substr(0, 400).c_str());
    if (RyGetModalService()->MessageBox(szQuestion, ResText(kTxtSystemsPageName).c_str(), MB_YESNO | MB_ICONQUESTION,
                                        this) != IDYES)
        return;
    // A system only named in the list (no conversation) leaves the list too, so that its row
    // can go.
    if (RyConversation* pConv = m_pManager->pkFindConversation(strName.c_str(), strPlatform.c_str()))
        m_pManager->fRemoveSystem(pConv, 1);
    JnPlatformSystems* pGroup = pEntry->pkGetGroup();
    if (pGroup) {
        auto& names = pGroup->systems;
        for (auto it = names.begin(); it != names.end(); ++it)
            if (*it == strName) {
                names.erase(it);
                break;
            }
    }
    char szFile[RY_MAX_PATH];
    const std::string strFile = pszGetBuildFilePath(szFile);
    if (!strFile.empty()) {
        std::string strSection = pGroup && pGroup->iPlatform == 0 ? "WINNT Systems" : "AS400 Systems";
        if (strPlatform == "HPUX" || strPlatform == "JAVA") strSection = strPlatform.str() + " Systems";
        fWriteBuildFileString(strSection.c_str(), strName.c_str(), nullptr, strFile.c_str());
    }
    FillSystemList();
}

void JnWinRmtConvDlg::Pressed(int iControlId)
{
    if (iControlId == kCtlSystemsProperties)
        ShowSystemProperties();
    else if (iControlId == kCtlSystemsAdd)
        AddSystem();
    else if (iControlId == kCtlSystemsDelete)
        DeleteSystem();
}

void JnWinRmtConvDlg::DoubleClick()
{
    if (pkCurrentEntry()) ShowSystemProperties();
}
