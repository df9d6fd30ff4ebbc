// Group model library references: "lib.tab", aliases, the references a new model takes,
// connection tests, and the check that a library is as the reference last saw it.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/tests/grpmdl_fixture.h"
#include "resources/ryresids.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "repository/object/jnobj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {
class LibraryTest : public GroupModelTest {
protected:
    std::unique_ptr<JnGrpMdl> pHost;

    void SetUp() override
    {
        GroupModelTest::SetUp();
        pHost = Host();
    }
    void TearDown() override { pHost.reset(); }
    void Refs(const std::string& strLines)
    {
        Write("lib.tab", strLines);
        cb().messages.clear();
    }
};

TEST_F(LibraryTest, LibTabLines)
{
    Refs("77\t4\t-1\t/srv/team*models/lib\t123\t456\t1\t0\t0\n"
         "88\t5\t9\t\\\\srv\\share\\base\t0\t0\t0\t1\t1\n");
    ASSERT_TRUE(pHost->fLoadLibRefs());
    ASSERT_EQ(pHost->LibRefs().size(), 2u);
    const JnLibRef& a = *pHost->LibRefs()[0];
    EXPECT_EQ(a.GetCreateID(), 77u);
    EXPECT_EQ(a.GetSelfID(), 4);
    EXPECT_EQ(a.GetAliasID(), 4);
    EXPECT_STREQ(a.GetPath(), "/srv/team models/lib");
    EXPECT_EQ(a.GetChgSur(), 123);
    EXPECT_EQ(a.GetChgTim(), 456);
    EXPECT_TRUE(a.fIsDirect());
    EXPECT_EQ(a.pGetSrcMdl(), pHost.get());
    const JnLibRef& b = *pHost->LibRefs()[1];
    EXPECT_EQ(b.GetAliasID(), 9);
    EXPECT_STREQ(b.GetPath(), "//srv/share/base");
    EXPECT_TRUE(b.fHasObjRefs());
    EXPECT_TRUE(b.fIsDisCon());
    // Written back with the blank as '*' and the alias as known.
    ASSERT_TRUE(pHost->fSaveLibs());
    EXPECT_EQ(Read("lib.tab"), "77\t4\t4\t/srv/team*models/lib\t123\t456\t1\t0\t0\n"
                               "88\t5\t9\t//srv/share/base\t0\t0\t0\t1\t1\n");

    const char* const bad[] = {
        "77\t4\t-1\t/srv/lib\t123\t456\t1\t0\n",
        "77\t4\t-1\t\t123\t456\t1\t0\t0\n",
        "77\t4\tx\t/srv/lib\t123\t456\t1\t0\t0\n",
    };
    for (const char* psz : bad) {
        SCOPED_TRACE(psz);
        Refs(std::string("66\t3\t3\t/srv/first\t0\t0\t1\t0\t0\n") + psz);
        EXPECT_FALSE(pHost->fLoadLibRefs());
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgBadLine});
        EXPECT_EQ(pHost->LibRefs().size(), 1u);
    }
    Refs("");
    EXPECT_TRUE(pHost->fLoadLibRefs());
    EXPECT_TRUE(pHost->LibRefs().empty());
}

TEST_F(LibraryTest, LoginReadsTheReferencesAndABadLineRefusesIt)
{
    Write("lib.tab", "77\t4\t-1\t/srv/lib\t0\t0\t1\t0\t0\n");
    pHost.reset();
    pHost = Login();
    ASSERT_TRUE(pHost->IsConnected());
    EXPECT_EQ(pHost->LibRefs().size(), 1u);
    pHost.reset();
    cb().messages.clear();
    Write("lib.tab", "77\t4\t-1\t/srv/lib\t0\t0\t1\t0\n");
    pHost = Login();
    EXPECT_FALSE(pHost->IsConnected());
    EXPECT_TRUE(cb().HasMessage(kMsgBadLine));
}

TEST_F(LibraryTest, AliasesAreFreeAndRunOut)
{
    Refs("10\t4\t4\t/a\t0\t0\t1\t0\t0\n11\t7\t7\t/b\t0\t0\t1\t0\t0\n");
    ASSERT_TRUE(pHost->fLoadLibRefs());
    JnGrpMdl::SeedAliases(5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int iAlias = pHost->AllocID(kId);
        EXPECT_GE(iAlias, 1);
        EXPECT_LE(iAlias, 99);
        EXPECT_NE(iAlias, kId);
        EXPECT_NE(iAlias, 4);
        EXPECT_NE(iAlias, 7);
        seen.insert(iAlias);
    }
    EXPECT_GT(seen.size(), 10u);
    // One seed draws one sequence.
    JnGrpMdl::SeedAliases(5);
    int iFirst = pHost->AllocID(kId);
    JnGrpMdl::SeedAliases(5);
    EXPECT_EQ(pHost->AllocID(kId), iFirst);

    std::string str;
    for (int i = 0; i < 98; ++i)
        str += std::to_string(100 + i) + "\t" + std::to_string(i + 2) + "\t-1\t/m\t0\t0\t1\t0\t0\n";
    Refs(str);
    ASSERT_TRUE(pHost->fLoadLibRefs());
    EXPECT_EQ(pHost->AllocID(kId), -1);
    EXPECT_EQ(pHost->AllocID(0), kId);
    JnLibRef ref;
    EXPECT_FALSE(pHost->AllocAlias(ref));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgLibLimit});
}

