// The run time of generated C++ functions: the names the generators write, declared from
// the forms of the generated code only, so that a generated file is checked by a compiler
// and its non-window code runs (the library "libryrt.a" defines them). Generated files
// include this header first; the other run-time headers rely on it and include nothing.
#ifndef RYWAFX_H
#define RYWAFX_H

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// The few Windows names generated code uses. HRESULT is the 32-bit status of the OLE
// Automation types (platform/oleaut's oleautc.h), and so are OLECHAR and BSTR.
typedef const char* LPCSTR;
typedef int BOOL;
typedef unsigned long DWORD;
typedef int32_t HRESULT;
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;
// The COM connector's text and variant of its parameters (stdafx.h, oaidl.h).
class CString;
struct tagVARIANT;
typedef struct tagVARIANT VARIANT;
// The native values a COM wrapper passes to its interface, named as widl's interface header
// names them; stdafx.h defines them, each a type of its own.
template <class T> class RyComValue;
typedef RyComValue<int32_t> LONG;
typedef RyComValue<int16_t> VARIANT_BOOL;
typedef RyComValue<double> DATE;
typedef RyComValue<long long> hyper;
typedef RyComValue<unsigned long long> MIDL_uhyper;
typedef uint32_t ULONG;
typedef long SCODE;
typedef OLECHAR* LPWSTR;
typedef char* LPSTR;
struct tagCY;
typedef struct tagCY CURRENCY;
struct tagDEC;
typedef struct tagDEC DECIMAL;
struct tagSAFEARRAY;
typedef struct tagSAFEARRAY SAFEARRAY;
struct IUnknown;
struct IDispatch;
#define S_OK ((HRESULT)0L)
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

#define RY_VRL 721
#define RY_INTERNAL_FNC void
#define RY_EXTERNAL_FNC extern "C" void

class RyPtrArray;
class RyControl;
class RyFunctionData;

class RyString {
public:
    RyString();
    RyString(const char* psz);
    RyString& operator=(const char* psz);
    operator const char*() const;

private:
    std::string m_str;
};

int RyMIx(int iOccurrences, int iIndex, const RyString& strName);

// The truth of a condition that cannot be tested (a refused comparison, an undefined state).
enum { True = 1, False = 0 };

// A field's special values: which are given and which are set.
enum { RYVAL_NONE = 0, RYVAL_EMPTY = 1, RYVAL_NULL = 2, RYVAL_LOW = 4, RYVAL_HIGH = 8 };
#define RY_DBCS 1
#define RY_EBCDIC_COMPATIBLE 2

// The field classes with the constructors the initialisers call: (length, DBCS, EBCDIC
// [, flags, empty, null, low, high, set flags]); the numeric and date classes take their
// flags and four values. A field takes assignment, arithmetic and comparison only from its
// own kind: numbers with numbers, texts with texts, a date, a time or a timestamp with its
// own kind; CastFrom converts between kinds through the text of the value.
class RyFld {
public:
    RyFld();
    RyFld(const RyFld& fld);
    virtual ~RyFld();
    virtual void SetEmpty();
    BOOL IfEmpty() const;
    // Any kind from any kind, through the source's text; answers whether the text was taken.
    BOOL CastFrom(const RyFld& fld);
    void SetFromSafeArray(const void* pArray, int iDims);
    // The value as text: a text field padded to its length, a number with its decimals, a
    // date "YYYY-MM-DD", a time "HH.MM.SS", a timestamp "YYYY-MM-DD-HH.MM.SS.UUUUUU".
    const char* GetText() const;
    const char* strGetText() const;
    // The text with the number of decimal places.
    const char* strGetText(int iDecimals) const;
    // The message format with its arguments into the field, as its text.
    void Formatf(const char* pszFormat, ...);
    // The text in the edit mask of a report's field.
    const char* strGetMaskedText(const char* pszMask) const;
    // Binds the hosted ActiveX control that shows the field.
    HRESULT RyAttachControl(RyControl* pControl, RyFunctionData* p);

    // The run time's own: the value as a text and from a text (false when the text is not
    // a value of the kind).
    virtual std::string strValue() const;
    virtual bool fSetValue(const std::string& str);
    // A value given from outside the run (an input of a run without a caller), which must be
    // one the field holds as it stands: a number takes no more decimals than declared.
    virtual bool fSetInput(const std::string& str);
    // The special value set in the field (RYVAL_...), none once a value is assigned.
    int iGetSpecial() const { return m_iSpecial; }

protected:
    RyFld& operator=(const RyFld& fld);
    int m_iSpecial = RYVAL_NONE;

private:
    mutable std::string m_strText;
};

class RyNumFldBase;
class RyCharFld;

// The answer of a message box (the id of the button pressed), which a question sets into a
// numeric field as its number and into a text field as its digits.
class RyBoxAnswer {
public:
    explicit RyBoxAnswer(int iAnswer) : m_iAnswer(iAnswer) {}
    operator int() const { return m_iAnswer; }

private:
    int m_iAnswer;
};

// The value of an arithmetic expression over numeric fields and numbers.
class RyNumVal {
public:
    RyNumVal(const RyNumFldBase& fld);
    RyNumVal(const RyBoxAnswer& answer) : m_v(static_cast<int>(answer)) {}
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    RyNumVal(T value) : m_v(static_cast<long double>(value))
    {
    }
    long double ldGet() const { return m_v; }
    // The whole number an occurrence index takes (truncated).
    operator int() const;
    static RyNumVal Of(long double v)
    {
        RyNumVal val(0);
        val.m_v = v;
        return val;
    }

private:
    long double m_v;
};
RyNumVal operator+(const RyNumVal& a, const RyNumVal& b);
RyNumVal operator-(const RyNumVal& a, const RyNumVal& b);
RyNumVal operator*(const RyNumVal& a, const RyNumVal& b);
// A division by zero is a run-time error.
RyNumVal operator/(const RyNumVal& a, const RyNumVal& b);
RyNumVal operator%(const RyNumVal& a, const RyNumVal& b);
RyNumVal operator-(const RyNumVal& a);
BOOL operator==(const RyNumVal& a, const RyNumVal& b);
BOOL operator!=(const RyNumVal& a, const RyNumVal& b);
BOOL operator<(const RyNumVal& a, const RyNumVal& b);
BOOL operator<=(const RyNumVal& a, const RyNumVal& b);
BOOL operator>(const RyNumVal& a, const RyNumVal& b);
BOOL operator>=(const RyNumVal& a, const RyNumVal& b);
// An expression with a number on either side stays an expression (not the built-in
// operator on its whole number).
#define RY_NUM_MIXED(op, result)                                                                                       \
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> result operator op(const RyNumVal& a, T b)  \
    {                                                                                                                  \
        return a op RyNumVal(b);                                                                                       \
    }                                                                                                                  \
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> result operator op(T a, const RyNumVal& b)  \
    {                                                                                                                  \
        return RyNumVal(a) op b;                                                                                       \
    }
