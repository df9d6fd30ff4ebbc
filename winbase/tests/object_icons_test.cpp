// The icons of model objects: the strip row of every known type and COM kind, the type
// images of the metamodel, an object's display bitmap cached in it and looked up afresh
// after a refresh, and the editors' object colours.
#include "winbase/utils/stock.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"

namespace {
class ObjectIconsTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        InitStock();
        app.pkLocalMdl = &mdl();
    }
    void TearDown() override
    {
        app.pkLocalMdl = nullptr;
        DeleteTypeBmpTables();
        DeleteStock();
        ModelTest::TearDown();
    }
    static int32_t Key(JnObjType* pType, int iNotExtracted, int iVirtual, int iKind)
    {
        return lTypeBmpKey(static_cast<int>(pType->iGetId()), iNotExtracted, iVirtual, iKind);
    }
};
} // namespace

TEST_F(ObjectIconsTest, EveryKnownTypeHasItsRow)
{
    struct Case {
        JnObjType* pType;
        int iRow;
    } cases[] = {
        {pk_TYPE_SubjectArea, 1}, {pk_TYPE_Diagram, 2},    {pk_TYPE_Entity, 3},      {pk_TYPE_Qualifier, 4},
        {pk_TYPE_Table, 5},       {pk_TYPE_View, 6},       {pk_TYPE_Function, 7},    {pk_TYPE_Panel, 8},
        {pk_TYPE_Field, 9},       {pk_TYPE_Name, 10},      {pk_TYPE_Value, 11},      {pk_TYPE_Label, 12},
        {pk_TYPE_Number, 13},     {pk_TYPE_List, 14},      {pk_TYPE_State, 15},      {pk_TYPE_Report, 16},
        {pk_TYPE_Message, 25},    {pk_TYPE_Variable, 26},  {pk_TYPE_Comment, 27},    {pk_TYPE_Attribute, 28},
        {pk_TYPE_Topic, 29},      {pk_TYPE_Set, 30},       {pk_TYPE_SourceCode, 37}, {pk_TYPE_Package, 38},
        {pk_TYPE_Component, 40},  {pk_TYPE_Interface, 41}, {pk_TYPE_Page, 71},       {pk_TYPE_CodeLibrary, 72},
        {pk_TYPE_System, 19},     {nullptr, 19},
    };
    for (const Case& c : cases) EXPECT_EQ(iGetIconPosi(c.pType, 0), c.iRow) << (c.pType ? c.pType->IDName() : "none");
    // A COM component by its kind; a list of any kind is a dependency list.
    EXPECT_EQ(iGetIconPosi(pk_TYPE_Package, 1), 39);
    EXPECT_EQ(iGetIconPosi(pk_TYPE_Function, 3), 47);
    EXPECT_EQ(iGetIconPosi(pk_TYPE_Field, 9), 48);
    EXPECT_EQ(iGetIconPosi(pk_TYPE_Package, 10), 70);
    EXPECT_EQ(iGetIconPosi(pk_TYPE_List, 6), 50);

    EXPECT_EQ(iGetIconPosi(static_cast<JnObj*>(nullptr)), 19);
    EXPECT_EQ(iGetIconPosi(NewObj("Customer")), 3);
    JnObj* pList = NewObj("Uses", pk_TYPE_List);
    EXPECT_EQ(iGetIconPosi(pList), 14);
    ASSERT_NE(ForceTrp(pList, pk_VERB_LstTypeSys, NewObj("DEPENDENCY", pk_VERB_LstTypeSys->pkGetTargetType())),
              nullptr);
    EXPECT_EQ(iGetIconPosi(pList), 50);
}

TEST_F(ObjectIconsTest, DisplayBitmapsAreCachedAndLookedUpAgainAfterARefresh)
{
    InitTypeBmpTables();
    for (JnObjType* pType : meta().rkTypes()) EXPECT_NE(GetTypeBmp(Key(pType, 0, 0, 0)), nullptr) << pType->IDName();
    EXPECT_NE(GetTypeBmp(Key(pk_TYPE_Package, 1, 0, 10)), nullptr);
    EXPECT_NE(GetTypeBmp(Key(pk_TYPE_Field, 0, 1, 7)), nullptr);
    EXPECT_EQ(GetTypeBmp(Key(pk_TYPE_Entity, 0, 0, 4)), nullptr);

    JnObj* pObj = NewObj("Customer");
    const int iNotExtracted = pObj->fIsObjectExtracted() ? 0 : 1;
    HBITMAP hShown = GetDisplayBmp(pObj, 0);
    EXPECT_EQ(hShown, GetTypeBmp(Key(pk_TYPE_Entity, iNotExtracted, 0, 0)));
    EXPECT_EQ(pObj->GetDisplayBmp(), hShown);
    EXPECT_EQ(GetDisplayBmp(pObj, -1), GetTypeBmp(Key(pk_TYPE_Entity, iNotExtracted, 1, 0)));
    EXPECT_EQ(GetDisplayBmp(static_cast<JnObj*>(nullptr), 0), nullptr);

    JNRefreshStock();
    EXPECT_EQ(pObj->GetDisplayBmp(), nullptr);
    EXPECT_EQ(pObj->GetVirtualDisplayBmp(), nullptr);
    HBITMAP hAgain = GetDisplayBmp(pObj, 0);
    EXPECT_EQ(hAgain, GetTypeBmp(Key(pk_TYPE_Entity, iNotExtracted, 0, 0)));
    EXPECT_NE(hAgain, nullptr);
}

TEST_F(ObjectIconsTest, ObjectsTakeTheColoursOfTheirKind)
{
    struct Case {
        JnObjType* pType;
        ElementType eEntry;
    } cases[] = {{pk_TYPE_Value, ET_AD_VALUE},
                 {pk_TYPE_State, ET_AD_STATE},
                 {pk_TYPE_Field, ET_AD_FIELD},
                 {pk_TYPE_Variable, ET_AD_VARIABLE}};
    // Values and states are made under a field, as they must be.
    JnObj* pField = NewObj("F", pk_TYPE_Field);
    for (const Case& c : cases) {
        LONG lColor = 1;
        JNSetObjColor(NewObj("X", c.pType, c.pType->MandatoryScope() ? pField : nullptr), lColor, false);
        EXPECT_EQ(lColor, static_cast<LONG>(lGetConfigColor(c.eEntry))) << c.pType->IDName();
    }
    LONG lColor = 1;
    JnObj* pEntity = NewObj("Customer");
    JNSetObjColor(pEntity, lColor, false);
    EXPECT_EQ(lColor, 1);
    JNSetObjColor(pEntity, lColor, true);
    EXPECT_EQ(lColor, pEntity->fIsDataModified() ? 1 : static_cast<LONG>(lGetConfigColor(ET_ME_LEVEL)));
    JNSetObjColor(nullptr, lColor, true);
}
