// The diagram bar's zoom box in the started program: "100%" and disabled at first, following
// the active diagram window, its typing rules, the zoom range, and giving way to a Find
// button when docked at a side.
#include "program/tests/testdiagram.h"
#include "program/tests/programfixture.h"

#include "program/diagram/jndiagframe.h"
#include "program/main/jnprogramapp.h"
#include "program/main/jnwindiagbar.h"
#include "program/main/jnwinmdi.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QToolBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The tests drive the diagram bar mostly by sending key events to the zoom box's line edit, then
// read back its text, the diagram's zoom and the beeps and messages handled by ScriptedUi. Open
// puts one test diagram into the frame and keeps it in m_pDiagram, from which TearDown closes it
// again. What holds before a diagram is active has to be checked before Open is called. The last
// test walks the bar's actions by position against a fixed table.
class DiagramBarTest : public OpenedProgramTest {
protected:
    // A bar of another type comes back as null. The first test asserts that it is there; Edit and
    // Text rely on it.
    JnWinDiagBar* Bar() { return dynamic_cast<JnWinDiagBar*>(frame().GetToolBar(kCmdBarDazuzidavo)); }
    QLineEdit* Edit() { return Bar()->pkGetZoomBox()->lineEdit(); }
    std::string Text() { return Edit()->text().toStdString(); }
    // sendEvent delivers the press before it returns, so the text can be checked on the next line.
    // Only a press is sent, no release; fRepeat marks it as coming from a held key.
    void Key(int iKey, const char* pszText = "", bool fRepeat = false)
    {
        QKeyEvent evt(QEvent::KeyPress, iKey, Qt::NoModifier, QString::fromLatin1(pszText), fRepeat);
        QApplication::sendEvent(Edit(), &evt);
    }
    void Type(const char* pszText)
    {
        for (const char* p = pszText; *p; ++p) {
            const char sz[2] = {*p, 0};
            // Qt numbers the digit keys in a row, so '7' gives Qt::Key_0 + 7, which is Qt::Key_7.
            // This mapping is meant for digits and "%"; the tests send other keys through Key.
            Key(*p == '%' ? Qt::Key_Percent : Qt::Key_0 + (*p - '0'), sz);
        }
    }
    void Put(const char* pszText, int iCursor)
    {
        // setText bypasses the key handling, so a starting text is not subject to the typing
        // rules. It also moves the cursor to the end, which is why the cursor is placed
        // afterwards.
        Edit()->setText(QString::fromLatin1(pszText));
        Edit()->setCursorPosition(iCursor);
    }
    JnWinDiagram* Open()
    {
        // Call this once per test: a second call would overwrite the pointer, and TearDown would
        // close only the later window.
        m_pDiagram = new TestDiagram(ModelObjects::Obj("Customer"));
        frame().SetActiveMDIChild(m_pDiagram, 1);
        m_pDiagram->ActivateBars(1);
        return m_pDiagram;
    }
    void TearDown() override
    {
        // Null in tests that never call Open. The changed mark is cleared before CloseWindow so
        // that the window closes without pending changes, and all this happens before the base
        // TearDown, while the frame is still in use.
        if (m_pDiagram) {
            m_pDiagram->ClearChanged();
            m_pDiagram->CloseWindow();
            frame().CleanUpWindows();
        }
        if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
        StartedProgramTest::TearDown();
    }

    // Set by Open. The window is ended through CloseWindow and CleanUpWindows, not by a delete
    // here.
    JnWinDiagram* m_pDiagram = nullptr;
};

TEST_F(DiagramBarTest, TheBoxShows100PercentAndIsDisabledBeforeAnyDiagramWasActive)
{
    ASSERT_NE(Bar(), nullptr);
    JnWinDiagZoomBox* pBox = Bar()->pkGetZoomBox();
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->currentText().toStdString(), "100%");
    EXPECT_FALSE(pBox->isEnabled());
    std::vector<std::string> items;
    for (int i = 0; i < pBox->count(); ++i) items.push_back(pBox->itemText(i).toStdString());
    // The order matters beyond this test: picking an entry is signalled by its index, and index 4
    // must stay "50%".
    EXPECT_EQ(items, (std::vector<std::string>{"200%", "150%", "100%", "75%", "50%", "25%", "10%"}));
    // Four characters are just enough for the longest entry, "200%".
    EXPECT_EQ(Edit()->maxLength(), 4);
}

