// The generate-and-build list on a copy of the bundled sample, opened by its key from the
// object browser, as the user opens it, its list expanded, with a picture of it.
#include "program/tests/sample_fixture.h"

#include "hostagent/check/hostfilecheck.h"

#include "program/gen/dbgen/odbcsche/ryodbcsche.h"
#include "program/genui/jngenstatwin.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "program/tests/cssyntax.h"
#include "program/tests/fakeodbc.h"
#include "program/tests/javasyntax.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/generate.h"
#include "resources/ids/ui/genlist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {
class GenListSampleTest : public SampleTest {};

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : level) names.push_back(p->pszGetName());
    return names;
}

// The error lines of the message log, each its id and text.
std::vector<std::string> StoredErrors(JnProgramApp& app)
{
    std::vector<std::string> errors;
    RyErrStore* pStore = app.pkErrStore;
    for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
        if (!p) continue;
        if (!p->fIsWarningOrInformation()) errors.push_back(std::string(p->pszGetIdText()) + " " + p->pszGetText());
        delete p;
    }
    pStore->EndIO();
    return errors;
}

// Ctrl+G pressed in the object browser of the started program; the generation list it opened,
// null when none.
JnWinGenList* pkCtrlGInTheBrowser(JnWinMDIBase* pFrame)
{
    JnWinObjectBrowser* pBrowser = nullptr;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pB = dynamic_cast<JnWinObjectBrowser*>(p); pB && !p->fIsClosed()) pBrowser = pB;
    if (!pBrowser) return nullptr;
    pBrowser->Handle()->activateWindow();
    pBrowser->CanvasHandle()->setFocus();
    QApplication::processEvents();
    QWidget* pTarget = QApplication::focusWidget() ? QApplication::focusWidget() : pBrowser->Handle();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier, QStringLiteral("\x07"));
    QApplication::sendEvent(pTarget, &press);
    QApplication::processEvents();
    JnWinGenList* pList = nullptr;
    for (JnWinMDIChild* p : pFrame->rkGetChildWindows())
        if (auto* pL = dynamic_cast<JnWinGenList*>(p)) pList = pL;
    return pList;
}

// The entry of "Order Entry" whose text begins with the prefix, the list expanded; null when
// there is none.
JnGenTreeBoxEntry* pkFindEntry(JnWinGenList* pList, const char* pszPrefix)
{
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    if (!pOrderEntry) return nullptr;
    if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strncmp(p->pszGetName(), pszPrefix, std::strlen(pszPrefix)) == 0)
            return static_cast<JnGenTreeBoxEntry*>(p);
    return nullptr;
}

// Generate on the one entry of "Order Entry" whose text begins with the prefix, confirmed; the
// status window says "Success". The entry afterwards, null when it is gone.
// The menu's Generate on the entry alone, asked once: whether it finished with success.
int fGenerate(ScriptedUi& ui, JnWinGenList* pList, JnBoxEntry* pEntry)
{
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pEntry);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pEntry);
    Menu* pMenu = pList->GetMenu();
    EXPECT_NE(pMenu, nullptr);
    if (!pMenu) return 0;
    pList->ReInitMenu();
    EXPECT_TRUE(pMenu->isEnabled(kCmdGenListGenerate));
    ui.Message("1 object(s) will be generated.", IDYES);
    MenuCommandEvt generate(kCmdGenListGenerate, 0);
    pList->Dispatch(generate);
    EXPECT_EQ(ui.Pending(), 0);
    JnGenStatWin* pWin = pkGetGenStatWin();
    EXPECT_NE(pWin, nullptr);
    if (!pWin) return 0;
    EXPECT_TRUE(pWin->m_fFinished);
    Control* pStatus = pWin->GetControl(kCtlGenStatusText);
    EXPECT_NE(pStatus, nullptr);
    const std::string strStatus = pStatus ? pStatus->GetText().c_str() : "";
    EXPECT_EQ(strStatus, "Success");
    return strStatus == "Success";
}

