// Property sets without a type table: their stored form, byte for byte, reading it back,
// look-ups by id, large text, blobs and the choice of a value by the configuration.
#include "panel/prop/jnpropset.h"
#include "panel/data/jntypestore.h"
#include "panel/prop/jnproperty.h"
#include "panel/prop/jnstorevalue.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryguidtemp.h"
#include "testsupport/model_fixture.h"
#include "repository/property/jnplainlargeprop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Built by shifts, so the expected bytes do not depend on the machine's byte order: 258, which is
// 0x0102, gives 02 01.
std::string Le16(int i) { return {static_cast<char>(i & 0xFF), static_cast<char>((i >> 8) & 0xFF)}; }
std::string Le32(LONG l)
{
    // Shifting an unsigned value brings in zeros and not copies of the sign: 70000, which is
    // 0x00011170, gives 70 11 01 00, and -1 gives four FF bytes.
    auto u = static_cast<uint32_t>(l);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>(u >> 24)};
}

class PropSetTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_pOwner = NewObj("Customer");
        // The large property that Load passes to fLoad. It is built on the same owner as the sets
        // and is released before the base fixture takes its model down.
        m_pProp = std::make_unique<JnPlainLargeProperty>(LP_NARRATIVE, m_pOwner);
    }
    void TearDown() override
    {
        m_pProp.reset();
        ModelTest::TearDown();
    }
    // The set's stored form.
    std::string Saved(JnPropSet& set, int iVersion, int iExpect = 1)
    {
        std::string strPath = m_dir.File("set.bin");
        JnFileDesc file;
        EXPECT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        EXPECT_EQ(set.fSave(file, iVersion), iExpect);
        file.Close();
        return ReadFileBytes(strPath);
    }
    // Reads the bytes into the set; the result of fLoad.
    int Load(JnPropSet& set, const std::string& strBytes, int iVersion = 0)
    {
        std::string strPath = m_dir.File("in.bin");
        WriteFileBytes(strPath, strBytes);
        JnFileDesc file;
        EXPECT_TRUE(file.fOpen(strPath.c_str(), "rb"));
        // The result is handed back unchecked, since several tests expect the read to fail.
        return set.fLoad(file, iVersion, m_pProp.get());
    }
    std::string Text(JnPropSet& set, int iId)
    {
        int iLen = set.iGetPropertyTextLength(iId);
        if (iLen < 0) return "<none>";
        std::vector<char> buf(static_cast<size_t>(iLen) + 1);
        EXPECT_TRUE(set.fCopyPropertyValue(iId, buf.data(), PVV_TEXT));
        return buf.data();
    }
    // The current scope's three surrogates, as stored.
    std::string Scope()
    {
        // Twelve bytes in the order level, language, flavor. They close each value that the tests
        // store through a set.
        return Le32(mdl().CurrentLevelId()) + Le32(mdl().CurrentLanguageId()) + Le32(mdl().CurrentFlavorId());
    }

    TempDir m_dir;
    JnObj* m_pOwner = nullptr;
    std::unique_ptr<JnPlainLargeProperty> m_pProp;
};
} // namespace

TEST_F(PropSetTest, ATextSetIsStoredByteForByteAndReadsBack)
{
    JnPropSet set(m_pOwner, 0);
    ASSERT_TRUE(set.fAddProperty(1, PVT_TEXT, 0));
    ASSERT_TRUE(set.fSetPropertyValue(1, "Hi"));
    // The parts are the number of values, the text length with its closing zero (3 for "Hi"), the
    // text and the scope. Before them stand the number of properties, the type and the id, which
    // makes 27 bytes in version 0. The explicit length 3 keeps the zero in the string, where a
    // plain literal would stop.
    const std::string strValue = Le16(1) + Le16(3) + std::string("Hi\0", 3) + Scope();
    EXPECT_EQ(Saved(set, 0), Le16(1) + Le16(PVT_TEXT) + Le32(1) + strValue);
    EXPECT_EQ(Saved(set, 1), Le16(1) + Le16(PVT_TEXT) + Le32(1) + Le16(0) + strValue) << "the value-id flag";

    JnPropSet back(m_pOwner, 0);
    ASSERT_TRUE(Load(back, Saved(set, 0)));
    EXPECT_EQ(back.eGetPropertyType(1), PVT_TEXT);
    EXPECT_EQ(Text(back, 1), "Hi");
    EXPECT_EQ(back.iGetPropertyTextLength(2), -1);
}

