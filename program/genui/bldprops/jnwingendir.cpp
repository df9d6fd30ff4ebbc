/*
 * Shows the objects of the build options in a grid and edits where their generated files go.
 * Values live in two places, the JnImplObj in memory and its section of the build file, so a
 * change usually has to reach both. The page picks a dialog by the object's platform; the dialog
 * runs inside its own constructor, and its Result() tells the page whether to redraw the row. A
 * shared base supplies the folder Browse, the focus tracking and the checks. The defaults dialog
 * stores one set of values, which ApplyDefaults later copies to the objects.
 */
#include "program/genui/bldprops/jnwingendir.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinfocuswatch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnosdirectory.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryrelpath.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/generate.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errreport.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {
// A value as the build file keeps it: a local source folder that travels with the model
// (in the build file's folder, below it or beside it) relative to that folder.
std::string StoredValue(const std::string& strBuildFile, const char* pszKey, const std::string& strValue)
{
    // Only "sourcedir" is converted; "targetdir", "32targetdir" and the names are written as
    // given.
    if (std::strcmp(pszKey, "sourcedir") != 0) return strValue;
    std::error_code ec;
    // Made absolute first, since the parent of a bare file name is an empty path.
    const std::string strFolder = std::filesystem::absolute(strBuildFile, ec).lexically_normal().parent_path().string();
    return RyPathToStore(strFolder, strValue);
}
constexpr int kGrid = 1423;
constexpr int kGridActivate = 4;
constexpr size_t kDirLimit = 260;
constexpr size_t kDirStored = 259;
constexpr size_t kNameLimit = 10;
// Handed in as the default of a read, so that a missing key can be told from one stored empty.
constexpr const char* kNotFound = "NOTFOUND";
constexpr const char* kSourceTitle = "Select directory for generated source";
constexpr const char* kWinTargetTitle = "Select target directory for Windows objects";
constexpr const char* kNTTargetTitle = "Select target directory for WinNT local build";

std::string ResText(unsigned uId) { return RyResText(static_cast<int>(uId)); }

std::string BuildFile()
{
    char szFile[RY_MAX_PATH];
    return pszGetBuildFilePath(szFile);
}

// A key of the object's section, missing keys (without a product default) giving "".
std::string ReadObjKey(JnBuildOptions* pOptions, JnImplObj* pObj, const char* pszKey)
{
    if (!pOptions) return "";
    std::vector<char> buf(JnBuildOptions::kValueLen + 1, '\0');
    if (!pOptions->GetBuildFileString(pObj->GetFileKey(), pszKey, buf.data(), nullptr)) return "";
    return buf.data();
}

int fUpperIs(const char* psz, const char* pszWhat) { return RyStrCmpI(psz ? psz : "", pszWhat) == 0; }

} // namespace

// FillGrid sorts with this function and EditCurrent hands it to ChangeSorted; both need the same
// order for a changed row to land in its right place.
int AlphaSortImplObj(void* pA, void* pB)
{
    return RyStrCmpI(static_cast<JnImplObj*>(pA)->GetDesc(), static_cast<JnImplObj*>(pB)->GetDesc());
}

// ---- Build Directories ----

JnWinGenDirCV::JnWinGenDirCV(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldDirectories, "Build Directories", "Build Directories", kIconBldDirectories,
                        kTxtBldDirsTitle)
{
    m_pGrid = std::make_unique<JnWinHgrid>(this, "G_BLDOPT", kGrid, 0, false);
    SetLoaded(1);
    FillGrid();
}

JnWinGenDirCV::~JnWinGenDirCV() = default;