JnGenTreeBoxEntry* pkGenerateEntry(ScriptedUi& ui, JnWinGenList* pList, const char* pszPrefix)
{
    JnGenTreeBoxEntry* pEntry = pkFindEntry(pList, pszPrefix);
    EXPECT_NE(pEntry, nullptr) << pszPrefix;
    if (!pEntry || !fGenerate(ui, pList, pEntry)) return nullptr;
    return pkFindEntry(pList, pszPrefix);
}
} // namespace

TEST_F(GenListSampleTest, CtrlGInTheBrowserOpensTheListOfTheSamplesGeneratableObjects)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinGenList* pList = pkCtrlGInTheBrowser(pFrame);
    ASSERT_NE(pList, nullptr);
    // The sample's list is at the top; below it its generatable functions.
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr) << ::testing::PrintToString(Names(pList->rkGetTreeBox().rkGetTree()));
    pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    const std::vector<std::string> members = Names(pOrderEntry->rkGetNextLevel());
    // Each with its language.
    for (const char* psz : {"Customer", "Customer Totals (ODBC)", "Order Summary (WinC)"})
        EXPECT_NE(std::find(members.begin(), members.end(), psz), members.end())
            << psz << " in " << ::testing::PrintToString(members);
    QApplication::processEvents();
    EXPECT_TRUE(pList->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/generate-list.png")));
    pApp->ExitInstance();
}

TEST_F(GenListSampleTest, GenerateOnTheSamplesDatabaseMemberFinishesWithSuccessAndMarksItGenerated)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinGenList* pList = OpenGenListByCommand(pFrame);
    ASSERT_NE(pList, nullptr);
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    JnGenTreeBoxEntry* pTotals = nullptr;
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strcmp(p->pszGetName(), "Customer Totals (ODBC)") == 0) pTotals = static_cast<JnGenTreeBoxEntry*>(p);
    ASSERT_NE(pTotals, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pTotals);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pTotals);
    // The menu's Generate, enabled for the selection, asks once.
    Menu* pMenu = pList->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    pList->ReInitMenu();
    EXPECT_TRUE(pMenu->isEnabled(kCmdGenListGenerate));
    ui.Message("1 object(s) will be generated.", IDYES);
    MenuCommandEvt generate(kCmdGenListGenerate, 0);
    pList->Dispatch(generate);
    EXPECT_EQ(ui.Pending(), 0);
    JnGenStatWin* pWin = pkGetGenStatWin();
    ASSERT_NE(pWin, nullptr);
    EXPECT_TRUE(pWin->m_fFinished);
    Control* pStatus = pWin->GetControl(kCtlGenStatusText);
    ASSERT_NE(pStatus, nullptr);
    EXPECT_EQ(std::string(pStatus->GetText().c_str()), "Success");
    // The entry shows its source with its date, and its membership is Generated.
    pTotals = nullptr;
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strncmp(p->pszGetName(), "Customer Totals (ODBC) ", 23) == 0)
            pTotals = static_cast<JnGenTreeBoxEntry*>(p);
    ASSERT_NE(pTotals, nullptr);
    EXPECT_NE(std::string(pTotals->pszGetName()).find("src/odbc/"), std::string::npos) << pTotals->pszGetName();
    EXPECT_EQ(pTotals->iGetStatusIcon(), 60);
    CloseGenStatus();
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-generated.png"));
    pApp->ExitInstance();
}

