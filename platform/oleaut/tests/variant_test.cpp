// Values as text: VariantChangeType to VT_BSTR for every kind a library holds, and BSTRs.
#include "platform/oleaut/oleauto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {
// Checks how OLE Automation values turn into text, and how the strings and arrays behind them are
// allocated, bounded and freed. The conversion cases run from a table: each row fills a fresh
// VARIANT, converts it to VT_BSTR and compares the result code and the text. Strings are compared
// as Windows-1252 bytes, so expected values can be plain char literals. The array test is one
// sequence in which the same array is filled, read, locked and at last handed to a VARIANT, so its
// steps depend on their order.
TEST(VariantChangeType, EveryKindToText)
{
    struct Case {
        const char* what;
        // Fills a VARIANT that VariantInit has already emptied. A function is used because each
        // kind writes a different union member.
        std::function<void(VARIANT&)> set;
        HRESULT hr;
        // Null marks a row that must fail, and the loop picks its checks by this. An empty string
        // is still a success: VT_EMPTY converts to a BSTR of no characters.
        const char* text;
    } cases[] = {
        {"empty", [](VARIANT& v) { v.vt = VT_EMPTY; }, S_OK, ""},
        {"null", [](VARIANT& v) { v.vt = VT_NULL; }, DISP_E_TYPEMISMATCH, nullptr},
        {"I1", [](VARIANT& v) { v.vt = VT_I1, v.cVal = -5; }, S_OK, "-5"},
        {"UI1", [](VARIANT& v) { v.vt = VT_UI1, v.bVal = 250; }, S_OK, "250"},
        {"I2", [](VARIANT& v) { v.vt = VT_I2, v.iVal = -32768; }, S_OK, "-32768"},
        {"UI2", [](VARIANT& v) { v.vt = VT_UI2, v.uiVal = 65535; }, S_OK, "65535"},
        {"I4", [](VARIANT& v) { v.vt = VT_I4, v.lVal = -1; }, S_OK, "-1"},
        {"UI4", [](VARIANT& v) { v.vt = VT_UI4, v.ulVal = 4294967295u; }, S_OK, "4294967295"},
        {"INT", [](VARIANT& v) { v.vt = VT_INT, v.intVal = 7; }, S_OK, "7"},
        {"UINT", [](VARIANT& v) { v.vt = VT_UINT, v.uintVal = 8; }, S_OK, "8"},
        {"I8", [](VARIANT& v) { v.vt = VT_I8, v.llVal = INT64_MIN; }, S_OK, "-9223372036854775808"},
        {"UI8", [](VARIANT& v) { v.vt = VT_UI8, v.ullVal = UINT64_MAX; }, S_OK, "18446744073709551615"},
        {"BOOL true", [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_TRUE; }, S_OK, "-1"},
        {"BOOL false", [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_FALSE; }, S_OK, "0"},
        {"R4", [](VARIANT& v) { v.vt = VT_R4, v.fltVal = 1.5f; }, S_OK, "1.5"},
        {"R8", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 0.1; }, S_OK, "0.1"},
        {"R8 large", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 1e20; }, S_OK, "1E+20"},
        {"R8 digits", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 2.0 / 3.0; }, S_OK, "0.666666666666667"},
        {"R8 infinite", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 1e308 * 10; }, DISP_E_OVERFLOW, nullptr},
        {"CY", [](VARIANT& v) { v.vt = VT_CY, v.cyVal.int64 = 12345; }, S_OK, "1.2345"},
        {"CY whole", [](VARIANT& v) { v.vt = VT_CY, v.cyVal.int64 = -20000; }, S_OK, "-2"},
        {"CY fraction", [](VARIANT& v) { v.vt = VT_CY, v.cyVal.int64 = 5; }, S_OK, "0.0005"},
        {"DECIMAL",
         [](VARIANT& v) {
             // In a VARIANT the DECIMAL overlays the whole structure, with vt on its reserved
             // first word. Setting the members one by one keeps the tag, while assigning a whole
             // DECIMAL afterwards would overwrite it.
             v.vt = VT_DECIMAL;
             // The scale counts decimal places: 31415 with scale 2 is 314.15, and the separate
             // sign flag makes it -314.15.
             v.decVal.scale = 2;
             v.decVal.sign = DECIMAL_NEG;
             v.decVal.Hi32 = 0;
             v.decVal.Lo64 = 31415;
         },
         S_OK, "-314.15"},
        {"DECIMAL 96 bits",
         [](VARIANT& v) {
             v.vt = VT_DECIMAL;
             // All 96 bits set give 2^96 - 1, the largest magnitude, so the conversion can't go
             // through a 64-bit integer or a double.
             v.decVal.Hi32 = 0xFFFFFFFF;
             v.decVal.Lo64 = UINT64_MAX;
         },
         S_OK, "79228162514264337593543950335"},
        {"DECIMAL bad scale",
         [](VARIANT& v) {
             v.vt = VT_DECIMAL;
             // The largest valid scale is 28, so 29 is the first one to be refused.
             v.decVal.scale = 29;
         },
         DISP_E_OVERFLOW, nullptr},
        {"DATE day", [](VARIANT& v) { v.vt = VT_DATE, v.date = 36526; }, S_OK, "1/1/2000"},
        {"DATE time", [](VARIANT& v) { v.vt = VT_DATE, v.date = 0.75; }, S_OK, "6:00:00 PM"},
        {"DATE both", [](VARIANT& v) { v.vt = VT_DATE, v.date = 2.5; }, S_OK, "1/1/1900 12:00:00 PM"},
        {"DATE zero", [](VARIANT& v) { v.vt = VT_DATE, v.date = 0; }, S_OK, "12:00:00 AM"},
        {"DATE before", [](VARIANT& v) { v.vt = VT_DATE, v.date = -1.25; }, S_OK, "12/29/1899 6:00:00 AM"},
        {"DATE out of range", [](VARIANT& v) { v.vt = VT_DATE, v.date = 3e6; }, DISP_E_OVERFLOW, nullptr},
        {"ERROR", [](VARIANT& v) { v.vt = VT_ERROR, v.scode = E_FAIL; }, DISP_E_TYPEMISMATCH, nullptr},
        {"UNKNOWN", [](VARIANT& v) { v.vt = VT_UNKNOWN, v.punkVal = nullptr; }, DISP_E_TYPEMISMATCH, nullptr},
        {"BSTR", [](VARIANT& v) { v.vt = VT_BSTR, v.bstrVal = RyBstrFromCp1252("Caf\xe9"); }, S_OK, "Caf\xe9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VARIANT src, dst;
        VariantInit(&src);
        // The target has to start as VT_EMPTY: the conversion may release what it holds, and the
        // failure check below compares against this state.
        VariantInit(&dst);
        c.set(src);
        EXPECT_EQ(VariantChangeType(&dst, &src, 0, VT_BSTR), c.hr);
        if (c.text) {
            // Stops the test before bstrVal is read from a union that holds something else.
            ASSERT_EQ(dst.vt, VT_BSTR);
            EXPECT_EQ(RyCp1252FromOle(dst.bstrVal), c.text);
        } else {
            EXPECT_EQ(dst.vt, VT_EMPTY); // a failure leaves the target as it was
        }
        // The target owns the new BSTR, and in the last row the source owns one too, so both are
        // cleared.
        VariantClear(&dst);
        VariantClear(&src);
    }
}

