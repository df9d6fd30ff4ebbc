// The Java make and the Java and C# build requests: the Ant project judged by xmllint, the
// source list's passes, the script run in a build output window where Ant compiles with
// javac 17 against the stub run time, the end record of the Java build server, and the C#
// build's count of out-of-date sources.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/genui/rybldrequest.h"
#include "program/gen/base/build/ryjavamake.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/rychild.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"
#include "winbase/main/ryshellbuild.h"
#include "resources/ids/generate.h"
#include "resources/ids/genrun.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Counts matches that do not overlap, because the search resumes after the whole match: "aa"
// stands twice in "aaaa". The part must not be empty, since the position moves on by its length
// and an empty one would be found at the same place for ever.
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

std::string Quoted(const std::string& str) { return sShellWord(str); }

// The "ok" comes after "&&", so it is printed when xmllint ends with 0. Its messages are taken in
// with "2>&1", so a comparison with exactly "ok\n" fails on a warning too and shows the text in
// the test's output.
std::string Lint(const std::string& strPath)
{
    return TarnCommandOutput("xmllint --noout " + Quoted(strPath) + " 2>&1 && echo ok");
}

// The public class bears the name of its file, CheckStock_RyFnc.java, as javac demands. It states
// no package although the file lies in the "orders" folder, so the class file stands at the top of
// the jar.
constexpr char kFunction[] = "public class CheckStock_RyFnc {\n    public int RyRun() { return 1; }\n}\n";
} // namespace

TEST(JavaIdentifierTest, EveryByteButLettersDigitsAndUnderscoreBecomesAnUnderscore)
{
    // The conversion goes byte by byte, so the length stays the same. The 0xE9 of "Caf\xe9" is one
    // Windows-1252 byte and gives one underscore; the empty name stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"a-b c", "a_b_c"}, {"Caf\xe9", "Caf_"}, {"Ab_9z", "Ab_9z"}, {"", ""}, {"x.y$", "x_y_"},
    };
    for (const auto& [pszIn, pszOut] : cases) EXPECT_EQ(sMakeJavaIdentifier(RyString(pszIn)).str(), pszOut) << pszIn;
}

TEST(JavaEndRecordTest, TheFieldsStandBlankPaddedAtTheirOffsets)
{
    // The offsets below follow from the widths: 30 for the first text, five numbers of 5 each up
    // to 55, two texts of 101 (55 to 156, 156 to 257) and two of 33 (257 to 290, 290 to 323).
    const auto record = JavaEndRecord("JSMITH", 3, 1, 2, 0, 0, "drv", "src", "usr", "pw");
    const std::string str(record.begin(), record.end());
    ASSERT_EQ(str.size(), 323u);
    EXPECT_EQ(str.substr(0, 30), "JSMITH" + std::string(24, ' '));
    EXPECT_EQ(str.substr(30, 25), "3    1    2    0    0    ");
    EXPECT_EQ(str.substr(55, 4), "drv ");
    EXPECT_EQ(str.substr(156, 4), "src ");
    EXPECT_EQ(str.substr(257, 4), "usr ");
    EXPECT_EQ(str.substr(290, 33), "pw" + std::string(31, ' '));
    // Values longer than their room are cut to it, never into the next field.
    const auto cut = JavaEndRecord(std::string(40, 'U'), 123456, 0, 0, 0, 0, std::string(120, 'D'), "", "", "");
    // 123456 has six digits for a room of five, so the last digit goes. The 120 letters of the
    // next check begin at 55; the two bytes before the next field at 156 are still blank, so at
    // most 99 of them are kept.
    EXPECT_EQ(std::string(cut.begin() + 30, cut.begin() + 35), "12345");
    EXPECT_EQ(std::string(cut.begin() + 154, cut.begin() + 156), "  ");
}

TEST(OutOfDateSourcesTest, WithoutTheLibraryEverySourceCountsAndHiddenFoldersAreNotEntered)
{
    TempDir dir;
    fs::create_directories(dir.File("Src/A/B"));
    fs::create_directories(dir.File("Src/.hidden"));
    for (const char* psz :
         {"Src/x_RyFnc.cs", "Src/A/y_RyFnc.cs", "Src/A/B/z_RyFnc.cs", "Src/.hidden/h_RyFnc.cs", "Src/A/other.cs"})
        WriteFileBytes(dir.File(psz), "//\n");
    // Of the five files three count: the one in ".hidden" is not reached, and "other.cs" lies in a
    // folder that is searched but lacks the "_RyFnc.cs" ending.
    EXPECT_EQ(iCountOutOfDateSources(dir.File("Src"), dir.File("lib.dll")), 3);
    WriteFileBytes(dir.File("lib.dll"), "MZ");
    // The times are set by hand because files written within one test can bear nearly the same
    // time. An hour ahead makes the library newer than each source; the step after it puts a
    // single source an hour past the library, which gives 1.
    const auto tLater = fs::last_write_time(dir.File("lib.dll")) + std::chrono::hours(1);
    fs::last_write_time(dir.File("lib.dll"), tLater);
    EXPECT_EQ(iCountOutOfDateSources(dir.File("Src"), dir.File("lib.dll")), 0);
    fs::last_write_time(dir.File("Src/A/y_RyFnc.cs"), tLater + std::chrono::hours(1));
    EXPECT_EQ(iCountOutOfDateSources(dir.File("Src"), dir.File("lib.dll")), 1);
}

