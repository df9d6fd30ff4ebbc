// Panel elements and the panel root: ids, sequence numbers, names, lookups, the search
// order of property values and where each value came from, the checks on setting and
// resetting values, the filters and the filtering iterator.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "resources/ids/adstore.h"
#include "resources/ids/panelelems.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnplainlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/commandoutput.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The fixture owns the panels, while elements are handled as raw pointers made by their panel, so
// no test deletes an element itself. The device table is reset on both sides of a test, which
// keeps a device made in one test from being handed to the next.
class PanelElemTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
    }
    void TearDown() override
    {
        // Panels go first, while the model objects they were built on and the devices they point
        // to still exist. The steps run in the reverse order of SetUp.
        m_panels.clear();
        JnPnlDevice::ResetPanelDevices();
        ModelTest::TearDown();
    }
    // The returned pointer stays good when more panels are added: a growing vector moves the
    // unique_ptrs, not the panels behind them. It ends with TearDown, or earlier if a test clears
    // m_panels.
    JnPanel* NewPanel(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        m_panels.push_back(std::make_unique<JnPanel>(NewObj(pszName, pType)));
        return m_panels.back().get();
    }
    // A new element added to the parent.
    static JnPnlElem* Add(JnPanel* pPanel, JnPnlElem* pParent, PElemType eType, const char* pszName = nullptr)
    {
        // Making and adding are two steps. The panel makes the element and gives it an id, but it
        // hangs nowhere until fAddPanelElement, so it can be named in between. Without a name it
        // keeps the one of its type, such as "Region" for type 3.
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        if (pszName) p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    static int Flags(JnPnlElem* p, int iPropId)
    {
        int f = 0;
        p->ReadValue(iPropId, &f);
        return f;
    }

    std::vector<std::unique_ptr<JnPanel>> m_panels;
};

// ---- Ids, sequence numbers and names

TEST_F(PanelElemTest, NewElementsTakeTheNextIdsAndSequenceNumbers)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    ASSERT_EQ(pPanel->iGetStatus(), 0);
    EXPECT_EQ(pPanel->rkGetId().iGetKind(), 1);
    // The panel has the fixed positive offset 10, while its elements count down from -1, so the
    // two ranges cannot meet.
    EXPECT_EQ(pPanel->rkGetId().lGetOffset(), 10);
    EXPECT_EQ(pPanel->rkGetId().lGetSurrogate(), pPanel->pobjGetPnlObj()->surGetSurrogate());
    EXPECT_EQ(pPanel->wGetSeqNo(), 101);
    JnPnlElem* pA = Add(pPanel, pPanel, 3);
    JnPnlElem* pB = Add(pPanel, pPanel, 3);
    EXPECT_EQ(pA->rkGetId().lGetOffset(), -1);
    EXPECT_EQ(pB->rkGetId().lGetOffset(), -2);
    // Sequence numbers go up as the offsets go down: the panel has 101, and the first two elements
    // get 102 and 103.
    EXPECT_EQ(pA->wGetSeqNo(), 102);
    EXPECT_EQ(pB->wGetSeqNo(), 103);
    EXPECT_EQ(pA->surGetSurrogate(), pPanel->surGetSurrogate());
    EXPECT_TRUE(pA->fIsBase());
    EXPECT_STREQ(pA->rkGetName().c_str(), "Region");
}

TEST_F(PanelElemTest, TheQualifiedIdIsTenBytesAndOneTextLine)
{
    TempDir dir;
    const std::string strPath = dir.File("id.bin");
    // The arguments are surrogate then offset; the kind is not given and comes out as 1 in the
    // bytes below.
    JnQualIdElem elem(77, -3);
    {
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        ASSERT_TRUE(elem.fSave(file));
        ASSERT_TRUE(elem.fSaveAsText(file));
    }
    // Two bytes of kind, four of offset and four of surrogate, each low byte first: FD FF FF FF is
    // -3 and 4D is 77. The length 10 has to be given because the literal holds zero bytes. The
    // text line has the same order: kind, offset, surrogate.
    EXPECT_EQ(ReadFileBytes(strPath), std::string("\x01\x00\xFD\xFF\xFF\xFF\x4D\x00\x00\x00", 10) + "Id 1 -3 77 \n");
    JnQualIdElem back;
    // A default id has kind 0, so the comparison after the load cannot pass unless fLoad really
    // filled it in.
    EXPECT_EQ(back.rkGetId().iGetKind(), 0);
    JnFileDesc file;
    ASSERT_TRUE(file.fOpen(strPath.c_str(), "rb"));
    ASSERT_TRUE(back.fLoad(file));
    EXPECT_TRUE(back == elem);
    // Cut short: the read fails.
    WriteFileBytes(strPath, std::string("\x01\x00\xFD\xFF", 4));
    // Four bytes hold the kind and half of the offset.
    JnFileDesc cut;
    ASSERT_TRUE(cut.fOpen(strPath.c_str(), "rb"));
    JnQualIdElem other;
    EXPECT_FALSE(other.fLoad(cut));
}

TEST_F(PanelElemTest, NamesAreDottedBelowThePanel)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Region");
    JnPnlElem* pField = Add(pPanel, pRegion, 23, "Field");
    EXPECT_EQ(pField->Name(PN_PATH), "Region.Field");
    // The panel's own name is not part of the path, so a region directly below it shows its bare
    // name.
    EXPECT_EQ(pRegion->Name(PN_PATH), "Region");
    EXPECT_EQ(pField->Name(PN_SIMPLE), "Field");
    char sz[JnObj::kNameBufLen];
    EXPECT_STREQ(pField->pszGetName(sz, PN_PATH), "Region.Field");
    // A path is put together in the caller's buffer, so without a buffer there is nothing to
    // return. A simple name can be handed out without one, as the next line shows.
    EXPECT_EQ(pField->pszGetName(nullptr, PN_PATH), nullptr);
    EXPECT_STREQ(pField->pszGetName(nullptr, PN_SIMPLE), "Field");
    // With the text flag the text stands for the name where there is one.
    ASSERT_TRUE(pField->fSetPropertyValue(5, "Customer No"));
    // Each part of the path decides for itself: the field has a text and shows it, the region has
    // none and keeps its name.
    EXPECT_EQ(pField->Name(PN_PATH | PN_TEXT), "Region.Customer No");
    JnPnlElem* pBar = Add(pPanel, pPanel, 24);
    EXPECT_EQ(pBar->Name(PN_SIMPLE), "Menu Bar");
}

TEST_F(PanelElemTest, LookUpsByTypeIdNameAndText)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Header");
    JnPnlElem* pSecond = Add(pPanel, pPanel, 3, "Lines");
    JnPnlElem* pField = Add(pPanel, pRegion, 23, "OrderNo");
    // Two regions match the type; the first in child order is the answer.
    EXPECT_EQ(pPanel->pkGetElementByType(3), pRegion);
    // Names are compared without regard to case: "LINES" finds "Lines".
    EXPECT_EQ(pPanel->pkGetElementByName(3, "LINES"), pSecond);
    EXPECT_EQ(pPanel->pkGetElement(23, pField->rkGetId()), pField);
    // The third argument limits the search to what lies below that element. The field is under the
    // header region, so searching below the second region gives null even though the id is right.
    EXPECT_EQ(pPanel->pkGetElement(23, pField->rkGetId(), pSecond), nullptr);
    // A region whose text matches; a region text that matches nothing gives the first region;
    // a field only by its exact name.
    ASSERT_TRUE(pSecond->fSetPropertyValue(5, "Order Lines"));
    EXPECT_EQ(pPanel->pkGetElementByText(3, "order lines"), pSecond);
    EXPECT_EQ(pPanel->pkGetElementByText(3, "nothing"), pRegion);
    EXPECT_EQ(pRegion->pkGetElementByText(23, "orderno"), pField);
    EXPECT_EQ(pRegion->pkGetElementByText(23, "nothing"), nullptr);
    // A global element is found by its offset whatever the surrogate.
    pField->SetOffset(5);
    EXPECT_EQ(pPanel->pkGetElement(23, JnQualId(1, 5, 999)), pField);
    // The region still has its negative offset, and there the surrogate counts: the right offset
    // with surrogate 999 finds nothing. Only the field, moved to the positive offset 5, was found
    // that way.
    EXPECT_EQ(pPanel->pkGetElement(3, JnQualId(1, pRegion->rkGetId().lGetOffset(), 999)), nullptr);
}

// ---- The panel

TEST_F(PanelElemTest, TheModeSystemAndTheObjectTypeChooseModeDeviceAndRegionClass)
{
    JnPanel* pPlain = NewPanel("Plain");
    EXPECT_EQ(pPlain->iGetMode(), 2);
    JnObj* pObj = NewObj("Green Screen", pk_TYPE_Panel);
    // The system is linked before the panel is built on the object, since the mode is asked for
    // straight after construction with no further call between.
    ForceTrp(pObj, pk_VERB_PnlModeSys, NewObj("IBM DDS 5250", pk_TYPE_System));
    // This panel is a local and not in m_panels, so it is gone when the test body ends, before
    // TearDown resets the devices and the model.
    JnPanel dds(pObj);
    EXPECT_EQ(dds.iGetMode(), 4);
    // The pointers themselves are compared: the panel does not get a device of its own but the one
    // the device table hands out for these arguments.
    EXPECT_EQ(dds.pkGetDevice(), JnPnlDevice::pkGetPanelDevice(1, false));
    EXPECT_EQ(dds.iGetUnits(), PU_CHARS);

    JnPanel* pReport = NewPanel("Orders Report", pk_TYPE_Report);
    JnPanel* pPage = NewPanel("Orders Page", pk_TYPE_Page);
    EXPECT_EQ(pReport->eGetDeviceType(), DT_REPORT);
    EXPECT_EQ(pPage->eGetDeviceType(), DT_PAGE);
    // The same type number gives different classes by the panel's device: 3 is a report region
    // here and a page region on the next line, and 19 is an enumerated element on a report but an
    // edit on a page.
    EXPECT_NE(dynamic_cast<JnRptRegion*>(pReport->pkCreateElement(3)), nullptr);
    EXPECT_NE(dynamic_cast<JnPERegion*>(pPage->pkCreateElement(3)), nullptr);
    EXPECT_NE(dynamic_cast<JnRptField*>(pReport->pkCreateElement(23)), nullptr);
    EXPECT_EQ(dynamic_cast<JnRptField*>(pPage->pkCreateElement(23)), nullptr);
    EXPECT_NE(dynamic_cast<JnPEEnumerated*>(pReport->pkCreateElement(19)), nullptr);
    EXPECT_NE(dynamic_cast<JnPEEdit*>(pPage->pkCreateElement(19)), nullptr);
}

TEST_F(PanelElemTest, TheFactoryMakesTheClassOfEachType)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    // Each row carries its own dynamic_cast test. The lambdas capture nothing, so they convert to
    // plain function pointers. The last row is a negative one: type 14 must not come out as a
    // control.
    struct Row {
        PElemType eType;
        bool (*fIs)(JnPnlElem*);
    };
    const Row rows[] = {
        {5, [](JnPnlElem* p) { return dynamic_cast<JnPECtrl*>(p) != nullptr; }},
        {101, [](JnPnlElem* p) { return dynamic_cast<JnPECtrl*>(p) != nullptr; }},
        {13, [](JnPnlElem* p) { return dynamic_cast<JnPEEvent*>(p) != nullptr; }},
        {16, [](JnPnlElem* p) { return dynamic_cast<JnPECtrlEvent*>(p) != nullptr; }},
        {47, [](JnPnlElem* p) { return dynamic_cast<JnPEField*>(p) != nullptr; }},
        {25, [](JnPnlElem* p) { return dynamic_cast<JnPEMenuItem*>(p) != nullptr; }},
        {39, [](JnPnlElem* p) { return dynamic_cast<JnPEDerivedText*>(p) != nullptr; }},
        {36, [](JnPnlElem* p) { return dynamic_cast<JnPEButton*>(p) != nullptr; }},
        {37, [](JnPnlElem* p) { return dynamic_cast<JnPEListCtrl*>(p) != nullptr; }},
        {38, [](JnPnlElem* p) { return dynamic_cast<JnPEFieldValue*>(p) != nullptr; }},
        {100, [](JnPnlElem* p) { return dynamic_cast<JnPE_VBX*>(p) != nullptr; }},
        {110, [](JnPnlElem* p) { return dynamic_cast<RyActiveXPnlElem*>(p) != nullptr; }},
        {14, [](JnPnlElem* p) { return dynamic_cast<JnPECtrl*>(p) == nullptr; }},
    };
    for (const Row& row : rows) {
        // These elements are never added to a parent. The panel owns them from creation on, so the
        // loop leaves nothing to free.
        JnPnlElem* p = pPanel->pkCreateElement(row.eType);
        EXPECT_TRUE(row.fIs(p)) << row.eType;
        EXPECT_EQ(p->eGetType(), row.eType);
    }
    // A type the tables do not know: a plain element without type information.
    JnPnlElem* pUnknown = pPanel->pkCreateElement(250);
    // An unknown type does not give null: callers get an element of status 1 whose property
    // questions are answered with -1 or null. A caller that needs a known type has to look at the
    // status.
    EXPECT_EQ(pUnknown->iGetStatus(), 1);
    EXPECT_EQ(pUnknown->eGetPropertyType(7), -1);
    EXPECT_EQ(pUnknown->ReadValue(7), nullptr);
    EXPECT_EQ(pPanel->pkGetElementType(256), nullptr);
    // Above the table: owned by the panel all the same.
    EXPECT_EQ(pPanel->pkCreateElement(300)->iGetStatus(), 1);
}

TEST_F(PanelElemTest, FiltersToolbarsAndTheMenuBar)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    EXPECT_EQ(pPanel->pkGetCurrentFilter()->iGetId(), 1);
    // A refused id does not keep the old filter: the current filter is null afterwards, so a
    // caller must choose a valid one before using it again.
    EXPECT_FALSE(pPanel->fSetCurrentFilter(7));
    EXPECT_EQ(pPanel->pkGetCurrentFilter(), nullptr);
    EXPECT_TRUE(pPanel->fSetCurrentFilter(1));

    Add(pPanel, pPanel, 33);
    Add(pPanel, pPanel, 33);
    JnPnlElem* pNamed = Add(pPanel, pPanel, 33);
    std::vector<JnToolbarGroup> groups;
    pPanel->GetToolbarList(groups);
    // Three toolbars without a name in property 20 fall into one group with the standard name
    // "Toolbar". Naming one of them below splits the list into two groups, the unnamed one first.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_STREQ(groups[0].strName.c_str(), "Toolbar");
    EXPECT_EQ(groups[0].elems.size(), 3u);
    ASSERT_TRUE(pNamed->fSetPropertyValue(20, "Edit"));
    // Emptied first, so that the two groups counted next come from this call alone.
    groups.clear();
    pPanel->GetToolbarList(groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_STREQ(groups[1].strName.c_str(), "Edit");
    // Building the list leaves the panel's current filter as it was.
    EXPECT_EQ(pPanel->pkGetCurrentFilter()->iGetId(), 1);

    // The allowed child types lose the menu bar while there is one.
    ASSERT_TRUE(pPanel->fSetPropertyValue(44, "3,24,33"));
    // Type 24 stands in the list just stored in property 44 and the panel has no menu bar yet, so
    // one may be added. Adding it turns this answer round while type 3 stays allowed.
    EXPECT_TRUE(pPanel->fCanAddElement(24));
    JnPnlElem* pBar = Add(pPanel, pPanel, 24);
    EXPECT_FALSE(pPanel->fCanAddElement(24));
    EXPECT_TRUE(pPanel->fCanAddElement(3));
    // This question has an effect: a yes for the menu bar makes type 24 addable again, although
    // the bar is still in the panel. The next check depends on this call, so the two lines cannot
    // change places.
    EXPECT_TRUE(pPanel->fCanDelete(pBar));
    EXPECT_TRUE(pPanel->fCanAddElement(24));
    EXPECT_FALSE(pPanel->fCanDelete(pPanel->pkCreateElement(38)));
}

// ---- The search order

class SearchOrderTest : public PanelElemTest {
protected:
    // Builds two panels: a base with one region, and a panel on it that holds the region derived
    // from that one, a region of its own and a field below its own region. The tests can thus read
    // through a base panel, through an enclosing region and from the type table.
    void SetUp() override
    {
        PanelElemTest::SetUp();
        m_pBase = NewPanel("Base Panel");
        m_pBaseRegion = Add(m_pBase, m_pBase, 3, "Region");
        m_pPanel = NewPanel("Order Panel");
        // The base panel is attached before an element is derived from it.
        m_pPanel->AddBasePanel(m_pBase);
        m_pPanel->SetHasBaseObjects(1);
        m_pRegion = m_pPanel->pkCreateDerivedElement(m_pBaseRegion);
        // Deriving only makes the element; like any other it must still be added to a parent.
        m_pPanel->fAddPanelElement(m_pRegion);
        m_pOwnRegion = Add(m_pPanel, m_pPanel, 3, "Own");
        m_pField = Add(m_pPanel, m_pOwnRegion, 23, "Field");
    }
    JnPanel* m_pBase = nullptr;
    JnPnlElem* m_pBaseRegion = nullptr;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pRegion = nullptr;
    JnPnlElem* m_pOwnRegion = nullptr;
    JnPnlElem* m_pField = nullptr;
};

