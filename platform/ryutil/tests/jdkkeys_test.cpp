// The JDK's registry values answered from JAVA_HOME's folder and its release file.
#include "platform/ryutil/ryjdkkeys.h"
#include "testsupport/scopedenv.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr char kKey[] = "SOFTWARE\\JavaSoft\\Java Development Kit";

// Fills the buffer with 'x' first, so a failed read that left it untouched would show up as text
// beside a zero result. Failure must therefore both return 0 and store an empty string. iSize
// includes the terminating null: a size of 5 yields at most 4 characters.
std::string Read(const std::string& strKey, const char* pszValue, int iSize = 2048)
{
    std::string buf(static_cast<size_t>(iSize), 'x');
    const int fRead = RyReadLocalMachineValue(strKey.c_str(), pszValue, buf.data(), iSize);
    const std::string str = buf.c_str();
    EXPECT_EQ(fRead != 0, !str.empty()) << strKey << " " << pszValue;
    return str;
}
} // namespace

TEST(JdkKeys, TheVersionAndFolderComeFromTheJdkThatJavaHomeNames)
{
    // A leading 1 keeps its second part, so "1.8.0_392" gives "1.8", while "17.0.15" gives just
    // "17". A part without digits, as in "1.", gives no version at all.
    const struct {
        const char* pszRelease; // null: no release file
        const char* pszVersion; // "": none
    } kCases[] = {
        {"IMPLEMENTOR=\"Debian\"\nJAVA_VERSION=\"17.0.15\"\n", "17"},
        {"JAVA_VERSION=\"1.8.0_392\"\r\n", "1.8"},
        {"JAVA_VERSION=\"1.6\"\n", "1.6"},
        {"JAVA_VERSION=\"21\"\n", "21"},
        {"JAVA_VERSION=\"abc\"\n", ""},
        {"JAVA_VERSION=\"1.\"\n", ""},
        {"IMPLEMENTOR=\"Debian\"\n", ""},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszRelease ? c.pszRelease : "(no release file)");
        TempDir jdk;
        if (c.pszRelease) WriteFileBytes(jdk.File("release"), c.pszRelease);
        // JAVA_HOME gets a trailing slash here, yet the folder expected below has none, so the
        // answer must be trimmed.
        ScopedEnv home("JAVA_HOME", (jdk.path() + "/").c_str());
        const std::string strVersion = Read(kKey, "CurrentVersion");
        EXPECT_EQ(strVersion, c.pszVersion);
        // With no version there is no versioned key to ask about.
        if (strVersion.empty()) continue;
        EXPECT_EQ(Read(std::string(kKey) + "\\" + strVersion, "JavaHome"), jdk.path());
        // Key and value names compare without regard to case.
        EXPECT_EQ(Read("software\\javasoft\\java development kit", "currentversion"), strVersion);
        // Another version's key, another value or key: nothing.
        EXPECT_EQ(Read(std::string(kKey) + "\\0.9", "JavaHome"), "");
        // JavaHome is answered under the version's own key, not under the parent key that holds
        // CurrentVersion.
        EXPECT_EQ(Read(kKey, "JavaHome"), "");
        EXPECT_EQ(Read("SOFTWARE\\Microsoft\\Rpc\\NameService", "NetworkAddress"), "");
        // A small buffer gets what fits.
        EXPECT_EQ(Read(std::string(kKey) + "\\" + strVersion, "JavaHome", 5), jdk.path().substr(0, 4));
    }
}

TEST(JdkKeys, WithoutAJdkNothingIsAnswered)
{
    ScopedEnv home("JAVA_HOME", "/no/such/jdk");
    EXPECT_EQ(Read(kKey, "CurrentVersion"), "");
    char szBuf[4] = "abc";
    // A size of 0 leaves no room even for the terminating null, so the call can only report
    // failure.
    EXPECT_EQ(RyReadLocalMachineValue(kKey, "CurrentVersion", szBuf, 0), 0);
    EXPECT_EQ(RyReadLocalMachineValue(nullptr, "CurrentVersion", szBuf, sizeof szBuf), 0);
    // The null key fails too, but that call has four bytes of room and must replace "abc" with an
    // empty string.
    EXPECT_STREQ(szBuf, "");
}
