// The C# generation run and its files: the checks that stop it, the function source file
// put together from its sections by sequence key, the paths under "Src" and the package's
// folders, the make-processing block, the using lines and the namespace line.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/dbfile/jnsqlvw.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenvw.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "repository/view/jnentvw.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/csharpgen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr const char* kSource = "SRC\\GEN\\CSharpGen\\CSharpGEN";

// The key of each section of the function file; the lines are put in key order at the end.
enum : int32_t {
    // A section may be written at any moment and in several pieces, as its key alone decides its
    // place. A new section therefore needs a number that fits its position, and lines that share a
    // key must keep the order in which they were written.
    kKeyHeader = 1,
    kKeyUsing = 2,
    kKeyNamespace = 3,
    kKeyPanelClass = 4,
    kKeyFunctionClass = 5,
    kKeyTail = 6,
};

constexpr const char* kWpfUsings[] = {
    "using System.Collections.Generic;\n",
    "using System.Linq;\n",
    "using System.Text;\n",
    "using System.Windows;\n",
    "using System.Windows.Controls;\n",
    "using System.Windows.Data;\n",
    "using System.Windows.Documents;\n",
    "using System.Windows.Input;\n",
    "using System.Windows.Media;\n",
    "using System.Windows.Media.Imaging;\n",
    "using System.Windows.Navigation;\n",
    "using System.Windows.Shapes;\n",
    "using System.Data;\n",
    "using RyRun.RyUI;\n",
    "using RyWPF.RyUiUtil;\n",
    "using RyWPF.RyWPFCtrl;\n",
};

} // namespace

// ---- Names. ----

std::string RyCSharpGenerator::KeywordPart(const std::string& strPackage) const
{
    // Compares whole parts between dots. If class is a keyword of the dialect, "app.class.ui"
    // returns "class", while "app.classes" passes. The loop also runs for an empty last part and
    // ends because iFrom then lies beyond the size.
    size_t iFrom = 0;
    while (iFrom <= strPackage.size()) {
        size_t iDot = strPackage.find('.', iFrom);
        if (iDot == std::string::npos) iDot = strPackage.size();
        const std::string strPart = strPackage.substr(iFrom, iDot - iFrom);
        auto Is = [&](const char* psz) { return strPart == psz; };
        if (std::any_of(Dialect().keywords.begin(), Dialect().keywords.end(), Is)) return strPart;
        iFrom = iDot + 1;
    }
    return "";
}

int RyCSharpGenerator::fRefuseKeywordPackage(const std::string& strPackage)
{
    // A result of 1 means refused and already reported, so callers stop without a message of their
    // own.
    const std::string strWord = KeywordPart(strPackage);
    if (strWord.empty()) return 0;
    GnrMessagef(this, kMsgPackageKeyword, strPackage.c_str(), sGenPlaceLanguage(Dialect().eGenGroup).c_str(),
                strWord.c_str());
    return 1;
}

// ---- The run. ----

int RyCSharpGenerator::Generate()
{
    // These checks stand before the first file is opened, so a refused run writes nothing. The
    // result 1 says that the run got past them, not that each file could be written.
    if (m_fReport) {
        GnrMessagef(this, kMsgCSharpNoReports);
        return 0;
    }
    // In a double-byte locale the run needs the field implementation names option. It counts as on
    // when it is not set, so only an explicit 0, or text that is not a number, stops the run here.
    if (pk_APP && pk_APP->pkLocale && pk_APP->pkLocale->m_fIsDBCS() &&
        std::atoi(pszGetBuildOption("Options", "CSharpFieldImplementationNames", "1").c_str()) == 0) {
        GnrMessagef(this, kMsgCSharpNeedsFieldImplNames);
        return 0;
    }
    if (m_pSQLVwInfo && m_pScopingView && m_pScopingView->pkGetView() && m_pScopingView->pkGetView()->fHasErrors())
        return 0;
    // A function that is not stored has nothing to write.
    JnObj* pReal = pobjGetRealObject();
    if (!pReal || !pReal->fIsStored() || !m_pGenFnc) return 0;
    // Tested once here for the function's own package, so that the run ends before
    // GenFunctionFile; fOpenGenFile repeats the test because it may be given another namespace.
    if (fRefuseKeywordPackage(PackageName())) return 0;
    GenFunctionFile();
    // The panel XAML, resource dictionary and resource text files come with the panel
    // generation; the usage triples are written back last.
    rkGetMessageTable().Reset();
    UpdateUsageTriples();
    return 1;
}

