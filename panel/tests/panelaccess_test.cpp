// The data accessor of panel objects: sharing and releasing the loaded layout, loading with
// base panels, the upgrade questions and the events listed for the action diagram library.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/jncontainer.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/panel/rypanelelement.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/ryquerystoremgr.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rylog.h"
#include "resources/ids/adstore.h"
#include "resources/ids/panellayout.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Builds panels on a model and wires them to the accessor under test. Device and object store
// state outlives a single test, so both are reset on the way in and on the way out; otherwise a
// layout loaded by one test could be found by the next.
class PanelAccessTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        // Set before any test body runs, so that the panels made by Panel() work through an
        // accessor that keeps the layout in the object's large property.
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
    }
    void TearDown() override
    {
        // An ASSERT that fails halfway leaves uses behind, so each layout is released by force
        // whatever its count. This comes before the resets and the base TearDown, while the panel
        // objects still exist.
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlObj* Panel(const char* pszName)
    {
        // The cast gives null when the object made is no panel object. Only non-null pointers are
        // recorded, so TearDown can call through them without a check.
        auto* p = dynamic_cast<JnPnlObj*>(NewObj(pszName, pk_TYPE_Panel));
        if (p) m_objects.push_back(p);
        return p;
    }
    // Stores a layout with one region named as given, in the format version given.
    static void Store(JnPnlObj* pObj, const char* pszRegion, int iVersion = 6)
    {
        // With 0 as first argument an object without data gives an instance that is not loaded,
        // ready to be filled. An ASSERT that fails in here leaves only this helper; the calling
        // test goes on.
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        pPanel->SetFormatVersion(iVersion);
        JnPnlElem* pRegion = pPanel->pkCreateElement(3);
        pRegion->SetName(pszRegion);
        pPanel->fAddPanelElement(pRegion);
        ASSERT_TRUE(pPanel->fSave(iVersion));
        // Dropped by force so that the next load has to read the saved data instead of sharing
        // this instance, and so that the test counts uses from 0.
        pObj->DeleteDataInstance(1);
    }
    // Compares only the one region the lookup returns, which is enough because Store adds a single
    // one. A layout without a region gives false.
    static bool HasRegion(JnPanel* pPanel, const char* pszName)
    {
        JnPnlElem* p = pPanel->pkGetElementByType(3, pPanel);
        return p && std::strcmp(p->rkGetName().c_str(), pszName) == 0;
    }

    // Each panel made by the running test, in order of creation. TearDown releases them, and the
    // model-wide upgrade test uses the list to empty the panels of its earlier runs.
    std::vector<JnPnlObj*> m_objects;
};
} // namespace

TEST_F(PanelAccessTest, CallersShareOneInstanceFreedByTheLast)
{
    JnPnlObj* pObj = Panel("Order Panel");
    ASSERT_NE(pObj, nullptr);
    Store(pObj, "Orders");
    JnPanel* pFirst = pObj->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->fIsLoaded());
    EXPECT_TRUE(HasRegion(pFirst, "Orders"));
    // The second request gives the same pointer and only raises the count, so each successful
    // request needs a release of its own.
    EXPECT_EQ(pObj->pkCreateDataInstance(1, PLM_BASE), pFirst);
    EXPECT_EQ(pObj->wGetUsage(), 2);
    pObj->DeleteDataInstance(0);
    EXPECT_EQ(pObj->wGetUsage(), 1);
    // A flush frees only an instance nobody uses. One use is left here, so the count has to stay
    // at 1.
    pObj->FlushUnusedDataInstance();
    EXPECT_EQ(pObj->wGetUsage(), 1) << "still in use";
    pObj->DeleteDataInstance(0);
    EXPECT_EQ(pObj->wGetUsage(), 0);
    // One release more than there were requests: the count stays at 0 and does not wrap below it.
    pObj->DeleteDataInstance(0);
    EXPECT_EQ(pObj->wGetUsage(), 0);
    // A third caller loads it again.
    JnPanel* pThird = pObj->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pThird, nullptr);
    EXPECT_TRUE(HasRegion(pThird, "Orders"));
    EXPECT_EQ(pObj->wGetUsage(), 1);
    // Force deletes whatever the usage.
    pObj->pkCreateDataInstance(1, PLM_BASE);
    // Two uses stand here, the one of pThird and the one just taken. A single forced call takes
    // the count from 2 to 0, and pThird must not be used after it.
    pObj->DeleteDataInstance(1);
    EXPECT_EQ(pObj->wGetUsage(), 0);
}

