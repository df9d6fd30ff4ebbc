// The C++ wrappers of a COM wrapper package of the open model, generated through the program's
// own generate command: the names wrapped in one operation, the two files and the order of
// their sections, the class names, and the messages of a library that is not there.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/cppgen/comgen/rycomwrapgen.h"
#include "program/gen/cppgen/comgen/rygenwrapparm.h"
#include "program/gen/base/rywraptarget.h"
#include "program/tests/cppsyntax.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Reads in binary mode, so the tests compare the exact bytes the generator wrote. A file that is
// not there gives an empty string, not an exception: the failure then shows up in the find or line
// check that follows.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Splits at newlines only, so a carriage return would stay at the end of its line. A final newline
// adds no empty last line, and a last line without a newline still counts.
std::vector<std::string> Lines(const std::string& str)
{
    std::vector<std::string> lines;
    std::istringstream in(str);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line's index, -1 when the text has no such line.
int LineAt(const std::string& strText, const std::string& strLine)
{
    // The comparison is of the whole line, leading tabs and trailing blanks included, so "#include
    // \"Shapes.h\"" does not match inside a longer line. The first match wins, which matters for
    // lines such as "{" that can occur many times.
    const std::vector<std::string> lines = Lines(strText);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == strLine) return static_cast<int>(i);
    return -1;
}
} // namespace

// The base of the wrapper tests: an opened program whose model may be edited, build options that
// send WinC output to a folder beside the model, and helpers that build packages and run the
// generator on them. The set of wrapped names outlives a single generation, so the fixture clears
// it on both sides of every test.
class ComWrapTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be asked for here. Going on would use a model path and a manager that may not be set.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        m_src = fs::path(m_strModel).parent_path() / "src";
        // The options file takes the model's name with the extension .bld. Its sourcedir and
        // sourceext decide where the output lands: a package with the file name "Shapes" gives
        // src/winc/Shapes.cpp, the path that File() builds. Change the folder here and File() must
        // follow.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[WinCFunction]\nsourcedir=" +
                           (m_src / "winc").string() + "\nsourceext=cpp\n");
        // The options are released after the new file is in place, not before, so that nothing
        // read from an earlier file is kept for this test.
        ReleaseBuildOptions();
        JnGnrNewRun();
        // A raw file's name stays registered until this call, and a package whose name is
        // registered writes no files. A name left by an earlier test would therefore make
        // Generate() answer success with nothing on disk.
        ResetCOMWrapperNames();
        m_pManager = RyCMObjectBase::GetAppManager();
        ASSERT_TRUE(m_pManager);
    }
    void TearDown() override
    {
        // The generator's state is cleared before the base class closes the program, so the next
        // test that generates in this process does not inherit the names.
        ResetCOMWrapperNames();
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    JnObj* System(const char* pszName)
    {
        // Looks the system object up first and creates it only when the model has none, so
        // repeated calls for "WinC" give the same object and not a second one of that name.
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    // A package of type "COMWrapper", language "WinC", its file name given.
    RyPackage* Package(const char* pszName, const char* pszFile, const char* pszKind = "COMWrapper")
    {
        // The helper returns a value, so it cannot use ASSERT, which needs a void function. It
        // records the failure with EXPECT and answers nullptr; each caller has to check the result
        // itself.
        RyPackage* pPackage = m_pManager->get_newPackage(RyString(pszName), nullptr);
        EXPECT_TRUE(pPackage && pPackage->GetBaseObj());
        if (!pPackage) return nullptr;
        // The package type is what makes the generator take the package as a wrapper package. The
        // tests pass "COMConnector" here to get a package that fGenerateComWrapper refuses.
        pPackage->CreateTriple(RyString(pszKind), pk_VERB_PkgTypeSys);
        ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgLanguageSys, System("WinC"));
        // The file name is a name object of its own, scoped to the package. It can differ from the
        // package's name: package "Kit" with the file "Shape Kit" is one of the cases below.
        ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgFileNme,
                          ModelObjects::Obj(pszFile, pk_TYPE_Name, pPackage->GetBaseObj()));
        pPackage->put_Version(1, 0);
        // The id goes in as 32 digits without braces or dashes and comes out in the header's
        // comment grouped 8-4-4-4-12, as {6F1C2A40-D3B7-452a-9E0B-5C7D8A914E21}. The lower-case
        // "a" in 452a is kept. Every package made by this helper carries the same id and version
        // 1.0.
        pPackage->put_UUID(RyString("6F1C2A40D3B7452a9E0B5C7D8A914E21"));
        return pPackage;
    }
    // The tests' package "Shapes": component "Canvas" whose default interface is "ICanvas", the
    // interface "Canvas" of the component's name, "IBare" without a base, and "IPlane", a
    // typedef of "ICanvas".
    RyPackage* Shapes()
    {
        // The package holds one example of each naming and selection rule the class-line test
        // checks. Adding or reordering interfaces here changes the header that test expects.
        RyPackage* pPackage = Package("Shapes", "Shapes");
        if (!pPackage) return nullptr;
        RyInterface* pDispatch = pPackage->get_newInterface(RyString("IDispatch"));
        RyInterface* pCanvasInt = pPackage->get_newInterface(RyString("ICanvas"));
        RyInterface* pClash = pPackage->get_newInterface(RyString("Canvas"));
        RyInterface* pBare = pPackage->get_newInterface(RyString("IBare"));
        RyInterface* pPlane = pPackage->get_newInterface(RyString("IPlane"));
        RyComponent* pCanvas = pPackage->get_newComponent(RyString("Canvas"));
        EXPECT_TRUE(pDispatch && pCanvasInt && pClash && pBare && pPlane && pCanvas);
        // All the pointers are checked before the first one is used, since the EXPECT above
        // records a failure but does not stop the function.
        if (!pDispatch || !pCanvasInt || !pClash || !pBare || !pPlane || !pCanvas) return nullptr;
        // Three interfaces get IDispatch as their base and IBare deliberately gets none. An
        // interface without a base gets no wrapper class, and IBare is there to show it.
        pCanvasInt->put_ExtendsInt(pDispatch);
        pClash->put_ExtendsInt(pDispatch);
        pPlane->put_ExtendsInt(pDispatch);
        pPlane->put_TypedefInt(pCanvasInt->GetBaseObj());
        // The 1 marks ICanvas as the component's default interface. That makes the component's
        // class wrap Shapes::ICanvas, and makes the class of ICanvas name the component's id in
        // its constructor.
        pCanvas->put_Interface(pCanvasInt, 1, 0, 0, 0);
        return pPackage;
    }
    // Goes through the program's general generate function, so the choice of generator by package
    // type is tested too. A nonzero answer means only that nothing failed: a package whose raw
    // file was already wrapped also answers success and writes no file.
    int Generate(RyPackage* pPackage) { return fGenerateObject(pPackage->GetBaseObj(), 0, 1); }
    fs::path File(const std::string& strName) const { return m_src / "winc" / strName; }

    RyComponentManager* m_pManager = nullptr;
    fs::path m_src;
};

TEST_F(ComWrapTest, APackageWithoutMembersStillHasEverySectionOfBothFiles)
{
    // The package has neither interfaces nor components, so each line expected below comes from
    // the fixed frame of the two files and not from a member.
    RyPackage* pPackage = Package("Shapes", "Shapes");
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(Generate(pPackage));
    const std::string strH = ReadText(File("Shapes.h"));
    const std::string strCpp = ReadText(File("Shapes.cpp"));
    // The header's sections in their order, whatever order they were written in.
    const char* const kHeader[] = {
        "#ifndef __SHAPES_H",
        "#define __SHAPES_H",
        "#pragma warning( disable: 4146 4192 4278 4996 4700)",
        "#include \"RyComFld.h\"",
        "#include \"RyVariantFld.h\"",
        "// E-GEN: Package Shapes, GUID {6F1C2A40-D3B7-452a-9E0B-5C7D8A914E21}, version 1.0 was not found on this "
        "machine",
        "#import <>  \\",
        "\t\traw_dispinterfaces  \\",
        "\t\trename_namespace( \"Shapes\" ) \\",
        "namespace Shapes",
        "{",
        "}",
        "#endif",
        "/**********************************EOF*****************************************/",
    };
    // Starts below every valid index, so the first expected line may stand at index 0.
    int iLast = -1;
    for (const char* pszLine : kHeader) {
        const int iAt = LineAt(strH, pszLine);
        // A strictly rising index checks presence and order at once. A missing line has the index
        // -1, which is never greater than iLast, so it fails. iLast then keeps the last line
        // found: with indexes 0, 1, missing, 5 only the third check fails, and 5 is compared with
        // 1.
        EXPECT_GT(iAt, iLast) << pszLine << "\n" << strH;
        if (iAt >= 0) iLast = iAt;
    }
    const char* const kSource[] = {
        "#pragma warning( disable: 4146 4192 4278 4996 4700)",
        "#include \"rywafx.h\"",
        "#include <atlbase.h>",
        "#include \"Shapes.h\"",
        "// Make Processing Support:",
        "/*",
        "@FUNCTION=Shapes",
        "@FNCLNGSYS=WinC",
        "@TYPE=INTERNAL",
        "@PANEL=NO",
        "@REPORT=NO",
        "*/",
        "using namespace Shapes;",
        "/**********************************EOF*****************************************/",
    };
    // The source is a separate text, so its order check starts anew.
    iLast = -1;
    for (const char* pszLine : kSource) {
        const int iAt = LineAt(strCpp, pszLine);
        EXPECT_GT(iAt, iLast) << pszLine << "\n" << strCpp;
        if (iAt >= 0) iLast = iAt;
    }
    // The first "#" in the header is the one of "#ifndef": no other directive may stand before the
    // include guard, or it would take effect on every inclusion.
    EXPECT_EQ(strH.find("#ifndef"), strH.find("#")) << strH;
    // The same text stands in the header's comment and in the log, and the log has it once for the
    // package.
    EXPECT_EQ(Messages("was not found on this machine"), 1);
    // The banner is 80 characters.
    EXPECT_EQ(std::string("/**********************************EOF*****************************************/").size(),
              80u);
}

TEST_F(ComWrapTest, ClassLinesComeFirstThenTypedefsThenTheBodiesAndANameClashTakesTheTypesId)
{
    RyPackage* pPackage = Shapes();
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(Generate(pPackage));
    const std::string strH = ReadText(File("Shapes.h"));
    // The type's id is what keeps two classes apart when a component and an interface share a
    // name. Both are read from the type objects at run time, so the test does not depend on their
    // values, only on the length of the component's id and on the two being different.
    const std::string strComponentId = pk_TYPE_Component->IDName();
    const std::string strInterfaceId = pk_TYPE_Interface->IDName();
    ASSERT_EQ(strComponentId.size(), 3u);
    // If both ids were the same, the two class names built below would be equal and the clash
    // checks would prove nothing.
    ASSERT_NE(strComponentId, strInterfaceId);
    const std::string strComponentClass = "RyWrap" + strComponentId + "ShapesCanvas";
    const std::string strClashClass = "RyWrap" + strInterfaceId + "ShapesCanvas";
    const int iComponentLine = LineAt(strH, "CLASS(" + strComponentClass + ")");
    const int iTypedef = LineAt(strH, "typedef class RyWrapShapesICanvas RyWrapShapesIPlane;");
    // The body line is looked up by its full head. The component's class derives from CComPtr of
    // its default interface, not of the interface that happens to bear its own name.
    const int iFirstBody =
        LineAt(strH, "class " + strComponentClass + " : public CComPtr<Shapes::ICanvas>, public RyComFld");
    // This assertion anchors the checks after it. A line that is missing has the index -1, so each
    // EXPECT_GT further down fails for an absent line as well as for one in the wrong place.
    ASSERT_GE(iComponentLine, 0) << strH;
    EXPECT_GE(LineAt(strH, "CLASS(RyWrapShapesICanvas)"), 0) << strH;
    EXPECT_GE(LineAt(strH, "CLASS(" + strClashClass + ")"), 0) << strH;
    // The typedef line stands after the CLASS lines and before the first body. The chain of
    // comparisons is clash line, then typedef, then the component's body, then the body of
    // ICanvas.
    EXPECT_GT(iTypedef, LineAt(strH, "CLASS(" + strClashClass + ")")) << strH;
    EXPECT_GT(iFirstBody, iTypedef) << strH;
    // The component's body first, then the interfaces'; the interface of the component's class
    // names the component that implements it.
    const int iInterfaceBody =
        LineAt(strH, "class RyWrapShapesICanvas : public CComPtr<Shapes::ICanvas>, public RyComFld");
    EXPECT_GT(iInterfaceBody, iFirstBody) << strH;
    // ICanvas is implemented by the component Canvas, so its constructor passes two ids, interface
    // and coclass, and initializes COM. The clash class further down passes one id and has an
    // empty body.
    EXPECT_NE(strH.find("\tRyWrapShapesICanvas()\n\t\t:RyComFld(__uuidof(Shapes::ICanvas), "
                        "__uuidof(Shapes::Canvas)){::CoInitialize(NULL);}\n"),
              std::string::npos)
        << strH;
    // No component implements "Canvas" the interface.
    EXPECT_NE(strH.find("\t" + strClashClass + "()\n\t\t:RyComFld(__uuidof(Shapes::Canvas)){}\n"), std::string::npos)
        << strH;
    // The class takes a raw interface pointer by assignment. The parameter type is written without
    // the namespace, unlike the CComPtr base.
    EXPECT_NE(strH.find("\tRyWrapShapesICanvas& operator=(ICanvas* fld)\n\t{\n\t\tp= fld;\n"), std::string::npos);
    // Neither an interface without a base nor IDispatch itself gets a class; the typedef has
    // only its line.
    for (const char* pszName : {"RyWrapShapesIBare", "RyWrapShapesIDispatch"})
        EXPECT_EQ(strH.find(pszName), std::string::npos) << pszName;
    // Searching for "class RyWrapShapesIPlane" finds a body or a head of that name but not the
    // typedef line, where "class" is followed by RyWrapShapesICanvas.
    EXPECT_EQ(strH.find("class RyWrapShapesIPlane"), std::string::npos);
    // The C++ generator names the classes by the same rule.
    JnObj* pCanvas = pk_TYPE_Component->FindObject("Canvas", pPackage->GetBaseObj(), nullptr, -1, 0, 0);
    // The lookup is by type and scope as well as by name. That matters here, where "Canvas" is the
    // name of a component and of an interface in the same package.
    JnObj* pICanvas = pk_TYPE_Interface->FindObject("ICanvas", pPackage->GetBaseObj(), nullptr, -1, 0, 0);
    ASSERT_TRUE(pCanvas && pICanvas);
    EXPECT_EQ(std::string(RyWrapTarget::sGetWrapperName(pCanvas).c_str()), strComponentClass);
    EXPECT_EQ(std::string(RyWrapTarget::sGetWrapperName(pICanvas).c_str()), "RyWrapShapesICanvas");
    // A package is neither a component nor an interface, so it has no wrapper class and the answer
    // is an empty name, not an error.
    EXPECT_EQ(std::string(RyWrapTarget::sGetWrapperName(pPackage->GetBaseObj()).c_str()), "");
}

