// Group model backup: the copies and the marker of an update under way, the rollback every
// lock request offers while the marker is there (across processes too), the compression
// of the triple and large-property files, and the upgrade of 70-byte records.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/property/jnloadprop.h"
#include "repository/tests/grpmdl_fixture.h"

#include "platform/ryutil/jnosfile.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {
// Compared byte for byte with the marker that Backup() writes, newline included, and written by
// hand where a test sets up a failed update itself.
const char kMarkerText[] = "Update in progress, or failed. At next Login, choose Restore Group Model\n";

// Packs the records back to back with no header, so record n starts at byte n * 74. The
// compression tests work out their disk addresses from that.
std::string Bytes(const std::vector<JnObjRecord>& records)
{
    std::string str;
    for (const JnObjRecord& record : records) {
        uint8_t ab[JnObjRecord::kRecordLen];
        record.ToBytes(ab);
        str.append(reinterpret_cast<const char*>(ab), sizeof ab);
    }
    return str;
}

// Fixture for tests that overwrite the model's files and then compare them whole. Fill() and
// Contents() both go through the list of files in the same order, so their results compare
// directly.
class BackupTest : public ObjectTableTest {
protected:
    // Every file an update writes.
    const std::vector<std::string> files = {"object.dat", "prop.dat", "lprop.dat", "updatID.dat",
                                            "num.num",    "lib.tab",  "~model.$$$"};
    // First contents by file name, kept from the first Fill() of a test. Later fills build on
    // these and not on each other: after "before:" and then "after:", "num.num" holds its first
    // text plus the "after:" line, with no "before:" line.
    std::map<std::string, std::string> original;

    // Gives the files contents of their own and answers them: the data files the tag, the
    // reserved block of "object.dat" and the text files what they first held keep their place.
    std::vector<std::string> Fill(const std::string& strTag)
    {
        std::vector<std::string> contents;
        for (const std::string& strName : files) {
            // Read before the first overwrite and never again; a second read would take an earlier
            // fill's text for the original.
            if (!original.count(strName)) original[strName] = Read(strName);
            // 1480 bytes are 20 records of 74, the reserved block that stands ahead of the objects
            // in "object.dat".
            std::string strKept = strName == "object.dat"                           ? original[strName].substr(0, 1480)
                                  : strName == "prop.dat" || strName == "lprop.dat" ? ""
                                                                                    : original[strName];
            // Each file stays one its readers take: "lib.tab" gets a reference that is not direct.
            contents.push_back(strKept + (strName == "lib.tab" ? "0\t4\t4\t/" + strTag + "lib\t0\t0\t0\t0\t0\n"
                                                               : strTag + strName + "\n"));
            Write(strName, contents.back());
        }
        return contents;
    }
    std::vector<std::string> Contents() const
    {
        std::vector<std::string> contents;
        for (const std::string& strName : files) contents.push_back(Read(strName));
        return contents;
    }
    bool Marked() const { return std::filesystem::exists(File("backup/upfail.mrk")); }
    // A triple whose property count says how many continuation records follow it. The callers
    // place those themselves, as further records with a count of 0 and the same source.
    JnObjRecord Triple(int n, LONG surSource, int nConts = 0) const
    {
        JnObjRecord record(RT_TRIPLE);
        record.surSetSurrogate(Sur(kId, n));
        record.surSetSourceSur(surSource);
        record.surSetTargetSur(Sur(kId, 9));
        record.riGetPropertyCount() = static_cast<int16_t>(nConts);
        record.SetStored(1);
        return record;
    }
    // Puts an object in memory without a record in "object.dat". lAddress is the byte offset of
    // its run in "prop.dat", or -1 for none. nTriples counts triples and not records, so a triple
    // with two continuations counts as 1 though it fills three records.
    JnObj* Object(LONG sur, LONG lAddress, int nTriples)
    {
        RyString strName(("E" + std::to_string(sur & 0xFFFFFF)).c_str());
        auto* pObj = new JnObj(strName, *pk_TYPE_Entity, nullptr, sur);
        pk_TYPE_Entity->JnLocalMdl(pObj);
        pObj->lGetPropertyDiskAddress() = lAddress;
        pObj->riGetPropertyCount() = static_cast<int16_t>(nTriples);
        return pObj;
    }
};

