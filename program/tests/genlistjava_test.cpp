// The generate-and-build list's Java commands on a copy of the bundled sample, reached through
// the list's command table as its pop-up menu reaches them: Generate JAR Batch File on the two
// Java functions, the caller and the one it calls; Generate JavaHelp Map File on a topic that
// references another.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenstatus.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/genui/jngenstatwin.h"
#include "program/gen/base/build/ryjavamake.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/ui/genlist.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/ryshellbuild.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <thread>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The list's commands without a menu item of their own.
constexpr int kCmdJavaHelpMap = 33414;
constexpr int kCmdJarBatchFile = 33421;

class GenListJavaTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        SetDefault("Build", "Filter", 0);
        SetDefault("Build", "Confirm", 1);
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        SampleTest::TearDown();
    }
    static void BuildOption(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        char szBuildFile[RY_MAX_PATH];
        ASSERT_TRUE(fWriteBuildFileString(pszSection, pszKey, pszValue, pszGetBuildFilePath(szBuildFile)));
        ReleaseBuildOptions();
    }
    // Selects the entries of "Order Entry" whose texts begin with the prefixes.
    bool Select(std::vector<const char*> prefixes)
    {
        m_pList->ReloadIfStale();
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : m_pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return false;
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) m_pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        JnContainer<JnBoxEntry> chosen;
        for (const char* pszPrefix : prefixes) {
            JnBoxEntry* pFound = nullptr;
            for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
                if (std::string(p->pszGetName()).rfind(pszPrefix, 0) == 0) pFound = p;
            if (!pFound) return ADD_FAILURE() << "no entry " << pszPrefix, false;
            chosen.AddToTail(pFound);
        }
        m_pList->DeselectAll();
        m_pList->rkGetTreeBox().SetCurrentSelected(chosen.PeekHead());
        m_pList->DeselectAll();
        m_pList->rkGetTreeBox().SelectMulti(chosen);
        m_pList->ReInitMenu();
        return true;
    }
    void Command(int iId)
    {
        MenuCommandEvt evt(iId, 0);
        m_pList->MenuCommand(evt);
        CloseGenStatus();
        QApplication::processEvents();
    }
    // The status of the member's membership of "Order Entry"; "" for none.
    static std::string Status(const char* pszMember)
    {
        for (JnObj* pList : pk_TYPE_List->Objects().Elements()) {
            if (!pList->pszGetName() || std::strcmp(pList->pszGetName(), "Order Entry") != 0) continue;
            for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
                if (!p->fIsStored() || !p->pobjGetTarget() || !p->pobjGetTarget()->pszGetName() ||
                    std::strcmp(p->pobjGetTarget()->pszGetName(), pszMember) != 0)
                    continue;
                for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                    if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys && q->pobjGetTarget())
                        return q->pobjGetTarget()->pszGetName();
            }
        }
        return "";
    }
    std::string Script() const { return m_dir.File("src/java/DoJar.sh"); }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinGenList* m_pList = nullptr;
};

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The text in single quotes for sh.
std::string Quoted(const std::string& str)
{
    std::string strOut = "'";
    for (char c : str) strOut += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return strOut + "'";
}

std::vector<std::string> Lines(const std::string& str)
{
    std::vector<std::string> lines;
    size_t iStart = 0;
    while (iStart < str.size()) {
        size_t iEnd = str.find('\n', iStart);
        if (iEnd == std::string::npos) iEnd = str.size();
        lines.push_back(str.substr(iStart, iEnd - iStart));
        iStart = iEnd + 1;
    }
    return lines;
}
} // namespace

