// The integer options: defaults, values kept for the run, persistence through the profile.
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"

#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

// Exercises the integer option store through its static functions, so the values belong to the
// whole process and carry over between tests. A test that needs a known state points the profile
// at a file in its own temporary folder and then loads, in that order, since loading reads the
// profile named last. Setting a value changes memory alone; saving writes it to the profile, where
// later loads find it.
TEST(IntOptions, DefaultsLetANewUserEditWhatTheyCreate)
{
    struct Case {
        int n;
        int iDefault;
    };
    const Case cases[] = {{JN_OPT_AUTOSAVE_INTERVAL, 0}, {JN_OPT_CONFIRM_CREATE, 1},  {JN_OPT_STARTUP_TOOLS, 2},
                          {JN_OPT_PERM_USER, 1},         {JN_OPT_PERM_GROUP, 0},      {JN_OPT_PERM_WORLD, 0},
                          {JN_OPT_SHOW_LIB_OBJECTS, 1},  {JN_OPT_SHOW_SURROGATES, 0}, {JN_OPT_RIPPLED_DELETIONS, 0},
                          {JN_OPT_SCOPED_AT_TOP, 0},     {JN_OPT_SHOW_LIB_NAMES, 0},  {JN_OPT_PREFIX_LIB_NAME, 0}};
    for (const Case& c : cases) {
        // EXPECT_EQ does not end the loop, so the option number is needed to tell which default
        // failed.
        SCOPED_TRACE(c.n);
        EXPECT_EQ(JnIntOptions::GetIntOption(c.n), c.iDefault);
    }
}

TEST(IntOptions, SetValuesPersistOnlyWhenSaved)
{
    TempDir dir;
    RySetProfileFile(dir.File("Tarn.ini").c_str());
    JnIntOptions::LoadIntOptions();
    JnIntOptions::SetIntOption(JN_OPT_AUTOSAVE_INTERVAL, 15);
    JnIntOptions::SetIntOption(JN_OPT_PERM_USER, 0);
    // The three values differ from their defaults 0, 1 and 0, so a lost value cannot pass for a
    // kept one.
    JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, 2);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_AUTOSAVE_INTERVAL), 15);

    // A fresh start before saving sees the old values.
    JnIntOptions::LoadIntOptions();
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_AUTOSAVE_INTERVAL), 0);

    // The load above dropped the unsaved values, so they are set again.
    JnIntOptions::SetIntOption(JN_OPT_AUTOSAVE_INTERVAL, 15);
    JnIntOptions::SetIntOption(JN_OPT_PERM_USER, 0);
    JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, 2);
    JnIntOptions::SaveIntOptions();
    // Without this step the reads below could be answered from the values just set and would prove
    // nothing about saving.
    JnIntOptions::ForgetIntOptions();
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_AUTOSAVE_INTERVAL), 15);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_PERM_USER), 0);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES), 2);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE), 1);
    // The fallback -1 is no stored value, so 2 must come from the profile entry.
    EXPECT_EQ(GetDefault("Integer Options", "Show Surrogates", -1), 2);
}

TEST(IntOptions, ValuesEditedInTheProfileAreLoaded)
{
    TempDir dir;
    // Section and key names match in any case. Text that is no number reads as 0, which is also
    // this option's default.
    WriteFileBytes(dir.File("Tarn.ini"), "[integer options]\nconfirm object creation=2\nShow Surrogates=junk\n");
    RySetProfileFile(dir.File("Tarn.ini").c_str());
    JnIntOptions::LoadIntOptions();
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE), 2);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES), 0);
}

TEST(IntOptions, UnknownNumbersAreInternalFailures)
{
    AssertRecorder asserts;
    EXPECT_EQ(JnIntOptions::GetIntOption(-1), 0);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_COUNT), 0);
    JnIntOptions::SetIntOption(JN_OPT_COUNT, 5);
    // One failure for each bad call: two reads and one write.
    EXPECT_EQ(asserts.failures().size(), 3u);
    // The highest valid option still reads 0, so the refused 5 did not land in the neighbouring
    // slot.
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_COUNT - 1), 0);
}

TEST(IntOptions, RefreshingTheNumberDisplayRereadsOnlyThatOption)
{
    TempDir dir;
    RySetProfileFile(dir.File("Tarn.ini").c_str());
    JnIntOptions::LoadIntOptions();
    JnIntOptions::SetIntOption(JN_OPT_AUTOSAVE_INTERVAL, 7);
    // These writes go to the profile behind the loaded values, so the next read still gives 0.
    SetDefault("Integer Options", "Show Surrogates", 2);
    SetDefault("Integer Options", "AutoSave Interval", 30);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES), 0);
    JnIntOptions::RefreshShowSur();
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES), 2);
    // The value set in memory stays 7; a full reload would have given 30.
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_AUTOSAVE_INTERVAL), 7);
}
