// The pages of a remote system's sheet (a System i system's configuration and build pages, an
// HP-UX system's and a Java server's) on a copy of the bundled sample in the started program:
// what each shows for a new or a stored system, what it refuses or corrects and what it writes
// into the model build file, read back by Python's configparser.
#include "program/tests/inireader.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwinas400pages.h"
#include "program/genui/bldprops/jnwinntpages.h"
#include "program/genui/bldprops/jnwinunixpages.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/genlst.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"

#include "platform/rygui/rydialog.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hands a complaint of the page's driver to googletest as a failure that does not stop the step.
void Fail(const std::string& str) { ADD_FAILURE() << str; }

std::string Lower(std::string str)
{
    // Through unsigned char, because std::tolower takes only EOF and values an unsigned char can
    // hold.
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

// Unlike a fixture that starts the program in SetUp, this one leaves it to the test: keys that the
// program should find already stored are put in with Write, and only then comes Start. RunPage
// drives one page of one system's sheet, and Key reads the result from the build file.
class RemotePagesTest : public SampleTest {
protected:
    void TearDown() override
    {
        // Tests also call this themselves, followed by Start, to restart the program on the same
        // build file. The reset leaves a null pointer, so a further call does nothing.
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
    }
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(OpenGenListByCommand(m_pApp->pkMainFrame), nullptr);
    }
    static RyConversation* System(const char* pszName, const char* pszPlatform = "AS400")
    {
        // Looks the system up before adding it, so asking twice for a name within a test gives the
        // same system and not a second one. The manager keeps the object; callers do not delete
        // it.
        RyConversationManager* pManager = pkGetConversationManager(0);
        if (RyConversation* pConv = pManager->pkFindConversation(pszName, pszPlatform)) return pConv;
        return pManager->pkAddSystem(pszName, pszPlatform, 1);
    }
    // The pages a system's sheet lists, in order.
    static std::vector<std::string> PagesOf(int cSystemType)
    {
        // Keyed by the letter of the system type. An unknown letter gives an empty list, which
        // makes the comparison in RunPage fail for a sheet that has pages.
        switch (cSystemType) {
        case 'A': return {"System i Configuration", "System i Build"};
        case 'U': return {"HPUX Configuration", "HPUX Build"};
        case 'J': return {"Java build configuration", "JDBC build options"};
        case 'N': return {"NT Configuration", "NT Build", "NT C++ Build", "NT DB Build"};
        default: return {};
        }
    }
    // The system's sheet; the step acts on it with the named page shown.
    void RunPage(RyConversation* pConv, const char* pszPage,
                 const std::function<void(RyDialogDriver& sheet, RyDialogDriver& page)>& fnStep)
    {
        // The step and the page list both need a real system, so a null one ends the helper here.
        ASSERT_NE(pConv, nullptr);
        ScriptedUi ui;
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            // The sheet's pages in the order they were made (the list shows them sorted).
            std::vector<std::string> made;
            for (JnWinPropertyPage* pPage : pSheet->rkGetPages()) made.push_back(pPage->rkGetTitle().str());
            EXPECT_EQ(made, PagesOf(pConv->cSystemType()));
            EXPECT_EQ(d.Count(2000), static_cast<int>(made.size()));
            // The page is chosen by its title, because its place in the sorted list differs from
            // the order in which the pages were made.
            d.Choose(2000, pszPage);
            ASSERT_NE(pSheet->pkGetCurrentPage(), nullptr);
            RyDialogDriver page(pSheet->pkGetCurrentPage(), Fail);
            fnStep(d, page);
            // A step that pressed OK and was refused, or that only looked, leaves the sheet open.
            // Cancel closes it, so text typed after the last accepted OK is not saved.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        // The constructor runs the whole dialog, and with it the step above; by the next line the
        // script must have been used up.
        JnWinBldOptsDialog sheet(m_pApp->pkMainFrame, pConv, JnWinBldOptsDialog::kGeneral);
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::string Key(const std::string& strSection, const char* pszKey)
    {
        for (const auto& [strName, strValue] : ReadWithConfigParser(BuildFile(), false))
            if (Lower(strName) == Lower(strSection + "/" + pszKey)) return strValue;
        return "<none>";
    }
    void Write(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        ASSERT_TRUE(RyWriteProfileString(BuildFile().c_str(), pszSection, pszKey, pszValue));
    }
    // The id stays until another message replaces it. To show that a refusal logged nothing, a
    // test therefore notes it before pressing OK and compares afterwards.
    int LastMessage() const { return m_pApp->pkErrStore->GetLastErrorId(); }
    // A running total, so it tells something only against a count taken earlier. The cast needs
    // the scripted modal service to be the current one, which is why the tests call this from
    // within a RunPage step.
    static int Beeps() { return dynamic_cast<RyScriptedModalService*>(RyGetModalService())->iBeeps; }

    std::unique_ptr<JnProgramApp> m_pApp;
};

} // namespace

