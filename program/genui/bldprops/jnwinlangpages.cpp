/*
 * Fills three option pages from the build file, checks their text and writes it back, one page
 * each for Java, C# and EJB connector generation. Load reads the stored keys, with defaults
 * derived from the model name, the Java folder or the environment, and fSave writes the controls
 * back under the same sections and keys, so a key or default changed in one must be matched in the
 * other. Where a page has fValidate, it may rewrite over-long path fields, so it belongs before
 * fSave. The Java page also tracks which edit last had the focus, because its single Browse button
 * serves three of them.
 */
#include "program/genui/bldprops/jnwinlangpages.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinfocuswatch.h"
#include "program/gen/base/build/ryjavamake.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
// Caps on the text taken from a field, in bytes of the std::string: kMaxText is the general cap,
// kShortName the one for owner, package and location names, kMaxPathText the longest path a
// checked field keeps, and kShownPrefix how much of an over-long path its error message quotes.
constexpr int kMaxText = 2047;
constexpr size_t kShortName = 32;
constexpr size_t kMaxPathText = 1024;
constexpr size_t kShownPrefix = 100;
// The section of the Java build options, as the language's descriptor names it.
std::string JavaBuildSection() { return sGenBuildSection(kGenGroupJava); }
constexpr const char* kPlugIn = "Java PlugIn";
constexpr const char* kExecute = "Java Execute";
constexpr const char* kTemplateName = "default160.tpl";
// The plug-in's addresses keep their paths on a reserved host: nothing is fetched.
constexpr const char* kCabFile = "http://plugin.invalid/products/plugin/1.1/jinstall-11-win32.cab#Version=1,1,0,0";
constexpr const char* kInstallPage = "http://plugin.invalid/products/plugin/1.1/plugin-install.html";
// What a package name cannot hold, in Windows-1252.
constexpr const char kBadPackageChars[] = "\xac`\xa6!\xa3$%*^&|><?-+=[]{}#~:;/,@\"'";

// Null both when there is no application object and when its main frame is not a JnWinMDIBase, so
// callers must test the result.
JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }

void Idle()
{
    if (JnWinMDIBase* pFrame = pkFrame()) pFrame->OnIdle();
}

// Writes nothing when pszGetBuildFilePath leaves an empty path. The result of the write is
// dropped, so the fSave methods built on this return 1 whether or not a key reached the file.
void WriteBuildKey(const char* pszSection, const char* pszKey, const std::string& strValue)
{
    char szFile[RY_MAX_PATH];
    if (*pszGetBuildFilePath(szFile)) fWriteBuildFileString(pszSection, pszKey, strValue.c_str(), szFile);
}

std::string Option(const char* pszSection, const char* pszKey, const std::string& strDefault)
{
    return pszGetBuildOption(pszSection, pszKey, strDefault.c_str()).str();
}

std::string EditText(const Control& edit, size_t iMax)
{
    std::string str = edit.GetText().str();
    if (str.size() > iMax) str.resize(iMax);
    return str;
}

// Gives an empty string when no model is open or the model has no name; defaults built from it
// then consist of the suffix alone, such as "PNL".
std::string ModelName()
{
    JnLocalMdl* pModel = JnAppLocalMdl();
    return pModel && pModel->ModelName() ? pModel->ModelName() : "";
}

// Continues the search behind the inserted text, so a replacement that contains the searched text
// is not replaced again. strFrom must not be empty, since an empty text is found at every position
// and the loop would not end. Example: "a b c" with " " to "%20" gives "a%20b%20c".
std::string Replaced(std::string str, const std::string& strFrom, const std::string& strTo)
{
    for (size_t i = str.find(strFrom); i != std::string::npos; i = str.find(strFrom, i + strTo.size()))
        str.replace(i, strFrom.size(), strTo);
    return str;
}

