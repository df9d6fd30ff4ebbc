// Group models: the first model from the seed tables, opening and its checks, the login and
// passwords, lock files and object flags across processes, numbers, the high tide and
// renumbering, and the change log.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/tests/grpmdl_fixture.h"
#include "repository/grpmdl/jnpropfile.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/grpmdl/rysubmodel.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnsurrogate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/groupmodel-extract.h"
#include "resources/ids/groupmodel-update.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/objects.h"
#include "resources/ids/repository.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"
#include "testsupport/testfilesystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Builds the text of a counter file: sixteen lines from 0 to 15, each with its kind and its value.
// Kinds that are not listed get 0, so {{0, 100}, {1, 1}} begins with "0 100", "1 1" and "2 0".
std::string Counters(const std::vector<std::pair<int, int>>& set)
{
    std::string str;
    for (int i = 0; i < 16; ++i) {
        int iValue = 0;
        for (auto [iKind, v] : set)
            if (iKind == i) iValue = v;
        str += std::to_string(i) + " " + std::to_string(iValue) + "\n";
    }
    return str;
}

TEST_F(GroupModelTest, FirstModelHasItsFilesAndTheAdministratorLogsIn)
{
    for (const char* psz :
         {"model.grp",  "object.dat",  "prop.dat",   "lprop.dat",  "objlock.dat", "num.num",     "user.tab",
          "mdlsur.tab", "version.tab", "levels.tab", "lang.tab",   "var.tab",     "verbgrp.tab", "diag.tab",
          "elem.tab",   "topic.tab",   "style.tab",  "states.tab", "lib.tab",     "updatID.dat"})
        EXPECT_TRUE(std::filesystem::is_regular_file(File(psz))) << psz;
    EXPECT_TRUE(std::filesystem::is_directory(File("locks")));
    EXPECT_TRUE(std::filesystem::is_directory(File("backup")));

    // The flag file of a new model has two lines: the model id and the create id with a tab
    // between them, and then the version.
    std::vector<std::string> flag = Lines(Read("~model.$$$"));
    ASSERT_EQ(flag.size(), 2u);
    EXPECT_EQ(flag[0].rfind("1\t", 0), 0u);
    EXPECT_GT(std::stol(flag[0].substr(2)), 0);
    EXPECT_EQ(flag[1], "721");

    std::string strObjects = Read("object.dat");
    // Twenty records of 74 bytes each make 1480 bytes. The loop below reads the record at 74 times
    // its index, and later tests find their own first record right behind these.
    ASSERT_EQ(strObjects.size(), 1480u);
    for (int i = 0; i < 20; ++i) {
        JnObjRecord record;
        record.FromBytes(reinterpret_cast<const uint8_t*>(strObjects.data()) + 74 * i);
        EXPECT_EQ(record.iGetTypeId(), 10000);
    }

    // The user name is given in small letters here and in capitals in other tests, and both are
    // accepted. Logging in also sets the application's current user and its group model.
    auto pHost = Login("admin", kAdminPassword);
    ASSERT_TRUE(pHost->IsConnected());
    EXPECT_EQ(app.lCurrentUser, Sur(kId, 0));
    EXPECT_TRUE(pHost->Admin());
    EXPECT_EQ(app.pkGrpMdl, pHost.get());
    // The first open gives the change log its first change.
    std::vector<std::string> log = Lines(Read("updatID.dat"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind(std::to_string(Sur(kId, 1)) + "\t", 0), 0u);
    // The login has finished its work on the files, so no lock may be left in the folder.
    EXPECT_TRUE(LockFiles().empty());
    // Destroying the host has to clear the application's pointer to it, which would otherwise
    // point at a dead object.
    pHost.reset();
    EXPECT_EQ(app.pkGrpMdl, nullptr);
}

TEST_F(GroupModelTest, RefusedLogins)
{
    struct Case {
        const char* pszUser;
        const char* pszPassword;
        int iMessage;
    } cases[] = {
        {"ADMIN", "secret-1", kMsgPasswordNotCurrent},
        {"ADMIN", "", kMsgPasswordNotCurrent},
        {"NOBODY", kAdminPassword, kMsgNotAuthorized},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        auto p = Login(c.pszUser, c.pszPassword);
        EXPECT_FALSE(p->IsConnected()) << c.pszUser;
        EXPECT_TRUE(cb().HasMessage(c.iMessage)) << c.pszUser;
        // The model's users leave the metamodel with the refusal.
        EXPECT_EQ(meta().Users().Count(), 0);
    }
    EXPECT_EQ(app.lCurrentUser, -1);
}

TEST_F(GroupModelTest, RefusedLoginLeavesTheCurrentUserAsItWas)
{
    // Adds a user to the table by hand. Nothing is written to the password file, so this user has
    // no password line and logs in with the empty password. The name is stored in small letters
    // and found in capitals.
    Write("user.tab", Read("user.tab") + "-1\t1\t0\t-1\t-1\t-1\t-1\t0\tann\t\n");
    auto pAnn = Login("ANN", "");
    ASSERT_TRUE(pAnn->IsConnected());
    const LONG surAnn = app.lCurrentUser;
    // Makes sure that the two users have different surrogates. If they were the same, the
    // comparisons in the loop could not show that a refused login of ADMIN left the current user
    // alone.
    ASSERT_NE(surAnn, Sur(kId, 0));
    for (const char* pszUser : {"ADMIN", "NOBODY"}) {
        // A refused login has to leave things as they were: the user who was current before it is
        // still current after it, whether the refused name is known or not.
        EXPECT_FALSE(Login(pszUser, "wrong")->IsConnected()) << pszUser;
        EXPECT_EQ(app.lCurrentUser, surAnn) << pszUser;
    }
}

TEST_F(GroupModelTest, UserWithoutPasswordLineLogsInWithTheEmptyPasswordOnly)
{
    Write("user.tab", Read("user.tab") + "-1\t1\t0\t-1\t-1\t-1\t-1\t0\tann\t\n");
    // A missing password line stands for the empty password and for no other. A user without one
    // can therefore not log in with "x".
    EXPECT_FALSE(Login("ANN", "x")->IsConnected());
    auto p = Login("ANN", "");
    ASSERT_TRUE(p->IsConnected());
    EXPECT_FALSE(p->Admin());
}

TEST_F(GroupModelTest, PasswordsAreHashedSaltedAndNeverShown)
{
    auto p = Host();
    ASSERT_EQ(p->SetPassword(Sur(kId, 4), "Tiger Lily"), 1);
    std::string strFirst = Read("mdlsur.tab");
    // The same password is set a second time. The file still has two lines, so the line was
    // replaced and not added, but its text differs from the first one, because each setting takes
    // a new salt.
    ASSERT_EQ(p->SetPassword(Sur(kId, 4), "Tiger Lily"), 1);
    std::vector<std::string> lines = Lines(Read("mdlsur.tab"));
    ASSERT_EQ(lines.size(), 2u);
    // Each line begins with the surrogate of its user and a tab, followed by the hash. The
    // administrator's line comes first and is not touched when another user's password is set.
    EXPECT_EQ(lines[0].rfind(std::to_string(Sur(kId, 0)) + "\t$y$", 0), 0u);
    EXPECT_EQ(lines[1].rfind(std::to_string(Sur(kId, 4)) + "\t$y$", 0), 0u);
    EXPECT_NE(Lines(strFirst)[1], lines[1]);

    // The password's text is nowhere in the directory nor in what was reported.
    for (const auto& e : std::filesystem::recursive_directory_iterator(strPath))
        if (e.is_regular_file()) {
            // Goes through the files of the model folder and its subfolders, backups and locks
            // included, and searches each for both passwords in plain text.
            std::string strBytes = ReadFileBytes(e.path().string());
            EXPECT_EQ(strBytes.find("Tiger"), std::string::npos) << e.path();
            EXPECT_EQ(strBytes.find(kAdminPassword), std::string::npos) << e.path();
        }
    for (const RecordedMessage& m : cb().messages) EXPECT_EQ(m.strText.find("Tiger"), std::string::npos);

    // Auth takes only the password and checks it for the current user, so the test has to become
    // that user first. Upper and lower case count in a password, unlike in a user name.
    app.lCurrentUser = Sur(kId, 4);
    EXPECT_TRUE(p->Auth("Tiger Lily"));
    EXPECT_FALSE(p->Auth("tiger lily"));
    EXPECT_FALSE(p->Auth(""));
    // An empty password removes the line.
    ASSERT_EQ(p->SetPassword(Sur(kId, 4), ""), 1);
    EXPECT_EQ(Lines(Read("mdlsur.tab")).size(), 1u);
    // With the line removed, the user is back to the state of one who never had a password, and
    // the empty one is accepted.
    EXPECT_TRUE(p->Auth(""));
}

TEST_F(GroupModelTest, LineWithoutTabFailsLoginsAndIsNeverRewritten)
{
    auto p = Host();
    // The added line has a surrogate but no tab and no hash after it. One such line makes the
    // whole file unusable, even for the administrator, whose own line is still good.
    std::string strBroken = Read("mdlsur.tab") + "16777221\n";
    Write("mdlsur.tab", strBroken);
    EXPECT_FALSE(p->SetPassword(Sur(kId, 5), "x"));
    // The refused change leaves the file byte for byte as it was, so the bad line is still there
    // for someone to repair.
    EXPECT_EQ(Read("mdlsur.tab"), strBroken);
    p.reset();
    cb().messages.clear();
    EXPECT_FALSE(Login()->IsConnected());
    // Two messages in this order: the bad line is quoted first, and then the login is refused. The
    // loop at the end checks that no hash from the file is quoted along with it.
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgBadLine, kMsgPasswordNotCurrent}));
    EXPECT_NE(cb().messages[0].strText.find("'16777221'"), std::string::npos);
    for (const RecordedMessage& m : cb().messages) EXPECT_EQ(m.strText.find("$y$"), std::string::npos);
}

TEST_F(GroupModelTest, LongPathsWorkOrAreRefusedAtCreation)
{
    // A folder of the given length, in parts short enough for the file system.
    auto Folder = [this](size_t nLen) {
        // Grows the path by one character at a time. A slash is put at every place whose index
        // leaves 59 when divided by 60, so a part added here has at most 59 letters. A slash at
        // the very end is replaced, because the length must be met exactly by the name of a
        // folder.
        std::string str = dir.File("p");
        while (str.size() < nLen) str += str.size() % 60 == 59 ? '/' : 'x';
        if (str.back() == '/') str.back() = 'y';
        return str;
    };
    int nWorked = 0, nRefused = 0;
    for (size_t nLen : {size_t{200}, size_t{225}, size_t{232}, size_t{236}, size_t{240}, size_t{245}, size_t{259}}) {
        SCOPED_TRACE(nLen);
        std::string strLong = Folder(nLen);
        ASSERT_EQ(strLong.size(), nLen);
        cb().messages.clear();
        // The test does not say which lengths have to work, only that there is nothing in between.
        // Either the model can be created, logged into and locked for writing, or its creation is
        // refused and leaves no folder behind.
        if (JnGrpMdl::fCreateFirstModel(strLong.c_str(), kId, kAdminPassword)) {
            EXPECT_TRUE(cb().HasMessage(kMsgGrpCreated));
            JnGrpMdl mdl(strLong.c_str(), "ADMIN", kAdminPassword);
            EXPECT_TRUE(mdl.IsConnected());
            EXPECT_FALSE(cb().HasMessage(kMsgGrpLockFailed));
            JnGrpMdlLock lock(&mdl, IO_WRITE);
            EXPECT_TRUE(lock.fGranted());
            ++nWorked;
        } else {
            EXPECT_TRUE(cb().HasMessage(kMsgGrpCreateFailed));
            EXPECT_FALSE(std::filesystem::exists(strLong));
            ++nRefused;
        }
    }
    // Both outcomes have to occur. Otherwise the lengths would all lie on one side of the limit
    // and the test would show only half of the rule.
    EXPECT_GT(nWorked, 0);
    EXPECT_GT(nRefused, 0);
}

TEST_F(GroupModelTest, NewModelCopiesTheTablesOfItsCreator)
{
    auto p = Host();
    // Two levels of this path do not exist yet, so CreateModel has to make them. The new model
    // gets the id 2, and its flag file has to begin with it.
    std::string strNew = dir.File("deep/er/second");
    ASSERT_EQ(p->CreateModel(strNew.c_str(), 2), 1);
    EXPECT_TRUE(cb().HasMessage(kMsgGrpCreated));
    for (const char* psz : {"user.tab", "mdlsur.tab", "version.tab", "levels.tab", "verbgrp.tab"})
        EXPECT_EQ(ReadFileBytes(strNew + "/" + psz), Read(psz)) << psz;
    // The new object table is as long as that of a first model, 1480 bytes, and the counter file
    // has its sixteen lines. The tables compared above are copies of the creator's files as they
    // are now.
    EXPECT_EQ(ReadFileBytes(strNew + "/object.dat").size(), 1480u);
    EXPECT_EQ(Lines(ReadFileBytes(strNew + "/~model.$$$"))[0].rfind("2\t", 0), 0u);
    EXPECT_EQ(Lines(ReadFileBytes(strNew + "/num.num")).size(), 16u);
}

TEST_F(GroupModelTest, ModelsMadeInOneSecondGetCreateIdsOfTheirOwn)
{
    // Reads the create id from the first line of a flag file. The first two characters are
    // skipped, the one-digit model id and the tab, so this works for ids from 1 to 9.
    auto CreateId = [](const std::string& strDir) {
        return std::stol(Lines(ReadFileBytes(strDir + "/~model.$$$"))[0].substr(2));
    };
    auto p = Host();
    const long lHost = CreateId(strPath);
    ASSERT_EQ(static_cast<long>(static_cast<LONG>(p->GetCreateID())), lHost);
    // The clock stands in the second the open host was made: each new model takes a later
    // second of its own.
    app.clock.lStartSeconds = static_cast<int32_t>(lHost);
    app.clock.dwTicks = 0;
    std::vector<long> ids{lHost};
    for (const char* pszName : {"second", "third"}) {
        ASSERT_EQ(p->CreateModel(dir.File(pszName).c_str(), 2), 1) << pszName;
        ids.push_back(CreateId(dir.File(pszName)));
    }
    ASSERT_EQ(JnGrpMdl::fCreateFirstModel(dir.File("fourth").c_str(), 3, kAdminPassword), 1);
    ids.push_back(CreateId(dir.File("fourth")));
    // Every id has to be greater than the one before it, whichever of the two creating functions
    // made the model.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]) << i;
    // A second no model has is taken as it is.
    app.clock.lStartSeconds = static_cast<int32_t>(lHost + 100000);
    // The clock now stands 100000 seconds after the host was made. Nobody has this second yet, so
    // the new model gets exactly this value and not a later one.
    ASSERT_EQ(p->CreateModel(dir.File("fifth").c_str(), 2), 1);
    EXPECT_EQ(CreateId(dir.File("fifth")), lHost + 100000);
}

TEST_F(GroupModelTest, OpeningRenamesTheOldChangeLogAndFindsFilesWhateverTheirCase)
{
    // The log gets its former name, and two tables get names in capitals. Opening has to rename
    // the log back, while the tables are used under the names they have.
    std::filesystem::rename(File("updatID.dat"), File("audit.log"));
    std::filesystem::rename(File("user.tab"), File("USER.TAB"));
    std::filesystem::rename(File("object.dat"), File("OBJECT.DAT"));
    auto p = Login();
    ASSERT_TRUE(p->IsConnected());
    EXPECT_FALSE(std::filesystem::exists(File("audit.log")));
    EXPECT_TRUE(std::filesystem::exists(File("updatID.dat")));
    char sz[RY_MAX_PATH];
    // The path given for the user table is the name found on the disk, in capitals, and not the
    // usual one in small letters.
    EXPECT_EQ(std::string(p->UserFile(sz)), File("USER.TAB"));
}

TEST_F(GroupModelTest, MissingFileIsNamedBeforeTheModelIsRefused)
{
    std::filesystem::remove(File("style.tab"));
    EXPECT_FALSE(Login()->IsConnected());
    std::vector<int> ids = cb().MessageIds();
    // Exactly two messages: first the one with the full path of the missing file, and then the
    // refusal of the model as a whole.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], kMsgFileNotOpened);
    EXPECT_NE(cb().messages[0].strText.find(File("style.tab")), std::string::npos);
    EXPECT_EQ(ids[1], kMsgGrpFilesMissing);
}