// Opens a model in a temporary folder and gives it a build file for Java. A test makes its
// requests with Request, which can write the source too, then passes them to Build or to a
// RyJavaMake of its own, and reads the files below Src() and the messages in the error store.
class JavaMakeTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // An ASSERT that fails in the base set-up returns from that function alone, so the failure
        // is asked for here before the model's path is used.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild(m_dir.File("src/java"));
    }
    // The folders as the build file names them: absolute, or below the model's folder.
    void WriteBuild(const std::string& strSource, const std::string& strOptions = "")
    {
        // The check looks at the first character, so strSource must not be empty. "/t/java" is
        // taken as it is; "src/java" for a model /m/orders.mdl becomes /m/src/java here, while the
        // build file below gets the text as given.
        m_strSource =
            strSource.front() == '/' ? strSource : fs::path(m_strModel).parent_path().string() + "/" + strSource;
        // The whole build file is written anew, so sections a test appended earlier are gone.
        // strOptions ends up last and therefore falls under [Java build]: "Debug=0\n" is a key of
        // that section, and a text for another one has to open with its own heading.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\n[Name allocation]\nEnabled=0\n[JavaFunction]\nsourcedir=" + strSource +
                           "\nsourceext=java\nJavaobj=1\n[JavaFnc]\nsourcedir=" + strSource +
                           "\n32targetdir=" + strSource + "\n[Java build]\nCompilerAlias=javac17\n" + strOptions);
        // Released after the file is written, so that the options the next code asks for come from
        // the new text and not from what was read before.
        ReleaseBuildOptions();
        fs::create_directories(Src());
    }
    std::string Src() const { return m_strSource + "/Src"; }
    // The model moved into the folder below the test's and opened there.
    void OpenModelIn(const std::string& strFolder)
    {
        // The model is closed before its file is moved. Only the .mdl is moved and the build file
        // stays behind, so a caller writes a new one afterwards. The asserts return from this
        // method alone, which is why callers ask HasFatalFailure() next.
        ASSERT_TRUE(frame().fCloseLocalMDL(0));
        const std::string strModel = m_dir.File(strFolder + "/orders.mdl");
        fs::create_directories(fs::path(strModel).parent_path());
        fs::rename(m_strModel, strModel);
        m_strModel = strModel;
        frame().OpenLocalMDL(m_strModel.c_str());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    // A build request of a new Java function; its source written when given.
    JnBuild* Request(const char* pszName, const char* pszFile, const char* pszSource)
    {
        // Looked up in the options of the current build file, so WriteBuild must have run. EXPECT
        // and a null result stand in for ASSERT, which cannot be used in a method that returns a
        // value; callers assert the pointer themselves.
        JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "Java");
        EXPECT_NE(pImpl, nullptr);
        if (!pImpl) return nullptr;
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, ModelObjects::Obj(pszFile, pk_TYPE_Name));
        // The entry is kept in the fixture because the request is given a bare pointer to it.
        m_entries.push_back(std::make_unique<JnGenTreeBoxEntry>(pFunction, nullptr, nullptr));
        // Local strings rather than literals, because the constructor is passed writable char
        // pointers. strImpl stays empty, so the request gets no implementation name from here.
        std::string strFile = pszFile, strImpl;
        m_requests.push_back(std::make_unique<RyBuildJava>(m_entries.back().get(), pImpl, pk_TYPE_Function,
                                                           strFile.data(), strImpl.data(), pszName, 0, 1, 1));
        // Without a source nothing is written, which is how a test gets a request whose file is
        // missing. The path is asked from the request, so the source lies where the build will
        // look for it, in the package's folder.
        if (pszSource) {
            const std::string strPath = m_requests.back()->rkGetSourceFile().Path();
            fs::create_directories(fs::path(strPath).parent_path());
            WriteFileBytes(strPath, pszSource);
        }
        return m_requests.back().get();
    }
    // The local Java build of the requests in a batch that waits: the window's text.
    std::string Build(const std::vector<JnBuild*>& requests, int* pfFailed = nullptr)
    {
        // The last two arguments make it a batch that waits, so the window's text and the failed
        // flag are complete when they are read below. Without a window the text is "".
        RyRemoteBuildRequestJava request(nullptr, requests, 1, 1);
        EXPECT_EQ(request.fRunLocalBuild(), 1);
        if (pfFailed) *pfFailed = request.fBuildFailed();
        return request.pkGetBuildWindow() ? request.pkGetBuildWindow()->GetOutputText().str() : "";
    }

    // How often the message stands in the error store.
    int iLogged(int iMsg) { return static_cast<int>(Logged(iMsg).size()); }
    // The texts of the message in the error store.
    std::vector<std::string> Logged(int iMsg)
    {
        // The text is copied before the message is deleted, as the walk hands over messages that
        // the caller deletes. RY_ERR_END_OF_FILE is a marker and not a message, so the loop must
        // stop at it before touching it. EndIO closes the walk after the last step.
        std::vector<std::string> texts;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (p->iGetMsgNum() == iMsg) texts.emplace_back(p->pszGetText());
            delete p;
        }
        pStore->EndIO();
        return texts;
    }

    std::string m_strSource;
    // Declared before m_requests, so that at the fixture's end the requests go first and then the
    // entries they were made from.
    std::vector<std::unique_ptr<JnGenTreeBoxEntry>> m_entries;
    std::vector<std::unique_ptr<JnBuild>> m_requests;
};