// A path field left: cut to 1024 characters with E-BLD-1932, put back, checked.
void CheckPathField(SingleLineEdit& edit, const char* pszLabel)
{
    // Text beyond 2047 bytes is dropped here already, before the length test: a text of 1500 bytes
    // is cut to 1024 and reported, and one of 3000 goes through 2047 to the same 1024.
    std::string str = EditText(edit, kMaxText);
    if (str.size() > kMaxPathText) {
        str.resize(kMaxPathText);
        ErrorLog(kMsgBldPathTooLong, pszLabel, str.substr(0, kShownPrefix).c_str(), static_cast<int>(kMaxPathText));
        RyGetModalService()->Beep();
        Idle();
    }
    // The field is rewritten before the check so that the text checked is the text shown. A failed
    // check does not come back to the caller: the path stays in the field and validation goes on.
    edit.SetText(str.c_str());
    if (!fCheckPath(str.c_str(), pszLabel)) Idle();
}

int fIsFile(const std::string& str)
{
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // so half-typed text from a field can be passed in directly.
    std::error_code error;
    return !str.empty() && std::filesystem::is_regular_file(std::filesystem::path(str), error);
}

int fIsDirectory(const std::string& str)
{
    std::error_code error;
    return !str.empty() && std::filesystem::is_directory(std::filesystem::path(str), error);
}

// Shared by the focus handler, which enables Browse, and by Pressed, which acts on it. An edit
// added here also needs its own branch in Pressed, where anything that is not the template or the
// browser is treated as the properties folder.
int fIsBrowseEdit(int iId)
{
    return iId == kCtlJavaTemplateFile || iId == kCtlJavaBrowserPath || iId == kCtlJavaPropertiesDir;
}
} // namespace

// Walks PATH by its colons and returns the first regular file found; the execute permission is not
// tested.
std::string sGetDefaultBrowser()
{
    const char* pszPath = std::getenv("PATH");
    std::string strPath = pszPath ? pszPath : "";
    size_t iStart = 0;
    while (iStart <= strPath.size()) {
        size_t iEnd = strPath.find(':', iStart);
        if (iEnd == std::string::npos) iEnd = strPath.size();
        // Skips empty entries. For "/usr/bin::/bin" the entries start at 0, 9 and 10; the one at 9
        // also ends at 9 and is passed over. After the last entry iEnd is the length, so iStart
        // becomes one more than the length and ends the loop.
        if (iEnd > iStart) {
            const std::string strCandidate = strPath.substr(iStart, iEnd - iStart) + "/xdg-open";
            if (fIsFile(strCandidate)) return strCandidate;
        }
        iStart = iEnd + 1;
    }
    return "xdg-open";
}

// ---- Java Generation Options ----

JnWinTabGenJavaOpt::JnWinTabGenJavaOpt(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldJavaGen, "Java Generation Options", "Java Generation Options", kIconBldJavaGen,
                        kTxtGenOptTitle),
      m_panelPackage(this, kCtlJavaPanelPackage), m_objectsOwner(this, kCtlJavaObjectsOwner),
      m_serverPackage(this, kCtlJavaServerPackage), m_serverLocation(this, kCtlJavaServerLocation),
      m_package(this, kCtlJavaPackage), m_location(this, kCtlJavaLocation), m_templateFile(this, kCtlJavaTemplateFile),
      m_propertiesDir(this, kCtlJavaPropertiesDir), m_browserPath(this, kCtlJavaBrowserPath),
      m_browse(this, kCtlJavaBrowse), m_html(this, kCtlJavaHtml), m_pluginHtml(this, kCtlJavaPluginHtml),
      m_lblMsgRefs(this, kCtlJavaLblMsgRefs), m_runApplet(this, kCtlJavaRunApplet),
      m_runConsole(this, kCtlJavaRunConsole), m_runApplication(this, kCtlJavaRunApplication),
      m_updateProperties(this, kCtlJavaUpdateProperties)
{
}

// Defined here because the header only forward-declares QObject, and the unique_ptr to the focus
// watch needs the complete type to delete it. The watch is the last member declared, so it is
// destroyed before the edits it observes.
JnWinTabGenJavaOpt::~JnWinTabGenJavaOpt() = default;

