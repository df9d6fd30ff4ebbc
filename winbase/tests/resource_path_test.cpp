// Resource files found through the resource directories of the model's build options.
#include "winbase/utils/winutils.h"

#include "platform/ryutil/ryprofile.h"
#include "winbase/tests/winbase_fixture.h"
#include "resources/ids/winbase-dialogs.h"

#include <filesystem>

namespace {
class ResourcePathTest : public WinBaseTest {
protected:
    void SetUp() override
    {
        WinBaseTest::SetUp();
        for (const char* psz : {"first", "second"}) std::filesystem::create_directory(m_dir.File(psz));
        // both.ico is in the two directories and only.ico in the second alone, so the path found
        // shows which directory was searched and in what order.
        WriteFileBytes(m_dir.File("first/both.ico"), "x");
        WriteFileBytes(m_dir.File("second/both.ico"), "x");
        WriteFileBytes(m_dir.File("second/only.ico"), "x");
        // Names the options file but does not create it; each test writes its own content.
        m_pApp->callbacks().strBuildFilePath = m_dir.File("orders.bld");
    }
    void Directories(const std::string& strList, const char* pszSection = "Environment")
    {
        WriteFileBytes(m_dir.File("orders.bld"),
                       std::string("[") + pszSection + "]\r\nResource Directory=" + strList + "\r\n");
    }
    // A null answer becomes "(null)", which keeps it apart from the empty string that an empty
    // name gives. The result is a copy, made before strName is destroyed.
    std::string Found(const char* pszName, bool fReport = true)
    {
        RyString strName(pszName);
        const char* psz = pszAddResourcePath(strName, fReport);
        return psz ? psz : "(null)";
    }
};
} // namespace

TEST_F(ResourcePathTest, BareNamesAreLookedForInEachDirectory)
{
    const std::string first = m_dir.File("first"), second = m_dir.File("second");
    struct Case {
        std::string strList;
        const char* pszName;
        std::string strFound;
    };
    // The first directory that has the file wins. Spaces around an entry and a slash at its end do
    // not get into the path found.
    const Case cases[] = {
        {first + ";" + second, "both.ico", first + "/both.ico"},
        {first + ";" + second, "only.ico", second + "/only.ico"},
        {first + "; " + second + "/", "only.ico", second + "/only.ico"},
        {" " + first + " ;" + second, "both.ico", first + "/both.ico"},
        {first + ";" + second, "none.ico", "(null)"},
        {first + ";" + second, "", ""},
    };
    for (const Case& c : cases) {
        Directories(c.strList);
        EXPECT_EQ(Found(c.pszName), c.strFound) << c.strList << " " << c.pszName;
    }
    // One message for all six cases: only none.ico is reported, and the empty name passes
    // silently.
    EXPECT_EQ(m_pApp->callbacks().MessageIds(), std::vector<int>{kMsgNoResourceFile});
    EXPECT_EQ(m_pApp->callbacks().messages[0].strText,
              "E-GNL:The resource file 'none.ico' does not exist. Check the resource directory in the Generate & Build "
              "options");
}

TEST_F(ResourcePathTest, ThirtyTwoBitBuildsUseTheirOwnSection)
{
    // The two sections name different directories and both hold the file. Getting the second one
    // shows that the 32-bit switch chose the section.
    WriteFileBytes(m_dir.File("orders.bld"), "[Client build]\r\nBuild 32-bit=1\r\n[32-bit Environment]\r\n"
                                             "Resource Directory=" +
                                                 m_dir.File("second") + "\r\n[Environment]\r\nResource Directory=" +
                                                 m_dir.File("first") + "\r\n");
    EXPECT_EQ(Found("both.ico"), m_dir.File("second") + "/both.ico");
}

TEST_F(ResourcePathTest, NamesWithAFolderAreOnlyChecked)
{
    Directories(m_dir.File("first"));
    // Only the first directory is listed, so a path into the second is accepted because the file
    // exists, not because it was searched for.
    EXPECT_EQ(Found(m_dir.File("second/only.ico").c_str()), m_dir.File("second/only.ico"));
    // The flag governs the message only: the answer is null either way, and the same name with
    // true is reported once.
    EXPECT_EQ(Found(m_dir.File("second/none.ico").c_str(), false), "(null)");
    EXPECT_TRUE(m_pApp->callbacks().messages.empty());
    EXPECT_EQ(Found(m_dir.File("second/none.ico").c_str(), true), "(null)");
    EXPECT_EQ(m_pApp->callbacks().MessageIds(), std::vector<int>{kMsgNoResourceFile});
}

TEST_F(ResourcePathTest, TheFirstResourcePath)
{
    Directories(m_dir.File("first") + "; " + m_dir.File("second"));
    // logo.bmp exists in neither directory. The path is built from the first entry without looking
    // for the file, and the name passed in is changed.
    RyString strName("logo.bmp");
    ASSERT_NE(pszGetFirstResourcePath(strName), nullptr);
    EXPECT_EQ(strName, RyString(m_dir.File("first") + "/logo.bmp"));
    Directories("");
    RyString strBare("logo.bmp");
    // Without a directory the answer is null and the name keeps its old text, so a caller can
    // still use it.
    EXPECT_EQ(pszGetFirstResourcePath(strBare), nullptr);
    EXPECT_EQ(strBare, "logo.bmp");
}
