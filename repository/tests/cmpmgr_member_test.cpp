// Methods, parameters and properties of interfaces: attributes on their base triples, call
// types and kinds, parameters by kind, accessors with their pointer levels, custom data from
// a type library, and the wrappers the interface's collections and the factory make.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/query/jnqryobj.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/rycp1252.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The callers pass 32 hexadecimal digits without braces or hyphens.
GUID Guid(const char* pszName)
{
    GUID guid{};
    RyCOMImport::FormatRyNameAsGUID(pszName, guid);
    return guid;
}

// Keeps the container's order, so a comparison checks order as well as content. A null wrapper, or
// one without a base object, shows up as <null> in the result instead of being dereferenced.
template <class T> std::vector<std::string> WrapperNames(JnContainer<T>& c)
{
    std::vector<std::string> out;
    for (T* p : c) out.push_back(p && p->GetBaseObj() ? p->pszName() : "<null>");
    return out;
}

using Strings = std::vector<std::string>;
} // namespace

// Gives the tests a COM package Lib with one interface IThing. Wrappers from the get_new methods
// are not deleted by the tests, whereas those looked up by position or name, or made by the
// factory, are held in a unique_ptr.
class CmMemberTest : public CmpMgrTest {
protected:
    void SetUp() override
    {
        // Comes first because the following lines already use the manager.
        CmpMgrTest::SetUp();
        m_pPackage = m_pManager->get_newPackage(RyString("Lib"), nullptr);
        m_pPackage->CreateTriple(RyString("COMWrapper"), pk_VERB_PkgTypeSys);
        m_pInterface = m_pPackage->get_newInterface(RyString("IThing"));
        // Creates the system fields, such as void and Long, that SysField looks up and that type
        // references resolve to.
        ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
    }

    // A lookup yields a query triple. Making it real gives an object that can be the source of
    // further triples, which is how attributes are read from it. Null passes through, so a test
    // can assert on the result.
    static JnObj* Real(JnQryTrp* pTriple) { return pTriple ? pTriple->pobjMakeReal(nullptr) : nullptr; }
    // The interface is part of the key because attributes belong to the pairing of interface and
    // function, not to the function alone.
    JnObj* MethodTriple(JnObj* pInterface, JnObj* pFunction)
    {
        return Real(RyCMObjectBase::GetTriple(pInterface, pk_VERB_IntMethodFnc, pFunction, 0));
    }
    JnObj* SysField(const char* pszName)
    {
        return RyComponentManager::GetFieldObj(RyString(pszName),
                                               pk_TYPE_Package->FindObject("ComSysFields", nullptr, nullptr, -1, 0, 0));
    }

    RyPackage* m_pPackage = nullptr;
    RyInterface* m_pInterface = nullptr;
};

