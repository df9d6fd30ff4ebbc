// The named configuration records: their text tables and the binary control-state table,
// read and written with the load alias and id mask, removal by model, and lookups.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"

#include "platform/ryutil/jnfiledesc.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <string>
#include <vector>

namespace {
class ConfigTablesTest : public MetamodelTest {
protected:
    TempDir dir;

    std::string Write(const std::string& strName, const std::string& strText)
    {
        WriteFileBytes(dir.File(strName), strText);
        return dir.File(strName);
    }
    // Reads and writes the tables as a group model does: with its alias and the id mask.
    void AsGroupModel(int iAlias)
    {
        app.lConfigAlias = iAlias << 24;
        app.lConfigMask = 0x00FFFFFF;
    }
    void AsLocalModel()
    {
        app.lConfigAlias = 0;
        app.lConfigMask = -1;
    }
};

using LoadFn = int (JnMetaData::*)(const char*);
using SaveFn = int (JnMetaData::*)(int, const char*);

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// One control-state record as the table stores it.
std::string StateRecord(int16_t id, const std::string& strName)
{
    std::string str(102, '\0');
    str[0] = static_cast<char>(id & 0xFF);
    str[1] = static_cast<char>((id >> 8) & 0xFF);
    auto addString = [&str](const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size() + 1);
        for (int i = 0; i < 4; ++i) str += static_cast<char>((n >> (8 * i)) & 0xFF);
        str += s;
        str += '\0';
    };
    addString(strName);
    addString("");
    addString("");
    addString("");
    return str;
}
std::string StateCount(int16_t n)
{
    return Bytes({static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF)});
}
} // namespace