TEST_F(BackupTest, BackupCopiesAndMarksAndRestoreGivesTheFilesBackByteForByte)
{
    std::vector<std::string> before = Fill("before:");
    ASSERT_TRUE(pHost->Backup());
    EXPECT_TRUE(pHost->fIsBackupTaken());
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Read("backup/" + files[i]), before[i]) << files[i];
    EXPECT_EQ(Read("backup/upfail.mrk"), kMarkerText);
    // The write lock that the backup needs must not outlast the call.
    EXPECT_TRUE(LockFiles().empty());

    // Gives each file contents that differ from its copy, so a file that Restore() skipped would
    // show in the comparison.
    Fill("half written:");
    ASSERT_TRUE(pHost->Restore());
    EXPECT_EQ(Contents(), before);
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(BackupTest, FailuresAreReported)
{
    // Nothing to restore from.
    std::filesystem::remove_all(File("backup"));
    EXPECT_FALSE(pHost->Restore());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgRestoreFailed});
    // The marker went with the folder, and having none to remove counts as failure.
    EXPECT_FALSE(pHost->fUpFailUnMark());
    // A file that cannot be copied.
    cb().messages.clear();
    std::filesystem::remove(File("lprop.dat"));
    EXPECT_FALSE(pHost->Backup());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgBackupFailed});
    EXPECT_FALSE(pHost->fIsBackupTaken());
    // The marker promises a full set of copies. Left behind by a backup that stopped part-way, it
    // would make the next lock request offer a rollback to an incomplete set.
    EXPECT_FALSE(Marked());
    // Another writer.
    cb().messages.clear();
    // Puts the missing file back, so that the lock planted next is the one thing left to stop the
    // backup.
    Write("lprop.dat", "");
    Plant("0000abcd.wlk");
    EXPECT_FALSE(pHost->Backup());
    // The order counts: first the reason, from the refused lock, then the backup's own failure.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgGrpLockedWrite, kMsgBackupFailed}));
}

TEST_F(BackupTest, MarkerAsksEveryLockRequestToRollBack)
{
    struct Case {
        IoMode eMode;
        int fYes;
    } cases[] = {{IO_READ, 1}, {IO_READ, 0}, {IO_WRITE, 1}, {IO_WRITE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.eMode << " yes " << c.fYes);
        // What an update that ended half-way leaves.
        std::vector<std::string> before = Fill("before:");
        // The copies and the marker are written by hand and not by Backup(), so the lock request
        // has just the files on disk to go by.
        for (size_t i = 0; i < files.size(); ++i) Write("backup/" + files[i], before[i]);
        Write("backup/upfail.mrk", kMarkerText);
        std::vector<std::string> after = Fill("after:");
        cb().messages.clear();
        cb().questions.clear();
        // One answer is enough because one question is expected; the size check below fails if the
        // request asks again.
        cb().yesNoAnswers = {c.fYes};
        {
            // The inner block ends the lock's life before the lock files are counted further down.
            JnGrpMdlLock lock(pHost.get(), c.eMode);
            EXPECT_EQ(lock.fGranted(), c.fYes);
        }
        ASSERT_EQ(cb().questions.size(), 1u);
        EXPECT_EQ(cb().questions[0].strCaption, "QZ Tarn");
        EXPECT_EQ(cb().questions[0].strText, "Last Update failed, and internal rollback could not complete.");
        EXPECT_EQ(cb().questions[0].strText2,
                  "Choose\t'Yes', to complete internal rollback; \n\t'No' or 'Cancel', to cancel pending request");
        // Yes brings back the copies and removes the marker. No leaves the half-updated files as
        // they are and keeps the marker, so that the next request asks again.
        EXPECT_EQ(Contents(), c.fYes ? before : after);
        EXPECT_EQ(Marked(), !c.fYes);
        EXPECT_EQ(cb().MessageIds(), c.fYes ? std::vector<int>{} : std::vector<int>{kMsgGrpLockCancelled});
        EXPECT_TRUE(LockFiles().empty());
        // A declined round leaves the marker behind. After an accepted one it is already gone, and
        // remove() then returns false without throwing.
        std::filesystem::remove(File("backup/upfail.mrk"));
    }
}

