// Kinds of COM objects and the defaults of attribute verbs, and the factory's wrapper classes.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using CmKindsTest = CmpMgrTest;

// Builds a package, an interface and a method for one kind at a time and puts the same questions
// about them to the predicates of all five connector and wrapper kinds. A predicate therefore has
// to accept its own kind and also refuse the rest.
TEST_F(CmKindsTest, PackageKindsFollowTheScopeChain)
{
    struct Case {
        const char* pszKind;
        // Null in the JavaBean row, which has no predicates of its own. That row still supplies a
        // package which the other predicates must refuse.
        int (*pfnPkg)(JnObj*);
        int (*pfnObj)(JnObj*);
        // Whether the factory makes a RyPackage for a package of this kind.
        bool fWrapped;
    };
    const Case cases[] = {
        {"COMWrapper", RyComponentManager::IsComPkg, RyComponentManager::IsComObj, true},
        {"COMConnector", RyComponentManager::IsComConnPkg, RyComponentManager::IsComConnObj, true},
        {"EJBConnector", RyComponentManager::IsEJBConnectorPkg, RyComponentManager::IsEJBConnectorObj, true},
        {"ServiceConnector", RyComponentManager::IsServiceConnectorPkg, RyComponentManager::IsServiceConnectorObj,
         false},
        {"ServiceWrapper", RyComponentManager::IsServiceWrapperPkg, RyComponentManager::IsServiceWrapperObj, false},
        {"JavaBean", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKind);
        JnObj* pPackage = Package((std::string("P") + c.pszKind).c_str(), c.pszKind);
        JnObj* pInterface = NewObj("IThing", pk_TYPE_Interface, pPackage);
        JnObj* pMethod = NewObj("Do", pk_TYPE_Function, pInterface);
        ASSERT_TRUE(pMethod);
        for (const Case& other : cases) {
            if (!other.pfnPkg) continue;
            // Both loops take references into the same array, so equal addresses mean the same
            // row. The bool is compared with an int, so a predicate must return exactly 1 and not
            // just something nonzero: for the COMWrapper package IsComPkg gives 1 and IsComConnPkg
            // gives 0.
            EXPECT_EQ(other.pfnPkg(pPackage), &other == &c);
            // The method lies two scopes below the package, so its kind can only be found by going
            // up through the interface.
            EXPECT_EQ(other.pfnObj(pMethod), &other == &c);
            EXPECT_EQ(other.pfnPkg(pMethod), 0) << "a method is no package";
        }
        // The caller owns what the factory returns. A kind that is not wrapped passes with null or
        // with another wrapper class, since the cast gives null in both cases.
        std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pPackage));
        EXPECT_EQ(dynamic_cast<RyPackage*>(pWrapper.get()) != nullptr, c.fWrapped);
        std::unique_ptr<RyCMObjectBase> pInterfaceWrapper(RyComponentManager::GetComponentObject(pInterface));
        // The interface gets its wrapper even under the kinds whose package gets none.
        EXPECT_TRUE(dynamic_cast<RyInterface*>(pInterfaceWrapper.get()));
    }
    EXPECT_EQ(RyComponentManager::IsComPkg(nullptr), 0);
    EXPECT_EQ(RyComponentManager::GetComponentObject(nullptr), nullptr);
}