TEST_F(ConfigTablesTest, TextTablesReadAndWriteByteForByteWithAliasAndMask)
{
    struct Table {
        const char* pszFile;
        LoadFn pfnLoad;
        SaveFn pfnSave;
        std::string strText;
    };
    // In the order a group model reads them, so that every child is found.
    const Table kTables[] = {
        {"verbgrp.tab", &JnMetaData::LoadVerbGroups, &JnMetaData::SaveVerbGroups,
         "-1\t1\t-1\t-1\t-1\t-1\t-1\t2\tModelling\tVerbs of modelling\n23\n26\n"},
        {"user.tab", &JnMetaData::LoadUsers, &JnMetaData::SaveUsers,
         "-2\t1\t1\t-1\t-1\t-1\t-1\t1\tDevelopers\tAll developers\n1\n"
         "1\t2\t0\t-1\t-1\t-1\t-1\t0\tann\tAnn Smith\n"
         "-1\t3\t1\t-1\t-1\t-1\t-1\t0\tbob\t\n"},
        {"levels.tab", &JnMetaData::LoadLevels, &JnMetaData::SaveLevels,
         "10\t1\t-1\t-1\t-1\t-1\t-1\t2\tDevelopment\tWork in progress\n2\n3\n"},
        {"version.tab", &JnMetaData::LoadVersions, &JnMetaData::SaveVersions,
         "-1\t1\t-1\t-1\t-1\t-1\t-1\t1\tRelease 1\tFirst release\n1\n"},
        {"lang.tab", &JnMetaData::LoadLanguages, &JnMetaData::SaveLanguages,
         "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tEnglish\t\n-1\t2\t-1\t-1\t-1\t-1\t-1\t0\t\tWithout a name\n"},
        {"var.tab", &JnMetaData::LoadFlavors, &JnMetaData::SaveFlavors,
         "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tDesktop\tWindows desktop\n"},
        {"elem.tab", &JnMetaData::LoadDiagramElems, &JnMetaData::SaveDiagramElems,
         "-1\t1\t1\t3\t23\t4\t65538\t0\tEntity\tArial\v0,1,0,12,0,400:\vAn entity box\n"
         "-1\t2\t26\t-1\t23\t2\t16777217\t0\tHas\t\v\vA key link\n"},
        {"diag.tab", &JnMetaData::LoadDiagramTypes, &JnMetaData::SaveDiagramTypes,
         "-1\t1\t-1\t-1\t-1\t-1\t-1\t2\tData model\tEntities and fields\n1\n2\n"},
        {"style.tab", &JnMetaData::LoadTopicStyles, &JnMetaData::SaveTopicStyles,
         "-1\t1\t131077\t65539\t-65536\t-1\t-1\t0\tHeading\tTimes\v1,0,0,14,0,700:\vA "
         "heading\v<h1>\v</h1>\n"},
        {"topic.tab", &JnMetaData::LoadTopicTypes, &JnMetaData::SaveTopicTypes,
         "-1\t1\t-1\t-1\t-1\t-1\t-1\t1\tHelp\tHelp topics\n1\n"},
    };
    AsGroupModel(5);
    for (const Table& t : kTables) ASSERT_EQ((meta().*t.pfnLoad)(Write(t.pszFile, t.strText).c_str()), 1) << t.pszFile;
    EXPECT_TRUE(app.callbacks().messages.empty());

    // In memory every id and child id carries the model's alias.
    JnUser* pAnn = GetUser(0x05000002);
    ASSERT_NE(pAnn, nullptr);
    EXPECT_EQ(pAnn->GroupId(), 0x05000001);
    EXPECT_EQ(pAnn->pkGetGroup(), GetUser(0x05000001));
    EXPECT_EQ(pAnn->fGetUpdateAuth(), 0);
    EXPECT_TRUE(GetUser(0x05000001)->IsGroup());
    EXPECT_EQ(GetUser(0x05000001)->pkGetGroup(), GetUser(0x05000001));
    EXPECT_EQ(GetUser(0x05000003)->pkGetGroup(), nullptr);
    EXPECT_EQ(GetUser(0x05000001)->VerbGroups().First(), GetVerbGroup(0x05000001));
    EXPECT_EQ(GetVerbGroup(0x05000001)->Verbs().First(), pk_VERB_EntHasFld);
    EXPECT_EQ(GetLevel(0x05000001)->Users().Count(), 2);
    EXPECT_EQ(GetLevel(0x05000001)->iGetSeqNo(), 10);
    EXPECT_EQ(GetVersion(0x05000001)->Levels().First(), GetLevel(0x05000001));
    EXPECT_STREQ(GetLanguage(0x05000002)->pszGetSimpleName(), "");
    EXPECT_STREQ(GetFlavor(0x05000001)->pszGetDescription(), "Windows desktop");
    EXPECT_EQ(GetDiagramType(0x05000001)->Elems().Count(), 2);
    EXPECT_EQ(GetTopicType(0x05000001)->Styles().First(), GetTopicStyle(0x05000001));
    EXPECT_EQ(GetUser(2), nullptr);

    for (const Table& t : kTables) {
        SCOPED_TRACE(t.pszFile);
        std::string strOut = dir.File(std::string("out-") + t.pszFile);
        ASSERT_EQ((meta().*t.pfnSave)(5, strOut.c_str()), 1);
        EXPECT_EQ(ReadFileBytes(strOut), t.strText);
    }
}

