// Large properties and their store: new properties, writing to the temporary file,
// saving into and indexing from a model file, getting a property to edit, stored object
// references and the data accessor base.
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rypool.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "repository/property/jnplainlargeprop.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTypeFunction = 10;
constexpr int kTypePanel = 12;
constexpr int kTypeEntity = 3;
constexpr int kTypeList = 34;
// The current user. MakeObject gives its objects another one, so the tests can tell the two apart.
constexpr LONG kUser = 7;

// A model open on the shipped metamodel, with a current user; its objects are built from
// records as a load builds them, and the metamodel's types delete them.
class LargePropertyTest : public testing::Test {
protected:
    // Runs after the members below are set up, so the model is created with the metamodel already
    // loaded. The user is set in the model and in the application alike. The model's path names a
    // file that does not exist yet, which one of the tests relies on.
    LargePropertyTest()
    {
        mdl = std::make_unique<JnLocalMdl>();
        mdl->rsurGetUserSur() = kUser;
        app.lCurrentUser = kUser;
        mdl->SetModel(dir.File("model.mdl").c_str());
    }
    // A stored, extracted object that the current user may edit (or not).
    JnObj* MakeObject(int iTypeId, LONG sur, const char* pszName, bool fEditable = true)
    {
        // Everything is set in the record first, because the object is constructed from it.
        JnObjRecord record(RT_OBJECT);
        record.SetTypeId(iTypeId);
        record.surSetSurrogate(sur);
        record.SetName(pszName);
        record.SetStored(1);
        // Differs from the current user, so a property that took its user from the owner would be
        // noticed.
        record.rsurGetUserSur() = kUser + 1;
        // The third argument decides whether the object may be edited; with 0, fSetText and the
        // making of new properties are refused.
        record.SetPermission(0, 0, fEditable ? 1 : 0);
        // With both parts marked as extracted, pkGetLargeProperty gives properties of every type
        // the tests ask for. The test of partial extraction resets these marks itself.
        record.fSetObjExtracted(1);
        record.fSetLargePropExtracted(1);
        JnObj* pObj = new JnObj(record);
        pObj->SetConnected(1);
        // Hands the object to its type, which deletes it later. Callers must not delete what this
        // method returns.
        pObj->pkGetObjType()->JnLocalMdl(pObj);
        return pObj;
    }

    // Makes the property if the object has none of that type, and may return null when that is
    // refused. The cast is unchecked and relies on the test application making plain properties.
    JnPlainLargeProperty* Get(JnObj* pObj, PropType eType)
    {
        return static_cast<JnPlainLargeProperty*>(pObj->pkGetLargeProperty(eType));
    }

    static std::string Text(JnLargeProperty* pProp)
    {
        // pszGetText returns an array that the caller owns. "<null>" keeps a property without data
        // apart from one with an empty text.
        std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
        return pText ? std::string(pText.get()) : std::string("<null>");
    }

    // Forgets an object's properties, as a model freshly read has none before its index.
    static void DropProperties(JnObj* pObj)
    {
        // The head is cleared before the first delete, so the object does not point at freed
        // properties meanwhile. Next must be read before its property is deleted.
        JnLargeProperty* p = pObj->pkGetLargePropertyChain();
        pObj->pkGetLargePropertyChain() = nullptr;
        while (p) {
            JnLargeProperty* pNext = p->Next();
            delete p;
            p = pNext;
        }
    }

    // Counts the whole chain, properties marked as deleted included.
    static int Count(JnObj* pObj)
    {
        int n = 0;
        for (JnLargeProperty* p = pObj->pkGetLargePropertyChain(); p; p = p->Next()) ++n;
        return n;
    }

    // Gives 0 as long as nothing has been written. The file grows with each write, so the size
    // also shows whether a refused write left anything behind.
    int64_t TmpSize() const { return JnOSFile(mdl->LPTmpFile()).GetSize(); }

    // Saves the large-property zone into a model file of its own.
    int SaveZone(const std::string& strPath)
    {
        // Success needs both the saved zone and a clean close. When SaveProperties fails, Close is
        // not called here and the file is left to its destructor.
        JnMDLFile file(strPath.c_str(), IO_WRITE);
        if (!file.fIsOpen()) return 0;
        return mdl->SaveProperties(&file) && file.Close();
    }

    // The order matters: the metamodel is loaded with the application, and the model comes last.
    // Destruction runs backwards, so the model goes first, then the types with the objects they
    // own, then the application.
    TestApplication app;
    TempDir dir;
    ShippedMetamodel shipped{app};
    std::unique_ptr<JnLocalMdl> mdl;
};

// One stored record: the header's bytes and the data.
std::string Record(const LoadProp& header, const std::string& strData)
{
    // The header takes a fixed kLen bytes, so the data starts right behind it. Its lLength has to
    // match strData, since a reader uses it to find the next record.
    std::array<uint8_t, LoadProp::kLen> ab{};
    header.ToBytes(ab.data());
    return std::string(reinterpret_cast<const char*>(ab.data()), ab.size()) + strData;
}

LoadProp Header(PropType eType, int iObjType, LONG surOwner, LONG lLength)
{
    LoadProp h;
    h.eType = eType;
    h.iObjType = static_cast<int16_t>(iObjType);
    h.surOwner = surOwner;
    h.lLength = lLength;
    // The header describes a live, undeleted property. The version is filled in last, by
    // ReSetLPhdrVer; a test that wants another one overwrites it afterwards.
    h.iLive = 1;
    ReSetLPhdrVer(h);
    return h;
}

