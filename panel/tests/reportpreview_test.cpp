// The report preview: the dialog's lists and buttons on a report of a header "Top", a detail
// "Lines" and a footer "End" run from its view, the count dialog, the print order the view
// keeps, the document of a print order read by unrtf, and the preview's file and failure.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/rypanelres.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnrptview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnrptpreview.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/ryframe.h"
#include "platform/ryrtf/ryrtf.h"
#include "platform/ryutil/ryguidtemp.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/reportpreview.h"
#include "testsupport/commandoutput.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

size_t Count(const std::string& str, const std::string& strPart)
{
    size_t n = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + strPart.size())) ++n;
    return n;
}

class ReportPreviewTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pParent->ChangeSize(Dimension(1000, 700));
        m_pParent->Show();
        m_pHost = std::make_unique<RyChildAppWindow>(m_pParent.get(), Rectangle(0, 0, 0, 0));
        m_pCanvas = std::make_unique<RyChildAppWindow>(m_pHost.get(), Rectangle(0, 0, 0, 0));
        m_editor.SetHostWindow(m_pHost.get());
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj("Order Report", pk_TYPE_Report));
        ASSERT_NE(pObj, nullptr);
        m_pObj = pObj;
        m_pReport = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pReport, nullptr);
        if (m_pReport->iGetMode() != 2) m_pReport->SetMode(2);
        m_pReport->SetCurrentFilter(nullptr);
        // A header, a detail and a footer, each with a text; the detail also a picture
        // without a file.
        const struct {
            const char* pszName;
            LONG lBand;
            const char* pszText;
        } bands[] = {{"Top", 0, "Orders heading"}, {"Lines", 2, "Order line"}, {"End", 1, "Closing footer"}};
        for (const auto& b : bands) {
            JnPnlElem* pRegion = Add(m_pReport, 3, b.pszName);
            ASSERT_NE(pRegion, nullptr);
            ASSERT_TRUE(pRegion->fSetPropertyValue(84, b.lBand));
            ASSERT_TRUE(pRegion->fSetPropertyValue(73, static_cast<LONG>(600)));
            JnPnlElem* pText = Add(pRegion, 29, b.pszName);
            ASSERT_NE(pText, nullptr);
            ASSERT_TRUE(pText->fSetPropertyValue(5, b.pszText));
            if (b.lBand == 2) {
                ASSERT_NE(Add(pRegion, 101, "Logo"), nullptr);
            }
        }
        m_pView = std::make_unique<JnRptView>(m_pReport, m_pCanvas.get(), &m_editor);
        m_pView->SetHost(&m_editor);
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pCanvas.reset();
        m_pHost.reset();
        m_pParent.reset();
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName)
    {
        JnPnlElem* p = m_pReport->pkCreateElement(eType);
        if (!p) return nullptr;
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    static std::vector<std::string> Items(RyDialogDriver& d, int iId)
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.Count(iId); ++i) out.emplace_back(d.ItemText(iId, i).c_str());
        return out;
    }
    // The text of the document of the print order, as unrtf reads it.
    std::string DocumentText(const std::vector<std::string>& order, std::string* pRtf = nullptr)
    {
        RyRTFFile file;
        JnReportPreviewDialog::WriteDocument(m_pReport, order, file);
        const std::string strPath = m_files.File("preview.rtf");
        EXPECT_EQ(file.fWrite(strPath), 1);
        if (pRtf) *pRtf = file.sDocument();
        return TarnCommandOutput("unrtf --text '" + strPath + "' 2>/dev/null");
    }

    TempDir m_files;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<RyChildAppWindow> m_pHost;
    std::unique_ptr<RyChildAppWindow> m_pCanvas;
    JnWinDevEdit m_editor;
    std::unique_ptr<JnRptView> m_pView;
    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pReport = nullptr;
};

} // namespace

