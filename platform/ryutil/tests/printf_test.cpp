// printf-style formatting with positional placeholders, and the texts made from it.
#include "platform/ryutil/rylog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
// Formats through a format that is not a literal, as resource strings are.
template <typename... Args> std::string Format(std::string strFormat, Args... args)
{
    char szBuf[4096];
    int n = NLsprintf(szBuf, strFormat.c_str(), args...);
    // The result is the number of characters stored, not the length that would have been needed as
    // snprintf returns it: 5000 characters of input give 4095.
    EXPECT_EQ(n, static_cast<int>(std::string(szBuf).size())) << strFormat;
    return szBuf;
}

std::string g_strProgress;
void CaptureProgress(const char* psz) { g_strProgress = psz; }
} // namespace

TEST(NLsprintf, PositionalPlaceholders)
{
    EXPECT_EQ(Format("%2!s! before %1!d!", 5, "x"), "x before 5");
    EXPECT_EQ(Format("%1!s! and %1!s!", "a"), "a and a");
    // A percent sign and number without a complete !type! part stay as text, and %% hides a
    // placeholder.
    EXPECT_EQ(Format("%1!s! %5 %1! %%1!s!", "t"), "t %5 %1! %1!s!");
    EXPECT_EQ(Format("[%1!5.2f!|%2!-3d!]", 3.14159, 7), "[ 3.14|7  ]");
    EXPECT_EQ(Format("100%% %1!u!", 4000000000u), "100% 4000000000");
    // I64d is the Windows spelling for a 64-bit integer and works like lld.
    EXPECT_EQ(Format("%1!I64d! %2!lld!", int64_t{1} << 40, int64_t{-3}), "1099511627776 -3");
    EXPECT_EQ(Format("%1!lx!/%1!ld!", 255), "ff/255");
    // Arguments may be skipped: the second is passed but not printed.
    EXPECT_EQ(Format("%3!s!%1!s!", "a", 0, "c"), "ca");
    EXPECT_EQ(Format("%1!c!%2!s!", 'q', static_cast<const char*>(nullptr)), "q(null)");
    EXPECT_EQ(Format("50% off %1!s!", "now"), "50% off now");
    EXPECT_EQ(Format("%10!s!", 1, 2, 3, 4, 5, 6, 7, 8, 9, "j"), "j");
}

TEST(NLsprintf, PlainFormatsAndTheBufferLimit)
{
    // Without positional placeholders the ordinary printf rules apply. 2.25 is exact in binary,
    // and the tie goes to the even digit: 2.2.
    EXPECT_EQ(Format("%d-%s|%5.1f", 3, "z", 2.25), "3-z|  2.2");
    EXPECT_EQ(Format(""), "");
    const std::string strLong(5000, 'x');
    EXPECT_EQ(Format("%1!s!", strLong.c_str()).size(), 4095u);
    EXPECT_EQ(Format("%s", strLong.c_str()).size(), 4095u);
}

TEST(NLsprintf, StringfAndProgressfTakePlaceholders)
{
    const char* pszFormat = "%2!s!=%1!d!";
    EXPECT_STREQ(Stringf(pszFormat, 4, "n"), "n=4");
    // The former sink is kept and put back, so later tests don't write into g_strProgress.
    RyTextSink pfnOld = RySetProgressSink(CaptureProgress);
    Progressf(pszFormat, 9, "lines");
    RySetProgressSink(pfnOld);
    EXPECT_EQ(g_strProgress, "lines=9");
}