// Both functions' lines in one new script, replacing the old one: the jar made once, by the
// first line, and updated by every other; the caller's lines include the called function's
// classes, which are in its package.
TEST_F(GenListJavaTest, GenerateJarBatchFileWritesOneScriptForTheCallerAndTheCalledFunction)
{
    BuildOption("JavaFnc", "sourcedir", "src/java");
    // A stand-in for jar in a launcher folder with a blank records each command's arguments.
    const std::string strLauncher = m_dir.File("jdk 17/bin");
    fs::create_directories(strLauncher);
    WriteFileBytes(strLauncher + "/jar", "#!/bin/sh\necho \"$@\" >> \"$JAR_LOG\"\n");
    fs::permissions(strLauncher + "/jar", fs::perms::owner_all);
    BuildOption("Java Build", "JavaLauncherDir", strLauncher.c_str());
    fs::create_directories(m_dir.File("src/java"));
    WriteFileBytes(Script(), "#!/bin/sh\necho an old script\n");
    ASSERT_TRUE(Select({"Check Stock (Java)", "Stock Line (Java)"}));
    ASSERT_TRUE(m_pList->fOperationEnabled(kCmdJarBatchFile));
    ScriptedUi ui;
    ui.Message("Include .class files for function bodies in same package?", IDYES);
    Command(kCmdJarBatchFile);
    EXPECT_EQ(ui.Pending(), 0);
    const std::vector<std::string> lines = Lines(ReadFileBytes(Script()));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "#!/bin/sh");
    int nCreate = 0, nUpdate = 0, iFirstCreate = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find("an old script"), std::string::npos) << lines[i];
        if (lines[i].find(" -cvf myjar.jar ") != std::string::npos && ++nCreate == 1)
            iFirstCreate = static_cast<int>(i);
        if (lines[i].find(" -uvf myjar.jar ") != std::string::npos) {
            ++nUpdate;
            EXPECT_GT(iFirstCreate, 0) << "an update before the jar is made: " << lines[i];
        }
        if (i > 0) {
            EXPECT_EQ(lines[i].rfind("\"" + strLauncher + "/jar\" ", 0), 0u) << lines[i];
        }
    }
    EXPECT_EQ(nCreate, 1);
    EXPECT_EQ(iFirstCreate, 1);
    // Every other command updates: each function's own three, and in the caller's the classes
    // of the functions it calls, the body too of the one in its package (Yes).
    EXPECT_EQ(nUpdate, static_cast<int>(lines.size()) - 2);
    const std::string strText = ReadFileBytes(Script());
    for (const auto& [pszClasses, nLines] : {std::pair{"CheckStock_RyFnc*.class", 1},
                                             {"CheckStock_RyIn*.class", 1},
                                             {"CheckStock_RyOut*.class", 1},
                                             {"StockLine_RyFnc*.class", 2},
                                             {"StockLine_RyIn*.class", 2},
                                             {"StockLine_RyOut*.class", 2}})
        EXPECT_EQ(iCount(strText, std::string(" Orders/Client/") + pszClasses), nLines) << pszClasses << "\n"
                                                                                        << strText;
    EXPECT_EQ(fs::status(Script()).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    // No temporary is left beside it.
    for (const auto& entry : fs::directory_iterator(m_dir.File("src/java")))
        EXPECT_EQ(entry.path().filename().string().find("DoJar.sh."), std::string::npos) << entry.path();
    EXPECT_EQ(Status("Check Stock"), "Generated");
    EXPECT_EQ(Status("Stock Line"), "Generated");
    // sh runs each line: the jar is made with the caller's own classes, then updated.
    const std::string strLog = m_dir.File("jar.log");
    EXPECT_EQ(TarnCommandOutput("cd " + Quoted(m_dir.File("src/java")) + " && JAR_LOG=" + Quoted(strLog) + " " +
                                Quoted(Script()) + " && echo ran"),
              "ran\n");
    const std::vector<std::string> runs = Lines(ReadFileBytes(strLog));
    ASSERT_EQ(runs.size(), lines.size() - 1);
    EXPECT_EQ(runs[0], "-cvf myjar.jar Orders/Client/CheckStock_RyFnc*.class");
    EXPECT_EQ(runs[1], "-uvf myjar.jar Orders/Client/CheckStock_RyIn*.class");
}