TEST_F(BackupTest, ProcessEndedMidUpdateLeavesTheRollbackToTheNextProcess)
{
    std::vector<std::string> before = Fill("before:");
    auto open = [this] { return Login(); };
    // The other processes log in first: with the marker there, logging in asks too.
    // The first takes over the lock the dead update left, and declines the rollback.
    Peer takeover(open, [this](JnGrpMdl& other) {
        cb().yesNoAnswers = {0};
        int fGranted = JnGrpMdlLock(&other, IO_READ).fGranted();
        return !fGranted && cb().HasMessage(kMsgGrpLockTakenOver) && cb().questions.size() == 1 ? 7 : 2;
    });
    Peer declined(open, [this](JnGrpMdl& other) {
        cb().yesNoAnswers = {0};
        // 1 means the lock was granted in spite of the refusal, 2 that the number of questions was
        // not one.
        return JnGrpMdlLock(&other, IO_READ).fGranted() ? 1 : cb().questions.size() == 1 ? 7 : 2;
    });
    Peer rollback(open, [this](JnGrpMdl& other) {
        cb().yesNoAnswers = {1};
        return JnGrpMdlLock(&other, IO_READ).fGranted() ? 7 : 2;
    });
    // The update ends with its write lock held and "object.dat" half written.
    Peer update(open, [this](JnGrpMdl& other) -> int {
        if (!other.WriteLock() || !other.Backup()) return 1;
        // 700 bytes end inside the reserved block and inside a record, since nine records take
        // 666, so the file cannot pass for a shorter but whole table.
        Write("object.dat", Read("object.dat").substr(0, 700));
        Write("prop.dat", "");
        // _exit() runs no destructors and no exit handlers, so the lock file and the marker stay
        // on disk as they would after a crash.
        _exit(9);
    });
    // The runs build on each other's files and must keep this order: the update leaves lock and
    // marker, the takeover clears the lock, the refusal changes nothing, and the rollback clears
    // the marker.
    ASSERT_EQ(update.Run(), 9);
    ASSERT_EQ(LockFiles().size(), 1u);
    // The lock of the process that ended is taken over, with a warning naming it.
    EXPECT_EQ(takeover.Run(), 7);
    EXPECT_TRUE(LockFiles().empty());
    EXPECT_TRUE(Marked());

    EXPECT_EQ(declined.Run(), 7);
    EXPECT_TRUE(Marked());
    EXPECT_NE(Contents(), before);
    EXPECT_EQ(rollback.Run(), 7);
    EXPECT_EQ(Contents(), before);
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(LockFiles().empty());
}

