// Text fields between this computer's code page and a host's: the two conversion tables of
// one code page entry, and fixed-width fields filled with host blanks.
#pragma once

#include "platform/ryhost/ryconvtable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class RyHostText {
public:
    // Loads both tables of the entry; 1 when both loaded. An entry that is not in the list
    // loads none (then text sent is host blanks and text received is empty).
    int fLoad(int32_t lEntry);
    int32_t lEntry() const { return m_lEntry; }
    int fHaveToHost() const { return m_pToHost != nullptr; }
    int fHaveFromHost() const { return m_pFromHost != nullptr; }

    // Fills iLen bytes with host blanks and converts up to iLen characters of the text.
    void ToHost(const char* pszSrc, unsigned char* pDst, int iLen) const;
    // Zeroes iLen bytes and converts iLen - 1 host bytes into them, so the text ends.
    void FromHost(const unsigned char* pSrc, char* pDst, int iLen) const;

private:
    int32_t m_lEntry = -1;
    std::unique_ptr<RyConvTable> m_pToHost;
    std::unique_ptr<RyConvTable> m_pFromHost;
};

// The host's upper case of a name or a login text: the ASCII letters, whatever the locale;
// every other byte stays. Both ends of a conversation take it, and the host agent's stored
// password hashes are made of passwords so upper-cased, so it is not the Windows-1252 rule
// (RyStrUpper), which would change a letter above 127.
std::string RyHostUpper(std::string_view sText);

// The host blank.
inline constexpr unsigned char kRyHostBlank = 0x40;
