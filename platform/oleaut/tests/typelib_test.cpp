// The fixture libraries read back as their IDL says: the libraries, each type, function
// and variable, type descriptions here and in the imported library, both views of a dual
// interface, and references into stdole.
#include "platform/oleaut/tests/oatestutil.h"
#include "testsupport/testtypelib.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
// Gives the 38-character form with braces and capital letters. The last group begins at position
// 25 and has 12 characters, which is what the substr calls below cut out. The string from
// StringFromCLSID belongs to the caller, so it is freed once copied.
std::string GuidText(REFGUID g)
{
    LPOLESTR psz = nullptr;
    StringFromCLSID(g, &psz);
    std::string s = RyCp1252FromOle(psz);
    CoTaskMemFree(psz);
    return s;
}

// MEMBERID_NIL asks for the type's own name instead of a member's.
std::string Name(ITypeInfo* pInfo)
{
    BSTR bstr = nullptr;
    EXPECT_EQ(pInfo->GetDocumentation(MEMBERID_NIL, &bstr, nullptr, nullptr, nullptr), S_OK);
    return Take(bstr);
}

// Index -1 stands for the library itself, where 0 and up are its types.
std::string LibName(ITypeLib* pLib)
{
    BSTR bstr = nullptr;
    EXPECT_EQ(pLib->GetDocumentation(-1, &bstr, nullptr, nullptr, nullptr), S_OK);
    return Take(bstr);
}

// A type description as IDL writes it; a user-defined type with its library's name.
std::string TypeText(ITypeInfo* pInfo, const TYPEDESC& td)
{
    // Kinds that are not listed print as "vt" and their number, so an unexpected one shows in the
    // failure text instead of passing for something else; VT_CY would give "vt6".
    static const std::map<VARTYPE, const char*> kBase = {{VT_I2, "short"},
                                                         {VT_I4, "long"},
                                                         {VT_R4, "float"},
                                                         {VT_R8, "double"},
                                                         {VT_DATE, "DATE"},
                                                         {VT_BSTR, "BSTR"},
                                                         {VT_DISPATCH, "IDispatch*"},
                                                         {VT_ERROR, "SCODE"},
                                                         {VT_BOOL, "VARIANT_BOOL"},
                                                         {VT_VARIANT, "VARIANT"},
                                                         {VT_UNKNOWN, "IUnknown*"},
                                                         {VT_I1, "char"},
                                                         {VT_UI1, "unsigned char"},
                                                         {VT_UI2, "unsigned short"},
                                                         {VT_UI4, "unsigned long"},
                                                         {VT_I8, "hyper"},
                                                         {VT_UI8, "unsigned hyper"},
                                                         {VT_INT, "int"},
                                                         {VT_UINT, "unsigned int"},
                                                         {VT_VOID, "void"},
                                                         {VT_HRESULT, "HRESULT"},
                                                         {VT_LPSTR, "LPSTR"},
                                                         {VT_LPWSTR, "LPWSTR"}};
    switch (td.vt) {
    // The text is built from the inside out: a pointer to a pointer to VT_I4 gives "long", then
    // "long*", then "long**".
    case VT_PTR: return TypeText(pInfo, *td.lptdesc) + "*";
    case VT_SAFEARRAY: return "SAFEARRAY(" + TypeText(pInfo, *td.lptdesc) + ")";
    case VT_CARRAY: {
        std::string s = TypeText(pInfo, td.lpadesc->tdescElem);
        // The dimensions follow the element in the order in which they are stored, so three by
        // four reads "long[3][4]".
        for (WORD i = 0; i < td.lpadesc->cDims; ++i) s += "[" + std::to_string(td.lpadesc->rgbounds[i].cElements) + "]";
        return s;
    }
    case VT_USERDEFINED: {
        CComPtr<ITypeInfo> pRef;
        // A reference that does not resolve becomes part of the text, so the comparison in the
        // caller fails with the whole description in view.
        if (FAILED(pInfo->GetRefTypeInfo(td.hreftype, &pRef))) return "<unresolved>";
        CComPtr<ITypeLib> pLib;
        UINT index = 0;
        // The library's name is taken from where the target actually lives. "Gears.Point"
        // therefore shows that an import led to the gear library, which a bare "Point" would not.
        EXPECT_EQ(pRef->GetContainingTypeLib(&pLib, &index), S_OK);
        return LibName(pLib) + "." + Name(pRef);
    }
    default: {
        auto it = kBase.find(td.vt);
        return it == kBase.end() ? "vt" + std::to_string(td.vt) : it->second;
    }
    }
}

// One entry per item: the last group of the id, the stored kind, and the value as text, so a
// string reads "00000000C001=8:library datum;". The items stay with the caller, who clears them.
std::string CustText(const CUSTDATA& cd)
{
    std::string s;
    for (DWORD i = 0; i < cd.cCustData; ++i) {
        const CUSTDATAITEM& item = cd.prgCustData[i];
        // The fixtures' own ids share this first part, which keeps the tool's entries, whose
        // values can change from build to build, out of the comparison.
        if (item.guid.Data1 != 0x5E7A0001) continue; // widl adds its own
        VARIANT text;
        VariantInit(&text);
        EXPECT_EQ(VariantChangeType(&text, &item.varValue, 0, VT_BSTR), S_OK);
        // The kind printed is that of the stored value, not of the converted text, so a number
        // turned into a string would still be noticed.
        s += GuidText(item.guid).substr(25, 12) + "=" + std::to_string(item.varValue.vt) + ":" +
             RyCp1252FromOle(text.bstrVal) + ";";
        VariantClear(&text);
    }
    return s;
}