TEST_F(RemotePagesTest, TheConfigurationPageKeepsThePortInItsRange)
{
    Start();
    struct Case {
        const char* pszSystem;
        const char* pszTyped; // null: as shown
        int iMessage;         // 0: taken
        const char* pszStored;
    };
    // The limits are tried from both sides: 1199 is refused and 1200 taken, 65000 is taken and
    // 65001 refused. A refused entry ends in RunPage's Cancel, so the file keeps the 0 of a new
    // system. Typing "x" leaves the 1205 already shown, while the empty text really clears the
    // field.
    const Case cases[] = {
        {"NEW", nullptr, 0, "1205"}, // a new system's port 0 shows 1205
        {"LOW", "1199", kMsgAS400PortRange, "0"},
        {"HIGH", "65001", kMsgAS400PortRange, "0"},
        {"FIRST", "1200", 0, "1200"},
        {"LAST", "65000", 0, "65000"},
        {"EMPTY", "", kMsgAS400PortMissing, "0"},
        {"LETTER", "x", 0, "1205"},    // the field takes digits only
        {"SYS10", "08080", 0, "8080"}, // a leading zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSystem);
        // Each row has a system of its own, so the 1205 expected below is the default and not a
        // port stored by the row before.
        RunPage(System(c.pszSystem), "System i Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
            EXPECT_EQ(page.Text(kCtlAS400ConfigSystem), RyString(c.pszSystem));
            EXPECT_EQ(page.Text(kCtlAS400Port), RyString("1205"));
            if (c.pszTyped) page.Type(kCtlAS400Port, c.pszTyped);
            const int iBeeps = Beeps();
            d.Press(IDOK);
            // The sheet closes exactly when the port is taken; a refusal keeps it open, logs its
            // message and beeps.
            EXPECT_EQ(d.isEnded(), c.iMessage == 0);
            if (c.iMessage) {
                EXPECT_EQ(LastMessage(), c.iMessage);
                EXPECT_GT(Beeps(), iBeeps);
            }
        });
        // The section is the system's name with the platform word joined on and no space between,
        // as in "NEWAS400 configuration".
        EXPECT_EQ(Key(std::string(c.pszSystem) + "AS400 configuration", "Port Number"), c.pszStored);
    }
}

