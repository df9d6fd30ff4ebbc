// The command line: which word becomes the model file, the mode word or the input file.
#include "program/main/rycmdline.h"

#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// One row gives the words handed to Parse and the answers expected afterwards. An empty string
// means that no word took that place. The three flags are compared as the exact values 0 and 1,
// not as truth values.
struct CmdLineCase {
    std::vector<std::string> args;
    std::string strModel;
    std::string strMode;
    std::string strInput;
    int fGen;
    int fImport;
    int fEmbedded;
};

// The rows hold the edge cases: ".IFM" counts like ".ifm", "dir.ifm/x" does not count because its
// ending belongs to a folder, "gen" is still found after the unknown word "build", and a leading
// slash may begin a switch or an absolute path.
const CmdLineCase kCases[] = {
    {{"model.mdl", "GEN"}, "model.mdl", "GEN", "", 1, 0, 0},
    {{"model.mdl", "extract.ifm", "import"}, "model.mdl", "import", "extract.ifm", 0, 1, 0},
    {{"model.mdl", "import", "extract.IFM"}, "model.mdl", "import", "extract.IFM", 0, 1, 0},
    {{"model.mdl", "import"}, "model.mdl", "import", "", 0, 1, 0},
    {{"extract.idm"}, "extract.idm", "", "", 0, 0, 0},
    {{"model.mdl", "other.txt"}, "model.mdl", "", "", 0, 0, 0},
    {{"model.mdl", "build", "gen"}, "model.mdl", "gen", "", 1, 0, 0},
    {{"model.mdl", "dir.ifm/x"}, "model.mdl", "", "", 0, 0, 0},
    {{"-Embedding"}, "", "", "", 0, 0, 1},
    {{"/Automation", "model.mdl"}, "model.mdl", "", "", 0, 0, 1},
    {{"/models/order.mdl", "gen"}, "/models/order.mdl", "gen", "", 1, 0, 0},
};
} // namespace

TEST(CommandLineTest, EachWordFindsItsPlace)
{
    TestApplication app;
    for (const CmdLineCase& c : kCases) {
        // The first word names the row in a failure message, so a row needs at least one word.
        SCOPED_TRACE(c.args.front());
        RyCommandLineInfo info;
        info.Parse(c.args);
        EXPECT_EQ(info.m_strFileName.str(), c.strModel);
        EXPECT_EQ(info.GetModeWord().str(), c.strMode);
        EXPECT_EQ(info.GetImportFile().str(), c.strInput);
        EXPECT_EQ(info.fIsGen(), c.fGen);
        EXPECT_EQ(info.fIsImport(), c.fImport);
        EXPECT_EQ(info.fIsEmbedded(), c.fEmbedded);
    }
}
