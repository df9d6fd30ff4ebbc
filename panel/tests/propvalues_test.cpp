// Property values of every type: text, raw and stored forms, the text conventions of fonts,
// keys, colours, verbs and terminal attributes, surrogate mapping on reading, and damaged
// stored data.
#include "panel/prop/jnpropset.h"
#include "panel/prop/jnsvalues.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnembedobjstr.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryguidtemp.h"
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnplainlargeprop.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
// The braces build the string from a list of characters, so zero bytes are kept and the length is
// always 2. The low byte comes first: -3 gives FD FF.
std::string Le16(int i) { return {static_cast<char>(i & 0xFF), static_cast<char>((i >> 8) & 0xFF)}; }
// Low byte first, four bytes, as the stored forms hold their 32-bit numbers. Surrogates, offsets
// and the length counts of long texts are all written with it.
std::string Le32(LONG l)
{
    // Going through the unsigned type keeps the top shift free of sign bits: -12 gives F4 FF FF
    // FF.
    auto u = static_cast<uint32_t>(l);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>(u >> 24)};
}

// Key codes without their modifier bits. The tests show Shift as 0x4000 and Ctrl as 0x8000 added
// on top, so "Ctrl+F1" is 0x8070. F9 is left out, and a test relies on its being refused.
const JnEnumList kKeys = {{0x70, "F1"}, {0x74, "F5"}, {0x0D, "Enter"}};
// The first entry has value 0, so a fresh enum value reads as "Plain". The test that refuses
// "Flat" depends on that.
const JnEnumList kStyles = {{0, "Plain"}, {1, "Raised"}, {2, "Sunken"}};

// Fixture for single values: Make creates one by type number, Text and Saved give its two outer
// forms, and Load feeds it bytes from a file. Values are stored through JnFileDesc, so both
// directions go through files in m_dir.
class PropValueTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_pOwner = NewObj("Customer");
        m_pProp = std::make_unique<JnPlainLargeProperty>(LP_PANEL, m_pOwner);
    }
    // The property goes first, because it was built on m_pOwner, which belongs to the model that
    // the base class then tears down.
    void TearDown() override
    {
        m_pProp.reset();
        ModelTest::TearDown();
    }
    std::unique_ptr<JnStoreValue> Make(int iType)
    {
        // Every type other than PVT_KEYCODE is handed the style list, including those that have no
        // use for a list.
        const JnEnumList* pList = iType == PVT_KEYCODE ? &kKeys : &kStyles;
        return std::unique_ptr<JnStoreValue>(pkCreateStoreValue(iType, pList));
    }
    static std::string Text(const JnStoreValue& value)
    {
        int iLen = value.iGetTextLength();
        if (iLen < 0) return "<none>";
        // One byte more than the length, for the closing zero. The vector starts out zeroed, so
        // the buffer is a valid string even if the copy writes nothing.
        std::vector<char> buf(static_cast<size_t>(iLen) + 1);
        if (!value.fCopyStringValue(buf.data())) return "<fail:" + std::string(buf.data()) + ">";
        return buf.data();
    }
    std::string Saved(JnStoreValue& value, int iExpect = 1)
    {
        std::string strPath = m_dir.File("value.bin");
        JnFileDesc file;
        EXPECT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        EXPECT_EQ(value.fSave(file), iExpect);
        // The file has to be closed before it is read back, so that no written bytes are still
        // waiting in a buffer.
        file.Close();
        return ReadFileBytes(strPath);
    }
    // fLoad of the bytes, and whether it read them all.
    int Load(JnStoreValue& value, const std::string& strBytes, JnLargeProperty* pProp, bool* pfAll = nullptr)
    {
        std::string strPath = m_dir.File("in.bin");
        WriteFileBytes(strPath, strBytes);
        JnFileDesc file;
        EXPECT_TRUE(file.fOpen(strPath.c_str(), "rb"));
        int iResult = value.fLoad(file, pProp);
        // A position short of the end means that the value left bytes unread. In a property set
        // those bytes would be taken for the start of the next entry.
        if (pfAll) *pfAll = file.Where() == file.iGetLength();
        return iResult;
    }
    // Makes an object with a surrogate chosen by the test, which may lie in a library model. Tests
    // need this wherever the expected bytes or mappings name an exact surrogate.
    JnObj* MakeStored(JnObjType* pType, LONG sur, const char* pszName)
    {
        JnObjRecord record(RT_OBJECT);
        record.SetTypeId(pType->iGetId());
        record.surSetSurrogate(sur);
        record.SetName(pszName);
        record.SetStored(1);
        auto* pObj = new JnObj(record);
        pObj->SetConnected(1);
        // Comes last, when the surrogate, name and flags are already set, so the type's model
        // receives a finished object.
        pObj->pkGetObjType()->JnLocalMdl(pObj);
        return pObj;
    }

    TempDir m_dir;
    JnObj* m_pOwner = nullptr;
    // Passed to fLoad as the property being read. It sits on an object of the own model; the
    // mapping test builds a separate one on a library object.
    std::unique_ptr<JnPlainLargeProperty> m_pProp;
};
} // namespace

