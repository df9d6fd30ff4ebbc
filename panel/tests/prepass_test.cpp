// The upgrade pre-pass: which pre-pass runs, the counts it keeps, what counts as upgraded, the
// user's interruption; the dialog started once, its button that interrupts and saves, a save
// asked during a step, the bar and the status line.
#include "panel/main/jnwinprepass.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/panelupgrade.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The current dialog is a class-wide pointer. Building a state makes it current, and destroying it
// puts back the one that was current before, so the nested blocks end the inner one first: null,
// outer, inner, outer, null.
TEST(UpgradePrepass, ThePrepassRunsForTheLifeOfItsStateAndAnInnerOneGivesWayToTheOuter)
{
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), nullptr);
    {
        JnWinUpgradePrepassDialog outer;
        EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), &outer);
        EXPECT_TRUE(outer.fDoPrepass());
        EXPECT_TRUE(outer.fIsActive());
        {
            // The argument 0 turns fDoPrepass off, yet the object still becomes the current one.
            // Code that asks the current state therefore sees false here although the outer one
            // says true.
            JnWinUpgradePrepassDialog inner(0);
            EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), &inner);
            EXPECT_FALSE(inner.fDoPrepass());
        }
        EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), &outer);
    }
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), nullptr);

    EXPECT_FALSE(JnWinUpgradePrepassDialog::fInPrepassMode());
    // The mode reads back as a flag: 5 goes in and 1 comes out. It is static, so it must be set to
    // 0 again or it would carry over into later tests.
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

    // Either of the two upgrade counters is enough by itself: this object has one upgraded triple
    // and no upgraded property, the next one has the reverse.
    prepass.IncrementTriplesUpgraded();
    EXPECT_TRUE(prepass.fUpgraded());
    // Built while the first is still alive. Counts and the interruption belong to each object, so
    // interrupting this one leaves the first untouched.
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

// ---- The dialog over a main frame that records its saves.

namespace {
// Overrides the save so that it counts calls and writes nothing. The tests never hand the frame to
// the dialog; that it exists is enough for the dialog to disable it and save through it.
class SavingFrame : public JnWinMDIBase {
public:
    int SaveLocalMDL(int, int) override
    {
        ++iSaves;
        // Copied at the moment of the save, because the test changes iStep afterwards and could
        // not tell later when the save came.
        iStepAtSave = iStep;
        return 1;
    }
    int iSaves = 0;
    // The test's own mark of a running upgrade step, as it stood at the last save.
    int iStep = 0;
    // Stays -1 until a save happens, which keeps "never saved" apart from "saved with no step
    // running", which is 0.
    int iStepAtSave = -1;
};

class PrepassDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        TarnEnsureGuiTestApplication();
        // Points the settings at a file in the test's own directory. It does not exist until a
        // test writes it, so the other tests run on the defaults.
        RySetProfileFile(m_home.File("tarn.ini").c_str());
        m_pFrame = std::make_unique<SavingFrame>();
    }
    void TearDown() override
    {
        // The dialog goes before the frame because deleting it during a run enables the frame
        // again, so the frame must still be there.
        JnWinUpgradePrepassDialog::DeletePrepassDialog();
        m_pFrame.reset();
        RySetProfileFile(nullptr);
    }
    static void PressButton(JnWinUpgradePrepassDialog& dialog)
    {
        // Calls the handler directly with a made-up click, so no events have to be processed and
        // the effect can be checked on return.
        ControlEvt evt(IDOK, BN_CLICKED, nullptr, nullptr);
        dialog.ButtonClick(evt);
    }
    static std::string Text(JnWinUpgradePrepassDialog& dialog, int iId)
    {
        Control* p = dialog.GetControl(iId);
        return p ? p->GetText().c_str() : "<none>";
    }

    TestApplication m_app;
    TempDir m_home;
    std::unique_ptr<SavingFrame> m_pFrame;
};
} // namespace