TEST_F(ComWrapTest, APackageOfARawFileWrappedInTheOperationWritesNothingUntilTheNamesAreReset)
{
    // Two packages with different names and files but no raw interfaces, so both count under the
    // same empty raw-file name. That is the situation in which the second one is skipped.
    RyPackage* pFirst = Package("First", "First");
    RyPackage* pSecond = Package("Second", "Second");
    ASSERT_TRUE(pFirst && pSecond);
    // Neither has raw interfaces: the empty name is a name too.
    ASSERT_TRUE(Generate(pFirst));
    EXPECT_TRUE(fs::exists(File("First.h")));
    // Skipping is a success: the answer is nonzero although neither file of the second package is
    // written. A caller that needs the files has to look for them.
    EXPECT_TRUE(Generate(pSecond));
    EXPECT_FALSE(fs::exists(File("Second.h")));
    EXPECT_FALSE(fs::exists(File("Second.cpp")));
    // The empty name was registered by the first generation. It is treated as any other name, so
    // one package without raw interfaces blocks the next until the reset.
    EXPECT_TRUE(fIsCOMWrapperName(RyString("")));
    ResetCOMWrapperNames();
    EXPECT_FALSE(fIsCOMWrapperName(RyString("")));
    // The same call as before the reset now writes both files, which shows that only the
    // registered name held them back and nothing in the package itself.
    EXPECT_TRUE(Generate(pSecond));
    EXPECT_TRUE(fs::exists(File("Second.h")));
    EXPECT_TRUE(fs::exists(File("Second.cpp")));
}

TEST_F(ComWrapTest, ABlankInTheFileNameIsReportedAndMadeAnUnderscore)
{
    // The package's name has no blank, only its file name has one. So the underscore in
    // Shape_Kit.h, in the guard and in the #include line comes from the file name alone.
    RyPackage* pPackage = Package("Kit", "Shape Kit");
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(Generate(pPackage));
    EXPECT_TRUE(fs::exists(File("Shape_Kit.h")));
    EXPECT_TRUE(fs::exists(File("Shape_Kit.cpp")));
    EXPECT_GE(Messages("embedded spaces replaced by '_'"), 1);
    // The guard is built from the corrected file name in upper case: "Shape Kit" becomes
    // "Shape_Kit" and then __SHAPE_KIT_H. A blank left in it would end the macro's name early.
    EXPECT_GE(LineAt(ReadText(File("Shape_Kit.h")), "#ifndef __SHAPE_KIT_H"), 0);
    EXPECT_GE(LineAt(ReadText(File("Shape_Kit.cpp")), "#include \"Shape_Kit.h\""), 0);
    // A blank in the package's name: its namespace and the class names are identifiers.
    RyPackage* pSpaced = Package("Kit Two", "KitTwo");
    ASSERT_TRUE(pSpaced);
    // The spaced package needs an interface with a base, since only then is there a wrapper class
    // whose name and CComPtr argument can be checked.
    RyInterface* pDispatch = pSpaced->get_newInterface(RyString("IDispatch"));
    RyInterface* pPad = pSpaced->get_newInterface(RyString("IPad"));
    ASSERT_TRUE(pDispatch && pPad);
    pPad->put_ExtendsInt(pDispatch);
    // Both packages of this test have the empty raw-file name. Without the reset the second
    // Generate() would answer success, write no file, and the line checks below would read an
    // empty header.
    ResetCOMWrapperNames();
    ASSERT_TRUE(Generate(pSpaced));
    const std::string strH = ReadText(File("KitTwo.h"));
    for (const char* pszLine : {"namespace Kit_Two", "\t\trename_namespace( \"Kit_Two\" ) \\",
                                "class RyWrapKit_TwoIPad : public CComPtr<Kit_Two::IPad>, public RyComFld"})
        EXPECT_GE(LineAt(strH, pszLine), 0) << pszLine << "\n" << strH;
    EXPECT_GE(LineAt(ReadText(File("KitTwo.cpp")), "using namespace Kit_Two;"), 0);
    // A look for the unchanged name as a qualifier: "Kit Two::" would not compile, and the line
    // checks above would miss it if it stood elsewhere in the header.
    EXPECT_EQ(strH.find("Kit Two::"), std::string::npos) << strH;
}

TEST_F(ComWrapTest, APackageThatIsNoWrapperPackageAnswersZeroAndAFolderThatTakesNoFileWritesNone)
{
    RyPackage* pConnector = Package("Service", "Service", "COMConnector");
    ASSERT_TRUE(pConnector);
    // Calls the wrapper generator directly, because the question is whether it refuses a package
    // of another type. The general generate function chooses by type and would not ask it that.
    EXPECT_FALSE(fGenerateComWrapper(pConnector->GetBaseObj()));
    EXPECT_FALSE(fs::exists(File("Service.h")));
    // The header's path is a folder: the source is not put in place either.
    RyPackage* pPackage = Shapes();
    ASSERT_TRUE(pPackage);
    // A folder in the header's place is a dependable way to make the write fail, since a folder
    // cannot be opened as an output file. The error text of the system, "Is a directory", has to
    // reach the log.
    fs::create_directories(File("Shapes.h"));
    EXPECT_FALSE(Generate(pPackage));
    EXPECT_GE(Messages("Shapes.h' was not generated: Is a directory"), 1);
    // The two files belong together: when the header cannot be put in place, the source is
    // withheld too, so no new source stands beside a header that does not match it.
    EXPECT_FALSE(fs::exists(File("Shapes.cpp")));
    EXPECT_TRUE(fs::is_directory(File("Shapes.h")));
}

// The header and source of a package whose type library widl compiles from our IDL: with the
// #import block replaced by widl's interface header inside the package's namespace, g++ takes
// both against the run time; a class head naming an interface the library has not, it refuses.
TEST_F(ComWrapTest, TheFilesCompileWithWidlsHeaderInPlaceOfTheImportAndAWrongInterfaceIsRefused)
{
    // Built by hand and not with Shapes(): the IDL below declares only ICanvas and Canvas, and a
    // class for an interface that the library lacks would make the positive check fail.
    RyPackage* pPackage = Package("Shapes", "Shapes");
    ASSERT_TRUE(pPackage);
    RyInterface* pDispatch = pPackage->get_newInterface(RyString("IDispatch"));
    RyInterface* pCanvasInt = pPackage->get_newInterface(RyString("ICanvas"));
    RyComponent* pCanvas = pPackage->get_newComponent(RyString("Canvas"));
    ASSERT_TRUE(pDispatch && pCanvasInt && pCanvas);
    pCanvasInt->put_ExtendsInt(pDispatch);
    pCanvas->put_Interface(pCanvasInt, 1, 0, 0, 0);
    ASSERT_TRUE(Generate(pPackage));
    const fs::path dir = m_src / "winc";
    // The library's id and version repeat those that Package() gives. The IDL must declare the
    // names the wrapper uses, ICanvas and Canvas, because the generated constructors take __uuidof
    // of both.
    WriteFileBytes((dir / "shapes.idl").string(),
                   "import \"oaidl.idl\";\n"
                   "[uuid(6F1C2A40-D3B7-452a-9E0B-5C7D8A914E21), version(1.0)]\n"
                   "library Shapes\n{\n    importlib(\"stdole2.tlb\");\n"
                   "    [object, uuid(8B3D4E52-F1A6-470c-8D2E-6F9A0B1C2D33), dual]\n"
                   "    interface ICanvas : IDispatch\n    {\n        [id(1)] HRESULT Clear();\n    };\n"
                   "    [uuid(A94E5F63-C2B7-481d-9F3A-7B0C1D2E3F44)]\n"
                   "    coclass Canvas\n    {\n        [default] interface ICanvas;\n    };\n};\n");
    // The word "compiled" is printed only if the commands before it succeed, so its presence
    // stands for the exit status. Error output is merged in, and the assertion shows it when the
    // compiler refuses. The output name ShapesTLB.h keeps widl's header apart from the wrapper's
    // Shapes.h.
    const std::string strWidl =
        TarnCommandOutput("cd '" + dir.string() + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR +
                          "' -h -o ShapesTLB.h shapes.idl 2>&1 && echo compiled");
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    std::string strH = ReadText(dir / "Shapes.h");
    const size_t iImport = strH.find("#import <");
    ASSERT_NE(iImport, std::string::npos) << strH;
    size_t iEnd = iImport;
    // The block is four lines long: the #import line and three continuations. Each pass moves iEnd
    // just past the next newline, so after four passes it stands at the start of the line that
    // follows the block, and iEnd - iImport is the block's length.
    for (int i = 0; i < 4 && iEnd != std::string::npos; ++i) iEnd = strH.find('\n', iEnd) + 1;
    ASSERT_NE(iEnd, std::string::npos);
    // The #import directive would put the library's declarations into the namespace Shapes.
    // Including widl's header inside a namespace of that name gives the same qualified names, so
    // that Shapes::ICanvas in the wrapper resolves.
    strH.replace(iImport, iEnd - iImport, "namespace Shapes {\n#include \"ShapesTLB.h\"\n}\n");
    WriteFileBytes((dir / "Shapes.h").string(), strH);
    const CppSyntaxResult result = CheckCppSyntax((dir / "Shapes.cpp").string());
    EXPECT_TRUE(result.ok()) << result.strOutput << strH;
    std::string strWrong = strH;
    const size_t iHead = strWrong.find("CComPtr<Shapes::ICanvas>");
    ASSERT_NE(iHead, std::string::npos);
    // 24 is the length of "CComPtr<Shapes::ICanvas>": 8 for "CComPtr<", 8 for "Shapes::", 7 for
    // "ICanvas" and 1 for ">". Only the first head is changed; one unknown interface is enough.
    strWrong.replace(iHead, 24, "CComPtr<Shapes::IEasel>");
    WriteFileBytes((dir / "Shapes.h").string(), strWrong);
    // The counterpart of the check before it: if the syntax check accepted any text, the positive
    // result would say nothing. The source is unchanged, only the header it includes is wrong now.
    EXPECT_FALSE(CheckCppSyntax((dir / "Shapes.cpp").string()).ok());
}

// The values that cross a wrapper, made on fields of a package as the type-library import
// leaves them: the wrapper-side and COM-side types, the flags and the argument expressions.
class ComWrapParmTest : public ComWrapTest {
protected:
    void SetUp() override
    {
        // The base SetUp creates the folder setting and the manager that Package() below needs, so
        // it has to come first, and its failure has to stop this one.
        ComWrapTest::SetUp();
        if (HasFatalFailure()) return;
        // Two packages, because some results depend on which package a structure belongs to. Coord
        // in the own package keeps its name, while a GUID in the second package is spelled _GUID.
        m_pShapes = Package("Shapes", "Shapes");
        m_pStdole = Package("stdole", "stdole");
        ASSERT_TRUE(m_pShapes && m_pStdole);
        RyInterface* pDispatch = m_pShapes->get_newInterface(RyString("IDispatch"));
        m_pCanvasInt = m_pShapes->get_newInterface(RyString("ICanvas"));
        ASSERT_TRUE(pDispatch && m_pCanvasInt);
        // The base interface is what entitles ICanvas to a wrapper class. References to it below
        // expect the name Shapes::RyWrapShapesICanvas.
        m_pCanvasInt->put_ExtendsInt(pDispatch);
        m_pDraw = m_pCanvasInt->get_newMethod(RyString("Draw"));
        ASSERT_TRUE(m_pDraw && m_pDraw->GetBaseObj());
    }

