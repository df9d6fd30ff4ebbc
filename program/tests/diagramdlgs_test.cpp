// The diagram window's layers and page layout dialogs, on a diagram window over an entity of
// a model opened by the program.
#include "program/tests/testdiagram.h"
#include "program/tests/programfixture.h"

#include "program/diagram/jndiagframe.h"
#include "program/main/dialogs/jnlayernames.h"
#include "program/main/jnprogramapp.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <string>

namespace {
// Checks how a diagram window takes on layer names, layer visibility and page counts from its two
// dialogs, and when such a change marks the diagram or reaches the profile. Each dialog test
// queues a script first and then calls the window's dialog method, which runs the script against
// the open dialog; the window's fields and the profile are read afterwards. The diagram is made on
// first use, so a test can set profile values beforehand. The last test needs no window and calls
// the dimension check directly.
class DiagramDialogsTest : public OpenedProgramTest {
protected:
    // Creates the window on the first call and returns the same one afterwards. The model's
    // changed mark is cleared right after creation, so that a mark found later comes from the
    // test's own steps.
    JnWinDiagram& Diagram()
    {
        if (!m_pDiagram) {
            m_pDiagram = new TestDiagram(ModelObjects::Obj("Customer"));
            m_pApp->pkLocalMdl->ClearChanged();
        }
        return *m_pDiagram;
    }
    // The changed marks go first, so the window is closed as an unchanged one; the program is
    // taken down only after its windows are cleaned up. A test that never called Diagram() skips
    // all of this.
    void TearDown() override
    {
        if (m_pDiagram) {
            m_pDiagram->ClearChanged();
            m_pDiagram->CloseWindow();
            frame().CleanUpWindows();
            m_pApp->pkLocalMdl->ClearChanged();
        }
        StartedProgramTest::TearDown();
    }
    // Gives "-" for a key the profile does not hold, which lets a test tell an unwritten key from
    // a stored value.
    static std::string Profile(const char* pszKey)
    {
        char szValue[64] = "";
        GetDefault("Diagram", pszKey, "-", szValue);
        return szValue;
    }

    JnWinDiagram* m_pDiagram = nullptr;
};

TEST_F(DiagramDialogsTest, ANewDiagramShowsLayerOneWithTheProfilesNamesAndIsADiagramWindow)
{
    // Must come before the first Diagram() call, since the new window takes its names from the
    // profile. Keys count from 1 and the arrays from 0, so LayerName2 lands in szLayerName[1].
    ASSERT_TRUE(SetDefault("Diagram", "LayerName2", "Keys"));
    JnWinDiagram& diagram = Diagram();
    EXPECT_TRUE(diagram.fIsDazuzidavo());
    EXPECT_EQ(std::string(diagram.GetCaption().str()).rfind("Diagram - ", 0), 0u);
    EXPECT_STREQ(diagram.szLayerName[0], "Layer 1");
    EXPECT_STREQ(diagram.szLayerName[1], "Keys");
    EXPECT_STREQ(diagram.szLayerAbbr[3], "4");
    EXPECT_EQ(diagram.fLayerShown[0], 1);
    EXPECT_EQ(diagram.fLayerShown[1], 0);
    EXPECT_EQ(diagram.lPagesAcross, 1);
    EXPECT_EQ(diagram.lPagesDown, 1);
    int iViewport = 0, iViewportY = 0, iWindow = 0, iWindowY = 0;
    diagram.GetCoOrdSys(iViewport, iViewportY, iWindow, iWindowY);
    // Multiplying before the integer division keeps the ratio as a percentage; 100 means no zoom.
    EXPECT_EQ(iViewport * 100 / iWindow, 100);
}

TEST_F(DiagramDialogsTest, LayersShowTheDiagramsNamesAndVisibilityAndOkWithoutChangeChangesNothing)
{
    JnWinDiagram& diagram = Diagram();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLayerNames, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption().str(), "Layers");
            EXPECT_EQ(d.Text(kCtlLayerName1).str(), "Layer 1");
            EXPECT_EQ(d.Text(kCtlLayerName4).str(), "Layer 4");
            EXPECT_TRUE(d.isChecked(kCtlLayerVisible1));
            EXPECT_FALSE(d.isChecked(kCtlLayerVisible2));
            // The picture has to be taken before OK ends the dialog.
            EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-layers.png")));
            d.Press(IDOK);
        });
        diagram.LayersDialog();
        // The expectations inside the script count only if the dialog really opened, which an
        // empty queue proves.
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(diagram.fHasBeenChanged());
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
    EXPECT_EQ(Profile("LayerName1"), "-");
}

