// Loading a layout for its users (the designer's preparation, the help topic, the element-type
// table), coordinates between units and pixels, element properties from model triples,
// occurrence lists, the array element of a field element, and the devices by object.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/jncontainer.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/panellayout.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// Checks panel loading and the helpers around it against a test model, where each test builds its
// own objects and triples. A test reaches a panel in one of two ways: through
// pkCreateDataInstance, whose uses are given back with DeleteDataInstance, or as a JnPanel built
// on the stack over a panel object. Tests that need a saved layout save it, drop the data instance
// and load again, so the second load reads what was stored. The fixture resets the shared devices
// and object store around each test, and ends the data instances of the objects it recorded before
// it does so.
class PanelLoadTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        // Devices and the object store are reached through static calls and so can outlast a
        // fixture. They are reset here as well as in TearDown, so that a test does not depend on
        // what ran before it.
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
    }
    void TearDown() override
    {
        // The data instances go first, while the object store and the devices they were loaded
        // with still stand. The call is made even for objects whose test has given back all its
        // uses, so it has to cope with nothing being left.
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlObj* Object(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        auto* p = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        // Only objects that passed the cast are recorded, so TearDown can use the entries without
        // a null check. The caller still gets null when the type yields no JnPnlObj.
        if (p) m_objects.push_back(p);
        return p;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        // The element is created by the panel and only then hung under its parent. The parent may
        // be the panel itself, as in Add(&panel, 3), or an element within it, as in Add(pRegion,
        // 23).
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    static void SetObject(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        // A fatal assertion leaves only this helper, not the calling test, so the caller runs on
        // after a failure here.
        ASSERT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr));
    }
    static JnObj* ObjectOf(JnPnlElem* p, int iPropId)
    {
        JnObj* pObj = nullptr;
        // Null stands both for a property that cannot be copied and for one that holds no object;
        // the tests do not tell the two apart.
        return p->fCopyPropertyValue(iPropId, &pObj) ? pObj : nullptr;
    }

    // Raw pointers: TearDown ends the data instances of these objects but does not delete the
    // objects themselves.
    std::vector<JnPnlObj*> m_objects;
};
} // namespace

TEST_F(PanelLoadTest, EachLoadMethodPreparesWhatItsUserNeeds)
{
    JnObj* pTopic = NewObj("Order Help", pk_TYPE_Topic);
    struct Case {
        const char* pszName;
        PanelLoadMethod eMethod;
        bool fPrepared;
        bool fTopic;
    };
    const Case cases[] = {
        // The designer's panel is prepared, which reads its help topic too.
        {"Design Panel", PLM_DESIGN, true, true},
        {"Base Panel", PLM_BASE, false, true},
        {"Events Panel", PLM_ELEMENTS, false, true},
    };
    for (const Case& c : cases) {
        JnPnlObj* pObj = Object(c.pszName);
        ASSERT_NE(pObj, nullptr);
        // The triple has to exist before the data instance is made, since the load is what carries
        // the topic into property 106.
        NewTrp(pObj, pk_VERB_PnlTopicTpc, pTopic);
        JnPanel* pPanel = pObj->pkCreateDataInstance(1, c.eMethod);
        ASSERT_NE(pPanel, nullptr) << c.pszName;
        EXPECT_TRUE(pPanel->fIsLoaded()) << c.pszName;
        EXPECT_EQ(pPanel->fIsPrepared() != 0, c.fPrepared) << c.pszName;
        // A flag left on after the load would make a finished panel look as if it were still being
        // read.
        EXPECT_FALSE(pPanel->fGetFlag(JnPanel::kFlagLoading)) << c.pszName;
        EXPECT_EQ(ObjectOf(pPanel, 106), c.fTopic ? pTopic : nullptr) << c.pszName;
        // A second use for the designer prepares a panel first loaded otherwise.
        JnPanel* pAgain = pObj->pkCreateDataInstance(1, PLM_DESIGN);
        EXPECT_EQ(pAgain, pPanel);
        EXPECT_TRUE(pPanel->fIsPrepared()) << c.pszName;
        // Two calls of pkCreateDataInstance gave the same panel, so two uses have to be given
        // back, one with each call.
        pObj->DeleteDataInstance(0);
        pObj->DeleteDataInstance(0);
    }
    // A panel without a topic gets none.
    JnPnlObj* pPlain = Object("Plain Panel");
    JnPanel* pPanel = pPlain->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(ObjectOf(pPanel, 106), nullptr);
    pPlain->DeleteDataInstance(0);
}