TEST_F(GenListSampleTest, GenerateOnTheSamplesCSharpFunctionWritesItInItsPackagesFolders)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The entry shows the function file in the package's folders with its date, and its
    // membership is Generated.
    JnGenTreeBoxEntry* pQuote = pkGenerateEntry(ui, pList, "Quote Order (C#)");
    ASSERT_NE(pQuote, nullptr);
    EXPECT_NE(std::string(pQuote->pszGetName()).find("src/csharp/Src/Orders/Client/QuoteOrder_RyFnc.cs"),
              std::string::npos)
        << pQuote->pszGetName();
    EXPECT_EQ(pQuote->iGetStatusIcon(), 60);
    // The order line's variables: the inputs and the output in their groups' files, the
    // local structure, array (its three elements) and state, and the breaks' four occurrences.
    const std::string strFolder = m_dir.File("src/csharp/Src/Orders/Client");
    const std::string strFnc = ReadFileBytes(strFolder + "/QuoteOrder_RyFnc.cs");
    const std::string strIn = ReadFileBytes(strFolder + "/QuoteOrder_RyIn.cs");
    const std::string strOut = ReadFileBytes(strFolder + "/QuoteOrder_RyOut.cs");
    for (const auto& [pFile, pszPart] :
         {std::pair{&strIn, "// Quantity Variable\n"}, std::pair{&strIn, "// Unit Price Variable\n"},
          std::pair{&strOut, "Line Amount Variable\n"}, std::pair{&strFnc, "// Quote Work Variable\n"},
          std::pair{&strFnc, "// Initialize RyStructuredFldX "}, std::pair{&strFnc, " = new RyFixedDecFld[3];\n"},
          std::pair{&strFnc, "[2] = new RyFixedDecFld(RyField.LOCAL, 7, 2, "}, std::pair{&strFnc, "/* Price Kind */\n"},
          std::pair{&strFnc, " = new RyVariableX[4];\n"}})
        EXPECT_NE(pFile->find(pszPart), std::string::npos) << pszPart << "\n" << *pFile;
    EXPECT_EQ((strFnc + strIn + strOut).find("E* "), std::string::npos) << strFnc;
    if (fHaveCSharpCompiler()) {
        // With the parameter classes of the functions it calls, which it wrote.
        const std::string strPriceLine = m_dir.File("src/csharp/Src/ORDERS/PriceLine");
        const CSharpSyntaxResult result = CheckCSharpSyntax(
            {strFolder + "/QuoteOrder_RyFnc.cs", strFolder + "/QuoteOrder_RyIn.cs", strFolder + "/QuoteOrder_RyOut.cs",
             strFolder + "/QuoteLine_RyIn.cs", strFolder + "/QuoteLine_RyOut.cs", strPriceLine + "_RyIn.cs",
             strPriceLine + "_RyOut.cs"});
        EXPECT_TRUE(result.ok()) << result.strOutput;
    }
    CloseGenStatus();
    // Tall enough to show the entry under its list.
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-csharp.png"));
    pApp->ExitInstance();
}

// The C# panel function: its code-behind, XAML, resource dictionary, message texts and
// pictures, its entry marked Generated.
TEST_F(GenListSampleTest, GenerateOnTheSamplesCSharpPanelFunctionWritesItsPanelFiles)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pBrowse = pkGenerateEntry(ui, pList, "Browse Customers (C#)");
    ASSERT_NE(pBrowse, nullptr);
    EXPECT_NE(std::string(pBrowse->pszGetName()).find("src/csharp/Src/Orders/Client/BrowseCustomers_RyPnl.xaml.cs"),
              std::string::npos)
        << pBrowse->pszGetName();
    EXPECT_EQ(pBrowse->iGetStatusIcon(), 60) << pBrowse->pszGetName();
    const std::string strFolder = m_dir.File("src/csharp/Src/Orders/Client/");
    const std::string strDictionary = m_dir.File("src/csharp/ResourceDictionary/US1/");
    for (const std::string& strFile :
         {strFolder + "BrowseCustomers_RyPnl.xaml.cs", strFolder + "BrowseCustomers_RyPnl.xaml",
          strFolder + "BrowseCustomers.restext", strDictionary + "Orders/Client/BrowseCustomers_RyPnl.xaml",
          strDictionary + "Orders/Client/BrowseCustomers.restext", m_dir.File("src/csharp/Src/Images/order.ico"),
          m_dir.File("src/csharp/Src/Images/save.bmp"), strDictionary + "Images.US1/order.ico",
          strDictionary + "Images.US1/save.bmp"})
        EXPECT_TRUE(std::filesystem::exists(strFile)) << strFile;
    const std::string strCode = ReadFileBytes(strFolder + "BrowseCustomers_RyPnl.xaml.cs");
    EXPECT_NE(strCode.find("public partial class BrowseCustomers_RyPnl : RyPanel\n"), std::string::npos) << strCode;
    EXPECT_EQ(strCode.find("E* "), std::string::npos) << strCode;
    CloseGenStatus();
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-csharp-panel.png"));
    pApp->ExitInstance();
}