RY_NUM_MIXED(+, RyNumVal)
RY_NUM_MIXED(-, RyNumVal)
RY_NUM_MIXED(*, RyNumVal)
RY_NUM_MIXED(/, RyNumVal)
RY_NUM_MIXED(%, RyNumVal)
RY_NUM_MIXED(==, BOOL)
RY_NUM_MIXED(!=, BOOL)
RY_NUM_MIXED(<, BOOL)
RY_NUM_MIXED(<=, BOOL)
RY_NUM_MIXED(>, BOOL)
RY_NUM_MIXED(>=, BOOL)
#undef RY_NUM_MIXED
// A text is no operand of a numeric expression (nor the pointer arithmetic of its number).
template <class T> RyNumVal operator+(const RyNumVal& a, const T* b) = delete;
template <class T> RyNumVal operator+(const T* a, const RyNumVal& b) = delete;
template <class T> RyNumVal operator-(const RyNumVal& a, const T* b) = delete;
template <class T> RyNumVal operator-(const T* a, const RyNumVal& b) = delete;

// The text of a text expression: text fields, quoted texts and their concatenations ("&").
class RyTextVal {
public:
    RyTextVal(const RyCharFld& fld);
    template <class T, std::enable_if_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, int> = 0>
    RyTextVal(T psz) : m_str(psz ? psz : "")
    {
    }
    explicit RyTextVal(std::string str) : m_str(std::move(str)) {}
    const std::string& str() const { return m_str; }

private:
    std::string m_str;
};
RyTextVal operator&(const RyTextVal& a, const RyTextVal& b);
// The concatenation a meta Name Of writes.
RyTextVal operator+(const RyTextVal& a, const RyTextVal& b);
// Texts compare without their trailing blanks.
BOOL operator==(const RyTextVal& a, const RyTextVal& b);
BOOL operator!=(const RyTextVal& a, const RyTextVal& b);
BOOL operator<(const RyTextVal& a, const RyTextVal& b);
BOOL operator<=(const RyTextVal& a, const RyTextVal& b);
BOOL operator>(const RyTextVal& a, const RyTextVal& b);
BOOL operator>=(const RyTextVal& a, const RyTextVal& b);

// A field counts as its truth where a condition needs one: a number not zero, a text not
// blank, a date, time or timestamp that is set.
BOOL operator!(const RyFld& a);
BOOL operator&&(const RyFld& a, BOOL b);
BOOL operator&&(BOOL a, const RyFld& b);
BOOL operator&&(const RyFld& a, const RyFld& b);
BOOL operator||(const RyFld& a, BOOL b);
BOOL operator||(BOOL a, const RyFld& b);
BOOL operator||(const RyFld& a, const RyFld& b);

// The index from 0 of an element of an array of the occurrences, checked against them: an
// index outside them is a run-time error.
int RyIx(int iOccurrences, int iIndex);
int RyIx(int iOccurrences, const RyNumVal& index);

// Where a value's kind is refused, the compiler names it.
template <class T> struct RyRefused : std::false_type {
};

class RyCharFld : public RyFld {
public:
    RyCharFld();
    explicit RyCharFld(int iLength, int fDbcs = 0, int fEbcdic = 0, int iFlags = 0, const char* pszEmpty = 0,
                       const char* pszNull = 0, const char* pszLow = 0, const char* pszHigh = 0, int iSet = 0);
    // A value, with its special value flag.
    explicit RyCharFld(const char* pszValue, int iSpecial = RYVAL_NONE);
    RyCharFld(const RyCharFld& fld) = default;
    void Construct(const RyCharFld& fld);
    // A text longer than the field (but for trailing blanks) is cut and a run-time error.
    RyCharFld& operator=(const RyCharFld& fld);
    RyCharFld& operator=(const RyTextVal& val);
    RyCharFld& operator=(const RyBoxAnswer& answer);
    template <class T, std::enable_if_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, int> = 0>
    RyCharFld& operator=(T psz)
    {
        return *this = RyTextVal(psz);
    }
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> RyCharFld& operator=(T)
    {
        static_assert(RyRefused<T>::value, "a text field is set from a text, not from a number");
        return *this;
    }
    // A COM connector's text parameter in, and the text out as a new BSTR.
    void SetText(const CString& str);
    BSTR AllocSysString() const;
    // The length; 0 for a text without one.
    int iGetLength() const { return m_iLength; }
    // The text without its padding.
    const std::string& strGet() const { return m_str; }
    void SetEmpty() override;
    std::string strValue() const override;
    bool fSetValue(const std::string& str) override;

private:
    int m_iLength = 0;
    std::string m_str;
    std::string m_strEmpty;
};

// A numeric field's declared digits and decimals, which the generator hands to the field's
// constructor: the field then holds no more digits than declared, and its decimals are the
// places "=" truncates to and "<<=" rounds to (an integer kind keeps none).
struct RyDigits {
    constexpr RyDigits(int iLength, int iDecimals) : m_iLength(iLength), m_iDecimals(iDecimals) {}
    int m_iLength;
    int m_iDecimals;
};