TEST_F(PanelLoadTest, TheProgressOfTheDesignersLoadIsShownAndCleared)
{
    JnPnlObj* pObj = Object("Order Panel");
    ASSERT_NE(pObj->pkCreateDataInstance(1, PLM_DESIGN), nullptr);
    const std::vector<std::string>& status = cb().statusTexts;
    // The next check indexes size() - 2. The size is unsigned, so with fewer than two texts the
    // index would wrap round to a huge number; the fatal assertion stops the test before that.
    ASSERT_GE(status.size(), 2u);
    // The last text clears the status line, so the panel's name is looked for in the one before
    // it. With exactly two texts that is index 0, and index 1 is the empty one.
    EXPECT_NE(status[status.size() - 2].find("Order Panel"), std::string::npos);
    EXPECT_EQ(status.back(), "");
    pObj->DeleteDataInstance(0);
}

TEST_F(PanelLoadTest, TheElementTypeTableHoldsTheTypesOfTheDevice)
{
    JnPnlObj* pPanelObj = Object("Order Panel");
    JnPnlObj* pReportObj = Object("Order Report", pk_TYPE_Report);
    JnPanel panel(pPanelObj);
    JnPanel report(pReportObj);
    JnTypeStore* pStore = report.pkGetDevice()->pkGetTypeStore(TS_CONTROL);
    ASSERT_NE(pStore, nullptr);
    // The Windows panel has to know all five types. For the report the expected answer is not
    // written down but taken from its device's control store, so the panel's table and the device
    // must agree type by type, whether listed or not.
    for (PElemType eType : {2, 3, 23, 13, 25}) {
        EXPECT_NE(panel.pkGetElementType(eType), nullptr) << eType;
        EXPECT_EQ(report.pkGetElementType(eType) != nullptr,
                  report.pkGetDevice()->pkGetTypeInfo(TS_CONTROL, eType) != nullptr)
            << eType;
    }
    // A type number beyond the table gives null instead of an entry.
    EXPECT_EQ(panel.pkGetElementType(256), nullptr);
    // The panel is listed in the entry of its own type.
    EXPECT_TRUE(panel.pkGetElementType(2)->rkGetElements().Has(&panel));
    // An element of a type the report's table does not list is still owned and goes with
    // the panel.
    JnPnlElem* pEvent = report.pkCreateElement(13);
    ASSERT_NE(pEvent, nullptr);
    // Adding the element hands it to the report, whose destructor at the end of the test has to
    // release it although no type entry lists it.
    report.fAddPanelElement(pEvent);
}

