// Text fields in a host's code page.
#include "platform/ryhost/ryhosttext.h"

#include "platform/ryhost/rycodepage.h"

#include <cstring>

int RyHostText::fLoad(int32_t lEntry)
{
    m_lEntry = lEntry;
    m_pToHost.reset();
    m_pFromHost.reset();
    const RyCodePageEntry* pEntry = pRyFindCodePage(lEntry);
    if (!pEntry) return 0;
    const int iFrom =
        iLoadConversionTable(m_pFromHost, pEntry->usHostCodePage, static_cast<int16_t>(pEntry->usWorkstationCodePage));
    const int iTo =
        iLoadConversionTable(m_pToHost, pEntry->usWorkstationCodePage, static_cast<int16_t>(pEntry->usHostCodePage));
    return iFrom == kRyConvLoaded && iTo == kRyConvLoaded && m_pFromHost && m_pToHost ? 1 : 0;
}

void RyHostText::ToHost(const char* pszSrc, unsigned char* pDst, int iLen) const
{
    if (iLen <= 0) return;
    std::memset(pDst, kRyHostBlank, static_cast<size_t>(iLen));
    if (!m_pToHost || !pszSrc) return;
    const auto lLen = static_cast<int32_t>(strnlen(pszSrc, static_cast<size_t>(iLen)));
    iConvert(m_pToHost.get(), reinterpret_cast<const uint8_t*>(pszSrc), lLen, pDst, iLen);
}

void RyHostText::FromHost(const unsigned char* pSrc, char* pDst, int iLen) const
{
    if (iLen <= 0) return;
    std::memset(pDst, 0, static_cast<size_t>(iLen));
    if (!m_pFromHost || iLen == 1) return;
    iConvert(m_pFromHost.get(), pSrc, iLen - 1, reinterpret_cast<uint8_t*>(pDst), iLen - 1);
}

std::string RyHostUpper(std::string_view sText)
{
    std::string str(sText);
    for (char& c : str)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return str;
}
