// The stacking arrangement inside regions: the columns of a terminal screen's grid region side
// by side, and child fields stacked under their field's data.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/win/jnpnldevice.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
// Builds small panels, runs Layout on one element and compares the positions its children get with
// sums of their data sizes and the device's element spacing. The expected values start from a
// position read back or from the device's origin, so the checks hold whatever margins the device
// has. Sizes go in through property 1 and positions come back through At. Panel objects recorded
// in m_objects have their data instances deleted in TearDown, ahead of the store, the devices and
// the model.
class PanelStackTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
    }
    void TearDown() override
    {
        // The teardown runs SetUp backwards, so an instance is deleted while the store, devices
        // and model it was made with still stand.
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPanel* Panel(const char* pszName, JnObjType* pType)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        // Recorded before the instance is made, so TearDown covers the object even when a later
        // check ends the test early.
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (pPanel) pPanel->SetCurrentFilter(nullptr);
        return pPanel;
    }
    // With cx and cy both 0 no size is written, and the element's extent is left to its content.
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, int cx = 0, int cy = 0)
    {
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        if (cx || cy) SetLayoutPair(p, 1, cx, cy);
        return p;
    }
    // Where the stacking put the element: its layout position, or its position for the
    // element types that have none.
    static JnDevPair At(JnPnlElem* p) { return LayoutPair(p, p->pkGetPropertyDef(69) ? 69 : 0, {-1, -1}); }

    std::vector<JnPnlObj*> m_objects;
};
} // namespace

TEST_F(PanelStackTest, ATerminalGridsColumnsStandSideBySide)
{
    auto* pObj = dynamic_cast<JnPnlObj*>(NewObj("Grid Screen", pk_TYPE_Panel));
    ASSERT_NE(pObj, nullptr);
    m_objects.push_back(pObj);
    // The link to the system object must precede pkCreateDataInstance for the panel to come up in
    // mode 4; Panel() makes both in one go and leaves no room for it.
    ASSERT_TRUE(NewTrp(pObj, pk_VERB_PnlModeSys, NewObj("DDS", pk_TYPE_System)));
    JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_EQ(pPanel->iGetMode(), 4);
    pPanel->SetCurrentFilter(nullptr);
    SetLayoutPair(pPanel, 1, 80, 24);
    JnPnlElem* pGrid = Add(pPanel, 3, "Lines");
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, static_cast<LONG>(1)));
    std::vector<JnPnlElem*> fields;
    for (const auto& [pszName, cx] : {std::pair{"A", 6}, std::pair{"B", 8}, std::pair{"C", 10}}) {
        // The field gets no size of its own; the width a column takes up comes from the data
        // element inside it.
        fields.push_back(Add(pGrid, 23, pszName));
        Add(fields.back(), 19, (std::string(pszName) + " data").c_str(), cx, 1);
    }
    pGrid->Layout(0, 0);
    const JnDevPair a = At(fields[0]);
    const JnDevPair b = At(fields[1]);
    const JnDevPair c = At(fields[2]);
    // Each column after the previous one's width and the terminal's spacing (no column gap).
    const int iGap = pPanel->pkGetDevice()->dimGetElementSpacing().x;
    EXPECT_EQ(b, (JnDevPair{a.x + 6 + iGap, a.y}));
    EXPECT_EQ(c, (JnDevPair{b.x + 8 + iGap, a.y}));
}

TEST_F(PanelStackTest, ChildFieldsStackUnderTheirFieldsData)
{
    JnPanel* pPanel = Panel("Child Fields Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pRegion = Add(pPanel, 3, "Address");
    // The field is 60 high but its data only 12: the children are expected from the data's lower
    // edge, not the field's.
    JnPnlElem* pField = Add(pRegion, 23, "Address", 120, 60);
    JnPnlElem* pData = Add(pField, 19, "Address data", 120, 12);
    JnPnlElem* pStreet = Add(pField, 23, "Street");
    Add(pStreet, 19, "Street data", 100, 12);
    JnPnlElem* pTown = Add(pField, 23, "Town");
    Add(pTown, 19, "Town data", 100, 14);
    JnPnlElem* pPostcode = Add(pTown, 23, "Postcode");
    Add(pPostcode, 19, "Postcode data", 40, 12);
    pField->Layout(0, 0);
    const JnDevPair data = At(pData);
    const int iGap = pPanel->pkGetDevice()->dimGetElementSpacing().y;
    EXPECT_EQ(At(pStreet), (JnDevPair{data.x, data.y + 12}));
    // With the data at y = d, Street starts at d + 12 with no gap, and Town at d + 24 plus one
    // gap.
    EXPECT_EQ(At(pTown), (JnDevPair{data.x, data.y + 12 + 12 + iGap}));
    // A child's own child fields stack from the origin inside it.
    const JnDevPair origin = pPanel->pkGetDevice()->ptGetOrigin();
    EXPECT_EQ(At(pPostcode), origin);
}
