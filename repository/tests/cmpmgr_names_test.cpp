// The COM import's shared texts: type texts of VARTYPEs and type descriptions (over the widget
// fixture and a library that fails), valid unique names, and GUIDs to and from the name form.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycomimport.h"
#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/rycp1252.h"
#include "testsupport/testtypelib.h"

#include <gtest/gtest.h>
#include <uuid/uuid.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

namespace {
std::string Fixture(const char* pszName) { return std::string(TARN_TYPELIB_FIXTURES) + "/" + pszName; }

// MEMBERID_NIL asks for the name of the type itself rather than of one of its members. The caller
// owns the BSTR that GetDocumentation hands out, so it is freed once the text has been copied into
// s.
std::string Name(ITypeInfo* pInfo)
{
    BSTR bstr = nullptr;
    pInfo->GetDocumentation(MEMBERID_NIL, &bstr, nullptr, nullptr, nullptr);
    std::string s = RyCp1252FromOle(bstr);
    SysFreeString(bstr);
    return s;
}

// Gives the first type whose name matches exactly, or null when none does. The pointer carries the
// reference that GetTypeInfo added, so the caller has to release it.
ITypeInfo* TypeNamed(ITypeLib* pLib, const char* pszName)
{
    for (UINT i = 0; i < pLib->GetTypeInfoCount(); ++i) {
        ITypeInfo* pInfo = nullptr;
        // A match leaves the loop with its reference still held, while a type that does not match
        // is released on the next line before the index moves on.
        if (pLib->GetTypeInfo(i, &pInfo) == S_OK && Name(pInfo) == pszName) return pInfo;
        if (pInfo) pInfo->Release();
    }
    return nullptr;
}
} // namespace

TEST(ComTypeTextsTest, VartypesGiveTheirTexts)
{
    struct Case {
        unsigned short vt;
        const char* pszC;
        const char* pszCom;
        const char* pszSys;
    };
    // The last two rows trace the mask: 0x2003 & 0xFFF is 3, so the C text is the "Long" of row 3,
    // while the other two lookups take the whole value and find nothing. 0xFFFF & 0xFFF is 0xFFF,
    // far past 72, the highest type here that gives an empty text instead of "BAD VARTYPE".
    const Case cases[] = {
        {0, "", "", "Variant"},
        {2, "Integer", "Short", "Numeric"},
        {3, "Long", "Long", "Numeric"},
        {6, "Fixed_decimal", "CURRENCY", "Numeric"},
        {7, "Long", "Date", "Date"},
        {8, "Varying", "BSTR", "Variant"},
        {9, "", "IDispatch", "Object"},
        {11, "Byte", "Boolean", "Numeric"},
        {13, "", "IUnknown", "Object"},
        {15, "", "", ""},
        {16, "Char", "Char", "Character"},
        {17, "Char", "unsigned_char", "Character"},
        {24, "", "void", "Variant"},
        {26, "", "", "Object"},
        {27, "Variant", "", "Variant"},
        {29, "USERDEFINED", "", "Variant"},
        {31, "Varying", "LPWSTR", "Variant"},
        {32, "", "", ""},
        {72, "", "", ""},
        {73, "BAD VARTYPE", "", ""},
        // Only the low 12 bits name the C-side type.
        {0x2003, "Long", "", ""},
        {0xFFFF, "BAD VARTYPE", "Enum", ""},
    };
    for (const Case& c : cases) {
        // The three checks below are shared by all rows, so the trace puts the VARTYPE into a
        // failure message to tell which row broke.
        SCOPED_TRACE(c.vt);
        EXPECT_STREQ(RyCOMImport::GetCTypeString(c.vt), c.pszC);
        EXPECT_STREQ(RyCOMImport::GetComTypeString(c.vt), c.pszCom);
        EXPECT_STREQ(RyCOMImport::GetTypeSysString(c.vt), c.pszSys);
    }
}

class TypeDescTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body but still run TearDown, which is why
        // TearDown tests m_pLib for null before releasing it.
        ASSERT_EQ(m_store.LoadTypeLib(RyOleFromCp1252(Fixture("widgets.tlb").c_str()).c_str(), &m_pLib), S_OK);
    }
    void TearDown() override
    {
        if (m_pLib) m_pLib->Release();
    }

    // The text of each field of Frame, and of a pointer to a pointer to its Point.
    std::map<std::string, std::string> FrameTexts(ITypeLib* pLib)
    {
        std::map<std::string, std::string> texts;
        ITypeInfo* pFrame = TypeNamed(pLib, "Frame");
        if (!pFrame) return texts;
        TYPEATTR* pAttr = nullptr;
        pFrame->GetTypeAttr(&pAttr);
        // A null pAttr ends the loop at once and the map stays empty, which then shows up as a
        // mismatch in the comparison with the expected texts.
        for (UINT i = 0; pAttr && i < pAttr->cVars; ++i) {
            VARDESC* pVar = nullptr;
            if (pFrame->GetVarDesc(i, &pVar) != S_OK) continue;
            BSTR bstr = nullptr;
            UINT n = 0;
            // The first name that GetNames returns for a variable's memid is the variable's own,
            // so room for one is enough. The BSTR belongs to this code and is freed after the
            // copy.
            pFrame->GetNames(pVar->memid, &bstr, 1, &n);
            std::string strName = RyCp1252FromOle(bstr);
            SysFreeString(bstr);
            // The text is copied into the map before ReleaseVarDesc below, because tdesc lies
            // inside the VARDESC and is gone after that call.
            texts[strName] = RyCOMImport::TYPEDESCtoString(pFrame, &pVar->elemdescVar.tdesc).c_str();
            // Builds outer -> inner -> the real descriptor of "at" on the stack, so the chain owns
            // nothing and has to last only for the one call. The key "**at" cannot clash with a
            // field, as no member name holds an asterisk.
            if (strName == "at") {
                TYPEDESC inner{}, outer{};
                inner.vt = VT_PTR;
                inner.lptdesc = &pVar->elemdescVar.tdesc;
                outer.vt = VT_PTR;
                outer.lptdesc = &inner;
                texts["**at"] = RyCOMImport::TYPEDESCtoString(pFrame, &outer).c_str();
            }
            pFrame->ReleaseVarDesc(pVar);
        }
        if (pAttr) pFrame->ReleaseTypeAttr(pAttr);
        pFrame->Release();
        return texts;
    }

    RyTypeLibStore m_store{RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {}}};
    // Holds one reference from SetUp until TearDown. The fixture's members are destroyed after
    // TearDown, so the library is released while m_store still exists.
    ITypeLib* m_pLib = nullptr;
};

TEST_F(TypeDescTextTest, PointersAndArraysGiveTheirElementsName)
{
    // The compiler names the member after its type.
    std::map<std::string, std::string> expected = {
        {"left", "Long"}, {"handles", "Long"}, {"items", "Long"},  {"grid", "Long"}, {"tag", "Char"},
        {"at", "Point"},  {"**at", "Point"},   {"Shape", "Shape"}, {"owner", ""},
    };
    // Comparing whole maps also catches a field that is missing or unexpected. "at" and "**at"
    // both give "Point", so levels of pointers leave no trace in the text, and "owner" shows that
    // a type without a text gives an empty one.
    EXPECT_EQ(FrameTexts(m_pLib), expected);
    EXPECT_STREQ(RyCOMImport::TYPEDESCtoString(nullptr, nullptr), "");
}

