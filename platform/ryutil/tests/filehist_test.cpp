// The recent-files list: order, duplicates, the limit of five and the profile behind it.
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/rydefault.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Adds paths to the recent-files list and reads it back slot by slot, newest at index 0. Each test
// first points the profile at an ini file in a new temporary directory, so it starts with an empty
// list. Unused slots read as empty strings, which is why the expected lists are filled up with
// them.
std::vector<std::string> List()
{
    std::vector<std::string> files;
    for (int i = 0; i < JN_FILE_HIST_MAX; ++i) files.emplace_back(JnGetLastFile(i));
    return files;
}
} // namespace

TEST(FileHist, NewestFirstWithoutDuplicatesAndAtMostFive)
{
    TempDir dir;
    RySetProfileFile(dir.File("Tarn.ini").c_str());
    EXPECT_EQ(List(), (std::vector<std::string>{"", "", "", "", ""}));
    for (const char* psz : {"/m/a.mdl", "/m/b.mdl", "/m/c.mdl"}) AddFileToHist(psz);
    EXPECT_EQ(List(), (std::vector<std::string>{"/m/c.mdl", "/m/b.mdl", "/m/a.mdl", "", ""}));
    // A path already in the list moves to the front instead of being entered twice.
    AddFileToHist("/m/a.mdl");
    EXPECT_EQ(List(), (std::vector<std::string>{"/m/a.mdl", "/m/c.mdl", "/m/b.mdl", "", ""}));
    AddFileToHist("/m/A.mdl"); // another file on this system
    for (const char* psz : {"/m/d.mdl", "/m/e.mdl"}) AddFileToHist(psz);
    // Six different paths have been added by now, so the oldest, /m/b.mdl, has dropped out.
    EXPECT_EQ(List(), (std::vector<std::string>{"/m/e.mdl", "/m/d.mdl", "/m/A.mdl", "/m/a.mdl", "/m/c.mdl"}));
    // Empty and null names leave the list as it is.
    AddFileToHist("");
    AddFileToHist(nullptr);
    EXPECT_EQ(JnGetLastFile(0), std::string("/m/e.mdl"));
    EXPECT_STREQ(JnGetLastFile(-1), "");
    EXPECT_STREQ(JnGetLastFile(5), "");
}

TEST(FileHist, KeptInTheProfileAcrossRuns)
{
    TempDir dir;
    RySetProfileFile(dir.File("Tarn.ini").c_str());
    AddFileToHist("/m/a.mdl");
    AddFileToHist("/m/b.mdl");
    char buf[64];
    // Profile entries count from 1: index 0 is File1.
    EXPECT_STREQ(GetDefault("Options", "File1", "", buf), "/m/b.mdl");
    EXPECT_STREQ(GetDefault("Options", "File2", "", buf), "/m/a.mdl");
    // Shutting down frees the list, not the profile's entries.
    JnClearFileLst();
    // The new value shows up below only because the list is read from the profile again after the
    // clearing.
    SetDefault("Options", "File1", "/other/x.mdl");
    EXPECT_STREQ(JnGetLastFile(0), "/other/x.mdl");
    EXPECT_STREQ(JnGetLastFile(1), "/m/a.mdl");
}
