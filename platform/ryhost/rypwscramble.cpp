// Scrambling a host password.
#include "platform/ryhost/rypwscramble.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {
constexpr int kBlock = 160;

int iHexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int fReadHalf(const char* psz, std::array<uint8_t, kBlock>& block)
{
    if (!psz) return 0;
    for (int i = 0; i < kBlock; ++i) {
        if (!psz[2 * i] || !psz[2 * i + 1]) return 0;
        const int iHigh = iHexDigit(psz[2 * i]);
        const int iLow = iHexDigit(psz[2 * i + 1]);
        if (iHigh < 0 || iLow < 0) return 0;
        block[i] = static_cast<uint8_t>(iHigh * 16 + iLow);
    }
    return 1;
}
} // namespace

void ScramblePassword(RyString& strOut, const char* pszText)
{
    std::array<uint8_t, kBlock> filler{};
    std::array<uint8_t, kBlock> positions{};
    std::array<bool, kBlock> used{};
    randombytes_buf(filler.data(), filler.size());
    randombytes_buf(positions.data(), positions.size());
    const size_t nLen = pszText ? strnlen(pszText, kRyScrambleMax) : 0;
    for (size_t i = 0; i < nLen; ++i) {
        uint32_t uPos;
        do uPos = randombytes_uniform(kBlock);
        while (used[uPos]);
        used[uPos] = true;
        filler[uPos] = static_cast<uint8_t>(pszText[i]);
        positions[i + 1] = static_cast<uint8_t>(uPos);
    }
    positions[0] = static_cast<uint8_t>(nLen);
    static const char kDigits[] = "0123456789abcdef";
    std::string str;
    str.reserve(4 * kBlock);
    for (const auto* pBlock : {&filler, &positions})
        for (const uint8_t b : *pBlock) {
            str += kDigits[b >> 4];
            str += kDigits[b & 15];
        }
    sodium_memzero(filler.data(), filler.size());
    strOut = RyString(str.c_str());
    sodium_memzero(str.data(), str.size());
}

int UnscramblePassword(char* pszOut, const char* pszFirstHalf, const char* pszSecondHalf)
{
    pszOut[0] = 0;
    std::array<uint8_t, kBlock> filler{};
    std::array<uint8_t, kBlock> positions{};
    if (!fReadHalf(pszFirstHalf, filler) || !fReadHalf(pszSecondHalf, positions)) return 0;
    const int iCount = positions[0];
    if (iCount > kRyScrambleMax) return 0;
    for (int i = 0; i < iCount; ++i)
        if (positions[i + 1] >= kBlock) {
            pszOut[0] = 0;
            return 0;
        } else
            pszOut[i] = static_cast<char>(filler[positions[i + 1]]);
    pszOut[iCount] = 0;
    sodium_memzero(filler.data(), filler.size());
    return 1;
}