// The put methods for single attributes return the stored triple, or null when nothing was stored.
// Null can mean a refused value or a skipped default, so the tests also look at what is read back.
TEST_F(CmMemberTest, CallTypesKindsAndDispatchIdsOfAMethod)
{
    // Indexed by the CALLCONV value: 0 is fastcall, 4 is stdcall and 8 is mpwpascal.
    const char* const texts[] = {"fastcall",   "cdecl",   "pascal",  "macpascal", "stdcall",
                                 "fpfastcall", "syscall", "mpwcdcl", "mpwpascal"};
    // The loop also stores stdcall, which is the default. With skipping on, put_CallType would
    // return null at i = 4 and the assertion would fail.
    m_pManager->SetSkipDefaults(0);
    for (int i = 0; i <= 8; ++i) {
        RyIntMethod* pMethod = m_pInterface->get_newMethod(RyString("M" + std::to_string(i)));
        ASSERT_TRUE(pMethod->put_CallType(static_cast<CALLCONV>(i))) << i;
        EXPECT_STREQ(pMethod->get_CallType(), texts[i]);
    }
    m_pManager->SetSkipDefaults(1);
    RyIntMethod* pMethod = m_pInterface->get_newMethod(RyString("Run"));
    // One past the last entry of the table, so no text exists for it and nothing is stored.
    EXPECT_EQ(pMethod->put_CallType(static_cast<CALLCONV>(9)), nullptr);
    // The default is not stored while defaults are skipped, and still reads.
    EXPECT_EQ(pMethod->put_CallType(CC_STDCALL), nullptr);
    JnObj* pTriple = MethodTriple(m_pInterface->GetBaseObj(), pMethod->GetBaseObj());
    ASSERT_TRUE(pTriple);
    EXPECT_TRUE(Targets(pTriple, pk_VERB_TrpFncCallingSys).empty());
    EXPECT_STREQ(pMethod->get_CallType(), "stdcall");
    // Function kinds.
    EXPECT_STREQ(pMethod->get_FuncKind(), "");
    ASSERT_TRUE(pMethod->put_FuncKind(FUNC_PUREVIRTUAL));
    EXPECT_STREQ(pMethod->get_FuncKind(), "Pure_Virtual");
    // FUNCKIND ends at 4, so 5 is refused.
    EXPECT_EQ(pMethod->put_FuncKind(static_cast<FUNCKIND>(5)), nullptr);
    // A dispatch id of 0 is stored; none reads 0 too.
    EXPECT_EQ(pMethod->get_DispatchId(), 0);
    ASSERT_TRUE(pMethod->put_DispatchId(0));
    // Reading the id cannot tell a stored 0 from none, so the stored target itself is checked. The
    // difference matters, as only a stored 0 makes the default method.
    EXPECT_EQ(Targets(pTriple, pk_VERB_TrpFncDispatchIdNbr), Strings{"0"});
    EXPECT_EQ(RyComponentManager::IsDefaultMethod(pMethod->GetBaseObj()), 1);
    // The new id replaces the 0, and its negative sign survives being stored as a number object.
    ASSERT_TRUE(pMethod->put_DispatchId(-5));
    EXPECT_EQ(pMethod->get_DispatchId(), -5);
    // Flags on the triple, the function's own values.
    ASSERT_TRUE(pMethod->put_Hidden(1) && pMethod->put_Bindable(1));
    // A flag is put as 1, stored as the text Yes and read back as 1.
    EXPECT_EQ(Targets(pTriple, pk_VERB_TrpFncHiddenSys), Strings{"Yes"});
    EXPECT_EQ(pMethod->get_Hidden(), 1);
    EXPECT_EQ(pMethod->get_Restricted(), 0);
    ASSERT_TRUE(pMethod->put_PropertySys(1));
    EXPECT_EQ(pMethod->get_PropertySys(), 1);
    EXPECT_STREQ(pMethod->get_MaxRet(), "0");
    // Zero is what an unset maximum already reads as, so it leaves nothing behind and null is
    // returned.
    EXPECT_EQ(pMethod->put_MaxRet(0), nullptr);
    ASSERT_TRUE(pMethod->put_MaxRet(3));
    EXPECT_STREQ(pMethod->get_MaxRet(), "3");
    ASSERT_TRUE(pMethod->put_VoidFld());
    // Comparing pointers is enough, because the method refers to the one shared system field and
    // makes no copy.
    EXPECT_EQ(pMethod->get_VoidFld(), SysField("void"));
    ASSERT_TRUE(pMethod->put_HelpContext(RyString("17")));
    EXPECT_STREQ(pMethod->get_HelpContext(), "17");
    // Custom data given as text, on the method's triple.
    EXPECT_EQ(pMethod->put_CustData(Guid("5E7A000200004000800000000000E0F1"), RyString("run datum")), 0);
    EXPECT_STREQ(pMethod->get_CustData(Guid("5E7A000200004000800000000000E0F1")), "run datum");
    JnContainer<GUID> keys;
    EXPECT_EQ(pMethod->get_CustDataList(keys), 0);
    EXPECT_EQ(keys.iGetLength(), 1);
    keys.FlushData();
}