std::string JnWinGenDirCV::RowText(JnImplObj* pObj)
{
    char szLibFile[32] = "";
    pObj->GetSourceLibFile(szLibFile);
    const std::string strShare = pObj->GetSourceShareName().str();
    std::vector<char> buf(400);
    // Each column is padded and cut to its width, which bounds the row: 30 + 99 + 3 * 21
    // characters and 4 tabs make 196, well inside the 400 bytes.
    std::snprintf(buf.data(), buf.size(), "%-30.30s\t%-99.99s\t%-21.21s\t%-21.21s\t%-21.21s", pObj->GetDesc(),
                  pObj->GetSourceDir(), szLibFile, pObj->GetObjectLib(), strShare.c_str());
    return buf.data();
}

void JnWinGenDirCV::FillGrid()
{
    m_pOptions = pkGetBuildOptions();
    // Without build options no rows are added, and EditCurrent tests m_pOptions before it touches
    // a row.
    if (!m_pOptions) return;
    // Sorts the options' own container, so ImplObjs() keeps this order afterwards.
    SortContainer(m_pOptions->ImplObjs(), AlphaSortImplObj);
    for (JnImplObj* pObj : m_pOptions->ImplObjs()) {
        // Objects with these two extensions get no row and cannot be edited here, but
        // ApplyDefaults still changes them.
        if (fUpperIs(pObj->GetSrcFileExt(), "RC") || fUpperIs(pObj->GetSrcFileExt(), "PDF")) continue;
        // The share name is read into the object first, because RowText takes it from there.
        pObj->SetSourceShareName(ReadObjKey(m_pOptions, pObj, "sharename").c_str());
        m_pGrid->Add(pObj, RowText(pObj).c_str(), 1);
    }
    m_pGrid->Update();
    m_pGrid->Show();
}

void JnWinGenDirCV::EditCurrent()
{
    if (!m_pOptions || m_pGrid->GetCount() == 0) return;
    auto* pObj = static_cast<JnImplObj*>(m_pGrid->GetCurrentItem());
    if (!pObj) return;
    std::unique_ptr<JnWinEditObjDialog> pDialog;
    // The last branch takes the objects that belong to none of the three platforms tested before
    // it; ApplyDefaults makes the same split when it writes "32targetdir".
    if (pObj->fIsOS400Obj())
        pDialog = std::make_unique<JnWinEditLibsDialog>(pkGetSheet(), m_pOptions, pObj);
    else if (pObj->fIsWINNTObj())
        pDialog = std::make_unique<JnWinEditNTOptsDialog>(pkGetSheet(), m_pOptions, pObj);
    else if (pObj->fIsHPUXObj())
        pDialog = std::make_unique<JnWinEditOptsDialog>(pkGetSheet(), m_pOptions, pObj);
    else
        pDialog = std::make_unique<JnWinEditWinCOptsDialog>(pkGetSheet(), m_pOptions, pObj);
    // The dialog ran to its end inside make_unique, so the result is final. OK gives 1 when
    // nothing was changed or when no write failed.
    if (pDialog->Result() == 1) m_pGrid->ChangeSorted(pObj, RowText(pObj).c_str(), AlphaSortImplObj);
}