TEST_F(TypeDescTextTest, AReferenceThatCannotBeReadGivesItsFixedText)
{
    struct Case {
        const char* pszCall;
        const char* pszText;
    };
    const Case cases[] = {
        {"ITypeInfo::GetRefTypeInfo", "<GetRefTypeInfo failed>"},
        {"ITypeInfo::GetDocumentation", "ITypeInfo::GetDocumentation() failed in TYPEDESCToString"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCall);
        TestTypeLibFaults faults;
        faults.calls = {c.pszCall};
        // The fault reaches the frame's own name only after it was found by name.
        ITypeLib2* pLib = NewTestTypeLib(m_pLib, faults);
        ITypeInfo* pFrame = nullptr;
        // Both libraries are walked by the same index, and the name is read from the plain one,
        // because the double's own GetDocumentation fails in the second case. The double's type is
        // kept on a match and released otherwise; the plain one is released either way.
        for (UINT i = 0; i < pLib->GetTypeInfoCount() && !pFrame; ++i) {
            ITypeInfo* pInfo = nullptr;
            ITypeInfo* pPlain = nullptr;
            if (pLib->GetTypeInfo(i, &pInfo) == S_OK && m_pLib->GetTypeInfo(i, &pPlain) == S_OK &&
                Name(pPlain) == "Frame")
                pFrame = pInfo;
            else if (pInfo)
                pInfo->Release();
            if (pPlain) pPlain->Release();
        }
        ASSERT_TRUE(pFrame);
        VARDESC* pVar = nullptr;
        // Index 5 has to be a variable whose type refers to another type: both fixed texts come
        // from following such a reference, first to its type info and then to that type's name.
        ASSERT_EQ(pFrame->GetVarDesc(5, &pVar), S_OK);
        EXPECT_STREQ(RyCOMImport::TYPEDESCtoString(pFrame, &pVar->elemdescVar.tdesc), c.pszText);
        pFrame->ReleaseVarDesc(pVar);
        pFrame->Release();
        pLib->Release();
    }
}

using UniqueNameTest = CmpMgrTest;

