// The resource script of a Windows C++ function: its header comment and includes, the
// function's icon and version block, the function's own strings, for a panel its menus,
// popup menus, menu prompts, images and data files, and the resource string table.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/base/jngenpnl.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryimagefile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnversion.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/rcgen.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <strings.h>

namespace {
const char* const kSource = "Src\\Gen\\Wcppgen\\Rc_gen";

constexpr PElemType kTypeMenuItem = 25;

// A dot counts only in the last part of the path: "pics.old/a" has no extension, "pics.old/a.bmp"
// has ".bmp".
std::string Ext(const std::string& str)
{
    const size_t iDot = str.find_last_of('.');
    const size_t iSlash = str.find_last_of("\\/");
    if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return "";
    return str.substr(iDot);
}

// For paths inside a quoted string of the script, where a single backslash would start an escape:
// pics\a.bmp becomes pics\\a.bmp.
std::string Doubled(const std::string& str)
{
    std::string strOut;
    for (char c : str) strOut += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return strOut;
}

std::string RCFmt(const std::string& str)
{
    // pszRCFmt changes the string it is given, so it works on a copy and the caller's text stays
    // as it was.
    RyString s = str.c_str();
    return pszRCFmt(s);
}

// The children of an element that pass the current filter.
std::vector<JnPnlElem*> Children(JnPnlElem* pElem)
{
    JnContainer<JnPnlElem> children;
    pElem->pkGetAllElements(children);
    return {children.begin(), children.end()};
}
} // namespace

// ---- The string table

int JnWinCPPGenerator::iAddResourceString(const char* pszText)
{
    // The panel version of adding a string. Without a panel the base class does it alone, and a
    // null text gives 0.
    RY_ASSERT(pszText, return 0);
    JnGenPnl* pGenPnl = pkGetGenPnl();
    if (!pGenPnl) return JnCPPGenerator::iAddResourceString(pszText);
    // GenMenuPrompts writes strings under the ids of menu items, so ids that belong to the menu
    // are stepped over: if the next id is 5 and the menu uses 5 and 6, the string gets 7.
    int iId = m_resourceStrings.iGetNextId();
    while (pGenPnl->fIsMenuId(iId)) ++iId;
    return m_resourceStrings.iAddStringAt(pszText, iId);
}

// Writes the strings collected through iAddResourceString, and no table at all when there are
// none.
void JnWinCPPGenerator::GenStringTable()
{
    if (m_resourceStrings.iGetCount() == 0) return;
    WriteAt(0, "STRINGTABLE\nBEGIN\n");
    for (const JnGenStringTable::Entry& entry : m_resourceStrings.rkGetEntries()) {
        std::string strText;
        // Each blank is written as an escape, so "Save as" becomes Save\x20as in the script.
        for (char c : entry.strText) strText += c == ' ' ? std::string("\\x20") : std::string(1, c);
        PrintfAt(4, "%4d, \"%s\"\n", entry.iId, strText.c_str());
    }
    WriteAt(0, "END\n");
}

// ---- The file

const char* JnWinCPPGenerator::pszIconFile(RyString& str)
{
    // Without a panel, or when its icon property is empty, the default icon is named.
    // CopyScriptHeaders puts that file beside the script, so its bare name is found. The returned
    // pointer is into str and lasts only as long as the caller's string is unchanged.
    JnGenPnlElem* pRoot = pkGetGenPnl() ? pkGetGenPnl()->pkGetRootView() : nullptr;
    str = "";
    if (pRoot) pRoot->pszGetFileName(str, kPropIconFile);
    if (str.IsEmpty()) str = "ryapp.ico";
    return str.c_str();
}

