// The type store and its readers on small tables, the shipped type tables against their
// census, the devices' stores, answers and unit conversions, and damaged tables.
#include "panel/data/jntypestore.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Small tables written by a test go into dir, while progDir stands in for the whole program
// folder. The devices keep their loaded tables and the line snapping setting between calls, so
// both are dropped before and after each test; otherwise one test's folder or settings would show
// in the next.
class TypeStoreTest : public MetamodelTest {
protected:
    void SetUp() override
    {
        JnPnlDevice::ResetPanelDevices();
        JnRptDevice::ResetLineSnapping();
    }
    void TearDown() override
    {
        JnPnlDevice::ResetPanelDevices();
        JnRptDevice::ResetLineSnapping();
    }

    // A store of the keyword read from the text.
    std::unique_ptr<JnTypeStore> Read(const std::string& strText, bool fControl)
    {
        // One file name per kind: a control and a property table can be read in the same test, and
        // a second table of one kind overwrites the file of the first.
        const std::string strPath = dir.File(fControl ? "c.tab" : "p.tab");
        WriteFileBytes(strPath, strText);
        std::unique_ptr<JnTypeStore> pStore;
        // The keyword is what starts an entry in the text, and the info object passed beside it
        // decides which kind of entry the store holds. The numbers 8 and 7 are those the Windows
        // panel device answers for its control and property tables.
        if (fControl)
            pStore = std::make_unique<JnTypeStore>(8, new JnCtrlTypeInfo, "Control");
        else
            pStore = std::make_unique<JnTypeStore>(7, new JnPropTypeInfo, "Property");
        JnFileDesc file;
        EXPECT_EQ(file.fOpen(strPath.c_str(), "rb"), 1);
        // Loading is expected to answer 1 for damaged or empty text too, as the damaged tables
        // come through here. What was lost shows only in the entries.
        EXPECT_EQ(pStore->fLoad(file), 1);
        return pStore;
    }
    static JnCtrlTypeInfo* Ctrl(JnTypeStore& store, int iId)
    {
        // Null stands both for an id the store lacks and for an entry of the other kind.
        return dynamic_cast<JnCtrlTypeInfo*>(store.pkGetTypeInfo(iId));
    }
    static JnPropTypeInfo* Prop(JnTypeStore& store, int iId)
    {
        return dynamic_cast<JnPropTypeInfo*>(store.pkGetTypeInfo(iId));
    }
    // A program folder holding copies of the shipped tables, the type file and the resource
    // library, less the names given.
    void UseProgramFolder(const std::set<std::string>& leaveOut, const std::map<std::string, std::string>& replace = {})
    {
        // The source is the program folder in force at the time of the call. A second call in one
        // test therefore copies from progDir itself, and tables written there since the first call
        // remain unless they are replaced.
        const std::filesystem::path shippedDir(RyGetProgramDir());
        for (const char* psz : {"rypnp", "rypnd", "rypnc", "ryrpp", "ryrpc", "rypgp", "rypgc"}) {
            const std::string strName = std::string(psz) + ".tab";
            // Leaving out wins over replacing, and it only skips the copy: a table already in
            // progDir is not deleted.
            if (leaveOut.count(strName)) continue;
            auto it = replace.find(strName);
            WriteFileBytes(progDir.File(strName),
                           it != replace.end() ? it->second : ReadFileBytes((shippedDir / strName).string()));
        }
        // Switched last, since the loop above still reads from the old folder.
        RySetProgramDir(progDir.path().c_str());
    }

    TempDir dir;
    TempDir progDir;
};

// ---- The readers

