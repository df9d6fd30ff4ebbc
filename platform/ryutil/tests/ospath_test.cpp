// Path names and folders: cutting and joining with both separators, full paths, validity,
// free space, creating nested folders, removing and listing them.
#include "platform/ryutil/jnosdirectory.h"
#include "platform/ryutil/jnospathname.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

TEST(OSPathName, CutsAtEitherSeparatorAndTheLastDotOfTheName)
{
    struct Case {
        const char* pszPath;
        const char* pszFolder;
        const char* pszName;
        const char* pszExt;
    };
    // Each row gives a path and its three parts. The last separator of either kind ends the
    // folder, which keeps that separator. A dot splits off an extension unless it begins the name,
    // so ".profile" has none while ".a.b" gives ".a" and "b".
    const Case cases[] = {
        {"/models/sales.mdl", "/models/", "sales", "mdl"},
        {"C:\\Models\\Sales.MDL", "C:\\Models\\", "Sales", "MDL"},
        {"dir\\sub/mixed.tar.gz", "dir\\sub/", "mixed.tar", "gz"},
        {"plain", "", "plain", ""},
        {"/a.d/noext", "/a.d/", "noext", ""},
        {"/home/.profile", "/home/", ".profile", ""},
        {"/home/.a.b", "/home/", ".a", "b"},
        {"trailing.", "", "trailing", ""},
        {"/folder/", "/folder/", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPath);
        JnOSPathName path(c.pszPath);
        EXPECT_EQ(path.GetFolder(), c.pszFolder);
        EXPECT_EQ(path.GetName(), c.pszName);
        EXPECT_EQ(path.GetExt(), c.pszExt);
        // Joining the parts gives the path back, with one exception: "trailing." has an empty
        // extension, and MakePath writes no dot for that, so the dot is lost.
        EXPECT_EQ(JnOSPathName::MakePath(c.pszFolder, c.pszName, c.pszExt),
                  std::string(c.pszPath) == "trailing." ? "trailing" : c.pszPath);
    }
}

TEST(OSPathName, ReplacingOnePartKeepsTheOthers)
{
    JnOSPathName path("/m/Sales.mdl");
    path.SetExt("opn");
    EXPECT_STREQ(path.Path(), "/m/Sales.opn");
    // The extension may come with or without its dot, and the result has one either way. An empty
    // extension takes the dot away too.
    path.SetExt(".bak");
    EXPECT_STREQ(path.Path(), "/m/Sales.bak");
    path.SetExt("");
    EXPECT_STREQ(path.Path(), "/m/Sales");
    path.SetName("Other");
    // A folder given without a final separator gets one. MakePath below keeps a backslash that is
    // already there and adds no second separator.
    path.SetFolder("/n");
    EXPECT_STREQ(path.Path(), "/n/Other");
    EXPECT_EQ(path.GetFileName(), "Other");
    EXPECT_EQ(JnOSPathName::MakePath("dir\\", "a", "b"), "dir\\a.b");
}