// Writes the script from top to bottom in one pass. Several steps fill lists that later ones write
// out, so their order matters. A failure to open or close the output sets m_fFileFailed.
void JnWinCPPGenerator::GenResourceScript()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    JnPanel* pLayout = pGenPnl ? pGenPnl->pkGetLayout() : nullptr;
    // Set before any element is walked, because the child lists taken for the menus hold only what
    // passes the current filter.
    if (pLayout) pLayout->fSetCurrentFilter(1);
    // Remembered to tell whether fOpenOutput has reported its own failure; if the count has not
    // moved, the error is logged and counted here, so it is neither lost nor counted twice.
    const int iErrors = iGetErrorCount();
    if (!fOpenOutput("rc", RyResText(m_fWinNTC ? kTxtWinNTC : kTxtWinC), 0)) {
        if (iGetErrorCount() == iErrors) {
            char szPath[RY_MAX_PATH];
            ErrorLog(kMsgFileNotGenerated, pszMakeCppOutputPath(szPath, "rc", RyResText(kTxtWinC)));
            CountError();
        }
        m_fFileFailed = 1;
        return;
    }
    JnGenPnlElem* pRoot = pGenPnl ? pGenPnl->pkGetRootView() : nullptr;
    // Opens the comment that holds the header and the type line; it is closed further down, before
    // the first include.
    WriteAt(0, "/*\n");
    WriteHeader();
    if (pRoot) {
        if (fIsPanel()) {
            static const char* const kTypes[] = {"Top Application", "MDI Parent",      "MDI Child",   "Dialog",
                                                 "Modeless Dialog", "Modeless Dialog", "Child Panel", "Splitter Pane"};
            const LONG lType = pRoot->lGetEnumProp(kPropPanelStyle);
            // The style indexes the eight names, so a value outside 0 to 7 is caught and shown as
            // dashes. Style 2, for instance, prints MDI Child.
            PrintfCommentBox("Designed panel type: %s", lType >= 0 && lType <= 7 ? kTypes[lType] : "-------------");
        } else {
            PrintfCommentBox("Designed device type: Report");
        }
    } else {
        PrintfCommentBox("No panel or report designed for this function.");
    }
    WriteAt(0, "*/\n\n");
    WriteAt(0, "#include \"ryrc.h\"\n\n");
    WriteAt(0, "#include \"widgets.h\"\n\n");
    WriteAt(0, "#include \"windows.h\"\n\n");
    WriteAt(0, "#include \"rystyleflags.rch\"\n\n");
    RyString strIcon;
    // Stands before the RY_PNL_RES_MAKE block, as does the version information, so both are in the
    // script whether or not that symbol is defined.
    if (pRoot) PrintfAt(0, "IDI_EXE_ICON ICON \"%s\"\n\n", Doubled(pszIconFile(strIcon)).c_str());
    if (pszGetBuildOption("C++ Generation Options", "Generate File Version Information", "0") == "1") GenVersionBlock();
    WriteAt(0, "#ifdef RY_PNL_RES_MAKE\n\n");
    WriteAt(0, "STRINGTABLE\nBEGIN\n");
    const std::string strFunction = RCFmt(pszFunctionName());
    // Ids 1 to 4 are fixed: the function name with a prefix, the bare name, the implementation
    // name and the descriptive name.
    PrintfAt(4, "1, \"RyFunction:%s\"\n", strFunction.c_str());
    PrintfAt(4, "2, \"%s\"\n", strFunction.c_str());
    PrintfAt(4, "3, \"%s\"\n", RCFmt(pszImplName()).c_str());
    char szName[JnObj::kNameBufLen] = "";
    std::string strNameText = GenObj().pszGetNameName(szName);
    // A panel function with no name text of its own falls back to the comment text of its root.
    if (strNameText.empty() && fIsPanel() && pRoot) strNameText = pRoot->pszGetCommentText();
    PrintfAt(4, "4, \"%s\"\n", RCFmt(strNameText).c_str());
    WriteAt(4, "END\n");
    if (fIsPanel() && pGenPnl) {
        ReserveValueStrings();
        GenControlTable();
        GenMenus();
        // Must come before GenImageResources: the state entries add the pictures that it then
        // declares.
        GenStateTable();
        GenColumnTables();
        GenImageResources();
        GenDataFileResources();
    }
    // Last of the tables. A string added after this point would have an id but no row, so nothing
    // that calls iAddResourceString may follow.
    GenStringTable();
    WriteAt(0, "\n\n#endif    \t\t/* RY_PNL_RES_MAKE */");
    // Closing can fail as well, for example when the last of the output cannot be written. Any new
    // error marks the file as failed, and the headers are then not copied.
    const int iBefore = iGetErrorCount();
    CloseOutput();
    if (iGetErrorCount() != iBefore) m_fFileFailed = 1;
    if (!m_fFileFailed) CopyScriptHeaders();
}

