// The libraries dialog and the find library dialog.
#include "program/main/jnlibdialog.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/configwins.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/winbase.h"

#include <string>

namespace {
constexpr const char* kSource = "Src\\Main\\Libs";
constexpr int kPathLen = 260;
// The folder of the class library models under the product's version folder.
constexpr const char* kClassLibFolder = "ClassLib";

// The pointer returned refers to one static string, so it holds only until the next call; a caller
// that keeps a line's text must copy it. A null reference gives an empty line.
const char* LibLineText(JnLibRef* pRef, int)
{
    static RyString s_str;
    s_str = pRef ? pRef->GetPathStr() : RyString();
    return s_str.c_str();
}

// The last character is left even when it is a separator, so "/" stays "/", while "C:\Libs\\"
// loses both its trailing ones and becomes "C:\Libs".
std::string WithoutTrailingSeparators(std::string str)
{
    while (str.size() > 1 && (str.back() == '/' || str.back() == '\\')) str.pop_back();
    return str;
}

// A comparison of spelling, without asking the file system. Null counts as empty, so two null
// paths match.
int SamePath(const char* pszA, const char* pszB)
{
    return RyStrCmpI(WithoutTrailingSeparators(pszA ? pszA : "").c_str(),
                     WithoutTrailingSeparators(pszB ? pszB : "").c_str()) == 0;
}

void Tell(Window* pParent, const std::string& strText)
{
    RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtProductName), MB_OK | MB_ICONSTOP, pParent);
}
} // namespace

// "C:\Libs\main.mdl" gives "C:\Libs"; a bare "main.mdl" gives an empty string, which Add takes as
// nothing chosen.
std::string JnLibFolderOf(const std::string& strFile)
{
    const size_t i = strFile.find_last_of("/\\");
    return i == std::string::npos ? std::string() : strFile.substr(0, i);
}

// ---- the libraries dialog ----

JnLibDialog::JnLibDialog(Window* pParent, JnGrpMdl* pGrpMdl)
    : JnWinDialog(pParent, kDlgLibraries), m_pParent(pParent), m_pGrpMdl(pGrpMdl), m_list(this, kCtlLibrariesList)
{
    m_list.InitBox(LibLineText, 1, 0);
}

JnLibDialog::~JnLibDialog()
{
    // The setup is recorded once here, however many libraries were changed while the dialog lived.
    // The group model must therefore outlive the dialog.
    if (NeedUpdate() && m_pGrpMdl) m_pGrpMdl->fSetLibsOK();
}

// The one gate for changes: Run, FillList, Add and Remove all ask it. A null model, a model that
// is itself a library, or one without administrator rights leaves the dialog for viewing only.
int JnLibDialog::fCanChange() const { return m_pGrpMdl && !m_pGrpMdl->IsLibrary() && m_pGrpMdl->Admin(); }

int JnLibDialog::Run()
{
    RY_ASSERT_AT(m_pParent, 64, return IDCANCEL);
    RY_ASSERT_AT(m_pGrpMdl, 65, return IDCANCEL);
    RY_ASSERT_AT(pk_APP && pk_APP->pkGrpMdlWin, 66, return IDCANCEL);
    if (!fCanChange()) {
        // Add is switched off only here, since FillList sets the state of the Remove button alone.
        if (Control* p = GetControl(kCtlLibrariesAdd)) p->Disable();
        if (Control* p = GetControl(kCtlLibrariesRemove)) p->Disable();
    }
    SetCaption(std::string(Stringf(RyResText(kTxtLibrariesCaption), m_pGrpMdl->sMdlName().c_str())).c_str());
    FillList();
    // The questions come before the dialog is shown. They concern references that are not direct,
    // which the list just filled leaves out, so it needs no refill afterwards.
    if (fCanChange()) OfferDisconnects();
    Show();
    return Result();
}

// The list holds plain pointers to references that the group model owns, so it has to be filled
// again after the references change. Pressed does this after Add and Remove.
void JnLibDialog::FillList()
{
    m_list.ClearItems(0);
    int nDirect = 0;
    if (m_pGrpMdl)
        for (auto& pRef : m_pGrpMdl->LibRefs())
            if (pRef && pRef->fIsDirect()) {
                m_list.rkGetItems().AddToTail(pRef.get());
                ++nDirect;
            }
    m_list.Refill();
    if (Control* p = GetControl(kCtlLibrariesRemove)) {
        if (fCanChange() && nDirect > 0)
            p->Enable();
        else
            p->Disable();
    }
    // Every refill puts the selection back on the first row, also after a removal further down.
    if (nDirect > 0) m_list.ChangeCurrentIndex(0);
    m_list.SetHorizontalScroll(1);
}

