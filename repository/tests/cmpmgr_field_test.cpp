// COM fields and their type systems: the type-code tables, kinds of system fields, C arrays,
// safe arrays, pointers to records and interfaces from a type library, pointer levels, custom
// data; components with their implemented interfaces and roles; and what bad input leaves.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jngenfld.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cmpmgr-fields.h"
#include "testsupport/testtypelib.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rycp1252.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Builds COM fields and components in a small in-memory model and checks the triples they store as
// well as the values their getters read back. Descriptions of types come from a fixture type
// library or are put together by hand, go through the put_ methods of a wrapper, and end as
// triples on the object behind it. The tests share the fixture's manager, whose skip-defaults flag
// and logged messages carry over from one step to the next within a test. Fault-injecting copies
// of the library and wrappers around null cover the failing paths, and the last test saves the
// model and opens it again.
GUID Guid(const char* pszName)
{
    GUID guid{};
    RyCOMImport::FormatRyNameAsGUID(pszName, guid);
    return guid;
}

// A field wrapper that opens the protected operations to the tests.
class OpenField : public RyComField {
public:
    using RyCMFldbase::put_CustDataImpl;
    using RyComField::RyComField;
};
} // namespace

// Gives each test a package to fill, the system fields that plain types link to, and a type
// library that is loaded on first use. Pointers from the get_new calls are not deleted by the
// tests, while those from the lookups by name or index go into a unique_ptr.
class CmFieldTest : public CmpMgrTest {
protected:
    void SetUp() override
    {
        CmpMgrTest::SetUp();
        m_pPackage = NewPackage("ComFields");
        // The plain-type tests compare against these fields, so they have to exist before a test
        // sets a type. SysField looks them up in this package.
        ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
    }
    void TearDown() override
    {
        // A test that never called Type has no library to release.
        if (m_pLib) m_pLib->Release();
        CmpMgrTest::TearDown();
    }

    RyPackage* NewPackage(const char* pszName, const char* pszKind = "COMWrapper")
    {
        RyPackage* p = m_pManager->get_newPackage(RyString(pszName), nullptr);
        // The kind is a triple on the package; a null pszKind leaves the package without one.
        if (p && pszKind) p->CreateTriple(RyString(pszKind), pk_VERB_PkgTypeSys);
        return p;
    }

    JnObj* SysField(const char* pszName)
    {
        // The search is limited to the system package, so a test's own field of the same name is
        // not found by mistake.
        return RyComponentManager::FindObject(pk_TYPE_Field, RyString(pszName), Find("ComSysFields", pk_TYPE_Package));
    }
    static JnObj* Find(const char* pszName, JnObjType* pType)
    {
        return pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
    }

    // The fixture library and one of its types by name (held by the test).
    ITypeInfo* Type(const char* pszName)
    {
        // Loaded once and kept until TearDown. Tests that wrap m_pLib in a failing library call
        // Type first, since the pointer is null until then.
        if (!m_pLib) {
            std::string strPath = std::string(TARN_TYPELIB_FIXTURES) + "/comfields.tlb";
            // An ASSERT cannot stand here, as it returns void from a function that has a result.
            // If loading fails, m_pLib stays null and TypeOf answers null.
            EXPECT_EQ(m_store.LoadTypeLib(RyOleFromCp1252(strPath.c_str()).c_str(), &m_pLib), S_OK);
        }
        return TypeOf(m_pLib, pszName);
    }
    static ITypeInfo* TypeOf(ITypeLib* pLib, const char* pszName)
    {
        // The null check sits in the loop condition, so a missing library gives no iterations and
        // a null result.
        for (UINT i = 0; pLib && i < pLib->GetTypeInfoCount(); ++i) {
            ITypeInfo* pInfo = nullptr;
            BSTR bstr = nullptr;
            pLib->GetTypeInfo(i, &pInfo);
            pInfo->GetDocumentation(MEMBERID_NIL, &bstr, nullptr, nullptr, nullptr);
            bool fMatch = RyCp1252FromOle(bstr) == pszName;
            SysFreeString(bstr);
            // The reference that GetTypeInfo added goes to the caller, who must release it; types
            // that do not match are released on the way.
            if (fMatch) return pInfo;
            pInfo->Release();
        }
        return nullptr;
    }
    // The description of a record's member by name; the library keeps it.
    static VARDESC* Member(ITypeInfo* pInfo, const char* pszName)
    {
        TYPEATTR* pAttr = nullptr;
        pInfo->GetTypeAttr(&pAttr);
        // The count is copied out first because the attributes may not be read once they are
        // released.
        WORD cVars = pAttr->cVars;
        pInfo->ReleaseTypeAttr(pAttr);
        for (UINT i = 0; i < cVars; ++i) {
            VARDESC* pVar = nullptr;
            pInfo->GetVarDesc(i, &pVar);
            BSTR bstr = nullptr;
            UINT n = 0;
            pInfo->GetNames(pVar->memid, &bstr, 1, &n);
            bool fMatch = RyCp1252FromOle(bstr) == pszName;
            SysFreeString(bstr);
            if (fMatch) return pVar;
        }
        return nullptr;
    }
    // A member field of the record, with a wrapper.
    std::unique_ptr<RyComField> MemberField(RyComField& record, const char* pszName)
    {
        // The member is created first and then looked up by name, since the wrapper needs the
        // model object and not the triple that put_MemberFld gives.
        record.put_MemberFld(RyString(pszName));
        return std::make_unique<RyComField>(m_pManager, record.get_MemberFld(RyString(pszName)));
    }

    RyPackage* m_pPackage = nullptr;
    RyTypeLibStore m_store{RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {}}};
    // Holds one reference, given back in TearDown.
    ITypeLib* m_pLib = nullptr;
};