TEST_F(RemotePagesTest, TheConfigurationPageWritesItsFieldsAndSealsThePassword)
{
    // These go in before Start so that the program meets them as stored values: a code page that
    // is not in the list, and a user name to be emptied later.
    Write("UNLISTEDAS400 configuration", "Code Page", "999");
    Write("BOBAS400 configuration", "Protocol", "TCPIP");
    Write("BOBAS400 configuration", "User", "BOB");
    Start();
    // A code page the list does not hold shows and saves the first entry.
    RunPage(System("UNLISTED"), "System i Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        // With 74 entries the last index is 73, which the next line checks by its text.
        ASSERT_EQ(page.Count(kCtlAS400CodePage), 74);
        EXPECT_EQ(page.ItemText(kCtlAS400CodePage, 73), RyString("Pre 5.5 500/850(SG-2)ANSI"));
        EXPECT_EQ(page.ItemText(kCtlAS400CodePage, page.CurrentIndex(kCtlAS400CodePage)),
                  RyString("1140/1252 English (United States)"));
        d.Press(IDOK);
    });
    // Pressing OK alone replaced the stored 999 with the number of the first entry, although
    // nobody touched the list.
    EXPECT_EQ(Key("UNLISTEDAS400 configuration", "Code Page"), "101");

    // Names in upper case, cut to their fields; a chosen code page; the password sealed.
    const std::string strLong(5000, 'q');
    RunPage(System("SYSI"), "System i Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlAS400JobDescName), RyString("TARN"));
        EXPECT_EQ(page.Text(kCtlAS400JobDescLib), RyString("TARN721"));
        EXPECT_EQ(page.Text(kCtlAS400User), RyString(""));
        page.Type(kCtlAS400JobDescName, "nightly");
        page.Type(kCtlAS400JobDescLib, strLong.c_str());
        page.Type(kCtlAS400User, "builder");
        page.Type(kCtlAS400Password, "Pa55-w0rd!");
        page.Choose(kCtlAS400CodePage, "0930/0932 Japanese-Katakana");
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The library stands first, then "/" and the name. The 5000 typed letters are cut to ten and
    // put in upper case.
    EXPECT_EQ(Key("SYSIAS400 configuration", "Job Description"), "QQQQQQQQQQ/NIGHTLY");
    EXPECT_EQ(Key("SYSIAS400 configuration", "Code Page"), "201");
    EXPECT_EQ(Key("SYSIAS400 configuration", "Protocol"), "TCPIP");
    EXPECT_EQ(Key("SYSIAS400 configuration", "User"), "BUILDER");
    const std::string strSealed = Key("SYSIAS400 configuration", "Password");
    EXPECT_NE(strSealed, "<none>");
    EXPECT_EQ(strSealed.find("Pa55-w0rd!"), std::string::npos);
    // The search covers every regular file beside and below the model copy, not the build file
    // alone, so the clear password would also be found in a log or a saved model there. The files
    // are read as binary to compare their bytes unchanged.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(Model()).parent_path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(strBytes.find("Pa55-w0rd!"), std::string::npos) << entry.path();
    }
    // Opened again, the page shows what it stored; an emptied user is written empty.
    RunPage(System("SYSI"), "System i Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlAS400JobDescName), RyString("NIGHTLY"));
        // The sealing can be undone: the page shows the password as it was typed.
        EXPECT_EQ(page.Text(kCtlAS400Password), RyString("Pa55-w0rd!"));
        EXPECT_EQ(page.ItemText(kCtlAS400CodePage, page.CurrentIndex(kCtlAS400CodePage)),
                  RyString("0930/0932 Japanese-Katakana"));
        page.Type(kCtlAS400User, "");
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("SYSIAS400 configuration", "User"), "");
    RunPage(System("BOB"), "System i Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlAS400User), RyString("BOB"));
        page.Type(kCtlAS400User, "");
        d.Press(IDOK);
    });
    // The same for a user that was already in the file before the program started.
    EXPECT_EQ(Key("BOBAS400 configuration", "User"), "");

    // A "/" in a name beeps and keeps the page, with no message.
    RunPage(System("SLASH"), "System i Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        page.Type(kCtlAS400JobDescLib, "A/B");
        const int iBeeps = Beeps();
        // Taken before OK, since an earlier message may still be the last one; an unchanged id
        // shows that this refusal added none.
        const int iLast = LastMessage();
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_GT(Beeps(), iBeeps);
        EXPECT_EQ(LastMessage(), iLast);
    });
    // The key holds the default library and name although OK was refused, and nothing of "A/B"
    // reached it.
    EXPECT_EQ(Key("SLASHAS400 configuration", "Job Description"), "TARN721/TARN");
}