TEST_F(PanelLoadTest, CoordinatesConvertBetweenThePanelsUnitsAndPixels)
{
    JnPnlObj* pPanelObj = Object("Order Panel");
    JnPnlObj* pReportObj = Object("Order Report", pk_TYPE_Report);
    JnPanel panel(pPanelObj);
    JnPanel report(pReportObj);
    JnPnlElem* pField = Add(&report, 23);
    struct Case {
        JnPanel* pPanel;
        JnPnlElem* pElem;
        int iUnits;
        JnDevPair units;
        JnDevPair pixels;
    };
    const Case cases[] = {
        // A Windows panel keeps pixels.
        {&panel, &panel, PU_PIXELS, {10, 20}, {10, 20}},
        // A report keeps twips: 1440 of them are an inch, 96 pixels.
        {&report, pField, PU_TWIPS, {1440, 720}, {96, 48}},
        // Thousandths of an inch.
        {&report, pField, PU_THOU_INCH, {1000, 500}, {96, 48}},
    };
    for (const Case& c : cases) {
        // The units belong to the panel, and the conversions find them through the element. The
        // last two rows share one report, so each turn sets the units again before converting.
        c.pPanel->SetUnits(c.iUnits);
        // The conversions change their argument in place, so each one starts from a fresh copy of
        // the row's value. For twips, 1440 * 96 / 1440 gives 96 and 720 * 96 / 1440 gives 48.
        JnDevPair size = c.units;
        SizeUnitsToPixels(c.pElem, size);
        EXPECT_EQ(size, c.pixels) << c.iUnits;
        // The way back starts from the converted pair. The rows use values that divide evenly,
        // such as 500 thousandths to 48 pixels, so the round trip must be exact and no rounding
        // hides an error.
        SizePixelsToUnits(c.pElem, size);
        EXPECT_EQ(size, c.units) << c.iUnits;
        JnDevPair point = c.units;
        PointUnitsToPixels(c.pElem, point);
        EXPECT_EQ(point, c.pixels) << c.iUnits;
        PointPixelsToUnits(c.pElem, point);
        EXPECT_EQ(point, c.units) << c.iUnits;
        // The single-axis functions have to agree with the pair functions, so x and y are measured
        // against the members of the same expected pair.
        int x = c.units.x;
        XUnitsToPixels(c.pElem, x);
        EXPECT_EQ(x, c.pixels.x) << c.iUnits;
        int y = c.units.y;
        YUnitsToPixels(c.pElem, y);
        EXPECT_EQ(y, c.pixels.y) << c.iUnits;
        YPixelsToUnits(c.pElem, y);
        EXPECT_EQ(y, c.units.y) << c.iUnits;
    }
    // Without an element nothing changes.
    JnDevPair size{7, 8};
    SizeUnitsToPixels(nullptr, size);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(size, (JnDevPair{7, 8}));
}

