// Token styles: the defaults, the keys of section "TokenInfo" read and written, and what a
// profile with text where numbers belong does.
#include "platform/rysrcedit/csourcetokeninfo.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

namespace {

// Each test works on its own Tarn.ini in a temporary directory. TearDown clears the profile file
// while m_dir still exists, because members are destroyed only after it has run.
class SrcEditTokenInfoTest : public testing::Test {
protected:
    void SetUp() override { RySetProfileFile(m_dir.File("Tarn.ini").c_str()); }
    void TearDown() override { RySetProfileFile(nullptr); }

    // fPr picks the screen (0) or the printer (1) values. 0xDEADBEEF stands for "no text colour
    // set", so an unset colour can be told from black, which is 0. The entry is not tested for
    // null, so iKind must lie within the table.
    static uint32_t Text(RySourceTokenInfo& table, int iKind, int fPr = 0)
    {
        uint32_t clr = 0xDEADBEEF;
        return table.GetAt(iKind)->GetTextColor(&clr, fPr) ? clr : 0xDEADBEEF;
    }
    static int Style(RySourceTokenInfo& table, int iKind, int fPr = 0)
    {
        // Starts at -1, a value no test expects, so a GetStyle that wrote nothing would show up as
        // a failed comparison.
        int iStyle = -1;
        table.GetAt(iKind)->GetStyle(&iStyle, fPr);
        return iStyle;
    }
    // Stores the screen and printer keys of entries 0 .. iCount - 1, each text colour iColor.
    void Store(int iCount, int iColor)
    {
        RyProfileSession session(m_dir.File("Tarn.ini").c_str());
        for (int n = 0; n < iCount; ++n)
            for (const char* pszPr : {"", "Pr"}) {
                // The empty prefix gives the screen keys and "Pr" the printer keys: entry 3 gets
                // ForeDef3 and PrForeDef3, and so on.
                std::string strN = std::to_string(n), strPr = pszPr;
                SetDefault("TokenInfo", (strPr + "ForeDef" + strN).c_str(), 1);
                SetDefault("TokenInfo", (strPr + "ForeClr" + strN).c_str(), iColor);
                SetDefault("TokenInfo", (strPr + "BackDef" + strN).c_str(), 0);
                SetDefault("TokenInfo", (strPr + "BackClr" + strN).c_str(), 0);
                // The style is written as not set, which is what lets a test see a default style
                // disappear after loading.
                SetDefault("TokenInfo", (strPr + "StyleDef" + strN).c_str(), 0);
                SetDefault("TokenInfo", (strPr + "Style" + strN).c_str(), 0);
            }
    }