void JnWinCPPGenerator::CopyScriptHeaders()
{
    // What the script includes and names without a folder, from the run time's "INCLUDE", so
    // that the resource compiler takes the script in its own folder with nothing else.
    static const char* const kFiles[] = {"ryrc.h", "widgets.h", "rc/windows.h", "rc/rystyleflags.rch", "rc/ryapp.ico"};
    char szPath[RY_MAX_PATH];
    // Only the folder of the script's path is used; the copies go beside the script.
    const std::filesystem::path folder =
        std::filesystem::path(pszMakeCppOutputPath(szPath, "rc", RyResText(m_fWinNTC ? kTxtWinNTC : kTxtWinC)))
            .parent_path();
    const std::filesystem::path include = std::filesystem::path(RyGetProgramDir()) / "INCLUDE";
    for (const char* pszFile : kFiles) {
        std::ifstream in(include / pszFile, std::ios::binary);
        // A file that the run time's folder does not have is passed over without an error.
        if (!in) continue;
        const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The source may lie in a subfolder, but the copy does not: rc/windows.h arrives as
        // windows.h, the name under which the script includes it.
        const std::filesystem::path target = folder / std::filesystem::path(pszFile).filename();
        std::ifstream old(target, std::ios::binary);
        // An identical copy is left alone, so its time stamp does not change and a build that goes
        // by time stamps sees nothing new.
        if (old && std::string((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>()) == strText)
            continue;
        if (fRyWriteWholeFile(target.string(), strText)) continue;
        // A failed write may leave errno at 0; EIO then stands in, so the report does not name a
        // success as the cause.
        JnGnrReportNotWritten(target.string(), errno ? errno : EIO);
        CountError();
        m_fFileFailed = 1;
    }
}

// ---- The version block

RyString JnWinCPPGenerator::sGetCodeLibraryText(JnObj* pLibrary, JnVerb* pVerb, RyString sDefault)
{
    // Looks up what the library holds under the verb and returns, in order of preference, the long
    // text of the target object, the object's name, or the default.
    if (!pLibrary || !pVerb) return sDefault;
    JnGenObj gen(pLibrary, nullptr, 0);
    JnQryObj* pTarget = gen.pkGetPropertyTarget(pVerb);
    JnObj* pObj = pTarget ? pTarget->pobjGetReal() : nullptr;
    // A target without a real object still has a name, and that is used; only a missing target
    // gives the default.
    if (!pObj) return pTarget ? RyString(pTarget->pszGetName()) : sDefault;
    if (JnLargeProperty* pText = pObj->pkFindLargeProperty(static_cast<PropType>(4), 1)) {
        char* psz = pText->pszGetText();
        const std::string str = psz ? psz : "";
        // pszGetText hands over an array that the caller owns, so it is freed once the copy is
        // made. An empty text falls through to the object's name.
        delete[] psz;
        if (!str.empty()) return RyString(str.c_str());
    }
    return RyString(pObj->pszGetName());
}

// Writes the VERSIONINFO resource. The file version and the company texts come from the code
// library named in the build options; the product version comes from the version functions of the
// program.
void JnWinCPPGenerator::GenVersionBlock()
{
    RyString strCompany, strNotice, strTrademarks, strProduct;
    // What stands when no library is named or found, or when it lacks a value: file version
    // 1.0.0.0. Each lookup below passes the present value as its default, so a missing entry
    // leaves it unchanged.
    RyString strMajor = "1", strMinor = "0", strBuild = "0", strRevision = "0";
    const RyString strLibrary = pszGetBuildOption("C++ Generation Options", "Source Code Library", "");
    JnObj* pLibrary = nullptr;
    if (!strLibrary.IsEmpty() && pk_TYPE_CodeLibrary)
        pLibrary = pk_TYPE_CodeLibrary->FindObject(strLibrary.c_str(), nullptr, nullptr, -1, 0, 0);
    if (pLibrary) {
        strCompany = sGetCodeLibraryText(pLibrary, pk_VERB_CdlCompanyLbl, strCompany);
        strNotice = sGetCodeLibraryText(pLibrary, pk_VERB_CdlCopyrightLbl, strNotice);
        strTrademarks = sGetCodeLibraryText(pLibrary, pk_VERB_CdlTrademarkLbl, strTrademarks);
        strProduct = sGetCodeLibraryText(pLibrary, pk_VERB_CdlProductLbl, strProduct);
        strMajor = sGetCodeLibraryText(pLibrary, pk_VERB_CdlMajorVersionNbr, strMajor);
        strMinor = sGetCodeLibraryText(pLibrary, pk_VERB_CdlMinorVersionNbr, strMinor);
        strBuild = sGetCodeLibraryText(pLibrary, pk_VERB_CdlBuildNumberNbr, strBuild);
        strRevision = sGetCodeLibraryText(pLibrary, pk_VERB_CdlRevisionNumberNbr, strRevision);
    }
    // Every value is a string of the script: a quote in a company name must not end it.
    for (RyString* p :
         {&strCompany, &strNotice, &strTrademarks, &strProduct, &strMajor, &strMinor, &strBuild, &strRevision})
        pszRCFmt(*p);
    const int aiProduct[4] = {iRyGetVersionNo(), iRyGetReleaseNo(), iRyGetBldNo(), iRyGetCumPTFBuildNumber()};
    const std::string strFunction = RCFmt(pszFunctionName());
    const std::string strImpl = RCFmt(pszImplName());
    // The .dll ending goes with the VFT_DLL file type written below; the two should change
    // together.
    const std::string strOriginal = RCFmt(std::string(pszFileBase()) + ".dll");
    WriteAt(0, "/////////////////////////////////////////////////////////////////////////////\n");
    WriteAt(0, "//\n");
    WriteAt(0, "// Version\n");
    WriteAt(0, "//\n\n");
    WriteAt(0, "VS_VERSION_INFO VERSIONINFO\n");
    // The four parts are texts put in without quotes, so each has to be a plain number. The
    // defaults give "FILEVERSION 1, 0, 0, 0".
    PrintfAt(4, "FILEVERSION %s, %s, %s, %s\n", strMajor.c_str(), strMinor.c_str(), strBuild.c_str(),
             strRevision.c_str());
    PrintfAt(4, "PRODUCTVERSION %d, %d, %d, %d\n", aiProduct[0], aiProduct[1], aiProduct[2], aiProduct[3]);
    WriteAt(4, "FILEFLAGSMASK VS_FFI_FILEFLAGSMASK\n");
    WriteAt(0, "#ifdef _DEBUG\n");
    WriteAt(4, "FILEFLAGS (VS_FF_DEBUG)\n");
    WriteAt(0, "#else\n");
    WriteAt(4, "FILEFLAGS 0x0L\n");
    WriteAt(0, "#endif\n\n");
    WriteAt(4, "FILEOS VOS__WINDOWS32\n");
    WriteAt(4, "FILETYPE VFT_DLL\n");
    WriteAt(4, "FILESUBTYPE VFT2_UNKNOWN\n");
    WriteAt(0, "BEGIN\n");
    WriteAt(4, "BLOCK \"StringFileInfo\"\n");
    WriteAt(4, "BEGIN\n");
    WriteAt(8, "BLOCK \"040904E4\" // Lang=US English, CharSet=Windows Multilingual\n");
    WriteAt(8, "BEGIN\n");
    PrintfAt(12, "VALUE \"CompanyName\", \"%s\"\n", strCompany.c_str());
    PrintfAt(12, "VALUE \"FileDescription\", \"%s\"\n", strFunction.c_str());
    PrintfAt(12, "VALUE \"FileVersion\", \"%s.%s.%s.%s\"\n", strMajor.c_str(), strMinor.c_str(), strBuild.c_str(),
             strRevision.c_str());
    PrintfAt(12, "VALUE \"InternalName\", \"%s\"\n", strImpl.c_str());
    PrintfAt(12, "VALUE \"LegalCopyright\", \"%s\"\n", strNotice.c_str());
    PrintfAt(12, "VALUE \"LegalTrademarks\", \"%s\"\n", strTrademarks.c_str());
    PrintfAt(12, "VALUE \"OriginalFilename\", \"%s\"\n", strOriginal.c_str());
    PrintfAt(12, "VALUE \"ProductName\", \"%s\"\n", strProduct.c_str());
    PrintfAt(12, "VALUE \"ProductVersion\", \"%d.%d.%d.%d\"\n", aiProduct[0], aiProduct[1], aiProduct[2], aiProduct[3]);
    WriteAt(8, "END\n");
    WriteAt(4, "END\n");
    WriteAt(4, "BLOCK \"VarFileInfo\"\n");
    WriteAt(4, "BEGIN\n");
    WriteAt(8, "VALUE \"Translation\", 0x409, 1200\n");
    WriteAt(4, "END\n");
    WriteAt(0, "END\n\n");
}

// ---- Menus

void JnWinCPPGenerator::GenMenus()
{
    // Writes the frame menu with its prompts, then the popup menus collected in m_popups.
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl, return);
    JnPnlElem* pMenu = pGenPnl->pkGetMenuElem();
    int nItems = 0;
    if (pMenu) {
        nItems = iGenMenu(0, pMenu);
        GenMenuPrompts(0, pMenu);
    }
    // iGenMenu returns 0 and writes nothing for a menu without children, so this one-item menu
    // does not define RY_FRAME a second time. A panel with a frame thus still has a menu resource
    // to name.
    if ((!pMenu || nItems == 0) && fHasFrame()) {
        WriteAt(0, "RY_FRAME MENU\nBEGIN\n");
        PrintfAt(4, "MENUITEM \"\", 1 /* %s */\nEND\n", RyResText(kMsgRcFrameMenu));
    }
    if (!m_popups.empty()) {
        // Makes iGenMenu write the popups even if their elements are not visible. It is cleared
        // again straight after, so that visibility counts for any later menu.
        m_fWritingPopups = 1;
        WriteAt(0, "POPUPS MENU\nBEGIN\n");
        // Starting at column 4 makes each one a POPUP inside the POPUPS menu; column 0 would open
        // a menu resource of its own.
        for (JnGenPnlElem* pPopup : m_popups)
            if (pPopup) iGenMenu(4, pPopup->pGetElement());
        WriteAt(0, "END\n\n");
        m_fWritingPopups = 0;
    }
}