TEST_F(TypeStoreTest, LookUpsAndDefinitionsFollowTheTableLines)
{
    // Each entry runs to its own ";" line. Id 23 comes twice and property 5 has two defaults for
    // mode 2, to show which of the doubles counts.
    auto pCtrl = Read("Control 23 \"First\"\r\nProperty 5\r\n;\r\n"
                      "Control 23 \"Second\"\r\n"
                      "Property 5 2 \"one\"\r\nProperty 5 2 \"two\"\r\nProperty 6 1 \"\"\r\nProperty 7 1 \"all\"\r\n"
                      "Mode 5 2\r\nTypeSet 5 9\r\nConfig 5 3\r\n;\r\n"
                      "Control 300 \"Far\"\r\n;\r\n",
                      true);
    // The second entry of an id wins; the first one's name then finds nothing.
    JnCtrlTypeInfo* pSecond = Ctrl(*pCtrl, 23);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_STREQ(pSecond->pszGetName(), "Second");
    EXPECT_EQ(pCtrl->pkGetTypeInfoByName(23, "First"), nullptr);
    // Names are compared without regard to case, but against the winning entry of the id only.
    EXPECT_EQ(pCtrl->pkGetTypeInfoByName(23, "SECOND"), pSecond);
    // An id above 255 is reached through the list.
    ASSERT_NE(pCtrl->pkGetTypeInfo(300), nullptr);
    EXPECT_STREQ(pCtrl->pkGetTypeInfo(300)->pszGetName(), "Far");
    // The entry that lost its id still stays in the list, so 23, 23 and 300 make three.
    EXPECT_EQ(pCtrl->rkGetEntries().size(), 3u);

    JnPropDef* pDef = pSecond->pkGetPropertyDef(5);
    ASSERT_NE(pDef, nullptr);
    // Among defaults for the same mode the first stays, the opposite of the rule for entries of
    // the same id.
    EXPECT_STREQ(pDef->pszGetDefaultValue(2), "one");
    // The Mode, TypeSet and Config lines in a control's body name the property they apply to, here
    // 5, and end up on its definition.
    EXPECT_EQ(pDef->iGetMode(), 2);
    EXPECT_EQ(pDef->lGetTypeSet(), 9);
    EXPECT_EQ(pDef->iGetConfig(), 3);
    EXPECT_EQ(pDef->fIsLevelSensitive(), 0);
    // The answer is 2 and not 1, so callers may test it for nonzero but must not compare it with
    // 1.
    EXPECT_EQ(pDef->fIsLangSensitive(), 2);
    // An empty text sets no default.
    ASSERT_NE(pSecond->pkGetPropertyDef(6), nullptr);
    EXPECT_TRUE(pSecond->pkGetPropertyDef(6)->rkGetCtDefaultValue().empty());
    EXPECT_EQ(pSecond->pkGetPropertyDef(8), nullptr);

    // Resolved against a property store: a Mode 1 default serves every mode.
    auto pProp = Read("Property 7 \"Present\"\r\nType 0\r\nMode 1\r\n;\r\n"
                      "Property 5 \"Text\"\r\nType 6\r\nTypeSet 1\r\nTypeSet 4\r\nState 2\r\n;\r\n",
                      false);
    // Several TypeSet lines are gathered, 1 and 4 giving 5, where a repeated default keeps the
    // first.
    EXPECT_EQ(Prop(*pProp, 5)->lGetTypeSet(), 5);
    // Resolving links each definition to the property type of the same id. The definitions stay
    // the same objects, so pDef, fetched before, shows the linked type afterwards.
    ASSERT_EQ(pSecond->fResolve(pProp.get()), 1);
    JnPropDef* pPresent = pSecond->pkGetPropertyDef(7);
    for (int iMode : {1, 2, 4}) EXPECT_STREQ(pPresent->pszGetDefaultValue(iMode), "all") << iMode;
    EXPECT_EQ(pDef->eGetType(), 6);
    // "State 2" in the property's entry makes it sensitive to state 2 alone; state 4 is not
    // included.
    EXPECT_EQ(pDef->fIsStateSensitive(2), 1);
    EXPECT_EQ(pDef->fIsStateSensitive(4), 0);
    // A definition whose property the store lacks has no value type and no value object.
    JnPropDef* pNone = pSecond->pkGetPropertyDef(6);
    // Property 6 is not in the property table, yet resolving still answers 1 and only this
    // definition goes without a type. Callers must expect a null value object here.
    EXPECT_EQ(pNone->eGetType(), -1);
    EXPECT_EQ(pNone->pkGetStoreValue(), nullptr);
    EXPECT_EQ(pNone->fIsGlobal(), 0);
}

TEST_F(TypeStoreTest, PropertyBodiesKeepTheirDefaultsAndFirstEnumeratedTexts)
{
    // Number 0 is given two texts, a line starts with a word that is no keyword, and the later
    // entries leave out most or all of their lines.
    auto pProp = Read("Property 61 \"List Style\"\r\nType 12\r\nEnumeratedValue 0 \"List Box\"\r\n"
                      "EnumeratedValue 1 \"Combo Box\"\r\nenumeratedvalue 0 \"Again\"\r\nGlobal 1\r\nMulti 0\r\n"
                      "Comment lines are skipped\r\n;\r\n"
                      "Property 2 \"No Class\"\r\nType 2\r\n;\r\n"
                      "Property 3 \"Plain\"\r\n;\r\n",
                      false);
    JnPropTypeInfo* p = Prop(*pProp, 61);
    ASSERT_NE(p, nullptr);
    // The second text for number 0 adds nothing: the list stays at two and "List Box" keeps its
    // place.
    ASSERT_EQ(p->rkGetEnumValues().size(), 2u);
    EXPECT_STREQ(p->rkGetEnumValues()[0].pszText, "List Box");
    EXPECT_EQ(p->fIsGlobal(), 1);
    EXPECT_EQ(p->fIsMulti(), 0);
    ASSERT_NE(p->pkGetStoreValue(), nullptr);
    // The value is set by its text in any case and then read as its number, so "combo box" gives
    // 1.
    ASSERT_EQ(p->pkGetStoreValue()->fSetValue("combo box"), 1);
    EXPECT_EQ(p->pkGetStoreValue()->lGetValue(), 1);
    // A type without class gives no value.
    EXPECT_EQ(Prop(*pProp, 2)->pkGetStoreValue(), nullptr);
    // The table's defaults.
    JnPropTypeInfo* pPlain = Prop(*pProp, 3);
    int i = -1;
    struct Query {
        int iQuery;
        int iExpected;
    };
    // An entry with an empty body must answer every one of these queries. The defaults are not all
    // zero: it is visible, editable, deletable and multiple, with mode 1 and all three low bits of
    // the config set.
    for (Query q : {Query{PTI_TYPE, 0},
                    {PTI_VISIBLE, 1},
                    {PTI_EDIT, 1},
                    {PTI_GLOBAL, 0},
                    {PTI_TYPESET, 0},
                    {PTI_MODE, 1},
                    {PTI_STATE, 0},
                    {PTI_CONFIG, 7},
                    {PTI_DELETE, 1},
                    {PTI_MULTI, 1},
                    {PTI_REFRESH_MODE, 1}}) {
        // A known query fills the caller's variable and returns its address, so comparing the
        // pointer tells an answer from a refusal.
        ASSERT_EQ(pPlain->pGetInfo(q.iQuery, &i), &i) << q.iQuery;
        EXPECT_EQ(i, q.iExpected) << q.iQuery;
    }
    // An unknown query number returns null instead of the address.
    EXPECT_EQ(pPlain->pGetInfo(15, &i), nullptr);
    int iSet = 9;
    // The same value is accepted as a type set and refused, with 0, as a mode, so the result has
    // to be checked for each kind of information.
    EXPECT_EQ(pPlain->fSetInfo(PTI_TYPESET, &iSet), 1);
    EXPECT_EQ(pPlain->lGetTypeSet(), 9);
    EXPECT_EQ(pPlain->fSetInfo(PTI_MODE, &iSet), 0);
}

