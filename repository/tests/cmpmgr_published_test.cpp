// Libraries nobody here wrote: published IDL compiled with widl at test time, imported as the
// wizard's entry for a browsed file gives them, compared with what the library declares as
// our reader gives it, and imported again in place.
#include "testsupport/cmpmgr_fixture.h"
#include "repository/tests/saved_model_fixture.h"

#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/tempdir.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rybytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <string>
#include <sys/stat.h>

namespace {
const std::string kPublished = "/usr/include/wine/wine/windows";
const std::string kTypeLibs = TARN_TYPELIB_DIR;

bool fExists(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0;
}

std::string Text(BSTR bstr)
{
    std::string s = bstr ? RyCp1252FromOle(bstr) : std::string();
    SysFreeString(bstr);
    return s;
}

std::string GuidText(REFGUID g)
{
    LPOLESTR psz = nullptr;
    StringFromCLSID(g, &psz);
    std::string s = RyCp1252FromOle(psz);
    CoTaskMemFree(psz);
    return s;
}

// Names of the objects of a type that an object scopes.
std::set<std::string> Scoped(JnObj* pScope, JnObjType* pType)
{
    std::set<std::string> names;
    for (JnObjectChain* p = pScope ? pScope->pkGetScopedChain() : nullptr; p; p = p->pkGetNext())
        if (JnObj* pObj = p->pkGetObj(); pObj && RyCMObjectBase::fIsOfType(pObj, pType))
            names.insert(pObj->pszGetName());
    return names;
}

// What one set holds and the other not: "+name" only in the model, "-name" only declared. A
// name too long for the model is cut and numbered there, so long names compare by their first
// 29 characters.
std::string Difference(const std::set<std::string>& model, const std::set<std::string>& declared)
{
    auto cut = [](const std::set<std::string>& names) {
        std::set<std::string> out;
        for (const std::string& str : names) out.insert(str.size() >= 32 ? str.substr(0, 29) : str);
        return out;
    };
    const std::set<std::string> m = cut(model), d = cut(declared);
    std::string s;
    for (const std::string& str : m)
        if (!d.count(str)) s += " +" + str;
    for (const std::string& str : d)
        if (!m.count(str)) s += " -" + str;
    return s;
}

bool fHasTriple(JnObj* pObj, JnVerb* pVerb)
{
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext())
        if (t->pkGetVerb() == pVerb && t->fIsVisible(0, nullptr)) return true;
    return false;
}

// What a library declares, read by our reader: its types by kind, and for each interface
// the type its plain property accessors give (the get or put accessor's value, one pointer
// level removed for get) where that type is a base type.
struct Declared {
    std::string strName, strVersion, strLibId;
    std::set<std::string> interfaces, coclasses, fields;
    std::map<std::string, std::map<std::string, VARTYPE>> plainProperties;
    int cFuncs = 0;
};

bool fBaseType(VARTYPE vt)
{
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_VARIANT:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: return true;
    default: return false;
    }
}