TEST_F(PanelLoadTest, ElementPropertiesComeFromModelTriples)
{
    JnPnlObj* pObj = Object("Order Panel");
    JnPanel panel(pObj);
    JnPnlElem* pRegion = Add(&panel, 3);
    JnPnlElem* pElem = Add(pRegion, 23);
    // The usage does not hang on the field but on the triple that links the field to its edited
    // label. The verb for it is therefore the qualifier of that label verb.
    JnVerb* pUsageVerb = pk_VERB_FldEditedLbl->Qualifier();
    ASSERT_NE(pUsageVerb, nullptr);

    // The help topic; none sets no object and answers 0.
    JnObj* pTopic = NewObj("Order Help", pk_TYPE_Topic);
    EXPECT_EQ(fSetPropertyFromModel(&panel, 106, pObj, pk_VERB_PnlTopicTpc), 0);
    EXPECT_EQ(ObjectOf(&panel, 106), nullptr);
    NewTrp(pObj, pk_VERB_PnlTopicTpc, pTopic);
    EXPECT_EQ(fSetPropertyFromModel(&panel, 106, pObj, pk_VERB_PnlTopicTpc), 1);
    EXPECT_EQ(ObjectOf(&panel, 106), pTopic);

    // The usage of a field's edited label.
    auto countOutput = [] {
        // Objects are counted by name, so a System object made silently for the default usage
        // would show up as a higher count after the cases.
        int n = 0;
        for (JnObj* p : pk_TYPE_System->Objects().Elements())
            if (std::strcmp(p->pszGetName(), "Output") == 0) ++n;
        return n;
    };
    // Taken before the cases run. None of them creates an object named "Output" itself, so any
    // increase would come from the function under test.
    const int nOutput = countOutput();
    struct Case {
        const char* pszField;
        bool fLabel;
        const char* pszUsage;
        const char* pszBefore;
        int iResult;
        const char* pszAfter;
    };
    const Case cases[] = {
        // No edited label: nothing.
        {"Code", false, nullptr, "", 0, ""},
        // A label without usage counts as "Output", and no System object is made for it.
        {"Quantity", true, nullptr, "", 1, "Output"},
        {"Price", true, "Input", "", 1, "Input"},
        {"Total", true, "BOTH", "", 1, "BOTH"},
        // Another name is no usage.
        {"Discount", true, "Sometimes", "", 0, ""},
        // A usage text the element already shows stays.
        {"Tax", true, "Input", "Both", 0, "Both"},
    };
    for (const Case& c : cases) {
        JnObj* pField = NewObj(c.pszField, pk_TYPE_Field);
        if (c.fLabel) {
            JnTriple* pLabel = NewTrp(pField, pk_VERB_FldEditedLbl,
                                      NewObj((std::string(c.pszField) + " Mask").c_str(), pk_TYPE_Label));
            ASSERT_NE(pLabel, nullptr);
            if (c.pszUsage) {
                // The subject here is the label triple, not the field, which makes the usage a
                // statement about that one link.
                ASSERT_NE(ForceTrp(pLabel, pUsageVerb, NewObj(c.pszUsage, pk_TYPE_System)), nullptr);
            }
        }
        // Each case gets an element of its own, so a text set by one case cannot count as already
        // shown in the next.
        JnPnlElem* p = Add(pRegion, 23);
        if (*c.pszBefore) {
            ASSERT_TRUE(p->fSetPropertyValue(325, c.pszBefore));
        }
        // The field is passed together with the qualifier verb, so the function has to find the
        // field's label triple itself before it can read the usage. For "Tax" the model says
        // Input, but the element already shows Both, so the answer is 0 and the text stays.
        EXPECT_EQ(fSetPropertyFromModel(p, 325, pField, pUsageVerb), c.iResult) << c.pszField;
        EXPECT_EQ(p->ReadText(325), c.pszAfter) << c.pszField;
    }
    // "Quantity" has shown "Output" by now, yet the model must hold as many objects of that name
    // as before.
    EXPECT_EQ(countOutput(), nOutput);

    // Any other property takes the target object.
    JnObj* pField = NewObj("Order Number", pk_TYPE_Field);
    NewTrp(pField, pk_VERB_FldTopicTpc, pTopic);
    EXPECT_EQ(fSetPropertyFromModel(pElem, 106, pField, pk_VERB_FldTopicTpc), 1);
    EXPECT_EQ(ObjectOf(pElem, 106), pTopic);
    // A null element answers 0 even though the field does have a topic.
    EXPECT_EQ(fSetPropertyFromModel(nullptr, 106, pField, pk_VERB_FldTopicTpc), 0);
}

TEST_F(PanelLoadTest, OccurrenceListsExpandArrays)
{
    JnObj* pPlain = NewObj("Code", pk_TYPE_Field);
    JnObj* pArray = NewObj("Monthly Total", pk_TYPE_Field);
    // The number of occurrences is the name of a Number object linked to the field, here "3", and
    // not a numeric property.
    ASSERT_NE(NewTrp(pArray, pk_VERB_FldOccursNbr, NewObj("3", pk_TYPE_Number, pArray)), nullptr);
    JnContainer<JnObj> objects;
    objects.AddToTail(pArray);
    objects.AddToTail(pPlain);
    std::vector<JnObjOccurrence> out;
    // The array gives three entries and the plain field one, so 3 + 1 = 4.
    EXPECT_EQ(iExpandObjOccurrences(objects, out), 4);
    // Entries keep the order of the container. Array occurrences count from 1, and 0 marks a field
    // that is not an array.
    const std::vector<std::pair<JnObj*, int32_t>> expected{{pArray, 1}, {pArray, 2}, {pArray, 3}, {pPlain, 0}};
    // Fatal, because the loop below indexes the expected list by the size of the result.
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].pObj, expected[i].first) << i;
        EXPECT_EQ(out[i].lOccurrence, expected[i].second) << i;
    }
    // Appended to what the list holds.
    JnContainer<JnObj> one;
    one.AddToTail(pPlain);
    // The answer is the length of the whole list, 4 + 1 = 5, and not the number of entries just
    // appended.
    EXPECT_EQ(iExpandObjOccurrences(one, out), 5);
    // A null object adds nothing and still answers the current length.
    EXPECT_EQ(iGetNonViewObjOccurrences(nullptr, out), 5);
}