// The numeric fields: the value with the decimals and the range of the field's kind, narrowed
// to its declared digits and decimals where it has them (a field without them keeps the
// kind's range, a floating one every decimal). "=" truncates to the field's decimals, "<<="
// rounds (half away from zero); a value outside the field's range is a run-time error, never
// wrapped.
class RyNumFldBase : public RyFld {
public:
    RyNumFldBase(const RyNumFldBase& fld) = default;
    RyNumFldBase& operator=(const RyNumFldBase& fld);
    RyNumFldBase& operator=(const RyNumVal& val);
    RyNumFldBase& operator<<=(const RyNumVal& val);
    template <class T, std::enable_if_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, int> = 0>
    RyNumFldBase& operator=(T)
    {
        static_assert(RyRefused<T>::value, "a numeric field is set from a number, not from a text");
        return *this;
    }
    long double ldGet() const { return m_v; }
    int iGetDecimals() const { return m_iDecimals; }
    void SetEmpty() override;
    std::string strValue() const override;
    bool fSetValue(const std::string& str) override;
    bool fSetInput(const std::string& str) override;

protected:
    // (decimals, largest magnitude, whole numbers only)
    RyNumFldBase(int iDecimals, long double ldMax, bool fWhole);
    // Narrows the kind's range to the declared digits and takes the declared decimals.
    void Declare(const RyDigits& digits);
    void Store(long double v, bool fRound);
    void SetSpecials(int iFlags, long double ldEmpty, long double ldLow, long double ldHigh, int iSet);
    long double m_v = 0;
    long double m_ldEmpty = 0;
    int m_iDecimals;
    long double m_ldMax;
    bool m_fWhole;
};

// The numeric assignments every numeric class takes from its base.
#define RY_NUM_ASSIGN                                                                                                  \
    using RyNumFldBase::operator=;                                                                                     \
    using RyNumFldBase::operator<<=;

template <class T> class RyNumFld : public RyNumFldBase {
public:
    RyNumFld();
    RyNumFld(int iFlags, T empty, T null, T low, T high, int iSet = 0);
    // A field declared with its digits and decimals, and with its special values.
    explicit RyNumFld(const RyDigits& digits);
    RyNumFld(const RyDigits& digits, int iFlags, T empty, T null, T low, T high, int iSet = 0);
    explicit RyNumFld(T value, int iSpecial = RYVAL_NONE);
    RyNumFld(const RyNumFld& fld) = default;
    RyNumFld& operator=(const RyNumFld& fld)
    {
        RyNumFldBase::operator=(fld);
        return *this;
    }
    // An array element takes the declared digits, decimals and special values of the field
    // its initialiser makes.
    void Construct(const RyNumFld& fld);
    // A COM wrapper's enumeration value back into its field.
    void SetData(T value) { Store(static_cast<long double>(value), false); }
    // The value in the field's own C type (a double for the floating kinds), as Exec SQL
    // passes it.
    std::conditional_t<std::is_floating_point_v<T>, double, T> GetData() const
    {
        return static_cast<std::conditional_t<std::is_floating_point_v<T>, double, T>>(m_v);
    }
    RY_NUM_ASSIGN
};
class RyIntFld : public RyNumFld<int> {
public:
    using RyNumFld<int>::RyNumFld;
    RY_NUM_ASSIGN
};
class RyLongFld : public RyNumFld<long> {
public:
    using RyNumFld<long>::RyNumFld;
    RY_NUM_ASSIGN
};
class RyLLongFld : public RyNumFld<long long> {
public:
    using RyNumFld<long long>::RyNumFld;
    RY_NUM_ASSIGN
};
class RyByteFld : public RyNumFld<int> {
public:
    using RyNumFld<int>::RyNumFld;
    RY_NUM_ASSIGN
};
class RySglFld : public RyNumFld<double> {
public:
    using RyNumFld<double>::RyNumFld;
    RY_NUM_ASSIGN
};
class RyDblFld : public RyNumFld<double> {
public:
    using RyNumFld<double>::RyNumFld;
    RY_NUM_ASSIGN
};
class RyLdblFld : public RyNumFld<long double> {
public:
    using RyNumFld<long double>::RyNumFld;
    RY_NUM_ASSIGN
};

// A fixed decimal field: its picture ("0000000.00", or a value "-000000012.50") gives its
// digits and decimals.
class RyFixedDecFld : public RyNumFldBase {
public:
    RyFixedDecFld();
    explicit RyFixedDecFld(const char* pszPicture, int iFlags = RYVAL_NONE, const char* pszEmpty = 0,
                           const char* pszNull = 0, const char* pszLow = 0, const char* pszHigh = 0, int iSet = 0);
    // (digits, decimals)
    RyFixedDecFld(int iLength, int iDecimals);
    RyFixedDecFld(const RyFixedDecFld& fld) = default;
    RyFixedDecFld& operator=(const RyFixedDecFld& fld)
    {
        RyNumFldBase::operator=(fld);
        return *this;
    }
    void Construct(const RyFixedDecFld& fld);
    double GetData() const { return static_cast<double>(m_v); }
    // A COM connector's text parameter in, and the field's text out.
    void PutText(const CString& str);
    CString strGetText() const;
    RY_NUM_ASSIGN
};