TEST_F(JavaMakeTest, TheAntProjectHoldsTheOptionsEscapedAndPassesXmllint)
{
    struct Case {
        const char* pszOptions;
        const char* pszModel;
        std::vector<std::string> expected;
    };
    // Debug is on when the key is missing, and both "yes" and "0" turn it off. The last case puts
    // "&", "<", ">" and quotes into attribute values, where they have to appear as entities for
    // xmllint to read the file.
    const Case cases[] = {
        {"",
         "orders",
         {"name=\"debug\" value=\"on\"", "name=\"encoding\" value=\"Default\"",
          "<param name=\"jobname\"\tvalue=\"orders.java\"/>", "<param name=\"jarimplename\"\tvalue=\"orders\"/>"}},
        {"Debug=yes\n", "orders", {"name=\"debug\" value=\"off\""}},
        {"Debug=0\nEncoding=UTF-8\n", "orders", {"name=\"debug\" value=\"off\"", "name=\"encoding\" value=\"UTF-8\""}},
        // Blanks in the model's name: the job has underscores, the jar keeps them.
        {"", "My Model", {"value=\"My_Model.java\"", "<param name=\"jarimplename\"\tvalue=\"My Model\"/>"}},
        {"DefaultCodeLibraryName=A & <B>\nUserClasses=\"q\"\n",
         "orders",
         {"value=\"A &amp; &lt;B&gt;\"", "name=\"usrclasspath\" value=\"&quot;q&quot;\""}},
    };
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl, nullptr);
    // The model belongs to the whole test, so its name is kept here and put back after the loop.
    // ModelName() gives the buffer itself, into which the cases copy their names.
    const std::string strOldName = pMdl->ModelName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszOptions);
        // m_strSource is absolute by now, so each round writes to the same folder and replaces the
        // project of the round before.
        WriteBuild(m_strSource, c.pszOptions);
        std::strcpy(pMdl->ModelName(), c.pszModel);
        RyJavaMake make(RyJavaMake::kBuild);
        // An empty list of requests is allowed: the project and the source list are written all
        // the same.
        EXPECT_EQ(make.fWriteBuildFiles({}), 1);
        const std::string strText = ReadFileBytes(Src() + "/buildJava.xml");
        // The job name stands in both targets.
        for (const std::string& str : c.expected)
            EXPECT_EQ(iCount(strText, str),
                      str.find("jobname") != std::string::npos || str.find(".java\"") != std::string::npos ? 2 : 1)
                << str << "\n"
                << strText;
        // XML permits its declaration at the very start of a file and nowhere else. The project
        // starts with a line feed, so it must do without a declaration if xmllint is to accept it.
        EXPECT_EQ(strText.substr(0, 2), "\n<");
        // The job name in each of the two targets and the jar name once make three.
        EXPECT_EQ(iCount(strText, "\t\t\t<param "), 3);
        EXPECT_EQ(Lint(Src() + "/buildJava.xml"), "ok\n");
        // The list is named after the job and not after the model: "My Model" gives
        // My_Model.java.txt.
        std::string strModel = c.pszModel;
        std::replace(strModel.begin(), strModel.end(), ' ', '_');
        EXPECT_TRUE(fs::exists(Src() + "/" + strModel + ".java.txt"));
    }
    std::strcpy(pMdl->ModelName(), strOldName.c_str());
    // A lower-case "y" does not turn the object names on.
    WriteBuild(m_strSource, "");
    // The section is appended to what WriteBuild has just written. The options are then released
    // by hand, because this write goes past WriteBuild.
    WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                   ReadFileBytes(fs::path(m_strModel).replace_extension(".bld").string()) +
                       "[Java Connector Generation]\nUse object names=y\n");
    ReleaseBuildOptions();
    EXPECT_EQ(RyJavaMake(RyJavaMake::kBuild).fUseObjectNames(), 0);
}

