// The tool bars and menus of the workbench as a user reads them: every button has a picture
// of its own and a tool tip, every menu command a hint in the status bar, and Help shows the
// help index or says where it is.
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rybars.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresmodule.h"
#include "platform/ryutil/ryrestables.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinstatusbar.h"
#include "resources/ryresids.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// The bars of the resource library, each made as its window makes it.
const int kBars[] = {kBarMain,        kBarObject,           kBarTools,      kBarObjectBrowser,   kBarModelEditor,
                     kBarViewEditor,  kBarAttributesEditor, kBarMessageLog, kBarNarrativeEditor, kBarObjectProperties,
                     kBarUsers,       kBarConflicts,        kBarAdEditing,  kBarAdNavigation,    kBarGenAndBuild,
                     kBarPanelEditor, kBarSourceEditor};

// The stand-in picture the bars once had: a square with a dark edge and a white bar.
bool IsPlaceholder(const QImage& image)
{
    return image.pixelColor(3, 2) == QColor(Qt::black) && image.pixelColor(12, 12) == QColor(Qt::black) &&
           image.pixelColor(7, 5) == QColor(Qt::white) && image.pixelColor(8, 9) == QColor(Qt::white);
}

// How many pixels show something other than the button face.
int DrawnPixels(const QImage& image, QColor face)
{
    int n = 0;
    // Each comparison adds 0 or 1. The colour must equal the face exactly, so a slightly different
    // shade counts as drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != face;
    return n;
}

// One entry for each button that is not a separator, gathered over all bars so that pictures can
// be compared across bars and not just within one.
struct Button {
    int iCommand;
    int iBar;
    QString strTip;
    QImage image;
};
} // namespace

using SampleToolBarsTest = SampleTest;

TEST_F(SampleToolBarsTest, EveryButtonHasAPictureOfItsOwnAndATipAndThePictureShowsThem)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    ASSERT_NE(pFrame, nullptr);

    // Declared before the bars, so it outlives them. Adding a bar to the layout makes this widget
    // the Qt parent of the bar's QToolBar.
    QWidget sheet;
    auto* pLayout = new QVBoxLayout(&sheet);
    std::vector<std::unique_ptr<ToolBar>> bars;
    std::vector<Button> buttons;
    // Background pixels are recognised by the system's button face colour. It is taken apart into
    // red, green and blue because COLORREF and QColor order their parts differently.
    const COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
    const QColor face(GetRValue(faceColour), GetGValue(faceColour), GetBValue(faceColour));
    for (int iBar : kBars) {
        bars.push_back(std::make_unique<ToolBar>(pFrame, CvID(iBar), ResID(iBar)));
        QToolBar* pBar = bars.back()->Bar();
        ASSERT_NE(pBar, nullptr) << "bar " << iBar;
        pLayout->addWidget(pBar);
        // Counted so that a bar made up of separators alone fails below instead of passing without
        // a check.
        int nButtons = 0;
        for (QAction* pAction : pBar->actions()) {
            if (pAction->isSeparator()) continue;
            ++nButtons;
            // Every picture is fetched for the same size and turned into the same format, so that
            // comparing two images later reports a difference in pixels and not in format.
            Button b{pAction->property("ryCommand").toInt(), iBar, pAction->toolTip(),
                     pAction->icon().pixmap(16, 15).toImage().convertToFormat(QImage::Format_RGB32)};
            SCOPED_TRACE("command " + std::to_string(b.iCommand) + " of bar " + std::to_string(iBar));
            EXPECT_FALSE(b.strTip.isEmpty());
            // toInt sets the flag when the whole text is a number: a tip of "123" sets it and
            // fails the test, while "Save" leaves it false.
            bool fNumber = false;
            b.strTip.toInt(&fNumber);
            EXPECT_FALSE(fNumber) << "the tip is the command's number: " << b.strTip.toStdString();
            EXPECT_EQ(pAction->text(), b.strTip) << "a bar shows no command number either";
            // An ASSERT, because the checks after it read pixels of the image.
            ASSERT_FALSE(b.image.isNull());
            EXPECT_FALSE(IsPlaceholder(b.image));
            // A picture of 16 by 15 has 240 pixels; at least 8 of them must differ from the face
            // for the button not to count as blank.
            EXPECT_GE(DrawnPixels(b.image, face), 8) << "the picture shows an icon";
            buttons.push_back(b);
        }
        EXPECT_GT(nButtons, 0) << "bar " << iBar;
    }
    // Two commands share a picture only when they do the same: the same tip.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Button &a = buttons[i], &b = buttons[j];
            // The same command may sit on several bars and then rightly has the same picture, so
            // such pairs are left out along with those of equal tips.
            if (a.iCommand == b.iCommand || a.strTip == b.strTip) continue;
            EXPECT_NE(a.image, b.image) << "commands " << a.iCommand << " (" << a.strTip.toStdString() << ") and "
                                        << b.iCommand << " (" << b.strTip.toStdString() << ") share a picture";
        }

    // The sheet is never shown, so it is given the size its layout asks for before it is drawn
    // into the picture.
    sheet.resize(sheet.sizeHint());
    EXPECT_TRUE(sheet.grab().save(QString::fromStdString(TarnPictureDir() + "/toolbars.png")));
    // The bars are released while the sheet still stands, since their widgets are its children and
    // a parent deletes its children when it goes.
    bars.clear();
}

