// The object details sheet in the program on the sample, logged in: Details of "Product" from
// the object browser shows its picture, of "Order Status" its values with their literals, of
// "Review Order" its parameters; with the new name dialog off the older definition opens.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/dialogs/objectdetailspages.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rydefault.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/rycallbacks.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/objdetails.h"
#include "resources/ids/ui/objdialogs.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// Runs the details command as a user would, on a logged-in program with the sample model, and
// looks at the dialog from inside while it is open. A test chooses what the browser lists, selects
// an entry, queues a scripted step for the dialog and only then sends the command, which returns
// when the dialog has closed. The step reads the pages and ends the dialog itself. Since an
// assertion inside a step leaves just that step, tests also check afterwards that nothing is
// pending or that a flag was set. The fixture holds the program, the browser and the script for
// the whole test.
class DetailsSampleTest : public SampleTest {
protected:
    // Starts the program on the sample, logs in and keeps the object browser that is open. A
    // closed palette window is skipped, as commands sent to it would not act on what the user
    // sees. The base set-up runs first, since the model it provides is what the program opens.
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(LogInByMenu(m_pApp->pkMainFrame), nullptr);
        for (JnWinPalette* p : m_pApp->pkMainFrame->rkGetPaletteWins())
            if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p); pBrowser && !p->fIsClosed())
                m_pBrowser = pBrowser;
        ASSERT_NE(m_pBrowser, nullptr);
    }
    // Goes from the inside out: the group model window, then the local model, then the remaining
    // windows, and the program last. It also runs when the set-up stopped at an assertion, so the
    // window and the frame are tested before use.
    void TearDown() override
    {
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
            pFrame->fCloseLocalMDL(0);
            pFrame->CleanUpWindows();
        }
        m_pApp->ExitInstance();
    }
    // Sends the menu's opening before the command, in the order a real menu gives them, so the
    // browser can bring its menu's state up to date for the present selection.
    void Command(int iId)
    {
        MenuInitEvt init(nullptr);
        m_pBrowser->Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        m_pBrowser->Dispatch(evt);
    }
    // Selects the browser's entry of that name: its object.
    JnObj* Select(const char* pszName)
    {
        // The name must match exactly. The first entry that fits becomes the current one, which is
        // what the details command acts on; without a match the old selection stays and null is
        // returned, so callers check the result before they send the command.
        for (JnBoxEntry* p : m_pBrowser->rkGetBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), pszName) == 0) {
                m_pBrowser->rkGetBox().SetCurrentSelected(p);
                return static_cast<JnBrowserEntry*>(p)->pkGetRealObject();
            }
        return nullptr;
    }
    // Keeps a picture of the widget as it looks now. It must be called while the dialog is open,
    // that is, from inside a scripted step. A picture that cannot be saved is reported but does
    // not end the test.
    static void Save(QWidget* pWidget, const char* pszFile)
    {
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }

    // Members are destroyed in reverse order, so the script goes before the program. It also
    // exists before the set-up starts the program.
    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinObjectBrowser* m_pBrowser = nullptr;
    ScriptedUi m_ui;
};
} // namespace

TEST_F(DetailsSampleTest, DetailsOfTheProductShowItsPictureAndTheFlagOfTheGroupModel)
{
    Command(kCmdShowEntities);
    JnObj* pProduct = Select("Product");
    ASSERT_NE(pProduct, nullptr);
    bool fShown = false;
    // The step is found by the dialog's caption. If another dialog opened, or none, the step would
    // not run and the flag would stay false.
    m_ui.DialogCaption("Details for Entity: Product", [&](RyDialogDriver& d) {
        fShown = true;
        auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        Window* pName = pSheet->GetPage(0);
        EXPECT_EQ(Control(pName, kCtlDetailsName).GetText(), RyString("Product"));
        // Both sizes are checked, since the sheet has a frame for each and one could be filled
        // without the other.
        for (int iFrame : {kCtlDetailsPicture16, kCtlDetailsPicture32}) {
            auto* pLabel = qobject_cast<QLabel*>(Control(pName, iFrame).Handle());
            ASSERT_NE(pLabel, nullptr);
            EXPECT_FALSE(pLabel->pixmap().isNull()) << iFrame;
        }
        EXPECT_TRUE(Control(pName, kCtlDetailsDeletePicture).isEnabled()) << "its own picture";
        EXPECT_TRUE(Control(pName, kCtlDetailsFlagged).isEnabled()) << "the group model window is open";
        Save(d.Widget(), "object-details.png");
        d.Press(IDCANCEL);
    });
    Command(kCmdDetails);
    EXPECT_TRUE(fShown);
    EXPECT_EQ(m_ui.Pending(), 0);
    // The sheet was cancelled, so the object must still have the picture it came with.
    EXPECT_TRUE(pProduct->fHasRealLP(LP_PICTURE));
}

