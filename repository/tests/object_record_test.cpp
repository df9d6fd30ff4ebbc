// The 74-byte object and triple record: layout, flags and surrogate remapping.
#include "repository/object/jnobjrecord.h"
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {
// Gives the record as it is laid out in 74 bytes, so tests can compare offsets without reaching
// into its fields.
std::array<uint8_t, 74> Bytes(const JnObjRecord& rec)
{
    std::array<uint8_t, 74> ab{};
    rec.ToBytes(ab.data());
    return ab;
}

// Puts the alias in the high byte and leaves the number in the lower three: Sur(1, 7) is
// 0x01000007. Remapping a surrogate to another model therefore changes only the high byte.
LONG Sur(int iAlias, LONG lNumber) { return SetHighByte(lNumber, static_cast<unsigned char>(iAlias)); }
} // namespace

TEST(ObjectRecord, FreshRecordHasOnlyTypeAndNoSourceSet)
{
    for (RecordType eType : {RT_OBJECT, RT_TRIPLE}) {
        auto ab = Bytes(JnObjRecord(eType));
        EXPECT_EQ(ab[0], eType);
        EXPECT_EQ(ab[1], 0);
        // Bytes 27 to 30 start as 0xFF, which reads as -1. A triple keeps its source surrogate
        // there, so an unset source differs from 0; the remaining bytes start at 0.
        for (int i = 2; i < 74; ++i) EXPECT_EQ(ab[i], (i >= 27 && i <= 30) ? 0xFF : 0) << "byte " << i;
    }
    EXPECT_EQ(JnObjRecord().eGetRecordType(), RT_OBJECT);
    EXPECT_TRUE(JnObjRecord(RT_TRIPLE).fIsTriple());
}

TEST(ObjectRecord, FieldsLieAtTheirOffsetsLittleEndian)
{
    // The values have different bytes, so a field at the wrong offset or in the wrong byte order
    // shows up. For example 0x01020304 must appear as 4, 3, 2, 1 from offset 2.
    JnObjRecord rec(RT_TRIPLE);
    rec.surSetSurrogate(0x01020304);
    rec.rsurGetCreateNumber() = 0x11121314;
    rec.rsurGetChangeNumber() = 0x21222324;
    rec.SetTypeId(200);
    rec.rsurGetUserSur() = 0x31323334;
    rec.riGetPropertyCount() = 0x0405;
    rec.SetStored(1);
    rec.SetSysModifiedFlag(1);
    rec.SetLPRequired(1);
    rec.surSetSourceSur(0x41424344);
    rec.surSetTargetSur(0x51525354);
    rec.SetVerbAliasId(0x0607);
    rec.SetVerbId(0x0809);
    rec.SetLevelSur(0x61626364);
    rec.SetLanguageSur(-1);
    rec.SetVarientSur(0x71727374);
    rec.SetModDate(0x0A0B0C0D);
    rec.SetTrgSrcType(0x0E0F);
    rec.SetTrgSrcSur(0x1A1B1C1D);
    rec.SetSeqNo(0x2A2B2C2D);
    auto ab = Bytes(rec);
    // Pairs of an offset and the bytes expected from there. The entry at 59 spans two fields, the
    // two-byte type and the four-byte surrogate of the target's source, and the last one also
    // checks that the five bytes after the sequence number stay 0. Bytes 35 to 38 are not checked.
    const std::array<std::pair<int, std::vector<uint8_t>>, 20> expected = {{
        {0, {11, 0}},
        {2, {4, 3, 2, 1}},
        {6, {0x14, 0x13, 0x12, 0x11}},
        {10, {0x24, 0x23, 0x22, 0x21}},
        {14, {200, 0}},
        {16, {0x34, 0x33, 0x32, 0x31}},
        {20, {5, 4}},
        {22, {1, 0}},
        {24, {0x80, 0}},
        {26, {4}},
        {27, {0x44, 0x43, 0x42, 0x41}},
        {31, {0x54, 0x53, 0x52, 0x51}},
        {39, {7, 6}},
        {41, {9, 8}},
        {43, {0x64, 0x63, 0x62, 0x61}},
        {47, {0xFF, 0xFF, 0xFF, 0xFF}},
        {51, {0x74, 0x73, 0x72, 0x71}},
        {55, {0x0D, 0x0C, 0x0B, 0x0A}},
        {59, {0x0F, 0x0E, 0x1D, 0x1C, 0x1B, 0x1A}},
        {65, {0x2D, 0x2C, 0x2B, 0x2A, 0, 0, 0, 0, 0}},
    }};
    for (const auto& [iOff, bytes] : expected)
        for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(ab[iOff + i], bytes[i]) << "offset " << iOff + i;
}