void JnWinGenDirCV::ApplyDefaults()
{
    const std::string strSection = ResText(kTxtBldDefaultsSection);
    auto fnDefault = [&](unsigned uKey) {
        return pszGetBuildOption(strSection.c_str(), ResText(uKey).c_str(), kNotFound).str();
    };
    const std::string strDir = fnDefault(kTxtDefaultsDirectory);
    const std::string strSourceLib = fnDefault(kTxtDefaultsSourceLib);
    const std::string strObjectLib = fnDefault(kTxtDefaultsObjectLib);
    const std::string strShare = fnDefault(kTxtDefaultsNTShare);
    const std::string strNTTarget = fnDefault(kTxtDefaultsNTTarget);
    const std::string str32Target = fnDefault(kTxtDefaults32Target);
    // All six defaults must be found before the first object is changed, so one missing key leaves
    // everything as it was. A key stored empty passes.
    for (const std::string* p : {&strDir, &strSourceLib, &strObjectLib, &strShare, &strNTTarget, &str32Target}) {
        if (*p == kNotFound) {
            RaiseError(kMsgBldNoDirDefaults, 0);
            return;
        }
    }
    m_pOptions = pkGetBuildOptions();
    const std::string strFile = BuildFile();
    if (!m_pOptions || strFile.empty()) return;
    // The file is written once, at the end, instead of once for each key.
    RyProfileSession session(strFile.c_str());
    auto fnWrite = [&](JnImplObj* pObj, const char* pszKey, const std::string& strValue) {
        fWriteBuildFileString(pObj->GetFileKey(), pszKey, StoredValue(strFile, pszKey, strValue).c_str(),
                              strFile.c_str());
    };
    // Goes over the whole container, including objects without a row. The object keeps the full
    // directory, while the file may get the relative form from StoredValue.
    for (JnImplObj* pObj : m_pOptions->ImplObjs()) {
        pObj->SetSourceDir(strDir.c_str());
        fnWrite(pObj, "sourcedir", strDir);
        if (pObj->fIsOS400Obj()) {
            pObj->SetSourceLib(strSourceLib.c_str());
            pObj->SetObjectLib(strObjectLib.c_str());
            fnWrite(pObj, "sourcelib", strSourceLib);
            fnWrite(pObj, "objectlib", strObjectLib);
        }
        if (pObj->fIsWINNTObj()) {
            pObj->SetSourceShareName(strShare.c_str());
            fnWrite(pObj, "sharename", strShare);
            pObj->SetNTTarDir(strNTTarget.c_str());
            fnWrite(pObj, "targetdir", strNTTarget);
        }
        // What is left are the objects edited by JnWinEditWinCOptsDialog. An HP-UX object gets the
        // source directory alone.
        if (!pObj->fIsWINNTObj() && !pObj->fIsOS400Obj() && !pObj->fIsHPUXObj()) {
            pObj->Set32bitTarDir(str32Target.c_str());
            fnWrite(pObj, "32targetdir", str32Target);
        }
    }
    // The session ends before FillGrid, which reads the share names back through the build
    // options.
    if (!session.fEnd()) ErrorLog(kMsgBuildFileWriteFailed, strFile.c_str());
    // FillGrid only adds rows, so without this the objects would show up twice.
    m_pGrid->ReSet();
    FillGrid();
}

void JnWinGenDirCV::Pressed(int iControlId)
{
    if (iControlId == kCtlBldDirEdit || iControlId == kGrid) {
        EditCurrent();
    } else if (iControlId == kCtlBldDirSetDefaults) {
        // The dialog runs in its constructor. New defaults touch no object until they are applied
        // with the other button.
        JnWinEditDefsDialog dialog(pkGetSheet());
    } else if (iControlId == kCtlBldDirApplyDefaults) {
        ApplyDefaults();
    }
}

void JnWinGenDirCV::DoubleClick() { EditCurrent(); }

// ---- the shared dialog behaviour ----

JnWinEditDirDialogBase::JnWinEditDirDialogBase(Window* pParent, unsigned uResId)
    : JnWinDialog(pParent, uResId), m_browse(this, kCtlEditDirBrowse), m_iLastFocus(kCtlEditDirSource)
{
}

JnWinEditDirDialogBase::~JnWinEditDirDialogBase() = default;

void JnWinEditDirDialogBase::WatchFocus(std::vector<DirEdit> dirEdits, std::vector<SingleLineEdit*> otherEdits)
{
    // dirEdits is empty after the move, so the loop goes over the member. The directory edits join
    // the others for the watch, but Browse does not: m_iLastFocus has to keep the edit that was
    // left for it.
    m_dirEdits = std::move(dirEdits);
    for (const DirEdit& d : m_dirEdits) otherEdits.push_back(d.pEdit);
    m_pFocusWatch = pkWatchFocus(std::vector<Control*>(otherEdits.begin(), otherEdits.end()),
                                 [this](int iId, int fGained) { EditFocusChg(iId, fGained); });
}