TEST_F(TypeStoreTest, NestedControlsBecomeChildTypesOrControlEvents)
{
    // The first two ";" lines close the nested entries and the last one closes Control 21. A
    // nested entry does not end the outer one.
    auto pCtrl = Read("Control 21 \"Defaults\"\r\nStaticProperty 8 \"0\"\r\nStaticProperty 8 \"9\"\r\n"
                      "Surrogate 12\r\n"
                      "Control 3 \"Region\"\r\nProperty 140 1 \"0\"\r\n;\r\n"
                      "Control 16\r\nProperty 34\r\n;\r\n;\r\n",
                      true);
    JnCtrlTypeInfo* p = Ctrl(*pCtrl, 21);
    ASSERT_NE(p, nullptr);
    // Control 3 becomes a child type and Control 16, which has no name, a control event; neither
    // appears in the other's list.
    ASSERT_EQ(p->rkGetChildTypes().size(), 1u);
    EXPECT_STREQ(p->rkGetChildTypes()[0]->pszGetName(), "Region");
    ASSERT_EQ(p->rkGetControlEvents().size(), 1u);
    EXPECT_NE(p->rkGetControlEvents()[0]->pkGetPropertyDef(34), nullptr);
    // Of two lines for static property 8 the first is kept, and the second does not make another
    // entry.
    ASSERT_EQ(p->rkGetStaticProperties().size(), 1u);
    EXPECT_STREQ(p->pkGetStaticProperty(8)->strText.c_str(), "0");
    int i = 0;
    EXPECT_EQ(p->pGetInfo(CTI_SURROGATE, &i), &i);
    EXPECT_EQ(i, 12);
    // The table gives a surrogate but no offset, and what was not given is answered with null
    // rather than with 0.
    EXPECT_EQ(p->pGetInfo(CTI_OFFSET, &i), nullptr);
    void* pOut = nullptr;
    // The return value is 0 whether or not the definition is found, so only pOut tells. Property
    // 140 belongs to the nested Region, and looking it up in the outer control does not reach into
    // its children.
    EXPECT_EQ(p->fGetById(TI_BY_ID_PROPERTY_DEF, 140, &pOut), 0);
    EXPECT_EQ(pOut, nullptr);
    EXPECT_EQ(p->rkGetChildTypes()[0]->fGetById(TI_BY_ID_PROPERTY_DEF, 140, &pOut), 0);
    EXPECT_NE(pOut, nullptr);
}

TEST_F(TypeStoreTest, DamagedTablesKeepTheEntriesBeforeTheDamage)
{
    // Put before the damage in every case but the empty one, so that its entry can prove that
    // earlier entries survive.
    const std::string kGood = "Control 2 \"Panel\"\r\nProperty 7 1 \"1\"\r\n;\r\n";
    // A fixed seed, and bytes taken straight from the generator, give the same "random" table in
    // every run.
    std::mt19937 rng(73);
    std::string strRandom(4000, '\0');
    for (char& c : strRandom) c = static_cast<char>(rng());
    struct Case {
        const char* pszName;
        std::string strText;
        size_t nEntries;
        // Random bytes may happen to hold entries of their own.
        bool fAtLeast = false;
    };
    // An entry counts once its first line is whole and its ";" is reached. So an overlong line
    // costs the entry when it is the first line, giving 1, but not when it lies in the body,
    // giving 2. A body without its ";" is dropped, and so is an entry whose name is absent or
    // empty.
    const Case kCases[] = {
        {"a 300-character line", kGood + "Control 3 \"" + std::string(300, 'R') + "\"\r\n;\r\n", 1},
        {"a long line inside a body",
         kGood + "Control 3 \"Region\"\r\nProperty 7 1 \"" + std::string(300, 'x') + "\"\r\n;\r\n", 2},
        {"a body cut short", kGood + "Control 3 \"Region\"\r\nProperty 140 1 \"0\"\r\n", 1},
        {"random bytes", kGood + strRandom, 1, true},
        {"nothing", "", 0},
        {"an entry line without its name", kGood + "Control 3\r\n;\r\nControl 4 \"\"\r\n;\r\n", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        auto pStore = Read(c.strText, true);
        if (c.fAtLeast) {
            EXPECT_GE(pStore->rkGetEntries().size(), c.nEntries);
        } else {
            EXPECT_EQ(pStore->rkGetEntries().size(), c.nEntries);
        }
        // The empty table has no Panel entry to look at.
        if (c.nEntries) {
            JnCtrlTypeInfo* pPanel = Ctrl(*pStore, 2);
            ASSERT_NE(pPanel, nullptr);
            EXPECT_STREQ(pPanel->pkGetPropertyDef(7)->pszGetDefaultValue(1), "1");
        }
    }
    // The long line's first piece still declares its property.
    auto pStore = Read(kCases[1].strText, true);
    ASSERT_NE(Ctrl(*pStore, 3), nullptr);
    EXPECT_NE(Ctrl(*pStore, 3)->pkGetPropertyDef(7), nullptr);
    // The property is declared, but a text cut off before its closing quote is not taken as its
    // default.
    EXPECT_TRUE(Ctrl(*pStore, 3)->pkGetPropertyDef(7)->rkGetCtDefaultValue().empty());
}

// ---- The devices

JnPnlDevice* Device(int i)
{
    // The index is the order of the rows in DevicesAnswerTheirUnitsGapsAndTables: Windows panel,
    // page, terminal panel, report, terminal report. Changing one order means changing the other.
    switch (i) {
    case 0: return JnPnlDevice::pkGetPanelDevice(1, true);
    case 1: return JnPnlDevice::pkGetPanelDevice(2, true);
    case 2: return JnPnlDevice::pkGetPanelDevice(1, false);
    case 3: return JnPnlDevice::pkGetPanelDevice(0, true);
    default: return JnPnlDevice::pkGetPanelDevice(0, false);
    }
}

TEST_F(TypeStoreTest, EveryDeviceLoadsTheShippedTablesWithoutAMessage)
{
    for (int i = 0; i < 5; ++i) {
        JnPnlDevice* p = Device(i);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->pkGetTypeStore(TS_PROPERTY), nullptr) << i;
        ASSERT_NE(p->pkGetTypeStore(TS_CONTROL), nullptr) << i;
        // 3 is neither of the two store kinds, and asking for it gives null instead of one of the
        // stores.
        EXPECT_EQ(p->pkGetTypeStore(3), nullptr);
        // Every definition has its property type.
        for (const auto& pEntry : p->pkGetTypeStore(TS_CONTROL)->rkGetEntries())
            for (const auto& pDef : dynamic_cast<JnCtrlTypeInfo&>(*pEntry).rkGetPropertyDefs())
                EXPECT_NE(pDef->pkGetPropertyTypeDef(), nullptr)
                    << i << " " << pEntry->iGetId() << " " << pDef->iGetId();
    }
    // All five devices are loaded by now, so a complaint about any shipped table would have been
    // collected here.
    EXPECT_TRUE(app.callbacks().messages.empty());
    // A kind with no device of its own falls back to the page device, even with the flag false.
    EXPECT_EQ(JnPnlDevice::pkGetPanelDevice(5, false), Device(1));
    // Asking again returns the same object, so the loaded tables are shared until
    // ResetPanelDevices.
    EXPECT_EQ(JnPnlDevice::pkGetPanelDevice(1, true), Device(0));
    ASSERT_NE(Device(0)->pkGetTypeInfoByName(TS_CONTROL, 2, "panel"), nullptr);
}