TEST(ObjectRecord, ObjectTailHoldsScopeTypeNameAndReplacedBy)
{
    JnObjRecord rec;
    rec.SetScopeTypeId(3);
    rec.SetName("CUSTOMER");
    rec.SetReplacedBy(0x01000007);
    auto ab = Bytes(rec);
    EXPECT_EQ(ab[35], 3);
    // Nine bytes are compared so that the terminating null is included. The name starts at 37 and
    // takes up to 32 characters and the null, which ends it at 69, just before the replaced-by
    // surrogate at 70.
    EXPECT_EQ(std::memcmp(&ab[37], "CUSTOMER", 9), 0);
    EXPECT_EQ(ab[70], 7);
    EXPECT_EQ(ab[73], 1);
}

TEST(ObjectRecord, LongNameIsCutTo32Characters)
{
    JnObjRecord rec;
    rec.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_STREQ(rec.pszGetName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // The replaced-by surrogate lies right behind the name, so a cut that came too late would show
    // here as a value other than 0.
    EXPECT_EQ(rec.surGetReplacedBy(), 0);
}

TEST(ObjectRecord, WrittenAndReadBackIsByteIdenticalAndCounted)
{
    TestApplication app;
    TempDir dir;
    std::array<uint8_t, 74> raw;
    // Gives the 74 bytes different values, so a swapped or lost byte is noticed. Byte 22 becomes
    // 0x9B, which lacks the chain-loaded bit 0x40; with that bit set the record would not come
    // back identical, since reading drops it.
    for (int i = 0; i < 74; ++i) raw[i] = static_cast<uint8_t>(i * 7 + 1);
    // Bytes 0 and 1 hold the record type and must be a real one; 11 is the triple.
    raw[0] = 11;
    raw[1] = 0;
    JnObjRecord rec;
    rec.FromBytes(raw.data());

    JnFileDesc out;
    ASSERT_TRUE(out.fOpen(dir.File("rec.bin").c_str(), "wb"));
    EXPECT_EQ(rec.fWriteObjectRecord(out), 1);
    // Closed before it is opened again for reading, so that buffered bytes have reached the file.
    out.Close();
    EXPECT_EQ(app.lRecordsWritten, 1);

    JnFileDesc in;
    ASSERT_TRUE(in.fOpen(dir.File("rec.bin").c_str(), "rb"));
    JnObjRecord back(in);
    EXPECT_FALSE(in.fError());
    EXPECT_EQ(Bytes(back), raw);
}

TEST(ObjectRecord, TheChainLoadedBitStaysInMemory)
{
    TestApplication app;
    TempDir dir;
    JnObjRecord rec;
    rec.SetStored(1);
    rec.SetReference();
    rec.SetLoaded();
    // 0x21 is stored (0x01) plus referenced (0x20). The chain-loaded bit 0x40 is set in memory but
    // left out of the bytes.
    EXPECT_EQ(Bytes(rec)[22], 0x21);
    JnFileDesc out;
    ASSERT_TRUE(out.fOpen(dir.File("rec.bin").c_str(), "wb"));
    ASSERT_EQ(rec.fWriteObjectRecord(out), 1);
    out.Close();
    EXPECT_EQ(static_cast<uint8_t>(ReadFileBytes(dir.File("rec.bin"))[22]), 0x21);
    // Writing masks the bit in the output only; the record in memory still knows that its chain is
    // loaded.
    EXPECT_TRUE(rec.fIsChainLoaded());

    // A record that carries the bit (as older files may) is read without it.
    std::array<uint8_t, 74> raw{};
    raw[0] = RT_OBJECT;
    // 0x61 is 0x21 with the chain-loaded bit added. Together with 0x80 in the next byte the flags
    // must read 0x8021, so just that one bit is dropped.
    raw[22] = 0x61;
    raw[23] = 0x80;
    JnObjRecord read;
    read.FromBytes(raw.data());
    EXPECT_FALSE(read.fIsChainLoaded());
    EXPECT_TRUE(read.fIsStored());
    EXPECT_TRUE(read.fIsReferenced());
    EXPECT_EQ(read.GetStateFlags(), 0x8021);
}

TEST(ObjectRecord, FailedWriteIsReportedAndNotCounted)
{
    TestApplication app;
    JnFileDesc closed;
    // The file was never opened, so the write fails and returns 0, and the application's counter
    // must not move.
    EXPECT_EQ(JnObjRecord().fWriteObjectRecord(closed), 0);
    EXPECT_EQ(app.lRecordsWritten, 0);
}

TEST(ObjectRecord, SettersTakeBitZeroAndLeaveOtherBits)
{
    JnObjRecord rec;
    rec.SetStored(1);
    // The setters look at bit 0 of the argument only: 3 sets the flag, while 2 clears it although
    // it is not zero.
    rec.SetSelectedforRemoteGen(3);
    rec.SetStartProps(2); // bit 0 clear: clears
    EXPECT_TRUE(rec.fIsStored());
    EXPECT_TRUE(rec.fIsSelectedforRemoteGen());
    EXPECT_FALSE(rec.fIsStartOfProperties());
    rec.SetLoaded();
    rec.ClearLoaded();
    EXPECT_FALSE(rec.fIsChainLoaded());
    // What remains is stored (0x01) and selected for remote generation (0x80); setting and
    // clearing the chain-loaded bit left both alone.
    EXPECT_EQ(rec.GetStateFlags(), 0x0081);

    rec.fSetObjExtracted(1);
    rec.SetNarRequired(1);
    rec.fSetObjExtracted(0);
    // Clearing the extracted flag must leave the 0x08 of SetNarRequired, which shares the same
    // byte.
    EXPECT_EQ(rec.rkGetExtractFlags(), 0x08);

    rec.SetPermission(1, 0, 1);
    int fOwner, fGroup, fAll;
    rec.GetPermission(fOwner, fGroup, fAll);
    EXPECT_EQ(fOwner, 1);
    EXPECT_EQ(fGroup, 0);
    EXPECT_EQ(fAll, 1);
}

TEST(ObjectRecord, ModifiedMeansDataPermissionsOrSystemBits)
{
    struct Case {
        WORD wLocal;
        bool fModified;
    };
    // 0x0080, 0x0002 and 0x0020 each count as modified by themselves. 0x0014, 0x0001 and 0x2000 do
    // not, so testing the local flags for nonzero would be wrong.
    for (Case c : {Case{0x0014, false}, Case{0x0080, true}, Case{0x0002, true}, Case{0x0020, true}, Case{0x0001, false},
                   Case{0x2000, false}}) {
        uint8_t ab[74] = {10};
        // The flags are written as raw bytes, low byte first at offset 24, to reach bits without
        // going through a setter.
        ab[24] = static_cast<uint8_t>(c.wLocal);
        ab[25] = static_cast<uint8_t>(c.wLocal >> 8);
        JnObjRecord rec;
        rec.FromBytes(ab);
        EXPECT_EQ(rec.fIsModified() != 0, c.fModified) << std::hex << c.wLocal;
        // These records have the stored bit clear, and for them this flag is the opposite of
        // fIsModified.
        EXPECT_EQ(rec.fIsDeletedButModified() != 0, !c.fModified) << std::hex << c.wLocal;
    }
    JnObjRecord rec;
    rec.SetNewObject(1);
    // New without the stored bit means new but deleted; storing the record ends that state.
    EXPECT_TRUE(rec.fIsNewButDeleted());
    rec.SetStored(1);
    EXPECT_FALSE(rec.fIsNewButDeleted());
    rec.ClearLocalFlags();
    EXPECT_EQ(rec.GetLocalFlags(), 0);
}

TEST(ObjectRecord, ModifyPermsOnlyForTheLocalModelsOwnAlias)
{
    TestApplication app;
    JnObjRecord own, library;
    own.surSetSurrogate(Sur(2, 10));
    library.surSetSurrogate(Sur(5, 10));

    // Has to run before the local model below is created: without a model there is no alias to
    // compare with and the flag is simply set.
    JnObjRecord noModel;
    noModel.ModifyPerms();
    EXPECT_TRUE(noModel.fIsPermissionsModified());

    JnLocalMdl mdl;
    mdl.AddModel(2, "OWN", 0);
    own.ModifyPerms();
    // The alias 5 differs from the model's own 2, so the call leaves the library record unmarked.
    library.ModifyPerms();
    EXPECT_TRUE(own.fIsPermissionsModified());
    EXPECT_FALSE(library.fIsPermissionsModified());
}

TEST(ObjectRecord, DeltaSurrogateShiftsOnlyTemporarySurrogates)
{
    JnObjRecord temp, real;
    // A negative surrogate is a temporary one and is shifted: -5 + 100 = 95. A positive one
    // already belongs to a model and stays.
    temp.surSetSurrogate(-5);
    real.surSetSurrogate(Sur(1, 7));
    temp.DeltaSurrogate(100);
    real.DeltaSurrogate(100);
    EXPECT_EQ(temp.surGetSurrogate(), 95);
    EXPECT_EQ(real.surGetSurrogate(), Sur(1, 7));
}

TEST(ObjectRecord, FixChangeIdRepairsNumbersOfAnotherModel)
{
    JnObjRecord rec;
    rec.surSetSurrogate(Sur(3, 40));
    rec.rsurGetChangeNumber() = Sur(5, 9);
    rec.rsurGetUserSur() = Sur(3, 2);
    EXPECT_EQ(rec.fFixChangeID(), 1);
    // The change number came from model 5 while the record belongs to model 3, so it is reset to
    // number 0 under alias 3. The user's surrogate already has alias 3 and is kept, and a second
    // call finds nothing to repair and returns 0.
    EXPECT_EQ(rec.rsurGetChangeNumber(), Sur(3, 0));
    EXPECT_EQ(rec.rsurGetUserSur(), Sur(3, 2));
    EXPECT_EQ(rec.fFixChangeID(), 0);

    JnObjRecord zero;
    zero.surSetSurrogate(Sur(3, 40));
    zero.rsurGetUserSur() = Sur(3, 1);
    // A change number of 0 counts as unset: it is not given the record's alias and does not make
    // the call report a repair.
    EXPECT_EQ(zero.fFixChangeID(), 0);
    EXPECT_EQ(zero.rsurGetChangeNumber(), 0);

    JnObjRecord user;
    user.surSetSurrogate(Sur(3, 40));
    user.rsurGetUserSur() = Sur(4, 1);
    EXPECT_EQ(user.fFixChangeID(), 1);
    EXPECT_EQ(user.rsurGetUserSur(), Sur(3, 0));
}

TEST(ObjectRecord, QualifierAsNameByTypeScopeAndDigits)
{
    struct Case {
        int iType;
        LONG surScope;
        const char* pszName;
        bool fExpected;
    };
    // Type 7 needs no scope, type 6 needs one, and type 15 is refused even with one. The name must
    // consist of digits and be other than "0", so "12 Months" and the empty name fail.
    const Case cases[] = {
        {7, 0, "123", true}, {6, 55, "123", true},       {6, 0, "123", false}, {15, 55, "123", false},
        {7, 0, "0", false},  {7, 0, "12 Months", false}, {7, 0, "", false},    {7, 0, "CUSTNO", false},
    };
    for (const Case& c : cases) {
        JnObjRecord rec;
        rec.SetTypeId(c.iType);
        rec.surSetScopeSur(c.surScope);
        rec.SetName(c.pszName);
        EXPECT_EQ(rec.fHasQualifierAsName() != 0, c.fExpected) << c.iType << " " << c.pszName;
    }
}

TEST(ObjectRecord, ReMaskObjectMapsSurrogatesAndQualifierName)
{
    JnAliasTbl table(9);
    table.SetAlias(1, 4);
    table.SetAlias(0, 0);
    JnObjRecord rec;
    rec.SetTypeId(7);
    rec.surSetSurrogate(Sur(1, 10));
    rec.rsurGetCreateNumber() = Sur(1, 3);
    rec.rsurGetUserSur() = Sur(1, 1);
    rec.surSetScopeSur(Sur(1, 20));
    rec.SetReplacedBy(Sur(1, 30));
    // Type 7 with a name of digits makes the name itself a surrogate in decimal, so it must be
    // remapped like the fields. Here 16777339, alias 1 and number 123, becomes 67108987, alias 4
    // and the same number.
    rec.SetName(std::to_string(Sur(1, 123)).c_str());
    ASSERT_EQ(rec.fReMaskSurs(&table), 1);
    EXPECT_EQ(rec.surGetSurrogate(), Sur(4, 10));
    EXPECT_EQ(rec.rsurGetCreateNumber(), Sur(4, 3));
    // Never set, so it must stay 0 and not pick up the new alias.
    EXPECT_EQ(rec.rsurGetChangeNumber(), 0);
    EXPECT_EQ(rec.rsurGetUserSur(), Sur(4, 1));
    EXPECT_EQ(rec.surGetScopeSur(), Sur(4, 20));
    EXPECT_EQ(rec.surGetReplacedBy(), Sur(4, 30));
    EXPECT_STREQ(rec.pszGetName(), std::to_string(Sur(4, 123)).c_str());
    EXPECT_EQ(rec.lGetPropertyDiskAddress(), -1);
}

TEST(ObjectRecord, ReMaskTripleMapsItsReferenceFields)
{
    JnAliasTbl table(9);
    table.SetAlias(2, 6);
    JnObjRecord rec(RT_TRIPLE);
    rec.surSetSurrogate(Sur(2, 1));
    rec.surSetSourceSur(Sur(2, 2));
    rec.surSetTargetSur(Sur(2, 3));
    rec.SetLevelSur(Sur(2, 4));
    // -1 is not a surrogate of any model, so remapping must pass it through and not look up an
    // alias for it.
    rec.SetLanguageSur(-1);
    rec.SetVarientSur(Sur(2, 5));
    rec.SetTrgSrcSur(Sur(2, 6));
    rec.SetModDate(Sur(2, 7)); // not a reference: stays
    ASSERT_EQ(rec.fReMaskSurs(&table), 1);
    EXPECT_EQ(rec.surGetSourceSur(), Sur(6, 2));
    EXPECT_EQ(rec.surGetTargetSur(), Sur(6, 3));
    EXPECT_EQ(rec.surGetLevelSur(), Sur(6, 4));
    EXPECT_EQ(rec.surGetLanguageSur(), -1);
    EXPECT_EQ(rec.surGetVarientSur(), Sur(6, 5));
    // This getter returns what SetTrgSrcSur stored, not the two-byte type set by SetTrgSrcType.
    EXPECT_EQ(rec.surGetTrgSrcType(), Sur(6, 6));
    EXPECT_EQ(rec.GetModDate(), Sur(2, 7));
}

TEST(ObjectRecord, ReMaskStopsAtAnUnmappedAliasKeepingEarlierFields)
{
    JnAliasTbl table(9);
    table.SetAlias(1, 4);
    JnObjRecord rec(RT_TRIPLE);
    rec.surSetSurrogate(Sur(1, 1));
    rec.surSetSourceSur(Sur(1, 2));
    rec.surSetTargetSur(Sur(3, 3)); // alias 3 has no mapping
    rec.SetLevelSur(Sur(1, 4));
    // The fields are mapped in order and the first unmapped alias ends the work without undoing
    // anything. Surrogate and source already carry alias 4, while target and level keep their old
    // ones, so after a 0 the record is half mapped and must not be used as if untouched.
    EXPECT_EQ(rec.fReMaskSurs(&table), 0);
    EXPECT_EQ(rec.surGetSurrogate(), Sur(4, 1));
    EXPECT_EQ(rec.surGetSourceSur(), Sur(4, 2));
    EXPECT_EQ(rec.surGetTargetSur(), Sur(3, 3));
    EXPECT_EQ(rec.surGetLevelSur(), Sur(1, 4));
}

TEST(ObjectRecord, ReMaskWithoutTableReportsSourceAndLine)
{
    // Collects the failed assertions so that the test can go on and compare them in the order of
    // the calls.
    AssertRecorder asserts;
    JnObjRecord obj, trp(RT_TRIPLE);
    EXPECT_EQ(obj.fReMaskSurs(nullptr), 0);
    EXPECT_EQ(obj.fReMaskObj(nullptr), 0);
    EXPECT_EQ(trp.fReMaskTrpl(nullptr), 0);
    // Three calls give three failures, so fReMaskSurs stops at its own check and does not go on to
    // report a second one from the method for the record type.
    ASSERT_EQ(asserts.failures().size(), 3u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Object\\Object");
    EXPECT_EQ(asserts.failures()[0].iLine, 78);
    EXPECT_EQ(asserts.failures()[1].iLine, 124);
    EXPECT_EQ(asserts.failures()[2].iLine, 100);
}

namespace {
// The handler is a plain function and cannot capture, so the count is kept in a global that each
// case resets.
int g_nRefused = 0;
void CountRefusal(const char*, int, const char*) { ++g_nRefused; }

TEST(ObjectRecord, ATriplesSettersRefuseAnObjectRecordAndLeaveItsNameWhole)
{
    // A 32-character name: the date stamp of a triple lies on characters 18 to 21.
    const char szName[] = "OLE_XSIZE_CONTAINER_OF_THE_SHAPE";
    // The name fills all 32 characters from offset 37 on, so a triple's field written by mistake
    // must hit it: the verb at 41 would land on characters 4 and 5, the sequence number at 65 on
    // 28 to 31. A shorter name could miss the damage.
    ASSERT_EQ(std::strlen(szName), 32u);
    RyAssertHandler pfnOld = RySetAssertHandler(CountRefusal);
    struct Case {
        const char* pszWhat;
        void (*pfnSet)(JnObjRecord&);
    } cases[] = {
        {"modification date", [](JnObjRecord& r) { r.SetModDate(0x0A0B0C0D); }},
        {"sequence number", [](JnObjRecord& r) { r.SetSeqNo(0x2A2B2C2D); }},
        {"level", [](JnObjRecord& r) { r.SetLevelSur(0x61626364); }},
        {"verb", [](JnObjRecord& r) { r.SetVerbId(0x0809); }},
        {"target's source", [](JnObjRecord& r) { r.SetTrgSrcSur(0x1A1B1C1D); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnObjRecord object;
        object.SetName(szName);
        g_nRefused = 0;
        c.pfnSet(object);
        EXPECT_EQ(g_nRefused, 1);
        EXPECT_STREQ(object.pszGetName(), szName);
        // A triple's record takes the field.
        JnObjRecord triple(RT_TRIPLE);
        uint8_t abBefore[JnObjRecord::kRecordLen], abAfter[JnObjRecord::kRecordLen];
        triple.ToBytes(abBefore);
        c.pfnSet(triple);
        triple.ToBytes(abAfter);
        // Still 1 from the object above, so the setter raised no refusal on the triple.
        EXPECT_EQ(g_nRefused, 1);
        // Some byte must differ, which rules out a setter that silently does nothing for triples
        // as well.
        EXPECT_NE(std::memcmp(abBefore, abAfter, sizeof abBefore), 0);
    }
    // The handler is shared by the whole process; left in place, it would swallow failed
    // assertions in the tests that follow.
    RySetAssertHandler(pfnOld);
}
} // namespace