// A date, a time and a timestamp: each compares with and is set from its own kind only. A
// date counts in days, a time in seconds of the day (wrapping at midnight), a timestamp in
// microseconds; a number added moves a date by days and a time or a timestamp by seconds,
// and the difference of two is a number of those.
template <class Self> class RyDateTimeFldOf : public RyFld {
public:
    RyDateTimeFldOf();
    explicit RyDateTimeFldOf(const char* pszValue, int iSpecial = RYVAL_NONE);
    RyDateTimeFldOf(int iFlags, const Self& empty, const Self& null, const Self& low, const Self& high, int iSet = 0);
    RyDateTimeFldOf(const RyDateTimeFldOf& fld) = default;
    RyDateTimeFldOf& operator=(const RyDateTimeFldOf& fld);
    void Construct(const Self& fld);
    // A COM connector's text parameter in, and the field's text out.
    void PutText(const CString& str);
    CString strGetText() const;
    // The whole number 0 (a meta Set Value of 0 over every field) empties it; another number
    // is a run-time error.
    RyDateTimeFldOf& operator=(int i);
    template <class T, std::enable_if_t<!std::is_base_of_v<RyDateTimeFldOf, T> && !std::is_same_v<T, int>, int> = 0>
    RyDateTimeFldOf& operator=(const T&)
    {
        static_assert(RyRefused<T>::value, "a date, time or timestamp field is set from its own kind only");
        return *this;
    }
    // The serial: days from 0001-01-01, seconds from midnight, microseconds from
    // 0001-01-01; whether a value is set. A serial outside 0001-01-01 to 9999-12-31 is a
    // run-time error.
    long long llGet() const { return m_ll; }
    bool fIsSet() const { return m_fSet; }
    void SetSerial(long long ll);
    void SetEmpty() override;
    std::string strValue() const override;
    bool fSetValue(const std::string& str) override;

private:
    long long m_ll = 0;
    bool m_fSet = false;
};
class RyDateFld : public RyDateTimeFldOf<RyDateFld> {
public:
    using RyDateTimeFldOf<RyDateFld>::RyDateTimeFldOf;
    using RyDateTimeFldOf<RyDateFld>::operator=;
};
class RyTimeFld : public RyDateTimeFldOf<RyTimeFld> {
public:
    using RyDateTimeFldOf<RyTimeFld>::RyDateTimeFldOf;
    using RyDateTimeFldOf<RyTimeFld>::operator=;
};
class RyTimeStampFld : public RyDateTimeFldOf<RyTimeStampFld> {
public:
    using RyDateTimeFldOf<RyTimeStampFld>::RyDateTimeFldOf;
    using RyDateTimeFldOf<RyTimeStampFld>::operator=;
};
// The serials of one unit of a number added: a day of a date, a second of a time or timestamp.
template <class Self> constexpr long long RyDateTimeUnit()
{
    return std::is_same_v<Self, RyTimeStampFld> ? 1000000 : 1;
}
template <class Self> Self operator+(const RyDateTimeFldOf<Self>& a, const RyNumVal& n)
{
    Self r;
    r.SetSerial(a.llGet() + static_cast<long long>(n.ldGet() * RyDateTimeUnit<Self>()));
    return r;
}
template <class Self> Self operator-(const RyDateTimeFldOf<Self>& a, const RyNumVal& n)
{
    return a + RyNumVal::Of(-n.ldGet());
}
template <class Self> RyNumVal operator-(const RyDateTimeFldOf<Self>& a, const RyDateTimeFldOf<Self>& b)
{
    return RyNumVal::Of(static_cast<long double>(a.llGet() - b.llGet()) / RyDateTimeUnit<Self>());
}
#define RY_DATE_COMPARE(op)                                                                                            \
    template <class Self> BOOL operator op(const RyDateTimeFldOf<Self>& a, const RyDateTimeFldOf<Self>& b)             \
    {                                                                                                                  \
        return a.fIsSet() == b.fIsSet() ? a.llGet() op b.llGet() : a.fIsSet() op b.fIsSet();                           \
    }
RY_DATE_COMPARE(==)
RY_DATE_COMPARE(!=)
RY_DATE_COMPARE(<)
RY_DATE_COMPARE(<=)
RY_DATE_COMPARE(>)
RY_DATE_COMPARE(>=)
#undef RY_DATE_COMPARE

class RyBlobFld : public RyFld {
public:
    RyBlobFld();
    RyBlobFld(const char* pszFileType, const char* pszFile);
    RyBlobFld(const RyBlobFld& fld) = default;
    RyBlobFld& operator=(const RyBlobFld& fld);
    std::string strValue() const override;
    bool fSetValue(const std::string& str) override;

private:
    std::string m_strBytes;
};
// A variant takes any value.
class RyVariantFld : public RyFld {
public:
    RyVariantFld();
    explicit RyVariantFld(const RyFld& value);
    RyVariantFld(const RyVariantFld& fld);
    ~RyVariantFld() override;
    RyVariantFld& operator=(const RyVariantFld& fld);
    RyVariantFld& operator=(const RyFld& fld);
    // An argument left out of a component call.
    void CastFromSCODE(long sc);
    // A COM connector's variant parameter in and out.
    void CastFrom(const VARIANT& var);
    VARIANT GetVariant() const;

    // A COM wrapper's conversion variable: set from the caller's field or array, or from the
    // native value the interface gave; read as the native value (plain, through one or two
    // pointers), an array of them or a safe array; put back into the caller's field.
    using RyFld::CastFrom;
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>, int> = 0> void CastFrom(T v)
    {
        CastFromNumber(static_cast<long double>(v));
    }
    void CastFromNumber(long double ld);
    template <class T> void CastFrom(const RyComValue<T>& v);
    void CastFrom(const OLECHAR* bstr);
    void CastFrom(const char* psz);
    void CastFrom(const CURRENCY& cy);
    void CastFrom(const DECIMAL& dec);
    void CastFrom(IUnknown* pUnknown);
    void CastFrom(SAFEARRAY* pArray);
    // The caller's fields of a safe array, or its array of fields of one class.
    using RyFld::SetFromSafeArray;
    void SetFromSafeArray(const RyVariantFld* pFields, int iOccurs);
    template <class F> void SetFromArray(const F* pFirst, int iOccurs)
    {
        ClearArray();
        for (int i = 0; i < iOccurs; ++i) AddArrayElement(pFirst[i].strValue());
    }
    void PopulateField(RyFld* pField);
    void PopulateFieldFromSafeArray(RyVariantFld* pField, int iOccurs);
    operator RyNumVal() const;
    operator RyTextVal() const;
#define RY_VARIANT_ACCESS(name, type)                                                                                  \
    type Get##name() const;                                                                                            \
    type* pGet##name();                                                                                                \
    type** ppGet##name();
    RY_VARIANT_ACCESS(Bool, VARIANT_BOOL)
    RY_VARIANT_ACCESS(Char, char)
    RY_VARIANT_ACCESS(Double, double)
    RY_VARIANT_ACCESS(Int, int)
    RY_VARIANT_ACCESS(Single, float)
    RY_VARIANT_ACCESS(Long, LONG)
    RY_VARIANT_ACCESS(Short, short)
    RY_VARIANT_ACCESS(WChar, wchar_t)
    RY_VARIANT_ACCESS(BSTR, BSTR)
    RY_VARIANT_ACCESS(Currency, CURRENCY)
    RY_VARIANT_ACCESS(Date, DATE)
    RY_VARIANT_ACCESS(Decimal, DECIMAL)
    RY_VARIANT_ACCESS(SCODE, SCODE)
    RY_VARIANT_ACCESS(IDispatch, IDispatch*)
    RY_VARIANT_ACCESS(IUnknown, IUnknown*)
    RY_VARIANT_ACCESS(LPWSTR, LPWSTR)
    RY_VARIANT_ACCESS(LPSTR, LPSTR)
    RY_VARIANT_ACCESS(Void, void*)
    RY_VARIANT_ACCESS(ULong, ULONG)
    RY_VARIANT_ACCESS(UShort, unsigned short)
    RY_VARIANT_ACCESS(UChar, unsigned char)
    RY_VARIANT_ACCESS(UInt, unsigned int)
    RY_VARIANT_ACCESS(UHyper, MIDL_uhyper)
    RY_VARIANT_ACCESS(Hyper, hyper)
    // A safe array counts its own level: the pointer to it is "p".
    RY_VARIANT_ACCESS(SafeArray, SAFEARRAY)
#undef RY_VARIANT_ACCESS
    VARIANT* pGetVariant();
    VARIANT** ppGetVariant();
    unsigned char* GetByteArray();
    char* GetCharArray();
    double* GetDoubleArray();
    int* GetIntArray();
    float* GetSingleArray();
    LONG* GetLongArray();
    DATE* GetDateArray();
    float* GetFloatArray();
    IUnknown** GetIUnknownArray();

