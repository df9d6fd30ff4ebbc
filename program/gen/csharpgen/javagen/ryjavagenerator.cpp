// The Java generator object: construction with the Java options, the message table, the Java
// generation objects, and the run with its files: the checks that stop it, the function file
// put together by sequence key, the paths under "Src" and the package's folders, the
// make-processing block and the package and import lines.
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "program/gen/csharpgen/javagen/rygenjavaobj.h"
#include "program/gen/csharpgen/javagen/ryjavaparmmap.h"
#include "program/gen/csharpgen/rycsharpdialect.h"

#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/ryfncpackage.h"

#include "actiondiagram/block/jnadblock.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenvw.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnentvw.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/csharpgen.h"
#include "resources/ids/javagen.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {
constexpr const char* kSource = "SRC\\GEN\\Javagen\\Javagen";

// The sections of the function file; the lines are put in key order at the end.
enum : int32_t {
    kKeyHeader = 1,
    kKeyPackage = 2,
    kKeyImports = 3,
    kKeyClass = 4,
};

// The bytes a Java package name cannot hold (Windows-1252).
constexpr unsigned char kRefusedPackageBytes[] = {0xAC, 0x60, 0xA6, 0x21, 0xA3, 0x24, 0x25, 0x2A, 0x5E, 0x26,
                                                  0x7C, 0x3E, 0x3C, 0x22, 0x3F, 0x2D, 0x2B, 0x3D, 0x5B, 0x5D,
                                                  0x7B, 0x7D, 0x40, 0x23, 0x7E, 0x3A, 0x3B, 0x2F, 0x2C, 0x27};

} // namespace

// ---- Construction. ----

RyJavaGenerator::RyJavaGenerator(JnObj* pFunction, char fInterfaceMode)
    : RyCSharpGenerator(pFunction, fInterfaceMode, kJavaDialect)
{
    m_iLblMsgReferences = std::atoi(pszGetBuildOption("Java Generation", "LblMsgReferences", "0").c_str());
    m_fFieldImplNames = std::atoi(pszGetBuildOption("Options", "JavaFieldImplementationNames", "1").c_str()) > 0;
    InitFunction();
    if (!fInterfaceMode) InitViewIO();
    // Java knows panels and reports only.
    InitLayout(0);
    m_iFieldValueCounter = 0;
}

RyJavaGenerator::~RyJavaGenerator() = default;

std::unique_ptr<RyGenCSharpFld> RyJavaGenerator::MakeGenFld(JnObj* pField)
{
    return std::make_unique<RyGenJavaFld>(pField, this);
}

std::unique_ptr<RyGenCSharpFnc> RyJavaGenerator::MakeGenFnc(JnObj* pFunction)
{
    return std::make_unique<RyGenJavaFnc>(pFunction, this);
}

RyGenJavaFld* RyJavaGenerator::pkGetGenFld(JnObj* pField)
{
    return static_cast<RyGenJavaFld*>(RyCSharpGenerator::pkGetGenFld(pField));
}

RyGenJavaFnc* RyJavaGenerator::pkGetGenFnc(JnObj* pFunction)
{
    return static_cast<RyGenJavaFnc*>(RyCSharpGenerator::pkGetGenFnc(pFunction));
}

int RyJavaGenerator::iAddResString(const char* pszText)
{
    RY_ASSERT(pszText, return 0);
    return m_strings.iAddString(pszText);
}

int RyJavaGenerator::iAddMessageString(const std::string& strPattern, JnObj* pMessage)
{
    const int iId = iAddResString(strPattern.c_str());
    if (m_iLblMsgReferences && pMessage) m_messageOfString[iId] = pMessage->surGetSurrogate();
    return iId;
}

int32_t RyJavaGenerator::surGetMessageOf(int iId) const
{
    const auto it = m_messageOfString.find(iId);
    return it == m_messageOfString.end() ? 0 : it->second;
}

int RyJavaGenerator::fIsValidPackageName(const char* pszName)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszName ? pszName : ""); *p; ++p)
        for (unsigned char c : kRefusedPackageBytes)
            if (*p == c) return 0;
    return 1;
}