TEST_F(SearchOrderTest, EachReadSaysWhereItsValueCameFrom)
{
    ASSERT_FALSE(m_pRegion->fIsBase());
    // A derived element has the very id of its base element. The shared id ties the two together;
    // their names play no part in this check.
    EXPECT_TRUE(m_pRegion->fIdEqual(m_pBaseRegion->rkGetId()));
    ASSERT_TRUE(m_pBaseRegion->fSetPropertyValue(2, "from the base"));
    // The cast picks the overload for numbers; the text overload is the other one used in this
    // test.
    ASSERT_TRUE(m_pOwnRegion->fSetPropertyValue(13, static_cast<LONG>(0x123456)));
    ASSERT_TRUE(m_pField->fSetPropertyValue(13, static_cast<LONG>(0x0000FF)));
    // The field's colour was stored in state 1. Moved to state 3 it has no colour of its own
    // there, so the read falls back to the state-1 value and says so with PF_NORMAL_STATE.
    m_pField->SetState(3, 0);

    // A row with an empty strText checks only the flags. The table default on the derived region
    // carries PF_BASE as well, because the read went through the base before it reached the table.
    struct Row {
        const char* pszWhat;
        JnPnlElem* pElem;
        int iPropId;
        int iFlags;
        std::string strText;
    };
    const Row rows[] = {
        {"a base panel's value", m_pRegion, 2, PF_BASE, "from the base"},
        {"the base element's own value", m_pBaseRegion, 2, PF_OWN, "from the base"},
        {"a table default on a base element", m_pBaseRegion, 7, PF_TABLE_DEFAULT, "1"},
        {"a table default on a derived element", m_pRegion, 7, PF_TABLE_DEFAULT | PF_BASE, "1"},
        {"a state-1 value read in state 3", m_pField, 13, PF_NORMAL_STATE, ""},
        {"a field in no region", m_pPanel->pkCreateElement(23), 13, 0, ""},
        {"nothing anywhere", m_pOwnRegion, 2, 0, ""},
    };
    for (const Row& row : rows) {
        // Starting from -1 shows that the read always writes the flags, also for the rows that
        // expect 0.
        int f = -1;
        const std::string strText = row.pElem->ReadText(row.iPropId, &f);
        EXPECT_EQ(f, row.iFlags) << row.pszWhat;
        if (!row.strText.empty()) {
            EXPECT_EQ(strText, row.strText) << row.pszWhat;
        }
    }
    // A field under the region reads the region's global colour.
    JnPnlElem* pOther = Add(m_pPanel, m_pOwnRegion, 23, "Other");
    std::unique_ptr<JnStoreValue> pColour = pOther->ReadValue(13);
    int f = 0;
    pOther->ReadValue(13, &f);
    // The field holds no colour, so the value is the one set on its region, 0x123456, and the flag
    // names the enclosing element as the source.
    EXPECT_EQ(f, PF_ENCLOSING);
    ASSERT_NE(pColour, nullptr);
    EXPECT_EQ(pColour->lGetValue(), 0x123456);
    // The derived element's own value wins.
    ASSERT_TRUE(m_pRegion->fSetPropertyValue(2, "own"));
    EXPECT_EQ(m_pRegion->ReadText(2, &f), "own");
    EXPECT_EQ(f, PF_OWN);
}

TEST_F(SearchOrderTest, DefaultElementsGiveValuesButNeverExistence)
{
    // An element of type 21 collects default elements: a region below it gives values to the
    // panel's other regions.
    JnPnlElem* pDefaults = Add(m_pPanel, m_pPanel, 21);
    JnPnlElem* pDefaultRegion = Add(m_pPanel, pDefaults, 3);
    // Registration comes after the default region is in the tree. From then on that region knows
    // it is a default and the other regions find it.
    m_pPanel->RegisterDefaultElements();
    EXPECT_TRUE(pDefaultRegion->fIsDefault());
    EXPECT_EQ(m_pOwnRegion->pkGetDefaultElement(), pDefaultRegion);
    // A default element has no default element itself, so the search cannot go round in a circle.
    EXPECT_EQ(pDefaultRegion->pkGetDefaultElement(), nullptr);
    ASSERT_TRUE(pDefaultRegion->fSetPropertyValue(2, "default text"));
    // Property 7 is the existence of an element. Setting it to 0 on the default must not make
    // other regions vanish: the read below still gives 1, from the table and not from here.
    ASSERT_TRUE(pDefaultRegion->fSetPropertyValue(7, static_cast<LONG>(0)));
    int f = 0;
    EXPECT_EQ(m_pOwnRegion->ReadText(2, &f), "default text");
    EXPECT_EQ(f, PF_OWN | PF_DEFAULT_ELEM);
    EXPECT_EQ(m_pOwnRegion->ReadText(7, &f), "1");
    EXPECT_EQ(f, PF_TABLE_DEFAULT);
    // The search chain for display: the element, then its default element.
    JnContainer<JnPnlElem> chain;
    EXPECT_EQ(m_pOwnRegion->iGetCtPropertySearchChain(2, chain), 2);
    JnContainer<JnPnlElem> existence;
    // For existence the chain stops at the element itself. The default element, second in the
    // chain for property 2, is left out.
    EXPECT_EQ(m_pOwnRegion->iGetCtPropertySearchChain(7, existence), 1);
}

TEST_F(SearchOrderTest, TheBaseTextIsCachedUntilTheCachesAreReset)
{
    // The first read through the derived region fills its cache. A later change in the base is not
    // seen until ResetCache, so code that edits a base has to reset the elements derived from it.
    ASSERT_TRUE(m_pBaseRegion->fSetPropertyValue(5, "First"));
    EXPECT_EQ(m_pRegion->ReadText(5), "First");
    ASSERT_TRUE(m_pBaseRegion->fSetPropertyValue(5, "Second"));
    EXPECT_EQ(m_pRegion->ReadText(5), "First");
    m_pRegion->ResetCache();
    EXPECT_EQ(m_pRegion->ReadText(5), "Second");
}

TEST_F(SearchOrderTest, RefusedChangesAndResetsSetTheLastError)
{
    JnPanel* pReport = NewPanel("Orders Report", pk_TYPE_Report);
    // fnDo is a std::function because the rows capture the fixture and the report, which a plain
    // function pointer cannot do.
    struct Row {
        const char* pszWhat;
        std::function<int()> fnDo;
        int iError;
    };
    const Row rows[] = {
        {"resetting a value the element does not hold", [&] { return m_pOwnRegion->fResetPropertyValue(2); }, 8011},
        {"existence of an inherited element", [&] { return m_pRegion->fDelete(); }, 8012},
        {"existence of the panel", [&] { return m_pPanel->fDelete(); }, 8005},
        {"a negative report margin", [&] { return pReport->fSetPropertyValue(76, static_cast<LONG>(-1)); }, 8186},
    };
    for (const Row& row : rows) {
        // The rows act on two panels, so both errors are cleared. The check below adds the two
        // numbers: the panel that was not touched contributes 0, and a stray error on it would
        // spoil the sum.
        m_pPanel->SetLastError(0);
        pReport->SetLastError(0);
        EXPECT_FALSE(row.fnDo()) << row.pszWhat;
        EXPECT_EQ(m_pPanel->iGetLastError() + pReport->iGetLastError(), row.iError) << row.pszWhat;
    }
    // The unchanged values.
    EXPECT_FALSE(m_pRegion->fIsDeleted());
    // Either the refused margin left no property at all or it left one without a value; both count
    // as unchanged. The first half also guards the second against a null pointer.
    EXPECT_FALSE(pReport->pkGetProperty(76) && pReport->pkGetProperty(76)->fHasValues());
    // A reset of an own value raises the change numbers and shows the searched value again.
    ASSERT_TRUE(m_pOwnRegion->fSetPropertyValue(2, "local"));
    // A reset counts as a change of the element and of the panel's children, one step each, just
    // as a view comparing change numbers would need to notice it.
    const WORD wBefore = m_pOwnRegion->wGetOwnChangeNumber();
    const WORD wPanel = m_pPanel->wGetChangeNumberChildren();
    EXPECT_TRUE(m_pOwnRegion->fResetPropertyValue(2));
    EXPECT_EQ(m_pOwnRegion->wGetOwnChangeNumber(), wBefore + 1);
    EXPECT_EQ(m_pPanel->wGetChangeNumberChildren(), wPanel + 1);
    EXPECT_EQ(m_pOwnRegion->ReadValue(2), nullptr);
    // The panel's own checks.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(201, "ORDERHEADER"));
    // Property 201 is cut to eight characters, not refused: "ORDERHEADER" is stored as "ORDERHEA".
    // Property 163 is different: 100 is the highest value it takes and 101 is turned down.
    EXPECT_EQ(m_pPanel->ReadText(201), "ORDERHEA");
    EXPECT_FALSE(m_pPanel->fSetPropertyValue(163, static_cast<LONG>(101)));
    EXPECT_TRUE(m_pPanel->fSetPropertyValue(163, static_cast<LONG>(100)));
}

TEST_F(SearchOrderTest, FreezingMakesTheFoundValueOwnAndStoresNothingWhenNoneIsFound)
{
    ASSERT_TRUE(m_pBaseRegion->fSetPropertyValue(2, "inherited"));
    // Freezing copies the value found by the search into the element. Afterwards the read reports
    // PF_OWN where it would have reported PF_BASE, and the element is marked dirty for property 2.
    m_pRegion->FreezeProperty(2, 0);
    int f = 0;
    EXPECT_EQ(m_pRegion->ReadText(2, &f), "inherited");
    EXPECT_EQ(f, PF_OWN);
    EXPECT_TRUE(m_pRegion->fIsDirty(PD_PROPERTY));
    EXPECT_EQ(m_pRegion->iGetDirtyPropertyId(), 2);
    // Nothing found: nothing stored, even after another read filled the shared value.
    EXPECT_EQ(m_pRegion->ReadText(2), "inherited");
    // The read just above left "inherited" behind in the shared value. The own region finds
    // nothing for property 2, and must not store that leftover as its own.
    m_pOwnRegion->FreezeProperty(2, 1);
    EXPECT_EQ(m_pOwnRegion->ReadValue(2), nullptr);
    // The region may have no local property set at all, or one without property 2. The first
    // question has to come first, since the second looks into the set.
    EXPECT_FALSE(m_pOwnRegion->fHasLocalProperties() && m_pOwnRegion->pkGetProperty(2));
    EXPECT_TRUE(m_pRegion->fHasLocalProperties());
}

TEST_F(SearchOrderTest, TheComputedLabelWidthFollowsTheWidestRegion)
{
    // The panel has no width of its own here, so the read computes one from its regions: the
    // larger of 30 and 0 is 30, reported with PF_COMPUTED.
    ASSERT_TRUE(m_pOwnRegion->fSetPropertyValue(66, static_cast<LONG>(30)));
    ASSERT_TRUE(m_pRegion->fSetPropertyValue(66, static_cast<LONG>(0)));
    int f = 0;
    std::unique_ptr<JnStoreValue> p = m_pPanel->ReadValue(66, &f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(f, PF_COMPUTED);
    EXPECT_EQ(p->lGetValue(), 30);
    // Setting it takes the value; -1 computes again.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(66, static_cast<LONG>(12)));
    EXPECT_EQ(m_pPanel->ReadValue(66)->lGetValue(), 12);
    ASSERT_TRUE(m_pOwnRegion->fSetPropertyValue(66, static_cast<LONG>(0)));
    // Writing -1 does not store a width; it gives up the fixed 12 and returns the panel to
    // computing.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(66, static_cast<LONG>(-1)));
    // Every region 0: no division by zero.
    EXPECT_EQ(m_pPanel->ReadValue(66)->lGetValue(), 0);
}

// ---- Filters and the iterator

TEST_F(SearchOrderTest, FiltersSkipHiddenAndUnstampedElements)
{
    JnPnlElem* pHidden = Add(m_pPanel, m_pPanel, 3, "Hidden");
    // fDelete without arguments only hides: the element stays in the tree with its existence off
    // and can be brought back by fUnDelete, as done further down.
    ASSERT_TRUE(pHidden->fDelete());
    JnPnlElem* pUnstamped = Add(m_pPanel, m_pPanel, 3, "Unstamped");
    // Property 41 is the creation stamp. An element without one belongs to no scope, and none of
    // the three filters below lets it through.
    ASSERT_TRUE(pUnstamped->fResetPropertyValue(41));
    JnPnlElem* pUnshown = Add(m_pPanel, m_pPanel, 3, "Unshown");
    ASSERT_TRUE(pUnshown->fSetPropertyValue(32, static_cast<LONG>(0)));

    struct Row {
        int iFilter;
        bool fHidden, fUnstamped, fUnshown;
    };
    // The filters grow stricter by number: 0 still shows hidden elements, 1 drops them, and 2 also
    // drops those whose property 32 is 0.
    for (const Row& row : {Row{0, true, false, true}, Row{1, false, false, true}, Row{2, false, false, false}}) {
        ASSERT_TRUE(m_pPanel->fSetCurrentFilter(row.iFilter));
        JnPnlFilter* pFilter = m_pPanel->pkGetCurrentFilter();
        EXPECT_EQ(pFilter->fIsValid(pHidden) != 0, row.fHidden) << row.iFilter;
        EXPECT_EQ(pFilter->fIsValid(pUnstamped) != 0, row.fUnstamped) << row.iFilter;
        EXPECT_EQ(pFilter->fIsValid(pUnshown) != 0, row.fUnshown) << row.iFilter;
    }
    // Filter 2 is still current after the loop, so the element passes the strictest of the three
    // once it exists again.
    EXPECT_TRUE(pHidden->fUnDelete());
    EXPECT_TRUE(m_pPanel->pkGetCurrentFilter()->fIsValid(pHidden));
    // An invalid element passes no filter.
    pHidden->SetInvalid();
    JnPnlFilterAll all(0);
    // Validity comes before every filter's own rule: an invalid element is turned away even by the
    // filter that lets the rest pass.
    EXPECT_FALSE(all.fIsValid(pHidden));
}

TEST_F(SearchOrderTest, TheIteratorStopsOnPassingElements)
{
    JnPnlElem* pHidden = Add(m_pPanel, m_pPanel, 3, "Hidden");
    ASSERT_TRUE(pHidden->fDelete());
    JnPnlFilterExist exist(-1, 1, 0);
    // The panel holds the derived region, the own region and the hidden one.
    JnPEIterator it(m_pPanel->rkGetChildren(), &exist);
    // Seek counts from 1 and counts only elements that pass. Place 2 is the own region; place 3
    // fails because the third child is hidden and is not counted, and the iterator then has no
    // element.
    EXPECT_EQ(it.Seek(2), 1);
    EXPECT_EQ(it.Data(), m_pOwnRegion);
    EXPECT_EQ(it.Seek(3), 0);
    EXPECT_EQ(it.Data(), nullptr);
    // Seek(0) stands before the first element. It returns 0 as there is nothing to read there, but
    // a Walk from it reaches the first passing element.
    EXPECT_EQ(it.Seek(0), 0);
    EXPECT_EQ(it.Walk(), 1);
    EXPECT_EQ(it.Data(), m_pRegion);
    EXPECT_EQ(m_pPanel->iGetNumberOfElements(&exist), 2);
    EXPECT_EQ(m_pPanel->pkGetNthElement(&exist, 2), m_pOwnRegion);

    JnPnlFilterType fields(23);
    JnPnlFilterClass classSix(6);
    JnPnlFilterAncestor underOwn(m_pOwnRegion);
    JnContainer<JnPnlElem> deep;
    // The deep collection goes through all levels below the panel, so it finds the field inside
    // the own region, which a look at the panel's direct children would miss.
    m_pPanel->iGetCtElementDeep(deep, &fields);
    ASSERT_EQ(deep.iGetLength(), 1);
    EXPECT_EQ(deep.PeekHead(), m_pField);
    EXPECT_TRUE(fields.fIsValid(m_pField));
    EXPECT_TRUE(classSix.fIsValid(m_pField));
    EXPECT_FALSE(classSix.fIsValid(m_pOwnRegion));
    EXPECT_TRUE(underOwn.fIsValid(m_pField));
    // An element is not its own ancestor, so the region is no match for the filter built on it.
    EXPECT_FALSE(underOwn.fIsValid(m_pOwnRegion));
    JnContainer<JnPnlElem> all;
    JnPnlFilterAll any(-1);
    // The four are the derived region, the own region, its field and the hidden region. This
    // filter does let hidden elements pass, and the panel itself is not counted.
    EXPECT_EQ(m_pPanel->iGetCtElementDeep(all, &any), 4);
}

TEST_F(SearchOrderTest, EventAndUserVisibleFilters)
{
    JnPnlElem* pEvents = Add(m_pPanel, m_pPanel, 14);
    JnPnlElem* pEvent = Add(m_pPanel, pEvents, 13, "Click");
    JnPnlElem* pButton = Add(m_pPanel, m_pOwnRegion, 5, "OK");
    JnPnlElem* pHandler = Add(m_pPanel, pButton, 16);
    // Without an event the filter matches nothing; it does not fall back to handlers that have no
    // event.
    JnPnlFilterMappedToEvent none(nullptr);
    EXPECT_FALSE(none.fIsValid(pHandler));
    JnPnlFilterMappedToEvent click(pEvent);
    EXPECT_FALSE(click.fIsValid(pHandler));
    // The mapping is a reference, the event's type 13 with its id, stored in property 34 of the
    // handler. Before it is stored the handler does not pass the filter for that event.
    JnSvPElemId ref;
    ref.SetRef({13, pEvent->rkGetId()});
    ASSERT_TRUE(pHandler->fSetPropertyValue(34, &ref, nullptr));
    EXPECT_TRUE(click.fIsValid(pHandler));
    JnContainer<JnPnlElem> events;
    m_pPanel->GetEvents(events);
    ASSERT_EQ(events.iGetLength(), 1);
    EXPECT_EQ(events.PeekHead(), pEvent);

    // A push button's own context (4) has none of the bits of 0x3FF0010: its control events
    // are not user-visible. Inside a region a control's context has bit 4, and they are.
    JnPnlFilterUserVisible visible;
    JnPnlElem* pLoose = Add(m_pPanel, m_pPanel, 5, "Help");
    JnPnlElem* pLooseHandler = Add(m_pPanel, pLoose, 16);
    EXPECT_EQ(pLoose->lGetContext(), 4);
    EXPECT_FALSE(visible.fIsValid(pLooseHandler));
    // 9232 is 0x2410, so the context is 0x2411 and shares the bit 0x10 with the mask. The loose
    // button's 4 shares none, which is why two handlers of the same kind get different answers.
    EXPECT_EQ(pButton->lGetContext(), 1 | 9232);
    EXPECT_TRUE(visible.fIsValid(pHandler));
    EXPECT_TRUE(visible.fIsValid(pButton));
    pButton->SetHidden();
    EXPECT_FALSE(visible.fIsValid(pButton));

    JnPnlFilterFromTable fromTable;
    // The panel itself passes this filter, while a region made by hand does not.
    EXPECT_TRUE(fromTable.fIsValid(m_pPanel));
    EXPECT_FALSE(fromTable.fIsValid(m_pOwnRegion));
}
} // namespace