void JnWinEditDirDialogBase::EditFocusChg(int iControlId, int fGained)
{
    auto fnIsDir = [&](const QWidget* pWidget) {
        for (const DirEdit& d : m_dirEdits)
            if (d.pEdit->Handle() == pWidget) return 1;
        return 0;
    };
    if (fGained) {
        m_iLastFocus = iControlId;
        int fDir = 0;
        for (const DirEdit& d : m_dirEdits)
            if (d.pEdit->GetID() == iControlId) fDir = 1;
        if (fDir)
            m_browse.Enable();
        else
            m_browse.Disable();
        return;
    }
    // On a loss Qt already names the next widget. Browse stays usable when that is a directory
    // edit or Browse itself; a move to a name field, or no next widget at all, disables it.
    QWidget* pNext = QApplication::focusWidget();
    if (!pNext || (!fnIsDir(pNext) && pNext != m_browse.Handle())) m_browse.Disable();
}

void JnWinEditDirDialogBase::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId != kCtlEditDirBrowse) return;
    const DirEdit* pDir = nullptr;
    // m_iLastFocus starts as the source directory edit, so Browse has a target before the first
    // focus call.
    for (const DirEdit& d : m_dirEdits)
        if (d.pEdit->GetID() == m_iLastFocus) pDir = &d;
    if (!pDir) return;
    const std::string strOld = pDir->pEdit->GetText().str();
    Disable();
    // With fStartAtText 0 the folder dialog gets no start, and whatever is chosen counts as a
    // change below. With 1, choosing the folder already shown is no change.
    const std::string strChosen = SelectFolder(pDir->fStartAtText ? strOld.c_str() : "", pDir->pszTitle).str();
    Enable();
    if (!strChosen.empty()) {
        pDir->pEdit->SetText(strChosen.c_str());
        // The save methods write only modified edits, so a chosen folder has to be flagged to be
        // stored.
        if (!pDir->fStartAtText || strChosen != strOld) pDir->pEdit->SetModified(1);
    }
    pDir->pEdit->SetFocus();
}

std::string JnWinEditDirDialogBase::Text(const SingleLineEdit& edit, size_t iMax)
{
    std::string str = edit.GetText().str();
    if (str.size() > iMax) str.resize(iMax);
    return str;
}

std::string JnWinEditDirDialogBase::Upper(std::string str)
{
    RyCharUpperBuff(str.data(), static_cast<int>(str.size()));
    return str;
}

// This check acts: a missing directory is created, reported and then passes. OKed may still stop
// at a later field, and the directory stays. An empty text fails with a beep and no message.
int JnWinEditDirDialogBase::fCheckCreateDir(SingleLineEdit& edit)
{
    const std::string strDir = Text(edit, kDirLimit);
    int fPass = 0;
    if (!strDir.empty()) {
        if (JnOSDirectory::Exists(strDir.c_str())) {
            fPass = 1;
        } else if (JnOSDirectory::CreatePath(strDir.c_str())) {
            ErrorLog(kMsgBldDirCreated, strDir.c_str());
            fPass = 1;
        } else {
            ErrorLog(kMsgGrpDirInaccessible, strDir.c_str());
        }
    }
    if (!fPass) {
        RyGetModalService()->Beep();
        edit.SetFocus();
    }
    return fPass;
}

// An empty name or one with a "/" is refused with a beep and gets the focus. The text is first cut
// to 10 characters, as it is when saved.
int JnWinEditDirDialogBase::fCheckLibraryName(SingleLineEdit& edit)
{
    const std::string strName = Text(edit, kNameLimit);
    if (!strName.empty() && strName.find('/') == std::string::npos) return 1;
    RyGetModalService()->Beep();
    edit.SetFocus();
    return 0;
}