// Loads widgets.tlb anew for each test and gives the tests ways to reach a type by name, the other
// view of a dual interface, and a base.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture sources must be read without a report, since the imports in the widget
        // library are resolved through them. ASSERT in SetUp keeps the test body from running on a
        // missing library.
        ASSERT_TRUE(m_store.problems().empty());
        ASSERT_EQ(m_store.LoadTypeLib(Ole(FixturePath("widgets.tlb")).c_str(), &m_pLib), S_OK);
    }

    // Searches by exact name, case included. A missing type is recorded as a failure and gives
    // null, so a caller that goes on to use the result checks it first.
    CComPtr<ITypeInfo> Type(const char* pszName)
    {
        for (UINT i = 0; i < m_pLib->GetTypeInfoCount(); ++i) {
            CComPtr<ITypeInfo> p;
            EXPECT_EQ(m_pLib->GetTypeInfo(i, &p), S_OK);
            if (Name(p) == pszName) return p;
        }
        ADD_FAILURE() << "no type " << pszName;
        return nullptr;
    }

    // Index -1 leads to the other view of a dual interface, in either direction: given the vtable
    // view it returns the dispatch view.
    CComPtr<ITypeInfo> VtableView(ITypeInfo* pDispatch)
    {
        HREFTYPE h = 0;
        EXPECT_EQ(pDispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &h), S_OK);
        CComPtr<ITypeInfo> p;
        EXPECT_EQ(pDispatch->GetRefTypeInfo(h, &p), S_OK);
        return p;
    }

    // For an interface, index 0 is the one it derives from; for a coclass, index picks one of the
    // interfaces it lists.
    CComPtr<ITypeInfo> Base(ITypeInfo* pInfo, UINT index = 0)
    {
        HREFTYPE h = 0;
        EXPECT_EQ(pInfo->GetRefTypeOfImplType(index, &h), S_OK);
        CComPtr<ITypeInfo> p;
        EXPECT_EQ(pInfo->GetRefTypeInfo(h, &p), S_OK);
        return p;
    }

    // Declared before the library: members are destroyed in reverse order, so the library is let
    // go while the store it came from still exists.
    RyTypeLibStore m_store{FixtureSources()};
    CComPtr<ITypeLib> m_pLib;
};