TEST_F(GenListSampleTest, GenerateOnTheSamplesJavaFunctionWritesItInItsPackagesFoldersAndItCompiles)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = pkCtrlGInTheBrowser(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pCheck = pkGenerateEntry(ui, pList, "Check Stock (Java)");
    ASSERT_NE(pCheck, nullptr);
    // The entry shows the function file in the package's folders with its date, and its
    // membership is Generated.
    const std::string strEntry = pCheck->pszGetName();
    const char* const pszFile = "src/java/Src/Orders/Client/CheckStock_RyFnc.java";
    const size_t iAt = strEntry.find(pszFile);
    ASSERT_NE(iAt, std::string::npos) << strEntry;
    EXPECT_GT(strEntry.size(), iAt + std::strlen(pszFile) + 2) << "no date in " << strEntry;
    EXPECT_EQ(pCheck->iGetStatusIcon(), 60);
    // The order line's variables, in their groups' files, and javac takes the three files.
    const std::string strFolder = m_dir.File("src/java/Src/Orders/Client");
    const std::string strFnc = ReadFileBytes(strFolder + "/CheckStock_RyFnc.java");
    const std::string strIn = ReadFileBytes(strFolder + "/CheckStock_RyIn.java");
    const std::string strOut = ReadFileBytes(strFolder + "/CheckStock_RyOut.java");
    for (const auto& [pFile, pszPart] :
         {std::pair{&strFnc, "package Orders.Client;\n"}, std::pair{&strIn, "// Quantity Variable\n"},
          std::pair{&strIn, "// Unit Price Variable\n"}, std::pair{&strOut, "// Output/Line Amount Variable\n"},
          std::pair{&strFnc, "// Quote Work Variable\n"}, std::pair{&strFnc, " = new RyFixedDecFld[3];\n"}})
        EXPECT_NE(pFile->find(pszPart), std::string::npos) << pszPart << "\n" << *pFile;
    // The calls of Stock Line and Price Line, the source code object with its import and the
    // Go Sub; the output Line Amount is named by its class beside Price Line's.
    for (const char* pszPart :
         {"\"Orders.Client.StockLine_RyFnc\",\"Internal\", \"Java\"", "PriceLine_RyFnc\",\"Internal\", \"WinC\"",
          "\nimport java.text.*;\n", "    NumberFormat.getInstance();\n", "        RySbr_CheckStock1();\n",
          "    void RySbr_CheckStock1()\n"})
        EXPECT_EQ(iCount(strFnc, pszPart), 1) << pszPart << "\n" << strFnc;
    EXPECT_EQ((strFnc + strIn + strOut).find("E* "), std::string::npos) << strFnc;
    const JavaSyntaxResult result =
        CheckJavaSyntax({strFolder + "/CheckStock_RyFnc.java", strFolder + "/CheckStock_RyIn.java",
                         strFolder + "/CheckStock_RyOut.java"});
    EXPECT_TRUE(result.ok()) << result.strOutput;
    CloseGenStatus();
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-java.png"));
    pApp->ExitInstance();
}

