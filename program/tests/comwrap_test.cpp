// The C++ wrappers of a COM wrapper package of the open model, generated through the program's
// own generate command: the names wrapped in one operation, the two files and the order of
// their sections, the class names, and the messages of a library that is not there.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/comgen/rycomwrapgen.h"
#include "program/gen/comgen/rywraptarget.h"
#include "program/tests/cppsyntax.h"

#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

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
    const std::vector<std::string> lines = Lines(strText);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == strLine) return static_cast<int>(i);
    return -1;
}
} // namespace

class ComWrapTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        m_src = fs::path(m_strModel).parent_path() / "src";
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[WinCFunction]\nsourcedir=" +
                           (m_src / "winc").string() + "\nsourceext=cpp\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
        ResetCOMWrapperNames();
        m_pManager = RyCMObjectBase::GetAppManager();
        ASSERT_TRUE(m_pManager);
    }
    void TearDown() override
    {
        ResetCOMWrapperNames();
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    // A package of type "COMWrapper", language "WinC", its file name given.
    RyPackage* Package(const char* pszName, const char* pszFile, const char* pszKind = "COMWrapper")
    {
        RyPackage* pPackage = m_pManager->get_newPackage(RyString(pszName), nullptr);
        EXPECT_TRUE(pPackage && pPackage->GetBaseObj());
        if (!pPackage) return nullptr;
        pPackage->CreateTriple(RyString(pszKind), pk_VERB_PkgTypeSys);
        ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgLanguageSys, System("WinC"));
        ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgFileNme,
                          ModelObjects::Obj(pszFile, pk_TYPE_Name, pPackage->GetBaseObj()));
        pPackage->put_Version(1, 0);
        pPackage->put_UUID(RyString("6F1C2A40D3B7452a9E0B5C7D8A914E21"));
        return pPackage;
    }
    // The tests' package "Shapes": component "Canvas" whose default interface is "ICanvas", the
    // interface "Canvas" of the component's name, "IBare" without a base, and "IPlane", a
    // typedef of "ICanvas".
    RyPackage* Shapes()
    {
        RyPackage* pPackage = Package("Shapes", "Shapes");
        if (!pPackage) return nullptr;
        RyInterface* pDispatch = pPackage->get_newInterface(RyString("IDispatch"));
        RyInterface* pCanvasInt = pPackage->get_newInterface(RyString("ICanvas"));
        RyInterface* pClash = pPackage->get_newInterface(RyString("Canvas"));
        RyInterface* pBare = pPackage->get_newInterface(RyString("IBare"));
        RyInterface* pPlane = pPackage->get_newInterface(RyString("IPlane"));
        RyComponent* pCanvas = pPackage->get_newComponent(RyString("Canvas"));
        EXPECT_TRUE(pDispatch && pCanvasInt && pClash && pBare && pPlane && pCanvas);
        if (!pDispatch || !pCanvasInt || !pClash || !pBare || !pPlane || !pCanvas) return nullptr;
        pCanvasInt->put_ExtendsInt(pDispatch);
        pClash->put_ExtendsInt(pDispatch);
        pPlane->put_ExtendsInt(pDispatch);
        pPlane->put_TypedefInt(pCanvasInt->GetBaseObj());
        pCanvas->put_Interface(pCanvasInt, 1, 0, 0, 0);
        return pPackage;
    }
    int Generate(RyPackage* pPackage) { return fGenerateObject(pPackage->GetBaseObj(), 0, 1); }
    fs::path File(const std::string& strName) const { return m_src / "winc" / strName; }

    RyComponentManager* m_pManager = nullptr;
    fs::path m_src;
};

