// Panel element keys and their stored form, the entries of referenced elements and their
// names, and references that find their element on first use.
#include "testsupport/model_fixture.h"

#include "repository/lclmdl/jnaliastbl.h"
#include "repository/panel/rypanelelement.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"
#include "testsupport/tempdir.h"
#include "testsupport/testcallbacks.h"
#include "repository/property/jnplainlargeprop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, not an error; the comparison in the calling
// test then fails on the bytes.
Bytes ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening for output truncates, so a shorter write to the same path leaves no tail of a longer
// earlier one. The stream closes on return, before Loaded opens the path for reading.
void WriteAll(const std::string& strPath, const Bytes& bytes)
{
    std::ofstream out(strPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes an archive stores.
Bytes Stored(RyArchive& archive, const TempDir& dir)
{
    std::string strPath = dir.File("stored");
    {
        // The inner block ends the descriptor's life before ReadAll opens the same path.
        JnFileDesc file;
        EXPECT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        // The direction is set on the descriptor: the same Serialize call writes here and reads in
        // Loaded, which passes 0.
        file.SetStoring(1);
        archive.Serialize(&file);
    }
    return ReadAll(strPath);
}

// Loads a key from the bytes; the load's result.
int Loaded(RyPanelElementKey& key, const Bytes& bytes, const TempDir& dir)
{
    std::string strPath = dir.File("loaded");
    WriteAll(strPath, bytes);
    JnFileDesc file;
    EXPECT_TRUE(file.fOpen(strPath.c_str(), "rb"));
    file.SetStoring(0);
    return key.Serialize(&file);
}

// The stored form of a key: type, panel type id and surrogate, element number, name.
Bytes KeyBytes(int16_t iType, int16_t iPanelType, LONG surPanel, LONG surElement, const std::string& strName)
{
    // The fixed fields and the name length fill offsets 0 to 15; the characters of the name are
    // appended after them.
    Bytes b(RyPanelElementKey::kFixedLen + 4);
    RyPutLE16(&b[0], iType);
    RyPutLE16(&b[2], iPanelType);
    RyPutLE32(&b[4], surPanel);
    RyPutLE32(&b[8], surElement);
    // The stored length counts the closing zero byte: "OnOpen" is stored as 7 followed by seven
    // bytes, and an empty name as 1 followed by a single zero.
    RyPutLE32(&b[12], static_cast<int32_t>(strName.size() + 1));
    for (char c : strName) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
    return b;
}
} // namespace

class PanelElementTest : public ModelTest {
protected:
    // Stored and Loaded each use one fixed file name in this directory, so a later call in the
    // same test overwrites the earlier file.
    TempDir dir;
};

TEST_F(PanelElementTest, KeysMatchByTypeNumberAndPanelNotByName)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    JnObj* pOther = NewObj("Q", pk_TYPE_Panel);
    RyPanelElementKey key;
    key.Init(RY_PNLELEM_EVENT, pPanel, 7, "OnClick");
    // The first two rows differ from each other in the name alone and both match; each of the last
    // three changes one thing, the type, the panel or the number, and must not match.
    struct Case {
        int iType;
        JnObj* pPanel;
        LONG sur;
        const char* pszName;
        bool fMatch;
    } cases[] = {
        {RY_PNLELEM_EVENT, pPanel, 7, "Renamed", true},
        {RY_PNLELEM_EVENT, pPanel, 7, "OnClick", true},
        {2, pPanel, 7, "OnClick", false},
        {RY_PNLELEM_EVENT, pOther, 7, "OnClick", false},
        {RY_PNLELEM_EVENT, pPanel, 8, "OnClick", false},
    };
    for (const Case& c : cases) {
        RyPanelElementKey other;
        other.Init(c.iType, c.pPanel, c.sur, c.pszName);
        EXPECT_EQ(key.fMatch(other) != 0, c.fMatch) << c.pszName << " " << c.iType << " " << c.sur;
    }
}

