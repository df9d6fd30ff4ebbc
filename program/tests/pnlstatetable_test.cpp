// The state string table of a panel function's resource script, generated in the started
// program: one entry per allocated state with its attributes under their tags, the warning
// for a long static text, and the script the resource compiler takes.
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

class PnlStateTableTest : public PanelFunctionTest {
protected:
    std::string Script(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".rc"); }
    // The state entries of the script: the comment line's text and the string, by id.
    static std::vector<std::smatch> Entries(const std::string& str)
    {
        std::vector<std::smatch> out;
        const std::regex entry(R"re(    /\* State: ([^\n]*), (-?\d+) \*/\n    (\d+), "([^\n]*)"\n)re");
        for (std::sregex_iterator it(str.begin(), str.end(), entry), end; it != end; ++it) out.push_back(*it);
        return out;
    }
};
} // namespace

// Every control of the panel and the panel itself get their state 1 entry, with the tags in
// their order; the panel's colour under tag 5 is 0 and it never has the enabled bit; a push
// button text that begins with "^" gets a blank in front; a disabled button loses the enabled
// bit; an MDI child's height leaves room for the frame's menu bar; a long static text warns
// once for its entry; the script compiles.
TEST_F(PnlStateTableTest, EveryStateEntryHoldsItsAttributesInTagOrder)
{
    const std::string strLong(170, 'x');
    JnObj* pFunction = PanelFunction("Stated Function", "Statedfn", 2, [&](JnPanel* pLayout) {
        Add(Add(Add(pLayout, 24), 25, "&File"), 25, "&Close");
        Add(pLayout, 5, "^Go");
        JnPnlElem* pOff = Add(pLayout, 5, "Off");
        EXPECT_TRUE(pOff->fSetPropertyValue(114, 1L));
        Add(pLayout, 20, strLong.c_str());
    });
    const int iBefore = Messages("there is a long static text");
    JnWinCPPGenerator gen(pFunction);
    ExpectOnlyTheDiagramMissing(gen);
    const std::string str = Script("Statedfn");
    const size_t iTable = str.find("STRINGTABLE\nBEGIN\n    /* State: ");
    ASSERT_NE(iTable, std::string::npos) << str;
    const std::vector<std::smatch> entries = Entries(str);
    ASSERT_EQ(entries.size(), 4U) << str;
    const std::regex order(R"(^\\0017:[^\\]*, -?\d+, N[BIUS]*\\0016:0x[0-9A-F]{8}\\0015:0x[0-9A-F]{8}\\0014:.*)"
                           R"(\\0013:-?\d+, -?\d+\\0012:-?\d+, -?\d+\\0011:\d\\0018:0x[0-9A-F]{8}$)");
    JnGenPnlElem* pRoot = gen.pkGetGenPnl()->pkGetRootView();
    int iRoot = 0;
    for (const std::smatch& m : entries) {
        EXPECT_EQ(m[2].str(), "1");
        EXPECT_GE(std::stoi(m[3].str()), 12288);
        const std::string strState = m[4].str();
        EXPECT_TRUE(std::regex_match(strState, order)) << strState;
        std::smatch flags;
        ASSERT_TRUE(std::regex_search(strState, flags, std::regex(R"(\\0011:(\d))")));
        const int iFlags = std::stoi(flags[1].str());
        if (m[1].str() == pRoot->pszGetCommentText()) {
            ++iRoot;
            EXPECT_NE(strState.find("\\0015:0x00000000\\0014:"), std::string::npos) << strState;
            EXPECT_EQ(iFlags & 2, 0) << strState;
            const JnPnlPoint size = pRoot->dimGetSize();
            const std::string strSize =
                "\\0013:" + std::to_string(size.x) + ", " + std::to_string(size.y - 20) + "\\001";
            EXPECT_NE(strState.find(strSize), std::string::npos) << "less the menu bar\n" << strState;
        } else if (strState.find("\\0014:\\x20^Go\\001") != std::string::npos ||
                   strState.find("\\0014: ^Go\\001") != std::string::npos) {
            EXPECT_EQ(iFlags & 2, 2) << strState;
        } else if (strState.find("\\0014:Off\\001") != std::string::npos) {
            EXPECT_EQ(iFlags & 2, 0) << "disabled\n" << strState;
        } else {
            EXPECT_NE(strState.find(strLong), std::string::npos) << strState;
        }
    }
    EXPECT_EQ(iRoot, 1) << str;
    EXPECT_EQ(Messages("there is a long static text") - iBefore, 1);
    ExpectScriptCompiles("Statedfn");
}

