// The designer's control objects: the colour names and the reader of custom control property
// texts.
#include "panel/win/jnwinctrlcolor.h"
#include "panel/win/ryvbxparser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct ColourCase {
    const char* pszName;
    int r, g, b;
};

TEST(WinCtrlColour, NamesInAnyCaseAndGreenForTheRest)
{
    const ColourCase cases[] = {
        {"green", 0, 255, 0},      {"GREEN", 0, 255, 0},      {"", 0, 255, 0},         {"chartreuse", 0, 255, 0},
        {"lTgRaY", 192, 192, 192}, {"LTGRAY", 192, 192, 192}, {"black", 0, 0, 0},      {"White", 255, 255, 255},
        {"red", 255, 0, 0},        {"BLUE", 0, 0, 255},       {"yellow", 255, 255, 0}, {"Magenta", 255, 0, 255},
        {"cyan", 0, 255, 255},     {"gray", 128, 128, 128},   {"dkred", 128, 0, 0},    {"DkGreen", 0, 128, 0},
        {"dkblue", 0, 0, 128},     {"olive", 128, 128, 0},    {"purple", 128, 0, 128}, {"drab", 0, 128, 128},
        {"RED ", 0, 255, 0},       {"GRA", 0, 255, 0},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const COLORREF colour = GetColorFromName(c.pszName);
        EXPECT_EQ(GetRValue(colour), c.r);
        EXPECT_EQ(GetGValue(colour), c.g);
        EXPECT_EQ(GetBValue(colour), c.b);
    }
    EXPECT_EQ(GetColorFromName(nullptr), RGB(0, 255, 0));
    // A Windows colour value: red in the low byte.
    EXPECT_EQ(GetColorFromName("red"), 0x0000FFu);
    EXPECT_EQ(GetColorFromName("dkblue"), 0x800000u);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Parse(RyVBXPropertyParser& parser, const std::string& strText)
{
    parser.SetInput(strText.c_str());
    parser.Parse();
    Pairs pairs;
    for (const RyVBXPropertyPair& pair : parser.GetPairs())
        pairs.emplace_back(pair.strName.c_str(), pair.strValue.c_str());
    return pairs;
}

struct ParseCase {
    const char* pszWhat;
    const char* pszText;
    Pairs expected;
};

TEST(VBXPropertyParser, ItemsOfAText)
{
    const ParseCase cases[] = {
        {"empty text", "", {}},
        {"plain value at the end", "Caption=Hello", {{"Caption", "Hello"}}},
        {"blanks around the equals sign", "  Caption \t=  Hello ", {{"Caption", "Hello"}}},
        {"items in text order", "A=1 B=\"two\" C_3=x_y", {{"A", "1"}, {"B", "two"}, {"C_3", "x_y"}}},
        {"doubled quotes stand for one", "Text=\"say \"\"hi\"\"\"", {{"Text", "say \"hi\""}}},
        {"an empty quoted value", "Text=\"\"", {{"Text", ""}}},
        {"two quotes only", "Text=\"\"\"\"", {{"Text", "\""}}},
        {"a quoted value keeps blanks and signs", "T=\"a, b = c\"", {{"T", "a, b = c"}}},
        // The first other character ends a plain value and is consumed.
        {"plain value ends at the first other character", "Width=12.5;Height=3", {{"Width", "12"}, {"Height", "3"}}},
        {"the ending character is consumed", "A=1,B=2", {{"A", "1"}, {"B", "2"}}},
        {"plain value ends at a sign", "A=1-2", {{"A", "1"}}},
        // A text ending inside an open quote yields nothing for that item.
        {"open quote at the end", "A=1 B=\"never closed", {{"A", "1"}}},
        {"open quote after a doubled quote", "B=\"x\"\"", {}},
        // A name right after a closing quote loses its first character to the quoted value.
        {"name right after a closing quote", "A=\"x\"Bold=1", {{"A", "x"}, {"old", "1"}}},
        {"one-character name after a closing quote", "A=\"x\"B=\"1\" C=2", {{"A", "x"}, {"C", "2"}}},
        // After a dropped item a plain value is read as the next name.
        {"a value after a dropped item reads as a name", "A=\"x\"B=1 C=2", {{"A", "x"}}},
        {"name without a value", "Name", {}},
        {"name and equals sign only", "Name=", {}},
        {"a sign inside a name drops it", "Na-me=1 B=2", {{"me", "1"}, {"B", "2"}}},
        {"a sign after a name drops it", "Name ; B=2", {{"B", "2"}}},
        {"a sign after the equals sign drops the name", "A=;B=2", {{"B", "2"}}},
        {"leading signs are skipped", ";;, A=1", {{"A", "1"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        RyVBXPropertyParser parser;
        EXPECT_EQ(Parse(parser, c.pszText), c.expected) << c.pszText;
    }
}

TEST(VBXPropertyParser, ALongOpenQuoteYieldsNoPairAndAParserIsReusable)
{
    RyVBXPropertyParser parser;
    EXPECT_TRUE(Parse(parser, "Text=\"" + std::string(10000, 'x')).empty());
    EXPECT_TRUE(Parse(parser, std::string(10000, 'q') + "=\"" + std::string(10000, ' ')).empty());
    // Each Parse reads its own text: nothing of the last one stays.
    EXPECT_EQ(Parse(parser, "A=1"), (Pairs{{"A", "1"}}));
    EXPECT_EQ(Parse(parser, "B=2"), (Pairs{{"B", "2"}}));
    const std::string strLong(10000, 'v');
    EXPECT_EQ(Parse(parser, "V=\"" + strLong + "\""), (Pairs{{"V", strLong}}));
}

TEST(VBXPropertyParser, EventNames)
{
    RyVBXEvent event{RyString("Click")};
    EXPECT_EQ(event.strName, "Click");
}

} // namespace
