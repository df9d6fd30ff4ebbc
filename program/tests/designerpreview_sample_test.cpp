// The designer's command window and report preview in the program started on a copy of the
// bundled sample: "Customer Panel" in its designer shows its menu strip and tool bar above the
// canvas; "Order Report" previewed from the designer's command lists its bands, amends a count
// and writes a document that unrtf reads and LibreOffice turns into a PDF of its pages.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/view/jnpnlview.h"
#include "panel/view/jnrptview.h"
#include "panel/win/jnrptpreview.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlcommand.h"
#include "panel/win/jnwinpnllargeprop.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/reportpreview.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
class DesignerPreviewTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    static JnPnlObj* Layout(const char* pszName, JnObjType* pType)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return dynamic_cast<JnPnlObj*>(p);
        return nullptr;
    }
    JnWinPnlLargeProp* Open(const char* pszName, JnObjType* pType)
    {
        JnPnlObj* pObj = Layout(pszName, pType);
        if (!pObj) return nullptr;
        pObj->EditDiagram();
        JnWinPnlLargeProp* pWin = JnWinPnlLargeProp::pkFindDesigner(pObj);
        if (pWin) pWin->ChangeSize(Dimension(900, 680));
        for (int i = 0; m_pApp->OnIdle(i); ++i) {
        }
        QApplication::processEvents();
        return pWin;
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    static void Grab(RyDialogDriver& d, const char* pszFile)
    {
        QApplication::processEvents();
        QWidget* pWidget = d.Widget();
        ASSERT_NE(pWidget, nullptr);
        EXPECT_GT(pWidget->width(), 150);
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// The designed window of "Customer Panel" starts with the strip of its menu bar ("Save" and
// "Close") and its tool bar (the "Standard" group's Save button) above the canvas.
TEST_F(DesignerPreviewTest, CustomerPanelShowsItsMenuStripAndToolBarAboveTheCanvas)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pWin, nullptr);
    auto* pView = dynamic_cast<JnPnlView*>(pWin->pkGetView());
    ASSERT_NE(pView, nullptr);
    JnWinPnlCommand* pCommand = pView->pkGetCommandWindow();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_TRUE(pCommand->isVisible());
    EXPECT_EQ(pCommand->rkGetMenuTexts(), (std::vector<std::string>{"&Save", "&Close"}));
    ASSERT_NE(pCommand->pkGetToolBar(), nullptr);
    EXPECT_EQ(pCommand->pkGetToolBar()->iGetButtonCount(), 1);
    const int cyCommand = GetSystemMetrics(SM_CYMENU) + 30;
    EXPECT_EQ(pCommand->iGetHeight(), cyCommand);
    Window* pCanvas = pView->pkGetCanvas();
    ASSERT_NE(pCanvas, nullptr);
    EXPECT_EQ(pCanvas->GetPosition().y(), cyCommand) << "the canvas below the command window";
    EXPECT_EQ(pView->ptToCanvas(10, cyCommand + 5), Point(10, 5));
    EXPECT_FALSE(pWin->fHasBeenChanged()) << "showing the bars is no edit";
    EXPECT_TRUE(fGrabFromTop(*pWin, "command-window.png"));
}

