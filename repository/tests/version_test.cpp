// The product's version numbers and the texts formed from them.
#include "repository/utils/jnversion.h"

#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <string>

TEST(Version, TheTextsAgreeWithTheNumbers)
{
    TestApplication app;
    EXPECT_EQ(iRyGetVersionNo(), 7);
    EXPECT_EQ(iRyGetReleaseNo(), 2);
    EXPECT_EQ(iRyGetModNo(), 1);
    EXPECT_EQ(iRyGetLevelNo(), 1);
    EXPECT_EQ(iRyGetBldNo(), 24);
    EXPECT_EQ(iRyGetCumPTFBuildNumber(), 1);
    EXPECT_STREQ(szGetVersionNumber(), "721");
    EXPECT_STREQ(sRyGetCumulativePTFString(), ".001");
    EXPECT_STREQ(sRyGetServicePackString(), "");
    char szBuf[64];
    EXPECT_STREQ(RyGetVersion(szBuf), "QZ Tarn 7.21");
    EXPECT_STREQ(RyGetVersionJva(szBuf), "v721");
    RyString str;
    EXPECT_STREQ(RyGetVersion(str), "V7.2.1");
    EXPECT_STREQ(RyGetVersionLibChk(str), "librychkver721");
    // Without a service pack three blanks stand between the numbers and the build.
    EXPECT_STREQ(RyGetVersionWithServicePackString(str), "r7.2.1   (Build 24.001)");
}
