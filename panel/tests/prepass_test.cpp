// The state of the running upgrade pre-pass: which pre-pass runs, the counts it keeps, what
// counts as upgraded, and the user's interruption.
#include "panel/main/jnwinprepass.h"

#include <gtest/gtest.h>

TEST(UpgradePrepass, ThePrepassRunsForTheLifeOfItsStateAndAnInnerOneGivesWayToTheOuter)
{
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), nullptr);
    {
        JnWinUpgradePrepassDialog outer;
        EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), &outer);
        EXPECT_TRUE(outer.fDoPrepass());
        EXPECT_TRUE(outer.fIsActive());
        {
            JnWinUpgradePrepassDialog inner(0);
            EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), &inner);
            EXPECT_FALSE(inner.fDoPrepass());
        }
        EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), &outer);
    }
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), nullptr);

    EXPECT_FALSE(JnWinUpgradePrepassDialog::fInPrepassMode());
    JnWinUpgradePrepassDialog::SetPrepassMode(5);
    EXPECT_EQ(JnWinUpgradePrepassDialog::fInPrepassMode(), 1);
    JnWinUpgradePrepassDialog::SetPrepassMode(0);
    EXPECT_FALSE(JnWinUpgradePrepassDialog::fInPrepassMode());
}

TEST(UpgradePrepass, CountsOnlyAnUpgradedPropertyOrTripleCountsAsUpgradedAndTheUserCanInterrupt)
{
    JnWinUpgradePrepassDialog prepass;
    prepass.IncrementLPCnt();
    prepass.IncrementTripleCnt();
    prepass.IncrementLPsVisited();
    prepass.IncrementLPsVisited();
    EXPECT_EQ(prepass.lGetLPCnt(), 1);
    EXPECT_EQ(prepass.lGetTripleCnt(), 1);
    EXPECT_EQ(prepass.lGetLPsVisited(), 2);
    EXPECT_FALSE(prepass.fUpgraded()) << "what was only seen is not upgraded";
    prepass.ClearLPsVisited();
    EXPECT_EQ(prepass.lGetLPsVisited(), 0);

    prepass.IncrementTriplesUpgraded();
    EXPECT_TRUE(prepass.fUpgraded());
    JnWinUpgradePrepassDialog second;
    second.IncrementLPsUpgraded();
    EXPECT_EQ(second.lGetLPsUpgraded(), 1);
    EXPECT_TRUE(second.fUpgraded());

    second.SetObject("Edit Order");
    EXPECT_STREQ(second.strGetObject().c_str(), "Edit Order");
    EXPECT_FALSE(second.fInterrupted());
    second.Interrupt();
    EXPECT_TRUE(second.fInterrupted());
    EXPECT_FALSE(prepass.fInterrupted());
}
