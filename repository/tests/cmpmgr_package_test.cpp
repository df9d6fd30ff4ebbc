// Packages and interfaces through their wrappers: properties, imports, interfaces by name,
// typedefs, extended interfaces and custom data; the manager's factory, lookups by name and
// by UUID, package users and the deletion of a package; cycles and unreadable objects.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnmetadata.h"
#include "platform/oleaut/oaregstore.h"
#include "resources/ids/cmpmgr.h"
#include "testsupport/testtypelib.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Keeps the order of the container, so comparing against a list of names checks order and
// duplicates as well as membership.
std::vector<std::string> Names(const JnContainer<JnObj>& c)
{
    std::vector<std::string> out;
    for (JnObj* p : c) out.push_back(p ? p->pszGetName() : "<null>");
    return out;
}

// A null wrapper and a wrapper without an object both become "<null>", so a broken entry shows up
// as a mismatch instead of a crash.
template <class T> std::vector<std::string> WrapperNames(JnContainer<T>& c)
{
    std::vector<std::string> out;
    for (T* p : c) out.push_back(p && p->GetBaseObj() ? p->GetBaseObj()->pszGetName() : "<null>");
    return out;
}

// The return value is dropped because it is 0 for unreadable text too. A mistyped UUID in a test
// therefore ends up as GUID_NULL.
GUID Guid(const char* pszName)
{
    GUID guid{};
    RyCOMImport::FormatRyNameAsGUID(pszName, guid);
    return guid;
}

using Strings = std::vector<std::string>;
} // namespace

class CmPackageTest : public CmpMgrTest {
protected:
    // Stores the kind as the package's type system; a null pszKind leaves it unset so that a test
    // can write its own. The pointer is not for the test to delete: the manager hands out the same
    // wrapper again for the same name.
    RyPackage* NewPackage(const char* pszName, const char* pszKind = "COMWrapper")
    {
        RyPackage* p = m_pManager->get_newPackage(RyString(pszName), nullptr);
        if (p && pszKind) p->CreateTriple(RyString(pszKind), pk_VERB_PkgTypeSys);
        return p;
    }
};