TEST_F(ConfigTablesTest, DiagramElementsAndTopicStylesReadTheirDescriptionSubfields)
{
    AsGroupModel(5);
    ASSERT_EQ(meta().LoadDiagramElems(
                  Write("elem.tab", "-1\t1\t1\t3\t23\t4\t65538\t0\tE&ntity\tArial\v0,1,0,12,0,400:\vAn entity box\n")
                      .c_str()),
              1);
    JnDiagramElem* pElem = GetDiagramElem(0x05000001);
    ASSERT_NE(pElem, nullptr);
    EXPECT_TRUE(pElem->IsNode());
    EXPECT_FALSE(pElem->IsLink());
    EXPECT_EQ(pElem->pkGetType(), pk_TYPE_Entity);
    EXPECT_EQ(pElem->GetVerb(), pk_VERB_EntHasFld);
    EXPECT_EQ(pElem->GetBrush(), 4);
    EXPECT_EQ(pElem->GetShape(), 2);
    EXPECT_EQ(pElem->fShowFullName(), 1);
    EXPECT_EQ(pElem->bGetLayer(), 0);
    EXPECT_STREQ(pElem->Description(), "An entity box");
    EXPECT_STREQ(pElem->pszGetMenuName(), "E&&ntity");
    LOGFONTA font = pElem->GetFont();
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfHeight, 12);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 1);

    pElem->SetLink(pk_VERB_EntOwnedEnt, ARROW_CROWSFEET, 1, 0, 1, 1, 3);
    EXPECT_TRUE(pElem->IsLink());
    EXPECT_FALSE(pElem->IsNode());
    EXPECT_TRUE(pElem->IsRect());
    EXPECT_FALSE(pElem->fIsKey());
    EXPECT_TRUE(pElem->IsBold());
    EXPECT_EQ(pElem->pkGetType(), nullptr);
    EXPECT_EQ(pElem->GetVerb(), pk_VERB_EntOwnedEnt);
    EXPECT_EQ(pElem->Arrow(), ARROW_CROWSFEET);
    EXPECT_EQ(pElem->ChildToParent(), 1);
    EXPECT_EQ(pElem->bGetLayer(), 3);
    EXPECT_EQ(pElem->fShowFullName(), 0);
    pElem->SetAsNode();
    EXPECT_TRUE(pElem->IsNode());
    EXPECT_TRUE(pElem->IsRect());
    pElem->SetNode(nullptr, nullptr, 7, 1, 1, 2);
    EXPECT_EQ(pElem->lGetValue(4), -1);
    EXPECT_EQ(pElem->GetVerbID(), -1);
    EXPECT_FALSE(pElem->IsRect());
    EXPECT_EQ(pElem->GetShape(), 1);
    EXPECT_EQ(pElem->bGetLayer(), 2);

    JnDiagramElem built("Link", "Courier\v0,0,1,10,5,700:\vA link", 7, 0);
    EXPECT_TRUE(built.IsLink());
    EXPECT_EQ(built.GetFont().lfCharSet, 0);
    EXPECT_EQ(built.GetFont().lfStrikeOut, 1);
    EXPECT_EQ(built.GetFont().lfWidth, 5);

    JnTopicStyle style("Body", "Times\v0,0,0,10,0,400:\vBody text\v<p>\v</p>", 3);
    EXPECT_STREQ(style.szPreamble(), "<p>");
    EXPECT_STREQ(style.szPostamble(), "</p>");
    EXPECT_STREQ(style.Description(), "Body text");
    style.SetIndent(5);
    style.SetFLIndent(-2);
    EXPECT_EQ(style.Indent(), 5);
    EXPECT_EQ(style.iGetFLIndent(), -2);
    style.SetIndent(300);
    EXPECT_EQ(style.iGetFLIndent(), -2);
    style.SetAfter(12);
    EXPECT_EQ(style.iBefore(), -1);
    EXPECT_EQ(style.iAfter(), 12);
    style.SetBullet(1);
    EXPECT_EQ(style.fGetBullet(), 1);
    EXPECT_EQ(style.iGetBulletIndent(), -1);
}

