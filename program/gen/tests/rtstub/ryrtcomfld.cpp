// The run time's base of the COM wrapper classes: a wrapper never reaches a COM object here,
// as this computer has no COM; it keeps its ids and whether it was cast from another wrapper.
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/RyComFld.h"

// Answers COM calls without COM and converts variants between texts and native values. A cast into
// a variant ends in fSetValue or in the list of elements; a Get accessor folds first and then
// converts the text. A ppGet, pGet or array accessor also leaves a slot and a fold function in the
// variant's Native part, and later reads run that function to bring back what was written to the
// slot. A variant has one such slot at a time, so asking for another pointer ends the life of the
// one before.
HRESULT CoInitialize(void*) { return S_FALSE; }
// Null alone counts as unreadable; the length plays no part.
BOOL IsBadReadPtr(const void* p, unsigned long) { return p == nullptr; }

// The wrapper stores the addresses of the ids, not copies, so they must live as long as the
// wrapper: constants with static storage, not temporaries.
RyComFld::RyComFld(const RyGuid& iid) : m_piid(&iid) {}
RyComFld::RyComFld(const RyGuid& iid, const RyGuid& clsid) : m_piid(&iid), m_pclsid(&clsid) {}
RyComFld::~RyComFld() { delete m_pError; }
void RyComFld::CastFrom(::IUnknown* pUnknown)
{
    *GetInterfaceAddress() = pUnknown;
    // isCastFromObject reports this mark until CleanUp or SetCastFrom changes it.
    m_fCastFrom = TRUE;
}
void RyComFld::ProcessHResult(pRyFunctionData pFunction)
{
    // A call without a function keeps the one noted earlier. The error details of the previous
    // call are dropped in either case.
    if (pFunction) m_pFnc = pFunction;
    delete m_pError;
    m_pError = nullptr;
}
void RyComFld::CleanUp()
{
    // The interface pointer, the ids and the error details stay as they are; the details go with
    // the next ProcessHResult or with the wrapper.
    m_pFnc = nullptr;
    m_fCastFrom = FALSE;
}
BOOL RyComFld::isConnectedToControl() const { return FALSE; }
BOOL RyComFld::isCastFromObject() const { return m_fCastFrom; }
void RyComFld::ClearCreationDetails() { m_pclsid = nullptr; }
void RyComFld::SetCastFrom(BOOL fCast) { m_fCastFrom = fCast; }