// The Java panel function: its function file with the panel class, the panel and message
// resource files, which java.util.Properties reads, and the launch page, which xmllint reads;
// the three Java files compile.
TEST_F(GenListSampleTest, GenerateOnTheSamplesJavaPanelFunctionWritesItsPanelFilesAndItCompiles)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pShow = pkGenerateEntry(ui, pList, "Show Order (Java)");
    ASSERT_NE(pShow, nullptr);
    EXPECT_NE(std::string(pShow->pszGetName()).find("src/java/Src/Orders/Client/ShowOrder_RyFnc.java"),
              std::string::npos)
        << pShow->pszGetName();
    EXPECT_EQ(pShow->iGetStatusIcon(), 60) << pShow->pszGetName();
    const std::string strFolder = m_dir.File("src/java/Src/Orders/Client/");
    const std::string strRes = m_dir.File("src/java/Src/Res/Orders/Client/");
    const std::string strPage = m_dir.File("src/java/Bld/ShowOrder.html");
    for (const std::string& strFile :
         {strFolder + "ShowOrder_RyFnc.java", strFolder + "ShowOrder_RyIn.java", strFolder + "ShowOrder_RyOut.java",
          strRes + "ShowOrder.panelresource", strRes + "ShowOrder.resource", strPage})
        EXPECT_TRUE(std::filesystem::exists(strFile)) << strFile;
    const std::string strCode = ReadFileBytes(strFolder + "ShowOrder_RyFnc.java");
    // The status's three values as radio buttons in one group, the grid's headings, the key,
    // the two states by resource id and the status bar's message by its key.
    for (const auto& [pszPart, n] :
         {std::pair{"    final class ShowOrder_RyPnl extends RyPanel\n", 1},
          std::pair{"= (RyRadiobuttonData)bindControl(", 3}, std::pair{".addValuePair(getProperty(\"", 3},
          std::pair{"        RyColumnHeadingData m_RyColumnHeadingData", 2},
          std::pair{"getPanelData().registerKeyboardEvent(\"F3\", ", 1},
          std::pair{"getPanelData().registerLogicalEvent(", 2}, std::pair{".startFocusProcess();\n", 2}})
        EXPECT_EQ(iCount(strCode, pszPart), n) << pszPart << "\n" << strCode;
    EXPECT_GE(iCount(strCode, ".setState("), 2) << strCode;
    EXPECT_EQ(strCode.find("E* "), std::string::npos) << strCode;
    const JavaSyntaxResult result = CheckJavaSyntax(
        {strFolder + "ShowOrder_RyFnc.java", strFolder + "ShowOrder_RyIn.java", strFolder + "ShowOrder_RyOut.java"});
    EXPECT_TRUE(result.ok()) << result.strOutput;
    // The status's values are read by the keys the class asks for.
    const std::string strPanelRes = ReadFileBytes(strRes + "ShowOrder.panelresource");
    for (const char* pszValue : {".Open.Value=", ".Shipped.Value=", ".Closed.Value="})
        EXPECT_EQ(iCount(strPanelRes, pszValue), 2) << pszValue << "\n" << strPanelRes;
    for (const char* pszType : {".Type=Grid\n", ".Type=Toolbarbutton\n", ".Type=Statusbar\n", ".Type=Menubar\n"})
        EXPECT_EQ(iCount(strPanelRes, pszType), 1) << pszType;
    for (const std::string& strFile : {strRes + "ShowOrder.panelresource", strRes + "ShowOrder.resource"}) {
        const std::string strDump = TarnCommandOutput(std::string(TARN_JAVA) + " -cp '" + TARN_PROPSDUMP_DIR +
                                                      "' PropsDump '" + strFile + "' 2>&1");
        EXPECT_EQ(strDump.find("Exception"), std::string::npos) << strDump;
        EXPECT_FALSE(strDump.empty()) << strFile;
    }
    EXPECT_NE(ReadFileBytes(strRes + "ShowOrder.resource").find("\nString.100=Order {0} has no lines\n"),
              std::string::npos)
        << ReadFileBytes(strRes + "ShowOrder.resource");
    const std::string strHtml = ReadFileBytes(strPage);
    EXPECT_NE(strHtml.find("VALUE =\"Orders.Client.ShowOrder\">"), std::string::npos) << strHtml;
    EXPECT_EQ(TarnCommandOutput("xmllint --html --noout '" + strPage + "' 2>&1; echo rc=$?"), "rc=0\n");
    CloseGenStatus();
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-java-panel.png"));
    pApp->ExitInstance();
}