TEST_F(BackupTest, CompressionKeepsTheRunsOfTheObjectsInMemory)
{
    LONG surA = Sur(kId, 5), surB = Sur(kId, 6);
    // A superseded run of A, B's run of a triple with two continuations, A's current run.
    std::string str = Bytes({Triple(100, surA), Triple(101, surA)});
    // The file now holds records 0 and 1 for the old run of A, 2 to 4 for B and, once strRunA is
    // added, 5 and 6 for the current run of A. Nothing in memory points at the first two, so five
    // of the seven should remain, or 370 bytes.
    str += Bytes({Triple(102, surB, 2), Triple(103, surB), Triple(104, surB)});
    std::string strRunA = Bytes({Triple(105, surA), Triple(106, surA)});
    str += strRunA;
    Write("prop.dat", str);
    JnObj* pA = Object(surA, 5 * 74, 2);
    JnObj* pB = Object(surB, 2 * 74, 1);
    // An address of -1 means no run, whatever the count says; compression is expected to set the
    // stray 3 to 0.
    JnObj* pNone = Object(Sur(kId, 7), -1, 3);
    // A library object keeps its run in its own library.
    JnObj* pLib = Object(Sur(kId + 5, 8), 0, 2);
    cb().messages.clear();

    ASSERT_TRUE(pHost->fCompressTrpls());
    std::string strNew = Read("prop.dat");
    ASSERT_EQ(strNew.size(), 5u * 74);
    // The new addresses are read from the objects, since the test does not fix the order in which
    // the runs are written.
    LONG lA = pA->lGetPropertyDiskAddress(), lB = pB->lGetPropertyDiskAddress();
    EXPECT_EQ(strNew.substr(static_cast<size_t>(lA), 2 * 74), strRunA);
    // All three records of B's single triple must move together. Copying one record for each
    // triple counted would lose the continuations.
    EXPECT_EQ(strNew.substr(static_cast<size_t>(lB), 3 * 74), str.substr(2 * 74, 3 * 74));
    EXPECT_EQ(pA->riGetPropertyCount(), 2);
    EXPECT_EQ(pB->riGetPropertyCount(), 1);
    EXPECT_EQ(pNone->lGetPropertyDiskAddress(), -1);
    EXPECT_EQ(pNone->riGetPropertyCount(), 0);
    EXPECT_EQ(pLib->lGetPropertyDiskAddress(), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{});
    // The new file is built beside the old one under the shadow path, and nothing may be left
    // there after success.
    EXPECT_FALSE(std::filesystem::exists(JnOSFile::ShadowPath(File("prop.dat").c_str()).c_str()));
}

TEST_F(BackupTest, CompressionKeepsWhatAShortRunHas)
{
    LONG surA = Sur(kId, 5), surB = Sur(kId, 6);
    // B's second triple says two continuations follow; the file ends after one.
    Write("prop.dat", Bytes({Triple(100, surA), Triple(101, surB), Triple(102, surB, 2), Triple(103, surB)}));
    JnObj* pA = Object(surA, 0, 1);
    JnObj* pB = Object(surB, 74, 3);
    ASSERT_TRUE(pHost->fCompressTrpls());
    EXPECT_EQ(pA->riGetPropertyCount(), 1);
    EXPECT_EQ(pB->riGetPropertyCount(), 2);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTriplesMissing});
    std::string strNew = Read("prop.dat");
    ASSERT_EQ(strNew.size(), 4u * 74);
    JnObjRecord cut;
    // B's run starts with triple 101, so 74 bytes further on lies triple 102, whose continuation
    // count has to match what was really copied.
    cut.FromBytes(reinterpret_cast<const uint8_t*>(strNew.data()) + pB->lGetPropertyDiskAddress() + 74);
    EXPECT_EQ(cut.surGetSurrogate(), Sur(kId, 102));
    EXPECT_EQ(cut.riGetPropertyCount(), 1);
}

TEST_F(BackupTest, LargePropertyCompressionKeepsTheLiveRecords)
{
    // Builds one record: a header with the live flag and the length of the data, then the data
    // itself. A flag of 0 marks a record that compression drops.
    auto record = [](int iLive, const std::string& strData) {
        LoadProp header;
        header.iLive = static_cast<int16_t>(iLive);
        header.lLength = static_cast<LONG>(strData.size());
        uint8_t ab[LoadProp::kLen];
        header.ToBytes(ab);
        return std::string(reinterpret_cast<const char*>(ab), sizeof ab) + strData;
    };
    // Dead records stand before and between the live ones, one of them with no data, so the reader
    // has to step over a record that is a header alone.
    Write("lprop.dat", record(0, "old text") + record(1, "kept") + record(0, "") + record(1, "also kept"));
    ASSERT_TRUE(pHost->CompressLPs());
    EXPECT_EQ(Read("lprop.dat"), record(1, "kept") + record(1, "also kept"));
    // A record whose data runs past the end is not taken for a whole one.
    Write("lprop.dat", record(1, "kept") + record(1, "cut short").substr(0, 64));
    EXPECT_FALSE(pHost->CompressLPs());
    // Failure must leave the old file in place, including the whole record before the cut one.
    EXPECT_EQ(Read("lprop.dat"), record(1, "kept") + record(1, "cut short").substr(0, 64));
}