// A model file whose large-property zone holds the records, built by hand: the header of
// a written file with an empty directory, then the zone, then the directory entry patched.
void WriteLPZone(const std::string& strPath, const std::vector<std::string>& records)
{
    {
        // The block closes the file before its bytes are read back; what is still buffered would
        // otherwise be missing.
        JnMDLFile file(strPath.c_str(), IO_WRITE);
    }
    std::string bytes = ReadFileBytes(strPath);
    // The zone starts where the written file ends, so the offsets already in the file stay valid.
    LONG lStart = static_cast<LONG>(bytes.size());
    for (const auto& r : records) bytes += r;
    auto put32 = [&bytes](size_t off, LONG v) { RyPutLE32(reinterpret_cast<uint8_t*>(bytes.data()) + off, v); };
    // A directory entry holds the zone's start at 0, its end at 4 and its item count at 8, each as
    // 32 bits little-endian. Two records with 2 and 3 bytes of data take 64 + 65 bytes, so the end
    // is the start plus 129 and the count is 2.
    size_t entry = JnMDLFile::kDirOff + JnMDLFile::kDirEntryLen * ZN_LARGEPROPS;
    put32(entry, lStart);
    put32(entry + 4, static_cast<LONG>(bytes.size()));
    put32(entry + 8, static_cast<LONG>(records.size()));
    WriteFileBytes(strPath, bytes);
}

} // namespace

TEST_F(LargePropertyTest, NewPropertyHeaderFollowsItsOwnerAndTheCurrentUser)
{
    JnObj* pFunction = MakeObject(kTypeFunction, 0x11, "ORDER ENTRY");
    // Taken before the property is made, so its date must be equal or later; an exact comparison
    // would fail when the second changes.
    LONG lBefore = RyCTime().GetSeconds();
    JnPlainLargeProperty* pProp = Get(pFunction, LP_ACTIONDIAGRAM);
    ASSERT_NE(pProp, nullptr);
    const LoadProp& h = pProp->GetLoadProp();
    EXPECT_EQ(h.eType, LP_ACTIONDIAGRAM);
    EXPECT_EQ(h.surOwner, 0x11);
    EXPECT_EQ(h.iObjType, kTypeFunction);
    // The current user, not the owner's user kUser + 1.
    EXPECT_EQ(h.surUser, kUser);
    EXPECT_STREQ(h.szVersion, "V.501");
    EXPECT_EQ(h.iDeleted, 0);
    EXPECT_EQ(h.iModified, 0);
    EXPECT_EQ(h.lLength, 0);
    // A shift of -1 stands for none, so 0 is not the empty value here. The stored references
    // further down depend on this.
    EXPECT_EQ(h.lShift, -1);
    EXPECT_EQ(h.iLive, 1);
    // Both change numbers stay 0 until the first SetChangeNumber. Saving uses surCreate to decide
    // whether a deletion has to be kept.
    EXPECT_EQ(h.surCreate, 0);
    EXPECT_EQ(h.surChange, 0);
    EXPECT_GE(h.lModDate, lBefore);
    EXPECT_EQ(pProp->lGetDiskAddr(), 0);
    EXPECT_EQ(pProp->fIsInTmpFile(), 0);
    EXPECT_EQ(pProp->pobjGetObject(), pFunction);
    EXPECT_EQ(pFunction->pkGetLargePropertyChain(), pProp);
    EXPECT_FALSE(pProp->fHasContent());
}

TEST_F(LargePropertyTest, WritingAppendsToTheTemporaryFileAndKeepsOnlyTheLastRun)
{
    JnObj* pEntity = MakeObject(kTypeEntity, 0x12, "CUSTOMER");
    JnPlainLargeProperty* pNarrative = Get(pEntity, LP_NARRATIVE);
    ASSERT_NE(pNarrative, nullptr);
    EXPECT_EQ(TmpSize(), 0);

    // The first run takes bytes 0 to 9. Address 0 is thus a real position, and fIsInTmpFile, not
    // the address, tells that there is data in the temporary file.
    ASSERT_TRUE(pNarrative->fSetText("first text", 10));
    EXPECT_EQ(pNarrative->fIsInTmpFile(), 1);
    EXPECT_EQ(pNarrative->lGetDiskAddr(), 0);
    EXPECT_EQ(pNarrative->iGetLength(), 10);
    EXPECT_EQ(pNarrative->fIsModified(), 1);
    EXPECT_TRUE(pEntity->fIsDataModified());
    EXPECT_EQ(Text(pNarrative), "first text");

    // The second run is appended at 10, which makes 16 bytes. The first one stays in the file, but
    // the property's address no longer leads to it.
    ASSERT_TRUE(pNarrative->fSetText("second", 6));
    EXPECT_EQ(TmpSize(), 16);
    EXPECT_EQ(pNarrative->lGetDiskAddr(), 10);
    EXPECT_EQ(Text(pNarrative), "second");
    EXPECT_EQ(ReadFileBytes(mdl->LPTmpFile()), "first textsecond");
    EXPECT_TRUE(pNarrative->fHasContent());
}

TEST_F(LargePropertyTest, WritingIsRefusedWhenTheOwnerMayNotBeEdited)
{
    JnObj* pEntity = MakeObject(kTypeEntity, 0x13, "LOCKED", false);
    // Built directly, because Get returns null for an object that may not be edited. The refusal
    // must come before anything is written: length, flag and file stay as they were, and the user
    // gets a message.
    JnPlainLargeProperty prop(LP_NARRATIVE, pEntity);
    EXPECT_FALSE(prop.fSetText("text", 4));
    EXPECT_EQ(prop.iGetLength(), 0);
    EXPECT_EQ(prop.fIsInTmpFile(), 0);
    EXPECT_EQ(TmpSize(), 0);
    EXPECT_FALSE(app.callbacks().messages.empty());
}