int JnWinEditDirDialogBase::fWrite(const char* pszSection, const char* pszKey, const std::string& strValue)
{
    const std::string strFile = BuildFile();
    // The && makes the result 0 or 1, which the callers rely on when they collect results with &=:
    // a 2 would clear the 1. No build file gives 0.
    return !strFile.empty() &&
           fWriteBuildFileString(pszSection, pszKey, StoredValue(strFile, pszKey, strValue).c_str(), strFile.c_str());
}

// ---- the object dialogs ----

JnWinEditObjDialog::JnWinEditObjDialog(Window* pParent, unsigned uResId, JnBuildOptions* pOptions, JnImplObj* pObj)
    : JnWinEditDirDialogBase(pParent, uResId), m_pOptions(pOptions), m_pObj(pObj), m_desc(this, kCtlEditDirDesc),
      m_ext(this, kCtlEditDirExt), m_sourceDir(this, kCtlEditDirSource)
{
}

void JnWinEditObjDialog::FillCommon(SingleLineEdit* pShare)
{
    m_desc.SetText(m_pObj->GetDesc());
    m_ext.SetText(m_pObj->GetSrcFileExt());
    m_sourceDir.SetText(m_pObj->GetSourceDir());
    m_sourceDir.SetTextLimit(static_cast<int>(kDirLimit));
    // JnWinEditLibsDialog passes null, as it has no share edit. Otherwise the share is read again
    // and the object brought in line, so both agree before editing starts.
    if (pShare) {
        const std::string strShare = ReadObjKey(m_pOptions, m_pObj, "sharename");
        m_pObj->SetSourceShareName(strShare.c_str());
        pShare->SetText(strShare.c_str());
        pShare->SetTextLimit(static_cast<int>(kDirLimit));
    }
}

JnWinEditLibsDialog::JnWinEditLibsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj)
    : JnWinEditObjDialog(pParent, kDlgEditDirLibs, pOptions, pObj), m_sourceLib(this, kCtlEditDirSourceLib),
      m_sourceFile(this, kCtlEditDirSourceFile), m_objectLib(this, kCtlEditDirObjectLib)
{
    FillCommon(nullptr);
    m_sourceLib.SetText(pObj->GetSourceLib());
    m_objectLib.SetText(pObj->GetObjectLib());
    m_sourceFile.SetText(pObj->GetSourceFile());
    for (SingleLineEdit* p : {&m_sourceLib, &m_sourceFile, &m_objectLib}) p->SetTextLimit(static_cast<int>(kNameLimit));
    WatchFocus({{&m_sourceDir, kSourceTitle, 0}}, {&m_sourceLib, &m_sourceFile, &m_objectLib});
    // Show runs the dialog here, so fields, limits and watch must be ready. It belongs in the last
    // constructor: during a base constructor, virtual calls such as OKed would not reach this
    // class yet.
    Show();
}

void JnWinEditLibsDialog::OKed()
{
    // Nothing touched means success without checks, so no directory is created.
    if (!NeedUpdate()) {
        EndDlg(1);
        return;
    }
    // The source file name is not checked and may be empty. The || stops at the first failure,
    // which leaves the focus on that field.
    if (!fCheckCreateDir(m_sourceDir) || !fCheckLibraryName(m_sourceLib) || !fCheckLibraryName(m_objectLib)) return;
    const char* pszSection = m_pObj->GetFileKey();
    // Collects the results; a failed write does not stop the others, but the dialog then ends with
    // 2.
    int fAll = 1;
    if (m_sourceDir.isModified()) {
        const std::string strDir = Text(m_sourceDir, kDirStored);
        fAll &= fWrite(pszSection, "sourcedir", strDir);
        m_pObj->SetSourceDir(strDir.c_str());
    }
    const std::string strLib = Upper(Text(m_sourceLib, kNameLimit));
    const std::string strFile = Upper(Text(m_sourceFile, kNameLimit));
    const std::string strObjLib = Upper(Text(m_objectLib, kNameLimit));
    if (m_sourceLib.isModified()) {
        fAll &= fWrite(pszSection, "sourcelib", strLib);
        m_pObj->SetSourceLib(strLib.c_str());
    }
    if (m_sourceFile.isModified()) {
        fAll &= fWrite(pszSection, "sourcefile", strFile);
        m_pObj->SetSourceFile(strFile.c_str());
    }
    if (m_objectLib.isModified()) {
        fAll &= fWrite(pszSection, "objectlib", strObjLib);
        m_pObj->SetObjectLib(strObjLib.c_str());
    }
    EndDlg(fAll ? 1 : 2);
}