TEST_F(CmFieldTest, TypeTextsMapToTheirCodesCaseSensitively)
{
    struct Case {
        JnVerb* pVerb;
        const char* pszText; // null: no triple
        int iCode;
    };
    // The case of a code matters: for C types 'v' is Variant and 'V' is Varying. A field without a
    // triple reads as 'V' for its COM type but as 'v' for its C type and its class, so Blob and
    // Boolean give the same code as no triple at all.
    const Case cases[] = {
        {pk_VERB_FldComTypeSys, "unsigned_int", 'n'},
        {pk_VERB_FldComTypeSys, "Blob", 'V'},
        {pk_VERB_FldComTypeSys, "IDispatch", 'I'},
        {pk_VERB_FldComTypeSys, "Enum", 'e'},
        {pk_VERB_FldComTypeSys, nullptr, 'V'},
        {pk_VERB_FldCSys, "Variant", 'v'},
        {pk_VERB_FldCSys, "Varying", 'V'},
        {pk_VERB_FldCSys, "Long_long", 'L'},
        {pk_VERB_FldCSys, nullptr, 'v'},
        {pk_VERB_FldTypeSys, "Timestamp", 'z'},
        {pk_VERB_FldTypeSys, "Object", 'j'},
        {pk_VERB_FldTypeSys, "Boolean", 'v'},
        {pk_VERB_FldTypeSys, nullptr, 'v'},
    };
    int i = 0;
    for (const Case& c : cases) {
        JnObj* pField = NewObj(("F" + std::to_string(i++)).c_str(), pk_TYPE_Field);
        if (c.pszText) {
            JnObj* pValue = Find(c.pszText, pk_TYPE_System);
            // A text the model already has as a system object is reused; otherwise it is made
            // here.
            NewTrp(pField, c.pVerb, pValue ? pValue : NewObj(c.pszText, pk_TYPE_System));
        }
        RyCMFldbase field(m_pManager, pField);
        // The verb picks the getter that reads it. The three getters return different enums, so
        // the codes are compared as int.
        int iCode = c.pVerb == pk_VERB_FldComTypeSys ? static_cast<int>(field.get_COMTypeSys())
                    : c.pVerb == pk_VERB_FldCSys     ? static_cast<int>(field.get_CTypeSys())
                                                     : static_cast<int>(field.get_TypeSys());
        EXPECT_EQ(iCode, c.iCode) << (c.pszText ? c.pszText : "(none)");
    }
    // A kind of a system field reads the system field's texts.
    RyComField* pAlias = m_pPackage->get_newComField(RyString("Count"));
    // Nothing but the link to unsigned_long is set here, so the COM type, C type and class read
    // below come from that system field.
    ASSERT_TRUE(pAlias->put_Type(VT_UI4));
    EXPECT_EQ(pAlias->get_COMTypeSys(), COM_ULONG);
    EXPECT_EQ(pAlias->get_CTypeSys(), PC_LONG);
    EXPECT_EQ(pAlias->get_TypeSys(), FLD_NUMERIC);
    EXPECT_EQ(pAlias->get_FldIsFld(), SysField("unsigned_long"));
}

TEST_F(CmFieldTest, PlainTypesAreKindsOfSystemFieldsAndInterfacesStoreNothing)
{
    RyComField* pField = m_pPackage->get_newComField(RyString("Plain"));
    for (VARTYPE vt : {VT_DISPATCH, VT_UNKNOWN, VT_USERDEFINED}) EXPECT_EQ(pField->put_Type(vt), nullptr) << vt;
    for (VARTYPE vt : {VT_DISPATCH, VT_UNKNOWN, VT_PTR, VT_USERDEFINED}) {
        EXPECT_EQ(pField->put_TypeSys(vt), nullptr) << vt;
        EXPECT_EQ(pField->put_COMTypeSys(vt), nullptr) << vt;
    }
    // The refused calls above must leave no half-written type behind, so the field is checked for
    // triples and not just the results for null.
    EXPECT_TRUE(Targets(pField->GetBaseObj(), pk_VERB_FldIsFld).empty());
    EXPECT_TRUE(Targets(pField->GetBaseObj(), pk_VERB_FldComTypeSys).empty());
    // The texts of a type: its class and C type (the C type's triple), and its COM type.
    JnQryTrp* pC = pField->put_TypeSys(VT_R8);
    ASSERT_TRUE(pC);
    // One call wrote both texts: VT_R8 gives the class Numeric and the C type Double. The COM type
    // is separate and needs its own call below.
    EXPECT_EQ(Targets(pField->GetBaseObj(), pk_VERB_FldTypeSys), std::vector<std::string>{"Numeric"});
    EXPECT_EQ(Targets(pField->GetBaseObj(), pk_VERB_FldCSys), std::vector<std::string>{"Double"});
    ASSERT_TRUE(pField->put_COMTypeSys(VT_R8));
    EXPECT_EQ(Targets(pField->GetBaseObj(), pk_VERB_FldComTypeSys), std::vector<std::string>{"Double"});
    ASSERT_TRUE(pField->put_Length(12));
    // A length of zero is refused with null, unlike the 12 before it.
    EXPECT_EQ(pField->put_Length(0), nullptr);
    ASSERT_TRUE(pField->put_OccursNbr(4));
    EXPECT_EQ(pField->get_OccursNbr(), 4);
    // An occurrence count alone does not make a field a safe array.
    EXPECT_EQ(pField->get_IsSafeArray(), 0);
}

TEST_F(CmFieldTest, AReferenceWithoutItsLevelsHasOneAndAStoredZeroHasNone)
{
    JnObj* pInterface = NewObj("IThing", pk_TYPE_Interface, m_pPackage->GetBaseObj());
    RyComField* pOne = m_pPackage->get_newComField(RyString("One"));
    RyComField* pNone = m_pPackage->get_newComField(RyString("None"));
    // Given the name of an interface, this stores a reference to the interface and makes the field
    // a kind of Object, the system field for pointers.
    ASSERT_TRUE(pOne->put_FldIsFld(RyString("IThing")));
    EXPECT_EQ(Targets(pOne->GetBaseObj(), pk_VERB_FldReferenceInt), std::vector<std::string>{"IThing"});
    EXPECT_EQ(pOne->get_FldIsFld(), SysField("Object")) << "an interface type is a pointer";
    EXPECT_EQ(pOne->get_IndirectionCount(), 1);
    // Built by hand so that the stored count can be 0. The count belongs to the reference and not
    // to the field, so it hangs on the reference triple, which pobjMakeReal turns into an object
    // that can carry triples of its own.
    JnQryTrp* pRef = RyCMObjectBase::CreateTriple(pNone->GetBaseObj(), pk_VERB_FldReferenceInt, pInterface);
    ASSERT_TRUE(pRef);
    ASSERT_TRUE(pNone->CreateTriple(RyString("0"), pk_VERB_TrpIndirectionCntNbr,
                                    static_cast<JnTriple*>(pRef->pobjMakeReal(nullptr))));
    // Starts at a value no reference has, so the 0 below must have been written by the call.
    int iCount = -1;
    EXPECT_EQ(pNone->get_ReferencedInt(iCount), pInterface);
    EXPECT_EQ(iCount, 0);
    EXPECT_EQ(pNone->get_IndirectionCount(), 0);
    EXPECT_EQ(pNone->get_ReferencedObj(), pInterface);
    // The reference is to an interface, so asking for a referenced field gives null and no levels.
    EXPECT_EQ(pNone->get_ReferencedFld(iCount), nullptr);
    EXPECT_EQ(iCount, 0);
}

