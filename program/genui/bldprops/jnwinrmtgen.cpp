/*
 * Edits where remote generation jobs go on the server and which new items are shown afterwards.
 * Load fills the controls from the remote generation section of the build options and clears the
 * modified flags; EditChange then recomputes the displayed path on each edit. fValidate reads
 * those flags to decide whether the folders need checking, and creates missing ones below the
 * share. fSave only writes keys, without looking at the folders. The server's name is shown here
 * but not saved by this page.
 */
#include "program/genui/bldprops/jnwinrmtgen.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/rmtgenpath.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {
// The two edit fields accept 260 characters, but each part used for a path is cut to 259 by Cut.
constexpr int kMaxText = 260;
constexpr size_t kMaxPart = 259;
// The name of a dynamic property on the Qt widget; Grey sets it and fIsGreyed reads it, so the
// state need not be guessed from a colour.
constexpr const char* kGreyed = "ryPlaceholder";

std::string Res(unsigned uId) { return RyResText(static_cast<int>(uId)); }

std::string Cut(std::string str)
{
    if (str.size() > kMaxPart) str.resize(kMaxPart);
    return str;
}

// Both arguments are resource ids: the key's name and its default value are themselves resource
// texts.
std::string Option(unsigned uKey, unsigned uDefault)
{
    return pszGetBuildOption(Res(kTxtRemoteGenSection).c_str(), Res(uKey).c_str(), Res(uDefault).c_str()).str();
}

// Does nothing when there is no build file path.
void Write(const std::string& strKey, const std::string& strValue)
{
    char szFile[RY_MAX_PATH];
    const std::string strFile = pszGetBuildFilePath(szFile);
    if (!strFile.empty())
        fWriteBuildFileString(Res(kTxtRemoteGenSection).c_str(), strKey.c_str(), strValue.c_str(), strFile.c_str());
}

// Does nothing before the application or its main frame exists, or when the frame is not a
// JnWinMDIBase.
void Idle()
{
    if (auto* pFrame = pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr) pFrame->OnIdle();
}

// The error_code overload does not throw for an unreachable path; a missing path, a plain file and
// a failed lookup all give 0.
int fIsFolder(const std::string& strPath)
{
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(strPath), error) ? 1 : 0;
}
} // namespace

JnWinRmtGenDlg::JnWinRmtGenDlg(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgRemoteGen, Res(kTxtRemoteGenPageName).c_str(), Res(kTxtRemoteGenListText).c_str(),
                        kIconRemoteGen, kTxtRemoteGenTitle),
      m_server(this, kCtlRemoteGenServer), m_share(this, kCtlRemoteGenShare), m_directory(this, kCtlRemoteGenDirectory),
      m_path(this, kCtlRemoteGenPath), m_showNone(this, kCtlRemoteGenShowNone),
      m_showObjects(this, kCtlRemoteGenShowObjects), m_showBoth(this, kCtlRemoteGenShowBoth)
{
}

// Colours a control's text as a placeholder or gives it back its normal colour, and records which
// of the two it is. A control without a widget is left alone.
void JnWinRmtGenDlg::Grey(Control& control, int fGrey)
{
    QWidget* pWidget = control.Handle();
    if (!pWidget) return;
    // The normal colour is the style's: clearing the role gives it back.
    QPalette palette = pWidget->palette();
    // Taken from the application's palette for this kind of widget, because the widget's own
    // palette may still hold the grey from an earlier call.
    const QPalette normal = QApplication::palette(pWidget);
    const QColor colour = fGrey ? QColor(128, 128, 128) : normal.color(QPalette::Text);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, fGrey ? colour : normal.color(QPalette::WindowText));
    pWidget->setPalette(palette);
    pWidget->setProperty(kGreyed, fGrey ? 1 : 0);
}

// Only the server and the directory can be greyed; for other control ids the answer is 0.
int JnWinRmtGenDlg::fIsGreyed(int iControlId) const
{
    QWidget* pWidget = iControlId == kCtlRemoteGenServer      ? m_server.Handle()
                       : iControlId == kCtlRemoteGenDirectory ? m_directory.Handle()
                                                              : nullptr;
    return pWidget && pWidget->property(kGreyed).toInt() ? 1 : 0;
}