TEST_F(CmPackageTest, PackagePropertiesReadBackAsWritten)
{
    RyPackage* pPackage = NewPackage("Lib", nullptr);
    ASSERT_TRUE(pPackage);
    EXPECT_EQ(m_pManager->get_ExistingPackage(RyString("Lib"), nullptr), pPackage);
    // The name must match in case as well, so "lib" does not find "Lib".
    EXPECT_EQ(m_pManager->get_ExistingPackage(RyString("lib"), nullptr), nullptr);
    // A put returns the stored triple or null. The number 5 is refused, and so is SYS_WIN64
    // further down, while the values put right after them are taken.
    EXPECT_EQ(pPackage->put_TypeSys(static_cast<RyPackage::eComType>(5)), nullptr);
    ASSERT_TRUE(pPackage->put_TypeSys(RyPackage::eCOMConnector));
    EXPECT_EQ(pPackage->get_TypeSys(), RyPackage::eCOMConnector);
    ASSERT_TRUE(pPackage->put_LanguageSys(RyPackage::eWinNTC));
    EXPECT_EQ(pPackage->get_LanguageSys(), RyPackage::eWinNTC);
    EXPECT_EQ(pPackage->put_SysKind(SYS_WIN64), nullptr);
    ASSERT_TRUE(pPackage->put_SysKind(SYS_MAC));
    EXPECT_EQ(pPackage->get_SysKind(), SYS_MAC);
    ASSERT_TRUE(pPackage->put_Version(2, 10));
    unsigned long ulMajor = 0, ulMinor = 0;
    // The version is read back as text and as two numbers. A minor of 10 tells "2.10" from "2.1",
    // which a decimal number could not.
    EXPECT_STREQ(pPackage->get_Version(ulMajor, ulMinor), "2.10");
    EXPECT_EQ(ulMajor, 2u);
    EXPECT_EQ(ulMinor, 10u);
    ASSERT_TRUE(pPackage->put_UUID(RyString("5E7A000100004000800000000000B001")));
    EXPECT_STREQ(pPackage->get_UUID(), "5E7A000100004000800000000000B001");
    // Called without a name, the put falls back on the package's own name.
    ASSERT_TRUE(pPackage->put_FileName());
    EXPECT_STREQ(pPackage->get_FileName(), "Lib");
    ASSERT_TRUE(pPackage->put_Control(1));
    EXPECT_EQ(pPackage->get_Control(), 1);
    EXPECT_EQ(pPackage->get_Restricted(), 0);
    // This has to come first: the next put takes the triple stored here and attaches the file name
    // to it.
    ASSERT_TRUE(pPackage->put_RawInterfaces("Header"));
    EXPECT_TRUE(pPackage->put_RawInterfacesFileName(
        RyCMObjectBase::GetTriple(pPackage->GetBaseObj(), pk_VERB_PkgRawInterfacesSrc, nullptr, 0)));
    EXPECT_STREQ(pPackage->get_RawInterfacesFileName(), "Lib");
    // The text comes as a char array that the caller must free with delete[], and it is a valid
    // empty string, not null, when there is nothing to show.
    std::unique_ptr<char[]> pText(pPackage->get_TLHContents());
    ASSERT_TRUE(pText);
    EXPECT_STREQ(pText.get(), "");
    // A ServiceConnector package has no number and no wrapper of the factory.
    pPackage->CreateTriple(RyString("ServiceConnector"), pk_VERB_PkgTypeSys);
    // The new kind has replaced eCOMConnector, and as it matches no number it reads as eComNone.
    // GetComponentObject goes by the kind and gives nothing, but get_Package below still wraps the
    // object.
    EXPECT_EQ(pPackage->get_TypeSys(), RyPackage::eComNone);
    EXPECT_EQ(RyComponentManager::GetComponentObject(pPackage->GetBaseObj()), nullptr);
    // Unlike get_newPackage and get_ExistingPackage, get_Package gives a wrapper that the caller
    // owns, hence the unique_ptr.
    std::unique_ptr<RyPackage> pWrapped(m_pManager->get_Package(pPackage->GetBaseObj()));
    ASSERT_TRUE(pWrapped);
    std::unique_ptr<RyPackage> pByName(m_pManager->get_Package(RyString("Lib")));
    ASSERT_TRUE(pByName);
    EXPECT_EQ(pByName->GetBaseObj(), pPackage->GetBaseObj());
    EXPECT_EQ(m_pManager->get_Package(RyString()), nullptr);
}