TEST_F(PanelLoadTest, ABrokenStructureIsLoggedAndGivesNoField)
{
    JnPnlObj* pObj = Object("Order Panel");
    JnPanel panel(pObj);
    JnPnlElem* pRegion = Add(&panel, 3);
    JnObj* pStructure = NewObj("Address", pk_TYPE_Field);
    JnObj* pStreet = NewObj("Street", pk_TYPE_Field, pStructure);
    JnObj* pCity = NewObj("City", pk_TYPE_Field, pStructure);
    // Both fields are owned by the structure, but only City gets the includes triple. That
    // difference alone decides which of the two messages the cases below expect.
    NewTrp(pStructure, pk_VERB_FldIncludesFld, pCity);
    struct Case {
        JnObj* pField;
        LONG lOccurrence;
        int iMsgId;
    };
    const Case cases[] = {
        // No occurrence anywhere: no array element, nothing logged.
        {pStreet, 0, 0},
        // The structure does not include the field.
        {pStreet, 1, kMsgPnlScoperIncludes},
        // The structure includes it, but the region generates no structure field.
        {pCity, 1, kMsgPnlScoperCorrupt},
    };
    for (const Case& c : cases) {
        // Messages pile up over the cases. Without clearing them, one logged for an earlier row
        // could satisfy the check of a later one.
        cb().messages.clear();
        JnPnlElem* pElem = Add(pRegion, 23);
        SetObject(pElem, 4, c.pField);
        // With occurrence 0 property 151 is left unset rather than set to 0, so the first row
        // tests an element that has no occurrence at all.
        if (c.lOccurrence) {
            ASSERT_TRUE(pElem->fSetPropertyValue(151, c.lOccurrence));
        }
        EXPECT_EQ(pobjGetArrayElementField(pElem), nullptr) << c.iMsgId;
        EXPECT_EQ(c.iMsgId != 0 && cb().HasMessage(c.iMsgId), c.iMsgId != 0) << c.iMsgId;
        // A log entry, never a box that would stop a batch.
        for (const RecordedMessage& m : cb().messages) EXPECT_EQ(m.iDisplayMode, -1) << m.iId;
    }
    EXPECT_EQ(pobjGetArrayElementField(nullptr), nullptr);
}

TEST_F(PanelLoadTest, DevicesFollowTheObjectAndItsMode)
{
    JnObj* pPanel = NewObj("Order Panel", pk_TYPE_Panel);
    JnObj* pReport = NewObj("Order Report", pk_TYPE_Report);
    JnObj* pPage = NewObj("Order Page", pk_TYPE_Page);
    JnObj* pEntity = NewObj("Order", pk_TYPE_Entity);
    struct Case {
        JnObj* pObj;
        int iMode;
        JnPnlDevice* pDevice;
        int iUnits;
    };
    const Case cases[] = {
        {pPanel, 2, JnPnlDevice::pkGetPanelDevice(1, true), PU_PIXELS},
        {pPanel, 4, JnPnlDevice::pkGetPanelDevice(1, false), PU_CHARS},
        {pReport, 2, JnPnlDevice::pkGetPanelDevice(0, true), PU_TWIPS},
        {pReport, 4, JnPnlDevice::pkGetPanelDevice(0, false), PU_CHARS},
        {pPage, 4, JnPnlDevice::pkGetPanelDevice(5, false), PU_PIXELS},
        {pEntity, 2, nullptr, 0},
        {nullptr, 2, nullptr, 0},
    };
    for (const Case& c : cases) {
        JnPnlDevice* pDevice = pkGetObjDevice(c.pObj, c.iMode);
        EXPECT_EQ(pDevice, c.pDevice) << (c.pObj ? c.pObj->pszGetName() : "none") << c.iMode;
        // An entity and a null object have no device, and there is nothing further to ask. Going
        // on would also build a panel over a null object in the last row.
        if (!pDevice) continue;
        EXPECT_EQ(pDevice->iGetUnits(), c.iUnits);
        // No window elements yet: every device's factory answers null.
        JnPanel panel(c.pObj);
        EXPECT_EQ(pDevice->pkCreateWinElement(nullptr, nullptr, &panel, nullptr), nullptr);
    }
}