// The preview command of "Order Report" runs the preview dialog: its bands in panel order and
// printed once each, the detail five times; the count amended; the document written to the
// private folder, read by unrtf and converted by LibreOffice; the print order kept.
TEST_F(DesignerPreviewTest, OrderReportPreviewsItsBandsAsADocument)
{
    JnWinPnlLargeProp* pWin = Open("Order Report", pk_TYPE_Report);
    ASSERT_NE(pWin, nullptr);
    auto* pView = dynamic_cast<JnRptView*>(pWin->pkGetView());
    ASSERT_NE(pView, nullptr);
    ScriptedUi ui;
    std::string strWritten;
    ui.Dialog(kDlgRptPreview, [&](RyDialogDriver& d) {
        std::vector<std::string> available, order;
        for (int i = 0; i < d.Count(kCtlRptPrevAvailable); ++i)
            available.emplace_back(d.ItemText(kCtlRptPrevAvailable, i).c_str());
        for (int i = 0; i < d.Count(kCtlRptPrevPrintOrder); ++i)
            order.emplace_back(d.ItemText(kCtlRptPrevPrintOrder, i).c_str());
        EXPECT_EQ(available,
                  (std::vector<std::string>{"NEWPAGE", "Header(Header)", "Detail(Detail)", "Footer(Footer)"}));
        EXPECT_EQ(order, (std::vector<std::string>{"Header(1)", "Detail(5)", "Footer(1)"}));
        d.Choose(kCtlRptPrevPrintOrder, 1);
        Grab(d, "report-preview-dialog.png");
        ui.Dialog(kDlgRptPrintTimes, [](RyDialogDriver& t) {
            EXPECT_EQ(std::string(t.Text(kCtlRptTimesRegion).c_str()), "Detail");
            t.Type(kCtlRptTimesCount, "2");
            Grab(t, "dialog-print-times.png");
            t.Press(1);
        });
        d.Press(kCtlRptPrevAmend);
        // A page break before the detail.
        d.Choose(kCtlRptPrevAvailable, 0);
        d.Press(kCtlRptPrevAdd);
        d.Press(kCtlRptPrevMoveUp);
        d.Press(kCtlRptPrevMoveUp);
        ui.Url("file://", 1);
        d.Press(kCtlRptPrevPreview);
        if (auto* pDlg = dynamic_cast<JnReportPreviewDialog*>(d.Dialog())) strWritten = pDlg->rkGetWrittenPath();
        d.Press(2);
    });
    Command(*pWin, kCmdPnlReportPreview);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(pView->rkGetPreviewEntries(),
              (std::vector<std::string>{"Header(1)", "NEWPAGE", "Detail(2)", "Footer(1)"}));
    ASSERT_FALSE(strWritten.empty());
    ASSERT_TRUE(std::filesystem::exists(strWritten));
    EXPECT_EQ(std::filesystem::path(strWritten).filename().string().rfind("Order Report", 0), 0u) << strWritten;

    // unrtf reads the detail's labels twice.
    const std::string strText = TarnCommandOutput("unrtf --text '" + strWritten + "' 2>/dev/null");
    size_t nNumber = 0;
    for (size_t i = strText.find("Order Number"); i != std::string::npos; i = strText.find("Order Number", i + 1))
        ++nNumber;
    EXPECT_EQ(nNumber, 2u) << strText;
    EXPECT_NE(strText.find("Order Date"), std::string::npos) << strText;

    // LibreOffice makes two pages of it, the texts on the second in print order.
    if (TarnCommandOutput("command -v soffice").empty()) GTEST_SKIP() << "soffice is not installed";
    const std::string strOut = m_dir.File("pdf");
    std::filesystem::create_directories(strOut);
    TarnCommandOutput("soffice -env:UserInstallation=file://" + m_dir.File("lo-profile") +
                      " --headless --convert-to pdf --outdir '" + strOut + "' '" + strWritten + "' >/dev/null 2>&1");
    const std::string strPdf = strOut + "/" + std::filesystem::path(strWritten).stem().string() + ".pdf";
    ASSERT_TRUE(std::filesystem::exists(strPdf)) << strPdf;
    const std::string strInfo = TarnCommandOutput("pdfinfo '" + strPdf + "'");
    const size_t iPages = strInfo.find("Pages:");
    ASSERT_NE(iPages, std::string::npos) << strInfo;
    EXPECT_EQ(std::stoi(strInfo.substr(iPages + 6)), 2) << "a page more for the page break";
    const std::string strPdfText = TarnCommandOutput("pdftotext -layout '" + strPdf + "' -");
    const size_t iNumber = strPdfText.find("Order Number");
    const size_t iDate = strPdfText.find("Order Date");
    ASSERT_NE(iNumber, std::string::npos) << strPdfText;
    ASSERT_NE(iDate, std::string::npos) << strPdfText;
    const size_t iBreak = strPdfText.find('\f');
    ASSERT_NE(iBreak, std::string::npos) << "a page break";
    EXPECT_LT(iBreak, iNumber) << "the header prints nothing on the first page";
    EXPECT_LT(iNumber, iDate);
    EXPECT_NE(strPdfText.find("Order Number", iDate), std::string::npos) << "the detail twice";
}