TEST_F(ConfigTablesTest, MalformedLinesStopTheLoad)
{
    struct Case {
        const char* pszText;
        const char* pszReported; // the line named in the report
        int nKept;               // records of the table afterwards
    };
    const Case kCases[] = {
        // Nine columns: no description.
        {"-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tEnglish\n-1\t2\t-1\t-1\t-1\t-1\t-1\t0\tFrench\t\n",
         "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tEnglish", 0},
        {"-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tEnglish\t\nrubbish\n", "rubbish", 1},
        // A child line that is missing or holds no number.
        {"-1\t1\t-1\t-1\t-1\t-1\t-1\t1\tEnglish\t\n", "-1\t1\t-1\t-1\t-1\t-1\t-1\t1\tEnglish\t", 1},
        {"-1\t1\t-1\t-1\t-1\t-1\t-1\t1\tEnglish\t\nnone\n", "-1\t1\t-1\t-1\t-1\t-1\t-1\t1\tEnglish\t", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszText);
        app.callbacks().messages.clear();
        meta().ClearTables();
        std::string strFile = Write("lang.tab", c.pszText);
        EXPECT_EQ(meta().LoadLanguages(strFile.c_str()), 0);
        ASSERT_EQ(app.callbacks().messages.size(), 1u);
        EXPECT_EQ(app.callbacks().messages[0].strText, "S-GNL-1004:An error occurred in reading the file '" + strFile +
                                                           "'. The line '" + c.pszReported +
                                                           "' does not have the correct format");
        EXPECT_EQ(meta().Languages().Count(), c.nKept);
    }
}

TEST_F(ConfigTablesTest, LinesLongerThanTheTableFormAreReadWhole)
{
    // A style with a 150-character preamble and postamble, the next style, and a topic
    // type listing both: every line is read whole and nothing after the long one is lost.
    const std::string strPre(150, 'p'), strPost(150, 'q');
    const std::string strDesc = "Arial\v0,0,0,10,0,400:\vLong\v" + strPre + "\v" + strPost;
    std::string strStyles = "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tHeading\t" + strDesc + "\n" +
                            "-1\t2\t-1\t-1\t-1\t-1\t-1\t0\tBody\tTimes\v0,0,0,9,0,400:\vShort\v\v\n";
    ASSERT_GT(strStyles.find('\n'), 255u);
    ASSERT_EQ(meta().LoadTopicStyles(Write("style.tab", strStyles).c_str()), 1);
    std::string strTypes = "-1\t1\t-1\t-1\t-1\t-1\t-1\t2\t" + std::string(300, 'T') + "\t" + std::string(300, 'd') +
                           "\n1\n2\n-1\t2\t-1\t-1\t-1\t-1\t-1\t0\tPlain\t\n";
    ASSERT_EQ(meta().LoadTopicTypes(Write("topic.tab", strTypes).c_str()), 1);
    EXPECT_TRUE(app.callbacks().messages.empty());

    ASSERT_EQ(meta().TopicStyles().Count(), 2);
    JnTopicStyle* pHeading = GetTopicStyle(1);
    ASSERT_TRUE(pHeading && GetTopicStyle(2));
    EXPECT_EQ(pHeading->pszGetDescription(), strDesc);
    EXPECT_EQ(pHeading->szPreamble(), strPre);
    EXPECT_EQ(pHeading->szPostamble(), strPost);
    EXPECT_STREQ(GetTopicStyle(2)->Description(), "Short");
    ASSERT_EQ(meta().TopicTypes().Count(), 2);
    EXPECT_EQ(GetTopicType(1)->Styles().Count(), 2);
    EXPECT_STREQ(GetTopicType(2)->pszGetSimpleName(), "Plain");

    // Written back byte for byte.
    std::string strOut = dir.File("out.tab");
    ASSERT_EQ(meta().SaveTopicTypes(-1, strOut.c_str()), 1);
    std::string strSaved = ReadFileBytes(strOut);
    EXPECT_NE(strSaved.find(std::string(300, 'T') + "\t" + std::string(300, 'd') + "\n1\n2\n"), std::string::npos);
}

TEST_F(ConfigTablesTest, MissingFilesFailQuietly)
{
    std::string strMissing = dir.File("none.tab");
    EXPECT_EQ(meta().LoadUsers(strMissing.c_str()), 0);
    EXPECT_EQ(meta().LoadControlStates(strMissing.c_str()), 0);
    EXPECT_TRUE(meta().ControlStates().IsEmpty());
    EXPECT_EQ(meta().SaveUsers(-1, dir.File("no/such/folder.tab").c_str()), 0);
    EXPECT_EQ(meta().SaveControlStates(0, dir.File("no/such/folder.tab").c_str()), 0);
    EXPECT_TRUE(app.callbacks().messages.empty());
}

