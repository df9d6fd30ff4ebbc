// The narrative editor: one window per object, the text it shows and stores, and its
// printout, saved first when changed.
#include "program/tests/programfixture.h"

#include "program/main/jnnarrative.h"
#include "program/main/jnwinmdi.h"
#include "platform/ryutil/rydefault.h"
#include "repository/utils/rycallbacks.h"
#include "platform/rygui/rycontrol.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/jnprinter.h"

#include "testsupport/commandoutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {
// Drives the editor through the opened program's callbacks on the entity Customer and checks it at
// three points: the window's edit, the text stored under LP_NARRATIVE and the printed PDF. SetUp
// must run first, since it points the frame's printer at a PDF in the test's own folder. The
// printing tests then call PrintView and read that file back with pdftotext and pdfinfo, so both
// tools must be installed.
class NarrativeTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function; without this check the
        // lines below would use a frame that may not exist.
        if (HasFatalFailure()) return;
        strPdf = m_dir.File("narrative.pdf");
        frame().pkPrinter()->SetDevice(("PDF,pdf," + strPdf).c_str(), 9, DMORIENT_PORTRAIT);
    }
    static JnObj* Customer() { return pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0); }
    static std::string Text(JnObj* pObj)
    {
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_NARRATIVE, 0));
        return pText ? pText.get() : "<none>";
    }
    // Types into the window's edit as the user does.
    static void Type(JnNarrative* pWindow, const char* pszText) { RyTypeText(pWindow->Edit().Handle(), pszText); }
    std::string strPdf;
};
} // namespace

TEST_F(NarrativeTest, AnObjectHasOneNarrativeWindowWhichShowsItsText)
{
    JnObj* pCustomer = Customer();
    ASSERT_NE(pCustomer, nullptr);
    RyString strText = "Who buys.";
    ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, strText, strText.GetLength()));
    auto* pFirst = dynamic_cast<JnNarrative*>(m_pApp->pkCallbacks->pkCreateNarrative(pCustomer));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->Edit().GetText(), "Who buys.");
    EXPECT_EQ(pFirst->GetCaption(), "Narrative: Customer");
    // Pointer equality shows that the second request returns the window already open instead of
    // making another.
    EXPECT_EQ(m_pApp->pkCallbacks->pkCreateNarrative(pCustomer), pFirst);
    EXPECT_EQ(m_pApp->pkCallbacks->pkCreateNarrative(nullptr), nullptr);
    // The source code object window opens only on source code and messages.
    EXPECT_EQ(m_pApp->pkCallbacks->pkCreateSourceEditor(pCustomer), nullptr);
}

TEST_F(NarrativeTest, PrintingSavesAChangedNarrativeFirstAndPrintsEveryLine)
{
    JnObj* pCustomer = Customer();
    ASSERT_NE(pCustomer, nullptr);
    auto* pWindow = dynamic_cast<JnNarrative*>(m_pApp->pkCallbacks->pkCreateNarrative(pCustomer));
    ASSERT_NE(pWindow, nullptr);
    Type(pWindow, "A customer places orders.\r\n\tTabbed line\r\nLast line without an end");
    EXPECT_TRUE(pWindow->fHasBeenChanged());
    // Nothing saves between the typing and this call, so the stored text checked below can only
    // come from the print itself.
    pWindow->PrintView();
    EXPECT_FALSE(pWindow->fHasBeenChanged());
    EXPECT_EQ(Text(pCustomer), "A customer places orders.\r\n\tTabbed line\r\nLast line without an end");
    std::string strText = TarnCommandOutput("pdftotext -layout '" + strPdf + "' -");
    EXPECT_NE(strText.find("A customer places orders."), std::string::npos) << strText;
    EXPECT_NE(strText.find("Tabbed line"), std::string::npos);
    EXPECT_NE(strText.find("Last line without an end"), std::string::npos);
    EXPECT_NE(TarnCommandOutput("pdfinfo '" + strPdf + "'").find("Title:           QZ Tarn Narrative Report"),
              std::string::npos);
    std::ifstream in(strPdf, std::ios::binary);
    std::ofstream out(TarnPictureDir() + "/narrative.pdf", std::ios::binary);
    out << in.rdbuf();
}

TEST_F(NarrativeTest, AFinalLineEndPrintsOneEmptyLineMore)
{
    JnObj* pCustomer = Customer();
    ASSERT_NE(pCustomer, nullptr);
    auto* pWindow = dynamic_cast<JnNarrative*>(m_pApp->pkCallbacks->pkCreateNarrative(pCustomer));
    ASSERT_NE(pWindow, nullptr);
    // The lines that fit the first page: the text of that many lines fills it, and a final
    // line end then needs a second page.
    int iLines = 0;
    {
        // The probe prints on the frame's own printer, so its page holds as many lines as the
        // narrative's will. The inner block ends it before PrintView needs the printer.
        RyPrinter probe(nullptr, frame().pkPrinter(), RyPrinter::Narrative, nullptr);
        ASSERT_TRUE(probe.StartDocument("Probe"));
        for (;;) {
            int y = probe.iGetLinePosition();
            probe.PrintLine("x", "");
            // The position falls back only when a line has gone to a new page, so that line is not
            // counted.
            if (probe.iGetLinePosition() < y) break;
            ++iLines;
            // Ends the test if the position never falls back, which would otherwise loop forever.
            ASSERT_LT(iLines, 1000);
        }
    }
    ASSERT_GT(iLines, 2);
    std::string strLines;
    // If 60 lines fit, this makes 59 and "last" is the 60th: one page. A line end after "last"
    // adds an empty 61st line, hence the second page.
    for (int i = 0; i < iLines - 1; ++i) strLines += "line\r\n";
    struct Case {
        std::string strText;
        const char* pszPages;
    } cases[] = {
        {strLines + "last", "Pages:           1"},
        {strLines + "last\r\n", "Pages:           2"},
    };
    for (const Case& c : cases) {
        pWindow->Edit().SetText(c.strText.c_str());
        RyString strText = c.strText;
        // Edit and stored text are made equal, so the page count does not depend on which of them
        // is printed.
        ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, strText, strText.GetLength()));
        pWindow->PrintView();
        EXPECT_NE(TarnCommandOutput("pdfinfo '" + strPdf + "'").find(c.pszPages), std::string::npos) << c.pszPages;
    }
}