    std::string strValue() const override;
    bool fSetValue(const std::string& str) override;

private:
    void ClearArray();
    void AddArrayElement(const std::string& str);
    // The text from the native value an interface wrote through a pointer given out.
    void Fold() const;
    struct Native;
    Native& rNative() const;
    // The elements as an array of native values the interface may write.
    template <class T, class To, class From> T* pArray(To to, From from);

    mutable std::string m_str;
    mutable Native* m_pNative = nullptr;
};

// The variables: a parameter block, the local data, one variable of a function.
class RyVariable {
public:
    RyVariable();
    virtual ~RyVariable();
    // The variable's field map of the run-time design information; the variable's class
    // defines it.
    void CreateRTDIVarFldMapArray(int iRows);
    RyPtrArray* GetRTDIVarFldMapArray();
    virtual RyPtrArray* SetRTDIVarFldMapArray() { return nullptr; }
};
class RyParamVariable : public RyVariable {
public:
    void SetSize(unsigned long ulSize) { m_ulSize = ulSize; }
    unsigned long ulGetSize() const { return m_ulSize; }

private:
    unsigned long m_ulSize = 0;
};
class RyLocalVariable : public RyVariable {
public:
    // The status of the last call, its return and the function call's.
    RyIntFld st_returned;
    RyIntFld st_returning;
    RyIntFld st_function_call;
};

struct RyFncParameter;
typedef RyFncParameter* pRyFncParameter;
class RyComHandler;
class RyViewIO;

class RyFunctionData {
public:
    // (parameter, local data, resource strings, implementation name, function name, version)
    RyFunctionData(pRyFncParameter p, RyLocalVariable* pData, LPCSTR pszResource, LPCSTR pszImplName, LPCSTR pszName,
                   int iVersion);
    // A COM connector's data block of the function it calls: (local data, resource strings,
    // implementation name, function name, version).
    RyFunctionData(RyLocalVariable* pData, LPCSTR pszResource, LPCSTR pszImplName, LPCSTR pszName, int iVersion);
    virtual ~RyFunctionData();
    void SetAsyncFunction(BOOL fAsync);
    void IsValid(RyFunctionData* pFnc, unsigned long ulIn, unsigned long ulOut, LPCSTR pszName, int iVersion);
    void Entry();
    void SetPanel(void* pPanel);
    void SetComEvent(void* pHandler);
    RyComHandler* GetComEvent();
    void* GetPanel();
    // The function's resources; null when they did not load.
    void* hGetResourceHandle();
    RyVariable* GetDatVariable();
    // The tables of the run-time design information.
    void CreateRTDIFncArray(long lRows);
    void CreateRTDIVarArray(int iRows);
    void CreateRTDIFncVarMapArray(int iRows);
    void CreateRTDIFldArray(int iRows);
    RyPtrArray* GetRTDIFncArray();
    RyPtrArray* GetRTDIVarArray();
    RyPtrArray* GetRTDIFncVarMapArray();
    RyPtrArray* GetRTDIFldArray();
    // The tables themselves: the function class defines them (the call manager reads the
    // functions' table for the functions a call names).
    virtual RyPtrArray* SetRTDIFncArray();
    virtual RyPtrArray* SetRTDIVarArray();
    virtual RyPtrArray* SetRTDIFncVarMapArray();
    virtual RyPtrArray* SetRTDIFldArray();
    // A function class gives its own blocks; a connector's data block the ones it was called with.
    virtual RyParamVariable* GetInVariable();
    virtual RyParamVariable* GetOutVariable();
    virtual RyParamVariable* CopyInVariable(RyParamVariable* pToVar, RyParamVariable* pFromVar);
    // The end of a connector's call: the block is given back, and unlocked when it was locked.
    void Return();
    BOOL fIsLocked() const;
    void UnLock();

    RyParamVariable* p_in;
    RyParamVariable* p_out;
    BOOL f_function_returned;
    pRyFncParameter p_parameter;
    // The wrapper of an Exec SQL result: (library, view, fields, keys, field table, key
    // table, connection, access type).
    RyViewIO* AllocateWrapper(LPCSTR pszDll, const char* pszView, int iFields, int iKeys,
                              const struct vioFieldInfo* pFields, const short* pKeys, const char* pszConnection,
                              int iAccess);