// Each case runs text to value to text, then to bytes, then from the bytes into a second value,
// and finally by direct copy into a third. Text and bytes are compared with fixed expectations, so
// an error made in both saving and loading cannot cancel itself out.
TEST_F(PropValueTest, EveryTypeGoesThroughItsTextAndStoredFormsAndBack)
{
    JnVerb* pVerb = JnAppMetaData()->Verbs().Find(26);
    ASSERT_NE(pVerb, nullptr);
    // The fixed surrogate 0x51 makes the stored bytes of the PVT_OBJECT case predictable.
    JnObj* pStored = MakeStored(pk_TYPE_Entity, Sur(kOwn, 0x51), "ORDER");
    std::string strOrder = std::string("ENT:ORDER");
    struct Case {
        int iType;
        const char* pszIn;
        std::string strText; // the text form after reading pszIn
        std::string strBytes;
    };
    // Text and stored order can differ: "23,-7,4" is element type, surrogate, offset, but the
    // bytes hold type, kind, offset 4, then surrogate -7. Text counts include the closing zero, so
    // "Name" stores 5. Colours keep red in the lowest byte: 1,2,3 is 0x030201. A verb is read as
    // decimal 26 and shown as hexadecimal 1a.
    const Case cases[] = {
        {PVT_INTEGER, "-12", "-12", Le32(-12)},
        {PVT_POINT, "-3,7", "-3,7", std::string("\xFD\xFF\x07\x00", 4)},
        {PVT_SIZE, "640,480", "640,480", Le16(640) + Le16(480)},
        {PVT_COLOUR, "1,2,3", "1,2,3", Le32(0x030201)},
        {PVT_TEXT, "Name", "Name", Le16(5) + std::string("Name", 5)},
        {PVT_ELEMID, "23,-7,4", "23,-7,4", Le16(23) + Le16(0) + Le32(4) + Le32(-7)},
        {PVT_ENUM, "sunken", "Sunken", Le32(2)},
        {PVT_RICHTEXT, "plain words", "plain words", Le16(12) + std::string("plain words", 12)},
        {PVT_VERB, "26", "1a", Le32(26)},
        {PVT_ENV, "1,2,3", "1,2,3", Le32(1) + Le32(2) + Le32(3)},
        {PVT_ELEMTYPES, "23,,37", "23,37", Le16(2) + Le16(23) + Le16(37)},
        {PVT_XCOORD, "15", "15", Le32(15)},
        {PVT_YCOORD, "16", "16", Le32(16)},
        {PVT_KEYCODE, "ctrl+f1", "Ctrl+F1", Le32(0x8070)},
        {PVT_ARRAYINT, "1,-2,3", "1,-2,3", Le16(3) + Le32(1) + Le32(-2) + Le32(3)},
        {PVT_ARRAYINT, "", "", Le16(0)},
        {PVT_NPTCTRLS, "fe,ab", "AB,FE", Le32(1) + Le32(0) + Le32(0) + Le32(1) + std::string(24, '\0')},
        {PVT_DSPATTR, "ul,ri", "RI,UL", Le16(0) + Le16(1) + Le16(0) + Le16(1) + std::string(12, '\0')},
        {PVT_BLOB, "", "", std::string(4, '\0')},
        {PVT_LARGETEXT, "Long", "Long", Le32(5) + std::string("Long", 5)},
        {PVT_OBJECT, strOrder.c_str(), "Entity: ORDER", Le16(pk_TYPE_Entity->iGetId()) + Le32(Sur(kOwn, 0x51))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.iType << " \"" << c.pszIn << "\"");
        auto pValue = Make(c.iType);
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->eGetType(), c.iType);
        EXPECT_TRUE(pValue->fSetValue(c.pszIn));
        EXPECT_EQ(Text(*pValue), c.strText);
        std::string strBytes = Saved(*pValue);
        EXPECT_EQ(strBytes, c.strBytes);

        // The new instance has to bring the enum list along: the bytes hold only the number 2, and
        // "Sunken" can come only from the list.
        auto pBack = std::unique_ptr<JnStoreValue>(pValue->CreateSvInstance());
        bool fAll = false;
        EXPECT_EQ(Load(*pBack, strBytes, m_pProp.get(), &fAll), 1);
        EXPECT_TRUE(fAll) << "the read takes exactly the stored bytes";
        EXPECT_EQ(Text(*pBack), c.strText);

        auto pCopy = std::unique_ptr<JnStoreValue>(pValue->CreateSvInstance());
        EXPECT_TRUE(pCopy->fSetFromValue(*pValue));
        EXPECT_EQ(Saved(*pCopy), c.strBytes) << "a copy stores the same";
    }
    EXPECT_EQ(pStored->pkGetObjType(), pk_TYPE_Entity);
    // A reference names its type either by the short code or by the full type name, and both lead
    // to the same object.
    EXPECT_EQ(pobjParseObjectReference("ENT:ORDER"), pStored);
    EXPECT_EQ(pobjParseObjectReference("Entity:order"), pStored) << "by type name, regardless of case";
    EXPECT_EQ(pobjParseObjectReference("ENT:OTHER"), nullptr);

    // Numbers without a value class give null, not some default value, so callers of
    // pkCreateStoreValue have to check the result.
    for (int iType : {1, 2, 8, 14, 26, -1}) EXPECT_EQ(pkCreateStoreValue(iType), nullptr) << iType;
    for (int iType : {3, 4, 18, 19}) EXPECT_TRUE(Make(iType)->fIsCoordinate()) << iType;
    for (int iType : {0, 5, 12}) EXPECT_FALSE(Make(iType)->fIsCoordinate()) << iType;
}