TEST_F(ConfigTablesTest, ATableWhoseLastBytesCannotBeWrittenIsNotSaved)
{
    // Short tables stay in the stream's buffer until it is closed: the close is what fails.
    auto* pUser = new JnUser("ann", "", 2, -1);
    meta().Users().Add(pUser, pUser->iGetId());
    std::string strUsers = dir.File("user.tab"), strStates = dir.File("states.tab");
    meta().SetDefaultStates();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 10;
        setrlimit(RLIMIT_FSIZE, &limit);
        int fUsers = meta().SaveUsers(-1, strUsers.c_str());
        int fStates = meta().SaveControlStates(0, strStates.c_str());
        _exit((fUsers ? 1 : 0) | (fStates ? 2 : 0));
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "1: the users table said it was saved; 2: the control states";
    // Without the limit both are written.
    EXPECT_EQ(meta().SaveUsers(-1, strUsers.c_str()), 1);
    EXPECT_EQ(meta().SaveControlStates(0, strStates.c_str()), 1);
    EXPECT_GT(ReadFileBytes(strUsers).size(), 10u);
}

TEST_F(ConfigTablesTest, ChildrenThatCannotBeFound)
{
    AsGroupModel(5);
    ASSERT_EQ(meta().LoadUsers(Write("user.tab", "-1\t2\t1\t-1\t-1\t-1\t-1\t0\tann\t\n").c_str()), 1);
    // User 99 does not exist: dropped, and the count written shrinks.
    ASSERT_EQ(meta().LoadLevels(Write("levels.tab", "1\t1\t-1\t-1\t-1\t-1\t-1\t2\tDev\t\n99\n2\n").c_str()), 1);
    EXPECT_EQ(GetLevel(0x05000001)->iGetChildCount(), 1);
    std::string strOut = dir.File("out.tab");
    ASSERT_EQ(meta().SaveLevels(5, strOut.c_str()), 1);
    EXPECT_EQ(ReadFileBytes(strOut), "1\t1\t-1\t-1\t-1\t-1\t-1\t1\tDev\t\n2\n");
    // A child that left its table after loading is written as -1.
    meta().Users().Remove(0x05000002);
    ASSERT_EQ(meta().SaveLevels(5, strOut.c_str()), 1);
    EXPECT_EQ(ReadFileBytes(strOut), "1\t1\t-1\t-1\t-1\t-1\t-1\t1\tDev\t\n-1\n");
    delete static_cast<JnUser*>(GetLevel(0x05000001)->Users().First());
}

TEST_F(ConfigTablesTest, LevelsReadBeforeTheirUsersHaveNone)
{
    ASSERT_EQ(meta().LoadLevels(Write("levels.tab", "1\t1\t-1\t-1\t-1\t-1\t-1\t1\tDev\t\n2\n").c_str()), 1);
    ASSERT_EQ(meta().LoadUsers(Write("user.tab", "-1\t2\t1\t-1\t-1\t-1\t-1\t0\tann\t\n").c_str()), 1);
    EXPECT_TRUE(GetLevel(1)->Users().IsEmpty());
    EXPECT_FALSE(GetLevel(1)->IsVisible());
    EXPECT_EQ(GetLevel(1)->CanUse(), 0);
}