Declared Declarations(ITypeLib* pLib)
{
    Declared d;
    TLIBATTR* pAttr = nullptr;
    EXPECT_EQ(pLib->GetLibAttr(&pAttr), S_OK);
    if (pAttr) {
        d.strVersion = std::to_string(pAttr->wMajorVerNum) + "." + std::to_string(pAttr->wMinorVerNum);
        d.strLibId = GuidText(pAttr->guid);
        pLib->ReleaseTLibAttr(pAttr);
    }
    BSTR bstr = nullptr;
    pLib->GetDocumentation(-1, &bstr, nullptr, nullptr, nullptr);
    d.strName = Text(bstr);
    std::map<std::string, std::set<std::string>> mixed;
    for (UINT i = 0; i < pLib->GetTypeInfoCount(); ++i) {
        CComPtr<ITypeInfo> pInfo;
        if (pLib->GetTypeInfo(i, &pInfo) != S_OK) continue;
        TYPEATTR* pType = nullptr;
        if (pInfo->GetTypeAttr(&pType) != S_OK) continue;
        pLib->GetDocumentation(static_cast<INT>(i), &bstr, nullptr, nullptr, nullptr);
        std::string strType = Text(bstr);
        if (pType->typekind == TKIND_COCLASS) d.coclasses.insert(strType);
        if (pType->typekind == TKIND_RECORD || pType->typekind == TKIND_UNION || pType->typekind == TKIND_ENUM)
            d.fields.insert(strType);
        if (pType->typekind == TKIND_INTERFACE || pType->typekind == TKIND_DISPATCH) {
            d.interfaces.insert(strType);
            // A dual interface's members as its vtable gives them.
            CComPtr<ITypeInfo> pMembers = pInfo;
            HREFTYPE h = 0;
            if ((pType->wTypeFlags & TYPEFLAG_FDUAL) &&
                pInfo->GetRefTypeOfImplType(static_cast<UINT>(-1), &h) == S_OK) {
                CComPtr<ITypeInfo> pVtable;
                if (pInfo->GetRefTypeInfo(h, &pVtable) == S_OK) pMembers = pVtable;
            }
            TYPEATTR* pMemberAttr = nullptr;
            UINT cFuncs = 0;
            if (pMembers->GetTypeAttr(&pMemberAttr) == S_OK) {
                cFuncs = pMemberAttr->cFuncs;
                pMembers->ReleaseTypeAttr(pMemberAttr);
            }
            bool fDispatch = pType->typekind == TKIND_DISPATCH;
            for (UINT k = 0; k < cFuncs; ++k) {
                FUNCDESC* f = nullptr;
                if (pMembers->GetFuncDesc(k, &f) != S_OK) continue;
                ++d.cFuncs;
                bool fPlain = (f->invkind == INVOKE_PROPERTYGET || f->invkind == INVOKE_PROPERTYPUT) &&
                              f->cParams <= 1 && f->elemdescFunc.tdesc.vt == VT_HRESULT &&
                              !(f->wFuncFlags & FUNCFLAG_FRESTRICTED) && (fDispatch || f->cParams == 1);
                if (fPlain && f->cParams == 1) {
                    const TYPEDESC* t = &f->lprgelemdescParam[0].tdesc;
                    if (f->invkind == INVOKE_PROPERTYGET && t->vt == VT_PTR) t = t->lptdesc;
                    // A Variant put by reference is a Variant property all the same.
                    if (t->vt == VT_PTR && t->lptdesc && t->lptdesc->vt == VT_VARIANT) t = t->lptdesc;
                    BSTR bstrMember = nullptr;
                    pMembers->GetDocumentation(f->memid, &bstrMember, nullptr, nullptr, nullptr);
                    // Accessors that disagree (a value put by reference) type the property
                    // by the pointer rule: only properties whose accessors all take a base
                    // type are compared.
                    std::string strMember = Text(bstrMember);
                    if (!fBaseType(t->vt))
                        mixed[strType].insert(strMember);
                    else
                        d.plainProperties[strType][strMember] = t->vt;
                }
                pMembers->ReleaseFuncDesc(f);
            }
        }
        pInfo->ReleaseTypeAttr(pType);
    }
    for (const auto& [strType, members] : mixed)
        for (const std::string& strMember : members) d.plainProperties[strType].erase(strMember);
    return d;
}