TEST_F(PropValueTest, RawFormsAndValuesWithoutAText)
{
    JnSvPoint point;
    EXPECT_EQ(point.fSetValue("5"), 1) << "one number read; the second keeps its value";
    EXPECT_EQ(point.fSetValue("x"), 0);
    JnSvPair pair;
    // The pair is still 5,0 after the refused "x", so text without a number leaves the value as it
    // was.
    ASSERT_TRUE(point.fCopyValue(&pair));
    EXPECT_EQ(pair.a, 5);
    EXPECT_EQ(pair.b, 0);

    JnSvLink link;
    EXPECT_FALSE(link.fSetValue("1,2"));
    // A negative length says that the type has no text form at all, which differs from an empty
    // text of length 0.
    EXPECT_EQ(link.iGetTextLength(), -1);
    link.SetList({{1, -2}, {300, 4}});
    // A 16-bit count, then two 16-bit numbers per pair: 2 + 2 * 4 = 10 bytes.
    EXPECT_EQ(Saved(link), Le16(2) + Le16(1) + Le16(-2) + Le16(300) + Le16(4));

    JnSvJnObj none;
    EXPECT_EQ(Text(none), "<fail:No Object>");
    // An empty reference can still be stored, as type 0 and surrogate 0, although its text copy
    // reports failure.
    EXPECT_EQ(Saved(none), Le16(0) + Le32(0));
    JnSvJnVerb noVerb;
    EXPECT_EQ(Text(noVerb), "<fail:No Verb>");
    // Text input accepts an unknown id and ends up with no verb, whereas loading the same id from
    // stored data fails, as the surrogate test shows.
    EXPECT_EQ(noVerb.fSetValue("99999"), 1) << "an unknown id gives no verb";
    EXPECT_EQ(noVerb.pkGetVerb(), nullptr);

    JnSvDspAttr attr;
    attr.SetWord(0, -1);
    // Words are stored in 16 bits, so reading has to extend the sign: -300 is stored as D4 FE and
    // would come back as 65236 without it.
    attr.SetWord(9, -300);
    std::string strBytes = Saved(attr);
    JnSvDspAttr back;
    ASSERT_EQ(Load(back, strBytes, m_pProp.get()), 1);
    EXPECT_EQ(back.lGetWord(0), -1);
    EXPECT_EQ(back.lGetWord(9), -300);
    // Filled with 9 so that an entry the copy did not write would show up in the comparison.
    LONG alFlags[5] = {9, 9, 9, 9, 9};
    attr.fSetValue("HI,BL");
    ASSERT_TRUE(attr.fCopyValue(alFlags));
    EXPECT_EQ(std::vector<LONG>(alFlags, alFlags + 5), (std::vector<LONG>{0, 1, 0, 0, 1}));

    JnSvArrayInt array;
    array.fSetValue("4,,6");
    // Two commas make room for three entries; 4 and 6 fill the first two. PVT_ELEMTYPES differs:
    // "23,,37" stores a count of 2.
    EXPECT_EQ(array.GetList(), (std::vector<LONG>{4, 6, 0})) << "an empty part is skipped, the last entry stays 0";

    JnSvJnEnv env;
    EXPECT_EQ(env.GetEnv().surLevel, mdl().CurrentLevelId()) << "a new scope is the current one";
    EXPECT_EQ(env.GetEnv().surVariant, mdl().CurrentFlavorId());
}

TEST_F(PropValueTest, BlobsStoreTheirNameAndTheContentOfTheirTemporaryFile)
{
    JnSvBlob blob;
    ASSERT_TRUE(blob.fSetValue("missing.bin"));
    RyString strPath;
    ASSERT_TRUE(RyGetGuidTempFileName("missing.bin", strPath));
    // Setting the value only records the name. A file left under the same temporary name would add
    // content to the saved bytes, so it is removed first.
    std::remove(strPath.c_str());
    // A missing temporary file is not an error: the save succeeds, with the name (11 characters
    // and a zero, so 12) and a content length of 0.
    EXPECT_EQ(Saved(blob), Le32(12) + std::string("missing.bin", 12) + Le32(0));
}