TEST_F(GroupModelTest, FlagFileForms)
{
    // One number: the create id comes from the marker's time and the file is completed.
    Write("~model.$$$", "1\n721\n");
    // The missing create id is taken from the time of this marker file, so the time is set to a
    // known recent one. Opening then writes the id into the first line and leaves the version line
    // alone.
    std::filesystem::last_write_time(File("model.grp"), std::filesystem::file_time_type::clock::now());
    ASSERT_TRUE(Login()->IsConnected());
    std::vector<std::string> flag = Lines(Read("~model.$$$"));
    ASSERT_EQ(flag.size(), 2u);
    EXPECT_GT(std::stol(flag[0].substr(2)), 0);
    EXPECT_EQ(flag[1], "721");

    // A missing second line asks for an upgrade, and a second line that is no number, or an empty
    // file, is not valid. The version is not simply compared by size: 280 is refused as a later
    // version just like 722, whereas the next test opens a model with 600 after a question.
    struct Case {
        const char* pszFlag;
        int iMessage;
    } cases[] = {
        {"1\t5000\n", kMsgGrpMustUpgrade},
        {"1\t5000\n280\n", kMsgGrpLaterVersion},
        {"1\t5000\n722\n", kMsgGrpLaterVersion},
        {"1\t5000\nabc\n", kMsgGrpNotValid},
        {"", kMsgGrpNotValid},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        Write("~model.$$$", c.pszFlag);
        EXPECT_FALSE(Login()->IsConnected()) << c.pszFlag;
        EXPECT_TRUE(cb().HasMessage(c.iMessage)) << c.pszFlag;
    }
}

TEST_F(GroupModelTest, EarlierVersionAsksBeforeOpening)
{
    Write("~model.$$$", "1\t5000\n600\n");
    // The queued answer is no the first time and yes the second. The file is not written again in
    // between, so the first, refused login must not have changed it.
    cb().yesNoAnswers = {0};
    EXPECT_FALSE(Login()->IsConnected());
    cb().yesNoAnswers = {1};
    EXPECT_TRUE(Login()->IsConnected());
    // The flag file keeps its version until the library setup is recorded.
    EXPECT_EQ(Lines(Read("~model.$$$"))[1], "600");
}

TEST_F(GroupModelTest, LoginJoinsTheOpenLocalModelOfThisModel)
{
    JnLocalMdl mdl;
    // The local model says that it belongs to this group model before the login takes place. The
    // login then joins the two and fills in what the local model did not have yet: the high tide,
    // the user and the mark that the model is loaded.
    mdl.Info()->iGrpMdlId = kId;
    auto p = Login();
    ASSERT_TRUE(p->IsConnected());
    // Joining has to be silent. A message that comes anyway is reported with its id and text,
    // which tells more than a comparison with an empty list.
    for (const RecordedMessage& m : cb().messages) ADD_FAILURE() << m.iId << " " << m.strText;
    EXPECT_EQ(mdl.Info()->lHighTide, Sur(kId, 1));
    EXPECT_TRUE(mdl.IsModelLoaded(kId));
    EXPECT_EQ(mdl.rsurGetUserSur(), Sur(kId, 0));
    // Joining changes the local model, so it has to count as changed and in need of a save.
    EXPECT_TRUE(mdl.fHasBeenChanged());
}

TEST_F(GroupModelTest, LocalModelOfAnotherGroupModelMustBeClosedFirst)
{
    JnLocalMdl mdl;
    // The local model belongs to group model 2 and the login is to another one. The user is asked
    // whether to close it, and with the answer no the login is given up with a single message.
    mdl.Info()->iGrpMdlId = 2;
    cb().yesNoAnswers = {0};
    EXPECT_FALSE(Login()->IsConnected());
    ASSERT_EQ(cb().questions.size(), 1u);
    EXPECT_EQ(cb().questions[0].strCaption, "Must close local model to continue");
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNotOwnLocalModel});
}

// Locks.

TEST_F(GroupModelTest, LockFilesOfOthersRefuseRequests)
{
    auto p = Host();
    // Puts a write lock file into the folder that this host did not make. Readers and writers are
    // both refused, and both are told that the cause is a writer.
    Plant("0000abcd.wlk");
    EXPECT_FALSE(p->ReadLock());
    EXPECT_FALSE(p->WriteLock());
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgGrpLockedWrite, kMsgGrpLockedWrite}));
    std::filesystem::remove(File("locks/0000abcd.wlk"));

    cb().messages.clear();
    // A read lock of someone else, with its extension in capitals to show that the case of a file
    // name does not matter. It stops a writer, but a second reader may join.
    Plant("0000abcd.RLK");
    EXPECT_FALSE(p->WriteLock());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgGrpLockedRead});
    ASSERT_TRUE(p->ReadLock());
    // Two files now: the planted one and the one that this host made for its own lock. Releasing
    // removes the host's file and leaves the other alone.
    EXPECT_EQ(LockFiles().size(), 2u);
    p->UnReadLock();
    EXPECT_EQ(LockFiles(), std::vector<std::string>{"0000abcd.RLK"});
}

TEST_F(GroupModelTest, LocksNestUnderTheWriteLock)
{
    auto p = Host();
    {
        JnGrpMdlLock write(p.get(), IO_WRITE);
        ASSERT_TRUE(write.fGranted());
        // While the write lock is held, further requests of the same host for reading or writing
        // are granted without a file of their own. The objects end in the reverse order of their
        // making, so the outermost lock is the last to go.
        JnGrpMdlLock read(p.get(), IO_READ);
        ASSERT_TRUE(read.fGranted());
        JnGrpMdlLock again(p.get(), IO_WRITE);
        ASSERT_TRUE(again.fGranted());
        std::vector<std::string> files = LockFiles();
        ASSERT_EQ(files.size(), 1u);
        // A lock name has eight characters before the extension.
        EXPECT_EQ(files[0].substr(8), ".wlk");
        // The host's own write lock file is in the folder and is nevertheless not counted, so the
        // count speaks of the locks of others.
        EXPECT_FALSE(p->LockCount("*.wlk"));
    }
    EXPECT_TRUE(LockFiles().empty());
    // A read lock is never turned into the write lock.
    AssertRecorder asserts;
    JnGrpMdlLock read(p.get(), IO_READ);
    // The other way round is refused: a host that holds a read lock cannot ask for the write lock
    // on top of it. This counts as an error of the caller, so a failed assertion is recorded, with
    // the source name and line that the checks below expect.
    JnGrpMdlLock write(p.get(), IO_WRITE);
    EXPECT_FALSE(write.fGranted());
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\GrpMdl\\Ktlock");
    EXPECT_EQ(asserts.failures()[0].iLine, 37);
}

TEST_F(GroupModelTest, LockNameTakenInTheSameMillisecondTakesTheNext)
{
    auto p = Host();
    // The application gets the fixture's own clock, so the tick count is known in advance. The
    // name of a lock file is that count as eight hexadecimal digits, and the test can therefore
    // occupy the name before the host asks for it.
    app.pkClock = &app.clock;
    char sz[RY_MAX_PATH];
    std::snprintf(sz, sizeof sz, "%08x.rlk", static_cast<unsigned>(app.clock.dwGetTickCount()));
    Plant(sz);
    ASSERT_TRUE(p->ReadLock());
    std::vector<std::string> files = LockFiles();
    // The files come in no fixed order, so they are sorted. The planted name has to be the first,
    // which means that the host moved on to a greater number and did not overwrite the file.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], sz);
    EXPECT_NE(files[1], sz);
    p->UnReadLock();
    // Releasing removes the file under the name that was really taken and leaves the planted one.
    EXPECT_EQ(LockFiles(), std::vector<std::string>{sz});
    app.pkClock = nullptr;
}

TEST_F(GroupModelTest, TwoProcessesLock)
{
    auto p = Host();
    auto open = [this] { return Login(); };
    // Builds what another process does with its own login: ask for a lock and answer with a
    // number. An expected grant gives 1, and a refusal with exactly the expected message gives 7.
    // Everything else gives 0, so a refusal for the wrong reason fails the test too.
    auto request = [this](IoMode eMode, int iRefusal) {
        return [this, eMode, iRefusal](JnGrpMdl& other) {
            cb().messages.clear();
            int fGranted = JnGrpMdlLock(&other, eMode).fGranted();
            if (iRefusal == 0) return fGranted;
            return !fGranted && cb().MessageIds() == std::vector<int>{iRefusal} ? 7 : 0;
        };
    };
    // All four peers are set up before this process takes a lock, because their logins are not
    // what is to be tested under it. The answer of each is fetched later, at the point where the
    // right lock is held here.
    Peer reader(open, request(IO_READ, 0)), writer(open, request(IO_WRITE, kMsgGrpLockedRead));
    Peer readerAfterWrite(open, request(IO_READ, kMsgGrpLockedWrite));
    Peer writerAfterWrite(open, request(IO_WRITE, kMsgGrpLockedWrite));
    {
        JnGrpMdlLock read(p.get(), IO_READ);
        // Under a read lock another reader is granted its lock and a writer is refused. Under the
        // write lock in the next block both are refused, and the refused requests leave the one
        // file of the holder.
        ASSERT_TRUE(read.fGranted());
        // Another reader gets in; a writer does not.
        EXPECT_EQ(reader.Run(), 1);
        EXPECT_EQ(writer.Run(), 7);
    }
    {
        JnGrpMdlLock write(p.get(), IO_WRITE);
        ASSERT_TRUE(write.fGranted());
        EXPECT_EQ(readerAfterWrite.Run(), 7);
        EXPECT_EQ(writerAfterWrite.Run(), 7);
        EXPECT_EQ(LockFiles().size(), 1u);
    }
    EXPECT_TRUE(LockFiles().empty());
}

// Two child processes are told in each round to ask for the write lock at the same moment. Each
// writes a mark to a common file when it gets the lock and another before it lets go, so an
// overlap would be visible in the order of the marks.
TEST_F(GroupModelTest, WritersAskingAtOnceNeverHoldTheLockTogether)
{
    auto p = Host();
    constexpr int kRounds = 30;
    // Each child waits for the round's signal, asks, holds a granted lock a moment, answers.
    struct Child {
        pid_t pid;
        int iGo;
        int iAnswer;
    };
    std::vector<Child> children;
    for (int i = 0; i < 2; ++i) {
        int aGo[2], aAnswer[2];
        ASSERT_EQ(pipe(aGo), 0);
        ASSERT_EQ(pipe(aAnswer), 0);
        pid_t pid = fork();
        if (pid == 0) {
            char c;
            // The file is opened for appending in both children, so that a mark goes to the end of
            // the file as it is at that moment and none is written over another.
            int fdHeld = open(dir.File("held").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            for (int iRound = 0; iRound < kRounds && read(aGo[0], &c, 1) == 1; ++iRound) {
                char cAnswer;
                {
                    JnGrpMdlLock lock(p.get(), IO_WRITE);
                    cAnswer = lock.fGranted() ? 'y' : 'n';
                    // While it is held: a mark when it was granted and one before it goes.
                    if (lock.fGranted() && write(fdHeld, "+", 1) == 1) {
                        // Holding the lock for two milliseconds gives the other child time to ask
                        // while it is held.
                        usleep(2000);
                        // The second mark is written inside the block and so before the destructor
                        // of the lock. Written after it, the mark could come later than the first
                        // mark of the next holder and look like an overlap.
                        if (write(fdHeld, "-", 1) != 1) _exit(1);
                    }
                }
                // The answer is sent after the lock is gone, so once the parent has both answers,
                // no lock file of this round may be left.
                if (write(aAnswer[1], &cAnswer, 1) != 1) _exit(1);
            }
            // The child leaves without returning into the test framework, whose remaining tests
            // and clean-up belong to the parent.
            _exit(0);
        }
        close(aGo[0]);
        close(aAnswer[1]);
        children.push_back({pid, aGo[1], aAnswer[0]});
    }
    int nGranted = 0;
    for (int iRound = 0; iRound < kRounds; ++iRound) {
        char c = 'g';
        // Both children get the signal before an answer is read. Waiting for the first answer in
        // this loop would make them take turns and never meet.
        for (const Child& child : children) ASSERT_EQ(write(child.iGo, &c, 1), 1);
        for (const Child& child : children) {
            char cAnswer = 0;
            ASSERT_EQ(read(child.iAnswer, &cAnswer, 1), 1);
            nGranted += cAnswer == 'y';
        }
        // A refused request leaves no file behind.
        EXPECT_TRUE(LockFiles().empty()) << iRound;
    }
    for (const Child& child : children) {
        close(child.iGo);
        close(child.iAnswer);
        int iStatus = 0;
        waitpid(child.pid, &iStatus, 0);
    }
    // A round may end with both requests refused, so the number of grants is not fixed. There must
    // be at least one, or the check of the marks would have nothing to look at.
    EXPECT_GT(nGranted, 0);
    // The holds never overlap: every grant's mark is followed by its release's.
    std::string strHeld = ReadFileBytes(dir.File("held"));
    EXPECT_EQ(strHeld.size(), 2u * static_cast<size_t>(nGranted));
    // Plus signs have to stand at the even places and minus signs at the odd ones. Two holders at
    // once would leave two plus signs next to each other.
    for (size_t i = 0; i < strHeld.size(); ++i) EXPECT_EQ(strHeld[i], i % 2 ? '-' : '+') << i;
}

TEST_F(GroupModelTest, ProcessesTakingNumbersTogetherNeverShareOne)
{
    auto p = Host();
    constexpr int kEach = 40;
    // Takes forty numbers and writes each on a line of the given file. A request that is refused
    // because the other process has the file is tried again after a pause, and the limit on the
    // number of tries keeps a fault from hanging the test.
    auto take = [&](const std::string& strOut) {
        std::ofstream out(strOut);
        int nGot = 0;
        for (int iTry = 0; nGot < kEach && iTry < 200000; ++iTry) {
            LONG l = 0;
            cb().messages.clear();
            if (p->GetNextNum(l, NUM_USER)) {
                out << l << "\n";
                ++nGot;
            } else {
                // The pause varies from 100 to 400 microseconds with the number of the try, so
                // that the two processes do not keep meeting at the same rhythm.
                usleep(static_cast<useconds_t>(100 + iTry % 7 * 50));
            }
        }
        return nGot == kEach ? 0 : 1;
    };
    pid_t aPids[2];
    for (int i = 0; i < 2; ++i) {
        aPids[i] = fork();
        // The child's exit code is the result of the lambda, 0 only when it got its forty numbers,
        // and the parent checks it after the wait.
        if (aPids[i] == 0) _exit(take(dir.File("numbers" + std::to_string(i))));
    }
    for (pid_t pid : aPids) {
        int iStatus = 0;
        waitpid(pid, &iStatus, 0);
        EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    }
    // Both lists go into one set. An insertion that finds its number already there fails, which
    // would mean that the two processes were given the same one.
    std::set<std::string> numbers;
    for (int i = 0; i < 2; ++i)
        for (const std::string& str : Lines(ReadFileBytes(dir.File("numbers" + std::to_string(i)))))
            EXPECT_TRUE(numbers.insert(str).second) << str;
    EXPECT_EQ(numbers.size(), 2u * kEach);
    // The counter of the users is in the line with index 6 and has to stand at 80, twice forty.
    // Since 80 different numbers were handed out, none was skipped either.
    EXPECT_EQ(Lines(Read("num.num"))[6], "6 " + std::to_string(2 * kEach));
    EXPECT_TRUE(LockFiles().empty());
}

// Object flags.

TEST_F(GroupModelTest, FlagFileOfPartRecordsGivesTheWholeOnes)
{
    auto p = Host();
    // Two whole records of 118 bytes take 236, and the remaining 14 bytes are the beginning of a
    // third one.
    std::string strBytes(250, '\0');
    for (int i = 0; i < 2; ++i) {
        // Sets the lowest and the highest byte of the object's surrogate, which starts at offset 2
        // of a record. With 10 and 11 in the lowest and the model id in the highest, the two
        // records flag the objects 10 and 11.
        strBytes[118 * i + 2] = static_cast<char>(10 + i);
        strBytes[118 * i + 5] = kId;
    }
    Write("objlock.dat", strBytes);
    ASSERT_TRUE(p->fReLoadObjLocks());
    EXPECT_EQ(meta().ObjLocks().Count(), 2);
    EXPECT_NE(meta().ObjLocks().Find(Sur(kId, 11)), nullptr);
}

TEST_F(GroupModelTest, SecondFlagIsRefusedNamingTheHolderAcrossProcesses)
{
    auto p = Host();
    JnLocalMdl mdl;
    ASSERT_TRUE(mdl.bDoNewLocalMdl());
    RyString strName("ORDER");
    auto* pObj = new JnObj(strName, *pk_TYPE_Entity, nullptr, Sur(kId, 5));
    pk_TYPE_Entity->JnLocalMdl(pObj);
    ASSERT_TRUE(pObj->fIsStored());
    // The flag on ORDER is held by user number 0, the administrator. It is first put into the
    // metamodel's list and then saved to the file, for which the host has to hold the write lock.
    meta().ObjLocks().Add(new JnObjLock(pk_TYPE_Entity->iGetId(), Sur(kId, 5), Sur(kId, 0), 1000), Sur(kId, 5));
    {
        JnGrpMdlLock write(p.get(), IO_WRITE);
        ASSERT_TRUE(p->fSaveObjLocks());
    }
    EXPECT_EQ(Read("objlock.dat").size(), 118u);
    // The attempt runs in a child process, where changing the current user does not disturb the
    // test. The result 7 means that all checks passed, and 1, 2 or 3 tells which of them did not.
    EXPECT_EQ(InChild([&] {
                  cb().messages.clear();
                  app.lCurrentUser = Sur(kId, 3);
                  JnContainer<JnObj> objects;
                  objects.AddToTail(pObj);
                  p->fSetObjLocks(&objects, 1);
                  // The one object could not be flagged: none succeeded and one failed. Two
                  // messages come, the one naming the holder first and then the summary.
                  if (p->GetObjLockOKCount() != 0 || p->GetObjLockFailCount() != 1) return 1;
                  if (cb().MessageIds() != std::vector<int>{kMsgFlagged, kMsgFlagsGranted}) return 2;
                  return cb().messages[0].strText.find("'ADMIN'") != std::string::npos ? 7 : 3;
              }),
              7);
    // The administrator releases another user's flag; the file keeps what is left.
    meta().fClearObjLocks();
    // The same object is now flagged by user number 3, while the current user of this process is
    // the administrator again.
    meta().ObjLocks().Add(new JnObjLock(pk_TYPE_Entity->iGetId(), Sur(kId, 5), Sur(kId, 3), 1000), Sur(kId, 5));
    {
        JnGrpMdlLock write(p.get(), IO_WRITE);
        ASSERT_TRUE(p->fSaveObjLocks());
    }
    JnContainer<JnObj> objects;
    objects.AddToTail(pObj);
    // With 0 as the last argument the flags are released instead of set. It was the only flag, so
    // the file is empty afterwards, but it still exists.
    ASSERT_TRUE(p->fSetObjLocks(&objects, 0));
    EXPECT_EQ(p->GetObjLockOKCount(), 1);
    EXPECT_EQ(Read("objlock.dat").size(), 0u);
}

TEST_F(GroupModelTest, GroupModelAdministratorChangesAnotherUsersPermissions)
{
    auto p = Host();
    JnLocalMdl mdl;
    ASSERT_TRUE(mdl.bDoNewLocalMdl());
    RyString strName("ORDER");
    auto* pObj = new JnObj(strName, *pk_TYPE_Entity, nullptr, Sur(kId, 5));
    pk_TYPE_Entity->JnLocalMdl(pObj);
    // The object belongs to user number 3 and the current user is the administrator, who may
    // change its permissions. User number 4 is neither and is refused with a message.
    pObj->rsurGetUserSur() = Sur(kId, 3);
    EXPECT_TRUE(pObj->fSetPermission(1, 1, 0));
    app.lCurrentUser = Sur(kId, 4);
    cb().messages.clear();
    EXPECT_FALSE(pObj->fSetPermission(1, 0, 0));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
}

// Numbers.

TEST_F(GroupModelTest, CounterFileMustHoldSixteenLinesInOrder)
{
    std::string strGood = Counters({{0, 100}});
    std::vector<std::string> lines = Lines(strGood);
    // Three ways to spoil the file: fifteen lines, sixteen lines with those of index 2 and 3
    // exchanged, and seventeen lines. Each has good lines only, so the fault lies in their number
    // or order.
    std::string strShort, strSwapped, strLong = strGood + "16 0\n";
    for (size_t i = 0; i < 15; ++i) strShort += lines[i] + "\n";
    for (size_t i = 0; i < 16; ++i) strSwapped += lines[i == 2 ? 3 : i == 3 ? 2 : i] + "\n";
    for (const std::string& str : {strShort, strSwapped, strLong}) {
        Write("num.num", str);
        cb().messages.clear();
        Numerator num(File("num.num").c_str(), 1);
        // The constructor loads the file, and a bad one leaves the object unloaded with a single
        // message. The good file is read at the end to show that the three failures are not due to
        // the way the test writes it.
        EXPECT_FALSE(num.IsLoaded());
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgBadLine});
    }
    Write("num.num", strGood);
    Numerator num(File("num.num").c_str(), 1);
    ASSERT_TRUE(num.IsLoaded());
    EXPECT_EQ(num.Get(NUM_OBJECT), 100);
}