// ---- The variant field ----
//
// A variant keeps its value as a text. A native value given out through a pointer (the "p" and
// "pp" accessors, an array, a safe array) is what the interface may write; the next read of
// the variant takes the text back from it ("folds" it). A safe array or an array of fields is
// kept as the texts of its elements; an interface pointer beside the text.

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
std::string NumberText(long double ld)
{
    // A whole number is written without point or exponent, so 3.0 gives "3". The limit of 9.2e18
    // lies just under the largest long long, about 9.22e18, so the cast cannot overflow;
    // infinities and NaN are kept from it by isfinite.
    if (std::isfinite(ld) && ld == std::trunc(ld) && std::fabs(ld) < 9.2e18L)
        return std::to_string(static_cast<long long>(ld));
    char sz[64];
    // Fifteen significant digits hide the binary tail of a double: 0.1 gives "0.1". A float has
    // fewer good digits, so 0.1 held as a float gives "0.100000001490116".
    std::snprintf(sz, sizeof sz, "%.15Lg", ld);
    return sz;
}
// strtold takes the number at the start and ignores the rest: "12abc" gives 12 and "abc" gives 0,
// with no error reported.
long double TextNumber(const std::string& str) { return str.empty() ? 0 : std::strtold(str.c_str(), nullptr); }
// Rounds to the nearest whole number, halves away from zero: "2.5" gives 3 and "-2.5" gives -3.
long long Whole(const std::string& str) { return std::llroundl(TextNumber(str)); }
std::u16string Wide(const std::string& str)
{
    std::u16string wstr;
    // The unsigned step keeps bytes above 0x7F in the range 0x80 to 0xFF, which Narrow turns back
    // into the same bytes.
    for (const char c : str) wstr += static_cast<char16_t>(static_cast<unsigned char>(c));
    return wstr;
}
std::string Narrow(const OLECHAR* p)
{
    std::string str;
    for (; p && *p; ++p) str += static_cast<char>(*p < 0x100 ? *p : '?');
    return str;
}
// The elements of a safe array, by their size: variants and doubles, longs, shorts, bytes.
std::vector<std::string> SafeArrayTexts(const SAFEARRAY* pArray)
{
    std::vector<std::string> texts;
    if (!pArray || !pArray->pvData) return texts;
    const auto* p = static_cast<const unsigned char*>(pArray->pvData);
    for (uint32_t i = 0; i < pArray->cElements; ++i) {
        // The step is the array's own element size, so the cast chosen below must be to a type of
        // exactly that size.
        const unsigned char* pElem = p + static_cast<size_t>(i) * pArray->cbElements;
        long double ld = 0;
        if (pArray->cbElements == sizeof(VARIANT)) {
            ld = reinterpret_cast<const VARIANT*>(pElem)->dblVal;
        } else if (pArray->cbElements == sizeof(double)) {
            ld = *reinterpret_cast<const double*>(pElem);
        } else if (pArray->cbElements == sizeof(int32_t)) {
            ld = *reinterpret_cast<const int32_t*>(pElem);
        } else if (pArray->cbElements == sizeof(int16_t)) {
            ld = *reinterpret_cast<const int16_t*>(pElem);
        } else if (pArray->cbElements == 1) {
            ld = *pElem;
        } else {
            // All elements share one size, so an array of a size not listed gives an empty list,
            // not a shortened one.
            continue;
        }
        texts.push_back(NumberText(ld));
    }
    return texts;
}
} // namespace

// What a variant holds beside its text. It is created by rNative at the first need, so a variant
// used purely as text has none.
struct RyVariantFld::Native {
    // Reads the value given out back into the text (or the elements, the interface).
    std::function<void(std::string&, Native&)> fold;
    std::vector<std::string> elements;
    // A plain pointer: no reference is added or released here, so the object must be kept alive by
    // its owner.
    IUnknown* pInterface = nullptr;
    void* pVoid = nullptr;
    // Backs the pointers that the BSTR and LPWSTR accessors return. The next such read fills it
    // anew, which can move the text and leave an older pointer dangling.
    std::u16string strWide;
    std::string strNarrow;
    // The storage of the values given out: one slot of each type, an array.
    std::shared_ptr<void> pSlot;
    // The doubles that a SAFEARRAY given out points to. They belong to the variant, so the
    // receiver must not free them.
    std::vector<double> safeArrayData;
    SAFEARRAY safeArray{};
    SAFEARRAY* pSafeArray = nullptr;
};

namespace {
// A native value and the pointer to it that a "pp" accessor gives out.
template <class T> struct RySlot {
    T v{};
    // The pointer refers to the slot's own value, so a slot must not be copied or moved: the copy
    // would still point into the old one. It is therefore built in place by make_shared.
    T* p = &v;
};
} // namespace

