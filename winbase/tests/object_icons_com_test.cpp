// The COM kinds of objects for their icons: each kind of imported object takes its row of the
// browser strip.
#include "winbase/utils/stock.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

namespace {
class ObjectComIconsTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        app.pkLocalMdl = &mdl();
    }
    void TearDown() override
    {
        app.pkLocalMdl = nullptr;
        StoreModelTest::TearDown();
    }
    void Put(JnObj* pSource, const char* pszValue, JnVerb* pVerb)
    {
        RyCMObjectBase wrapper(nullptr, pSource);
        ASSERT_TRUE(wrapper.CreateTriple(RyString(pszValue), pVerb));
    }
};
} // namespace

TEST_F(ObjectComIconsTest, EachComKindHasItsRow)
{
    JnObj* pPackage = NewObj("Widgets", pk_TYPE_Package);
    JnObj* pService = NewObj("Service", pk_TYPE_Package);
    Put(pPackage, "COMWrapper", pk_VERB_PkgTypeSys);
    Put(pService, "ServiceConnector", pk_VERB_PkgTypeSys);
    JnObj* pInterface = NewObj("IWidget", pk_TYPE_Interface, pPackage);
    JnObj* pEvents = NewObj("DEvents", pk_TYPE_Interface, pPackage);
    JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, pPackage);
    JnObj* pMethod = NewObj("Move", pk_TYPE_Function, pInterface);
    JnObj* pDefault = NewObj("Item", pk_TYPE_Function, pInterface);
    JnObj* pFired = NewObj("Fired", pk_TYPE_Function, pEvents);
    JnObj* pProperty = NewObj("Size", pk_TYPE_Field, pInterface);
    JnObj* pValue = NewObj("Value", pk_TYPE_Field, pInterface);
    JnObj* pEnum = NewObj("Shape", pk_TYPE_Field, pPackage);
    JnObj* pStruct = NewObj("Point", pk_TYPE_Field, pPackage);
    ASSERT_TRUE(pComponent && pMethod && pDefault && pFired && pProperty && pValue && pEnum && pStruct);
    ASSERT_TRUE(NewTrp(pInterface, pk_VERB_IntMethodFnc, pMethod));
    JnTriple* pItem = NewTrp(pInterface, pk_VERB_IntMethodFnc, pDefault);
    JnTriple* pValueTrp = NewTrp(pInterface, pk_VERB_IntPropertyFld, pValue);
    ASSERT_TRUE(pItem && pValueTrp && NewTrp(pEvents, pk_VERB_IntMethodFnc, pFired));
    ASSERT_TRUE(NewTrp(pItem, pk_VERB_TrpFncDispatchIdNbr, NewObj("0", pk_TYPE_Number)));
    ASSERT_TRUE(
        NewTrp(pValueTrp, pk_VERB_TrpPrpDispatchIdNbr, pk_TYPE_Number->FindObject("0", nullptr, nullptr, -1, 0, 0)));
    JnTriple* pSource = NewTrp(pComponent, pk_VERB_ComImplementsInt, pEvents);
    ASSERT_TRUE(pSource);
    RyCMObjectBase component(nullptr, pComponent);
    ASSERT_TRUE(component.CreateBoolTriple(1, pk_VERB_TrpIntSourceSys, pSource));
    Put(pEnum, "Enum", pk_VERB_FldComTypeSys);
    ASSERT_TRUE(NewTrp(pStruct, pk_VERB_FldIncludesFld, NewObj("x", pk_TYPE_Field)));
    struct Case {
        JnObj* pObj;
        int iKind;
        int iRow;
    };
    const Case cases[] = {
        {pPackage, 1, 39}, {pService, 10, 70},  {pFired, 3, 47},     {pMethod, 4, 43},
        {pDefault, 5, 45}, {pProperty, 6, 42},  {pValue, 7, 44},     {pEnum, 8, 46},
        {pStruct, 9, 48},  {pInterface, 0, 41}, {pComponent, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pObj->pszGetName());
        EXPECT_EQ(RyComType(c.pObj), c.iKind);
        EXPECT_EQ(iGetIconPosi(c.pObj), c.iRow);
    }
    EXPECT_EQ(RyComType(nullptr), 0);
    pMethod->SetStored(0);
    EXPECT_EQ(RyComType(pMethod), 0);
}
