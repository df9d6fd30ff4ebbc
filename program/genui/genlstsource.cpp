// The list's View Source command, its choice of files and the editor settings.
#include "program/genui/genlst.h"
#include "program/genui/genlstsource.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/genui/genentry.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/base/build/rycsmake.h"
#include "program/gen/base/build/ryjavamake.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errreport.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/genrun.h"
#include "resources/ids/ui/make.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
const char* const kSource = "Genlst";

// A missing path, a folder and an empty path all give false. A link to a regular file counts as a
// file, since stat follows links.
bool IsFile(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Replaces the last extension alone: "/gen/ORD.C" with ".h" gives "/gen/ORD.h", and "a.b.c" gives
// "a.b.h".
std::string WithExtension(const std::string& strPath, const std::string& strExt)
{
    return std::filesystem::path(strPath).replace_extension(strExt).string();
}

// Lists the path without looking for the file, which suits host listings that may not be on this
// machine until fFetchHPUXSource gets them.
void Add(JnContainer<RyString>& files, const std::string& strPath) { files.AddToTail(new RyString(strPath.c_str())); }

void AddIfFile(JnContainer<RyString>& files, const std::string& strPath)
{
    if (IsFile(strPath)) Add(files, strPath);
}

// A path the original writes in upper case: as written, else with only its extension so.
void AddUpperCased(JnContainer<RyString>& files, const std::string& strPath)
{
    // The folders are upper-cased along with the name: "/gen/ord.LST" is looked for as
    // "/GEN/ORD.LST" first and, if that is no file, as it was passed. At most one of the two is
    // added.
    if (IsFile(RyStrUpper(strPath)))
        Add(files, RyStrUpper(strPath));
    else
        AddIfFile(files, strPath);
}

std::string Option(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption(pszSection, pszKey, pszDefault).str();
}

std::string FolderOption(const char* pszSection, const char* pszKey)
{
    const std::string str = Option(pszSection, pszKey, "");
    // An unset folder stays empty instead of being resolved like a relative one.
    return str.empty() ? str : sResolveBuildFolder(str.c_str());
}

// The WinC output folder: "32targetdir" with its configuration.
std::string WinCOutputFolder()
{
    // Any value of "Debug" other than "0" picks the debug folder: with the folder "/out", "1"
    // gives "/out/Debug" and the default "0" gives "/out/Release".
    return FolderOption(sGenFncSection(kGenGroupWindows).c_str(), "32targetdir") +
           (Option("32-bit Options", "Debug", "0") != "0" ? "/Debug" : "/Release");
}

// The language is the name of the object that the type's implementation verb points at. A type
// without such a verb, an unset property and a target without a name all give an empty string, so
// callers can compare without null tests.
std::string Language(JnWinGenList* pList, JnObj* pObj)
{
    JnVerb* pVerb = pObj->pkGetObjType()->GetImplVerb();
    JnObj* pTarget = pVerb ? pList->pkGetPropertyTarget(pObj, pVerb) : nullptr;
    return pTarget && pTarget->pszGetName() ? pTarget->pszGetName() : "";
}

bool fIs(const std::string& str, const char* psz) { return RyStrCmpI(str.c_str(), psz) == 0; }

void AddWebSources(JnContainer<RyString>& files, const std::string& strName)
{
    CollectWebSourceFiles(strName.c_str(), nullptr, files);
}

std::string FileNameOf(JnObj* pObj)
{
    char szFile[RY_MAX_PATH] = "";
    JnGenObj gen(pObj, nullptr, 0);
    // The buffer is copied into the returned string before it goes out of scope; a failed lookup
    // gives an empty string.
    return gen.pszGetFileName(szFile, nullptr) ? szFile : "";
}
} // namespace