TEST_F(PropSetTest, PropertiesWithoutValuesAreNotStored)
{
    JnPropSet set(m_pOwner, 0);
    ASSERT_TRUE(set.fAddProperty(1, PVT_TEXT, 0));
    ASSERT_TRUE(set.fAddProperty(2, PVT_BLOB, 0));
    // The number of properties written leaves out the empty ones, so two added properties give
    // just the two bytes of a zero count.
    EXPECT_EQ(Saved(set, 0), Le16(0));
}

TEST_F(PropSetTest, TypesWithoutAValueClassAreRefusedAndStopAReadWhereTheyStand)
{
    JnPropSet set(m_pOwner, 0);
    // The refusal comes when the property is added, and nothing of it stays in the set, so id 1 is
    // still free for the text below.
    for (int iType : {1, 2, 8, 14, 26}) EXPECT_FALSE(set.fAddProperty(1, iType, 0)) << iType;
    EXPECT_EQ(set.iGetCount(), 0);

    ASSERT_TRUE(set.fAddProperty(1, PVT_TEXT, 0));
    set.fSetPropertyValue(1, "kept");
    std::string strBytes = Saved(set, 0);
    // Raises the low byte of the property count from 1 to 2. The bytes appended next are type 1,
    // id 2 and no values; the reader takes the text first and then fails on that type.
    strBytes[0] = 2; // a second property follows, of type 1
    strBytes += Le16(1) + Le32(2) + Le16(0);
    JnPropSet back(m_pOwner, 0);
    EXPECT_EQ(Load(back, strBytes), 0);
    EXPECT_EQ(Text(back, 1), "kept") << "what was read before stays";
    EXPECT_EQ(back.iGetCount(), 1);

    // Ten bytes hold the property count, the type, the id and the number of values (2 + 2 + 4 +
    // 2), so the read runs out just where the text length should stand.
    EXPECT_EQ(Load(back, strBytes.substr(0, 10)), 0) << "a short read";
}

TEST_F(PropSetTest, LookUpsFindTheFirstPropertyOfAnIdAndTheNextOnceItIsDeleted)
{
    // An id may occur twice: the first one added is found and hides the second until it is
    // deleted. Ids 65 and 1 share a bucket, so the look-up has to compare the id itself.
    JnPropSet set(m_pOwner, 0);
    set.fAddProperty(65, PVT_TEXT, 0);
    set.fAddProperty(65, PVT_LARGETEXT, 0);
    set.fAddProperty(1, PVT_TEXT, 0);
    EXPECT_EQ(set.eGetPropertyType(65), PVT_TEXT);
    EXPECT_EQ(set.eGetPropertyType(1), PVT_TEXT) << "ids of one bucket";
    EXPECT_TRUE(set.fDeleteProperty(65));
    EXPECT_EQ(set.eGetPropertyType(65), PVT_LARGETEXT);
    // Each call deletes one property, so two are needed for the two of this id and the third finds
    // none. Setting a value for a missing id fails and does not create a property.
    EXPECT_TRUE(set.fDeleteProperty(65));
    EXPECT_FALSE(set.fDeleteProperty(65));
    EXPECT_EQ(set.eGetPropertyType(65), -1);
    EXPECT_FALSE(set.fSetPropertyValue(65, "x"));
}