TEST(VariantChangeType, OnlyTextIsMade)
{
    VARIANT src, dst;
    VariantInit(&src);
    VariantInit(&dst);
    src.vt = VT_I4;
    src.lVal = 3;
    // The value 3 would fit in an I2. It is the target type that is refused, not the number.
    EXPECT_EQ(VariantChangeType(&dst, &src, 0, VT_I2), DISP_E_TYPEMISMATCH);
    // Source and target are the same VARIANT, so the number must be read before the string takes
    // its place in the union.
    EXPECT_EQ(VariantChangeType(&src, &src, 0, VT_BSTR), S_OK); // in place
    EXPECT_EQ(RyCp1252FromOle(src.bstrVal), "3");
    VariantClear(&src);
}

TEST(Bstr, LengthPrefixAndWindows1252Units)
{
    // Every byte, the five unassigned ones too, makes one unit and comes back as it was.
    std::string all;
    // Starts at 1 because a zero byte would end the C string. That leaves 255 bytes, with byte c
    // at index c - 1.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    BSTR b = RyBstrFromCp1252(all.c_str());
    ASSERT_TRUE(b);
    EXPECT_EQ(SysStringLen(b), 255u);
    // Byte 0x80 is the euro sign in Windows-1252, so it must be mapped and not just widened. Byte
    // 0x81 is unassigned and keeps its own value.
    EXPECT_EQ(b[0x80 - 1], u'\u20AC');
    EXPECT_EQ(b[0x81 - 1], u'\u0081');
    // The terminator sits one past the 255 counted units and is not part of the length.
    EXPECT_EQ(b[255], 0);
    EXPECT_EQ(RyCp1252FromOle(b), all);
    SysFreeString(b);
    const char16_t outside[] = u"a\u4E00b";
    // A unit with no Windows-1252 byte becomes a question mark, so this direction can lose text.
    EXPECT_EQ(RyCp1252FromOle(outside), "a?b");
    // With no source text the length is still 3, although the first unit is zero: it comes from
    // the prefix, not from a search for the terminator.
    BSTR empty = SysAllocStringLen(nullptr, 3);
    EXPECT_EQ(SysStringLen(empty), 3u);
    EXPECT_EQ(empty[0], 0);
    SysFreeString(empty);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(SafeArray, BoundsElementsLocksAndVariants)
{
    // Each bound is a count, then a lower bound: the first dimension runs from 1 to 3, the second
    // from -1 to 0.
    SAFEARRAYBOUND bounds[2] = {{3, 1}, {2, -1}};
    SAFEARRAY* psa = SafeArrayCreate(VT_I4, 2, bounds);
    ASSERT_TRUE(psa);
    EXPECT_EQ(SafeArrayGetDim(psa), 2u);
    LONG l = 0;
    // Dimensions are numbered from 1, so both 0 and 3 are refused below.
    EXPECT_EQ(SafeArrayGetLBound(psa, 2, &l), S_OK);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &l), S_OK);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(SafeArrayGetLBound(psa, 3, &l), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetLBound(psa, 0, &l), DISP_E_BADINDEX);
    // Every element keeps its own value; an index outside its bounds is refused.
    for (LONG i = 1; i <= 3; ++i)
        for (LONG j = -1; j <= 0; ++j) {
            LONG at[2] = {i, j};
            // Gives six different values, 9, 10, 19, 20, 29 and 30, so two index pairs sharing one
            // slot would show up in the reads.
            int32_t v = i * 10 + j;
            EXPECT_EQ(SafeArrayPutElement(psa, at, &v), S_OK);
        }
    const struct {
        LONG i, j;
        HRESULT hr;
        int32_t v;
    } reads[] = {{1, -1, S_OK, 9},           {3, 0, S_OK, 30},           {2, 0, S_OK, 20},
                 {0, 0, DISP_E_BADINDEX, 0}, {4, 0, DISP_E_BADINDEX, 0}, {1, 1, DISP_E_BADINDEX, 0},
                 {1, -2, DISP_E_BADINDEX, 0}};
    for (const auto& r : reads) {
        LONG at[2] = {r.i, r.j};
        // Reset for each row, so a refused read must also leave the caller's value at 0.
        int32_t v = 0;
        EXPECT_EQ(SafeArrayGetElement(psa, at, &v), r.hr) << r.i << "," << r.j;
        EXPECT_EQ(v, r.v) << r.i << "," << r.j;
    }
    // A locked array stays.
    EXPECT_EQ(SafeArrayLock(psa), S_OK);
    // The refusal must leave the array whole, since it is used again below.
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnlock(psa), S_OK);
    // The lock count is back at zero, so one more unlock is an error.
    EXPECT_EQ(SafeArrayUnlock(psa), E_UNEXPECTED);

    // A VARIANT owns its array: a copy has its own, and clearing frees each.
    VARIANT v, w;
    VariantInit(&v);
    VariantInit(&w);
    v.vt = VT_ARRAY | VT_I4;
    // From here v owns the array, which is why psa is never destroyed directly.
    v.parray = psa;
    EXPECT_EQ(VariantCopy(&w, &v), S_OK);
    // If both held the same pointer, the two clears below would free it twice.
    ASSERT_NE(w.parray, v.parray);
    LONG at[2] = {3, 0};
    int32_t n = 0;
    EXPECT_EQ(SafeArrayGetElement(w.parray, at, &n), S_OK);
    EXPECT_EQ(n, 30);
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(VariantClear(&w), S_OK);
    EXPECT_EQ(w.vt, VT_EMPTY);

    // Only plain values; an empty vector is an array without elements.
    EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 2), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4, 0, bounds), nullptr);
    SAFEARRAY* pEmpty = SafeArrayCreateVector(VT_I4, 0, 0);
    ASSERT_TRUE(pEmpty);
    EXPECT_EQ(SafeArrayGetUBound(pEmpty, 1, &l), S_OK);
    // The upper bound is lower bound plus count less one: 0 + 0 - 1 = -1.
    EXPECT_EQ(l, -1);
    VARTYPE vt = 0;
    EXPECT_EQ(SafeArrayGetVartype(pEmpty, &vt), S_OK);
    EXPECT_EQ(vt, VT_I4);
    EXPECT_EQ(SafeArrayDestroy(pEmpty), S_OK);
}
} // namespace