// Reads the stored options into the controls. Package defaults come from the model name: for a
// model ORDERS the panel package is "ORDERSPNL", the server package "ORDERS" and the remaining
// package "ORDERSMISC".
void JnWinTabGenJavaOpt::Load()
{
    SetLoaded(1);
    // Browse starts disabled, since no edit has had the focus yet; EditFocusChanged turns it on.
    m_browse.Disable();
    const std::string strModel = ModelName();
    const std::string strJava = sGetJavaFolder();
    m_panelPackage.SetText(Option(JavaBuildSection().c_str(), "DefaultPanelPackage", strModel + "PNL").c_str());
    m_objectsOwner.SetTextLimit(static_cast<int>(kShortName));
    m_objectsOwner.SetText(Option(JavaBuildSection().c_str(), "ObjectsOwner", "").c_str());
    m_serverPackage.SetText(Option(JavaBuildSection().c_str(), "DefaultServerPackage", strModel).c_str());
    m_serverLocation.SetText(Option(JavaBuildSection().c_str(), "DefaultServerLocation", "DefaultServer").c_str());
    m_package.SetText(Option(JavaBuildSection().c_str(), "Package", strModel + "MISC").c_str());
    m_location.SetText(Option(JavaBuildSection().c_str(), "DefaultLocation", "DefaultMisc").c_str());
    std::string strTemplate = Option(kPlugIn, "TemplateFile", strJava + "/" + kTemplateName);
    // A name without a folder is a file of the Java folder; "\" counts as a separator.
    if (strTemplate.empty())
        strTemplate = strJava + "/" + kTemplateName;
    else if (strTemplate.find_first_of("\\/") == std::string::npos)
        strTemplate = strJava + "/" + strTemplate;
    m_templateFile.SetText(strTemplate.c_str());
    // The folder is stored with "%20" for its spaces, as fSave writes it, and is shown with real
    // spaces.
    m_propertiesDir.SetText(
        Replaced(Option("Java Client Properties File", "Default Location", strJava), "%20", " ").c_str());
    m_browserPath.SetText(Option(kExecute, "BrowserPath", sGetDefaultBrowser()).c_str());
    m_html.SetChecked(std::atoi(Option("Generate HTML", "Enable", "1").c_str()) != 0);
    m_pluginHtml.SetChecked(std::atoi(Option(kPlugIn, "Enable", "0").c_str()) != 0);
    m_lblMsgRefs.SetChecked(std::atoi(Option("Java Generation", "LblMsgReferences", "0").c_str()) != 0);
    // The comparison is exact and case-sensitive. A stored value other than these three words
    // selects none of the buttons, and fSave then leaves the stored RunAs as it is unless one is
    // picked.
    const std::string strRunAs = Option(kExecute, "RunAs", "Java");
    m_runApplet.SetChecked(strRunAs == "Applet");
    m_runConsole.SetChecked(strRunAs == "Java");
    m_runApplication.SetChecked(strRunAs == "Javaw");
    m_updateProperties.SetChecked(std::atoi(Option(kExecute, "UpdatePropertiesFile", "0").c_str()) != 0);
    // Created once, so a repeated Load does not report each focus change twice. The callback
    // captures this, which is sound because the page owns the watch.
    if (!m_pFocusWatch) {
        m_pFocusWatch = pkWatchFocus({&m_panelPackage, &m_objectsOwner, &m_serverPackage, &m_serverLocation, &m_package,
                                      &m_location, &m_templateFile, &m_propertiesDir, &m_browserPath},
                                     [this](int iId, int fGained) { EditFocusChanged(iId, fGained); });
    }
}

void JnWinTabGenJavaOpt::EditFocusChanged(int iControlId, int fGained)
{
    if (fGained) {
        // Recorded on gaining the focus and kept on losing it. The Browse button is not among the
        // watched controls, so pressing it leaves the id of the edit it is to fill.
        m_iLastEdit = iControlId;
        if (fIsBrowseEdit(iControlId))
            m_browse.Enable();
        else
            m_browse.Disable();
        return;
    }
    // The focus has moved already: Browse stays for the three edits and for itself.
    QWidget* pNext = QApplication::focusWidget();
    const int fKeep = pNext && (pNext == m_templateFile.Handle() || pNext == m_browserPath.Handle() ||
                                pNext == m_propertiesDir.Handle() || pNext == m_browse.Handle());
    if (!fKeep) m_browse.Disable();
}