TEST_F(PropValueTest, TextFormsOfFontsKeysColoursVerbsAndTerminalCodes)
{
    // iAccepted is the result of fSetValue and strText is what the value shows afterwards. The two
    // are separate: a refused text can still leave something to show, as "Flat" leaves "Plain".
    struct Case {
        int iType;
        const char* pszIn;
        int iAccepted;
        std::string strText;
    };
    // Output follows a fixed order and spelling, not the input: Shift comes before Ctrl, "VNE"
    // brings "VN" with it, and "(Ansi)" is dropped. A lone colour number is a system colour, while
    // three numbers are red, green and blue. A font text that cannot be read is accepted and gives
    // an empty text.
    const Case cases[] = {
        {PVT_FONT, "BoldItalic 10 'Arial'  (Greek)", 1, "BoldItalic 10 'Arial'  (Greek)"},
        {PVT_FONT, "Regular 8 'Courier New'", 1, "Regular 8 'Courier New'"},
        {PVT_FONT, "Italic 12 'Times' (Ansi)", 1, "Italic 12 'Times'"},
        {PVT_FONT, "garbage", 1, ""},
        {PVT_KEYCODE, "Ctrl+Shift+F5", 1, "Shift+Ctrl+F5"},
        {PVT_KEYCODE, "Shift+", 0, "<none>"},
        {PVT_KEYCODE, "Ctrl+F9", 0, "<none>"},
        {PVT_KEYCODE, "enter", 1, "Enter"},
        {PVT_COLOUR, "255,0,0", 1, "255,0,0"},
        {PVT_COLOUR, "15", 1, "15 (ButtonFace)"},
        {PVT_COLOUR, "none", 1, "0,0,0"},
        {PVT_NPTCTRLS, "vne", 1, "VN,VNE"},
        {PVT_NPTCTRLS, "", 1, ""},
        {PVT_DSPATTR, "cs hi", 1, "HI,CS"},
        {PVT_ENUM, "RAISED", 1, "Raised"},
        {PVT_ENUM, "Flat", 0, "Plain"},
        {PVT_VERB, "1a", 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.iType << " \"" << c.pszIn << "\"");
        auto pValue = Make(c.iType);
        EXPECT_EQ(pValue->fSetValue(c.pszIn), c.iAccepted);
        EXPECT_EQ(Text(*pValue), c.strText);
    }

    JnSvFont font;
    font.fSetValue("BoldItalic 10 'Arial'  (Greek)");
    EXPECT_EQ(font.GetFont().lfWeight, 700);
    EXPECT_EQ(font.GetFont().lfItalic, 1);
    EXPECT_EQ(font.GetFont().lfCharSet, 161);
    // 10 points at 96 dots per inch is 10 * 96 / 72 = 13.3 pixels. The minus sign is the Windows
    // convention for character height as opposed to cell height.
    EXPECT_EQ(font.GetFont().lfHeight, -13);
    EXPECT_STREQ(font.GetFont().lfFaceName, "Arial");
    std::string strBytes = Saved(font);
    // Five 16-bit numbers, eight single bytes and a face name of fixed width: 10 + 8 + 32 = 50.
    ASSERT_EQ(strBytes.size(), 50u);
    EXPECT_EQ(strBytes.substr(0, 10), Le16(-13) + Le16(0) + Le16(0) + Le16(0) + Le16(700));
    // The first byte is the italic flag and the fourth the character set: A1 is 161, the Greek
    // set.
    EXPECT_EQ(strBytes.substr(10, 8), std::string("\x01\x00\x00\xA1\x00\x00\x00\x00", 8));
    EXPECT_EQ(strBytes.substr(18, 6), std::string("Arial\0", 6));

    // Fills the whole 32-byte name field and leaves no closing zero. The load has to give up the
    // last character to end the string.
    std::string strLong = strBytes.substr(0, 18) + std::string(32, 'W');
    JnSvFont back;
    ASSERT_EQ(Load(back, strLong, m_pProp.get()), 1);
    EXPECT_EQ(std::string(back.GetFont().lfFaceName), std::string(31, 'W')) << "no zero byte: 31 characters";

    JnSvKeyCode key(&kKeys);
    key.fSetValue("Shift+");
    // The refused text still leaves its modifier in the value, with no key code beside it.
    EXPECT_EQ(key.lGetValue(), 0x4000);

    JnSvColour colour;
    // MakeSysColor marks the number as a system colour index. That mark is why the text is an
    // index with a name and not three colour parts.
    colour.SetValue(static_cast<LONG>(RySysColorSupport::MakeSysColor(5)));
    EXPECT_EQ(Text(colour), "5 (Window)");

    JnSvJnVerb verb;
    verb.SetVerb(JnAppMetaData()->Verbs().Find(26));
    EXPECT_EQ(Text(verb), "1a");
    // The text form of a verb does not survive a round trip: 26 is written as hexadecimal "1a",
    // and decimal reading stops at the letter, leaving 1.
    verb.fSetValue(Text(verb).c_str());
    EXPECT_EQ(verb.pkGetVerb(), JnAppMetaData()->Verbs().Find(1)) << "read back as decimal";

    // The entry without text comes first and has the same value, so the lookup meets it before
    // "One". It has to report the entry and carry on.
    JnEnumList broken = {{1, nullptr}, {1, "One"}};
    JnSvEnum value(&broken);
    value.SetValue(1);
    // Has to exist before Text is called, since it collects the assertions raised from here on.
    // Text asks for the length and then copies, so the test does not fix the number of reports.
    AssertRecorder failures;
    EXPECT_EQ(Text(value), "One");
    ASSERT_FALSE(failures.failures().empty());
    for (const auto& f : failures.failures()) EXPECT_EQ(f.strSource, "Src\\Prop\\Prpvals2");
}