RyVariantFld::RyVariantFld() {}
RyVariantFld::RyVariantFld(const RyFld& value) : m_str(value.strValue()) {}
// The copy gets the value but neither the slot nor the fold function, so later writes through the
// source's pointers do not reach it.
RyVariantFld::RyVariantFld(const RyVariantFld& fld) : RyFld(fld) { *this = fld; }
RyVariantFld::~RyVariantFld() { delete m_pNative; }
RyVariantFld& RyVariantFld::operator=(const RyVariantFld& fld)
{
    if (this == &fld) return *this;
    // strValue folds the source first. It must run before the elements and the interface are
    // copied below, or a value written through a pointer would be missed.
    fSetValue(fld.strValue());
    if (fld.m_pNative) {
        rNative().elements = fld.m_pNative->elements;
        rNative().pInterface = fld.m_pNative->pInterface;
    }
    return *this;
}
RyVariantFld& RyVariantFld::operator=(const RyFld& fld)
{
    fSetValue(fld.strValue());
    return *this;
}
RyVariantFld::Native& RyVariantFld::rNative() const
{
    // Const reads create the part too, since converting a value can need storage for it.
    if (!m_pNative) m_pNative = new Native;
    return *m_pNative;
}
void RyVariantFld::Fold() const
{
    // The fold function stays in place after it has run, so a pointer given out keeps working:
    // each later read takes the slot's value again, even if it was written after an earlier read.
    if (m_pNative && m_pNative->fold) m_pNative->fold(m_str, *m_pNative);
}
void RyVariantFld::CastFromSCODE(long) { fSetValue(""); }
std::string RyVariantFld::strValue() const
{
    Fold();
    return m_str;
}
bool RyVariantFld::fSetValue(const std::string& str)
{
    m_str = str;
    // Without this the next read would put the slot's old value over the new text: after pGetInt
    // gave out 5 and the text was set to "7", strValue would return "5". The pointer stays valid,
    // but writes to it no longer count.
    if (m_pNative) m_pNative->fold = nullptr;
    return true;
}
void RyVariantFld::CastFromNumber(long double ld) { fSetValue(NumberText(ld)); }
void RyVariantFld::CastFrom(const OLECHAR* bstr) { fSetValue(Narrow(bstr)); }
void RyVariantFld::CastFrom(const char* psz) { fSetValue(psz ? psz : ""); }
// A CURRENCY counts ten-thousandths: 12500 gives "1.25".
void RyVariantFld::CastFrom(const CURRENCY& cy) { CastFromNumber(static_cast<long double>(cy.int64) / 10000); }
void RyVariantFld::CastFrom(const DECIMAL& dec)
{
    // The 96-bit number is put together as Hi32 times 2 to the 64th plus Lo64, then divided by ten
    // to the scale: Lo64 12345 with scale 2 gives "123.45". The sign is a separate bit, applied
    // last.
    long double ld = static_cast<long double>(dec.Hi32) * 18446744073709551616.0L + dec.Lo64;
    ld /= std::pow(10.0L, dec.scale);
    CastFromNumber(dec.sign & 0x80 ? -ld : ld);
}
void RyVariantFld::CastFrom(IUnknown* pUnknown)
{
    // Emptying the text also drops a pending fold, which could otherwise put an older interface
    // back over the new one.
    fSetValue("");
    rNative().pInterface = pUnknown;
}
void RyVariantFld::CastFrom(SAFEARRAY* pArray)
{
    fSetValue("");
    // The texts are taken at once, so the caller may change or free its array afterwards. The
    // variant's own text stays empty.
    rNative().elements = SafeArrayTexts(pArray);
}
void RyVariantFld::ClearArray()
{
    // A value written through a pointer is first saved into the text; the fold is then dropped, so
    // that an old array slot cannot write over the elements added next.
    Fold();
    rNative().fold = nullptr;
    rNative().elements.clear();
}
// Does not fold. After an array accessor this still works, as that fold stops at the number of
// elements it was given out with.
void RyVariantFld::AddArrayElement(const std::string& str) { rNative().elements.push_back(str); }
void RyVariantFld::SetFromSafeArray(const RyVariantFld* pFields, int iOccurs)
{
    ClearArray();
    // A null pointer or a count of zero or less leaves the array empty.
    for (int i = 0; pFields && i < iOccurs; ++i) AddArrayElement(pFields[i].strValue());
}
void RyVariantFld::PopulateField(RyFld* pField)
{
    // The target field does the conversion, by its own rules for taking a variant.
    if (pField) pField->CastFrom(*this);
}
void RyVariantFld::PopulateFieldFromSafeArray(RyVariantFld* pField, int iOccurs)
{
    // Values the interface wrote into an array given out are taken back before the elements are
    // handed on.
    Fold();
    // A named vector lets the reference below bind to either list without copying the elements.
    const std::vector<std::string> empty;
    const std::vector<std::string>& elements = m_pNative ? m_pNative->elements : empty;
    // The caller's occurrences beyond the array's elements are emptied.
    for (int i = 0; pField && i < iOccurs; ++i)
        pField[i].fSetValue(static_cast<size_t>(i) < elements.size() ? elements[static_cast<size_t>(i)] : "");
}
// Goes through strValue, so pending writes are folded in; an empty text counts as 0.
RyVariantFld::operator RyNumVal() const { return RyNumVal::Of(TextNumber(strValue())); }
RyVariantFld::operator RyTextVal() const { return RyTextVal(strValue()); }

