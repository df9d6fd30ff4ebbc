// The database pages of a Windows NT and a Java server's build options, on a copy of the
// bundled sample: each opens on its system's sheet, shows the build file's values or the
// defaults, and writes its keys to the system's data-access section.
#include "program/tests/inireader.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinrmtdbopts.h"
#include "program/gen/rmtsys/ryconversation.h"

#include "platform/rygui/rydialog.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/bldopts.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace {
using PageStep = std::function<void(RyDialogDriver& sheet, RyDialogDriver& page)>;

std::string Lower(std::string str)
{
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, and a plain char above 127 is negative where char is signed.
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

// The two tables run in parallel: index i names one option in both, its check box here and its key
// in the build file below. The tests rely on the order as well, since they expect the first four
// to be on by default and list the written values by position.
constexpr int kFlagIds[] = {kCtlOdbcPrimaryKey,       kCtlOdbcForeignKey,       kCtlOdbcDefaultValues,
                            kCtlOdbcCheckConstraints, kCtlOdbcNamedConstraints, kCtlOdbcTriggers};
constexpr const char* kFlagKeys[] = {"PrimaryKey",       "ForeignKey",       "DefaultValues",
                                     "CheckConstraints", "NamedConstraints", "Triggers"};

class RemoteDBOptsTest : public SampleTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the application is made on its Model(). If the start
        // fails, googletest skips the test body but still calls TearDown.
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped before the application was made.
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
    }
    // The sheet of the system opened, the step on its database page (after the system's other
    // pages); whether the sheet ran.
    void Run(const char* pszSystem, int cType, const char* pszPage, const PageStep& fnStep)
    {
        // Each call makes its own conversation, so what a later Run shows cannot come from an
        // earlier one's object. It is declared before the sheet, which holds its address, and so
        // outlives it.
        RyConversation system(pszSystem, cType);
        ScriptedUi ui;
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            EXPECT_EQ(d.Caption(), RyString("System Properties"));
            EXPECT_EQ(d.Count(2000), cType == 'N' ? 4 : 2);
            d.Choose(2000, pszPage);
            ASSERT_NE(pSheet->pkGetCurrentPage(), nullptr);
            EXPECT_EQ(pSheet->pkGetCurrentPage()->rkGetTitle(), RyString(pszPage));
            RyDialogDriver page(pSheet->pkGetCurrentPage(), [](const std::string& str) { ADD_FAILURE() << str; });
            fnStep(d, page);
            // A step that only looks leaves the sheet open; Cancel then ends it without saving.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        // Nothing is called on the sheet after this line and the script must be used up on the
        // next, so the constructor itself has to run the dialog, step included.
        JnWinBldOptsDialog sheet(m_pApp->pkMainFrame, &system, nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::string Key(const std::string& strSection, const char* pszKey)
    {
        for (const auto& [strName, strValue] : ReadWithConfigParser(BuildFile(), false))
            if (Lower(strName) == Lower(strSection + "/" + pszKey)) return strValue;
        return "<none>";
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(RemoteDBOptsTest, TheNTPageShowsItsDefaultsAndWritesItsKeysToTheSystemsODBCSection)
{
    Run("NTSRV", 'N', "NT DB Build", [&](RyDialogDriver&, RyDialogDriver& db) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(db.isChecked(kFlagIds[i]), i < 4) << kFlagKeys[i];
        EXPECT_EQ(db.Text(kCtlOdbcOwner).str(), "");
    });
    Run("NTSRV", 'N', "NT DB Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        db.Check(kCtlOdbcPrimaryKey, 0);
        db.Check(kCtlOdbcTriggers, 1);
        db.Type(kCtlOdbcOwner, "dbo");
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The defaults 1 1 1 1 0 0 with PrimaryKey cleared and Triggers set. The four boxes left alone
    // are written too.
    const char* apszWritten[] = {"0", "1", "1", "1", "0", "1"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Key("NTSRVWINNT ODBC", kFlagKeys[i]), apszWritten[i]) << kFlagKeys[i];
    EXPECT_EQ(Key("NTSRVWINNT ODBC", "ObjectsOwner"), "dbo");
    // The section without the system's name in front gets nothing.
    EXPECT_EQ(Key("ODBC", "Triggers"), "<none>");
    // Shown again; an owner longer than the field is shown cut to 32 characters.
    ASSERT_TRUE(
        RyWriteProfileString(BuildFile().c_str(), "NTSRVWINNT ODBC", "ObjectsOwner", std::string(40, 'o').c_str()));
    Run("NTSRV", 'N', "NT DB Build", [&](RyDialogDriver&, RyDialogDriver& db) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(db.isChecked(kFlagIds[i]), apszWritten[i][0] == '1') << kFlagKeys[i];
        EXPECT_EQ(db.Text(kCtlOdbcOwner).str(), std::string(32, 'o'));
    });
}

TEST_F(RemoteDBOptsTest, TheJDBCPageWritesItsSixKeysToTheSystemsJDBCSection)
{
    Run("JSRV", 'J', "JDBC build options", [&](RyDialogDriver& d, RyDialogDriver& db) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(db.isChecked(kFlagIds[i]), i < 4) << kFlagKeys[i];
        db.Check(kCtlOdbcForeignKey, 0);
        db.Check(kCtlOdbcNamedConstraints, 1);
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The defaults 1 1 1 1 0 0 with ForeignKey cleared and NamedConstraints set.
    const char* apszWritten[] = {"1", "0", "1", "1", "1", "0"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Key("JSRVJAVA JDBC", kFlagKeys[i]), apszWritten[i]) << kFlagKeys[i];
    // Unlike the NT page, this one writes no owner.
    EXPECT_EQ(Key("JSRVJAVA JDBC", "ObjectsOwner"), "<none>");
    Run("JSRV", 'J', "JDBC build options", [&](RyDialogDriver&, RyDialogDriver& db) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(db.isChecked(kFlagIds[i]), apszWritten[i][0] == '1') << kFlagKeys[i];
    });
}