TEST_F(BackupTest, UpgradeWidensRecordsToSeventyFourBytes)
{
    // The old layout is the first 70 bytes of the new one, so cutting each record short gives a
    // table as it was before the upgrade.
    auto old = [](const std::vector<JnObjRecord>& records) {
        std::string str;
        for (const JnObjRecord& record : records) {
            uint8_t ab[JnObjRecord::kRecordLen];
            record.ToBytes(ab);
            str.append(reinterpret_cast<const char*>(ab), 70);
        }
        return str;
    };
    JnObjRecord order = Entity(5, "ORDER", 2), line = Entity(6, "LINE", 2), other = Entity(7, "ELSEWHERE", 2);
    JnObjRecord odd = Entity(8, "ODD", 2);
    // A type the upgrade does not know. Its record is dropped with a message while the upgrade
    // goes on, and as it stands second, the records after it must close up.
    odd.SetTypeId(250);
    order.lGetPropertyDiskAddress() = 0;
    order.riGetPropertyCount() = 2;
    other.surSetSurrogate(Sur(kId + 5, 7));
    other.lGetPropertyDiskAddress() = 0;
    other.riGetPropertyCount() = 4;
    // Two triples in three records: 100 with its continuation 101, then 102. This agrees with the
    // count of 2 given to the order above.
    std::vector<JnObjRecord> triples = {Triple(100, order.surGetSurrogate(), 1), Triple(101, order.surGetSurrogate()),
                                        Triple(102, order.surGetSurrogate())};
    Write("object.dat", old({order, odd, line, other}));
    Write("prop.dat", old(triples));
    ASSERT_TRUE(pHost->fUpgrade());

    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnknownType});
    std::string strObjects = Read("object.dat");
    // The old table began with its first object. The new one has the 1480 reserved bytes in front
    // and three of the four old records behind them, 1702 bytes in all.
    ASSERT_EQ(strObjects.size(), 1480u + 3 * 74);
    // Reads record i in the 74-byte layout and also checks that the four added bytes, 70 to 73,
    // are zero.
    auto at = [](const std::string& str, size_t i) {
        JnObjRecord record;
        record.FromBytes(reinterpret_cast<const uint8_t*>(str.data()) + i * 74);
        EXPECT_EQ(str.substr(i * 74 + 70, 4), std::string(4, '\0'));
        return record;
    };
    EXPECT_EQ(at(strObjects, 0).iGetTypeId(), JnGrpMdl::kReservedTypeId);
    // Indexes 0 to 19 are the reserved block, so the first object is at 20 (20 * 74 = 1480).
    JnObjRecord newOrder = at(strObjects, 20), newLine = at(strObjects, 21), newOther = at(strObjects, 22);
    EXPECT_STREQ(newOrder.pszGetName(), "ORDER");
    EXPECT_EQ(newOrder.lGetPropertyDiskAddress(), 0);
    EXPECT_EQ(newOrder.riGetPropertyCount(), 2);
    EXPECT_EQ(newLine.lGetPropertyDiskAddress(), -1);
    EXPECT_EQ(newLine.riGetPropertyCount(), 0);
    // Another model's record is written as it was.
    EXPECT_EQ(newOther.surGetSurrogate(), Sur(kId + 5, 7));
    EXPECT_EQ(newOther.riGetPropertyCount(), 4);
    std::string strTriples = Read("prop.dat");
    ASSERT_EQ(strTriples.size(), 3u * 74);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(at(strTriples, i).surGetSurrogate(), triples[i].surGetSurrogate());
    EXPECT_FALSE(Marked());
    // The copy still has 70-byte records, which shows that the backup was taken before the table
    // was rewritten.
    EXPECT_EQ(Read("backup/object.dat"), old({order, odd, line, other}));
    EXPECT_EQ(Lines(Read("~model.$$$")).back(), "721");
}