// Opened the first time the dialog lists the page break and each region with its kind, and
// prints every region, the detail five times; Add, Remove, Move and Amend change the print order
// with their buttons enabled as the selection allows; Close keeps the order for the next time.
TEST_F(ReportPreviewTest, TheListsStartFromTheRegionsAndTheLastPrintOrderComesBack)
{
    EXPECT_STREQ(pszPanelString(kPnlStrNewPage), "NEWPAGE");
    ScriptedUi ui;
    ui.Dialog(kDlgRptPreview, [&](RyDialogDriver& d) {
        EXPECT_EQ(std::string(d.Caption().c_str()), "Report Preview");
        EXPECT_EQ(Items(d, kCtlRptPrevAvailable),
                  (std::vector<std::string>{"NEWPAGE", "Top(Header)", "Lines(Detail)", "End(Footer)"}));
        EXPECT_EQ(Items(d, kCtlRptPrevPrintOrder), (std::vector<std::string>{"Top(1)", "Lines(5)", "End(1)"}));
        EXPECT_EQ(d.CurrentIndex(kCtlRptPrevAvailable), 0);
        EXPECT_EQ(d.CurrentIndex(kCtlRptPrevPrintOrder), 0);
        // The first entry: not the first to move up.
        EXPECT_TRUE(d.isEnabled(kCtlRptPrevAmend));
        EXPECT_FALSE(d.isEnabled(kCtlRptPrevMoveUp));
        EXPECT_TRUE(d.isEnabled(kCtlRptPrevMoveDown));
        EXPECT_TRUE(d.isEnabled(kCtlRptPrevRemove));
        EXPECT_TRUE(d.isEnabled(kCtlRptPrevPreview));
        // The page break is added as it stands and cannot be amended.
        d.Press(kCtlRptPrevAdd);
        EXPECT_EQ(Items(d, kCtlRptPrevPrintOrder),
                  (std::vector<std::string>{"Top(1)", "Lines(5)", "End(1)", "NEWPAGE"}));
        EXPECT_EQ(d.CurrentIndex(kCtlRptPrevPrintOrder), 3);
        EXPECT_FALSE(d.isEnabled(kCtlRptPrevAmend));
        EXPECT_FALSE(d.isEnabled(kCtlRptPrevMoveDown));
        // A detail is added five times, any other kind once.
        d.Choose(kCtlRptPrevAvailable, 2);
        d.Press(kCtlRptPrevAdd);
        d.Choose(kCtlRptPrevAvailable, 3);
        d.Press(kCtlRptPrevAdd);
        EXPECT_EQ(Items(d, kCtlRptPrevPrintOrder),
                  (std::vector<std::string>{"Top(1)", "Lines(5)", "End(1)", "NEWPAGE", "Lines(5)", "End(1)"}));
        // Moved up and down, selected where it goes.
        d.Choose(kCtlRptPrevPrintOrder, 4);
        d.Press(kCtlRptPrevMoveUp);
        EXPECT_EQ(d.CurrentIndex(kCtlRptPrevPrintOrder), 3);
        EXPECT_EQ(std::string(d.ItemText(kCtlRptPrevPrintOrder, 3).c_str()), "Lines(5)");
        d.Press(kCtlRptPrevMoveDown);
        EXPECT_EQ(std::string(d.ItemText(kCtlRptPrevPrintOrder, 4).c_str()), "Lines(5)");
        // Amending shows the name, not to be edited, and the count; the typed count replaces it.
        d.Choose(kCtlRptPrevPrintOrder, 1);
        ui.Dialog(kDlgRptPrintTimes, [](RyDialogDriver& t) {
            EXPECT_EQ(std::string(t.Caption().c_str()), "Region Print Number");
            EXPECT_EQ(std::string(t.Text(kCtlRptTimesRegion).c_str()), "Lines");
            EXPECT_FALSE(t.isEnabled(kCtlRptTimesRegion));
            EXPECT_EQ(std::string(t.Text(kCtlRptTimesCount).c_str()), "5");
            t.Type(kCtlRptTimesCount, "123");
            EXPECT_EQ(std::string(t.Text(kCtlRptTimesCount).c_str()), "12") << "two digits at most";
            t.Type(kCtlRptTimesCount, "3");
            t.Press(1);
        });
        d.Press(kCtlRptPrevAmend);
        EXPECT_EQ(std::string(d.ItemText(kCtlRptPrevPrintOrder, 1).c_str()), "Lines(3)");
        EXPECT_EQ(d.CurrentIndex(kCtlRptPrevPrintOrder), 1);
        // Cancelled, the count stays.
        ui.Dialog(kDlgRptPrintTimes, [](RyDialogDriver& t) {
            t.Type(kCtlRptTimesCount, "9");
            t.Press(2);
        });
        d.Press(kCtlRptPrevAmend);
        EXPECT_EQ(std::string(d.ItemText(kCtlRptPrevPrintOrder, 1).c_str()), "Lines(3)");
        // Removed: the first is selected.
        d.Choose(kCtlRptPrevPrintOrder, 5);
        d.Press(kCtlRptPrevRemove);
        EXPECT_EQ(d.Count(kCtlRptPrevPrintOrder), 5);
        EXPECT_EQ(d.CurrentIndex(kCtlRptPrevPrintOrder), 0);
        d.Press(2);
    });
    m_pView->ShowPreview();
    EXPECT_EQ(ui.Pending(), 0);
    const std::vector<std::string> kept{"Top(1)", "Lines(3)", "End(1)", "NEWPAGE", "Lines(5)"};
    EXPECT_EQ(m_pView->rkGetPreviewEntries(), kept);

    // Opened again: the last print order, not the default one; Escape closes and keeps it too.
    ui.Dialog(kDlgRptPreview, [&](RyDialogDriver& d) {
        EXPECT_EQ(Items(d, kCtlRptPrevPrintOrder), kept);
        EXPECT_EQ(d.Count(kCtlRptPrevAvailable), 4);
        // Emptied: nothing to remove, move or preview.
        while (d.Count(kCtlRptPrevPrintOrder) > 0) d.Press(kCtlRptPrevRemove);
        EXPECT_FALSE(d.isEnabled(kCtlRptPrevRemove));
        EXPECT_FALSE(d.isEnabled(kCtlRptPrevPreview));
        EXPECT_FALSE(d.isEnabled(kCtlRptPrevAmend));
        EXPECT_FALSE(d.isEnabled(kCtlRptPrevMoveUp));
        d.Escape();
    });
    m_pView->ShowPreview();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(m_pView->rkGetPreviewEntries().empty());
}