TEST_F(JavaMakeTest, TheSourceListWritesEachKeyOncePerPassItMatches)
{
    // An entry is known by its path together with its marker text. Two bare adds of one path are
    // one entry; the same path under "(S1 S2 S3)" and "(S1 S2 S4)" makes two, and the repeated
    // second marker adds nothing.
    RyJavaMake make(RyJavaMake::kBuild);
    const std::string strIn = Src() + "/p/A_RyIn.java";
    const std::string strFnc = Src() + "/p/A_RyFnc.java";
    const std::string strHome = Src() + "/Home/B_RyFnc.java";
    make.AddFile(strIn, nullptr);
    make.AddFile(strIn, nullptr);
    make.AddFile(strFnc, "(S1 S2 S3)");
    make.AddFile(strFnc, "(S1 S2 S4)");
    make.AddFile(strFnc, "(S1 S2 S4)");
    make.AddFile(strHome, nullptr);
    // A bare path under a marker replaces its bare entry.
    make.AddFile(strHome, "(S5 S6 S7)");
    make.AddFile(strHome, nullptr);
    const std::string strList = make.sSourceListText();
    // The line feed belongs to the searched text, so that a whole entry is counted. Entries are
    // written relative to Src, with the folder kept.
    EXPECT_EQ(iCount(strList, "p/A_RyIn.java\n"), 1) << strList;
    EXPECT_EQ(iCount(strList, "p/A_RyFnc.java\n"), 2) << strList;
    // The Home folder joins the Home pass beside the function pass.
    EXPECT_EQ(iCount(strList, "Home/B_RyFnc.java\n"), 2) << strList;
    // The input file leads the list: passes are written one after another, and the one it matches
    // comes before that of the functions.
    EXPECT_EQ(strList.find("p/A_RyIn.java"), 0u);
}