// Writes an element and all below it, and returns the number of its direct children. The column is
// also the depth: 0 is the menu resource itself, anything deeper a popup, an item or a separator.
int JnWinCPPGenerator::iGenMenu(int iCol, JnPnlElem* pElem)
{
    if (!pElem) return 0;
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    if (!pView) return 0;
    const std::vector<JnPnlElem*> children = Children(pElem);
    const int fShown = pView->fIsVisible() || m_fWritingPopups;
    RyString strText;
    pView->pszGetString(strText, kPropText);
    // The menu's texts are strings of the script.
    const std::string strItem = RCFmt(strText.c_str());
    if (!children.empty()) {
        if (fShown) {
            if (iCol > 0)
                PrintfAt(iCol, "POPUP \"%s\"\n", strItem.c_str());
            else
                WriteAt(0, "RY_FRAME MENU\n");
            WriteAt(iCol, "BEGIN\n");
        }
        for (JnPnlElem* pChild : children) iGenMenu(iCol + 4, pChild);
        if (fShown) WriteAt(iCol, "END\n\n");
        return static_cast<int>(children.size());
    }
    // A childless element at column 0 is an empty menu and writes nothing; GenMenus deals with
    // that case.
    if (iCol > 0 && fShown) {
        if (pElem->eGetType() == kTypeMenuItem) {
            // The line is left open so that the flags can follow, and is ended after them:
            // MENUITEM "&Save", 12 GRAYED. The number is the same id that the SetMenuState
            // statements use.
            PrintfAt(iCol, "MENUITEM \"%s\", %d", strItem.c_str(), pView->iGetId());
            if (pView->fGetFlag(kPropDisabled)) Write(" GRAYED");
            if (pView->fGetFlag(kPropChecked)) Write(" CHECKED");
            Write("\n");
        } else {
            // Any childless element that is not a menu item is written as a separator.
            WriteAt(iCol, "MENUITEM SEPARATOR\n");
        }
    }
    return 0;
}