void JnLibDialog::OfferDisconnects()
{
    const std::string strModel = m_pGrpMdl->Path();
    for (auto& pRef : m_pGrpMdl->LibRefs()) {
        // A library is offered only when objects still refer to it, it is not direct, its model is
        // not open and it is not disconnected yet. A direct library that is not open is left to
        // the Remove button.
        if (!pRef || !pRef->fHasObjRefs() || pRef->fIsDirect() || pRef->pGetTgtMdl() || pRef->fIsDisCon()) continue;
        const std::string strText(Stringf(RyResText(kTxtDisconnectLibraryText), pRef->GetPath(), strModel.c_str()));
        const std::string strQuestion(
            Stringf(RyResText(kTxtDisconnectLibraryQuestion), pRef->GetPath(), strModel.c_str()));
        JnWinYesNoDialog ask(this, 0, RyResText(kTxtDisconnectLibraryCaption), strText.c_str(), strQuestion.c_str(), 1);
        if (!ask.SaidYes()) continue;
        // With this mark set, the test above passes over the reference the next time the loop
        // meets it.
        pRef->SetDisCon(1);
        m_pGrpMdl->SetLibRefsChanged();
        // The alias is the key under which both the metadata tables and the local model's library
        // information are cleared, so both calls must get the same one.
        const int iAlias = pRef->GetAliasID();
        JnMetaData* pMeta = JnAppMetaData();
        if (pMeta) pMeta->ClearTables(iAlias);
        SetNeedUpdate(1);
        if (JnLocalMdl* pLocal = JnAppLocalMdl()) {
            pLocal->ClearLibInfo(iAlias);
            pLocal->SetConfig();
            if (pMeta) pMeta->ClearVisibility();
            pLocal->SetChanged();
        }
    }
}

// Add and Remove may return early without a change; the list is refilled all the same. Other
// controls leave it and its selection alone.
void JnLibDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlLibrariesAdd)
        Add();
    else if (iControlId == kCtlLibrariesRemove)
        Remove();
    else
        return;
    FillList();
}

// Ends with a direct reference in one of two ways: an open library that is already referenced
// indirectly is promoted, otherwise a new reference is made and connected. Each early return comes
// before SetNeedUpdate.
void JnLibDialog::Add()
{
    if (!fCanChange()) return;
    std::string strStart;
    if (m_fFirstBrowse) {
        // Cleared before the folder is looked up, so only the first browse of a dialog tries the
        // class library folder, even if the lookup fails.
        m_fFirstBrowse = 0;
        if (RyGetSpecialFolder(CSIDL_COMMON_DOCUMENTS, strStart))
            strStart += std::string("/QZ/Tarn/") + RyGetProductVersionFolder() + "/" + kClassLibFolder;
    }
    JnFileDialog file(this, RyResText(kTxtGroupModelFilter), 0, 1, nullptr, strStart.c_str());
    if (file.Result() != 1) return;
    const std::string strDir = JnLibFolderOf(file.GetFileName());
    if (strDir.empty()) return;
    if (SamePath(strDir.c_str(), m_pGrpMdl->Path())) {
        Tell(this, RyResText(kMsgLibraryIsSelf));
        return;
    }
    JnLibRef* pNew = nullptr;
    for (auto& pRef : m_pGrpMdl->LibRefs()) {
        JnGrpMdl* pTgt = pRef ? pRef->pGetTgtMdl() : nullptr;
        if (!pTgt || !SamePath(pTgt->Path(), strDir.c_str())) continue;
        // Refused only when the reference's own path matches too. A direct reference whose stored
        // path differs from that of its open model goes on and has its path set again below.
        if (pRef->fIsDirect() && SamePath(pRef->GetPath(), strDir.c_str())) {
            Tell(this, std::string(Stringf(RyResText(kMsgLibraryInList), pRef->GetPathStr().c_str())));
            return;
        }
        pNew = pRef.get();
        break;
    }
    if (!pNew) {
        JnLibRef ref;
        ref.SetPath(strDir.c_str());
        ref.SetDirect(1);
        // The repository tells why a library does not connect.
        if (!fAddLibrary(ref)) return;
        // The local reference ends with this block, so the model's own one is fetched by its
        // create ID.
        pNew = m_pGrpMdl->pGetLibRef(ref.GetCreateID());
        if (!pNew) return;
    }
    pNew->SetDirect(1);
    pNew->sReSetPath();
    m_pGrpMdl->SetLibRefsChanged();
    // Indirect, connected libraries that the added library also refers to get their paths set
    // again, since they can now be reached through it.
    if (JnGrpMdl* pLib = pNew->pGetTgtMdl())
        for (auto& pRef : m_pGrpMdl->LibRefs())
            if (pRef && pRef.get() != pNew && !pRef->fIsDirect() && !pRef->fIsDisCon() &&
                pLib->pFindLibRef(pRef->GetCreateID()))
                pRef->sReSetPath();
    SetNeedUpdate(1);
}

