// The profile: settings by section and key, case-blind names, other lines kept.
#include "platform/ryutil/ryprofile.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

namespace {
class ProfileTest : public testing::Test {
protected:
    void SetUp() override { RySetProfileFile(m_dir.File("Tarn.ini").c_str()); }
    std::string Text() const { return ReadFileBytes(m_dir.File("Tarn.ini")); }
    std::string Value(const char* pszSection, const char* pszKey)
    {
        char sz[64];
        return GetDefault(pszSection, pszKey, "<default>", sz, sizeof sz);
    }
    TempDir m_dir;
};
} // namespace

TEST_F(ProfileTest, NamesCompareWithoutCase)
{
    WriteFileBytes(m_dir.File("Tarn.ini"), "[Options]\r\nOpen File1 on startup = 1\r\nName=Orders \r\n");
    EXPECT_EQ(GetDefault("OPTIONS", "open file1 ON startup", 0), 1);
    EXPECT_EQ(Value("options", "NAME"), "Orders");
    EXPECT_EQ(Value("Options", "Missing"), "<default>");
    EXPECT_EQ(Value("Other", "Name"), "<default>");
    EXPECT_EQ(GetDefault("Options", "Name", 7), 0);
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLine)
{
    WriteFileBytes(m_dir.File("Tarn.ini"), "; settings\r\n[Options]\r\nA=1\r\n\r\n[Shell]\r\nPosition=x\r\n");
    SetDefault("options", "a", 2);
    SetDefault("OPTIONS", "B", "two words");
    SetDefault("Message Log", "AuditTrail", 1);
    EXPECT_EQ(Text(), "; settings\r\n[Options]\r\na=2\r\nB=two words\r\n\r\n[Shell]\r\nPosition=x\r\n"
                      "[Message Log]\r\nAuditTrail=1\r\n");
    EXPECT_EQ(Value("Options", "B"), "two words");
}

TEST_F(ProfileTest, ValuesAreCutToTheBuffer)
{
    SetDefault("Options", "Long", "abcdefgh");
    char sz[4];
    EXPECT_STREQ(GetDefault("Options", "Long", "", sz, sizeof sz), "abc");
}

TEST_F(ProfileTest, WithoutAFileReadsGiveTheirDefaults)
{
    RySetProfileFile(nullptr);
    SetDefault("Options", "A", 5);
    EXPECT_EQ(GetDefault("Options", "A", 3), 3);
    EXPECT_STREQ(RyGetProfileFile(), "");
}