// Tests and records in one step: the first call for a pair returns 0 and notes it, later calls
// return 1. Calling it just to look would therefore suppress the prompt.
int JnWinCPPGenerator::fMenuPromptWritten(int iId, int iSub)
{
    for (const auto& pair : m_menuPromptIds)
        if (pair.first == iId && pair.second == iSub) return 1;
    m_menuPromptIds.emplace_back(iId, iSub);
    return 0;
}

void JnWinCPPGenerator::GenMenuPrompts(int iCol, JnPnlElem* pElem)
{
    if (!pElem) return;
    JnContainer<JnPnlElem> items;
    // An element with menu items below it is only passed through; the prompts belong to the items
    // at the ends. The table is opened and closed at column 0 alone, around the whole recursion.
    pElem->GetCtElementByType(items, kTypeMenuItem, 0);
    if (items.iGetLength() > 0) {
        if (iCol == 0) WriteAt(0, "STRINGTABLE\nBEGIN\n");
        for (JnPnlElem* pItem : items) GenMenuPrompts(iCol + 4, pItem);
        if (iCol == 0) WriteAt(0, "END\n\n");
        return;
    }
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    // Column 0 here means a menu without items. The id is checked last, so it is recorded only for
    // an item that is about to be written, and no id gets two rows in the table.
    if (iCol == 0 || !pView || fMenuPromptWritten(pView->iGetId(), 0)) return;
    RyString strPrompt, strHint;
    pView->pszGetString(strPrompt, kPropPrompt);
    pView->pszGetFlyOverHint(strHint);
    std::string str = strPrompt.c_str();
    // Prompt and hint share one string, parted by a line break. If only one of them is there, it
    // stands alone without the break.
    if (!str.empty() && !strHint.IsEmpty())
        str += std::string("\n") + strHint.c_str();
    else if (str.empty())
        str = strHint.c_str();
    // With neither prompt nor hint, the item's own text serves, without its access key marks and
    // its dots: "&Open..." becomes "Open".
    if (str.empty()) {
        RyString strText;
        pView->pszGetString(strText, kPropText);
        for (const char* p = strText.c_str(); *p; ++p) {
            if (*p == '&') continue;
            if (std::strncmp(p, "...", 3) == 0) {
                // Two steps here and one from the loop pass over all three dots.
                p += 2;
                continue;
            }
            str += *p;
        }
    }
    PrintfAt(4, "%d, \"%s\"\n", pView->iGetId(), RCFmt(str).c_str());
}