void JnWinEditObjDialog::SaveDirsAndEnd(SingleLineEdit& share, SingleLineEdit* pTarget, const char* pszTargetKey,
                                        void (JnImplObj::*pSetTarget)(const char*))
{
    if (!NeedUpdate()) {
        EndDlg(1);
        return;
    }
    // The source directory is checked even if untouched, the target only if edited, so a blank or
    // disabled target does not block OK.
    if (!fCheckCreateDir(m_sourceDir) || (pTarget && pTarget->isModified() && !fCheckCreateDir(*pTarget))) return;
    const char* pszSection = m_pObj->GetFileKey();
    int fAll = 1;
    if (m_sourceDir.isModified()) {
        const std::string strDir = Text(m_sourceDir, kDirStored);
        fAll &= fWrite(pszSection, "sourcedir", strDir);
        m_pObj->SetSourceDir(strDir.c_str());
        // The object directory follows the source directory; no key of its own is written for it
        // here.
        m_pObj->SetObjectDir(strDir.c_str());
    }
    if (pTarget && pTarget->isModified()) {
        const std::string strTarget = Text(*pTarget, kDirStored);
        fAll &= fWrite(pszSection, pszTargetKey, strTarget);
        // JnWinEditNTOptsDialog passes no setter: its target goes to the file alone, and its
        // constructor reads it back through the build options.
        if (pSetTarget) (m_pObj->*pSetTarget)(strTarget.c_str());
    }
    if (share.isModified()) {
        const std::string strShare = Upper(Text(share, kDirStored));
        fAll &= fWrite(pszSection, "sharename", strShare);
        m_pObj->SetSourceShareName(strShare.c_str());
    }
    EndDlg(fAll ? 1 : 2);
}

JnWinEditNTOptsDialog::JnWinEditNTOptsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj)
    : JnWinEditObjDialog(pParent, kDlgEditDirNT, pOptions, pObj), m_share(this, kCtlEditDirShare),
      m_targetLabel(this, kCtlEditDirNTTargetLabel), m_target(this, kCtlEditDirNTTarget)
{
    FillCommon(&m_share);
    RyString strPlatform;
    GetLocalPlatformName(strPlatform);
    // The target is open for functions when the local platform is WINNT. Otherwise the edit stays
    // blank and disabled, so it is not modified and OK leaves "targetdir" alone.
    if (pObj->GetObjType() == pk_TYPE_Function && strPlatform == "WINNT") {
        m_target.SetText(ReadObjKey(pOptions, pObj, "targetdir").c_str());
        m_targetLabel.Enable();
        m_target.Enable();
    } else {
        m_targetLabel.Disable();
        m_target.Disable();
    }
    m_target.SetTextLimit(static_cast<int>(kDirLimit));
    WatchFocus({{&m_sourceDir, kSourceTitle, 1}, {&m_target, kWinTargetTitle, 1}}, {&m_share});
    Show();
}

void JnWinEditNTOptsDialog::OKed() { SaveDirsAndEnd(m_share, &m_target, "targetdir", nullptr); }