TEST_F(DetailsSampleTest, DetailsOfAFieldWithValuesListTheirLiterals)
{
    Command(kCmdShowFields);
    ASSERT_NE(Select("Order Status"), nullptr);
    std::vector<std::string> rows;
    m_ui.DialogCaption("Details for Field: Order Status", [&](RyDialogDriver& d) {
        auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        // The page is found by its template and not by its position, as the pages differ with the
        // object's type.
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            if (pSheet->GetPage(i)->GetTemplateID() == kDlgObjDetailsValues) pSheet->SetActivePage(i);
        auto* pPage = dynamic_cast<ObjectDetailsFieldValuesPage*>(pSheet->GetActivePage());
        ASSERT_NE(pPage, nullptr);
        ASSERT_NE(pPage->pkGetGrid(), nullptr);
        JnWinHgrid& grid = *pPage->pkGetGrid();
        for (int i = 0; i < grid.GetCount(); ++i) {
            // A record has 4 bytes in front, then two cells of 128 bytes: the name at 4 and the
            // literal at 132. The cells are padded with blanks, and a full cell has no terminator,
            // so each is read with a bound and then trimmed.
            unsigned char record[kJnGridMaxRecord] = {};
            grid.GetRecord(record, i);
            const char* p = reinterpret_cast<const char*>(record + 4);
            std::string strName(p, strnlen(p, 128));
            std::string strLiteral(p + 128, strnlen(p + 128, 128));
            while (!strName.empty() && strName.back() == ' ') strName.pop_back();
            while (!strLiteral.empty() && strLiteral.back() == ' ') strLiteral.pop_back();
            rows.push_back(strName + "=" + strLiteral);
        }
        Save(d.Widget(), "field-values.png");
        d.Press(IDCANCEL);
    });
    Command(kCmdDetails);
    EXPECT_EQ(m_ui.Pending(), 0);
    // The order counts as well: the rows come in the order of the field's values, not by name or
    // literal.
    EXPECT_EQ(rows, (std::vector<std::string>{"Open=O", "Shipped=S", "Closed=C"}));
}

TEST_F(DetailsSampleTest, TheParametersOfAFunctionWithAViewOfBothKindsListItsKeysAndTheVariable)
{
    // The other half of the check at the end. The object must not exist yet, or finding it
    // afterwards would not show that opening the details made it.
    ASSERT_EQ(pk_TYPE_System->FindObject("Target_attributes", nullptr, nullptr, JnAppLocalMdl()->iGetGrpMdlId(), 0, 0),
              nullptr);
    Command(kCmdShowFunctions);
    ASSERT_NE(Select("Review Order"), nullptr);
    std::vector<std::string> rows;
    m_ui.DialogCaption("Details for Function: Review Order", [&](RyDialogDriver& d) {
        auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            if (pSheet->GetPage(i)->GetTemplateID() == kDlgObjDetailsParameters) pSheet->SetActivePage(i);
        auto* pPage = dynamic_cast<ObjectDetailsFunctionParametersPage*>(pSheet->GetActivePage());
        ASSERT_NE(pPage, nullptr);
        // The page's own rows are read here, not the grid, so each can be joined into one text:
        // field, variable and kind, with a bar between them.
        for (const ObjectDetailsFunctionParametersPage::Row& row : pPage->rkGetRows()) {
            char sz[JnObj::kNameBufLen] = "";
            rows.push_back(std::string(row.pFirst->pszName(sz, 0, nullptr)) + "|" + row.strVariable.c_str() + "|" +
                           row.strKind.c_str());
        }
        d.Press(IDCANCEL);
    });
    Command(kCmdDetails);
    EXPECT_EQ(m_ui.Pending(), 0);
    // The first two fields share the variable "Input" but differ in kind: Order Number goes in and
    // out, Customer Number only in. Order Amount comes back through "Total". A mix-up of variable
    // and kind would show in one of the three.
    EXPECT_EQ(rows, (std::vector<std::string>{"Order Number|Input|Dual", "Customer Number|Input|Input",
                                              "Order Amount|Total|Output"}));
    EXPECT_NE(pk_TYPE_System->FindObject("Target_attributes", nullptr, nullptr, JnAppLocalMdl()->iGetGrpMdlId(), 0, 0),
              nullptr)
        << "made when missing";
}