TEST_F(LargePropertyTest, SavedRecordsAreHeaderThenDataAndIndexBackOntoTheirOwners)
{
    JnObj* pFunction = MakeObject(kTypeFunction, 0x21, "PAY");
    JnObj* pList = MakeObject(kTypeList, 0x22, "OLD ORDERS");
    ASSERT_TRUE(Get(pFunction, LP_NARRATIVE)->fSetText("pays", 4));
    const unsigned char abDate[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The 16 bytes of the block are stored as 17, as the zone length below shows.
    ASSERT_TRUE(Get(pList, LP_EXPIRYDATE)->fSetDataBlock(abDate));

    std::string strPath = dir.File("saved.mdl");
    ASSERT_TRUE(SaveZone(strPath));
    // The save keeps an entry for each property it moved, so that a failure later on can be
    // undone.
    EXPECT_EQ(mdl->TmpLPs().iGetLength(), 2);

    // The zone holds two records of 62 bytes and their data, each marked stored-format.
    JnMDLFile check(strPath.c_str(), IO_READ);
    ASSERT_TRUE(check.fIsOpen());
    EXPECT_EQ(check.ItemCount(ZN_LARGEPROPS), 2);
    EXPECT_EQ(check.ZoneLen(ZN_LARGEPROPS), 62 + 4 + 62 + 17);
    std::string bytes = ReadFileBytes(strPath);
    for (JnObj* pObj : {pFunction, pList}) {
        JnLargeProperty* pProp = pObj->pkGetLargePropertyChain();
        EXPECT_EQ(pProp->fIsInTmpFile(), 0);
        // After the save the address points at the data in the new file, no longer in the
        // temporary one. The header lies kLen bytes before it.
        LONG lHeader = pProp->lGetDiskAddr() - LoadProp::kLen;
        LoadProp stored;
        stored.FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()) + lHeader);
        EXPECT_EQ(stored.surOwner, pObj->surGetSurrogate());
        EXPECT_EQ(stored.iObjType, pObj->iGetTypeId());
        EXPECT_EQ(bytes[static_cast<size_t>(lHeader) + 12], 1) << "stored-format mark";
        EXPECT_EQ(stored.lLength, pProp->iGetLength());
    }

    // Read back: the data now comes from the model file.
    DropProperties(pFunction);
    DropProperties(pList);
    // The model must name the saved file before any text is fetched, because the data is read from
    // that file when asked for.
    mdl->SetModel(strPath.c_str());
    ASSERT_TRUE(mdl->BuildLPIndex(&check));
    ASSERT_EQ(Count(pFunction), 1);
    ASSERT_EQ(Count(pList), 1);
    EXPECT_EQ(Text(pFunction->pkFindLargeProperty(LP_NARRATIVE, 1)), "pays");
    // The block is an array the caller owns, so the pointer type must be the array form.
    std::unique_ptr<unsigned char[]> pBlock(
        static_cast<unsigned char*>(pList->pkFindLargeProperty(LP_EXPIRYDATE, 1)->pGetDataBlock()));
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(std::memcmp(pBlock.get(), abDate, 16), 0);
    EXPECT_EQ(pFunction->pkFindLargeProperty(LP_NARRATIVE, 1)->fIsInTmpFile(), 0);
}

TEST_F(LargePropertyTest, AFailedSaveCanPointEveryPropertyBack)
{
    JnObj* pEntity = MakeObject(kTypeEntity, 0x23, "ITEM");
    JnPlainLargeProperty* pProp = Get(pEntity, LP_NARRATIVE);
    // Two writes put the current text at address 3 instead of 0: "abc" fills bytes 0 to 2. An
    // address that was lost and came back as 0 would then read wrong text.
    ASSERT_TRUE(pProp->fSetText("abc", 3));
    ASSERT_TRUE(pProp->fSetText("defg", 4));
    ASSERT_TRUE(SaveZone(dir.File("saved.mdl")));
    ASSERT_EQ(mdl->TmpLPs().iGetLength(), 1);
    TmpLP* pTmp = mdl->TmpLPs().PeekHead();
    EXPECT_EQ(pTmp->pProp, pProp);
    EXPECT_EQ(pTmp->lDiskAddr, 3);
    EXPECT_EQ(pTmp->fInTmpFile, 1);
    // The saved entry holds the old address and flag. Putting them back makes the property read
    // "defg" from the temporary file again, as before the save.
    pProp->ReSetTmpAddr(pTmp);
    EXPECT_EQ(pProp->fIsInTmpFile(), 1);
    EXPECT_EQ(Text(pProp), "defg");
}

TEST_F(LargePropertyTest, AnEmptyPropertyIsSavedWhileTheModelHasNoFileYet)
{
    JnObj* pFunction = MakeObject(kTypeFunction, 0x24, "NEW");
    ASSERT_NE(Get(pFunction, LP_ACTIONDIAGRAM), nullptr);
    // The precondition of this case: the constructor named a model file but nothing has written
    // it.
    ASSERT_FALSE(JnOSFile(mdl->ModelPath()).Exists());
    std::string strPath = dir.File("first.mdl");
    ASSERT_TRUE(SaveZone(strPath));
    JnMDLFile check(strPath.c_str(), IO_READ);
    EXPECT_EQ(check.ItemCount(ZN_LARGEPROPS), 1);
    // No data follows, so the zone is the bare header of 62 bytes.
    EXPECT_EQ(check.ZoneLen(ZN_LARGEPROPS), LoadProp::kLen);
}