// Returns 0 only for a bad package name; the path checks below can shorten a field or give a
// message but do not hold the page back.
int JnWinTabGenJavaOpt::fValidate()
{
    SingleLineEdit* const apPackages[] = {&m_package, &m_serverPackage, &m_panelPackage};
    int afFailed[3] = {};
    int fAnyFailed = 0;
    // Goes through all three names before deciding, so that every bad one is reported in a single
    // pass. A dot is not in the refused set, so "com.example.app" passes, while "my-app" fails on
    // its hyphen. An empty name passes too.
    for (int i = 0; i < 3; ++i) {
        const std::string str = EditText(*apPackages[i], kMaxText);
        if (str.find_first_of(kBadPackageChars) == std::string::npos) continue;
        ErrorLog(kMsgBldBadPackage, str.c_str());
        RyGetModalService()->Beep();
        afFailed[i] = fAnyFailed = 1;
    }
    if (fAnyFailed) {
        // With several bad names the focus goes to the panel package first, then the server
        // package, then the remaining one, which is the reverse of the order they are checked in.
        SingleLineEdit* pFocus = afFailed[2] ? &m_panelPackage : afFailed[1] ? &m_serverPackage : &m_package;
        pFocus->SetFocus();
        return 0;
    }
    // fSave leaves the encoded form in this field, so it must be decoded before the path check;
    // otherwise the check would look for a folder with a literal "%20" in its name.
    m_propertiesDir.SetText(Replaced(m_propertiesDir.GetText().str(), "%20", " ").c_str());
    CheckPathField(m_templateFile, "Java Generation Options/Template file");
    CheckPathField(m_propertiesDir, "Java Generation Options/Client properties Dir");
    CheckPathField(m_browserPath, "Java Generation Options/Browser Location");
    return 1;
}

// Marks the page as changed for any pressed control, including a Browse that is then cancelled.
// The file choice runs only when the last focused edit is one that Browse serves.
void JnWinTabGenJavaOpt::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId != kCtlJavaBrowse || !fIsBrowseEdit(m_iLastEdit)) return;
    SingleLineEdit* pEdit = m_iLastEdit == kCtlJavaTemplateFile  ? &m_templateFile
                            : m_iLastEdit == kCtlJavaBrowserPath ? &m_browserPath
                                                                 : &m_propertiesDir;
    const std::string strJava = sGetJavaFolder();
    std::string strStart = pEdit->GetText().str();
    std::string strChosen;
    if (pEdit == &m_templateFile) {
        // The bare template name is kept as the start only if such a file exists in the current
        // directory. Otherwise, as for any path that is not a file, the chooser starts at the
        // template in the Java folder.
        if (strStart.empty()) strStart = kTemplateName;
        if (!fIsFile(strStart)) strStart = strJava + "/" + kTemplateName;
        strChosen = BrowseForFile("HTML Template (*.TPL)|*.tpl|All Files (*.*)|*.*|", strStart.c_str(),
                                  "Select HTML Template File")
                        .str();
    } else if (pEdit == &m_browserPath) {
        if (strStart.empty()) strStart = "*.exe";
        if (!fIsFile(strStart)) strStart = sGetDefaultBrowser();
        strChosen =
            BrowseForFile("Browser (*.EXE)|*.exe|All Files (*.*)|*.*|", strStart.c_str(), "Select Browser").str();
    } else {
        strStart = Replaced(strStart, "%20", " ");
        // Text of three characters or fewer, such as "C:/" or "/", is not used as a start folder.
        // The emptied text fails the directory test, so the chooser starts in the Java folder.
        if (strStart.size() <= 3) strStart.clear();
        if (!fIsDirectory(strStart)) strStart = strJava + "/ryclient.properties";
        strChosen = BrowseForFile("Java Properties File (*.PROPERTIES)|*.properties|All Files (*.*)|*.*|",
                                  strStart.c_str(), "Select Properties File")
                        .str();
        // Only the chosen file's folder is kept.
        const size_t iSlash = strChosen.find_last_of("\\/");
        // "/opt/app/ryclient.properties" becomes "/opt/app". For a file directly under the root,
        // such as "/x.properties", the slash is at 0 and is itself kept, since cutting there would
        // leave nothing.
        if (!strChosen.empty() && iSlash != std::string::npos)
            strChosen = iSlash == 0 ? strChosen.substr(0, 1) : strChosen.substr(0, iSlash);
    }
    // An empty choice leaves the edit's text untouched.
    if (strChosen.empty()) return;
    pEdit->SetText(strChosen.c_str());
    pEdit->SetFocus();
}