int RyJavaGenerator::fRefusePackage()
{
    const std::string strPackage = PackageName();
    if (!fIsValidPackageName(strPackage.c_str())) {
        GnrMessagef(this, kMsgJavaPackageInvalidChars, strPackage.c_str());
        return 1;
    }
    return fRefuseKeywordPackage(strPackage);
}

// ---- The run. ----

void RyJavaGenerator::FilterText(RyString& text)
{
    const std::string_view path(pszGetOutputPath());
    if (!path.ends_with(".java") || text.str().find("\\u") == std::string::npos) return;
    text = RyString(sBreakJavaUnicodeEscapes(text.str()));
}

int RyJavaGenerator::Generate()
{
    if (m_fReport) {
        GnrMessagef(this, kMsgJavaNoReports);
        return 0;
    }
    if (pk_APP && pk_APP->pkLocale && pk_APP->pkLocale->m_fIsDBCS() &&
        std::atoi(pszGetBuildOption("Options", "JavaFieldImplementationNames", "1").c_str()) == 0) {
        GnrMessagef(this, kMsgCSharpNeedsFieldImplNames);
        return 0;
    }
    if (m_pSQLVwInfo && m_pScopingView && m_pScopingView->pkGetView() && m_pScopingView->pkGetView()->fHasErrors())
        return 0;
    JnObj* pReal = pobjGetRealObject();
    if (!pReal || !pReal->fIsStored() || !m_pGenFnc) return 0;
    if (fRefusePackage()) return 0;
    // A panel whose layout could not be made gets no function file.
    if (!m_fPanel || m_pLayout) GenFunctionFile();
    if (fHasPanel()) {
        GenPanelResourceFile();
        GenHtmlLaunchPage();
    }
    GenMessageResourceFile();
    UpdateUsageTriples();
    return 1;
}

void RyJavaGenerator::GenFunctionFile()
{
    const std::string strBase = m_strFileName.str() + "_RyFnc";
    if (!fOpenGenFile(RyString(), "java", "Java", strBase.c_str())) return;

    SetSequenceKey(kKeyHeader);
    WriteHeader();
    GenMakeHeader(m_pGenFnc);

    SetSequenceKey(kKeyPackage);
    GenPackage(m_pGenFnc);

    SetSequenceKey(kKeyImports);
    for (const char* psz : {"RyRTTypes", "RyComms", "RyFunction", "RyPanel.RyCtrlData"}) GenImport(psz);
    if (m_pSQLVwInfo) GenImport("RyDatabase");
    for (const char* psz : {"import java.lang.reflect.*;\n", "import java.util.*;\n", "import java.awt.event.*;\n"})
        WriteAt(0, psz);

    SetSequenceKey(kKeyClass);
    CollectSubroutines(nullptr);
    GenFunctionClassHead();
    GenEnvironmentAccess();
    const int fPanelClass = fHasPanel() && fInitPanelClass();
    GenRunMethod();
    if (fPanelClass) GenPanelClass();
    Write("\n");
    GenSubroutines(0);
    GenLocalVariableGroup();
    // The imports of source code objects, collected while the body was written, at the
    // import block's end; after them, before the class, the header of the called functions,
    // whose table the body filled.
    SetSequenceKey(kKeyImports);
    if (m_fDatabaseUsing && !m_pSQLVwInfo) GenImport("RyDatabase");
    GenImportLines();
    GenCalledFunctionHeader();
    SetSequenceKey(kKeyClass);
    GenFieldValues();
    WriteAt(0, "}\n");
    WriteRuleLine();
    SortLines();
    const int fClosed = CloseOutput();
    ClearStructInits();
    // Files put in place together go on after one that could not be written: each later one
    // is then lost too and named. Alone, a later file would stand beside the old class file.
    if (!fClosed && (fGenStatusCancelled() || !pkGetFileSet())) return;
    // The field objects of one file are not those of the next.
    m_genFlds.clear();
    GenParmClassFiles();
    m_genFlds.clear();
    GenCalledParmInterfaces();
    m_genFlds.clear();
}

// ---- Files and paths. ----

