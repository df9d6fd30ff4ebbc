// A control's file imported through the control entry point: the package's picture from the
// file's icon, the control's picture from its registered toolbox bitmap, its threading, and the
// list of imported controls.
#include "repository/cmpmgr/rycmlistdata.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "testsupport/cmpmgr_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/rygui/ryguiapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Imports a copied control file straight through the component manager, with no wizard, and
// inspects the objects that result. Each test hands ImportWidget the registration text it wants;
// that writes a .reg file, builds a store over it and runs the import. The same store then answers
// get_ImportedControls, so the import has to come first.
std::string Fixture(const char* pszName) { return std::string(TARN_TYPELIB_FIXTURES) + "/" + pszName; }
} // namespace

class ComImportControlTest : public CmpMgrTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the calls below use its metadata.
        CmpMgrTest::SetUp();
        TarnEnsureGuiTestApplication();
        // The control's picture is made through the picture service, as the program installs it.
        RyInstallQtServices();
        auto* pAdmin = new JnUser("Admin", "", 77, -1);
        meta().Users().Add(pAdmin, pAdmin->iGetId());
        ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
        // The files are copied so that the store's search directory, the entry's path and the
        // registered bitmap path all lie in the temporary directory.
        for (const char* pszFile : {"widgets.ocx", "gears.tlb"})
            WriteFileBytes(m_dir.File(pszFile), ReadFileBytes(Fixture(pszFile)));
    }
    // Imports the control's file with the registration file's text; the import's message.
    std::string ImportWidget(const std::string& strReg)
    {
        WriteFileBytes(m_dir.File("widgets.reg"), "REGEDIT4\n\n" + strReg);
        // Kept in a member because the tests query the same store after this returns. It is
        // declared after m_dir, so it is destroyed before the directory.
        m_pStore = std::make_unique<RyTypeLibStore>(
            RyTypeLibSources{{m_dir.path(), TARN_TYPELIB_DIR}, {m_dir.File("widgets.reg")}});
        RyCMListCtlData entry;
        entry.strFilePath = m_dir.File("widgets.ocx").c_str();
        entry.strVersion = "1.5";
        // The same id twice: in registry form, then as its 32 digits without braces and dashes.
        entry.strTypeLibId = "{5E7A0001-0000-4000-8000-00000000B001}";
        entry.strTypeLibIdName = "5E7A000100004000800000000000B001";
        entry.eLanguage = RyPackage::eWinC;
        std::vector<RyString*> packages;
        RyString strMessage;
        // The null arguments stand where the wizard passes its parent window and progress writers,
        // so the import must run without them.
        EXPECT_EQ(m_pManager->ImportComponentControl(&entry, RyString("Widgets"), 0, nullptr, 1, nullptr, nullptr,
                                                     nullptr, nullptr, &packages, strMessage, *m_pStore),
                  1);
        for (RyString* p : packages) delete p;
        return strMessage.str();
    }
    // The package's name carries the version without its dot: "Widgets" at "1.5" is found as
    // "Widgets15".
    static JnObj* Widgets() { return RyComponentManager::FindObject(pk_TYPE_Package, RyString("Widgets15"), nullptr); }
    TempDir m_dir;
    std::unique_ptr<RyTypeLibStore> m_pStore;
};

TEST_F(ComImportControlTest, TheControlGetsItsToolboxBitmapItsThreadingAndIsListed)
{
    // The class's registered bitmap is the file's bitmap resource 5.
    const std::string strKey = "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}";
    // strKey has no closing bracket, so each use adds its own subkey and then closes the section.
    // The number after the comma selects the bitmap resource.
    std::string strMessage =
        ImportWidget(strKey + "\\ThreadingModel]\n@=\"apartment\"\n\n" + strKey + "\\ToolboxBitmap32]\n@=\"" +
                     m_dir.File("widgets.ocx") + ",5\"\n\n" + strKey + "\\Control]\n");
    EXPECT_NE(strMessage.find("\tImported Control: Widget\r\n"), std::string::npos) << strMessage;
    JnObj* pPackage = Widgets();
    ASSERT_TRUE(pPackage);
    RyString strName;
    EXPECT_TRUE(pPackage->LoadPicture(strName, 32, 32, 0, 0)) << "the package's picture from the file's icon";
    EXPECT_EQ(strName.str(), m_dir.File("widgets.ocx"));

    JnObj* pWidget = RyComponentManager::FindObject(pk_TYPE_Component, RyString("Widget"), pPackage);
    ASSERT_TRUE(pWidget);
    EXPECT_TRUE(pWidget->LoadPicture(strName, 32, 32, 0, 0));
    EXPECT_EQ(strName.str(), m_dir.File("widgets.ocx"));
    // The registered text "apartment" has to arrive as the enumeration value.
    EXPECT_EQ(RyComponent(m_pManager, pWidget).get_ThreadingModel(), RyComponent::eApartment);
    JnObj* pPlain = RyComponentManager::FindObject(pk_TYPE_Component, RyString("Plain"), pPackage);
    ASSERT_TRUE(pPlain);
    EXPECT_FALSE(pPlain->LoadPicture(strName, 32, 32, 0, 0)) << "a class without a toolbox bitmap";

    JnContainer<RyComponent> controls;
    // A return of 0 goes with a filled list; the test below gets 1 with an empty one.
    EXPECT_EQ(m_pManager->get_ImportedControls(controls, *m_pStore), 0);
    ASSERT_EQ(controls.iGetLength(), 1);
    // Compared by pointer: the list must lead to the very object found in the package, not to an
    // equal one.
    EXPECT_EQ(controls.PeekHead()->GetBaseObj(), pWidget);
    controls.FlushData();
}

TEST_F(ComImportControlTest, WithoutRegisteredControlsTheListStaysEmpty)
{
    // The file and its classes are the same as above, and only the registration is absent, so the
    // empty list must come from the registry side.
    ImportWidget("");
    ASSERT_TRUE(Widgets());
    JnContainer<RyComponent> controls;
    EXPECT_EQ(m_pManager->get_ImportedControls(controls, *m_pStore), 1);
    EXPECT_EQ(controls.iGetLength(), 0);
}
