// The generation driver over fake generators: the table of languages, the RPG road with its
// device files, the interface classes, the refusals, the count of running generations and
// the web-service import tool.
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/csharpgen/rywebserviceimport.h"
#include "program/tests/genroadfakes.h"
#include "program/genui/jngenstatwin.h"
#include "program/genui/jngensingle.h"

#include "actiondiagram/block/jnadblock.h"
#include "platform/rygui/rycontrol.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/property/jnplainlargeprop.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errhost.h"
#include "winbase/error/errstore.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/ui/generate.h"
#include "resources/ids/winbase-dialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {
// What the fakes did, in order.
std::vector<std::string> g_log;

// Stands in for a language generator. Construction and run are logged as separate entries, so a
// test can tell a step that was made but left unrun ("make printer" alone) from one that ran. The
// result of Generate, the error count and the result of the interface classes are set
// independently: a fake can report success from Generate and still have counted an error, which is
// the case the driver has to turn into a failure.
class FakeGen : public JnGenStep {
public:
    FakeGen(std::string strName, int iResult, int iErrors, int iInterface = 1)
        : m_strName(std::move(strName)), m_iResult(iResult), m_iErrors(iErrors), m_iInterface(iInterface)
    {
        g_log.push_back("make " + m_strName);
    }
    int Generate() override
    {
        g_log.push_back("run " + m_strName);
        CountGenStatusLine();
        return m_iResult;
    }
    int iGetErrorCount() override { return m_iErrors; }
    int fGenInterfaceClasses() override
    {
        g_log.push_back("interface " + m_strName);
        return m_iInterface;
    }

private:
    std::string m_strName;
    int m_iResult;
    int m_iErrors;
    int m_iInterface;
};

// Stands in for the RPG step. The two device pointers decide every device answer: a null panel
// means no display file, a null report no printer file, and both null means fHasDevices gives 0,
// so a run logs nothing beyond "make rpg" and "run rpg".
class FakeRPG : public JnRPGGenStep {
public:
    FakeRPG(int iResult, int iErrors, JnObj* pPanel, JnObj* pReport)
        : m_iResult(iResult), m_iErrors(iErrors), m_pPanel(pPanel), m_pReport(pReport)
    {
        g_log.push_back("make rpg");
    }
    int Generate() override
    {
        g_log.push_back("run rpg");
        return m_iResult;
    }
    int iGetErrorCount() override { return m_iErrors; }
    int fCannotGenerate() override { return 0; }
    int fHasDevices() override { return m_pPanel || m_pReport; }
    int fHasDisplayFile() override { return m_pPanel != nullptr; }
    JnObj* pobjDisplayFile() override { return m_pPanel; }
    int fHasPrinterFile() override { return m_pReport != nullptr; }
    JnObj* pobjPrinterFile() override { return m_pReport; }
    int fHasFunctionGenObj() override { return 1; }
    // Merely a pointer that is not null. The device fakes take their void* arguments unnamed and
    // never read them, so nothing may come to depend on what it points to.
    void* pkGetDevices() override { return this; }

private:
    int m_iResult;
    int m_iErrors;
    JnObj* m_pPanel;
    JnObj* m_pReport;
};

// Besides its result it carries the help topic, which the driver asks for and hands to the
// loadTopic hook. The topic can be asked for whether or not Generate was called, so a panel group
// step can be made even when the display file was not run.
class FakeDisplay : public JnDisplayFileStep {
public:
    FakeDisplay(int iResult, JnObj* pTopic) : m_iResult(iResult), m_pTopic(pTopic) { g_log.push_back("make display"); }
    int Generate() override
    {
        g_log.push_back("run display");
        return m_iResult;
    }
    int iGetErrorCount() override { return 0; }
    JnObj* pobjGetHelpTopic() override { return m_pTopic; }

private:
    int m_iResult;
    JnObj* m_pTopic;
};

class FakePanelGroup : public JnPanelGroupStep {
public:
    explicit FakePanelGroup(int iResult) : m_iResult(iResult) { g_log.push_back("make uim"); }
    int iGetErrorCount() override { return 0; }
    int fGeneratePanelGroup(JnObj*, void*) override
    {
        g_log.push_back("run uim");
        return m_iResult;
    }

private:
    int m_iResult;
};