TEST_F(PanelAccessTest, AnEmptyLayoutWithoutBasesGetsTheStandardContentAndItsObjectsName)
{
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->iGetStatus(), 0);
    EXPECT_TRUE(pPanel->rkGetBasePanels().empty());
    EXPECT_NE(pPanel->ReadText(5).find("Customer Panel"), std::string::npos) << pPanel->ReadText(5);
    // A layout without data is not loaded unless asked.
    JnPnlObj* pBare = Panel("Bare Panel");
    JnPanel* pUnloaded = pBare->pkCreateDataInstance(0, PLM_BASE);
    // The caller still gets an instance, so a pointer that is not null does not prove that there
    // is content; fIsLoaded tells the two apart.
    ASSERT_NE(pUnloaded, nullptr);
    EXPECT_FALSE(pUnloaded->fIsLoaded());
}

TEST_F(PanelAccessTest, BasePanelsLoadLastFirstAndAreHeldWhileTheHeirLives)
{
    JnPnlObj* pRoot = Panel("Root Panel");
    JnPnlObj* pMiddle = Panel("Middle Panel");
    JnPnlObj* pEmpty = Panel("Empty Panel");
    JnPnlObj* pHeir = Panel("Heir Panel");
    ASSERT_TRUE(pRoot && pMiddle && pEmpty && pHeir);
    // The chain is Heir, Empty, Middle, Root, each based on the next. The empty panel gets no
    // layout on purpose, and pLink is kept because the test cuts the chain there later.
    Store(pRoot, "Root");
    Store(pMiddle, "Middle");
    ASSERT_TRUE(NewTrp(pMiddle, pk_VERB_PnlIsPnl, pRoot));
    ASSERT_TRUE(NewTrp(pEmpty, pk_VERB_PnlIsPnl, pMiddle));
    JnTriple* pLink = NewTrp(pHeir, pk_VERB_PnlIsPnl, pEmpty);
    ASSERT_TRUE(pLink);
    // The base objects in the query's order, walked from the last: each with layout data,
    // and the first one visited whatever its data.
    std::vector<std::string> expected;
    {
        // The order comes from the query itself, so the test does not depend on how the query
        // sorts the three bases.
        RyQueryStoreClient queries;
        JnContainer<JnObj> out;
        ASSERT_TRUE(pHeir->fGetBaseObjects(queries.GetQueryStore(), out));
        const std::vector<JnObj*> objects(out.begin(), out.end());
        ASSERT_EQ(objects.size(), 3u);
        // The test on i comes before the decrement, so the body sees size - 1 down to 0 without
        // the unsigned index wrapping. For the order Empty, Middle, Root the result is Root,
        // Middle: the empty panel is kept only when it is visited first.
        for (size_t i = objects.size(); i-- > 0;)
            if (objects[i] != pEmpty || i + 1 == objects.size()) expected.push_back(objects[i]->pszGetName());
    }
    JnPanel* pPanel = pHeir->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    std::vector<std::string> bases;
    for (JnPanel* p : pPanel->rkGetBasePanels()) bases.push_back(p->pobjGetPnlObj()->pszGetName());
    EXPECT_EQ(bases, expected);
    EXPECT_FALSE(pPanel->fIsBase());
    EXPECT_EQ(pRoot->wGetUsage(), 2) << "held by the heir and by the middle panel";
    EXPECT_EQ(pEmpty->wGetUsage(), 0);

    // A base panel gone since the last load: 7902, and no content.
    ASSERT_TRUE(pLink->pkRemoveTriple());
    cb().messages.clear();
    // Loads again into the instance already held, whose link to its base is now gone. The messages
    // were cleared just before, so the one found must come from this call.
    EXPECT_EQ(pPanel->LoadWithBases(PLM_BASE), 0);
    EXPECT_TRUE(cb().HasMessage(kMsgPnlBaseDeleted));
    // Every base panel held was released, the middle one's own base with it.
    EXPECT_TRUE(pPanel->rkGetBasePanels().empty());
    // Releasing goes down the chain: the root panel's count of 2 loses the heir's use, then the
    // middle panel's when that one is freed.
    EXPECT_EQ(pMiddle->wGetUsage(), 0);
    EXPECT_EQ(pRoot->wGetUsage(), 0);
    // The failed load does not take back the caller's own use; it is still to be released here.
    pHeir->DeleteDataInstance(0);
    EXPECT_EQ(pHeir->wGetUsage(), 0);
}