TEST_F(ConfigTablesTest, UserGroupColumn)
{
    struct Case {
        const char* pszGroup;
        int iAlias;
        LONG lExpected;
    };
    const Case kCases[] = {{"-2", 5, -2}, {"-1", 5, -1}, {"7", 5, 0x05000007}, {"7", 0, 7}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszGroup);
        meta().ClearTables();
        AsGroupModel(c.iAlias);
        std::string strLine = std::string(c.pszGroup) + "\t2\t\t\t\t\t\t0\tann\t\n";
        ASSERT_EQ(meta().LoadUsers(Write("user.tab", strLine).c_str()), 1);
        JnUser* pUser = GetUser((c.iAlias << 24) | 2);
        ASSERT_NE(pUser, nullptr);
        EXPECT_EQ(pUser->GroupId(), c.lExpected);
        // An empty authority column reads as 0; a missing one as 1.
        EXPECT_EQ(pUser->fGetUpdateAuth(), 0);
    }
    meta().ClearTables();
    ASSERT_EQ(meta().LoadUsers(Write("user.tab", "-1\t2\n").c_str()), 0);
    AsLocalModel();
    JnUser user("ann", "", 2, -1);
    EXPECT_EQ(user.fGetUpdateAuth(), 1);
    user.SetGroup(1);
    EXPECT_TRUE(user.IsGroup());
    user.SetGroup(0);
    EXPECT_EQ(user.GroupId(), -1);
}

TEST_F(ConfigTablesTest, AllVerbGroupHoldsEveryVerb)
{
    ASSERT_EQ(meta().LoadVerbGroups(Write("verbgrp.tab", "-1\t1\t-1\t-1\t-1\t-1\t-1\t1\t<all>\tEvery verb\n23\n"
                                                         "-1\t2\t-1\t-1\t-1\t-1\t-1\t0\tNone\t\n")
                                        .c_str()),
              1);
    JnVerbGroup* pAll = GetVerbGroup(1);
    ASSERT_NE(pAll, nullptr);
    EXPECT_TRUE(pAll->fIsAll());
    EXPECT_FALSE(GetVerbGroup(2)->fIsAll());
    EXPECT_EQ(pAll->Verbs().Count(), meta().Verbs().Count());
    EXPECT_EQ(pAll->iGetChildCount(), 638);
    EXPECT_EQ(meta().pGetVerbGroupAll(), pAll);
    EXPECT_STREQ(NameVerbGroup(1), "<all>");
}

TEST_F(ConfigTablesTest, SavingWithAnAliasWritesOnlyThatModel)
{
    AsGroupModel(5);
    ASSERT_EQ(meta().LoadFlavors(Write("a.tab", "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tFive\t\n").c_str()), 1);
    AsGroupModel(6);
    ASSERT_EQ(meta().LoadFlavors(Write("b.tab", "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tSix\t\n").c_str()), 1);
    std::string strOut = dir.File("out.tab");
    ASSERT_EQ(meta().SaveFlavors(6, strOut.c_str()), 1);
    EXPECT_EQ(ReadFileBytes(strOut), "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tSix\t\n");
    AsLocalModel();
    ASSERT_EQ(meta().SaveFlavors(-1, strOut.c_str()), 1);
    // Without a mask the alias stays in the id; the walk goes bucket by bucket.
    EXPECT_EQ(ReadFileBytes(strOut), "-1\t83886081\t-1\t-1\t-1\t-1\t-1\t0\tFive\t\n"
                                     "-1\t100663297\t-1\t-1\t-1\t-1\t-1\t0\tSix\t\n");
}