TEST_F(TypeStoreTest, TheTableDefaultStyleChoosesTheWindowsPanelTable)
{
    // The default reads rypnd and writes the setting back.
    JnCtrlTypeInfo* pPanel = dynamic_cast<JnCtrlTypeInfo*>(Device(0)->pkGetTypeInfo(TS_CONTROL, 2));
    ASSERT_NE(pPanel, nullptr);
    // The font default tells the two tables apart: this one for Win32, "Regular 10 'System'" for
    // the other style.
    EXPECT_STREQ(pPanel->pkGetPropertyDef(6)->pszGetDefaultValue(2), "Regular 8 'MS Sans Serif'");
    char sz[32];
    // The fallback passed in is empty, so "Win32" can only come from the setting written during
    // the load.
    EXPECT_STREQ(GetDefault("Panel", "Table Default Style", "", sz), "Win32");
    // The style is looked at when the tables are loaded. Without the reset the device would go on
    // answering from the table it has.
    JnPnlDevice::ResetPanelDevices();
    SetDefault("Panel", "Table Default Style", "Other");
    for (int i : {0, 2}) {
        pPanel = dynamic_cast<JnCtrlTypeInfo*>(Device(i)->pkGetTypeInfo(TS_CONTROL, 2));
        ASSERT_NE(pPanel, nullptr);
        EXPECT_STREQ(pPanel->pkGetPropertyDef(6)->pszGetDefaultValue(2), "Regular 10 'System'") << i;
    }
    JnPnlDevice::ResetPanelDevices();
    // The style is compared without regard to case, so this odd spelling still chooses the Win32
    // table.
    SetDefault("Panel", "Table Default Style", "wIN32");
    pPanel = dynamic_cast<JnCtrlTypeInfo*>(Device(0)->pkGetTypeInfo(TS_CONTROL, 2));
    EXPECT_STREQ(pPanel->pkGetPropertyDef(6)->pszGetDefaultValue(2), "Regular 8 'MS Sans Serif'");
}

TEST_F(TypeStoreTest, ADeviceWithoutItsTablesFailsAndTriesAgain)
{
    UseProgramFolder({"rypgc.tab"});
    JnPnlDevice* pPage = Device(1);
    // Only the control table is absent, yet the property store is null as well: a device has both
    // stores or neither.
    EXPECT_EQ(pPage->pkGetTypeStore(TS_PROPERTY), nullptr);
    EXPECT_EQ(pPage->pkGetTypeInfo(TS_CONTROL, 2), nullptr);
    // The others read theirs.
    EXPECT_NE(Device(0)->pkGetTypeInfo(TS_CONTROL, 2), nullptr);
    WriteFileBytes(progDir.File("rypgc.tab"), "Control 2 \"Page\"\r\n;\r\n");
    // The failure was not remembered: the same device object, without a reset, loads once the file
    // is there.
    EXPECT_NE(pPage->pkGetTypeInfo(TS_CONTROL, 2), nullptr);

    // Damaged tables load what they hold before the damage.
    JnPnlDevice::ResetPanelDevices();
    // The "Cut" entry never reaches its ";", and the report's control table exists but holds
    // nothing.
    UseProgramFolder({}, {{"rypnd.tab", "Control 2 \"Panel\"\r\nProperty 7 1 \"1\"\r\n;\r\nControl 3 \"Cut\"\r\n"},
                          {"ryrpc.tab", ""}});
    JnCtrlTypeInfo* pPanel = dynamic_cast<JnCtrlTypeInfo*>(Device(0)->pkGetTypeInfo(TS_CONTROL, 2));
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(Device(0)->pkGetTypeInfo(TS_CONTROL, 3), nullptr);
    // An empty file still gives a store, one without entries, whereas a file that is not there
    // gives none.
    ASSERT_NE(Device(3)->pkGetTypeStore(TS_CONTROL), nullptr);
    EXPECT_TRUE(Device(3)->pkGetTypeStore(TS_CONTROL)->rkGetEntries().empty());
}