// ---- Images and data files

JnGenResFile* JnWinCPPGenerator::pkAddImageFile(const char* pszFile, int iId)
{
    // An empty name adds nothing and gives null, which GenStateEntry tests before it writes a tag.
    if (!pszFile || !*pszFile) return nullptr;
    std::string strPath = pszFile;
    const std::string strExt = Ext(strPath);
    // A script holds bitmaps and icons; any other picture becomes a bitmap beside it. A
    // sound keeps its path.
    const bool fKept = strcasecmp(strExt.c_str(), ".wav") == 0 || strcasecmp(strExt.c_str(), ".bmp") == 0 ||
                       strcasecmp(strExt.c_str(), ".ico") == 0;
    if (!fKept) {
        // The path is split with forward slashes, as the file system library does not take a
        // backslash for a separator on every platform: pics\a.gif gives the folder pics. A name
        // without a folder is converted in the current one.
        std::string strForward = strPath;
        for (char& c : strForward)
            if (c == '\\') c = '/';
        const std::string strDir = std::filesystem::path(strForward).parent_path().string();
        std::string strTarget;
        if (ConvertImageFile(strForward.c_str(), strDir.empty() ? "." : strDir.c_str(), strTarget))
            strPath = strTarget;
        else
            ErrorLog(kMsgRcImageConversion);
    }
    // If the conversion failed, the error is logged and the entry keeps the path it was given. The
    // path is doubled here, ready for the script.
    auto pEntry = std::make_unique<JnGenResFile>(Doubled(strPath).c_str(), iId);
    // One entry for each kind and name, whatever the case. A repeat returns the first entry, with
    // that entry's path and id, and the new one is dropped.
    for (const auto& p : m_imageFiles)
        if (p->iKind == pEntry->iKind && strcasecmp(p->strName.c_str(), pEntry->strName.c_str()) == 0) return p.get();
    m_imageFiles.push_back(std::move(pEntry));
    // The list owns the entry and holds it by pointer, so what the caller gets stays valid when
    // the list grows.
    return m_imageFiles.back().get();
}