namespace {
// ---- Tree editing

TEST_F(PanelElemTest, ChildrenKeepTheirOrderNumbers)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Region");
    // Lists the children as they stand in the container, each with its order number. The two can
    // differ, and the checks below show where they do.
    auto Orders = [](JnPnlElem* pParent) {
        std::string str;
        for (JnPnlElem* p : pParent->rkGetChildren())
            str += p->rkGetName().c_str() + std::string("=") + std::to_string(p->lGetOrder()) + " ";
        return str;
    };
    // The elements are made by hand, not with Add, because the order number must be in place
    // before the element is added.
    for (const char* psz : {"A", "B", "C"}) {
        JnPnlElem* p = pPanel->pkCreateElement(23);
        p->SetName(psz);
        ASSERT_TRUE(p->fSetPropertyValue(40, static_cast<LONG>(1)));
        EXPECT_EQ(pRegion->fAddPanelElement(p), 1);
    }
    // Each new element asks for place 1 and pushes the earlier ones up: A has 1, then B takes 1
    // and A gets 2, then C takes 1, B gets 2 and A gets 3.
    EXPECT_EQ(Orders(pRegion), "C=1 B=2 A=3 ");
    // Removing the second renumbers the third.
    JnPnlElem* pB = pRegion->pkGetElementByName(23, "B");
    EXPECT_TRUE(pRegion->fRemove(pB));
    EXPECT_EQ(Orders(pRegion), "C=1 A=2 ");
    // B is no longer a child, so a second removal reports 0 and the numbers stay as they are.
    EXPECT_FALSE(pRegion->fRemove(pB));
    // An order past the end appends and stays; one without order takes the count.
    JnPnlElem* pFive = pPanel->pkCreateElement(23);
    pFive->SetName("Five");
    pFive->fSetPropertyValue(40, static_cast<LONG>(5));
    pRegion->fAddPanelElement(pFive);
    Add(pPanel, pRegion, 23, "Last");
    // With C, A and Five in the list, the next one without an order becomes the fourth and gets 4,
    // although Five before it keeps its 5. Adding at the end does not close the gap.
    EXPECT_EQ(Orders(pRegion), "C=1 A=2 Five=5 Last=4 ");
    // Insert takes the order of the element it goes before.
    JnPnlElem* pNew = pPanel->pkCreateElement(23);
    pNew->SetName("New");
    pRegion->Insert(pRegion->pkGetElementByName(23, "A"), pNew);
    // New takes the 2 of A, and all that follow are numbered on from there. This also closes the
    // gap: Five goes from 5 to 4 and Last from 4 to 5.
    EXPECT_EQ(Orders(pRegion), "C=1 New=2 A=3 Five=4 Last=5 ");
    // A menu item renumbers the whole menu.
    JnPnlElem* pMenu = Add(pPanel, pPanel, 25, "Menu");
    JnPnlElem* pFirst = Add(pPanel, pMenu, 25, "Open");
    pFirst->fSetPropertyValue(40, static_cast<LONG>(7));
    Add(pPanel, pMenu, 25, "Close");
    // The 7 given to the first item does not last: adding the second numbers the menu from 1
    // again.
    EXPECT_EQ(Orders(pMenu), "Open=1 Close=2 ");
}

TEST_F(PanelElemTest, DeletingFollowsTheScopeTheElementWasMadeIn)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pFirst = Add(pPanel, pPanel, 3, "Header");
    JnPnlElem* pSecond = Add(pPanel, pPanel, 3, "Header");
    // Two regions of one name: the deleted one stays listed, invalid.
    EXPECT_TRUE(pPanel->fDelete(pSecond, 0));
    EXPECT_FALSE(pSecond->fIsValid());
    // Has gives the place counted from 1, and 0 for an element that is not in the list. The second
    // region still has place 2, so code walking the children must ask for validity.
    EXPECT_EQ(pPanel->rkGetChildren().Has(pSecond), 2);
    EXPECT_TRUE(pFirst->fIsValid());
    // Not a child: nothing happens.
    EXPECT_FALSE(pFirst->fDelete(pSecond, 1));
    EXPECT_FALSE(pPanel->fDelete(pPanel, 1));

    // A base element stamped in another level: hidden unforced, removed forced.
    JnPnlElem* pButton = Add(pPanel, pFirst, 5, "OK");
    ASSERT_TRUE(pButton->fSetPropertyValue(5, "OK"));
    JnSvJnEnv stamp;
    // The stamp is taken as it stands and only its level is changed, so the level is the one thing
    // that makes the element foreign to the current scope.
    JnEnv env = stamp.GetEnv();
    env.surLevel = 0x7654321;
    stamp.SetEnv(env);
    ASSERT_TRUE(pButton->fSetPropertyValue(41, &stamp, nullptr));
    // The result tells whether the element was removed, not whether anything happened: 0 here, yet
    // the button is hidden afterwards. It stays valid and keeps its place until the forced call.
    EXPECT_FALSE(pFirst->fDelete(pButton, 0));
    EXPECT_TRUE(pButton->fIsValid());
    EXPECT_TRUE(pButton->fIsDeleted());
    EXPECT_EQ(pFirst->rkGetChildren().Has(pButton), 1);
    EXPECT_TRUE(pFirst->fDelete(pButton, 1));
    EXPECT_FALSE(pButton->fIsValid());
    EXPECT_EQ(pFirst->rkGetChildren().Has(pButton), 0);
    // Made in the current scope: removed unforced.
    JnPnlElem* pCancel = Add(pPanel, pFirst, 5, "Cancel");
    // The same unforced call removes this button, because its stamp is the one of the current
    // scope.
    EXPECT_TRUE(pFirst->fDelete(pCancel, 0));
    EXPECT_EQ(pFirst->rkGetChildren().Has(pCancel), 0);
}

TEST_F(PanelElemTest, DerivedTreesFollowTheirBasePanels)
{
    JnPanel* pBase = NewPanel("Base Panel");
    JnPnlElem* pRegion = Add(pBase, pBase, 3, "Header");
    Add(pBase, pRegion, 23, "OrderNo");
    JnPanel* pPanel = NewPanel("Order Panel");
    pPanel->AddBasePanel(pBase);
    pPanel->SetHasBaseObjects(1);
    // The base tree propagated: a derived region with its derived field.
    EXPECT_TRUE(pBase->fAddToDerivedElement(pPanel));
    // The lookup by name works on the derived panel because the propagated region brought its name
    // along.
    JnPnlElem* pDerived = pPanel->pkGetElementByName(3, "Header");
    ASSERT_NE(pDerived, nullptr);
    EXPECT_FALSE(pDerived->fIsBase());
    ASSERT_EQ(pDerived->iGetNumberOfElements(), 1);
    JnPnlElem* pField = pDerived->rkGetChildren().PeekHead();
    EXPECT_TRUE(pField->fIdEqual(pRegion->rkGetChildren().PeekHead()->rkGetId()));
    // Propagating again adds nothing.
    JnPnlElem* pLater = Add(pBase, pRegion, 23, "OrderDate");
    EXPECT_TRUE(pBase->fAddToDerivedElement(pPanel));
    // The region already has its derived counterpart and is not made twice; only the later field
    // is new, so the region goes from one child to two.
    EXPECT_EQ(pPanel->iGetNumberOfElements(), 1);
    EXPECT_EQ(pDerived->iGetNumberOfElements(), 2);
    // The bases afresh; an element whose base is gone is removed, an inherited element is
    // never only hidden.
    pPanel->LoadElementBases();
    // The filter is chosen again after each load of the bases, so that the checks below do not
    // depend on which filter the load leaves current.
    pPanel->fSetCurrentFilter(1);
    JnContainer<JnPnlElem> bases;
    EXPECT_EQ(pField->iGetCtBaseElement(bases), 1);
    // Deleting the field in the base panel does not touch the derived one, which is still found
    // below. It loses its base when the bases are loaded again, and is then removed.
    ASSERT_TRUE(pRegion->fDelete(pLater, 1));
    JnPnlElem* pGone = pDerived->pkGetElementByName(23, "OrderDate");
    ASSERT_NE(pGone, nullptr);
    pPanel->LoadElementBases();
    pPanel->fSetCurrentFilter(1);
    // The call is made on the panel, but the removed field sits inside a region: the removal works
    // through all levels and returns how many elements went.
    EXPECT_EQ(pPanel->iRemoveInvalidDerivedChildren(), 1);
    EXPECT_FALSE(pGone->fIsValid());
    EXPECT_EQ(pDerived->iGetNumberOfElements(), 1);
}
} // namespace

namespace {
TEST_F(PanelElemTest, ThePanelsColoursFallBackToTheDevicesSystemColours)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPanel* pReport = NewPanel("Orders Report", pk_TYPE_Report);
    struct Row {
        const char* pszWhat;
        JnPanel* pPanel;
        LONG lStyle;
        COLORREF colour;
        COLORREF ambient;
    };
    // The numbers are the Windows system colour indexes: 5 the window background, 8 the window
    // text, 12 the application workspace, 15 the button face. A report takes no system colour: it
    // is black on white.
    const Row rows[] = {
        {"a panel of style 0", pPanel, 0, GetSysColor(5), GetSysColor(8)},
        {"a panel of style 1", pPanel, 1, GetSysColor(12), GetSysColor(8)},
        {"a panel of style 3", pPanel, 3, GetSysColor(15), GetSysColor(8)},
        {"a panel of style 5", pPanel, 5, GetSysColor(15), GetSysColor(8)},
        {"a report", pReport, 0, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.pPanel->fSetPropertyValue(38, row.lStyle)) << row.pszWhat;
        // Both start from 1, which no row expects, so a call that answers yes without writing a
        // colour is noticed.
        COLORREF colour = 1, ambient = 1;
        EXPECT_TRUE(row.pPanel->fGetColour(colour));
        EXPECT_TRUE(row.pPanel->fGetAmbientColour(ambient));
        EXPECT_EQ(colour, row.colour) << row.pszWhat;
        EXPECT_EQ(ambient, row.ambient) << row.pszWhat;
    }
    // Colours set on the panel win.
    ASSERT_TRUE(pPanel->fSetPropertyValue(94, static_cast<LONG>(RGB(1, 2, 3))));
    ASSERT_TRUE(pPanel->fSetPropertyValue(13, static_cast<LONG>(RGB(4, 5, 6))));
    COLORREF colour = 0, ambient = 0;
    pPanel->fGetColour(colour);
    pPanel->fGetAmbientColour(ambient);
    // Property 94 overrides the first colour and property 13 the ambient one, although the panel
    // still has style 5 from the last row.
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(ambient, RGB(4, 5, 6));
}
} // namespace

// ---- The stored element, the standard content of the type table, old layouts' counterparts

namespace {
// All panels of this fixture are built on one object and share one layout property, so that a test
// can write with one panel and read back with another. The helpers put the expected bytes together
// by hand and compare them with what was written.
class StoredElemTest : public PanelElemTest {
protected:
    void SetUp() override
    {
        PanelElemTest::SetUp();
        m_pObj = NewObj("Order Panel", pk_TYPE_Panel);
        m_pLayout = std::make_unique<JnPlainLargeProperty>(LP_PANEL, m_pObj);
    }
    void TearDown() override
    {
        // The panels hold a plain pointer to the layout property, so they go before it, and the
        // property goes before the model that owns its object. The base class clears m_panels once
        // more, which is then empty.
        m_panels.clear();
        m_pLayout.reset();
        PanelElemTest::TearDown();
    }
    // Each call gives a further panel on the same object; earlier ones stay alive until TearDown.
    // The panel starts empty, since nothing is loaded here.
    JnPanel* Panel(int iVersion = 6)
    {
        m_panels.push_back(std::make_unique<JnPanel>(m_pObj));
        JnPanel* p = m_panels.back().get();
        p->SetLayoutProperty(m_pLayout.get());
        // Version 6 is not set by hand, so such a panel can still find its version from the header
        // of the stored layout, which some of the tests depend on.
        if (iVersion != 6) p->SetFormatVersion(iVersion);
        return p;
    }
    // A panel with a region holding a text and a field under it.
    JnPanel* Sample(int iVersion = 6)
    {
        JnPanel* pPanel = Panel(iVersion);
        JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Orders");
        pRegion->fSetPropertyValue(5, "Open orders");
        JnPnlElem* pField = Add(pPanel, pRegion, 23, "Quantity");
        pField->fSetPropertyValue(5, "Qty");
        return pPanel;
    }
    // The inner block closes the file before it is read back, so the bytes are complete. iExpect
    // is the result the save itself must return.
    std::string Saved(std::function<int(JnFileDesc&)> save, int iExpect = 1)
    {
        const std::string strPath = m_dir.File("saved.bin");
        {
            JnFileDesc file;
            EXPECT_TRUE(file.fOpen(strPath.c_str(), "wb"));
            EXPECT_EQ(save(file), iExpect);
        }
        return ReadFileBytes(strPath);
    }
    std::string Saved(JnPnlElem* p)
    {
        return Saved([p](JnFileDesc& f) { return p->fSaveToFd(f); });
    }
    // The expected records take the property set from the set's own save. These tests check the
    // frame around it: ids, blocks, counts, types and names.
    std::string SavedSet(JnPnlElem* p, int iVersion)
    {
        return Saved([p, iVersion](JnFileDesc& f) { return p->pkGetPropertySet()->fSave(f, iVersion); });
    }
    int Load(JnPnlElem* p, const std::string& strBytes)
    {
        const std::string strPath = m_dir.File("load.bin");
        WriteFileBytes(strPath, strBytes);
        JnFileDesc file;
        EXPECT_TRUE(file.fOpen(strPath.c_str(), "rb"));
        // The element's record alone, also for the panel (whose own load reads a header).
        return p->JnPnlElem::fLoad(file);
    }
    // Two bytes, low byte first. The masks make it work for negative numbers too: Le32(-2) gives
    // FE FF FF FF.
    static std::string Le16(int i)
    {
        return std::string{static_cast<char>(i & 0xFF), static_cast<char>((i >> 8) & 0xFF)};
    }
    static std::string Le32(int32_t i) { return Le16(i & 0xFFFF) + Le16((i >> 16) & 0xFFFF); }
    // The ten bytes of an id as the record holds them: kind 1, then offset, then surrogate.
    static std::string Id(JnPnlElem* p)
    {
        return Le16(1) + Le32(p->rkGetId().lGetOffset()) + Le32(p->rkGetId().lGetSurrogate());
    }
    // The element block has 32 bytes, the from-table flag in the first two and zeros in the rest.
    static std::string Block(int fFromTable) { return Le16(fFromTable) + std::string(30, '\0'); }

    JnObj* m_pObj = nullptr;
    std::unique_ptr<JnPlainLargeProperty> m_pLayout;
    TempDir m_dir;
};
} // namespace