TEST_F(RemotePagesTest, TheBuildPageWritesTheJobKeysAndTheActiveSystem)
{
    // Another system is active from the start, so the test can tell "left alone" from "cleared"
    // when the box is unchecked.
    Write("RemoteAS400", "Active system", "ACTIVE");
    Start();
    // The stored values, a refused queue and priority, then names in upper case.
    RunPage(System("JOBS"), "System i Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlAS400BuildSystem), RyString("JOBS"));
        EXPECT_EQ(page.Text(kCtlAS400BldJobQueue), RyString("QBATCH"));
        EXPECT_EQ(page.Text(kCtlAS400BldJobQueueLib), RyString("QGPL"));
        EXPECT_EQ(page.Text(kCtlAS400BldPriority), RyString("5"));
        EXPECT_FALSE(page.isChecked(kCtlAS400BldActive));
        struct Refused {
            int iControl;
            const char* pszText;
        };
        // One bad value for each entry: a "/" in the queue, an empty library, a "(" in the
        // description, and the priorities just outside the range, 0 and 10. The 9 typed after the
        // loop is taken.
        const Refused refused[] = {{kCtlAS400BldJobQueue, "Q/BATCH"},
                                   {kCtlAS400BldJobQueueLib, ""},
                                   {kCtlAS400BldJobDesc, "A(B"},
                                   {kCtlAS400BldPriority, "0"},
                                   {kCtlAS400BldPriority, "10"}};
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.pszText);
            // The old text is kept and put back at the end of each round. Otherwise the bad value
            // would stay on the page, and the next refusal could be due to it and not to the field
            // under test.
            const RyString strBefore = page.Text(r.iControl);
            page.Type(r.iControl, r.pszText);
            const int iBeeps = Beeps();
            const int iLast = LastMessage();
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            EXPECT_GT(Beeps(), iBeeps);
            EXPECT_EQ(LastMessage(), iLast);
            page.Type(r.iControl, strBefore.c_str());
        }
        page.Type(kCtlAS400BldJobQueue, "nightq");
        page.Type(kCtlAS400BldJobDescLib, std::string(5000, 'l').c_str());
        page.Type(kCtlAS400BldPriority, "9");
        page.Check(kCtlAS400BldHoldJob, 1);
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    EXPECT_EQ(Key("JOBSAS400 build", "jobqueue"), "NIGHTQ");
    // Cut to ten characters and put in upper case, like the names on the configuration page.
    EXPECT_EQ(Key("JOBSAS400 build", "jobdesclib"), "LLLLLLLLLL");
    // This field was given "A(B" in the loop and then restored, so the default is what gets saved.
    EXPECT_EQ(Key("JOBSAS400 build", "jobdesc"), "TARN");
    EXPECT_EQ(Key("JOBSAS400 build", "priority"), "9");
    EXPECT_EQ(Key("JOBSAS400 build", "holdjob"), "1");
    // Unchecked on a system that was not active, the active system stays.
    EXPECT_EQ(Key("RemoteAS400", "Active system"), "ACTIVE");

    // The active system unchecked: no active system.
    RunPage(System("ACTIVE"), "System i Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_TRUE(page.isChecked(kCtlAS400BldActive));
        page.Check(kCtlAS400BldActive, 0);
        d.Press(IDOK);
    });
    // The key stays in the file with an empty value; it is not removed.
    EXPECT_EQ(Key("RemoteAS400", "Active system"), "");

    // The default system, made active, writes the section of the platform word alone.
    RunPage(System(""), "System i Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        // The default system has an empty name and is shown under this label. The label is what
        // "Active system" stores, but the section is built from the empty name, giving "AS400
        // build" and not "[Default AS/400]AS400 build".
        EXPECT_EQ(page.Text(kCtlAS400BuildSystem), RyString("[Default AS/400]"));
        page.Check(kCtlAS400BldActive, 1);
        page.Type(kCtlAS400BldJobDesc, "dflt");
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("RemoteAS400", "Active system"), "[Default AS/400]");
    EXPECT_EQ(Key("AS400 build", "jobdesc"), "DFLT");
    EXPECT_EQ(Key("[Default AS/400]AS400 build", "jobdesc"), "<none>");

    // Restarted, the pages show what was stored.
    TearDown();
    // The new program instance has only the files to go by, so the values below must come from
    // there and not from a system kept in memory.
    Start();
    RunPage(System("JOBS"), "System i Build", [&](RyDialogDriver&, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlAS400BldJobQueue), RyString("NIGHTQ"));
        EXPECT_EQ(page.Text(kCtlAS400BldPriority), RyString("9"));
        EXPECT_TRUE(page.isChecked(kCtlAS400BldHoldJob));
    });
}