TEST_F(GroupModelTest, HighTideReservesTheNumbersOfTheNewObjects)
{
    auto p = Host();
    Write("num.num", Counters({{0, 100}, {1, 1}}));
    // The lowest number given to a new object is -10, so ten numbers are needed. The counter goes
    // from 100 to 110, and the tide is 111, one above the last reserved number, so that a new
    // object gets the tide plus its negative number: -1 becomes 110 and -10 becomes 101.
    ASSERT_TRUE(p->SetHighTide(-10));
    EXPECT_EQ(Lines(Read("num.num"))[0], "0 110");
    EXPECT_EQ(p->Tide(), Sur(kId, 111));
    // Reserving also takes the next change number: the second counter stood at 1, and the change
    // is number 2.
    EXPECT_EQ(p->GetChangeNo(), Sur(kId, 2));

    // Each counter is the one before the reservation. 12777206 and ten more make 12777216, which
    // gives a warning, and one less does not. 16777210 and ten more would pass 16777215, the
    // greatest number that fits in the three bytes below the model id, so this request fails.
    struct Case {
        LONG lCounter;
        LONG lLow;
        int iMessage;
    } cases[] = {
        {12777206, -10, kMsgHighSurrogates4},
        {12777205, -10, 0},
        {11777216, 0, kMsgHighSurrogates5},
        {16777210, -10, kMsgSurrogatesExhausted},
    };
    for (const Case& c : cases) {
        Write("num.num", Counters({{0, c.lCounter}, {1, 1}}));
        cb().messages.clear();
        int fOk = p->SetHighTide(c.lLow);
        // A warning does not stop the reservation. Only the row that runs out of numbers returns a
        // failure.
        EXPECT_EQ(fOk, c.iMessage != kMsgSurrogatesExhausted) << c.lCounter;
        EXPECT_EQ(cb().MessageIds(), c.iMessage ? std::vector<int>{c.iMessage} : std::vector<int>{}) << c.lCounter;
    }
    // The last row failed, and its counter is still the one that was written before the call, so a
    // refused reservation uses up nothing.
    EXPECT_EQ(Lines(Read("num.num"))[0], "0 16777210");
}

TEST_F(GroupModelTest, ShiftGivesNewObjectsTheReservedNumbers)
{
    auto p = Host();
    Write("num.num", Counters({{0, 100}, {1, 1}}));
    JnLocalMdl mdl;
    std::vector<JnObj*> objects;
    for (int i = 1; i <= 10; ++i) {
        RyString strName(("E" + std::to_string(i)).c_str());
        // The new objects get the surrogates -1 to -10, as a local model numbers them before they
        // are in the group model, and each is entered in the table of its type under that number.
        objects.push_back(new JnObj(strName, *pk_TYPE_Entity, nullptr, -i));
        objects.back()->SetNewObject(1);
        pk_TYPE_Entity->JnLocalMdl(objects.back());
    }
    // Tells the local model that -10 is the lowest number in use. The size of the reservation is
    // derived from this.
    mdl.ResetLowSur(-10);
    ASSERT_TRUE(p->ShiftSurrogates());
    for (int i = 1; i <= 10; ++i) {
        // With the counter at 100 the tide is 111, so E1 gets 110 and E10 gets 101.
        EXPECT_EQ(objects[i - 1]->surGetSurrogate(), Sur(kId, 111 - i));
        // The table of the type is sorted by surrogate, so every object must be found under its
        // new number too. An entry left under the old one would make it impossible to find.
        EXPECT_EQ(pk_TYPE_Entity->Objects().Find(Sur(kId, 111 - i)), objects[i - 1]);
    }
    // All new objects have their final numbers, and the local model starts counting again from 0.
    EXPECT_EQ(mdl.surGetSurrogate(), 0);
}

TEST_F(GroupModelTest, ChangeCounterBehindTheLogIsPatched)
{
    auto p = Host();
    // The counter says that change 40 was the last one, but the log already has change 45. The
    // greater of the two counts, so the next change is 46 and not 41, which could meet a number
    // used before. The user is told, and the counter file is brought up to date.
    Write("num.num", Counters({{1, 40}}));
    Write("updatID.dat", std::to_string(Sur(kId, 45)) + "\t1000\t16777216\t0\n");
    cb().yesNoAnswers.clear();
    ASSERT_TRUE(p->SetNextChangeNo());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNumChangeBehindLog});
    EXPECT_EQ(p->GetChangeNo(), Sur(kId, 46));
    EXPECT_EQ(Lines(Read("num.num"))[1], "1 46");
}

TEST_F(GroupModelTest, RenumberingUsesTheTightestGap)
{
    auto p = Host();
    // A gap in the file has its upper end, its size twice, a zero and a name. The first has room
    // for 50 numbers below 500 and the second for 20 below 900.
    Write("EnableRenum.dat", "10\n");
    Write("renum.num", std::to_string(Sur(kId, 500)) + "\t50\t50\t0\tfirst\n" + std::to_string(Sur(kId, 900)) +
                           "\t20\t20\t0\tsecond\n");
    bool fFailed = true;
    ASSERT_TRUE(p->CheckRenumFileValidity(fFailed));
    EXPECT_FALSE(fFailed);
    EXPECT_TRUE(p->CheckRenumEnabled());
    // Fifteen numbers are needed. Both gaps are large enough, and the one with 20 is taken because
    // it leaves less unused.
    EXPECT_EQ(p->GetBestFit(-15), Sur(kId, 900));
    ASSERT_TRUE(p->WriteNewTideFile(-15));
    EXPECT_EQ(Read("temptide.num"), std::to_string(Sur(kId, 900)));
    std::vector<std::string> lines = Lines(Read("renum.num"));
    ASSERT_EQ(lines.size(), 2u);
    // The fifteen numbers come from the upper end of the gap: 900 goes down to 885 and the size
    // from 20 to 5. The other gap stays as it was, and the old upper end is kept in a file of its
    // own as the tide for this update.
    EXPECT_EQ(lines[1], std::to_string(Sur(kId, 885)) + "\t5\t5\t0\tsecond");
    LONG lOut = 0;
    EXPECT_EQ(p->Tide(lOut), Sur(kId, 900));
    ASSERT_TRUE(p->DeleteTempRenumFiles());
    // With the temporary files gone, renumbering is no longer in force, and the counter is used
    // again.
    EXPECT_FALSE(p->CheckRenumEnabled());

    // Sizes compare as numbers: "9" is not above "10".
    Write("renum.num", std::to_string(Sur(kId, 500)) + "\t9\t9\t0\tx\n");
    cb().messages.clear();
    EXPECT_EQ(p->GetBestFit(-10), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgRenumNoGap});
    // The upper end is a bare 500 without the id of the model in its high byte, so it cannot be a
    // surrogate of this model. The entry is reported first and then the file as a whole.
    Write("renum.num", "500\t9\t9\t0\tx\n");
    cb().messages.clear();
    EXPECT_FALSE(p->CheckRenumFileValidity(fFailed));
    EXPECT_TRUE(fFailed);
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgRenumInvalidEntry, kMsgRenumCorrupt}));
}

// The change log.

TEST_F(GroupModelTest, ChangeLogAnswers)
{
    auto p = Host();
    // Two forms of a log line: number, time, user and shift with tabs between them, and a second
    // form with colons that has no shift. The last line has the lowest number, which makes it
    // possible to tell the highest change from the last one.
    Write("updatID.dat", "5\t1000\t7\t120\n6\t2000\t7\t130\nChangeTriple:4:900:7\n");
    LONG lTime = 0;
    // The highest number counts, not the last line: change 6 with its time 2000 is the answer,
    // although change 4 stands behind it.
    EXPECT_EQ(p->surGetHiChange(lTime), 6);
    EXPECT_EQ(lTime, 2000);
    EXPECT_EQ(p->GetMaxShift(), 130);
    EXPECT_EQ(p->surGetChgShift(5), 120);
    // The answer is -1 both for a change that is not in the log and for one whose line has no
    // shift. The time of the second kind can still be read, 900 for change 4.
    EXPECT_EQ(p->surGetChgShift(9), -1);
    EXPECT_EQ(p->surGetChgShift(4), -1);
    EXPECT_EQ(p->tGetChgTim(4), 900);
    JnChange chg;
    // This one reads the last line, so it gives change 4. Its missing shift shows up as a high
    // tide of -1.
    EXPECT_TRUE(p->fReadChg(chg));
    EXPECT_EQ(chg.lChange, 4);
    EXPECT_EQ(chg.surUser, 7);
    EXPECT_EQ(chg.surHighTide, -1);
    // Only the last line answers for the last change.
    Write("updatID.dat", "5\t1000\t7\t120\nbroken\n");
    JnChange last;
    // When the last line cannot be read, the call fails. It does not go back to change 5 in the
    // line before, which would pass for the latest one.
    EXPECT_FALSE(p->fReadChg(last));
    LONG lUser = 0;
    // A change that is not in the log is answered with a fixed text and the user 0, so the caller
    // has something to show and does not keep the value of an earlier call.
    EXPECT_STREQ(p->sGetChange(9, lUser), "<Unknown>");
    EXPECT_EQ(lUser, 0);
    EXPECT_STRNE(p->sGetChange(5, lUser), "<Unknown>");
    EXPECT_EQ(lUser, 7);
}