TEST_F(CmPackageTest, ImportsAreListedOnceDeepAndOncePerPath)
{
    RyPackage* pA = NewPackage("A");
    RyPackage* pB = NewPackage("B");
    RyPackage* pC = NewPackage("C");
    // A imports B and C, and B imports C too, so C can be reached along two paths. That is what
    // tells the two kinds of list apart.
    ASSERT_TRUE(pA->put_ImportPkg(pB) && pA->put_ImportPkg(pC) && pB->put_ImportPkg(pC));
    EXPECT_EQ(pA->get_ImportPkgCount(), 2);
    JnContainer<RyPackage> deep;
    // The result is 0 when the list got entries, 1 when there is nothing to list, as for C below,
    // and 2 when the object cannot be read. C is listed once although two paths lead to it.
    EXPECT_EQ(pA->get_ImpPackageListDeep(deep), 0);
    EXPECT_EQ(WrapperNames(deep), (Strings{"B", "C"}));
    deep.FlushData();
    EXPECT_EQ(pC->get_ImpPackageListDeep(deep), 1);
    JnContainer<JnObj> all;
    pA->get_AllImpPackageList(pA->GetBaseObj(), all);
    // This list has an entry for every path: C comes once through B and once as A's own import.
    EXPECT_EQ(Names(all), (Strings{"B", "C", "C"}));
    std::unique_ptr<RyPackage> pImported(pA->get_ImportedPkg(RyString("C")));
    ASSERT_TRUE(pImported);
    EXPECT_EQ(pImported->GetBaseObj(), pC->GetBaseObj());
    EXPECT_EQ(pA->get_ImportedPkg(RyString("c")), nullptr);
    // A cycle back to A ends at the first package listed again.
    ASSERT_TRUE(pC->put_ImportPkg(pA));
    JnContainer<RyPackage> cyclic;
    // A is reached again through C and is listed as its own indirect import. The walk stops there,
    // because B and C are already in the list.
    EXPECT_EQ(pA->get_ImpPackageListDeep(cyclic), 0);
    EXPECT_EQ(WrapperNames(cyclic), (Strings{"B", "C", "A"}));
    cyclic.FlushData();
    // Lists of repository objects are emptied with FlushElems, which leaves the objects alone: the
    // same ones are listed again on the next line. Lists of wrappers use FlushData instead.
    all.FlushElems();
    pA->get_AllImpPackageList(pA->GetBaseObj(), all);
    // With the cycle in place the list per path is the same as before: the package the walk
    // started from is not added.
    EXPECT_EQ(Names(all), (Strings{"B", "C", "C"}));
    // The overload for wrappers puts each one at the head of the list, so B, C, C comes out as C,
    // C, B.
    JnContainer<RyPackage> wrapped;
    pA->get_AllImpPackageList(wrapped);
    EXPECT_EQ(WrapperNames(wrapped), (Strings{"C", "C", "B"})) << "each put ahead";
    wrapped.FlushData();
}

TEST_F(CmPackageTest, InterfacesWithTypedefsVersionsAndExtensions)
{
    RyPackage* pPackage = NewPackage("Lib");
    // The name has 35 characters, over the limit of 32, so the object cannot bear it. The lookup
    // below still finds the interface by the full name it was asked for.
    RyInterface* pShort = pPackage->get_newInterface(RyString("IAnInterfaceWhoseNameIsLongerThan32"));
    RyInterface* pBase = pPackage->get_newInterface(RyString("IBase"));
    ASSERT_TRUE(pShort && pBase);
    EXPECT_EQ(pPackage->get_Interface(RyString("IAnInterfaceWhoseNameIsLongerThan32")), pShort);
    EXPECT_EQ(pPackage->get_Interface(RyString("IBase")), pBase);
    EXPECT_EQ(pPackage->get_Interface(RyString("INone")), nullptr);
    // This interface is made straight in the repository, without a wrapper. It lies in the
    // package's scope, yet get_Interface does not find it and the count stays at 2.
    NewObj("IModelOnly", pk_TYPE_Interface, pPackage->GetBaseObj());
    EXPECT_EQ(pPackage->get_Interface(RyString("IModelOnly")), nullptr);
    EXPECT_EQ(pPackage->get_InterfaceCount(), 2);
    ASSERT_TRUE(pBase->put_Dual(1) && pBase->put_Hidden(1));
    ASSERT_TRUE(pBase->put_UUID(RyString("5E7A000100004000800000000000B005")));
    ASSERT_TRUE(pBase->put_Version(1, 2));
    // A typedef reads what it stands for.
    RyInterface* pAlias = pPackage->get_newInterface(RyString("IAlias"));
    // From here IAlias has no UUID, version or flags of its own; what is read below has to come
    // from IBase.
    ASSERT_TRUE(pAlias && pAlias->put_TypedefInt(pBase->GetBaseObj()));
    // A second wrapper over the same object, made once the typedef is stored, so the answers come
    // from the repository and not from anything kept in pAlias.
    RyInterface alias(m_pManager, pAlias->GetBaseObj());
    EXPECT_TRUE(alias.get_IfTypedefed());
    EXPECT_EQ(alias.get_TypedefOrBaseObj(), pBase->GetBaseObj());
    // Dual is 1 because it was set on IBase. Automation was set on neither interface and reads 0.
    EXPECT_EQ(alias.get_Dual(), 1);
    EXPECT_EQ(alias.get_Automation(), 0);
    EXPECT_STREQ(alias.get_UUID(), "5E7A000100004000800000000000B005");
    EXPECT_STREQ(alias.get_Version(), "1.2");
    std::unique_ptr<RyInterface> pTypedef(alias.get_TypedefInt());
    ASSERT_TRUE(pTypedef);
    EXPECT_EQ(pTypedef->GetBaseObj(), pBase->GetBaseObj());
    // IAlias was not marked hidden itself. The static check follows the typedef to IBase, which
    // was.
    EXPECT_EQ(RyComponentManager::IsHiddenIFace(pAlias->GetBaseObj()), 1);
    // Extensions: C extends B extends A, and B extends IDispatch.
    JnObj* pPkg = pPackage->GetBaseObj();
    RyInterface a(m_pManager, NewObj("A", pk_TYPE_Interface, pPkg));
    RyInterface b(m_pManager, NewObj("B", pk_TYPE_Interface, pPkg));
    RyInterface c(m_pManager, NewObj("C", pk_TYPE_Interface, pPkg));
    RyInterface dispatch(m_pManager, NewObj("IDispatch", pk_TYPE_Interface, pPkg));
    // C reaches A and IDispatch through B alone, so the walks below can tell a direct extension
    // from an indirect one.
    ASSERT_TRUE(c.put_ExtendsInt(&b) && b.put_ExtendsInt(&a) && b.put_ExtendsInt(&dispatch));
    JnContainer<JnObj> out;
    // With the last argument 0, IDispatch is left out. An inherited interface comes before the one
    // that extends it: A, then B.
    c.GetAllExtendedInts(c.GetBaseObj(), out, 0);
    EXPECT_EQ(Names(out), (Strings{"A", "B"}));
    out.FlushElems();
    // With the last argument 1, IDispatch is kept when the interface asked about extends it
    // directly, as B does.
    b.GetAllExtendedInts(b.GetBaseObj(), out, 1);
    EXPECT_EQ(Names(out), (Strings{"A", "IDispatch"}));
    out.FlushElems();
    c.GetAllExtendedInts(c.GetBaseObj(), out, 1);
    EXPECT_EQ(Names(out), (Strings{"A", "B"})) << "an IDispatch further up never stays";
    // Extending is inheriting: the collection reads the inherited extensions too.
    EXPECT_EQ(c.get_ExtendsIntCount(), 3);
}