TEST_F(BackupTest, UpgradeWhoseTriplesAreCutShortRestoresTheModel)
{
    JnObjRecord order = Entity(5, "ORDER", 2);
    order.lGetPropertyDiskAddress() = 0;
    // The record promises three triples while "prop.dat" holds one. Compression puts up with such
    // a shortfall and lowers the count, but the upgrade has to fail.
    order.riGetPropertyCount() = 3;
    uint8_t ab[JnObjRecord::kRecordLen];
    order.ToBytes(ab);
    std::string strObjects(reinterpret_cast<const char*>(ab), 70);
    Triple(100, order.surGetSurrogate()).ToBytes(ab);
    std::string strTriples(reinterpret_cast<const char*>(ab), 70);
    Write("object.dat", strObjects);
    Write("prop.dat", strTriples);
    EXPECT_FALSE(pHost->fUpgrade());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTriplesMissing});
    // Both files are back in the old 70-byte form. A widened table beside old triples could not be
    // read with one record length.
    EXPECT_EQ(Read("object.dat"), strObjects);
    EXPECT_EQ(Read("prop.dat"), strTriples);
    EXPECT_FALSE(Marked());

    // Declining the question leaves everything alone.
    cb().messages.clear();
    cb().yesNoAnswers = {0};
    EXPECT_FALSE(pHost->fUpgradeDlg());
    ASSERT_EQ(cb().questions.size(), 1u);
    EXPECT_EQ(cb().questions[0].strCaption, "Upgrade Group Model?");
    EXPECT_EQ(cb().questions[0].strText2, "Do you want to upgrade to QZ Tarn Version 721 now?");
    EXPECT_EQ(Read("object.dat"), strObjects);
}
} // namespace