// The three accessors of a native type: TO its value from the text str (and the variant's
// native part n), FROM the statement that takes the text str (or n's interface, elements) from
// the value v an interface left there.
#define RY_VARIANT_DEFINE(name, type, TO, FROM)                                                                        \
    type RyVariantFld::Get##name() const                                                                               \
    {                                                                                                                  \
        Fold();                                                                                                        \
        Native& n = rNative();                                                                                         \
        const std::string& str = m_str;                                                                                \
        (void)n;                                                                                                       \
        (void)str;                                                                                                     \
        return TO;                                                                                                     \
    }                                                                                                                  \
    type** RyVariantFld::ppGet##name()                                                                                 \
    {                                                                                                                  \
        Fold();                                                                                                        \
        auto pSlot = std::make_shared<RySlot<type>>();                                                                 \
        pSlot->v = Get##name();                                                                                        \
        Native& native = rNative();                                                                                    \
        native.pSlot = pSlot;                                                                                          \
        native.fold = [pSlot](std::string& str, Native& n) {                                                           \
            (void)str;                                                                                                 \
            (void)n;                                                                                                   \
            if (!pSlot->p) return;                                                                                     \
            type const& v = *pSlot->p;                                                                                 \
            FROM;                                                                                                      \
        };                                                                                                             \
        return &pSlot->p;                                                                                              \
    }                                                                                                                  \
    type* RyVariantFld::pGet##name() { return *ppGet##name(); }

// Whole types share one conversion: the text is rounded, then cast, so "2.5" as Int is 3, and
// 70000 as Short wraps to 70000 - 65536 = 4464. With the pGet and ppGet forms the converted value
// comes back at the next read even if nobody wrote to it, so the text "2.5" turns into "3".
#define RY_VARIANT_NUMBER(name, type, CAST)                                                                            \
    RY_VARIANT_DEFINE(name, type, static_cast<type>(CAST(Whole(str))),                                                 \
                      str = NumberText(static_cast<long double>(RyNative(v))))

namespace {
template <class T> T RyNative(const T& v) { return v; }
// Chosen over the plain overload for types wrapped in RyComValue, so that the same macros and
// array code serve wrapped and plain types.
template <class T> T RyNative(const RyComValue<T>& v) { return v.Get(); }
template <class T> long double RyNumber(const T& v) { return static_cast<long double>(RyNative(v)); }
} // namespace

// A true VARIANT_BOOL is -1; the variant's text of it is "1".
RY_VARIANT_DEFINE(Bool, VARIANT_BOOL, VARIANT_BOOL(static_cast<int16_t>(TextNumber(str) != 0 ? -1 : 0)),
                  str = v.Get() ? "1" : "0")
