// The panel utilities: the column order of the generators, the IME mode from the field,
// putting a field on a panel, occurrences, the field element and the name checks.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Holds one model with one panel object and a JnPanel built over it, made afresh for each test.
// The device and object store state is reset both before and after, so nothing a test leaves there
// reaches the next one.
class PanelUtilsTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        m_pObj = NewObj("Order Panel", pk_TYPE_Panel);
        m_pPanel = std::make_unique<JnPanel>(m_pObj);
    }
    void TearDown() override
    {
        // The panel goes first, while the object it was built over is still in the model; the rest
        // is undone in the reverse order of SetUp.
        m_pPanel.reset();
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        // Whatever the parent, the element is made by m_pPanel, so a nested element belongs to the
        // same panel as its region.
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    static void SetObject(JnPnlElem* p, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        // A fatal assertion leaves this helper but not the test that called it, which goes on with
        // the property unset.
        ASSERT_TRUE(p->fSetPropertyValue(4, &value, nullptr));
    }
    // The number of the panel's display triples naming the object.
    int DisplayTriples(JnObj* pObj)
    {
        int n = 0;
        for (JnTriple* p = m_pObj->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pk_VERB_PnlDisplaysFld && p->pobjGetTarget() == pObj) ++n;
        return n;
    }

    JnObj* m_pObj = nullptr;
    std::unique_ptr<JnPanel> m_pPanel;
};
} // namespace

TEST_F(PanelUtilsTest, ColumnsWithoutANumberComeFirst)
{
    JnPnlElem* pRegion = Add(m_pPanel.get(), 3);
    // A negative number leaves property 97 unset, which is not the same as column 0.
    auto column = [&](LONG lColumn) {
        JnPnlElem* p = Add(pRegion, 23);
        if (lColumn >= 0) p->fSetPropertyValue(97, lColumn);
        return p;
    };
    JnPnlElem* pNone = column(-1);
    JnPnlElem* pOtherNone = column(-1);
    JnPnlElem* pZero = column(0);
    JnPnlElem* pTwo = column(2);
    // Pairs are tried in both directions to show that the sign flips. A null element ranks as one
    // without a number: equal to pNone, before pZero.
    const struct {
        JnPnlElem* pA;
        JnPnlElem* pB;
        int iResult;
    } cases[] = {
        {pNone, pZero, -1},   {pZero, pNone, 1}, {pNone, pOtherNone, 0}, {nullptr, pNone, 0},
        {nullptr, pZero, -1}, {pTwo, pZero, 1},  {pZero, pZero, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SortColumns(c.pA, c.pB), c.iResult);
    // The Java and C# generators take an element of type 48 as its parent.
    JnPnlElem* pInner = Add(pTwo, 48);
    // The inner element has no number of its own, so here it sorts before column 0. The two calls
    // below use column 2 of its parent instead: 2 after 0 gives 1, and with the arguments swapped
    // -1.
    EXPECT_EQ(SortColumns(pInner, pZero), -1);
    EXPECT_EQ(SortJavaColumns(pInner, pZero), 1);
    EXPECT_EQ(SortCSharpColumns(pZero, pInner), -1);
}

TEST_F(PanelUtilsTest, TheImeModeComesFromTheFieldsSystemObject)
{
    const struct {
        const char* pszSystem; // null: the field has no IME triple
        // Tells that the field has an IME triple, not that a mode was set: "Anything" gives 1 and
        // still leaves the property unset.
        int iResult;
        LONG lMode; // -1: left unset
    } cases[] = {
        {"IME Off", 1, 2}, {"none", 1, 0}, {"DBCS_Katakana", 1, 5}, {"Anything", 1, -1}, {nullptr, 0, -1},
    };
    int iRun = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSystem ? c.pszSystem : "no triple");
        // Numbers the fields from "Name 1" to "Name 5", so that no two runs share a field name.
        const std::string strRun = std::to_string(++iRun);
        JnObj* pField = NewObj(("Name " + strRun).c_str(), pk_TYPE_Field);
        // Past the check of the verb's values, as a model read from a file may hold them.
        if (c.pszSystem) {
            ASSERT_TRUE(ForceTrp(pField, pk_VERB_FldImeSys, NewObj(c.pszSystem, pk_TYPE_System)));
        }
        JnPnlElem* pElem = Add(Add(m_pPanel.get(), 3), 23);
        SetObject(pElem, pField);
        EXPECT_EQ(fSetImeModeFromField(pElem, 100), c.iResult);
        LONG lMode = -1;
        // A failed copy is turned into -1, the table's sign for an unset property.
        if (!pElem->fCopyPropertyValue(100, &lMode)) lMode = -1;
        EXPECT_EQ(lMode, c.lMode);
    }
    // A value already there stays.
    JnObj* pField = NewObj("Kept", pk_TYPE_Field);
    ASSERT_TRUE(NewTrp(pField, pk_VERB_FldImeSys, NewObj("on", pk_TYPE_System)));
    JnPnlElem* pElem = Add(Add(m_pPanel.get(), 3), 23);
    SetObject(pElem, pField);
    ASSERT_TRUE(pElem->fSetPropertyValue(100, static_cast<LONG>(7)));
    // The answer is still 1 although the mode from "on" is not written over the 7.
    EXPECT_EQ(fSetImeModeFromField(pElem, 100), 1);
    LONG lMode = 0;
    ASSERT_TRUE(pElem->fCopyPropertyValue(100, &lMode));
    EXPECT_EQ(lMode, 7);
    EXPECT_EQ(fSetImeModeFromField(nullptr, 100), 0);
}