TEST_F(CmFieldTest, RecordMembersOfTheFixtureGetTheirArraysAndReferences)
{
    ITypeInfo* pShapes = Type("Shapes");
    ASSERT_TRUE(pShapes);
    // The smart pointer takes its own reference, so the one that Type handed over can be released
    // at once.
    CComPtr<ITypeInfo> pInfo(pShapes);
    pShapes->Release();
    // The owner and owners members below refer to IDispatch. It is found through the imported
    // package, so both the interface and the import have to be in place before those references
    // are put.
    RyPackage* pStdole = NewPackage("stdole");
    JnObj* pDispatch = NewObj("IDispatch", pk_TYPE_Interface, pStdole->GetBaseObj());
    ASSERT_TRUE(m_pPackage->put_ImportPkg(pStdole));
    // Has to exist before the pRec member is put, which must refer to this very object.
    RyComField* pRec = m_pPackage->get_newComField(RyString("Rec"));
    RyComField* pRecord = m_pPackage->get_newComField(RyString("Shapes"));

    // char name[10][5]: a string of 10, and one nested field of its name with 5.
    auto pName = MemberField(*pRecord, "name");
    ASSERT_EQ(pName->put_Array(pInfo, &Member(pInfo, "name")->elemdescVar), 0);
    // The first dimension, 10, becomes the length of the field itself, and the remaining 5 goes to
    // a field nested in its scope. The nesting stops there, as no dimension is left.
    EXPECT_EQ(Targets(pName->GetBaseObj(), pk_VERB_FldLengthNbr), std::vector<std::string>{"10"});
    EXPECT_EQ(pName->get_FldIsFld(), SysField("Char"));
    ASSERT_EQ(Targets(pName->GetBaseObj(), pk_VERB_FldIncludesFld), std::vector<std::string>{"name"});
    JnObj* pNested = RyCMObjectBase::GetTripleTarget(pName->GetBaseObj(), pk_VERB_FldIncludesFld);
    EXPECT_EQ(pNested->pobjGetScope(), pName->GetBaseObj());
    EXPECT_EQ(Targets(pNested, pk_VERB_FldLengthNbr), std::vector<std::string>{"5"});
    EXPECT_TRUE(Targets(pNested, pk_VERB_FldIncludesFld).empty());
    // A char array is a string with a length, so it has no occurrence count.
    EXPECT_EQ(pName->get_OccursNbr(), 0);

    // long* ptrs[4]: a pointer to the element field that carries the array.
    auto pPtrs = MemberField(*pRecord, "ptrs");
    ASSERT_EQ(pPtrs->put_Array(pInfo, &Member(pInfo, "ptrs")->elemdescVar), 0);
    EXPECT_EQ(Targets(pPtrs->GetBaseObj(), pk_VERB_FldReferenceFld), std::vector<std::string>{"_ptrs"});
    // The 4 belongs to what is pointed at, so it is stored on the element field and must not
    // appear on the pointer as well.
    EXPECT_TRUE(Targets(pPtrs->GetBaseObj(), pk_VERB_FldOccursNbr).empty());
    EXPECT_EQ(pPtrs->get_FldIsFld(), SysField("Object"));
    JnObj* pElement = pPtrs->get_ReferencedObj();
    ASSERT_TRUE(pElement);
    // The element lives in the package and not in the record, and so shows up at the end of the
    // package's field list.
    EXPECT_EQ(pElement->pobjGetScope(), m_pPackage->GetBaseObj());
    EXPECT_EQ(Targets(m_pPackage->GetBaseObj(), pk_VERB_PkgFieldFld).back(), "_ptrs");
    EXPECT_EQ(Targets(pElement, pk_VERB_FldOccursNbr), std::vector<std::string>{"4"});
    EXPECT_EQ(Targets(pElement, pk_VERB_FldComTypeSys), std::vector<std::string>{"Long"});
    EXPECT_EQ(pPtrs->get_IndirectionCount(), 1);

    // SAFEARRAY(long): occurrence "0" marked as a safe array.
    auto pItems = MemberField(*pRecord, "items");
    // Null is the result here even though the array is stored, so success has to be read from the
    // flag and the triples below.
    EXPECT_EQ(pItems->put_SafeArray(pInfo, &Member(pInfo, "items")->elemdescVar), nullptr);
    EXPECT_EQ(pItems->get_IsSafeArray(), 1);
    EXPECT_EQ(pItems->get_OccursNbr(), 0);
    // The getter gives 0 for a missing count too, as it did for name above, so the triple itself
    // is checked.
    EXPECT_EQ(Targets(pItems->GetBaseObj(), pk_VERB_FldOccursNbr), std::vector<std::string>{"0"});
    EXPECT_EQ(pItems->get_FldIsFld(), SysField("Long"));
    // A safe array counts as one level although no reference is stored.
    EXPECT_EQ(pItems->get_IndirectionCount(), 1);

    // Rec*: a reference to the record, of one level.
    auto pRecPtr = MemberField(*pRecord, "pRec");
    VARDESC* pRecVar = Member(pInfo, "pRec");
    ASSERT_TRUE(pRecPtr->put_ReferenceSys(pInfo, &pRecVar->elemdescVar.tdesc, 0));
    int iCount = 0;
    // The level count comes back through the argument together with the referenced object.
    EXPECT_EQ(pRecPtr->get_ReferencedFld(iCount), pRec->GetBaseObj());
    EXPECT_EQ(iCount, 1);
    EXPECT_EQ(pRecPtr->get_FldIsFld(), SysField("Object"));

    // IDispatch* (the library gives it as the interface type): the IDispatch interface of the
    // imported stdole, one level.
    auto pOwner = MemberField(*pRecord, "owner");
    ASSERT_TRUE(pOwner->put_ReferenceSys(pInfo, &Member(pInfo, "owner")->elemdescVar.tdesc, 0));
    EXPECT_EQ(pOwner->get_ReferencedInt(iCount), pDispatch);
    EXPECT_EQ(iCount, 1);
    // One more pointer level is stored on the reference.
    TYPEDESC dispatch{};
    dispatch.vt = VT_DISPATCH;
    TYPEDESC pointer{};
    pointer.vt = VT_PTR;
    // The descriptions are linked by address, so both have to stay alive during the call.
    pointer.lptdesc = &dispatch;
    auto pOwners = MemberField(*pRecord, "owners");
    ASSERT_TRUE(pOwners->put_ReferenceSys(pInfo, &pointer, 0));
    EXPECT_EQ(pOwners->get_ReferencedInt(iCount), pDispatch);
    // One level for the interface type, which is a pointer by itself, and one for the VT_PTR
    // around it: 1 + 1 = 2.
    EXPECT_EQ(iCount, 2);
}