TEST_F(GenListSampleTest, GenerateOnTheSamplesEjbConnectorPackageWritesItsConnector)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = pkCtrlGInTheBrowser(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pPackage = pkGenerateEntry(ui, pList, "Order Services (Java)");
    ASSERT_NE(pPackage, nullptr);
    // The entry shows the package's EJB descriptor with its date.
    EXPECT_NE(std::string(pPackage->pszGetName()).find("src/java/Src/Order_ServicesJar.xml ("), std::string::npos)
        << pPackage->pszGetName();
    // The method without its function is reported once; the other's files are written.
    EXPECT_EQ(CountStoredMessages(*pApp, "Method 'ReserveStock' is not implemented by a Tarn function"), 1);
    const std::string strSrc = m_dir.File("src/java/Src");
    for (const char* psz : {"Order_Services/In_CheckStock.java", "Order_Services/Out_CheckStock.java",
                            "Order_Services/StockServiceRemote.java", "Order_Services/StockServiceBean.java",
                            "Order_ServicesJar.xml", "Order_ServicesWar.xml", "CheckStock.jsp"})
        EXPECT_TRUE(std::filesystem::exists(strSrc + "/" + psz)) << psz;
    EXPECT_FALSE(std::filesystem::exists(strSrc + "/Order_Services/In_ReserveStock.java"));
    CloseGenStatus();
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-connector.png"));
    pApp->ExitInstance();
}

TEST_F(GenListSampleTest, GenerateOnTheSamplesRpgFunctionWritesItsMemberAndMarksItGenerated)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The entry shows the member with its date, and its membership is Generated.
    JnGenTreeBoxEntry* pCheck = pkGenerateEntry(ui, pList, "Price Check (RPG400)");
    ASSERT_NE(pCheck, nullptr);
    const std::string strEntry = pCheck->pszGetName();
    const size_t iAt = strEntry.find("src/rpg400/PRCCHK.rpg");
    ASSERT_NE(iAt, std::string::npos) << strEntry;
    EXPECT_GT(strEntry.size(), iAt + std::strlen("src/rpg400/PRCCHK.rpg") + 2) << "no date in " << strEntry;
    EXPECT_EQ(pCheck->iGetStatusIcon(), 60);
    // The member is one our checker of RPG sources accepts, headed by its text.
    const std::string strMember =
        ReadFileBytes((std::filesystem::path(Model()).parent_path() / "src/rpg400/PRCCHK.rpg").string());
    EXPECT_EQ(strMember.rfind("     Z* TEXT('Price Check')\n", 0), 0u) << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    // The calculations of its diagram, from the first calculation line, are the golden file.
    const size_t iBody = strMember.find("\n     C");
    ASSERT_NE(iBody, std::string::npos) << strMember;
    const std::string strBody = strMember.substr(iBody + 1);
    const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/prcchk-body.rpg";
    if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, strBody);
    EXPECT_EQ(strBody, ReadFileBytes(strGolden));
    CloseGenStatus();
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-rpg.png"));
    pApp->ExitInstance();
}

TEST_F(GenListSampleTest, GenerateOnTheSamplesScreenFunctionWritesItsMemberDisplayFileAndPanelGroup)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The entry shows the member with its date, and its membership is Generated.
    JnGenTreeBoxEntry* pMaintain = pkGenerateEntry(ui, pList, "Maintain Products (RPG400)");
    ASSERT_NE(pMaintain, nullptr);
    const std::string strEntry = pMaintain->pszGetName();
    const size_t iAt = strEntry.find("src/rpg400/MNTPRD.rpg");
    ASSERT_NE(iAt, std::string::npos) << strEntry;
    EXPECT_GT(strEntry.size(), iAt + std::strlen("src/rpg400/MNTPRD.rpg") + 2) << "no date in " << strEntry;
    EXPECT_EQ(pMaintain->iGetStatusIcon(), 60);
    // Beside the member its display file and the screen's panel group, which our checkers
    // accept.
    const std::filesystem::path src = std::filesystem::path(Model()).parent_path() / "src";
    int nDisplays = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(src / "rpg400dsp", ec)) {
        const std::string strDisplay = ReadFileBytes(e.path().string());
        EXPECT_EQ(CheckDdsSource(strDisplay, kDdsDeviceFile), std::vector<std::string>()) << strDisplay;
        nDisplays += strDisplay.find("Maintain Products.Product Screen") != std::string::npos;
    }
    EXPECT_EQ(nDisplays, 1);
    EXPECT_EQ(CheckUimSource(ReadFileBytes((src / "uimtopic/ORDHLPPN.UIM").string())), std::vector<std::string>());
    CloseGenStatus();
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-5250.png"));
    pApp->ExitInstance();
}