std::string RyJavaGenerator::SubFolderFor(const RyString& strNamespace, const char* pszExt)
{
    const std::string strExt = pszExt ? pszExt : "";
    const std::string strFolders = sPackageFolders(strNamespace.IsEmpty() ? PackageName() : strNamespace.str());
    if (strExt == "resource" || strExt == "panelresource")
        return strFolders.empty() ? "Src/Res" : "Src/Res/" + strFolders;
    return strFolders.empty() ? "Src" : "Src/" + strFolders;
}

int RyJavaGenerator::fOpenGenFile(const RyString& strNamespace, const char* pszExt, const char* pszImplKey,
                                  const char* pszBaseName)
{
    // A package Java cannot hold opens nothing, and makes no folder.
    const std::string strPackage = strNamespace.IsEmpty() ? PackageName() : strNamespace.str();
    if (!fIsValidPackageName(strPackage.c_str())) {
        GnrMessagef(this, kMsgJavaPackageInvalidChars, strPackage.c_str());
        return 0;
    }
    if (fRefuseKeywordPackage(strPackage)) return 0;
    if (fGetNoFile()) return 1;
    // "Src" and "Src/Res" stand beside each other for every file.
    char szPath[RY_MAX_PATH] = "";
    const std::string strOldSub = rkGetOutputSubFolder();
    const RyString strOldBase = m_strOutputBase;
    SetOutputSubFolder("Src/Res");
    m_strOutputBase = "x";
    pszMakeOutputPath(szPath, "x", pszImplKey);
    SetOutputSubFolder(strOldSub);
    m_strOutputBase = strOldBase;
    if (*szPath) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(szPath).parent_path(), ec);
    }
    SetOutputSubFolder(SubFolderFor(RyString(strPackage), pszExt));
    if (std::string(pszExt ? pszExt : "") == "html" && *szPath) {
        // The page goes to "Bld" of the target folder, reached from the source folder; without a
        // target folder the Java build puts its classes under the source folder, and the page too.
        const std::filesystem::path source = std::filesystem::path(szPath).parent_path().parent_path().parent_path();
        std::filesystem::path target(pszGetBuildOption("JavaFnc", "32targetdir", "").str());
        if (target.empty())
            target = source;
        else if (target.is_relative())
            target = std::filesystem::path(JnBuildFilePath().str()).parent_path() / target;
        std::error_code ec;
        std::filesystem::create_directories(target / "Bld", ec);
        SetOutputSubFolder(std::filesystem::relative(target / "Bld", source, ec).generic_string());
    }
    m_strOutputBase = pszBaseName ? pszBaseName : "";
    return fOpenOutput(pszExt, pszImplKey, 0);
}

void RyJavaGenerator::WriteCommentPrefix() { WriteAt(0, m_fPropertiesFile ? "# " : "// "); }

int RyJavaGenerator::fOpenSourceFile(const RyString& strNamespace, const char* pszBaseName)
{
    return fOpenGenFile(strNamespace, "java", "Java", pszBaseName);
}

char* RyJavaGenerator::pszSourceFilePath(char* pszPath, const RyString& strNamespace, const char* pszBaseName)
{
    return pszMakeGenPath(pszPath, strNamespace, "java", "Java", pszBaseName);
}

char* RyJavaGenerator::pszMakeGenPath(char* pszPath, const RyString& strNamespace, const char* pszExt,
                                      const char* pszImplKey, const char* pszBaseName)
{
    RY_ASSERT(pszPath, return nullptr);
    const std::string strExt = pszExt ? pszExt : "";
    if (strExt == "html") {
        // The launch page goes beside the built classes.
        const std::string strName = JnCleanFileName(pszBaseName ? pszBaseName : "");
        const std::string strTarget = pszGetBuildOption("JavaFnc", "32targetdir", "").str();
        const std::string str = (strTarget.empty() ? std::string() : strTarget + "/") + "Bld/" + strName + ".html";
        std::snprintf(pszPath, RY_MAX_PATH, "%s", str.c_str());
        return pszPath;
    }
    const std::string strOldSub = rkGetOutputSubFolder();
    const RyString strOldBase = m_strOutputBase;
    SetOutputSubFolder(SubFolderFor(strNamespace, pszExt));
    m_strOutputBase = pszBaseName ? pszBaseName : "";
    pszMakeOutputPath(pszPath, pszExt, pszImplKey);
    SetOutputSubFolder(strOldSub);
    m_strOutputBase = strOldBase;
    return pszPath;
}