TEST_F(CmFieldTest, ASafeArrayReferencingASafeArrayOfObjectsCountsItsLevels)
{
    ITypeInfo* pRecInfo = Type("Rec");
    CComPtr<ITypeInfo> pInfo(pRecInfo);
    pRecInfo->Release();
    TYPEDESC element{};
    element.vt = VT_I4;
    TYPEDESC safeArray{};
    safeArray.vt = VT_SAFEARRAY;
    // Describes SAFEARRAY(long) by hand; the same description serves both fields.
    safeArray.lptdesc = &element;
    RyComField* pTarget = m_pPackage->get_newComField(RyString("Target"));
    RyComField* pField = m_pPackage->get_newComField(RyString("Holder"));
    pTarget->put_SafeArray(pInfo, &safeArray);
    pField->put_SafeArray(pInfo, &safeArray);
    // Checked by flag because put_SafeArray gives null on success as well.
    ASSERT_TRUE(pField->get_IsSafeArray() && pTarget->get_IsSafeArray());
    // Linked directly and without a level count, so the reference counts as one level.
    RyCMObjectBase::CreateTriple(pField->GetBaseObj(), pk_VERB_FldReferenceFld, pTarget->GetBaseObj());
    // A safe array of type class Number raises the count by one: 1 + 1, and 1 for itself.
    EXPECT_EQ(pField->get_IndirectionCount(), 3);
    // Of type class Object that refers to nothing: at least 1, and 1 for itself.
    pTarget->CreateTriple(RyString("Object"), pk_VERB_FldTypeSys);
    // The field's own class text wins over the one it got through its system field, which moves
    // the count below to the other case.
    ASSERT_EQ(pTarget->get_TypeSys(), FLD_OBJECT);
    EXPECT_EQ(pField->get_IndirectionCount(), 2);
}

TEST_F(CmFieldTest, ASafeArrayIsNoArrayToTheGenerators)
{
    ITypeInfo* pRecInfo = Type("Rec");
    CComPtr<ITypeInfo> pInfo(pRecInfo);
    pRecInfo->Release();
    TYPEDESC element{};
    element.vt = VT_I4;
    TYPEDESC safeArray{};
    safeArray.vt = VT_SAFEARRAY;
    safeArray.lptdesc = &element;
    RyComField* pSafe = m_pPackage->get_newComField(RyString("Safe"));
    pSafe->put_SafeArray(pInfo, &safeArray);
    ASSERT_EQ(pSafe->get_IsSafeArray(), 1);
    // Makes sure the occurrence triple is there, so that the generator's "no array" below is not
    // just due to a missing count.
    ASSERT_FALSE(Targets(pSafe->GetBaseObj(), pk_VERB_FldOccursNbr).empty());
    JnGenFld safe(pSafe->GetBaseObj(), nullptr, 0, 0);
    EXPECT_FALSE(safe.fIsArray());
    // A plain occurrence count makes a field an array.
    RyComField* pPlain = m_pPackage->get_newComField(RyString("Plain"));
    JnObj* pCount = NewObj("3", pk_TYPE_Number, pPlain->GetBaseObj());
    // Only the safe array mark sets this field apart from the one above: both have an occurrence
    // triple, here with the count 3.
    ASSERT_TRUE(pCount && ForceTrp(pPlain->GetBaseObj(), pk_VERB_FldOccursNbr, pCount));
    ASSERT_EQ(pPlain->get_IsSafeArray(), 0);
    JnGenFld plain(pPlain->GetBaseObj(), nullptr, 0, 0);
    EXPECT_TRUE(plain.fIsArray());
}