// Writes the class file first and its companion files after it. All of them go through the same
// output, so the class file must be sorted and closed before the next one is opened. If it cannot
// be opened, none of the companions is written.
void RyCSharpGenerator::GenFunctionFile()
{
    // The layout decides both name and extension: function file name FN gives FN_RyPnl with
    // xaml.cs when there is a layout file, and FN_RyFnc with cs otherwise.
    const int fLayout = fHasLayoutFile();
    const std::string strBase = m_strFileName.str() + (fLayout ? "_RyPnl" : "_RyFnc");
    if (!fOpenGenFile(RyString(), fLayout ? "xaml.cs" : "cs", "C#", strBase.c_str(), "Src", nullptr)) return;
    JnObj* pReal = pobjGetRealObject();

    SetSequenceKey(kKeyHeader);
    WriteHeader();
    GenMakeHeader(m_pGenFnc);

    SetSequenceKey(kKeyUsing);
    WriteAt(0, "using System;\n");
    if (fLayout)
        for (const char* psz : kWpfUsings) WriteAt(0, psz);
    for (const char* psz : {"RyRTTypes", "RyComms", "RyMain", "RyEnvironment", "RyUtils"}) GenUsing(psz);
    if (m_pSQLVwInfo) GenUsing("RyDatabase");

    SetSequenceKey(kKeyNamespace);
    // Remembers whether a namespace line was written; the closing brace at the end depends on it.
    const int fNamespace = GenNamespace(m_pGenFnc, pReal);

    SetSequenceKey(kKeyFunctionClass);
    CollectSubroutines(nullptr);
    GenFunctionClassHead();
    GenEnvironmentAccess();
    if (fLayout) fInitPanelClass();
    GenRunMethod();
    if (fLayout) {
        // The panel class stands before the function class, which it holds.
        SetSequenceKey(kKeyPanelClass);
        // Generated only now, after the run method, yet sorted before it by its key. The key is
        // set back at once so that the subroutines land in the function class again.
        GenPanelClass();
        SetSequenceKey(kKeyFunctionClass);
    }
    GenSubroutines(0);
    Write("\n");
    // The data classes: the local variable group, nested in the function class.
    SetSequenceKey(fLayout ? kKeyTail : kKeyFunctionClass);
    // With a layout the group goes to the tail, behind the brace that closes the function class,
    // and so becomes a member of the panel class. Without one it stays inside the function class.
    GenLocalVariableGroup();

    // The user-requested imports of source code objects, collected while the body was
    // written, stand among the using lines; the header of the called functions, whose table
    // the body filled, after the namespace line.
    SetSequenceKey(kKeyUsing);
    // The body may have found that it needs the database. With SQL view information the line was
    // already written above, so this condition keeps it from appearing twice.
    if (m_fDatabaseUsing && !m_pSQLVwInfo) GenUsing("RyDatabase");
    GenUsingLines(1);
    SetSequenceKey(kKeyNamespace);
    GenCalledFunctionHeader();
    SetSequenceKey(kKeyFunctionClass);
    // With a layout the function class is nested and closes here, at its own indentation. Without
    // one, the first brace of the tail closes it.
    if (fLayout) WriteAt(4, "}\n");
    GenFieldValues();

    SetSequenceKey(kKeyTail);
    if (fLayout) {
        GenCommandHandlers();
        GenEventMethods();
    }
    // Closes the outermost class: the panel class with a layout, the function class without. The
    // namespace brace has to follow it.
    WriteAt(0, "}\n");
    if (fNamespace) WriteAt(0, "}\n");
    WriteRuleLine();
    // Sorting comes after the last write and before the output is closed; until then the sections
    // stand in the order in which they were generated.
    SortLines();
    const int fClosed = CloseOutput();
    ClearStructInits();
    // Files put in place together go on after one that could not be written: each later one
    // is then lost too and named. Alone, a later file would stand beside the old class file.
    if (!fClosed && (fGenStatusCancelled() || !pkGetFileSet())) return;
    // Only the value 1 turns the resource dictionary on; a missing option counts as 0.
    const int fDictionary =
        std::atoi(pszGetBuildOption("CSharp build", "GenerateResourceDictionary", "0").c_str()) == 1;
    // The XAML file and the images need a panel or a page, whereas the string resource file below
    // is generated for functions without them too.
    if (fHasPanel() || fHasPage()) {
        GenPanelXamlFile();
        CopyImages(0);
        if (fDictionary) {
            GenResourceDictionaryFile();
            CopyImages(1);
        }
    }
    GenStringResourceFile(0);
    if (fDictionary && (fHasPanel() || fHasPage())) GenStringResourceFile(1);
    GenParmClassFiles();
    GenCalledParmInterfaces();
}