TEST_F(DetailsSampleTest, WithTheNewNameDialogOffDetailsOpenTheOlderDefinition)
{
    // Set before the command, as it decides which dialog the command opens. The step is queued by
    // template this time: the older dialog's caption is the type alone and would not tell one
    // entity from another.
    ASSERT_TRUE(SetDefault("Options", "Use New Name Dialog", 0));
    Command(kCmdShowEntities);
    ASSERT_NE(Select("Product"), nullptr);
    bool fShown = false;
    m_ui.Dialog(kDlgObjDefOther, [&](RyDialogDriver& d) {
        fShown = true;
        EXPECT_EQ(d.Caption(), RyString("Entity"));
        EXPECT_EQ(d.Text(kCtlObjDefName), RyString("Product"));
        EXPECT_EQ(d.Text(kCtlObjDefNarrative), RyString("A product that customers may order."));
        EXPECT_TRUE(d.isEnabled(kCtlObjDefDeleteIcon)) << "its own picture";
        auto* pLabel = qobject_cast<QLabel*>(Control(d.Dialog(), kCtlObjDefIcon32).Handle());
        ASSERT_NE(pLabel, nullptr);
        EXPECT_FALSE(pLabel->pixmap().isNull());
        Save(d.Widget(), "object-definition.png");
        d.Press(IDCANCEL);
    });
    Command(kCmdDetails);
    EXPECT_TRUE(fShown);
    EXPECT_EQ(m_ui.Pending(), 0);
}

TEST_F(DetailsSampleTest, FlaggedOnTheNamePageFlagsTheObjectInTheGroupModelAndClearedReleasesIt)
{
    Command(kCmdShowEntities);
    JnObj* pOrder = Select("Order");
    ASSERT_NE(pOrder, nullptr);
    // The two passes below depend on this start: the first takes a lock and the second releases
    // the one the first left.
    ASSERT_EQ(GetObjLock(pOrder->surGetSurrogate()), nullptr);
    // Pass 1 expects the box clear and ticks it; pass 0 expects it ticked and clears it. So the
    // state before the click is always the opposite of the flag: !1 is 0, then !0 is 1.
    for (int fFlag : {1, 0}) {
        SCOPED_TRACE(fFlag);
        m_ui.DialogCaption("Details for Entity: Order", [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            Window* pName = pSheet->GetPage(0);
            EXPECT_EQ(CheckBox(pName, kCtlDetailsFlagged).isChecked(), !fFlag);
            auto* pBox = qobject_cast<QAbstractButton*>(Control(pName, kCtlDetailsFlagged).Handle());
            ASSERT_NE(pBox, nullptr);
            ASSERT_TRUE(pBox->isEnabled());
            // The box is clicked as a user would, so the page hears of the change. Setting its
            // state directly might not tell the page.
            pBox->click();
            EXPECT_EQ(CheckBox(pName, kCtlDetailsFlagged).isChecked(), fFlag);
            // Nothing is flagged before OK.
            EXPECT_EQ(GetObjLock(pOrder->surGetSurrogate()) != nullptr, !fFlag);
            d.Press(IDOK);
        });
        Command(kCmdDetails);
        EXPECT_EQ(m_ui.Pending(), 0);
        // The lock is asked for again after the dialog, since the object itself was not changed
        // and the lock is kept by surrogate.
        JnObjLock* pLock = GetObjLock(pOrder->surGetSurrogate());
        EXPECT_EQ(pLock != nullptr, fFlag != 0);
        if (pLock) {
            EXPECT_STREQ(pLock->pszGetUserName(), "DEVELOPER");
        }
    }
}