TEST_F(PanelElementTest, ADeletedPanelOrAMissingElementShowsQuestionMarks)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    RyPanelElementKey key;
    key.Init(RY_PNLELEM_EVENT, pPanel, 7, "OnClick");
    // A new element is not known to exist until SetExists is called, so the first display name
    // below carries the question marks although the panel is still stored.
    RyPanelElement element;
    element.Init(key);
    EXPECT_STREQ(element.pszGetDisplayName(), "???OnClick");
    element.SetExists();
    EXPECT_TRUE(element.fIsValid());
    EXPECT_STREQ(element.pszGetDisplayName(), "OnClick");
    EXPECT_STREQ(element.pszGetSearchName(), "Event: OnClick");
    EXPECT_STREQ(element.pszGetFullName(), "Event: OnClick");
    // SetExists is not undone here; losing the stored panel is enough to make the element invalid
    // and to put the question marks in front of both names.
    pPanel->UnStore();
    EXPECT_FALSE(element.fIsValid());
    EXPECT_STREQ(element.pszGetDisplayName(), "???OnClick");
    EXPECT_STREQ(element.pszGetFullName(), "???Event: OnClick");

    RyPanelElementKey field;
    field.Init(2, pPanel, 8, "Amount");
    // Init may be called again on an element in use. For type 2 the search name is the bare name,
    // without the "Event: " that the event type puts in front.
    element.Init(field);
    EXPECT_STREQ(element.pszGetSearchName(), "Amount");
}

TEST_F(PanelElementTest, AKeyStoresItsFieldsAndAnEmptyReferenceStoresAnEmptyKey)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    RyPanelElementKey key;
    key.Init(RY_PNLELEM_EVENT, pPanel, 0x01020304, "OnClick");
    // The four bytes of 0x01020304 all differ, so a wrong byte order would show. The literal 1
    // fixes the number under which the event type is stored.
    EXPECT_EQ(Stored(key, dir), KeyBytes(1, static_cast<int16_t>(pk_TYPE_Panel->iGetId()), pPanel->surGetSurrogate(),
                                         0x01020304, "OnClick"));

    RyPanelElementKey empty;
    RyPanelElementPtr reference;
    // A reference that was never given a key has the same stored form as a default key: zero
    // fields, a name length of 1 and one zero byte.
    EXPECT_EQ(Stored(reference, dir), Stored(empty, dir));
    EXPECT_EQ(Stored(empty, dir), KeyBytes(0, 0, 0, 0, ""));
}

TEST_F(PanelElementTest, AKeyReadFromALibrarysDataNamesThePanelUnderTheLocalAlias)
{
    // Library 3 numbers library 5 as its model 2.
    mdl().AddModel(3, "LIB3", 1);
    mdl().AddModel(5, "LIB5", 1);
    mdl().pInitAliasTbl(3)->SetAlias(2, 5);
    // Builds the object from a record so that the test chooses the surrogate, and through Sur the
    // model number it carries.
    auto Load = [&](JnObjType* pType, LONG sur, const char* pszName) {
        JnObjRecord record;
        record.SetTypeId(pType->iGetId());
        record.SetName(pszName);
        record.surSetSurrogate(sur);
        record.SetStored(1);
        JnObj* pObj = mdl().LoadObj(pType, record);
        pObj->Connect();
        return pObj;
    };
    JnObj* pFunction = Load(pk_TYPE_Function, Sur(3, 1), "FN");
    JnObj* pPanel = Load(pk_TYPE_Panel, Sur(5, 16), "LIBPANEL");
    // The property's owner is a function of library 3, which tells the key whose alias table
    // applies to the numbers it reads.
    JnPlainLargeProperty prop(LP_ACTIONDIAGRAM, pFunction);
    RyPanelElementKey key;
    key.Init(&prop);
    int16_t iPanelType = static_cast<int16_t>(pk_TYPE_Panel->iGetId());
    // The stored panel is Sur(2, 16). Under library 3 alias 2 stands for model 5, so the key must
    // find Sur(5, 16), which is pPanel. The element number 9 is taken as it is.
    ASSERT_TRUE(Loaded(key, KeyBytes(1, iPanelType, Sur(2, 16), 9, "OnOpen"), dir));
    EXPECT_EQ(key.pobjGetPanel(), pPanel);
    EXPECT_EQ(key.surGetSurrogate(), 9);
    EXPECT_STREQ(key.pszGetBaseName(), "OnOpen");
    EXPECT_TRUE(key.fIsValid());
}