TEST_F(LargePropertyTest, SaveKeepsDeletionsTheGroupModelMustLearnOf)
{
    // Owner state and property state, and whether the property gets a record.
    struct Case {
        const char* pszName;
        bool fOwnerStored;
        bool fOwnerNew;
        bool fOwnerModified;
        bool fDeleted;
        // 0 means that no update has given the property a number. Such a deletion is dropped; one
        // with a number is written with its deleted flag.
        LONG surCreate;
        bool fWritten;
    };
    // A property of an owner that is not stored is written if the owner was modified and is not
    // new. An owner that is both new and deleted leaves nothing to tell.
    const Case kCases[] = {
        {"kept", true, false, false, false, 0, true},
        {"deleted before any update", true, false, false, true, 0, false},
        {"deleted after an update", true, false, false, true, 0x01000040, true},
        {"owner deleted and modified", false, false, true, false, 0, true},
        {"owner deleted unmodified", false, false, false, false, 0, false},
        {"owner new and deleted", false, true, true, false, 0, false},
    };
    LONG sur = 0x30;
    for (const Case& c : kCases) {
        JnObj* pObj = MakeObject(kTypeEntity, ++sur, c.pszName);
        JnPlainLargeProperty* pProp = Get(pObj, LP_NARRATIVE);
        // Must come before the owner's flags are set: writing text marks the owner as modified,
        // which would spoil the unmodified case.
        ASSERT_TRUE(pProp->fSetText("t", 1));
        pProp->GetLoadProp().surCreate = c.surCreate;
        if (c.fDeleted) pProp->SetDeleted();
        pObj->SetStored(c.fOwnerStored);
        pObj->SetNewObject(c.fOwnerNew);
        pObj->SetDataModified(c.fOwnerModified);

        std::string strPath = dir.File(std::to_string(sur) + ".mdl");
        ASSERT_TRUE(SaveZone(strPath)) << c.pszName;
        JnMDLFile check(strPath.c_str(), IO_READ);
        EXPECT_EQ(check.ItemCount(ZN_LARGEPROPS), c.fWritten ? 1 : 0) << c.pszName;
        if (c.fWritten && c.fDeleted) {
            LoadProp stored;
            // The property's address is that of its data, so the header begins 62 bytes earlier.
            // The temporary string lives until the call is over.
            stored.FromBytes(reinterpret_cast<const uint8_t*>(ReadFileBytes(strPath).data()) + pProp->lGetDiskAddr() -
                             62);
            EXPECT_EQ(stored.iDeleted, 1);
        }
        // All cases share one model. As a new, unstored and unmodified object this owner saves
        // nothing more, so the next count covers its own property alone.
        pObj->SetStored(0);
        pObj->SetDataModified(0);
        pObj->SetNewObject(1);
    }
}

TEST_F(LargePropertyTest, IndexClearsOldDeletedFlagsAndSkipsRecordsWithoutOwner)
{
    JnObj* pA = MakeObject(kTypeEntity, 0x41, "A");
    JnObj* pB = MakeObject(kTypeEntity, 0x42, "B");
    struct Case {
        const char* pszVersion;
        int iExpected;
    };
    // The deleted flag counts from "V.501" on. An older, incomplete, foreign or empty version
    // makes the index clear it.
    const Case kCases[] = {{"V.501", 1}, {"V.600", 1}, {"V.500", 0}, {"V.", 0}, {"X.900", 0}, {"", 0}};
    std::vector<std::string> records;
    for (const Case& c : kCases) {
        LoadProp h = Header(LP_NARRATIVE, kTypeEntity, 0x41, 2);
        // Clears the version that Header filled in. Copying "V." over "V.501" without this would
        // leave "V.501" standing.
        std::memset(h.szVersion, 0, sizeof h.szVersion);
        std::memcpy(h.szVersion, c.pszVersion, std::strlen(c.pszVersion));
        h.iDeleted = 1;
        records.push_back(Record(h, "ab"));
    }
    // Owners missing from the model, by surrogate and by type (an id above 255 takes entry
    // 0 of the type table, which the shipped metamodel leaves empty), then one that exists.
    records.push_back(Record(Header(LP_NARRATIVE, kTypeEntity, 0x99, 3), "xyz"));
    records.push_back(Record(Header(LP_NARRATIVE, 300, 0x42, 3), "xyz"));
    // Follows two records without an owner. It is read correctly only if their 3 bytes of data are
    // stepped over as well, not just their headers.
    records.push_back(Record(Header(LP_LABEL, kTypeEntity, 0x42, 4), "last"));
    std::string strPath = dir.File("fixture.mdl");
    WriteLPZone(strPath, records);

    mdl->SetModel(strPath.c_str());
    JnMDLFile file(strPath.c_str(), IO_READ);
    ASSERT_TRUE(mdl->BuildLPIndex(&file));
    ASSERT_EQ(Count(pA), 6);
    // The chain holds the records in reverse order of reading.
    std::vector<int> deleted;
    // Inserting at the front turns the reversed chain round again, so deleted[i] belongs to
    // kCases[i].
    for (JnLargeProperty* p = pA->pkGetLargePropertyChain(); p; p = p->Next())
        deleted.insert(deleted.begin(), p->bDeleted());
    for (size_t i = 0; i < deleted.size(); ++i) EXPECT_EQ(deleted[i], kCases[i].iExpected) << kCases[i].pszVersion;
    // The record of type 300 carries the surrogate of this object and must still not reach it: the
    // type has to match too.
    ASSERT_EQ(Count(pB), 1);
    EXPECT_EQ(Text(pB->pkGetLargePropertyChain()), "last");
}

