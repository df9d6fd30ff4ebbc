// The libraries a type library refers to, and the import headers of packages: the header
// objects of a package and its imports, the header file's import lines, the batch file, the
// merge of a compiled header and its implementation file, and the removal of both.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomtlh.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnloadprop.h"
#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/comimport-tlh.h"
#include "testsupport/tempdir.h"
#include "testsupport/testtypelib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// Covers the way from a type library to merged C++ import headers. GetReferencedTypeLibs walks a
// library's types and collects the libraries they refer to. The header functions work on packages:
// they make header objects, write a .h file of #import lines and a batch file, and merge a
// compiled .tlh with its .tli into the package's source object. MergeAllTLHFiles and
// RemoveAllImpFiles go by the shared list from GetGeneratedTLHFiles, which the tests fill and
// TearDown empties. Library paths come from a RyTypeLibStore built on a registration file in a
// temporary folder.
std::string Fixture(const char* pszName) { return std::string(TARN_TYPELIB_FIXTURES) + "/" + pszName; }

std::string GuidName(const GUID& guid) { return RyComponentManager::UUIDName(guid).str(); }

constexpr const char* kStdoleName = "0002043000000000C000000000000046";
constexpr const char* kGearsName = "5E7A000100004000800000000000A001";

// The library's references, by GUID name, in the order the walk gives them.
std::vector<std::string> References(ITypeLib* pLib, HRESULT& hr)
{
    // Both start empty, so after a failed call that leaves its outputs alone the list is empty and
    // delete[] gets null, which is harmless.
    unsigned n = 0;
    TLIBATTR* pAttrs = nullptr;
    hr = GetReferencedTypeLibs(pLib, &n, &pAttrs);
    std::vector<std::string> names;
    for (unsigned i = 0; i < n; ++i) names.push_back(GuidName(pAttrs[i].guid));
    delete[] pAttrs;
    return names;
}
} // namespace

class TypeLibReferences : public testing::Test {
protected:
    CComPtr<ITypeLib> Load(const char* pszName)
    {
        CComPtr<ITypeLib> pLib;
        EXPECT_EQ(m_store.LoadTypeLib(RyOleFromCp1252(Fixture(pszName).c_str()).c_str(), &pLib), S_OK) << pszName;
        return pLib;
    }
    RyTypeLibStore m_store{RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {}}};
};

TEST_F(TypeLibReferences, EachLibraryReferredToOnceInTheOrderFoundWithoutTheLibraryItself)
{
    HRESULT hr = E_FAIL;
    CComPtr<ITypeLib> pGears = Load("gears.tlb");
    ASSERT_TRUE(pGears);
    EXPECT_EQ(References(pGears, hr), std::vector<std::string>{kStdoleName});
    EXPECT_EQ(hr, S_OK);
    CComPtr<ITypeLib> pWidgets = Load("widgets.tlb");
    ASSERT_TRUE(pWidgets);
    // The frame's point, of the gear library, comes before its owner, a dispatch interface.
    EXPECT_EQ(References(pWidgets, hr), (std::vector<std::string>{kGearsName, kStdoleName}));
    EXPECT_EQ(hr, S_OK);
}

TEST_F(TypeLibReferences, AFailedStepEndsTheWalkWithItsCodeAndLeavesTheOutputs)
{
    CComPtr<ITypeLib> pWidgets = Load("widgets.tlb");
    ASSERT_TRUE(pWidgets);
    // The three names stand for different steps of the walk: following a reference, reading a
    // function and getting a type.
    for (const char* pszCall : {"ITypeInfo::GetRefTypeInfo", "ITypeInfo::GetFuncDesc", "ITypeLib::GetTypeInfo"}) {
        TestTypeLibFaults faults;
        faults.calls = {pszCall};
        faults.hr = TYPE_E_CANTLOADLIBRARY;
        ITypeLib2* pFaulty = NewTestTypeLib(pWidgets, faults);
        unsigned n = 7;
        TLIBATTR* pAttrs = nullptr;
        EXPECT_EQ(GetReferencedTypeLibs(pFaulty, &n, &pAttrs), TYPE_E_CANTLOADLIBRARY) << pszCall;
        EXPECT_EQ(n, 7u);
        EXPECT_EQ(pAttrs, nullptr);
        // The faulty library is a plain pointer with a reference to give back. The checks above
        // are EXPECTs, which do not leave the loop, so this line is reached in every round.
        pFaulty->Release();
    }
    unsigned n = 0;
    TLIBATTR* pAttrs = nullptr;
    EXPECT_EQ(GetReferencedTypeLibs(nullptr, &n, &pAttrs), E_POINTER);
    EXPECT_EQ(GetReferencedTypeLibs(pWidgets, nullptr, &pAttrs), E_POINTER);
    EXPECT_EQ(GetReferencedTypeLibs(pWidgets, &n, nullptr), E_POINTER);
}

