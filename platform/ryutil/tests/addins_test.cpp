// The add-ins of the profile: numbers given from the lowest free one and none past 20,
// changes and removals written at once and read back by a fresh registry, and records
// that name no existing number refused.
#include "platform/ryutil/ryaddins.h"

#include "platform/ryutil/rydefault.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Gives each test a profile file in a temporary folder of its own, and detaches the profile again
// in TearDown, which runs before m_dir is destroyed.
class AddInsTest : public testing::Test {
protected:
    void SetUp() override { RySetProfileFile(m_dir.File("Tarn.ini").c_str()); }
    void TearDown() override { RySetProfileFile(nullptr); }
    static RyAddIn Make(const std::string& strName)
    {
        RyAddIn addIn;
        addIn.SetName(strName);
        addIn.SetCommand("/usr/bin/" + strName);
        addIn.SetParameters("$Name");
        addIn.SetIcon(strName + ".ico,2");
        return addIn;
    }
    static std::string Entry(const std::string& strKey)
    {
        char sz[256];
        GetDefault("Add-Ins", strKey.c_str(), "<none>", sz);
        return sz;
    }
    TempDir m_dir;
};
} // namespace

TEST_F(AddInsTest, AnAddedAddInTakesTheLowestFreeNumberAndIsReadBack)
{
    RyAddIns addIns;
    EXPECT_EQ(addIns.AddAddIn(Make("one")), 1);
    EXPECT_EQ(addIns.AddAddIn(Make("two")), 2);
    EXPECT_EQ(addIns.AddAddIn(Make("three")), 3);
    // Leaves 1 and 3 in use, so the next addition has to fill the gap at 2 instead of taking 4.
    ASSERT_EQ(addIns.RemoveAddIn(*addIns.GetAddIn(2)), 1);
    EXPECT_EQ(Entry("Name2"), "<none>");
    EXPECT_EQ(Entry("Icon2"), "<none>");
    EXPECT_EQ(addIns.AddAddIn(Make("again")), 2);

    // A second registry shares no object with the first, so what it holds came through the
    // profile.
    RyAddIns fresh;
    EXPECT_EQ(fresh.GetAddInCount(), 3);
    const RyAddIn* pAgain = fresh.GetAddIn(2);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetAddInNumber(), 2);
    EXPECT_EQ(pAgain->GetName(), "again");
    EXPECT_EQ(pAgain->GetCommand(), "/usr/bin/again");
    EXPECT_EQ(pAgain->GetParameters(), "$Name");
    EXPECT_EQ(pAgain->GetIcon(), "again.ico,2");
}

TEST_F(AddInsTest, NoAddInIsAddedPastTwentyNorWithoutAName)
{
    RyAddIns addIns;
    // Numbers come out as 1 to 20 in order; the assertion stops the test at the first one that
    // differs.
    for (int n = 1; n <= RyAddIns::kMaxAddIns; ++n) ASSERT_EQ(addIns.AddAddIn(Make("tool" + std::to_string(n))), n);
    EXPECT_EQ(addIns.AddAddIn(Make("extra")), 0);
    EXPECT_EQ(addIns.GetAddInCount(), 20);
    EXPECT_EQ(Entry("Name21"), "<none>");
    // Despite its name this registry starts with the twenty stored add-ins. Removing number 7
    // frees a place, so the refusal of the unnamed add-in is due to its name and not to a full
    // registry. The count of 19 then shows that nothing was written for it.
    RyAddIns empty;
    ASSERT_EQ(empty.RemoveAddIn(*empty.GetAddIn(7)), 1);
    EXPECT_EQ(empty.AddAddIn(Make("")), 0);
    EXPECT_EQ(RyAddIns().GetAddInCount(), 19);
}

TEST_F(AddInsTest, ChangesAndRemovalsNeedAnExistingNumber)
{
    RyAddIns addIns;
    ASSERT_EQ(addIns.AddAddIn(Make("one")), 1);
    // The copy keeps number 1, which tells ChangeAddIn which record to replace.
    RyAddIn changed = *addIns.GetAddIn(1);
    changed.SetName("One");
    changed.SetParameters("");
    EXPECT_EQ(addIns.ChangeAddIn(changed), 1);
    EXPECT_EQ(Entry("Name1"), "One");
    EXPECT_EQ(Entry("Parameters1"), "");
    EXPECT_EQ(RyAddIns().GetAddIn(1)->GetName(), "One");

    struct Case {
        const char* pszWhat;
        int iNumber;
        const char* pszName;
    };
    // Only number 1 exists here, so 0, 5 and 21 name no add-in; the last case has a valid number
    // and fails on its empty name alone.
    const Case cases[] = {
        {"not added", 0, "x"}, {"free number", 5, "x"}, {"past twenty", 21, "x"}, {"empty name", 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        RyAddIn addIn = Make(c.pszName);
        addIn.iNumber = c.iNumber;
        EXPECT_EQ(addIns.ChangeAddIn(addIn), 0);
        // Removal is not tried for the unnamed record: its number 1 does exist, and the checks
        // after the loop need that add-in in place.
        if (c.pszName[0]) {
            EXPECT_EQ(addIns.RemoveAddIn(addIn), 0);
        }
    }
    EXPECT_EQ(Entry("Name1"), "One");
    EXPECT_EQ(RyAddIns().GetAddInCount(), 1);
}