namespace {
// Adds readers for the saved table. Deriving from BackupTest brings its helpers but does not run
// its tests again, since TEST_F registers each test for the one fixture it names.
class SaveObjectTableTest : public BackupTest {
protected:
    std::vector<JnObjRecord> Table() const
    {
        std::string str = Read("object.dat");
        std::vector<JnObjRecord> records;
        // Starts behind the reserved block and stops before a tail shorter than a record, so a cut
        // table gives fewer records and no read past the end.
        for (size_t i = 1480; i + 74 <= str.size(); i += 74) {
            records.emplace_back();
            records.back().FromBytes(reinterpret_cast<const uint8_t*>(str.data()) + i);
        }
        return records;
    }
    // Returns a pointer into the caller's vector, good only while that vector lives unchanged, or
    // null when no record has the surrogate.
    const JnObjRecord* Find(const std::vector<JnObjRecord>& records, LONG sur) const
    {
        for (const JnObjRecord& record : records)
            if (record.surGetSurrogate() == sur) return &record;
        return nullptr;
    }
};

TEST_F(SaveObjectTableTest, ObjectsAreWrittenFromMemoryOrTheirOldRecords)
{
    WriteTable({Entity(5, "ORDER", 2), Entity(6, "LINE", 2), Entity(7, "ITEM", 2)});
    ASSERT_TRUE(pHost->LoadObjectTable());
    JnObj* pLine = pk_TYPE_Entity->FindObject(Sur(kId, 6));
    JnObj* pItem = pk_TYPE_Entity->FindObject(Sur(kId, 7));
    pLine->SetName("LINES");
    pLine->SetDataModified(1);
    // An object in conflict keeps its old record, with its triples where they are now.
    pItem->SetName("ITEMS");
    pItem->SetDataModified(1);
    // 740 is the start of record 10. The saved record must mix two sources: the name from the old
    // record, the address and count from memory, because the old address may no longer be where
    // the triples are.
    pItem->lGetPropertyDiskAddress() = 740;
    pItem->riGetPropertyCount() = 3;
    pHost->Conflicts().Add(new JnModConflict(pItem, 1, 0, 0, 0, 0, 0));
    // New objects deleted before their first update: one replaced by an object there is.
    JnObj* pGone = pMdl->NewObject("GONE", pk_TYPE_Entity, nullptr);
    JnObj* pReplaced = pMdl->NewObject("REPLACED", pk_TYPE_Entity, nullptr);
    ASSERT_TRUE(pGone && pReplaced);
    pGone->UnStore();
    pReplaced->UnStore();
    // Being replaced by an object that exists is what keeps this record: it is written though the
    // object is no longer stored, while the one without a replacement is left out.
    pReplaced->SetReplacedBy(Sur(kId, 5));
    // Library objects: a referenced one of a connected library, one of a disconnected one,
    // and one that nothing references.
    Write("lib.tab", "10\t6\t6\t/lib\t0\t0\t1\t0\t0\n20\t8\t8\t/gone\t0\t0\t1\t0\t1\n");
    ASSERT_TRUE(pHost->fLoadLibRefs());
    JnObj* pShadow = Object(Sur(6, 3), -1, 0);
    pShadow->Store();
    pShadow->SetReference();
    Object(Sur(8, 3), -1, 0)->SetReference();
    Object(Sur(6, 4), -1, 0);
    ASSERT_TRUE(pHost->Backup());
    // The copy's reserved block now differs from that of the live file. Finding the R's in the
    // saved table proves that the block is taken from the backup, which therefore has to exist
    // before the save.
    Write("backup/object.dat", std::string(1480, 'R') + Read("backup/object.dat").substr(1480));

    ASSERT_TRUE(pHost->SaveObjectTable());
    EXPECT_EQ(Read("object.dat").substr(0, 1480), std::string(1480, 'R'));
    std::vector<JnObjRecord> table = Table();
    ASSERT_NE(Find(table, Sur(kId, 5)), nullptr);
    ASSERT_NE(Find(table, Sur(kId, 6)), nullptr);
    EXPECT_STREQ(Find(table, Sur(kId, 6))->pszGetName(), "LINES");
    const JnObjRecord* pOldItem = Find(table, Sur(kId, 7));
    ASSERT_NE(pOldItem, nullptr);
    EXPECT_STREQ(pOldItem->pszGetName(), "ITEM");
    JnObjRecord item = *pOldItem;
    EXPECT_EQ(item.lGetPropertyDiskAddress(), 740);
    EXPECT_EQ(item.riGetPropertyCount(), 3);
    EXPECT_EQ(Find(table, pGone->surGetSurrogate()), nullptr);
    EXPECT_NE(Find(table, pReplaced->surGetSurrogate()), nullptr);
    EXPECT_NE(Find(table, Sur(6, 3)), nullptr);
    EXPECT_EQ(Find(table, Sur(8, 3)), nullptr);
    EXPECT_EQ(Find(table, Sur(6, 4)), nullptr);
    // Each object of this model knows its new place.
    std::string str = Read("object.dat");
    for (JnObj* pObj : {pLine, pItem}) {
        JnObjRecord record;
        // The address counts from the start of the file, reserved block included, and so is used
        // without adding 1480.
        record.FromBytes(reinterpret_cast<const uint8_t*>(str.data()) + pObj->GetGrpMdlAddr());
        EXPECT_EQ(record.surGetSurrogate(), pObj->surGetSurrogate());
    }
    // The library whose objects the host now keeps says so.
    EXPECT_EQ(Lines(Read("lib.tab"))[0], "10\t6\t6\t/lib\t0\t0\t1\t1\t0");
}
} // namespace
