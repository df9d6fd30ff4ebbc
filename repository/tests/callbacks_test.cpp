// The repository level of the callback chain, reached through the application object.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryresource.h"
#include "testsupport/testapp.h"
#include "resources/ids/repository.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Callbacks, ReachedThroughTheApplicationObject)
{
    TestApplication app;
    EXPECT_EQ(pk_APP, &app);
    EXPECT_EQ(pkRepoCallbacks(), &app.callbacks());
    EXPECT_EQ(pkRepoCallbacks()->ErrorLog(kMsgLineError, "line 3"), 0);
    ASSERT_EQ(app.callbacks().messages.size(), 1u);
    EXPECT_EQ(app.callbacks().messages[0].strText, "E-GNL-1007:line 3");
    EXPECT_EQ(pkRepoCallbacks()->GetLastErrorId(), kMsgLineError);
}

TEST(Callbacks, ApplicationStartsWithNoUserAndFullMask)
{
    TestApplication app;
    EXPECT_EQ(app.lCurrentUser, -1);
    EXPECT_EQ(app.lConfigMask, -1);
    EXPECT_EQ(app.lConfigAlias, 0);
    EXPECT_EQ(app.pkLocalMdl, nullptr);
    EXPECT_NE(app.pWorkBuf, nullptr);
    EXPECT_NE(app.pszPathBuf, nullptr);
}

TEST(Callbacks, CurrentLocalModelNameIsEmptyWithoutModel)
{
    TestApplication app;
    const char* psz = pkRepoCallbacks()->GetCurrentLocalModelName();
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, "");
}

TEST(Callbacks, CurrentLocalModelNameIsTheModelFileName)
{
    TestApplication app;
    {
        JnLocalMdl mdl;
        mdl.AddModel(3, "ORDERS", 0);
        std::strcpy(mdl.Info()->szGrpMdlPath, "/home/dev/models/ORDERS.mdl");
        EXPECT_STREQ(pkRepoCallbacks()->GetCurrentLocalModelName(), "ORDERS.mdl");
        std::strcpy(mdl.Info()->szGrpMdlPath, "C:\\Models\\SALES.MDL");
        EXPECT_STREQ(pkRepoCallbacks()->GetCurrentLocalModelName(), "SALES.MDL");
        EXPECT_STREQ(mdl.GetModelName(8), "< Unknown [id=8] >");
    }
    EXPECT_EQ(app.pkLocalMdl, nullptr);
}

TEST(Callbacks, CopiesCarryNoState)
{
    TestApplication app;
    RecordingCallbacks& original = app.callbacks();
    original.messages.clear();
    RyRepositoryDllCallbacks& base = original;
    RecordingCallbacks copy;
    static_cast<RyRepositoryDllCallbacks&>(copy) = base;
    EXPECT_STREQ(copy.GetCurrentLocalModelName(), base.GetCurrentLocalModelName());
    EXPECT_TRUE(copy.messages.empty());
}

TEST(Callbacks, CancelWithoutControlIsNeverRequested)
{
    TestApplication app;
    EXPECT_EQ(pkRepoCallbacks()->IsCancelRequested(nullptr), 0);
}

TEST(Callbacks, SeverityDecidesTheAnswer)
{
    TestApplication app;
    EXPECT_EQ(pkRepoCallbacks()->ErrorLog(kMsgFlagged, "A", "B", "C"), 1);
    EXPECT_EQ(pkRepoCallbacks()->RaiseError(kMsgBadLine, 1, "f", "l"), 0);
    EXPECT_EQ(app.callbacks().messages.back().iDisplayMode, 1);
}

TEST(ResourceStrings, MessageTextsComeFromTheResourceLibrary)
{
    TestApplication app;
    EXPECT_STREQ(pszJnGetResStr(kMsgLineError), "E-GNL-1007:%s");
    EXPECT_STREQ(pszJnGetResStr(kTxtFlagConflict), " Flag Conflict ");
    EXPECT_STREQ(pszJnGetResStr(-12345), "");
}
