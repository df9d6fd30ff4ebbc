// The add-ins dialogs: a new add-in shown in the preview before a second OK saves it, the
// OK rules as a table, 20 add-ins disabling New Add-In, several removed at once, the
// selection kept across Change, the add-in bar following each change, and the picture.
#include "program/main/locator/ryaddinsdlg.h"

#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/tooloptions.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwintoolbar.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QImage>
#include <QPixmap>

#include <functional>

#include <string>
#include <vector>

namespace {
// Drives the add-in dialogs through scripted steps and then checks three places where a change
// must show: the stored add-ins, the add-in toolbar and the error store. A test queues its dialog
// scripts first, because the menu command runs them while the dialogs are open, and a pending
// count of zero afterwards proves that each expected dialog appeared. Most tests enter through the
// list dialog; the table of OK rules constructs the change dialog directly on an add-in in memory.
// Add-ins needed beforehand are written straight to the store, bypassing the dialogs.
class AddInsDialogTest : public StartedProgramTest {
protected:
    // Runs Edit Add-Ins from the menu; the step acts on the list.
    // fnExpect queues the dialogs the step opens.
    void RunList(ScriptedUi& ui, const std::function<void(RyDialogDriver&)>& fnStep,
                 const std::function<void()>& fnExpect = {})
    {
        // Queued ahead of the dialogs from fnExpect because the list opens first and they open
        // from within its step. OK is pressed only if the step left the list open, so a step may
        // also end the dialog itself.
        ui.DialogCaption("Add-Ins", [&](RyDialogDriver& d) {
            fnStep(d);
            if (!d.isEnded()) d.Press(IDOK);
        });
        if (fnExpect) fnExpect();
        MenuCommandEvt evt(kCmdEditAddIns, 0);
        frame().MenuCommand(evt);
    }
    int BarButtons()
    {
        // -1 tells a missing toolbar from one that exists without buttons, which gives 0.
        JnWinToolBar* pBar = frame().GetToolBar(kCmdBarAddIns);
        return pBar ? pBar->GetButtonCount() : -1;
    }
    static void Add(const char* pszName, const char* pszIcon = "tool.ico")
    {
        RyAddIn addIn;
        addIn.strName = pszName;
        addIn.strCommand = std::string("/opt/") + pszName;
        addIn.strIcon = pszIcon;
        RyAddIns().AddAddIn(addIn);
        // Storing the add-in this way runs no dialog, so the bar is rebuilt here; the button
        // counts checked later rely on it.
        static_cast<JnWinMDI&>(*pk_APP->pkMainFrame).InitAddInToolBar();
    }
    // A running count, so tests take it before they act and compare the difference.
    int32_t Errors() { return m_pApp->pkErrStore->lGetError(); }
};

// Needs at least one row, since the first is dereferenced unchecked. Choosing that row drops any
// earlier selection, and the loop then adds the rest.
void Select(RyDialogDriver& d, std::initializer_list<int> rows)
{
    // The first as the user clicks it, the others added to the selection.
    d.Choose(20376, *rows.begin());
    ListBox list(d.Dialog(), 20376);
    for (int i : rows) list.SetSel(i, 1);
}
} // namespace

TEST_F(AddInsDialogTest, ANewAddInShowsItsIconBeforeASecondOkSavesIt)
{
    ScriptedUi ui;
    const int32_t lErrors = Errors();
    RunList(
        ui,
        [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(20376), 0);
            EXPECT_FALSE(d.isEnabled(20378));
            EXPECT_FALSE(d.isEnabled(20283));
            // The add dialog opens and closes inside this press, so the new row can be counted on
            // the next line.
            d.Press(20377);
            ASSERT_EQ(d.Count(20376), 1);
            EXPECT_EQ(d.ItemText(20376, 0), RyString("Lister"));
        },
        [&] {
            ui.DialogCaption("Add Add-In", [&](RyDialogDriver& d) {
                EXPECT_FALSE(d.isEnabled(20055));
                d.Type(1351, "  Lister ");
                d.Type(1339, "/opt/lister");
                d.Type(1338, "x.ico,");
                d.Press(IDOK);
                // The first OK trims the name and logs the missing icon but keeps the dialog open.
                // The second OK, with the icon text unchanged, accepts it.
                EXPECT_FALSE(d.isEnded());
                EXPECT_EQ(d.Text(1351), RyString("Lister"));
                d.Press(IDOK);
            });
        });
    EXPECT_EQ(ui.Pending(), 0);
    // Exactly one message for two presses of OK: the second does not report the same icon again.
    EXPECT_EQ(Errors() - lErrors, 1) << "the icon that was not found";
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgAddInIconNotFound);
    RyAddIns addIns;
    const RyAddIn* pAddIn = addIns.GetAddIn(1);
    ASSERT_NE(pAddIn, nullptr);
    EXPECT_EQ(pAddIn->strName, "Lister");
    // The icon text is stored as typed, trailing comma included, although no icon was found for
    // it.
    EXPECT_EQ(pAddIn->strIcon, "x.ico,");
    EXPECT_EQ(BarButtons(), 1);
}