TEST_F(PanelAccessTest, AnUpgradeIsNeededBelowVersionFive)
{
    struct Case {
        const char* pszName;
        int iVersion;
        int fNeeds;
    };
    // Version 0 means that Store is skipped, so the last panel has no layout and needs no upgrade.
    // 4 and 5 are the two sides of the limit.
    const Case cases[] = {{"Old Panel", 4, 1}, {"Five Panel", 5, 0}, {"New Panel", 6, 0}, {"Empty Panel", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnPnlObj* pObj = Panel(c.pszName);
        ASSERT_NE(pObj, nullptr);
        if (c.iVersion) Store(pObj, "Orders", c.iVersion);
        EXPECT_EQ(pObj->fNeedsUpgrade(), c.fNeeds);
        EXPECT_EQ(pObj->wGetUsage(), 0) << "the look releases its use";
    }
    JnPnlObj* pObj = Panel("Upgraded Panel");
    Store(pObj, "Orders");
    // An upgrade asked for directly is carried out even on a layout saved in version 6, for which
    // fNeedsUpgrade gives 0.
    EXPECT_EQ(pObj->fUpgradeLargeProperty(-1), 1);
    EXPECT_TRUE(pObj->fIsModified());
    EXPECT_EQ(pObj->wGetUsage(), 0);
}

namespace {
// The progress texts shown while it lives.
class ProgressRecorder {
public:
    // Takes over the sink and keeps the previous one for the destructor. The list is shared by all
    // recorders, so it is emptied here and a test sees only the texts shown since its own recorder
    // began.
    ProgressRecorder() : m_pfnOld(RySetProgressSink(&Record)) { texts().clear(); }
    ~ProgressRecorder() { RySetProgressSink(m_pfnOld); }
    // Static because the sink is a plain function without an object: Record has no recorder to
    // write to and reaches the list through here.
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> s_texts;
        return s_texts;
    }

private:
    static void Record(const char* pszText) { texts().emplace_back(pszText); }
    RyTextSink m_pfnOld;
};
} // namespace

TEST_F(PanelAccessTest, ALayoutForTheDesignerShowsItsProgressAndName)
{
    JnPnlObj* pObj = Panel("Order Panel");
    ASSERT_NE(pObj, nullptr);
    ProgressRecorder progress;
    cb().statusTexts.clear();
    ASSERT_NE(pObj->pkCreateDataInstance(1, PLM_DESIGN), nullptr);
    EXPECT_EQ(progress.texts(), (std::vector<std::string>{"Loading Panel...", "Working..."}));
    ASSERT_EQ(cb().statusTexts.size(), 2u);
    EXPECT_NE(cb().statusTexts[0].find("Order Panel"), std::string::npos) << cb().statusTexts[0];
    EXPECT_EQ(cb().statusTexts[1], "");
    // Another use by the designer shows them again; a base or a look at the elements does not.
    pObj->pkCreateDataInstance(1, PLM_DESIGN);
    pObj->pkCreateDataInstance(1, PLM_BASE);
    pObj->pkCreateDataInstance(1, PLM_ELEMENTS);
    // Two texts for each of the two designer uses, none for the other two. The usage below counts
    // all four alike.
    EXPECT_EQ(progress.texts().size(), 4u);
    EXPECT_EQ(pObj->wGetUsage(), 4);
    pObj->DeleteDataInstance(1);
}

