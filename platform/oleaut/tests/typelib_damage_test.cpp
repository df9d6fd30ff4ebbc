// Damaged libraries: truncated and mutated copies of each fixture are refused with a code,
// or read into a library whose full walk ends; nothing else.
#include "platform/oleaut/tests/oatestutil.h"
#include "testsupport/tempdir.h"
#include "testsupport/tlbmutate.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Walks a type description to its end; user-defined types are resolved, not entered.
void WalkType(ITypeInfo* p, const TYPEDESC& td, int& steps)
{
    // The recursion has no limit of its own. It ends because a well-formed description ends; one
    // that led back to itself would not return, and that is what walking a damaged library has to
    // rule out.
    ++steps;
    if (td.vt == VT_PTR || td.vt == VT_SAFEARRAY) {
        WalkType(p, *td.lptdesc, steps);
    } else if (td.vt == VT_CARRAY) {
        // Reading each bound touches the whole array, so a dimension count larger than the bounds
        // behind it would be noticed here.
        for (WORD i = 0; i < td.lpadesc->cDims; ++i) steps += td.lpadesc->rgbounds[i].cElements ? 1 : 0;
        WalkType(p, td.lpadesc->tdescElem, steps);
    } else if (td.vt == VT_USERDEFINED) {
        CComPtr<ITypeInfo> pRef;
        // Failure is allowed, as a damaged reference may lead nowhere. The target is not entered
        // because types may refer to each other: a record holding a pointer to its own kind would
        // keep the walk going round.
        if (SUCCEEDED(p->GetRefTypeInfo(td.hreftype, &pRef))) {
            TYPEATTR* a = nullptr;
            if (SUCCEEDED(pRef->GetTypeAttr(&a))) pRef->ReleaseTypeAttr(a);
        }
    }
}

// Uses up cd: the items are freed at the end, so the caller may pass the same structure to the
// next call but must not read it in between.
void WalkCust(CUSTDATA& cd, int& steps)
{
    for (DWORD i = 0; i < cd.cCustData; ++i) {
        VARIANT text;
        VariantInit(&text);
        // The result is ignored, since not every value has a text form. What counts is that the
        // value can be read and cleared.
        VariantChangeType(&text, &cd.prgCustData[i].varValue, 0, VT_BSTR);
        VariantClear(&text);
        ++steps;
    }
    ClearCustData(&cd);
}