TEST_F(PanelLoadTest, ThePanelFirstLoadedAsABaseHasItsBasesMergedForTheDesigner)
{
    JnPnlObj* pRoot = Object("Root Panel");
    JnPnlObj* pHeir = Object("Heir Panel");
    ASSERT_TRUE(pRoot && pHeir);
    {
        JnPanel* pPanel = pRoot->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        // A region stands for a variable the panel object links.
        JnObj* pVariable = NewObj("Root Var", pk_TYPE_Variable, pRoot);
        // The link is made before the region refers to the variable and before the save, so the
        // stored layout and the model agree when the root is read again as a base.
        ASSERT_TRUE(NewTrp(pRoot, pk_VERB_PnlRegionVar, pVariable));
        JnPnlElem* pRegion = pPanel->pkCreateElement(3);
        pRegion->SetName("Root Region");
        pPanel->fAddPanelElement(pRegion);
        SetObject(pRegion, 67, pVariable);
        ASSERT_TRUE(pPanel->fSave());
        // Dropping the instance after the save makes the heir's load take the root from its stored
        // layout rather than from this panel in memory.
        pRoot->DeleteDataInstance(1);
    }
    // The heir must be linked to its base before its first load, because that load collects the
    // base panels.
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlIsPnl, pRoot));
    auto inherited = [](JnPanel* pPanel) {
        JnPnlElem* p = pPanel->pkGetElementByName(3, "Root Region", pPanel);
        return p != nullptr;
    };
    JnPanel* pPanel = pHeir->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    // The load as a base already knows its one base panel but has not merged it, which is why the
    // inherited region cannot be found yet.
    ASSERT_EQ(pPanel->rkGetBasePanels().size(), 1u);
    EXPECT_FALSE(inherited(pPanel));
    // The designer gets the same instance, so the merge has to happen on the panel already loaded
    // and not on a new one.
    EXPECT_EQ(pHeir->pkCreateDataInstance(1, PLM_DESIGN), pPanel);
    EXPECT_TRUE(pPanel->fIsPrepared());
    EXPECT_TRUE(inherited(pPanel));
    // Asked again, the bases are not merged a second time.
    EXPECT_EQ(pHeir->pkCreateDataInstance(1, PLM_ELEMENTS), pPanel);
    JnContainer<JnPnlElem> regions;
    pPanel->SetCurrentFilter(nullptr);
    pPanel->GetCtElementByType(regions, 3, 0, pPanel);
    int n = 0;
    // A search by name returns a single element and would hide a duplicate. Counting all regions
    // of that name shows a second merge as 2.
    for (JnPnlElem* p : regions) n += p->rkGetName() == "Root Region" ? 1 : 0;
    EXPECT_EQ(n, 1);
    // Three uses were taken, as base, for the designer and for the elements, so three are given
    // back.
    pHeir->DeleteDataInstance(0);
    pHeir->DeleteDataInstance(0);
    pHeir->DeleteDataInstance(0);
}