// A saved model file with its save's time stamps made zero, so that two saves of one model
// compare byte for byte: the modification date of each triple record (bytes 55 to 58), the
// modification date of each large property's header (bytes 54 to 57), and the change times and
// the fork time of the store information. Besides them only the store information's surrogate
// counter of the last save is masked: it is no time stamp, but it counts also the objects an
// import made and deleted again before the save, which leave nothing in the file.
std::string WithoutTimeStamps(std::string bytes)
{
    auto* pb = reinterpret_cast<uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    auto zero = [&](size_t at, size_t len) {
        if (at + len <= n) std::memset(pb + at, 0, len);
    };
    if (n < static_cast<size_t>(JnMDLFile::kHeaderLen)) return bytes;
    // The store information's change time of the high tide and of the last update, and its fork time.
    for (size_t at : {7039u, 7047u, 7059u}) zero(JnMDLFile::kInfoOff + at, 4);
    zero(JnMDLFile::kInfoOff + 7051, 4);
    auto zone = [&](int iZone, uint32_t& uStart, uint32_t& uEnd) {
        const size_t at = JnMDLFile::kDirOff + static_cast<size_t>(JnMDLFile::kDirEntryLen) * iZone;
        uStart = RyGetLE32(pb + at);
        uEnd = RyGetLE32(pb + at + 4);
        if (uEnd > n || uStart > uEnd) uStart = uEnd = 0;
    };
    uint32_t uStart = 0, uEnd = 0;
    zone(ZN_OBJECTS, uStart, uEnd);
    for (size_t at = uStart; at + JnObjRecord::kRecordLen <= uEnd; at += JnObjRecord::kRecordLen)
        if (RyGetLE16(pb + at) == RT_TRIPLE) zero(at + 55, 4);
    zone(ZN_LARGEPROPS, uStart, uEnd);
    for (size_t at = uStart; at + LoadProp::kLen <= uEnd; at += LoadProp::kLen + RyGetLE32(pb + at + 34))
        zero(at + 54, 4);
    return bytes;
}

// The stored objects and the stored triples in memory, saved or not.
std::pair<int, int> StoredCounts()
{
    std::pair<int, int> counts;
    for (JnObjType* pType : JnAppMetaData()->rkTypes())
        for (JnObj* pObj : pType->Objects().Elements())
            if (pObj->fIsStored()) ++(pType->fIsTriple() ? counts.second : counts.first);
    return counts;
}

struct Library {
    const char* pszIdl;
    const char* pszKind;
};

void PrintTo(const Library& lib, std::ostream* pOut) { *pOut << lib.pszIdl << " (" << lib.pszKind << ")"; }
} // namespace

class CmPublishedTest : public CmpMgrTest, public ::testing::WithParamInterface<Library> {
protected:
    void SetUp() override
    {
        m_strIdl = kPublished + "/" + GetParam().pszIdl + ".idl";
        if (!fExists(m_strIdl)) GTEST_SKIP() << m_strIdl << " is missing: the published IDL comes with libwine-dev";
        CmpMgrTest::SetUp();
        m_pAdmin = new JnUser("Admin", "", 77, -1);
        meta().Users().Add(m_pAdmin, m_pAdmin->iGetId());
        ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
        WriteFileBytes(m_libs.File("stdole2.tlb"), ReadFileBytes(kTypeLibs + "/stdole2.tlb"));
        m_strTlb = m_libs.File(std::string(GetParam().pszIdl) + ".tlb");
        std::string strCommand = "cd '" + m_libs.path() + "' && '" + TARN_WIDL + "' -t -I '" + kPublished + "' -L '" +
                                 m_libs.path() + "' -o '" + m_strTlb + "' '" + m_strIdl + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        m_pStore = std::make_unique<RyTypeLibStore>(RyTypeLibSources{{m_libs.path()}, {}});
        CComPtr<ITypeLib> pLib;
        ASSERT_EQ(m_pStore->LoadTypeLib(RyOleFromCp1252(m_strTlb.c_str()).c_str(), &pLib), S_OK);
        m_declared = Declarations(pLib);
    }
    void TearDown() override
    {
        if (m_pStore) CmpMgrTest::TearDown();
    }

    HRESULT Import()
    {
        RyCOMImport import(*m_pStore);
        RyPkgNameArray names;
        import.SetPkgArr(&names);
        HRESULT hr =
            import
                .ImportTypeLib(nullptr, m_pManager, RyString(m_declared.strName.c_str()), RyString(m_strTlb.c_str()),
                               RyString(m_declared.strVersion.c_str()), RyString("0"),
                               RyString(m_declared.strLibId.c_str()), RyString(), RyPackage::eWinC, 0)
                .hr;
        for (RyString* p : names) delete p;
        return hr;
    }

    // The model as saved: what it holds as text, and the size of its file; the file's bytes
    // are kept.
    std::string Saved()
    {
        const std::string strFile = m_libs.File("model" + std::to_string(++m_nSaves) + ".mdl");
        JnOSFile target(strFile.c_str());
        EXPECT_TRUE(mdl().fSave(target, 1, 0)) << strFile;
        m_strFileBytes = ReadFileBytes(strFile);
        return DescribeModel(mdl(), meta(), true) + "\nfile of " + std::to_string(m_strFileBytes.size());
    }