TEST_F(StoredElemTest, TheRecordIsWrittenFieldByFieldAndReadBack)
{
    // The older the version, the less a record holds: versions 6 and 4 have block and names,
    // version 3 has the block but no names, and version 0 has neither.
    struct Case {
        int iVersion;
        bool fBlock, fNames;
    };
    for (const Case& c : {Case{6, true, true}, Case{4, true, true}, Case{3, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(c.iVersion);
        JnPanel* pPanel = Sample(c.iVersion);
        JnPnlElem* pRegion = pPanel->pkGetElementByType(3, pPanel);
        JnPnlElem* pField = pRegion->pkGetElementByType(23, pRegion);
        pRegion->SetIsFromTable(1);
        // A name is a length followed by the characters. The length counts the closing zero, so
        // "Orders" is written as 7 and seven bytes.
        auto name = [&](const char* psz) {
            return c.fNames ? Le16(static_cast<int>(std::strlen(psz)) + 1) + std::string(psz, std::strlen(psz) + 1)
                            : std::string();
        };
        // The expected bytes are built from the inside out, since a child's record lies inside its
        // parent's. A record is id, block, property set and child count; before each child stand
        // its type and name.
        const std::string strField = Id(pField) + (c.fBlock ? Block(0) : "") + SavedSet(pField, c.iVersion) + Le16(0);
        const std::string strRegion = Id(pRegion) + (c.fBlock ? Block(1) : "") + SavedSet(pRegion, c.iVersion) +
                                      Le16(1) + Le16(23) + name("Quantity") + strField;
        const std::string strPanel = Id(pPanel) + (c.fBlock ? Block(0) : "") + SavedSet(pPanel, c.iVersion) + Le16(1) +
                                     Le16(3) + name("Orders") + strRegion;
        const std::string strSaved = Saved(pPanel);
        ASSERT_EQ(strSaved, strPanel);

        // Read into a panel of its own: the same tree, and the same bytes again.
        JnPanel* pBack = Panel(c.iVersion);
        ASSERT_EQ(Load(pBack, strSaved), 1);
        JnPnlElem* pRegionBack = pBack->pkGetElementByType(3, pBack);
        ASSERT_NE(pRegionBack, nullptr);
        EXPECT_EQ(pRegionBack->pkGetParent(), pBack);
        // The from-table flag lives in the element block.
        EXPECT_EQ(pRegionBack->fIsFromTable(), c.fBlock);
        EXPECT_TRUE(pRegionBack->rkGetId().fEqual(pRegion->rkGetId()));
        EXPECT_EQ(pRegionBack->ReadText(5), "Open orders");
        JnPnlElem* pFieldBack = pRegionBack->pkGetElementByType(23, pRegionBack);
        ASSERT_NE(pFieldBack, nullptr);
        EXPECT_EQ(pFieldBack->ReadText(5), "Qty");
        // Versions without names lose them for good: the elements read back carry the names of
        // their types.
        EXPECT_EQ(pFieldBack->Name(PN_PATH), c.fNames ? "Orders.Quantity" : "Region.Field");
        EXPECT_EQ(Saved(pBack), strSaved);
    }
}

TEST_F(StoredElemTest, OnlyEditableChildrenAreWrittenAndNamesAreCut)
{
    JnPanel* pPanel = Sample();
    JnPnlElem* pRegion = pPanel->pkGetElementByType(3, pPanel);
    JnPnlElem* pHidden = Add(pPanel, pPanel, 3, "Hidden");
    Add(pPanel, pHidden, 23, "Under hidden");
    // Taking the edit flag from the parent is enough to keep its child out of the file as well, as
    // a record is reached only through its parent's.
    pHidden->SetEdit(0);
    // Not editable: nothing written, and 1.
    EXPECT_EQ(Saved(pHidden), "");
    const std::string strLong(300, 'N');
    JnPnlElem* pLong = Add(pPanel, pPanel, 24);
    pRegion->SetName(strLong.c_str());
    const std::string strSaved = Saved(pPanel);
    JnPanel* pBack = Panel();
    ASSERT_EQ(Load(pBack, strSaved), 1);
    JnContainer<JnPnlElem> regions;
    // One region comes back out of two, so the hidden one was not even counted in the parent's
    // record.
    pBack->GetCtElementByType(regions, 3, 0, pBack);
    ASSERT_EQ(regions.iGetLength(), 1);
    EXPECT_EQ(regions.PeekHead()->Name(PN_SIMPLE), strLong.substr(0, 255));
    // The length field counts the zero byte.
    EXPECT_NE(strSaved.find(Le16(256) + strLong.substr(0, 255) + std::string(1, '\0')), std::string::npos);
    ASSERT_NE(pBack->pkGetElementByType(24, pBack), nullptr);
    EXPECT_EQ(pBack->pkGetElementByType(24, pBack)->Name(PN_SIMPLE), "Menu Bar");
    // The menu bar was never named, yet its type's name is written like any other: eight letters
    // and the zero byte make 9.
    EXPECT_NE(strSaved.find(Le16(9) + std::string("Menu Bar", 9)), std::string::npos);
    (void)pLong;
}

TEST_F(StoredElemTest, ARecordCutShortFailsAndLeavesTheElement)
{
    JnPanel* pPanel = Sample();
    const std::string strSaved = Saved(pPanel);
    // The root's own part is 10 bytes of id, 32 of block and its property set. From nRoot on come
    // the child count, the child's type and its name, two bytes for each number, which places the
    // cuts at nRoot + 1, + 3 and + 6.
    const size_t nRoot = 10 + 32 + SavedSet(pPanel, 6).size();
    // Cut in the id, the block, the property set, the child count, a child's type, name and
    // record, and one byte before the end.
    for (size_t n : {size_t{0}, size_t{4}, size_t{10}, size_t{20}, size_t{43}, nRoot - 1, nRoot, nRoot + 1, nRoot + 3,
                     nRoot + 6, nRoot + 20, strSaved.size() - 1}) {
        SCOPED_TRACE(n);
        JnPanel* pTarget = Panel();
        // The panel's record is read into a plain element that already has a text, so a failed
        // read can be seen to have left the old content alone.
        JnPnlElem* pOwn = Add(pTarget, pTarget, 6, "Own");
        ASSERT_TRUE(pOwn->fSetPropertyValue(5, "Keep"));
        const JnQualId before = pTarget->rkGetId();
        EXPECT_EQ(Load(pOwn, strSaved.substr(0, n)), 0);
        // A cut before nRoot falls in the element's own part, and then nothing of it may have
        // changed. Later cuts fall among the children, and there the old text is not checked.
        if (n < nRoot) {
            EXPECT_EQ(pOwn->ReadText(5), "Keep");
            EXPECT_TRUE(pTarget->rkGetId().fEqual(before));
        }
        // Nothing half read hangs in the tree.
        for (JnPnlElem* p : pOwn->rkGetChildren()) EXPECT_EQ(p->pkGetParent(), pOwn);
        // The sample's field sits at the bottom of the record. Finding none anywhere in the panel
        // shows that a partly read branch was not attached.
        EXPECT_EQ(pTarget->pkGetElementByType(23, nullptr), nullptr);
    }
}

TEST_F(StoredElemTest, SurrogatesReadAreShiftedByTheLayout)
{
    JnPanel* pPanel = Panel();
    JnPnlElem* pElem = Add(pPanel, pPanel, 6);
    pElem->SetSurrogate(-5);
    const std::string strSaved = Saved(pElem);
    // The shift is set after the save, so the file holds the plain -5. The shift is added on
    // reading: -5 + 1000 = 995.
    m_pLayout->SetShift(1000);
    JnPanel* pBack = Panel();
    JnPnlElem* pTarget = Add(pBack, pBack, 6);
    ASSERT_EQ(Load(pTarget, strSaved), 1);
    EXPECT_EQ(pTarget->surGetSurrogate(), 995);
    EXPECT_EQ(pTarget->rkGetId().iGetKind(), 1);
}

TEST_F(StoredElemTest, LoadFromTableGivesTheStandardContent)
{
    JnPanel* pPanel = Panel();
    JnPnlElem* pDefaults = pPanel->pkCreateElement(21);
    pPanel->fAddPanelElement(pDefaults);
    // A changed name shows that the load really puts back what the type table says and does not
    // just fill gaps.
    pDefaults->SetName("Changed");
    pDefaults->LoadFromTable();
    JnCtrlTypeInfo* pInfo = pDefaults->pkGetElementInfo();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_STREQ(pDefaults->rkGetName().c_str(), "Defaults");
    EXPECT_EQ(pDefaults->lGetOrder(), -1);
    ASSERT_FALSE(pInfo->rkGetChildTypes().empty());
    ASSERT_EQ(static_cast<size_t>(pDefaults->iGetNumberOfElements()), pInfo->rkGetChildTypes().size());
    // Children and table entries are walked side by side, so the order of the children is checked
    // along with their types and names.
    size_t i = 0;
    for (JnPnlElem* p : pDefaults->rkGetChildren()) {
        const JnCtrlTypeInfo& entry = *pInfo->rkGetChildTypes()[i++];
        EXPECT_EQ(p->eGetType(), entry.iGetId());
        EXPECT_TRUE(p->fIsFromTable());
        EXPECT_STREQ(p->rkGetName().c_str(), entry.pszGetName());
        EXPECT_TRUE(p->fIsDefault());
    }
    // The creation stamp holds the current scope, with the base language of its group.
    std::unique_ptr<JnStoreValue> pStamp = pDefaults->ReadValue(41);
    ASSERT_NE(pStamp, nullptr);
    const JnEnv current = JnEnv::Target(JNENV_ALL, -1);
    const auto* pEnv = static_cast<const JnEnv*>(pStamp->pvGetValue());
    EXPECT_EQ(pEnv->surLevel, current.surLevel);
    EXPECT_EQ(pEnv->surVariant, current.surVariant);
    // The mask clears the low 24 bits and keeps the top byte, which stands for the group: a
    // language 0x05000002 would give 0x05000000.
    EXPECT_EQ(pEnv->surLanguage, current.surLanguage & ~LONG{0xFFFFFF});
    EXPECT_EQ(pPanel->iGetMode(), 2);

    // An element of a base panel's id is no base element: nothing happens.
    JnPnlElem* pOther = Add(pPanel, pPanel, 21);
    // A surrogate that is not the panel's makes this an inherited element, and for such an element
    // the call leaves name and children alone.
    pOther->SetSurrogate(pPanel->surGetSurrogate() + 1);
    pOther->SetName("Other");
    pOther->LoadFromTable();
    EXPECT_STREQ(pOther->rkGetName().c_str(), "Other");
    EXPECT_FALSE(pOther->fHasChildren());
}

TEST_F(StoredElemTest, AnOldLayoutsElementFindsItsCounterpart)
{
    struct Case {
        PElemType eOld;
        const char* psz65;
        PElemType eFound;
        LONG lStyle;
    };
    // The old control types 9, 10, 11 and 19 all become type 37, told apart by a style in property
    // 61. For type 36 the text in property 65 decides: with one the style is 3, without one 2.
    // Type 23 has no successor; -1 marks that no style is expected.
    const Case cases[] = {{9, nullptr, 37, 3}, {10, nullptr, 37, 2}, {11, nullptr, 37, 0}, {19, nullptr, 37, 4},
                          {36, "OK", 37, 3},   {36, nullptr, 37, 2}, {23, nullptr, 23, -1}};
    JnPanel* pNew = Panel();
    JnPnlElem* pRegion = Add(pNew, pNew, 3);
    JnPnlElem* pField = Add(pNew, pRegion, 23);
    JnPnlElem* pList = Add(pNew, pRegion, 37);
    JnPanel* pOld = Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eOld);
        JnPnlElem* pElem = Add(pOld, pOld, c.eOld);
        if (c.psz65) {
            ASSERT_TRUE(pElem->fSetPropertyValue(65, c.psz65));
        }
        // The search changes the element it is given: an old control has its type turned into 37
        // and its style stored, as the checks below show. The caller must not expect pElem to be
        // as before.
        JnPnlElem* pFound = pRegion->pkFindChild(pElem);
        EXPECT_EQ(pFound, c.eFound == 37 ? pList : pField);
        if (c.lStyle < 0) {
            EXPECT_EQ(pElem->eGetType(), c.eOld);
            continue;
        }
        EXPECT_EQ(pElem->eGetType(), 37);
        std::unique_ptr<JnStoreValue> pStyle = pElem->ReadValue(61);
        ASSERT_NE(pStyle, nullptr);
        EXPECT_EQ(pStyle->lGetValue(), c.lStyle);
    }
    EXPECT_EQ(pRegion->pkFindChild(nullptr), nullptr);
}

// ---- Default sizes and sample texts of the devices

namespace {
// The panel object store answers for model fields through the query store.
class DefaultSizeTest : public StoreModelTest {
protected:
    // The object store is reset along with the devices, so that no answer about a model field is
    // carried over from another test.
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
    }
    void TearDown() override
    {
        // As in the other fixtures the panels are freed while the store, the devices and the model
        // are still there.
        m_panels.clear();
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPanel* NewPanel(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        m_panels.push_back(std::make_unique<JnPanel>(NewObj(pszName, pType)));
        return m_panels.back().get();
    }
    static JnPnlElem* Add(JnPanel* pPanel, JnPnlElem* pParent, PElemType eType)
    {
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    // 256 bytes are just enough: the longest sample expected below has 255 characters, and the
    // closing zero takes the last byte.
    static std::string Sample(JnPnlElem* p)
    {
        char sz[256];
        JnPnlDevice::GetSampleText(p, sz);
        return sz;
    }
    // An ASSERT leaves only this helper, not the test that called it; the test goes on and fails
    // at its own next check.
    static void SetObject(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        ASSERT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr));
    }

    std::vector<std::unique_ptr<JnPanel>> m_panels;
};
} // namespace

TEST_F(DefaultSizeTest, SampleTextsFollowTheElementKind)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    JnPnlElem* pList = Add(pPanel, Add(pPanel, pPanel, 3), 37);
    ASSERT_TRUE(pList->fSetPropertyValue(95, static_cast<LONG>(5)));
    JnPnlElem* pReportList = Add(pReport, Add(pReport, pReport, 3), 37);
    ASSERT_TRUE(pReportList->fSetPropertyValue(95, static_cast<LONG>(3)));
    JnPnlElem* pStatic = Add(pPanel, pPanel, 6);
    ASSERT_TRUE(pStatic->fSetPropertyValue(5, "Customer"));
    // The edit hangs below a field element that has no field object. Its own text is set on
    // purpose, to show that it is not used in place of the missing sample.
    JnPnlElem* pField = Add(pPanel, Add(pPanel, pPanel, 3), 23);
    JnPnlElem* pEdit = Add(pPanel, pField, 19);
    ASSERT_TRUE(pEdit->fSetPropertyValue(5, "not the sample"));
    struct Case {
        JnPnlElem* pElem;
        std::string strSample;
    };
    // The fill letter tells the devices apart: M on a panel and X on a report, as many as property
    // 95 says. A static control shows its text instead.
    const Case cases[] = {
        {pList, "MMMMM"},
        {pReportList, "XXX"},
        // A list control without a display length fills 255 characters.
        {Add(pPanel, pPanel, 37), std::string(255, 'M')},
        {pStatic, "Customer"},
        // No text, or a data control whose field element has no field: one blank.
        {Add(pPanel, pPanel, 6), " "},
        {pEdit, " "},
    };
    for (const Case& c : cases) EXPECT_EQ(Sample(c.pElem), c.strSample) << c.pElem->Name();
}

TEST_F(DefaultSizeTest, DateAndTimeSamplesShowTheirMask)
{
    struct Case {
        int iFieldType;
        const char* pszSample;
    };
    const Case cases[] = {{'d', "mm/dd/yyyy"}, {'t', "hh:mm:ss"}, {'z', "yyyy-mm-dd-hh.mm.ss.####"}};
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSample);
        JnPnlElem* pEdit = Add(pPanel, Add(pPanel, pPanel, 23), 19);
        // A known content tells a sample that was written from a buffer that was left alone, which
        // the last check of this test needs.
        char sz[256] = "untouched";
        JnPnlDevice::GetMaskSampleText(pEdit, c.iFieldType, sz);
        EXPECT_STREQ(sz, c.pszSample);
        EXPECT_EQ(pEdit->ReadText(5), "");
        // On a report the sample becomes the element's text.
        JnPnlElem* pReportEdit = Add(pReport, Add(pReport, pReport, 23), 19);
        // The same call has an effect on a report: it writes the sample into property 5 of the
        // element. On the panel above, the text stayed empty.
        JnPnlDevice::GetMaskSampleText(pReportEdit, c.iFieldType, sz);
        EXPECT_EQ(pReportEdit->ReadText(5), c.pszSample);
    }
    // Without a field element nothing is produced.
    char sz[256] = "untouched";
    JnPnlDevice::GetMaskSampleText(Add(pPanel, pPanel, 19), 'd', sz);
    EXPECT_STREQ(sz, "untouched");
}

TEST_F(DefaultSizeTest, TerminalSizesAreColumnsAndLines)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    // Changing the mode changes the device as well, which the two casts below confirm before any
    // size is measured.
    pPanel->SetMode(4);
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    pReport->SetMode(4);
    ASSERT_NE(dynamic_cast<JnNptPnlDevice*>(pPanel->pkGetDevice()), nullptr);
    ASSERT_NE(dynamic_cast<JnRptNptDevice*>(pReport->pkGetDevice()), nullptr);
    auto label = [](JnPanel* p, const char* pszText) {
        JnPnlElem* pLabel = Add(p, p, 39);
        // For an empty text the property is not set at all, so these labels have no text and not
        // an empty one.
        if (*pszText) pLabel->fSetPropertyValue(5, pszText);
        return pLabel;
    };
    JnPnlElem* pLong = Add(pPanel, pPanel, 37);
    ASSERT_TRUE(pLong->fSetPropertyValue(95, static_cast<LONG>(30)));
    struct Case {
        JnPanel* pPanel;
        JnPnlElem* pElem;
        JnDevPair size;
    };
    // A caret splits a label into lines. On the panel the width is then one more than the longest
    // line: "ab^cd" gives 3 by 2, and "abc^^defgh" gives 6 by 3 with its empty middle line. A
    // report counts the caret as a plain character, hence 5 by 1, and gives a label without text
    // the width 0.
    const Case cases[] = {
        {pPanel, label(pPanel, "ab^cd"), {3, 2}},
        {pPanel, label(pPanel, "abc^^defgh"), {6, 3}},
        {pPanel, label(pPanel, "abc"), {3, 1}},
        // No text: the display length, 12 when missing.
        {pPanel, label(pPanel, ""), {12, 1}},
        {pPanel, pLong, {30, 1}},
        {pReport, label(pReport, "ab^cd"), {5, 1}},
        {pReport, label(pReport, ""), {0, 1}},
        {pReport, Add(pReport, pReport, 5), {12, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pPanel->pkGetDevice()->dimGetDefaultSize(c.pElem), c.size) << c.pElem->ReadText(5);
}

TEST_F(DefaultSizeTest, EditCodesWidenNumericFields)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pField = Add(pPanel, Add(pPanel, pPanel, 3), 23);
    JnPnlElem* pEdit = Add(pPanel, pField, 19);
    // Without a field object nothing is added.
    EXPECT_EQ(pEdit->iEditCodeAdjust(7, "1"), 0);
    SetObject(pField, 4, NewObj("Quantity", pk_TYPE_Field));
    // For seven digits, code 1 adds the two thousands separators, J a minus sign on top and A the
    // two letters CR. Code Y adds the two strokes of a date, while 3, Z and no code add nothing.
    struct Case {
        const char* pszCode;
        int iExtra;
    };
    for (const Case& c :
         {Case{"1", 2}, Case{"J", 3}, Case{"A", 4}, Case{"3", 0}, Case{"Y", 2}, Case{"Z", 0}, Case{"", 0}}) {
        EXPECT_EQ(pEdit->iEditCodeAdjust(7, c.pszCode), c.iExtra) << c.pszCode;
        // The call also stores its result in property 230, so each round must replace the number
        // left by the round before.
        std::unique_ptr<JnStoreValue> p = pEdit->ReadValue(230);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->lGetValue(), c.iExtra);
    }
}