TEST_F(DiagramBarTest, ADiagramWindowEnablesTheBoxWithItsZoomAndDeactivationDisablesIt)
{
    JnWinDiagram* pDiagram = Open();
    JnWinDiagZoomBox* pBox = Bar()->pkGetZoomBox();
    EXPECT_TRUE(pBox->isEnabled());
    EXPECT_EQ(Text(), "100%");
    pDiagram->SetZoom(75);
    // The bars are activated again before the text is read, so this shows that activation carries
    // the zoom into the box; it says nothing about SetZoom alone.
    pDiagram->ActivateBars(1);
    EXPECT_EQ(Text(), "75%");
    EXPECT_TRUE(Bar()->isShown());
    // The picture is only written, not compared; the check fails if it cannot be saved.
    EXPECT_TRUE(Bar()->Bar()->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-bar.png")));
    pDiagram->ActivateBars(0);
    EXPECT_FALSE(pBox->isEnabled());
}

TEST_F(DiagramBarTest, TypingTakesUpToThreeDigitsAndATrailingPercent)
{
    Open();
    ScriptedUi ui;
    struct Case {
        const char* pszBefore;
        int iCursor;
        const char* pszTyped;
        const char* pszAfter;
        int iBeeps;
    } cases[] = {
        {"", 0, "200%", "200%", 0},
        {"", 0, "2000", "200", 1}, // the fourth character must be "%"
        {"", 0, "7%5", "7%", 1},   // nothing after the percent
        {"50", 0, "%", "50", 1},   // "%" only at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        Put(c.pszBefore, c.iCursor);
        // The beep counter runs on through all rows, so each row compares the difference from its
        // own start.
        const int iBeeps = ui.iBeeps;
        Type(c.pszTyped);
        EXPECT_EQ(Text(), c.pszAfter);
        EXPECT_EQ(ui.iBeeps - iBeeps, c.iBeeps);
    }
    // A letter or a character below "0" beeps and is not taken.
    Put("5", 1);
    Key(Qt::Key_A, "a");
    // "-" lies just below "0" in ASCII and "a" above "9", so the two keys try both sides of the
    // digit range.
    Key(Qt::Key_Minus, "-");
    EXPECT_EQ(Text(), "5");
    // Backspace at the start and Delete at the end leave the text; inside they take one character.
    Put("75%", 0);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "75%");
    Put("75%", 3);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "75%");
    // The refused Delete left the cursor at 3, behind the percent sign, so this Backspace takes
    // "%".
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "75");
    Put("75%", 0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "5%");
    // Delete takes the character to the right of the cursor, here the "7", so the cursor stays
    // where it was.
    EXPECT_EQ(Edit()->cursorPosition(), 0);
    // The selection covers all of "5%" and leaves the cursor at its end, where Delete without a
    // selection would do nothing. The empty result therefore shows that the selection was removed.
    Edit()->setSelection(0, 2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "");
}