TEST_F(LargePropertyTest, IndexOfAnEmptyOrShortZone)
{
    std::string strPath = dir.File("empty.mdl");
    // Start and end are equal and the count is 0, which is a valid zone and not an error.
    WriteLPZone(strPath, {});
    JnMDLFile empty(strPath.c_str(), IO_READ);
    EXPECT_TRUE(mdl->BuildLPIndex(&empty));

    // A zone whose count promises more headers than the file holds.
    std::string strShort = dir.File("short.mdl");
    WriteLPZone(strShort, {Record(Header(LP_NARRATIVE, kTypeEntity, 0x50, 1), "x")});
    std::string bytes = ReadFileBytes(strShort);
    // Raises the count from 1 to 2 while the file keeps one record, so reading the second header
    // fails. The offset 8 is the count's place in the entry, as in WriteLPZone.
    RyPutLE32(reinterpret_cast<uint8_t*>(bytes.data()) + JnMDLFile::kDirOff + JnMDLFile::kDirEntryLen * 2 + 8, 2);
    WriteFileBytes(strShort, bytes);
    JnMDLFile file(strShort.c_str(), IO_READ);
    EXPECT_FALSE(mdl->BuildLPIndex(&file));

    // Has to exist before the two calls with null, since it collects the failures they raise. The
    // second one comes from SaveProperties.
    AssertRecorder failures;
    EXPECT_FALSE(mdl->BuildLPIndex(nullptr));
    EXPECT_FALSE(mdl->SaveProperties(nullptr));
    ASSERT_EQ(failures.failures().size(), 2u);
    EXPECT_EQ(failures.failures()[1].strSource, "Src\\Property\\Lngstore");
}

TEST_F(LargePropertyTest, FindingTheOwnerOfAHeader)
{
    JnObj* pPanel = MakeObject(kTypePanel, 0x61, "ORDER PANEL");
    JnPlainLargeProperty* pLayout = Get(pPanel, LP_PANEL);
    ASSERT_NE(pLayout, nullptr);
    // The owner is found by type and surrogate together; a difference in either gives null.
    EXPECT_EQ(mdl->FindObjFromLoadProp(Header(LP_PANEL, kTypePanel, 0x61, 0)), pPanel);
    EXPECT_EQ(mdl->FindObjFromLoadProp(Header(LP_PANEL, kTypeEntity, 0x61, 0)), nullptr);
    EXPECT_EQ(mdl->FindObjFromLoadProp(Header(LP_PANEL, kTypePanel, 0x62, 0)), nullptr);
    // The last argument 1 leaves out deleted properties and 0 includes them, as the two checks
    // after SetDeleted show.
    EXPECT_EQ(mdl->pkFindLargeProperty(Header(LP_PANEL, kTypePanel, 0x61, 0), 1), pLayout);
    EXPECT_EQ(mdl->pkFindLargeProperty(Header(LP_REPORT, kTypePanel, 0x61, 0), 1), nullptr);
    pLayout->SetDeleted();
    EXPECT_EQ(mdl->pkFindLargeProperty(Header(LP_PANEL, kTypePanel, 0x61, 0), 1), nullptr);
    EXPECT_EQ(mdl->pkFindLargeProperty(Header(LP_PANEL, kTypePanel, 0x61, 0), 0), pLayout);
}

TEST_F(LargePropertyTest, GettingAPropertyToEditDependsOnWhatWasExtracted)
{
    struct Case {
        bool fObjectExtracted;
        bool fPropsExtracted;
        PropType eType;
        bool fGiven;
    };
    // An object that is not extracted gives nothing. If just its properties are missing, a
    // narrative or picture is still given, but an action diagram is refused.
    const Case kCases[] = {
        {true, true, LP_ACTIONDIAGRAM, true},   {true, true, LP_NARRATIVE, true},
        {true, false, LP_ACTIONDIAGRAM, false}, {true, false, LP_NARRATIVE, true},
        {true, false, LP_PICTURE, true},        {false, true, LP_NARRATIVE, false},
        {false, true, LP_ACTIONDIAGRAM, false},
    };
    LONG sur = 0x70;
    for (const Case& c : kCases) {
        JnObj* pFunction = MakeObject(kTypeFunction, ++sur, "F");
        // MakeObject has set both marks, so each case overwrites them. The record's own setter is
        // named explicitly.
        pFunction->JnObjRecord::fSetObjExtracted(c.fObjectExtracted);
        pFunction->fSetLargePropExtracted(c.fPropsExtracted);
        EXPECT_EQ(pFunction->pkGetLargeProperty(c.eType) != nullptr, c.fGiven)
            << c.fObjectExtracted << c.fPropsExtracted << " type " << c.eType;
    }
}