TEST_F(CmFieldTest, CustomDataOfAFieldReadsBackWhereItIsWrittenAndAFailingValueStops)
{
    ITypeInfo* pRecInfo = Type("Rec");
    ASSERT_TRUE(pRecInfo);
    RyComField* pRec = m_pPackage->get_newComField(RyString("Rec"));
    EXPECT_EQ(pRec->put_CustData(pRecInfo), S_OK);
    EXPECT_STREQ(pRec->get_CustData(Guid("5E7A000200004000800000000000E001")), "record datum");
    // The fixture's second item reads back as text, since values are kept as strings.
    EXPECT_STREQ(pRec->get_CustData(Guid("5E7A000200004000800000000000E006")), "12");
    JnContainer<GUID> keys;
    EXPECT_EQ(pRec->get_CustDataList(keys), 0);
    EXPECT_EQ(keys.iGetLength(), 2);
    keys.FlushData();
    // The items are no member values of the field.
    EXPECT_EQ(pRec->get_MemberVal(RyString("5E7A000200004000800000000000E001")), nullptr);
    EXPECT_TRUE(Targets(pRec->GetBaseObj(), pk_VERB_FldValueVal).empty());
    // An alias reads the custom data of the field it aliases.
    RyComField* pAlias = m_pPackage->get_newComField(RyString("RecAlias"));
    pAlias->put_TypedefFld(pRec->GetBaseObj());
    // A new wrapper, made once the typedef is stored, does the reading. The alias has no custom
    // data of its own, so the text must come from Rec.
    RyComField alias(m_pManager, pAlias->GetBaseObj());
    EXPECT_STREQ(alias.get_CustData(Guid("5E7A000200004000800000000000E001")), "record datum");
    // Reading the data fails: its result, nothing stored.
    TestTypeLibFaults faults;
    faults.calls = {"ITypeInfo2::GetAllCustData"};
    faults.hr = E_OUTOFMEMORY;
    // Wraps the loaded library so that the named call fails with the given result and the type can
    // still be found by name.
    ITypeLib2* pFailingLib = NewTestTypeLib(m_pLib, faults);
    ITypeInfo* pFailing = TypeOf(pFailingLib, "Rec");
    RyComField* pOther = m_pPackage->get_newComField(RyString("Other"));
    EXPECT_EQ(pOther->put_CustData(pFailing), E_OUTOFMEMORY);
    // Without items the result is 1, against 0 for the field that has two.
    EXPECT_EQ(pOther->get_CustDataList(keys), 1);
    pFailing->Release();
    pFailingLib->Release();
    pRecInfo->Release();
    // A value that will not convert stops the items, keeping those before it.
    CUSTDATAITEM items[3] = {};
    items[0].guid = Guid("5E7A0002000040008000000000000001");
    items[0].varValue.vt = VT_BSTR;
    // Kept in Windows-1252: a character it lacks becomes "?".
    std::u16string strText = u"caf\u00e9 \u20ac\u0100";
    items[0].varValue.bstrVal = SysAllocString(strText.c_str());
    items[1].guid = Guid("5E7A0002000040008000000000000002");
    // A dispatch pointer has no text form, so the conversion of this item fails.
    items[1].varValue.vt = VT_DISPATCH;
    items[2].guid = Guid("5E7A0002000040008000000000000003");
    items[2].varValue.vt = VT_I4;
    CUSTDATA data{3, items};
    // put_CustDataImpl is protected; the derived wrapper opens it so that the items can be handed
    // in without a library.
    OpenField open(m_pManager, pOther->GetBaseObj());
    EXPECT_EQ(open.put_CustDataImpl(data), DISP_E_TYPEMISMATCH);
    // The e with acute is E9 and the euro sign 80 in Windows-1252; U+0100 is not in the code page
    // and turns into the question mark.
    EXPECT_STREQ(pOther->get_CustData(items[0].guid), "caf\xE9 \x80?");
    // Two triples are present though just one value converted. The third item was never reached,
    // so its lookup gives an empty text.
    EXPECT_EQ(Targets(pOther->GetBaseObj(), pk_VERB_FldCustDataUUIDVal).size(), 2u);
    EXPECT_STREQ(pOther->get_CustData(items[2].guid), "");
    // The string was allocated by the test and not handed over, so it is freed here.
    SysFreeString(items[0].varValue.bstrVal);
}

TEST_F(CmFieldTest, ComFieldsTypedefsMembersAndTheFactory)
{
    RyComField* pField = m_pPackage->get_newComField(RyString("Handle"));
    // Type id 3 links the field to "Long": as its typedef without a UUID, as a kind with one.
    ASSERT_TRUE(pField->put_TypedefFld(static_cast<unsigned short>(VT_I4)));
    EXPECT_EQ(Targets(pField->GetBaseObj(), pk_VERB_FldTypeDefFld), std::vector<std::string>{"Long"});
    RyComField* pWithUUID = m_pPackage->get_newComField(RyString("Handle2"));
    // The UUID has to be set before the typedef, because its presence decides which of the two
    // links is stored.
    pWithUUID->put_UUID(RyString("5E7A000200004000800000000000D00F"));
    ASSERT_TRUE(pWithUUID->put_TypedefFld(static_cast<unsigned short>(VT_I4)));
    EXPECT_TRUE(Targets(pWithUUID->GetBaseObj(), pk_VERB_FldTypeDefFld).empty());
    EXPECT_EQ(Targets(pWithUUID->GetBaseObj(), pk_VERB_FldIsFld), std::vector<std::string>{"Long"});
    for (unsigned short vt : {VT_DISPATCH, VT_UNKNOWN, VT_USERDEFINED, VT_PTR, VT_SAFEARRAY})
        EXPECT_EQ(pWithUUID->put_TypedefFld(vt), nullptr) << vt;
    // The typedef wrapper reads the field it stands for.
    RyComField typedefed(m_pManager, pField->GetBaseObj());
    // The first wrapper knew the field before it was a typedef; this one is made afterwards and
    // reads COM_LONG from the system field.
    EXPECT_EQ(typedefed.get_IfTypedefed(), 1);
    EXPECT_EQ(typedefed.get_COMTypeSys(), COM_LONG);
    // The getter hands out a new wrapper that the caller must delete.
    std::unique_ptr<RyComField> pTarget(typedefed.get_TypedefFld());
    ASSERT_TRUE(pTarget);
    EXPECT_EQ(pTarget->GetBaseObj(), SysField("Long"));
    // Members: fields and values, with help strings, found by name.
    RyComField* pEnum = m_pPackage->get_newComField(RyString("Shape"));
    ASSERT_TRUE(pEnum->put_MemberVal(RyString("Round")));
    ASSERT_TRUE(pEnum->put_MemberFld(RyString("Corner")));
    JnObj* pRound = pEnum->get_MemberVal(RyString("Round"));
    ASSERT_TRUE(pRound);
    // Values and fields are separate kinds of member: Round is a value, and asking for Corner as a
    // value gives null although a field of that name exists.
    EXPECT_EQ(pRound->pkGetObjType(), pk_TYPE_Value);
    EXPECT_EQ(pEnum->get_MemberVal(RyString("Corner")), nullptr);
    // Null is returned even though the text is stored, so the check is to read it back.
    EXPECT_EQ(pEnum->put_MbrValHelpString(pRound, RyString("A round shape")), nullptr);
    EXPECT_STREQ(pEnum->get_MbrValHelpString(RyString("Round")), "A round shape");
    pEnum->put_MbrFldHelpString(pEnum->get_MemberFld(RyString("Corner")), RyString("A corner"));
    EXPECT_STREQ(pEnum->get_MbrFldHelpString(RyString("Corner")), "A corner");
    ASSERT_TRUE(pEnum->put_UnionSys(1));
    EXPECT_EQ(pEnum->get_UnionSys(), 1);
    ASSERT_TRUE(pEnum->put_Version(2, 10));
    // The minor number is a whole number and not a decimal fraction, so 10 keeps its zero.
    EXPECT_STREQ(pEnum->get_Version(), "2.10");
    // The package's collection makes them, and so does the factory.
    EXPECT_EQ(m_pPackage->get_ComFieldCount(), 3);
    // Lookups make a new wrapper around the same model object, so the objects are compared and not
    // the wrapper pointers.
    std::unique_ptr<RyComField> pByName(m_pPackage->get_ComField(RyString("Shape")));
    ASSERT_TRUE(pByName);
    EXPECT_EQ(pByName->GetBaseObj(), pEnum->GetBaseObj());
    // Indexes start at 0 and Handle was made first.
    std::unique_ptr<RyComField> pFirst(m_pPackage->get_ComField(0));
    ASSERT_TRUE(pFirst);
    EXPECT_STREQ(pFirst->pszName(), "Handle");
    // The factory returns the base type; the cast shows that it chose the wrapper class that fits
    // a field.
    std::unique_ptr<RyCMObjectBase> pMade(RyComponentManager::GetComponentObject(pEnum->GetBaseObj()));
    EXPECT_TRUE(dynamic_cast<RyComField*>(pMade.get()));
}

