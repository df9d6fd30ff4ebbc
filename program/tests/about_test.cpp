// The About window from the Help menu: one window over a disabled frame, its keyboard and
// hot areas, the notices and agreement windows, System Info. and the agreement's language.
#include "program/tests/programfixture.h"

#include "program/main/jnwinaboutjn.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/utils/jnversion.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {
class AboutTest : public StartedProgramTest {
protected:
    // The window is closed while the program of the fixture still runs, and the setting is emptied
    // so that a path written by one test is not found by the next.
    void TearDown() override
    {
        CloseAboutWindow();
        SetDefault("Tools", "System Info", "");
        StartedProgramTest::TearDown();
    }
    void Command(int iId)
    {
        MenuCommandEvt evt(iId, 0);
        frame().Dispatch(evt);
    }
    // The key goes straight to the button that About itself counts as focused, not to Qt's focus
    // widget, so the tests do not depend on the window being active on the desktop.
    static void Key(CSplashAbout* pAbout, int iKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pFocus = pAbout->GetButton(static_cast<CSplashAbout::Button>(pAbout->GetFocusIndex()));
        QKeyEvent key(QEvent::KeyPress, iKey, modifiers);
        QApplication::sendEvent(pFocus, &key);
    }
    static void Mouse(CSplashAbout* pAbout, QEvent::Type eType, QPoint point)
    {
        const Qt::MouseButton button = eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // Qt wants two things here: the button that caused the event, which is none for a move,
        // and the buttons still held afterwards, which are none once the left one is released.
        QMouseEvent evt(eType, QPointF(point), QPointF(pAbout->mapToGlobal(point)), button,
                        eType == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(pAbout, &evt);
    }
};
} // namespace

TEST_F(AboutTest, AboutOpensOneWindowOverTheDisabledFrameAndOkEnablesItAgain)
{
    Command(kCmdAbout);
    CSplashAbout* pAbout = CSplashAbout::Get();
    ASSERT_NE(pAbout, nullptr);
    EXPECT_TRUE(pAbout->isVisible());
    EXPECT_FALSE(frame().Handle()->isEnabled()) << "the frame is disabled while About is open";
    EXPECT_EQ(pAbout->size(), QSize(545, 360));
    EXPECT_EQ(pAbout->windowTitle().toStdString(), "About QZ Tarn");
    auto* pVersion = pAbout->findChild<QPlainTextEdit*>("version");
    ASSERT_NE(pVersion, nullptr);
    RyString strVersion;
    RyGetVersionWithServicePackString(strVersion);
    EXPECT_EQ(pVersion->toPlainText().toStdString(), strVersion.str());
    EXPECT_TRUE(pVersion->isReadOnly());
    // The texts stand in the order of the Button values, since the index is cast to one.
    const char* apszButtons[] = {"OK", "Third Party Notices", "System Info.", "Tech Support"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pAbout->GetButton(static_cast<CSplashAbout::Button>(i))->text().toStdString(), apszButtons[i]);
    EXPECT_EQ(pAbout->GetFocusIndex(), CSplashAbout::kOk);
    EXPECT_TRUE(pAbout->grab().save(QString::fromStdString(TarnPictureDir() + "/about.png")));

    // The command is dispatched to the frame directly, so it arrives although the frame is
    // disabled.
    Command(kCmdAbout);
    EXPECT_EQ(CSplashAbout::Get(), pAbout) << "About twice leaves one window";

    pAbout->GetButton(CSplashAbout::kOk)->click();
    EXPECT_EQ(CSplashAbout::Get(), nullptr);
    EXPECT_TRUE(frame().Handle()->isEnabled());
    EXPECT_EQ(frame().unbuiltCommands.count(kCmdAbout), 0u);
}