TEST_F(CmPackageTest, CustomDataOfAFixtureReadsBackAndAFailingValueStops)
{
    RyTypeLibStore store{RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {}}};
    ITypeLib* pLib = nullptr;
    std::string strPath = std::string(TARN_TYPELIB_FIXTURES) + "/widgets.tlb";
    ASSERT_EQ(store.LoadTypeLib(RyOleFromCp1252(strPath.c_str()).c_str(), &pLib), S_OK);
    RyPackage* pPackage = NewPackage("Widgets");
    ITypeLib2* pLib2 = nullptr;
    // The reference gained here goes to put_CustData, and the test does not release it. That is
    // why QueryInterface runs again before each of the next two puts: pLib2 must not be used once
    // it has been handed over.
    ASSERT_EQ(pLib->QueryInterface(IID_ITypeLib2, reinterpret_cast<void**>(&pLib2)), S_OK);
    EXPECT_EQ(pPackage->put_CustData(pLib2), S_OK);
    EXPECT_STREQ(pPackage->get_CustData(Guid("5E7A000100004000800000000000C001")), "library datum");
    // A key that is not stored reads as an empty text, not as null.
    EXPECT_STREQ(pPackage->get_CustData(Guid("5E7A000100004000800000000000C0FF")), "");
    JnContainer<GUID> keys;
    EXPECT_EQ(pPackage->get_CustDataList(keys), 0);
    bool fListed = false;
    // Looks for one key and leaves open which others the library carries. FlushData then frees the
    // GUIDs, which the list holds as pointers.
    for (GUID* p : keys) fListed = fListed || *p == Guid("5E7A000100004000800000000000C001");
    EXPECT_TRUE(fListed);
    keys.FlushData();
    ASSERT_EQ(pLib->QueryInterface(IID_ITypeLib2, reinterpret_cast<void**>(&pLib2)), S_OK);
    EXPECT_TRUE(pPackage->put_HelpStringContext(pLib2));
    EXPECT_STREQ(pPackage->get_HelpStringContext(), "43");
    ASSERT_EQ(pLib->QueryInterface(IID_ITypeLib2, reinterpret_cast<void**>(&pLib2)), S_OK);
    EXPECT_TRUE(pPackage->put_HelpStringDllLbl(pLib2));
    EXPECT_STREQ(pPackage->get_HelpStringDllLbl(), "widgethelp.dll");
    // The interface's custom data: a number.
    ITypeInfo* pWidget = nullptr;
    // Stops at the first match and keeps its reference, so pWidget is released further down. Types
    // that do not match are released at once.
    for (UINT i = 0; i < pLib->GetTypeInfoCount() && !pWidget; ++i) {
        ITypeInfo* pInfo = nullptr;
        BSTR bstr = nullptr;
        pLib->GetTypeInfo(i, &pInfo);
        pInfo->GetDocumentation(MEMBERID_NIL, &bstr, nullptr, nullptr, nullptr);
        if (RyCp1252FromOle(bstr) == "IWidget")
            pWidget = pInfo;
        else
            pInfo->Release();
        SysFreeString(bstr);
    }
    ASSERT_TRUE(pWidget);
    RyInterface* pInterface = pPackage->get_newInterface(RyString("IWidget"));
    EXPECT_EQ(pInterface->put_CustData(pWidget), S_OK);
    // The datum is a number in the type library but is stored as text, so 12 reads back as "12".
    EXPECT_STREQ(pInterface->get_CustData(Guid("5E7A000100004000800000000000C002")), "12");
    pWidget->Release();
    // A double whose custom data fails to read, and values that will not convert.
    TestTypeLibFaults faults;
    faults.calls = {"ITypeLib2::GetAllCustData"};
    // Chooses the error that the double returns, so the check below can tell that put_CustData
    // passes on that very code.
    faults.hr = E_OUTOFMEMORY;
    RyPackage* pFailing = NewPackage("Failing");
    EXPECT_EQ(pFailing->put_CustData(NewTestTypeLib(pLib, faults)), E_OUTOFMEMORY);
    // The result 1 means an empty list: the read failed before anything was stored.
    EXPECT_EQ(pFailing->get_CustDataList(keys), 1);
    pLib->Release();
}