TEST_F(LibraryTest, ConnectionTests)
{
    Refs("10\t4\t6\t/a\t0\t0\t1\t0\t0\n11\t7\t8\t/b\t0\t0\t1\t0\t1\n");
    ASSERT_TRUE(pHost->fLoadLibRefs());
    struct Case {
        int iAlias;
        int fConnected;
    } cases[] = {{kId, 1}, {6, 1}, {8, 0}, {4, 0}, {30, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(pHost->fChkDisCon(c.iAlias), c.fConnected) << c.iAlias;
        EXPECT_EQ(pHost->fChkDisCons(c.iAlias), c.fConnected) << c.iAlias;
    }
    EXPECT_EQ(pHost->pGetAliasLib(6)->GetCreateID(), 10u);
    EXPECT_EQ(pHost->pGetLibRef(DWORD{11})->GetAliasID(), 8);
    EXPECT_EQ(pHost->pGetLibRef(DWORD{0}), nullptr);
    EXPECT_EQ(pHost->pFindLibRef(11), pHost->LibRefs()[1].get());
}

TEST_F(LibraryTest, NewModelTakesTheDirectReferencesAfresh)
{
    Refs("10\t4\t5\t/a\t30\t40\t1\t1\t1\n11\t7\t7\t/b\t31\t41\t1\t0\t0\n12\t8\t8\t/c\t0\t0\t0\t0\t0\n");
    ASSERT_TRUE(pHost->fLoadLibRefs());
    std::string strNew = dir.File("second");
    ASSERT_TRUE(pHost->CreateModel(strNew.c_str(), 5));
    std::vector<std::string> lines = Lines(ReadFileBytes(strNew + "/lib.tab"));
    ASSERT_EQ(lines.size(), 2u);
    // The reference under the new model's id moves to another alias.
    int iAlias = std::stoi(lines[0].substr(5));
    EXPECT_NE(iAlias, 5);
    EXPECT_NE(iAlias, kId);
    EXPECT_GE(iAlias, 1);
    EXPECT_LE(iAlias, 99);
    EXPECT_EQ(lines[0].substr(0, 5), "10\t4\t");
    EXPECT_EQ(lines[0].substr(lines[0].find("/a")), "/a\t0\t0\t1\t0\t0");
    EXPECT_EQ(lines[1], "11\t7\t7\t/b\t0\t0\t1\t0\t0");
}

TEST_F(LibraryTest, SavingChangedReferencesRecordsAChange)
{
    Refs("10\t4\t4\t/a\t0\t0\t1\t0\t0\n");
    ASSERT_TRUE(pHost->fLoadLibRefs());
    size_t nChanges = Lines(Read("updatID.dat")).size();
    ASSERT_TRUE(pHost->fSaveLibs());
    EXPECT_EQ(Lines(Read("updatID.dat")).size(), nChanges);
    pHost->LibRefs()[0]->SetObjRefs(1);
    pHost->SetLibRefsChanged();
    ASSERT_TRUE(pHost->fSaveLibs());
    EXPECT_EQ(Lines(Read("updatID.dat")).size(), nChanges + 1);
    EXPECT_FALSE(pHost->fLibRefsChanged());
    EXPECT_EQ(Read("lib.tab"), "10\t4\t4\t/a\t0\t0\t1\t1\t0\n");
}

TEST_F(LibraryTest, LibraryIsCheckedAgainstTheChangeLastTaken)
{
    // A host logged in closes the libraries with it: the library is the one open here.
    pHost.reset();
    std::string strLib = dir.File("library");
    ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strLib.c_str(), 2, kAdminPassword), 1);
    auto pLib = std::make_unique<JnGrpMdl>(strLib.c_str(), "ADMIN", kAdminPassword);
    ASSERT_TRUE(pLib->IsConnected());
    std::vector<std::string> log = Lines(ReadFileBytes(strLib + "/updatID.dat"));
    ASSERT_EQ(log.size(), 1u);
    LONG lChange = std::stol(log[0]);
    LONG lTime = std::stol(log[0].substr(log[0].find('\t') + 1));
    struct Case {
        const char* pszWhat;
        DWORD dwCreate;
        LONG lChange;
        LONG lTime;
        int iMessage;
    } cases[] = {
        {"as last taken", pLib->GetCreateID(), lChange, lTime, 0},
        {"nothing taken", pLib->GetCreateID(), 0, 0, 0},
        {"taken later than the library's last change", pLib->GetCreateID(), lChange, lTime + 100, kMsgLibOlder},
        {"the change carries another time", pLib->GetCreateID(), lChange, lTime - 100, kMsgLibBranch},
        {"not known by its create id", 0, lChange, lTime - 100, kMsgLibNotCurrent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        cb().messages.clear();
        JnLibRef ref;
        ref.SetCreateID(c.dwCreate);
        ref.SetSelfID(2);
        ref.SetPath(strLib.c_str());
        ref.SetChgSur(c.lChange);
        ref.SetChgTim(c.lTime);
        EXPECT_EQ(pLib->fChkLibChg(ref), c.iMessage == 0);
        EXPECT_EQ(cb().MessageIds(), c.iMessage ? std::vector<int>{c.iMessage} : std::vector<int>{});
    }
}
} // namespace

