// The workbench started in process on a copy of the bundled sample shows the object
// browser: its entities, one of them expanded into what it inherits, and a picture of it.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"

#include "platform/rygui/ryguiapp.h"
#include "repository/metadata/jnknowntypes.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ryresids.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

namespace {
std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : level) names.push_back(p->pszGetName());
    return names;
}

JnBoxEntry* Find(JnContainer<JnBoxEntry>& level, const char* pszName)
{
    for (JnBoxEntry* p : level)
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}
} // namespace

using SampleBrowserTest = SampleTest;

TEST_F(SampleBrowserTest, OpeningTheSampleShowsTheBrowserWithItsEntitiesOneExpandedIntoWhatItInherits)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    std::vector<JnWinObjectBrowser*> browsers;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p)) browsers.push_back(pBrowser);
    ASSERT_EQ(browsers.size(), 1u);
    JnWinObjectBrowser& browser = *browsers.front();
    EXPECT_TRUE(browser.isVisible());

    MenuCommandEvt entities(kCmdShowEntities, 0);
    browser.Dispatch(entities);
    JnWinObjectBrowserBox& box = browser.rkGetBox();
    EXPECT_EQ(Names(box.rkGetTree()),
              (std::vector<std::string>{"Company Customer", "Customer", "Order", "Order Line", "Product"}));
    MenuInitEvt init(nullptr);
    browser.Dispatch(init);
    MenuCommandEvt largeProperties(kCmdShowLargeProperties, 0);
    browser.Dispatch(largeProperties);

    JnBoxEntry* pCompany = Find(box.rkGetTree(), "Company Customer");
    ASSERT_NE(pCompany, nullptr);
    box.Draw(pCompany);
    pCompany = Find(box.rkGetTree(), "Company Customer");
    EXPECT_EQ(Names(pCompany->rkGetNextLevel()), (std::vector<std::string>{"Customer Details", "Narrative"}));
    for (JnBoxEntry* p : pCompany->rkGetNextLevel()) {
        auto* pEntry = static_cast<JnBrowserEntry*>(p);
        pEntry->FindProps();
        EXPECT_TRUE(pEntry->fIsInherited()) << p->pszGetName();
    }
    box.SetCurrentSelected(pCompany);
    browser.SetMDIStatusText(pCompany);

    browser.ChangeSize(Dimension(340, 420));
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(browser.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/object-browser.png")));
    pApp->ExitInstance();
}