void JnWinRmtGenDlg::Load()
{
    SetLoaded(1);
    const std::string strServer = Option(kTxtRemoteGenServerKey, kTxtRemoteGenServerDefault);
    m_server.SetText(strServer.c_str());
    // Grey here means that the text equals the default, so a stored value that is the same as the
    // default is greyed too.
    Grey(m_server, strServer == Res(kTxtRemoteGenServerDefault));
    const std::string strShow = pszGetBuildOption(Res(kTxtRemoteGenSection).c_str(), "ShowNewObjects", "0").str();
    // Any value other than "1" or "2" selects this button, so one of the three is always set even
    // when the key holds something unexpected.
    m_showNone.SetState(strShow != "1" && strShow != "2");
    m_showObjects.SetState(strShow == "1");
    m_showBoth.SetState(strShow == "2");
    m_share.SetTextLimit(kMaxText);
    m_directory.SetTextLimit(kMaxText);
    std::string strShare = Option(kTxtRemoteGenShareKey, kTxtRemoteGenShareDefault);
    std::string strDirectory = Option(kTxtDefaultsDirectory, kTxtRemoteGenDirectoryDefault);
    if (strShare.size() > kMaxText) strShare.resize(kMaxText);
    if (strDirectory.size() > kMaxText) strDirectory.resize(kMaxText);
    m_share.SetText(strShare.c_str());
    m_directory.SetText(strDirectory.c_str());
    Grey(m_directory, strDirectory == Res(kTxtRemoteGenDirectoryDefault));
    // Setting the texts is no edit of the user's.
    m_share.SetModified(0);
    // fValidate skips its folder checks while both flags are clear, so a page that was only opened
    // and left does not touch the share.
    m_directory.SetModified(0);
    UpdateServerPath();
}

// Builds the path from the controls, not from the stored options, so it follows unsaved edits.
// Server "srv1", share "gen" and an empty directory give "\\SRV1\GEN\.".
void JnWinRmtGenDlg::UpdateServerPath()
{
    std::string strServer = Cut(m_server.GetText().str());
    std::string strShare = Cut(m_share.GetText().str());
    std::string strDirectory = Cut(m_directory.GetText().str());
    if (strServer.empty()) strServer = "...";
    if (strShare.empty()) strShare = "...";
    if (strDirectory.empty()) strDirectory = ".";
    std::string strPath = "\\\\" + strServer + "\\" + strShare + "\\" + strDirectory;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    for (char& c : strPath) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m_path.SetText(strPath.c_str());
}

std::string JnWinRmtGenDlg::LocalSharePath(const std::string& strServer, const std::string& strShare)
{
    return sRemoteShareFolder(strServer, strShare);
}

void JnWinRmtGenDlg::EditChange(ControlEvt& evt)
{
    SetNeedUpdate(1);
    // The placeholder grey goes only once the directory reports a modification; a change event
    // with the flag still clear keeps the colour.
    if (evt.GetControlID() == kCtlRemoteGenDirectory && m_directory.isModified()) Grey(m_directory, 0);
    UpdateServerPath();
    JnWinPropertyPage::EditChange(evt);
}

// Checks the share first, then the directory below it, then the job folder. Each path returns 1,
// so a problem is logged with a beep but does not hold the user on the page.
int JnWinRmtGenDlg::fValidate()
{
    if (!m_share.isModified() && !m_directory.isModified()) return 1;
    const std::string strServer = Cut(m_server.GetText().str());
    const std::string strShare = Cut(m_share.GetText().str());
    std::string strDirectory = Cut(m_directory.GetText().str());
    // With no server or no share there is no path to test, so the check ends without a message.
    if (strServer.empty() || strShare.empty()) {
        Idle();
        return 1;
    }
    if (strDirectory.empty()) strDirectory = ".";
    const std::string strSharePath = LocalSharePath(strServer, strShare);
    // The share itself is never created here; only folders below it are.
    if (!fIsFolder(strSharePath)) {
        ErrorLog(kMsgGrpDirInaccessible, strSharePath.c_str());
        RyGetModalService()->Beep();
        Idle();
        return 1;
    }
    const std::string strFolder = sRemoteGenFolder(strServer, strShare, strDirectory);
    std::error_code error;
    // An empty folder name is not passed on for creation; it fails the next test instead and ends
    // in the warning.
    if (!strFolder.empty() && !fIsFolder(strFolder))
        std::filesystem::create_directories(std::filesystem::path(strFolder), error);
    // The folder is tested again rather than the error code, which covers a failed creation, an
    // empty name and a plain file in the way with one check.
    if (!fIsFolder(strFolder)) {
        ErrorLog(kMsgGrpDirInaccessible, strFolder.c_str());
        RyGetModalService()->Beep();
        m_directory.SetFocus();
        Idle();
        return 1;
    }
    // The result of creating the job folder is not examined, so a failure here gives no message.
    const std::string strJob = strFolder + "/" + Res(kTxtRemoteGenJobFolder);
    if (!fIsFolder(strJob)) std::filesystem::create_directory(std::filesystem::path(strJob), error);
    return 1;
}

int JnWinRmtGenDlg::fSave()
{
    Write(Res(kTxtRemoteGenShareKey), m_share.GetText().str());
    const std::string strDirectory = m_directory.GetText().str();
    Write(Res(kTxtDefaultsDirectory), strDirectory.empty() ? "." : strDirectory);
    // The digits must match the ones Load compares with; when neither button is set "0" is
    // written.
    Write("ShowNewObjects", m_showBoth.GetState() ? "2" : m_showObjects.GetState() ? "1" : "0");
    return 1;
}