// The sample's COM wrapper list "Shapes": the package the component import made of the type
// library "Shapes" is generated from the list opened by Ctrl+G in the browser; both wrapper
// files are written, and the list shows them with their dates.
TEST_F(GenListSampleTest, GenerateOnTheSamplesComWrapperListWritesTheHeaderAndSourceWithTheirDates)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinGenList* pList = pkCtrlGInTheBrowser(pFrame);
    ASSERT_NE(pList, nullptr);
    auto Shapes = [&]() -> JnBoxEntry* {
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Shapes") == 0) return p;
        return nullptr;
    };
    JnBoxEntry* pShapes = Shapes();
    ASSERT_NE(pShapes, nullptr) << ::testing::PrintToString(Names(pList->rkGetTreeBox().rkGetTree()));
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pShapes);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pShapes);
    Menu* pMenu = pList->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    pList->ReInitMenu();
    EXPECT_TRUE(pMenu->isEnabled(kCmdGenListGenerate));
    // The list and its package.
    ui.Message("2 object(s) will be generated.", IDYES);
    MenuCommandEvt generate(kCmdGenListGenerate, 0);
    pList->Dispatch(generate);
    EXPECT_EQ(ui.Pending(), 0);
    JnGenStatWin* pWin = pkGetGenStatWin();
    ASSERT_NE(pWin, nullptr);
    EXPECT_TRUE(pWin->m_fFinished);
    Control* pStatus = pWin->GetControl(kCtlGenStatusText);
    ASSERT_NE(pStatus, nullptr);
    // The sample's library lies in the program's type library folder: registered, and its file
    // named in the header's #import.
    // The record Coord's long members take their size from their COM type at each use (the
    // property Origin, Move's Point): no length is missing, and the list has no error.
    EXPECT_EQ(CountStoredMessages(*pApp, "has no length specified"), 0);
    EXPECT_EQ(StoredErrors(*pApp), std::vector<std::string>());
    EXPECT_EQ(std::string(pStatus->GetText().c_str()), "Success");
    // The package's header and source, the component's and the interface's classes in them.
    const std::filesystem::path winc = std::filesystem::path(Model()).parent_path() / "src/winc";
    const std::string strH = ReadFileBytes((winc / "Shapes10.h").string());
    const std::string strCpp = ReadFileBytes((winc / "Shapes10.cpp").string());
    EXPECT_NE(strH.find("#ifndef __SHAPES10_H\n"), std::string::npos) << strH;
    EXPECT_NE(strH.find("typelibs/shapes.tlb> "), std::string::npos) << strH;
    EXPECT_NE(strH.find("class RyWrapShapes10Canvas : public CComPtr<Shapes10::ICanvas>, public RyComFld\n"),
              std::string::npos)
        << strH;
    EXPECT_NE(strCpp.find("HRESULT RyWrapShapes10Canvas::Draw("), std::string::npos) << strCpp;
    EXPECT_EQ(strCpp.find("E* "), std::string::npos) << strCpp;
    // The list shows both files with their dates under the package.
    pShapes = Shapes();
    ASSERT_NE(pShapes, nullptr);
    if (!pShapes->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pShapes);
    std::vector<std::string> entries;
    for (JnBoxEntry* p : pShapes->rkGetNextLevel()) {
        entries.push_back(p->pszGetName());
        if (!p->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(p);
        for (JnBoxEntry* pFile : p->rkGetNextLevel()) entries.push_back(pFile->pszGetName());
    }
    for (const char* pszFile : {"src/winc/Shapes10.cpp"}) {
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const std::string& str) { return str.find(pszFile) != std::string::npos; });
        ASSERT_NE(it, entries.end()) << pszFile << " in " << ::testing::PrintToString(entries);
        EXPECT_GT(it->size(), it->find(pszFile) + std::strlen(pszFile) + 2) << "no date in " << *it;
    }
    CloseGenStatus();
    pList->Handle()->resize(1100, 920);
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pList, "com-wrapper-generated.png"));
    pApp->ExitInstance();
}