TEST_F(DiagramDialogsTest, ClickingOnlyAVisibilityBoxAppliesItAndRewritesTheProfile)
{
    JnWinDiagram& diagram = Diagram();
    ScriptedUi ui;
    ui.Dialog(kDlgLayerNames, [&](RyDialogDriver& d) {
        d.Check(kCtlLayerVisible3, 1);
        d.Press(IDOK);
    });
    diagram.LayersDialog();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(diagram.fLayerShown[2], 1);
    EXPECT_EQ(diagram.fLayerShown[0], 1);
    // Layer n has the bit 4 << (n - 1): layer 1 gives 4 and layer 3 gives 16, so the mask is 20.
    EXPECT_EQ(diagram.lLayerMask, 4 | 16);
    EXPECT_TRUE(diagram.fHasBeenChanged());
    // No name was edited, yet names and abbreviations are written once a visibility box has
    // changed.
    EXPECT_EQ(Profile("LayerName3"), "Layer 3");
    EXPECT_EQ(Profile("LayerAbbr3"), "3");
}

TEST_F(DiagramDialogsTest, EditedNamesAreCutTo32CharactersAndCancelKeepsTheOldOnes)
{
    JnWinDiagram& diagram = Diagram();
    const std::string strLong(40, 'n');
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLayerNames, [&](RyDialogDriver& d) {
            d.Type(kCtlLayerName2, "Keys");
            d.Check(kCtlLayerVisible1, 0);
            d.Press(IDCANCEL);
        });
        diagram.LayersDialog();
    }
    EXPECT_STREQ(diagram.szLayerName[1], "Layer 2");
    EXPECT_EQ(diagram.fLayerShown[0], 1);
    EXPECT_FALSE(diagram.fHasBeenChanged());
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLayerNames, [&](RyDialogDriver& d) {
            d.Type(kCtlLayerName2, "Keys");
            d.Type(kCtlLayerName4, strLong.c_str());
            d.Press(IDOK);
        });
        diagram.LayersDialog();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_STREQ(diagram.szLayerName[1], "Keys");
    // Of the 40 characters typed the first 32 remain.
    EXPECT_EQ(std::string(diagram.szLayerName[3]), strLong.substr(0, 32));
    EXPECT_EQ(Profile("LayerName2"), "Keys");
    EXPECT_TRUE(diagram.fHasBeenChanged());
}

TEST_F(DiagramDialogsTest, PageLayoutWithoutChangeLeavesTheDiagramUnchanged)
{
    JnWinDiagram& diagram = Diagram();
    ScriptedUi ui;
    ui.Dialog(kDlgDiagPageLayout, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption().str(), "Page Layout");
        EXPECT_EQ(d.Text(kCtlDiagPagesAcross).str(), "1");
        EXPECT_EQ(d.Text(kCtlDiagPagesDown).str(), "1");
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-page-layout.png")));
        d.Press(IDOK);
    });
    diagram.PageLayoutDialog();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_FALSE(diagram.fHasBeenChanged());
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
}

TEST_F(DiagramDialogsTest, PageLayoutRefusesAnEmptyCountAndSetsAnAcceptedOne)
{
    JnWinDiagram& diagram = Diagram();
    ScriptedUi ui;
    ui.Dialog(kDlgDiagPageLayout, [&](RyDialogDriver& d) {
        d.Type(kCtlDiagPagesAcross, "");
        d.Press(IDOK);
        // The refused OK leaves the dialog open, so the same script can go on to type valid
        // counts.
        EXPECT_FALSE(d.isEnded());
        d.Type(kCtlDiagPagesAcross, "9");
        d.Type(kCtlDiagPagesDown, "3");
        d.Press(IDOK);
    });
    diagram.PageLayoutDialog();
    EXPECT_EQ(ui.Pending(), 0);
    // The single beep belongs to the empty count; the accepted OK adds none.
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(diagram.lPagesAcross, 9);
    EXPECT_EQ(diagram.lPagesDown, 3);
    EXPECT_TRUE(diagram.fHasBeenChanged());
    // A4 at nine pages across and down fits the canvas.
    EXPECT_EQ(Messages("exceed the available display device limits"), 0);
}

TEST_F(DiagramDialogsTest, TheDimensionCheckRefusesAnExtentPastTheLimitAndPassesTheLimitItself)
{
    struct Case {
        // An extent is millimetres x 2.5 x pages, and either direction alone can cause a refusal.
        int iWidth, iHeight, iAcross, iDown, fFits;
    } cases[] = {
        {210, 297, 9, 9, 1},     // A4 in millimetres
        {1423, 297, 9, 1, 0},    // 1423 x 2.5 x 9 = 32017.5
        {297, 1423, 1, 9, 0},    // the height likewise
        {1280, 1280, 10, 10, 1}, // exactly 32000
        {0, 0, 9, 9, 1},         // no printer
    };
    int iRefused = 0;
    for (const Case& c : cases) {
        // 210 by 297 shows as 210297, but a height of 1000 or more carries over: 297 by 1423 shows
        // as 298423.
        SCOPED_TRACE(c.iWidth * 1000 + c.iHeight);
        EXPECT_EQ(JnWinDiagFrame::fCheckDimensions(c.iWidth, c.iHeight, c.iAcross, c.iDown), c.fFits);
        iRefused += !c.fFits;
        // Messages accumulate over the cases, so the count is compared with the refusals so far; a
        // fitting case must leave it as it was.
        EXPECT_EQ(Messages("exceed the available display device limits"), iRefused);
    }
}
} // namespace