TEST_F(PanelUtilsTest, AFieldIsAddedOnceForTheRegionOfItsVariable)
{
    auto* pPanel = dynamic_cast<JnPnlObj*>(m_pObj);
    ASSERT_NE(pPanel, nullptr);
    JnObj* pField = NewObj("Order Number", pk_TYPE_Field);
    JnObj* pVariable = NewObj("Order", pk_TYPE_Variable);
    // The variable gets its region before the field is added for it.
    ASSERT_NE(pPanel->pkGetCreateRegion(pVariable), nullptr);
    EXPECT_EQ(fAddObjectToPanel(pPanel, pField, "Order", pVariable->surGetSurrogate()), 1);
    EXPECT_EQ(DisplayTriples(pField), 1);
    // The display triple carries the variable.
    JnTriple* pDisplay = nullptr;
    // Looks at the target alone and keeps the last match; the count of 1 checked above makes that
    // match the display triple.
    for (JnTriple* p = m_pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored() && p->pobjGetTarget() == pField) pDisplay = p;
    ASSERT_NE(pDisplay, nullptr);
    bool fForVariable = false;
    // A triple can carry triples of its own, and the variable hangs there rather than on the
    // panel.
    for (JnTriple* p = pDisplay->pkGetTriples(); p; p = p->pkNext())
        fForVariable = fForVariable || (p->pkGetVerb() == pk_VERB_TrpForAflVar && p->pobjGetTarget() == pVariable);
    EXPECT_TRUE(fForVariable);
    // The second call with the same field and variable answers 0, and the count below shows that
    // no second triple was made.
    EXPECT_EQ(fAddObjectToPanel(pPanel, pField, "Order", pVariable->surGetSurrogate()), 0);
    EXPECT_EQ(DisplayTriples(pField), 1);
    // Only panels, pages and reports, and only fields, attributes and views.
    EXPECT_EQ(fAddObjectToPanel(NewObj("Customer", pk_TYPE_Entity), pField, "Order", pVariable->surGetSurrogate()), 0);
    EXPECT_EQ(fAddObjectToPanel(pPanel, NewObj("Customer", pk_TYPE_Entity), "Order", pVariable->surGetSurrogate()), 0);
    // A variable that is not there is made with its name.
    EXPECT_EQ(pobjFindOrCreateVariable("Line", 999999)->pkGetObjType(), pk_TYPE_Variable);
    // The surrogate decides before the name: "Other" is ignored because the surrogate leads to an
    // existing variable.
    EXPECT_EQ(pobjFindOrCreateVariable("Other", pVariable->surGetSurrogate()), pVariable);
}

TEST_F(PanelUtilsTest, OccurrencesFieldElementsAndNames)
{
    JnObj* pA = NewObj("Amount", pk_TYPE_Field);
    std::vector<JnObjOccurrence> list{{pA, 1}, {pA, 2}, {pA, 2}};
    // One of the two equal entries goes, so three become two. An entry must agree in both object
    // and number, which is why {pA, 3} removes nothing.
    EXPECT_EQ(fRemoveObjOccurrence(list, {pA, 2}), 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(fRemoveObjOccurrence(list, {pA, 3}), 0);
    EXPECT_EQ(fRemoveObjOccurrence(list, {nullptr, 1}), 0);

    JnPnlElem* pRegion = Add(m_pPanel.get(), 3);
    JnPnlElem* pField = Add(pRegion, 23);
    JnPnlElem* pInner = Add(pField, 48);
    // The search starts at the element itself and goes outwards: 48 finds the 23 around it, 23
    // finds itself, and a region outside any field gives null.
    EXPECT_EQ(pkGetFieldElement(pInner), pField);
    EXPECT_EQ(pkGetFieldElement(pField), pField);
    EXPECT_EQ(pkGetFieldElement(pRegion), nullptr);
    EXPECT_EQ(pkGetFieldElement(nullptr), nullptr);

    const std::vector<std::string> names{"Enter", "Exit"};
    // Case is ignored but a leading blank is not, so "enter" is taken while " Enter" is new. Null,
    // empty and blank names are refused whatever the list holds.
    const struct {
        const char* pszName;
        int fNew;
    } cases[] = {{"Refresh", 1}, {"enter", 0}, {"EXIT", 0}, {"", 0}, {"   ", 0}, {" Enter", 1}, {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(fIsNewName(c.pszName, names), c.fNew) << (c.pszName ? c.pszName : "null");

    JnContainer<JnPnlElem> events;
    JnPnlElem* pEnter = Add(pRegion, 13);
    pEnter->SetName("Enter");
    events.AddToTail(pEnter);
    // Events are found without regard to case too, and a name that is not there gives null.
    EXPECT_EQ(pkFindEventByName(events, "ENTER"), pEnter);
    EXPECT_EQ(pkFindEventByName(events, "Exit"), nullptr);
    EXPECT_EQ(fIsPanelMigration(), 0);
}