// Every list of the sample, generated and built from the list window on this computer with no
// host agent running: the message log holds no error but the hosts' refused conversations.
TEST_F(GenListSampleTest, GenerateAndBuildOfEveryListOfTheSampleLogsNoErrorButTheHostsRefusals)
{
    // The sample's data source, answered by the tests' driver manager, which keeps what the
    // build runs on it.
    const std::string strOldOdbc = RySetODBCLibraryFile(TARN_FAKEODBC);
    void* hFake = dlopen(TARN_FAKEODBC, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(hFake) << dlerror();
    auto pfnFake = reinterpret_cast<FakeOdbc* (*)()>(dlsym(hFake, "FakeOdbcState"));
    ASSERT_TRUE(pfnFake);
    FakeOdbc& fake = *pfnFake();
    fake = FakeOdbc();
    fake.types = {{1, {"CHAR", "254"}},   {12, {"VARCHAR", "255"}}, {2, {"NUMERIC", "38"}},
                  {4, {"INTEGER", "10"}}, {9, {"DATE", "10"}},      {11, {"TIMESTAMP", "26"}}};
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    std::vector<std::string> lists;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (JnObj* pObj = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject();
            pObj && pObj->pkGetObjType() == pk_TYPE_List)
            lists.push_back(p->pszGetName());
    ASSERT_GE(lists.size(), 3u) << ::testing::PrintToString(lists);
    for (const std::string& strList : lists) {
        SCOPED_TRACE(strList);
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (p->pszGetName() == strList) pEntry = p;
        ASSERT_NE(pEntry, nullptr);
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pEntry);
        pList->rkGetTreeBox().SelectMulti(one);
        pList->rkGetTreeBox().SetCurrentSelected(pEntry);
        pList->ReInitMenu();
        ASSERT_TRUE(pList->GetMenu()->isEnabled(kCmdGenListGenerateAndBuild));
        ui.Message("object(s) will be generated.", IDYES);
        ui.Message("object(s) will be compiled and built.", IDYES);
        if (strList == "Order Entry") {
            ui.Message("object(s) will be submitted for remote compilation.", IDYES);
            ui.Dialog(kDlgTcpipUser, [](RyDialogDriver& d) { d.Press(IDOK); });
        }
        MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
        pList->Dispatch(run);
        EXPECT_EQ(ui.Pending(), 0);
        CloseGenStatus();
    }
    // The hosts refuse the conversation (no agent listens); nothing else is an error.
    std::vector<std::string> errors = StoredErrors(*pApp);
    const auto nHosts = std::erase_if(
        errors, [](const std::string& str) { return str.rfind("BLD1288 ", 0) == 0 || str.rfind("BLD1483 ", 0) == 0; });
    EXPECT_GT(nHosts, 0u);
    EXPECT_EQ(errors, std::vector<std::string>());
    // The database members' views were built on the data source.
    EXPECT_FALSE(fake.executed.empty());
    // The product's physical file and the logical file over it stand in "Order Entry": both
    // are generated for the host, and pass our checker of DDS database files, the logical one
    // told by its content, its record's TEXT whole on its line.
    const std::filesystem::path dds = std::filesystem::path(Model()).parent_path() / "src/dds";
    const std::string strPhysical = ReadFileBytes((dds / "PRODPF.dds").string());
    const std::string strLogical = ReadFileBytes((dds / "PRODLF.dds").string());
    ASSERT_FALSE(strPhysical.empty());
    ASSERT_FALSE(strLogical.empty());
    EXPECT_FALSE(fDdsLogicalFile(strPhysical)) << strPhysical;
    EXPECT_TRUE(fDdsLogicalFile(strLogical)) << strLogical;
    EXPECT_EQ(CheckDdsSource(strPhysical, 0), std::vector<std::string>()) << strPhysical;
    EXPECT_EQ(CheckDdsSource(strLogical, 1), std::vector<std::string>()) << strLogical;
    EXPECT_NE(strLogical.find("PFILE( "), std::string::npos) << strLogical;
    EXPECT_NE(strLogical.find("R PRODLF                    TEXT( 'Product.Product File View' )\n"), std::string::npos)
        << strLogical;
    pApp->ExitInstance();
    RySetODBCLibraryFile(strOldOdbc);
    dlclose(hFake);
}