// An interface that is a typedef of another shows the other's methods without owning triples to
// them. Attributes set through the alias must therefore land on the triple of the interface that
// really holds the method.
TEST_F(CmMemberTest, AMethodOfATypedefInterfaceKeepsItsAttributesOnTheOtherInterface)
{
    RyIntMethod* pGo = m_pInterface->get_newMethod(RyString("Go"));
    RyInterface* pAlias = m_pPackage->get_newInterface(RyString("IAlias"));
    ASSERT_TRUE(pAlias->put_TypedefInt(m_pInterface->GetBaseObj()));
    // A second wrapper on the same object, made after the typedef was set, so the result cannot
    // depend on anything pAlias holds.
    RyInterface alias(m_pManager, pAlias->GetBaseObj());
    // IAlias has no method triples, so the one method counted is Go, reached through the typedef
    // to IThing.
    ASSERT_EQ(alias.get_MethodCount(), 1);
    std::unique_ptr<RyIntMethod> pMethod(alias.get_Method(0));
    ASSERT_TRUE(pMethod);
    EXPECT_EQ(pMethod->GetBaseObj(), pGo->GetBaseObj());
    ASSERT_TRUE(pMethod->put_Restricted(1));
    JnObj* pTriple = MethodTriple(m_pInterface->GetBaseObj(), pGo->GetBaseObj());
    ASSERT_TRUE(pTriple);
    EXPECT_EQ(Targets(pTriple, pk_VERB_TrpFncRestrictedSys), Strings{"Yes"});
    // pGo was made on IThing and sees the flag at once, because both wrappers read the same
    // triple.
    EXPECT_EQ(pGo->get_Restricted(), 1);
    // Setting the flag must not have created a triple from IAlias to Go, or the attributes would
    // be split between two places.
    EXPECT_TRUE(Targets(pAlias->GetBaseObj(), pk_VERB_IntMethodFnc).empty());
    // The wrapper of an existing function finds its interface in the manager's packages.
    ASSERT_TRUE(pMethod->get_Interface());
    EXPECT_EQ(pMethod->get_Interface()->GetBaseObj(), m_pInterface->GetBaseObj());
    std::unique_ptr<RyIntMethod> pByName(alias.get_Method(RyString("Go")));
    EXPECT_TRUE(pByName);
    // Method names are matched with their case.
    EXPECT_EQ(alias.get_Method(RyString("go")), nullptr);
}