// A stored surrogate is relative to the model of the property's owner. A positive one carries an
// alias that the owner's table turns into a model, a negative one is added to the property's
// shift, and an alias without an entry makes the load fail.
TEST_F(PropValueTest, SurrogatesReadFromALibraryPropertyAreMappedAndShifted)
{
    // Library 3 numbers library 5 as its model 2.
    AddLibrary(3, "LIB3");
    AddLibrary(5, "LIB5");
    JnAliasTbl* pTable = mdl().pInitAliasTbl(3);
    pTable->SetAlias(2, 5);
    pTable->SetAlias(3, 3);
    // The owner lies in library 3, and that selects the alias table the property uses. An owner in
    // the own model would not get this mapping.
    JnObj* pLibOwner = MakeStored(pk_TYPE_Panel, Sur(3, 1), "LIBPANEL");
    JnPlainLargeProperty prop(LP_PANEL, pLibOwner);
    ASSERT_EQ(prop.pGetAliasTbl(), pTable);
    prop.SurrogateShift() = Sur(kOwn, 100);
    JnObj* pTarget = MakeStored(pk_TYPE_Entity, Sur(5, 0x10), "TARGET");
    // Number 95 is where the stored surrogate -5 lands with a shift of 100: 100 - 5 = 95.
    JnObj* pRenumbered = MakeStored(pk_TYPE_Entity, Sur(kOwn, 95), "RENUMBERED");
    std::string strEnt = Le16(pk_TYPE_Entity->iGetId());

    JnSvPElemId elem;
    ASSERT_EQ(Load(elem, Le16(23) + Le16(1) + Le32(-4) + Le32(Sur(2, 7)), &prop), 1);
    // Alias 2 becomes model 5 and the number 7 is kept. The offset -4 is negative too, but it is
    // no surrogate and stays unshifted.
    EXPECT_EQ(elem.GetRef().id.lGetValue(), Sur(5, 7));
    EXPECT_EQ(elem.GetRef().id.lGetOffset(), -4);
    EXPECT_EQ(elem.GetRef().id.iGetKind(), 1);
    ASSERT_EQ(Load(elem, Le16(23) + Le16(1) + Le32(-4) + Le32(-20), &prop), 1);
    EXPECT_EQ(elem.GetRef().id.lGetValue(), Sur(kOwn, 80)) << "a negative surrogate is shifted";
    EXPECT_EQ(Load(elem, Le16(23) + Le16(1) + Le32(-4) + Le32(Sur(9, 7)), &prop), 0) << "alias 9 has no mapping";

    JnSvJnObj obj;
    ASSERT_EQ(Load(obj, strEnt + Le32(Sur(2, 0x10)), &prop), 1);
    EXPECT_EQ(obj.pobjGetObj(), pTarget);
    ASSERT_EQ(Load(obj, strEnt + Le32(-5), &prop), 1);
    EXPECT_EQ(obj.pobjGetObj(), pRenumbered);
    EXPECT_EQ(Load(obj, strEnt + Le32(Sur(2, 0x11)), &prop), 0) << "no such object";
    EXPECT_EQ(Load(obj, Le16(250) + Le32(Sur(2, 0x10)), &prop), 0) << "no such type";
    EXPECT_EQ(Load(obj, strEnt + Le32(Sur(9, 0x10)), &prop), 0) << "a failed mapping";

    JnSvJnVerb verb;
    EXPECT_EQ(Load(verb, Le32(26), &prop), 1);
    EXPECT_EQ(Load(verb, Le32(99999), &prop), 0) << "a verb not in the metamodel";

    JnSvJnEnv env;
    ASSERT_EQ(Load(env, Le32(Sur(2, 1)) + Le32(7) + Le32(0), &prop), 1);
    EXPECT_EQ(env.GetEnv().surLevel, Sur(5, 1));
    // The stored language 7 names no model of its own, so it is completed from the level, which
    // has already been mapped to model 5. The variant 0 stays 0.
    EXPECT_EQ(env.GetEnv().surLanguage, Sur(5, 7)) << "the language takes the level's model";
    EXPECT_EQ(env.GetEnv().surVariant, 0);
    EXPECT_EQ(Load(env, Le32(Sur(9, 1)) + Le32(0) + Le32(0), &prop), 0);

    AssertRecorder failures;
    // Without a property nothing can be mapped, so the load fails and raises one assertion, even
    // though the data itself is complete.
    EXPECT_EQ(Load(env, Le32(1) + Le32(2) + Le32(3), nullptr), 0);
    ASSERT_EQ(failures.failures().size(), 1u);
    EXPECT_EQ(failures.failures()[0].strSource, "Src\\Prop\\Jnev");
    EXPECT_EQ(failures.failures()[0].iLine, 83);
}

TEST_F(PropValueTest, DamagedStoredValuesFailWithoutReadingPastTheirData)
{
    // A set of every type, as a panel element holds them.
    JnPropSet set(m_pOwner, 0);
    // The set below refers to this object by name. Without it "ENT:ORDER" would find nothing to
    // refer to.
    MakeStored(pk_TYPE_Entity, Sur(kOwn, 0x51), "ORDER");
    struct Prop {
        int iType;
        const char* pszText;
    };
    const Prop props[] = {
        {0, "1"},      {3, "1,2"},        {4, "3,4"},    {5, "1,2,3"}, {6, "t"},      {7, "Bold 9 'Arial'"},
        {9, "23,5,6"}, {11, "ENT:ORDER"}, {13, "rich"},  {15, "26"},   {16, "1,2,3"}, {17, "23,37"},
        {18, "7"},     {19, "8"},         {21, "1,2,3"}, {22, "AB"},   {23, "HI"},    {25, "large"},
    };
    int iId = 1;
    for (const Prop& p : props) {
        ASSERT_TRUE(set.fAddProperty(iId, p.iType, 0)) << p.iType;
        set.fSetPropertyValue(iId, p.pszText);
        ++iId;
    }
    std::string strPath = m_dir.File("set.bin");
    {
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        ASSERT_TRUE(set.fSave(file, 5));
    }
    std::string strBytes = ReadFileBytes(strPath);
    // Every call reads into a new set, so nothing from an earlier, partly read input can affect
    // the next result.
    auto LoadSet = [&](const std::string& strIn) {
        WriteFileBytes(strPath, strIn);
        JnFileDesc file;
        EXPECT_TRUE(file.fOpen(strPath.c_str(), "rb"));
        JnPropSet back(m_pOwner, 0);
        return back.fLoad(file, 5, m_pProp.get());
    };
    // The complete data has to load first; otherwise the failures expected from the shortened
    // copies would prove nothing.
    ASSERT_EQ(LoadSet(strBytes), 1);
    // Cuts at every length from 0 up to one byte short, so the data ends inside each count, number
    // and text of the set at some point.
    for (size_t n = 0; n < strBytes.size(); ++n) EXPECT_EQ(LoadSet(strBytes.substr(0, n)), 0) << "cut at " << n;

    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(72);
    for (int i = 0; i < 200; ++i) {
        std::string strNoise(static_cast<size_t>(random() % 200), '\0');
        for (char& c : strNoise) c = static_cast<char>(random());
        // The result is ignored because noise may happen to form a valid set. What counts is that
        // reading it ends without a crash.
        LoadSet(strNoise);
    }

    // Counts that point past the end of the data.
    for (int iType : {PVT_LINK, PVT_ELEMTYPES, PVT_ARRAYINT}) {
        auto pValue = Make(iType);
        // Announces 65535 entries with only four bytes behind the count.
        EXPECT_EQ(Load(*pValue, Le16(0xFFFF) + Le32(1), m_pProp.get()), 0) << iType;
        // Two entries need at least 4 bytes, even for the 16-bit element types, and only 3 follow,
        // so the data ends inside an entry.
        EXPECT_EQ(Load(*pValue, Le16(2) + std::string(3, '\0'), m_pProp.get()), 0) << iType;
    }
}