    // The run time's own: the local data, and the row of the functions' table of a number.
    RyLocalVariable* pkGetLocal() { return m_pData; }
    struct RyFncRow* pkGetFncRow(int iRow);

private:
    void ReadRunFields();
    RyLocalVariable* m_pData;
    // Whether the parameter blocks are the function's own (it was not called with them).
    BOOL m_fOwnIn = TRUE;
    BOOL m_fOwnOut = TRUE;
    struct RyFncRows* m_pRows = nullptr;
    // A run without a caller: the function's name, and its input and output fields by the
    // names the runtime settings and the message log give them.
    std::string m_strName;
    struct RyRunFields* m_pRun = nullptr;
};
typedef RyFunctionData* pRyFunctionData;

// Ends the function's data with the entry's scope; a handler made again for the same data
// inside it (an Exec SQL block writes one) leaves the data to the first.
class RyFncDataHandler {
public:
    explicit RyFncDataHandler(pRyFunctionData p);
    ~RyFncDataHandler();

private:
    pRyFunctionData m_p;
    bool m_fOwner;
};

class RyCallMgr {
public:
    static int Call(pRyFunctionData p, RyParamVariable* pIn, RyParamVariable* pOut, int iFnc);
    // A COM connector's call of a function by its implementation name: (data block, input and
    // output blocks, nothing, implementation name, function name).
    static int Call(pRyFunctionData p, RyParamVariable* pIn, RyParamVariable* pOut, void* pReserved, LPCSTR pszImplName,
                    LPCSTR pszName);
    // Forgets what the calls of a connector's method left.
    void CleanUp();
};

// The view description of a function's view and its columns.
class RyViewIO;

class RySQLCol {
public:
    // (the view description, correlation name of the table, column name, VIO type, size,
    // decimals, key number from 1 or 0, C type, index in the row)
    void Init(void* pOwner, const char* pszTable, const char* pszName, int iType, int iSize, int iDecimals, int iKey,
              int iCType, int iSequence);
    // The column's index in the wrapper's row.
    int GetIndex() const { return m_iIndex; }
    // The column's name in the database, and with its table's correlation name.
    RyCharFld GetColumnName() const;
    RyCharFld GetCorrelatedName() const;

    std::string m_strTable;
    std::string m_strName;
    int m_iType = 0;
    int m_iSize = 0;
    int m_iDecimals = 0;
    int m_iKey = 0;
    int m_iIndex = 0;
};

class RyViewDescription {
public:
    RyViewDescription();
    RyViewDescription(const char* pszView, int iKind, int iColumns, int iKeys, const char* pszConnection = 0);
    RyViewDescription(const RyViewDescription&) = delete;
    RyViewDescription& operator=(const RyViewDescription&) = delete;
    virtual ~RyViewDescription();
    // The wrapper of the view, made on first use in the function's run-time library.
    RyViewIO* GetWrapper(pRyFunctionData pFnc, LPCSTR pszDllName);
    const char* GetDatabaseConnectionName();
    int GetAccessType();

    // The run time's own: the columns in their row order.
    void AddColumn(RySQLCol* pColumn);
    std::string m_strView;
    std::string m_strConnection;
    int m_iAccess = 0;
    int m_iKeys = 0;
    struct RyViewColumns* m_pColumns = nullptr;
    RyViewIO* m_pWrapper = nullptr;
};

class RyDatabaseConnection {
public:
    static void BeginCommitControl();
    static void BeginCommitControl(RyViewDescription& view);
    static void Commit();
    static void Commit(RyViewDescription& view);
    static void Rollback();
    static void Rollback(RyViewDescription& view);
};
class RySQLStatement;
class RyComHandler;

// The run-time design information: a function class and a parameter or variable class
// declare the tables that the source defines.
#define RY_RTDI_DECLARE_FNC(fnc)                                                                                       \
    RyPtrArray* SetRTDIFncArray();                                                                                     \
    RyPtrArray* SetRTDIVarArray();                                                                                     \
    RyPtrArray* SetRTDIFncVarMapArray();                                                                               \
    RyPtrArray* SetRTDIFldArray()
#define RY_RTDI_DECLARE_VAR_(cls, fnc) RyPtrArray* SetRTDIVarFldMapArray()
#define RY_RTDI_DECLARE_IN_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUT_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_INPARM_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUTPARM_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_DAT_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_IN_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUT_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_INPARM_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUTPARM_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_DAT_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)

// Source code object calls: the preparation of an inline call, and the scripts of a
// script engine with the fields they name.
class RyUserAPI {
public:
    static void PrepareAPICall(pRyFunctionData p);
};
class RyActiveXAPI {
public:
    static void NameField(RyFld* pField, const char* pszName);
    static void RunScript(int iResourceId, const char* pszEngine);
    static void RunScript(const char* pszScript, void* pReserved, const char* pszEngine);
};

// Instructions: returns, substrings, notifications and the old style of report printing.
#define RY_FUNCTION_RETURN return
#define RY_PANEL_RETURN return
// (target, source, length, start from 1): false, and the target left, when the part lies
// outside the source.
BOOL fRySubString(RyCharFld& to, const RyTextVal& from, const RyNumVal& length, const RyNumVal& start);
// The meta field tests "starts with" and "contains" of character fields.
BOOL fRyStringST(const RyTextVal& text, const RyTextVal& start);
BOOL fRyStringCT(const RyTextVal& text, const RyTextVal& part);
class RyAppAPI {
public:
    static void Notify(const RyFld& fld);
};
class RyPrint {
public:
    enum How { Dialog, Preview, Print };
    static void End(How how);
    static void Setup();
    static void SkipToHeader();
    static void SkipToOverFlow();
    static BOOL IfOverFlow();
    static BOOL IfNewPage();
};

// A Case becomes a braced else-if chain between these two.
#define RY_BEGIN_CASE do
#define RY_END_CASE while (0)