TEST_F(DiagramBarTest, EnterAppliesAZoomInRangeAndRefusesOneOutside)
{
    JnWinDiagram* pDiagram = Open();
    ScriptedUi ui;
    // 200 is the upper limit itself, so the range includes its end.
    Put("200%", 4);
    Key(Qt::Key_Return);
    EXPECT_EQ(pDiagram->iGetZoom(), 200);
    // The answer is scripted before the key press because the message appears while the event is
    // being handled. Pending at 0 afterwards shows that it was used up.
    ui.Message("Valid zoom range is from 10% to 200%", IDOK);
    Put("5", 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(pDiagram->iGetZoom(), 200);
    // A held Enter key applies nothing more.
    Put("50%", 3);
    // "50%" is in range and would be applied by a fresh press, so only the repeat flag can keep
    // the zoom at 200.
    Key(Qt::Key_Return, "", true);
    EXPECT_EQ(pDiagram->iGetZoom(), 200);
    // Picking an entry applies it.
    emit Bar()->pkGetZoomBox()->activated(4);
    EXPECT_EQ(pDiagram->iGetZoom(), 50);
}

TEST_F(DiagramBarTest, OnlyAWindowCaptionedAsADiagramIsZoomed)
{
    Open();
    m_pDiagram->SetCaption("Customer");
    ScriptedUi ui;
    // ApplyZoomText is called directly, past the typing rules. For a diagram "5" would bring up
    // the range message; here none is scripted, and "150", though in range, must leave the zoom at
    // its starting 100.
    Bar()->ApplyZoomText("5");
    EXPECT_EQ(ui.Pending(), 0);
    Bar()->ApplyZoomText("150");
    EXPECT_EQ(m_pDiagram->iGetZoom(), 100);
}

TEST_F(DiagramBarTest, DockedAtASideTheBoxGivesWayToAFindButtonAndComesBackAtTheTop)
{
    QToolBar* pBar = Bar()->Bar();
    auto* pMain = qobject_cast<QMainWindow*>(pBar->parentWidget());
    ASSERT_NE(pMain, nullptr);
    // Qt moves a tool bar the window already holds instead of adding it twice, and the bar's
    // orientation follows the new area.
    pMain->addToolBar(Qt::LeftToolBarArea, pBar);
    EXPECT_TRUE(Bar()->fIsVertical());
    pMain->addToolBar(Qt::TopToolBarArea, pBar);
    EXPECT_FALSE(Bar()->fIsVertical());
    EXPECT_EQ(pBar->actions().size() >= 1, true);
}

// The bar's buttons in the order of its table, the zoom box (then the Find button that
// replaces it upright) in the place of the first separator after Find. Before a diagram is
// active every button is disabled; a diagram window enables the buttons it carries out
// (Layers and Page Layout open its dialogs), and nothing of the editor still to come.
TEST_F(DiagramBarTest, TheButtonsStandInTheirOrderAndADiagramTakesLayersAndPageLayout)
{
    QToolBar* pBar = Bar()->Bar();
    // Markers for the two places without a plain command button; they are negative to stay apart
    // from 0, which stands for a separator in the table.
    const int kBox = -1, kFind = -2;
    const std::vector<int> expected = {kCmdDiagUndo,
                                       kCmdDiagRemoveNode,
                                       kCmdDiagUnlinkSubNode,
                                       kCmdDelete,
                                       kCmdDiagSelectAll,
                                       kCmdDiagFind,
                                       kBox,
                                       kFind,
                                       0,
                                       0,
                                       kCmdDiagPageLayout,
                                       kCmdDiagLayers,
                                       0,
                                       kCmdDiagAlwaysShowSubNodes,
                                       kCmdDiagSetDefaultSize,
                                       kCmdDiagResizeToDefault,
                                       0,
                                       kCmdDiagShowInheritedLinks,
                                       kCmdDiagStraightenLinks,
                                       kCmdDiagSpaceLinks,
                                       0,
                                       kCmdDiagColorLayers,
                                       kCmdDiagLayer1,
                                       kCmdDiagLayer2,
                                       kCmdDiagLayer3,
                                       kCmdDiagLayer4,
                                       0,
                                       kCmdDiagShowResolvedKeys,
                                       kCmdDiagHideResolvedKeys,
                                       kCmdDiagShowVirtualAttributes,
                                       kCmdDiagHideVirtualAttributes,
                                       0,
                                       kCmdDiagAutoLayout,
                                       0,
                                       kCmdDiagComment};
    // The list is a copy of the action pointers. The docking checks at the end use the same
    // pointers, so they also rely on the bar showing and hiding its actions rather than making new
    // ones.
    const QList<QAction*> actions = pBar->actions();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    std::vector<int> commands;
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        const int iWant = expected[static_cast<size_t>(i)];
        if (iWant == kBox) {
            EXPECT_EQ(pBar->widgetForAction(actions[i]), Bar()->pkGetZoomBox());
        } else if (iWant == kFind) {
            // The bar is horizontal here, so the Find button that stands in for the box is present
            // but hidden.
            EXPECT_FALSE(actions[i]->isVisible());
            EXPECT_FALSE(actions[i]->icon().isNull());
        } else if (iWant == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
        } else {
            EXPECT_EQ(Bar()->GetButtonID(i), iWant) << i;
            EXPECT_FALSE(actions[i]->icon().isNull()) << iWant;
            EXPECT_FALSE(actions[i]->toolTip().isEmpty()) << iWant;
            commands.push_back(iWant);
        }
    }
    // The separator whose place the box takes is not drawn as well.
    EXPECT_FALSE(actions[8]->isVisible());
    EXPECT_TRUE(actions[9]->isVisible());
    for (int iId : commands) EXPECT_FALSE(Bar()->isButtonEnabled(iId)) << iId;

    JnWinDiagram* pDiagram = Open();
    const std::vector<int> enabled = {kCmdDiagFind,
                                      kCmdDiagPageLayout,
                                      kCmdDiagLayers,
                                      kCmdDiagAlwaysShowSubNodes,
                                      kCmdDiagShowInheritedLinks,
                                      kCmdDiagColorLayers,
                                      kCmdDiagLayer1,
                                      kCmdDiagLayer2,
                                      kCmdDiagLayer3,
                                      kCmdDiagLayer4};
    // Each command is checked both ways: those in the list must be enabled and the others
    // disabled.
    for (int iId : commands)
        EXPECT_EQ(Bar()->isButtonEnabled(iId) != 0, std::find(enabled.begin(), enabled.end(), iId) != enabled.end())
            << iId;
    ScriptedUi ui;
    int nLayers = 0, nPages = 0;
    // The handler is registered before the click because the dialog opens within ClickButton. The
    // counter proves that the handler really ran.
    ui.Dialog(kDlgLayerNames, [&](RyDialogDriver& d) {
        ++nLayers;
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(Bar()->ClickButton(kCmdDiagLayers), 1);
    ui.Dialog(kDlgDiagPageLayout, [&](RyDialogDriver& d) {
        ++nPages;
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(Bar()->ClickButton(kCmdDiagPageLayout), 1);
    EXPECT_EQ(nLayers, 1);
    EXPECT_EQ(nPages, 1);
    EXPECT_EQ(ui.Pending(), 0);
    // Both dialogs were cancelled, so neither may mark the diagram as changed.
    EXPECT_FALSE(pDiagram->fHasBeenChanged());
    // Auto layout is not in the enabled list, so clicking it reports 0, where the two carried-out
    // commands reported 1.
    EXPECT_EQ(Bar()->ClickButton(kCmdDiagAutoLayout), 0);
    pDiagram->ActivateBars(0);
    for (int iId : commands) EXPECT_FALSE(Bar()->isButtonEnabled(iId)) << iId;

    // Upright, the Find button stands where the box stood.
    auto* pMain = qobject_cast<QMainWindow*>(pBar->parentWidget());
    ASSERT_NE(pMain, nullptr);
    pMain->addToolBar(Qt::LeftToolBarArea, pBar);
    EXPECT_TRUE(actions[7]->isVisible());
    EXPECT_FALSE(actions[6]->isVisible());
    pMain->addToolBar(Qt::TopToolBarArea, pBar);
    EXPECT_TRUE(actions[6]->isVisible());
    EXPECT_FALSE(actions[7]->isVisible());

    // The whole bar on a row of its own, as a diagram window shows it.
    pDiagram->ActivateBars(1);
    // The break goes to the end of the top area, and adding the bar again places it behind the
    // break, on a new row.
    pMain->addToolBarBreak(Qt::TopToolBarArea);
    pMain->addToolBar(Qt::TopToolBarArea, pBar);
    pMain->resize(1200, 600);
    pBar->show();
    // The new layout and size take effect only when events are processed; before that the width
    // would be out of date.
    QApplication::processEvents();
    // At its full size hint the bar has room for all its visible buttons in the picture.
    EXPECT_GE(pBar->width(), pBar->sizeHint().width());
    EXPECT_TRUE(pBar->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-bar-buttons.png")));
}
} // namespace