// Fills the list with the paths that belong to the entry's object and returns their number. The
// entry's own source comes first where it exists, then the companions of its language. ViewSource
// opens its dialog for a number above 1, so adding a candidate here can turn a direct open into a
// question.
int JnWinGenList::iCollectSourceFiles(JnGenTreeBoxEntry* pEntry, JnContainer<RyString>& files)
{
    RY_ASSERT_AT(pEntry, 5030, return 0);
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType != pk_TYPE_Function && pType != pk_TYPE_Topic && pType != pk_TYPE_Table && pType != pk_TYPE_View &&
        pType != pk_TYPE_Package)
        return 0;
    // Packages count only if they are COM packages or COM connector packages.
    if (pType == pk_TYPE_Package && !RyComponentManager::IsComPkg(pObj) && !RyComponentManager::IsComConnPkg(pObj))
        return 0;
    // Emptied after the type tests, so an entry that is turned down leaves the caller's list
    // untouched.
    files.FlushData();
    char szSource[RY_MAX_PATH] = "";
    // An empty path means that no source name is known. Branches that derive companions from it
    // test for that first, because replacing the extension of an empty path gives no usable name.
    const std::string strSource = pszGetEntrySourcePath(pEntry, szSource) ? szSource : "";
    if (!strSource.empty()) AddIfFile(files, strSource);
    const std::string strStem = std::filesystem::path(strSource).stem().string();
    const std::string strLanguage = Language(this, pObj);
    // Topics end here: an RTF topic adds its help project and listing, and a topic in another
    // language has its source alone.
    if (pType == pk_TYPE_Topic) {
        if (fIs(strLanguage, "RTF") && !strSource.empty()) {
            AddUpperCased(files, WithExtension(strSource, ".HPJ"));
            AddUpperCased(files, WinCOutputFolder() + "/" + strStem + ".LST");
        }
        return files.iGetLength();
    }
    // Both Windows groups share the header, ".str" and ".rc" files next to the source; the output
    // folder is searched for the first group alone.
    if ((fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupWindows) ||
         fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupWindowsNT)) &&
        !strSource.empty()) {
        AddIfFile(files, WithExtension(strSource, ".h"));
        // A WinNTC build runs on the Windows NT server, which keeps its listings.
        if (fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupWindows)) {
            const std::string strFolder = WinCOutputFolder();
            AddIfFile(files, strFolder + "/" + strStem + ".lst");
            AddIfFile(files, strFolder + "/" + strStem + ".ini");
            AddWebSources(files, strStem);
        }
        AddIfFile(files, WithExtension(strSource, ".str"));
        if (pType == pk_TYPE_Package) AddUpperCased(files, WithExtension(strSource, ".TLH"));
        AddIfFile(files, WithExtension(strSource, ".rc"));
    } else if (fIsGenRPGLanguage(strLanguage.c_str())) {
        AddWebSources(files, FileNameOf(pObj));
        std::vector<JnObj*> visited, scoped;
        // Adds the sources of the panel, report and topic that the function or the functions it
        // calls use, as far as their paths are known and the files exist.
        iCollectScopedDeviceObjects(pObj, visited, scoped);
        for (JnObj* pScoped : scoped) {
            char szPath[RY_MAX_PATH] = "";
            if (pszGetSourcePath(pScoped, szPath, pObj)) AddIfFile(files, szPath);
        }
    } else if (fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupHPUX) && !strSource.empty()) {
        AddIfFile(files, WithExtension(strSource, ".h"));
        // Fetched from the host when it is viewed.
        Add(files, WithExtension(strSource, ".lst"));
        AddIfFile(files, WithExtension(strSource, ".str"));
    } else if (fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupJava)) {
        // Drops the own source added above: the Java list consists of the web sources and the
        // files that the make class reports. The C# branch does the same.
        files.FlushData();
        const std::string strFile = FileNameOf(pObj);
        AddWebSources(files, strFile);
        std::vector<std::string> found;
        RyJavaMake(RyJavaMake::kPlain).iCollectFunctionFiles(RyString(strFile + "_"), found, pObj);
        for (const std::string& str : found) Add(files, str);
    } else if (fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupCSharp)) {
        files.FlushData();
        const std::string strFile = FileNameOf(pObj);
        AddWebSources(files, strFile);
        // With the target folder "/out", "Debug" at "0" and the file name "Ord", this looks for
        // "/out/Bld/Release/Ord.exe.config".
        AddIfFile(files,
                  FolderOption(sGenFncSection(kGenGroupCSharp).c_str(), "32targetdir") +
                      (Option(sGenBuildSection(kGenGroupCSharp).c_str(), "Debug", "0") != "0" ? "/Bld/Debug/"
                                                                                              : "/Bld/Release/") +
                      strFile + ".exe.config");
        std::string strName = strFile;
        // The make class is asked with underscores for blanks, "my ord" as "my_ord", while the
        // configuration file above keeps the name as it is.
        std::replace(strName.begin(), strName.end(), ' ', '_');
        std::vector<std::string> found;
        RyCSharpMake(0).iCollectFunctionFiles(RyString(strName), found, pObj);
        for (const std::string& str : found) Add(files, str);
    }
    // The Oracle listing is added without a file test, because it may still lie on the host;
    // fFetchHPUXSource fetches it once it is chosen.
    if ((pType == pk_TYPE_Table || pType == pk_TYPE_View || pType == pk_TYPE_Function) && fIs(strLanguage, "Oracle") &&
        !strSource.empty())
        Add(files, WithExtension(strSource, ".lst"));
    return files.iGetLength();
}

