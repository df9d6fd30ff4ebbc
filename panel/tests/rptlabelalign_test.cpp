// A report field's top label aligned inside the field by its property 87.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/win/jnpnldevice.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Devices and the object store are shared by all tests, so both are reset before and after each
// one. Objects a test makes go into m_objects, and their data instances are deleted first in
// TearDown, while the store and the devices are still as the test left them.
class ReportLabelAlignTest : public StoreModelTest {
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
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // A size of 0 by 0 means "leave property 1 unset", as for the band and the field, whose sizes
    // the test does not fix.
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, int cx, int cy)
    {
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        if (cx || cy) SetLayoutPair(p, 1, cx, cy);
        return p;
    }
    std::vector<JnPnlObj*> m_objects;
};
} // namespace

// A 40-wide heading over 100-wide data: left at 0, centred at 30, right at 60, and the same
// places when the field is laid out again.
TEST_F(ReportLabelAlignTest, AHeadingTakesItsPlaceFromTheDataWidthNotFromItsOwnLastPlace)
{
    // The free width is 100 - 40 = 60: none of it goes before the heading for 0, half of it (30)
    // for 1 and all of it (60) for 2.
    const struct {
        LONG lAlign;
        int x;
    } cases[] = {{0, 0}, {1, 30}, {2, 60}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lAlign);
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(("Report " + std::to_string(++i)).c_str(), pk_TYPE_Report));
        ASSERT_NE(pObj, nullptr);
        // Recorded before the assertions that follow, since a failing ASSERT leaves the test at
        // once and TearDown must still find the object.
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        ASSERT_EQ(pPanel->eGetDeviceType(), DT_REPORT);
        pPanel->SetCurrentFilter(nullptr);
        JnPnlElem* pBand = Add(pPanel, 3, 0, 0);
        JnPnlElem* pField = Add(pBand, 23, 0, 0);
        JnPnlElem* pHeading = Add(pField, 40, 40, 10);
        Add(pField, 19, 100, 12);
        ASSERT_TRUE(pHeading->fSetPropertyValue(87, c.lAlign));
        // The second pass starts from a heading that already has a place. A layout that added its
        // offset to that place would pass the first time and fail here, for example with 60
        // instead of 30.
        for (int iPass = 0; iPass < 2; ++iPass) {
            SCOPED_TRACE(iPass);
            pField->Layout(0, 0);
            EXPECT_EQ(LayoutPair(pHeading, pHeading->pkGetPropertyDef(69) ? 69 : 0, {-1, -1}).x, c.x);
            EXPECT_EQ(LayoutPair(pHeading, pHeading->pkGetPropertyDef(69) ? 69 : 0, {-1, -1}).y, 0);
        }
    }
}