// A host with a main frame, so that message boxes are shown.
class BoxHost : public RyErrStoreHost {
public:
    int fHasMainFrame() override { return 1; }
    Window* pkGetMessageBoxOwner() override { return nullptr; }
};

// Sets up a model with every generator road under the test's control. The roads start out empty,
// so a test registers just the fakes it needs and any other language behaves as one without a
// generator. Messages go to a store of the fixture's own, boxes to a scripted user interface.
class GenDriverTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        // The log is a global of this file and outlives a fixture, so entries of an earlier test
        // would otherwise show up in the next one's comparison.
        g_log.clear();
        cb().strBuildFilePath = m_dir.File("test.bld");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(cb().strBuildFilePath) << "[Options]\n";
        m_pRoads = std::make_unique<GenRoadFakes>();
        // An empty function takes the place of whatever generator might be registered. A function
        // in one of these languages then gives 0 and leaves the log untouched.
        for (const char* psz : {"WinC", "C#", "Java", "ODBC"}) m_pRoads->Function(psz, {});
        m_pRoads->RPG("RPG400", {});
        m_pRoads->RPG("RPGIV", {});
        m_pRoads->Devices({});
        m_pUi = std::make_unique<ScriptedUi>();
        m_pStore = std::make_unique<RyErrStore>(&m_host);
        app.pkErrStore = m_pStore.get();
        // Last in the set-up, so that whatever the steps above reported is not taken for a message
        // of the test.
        cb().messages.clear();
    }
    // Undoes SetUp in reverse. The window is closed first, while the store and the scripted
    // interface still exist. It is also called after tests that opened no window or closed theirs
    // already, so CloseGenStatus has to bear having nothing to close.
    void TearDown() override
    {
        // A run's window stays open for the next object; the test's run ends here.
        CloseGenStatus();
        // The global pointer is cleared before the store is destroyed, so that nothing reached
        // through app can touch a dead store.
        app.pkErrStore = nullptr;
        m_pStore.reset();
        m_pUi.reset();
        m_pRoads.reset();
        StoreModelTest::TearDown();
    }

    // Makes a function whose language is the system object of the given name. A null language
    // leaves the triple out altogether, which is how the tests get a function with no language.
    JnObj* Function(const char* pszName, const char* pszLanguage)
    {
        JnObj* pFunction = NewObj(pszName, pk_TYPE_Function);
        // Past the checks, which know the languages only as the type file spells them.
        if (pszLanguage) ForceTrp(pFunction, pk_VERB_FncLanguageSys, System(pszLanguage));
        return pFunction;
    }
    // Looks for an exact, case-sensitive match and makes a new object if there is none. Functions
    // in the same language thus share one object, while "rpgiv" does not match an object called
    // "RPGIV" and keeps its own spelling, which the test of upper and lower case relies on.
    JnObj* System(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_System->Objects().Elements())
            if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return NewObj(pszName, pk_TYPE_System);
    }
    // Registers a fake for the language in place of the one before, so a test can change the
    // outcome for a function it already has. The same maker serves both uses of a generator: asked
    // for interface classes only, it adds " interface" to the name, and the log reads "make C#
    // interface" rather than "make C#". The lambda captures copies because it is called long after
    // this method has returned.
    void RegisterFake(const char* pszLanguage, int iResult, int iErrors, int iInterface = 1)
    {
        std::string strName = pszLanguage;
        m_pRoads->Function(pszLanguage, [=](JnObj*, int fInterfaceOnly) -> std::unique_ptr<JnGenStep> {
            return std::make_unique<FakeGen>(strName + (fInterfaceOnly ? " interface" : ""), iResult, iErrors,
                                             iInterface);
        });
    }
    int LastMessage() { return m_pStore->GetLastErrorId(); }

    TempDir m_dir;
    std::unique_ptr<GenRoadFakes> m_pRoads;
    std::unique_ptr<ScriptedUi> m_pUi;
    // Declared before the store that holds its address, so it is destroyed after it.
    BoxHost m_host;
    std::unique_ptr<RyErrStore> m_pStore;
};
} // namespace