// Returns 1 when the caller may go on to open the path. That includes files that are already here
// and files that do not come from the host, so 0 means that no conversation was found or the fetch
// failed.
int JnWinGenList::fFetchHPUXSource(JnGenTreeBoxEntry* pEntry, const char* pszPath)
{
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    // A local copy is taken as it is and not fetched again, so it must be deleted before a newer
    // listing can arrive.
    if (!pObj || IsFile(pszPath)) return 1;
    const std::string strLanguage = Language(this, pObj);
    JnObjType* pType = pObj->pkGetObjType();
    // These cases must cover the listings that iCollectSourceFiles adds without a file test;
    // otherwise a chosen path would reach the editor with no file behind it.
    const bool fHost = (pType == pk_TYPE_Function &&
                        (fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupHPUX) || fIs(strLanguage, "Oracle"))) ||
                       ((pType == pk_TYPE_Table || pType == pk_TYPE_View) && fIs(strLanguage, "Oracle"));
    if (!fHost) return 1;
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkConnect('U') : nullptr;
    if (!pConv) return ErrorLog(kMsgNoConversation), 0;
    if (!m_fPreselected) ShowConnected(pConv);
    return fFetchHPUXFile(pszPath, strLanguage.c_str());
}

namespace {
// The editor of a file's extension: its own, else the general one, else "notepad".
std::string EditorFor(const std::string& strFile)
{
    char szGeneral[RY_MAX_PATH] = "";
    GetDefault("Build", "Source Editor", "notepad", szGeneral);
    std::string strEditor = szGeneral;
    const std::string strExt = std::filesystem::path(strFile).extension().string();
    if (!strExt.empty()) {
        char szOwn[RY_MAX_PATH] = "";
        // The key is the extension with its dot, such as ".htm", as SelectExtensionEditor stores
        // it. The general editor is passed as the default, so an extension without an entry falls
        // back to it.
        GetDefault("Source Editor", strExt.c_str(), strEditor.c_str(), szOwn);
        strEditor = szOwn;
    }
    // A value of blanks alone ends up empty: the first erase removes everything, and in the second
    // npos + 1 wraps to 0. ViewSource treats an empty editor like "notepad".
    strEditor.erase(0, strEditor.find_first_not_of(" \t"));
    strEditor.erase(strEditor.find_last_not_of(" \t") + 1);
    return strEditor;
}
} // namespace

int JnWinGenList::ViewSource()
{
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    if (!pEntry) return 0;
    JnContainer<RyString> files;
    const int nFiles = iCollectSourceFiles(pEntry, files);
    std::vector<std::string> chosen;
    // Up to one candidate opens without a question, and then the entry's own source is taken,
    // whether or not it was found as a file, since it may have to be fetched first.
    if (nFiles > 1) {
        JnWinSrcFilesDlg dialog(this, pEntry, &files);
        dialog.Show();
        // The dialog rewrites the list it was given when it ends with 1; any other result counts
        // as a cancel.
        if (dialog.Result() != 1) {
            files.FlushData();
            return 0;
        }
    } else {
        files.FlushData();
        char szSource[RY_MAX_PATH] = "";
        if (!pszGetEntrySourcePath(pEntry, szSource) || !*szSource) return 0;
        Add(files, szSource);
    }
    // The paths are copied out before the list is emptied. A dialog confirmed with nothing
    // selected leaves no path and ends the command.
    for (RyString* p : files) chosen.push_back(p->str());
    files.FlushData();
    if (chosen.empty()) return 0;
    // All files are made available before any editor starts, so a failed fetch opens nothing.
    for (const std::string& str : chosen)
        if (!fFetchHPUXSource(pEntry, str.c_str())) {
            ErrorLog(kMsgListFileMissing, str.c_str());
            return 0;
        }
    std::string strJoined;
    for (const std::string& str : chosen) strJoined += (strJoined.empty() ? "" : " ") + str;
    // Each chosen file is one argument of one start of the editor of the last one's extension.
    const std::string strEditor = EditorFor(chosen.back());
    int fStarted = 1;
    if (strEditor.empty() || RyStrCmpI(strEditor.c_str(), "notepad") == 0 ||
        RyStrCmpI(strEditor.c_str(), "notepad.exe") == 0) {
        // The call stands before "&& fStarted" so that a failure does not keep the remaining files
        // from being opened; the result is 1 if all of them opened.
        for (const std::string& str : chosen) fStarted = RyGetModalService()->OpenUrl(str.c_str()) && fStarted;
    } else {
        // Cleared so that a value read after a failed start does not stem from an earlier call. If
        // the start leaves none, ENOENT is reported.
        errno = 0;
        fStarted = RyGetModalService()->StartProcess(strEditor.c_str(), chosen, nullptr);
    }
    if (!fStarted) {
        const int iError = errno ? errno : ENOENT;
        const std::string strReason = std::to_string(iError) + ":" + std::strerror(iError);
        ErrorLog(kMsgCannotOpenSource, strJoined.c_str(), strReason.c_str());
    }
    return fStarted;
}