// An entry holds the element's attributes read in the entry's state, whatever state the
// element is in when the table is written; the switches of one element to one state share
// their entry; a long static text warns once for each of its entries.
TEST_F(PnlStateTableTest, AnEntryIsReadInItsState)
{
    const std::string strLong(170, 'y');
    JnObj* pFunction = PanelFunction("Switched Function", "Switchd", 1, [&](JnPanel* pLayout) {
        Add(pLayout, 5, "Go");
        Add(pLayout, 20, strLong.c_str());
    });
    JnWinCPPGenerator gen(pFunction);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    JnGenPnlElem* pButton = nullptr;
    JnGenPnlElem* pText = nullptr;
    for (JnPnlElem* p : pGenPnl->rkGetControls()) (p->eGetType() == 5 ? pButton : pText) = gen.pkGetGenPnlElem(p);
    ASSERT_TRUE(pButton && pText);
    // The button is hidden in the second state of the layout being generated.
    JnPnlElem* pElem = pButton->pGetElement();
    pElem->SetState(2, 0);
    EXPECT_TRUE(pElem->fSetPropertyValue(32, LONG{0}));
    pElem->SetState(1, 0);
    pElem->ResetCache();
    const int iBefore = Messages("there is a long static text");
    ASSERT_TRUE(gen.fOpenOutput("stt", "WinC", 0));
    gen.GenSetState(4, pButton, 1);
    gen.GenSetState(4, pButton, 2);
    gen.GenSetState(4, pButton, 2);
    gen.GenSetState(4, pText, 1);
    gen.GenSetState(4, pText, 2);
    pElem->SetState(2, 0);
    gen.GenStateTable();
    EXPECT_EQ(pElem->iGetState(), 2) << "the element's state is put back";
    gen.CloseOutput();
    const std::string str = ReadFileBytes(WinC() + "/Switchd.stt");
    const size_t iTable = str.find("STRINGTABLE\nBEGIN\n");
    ASSERT_NE(iTable, std::string::npos) << str;
    const std::string strTable = str.substr(iTable);
    const std::vector<std::smatch> entries = Entries(strTable);
    ASSERT_EQ(entries.size(), 4U) << str;
    int iGo1 = 0, iGo2 = 0;
    for (const std::smatch& m : entries) {
        EXPECT_EQ(str.find("SetState(" + m[3].str() + ")") == std::string::npos, false) << m[3] << "\n" << str;
        if (m[1].str() != "Go") continue;
        (m[2].str() == "1" ? iGo1 : iGo2)++;
        EXPECT_NE(m[4].str().find(m[2].str() == "1" ? "\\0011:3\\001" : "\\0011:2\\001"), std::string::npos)
            << "state " << m[2] << ": " << m[4];
    }
    EXPECT_EQ(iGo1, 1);
    EXPECT_EQ(iGo2, 1);
    EXPECT_EQ(Messages("there is a long static text") - iBefore, 2);
}

// A push button's picture and a static text's picture are named by their entries in the
// image list (file title, blanks removed): 10 for a bitmap, 11 for an icon; the pictures are
// written as resources and the script compiles. A button's pressed picture (kept by mode)
// follows under 9.
TEST_F(PnlStateTableTest, PicturesAreNamedByTheirImageEntries)
{
    namespace fs = std::filesystem;
    const std::string strPicture = m_dir.path() + "/my picture.png";
    const std::string strIcon = m_dir.path() + "/pressed.ico";
    fs::copy_file(std::string(TARN_RCIMAGES_DIR) + "/tarn.png", strPicture);
    fs::copy_file(std::string(TARN_RCIMAGES_DIR) + "/ryapp.ico", strIcon);
    JnObj* pFunction = PanelFunction("Picture Function", "Picfn", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pButton = Add(pLayout, 5, "Go");
        EXPECT_TRUE(pButton->fSetPropertyValue(21, strPicture.c_str()));
        // The pressed picture, kept by mode, follows under tag 9.
        EXPECT_TRUE(pButton->fSetPropertyValue(56, strIcon.c_str()));
        JnPnlElem* pText = Add(pLayout, 20, "Logo");
        EXPECT_TRUE(pText->fSetPropertyValue(21, strIcon.c_str()));
    });
    JnWinCPPGenerator gen(pFunction);
    ExpectOnlyTheDiagramMissing(gen);
    const std::string str = Script("Picfn");
    bool fButton = false, fText = false;
    for (const std::smatch& m : Entries(str)) {
        const std::string strState = m[4].str();
        if (m[1].str() == "Go") {
            fButton = true;
            EXPECT_NE(strState.find("\\0014:Go\\00110:mypicture\\0019:pressed\\0013:"), std::string::npos) << strState;
        } else if (m[1].str() == "Logo") {
            fText = true;
            EXPECT_NE(strState.find("\\0014:Logo\\00111:pressed\\0013:"), std::string::npos) << strState;
        }
    }
    EXPECT_TRUE(fButton && fText) << str;
    EXPECT_NE(str.find("\nmypicture BITMAP \""), std::string::npos) << str;
    EXPECT_NE(str.find("\npressed ICON \""), std::string::npos) << str;
    ExpectScriptCompiles("Picfn");
}