TEST_F(ConfigTablesTest, ClearTablesOfOneModel)
{
    AsGroupModel(5);
    ASSERT_EQ(meta().LoadUsers(Write("u5.tab", "-1\t2\t1\t-1\t-1\t-1\t-1\t0\tann\t\n").c_str()), 1);
    ASSERT_EQ(meta().LoadTopicStyles(Write("s5.tab", "-1\t1\t-1\t-1\t-1\t-1\t-1\t0\tBody\t\n").c_str()), 1);
    AsGroupModel(6);
    ASSERT_EQ(meta().LoadUsers(Write("u6.tab", "-1\t2\t1\t-1\t-1\t-1\t-1\t0\tbob\t\n").c_str()), 1);
    AsLocalModel();
    // A level and a topic type of the local model list records of both models.
    auto* pLevel = new JnLevel("Dev", "", 1, 1);
    meta().Levels().Add(pLevel, 1);
    pLevel->AddUser(GetUser(0x05000002));
    pLevel->AddUser(GetUser(0x06000002));
    auto* pTopic = new JnTopicType("Help", "", 1);
    meta().TopicTypes().Add(pTopic, 1);
    pTopic->Styles().Add(GetTopicStyle(0x05000001));
    meta().ControlStates().Add(new JnControlState(1, "Default"));

    meta().ClearTables(5);
    EXPECT_EQ(GetUser(0x05000002), nullptr);
    EXPECT_NE(GetUser(0x06000002), nullptr);
    EXPECT_EQ(pLevel->Users().Count(), 1);
    EXPECT_EQ(pLevel->Users().First(), GetUser(0x06000002));
    EXPECT_TRUE(pTopic->Styles().IsEmpty());
    EXPECT_EQ(GetLevel(1), pLevel);
    EXPECT_EQ(meta().ControlStates().Count(), 1);

    meta().ClearTables();
    EXPECT_EQ(meta().Users().Count(), 0);
    EXPECT_EQ(meta().Levels().Count(), 0);
    EXPECT_TRUE(meta().ControlStates().IsEmpty());
}

TEST_F(ConfigTablesTest, DeletedRecordsLeaveTheirTableAndTheListsThatNameThem)
{
    auto* pVersion = new JnVersion("R1", "", 1);
    auto* pLevel = new JnLevel("Dev", "", 1, 1);
    auto* pGroup = new JnVerbGroup("Modelling", "", 1);
    auto* pUser = new JnUser("ann", "", 2, -1);
    meta().Versions().Add(pVersion, 1);
    meta().Levels().Add(pLevel, 1);
    meta().VerbGroups().Add(pGroup, 1);
    meta().Users().Add(pUser, 2);
    pVersion->Levels().Add(pLevel);
    pLevel->AddUser(pUser);
    pUser->VerbGroups().Add(pGroup);
    delete pGroup;
    EXPECT_TRUE(pUser->VerbGroups().IsEmpty());
    EXPECT_EQ(GetVerbGroup(1), nullptr);
    meta().Users().Remove(2, pUser);
    delete pUser;
    EXPECT_TRUE(pLevel->Users().IsEmpty());
    delete pLevel;
    EXPECT_TRUE(pVersion->Levels().IsEmpty());
    EXPECT_EQ(GetLevel(1), nullptr);
}

TEST_F(ConfigTablesTest, ControlStatesReadAndWriteTheirBinaryTable)
{
    std::string strFile = dir.File("states.tab");
    WriteFileBytes(strFile, StateCount(3) + StateRecord(2, "Error") + StateRecord(5, "Read, <only>: now") +
                                StateRecord(2, "Again"));
    ASSERT_EQ(meta().LoadControlStates(strFile.c_str()), 1);
    ASSERT_EQ(meta().ControlStates().Count(), 2);
    EXPECT_EQ(meta().ControlStates().At(0)->iGetID(), 2);
    EXPECT_STREQ(meta().ControlStates().At(0)->pszGetName(), "Error");
    EXPECT_STREQ(meta().ControlStates().At(1)->pszGetName(), "Read only now");
    meta().ControlStates().At(0)->SetName("");
    JnMdContainer<JnControlState> usable;
    EXPECT_EQ(meta().GetUsableStates(usable), 1);
    EXPECT_EQ(usable.First()->iGetID(), 5);

    std::string strOut = dir.File("out.tab");
    ASSERT_EQ(meta().SaveControlStates(0, strOut.c_str()), 1);
    EXPECT_EQ(ReadFileBytes(strOut), StateCount(2) + StateRecord(2, "") + StateRecord(5, "Read only now"));
}

