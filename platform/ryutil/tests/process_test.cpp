// Command lines split as the original platform splits them, and outside programs started
// by name from the search path and watched by their process ids.
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/ryprocess.h"

#include "testsupport/scopedenv.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

TEST(CommandLineTextTest, ArgumentsAreSplitByTheWindowsRules)
{
    using Args = std::vector<std::string>;
    const struct {
        const char* pszText;
        Args expected;
    } cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"pre\"quoted part\"post", {"prequoted partpost"}},
        {"\"\"", {""}},
        {"\"a\"\"b\" c", {"a\"b", "c"}},   // two quotes in a quoted part give one
        {"a\\\\b c\\", {"a\\\\b", "c\\"}}, // backslashes before no quote stay
        {"a\\\"b", {"a\"b"}},              // an odd count escapes the quote
        {"\"a\\\\\" b", {"a\\", "b"}},     // an even count halves, the quote closes
        {"\"a\\\\\\\"b\"", {"a\\\"b"}},    // three: one backslash and a quote
        {"\"; rm -rf ~\" $(x) `y` |z", {"; rm -rf ~", "$(x)", "`y`", "|z"}},
        {"\"unclosed part", {"unclosed part"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(RySplitCommandLine(c.pszText), c.expected);
    }
    EXPECT_TRUE(RySplitCommandLine(nullptr).empty());
}

TEST(CommandLineTextTest, ParametersUseProductMacrosWhenTheyHoldOneOfTheNine)
{
    ASSERT_EQ(kTarnMacroCount, 9);
    for (int i = 5; i < kTarnMacroCount; ++i) EXPECT_EQ(std::string(TarnMacros[i]).rfind("$All", 0), 0u) << i;
    for (int i = 0; i < 5; ++i) EXPECT_NE(std::string(TarnMacros[i]).rfind("$All", 0), 0u) << i;
    for (const char* pszMacro : TarnMacros) EXPECT_TRUE(RyUsesTarnMacros(std::string("-o ") + pszMacro + " -v"));
    EXPECT_FALSE(RyUsesTarnMacros(""));
    EXPECT_FALSE(RyUsesTarnMacros("$name $ALLNAMES Name"));
}

TEST(OutsideProgramTest, AProgramOnTheSearchPathRunsUntilItEnds)
{
    TempDir dir;
    std::string strTool = dir.File("LongTool.exe");
    std::ofstream(strTool) << "#!/bin/sh\nexec sleep 30\n";
    ASSERT_EQ(chmod(strTool.c_str(), 0755), 0);
    ScopedEnv path("PATH", (dir.path() + ":" + std::getenv("PATH")).c_str());

    EXPECT_EQ(RyStartProgram("NoSuchTool.exe"), 0);
    EXPECT_EQ(RyStartProgram(""), 0);
    EXPECT_FALSE(RyIsProgramRunning(0));
    int32_t pid = RyStartProgram("LongTool.exe");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(RyIsProgramRunning(pid));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (RyIsProgramRunning(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(RyIsProgramRunning(pid));
}