TEST_F(CmPackageTest, AValueThatWillNotConvertStopsTheLoopKeepingWhatCameBefore)
{
    RyPackage* pPackage = NewPackage("Lib");
    CUSTDATAITEM items[3] = {};
    items[0].guid = Guid("5E7A0001000040008000000000000001");
    items[0].varValue.vt = VT_I4;
    items[0].varValue.lVal = 5;
    items[1].guid = Guid("5E7A0001000040008000000000000002");
    // An interface pointer has no text form, so converting this item fails. It sits in the middle
    // to show what happens to the item before it and to the one after it.
    items[1].varValue.vt = VT_UNKNOWN;
    items[2].guid = Guid("5E7A0001000040008000000000000003");
    items[2].varValue.vt = VT_I4;
    CUSTDATA data{3, items};
    // The using declarations make PutCustData public and take over the constructors, so the test
    // can pass in a CUSTDATA built by hand instead of a type library.
    class Stored : public RyCMObjectBase {
    public:
        using RyCMObjectBase::PutCustData;
        using RyCMObjectBase::RyCMObjectBase;
    } stored(m_pManager, pPackage->GetBaseObj());
    EXPECT_EQ(
        stored.PutCustData(data, pk_VERB_PkgCustDataUUIDVal, pPackage->GetBaseObj(), pPackage->GetBaseObj(), nullptr),
        DISP_E_TYPEMISMATCH);
    EXPECT_STREQ(pPackage->get_CustData(items[0].guid), "5");
    // Two targets for three items: the entry of the second item is there although its value did
    // not convert, and the loop ended before the third. So an entry does not prove that a value
    // was stored.
    EXPECT_EQ(Targets(pPackage->GetBaseObj(), pk_VERB_PkgCustDataUUIDVal).size(), 2u);
    EXPECT_STREQ(pPackage->get_CustData(items[2].guid), "");
}