TEST_F(GroupModelTest, EmptyChangeLogGetsItsFirstChangeOnOpen)
{
    Write("updatID.dat", "");
    auto p = Host();
    std::vector<std::string> log = Lines(Read("updatID.dat"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(p->lGetLastChangeNumber(), Sur(kId, 1));
    // The first change was written when the model was opened. It does not belong to an update in
    // progress, so there is no current change.
    EXPECT_EQ(p->GetCurrentChange(), nullptr);
}
} // namespace

namespace {
// A host logged into with a new local model of it, and the records of its object table.
TEST_F(ObjectTableTest, LoadMergesRecordsOnceWhileTheFileStaysTheSame)
{
    // Writes two entities behind the records that are in the table from the start. The arguments
    // are the number, the name and the number of the change, and a fourth one that is 0 marks the
    // record as deleted.
    WriteTable({Entity(5, "ORDER", 2), Entity(6, "LINE", 2)});
    ASSERT_TRUE(pHost->LoadObjectTable());
    JnObj* pOrder = pk_TYPE_Entity->FindObject(Sur(kId, 5));
    ASSERT_NE(pOrder, nullptr);
    EXPECT_STREQ(pOrder->pszGetName(), "ORDER");
    // The address of an object is the offset of its record in the table. ORDER is the first one
    // after the twenty seed records of 74 bytes, hence 1480.
    EXPECT_EQ(pOrder->GetGrpMdlAddr(), 1480);
    EXPECT_EQ(pHost->RetrieveAdded(), 2);
    EXPECT_TRUE(cb().HasMessage(kMsgObjectsRetrieved));
    cb().messages.clear();
    // The file has not changed, so the second load succeeds without reading it again. Neither of
    // the two messages comes, not even the one that says nothing was found.
    ASSERT_TRUE(pHost->LoadObjectTable());
    EXPECT_FALSE(cb().HasMessage(kMsgObjectsRetrieved));
    EXPECT_FALSE(cb().HasMessage(kMsgNoObjectsRetrieved));
}

TEST_F(ObjectTableTest, DeletedAndRenamedRecords)
{
    WriteTable({Entity(5, "ORDER", 2), Entity(6, "LINE", 2), Entity(7, "ITEM", 2)});
    ASSERT_TRUE(pHost->LoadObjectTable());
    JnObj* pLine = pk_TYPE_Entity->FindObject(Sur(kId, 6));
    JnObj* pItem = pk_TYPE_Entity->FindObject(Sur(kId, 7));
    // ITEM counts as changed in the local model. LINE does not, and this is the only difference
    // between the two objects that the group model deletes next.
    pItem->SetDataModified(1);
    cb().messages.clear();
    // In change 3 the first object gets a new name, and the two others are written with the stored
    // flag 0.
    WriteTable({Entity(5, "ORDERS", 3), Entity(6, "LINE", 3, 0), Entity(7, "ITEM", 3, 0)});
    ASSERT_TRUE(pHost->LoadObjectTable());
    EXPECT_STREQ(pk_TYPE_Entity->FindObject(Sur(kId, 5))->pszGetName(), "ORDERS");
    EXPECT_TRUE(cb().HasMessage(kMsgRefreshedName));
    EXPECT_EQ(pHost->RetrieveChanged(), 1);
    // One object is counted as deleted, LINE. ITEM is kept and marked instead, so it does not
    // appear in this count.
    EXPECT_EQ(pHost->RetrieveDeleted(), 1);
    // The qualified call asks for the stored flag of the record itself and not for an answer that
    // the object's class may derive from it.
    EXPECT_FALSE(pLine->JnObjRecord::fIsStored());
    // The locally modified one keeps its changes and is marked deleted since extracted.
    EXPECT_TRUE(pItem->JnObjRecord::fIsStored());
    EXPECT_TRUE(pItem->fIsDeletedSince());
}

// Another user's change of an object extracted for editing warns (W-GRP-1458) only where this
// user changed the object too without its data being marked modified (those conflict): its
// properties or its name. An object this user never touched is refreshed without a word.
TEST_F(ObjectTableTest, AChangeByAnotherUserWarnsOnlyOfObjectsChangedHereToo)
{
    struct Case {
        const char* pszName;
        // What the user does to the object between the two loads. None of the three marks the
        // record as modified, which is checked before the second load.
        std::function<void(JnObj*)> change;
        int fWarns;
    };
    const Case cases[] = {
        {"UNTOUCHED", [](JnObj*) {}, 0},
        {"PROPERTIES", [](JnObj* p) { p->ModifyProps(); }, 1},
        {"RENAMED", [](JnObj* p) { p->ModifyName(); }, 1},
    };
    std::vector<JnObjRecord> first, second;
    int n = 10;
    for (const Case& c : cases) {
        first.push_back(Entity(++n, c.pszName, 2));
        // Takes the same number as the line above, which has already counted up. The second table
        // thus has the same three objects with a later change.
        second.push_back(Entity(n, c.pszName, 3));
    }
    WriteTable(first);
    ASSERT_TRUE(pHost->LoadObjectTable());
    n = 10;
    for (const Case& c : cases) {
        JnObj* pObj = pk_TYPE_Entity->FindObject(Sur(kId, ++n));
        ASSERT_NE(pObj, nullptr) << c.pszName;
        pObj->fSetObjExtracted(1);
        // Clears the local flags of the freshly loaded object, so that what the row does next is
        // the only local change it has.
        pObj->SetLocalFlags(0);
        c.change(pObj);
        ASSERT_FALSE(pObj->fIsModified()) << c.pszName << ": its record is not marked modified";
    }
    cb().messages.clear();
    WriteTable(second);
    ASSERT_TRUE(pHost->LoadObjectTable());
    for (const Case& c : cases) {
        int nWarned = 0;
        // A warning is matched by its id and by the name of the object, so that one given for the
        // wrong object is not counted.
        for (const RecordedMessage& m : cb().messages)
            nWarned += m.iId == kMsgChangedSinceExtract && m.strText.find(c.pszName) != std::string::npos;
        EXPECT_EQ(nWarned, c.fWarns) << c.pszName;
    }
}

TEST_F(ObjectTableTest, GroupRenameRipplesIntoTheNamesOfNewHeirs)
{
    // Heirs by name are found through the query engine.
    RyQueryStoreMgr mgr;
    // An entity and a set in its scope. The entity will get an heir with a set of the same name,
    // made in the local model and not yet known to the group.
    JnObjRecord base = Entity(5, "ACCOUNT", 2), set = Entity(6, "CODES", 2);
    set.SetTypeId(pk_TYPE_Set->iGetId());
    set.surSetScopeSur(Sur(kId, 5));
    set.SetScopeTypeId(pk_TYPE_Entity->iGetId());
    WriteTable({base, set});
    ASSERT_TRUE(pHost->LoadObjectTable());
    JnObj* pBase = pk_TYPE_Entity->FindObject(Sur(kId, 5));
    JnObj* pSet = pk_TYPE_Set->FindObject(Sur(kId, 6));
    ASSERT_TRUE(pBase && pSet);
    ASSERT_EQ(pSet->pobjGetScope(), pBase);
    // A new heir of the entity scopes a set of the same name: it inherits the name.
    JnObj* pHeir = pMdl->NewObject("SAVINGS", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pHeir, nullptr);
    ASSERT_NE(pMdl->NewTriple(pHeir, pk_VERB_EntIsEnt->Alias(), pBase, nullptr, 1, 1), nullptr);
    JnObj* pHeirSet = pMdl->NewObject("CODES", pk_TYPE_Set, pHeir);
    ASSERT_NE(pHeirSet, nullptr);
    set.SetName("KEYS");
    // The set is renamed in a later change. Without a new change number the record would look like
    // the one that has already been merged.
    set.rsurGetChangeNumber() = Sur(kId, 3);
    WriteTable({base, set});
    cb().messages.clear();
    ASSERT_TRUE(pHost->LoadObjectTable());
    EXPECT_STREQ(pSet->pszGetName(), "KEYS");
    // The set of the heir is a new local object without a record in the table. It had its name
    // from the inherited set, so it has to follow the renaming.
    EXPECT_STREQ(pHeirSet->pszGetName(), "KEYS");
    EXPECT_TRUE(cb().HasMessage(kMsgRefreshedName));
}

TEST_F(ObjectTableTest, UnknownTypeIsReportedAndShortTableFails)
{
    JnObjRecord odd = Entity(8, "ODD", 2);
    odd.SetTypeId(250);
    // Makes sure that the metamodel has no type with this id. Otherwise the record would be an
    // ordinary one and the test would show nothing.
    ASSERT_EQ(meta().pkGetType(250), nullptr);
    // The 30 bytes at the end are less than a record of 74. The load fails because of them, but
    // the two records before are still looked at: the one of unknown type is reported and ORDER is
    // merged.
    WriteTable({odd, Entity(5, "ORDER", 2)}, std::string(30, '\0'));
    EXPECT_FALSE(pHost->LoadObjectTable());
    EXPECT_TRUE(cb().HasMessage(kMsgUnknownType));
    EXPECT_TRUE(cb().HasMessage(kMsgRetrieveFailed));
    // What was merged stays, and the next load starts again.
    EXPECT_NE(pk_TYPE_Entity->FindObject(Sur(kId, 5)), nullptr);
    // A failed load does not count as done, so the next one reads the file again instead of taking
    // it as unchanged.
    EXPECT_FALSE(pHost->ObjTableLoaded());
    EXPECT_EQ(app.pkLocalMdl, pMdl.get());
}

TEST_F(ObjectTableTest, UnterminatedNamesAreReadWithinTheirField)
{
    // Every record fills all 33 bytes of the name and names a replacing object, so the
    // bytes after the name are not zero either: one of an unknown type, an entity, and an
    // entity whose record-type field says triple, with an unknown type too.
    const std::string strFull(JnObjRecord::kNameLen + 1, 'N');
    std::string strTail;
    for (int n : {8, 5, 6, 7}) {
        JnObjRecord record = Entity(n, "", 2);
        if (n == 8 || n == 7) record.SetTypeId(250);
        // A number whose four bytes are all different from zero. A reader that looked for the end
        // of the name would run on through the bytes that follow it.
        record.SetReplacedBy(0x59595959);
        uint8_t ab[JnObjRecord::kRecordLen];
        record.ToBytes(ab);
        // Overwrites the record-type field at the start of the record, for the numbers 8, 6 and 7.
        // The entity with the number 6 must still come out as an object and not as a triple,
        // because its type id decides.
        if (n >= 6) RyPutLE16(ab, static_cast<int16_t>(RT_TRIPLE));
        std::memcpy(ab + 37, strFull.data(), strFull.size());
        strTail.append(reinterpret_cast<const char*>(ab), sizeof ab);
    }
    WriteTable({}, strTail);
    EXPECT_TRUE(pHost->LoadObjectTable());
    // The name that is expected in the message and in the objects has exactly the length of the
    // field: nothing is lost at its end and nothing is added from the bytes behind it.
    const std::string strName(JnObjRecord::kNameLen, 'N');
    ASSERT_TRUE(cb().HasMessage(kMsgUnknownType));
    for (const RecordedMessage& m : cb().messages)
        if (m.iId == kMsgUnknownType) {
            EXPECT_NE(m.strText.find("'" + strName + "'"), std::string::npos) << m.strText;
        }
    for (int n : {5, 6}) {
        JnObj* pObj = pk_TYPE_Entity->FindObject(Sur(kId, n));
        ASSERT_NE(pObj, nullptr) << n;
        EXPECT_EQ(std::string(pObj->pszGetName()), strName);
        EXPECT_EQ(pObj->surGetReplacedBy(), 0x59595959);
        EXPECT_FALSE(pObj->fIsTriple());
    }
}

TEST_F(ObjectTableTest, NewObjectWrittenByAnEarlierUpdateIsAShiftedDuplicate)
{
    // Adds the line of an earlier update, change 5, whose tide was 51. A local object that still
    // has its negative number would have got 51 plus that number then.
    Write("updatID.dat", Read("updatID.dat") + std::to_string(Sur(kId, 5)) + "\t1000\t16777216\t" +
                             std::to_string(Sur(kId, 51)) + "\n");
    JnObj* pLocal = pMdl->NewObject("ORDER", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pLocal, nullptr);
    LONG surLocal = pLocal->surGetSurrogate();
    RyString strName("ORDER");
    // The stored object has just this number: for a local -1 it would be 50. It has the same name
    // and says that it was created by change 5, so it must be the local object as that update
    // wrote it.
    auto* pStored = new JnObj(strName, *pk_TYPE_Entity, nullptr, Sur(kId, 51) + surLocal);
    pk_TYPE_Entity->JnLocalMdl(pStored);
    pStored->rsurGetCreateNumber() = Sur(kId, 5);
    EXPECT_TRUE(pHost->fChkDupShift(pLocal, pStored));
    EXPECT_EQ(pHost->Duplicates(), 1);
    EXPECT_TRUE(cb().HasMessage(kMsgAlreadyUpdated));
    // The same pair, but created by change 1. That change has another tide, so the numbers no
    // longer fit together and the two are different objects.
    pStored->rsurGetCreateNumber() = Sur(kId, 1);
    EXPECT_FALSE(pHost->fChkDupShift(pLocal, pStored));
}

// The triple file, read in a scratch folder that takes "GMerror.dat".
class TripleFileTest : public ObjectTableTest {
protected:
    std::filesystem::path oldDir = std::filesystem::current_path();
    JnVerb* pVerb = nullptr;
    JnObj* pObj = nullptr;

    void SetUp() override
    {
        ObjectTableTest::SetUp();
        // The reader writes its error file into the current folder, so the test moves into the
        // scratch folder, and the old one is remembered when the fixture is made.
        std::filesystem::current_path(dir.path());
        // Takes the first verb whose source is an entity, so that the triples written below fit
        // the object ORDER.
        for (JnVerb* p : meta().Verbs().Elements())
            if (!pVerb && p->pkGetSourceType() == pk_TYPE_Entity) pVerb = p;
        ASSERT_NE(pVerb, nullptr);
        RyString strName("ORDER");
        pObj = new JnObj(strName, *pk_TYPE_Entity, nullptr, Sur(kId, 5));
        pk_TYPE_Entity->JnLocalMdl(pObj);
    }
    void TearDown() override
    {
        // The triples read are the reader's object's own, in no table of the model.
        pObj->FlushTriples();
        // The process leaves the scratch folder before the base fixture is taken down.
        std::filesystem::current_path(oldDir);
        ObjectTableTest::TearDown();
    }
    JnObjRecord Triple(LONG sur, LONG surSource, LONG surTarget, LONG lSeq = 0) const
    {
        JnObjRecord record(RT_TRIPLE);
        record.surSetSurrogate(sur);
        record.SetVerbId(pVerb->iGetId());
        record.surSetSourceSur(surSource);
        record.surSetTargetSur(surTarget);
        record.SetSeqNo(lSeq);
        record.SetStored(1);
        return record;
    }
    // Writes the run and points the object at it.
    void WriteRun(const std::vector<JnObjRecord>& records)
    {
        std::string str;
        for (const JnObjRecord& record : records) {
            uint8_t ab[JnObjRecord::kRecordLen];
            record.ToBytes(ab);
            str.append(reinterpret_cast<const char*>(ab), sizeof ab);
        }
        Write("prop.dat", str);
        // The run begins at the start of the file, and the count takes every record as a triple of
        // the object. The test with continuations corrects the count afterwards, because there the
        // run is longer than the number of its triples.
        pObj->lGetPropertyDiskAddress() = 0;
        pObj->riGetPropertyCount() = static_cast<int16_t>(records.size());
    }
    // Opens the triple file for reading, has the object's run read and returns the loaded triples
    // in their order. It hides the fixture's function that reads a file by name, so the tests of
    // this class use ReadFileBytes instead.
    std::vector<JnTriple*> Read()
    {
        JnPropertyFile file(IO_READ, pHost.get());
        EXPECT_TRUE(file.OpenOk());
        EXPECT_TRUE(file.bReadTriples(pObj));
        std::vector<JnTriple*> triples;
        for (JnTriple* p = pObj->pkGetLoadedTriples(); p; p = p->pkNext()) triples.push_back(p);
        return triples;
    }
};

TEST_F(TripleFileTest, SkippedTriplesAndSequenceNumbers)
{
    // Five records of which two are kept. The second has a negative target, the third has another
    // object as its source, and the last has a negative surrogate itself. The first and the fourth
    // are good.
    WriteRun({Triple(Sur(kId, 100), Sur(kId, 5), Sur(kId, 6)), Triple(Sur(kId, 101), Sur(kId, 5), -4),
              Triple(Sur(kId, 102), Sur(kId, 9), Sur(kId, 6)), Triple(Sur(kId, 103), Sur(kId, 5), Sur(kId, 7), 77),
              Triple(-11, Sur(kId, 5), Sur(kId, 8))});
    std::vector<JnTriple*> triples = Read();
    ASSERT_EQ(triples.size(), 2u);
    // A record without a sequence number gets one from its place in the run, 1048576 for the first
    // place. The fourth record has the number 77 and keeps it.
    EXPECT_EQ(triples[0]->lGetSeqNo(), 1048576);
    EXPECT_EQ(triples[1]->surGetSurrogate(), Sur(kId, 103));
    EXPECT_EQ(triples[1]->lGetSeqNo(), 77);
    // The file counts the triples with a negative surrogate, here the last record. The negative
    // target of the second one is not counted.
    EXPECT_EQ(ReadFileBytes(dir.File("GMerror.dat")), "1\n");
}

// Continuations follow their triple, depth first; a continuation's source is the triple it
// continues. One whose source is another record is skipped with its own continuations.
TEST_F(TripleFileTest, ContinuationsAreReadUnderTheirTriple)
{
    JnVerb* pCont = nullptr;
    for (JnVerb* p : meta().Verbs().Elements())
        if (!pCont && p->SrcContGroup()) pCont = p;
    ASSERT_NE(pCont, nullptr);
    // Makes a continuation: a triple record with a continuing verb, whose source is the surrogate
    // of another triple. The last argument tells how many continuations of its own follow it.
    auto Cont = [&](LONG sur, LONG surSource, LONG surTarget, int16_t nConts = 0) {
        JnObjRecord record = Triple(sur, surSource, surTarget);
        record.SetVerbId(pCont->iGetId());
        record.riGetPropertyCount() = nConts;
        return record;
    };
    JnObjRecord first = Triple(Sur(kId, 100), Sur(kId, 5), Sur(kId, 6));
    // Counts the direct continuations only: 110, 112 and 114. Number 111 belongs to 110 and number
    // 113 to 112, and each is counted there.
    first.riGetPropertyCount() = 3;
    JnObjRecord second = Triple(Sur(kId, 101), Sur(kId, 5), Sur(kId, 6));
    second.riGetPropertyCount() = 1;
    WriteRun({first, Cont(Sur(kId, 110), Sur(kId, 100), Sur(kId, 7), 1),
              Cont(Sur(kId, 111), Sur(kId, 110), Sur(kId, 8)), Cont(Sur(kId, 112), Sur(kId, 9), Sur(kId, 8), 1),
              Cont(Sur(kId, 113), Sur(kId, 112), Sur(kId, 8)), Cont(Sur(kId, 114), Sur(kId, 100), Sur(kId, 9)), second,
              Cont(Sur(kId, 115), Sur(kId, 101), Sur(kId, 7))});
    // The object has two triples of its own, although its run has eight records. The reader has to
    // find the end of the run by following the counts of the continuations.
    pObj->riGetPropertyCount() = 2;
    std::vector<JnTriple*> triples = Read();
    ASSERT_EQ(triples.size(), 2u);
    // Each triple's list as (surrogate number, depth) pairs.
    std::function<void(JnObj*, std::vector<std::pair<LONG, int>>&)> Walk = [&](JnObj* pSource, auto& out) {
        for (JnTriple* p = pSource->pkGetLoadedTriples(); p; p = p->pkNext()) {
            EXPECT_EQ(p->pobjGetSource(), pSource);
            out.emplace_back(p->surGetSurrogate() & 0xFFFFFF, p->GetContinDepth());
            Walk(p, out);
        }
    };
    std::vector<std::pair<LONG, int>> vFirst, vSecond;
    Walk(triples[0], vFirst);
    Walk(triples[1], vSecond);
    // Number 112 names object 9 as its source and not the triple 100, so it is left out together
    // with 113 below it. Number 114 comes after them and is still found, so skipping must move on
    // by the right number of records.
    EXPECT_EQ(vFirst, (std::vector<std::pair<LONG, int>>{{110, 1}, {111, 2}, {114, 1}}));
    EXPECT_EQ(vSecond, (std::vector<std::pair<LONG, int>>{{115, 1}}));
    // Sequence numbers count every record of the run, the skipped ones too.
    EXPECT_EQ(triples[1]->lGetSeqNo(), 7 * 1048576);
}

TEST_F(TripleFileTest, UnmaskedNegativeSurrogateIsReadAndStillCounted)
{
    // With the option off, triples with negative surrogates are let through. They are still
    // counted in the error file, and the option is set back at the end, because it would otherwise
    // apply to the tests that follow.
    SetDefault("Options", "Mask Negative Surrogates", 0);
    WriteRun({Triple(-11, Sur(kId, 5), Sur(kId, 8)), Triple(-12, Sur(kId, 5), Sur(kId, 8))});
    EXPECT_EQ(Read().size(), 2u);
    EXPECT_EQ(ReadFileBytes(dir.File("GMerror.dat")), "2\n");
    SetDefault("Options", "Mask Negative Surrogates", 1);
}

TEST_F(TripleFileTest, ObjectWrittenTwiceHasTwoRunsAndPointsAtTheSecond)
{
    WriteRun({Triple(Sur(kId, 100), Sur(kId, 5), Sur(kId, 6))});
    ASSERT_EQ(Read().size(), 1u);
    for (int i = 0; i < 2; ++i) {
        // The file object is made anew in each round, so each run is written and closed before the
        // next one.
        JnPropertyFile file(IO_WRITE, pHost.get());
        ASSERT_TRUE(file.bOutputProps(pObj));
    }
    // Three runs of one record: the one that the test wrote, and two that were added behind it.
    // The object points at the last, at 148, and the earlier ones stay in the file without anyone
    // referring to them.
    EXPECT_EQ(ReadFileBytes(File("prop.dat")).size(), 3u * 74);
    EXPECT_EQ(pObj->lGetPropertyDiskAddress(), 2 * 74);
    EXPECT_EQ(pObj->riGetPropertyCount(), 1);
}
} // namespace

namespace {
// A host whose object table, triple file and large-property file the test writes, with a
// local model to extract them into; run in a scratch folder that takes "GMerror.dat".
class ExtractTest : public ObjectTableTest {
protected:
    std::filesystem::path oldDir = std::filesystem::current_path();
    JnVerb* pVerb = nullptr;

    void SetUp() override
    {
        ObjectTableTest::SetUp();
        std::filesystem::current_path(dir.path());
        // Needs a verb from entity to entity that does not own its target, so that ORDER can point
        // at LINE and ITEM, which are independent objects.
        for (JnVerb* p : meta().Verbs().Elements())
            if (!pVerb && p->pkGetSourceType() == pk_TYPE_Entity && p->pkGetTargetType() == pk_TYPE_Entity &&
                !p->Owning())
                pVerb = p;
        ASSERT_NE(pVerb, nullptr);
    }
    void TearDown() override
    {
        std::filesystem::current_path(oldDir);
        ObjectTableTest::TearDown();
    }
    JnObjRecord Triple(int n, int iSource, int iTarget, LONG lChange, LONG lSeq, int fStored = 1) const
    {
        JnObjRecord record(RT_TRIPLE);
        record.surSetSurrogate(Sur(kId, n));
        record.SetVerbId(pVerb->iGetId());
        // An extracted triple needs the alias of the verb as well as the verb, unlike the records
        // for the triple file alone.
        record.SetVerbAliasId(pVerb->Alias()->iGetId());
        record.surSetSourceSur(Sur(kId, iSource));
        record.surSetTargetSur(Sur(kId, iTarget));
        record.rsurGetChangeNumber() = Sur(kId, static_cast<int>(lChange));
        record.SetSeqNo(lSeq);
        record.SetStored(fStored);
        return record;
    }
    static void Append(std::string& str, const JnObjRecord& record)
    {
        uint8_t ab[JnObjRecord::kRecordLen];
        record.ToBytes(ab);
        str.append(reinterpret_cast<const char*>(ab), sizeof ab);
    }
    // Writes the objects to the table and each one's triples as its run of the triple file.
    void Publish(std::vector<std::pair<JnObjRecord, std::vector<JnObjRecord>>> objects)
    {
        std::string strProps;
        std::vector<JnObjRecord> records;
        for (auto& [object, triples] : objects) {
            // The run of an object begins where the text has got to so far. An object without
            // triples has the address -1, since 0 is the valid address of the first run.
            object.lGetPropertyDiskAddress() = triples.empty() ? -1 : static_cast<LONG>(strProps.size());
            // The object counts its own triples; continuations follow the triple they continue.
            object.riGetPropertyCount() = static_cast<int16_t>(
                std::count_if(triples.begin(), triples.end(), [&object](const JnObjRecord& triple) {
                    return triple.surGetSourceSur() == object.surGetSurrogate();
                }));
            for (const JnObjRecord& triple : triples) Append(strProps, triple);
            records.push_back(object);
        }
        Write("prop.dat", strProps);
        WriteTable(records);
    }
    // One record of the large-property file.
    static std::string LP(PropType eType, int iOwner, const std::string& strData, LONG lChange, int iLive = 1)
    {
        // The header gives the type of the property, its owner, its length and the change it comes
        // from, and the data follows directly. A record with iLive 0 has been superseded and stays
        // in the file.
        LoadProp header;
        header.eType = eType;
        header.surOwner = Sur(kId, iOwner);
        std::snprintf(header.szVersion, sizeof header.szVersion, "V.501");
        header.iObjType = static_cast<int16_t>(pk_TYPE_Entity->iGetId());
        header.lLength = static_cast<LONG>(strData.size());
        header.iLive = static_cast<int16_t>(iLive);
        header.surChange = Sur(kId, static_cast<int>(lChange));
        uint8_t ab[LoadProp::kLen];
        header.ToBytes(ab);
        return std::string(reinterpret_cast<const char*>(ab), sizeof ab) + strData;
    }
    // Finds the loaded object in the local model. It hides the base fixture's function of the same
    // name that makes a record, which is why the tests call that one with the name of its class.
    JnObj* Entity(int n) const { return pk_TYPE_Entity->FindObject(Sur(kId, n)); }
    // Lists the triples that are still stored, by number and without the model id. One that was
    // deleted stays in the chain with its flag cleared and is passed over here.
    static std::vector<LONG> TripleSurs(JnObj* pObj)
    {
        std::vector<LONG> surs;
        for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
            if (p->JnObjRecord::fIsStored()) surs.push_back(p->surGetSurrogate() & 0xFFFFFF);
        return surs;
    }
    static std::string Text(JnLargeProperty* pProp)
    {
        // The text is handed over as an array that the caller owns. A property that is missing or
        // has no text gives "<null>", so that it can be told from one with an empty text.
        std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
        return pText ? std::string(pText.get()) : std::string("<null>");
    }
    int ExtractAll()
    {
        // An empty list of further group models: the extraction is from this host alone.
        JnContainer<JnGrpMdl> none;
        RyExtract extract(none);
        return extract.ExtractAll(pHost.get());
    }
};

TEST_F(ExtractTest, WholeModelMergesTriplesOnceAndReportsThem)
{
    // ORDER has two triples, to LINE and to ITEM. The two targets come later in the table than
    // their source, so the triples can be joined to them only when the objects are there.
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {Triple(100, 5, 6, 2, 10), Triple(101, 5, 7, 2, 20)}},
             {ObjectTableTest::Entity(6, "LINE", 2), {}},
             {ObjectTableTest::Entity(7, "ITEM", 2), {}}});
    ASSERT_TRUE(ExtractAll());
    JnObj* pOrder = Entity(5);
    ASSERT_NE(pOrder, nullptr);
    EXPECT_EQ(TripleSurs(pOrder), (std::vector<LONG>{100, 101}));
    EXPECT_EQ(pOrder->pkGetTriples()->pobjGetTarget(), Entity(6));
    EXPECT_TRUE(pOrder->fIsObjectExtracted());
    // The model has no large properties. The object is marked as having them extracted all the
    // same, since the mark says that they were looked for.
    EXPECT_TRUE(pOrder->fIsLargePropExtracted());
    EXPECT_TRUE(cb().HasMessage(kMsgExtracted));
    EXPECT_TRUE(cb().HasMessage(kMsgNoLPsExtracted));
    // The extractor belongs to the run, and the local model must not keep a pointer to it once the
    // run is over.
    EXPECT_EQ(app.pkLocalMdl->GetExtractor(), nullptr);

    // The same change and sequence numbers leave every triple alone.
    cb().messages.clear();
    ASSERT_TRUE(ExtractAll());
    EXPECT_TRUE(cb().HasMessage(kMsgNoTriplesExtracted));
    EXPECT_EQ(TripleSurs(pOrder), (std::vector<LONG>{100, 101}));
}