TEST_F(TypeLibReferences, APointerChainEndsAfterTwoHundredLevels)
{
    // Nothing is looked up on the way: a chain that ends in a plain type needs no type info.
    auto Chain = [](int iLevels) {
        // One descriptor more than the levels: the last holds the plain VT_I4. The links point
        // into the same array, so freeing the array frees the whole chain.
        auto descs = std::make_unique<TYPEDESC[]>(static_cast<size_t>(iLevels) + 1);
        for (int i = 0; i < iLevels; ++i) {
            descs[i].vt = i % 2 ? VT_PTR : VT_SAFEARRAY;
            descs[i].lptdesc = &descs[i + 1];
        }
        descs[iLevels].vt = VT_I4;
        return descs;
    };
    RyTypeLibAttrMap map;
    EXPECT_EQ(AddTypeDescLib(nullptr, Chain(200).get(), map), S_OK);
    EXPECT_EQ(AddTypeDescLib(nullptr, Chain(201).get(), map), E_FAIL);
    EXPECT_TRUE(map.empty());
}

class TlhTest : public CmpMgrTest {
protected:
    void SetUp() override
    {
        CmpMgrTest::SetUp();
        // WriteHeaderFile stores its default rename texts in the profile; a file in the temporary
        // folder keeps them from reaching another test.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
    }
    void TearDown() override
    {
        // The list outlives the test, so entries left in it would be seen by the next test's merge
        // or removal.
        GetGeneratedTLHFiles().clear();
        RySetProfileFile(nullptr);
        CmpMgrTest::TearDown();
    }
    RyPackage* NewPackage(const char* pszName, const char* pszUUID = nullptr)
    {
        RyPackage* p = m_pManager->get_newPackage(RyString(pszName), nullptr);
        p->CreateTriple(RyString("COMWrapper"), pk_VERB_PkgTypeSys);
        if (pszUUID) {
            p->put_UUID(RyString(pszUUID));
            // Version 1.0 matches the key that Registry writes for its libraries, so the package's
            // path can be looked up there.
            p->put_Version(1, 0);
        }
        return p;
    }
    // A store that registers the UUIDs' version 1.0 at the paths.
    std::unique_ptr<RyTypeLibStore> Registry(const std::vector<std::pair<std::string, std::string>>& libs)
    {
        std::string strReg = "REGEDIT4\r\n";
        for (const auto& [strUUID, strPath] : libs) {
            // Cuts the 32 digits into groups of 8, 4, 4, 4 and 12:
            // 5E7A000300004000800000000000E001 becomes 5E7A0003-0000-4000-8000-00000000E001.
            std::string strGuid = strUUID.substr(0, 8) + "-" + strUUID.substr(8, 4) + "-" + strUUID.substr(12, 4) +
                                  "-" + strUUID.substr(16, 4) + "-" + strUUID.substr(20);
            std::string strValue;
            // Backslash is the escape character in a registration file's strings, so C:\Libs has
            // to be written as C:\\Libs.
            for (char c : strPath) strValue += c == '\\' ? std::string("\\\\") : std::string(1, c);
            strReg += "[HKEY_CLASSES_ROOT\\TypeLib\\{" + strGuid + "}\\1.0\\0\\win32]\r\n@=\"" + strValue + "\"\r\n";
        }
        WriteFileBytes(m_dir.File("libs.reg"), strReg);
        return std::make_unique<RyTypeLibStore>(RyTypeLibSources{{}, {m_dir.File("libs.reg")}});
    }
    static std::string SourceText(RyPackage* pPackage)
    {
        std::unique_ptr<char[]> pText(pPackage->get_TLHContents());
        return pText ? pText.get() : "<none>";
    }
    TempDir m_dir;
};