// The script is replaced only when it was written whole: without a launcher folder (one box)
// or in a folder that cannot be written, the old script stays and no entry is Generated.
TEST_F(GenListJavaTest, GenerateJarBatchFileThatCannotWriteLeavesTheOldScriptAndFailsTheEntries)
{
    struct Case {
        const char* pszName;
        const char* pszLauncher;
        bool fReadOnlyFolder;
        const char* pszMessage;
    };
    const Case cases[] = {
        {"no launcher folder", "", false, "The Directory of the Java Application Launcher has not been entered"},
        {"a folder that cannot be written", "/opt/jdk/bin", true, nullptr},
    };
    BuildOption("JavaFnc", "sourcedir", "src/java");
    fs::create_directories(m_dir.File("src/java"));
    const std::string strOld = "#!/bin/sh\necho the old script\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Root writes into any folder.
        if (c.fReadOnlyFolder && geteuid() == 0) continue;
        WriteFileBytes(Script(), strOld);
        BuildOption("Java Build", "JavaLauncherDir", c.pszLauncher);
        if (c.fReadOnlyFolder)
            fs::permissions(m_dir.File("src/java"), fs::perms::owner_write, fs::perm_options::remove);
        ASSERT_TRUE(Select({"Check Stock (Java)", "Stock Line (Java)"}));
        ScriptedUi ui;
        ui.Message("Include .class files for function bodies in same package?", IDNO);
        if (c.pszMessage) ui.Message(c.pszMessage, IDOK);
        Command(kCmdJarBatchFile);
        EXPECT_EQ(ui.Pending(), 0);
        fs::permissions(m_dir.File("src/java"), fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(ReadFileBytes(Script()), strOld);
        EXPECT_EQ(Status("Check Stock"), "Failed_generation");
        EXPECT_EQ(Status("Stock Line"), "Failed_generation");
        EXPECT_FALSE(m_pList->fLastRunSucceeded());
    }
}

// The map of the topic names it and the topic it references, which references it back;
// xmllint reads it; the box says it is done.
TEST_F(GenListJavaTest, GenerateJavaHelpMapFileWritesTheTopicsMapWithItsReferencedTopic)
{
    ASSERT_TRUE(Select({"Ordering"}));
    ASSERT_TRUE(m_pList->fOperationEnabled(kCmdJavaHelpMap));
    ScriptedUi ui;
    ui.Message("object(s) will be generated.", IDYES);
    ui.Message("JavaHelp map file generation complete.", IDOK);
    Command(kCmdJavaHelpMap);
    EXPECT_EQ(ui.Pending(), 0);
    std::vector<std::string> maps;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.path()))
        if (entry.path().extension() == ".JHM") maps.push_back(entry.path().string());
    ASSERT_EQ(maps.size(), 1u);
    const std::string strMap = ReadFileBytes(maps[0]);
    EXPECT_NE(strMap.find("<mapID target=\"Ordering_Help\" url=\"Ordering.htm\"/>"), std::string::npos) << strMap;
    EXPECT_NE(strMap.find("<mapID target=\"Customers_Help\" url=\"Customers.htm\"/>"), std::string::npos) << strMap;
    EXPECT_EQ(strMap.rfind("<map>\n", 0), 0u) << strMap;
    EXPECT_EQ(iCount(strMap, "Customers_Help"), 1) << strMap;
    EXPECT_EQ(TarnCommandOutput("xmllint --noout " + Quoted(maps[0]) + " 2>&1 && echo well-formed"), "well-formed\n");
    EXPECT_EQ(Status("Ordering"), "Generated");
}

namespace {
// What a started run did: its exit code and standard output.
struct Ran {
    int iExit = -1;
    std::string strOutput;
};

Ran RunIn(const std::string& strProgram, const std::vector<std::string>& args, const std::string& strFolder)
{
    QProcess process;
    QStringList list;
    for (const std::string& str : args) list << QString::fromStdString(str);
    process.setWorkingDirectory(QString::fromStdString(strFolder));
    process.start(QString::fromStdString(strProgram), list);
    if (!process.waitForStarted(30000)) return {};
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString()};
}