JnWinEditOptsDialog::JnWinEditOptsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj)
    : JnWinEditObjDialog(pParent, kDlgEditDirHPUX, pOptions, pObj), m_share(this, kCtlEditDirShare)
{
    FillCommon(&m_share);
    WatchFocus({{&m_sourceDir, kSourceTitle, 0}}, {&m_share});
    Show();
}

void JnWinEditOptsDialog::OKed() { SaveDirsAndEnd(m_share); }

JnWinEditWinCOptsDialog::JnWinEditWinCOptsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj)
    : JnWinEditObjDialog(pParent, kDlgEditDirWinC, pOptions, pObj), m_shareLabel(this, kCtlEditDirShareLabel),
      m_share(this, kCtlEditDirShare), m_targetLabel(this, kCtlEditDirWinTargetLabel),
      m_target(this, kCtlEditDirWinTarget)
{
    FillCommon(&m_share);
    // Matched in upper case, so "Java client" counts. Share and target are then disabled, though
    // FillCommon has already shown the share.
    const std::string strDesc = Upper(pObj->GetDesc());
    if (strDesc.find("JAVA") != std::string::npos || strDesc.find("JDBC") != std::string::npos) {
        for (Control* p : std::initializer_list<Control*>{&m_shareLabel, &m_share, &m_targetLabel, &m_target})
            p->Disable();
    } else {
        m_shareLabel.Enable();
        // Functions and topics have a target of their own; for the rest the edit is blank and
        // disabled.
        if (pObj->GetObjType() == pk_TYPE_Function || pObj->GetObjType() == pk_TYPE_Topic) {
            m_target.SetText(ReadObjKey(pOptions, pObj, "32targetdir").c_str());
            m_targetLabel.Enable();
            m_target.Enable();
        } else {
            m_targetLabel.Disable();
            m_target.Disable();
        }
    }
    m_target.SetTextLimit(static_cast<int>(kDirLimit));
    WatchFocus({{&m_sourceDir, kSourceTitle, 1}, {&m_target, kWinTargetTitle, 1}}, {&m_share});
    Show();
}

void JnWinEditWinCOptsDialog::OKed() { SaveDirsAndEnd(m_share, &m_target, "32targetdir", &JnImplObj::Set32bitTarDir); }

// ---- the defaults dialog ----

JnWinEditDefsDialog::JnWinEditDefsDialog(Window* pParent)
    : JnWinEditDirDialogBase(pParent, kDlgEditDirDefaults), m_sourceDir(this, kCtlEditDirSource),
      m_winTarget(this, kCtlDefsWinTarget), m_sourceLib(this, kCtlEditDirSourceLib),
      m_objectLib(this, kCtlEditDirObjectLib), m_ntTarget(this, kCtlEditDirNTTarget), m_ntShare(this, kCtlDefsNTShare)
{
    const std::string strGen = sGetDefaultGenDir();
    const std::string strSection = ResText(kTxtBldDefaultsSection);
    JnBuildOptions* pOptions = pkGetBuildOptions();
    struct Field {
        SingleLineEdit* pEdit;
        unsigned uKey;
        std::string strDefault;
        size_t iLimit;
    };
    // One row per edit: its key, the value offered when the key is missing and the length the text
    // is cut to.
    const Field fields[] = {
        {&m_sourceDir, kTxtDefaultsDirectory, strGen, kDirLimit},
        {&m_winTarget, kTxtDefaults32Target, strGen, kDirLimit},
        {&m_ntTarget, kTxtDefaultsNTTarget, strGen, kDirLimit},
        {&m_sourceLib, kTxtDefaultsSourceLib, "SRCLIB", kNameLimit},
        {&m_objectLib, kTxtDefaultsObjectLib, "OBJLIB", kNameLimit},
        {&m_ntShare, kTxtDefaultsNTShare, "NTGEN", kNameLimit},
    };
    std::vector<char> buf(JnBuildOptions::kValueLen + 1, '\0');
    for (const Field& f : fields) {
        // Reset for each field, so a read that leaves the buffer alone cannot show the previous
        // field's value. Without build options the edits are blank and do not show the defaults.
        buf[0] = '\0';
        if (pOptions)
            pOptions->GetBuildFileString(strSection.c_str(), ResText(f.uKey).c_str(), buf.data(), f.strDefault.c_str());
        std::string strValue = buf.data();
        if (strValue.size() > f.iLimit) strValue.resize(f.iLimit);
        f.pEdit->SetText(strValue.c_str());
        f.pEdit->SetTextLimit(static_cast<int>(f.iLimit));
    }
    WatchFocus({{&m_sourceDir, kSourceTitle, 1}, {&m_winTarget, kWinTargetTitle, 1}, {&m_ntTarget, kNTTargetTitle, 1}},
               {&m_sourceLib, &m_objectLib, &m_ntShare});
    Show();
}