TEST_F(DefaultSizeTest, WindowsSizesMeasureTheSampleText)
{
    // Font metrics need a running GUI application, so this comes before a font is touched.
    TarnEnsureGuiTestApplication();
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlDevice* pDevice = pPanel->pkGetDevice();
    ASSERT_EQ(pPanel->iGetUnits(), PU_PIXELS);
    // The elements take the panel's font.
    std::unique_ptr<JnStoreValue> pFont = pPanel->ReadValue(6);
    ASSERT_NE(dynamic_cast<JnSvFont*>(pFont.get()), nullptr);
    const QFontMetrics fm(Font(static_cast<JnSvFont*>(pFont.get())->GetFont()).ToQt());
    // Mirrors the device's rounding: 8 is added to the width and 4 to the height, then both are
    // cut down to a multiple of 4. A measured 41 by 17 becomes 48 by 20.
    auto snap = [](int x, int y) { return JnDevPair{((x + 8) / 4) * 4, ((y + 4) / 4) * 4}; };
    JnPnlElem* pGrid = Add(pPanel, pPanel, 3);
    // Property 45 set to 1 gives the region the fixed size 200 by 200, with no text measured.
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, static_cast<LONG>(1)));
    JnPnlElem* pDefaults = Add(pPanel, pPanel, 21);
    JnPnlElem* pButton = Add(pPanel, pPanel, 36);
    // Outside a field a button shows its button text.
    ASSERT_TRUE(pButton->fSetPropertyValue(65, "OK"));
    JnPnlElem* pList = Add(pPanel, pPanel, 37);
    ASSERT_TRUE(pList->fSetPropertyValue(95, static_cast<LONG>(2)));
    ASSERT_TRUE(pList->fSetPropertyValue(61, static_cast<LONG>(0)));
    JnPnlElem* pEdit = Add(pPanel, pPanel, 37);
    ASSERT_TRUE(pEdit->fSetPropertyValue(95, static_cast<LONG>(1)));
    ASSERT_TRUE(pEdit->fSetPropertyValue(61, static_cast<LONG>(4)));
    const int h = fm.height() + 4;
    struct Case {
        JnPnlElem* pElem;
        JnDevPair size;
    };
    // Each width is the text's advance plus 4 and a further 16, or 4 for the edit of one
    // character. An element below the defaults is not measured and stays 0 by 0.
    const Case cases[] = {
        {Add(pPanel, pDefaults, 6), {0, 0}},
        {pGrid, {200, 200}},
        {pButton, snap(fm.horizontalAdvance("OK") + 4 + 16, h)},
        // Style 0 is five lines high.
        {pList, snap(fm.horizontalAdvance("MM") + 4 + 16, h * 5)},
        // An edit of one character is 4 wider and takes no button.
        {pEdit, snap(fm.horizontalAdvance("M") + 4 + 4, h)},
    };
    for (const Case& c : cases) EXPECT_EQ(pDevice->dimGetDefaultSize(c.pElem), c.size) << c.pElem->Name();

    // Label columns: "X" and up to 20 more, in the font the element finds.
    const struct {
        // The count is held between 0 and 20 and one X is always added: -3 measures one X like 0
        // does, and 40 measures 21 like 20 does.
        int n;
        const char* pszText;
    } widths[] = {{0, "X"}, {-3, "X"}, {2, "XXX"}, {20, "XXXXXXXXXXXXXXXXXXXXX"}, {40, "XXXXXXXXXXXXXXXXXXXXX"}};
    for (const auto& w : widths)
        EXPECT_EQ(pDevice->iGetCharsWidth(w.n, pButton), fm.horizontalAdvance(w.pszText)) << w.n;
}

// ---- Undo of user edits

namespace {
class UndoTest : public PanelElemTest {
protected:
    JnLocalMdl* Mdl() { return JnAppLocalMdl(); }
    // Returns a reference into the model, so a test can change the current level (0), language (1)
    // or variant (2) by assigning to it. A change lasts until the test puts it back.
    LONG& Current(int iWhich)
    {
        const int id = Mdl()->iGetGrpMdlId();
        return iWhich == 0   ? Mdl()->surGetLevelSur(id)
               : iWhich == 1 ? Mdl()->surGetLanguageSur(id)
                             : Mdl()->surGetVarientSur(id);
    }
    // Gives the element the creation stamp of another level.
    static void StampAtLevel(JnPnlElem* p, LONG surLevel)
    {
        // The stamp is read, altered in place and written back, so its language and variant stay
        // as they were and only the level differs.
        std::unique_ptr<JnStoreValue> pStamp = p->ReadValue(41);
        ASSERT_NE(pStamp, nullptr);
        static_cast<JnEnv*>(pStamp->pvGetValue())->surLevel = surLevel;
        ASSERT_TRUE(p->fSetPropertyValue(41, pStamp.get(), nullptr));
    }
};
} // namespace

TEST_F(UndoTest, AStepIsUndoneNewestFirst)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Orders");
    // An empty list is refused with 0, whereas a step without operations is undone with 1, as
    // checked near the end of this test.
    EXPECT_EQ(pPanel->fUndo(), 0) << "an empty list";

    // Created, three values, added.
    pPanel->fBeginUndoStep();
    JnPnlElem* pText = pPanel->pkCreateElement(6);
    ASSERT_TRUE(pText->fUISetPropertyValue(5, "First", 0));
    ASSERT_TRUE(pText->fUISetPropertyValue(5, "Second", 0));
    ASSERT_TRUE(pText->fUISetPropertyValue(7, static_cast<LONG>(1), 0));
    ASSERT_TRUE(pRegion->fUIAddPanelElement(pText));
    pPanel->EndUndoStep();
    // Three values and the adding make four; the creation of the element is not an operation of
    // the step.
    ASSERT_EQ(pPanel->pkGetCurrentUndoStep()->rkGetOperations().size(), 4u);
    EXPECT_EQ(pPanel->fUndo(), 1);
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
    // The order matters for the two texts: undoing "Second" brings back "First", and undoing
    // "First" leaves no text. The other way round "First" would remain.
    EXPECT_EQ(pText->ReadText(5), "");
    // Undo takes the value out but leaves the property object in the element, so the pointer may
    // be followed here.
    EXPECT_EQ(pText->pkGetProperty(7)->fHasValues(), 0);
    EXPECT_FALSE(pText->fIsValid());
    EXPECT_EQ(pRegion->iGetNumberOfElements(), 0);

    // A deletion undone puts the same element back, valid.
    JnPnlElem* pField = Add(pPanel, pRegion, 23, "Quantity");
    pPanel->fBeginUndoStep();
    ASSERT_TRUE(pRegion->fUIDelete(pField, 1));
    pPanel->EndUndoStep();
    EXPECT_EQ(pRegion->iGetNumberOfElements(), 0);
    EXPECT_EQ(pPanel->fUndo(), 1);
    ASSERT_EQ(pRegion->iGetNumberOfElements(), 1);
    // The very same element returns, not a copy, so a removed element must stay in memory as long
    // as a step refers to it.
    EXPECT_EQ(pRegion->rkGetChildren().PeekHead(), pField);
    EXPECT_TRUE(pField->fIsValid());

    // A replaced value and a reset value come back.
    ASSERT_TRUE(pField->fSetPropertyValue(5, "Qty"));
    pPanel->fBeginUndoStep();
    ASSERT_TRUE(pField->fUISetPropertyValue(5, "Quantity", 0));
    // Undone in turn, the reset gives back "Quantity" and the replacement then gives back "Qty".
    ASSERT_TRUE(pField->fUIResetPropertyValue(5));
    pPanel->EndUndoStep();
    EXPECT_EQ(pField->ReadText(5), "");
    EXPECT_EQ(pPanel->fUndo(), 1);
    EXPECT_EQ(pField->ReadText(5), "Qty");

    // An empty step goes with 1; property 327 is not set by text.
    pPanel->fBeginUndoStep();
    // A refused edit leaves no operation behind, so the step closes empty.
    EXPECT_EQ(pField->fUISetPropertyValue(327, "x", 0), 0);
    pPanel->EndUndoStep();
    EXPECT_TRUE(pPanel->pkGetCurrentUndoStep()->rkGetOperations().empty());
    EXPECT_EQ(pPanel->fUndo(), 1);
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());

    // Outside a step nothing is recorded.
    ASSERT_TRUE(pField->fUISetPropertyValue(5, "Free", 0));
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
}

TEST_F(UndoTest, AStepOfAnotherScopeIsRefusedAndKept)
{
    for (int iWhich : {0, 1, 2}) {
        SCOPED_TRACE(iWhich);
        // Each round gets a panel and a name of its own, so a step left by one round cannot be
        // undone in the next.
        JnPanel* pPanel = NewPanel(("Order Panel " + std::to_string(iWhich)).c_str());
        JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
        pPanel->fBeginUndoStep();
        ASSERT_TRUE(pRegion->fUISetPropertyValue(5, "Orders", 0));
        pPanel->EndUndoStep();
        const LONG lWas = Current(iWhich);
        // The step remembers the scope it was made in. As soon as one of level, language or
        // variant differs, undo returns 0 and touches neither the value nor the list.
        Current(iWhich) = lWas + 1;
        EXPECT_EQ(pPanel->fUndo(), 0);
        // The scope belongs to the whole model, so it is put back before anything else is checked;
        // the next undo succeeds only because of this.
        Current(iWhich) = lWas;
        EXPECT_FALSE(pPanel->fIsUndoListEmpty());
        EXPECT_EQ(pRegion->ReadText(5), "Orders");
        EXPECT_EQ(pPanel->fUndo(), 1);
        EXPECT_EQ(pRegion->ReadText(5), "");
    }
}

TEST_F(UndoTest, AModelChangedElsewhereEmptiesTheList)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
    JnPnlElem* pField = Add(pPanel, pRegion, 23);
    pPanel->fBeginUndoStep();
    ASSERT_TRUE(pRegion->fUIDelete(pField, 1));
    pPanel->EndUndoStep();
    // This stands for a change to the model that the step knows nothing of. The step can no longer
    // be trusted to fit, so undo drops the list, and the deletion stays in force.
    Mdl()->SetChanged();
    EXPECT_EQ(pPanel->fUndo(), 0);
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
    EXPECT_EQ(pRegion->iGetNumberOfElements(), 0);
    EXPECT_FALSE(pField->fIsValid());
}

TEST_F(UndoTest, CutAndPasteMovesOrCopies)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pFrom = Add(pPanel, pPanel, 3, "From");
    JnPnlElem* pTo = Add(pPanel, pPanel, 3, "To");
    JnPnlElem* pFirst = Add(pPanel, pFrom, 6, "First");
    JnPnlElem* pMoved = Add(pPanel, pFrom, 6, "Moved");
    JnPnlElem* pLast = Add(pPanel, pFrom, 6, "Last");
    JnPnlElem* pThere = Add(pPanel, pTo, 6, "There");

    // A plain move to another parent, undone, is back at its old place.
    pPanel->fBeginUndoStep();
    // The second argument is the element to stand before, so the moved one comes first under its
    // new parent.
    pMoved->UICutAndPaste(pTo, pThere);
    pPanel->EndUndoStep();
    EXPECT_EQ(pMoved->pkGetParent(), pTo);
    EXPECT_EQ(pTo->rkGetChildren().PeekHead(), pMoved);
    ASSERT_EQ(pPanel->fUndo(), 1);
    EXPECT_EQ(pMoved->pkGetParent(), pFrom);
    std::vector<JnPnlElem*> order(pFrom->rkGetChildren().begin(), pFrom->rkGetChildren().end());
    EXPECT_EQ(order, (std::vector<JnPnlElem*>{pFirst, pMoved, pLast}));
    // Undo restores the place among the siblings and the order number, not just the parent.
    EXPECT_EQ(pMoved->lGetOrder(), 2);

    // Made at another level: a copy goes to the new parent, the element is hidden; one undo
    // takes the copy away and shows it again.
    ASSERT_TRUE(pMoved->fSetPropertyValue(5, "Total"));
    StampAtLevel(pMoved, Current(0) + 1);
    pPanel->fBeginUndoStep();
    pMoved->UICutAndPaste(pTo, pThere);
    pPanel->EndUndoStep();
    // An element of another level may not be taken out of its parent, so the move turns into a
    // copy plus a hidden original. Code that holds pMoved after a move must be ready for it to be
    // still in its old place.
    EXPECT_EQ(pMoved->pkGetParent(), pFrom);
    EXPECT_TRUE(pMoved->fIsDeleted());
    JnPnlElem* pCopy = pTo->rkGetChildren().PeekHead();
    ASSERT_NE(pCopy, pThere);
    EXPECT_EQ(pCopy->Name(PN_SIMPLE), "Moved");
    EXPECT_EQ(pCopy->ReadText(5), "Total");
    EXPECT_FALSE(pCopy->fIsDeleted());
    // The copy and the hiding belong to one step, so one call takes back both.
    ASSERT_EQ(pPanel->fUndo(), 1);
    EXPECT_FALSE(pMoved->fIsDeleted());
    EXPECT_FALSE(pCopy->fIsValid());
    EXPECT_EQ(pTo->rkGetChildren().PeekHead(), pThere);

    // The copy of a key names its event again by its text.
    JnPnlElem* pEvents = Add(pPanel, pPanel, 14);
    JnPnlElem* pPrint = Add(pPanel, pEvents, 13);
    ASSERT_TRUE(pPrint->fSetPropertyValue(5, "Print"));
    JnPnlElem* pKey = Add(pPanel, pFrom, 45, "F6");
    ASSERT_TRUE(pKey->SetIdProperty(93, pPrint));
    StampAtLevel(pKey, Current(0) + 1);
    pKey->UICutAndPaste(pTo, pThere);
    EXPECT_TRUE(pKey->fIsDeleted());
    JnPnlElem* pKeyCopy = pTo->pkGetElementByType(45, pTo);
    ASSERT_NE(pKeyCopy, nullptr);
    EXPECT_NE(pKeyCopy, pKey);
    // The copy is a new element with a new id, but its reference leads to the same event as
    // before, not to a copy of the event.
    EXPECT_EQ(pKeyCopy->pkGetIdProperty(93), pPrint);
}

TEST_F(UndoTest, PanelsGoInAnyOrderWithTheirUndoLists)
{
    // Steps that still name deleted and undone elements are freed with their panels.
    for (int iOrder : {0, 1}) {
        // The panel is held here and not in m_panels, because it has to be freed inside the loop,
        // while its list still refers to its elements.
        auto pPanel = std::make_unique<JnPanel>(NewObj(iOrder ? "Second" : "First", pk_TYPE_Panel));
        JnPnlElem* pRegion = Add(pPanel.get(), pPanel.get(), 3);
        JnPnlElem* pField = Add(pPanel.get(), pRegion, 23);
        pPanel->fBeginUndoStep();
        ASSERT_TRUE(pRegion->fUIDelete(pField, 1));
        ASSERT_TRUE(pRegion->fUISetPropertyValue(5, "Orders", 0));
        pPanel->EndUndoStep();
        if (iOrder) {
            EXPECT_EQ(pPanel->fUndo(), 1);
            // In the second round a step is opened and never ended, so the panel is also freed
            // with an open step on the list.
            pPanel->fBeginUndoStep();
            ASSERT_TRUE(pPanel->fUIDelete(pRegion, 1));
        }
        pPanel.reset();
    }
}

// ---- Sorting siblings

TEST_F(PanelElemTest, SiblingsSortByOrderTextAndOrigin)
{
    JnPanel* pBase = NewPanel("Base Panel");
    JnPanel* pPanel = NewPanel("Order Panel");
    pPanel->AddBasePanel(pBase);
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
    JnPnlElem* pA = Add(pPanel, pRegion, 6, "A");
    JnPnlElem* pB = Add(pPanel, pRegion, 6, "B");
    pB->SetOrder(pA->lGetOrder());
    // For equal orders the answer is -1 whichever element comes first, so it does not say which of
    // the two belongs in front. The place they already have decides, as the sort below shows.
    EXPECT_EQ(SortPnlElems(pA, pB), -1);
    EXPECT_EQ(SortPnlElems(pB, pA), -1);
    pRegion->SortElements();
    EXPECT_EQ(pRegion->rkGetChildren().PeekHead(), pA) << "equal orders keep their order";

    // Events: the panel's own before a base panel's, then by text.
    JnPnlElem* pEvents = Add(pPanel, pPanel, 14);
    JnPnlElem* pOwn = Add(pPanel, pEvents, 13);
    pOwn->fSetPropertyValue(5, "Zoom");
    JnPnlElem* pInherited = Add(pPanel, pEvents, 13);
    pInherited->fSetPropertyValue(5, "Add");
    // The surrogate of the base panel is what makes an event inherited; its place in the tree does
    // not change. Giving it the panel's own surrogate further down makes it the panel's own again.
    pInherited->SetSurrogate(pBase->surGetSurrogate());
    // Two events of one text (as base panels may give them), stored past the checks.
    JnPnlElem* pSame = Add(pPanel, pEvents, 13);
    // The usual setter refuses an event text that a sibling already has. The value is therefore
    // made and stored through the property object itself.
    JnProperty* pSameText = pSame->pkGetCreateProperty(5);
    std::unique_ptr<JnStoreValue> pZoom(pSameText->pkCreateStoreValueInstance());
    ASSERT_TRUE(pZoom->fSetValue("Zoom"));
    ASSERT_TRUE(pSame->fSetValue(pSameText, pZoom.get()));
    // "Zoom" comes before "Add" here because the origin is compared first; the text decides only
    // among events of the same origin.
    EXPECT_EQ(SortPnlElems(pOwn, pInherited), -1);
    EXPECT_EQ(SortPnlElems(pInherited, pOwn), 1);
    EXPECT_EQ(SortPnlElems(pOwn, pSame), 0);
    pInherited->SetSurrogate(pPanel->surGetSurrogate());
    EXPECT_EQ(SortPnlElems(pOwn, pInherited), 1) << "same origin: by text";
}