namespace {
// Fixture for references inside texts. The field is called "Amount" but is linked to a name object
// "Amount Due", so a test can tell whether a text shows the object's own name or its display name.
class EmbedTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        // The store is shared by the whole process and keeps records about model objects. It is
        // reset here and again before the model goes, so no record outlives its objects.
        JnPnlObjStore::ResetPnlObjStore();
        m_pAmount = NewObj("Amount", pk_TYPE_Field);
        m_pName = NewObj("Amount Due", pk_TYPE_Name);
        NewTrp(m_pAmount, pk_VERB_FldNameNme, m_pName);
    }
    void TearDown() override
    {
        JnPnlObjStore::ResetPnlObjStore();
        StoreModelTest::TearDown();
    }
    std::string Hex(LONG sur)
    {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%x", static_cast<unsigned>(sur));
        return sz;
    }
    // The stored form of a reference: backspace, type code, colon, surrogate in lower-case
    // hexadecimal without leading zeros, backspace. A surrogate, unlike a name, still fits after
    // the object is renamed.
    std::string StoredRef(const char* pszType, LONG sur) { return "\b" + std::string(pszType) + ":" + Hex(sur) + "\b"; }

    JnObj* m_pAmount = nullptr;
    JnObj* m_pName = nullptr;
};
} // namespace

// The embedded form holds type and name as typed, the stored form the surrogate, and the display
// form the object's display name. Text that looks like a reference but resolves to nothing passes
// through all three unchanged.
TEST_F(EmbedTest, ReferencesInTheThreeForms)
{
    std::string strRef = StoredRef("FLD", m_pAmount->surGetSurrogate());
    struct Case {
        const char* pszEmbedded;
        std::string strStored;
        std::string strDisplay;
        int iRefs;
    };
    // A space after the colon is dropped, but one before the closing bracket counts as part of the
    // name, so no object is found. The type code keeps the case in which it was typed, even in the
    // stored form.
    const Case cases[] = {
        {"Total for <FLD:Amount>", "Total for " + strRef, "Total for Amount Due", 1},
        {"Total for <FLD: Amount>", "Total for " + strRef, "Total for Amount Due", 1},
        {"Total for <FLD:Amount >", "Total for <FLD:Amount >", "Total for <FLD:Amount >", 0},
        {"a < b", "a < b", "a < b", 0},
        {"<XYZ:Amount> and <FLD:Nothing>", "<XYZ:Amount> and <FLD:Nothing>", "<XYZ:Amount> and <FLD:Nothing>", 0},
        {"<fld:amount>!", StoredRef("fld", m_pAmount->surGetSurrogate()) + "!", "Amount Due!", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEmbedded);
        JnEmbedObjStr str(c.pszEmbedded);
        EXPECT_EQ(str.iGetRefCount(), c.iRefs);
        EXPECT_EQ(str.GetStored().str(), c.strStored);
        EXPECT_EQ(str.GetDisplay().str(), c.strDisplay);
        JnEmbedObjStr back;
        back.SetWithStored(c.strStored.c_str(), nullptr, 0);
        EXPECT_EQ(back.GetStored().str(), c.strStored) << "the stored form reads back unchanged";
    }
    JnEmbedObjStr str("Total for <fld: Amount>");
    // The embedded form is rebuilt from the parsed reference: the space is gone, while the
    // lower-case code stays. GetObjEmbeddedRef below starts from the object instead and writes
    // "FLD".
    EXPECT_EQ(str.GetEmbedded().str(), "Total for <fld:Amount>");
    JnContainer<JnObj> objects;
    str.FetchReferencedObjects(objects);
    ASSERT_EQ(objects.iGetLength(), 1);
    EXPECT_EQ(objects.PeekHead(), m_pAmount);

    RyString strOut;
    GetObjEmbeddedRef(m_pAmount, strOut);
    EXPECT_EQ(strOut.str(), "<FLD:Amount>");
    EXPECT_STREQ(pszGetObjDisplayName(m_pAmount, strOut), "Amount Due");
    EXPECT_EQ(pkFindObjTypeByName("field"), pk_TYPE_Field);
    EXPECT_EQ(pkFindObjTypeByName(nullptr), nullptr);
}

TEST_F(EmbedTest, MissingObjectsLongTextsAndDamagedReferences)
{
    std::string strGone = "Was " + StoredRef("FLD", Sur(kOwn, 0x777)) + " here";
    JnEmbedObjStr gone;
    gone.SetWithStored(strGone.c_str(), nullptr, 0);
    EXPECT_EQ(gone.GetStored().str(), strGone) << "a reference to a deleted object survives";
    EXPECT_EQ(gone.GetDisplay().str(), "Was Error : object not found here");

    std::string strLong(300, 'x');
    JnEmbedObjStr cut(strLong.c_str());
    // Text beyond 254 characters is cut off without an error.
    EXPECT_EQ(cut.GetStored().str(), std::string(254, 'x'));

    std::string strEleven;
    // Eleven references take 11 * 12 = 132 characters, well below the length limit, so only the
    // limit of ten references comes into play.
    for (int i = 0; i < 11; ++i) strEleven += "<FLD:Amount>";
    JnEmbedObjStr eleven(strEleven.c_str());
    EXPECT_EQ(eleven.iGetRefCount(), 10);
    EXPECT_EQ(eleven.GetEmbedded().str(), strEleven) << "the eleventh stays as typed";

    const std::string damaged[] = {
        "open \bFLD:1a",      "\bFLD\b tail",     "\b:5\b",       "\bFLD:zz\b",
        std::string(1, '\b'), "\b\b\b\b\b\b\b\b", "\bXYZ:10\b x", std::string(255, '\b'),
    };
    // Only the limits are checked here, 255 characters and ten references. The exact result for an
    // unknown type follows below.
    for (const std::string& str : damaged) {
        JnEmbedObjStr value;
        value.SetWithStored(str.c_str(), nullptr, 0);
        EXPECT_LE(value.GetStored().GetLength(), 255);
        EXPECT_LE(value.iGetRefCount(), 10);
        EXPECT_LE(value.GetDisplay().GetLength(), 255);
    }
    JnEmbedObjStr unknown;
    unknown.SetWithStored("\bXYZ:10\b x", nullptr, 0);
    EXPECT_EQ(unknown.GetStored().str(), "\bXYZ:10\b x");
    EXPECT_EQ(unknown.GetDisplay().str(), "Error : object not found x");
}