TEST_F(GenDriverTest, ALanguageGoesToItsGeneratorWhateverItsCase)
{
    // Registered in upper case, asked for below in lower case. With no panel and no report the run
    // ends after the RPG step.
    m_pRoads->RPG("RPGIV", [](JnObj*) { return std::make_unique<FakeRPG>(1, 0, nullptr, nullptr); });
    EXPECT_EQ(GenerateFunction(Function("Print Invoice", "rpgiv")), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"make rpg", "run rpg"}));

    // Languages without a generator, and none.
    m_pRoads->RPG("RPGIV", {});
    g_log.clear();
    // The first three have an empty road. SQLRPGIV has no road registered under its own name, and
    // Cobol is known to none; all of them give 0 without a step being made.
    for (const char* psz : {"Java", "C#", "RPG400", "SQLRPGIV", "Cobol"})
        EXPECT_EQ(GenerateFunction(Function((std::string("F ") + psz).c_str(), psz)), 0) << psz;
    EXPECT_EQ(GenerateFunction(Function("No Language", nullptr)), 0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(GenDriverTest, AnErrorFailsTheStepAndAFailureOfTheGeneratorOrItsInterfaceClassesFailsTheFunction)
{
    // Generate returns 1 but one error is counted, so the function's result has to be 0.
    RegisterFake("WinC", 1, 1);
    RegisterFake("C#", 1, 0, 1);
    JnObj* pFunction = Function("Edit Customer", "WinC");
    EXPECT_EQ(GenerateFunction(pFunction), 0) << "one error counted";
    EXPECT_EQ(g_log, (std::vector<std::string>{"make WinC", "run WinC"}));

    g_log.clear();
    SetBuildOption("Service generation options", "Create C# interface classes", "1");
    EXPECT_EQ(GenerateFunction(pFunction), 0) << "the generator's failure stands";
    // A failed function writes no interface classes: they would take the file names of the
    // function that generates (an heir refused for its base's file name, the base's).
    EXPECT_EQ(g_log, (std::vector<std::string>{"make WinC", "run WinC"}));
    g_log.clear();
    RegisterFake("WinC", 1, 0);
    EXPECT_EQ(GenerateFunction(pFunction), 1);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"make WinC", "run WinC", "make C# interface", "interface C# interface"}));
    // The generator and the interface classes, each succeeding or not.
    struct Case {
        int iErrors, iInterface, iResult;
    };
    // Read as generator errors, interface result, expected result. {0, 0, 0} has a clean
    // generator, and its 0 comes from the interface classes alone; {1, 0, 0} fails at the
    // generator already. The function gives 1 just where both parts succeed.
    for (const Case& c : {Case{0, 1, 1}, Case{0, 0, 0}, Case{1, 0, 0}}) {
        RegisterFake("WinC", 1, c.iErrors);
        RegisterFake("C#", 1, 0, c.iInterface);
        EXPECT_EQ(GenerateFunction(pFunction), c.iResult) << c.iErrors << " " << c.iInterface;
    }
    RegisterFake("WinC", 1, 0);
    // Here fGenInterfaceClasses itself returns 1. The expected 0 comes from the step's error
    // count, which must therefore be read after the interface classes as well as after a normal
    // run.
    RegisterFake("C#", 1, 1, 1);
    EXPECT_EQ(GenerateFunction(pFunction), 0) << "an error counted by the interface classes";
    RegisterFake("C#", 1, 0, 1);

    // A C# function writes no interface classes of its own; a Java one with the Java option.
    g_log.clear();
    // Both interface options are now on. For a C# function the log must still hold no "make C#
    // interface", while the Java step is made and its result of 0 becomes the function's, although
    // the C# generator itself succeeded.
    SetBuildOption("Service generation options", "Create Java interface classes", "1");
    RegisterFake("Java", 1, 0, 0);
    EXPECT_EQ(GenerateFunction(Function("Service", "C#")), 0) << "the Java interface classes' result";
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"make C#", "run C#", "make Java interface", "interface Java interface"}));
}