TEST_F(TypeStoreTest, DevicesAnswerTheirUnitsGapsAndTables)
{
    struct Row {
        int iProperty, iControl, iUnits, iGrid, iLabelGap, iTrailerGap, iLargeProp;
        JnDevPair element, region;
    };
    const Row kRows[] = {
        {7, 8, 3, 4, 0, 0, 6, {0, 4}, {0, 8}},    // Windows panel
        {14, 15, 3, 4, 0, 0, 17, {0, 4}, {0, 8}}, // page
        {7, 8, 4, 1, 5, 1, 6, {1, 0}, {0, 2}},    // terminal panel
        {9, 10, 0, 4, 4, 4, 7, {16, 4}, {0, 16}}, // report
        {9, 10, 4, 4, 1, 1, 7, {1, 0}, {0, 1}},   // terminal report
    };
    for (int i = 0; i < 5; ++i) {
        JnPnlDevice* p = Device(i);
        const Row& r = kRows[i];
        EXPECT_EQ(p->eGetPropertyTable(), r.iProperty) << i;
        EXPECT_EQ(p->eGetControlTable(), r.iControl) << i;
        EXPECT_EQ(p->iGetUnits(), r.iUnits) << i;
        EXPECT_EQ(p->iGetGridSize(), r.iGrid) << i;
        EXPECT_EQ(p->iGetLabelGap(), r.iLabelGap) << i;
        EXPECT_EQ(p->iGetTrailerGap(), r.iTrailerGap) << i;
        EXPECT_EQ(p->eGetLargePropType(), r.iLargeProp) << i;
        EXPECT_EQ(p->dimGetElementSpacing(), r.element) << i;
        EXPECT_EQ(p->dimGetRegionSpacing(), r.region) << i;
        EXPECT_EQ(p->ptGetOrigin(), (JnDevPair{0, 0})) << i;
        // The report devices, at index 3 and 4, answer -1 to this metric; the panel and page
        // devices answer 1.
        EXPECT_EQ(p->iGetSystemMetric(5), i >= 3 ? -1 : 1) << i;
    }
    // Snapping goes to the next grid step strictly above the value: with a grid of 4 a value of 8,
    // already on the grid, becomes 12, the same as 9.
    EXPECT_EQ(Device(0)->iSnapUp(8), 12);
    EXPECT_EQ(Device(0)->iSnapUp(9), 12);
    for (const char* psz : {"Y", "1", "A", "Q"}) EXPECT_EQ(JnPnlDevice::fIsEditCode(psz), 1) << psz;
    // Case and length count: "y" is refused though "Y" is a code, as are two characters and the
    // empty text.
    for (const char* psz : {"y", "E", "12", ""}) EXPECT_EQ(JnPnlDevice::fIsEditCode(psz), 0) << psz;

    // The report grid follows "Line Snapping", kept until it is read again.
    SetDefault("Report Editor", "Line Snapping", 1);
    // Still the old grid, because the setting was read earlier in this test and kept.
    EXPECT_EQ(Device(3)->iGetGridSize(), 4);
    JnRptDevice::ResetLineSnapping();
    EXPECT_EQ(Device(3)->iGetGridSize(), 1);
    // The terminal report has a grid of 1 with and without the setting.
    EXPECT_EQ(Device(4)->iGetGridSize(), 1);
    // The terminal origin is read when the device is made.
    JnPnlDevice::ResetPanelDevices();
    SetDefault("Panel", "Offset", 3);
    // The one "Offset" setting serves both coordinates.
    EXPECT_EQ(Device(2)->ptGetOrigin(), (JnDevPair{3, 3}));
}