TEST_F(ExtractTest, ContinuationsComeUnderTheirTriple)
{
    // A verb of an entity in a continuation group, and a verb that continues that group.
    JnVerb* pParent = nullptr;
    JnVerb* pCont = nullptr;
    for (JnVerb* p : meta().Verbs().Elements())
        if (JnContinGroup* pGroup = p->SrcContGroup(); !pCont && pGroup)
            for (JnVerb* pMember : pGroup->Verbs())
                if (pMember->pkGetSourceType() == pk_TYPE_Entity && pMember->pkGetTargetType() &&
                    p->pkGetTargetType()) {
                    pParent = pMember;
                    pCont = p;
                }
    ASSERT_NE(pCont, nullptr);
    auto Of = [](JnObjRecord record, JnObjType* pType) {
        record.SetTypeId(pType->iGetId());
        return record;
    };
    // Changes a triple record to the given verb and sets how many continuations follow it.
    auto With = [](JnObjRecord record, JnVerb* pVerb, int16_t nConts) {
        record.SetVerbId(pVerb->iGetId());
        record.SetVerbAliasId(pVerb->Alias()->iGetId());
        record.riGetPropertyCount() = nConts;
        return record;
    };
    // The second record has the triple 100 as its source and not ORDER. Publish therefore counts
    // one triple for ORDER, and the count 1 in the first record leads the reader to the second.
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2),
              {With(Triple(100, 5, 6, 2, 10), pParent, 1), With(Triple(110, 100, 8, 2, 10), pCont, 0)}},
             {Of(ObjectTableTest::Entity(6, "LINE", 2), pParent->pkGetTargetType()), {}},
             {Of(ObjectTableTest::Entity(8, "QUALIFIER", 2), pCont->pkGetTargetType()), {}}});
    ASSERT_TRUE(ExtractAll());
    JnObj* pOrder = Entity(5);
    ASSERT_NE(pOrder, nullptr);
    EXPECT_EQ(TripleSurs(pOrder), (std::vector<LONG>{100}));
    JnTriple* pTriple = pOrder->pkGetTriples();
    ASSERT_NE(pTriple, nullptr);
    // The continuation hangs below its triple and does not show up among the triples of ORDER. Its
    // source is the triple object itself.
    EXPECT_EQ(TripleSurs(pTriple), (std::vector<LONG>{110}));
    ASSERT_NE(pTriple->pkGetTriples(), nullptr);
    EXPECT_EQ(pTriple->pkGetTriples()->pobjGetSource(), pTriple);
    EXPECT_EQ(pTriple->pkGetTriples()->pobjGetTarget(), pCont->pkGetTargetType()->FindObject(Sur(kId, 8)));
}

TEST_F(ExtractTest, LocalChangesStayUnlessConflictsAreTakenWithOverwrite)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {Triple(100, 5, 6, 2, 10), Triple(101, 5, 7, 2, 20)}},
             {ObjectTableTest::Entity(6, "LINE", 2), {}},
             {ObjectTableTest::Entity(7, "ITEM", 2), {}}});
    ASSERT_TRUE(ExtractAll());
    JnObj* pOrder = Entity(5);
    JnTriple* pModified = pOrder->pkGetTriples();
    // The first triple counts as changed by the user and the second does not. Both get a later
    // change from the group model, so the test can compare what becomes of them.
    pModified->SetModified();
    JnTriple* pPlain = pModified->pkNext();

    // The group moves both triples to ITEM in a later change, and drops the second.
    Publish({{ObjectTableTest::Entity(5, "ORDER", 3), {Triple(100, 5, 7, 3, 10), Triple(101, 5, 7, 3, 20, 0)}},
             {ObjectTableTest::Entity(6, "LINE", 2), {}},
             {ObjectTableTest::Entity(7, "ITEM", 2), {}}});
    cb().messages.clear();
    ASSERT_TRUE(ExtractAll());
    // The changed triple still points at LINE and has not followed the group. The other one was
    // not touched here, so it takes over the deletion.
    EXPECT_EQ(pModified->pobjGetTarget(), Entity(6));
    EXPECT_FALSE(pPlain->JnObjRecord::fIsStored());

    // Enters ORDER as a conflict by hand, as a check before an update would do, and the extraction
    // then works on exactly these objects. With 1 as its second argument the group's state
    // replaces the local one.
    pHost->Conflicts().Add(new JnModConflict(pOrder, 1, 0, 0, 0, 0, 0));
    {
        RyExtract extract(nullptr);
        ASSERT_TRUE(extract.fExtractConflicts(*pHost, 1));
    }
    EXPECT_EQ(pModified->pobjGetTarget(), Entity(7));
    // The triple has taken over the number of the change as well as the target, so that the next
    // extraction sees it as current.
    EXPECT_EQ(pModified->rsurGetChangeNumber(), Sur(kId, 3));
    pHost->Conflicts().FlushData();
}

TEST_F(ExtractTest, LargePropertiesComeWithTheObjectsOfTheRun)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {}}, {ObjectTableTest::Entity(6, "LINE", 2), {}}});
    // The data of the last record has a zero in its middle, so its length is given explicitly. The
    // length 3 found after the extraction shows that the zero did not end it.
    Write("lprop.dat", LP(LP_NARRATIVE, 5, "Orders of a customer", 2) + LP(LP_NARRATIVE, 5, "superseded", 1, 0) +
                           LP(LP_PANEL, 6, std::string("\x01\x00\x02", 3), 2));
    ASSERT_TRUE(ExtractAll());
    JnObj* pOrder = Entity(5);
    JnObj* pLine = Entity(6);
    // The record in force, not the superseded one.
    EXPECT_EQ(Text(pOrder->pkFindLargeProperty(LP_NARRATIVE, 1)), "Orders of a customer");
    ASSERT_NE(pLine->pkFindLargeProperty(LP_PANEL, 1), nullptr);
    EXPECT_EQ(pLine->pkFindLargeProperty(LP_PANEL, 1)->GetLoadProp().lLength, 3);
    EXPECT_TRUE(cb().HasMessage(kMsgExtracted));

    // A later extraction finds the properties current and copies nothing.
    cb().messages.clear();
    // The second extraction finds the same change numbers and leaves the properties alone, which
    // is what the message says.
    ASSERT_TRUE(ExtractAll());
    EXPECT_TRUE(cb().HasMessage(kMsgNoLPsExtracted));
}

TEST_F(ExtractTest, AnObjectsLiveLargePropertyHeadersAreReadFromTheGroupModel)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {}}, {ObjectTableTest::Entity(6, "LINE", 2), {}}});
    Write("lprop.dat", LP(LP_NARRATIVE, 5, "Orders of a customer", 2) + LP(LP_NARRATIVE, 5, "superseded", 1, 0) +
                           LP(LP_PANEL, 6, std::string("\x01\x00\x02", 3), 2) + LP(LP_TEXT, 5, "", 3));
    ASSERT_TRUE(pHost->LoadObjectTable());
    JnObj* pOrder = Entity(5);
    ASSERT_NE(pOrder, nullptr);
    JnContainer<LoadProp> props;
    EXPECT_EQ(pHost->fGetRepLgeProps(pOrder, props), 1);
    // The live ones of the object in file order, the data skipped over.
    std::vector<std::pair<int, LONG>> got;
    // Three of the four records belong to ORDER or are live, but only two are both: the narrative
    // with its 20 characters and the text with none. A property without data is still reported.
    for (LoadProp* p : props) got.emplace_back(p->eType, p->lLength);
    EXPECT_EQ(got, (std::vector<std::pair<int, LONG>>{{LP_NARRATIVE, 20}, {LP_TEXT, 0}}));
    props.FlushData();

    // A header cut short fails the read.
    Write("lprop.dat", LP(LP_NARRATIVE, 5, "Orders", 2) + LP(LP_NARRATIVE, 5, "cut", 2).substr(0, 30));
    EXPECT_EQ(pHost->fGetRepLgeProps(pOrder, props), 0);
    props.FlushData();
}