TEST_F(PropSetTest, LargeTextHasAThirtyTwoBitLengthAndTakesOverPlainTexts)
{
    JnPropSet set(m_pOwner, 0);
    set.fAddProperty(1, PVT_TEXT, 0);
    set.fSetPropertyValue(1, "short");
    // The property is replaced under the same id and its text is carried over. The tests look it
    // up again by id afterwards and do not go on with the earlier pointer.
    set.UpgradeToLargeText(set.pkGetProperty(1));
    EXPECT_EQ(set.eGetPropertyType(1), PVT_LARGETEXT);
    EXPECT_EQ(Text(set, 1), "short");
    EXPECT_EQ(Saved(set, 0),
              Le16(1) + Le16(PVT_LARGETEXT) + Le32(1) + Le16(1) + Le32(6) + std::string("short\0", 6) + Scope());

    // Longer than a 16-bit length can say (65535), so reading it back whole proves that the 32-bit
    // length is used in both directions.
    std::string strLong(70000, 'x');
    set.fSetPropertyValue(1, strLong.c_str());
    JnPropSet back(m_pOwner, 0);
    ASSERT_TRUE(Load(back, Saved(set, 0)));
    EXPECT_EQ(Text(back, 1), strLong);

    JnPropSet plain(m_pOwner, 0);
    plain.fAddProperty(1, PVT_TEXT, 0);
    plain.fSetPropertyValue(1, strLong.c_str());
    // The same text in a plain text property: 70001 bytes with the closing zero do not fit its
    // 16-bit length, so fSave must return 0 and not store a cut length.
    Saved(plain, 0, 0);

    JnPropSet empty(m_pOwner, 0);
    empty.fAddProperty(1, PVT_TEXT, 0);
    empty.fSetPropertyValue(1, "");
    empty.UpgradeToLargeText(empty.pkGetProperty(1));
    ASSERT_NE(empty.pkGetProperty(1), nullptr);
    EXPECT_EQ(empty.eGetPropertyType(1), PVT_LARGETEXT);
    EXPECT_FALSE(empty.pkGetProperty(1)->fHasValues()) << "an empty text gives no value";
}

// A blob's value is a file name; its content lives in a temporary file of that name. The stored
// form is name length, name, content length, content, both lengths 32 bits wide. An empty name
// stores its zero length alone, with no content length after it.
TEST_F(PropSetTest, ABlobCarriesTheContentOfItsTemporaryFile)
{
    RyString strPath;
    ASSERT_TRUE(RyGetGuidTempFileName("Blob7", strPath));
    // The name is the same in each run, so a file left by an earlier one would be taken as
    // content.
    std::remove(strPath);
    JnPropSet set(m_pOwner, 0);
    set.fAddProperty(2, PVT_BLOB, 0);
    set.fSetPropertyValue(2, "");
    EXPECT_EQ(Saved(set, 0), Le16(1) + Le16(PVT_BLOB) + Le32(2) + Le16(1) + Le32(0) + Scope()) << "an empty name";

    set.fSetPropertyValue(2, "Blob7");
    const std::string strName = Le32(6) + std::string("Blob7\0", 6);
    // A missing file does not fail the save; the name is stored with a content length of 0.
    EXPECT_EQ(Saved(set, 0), Le16(1) + Le16(PVT_BLOB) + Le32(2) + Le16(1) + strName + Le32(0) + Scope())
        << "a missing file";

    // The zero in the middle shows that the content goes by its counted length of 4 and is not cut
    // like a text.
    WriteFileBytes(strPath.c_str(), std::string("AB\0C", 4));
    std::string strBytes = Saved(set, 0);
    EXPECT_EQ(strBytes,
              Le16(1) + Le16(PVT_BLOB) + Le32(2) + Le16(1) + strName + Le32(4) + std::string("AB\0C", 4) + Scope());
    // Removed before the read, so the file found afterwards can only come from the read itself.
    std::remove(strPath);
    JnPropSet back(m_pOwner, 0);
    ASSERT_TRUE(Load(back, strBytes));
    EXPECT_EQ(Text(back, 2), "Blob7");
    EXPECT_EQ(ReadFileBytes(strPath.c_str()), std::string("AB\0C", 4)) << "reading writes the file";
    std::remove(strPath);

    // The new name of 260 characters is refused and the old one stays. A stored name length of 262
    // makes the read fail as well.
    set.fSetPropertyValue(2, std::string(260, 'n').c_str());
    EXPECT_EQ(Text(set, 2), "Blob7") << "names are at most 259 characters";
    std::string strTooLong = Le16(1) + Le16(PVT_BLOB) + Le32(2) + Le16(1) + Le32(262) + std::string(262, 'n');
    EXPECT_EQ(Load(back, strTooLong), 0);
}