TEST_F(CmFieldTest, ComponentsWithThreadingTypedefsAndInterfaceRoles)
{
    RyComponent* pWidget = m_pPackage->get_newComponent(RyString("Widget"));
    RyInterface* pMain = m_pPackage->get_newInterface(RyString("IMain"));
    RyInterface* pEvents = m_pPackage->get_newInterface(RyString("IEvents"));
    RyInterface* pOther = m_pPackage->get_newInterface(RyString("IOther"));
    // Threading: Apartment without a triple, the default not stored while defaults are skipped.
    EXPECT_EQ(pWidget->get_ThreadingModel(), RyComponent::eApartment);
    // Null because Apartment is the default and defaults are being skipped, not because the value
    // is bad. The 4 below is refused as a value outside the enum.
    EXPECT_EQ(pWidget->put_ThreadingModel(RyComponent::eApartment), nullptr);
    EXPECT_EQ(pWidget->put_ThreadingModel(static_cast<RyComponent::eThreadingModel>(4)), nullptr);
    // The flag belongs to the manager and affects later setters too, so it is switched back right
    // after the default has been stored.
    m_pManager->SetSkipDefaults(0);
    ASSERT_TRUE(pWidget->put_ThreadingModel(RyComponent::eApartment));
    EXPECT_EQ(Targets(pWidget->GetBaseObj(), pk_VERB_ComThreadingSys), std::vector<std::string>{"Apartment"});
    m_pManager->SetSkipDefaults(1);
    // A value other than the default is stored even while defaults are skipped.
    ASSERT_TRUE(pWidget->put_ThreadingModel(RyComponent::eFree));
    EXPECT_EQ(pWidget->get_ThreadingModel(), RyComponent::eFree);
    RyComponent* pOdd = m_pPackage->get_newComponent(RyString("Odd"));
    // A text the getter does not know reads as eThreadNone, which differs from having no triple,
    // where the answer is Apartment.
    ForceTrp(pOdd->GetBaseObj(), pk_VERB_ComThreadingSys, NewObj("Both", pk_TYPE_System));
    EXPECT_EQ(pOdd->get_ThreadingModel(), RyComponent::eThreadNone);
    // Flags; the creatable getter gives the stored value.
    ASSERT_TRUE(pWidget->put_Creatable(1));
    EXPECT_EQ(pWidget->get_NonCreatable(), 1);
    EXPECT_EQ(pOdd->get_NonCreatable(), 0);
    ASSERT_TRUE(pWidget->put_Control(1));
    ASSERT_TRUE(pWidget->put_ProgID(RyString("Widgets.Widget.1")));
    ASSERT_TRUE(pWidget->put_UUID(RyString("5E7A000200004000800000000000D0A1")));
    ASSERT_TRUE(pWidget->put_FileName(RyString("widget")));
    ASSERT_TRUE(pWidget->put_Version(4, 0));
    // All four roles on an implemented interface keep one implementation triple.
    ASSERT_TRUE(pWidget->put_Interface(pMain, 0, 0, 0, 0));
    // Putting the same interface again adds the roles to the existing triple instead of making a
    // second one.
    ASSERT_TRUE(pWidget->put_Interface(pMain, 1, 1, 1, 1));
    ASSERT_EQ(Targets(pWidget->GetBaseObj(), pk_VERB_ComImplementsInt), std::vector<std::string>{"IMain"});
    JnObj* pImpl =
        RyCMObjectBase::GetTriple(pWidget->GetBaseObj(), pk_VERB_ComImplementsInt, nullptr, 0)->pobjMakeReal(nullptr);
    // The roles belong to the pair of component and interface, so they are stored on the
    // implementation triple and not on either of the two objects.
    for (JnVerb* pVerb :
         {pk_VERB_TrpIntDefaultSys, pk_VERB_TrpIntRestrictedSys, pk_VERB_TrpIntSourceSys, pk_VERB_TrpIntDefaultVtblSys})
        EXPECT_EQ(Targets(pImpl, pVerb), std::vector<std::string>{"Yes"}) << pVerb->pszGetName();
    // "No" is the role's default: stored only while defaults are kept.
    EXPECT_EQ(pWidget->put_InterfaceIsSource(pMain, 0), nullptr);
    // The skipped "No" does not overwrite the earlier "Yes", so the interface still reads as a
    // source until the flag is off.
    EXPECT_EQ(pWidget->get_InterfaceIsSource(pMain), 1);
    m_pManager->SetSkipDefaults(0);
    ASSERT_TRUE(pWidget->put_InterfaceIsSource(pMain, 0));
    m_pManager->SetSkipDefaults(1);
    ASSERT_TRUE(pWidget->put_Interface(pEvents, 0, 0, 0, 0));
    EXPECT_EQ(pWidget->get_InterfaceIsDefault(pMain), 1);
    EXPECT_EQ(pWidget->get_InterfaceIsSource(pMain), 0);
    // IEvents was put without roles while defaults were skipped, and a role without a triple reads
    // as 0.
    EXPECT_EQ(pWidget->get_InterfaceIsRestricted(pEvents), 0);
    EXPECT_EQ(pWidget->get_InterfaceCount(), 2);
    // The default interface that is no source of events: with the flag, the first one.
    std::unique_ptr<RyInterface> pDefault(pWidget->get_DefaultInterface(0));
    ASSERT_TRUE(pDefault);
    EXPECT_EQ(pDefault->GetBaseObj(), pMain->GetBaseObj());
    pWidget->put_InterfaceIsDefault(pMain, 0);
    pWidget->put_InterfaceIsDefault(pEvents, 1);
    // IEvents has just been marked as default, but with 1 the answer is still IMain, which the
    // component implemented first.
    std::unique_ptr<RyInterface> pFirst(pWidget->get_DefaultInterface(1));
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(pFirst->GetBaseObj(), pMain->GetBaseObj());
    // The calls so far must have logged nothing, so that the ids checked below come from the calls
    // that follow.
    EXPECT_TRUE(cb().messages.empty());
    // Roles of an interface the component does not implement: logged, except the vtable's.
    EXPECT_EQ(pWidget->put_InterfaceIsVtbl(pOther, 1), nullptr);
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(pWidget->put_InterfaceIsDefault(pOther, 1), nullptr);
    EXPECT_EQ(pWidget->get_InterfaceIsSource(pOther), 0);
    // Two messages from three calls, in call order: the default setter and the source getter log,
    // the vtable setter does not.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgOcmCannotBeDefault, kMsgOcmNotEventSource}));
    EXPECT_NE(cb().messages[0].strText.find("Component 'Widget' does not implement Interface 'IOther'"),
              std::string::npos)
        << cb().messages[0].strText;
    // An interface wrapper without an object reads and writes no implementation triple.
    cb().messages.clear();
    RyInterface missing(m_pManager, nullptr);
    EXPECT_EQ(pWidget->put_Interface(&missing, 1, 1, 1, 1), nullptr);
    EXPECT_EQ(pWidget->get_InterfaceIsDefault(&missing), 0);
    EXPECT_EQ(pWidget->put_InterfaceIsRestricted(&missing, 1), nullptr);
    // put_Interface logs nothing for the missing object; the two messages come from the default
    // getter and the restricted setter. With no object to ask, the interface name in the text is
    // empty.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgOcmNotDefaultInterface, kMsgOcmCannotBeRestricted}));
    EXPECT_NE(cb().messages[0].strText.find("Interface ''"), std::string::npos) << cb().messages[0].strText;
    EXPECT_EQ(pWidget->get_InterfaceIsRestricted(pEvents), 0);
    // A typedef reads flags, interfaces and ProgID from what it stands for, its names itself.
    RyComponent* pAlias = m_pPackage->get_newComponent(RyString("WidgetAlias"));
    ASSERT_TRUE(pAlias->put_UUID(RyString("5E7A000200004000800000000000D0A2")));
    ASSERT_TRUE(pAlias->put_FileName(RyString("alias")));
    ASSERT_TRUE(pAlias->put_TypedefCom(pWidget->GetBaseObj()));
    // Made after the typedef is stored. The UUID and file name put on the alias above must win
    // over those of Widget, while the version, ProgID and interfaces come from Widget.
    RyComponent alias(m_pManager, pAlias->GetBaseObj());
    EXPECT_EQ(alias.get_IfTypedefed(), 1);
    EXPECT_EQ(alias.get_Control(), 1);
    EXPECT_EQ(alias.get_ThreadingModel(), RyComponent::eFree);
    EXPECT_STREQ(alias.get_ProgID(), "Widgets.Widget.1");
    EXPECT_STREQ(alias.get_Version(), "4.0");
    EXPECT_EQ(alias.get_InterfaceCount(), 2);
    EXPECT_STREQ(alias.get_UUID(), "5E7A000200004000800000000000D0A2");
    EXPECT_STREQ(alias.get_FileName(), "alias");
    // The package's collection and the factory make component wrappers.
    std::unique_ptr<RyComponent> pByName(m_pPackage->get_Component(RyString("Widget")));
    ASSERT_TRUE(pByName);
    EXPECT_EQ(pByName->GetBaseObj(), pWidget->GetBaseObj());
    // Widget, Odd and WidgetAlias.
    EXPECT_EQ(m_pPackage->get_ComponentCount(), 3);
    std::unique_ptr<RyCMObjectBase> pMade(RyComponentManager::GetComponentObject(pWidget->GetBaseObj()));
    EXPECT_TRUE(dynamic_cast<RyComponent*>(pMade.get()));
}