    TempDir m_dir;
};

TEST_F(SrcEditTokenInfoTest, WithoutStoredSettingsTheDefaultsHold)
{
    RySourceTokenInfo table;
    table.LoadSettings();
    // The valid indexes are therefore 0 to 33; GetAt(34) is expected to answer null below.
    ASSERT_EQ(table.iGetCount(), 34);
    EXPECT_EQ(Text(table, 7), 0x00008000u);
    EXPECT_EQ(Style(table, 7), kSrcStyleItalic);
    EXPECT_EQ(Style(table, 7, 1), 0);
    EXPECT_EQ(Text(table, 10), 0x00FF0000u);
    EXPECT_EQ(Style(table, 10), kSrcStyleBold);
    EXPECT_EQ(Text(table, 0), kSrcSysColorWindowText);
    // Black, not unset: an unset colour would come back as 0xDEADBEEF.
    EXPECT_EQ(Text(table, 0, 1), 0u);
    uint32_t clr = 0;
    EXPECT_TRUE(table.GetAt(0)->GetBackColor(&clr, 0));
    EXPECT_EQ(clr, kSrcSysColorWindow);
    EXPECT_FALSE(table.GetAt(7)->GetBackColor(&clr, 0));
    EXPECT_EQ(Text(table, 5), 0xDEADBEEFu);
    EXPECT_EQ(Text(table, 32), 0x00FF00FFu);
    EXPECT_EQ(Text(table, 32, 1), 0xDEADBEEFu);
    EXPECT_EQ(Text(table, 33), 0x00008000u);
    EXPECT_EQ(table.GetAt(34), nullptr);
    EXPECT_EQ(table.strGetName(), "TokenInfo");

    CDefaultTokenInfo def;
    EXPECT_TRUE(def.GetTextColor(&clr, 0));
    EXPECT_EQ(clr, kSrcSysColorWindowText);
    EXPECT_TRUE(def.GetBackColor(&clr, 1));
    EXPECT_EQ(clr, 0x00FFFFFFu);
}

TEST_F(SrcEditTokenInfoTest, StoredEntriesReplaceTheirDefaultsOnly)
{
    // Writes entries 0 to 4 in full, so entry 5 is the first one with missing keys.
    Store(5, 0x123456);
    // Entry 5's screen text colour alone: it counts, and the reading stops at the next key.
    SetDefault("TokenInfo", "ForeDef5", 1);
    SetDefault("TokenInfo", "ForeClr5", 255);
    RySourceTokenInfo table;
    table.LoadSettings();
    EXPECT_EQ(Text(table, 4), 0x123456u);
    EXPECT_EQ(Text(table, 5), 255u);
    // Entries 7, 32 and 33 lie after the point where the reading stopped and must still have their
    // defaults.
    EXPECT_EQ(Text(table, 7), 0x00008000u);
    EXPECT_EQ(Text(table, 32), 0x00FF00FFu);
    EXPECT_EQ(Text(table, 33), 0x00008000u);
    // Entry 0 stored without a style: its style is unset now.
    EXPECT_EQ(Style(table, 0), 0);

    // Covers all 34 entries, so the last two, which kept their defaults above, must now change as
    // well.
    Store(34, 0x654321);
    RySourceTokenInfo all;
    all.LoadSettings();
    EXPECT_EQ(Text(all, 32), 0x654321u);
    EXPECT_EQ(Text(all, 33, 1), 0x654321u);
    EXPECT_EQ(all.iGetCount(), 34);
    // Stored entries beyond the defaults grow the table.
    Store(40, 1);
    // Loads into a table that is already filled, so the growth from 34 to 40 happens on a second
    // load of the same object.
    all.LoadSettings();
    EXPECT_EQ(all.iGetCount(), 40);
}

TEST_F(SrcEditTokenInfoTest, SavedSettingsLoadBackTheSameTable)
{
    RySourceTokenInfo table;
    // The second argument picks screen or printer and the last one says whether the value is set.
    // This colour has its top bit set, so it also checks that a value above INT32_MAX survives
    // being written and read.
    table.GetAt(5)->SetTextColor(0x80000012, 0, 1);
    table.GetAt(6)->SetBackColor(0x00ABCDEF, 1, 1);
    table.GetAt(7)->SetStyle(kSrcStyleBold, 1, 1);
    // Unsets a colour that entry 10 has by default; the unset state must be saved too, or loading
    // would bring the default back.
    table.GetAt(10)->SetTextColor(0, 0, 0);
    table.SaveSettings();
    RySourceTokenInfo back;
    // Changed before loading, so the comparison also covers an entry that no longer held its
    // initial value.
    back.GetAt(3)->SetStyle(kSrcStyleItalic, 0, 1);
    back.LoadSettings();
    for (int i = 0; i < table.iGetCount(); ++i) EXPECT_TRUE(*table.GetAt(i) == *back.GetAt(i)) << i;
    EXPECT_EQ(Text(back, 5), 0x80000012u);
    EXPECT_EQ(Text(back, 10), 0xDEADBEEFu);
    // A comparison that must fail.
    back.GetAt(8)->SetStyle(kSrcStyleItalic, 0, 1);
    EXPECT_FALSE(*table.GetAt(8) == *back.GetAt(8));
}

TEST_F(SrcEditTokenInfoTest, TextWhereNumbersBelongEndsOrZeroesTheReading)
{
    Store(3, 0x111111);
    // The entry still counts as having a colour, since ForeDef1 is 1; only the colour itself reads
    // as 0.
    SetDefault("TokenInfo", "ForeClr1", "red");
    SetDefault("TokenInfo", "ForeDef2", "yes");
    RySourceTokenInfo table;
    table.LoadSettings();
    EXPECT_EQ(Text(table, 0), 0x111111u);
    EXPECT_EQ(Text(table, 1), 0u);
    // "yes" reads as missing: entry 2 and the rest keep their defaults.
    EXPECT_EQ(Text(table, 2), 0xDEADBEEFu);
    // Never stored, so this is the default of entry 3.
    EXPECT_EQ(Text(table, 3), 0x00808080u);
}

TEST_F(SrcEditTokenInfoTest, ThePrinterTakesTheScreenValues)
{
    RySourceTokenInfo table;
    // Entry 32 has a default text colour for the screen but none for the printer, so the copy has
    // to set the printer colour as well as fill it in.
    table.GetAt(32)->SetBackColor(0x00010203, 0, 1);
    table.CopyScreenToPrinter();
    uint32_t clr = 0;
    EXPECT_TRUE(table.GetAt(32)->GetTextColor(&clr, 1));
    EXPECT_EQ(clr, 0x00FF00FFu);
    EXPECT_TRUE(table.GetAt(32)->GetBackColor(&clr, 1));
    EXPECT_EQ(clr, 0x00010203u);
    EXPECT_EQ(Style(table, 7, 1), kSrcStyleItalic);
    // Entry 5 has no screen text colour, and the printer must end up without one too.
    EXPECT_FALSE(table.GetAt(5)->GetTextColor(&clr, 1));
}

} // namespace