// Membership is decided by the scope an object lies in, while flags are read from the triple that
// joins a member to its owner. The objects are therefore checked first, and the triples are added
// before a flag is asked for.
TEST_F(CmKindsTest, MembersAndTheirFlags)
{
    JnObj* pPackage = Package("Lib");
    JnObj* pInterface = NewObj("IThing", pk_TYPE_Interface, pPackage);
    JnObj* pComponent = NewObj("Thing", pk_TYPE_Component, pPackage);
    JnObj* pMethod = NewObj("Do", pk_TYPE_Function, pInterface);
    JnObj* pComMethod = NewObj("Run", pk_TYPE_Function, pComponent);
    JnObj* pProperty = NewObj("Size", pk_TYPE_Field, pInterface);
    JnObj* pStruct = NewObj("Frame", pk_TYPE_Field, pInterface);
    // The scope is the field Frame. That Frame itself lies in an interface does not make Left a
    // property.
    JnObj* pMember = NewObj("Left", pk_TYPE_Field, pStruct);
    JnObj* pParam = NewObj("locale", pk_TYPE_Field, pMethod);
    // Created without a scope, so nothing makes it a method.
    JnObj* pFree = NewObj("Free", pk_TYPE_Function);
    ASSERT_TRUE(pMethod && pComMethod && pProperty && pMember && pParam && pFree);
    EXPECT_TRUE(RyComponentManager::IsMethod(pMethod));
    EXPECT_TRUE(RyComponentManager::IsMethod(pComMethod));
    EXPECT_FALSE(RyComponentManager::IsMethod(pFree));
    EXPECT_TRUE(RyComponentManager::IsProperty(pProperty));
    EXPECT_FALSE(RyComponentManager::IsProperty(pMember)) << "only the field's own scope counts";
    EXPECT_FALSE(RyComponentManager::IsRestrictedProp(pProperty));
    // Dispatch id "0" makes the default member; hidden and locale flags on the member triples.
    JnTriple* pMethodTrp = NewTrp(pInterface, pk_VERB_IntMethodFnc, pMethod);
    JnTriple* pPropTrp = NewTrp(pInterface, pk_VERB_IntPropertyFld, pProperty);
    JnTriple* pInput = NewTrp(pMethod, pk_VERB_FncInputFld, pParam);
    ASSERT_TRUE(pMethodTrp && pPropTrp && pInput);
    // The member triple exists but carries no dispatch id yet, and a missing id must not count as
    // 0.
    EXPECT_FALSE(RyComponentManager::IsDefaultMethod(pMethod));
    RyCMObjectBase base(m_pManager, pInterface);
    ASSERT_TRUE(RyCMObjectBase::CreateTriple(pMethodTrp, pk_VERB_TrpFncDispatchIdNbr, NewObj("0", pk_TYPE_Number)));
    ASSERT_TRUE(RyCMObjectBase::CreateTriple(pPropTrp, pk_VERB_TrpPrpDispatchIdNbr, NewObj("0", pk_TYPE_Number)));
    EXPECT_TRUE(RyComponentManager::IsDefaultMethod(pMethod));
    EXPECT_TRUE(RyComponentManager::IsDefaultProperty(pProperty));
    m_pManager->SetSkipDefaults(0);
    EXPECT_FALSE(RyComponentManager::IsHiddenProp(pProperty));
    // The last argument is the triple that receives the flag, here the one joining IThing to Size.
    ASSERT_TRUE(base.CreateBoolTriple(1, pk_VERB_TrpPrpHiddenSys, pPropTrp));
    EXPECT_TRUE(RyComponentManager::IsHiddenProp(pProperty));
    // The parameter is called locale, but the name plays no part: the answer changes only once the
    // flag is stored.
    EXPECT_FALSE(RyComponentManager::IsLCID(pParam));
    RyCMObjectBase method(m_pManager, pMethod);
    ASSERT_TRUE(method.CreateBoolTriple(1, pk_VERB_TrpPrmLocaleIdSys, pInput));
    EXPECT_TRUE(RyComponentManager::IsLCID(pParam));
}

