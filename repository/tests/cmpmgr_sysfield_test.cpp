// The COM import's configuration file, the COM system fields and their map by type id, the
// shipped file across a model's close and reopen, and registered type libraries read from a
// registration store.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "resources/ids/mainmenu.h"
#include "testsupport/tempdir.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryprogdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
using Strings = std::vector<std::string>;

// Exercises RyComponentManager's reading of the COM import configuration, its system fields by
// type id and its lookup of registered type libraries. The fixture writes a configuration file
// into a temporary folder and makes that the program folder, so that the manager reads the test's
// text. GetSysField leads from a type id through a shared map to a field, or to an interface when
// a package is given. Two tests drop the map with DeleteSysFieldMap before going on. The library
// lookups take their store as an argument.
void WriteText(const std::string& strPath, const std::string& strText)
{
    std::ofstream(strPath, std::ios::binary) << strText;
}

GUID Guid(const char* pszName)
{
    GUID guid{};
    RyCOMImport::FormatRyNameAsGUID(pszName, guid);
    return guid;
}

// A missing object gives "<null>", so a failed lookup shows up as a text mismatch instead of a
// null dereference.
std::string Name(JnObj* pObj) { return pObj ? pObj->pszGetName() : "<null>"; }
} // namespace

class CmSysFieldTest : public CmpMgrTest {
protected:
    // The kind decides how GetSysField treats the package: a COMWrapper is searched together with
    // its imports, a ServiceConnector alone. A null pszKind leaves the package without a kind.
    RyPackage* NewPackage(const char* pszName, const char* pszKind = "COMWrapper")
    {
        RyPackage* p = m_pManager->get_newPackage(RyString(pszName), nullptr);
        if (p && pszKind) p->CreateTriple(RyString(pszKind), pk_VERB_PkgTypeSys);
        return p;
    }
    // A program folder whose configuration file holds the text.
    void UseConfiguration(const std::string& strText)
    {
        WriteText(m_program.File("TarnComImport.cfg"), strText);
        RySetProgramDir(m_program.path().c_str());
    }
    static JnObj* FindPackage(const char* pszName)
    {
        return pk_TYPE_Package->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
    }

    TempDir m_program;
};