TEST_F(LargePropertyTest, GettingAPropertyToEditReusesOrMakesOne)
{
    JnObj* pFunction = MakeObject(kTypeFunction, 0x81, "F");
    JnPlainLargeProperty* pNarrative = Get(pFunction, LP_NARRATIVE);
    ASSERT_TRUE(pNarrative->fSetText("abc", 3));
    EXPECT_EQ(Get(pFunction, LP_NARRATIVE), pNarrative);

    // A deleted property comes back emptied, with its identity.
    pNarrative->SetChangeNumber(0x01000005);
    pNarrative->SetDeleted();
    EXPECT_EQ(pFunction->pkFindLargeProperty(LP_NARRATIVE, 1), nullptr);
    // The deleted property is used again: same object, flag off, length 0. Making a second one
    // would leave two of the same type in the chain.
    EXPECT_EQ(Get(pFunction, LP_NARRATIVE), pNarrative);
    EXPECT_EQ(pNarrative->bDeleted(), 0);
    EXPECT_EQ(pNarrative->iGetLength(), 0);
    EXPECT_EQ(pNarrative->GetLoadProp().surCreate, 0x01000005);
    EXPECT_EQ(Count(pFunction), 1);

    // Another type is made and put first.
    JnPlainLargeProperty* pAD = Get(pFunction, LP_ACTIONDIAGRAM);
    ASSERT_NE(pAD, nullptr);
    // New properties go to the head of the chain, so the older one becomes its successor.
    EXPECT_EQ(pFunction->pkGetLargePropertyChain(), pAD);
    EXPECT_EQ(pAD->Next(), pNarrative);

    // An object that may not be edited gives only what it has.
    JnObj* pLocked = MakeObject(kTypeFunction, 0x82, "L", false);
    EXPECT_EQ(pLocked->pkGetLargeProperty(LP_NARRATIVE), nullptr);
    EXPECT_EQ(Count(pLocked), 0);

    // Without a user the configuration check refuses.
    mdl->rsurGetUserSur() = -1;
    JnObj* pOther = MakeObject(kTypeFunction, 0x83, "O");
    EXPECT_EQ(pOther->pkGetLargeProperty(LP_NARRATIVE), nullptr);
    EXPECT_TRUE(app.callbacks().HasMessage(kMsgNoUser));
}

TEST_F(LargePropertyTest, ReInitEmptiesButKeepsIdentity)
{
    JnObj* pEntity = MakeObject(kTypeEntity, 0x91, "E");
    JnPlainLargeProperty* pProp = Get(pEntity, LP_NARRATIVE);
    ASSERT_TRUE(pProp->fSetText("xyz", 3));
    // The first number fills surCreate as well; the second changes surChange alone. Using two
    // different numbers shows that ReInit keeps each of them.
    pProp->SetChangeNumber(0x01000010);
    pProp->SetChangeNumber(0x01000011);
    // The first shift wins, so 50 is ignored while 40 is set. ReInit puts it back to -1.
    pProp->SetShift(40);
    pProp->SetShift(50);
    EXPECT_EQ(pProp->SurrogateShift(), 40);
    pProp->SetDeleted();
    // Read after the deletion, so that the comparison covers the date as it stands just before
    // ReInit.
    LONG lDate = pProp->GetModDate();
    pProp->ReInit();
    const LoadProp& h = pProp->GetLoadProp();
    EXPECT_EQ(h.eType, LP_NARRATIVE);
    EXPECT_EQ(pProp->pobjGetObject(), pEntity);
    EXPECT_EQ(h.surOwner, 0x91);
    EXPECT_EQ(h.surUser, kUser);
    EXPECT_EQ(h.surCreate, 0x01000010);
    EXPECT_EQ(h.surChange, 0x01000011);
    EXPECT_EQ(h.lModDate, lDate);
    EXPECT_EQ(h.lShift, -1);
    EXPECT_EQ(h.iDeleted, 0);
    EXPECT_EQ(h.lLength, 0);
    EXPECT_EQ(pProp->lGetDiskAddr(), 0);
    EXPECT_EQ(pProp->fIsInTmpFile(), 0);
    EXPECT_EQ(pProp->fDataRead(), 0);
    EXPECT_EQ(Text(pProp), "<null>");
}

TEST_F(LargePropertyTest, ModificationDateIgnoresCommentsNarrativesPicturesAndOriginalNames)
{
    JnObj* pFunction = MakeObject(kTypeFunction, 0xA1, "F");
    EXPECT_EQ(pFunction->LargePropModDate(), 0);
    // The four types to be ignored have the highest dates, so counting any of them would give 600
    // or more. Of the other two the later date, 400, is the answer.
    const std::pair<PropType, LONG> kDates[] = {{LP_COMMENT, 900},      {LP_NARRATIVE, 800},     {LP_PICTURE, 700},
                                                {LP_ORIGINALNAME, 600}, {LP_ACTIONDIAGRAM, 300}, {LP_TEXT, 400}};
    for (auto [eType, lDate] : kDates) {
        auto* pProp = new JnPlainLargeProperty(eType, pFunction);
        pProp->GetLoadProp().lModDate = lDate;
        pFunction->AddLongProperty(pProp);
    }
    EXPECT_EQ(pFunction->LargePropModDate(), 400);
}