// An enumeration is marked by its COM type and a structure by the fields it includes. Both marks
// must be found through typedef and inheritance links.
TEST_F(CmKindsTest, EnumerationsAndStructuresThroughTypedefsAndInheritance)
{
    JnObj* pPackage = Package("Lib");
    JnObj* pEnum = NewObj("Shape", pk_TYPE_Field, pPackage);
    JnObj* pAlias = NewObj("ShapeAlias", pk_TYPE_Field, pPackage);
    JnObj* pStruct = NewObj("Point", pk_TYPE_Field, pPackage);
    JnObj* pMember = NewObj("x", pk_TYPE_Field);
    JnObj* pHeir = NewObj("Heir", pk_TYPE_Field);
    ASSERT_TRUE(pEnum && pAlias && pStruct && pMember && pHeir);
    RyCMObjectBase shape(m_pManager, pEnum);
    ASSERT_TRUE(shape.CreateTriple(RyString("Enum"), pk_VERB_FldComTypeSys));
    ASSERT_TRUE(NewTrp(pAlias, pk_VERB_FldTypeDefFld, pEnum));
    ASSERT_TRUE(NewTrp(pStruct, pk_VERB_FldIncludesFld, pMember));
    // Heir reaches the mark in two steps over different verbs: it inherits from ShapeAlias, which
    // is a typedef of Shape.
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FldIsFld, pAlias));
    struct Case {
        JnObj* pObj;
        int fEnum, fStruct;
    };
    // The member x is included by Point but includes nothing itself, so it is neither an
    // enumeration nor a structure.
    for (const Case& c :
         {Case{pEnum, 1, 0}, Case{pAlias, 1, 0}, Case{pStruct, 0, 1}, Case{pHeir, 1, 0}, Case{pMember, 0, 0}}) {
        SCOPED_TRACE(c.pObj->pszGetName());
        EXPECT_EQ(RyComponentManager::IsEnum(c.pObj), c.fEnum);
        EXPECT_EQ(RyComponentManager::IsStruct(c.pObj), c.fStruct);
    }
    // A typedef cycle ends.
    ASSERT_TRUE(NewTrp(pEnum, pk_VERB_FldTypeDefFld, pAlias));
    // Shape and ShapeAlias now point at each other, and neither includes a field, so the search
    // has to stop and answer 0.
    EXPECT_EQ(RyComponentManager::IsScopedStruct(pAlias), 0);
    EXPECT_LE(RyComponentManager::IsScopedEnum(pAlias), 1);
}

// A null default in a row means that the verb has none, in which case get_DefaultSysValue returns
// 0 and the string is not looked at. The last row passes a null verb and expects the same.
TEST_F(CmKindsTest, DefaultsOfAttributeVerbs)
{
    struct Case {
        JnVerb* pVerb;
        const char* pszDefault;
    };
    const Case cases[] = {
        {pk_VERB_PkgHiddenSys, "No"}, {pk_VERB_ComThreadingSys, "Apartment"}, {pk_VERB_ComAppObjectSys, "No"},
        {pk_VERB_IntDualSys, "No"},   {pk_VERB_TrpFncCallingSys, "stdcall"},  {pk_VERB_TrpPrmLocaleIdSys, "No"},
        {pk_VERB_FldUnionSys, "No"},  {pk_VERB_PkgUUIDNme, nullptr},          {pk_VERB_PkgTypeSys, nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pVerb ? c.pVerb->pszGetName() : "null");
        RyString str;
        EXPECT_EQ(RyComponentManager::get_DefaultSysValue(c.pVerb, str), c.pszDefault ? 1 : 0);
        if (c.pszDefault) {
            EXPECT_STREQ(str, c.pszDefault);
            EXPECT_TRUE(RyComponentManager::fIsDefaultVal(c.pVerb, RyString(c.pszDefault)));
        }
    }
    // The comparison with the default ignores case.
    EXPECT_TRUE(RyComponentManager::fIsDefaultVal(pk_VERB_ComThreadingSys, RyString("apartment")));
    // Skipping depends on the manager's switch as well as the value. It is on here without having
    // been set in this test, and turning it off makes the same verb and value count as worth
    // storing.
    EXPECT_TRUE(m_pManager->fSkipDft(pk_VERB_IntDualSys, RyString("No")));
    m_pManager->SetSkipDefaults(0);
    EXPECT_FALSE(m_pManager->fSkipDft(pk_VERB_IntDualSys, RyString("No")));
}
