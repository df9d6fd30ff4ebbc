// A 5250 screen loop written by a user: in the workbench on a copy of the sample, the diagram
// editor of "Maintain Products" takes a new diagram, an Events Handler alone, through File >
// Import From File and
// the real file dialog; the model saved, the function generates in RPG and RPG IV, and each
// member passes our checker and its cross-check with the display file (the subfile declared).
// The picture shows the editor with the imported handler.
#include "program/tests/adeditor_walk.h"
#include "program/tests/sample_fixture.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "hostagent/check/hostfilecheck.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryguicore/rymodal.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"
#include "program/main/jnwinmdi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace adwalk;

// The new handler: on Enter the screen is read, each modified row takes the focus, the grid is
// cleared and a page appended, the selection's code protected, the focus put on its status
// and the product told of by a message with its parameter (the parameter table as the
// export writes it, before its statement); Exit leaves the panel.
const char kHandler[] = "\t\xAA+2 Events Handler\r\n"
                        "\t\t\xAA+3 Comment The screen loop written by hand\r\n"
                        "\t\t\xAA+3 Event Event: Enter\r\n"
                        "\t\t\t\xAA+4 Get\r\n"
                        "\t\t\t\xAA+4 For Each Modified Products<Product Code>\r\n"
                        "\t\t\t\t\xAA+5 Set Focus Products<Product Name>\r\n"
                        "\t\t\t\xAA+4 Clear Products<Product Code>\r\n"
                        "\t\t\t\xAA+4 For Page Products<Product Code>\r\n"
                        "\t\t\t\t\xAA+5 Append Products<Product Code>\r\n"
                        "\t\t\t\xAA+4 Set State Product Selection<Product Code>, Protect\r\n"
                        "\t\t\t\xAA+4 Set Focus Product Selection<Price Status>\r\n"
                        "%PARAMETERS%"
                        "\t\t\t\xAA+4 Dialog Message Message: Product not found\r\n"
                        "\t\t\t\xAA+4 Put\r\n"
                        "\t\t\xAA+3 Event Event: Exit\r\n"
                        "\t\t\t\xAA+4 Exit Panel\r\n";

// The lines of the text from the one that begins with strFirst up to the next that does not
// begin with a tab and "|" or "//" (a parameter table), without strFirst itself.
std::string TableAfter(const std::string& strText, const std::string& strFirst)
{
    size_t at = strText.find(strFirst);
    if (at == std::string::npos) return "";
    at += strFirst.size();
    std::string strTable;
    while (at < strText.size()) {
        const size_t iEnd = strText.find("\r\n", at);
        const std::string strLine = strText.substr(at, iEnd - at);
        const size_t iText = strLine.find_first_not_of('\t');
        if (iText == std::string::npos || (strLine[iText] != '|' && strLine.compare(iText, 2, "//") != 0)) break;
        // Two tabs deeper, as its statement stands two levels deeper.
        strTable += "\t\t" + strLine + "\r\n";
        at = iEnd + 2;
    }
    return strTable;
}

std::string Replaced(std::string str, const std::string& strFrom, const std::string& strTo)
{
    const size_t at = str.find(strFrom);
    if (at != std::string::npos) str.replace(at, strFrom.size(), strTo);
    return str;
}

class HostScreenLoopWalkTest : public SampleTest {
protected:
    std::string Source(const std::string& strFile) const { return ReadFileBytes(m_dir.File("src/" + strFile)); }
};
} // namespace