// ---- The sections of the head. ----

void RyJavaGenerator::GenPackage(RyGenCSharpFnc* pGenFnc)
{
    if (!pGenFnc) return;
    RyString strName;
    pGenFnc->GetPackageName(strName, pGenFnc->fHasPanel(), RyGenCSharpFnc::fHasViewVariables(pobjGetRealObject()));
    if (strName.IsEmpty()) return;
    Printf("package %s;\n", strName.c_str());
    Write("\n");
}

void RyJavaGenerator::GenImport(const char* pszName) { Printf("import RyRun.%s.*;\n", pszName); }

int RyJavaGenerator::GenParmFileHead(RyGenCSharpFnc* pFnc, JnObj*)
{
    GenPackage(pFnc);
    GenImport("RyRTTypes");
    GenImport("RyFunction");
    for (const char* psz : {"import java.lang.reflect.*;\n", "import java.util.*;\n", "import java.io.*;\n\n"})
        WriteAt(0, psz);
    return 0;
}

void RyJavaGenerator::AddImport(const char* pszName)
{
    if (!pszName || !*pszName) return;
    for (const RyString& str : m_imports)
        if (str.str() == pszName) return;
    m_imports.emplace_back(pszName);
}

void RyJavaGenerator::GenImportLines()
{
    if (m_imports.empty()) return;
    PrintfCommentBox("%s", RyResText(kTxtCSharpUserImports));
    for (const RyString& str : m_imports) PrintfAt(0, "import %s\n", str.c_str());
}

// ---- Calls. ----

int RyJavaGenerator::fIsPanelWindowType3()
{
    if (!fHasPanel()) return 0;
    if (!m_pGenPnl) {
        RegisterViewMaker();
        m_pGenPnl = std::make_unique<JnGenPnl>(m_pLayout, GenObj().pkGetQueryStore(), pobjGetRealObject(), 0,
                                               JnGenPnl::kJava, 0);
    }
    return m_pGenPnl->fIsWindowType3();
}

int RyJavaGenerator::GenFunctionCall(int iCol, JnADFunctionCall* pCall)
{
    RY_ASSERT_AT(pCall, 33, return 0);
    if (const int iRecorded = iRecordCall(pCall); iRecorded <= 0) return iRecorded == 0 ? 1 : 0;
    JnObj* pCalled = pCall->pobjGetCalled();
    RyGenJavaFnc* pFnc = pkGetGenFnc(pCalled);
    RY_ASSERT_AT(pFnc, 60, return 10265);
    if (iGetParameterInterface() != 1) return 1;
    // The called function's run carries its own handling: no block around the call.
    RyJavaParmMapManager mapping(this, pFnc, pCall, iCol);
    Write("\n");
    if (pFnc->fHasPanel() && fHasPanel() && !fIsPanelWindowType3()) {
        RyString strPackage;
        RyFncPackage(pCalled).GetPackageName(strPackage);
        const std::string strGroup = CSharpEscapeLiteral((strPackage.str() + "." + pFnc->pszImplName()).c_str(), 1);
        PrintfAt(iCol, "removeParmVarFromFunction(\"%s_RyIn\");\n", strGroup.c_str());
        PrintfAt(iCol, "removeParmVarFromFunction(\"%s_RyOut\");\n", strGroup.c_str());
    }
    mapping.GenMapIn();
    pFnc->GenCall(iCol, pCall, pCalled);
    mapping.GenMapOut();
    Write("\n");
    return 1;
}

void RyJavaGenerator::GenHelpRequest(int iCol, JnADBlock* pInstr)
{
    PrintfAt(iCol, "/* Help is currently not supported by the Java Generator */ \n");
    // The comment alone would leave the statement silently undone.
    fJnErrorLog(pobjGetRealObject(), pInstr, kMsgCppUnsupportedInstruction, RyResText(kTxtCppWarningLetter));
}