// Every call the component manager makes, on every type, member and parameter.
void WalkLibrary(ITypeLib* pLib)
{
    int steps = 0;
    TLIBATTR* la = nullptr;
    // Calls under EXPECT or ASSERT must succeed on a library the loader accepted, damaged or not.
    // Calls under a plain SUCCEEDED may fail because the data they reach can itself be damaged.
    EXPECT_EQ(pLib->GetLibAttr(&la), S_OK);
    pLib->ReleaseTLibAttr(la);
    CComPtr<ITypeLib2> pLib2;
    EXPECT_EQ(pLib->QueryInterface(IID_ITypeLib2, reinterpret_cast<void**>(&pLib2)), S_OK);
    CUSTDATA cd;
    if (SUCCEEDED(pLib2->GetAllCustData(&cd))) WalkCust(cd, steps);
    // -1 asks for the library itself, so its own texts are read along with those of the types.
    for (INT i = -1; i < static_cast<INT>(pLib->GetTypeInfoCount()); ++i) {
        BSTR name = nullptr, doc = nullptr, file = nullptr, doc2 = nullptr, dll = nullptr;
        EXPECT_EQ(pLib->GetDocumentation(i, &name, &doc, nullptr, &file), S_OK);
        EXPECT_EQ(pLib2->GetDocumentation2(i, 0, &doc2, nullptr, &dll), S_OK);
        // SysFreeString accepts null, so texts that are absent need no check.
        for (BSTR b : {name, doc, file, doc2, dll}) SysFreeString(b);
    }
    for (UINT i = 0; i < pLib->GetTypeInfoCount(); ++i) {
        CComPtr<ITypeInfo> pFirst;
        EXPECT_EQ(pLib->GetTypeInfo(i, &pFirst), S_OK);
        CComPtr<ITypeInfo> pViews[2] = {pFirst, nullptr};
        HREFTYPE hOther;
        // Index -1 asks a dual interface for its other view. For other types the call fails and
        // the second view stays null, to be skipped below. Once a handle is given, it has to
        // resolve.
        if (SUCCEEDED(pFirst->GetRefTypeOfImplType(static_cast<UINT>(-1), &hOther))) {
            EXPECT_EQ(pFirst->GetRefTypeInfo(hOther, &pViews[1]), S_OK);
        }
        for (ITypeInfo* p : pViews) {
            if (!p) continue;
            TYPEATTR* a = nullptr;
            // ASSERT leaves the function, because the counts in the attributes drive the loops
            // below.
            ASSERT_EQ(p->GetTypeAttr(&a), S_OK);
            // tdescAlias has meaning only for an alias.
            if (a->typekind == TKIND_ALIAS) WalkType(p, a->tdescAlias, steps);
            CComPtr<ITypeInfo2> p2;
            EXPECT_EQ(p->QueryInterface(IID_ITypeInfo2, reinterpret_cast<void**>(&p2)), S_OK);
            if (SUCCEEDED(p2->GetAllCustData(&cd))) WalkCust(cd, steps);
            for (UINT k = 0; k < a->cImplTypes; ++k) {
                HREFTYPE h;
                INT flags;
                CComPtr<ITypeInfo> pRef;
                if (SUCCEEDED(p->GetRefTypeOfImplType(k, &h))) p->GetRefTypeInfo(h, &pRef);
                p->GetImplTypeFlags(k, &flags);
            }
            for (UINT k = 0; k < a->cFuncs; ++k) {
                FUNCDESC* f = nullptr;
                ASSERT_EQ(p->GetFuncDesc(k, &f), S_OK);
                WalkType(p, f->elemdescFunc.tdesc, steps);
                BSTR names[64];
                UINT c = 0;
                // c is how many names were written, at most 64, so exactly those are freed.
                if (SUCCEEDED(p->GetNames(f->memid, names, 64, &c)))
                    for (UINT n = 0; n < c; ++n) SysFreeString(names[n]);
                BSTR doc = nullptr;
                p->GetDocumentation(f->memid, nullptr, &doc, nullptr, nullptr);
                SysFreeString(doc);
                if (SUCCEEDED(p2->GetAllFuncCustData(k, &cd))) WalkCust(cd, steps);
                for (SHORT j = 0; j < f->cParams; ++j) {
                    const ELEMDESC& e = f->lprgelemdescParam[j];
                    WalkType(p, e.tdesc, steps);
                    // pparamdescex may be followed only when this flag is set.
                    if (e.paramdesc.wParamFlags & PARAMFLAG_FHASDEFAULT) {
                        VARIANT text;
                        VariantInit(&text);
                        VariantChangeType(&text, &e.paramdesc.pparamdescex->varDefaultValue, 0, VT_BSTR);
                        VariantClear(&text);
                    }
                    if (SUCCEEDED(p2->GetAllParamCustData(k, static_cast<UINT>(j), &cd))) WalkCust(cd, steps);
                }
                // Released after the parameters, because e points into the description.
                p->ReleaseFuncDesc(f);
            }
            for (UINT k = 0; k < a->cVars; ++k) {
                VARDESC* v = nullptr;
                ASSERT_EQ(p->GetVarDesc(k, &v), S_OK);
                WalkType(p, v->elemdescVar.tdesc, steps);
                // lpvarValue shares its storage with the offset of an instance variable, so it is
                // a pointer only for a constant.
                if (v->varkind == VAR_CONST) {
                    VARIANT text;
                    VariantInit(&text);
                    VariantChangeType(&text, v->lpvarValue, 0, VT_BSTR);
                    VariantClear(&text);
                }
                p->ReleaseVarDesc(v);
            }
            p->ReleaseTypeAttr(a);
        }
    }
}