void JnWinGenList::SelectSourceEditor()
{
    char szEditor[RY_MAX_PATH] = "";
    GetDefault("Build", "Source Editor", "notepad", szEditor);
    const RyString strChosen = JnWinDialog::SelectFile(RyString(RyResText(kTxtSourceEditorFilter)), RyString(szEditor),
                                                       RyString(RyResText(kTxtSelectSourceEditor)));
    // An empty choice means that the selection was cancelled, and the stored editor stays.
    if (!strChosen.IsEmpty()) SetDefault("Build", "Source Editor", strChosen.c_str());
}

void JnWinGenList::SelectExtensionEditor(const char* pszExtension)
{
    // An extension is a dot and at least one character; null, "" and "." are ignored.
    if (!pszExtension || std::strlen(pszExtension) <= 1) return;
    char szGeneral[RY_MAX_PATH] = "";
    GetDefault("Build", "Source Editor", "notepad", szGeneral);
    char szEditor[RY_MAX_PATH] = "";
    GetDefault("Source Editor", pszExtension, szGeneral, szEditor);
    const std::string strTitle =
        std::string(RyResText(kTxtSelectEditorFor)) + pszExtension + RyResText(kTxtSelectEditorFiles);
    const RyString strChosen =
        JnWinDialog::SelectFile(RyString(RyResText(kTxtSourceEditorFilter)), RyString(szEditor), RyString(strTitle));
    if (strChosen.IsEmpty()) return;
    SetDefault("Source Editor", pszExtension, strChosen.c_str());
    // Choosing an editor for ".htm" also replaces the ones stored for ".wml" and ".xml". Choosing
    // for either of those changes that one alone.
    if (RyStrCmpI(pszExtension, ".htm") == 0) {
        SetDefault("Source Editor", ".wml", strChosen.c_str());
        SetDefault("Source Editor", ".xml", strChosen.c_str());
    }
}

// ---- the choice of files ----

JnWinSrcFilesDlg::JnWinSrcFilesDlg(JnWinGenList* pList, JnGenTreeBoxEntry* pEntry, JnContainer<RyString>* pFiles)
    : JnWinDialog(pList, kDlgSourceFiles), m_pList(pList), m_pEntry(pEntry), m_pFiles(pFiles),
      m_list(this, kCtlSourceFilesList)
{
    for (RyString* p : *m_pFiles) m_list.AddString(p->c_str());
    char szSource[RY_MAX_PATH] = "";
    // The own source is preselected where it is listed. Where the list was rebuilt without it, as
    // for Java, nothing is selected at first.
    if (m_pList && m_pList->pszGetEntrySourcePath(m_pEntry, szSource) && *szSource) {
        const int i = m_list.FindStringExact(szSource);
        if (i >= 0) m_list.SetSel(i, 1);
    }
}

JnWinSrcFilesDlg::~JnWinSrcFilesDlg() = default;

void JnWinSrcFilesDlg::OKed()
{
    // The choice is read from the list box and not from this list, so the candidates can be
    // dropped first. Paths are cut at 256 characters.
    m_pFiles->FlushData();
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.isSelected(i)) m_pFiles->AddToTail(new RyString(m_list.GetString(i).Left(256)));
    EndDlg(1);
}

void JnWinSrcFilesDlg::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlSourceFilesList) return;
    m_pFiles->FlushData();
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.isSelected(i)) {
            m_pFiles->AddToTail(new RyString(m_list.GetString(i).Left(256)));
            break;
        }
    // Ends with 1 as OK does. If no line was selected the list is empty, which ViewSource takes as
    // nothing to open.
    EndDlg(1);
}