TEST_F(EmbedTest, LocalObjectsComeBeforeLibraryOnesAndSurrogatesAreShifted)
{
    AddLibrary(3, "LIB3");
    JnObjRecord record(RT_OBJECT);
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.surSetSurrogate(Sur(3, 0x20));
    record.SetName("Party");
    record.SetStored(1);
    auto* pLibrary = new JnObj(record);
    pLibrary->SetConnected(1);
    pk_TYPE_Entity->JnLocalMdl(pLibrary);
    EXPECT_EQ(pobjParseObjectReference("ENT:Party"), pLibrary) << "only a library object";
    EXPECT_EQ(pobjParseObjectReference("ENT:LIB3/Party"), pLibrary);
    // The same name now exists in both models. A plain reference finds the local object, so the
    // library object can be reached only with its "LIB3/" prefix.
    JnObj* pLocal = NewObj("Party");
    EXPECT_EQ(pobjParseObjectReference("ENT:Party"), pLocal) << "the local one first";
    EXPECT_EQ(pobjParseObjectReference("ENT:LIB3/Party"), pLibrary);
    JnEmbedObjStr lib("<ENT:LIB3/Party>");
    EXPECT_EQ(lib.GetEmbedded().str(), "<ENT:LIB3/Party>");

    JnPlainLargeProperty prop(LP_PANEL, pLocal);
    prop.SurrogateShift() = Sur(kOwn, 0x100);
    // 0x100 - 0x10 = 0xF0. Only negative surrogates are shifted; zero shift work is done for 5,
    // which comes back as it is.
    EXPECT_EQ(lShiftSurrogate(-0x10, &prop), Sur(kOwn, 0xF0));
    EXPECT_EQ(lShiftSurrogate(5, &prop), 5);
    EXPECT_EQ(lShiftSurrogate(-5, nullptr), -5);
    // A shift of -1 stands for no shift, so the negative surrogate is returned unchanged and not
    // lowered to -6.
    prop.SurrogateShift() = -1;
    EXPECT_EQ(lShiftSurrogate(-5, &prop), -5);
}

TEST_F(EmbedTest, TheRichTextValueRebuildsItsDisplayOnlyAfterTheModelChanged)
{
    JnSvRichText text;
    ASSERT_TRUE(text.fSetValue("Total for <FLD:Amount>"));
    EXPECT_EQ(text.GetStored().str(), "Total for " + StoredRef("FLD", m_pAmount->surGetSurrogate()));
    EXPECT_EQ(text.GetDisplay().str(), "Total for Amount Due");
    ASSERT_TRUE(m_pName->fSetName("Amount Due To The Supplier"));
    // The rename changed the name object, not this value, so the length has to come from a rebuilt
    // display. The old length would make the buffer too small for the longer name.
    std::vector<char> buf(static_cast<size_t>(text.iGetTextLength()) + 1);
    ASSERT_TRUE(text.fCopyStringValue(buf.data()));
    EXPECT_STREQ(buf.data(), "Total for Amount Due To The Supplier") << "the buffer holds the display";
    int32_t iStamp = text.iGetCacheStamp();
    ASSERT_TRUE(m_pName->fSetName("Sum Owed"));
    // The value keeps the change count its display was built from. A differing count is what tells
    // it to rebuild on the next request.
    EXPECT_NE(mdl().ChangeCount(), iStamp);
    EXPECT_EQ(text.GetDisplay().str(), "Total for Sum Owed") << "the rename shows";
    EXPECT_EQ(text.iGetCacheStamp(), mdl().ChangeCount());

    JnSvRichText back;
    TempDir dir;
    std::string strPath = dir.File("rich.bin");
    {
        // The block ends the writer's life before the same file is opened for reading.
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        ASSERT_TRUE(text.fSave(file));
    }
    JnFileDesc file;
    ASSERT_TRUE(file.fOpen(strPath.c_str(), "rb"));
    JnPlainLargeProperty prop(LP_PANEL, m_pAmount);
    ASSERT_EQ(back.fLoad(file, &prop), 1);
    EXPECT_EQ(back.GetStored().str(), text.GetStored().str());
    EXPECT_EQ(back.GetDisplay().str(), "Total for Sum Owed");
}