TEST_F(PanelAccessTest, TheModelWideUpgradePassesTheBasesThenTheOwner)
{
    struct Case {
        const char* pszName;
        int iFirstVersion;   // the model's first panel with data; 0 none
        const char* pszBase; // the owner's base layout: "ok", "damaged"
        int fResult;
        bool fPreparation;
    };
    const Case cases[] = {
        {"all of version 6", 6, "ok", 1, false},
        {"a base that cannot be read", 6, "damaged", 0, false},
        // Read for the upgrade and saved in format 5 first.
        {"the first panel of version 4", 4, "ok", 1, true},
        {"no other panel with data", 0, "ok", 1, false},
    };
    int iRun = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // All runs work on the same model, so the run number keeps the names apart.
        const std::string strRun = std::to_string(++iRun);
        // The first panel of the model's order with data, then the base and the owner.
        JnPnlObj* pFirst = Panel(("First " + strRun).c_str());
        JnPnlObj* pBase = Panel(("Base " + strRun).c_str());
        JnPnlObj* pOwner = Panel(("Owner " + strRun).c_str());
        ASSERT_TRUE(pFirst && pBase && pOwner);
        // Panels of earlier runs stay in the model. With their length set to 0 they count as
        // having no data; otherwise run 3 would meet the version 6 layout of "First 1" before its
        // own version 4 one.
        for (JnPnlObj* p : m_objects)
            if (p != pFirst && p != pBase && p != pOwner) p->pkGetPanelLargeProperty(LP_PANEL)->iGetLength() = 0;
        if (c.iFirstVersion) Store(pFirst, "First", c.iFirstVersion);
        Store(pBase, "Base");
        if (std::strcmp(c.pszBase, "damaged") == 0) {
            JnLargeProperty* pLayout = pBase->pkGetPanelLargeProperty(LP_PANEL);
            JnFileDesc file;
            ASSERT_TRUE(pLayout->fOpen(file, IO_WRITE));
            // The start is noted so that the length can be set to what was written, 8 bytes here.
            // The rest of the layout stored before then no longer belongs to the property.
            const LONG lAt = file.Where();
            // The count is given because the text contains zero bytes; a string length would end
            // after the first 3.
            ASSERT_TRUE(file.fWrite("Pnl\0\6\0\1\0", 8));
            pLayout->iGetLength() = file.Where() - lAt;
        }
        Store(pOwner, "Owner");
        ASSERT_TRUE(NewTrp(pOwner, pk_VERB_PnlIsPnl, pBase));
        ProgressRecorder progress;
        cb().messages.clear();
        cb().statusTexts.clear();
        EXPECT_EQ(pOwner->fUpgrade(), c.fResult);
        const auto& texts = progress.texts();
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Upgrade preparation") != texts.end(), c.fPreparation);
        EXPECT_FALSE(cb().HasMessage(kMsgDiagramNotUpgraded));
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Upgrading"), texts.end());
        // The owner is named in the status in each case, also in the one whose result is 0.
        EXPECT_NE(
            std::find_if(cb().statusTexts.begin(), cb().statusTexts.end(),
                         [&](const std::string& str) { return str.find("Owner " + strRun) != std::string::npos; }),
            cb().statusTexts.end());
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), "") << "cleared at the end";
        // The uses have to be given back on the failing path as well, for the base that cannot be
        // read too.
        for (JnPnlObj* p : {pFirst, pBase, pOwner}) EXPECT_EQ(p->wGetUsage(), 0) << p->pszGetName();
    }
}

TEST_F(PanelAccessTest, EventsAreListedWithThePanelThatDefinesThem)
{
    JnPnlObj* pBase = Panel("Base Panel");
    JnPnlObj* pHeir = Panel("Order Panel");
    ASSERT_TRUE(pBase && pHeir);
    {
        JnPanel* pPanel = pBase->pkCreateDataInstance(1, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        JnPnlElem* pEvents = pPanel->pkCreateElement(14);
        pPanel->fAddPanelElement(pEvents);
        JnPnlElem* pEvent = pPanel->pkCreateElement(13);
        pEvents->fAddPanelElement(pEvent);
        ASSERT_TRUE(pEvent->fSetPropertyValue(5, "Refresh"));
        ASSERT_TRUE(pPanel->fSave());
        // Released so that the listing below loads the saved layout and the usage checks start
        // from 0.
        pBase->DeleteDataInstance(1);
    }
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlIsPnl, pBase));
    for (JnPnlObj* pObj : {pBase, pHeir}) {
        SCOPED_TRACE(pObj->pszGetName());
        std::vector<RyPanelElement> events;
        RYGetPanelEvents(pObj, events);
        ASSERT_EQ(events.size(), 1u);
        RyPanelElementKey& key = events[0].rKey();
        EXPECT_EQ(key.iType(), RY_PNLELEM_EVENT);
        // Asked for the heir, the key still names the base panel, because the event is defined
        // there and only inherited.
        EXPECT_EQ(key.pobjGetPanel(), pBase);
        EXPECT_STREQ(key.pszGetBaseName(), "Refresh");
        EXPECT_NE(key.surGetSurrogate(), 0);
        // The use taken is given back.
        EXPECT_EQ(pObj->wGetUsage(), 0);
        EXPECT_EQ(pBase->wGetUsage(), 0);
    }
    // Set up only now, so the single failure counted below belongs to the call with a null object,
    // which reports it and leaves the list empty.
    AssertRecorder asserts;
    std::vector<RyPanelElement> none;
    RYGetPanelEvents(nullptr, none);
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures().front().strSource, "Src\\Data\\Getevts");
}