// Writes the controls to the build file without checking them again; names are cut to their caps
// silently here. An empty template name is stored as empty, and Load turns it back into the
// default template.
int JnWinTabGenJavaOpt::fSave()
{
    WriteBuildKey(JavaBuildSection().c_str(), "Package", EditText(m_package, kMaxText));
    WriteBuildKey(JavaBuildSection().c_str(), "ObjectsOwner", EditText(m_objectsOwner, kShortName));
    WriteBuildKey(JavaBuildSection().c_str(), "DefaultPanelPackage", EditText(m_panelPackage, kShortName));
    WriteBuildKey(JavaBuildSection().c_str(), "DefaultServerPackage", EditText(m_serverPackage, kShortName));
    WriteBuildKey(JavaBuildSection().c_str(), "DefaultServerLocation", EditText(m_serverLocation, kShortName));
    WriteBuildKey(JavaBuildSection().c_str(), "DefaultLocation", EditText(m_location, kShortName));
    WriteBuildKey(kPlugIn, "Enable", m_pluginHtml.isChecked() ? "1" : "0");
    WriteBuildKey("Generate HTML", "Enable", m_html.isChecked() ? "1" : "0");
    WriteBuildKey("Java Generation", "LblMsgReferences", m_lblMsgRefs.isChecked() ? "1" : "0");
    WriteBuildKey(kPlugIn, "TemplateFile", EditText(m_templateFile, kMaxText));
    // Cut first and encoded afterwards, so an encoded space is not split at the cap; each space
    // adds two characters to the stored text. The encoded text is also put into the field, which
    // is why fValidate and Pressed decode it before use.
    const std::string strProperties = Replaced(EditText(m_propertiesDir, kMaxText), " ", "%20");
    m_propertiesDir.SetText(strProperties.c_str());
    WriteBuildKey("Java Client Properties File", "Default Location", strProperties);
    // These keys are written only while plug-in HTML is on. Switching it off leaves earlier values
    // in the file and just sets Enable to "0".
    if (m_pluginHtml.isChecked()) {
        WriteBuildKey(kPlugIn, "CabFileLocation", kCabFile);
        WriteBuildKey(kPlugIn, "NSFileLocation", kInstallPage);
        WriteBuildKey(kPlugIn, "AlternateHTML", "");
    }
    WriteBuildKey(kExecute, "UpdatePropertiesFile", m_updateProperties.isChecked() ? "1" : "0");
    // With no button chosen, no RunAs is written and the earlier value stays.
    if (m_runApplet.isChecked())
        WriteBuildKey(kExecute, "RunAs", "Applet");
    else if (m_runConsole.isChecked())
        WriteBuildKey(kExecute, "RunAs", "Java");
    else if (m_runApplication.isChecked())
        WriteBuildKey(kExecute, "RunAs", "Javaw");
    WriteBuildKey(kExecute, "BrowserPath", EditText(m_browserPath, kMaxText));
    return 1;
}

// ---- C# Generation Options ----

namespace {
constexpr const char* kCSharpBuild = "CSharp build";
// Cap in bytes for both text fields of the C# page, applied when they are saved.
constexpr size_t kCSharpText = 259;
} // namespace

JnWinTabGenCSharpOpt::JnWinTabGenCSharpOpt(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldCSharpGen, "C# Generation Options", "C# Generation Options", kIconBldCSharpGen,
                        kTxtGenOptTitle),
      m_strModel(ModelName()), m_package(this, kCtlCSharpPackage), m_parmInterfaces(this, kCtlCSharpParmInterfaces),
      m_resourceDictionary(this, kCtlCSharpResourceDict), m_extension(this, kCtlCSharpResourceExt)
{
}