TEST_F(PrepassDialogTest, StartingTwiceGivesTheActiveDialogAndAClosedOneMakesWayForANew)
{
    ScriptedUi ui;
    JnWinUpgradePrepassDialog* pFirst = JnWinUpgradePrepassDialog::StartPrepassDialog();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), pFirst);
    EXPECT_TRUE(pFirst->fIsActive());
    EXPECT_TRUE(pFirst->isVisible());
    EXPECT_FALSE(m_pFrame->isEnabled()) << "the main frame waits for the run";
    EXPECT_EQ(Text(*pFirst, IDOK), "Cancel");
    EXPECT_EQ(Text(*pFirst, kCtlUpgradeStatus), "");
    EXPECT_EQ(JnWinUpgradePrepassDialog::StartPrepassDialog(), pFirst);

    pFirst->EndPrepassDialog();
    EXPECT_EQ(Text(*pFirst, kCtlUpgradeStatus), "Upgrade Complete");
    EXPECT_EQ(Text(*pFirst, IDOK), "OK");
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(JnWinUpgradePrepassDialog::StartPrepassDialog(), pFirst) << "finished, but still up";
    // The one button has two meanings. During the run it interrupts; after EndPrepassDialog it
    // closes the dialog, which ends the active state and enables the frame. Until that press a new
    // start still returns the old dialog.
    PressButton(*pFirst);
    EXPECT_FALSE(pFirst->fIsActive());
    EXPECT_TRUE(m_pFrame->isEnabled());
    JnWinUpgradePrepassDialog* pSecond = JnWinUpgradePrepassDialog::StartPrepassDialog();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(pSecond->fIsActive());
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), pSecond);
    // Set after the start and before the end, which shows that the closing text follows the mode
    // at the end of the run.
    JnWinUpgradePrepassDialog::SetPrepassMode(1);
    pSecond->EndPrepassDialog();
    EXPECT_EQ(Text(*pSecond, kCtlUpgradeStatus), "Prepass Complete");
    JnWinUpgradePrepassDialog::SetPrepassMode(0);
}