// Keys have no text: sorting them, as each load does, keeps the order they were stored in.
TEST_F(PanelElemTest, SiblingsOfOneSortKeyKeepTheirOrderThroughEverySort)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pKeys = Add(pPanel, pPanel, 46);
    std::vector<JnPnlElem*> keys;
    for (const char* psz : {"Escape", "F3", "F5"}) keys.push_back(Add(pPanel, pKeys, 45, psz));
    ASSERT_EQ(SortPnlElems(keys[0], keys[1]), 0);
    // Sorting several times catches a sort that shuffles equal elements a little each time, which
    // a single pass could hide.
    for (int iSort = 0; iSort < 3; ++iSort) {
        pKeys->SortElements();
        const std::vector<JnPnlElem*> now(pKeys->rkGetChildren().begin(), pKeys->rkGetChildren().end());
        EXPECT_EQ(now, keys) << "after sort " << iSort + 1;
    }
}

TEST_F(PanelElemTest, MenuItemsUnderMenuItemsFollowTheInheritedOrderSetting)
{
    JnPanel* pBase = NewPanel("Base Panel");
    // The inner Add makes a menu item directly under the base panel, the outer one an item inside
    // it. The rule tested here is for items within items.
    JnPnlElem* pBaseItem = Add(pBase, Add(pBase, pBase, 25), 25);
    pBaseItem->SetOrder(1);
    JnPanel* pPanel = NewPanel("Order Panel");
    pPanel->AddBasePanel(pBase);
    JnPnlElem* pMenu = Add(pPanel, pPanel, 25);
    JnPnlElem* pOwn = Add(pPanel, pMenu, 25);
    pOwn->SetOrder(2);
    JnPnlElem* pDerived = pPanel->pkCreateDerivedElement(pBaseItem);
    ASSERT_NE(pDerived, nullptr);
    // The derived item gets the menu as its parent but is not put among its children. That is
    // enough for a comparison and keeps the menu from being renumbered.
    pDerived->SetParent(pMenu);
    struct Case {
        int iSetting;
        int iOwnFirst;
    };
    // Setting 1 puts inherited items before own ones, setting 2 after them, whatever their
    // numbers: with 2 the own item comes first although it has order 2 against 1.
    for (const Case& c : {Case{1, 1}, Case{2, -1}}) {
        SetDefault("Panel", "Inherited Element Order", c.iSetting);
        EXPECT_EQ(SortPnlElems(pOwn, pDerived), c.iOwnFirst) << c.iSetting;
    }
    // Another setting: by the order numbers alone, 2 after the base's 1.
    SetDefault("Panel", "Inherited Element Order", 3);
    EXPECT_EQ(SortPnlElems(pOwn, pDerived), 1);
}

TEST_F(PanelElemTest, TheSameChildrenSortTheSameOnEveryRun)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    // The list repeats 5, 2 and 1 so that ties are tested. Sorted, the old places come out as 4,
    // 10, 1, 2, 8, 7, 11, 0, 5, 6, 9, 3.
    const std::vector<LONG> orders{5, 2, 2, 9, 1, 5, 5, 3, 2, 7, 1, 4};
    // The children's places after sorting, by the place each had before.
    auto sorted = [&] {
        JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
        std::vector<JnPnlElem*> elems;
        for (size_t i = 0; i < orders.size(); ++i) elems.push_back(Add(pPanel, pRegion, 6));
        // The orders are set in a second loop, after all elements are in, because adding an
        // element gives it a number or renumbers its siblings.
        for (size_t i = 0; i < orders.size(); ++i) elems[i]->SetOrder(orders[i]);
        pRegion->SortElements();
        std::vector<size_t> places;
        for (JnPnlElem* p : pRegion->rkGetChildren())
            places.push_back(static_cast<size_t>(std::find(elems.begin(), elems.end(), p) - elems.begin()));
        return places;
    };
    const std::vector<size_t> first = sorted();
    // The second run builds a fresh region, so its elements lie at other addresses. A sort that
    // let addresses decide ties could differ here.
    EXPECT_EQ(sorted(), first);
    ASSERT_EQ(first.size(), orders.size());
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_LE(orders[first[i - 1]], orders[first[i]]);
        // Equal orders keep the order they had.
        if (orders[first[i - 1]] == orders[first[i]]) {
            EXPECT_LT(first[i - 1], first[i]);
        }
    }
}

// ---- Refusals of property edits

TEST_F(PanelElemTest, EditsTheElementForbidsAreRefusedWithTheirMessage)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pEvents = Add(pPanel, pPanel, 14);
    JnPnlElem* pOpen = Add(pPanel, pEvents, 13);
    ASSERT_TRUE(pOpen->fSetPropertyValue(5, "Open"));
    JnPnlElem* pClose = Add(pPanel, pEvents, 13);
    ASSERT_TRUE(pClose->fSetPropertyValue(5, "Close"));
    JnPnlElem* pButton = Add(pPanel, pPanel, 36);
    JnPnlElem* pList = Add(pPanel, pPanel, 37);
    JnPnlElem* pCheck = Add(pPanel, pPanel, 37);
    // Style 3 in property 61 is what lets a control of type 37 take a text; the plain list beside
    // it must refuse one.
    ASSERT_TRUE(pCheck->fSetPropertyValue(61, static_cast<LONG>(3)));
    JnPnlElem* pStatic = Add(pPanel, pPanel, 6);
    // A push button's picture file.
    JnPnlElem* pPush = Add(pPanel, pPanel, 5);
    struct Case {
        JnPnlElem* pElem;
        int iPropId;
        const char* pszText;
        int iMsgId;
    };
    // The rows run in order on the same elements. "OPEN" clashes with the sibling "Open" because
    // case is ignored, while "Close" is accepted since an event does not clash with its own text.
    // A text of blanks is refused like a double one. A message id of 0 means the edit is accepted.
    const Case cases[] = {
        {pButton, 5, "OK", kMsgPnlPropCannotModify},
        {pList, 5, "Items", kMsgPnlPropCannotModify},
        {pCheck, 5, "Urgent", 0},
        {pClose, 5, "OPEN", kMsgPnlEventNotUnique},
        {pClose, 5, "Close", 0},
        {pClose, 5, "   ", kMsgPnlEventNotUnique},
        {pClose, 5, "Quit", 0},
        {pPush, 56, "", kMsgPnlPropNeedsValue},
        {pPush, 56, "open.bmp", 0},
        {pStatic, 5, "Any text", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        pPanel->SetLastError(0);
        EXPECT_EQ(c.pElem->fSetPropertyValue(c.iPropId, c.pszText), c.iMsgId == 0);
        EXPECT_EQ(pPanel->iGetLastError(), c.iMsgId);
    }
    // The last accepted row is "Quit"; the refused rows before it left no trace.
    EXPECT_EQ(pClose->ReadText(5), "Quit");
    EXPECT_EQ(pButton->ReadText(5), "");
}

// ---- The element base: refresh, text forms by units, names, references and drops

namespace {
// Gives {-1, -1} when there is no value or one that is not a pair, which no check in this file
// expects, so a missing value shows up as a failure.
std::pair<LONG, LONG> PairOf(JnPnlElem* p, int iPropId)
{
    std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    return pPair ? std::pair{pPair->GetPair().a, pPair->GetPair().b} : std::pair<LONG, LONG>{-1, -1};
}

int SetPair(JnPnlElem* p, int iPropId, LONG a, LONG b)
{
    JnSvSize value;
    value.SetPair(a, b);
    return p->fSetPropertyValue(iPropId, &value, nullptr);
}
} // namespace

TEST_F(PanelElemTest, ThePaperSizeAndTheOrientationSetTheReportsSize)
{
    JnPanel* pReport = NewPanel("Orders Report", pk_TYPE_Report);
    pReport->SetUnits(PU_TENTH_MM);
    ASSERT_TRUE(SetPair(pReport, 1, 1000, 2000));
    struct Step {
        int iPropId;
        LONG lValue;
        std::pair<LONG, LONG> size;
    };
    // The steps build on each other. Paper 8 changes nothing; paper 3 is 210 by 297 millimetres.
    // Orientation swaps the sides only when it really changes, and a new paper keeps it: letter is
    // 215.9 by 279.4 millimetres and comes out as 2794 by 2159 while landscape is on.
    const Step steps[] = {
        {74, 8, {1000, 2000}}, // no such paper
        {74, 3, {2100, 2970}}, // 210 by 297 millimetres
        {75, 1, {2970, 2100}}, // landscape
        {75, 1, {2970, 2100}}, // again: nothing to swap
        {74, 0, {2794, 2159}}, // letter, landscape, in inches
        {75, 0, {2159, 2794}}, {75, 0, {2159, 2794}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.iPropId) + "=" + std::to_string(step.lValue));
        ASSERT_TRUE(pReport->fUISetPropertyValue(step.iPropId, step.lValue, 0));
        EXPECT_EQ(PairOf(pReport, 1), step.size);
    }
    EXPECT_FALSE(pReport->fIsDirty(PD_PROPERTY));
    // Letter is defined in inches, yet the panel still has its own unit afterwards, so a unit
    // change during the calculation must not be left behind.
    EXPECT_EQ(pReport->iGetUnits(), PU_TENTH_MM);
}

TEST_F(PanelElemTest, CoordinatesAreWrittenAndReadInThePanelsUnits)
{
    JnPanel* pReport = NewPanel("Orders Report", pk_TYPE_Report);
    struct Case {
        int iUnits;
        const char* pszText;
        std::pair<LONG, LONG> stored;
        const char* pszBack;
    };
    // The stored numbers are whole units, and digits beyond them are cut, not rounded: 0.57
    // millimetres give 5 tenths and 1440.9 twips give 1440. 1.005 inches must still give 1005,
    // although the nearest binary fraction times 1000 lies just below it. A part that is no number
    // counts as 0.
    const Case cases[] = {
        {PU_THOU_INCH, "8.5,11", {8500, 11000}, "8.500,11.000"},
        {PU_THOU_INCH, "1.005,0.5", {1005, 500}, "1.005,0.500"},
        {PU_TENTH_MM, "210,297.5", {2100, 2975}, "210.0,297.5"},
        {PU_TENTH_MM, "0.57,x", {5, 0}, "0.5,0.0"},
        {PU_TWIPS, "1440.9,720", {1440, 720}, "1440,720"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        pReport->SetUnits(c.iUnits);
        ASSERT_TRUE(pReport->fSetPropertyValue(1, c.pszText));
        EXPECT_EQ(PairOf(pReport, 1), c.stored);
        EXPECT_EQ(pReport->ReadText(1), c.pszBack);
    }
    // A length: one number.
    pReport->SetUnits(PU_THOU_INCH);
    ASSERT_TRUE(pReport->fSetPropertyValue(76, "0.75"));
    EXPECT_EQ(pReport->ReadValue(76)->lGetValue(), 750);
    EXPECT_EQ(pReport->ReadText(76), "0.750");
    // Values are kept in the device's units: twips on a report.
    ASSERT_TRUE(pReport->fSetPropertyValue(1, "1,2"));
    // Reading through the property object passes by the conversion to the panel's units. The panel
    // is in thousandths of an inch, yet the raw values are 1 and 2 inches at 1440 twips each.
    JnProperty* pSize = pReport->pkGetProperty(1);
    std::unique_ptr<JnStoreValue> pRaw(pSize->pkCreateStoreValueInstance());
    ASSERT_TRUE(pSize->fCopyValue(*pRaw, 1, 2));
    EXPECT_EQ(static_cast<JnSvPoint*>(pRaw.get())->GetPair().a, 1440);
    EXPECT_EQ(static_cast<JnSvPoint*>(pRaw.get())->GetPair().b, 2880);
}

// A child's coordinate read in inches or millimetres and typed back in keeps its value,
// however often it goes round.
TEST_F(PanelElemTest, AChildsCoordinateReadAndTypedBackKeepsItsValue)
{
    struct Case {
        JnObjType* pType;
        int iUnits;
        const char* pszText;
        const char* pszRead;
    };
    const Case cases[] = {
        {pk_TYPE_Report, PU_TENTH_MM, "25.4,12.7", "25.4,12.7"},
        {pk_TYPE_Report, PU_THOU_INCH, "1.5,0.25", "1.500,0.250"},
        {pk_TYPE_Report, PU_TENTH_MM, "0,0", "0.0,0.0"},
        {pk_TYPE_Panel, PU_TENTH_MM, "25.4,12.7", "25.4,12.7"},
        {pk_TYPE_Panel, PU_THOU_INCH, "1,0.031", "1.000,0.031"},
    };
    // The counter gives each case's panel a name of its own, since several cases share a type.
    int iLayout = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszText) + " in " + std::to_string(c.iUnits));
        JnPanel* pPanel = NewPanel(("Orders Layout " + std::to_string(++iLayout)).c_str(), c.pType);
        pPanel->SetUnits(c.iUnits);
        JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
        JnPnlElem* pText = Add(pPanel, pRegion, 6);
        ASSERT_TRUE(pText->fSetPropertyValue(1, c.pszText));
        const std::string strRead = pText->ReadText(1);
        EXPECT_EQ(strRead, c.pszRead);
        // The text is read once and typed back three times, so a loss of one unit on each round
        // would add up and be seen. On a report 25.4 millimetres are one inch, or 1440 twips.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(pText->fSetPropertyValue(1, strRead.c_str()));
            EXPECT_EQ(pText->ReadText(1), strRead) << i;
        }
    }
}

// A panel built on an object of type Field finds no device, and without a device there is no unit
// to convert to or from.
TEST_F(PanelElemTest, ACoordinateOnAPanelWithoutDeviceIsLeftAsItIs)
{
    JnPanel* pLoose = NewPanel("Loose", pk_TYPE_Field);
    ASSERT_EQ(pLoose->pkGetDevice(), nullptr);
    JnPnlElem* pText = pLoose->pkCreateElement(6);
    // The recorder is set up before the calls, so their asserts are collected in its list for the
    // checks below.
    AssertRecorder asserts;
    JnSvSize size;
    size.SetPair(30, 40);
    pText->ConvertValue(nullptr, &size);
    pText->fMapPropertyValue(1, &size);
    EXPECT_EQ(size.GetPair().a, 30);
    EXPECT_EQ(size.GetPair().b, 40);
    // One assert from each of the two calls: the missing device is reported, but the pair passes
    // through unchanged.
    ASSERT_EQ(asserts.failures().size(), 2u);
    EXPECT_EQ(asserts.failures().front().strSource, "Src\\Data\\Pnebase");
}

TEST_F(PanelElemTest, TheRefreshPassFollowsTheChangedProperty)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
    JnPnlElem* pText = Add(pPanel, pRegion, 6);
    JnPnlElem* pEvents = Add(pPanel, pPanel, 14);
    JnPnlElem* pEvent = Add(pPanel, pEvents, 13);
    // The elements are dirty from being made and added, so the marks are cleared before the pass
    // is watched.
    pPanel->ClearDirtyDeep();
    // Refresh mode 0: the marks stay, nothing refreshes.
    ASSERT_TRUE(pEvent->fUISetPropertyValue(108, static_cast<LONG>(1), 0));
    EXPECT_TRUE(pEvent->fIsDirty(PD_PROPERTY));
    // With the same last argument 0 a change of the text does run the pass, which shows in the
    // mark left by property 108 being gone. Which property changed matters here, not only the
    // argument.
    ASSERT_TRUE(pEvent->fUISetPropertyValue(5, "Print", 0));
    EXPECT_FALSE(pEvent->fIsDirty(PD_PROPERTY));
    // A global property reaches every descendant's refresh.
    pText->SetDirty(PD_CHILD_DELETED);
    // The font is read and set back unchanged; the set alone is enough to start the pass for the
    // region and what lies below it.
    std::unique_ptr<JnStoreValue> pFont = pRegion->ReadValue(6);
    ASSERT_NE(pFont, nullptr);
    ASSERT_TRUE(pRegion->fUISetPropertyValue(6, pFont.get()));
    EXPECT_FALSE(pText->fIsDirty(PD_CHILD_DELETED | PD_PROPERTY));
    // An added control is measured by the device.
    JnPnlElem* pLabel = pPanel->pkCreateElement(6);
    ASSERT_TRUE(pLabel->fSetPropertyValue(5, "Customer"));
    ASSERT_TRUE(pRegion->fUIAddPanelElement(pLabel));
    const JnDevPair measured = pPanel->pkGetDevice()->dimGetDefaultSize(pLabel);
    // The measured size is kept in property 102, and measuring the label again gives the same
    // pair.
    EXPECT_EQ(PairOf(pLabel, 102), (std::pair<LONG, LONG>{measured.x, measured.y}));
}

