// A layout request after each load stores one layout position, not one more at every save.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnproperty.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class PanelRelayoutTest : public StoreModelTest {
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
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlObj* m_pObj = nullptr;
};

// The number of stored values of the layout position over the panel's elements.
size_t PositionValues(JnPanel* pPanel)
{
    JnContainer<JnPnlElem> all;
    pPanel->pkGetAllElements(all);
    size_t n = 0;
    for (JnPnlElem* p : all)
        if (JnProperty* pProp = p->pkGetProperty(69)) n += pProp->rkGetCtValueElem().size();
    return n;
}

// The stored layout's bytes.
std::string Stored(JnPnlObj* pObj)
{
    JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(static_cast<PropType>(6));
    JnFileDesc file;
    if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
    std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
    EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
    return str;
}
} // namespace

TEST_F(PanelRelayoutTest, EachLoadLayOutAndSaveKeepsOneLayoutPosition)
{
    m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Relayout Panel", pk_TYPE_Panel));
    ASSERT_NE(m_pObj, nullptr);
    JnObj* pVariable = NewObj("Relayout Var", pk_TYPE_Variable, m_pObj);
    ASSERT_TRUE(NewTrp(m_pObj, pk_VERB_PnlRegionVar, pVariable));
    // The region made for the variable is stacked (its position kept by the panel's mode), saved,
    // and at each later load laid out and saved again.
    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        JnPanel* pPanel = m_pObj->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pPanel, nullptr);
        pPanel->Layout(0, 0);
        EXPECT_EQ(PositionValues(pPanel), 1u);
        ASSERT_TRUE(pPanel->fSave());
        saved.push_back(Stored(m_pObj));
        m_pObj->DeleteDataInstance(1);
    }
    ASSERT_FALSE(saved[0].empty());
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(saved[2], saved[0]);
}