TEST_F(ExtractTest, ShadowsAreCheckedAgainstTheChangesOfTheirLibraryAlias)
{
    // Records changed at 2 and 7 under this model's alias, one at 9 under alias 5.
    JnObjRecord other = ObjectTableTest::Entity(8, "ELSEWHERE", 0);
    other.rsurGetChangeNumber() = Sur(5, 9);
    WriteTable({ObjectTableTest::Entity(5, "ORDER", 2), ObjectTableTest::Entity(6, "LINE", 7), other});
    // A shadow is good when its change is at least as high as the highest one that the table has
    // for the same alias. For this model that is 7, so 7 and 100 pass and 6 does not, and for
    // alias 5 it is 9. Alias 3 has no records, and even 0 passes.
    struct Case {
        LONG lChange;
        int iAlias;
        int fOk;
    } cases[] = {{7, kId, 1}, {6, kId, 0}, {100, kId, 1}, {9, 5, 1}, {8, 5, 0}, {0, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(pHost->fShdwOK(c.lChange, c.iAlias), c.fOk) << c.lChange << " of alias " << c.iAlias;
    std::filesystem::remove(File("object.dat"));
    // Without an object table nothing can be compared, and the answer is no, even for a number
    // that passed before.
    EXPECT_EQ(pHost->fShdwOK(100, kId), 0);
}

TEST_F(ExtractTest, NarrativesNeedTheOwnerExtractedInTheRunOthersItsRequiredFlag)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {}}, {ObjectTableTest::Entity(6, "LINE", 2), {}}});
    Write("lprop.dat",
          LP(LP_NARRATIVE, 6, "not this run", 2) + LP(LP_TEXT, 6, "required", 2) + LP(LP_TEXT, 5, "wanted", 2));
    ASSERT_TRUE(pHost->LoadObjectTable());
    JnObj* pOrder = Entity(5);
    JnObj* pLine = Entity(6);
    // LINE is not in the sub-model. It is only marked as needing its large properties, which
    // brings in its text but not its narrative.
    pLine->SetLPRequired(1);
    RySubModel subModel(dir.File("one.sub").c_str(), pHost.get());
    ASSERT_TRUE(subModel.fInit());
    JnContainer<JnSubModelElement> elements;
    // The element takes ORDER with its large properties, as the last argument but one says, and
    // does not follow its triples, as the last one says.
    elements.Add(new JnSubModelElement(pk_TYPE_Entity, pOrder, meta().pGetVerbGroupAll(), 1, 0));
    ASSERT_TRUE(subModel.fAddElements(elements));
    RyExtract extract(&subModel);
    ASSERT_TRUE(extract.ExtractSubModel());
    EXPECT_EQ(Text(pOrder->pkFindLargeProperty(LP_TEXT, 1)), "wanted");
    EXPECT_EQ(pLine->pkFindLargeProperty(LP_NARRATIVE, 1), nullptr);
    EXPECT_EQ(Text(pLine->pkFindLargeProperty(LP_TEXT, 1)), "required");
}

TEST_F(ExtractTest, SubModelExtractionStopsWithoutItsReadLock)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {Triple(100, 5, 6, 2, 10)}},
             {ObjectTableTest::Entity(6, "LINE", 2), {}}});
    ASSERT_TRUE(pHost->LoadObjectTable());
    RySubModel subModel(dir.File("one.sub").c_str(), pHost.get());
    JnContainer<JnSubModelElement> elements;
    elements.Add(new JnSubModelElement(pk_TYPE_Entity, Entity(5), meta().pGetVerbGroupAll(), 0, 0));
    subModel.fAddElements(elements);
    // The foreign write lock appears after the object table was loaded, so that it is the
    // extraction itself that meets it. Nothing may be merged without the lock, and ORDER has no
    // triples afterwards.
    Plant("0000abcd.wlk");
    cb().messages.clear();
    RyExtract extract(&subModel);
    EXPECT_FALSE(extract.ExtractSubModel());
    EXPECT_TRUE(cb().HasMessage(kMsgGrpLockedWrite));
    EXPECT_TRUE(TripleSurs(Entity(5)).empty());
}

TEST_F(ExtractTest, AllTypesEntryExtractsEveryStoredObjectOnce)
{
    // ORDER and LINE point at each other. The entry for all objects also follows triples, so each
    // of the two is reached more than once, and GONE is in the table as a deleted record.
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {Triple(100, 5, 6, 2, 10)}},
             {ObjectTableTest::Entity(6, "LINE", 2), {Triple(101, 6, 5, 2, 10)}},
             {ObjectTableTest::Entity(7, "GONE", 2, 0), {}}});
    ASSERT_TRUE(pHost->LoadObjectTable());
    RySubModel subModel(dir.File("all.sub").c_str(), pHost.get());
    JnContainer<JnSubModelElement> elements;
    elements.Add(
        new JnSubModelElement(subModel.pGetObjTypeAll(), subModel.pGetObjAll(), meta().pGetVerbGroupAll(), 0, 1));
    subModel.fAddElements(elements);
    RyExtract extract(&subModel);
    ASSERT_TRUE(extract.ExtractSubModel());
    EXPECT_EQ(TripleSurs(Entity(5)), std::vector<LONG>{100});
    EXPECT_EQ(TripleSurs(Entity(6)), std::vector<LONG>{101});
    EXPECT_FALSE(Entity(7)->fIsObjectExtracted());
    // Each triple was merged once: two added, none changed.
    EXPECT_EQ(extract.GetCntTrpAdd(), 2);
    EXPECT_EQ(extract.GetCntTrpChg(), 0);
    // The marks by which the run recognised objects it had already visited are removed at its end.
    // Left behind, they would make the next extraction skip the object.
    EXPECT_FALSE(Entity(5)->fIsVisitedWith());
}

TEST_F(ExtractTest, VisitedWithMarksWidenOnlyForMore)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {}}});
    ASSERT_TRUE(pHost->LoadObjectTable());
    JnObj* pOrder = Entity(5);
    JnVerbGroup* pAll = meta().pGetVerbGroupAll();
    struct Case {
        int fInclude, fTraverse, fVisited;
    };
    // In order on one object: a first visit, the same again, one that adds large
    // properties, one that adds traversal, and then nothing new.
    const Case cases[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        JnSubModelElement element(pk_TYPE_Entity, pOrder, pAll, c.fInclude, c.fTraverse);
        EXPECT_EQ(pOrder->fIsVisitedWith(element), c.fVisited) << c.fInclude << c.fTraverse;
    }
    // Without marks the object counts as not visited at all, and the call without an element asks
    // just this.
    pOrder->ClearVisitedWith();
    EXPECT_FALSE(pOrder->fIsVisitedWith());
}

TEST_F(ExtractTest, SubModelFileLoadsSavesAndRefusesOtherModels)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {}}, {ObjectTableTest::Entity(6, "LINE", 2), {}}});
    ASSERT_TRUE(pHost->LoadObjectTable());
    LONG surAll = meta().pGetVerbGroupAll()->iGetId();
    // In the file the id of a verb group carries the model id in its high byte, as a surrogate
    // does, so it is put there before the line is written.
    std::string strAll = std::to_string(SetHighByte(surAll, kId));
    std::string strFile = dir.File("team.sub");
    // ORDER, LINE, an object that no longer exists, and a line of no form.
    WriteFileBytes(strFile, std::to_string(Sur(kId, 5)) + " " + std::to_string(pk_TYPE_Entity->iGetId()) + " " +
                                strAll + " 1 0\n" + std::to_string(Sur(kId, 6)) + " " +
                                std::to_string(pk_TYPE_Entity->iGetId()) + " " + strAll + " 0 1\n" +
                                std::to_string(Sur(kId, 99)) + " " + std::to_string(pk_TYPE_Entity->iGetId()) + " " +
                                strAll + " 0 0\nnot a line\n");
    {
        RySubModel subModel(strFile.c_str(), pHost.get());
        ASSERT_TRUE(subModel.fInit());
        EXPECT_TRUE(cb().HasMessage(kMsgBadLine));
        std::vector<JnObj*> objects;
        for (JnSubModelElement* p : subModel.Elems()) objects.push_back(p->pobjGetObject());
        // Each entry goes to the front as it is read.
        EXPECT_EQ(objects, (std::vector<JnObj*>{Entity(6), Entity(5)}));

        JnContainer<JnSubModelElement> again;
        again.Add(new JnSubModelElement(pk_TYPE_Entity, Entity(5), meta().pGetVerbGroupAll(), 0, 0));
        ASSERT_TRUE(subModel.fAddElements(again));
        // ORDER is already in the sub-model. The entry is refused with a message and also removed
        // from the caller's container, which is empty afterwards, while the sub-model still has
        // two entries.
        EXPECT_TRUE(cb().HasMessage(kMsgSubModelHasObject));
        EXPECT_EQ(again.iGetLength(), 0);
        EXPECT_EQ(subModel.Elems().iGetLength(), 2);
        ASSERT_TRUE(subModel.fSave());
    }
    std::vector<std::string> lines = Lines(ReadFileBytes(strFile));
    // The saved file has two lines: the entry for the object that no longer exists and the line
    // that could not be read are gone. LINE comes first, since the entries are written in the
    // order of the list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              std::to_string(Sur(kId, 6)) + " " + std::to_string(pk_TYPE_Entity->iGetId()) + " " + strAll + " 0 1");

    // The surrogate has the next model id in its high byte, so the file belongs to another group
    // model. The whole sub-model is refused and not just the one line.
    WriteFileBytes(strFile, std::to_string(Sur(kId + 1, 5)) + " " + std::to_string(pk_TYPE_Entity->iGetId()) + " " +
                                strAll + " 1 0\n");
    RySubModel other(strFile.c_str(), pHost.get());
    EXPECT_FALSE(other.fInit());
    EXPECT_TRUE(cb().HasMessage(kMsgSubModelOtherModel));
}

// A selection that names an entry twice, or one already there, adds each once; a save that
// cannot write its new file keeps the old one byte for byte and the sub-model needing a save.
TEST_F(ExtractTest, SubModelAddsEachEntryOnceAndAFailedSaveKeepsTheOldFile)
{
    Publish({{ObjectTableTest::Entity(5, "ORDER", 2), {}}, {ObjectTableTest::Entity(6, "LINE", 2), {}}});
    ASSERT_TRUE(pHost->LoadObjectTable());
    const std::string strFile = dir.File("twice.sub");
    RySubModel subModel(strFile.c_str(), pHost.get());
    JnContainer<JnSubModelElement> elements;
    // ORDER is in the selection twice. The second entry is refused, and both the sub-model and the
    // container that was passed in have two entries left.
    for (int iSur : {5, 6, 5})
        elements.Add(new JnSubModelElement(pk_TYPE_Entity, Entity(iSur), meta().pGetVerbGroupAll(), 0, 0));
    cb().messages.clear();
    ASSERT_TRUE(subModel.fAddElements(elements));
    EXPECT_TRUE(cb().HasMessage(kMsgSubModelHasObject));
    EXPECT_EQ(subModel.Elems().iGetLength(), 2);
    EXPECT_EQ(elements.iGetLength(), 2);
    ASSERT_TRUE(subModel.fSave());
    const std::string strSaved = ReadFileBytes(strFile);
    ASSERT_EQ(Lines(strSaved).size(), 2u);

    JnContainer<JnSubModelElement> more;
    // The first entry asks for large properties, which the one already there does not, but it is
    // the same object under the same type and is not added. The second has another type and is.
    more.Add(new JnSubModelElement(pk_TYPE_Entity, Entity(6), meta().pGetVerbGroupAll(), 1, 0));
    more.Add(new JnSubModelElement(pk_TYPE_Table, Entity(6), meta().pGetVerbGroupAll(), 0, 0));
    ASSERT_TRUE(subModel.fAddElements(more));
    EXPECT_EQ(subModel.Elems().iGetLength(), 3) << "the same object under another type is another entry";
    ASSERT_TRUE(subModel.fNeedsSave());
    // The place of the new file is taken by a folder: the new definition cannot be written.
    const std::string strShadow = JnOSFile::ShadowPath(strFile.c_str()).c_str();
    // A folder stands where the new file would be written before it takes the place of the old
    // one. The save fails at this point, and the old definition has not been touched yet.
    ASSERT_TRUE(std::filesystem::create_directory(strShadow));
    EXPECT_FALSE(subModel.fSave());
    EXPECT_EQ(ReadFileBytes(strFile), strSaved);
    EXPECT_TRUE(subModel.fNeedsSave());
    std::filesystem::remove(strShadow);
    // The sub-model still knows that it needs a save, so the same call succeeds once the place is
    // free.
    ASSERT_TRUE(subModel.fSave());
    EXPECT_EQ(Lines(ReadFileBytes(strFile)).size(), 3u);
    EXPECT_FALSE(subModel.fNeedsSave());
}

} // namespace

TEST_F(GroupModelTest, RenumberingGapsOfAnExtractionAreWrittenInNumericOrder)
{
    // A model id whose surrogates differ in their count of digits.
    const int iModel = 5;
    std::string strFive = dir.File("five");
    ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strFive.c_str(), iModel, kAdminPassword), 1);
    JnGrpMdl five(strFive.c_str(), "ADMIN", kAdminPassword);
    ASSERT_TRUE(five.IsConnected());
    JnLocalMdl local;
    // The numbers leave one gap of 1000 and a much larger one, and between them a step of only 8
    // that does not become a gap. With the model id 5 the surrogate of 2000 is 83888080 and that
    // of 16200000 is 100086080, eight digits against nine, so a sorting by text would put the
    // second first.
    for (int n : {1000, 2000, 2008, 16200000}) {
        RyString strName(("E" + std::to_string(n)).c_str());
        pk_TYPE_Entity->JnLocalMdl(new JnObj(strName, *pk_TYPE_Entity, nullptr, Sur(iModel, n)));
    }
    WriteFileBytes(strFive + "/EnableRenum.dat", "\n");
    cb().messages.clear();
    JnContainer<JnGrpMdl> none;
    RyExtract extract(none);
    ASSERT_TRUE(extract.CheckSurrogates(&five));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgEnableRenumEmpty});
    // A gap is written with the object at its upper end. Its size is the distance to the next
    // lower object less 5: 2000 less 1000 gives 995, and 16200000 less 2008 gives 16197987.
    EXPECT_EQ(Lines(ReadFileBytes(strFive + "/renum.num")),
              (std::vector<std::string>{std::to_string(Sur(iModel, 2000)) + "\t995\t995\t0\tNew",
                                        std::to_string(Sur(iModel, 16200000)) + "\t16197987\t16197987\t0\tNew"}));

    // With these two numbers in the file no gap qualifies. The list from the first run is removed,
    // so an update cannot go on with gaps that no longer hold.
    WriteFileBytes(strFive + "/EnableRenum.dat", "500\n20000000\n");
    cb().messages.clear();
    ASSERT_TRUE(extract.CheckSurrogates(&five));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoRenumGaps});
    EXPECT_FALSE(std::filesystem::exists(strFive + "/renum.num"));
}

namespace {
// An update's steps on a model extracted into the local model: ORDER (5) with two triples
// onto LINE (6) and ITEM (7).
class UpdateTest : public ExtractTest {
protected:
    // Publishes the three objects with their triples and one large property each, extracts them
    // all and drops the messages. The tests therefore begin with a local model that agrees with
    // the group, and change 2 is the last one for each record.
    void SetUp() override
    {
        ExtractTest::SetUp();
        Publish({{Open(5, "ORDER"), {Unleveled(Triple(100, 5, 6, 2, 10)), Unleveled(Triple(101, 5, 7, 2, 20))}},
                 {Open(6, "LINE"), {}},
                 {Open(7, "ITEM"), {}}});
        Write("lprop.dat", LP(LP_NARRATIVE, 5, "Orders", 2) + LP(LP_TEXT, 6, "Lines", 2) + LP(LP_TEXT, 7, "Items", 2));
        ASSERT_TRUE(ExtractAll());
        cb().messages.clear();
    }
    // An entity of the group model that everybody may change.
    static JnObjRecord Open(int n, const char* pszName)
    {
        JnObjRecord record = ObjectTableTest::Entity(n, pszName, 2);
        // Lets everybody change the object, so that a missing permission is never the reason why
        // an update leaves one out.
        record.SetPermission(1, 1, 1);
        return record;
    }
    // A triple seen at every level.
    static JnObjRecord Unleveled(JnObjRecord record)
    {
        record.SetLevelSur(-1);
        return record;
    }
    // The group model's run of the object, as the table and triple file now hold it.
    std::vector<JnObjRecord> GroupRun(JnObj* pObj)
    {
        std::string str = Read("prop.dat");
        std::vector<JnObjRecord> records;
        for (int i = 0; i < pObj->riGetPropertyCount(); ++i) {
            JnObjRecord record(RT_TRIPLE);
            // The address and the count are those in the local object, which the update sets to
            // the new run. Reading there shows whether they agree with the file.
            record.FromBytes(reinterpret_cast<const uint8_t*>(str.data()) + pObj->lGetPropertyDiskAddress() + i * 74);
            records.push_back(record);
        }
        return records;
    }
    struct LPRecord {
        int iType;
        LONG surOwner;
        int iLive;
        int iDeleted;
        LONG lChange;
        std::string strData;
    };
    std::vector<LPRecord> LPRecords()
    {
        std::string str = Read("lprop.dat");
        std::vector<LPRecord> records;
        // Goes from record to record: a header of fixed length, and then as many bytes of data as
        // the header says. The owner and the change are kept without the model id.
        for (size_t i = 0; i + LoadProp::kLen <= str.size();) {
            LoadProp header;
            header.FromBytes(reinterpret_cast<const uint8_t*>(str.data()) + i);
            i += LoadProp::kLen;
            records.push_back({header.eType, header.surOwner & 0xFFFFFF, header.iLive, header.iDeleted,
                               header.surChange & 0xFFFFFF, str.substr(i, static_cast<size_t>(header.lLength))});
            i += static_cast<size_t>(header.lLength);
        }
        return records;
    }
};

TEST_F(UpdateTest, ConflictsLeaveTheirObjectsOutAndStopTheUpdate)
{
    JnObj* pOrder = Entity(5);
    JnObj* pLine = Entity(6);
    JnObj* pItem = Entity(7);
    pOrder->SetModified();
    pLine->SetModified();
    pItem->SetModified();
    pItem->SetChangedSince(1);
    {
        // Another user's flag on LINE, as the flag file holds it.
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(File("objlock.dat").c_str(), "wb"));
        // Writes a flag on LINE for user number 9. The block ends before the check for conflicts,
        // so the file is complete when the host reads it.
        ASSERT_TRUE(JnObjLock(pk_TYPE_Entity->iGetId(), pLine->surGetSurrogate(), Sur(kId, 9), 0).fWrite(file));
    }
    JnObj* pGone = pMdl->NewObject("GONE", pk_TYPE_Entity, nullptr);
    // An object that was made and removed again before it reached the group. It is neither chosen
    // for the update nor a conflict.
    pGone->UnStore();
    EXPECT_FALSE(pHost->fCheckConflicts());
    std::vector<JnObj*> chosen(pHost->GetModObjects().begin(), pHost->GetModObjects().end());
    // ORDER has no conflict and is chosen, but the check as a whole fails because of the other
    // two. LINE is held by another user, and ITEM has changed in the group since it was extracted.
    EXPECT_EQ(chosen, std::vector<JnObj*>{pOrder});
    ASSERT_NE(pHost->pConflictObj(pLine), nullptr);
    EXPECT_STREQ(pHost->pConflictObj(pLine)->pszFlagged(), "X");
    EXPECT_STREQ(pHost->pConflictObj(pItem)->pszGetChange(), "X");
    EXPECT_EQ(pHost->pConflictObj(pOrder), nullptr);
    EXPECT_EQ(pHost->pConflictObj(pGone), nullptr);
}