// Uses the model name taken when the page was constructed, the same one fSave falls back on, so
// both agree even if the current model's name changes while the sheet is open.
void JnWinTabGenCSharpOpt::Load()
{
    SetLoaded(1);
    m_package.SetText(Option(kCSharpBuild, "DefaultPackage", m_strModel).c_str());
    m_parmInterfaces.SetChecked(std::atoi(Option(kCSharpBuild, "GenParmInterfaces", "0").c_str()) != 0);
    m_resourceDictionary.SetChecked(std::atoi(Option(kCSharpBuild, "GenerateResourceDictionary", "0").c_str()) != 0);
    m_extension.SetText(Option(kCSharpBuild, "ResourceDictionaryExtension", "US1").c_str());
    // The extension matters only with a resource dictionary, so its field follows the check box;
    // Pressed repeats this when the box is used.
    if (m_resourceDictionary.isChecked())
        m_extension.Enable();
    else
        m_extension.Disable();
}

void JnWinTabGenCSharpOpt::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId != kCtlCSharpResourceDict) return;
    if (m_resourceDictionary.isChecked())
        m_extension.Enable();
    else
        m_extension.Disable();
}

int JnWinTabGenCSharpOpt::fSave()
{
    std::string strPackage = EditText(m_package, kCSharpText);
    // A cleared package is stored as the model name. The field itself stays empty until the page
    // is loaded again.
    if (strPackage.empty()) strPackage = m_strModel;
    WriteBuildKey(kCSharpBuild, "DefaultPackage", strPackage);
    WriteBuildKey(kCSharpBuild, "GenParmInterfaces", m_parmInterfaces.isChecked() ? "1" : "0");
    WriteBuildKey(kCSharpBuild, "GenerateResourceDictionary", m_resourceDictionary.isChecked() ? "1" : "0");
    // Saved even while the field is disabled, so the extension survives switching the dictionary
    // off and on.
    WriteBuildKey(kCSharpBuild, "ResourceDictionaryExtension", EditText(m_extension, kCSharpText));
    return 1;
}

// ---- EJB Connector Options ----

namespace {
constexpr const char* kConnector = "Java Connector Generation";
constexpr size_t kEjbShortText = 255;
// The position of a text is the number stored in the build file. New levels belong at the end,
// with kMaxErrorLogLevel raised to the new last index; inserting one earlier would change the
// meaning of files already saved.
constexpr const char* kErrorLogLevels[] = {"None", "Exceptions Only", "Exceptions & Messages",
                                           "Exceptions, Messages & Call Trace", "Full Trace"};
constexpr int kMaxErrorLogLevel = 4;
constexpr const char* kEjbVersion = "3.2";
constexpr const char* kBeanTypes[] = {"Stateful", "Stateless"};
} // namespace

JnWinTabEJBGen::JnWinTabEJBGen(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldEjbGen, "EJB Connector Options", "EJB Connector Options", kIconBldEjbGen,
                        kTxtEjbGenTitle),
      m_objectNames(this, kCtlEjbObjectNames), m_jsps(this, kCtlEjbJsps), m_pooling(this, kCtlEjbPooling),
      m_poolIncrement(this, kCtlEjbPoolIncrement), m_errorLogName(this, kCtlEjbErrorLogName),
      m_errorLogLevel(this, kCtlEjbErrorLogLevel), m_jndiPrefix(this, kCtlEjbJndiPrefix),
      m_j2eeHome(this, kCtlEjbJ2eeHome), m_serverProperties(this, kCtlEjbServerProperties),
      m_ejbVersion(this, kCtlEjbVersion), m_beanType(this, kCtlEjbBeanType)
{
}