TEST_F(LargePropertyTest, CopyingFromAnotherModelAndWritingARecord)
{
    JnObj* pEntity = MakeObject(kTypeEntity, 0xB1, "E");
    // Fills the first 3 bytes of the temporary file, so the copied data has to land at address 3.
    ASSERT_TRUE(Get(pEntity, LP_LABEL)->fSetText("pre", 3));
    std::string strSource = dir.File("lprop.dat");
    LoadProp h = Header(LP_NARRATIVE, kTypeEntity, 0x010000B1, 5);
    h.surChange = 0x01000077;
    // The extra "tail" shows that copying stops after the 5 bytes the header states and does not
    // run to the end of the file.
    WriteFileBytes(strSource, Record(h, "hello") + "tail");

    JnFileDesc source;
    ASSERT_TRUE(source.fOpen(strSource.c_str(), "rb"));
    // The header is passed separately, and the data is read from the current position. The source
    // must therefore stand behind the header before the call.
    ASSERT_TRUE(source.fSeek(LoadProp::kLen));
    JnPlainLargeProperty prop(LP_NARRATIVE, pEntity);
    ASSERT_TRUE(prop.CopyFromJNModel(h, source));
    EXPECT_EQ(prop.fIsInTmpFile(), 1);
    EXPECT_EQ(prop.lGetDiskAddr(), 3);
    EXPECT_EQ(prop.rsurGetChangeNumber(), 0x01000077);
    EXPECT_EQ(Text(&prop), "hello");

    // The record carries the owner's own surrogate.
    std::string strOut = dir.File("out.dat");
    JnFileDesc out;
    ASSERT_TRUE(out.fOpen(strOut.c_str(), "wb"));
    ASSERT_TRUE(prop.SaveToFD(out));
    // Closing writes out what is buffered; the comparison reads the file by its path.
    out.Close();
    LoadProp expected = h;
    expected.surOwner = 0xB1;
    EXPECT_EQ(ReadFileBytes(strOut), Record(expected, "hello"));

    // A source too short for the length changes nothing.
    JnPlainLargeProperty other(LP_NARRATIVE, pEntity);
    // The source has 62 + 5 + 4 = 71 bytes, fewer than the 100 asked for even when read from the
    // start.
    LoadProp tooLong = Header(LP_NARRATIVE, kTypeEntity, 0xB1, 100);
    ASSERT_TRUE(source.fSeek(0));
    EXPECT_FALSE(other.CopyFromJNModel(tooLong, source));
    EXPECT_EQ(other.iGetLength(), 0);
    EXPECT_EQ(other.fIsInTmpFile(), 0);
}

TEST_F(LargePropertyTest, BodyAndOldFormatQuestions)
{
    JnObj* pPanel = MakeObject(kTypePanel, 0xC1, "P");
    JnPlainLargeProperty layout(LP_PANEL, pPanel);
    char buf[8] = {};
    EXPECT_EQ(layout.pGetBody(buf), nullptr);

    struct Case {
        PropType eType;
        bool fMark;
        int iExpected;
    };
    // Without the stored-format mark, an action diagram, panel or report counts as old format.
    // Other types do not, whatever their mark, and the mark alone turns the answer to 0 for an
    // action diagram.
    for (Case c : {Case{LP_ACTIONDIAGRAM, false, 1}, Case{LP_PANEL, false, 1}, Case{LP_REPORT, false, 1},
                   Case{LP_PAGE, false, 0}, Case{LP_NARRATIVE, false, 0}, Case{LP_ACTIONDIAGRAM, true, 0}}) {
        JnPlainLargeProperty prop(c.eType, pPanel);
        if (c.fMark) prop.GetLoadProp().SetStoredFormat();
        EXPECT_EQ(prop.fPreRel200ADorPNL(), c.iExpected) << c.eType;
    }
}

TEST_F(LargePropertyTest, AliasTableOfTheOwnersModel)
{
    JnAliasTbl* pLib = mdl->pInitAliasTbl(3);
    JnObj* pOwn = MakeObject(kTypeEntity, 0xD1, "OWN");
    // The top byte of a surrogate is the model's number: 0x030000D2 belongs to model 3 and gets
    // its table. 0xD1 has 0 there, the model itself, which has none.
    JnObj* pFromLib = MakeObject(kTypeEntity, 0x030000D2, "LIB");
    JnPlainLargeProperty own(LP_NARRATIVE, pOwn);
    JnPlainLargeProperty lib(LP_NARRATIVE, pFromLib);
    EXPECT_EQ(own.pGetAliasTbl(), nullptr);
    EXPECT_EQ(lib.pGetAliasTbl(), pLib);

    AssertRecorder failures;
    JnPlainLargeProperty orphan(LP_NARRATIVE, nullptr);
    EXPECT_EQ(orphan.pGetAliasTbl(), nullptr);
    ASSERT_EQ(failures.failures().size(), 1u);
    EXPECT_EQ(failures.failures()[0].strSource, "Src\\Property\\Long");
}

