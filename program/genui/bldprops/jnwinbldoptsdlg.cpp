/*
 * Builds the build options sheet for one of several subjects: a remote system, the general
 * options, the local user, remote generation or this computer. The constructor sets the caption
 * and place, has CreatePages add the pages that fit, and only then lists them, selects the saved
 * page and shows the sheet. A given conversation takes precedence over the kind text. The two path
 * checks at the end are free functions that pages call to validate what was typed; they report
 * problems themselves and return 0.
 */
#include "program/genui/bldprops/jnwinbldoptsdlg.h"

#include "program/genui/bldprops/jnwinas400pages.h"
#include "program/genui/bldprops/jnwinntpages.h"
#include "program/genui/bldprops/jnwinunixpages.h"
#include "program/gen/base/gensub.h"

#include "program/genui/bldprops/jnusrwin32.h"
#include "program/genui/bldprops/jnwinalcpages.h"
#include "program/genui/bldprops/jnwinbldjava.h"
#include "program/genui/bldprops/jnwinbldwin32.h"
#include "program/genui/bldprops/jnwingendir.h"
#include "program/genui/bldprops/jnwingenpages.h"
#include "program/genui/bldprops/jnwinlangpages.h"
#include "program/genui/bldprops/jnwinodbcopts.h"
#include "program/genui/bldprops/jnwinrmtconv.h"
#include "program/genui/bldprops/jnwinrmtdbopts.h"
#include "program/genui/bldprops/jnwinrmtgen.h"
#include "program/gen/rmtsys/ryconversation.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
constexpr int kPageList = 2000;
constexpr int kPageFrame = 2035;
constexpr int kTitleLine = 2036;
constexpr size_t kMaxPath = 260;
constexpr size_t kShownPrefix = 100;

// How far the sheet moves from its template's place, right and up.
constexpr int kSystemOffset = 20;
constexpr int kUserOffset = 40;

// Matches exactly a letter, a colon and a backslash, such as "C:\"; "C:" and "C:\x" do not match.
// The cast matters because isalpha is undefined for negative char values.
int fIsDriveRoot(const std::string& str)
{
    return str.size() == 3 && std::isalpha(static_cast<unsigned char>(str[0])) && str[1] == ':' && str[2] == '\\';
}
} // namespace

JnWinBldOptsDialog::JnWinBldOptsDialog(Window* pParent, RyConversation* pSystem, const char* pszKind)
    : JnWinPropertySheet(pParent, kDlgBldOpts, kPageList, kPageFrame, kTitleLine, RyResText(kTxtBuildSection)),
      m_pSystem(pSystem), m_strKind(pszKind ? pszKind : kGeneral)
{
    int iOffset = 0;
    // A conversation, or any kind other than general and local user, gets the system caption; that
    // includes this computer and remote generation. The general sheet keeps its own caption and
    // does not move.
    if (m_pSystem || (m_strKind != kGeneral && m_strKind != kLocalUser)) {
        SetCaption(RyResText(kTxtSystemProperties));
        iOffset = kSystemOffset;
    } else if (m_strKind == kLocalUser) {
        SetCaption(RyResText(kTxtUserBuildSettings));
        iOffset = kUserOffset;
    }
    if (iOffset) {
        const Point at = GetPosition();
        // y grows downwards, so subtracting moves the sheet up: from (100, 100) an offset of 20
        // leads to (120, 80).
        MoveTo(Point(at.x() + iOffset, at.y() - iOffset));
    }
    CreatePages();
    // A conversation whose system type has no branch in CreatePages yields no pages; the sheet is
    // then neither filled nor shown.
    if (rkGetPages().iGetLength() == 0) return;
    RefreshPageList();
    SelectSavedPage();
    Show();
}

JnWinBldOptsDialog::~JnWinBldOptsDialog() = default;