void JnWinTabEJBGen::Load()
{
    SetLoaded(1);
    // Exact comparisons: these two keys use "Y" and "N" while Pooling uses "true" and "false". Any
    // other spelling, such as "y" or "1", leaves the box unchecked.
    m_objectNames.SetChecked(Option(kConnector, "Use object names", "N") == "Y");
    m_jsps.SetChecked(Option(kConnector, "Generate JSPs", "Y") == "Y");
    m_pooling.SetChecked(Option(kConnector, "Pooling", "false") == "true");
    m_poolIncrement.SetRange(1, 50);
    m_poolIncrement.SetText(Option(kConnector, "Pool increment", "5").c_str());
    m_errorLogName.SetText(Option(kConnector, "Error log name", "").c_str());
    // Emptied before filling, as with the other two lists, so that a repeated Load does not double
    // the entries.
    m_errorLogLevel.Clear();
    for (const char* psz : kErrorLogLevels) m_errorLogLevel.AddString(psz);
    const int iLevel = std::atoi(Option(kConnector, "Error log level", "4").c_str());
    // A level outside 0 to 4 falls back to full trace: both "9" and "-1" select index 4. Text that
    // is not a number is read as 0 and selects "None".
    m_errorLogLevel.ChangeCurrentIndex(iLevel < 0 || iLevel > kMaxErrorLogLevel ? kMaxErrorLogLevel : iLevel);
    m_jndiPrefix.SetText(Option(kConnector, "JNDI path", "java:comp/env/").c_str());
    std::string strJ2ee = Option(kConnector, "J2EE Path", "");
    // The environment is consulted only when nothing is stored. As fSave writes whatever the field
    // shows, a folder taken from J2EE_HOME becomes the stored one, and later changes to the
    // variable are then ignored.
    if (strJ2ee.empty()) {
        const char* pszHome = std::getenv("J2EE_HOME");
        strJ2ee = pszHome ? std::string(pszHome).substr(0, RY_MAX_PATH - 1) : "";
    }
    m_j2eeHome.SetText(strJ2ee.c_str());
    m_serverProperties.SetText(Option(kConnector, "Server properties path", "").c_str());
    m_ejbVersion.Clear();
    m_ejbVersion.AddString(kEjbVersion);
    m_ejbVersion.ChangeCurrentIndex(0);
    m_beanType.Clear();
    for (const char* psz : kBeanTypes) m_beanType.AddString(psz);
    // Anything but "Stateless" selects index 0, the stateful bean.
    m_beanType.ChangeCurrentIndex(Option(kConnector, "Bean type", "Stateful") == "Stateless" ? 1 : 0);
}

int JnWinTabEJBGen::fValidate()
{
    CheckPathField(m_j2eeHome, "EJB Connector Options/J2EE home directory");
    CheckPathField(m_serverProperties, "EJB Connector Options/Server properties file");
    return 1;
}

int JnWinTabEJBGen::fSave()
{
    WriteBuildKey(kConnector, "Use object names", m_objectNames.isChecked() ? "Y" : "N");
    WriteBuildKey(kConnector, "Generate JSPs", m_jsps.isChecked() ? "Y" : "N");
    WriteBuildKey(kConnector, "Pooling", m_pooling.isChecked() ? "true" : "false");
    WriteBuildKey(kConnector, "Pool increment", EditText(m_poolIncrement, kEjbShortText));
    WriteBuildKey(kConnector, "Error log name", EditText(m_errorLogName, kEjbShortText));
    // No selection gives a negative index, which is stored as level 4, matching the fallback in
    // Load.
    const int iLevel = m_errorLogLevel.GetCurrentIndex();
    WriteBuildKey(kConnector, "Error log level", std::to_string(iLevel < 0 ? kMaxErrorLogLevel : iLevel));
    WriteBuildKey(kConnector, "JNDI path", EditText(m_jndiPrefix, kMaxText));
    WriteBuildKey(kConnector, "J2EE Path", EditText(m_j2eeHome, kMaxText));
    WriteBuildKey(kConnector, "Server properties path", EditText(m_serverProperties, kMaxText));
    // Written from the constant and not from the list, which holds this one version; adding
    // versions means saving the selection here and restoring it in Load.
    WriteBuildKey(kConnector, "EJB version", kEjbVersion);
    WriteBuildKey(kConnector, "Bean type", kBeanTypes[m_beanType.GetCurrentIndex() == 1 ? 1 : 0]);
    return 1;
}