RY_VARIANT_DEFINE(Char, char, str.empty() ? '\0' : str[0], str = v ? std::string(1, v) : std::string())
RY_VARIANT_DEFINE(Double, double, static_cast<double>(TextNumber(str)), str = NumberText(v))
RY_VARIANT_NUMBER(Int, int, static_cast<int>)
RY_VARIANT_DEFINE(Single, float, static_cast<float>(TextNumber(str)), str = NumberText(v))
RY_VARIANT_NUMBER(Long, LONG, static_cast<int32_t>)
RY_VARIANT_NUMBER(Short, short, static_cast<short>)
RY_VARIANT_DEFINE(WChar, wchar_t, str.empty() ? L'\0' : static_cast<wchar_t>(static_cast<unsigned char>(str[0])),
                  str = v ? std::string(1, static_cast<char>(v < 0x100 ? v : '?')) : std::string())
RY_VARIANT_DEFINE(BSTR, BSTR, (n.strWide = Wide(str), n.strWide.data()), str = Narrow(v))
RY_VARIANT_DEFINE(Currency, CURRENCY, CURRENCY{std::llroundl(TextNumber(str) * 10000)},
                  str = NumberText(static_cast<long double>(v.int64) / 10000))
RY_VARIANT_DEFINE(Date, DATE, DATE(static_cast<double>(TextNumber(str))), str = NumberText(v.Get()))
// A decimal of four places.
RY_VARIANT_DEFINE(Decimal, DECIMAL,
                  (DECIMAL{0, 4, static_cast<unsigned char>(TextNumber(str) < 0 ? 0x80 : 0), 0,
                           static_cast<unsigned long long>(std::llroundl(std::fabs(TextNumber(str)) * 10000))}),
                  str = NumberText((v.sign & 0x80 ? -1.0L : 1.0L) *
                                   (static_cast<long double>(v.Hi32) * 18446744073709551616.0L + v.Lo64) /
                                   std::pow(10.0L, v.scale)))
RY_VARIANT_NUMBER(SCODE, SCODE, static_cast<SCODE>)
RY_VARIANT_DEFINE(IDispatch, IDispatch*, dynamic_cast<IDispatch*>(n.pInterface), n.pInterface = v)
RY_VARIANT_DEFINE(IUnknown, IUnknown*, n.pInterface, n.pInterface = v)
RY_VARIANT_DEFINE(LPWSTR, LPWSTR, (n.strWide = Wide(str), n.strWide.data()), str = Narrow(v))
RY_VARIANT_DEFINE(LPSTR, LPSTR, (n.strNarrow = str, n.strNarrow.data()), str = v ? v : "")
RY_VARIANT_DEFINE(Void, void*, n.pVoid, n.pVoid = v)
RY_VARIANT_NUMBER(ULong, ULONG, static_cast<ULONG>)
RY_VARIANT_NUMBER(UShort, unsigned short, static_cast<unsigned short>)
RY_VARIANT_NUMBER(UChar, unsigned char, static_cast<unsigned char>)
RY_VARIANT_NUMBER(UInt, unsigned int, static_cast<unsigned int>)
RY_VARIANT_NUMBER(UHyper, MIDL_uhyper, static_cast<unsigned long long>)
RY_VARIANT_NUMBER(Hyper, hyper, static_cast<long long>)
// The elements as doubles.
RY_VARIANT_DEFINE(SafeArray, SAFEARRAY,
                  (
                      n.safeArrayData.assign(n.elements.size(), 0),
                      [&] {
                          // Runs after assign has sized the vector and before data() is taken, an
                          // order the comma operators guarantee. Elements "1" and "2.5" become two
                          // doubles of 8 bytes. On the way back the count is read from the
                          // descriptor, so the interface can change the array's length.
                          for (size_t i = 0; i < n.elements.size(); ++i) n.safeArrayData[i] = TextNumber(n.elements[i]);
                      }(),
                      SAFEARRAY{1, 0, sizeof(double), n.safeArrayData.data(),
                                static_cast<uint32_t>(n.elements.size())}),
                  n.elements = SafeArrayTexts(&v))