// The order of the AddPage calls sets the order of the pages. The system type alone decides for a
// conversation, and the kind is looked at only without one.
void JnWinBldOptsDialog::CreatePages()
{
    if (m_pSystem) {
        // Each kind of system its pages, in order.
        if (m_pSystem->cSystemType() == 'A') {
            AddPage(new JnWinRmtComsCV(this, m_pSystem));
            AddPage(new JnWinNPTOptsCV(this, m_pSystem));
        } else if (m_pSystem->cSystemType() == 'U') {
            AddPage(new JnWinUnixCfgDlg(this, m_pSystem));
            AddPage(new JnWinUnixBldDlg(this, m_pSystem));
        } else if (m_pSystem->cSystemType() == 'N') {
            AddPage(new JnWinNTCfgDlg(this, m_pSystem));
            AddPage(new JnWinNTBldDlg(this, m_pSystem));
            AddPage(new JnWinNTBldCDlg(this, m_pSystem));
            AddPage(new JnWinNTODBCOptsDlg(this, m_pSystem));
        } else if (m_pSystem->cSystemType() == 'J') {
            AddPage(new RyWinJavaCfgDlg(this, m_pSystem));
            AddPage(new RyWinJDBCOptsDlg(this, m_pSystem));
        }
        return;
    }
    if (m_strKind == kGeneral) {
        AddPage(new JnWinBldPrefCV(this));
        AddPage(new JnWinGenDirCV(this));
        // The parameters page takes the configuration page, made first but placed after it.
        auto* pConfig = new JnWinAlcCfgCV(this);
        AddPage(new JnWinAlcOptsCV(this, pConfig));
        AddPage(pConfig);
        AddPage(new JnWinTabChildDBCS(this));
        AddPage(new JnWinTpcStyDlg(this));
        AddPage(new JnWinRmtConvDlg(this));
        AddPage(new JnWin400GenDlg(this));
        AddPage(new JnWinTabGenOpt(this));
        AddPage(new JnWinTabEJBGen(this));
        AddPage(new JnWinTabGenJavaOpt(this));
        AddPage(new JnWinTabGenCSharpOpt(this));
    } else if (m_strKind == kLocalUser) {
        AddPage(new JnUsrWin32CVWinCInt(this));
        AddPage(new JnUsrWin32CVWinCExt(this));
        AddPage(new JnUsrWin32CVNTInt(this));
        AddPage(new JnUsrWin32CVNTExt(this));
        AddPage(new JnUsrWin32CVPnl(this));
        AddPage(new JnUsrWin32CVTpc(this));
        AddPage(new JnUsrWin32CVExe(this));
    } else if (m_strKind == kRemoteGen) {
        AddPage(new JnWinRmtGenDlg(this));
    } else {
        // This computer's build pages.
        AddPage(new JnWinODBCOptsCV(this));
        AddPage(new JnWinBldWin32CV(this));
        AddPage(new JnWinBldJava(this));
        AddPage(new JnWinBldCSharp(this));
        // This computer builds as a Windows NT computer does (Linux counts as one).
        RyString strPlatform;
        GetLocalPlatformName(strPlatform);
        // Without a conversation: the page serves this computer here, while the 'N' systems above
        // pass their own.
        if (strPlatform == "WINNT") AddPage(new JnWinNTBldCDlg(this, nullptr));
    }
}

// Empty text and a bare drive root pass without a look at the disk. Files and folders both count
// as existing, so the caller cannot rely on the kind of entry.
int fCheckPath(const char* pszPath, const char* pszLabel)
{
    const std::string strPath = pszPath ? pszPath : "";
    if (strPath.empty() || fIsDriveRoot(strPath)) return 1;
    const char* pszShownLabel = pszLabel ? pszLabel : "";
    // 260 characters still pass; 261 are refused before the disk is asked.
    if (strPath.size() > kMaxPath) {
        ErrorLog(kMsgBldPathTooLong, pszShownLabel, strPath.substr(0, kShownPrefix).c_str(),
                 static_cast<int>(kMaxPath));
        RyGetModalService()->Beep();
        return 0;
    }
    // With the error code overload exists does not throw on a file system error; it returns false,
    // so a path that cannot be examined is reported like a missing one.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(strPath), error)) {
        const std::string strNamed = strPath + " [" + pszShownLabel + "]";
        ErrorLog(kMsgGrpDirInaccessible, strNamed.c_str());
        RyGetModalService()->Beep();
        return 0;
    }
    return 1;
}

// Goes on after a failed entry, so each bad path gets its own message and one call can beep
// several times. A null or empty list passes.
int fCheckPathList(const char* pszList, const char* pszLabel)
{
    const std::string strList = pszList ? pszList : "";
    int fAllPass = 1;
    size_t iStart = 0;
    while (iStart <= strList.size()) {
        size_t iEnd = strList.find(';', iStart);
        if (iEnd == std::string::npos) iEnd = strList.size();
        // Empty entries are skipped: "a.jar;;b.jar" checks 0 to 5, passes over 6 to 6 and checks 7
        // to 12. The next start, 13, is beyond the size of 12 and ends the loop.
        if (iEnd > iStart && !fCheckPath(strList.substr(iStart, iEnd - iStart).c_str(), pszLabel)) fAllPass = 0;
        iStart = iEnd + 1;
    }
    return fAllPass;
}