TEST_F(TlhTest, EachPackageAndEveryPackageItImportsGetsItsHeaderObjects)
{
    RyPackage* pStdole = NewPackage("stdole20");
    RyPackage* pGears = NewPackage("Gears32");
    RyPackage* pWidget = NewPackage("Widget110");
    pGears->put_ImportPkg(pStdole);
    pWidget->put_ImportPkg(pGears);
    // Widget110 alone is passed; stdole20 is reached through Gears32, so the imports of an import
    // are followed too.
    EXPECT_EQ(ImportTLHFileWithImports(pWidget, nullptr), 1);
    for (RyPackage* p : {pStdole, pGears, pWidget}) {
        JnObj* pObj = p->GetBaseObj();
        SCOPED_TRACE(pObj->pszGetName());
        EXPECT_EQ(Targets(pObj, pk_VERB_PkgFileNme), std::vector<std::string>{pObj->pszGetName()});
        EXPECT_EQ(Targets(pObj, pk_VERB_PkgRawInterfacesSrc), std::vector<std::string>{pObj->pszGetName()});
        // A package leads to a file name in two ways, directly and through its source object; both
        // must end in the package's name.
        JnObj* pSource = RyCMObjectBase::GetTripleTarget(pObj, pk_VERB_PkgRawInterfacesSrc);
        ASSERT_TRUE(pSource);
        EXPECT_EQ(Targets(pSource, pk_VERB_SrcFileNme), std::vector<std::string>{pObj->pszGetName()});
        EXPECT_STREQ(p->get_RawInterfacesFileName(), pObj->pszGetName());
    }
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(TlhTest, TheHeaderFileNameIsTheLibrarysFileNameWithTheHeaderExtension)
{
    RyPackage* pBackslash = NewPackage("Widget10", "5E7A000300004000800000000000E001");
    RyPackage* pSlash = NewPackage("Gears10", "5E7A000300004000800000000000E002");
    RyPackage* pBare = NewPackage("Bare10", "5E7A000300004000800000000000E003");
    RyPackage* pNone = NewPackage("None10", "5E7A000300004000800000000000E004");
    // The packages cover a name with two dots, of which just the last extension is replaced, a
    // path with forward slashes and a dotted folder, a name without an extension, and a UUID that
    // is not registered, which leaves the bare extension as the result.
    auto pStore = Registry({{"5E7A000300004000800000000000E001", "C:\\Libs\\Widget.Lib.tlb"},
                            {"5E7A000300004000800000000000E002", "/opt/libs.d/gears.olb"},
                            {"5E7A000300004000800000000000E003", "bare"}});
    EXPECT_STREQ(GetExternalTLHFileName(pBackslash, *pStore), "Widget.Lib.tlh");
    EXPECT_STREQ(GetExternalTLHFileName(pSlash, *pStore), "gears.tlh");
    EXPECT_STREQ(GetExternalTLHFileName(pBare, *pStore), "bare.tlh");
    EXPECT_STREQ(GetExternalTLHFileName(pNone, *pStore), ".tlh");
}

TEST_F(TlhTest, TheHeaderImportsEachImportedPackageThenThePackageRenamingOutsideStdoleOnly)
{
    RyPackage* pStdole = NewPackage("stdole20", "0002043000000000C000000000000046");
    RyPackage* pGears = NewPackage("Gears10", "5E7A000300004000800000000000E002");
    RyPackage* pWidget = NewPackage("Widget110");
    pWidget->put_ImportPkg(pStdole);
    // Gears10 is imported last and so comes first in the file. Widget110 needs no UUID, as its own
    // path is passed in.
    pWidget->put_ImportPkg(pGears);
    auto pStore = Registry({{"0002043000000000C000000000000046", "C:\\Windows\\System32\\stdole2.tlb"},
                            {"5E7A000300004000800000000000E002", "C:\\Libs\\gears.tlb"}});
    // Two profile entries hold the rename clauses, and the header joins them with a blank. They
    // appear on the lines of Gears10 and Widget110, not on that of stdole20 itself.
    const std::string strRename1 = "rename(\"IFontDisp\", \"stdole::IFontDisp\") rename(\"IPictureDisp\", "
                                   "\"stdole::IPictureDisp\") rename(\"IFontEventsDisp\", \"stdole::IFontEventsDisp\") "
                                   "rename(\"GUID\", \"stdole::GUID\") rename(\"DISPPARAMS\", \"stdole::DISPPARAMS\")";
    const std::string strRename2 =
        "rename(\"EXCEPINFO\", \"stdole::EXCEPINFO\") rename(\"OLE_HANDLE\", \"stdole::OLE_HANDLE\")";
    RyString strBase(m_dir.File("widget"));
    RyString strPath("C:\\Libs\\widget.tlb");
    WriteHeaderFile(strBase, strPath, pWidget, 0, *pStore);
    // The imports from the last to the first; stdole's package is named after the library.
    EXPECT_EQ(ReadFileBytes(m_dir.File("widget.h")),
              "#import \"C:\\Libs\\gears.tlb\" rename_namespace(\"Gears10\") raw_dispinterfaces " + strRename1 + " " +
                  strRename2 +
                  "\n"
                  "#import \"C:\\Windows\\System32\\stdole2.tlb\" rename_namespace(\"stdole20\") raw_dispinterfaces\n"
                  "#import \"C:\\Libs\\widget.tlb\" rename_namespace(\"Widget110\") raw_dispinterfaces " +
                  strRename1 + " " + strRename2 + "\n");
    // The defaults went into the profile, where the user changes them.
    char szRename[512];
    GetDefault("TLHImport", "Rename2", "", szRename);
    EXPECT_EQ(std::string(szRename), strRename2);
    SetDefault("TLHImport", "Rename1", "");
    // Changing the entries changes the next header: the text stored in the profile is used in
    // place of the built-in one.
    SetDefault("TLHImport", "Rename2", "rename(\"A\", \"stdole::A\")");
    // Gears10 imports nothing, so a single line is left, and the same base name shows that the
    // file is replaced, not appended to. The argument 1 adds raw_interfaces_only.
    WriteHeaderFile(strBase, strPath, pGears, 1, *pStore);
    EXPECT_EQ(ReadFileBytes(m_dir.File("widget.h")),
              "#import \"C:\\Libs\\widget.tlb\" rename_namespace(\"Gears10\") raw_dispinterfaces raw_interfaces_only "
              "rename(\"A\", \"stdole::A\")\n");
}

TEST_F(TlhTest, APackageImportingStdtypeRenamesNothing)
{
    RyPackage* pStdtype = NewPackage("StdType");
    RyPackage* pWidget = NewPackage("Widget110");
    // This import is what turns the renaming off: Widget110 got its rename clauses in the test
    // above, where it imported stdole20 and Gears10.
    pWidget->put_ImportPkg(pStdtype);
    RyString strBase(m_dir.File("w"));
    RyString strPath("widget.tlb");
    WriteHeaderFile(strBase, strPath, pWidget, 0);
    EXPECT_EQ(ReadFileBytes(m_dir.File("w.h")),
              "#import \"\" rename_namespace(\"StdType\") raw_dispinterfaces\n"
              "#import \"widget.tlb\" rename_namespace(\"Widget110\") raw_dispinterfaces\n");
    // A header that cannot be created is left unwritten.
    RyString strNoFolder(m_dir.File("none/w"));
    WriteHeaderFile(strNoFolder, strPath, pWidget, 0);
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(TlhTest, TheBatchFileCallsTheCompilerOfAnEmptyFolderAndTheCompileStartsNothing)
{
    RyString strBatch(m_dir.File("tlh.bat"));
    // Filled beforehand to show that the call sets the folder itself.
    RyString strDir("left over");
    RyString strBase("widgetimp");
    EXPECT_EQ(CreateTLHImportBatchFile(strBatch, strDir, strBase), 1);
    EXPECT_STREQ(strDir, "");
    // Call is needed for vcvars32.bat because a batch file started without it would not return to
    // the compiler line. The base name gets its .cpp extension here.
    EXPECT_EQ(ReadFileBytes(m_dir.File("tlh.bat")), "Call \"\\bin\\vcvars32.bat\"\n\"\\bin\\cl\" /c widgetimp.cpp\n");
    // 77 must survive: a compile that is not started has no exit code to give.
    DWORD dwExit = 77;
    RyString strCommand(m_dir.File("tlh.bat"));
    EXPECT_EQ(ExecuteTLHCompile(strCommand, &dwExit), 0);
    EXPECT_EQ(dwExit, 77u);

    RyString strNoFolder(m_dir.File("none/tlh.bat"));
    EXPECT_EQ(CreateTLHImportBatchFile(strNoFolder, strDir, strBase), 0);
    ASSERT_EQ(cb().messages.size(), 1u);
    EXPECT_EQ(cb().messages[0].iId, kMsgComImportFileNotCreated);
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 1);
}

TEST_F(TlhTest, TheMergedHeaderTakesTheImplementationFileInPlaceOfItsIncludeAndItsMapRegion)
{
    RyPackage* pWidget = NewPackage("Widget110");
    // Makes the source object that the merge stores its text in, so it has to come before
    // MergeTLHFile.
    ImportTLHFile(pWidget, nullptr);
    // The line ends are mixed: struct IWidget ends in a bare line feed and has to come out with
    // carriage return and line feed like the rest.
    WriteFileBytes(m_dir.File("widget.tlh"), "#pragma once\r\n"
                                             "namespace Widget110 {\r\n"
                                             "\r\n"
                                             "#pragma start_map_region\r\n"
                                             "dropped\r\n"
                                             "#pragma stop_map_region\r\n"
                                             "struct IWidget;\n"
                                             "#include \"c:\\out\\widget.tli\"\r\n"
                                             "}\r\n");
    WriteFileBytes(m_dir.File("widget.tli"), "#pragma once\r\n"
                                             "inline long IWidget::Size() {\r\n"
                                             "\r\n"
                                             "}\r\n");
    const std::string strTLI = "\r\ninline long IWidget::Size() {\r\n \r\n}\r\n";
    EXPECT_EQ(MergeTLHFile(RyString(m_dir.File("widget.tlh")), pWidget), 1);
    EXPECT_EQ(SourceText(pWidget), "#pragma once\r\n"
                                   "namespace Widget110 {\r\n"
                                   " " +
                                       strTLI + "struct IWidget;\r\n" + strTLI + "}\r\n");
    // The list of generated headers finds the package's header by its library's file name.
    WriteFileBytes(m_dir.File("widget.tlh"), "merged again\r\n");
    // other.tlh is not on disk; it is passed over because the package's library, widget.tlb, gives
    // the header name widget.tlh.
    GetGeneratedTLHFiles().push_back(RyString(m_dir.File("other.tlh")));
    GetGeneratedTLHFiles().push_back(RyString(m_dir.File("widget.tlh")));
    pWidget->put_UUID(RyString("5E7A000300004000800000000000E001"));
    pWidget->put_Version(1, 0);
    auto pStore = Registry({{"5E7A000300004000800000000000E001", "C:\\Libs\\widget.tlb"}});
    JnContainer<RyPackage> packages;
    packages.AddToTail(pWidget);
    EXPECT_EQ(MergeAllTLHFiles(packages, *pStore), 1);
    EXPECT_EQ(SourceText(pWidget), "merged again\r\n");
    // A header that is not there, and a package without the source object.
    EXPECT_EQ(MergeTLHFile(RyString(m_dir.File("gone.tlh")), pWidget), 0);
    // Returns 1 although Bare10 has no source object, so the result does not tell whether the text
    // was stored.
    EXPECT_EQ(MergeTLHFile(RyString(m_dir.File("widget.tlh")), NewPackage("Bare10")), 1);
}

TEST_F(TlhTest, RemovingTheGeneratedFilesTakesTheHeaderAndTheImplementationFile)
{
    TempDir dotted;
    std::string strFolder = dotted.File("out.d");
    ASSERT_TRUE(std::filesystem::create_directory(strFolder));
    for (const char* pszName : {"widget.tlh", "widget.tli", "widget.h", "gears"})
        WriteFileBytes(strFolder + "/" + pszName, "x");
    // Cutting "out.d/gears" at its last dot would give "out", and with .tlh added this very file,
    // which must therefore survive.
    WriteFileBytes(dotted.File("out.tlh"), "x");
    GetGeneratedTLHFiles().push_back(RyString(strFolder + "/widget.tlh"));
    GetGeneratedTLHFiles().push_back(RyString(strFolder + "/gears"));
    // A listed header that does not exist does not turn the result into 0.
    GetGeneratedTLHFiles().push_back(RyString(strFolder + "/missing.tlh"));
    EXPECT_EQ(RemoveAllImpFiles(), 1);
    EXPECT_FALSE(std::filesystem::exists(strFolder + "/widget.tlh"));
    EXPECT_FALSE(std::filesystem::exists(strFolder + "/widget.tli"));
    EXPECT_TRUE(std::filesystem::exists(strFolder + "/widget.h"));
    EXPECT_TRUE(std::filesystem::exists(strFolder + "/gears"));
    // A dot of the folder's name is no extension of the file.
    EXPECT_TRUE(std::filesystem::exists(dotted.File("out.tlh")));
}