TEST_F(CmPackageTest, LookupsByNameGoThroughImports)
{
    RyPackage* pA = NewPackage("A");
    RyPackage* pB = NewPackage("B");
    RyPackage* pC = NewPackage("C");
    // The imports form a ring, A to B to C and back to A, so any lookup below could go round for
    // ever if it did not remember where it had been.
    ASSERT_TRUE(pA->put_ImportPkg(pB) && pB->put_ImportPkg(pC) && pC->put_ImportPkg(pA));
    JnObj* pDeep = NewObj("IDeep", pk_TYPE_Interface, pC->GetBaseObj());
    JnObj* pField = NewObj("Shared", pk_TYPE_Field, pC->GetBaseObj());
    JnObj* pComponent = NewObj("Thing", pk_TYPE_Component, pB->GetBaseObj());
    ASSERT_TRUE(pDeep && pField && pComponent);
    // IDeep lies two imports away from A, so it is found through B and then C.
    EXPECT_EQ(RyComponentManager::GetInterfaceObj(RyString("IDeep"), pA->GetBaseObj()), pDeep);
    EXPECT_EQ(RyComponentManager::GetFieldObj(RyString("Shared"), pA->GetBaseObj()), pField);
    // From C the way to B leads through A, that is, over the import that closes the ring.
    EXPECT_EQ(RyComponentManager::GetComponentObj(RyString("Thing"), pC->GetBaseObj()), pComponent);
    // A name that exists nowhere makes the lookup visit the whole ring, and it must still end with
    // null.
    EXPECT_EQ(RyComponentManager::GetInterfaceObj(RyString("INone"), pA->GetBaseObj()), nullptr);
    EXPECT_EQ(RyComponentManager::GetFieldObj(RyString("None"), pA->GetBaseObj()), nullptr);
    // Without a package a lookup by name finds nothing. The lookups by UUID in the next test
    // differ: there a null package means searching everywhere.
    EXPECT_EQ(RyComponentManager::GetInterfaceObj(RyString("IDeep"), nullptr), nullptr);
    JnContainer<JnObj> scoped;
    RyComponentManager::GetAllScopedRealObjs(pC->GetBaseObj(), scoped);
    // The two are IDeep and Shared. Thing is scoped by B, and imports do not count as scope.
    EXPECT_EQ(Names(scoped).size(), 2u);
}