// A generated header's view description names the access kinds, the column types and the C
// types before the source includes the view I/O headers: the common header declares them.
enum { VIO_ODBC, VIO_ORA_OCI };
enum {
    VIO_BIGINT_TYPE,
    VIO_CHARACTER_TYPE,
    VIO_VARCHAR_TYPE,
    VIO_BLOB_TYPE,
    VIO_DATE_TYPE,
    VIO_FLOAT_TYPE,
    VIO_INTEGER_TYPE,
    VIO_MONEY_TYPE,
    VIO_NUMERIC_TYPE,
    VIO_TIMESTAMP_TYPE,
    VIO_SMALLINT_TYPE,
    VIO_TIME_TYPE
};
enum {
    SQL_C_LONGLONG,
    SQL_C_CHAR,
    SQL_C_BINARY,
    SQL_C_DATE,
    SQL_C_DOUBLE,
    SQL_C_LONG,
    SQL_C_TIMESTAMP,
    SQL_C_SHORT,
    SQL_C_TIME
};

// ---- The panel class of a function that scopes a panel: what the panel class code calls.

// The window kinds and placements of Init.
enum WinType { WinTop, WinShell, WinChild, WinPopUp, WinModelLess, WinModelessDialog, WinChildPanel, WinSplitterPane };
enum WinPlacement { PlaceDefault, PlaceExplicit, PlaceCentered };

// The panel's frame and layout styles of Init.
#define RYPS_MENU 0x00000001L
#define RYPS_TOOLBAR 0x00000002L
#define RYPS_STATUSBAR 0x00000004L
#define RYCS_TOPJUST 0x00000010L
#define RYCS_LEFTJUST 0x00000020L
#define RYCS_BOTTOMJUST 0x00000040L
#define RYCS_RIGHTJUST 0x00000080L
#define RYCS_3DCLASS 0x00000100L
#define RYCS_DRAGSOURCE 0x00000200L
#define RYCS_DROPTARGET 0x00000400L
#define RYCS_SINGLE_CHILD 0x00000800L

// What fAccessPanel is asked to do with the panel's data.
enum AccMode {
    AccInit,
    AccRead,
    AccWrite,
    AccClear,
    AccRefresh,
    AccInsert,
    AccRemove,
    AccModify,
    AccUnModify,
    AccPosition,
    AccAfterImage,
    AccBeforeImage,
    AccGridEndOn,
    AccGridEndOff,
    AccIfFocus,
    AccIfEditable,
    AccSetFocus
};

class RyPanel;

// The kinds of physical events a logical event is raised by.
enum EvtKind {
    EvtNone,
    EvtMenuCommand,
    EvtGridLoad,
    EvtPressed,
    EvtModified,
    EvtChanged,
    EvtDouble,
    EvtSelect,
    EvtRecSwitch,
    EvtSetFocus,
    EvtKillFocus,
    EvtRecordChanged,
    EvtQueryClose,
    EvtClockTick,
    EvtNotified,
    EvtMouseDown,
    EvtMouseUp,
    EvtMouseOver,
    EvtDragStart,
    EvtDragEnter,
    EvtDragOver,
    EvtDragLeave,
    EvtDragEnd,
    EvtDragAfter,
    EvtMinimum,
    EvtMaximum,
    EvtIncrement,
    EvtDecrement,
    EvtActivated,
    EvtDeactivated
};
// The owner id of the events of the panel itself.
#define RY_PANEL_EVENT (-1)

// One physical event mapped onto a logical event: (owner id, kind, logical event id, owner
// text, event text, help key).
class RyLogEvent {
public:
    RyLogEvent(int iOwner, EvtKind eKind, int iEvent, LPCSTR pszOwner, LPCSTR pszEvent, unsigned long ulHelpKey);
};

// A resource of the function's script, looked up by id through the panel.
class RyRCDATA {
public:
    RyRCDATA(RyPanel* pPanel, int iId);
    const void* pGetData() const;
};

// The controls a panel binds.
class RyControl {
public:
    virtual ~RyControl();
    // A data control's displayed and stored value.
    void AddValuePair(const RyFld& type, LPCSTR pszDisplayed, LPCSTR pszStored);
    // A grid's columns, from its column table.
    void LoadFields(int iId);
    // To the control's string of a state.
    void SetState(int iStateId);
    BOOL fOperation(AccMode e_access_request);
    // A grid's access to its records: the mode each field is accessed in.
    void StartAccess(AccMode e_access_request);
    AccMode GetFieldAccMode(AccMode e_access_request);
    void EndAccess(AccMode e_access_request);
    // The walks over a grid's records (0 at the end) and a list box's selected entries.
    long fGetFirstRecord();
    long fGetNextRecord();
    long fGetFirstModified();
    long fGetNextModified();
    long fGetFirstSelected();
    long fGetNextSelected();

protected:
    void DDXField(AccMode e_access_request, RyFld& fld);
};