TEST_F(GenDriverTest, AFailingRPGFunctionStopsBeforeTheInterfaceClasses)
{
    RegisterFake("C#", 1, 0, 1);
    SetBuildOption("Service generation options", "Create C# interface classes", "1");
    // This fake fails by its result with no error counted, the opposite of the WinC case, where
    // the result was 1 and the count was not zero. Either one is enough to fail the function.
    m_pRoads->RPG("RPG400", [](JnObj*) { return std::make_unique<FakeRPG>(0, 0, nullptr, nullptr); });
    EXPECT_EQ(GenerateFunction(Function("Order Report", "RPG400")), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"make rpg", "run rpg"}));
}

TEST_F(GenDriverTest, AnRPGFunctionsDeviceFilesRunInOrderAndStopRunningAtTheFirstFailure)
{
    // The fakes only pass the device objects on.
    JnObj* pPanel = NewObj("Order Panel");
    JnObj* pReport = NewObj("Order Report");
    JnObj* pTopic = NewObj("Order Help");
    // Each case gives the RPG error count, the results of display and panel group, the expected
    // result and the expected log. A failure stops the later steps from running but not from being
    // made. With {0, 0, 1, 0} the display runs and returns 0, so "make uim" and "make printer"
    // follow without their "run" entries; with {1, 1, 1, 0} not even the display runs.
    struct Case {
        int iRPGErrors, iDisplay, iUIM, iResult;
        std::vector<std::string> log;
    } cases[] = {
        {0,
         1,
         1,
         1,
         {"make rpg", "run rpg", "make display", "run display", "make uim", "run uim", "make printer", "run printer"}},
        {1, 1, 1, 0, {"make rpg", "run rpg", "make display", "make uim", "make printer"}},
        {0, 0, 1, 0, {"make rpg", "run rpg", "make display", "run display", "make uim", "make printer"}},
        {0, 1, 0, 0, {"make rpg", "run rpg", "make display", "run display", "make uim", "run uim", "make printer"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        // The lambdas refer to locals of this test, so they may be called only while its body is
        // running. The next turn of the loop registers new ones for its own case.
        m_pRoads->RPG("RPG400", [&](JnObj*) { return std::make_unique<FakeRPG>(1, c.iRPGErrors, pPanel, pReport); });
        JnRPGDeviceGenerators devices;
        devices.display = [&](JnObj* pDevice, void*) {
            EXPECT_EQ(pDevice, pPanel);
            return std::make_unique<FakeDisplay>(c.iDisplay, pTopic);
        };
        // Reports the topic as loaded and holding text, and checks that it is the one the fake
        // display handed out.
        devices.loadTopic = [&](JnObj* p, int& fHasText) {
            EXPECT_EQ(p, pTopic);
            fHasText = 1;
            return 1;
        };
        devices.panelGroup = [&](JnObj*) { return std::make_unique<FakePanelGroup>(c.iUIM); };
        devices.printer = [&](JnObj* pDevice, void*) -> std::unique_ptr<JnGenStep> {
            EXPECT_EQ(pDevice, pReport);
            return std::make_unique<FakeGen>("printer", 1, 0);
        };
        m_pRoads->Devices(devices);
        // c is a reference into the array, so the difference of the addresses is the case's index
        // and the names run from "Order Entry 0" to "Order Entry 3". Iterating by value would
        // break this.
        const std::string strName = "Order Entry " + std::to_string(&c - cases);
        // The function's language is SQLRPG400 while the fake is registered under RPG400: the SQL
        // variant takes the same road.
        EXPECT_EQ(GenerateFunction(Function(strName.c_str(), "SQLRPG400")), c.iResult);
        EXPECT_EQ(g_log, c.log) << c.iRPGErrors << c.iDisplay << c.iUIM;
    }
}

TEST_F(GenDriverTest, ObjectsOfOtherTypesAndUnstoredObjectsGiveZeroAndLeaveTheCountAsItWas)
{
    RegisterFake("WinC", 1, 0);
    JnObj* pPackage = NewObj("Plain", pk_TYPE_Package);
    EXPECT_EQ(fGenerateObject(pPackage, 0, 1), 0) << "a package of none of the four kinds";
    EXPECT_EQ(fGenerateObject(NewObj("Customer"), 0, 1), 0) << "an entity";
    // Both objects are passed over silently; neither leaves a message in the store.
    EXPECT_EQ(m_pStore->lGetTotalMessages(), 0);

    JnObj* pFunction = Function("Edit Order", "WinC");
    EXPECT_EQ(fGenerateObject(pFunction, 0, 1), 1);
    // The count is raised during a run and has to be back at 0 afterwards, on success as on the
    // early way out for the unstored function below.
    EXPECT_EQ(RyGenCount::sm_iGenerating, 0);
    g_log.clear();
    pFunction->UnStore();
    EXPECT_EQ(fGenerateObject(pFunction, 0, 1), 0);
    EXPECT_EQ(RyGenCount::sm_iGenerating, 0) << "lowered on the way out";
    EXPECT_TRUE(g_log.empty());
    pFunction->Store();
}

TEST_F(GenDriverTest, TheCommandRefusesWhileADiagramIsOpenWithReducedChecking)
{
    RegisterFake("WinC", 1, 0);
    JnObj* pFunction = Function("Edit Order", "WinC");
    JnADTable table;
    // The global points at a local of this test, so it has to be cleared again before the test
    // returns.
    myTABLE = &table;
    JnPlainLargeProperty prop(LP_ACTIONDIAGRAM, pFunction);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    JnADSaveRequest request;
    ASSERT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    SetDefault(pszSection, "Reduced Checking", 3);
    {
        // The diagram counts as open while this object lives. The inner scope ends it before the
        // option is put back and the blocks and tables are deleted below.
        JnADMemStr open;
        open.Init(pFunction, nullptr, nullptr, nullptr);
        open.BuildStructure(1);
        // Checks the precondition itself. Were the diagram not seen as open with reduced checking,
        // the refusals below would prove nothing.
        ASSERT_TRUE(fADOpenWithReduced());
        cb().messages.clear();
        const char* pszRefusal = "One or more Action Diagrams are open with reduced checking enabled";
        m_pUi->Message(pszRefusal, 1);
        GenerateSingleObject(pFunction);
        EXPECT_EQ(m_pUi->Pending(), 0);
        // One box for each of the two calls that follow. Nothing left pending means each was
        // refused with the message, and neither showed it a second time, since just two are
        // scripted.
        m_pUi->Message(pszRefusal, 1).Message(pszRefusal, 1);
        EXPECT_EQ(GenerateFunction(pFunction), 0);
        EXPECT_EQ(fGenerateObject(pFunction, 0, 1), 0);
        EXPECT_EQ(m_pUi->Pending(), 0);
        EXPECT_TRUE(g_log.empty()) << "nothing generated";
    }
    // The default is put back to 0 so that the setting does not outlast the test.
    SetDefault(pszSection, "Reduced Checking", 0);
    delete pRoot;
    delete VAR_TABLES;
    myTABLE = nullptr;
}

TEST_F(GenDriverTest, TheCommandLogsAnObjectThatMayNotBeImplementedOrHasNoLanguage)
{
    RegisterFake("WinC", 1, 0);
    // This function has a language with a working fake, so its implementation setting of "No" is
    // all that can hold it back.
    JnObj* pNo = Function("Not Built", "WinC");
    NewTrp(pNo, pk_VERB_FncImplementSys, System("No"));
    GenerateSingleObject(pNo);
    EXPECT_EQ(LastMessage(), kMsgImplementSysNo);
    GenerateSingleObject(Function("Unspecified", nullptr));
    EXPECT_EQ(LastMessage(), kMsgNoImplLanguage);
    EXPECT_EQ(m_pStore->lGetInformation(), 2) << "both logged";
    EXPECT_TRUE(g_log.empty());
    // The counterpart to the two refusals: the same command with nothing in the way reaches the
    // generator.
    GenerateSingleObject(Function("Edit Order", "WinC"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"make WinC", "run WinC"}));
}

TEST_F(GenDriverTest, TheCommandRunsTheStatusWindowToItsEndAndACancelledRunGeneratesNothing)
{
    RegisterFake("WinC", 1, 0);
    JnObj* pFunction = Function("Edit Order", "WinC");
    GenerateSingleObject(pFunction);
    // The window is still there after the command returns, with its finished flag set and its
    // final text in place. The second half of the test needs it open, since the cancel flag is
    // kept on the window.
    JnGenStatWin* pWin = pkGetGenStatWin();
    ASSERT_NE(pWin, nullptr);
    EXPECT_TRUE(pWin->m_fFinished);
    Control* pStatus = pWin->GetControl(kCtlGenStatusText);
    ASSERT_NE(pStatus, nullptr);
    EXPECT_EQ(std::string(pStatus->GetText().c_str()), "Success");
    EXPECT_EQ(RyGenCount::sm_iGenerating, 0);

    // Cancel pressed: the next object of the run is not generated.
    g_log.clear();
    pWin->m_fCancelPressed = 1;
    EXPECT_EQ(fGenerateObject(pFunction, 0, 0), 0);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(RyGenCount::sm_iGenerating, 0) << "lowered on the way out";
    CloseGenStatus();
}

// Runs the import against a shell script standing in for the tool. The script records what it was
// given and exits with the number found in a separate file, so the test can change the exit code
// without writing the tool again.
TEST_F(GenDriverTest, TheImportToolGetsEachArgumentWholeAndItsExitCodeDecides)
{
    // A fake tool first on the search path writes its arguments, one a line.
    const std::string strBin = m_dir.File("bin");
    mkdir(strBin.c_str(), 0700);
    const std::string strTool = strBin + "/" + kWebServiceImportTool;
    const std::string strArgs = m_dir.File("args.txt");
    const std::string strExit = m_dir.File("exit.txt");
    std::ofstream(strTool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << strArgs
                           << "'\nexit $(cat '" << strExit << "')\n";
    chmod(strTool.c_str(), 0700);
    // The fake's directory comes first so that it is found before any other tool of that name. The
    // old path stays behind it because the script itself needs cat.
    ScopedEnv path("PATH", (strBin + ":" + std::getenv("PATH")).c_str());
    SetBuildOption("C#Fnc", "sourcedir", "/src/cs");
    SetBuildOption("C#Fnc", "32targetdir", "/bin/cs");
    SetBuildOption("CSharp build", "ServiceWrapperType", "wcf");

    std::ofstream(strExit) << "0\n";
    // Blanks, quotes and a semicolon would be split or acted on if the arguments passed through a
    // shell as one command line. The address must arrive as a single argument, and so as a single
    // line of the recorded file.
    const std::string strUrl = "http://host/a service?q=\"x\"; rm -rf /";
    OpenGenStatus(nullptr, nullptr);
    ASSERT_NE(pkGetGenStatWin(), nullptr);
    EXPECT_EQ(fRunWebServiceImport(strUrl, "Stock"), 1);
    EXPECT_EQ(pkGetGenStatWin()->m_lLineCount, 801);
    EXPECT_EQ(pkGetGenStatWin()->m_lTotalLineCount, 801);
    CloseGenStatus();
    std::ifstream in(strArgs);
    std::vector<std::string> lines;
    for (std::string str; std::getline(in, str);) lines.push_back(str);
    // The wrapper type was set as "wcf" and must arrive as "WCF".
    EXPECT_EQ(lines, (std::vector<std::string>{"-URL", strUrl, "-NAME", "Stock", "-SOURCEDIR", "/src/cs", "-TARGETDIR",
                                               "/bin/cs", "-VERSION", "WCF"}));

    // The debug option adds a lone "-DEBUG" with no value after it, between the target directory
    // and the version. Checked on the argument list alone, without running the tool.
    SetBuildOption("CSharp build", "Debug", "1");
    EXPECT_EQ(WebServiceImportArgs("u", "n"),
              (std::vector<std::string>{"-URL", "u", "-NAME", "n", "-SOURCEDIR", "/src/cs", "-TARGETDIR", "/bin/cs",
                                        "-DEBUG", "-VERSION", "WCF"}));

    // The tool starts and ends with 1: the import gives 0 and the failure is logged in the store.
    std::ofstream(strExit) << "1\n";
    EXPECT_EQ(fRunWebServiceImport(strUrl, "Stock"), 0);
    EXPECT_EQ(LastMessage(), kMsgWebServiceImportFailed);

    // The directory was never created, so the tool cannot be found at all. This failure to launch
    // is shown in a box, unlike the failed run above, which was looked up as a logged message.
    ScopedEnv none("PATH", m_dir.File("nowhere").c_str());
    m_pUi->Message("Error! Failed to launch TarnWebServiceImportTool.exe", 1);
    EXPECT_EQ(fRunWebServiceImport(strUrl, "Stock"), 0);
    EXPECT_EQ(m_pUi->Pending(), 0);
}

// The window side asks the descriptors for a group's languages instead of naming them: each
// place answers with the language its descriptor puts there, spelt as the descriptor names it.
TEST(GenLanguagePlaceTest, APlaceOfAGroupAnswersWithTheLanguageItsDescriptorPutsThere)
{
    const struct {
        int iGroup;
        int iPlace;
        const char* pszLanguage;
    } kCases[] = {
        {kGenGroupWindows, 0, "WinC"},
        {kGenGroupWindowsNT, 0, "WinNTC"},
        {kGenGroupAS400, 0, "RPG400"},
        {kGenGroupAS400, 3, "SQLRPGIV"},
        {kGenGroupAS400, 4, "DDS"},
        {kGenGroupHPUX, 0, "HPUXC"},
        {kGenGroupJava, 0, "Java"}, // the place's name is "JAVA"
        {kGenGroupJava, 2, "JDBCOracle"},
        {kGenGroupCSharp, 0, "C#"},
        {kGenGroupWindows, 5, ""}, // an empty place
        {-1, 0, ""},
        {kGenGroupCSharp, 6, ""},
    };
    // Where the expected language is empty, the second check asks whether "" is the language of
    // that place and expects no. An empty place, or a group or place out of range, thus answers
    // with an empty string but does not match one.
    for (const auto& c : kCases) {
        EXPECT_EQ(sGenPlaceLanguage(c.iGroup, c.iPlace), c.pszLanguage) << c.iGroup << "/" << c.iPlace;
        EXPECT_EQ(fIsGenPlaceLanguage(c.pszLanguage, c.iGroup, c.iPlace), *c.pszLanguage != '\0') << c.pszLanguage;
    }
    EXPECT_TRUE(fIsGenPlaceLanguage("java", kGenGroupJava)) << "any case";
    EXPECT_FALSE(fIsGenPlaceLanguage("JDBC", kGenGroupJava));
    EXPECT_FALSE(fIsGenPlaceLanguage(nullptr, kGenGroupJava));
    EXPECT_EQ(sGenFncSection(kGenGroupJava), "JavaFnc");
    EXPECT_EQ(sGenFunctionSection(kGenGroupWindows), "WinCFunction");
    EXPECT_EQ(sGenBuildSection(kGenGroupJava), "Java build");
    EXPECT_EQ(sGenBuildSection(kGenGroupAS400), "") << "RPG names no build section of its own";
    // The whole name counts, in any case. "DDS" has a place in the AS400 group yet is no RPG
    // language, and "RPG" alone is not enough.
    for (const char* psz : {"RPG400", "rpgiv", "SQLRPG400", "SqlRpgIV"}) EXPECT_TRUE(fIsGenRPGLanguage(psz)) << psz;
    // The cast gives the null the same type as the other entries; a bare nullptr would keep the
    // compiler from deducing one element type for the list.
    for (const char* psz : {"WinC", "DDS", "RPG", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(fIsGenRPGLanguage(psz)) << (psz ? psz : "null");
}

// A family that comes later takes a free place, and the place is free again when it goes.
TEST(GenLanguagePlaceTest, ALanguageTakenOutLeavesItsPlaceEmpty)
{
    // Static because it is registered by address and has to exist for as long as it is registered.
    // The place entry puts it in the C# group at place 4, and the answer there is the language's
    // name "Later", not the place's own name "LATER".
    static const JnGenLanguage kLater{
        .pszFamily = "latergen", .names = {"Later"}, .places = {{"LATER", 5, 4}}, .pszBuildSection = "Later build"};
    // The place must be free to begin with, or the check after the removal could not show that it
    // was emptied.
    ASSERT_EQ(sGenPlaceLanguage(kGenGroupCSharp, 4), "");
    RegisterGenLanguage(&kLater);
    EXPECT_EQ(sGenPlaceLanguage(kGenGroupCSharp, 4), "Later");
    // Registration holds for the whole process, so without this the language would still be in its
    // place for tests that run later.
    RemoveGenLanguage(&kLater);
    EXPECT_EQ(sGenPlaceLanguage(kGenGroupCSharp, 4), "");
}
