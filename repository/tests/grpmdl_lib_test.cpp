// Group model library references: "lib.tab", aliases, the references a new model takes,
// connection tests, the check that a library is as the reference last saw it, libraries
// added directly and dropped when lost, and the host's shadows of library objects.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/tests/grpmdl_fixture.h"
#include "resources/ids/groupmodel-rest.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/objects.h"
#include "resources/ids/repository.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

TEST_F(LibraryTest, LibraryInAMissingFolderIsToldAndTheLoginGoesOnWithoutIt)
{
    const std::string strGone = dir.File("gone");
    Write("lib.tab", "77\t4\t4\t" + strGone + "\t0\t0\t1\t0\t0\n");
    pHost.reset();
    cb().messages.clear();
    AssertRecorder asserts;
    pHost = Login();
    EXPECT_TRUE(pHost->IsConnected());
    EXPECT_TRUE(asserts.failures().empty());
    auto it = std::find_if(cb().messages.begin(), cb().messages.end(),
                           [](const RecordedMessage& m) { return m.iId == kMsgGrpDirInaccessible; });
    ASSERT_NE(it, cb().messages.end());
    EXPECT_NE(it->iDisplayMode, -1); // a message box, not the log alone
    EXPECT_NE(it->strText.find(strGone), std::string::npos);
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
    // Appends records to an object table, after its reserved block.
    static void AppendRecords(const std::string& strFile, const std::vector<JnObjRecord>& records)
    {
        std::string str = ReadFileBytes(strFile).substr(0, JnGrpMdl::kReservedBlockLen);
        for (const JnObjRecord& record : records) {
            uint8_t ab[JnObjRecord::kRecordLen];
            record.ToBytes(ab);
            str.append(reinterpret_cast<const char*>(ab), sizeof ab);
        }
        WriteFileBytes(strFile, str);
        // A rewrite within the clock's grain is told by the file's time.
        std::filesystem::last_write_time(strFile, std::filesystem::last_write_time(strFile) + std::chrono::seconds(1));
    }
    // The records of an object table after its reserved block.
    static std::vector<JnObjRecord> Records(const std::string& strFile)
    {
        std::string str = ReadFileBytes(strFile);
        std::vector<JnObjRecord> records;
        for (size_t i = JnGrpMdl::kReservedBlockLen; i + JnObjRecord::kRecordLen <= str.size();
             i += JnObjRecord::kRecordLen) {
            JnObjRecord record;
            record.FromBytes(reinterpret_cast<const uint8_t*>(str.data()) + i);
            records.push_back(record);
        }
        return records;
    }
    // Whether configuration records of the alias are in the metamodel.
    bool HasVersionsOf(int iAlias)
    {
        for (JnVersion* p : meta().Versions().Elements())
            if (p->iGetGrpMdlId() == iAlias) return true;
        return false;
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

namespace {
TEST_F(LibraryModelTest, ALibraryAddedDirectlyOpensOnceAndJoinsTheLocalModel)
{
    pHost = Login();
    ASSERT_TRUE(pHost->IsConnected());
    pMdl = std::make_unique<JnLocalMdl>();
    ASSERT_TRUE(pMdl->bDoNewLocalMdl());
    JnLibRef ref;
    ref.SetPath(strLib.c_str());
    ref.SetDirect(1);
    ASSERT_TRUE(pHost->fSetLibDirect(ref));
    JnLibRef* pRef = pHost->pGetLibRef(LibCreateId());
    ASSERT_NE(pRef, nullptr);
    int iAlias = pRef->GetAliasID();
    EXPECT_NE(iAlias, kId);
    ASSERT_NE(pRef->pGetTgtMdl(), nullptr);
    EXPECT_EQ(meta().Models().Find(iAlias), pRef->pGetTgtMdl());
    EXPECT_TRUE(pMdl->IsModelLoaded(iAlias));
    EXPECT_TRUE(HasVersionsOf(iAlias));

    // The same model at the same folder is open already: nothing more to do.
    JnLibRef again;
    again.SetPath(strLib.c_str());
    EXPECT_TRUE(pHost->fSetLibDirect(again));
    EXPECT_EQ(pHost->LibRefs().size(), 1u);

    // A copy of it in another folder is refused while the model is open from its own.
    std::string strCopy = dir.File("library-copy");
    std::filesystem::copy(strLib, strCopy, std::filesystem::copy_options::recursive);
    JnLibRef copy;
    copy.SetPath(strCopy.c_str());
    cb().messages.clear();
    EXPECT_FALSE(pHost->fSetLibDirect(copy));
    EXPECT_TRUE(cb().HasMessage(kMsgLibAlreadyLoaded));
    EXPECT_EQ(pHost->LibRefs().size(), 1u);
    EXPECT_EQ(meta().Models().Find(iAlias), pRef->pGetTgtMdl());
}

// The local model's configuration meets a library the group model no longer has a
// reference for: the user is told, the library's id is forgotten, and its objects stay in
// memory until the local model is opened again without them.
TEST_F(LibraryModelTest, ALibraryTheGroupModelNoLongerReferencesIsForgottenWithE_GRP_1754)
{
    JnObjRecord part = ObjectTableTest::Entity(5, "PART", 2);
    AppendRecords(strLib + "/object.dat", {part});
    pHost = Login();
    ASSERT_TRUE(pHost->IsConnected());
    pMdl = std::make_unique<JnLocalMdl>();
    ASSERT_TRUE(pMdl->bDoNewLocalMdl());
    JnLibRef ref;
    ref.SetPath(strLib.c_str());
    ref.SetDirect(1);
    ASSERT_TRUE(pHost->fSetLibDirect(ref));
    JnLibRef* pRef = pHost->pGetLibRef(LibCreateId());
    ASSERT_NE(pRef, nullptr);
    const int iAlias = pRef->GetAliasID();
    ASSERT_TRUE(pRef->pGetTgtMdl()->LoadObjectTable());
    ASSERT_NE(pk_TYPE_Entity->FindObject(Sur(iAlias, 5)), nullptr);
    const std::string strLibrary = pMdl->GetModelName(iAlias);

    // While the reference is there, nothing is said; the own model is never checked.
    cb().messages.clear();
    pMdl->SetConfig(iAlias);
    pMdl->SetConfig(kId);
    EXPECT_FALSE(cb().HasMessage(kMsgLibraryNotInGroupModel));
    EXPECT_TRUE(pMdl->IsModelLoaded(iAlias));

    pHost->LibRefs().clear();
    pMdl->SetConfig(iAlias);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgLibraryNotInGroupModel});
    const RecordedMessage& message = cb().messages.front();
    EXPECT_EQ(message.iDisplayMode, 1);
    EXPECT_NE(message.strText.find("E-GRP-1754:Group model, '" + std::string(pHost->Path()) +
                                   "', has no record of "
                                   "library, '" +
                                   strLibrary + "'"),
              std::string::npos)
        << message.strText;
    EXPECT_NE(message.strText.find("Any objects from library '" + strLibrary + "' have been dropped"),
              std::string::npos)
        << message.strText;
    EXPECT_FALSE(pMdl->IsModelLoaded(iAlias));
    EXPECT_EQ(pMdl->GetModelName(iAlias), "< Unknown [id=" + std::to_string(iAlias) + "] >");
    // What remains: the object read from the library, under its alias, with no library name.
    JnObj* pPart = pk_TYPE_Entity->FindObject(Sur(iAlias, 5));
    ASSERT_NE(pPart, nullptr);
    EXPECT_STREQ(pPart->pszGetName(), "PART");
    // Forgotten once: a second configuration says nothing more.
    cb().messages.clear();
    pMdl->SetConfig(iAlias);
    EXPECT_FALSE(cb().HasMessage(kMsgLibraryNotInGroupModel));
}

TEST_F(LibraryModelTest, LibrariesNoDirectReferenceLeadsToAreClosed)
{
    pHost = Login();
    ASSERT_TRUE(pHost->IsConnected());
    JnLibRef ref;
    ref.SetPath(strLib.c_str());
    ASSERT_TRUE(pHost->fSetLibDirect(ref));
    JnLibRef* pRef = pHost->pGetLibRef(LibCreateId());
    ASSERT_NE(pRef, nullptr);
    int iAlias = pRef->GetAliasID();
    pRef->SetDirect(1);
    pHost->ClearLostModels();
    EXPECT_NE(meta().Models().Find(iAlias), nullptr);
    EXPECT_NE(pRef->pGetTgtMdl(), nullptr);

    // Removed from the direct references, nothing leads to it: it closes, and without a
    // local model its configuration records go too.
    pRef->SetDirect(0);
    pHost->ClearLostModels();
    EXPECT_EQ(meta().Models().Find(iAlias), nullptr);
    EXPECT_EQ(pRef->pGetTgtMdl(), nullptr);
    EXPECT_FALSE(HasVersionsOf(iAlias));
    EXPECT_EQ(meta().Models().Find(kId), pHost.get());
}

// The library holds PART (5) with its set CODES (6) and ITEM (7); the host keeps PART and
// CODES as shadows. The library then renames CODES and moves it under ITEM.
TEST_F(LibraryModelTest, ChangedShadowsAreRefreshedInPlaceAndNewScopesAppended)
{
    JnObjRecord part = ObjectTableTest::Entity(5, "PART", 2), item = ObjectTableTest::Entity(7, "ITEM", 2);
    JnObjRecord codes = ObjectTableTest::Entity(6, "CODES", 2);
    codes.SetTypeId(pk_TYPE_Set->iGetId());
    codes.SetScopeTypeId(pk_TYPE_Entity->iGetId());
    codes.surSetScopeSur(Sur(kId, 5));
    AppendRecords(strLib + "/object.dat", {part, codes, item});
    Write("lib.tab", "0\t-1\t-1\t" + strLib + "\t0\t0\t1\t0\t0\n");
    pHost = Login();
    ASSERT_TRUE(pHost->IsConnected());
    ASSERT_EQ(pHost->LibRefs().size(), 1u);
    int iAlias = pHost->LibRefs().front()->GetAliasID();
    JnGrpMdl* pLib = meta().Models().Find(iAlias);
    ASSERT_NE(pLib, nullptr);

    // The host's shadows carry its alias for the library.
    auto shadow = [iAlias](JnObjRecord record) {
        record.surSetSurrogate(Sur(iAlias, record.surGetSurrogate() & 0xFFFFFF));
        record.rsurGetChangeNumber() = Sur(iAlias, record.rsurGetChangeNumber() & 0xFFFFFF);
        record.rsurGetUserSur() = Sur(iAlias, 0);
        if (record.surGetScopeSur()) record.surSetScopeSur(Sur(iAlias, record.surGetScopeSur() & 0xFFFFFF));
        record.SetReference();
        return record;
    };
    AppendRecords(File("object.dat"), {shadow(part), shadow(codes)});
    pMdl = std::make_unique<JnLocalMdl>();
    ASSERT_TRUE(pMdl->bDoNewLocalMdl());
    ASSERT_TRUE(pLib->LoadObjectTable());
    JnObj* pCodes = pk_TYPE_Set->FindObject(Sur(iAlias, 6));
    ASSERT_NE(pCodes, nullptr);
    ASSERT_TRUE(pCodes->fIsReferenced());

    codes.SetName("KEYS");
    codes.surSetScopeSur(Sur(kId, 7));
    codes.rsurGetChangeNumber() = Sur(kId, 3);
    AppendRecords(strLib + "/object.dat", {part, codes, item});
    cb().messages.clear();
    ASSERT_TRUE(pLib->LoadObjectTable());
    EXPECT_TRUE(cb().HasMessage(kMsgShadowsRefreshed));

    // CODES is rewritten where it was; ITEM, its new scope, is appended as a shadow.
    std::vector<JnObjRecord> records = Records(File("object.dat"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].surGetSurrogate(), Sur(iAlias, 5));
    EXPECT_EQ(records[0].rsurGetChangeNumber(), Sur(iAlias, 2));
    EXPECT_EQ(records[1].surGetSurrogate(), Sur(iAlias, 6));
    EXPECT_STREQ(records[1].pszGetName(), "KEYS");
    EXPECT_EQ(records[1].surGetScopeSur(), Sur(iAlias, 7));
    EXPECT_EQ(records[2].surGetSurrogate(), Sur(iAlias, 7));
    EXPECT_STREQ(records[2].pszGetName(), "ITEM");
    EXPECT_TRUE(records[2].fIsReferenced());

    // CODES moves back under PART, which the host shadows already, and the library's table is
    // read again unchanged: each refresh rewrites CODES in place and appends nothing.
    codes.surSetScopeSur(Sur(kId, 5));
    codes.rsurGetChangeNumber() = Sur(kId, 4);
    for (int iRound = 0; iRound < 2; ++iRound) {
        AppendRecords(strLib + "/object.dat", {part, codes, item});
        ASSERT_TRUE(pLib->LoadObjectTable()) << iRound;
        records = Records(File("object.dat"));
        ASSERT_EQ(records.size(), 3u) << iRound;
        EXPECT_EQ(records[0].surGetSurrogate(), Sur(iAlias, 5)) << iRound;
        EXPECT_EQ(records[1].surGetSurrogate(), Sur(iAlias, 6)) << iRound;
        EXPECT_EQ(records[1].surGetScopeSur(), Sur(iAlias, 5)) << iRound;
        EXPECT_EQ(records[2].surGetSurrogate(), Sur(iAlias, 7)) << iRound;
    }
}
} // namespace