    void Value(JnObj* pObj, JnVerb* pVerb, const char* pszValue)
    {
        // A temporary wrapper around the bare object gives access to the CreateTriple that takes
        // the value as text. The value ends up on the model object, so the wrapper may go at the
        // end of the function.
        RyCMObjectBase wrapper(m_pManager, pObj);
        EXPECT_TRUE(wrapper.CreateTriple(RyString(pszValue), pVerb)) << pszValue;
    }
    // A field of the type and COM type in the scope; "" leaves the COM type out.
    JnObj* Field(const char* pszName, JnObj* pScope, const char* pszType, const char* pszCOMType)
    {
        // The scope is the owner of the field: a package for a named type, or a record for its
        // member. It does not by itself make the field a member; Includes() has to do that.
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field, pScope);
        Value(pField, pk_VERB_FldTypeSys, pszType);
        if (*pszCOMType) Value(pField, pk_VERB_FldComTypeSys, pszCOMType);
        return pField;
    }
    // A reference of the field to the target, of the pointer levels (1 writes no number).
    void Reference(JnObj* pField, JnVerb* pVerb, JnObj* pTarget, int iLevels = 1)
    {
        JnTriple* pTriple = ModelObjects::Trp(pField, pVerb, pTarget);
        // The number is a property of the reference, not of the field, so it is attached to the
        // triple. 2 means a pointer to a pointer. 0 is written as well and means that the target
        // is held or passed by value, as in the structure tests further on.
        if (pTriple && iLevels != 1) {
            RyCMObjectBase wrapper(m_pManager, pField);
            wrapper.CreateTriple(RyString(std::to_string(iLevels).c_str()), pk_VERB_TrpIndirectionCntNbr, pTriple);
        }
    }
    void Includes(JnObj* pStruct, std::initializer_list<JnObj*> members)
    {
        // Links the members to the structure in the order of the list. The fields are already
        // scoped to it, but only these triples make a field with members a structure in the
        // generator's eyes.
        for (JnObj* p : members) ModelObjects::Trp(pStruct, pk_VERB_FldIncludesFld, p);
    }
    void SafeArray(JnObj* pField)
    {
        // A safe array is an occurrence count of 0 with a flag on that occurrence triple. Both
        // parts are made here: the flag is set on the triple, so the count has to exist first.
        JnTriple* pTriple =
            ModelObjects::Trp(pField, pk_VERB_FldOccursNbr, ModelObjects::Obj("0", pk_TYPE_Number, pField));
        ASSERT_TRUE(pTriple);
        RyCMObjectBase wrapper(m_pManager, pField);
        ASSERT_TRUE(wrapper.CreateBoolTriple(1, pk_VERB_TrpComSafeArraySys, pTriple));
    }
    // A parameter of Draw of the kind, its type and COM type.
    JnObj* Parm(int iKind, const char* pszName, const char* pszType, const char* pszCOMType)
    {
        // The kind decides how the parameter is treated, so the same iKind has to be given again
        // when MethodParm() wraps the object. Returns nullptr on failure, which the callers check
        // or assert.
        RyIntMethodParm* p = m_pDraw->get_newParm(iKind, RyString(pszName));
        EXPECT_TRUE(p && p->GetBaseObj()) << pszName;
        if (!p || !p->GetBaseObj()) return nullptr;
        Value(p->GetBaseObj(), pk_VERB_FldTypeSys, pszType);
        if (*pszCOMType) Value(p->GetBaseObj(), pk_VERB_FldComTypeSys, pszCOMType);
        return p->GetBaseObj();
    }
    std::unique_ptr<RyGenWrapParm> MethodParm(int iKind, JnObj* pParm)
    {
        // Builds the generator's view of a parameter from the model object and the kind. It is
        // called after the field's type, reference and occurrences are in place, so that the
        // questions asked of it see the finished field.
        return std::make_unique<RyGenIntMethodParm>(new RyIntMethodParm(m_pManager, iKind, pParm));
    }
    JnObj* Pkg(RyPackage* p) const { return p->GetBaseObj(); }

    RyPackage* m_pShapes = nullptr;
    RyPackage* m_pStdole = nullptr;
    RyInterface* m_pCanvasInt = nullptr;
    RyIntMethod* m_pDraw = nullptr;
};