std::string JnWinEditDefsDialog::sGetDefaultGenDir()
{
    if (!pk_APP || !pk_APP->pkLocalMdl) return "";
    // The last part of the model path is dropped: for "/m/app" the result is the folder Gen in
    // "/m".
    const std::filesystem::path model(pk_APP->pkLocalMdl->ModelPath());
    return (model.parent_path() / "Gen").string();
}

std::string JnWinEditDefsDialog::NormalPath(const std::string& strPath)
{
    // Works on the text alone, without touching the disk: "/a/./b/../c" becomes "/a/c" where "/"
    // is the separator. The size test below keeps a lone "/" from becoming empty.
    std::string str = std::filesystem::path(strPath).lexically_normal().string();
    while (str.size() > 1 && str.back() == '/') str.pop_back();
    return str;
}

int JnWinEditDefsDialog::fCheckDirField(SingleLineEdit& edit)
{
    const std::string strDir = Text(edit, kDirLimit);
    if (!strDir.empty()) {
        const std::string strNormal = NormalPath(strDir);
        // A path that changes is shown in its new form and stops this OK, so the user sees it
        // before it is used. The next OK finds it normal and goes on to the directory check. The
        // modified flag makes fnSave store it.
        if (strNormal != strDir) {
            edit.SetText(strNormal.c_str());
            edit.SetModified(1);
            edit.SetFocus();
            return 0;
        }
    }
    return fCheckCreateDir(edit);
}

void JnWinEditDefsDialog::OKed()
{
    // The six fields are checked whether edited or not, and directories may be created on the way;
    // the first failure keeps the dialog open.
    for (SingleLineEdit* p : {&m_sourceDir, &m_winTarget, &m_ntTarget})
        if (!fCheckDirField(*p)) return;
    for (SingleLineEdit* p : {&m_sourceLib, &m_objectLib, &m_ntShare})
        if (!fCheckLibraryName(*p)) return;
    const std::string strSection = ResText(kTxtBldDefaultsSection);
    int fAll = 1;
    auto fnSave = [&](SingleLineEdit& edit, unsigned uKey, int fName) {
        // Only edited fields are written: names in upper case and up to 10 characters, directories
        // in the case typed and up to 259.
        if (!edit.isModified()) return;
        const std::string strValue = fName ? Upper(Text(edit, kNameLimit)) : Text(edit, kDirStored);
        fAll &= fWrite(strSection.c_str(), ResText(uKey).c_str(), strValue);
    };
    fnSave(m_sourceDir, kTxtDefaultsDirectory, 0);
    fnSave(m_winTarget, kTxtDefaults32Target, 0);
    fnSave(m_ntTarget, kTxtDefaultsNTTarget, 0);
    fnSave(m_sourceLib, kTxtDefaultsSourceLib, 1);
    fnSave(m_objectLib, kTxtDefaultsObjectLib, 1);
    fnSave(m_ntShare, kTxtDefaultsNTShare, 1);
    EndDlg(fAll ? 1 : 2);
}