TEST_F(ConfigTablesTest, ControlStateNamesLoseTheirMarksAndOuterBlanks)
{
    struct Case {
        const char* pszName;
        const char* pszKept;
        bool fUsable;
    };
    const Case kCases[] = {
        {"<Default>", "Default", true}, {"  Read,  only  ", "Read only", true},
        {"a:b", "a b", true},           {"<>", "", false},
        {" , : ", "", false},           {"", "", false},
    };
    for (const Case& c : kCases) {
        JnControlState state(4, c.pszName);
        EXPECT_STREQ(state.pszGetName(), c.pszKept) << c.pszName;
        EXPECT_EQ(state.fCanUse() != 0, c.fUsable) << c.pszName;
    }
    // A state whose name is nothing but marks is listed, but is not offered for use.
    ASSERT_EQ(meta().LoadControlStates(
                  Write("states.tab", StateCount(2) + StateRecord(1, "<Default>") + StateRecord(2, "<>")).c_str()),
              1);
    ASSERT_EQ(meta().ControlStates().Count(), 2);
    JnMdContainer<JnControlState> usable;
    EXPECT_EQ(meta().GetUsableStates(usable), 1);
    EXPECT_STREQ(usable.First()->pszGetName(), "Default");
}

TEST_F(ConfigTablesTest, EmptyControlStateTablesGiveTheDefaults)
{
    const char* const kDefaults[] = {"Default", "Error",   "Protect", "State 4", "State 5",
                                     "State 6", "State 7", "State 8", "State 9", "State 10"};
    for (const std::string& strBytes : {std::string(), StateCount(0)}) {
        meta().ClearTables();
        ASSERT_EQ(meta().LoadControlStates(Write("states.tab", strBytes).c_str()), 1);
        ASSERT_EQ(meta().ControlStates().Count(), 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(meta().ControlStates().At(i)->iGetID(), i + 1);
            EXPECT_STREQ(meta().ControlStates().At(i)->pszGetName(), kDefaults[i]);
        }
    }
}

TEST_F(ConfigTablesTest, ControlStateOutOfRangeOrCutEndsTheLoad)
{
    struct Case {
        std::string strBytes;
        int nKept;
    };
    const Case kCases[] = {
        {StateCount(2) + StateRecord(3, "Three") + StateRecord(257, "Too big"), 1},
        {StateCount(2) + StateRecord(0, "Zero") + StateRecord(3, "Three"), 0},
        {StateCount(1) + StateRecord(-4, "Negative"), 0},
        {StateCount(2) + StateRecord(256, "Last") + StateRecord(1, "First").substr(0, 110), 1},
    };
    for (const Case& c : kCases) {
        meta().ClearTables();
        EXPECT_EQ(meta().LoadControlStates(Write("states.tab", c.strBytes).c_str()), 0);
        EXPECT_EQ(meta().ControlStates().Count(), c.nKept);
    }
    AssertRecorder asserts;
    EXPECT_EQ(JnControlState(1, "x").fWrite(nullptr), 0);
    EXPECT_EQ(JnControlState::pkRead(nullptr), nullptr);
    ASSERT_EQ(asserts.failures().size(), 2u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Metadata\\Ctrlst");
}

TEST_F(ConfigTablesTest, DisplayNamesOfLibraryRecords)
{
    JnLocalMdl mdl;
    mdl.AddModel(1, "ORDERS", 0);
    JnVarient own("Desktop", "", 0x01000003);
    JnVarient lib("Web", "", 0x07000003);
    JnVarient bare("Batch", "", 3);
    EXPECT_FALSE(own.fIsFromLibrary());
    EXPECT_TRUE(lib.fIsFromLibrary());
    EXPECT_FALSE(bare.fIsFromLibrary());
    EXPECT_STREQ(own.pszGetName(), "Desktop");
    EXPECT_STREQ(lib.pszGetName(), "< Unknown [id=7] >/Web");
    EXPECT_EQ(lib.iGetGrpMdlId(), 7);
    EXPECT_EQ(lib.surGetMaskedId(), 3);
    EXPECT_FALSE(lib.fIsZeroId());
    EXPECT_TRUE(JnVarient("Base", "", 0x07000000).fIsZeroId());
}