// The document prints the entries in order, each region as often as its count says; a count
// that is empty or 0, or a name no region has, prints nothing; page breaks make pages, blank
// ones when nothing else prints; a picture without a file prints a text in its place.
TEST_F(ReportPreviewTest, TheDocumentPrintsEachEntryItsCountOfTimesWithPageBreaks)
{
    std::string strRtf;
    std::string strText = DocumentText({"End(1)", "Top(2)", "NEWPAGE", "Lines(1)"}, &strRtf);
    const size_t iEnd = strText.find("Closing footer");
    const size_t iTop = strText.find("Orders heading");
    const size_t iLine = strText.find("Order line");
    ASSERT_NE(iEnd, std::string::npos) << strText;
    ASSERT_NE(iTop, std::string::npos) << strText;
    ASSERT_NE(iLine, std::string::npos) << strText;
    EXPECT_LT(iEnd, iTop);
    EXPECT_LT(iTop, iLine);
    EXPECT_EQ(Count(strText, "Orders heading"), 2u);
    EXPECT_EQ(Count(strText, "NO PICTURE NAME SPECIFIED"), 1u);
    EXPECT_EQ(Count(strRtf, "\\page"), 1u);

    const struct {
        std::vector<std::string> order;
        size_t nLines;
        size_t nPages;
    } cases[] = {
        {{"Lines()"}, 0, 0},
        {{"Lines(0)"}, 0, 0},
        {{"Lines(-2)"}, 0, 0},
        {{"lines(1)"}, 0, 0},
        {{"Lines(2)", "Nowhere(3)"}, 2, 0},
        {{"NEWPAGE", "NEWPAGE"}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.front());
        strText = DocumentText(c.order, &strRtf);
        EXPECT_EQ(Count(strText, "Order line"), c.nLines) << strText;
        EXPECT_EQ(Count(strText, "Orders heading"), 0u);
        EXPECT_EQ(Count(strRtf, "\\page"), c.nPages);
    }
}