TEST_F(ComWrapTest, APackageWithoutMembersStillHasEverySectionOfBothFiles)
{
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
    int iLast = -1;
    for (const char* pszLine : kHeader) {
        const int iAt = LineAt(strH, pszLine);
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
    iLast = -1;
    for (const char* pszLine : kSource) {
        const int iAt = LineAt(strCpp, pszLine);
        EXPECT_GT(iAt, iLast) << pszLine << "\n" << strCpp;
        if (iAt >= 0) iLast = iAt;
    }
    EXPECT_EQ(strH.find("#ifndef"), strH.find("#")) << strH;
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
    const std::string strComponentId = pk_TYPE_Component->IDName();
    const std::string strInterfaceId = pk_TYPE_Interface->IDName();
    ASSERT_EQ(strComponentId.size(), 3u);
    ASSERT_NE(strComponentId, strInterfaceId);
    const std::string strComponentClass = "RyWrap" + strComponentId + "ShapesCanvas";
    const std::string strClashClass = "RyWrap" + strInterfaceId + "ShapesCanvas";
    const int iComponentLine = LineAt(strH, "CLASS(" + strComponentClass + ")");
    const int iTypedef = LineAt(strH, "typedef class RyWrapShapesICanvas RyWrapShapesIPlane;");
    const int iFirstBody =
        LineAt(strH, "class " + strComponentClass + " : public CComPtr<Shapes::ICanvas>, public RyComFld");
    ASSERT_GE(iComponentLine, 0) << strH;
    EXPECT_GE(LineAt(strH, "CLASS(RyWrapShapesICanvas)"), 0) << strH;
    EXPECT_GE(LineAt(strH, "CLASS(" + strClashClass + ")"), 0) << strH;
    EXPECT_GT(iTypedef, LineAt(strH, "CLASS(" + strClashClass + ")")) << strH;
    EXPECT_GT(iFirstBody, iTypedef) << strH;
    // The component's body first, then the interfaces'; the interface of the component's class
    // names the component that implements it.
    const int iInterfaceBody =
        LineAt(strH, "class RyWrapShapesICanvas : public CComPtr<Shapes::ICanvas>, public RyComFld");
    EXPECT_GT(iInterfaceBody, iFirstBody) << strH;
    EXPECT_NE(strH.find("\tRyWrapShapesICanvas()\n\t\t:RyComFld(__uuidof(Shapes::ICanvas), "
                        "__uuidof(Shapes::Canvas)){::CoInitialize(NULL);}\n"),
              std::string::npos)
        << strH;
    // No component implements "Canvas" the interface.
    EXPECT_NE(strH.find("\t" + strClashClass + "()\n\t\t:RyComFld(__uuidof(Shapes::Canvas)){}\n"), std::string::npos)
        << strH;
    EXPECT_NE(strH.find("\tRyWrapShapesICanvas& operator=(ICanvas* fld)\n\t{\n\t\tp= fld;\n"), std::string::npos);
    // Neither an interface without a base nor IDispatch itself gets a class; the typedef has
    // only its line.
    for (const char* pszName : {"RyWrapShapesIBare", "RyWrapShapesIDispatch"})
        EXPECT_EQ(strH.find(pszName), std::string::npos) << pszName;
    EXPECT_EQ(strH.find("class RyWrapShapesIPlane"), std::string::npos);
    // The C++ generator names the classes by the same rule.
    JnObj* pCanvas = pk_TYPE_Component->FindObject("Canvas", pPackage->GetBaseObj(), nullptr, -1, 0, 0);
    JnObj* pICanvas = pk_TYPE_Interface->FindObject("ICanvas", pPackage->GetBaseObj(), nullptr, -1, 0, 0);
    ASSERT_TRUE(pCanvas && pICanvas);
    EXPECT_EQ(std::string(RyWrapTarget::sGetWrapperName(pCanvas).c_str()), strComponentClass);
    EXPECT_EQ(std::string(RyWrapTarget::sGetWrapperName(pICanvas).c_str()), "RyWrapShapesICanvas");
    EXPECT_EQ(std::string(RyWrapTarget::sGetWrapperName(pPackage->GetBaseObj()).c_str()), "");
}

TEST_F(ComWrapTest, APackageOfARawFileWrappedInTheOperationWritesNothingUntilTheNamesAreReset)
{
    RyPackage* pFirst = Package("First", "First");
    RyPackage* pSecond = Package("Second", "Second");
    ASSERT_TRUE(pFirst && pSecond);
    // Neither has raw interfaces: the empty name is a name too.
    ASSERT_TRUE(Generate(pFirst));
    EXPECT_TRUE(fs::exists(File("First.h")));
    EXPECT_TRUE(Generate(pSecond));
    EXPECT_FALSE(fs::exists(File("Second.h")));
    EXPECT_FALSE(fs::exists(File("Second.cpp")));
    EXPECT_TRUE(fIsCOMWrapperName(RyString("")));
    ResetCOMWrapperNames();
    EXPECT_FALSE(fIsCOMWrapperName(RyString("")));
    EXPECT_TRUE(Generate(pSecond));
    EXPECT_TRUE(fs::exists(File("Second.h")));
    EXPECT_TRUE(fs::exists(File("Second.cpp")));
}

TEST_F(ComWrapTest, ABlankInTheFileNameIsReportedAndMadeAnUnderscore)
{
    RyPackage* pPackage = Package("Kit", "Shape Kit");
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(Generate(pPackage));
    EXPECT_TRUE(fs::exists(File("Shape_Kit.h")));
    EXPECT_TRUE(fs::exists(File("Shape_Kit.cpp")));
    EXPECT_GE(Messages("embedded spaces replaced by '_'"), 1);
    EXPECT_GE(LineAt(ReadText(File("Shape_Kit.h")), "#ifndef __SHAPE_KIT_H"), 0);
    EXPECT_GE(LineAt(ReadText(File("Shape_Kit.cpp")), "#include \"Shape_Kit.h\""), 0);
}

TEST_F(ComWrapTest, APackageThatIsNoWrapperPackageAnswersZeroAndAFolderThatTakesNoFileWritesNone)
{
    RyPackage* pConnector = Package("Service", "Service", "COMConnector");
    ASSERT_TRUE(pConnector);
    EXPECT_FALSE(fGenerateComWrapper(pConnector->GetBaseObj()));
    EXPECT_FALSE(fs::exists(File("Service.h")));
    // The header's path is a folder: the source is not put in place either.
    RyPackage* pPackage = Shapes();
    ASSERT_TRUE(pPackage);
    fs::create_directories(File("Shapes.h"));
    EXPECT_FALSE(Generate(pPackage));
    EXPECT_GE(Messages("7779"), 1);
    EXPECT_FALSE(fs::exists(File("Shapes.cpp")));
    EXPECT_TRUE(fs::is_directory(File("Shapes.h")));
}

// The header and source of a package whose type library widl compiles from our IDL: with the
// #import block replaced by widl's interface header inside the package's namespace, g++ takes
// both against the run time; a class head naming an interface the library has not, it refuses.
TEST_F(ComWrapTest, TheFilesCompileWithWidlsHeaderInPlaceOfTheImportAndAWrongInterfaceIsRefused)
{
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
    WriteFileBytes((dir / "shapes.idl").string(),
                   "import \"oaidl.idl\";\n"
                   "[uuid(6F1C2A40-D3B7-452a-9E0B-5C7D8A914E21), version(1.0)]\n"
                   "library Shapes\n{\n    importlib(\"stdole2.tlb\");\n"
                   "    [object, uuid(8B3D4E52-F1A6-470c-8D2E-6F9A0B1C2D33), dual]\n"
                   "    interface ICanvas : IDispatch\n    {\n        [id(1)] HRESULT Clear();\n    };\n"
                   "    [uuid(A94E5F63-C2B7-481d-9F3A-7B0C1D2E3F44)]\n"
                   "    coclass Canvas\n    {\n        [default] interface ICanvas;\n    };\n};\n");
    const std::string strWidl =
        TarnCommandOutput("cd '" + dir.string() + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR +
                          "' -h -o ShapesTLB.h shapes.idl 2>&1 && echo compiled");
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    std::string strH = ReadText(dir / "Shapes.h");
    const size_t iImport = strH.find("#import <");
    ASSERT_NE(iImport, std::string::npos) << strH;
    size_t iEnd = iImport;
    for (int i = 0; i < 4 && iEnd != std::string::npos; ++i) iEnd = strH.find('\n', iEnd) + 1;
    ASSERT_NE(iEnd, std::string::npos);
    strH.replace(iImport, iEnd - iImport, "namespace Shapes {\n#include \"ShapesTLB.h\"\n}\n");
    WriteFileBytes((dir / "Shapes.h").string(), strH);
    const CppSyntaxResult result = CheckCppSyntax((dir / "Shapes.cpp").string());
    EXPECT_TRUE(result.ok()) << result.strOutput << strH;
    std::string strWrong = strH;
    const size_t iHead = strWrong.find("CComPtr<Shapes::ICanvas>");
    ASSERT_NE(iHead, std::string::npos);
    strWrong.replace(iHead, 24, "CComPtr<Shapes::IEasel>");
    WriteFileBytes((dir / "Shapes.h").string(), strWrong);
    EXPECT_FALSE(CheckCppSyntax((dir / "Shapes.cpp").string()).ok());
}