int RyCSharpGenerator::fOpenSourceFile(const RyString& strNamespace, const char* pszBaseName)
{
    return fOpenGenFile(strNamespace, "cs", "C#", pszBaseName, "Src", nullptr);
}

char* RyCSharpGenerator::pszSourceFilePath(char* pszPath, const RyString& strNamespace, const char* pszBaseName)
{
    // Extension, key and subfolder must stay the same as in fOpenSourceFile. OpenParmInterfaceFile
    // asks for the path here to test whether the file exists and then opens it there, so a
    // difference would make it test the wrong file.
    return pszMakeGenPath(pszPath, strNamespace, "cs", "C#", pszBaseName, "Src", nullptr);
}

int RyCSharpGenerator::GenParmFileHead(RyGenCSharpFnc* pFnc, JnObj* pFunction)
{
    // The namespace line is written first, so the using lines stand inside its braces. No sequence
    // key is set here, and the lines keep the caller's key. The result tells the caller whether a
    // closing brace is due.
    const int fNamespace = GenNamespace(pFnc, pFunction);
    WriteAt(0, "using System;\n");
    GenUsing("RyRTTypes");
    GenUsing("RyMain");
    return fNamespace;
}

void RyCSharpGenerator::GenParmClassFiles()
{
    // Each file is opened, written and closed within one turn, input before output. The loop sets
    // a single key and does not sort, so the text has to be written in its final order.
    for (int eClass : {VC_Input, VC_Output}) {
        const std::string strBase = m_strFileName.str() + (eClass == VC_Input ? "_RyIn" : "_RyOut");
        if (!fOpenSourceFile(RyString(), strBase.c_str())) {
            // Without the input file neither is written.
            if (eClass == VC_Input) return;
            continue;
        }
        SetSequenceKey(kKeyHeader);
        WriteHeader();
        GenMakeHeader(m_pGenFnc);
        PrintfCommentBox(RyResText(kTxtCppCalledFunction),
                         RyResText(m_pGenFnc && m_pGenFnc->fIsExternal() ? kTxtCppExternal : kTxtCppInternal),
                         m_strFunctionName.c_str());
        // A namespace brace only after a namespace line.
        const int fNamespace = GenParmFileHead(m_pGenFnc, pobjGetRealObject());
        GenParmVariableGroup(eClass);
        if (fNamespace) WriteAt(0, "}\n");
        WriteRuleLine();
        CloseOutput();
        ClearStructInits();
    }
}

// ---- Files and paths. ----

