// The component manager's import entry points: the skip-defaults flag, the package list, and
// the message of an import that made nothing.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycmlistdata.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rypackage.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs the control import and the type library import on a file that is no type library and checks
// what each leaves behind: result 1, the failure message with the package name, the skip-defaults
// flag and the package list. Both entry points act on the fixture's one manager, so a call starts
// from the flag and list the call before it left. The second test asks the same manager for
// imported controls and expects an empty container.
constexpr const char* kFailed = "Errort importing package ";
} // namespace

class CmEntryTest : public CmpMgrTest {
protected:
    TempDir m_dir;
    RyTypeLibStore m_store{RyTypeLibSources{{}, {}}};
};

TEST_F(CmEntryTest, AFileThatIsNoLibraryGivesTheFailedLineAndTheLastCallSetsTheSkipFlag)
{
    WriteFileBytes(m_dir.File("junk.tlb"), "not a type library");
    RyCMListPkgData pkg;
    pkg.strFilePath = m_dir.File("junk.tlb").c_str();
    pkg.strVersion = "1.0";
    pkg.strTypeLibId = "{5E7A0009-0000-4000-8000-00000000D001}";
    RyCMListCtlData ctl;
    // Assigns just the base part, so the control data gets the package's path, version and library
    // id.
    static_cast<RyCMListData&>(ctl) = pkg;
    ctl.strTypeLibIdName = "5E7A000900004000800000000000D001";
    std::vector<RyString*> packages;
    // The flag goes 0, 1, 1, 0 over the four calls, because the library import passes the opposite
    // of the control import.
    for (int fSkip : {0, 1}) {
        m_pManager->get_newPackage(RyString("Kept"), nullptr);
        // The old text shows that the import replaces the message instead of appending to it.
        RyString strMessage("left over");
        EXPECT_EQ(m_pManager->ImportComponentControl(&ctl, RyString("Junk10"), 0, nullptr, fSkip, nullptr, nullptr,
                                                     nullptr, nullptr, &packages, strMessage, m_store),
                  1);
        EXPECT_EQ(strMessage.str(), std::string(kFailed) + "Junk10");
        EXPECT_EQ(m_pManager->fGetSkipDefaults(), fSkip);
        EXPECT_EQ(m_pManager->get_PackageList().iGetLength(), 1) << "a control's import keeps the list";
        EXPECT_EQ(m_pManager->ImportComponentTypeLib(&pkg, RyString("Junk"), 1, nullptr, !fSkip, nullptr, nullptr,
                                                     nullptr, nullptr, &packages, strMessage, m_store),
                  1);
        EXPECT_EQ(strMessage.str(), std::string(kFailed) + "Junk");
        EXPECT_EQ(m_pManager->fGetSkipDefaults(), !fSkip);
        EXPECT_EQ(m_pManager->get_PackageList().iGetLength(), 0);
    }
    EXPECT_TRUE(packages.empty());
    RyString strMessage;
    // Without package data the message still takes its name from the second argument.
    EXPECT_EQ(m_pManager->ImportComponentTypeLib(nullptr, RyString("None"), 0, nullptr, 1, nullptr, nullptr, nullptr,
                                                 nullptr, &packages, strMessage, m_store),
              1);
    EXPECT_EQ(strMessage.str(), std::string(kFailed) + "None");
}

TEST_F(CmEntryTest, NoStoredComponentIsAControlWhereNoneIsRegistered)
{
    JnContainer<RyComponent> controls;
    EXPECT_EQ(m_pManager->get_ImportedControls(controls, m_store), 1);
    EXPECT_EQ(controls.iGetLength(), 0);
}