TEST_F(JavaMakeTest, AntCompilesTheFunctionWithJavacAndABrokenSourceFailsTheBuild)
{
    // "command -v" prints the path of a program it finds and nothing otherwise, so an empty text
    // means that Ant is not installed and the test is skipped.
    if (TarnCommandOutput("command -v ant").empty()) GTEST_SKIP() << "no ant";
    // A folder whose name a shell would split or run stays one word.
    WriteBuild(m_dir.File("a b;$(touch x)'q\""));
    JnBuild* pRequest = Request("Check Stock", "CheckStock", kFunction);
    ASSERT_NE(pRequest, nullptr);
    // Preset to 1, so that the check for 0 below passes only if the build has really written the
    // flag.
    int fFailed = 1;
    std::string strOutput = Build({pRequest}, &fFailed);
    EXPECT_EQ(iCount(strOutput, "BUILD SUCCESSFUL"), 1) << strOutput;
    EXPECT_EQ(fFailed, 0);
    // The request's own source, then the function's files of its package's folder.
    EXPECT_EQ(ReadFileBytes(Src() + "/orders.java.txt"),
              "orders/CheckStock_RyFnc.java\norders/CheckStock_RyFnc.java\n");
    EXPECT_EQ(Lint(Src() + "/buildJava.xml"), "ok\n");
    // The jar lies in Bld beside Src and is named after the model, orders.mdl, and not after the
    // function.
    const std::string strJar = m_strSource + "/Bld/orders.jar";
    ASSERT_TRUE(fs::exists(strJar)) << strOutput;
    EXPECT_EQ(iCount(TarnCommandOutput("jar tf " + Quoted(strJar)), "CheckStock_RyFnc.class"), 1);
    // The script has to carry the owner's execute bit, as the build window starts it as a program.
    struct stat st {};
    ASSERT_EQ(stat((m_strSource + "/TarnAntJavac.sh").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);

    // The same request is built again with its source replaced. The fault is in the file's second
    // line, so javac must report "CheckStock_RyFnc.java:2". The exact path comes from the request.
    WriteFileBytes(pRequest->rkGetSourceFile().Path(), "public class CheckStock_RyFnc {\n    int x = ;\n}\n");
    strOutput = Build({pRequest}, &fFailed);
    EXPECT_EQ(iCount(strOutput, "BUILD FAILED"), 1) << strOutput;
    EXPECT_EQ(iCount(strOutput, "CheckStock_RyFnc.java:2: error"), 1) << strOutput;
    EXPECT_EQ(fFailed, 1);
    // The log names javac's error, not Ant's chain of failed tasks.
    const std::vector<std::string> failures = Logged(kMsgBuildExpansion);
    // One message over both builds, so the good build before it has logged none.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("CheckStock_RyFnc.java:2: error: illegal start of expression"), std::string::npos)
        << failures[0];
    EXPECT_EQ(failures[0].find("BUILD FAILED"), std::string::npos) << failures[0];
    // Had a shell run the "$(touch x)" of the folder's name, a file "x" would lie in the folder it
    // was run from. The likely ones are looked at: the test's folder, the source folder and the
    // current folder of the process.
    EXPECT_FALSE(fs::exists(m_dir.File("x")));
    EXPECT_FALSE(fs::exists(m_dir.File("a b;$(touch x)'q\"/x")));
    EXPECT_FALSE(fs::exists("x"));
}

// Folders users have: letters beyond ASCII (held in the file system's UTF-8) and a dollar. The
// model lies there and its build file names the source folder below it, as the sample's does.
const char* const kUsersFolders[] = {"caf\xC3\xA9",
                                     "\xC3\x9C"
                                     "berweisung/Auftr\xC3\xA4ge",
                                     "ninja$ x"};

TEST_F(JavaMakeTest, AModelInAFolderWithLettersBeyondAsciiOrADollarBuildsItsJavaThatRuns)
{
    if (TarnCommandOutput("command -v ant").empty()) GTEST_SKIP() << "no ant";
    // The class has a main of its own, so the finished jar can be started. Printing 7 shows that
    // this source was compiled into it, which the existence of the jar alone would not.
    const char kRunnable[] = "public class CheckStock_RyFnc {\n    public int RyRun() { return 7; }\n"
                             "    public static void main(String[] a) { System.out.println(\"ran \" + new "
                             "CheckStock_RyFnc().RyRun()); }\n}\n";
    for (const char* pszFolder : kUsersFolders) {
        SCOPED_TRACE(pszFolder);
        OpenModelIn(pszFolder);
        if (HasFatalFailure()) return;
        WriteBuild("src/java");
        // The requests of the round before were made from objects of a model that OpenModelIn has
        // closed, so each round starts without them.
        m_entries.clear();
        m_requests.clear();
        JnBuild* pRequest = Request("Check Stock", "CheckStock", kRunnable);
        ASSERT_NE(pRequest, nullptr);
        int fFailed = 1;
        const std::string strOutput = Build({pRequest}, &fFailed);
        EXPECT_EQ(iCount(strOutput, "BUILD SUCCESSFUL"), 1) << strOutput;
        EXPECT_EQ(fFailed, 0);
        EXPECT_EQ(ReadFileBytes(Src() + "/orders.java.txt"),
                  "orders/CheckStock_RyFnc.java\norders/CheckStock_RyFnc.java\n");
        EXPECT_EQ(Lint(Src() + "/buildJava.xml"), "ok\n");
        const std::string strJar = m_strSource + "/Bld/orders.jar";
        ASSERT_TRUE(fs::exists(strJar)) << strOutput;
        EXPECT_EQ(TarnCommandOutput("java -cp " + Quoted(strJar) + " CheckStock_RyFnc 2>&1"), "ran 7\n");
    }
}

TEST_F(JavaMakeTest, AMissingSourceIsReportedAndAListNamingAMissingFileFailsAnt)
{
    if (TarnCommandOutput("command -v ant").empty()) GTEST_SKIP() << "no ant";
    JnBuild* pPresent = Request("Check Stock", "CheckStock", kFunction);
    JnBuild* pMissing = Request("Lost Stock", "LostStock", nullptr);
    ASSERT_TRUE(pPresent && pMissing);
    RyJavaMake make(RyJavaMake::kBuild);
    // One missing source does not stop the writing: the answer is still 1, the missing file is
    // logged once and left out, and the list names the sources that are there.
    EXPECT_EQ(make.fWriteBuildFiles({pPresent, pMissing}), 1);
    EXPECT_EQ(iLogged(kMsgSourceFileMissing), 1);
    EXPECT_EQ(iCount(ReadFileBytes(Src() + "/orders.java.txt"), "LostStock"), 0);
    // The user's own edit of the list names a file that is not there: Ant fails.
    WriteFileBytes(Src() + "/orders.java.txt", "orders/CheckStock_RyFnc.java\norders/LostStock_RyFnc.java\n");
    // The last argument is true, so the window waits for the command and its text and exit code
    // can be read at once. The script's path stands in double quotes of its own within the
    // command.
    auto* pWindow =
        new RyShellBuild(("\"" + m_strSource + "/TarnAntJavac.sh\"").c_str(), "", m_strSource.c_str(), "", true);
    const std::string strOutput = pWindow->GetOutputText().str();
    EXPECT_EQ(iCount(strOutput, "BUILD FAILED"), 1) << strOutput;
    EXPECT_NE(pWindow->iGetExitCode(), 0);
}

TEST_F(JavaMakeTest, TheSearchesFindGeneratedFilesFromZToAAndNothingAnswersZero)
{
    fs::create_directories(Src() + "/q");
    for (const char* psz : {"Src/Ord_RyFnc.java", "Src/Ord_RyIn.java", "Src/q/Ord_RyOut.java", "Src/Other.java"})
        WriteFileBytes(m_strSource + "/" + psz, "//\n");
    RyJavaMake make(RyJavaMake::kPlain);
    // The list starts with an entry, to show that a search appends. Finding nothing answers 0
    // although the list holds "kept"; after three hits the answer is 4, the length of the whole
    // list and not the number of hits.
    std::vector<std::string> files{"kept"};
    EXPECT_EQ(make.iFindGeneratedFiles(nullptr, RyString("Nothing"), files, RyString()), 0);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(make.iFindGeneratedFiles(nullptr, RyString("Ord_"), files, RyString()), 4);
    ASSERT_EQ(files.size(), 4u);
    // Descending by byte: "q/" comes before "Ord_" because small letters have higher codes than
    // capitals, and "RyIn" before "RyFnc". "Other.java" does not hold the searched "Ord_".
    EXPECT_EQ(files[1], Src() + "/q/Ord_RyOut.java");
    EXPECT_EQ(files[2], Src() + "/Ord_RyIn.java");
    EXPECT_EQ(files[3], Src() + "/Ord_RyFnc.java");
    std::vector<JnObj*> called;
    EXPECT_EQ(make.iGetCalledFunctions(nullptr, called), 0);
}

TEST_F(JavaMakeTest, ACSharpRequestOfAnotherComputerAnswersOneAndWritesNothing)
{
    // The build system for C# is set to another computer's name. The build systems are held apart
    // from the build options, so both are released here, and the systems again at the end so that
    // later tests do not meet ELSEWHERE.
    WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                   ReadFileBytes(fs::path(m_strModel).replace_extension(".bld").string()) +
                       "[Build Systems]\nC#=ELSEWHERE\n");
    ReleaseBuildOptions();
    ReleaseGenBuildSystems();
    RyRemoteBuildRequestCSharp request(nullptr, {}, 1, 1);
    EXPECT_EQ(request.fIsLocalBuild(RyString("C#")), 0);
    // The answer is 1 as for a request that was carried out, so the missing window is what shows
    // that no build was started here.
    EXPECT_EQ(request.fRun(), 1);
    EXPECT_EQ(request.pkGetBuildWindow(), nullptr);
    ReleaseGenBuildSystems();
}