namespace {
// Joins the parts with a slash and leaves out empty ones, so no slash is doubled or leads the
// path: "Src", null and "a/b" give "Src/a/b".
std::string SubFolder(const char* pszSubFolder, const char* pszSubFolder2, const std::string& strPackageFolders)
{
    std::string str = pszSubFolder ? pszSubFolder : "";
    auto Add = [&](const std::string& strPart) {
        if (strPart.empty()) return;
        if (!str.empty()) str += '/';
        str += strPart;
    };
    if (pszSubFolder2) Add(pszSubFolder2);
    Add(strPackageFolders);
    return str;
}
} // namespace

std::string RyCSharpGenerator::PackageName()
{
    // Worked out anew on each call because GenParmInterfaceFiles exchanges m_pGenFnc for a while;
    // a stored name would then belong to the wrong function. Without a function the name is empty.
    RyString strName;
    if (m_pGenFnc)
        m_pGenFnc->GetPackageName(strName, m_pGenFnc->fHasPanel(),
                                  RyGenCSharpFnc::fHasViewVariables(pobjGetRealObject()));
    return strName.str();
}

// An empty namespace stands for the function's own package. The result is 0 when nothing was
// opened, so callers must not write after it.
int RyCSharpGenerator::fOpenGenFile(const RyString& strNamespace, const char* pszExt, const char* pszImplKey,
                                    const char* pszBaseName, const char* pszSubFolder, const char* pszSubFolder2)
{
    // A namespace C# cannot spell opens nothing, and makes no folder.
    if (fRefuseKeywordPackage(strNamespace.IsEmpty() ? PackageName() : strNamespace.str())) return 0;
    // When no file is wanted this counts as success, and the caller goes on generating. The output
    // folder and base name are left alone.
    if (fGetNoFile()) return 1;
    const std::string strExt = pszExt ? pszExt : "";
    std::string strFolders;
    // Resource files share the folder "Res" and html gets no folder of its own; for the others the
    // package decides. With subfolder "Src", a resource goes to "Src/Res". pszMakeGenPath makes
    // the same choice, so a change here must be made there as well.
    if (strExt == "resource" || strExt == "panelresource")
        strFolders = "Res";
    else if (strExt != "html")
        strFolders = sPackageFolders(strNamespace.IsEmpty() ? PackageName() : strNamespace.str());
    // Subfolder and base name stay set after the call, since they describe the file now being
    // opened.
    SetOutputSubFolder(SubFolder(pszSubFolder, pszSubFolder2, strFolders));
    m_strOutputBase = pszBaseName ? pszBaseName : "";
    return fOpenOutput(pszExt, pszImplKey, 0);
}

// Works out the path that fOpenGenFile would use, without opening anything and without the keyword
// test. The caller provides the buffer; a null one gives null.
char* RyCSharpGenerator::pszMakeGenPath(char* pszPath, const RyString& strNamespace, const char* pszExt,
                                        const char* pszImplKey, const char* pszBaseName, const char* pszSubFolder,
                                        const char* pszSubFolder2)
{
    RY_ASSERT(pszPath, return nullptr);
    const std::string strExt = pszExt ? pszExt : "";
    std::string strFolders;
    if (strExt == "resource" || strExt == "panelresource")
        strFolders = "Res";
    else if (strExt != "html")
        strFolders = sPackageFolders(strNamespace.IsEmpty() ? PackageName() : strNamespace.str());
    // The path is built from members that also describe the current output. They are saved,
    // exchanged for the call and put back, so that asking for a path does not redirect later
    // output.
    const std::string strOldSub = rkGetOutputSubFolder();
    const RyString strOldBase = m_strOutputBase;
    SetOutputSubFolder(SubFolder(pszSubFolder, pszSubFolder2, strFolders));
    m_strOutputBase = pszBaseName ? pszBaseName : "";
    pszMakeOutputPath(pszPath, pszExt, pszImplKey);
    SetOutputSubFolder(strOldSub);
    m_strOutputBase = strOldBase;
    return pszPath;
}