TEST_F(RemotePagesTest, TheHpuxPagesShowTheDefaultsAndSavingMakesTheSystemActive)
{
    Start();
    // A new system comes with a user, path and program filled in; its password is empty.
    RunPage(System("UNIX1", "HPUX"), "HPUX Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlHPUXSystem), RyString("UNIX1"));
        EXPECT_EQ(page.Text(kCtlHPUXUserId), RyString("userx"));
        EXPECT_EQ(page.Text(kCtlHPUXPath), RyString("/usr/marrow/comms/bin/"));
        EXPECT_EQ(page.Text(kCtlHPUXProgram), RyString("dispatch"));
        EXPECT_EQ(page.Text(kCtlHPUXPassword), RyString(""));
        page.Type(kCtlHPUXUserId, std::string(5000, 'u').c_str());
        page.Type(kCtlHPUXPassword, "hp-Secret1");
        page.Type(kCtlHPUXDbName, "orders");
        page.Type(kCtlHPUXDbPassword, "db-Secret2");
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The step touched no box for this: saving the page is enough to make the system active.
    EXPECT_EQ(Key("RemoteHPUX", "Active System"), "UNIX1");
    // Cut to 32 characters, and left in lower case, unlike the names of a System i.
    EXPECT_EQ(Key("UNIX1HPUX configuration", "UserId"), std::string(32, 'u'));
    // The database name is typed on the configuration page but kept in the system's build section.
    EXPECT_EQ(Key("UNIX1HPUX build", "dbname"), "orders");
    // The whole file is searched, so neither password may stand in clear under any key.
    for (const char* pszClear : {"hp-Secret1", "db-Secret2"})
        EXPECT_EQ(ReadFileBytes(BuildFile()).find(pszClear), std::string::npos) << pszClear;
    RunPage(System("UNIX1", "HPUX"), "HPUX Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        page.Type(kCtlHPUXCppOptions, "-O2 +DD64");
        page.Type(kCtlHPUXLinkOptions, "-lm");
        page.Type(kCtlHPUXApplRoot, "/opt/orders");
        page.Check(kCtlHPUXDebug, 1);
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("UNIX1HPUX build", "c++compopts"), "-O2 +DD64");
    EXPECT_EQ(Key("UNIX1HPUX build", "link options"), "-lm");
    EXPECT_EQ(Key("UNIX1HPUX build", "Debug"), "1");
    EXPECT_EQ(Key("UNIX1HPUX build", "appldir"), "/opt/orders");
    // A second system saved becomes the active one.
    RunPage(System("UNIX2", "HPUX"), "HPUX Configuration", [&](RyDialogDriver& d, RyDialogDriver&) { d.Press(IDOK); });
    // UNIX2 was saved without a change, and that alone took the place of UNIX1.
    EXPECT_EQ(Key("RemoteHPUX", "Active System"), "UNIX2");
    // Restarted, the system is listed again and shows what was stored, the passwords opened.
    TearDown();
    Start();
    // Both passwords are shown as typed, which means they can be opened again by a later run of
    // the program and not only by the one that sealed them.
    RunPage(System("UNIX1", "HPUX"), "HPUX Configuration", [&](RyDialogDriver&, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlHPUXPassword), RyString("hp-Secret1"));
        EXPECT_EQ(page.Text(kCtlHPUXDbPassword), RyString("db-Secret2"));
        EXPECT_EQ(page.Text(kCtlHPUXDbName), RyString("orders"));
    });
}