TEST_F(CmSysFieldTest, TypeIdLinesMapTheirLowSixteenBitsAndTheLaterLineWins)
{
    // Every field named in the file exists except Missing, so the null for 5 comes from the field
    // and the nulls for 0, 6 and 7 from the lines themselves.
    RyPackage* pPackage = NewPackage("Pkg");
    for (const char* pszName : {"Zero", "Wrapped", "Two", "First", "Later", "Tail"})
        ASSERT_TRUE(pPackage->get_newComField(RyString(pszName)));
    // A comment longer than any buffer whose tail would read as a type-id line.
    std::string strLongComment = "#" + std::string(126, 'x') + "7 Pkg.Tail";
    // 65536 is 0x10000 and maps as 0, 65538 is 0x10002 and maps as 2. The long comment has 127
    // characters before its tail, as many as a 128-byte line buffer takes, so reading it in pieces
    // would make "7 Pkg.Tail" a line of its own.
    UseConfiguration("# the fixture's configuration\n"
                     "ComFieldPkg Pkg\n"
                     "0 Pkg.Zero\n"
                     "65536 Pkg.Wrapped\n"
                     "65538 Pkg.Two\n"
                     "3 Pkg.First\n"
                     "3\tPkg.Later\n" +
                     strLongComment +
                     "\n"
                     "5 Pkg.Missing\n"
                     "6\n"
                     "ImportAttrib dual,restricted\n");
    EXPECT_EQ(Name(RyComponentManager::GetSysField(2, nullptr)), "Two");
    EXPECT_EQ(Name(RyComponentManager::GetSysField(3, nullptr)), "Later");
    EXPECT_EQ(RyComponentManager::GetSysField(0, nullptr), nullptr);
    EXPECT_EQ(RyComponentManager::GetSysField(5, nullptr), nullptr);
    EXPECT_EQ(RyComponentManager::GetSysField(7, nullptr), nullptr);
    EXPECT_EQ(RyComponentManager::GetSysField(6, nullptr), nullptr);
    // A later read maps every line again: the map keeps the newest.
    RyComponentManager::GetSysField(4, nullptr);
    // 4 has no line, so the lookup above misses and the file is read again; First passes by once
    // more before Later, and must not stay.
    EXPECT_EQ(Name(RyComponentManager::GetSysField(3, nullptr)), "Later");
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(CmSysFieldTest, ImportAttributesAndTheWordsOfAList)
{
    std::string strFake = "#" + std::string(126, 'x') + "ImportAttrib fake";
    UseConfiguration(strFake + "\nImportAttrib dual,hidden\nImportAttrib second\n");
    // The first matching line wins here, unlike the type ids. The key is cut off, the blank after
    // it stays, and the rest comes back in upper case.
    EXPECT_STREQ(RyComponentManager::ReadCfgLine(RyString("ImportAttrib")), " DUAL,HIDDEN");
    EXPECT_STREQ(RyComponentManager::ReadCfgLine(RyString("Missing")), "");
    struct Case {
        const char* pszList;
        const char* pszWord;
        int fIn;
    };
    // A whole word must match: hid is not found within HIDDEN. The word may be in lower case, as
    // hidden is found in " DUAL,HIDDEN", but the lower-case list "dual,hidden" gives no match for
    // dual. Commas and runs of blanks both separate words.
    const Case cases[] = {
        {" DUAL,HIDDEN", "hidden", 1}, {" DUAL,HIDDEN", "DUAL", 1},           {"dual,hidden", "dual", 0},
        {" DUAL,HIDDEN", "hid", 0},    {"DUAL  RESTRICTED", "restricted", 1}, {"", "dual", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RyComponentManager::fStringInString(RyString(c.pszList), c.pszWord), c.fIn)
            << c.pszList << " / " << c.pszWord;
    // Without the file nothing is read and nothing reported.
    RySetProgramDir(m_program.File("nowhere").c_str());
    EXPECT_STREQ(RyComponentManager::ReadCfgLine(RyString("ImportAttrib")), "");
    EXPECT_EQ(RyComponentManager::GetSysField(3, nullptr), nullptr);
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(CmSysFieldTest, TheDispatchTypeOfAPackageIsItsOwnOrAnImportedInterface)
{
    UseConfiguration("9 ComSysFields.IDispatch\n");
    ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
    RyPackage* pStdole = NewPackage("stdole");
    JnObj* pDispatch = pStdole->get_newInterface(RyString("IDispatch"))->GetBaseObj();
    JnObj* pUnknown = pStdole->get_newInterface(RyString("IUnknown"))->GetBaseObj();
    RyPackage* pLib = NewPackage("Lib");
    ASSERT_TRUE(pLib->put_ImportPkg(pStdole));
    RyPackage* pOwn = NewPackage("Own");
    JnObj* pOwnDispatch = pOwn->get_newInterface(RyString("IDispatch"))->GetBaseObj();
    EXPECT_EQ(RyComponentManager::GetSysField(VT_DISPATCH, pStdole->GetBaseObj()), pDispatch);
    // Lib has no IDispatch of its own, so the search goes on to the package it imports.
    EXPECT_EQ(RyComponentManager::GetSysField(VT_DISPATCH, pLib->GetBaseObj()), pDispatch);
    EXPECT_EQ(RyComponentManager::GetSysField(VT_UNKNOWN, pLib->GetBaseObj()), pUnknown);
    EXPECT_EQ(RyComponentManager::GetSysField(VT_DISPATCH, pOwn->GetBaseObj()), pOwnDispatch);
    // A package of no wrapped kind is searched alone.
    RyPackage* pPlain = NewPackage("Plain", "ServiceConnector");
    ASSERT_TRUE(pPlain->put_ImportPkg(pStdole));
    // The same import as Lib's has no effect here, and the lookup does not fall back to the field
    // mapped for id 9.
    EXPECT_EQ(RyComponentManager::GetSysField(VT_DISPATCH, pPlain->GetBaseObj()), nullptr);
    JnObj* pField = RyComponentManager::GetSysField(VT_DISPATCH, nullptr);
    ASSERT_TRUE(pField);
    EXPECT_EQ(pField->pkGetObjType(), pk_TYPE_Field);
}

TEST_F(CmSysFieldTest, TheSystemFieldsAreMadeWithTheirTypeTriples)
{
    UseConfiguration("");
    ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
    JnObj* pPackage = FindPackage("ComSysFields");
    ASSERT_TRUE(pPackage);
    // Ids 2 to 31 make 30, less 15, 27, 28 and 29, which get no field: 26.
    EXPECT_EQ(Targets(pPackage, pk_VERB_PkgFieldFld).size(), 26u);
    struct Case {
        unsigned short vt;
        const char* pszName;
        Strings typeSys, cType, comType;
    };
    const Case cases[] = {
        {VT_I2, "Short", {"Numeric"}, {"Integer"}, {"Short"}},
        {VT_BSTR, "BSTR", {"Variant"}, {"Varying"}, {"BSTR"}},
        {VT_DISPATCH, "IDispatch", {"Variant"}, {"Variant"}, {"IDispatch"}},
        {VT_UNKNOWN, "IUnknown", {"Variant"}, {"Variant"}, {"IUnknown"}},
        {VT_I1, "Char", {"Character"}, {"Char"}, {"Char"}},
        {VT_VOID, "void", {"Variant"}, {}, {"void"}},
        {VT_PTR, "Object", {"Object"}, {}, {}},
        {VT_LPWSTR, "LPWSTR", {"Variant"}, {"Varying"}, {"LPWSTR"}},
    };
    for (const Case& c : cases) {
        JnObj* pField = RyComponentManager::GetSysField(c.vt, nullptr);
        ASSERT_TRUE(pField) << c.pszName;
        EXPECT_EQ(Name(pField), c.pszName);
        EXPECT_EQ(pField->pobjGetScope(), pPackage);
        EXPECT_EQ(Targets(pField, pk_VERB_FldTypeSys), c.typeSys) << c.pszName;
        EXPECT_EQ(Targets(pField, pk_VERB_FldCSys), c.cType) << c.pszName;
        EXPECT_EQ(Targets(pField, pk_VERB_FldComTypeSys), c.comType) << c.pszName;
    }
    for (unsigned short vt : {15, 27, 28, 29, 1, 32}) EXPECT_EQ(RyComponentManager::GetSysField(vt, nullptr), nullptr);
    // What the map holds is not made again.
    ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
    EXPECT_EQ(Targets(pPackage, pk_VERB_PkgFieldFld).size(), 26u);
    EXPECT_TRUE(cb().messages.empty());
    // Without the package: reported, nothing made.
    RyComponentManager::DeleteSysFieldMap();
    EXPECT_EQ(RyComponentManager::CreateComponentSysFields(RyString()), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoComponentLibrary});
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 1);
}

TEST_F(CmSysFieldTest, TheShippedFileMapsEveryTypeIdToTheSameFieldAfterTheModelIsReopened)
{
    // The manager read the package's name from the file beside the program.
    EXPECT_STREQ(RyComponentManager::GetComFieldPkgName(), "ComSysFields");
    EXPECT_STREQ(RyComponentManager::InitComFieldPkgName(), "ComSysFields");
    ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyComponentManager::GetComFieldPkgName()), 1);
    std::vector<std::pair<unsigned short, std::string>> before;
    // Ids that have a field are kept as package and field name, since the JnObj pointers belong to
    // the model that is about to be closed.
    for (unsigned short vt = 2; vt < 32; ++vt)
        if (JnObj* pField = RyComponentManager::GetSysField(vt, nullptr))
            before.emplace_back(vt, std::string(pField->pobjGetScope()->pszGetName()) + "." + pField->pszGetName());
    ASSERT_EQ(before.size(), 26u);
    std::string strFile = m_dir.File("sysfields.mdl");
    JnOSFile target(strFile.c_str());
    ASSERT_TRUE(mdl().fSave(target, 1, 0));
    // The map and the manager are cleared while the old model still exists, so that neither
    // carries its objects over into the reopened one.
    RyComponentManager::DeleteSysFieldMap();
    m_pManager->ReSet();
    // Emptied in a step of its own: a reset with the new model as argument would open the file
    // while the old model is still alive.
    m_pMdl.reset();
    m_pMdl.reset(JnLocalMdl::pkOpen(strFile.c_str()));
    ASSERT_TRUE(m_pMdl);
    for (const auto& [vt, strName] : before) {
        JnObj* pField = RyComponentManager::GetSysField(vt, nullptr);
        ASSERT_TRUE(pField) << vt;
        EXPECT_EQ(std::string(pField->pobjGetScope()->pszGetName()) + "." + pField->pszGetName(), strName) << vt;
    }
    EXPECT_STREQ(RyComponentManager::ReadCfgLine(RyString("ImportAttrib")), "");
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(CmSysFieldTest, RegisteredVersionsAndFilesComeFromTheRegistrationStore)
{
    // there.tlb is created on disk while gone.tlb is just a name, which lets the path lookups tell
    // an existing file from a merely registered one.
    std::string strThere = m_program.File("there.tlb");
    WriteText(strThere, "x");
    std::string strGone = m_program.File("gone.tlb");
    // pszRest holds version, locale id and platform in that order, as in 3.0\7\win32 for version
    // 3.0 and locale 7.
    auto Key = [](const char* pszGuid, const char* pszRest) {
        return std::string("[HKEY_CLASSES_ROOT\\TypeLib\\{") + pszGuid + "}\\" + pszRest + "]\r\n";
    };
    auto Value = [](const std::string& strPath) { return "@=\"" + strPath + "\"\r\n"; };
    const char* pszTwo = "5E7A0002-0000-4000-8000-00000000F001";
    const char* pszTen = "5E7A0002-0000-4000-8000-00000000F002";
    const char* pszHex = "5E7A0002-0000-4000-8000-00000000F003";
    const char* pszLocales = "5E7A0002-0000-4000-8000-00000000F004";
    std::string strReg = "REGEDIT4\r\n" + Key(pszTwo, "1.0\\0\\win32") + Value(strGone) + Key(pszTwo, "2.0\\0\\win32") +
                         Value(strThere) + Key(pszTen, "2.10\\0\\win32") + Value(strThere) +
                         Key(pszHex, "1.a\\9\\win32") + Value(strThere) + Key(pszLocales, "3.0\\0\\win32") +
                         Value(strGone) + Key(pszLocales, "3.0\\7\\win32") + Value(strThere) +
                         Key(pszLocales, "3.0\\9\\win32") + Value(strGone);
    WriteText(m_program.File("test.reg"), strReg);
    RyTypeLibStore store{RyTypeLibSources{{}, {m_program.File("test.reg")}}};
    ASSERT_TRUE(store.problems().empty());
    auto G = [](const char* psz) {
        std::string str(psz);
        std::string strName;
        for (char c : str)
            if (c != '-') strName += c;
        return Guid(strName.c_str());
    };
    RyString strVersion;
    ASSERT_EQ(RyComponentManager::GetLatestVerOfTypeLib(G(pszTwo), strVersion, store), 1);
    EXPECT_STREQ(strVersion, "2.0");
    unsigned long ulMajor = 0, ulMinor = 0;
    ASSERT_EQ(RyComponentManager::GetLatestVerOfTypeLib(G(pszTen), ulMajor, ulMinor, store), 1);
    EXPECT_EQ(ulMajor, 2u);
    // The minor part of 2.10 is read as the decimal number 10, not as hex 16.
    EXPECT_EQ(ulMinor, 10u);
    EXPECT_STREQ(RyComponentManager::GetPathOfLatestPkgVer(G(pszTwo), store), strThere.c_str());
    EXPECT_STREQ(RyComponentManager::GetPathOfPkg(G(pszTwo), 1, 0, store), strGone.c_str()) << "the last one read";
    // Minor version 10 is found under the key 1.a, and further down under 2.10 for the package, so
    // both spellings count.
    EXPECT_STREQ(RyComponentManager::GetPathOfPkg(G(pszHex), 1, 10, store), strThere.c_str());
    // Of the files for locales 0, 7 and 9 the one that exists is chosen, though its key is neither
    // the first nor the last. Where none exists, as for 1.0 above, a registered path still comes
    // back.
    EXPECT_STREQ(RyComponentManager::GetPathOfPkg(G(pszLocales), 3, 0, store), strThere.c_str());
    // Nothing registered.
    const GUID unknown = Guid("5E7A000200004000800000000000F0FF");
    EXPECT_EQ(RyComponentManager::GetLatestVerOfTypeLib(unknown, ulMajor, ulMinor, store), 0);
    // ulMajor held 2 from the call above, so the failed lookup itself sets it to 0.
    EXPECT_EQ(ulMajor, 0u);
    EXPECT_STREQ(RyComponentManager::GetPathOfLatestPkgVer(unknown, store), "");
    EXPECT_STREQ(RyComponentManager::GetPathOfPkg(G(pszTwo), 4, 0, store), "");
    // A package names its library by UUID and version.
    RyPackage* pPackage = NewPackage("Ten");
    pPackage->put_UUID(RyString("5E7A000200004000800000000000F002"));
    pPackage->put_Version(2, 10);
    EXPECT_STREQ(RyComponentManager::GetPathOfPkg(pPackage, store), strThere.c_str());
    EXPECT_TRUE(cb().messages.empty());
}