TEST_F(LargePropertyTest, StoredReferencesResolveThroughTheirProperty)
{
    JnObj* pEntity = MakeObject(kTypeEntity, 0xE1, "E");
    // A negative surrogate is a temporary one. The object below it has the number this becomes
    // under a shift of 100: -5 + 100 = 95.
    JnObj* pNew = MakeObject(kTypeEntity, -5, "NEW");
    JnObj* pRenumbered = MakeObject(kTypeEntity, 95, "RENUMBERED");

    // Compares differences, since other objects may be counted too. The copy constructor has to
    // count as well, or the destructor of the copy would take the count too low.
    LONG lBefore = CLASS_COUNT;
    JnADStoredObj ref;
    EXPECT_EQ(CLASS_COUNT, lBefore + 1);
    {
        JnADStoredObj copy(ref);
        EXPECT_EQ(CLASS_COUNT, lBefore + 2);
    }
    EXPECT_EQ(CLASS_COUNT, lBefore + 1);
    EXPECT_EQ(ref.pkLoad(nullptr), nullptr);
    EXPECT_FALSE(ref.fIsValid());

    ref.Store(pEntity);
    EXPECT_EQ(ref.iGetID(), kTypeEntity);
    EXPECT_EQ(ref.surGetSurrogate(), 0xE1);
    std::array<uint8_t, JnADStoredObj::kLen> ab{};
    ref.ToBytes(ab.data());
    // The type comes first in 2 bytes, then the surrogate in 4, both with the low byte in front.
    EXPECT_EQ(ab, (std::array<uint8_t, 6>{kTypeEntity, 0, 0xE1, 0, 0, 0}));
    JnADStoredObj back;
    back.FromBytes(ab.data());
    EXPECT_EQ(back.pkLoad(nullptr), pEntity);

    // Only a temporary surrogate moves, and only when its property has a shift.
    struct Case {
        JnObj* pTarget;
        LONG lShift;
        JnObj* pExpected;
        // Loading also changes the reference: a moved surrogate is kept, so the reference holds 95
        // afterwards and no longer -5.
        LONG surAfter;
    };
    const Case kCases[] = {
        {pNew, -1, pNew, -5},
        {pNew, 100, pRenumbered, 95},
        {pEntity, 100, pEntity, 0xE1},
    };
    JnPlainLargeProperty prop(LP_ACTIONDIAGRAM, pEntity);
    for (const Case& c : kCases) {
        // Set through the returned reference, because SetShift would keep the first value and the
        // later cases would not get theirs.
        prop.SurrogateShift() = c.lShift;
        JnADStoredObj r;
        r.Store(c.pTarget);
        EXPECT_EQ(r.pkLoad(&prop), c.pExpected) << c.pTarget->pszGetName() << " shift " << c.lShift;
        EXPECT_EQ(r.surGetSurrogate(), c.surAfter);
    }

    ref.Store(nullptr);
    EXPECT_EQ(ref.iGetID(), 0);
    EXPECT_EQ(ref.surGetSurrogate(), 0);
}

TEST_F(LargePropertyTest, StoredReferencesMapThroughTheAliasTable)
{
    // Library 3 numbers library 5 as its model 2; both are attached to this model.
    mdl->AddModel(3, "LIB3", 1);
    mdl->AddModel(5, "LIB5", 1);
    JnAliasTbl* pTable = mdl->pInitAliasTbl(3);
    pTable->SetAlias(2, 5);
    JnObj* pLibOwner = MakeObject(kTypeEntity, 0x03000001, "OWNER");
    JnObj* pTarget = MakeObject(kTypeEntity, 0x05000010, "TARGET");
    JnPlainLargeProperty prop(LP_ACTIONDIAGRAM, pLibOwner);
    ASSERT_EQ(prop.pGetAliasTbl(), pTable);

    std::array<uint8_t, 6> ab{};
    RyPutLE16(ab.data(), static_cast<int16_t>(kTypeEntity));
    // Model 2 in the numbering of library 3, object 0x10. The owner's table turns 2 into 5, so the
    // reference becomes 0x05000010 and leads to the target.
    RyPutLE32(ab.data() + 2, 0x02000010);
    JnADStoredObj ref;
    ref.FromBytes(ab.data());
    EXPECT_EQ(ref.pkLoad(&prop), pTarget);
    EXPECT_EQ(ref.surGetSurrogate(), 0x05000010);

    // The table has no entry for model 9, so the reference leads to no object.
    RyPutLE32(ab.data() + 2, 0x09000010);
    ref.FromBytes(ab.data());
    EXPECT_EQ(ref.pkLoad(&prop), nullptr);
}

TEST(LargePropertyDataAccessor, BaseAnswersAndAMissingAccessor)
{
    JnLargePropertyDataAccessor accessor(nullptr);
    EXPECT_EQ(accessor.wGetUsage(), 0);
    // The static form accepts a missing accessor and answers 0, so callers need no null check of
    // their own.
    EXPECT_EQ(JnLargePropertyDataAccessor::wGetUsage(nullptr), 0);
    EXPECT_EQ(JnLargePropertyDataAccessor::wGetUsage(&accessor), 0);
    EXPECT_EQ(accessor.fUpgrade(), 1);
    EXPECT_EQ(accessor.fNeedsUpgrade(), 0);
    EXPECT_EQ(accessor.fUpgradeLargeProperty(1), 1);
    EXPECT_EQ(accessor.pkCreateDataInstance(1, 0), nullptr);
}

TEST_F(LargePropertyTest, GenerationObjectWithoutQueryObjectFindsNothing)
{
    JnObj* pFunction = MakeObject(kTypeFunction, 0xF1, "F");
    ASSERT_TRUE(Get(pFunction, LP_NARRATIVE)->fSetText("n", 1));
    // The real object does have a narrative, but the lookups go through the query object. Without
    // one they find nothing, and a missing real object must not upset them either.
    JnGenObj gen(pFunction, nullptr, 0);
    EXPECT_EQ(gen.pobjGetRealObject(), pFunction);
    EXPECT_EQ(gen.pkGetQueryObject(), nullptr);
    EXPECT_EQ(gen.pkGetLargeProperty(LP_NARRATIVE), nullptr);
    EXPECT_EQ(gen.pkGetInheritedLargeProperty(LP_NARRATIVE), nullptr);
    EXPECT_EQ(gen.fHasInheritedLP(LP_NARRATIVE), 0);
    JnGenObj none(nullptr, nullptr, 0);
    EXPECT_EQ(none.pkGetLargeProperty(LP_NARRATIVE), nullptr);
}