TEST_F(PanelElemTest, NamesFollowTheElementKind)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Header");
    JnPnlElem* pField = Add(pPanel, pRegion, 23, "OrderNo");
    ASSERT_TRUE(pField->fSetPropertyValue(5, "Order No"));
    JnPnlElem* pStatic = Add(pPanel, pRegion, 6, "Caption");
    ASSERT_TRUE(pStatic->fSetPropertyValue(5, "Orders"));
    JnPnlElem* pBar = Add(pPanel, pPanel, 33, "Main");
    JnPnlElem* pTool = Add(pPanel, pBar, 34, "Tool");
    JnPnlElem* pNamedTool = Add(pPanel, pBar, 34, "Tool");
    ASSERT_TRUE(pNamedTool->fSetPropertyValue(21, "print.bmp"));
    JnPnlElem* pList = Add(pPanel, pRegion, 37, "List");
    ASSERT_TRUE(pList->fSetPropertyValue(61, static_cast<LONG>(3)));
    JnObj* pObj = NewObj("Green Screen", pk_TYPE_Panel);
    ForceTrp(pObj, pk_VERB_PnlModeSys, NewObj("IBM DDS 5250", pk_TYPE_System));
    m_panels.push_back(std::make_unique<JnPanel>(pObj));
    JnPanel* pTerminal = m_panels.back().get();
    JnPnlElem* pEditList = Add(pTerminal, pTerminal, 37);
    ASSERT_TRUE(pEditList->fSetPropertyValue(61, static_cast<LONG>(4)));
    JnPnlElem* pPlainList = Add(pTerminal, pTerminal, 37);
    struct Case {
        JnPnlElem* pElem;
        unsigned long ulFlags;
        std::string strName;
    };
    // Which property gives the name depends on the kind: a field shows its text even without the
    // text flag, a static control keeps its name even with it, and a tool button shows its picture
    // file if it has one. A list on a panel goes by the name of its style; on the terminal, style
    // 4 reads "Edit" and a list without a style "List".
    const Case cases[] = {
        {pField, PN_SIMPLE, "Order No"},
        {pField, PN_PATH, "Header.Order No"},
        {pStatic, PN_SIMPLE, "Caption"},
        {pStatic, PN_SIMPLE | PN_TEXT, "Caption"},
        {pTool, PN_SIMPLE, "Tool"},
        {pNamedTool, PN_SIMPLE, "print.bmp"},
        {pList, PN_PATH, "Header." + pList->ReadText(61)},
        {pEditList, PN_SIMPLE, "Edit"},
        {pPlainList, PN_SIMPLE, "List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        char sz[JnObj::kNameBufLen];
        const char* psz = c.pElem->pszGetName(sz, c.ulFlags);
        // With a buffer given, the result is that buffer, also for a simple name.
        EXPECT_EQ(psz, sz);
        EXPECT_EQ(std::string(sz), c.strName);
    }
    // The expected path was built from the same read, so an empty style name would have passed
    // unnoticed above.
    EXPECT_FALSE(pList->ReadText(61).empty());
}

TEST_F(PanelElemTest, KeysAndToolButtonsReferToMenuItemsAndEvents)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pEvents = Add(pPanel, pPanel, 14);
    JnPnlElem* pPrint = Add(pPanel, pEvents, 13);
    ASSERT_TRUE(pPrint->fSetPropertyValue(5, "Print"));
    JnPnlElem* pClose = Add(pPanel, pEvents, 13);
    ASSERT_TRUE(pClose->fSetPropertyValue(5, "Close"));
    JnPnlElem* pMenuBar = Add(pPanel, pPanel, 24);
    JnPnlElem* pItem = Add(pPanel, pMenuBar, 25);
    ASSERT_TRUE(pItem->fSetPropertyValue(5, "Print..."));
    JnPnlElem* pBar = Add(pPanel, pPanel, 33);
    JnPnlElem* pTool = Add(pPanel, pBar, 34);
    JnPnlElem* pKeys = Add(pPanel, pPanel, 3);
    JnPnlElem* pKey = Add(pPanel, pKeys, 45);
    JnPnlElem* pText = Add(pPanel, pPanel, 6);
    struct Case {
        JnPnlElem* pElem;
        JnPnlElem* pTarget;
        int fAccepted;
        int iPropId;
    };
    // A tool button can refer to a menu item but not to an event; a key can refer to both; a
    // static control to neither. The reference goes into property 39 for the button and 93 for the
    // key. The last accepted key row leaves the key on the print event, where the checks below
    // begin.
    const Case cases[] = {
        {pTool, pItem, 1, 39}, {pTool, pPrint, 0, 39}, {pKey, pItem, 1, 93},
        {pKey, pPrint, 1, 93}, {pText, pItem, 0, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pElem->Name(PN_SIMPLE) + " " + c.pTarget->Name(PN_SIMPLE));
        EXPECT_EQ(c.pElem->fCanSetElement(c.pTarget->eGetType(), 0), c.fAccepted);
        EXPECT_EQ(c.pElem->fUISetElement(nullptr, c.pTarget, 0), c.fAccepted);
        if (c.fAccepted) {
            EXPECT_EQ(c.pElem->pkGetIdProperty(c.iPropId), c.pTarget);
            std::string str;
            // What is displayed for a reference is the text of the element it leads to, not its
            // id.
            c.pElem->fCopyDisplayPropertyStringValue(c.iPropId, str);
            EXPECT_EQ(str, c.pTarget->ReadText(5));
        }
    }
    // The events a key leaves and takes map again: their states are found anew.
    ASSERT_TRUE(pPrint->fSetPropertyValue(108, static_cast<LONG>(1)));
    // Property 108 says whether an event is mapped. Both events are given the wrong value first,
    // so the right ones below can come only from working them out again.
    ASSERT_TRUE(pClose->fSetPropertyValue(108, static_cast<LONG>(0)));
    pKey->UISetIdProperty(93, pClose);
    EXPECT_EQ(pKey->pkGetIdProperty(93), pClose);
    EXPECT_EQ(pPrint->ReadValue(108)->lGetValue(), 0);
    EXPECT_EQ(pClose->ReadValue(108)->lGetValue(), 1);
    // So does the event of a deleted key.
    ASSERT_TRUE(pClose->fSetPropertyValue(108, static_cast<LONG>(1)));
    ASSERT_TRUE(pKeys->fUIDelete(pKey, 1));
    EXPECT_EQ(pClose->ReadValue(108)->lGetValue(), 0);
}

TEST_F(PanelElemTest, TemporaryEditMaskAndTopicStandInForTheStoredOnes)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    // The cast is needed because the temporary objects are reached through JnPEBase, not through
    // the general element type.
    auto* pField = dynamic_cast<JnPEBase*>(Add(pPanel, pPanel, 23));
    ASSERT_NE(pField, nullptr);
    JnObj* pTopic = NewObj("Ordering", pk_TYPE_Topic);
    JnObj* pOther = NewObj("Shipping", pk_TYPE_Topic);
    // Gives null both when nothing is found and when the object found is null, so the checks need
    // not tell the two apart.
    auto objOf = [](JnPnlElem* p, int iPropId) {
        JnObj* pObj = nullptr;
        return p->fCopyPropertyValue(iPropId, static_cast<void*>(&pObj)) ? pObj : nullptr;
    };
    EXPECT_EQ(objOf(pField, 70), nullptr);
    const WORD wBefore = pField->wGetOwnChangeNumber();
    ASSERT_TRUE(pField->fSetTemporaryObject(106, pTopic));
    EXPECT_TRUE(pField->fIsDirty(PD_PROPERTY));
    EXPECT_EQ(pField->iGetDirtyPropertyId(), 106);
    EXPECT_NE(pField->wGetOwnChangeNumber(), wBefore);
    // The temporary topic is set under 106 but shows through 70, the property of the stored one.
    // The result of the copy is the source flag, and PF_COMPUTED marks the value as not stored.
    EXPECT_EQ(objOf(pField, 70), pTopic);
    JnObj* pRead = nullptr;
    EXPECT_EQ(pField->fCopyPropertyValue(70, static_cast<void*>(&pRead)), PF_COMPUTED);
    EXPECT_EQ(objOf(pField, 106), pTopic);
    // A stored topic wins.
    JnSvJnObj stored;
    stored.SetObj(pOther);
    ASSERT_TRUE(pField->fSetPropertyValue(70, &stored, nullptr));
    EXPECT_EQ(objOf(pField, 70), pOther);
    // Cleared through the value slot.
    ASSERT_TRUE(pField->fSetPropertyValue(106, static_cast<LONG>(0)));
    EXPECT_EQ(pField->pobjGetTempHelpTopic(), nullptr);
    EXPECT_EQ(pField->fCopyDerivedPropertyValue(106, JnPropDest{}), 0);
    // Property 70 is the stored topic and has no temporary slot, so it is refused here.
    EXPECT_FALSE(pField->fSetTemporaryObject(70, pTopic));
}

TEST_F(PanelElemTest, ObjectsDroppedOnAClientBecomeControls)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pClient = Add(pPanel, pPanel, 35);
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
    JnObj* pField = NewObj("Customer", pk_TYPE_Field);
    JnObj* pPackage = NewObj("Sales", pk_TYPE_Package);
    EXPECT_TRUE(pClient->fCanAddObj(pField));
    EXPECT_FALSE(pClient->fCanAddObj(pPackage));
    EXPECT_EQ(pRegion->fCanAddObj(pField), 1) << "a region makes field elements";
    // The flag says that x and y are meant; the control's position is then taken from them, and 24
    // and 36 are found again in property 0.
    JnPEChgeCommand cmd;
    cmd.iFlags = JnPEChgeCommand::kHasPosition;
    cmd.x = 24;
    cmd.y = 36;
    JnContainer<JnObj> objs;
    objs.AddToTail(pField);
    JnContainer<JnPnlElem> made;
    ASSERT_TRUE(pClient->fUIAddCtObj(&cmd, objs, made));
    ASSERT_EQ(made.iGetLength(), 1);
    JnPnlElem* pCtrl = made.PeekHead();
    // The dropped field becomes a control of type 20 on the client, whereas a region makes a field
    // element from the same object.
    EXPECT_EQ(pCtrl->eGetType(), 20);
    EXPECT_EQ(pCtrl->pkGetParent(), pClient);
    EXPECT_EQ(PairOf(pCtrl, 0), (std::pair<LONG, LONG>{24, 36}));
    // The object's reference went into the control's text.
    EXPECT_NE(pCtrl->ReadText(5).find("Customer"), std::string::npos);
    // The region makes its field element.
    JnContainer<JnPnlElem> fields;
    EXPECT_TRUE(pRegion->fAddObj(&cmd, pField, fields));
    EXPECT_EQ(fields.iGetLength(), 1);
}

TEST_F(PanelElemTest, TheContextWordFollowsTheLayoutAndItsStyle)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    struct Case {
        LONG lStyle;
        LONG lContext;
    };
    // Styles 3, 5 and 6 give the same word. Style 0 adds the bit 0x200, and style 7 has that bit
    // and bit 26 as well.
    const Case cases[] = {{3, 0x4003}, {5, 0x4003}, {6, 0x4003}, {0, 0x4203}, {7, 0x4203 | (LONG{1} << 26)}};
    for (const Case& c : cases) {
        ASSERT_TRUE(pPanel->fSetPropertyValue(38, c.lStyle));
        EXPECT_EQ(pPanel->lGetContext(), c.lContext) << c.lStyle;
    }
    JnObj* pObj = NewObj("Green Screen", pk_TYPE_Panel);
    ForceTrp(pObj, pk_VERB_PnlModeSys, NewObj("IBM DDS 5250", pk_TYPE_System));
    JnPanel terminal(pObj);
    // On the terminal, property 200 chooses between two bits: 0 gives 0x8000 and 1 gives 0x4000,
    // each together with bit 0.
    ASSERT_TRUE(terminal.fSetPropertyValue(200, static_cast<LONG>(0)));
    EXPECT_EQ(terminal.lGetContext(), 0x8001);
    ASSERT_TRUE(terminal.fSetPropertyValue(200, static_cast<LONG>(1)));
    EXPECT_EQ(terminal.lGetContext(), 0x4001);
}

TEST_F(PanelElemTest, ColoursAndTableElementsOfTheElementBase)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pText = Add(pPanel, pPanel, 6);
    ASSERT_TRUE(pText->fSetPropertyValue(13, static_cast<LONG>(0x00332211)));
    Color colour;
    ASSERT_TRUE(pText->fGetColorProperty(13, &colour));
    // A COLORREF holds red in its lowest byte, so 0x00332211 is red 0x11, green 0x22 and blue
    // 0x33.
    EXPECT_EQ(colour, Color(0x11, 0x22, 0x33));
    const COLORREF sys = RySysColorSupport::MakeSysColor(5);
    ASSERT_TRUE(pText->fSetPropertyValue(13, static_cast<LONG>(sys)));
    ASSERT_TRUE(pText->fGetColorProperty(13, &colour));
    // The stored value names a system colour by its index. It is turned into a real colour when
    // read, and the mask drops the top byte so that only the three colour parts are compared.
    EXPECT_EQ(colour.GetValue(), RySysColorSupport::TranslateSysColor(sys) & 0xFFFFFF);
    EXPECT_FALSE(pText->fGetColorProperty(9999, &colour));
    // A child from the type table cannot be deleted by the element.
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3);
    JnPnlElem* pFromTable = Add(pPanel, pRegion, 6);
    pFromTable->SetIsFromTable(1);
    EXPECT_FALSE(pRegion->fCanDelete(pFromTable));
    // The static control hangs under the panel, not under this region, and the answer is still
    // yes: the from-table mark decides here, not whose child it is.
    EXPECT_TRUE(pRegion->fCanDelete(pText));
}

TEST_F(StoredElemTest, TheTextDumpListsEachRealElementWithItsIdAndValues)
{
    JnPanel* pPanel = Panel();
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Header");
    JnPnlElem* pField = Add(pPanel, pRegion, 23, "OrderNo");
    ASSERT_TRUE(pField->fSetPropertyValue(5, "Order No"));
    TempDir dir;
    const std::string strPath = dir.File("dump.txt");
    {
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        ASSERT_TRUE(pPanel->fSaveAsText(file));
    }
    const std::string strDump = ReadFileBytes(strPath);
    const std::string strSur = std::to_string(pPanel->surGetSurrogate());
    // rfind with position 0 asks whether the dump begins with this text. The second line, -2, is
    // the offset last given out, as the panel has two elements. The root is listed under the name
    // of its type, not of the panel's object.
    EXPECT_EQ(strDump.rfind("1\n-2\nControl 2 Panel\nSurrogate " + strSur + "\nOffset 10\n", 0), 0u) << strDump;
    const size_t at = strDump.find("Control 3 Header\nSurrogate " + strSur + "\nOffset -1\n");
    ASSERT_NE(at, std::string::npos) << strDump;
    // Each search starts at the hit before it, so the order is checked too: panel, then region,
    // then field, then the field's text.
    const size_t atField = strDump.find("Control 23 OrderNo\nSurrogate " + strSur + "\nOffset -2\n", at);
    ASSERT_NE(atField, std::string::npos) << strDump;
    EXPECT_NE(strDump.find("\"Order No\"", atField), std::string::npos) << strDump;
    // The three closing lines belong to the three nested elements, so a parent is closed after its
    // children.
    EXPECT_EQ(strDump.substr(strDump.size() - 6), ";\n;\n;\n");
}

// ---- The stored panel

namespace {
// The expected header has 260 bytes: four of magic with its zero byte, the version and the base
// flag in two bytes each, the id counter in four, low byte first, and 248 zeros. The counter is
// shifted as an unsigned number, so negative ones come out right.
std::string Header(int iVersion, int fBase, int32_t lCounter)
{
    std::string str("Pnl", 4);
    str += std::string{static_cast<char>(iVersion), '\0', static_cast<char>(fBase), '\0'};
    for (int i = 0; i < 4; ++i) str += static_cast<char>((static_cast<uint32_t>(lCounter) >> (8 * i)) & 0xFF);
    return str + std::string(248, '\0');
}
} // namespace

class StoredPanelTest : public StoredElemTest {
protected:
    // Every layout a test leaves that the reader accepts is read again by the independent
    // decoder, to its last byte, with the same elements in the same order.
    void TearDown() override
    {
        // Runs before the base class frees the panels and the layout property it reads.
        CheckWithDecoder();
        StoredElemTest::TearDown();
    }
    void CheckWithDecoder()
    {
        const std::string strBytes = Layout();
        // A test that has already failed is left alone, so its own message is not buried under a
        // second one.
        if (strBytes.empty() || HasFailure()) return;
        JnPanel* pBack = Panel();
        // A layout the reader refuses is not held against the decoder. Tests that end on a damaged
        // layout are skipped here.
        if (pBack->fLoadFromLargeProperty() != 0) return;
        std::vector<std::string> read;
        ElementLines(pBack, 0, read);
        const std::string strPath = m_dir.File("layout.bin");
        WriteFileBytes(strPath, strBytes);
        // Error output is joined to the normal one. If the decoder stops with a message, that
        // message becomes the last line and the final comparison shows it.
        std::istringstream decoded(TarnCommandOutput("python3 '" TARN_LAYOUT_DECODER "' '" + strPath + "' 2>&1"));
        std::string strLine, strLast;
        size_t iRead = 0;
        while (std::getline(decoded, strLine)) {
            strLast = strLine;
            if (strLine.find_first_not_of(' ') == std::string::npos ||
                strLine.compare(strLine.find_first_not_of(' '), 8, "element ") != 0)
                continue;
            // The reader may add the standard content of the type tables: a decoded element is the
            // next of the reader's that matches.
            while (iRead < read.size() && read[iRead] != strLine) ++iRead;
            // The search runs forward only, so a decoded element that is missing or out of order
            // uses up the rest of the list and is reported here.
            EXPECT_LT(iRead, read.size()) << "decoded, not read: " << strLine;
            if (iRead < read.size()) ++iRead;
        }
        // The decoder must end exactly at the last byte, which catches a layout with bytes left
        // over or a record of the wrong length.
        EXPECT_EQ(strLast, "end " + std::to_string(strBytes.size()) + " of " + std::to_string(strBytes.size()));
    }
    // Writes one line for each element, parent before children, indented two blanks per level. The
    // form must match the decoder's output letter for letter. The root has an empty name because
    // the file stores none for it.
    static void ElementLines(JnPnlElem* p, int iDepth, std::vector<std::string>& out)
    {
        const JnQualId& id = p->rkGetId();
        char sz[400];
        std::snprintf(sz, sizeof sz, "%*selement %d \"%s\" id %d %d %d table %d", 2 * iDepth, "",
                      static_cast<int>(p->eGetType()), iDepth == 0 ? "" : p->rkGetName().c_str(), id.iGetKind(),
                      static_cast<int>(id.lGetOffset()), static_cast<int>(id.lGetSurrogate()),
                      p->fIsFromTable() ? 1 : 0);
        out.emplace_back(sz);
        for (JnPnlElem* pChild : p->rkGetChildren()) ElementLines(pChild, iDepth + 1, out);
    }
    // Gives the stored bytes, or an empty string if there are none or the property cannot be
    // opened, which the callers take as no layout.
    std::string Layout()
    {
        JnFileDesc file;
        if (m_pLayout->iGetLength() <= 0 || !m_pLayout->fOpen(file, IO_READ)) return {};
        std::string str(static_cast<size_t>(m_pLayout->iGetLength()), '\0');
        EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
        return str;
    }
    // The sample's field, under its region.
    static JnPnlElem* FieldOf(JnPanel* pPanel)
    {
        JnPnlElem* pRegion = pPanel->pkGetElementByType(3, pPanel);
        return pRegion ? pRegion->pkGetElementByType(23, pRegion) : nullptr;
    }
    void SetLayout(const std::string& str)
    {
        JnFileDesc file;
        ASSERT_TRUE(m_pLayout->fOpen(file, IO_WRITE));
        // The property's data need not begin at the start of the file, so the length is the
        // distance covered by the write. iGetLength returns a reference, and the new length is
        // assigned through it; without that the reader would go by the old one.
        const LONG lAt = file.Where();
        ASSERT_TRUE(str.empty() || file.fWrite(str.data(), static_cast<int>(str.size())));
        m_pLayout->iGetLength() = file.Where() - lAt;
    }
};