TEST_F(EmbedTest, TheObjectStoreAnswersFromOneRecordPerObject)
{
    JnPnlObjStore* pStore = JnPnlObjStore::pkGetPnlObjStore();
    JnObj* pRadio = NewObj("Radio", pk_TYPE_System);
    JnObj* pCombo = NewObj("Combo", pk_TYPE_System);
    JnObj* pInput = NewObj("input", pk_TYPE_System);
    JnTriple* pOnInput = NewTrp(m_pAmount, pk_VERB_FldControlSys, pRadio);
    ASSERT_NE(pOnInput, nullptr);
    // Puts a triple on the triple itself, which limits Radio to input. The Combo triple has no
    // such limit and so answers for the other usages.
    ASSERT_NE(ForceTrp(pOnInput, pk_VERB_TrpOnSys, pInput), nullptr);
    ASSERT_NE(NewTrp(m_pAmount, pk_VERB_FldControlSys, pCombo), nullptr);
    JnObj* pLeft = NewObj("Amount:", pk_TYPE_Label);
    ASSERT_NE(NewTrp(m_pAmount, pk_VERB_FldLeftLbl, pLeft), nullptr);

    EXPECT_EQ(pStore->iGetFieldLength(m_pAmount), 12) << "a field without a length";
    EXPECT_EQ(pStore->iGetControlKind(m_pAmount, 0), JN_CTRL_RADIO);
    EXPECT_EQ(pStore->iGetControlKind(m_pAmount, 1), JN_CTRL_COMBO);
    EXPECT_EQ(pStore->iGetControlKind(m_pAmount, 2), JN_CTRL_COMBO);
    EXPECT_EQ(pStore->pobjGetLeftLabel(m_pAmount), pLeft);
    EXPECT_EQ(pStore->pobjGetNameObject(m_pAmount), m_pName);
    // Length, control kinds, label and name object all came from the same record, so the questions
    // above added just one.
    EXPECT_EQ(pStore->iGetFieldRecordCount(), 1) << "one record answers every question";

    JnObj* pPlain = NewObj("Plain", pk_TYPE_Field);
    for (int iUsage : {0, 1, 2}) EXPECT_EQ(pStore->iGetControlKind(pPlain, iUsage), JN_CTRL_NONE);

    // An attribute: labels from its own triples, length and kinds from its field.
    JnObj* pEntity = NewObj("Invoice");
    ASSERT_NE(NewTrp(pEntity, pk_VERB_EntKnownFld, m_pAmount), nullptr);
    JnObj* pAttr = NewObj("Amount", pk_TYPE_Attribute, m_pAmount);
    ASSERT_NE(pAttr, nullptr);
    JnObj* pAttrTop = NewObj("Invoice amount", pk_TYPE_Label);
    ASSERT_NE(NewTrp(pAttr, pk_VERB_AtrTopLbl, pAttrTop), nullptr);
    EXPECT_EQ(pStore->pobjGetTopLabel(pAttr), pAttrTop);
    EXPECT_EQ(pStore->pobjGetLeftLabel(pAttr), nullptr) << "not the field's label";
    EXPECT_EQ(pStore->iGetFieldLength(pAttr), 12);
    EXPECT_EQ(pStore->iGetControlKind(pAttr, 0), JN_CTRL_RADIO);

    // A value's and a label's name objects.
    JnObj* pValue = NewObj("Paid", pk_TYPE_Value, m_pAmount);
    ASSERT_NE(pValue, nullptr);
    JnObj* pValueName = NewObj("Paid in full", pk_TYPE_Name);
    ASSERT_NE(NewTrp(pValue, pk_VERB_ValNameNme, pValueName), nullptr);
    EXPECT_EQ(pStore->pobjGetNameObject(pValue), pValueName);
    // Still one: the field's name object was answered from the field record, so only the value has
    // a name record.
    EXPECT_EQ(pStore->iGetNameRecordCount(), 1);

    // A model change remakes field records on the next question, not value records.
    int32_t iBefore = pStore->rkGetFieldInfo(m_pAmount).iStamp;
    JnObj* pOther = NewObj("Total Due", pk_TYPE_Name);
    ASSERT_NE(NewTrp(pValue, pk_VERB_ValNameNme, pOther), nullptr);
    JnPnlFieldInfo* pAfter = &pStore->rkGetFieldInfo(m_pAmount);
    EXPECT_EQ(pAfter->iStamp, mdl().ChangeCount());
    EXPECT_NE(iBefore, pAfter->iStamp) << "the field record was remade";
    // Name records carry on with the old answer after a model change, so code that needs the new
    // name object has to flush the store first.
    EXPECT_EQ(pStore->pobjGetNameObject(pValue), pValueName) << "the value record stays until a flush";

    AssertRecorder failures;
    EXPECT_EQ(pStore->pobjGetNameObject(pEntity), nullptr);
    ASSERT_EQ(failures.failures().size(), 1u);
    EXPECT_EQ(failures.failures()[0].strSource, "Src\\Data\\Pnprop");
    EXPECT_EQ(pStore->pobjGetNameObject(nullptr), nullptr);

    // Without panels the check empties the store; with one and no change it keeps it.
    JnPnlObjStore::AdjustPanelCount(1);
    pStore->FlushProp();
    // Called only to fill the store again after the flush; without a record the check below would
    // have nothing to keep.
    pStore->pobjGetNameObject(pValue);
    pStore->CheckValid();
    EXPECT_EQ(pStore->iGetNameRecordCount(), 1);
    JnPnlObjStore::AdjustPanelCount(-1);
    pStore->CheckValid();
    EXPECT_EQ(pStore->iGetNameRecordCount(), 0);
    EXPECT_EQ(pStore->iGetFieldRecordCount(), 0);
    JnPnlObjStore::ResetPnlObjStore();
    // The store is fetched anew because the reset ends the use of the old pointer in pStore.
    EXPECT_EQ(JnPnlObjStore::pkGetPnlObjStore()->lGetPanelCount(), 0);
}