TEST_F(PropSetTest, AStoredBlobKeepsTheBytesItWasReadWith)
{
    const std::string strContent("\0\x01\xFE\xFF\0end", 8);
    struct Case {
        const char* pszName;
        // The names with true are a complete GUID in braces and a plain word of letters and
        // digits. A dot, a path, a space or a GUID one digit short gives no file, but the name and
        // the bytes are kept all the same.
        bool fFile; // the reading writes the temporary file
    } cases[] = {
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", true}, {"Blob8", true},      {"state.bin", false}, {"../up", false},
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", false}, {"two words", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string strName = c.pszName;
        RyString strPath;
        ASSERT_TRUE(RyGetGuidTempFileName(c.pszName, strPath));
        std::remove(strPath);
        // The name length counts the closing zero: "Blob8" is stored with 6.
        const std::string strStored = Le16(1) + Le16(PVT_BLOB) + Le32(2) + Le16(1) + Le32(strName.size() + 1) +
                                      strName + std::string(1, '\0') + Le32(strContent.size()) + strContent + Scope();
        JnPropSet set(m_pOwner, 0);
        ASSERT_TRUE(Load(set, strStored));
        EXPECT_EQ(Text(set, 2), strName);
        EXPECT_EQ(std::filesystem::exists(strPath.c_str()), c.fFile);
        if (c.fFile) {
            EXPECT_EQ(ReadFileBytes(strPath.c_str()), strContent);
        }
        // The file gone or never made: the value writes back what it read.
        std::remove(strPath);
        EXPECT_EQ(Saved(set, 0), strStored);
        // A copy of the value carries the bytes.
        const std::string strValue = strStored.substr(10, strStored.size() - 10 - Scope().size());
        WriteFileBytes(m_dir.File("value.bin"), strValue);
        JnSvBlob read, copy;
        {
            JnFileDesc file;
            ASSERT_TRUE(file.fOpen(m_dir.File("value.bin").c_str(), "rb"));
            ASSERT_TRUE(read.fLoad(file, nullptr));
        }
        // The read may just have written the file again. With it gone the copy can only give the
        // bytes it took from the other value.
        std::remove(strPath);
        auto saved = [&](JnSvBlob& blob) {
            JnFileDesc file;
            EXPECT_TRUE(file.fOpen(m_dir.File("copy.bin").c_str(), "wb"));
            EXPECT_TRUE(blob.fSave(file));
            file.Close();
            return ReadFileBytes(m_dir.File("copy.bin"));
        };
        ASSERT_TRUE(copy.fSetFromValue(read));
        EXPECT_EQ(saved(copy), strValue);
        // The same name keeps the bytes, another name drops them.
        ASSERT_TRUE(copy.fSetValue(c.pszName));
        EXPECT_EQ(saved(copy), strValue);
        ASSERT_TRUE(copy.fSetValue("Other9"));
        EXPECT_EQ(saved(copy), Le32(7) + std::string("Other9\0", 7) + Le32(0));
        // A name set on the property is a new value: its file's content, here none.
        ASSERT_TRUE(set.fSetPropertyValue(2, "Other9"));
        EXPECT_EQ(Saved(set, 0), Le16(1) + Le16(PVT_BLOB) + Le32(2) + Le16(1) + Le32(7) + std::string("Other9\0", 7) +
                                     Le32(0) + Scope());
    }
}

