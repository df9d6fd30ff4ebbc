// Sealed passwords: the user's key in the profile's folder, the mark of the sealed form and
// values that do not open.
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rysecret.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {
class SecretTest : public testing::Test {
protected:
    void SetUp() override { UseProfileIn(m_dir); }
    void TearDown() override { RySetProfileFile(nullptr); }
    static void UseProfileIn(const TempDir& dir) { RySetProfileFile(dir.File("Tarn.ini").c_str()); }
    std::string KeyFile() const { return m_dir.File("Tarn.key"); }

    TempDir m_dir;
};
} // namespace

TEST_F(SecretTest, ASealedPasswordOpensWithTheUsersKeyMadeOnFirstUseForHimAlone)
{
    struct stat st {};
    ASSERT_NE(stat(KeyFile().c_str(), &st), 0);
    const RyString strSealed = RyProtectSecret("s3cret pw");
    ASSERT_TRUE(fRyIsProtectedSecret(strSealed));
    EXPECT_EQ(std::string(strSealed).find("s3cret"), std::string::npos);
    ASSERT_EQ(stat(KeyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A fresh nonce each time, the same key.
    const RyString strAgain = RyProtectSecret("s3cret pw");
    EXPECT_NE(std::string(strAgain), std::string(strSealed));
    RyString strClear;
    EXPECT_TRUE(fRyRevealSecret(strSealed, strClear));
    EXPECT_EQ(std::string(strClear), "s3cret pw");
    EXPECT_TRUE(fRyRevealSecret(strAgain, strClear));
    EXPECT_EQ(std::string(strClear), "s3cret pw");
    EXPECT_EQ(std::string(RyProtectSecret("")), "");
    EXPECT_EQ(std::string(RyProtectSecret(nullptr)), "");
}

TEST_F(SecretTest, AnUnmarkedValueIsClearTextAndADamagedOrForeignOneIsNoPassword)
{
    RyString strClear;
    EXPECT_TRUE(fRyRevealSecret("handwritten", strClear));
    EXPECT_EQ(std::string(strClear), "handwritten");
    const std::string strSealed(RyProtectSecret("pw"));
    std::string strFlipped = strSealed;
    strFlipped.back() = strFlipped.back() == '0' ? '1' : '0';
    const std::string kBad[] = {
        strFlipped,                                // fails its check
        strSealed.substr(0, strSealed.size() - 1), // odd length
        strSealed.substr(0, 10),                   // shorter than a nonce
        "~S1:zz" + strSealed.substr(6),            // not hex
        "~S1:",
    };
    for (const std::string& str : kBad) {
        strClear = "left over";
        EXPECT_FALSE(fRyRevealSecret(str.c_str(), strClear)) << str;
        EXPECT_EQ(std::string(strClear), "") << str;
    }
    // Another user's key does not open it.
    TempDir other;
    UseProfileIn(other);
    EXPECT_FALSE(fRyRevealSecret(strSealed.c_str(), strClear));
    EXPECT_EQ(std::string(strClear), "");
}