TEST_F(UpdateTest, TriplesAreMergedIntoANewRunUnderTheChange)
{
    JnObj* pOrder = Entity(5);
    JnTriple* pFirst = pOrder->pkGetTriples();
    // Moves the first triple from LINE to ITEM and then adds a new one to LINE. The second triple
    // is left alone, so the new run has one changed, one old and one new record.
    ASSERT_TRUE(pFirst->fChangeTarget(Entity(7)));
    pFirst->SetModified();
    JnTriple* pNew = pMdl->CreateTriple(pOrder, pVerb, Entity(6), 0);
    ASSERT_NE(pNew, nullptr);
    // These steps need this order: the check collects the modified objects, then the change gets
    // its number, and writing the triples uses both.
    ASSERT_TRUE(pHost->fCheckConflicts());
    ASSERT_TRUE(pHost->SetNextChangeNo());
    LONG lChange = pHost->GetChangeNo();
    ASSERT_TRUE(pHost->fUpdateProps());
    EXPECT_EQ(pHost->GetUpdateCount(JnGrpMdl::UP_TRP_CHG), 1);
    EXPECT_EQ(pHost->GetUpdateCount(JnGrpMdl::UP_TRP_ADD), 1);
    EXPECT_EQ(pHost->GetUpdateCount(JnGrpMdl::UP_OBJ_CHG), 1);
    EXPECT_TRUE(cb().HasMessage(kMsgUpdated));
    std::vector<JnObjRecord> run = GroupRun(pOrder);
    ASSERT_EQ(run.size(), 3u);
    // The old run had two records and is not overwritten. The new one begins behind it, at 148, so
    // until the object's record is replaced the group still refers to the old run.
    EXPECT_EQ(pOrder->lGetPropertyDiskAddress(), 2 * 74);
    EXPECT_EQ(run[0].surGetTargetSur(), Sur(kId, 7));
    EXPECT_EQ(run[0].rsurGetChangeNumber(), lChange);
    EXPECT_EQ(run[1].surGetSurrogate(), Sur(kId, 101));
    // The record that nobody changed is copied with its old change number 2. Only the records of
    // this update carry the new one.
    EXPECT_EQ(run[1].rsurGetChangeNumber(), Sur(kId, 2));
    EXPECT_EQ(run[2].surGetTargetSur(), Sur(kId, 6));
    // Both copies of every triple end with one sequence number.
    for (size_t i = 0; i < run.size(); ++i) EXPECT_GT(run[i].lGetSeqNo(), i ? run[i - 1].lGetSeqNo() : 0);
    EXPECT_EQ(pNew->lGetSeqNo(), run[2].lGetSeqNo());
}

TEST_F(UpdateTest, LargePropertiesAreSupersededDeletedInPlaceOrKept)
{
    JnObj* pOrder = Entity(5);
    JnObj* pLine = Entity(6);
    JnObj* pItem = Entity(7);
    // The length passed to SaveFromBuf is that of the text alone, 10 here, whereas fSetText counts
    // the terminating zero as well.
    ASSERT_TRUE(pOrder->SaveFromBuf(LP_NARRATIVE, "All orders", 10));
    pOrder->SetModified();
    pLine->pkFindLargeProperty(LP_TEXT, 1)->SetDeleted();
    pLine->SetModified();
    // A property the local model never extracted is not deleted by the update.
    pItem->fSetLargePropExtracted(0);
    // Empties the chain by hand. Its head is moved to the next property before the first one is
    // deleted, so that the chain never points at a deleted one.
    while (JnLargeProperty* pProp = pItem->pkGetLargePropertyChain()) {
        pItem->pkGetLargePropertyChain() = pProp->Next();
        delete pProp;
    }
    pItem->SetModified();
    ASSERT_TRUE(pHost->fCheckConflicts());
    ASSERT_TRUE(pHost->SetNextChangeNo());
    LONG lChange = pHost->GetChangeNo() & 0xFFFFFF;
    ASSERT_TRUE(pHost->fUpdateLPs());
    std::vector<LPRecord> records = LPRecords();
    // Three records were there and one has been added. The narrative of ORDER was replaced: its
    // old record is no longer live and the new one stands at the end. The text of LINE was deleted
    // in its place and keeps its live mark.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].iLive, 0);
    EXPECT_EQ(records[1].iDeleted, 1);
    EXPECT_EQ(records[1].lChange, lChange);
    EXPECT_EQ(records[1].iLive, 1);
    // The local model has no text for ITEM, but it also never extracted one, so the missing
    // property is no deletion. The record keeps its change number 2.
    EXPECT_EQ(records[2].iDeleted, 0);
    EXPECT_EQ(records[2].lChange, 2);
    EXPECT_EQ(records[3].strData, "All orders");
    EXPECT_EQ(records[3].lChange, lChange);
    EXPECT_EQ(records[3].iLive, 1);
    EXPECT_EQ(pHost->GetUpdateCount(JnGrpMdl::UP_MINOR_CHG), 1);
    EXPECT_EQ(pHost->GetUpdateCount(JnGrpMdl::UP_MAJOR_DEL), 1);
}

TEST_F(GroupModelTest, ReadableLogJoinsChangesWithTheirComments)
{
    auto p = Host();
    // Adds the changes 2 and 3 to the log and a comment for change 3 alone.
    Write("updatID.dat", Read("updatID.dat") + std::to_string(Sur(kId, 2)) + "\t1000\t" + std::to_string(Sur(kId, 0)) +
                             "\t" + std::to_string(Sur(kId, 40)) + "\n" + std::to_string(Sur(kId, 3)) + "\t2000\t" +
                             std::to_string(Sur(kId, 0)) + "\t" + std::to_string(Sur(kId, 41)) + "\n");
    Write("GroupModelUpdateComment.dat", std::to_string(Sur(kId, 3)) + "\tNew prices\n");
    p->CreateGroupModelUpdateReadableLogFile();
    std::vector<std::string> lines = Lines(Read("GroupModelUpdateReadableLog.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 6), "    2\t");
    // Change 2 has no comment, so its line ends with the tab before the place where one would be.
    // Change 3 has its text there. The numbers are written without the model id, right-aligned in
    // five places.
    EXPECT_EQ(lines[lines.size() - 2].substr(lines[lines.size() - 2].rfind('\t')), "\t");
    EXPECT_EQ(lines.back().substr(0, 6), "    3\t");
    EXPECT_EQ(lines.back().substr(lines.back().rfind('\t') + 1), "New prices");
}

TEST_F(GroupModelTest, CommentsOnUpdateStayAsSwitchedAtTheNextLogin)
{
    // The settings go to a file in the test's own folder.
    RySetProfileFile(dir.File("Tarn.ini").c_str());
    // Each switch is stored, off as well as on: the setting's default is on.
    const int aiExpected[] = {0, 2048, 0};
    for (int iExpected : aiExpected) {
        SCOPED_TRACE(iExpected);
        {
            auto p = Host();
            // The call switches the setting over and takes no value. If it already has the
            // expected one, it is switched twice, so that the expected value is the result of a
            // switch and has to be stored by it.
            if (p->iGetAddCommentsOnUpdate() == iExpected) p->SetAddCommentsOnUpdate();
            p->SetAddCommentsOnUpdate();
            EXPECT_EQ(p->iGetAddCommentsOnUpdate(), iExpected);
        }
        // The default given here is -1, which is neither of the two values. It would come back if
        // the setting had not been stored. The next line reads it once more through a new login.
        EXPECT_EQ(GetDefault("Options", "Add comments on group model update", -1), iExpected);
        EXPECT_EQ(Host()->iGetAddCommentsOnUpdate(), iExpected);
    }
}
} // namespace

namespace {
// The whole update, from a local model with a file of its own.
class WholeUpdateTest : public UpdateTest {
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        JnOSFile target(dir.File("local.mdl").c_str());
        // Saves the local model to a file of its own, because the whole update also saves the
        // local model.
        ASSERT_TRUE(pMdl->fSave(target, 1, 0));
        cb().messages.clear();
    }
    // Every file an update writes.
    std::string GroupFiles()
    {
        std::string str;
        // Puts the names and contents of the seven files into one text, so that a single
        // comparison shows whether an update has changed any of them.
        for (const char* psz :
             {"object.dat", "prop.dat", "lprop.dat", "updatID.dat", "num.num", "lib.tab", "~model.$$$"})
            str += std::string(psz) + ":" + Read(psz) + "|";
        return str;
    }
};

TEST_F(WholeUpdateTest, NewObjectsTriplesAndTextsReachTheGroupAndASecondLocalModel)
{
    JnObj* pCustomer = pMdl->NewObject("CUSTOMER", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pCustomer, nullptr);
    ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, "Who orders", 10));
    ASSERT_NE(pMdl->CreateTriple(Entity(5), pVerb, pCustomer, 0), nullptr);
    // The number of lines is taken before the update, since one update may add exactly one.
    size_t nLogLines = Lines(Read("updatID.dat")).size();
    ASSERT_TRUE(pHost->fUpdateOK());
    LONG surCustomer = pCustomer->surGetSurrogate();
    // The object was made with a negative number, and the update has given it one of the group
    // model, with the model id in its high byte.
    EXPECT_EQ(GetHighByte(surCustomer), kId);
    EXPECT_EQ(Lines(Read("updatID.dat")).size(), nLogLines + 1);
    // The marker exists while an update can still be rolled back. After a complete one it must be
    // gone.
    EXPECT_FALSE(std::filesystem::exists(File("backup/upfail.mrk")));

    // A second local model extracted now holds the same objects, triples and texts.
    pMdl.reset();
    // A new and empty local model takes the place of the first, so that what it holds afterwards
    // can have come from the group model alone.
    pMdl = std::make_unique<JnLocalMdl>();
    ASSERT_TRUE(pMdl->bDoNewLocalMdl());
    ASSERT_TRUE(ExtractAll());
    JnObj* pAgain = pk_TYPE_Entity->FindObject(surCustomer);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_STREQ(pAgain->pszGetName(), "CUSTOMER");
    EXPECT_EQ(Text(pAgain->pkFindLargeProperty(LP_NARRATIVE, 1)), "Who orders");
    bool fTriple = false;
    for (JnTriple* p = Entity(5)->pkGetTriples(); p; p = p->pkNext())
        if (p->JnObjRecord::fIsStored() && p->pobjGetTarget() == pAgain) fTriple = true;
    EXPECT_TRUE(fTriple);
}

TEST_F(WholeUpdateTest, AFailingStepLeavesTheGroupModelAsItWas)
{
    Entity(5)->pkGetTriples()->SetModified();
    ASSERT_TRUE(Entity(5)->SaveFromBuf(LP_NARRATIVE, "Changed", 7));
    std::string strBefore = GroupFiles();
    for (JnGrpMdl::UpdateStep eFail :
         {JnGrpMdl::UPDATE_BACKED_UP, JnGrpMdl::UPDATE_CHANGE_RECORDED, JnGrpMdl::UPDATE_BEFORE_COMMIT}) {
        // The hook is called at each step of the update, and the answer 0 makes the update fail
        // there. The same host and local model go through all three rounds, so a failed update
        // also has to leave them fit for another try.
        pHost->UpdateStepHook() = [eFail](JnGrpMdl::UpdateStep e) { return e != eFail; };
        cb().messages.clear();
        EXPECT_FALSE(pHost->fUpdateOK()) << eFail;
        EXPECT_TRUE(cb().HasMessage(kMsgUpdateFailed));
        // The comparison is with the files as they were before the first round. Even at the last
        // step before the commit nothing of the update may remain, nor the marker that would ask
        // for a roll-back.
        EXPECT_EQ(GroupFiles(), strBefore) << eFail;
        EXPECT_FALSE(std::filesystem::exists(File("backup/upfail.mrk")));
    }
}
} // namespace

// A value literal its numeric field does not read never reaches the group model: the update
// is refused naming value, field and literal, and nothing of it is written; the same value
// with a number goes through.
TEST_F(WholeUpdateTest, AnUpdateCarryingALiteralItsFieldDoesNotReadIsRefusedWhole)
{
    // The field's type is read through the query engine.
    RyQueryStoreMgr mgr;
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pField = pMdl->NewObject("QUANTITY", pk_TYPE_Field, nullptr);
    JnObj* pLength = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    ASSERT_TRUE(pNumeric && pField && pLength);
    // The field gets the type Numeric and a length of 5, and the value hangs below it. These are
    // what the literals in the loop are measured against.
    ASSERT_NE(pMdl->CreateTriple(pField, pk_VERB_FldTypeSys, pNumeric, 0), nullptr);
    ASSERT_NE(pMdl->CreateTriple(pField, pk_VERB_FldLengthNbr, pLength, 0), nullptr);
    JnObj* pValue = pMdl->NewObject("ONE", pk_TYPE_Value, pField);
    ASSERT_NE(pValue, nullptr);
    ASSERT_NE(pMdl->CreateTriple(pField, pk_VERB_FldValueVal, pValue, 0), nullptr);
    const std::string strBefore = GroupFiles();
    // Three texts that begin like a number and go on with something else, and one that is a number
    // but has six digits where the field has five.
    for (const std::string strHostile :
         {"1); DROP TABLE VICTIM; --", "1 $$; DROP TABLE VICTIM; $$", "1 /* open", "123456"}) {
        SCOPED_TRACE(strHostile);
        ASSERT_TRUE(pValue->SaveFromBuf(LP_VALUE, strHostile.c_str(), static_cast<LONG>(strHostile.size())));
        cb().messages.clear();
        EXPECT_FALSE(pHost->fUpdateOK());
        EXPECT_TRUE(cb().HasMessage(kMsgUpdateFailed));
        ASSERT_TRUE(cb().HasMessage(kMsgLiteralRefused));
        // The refusal of the literal has to be the first message. It names the value, its field
        // and the literal in full, so that the user can find the place in the model.
        const std::string strText = cb().messages[0].strText;
        for (const std::string& strPart : {std::string("'ONE'"), std::string("'QUANTITY'"), "'" + strHostile + "'"})
            EXPECT_NE(strText.find(strPart), std::string::npos) << strText;
        EXPECT_EQ(GroupFiles(), strBefore);
    }
    // The same value with a literal that the field does read. The update now goes through, so it
    // was the literal and nothing else that stopped the others.
    ASSERT_TRUE(pValue->SaveFromBuf(LP_VALUE, "1", 1));
    cb().messages.clear();
    EXPECT_TRUE(pHost->fUpdateOK());
    EXPECT_FALSE(cb().HasMessage(kMsgLiteralRefused));
    EXPECT_NE(GroupFiles(), strBefore);
}

