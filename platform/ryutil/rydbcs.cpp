// Lead bytes from the system's conversion tables.
#include "platform/ryutil/rydbcs.h"

#include "platform/ryutil/rylocale.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace {
// One table of 256 flags, shared by the whole process, answers the lead byte test with a single
// lookup. Setting a code page refills it by probing the upper half through iconv; until then no
// byte is a lead byte.
struct LeadTable {
    int iCodePage = RyLocale::kCodePage;
    bool afLead[256] = {};
};

LeadTable& Table()
{
    static LeadTable table;
    return table;
}

void Fill(LeadTable& table, int iCodePage)
{
    table.iCodePage = iCodePage;
    // Cleared before the open, so an unknown code page leaves no flags of the previous one.
    for (bool& f : table.afLead) f = false;
    char szName[16];
    std::snprintf(szName, sizeof szName, "CP%d", iCodePage);
    iconv_t cd = iconv_open("UTF-16LE", szName);
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (int b = 0x80; b < 256; ++b) {
        char cIn = static_cast<char>(b);
        char acOut[8];
        char* pIn = &cIn;
        char* pOut = acOut;
        size_t nIn = 1;
        size_t nOut = sizeof acOut;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // EINVAL means the input ended inside a character: in code page 932, 0x81 alone gives it,
        // while 0xB1 converts whole.
        if (iconv(cd, &pIn, &nIn, &pOut, &nOut) == static_cast<size_t>(-1) && errno == EINVAL) table.afLead[b] = true;
    }
    iconv_close(cd);
}
} // namespace

int RyIsLeadByte(unsigned char c) { return Table().afLead[c] ? 1 : 0; }

int RySetLeadByteCodePage(int iCodePage)
{
    int iOld = Table().iCodePage;
    Fill(Table(), iCodePage);
    return iOld;
}