// A grid on a Windows panel keeps no size in its layout: made in place or read back from the
// saved layout, it answers the size the device gives grids, and a size of its own wins.
TEST_F(PanelLoadTest, AGridReadFromItsLayoutTakesTheDevicesSizeForGrids)
{
    JnPnlObj* pRoot = Object("Root Panel");
    ASSERT_NE(pRoot, nullptr);
    // The pair {-2, -2} stands for a value that is missing or is no pair. It differs from every
    // size expected below, so such a case fails with a visible number instead of a null access.
    auto size = [](JnPnlElem* p) {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(1);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        return pPair ? std::pair<LONG, LONG>{pPair->GetPair().a, pPair->GetPair().b} : std::pair<LONG, LONG>{-2, -2};
    };
    const std::pair<LONG, LONG> grid{200, 200};
    {
        JnPanel* pPanel = pRoot->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        ASSERT_EQ(pPanel->iGetMode(), 2);
        JnPnlElem* pRegion = pPanel->pkCreateElement(3);
        pRegion->SetName("Lines");
        ASSERT_TRUE(pPanel->fAddPanelElement(pRegion));
        // Value 1 of property 45 is what makes the region a grid here. It is set after the region
        // was added, so the panel is told of the change before the size is read.
        ASSERT_TRUE(pRegion->fSetPropertyValue(45, LONG{1}));
        pPanel->NotifyElementChanged(pRegion);
        EXPECT_EQ(size(pRegion), grid) << "made in place";
        ASSERT_TRUE(pPanel->fSave());
        pRoot->DeleteDataInstance(1);
    }
    JnPanel* pPanel = pRoot->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pRegion = pPanel->pkGetElementByName(3, "Lines", pPanel);
    ASSERT_NE(pRegion, nullptr);
    // Checked before the size: if the grid setting had not come back from the layout, a wrong size
    // below would point at the wrong cause.
    ASSERT_TRUE(pRegion->fIs(45, 1));
    EXPECT_EQ(size(pRegion), grid) << "read back";
    JnSvSize own;
    own.SetPair(320, 140);
    ASSERT_TRUE(pRegion->fSetPropertyValue(1, &own, nullptr));
    // Property 1 now has a value of its own, so 320 by 140 is answered in place of the device's
    // 200 by 200.
    EXPECT_EQ(size(pRegion), (std::pair<LONG, LONG>{320, 140}));
    pRoot->DeleteDataInstance(0);
}

// An enumerated value read from the layout is set again by its names, as a property sheet or
// the model API's layout text gives them.
TEST_F(PanelLoadTest, AnEnumeratedValueReadFromTheLayoutIsSetByItsNames)
{
    JnPnlObj* pRoot = Object("Root Panel");
    ASSERT_NE(pRoot, nullptr);
    {
        JnPanel* pPanel = pRoot->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        JnPnlElem* pRegion = pPanel->pkCreateElement(3);
        pRegion->SetName("Lines");
        ASSERT_TRUE(pPanel->fAddPanelElement(pRegion));
        ASSERT_TRUE(pRegion->fSetPropertyValue(45, LONG{1}));
        ASSERT_TRUE(pPanel->fSave());
        pRoot->DeleteDataInstance(1);
    }
    JnPanel* pPanel = pRoot->pkCreateDataInstance(1, PLM_ELEMENTS);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pRegion = pPanel->pkGetElementByName(3, "Lines", pPanel);
    ASSERT_NE(pRegion, nullptr);
    // The name of the stored value 1 is taken from the element itself and kept, so that the last
    // step can set it again without the test spelling it out.
    const std::string strGrid = pRegion->ReadText(45);
    ASSERT_FALSE(strGrid.empty());
    for (const char* pszText : {"Child Panel Site", "ordinary"}) {
        ASSERT_TRUE(pRegion->fSetPropertyValue(45, pszText));
        // Case is ignored, since a name may be given in one spelling, such as "ordinary", and read
        // back in another.
        EXPECT_STRCASEEQ(pRegion->ReadText(45).c_str(), pszText);
    }
    ASSERT_TRUE(pRegion->fSetPropertyValue(45, strGrid.c_str()));
    // Setting the kept name has to lead back to the number 1, which shows that reading and setting
    // by text are inverse to each other.
    EXPECT_TRUE(pRegion->fIs(45, 1));
    pRoot->DeleteDataInstance(1);
}