class GenListRunTest : public GenListJavaTest {
protected:
    // The function dragged from the browser and dropped on the list, which then shows it
    // selected: a function the sample's list does not hold.
    bool Drop(const char* pszFunction)
    {
        JnObj* pFunction = nullptr;
        for (JnObj* p : pk_TYPE_Function->Objects().Elements())
            if (p->pszGetName() && std::strcmp(p->pszGetName(), pszFunction) == 0) pFunction = p;
        if (!pFunction) return ADD_FAILURE() << "no function " << pszFunction, false;
        m_pApp->pkMainFrame->rkGetDragObjects().FlushData();
        m_pList->AddDragObject(1, pFunction);
        const int fDropped = m_pList->fDrop(POINT{5, 5});
        m_pApp->pkMainFrame->rkGetDragObjects().FlushData();
        m_pList->ReInitMenu();
        return fDropped == 1;
    }
    // The entry of "Order Entry" selected, or the function dropped on the list.
    bool Choose(const char* pszEntry, const char* pszDropped)
    {
        return pszDropped ? Drop(pszDropped) : Select({pszEntry});
    }
    // Generate and Build on the entry alone (or the function dropped), confirmed; the
    // builder's window once it ended.
    RyShellBuild* GenerateAndBuild(const char* pszEntry, const char* pszBuildQuestion, const char* pszDropped = nullptr)
    {
        if (!Choose(pszEntry, pszDropped)) return nullptr;
        std::set<RyShellBuild*> before;
        for (JnWinMDIChild* p : m_pApp->pkMainFrame->rkGetChildWindows())
            if (auto* pOutput = dynamic_cast<RyShellBuild*>(p)) before.insert(pOutput);
        {
            ScriptedUi ui;
            ui.Message("object(s) will be generated.", IDYES);
            ui.Message(pszBuildQuestion, IDYES);
            Command(kCmdGenListGenerateAndBuild);
            EXPECT_EQ(ui.Pending(), 0);
        }
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (std::chrono::steady_clock::now() < tEnd) {
            for (JnWinMDIChild* p : m_pApp->pkMainFrame->rkGetChildWindows())
                if (auto* pOutput = dynamic_cast<RyShellBuild*>(p);
                    pOutput && !before.count(pOutput) && pOutput->IsFinished())
                    return pOutput;
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no build of " << pszEntry << " ended";
        return nullptr;
    }
    // The text of the output window of the run whose end the watcher reported: the window's
    // caption names the run.
    RyShellBuild* RunWindow(const char* pszName)
    {
        QApplication::processEvents();
        const std::string strCommand = std::string(" Run ") + pszName;
        for (JnWinMDIChild* p : m_pApp->pkMainFrame->rkGetChildWindows())
            if (auto* pOutput = dynamic_cast<RyShellBuild*>(p); pOutput) {
                const std::string strCaption = pOutput->GetCaption().str();
                if (strCaption.size() >= strCommand.size() &&
                    strCaption.compare(strCaption.size() - strCommand.size(), strCommand.size(), strCommand) == 0)
                    return pOutput;
            }
        return nullptr;
    }
    std::string RunWindowText(const char* pszName)
    {
        RyShellBuild* pOutput = RunWindow(pszName);
        return pOutput ? pOutput->GetOutputText().str() : "";
    }
};
} // namespace