// The local C# build of the code library: its confirmation's counts, the I-GEN messages with
// "Confirm" on and none with it off, and mcs's verdict on the code library in the window.
class CSharpRequestTest : public JavaMakeTest {
protected:
    void SetUp() override
    {
        JavaMakeTest::SetUp();
        if (HasFatalFailure()) return;
        m_strCs = m_dir.File("src/csharp");
        // Replaces the Java build file that the base set-up wrote, so FindImplObj finds C# and no
        // longer Java in these tests.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\n[Name allocation]\nEnabled=0\n[C#Function]\nsourcedir=" + m_strCs +
                           "\nsourceext=cs\nCSharpobj=1\n[C#Fnc]\n32targetdir=" + m_strCs +
                           "\n[CSharp build]\nDefaultPackage=Orders.Client\n");
        ReleaseBuildOptions();
        fs::create_directories(m_strCs + "/Src");
    }
    JnBuild* CSharpRequest(const char* pszName, const char* pszFile, const std::string& strSource)
    {
        JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "C#");
        EXPECT_NE(pImpl, nullptr);
        if (!pImpl) return nullptr;
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        m_entries.push_back(std::make_unique<JnGenTreeBoxEntry>(pFunction, nullptr, nullptr));
        std::string strFile = pszFile, strImpl;
        m_requests.push_back(std::make_unique<JnBuild>(m_entries.back().get(), pImpl, pk_TYPE_Function, strFile.data(),
                                                       strImpl.data(), pszName, 0, 1, 1));
        // The function's generated class beside its page file, where the generator writes it.
        const fs::path folder = fs::path(m_requests.back()->rkGetSourceFile().Path()).parent_path();
        fs::create_directories(folder);
        // Two files are written: the page file the request itself names and, beside it, the class
        // that is compiled. m_strFunctionFile remembers the class of the latest request, so a test
        // can overwrite it between two builds.
        WriteFileBytes(m_requests.back()->rkGetSourceFile().Path(), "// generated\n");
        m_strFunctionFile = (folder / (std::string(pszFile) + "_RyFnc.cs")).string();
        WriteFileBytes(m_strFunctionFile, strSource);
        return m_requests.back().get();
    }
    std::string m_strCs;
    std::string m_strFunctionFile;
};