// A parameter's kind comes from the verb of the triple joining it to the function. The test reads
// parameters back by kind, by position and by name, and then through wrappers made without knowing
// that verb.
TEST_F(CmMemberTest, ParametersByKindPositionNameAndCount)
{
    RyIntMethod* pMove = m_pInterface->get_newMethod(RyString("Move"));
    RyIntMethodParm* pX = pMove->get_newInputParm(RyString("x"));
    RyIntMethodParm* pY = pMove->get_newOutputParm(RyString("y"));
    ASSERT_TRUE(pX && pY);
    EXPECT_TRUE(pX->fIsInput() && pY->fIsOutput());
    // A local field of the function is a field of the method, not a parameter.
    JnObj* pZ = NewObj("z", pk_TYPE_Field, pMove->GetBaseObj());
    NewTrp(pMove->GetBaseObj(), pk_VERB_FncFieldFld, pZ);
    NewTrp(pMove->GetBaseObj(), pk_VERB_FncLocalFld, pZ);
    JnContainer<RyIntMethodParm> parms;
    // Returns 0 when parameters were found.
    EXPECT_EQ(pMove->get_Parms(RyIntMethodParm::eAll, parms), 0);
    EXPECT_EQ(WrapperNames(parms), (Strings{"x", "y"}));
    std::vector<int> kinds;
    for (RyIntMethodParm* p : parms) kinds.push_back(p->GetType());
    // Wrappers fetched with eAll carry the kind of their own triple, not the eAll that was asked
    // for.
    EXPECT_EQ(kinds, (std::vector<int>{RyIntMethodParm::eInput, RyIntMethodParm::eOutput}));
    parms.FlushData();
    // The codes differ: kind 9 gives 3, while eDual, a proper kind of which Move has no parameter,
    // gives 1.
    EXPECT_EQ(pMove->get_Parms(9, parms), 3);
    EXPECT_EQ(pMove->get_Parms(RyIntMethodParm::eDual, parms), 1);
    // Two inputs and a return value.
    RyIntMethod* pSum = m_pInterface->get_newMethod(RyString("Sum"));
    pSum->get_newInputParm(RyString("A"));
    pSum->get_newInputParm(RyString("B"));
    RyIntMethodParm* pResult = pSum->get_newReturnParm(RyString("Result"));
    // Two inputs and the return value make 3.
    EXPECT_EQ(pSum->get_ParmCount(RyIntMethodParm::eAll), 3);
    EXPECT_EQ(pSum->get_InputParmCount(), 2);
    EXPECT_EQ(pSum->get_ParmCount(7), 0);
    // Positions count within a single kind, so eAll has no position 0 even though Sum has three
    // parameters.
    EXPECT_EQ(pSum->get_Parm(RyIntMethodParm::eAll, 0), nullptr);
    // Positions start at 0: among the inputs 0 is A and 1 is B, and 2 is past the end and gives
    // null.
    std::unique_ptr<RyIntMethodParm> pSecond(pSum->get_InputParm(1));
    ASSERT_TRUE(pSecond);
    EXPECT_STREQ(pSecond->pszName(), "B");
    EXPECT_TRUE(pSecond->fIsInput());
    EXPECT_EQ(pSum->get_InputParm(2), nullptr);
    // By name, case-sensitive.
    std::unique_ptr<RyIntMethodParm> pA(pSum->get_InputParm(RyString("A")));
    ASSERT_TRUE(pA);
    EXPECT_EQ(pSum->get_InputParm(RyString("a")), nullptr);
    // A exists, but as an input, so a search among the outputs must not find it.
    EXPECT_EQ(pSum->get_OutputParm(RyString("A")), nullptr);
    // A field of the method takes the kind of its parameter triple.
    RyIntMethodParm field(m_pManager, pk_VERB_FncFieldFld, pResult->GetBaseObj());
    EXPECT_TRUE(field.fIsReturn());
    // Attributes on the parameter's triple.
    ASSERT_TRUE(pX->put_Optional(1) && pX->put_LocaleID(1));
    EXPECT_EQ(pX->get_Optional(), 1);
    EXPECT_EQ(RyComponentManager::IsLCID(pX->GetBaseObj()), 1);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = 7;
    // The default is kept as text, so the VT_I4 value 7 reads back as "7".
    ASSERT_TRUE(pX->put_DefaultVal(&v));
    EXPECT_STREQ(pX->get_DefaultVal(), "7");
    v.vt = VT_UNKNOWN;
    v.punkVal = nullptr;
    // An interface pointer has no text form to store, so nothing is put.
    EXPECT_EQ(pY->put_DefaultVal(&v), nullptr);
    // The factory and the interface's collections.
    std::unique_ptr<RyCMObjectBase> pParm(RyComponentManager::GetComponentObject(pX->GetBaseObj()));
    ASSERT_TRUE(dynamic_cast<RyIntMethodParm*>(pParm.get()));
    // The factory gets only the field object and no verb, so the wrapper reports eField, although
    // pX, on the same object, is an input.
    EXPECT_EQ(static_cast<RyIntMethodParm*>(pParm.get())->GetType(), RyIntMethodParm::eField);
    std::unique_ptr<RyCMObjectBase> pMethod(RyComponentManager::GetComponentObject(pMove->GetBaseObj()));
    ASSERT_TRUE(dynamic_cast<RyIntMethod*>(pMethod.get()));
    EXPECT_EQ(m_pInterface->get_MethodCount(), 2);
    std::unique_ptr<RyIntMethod> pByName(m_pInterface->get_Method(RyString("Sum")));
    ASSERT_TRUE(pByName);
    EXPECT_EQ(pByName->GetBaseObj(), pSum->GetBaseObj());
    EXPECT_EQ(pByName->get_ParmCount(RyIntMethodParm::eAll), 3);
}

// The extra level needs three things together: a name beginning with get_, the return flag on the
// parameter, and an interface that extends IDispatch itself. Three of the four cases lack just one
// of them.
TEST_F(CmMemberTest, ReturnValuesOfGetMethodsCountALevelUnderADirectIDispatch)
{
    JnObj* pDispatch = m_pPackage->get_newInterface(RyString("IDispatch"))->GetBaseObj();
    RyInterface* pDirect = m_pPackage->get_newInterface(RyString("IDirect"));
    RyInterface* pIndirect = m_pPackage->get_newInterface(RyString("IIndirect"));
    RyCMObjectBase::CreateTriple(pDirect->GetBaseObj(), pk_VERB_IntExtendsInt, pDispatch);
    // IIndirect reaches IDispatch only by way of IDirect, which must not count as direct.
    RyCMObjectBase::CreateTriple(pIndirect->GetBaseObj(), pk_VERB_IntExtendsInt, pDirect->GetBaseObj());
    struct Case {
        RyInterface* pInterface;
        const char* pszMethod;
        // Whether the parameter is also flagged as the return type. Being made by
        // get_newReturnParm is not enough for the extra level.
        int fReturn;
        int iLevels;
    };
    // The reference to Long gives one level in all rows. The first adds one and reads 2. The
    // others stay at 1: the second for its indirect base, the third for its name, the fourth for
    // the missing flag.
    const Case cases[] = {
        {pDirect, "get_Value", 1, 2},
        {pIndirect, "get_Value", 1, 1},
        {pDirect, "Value", 1, 1},
        {pDirect, "get_Other", 0, 1},
    };
    for (const Case& c : cases) {
        RyIntMethod* pMethod = c.pInterface->get_newMethod(RyString(c.pszMethod));
        RyIntMethodParm* pRet = pMethod->get_newReturnParm(RyString("Ret"));
        if (c.fReturn) {
            ASSERT_TRUE(pRet->put_ReturnType(1));
        }
        RyCMObjectBase::CreateTriple(pRet->GetBaseObj(), pk_VERB_FldReferenceFld, SysField("Long"));
        EXPECT_EQ(pRet->get_IndirectionCount(), c.iLevels) << c.pInterface->pszName() << "." << c.pszMethod;
    }
}