// ---- The sections of the head. ----

void RyCSharpGenerator::GenMakeHeader(RyGenCSharpFnc* pGenFnc)
{
    JnObj* pFunction = pobjGetRealObject();
    PrintfAt(0, "// Make Processing Support:");
    PrintfAt(0, "/*\n");
    PrintfAt(0, "@OBJ_SURROGATE=0x%8.8X\n", static_cast<uint32_t>(pFunction ? pFunction->surGetSurrogate() : 0));
    PrintfAt(0, "@FUNCTION=%s\n", CSharpCommentText(pGenFnc ? pGenFnc->pszQuotedName() : "").c_str());
    PrintfAt(0, "@FNCLNGSYS=%s\n", pszMakeLanguage());
    PrintfAt(0, "@IMPLEMENTATION_NAME=%s\n", CSharpCommentText(pGenFnc ? pGenFnc->pszImplName() : "").c_str());
    PrintfAt(0, "@TYPE=%s\n", pGenFnc && pGenFnc->fIsExternal() ? "EXTERNAL" : "INTERNAL");
    PrintfAt(0, "@GENVRL=%s\n", szGetVersionNumber());
    PrintfAt(0, "*/\n\n");
}

void RyCSharpGenerator::GenUsing(const char* pszName) { Printf("using RyRun.%s;\n", pszName); }

int RyCSharpGenerator::GenNamespace(RyGenCSharpFnc* pGenFnc, JnObj* pFunction)
{
    // Returns 1 only when the line with the opening brace was written. Callers keep the result and
    // write the closing brace only then; a function without a package gets neither.
    if (!pGenFnc) return 0;
    RyString strName;
    pGenFnc->GetPackageName(strName, pGenFnc->fHasPanel(), RyGenCSharpFnc::fHasViewVariables(pFunction));
    if (strName.IsEmpty()) return 0;
    Printf("namespace %s{\n", strName.c_str());
    Write("\n");
    return 1;
}

// ---- Interface-class mode. ----

int RyCSharpGenerator::fGenInterfaceClasses()
{
    JnObj* pReal = pobjGetRealObject();
    if (!pReal || !m_pGenFnc) return 1;
    // The option has to be set to a number other than 0; when it is missing no interface files are
    // written. The method returns 1 either way, so its result does not tell whether files were
    // made.
    if (std::atoi(pszGetBuildOption("Service generation options", pszInterfaceClassesOption(), "0").c_str()) == 0)
        return 1;
    GenParmInterfaceFiles(m_pGenFnc);
    return 1;
}

// Opens the file of one parameter group and writes its head. The result 0 covers both a file that
// could not be opened and one this run already wrote, and the caller writes nothing in either
// case. pFnc must not be null.
int RyCSharpGenerator::OpenParmInterfaceFile(const char* pszGroup, const char*, RyGenCSharpFnc* pFnc, JnObj* pFunction)
{
    RyString strNamespace;
    pFnc->GetPackageName(strNamespace, pFnc->fHasPanel(), RyGenCSharpFnc::fHasViewVariables(pFunction));
    const std::string strBase = std::string(pFnc->pszFileName()) + "_" + pszGroup;
    // A called function's classes that this run already wrote for it (its own run, or
    // another caller) are not written again.
    if (m_fCalledClasses) {
        char szPath[RY_MAX_PATH] = "";
        pszSourceFilePath(szPath, strNamespace, strBase.c_str());
        std::error_code ec;
        // The owner on record is the function the classes belong to, not the generator that wrote
        // them, so another caller of the same function also finds the file as done. The file must
        // still exist as well, since the record alone does not prove that.
        if (*szPath && pkJnGnrRunFileOwner(szPath) == pFunction) {
            if (std::filesystem::exists(szPath, ec)) return 0;
            // Gone since: written again by this generator.
            JnGnrSetRunFileOwner(szPath, pobjGetRealObject());
        }
    }
    if (!fOpenSourceFile(strNamespace, strBase.c_str())) return 0;
    // The file is the function's, whoever writes it.
    if (const char* pszPath = pszGetOutputPath(); pszPath && *pszPath) JnGnrSetRunFileOwner(pszPath, pFunction);
    SetSequenceKey(kKeyHeader);
    WriteHeader();
    GenMakeHeader(pFnc);
    PrintfCommentBox(RyResText(kTxtCppCalledFunction),
                     RyResText(pFnc->fIsExternal() ? kTxtCppExternal : kTxtCppInternal), pFnc->pszQuotedName());
    return 1;
}