TEST_F(TypeStoreTest, UnitConversionsGoThroughTwips)
{
    struct Case {
        int iValue, iTo, iFrom, iElemType;
        JnDevPair cell;
        int iExpected;
    };
    // In iConvert the target unit comes before the source unit. An inch is 1440 twips or 96
    // pixels, so a pixel is 15 twips. Ten tenths of a millimetre are 56.7 twips and give 57. A
    // cell of 0 by 0 gives 0 characters instead of a division by zero, and the unknown unit 9
    // returns the value unchanged.
    const Case kCases[] = {
        {1440, PU_PIXELS, PU_TWIPS, 23, {8, 16}, 96}, {96, PU_TWIPS, PU_PIXELS, 23, {8, 16}, 1440},
        {0, PU_TENTH_MM, PU_TWIPS, 23, {8, 16}, 0},   {0, PU_TENTH_MM, PU_TWIPS, 2, {8, 16}, 0},
        {10, PU_TWIPS, PU_TENTH_MM, 23, {8, 16}, 57}, {1000, PU_TWIPS, PU_THOU_INCH, 23, {8, 16}, 1440},
        {1440, PU_CHARS, PU_TWIPS, 23, {0, 0}, 0},    {10, PU_PIXELS, PU_CHARS, 23, {8, 16}, 80},
        {80, PU_CHARS, PU_PIXELS, 23, {8, 16}, 10},   {77, 9, PU_TWIPS, 23, {8, 16}, 77},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(JnPnlDevice::iConvert(c.iValue, true, c.iElemType, c.cell, c.iTo, c.iFrom), c.iExpected)
            << c.iValue << " " << c.iFrom << "->" << c.iTo;

    // Points and sizes convert both coordinates, x horizontally and y vertically.
    JnSvSize size;
    size.SetPair(2, 3);
    // With a cell of 8 by 16, 2 characters across give 16 pixels and 3 down give 48.
    JnPnlDevice::ConvertValue(23, {8, 16}, PU_PIXELS, PU_CHARS, &size);
    EXPECT_EQ(size.GetPair().a, 16);
    EXPECT_EQ(size.GetPair().b, 48);
    JnStoreValue y(PVT_YCOORD);
    y.SetValue(2);
    JnPnlDevice::ConvertValue(23, {8, 16}, PU_PIXELS, PU_CHARS, &y);
    // The vertical type takes the cell's height, 2 * 16 = 32; as a horizontal value it would be
    // 16.
    EXPECT_EQ(y.lGetValue(), 32);
    // Equal units and values of other types change nothing.
    JnSvColour colour;
    colour.SetValue(1440);
    JnPnlDevice::ConvertValue(23, {8, 16}, PU_PIXELS, PU_TWIPS, &colour);
    // A colour is a plain number to the converter, although 1440 would be 96 if it were taken for
    // twips.
    EXPECT_EQ(colour.lGetValue(), 1440);
    JnStoreValue x(PVT_XCOORD);
    x.SetValue(1440);
    JnPnlDevice::ConvertValue(23, {8, 16}, PU_TWIPS, PU_TWIPS, &x);
    EXPECT_EQ(x.lGetValue(), 1440);
}

// A device value read in the panel's units, stored back and read again reads the same,
// for the panel and for any other element, on a pixel and on a twips device.
TEST_F(TypeStoreTest, AValueReadAndStoredAgainKeepsItsSize)
{
    struct Case {
        int iDevice, iPanel, iElemType, iValue, iRead;
    };
    // Reading drops the fraction towards zero: 3 pixels are 45 twips or 31.25 thousandths and read
    // 31, and -3 reads -31, not -32.
    const Case kCases[] = {
        {PU_TWIPS, PU_TENTH_MM, 23, 1440, 254},   {PU_TWIPS, PU_TENTH_MM, 2, 1440, 254},
        {PU_TWIPS, PU_THOU_INCH, 23, 1440, 1000}, {PU_TWIPS, PU_THOU_INCH, 6, 7, 4},
        {PU_TWIPS, PU_TENTH_MM, 6, 5, 0},         {PU_TWIPS, PU_TENTH_MM, 6, -1440, -254},
        {PU_PIXELS, PU_TENTH_MM, 23, 1, 2},       {PU_PIXELS, PU_TENTH_MM, 2, 1, 2},
        {PU_PIXELS, PU_TENTH_MM, 6, 96, 254},     {PU_PIXELS, PU_THOU_INCH, 23, 3, 31},
        {PU_PIXELS, PU_THOU_INCH, 6, 96, 1000},   {PU_PIXELS, PU_THOU_INCH, 6, -3, -31},
        {PU_PIXELS, PU_TWIPS, 23, 7, 105},        {PU_PIXELS, PU_CHARS, 23, 17, 2},
    };
    const JnDevPair cell{8, 16};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.iValue) + " " + std::to_string(c.iDevice) + "->" + std::to_string(c.iPanel) +
                     " type " + std::to_string(c.iElemType));
        const int iRead = JnPnlDevice::iConvert(c.iValue, true, c.iElemType, cell, c.iPanel, c.iDevice);
        EXPECT_EQ(iRead, c.iRead);
        // Storing cannot drop the fraction as well. 7 twips read as 4 thousandths, which are 5.76
        // twips; stored as 5 they would read 3 the next time, while 6 reads 4 again.
        int iStored = JnPnlDevice::iConvert(iRead, true, c.iElemType, cell, c.iDevice, c.iPanel);
        for (int i = 0; i < 3; ++i) {
            // The value read must come back, not the device value: 6 and 7 twips both read as 4,
            // so the stored one may differ from the one the case began with.
            EXPECT_EQ(JnPnlDevice::iConvert(iStored, true, c.iElemType, cell, c.iPanel, c.iDevice), iRead) << i;
            iStored = JnPnlDevice::iConvert(iRead, true, c.iElemType, cell, c.iDevice, c.iPanel);
        }
    }
    // Every small device value of both kinds survives the round, vertically too.
    for (int iDevice : {PU_TWIPS, PU_PIXELS})
        for (int iPanel : {PU_TENTH_MM, PU_THOU_INCH})
            for (int v = -300; v <= 3000; ++v) {
                // The range crosses zero, so that rounding is tried on both signs and on values
                // too small to read as anything but 0.
                const int iRead = JnPnlDevice::iConvert(v, false, 23, cell, iPanel, iDevice);
                const int iStored = JnPnlDevice::iConvert(iRead, false, 23, cell, iDevice, iPanel);
                ASSERT_EQ(JnPnlDevice::iConvert(iStored, false, 23, cell, iPanel, iDevice), iRead)
                    << v << " " << iDevice << "->" << iPanel;
            }
    // Values past the range saturate rather than wrap.
    EXPECT_EQ(JnPnlDevice::iConvert(INT32_MAX, true, 23, cell, PU_TWIPS, PU_TENTH_MM), INT32_MAX);
    // A tenth of a millimetre is more than five twips, so both limits would leave the range of an
    // int.
    EXPECT_EQ(JnPnlDevice::iConvert(INT32_MIN, true, 23, cell, PU_TWIPS, PU_TENTH_MM), INT32_MIN);
}

// ---- The census

std::vector<std::string> Cells(const std::string& strLine)
{
    // The scan starts after the leading "|", and each later "|" closes a cell, so "| 5 | Text |"
    // gives "5" and "Text". Text after the last "|" is dropped, and a cell cannot hold a "|" of
    // its own.
    std::vector<std::string> cells;
    std::string strCell;
    for (size_t i = 1; i < strLine.size(); ++i) {
        if (strLine[i] == '|') {
            const size_t b = strCell.find_first_not_of(' ');
            const size_t e = strCell.find_last_not_of(' ');
            // A cell of blanks alone has no first character to cut from and becomes an empty text.
            cells.push_back(b == std::string::npos ? "" : strCell.substr(b, e - b + 1));
            strCell.clear();
        } else
            strCell += strLine[i];
    }
    return cells;
}