    std::string m_strIdl, m_strTlb;
    TempDir m_libs;
    std::unique_ptr<RyTypeLibStore> m_pStore;
    Declared m_declared;
    JnUser* m_pAdmin = nullptr;
    int m_nSaves = 0;
    std::string m_strFileBytes;
};

TEST_P(CmPublishedTest, ImportsAsDeclaredAndAgainInPlace)
{
    ASSERT_EQ(Import(), 0);
    RyString strPackage;
    strPackage.Format("%s%s", m_declared.strName.c_str(),
                      m_declared.strVersion.substr(0, m_declared.strVersion.find('.')).c_str());
    strPackage += m_declared.strVersion.substr(m_declared.strVersion.find('.') + 1).c_str();
    JnObj* pPackage = RyComponentManager::FindObject(pk_TYPE_Package, strPackage, nullptr);
    ASSERT_TRUE(pPackage) << strPackage.str();
    EXPECT_EQ(Difference(Scoped(pPackage, pk_TYPE_Interface), m_declared.interfaces), "");
    EXPECT_EQ(Difference(Scoped(pPackage, pk_TYPE_Component), m_declared.coclasses), "");
    // Records, unions and enumerations are fields of the package (among the fields it makes).
    std::string strMissing = Difference(Scoped(pPackage, pk_TYPE_Field), m_declared.fields);
    EXPECT_EQ(strMissing.find(" -"), std::string::npos) << strMissing;

    // A property of a base type is of its system field, whichever accessor came first.
    int cChecked = 0;
    std::set<std::string> checked;
    for (const auto& [strInterface, properties] : m_declared.plainProperties) {
        JnObj* pInterface = RyComponentManager::FindObject(pk_TYPE_Interface, RyString(strInterface.c_str()), pPackage);
        ASSERT_TRUE(pInterface) << strInterface;
        for (const auto& [strProperty, vt] : properties) {
            JnObj* pField = RyComponentManager::FindObject(pk_TYPE_Field, RyString(strProperty.c_str()), pInterface);
            if (!pField) continue; // made into methods, or a base interface's
            RyCMFldbase field(m_pManager, pField);
            JnObj* pIs = field.get_FldIsFld();
            EXPECT_EQ(pIs, RyComponentManager::GetSysField(vt, nullptr))
                << strInterface << "." << strProperty << " is " << (pIs ? pIs->pszGetName() : "nothing");
            EXPECT_FALSE(fHasTriple(pField, pk_VERB_FldReferenceFld) || fHasTriple(pField, pk_VERB_FldReferenceInt) ||
                         fHasTriple(pField, pk_VERB_FldReferenceCom))
                << strInterface << "." << strProperty << " references an object";
            ++cChecked;
            checked.insert(strInterface + "." + strProperty);
        }
    }
    EXPECT_GT(cChecked, 0);
    // The Variant values put by reference are among them, of the Variant system field.
    if (std::string(GetParam().pszIdl) == "wbemdisp") {
        for (const char* psz : {"ISWbemNamedValue.Value", "ISWbemQualifier.Value", "ISWbemProperty.Value"})
            EXPECT_TRUE(checked.count(psz)) << psz;
    }

    const std::string strFirst = Saved();
    const std::string strFirstFile = WithoutTimeStamps(m_strFileBytes);
    const std::pair<int, int> first = StoredCounts();
    // Again in place, under a host that refuses every deletion, as a program on the public
    // headers may: what the import made and took away again is its own to take.
    cb().canDeleteObjects = [](JnContainer<JnObj>*, Window*) { return 0; };
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(Saved(), strFirst) << "imported again";
    EXPECT_EQ(StoredCounts(), first) << "objects and triples in memory, imported again";
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(Saved(), strFirst) << "imported a third time";
    EXPECT_EQ(StoredCounts(), first) << "objects and triples in memory, imported a third time";
    const std::string strThirdFile = WithoutTimeStamps(m_strFileBytes);
    ASSERT_EQ(strThirdFile.size(), strFirstFile.size());
    size_t at = 0;
    while (at < strFirstFile.size() && strFirstFile[at] == strThirdFile[at]) ++at;
    EXPECT_EQ(at, strFirstFile.size()) << "the files of the first and the third import differ at byte " << at;
}