TEST_F(StoredPanelTest, ANewPanelIsTheMagicTheHeaderAndTheRootRecord)
{
    JnPanel* pPanel = Panel();
    ASSERT_TRUE(pPanel->fSave());
    // No name or type stands before the root's record, unlike a child's: the file begins its tree
    // with the bare record.
    const std::string strRoot = Id(pPanel) + Block(0) + SavedSet(pPanel, 6) + Le16(0);
    EXPECT_EQ(Layout(), Header(6, 1, 0) + strRoot);
    EXPECT_EQ(pPanel->rkGetId().lGetOffset(), 10);
    EXPECT_EQ(pPanel->rkGetId().lGetSurrogate(), m_pObj->surGetSurrogate());

    // Two elements: the counter is -2.
    Add(pPanel, pPanel, 3, "Orders")->fSetPropertyValue(5, "Open orders");
    Add(pPanel, pPanel, 3, "Lines")->fSetPropertyValue(5, "Lines");
    ASSERT_TRUE(pPanel->fSave());
    EXPECT_EQ(Layout().substr(0, 260), Header(6, 1, -2));
}

TEST_F(StoredPanelTest, ALayoutSavedReopenedAndSavedAgainHasTheSameBytes)
{
    JnPanel* pPanel = Sample();
    ASSERT_TRUE(pPanel->fSave());
    const std::string strFirst = Layout();
    JnPanel* pBack = Panel();
    ASSERT_EQ(pBack->fLoadFromLargeProperty(), 0);
    JnPnlElem* pField = FieldOf(pBack);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->ReadText(5), "Qty");
    ASSERT_TRUE(pBack->fSave());
    // Equal bytes after a round trip mean that loading adds nothing and loses nothing, including
    // the id counter in the header.
    EXPECT_EQ(Layout(), strFirst);
    // A new element of the reopened panel takes the next offset.
    EXPECT_EQ(pBack->pkCreateElement(6)->rkGetId().lGetOffset(), -3);
}

// New ids count down from the stored counter: a counter or an element id near INT32_MIN would
// overflow at the next new element, so such a layout is damaged; one a long way down still loads.
TEST_F(StoredPanelTest, ACounterOrIdNearTheLowestIntegerIsDamaged)
{
    JnPanel* pPanel = Sample();
    ASSERT_TRUE(pPanel->fSave());
    const std::string strSound = Layout();
    // The id's ten bytes are used to find the field's record in the layout, since its place
    // depends on everything stored before it.
    const std::string strFieldId = Id(FieldOf(pPanel));
    const size_t atField = strSound.find(strFieldId);
    ASSERT_NE(atField, std::string::npos);
    struct Case {
        const char* pszName;
        size_t at;
        int32_t lValue;
        int iLoaded;
    };
    // The counter lies at byte 8, after four bytes of magic and two each for version and base
    // flag. In a record the offset follows the two bytes of kind, hence atField + 2.
    const Case cases[] = {
        {"counter INT32_MIN", 8, INT32_MIN, 2},
        {"counter INT32_MIN + 1", 8, INT32_MIN + 1, 2},
        {"a field's id INT32_MIN", atField + 2, INT32_MIN, 2},
        {"counter a million down", 8, -1000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::string str = strSound;
        str.replace(c.at, 4, Le32(c.lValue));
        SetLayout(str);
        JnPanel* pBack = Panel();
        ASSERT_EQ(pBack->fLoadFromLargeProperty(), c.iLoaded);
        if (c.iLoaded == 0) {
            // The stored counter is the last offset used, so the next element gets one less: after
            // -1000000 comes -1000001.
            EXPECT_EQ(pBack->pkCreateElement(6)->rkGetId().lGetOffset(), c.lValue - 1);
        }
    }
    // Puts a good layout back, so that the decoder check in TearDown has something to read.
    SetLayout(strSound);
}

TEST_F(StoredPanelTest, AnElementIsWrittenWhenItOrADescendantHoldsAValue)
{
    // Orders > Totals > Amount (a value), Notes > Remark (none), Empty (none).
    JnPanel* pPanel = Panel();
    JnPnlElem* pOrders = Add(pPanel, pPanel, 3, "Orders");
    JnPnlElem* pTotals = Add(pPanel, pOrders, 3, "Totals");
    Add(pPanel, pTotals, 23, "Amount")->fSetPropertyValue(5, "Amount");
    JnPnlElem* pNotes = Add(pPanel, pPanel, 3, "Notes");
    Add(pPanel, pNotes, 23, "Remark");
    Add(pPanel, pPanel, 3, "Empty");
    // Only the added element's order numbers, taken away: no value of its own.
    for (JnPnlElem* p :
         {pOrders, pTotals, pNotes, pNotes->rkGetChildren().PeekHead(), pPanel->rkGetChildren().PeekTail()})
        for (int iPropId : {40, 41}) p->fResetPropertyValue(iPropId);
    // At this point Amount alone holds a value. Orders and Totals are written because they lead to
    // it; Notes, Remark and Empty have nothing to keep and are left out.
    ASSERT_TRUE(pPanel->fSave());

    JnPanel* pBack = Panel();
    ASSERT_EQ(pBack->fLoadFromLargeProperty(), 0);
    std::vector<std::string> names;
    for (JnPnlElem* pRegion : pBack->rkGetChildren()) {
        names.push_back(pRegion->rkGetName().c_str());
        for (JnPnlElem* pChild : pRegion->rkGetChildren()) {
            names.push_back(pChild->rkGetName().c_str());
            for (JnPnlElem* p : pChild->rkGetChildren()) names.push_back(p->rkGetName().c_str());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Orders", "Totals", "Amount"}));
}

TEST_F(StoredPanelTest, ALayoutThatReadsPastItsLengthIsDamaged)
{
    // The whole layout lies in the file, but the property's length ends before its last bytes
    // (or inside its header): what follows belongs to other data.
    JnPanel* pPanel = Sample();
    pPanel->SetFormatVersion(3);
    ASSERT_TRUE(pPanel->fSave(3));
    const std::string strSaved = Layout();
    for (LONG lLength : {static_cast<LONG>(strSaved.size()) - 1, LONG{100}}) {
        SCOPED_TRACE(lLength);
        SetLayout(strSaved);
        // The bytes stay in the file and only the length is shortened. A reader that trusted the
        // file's end would read on and succeed, so the refusal shows that it goes by the length.
        m_pLayout->iGetLength() = lLength;
        JnPanel* pBack = Panel();
        EXPECT_EQ(pBack->fLoadFromLargeProperty(), 2);
        EXPECT_EQ(pBack->iGetStatus(), 2);
        JnPanel* pLook = Panel();
        // Reading the version needs the 260 bytes of header and no more. One byte missing at the
        // end leaves it readable, with version 3; at length 100 the header itself is cut and the
        // panel keeps version 6.
        EXPECT_EQ(pLook->fReadVersion(), lLength < 260 ? 2 : 1);
        EXPECT_EQ(pLook->iGetFormatVersion(), lLength < 260 ? 6 : 3);
    }
    // A length of 0 makes Layout() return nothing, so the check in TearDown passes over this
    // shortened layout.
    m_pLayout->iGetLength() = 0;
}

TEST_F(StoredPanelTest, HeaderFormsAndVersions)
{
    JnPanel* pPanel = Sample();
    ASSERT_TRUE(pPanel->fSave());
    const std::string strSaved = Layout();
    // What follows the 260 bytes of header is the root record, which the older form below puts
    // behind its own shorter header.
    const std::string strRecord = strSaved.substr(260);
    struct Case {
        const char* pszName;
        std::string strBytes;
        int iResult;
        int iVersion;
    };
    std::string strLower = strSaved;
    strLower[0] = 'p';
    std::string strOther = strSaved;
    strOther[1] = 'x';
    std::string strReserved = strSaved;
    strReserved[100] = '\x5A';
    // The magic is accepted in lower case. The older form has no magic, just four bytes for the
    // base flag and four for the counter, and counts as version 6. An empty layout gives 1, which
    // is neither loaded (0) nor damaged (2).
    const Case cases[] = {
        {"lower-case magic", strLower, 0, 6},
        {"another magic", strOther, 2, 6},
        {"older form, base", Le32(1) + Le32(-2) + strRecord, 0, 6},
        {"older form, derived", Le32(0) + Le32(-2) + strRecord, 0, 6},
        {"reserved bytes kept", strReserved, 0, 6},
        {"empty", "", 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetLayout(c.strBytes);
        JnPanel* pBack = Panel();
        EXPECT_EQ(pBack->fLoadFromLargeProperty(), c.iResult);
        EXPECT_EQ(pBack->iGetFormatVersion(), c.iVersion);
        if (c.iResult == 0) {
            EXPECT_NE(FieldOf(pBack), nullptr);
        }
    }
    // The reserved bytes go back as read.
    SetLayout(strReserved);
    JnPanel* pKept = Panel();
    ASSERT_EQ(pKept->fLoadFromLargeProperty(), 0);
    ASSERT_TRUE(pKept->fSave());
    EXPECT_EQ(Layout()[100], '\x5A');
}

TEST_F(StoredPanelTest, AnOlderVersionIsReadWholeThenRefused)
{
    JnPanel* pPanel = Sample(5);
    ASSERT_TRUE(pPanel->fSave(5));
    EXPECT_EQ(Layout().substr(4, 2), Le16(5));
    JnPanel* pBack = Panel();
    // Emptied so that the message checked below is the one from this load.
    cb().messages.clear();
    EXPECT_EQ(pBack->fLoadFromLargeProperty(), 2);
    // The result is 2 although the tree is there. The refusal comes from the version and not from
    // a reading error, so the result alone does not tell the two apart.
    EXPECT_NE(FieldOf(pBack), nullptr) << "read to the end";
    ASSERT_TRUE(cb().HasMessage(kMsgDiagramNotUpgraded));
    EXPECT_NE(cb().messages.back().strText.find("has not been upgraded"), std::string::npos);
    EXPECT_EQ(cb().messages.back().iDisplayMode, 1);
}

// The version is known before the layout is loaded: only the header is read, once.
TEST_F(StoredPanelTest, TheVersionIsReadFromTheHeaderAloneBeforeLoading)
{
    JnPanel* pPanel = Sample(5);
    ASSERT_TRUE(pPanel->fSave(5));
    EXPECT_EQ(pPanel->iGetFormatVersion(), 5) << "a save writes its version";
    const std::string strOld = Layout();
    // This sample has version 6 and overwrites the version 5 layout, whose bytes were kept in
    // strOld.
    ASSERT_TRUE(Sample()->fSave());
    const std::string strNew = Layout();
    std::string strOther = strNew;
    strOther[1] = 'x';
    struct Case {
        const char* pszName;
        std::string strBytes;
        int iRead, iVersion, fHeaderRead;
    };
    // fHeaderRead says whether a header was really found. An empty layout gives the good result 1
    // but no header, and a damaged one gives 2 and no header; in both cases version 6 is assumed.
    const Case cases[] = {
        {"version 5", strOld, 1, 5, 1},
        {"version 6", strNew, 1, 6, 1},
        {"older form", Le32(1) + Le32(-2) + strNew.substr(260), 1, 6, 1},
        {"empty", "", 1, 6, 0},
        {"another magic", strOther, 2, 6, 0},
        {"cut in the header", strOld.substr(0, 100), 2, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetLayout(c.strBytes);
        JnPanel* pBack = Panel();
        // Asking for the version is enough to have the header read; no load comes before it.
        EXPECT_EQ(pBack->iGetFormatVersion(), c.iVersion);
        EXPECT_EQ(pBack->fIsHeaderRead(), c.fHeaderRead);
        EXPECT_EQ(FieldOf(pBack), nullptr) << "nothing but the header is read";
        // The layouts of versions 5 and 6 hold the counter -2, yet the new element gets -1:
        // looking at the version must not take over the counter, which belongs to a real load.
        EXPECT_EQ(pBack->pkCreateElement(6)->rkGetId().lGetOffset(), -1) << "the id counter stays";
        EXPECT_EQ(pBack->fReadVersion(), c.iRead);
        EXPECT_EQ(pBack->iGetFormatVersion(), c.iVersion);
    }
    // Once loaded the panel answers what it read, even after its layout changed.
    SetLayout(strOld);
    JnPanel* pLoaded = Panel();
    EXPECT_EQ(pLoaded->fLoadFromLargeProperty(), 2);
    SetLayout(strNew);
    // The layout now has version 6, but the panel keeps the 5 it loaded; it does not look at the
    // header again.
    EXPECT_EQ(pLoaded->iGetFormatVersion(), 5);
    // Without a large property.
    JnPanel* pNone = Panel();
    pNone->SetLayoutProperty(nullptr);
    EXPECT_EQ(pNone->fReadVersion(), 2);
    EXPECT_EQ(pNone->iGetFormatVersion(), 6);
}

TEST_F(StoredPanelTest, DamagedLayoutsFailWithoutHarm)
{
    JnPanel* pPanel = Sample();
    ASSERT_TRUE(pPanel->fSave());
    const std::string strSaved = Layout();
    std::vector<std::string> damaged;
    // Cuts at every seventh length, from 1 byte on, fall in the header, the ids, the blocks, the
    // property sets and the names.
    for (size_t n = 1; n < strSaved.size(); n += 7) damaged.push_back(strSaved.substr(0, n));
    // A fixed start value gives the same random bytes on every run, so a failure can be repeated.
    // The header before them is sound, which takes the reader past it and into the noise.
    uint32_t seed = 12345;
    for (int i = 0; i < 20; ++i) {
        std::string str = Header(6, 1, 0);
        for (int j = 0; j < 200; ++j) {
            seed = seed * 1103515245u + 12345u;
            str += static_cast<char>((seed >> 16) & 0xFF);
        }
        damaged.push_back(str);
    }
    // Nested far deeper than any layout: each level a region holding the next.
    std::string strNested = Header(6, 1, 0);
    const std::string strLevel = Le16(1) + Le32(-1) + Le32(m_pObj->surGetSurrogate()) + Block(0) + Le16(0);
    // Each level says that it has one child, a region named "R" with its zero byte counted, and
    // the next level is that child. The innermost says 0 children, so the data is complete and the
    // depth alone is the reason to refuse it. The reader must stop before 10000 nested calls use
    // up the stack.
    for (int i = 0; i < 10000; ++i) strNested += strLevel + Le16(1) + Le16(3) + Le16(2) + std::string("R", 2);
    strNested += strLevel + Le16(0);
    damaged.push_back(strNested);
    for (const std::string& str : damaged) {
        SetLayout(str);
        JnPanel* pBack = Panel();
        EXPECT_EQ(pBack->fLoadFromLargeProperty(), 2) << str.size();
        EXPECT_EQ(pBack->iGetStatus(), 2);
        // A panel whose load failed refuses to save, so it cannot write its partial tree over the
        // stored layout.
        EXPECT_FALSE(pBack->fSave());
    }
    // The first panel still saves.
    EXPECT_TRUE(pPanel->fSave());
    EXPECT_EQ(Layout(), strSaved);
}

// 105 bytes of the older form: the root, and under it an element of the panel's own type,
// which no type's entry holds. The layout is refused, and what it read is freed (the
// sanitized build's leak check would name the element).
TEST_F(StoredPanelTest, ALayoutThatNestsAPanelIsDamagedAndFreesWhatItRead)
{
    // An empty record: ten bytes of id, 32 of block and two for a property set without entries, 44
    // in all. The child count is not part of it and is added below.
    const std::string strRecord = Id(Panel()) + Block(0) + Le16(0);
    // Eight bytes of the older header and the root's 44, then child count 1, type 2, name length 1
    // and "P" in 7 bytes, the child's 44 and its child count in 2: 105 together.
    const std::string str = Le32(1) + Le32(-2) + strRecord + Le16(1) + Le16(2) + Le16(1) + "P" + strRecord + Le16(0);
    ASSERT_EQ(str.size(), 105u);
    SetLayout(str);
    JnPanel* pBack = Panel();
    EXPECT_EQ(pBack->fLoadFromLargeProperty(), 2);
    EXPECT_EQ(pBack->iGetStatus(), 2);
}