// The rows of a census section: its table lines after the header.
std::vector<std::vector<std::string>> Section(const std::string& strTitle)
{
    std::ifstream in(std::string(TARN_TABLES_DIR) + "/panel-census.md");
    std::vector<std::vector<std::string>> rows;
    std::string strLine;
    bool fIn = false;
    int iHeader = 0;
    while (std::getline(in, strLine)) {
        if (strLine.rfind("## ", 0) == 0) {
            // The title must match to the end of the line. Any other "## " heading ends the
            // section.
            fIn = strLine == "## " + strTitle;
            iHeader = 0;
            continue;
        }
        if (!fIn || strLine.empty() || strLine[0] != '|') continue;
        // The first two table lines of a section are the column names and the rule below them.
        if (iHeader++ < 2) continue;
        rows.push_back(Cells(strLine));
    }
    // A missing file or an unknown title gives no rows; the census test asserts that its sections
    // are not empty, as its loops would otherwise pass without checking anything.
    return rows;
}

std::string Join(const std::vector<int>& v)
{
    std::string s;
    for (int i : v) s += (s.empty() ? "" : " ") + std::to_string(i);
    // "-" is how the census writes an empty list, so the result can be compared with a cell
    // directly.
    return s.empty() ? "-" : s;
}

// A "read in" cell names a file of the tree, an element class in backticks, or "-".
void ExpectNamesThePlaceThatReadsIt(const std::string& strCell)
{
    if (strCell == "-") return;
    if (strCell.size() > 2 && strCell.front() == '`' && strCell.back() == '`') {
        std::ifstream in(std::string(TARN_SOURCE_DIR) + "/panel/data/jnpeclasses.h");
        const std::string strClasses((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string strClass = strCell.substr(1, strCell.size() - 2);
        // A class counts when it is declared outright or through the macro. The blank and the
        // comma after the name keep it from matching a longer name that begins the same way.
        EXPECT_TRUE(strClasses.find("class " + strClass + " ") != std::string::npos ||
                    strClasses.find("JN_PE_CLASS(" + strClass + ",") != std::string::npos)
            << strCell << " is no element class";
        return;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TARN_SOURCE_DIR) + "/" + strCell))
        << strCell << " is no file of the tree";
}

// Element types and property ids the program reads.
const int kNamedTypes[] = {2,  3,  5,  6,  9,  10, 11, 13, 14, 16, 19, 20, 21, 23, 24, 25,  29,  32, 33,
                           34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 100, 101, 110};
const int kNamedProperties[] = {0,   1,   4,   5,   6,   7,   8,   13,  14,  16,  19,  20,  21,  32,  33,  34,  35,
                                37,  38,  39,  40,  41,  44,  45,  61,  65,  66,  67,  69,  73,  76,  77,  78,  79,
                                80,  84,  89,  90,  94,  95,  102, 106, 114, 120, 140, 142, 143, 144, 145, 146, 147,
                                148, 149, 151, 152, 154, 155, 163, 201, 205, 210, 223, 225, 227, 230};