TEST_F(UniqueNameTest, NamesAreValidUniqueAndAtMostThirtyTwoCharacters)
{
    JnObj* pScope = Package("Lib");
    // Twenty-six capitals and "a" to "n" make 40 characters. The first 32 end in "f", and the
    // first 29 end in "c".
    const std::string str40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    const std::string str32 = str40.substr(0, 32);
    // These names are taken before the cases run. With "Item" and "Item1" present the next free
    // number is 2, and with the full 32-character name present the last character has to give way
    // to a "1".
    for (const char* psz : {"Item", "Item1", str32.c_str()}) ASSERT_TRUE(NewObj(psz, pk_TYPE_Interface, pScope));
    // Characters 30 to 32 of the 40-character name are "d", "e" and "f".
    const std::string strLong = str40.substr(0, 29) + std::to_string('d' + 'e' + 'f');
    struct Case {
        std::string strName;
        std::string strExpected;
    };
    // For the 40-character name the codes of the three characters are added: 100 + 101 + 102 =
    // 303, and 29 characters plus "303" make exactly 32. The first row shows blanks trimmed at
    // both ends and invalid characters turned into underscores.
    const Case cases[] = {
        {"  Ab|c\"d  ", "Ab_c_d"},
        {"Item", "Item2"},
        {"Fresh", "Fresh"},
        {"A.B", "A_B"},
        {"Caf\xe9 \x80\x81", "Caf\xe9 \x80\x81"},
        {str40, strLong},
        {str32, str40.substr(0, 31) + "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        // A name that is not empty must leave the counter alone; starting at 7 makes a reset or an
        // increment visible.
        int iCount = 7;
        RyString str = RyCOMImport::GetUniqueValidName(RyString(c.strName), pk_TYPE_Interface, pScope, iCount);
        EXPECT_EQ(str.str(), c.strExpected);
        EXPECT_LE(str.GetLength(), 32);
        EXPECT_TRUE(RyComponentManager::IsRyValidName(str));
        EXPECT_EQ(iCount, 7);
        // Making the object proves that the name is free in this scope, and also takes it for the
        // checks after the loop.
        EXPECT_TRUE(NewObj(str, pk_TYPE_Interface, pScope)) << "the name can be made";
    }
    // The names just made are taken now.
    int iCount = 0;
    // 303 is in use since the loop, so the number goes up by one and the name ends in "304".
    EXPECT_EQ(RyCOMImport::GetUniqueValidName(RyString(str40), pk_TYPE_Interface, pScope, iCount).str(),
              str40.substr(0, 29) + std::to_string('d' + 'e' + 'f' + 1));
    // "Fresh" exists in Lib by now, yet with a null scope it comes back unchanged: the objects of
    // a package do not count there.
    EXPECT_EQ(RyCOMImport::GetUniqueValidName(RyString("Fresh"), pk_TYPE_Interface, nullptr, iCount).str(), "Fresh");
}

TEST_F(UniqueNameTest, AnEmptyNameIsTheTypesNameAndTheCounter)
{
    int iCount = 3;
    // The counter is used first and raised afterwards: 3 goes into the name and 4 is left for the
    // next call.
    EXPECT_STREQ(RyCOMImport::GetUniqueValidName(RyString(), pk_TYPE_Package, nullptr, iCount), "Package3");
    EXPECT_EQ(iCount, 4);
    EXPECT_EQ(RyCOMImport::RyIsValid('|'), 0);
    EXPECT_EQ(RyCOMImport::RyIsValid('a'), 1);
    // Where char is signed this character is negative, and it must still count as valid.
    EXPECT_EQ(RyCOMImport::RyIsValid('\xe9'), 1);
}

TEST(GuidTextTest, NameFormsReadBackAsLibuuidReadsThem)
{
    // The fixed seed gives the same 1000 UUIDs on every run, so a failure can be repeated.
    std::mt19937 random(20261227);
    for (int i = 0; i < 1000; ++i) {
        uuid_t u;
        for (auto& b : u) b = static_cast<unsigned char>(random());
        // A UUID's text has 36 characters, 32 digits and 4 hyphens, and one more byte holds the
        // terminating zero.
        char szText[37];
        uuid_unparse_upper(u, szText);
        std::string strName;
        for (const char* p = szText; *p; ++p)
            if (*p != '-') strName += *p;
        GUID guid{};
        ASSERT_EQ(RyCOMImport::FormatRyNameAsGUID(strName.c_str(), guid), 0);
        // uuid_t keeps its bytes most significant first, while Data1 to Data3 are integers in the
        // machine's own order, so they are put together by shifting: bytes 12 34 56 78 make
        // 0x12345678. Data4 is a byte array in both forms and can be compared directly.
        EXPECT_EQ(guid.Data1, (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | u[3]);
        EXPECT_EQ(guid.Data2, (u[4] << 8) | u[5]);
        EXPECT_EQ(guid.Data3, (u[6] << 8) | u[7]);
        EXPECT_EQ(std::memcmp(guid.Data4, u + 8, 8), 0);
        // The name form writes the third group in lower case.
        RyString strBack = RyCOMImport::FormatGUIDAsString(guid, kGuidNameForm);
        EXPECT_EQ(RyStrCmpI(strBack, strName.c_str()), 0);
        // The third group starts at character 12, after groups of 8 and 4 digits. The comparison
        // above ignores case, so this one alone pins down the lower case.
        EXPECT_EQ(strBack.Mid(12, 4).str(), RyString(strName.substr(12, 4)).MakeLower().str());
    }
    for (const char* psz : {"", "not a guid", "00000000000000000000000000000000", "5E7A0001"}) {
        // The GUID starts out with other values to show that the call overwrites it. The result is
        // 0 for unusable text as well, so a caller has to look at the GUID and not at the return
        // value.
        GUID guid{1, 2, 3, {4}};
        EXPECT_EQ(RyCOMImport::FormatRyNameAsGUID(psz, guid), 0);
        EXPECT_TRUE(guid == GUID_NULL) << psz;
    }
}