TEST_F(DetailsSampleTest, AComponentsPictureIsTheToolboxBitmapItsClassNamesInTheChosenFile)
{
    // A control's file in a folder of the user's type libraries, and its class's toolbox entry
    // in the user's registration file beside the profile.
    TempDir dir;
    // The control's file is copied into a folder of the test's own, so the registration text below
    // can name its full path and the fixture stays as it is.
    const std::string strOcx = dir.File("widgets.ocx");
    WriteFileBytes(strOcx, ReadFileBytes(std::string(TARN_TYPELIB_FIXTURES) + "/widgets.ocx"));
    ASSERT_TRUE(SetDefault("Type Libraries", "Folders", dir.path().c_str()));
    RyString strProfile;
    ASSERT_TRUE(RyGetProfileFile(strProfile, nullptr));
    const std::string strReg = std::filesystem::path(strProfile.c_str()).parent_path() / "Tarn.reg";
    // In a class's registration, ToolboxBitmap32 names a file and, after the comma, the number of
    // a bitmap in it. Here that is the copied file and bitmap 5.
    WriteFileBytes(strReg, "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}\\"
                           "ToolboxBitmap32]\n@=\"" +
                               strOcx + ",5\"\n");
    JnObj* pWidget = JnAppLocalMdl()->NewObject("Widget Control", pk_TYPE_Component, nullptr);
    ASSERT_NE(pWidget, nullptr);
    RyComponent component(RyCMObjectBase::GetAppManager(), pWidget);
    // The same digits as the class in the registration text, without braces and hyphens. This is
    // the link from the component to its toolbox entry; if the two differed, no bitmap would be
    // found.
    ASSERT_TRUE(component.put_UUID(RyString("5E7A000100004000800000000000B009")));
    char szFull[JnObj::kNameBufLen] = "";
    m_ui.DialogCaption((std::string("Details for ") + pWidget->pszGetFullName(szFull)).c_str(), [&](RyDialogDriver& d) {
        // The file dialog is answered from inside the step, just before the button that opens it
        // is pressed.
        m_ui.File(strOcx.c_str());
        auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        auto* pChange = qobject_cast<QAbstractButton*>(Control(pSheet->GetPage(0), kCtlDetailsChangePicture).Handle());
        ASSERT_NE(pChange, nullptr);
        pChange->click();
        d.Press(IDOK);
    });
    // The component was made a moment ago and is not selected in the browser, so its details are
    // opened through the callbacks and not with the command.
    pkRepoCallbacks()->fShowObjectDetails(pWidget, m_pApp->pkMainFrame);
    EXPECT_EQ(m_ui.Pending(), 0);
    // Bitmap 5 of the file is green; the stored picture is 16 by 16.
    RyString strName;
    std::unique_ptr<Bitmap> pPicture(pWidget->LoadPicture(strName, 16, 16, RGB(255, 255, 255), 0));
    ASSERT_TRUE(pPicture && !pPicture->isNull());
    // The mask drops the alpha byte, which leaves red, green and blue: 0x00A000 has no red, green
    // at 0xA0 and no blue. The middle pixel is used, away from the edges.
    EXPECT_EQ(pPicture->Image().pixel(8, 8) & 0xFFFFFF, 0x00A000u);
}