// Covers how accessors are stored, how a variable kind implies them, and how the pointer level of
// a reference depends on the accessor that reads it.
TEST_F(CmMemberTest, PropertyAccessorsOffsetsAndReferences)
{
    RyIntProperty* pSize = m_pInterface->get_newProperty(RyString("Size"));
    ASSERT_TRUE(pSize);
    EXPECT_EQ(pSize->get_PropGet(), 0);
    ASSERT_TRUE(pSize->put_PropGet(1) && pSize->put_PropPut(1));
    EXPECT_EQ(pSize->get_PropGet(), 1);
    EXPECT_EQ(pSize->get_PropPut(), 1);
    EXPECT_EQ(pSize->get_PropPutRef(), 0);
    // Null is the expected result of removing an accessor. The put accessor has to survive the
    // removal.
    EXPECT_EQ(pSize->put_PropGet(0), nullptr);
    EXPECT_EQ(pSize->get_PropGet(), 0);
    EXPECT_EQ(pSize->get_PropPut(), 1);
    // A dispatch variable has a get accessor, and a put one unless it is read-only.
    ASSERT_TRUE(pSize->put_VarKind(VAR_DISPATCH));
    EXPECT_STREQ(pSize->get_VarKind(), "Dispatch");
    EXPECT_EQ(pSize->get_PropGet(), 1);
    // Removes the stored put accessor, so that the next answer rests on the variable kind and the
    // read-only flag alone.
    pSize->put_PropPut(0);
    ASSERT_TRUE(pSize->put_ReadOnly(1));
    EXPECT_EQ(pSize->get_PropPut(), 0);
    // VARKIND ends at VAR_DISPATCH, which is 3.
    EXPECT_EQ(pSize->put_VarKind(static_cast<VARKIND>(4)), nullptr);
    ASSERT_TRUE(pSize->put_DispatchId(0));
    EXPECT_EQ(RyComponentManager::IsDefaultProperty(pSize->GetBaseObj()), 1);
    // Without an offset the get accessor reads one level, and one more for an IDispatch type;
    // an offset of 3 reads 3 with no adjustment.
    RyIntProperty* pOwner = m_pInterface->get_newProperty(RyString("Owner"));
    ASSERT_TRUE(pOwner->put_PropGet(1));
    RyCMObjectBase::CreateTriple(pOwner->GetBaseObj(), pk_VERB_FldReferenceFld, SysField("Long"));
    // Starts at a value no count can have, so a call that leaves it unwritten is noticed.
    int iCount = -1;
    EXPECT_EQ(pOwner->get_ReferencedFld(RyIntProperty::ePropGet, iCount), SysField("Long"));
    EXPECT_EQ(iCount, 1);
    EXPECT_EQ(pOwner->get_IndirectionCount(RyIntProperty::ePropGet), 1);
    // Put reads no level where get and putref read one. Both put counts are computed even though
    // only the get accessor was stored.
    pOwner->get_ReferencedFld(RyIntProperty::ePropPut, iCount);
    EXPECT_EQ(iCount, 0);
    pOwner->get_ReferencedFld(RyIntProperty::ePropPutRef, iCount);
    EXPECT_EQ(iCount, 1);
    pOwner->CreateTriple(RyString("IDispatch"), pk_VERB_FldComTypeSys);
    pOwner->get_ReferencedFld(RyIntProperty::ePropGet, iCount);
    EXPECT_EQ(iCount, 2);
    // The stored 3 replaces the computed 2 and is not added to it.
    ASSERT_TRUE(pOwner->put_Offset(INVOKE_PROPERTYGET, 3));
    pOwner->get_ReferencedFld(RyIntProperty::ePropGet, iCount);
    EXPECT_EQ(iCount, 3);
    EXPECT_EQ(pOwner->put_Offset(INVOKE_PROPERTYPUT, 2), nullptr) << "no put accessor";
    // The referenced type of an accessor: the offset only where it differs from the reader's.
    RyIntProperty* pCount = m_pInterface->get_newProperty(RyString("Count"));
    ASSERT_TRUE(pCount->put_PropGet(1));
    // Describes long* as a pointer entry leading to a VT_I4 entry.
    TYPEDESC value{};
    value.vt = VT_I4;
    TYPEDESC pointer{};
    pointer.vt = VT_PTR;
    pointer.lptdesc = &value;
    // One pointer is what a get accessor reads without an offset, so no offset is stored and null
    // comes back. The reference to Long is made all the same, as the next line shows.
    EXPECT_EQ(pCount->put_ReferencedType(CComPtr<ITypeInfo>(), INVOKE_PROPERTYGET, &pointer), nullptr);
    EXPECT_EQ(pCount->get_ReferencedObj(), SysField("Long"));
    // Two steps lead to the accessor: the triple from interface to property, then its accessor
    // triple. The null target accepts whichever accessor is there, which is enough because Count
    // has only get.
    JnObj* pGet = Real(RyCMObjectBase::GetTriple(
        RyCMObjectBase::GetTriple(m_pInterface->GetBaseObj(), pk_VERB_IntPropertyFld, pCount->GetBaseObj(), 0)
            ->pobjMakeReal(nullptr),
        pk_VERB_TrpPrpPropSys, nullptr, 0));
    ASSERT_TRUE(pGet);
    EXPECT_TRUE(Targets(pGet, pk_VERB_TrpIndirectionOffsetNbr).empty());
    // Describes long**. Its two levels differ from the one a get accessor assumes, so here the
    // offset must be stored for the count to read 2.
    TYPEDESC twice{};
    twice.vt = VT_PTR;
    twice.lptdesc = &pointer;
    RyIntProperty* pHandle = m_pInterface->get_newProperty(RyString("Handle"));
    ASSERT_TRUE(pHandle->put_PropGet(1));
    pHandle->put_ReferencedType(CComPtr<ITypeInfo>(), INVOKE_PROPERTYGET, &twice);
    pHandle->get_ReferencedFld(RyIntProperty::ePropGet, iCount);
    EXPECT_EQ(iCount, 2);
    // The collections and the factory make property wrappers.
    EXPECT_EQ(m_pInterface->get_PropertyCount(), 4);
    std::unique_ptr<RyIntProperty> pByName(m_pInterface->get_Property(RyString("Owner")));
    ASSERT_TRUE(pByName);
    EXPECT_EQ(pByName->get_PropGet(), 1);
    std::unique_ptr<RyCMObjectBase> pMade(RyComponentManager::GetComponentObject(pSize->GetBaseObj()));
    EXPECT_TRUE(dynamic_cast<RyIntProperty*>(pMade.get()));
}