TEST_F(SampleToolBarsTest, EveryMenuCommandShowsItsHintInTheStatusBar)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    ASSERT_NE(pFrame, nullptr);
    // Each id has to be found in the menu resources; one that is not ends the test.
    const int menus[] = {kMenuMain,
                         kMenuObjectBrowser,
                         kMenuModelEditor,
                         kMenuModelEditorPopup,
                         kMenuEntityAttributes,
                         kMenuViewProperties,
                         kMenuNarrativeEditor,
                         kMenuMessageLog,
                         kMenuMessageLogPopup,
                         kMenuObjectProperties,
                         kMenuObjectPropertiesPopup,
                         kMenuEntityTemplates,
                         kMenuToolBars,
                         kMenuADPalette,
                         kMenuADOperators,
                         kMenuVariablePalette,
                         kMenuShellBuild,
                         kMenuUsers,
                         kMenuUsersPopup,
                         kMenuVariants,
                         kMenuVariantsPopup,
                         kMenuLanguages,
                         kMenuLanguagesPopup,
                         kMenuLevels,
                         kMenuLevelsPopup,
                         kMenuVersions,
                         kMenuVersionsPopup,
                         kMenuVerbGroups,
                         kMenuVerbGroupsPopup,
                         kMenuControlStates,
                         kMenuControlStatesPopup};
    int nCommands = 0;
    for (int iMenu : menus) {
        const RyResMenu* pMenu = RyFindResMenu(iMenu);
        ASSERT_NE(pMenu, nullptr) << "menu " << iMenu;
        for (int i = 0; i < pMenu->nItems; ++i) {
            int iId = pMenu->pItems[i].iId;
            // An entry with id 0 has no command and so no hint to look for.
            if (iId == 0) continue;
            ++nCommands;
            MenuSelectEvt evt(iId, 0, nullptr);
            // The event is dispatched directly and the field read straight after, so the hint has
            // to be set before Dispatch returns.
            pFrame->Dispatch(evt);
            std::string strHint = pFrame->GetStatusBar()->GetFieldText(0).str();
            EXPECT_FALSE(strHint.empty()) << "command " << iId << " of menu " << iMenu;
            // The status field shows a single line, so a hint with a line break in it is refused.
            EXPECT_EQ(strHint.find('\n'), std::string::npos) << "command " << iId;
        }
    }
    EXPECT_GT(nCommands, 0);
    // Leaving for a pop-up clears the hint.
    MenuSelectEvt popup(0, 0x10, nullptr);
    // The field still holds the hint of the last command from the loop, so an empty text here
    // shows that it was cleared and not merely never filled.
    pFrame->Dispatch(popup);
    EXPECT_EQ(pFrame->GetStatusBar()->GetFieldText(0).str(), "");
}

TEST_F(SampleToolBarsTest, HelpContentsShowsTheShippedIndexOrSaysWhereItIs)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    ASSERT_NE(pFrame, nullptr);
    // The page's path comes from the program's own help object, and both cases below compare with
    // it, so the test does not depend on where the help is installed.
    const std::string strPage = pFrame->Help()->PageFor(0).str();
    ASSERT_TRUE(std::filesystem::exists(strPage)) << strPage;
    EXPECT_EQ(std::filesystem::path(strPage).filename(), "index.html");

    {
        ScriptedUi ui;
        ui.Help(0, 1);
        // The log must hold exactly this one entry; a message box after the help call would add to
        // what is compared.
        pFrame->WinHelp(0, kJnHelpFinder);
        EXPECT_EQ(ui.log, std::vector<std::string>{"help 0 (" + strPage + ")"}) << "a browser shows it: no box";
    }
    {
        // A new script for the second case, so that nothing of the first is left in its log or its
        // queue.
        ScriptedUi ui;
        // The second argument says whether the page could be shown. With 0 a message box is
        // expected next, and it has to contain the page's path.
        ui.Help(0, 0).Message(strPage.c_str(), IDOK);
        pFrame->WinHelp(0, kJnHelpFinder);
        EXPECT_EQ(ui.Pending(), 0) << "without a browser the box says where the page is";
    }
}