TEST_F(AboutTest, TabWalksTheFourButtonsRoundAndEnterRunsTheFocusedOne)
{
    Command(kCmdAbout);
    CSplashAbout* pAbout = CSplashAbout::Get();
    ASSERT_NE(pAbout, nullptr);
    // OK is the first of the four buttons, so one step back has to wrap round to the last.
    Key(pAbout, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pAbout->GetFocusIndex(), CSplashAbout::kTechSupport) << "Shift+Tab from OK";
    Key(pAbout, Qt::Key_Tab);
    EXPECT_EQ(pAbout->GetFocusIndex(), CSplashAbout::kOk) << "Tab from Tech Support";
    Key(pAbout, Qt::Key_Tab);
    EXPECT_EQ(pAbout->GetFocusIndex(), CSplashAbout::kNotices);

    Key(pAbout, Qt::Key_Return);
    CThirdParty* pNotices = GetThirdPartyNoticesWindow();
    ASSERT_NE(pNotices, nullptr);
    EXPECT_EQ(pNotices->windowTitle().toStdString(), "Third Party Notices");
    EXPECT_EQ(pNotices->size(), QSize(405, 250));
    // 19 is the length of the expected heading, so the rest of the notices can change without
    // breaking the test.
    EXPECT_EQ(pNotices->GetText()->toPlainText().left(19).toStdString(), "Third Party Notices")
        << "the shipped notices beside the program";
    EXPECT_TRUE(pNotices->GetText()->isReadOnly());
    // The key is sent to the About window's button again, with the notices window already open;
    // the same pointer afterwards shows that no second one was made.
    Key(pAbout, Qt::Key_Return);
    EXPECT_EQ(GetThirdPartyNoticesWindow(), pNotices) << "Enter again only redraws it";

    Key(pAbout, Qt::Key_Escape);
    EXPECT_EQ(CSplashAbout::Get(), nullptr);
    EXPECT_EQ(GetThirdPartyNoticesWindow(), nullptr) << "the notices go with the About window";
    EXPECT_TRUE(frame().Handle()->isEnabled());
}

TEST_F(AboutTest, TheHotAreasIncludeTheirBoundsAndNothingOutside)
{
    // The logo covers x 21 to 79 with its bottom row at 48, and the link x 23 to 221 with its
    // bottom row at 194, bounds included. Each point outside lies a single pixel beyond one edge,
    // so an off-by-one in a comparison fails here. The link's right edge is tried further down, at
    // x 222.
    struct Case {
        QPoint point;
        CSplashAbout::Area eArea;
    } cases[] = {
        {{21, 10}, CSplashAbout::kLogoArea},   {{79, 48}, CSplashAbout::kLogoArea},
        {{20, 10}, CSplashAbout::kNoArea},     {{80, 48}, CSplashAbout::kNoArea},
        {{79, 49}, CSplashAbout::kNoArea},     {{23, 181}, CSplashAbout::kLinkArea},
        {{221, 194}, CSplashAbout::kLinkArea}, {{22, 181}, CSplashAbout::kNoArea},
        {{221, 195}, CSplashAbout::kNoArea},
    };
    Command(kCmdAbout);
    CSplashAbout* pAbout = CSplashAbout::Get();
    ASSERT_NE(pAbout, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(CSplashAbout::AreaAt(c.point), c.eArea) << c.point.x() << "," << c.point.y();
        Mouse(pAbout, QEvent::MouseMove, c.point);
        // The hot state, the cursor and the tip must change together: outside the areas the cursor
        // is the arrow and the tip is empty, and inside neither holds.
        EXPECT_EQ(pAbout->fIsHot(), c.eArea != CSplashAbout::kNoArea);
        EXPECT_EQ(pAbout->cursor().shape() == Qt::ArrowCursor, c.eArea == CSplashAbout::kNoArea);
        EXPECT_EQ(pAbout->toolTip().isEmpty(), c.eArea == CSplashAbout::kNoArea);
    }
    Mouse(pAbout, QEvent::MouseMove, {30, 20});
    EXPECT_EQ(pAbout->toolTip().toStdString(), "Click here to visit QZ.");

    // One pixel outside the link opens nothing; on it, the agreement.
    Mouse(pAbout, QEvent::MouseButtonRelease, {222, 190});
    EXPECT_EQ(GetAgreementWindow(), nullptr);
    Mouse(pAbout, QEvent::MouseButtonRelease, {100, 190});
    CEula* pAgreement = GetAgreementWindow();
    ASSERT_NE(pAgreement, nullptr);
    EXPECT_EQ(pAgreement->windowTitle().toStdString(), "End-User License Agreement");
    EXPECT_EQ(pAgreement->size(), QSize(405, 325));
    EXPECT_EQ(pAgreement->GetText()->toPlainText().left(34).toStdString(), "QZ Tarn End-User License Agreement");

    ScriptedUi ui;
    // The address is scripted before the click that should open it. Nothing pending afterwards
    // means that the expected call was made.
    ui.Url("EULA_v20090814_win_ENU.txt");
    auto* pOpen = pAgreement->findChild<QPushButton*>("108");
    ASSERT_NE(pOpen, nullptr);
    pOpen->click();
    EXPECT_EQ(ui.Pending(), 0);
    pAgreement->findChild<QPushButton*>("1")->click();
    // A deletion put off with deleteLater waits for the event loop, which does not run inside the
    // test, so such deletions are carried out here before the window is looked for.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetAgreementWindow(), nullptr);
    EXPECT_NE(CSplashAbout::Get(), nullptr) << "closing the agreement leaves About open";
}

