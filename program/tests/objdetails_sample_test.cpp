// The object details sheet in the program on the sample, logged in: Details of "Product" from
// the object browser shows its picture, and of "Order Status" its values with their literals.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/dialogs/objectdetailspages.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rycontrol.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
class DetailsSampleTest : public SampleTest {
protected:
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
    void TearDown() override
    {
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
            pFrame->fCloseLocalMDL(0);
            pFrame->CleanUpWindows();
        }
        m_pApp->ExitInstance();
    }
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
        for (JnBoxEntry* p : m_pBrowser->rkGetBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), pszName) == 0) {
                m_pBrowser->rkGetBox().SetCurrentSelected(p);
                return static_cast<JnBrowserEntry*>(p)->pkGetRealObject();
            }
        return nullptr;
    }
    static void Save(QWidget* pWidget, const char* pszFile)
    {
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }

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
    m_ui.DialogCaption("Details for Entity: Product", [&](RyDialogDriver& d) {
        fShown = true;
        auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        Window* pName = pSheet->GetPage(0);
        EXPECT_EQ(Control(pName, kCtlDetailsName).GetText(), RyString("Product"));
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
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            if (pSheet->GetPage(i)->GetTemplateID() == kDlgObjDetailsValues) pSheet->SetActivePage(i);
        auto* pPage = dynamic_cast<ObjectDetailsFieldValuesPage*>(pSheet->GetActivePage());
        ASSERT_NE(pPage, nullptr);
        ASSERT_NE(pPage->pkGetGrid(), nullptr);
        JnWinHgrid& grid = *pPage->pkGetGrid();
        for (int i = 0; i < grid.GetCount(); ++i) {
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
    EXPECT_EQ(rows, (std::vector<std::string>{"Open=O", "Shipped=S", "Closed=C"}));
}
