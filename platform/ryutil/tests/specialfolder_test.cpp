// The special folders beside the program folder, and the product's data folders the build
// makes there.
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryspecialfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {
// Checks folder lookups that depend on two process-wide inputs, the program folder and the
// environment. Each table row sets its input before the lookup; TearDown resets the program
// folder, and the environment test restores its own variables. Output strings start as
// "unchanged", so a failed lookup that writes to its result is noticed.
bool IsFolder(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class SpecialFolderTest : public testing::Test {
protected:
    void TearDown() override { RySetProgramDir(nullptr); }
};
} // namespace

TEST_F(SpecialFolderTest, TheFoldersLieBesideTheProgramFolder)
{
    // The last component is dropped and share may be added: /opt/tarn/bin gives /opt/tarn or
    // /opt/tarn/share. With /bin the parent is the root, which must come out as / and /share,
    // neither empty nor with a doubled slash.
    const struct {
        const char* pszProgram;
        int iFolder;
        const char* pszExpected;
    } kCases[] = {
        {"/opt/tarn/bin", CSIDL_COMMON_APPDATA, "/opt/tarn/share"},
        {"/opt/tarn/bin", CSIDL_COMMON_DOCUMENTS, "/opt/tarn/share"},
        {"/opt/tarn/bin", CSIDL_PROGRAM_FILES, "/opt/tarn"},
        {"/bin", CSIDL_COMMON_APPDATA, "/share"},
        {"/bin", CSIDL_PROGRAM_FILES, "/"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pszProgram) + " " + std::to_string(c.iFolder));
        RySetProgramDir(c.pszProgram);
        std::string strPath = "unchanged";
        EXPECT_TRUE(RyGetSpecialFolder(c.iFolder, strPath));
        EXPECT_EQ(strPath, c.pszExpected);
    }
    std::string strPath = "unchanged";
    EXPECT_FALSE(RyGetSpecialFolder(0x07, strPath));
    EXPECT_EQ(strPath, "unchanged");
}

TEST_F(SpecialFolderTest, TheUsersDocumentsComeFromTheEnvironment)
{
    // Copies the text, since a later setenv or unsetenv may invalidate the pointer from getenv. An
    // empty optional keeps an unset variable apart from an empty one.
    auto Saved = [](const char* pszName) {
        const char* psz = std::getenv(pszName);
        return psz ? std::optional<std::string>(psz) : std::nullopt;
    };
    const auto documents = Saved("XDG_DOCUMENTS_DIR"), home = Saved("HOME");
    // An absolute XDG_DOCUMENTS_DIR wins; an unset, empty or relative one falls back to Documents
    // under HOME. If HOME is unset or relative too, the lookup fails.
    const struct {
        const char* pszDocuments; // null: unset
        const char* pszHome;
        const char* pszExpected; // null: none
    } kCases[] = {
        {"/data/docs", "/home/mira", "/data/docs"},
        {nullptr, "/home/mira", "/home/mira/Documents"},
        {"relative/docs", "/home/mira", "/home/mira/Documents"},
        {"", "/", "/Documents"},
        {nullptr, nullptr, nullptr},
        {nullptr, "relative", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pszDocuments ? c.pszDocuments : "(unset)") + " " +
                     (c.pszHome ? c.pszHome : "(unset)"));
        if (c.pszDocuments)
            setenv("XDG_DOCUMENTS_DIR", c.pszDocuments, 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
        if (c.pszHome)
            setenv("HOME", c.pszHome, 1);
        else
            unsetenv("HOME");
        std::string strPath = "unchanged";
        EXPECT_EQ(RyGetSpecialFolder(CSIDL_PERSONAL, strPath), c.pszExpected != nullptr);
        EXPECT_EQ(strPath, c.pszExpected ? c.pszExpected : "unchanged");
    }
    // The EXPECT checks above do not leave the test when they fail, so this restore is still
    // reached.
    for (const auto& [pszName, value] : {std::pair{"XDG_DOCUMENTS_DIR", documents}, std::pair{"HOME", home}}) {
        if (value)
            setenv(pszName, value->c_str(), 1);
        else
            unsetenv(pszName);
    }
}

TEST_F(SpecialFolderTest, TheBuildMakesTheProductsDataFolders)
{
    const std::string strProduct = RyGetProductDataFolder();
    // The closing slash requires a further path component below Tarn.
    EXPECT_NE(strProduct.find("/share/QZ/Tarn/"), std::string::npos) << strProduct;
    EXPECT_TRUE(IsFolder(strProduct + "/Bmp3")) << strProduct;
    EXPECT_TRUE(IsFolder(strProduct + "/RyJava")) << strProduct;
}