RY_VARIANT_DEFINE(Variant, VARIANT, (VARIANT{5, 0, 0, 0, static_cast<double>(TextNumber(str))}),
                  str = NumberText(v.dblVal))

#undef RY_VARIANT_NUMBER
#undef RY_VARIANT_DEFINE

// An array of the elements: the interface reads it, and may write it, as native values.
template <class T, class To, class From> T* RyVariantFld::pArray(To to, From from)
{
    // Writes through an earlier array pointer must reach the elements before they are converted
    // again, because that array is released below.
    Fold();
    Native& native = rNative();
    auto pValues = std::make_shared<std::vector<T>>();
    for (const std::string& str : native.elements) pValues->push_back(to(str));
    // An empty array still gives out one zero value, so the caller gets a pointer it can read.
    if (pValues->empty()) pValues->resize(1);
    native.pSlot = pValues;
    // Counted from the elements and not from the values: for an empty array it is 0, and the
    // filler value never comes back as an element.
    const size_t nElements = native.elements.size();
    native.fold = [pValues, from, nElements](std::string&, Native& n) {
        // Every element given out is rewritten, changed or not, so "007" read as a number comes
        // back as "7". Elements added since then keep their texts.
        for (size_t i = 0; i < nElements && i < n.elements.size(); ++i) n.elements[i] = from((*pValues)[i]);
    };
    // The values are held by the slot and the fold function together; the pointer ends when
    // another pointer accessor replaces both.
    return pValues->data();
}
namespace {
template <class T> auto ArrayTo()
{
    // The cast goes to the unwrapped type first and then builds T from it. For whole types it cuts
    // off the fraction: "2.5" gives 2 in an array, where the single-value accessor rounds to 3.
    return [](const std::string& str) { return T(static_cast<decltype(RyNative(T()))>(TextNumber(str))); };
}
auto ArrayFrom()
{
    // The generic parameter takes wrapped and plain values alike, and a byte is written as its
    // number: 65 gives "65", not a letter.
    return [](const auto& v) { return NumberText(RyNumber(v)); };
}
} // namespace
// An element is read as a number here, so "65" gives the byte 65; GetCharArray would give its
// first character, '6'.
unsigned char* RyVariantFld::GetByteArray() { return pArray<unsigned char>(ArrayTo<unsigned char>(), ArrayFrom()); }
char* RyVariantFld::GetCharArray()
{
    // One character stands for each element: "AB" is given out as 'A' and comes back as "A". An
    // empty text and the character 0 stand for each other.
    return pArray<char>([](const std::string& str) { return str.empty() ? '\0' : str[0]; },
                        [](char c) { return c ? std::string(1, c) : std::string(); });
}
double* RyVariantFld::GetDoubleArray() { return pArray<double>(ArrayTo<double>(), ArrayFrom()); }
int* RyVariantFld::GetIntArray() { return pArray<int>(ArrayTo<int>(), ArrayFrom()); }
float* RyVariantFld::GetSingleArray() { return pArray<float>(ArrayTo<float>(), ArrayFrom()); }
LONG* RyVariantFld::GetLongArray() { return pArray<LONG>(ArrayTo<LONG>(), ArrayFrom()); }
// A date is handled as its number, so the time of day in the fraction is kept.
DATE* RyVariantFld::GetDateArray() { return pArray<DATE>(ArrayTo<DATE>(), ArrayFrom()); }
float* RyVariantFld::GetFloatArray() { return GetSingleArray(); }
IUnknown** RyVariantFld::GetIUnknownArray()
{
    // Elements are kept as texts and hold no interfaces, so the array has a null pointer for each.
    // At the next fold their texts become empty while their count stays.
    return pArray<IUnknown*>([](const std::string&) -> IUnknown* { return nullptr; },
                             [](IUnknown*) { return std::string(); });
}