namespace {
// The library in two versions of one identity: the second adds Scale to IShape.
const char* const kShapes[] = {R"(import "oaidl.idl";
[uuid(5E7A0009-0000-4000-8000-000000000001), version(1.0)]
library Shapes
{
    importlib("stdole2.tlb");
    [uuid(5E7A0009-0000-4000-8000-000000000002), dual, oleautomation]
    interface IShape : IDispatch
    {
        [id(1)] HRESULT Draw([in] long x, [in] long y);
        [id(2)] HRESULT Erase([in] long x);
        [id(3)] HRESULT Move([in] long dx, [in] long dy);
        [id(4), propget] HRESULT Name([out, retval] BSTR* p);
        [id(4), propput] HRESULT Name([in] BSTR p);
    };
    [uuid(5E7A0009-0000-4000-8000-000000000003), dual, oleautomation]
    interface IPen : IDispatch
    {
        [id(1)] HRESULT Width([in] long w);
    };
    [uuid(5E7A0009-0000-4000-8000-000000000004)]
    coclass Canvas
    {
        [default] interface IShape;
    };
};
)",
                               R"(import "oaidl.idl";
[uuid(5E7A0009-0000-4000-8000-000000000001), version(1.0)]
library Shapes
{
    importlib("stdole2.tlb");
    [uuid(5E7A0009-0000-4000-8000-000000000002), dual, oleautomation]
    interface IShape : IDispatch
    {
        [id(1)] HRESULT Draw([in] long x, [in] long y);
        [id(2)] HRESULT Erase([in] long x);
        [id(3)] HRESULT Move([in] long dx, [in] long dy);
        [id(4), propget] HRESULT Name([out, retval] BSTR* p);
        [id(4), propput] HRESULT Name([in] BSTR p);
        [id(5)] HRESULT Scale([in] double f);
    };
    [uuid(5E7A0009-0000-4000-8000-000000000003), dual, oleautomation]
    interface IPen : IDispatch
    {
        [id(1)] HRESULT Width([in] long w);
    };
    [uuid(5E7A0009-0000-4000-8000-000000000004)]
    coclass Canvas
    {
        [default] interface IShape;
    };
};
)"};

std::string PathOf(JnObj* pObj)
{
    if (!pObj) return "?";
    if (pObj->fIsTriple()) {
        auto* t = static_cast<JnTriple*>(pObj);
        return PathOf(t->pobjGetSource()) + " " + t->pkGetVerb()->pszGetName() + " " + PathOf(t->pobjGetTarget());
    }
    return pObj->pobjGetScope() ? PathOf(pObj->pobjGetScope()) + "/" + pObj->pszGetName() : pObj->pszGetName();
}

// Every object the package scopes, at any depth, and every stored triple from them and from
// the triples on them, as lines of names.
std::set<std::string> PackageLines(JnObj* pPackage)
{
    std::set<std::string> lines;
    auto triples = [&](auto& self, JnObj* pSource) -> void {
        for (JnTriple* t = pSource->pkGetTriples(); t; t = t->pkNext())
            if (t->fIsStored() && t->fIsVisible(0, nullptr)) {
                lines.insert(PathOf(t));
                self(self, t);
            }
    };
    auto objects = [&](auto& self, JnObj* pObj) -> void {
        if (!pObj->fIsStored()) return;
        lines.insert(PathOf(pObj));
        triples(triples, pObj);
        for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext())
            if (p->pkGetObj()) self(self, p->pkGetObj());
    };
    if (pPackage) objects(objects, pPackage);
    return lines;
}
} // namespace