TEST_F(RemotePagesTest, TheJavaPageCorrectsItsNumbersAndWritesBothKeysAtLoad)
{
    Start();
    struct Case {
        const char* pszBuffer;
        const char* pszPort;
        const char* pszBufferStored;
        const char* pszPortStored;
    };
    // A buffer outside 50 to 16384 moves to the nearer limit: 49 becomes 50 and 16385 becomes
    // 16384. A port outside 1024 to 65535 goes back to 2001 from either side. An emptied buffer
    // gives the default 512, whereas "x" gives 50. "08080" is read as a decimal number, not an
    // octal one.
    const Case cases[] = {
        {"49", "1023", "50", "2001"},    {"16385", "65536", "16384", "2001"},  {"", "", "512", "2001"},
        {"50", "1024", "50", "1024"},    {"16384", "65535", "16384", "65535"}, {"x", "x", "50", "2001"},
        {"512", "08080", "512", "8080"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A new system for each row, JSRV1 to JSRV7, so each page opens with the defaults. JSRV1
        // is opened once more after the loop.
        const std::string strSystem = "JSRV" + std::to_string(++i);
        SCOPED_TRACE(strSystem);
        RunPage(System(strSystem.c_str(), "JAVA"), "Java build configuration",
                [&](RyDialogDriver& d, RyDialogDriver& page) {
                    EXPECT_EQ(page.Text(kCtlJavaCfgSystem).str(), strSystem);
                    EXPECT_EQ(page.Text(kCtlJavaCfgPort), RyString("2001"));
                    EXPECT_EQ(page.Text(kCtlJavaCfgBuffer), RyString("512"));
                    // Both keys are written back when the page loads.
                    EXPECT_EQ(Key(strSystem + "JAVA configuration", "Port Number"), "2001");
                    EXPECT_EQ(Key(strSystem + "JAVA configuration", "Buffer Size"), "512");
                    page.Type(kCtlJavaCfgBuffer, c.pszBuffer);
                    page.Type(kCtlJavaCfgPort, c.pszPort);
                    page.Type(kCtlJavaCfgPassword, "jdbc-Secret3");
                    d.Press(IDOK);
                    // The page never refuses a number in these rows; it corrects it and closes.
                    EXPECT_TRUE(d.isEnded());
                });
        EXPECT_EQ(Key(strSystem + "JAVA configuration", "Buffer Size"), c.pszBufferStored);
        EXPECT_EQ(Key(strSystem + "JAVA configuration", "Port Number"), c.pszPortStored);
    }
    EXPECT_EQ(ReadFileBytes(BuildFile()).find("jdbc-Secret3"), std::string::npos);
    // The tip line follows the focus.
    RunPage(System("JSRV1", "JAVA"), "Java build configuration", [&](RyDialogDriver&, RyDialogDriver& page) {
        // The driver gives the page as a plain dialog; the cast reaches its focus handler, which
        // the test calls directly in place of moving the focus.
        auto* pPage = dynamic_cast<RyWinJavaCfgDlg*>(page.Dialog());
        ASSERT_NE(pPage, nullptr);
        pPage->EditFocusChg(kCtlJavaCfgBuffer, 1);
        EXPECT_EQ(page.Text(kCtlJavaCfgTip), RyString("Each source file is sent in increments of this size."));
        // A control without a tip empties the line, so the text of the control before it does not
        // linger.
        pPage->EditFocusChg(kCtlJavaCfgDebug, 1);
        EXPECT_EQ(page.Text(kCtlJavaCfgTip), RyString(""));
        // The password typed in the first row, shown in clear when the page opens again.
        EXPECT_EQ(page.Text(kCtlJavaCfgPassword), RyString("jdbc-Secret3"));
    });
}

TEST_F(RemotePagesTest, TheNtBuildPageShowsItsPrioritiesAndWritesThemAsNumbers)
{
    // One stored number for each list: 12 is among the 15 build priorities, 20 is not, and 1 is
    // the number of an execution priority that is shown by name.
    Write("STOREDWINNT build", "ODBCBldPriority", "12");
    Write("STOREDWINNT build", "BuildQuePriority", "20");
    Write("STOREDWINNT build", "NTExecutionPriority", "1");
    Write("RemoteWINNT", "Active system", "STORED");
    Start();
    RunPage(System("FRESH", "WINNT"), "NT Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlNTBldSystem), RyString("FRESH"));
        ASSERT_EQ(page.Count(kCtlNTBldDbPriority), 15);
        EXPECT_EQ(page.ItemText(kCtlNTBldDbPriority, page.CurrentIndex(kCtlNTBldDbPriority)), RyString("7"));
        EXPECT_EQ(page.ItemText(kCtlNTBldFnPriority, page.CurrentIndex(kCtlNTBldFnPriority)), RyString("7"));
        ASSERT_EQ(page.Count(kCtlNTBldExecPriority), 4);
        EXPECT_EQ(page.ItemText(kCtlNTBldExecPriority, 0), RyString("REALTIME_PRIORITY"));
        EXPECT_EQ(page.ItemText(kCtlNTBldExecPriority, page.CurrentIndex(kCtlNTBldExecPriority)),
                  RyString("NORMAL_PRIORITY"));
        EXPECT_FALSE(page.isChecked(kCtlNTBldActive));
        page.Type(kCtlNTBldSourceDir, "src");
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    EXPECT_EQ(Key("FRESHWINNT build", "ODBCBldPriority"), "7");
    EXPECT_EQ(Key("FRESHWINNT build", "BuildQuePriority"), "7");
    // The list shows words but the file holds a number: NORMAL_PRIORITY is written as 3, and a
    // stored 1 is shown below as REALTIME_PRIORITY.
    EXPECT_EQ(Key("FRESHWINNT build", "NTExecutionPriority"), "3");
    EXPECT_EQ(Key("FRESHWINNT build", "srvsrcdir"), "src");
    // FRESH was saved with its box unchecked, which leaves another system's active state alone.
    EXPECT_EQ(Key("RemoteWINNT", "Active system"), "STORED");
    // Stored values: "12" is listed, "20" is not; the active system unchecked.
    RunPage(System("STORED", "WINNT"), "NT Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.ItemText(kCtlNTBldDbPriority, page.CurrentIndex(kCtlNTBldDbPriority)), RyString("12"));
        EXPECT_EQ(page.ItemText(kCtlNTBldFnPriority, page.CurrentIndex(kCtlNTBldFnPriority)), RyString("7"));
        EXPECT_EQ(page.ItemText(kCtlNTBldExecPriority, page.CurrentIndex(kCtlNTBldExecPriority)),
                  RyString("REALTIME_PRIORITY"));
        EXPECT_TRUE(page.isChecked(kCtlNTBldActive));
        page.Check(kCtlNTBldActive, 0);
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("RemoteWINNT", "Active system"), "");
    // The unlisted 20 was shown as 7, and saving the page wrote that 7 over it.
    EXPECT_EQ(Key("STOREDWINNT build", "BuildQuePriority"), "7");
}

TEST_F(RemotePagesTest, TheNtConfigurationPageSealsItsPasswordsAndRegistersOnlyAnEditedLocator)
{
    // Reads the name service address from the settings. The fallback "@none@" comes back when no
    // address is stored, so the test can see whether the page wrote one.
    auto address = [] {
        char sz[64] = "";
        return std::string(GetDefault(kRpcNameServiceKey, "NetworkAddress", "@none@", sz));
    };
    Start();
    RunPage(System("NTCFG", "WINNT"), "NT Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlNTCfgSystem), RyString("NTCFG"));
        page.Type(kCtlNTCfgDataSource, "orders");
        page.Type(kCtlNTCfgDbPassword, "odbc-Secret4");
        page.Type(kCtlNTCfgOraPassword, "ora-Secret5");
        auto* pPage = dynamic_cast<JnWinNTCfgDlg*>(page.Dialog());
        ASSERT_NE(pPage, nullptr);
        pPage->EditFocusChg(kCtlNTCfgOraService, 1);
        EXPECT_EQ(page.Text(kCtlNTCfgTip), RyString("The Oracle service for Oracle table and view builds"));
        d.Press(IDOK);
    });
    EXPECT_EQ(address(), "@none@"); // the locator untouched: no settings written
    EXPECT_EQ(Key("NTCFGWINNT build", "datasource"), "orders");
    for (const char* pszClear : {"odbc-Secret4", "ora-Secret5"})
        EXPECT_EQ(ReadFileBytes(BuildFile()).find(pszClear), std::string::npos) << pszClear;
    RunPage(System("NTCFG", "WINNT"), "NT Configuration", [&](RyDialogDriver& d, RyDialogDriver& page) {
        // The sealed password is opened again for the page.
        EXPECT_EQ(page.Text(kCtlNTCfgDbPassword), RyString("odbc-Secret4"));
        page.Type(kCtlNTCfgLocator, "locsrv");
        d.Press(IDOK);
    });
    // The locator is kept in upper case in the build file, and the same name with two backslashes
    // in front, \\LOCSRV, goes into the settings.
    EXPECT_EQ(Key("NTCFGWINNT configuration", "Locator"), "LOCSRV");
    EXPECT_EQ(address(), "\\\\LOCSRV");
}

TEST_F(RemotePagesTest, TheNtCppBuildPageRefusesAnEmptyWorkspaceAndBrowsesIntoItsLists)
{
    Start();
    RunPage(System("NTCPP", "WINNT"), "NT C++ Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlNTCppWorkspace), RyString("20"));
        EXPECT_FALSE(page.isEnabled(kCtlNTCppLibraries));
        // Zero in two spellings and an empty field are all refused with the same message, and the
        // sheet stays open for the next try.
        for (const char* pszRefused : {"0", "00", ""}) {
            SCOPED_TRACE(pszRefused);
            page.Type(kCtlNTCppWorkspace, pszRefused);
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            EXPECT_EQ(LastMessage(), kMsgWin32WorkspaceZero);
        }
        // The smallest size above the refused zero is taken.
        page.Type(kCtlNTCppWorkspace, "1");
        page.Check(kCtlNTCppUseLibs, 1);
        ASSERT_TRUE(page.isEnabled(kCtlNTCppLibraries));
        page.Type(kCtlNTCppLibraries, "a.lib;b.lib");
        auto* pPage = dynamic_cast<JnWinNTBldCDlg*>(page.Dialog());
        ASSERT_NE(pPage, nullptr);
        // Giving the list the focus comes before browsing: the file that Browse returns is added
        // to this list.
        pPage->EditFocusChg(kCtlNTCppLibraries, 1);
        ASSERT_TRUE(page.isEnabled(kCtlNTCppBrowse));
        {
            // A script of its own for the file dialog, nested inside the sheet's. It answers with
            // one path and checks that the dialog was offered b.lib, the last entry of the list.
            ScriptedUi ui;
            ui.File("/libs/c.lib", [&](const RyFileRequest& request) {
                EXPECT_NE(request.strInitialFile.find("b.lib"), std::string::npos) << request.strInitialFile;
            });
            page.Press(kCtlNTCppBrowse);
            EXPECT_EQ(ui.Pending(), 0);
        }
        // The chosen file is appended after a semicolon; the entries typed before it stay.
        EXPECT_EQ(page.Text(kCtlNTCppLibraries), RyString("a.lib;b.lib;/libs/c.lib"));
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    EXPECT_EQ(Key("NTCPPWINNT build", "Workspace Size"), "1");
    EXPECT_EQ(Key("NTCPPWINNT build", "Libraries"), "a.lib;b.lib;/libs/c.lib");
    // The lists unchecked, saving leaves them as they were.
    RunPage(System("NTCPP", "WINNT"), "NT C++ Build", [&](RyDialogDriver& d, RyDialogDriver& page) {
        page.Check(kCtlNTCppUseLibs, 0);
        EXPECT_FALSE(page.isEnabled(kCtlNTCppLibraries));
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("NTCPPWINNT build", "Use Prebuilt libraries"), "0");
    // Only the switch changes to 0. The list keeps its text, so checking the box again later finds
    // the libraries still stored.
    EXPECT_EQ(Key("NTCPPWINNT build", "Libraries"), "a.lib;b.lib;/libs/c.lib");
}