// Each test runs once per fixture file, whose name is the parameter.
class DamagedLibraryTest : public ::testing::TestWithParam<const char*> {
protected:
    // S_OK (the library walked), or the refusal.
    HRESULT Load(const std::string& bytes)
    {
        // Each copy overwrites the last one under the same path, so the tests count on the store
        // reading the file again at each load.
        std::string path = m_dir.File("damaged.tlb");
        WriteFileBytes(path, bytes);
        CComPtr<ITypeLib> pLib;
        HRESULT hr = m_store.LoadTypeLib(Ole(path).c_str(), &pLib);
        if (hr == S_OK)
            WalkLibrary(pLib);
        else
            EXPECT_FALSE(pLib);
        return hr;
    }

    // The two accepted refusals: the data is bad, or the format is not known. A code saying that
    // the file could not be opened would be a failure here.
    static bool Refused(HRESULT hr) { return hr == TYPE_E_INVDATAREAD || hr == TYPE_E_UNSUPFORMAT; }

    TempDir m_dir;
    RyTypeLibStore m_store{FixtureSources()};
};

TEST_P(DamagedLibraryTest, WholeFileWalksToItsEnd)
{
    std::string bytes = ReadFileBytes(FixturePath(GetParam()));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(Load(bytes), S_OK);
}

TEST_P(DamagedLibraryTest, TruncationsAreRefused)
{
    std::string bytes = ReadFileBytes(FixturePath(GetParam()));
    // Runs over the empty file and each multiple of 32 below the full size; a 100-byte file would
    // be tried at 0, 32, 64 and 96. The whole file is left out, and unlike a mutation a shortened
    // copy may not load.
    for (size_t len = 0; len < bytes.size(); len += 32) {
        HRESULT hr = Load(bytes.substr(0, len));
        EXPECT_TRUE(Refused(hr)) << "length " << len << " gives " << std::hex << hr;
    }
}

TEST_P(DamagedLibraryTest, MutationsAreRefusedOrWalk)
{
    std::string original = ReadFileBytes(FixturePath(GetParam()));
    // A fixed seed gives the same mutations on each run, so a reported number can be reached again
    // by running the loop up to it.
    std::mt19937 random(20261227);
    int cRead = 0;
    for (int n = 0; n < 300; ++n) {
        HRESULT hr = Load(MutatedTypeLibCopy(original, random));
        EXPECT_TRUE(hr == S_OK || Refused(hr)) << "mutation " << n << " gives " << std::hex << hr;
        // Counts the copies that loaded. Without the check below, a loader that refused everything
        // would pass and no mutated library would be walked.
        cRead += hr == S_OK;
    }
    EXPECT_GT(cRead, 0); // some mutations touch bytes the reader does not interpret
}

// Test names may not contain a dot, so the suffix is the part before it: widgets.tlb becomes
// widgets.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedLibraryTest, ::testing::Values("widgets.tlb", "gears.tlb", "gears64.tlb"),
                         [](const auto& info) {
                             std::string s = info.param;
                             return s.substr(0, s.find('.'));
                         });

TEST(LoadTypeLib, MissingOrUnreadableFilesCannotLoad)
{
    TempDir dir;
    RyTypeLibStore store(RyTypeLibSources{});
    WriteFileBytes(dir.File("text.tlb"), "not a library at all");
    WriteFileBytes(dir.File("sltg.tlb"), std::string("SLTG") + std::string(60, '\0'));
    // Two kinds of failure are kept apart: a path that leads to no readable file cannot be loaded,
    // while a file that was read but is not in the supported format gets the format code. A
    // directory and an empty path belong to the first kind.
    struct Case {
        std::string path;
        HRESULT hr;
    } cases[] = {
        {dir.File("missing.tlb"), TYPE_E_CANTLOADLIBRARY},
        {dir.path(), TYPE_E_CANTLOADLIBRARY},
        {"", TYPE_E_CANTLOADLIBRARY},
        {dir.File("text.tlb/1"), TYPE_E_CANTLOADLIBRARY}, // only a PE file has numbered libraries
        {dir.File("text.tlb"), TYPE_E_UNSUPFORMAT},
        {dir.File("sltg.tlb"), TYPE_E_UNSUPFORMAT},
    };
    for (const Case& c : cases) {
        CComPtr<ITypeLib> pLib;
        EXPECT_EQ(store.LoadTypeLib(Ole(c.path).c_str(), &pLib), c.hr) << c.path;
        EXPECT_FALSE(pLib);
    }
}
} // namespace