namespace {
// A login dialog that asks nothing.
class QuietLogin : public JnLoginUIData {
public:
    Window* pkGetWindow() override { return nullptr; }
};

class LibraryModelTest : public GroupModelTest {
protected:
    std::string strLib = dir.File("library");
    std::unique_ptr<JnGrpMdl> pHost;
    std::unique_ptr<JnLocalMdl> pMdl;

    void SetUp() override
    {
        GroupModelTest::SetUp();
        // The library numbers its objects as the host does: it needs an alias of its own.
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strLib.c_str(), kId, kAdminPassword), 1);
        // Made in the same second as the host, yet another model.
        WriteFileBytes(strLib + "/~model.$$$", "1\t" + std::to_string(LibCreateId() + 7) + "\n721\n");
        JnGrpMdl::SeedAliases(3);
    }
    void TearDown() override
    {
        pMdl.reset();
        pHost.reset();
    }
    DWORD LibCreateId() const
    {
        std::string str = ReadFileBytes(strLib + "/~model.$$$");
        return static_cast<DWORD>(std::stoul(str.substr(str.find('\t') + 1)));
    }
};

TEST_F(LibraryModelTest, LoginOpensTheLibraryUnderAnAliasOfItsOwn)
{
    JnObjRecord part = ObjectTableTest::Entity(5, "PART", 2);
    uint8_t ab[JnObjRecord::kRecordLen];
    part.ToBytes(ab);
    WriteFileBytes(strLib + "/object.dat",
                   ReadFileBytes(strLib + "/object.dat") + std::string(reinterpret_cast<const char*>(ab), sizeof ab));
    Write("lib.tab", "0\t-1\t-1\t" + strLib + "\t0\t0\t1\t0\t0\n");
    pHost = Login();
    ASSERT_TRUE(pHost->IsConnected());

    std::vector<std::string> lines = Lines(Read("lib.tab"));
    ASSERT_EQ(lines.size(), 1u);
    std::string strStart = std::to_string(LibCreateId()) + "\t1\t";
    ASSERT_EQ(lines[0].substr(0, strStart.size()), strStart);
    int iAlias = std::stoi(lines[0].substr(strStart.size()));
    EXPECT_NE(iAlias, kId);
    JnGrpMdl* pLib = meta().Models().Find(iAlias);
    ASSERT_NE(pLib, nullptr);
    EXPECT_TRUE(pLib->IsLibrary());
    EXPECT_EQ(pLib->GetAliasID(), iAlias);
    char szPath[RY_MAX_PATH];
    EXPECT_EQ(std::string(GetDefault("Paths for Libraries", std::to_string(pHost->GetCreateID()).c_str(), "", szPath)),
              strPath);

    // The library's objects carry the host's alias for it.
    pMdl = std::make_unique<JnLocalMdl>();
    ASSERT_TRUE(pMdl->bDoNewLocalMdl());
    ASSERT_TRUE(pLib->LoadObjectTable());
    JnObj* pPart = pk_TYPE_Entity->FindObject(Sur(iAlias, 5));
    ASSERT_NE(pPart, nullptr);
    EXPECT_STREQ(pPart->pszGetName(), "PART");
    EXPECT_EQ(pk_TYPE_Entity->FindObject(Sur(kId, 5)), nullptr);
}

TEST_F(LibraryModelTest, LibraryOlderThanTheChangeTakenStaysClosed)
{
    // The library's first login gives it its first change.
    ASSERT_TRUE(std::make_unique<JnGrpMdl>(strLib.c_str(), "ADMIN", kAdminPassword)->IsConnected());
    std::vector<std::string> log = Lines(ReadFileBytes(strLib + "/updatID.dat"));
    std::string strLine = std::to_string(LibCreateId()) + "\t1\t7\t" + strLib + "\t";
    ASSERT_FALSE(log.empty());
    // The host took the library's only change an hour after the library made it.
    LONG lChange = std::stol(log[0]);
    LONG lTime = std::stol(log[0].substr(log[0].find('\t') + 1));
    Write("lib.tab", strLine + std::to_string(lChange) + "\t" + std::to_string(lTime + 3600) + "\t1\t0\t0\n");
    QuietLogin login;
    cb().messages.clear();
    pHost = Login();
    ASSERT_TRUE(pHost->IsConnected());
    EXPECT_TRUE(cb().HasMessage(kMsgLibOlder));
    EXPECT_EQ(meta().Models().Find(7), nullptr);
    EXPECT_NE(std::find(cb().calls.begin(), cb().calls.end(), "fFindLibraryModel"), cb().calls.end());
}
} // namespace