class CmChangedLibraryTest : public CmpMgrTest {
protected:
    void SetUp() override
    {
        if (!fExists(kPublished + "/oaidl.idl")) GTEST_SKIP() << "oaidl.idl comes with libwine-dev";
        CmpMgrTest::SetUp();
        m_pAdmin = new JnUser("Admin", "", 77, -1);
        meta().Users().Add(m_pAdmin, m_pAdmin->iGetId());
        ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
        WriteFileBytes(m_libs.File("stdole2.tlb"), ReadFileBytes(kTypeLibs + "/stdole2.tlb"));
        m_fSetUp = true;
    }
    void TearDown() override
    {
        if (m_fSetUp) CmpMgrTest::TearDown();
    }

    // Compiles the version and imports it as the wizard would.
    void Import(int iVersion) { ImportVariant(kShapes[iVersion]); }
    // A text compiled before is imported from the same library bytes, whose custom data hold
    // the time of the compile.
    void ImportVariant(const std::string& strText)
    {
        const std::string strBase = "shapes" + std::to_string(++m_nVariants);
        const std::string strIdl = m_libs.File(strBase + ".idl");
        const std::string strTlb = m_libs.File(strBase + ".tlb");
        if (auto it = m_compiled.find(strText); it != m_compiled.end()) {
            WriteFileBytes(strTlb, it->second);
        } else {
            WriteFileBytes(strIdl, strText);
            std::string strCommand = "cd '" + m_libs.path() + "' && '" + TARN_WIDL + "' -t -I '" + kPublished +
                                     "' -L '" + m_libs.path() + "' -o '" + strTlb + "' '" + strIdl +
                                     "' >/dev/null 2>&1";
            ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
            m_compiled[strText] = ReadFileBytes(strTlb);
        }
        RyTypeLibStore store(RyTypeLibSources{{m_libs.path()}, {}});
        RyCOMImport import(store);
        RyPkgNameArray names;
        import.SetPkgArr(&names);
        EXPECT_EQ(import
                      .ImportTypeLib(nullptr, m_pManager, RyString("Shapes"), RyString(strTlb.c_str()), RyString("1.0"),
                                     RyString("0"), RyString("{5E7A0009-0000-4000-8000-000000000001}"), RyString(),
                                     RyPackage::eWinC, 0)
                      .hr,
                  0);
        for (RyString* p : names) delete p;
        // The folder holds one library of the identity at a time: the store registers what it finds.
        std::remove(strTlb.c_str());
    }

    TempDir m_libs;
    JnUser* m_pAdmin = nullptr;
    bool m_fSetUp = false;
    int m_nVariants = 0;
    std::map<std::string, std::string> m_compiled;
};

// Imported over the first version, the second adds the method it adds and changes nothing
// else of the package; imported once more, it changes nothing.
TEST_F(CmChangedLibraryTest, AMethodAddedToTheLibraryIsAllThatChanges)
{
    Import(0);
    JnObj* pPackage = RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr);
    ASSERT_TRUE(pPackage);
    const std::set<std::string> first = PackageLines(pPackage);
    Import(1);
    ASSERT_EQ(RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr), pPackage);
    const std::set<std::string> second = PackageLines(pPackage);
    const std::string strScale = "Shapes10/IShape/Scale";
    for (const std::string& str : first) EXPECT_TRUE(second.count(str)) << "lost: " << str;
    int cGained = 0;
    for (const std::string& str : second)
        if (!first.count(str)) {
            EXPECT_NE(str.find(strScale), std::string::npos) << "gained: " << str;
            ++cGained;
        }
    EXPECT_TRUE(second.count(strScale)) << "no Scale";
    EXPECT_TRUE(second.count(strScale + "/f FldIsFld ComSysFields/Double")) << "Scale's parameter is no Double";
    EXPECT_GT(cGained, 2);

    Import(1);
    EXPECT_EQ(PackageLines(pPackage), second);
}