TEST_F(PanelElementTest, AKeyCutShortReadsAsEmptyAndNotValid)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    JnPlainLargeProperty prop(LP_ACTIONDIAGRAM, pPanel);
    Bytes whole = KeyBytes(1, static_cast<int16_t>(pk_TYPE_Panel->iGetId()), pPanel->surGetSurrogate(), 9, "OnOpen");
    Bytes longName = whole;
    RyPutLE32(&longName[12], 0x7FFFFFF0); // a name longer than the data
    // The whole key is 16 + 7 = 23 bytes. Five bytes end inside the panel's surrogate, 21 bytes
    // lose the last letter and the closing zero, and the third case keeps all the bytes but claims
    // a longer name.
    for (const Bytes& bytes :
         {Bytes(whole.begin(), whole.begin() + 5), Bytes(whole.begin(), whole.end() - 2), longName}) {
        // A new recorder for each round, so the count of one below belongs to this load alone.
        AssertRecorder asserts;
        RyPanelElementKey key;
        key.Init(&prop);
        EXPECT_EQ(Loaded(key, bytes, dir), 0) << bytes.size();
        // A failed load leaves no half-read key: the type is 0 even in the rounds whose bytes held
        // a complete type and panel.
        EXPECT_EQ(key.iType(), 0);
        EXPECT_EQ(key.pobjGetPanel(), nullptr);
        EXPECT_STREQ(key.pszGetBaseName(), "");
        EXPECT_FALSE(key.fIsValid());
        ASSERT_EQ(asserts.failures().size(), 1u);
        EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Panel\\Adpnlevt");
    }
    // Without its large property a key reads nothing.
    AssertRecorder asserts;
    RyPanelElementKey key;
    EXPECT_EQ(Loaded(key, whole, dir), 0);
    EXPECT_EQ(asserts.failures().size(), 1u);
}

TEST_F(PanelElementTest, AReferenceCopiesTheKeyWithoutItsPropertyAndLooksItUpOnce)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    JnObj* pFunction = NewObj("FN", pk_TYPE_Function);
    JnPlainLargeProperty prop(LP_ACTIONDIAGRAM, pFunction);
    RyPanelElementKey key;
    key.Init(RY_PNLELEM_EVENT, pPanel, 7, "OnClick");
    // The key gets a large property here so that the null found in the reference's copy shows that
    // it was dropped.
    key.Init(&prop);
    RyPanelElement element;
    element.Init(key);
    int iAsked = 0;
    // Stands in for the lookup: it counts the requests and answers with the element only for a
    // matching key.
    cb().findPanelElement = [&](RyPanelElementKey& asked, JnObj* pOwner) -> RyPanelElement* {
        ++iAsked;
        EXPECT_EQ(pOwner, pFunction);
        return asked.fMatch(key) ? &element : nullptr;
    };

    RyPanelElementPtr reference;
    // Without a key the conversion gives null and asks nobody; otherwise the count below would be
    // above 1.
    EXPECT_EQ(static_cast<RyPanelElement*>(reference), nullptr);
    reference.Init(pFunction, &key);
    ASSERT_TRUE(reference.pkKey());
    EXPECT_EQ(reference.pkKey()->pkGetLargeProperty(), nullptr);
    EXPECT_EQ(reference.operator->(), &element);
    EXPECT_EQ(static_cast<RyPanelElement*>(reference), &element);
    // The arrow and the conversion together cost one request, so the element found is kept in the
    // reference.
    EXPECT_EQ(iAsked, 1);

    // A key that finds nothing is reported; a null key empties the reference.
    RyPanelElementKey other;
    other.Init(2, pPanel, 9, "Gone");
    // A new Init drops the element found before. The callback finds no match for type 2 and number
    // 9, so the conversion gives null.
    reference.Init(pFunction, &other);
    {
        AssertRecorder asserts;
        EXPECT_EQ(static_cast<RyPanelElement*>(reference), nullptr);
        EXPECT_EQ(asserts.failures().size(), 1u);
    }
    reference.Init(pFunction, nullptr);
    EXPECT_EQ(reference.pkKey(), nullptr);
    EXPECT_EQ(reference.operator->(), nullptr);
}