TEST_F(CSharpRequestTest, ConfirmOnLogsTheOutOfDateCountsOffNoneAndABrokenSourceFailsTheBuild)
{
    if (TarnCommandOutput("command -v mcs").empty()) GTEST_SKIP() << "no mcs";
    JnBuild* pRequest = CSharpRequest("Quote", "Quote",
                                      "namespace Orders.Client {\npublic sealed class Quote_RyFnc {\n"
                                      "    public void RyRun() {}\n}\n}\n");
    ASSERT_NE(pRequest, nullptr);
    SetDefault("Build", "Confirm", 0);
    {
        // A block of its own, so that the first request and its hold on the build are gone before
        // the source is changed for the second.
        RyRemoteBuildRequestCSharp request(nullptr, {pRequest}, 1, 1);
        EXPECT_EQ(request.fRunLocalBuild(), 1);
        ASSERT_NE(request.pkGetBuildWindow(), nullptr);
        const std::string strOutput = request.pkGetBuildWindow()->GetOutputText().str();
        EXPECT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
        EXPECT_EQ(request.fBuildFailed(), 0);
    }
    EXPECT_EQ(iLogged(kMsgCSharpSelectedOutOfDate), 0);
    EXPECT_TRUE(fs::exists(m_strCs + "/Bld/Release/orders.dll"));
    EXPECT_TRUE(fs::exists(m_strCs + "/Src/orders.sln"));
    // With "Confirm" on in a batch nothing is asked and both counts are logged.
    SetDefault("Build", "Confirm", 1);
    // The broken statement is in the third line of the class, so mcs reports it as
    // "Quote_RyFnc.cs(3,".
    WriteFileBytes(m_strFunctionFile,
                   "namespace Orders.Client {\npublic sealed class Quote_RyFnc {\n    int x = ;\n}\n}\n");
    {
        RyRemoteBuildRequestCSharp request(nullptr, {pRequest}, 1, 1);
        EXPECT_EQ(request.fRunLocalBuild(), 1);
        ASSERT_NE(request.pkGetBuildWindow(), nullptr);
        const std::string strOutput = request.pkGetBuildWindow()->GetOutputText().str();
        EXPECT_EQ(iCount(strOutput, "Quote_RyFnc.cs(3,"), 1) << strOutput;
        EXPECT_EQ(iCount(strOutput, "Build succeeded."), 0) << strOutput;
        EXPECT_EQ(request.fBuildFailed(), 1);
    }
    // The store gathers over the whole test: 0 after the first build and 1 now means that the
    // second build logged it.
    EXPECT_EQ(iLogged(kMsgCSharpSelectedOutOfDate), 1);
    // The failed build is named in the log, which is all a batch leaves; the good one was not.
    EXPECT_EQ(iLogged(kMsgBuildExpansion), 1);
}