TEST_F(PropSetTest, AValueIsChosenForTheCurrentLevelOrALowerOne)
{
    JnPropSet set(m_pOwner, 0);
    set.fAddProperty(1, PVT_TEXT, 0);
    JnProperty* pProp = set.pkGetProperty(1);
    // fSetPropertyValue would write for the current level, so values of other levels are put into
    // the property directly. The rest of the scope stays the current one; state and mode are both
    // 1.
    auto Add = [&](LONG surLevel, const char* pszText) {
        JnEnv env = pProp->TargetEnv();
        env.surLevel = surLevel;
        auto* pValue = pkCreateStoreValue(PVT_TEXT);
        pValue->fSetValue(pszText);
        pProp->rkGetCtValueElem().emplace_back(pProp->pkNewElem(pValue, env, 1, 1));
    };
    // The steps below rely on this: level 1 is current, 0 lies below it and 2 above.
    ASSERT_EQ(mdl().CurrentLevelId(), m_apLevel[1]->iGetId());
    Add(m_apLevel[2]->iGetId(), "build");
    EXPECT_EQ(Text(set, 1), "<none>") << "a higher level is not seen";
    Add(m_apLevel[0]->iGetId(), "analysis");
    EXPECT_EQ(Text(set, 1), "analysis");
    // "analysis" is seen as a fallback from a lower level. The exact look-up does not fall back,
    // so it finds nothing until "design" is added.
    EXPECT_EQ(pProp->pkGetExactValueElem(1, 1), nullptr);
    Add(m_apLevel[1]->iGetId(), "design");
    EXPECT_EQ(Text(set, 1), "design");

    set.fSetPropertyValue(1, "new design");
    // Still build, analysis and design; appending would have given four.
    EXPECT_EQ(pProp->rkGetCtValueElem().size(), 3u) << "the exact value is replaced";
    EXPECT_EQ(Text(set, 1), "new design");
    EXPECT_EQ(pProp->iGetTextLength(2), -1) << "no value for state 2";
}

TEST_F(PropSetTest, TheTextDumpNamesEachPropertyAndQuotesItsValues)
{
    JnPropSet set(m_pOwner, 0);
    set.fAddProperty(1, PVT_TEXT, 0);
    set.fSetPropertyValue(1, "a b");
    // Left without a value on purpose: the dump names it all the same, while the binary form
    // leaves such a property out.
    set.fAddProperty(7, PVT_LARGETEXT, 0);
    std::string strPath = m_dir.File("dump.txt");
    JnFileDesc file;
    ASSERT_TRUE(file.fOpen(strPath.c_str(), "w"));
    ASSERT_TRUE(set.fSaveAsText(file));
    file.Close();
    EXPECT_EQ(ReadFileBytes(strPath), "Property 1 \"a b\" \nProperty 7 \n");
}

namespace {
// A property type read from its table lines.
std::unique_ptr<JnPropTypeInfo> TypeFrom(TempDir& dir, const std::string& strLines)
{
    const std::string strPath = dir.File("type.tab");
    // Adds the line with the semicolon that ends the record, so the cases give just the type's own
    // lines.
    WriteFileBytes(strPath, strLines + ";\r\n");
    JnFileDesc file;
    EXPECT_TRUE(file.fOpen(strPath.c_str(), "rb"));
    auto pType = std::make_unique<JnPropTypeInfo>();
    EXPECT_TRUE(pType->fRead(file));
    return pType;
}

struct Elem {
    int iState;
    int iMode;
    LONG surVariant;
    // Besides being the value, this number tells which of the old elements survived, since the
    // numbers differ within a case.
    LONG lValue;
};
} // namespace