TEST_F(HostScreenLoopWalkTest, AHandlerImportedThroughTheMenuGeneratesCheckedMembersInBothDialects)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pFunction = pkFunction("Maintain Products");
    ASSERT_NE(pFunction, nullptr);
    // The text file: the function's diagram with the new handler in place of all it holds (the
    // sample's audit call is RPG source, which RPG IV would not take).
    const std::string strText = XMLExportAD(pFunction, nullptr, false).c_str();
    const size_t iHandler = strText.find("\t\xAA+2 ");
    const size_t iEnd = strText.rfind("@@");
    ASSERT_TRUE(iHandler != std::string::npos && iEnd != std::string::npos && iHandler < iEnd) << strText;
    const std::string strParameters = TableAfter(strText, "\xAA+2 Comment Tells about the product and audits it\r\n");
    ASSERT_NE(strParameters.find("// ?\?\?<Product Code>\tProducts<Product Code>"), std::string::npos) << strText;
    const std::string strFile = m_dir.File("screen loop.txt");
    const std::string strNew =
        strText.substr(0, iHandler) + Replaced(kHandler, "%PARAMETERS%", strParameters) + strText.substr(iEnd);
    WriteFileBytes(strFile, strNew);

    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Maintain Products");
    ASSERT_NE(pEditor, nullptr);
    auto& frame = *dynamic_cast<JnWinMDI*>(pApp->pkMainFrame);
    frame.MDIActivate(pEditor);
    QApplication::processEvents();

    // File > Import From File, the file's name typed into the real dialog; any other dialog
    // is recorded and closed.
    RyModalService* pBefore = RyGetModalService();
    RyInstallQtModalService();
    std::vector<std::string> others;
    QPointer<QFileDialog> pFirst;
    int fShown = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* pModal = QApplication::activeModalWidget();
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        if (pDialog && !pFirst) pFirst = pDialog;
        if (pDialog && pDialog == pFirst) {
            fShown = 1;
            auto* pName = pDialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(pName, nullptr);
            pName->setText(QString::fromStdString(strFile));
            static_cast<QDialog*>(pDialog)->accept();
        } else if (auto* pOther = qobject_cast<QDialog*>(pModal)) {
            others.push_back(pOther->metaObject()->className());
            pOther->reject();
        }
    });
    timer.start(20);
    const int32_t lErrors = pApp->pkErrStore->lGetError();
    Menu* pMenu = pEditor->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    MenuInitEvt init(pMenu);
    pEditor->Dispatch(init);
    EXPECT_TRUE(pMenu->Choose(kCmdImportFromFile));
    timer.stop();
    RySetModalService(pBefore);
    EXPECT_TRUE(fShown) << "the file dialog was shown";
    EXPECT_EQ(others, std::vector<std::string>{});
    EXPECT_EQ(pApp->pkErrStore->lGetError(), lErrors) << "last message " << pApp->pkErrStore->GetLastErrorId();
    // Every statement went in as written, the message with its parameter: the diagram's text
    // is the file's.
    EXPECT_EQ(std::string(XMLExportAD(pFunction, nullptr, false).c_str()), strNew);

    // The editor shows the new handler, in the text's order.
    Command(*pEditor, kCmdADDepthAll);
    const std::vector<std::string> lines = Lines(*pEditor);
    std::string strAll;
    for (const std::string& s : lines) strAll += s + "\n";
    int iAt = -1;
    for (const char* psz :
         {"Events Handler", "The screen loop written by hand", "Event Event: Enter", "Get",
          "For Each Modified Products<Product Code>", "Set Focus Products<Product Name>",
          "Clear Products<Product Code>", "For Page Products<Product Code>", "Append Products<Product Code>",
          "Set State Product Selection<Product Code>, Protect", "Set Focus Product Selection<Price Status>",
          "Dialog Message Message: Product not found", "Put", "Event Event: Exit", "Exit Panel"}) {
        auto it = std::find_if(lines.begin() + (iAt + 1), lines.end(),
                               [&](const std::string& s) { return s.substr(s.find(' ') + 1) == psz; });
        ASSERT_NE(it, lines.end()) << psz << "\n" << strAll;
        iAt = static_cast<int>(it - lines.begin());
    }
    EXPECT_EQ(strAll.find("IMPORT ERROR"), std::string::npos) << strAll;
    for (const char* psz : {"For Each Selected", "API Call"})
        EXPECT_EQ(strAll.find(psz), std::string::npos) << "the old diagram is gone\n" << strAll;
    // The handler at the top of the window.
    const int iTop = static_cast<int>(
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& s) { return s.substr(s.find(' ') + 1) == "Events Handler"; }) -
        lines.begin());
    SelectLine(*pEditor, iTop);
    pEditor->ChangeSize(Dimension(640, 560));
    pEditor->rkGetBox().pkList()->SetTopIndex(iTop);
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    EXPECT_TRUE(pEditor->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/host-screen-loop.png")));
    EXPECT_TRUE(pApp->pkLocalMdl->fSave(0, 0));

    // Both dialects from the saved diagram, each with its display file.
    JnObj* pPanel = nullptr;
    for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
        if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), "Product Screen") == 0) pPanel = p;
    ASSERT_NE(pPanel, nullptr);
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV ? "RPG IV" : "RPG");
        JnGnrNewRun();
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pFunction);
        else
            pGen = std::make_unique<JnRPGGenerator>(pFunction);
        ASSERT_FALSE(pGen->fCannotGenerate());
        EXPECT_EQ(pGen->Generate(), 1);
        const std::string strMember = ReadFileBytes(pGen->pszGetOutputPath());
        ASSERT_FALSE(strMember.empty()) << pGen->pszGetOutputPath();
        for (const char* psz :
             {"For Each Modified Products<Product Code>", "Clear Products<Product Code>",
              "Set Focus Product Selection<Price Status>", "Dialog Message Message: Product not found"})
            EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
        EXPECT_EQ(strMember.find("BLD-1950"), std::string::npos) << strMember;
        // The message's parameter goes to the host in its parameter structure.
        EXPECT_NE(strMember.find("MDZ1"), std::string::npos) << strMember;
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV, "MNTPRD"), std::vector<std::string>{}) << strMember;
        JnDDSPnlGenerator dds(pPanel, pGen->pkGetDevFiles());
        EXPECT_EQ(dds.Generate(), 1);
        const std::string strDisplay = ReadFileBytes(dds.pszGetOutputPath());
        ASSERT_FALSE(strDisplay.empty()) << dds.pszGetOutputPath();
        EXPECT_EQ(CheckDdsSource(strDisplay, kDdsDeviceFile), std::vector<std::string>{}) << strDisplay;
        EXPECT_EQ(CheckRpgDeviceFiles(strMember, fRPGIV, {strDisplay, "     A          R PRDAUDR\n"}),
                  std::vector<std::string>{})
            << strMember;
        EXPECT_NE(strMember.find(fRPGIV ? "SFILE(" : "KSFILE"), std::string::npos) << strMember;
    }
    pApp->ExitInstance();
}