TEST_F(CmPackageTest, LookupsByUUIDPreferThePackageAndTheLowestSurrogate)
{
    RyPackage* pImport = NewPackage("Base");
    RyPackage* pOwn = NewPackage("Own");
    ASSERT_TRUE(pOwn->put_ImportPkg(pImport));
    const char* pszIid = "5E7A000100004000800000000000B005";
    RyInterface* pInImport = pImport->get_newInterface(RyString("IWidget"));
    RyInterface* pInOwn = pOwn->get_newInterface(RyString("IWidget"));
    // Both interfaces carry the same name and UUID, so the results below depend on where the
    // search starts.
    ASSERT_TRUE(pInImport->put_UUID(RyString(pszIid)) && pInOwn->put_UUID(RyString(pszIid)));
    // Both packages could answer here, as Own imports Base; the package's own interface goes
    // before the imported one.
    EXPECT_EQ(RyComponentManager::GetInterfaceObj(pOwn, Guid(pszIid)), pInOwn->GetBaseObj());
    EXPECT_EQ(RyComponentManager::GetInterfaceObj(pImport, Guid(pszIid)), pInImport->GetBaseObj());
    // The test does not rely on the order in which surrogates are given out; it compares the two
    // and expects the lower one.
    JnObj* pLowest = pInImport->GetBaseObj()->surGetSurrogate() < pInOwn->GetBaseObj()->surGetSurrogate()
                         ? pInImport->GetBaseObj()
                         : pInOwn->GetBaseObj();
    EXPECT_EQ(RyComponentManager::GetInterfaceObj(nullptr, Guid(pszIid)), pLowest) << "the lowest surrogate";
    EXPECT_EQ(RyComponentManager::GetInterfaceObj(pOwn, Guid("5E7A000100004000800000000000B0FF")), nullptr);
    // Packages by LIBID and version, fields by UUID in a package.
    ASSERT_TRUE(pOwn->put_UUID(RyString("5e7a000100004000800000000000b001")) && pOwn->put_Version(2, 10));
    // The UUID was stored in lower case and is found by GUID, so the case of the stored text does
    // not matter. The version has to match exactly: 2.9 does not find 2.10.
    EXPECT_EQ(RyComponentManager::GetPackageObj(Guid("5E7A000100004000800000000000B001"), 2, 10), pOwn->GetBaseObj());
    EXPECT_EQ(RyComponentManager::GetPackageObj(Guid("5E7A000100004000800000000000B001"), 2, 9), nullptr);
    GUID guid{};
    EXPECT_EQ(RyComponentManager::GetUUIDForPkg(pOwn->GetBaseObj(), guid), 1);
    EXPECT_TRUE(guid == Guid("5E7A000100004000800000000000B001"));
    // Without a UUID the call returns 0 and also clears the GUID, which still held Own's value
    // from the call before.
    EXPECT_EQ(RyComponentManager::GetUUIDForPkg(pImport->GetBaseObj(), guid), 0);
    EXPECT_TRUE(guid == GUID_NULL);
    JnObj* pField = NewObj("Point", pk_TYPE_Field, pOwn->GetBaseObj());
    RyCMObjectBase field(m_pManager, pField);
    ASSERT_TRUE(field.CreateTriple(RyString("5E7A000100004000800000000000A002"), pk_VERB_FldUUIDNme));
    EXPECT_EQ(RyComponentManager::GetFieldObj(Guid("5E7A000100004000800000000000A002"), pOwn->GetBaseObj()), pField);
    EXPECT_EQ(RyComponentManager::GetFieldObj(Guid("5E7A000100004000800000000000A002"), nullptr), pField);
    // Own imports Base and not the other way round, so a search from Base does not reach the
    // field.
    EXPECT_EQ(RyComponentManager::GetFieldObj(Guid("5E7A000100004000800000000000A002"), pImport->GetBaseObj()),
              nullptr);
    JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, pOwn->GetBaseObj());
    RyCMObjectBase component(m_pManager, pComponent);
    ASSERT_TRUE(component.CreateTriple(RyString("5E7A000100004000800000000000B009"), pk_VERB_ComUUIDNme));
    EXPECT_EQ(RyComponentManager::GetComponentObj(Guid("5E7A000100004000800000000000B009")), pComponent);
    EXPECT_EQ(RyComponentManager::GetUUIDForComp(pComponent, guid), 1);
    EXPECT_TRUE(guid == Guid("5E7A000100004000800000000000B009"));
}

// Lifts RemoveExistingPkg, which the test could not call from outside, into the public part.
class PackageRemover : public RyComponentManager {
public:
    using RyComponentManagerRepo::RemoveExistingPkg;
};