TEST_F(PropSetTest, UpgradingFitsOldValuesToTheDefinition)
{
    // Level -1: the model has no configuration, so every level counts as visible.
    const LONG surLevel = -1, surLanguage = 0x01000000, surOther = 0x01000005;
    struct Case {
        const char* pszName;
        std::string strType;
        int iSensitive;
        std::vector<Elem> before;
        std::vector<Elem> after;
    };
    // Values are compared state by state. In the third case both have state 1, so 20 of the base
    // variant stays and 10 goes. In the fourth, 10 has state 2, for which there is no base value,
    // so it is kept and moved to variant 0. The last two cases show that the definition decides
    // the mode, whichever mode the value had before.
    const Case cases[] = {
        {"not state-sensitive in mode 2: other states go",
         "Type 0\r\nMode 1\r\nState 1\r\n",
         JNENV_ALL,
         {{1, 1, 0, 10}, {2, 1, 0, 20}, {3, 1, 0, 30}},
         {{1, 1, 0, 10}}},
        {"state-sensitive in mode 2: states stay",
         "Type 0\r\nMode 1\r\nState 3\r\n",
         JNENV_ALL,
         {{1, 1, 0, 10}, {2, 1, 0, 20}},
         {{1, 1, 0, 10}, {2, 1, 0, 20}}},
        {"not variant-sensitive: the base variant's value wins",
         "Type 0\r\nMode 1\r\nState 3\r\n",
         JNENV_LEVEL | JNENV_LANGUAGE,
         {{1, 1, surOther, 10}, {1, 1, surLanguage, 20}},
         {{1, 1, surLanguage, 20}}},
        {"not variant-sensitive, no base value: moved to variant 0",
         "Type 0\r\nMode 1\r\nState 3\r\n",
         JNENV_LEVEL | JNENV_LANGUAGE,
         {{2, 1, surOther, 10}, {1, 1, surLanguage, 20}},
         {{2, 1, 0, 10}, {1, 1, surLanguage, 20}}},
        {"variant-sensitive: variants stay",
         "Type 0\r\nMode 1\r\nState 3\r\n",
         JNENV_ALL,
         {{1, 1, surOther, 10}, {1, 1, surLanguage, 20}},
         {{1, 1, surOther, 10}, {1, 1, surLanguage, 20}}},
        {"mode 3 gives mode 2", "Type 0\r\nMode 3\r\nState 3\r\n", JNENV_ALL, {{1, 1, 0, 10}}, {{1, 2, 0, 10}}},
        {"mode 1 gives mode 1", "Type 0\r\nMode 1\r\nState 3\r\n", JNENV_ALL, {{1, 2, 0, 10}}, {{1, 1, 0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Declared before the definition and the property, so it is destroyed after both; the
        // definition is given its bare pointer.
        std::unique_ptr<JnPropTypeInfo> pType = TypeFrom(m_dir, c.strType);
        JnPropDef def(3, pType.get());
        JnProperty prop(3, new JnStoreValue(PVT_INTEGER), m_pOwner, c.iSensitive);
        for (const Elem& e : c.before) {
            // A value of variant 0 gets language 0 as well. The base variant carries the same
            // number as the language, so surLanguage in the variant column means the base.
            JnEnv env{surLevel, e.surVariant == 0 ? 0 : surLanguage, e.surVariant, JNENV_ALL};
            auto* pValue = new JnStoreValue(PVT_INTEGER);
            pValue->SetValue(e.lValue);
            prop.rkGetCtValueElem().emplace_back(prop.pkNewElem(pValue, env, e.iState, e.iMode));
        }
        EXPECT_EQ(prop.fUpgrade(&def), 1);
        auto& elems = prop.rkGetCtValueElem();
        // Must stop the test on a mismatch, because the loop indexes both lists by the same
        // number. It also checks that the survivors keep their order.
        ASSERT_EQ(elems.size(), c.after.size());
        for (size_t i = 0; i < elems.size(); ++i) {
            EXPECT_EQ(elems[i]->iGetState(), c.after[i].iState) << i;
            EXPECT_EQ(elems[i]->iGetMode(), c.after[i].iMode) << i;
            EXPECT_EQ(elems[i]->Env().surVariant, c.after[i].surVariant) << i;
            EXPECT_EQ(elems[i]->pkGetValue()->lGetValue(), c.after[i].lValue) << i;
        }
    }
    // Without a definition nothing changes.
    JnProperty plain(3, new JnStoreValue(PVT_INTEGER), m_pOwner);
    // A value of state 2, the kind the first case above drops, stays when there is no definition
    // to measure it by.
    plain.rkGetCtValueElem().emplace_back(plain.pkNewElem(new JnStoreValue(PVT_INTEGER), JnEnv{}, 2, 1));
    EXPECT_EQ(plain.fUpgrade(nullptr), 1);
    EXPECT_EQ(plain.rkGetCtValueElem().size(), 1u);
}