void JnLibDialog::Remove()
{
    if (!fCanChange()) return;
    JnLibRef* pRef = m_list.GetCurrentItem();
    if (!pRef) {
        RyGetModalService()->Beep();
        return;
    }
    // Cleared before the lookup below, which thus runs with the reference no longer direct;
    // answering no puts it back. The reference itself is not deleted here, FillList just stops
    // listing it.
    pRef->SetDirect(0);
    // The question is asked only when objects still use the library and the model no longer finds
    // it by its create ID.
    if (pRef->fHasObjRefs() && !m_pGrpMdl->pFindLibRef(pRef->GetCreateID())) {
        const std::string strText(Stringf(RyResText(kTxtRemoveLibraryText), pRef->GetPath(), m_pGrpMdl->Path()));
        const std::string strQuestion(Stringf(RyResText(kTxtRemoveLibraryQuestion), pRef->GetPath()));
        JnWinYesNoDialog ask(this, 0, RyResText(kTxtRemoveLibraryCaption), strText.c_str(), strQuestion.c_str(), 1);
        if (!ask.SaidYes()) {
            pRef->SetDirect(1);
            return;
        }
    }
    m_pGrpMdl->SetLibRefsChanged();
    if (pRef->pGetTgtMdl()) ReferencesRemoved();
    SetNeedUpdate(1);
}

// ---- the find library dialog ----

JnFindLibDlg::JnFindLibDlg(Window* pParent, JnGrpMdl* pLibMdl)
    : JnWinDialog(pParent, kDlgFindLibrary), m_pLibMdl(pLibMdl), m_prompt(this, kCtlFindLibraryPrompt),
      m_path(this, kCtlFindLibraryPath)
{
    m_path.SetTextLimit(kPathLen);
    // The template's text holds the place of the library's name.
    const std::string strPrompt = m_prompt.GetText().str();
    // The template's text serves as the format string with a single string argument, so a changed
    // or translated prompt must hold no further placeholders.
    m_prompt.SetText(std::string(Stringf(strPrompt.c_str(), m_pLibMdl ? m_pLibMdl->sMdlName().c_str() : "")).c_str());
    m_path.SetText(m_pLibMdl ? m_pLibMdl->Path() : "");
    Show();
}

void JnFindLibDlg::Pressed(int iControlId)
{
    if (iControlId != kCtlFindLibraryBrowse) return;
    // Browsing starts from the path now in the box; cancelling leaves the box as it was.
    JnFileDialog file(this, RyResText(kTxtGroupModelFilter), 0, 1, nullptr, m_path.GetText().c_str());
    if (file.Result() == 1) m_path.SetText(JnLibFolderOf(file.GetFileName()).c_str());
}

// An empty path beeps and keeps the dialog open. Otherwise the model gets its new path before the
// dialog ends, and this is the only place here that changes the model.
void JnFindLibDlg::OKed()
{
    const std::string strPath = m_path.GetText().str().substr(0, kPathLen);
    if (strPath.empty()) {
        RyGetModalService()->Beep();
        return;
    }
    if (m_pLibMdl) m_pLibMdl->SetPath(strPath.c_str());
    EndDlg(IDOK);
}