// Run on a built Java function starts java from JAVA_HOME (then kept as the launcher folder)
// with the launcher class, the class path of the build's classes and the run time, and Path=;
// it writes the script that does the same. The command runs under java and its end shows the
// run's log in the output window.
TEST_F(GenListRunTest, RunOnABuiltJavaFunctionStartsJavaWithTheLauncherClassAndWritesItsScript)
{
    if (TarnCommandOutput("command -v ant").empty()) GTEST_SKIP() << "no ant";
    const std::string strHome = m_dir.File("jdk home");
    fs::create_directories(strHome + "/bin");
    fs::create_symlink(TARN_JAVA, strHome + "/bin/java");
    const std::string strProperties = m_dir.File("client props");
    fs::create_directories(strProperties);
    BuildOption("Java Execute", "RunAs", "Java");
    BuildOption("Java Client Properties File", "Default Location", (m_dir.File("client%20props")).c_str());
    BuildOption("Java build", "JDKClasses", "");
    ASSERT_NE(GenerateAndBuild("Stock Line (Java)", "object(s) will be compiled and built."), nullptr);
    const char* pszHome = std::getenv("JAVA_HOME");
    const std::string strOldHome = pszHome ? pszHome : "";
    setenv("JAVA_HOME", strHome.c_str(), 1);
    ASSERT_TRUE(Select({"Stock Line (Java)"}));
    ScriptedUi ui;
    ui.Process((strHome + "/bin/java").c_str());
    Command(kCmdGenRun);
    if (strOldHome.empty())
        unsetenv("JAVA_HOME");
    else
        setenv("JAVA_HOME", strOldHome.c_str(), 1);
    ASSERT_EQ(ui.Pending(), 0);
    ASSERT_EQ(ui.processArguments.size(), 1u);
    const std::string strBld = m_dir.File("src/java/Bld");
    // The run time the Java builds compile against.
    const std::string strRuntime = RyJavaMake::sRuntimeFolder() + "/lib/RyRun.jar";
    ASSERT_TRUE(fs::exists(strRuntime)) << strRuntime;
    // Then the JDBC drivers of the data sources, where installed.
    std::string strDrivers;
    for (const char* pszJar : {"/usr/share/java/sqlite-jdbc.jar", "/usr/share/java/postgresql.jar"})
        if (fs::is_regular_file(pszJar)) strDrivers += std::string(":") + pszJar;
    const std::vector<std::string> expected = {
        "-classpath", "/usr/share/java/geronimo-ejb-3.2-spec.jar:" + strBld + ":" + strRuntime + strDrivers,
        "RyRun.RyPanel.RyLaunch", "Orders.Client.StockLine", "Path=" + strProperties};
    EXPECT_EQ(ui.processArguments[0], expected);
    EXPECT_EQ(ui.processDirs[0], strBld);
    char szBuildFile[RY_MAX_PATH];
    char szLauncher[RY_MAX_PATH] = "";
    RyGetProfileString(pszGetBuildFilePath(szBuildFile), "Java Build", "JavaLauncherDir", "", szLauncher,
                       sizeof szLauncher);
    EXPECT_EQ(std::string(szLauncher), strHome + "/bin");

    // The command under java, and the script: both run the function, which writes its output
    // variable's field; the watcher's end shows the log's new lines and the exit code.
    const Ran direct = RunIn(strHome + "/bin/java", ui.processArguments[0], strBld);
    EXPECT_EQ(direct.iExit, 0) << direct.strOutput;
    // One line, "<variable><<field>>=0", in the generator's names: a quantity on hand of 0.
    const std::vector<std::string> shown = Lines(direct.strOutput);
    ASSERT_EQ(shown.size(), 1u) << direct.strOutput;
    EXPECT_TRUE(std::regex_match(shown[0], std::regex("[A-Za-z_][A-Za-z0-9_]*<[A-Za-z_][A-Za-z0-9_]*>=0"))) << shown[0];
    const std::string strScript = strBld + "/StockLine.sh";
    ASSERT_TRUE(fs::exists(strScript));
    EXPECT_EQ(fs::status(strScript).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    const std::string strText = ReadFileBytes(strScript);
    EXPECT_NE(strText.find("'RyRun.RyPanel.RyLaunch' 'Orders.Client.StockLine' 'Path=" + strProperties + "'\n"),
              std::string::npos)
        << strText;
    EXPECT_NE(strText.find("\n# '" + strHome +
                           "/bin/java' '-classpath' "
                           "'/usr/share/java/geronimo-ejb-3.2-spec.jar:" +
                           strBld + "/ORDERS.jar:" + strRuntime + strDrivers + "'"),
              std::string::npos)
        << strText;
    const Ran script = RunIn(strScript, {}, strBld);
    EXPECT_EQ(script.iExit, 0) << script.strOutput;
    EXPECT_EQ(script.strOutput, direct.strOutput);
    ASSERT_EQ(ui.processEnded.size(), 1u);
    ui.processEnded[0](direct.iExit);
    const std::string strWindow = RunWindowText("Stock Line");
    EXPECT_NE(strWindow.find(shown[0]), std::string::npos) << strWindow;
    EXPECT_NE(strWindow.find("Stock Line ended with exit code 0."), std::string::npos) << strWindow;
}

// Run on a built C# function refreshes the launcher and the run time beside the library and
// starts mono on the launcher with the function's class there; the command runs under mono.
TEST_F(GenListRunTest, RunOnABuiltCSharpFunctionStartsMonoOnTheLauncherBesideTheLibrary)
{
    if (TarnCommandOutput("command -v mcs").empty() || TarnCommandOutput("command -v mono").empty())
        GTEST_SKIP() << "no mcs or mono";
    ASSERT_NE(GenerateAndBuild("Quote Order (C#)", "selected C# object(s) require compilation."), nullptr);
    ASSERT_TRUE(Select({"Quote Order (C#)"}));
    ScriptedUi ui;
    ui.Process("mono");
    Command(kCmdGenRun);
    ASSERT_EQ(ui.Pending(), 0) << TarnCommandOutput("find " + Quoted(m_dir.path()) + " -name '*.dll' -o -name '*.exe'");
    ASSERT_EQ(ui.processArguments.size(), 1u);
    const std::string strFolder = ui.processDirs[0];
    EXPECT_EQ(ui.processArguments[0],
              (std::vector<std::string>{"TarnRuntimeLauncher.exe", "/function:Orders.Client.QuoteOrder"}));
    for (const char* pszFile : {"TarnRuntimeLauncher.exe", "Tarn.Controls.dll", "RyRun.dll"})
        EXPECT_TRUE(fs::exists(strFolder + "/" + pszFile)) << pszFile;
    const Ran ran = RunIn("mono", ui.processArguments[0], strFolder);
    EXPECT_NE(ran.iExit, 2) << ran.strOutput << ReadFileBytes(strFolder + "/RYMSG.LOG");
    ASSERT_EQ(ui.processEnded.size(), 1u);
    ui.processEnded[0](ran.iExit);
    const std::string strWindow = RunWindowText("Quote Order");
    EXPECT_NE(strWindow.find("Quote Order ended with exit code " + std::to_string(ran.iExit)), std::string::npos)
        << strWindow;

    // Without mono on the search path, or with a folder where the launcher was, Run starts
    // nothing and its box names the one missing.
    const std::string strLauncher = strFolder + "/TarnRuntimeLauncher.exe";
    const std::string strNoTools = m_dir.File("no tools");
    fs::create_directories(strNoTools);
    struct Missing {
        const char* pszName;
        bool fNoMono;
        std::string strMessage;
    };
    const Missing missing[] = {
        {"no mono on the search path", true, "mono not found."},
        {"a folder in the launcher's place", false, strLauncher + " not found."},
    };
    const char* pszPath = std::getenv("PATH");
    const std::string strOldPath = pszPath ? pszPath : "";
    for (const Missing& c : missing) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(Select({"Quote Order (C#)"}));
        if (c.fNoMono) {
            setenv("PATH", strNoTools.c_str(), 1);
        } else {
            fs::remove(strLauncher);
            fs::create_directory(strLauncher);
        }
        ScriptedUi missingUi;
        missingUi.Message(c.strMessage.c_str(), IDOK);
        Command(kCmdGenRun);
        setenv("PATH", strOldPath.c_str(), 1);
        EXPECT_EQ(missingUi.Pending(), 0);
        EXPECT_TRUE(missingUi.processArguments.empty());
    }
}