TEST_F(AddInsDialogTest, OkKeepsTheDialogOpenUntilTheInputIsComplete)
{
    struct Case {
        const char* pszName;
        const char* pszCommand;
        const char* pszIcon;
        int iMessage; // the last message logged; 0 for none
        int fSaved;
    };
    // The stored icon is an image that exists; a text that differs only in case is no new
    // icon (pszIcon null: the stored icon's text in capitals).
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const std::string strIcon = m_dir.File("tool.png");
    ASSERT_TRUE(image.save(QString::fromStdString(strIcon)));
    RyString strUpper(strIcon.c_str());
    strUpper.MakeUpper();
    // Each refused row has a single defect, so the message logged can only come from that one. The
    // first row ends on its first OK, as its icon matches the stored one apart from case.
    const Case cases[] = {
        {"Tool", "/opt/tool", nullptr, 0, 1},
        {"", "/opt/tool", strIcon.c_str(), kMsgAddInNameBlank, 0},
        {"Tool", "", strIcon.c_str(), kMsgAddInCommandBlank, 0},
        {"Tool", "/opt/tool", "", kMsgAddInIconBlank, 0},
        {"Tool", "/opt/tool", "other.ico", kMsgAddInIconNotFound, 0},
    };
    for (const Case& c : cases) {
        const char* pszIcon = c.pszIcon ? c.pszIcon : strUpper.c_str();
        SCOPED_TRACE(pszIcon);
        RyAddIn addIn;
        addIn.strName = "tool";
        addIn.strCommand = "/opt/tool";
        addIn.strIcon = strIcon;
        addIn.iNumber = 1;
        const int32_t lErrors = Errors();
        ScriptedUi ui;
        int fEnded = 0;
        ui.DialogCaption("Change Add-In", [&](RyDialogDriver& d) {
            d.Type(1351, c.pszName);
            d.Type(1339, c.pszCommand);
            d.Type(1338, pszIcon);
            d.Press(IDOK);
            // Read right after OK, before Cancel can end the dialog too. Without that Cancel a
            // refused dialog would stay open and the constructor below would not return.
            fEnded = d.isEnded();
            if (!fEnded) d.Press(IDCANCEL);
        });
        // The constructor runs the whole dialog, so the script has to be queued before this line
        // and the results can be checked right after it.
        RyAddInDialog dialog(&frame(), &addIn);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(fEnded, c.fSaved);
        EXPECT_EQ(dialog.NeedUpdate(), c.fSaved);
        // The name differs from the stored one in case only, and is saved.
        EXPECT_EQ(addIn.strName, c.fSaved ? "Tool" : "tool");
        // A refused and cancelled dialog leaves the caller's add-in untouched; a saved one takes
        // the new capitals.
        EXPECT_EQ(addIn.strIcon, c.fSaved ? strUpper.str() : strIcon);
        if (c.iMessage) {
            EXPECT_GT(Errors(), lErrors);
            EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), c.iMessage);
        } else {
            EXPECT_EQ(Errors(), lErrors);
        }
    }
}