// Declares the pictures collected so far, so it has to run after everything that calls
// pkAddImageFile.
void JnWinCPPGenerator::GenImageResources()
{
    if (fHasFrame()) {
        RyString strIcon;
        // The icon path comes straight from the property and is doubled here, while the paths of
        // the list below were doubled when they were added.
        PrintfAt(0, "RY_FRAME_ICON ICON \"%s\"\n\n", Doubled(pszIconFile(strIcon)).c_str());
    }
    for (const auto& p : m_imageFiles) {
        // Only kinds 1 and 2, bitmap and icon, are declared; an entry of any other kind gets no
        // line.
        if (p->iKind != 1 && p->iKind != 2) continue;
        std::string strName;
        // Blanks are taken out just as NoBlanks does for the state strings, since a resource name
        // ends at a blank and both sides must name the same resource.
        for (char c : std::string(p->strName.c_str()))
            if (c != ' ') strName += c;
        PrintfAt(iGetColumn(), "%s %s \"%s\"\n", strName.c_str(), p->iKind == 1 ? "BITMAP" : "ICON",
                 p->strPath.c_str());
    }
}

void JnWinCPPGenerator::GenDataFileResources()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl, return);
    char szPath[RY_MAX_PATH];
    pszMakeCppOutputPath(szPath, "rc", RyResText(kTxtWinC));
    const std::filesystem::path folder = std::filesystem::path(szPath).parent_path();
    // Each RCDATA line has its own _WIN32 condition. The path is doubled here, so callers pass it
    // plain.
    auto write = [&](int iId, const std::string& strFile) {
        WriteAt(0, "#ifdef _WIN32\n");
        PrintfAt(0, "%d RCDATA \"%s\"\n", iId, Doubled(strFile).c_str());
        WriteAt(0, "#endif // _WIN32\n");
    };
    // No control here holds stored ActiveX data: a hosted control's data file is written
    // empty, so that the script names a file that is there.
    for (JnPnlElem* pElem : pGenPnl->rkGetControls()) {
        // Only a hosted control with a class gets a data file, named after its implementation name
        // and declared under the control's id.
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || pView->eGetCtrlType() != JnGenPnlElem::CT_ACTIVEX || pView->rkGetActiveXClass().IsEmpty())
            continue;
        const std::string strFile = (folder / (std::string(pView->pszGetImplName()) + ".dat")).string();
        // The stream is a temporary: the statement creates the file or empties an old one, and
        // closes it at once.
        std::ofstream(strFile, std::ios::binary | std::ios::trunc);
        write(pView->iGetId(), strFile);
    }
    // Each entry pairs a base name with its resource id. This line only names the .txt files
    // beside the script and does not write them.
    for (const auto& entry : rkScriptResources()) write(entry.second, (folder / (entry.first + ".txt")).string());
}