namespace {
// Variants of the first version of Shapes, each with one change.
struct Change {
    const char* pszWhat;
    const char* pszFrom; // the declaration of the first version it replaces
    const char* pszTo;   // empty: removed
    const char* pszPath; // the member whose objects and triples change
    const char* pszGained;
    const char* pszLost;
    const char* pszObjects; // the objects whose records or triples change, by name
};

const Change kChanges[] = {
    {"a method added", "        [id(3)] HRESULT Move([in] long dx, [in] long dy);\n",
     "        [id(3)] HRESULT Move([in] long dx, [in] long dy);\n        [id(5)] HRESULT Scale([in] double f);\n",
     "Shapes10/IShape/Scale", "Shapes10/IShape/Scale/f FldIsFld ComSysFields/Double", "", "Scale f"},
    {"a method removed", "        [id(2)] HRESULT Erase([in] long x);\n", "", "Shapes10/IShape/Erase", "",
     "Shapes10/IShape IntMethodFnc Shapes10/IShape/Erase", "Erase x"},
    {"a parameter's type changed", "[in] long dx, [in] long dy", "[in] long dx, [in] double dy",
     "Shapes10/IShape/Move/dy", "Shapes10/IShape/Move/dy FldIsFld ComSysFields/Double",
     "Shapes10/IShape/Move/dy FldIsFld ComSysFields/Long", "dy"},
    {"a parameter removed", "[in] long dx, [in] long dy", "[in] long dx", "Shapes10/IShape/Move/dy", "",
     "Shapes10/IShape/Move FncFieldFld Shapes10/IShape/Move/dy", "Move"},
    {"an interface removed",
     "    [uuid(5E7A0009-0000-4000-8000-000000000003), dual, oleautomation]\n    interface IPen : IDispatch\n"
     "    {\n        [id(1)] HRESULT Width([in] long w);\n    };\n",
     "", "Shapes10/IPen", "", "Shapes10 PkgInterfaceInt Shapes10/IPen", "Shapes10"},
    {"a component removed",
     "    [uuid(5E7A0009-0000-4000-8000-000000000004)]\n    coclass Canvas\n    {\n"
     "        [default] interface IShape;\n    };\n",
     "", "Shapes10/Canvas", "", "Shapes10 PkgComponentCom Shapes10/Canvas", "Shapes10"},
};

void PrintTo(const Change& change, std::ostream* pOut) { *pOut << change.pszWhat; }

// The model's objects as the saved-model text gives them, one block an object (its record,
// scope and triples), by the object's name and surrogate.
std::map<std::string, std::string> ObjectBlocks(const std::string& strModel)
{
    std::map<std::string, std::string> blocks;
    std::string strKey;
    size_t at = 0;
    while (at < strModel.size()) {
        size_t end = strModel.find('\n', at);
        if (end == std::string::npos) end = strModel.size();
        const std::string strLine = strModel.substr(at, end - at);
        at = end + 1;
        if (strLine.rfind("table", 0) == 0) break;
        if (!strLine.empty() && strLine[0] != ' ') {
            strKey = strLine;
            blocks[strKey];
        } else if (!strKey.empty()) {
            blocks[strKey] += strLine + "\n";
        }
    }
    return blocks;
}
} // namespace

class CmLibraryChangeTest : public CmChangedLibraryTest, public ::testing::WithParamInterface<Change> {
protected:
    std::string Variant(const Change& change)
    {
        std::string str = kShapes[0];
        const size_t at = str.find(change.pszFrom);
        EXPECT_NE(at, std::string::npos) << change.pszFrom;
        if (at != std::string::npos) str.replace(at, std::strlen(change.pszFrom), change.pszTo);
        return str;
    }
    std::string Saved()
    {
        const std::string strFile = m_libs.File("model" + std::to_string(++m_nSaves) + ".mdl");
        JnOSFile target(strFile.c_str());
        EXPECT_TRUE(mdl().fSave(target, 1, 0)) << strFile;
        return DescribeModel(mdl(), meta(), true);
    }
    int m_nSaves = 0;
};