namespace {
TEST_F(WholeUpdateTest, AnUpdateEndedAtAnyStepBeforeItsCommitIsRolledBackWhole)
{
    Entity(5)->pkGetTriples()->SetModified();
    ASSERT_TRUE(Entity(5)->SaveFromBuf(LP_NARRATIVE, "Changed", 7));
    std::string strBefore = GroupFiles();
    for (JnGrpMdl::UpdateStep eEnd : {JnGrpMdl::UPDATE_BACKED_UP, JnGrpMdl::UPDATE_OBJECT_TABLE,
                                      JnGrpMdl::UPDATE_CHANGE_RECORDED, JnGrpMdl::UPDATE_BEFORE_COMMIT}) {
        SCOPED_TRACE(testing::Message() << "ended at step " << eEnd);
        // The update runs in a child that leaves at the given step without running destructors.
        // Its lock file, the marker and half-finished files thus stay behind, as after a process
        // that was ended from outside.
        int iExit = InChild([this, eEnd] {
            pHost->UpdateStepHook() = [eEnd](JnGrpMdl::UpdateStep e) {
                if (e == eEnd) _exit(7);
                return 1;
            };
            pHost->fUpdateOK();
            return 0;
        });
        ASSERT_EQ(iExit, 7);
        EXPECT_TRUE(std::filesystem::exists(File("backup/upfail.mrk")));
        // The dead process's lock is taken over by the next request, which rolls back.
        cb().messages.clear();
        // The answer for the question that comes up when the lock is taken over.
        cb().yesNoAnswers = {1};
        {
            // Asking for an ordinary read lock is enough. The request finds the lock of the dead
            // process, takes it over and puts the files back from the backup before it is granted.
            JnGrpMdlLock lock(pHost.get(), IO_READ);
            EXPECT_TRUE(lock.fGranted());
        }
        EXPECT_TRUE(cb().HasMessage(kMsgGrpLockTakenOver));
        EXPECT_TRUE(LockFiles().empty());
        // Every round begins with the files that the roll-back of the round before has restored,
        // so the text taken at the start holds for all four.
        EXPECT_EQ(GroupFiles(), strBefore);
        EXPECT_FALSE(std::filesystem::exists(File("backup/upfail.mrk")));
    }
}
} // namespace

namespace {
TEST_F(WholeUpdateTest, AnUpdateEndedRightAfterItsCommitLeavesAStaleLocalModelThatIsNeverUpdatedAgain)
{
    // The duplicate names of the reopened model are settled through the query engine.
    RyQueryStoreMgr mgr;
    JnObj* pCustomer = pMdl->NewObject("CUSTOMER", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pCustomer, nullptr);
    std::string strBefore = GroupFiles();
    int iExit = InChild([this] {
        pHost->UpdateStepHook() = [](JnGrpMdl::UpdateStep e) {
            // The child leaves right after the commit. The group model has the update by then, but
            // this process still has the local model as it was.
            if (e == JnGrpMdl::UPDATE_COMMITTED) _exit(7);
            return 1;
        };
        pHost->fUpdateOK();
        return 0;
    });
    ASSERT_EQ(iExit, 7);
    // The group holds the update and nothing is left to roll back.
    EXPECT_FALSE(std::filesystem::exists(File("backup/upfail.mrk")));
    std::string strAfter = GroupFiles();
    EXPECT_NE(strAfter, strBefore);
    // Removes the lock that the child left behind, so that the update below is refused because of
    // the duplicate and not because of a lock.
    for (const auto& e : std::filesystem::directory_iterator(File("locks"))) std::filesystem::remove(e.path());

    // The local model as its file last held it, before the update gave CUSTOMER its number.
    pMdl.reset();
    pMdl.reset(JnLocalMdl::pkOpen(dir.File("local.mdl").c_str()));
    ASSERT_NE(pMdl, nullptr);
    JnObj* pStale = pk_TYPE_Entity->FindObjectByObName("CUSTOMER", nullptr, nullptr, -1, 0);
    ASSERT_NE(pStale, nullptr);
    // The negative number shows that this local model does not know that its object is already in
    // the group.
    EXPECT_LT(pStale->surGetSurrogate(), 0);
    cb().messages.clear();
    // Sending CUSTOMER again would give the group a second one. The update recognises the object,
    // reports it and the local model as a whole, asks nothing and writes nothing.
    EXPECT_FALSE(pHost->fUpdateOK());
    EXPECT_TRUE(cb().HasMessage(kMsgAlreadyUpdated));
    EXPECT_TRUE(cb().HasMessage(kMsgLocalModelDuplicated));
    EXPECT_TRUE(cb().questions.empty());
    EXPECT_EQ(GroupFiles(), strAfter);
}

TEST_F(WholeUpdateTest, AConflictTakenWithOverwriteLetsTheUpdateGoThrough)
{
    // Another developer's local model changes ORDER's first triple and updates first.
    int iExit = InChild([this] {
        pMdl.reset();
        pMdl = std::make_unique<JnLocalMdl>();
        JnOSFile theirs(dir.File("theirs.mdl").c_str());
        if (!pMdl->bDoNewLocalMdl() || !ExtractAll() || !pMdl->fSave(theirs, 1, 0)) return 1;
        JnTriple* pFirst = Entity(5)->pkGetTriples();
        if (!pFirst || !pFirst->fChangeTarget(Entity(7))) return 2;
        pFirst->SetModified();
        return pHost->fUpdateOK() ? 0 : 3;
    });
    ASSERT_EQ(iExit, 0);
    std::string strTheirs = GroupFiles();

    // This one changed ORDER's narrative meanwhile, and made CUSTOMER.
    JnObj* pOrder = Entity(5);
    ASSERT_TRUE(pOrder->SaveFromBuf(LP_NARRATIVE, "Mine", 4));
    pOrder->SetModified();
    JnObj* pCustomer = pMdl->NewObject("CUSTOMER", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pCustomer, nullptr);
    // ORDER was changed on both sides, here its narrative and there a triple. The update is
    // refused and writes nothing, not even CUSTOMER, which has no conflict.
    EXPECT_FALSE(pHost->fUpdateOK());
    ASSERT_NE(pHost->pConflictObj(pOrder), nullptr);
    EXPECT_STREQ(pHost->pConflictObj(pOrder)->pszGetChange(), "X");
    EXPECT_EQ(GroupFiles(), strTheirs);

    {
        RyExtract extract(nullptr);
        // Takes the group's state of the conflicting object into the local model. The triple then
        // points at ITEM as the other developer left it, and the update can be repeated.
        ASSERT_TRUE(extract.fExtractConflicts(*pHost, 1));
    }
    EXPECT_EQ(pOrder->pkGetTriples()->pobjGetTarget(), Entity(7));
    ASSERT_TRUE(pHost->fUpdateOK());
    LONG surCustomer = pCustomer->surGetSurrogate();
    EXPECT_GT(surCustomer, 0);

    // A local model extracted now holds both developers' work.
    pMdl.reset();
    pMdl = std::make_unique<JnLocalMdl>();
    ASSERT_TRUE(pMdl->bDoNewLocalMdl());
    ASSERT_TRUE(ExtractAll());
    EXPECT_NE(pk_TYPE_Entity->FindObject(surCustomer), nullptr);
    ASSERT_NE(Entity(5)->pkGetTriples(), nullptr);
    EXPECT_EQ(Entity(5)->pkGetTriples()->pobjGetTarget(), Entity(7));
}
} // namespace

namespace {
// What an update answered, as a child's exit code: its result, and which of the two
// closing messages it gave.
enum : int { kAnsweredDone = 1, kSaidSaveAgain = 2, kSaidFailed = 4 };

// The name of the file a step touched, without the tail of a temporary beside it; the
// copies of the backup, made one way, are one.
std::string StepFile(const std::string& strPath)
{
    // Reduces a path to the file it stands for: the folder and the tail of a temporary are cut
    // off. Steps on a file and on the temporary that replaces it therefore count as steps on the
    // same file.
    std::string str = std::filesystem::path(strPath).filename().string();
    for (const char* pszTail : {".tarn~", ".shd"})
        if (size_t i = str.find(pszTail); i != std::string::npos) str.resize(i);
    // The copies in the backup folder are treated as one file. The marker there is not, because it
    // decides whether an update is rolled back.
    if (strPath.find("/backup/") != std::string::npos && str != "upfail.mrk") return "backup copy";
    return str;
}

// A fault of one kind of call (write, flush, sync, close) at its first and last step on
// each file an update writes, the local model's among them.
class UpdateFaultTest : public WholeUpdateTest, public testing::WithParamInterface<TestFileSystem::Op> {};

INSTANTIATE_TEST_SUITE_P(Calls, UpdateFaultTest,
                         testing::Values(TestFileSystem::OP_WRITE, TestFileSystem::OP_FLUSH, TestFileSystem::OP_SYNC,
                                         TestFileSystem::OP_CLOSE),
                         [](const testing::TestParamInfo<TestFileSystem::Op>& info) {
                             return std::string(TestFileSystem::OpName(info.param));
                         });

// A first run without faults records the steps of the update. From these the test picks the first
// and the last of its kind of call on each file, and then repeats the update once for each, with
// the call failing at that step. After each run a second developer has to be able to go on.
TEST_P(UpdateFaultTest, GivesTheWholeUpdateOrTheOldStateAndTheNextUserGoesOn)
{
    JnObj* pCustomer = pMdl->NewObject("CUSTOMER", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pCustomer, nullptr);
    ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, "Who orders", 10));
    ASSERT_NE(pMdl->CreateTriple(Entity(5), pVerb, pCustomer, 0), nullptr);
    Entity(5)->pkGetTriples()->SetModified();
    ASSERT_TRUE(Entity(5)->SaveFromBuf(LP_NARRATIVE, "Changed", 7));
    // The texts are in the model's file, which no run writes, before the runs share them.
    ASSERT_TRUE(pMdl->fSave(0, 0));
    const std::string strBefore = GroupFiles();
    // Each run works on a copy of the group model's folder as it is now, and on a local
    // model of its own, saved under a new name before the run.
    TempDir snap;
    // Keeps the folder of the group model as it is before the runs. It is copied back before each
    // of them, so that no run starts with what another one left.
    std::filesystem::copy(strPath, snap.File("team"), std::filesystem::copy_options::recursive);
    auto restoreSnap = [&] {
        std::filesystem::remove_all(strPath);
        std::filesystem::copy(snap.File("team"), strPath, std::filesystem::copy_options::recursive);
        // Also removes the local model of the run before, with the temporaries beside it, whose
        // names begin in the same way.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("run.", 0) == 0) std::filesystem::remove(e.path());
    };
    // Runs the update in a child whose files go through a file system failing as told.
    auto update = [this](const std::function<void(TestFileSystem&)>& fnFail, const std::string& strSteps) {
        return InChild([&] {
            // Two file systems: the quiet one saves the run's local model beforehand, and the
            // other one counts and fails. The steps of the preparation are thus not counted, and
            // step 0 is the first one of the update.
            TestFileSystem quiet, fs;
            quiet.SetDiskSyncs(false);
            fs.SetDiskSyncs(false);
            pMdl->SetFileSystem(quiet);
            JnOSFile run(dir.File("run.mdl").c_str());
            // The code 255 cannot come from the answers, whose three bits make 7 at most.
            if (!pMdl->fSave(run, 1, 0)) return 255;
            fnFail(fs);
            pHost->SetFileSystem(fs);
            pMdl->SetFileSystem(fs);
            cb().messages.clear();
            int iCode = pHost->fUpdateOK() ? kAnsweredDone : 0;
            if (cb().HasMessage(kMsgUpdatedLocalNotSaved)) iCode |= kSaidSaveAgain;
            if (cb().HasMessage(kMsgUpdateFailed)) iCode |= kSaidFailed;
            std::ofstream out(strSteps);
            // Writes down the kind and the path of each step. The parent needs the file, because
            // the list itself is in the memory of the child.
            for (const auto& step : fs.Steps()) out << step.eOp << "\t" << step.strPath << "\n";
            return iCode;
        });
    };
    // The next developer extracts the whole model, finds it as the update left it, and
    // updates it in turn.
    auto nextUser = [this](bool fUpdated) {
        // Runs in a child too, so the parent's host and local model are the same before every run.
        // A result of 0 means that all went well, and every other number stands for one check.
        return InChild([this, fUpdated] {
            TestFileSystem fs;
            fs.SetDiskSyncs(false);
            pHost->SetFileSystem(fs);
            pMdl.reset();
            pMdl = std::make_unique<JnLocalMdl>();
            pMdl->SetFileSystem(fs);
            JnOSFile theirs(dir.File("theirs.mdl").c_str());
            if (!pMdl->bDoNewLocalMdl() || !ExtractAll() || !pMdl->fSave(theirs, 1, 0)) return 1;
            JnObj* pFound = pk_TYPE_Entity->FindObjectByObName("CUSTOMER", nullptr, nullptr, -1, 0);
            // CUSTOMER must be there if the update was reported as done, and must not be there
            // otherwise. The two narratives are then checked in the same way, so a half-written
            // update would be found.
            if ((pFound != nullptr) != fUpdated) return 2;
            if (pFound && Text(pFound->pkFindLargeProperty(LP_NARRATIVE, 1)) != "Who orders") return 3;
            if (Text(Entity(5)->pkFindLargeProperty(LP_NARRATIVE, 1)) != (fUpdated ? "Changed" : "Orders")) return 4;
            if (!pMdl->NewObject("SUPPLIER", pk_TYPE_Entity, nullptr)) return 5;
            // The last check is that the next developer can update too: nothing left behind by the
            // fault may stand in the way.
            return pHost->fUpdateOK() ? 0 : 6;
        });
    };

    // A run without faults names the steps.
    const std::string strSteps = snap.File("steps.txt");
    ASSERT_EQ(update([](TestFileSystem&) {}, strSteps), kAnsweredDone);
    std::vector<std::pair<int, std::string>> steps;
    {
        std::ifstream in(strSteps);
        for (std::string strLine; std::getline(in, strLine);) {
            size_t iTab = strLine.find('\t');
            steps.emplace_back(std::stoi(strLine.substr(0, iTab)), strLine.substr(iTab + 1));
        }
    }
    // The first and the last step of each kind on each file.
    struct Point {
        int iStep;
        int iErrno;
    };
    std::vector<Point> points;
    std::map<std::pair<int, std::string>, std::pair<int, int>> spans;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        int eOp = steps[static_cast<size_t>(i)].first;
        if (eOp != GetParam()) continue;
        auto key = std::make_pair(eOp, StepFile(steps[static_cast<size_t>(i)].second));
        // Keeps for each file the first and the last step of the kind under test. The first entry
        // sets both, and later steps move the last one.
        auto [it, fNew] = spans.try_emplace(key, i, i);
        if (!fNew) it->second.second = i;
    }
    // Makes sure that the calls on these files were seen at all. If one were missing, for example
    // because of a changed name, no fault would be tried on it and the test would pass without
    // testing it.
    for (const char* psz : {"prop.dat", "lprop.dat", "object.dat", "updatID.dat", "backup copy", "run.mdl"})
        EXPECT_TRUE(spans.count({GetParam(), psz})) << psz;
    for (const auto& [key, span] : spans) {
        // The first step on a file fails once with an input or output error and once with a full
        // disk. The last step, where it is another one, fails with the first kind alone.
        points.push_back({span.first, EIO});
        points.push_back({span.first, ENOSPC});
        if (span.second != span.first) points.push_back({span.second, EIO});
    }

    int nSaveAgain = 0;
    for (const Point& point : points) {
        const auto& [eOp, strPath] = steps[static_cast<size_t>(point.iStep)];
        SCOPED_TRACE(testing::Message() << TestFileSystem::OpName(static_cast<TestFileSystem::Op>(eOp)) << " of "
                                        << strPath << " (step " << point.iStep << ", errno " << point.iErrno << ")");
        restoreSnap();
        int iCode = update(
            [&point](TestFileSystem& fs) {
                // The step has the index it had in the run without faults. This holds because
                // every run starts from the same files and does the same up to the fault.
                fs.FailAt(point.iStep);
                fs.FailWith(point.iErrno);
            },
            snap.File("fault.txt"));
        EXPECT_FALSE(std::filesystem::exists(File("backup/upfail.mrk")));
        // Refused: by the update (E-GRP-1299), or by its lock request (E-GRP-1627).
        if (!(iCode & kAnsweredDone)) {
            // The comparison is wrapped in a plain truth test, so a difference does not print the
            // contents of the files.
            EXPECT_TRUE(GroupFiles() == strBefore);
        } else {
            // Done: only the local model may be behind it, and then the user is told.
            EXPECT_TRUE(iCode == kAnsweredDone || iCode == (kAnsweredDone | kSaidSaveAgain)) << iCode;
            EXPECT_TRUE(GroupFiles() != strBefore);
            if (iCode & kSaidSaveAgain) {
                ++nSaveAgain;
                // The advice to save again may come only where the fault hit the local model's own
                // file. A fault on a file of the group has to make the update fail instead.
                EXPECT_EQ(StepFile(strPath).rfind("run.", 0), 0u);
            }
        }
        // A triple file that could not be closed may be incomplete. The update has to be refused
        // with its failure message and must not report itself as done.
        if (eOp == TestFileSystem::OP_CLOSE && StepFile(strPath) == "prop.dat") {
            EXPECT_EQ(iCode, kSaidFailed);
        }
        // The next developer expects the new state or the old one, according to what this update
        // reported to its user.
        EXPECT_EQ(nextUser(iCode & kAnsweredDone), 0);
    }
    // At least one fault has to have led to the case in which the group is updated and the local
    // model is not saved, so that the branch above was really tried.
    EXPECT_GT(nSaveAgain, 0);
}
} // namespace