TEST_F(AboutTest, MissingTextFilesGiveEmptyWindows)
{
    // An empty directory stands in for the program's own, so neither text file can be found. Both
    // windows must still open, with no text in them.
    TempDir program;
    RySetProgramDir(program.path().c_str());
    Command(kCmdAbout);
    CSplashAbout* pAbout = CSplashAbout::Get();
    ASSERT_NE(pAbout, nullptr);
    pAbout->Press(CSplashAbout::kNotices);
    ShowAgreementWindow(pAbout);
    ASSERT_NE(GetThirdPartyNoticesWindow(), nullptr);
    ASSERT_NE(GetAgreementWindow(), nullptr);
    EXPECT_TRUE(GetThirdPartyNoticesWindow()->GetText()->toPlainText().isEmpty());
    EXPECT_TRUE(GetAgreementWindow()->GetText()->toPlainText().isEmpty());
    // About is closed before the program directory is set back, and that happens before the
    // temporary directory goes out of scope.
    CloseAboutWindow();
    RySetProgramDir(nullptr);
}

TEST_F(AboutTest, SystemInfoStartsTheProgramOfTheSettingOrSaysWhy)
{
    Command(kCmdAbout);
    CSplashAbout* pAbout = CSplashAbout::Get();
    ASSERT_NE(pAbout, nullptr);
    {
        // Each block has a script of its own, so a call expected in one case cannot be used up by
        // another. With no setting, pressing the button brings only the message.
        ScriptedUi ui;
        ui.Message("Unable to find Microsoft's System Info program", IDOK);
        pAbout->Press(CSplashAbout::kSystemInfo);
        EXPECT_EQ(ui.Pending(), 0);
    }
    SetDefault("Tools", "System Info", "/opt/tools/sysinfo");
    {
        ScriptedUi ui;
        ui.Process("/opt/tools/sysinfo", 1);
        pAbout->Press(CSplashAbout::kSystemInfo);
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_EQ(ui.processDirs.size(), 1u);
        // The program starts in its own directory, which is the setting's path up to the last
        // slash.
        EXPECT_EQ(ui.processDirs[0], "/opt/tools");
        EXPECT_EQ(pAbout->GetFocusIndex(), CSplashAbout::kSystemInfo);
    }
    {
        ScriptedUi ui;
        // The same path with the result 0 instead of 1: the start is tried and the error message
        // has to follow.
        ui.Process("/opt/tools/sysinfo", 0);
        ui.Message("Encountered an error while trying to run the Microsoft System Info program", IDOK);
        pAbout->Press(CSplashAbout::kSystemInfo);
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST(AboutAgreementTest, TheLanguageChoosesTheAgreementInAnyCase)
{
    // The "esp" row shows that the file's suffix is not simply the language in capitals, as it
    // maps to ESN. An unknown language and an empty one both fall back to the ENU file.
    struct Case {
        const char* pszLanguage;
        const char* pszFile;
    } cases[] = {
        {"jpn", "EULA_v20090814_win_JPN.txt"}, {"JPN", "EULA_v20090814_win_JPN.txt"},
        {"Deu", "EULA_v20090814_win_DEU.txt"}, {"esp", "EULA_v20090814_win_ESN.txt"},
        {"enu", "EULA_v20090814_win_ENU.txt"}, {"xyz", "EULA_v20090814_win_ENU.txt"},
        {"", "EULA_v20090814_win_ENU.txt"},
    };
    for (const Case& c : cases) EXPECT_STREQ(RyAgreementFileName(c.pszLanguage), c.pszFile) << c.pszLanguage;
}