// The library changed in one member and imported over the first version changes that
// member's objects and triples and, of the rest of the model, only the interface's own triples
// to it; imported once more, it changes nothing.
TEST_P(CmLibraryChangeTest, ChangesExactlyWhatChanged)
{
    const Change& change = GetParam();
    Import(0);
    JnObj* pPackage = RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr);
    ASSERT_TRUE(pPackage);
    const std::set<std::string> first = PackageLines(pPackage);
    const std::string strFirst = Saved();
    ASSERT_TRUE(first.count(change.pszLost) || !*change.pszLost) << change.pszLost;

    // The package now belongs to "Admin", who logs in with the same rights and imports the
    // changed library.
    for (JnBasicObject* pGroup : m_pUser->VerbGroups()) m_pAdmin->VerbGroups().Add(static_cast<JnVerbGroup*>(pGroup));
    for (JnLevel* pLevel : m_apLevel) pLevel->AddUser(m_pAdmin);
    mdl().SetCurrentUser(m_pAdmin->iGetId());
    mdl().SetCurrentVersion(kOwn, m_pVersion->iGetId(), m_apLevel[1]->iGetId());
    cb().messages.clear();
    ImportVariant(Variant(change));
    EXPECT_EQ(cb().messages.size(), 0u) << cb().messages.front().strText;
    ASSERT_EQ(RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr), pPackage);
    const std::set<std::string> second = PackageLines(pPackage);
    const std::string strPath = change.pszPath;
    for (const std::string& str : first)
        EXPECT_TRUE(second.count(str) || str.find(strPath) != std::string::npos) << "lost: " << str;
    for (const std::string& str : second)
        EXPECT_TRUE(first.count(str) || str.find(strPath) != std::string::npos) << "gained: " << str;
    EXPECT_TRUE(!*change.pszGained || second.count(change.pszGained)) << change.pszGained;
    EXPECT_TRUE(!*change.pszLost || !second.count(change.pszLost)) << change.pszLost;
    const std::string strMember = "Shapes10/IShape IntMethodFnc " + strPath.substr(0, strPath.find('/', 16));
    EXPECT_EQ(second.count(strMember) != 0, *change.pszTo != 0) << strMember;

    // In the saved model every other object keeps its record and its triples; the interface
    // only gains or loses its triples to the member.
    const std::string strSecond = Saved();
    const std::map<std::string, std::string> before = ObjectBlocks(strFirst), after = ObjectBlocks(strSecond);
    int cChanged = 0;
    // The objects that may change: the interface, those named in the change, and the values of
    // the library's custom data that the compiler stamps with the time of the compile.
    auto fChangeable = [&](const std::string& strKey) {
        const std::string strObject = strKey.substr(0, strKey.find(' '));
        return strObject == "IShape" || strObject == "DE77BA63517C11d1A2DA0000F8773CE9" ||
               strObject == "DE77BA65517C11d1A2DA0000F8773CE9" ||
               (" " + std::string(change.pszObjects) + " ").find(" " + strObject + " ") != std::string::npos;
    };
    for (const auto& [strKey, strBlock] : before) {
        auto it = after.find(strKey);
        if (it != after.end() && it->second == strBlock) continue;
        ++cChanged;
        EXPECT_TRUE(fChangeable(strKey)) << "changed or lost: " << strKey << "\n" << strBlock;
    }
    for (const auto& [strKey, strBlock] : after) {
        if (before.count(strKey)) continue;
        ++cChanged;
        EXPECT_TRUE(fChangeable(strKey)) << "gained: " << strKey << "\n" << strBlock;
    }
    EXPECT_GT(cChanged, 0);

    ImportVariant(Variant(change));
    EXPECT_EQ(PackageLines(pPackage), second);
    EXPECT_EQ(Saved(), strSecond) << "imported again";

    // The first version imported once more takes up by name what the change left behind.
    Import(0);
    const std::set<std::string> back = PackageLines(pPackage);
    for (const std::string& str : first) EXPECT_TRUE(back.count(str)) << "not taken up again: " << str;
}

INSTANTIATE_TEST_SUITE_P(Changes, CmLibraryChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(
    Libraries, CmPublishedTest,
    ::testing::Values(Library{"httprequest", "a dual interface"}, Library{"oleacc", "records and enumerations"},
                      Library{"msxml", "dispinterfaces, properties put before get"},
                      Library{"taskschd", "many properties"}, Library{"exdisp", "dispinterfaces of events"},
                      Library{"wbemdisp", "properties put by reference"}, Library{"sapi", "records and long names"},
                      Library{"iads", "records and unions"}),
    [](const auto& info) { return std::string(info.param.pszIdl); });