// The kinds of field a control shows.
enum { RY_SHOWS_TEXT = 1, RY_SHOWS_NUMBER = 2, RY_SHOWS_DATETIME = 4, RY_SHOWS_OBJECT = 8, RY_SHOWS_BLOB = 16 };
template <class T> constexpr int RyShownKind()
{
    if constexpr (std::is_base_of_v<RyCharFld, T>) return RY_SHOWS_TEXT;
    if constexpr (std::is_base_of_v<RyNumFldBase, T>) return RY_SHOWS_NUMBER;
    if constexpr (std::is_base_of_v<RyDateTimeFldOf<RyDateFld>, T> ||
                  std::is_base_of_v<RyDateTimeFldOf<RyTimeFld>, T> ||
                  std::is_base_of_v<RyDateTimeFldOf<RyTimeStampFld>, T>)
        return RY_SHOWS_DATETIME;
    if constexpr (std::is_base_of_v<RyBlobFld, T>) return RY_SHOWS_BLOB;
    if constexpr (std::is_base_of_v<RyFld, T>) return RY_SHOWS_OBJECT;
    return 0;
}
// A control that binds the fields of the kinds it shows: DDX moves the field's value
// between the control and the variable as the mode asks.
template <int iKinds> class RyControlOf : public RyControl {
public:
    template <class T> void DDX(AccMode e_access_request, T& fld)
    {
        static_assert((RyShownKind<T>() & iKinds) != 0, "the control does not show a field of this kind");
        DDXField(e_access_request, fld);
    }
};
#define RY_SHOWS_VALUE (RY_SHOWS_TEXT | RY_SHOWS_NUMBER | RY_SHOWS_DATETIME)
class HEdit : public RyControlOf<RY_SHOWS_VALUE> {};
class HEditFixedDec : public RyControlOf<RY_SHOWS_NUMBER> {};
class HSpin : public RyControlOf<RY_SHOWS_NUMBER> {};
class HMultiEdit : public RyControlOf<RY_SHOWS_TEXT> {};
class HButt : public RyControlOf<RY_SHOWS_VALUE> {};
class HTabs : public RyControlOf<RY_SHOWS_VALUE> {};
class HStat : public RyControlOf<RY_SHOWS_VALUE | RY_SHOWS_BLOB> {};
class HList : public RyControlOf<RY_SHOWS_VALUE> {};
class HComb : public RyControlOf<RY_SHOWS_VALUE> {};
class HGrid : public RyControlOf<RY_SHOWS_VALUE> {};
class RySite : public RyControlOf<RY_SHOWS_VALUE | RY_SHOWS_OBJECT | RY_SHOWS_BLOB> {};
class RyAXControl : public RyControlOf<RY_SHOWS_VALUE | RY_SHOWS_OBJECT | RY_SHOWS_BLOB> {};
class grHEdit : public RyControlOf<RY_SHOWS_VALUE> {};
class grHEditFixedDec : public RyControlOf<RY_SHOWS_NUMBER> {};
class grHComb : public RyControlOf<RY_SHOWS_VALUE> {};
class grHButt : public RyControlOf<RY_SHOWS_VALUE> {};
typedef HEdit* pHEdit;
typedef HEditFixedDec* pHEditFixedDec;
typedef HSpin* pHSpin;
typedef HMultiEdit* pHMultiEdit;
typedef HButt* pHButt;
typedef HTabs* pHTabs;
typedef HStat* pHStat;
typedef HList* pHList;
typedef HComb* pHComb;
typedef HGrid* pHGrid;
typedef RySite* pRySite;
typedef RyAXControl* pRyAXControl;
typedef grHEdit* pgrHEdit;
typedef grHEditFixedDec* pgrHEditFixedDec;
typedef grHComb* pgrHComb;
typedef grHButt* pgrHButt;

// The VBX controls of a 16-bit panel and their manager.
class RyBIVBXControl {
public:
    void SetNumProperty(const char* pszName, long lValue);
    void SetStrProperty(const char* pszName, const char* pszValue);
    void SetFloatProperty(const char* pszName, double dValue);
    void* m_hWnd;
};
typedef RyBIVBXControl* pRyBIVBXControl;
class RyVBXControlManager {
public:
    // (class file, class name, custom properties, x, y, width, height, control name)
    void CreateVBXCtrl(const char* pszFile, const char* pszClass, const char* pszProperties, int x, int y, int cx,
                       int cy, const char* pszName);
    void SetProperty(const char* pszName, const char* pszText);
    void RegisterEvents(const char* pszName, const char* pszMapping);
    pRyBIVBXControl GetControl(const char* pszName);
};

class RyPanel {
public:
    explicit RyPanel(pRyFunctionData p_function_data);
    virtual ~RyPanel();
    // (window kind, window style, panel style, dialog base units, placement, sizable)
    BOOL Init(WinType eType, DWORD dwStyle, long lPanelStyle, DWORD dwBaseUnits, WinPlacement ePlace, BOOL fSizable);
    void ChildPanelOptions(int iFirst, int iSecond, int iThird);
    void SplitterPaneConfig(int iFirst, int iSecond, int iThird);
    void CreateToolbar(LPCSTR pszName);
    // (button id, command id); -1, -1 is a gap, and ends the tool bars.
    void AddSpeedButton(int iButton, int iCommand);
    void LoadControls();
    // (control id, state id, grid or NULL)
    void* pBindControl(int iId, int iState, void* pParent);
    // The popup menu numbers of the left and right mouse buttons; -1 none.
    void SetContextMenu(int iLeft, int iRight);
    void AddKeyBoardEvent(DWORD dwKey, int iId);
    void StartPanel();
    virtual BOOL fAccessPanel(AccMode e_access_request) = 0;
    // The focus test and the focus setting around the access calls of the fields.
    // (string id of the event's name, event id)
    void RegisterLogicalEvent(int iString, int iEvent);
    // The panel to the root's string of a state.
    void SetState(int iStateId);
    // (menu item id, enabled, checked, prompt string id, tool bar button visible)
    void SetMenuState(int iId, int fEnabled, int fChecked, int iPrompt, int fVisible);
    void EnableKeyBoardState(DWORD dwKey, int fEnabled);
    void AddEvent(RyLogEvent* pEvent);
    // The logical event the panel returned with.
    int iGetAction();
    void StartIfFocus();
    BOOL fEndIfFocus();
    void StartSetFocus();
    void EndSetFocus();
    void SetTabSequence(void* hWnd, int iSequence);
    // Opens the panel's help.
    void RyPanelHelp();

protected:
    pRyFunctionData p_fnc_data;
    RyVBXControlManager* m_pVBXControlManager;
};

LPCSTR pszGetResourceString(int iId, RyPanel* pPanel);
// A string of the function's own resources.
LPCSTR pszGetFunctionResourceString(int iId, pRyFunctionData p_fnc_data);

#ifndef MB_OK
#define MB_OK 0x00000000L
#endif
#ifndef MB_YESNOCANCEL
#define MB_YESNOCANCEL 0x00000003L
#endif
class RyMsg {
public:
    enum RyMsgType { RyMsgInfo, RyMsgWarning, RyMsgError };
};
// The messages of the model at run time: (help topic, ...) then the format and its
// arguments.
class RyMessage {
public:
    static void Log(unsigned long ulTopic, RyMsg::RyMsgType eType, unsigned long ulCode, const RyString& strName,
                    const char* pszFormat, ...);
    static RyBoxAnswer Box(unsigned long ulTopic, long lButtons, const char* pszFormat, ...);
    static void Status(const char* pszFormat, ...);
};

#endif