TEST_F(PrepassDialogTest, TheButtonInterruptsAndSavesOnlyWithSaveOnInterruptAndSomethingUpgraded)
{
    struct Case {
        const char* pszWhat;
        const char* pszSetting; // null: not in the profile
        bool fUpgrade;
        int iSaves;
    };
    const Case cases[] = {
        {"the profile says 0", "0", true, 0},
        {"the profile says 1", "1", true, 1},
        {"the default is 1", nullptr, true, 1},
        {"nothing was upgraded", "1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Written before the dialog is built, so the setting holds whenever the dialog reads it. A
        // null setting gives an empty file and thus the default.
        WriteFileBytes(m_home.File("tarn.ini"),
                       c.pszSetting ? std::string("[Upgrade]\nSaveOnInterrupt=") + c.pszSetting + "\n" : "");
        // The frame is shared by the cases, so its counter has to start again from 0.
        m_pFrame->iSaves = 0;
        JnWinUpgradePrepassDialog dialog;
        dialog.Show();
        if (c.fUpgrade) dialog.IncrementLPsUpgraded();
        dialog.SetStatus("Upgrading");
        PressButton(dialog);
        EXPECT_TRUE(dialog.fInterrupted());
        EXPECT_TRUE(dialog.fIsActive()) << "the run has not ended";
        EXPECT_EQ(Text(dialog, kCtlUpgradeStatus), "Interrupted");
        EXPECT_EQ(Text(dialog, IDOK), "OK");
        // The click came from outside any counting call, so the save is already made when the
        // handler returns. The next test shows the postponed one.
        EXPECT_EQ(m_pFrame->iSaves, c.iSaves);
        // Pressed again before the end it does nothing more.
        PressButton(dialog);
        EXPECT_EQ(m_pFrame->iSaves, c.iSaves);
        dialog.EndPrepassDialog();
        // The end of the run leaves this text standing and does not replace it with "Upgrade
        // Complete".
        EXPECT_EQ(Text(dialog, kCtlUpgradeStatus), "Interrupted");
    }
}

TEST_F(PrepassDialogTest, ASaveAskedWhileAStepRunsWaitsForTheStepToEnd)
{
    JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::StartPrepassDialog();
    ASSERT_NE(pDialog, nullptr);
    pDialog->SetObject("Customer Panel");
    m_pFrame->iStep = 1;
    // Without something upgraded the interruption would save nothing, and the test could not see
    // the save being put off.
    pDialog->IncrementLPsUpgraded();
    // The user's click arrives while the step lets messages through.
    auto* pButton = qobject_cast<QAbstractButton*>(pDialog->GetItemHandle(IDOK));
    ASSERT_NE(pButton, nullptr);
    // A zero timer fires when events are next processed, so the click lands inside a counting call
    // as a user's would. Naming the button as context drops the timer if the button is destroyed
    // first.
    QTimer::singleShot(0, pButton, [pButton] { pButton->click(); });
    // The counting call is what lets events through. The limit of five keeps a click that never
    // arrives from looping forever.
    for (int i = 0; i < 5 && !pDialog->fInterrupted(); ++i) pDialog->IncrementTripleCnt();
    ASSERT_TRUE(pDialog->fInterrupted());
    EXPECT_TRUE(pDialog->fSavePending());
    EXPECT_EQ(m_pFrame->iSaves, 0) << "not while the layout is half written";
    m_pFrame->iStep = 0;
    // The driver stops before its next object; the end of the run saves.
    pDialog->EndPrepassDialog();
    EXPECT_EQ(m_pFrame->iSaves, 1);
    // 0 means the save came after the step was over; 1 would mean in the middle of it.
    EXPECT_EQ(m_pFrame->iStepAtSave, 0);
    EXPECT_FALSE(pDialog->fSavePending());
}

TEST_F(PrepassDialogTest, TheBarLiesInTheMiddleAndFillsByTheVisitedShareOfTheModel)
{
    JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::StartPrepassDialog();
    ASSERT_NE(pDialog, nullptr);
    pDialog->Dialog()->resize(600, 300);
    // The size is read back, not assumed. At 600 by 300 the bar starts at 200, 150 and is 300 wide
    // and 32 high.
    const QSize size = pDialog->Dialog()->size();
    QRect bar;
    QRect done;
    pDialog->BarRects(bar, done);
    EXPECT_EQ(bar, QRect(size.width() / 3, size.height() / 2, size.width() / 2, 32));
    EXPECT_TRUE(done.isEmpty()) << "no total";
    pDialog->SetModelLPCnt(4);
    pDialog->BarRects(bar, done);
    EXPECT_TRUE(done.isEmpty()) << "nothing visited";
    pDialog->IncrementLPsVisited();
    pDialog->BarRects(bar, done);
    // One of four visited fills a quarter: 75 of 300. Five more make six of four, and the filled
    // part then stops at the full width.
    EXPECT_EQ(done, QRect(bar.left(), bar.top(), bar.width() / 4, 32));
    for (int i = 0; i < 5; ++i) pDialog->IncrementLPsVisited();
    pDialog->BarRects(bar, done);
    EXPECT_EQ(done, bar) << "at most the whole bar";
    pDialog->IncrementLPCnt();
    pDialog->IncrementTriplesUpgraded();
    EXPECT_EQ(Text(*pDialog, kCtlPrepassLPs), "1");
    EXPECT_EQ(Text(*pDialog, kCtlUpgradeTriples), "1");
    EXPECT_EQ(Text(*pDialog, kCtlPrepassTriples), "0");
    // SetStatus returns the text it replaces, so each call checks the one before: first the empty
    // start, then "Upgrading", then what was kept of the 300 characters.
    EXPECT_STREQ(pDialog->SetStatus("Upgrading").c_str(), "");
    EXPECT_STREQ(pDialog->SetStatus(std::string(300, 'x').c_str()).c_str(), "Upgrading");
    EXPECT_EQ(std::string(pDialog->SetStatus("").c_str()), std::string(256, 'x')) << "at most 256 characters";
}

TEST_F(PrepassDialogTest, EscapeActsAsTheButtonAndADialogGoneDuringItsRunGivesTheFrameBack)
{
    ScriptedUi ui;
    JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::StartPrepassDialog();
    ASSERT_NE(pDialog, nullptr);
    // Qt calls reject when Escape is pressed. Events are processed next so that anything the
    // dialog posted in answer is done before the checks.
    pDialog->Dialog()->reject();
    QApplication::processEvents();
    EXPECT_TRUE(pDialog->fInterrupted());
    EXPECT_TRUE(pDialog->fIsActive());
    EXPECT_TRUE(pDialog->isVisible()) << "the run goes on to its end with the dialog up";
    EXPECT_FALSE(m_pFrame->isEnabled());
    // EndPrepassDialog was never called, so the deletion itself has to enable the frame; otherwise
    // the main window would stay blocked.
    JnWinUpgradePrepassDialog::DeletePrepassDialog();
    EXPECT_EQ(JnWinUpgradePrepassDialog::GetPrepassDialog(), nullptr);
    EXPECT_TRUE(m_pFrame->isEnabled());
}