TEST_F(CSharpRequestTest, AModelInAFolderWithLettersBeyondAsciiOrADollarBuildsItsCSharpThatRuns)
{
    if (TarnCommandOutput("command -v mcs").empty() || TarnCommandOutput("command -v mono").empty())
        GTEST_SKIP() << "no mcs or mono";
    for (const char* pszFolder : kUsersFolders) {
        SCOPED_TRACE(pszFolder);
        OpenModelIn(pszFolder);
        if (HasFatalFailure()) return;
        // Worked out again in each round, because OpenModelIn has moved the model. m_strCs has to
        // follow, as the checks below look there while the build file holds the folder relative to
        // the model.
        const std::string strFolder = fs::path(m_strModel).parent_path().string();
        m_strCs = strFolder + "/src/csharp";
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\n[Name allocation]\nEnabled=0\n[C#Function]\nsourcedir=src/csharp"
                       "\nsourceext=cs\nCSharpobj=1\n[C#Fnc]\n32targetdir=src/csharp\n[CSharp build]\n"
                       "DefaultPackage=Orders.Client\n");
        ReleaseBuildOptions();
        m_entries.clear();
        m_requests.clear();
        JnBuild* pRequest = CSharpRequest("Quote", "Quote",
                                          "namespace Orders.Client {\npublic sealed class Quote_RyFnc {\n"
                                          "    public int RyRun() { return 7; }\n}\n}\n");
        ASSERT_NE(pRequest, nullptr);
        RyRemoteBuildRequestCSharp request(nullptr, {pRequest}, 1, 1);
        EXPECT_EQ(request.fRunLocalBuild(), 1);
        ASSERT_NE(request.pkGetBuildWindow(), nullptr);
        const std::string strOutput = request.pkGetBuildWindow()->GetOutputText().str();
        EXPECT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
        EXPECT_EQ(request.fBuildFailed(), 0);
        // The library where the build file puts it, and nowhere else.
        const std::string strLibrary = m_strCs + "/Bld/Release/orders.dll";
        ASSERT_TRUE(fs::exists(strLibrary)) << strOutput << ReadFileBytes(m_strCs + "/Src/orders.csproj");
        // A letter converted twice begins with "\xC3\x83" (an A with a tilde).
        for (const auto& e : fs::recursive_directory_iterator(m_dir.path()))
            EXPECT_EQ(e.path().string().find("\xC3\x83"), std::string::npos) << e.path().string();
        // A program that calls the library runs under mono.
        const std::string strMain = strFolder + "/Main.cs";
        WriteFileBytes(strMain, "class M { static void Main() { System.Console.WriteLine(\"ran \" + new "
                                "Orders.Client.Quote_RyFnc().RyRun()); } }\n");
        // The program is put beside the library because mono looks for a referenced assembly in
        // the folder of the program it starts.
        const std::string strExe = m_strCs + "/Bld/Release/M.exe";
        // mono runs only when mcs ends with 0. The messages of both are part of the text, so a
        // failure of either shows up in the comparison.
        EXPECT_EQ(TarnCommandOutput("mcs -nologo -r:" + Quoted(strLibrary) + " -out:" + Quoted(strExe) + " " +
                                    Quoted(strMain) + " 2>&1 && mono " + Quoted(strExe) + " 2>&1"),
                  "ran 7\n");
    }
}

namespace {
// Whether the process runs: neither gone nor a zombie nobody reaped yet.
bool fRuns(pid_t pid)
{
    // The line reads like "123 (sleep) S 1 ...". The name in brackets may itself hold blanks or a
    // ")", so the last ")" is sought and the state is the letter two places on. A process that is
    // gone has no such file, and the answer is false.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string strStat;
    if (!std::getline(in, strStat)) return false;
    const size_t iEnd = strStat.rfind(')');
    return iEnd != std::string::npos && iEnd + 2 < strStat.size() && strStat[iEnd + 2] != 'Z';
}

TEST_F(JavaMakeTest, WhatABuildWindowsCommandStartsEndsWithTheProgram)
{
    // As the Ant script starts java, which starts javac: a grandchild the window never sees.
    const std::string strScript = m_dir.File("build.sh"), strPidFile = m_dir.File("pid");
    // The shell starts sleep in the background, writes its process id into the file named by the
    // first argument and waits. The 30 seconds outlast the waiting loops below, about 5 and 2
    // seconds, so sleep cannot seem ended by running out.
    WriteFileBytes(strScript, "#!/bin/sh\nsleep 30 &\necho $! > \"$1\"\nwait\n");
    fs::permissions(strScript, fs::perms::owner_all);
    // The last argument is false here, so the constructor does not wait and the test goes on while
    // the command runs.
    auto* pWindow =
        new RyShellBuild(strScript.c_str(), ("\"" + strPidFile + "\"").c_str(), m_dir.path().c_str(), "", false);
    ASSERT_EQ(RyChildCount(), 1);
    pid_t pidGrandchild = 0;
    // The file may not exist yet or may still be empty; reading then leaves 0 and the loop tries
    // again, for about five seconds at most.
    for (int i = 0; i < 500 && !pidGrandchild; ++i) {
        std::ifstream(strPidFile) >> pidGrandchild;
        if (!pidGrandchild) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(pidGrandchild, 0);
    ASSERT_TRUE(fRuns(pidGrandchild));
    // What SIGTERM or SIGINT of the program does before it ends.
    RyEndChildren(SIGTERM);
    for (int i = 0; i < 200 && fRuns(pidGrandchild); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fRuns(pidGrandchild));
    // The window learns of the command's end through the event loop, so events are processed until
    // it says that it is finished. The count of children is asked after that.
    for (int i = 0; i < 500 && !pWindow->IsFinished(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(pWindow->IsFinished());
    EXPECT_EQ(RyChildCount(), 0);
}
} // namespace