// Loads a real type library and copies custom data and array shapes from the descriptions of its
// interface ICells onto repository members made by hand under the same names.
TEST_F(CmMemberTest, CustomDataAndArraysOfMembersFromTheFixture)
{
    RyTypeLibStore store{RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {}}};
    ITypeLib* pLib = nullptr;
    std::string strPath = std::string(TARN_TYPELIB_FIXTURES) + "/comfields.tlb";
    ASSERT_EQ(store.LoadTypeLib(RyOleFromCp1252(strPath.c_str()).c_str(), &pLib), S_OK);
    ITypeInfo* pCells = nullptr;
    // The loop ends at the first match. The reference to ICells is kept until the end of the test,
    // and the other type infos are released as they are passed.
    for (UINT i = 0; i < pLib->GetTypeInfoCount() && !pCells; ++i) {
        ITypeInfo* pInfo = nullptr;
        BSTR bstr = nullptr;
        pLib->GetTypeInfo(i, &pInfo);
        pInfo->GetDocumentation(MEMBERID_NIL, &bstr, nullptr, nullptr, nullptr);
        if (RyCp1252FromOle(bstr) == "ICells")
            pCells = pInfo;
        else
            pInfo->Release();
        SysFreeString(bstr);
    }
    ASSERT_TRUE(pCells);
    // Turns a function name into its index in ICells. The loop needs no bound, since GetFuncDesc
    // fails past the last function and ends it with -1.
    auto Index = [&](const char* pszName) {
        for (UINT i = 0;; ++i) {
            FUNCDESC* pFunc = nullptr;
            if (FAILED(pCells->GetFuncDesc(i, &pFunc))) return -1;
            BSTR bstr = nullptr;
            UINT n = 0;
            // One name is enough, because GetNames gives the function's own name before those of
            // its parameters.
            pCells->GetNames(pFunc->memid, &bstr, 1, &n);
            bool fMatch = RyCp1252FromOle(bstr) == pszName;
            SysFreeString(bstr);
            if (fMatch) return static_cast<int>(i);
        }
    };
    RyInterface* pInterface = m_pPackage->get_newInterface(RyString("ICells"));
    // A method's, a parameter's and a property's custom data.
    RyIntMethod* pTag = pInterface->get_newMethod(RyString("Tag"));
    UINT iTag = static_cast<UINT>(Index("Tag"));
    // This form takes the function's index in the type info, not its member id, and returns an
    // HRESULT.
    EXPECT_EQ(pTag->put_CustData(iTag, pCells), S_OK);
    EXPECT_STREQ(pTag->get_CustData(Guid("5E7A000200004000800000000000E003")), "method datum");
    RyIntMethodParm* pX = pTag->get_newInputParm(RyString("x"));
    // The second number is the parameter's position within the function, counted from 0.
    EXPECT_EQ(pX->put_CustData(iTag, 0, pCells), S_OK);
    EXPECT_STREQ(pX->get_CustData(Guid("5E7A000200004000800000000000E004")), "parm datum");
    RyIntProperty* pSize = pInterface->get_newProperty(RyString("Size"));
    EXPECT_EQ(pSize->put_CustData(static_cast<UINT>(Index("Size")), pCells), S_OK);
    EXPECT_STREQ(pSize->get_CustData(Guid("5E7A000200004000800000000000E005")), "prop datum");
    JnContainer<GUID> keys;
    EXPECT_EQ(pSize->get_CustDataList(keys), 0);
    EXPECT_EQ(keys.iGetLength(), 1);
    keys.FlushData();
    // A parameter long cells[3][4]: occurrences 3 and a nested 4; a safe array by value.
    FUNCDESC* pFill = nullptr;
    ASSERT_EQ(pCells->GetFuncDesc(static_cast<UINT>(Index("Fill")), &pFill), S_OK);
    RyIntMethod* pFillMethod = pInterface->get_newMethod(RyString("Fill"));
    RyIntMethodParm* pArray = pFillMethod->get_newInputParm(RyString("cells"));
    // CComPtr adds its own reference, so pInfo stays valid after pCells is released below.
    CComPtr<ITypeInfo> pInfo(pCells);
    ASSERT_EQ(pFill->lprgelemdescParam[0].tdesc.vt, VT_CARRAY);
    // A field holds a single occurrence number, so the outer 3 goes on the parameter and the inner
    // 4 on a nested field of the same name.
    EXPECT_EQ(pArray->put_Array(pInfo, &pFill->lprgelemdescParam[0]), 0);
    EXPECT_EQ(pArray->get_OccursNbr(), 3);
    JnObj* pNested = RyCMObjectBase::GetTripleTarget(pArray->GetBaseObj(), pk_VERB_FldIncludesFld);
    ASSERT_TRUE(pNested);
    EXPECT_STREQ(pNested->pszGetName(), "cells");
    EXPECT_EQ(Targets(pNested, pk_VERB_FldOccursNbr), Strings{"4"});
    FUNCDESC* pItems = nullptr;
    ASSERT_EQ(pCells->GetFuncDesc(static_cast<UINT>(Index("Numbers")), &pItems), S_OK);
    RyIntMethodParm* pSafe = pInterface->get_newMethod(RyString("Numbers"))->get_newInputParm(RyString("list"));
    // Null does not mean failure here, since the array mark is found right after. The bounds of a
    // safe array are known only at run time, so no occurrence number is kept and it reads 0.
    EXPECT_EQ(pSafe->put_SafeArray(pInfo, &pItems->lprgelemdescParam[0]), nullptr);
    EXPECT_EQ(pSafe->get_IsSafeArray(), 1);
    EXPECT_EQ(pSafe->get_OccursNbr(), 0);
    pCells->Release();
    pLib->Release();
}