TEST(OSPathName, FullPathResolvesDotsAndBackslashesAgainstTheWorkingFolder)
{
    char szCwd[4096];
    ASSERT_TRUE(getcwd(szCwd, sizeof szCwd));
    std::string strCwd = szCwd;
    // In the root folder the expected path would otherwise start with two slashes, as in
    // "//m.mdl".
    if (strCwd == "/") strCwd.clear();
    struct Case {
        const char* pszIn;
        std::string strOut;
    };
    // Going up from the root stays at the root, so "/../../x" gives "/x". A final separator is
    // dropped except for the root itself, and backslashes come out as slashes.
    const Case cases[] = {
        {"/a/./b/../c.mdl", "/a/c.mdl"},     {"/../../x", "/x"}, {"\\a\\b\\", "/a/b"}, {"m.mdl", strCwd + "/m.mdl"},
        {"sub/../m.mdl", strCwd + "/m.mdl"}, {"/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszIn);
        char szBuf[RY_MAX_PATH];
        ASSERT_TRUE(JnOSPathName::FullPath(szBuf, c.pszIn));
        EXPECT_EQ(std::string(szBuf), c.strOut);
    }
    // A result that does not fit is refused, and the path kept as it was.
    char szSmall[8];
    EXPECT_NE(JnOSPathName::FullPath(szSmall, "/abcdef", sizeof szSmall), nullptr);
    EXPECT_EQ(JnOSPathName::FullPath(szSmall, "/abcdefg", sizeof szSmall), nullptr);
    JnOSPathName longPath(("/" + std::string(300, 'x')).c_str());
    // MakeFull reports the failure and leaves the 301 characters as they were, rather than cutting
    // the path to another file's name.
    EXPECT_FALSE(longPath.MakeFull());
    EXPECT_EQ(std::string(longPath.Path()).size(), 301u);
}

TEST(OSPathName, ValidPathsNameAFileWithinTheLengthLimit)
{
    EXPECT_TRUE(JnOSPathName("/m/sales.mdl").fIsValid());
    // RY_MAX_PATH counts the terminator, so the longest valid path has RY_MAX_PATH - 1 characters.
    EXPECT_TRUE(JnOSPathName(std::string(RY_MAX_PATH - 1, 'a').c_str()).fIsValid());
    EXPECT_FALSE(JnOSPathName(std::string(RY_MAX_PATH, 'a').c_str()).fIsValid());
    EXPECT_FALSE(JnOSPathName("").fIsValid());
    // A path ending in either separator names a folder and no file; a line break inside a name is
    // refused as well.
    EXPECT_FALSE(JnOSPathName("/m/").fIsValid());
    EXPECT_FALSE(JnOSPathName("a\\").fIsValid());
    EXPECT_FALSE(JnOSPathName("a\nb").fIsValid());
}

TEST(OSPathName, FreeSpaceIsAskedOfTheNearestExistingFolder)
{
    TempDir dir;
    uint64_t nFree = JnOSPathName(dir.path().c_str()).GetFreeDiskSpaceEx();
    EXPECT_GT(nFree, 0u);
    // A model not saved yet, in folders not made yet, lies on the same volume.
    uint64_t nFreeBelow = JnOSPathName(dir.File("not/yet/made.mdl").c_str()).GetFreeDiskSpaceEx();
    EXPECT_GT(nFreeBelow, 0u);
    EXPECT_GT(JnOSPathName("relative-missing.mdl").GetFreeDiskSpaceEx(), 0u);
}

TEST(OSDirectory, CreatePathMakesEveryLevel)
{
    TempDir dir;
    // Both separators and a final one are mixed here. The check through std::filesystem shows that
    // the backslash became a folder level and not a character in a name.
    JnOSDirectory nested(dir.File("a/b\\c/d/").c_str());
    EXPECT_STREQ(nested.pszName(), "d");
    EXPECT_FALSE(nested.Exists());
    EXPECT_TRUE(nested.CreatePath());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/a/b/c/d"));
    // An existing folder counts as success, so callers needn't test for it first.
    EXPECT_TRUE(nested.CreatePath()); // already there
    // A file where a folder should be stops it.
    WriteFileBytes(dir.File("file"), "x");
    EXPECT_FALSE(JnOSDirectory::CreatePath(dir.File("file/sub").c_str()));
    // Exists is about folders: a regular file of that name doesn't count.
    EXPECT_FALSE(JnOSDirectory::Exists(dir.File("file").c_str()));
}

TEST(OSDirectory, RemoveDirTakesOnlyAnEmptyFolder)
{
    TempDir dir;
    JnOSDirectory sub(dir.File("sub").c_str());
    ASSERT_TRUE(sub.CreatePath());
    WriteFileBytes(dir.File("sub/x"), "x");
    // A refused removal leaves the folder and its content; the caller has to empty it first.
    EXPECT_FALSE(sub.RemoveDir());
    EXPECT_TRUE(sub.Exists());
    std::filesystem::remove(dir.File("sub/x"));
    EXPECT_TRUE(sub.RemoveDir());
    EXPECT_FALSE(sub.Exists());
}

TEST(OSDirectory, ListsFilesOnlyInNameOrder)
{
    TempDir dir;
    // Created against the name order, so that a listing in creation order would fail.
    WriteFileBytes(dir.File("b.tab"), "");
    WriteFileBytes(dir.File("a.dat"), "");
    ASSERT_TRUE(JnOSDirectory::CreatePath(dir.File("folder").c_str()));
    std::vector<RyString> names;
    ASSERT_TRUE(JnOSDirectory(dir.path().c_str()).ListFiles(names));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "a.dat");
    EXPECT_EQ(names[1], "b.tab");
    // The vector still holds two names from the call above. A failed listing empties it, so a
    // caller can't take old names for new ones.
    EXPECT_FALSE(JnOSDirectory(dir.File("missing").c_str()).ListFiles(names));
    EXPECT_TRUE(names.empty());
}

TEST(OSDirectory, TrailingSeparatorsAreDroppedButTheRootStays)
{
    EXPECT_STREQ(JnOSDirectory("/m/grp//").Path(), "/m/grp");
    EXPECT_STREQ(JnOSDirectory("/m/grp//").pszName(), "grp");
    EXPECT_STREQ(JnOSDirectory("C:\\Models\\Group\\").pszName(), "Group");
    // Dropping the root's only separator would turn it into the empty path, which the next line
    // shows to be a different value.
    EXPECT_STREQ(JnOSDirectory("/").Path(), "/");
    EXPECT_STREQ(JnOSDirectory("").Path(), "");
}