TEST_F(ComWrapParmTest, EachKindOfValueHasItsTypesFlagsAndArgument)
{
    using P = RyIntMethodParm;
    JnObj* pShapes = Pkg(m_pShapes);
    // Stands for the native type long as a type-library import leaves it: a field of the package
    // named after the type. Parameters reach it by reference, and the number of levels decides the
    // accessor.
    JnObj* pLongSys = Field("long", pShapes, "Numeric", "Long");
    JnObj* pColor = Field("Color", pShapes, "Numeric", "Enum");
    // Coord has members and therefore counts as a structure. A field of type Character without
    // members would be a text.
    JnObj* pCoord = Field("Coord", pShapes, "Character", "");
    Includes(pCoord, {Field("X", pCoord, "Numeric", "Long"), Field("Y", pCoord, "Numeric", "Long")});
    JnObj* pStdole = Pkg(m_pStdole);
    // One row gives the field to build and the answers expected of it. The flags are 0 or 1 in the
    // order of the checks in the loop below.
    struct Case {
        const char* pszName;
        // The field is built when its row is run, not while the table is filled, so a failure is
        // reported under the row's name. The lambdas capture the locals by reference, which holds
        // because they run before the function ends.
        std::function<JnObj*()> make;
        int iKind;
        const char* pszWrap;
        const char* pszCOM;
        int fEnum, fStruct, fUniform, fInterface, fObjectRef, fSafeArray, fViaVariant, fOutput;
        // nullptr leaves the argument unchecked; an empty string is an expected value, as in the
        // first row.
        const char* pszArgument;
    };
    // In the argument column the prefix tells which variable the call is given. "pl" is the
    // caller's value itself, "var_pl" the conversion variable and "epl" a native enumeration
    // variable. So plPeer is passed on directly, var_plCount.GetLong() goes through a conversion,
    // and &eplColor hands over the address of a local the wrapper declares.
    const Case cases[] = {
        {"an Object without referenced object", [&] { return Parm(P::eInput, "Target", "Object", ""); }, P::eInput,
         "IUnknown*", "", 0, 0, 0, 1, 0, 0, 0, 1, ""},
        {"an Object referencing an interface",
         [&] {
             // The reference to an interface adds two things to the plain Object above it: the
             // wrapper class's qualified name as the type, and the object-reference flag. Both
             // interface rows report output although their kind is eInput.
             JnObj* p = Parm(P::eInput, "Peer", "Object", "");
             Reference(p, pk_VERB_FldReferenceInt, m_pCanvasInt->GetBaseObj());
             return p;
         },
         P::eInput, "Shapes::RyWrapShapesICanvas", "", 0, 0, 0, 1, 1, 0, 0, 1, "plPeer"},
        {"an input long", [&] { return Parm(P::eInput, "Count", "Numeric", "Long"); }, P::eInput, "RyLongFld", "", 0, 0,
         0, 0, 0, 0, 1, 0, "var_plCount.GetLong()"},
        {"an output long through a pointer",
         [&] {
             // Each pointer level puts a "p" before the accessor. By value it is GetLong(), one
             // level gives pGetLong(), and two levels in the next row give ppGetLong().
             JnObj* p = Parm(P::eOutput, "Total", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pLongSys);
             return p;
         },
         P::eOutput, "RyLongFld", "", 0, 0, 0, 0, 0, 0, 1, 1, "var_plTotal.pGetLong()"},
        {"a long of two pointer levels",
         [&] {
             JnObj* p = Parm(P::eOutput, "Deep", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pLongSys, 2);
             return p;
         },
         P::eOutput, "RyLongFld", "", 0, 0, 0, 0, 0, 0, 1, 1, "var_plDeep.ppGetLong()"},
        {"a long of three pointer levels ends after the point",
         [&] {
             // Accessors exist for up to two levels. With three no name is added, and the argument
             // is just the variable and its point. The row pins this down so that a change of it
             // is noticed.
             JnObj* p = Parm(P::eOutput, "Deeper", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pLongSys, 3);
             return p;
         },
         P::eOutput, "RyLongFld", "", 0, 0, 0, 0, 0, 0, 1, 1, "var_plDeeper."},
        {"an in-out enumeration",
         [&] {
             JnObj* p = Parm(P::eDual, "Color", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pColor);
             return p;
         },
         P::eDual, "RyLongFld", "Color", 1, 0, 0, 0, 0, 0, 0, 1, "&eplColor"},
        {"an enumeration of two levels",
         [&] {
             // For an enumeration each level adds an address operator and not a "p", because the
             // argument is a native variable and not an accessor call. Two levels are spelled
             // &(&eplTint).
             JnObj* p = Parm(P::eDual, "Tint", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pColor, 2);
             return p;
         },
         P::eDual, "RyLongFld", "Color", 1, 0, 0, 0, 0, 0, 0, 1, "&(&eplTint)"},
        // A value of a COM-side type is cast to it.
        {"an enumeration by value, defined as the enumeration",
         [&] {
             // Here the field is defined as the enumeration by the IsFld link and not through a
             // reference. There is no pointer, so the value is cast to the enumeration's type,
             // (Color)eplShade, and the parameter counts as input.
             JnObj* p = Parm(P::eInput, "Shade", "Numeric", "");
             ModelObjects::Trp(p, pk_VERB_FldIsFld, pColor);
             return p;
         },
         P::eInput, "RyLongFld", "Color", 1, 0, 0, 0, 0, 0, 0, 0, "(Color)eplShade"},
        {"a structure of the own package",
         [&] {
             JnObj* p = Parm(P::eInput, "Point", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pCoord);
             return p;
         },
         P::eInput, "void*", "Coord", 0, 1, 0, 0, 0, 0, 0, 0, "plPoint"},
        {"a GUID of another package",
         [&] {
             // A structure of another package takes the name that the Windows headers use for its
             // tag: GUID becomes _GUID, and the rows after it give tagDISPPARAMS and tagEXCEPINFO.
             // Members are included so that the field counts as a structure at all.
             JnObj* pGuid = Field("GUID", pStdole, "Character", "");
             Includes(pGuid, {Field("Data1", pGuid, "Numeric", "unsigned_long")});
             JnObj* p = Parm(P::eInput, "Id", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pGuid);
             return p;
         },
         P::eInput, "void*", "_GUID", 0, 1, 0, 0, 0, 0, 0, 0, "plId"},
        {"DISPPARAMS of another package",
         [&] {
             JnObj* pParams = Field("DISPPARAMS", pStdole, "Character", "");
             Includes(pParams, {Field("cArgs", pParams, "Numeric", "unsigned_int")});
             JnObj* p = Parm(P::eInput, "Params", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pParams);
             return p;
         },
         P::eInput, "void*", "tagDISPPARAMS", 0, 1, 0, 0, 0, 0, 0, 0, "plParams"},
        {"EXCEPINFO of another package",
         [&] {
             JnObj* pInfo = Field("EXCEPINFO", pStdole, "Character", "");
             Includes(pInfo, {Field("wCode", pInfo, "Numeric", "unsigned_short")});
             JnObj* p = Parm(P::eOutput, "Info", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pInfo);
             return p;
         },
         P::eOutput, "void*", "tagEXCEPINFO", 0, 1, 0, 0, 0, 0, 0, 1, "plInfo"},
        {"a field referencing a safe array of structures",
         [&] {
             // The safe array is on the referenced field and not on the parameter. The array
             // decides: the type is RyVariantFld*, the value goes through a variant, and the
             // structure flag stays 0 although the elements are Coord records.
             JnObj* pPoints = Field("Points", pShapes, "Object", "");
             Reference(pPoints, pk_VERB_FldReferenceFld, pCoord);
             SafeArray(pPoints);
             JnObj* p = Parm(P::eInput, "Path", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pPoints);
             return p;
         },
         P::eInput, "RyVariantFld*", "", 0, 0, 0, 0, 0, 1, 1, 0, nullptr},
        {"a field referencing a field that references a safe array",
         [&] {
             // One step further than the row before: Outline refers to Loop, Loop to Ring, and
             // only Ring has the safe array. The search has to follow the whole chain of
             // references to find it.
             JnObj* pRing = Field("Ring", pShapes, "Object", "");
             Reference(pRing, pk_VERB_FldReferenceFld, pCoord);
             SafeArray(pRing);
             JnObj* pLoop = Field("Loop", pShapes, "Object", "");
             Reference(pLoop, pk_VERB_FldReferenceFld, pRing);
             JnObj* p = Parm(P::eInput, "Outline", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pLoop);
             return p;
         },
         P::eInput, "RyVariantFld*", "", 0, 0, 0, 0, 0, 1, 1, 0, nullptr},
        {"a pointer to a referenced C array is cast to its element type",
         [&] {
             // The referenced field occurs four times, so what the call expects is a pointer to
             // the first element. The accessor for one level is used, with a cast to the element
             // type in front.
             JnObj* pQuad4 = Field("Quad4", pShapes, "Numeric", "Long");
             ModelObjects::Trp(pQuad4, pk_VERB_FldOccursNbr, ModelObjects::Obj("4", pk_TYPE_Number, pQuad4));
             JnObj* p = Parm(P::eInput, "Area", "Object", "");
             Reference(p, pk_VERB_FldReferenceFld, pQuad4);
             return p;
         },
         P::eInput, "RyLongFld", "", 0, 0, 0, 0, 0, 0, 1, 0, "(long*)var_plArea.pGetLong()"},
        {"four Long occurrences are uniform",
         [&] {
             // The occurrence is on the parameter itself. Four equal elements are handled as a
             // structure without a record type: the wrapper type is void*, the COM type is the
             // element's long, and both the structure and the uniform flag are set.
             JnObj* p = Parm(P::eInput, "Quad", "Numeric", "Long");
             ModelObjects::Trp(p, pk_VERB_FldOccursNbr, ModelObjects::Obj("4", pk_TYPE_Number, p));
             return p;
         },
         P::eInput, "void*", "long", 0, 1, 1, 0, 0, 0, 0, 0, "(long)plQuad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pObj = c.make();
        ASSERT_TRUE(pObj);
        std::unique_ptr<RyGenWrapParm> p = MethodParm(c.iKind, pObj);
        EXPECT_STREQ(p->sGetWrapType().c_str(), c.pszWrap);
        EXPECT_STREQ(p->sGetCOMType().c_str(), c.pszCOM);
        EXPECT_EQ(p->fIsEnum(), c.fEnum);
        EXPECT_EQ(p->fIsStruct(), c.fStruct);
        EXPECT_EQ(p->fIsUniform(), c.fUniform);
        EXPECT_EQ(p->fIsInterfacePtr(), c.fInterface);
        EXPECT_EQ(p->fIsObjectRef(), c.fObjectRef);
        EXPECT_EQ(p->fIsSafeArray(), c.fSafeArray);
        EXPECT_EQ(p->fPassViaVariant(), c.fViaVariant);
        EXPECT_EQ(p->fIsOutput(), c.fOutput);
        // Plain is defined by exclusion: neither enumeration, nor interface pointer, nor object
        // reference. A structure and a safe array count as plain, so a caller has to ask about
        // those before it treats a plain value as a simple one.
        EXPECT_EQ(p->fIsPlain(), !c.fEnum && !c.fInterface && !c.fObjectRef);
        // A safe array's argument is the method wrapper's own.
        if (c.pszArgument) {
            // A safe array also needs its element count, which a single argument expression cannot
            // carry, so its rows leave the expression out.
            EXPECT_STREQ(p->sGetMethodArgument().c_str(), c.pszArgument);
        }
    }
}

TEST_F(ComWrapParmTest, TheTypeTablesNameTheClassesAccessorsAndCTypes)
{
    struct FieldClass {
        int eCode;
        const char* pszClass;
    };
    // Each type code has one run-time field class. A structure has none, since its members are
    // converted one by one, and a code that is not in the table answers an empty name as well.
    for (const FieldClass& c :
         {FieldClass{PC_BLOB, "RyBlobFld"}, FieldClass{PC_LONGLONG, "RyLLongFld"}, FieldClass{PC_DATE, "RyDateFld"},
          FieldClass{PC_BYTE, "RyByteFld"}, FieldClass{PC_CHARACTER, "RyCharFld"}, FieldClass{PC_DOUBLE, "RyDblFld"},
          FieldClass{PC_LONGDOUBLE, "RyLdblFld"}, FieldClass{PC_FIXEDDECIMAL, "RyFixedDecFld"},
          FieldClass{PC_INTEGER, "RyIntFld"}, FieldClass{PC_LONG, "RyLongFld"},
          FieldClass{PC_TIMESTAMP, "RyTimeStampFld"}, FieldClass{PC_SINGLE, "RySglFld"},
          FieldClass{PC_VARIANT, "RyVariantFld"}, FieldClass{PC_TIME, "RyTimeFld"}, FieldClass{PC_STRUCTURE, ""},
          FieldClass{'?', ""}})
        EXPECT_STREQ(RyGenWrapParm::sGetFieldClassOfCType(c.eCode).c_str(), c.pszClass) << char(c.eCode);

    // The accessor and the C type name are asked of an object, because a safe array changes both.
    // This one is an ordinary long, so the rows below read the plain tables; the array accessor
    // needs no object.
    std::unique_ptr<RyGenWrapParm> pCount =
        MethodParm(RyIntMethodParm::eInput, Parm(RyIntMethodParm::eInput, "Count", "Numeric", "Long"));
    struct Row {
        int eCode;
        const char *pszAccessor, *pszArray, *pszCName;
    };
    // The three columns come from separate tables and need not agree. COM_BOOLEAN is read with
    // GetBool, as an array with GetByteArray, and is declared as short. A new code needs its entry
    // in each of them.
    for (const Row& r :
         {Row{COM_BOOLEAN, "GetBool", "GetByteArray", "short"}, Row{COM_FLOAT, "GetSingle", "GetSingleArray", "single"},
          Row{COM_SHORT, "GetShort", "GetByteArray", "short"}, Row{COM_DATE, "GetDate", "GetDateArray", "DATE"},
          Row{COM_DECIMAL, "GetDecimal", "GetFloatArray", "DECIMAL"},
          Row{COM_HRESULT, "GetSCODE", "GetCharArray", "SCODE"},
          Row{COM_IUNKNOWN, "GetIUnknown", "GetIUnknownArray", "IUnknown"},
          Row{COM_ULONG, "GetULong", "GetCharArray", "long"},
          Row{COM_UHYPER, "GetUHyper", "GetCharArray", "unsigned hyper"},
          Row{COM_ENUM, "GetLong", "GetLongArray", "enum"},
          // A code outside the table reads as Char.
          Row{'Z', "GetChar", "GetCharArray", "char"}}) {
        SCOPED_TRACE(char(r.eCode));
        EXPECT_STREQ(pCount->sGetAccessor(r.eCode).c_str(), r.pszAccessor);
        EXPECT_STREQ(RyGenWrapParm::sGetArrayAccessor(r.eCode).c_str(), r.pszArray);
        EXPECT_STREQ(pCount->sGetCOMTypeName(r.eCode).c_str(), r.pszCName);
    }
    // A safe array's accessor and C type name are the safe array's whatever its element type.
    JnObj* pValues = Parm(RyIntMethodParm::eInput, "Values", "Numeric", "Double");
    // The same kind of parameter as before, made a safe array. It is marked before the generator's
    // object is built around it.
    SafeArray(pValues);
    std::unique_ptr<RyGenWrapParm> pSafe = MethodParm(RyIntMethodParm::eInput, pValues);
    EXPECT_TRUE(pSafe->fIsSafeArray());
    EXPECT_STREQ(pSafe->sGetWrapType().c_str(), "RyVariantFld*");
    EXPECT_STREQ(pSafe->sGetAccessor(COM_DOUBLE).c_str(), "GetSafeArray");
    EXPECT_STREQ(pSafe->sGetCOMTypeName(COM_DOUBLE).c_str(), "SAFEARRAY");
    // The static function is given only the element's code and cannot know about the safe array,
    // so it still names the element type's own array accessor.
    EXPECT_STREQ(RyGenWrapParm::sGetArrayAccessor(COM_DOUBLE).c_str(), "GetDoubleArray");
}

TEST_F(ComWrapParmTest, UniformArraysAndTheirDimensions)
{
    JnObj* pShapes = Pkg(m_pShapes);
    // Adds an occurrence count to a field and returns the field, so that it can be used inside the
    // member lists below.
    auto occurs = [](JnObj* pField, const char* pszCount) {
        ModelObjects::Trp(pField, pk_VERB_FldOccursNbr, ModelObjects::Obj(pszCount, pk_TYPE_Number, pField));
        return pField;
    };
    JnObj* pQuad = occurs(Field("Quad", pShapes, "Numeric", "Long"), "4");
    // A nested array: the outer count 2 is followed by the counts of the members, 3 and 12.
    // Members and owner are all Double and each of them occurs, so the whole is uniform with the
    // dimensions [2][3][12].
    JnObj* pGrid = occurs(Field("Grid", pShapes, "Numeric", "Double"), "2");
    Includes(pGrid, {occurs(Field("Row1", pGrid, "Numeric", "Double"), "3"),
                     occurs(Field("Row2", pGrid, "Numeric", "Double"), "12")});
    // Same shape, but B is a Long among Doubles, so the array is not uniform. The dimensions are
    // still written, [2][3][3]: the two answers are independent of each other.
    JnObj* pMixed = occurs(Field("Mixed", pShapes, "Numeric", "Double"), "2");
    Includes(pMixed, {occurs(Field("A", pMixed, "Numeric", "Double"), "3"),
                      occurs(Field("B", pMixed, "Numeric", "Long"), "3")});
    // The member C has the right type but no occurrence count, which is enough to make the array
    // not uniform. Only the owner's own [2] is written.
    JnObj* pFlat = occurs(Field("Flat", pShapes, "Numeric", "Double"), "2");
    Includes(pFlat, {Field("C", pFlat, "Numeric", "Double")});
    // A count of 1 is no array: it gives no dimension and is not uniform, just like the field
    // Plain without a count.
    JnObj* pOne = occurs(Field("One", pShapes, "Numeric", "Long"), "1");
    JnObj* pPlain = Field("Plain", pShapes, "Numeric", "Long");
    struct Case {
        JnObj* pField;
        int fUniform;
        const char* pszDimensions;
    };
    for (const Case& c : {Case{pQuad, 1, "[4]"}, Case{pGrid, 1, "[2][3][12]"}, Case{pMixed, 0, "[2][3][3]"},
                          Case{pFlat, 0, "[2]"}, Case{pOne, 0, ""}, Case{pPlain, 0, ""}}) {
        SCOPED_TRACE(c.pField->pszGetName());
        EXPECT_EQ(RyGenWrapParm::fIsUniformArray(c.pField), c.fUniform);
        // The text starts with "x" to show that the dimensions are appended and that what the
        // caller already has is kept. For pQuad the result is "x[4]", for pPlain just "x".
        RyString str("x");
        RyGenWrapParm::AppendDimensions(c.pField, str);
        EXPECT_STREQ(str.c_str(), (std::string("x") + c.pszDimensions).c_str());
    }
    // No field is allowed and answers false, so callers need no check of their own before this
    // question.
    EXPECT_FALSE(RyGenWrapParm::fIsUniformArray(nullptr));
}

TEST_F(ComWrapParmTest, StructureElementsAndPropertiesPassTheirOwnArguments)
{
    JnObj* pShapes = Pkg(m_pShapes);
    JnObj* pColor = Field("Color", pShapes, "Numeric", "Enum");
    JnObj* pLongSys = Field("long", pShapes, "Numeric", "Long");
    // Sample has one member for each way an element is passed: a variant's array, an enumeration
    // behind a reference, a variant's text, and a nested record.
    JnObj* pSample = Field("Sample", pShapes, "Character", "");
    JnObj* pValues = Field("Values", pSample, "Numeric", "Double");
    ModelObjects::Trp(pValues, pk_VERB_FldOccursNbr, ModelObjects::Obj("10", pk_TYPE_Number, pValues));
    JnObj* pHue = Field("Hue", pSample, "Object", "");
    Reference(pHue, pk_VERB_FldReferenceFld, pColor);
    JnObj* pName = Field("Name", pSample, "Character", "BSTR");
    JnObj* pInner = Field("Inner", pSample, "Character", "");
    Includes(pInner, {Field("Z", pInner, "Numeric", "Long")});
    Includes(pSample, {pValues, pHue, pName, pInner});
    struct Element {
        JnObj* pField;
        int fViaVariant;
        const char* pszArgument;
    };
    // In an element the conversion variable is named after the field alone, var_Values, while the
    // enumeration and the nested record keep their epl and pl prefixes. The ten doubles of Values
    // are read through the array accessor without a count.
    for (const Element& e : {Element{pValues, 1, "var_Values.GetDoubleArray()"}, Element{pHue, 0, "&eplHue"},
                             Element{pName, 1, "var_Name.GetBSTR()"}, Element{pInner, 0, "plInner"}}) {
        SCOPED_TRACE(e.pField->pszGetName());
        RyCOMStructureElem element(e.pField);
        EXPECT_EQ(element.fPassViaVariant(), e.fViaVariant);
        // A structure's element never counts as output here; the copy back into the caller's
        // record is decided for the structure as a whole.
        EXPECT_EQ(element.fIsOutput(), 0);
        EXPECT_STREQ(element.sGetElemArgument().c_str(), e.pszArgument);
    }

    // A property of a long through a pointer passes the pointer accessor; a property that
    // references an interface passes its address, and no variant once asked.
    RyIntProperty* pCount = m_pCanvasInt->get_newProperty(RyString("Count"));
    RyIntProperty* pPeer = m_pCanvasInt->get_newProperty(RyString("Peer"));
    ASSERT_TRUE(pCount && pPeer);
    pCount->put_PropGet(1);
    pPeer->put_PropGet(1);
    // The type and the reference go on the property's model object. The RyIntProperty objects made
    // below wrap that same object afterwards, when the property is complete.
    Value(pCount->GetBaseObj(), pk_VERB_FldTypeSys, "Object");
    Reference(pCount->GetBaseObj(), pk_VERB_FldReferenceFld, pLongSys);
    Value(pPeer->GetBaseObj(), pk_VERB_FldTypeSys, "Object");
    Reference(pPeer->GetBaseObj(), pk_VERB_FldReferenceInt, m_pCanvasInt->GetBaseObj());
    RyIntProperty count(m_pManager, pCount->GetBaseObj());
    RyGenPropAccessParm countParm(&count);
    EXPECT_STREQ(countParm.sGetWrapType().c_str(), "RyLongFld");
    EXPECT_STREQ(countParm.sGetPropertyArgument(RyIntProperty::ePropGet).c_str(), "var_plCount.pGetLong()");
    EXPECT_EQ(countParm.fIsOutput(), 0);
    RyIntProperty peer(m_pManager, pPeer->GetBaseObj());
    RyGenPropAccessParm peerParm(&peer);
    EXPECT_STREQ(peerParm.sGetWrapType().c_str(), "Shapes::RyWrapShapesICanvas");
    EXPECT_EQ(peerParm.fPassViaVariant(), 1);
    // Before the call Peer is passed through a variant, after it no longer. The argument checked
    // next is therefore the address of the caller's object, &plPeer, and not an accessor of a
    // conversion variable.
    peerParm.SetPassViaVariant();
    EXPECT_EQ(peerParm.fPassViaVariant(), 0);
    // The get accessor returns the interface through one level more than the reference.
    EXPECT_STREQ(peerParm.sGetPropertyArgument(RyIntProperty::ePropGet).c_str(), "&plPeer");
}

// The bodies of a wrapper class: methods, property accessors and structure copies, generated
// through the program's generate command on the package of the values' fixture, each checked
// against the text it must have.
class ComWrapBodyTest : public ComWrapParmTest {
protected:
    // A parameter of the method of the kind, its type and COM type.
    JnObj* ParmOf(RyIntMethod* pMethod, int iKind, const char* pszName, const char* pszType, const char* pszCOMType)
    {
        // The counterpart of Parm() for a method other than Draw, with the same rules: the kind is
        // fixed here, an empty COM type is left out, and a failure gives nullptr.
        RyIntMethodParm* p = pMethod->get_newParm(iKind, RyString(pszName));
        EXPECT_TRUE(p && p->GetBaseObj()) << pszName;
        if (!p || !p->GetBaseObj()) return nullptr;
        Value(p->GetBaseObj(), pk_VERB_FldTypeSys, pszType);
        if (*pszCOMType) Value(p->GetBaseObj(), pk_VERB_FldComTypeSys, pszCOMType);
        return p->GetBaseObj();
    }
    RyIntMethod* Method(const char* pszName)
    {
        // Methods are added to ICanvas, whose class name Body() searches for. A method on another
        // interface would not be found there.
        RyIntMethod* p = m_pCanvasInt->get_newMethod(RyString(pszName));
        EXPECT_TRUE(p && p->GetBaseObj()) << pszName;
        return p;
    }
    RyIntProperty* Property(const char* pszName, const char* pszType, const char* pszCOMType, int fPut = 1)
    {
        RyIntProperty* p = m_pCanvasInt->get_newProperty(RyString(pszName));
        EXPECT_TRUE(p && p->GetBaseObj()) << pszName;
        if (!p) return nullptr;
        p->put_PropGet(1);
        // Without the put flag the property is read-only, and the generator writes no put accessor
        // for it. Get is set in every case.
        if (fPut) p->put_PropPut(1);
        Value(p->GetBaseObj(), pk_VERB_FldTypeSys, pszType);
        if (*pszCOMType) Value(p->GetBaseObj(), pk_VERB_FldComTypeSys, pszCOMType);
        return p;
    }
    JnObj* Occurs(JnObj* pField, const char* pszCount)
    {
        ModelObjects::Trp(pField, pk_VERB_FldOccursNbr, ModelObjects::Obj(pszCount, pk_TYPE_Number, pField));
        return pField;
    }
    // The record type Coord of the package: X and Y, both Long.
    JnObj* Coord()
    {
        // Made at the first call and then handed out again, so that several references in one test
        // share a single record type. The test of a record held twice depends on it.
        if (!m_pCoord) {
            m_pCoord = Field("Coord", Pkg(m_pShapes), "Character", "");
            Includes(m_pCoord, {Field("X", m_pCoord, "Numeric", "Long"), Field("Y", m_pCoord, "Numeric", "Long")});
        }
        return m_pCoord;
    }
    JnObj* ShapeKind()
    {
        // Created on demand like Coord(), so a package gets the enumeration only if the test uses
        // it.
        if (!m_pKind) m_pKind = Field("ShapeKind", Pkg(m_pShapes), "Numeric", "Enum");
        return m_pKind;
    }
    // Both files of the package; the header and source into the members.
    void GenerateShapes()
    {
        // If the generation fails, the assertion leaves this helper only. The texts then stay
        // empty and the caller's checks fail on them.
        ASSERT_TRUE(Generate(m_pShapes));
        m_strH = ReadText(File("Shapes.h"));
        m_strCpp = ReadText(File("Shapes.cpp"));
    }
    // The body of the member in the source, from its head to its closing line; "" for none.
    std::string Body(const std::string& strHead) const
    {
        // The class name and the opening parenthesis are part of the search, so "Count" matches
        // neither get_Count nor a longer name that begins with Count.
        const size_t iAt = m_strCpp.find("HRESULT RyWrapShapesICanvas::" + strHead + "(");
        if (iAt == std::string::npos) return "";
        // A member ends at the first brace that stands alone in the first column; inner braces are
        // indented and do not match. The 3 added below keeps that closing line and its newline. A
        // body without such a line runs on into the next member, which the test of a stopped
        // method has to allow for.
        const size_t iEnd = m_strCpp.find("\n}\n", iAt);
        return m_strCpp.substr(iAt, iEnd == std::string::npos ? std::string::npos : iEnd + 3 - iAt);
    }

    JnObj* m_pCoord = nullptr;
    JnObj* m_pKind = nullptr;
    std::string m_strH;
    std::string m_strCpp;
};

namespace {
// The opening that the wrapper methods share: a check that the interface pointer can be read, then
// the try block in which the call stands. A test puts the conversions before it and the call lines
// after it.
const std::string kTry =
    "\tif (IsBadReadPtr((void*)p, sizeof(Shapes::ICanvas)))\n\n\t\tm_hresult = E_POINTER;\n\n\telse if "
    "(p)\n\t{\n\t\ttry\n\t\t{\n";
// The shared end of the try block. A COM error keeps its own result code and is stored, any other
// exception becomes E_FAIL, and the last branch belongs to a null interface pointer. Nothing is
// thrown on to the wrapper's caller.
const std::string kCatch = "\t\t}\n\t\tcatch(_com_error e)\n\t\t{\n\t\t\tm_hresult = e.Error();\n\t\t\tm_pError = new "
                           "_com_error( e );\n\t\t}\n\t\tcatch(...)\n\t\t{\n\t\t\tm_hresult = E_FAIL;\n\t\t}\n\t}\n"
                           "\telse\n\t{\n\t\tm_hresult = E_POINTER;\n\t}\n";
// The result is processed after all values are copied back. The leading newline leaves a blank
// line, which a method without parameters does not have, so the test of Clear spells its ending
// out.
const std::string kEnd = "\n\tProcessHResult(pFunction);\n\treturn m_hresult;\n}\n";
} // namespace

TEST_F(ComWrapBodyTest, AMethodConvertsItsValuesBeforeAndAfterTheCall)
{
    using P = RyIntMethodParm;
    RyIntMethod* pCount = Method("Count");
    ASSERT_TRUE(pCount);
    ParmOf(pCount, P::eInput, "Position", "Numeric", "Long");
    // An output enumeration takes another path than the long before it. There is no conversion
    // variable: the wrapper declares a native eplKind, passes its address, and sets the caller's
    // field from it.
    Reference(ParmOf(pCount, P::eOutput, "Kind", "Object", ""), pk_VERB_FldReferenceFld, ShapeKind());
    Method("Clear");
    GenerateShapes();
    // The first parameter stands on the declaration's own line after a tab, each further one on a
    // line of its own, and the function data always comes last.
    EXPECT_NE(m_strH.find("\tHRESULT Count(\tRyLongFld& plPosition,\n\t\tRyLongFld  plKind, "
                          "RyFunctionData* pFunction);\n"),
              std::string::npos)
        << m_strH;
    // The whole body is compared, because the order matters: the input is converted before the try
    // block, the enumeration is set inside it right after the call, and the long is copied back
    // after the catch blocks.
    EXPECT_EQ(Body("Count"),
              "HRESULT RyWrapShapesICanvas::Count(RyLongFld& plPosition,\n\tRyLongFld  plKind, "
              "RyFunctionData* pFunction)\n{\n\tRyVariantFld var_plPosition;\n\tvar_plPosition.CastFrom( "
              "plPosition);\n" +
                  kTry +
                  "\t\t\tShapeKind eplKind;\n\t\t\tm_hresult = p->Count( \n\t\t\t\tvar_plPosition."
                  "GetLong(),\n\t\t\t\t&eplKind);\n\t\t\tplKind.SetData((long)eplKind);\n" +
                  kCatch + "\tplPosition = var_plPosition;\n" + kEnd)
        << m_strCpp;
    // Without parameters: one call line, no blank line before the result is processed.
    EXPECT_NE(m_strH.find("\tHRESULT Clear(RyFunctionData* pFunction);\n"), std::string::npos) << m_strH;
    EXPECT_EQ(Body("Clear"), "HRESULT RyWrapShapesICanvas::Clear(RyFunctionData* pFunction)\n{\n" + kTry +
                                 "\t\t\tm_hresult = p->Clear();\n" + kCatch +
                                 "\tProcessHResult(pFunction);\n\treturn m_hresult;\n}\n")
        << m_strCpp;
    // One blank line separates a method from the one before it.
    EXPECT_NE(m_strCpp.find("\n\nHRESULT RyWrapShapesICanvas::Clear("), std::string::npos);
}

TEST_F(ComWrapBodyTest, ResultsSafeArraysAndTheMethodsThatGetNoWrapper)
{
    using P = RyIntMethodParm;
    // A property get of a dual interface returns its value; of a dispatch interface the
    // value is an argument.
    for (const char* pszName : {"get_Width", "get_Depth"}) {
        RyIntMethod* pGet = Method(pszName);
        ASSERT_TRUE(pGet);
        // Marks the method as a property accessor. With the kind of function left as it is, the
        // call returns the value; FUNC_DISPATCH on the next line turns the value into an argument.
        pGet->put_PropertySys(1);
        if (std::string(pszName) == "get_Depth") pGet->put_FuncKind(FUNC_DISPATCH);
        // Adding 4 skips "get_", so the parameter of get_Width is named Width and its conversion
        // variable is var_plWidth.
        JnObj* pValue = ParmOf(pGet, P::eReturn, pszName + 4, "Numeric", "Long");
        RyIntMethodParm value(m_pManager, P::eReturn, pValue);
        value.put_ReturnType(1);
    }
    RyIntMethod* pKind = Method("Kind");
    // A return value that is an enumeration: the call's result is assigned to the native variable
    // first and the caller's field is set from that.
    Reference(ParmOf(pKind, P::eReturn, "Shape", "Object", ""), pk_VERB_FldReferenceFld, ShapeKind());
    RyIntMethod* pFill = Method("Fill");
    // The safe array is an input here, yet it is copied back after the call as well; the checks of
    // Fill below expect both directions.
    SafeArray(ParmOf(pFill, P::eInput, "Values", "Numeric", "Double"));
    Reference(ParmOf(pFill, P::eOutput, "Total", "Object", ""), pk_VERB_FldReferenceFld,
              Field("long", Pkg(m_pShapes), "Numeric", "Long"));
    // A dispatch method with a void parameter, AddRef and an event method get nothing.
    RyIntMethod* pRaw = Method("Raw");
    pRaw->put_FuncKind(FUNC_DISPATCH);
    ParmOf(pRaw, P::eInput, "Nothing", "Numeric", "void");
    Method("AddRef");
    RyInterface* pEvents = m_pShapes->get_newInterface(RyString("ICanvasEvents"));
    RyComponent* pCanvas = m_pShapes->get_newComponent(RyString("Board"));
    ASSERT_TRUE(pEvents && pCanvas);
    // The fixture created IDispatch before ICanvas, so it is interface 0 of the package. The
    // object returned here belongs to the test and is released by the unique_ptr; the model's
    // interface stays.
    std::unique_ptr<RyInterface> pDispatch(m_pShapes->get_Interface(0));
    ASSERT_TRUE(pDispatch);
    pEvents->put_ExtendsInt(pDispatch.get());
    // Board has ICanvas as its default interface and ICanvasEvents marked as an event interface.
    // Without that second link ICanvasEvents would be an ordinary interface with a base, and it
    // would get a wrapper class.
    pCanvas->put_Interface(m_pCanvasInt, 1, 0, 0, 0);
    pCanvas->put_Interface(pEvents, 0, 0, 1, 0);
    ASSERT_TRUE(pEvents->get_newMethod(RyString("Painted")));
    GenerateShapes();
    const std::string strWidth = Body("get_Width");
    // The value comes straight from the call into the conversion variable, so no result code is
    // assigned on this line. In get_Depth the call gives m_hresult and fills the value through a
    // pointer.
    EXPECT_NE(strWidth.find("\t\t\tvar_plWidth.CastFrom(p->get_Width( ));\n"), std::string::npos) << strWidth;
    const std::string strDepth = Body("get_Depth");
    EXPECT_NE(strDepth.find("\t\t\tm_hresult = p->get_Depth( \n\t\t\t\tvar_plDepth.pGetLong());\n"), std::string::npos)
        << strDepth;
    const std::string strKind = Body("Kind");
    EXPECT_NE(strKind.find("\t\t\tShapeKind eplShape;\n\t\t\teplShape = p->Kind( );\n\t\t\tplShape.SetData((long)"
                           "eplShape);\n"),
              std::string::npos)
        << strKind;
    const std::string strFill = Body("Fill");
    EXPECT_NE(
        strFill.find("HRESULT RyWrapShapesICanvas::Fill(RyVariantFld*  plValues, int iOccursValues ,\n\tRyLongFld& "
                     "plTotal, RyFunctionData* pFunction)\n"),
        std::string::npos)
        << strFill;
    // The caller passes fields and their number. They are gathered into the variable's safe array
    // before the call and spread over the same fields, with the same count, after it.
    EXPECT_NE(strFill.find("\tvar_plValues.SetFromSafeArray( plValues, iOccursValues);\n"), std::string::npos);
    // The safe array's pointer level is its count.
    EXPECT_NE(strFill.find("\t\t\t\tvar_plValues.pGetSafeArray(),\n\t\t\t\tvar_plTotal.pGetLong());\n"),
              std::string::npos)
        << strFill;
    EXPECT_NE(strFill.find(kCatch +
                           "\tvar_plValues.PopulateFieldFromSafeArray( plValues, iOccursValues);\n\tplTotal = "
                           "var_plTotal;\n" +
                           kEnd),
              std::string::npos)
        << strFill;
    // Each name is looked for in the header and in the source: a method without a wrapper must
    // leave neither a declaration nor a body.
    for (const char* pszName : {"Raw(", "HRESULT AddRef(", "::AddRef(", "Painted("}) {
        EXPECT_EQ(m_strH.find(pszName), std::string::npos) << pszName;
        EXPECT_EQ(m_strCpp.find(pszName), std::string::npos) << pszName;
    }
}

// A parameter that references nothing stops its method's body at an "E* " line, which the log
// reports and the generator counts; the other methods are whole.
TEST_F(ComWrapBodyTest, AParameterReferencingNothingStopsOnlyItsMethod)
{
    using P = RyIntMethodParm;
    // Size comes first and is complete, so the test can show that the body is written up to the
    // parameter that fails. Clear follows to show that the generator goes on.
    RyIntMethod* pAttach = Method("Attach");
    ParmOf(pAttach, P::eInput, "Size", "Numeric", "Long");
    ParmOf(pAttach, P::eInput, "Target", "Object", "");
    Method("Clear");
    // The count before the run, so that the check below looks at the messages of this generation
    // alone.
    const int n = Messages("The object referenced by field 'Target' was not specified");
    // The generator is used directly here because its error count is asked for; the generate
    // command gives only its answer. One stopped method counts as one error, and fGenerate() still
    // answers true.
    RyCOMWrapperGenerator generator(Pkg(m_pShapes));
    ASSERT_TRUE(generator.fGenerate());
    EXPECT_EQ(generator.iGetErrorCount(), 1);
    EXPECT_EQ(Messages("The object referenced by field 'Target' was not specified"), n + 1);
    m_strCpp = ReadText(File("Shapes.cpp"));
    const std::string strAttach = Body("Attach");
    // The text that ends the stopped method: the call has begun and holds its first argument, then
    // comes the error line in place of the second. There are no catch blocks and no closing brace
    // after it.
    const std::string strStop =
        "\t\t\tm_hresult = p->Attach( \n\t\t\t\tvar_plSize.GetLong(),\nE* The object referenced by field 'Target' "
        "was not specified\n";
    ASSERT_GE(strAttach.size(), strStop.size()) << m_strCpp;
    // The next method's head follows the error line after one blank line, so nothing more of
    // Attach is written.
    EXPECT_NE(m_strCpp.find(strStop + "\nHRESULT RyWrapShapesICanvas::Clear("), std::string::npos) << m_strCpp;
    EXPECT_NE(Body("Clear").find(kCatch + "\tProcessHResult"), std::string::npos) << m_strCpp;
}

TEST_F(ComWrapBodyTest, PropertiesHaveTheirAccessors)
{
    JnObj* pShapes = Pkg(m_pShapes);
    JnObj* pLongSys = Field("long", pShapes, "Numeric", "Long");
    RyIntProperty* pCount = Property("Count", "Object", "");
    // A long through a pointer, as a getter in a type library has it. The put accessor passes the
    // value, GetLong(), and the get accessor the pointer, pGetLong().
    Reference(pCount->GetBaseObj(), pk_VERB_FldReferenceFld, pLongSys);
    Property("Name", "Character", "BSTR");
    // Read-only.
    Property("Title", "Character", "BSTR", 0);
    RyIntProperty* pValues = Property("Values", "Numeric", "Double");
    SafeArray(pValues->GetBaseObj());
    RyIntProperty* pKind = Property("Kind", "Object", "");
    Reference(pKind->GetBaseObj(), pk_VERB_FldReferenceFld, ShapeKind());
    // A property of type void has no value to pass, so it gets no accessor although both flags are
    // set.
    Property("Nothing", "Numeric", "void");
    GenerateShapes();
    const char* const kDeclarations[] = {
        "\t// Property access methods\n",
        "\tHRESULT put_Count(RyLongFld plCount, RyFunctionData* pFunction);\n",
        "\tHRESULT get_Count(RyLongFld& plCount, RyFunctionData* pFunction);\n",
        "\tHRESULT get_Values(RyVariantFld*  plValues, int iOccursValues, RyFunctionData* pFunction);\n",
        "\tHRESULT get_Kind(RyLongFld& plKind, RyFunctionData* pFunction);\n",
    };
    for (const char* psz : kDeclarations) EXPECT_NE(m_strH.find(psz), std::string::npos) << psz << m_strH;
    // A read-only property has only its get accessor, a void one none.
    EXPECT_NE(m_strH.find("get_Title("), std::string::npos);
    // The missing declaration is what makes a property read-only for the users of the class.
    EXPECT_EQ(m_strH.find("put_Title("), std::string::npos);
    EXPECT_EQ(m_strH.find("_Nothing("), std::string::npos);
    EXPECT_EQ(m_strCpp.find("_Nothing("), std::string::npos);
    // The getter converts the caller's field into the variable first, passes a pointer into the
    // variable, and takes the value from that same pointer after the catch blocks.
    EXPECT_EQ(Body("get_Count"), "HRESULT RyWrapShapesICanvas::get_Count(RyLongFld& plCount, RyFunctionData* "
                                 "pFunction)\n{\n\tRyVariantFld var_plCount;\n\tvar_plCount.CastFrom( plCount);\n" +
                                     kTry + "\t\t\tm_hresult = p->get_Count( var_plCount.pGetLong());\n" + kCatch +
                                     "\tplCount = *var_plCount.pGetLong();\n" + kEnd)
        << m_strCpp;
    // The same conversion as in the getter, but nothing is copied back: the field is passed by
    // value, and after the call only the result is processed.
    EXPECT_EQ(Body("put_Count"), "HRESULT RyWrapShapesICanvas::put_Count(RyLongFld plCount, RyFunctionData* "
                                 "pFunction)\n{\n\tRyVariantFld var_plCount;\n\tvar_plCount.CastFrom( plCount);\n" +
                                     kTry + "\t\t\tm_hresult = p->put_Count(var_plCount.GetLong());\n" + kCatch + kEnd)
        << m_strCpp;
    // A text is copied back with PopulateField and not by assignment through a pointer, unlike the
    // long above.
    EXPECT_NE(Body("get_Name").find(kCatch + "\tvar_plName.PopulateField( &plName );\n" + kEnd), std::string::npos)
        << m_strCpp;
    EXPECT_NE(Body("get_Values")
                  .find(kCatch + "\tvar_plValues.PopulateFieldFromSafeArray( plValues, iOccursValues);\n" + kEnd),
              std::string::npos)
        << m_strCpp;
    // An enumeration: get declares the native variable and sets the field from it; put
    // converts the field's value first.
    EXPECT_EQ(Body("get_Kind"), "HRESULT RyWrapShapesICanvas::get_Kind(RyLongFld& plKind, RyFunctionData* "
                                "pFunction)\n{\n\tShapeKind eplKind;\n" +
                                    kTry + "\tm_hresult = p->get_Kind(&eplKind);\n" + kCatch +
                                    "\tplKind.SetData((long)eplKind);\n" + kEnd)
        << m_strCpp;
    EXPECT_NE(Body("put_Kind")
                  .find("{\n\tlong leplKind = plKind.GetData();\n\tShapeKind eplKind = "
                        "(ShapeKind)leplKind;\n" +
                        kTry),
              std::string::npos)
        << m_strCpp;
}

// The caller's record of run-time fields is copied into the native record before the call
// and back after it; the copy fills the variable that the call passes.
TEST_F(ComWrapBodyTest, AStructureIsCopiedIntoTheRecordTheCallPassesAndBack)
{
    using P = RyIntMethodParm;
    RyIntMethod* pMove = Method("Move");
    // 0 levels make the record a value: the call gets tag_plPoint itself. With the one level that
    // Where uses, the call gets &tag_plSpot.
    Reference(ParmOf(pMove, P::eInput, "Point", "Object", ""), pk_VERB_FldReferenceFld, Coord(), 0);
    RyIntMethod* pWhere = Method("Where");
    Reference(ParmOf(pWhere, P::eOutput, "Spot", "Object", ""), pk_VERB_FldReferenceFld, Coord());
    GenerateShapes();
    EXPECT_NE(m_strH.find("\tHRESULT Move(\tvoid*  plPoint, RyFunctionData* pFunction);\n"), std::string::npos)
        << m_strH;
    // Three variables take part. plPoint is the caller's record of run-time fields behind a void
    // pointer, tag_Coord is the local structure that describes it, and tag_plPoint is the native
    // record. The detour over plPointTemp is needed because the inner plPoint hides the parameter:
    // initialized from its own name, it would read itself and not the caller's pointer.
    EXPECT_EQ(Body("Move"),
              "HRESULT RyWrapShapesICanvas::Move(void*  plPoint, RyFunctionData* pFunction)\n{\n"
              "    Coord tag_plPoint;\n\t{\n"
              "        struct tag_Coord\n        {\n            RyLongFld X;\n            RyLongFld Y;\n        };\n"
              "        tag_Coord Point;\n"
              "        {\n"
              "            tag_Coord* plPointTemp = ((tag_Coord*)plPoint);\n"
              "            tag_Coord* plPoint = plPointTemp;\n"
              "            {\n                RyVariantFld var_X;\n                var_X.CastFrom(plPoint->X);\n"
              "                tag_plPoint.X = var_X.GetLong();\n            }\n"
              "            {\n                RyVariantFld var_Y;\n                var_Y.CastFrom(plPoint->Y);\n"
              "                tag_plPoint.Y = var_Y.GetLong();\n            }\n"
              "        }\n    }\n" +
                  kTry + "\t\t\tm_hresult = p->Move( \n\t\t\t\ttag_plPoint);\n" + kCatch + kEnd)
        << m_strCpp;
    // An output record: declared without copy-in, passed by address, copied back.
    EXPECT_EQ(
        Body("Where"),
        "HRESULT RyWrapShapesICanvas::Where(void*  plSpot, RyFunctionData* pFunction)\n{\n"
        "    Coord tag_plSpot;\n" +
            kTry + "\t\t\tm_hresult = p->Where( \n\t\t\t\t&tag_plSpot);\n" + kCatch +
            "    {\n"
            "        struct tag_Coord\n        {\n            RyLongFld X;\n            RyLongFld Y;\n        };\n"
            "        tag_Coord Spot;\n"
            "        tag_Coord* tagplSpot = ((tag_Coord*)plSpot);\n"
            "        {\n            RyVariantFld var_X;\n            var_X.CastFrom(tag_plSpot.X);\n"
            "            tagplSpot->X = var_X.GetLong();\n        }\n"
            "        {\n            RyVariantFld var_Y;\n            var_Y.CastFrom(tag_plSpot.Y);\n"
            "            tagplSpot->Y = var_Y.GetLong();\n        }\n"
            "    }\n" +
            kEnd)
        << m_strCpp;
}

// A record member that references a field is assigned through the pointers the element
// argument gives: into the native record by its target, back into the caller's member itself.
TEST_F(ComWrapBodyTest, ARecordMemberReferencingAFieldIsCopiedThroughItsPointerBothWays)
{
    using P = RyIntMethodParm;
    JnObj* pShapes = Pkg(m_pShapes);
    JnObj* pLongSys = Field("long", pShapes, "Numeric", "Long");
    JnObj* pSpan = Field("Span", pShapes, "Character", "");
    JnObj* pWidth = Field("Width", pSpan, "Object", "");
    Reference(pWidth, pk_VERB_FldReferenceFld, pLongSys);
    Includes(pSpan, {pWidth});
    RyIntMethod* pStretch = Method("Stretch");
    // The parameter is both input and output, so one body holds the copy into the native record
    // and the copy back, and both directions can be checked.
    Reference(ParmOf(pStretch, P::eDual, "Reach", "Object", ""), pk_VERB_FldReferenceFld, pSpan);
    GenerateShapes();
    const std::string strBody = Body("Stretch");
    // The line after the one that holds the text, without its indentation.
    auto LineAfter = [&](const std::string& strText) {
        // When the text is missing, the answer names it in parentheses. That matches no expected
        // beginning, so the check fails with a readable reason.
        const size_t iAt = strBody.find(strText);
        if (iAt == std::string::npos) return std::string("(no ") + strText + ")";
        const size_t iFrom = strBody.find('\n', iAt) + 1;
        const std::string strLine = strBody.substr(iFrom, strBody.find('\n', iFrom) - iFrom);
        // For a line of blanks only, find_first_not_of gives npos; the minimum turns that into the
        // line's size and the result is empty, where substr would otherwise throw.
        return strLine.substr(std::min(strLine.size(), strLine.find_first_not_of(' ')));
    };
    // rfind with position 0 asks whether the line begins with the text; the rest of the line is
    // left open. The native member is a pointer and is written through, while on the way back the
    // caller's member is a field and is assigned itself.
    EXPECT_EQ(LineAfter("var_Width.CastFrom(plReach->Width);").rfind("*(tag_plReach.Width) = *(", 0), 0u) << strBody;
    EXPECT_EQ(LineAfter("var_Width.CastFrom(tag_plReach.Width);").rfind("tagplReach->Width = *(", 0), 0u) << strBody;
}

// Loops take the generator's next numbers; a record that a structure holds twice is defined
// once; a character member of length 0 copies one character.
TEST_F(ComWrapBodyTest, LoopsAreNumberedOnAndARecordHeldTwiceIsDefinedOnce)
{
    using P = RyIntMethodParm;
    JnObj* pShapes = Pkg(m_pShapes);
    JnObj* pPath = Field("Path", pShapes, "Character", "");
    JnObj* pStart = Field("Start", pPath, "Object", "");
    // Start and End hold the record by value, with 0 levels, and both refer to the one Coord that
    // the fixture keeps.
    Reference(pStart, pk_VERB_FldReferenceFld, Coord(), 0);
    JnObj* pEnd = Field("End", pPath, "Object", "");
    Reference(pEnd, pk_VERB_FldReferenceFld, Coord(), 0);
    JnObj* pSteps = Occurs(Field("Steps", pPath, "Numeric", "Long"), "4");
    // A character member without a length. The copy still takes one character, as the strncpy
    // check at the end shows with its count of 1.
    JnObj* pMark = Field("Mark", pPath, "Character", "Char");
    Includes(pPath, {pStart, pEnd, pSteps, pMark});
    // Two methods with the same parameter in one generation. The loop counter runs through the
    // whole file: Trace uses ix1 going in and ix2 coming back, Retrace ix3 and ix4.
    for (const char* pszMethod : {"Trace", "Retrace"}) {
        RyIntMethod* p = Method(pszMethod);
        Reference(ParmOf(p, P::eDual, "Route", "Object", ""), pk_VERB_FldReferenceFld, pPath);
    }
    GenerateShapes();
    const std::string strTrace = Body("Trace");
    const std::string strRetrace = Body("Retrace");
    // In and back in each method: two loops there, the next two in the next.
    EXPECT_NE(strTrace.find("{for(int ix1 = 0; ix1 < 4; ix1++){"), std::string::npos) << strTrace;
    EXPECT_NE(strTrace.find("{for(int ix2 = 0; ix2 < 4; ix2++){"), std::string::npos) << strTrace;
    EXPECT_NE(strRetrace.find("{for(int ix3 = 0; ix3 < 4; ix3++){"), std::string::npos) << strRetrace;
    EXPECT_NE(strRetrace.find("{for(int ix4 = 0; ix4 < 4; ix4++){"), std::string::npos) << strRetrace;
    // Together with the checks above this shows that the numbers are neither started again nor
    // shared between the two methods.
    EXPECT_EQ(strTrace.find("ix3"), std::string::npos);
    EXPECT_NE(strTrace.find("tag_plRoute.Steps[ix1] = var_Steps.GetLong();"), std::string::npos) << strTrace;
    EXPECT_NE(strTrace.find("tagplRoute->Steps[ix2] = var_Steps.GetLong();"), std::string::npos) << strTrace;
    // Coord is defined once in each local structure and held twice.
    const std::string strDefinition =
        "        struct tag_Path\n        {\n            struct tag_Coord\n            {\n"
        "                RyLongFld X;\n                RyLongFld Y;\n            };\n"
        "            tag_Coord Start;\n            tag_Coord End;\n";
    // The nested structure is defined before its first member and End uses the same definition. A
    // second definition of tag_Coord in the same scope would not compile.
    EXPECT_NE(strTrace.find(strDefinition), std::string::npos) << strTrace;
    auto count = [](const std::string& str, const std::string& strPart) {
        int n = 0;
        // Counts the places where the part occurs, moving on one character after each match.
        for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ++n;
        return n;
    };
    // Once before the call, once in the copy-back.
    EXPECT_EQ(count(strTrace, "struct tag_Coord\n"), 2) << strTrace;
    EXPECT_EQ(count(strTrace, "tag_Coord Start;\n"), 2) << strTrace;
    EXPECT_NE(strTrace.find("tag_plRoute.Start.X = var_X.GetLong();"), std::string::npos) << strTrace;
    EXPECT_NE(strTrace.find("var_X.CastFrom(plRoute->End.X);"), std::string::npos) << strTrace;
    EXPECT_NE(strTrace.find("const char* strText = plRoute->Mark.GetText();\n"), std::string::npos) << strTrace;
    // The native member is filled with exactly one character and no terminating zero, as fits a
    // single char.
    EXPECT_NE(strTrace.find("strncpy((char*)tag_plRoute.Mark, strText, 1);\n"), std::string::npos) << strTrace;
}

// The program that runs the sample library's wrappers: a canvas of ours implements the
// interface as widl's header declares it; the wrapper of the component holds it and each
// accessor and method passes run-time fields in and back. The field classes are the ones the
// wrappers declare.
const char kShapesRun[] = R"(
#include <cstdio>
#include <string>
#include <type_traits>

using namespace Shapes10;

namespace {
int g_iFailed = 0;
void Check(const char* pszWhat, const std::string& strGot, const std::string& strWant)
{
    if (strGot == strWant) return;
    std::printf("%s: \"%s\", not \"%s\"\n", pszWhat, strGot.c_str(), strWant.c_str());
    ++g_iFailed;
}
std::string Trimmed(const std::string& str) { return str.substr(0, str.find_last_not_of(' ') + 1); }
template <class C, class A, class B> A FirstOf(HRESULT (C::*)(A, B));
template <class C, class A, class B, class D, class E> A FirstOf3(HRESULT (C::*)(A, B, D, E));
template <class T> using Field = std::remove_cv_t<std::remove_reference_t<T>>;

class OurCanvas : public ICanvas {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, void**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, char**, UINT, LCID, DISPID*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, unsigned short, void*, VARIANT*, void*, UINT*) override
    {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_Count(LONG* pVal) override { *pVal = count; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Count(LONG newVal) override { count = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Title(BSTR* pVal) override { *pVal = title.data(); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Title(BSTR newVal) override { title = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Kind(ShapeKind* pVal) override { *pVal = kind; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Kind(ShapeKind newVal) override { kind = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Origin(Coord* pVal) override { *pVal = origin; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Origin(Coord newVal) override { origin = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Values(SAFEARRAY** pVal) override { *pVal = &values; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Area(double* pVal) override { *pVal = 2.5; return S_OK; }
    HRESULT STDMETHODCALLTYPE Clear() override { ++cleared; return S_OK; }
    HRESULT STDMETHODCALLTYPE Draw(LONG X, LONG* Y, LONG* Z) override
    {
        *Y = LONG(X.Get() * 2);
        *Z = LONG(Z->Get() + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Move(Coord Point) override { origin = Point; return S_OK; }
    HRESULT STDMETHODCALLTYPE Attach(ICanvas* Peer) override { peer = Peer; return S_OK; }

    LONG count = LONG(0);
    std::u16string title = u"World";
    ShapeKind kind = skCircle;
    Coord origin{};
    double data[2] = {1.5, 2.5};
    SAFEARRAY values{1, 0, sizeof(double), data, 2};
    int cleared = 0;
    ICanvas* peer = nullptr;
};
} // namespace

int main()
{
    OurCanvas canvas;
    RyWrapShapes10Canvas wrapper;
    wrapper = &canvas;
    Field<decltype(FirstOf(&RyWrapShapes10Canvas::put_Count))> count;
    count.fSetValue("7");
    Check("put_Count", std::to_string(wrapper.put_Count(count, nullptr)), "0");
    Check("the canvas's count", std::to_string(canvas.count.Get()), "7");
    canvas.count = LONG(11);
    Field<decltype(FirstOf(&RyWrapShapes10Canvas::get_Count))> countBack;
    wrapper.get_Count(countBack, nullptr);
    Check("get_Count", countBack.strValue(), "11");

    Field<decltype(FirstOf(&RyWrapShapes10Canvas::put_Title))> title;
    title.fSetValue("Hello");
    wrapper.put_Title(title, nullptr);
    std::string strTitle;
    for (char16_t c : canvas.title) strTitle += static_cast<char>(c);
    Check("the canvas's title", Trimmed(strTitle), "Hello");
    canvas.title = u"World";
    Field<decltype(FirstOf(&RyWrapShapes10Canvas::get_Title))> titleBack;
    wrapper.get_Title(titleBack, nullptr);
    Check("get_Title", Trimmed(titleBack.strValue()), "World");

    Field<decltype(FirstOf(&RyWrapShapes10Canvas::get_Area))> area;
    wrapper.get_Area(area, nullptr);
    Check("get_Area", area.strValue().substr(0, 3), "2.5");

    RyVariantFld values[3];
    values[2].fSetValue("left over");
    wrapper.get_Values(values, 3, nullptr);
    Check("get_Values", values[0].strValue() + "," + values[1].strValue() + "," + values[2].strValue(), "1.5,2.5,");

    Field<decltype(FirstOf(&RyWrapShapes10Canvas::put_Kind))> kind;
    kind.fSetValue("1");
    wrapper.put_Kind(kind, nullptr);
    Check("the canvas's kind", std::to_string(static_cast<int>(canvas.kind)), "1");

    Field<decltype(FirstOf3(&RyWrapShapes10Canvas::Draw))> x, y, z;
    x.fSetValue("3");
    z.fSetValue("4");
    Check("Draw", std::to_string(wrapper.Draw(x, y, z, nullptr)), "0");
    Check("Draw's output", y.strValue(), "6");
    Check("Draw's in and out", z.strValue(), "5");
    wrapper.Clear(nullptr);
    Check("Clear", std::to_string(canvas.cleared), "1");
    if (!g_iFailed) std::printf("ran\n");
    return g_iFailed;
}
)";

// The package the component import makes of the sample's type library, compiled by widl: its
// wrappers compile against the run time with widl's interface header of the same library in
// place of the #import block, inside the package's namespace; a wrapper that calls a method
// the library has not, or passes a property the wrong native type, is refused.
TEST_F(ComWrapTest, TheWrappersOfAnImportedLibraryCompileWithWidlsHeader)
{
    const fs::path dir = m_src / "winc";
    fs::create_directories(dir);
    fs::copy_file(TARN_SHAPES_IDL, dir / "shapes.idl", fs::copy_options::overwrite_existing);
    // The compiler runs twice on the same IDL: -t makes the type library that the import reads, -h
    // the C++ header that stands in for #import. "compiled" appears only if both succeed.
    const std::string strWidl =
        TarnCommandOutput("cd '" + dir.string() + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR + "' -L '" +
                          TARN_TYPELIB_DIR + "' -t -o shapes.tlb shapes.idl 2>&1 && i686-w64-mingw32-widl -I '" +
                          TARN_TYPELIB_DIR + "' -h -o ShapesTLB.h shapes.idl 2>&1 && echo compiled");
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    // The sample imports the standard OLE library. The store below is given this folder as its
    // only source, so a copy of that library has to stand here for its types to be found.
    fs::copy_file(fs::path(TARN_TYPELIB_DIR) / "stdole2.tlb", dir / "stdole2.tlb",
                  fs::copy_options::overwrite_existing);
    RyTypeLibStore store(RyTypeLibSources{{dir.string()}, {}});
    // As the import wizard does first.
    RyComponentManager::CreateComponentSysFields(RyComponentManager::GetComFieldPkgName());
    {
        // The block ends the import object before the package is looked up and generated.
        RyCOMImport import(store);
        const HRESULT hr =
            import
                .ImportTypeLib(nullptr, m_pManager, RyString("Shapes"), RyString((dir / "shapes.tlb").string().c_str()),
                               RyString("1.0"), RyString("0"), RyString("{3D7B9C10-5E2A-4f61-8B34-A1C2D3E4F501}"),
                               RyString(), RyPackage::eWinC, 0)
                .hr;
        ASSERT_EQ(hr, 0) << import.GetStatSummary().str();
    }
    // The import names the package after the library and its version.
    JnObj* pPackage = RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr);
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(RyComponentManager::IsComPkg(pPackage));
    ASSERT_TRUE(fGenerateObject(pPackage, 0, 1));
    fs::path header;
    // The generated header's name is found and not assumed: the folder holds two headers at this
    // point, and widl's own is left out by name. This has to come before the empty stdole20.h is
    // written, which would be a third.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".h" && entry.path().filename() != "ShapesTLB.h") header = entry.path();
    ASSERT_FALSE(header.empty());
    fs::path source = header;
    source.replace_extension(".cpp");
    std::string strH = ReadText(header);
    const size_t iImport = strH.find("#import <");
    ASSERT_NE(iImport, std::string::npos) << strH;
    size_t iEnd = iImport;
    // As in the test with the hand-made package, the block is four lines long and iEnd stops at
    // the line after it.
    for (int i = 0; i < 4 && iEnd != std::string::npos; ++i) iEnd = strH.find('\n', iEnd) + 1;
    // The library's names stand in the namespace the block renames them into.
    const size_t iRename = strH.find("rename_namespace( \"", iImport);
    // The rename has to lie inside the block that is about to be replaced; one found further on
    // would give the wrong namespace.
    ASSERT_LT(iRename, iEnd) << strH;
    const size_t iName = iRename + std::strlen("rename_namespace( \"");
    // Takes the text between the quotes. The replacement header must use the same namespace, or
    // the qualified names in the wrapper would not resolve.
    const std::string strNamespace = strH.substr(iName, strH.find('"', iName) - iName);
    EXPECT_EQ(strNamespace, "Shapes10");
    // The header of the imported stdole package: the run time's headers declare what the
    // wrappers name of it.
    WriteFileBytes((dir / "stdole20.h").string(), "");
    strH.replace(iImport, iEnd - iImport, "namespace " + strNamespace + " {\n#include \"ShapesTLB.h\"\n}\n");
    WriteFileBytes(header.string(), strH);
    const std::string strCpp = ReadText(source);
    // Every member of the library has its wrapper.
    for (const char* pszMember :
         {"::get_Count(", "::put_Count(", "::get_Title(", "::put_Title(", "::get_Kind(", "::put_Kind(", "::get_Origin(",
          "::put_Origin(", "::get_Values(", "::get_Area(", "::Clear(", "::Draw(", "::Move(", "::Attach("})
        EXPECT_NE(strCpp.find(pszMember), std::string::npos) << pszMember << "\n" << strCpp;
    EXPECT_EQ(strCpp.find("::put_Area("), std::string::npos) << "Area is read-only";
    // The unchanged wrapper has to pass before the altered copies are tried, so that a refusal
    // below comes from the one altered call.
    const CppSyntaxResult result = CheckCppSyntax(source.string());
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strH << "\n" << strCpp;
    // The judge says no: a method the library has not, and a record passed as a long.
    struct Wrong {
        const char* pszWhat;
        std::string strFrom, strTo;
    };
    for (const Wrong& w :
         {Wrong{"a method the interface has not", "p->Clear()", "p->Erase()"},
          Wrong{"a record passed as a long", "p->put_Origin(tag_plOrigin)", "p->put_Origin(var_plOrigin.GetLong())"}}) {
        SCOPED_TRACE(w.pszWhat);
        std::string strWrong = strCpp;
        const size_t iAt = strWrong.find(w.strFrom);
        ASSERT_NE(iAt, std::string::npos) << strCpp;
        // Only the first occurrence is changed, in a copy of the source. The assertion before it
        // makes sure that there is something to change; otherwise the unchanged wrapper would be
        // judged.
        strWrong.replace(iAt, w.strFrom.size(), w.strTo);
        const fs::path wrong = dir / "Wrong.cpp";
        // The altered text goes to a file of its own, because the real source is still needed for
        // the program that is built below.
        WriteFileBytes(wrong.string(), strWrong);
        EXPECT_FALSE(CheckCppSyntax(wrong.string()).ok());
    }
    fs::remove(dir / "Wrong.cpp");

    // The wrappers run against the run time's library: a canvas of ours stands for the COM
    // object, and each member's field goes in and comes back through its conversion variable.
    WriteFileBytes((dir / "run.cpp").string(), std::string("#include \"rywafx.h\"\n#include <atlbase.h>\n#include \"") +
                                                   header.filename().string() + "\"\n" + kShapesRun);
    const std::string strProgram = RyGetProgramDir();
    const std::string strRun =
        TarnCommandOutput("cd '" + dir.string() + "' && g++ -std=c++17 -Wno-write-strings -I '" + CppRuntimeStubDir() +
                          "' -I . -o run run.cpp '" + source.filename().string() + "' '" + strProgram +
                          "/LIB/libryrt.a' 2>&1 && ./run 2>&1; echo \"exit $?\"");
    // The program prints "ran" only when no check failed, and its exit status is the number of
    // failed checks. Both together exclude a build that failed and a crash after the last check.
    EXPECT_NE(strRun.find("ran\nexit 0\n"), std::string::npos) << strRun;
}

// The one rule by which the wrapper spells a library's names: keywords and alternative tokens
// take a "_" after them, characters no identifier holds become "_", a leading digit gets a "_"
// before it; a name C++ takes stays as it is.
TEST(ComWrapNames, ANameCppRefusesIsMadeAnIdentifierAndANameItTakesIsKept)
{
    // The pairs mark the limits of the rule. "class" is changed, but "Class" and "classic" are
    // not, since the comparison is of the whole name and its case. "2D" becomes "_2D", "a-b.c" has
    // two characters replaced, and an empty name stays empty.
    const struct {
        const char* pszName;
        const char* pszIdentifier;
    } cases[] = {
        {"class", "class_"},    {"delete", "delete_"}, {"and_eq", "and_eq_"},    {"co_await", "co_await_"},
        {"Kit Two", "Kit_Two"}, {"2D", "_2D"},         {"a-b.c", "a_b_c"},       {"Class", "Class"},
        {"classic", "classic"}, {"Count", "Count"},    {"_Private", "_Private"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(RyWrapTarget::sIdentifier(RyString(c.pszName)).c_str(), c.pszIdentifier) << c.pszName;
}

namespace {
// A type library whose names are C++ keywords: interface, coclass, property, methods and
// parameters; a record whose member is one too.
const char* const kKeywordsIdl = R"(import "oaidl.idl";
[uuid(5A1B2C30-6D4E-4f70-9A81-B2C3D4E5F601), version(1.0)]
library Keywords
{
    importlib("stdole2.tlb");
    typedef [uuid(5A1B2C33-6D4E-4f70-9A81-B2C3D4E5F601)] struct Span {
        long friend;
        long Length;
    } Span;
    [object, uuid(5A1B2C31-6D4E-4f70-9A81-B2C3D4E5F601), dual, oleautomation]
    interface class : IDispatch
    {
        [propget, id(1)] HRESULT virtual([out, retval] long* pVal);
        [propput, id(1)] HRESULT virtual([in] long newVal);
        [id(2)] HRESULT delete([in] long this, [out] long* new);
        [id(3)] HRESULT operator([in] long template, [in] Span Range);
    };
    [uuid(5A1B2C32-6D4E-4f70-9A81-B2C3D4E5F601)]
    coclass public
    {
        [default] interface class;
    };
};
)";

// The library's source with the #import block's "rename" attributes applied: widl's header of
// it is the header #import makes with them, the accessors of a renamed property included.
std::string Renamed(std::string strIdl, const std::string& strBlock)
{
    // Matches rename( "from", "to" ) with its two quoted names. The block's rename_namespace( has
    // other characters after "rename" and only one name, so it is left alone.
    const std::regex attribute("rename\\( \"([^\"]*)\", \"([^\"]*)\" \\)");
    // The renames are applied one after another to the same text, as whole words. "class"
    // therefore changes the interface's name but not the word coclass, and a name already written
    // as class_ is not changed again, because the underscore belongs to the word.
    for (auto it = std::sregex_iterator(strBlock.begin(), strBlock.end(), attribute); it != std::sregex_iterator();
         ++it)
        strIdl = std::regex_replace(strIdl, std::regex("\\b" + (*it)[1].str() + "\\b"), (*it)[2].str());
    return strIdl;
}
} // namespace

// The names stay in the model as the library gives them; the wrapper writes each with a "_"
// after it, and its #import renames them so: with widl's header renamed so in place of the
// block, g++ takes the wrapper; with the header as widl wrote it, it does not.
TEST_F(ComWrapTest, ALibraryWhoseNamesAreCppKeywordsImportsAndItsWrapperCompiles)
{
    const fs::path dir = m_src / "winc";
    fs::create_directories(dir);
    WriteFileBytes((dir / "keywords.idl").string(), kKeywordsIdl);
    // Runs widl in the test's folder with the given arguments. The same command serves the type
    // library, the header with the renamed names and the header with the original ones; success is
    // again the word "compiled" in the output.
    auto Widl = [&](const std::string& strArgs) {
        return TarnCommandOutput("cd '" + dir.string() + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR +
                                 "' -L '" + TARN_TYPELIB_DIR + "' " + strArgs + " 2>&1 && echo compiled");
    };
    const std::string strWidl = Widl("-t -o keywords.tlb keywords.idl");
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    fs::copy_file(fs::path(TARN_TYPELIB_DIR) / "stdole2.tlb", dir / "stdole2.tlb",
                  fs::copy_options::overwrite_existing);
    RyTypeLibStore store(RyTypeLibSources{{dir.string()}, {}});
    RyComponentManager::CreateComponentSysFields(RyComponentManager::GetComFieldPkgName());
    {
        RyCOMImport import(store);
        const HRESULT hr =
            import
                .ImportTypeLib(nullptr, m_pManager, RyString("Keywords"),
                               RyString((dir / "keywords.tlb").string().c_str()), RyString("1.0"), RyString("0"),
                               RyString("{5A1B2C30-6D4E-4f70-9A81-B2C3D4E5F601}"), RyString(), RyPackage::eWinC, 0)
                .hr;
        ASSERT_EQ(hr, 0) << import.GetStatSummary().str();
    }
    // The import names the package after the library and its version 1.0, which gives Keywords10.
    // That is also the namespace and part of the class names below.
    JnObj* pPackage = RyComponentManager::FindObject(pk_TYPE_Package, RyString("Keywords10"), nullptr);
    ASSERT_TRUE(pPackage);
    // The library's names, kept.
    JnObj* pInterface = RyComponentManager::FindObject(pk_TYPE_Interface, RyString("class"), pPackage);
    ASSERT_TRUE(pInterface);
    EXPECT_TRUE(RyComponentManager::FindObject(pk_TYPE_Component, RyString("public"), pPackage));
    // The import must not alter the names: the calls and the #import attributes both start from
    // the library's spelling. Only the generator adds the underscore.
    for (const char* pszMember : {"delete", "operator"})
        EXPECT_TRUE(RyComponentManager::FindObject(pk_TYPE_Function, RyString(pszMember), pInterface)) << pszMember;
    ASSERT_TRUE(fGenerateObject(pPackage, 0, 1));
    EXPECT_EQ(Messages("GNL"), 0);
    const std::string strH = ReadText(dir / "Keywords10.h");
    const std::string strCpp = ReadText(dir / "Keywords10.cpp");
    // The class head shows both uses of the rule, in the class's own name and in the CComPtr
    // argument. The rename attributes are needed so that the header #import makes declares class_
    // and not class.
    for (const char* pszPart : {"class RyWrapKeywords10public_ : public CComPtr<Keywords10::class_>, public RyComFld\n",
                                "rename( \"class\", \"class_\" ) ", "rename( \"this\", \"this_\" ) "})
        EXPECT_NE(strH.find(pszPart), std::string::npos) << pszPart << "\n" << strH.substr(strH.find("#import"));
    // For a property the underscore follows the property's name and not a keyword within the
    // accessor's name: virtual gives get_virtual_ and put_virtual_.
    for (const char* pszPart : {"::delete_(", "::operator_(", "::get_virtual_(", "::put_virtual_("})
        EXPECT_NE(strCpp.find(pszPart), std::string::npos) << pszPart << "\n" << strCpp;
    // "E* " begins the line at which a stopped method body ends, so its absence means that every
    // body was written to its end.
    EXPECT_EQ(strCpp.find("E* "), std::string::npos) << strCpp;
    const size_t iImport = strH.find("#import <");
    ASSERT_NE(iImport, std::string::npos) << strH;
    size_t iEnd = iImport;
    // The rename attributes make this block longer than four lines, so its end is found by the
    // continuation mark: the loop goes on while the character before the newline is a backslash.
    // If no newline is left, npos + 1 wraps to 0; that ends the loop, and the assertion after it
    // reports it.
    do iEnd = strH.find('\n', iEnd) + 1;
    while (iEnd != 0 && iEnd >= 2 && strH[iEnd - 2] == '\\');
    ASSERT_NE(iEnd, 0u);
    const std::string strBlock = strH.substr(iImport, iEnd - iImport);
    WriteFileBytes((dir / "stdole20.h").string(), "");
    // The IDL is renamed with the attributes of the generated block and not with a list in the
    // test. A keyword the generator failed to rename would stay in widl's header and be refused by
    // g++.
    WriteFileBytes((dir / "renamed.idl").string(), Renamed(kKeywordsIdl, strBlock));
    const std::string strRenamed = Widl("-h -o KeywordsImported.h renamed.idl");
    ASSERT_NE(strRenamed.find("compiled"), std::string::npos) << strRenamed;
    std::string strWrapped = strH;
    // The namespace is that of the package, as #import would set it up. The block is replaced in a
    // copy; strH keeps the generated text.
    strWrapped.replace(iImport, iEnd - iImport, "namespace Keywords10 {\n#include \"KeywordsImported.h\"\n}\n");
    WriteFileBytes((dir / "Keywords10.h").string(), strWrapped);
    const CppSyntaxResult result = CheckCppSyntax((dir / "Keywords10.cpp").string());
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strWrapped << "\n" << strCpp;
    // The judge says no: the library's names as they are.
    const std::string strAsIs = Widl("-h -o KeywordsImported.h keywords.idl");
    ASSERT_NE(strAsIs.find("compiled"), std::string::npos) << strAsIs;
    EXPECT_FALSE(CheckCppSyntax((dir / "Keywords10.cpp").string()).ok());
}