// Writes another function's parameter classes with this generator. The helpers read the current
// function's names from members, so those are exchanged for the duration of the call.
void RyCSharpGenerator::GenParmInterfaceFiles(RyGenCSharpFnc* pFnc)
{
    const char* const kSource = "CSharpdecl";
    JnObj* pFunction = pFnc ? pFnc->pobjGetRealObject() : nullptr;
    // A null pFnc gives a null function and ends here too, before any member has been changed.
    RY_ASSERT_AT(pFunction && pkRyGetVariableStore(pFunction), 1389, return);
    // The generator's names become the function's, and come back after.
    struct State {
        // The destructor puts the members back on every way out of the method. The object must be
        // created before the assignments below, as it copies the old values, and its initialisers
        // follow the order of the fields.
        RyCSharpGenerator& gen;
        RyGenCSharpFnc* pFnc;
        RyString strImpl, strFile, strName;
        ~State()
        {
            gen.m_pGenFnc = pFnc;
            gen.m_strImplName = strImpl;
            gen.m_strFileName = strFile;
            gen.m_strFunctionName = strName;
        }
    } saved{*this, m_pGenFnc, m_strImplName, m_strFileName, m_strFunctionName};
    m_pGenFnc = pFnc;
    m_strImplName = pFnc->pszImplName();
    m_strFileName = pFnc->pszFileName();
    m_strFunctionName = pFnc->pszQuotedName();
    RyVariableStoreView view(pFunction);
    JnContainer<RyVariable> valid;
    view.pkGetStore()->GetValidVariables(valid);
    for (int eClass : {VC_Input, VC_Output}) {
        if (!OpenParmInterfaceFile(eClass == VC_Input ? "RyIn" : "RyOut", eClass == VC_Input ? "VC_INPUT" : "VC_Output",
                                   pFnc, pFunction)) {
            // Some dialects give up the output class when the input class was not opened; for the
            // others the loop goes on to the output.
            if (Dialect().fOutputNeedsInput && eClass == VC_Input) break;
            continue;
        }
        const int fNamespace = GenParmFileHead(pFnc, pFunction);
        std::vector<RyVariable*> vars;
        // Return values are collected with the output variables, in line with GetVarExpr, which
        // reaches both through the output group. The variables keep the order in which the store
        // lists them.
        for (RyVariable* pVar : valid)
            if (pVar->eClass() == eClass || (eClass == VC_Output && pVar->eClass() == VC_Returns)) vars.push_back(pVar);
        if (eClass == VC_Input)
            GenVariableGroupHead("RyIn", "VT_INPUT", vars, m_strImplName.c_str());
        else
            GenVariableGroupHead("RyOut", "VT_OUTPUT", vars, m_strImplName.c_str());
        for (RyVariable* pVar : vars) {
            GenVariableInit(4, pVar, m_strImplName.c_str());
            Write("\n");
        }
        // Closes the group class that GenVariableGroupHead began, before the namespace brace.
        WriteAt(0, "}\n");
        // A namespace brace only after a namespace line.
        if (fNamespace) WriteAt(0, "}\n");
        WriteRuleLine();
        CloseOutput();
        ClearStructInits();
    }
}