// Without the tool or the launcher Run starts nothing and says which is missing.
TEST_F(GenListRunTest, RunWithoutJavaOrItsLauncherFolderSaysWhichIsMissing)
{
    // The source and the class file stand for the generation and the build: the list finds
    // the program through its source.
    for (const char* pszFile :
         {"src/java/Src/Orders/Client/StockLine_RyFnc.java", "src/java/Bld/Orders/Client/StockLine_RyFnc.class"}) {
        fs::create_directories(fs::path(m_dir.File(pszFile)).parent_path());
        WriteFileBytes(m_dir.File(pszFile), "");
    }
    BuildOption("Java Execute", "RunAs", "Java");
    struct Case {
        const char* pszName;
        std::string strLauncher;
        const char* pszJavaHome;
        std::string strMessage;
    };
    const std::string strEmpty = m_dir.File("no jdk/bin");
    fs::create_directories(strEmpty);
    const Case cases[] = {
        {"neither launcher folder nor JAVA_HOME", "", nullptr,
         "The Directory of the Java Application Launcher has not been entered"},
        {"a launcher folder without java", strEmpty, nullptr, strEmpty + "/java not found."},
    };
    const char* pszHome = std::getenv("JAVA_HOME");
    const std::string strOldHome = pszHome ? pszHome : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        BuildOption("Java Build", "JavaLauncherDir", c.strLauncher.c_str());
        unsetenv("JAVA_HOME");
        ASSERT_TRUE(Select({"Stock Line (Java)"}));
        ScriptedUi ui;
        ui.Message(c.strMessage.c_str(), IDOK);
        Command(kCmdGenRun);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_TRUE(ui.processArguments.empty());
    }
    if (!strOldHome.empty()) setenv("JAVA_HOME", strOldHome.c_str(), 1);
}

