// The resource chain: modules found by id, front first.
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

namespace {
// Two small modules that share id 5 go onto the chain, so a lookup of 5 shows which one answers
// first, while ids held by one module show that the search reaches both.
const RyResString kFirst[] = {{1, "one"}, {5, "five"}};
const RyResString kSecond[] = {{5, "FIVE"}, {9, "nine"}};
const RyResModule kFirstModule = {1, "first", kFirst, 2};
const RyResModule kSecondModule = {1, "second", kSecond, 2};
} // namespace

TEST(ResourceChain, LaterModulesComeFirstAndMissingIdsAreEmpty)
{
    // The chain may already hold modules, so registration is checked as a difference.
    int iBefore = RyResourceModuleCount();
    RyAddResourceModule(&kFirstModule);
    RyAddResourceModule(&kSecondModule);
    EXPECT_EQ(RyResourceModuleCount(), iBefore + 2);
    EXPECT_STREQ(pszJnGetResStr(5), "FIVE");
    EXPECT_STREQ(pszJnGetResStr(1), "one");
    EXPECT_STREQ(pszJnGetResStr(9), "nine");
    EXPECT_STREQ(pszJnGetResStr(2), "");
    EXPECT_EQ(RyFindResString(2), nullptr);
    EXPECT_STREQ(RyResText(2), "");
    const char* pszFive = RyResText(5);
    EXPECT_STREQ(pszJnGetResStr(1), "one");
    EXPECT_STREQ(pszFive, "FIVE") << "the text stays, unlike the shared buffer";
    // Unloading empties the whole chain, so the count falls to 0 and not back to iBefore.
    RyUnloadResourceLibraries();
    EXPECT_EQ(RyResourceModuleCount(), 0);
}

TEST(ResourceChain, LoadingAMissingLibraryFails)
{
    EXPECT_EQ(RyLoadResourceLibrary("/nonexistent/libryres.so"), 0);
    EXPECT_EQ(RyLoadResourceLibrary(nullptr), 0);
}