// Preview writes the document into the private folder under a name made only of letters,
// digits, blanks, "-" and "_", opens it through the desktop without a shell, and says in the
// quoted sentence of string 10 when it cannot be opened; the dialog stays open.
TEST_F(ReportPreviewTest, PreviewWritesASafelyNamedFileAndWarnsWhenNoApplicationOpensIt)
{
    ASSERT_TRUE(m_pReport->fSetPropertyValue(5, "../x; rm -rf ~"));
    const std::string strNotice = pszPanelString(kPnlMsgCannotOpenPreview);
    ASSERT_EQ(strNotice.front(), '"');
    ASSERT_EQ(strNotice.back(), '"');
    RyString strProbe;
    ASSERT_TRUE(RyGetGuidTempFileName("probe", strProbe));
    const std::filesystem::path privateFolder = std::filesystem::path(strProbe.c_str()).parent_path();
    std::filesystem::remove(strProbe.c_str());

    ScriptedUi ui;
    std::string strWritten;
    ui.Dialog(kDlgRptPreview, [&](RyDialogDriver& d) {
        ui.Url("file://", 1);
        d.Press(kCtlRptPrevPreview);
        EXPECT_FALSE(d.isEnded());
        ui.Url("file://", 0);
        ui.Message(("\"Cannot open application to view file " + privateFolder.string() + "/").c_str(), 1);
        d.Press(kCtlRptPrevPreview);
        EXPECT_FALSE(d.isEnded()) << "the dialog stays open";
        auto* pDlg = dynamic_cast<JnReportPreviewDialog*>(d.Dialog());
        ASSERT_NE(pDlg, nullptr);
        strWritten = pDlg->rkGetWrittenPath();
        d.Press(2);
    });
    m_pView->ShowPreview();
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_FALSE(strWritten.empty());
    const std::filesystem::path written(strWritten);
    EXPECT_EQ(written.parent_path(), privateFolder);
    const std::string strFile = written.filename().string();
    EXPECT_EQ(strFile.substr(0, 14), "___x_ rm -rf _") << strFile;
    EXPECT_EQ(written.extension(), ".rtf");
    for (char c : written.stem().string())
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_') << strFile;
    const std::string strRtf = ReadFile(strWritten);
    EXPECT_EQ(strRtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(strRtf.find("Order line"), std::string::npos);
    EXPECT_TRUE(ui.processArguments.empty()) << "nothing else runs";
    bool fMessage = false;
    for (const std::string& str : ui.log)
        if (str.find("message box \"") == 0) {
            fMessage = true;
            EXPECT_NE(str.find("are correct.\"\" ("), std::string::npos) << "in its quotation marks: " << str;
            EXPECT_NE(str.find(strWritten + ". Check that application exists"), std::string::npos) << str;
        }
    EXPECT_TRUE(fMessage);
}

// Converted by LibreOffice, each page break gives a page more, blank ones too.
TEST_F(ReportPreviewTest, EachPageBreakGivesAPageMoreInLibreOffice)
{
    if (TarnCommandOutput("command -v soffice").empty()) GTEST_SKIP() << "soffice is not installed";
    const struct {
        std::vector<std::string> order;
        int iPages;
    } cases[] = {
        {{"Top(1)", "Lines(1)"}, 1},
        {{"Top(1)", "NEWPAGE", "Lines(1)"}, 2},
        {{"NEWPAGE", "NEWPAGE"}, 3},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iPages);
        RyRTFFile file;
        JnReportPreviewDialog::WriteDocument(m_pReport, c.order, file);
        const std::string strName = "pages" + std::to_string(i++);
        ASSERT_EQ(file.fWrite(m_files.File(strName + ".rtf")), 1);
        TarnCommandOutput("soffice -env:UserInstallation=file://" + m_files.File("lo-profile") +
                          " --headless --convert-to pdf --outdir '" + m_files.path() + "' '" +
                          m_files.File(strName + ".rtf") + "' >/dev/null 2>&1");
        const std::string strInfo = TarnCommandOutput("pdfinfo '" + m_files.File(strName + ".pdf") + "' 2>&1");
        const size_t iPages = strInfo.find("Pages:");
        ASSERT_NE(iPages, std::string::npos) << strInfo;
        EXPECT_EQ(std::stoi(strInfo.substr(iPages + 6)), c.iPages);
    }
}