TEST_F(AddInsDialogTest, TwentyAddInsDisableNewAndCancelAddsNothing)
{
    // One below the limit, so the button is still enabled and the cancelled dialog can be opened
    // at all.
    for (int i = 0; i < 19; ++i) Add(("Tool" + std::to_string(i)).c_str());
    ScriptedUi ui;
    RunList(
        ui,
        [&](RyDialogDriver& d) {
            EXPECT_TRUE(d.isEnabled(20377));
            d.Press(20377);
            EXPECT_EQ(d.Count(20376), 19);
            EXPECT_TRUE(d.isEnabled(20377));
        },
        [&] {
            ui.DialogCaption("Add Add-In", [&](RyDialogDriver& d) {
                d.Type(1351, "Never");
                d.Type(1339, "/opt/never");
                d.Press(IDCANCEL);
            });
        });
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(RyAddIns().GetAddInCount(), 19);
    // The twentieth add-in, stored between two runs of the list; the second run finds the button
    // disabled as it opens.
    Add("Tool19");
    RunList(ui, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(20376), 20);
        EXPECT_FALSE(d.isEnabled(20377));
    });
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(AddInsDialogTest, SeveralRemovedAtOnceAndTheSelectionComesBackAfterChange)
{
    // Rows follow the order of adding: Alpha 0, Beta 1, Gamma 2, Delta 3.
    for (const char* psz : {"Alpha", "Beta", "Gamma", "Delta"}) Add(psz, ",x");
    ASSERT_EQ(BarButtons(), 4);
    ScriptedUi ui;
    RunList(
        ui,
        [&](RyDialogDriver& d) {
            ASSERT_EQ(d.Count(20376), 4);
            Select(d, {1});
            d.Press(20378);
            ListBox list(d.Dialog(), 20376);
            EXPECT_TRUE(list.isSelected(1));
            EXPECT_EQ(list.GetSelCount(), 1);
            EXPECT_TRUE(d.isEnabled(20283));
            EXPECT_EQ(d.ItemText(20376, 1), RyString("Bravo"));
            EXPECT_TRUE(d.Dialog()->Dialog()->grab().save(QString::fromStdString(TarnPictureDir() + "/add-ins.png")));
            // Row 1, still selected after the change, must drop out here, or Bravo would be
            // removed with Alpha and Gamma.
            Select(d, {0, 2});
            d.Press(20283);
            ASSERT_EQ(d.Count(20376), 2);
            EXPECT_EQ(d.ItemText(20376, 0), RyString("Bravo"));
            EXPECT_EQ(d.ItemText(20376, 1), RyString("Delta"));
            EXPECT_FALSE(d.isEnabled(20283));
        },
        [&] {
            ui.DialogCaption("Change Add-In", [&](RyDialogDriver& d) {
                EXPECT_EQ(d.Text(1351), RyString("Beta"));
                d.Type(1351, "Bravo");
                d.Press(IDOK);
            });
        });
    EXPECT_EQ(ui.Pending(), 0);
    RyAddIns addIns;
    EXPECT_EQ(addIns.GetAddInCount(), 2);
    // Numbers are not closed up after a removal: Alpha's number 1 stays empty and Bravo keeps 2,
    // though it is now in row 0. A number is therefore no row index.
    EXPECT_EQ(addIns.GetAddIn(1), nullptr);
    ASSERT_NE(addIns.GetAddIn(2), nullptr);
    EXPECT_EQ(addIns.GetAddIn(2)->strName, "Bravo");
    EXPECT_EQ(BarButtons(), 2);
}

// The headings stand over the columns they name, opened from the Tools menu with add-ins whose
// texts fill their columns.
TEST_F(AddInsDialogTest, EachHeadingStandsOverTheColumnItNames)
{
    Add("A name that fills its column", "/opt/icons/an-icon-text-that-fills-its-column.png");
    ScriptedUi ui;
    RunList(ui, [&](RyDialogDriver& d) {
        QWidget* pDialog = d.Dialog()->Dialog();
        ASSERT_NE(pDialog, nullptr);
        // Shown and its events processed first, so that the positions measured below come from a
        // finished layout.
        pDialog->show();
        QApplication::processEvents();
        auto* pList = dynamic_cast<QAbstractItemView*>(ListBox(d.Dialog(), 20376).Handle());
        ASSERT_NE(pList, nullptr);
        const char* const kHeadings[] = {"Name", "Command", "Parameters", "Icon"};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kHeadings[i]);
            QLabel* pHeading = nullptr;
            for (QLabel* p : pDialog->findChildren<QLabel*>())
                if (p->text() == kHeadings[i]) pHeading = p;
            ASSERT_NE(pHeading, nullptr);
            // The heading's left edge measured from the list's viewport, the origin the column
            // spans are compared in. With the heading at 112 and the viewport at 12, x is 100.
            const int x =
                pHeading->mapTo(pDialog, QPoint(0, 0)).x() - pList->viewport()->mapTo(pDialog, QPoint(0, 0)).x();
            int iLeft = 0, iRight = 0;
            RyAddInsDialog::ColumnSpan(i, iLeft, iRight);
            EXPECT_GE(x, iLeft);
            // The right edge is exclusive: a heading that starts exactly where its column ends
            // fails.
            EXPECT_LT(x, iRight);
            // Above the list.
            EXPECT_LT(pHeading->mapTo(pDialog, QPoint(0, 0)).y(), pList->mapTo(pDialog, QPoint(0, 0)).y());
        }
        EXPECT_TRUE(pDialog->grab().save(QString::fromStdString(TarnPictureDir() + "/add-ins-dialog.png")));
    });
    EXPECT_EQ(ui.Pending(), 0);
}