TEST_F(CmFieldTest, BadInputStoresNothingItCannotResolveAndTheModelSavesAndOpens)
{
    ITypeInfo* pShapes = Type("Shapes");
    CComPtr<ITypeInfo> pInfo(pShapes);
    pShapes->Release();
    RyComField* pField = m_pPackage->get_newComField(RyString("Bad"));
    // VARTYPEs outside the tables.
    for (VARTYPE vt : {static_cast<VARTYPE>(72), static_cast<VARTYPE>(100), static_cast<VARTYPE>(0x4003)}) {
        // Each setter has to turn the value down itself, without reading past its table of types.
        EXPECT_EQ(pField->put_Type(vt), nullptr) << vt;
        EXPECT_EQ(pField->put_TypeSys(vt), nullptr) << vt;
        EXPECT_EQ(pField->put_COMTypeSys(vt), nullptr) << vt;
        EXPECT_EQ(pField->CreateFldTrp(vt), nullptr) << vt;
    }
    // An array of two dimensions, as the library reader lays them out.
    std::vector<unsigned char> buf(sizeof(ARRAYDESC) + sizeof(SAFEARRAYBOUND));
    auto* pArray = reinterpret_cast<ARRAYDESC*>(buf.data());
    pArray->tdescElem.vt = 0x4003;
    pArray->cDims = 2;
    // The outer dimension is 3 and the inner one 2.
    pArray->rgbounds[0].cElements = 3;
    // ARRAYDESC declares a single bound, so the second one lies in the extra bytes reserved behind
    // the struct.
    reinterpret_cast<SAFEARRAYBOUND*>(&pArray->rgbounds[0] + 1)->cElements = 2;
    TYPEDESC carray{};
    carray.vt = VT_CARRAY;
    carray.lpadesc = pArray;
    // The result is 0 although the element type is unknown: the dimensions are still laid out,
    // with a nested field for the second, but neither field gets a type.
    EXPECT_EQ(pField->put_Array(pInfo, &carray), 0);
    for (JnVerb* pVerb : {pk_VERB_FldTypeSys, pk_VERB_FldCSys, pk_VERB_FldComTypeSys, pk_VERB_FldIsFld})
        EXPECT_TRUE(Targets(pField->GetBaseObj(), pVerb).empty()) << pVerb->pszGetName();
    JnObj* pNested = RyCMObjectBase::GetTripleTarget(pField->GetBaseObj(), pk_VERB_FldIncludesFld);
    ASSERT_TRUE(pNested);
    EXPECT_TRUE(Targets(pNested, pk_VERB_FldCSys).empty());
    // A chain of 300 pointers to a long.
    std::vector<TYPEDESC> chain(301);
    for (size_t i = 0; i < 300; ++i) {
        chain[i].vt = VT_PTR;
        // The entries point into the vector itself, so it has its full size from the start;
        // growing it could move them.
        chain[i].lptdesc = &chain[i + 1];
    }
    chain[300].vt = VT_I4;
    RyComField* pDeep = m_pPackage->get_newComField(RyString("Deep"));
    ASSERT_TRUE(pDeep->put_ReferenceSys(pInfo, chain.data(), 0));
    // One level for each VT_PTR entry, 0 to 299; entry 300 is the long that ends the chain.
    EXPECT_EQ(pDeep->get_IndirectionCount(), 300);
    // Type information that fails: nothing is resolved, nothing stored.
    int iCase = 0;
    for (const char* pszCall : {"ITypeInfo::GetTypeAttr", "ITypeInfo::GetRefTypeInfo"}) {
        TestTypeLibFaults faults;
        // One call fails per round, so each step of resolving the reference is tested alone.
        faults.calls = {pszCall};
        ITypeLib2* pFailingLib = NewTestTypeLib(m_pLib, faults);
        ITypeInfo* pFailing = TypeOf(pFailingLib, "Shapes");
        ASSERT_TRUE(pFailing) << pszCall;
        CComPtr<ITypeInfo> pFailingInfo(pFailing);
        pFailing->Release();
        RyComField* pRef = m_pPackage->get_newComField(RyString("Ref" + std::to_string(iCase++)));
        // The description is taken from the working library and the failing one is passed as the
        // context, so what fails is the resolving and not the lookup of the member.
        EXPECT_EQ(pRef->put_ReferenceSys(pFailingInfo, &Member(pInfo, "pRec")->elemdescVar.tdesc, 0), nullptr)
            << pszCall;
        EXPECT_EQ(pRef->get_ReferencedObj(), nullptr) << pszCall;
        EXPECT_TRUE(Targets(pRef->GetBaseObj(), pk_VERB_FldIsFld).empty()) << pszCall;
        pFailingLib->Release();
    }
    // Bad, Deep, Ref0 and Ref1: a reference that could not be resolved must not add a field to
    // stand for its target.
    EXPECT_EQ(Targets(m_pPackage->GetBaseObj(), pk_VERB_PkgFieldFld).size(), 4u) << "no field for the name";
    // Null wrappers answer and store nothing.
    RyComField none(m_pManager, nullptr);
    RyComponent noComponent(m_pManager, nullptr);
    RyIntMethod noMethod(m_pManager, nullptr);
    RyIntProperty noProperty(m_pManager, nullptr);
    RyIntMethodParm noParm(m_pManager, 2, nullptr);
    // The result 2 tells a missing object apart from the 0 given for an array that was laid out.
    EXPECT_EQ(none.put_Array(pInfo, &carray), 2);
    EXPECT_EQ(none.put_ReferenceSys(pInfo, chain.data(), 0), nullptr);
    EXPECT_EQ(none.put_TypedefFld(static_cast<unsigned short>(VT_I4)), nullptr);
    EXPECT_EQ(none.get_IndirectionCount(), 0);
    EXPECT_EQ(none.get_MemberFld(RyString("x")), nullptr);
    // Getters without an object answer with the value that stands for "nothing stored", such as
    // Apartment, stdcall or the text "0", so callers need no null check first.
    EXPECT_EQ(noComponent.get_ThreadingModel(), RyComponent::eApartment);
    EXPECT_EQ(noComponent.put_Interface(nullptr, 1, 1, 1, 1), nullptr);
    EXPECT_STREQ(noMethod.get_CallType(), "stdcall");
    EXPECT_EQ(noMethod.put_Hidden(1), nullptr);
    EXPECT_EQ(noMethod.get_ParmCount(1), 0);
    EXPECT_EQ(noMethod.get_newInputParm(RyString("x")), nullptr);
    EXPECT_EQ(noProperty.get_PropGet(), 0);
    EXPECT_EQ(noProperty.put_PropGet(1), nullptr);
    EXPECT_STREQ(noProperty.get_HelpContext(), "0");
    EXPECT_EQ(noParm.put_Optional(1), nullptr);
    EXPECT_EQ(noParm.get_IndirectionCount(), 0);
    // What was written saves, and the model opens again.
    std::string strFile = m_dir.File("fields.mdl");
    JnOSFile target(strFile.c_str());
    ASSERT_TRUE(mdl().fSave(target, 1, 0));
    // The field map and the manager are cleared while the old model still exists. The package
    // pointer is set to null as well, because it must not be used after the reset.
    RyComponentManager::DeleteSysFieldMap();
    m_pManager->ReSet();
    m_pPackage = nullptr;
    // Destroyed in a step of its own: in a single reset the new model would be opened while the
    // old one was still alive, since the argument is evaluated first.
    m_pMdl.reset();
    m_pMdl.reset(JnLocalMdl::pkOpen(strFile.c_str()));
    ASSERT_TRUE(m_pMdl);
    JnObj* pPackage = Find("ComFields", pk_TYPE_Package);
    ASSERT_TRUE(pPackage);
    JnObj* pReopened = RyComponentManager::FindObject(pk_TYPE_Field, RyString("Deep"), pPackage);
    ASSERT_TRUE(pReopened);
    RyComField deep(m_pManager, pReopened);
    // The level count is stored in the model and not just in the wrapper, so all 300 levels come
    // back from the file.
    EXPECT_EQ(deep.get_IndirectionCount(), 300);
}