// The walk a user takes: Generate and Build on Java and C# functions of the sample, then Run on
// each from the list; each run's output window shows the run's log and its exit code. A
// function's callees of its own language are generated and built with it and run in its run.
// The windows are drawn into one picture.
TEST_F(GenListRunTest, RunOnABuiltJavaAndCSharpFunctionShowsEachRunsLogAndExitCode)
{
    if (TarnCommandOutput("command -v ant").empty() || TarnCommandOutput("command -v mcs").empty() ||
        TarnCommandOutput("command -v mono").empty())
        GTEST_SKIP() << "no ant, mcs or mono";
    const std::string strProperties = m_dir.File("client props");
    fs::create_directories(strProperties);
    BuildOption("Java Execute", "RunAs", "Java");
    BuildOption("Java Client Properties File", "Default Location", (m_dir.File("client%20props")).c_str());
    BuildOption("Java build", "JDKClasses", "");
    BuildOption("Java Build", "JavaLauncherDir", fs::path(TARN_JAVA).parent_path().c_str());
    struct Case {
        const char* pszEntry;
        const char* pszBuildQuestion;
        const char* pszName;
        const char* pszProgram;
        int iExit;
        // A line of the run's log the window shows.
        const char* pszLogged;
        // The generation's warning of a call its run cannot make; none: no such warning.
        const char* pszWarned;
        // The function dropped on the list from the browser, the list holding none of it.
        const char* pszDropped = nullptr;
    };
    // The sample's data source as a user defines it, on SQLite.
    WriteFileBytes(m_dir.File("odbc.ini"),
                   "[TarnOrders]\nDriver=TarnSQLite\nDatabase=" + m_dir.File("ORDERS.db") + "\n");
    WriteFileBytes(m_dir.File("odbcinst.ini"),
                   "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
    const ScopedEnv odbcIni("ODBCINI", m_dir.File("odbc.ini").c_str());
    const ScopedEnv odbcSysIni("ODBCSYSINI", m_dir.path().c_str());
    // Quote Order's C# callee Quote Line is generated and built with it and runs; its call of
    // the Windows C++ function Price Line cannot be made from a C# run, so it ends 3 and its
    // log says why, its view statements and embedded SQL running on. Quote Line, which calls
    // nothing, is not in the list: dropped on it from the browser, it is built and runs to 0.
    // The list then shows what was dropped: that row comes last.
    const Case cases[] = {
        {"Stock Line (Java)", "object(s) will be compiled and built.", "Stock Line", TARN_JAVA, 0, ">=0", nullptr},
        {"Check Stock (Java)", "object(s) will be compiled and built.", "Check Stock", TARN_JAVA, 3,
         "the function 'ORDERS.PriceLine_RyFnc' (WinC) is not in the run",
         "calls Price Line, a function of the language WinC, which a Java run cannot call"},
        {"Quote Order (C#)", "selected C# object(s) require compilation.", "Quote Order", "mono", 3,
         "the function 'ORDERS.PriceLine_RyFnc' (WinC) is not in the run",
         "calls Price Line, a function of the language WinC, which a C# run cannot call"},
        {"Quote Line (C#)", "selected C# object(s) require compilation.", "Quote Line", "mono", 0,
         "QuoteLine_Line20Amount<", nullptr, "Quote Line"},
    };
    std::vector<RyShellBuild*> windows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEntry);
        const int nWarned = CountStoredMessages(*m_pApp, "run cannot call");
        ASSERT_NE(GenerateAndBuild(c.pszEntry, c.pszBuildQuestion, c.pszDropped), nullptr);
        // The call its run cannot make is told at generation, naming both functions.
        if (c.pszWarned)
            EXPECT_GE(CountStoredMessages(*m_pApp, c.pszWarned), 1);
        else
            EXPECT_EQ(CountStoredMessages(*m_pApp, "run cannot call"), nWarned);
        ASSERT_TRUE(Choose(c.pszEntry, c.pszDropped));
        ScriptedUi ui;
        ui.Process(c.pszProgram);
        Command(kCmdGenRun);
        ASSERT_EQ(ui.Pending(), 0);
        ASSERT_EQ(ui.processArguments.size(), 1u);
        ASSERT_EQ(ui.processEnded.size(), 1u);
        // The command Run gave, run for real in its folder; its end reaches the window.
        const Ran ran = RunIn(c.pszProgram, ui.processArguments[0], ui.processDirs[0]);
        EXPECT_EQ(ran.iExit, c.iExit) << ran.strOutput << ReadFileBytes(ui.processDirs[0] + "/RYMSG.LOG");
        ui.processEnded[0](ran.iExit);
        const std::string strWindow = RunWindowText(c.pszName);
        EXPECT_NE(strWindow.find(std::string(c.pszName) + " ended with exit code " + std::to_string(c.iExit) + "."),
                  std::string::npos)
            << strWindow;
        EXPECT_NE(strWindow.find(c.pszLogged), std::string::npos) << strWindow;
        for (const std::string& strLine : Lines(ran.strOutput))
            EXPECT_NE(strWindow.find(strLine), std::string::npos) << strLine << "\n" << strWindow;
        // Every callee of the function's own language is in the run, and the run has the
        // model's data source.
        EXPECT_EQ(strWindow.find("(C#) is not in the run"), std::string::npos) << strWindow;
        EXPECT_EQ(strWindow.find("(Java) is not in the run"), std::string::npos) << strWindow;
        EXPECT_EQ(strWindow.find("no data source is set"), std::string::npos) << strWindow;
        EXPECT_EQ(strWindow.find("Data source name not found"), std::string::npos) << strWindow;
        EXPECT_EQ(strWindow.find("cannot be opened"), std::string::npos) << strWindow;
        if (std::string(c.pszProgram) == "mono") {
            const std::string strConfig = ReadFileBytes(ui.processDirs[0] + "/TarnRuntimeLauncher.exe.config");
            EXPECT_NE(strConfig.find("<add key=\"ConnectionString\" value=\"DSN=TarnOrders\"/>"), std::string::npos)
                << strConfig;
        } else {
            // The Java run's settings in the client properties folder name it too.
            const std::string strSettings = ReadFileBytes(strProperties + "/ryclient.properties");
            EXPECT_NE(strSettings.find("ConnectionString=DSN=TarnOrders\n"), std::string::npos) << strSettings;
        }
        windows.push_back(RunWindow(c.pszName));
    }
    ASSERT_EQ(windows.size(), std::size(cases));
    for (RyShellBuild* pWindow : windows) ASSERT_NE(pWindow, nullptr);
    QPixmap picture(900, static_cast<int>(windows.size()) * 320);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        for (size_t i = 0; i < windows.size(); ++i) {
            windows[i]->Handle()->resize(900, 320);
            QApplication::processEvents();
            painter.drawPixmap(0, static_cast<int>(i) * 320, windows[i]->Handle()->grab());
        }
    }
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/run-csharp-java.png")));
}
