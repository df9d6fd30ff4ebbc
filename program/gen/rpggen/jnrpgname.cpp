// Generated RPG names by kind, in base 33.
#include "program/gen/rpggen/jnrpgname.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rystring.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Genobj\\Rpgname";

// The zeros a number is padded with.
constexpr char kZeros[] = "0000000000000000000000000000000000";

// How a kind lays out its numbers.
enum class Form { None, Alone, A2, A, A2B2, A2B3, AB2 };

// One entry of the kind table. The form's letters stand for the first number (A) and the second
// (B), and a digit after a letter is the width it is padded to. Kind 6 is "V" with A2B3, so 35 and
// 2 become "12" and "002", and the name is "V12002".
struct Kind {
    const char* pszPrefix;
    Form eForm;
};

// By kind; a null prefix gives "??????".
constexpr Kind kKinds[kRPGNameKinds] = {
    {"FNCZ", Form::A2},    {"FNEZ", Form::A2},    {"PZ", Form::A},       {"P", Form::A},        {"SZ", Form::A2B2},
    {"TZ", Form::A2B2},    {"V", Form::A2B3},     {"C", Form::A},        {"AY", Form::A},       {"AZ", Form::A},
    {"F", Form::A2B3},     {"T", Form::A2B3},     {"K", Form::A2B3},     {"E", Form::A2B3},     {"R", Form::A},
    {"D", Form::A2B3},     {"J", Form::Alone},    {"RZ", Form::Alone},   {"ZFM", Form::A},      {nullptr, Form::None},
    {"ZCR", Form::A},      {"ZCF", Form::A},      {"ZCP", Form::A},      {nullptr, Form::None}, {"MDZ", Form::A},
    {nullptr, Form::None}, {"SM", Form::A},       {"ZRR", Form::A},      {"ZRC", Form::A},      {"ZRD", Form::A},
    {"ZUS", Form::A},      {"Q", Form::A2B3},     {"EFNZ", Form::A2},    {"M", Form::A2B3},     {"ZRX", Form::A},
    {"ZRM", Form::A},      {"ZRN", Form::A},      {nullptr, Form::None}, {"ZRI", Form::A},      {"ZEF", Form::A},
    {"ZRF", Form::A},      {"ZRP", Form::A},      {"ZRV", Form::A},      {"ZRH", Form::A},      {"ZRY", Form::A},
    {"ZRG", Form::A},      {nullptr, Form::None}, {"ZRS", Form::A},      {"ZRT", Form::A},      {"ZRU", Form::A},
    {"ZRA", Form::A},      {"ZV", Form::AB2},     {"ZFO", Form::A},      {"ZRL", Form::A},      {"ZRK", Form::A},
    {"ZBS", Form::A},      {"ZRW", Form::A},
};

// The number in base 33, lower-case digits; a negative number keeps its sign.
std::string Base33(int iNum)
{
    const char* pszDigits = "0123456789abcdefghijklmnopqrstuvw";
    // Widened before the sign is turned, since the negative of the lowest int does not fit in an
    // int.
    long long l = iNum;
    const bool fNegative = l < 0;
    if (fNegative) l = -l;
    std::string str;
    // Digits come out lowest first, so each goes in front: 100 gives 1, then 3, and reads "31".
    // The test stands at the end so that 0 still yields "0".
    do {
        str.insert(str.begin(), pszDigits[l % 33]);
        l /= 33;
    } while (l > 0);
    if (fNegative) str.insert(str.begin(), '-');
    return str;
}

// Works on a local copy, because pszPadLeftZero writes into the buffer it is given and needs room
// there for the added zeros.
std::string Padded(const std::string& str, int iWidth)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "%s", str.c_str());
    return pszPadLeftZero(sz, iWidth);
}
} // namespace

char* pszPadLeftZero(char* psz, int iWidth)
{
    RY_ASSERT(psz, return psz);
    RY_ASSERT(iWidth <= static_cast<int>(sizeof kZeros) - 1, return psz);
    const int iLen = static_cast<int>(std::strlen(psz));
    if (iLen >= iWidth) return psz;
    // The result is put together apart from psz, which is both source and target. The caller's
    // buffer must hold iWidth characters and the terminator, which the + 1 below copies too.
    const std::string str = std::string(kZeros, static_cast<size_t>(iWidth - iLen)) + psz;
    std::memcpy(psz, str.c_str(), str.size() + 1);
    return psz;
}

char* pszMakeRPGName(char* pszBuf, int iKind, int iNum1, int iNum2)
{
    RY_ASSERT(pszBuf, return pszBuf);
    const std::string strA = Base33(iNum1);
    const std::string strB = Base33(iNum2);
    // The range is checked before the table is read. An entry with a null prefix must keep
    // Form::None, as the other forms build a string from the prefix.
    const Kind kind = iKind >= 0 && iKind < kRPGNameKinds ? kKinds[iKind] : Kind{nullptr, Form::None};
    std::string str;
    switch (kind.eForm) {
    case Form::None: str = "??????"; break;
    case Form::Alone: str = kind.pszPrefix; break;
    case Form::A2: str = std::string(kind.pszPrefix) + Padded(strA, 2); break;
    case Form::A: str = std::string(kind.pszPrefix) + strA; break;
    case Form::A2B2: str = std::string(kind.pszPrefix) + Padded(strA, 2) + Padded(strB, 2); break;
    case Form::A2B3: str = std::string(kind.pszPrefix) + Padded(strA, 2) + Padded(strB, 3); break;
    case Form::AB2: str = std::string(kind.pszPrefix) + strA + Padded(strB, 2); break;
    }
    // Base33 gives lower-case digits, so 10 turns from "a" into "A" only here.
    RyString strName(str);
    strName.MakeUpper();
    std::snprintf(pszBuf, 256, "%s", strName.c_str());
    return pszBuf;
}