TEST_F(DetailsSampleTest, EveryPageOfTheSheetShowsItsControlsAndTheInformationPageItsRows)
{
    struct Case {
        int iShow;
        const char* pszName;
        const char* pszCaption;
        const char* pszUnder; // the entry it is found under, opened first; null at the top
    };
    for (const Case& c :
         {Case{kCmdShowEntities, "Customer", "Details for Entity: Customer", nullptr},
          Case{kCmdShowFunctions, "Review Order", "Details for Function: Review Order", nullptr},
          Case{kCmdShowFields, "Order Status", "Details for Field: Order Status", nullptr},
          Case{kCmdShowEntities, "Customer Details", "Details for View: Customer.Customer Details", "Customer"}}) {
        SCOPED_TRACE(c.pszName);
        Command(c.iShow);
        if (c.pszUnder) {
            JnBoxEntry* pUnder = nullptr;
            for (JnBoxEntry* p : m_pBrowser->rkGetBox().rkGetTree())
                if (std::strcmp(p->pszGetName(), c.pszUnder) == 0) pUnder = p;
            ASSERT_NE(pUnder, nullptr);
            // Drawing the entry opens its branch. The view is searched for after that, because the
            // next level may be empty before.
            m_pBrowser->rkGetBox().Draw(pUnder);
            JnBoxEntry* pEntry = nullptr;
            for (JnBoxEntry* p : pUnder->rkGetNextLevel())
                if (std::strcmp(p->pszGetName(), c.pszName) == 0) pEntry = p;
            ASSERT_NE(pEntry, nullptr);
            m_pBrowser->rkGetBox().SetCurrentSelected(pEntry);
        } else {
            ASSERT_NE(Select(c.pszName), nullptr);
        }
        // Complaints are collected and compared with an empty list at the end, so one run names
        // every control at fault. The row count starts at -1, so a sheet without an Information
        // page fails the last check as an empty grid does.
        std::vector<std::string> bare;
        int iInfoRows = -1;
        m_ui.DialogCaption(c.pszCaption, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            // A fixed size, so the room each control gets does not depend on how large the sheet
            // happens to open.
            d.Widget()->resize(640, 480);
            for (int i = 0; i < pSheet->GetPageCount(); ++i) {
                pSheet->SetActivePage(i);
                // The layout of a newly shown page is worked out in the event loop; geometry read
                // before that could be old.
                QApplication::processEvents();
                auto* pPage = pSheet->GetActivePage();
                QWidget* pPageWidget = pPage->Handle();
                ASSERT_NE(pPageWidget, nullptr);
                // A page shows something, and each control it shows has room inside it.
                int nShown = 0;
                // Direct children only: their geometry is in the page's coordinates and can be
                // compared with the page's rectangle. That of a deeper child is relative to its
                // own parent.
                for (QWidget* pChild : pPageWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (!pChild->isVisibleTo(pPageWidget)) continue;
                    ++nShown;
                    const QRect rect = pChild->geometry();
                    const std::string strControl = std::to_string(pPage->GetTemplateID()) + "/" +
                                                   pChild->objectName().toStdString() + " " +
                                                   pChild->metaObject()->className();
                    // A control fails when it has no width or height, or lies wholly outside the
                    // page. One that is partly cut off passes.
                    if (rect.width() <= 0 || rect.height() <= 0 || !pPageWidget->rect().intersects(rect))
                        bare.push_back(strControl + ": a control without room");
                    // A list, a grid or a choice shows the object's rows.
                    if (auto* pView = qobject_cast<QAbstractItemView*>(pChild);
                        pView && pView->model() && pView->model()->rowCount() == 0)
                        bare.push_back(strControl + ": no rows");
                    // A combo box is not an item view itself, so it needs a test of its own beside
                    // the one above.
                    if (auto* pCombo = qobject_cast<QComboBox*>(pChild); pCombo && pCombo->count() == 0)
                        bare.push_back(strControl + ": no items");
                }
                if (!nShown) bare.push_back(std::to_string(pPage->GetTemplateID()) + ": an empty page");
                if (auto* pInfo = dynamic_cast<ObjectDetailsInformationPage*>(pPage)) {
                    JnWinHgrid* pGrid = pInfo->pkGetGrid();
                    ASSERT_NE(pGrid, nullptr);
                    iInfoRows = pGrid->GetCount();
                    QWidget* pGridWidget = pGrid->ControlHandle();
                    ASSERT_NE(pGridWidget, nullptr);
                    EXPECT_TRUE(pGridWidget->isVisible());
                    EXPECT_GT(pGridWidget->height(), 40) << "the grid takes the page";
                }
            }
            d.Press(IDCANCEL);
        });
        Command(kCmdDetails);
        EXPECT_EQ(m_ui.Pending(), 0);
        EXPECT_EQ(bare, std::vector<std::string>());
        EXPECT_GT(iInfoRows, 0) << "the Information page lists the object's properties";
    }
}