TEST_F(TypeStoreTest, TheShippedTablesAgreeWithTheirCensus)
{
    const auto typeRows = Section("Element types");
    const auto propRows = Section("Properties");
    ASSERT_FALSE(typeRows.empty());
    ASSERT_FALSE(propRows.empty());

    // Properties: one row each, in every property table.
    std::set<int> propIds;
    for (const char* pszTable : {"rypnp", "ryrpp", "rypgp"}) {
        // The tables are read into stores of their own, not through a device, so the definitions
        // checked further down are unresolved.
        JnTypeStore store(0, new JnPropTypeInfo, "Property");
        JnFileDesc file;
        ASSERT_EQ(file.fOpen((std::string(RyGetProgramDir()) + "/" + pszTable + ".tab").c_str(), "rb"), 1);
        store.fLoad(file);
        std::set<int> seen;
        for (const auto& row : propRows) {
            SCOPED_TRACE(std::string(pszTable) + " property " + row[0]);
            // The checks go up to cell 9, and a shorter row would be read past its end.
            ASSERT_GE(row.size(), 10u);
            const int iId = std::stoi(row[0]);
            seen.insert(iId);
            auto* p = dynamic_cast<JnPropTypeInfo*>(store.pkGetTypeInfo(iId));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->pszGetName(), row[1]);
            EXPECT_EQ(std::to_string(p->eGetType()), row[2]);
            EXPECT_EQ(std::to_string(p->iGetMode()), row[3]);
            EXPECT_EQ(std::to_string(p->iGetState()), row[4]);
            EXPECT_EQ(std::to_string(p->iGetConfig()), row[5]);
            EXPECT_EQ(std::to_string(p->fIsGlobal()), row[6]);
            std::string strEnums;
            for (const JnEnumEntry& e : p->rkGetEnumValues())
                strEnums += (strEnums.empty() ? "" : ", ") + std::to_string(e.lNumber) + " " + e.pszText;
            // The texts are joined as the census writes them, for example "0 List Box, 1 Combo
            // Box".
            EXPECT_EQ(strEnums.empty() ? "-" : strEnums, row[7]);
            // The value object exists for every type with a class.
            EXPECT_NE(p->pkGetStoreValue(), nullptr);
            EXPECT_FALSE(row[8].empty());
            ExpectNamesThePlaceThatReadsIt(row[9]);
        }
        // The other direction: the rows were looked up in the table above, and here each entry of
        // the table must have its row.
        for (const auto& pEntry : store.rkGetEntries())
            EXPECT_TRUE(seen.count(pEntry->iGetId())) << pszTable << ": property " << pEntry->iGetId() << " has no row";
        // The ids come from the rows, so they are the same after each table.
        propIds = seen;
    }
    for (int iId : kNamedProperties) EXPECT_TRUE(propIds.count(iId)) << "property " << iId << " has no entry";

    // Element types: a row names the tables that hold the type.
    std::map<std::string, std::set<int>> typesByTable;
    for (const auto& row : typeRows) {
        SCOPED_TRACE("element type " + row[0]);
        ASSERT_GE(row.size(), 8u);
        ExpectNamesThePlaceThatReadsIt(row[7]);
        std::istringstream tables(row[2]);
        std::string strTable;
        while (tables >> strTable) typesByTable[strTable].insert(std::stoi(row[0]));
    }
    for (const char* pszTable : {"rypnd", "rypnc", "ryrpc", "rypgc"}) {
        JnTypeStore store(0, new JnCtrlTypeInfo, "Control");
        JnFileDesc file;
        ASSERT_EQ(file.fOpen((std::string(RyGetProgramDir()) + "/" + pszTable + ".tab").c_str(), "rb"), 1);
        store.fLoad(file);
        std::set<int> ids;
        for (const auto& pEntry : store.rkGetEntries()) ids.insert(pEntry->iGetId());
        // Comparing whole sets finds both a type the census forgot and one it lists for a table
        // that lacks it.
        EXPECT_EQ(ids, typesByTable[pszTable]) << pszTable;
        for (const auto& row : typeRows) {
            const int iType = std::stoi(row[0]);
            if (!ids.count(iType)) continue;
            SCOPED_TRACE(std::string(pszTable) + " element type " + row[0]);
            auto* p = dynamic_cast<JnCtrlTypeInfo*>(store.pkGetTypeInfo(iType));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->pszGetName(), row[1]);
            std::vector<int> classes;
            // Static property 8 has a cell of its own; the others are compared in the order of the
            // table, so the census must list them in that order.
            for (const JnStaticProp& s : p->rkGetStaticProperties())
                if (s.iId != 8) classes.push_back(s.iId);
            EXPECT_EQ(Join(classes), row[3]);
            ASSERT_NE(p->pkGetStaticProperty(8), nullptr);
            EXPECT_EQ(p->pkGetStaticProperty(8)->strText.c_str(), row[4]);
            // Defaults as "id=\"text\"", each under the mode its property asks for.
            std::istringstream defaults(row[5]);
            std::string strDefault;
            while (defaults >> strDefault) {
                if (strDefault == "-") break;
                // The stream splits at blanks, also inside a quoted text, so 6="Regular 10
                // 'System'" arrives in three pieces. They are joined until both quotes are there.
                // A run of blanks in a text would come back as one.
                while (std::count(strDefault.begin(), strDefault.end(), '"') < 2) {
                    std::string strMore;
                    if (!(defaults >> strMore)) break;
                    strDefault += " " + strMore;
                }
                const size_t eq = strDefault.find('=');
                const int iProp = std::stoi(strDefault.substr(0, eq));
                // Cuts off the "=" and both quotes: for 7="1" the size is 5 and eq is 1, which
                // leaves one character from position 3.
                const std::string strText = strDefault.substr(eq + 2, strDefault.size() - eq - 3);
                JnPropDef* pDef = p->pkGetPropertyDef(iProp);
                ASSERT_NE(pDef, nullptr) << iProp;
                // Unresolved here: the census gives the mode through the property's row.
                int iMode = 1;
                for (const auto& propRow : propRows)
                    if (std::stoi(propRow[0]) == iProp) iMode = std::stoi(propRow[3]);
                // An unresolved definition cannot get the mode from its property type, so the mode
                // is lent to it for this check and set back to -1 afterwards.
                pDef->SetMode(iMode);
                // Mode 1 is asked as 1, any other mode with bit 2 as 2 and the rest as 4; a mode
                // of 6 is therefore asked as 2.
                const int iAsk = iMode == 1 ? 1 : (iMode & 2 ? 2 : 4);
                ASSERT_NE(pDef->pszGetDefaultValue(iAsk), nullptr) << iProp;
                EXPECT_EQ(pDef->pszGetDefaultValue(iAsk), strText) << iProp;
                pDef->SetMode(-1);
            }
        }
    }
    // Checked against rypnd only; the other control tables may lack some of these types.
    for (int iType : kNamedTypes) EXPECT_TRUE(typesByTable["rypnd"].count(iType)) << "element type " << iType;
    // The defaults element holds a default child of each type whose defaults the panel keeps.
    JnCtrlTypeInfo* pDefaults = dynamic_cast<JnCtrlTypeInfo*>(Device(0)->pkGetTypeInfo(TS_CONTROL, 21));
    ASSERT_NE(pDefaults, nullptr);
    std::vector<int> children;
    for (const auto& pChild : pDefaults->rkGetChildTypes()) children.push_back(pChild->iGetId());
    // The children are compared in table order, so reordering them in the table fails here too.
    EXPECT_EQ(Join(children), "3 23 19 36 37 39 40 41");
    // A field value shown as a button has bits 0x04 and 0x10 in its context.
    auto* pValue = dynamic_cast<JnCtrlTypeInfo*>(Device(0)->pkGetTypeInfo(TS_CONTROL, 38));
    // Compared with 0x14 and not with zero, because one of the two bits alone would not do.
    EXPECT_EQ(std::stoi(pValue->pkGetStaticProperty(8)->strText.c_str()) & 0x14, 0x14);
}
} // namespace