TEST_F(WidgetsTest, LibraryAttributesAreTheIdls)
{
    // The two gear files differ in nothing but the system kind. A file that sets no help file,
    // help context or locale reads back as empty text and zeros.
    struct Case {
        const char* file;
        const char* guid;
        LCID lcid;
        SYSKIND syskind;
        WORD major, minor, flags;
        const char *name, *doc, *helpFile, *helpDll;
        DWORD helpContext, helpStringContext;
    } cases[] = {
        {"widgets.tlb", "{5E7A0001-0000-4000-8000-00000000B001}", 0x409, SYS_WIN32, 1, 5, LIBFLAG_FCONTROL, "Widgets",
         "Widget library", "widgets.hlp", "widgethelp.dll", 42, 43},
        {"gears.tlb", "{5E7A0001-0000-4000-8000-00000000A001}", 0, SYS_WIN32, 3, 2, 0, "Gears", "Gear library", "", "",
         0, 0},
        {"gears64.tlb", "{5E7A0001-0000-4000-8000-00000000A001}", 0, SYS_WIN64, 3, 2, 0, "Gears", "Gear library", "",
         "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CComPtr<ITypeLib> pLib;
        ASSERT_EQ(m_store.LoadTypeLib(Ole(FixturePath(c.file)).c_str(), &pLib), S_OK);
        TLIBATTR* pAttr = nullptr;
        ASSERT_EQ(pLib->GetLibAttr(&pAttr), S_OK);
        EXPECT_EQ(GuidText(pAttr->guid), c.guid);
        EXPECT_EQ(pAttr->lcid, c.lcid);
        EXPECT_EQ(pAttr->syskind, c.syskind);
        EXPECT_EQ(pAttr->wMajorVerNum, c.major);
        EXPECT_EQ(pAttr->wMinorVerNum, c.minor);
        EXPECT_EQ(pAttr->wLibFlags, c.flags);
        pLib->ReleaseTLibAttr(pAttr);
        BSTR name = nullptr, doc = nullptr, file = nullptr, dll = nullptr, help2 = nullptr;
        // Starting at 99 makes an expected 0 meaningful: it must have been written by the call.
        DWORD dwHelp = 99, dwHelp2 = 99;
        ASSERT_EQ(pLib->GetDocumentation(-1, &name, &doc, &dwHelp, &file), S_OK);
        EXPECT_EQ(Take(name), c.name);
        EXPECT_EQ(Take(doc), c.doc);
        EXPECT_EQ(Take(file), c.helpFile);
        EXPECT_EQ(dwHelp, c.helpContext);
        CComPtr<ITypeLib2> pLib2;
        ASSERT_EQ(pLib.QueryInterface(&pLib2), S_OK);
        ASSERT_EQ(pLib2->GetDocumentation2(-1, 0, &help2, &dwHelp2, &dll), S_OK);
        // The help string of the extended call has to be the same text as the plain description.
        EXPECT_EQ(Take(help2), c.doc);
        EXPECT_EQ(dwHelp2, c.helpStringContext);
        EXPECT_EQ(Take(dll), c.helpDll);
    }
    CComPtr<ITypeLib2> pLib2;
    ASSERT_EQ(m_pLib.QueryInterface(&pLib2), S_OK);
    CUSTDATA cd;
    ASSERT_EQ(pLib2->GetAllCustData(&cd), S_OK);
    // The filtered text shows the one datum from the IDL; the count in the next check includes the
    // entries that CustText leaves out.
    EXPECT_EQ(CustText(cd), "00000000C001=8:library datum;");
    EXPECT_EQ(cd.cCustData, 4u); // widl's version, time and text besides
    ClearCustData(&cd);
}

TEST_F(WidgetsTest, EachTypeIsTheIdls)
{
    // The counts are those of the type itself, without inherited members: IWidget has 7 functions
    // although it derives from IDispatch. A dual interface is listed as TKIND_DISPATCH, since that
    // is the view the library gives first.
    struct Case {
        const char* name;
        TYPEKIND kind;
        const char* guid; // the last group
        WORD flags, major, minor, funcs, vars, impls;
        const char* doc;
        DWORD helpContext;
    } cases[] = {
        {"Shape", TKIND_ENUM, "00000000B002", 0, 2, 1, 0, 3, 0, "Shapes", 0},
        {"Frame", TKIND_RECORD, "00000000B003", 0, 0, 0, 0, 8, 0, "", 0},
        {"Cell", TKIND_UNION, "00000000B004", 0, 0, 0, 0, 2, 0, "Caf\xe9 \x81", 0},
        {"Handle", TKIND_ALIAS, "000000000000", 0, 0, 0, 0, 0, 0, "", 0},
        {"FramePtr", TKIND_ALIAS, "000000000000", 0, 0, 0, 0, 0, 0, "", 0},
        {"IWidget", TKIND_DISPATCH, "00000000B005",
         TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE, 1, 2, 7, 0, 1,
         "A widget", 7},
        {"IWidget2", TKIND_DISPATCH, "00000000B006", TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
         0, 0, 1, 0, 1, "", 0},
        {"DWidgetEvents", TKIND_DISPATCH, "00000000B007", TYPEFLAG_FDISPATCHABLE, 0, 0, 2, 2, 1, "Widget events", 0},
        {"IPlain", TKIND_INTERFACE, "00000000B008", TYPEFLAG_FOLEAUTOMATION, 0, 0, 2, 0, 1, "", 0},
        {"Widget", TKIND_COCLASS, "00000000B009",
         TYPEFLAG_FAPPOBJECT | TYPEFLAG_FCANCREATE | TYPEFLAG_FLICENSED | TYPEFLAG_FCONTROL | TYPEFLAG_FAGGREGATABLE, 4,
         0, 0, 0, 4, "The widget", 0},
        {"Plain", TKIND_COCLASS, "00000000B00A", 0, 0, 0, 0, 0, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CComPtr<ITypeInfo> p = Type(c.name);
        ASSERT_TRUE(p);
        TYPEATTR* a = nullptr;
        ASSERT_EQ(p->GetTypeAttr(&a), S_OK);
        EXPECT_EQ(a->typekind, c.kind);
        // Compares the last group alone, as the fixture ids differ only there.
        EXPECT_EQ(GuidText(a->guid).substr(25, 12), c.guid);
        EXPECT_EQ(a->wTypeFlags, c.flags);
        EXPECT_EQ(a->wMajorVerNum, c.major);
        EXPECT_EQ(a->wMinorVerNum, c.minor);
        EXPECT_EQ(a->cFuncs, c.funcs);
        EXPECT_EQ(a->cVars, c.vars);
        EXPECT_EQ(a->cImplTypes, c.impls);
        p->ReleaseTypeAttr(a);
        BSTR doc = nullptr;
        DWORD dwHelp = 99;
        ASSERT_EQ(p->GetDocumentation(MEMBERID_NIL, nullptr, &doc, &dwHelp, nullptr), S_OK);
        EXPECT_EQ(Take(doc), c.doc);
        EXPECT_EQ(dwHelp, c.helpContext);
        CComPtr<ITypeLib> pLib;
        UINT index = 99;
        ASSERT_EQ(p->GetContainingTypeLib(&pLib, &index), S_OK);
        // Compares pointers: a type must lead back to the very library object it came from, not to
        // a second copy of it.
        EXPECT_EQ(pLib.p, m_pLib.p);
        TYPEKIND kind;
        // The index just returned is put back into the library and must give the same kind, so the
        // two directions agree.
        ASSERT_EQ(m_pLib->GetTypeInfoType(index, &kind), S_OK);
        EXPECT_EQ(kind, c.kind);
    }
    CComPtr<ITypeInfo> p;
    // The count is the first index past the end, the nearest one that has to be refused.
    EXPECT_EQ(m_pLib->GetTypeInfo(m_pLib->GetTypeInfoCount(), &p), TYPE_E_ELEMENTNOTFOUND);
    // The outputs are all null here, so the index alone decides the result.
    EXPECT_EQ(
        m_pLib->GetDocumentation(static_cast<INT>(m_pLib->GetTypeInfoCount()), nullptr, nullptr, nullptr, nullptr),
        TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(WidgetsTest, TypeDescriptionsHereAndInTheImportedLibrary)
{
    struct Case {
        const char* type;
        const char* member; // a variable, or "" for an alias
        const char* text;
    } cases[] = {
        {"Handle", "", "long"},
        {"FramePtr", "", "Widgets.Frame*"},
        {"Frame", "left", "long"},
        {"Frame", "handles", "long**"},
        {"Frame", "items", "SAFEARRAY(long)"},
        {"Frame", "grid", "long[3][4]"},
        {"Frame", "tag", "char[10][5]"},
        {"Frame", "at", "Gears.Point"},
        // Names alike but for case are one name in the file: the member takes the type's.
        {"Frame", "Shape", "Widgets.Shape"},
        {"Frame", "owner", "IDispatch*"},
        {"Cell", "d", "double"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.member);
        CComPtr<ITypeInfo> p = Type(c.type);
        ASSERT_TRUE(p);
        TYPEATTR* a = nullptr;
        ASSERT_EQ(p->GetTypeAttr(&a), S_OK);
        // An alias has no members, so its description is in the type's attributes; records and
        // unions are searched by member name.
        if (!*c.member) {
            EXPECT_EQ(TypeText(p, a->tdescAlias), c.text);
        } else {
            // Without this flag a misspelt member name would match nothing and the case would pass
            // with nothing compared.
            bool fFound = false;
            for (UINT i = 0; i < a->cVars; ++i) {
                VARDESC* v = nullptr;
                ASSERT_EQ(p->GetVarDesc(i, &v), S_OK);
                BSTR name = nullptr;
                UINT c1 = 0;
                // Variables have a single name, so room for one is enough.
                ASSERT_EQ(p->GetNames(v->memid, &name, 1, &c1), S_OK);
                if (Take(name) == c.member) {
                    fFound = true;
                    // Fields of a record or union belong to an instance, unlike the constants of
                    // an enumeration.
                    EXPECT_EQ(v->varkind, VAR_PERINSTANCE);
                    EXPECT_EQ(TypeText(p, v->elemdescVar.tdesc), c.text);
                }
                p->ReleaseVarDesc(v);
            }
            EXPECT_TRUE(fFound);
        }
        p->ReleaseTypeAttr(a);
    }
}

TEST_F(WidgetsTest, EnumerationConstants)
{
    CComPtr<ITypeInfo> p = Type("Shape");
    ASSERT_TRUE(p);
    // In the order of declaration. The -1 shows that the value is read as signed.
    const std::pair<const char*, LONG> expected[] = {{"Round", 0}, {"Square", 1}, {"Bent", -1}};
    for (UINT i = 0; i < 3; ++i) {
        VARDESC* v = nullptr;
        ASSERT_EQ(p->GetVarDesc(i, &v), S_OK);
        BSTR name = nullptr;
        UINT c = 0;
        ASSERT_EQ(p->GetNames(v->memid, &name, 1, &c), S_OK);
        EXPECT_EQ(Take(name), expected[i].first);
        EXPECT_EQ(v->varkind, VAR_CONST);
        // Checked with ASSERT because the next two lines follow the pointer.
        ASSERT_TRUE(v->lpvarValue);
        EXPECT_EQ(v->lpvarValue->vt, VT_I4);
        EXPECT_EQ(v->lpvarValue->lVal, expected[i].second);
        p->ReleaseVarDesc(v);
    }
    VARDESC* v = nullptr;
    EXPECT_EQ(p->GetVarDesc(3, &v), TYPE_E_ELEMENTNOTFOUND);
}

// A function in one line: member id, kinds, convention, offset, flags, result, then each
// parameter's name, type and flags.
std::string FuncText(ITypeInfo* p, UINT index)
{
    // The letters stand before the numbers of their fields: k for the function kind, i for the
    // kind of call, c for the calling convention, o for the vtable offset, f for the flags. "k1 i2
    // c4 o28" is thus a pure virtual property get with the stdcall convention at offset 28, and
    // "k4" marks a function called through IDispatch.
    FUNCDESC* f = nullptr;
    EXPECT_EQ(p->GetFuncDesc(index, &f), S_OK);
    // EXPECT does not stop the function, so a missing description returns here before it is used;
    // the empty text then fails the caller's comparison.
    if (!f) return "";
    // Room for the function's name and 15 parameters. The nulls matter because names[0] is used
    // even if GetNames fails.
    BSTR names[16] = {};
    UINT c = 0;
    EXPECT_EQ(p->GetNames(f->memid, names, 16, &c), S_OK);
    std::string s = std::to_string(f->memid) + " k" + std::to_string(f->funckind) + " i" + std::to_string(f->invkind) +
                    " c" + std::to_string(f->callconv) + " o" + std::to_string(f->oVft) + " opt" +
                    std::to_string(f->cParamsOpt) + " f" + std::to_string(f->wFuncFlags) + " " +
                    TypeText(p, f->elemdescFunc.tdesc) + " " + Take(names[0]) + "(";
    for (SHORT j = 0; j < f->cParams; ++j) {
        const ELEMDESC& e = f->lprgelemdescParam[j];
        // names[0] is the function, so parameter j has names[j + 1], present only if j + 1 is
        // below the count. A put function that returns one name has c = 1, and for j = 0 the test
        // 1 < 1 fails, giving "?".
        s += (j ? ", " : "") + (static_cast<UINT>(j) + 1 < c ? Take(names[j + 1]) : std::string("?")) + " " +
             TypeText(p, e.tdesc) + " " + std::to_string(e.paramdesc.wParamFlags);
        // The flags are printed as a decimal sum: 49 is 1 for in, 16 for optional and 32 for a
        // default, so "y long 49=7" is an optional input with the default 7. The default may be
        // read only when the 32 is set.
        if (e.paramdesc.wParamFlags & PARAMFLAG_FHASDEFAULT) {
            VARIANT text;
            VariantInit(&text);
            EXPECT_EQ(VariantChangeType(&text, &e.paramdesc.pparamdescex->varDefaultValue, 0, VT_BSTR), S_OK);
            s += "=" + RyCp1252FromOle(text.bstrVal);
            VariantClear(&text);
        }
    }
    // Comes after the loop because e and the default value point into the description.
    p->ReleaseFuncDesc(f);
    return s + ")";
}

TEST_F(WidgetsTest, DualInterfaceGivesBothViews)
{
    CComPtr<ITypeInfo> pDisp = Type("IWidget");
    ASSERT_TRUE(pDisp);
    CComPtr<ITypeInfo> pVtbl = VtableView(pDisp);
    ASSERT_TRUE(pVtbl);
    TYPEATTR* a = nullptr;
    ASSERT_EQ(pVtbl->GetTypeAttr(&a), S_OK);
    EXPECT_EQ(a->typekind, TKIND_INTERFACE);
    EXPECT_EQ(a->cFuncs, 7);
    EXPECT_EQ(a->cImplTypes, 1);
    // The table counts inherited entries: 7 of IDispatch and 7 of its own, at 4 bytes each, as
    // this is a 32-bit library. Hence the first own function below is at 28 and the last at 52.
    EXPECT_EQ(a->cbSizeVft, 14 * 4);
    pVtbl->ReleaseTypeAttr(a);
    EXPECT_EQ(Name(Base(pVtbl)), "IDispatch");
    EXPECT_EQ(Name(Base(pDisp)), "IDispatch");
    // The vtable view's -1 leads back to the dispatch view.
    CComPtr<ITypeInfo> pBack = VtableView(pVtbl);
    ASSERT_EQ(pBack->GetTypeAttr(&a), S_OK);
    EXPECT_EQ(a->typekind, TKIND_DISPATCH);
    pBack->ReleaseTypeAttr(a);
    // In this view each function returns HRESULT, and the logical result is a last pointer
    // parameter with flags 10, which is 2 for out and 8 for retval. The 65 of Attach is restricted
    // (1) plus hidden (64). opt-1 marks a function whose last parameter is an array taking any
    // number of arguments.
    const char* vtable[] = {
        "1 k1 i2 c4 o28 opt0 f0 HRESULT Size(pVal long* 10)",
        "1 k1 i4 c4 o32 opt0 f0 HRESULT Size(pVal long 1)", // the names of the first with the id
        "2 k1 i1 c4 o36 opt1 f0 HRESULT Move(x long 1, y long 49=7, where BSTR 49=here, pRes BSTR* 10)",
        "3 k1 i1 c4 o40 opt0 f65 HRESULT Attach(gear Gears.IGear* 1, at Gears.Point* 1, any IUnknown* 1)",
        "4 k1 i1 c4 o44 opt0 f5948 HRESULT Flags(locale long 5, h Widgets.Handle 1, colour stdole.OLE_COLOR 1)",
        "5 k1 i8 c4 o48 opt0 f0 HRESULT owner(? IDispatch* 1)", // widl names no put parameter
        "6 k1 i1 c4 o52 opt-1 f0 HRESULT Many(args SAFEARRAY(VARIANT) 1)",
    };
    // The same functions as a script caller sees them: the retval parameter has become the result,
    // the HRESULT is gone, and so pRes is missing from Move. The offsets are 0. The first three
    // are enough to show a get, a put and a method with defaults.
    const char* dispatch[] = {
        "1 k4 i2 c4 o0 opt0 f0 long Size()",
        "1 k4 i4 c4 o0 opt0 f0 void Size(? long 1)",
        "2 k4 i1 c4 o0 opt1 f0 BSTR Move(x long 1, y long 49=7, where BSTR 49=here)",
    };
    for (UINT i = 0; i < 7; ++i) EXPECT_EQ(FuncText(pVtbl, i), vtable[i]);
    for (UINT i = 0; i < 3; ++i) EXPECT_EQ(FuncText(pDisp, i), dispatch[i]);

    // The second interface derives from the first, so its table goes on where that one stops: 14
    // entries of 4 bytes put Spin at 56.
    CComPtr<ITypeInfo> pVtbl2 = VtableView(Type("IWidget2"));
    EXPECT_EQ(Name(Base(pVtbl2)), "IWidget");
    EXPECT_EQ(FuncText(pVtbl2, 0), "10 k1 i1 c4 o56 opt0 f0 HRESULT Spin(speed double 1)");

    // Elsewhere -1 is no implemented type, and the dual's reference for it leads nowhere.
    HREFTYPE hOther = 0;
    // This handle has meaning on a dual interface, and the loop below passes it to types that have
    // no second view.
    ASSERT_EQ(pDisp->GetRefTypeOfImplType(static_cast<UINT>(-1), &hOther), S_OK);
    for (const char* pszName : {"DWidgetEvents", "IPlain", "Widget", "Shape"}) {
        HREFTYPE h = 0;
        EXPECT_EQ(Type(pszName)->GetRefTypeOfImplType(static_cast<UINT>(-1), &h), TYPE_E_ELEMENTNOTFOUND) << pszName;
        CComPtr<ITypeInfo> pNone;
        EXPECT_EQ(Type(pszName)->GetRefTypeInfo(hOther, &pNone), TYPE_E_ELEMENTNOTFOUND) << pszName;
    }
}

TEST_F(WidgetsTest, DispinterfaceGivesItsDispatchFunctionsAndVariables)
{
    CComPtr<ITypeInfo> p = Type("DWidgetEvents");
    ASSERT_TRUE(p);
    EXPECT_EQ(FuncText(p, 0), "22 k4 i1 c4 o0 opt0 f0 void Fired(code long 1, cancel VARIANT_BOOL* 1)");
    // The second function of a plain dispinterface reads offset 4, where the dispatch view of a
    // dual interface gives 0 throughout the functions compared above.
    EXPECT_EQ(FuncText(p, 1), "23 k4 i1 c4 o4 opt0 f0 long Ask(question BSTR 1)");
    // Properties of a dispinterface are variables, not pairs of get and put functions; a read-only
    // one is marked by its flag.
    const std::pair<const char*, WORD> vars[] = {{"Count", VARFLAG_FREADONLY}, {"Label", 0}};
    for (UINT i = 0; i < 2; ++i) {
        VARDESC* v = nullptr;
        ASSERT_EQ(p->GetVarDesc(i, &v), S_OK);
        EXPECT_EQ(v->varkind, VAR_DISPATCH);
        EXPECT_EQ(v->wVarFlags, vars[i].second);
        BSTR name = nullptr;
        UINT c = 0;
        ASSERT_EQ(p->GetNames(v->memid, &name, 1, &c), S_OK);
        EXPECT_EQ(Take(name), vars[i].first);
        p->ReleaseVarDesc(v);
    }
    EXPECT_EQ(Name(Base(p)), "IDispatch");
}

TEST_F(WidgetsTest, ReferenceIntoStdoleResolvesThere)
{
    // IPlain derives straight from IUnknown, so that is what the pointer holds in spite of its
    // name.
    CComPtr<ITypeInfo> pDispatch = Base(Type("IPlain"));
    ASSERT_TRUE(pDispatch);
    EXPECT_EQ(Name(pDispatch), "IUnknown");
    CComPtr<ITypeLib> pLib;
    // The index is used below to ask stdole itself for the name, which shows that library and
    // index belong together.
    UINT index = 99;
    ASSERT_EQ(pDispatch->GetContainingTypeLib(&pLib, &index), S_OK);
    TLIBATTR* a = nullptr;
    ASSERT_EQ(pLib->GetLibAttr(&a), S_OK);
    EXPECT_EQ(GuidText(a->guid), "{00020430-0000-0000-C000-000000000046}");
    // The widget library's import leads to version 2.0, although the older stdole has the same id.
    EXPECT_EQ(a->wMajorVerNum, 2);
    EXPECT_EQ(a->wMinorVerNum, 0);
    pLib->ReleaseTLibAttr(a);
    BSTR name = nullptr;
    ASSERT_EQ(pLib->GetDocumentation(static_cast<INT>(index), &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(name), "IUnknown");
}

TEST_F(WidgetsTest, CoclassImplementedTypesAndFlags)
{
    CComPtr<ITypeInfo> p = Type("Widget");
    ASSERT_TRUE(p);
    // In the order in which the coclass lists them, which is also the order of the indexes. There
    // can be two defaults, one for calls in and one for events out, told apart by the source flag.
    const std::pair<const char*, INT> expected[] = {
        {"IWidget", IMPLTYPEFLAG_FDEFAULT},
        {"IWidget2", 0},
        {"DWidgetEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
        {"IPlain", IMPLTYPEFLAG_FRESTRICTED},
    };
    for (UINT i = 0; i < 4; ++i) {
        EXPECT_EQ(Name(Base(p, i)), expected[i].first);
        // Starts at -1 so that the 0 expected for IWidget2 has to come from the call.
        INT flags = -1;
        ASSERT_EQ(p->GetImplTypeFlags(i, &flags), S_OK);
        EXPECT_EQ(flags, expected[i].second);
    }
    HREFTYPE h;
    INT flags;
    EXPECT_EQ(p->GetRefTypeOfImplType(4, &h), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(p->GetImplTypeFlags(4, &flags), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(WidgetsTest, CustomDataOfTypesAndFunctions)
{
    // Type gives the dispatch view of IWidget, so the function and parameter indexes below count
    // in that view.
    CComPtr<ITypeInfo2> p;
    ASSERT_EQ(Type("IWidget").QueryInterface(&p), S_OK);
    CUSTDATA cd;
    ASSERT_EQ(p->GetAllCustData(&cd), S_OK);
    // Kind 3 is VT_I4: the number is stored as a number, and only its text is compared.
    EXPECT_EQ(CustText(cd), "00000000C002=3:12;");
    ClearCustData(&cd);
    // The index is a position, not a member id. Position 2 is Move, after the get and the put of
    // Size.
    ASSERT_EQ(p->GetAllFuncCustData(2, &cd), S_OK);
    EXPECT_EQ(CustText(cd), "00000000C003=8:moves;");
    ClearCustData(&cd);
    // No custom data is a success with a count of 0, not an error, both for a function and for a
    // parameter.
    ASSERT_EQ(p->GetAllFuncCustData(0, &cd), S_OK);
    EXPECT_EQ(cd.cCustData, 0u);
    ASSERT_EQ(p->GetAllParamCustData(2, 1, &cd), S_OK);
    EXPECT_EQ(cd.cCustData, 0u);
    // With 7 functions, 7 is the first index past the end.
    EXPECT_EQ(p->GetAllFuncCustData(7, &cd), TYPE_E_ELEMENTNOTFOUND);
    // Move has three parameters in this view, x, y and where, so 3 is past the end; the vtable
    // view has a fourth, pRes.
    EXPECT_EQ(p->GetAllParamCustData(2, 3, &cd), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(WidgetsTest, NamesAndDocumentationOfMembers)
{
    CComPtr<ITypeInfo> p = VtableView(Type("IWidget"));
    BSTR names[2] = {};
    UINT c = 0;
    ASSERT_EQ(p->GetNames(2, names, 2, &c), S_OK);
    // Move has five names in the vtable view, its own and four parameters. The count is how many
    // were written into the space given, not how many exist.
    EXPECT_EQ(c, 2u);
    EXPECT_EQ(Take(names[0]), "Move");
    EXPECT_EQ(Take(names[1]), "x");
    EXPECT_EQ(p->GetNames(99, names, 2, &c), TYPE_E_ELEMENTNOTFOUND);
    BSTR doc = nullptr;
    // Member id 1 belongs to both the get and the put of Size.
    ASSERT_EQ(p->GetDocumentation(1, nullptr, &doc, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(doc), "The size");
    EXPECT_EQ(p->GetDocumentation(99, nullptr, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    CComPtr<IUnknown> pUnk;
    EXPECT_EQ(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnk)), S_OK);
    CComPtr<ITypeLib> pNot;
    // A type does not answer for a library's interface, and the output stays null on refusal.
    EXPECT_EQ(p->QueryInterface(IID_ITypeLib, reinterpret_cast<void**>(&pNot)), E_NOINTERFACE);
    EXPECT_FALSE(pNot);
}
} // namespace

namespace {
TEST(TestTypeLib, FailsTheNamedCallsAndForwardsTheRest)
{
    RyTypeLibStore store(FixtureSources());
    CComPtr<ITypeLib> pFile;
    ASSERT_EQ(store.LoadTypeLib(Ole(FixturePath("widgets.tlb")).c_str(), &pFile), S_OK);
    TestTypeLibFaults faults;
    // Calls are named by interface and method. Each one listed fails with hr, on the library
    // itself and on the types it hands out.
    faults.calls = {"ITypeInfo::GetTypeAttr", "ITypeLib2::GetAllCustData"};
    faults.hr = TYPE_E_INVDATAREAD;
    CComPtr<ITypeLib2> pLib;
    // Attach takes over the reference that the function returns without adding another one.
    pLib.Attach(NewTestTypeLib(pFile, faults));
    CComPtr<ITypeInfo> p;
    ASSERT_EQ(pLib->GetTypeInfo(9, &p), S_OK);
    TYPEATTR* a = nullptr;
    EXPECT_EQ(p->GetTypeAttr(&a), TYPE_E_INVDATAREAD);
    CUSTDATA cd;
    EXPECT_EQ(pLib->GetAllCustData(&cd), TYPE_E_INVDATAREAD);
    // GetDocumentation is not in the list, so it still reaches the real type.
    EXPECT_EQ(Name(p), "Widget");
    CComPtr<ITypeLib> pContaining;
    UINT index = 0;
    ASSERT_EQ(p->GetContainingTypeLib(&pContaining, &index), S_OK);
    // A type from the test library names the test library as its container, not the file behind
    // it. Code that goes from a type up to its library therefore stays within the faults that were
    // set.
    EXPECT_EQ(pContaining.p, static_cast<ITypeLib*>(pLib.p));
    EXPECT_EQ(index, 9u);

    faults.calls.clear();
    // The edit works on the attributes by type name, so one type can be changed while the others
    // keep what the file says.
    faults.editTypeAttr = [](const std::string& name, TYPEATTR& attr) {
        if (name == "Widget") attr.wTypeFlags |= TYPEFLAG_FREPLACEABLE;
    };
    // Lets go of the first test library and builds one from the changed settings. With the list of
    // calls empty, GetTypeAttr succeeds again although hr is still set.
    pLib.Attach(NewTestTypeLib(pFile, faults));
    ASSERT_EQ(pLib->GetTypeInfo(9, &p), S_OK);
    ASSERT_EQ(p->GetTypeAttr(&a), S_OK);
    EXPECT_TRUE(a->wTypeFlags & TYPEFLAG_FREPLACEABLE);
    p->ReleaseTypeAttr(a);
}

// Each default as its kind and text ("-" when it has none as text): the kinds widl packs into
// the offset, pointers among them, read by their own layout, and the stored ones.
TEST(TypeLibDefaultsTest, EveryKindOfDefaultReads)
{
    RyTypeLibStore store{FixtureSources()};
    CComPtr<ITypeLib> pLib;
    ASSERT_EQ(store.LoadTypeLib(Ole(FixturePath("defaults.tlb")).c_str(), &pLib), S_OK);
    CComPtr<ITypeInfo> pDisp;
    ASSERT_EQ(pLib->GetTypeInfo(0, &pDisp), S_OK);
    HREFTYPE h = 0;
    // Goes from the dispatch view to the vtable view, whose functions are the ones read below.
    ASSERT_EQ(pDisp->GetRefTypeOfImplType(static_cast<UINT>(-1), &h), S_OK);
    CComPtr<ITypeInfo> p;
    ASSERT_EQ(pDisp->GetRefTypeInfo(h, &p), S_OK);
    std::vector<std::string> seen;
    for (UINT i = 0; i < 3; ++i) {
        FUNCDESC* f = nullptr;
        ASSERT_EQ(p->GetFuncDesc(i, &f), S_OK);
        std::string s;
        for (SHORT j = 0; j < f->cParams; ++j) {
            const PARAMDESC& pd = f->lprgelemdescParam[j].paramdesc;
            if (!(pd.wParamFlags & PARAMFLAG_FHASDEFAULT)) {
                // No expected text contains this word, so a parameter that lost its default would
                // show up at once.
                s += " none";
                continue;
            }
            VARIANT text;
            VariantInit(&text);
            const VARIANT& v = pd.pparamdescex->varDefaultValue;
            s += " " + std::to_string(v.vt) + "=";
            if (VariantChangeType(&text, &v, 0, VT_BSTR) == S_OK)
                s += text.bstrVal ? RyCp1252FromOle(text.bstrVal) : "null";
            else
                s += "-";
            // The only object default that fits in a file is null, so a pointer with any other
            // value is made visible.
            if ((v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) && v.punkVal) s += "(not null)";
            VariantClear(&text);
        }
        seen.push_back(s);
        p->ReleaseFuncDesc(f);
    }
    // The numbers 67108863 and 67108864 are 2^26 - 1 and 2^26, either side of what 26 bits can
    // hold. The float 2.802597E-45 is the one whose bits are the integer 2, so it shows bits taken
    // as they are and not a converted number. Kind 0 is VT_EMPTY, whose text is empty.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        " 9=- 13=- 12=- 8=null",
                        " 3=-1 3=67108863 3=67108864 2=3 11=-1 4=2.802597E-45 17=200 0=", " 8= 8=text"}));
}

// Our stdole declares the standard library's types in its order, so that a reference by index
// from a library made against another copy meets the same type; its display interfaces are
// aliases of the dispatch interfaces.
TEST(StdoleTest, DeclaresTheStandardTypesInTheirOrder)
{
    RyTypeLibStore store{FixtureSources()};
    CComPtr<ITypeLib> pLib;
    ASSERT_EQ(store.LoadTypeLib(Ole(std::string(TARN_TYPELIB_DIR) + "/stdole2.tlb").c_str(), &pLib), S_OK);
    std::vector<std::string> names;
    for (UINT i = 0; i < pLib->GetTypeInfoCount(); ++i) {
        BSTR bstr = nullptr;
        EXPECT_EQ(pLib->GetDocumentation(static_cast<INT>(i), &bstr, nullptr, nullptr, nullptr), S_OK);
        names.push_back(Take(bstr));
    }
    // The whole list is compared, since one type added, removed or moved would shift the index of
    // those after it. OLE_COLOR, for example, has to stay at 6.
    EXPECT_EQ(names, (std::vector<std::string>{"GUID",
                                               "DISPPARAMS",
                                               "EXCEPINFO",
                                               "IUnknown",
                                               "IDispatch",
                                               "IEnumVARIANT",
                                               "OLE_COLOR",
                                               "OLE_XPOS_PIXELS",
                                               "OLE_YPOS_PIXELS",
                                               "OLE_XSIZE_PIXELS",
                                               "OLE_YSIZE_PIXELS",
                                               "OLE_XPOS_HIMETRIC",
                                               "OLE_YPOS_HIMETRIC",
                                               "OLE_XSIZE_HIMETRIC",
                                               "OLE_YSIZE_HIMETRIC",
                                               "OLE_XPOS_CONTAINER",
                                               "OLE_YPOS_CONTAINER",
                                               "OLE_XSIZE_CONTAINER",
                                               "OLE_YSIZE_CONTAINER",
                                               "OLE_HANDLE",
                                               "OLE_OPTEXCLUSIVE",
                                               "OLE_CANCELBOOL",
                                               "OLE_ENABLEDEFAULTBOOL",
                                               "OLE_TRISTATE",
                                               "FONTNAME",
                                               "FONTSIZE",
                                               "FONTBOLD",
                                               "FONTITALIC",
                                               "FONTUNDERSCORE",
                                               "FONTSTRIKETHROUGH",
                                               "IFont",
                                               "Font",
                                               "IFontDisp",
                                               "StdFont",
                                               "IPicture",
                                               "Picture",
                                               "IPictureDisp",
                                               "StdPicture",
                                               "LoadPictureConstants",
                                               "StdFunctions",
                                               "FontEvents",
                                               "IFontEventsDisp"}));
    // The numbers are positions in the list above, counted from 0; each alias comes directly after
    // its target, such as Font at 31 and IFontDisp at 32.
    for (auto [index, target] : {std::pair<UINT, const char*>{32, "Font"}, {36, "Picture"}, {41, "FontEvents"}}) {
        CComPtr<ITypeInfo> pAlias, pTarget;
        ASSERT_EQ(pLib->GetTypeInfo(index, &pAlias), S_OK);
        TYPEATTR* a = nullptr;
        ASSERT_EQ(pAlias->GetTypeAttr(&a), S_OK);
        EXPECT_EQ(a->typekind, TKIND_ALIAS);
        // hreftype shares its storage with the pointers of other kinds, so it may be used only
        // once the kind is known to be user-defined.
        ASSERT_EQ(a->tdescAlias.vt, VT_USERDEFINED);
        ASSERT_EQ(pAlias->GetRefTypeInfo(a->tdescAlias.hreftype, &pTarget), S_OK);
        EXPECT_EQ(Name(pTarget), target);
        // The attributes hold the reference used just above, so they are released last.
        pAlias->ReleaseTypeAttr(a);
    }
}
} // namespace