TEST_F(CmPackageTest, PackageUsersAndRemoval)
{
    RyPackage* pPackage = NewPackage("Lib");
    NewObj("IOne", pk_TYPE_Interface, pPackage->GetBaseObj());
    // An unknown user gives 0 and one message to the callback, and the manager's own count goes up
    // with it.
    EXPECT_EQ(RyComponentManager::ChangePackageUser(pPackage->GetBaseObj(), RyString("Nobody")), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOcmUserNotFound});
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 1);
    EXPECT_TRUE(RyComponentManager::ChangePackageUser(pPackage->GetBaseObj(), RyString(m_pUser->pszGetSimpleName())));
    PackageRemover remover;
    // Removing a package that does not exist also returns 1, just like the successful removal
    // below. The result does not tell whether anything was deleted, so the test ends with a
    // lookup.
    EXPECT_EQ(remover.RemoveExistingPkg(RyString("None"), nullptr), 1);
    // Stands in for the deletion: it gathers each given object and what lies in its scope, marks
    // them as visited and puts them on the model's junk list. Returning 1 lets the removal go on.
    cb().canDeleteObjects = [&](JnContainer<JnObj>* pObjects, Window*) {
        JnContainer<JnObj> all;
        // The objects are collected into a list of their own first, so the marking below does not
        // touch a container that is still being filled.
        for (JnObj* p : *pObjects) {
            all.AddToTail(p);
            RyComponentManager::GetAllScopedRealObjs(p, all);
        }
        for (JnObj* p : all) {
            p->SetVisited();
            mdl().AddToGlobalJunk(p);
        }
        return 1;
    };
    EXPECT_EQ(remover.RemoveExistingPkg(RyString("Lib"), nullptr), 1);
    EXPECT_EQ(pk_TYPE_Package->FindObject("Lib", nullptr, nullptr, -1, 0, 0), nullptr);
}

TEST_F(CmPackageTest, BadObjectsGiveEmptyAnswers)
{
    RyPackage* pPackage = NewPackage("Lib");
    JnObj* pGone = NewObj("Gone", pk_TYPE_Package);
    // Clearing the stored flag makes this object one that cannot be read. The loop gives it and a
    // null pointer to the same calls, and both have to give the same answers apart from the
    // version.
    pGone->SetStored(0);
    for (JnObj* p : {static_cast<JnObj*>(nullptr), pGone}) {
        RyPackage package(m_pManager, p);
        JnContainer<RyPackage> list;
        // The result 2 stands for an object that cannot be read, as against 1 for a package
        // without imports.
        EXPECT_EQ(package.get_ImpPackageList(list), 2);
        EXPECT_EQ(package.get_ImpPackageListDeep(list), 2);
        EXPECT_EQ(package.get_ImportPkgCount(), 0);
        EXPECT_EQ(package.get_ImportPkg(0), nullptr);
        // With an object both missing numbers read as their default "0", giving "0.0". With a null
        // object both parts are empty and the dot alone is left.
        EXPECT_STREQ(package.get_Version(), p ? "0.0" : ".");
        EXPECT_EQ(package.get_Hidden(), 0);
        RyInterface iface(m_pManager, p);
        JnContainer<JnObj> out;
        EXPECT_EQ(iface.GetAllExtendedInts(p, out, 0), 1);
        EXPECT_EQ(out.iGetLength(), 0);
        EXPECT_EQ(RyComponentManager::IsHiddenIFace(p), 0);
        EXPECT_EQ(RyComponentManager::IsEnum(p), 0);
    }
    // Interfaces that extend each other and typedefs in a cycle.
    RyInterface* pX = pPackage->get_newInterface(RyString("IX"));
    RyInterface* pY = pPackage->get_newInterface(RyString("IY"));
    ASSERT_TRUE(pX->put_TypedefInt(pY->GetBaseObj()) && pY->put_TypedefInt(pX->GetBaseObj()));
    // IX and IY stand for each other, so following the typedefs never reaches a real interface.
    // The check has to notice this, end and answer 0.
    EXPECT_EQ(RyComponentManager::IsHiddenIFace(pX->GetBaseObj()), 0);
    pX->put_ExtendsInt(pY);
    pY->put_ExtendsInt(pX);
    JnContainer<JnObj> out;
    pX->GetAllExtendedInts(pX->GetBaseObj(), out, 0);
    // The point is that the walk ends and lists no interface over and over; the bound of one
    // leaves open whether the other interface is listed.
    EXPECT_LE(out.iGetLength(), 1);
}
