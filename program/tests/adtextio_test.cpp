// Action diagrams as text in the workbench started in process on a copy of the sample: a
// diagram exported and imported back writes the same text, through the entry points with
// their file dialogs and through the XML callbacks; what the reader mends (narratives of
// several lines, continuation lines that look like comment or end lines); statements that
// never parse stay as placeholders; an import into an editor with unsaved changes asks first.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/adtextio.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {
using namespace adwalk;

std::string Export(JnObj* pFunction) { return XMLExportAD(pFunction, nullptr, false).c_str(); }

std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& strPath, const std::string& strBytes)
{
    std::ofstream out(strPath, std::ios::binary);
    out << strBytes;
}

// The error store's messages since the last call, as "<code>|<text>", an error's code after "E-".
std::vector<std::string> Messages(JnProgramApp& app)
{
    static size_t s_nSeen = 0;
    static const JnProgramApp* s_pApp = nullptr;
    if (s_pApp != &app) {
        s_pApp = &app;
        s_nSeen = 0;
    }
    std::vector<std::string> texts;
    size_t n = 0;
    for (RyErrMessage* p = app.pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = app.pkErrStore->GetNext()) {
        if (!p) continue;
        if (n++ >= s_nSeen)
            texts.push_back(std::string(p->uGetType() == RY_ERR_ERROR ? "E-" : "") + p->pszGetIdText() + "|" +
                            p->pszGetText());
        delete p;
    }
    app.pkErrStore->EndIO();
    s_nSeen = n;
    return texts;
}

int iCount(const std::vector<std::string>& texts, const std::string& strPart)
{
    int n = 0;
    for (const std::string& s : texts)
        if (s.find(strPart) != std::string::npos) ++n;
    return n;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string str;
    for (const std::string& s : texts) str += s + "\n";
    return str;
}

// The block lines of a text (those beginning, after tabs, with the block mark), marks kept.
std::vector<std::string> BlockLines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const size_t at = s.find_first_not_of('\t');
        if (at != std::string::npos && s[at] == kADTextBlockMark) lines.push_back(s.substr(at));
    }
    return lines;
}

// The text without its binding comment lines.
std::string WithoutBindingComments(const std::string& strText)
{
    std::string strOut;
    std::istringstream in(strText);
    for (std::string s; std::getline(in, s);) {
        const size_t at = s.find_first_not_of('\t');
        if (at == std::string::npos || s[at] != '/') strOut += s + "\n";
    }
    return strOut;
}

JnADBlock* pkChildOfKind(JnADBlock* pParent, int eKind)
{
    for (JnADBlock* p : pParent->rkGetChildren())
        if (p->fIsOk() && p->eGetKind() == eKind) return p;
    return nullptr;
}

// The function's diagram as the editor opens it: its lines.
std::vector<std::string> EditorLines(JnWinMDIBase* pFrame, const char* pszFunction)
{
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, pszFunction);
    if (!pEditor) return {};
    Command(*pEditor, kCmdADDepthAll);
    std::vector<std::string> lines = Lines(*pEditor);
    pEditor->ClearChanged();
    pEditor->CloseWindow();
    return lines;
}
} // namespace

using ADTextTest = SampleTest;

// The sample's diagram with a commented-out Set, a comment of three lines and a sequence whose
// narrative has two lines, exported, imported back in place of itself and exported again: the
// same text, and the editor shows the same lines.
TEST_F(ADTextTest, ADiagramImportedFromItsOwnTextWritesTheSameTextAgain)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    {
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        JnADBlock* pRoot = pEditor->pkGetRootBlock();
        JnADBlock* pSeq = pkChildOfKind(pRoot, BLK_SEQUENCE);
        ASSERT_NE(pSeq, nullptr);
        pSeq->SetNarrative("Reads the order\r\nand its customer.");
        JnADBlock* pComment = pkChildOfKind(pSeq, BLK_COMMENT);
        ASSERT_NE(pComment, nullptr);
        static_cast<JnADComment*>(pComment)->fSetComment(
            "The order's customer\r\n; not a comment line\r\n@@ nor the end");
        JnADBlock* pIf = pkChildOfKind(pRoot, BLK_CONDITION);
        ASSERT_NE(pIf, nullptr);
        JnADBlock* pSet = pkChildOfKind(pIf, BLK_ASSIGNMENT);
        ASSERT_NE(pSet, nullptr);
        pSet->SetRem(1);
        pEditor->SetChanged();
        ASSERT_EQ(pEditor->fSave(), 1);
        pEditor->CloseWindow();
    }
    const std::vector<std::string> before = EditorLines(pApp->pkMainFrame, "Edit Order");
    const std::string strFirst = Export(pOrder);
    ASSERT_FALSE(strFirst.empty());
    EXPECT_EQ(strFirst.substr(0, 14), std::string("\xAA+1 Function\r\n"));
    EXPECT_EQ(strFirst.substr(strFirst.size() - 4), "@@\r\n");
    // The continuation lines stand after a tab; the stamp ends the comment's last line.
    EXPECT_NE(strFirst.find("\r\n\tand its customer.\r\n"), std::string::npos) << strFirst;
    EXPECT_NE(strFirst.find("\r\n\t; not a comment line\r\n\t@@ nor the end31.03.95 11:54:32\r\n"), std::string::npos)
        << strFirst;
    EXPECT_NE(strFirst.find("\xAA-3 Set"), std::string::npos) << "commented out";
    EXPECT_NE(strFirst.find("|0 "), std::string::npos) << "the call's group";

    Messages(*pApp);
    XMLImportAD(pOrder, RyString(strFirst.c_str()), true);
    const std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    EXPECT_EQ(Export(pOrder), strFirst);
    EXPECT_EQ(EditorLines(pApp->pkMainFrame, "Edit Order"), before);
    pApp->ExitInstance();
}

// The sample's "Price Check" loops over an element of an array, "Price Work<Price Steps>,
// Price Work<Free Quantity>": its text reads back into the function without a placeholder,
// the loop's condition keeps its subscript, and the text written again is the same.
TEST_F(ADTextTest, ASubscriptedConditionReadsBackFromItsText)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pCheck = pkFunction("Price Check");
    ASSERT_NE(pCheck, nullptr);
    const std::string strFirst = Export(pCheck);
    ASSERT_NE(strFirst.find("While Price Work<Price Steps>, Price Work<Free Quantity> >> Price Work<Unit Price>"),
              std::string::npos)
        << strFirst;
    Messages(*pApp);
    XMLImportAD(pCheck, RyString(strFirst.c_str()), true);
    const std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    const std::string strAgain = Export(pCheck);
    EXPECT_EQ(strAgain.find(RyResText(kTxtADImportErrorSeq)), std::string::npos) << strAgain;
    EXPECT_EQ(BlockLines(strAgain), BlockLines(strFirst));
    // The condition's tokens: the array, the subscript and its index before the comparison.
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Price Check");
    ASSERT_NE(pEditor, nullptr);
    JnContainer<JnADBlock> loops;
    pEditor->pkGetRootBlock()->FindAllComponents(loops, BLK_WHILE, 1);
    ASSERT_EQ(loops.iGetLength(), 1);
    JnContainer<JnADToken>* pTokens = (*loops.begin())->pkGetTokens();
    ASSERT_NE(pTokens, nullptr);
    std::vector<int> kinds;
    for (JnADToken* p : *pTokens) kinds.push_back(p->iGetKind());
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[1], AD_SUBSCRIPT);
    pEditor->CloseWindow();
    pApp->ExitInstance();
}

// The entry points: the export and import commands with their file dialogs, the full export
// into a folder, the XML export of an inherited diagram and the import without a file.
TEST_F(ADTextTest, TheEntryPointsWriteAndReadTheTextFiles)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    JnObj* pCompany = pkFunction("Edit Company Customer");
    JnObj* pCustomer = pkFunction("Edit Customer");
    ASSERT_TRUE(pOrder && pCompany && pCustomer);
    const std::string strText = Export(pOrder);

    // The export command writes the file the dialog chose; the import reads it back.
    const std::string strFile = m_dir.File("order.txt");
    {
        ScriptedUi ui;
        ui.File(strFile.c_str(), [](const RyFileRequest& request) { EXPECT_TRUE(request.fSave); });
        RYExportFunction(pOrder);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(FileBytes(strFile), strText);
    {
        ScriptedUi ui;
        ui.File(strFile.c_str(), [](const RyFileRequest& request) { EXPECT_FALSE(request.fSave); });
        RYImportFunction(pOrder);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Export(pOrder), strText);

    // An inherited diagram: its own trees in the inherited points; the listing shows the
    // diagram as the function sees it, the ancestor's blocks with its own.
    const std::string strOwn = Export(pCompany);
    EXPECT_EQ(BlockLines(strOwn), (std::vector<std::string>{"\xAA+1 Edit Point Validate",
                                                            "\xAA+2 Comment A company needs its registration"}))
        << strOwn;
    const std::string strListing = XMLExportAD(pCompany, nullptr, true).c_str();
    const std::string strAncestor = XMLExportAD(pCustomer, nullptr, true).c_str();
    EXPECT_NE(strListing.find("Comment A company needs its registration"), std::string::npos) << strListing;
    EXPECT_NE(strListing.find("Edit Point Totals"), std::string::npos) << strListing;
    EXPECT_EQ(strAncestor.find("A company needs"), std::string::npos) << strAncestor;

    // The full export into a folder whose name holds a dot: the file inside it, the root line
    // naming the function.
    std::string strFolder = m_dir.File("V1.2");
    ASSERT_EQ(std::system(("mkdir -p '" + strFolder + "'").c_str()), 0);
    char szHex[16];
    std::snprintf(szHex, sizeof szHex, "%x", static_cast<unsigned>(pOrder->surGetSurrogate()));
    RYCallFullADExport(pOrder, 1, strFolder.data(), true);
    char szFull[JnObj::kNameBufLen] = "";
    const std::string strFull = pOrder->pszGetFullName(szFull, sizeof szFull);
    const std::string strFull1 = FileBytes(strFolder + "/" + szHex + ".TXT");
    EXPECT_EQ(strFull1.substr(0, strFull.size() + 6), std::string("\xAA+1 ") + strFull + "\r\n") << strFull1;
    // Read mode writes nothing into the file.
    RYCallFullADExport(pOrder, 0, strFolder.data(), true);
    EXPECT_EQ(FileBytes(strFolder + "/" + szHex + ".TXT"), strFull1);

    // Without a file name: reported, nothing imported, null.
    Messages(*pApp);
    EXPECT_EQ(JNImportAD(pOrder, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(iCount(Messages(*pApp), "ACT1817|"), 1);
    EXPECT_EQ(Export(pOrder), strText);

    // A file that does not open is reported with its name.
    {
        ScriptedUi ui;
        const std::string strBad = m_dir.File("no-such-folder/order.txt");
        ui.File(strBad.c_str());
        RYExportFunction(pOrder);
        const std::vector<std::string> messages = Messages(*pApp);
        EXPECT_EQ(iCount(messages, "no-such-folder/order.txt"), 1) << Joined(messages);
    }
    pApp->ExitInstance();
}

// What the reader makes of a document: statements that never parse stay as placeholders and are
// reported once; a corrupt group loses nothing but its records; lines without tabs, and comment
// lines anywhere, read as in the written document.
TEST_F(ADTextTest, TheReaderKeepsWhatItCanOfADocument)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    const std::string strOriginal = Export(pOrder);

    // Without tabs, with comment lines in a group and between blocks.
    std::string strPlain;
    {
        std::istringstream in(strOriginal);
        for (std::string s; std::getline(in, s);) {
            const size_t at = s.find_first_not_of('\t');
            // The continuation lines keep their one tab.
            const int fContinuation = at != std::string::npos && s[at] != kADTextBlockMark && s[at] != '|' &&
                                      s[at] != '/' && s.compare(0, 2, "@@") != 0;
            strPlain += (fContinuation ? s : s.substr(at == std::string::npos ? s.size() : at)) + "\n";
            if (s.find("|0") != std::string::npos) strPlain += "; inside a group\n";
            strPlain += "~ between lines\n";
        }
    }
    XMLImportAD(pOrder, RyString(strPlain.c_str()), true);
    EXPECT_EQ(Export(pOrder), strOriginal);

    // A statement that never parses: a placeholder, reported once after the reading.
    std::string strBroken = strOriginal;
    const size_t at = strBroken.find("\xAA+2 ");
    ASSERT_NE(at, std::string::npos);
    strBroken.insert(at, "\xAA+2 Set Nothing Such = Nowhere\r\n");
    Messages(*pApp);
    XMLImportAD(pOrder, RyString(strBroken.c_str()), true);
    std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "IMP1404|An error occurred while importing 'Set Nothing Such = Nowhere'"), 1)
        << Joined(messages);
    const std::vector<std::string> lines = BlockLines(Export(pOrder));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "\xAA+2 Seq") << "the placeholder stands in its place";
    EXPECT_NE(Export(pOrder).find("***IMPORT ERROR*** Set Nothing Such = Nowhere"), std::string::npos);

    // A corrupt group: the call after it is read without its records, nothing else is lost.
    XMLImportAD(pOrder, RyString(strOriginal.c_str()), true);
    std::string strCorrupt = strOriginal;
    const size_t iCall = strCorrupt.find("|0 ");
    ASSERT_NE(iCall, std::string::npos);
    strCorrupt.insert(strCorrupt.rfind('\n', iCall) + 1, "|0\r\n|1 Input\r\n|3 <none>\r\n");
    XMLImportAD(pOrder, RyString(strCorrupt.c_str()), true);
    EXPECT_EQ(BlockLines(Export(pOrder)), BlockLines(strOriginal));
    pApp->ExitInstance();
}

// An import into a function whose editor has unsaved changes asks first: Cancel leaves the
// editor and the diagram as they were; No discards the changes and imports.
TEST_F(ADTextTest, AnImportIntoAnEditorWithUnsavedChangesAsksFirst)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    const std::string strText = Export(pOrder);
    const std::string strFile = m_dir.File("order.txt");
    WriteBytes(strFile, "\xAA+1 Function\r\n\t\xAA+2 Comment Only this\r\n@@\r\n");

    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    pEditor->SetChanged();
    {
        ScriptedUi ui;
        ui.File(strFile.c_str()).Message("has been modified", IDCANCEL);
        RYImportFunction(pOrder);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pkEditorOf(pApp->pkMainFrame, pOrder), pEditor);
    EXPECT_TRUE(pEditor->fHasBeenChanged());
    EXPECT_EQ(Export(pOrder), strText);
    {
        ScriptedUi ui;
        ui.File(strFile.c_str()).Message("has been modified", IDNO);
        RYImportFunction(pOrder);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Export(pOrder), "\xAA+1 Function\r\n\t\xAA+2 Comment Only this\r\n@@\r\n");
    pApp->ExitInstance();
}

// The binding records of a call read back: objects found by surrogate or else by name, and a
// binding whose From variable does not exist reported with a marked sequence before the call.
TEST_F(ADTextTest, BindingRecordsBindTheCallOrMarkItsPlace)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    // The cases start from the sample's call of "Edit Customer" with its argument taken out.
    std::string strUnbound = Export(pOrder);
    const size_t iFrom = strUnbound.find("|3 Local\r\n");
    ASSERT_NE(iFrom, std::string::npos) << strUnbound;
    strUnbound.replace(iFrom, 10, "|3 <none>\r\n");
    const size_t iField = strUnbound.find("|4 ", iFrom);
    ASSERT_NE(iField, std::string::npos) << strUnbound;
    strUnbound.replace(iField + 3, strUnbound.find("\r\n", iField) - iField - 3, "0 0 <none>");
    const size_t iArgument = strUnbound.find("Local<Customer Number>");
    ASSERT_NE(iArgument, std::string::npos) << strUnbound;
    strUnbound.replace(iArgument, 22, "???");
    XMLImportAD(pOrder, RyString(strUnbound.c_str()), true);
    const std::string strOriginal = Export(pOrder);
    const size_t iTo = strOriginal.find("|2 ");
    ASSERT_NE(iTo, std::string::npos);
    const size_t iToEnd = strOriginal.find('\r', iTo);
    const std::string strToRecord = strOriginal.substr(iTo, iToEnd - iTo);
    const std::string strFieldName = strToRecord.substr(strToRecord.find(' ', strToRecord.find(' ', 3) + 1) + 1);

    struct Case {
        const char* pszWhat;
        std::string strFrom;
        std::string strTo;
        // 1: the original text again, 2: the text as read, 0: the call marked.
        int fSame;
        const char* pszReported;
    } cases[] = {
        {"as written", "", "", 1, nullptr},
        {"an object by its name when the surrogate finds nothing", "", "|2 15 fffffff " + strFieldName, 1, nullptr},
        {"a From variable that does not exist", "|3 <none>", "|3 No Such Variable", 0,
         "'From' parameter '???No Such Variable'"},
        {"a From chain ending in a variable", "|4 0 0 <none>", "|4 0 0 <none>\r\n\t\t\t|5 Input\r\n\t\t\t|6 0 0 <none>",
         2, nullptr},
        {"a From chain whose variable does not exist", "|4 0 0 <none>",
         "|4 0 0 <none>\r\n\t\t\t|5 No Such Variable\r\n\t\t\t|6 0 0 <none>", 0,
         "'From' parameter 'No Such Variable<>."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string strText = strOriginal;
        const std::string strOld = c.strFrom.empty() ? strToRecord : c.strFrom;
        if (!c.strTo.empty()) {
            const size_t at = strText.find(strOld);
            ASSERT_NE(at, std::string::npos);
            strText.replace(at, strOld.size(), c.strTo);
        }
        Messages(*pApp);
        XMLImportAD(pOrder, RyString(strText.c_str()), true);
        const std::vector<std::string> messages = Messages(*pApp);
        const std::string strAgain = Export(pOrder);
        if (c.fSame == 2) {
            // The records come back; the binding's list text now shows the chain.
            EXPECT_EQ(WithoutBindingComments(strAgain), WithoutBindingComments(strText));
            EXPECT_EQ(iCount(messages, "IMP1404|"), 0) << Joined(messages);
            continue;
        }
        if (c.fSame) {
            EXPECT_EQ(strAgain, strOriginal);
            EXPECT_EQ(iCount(messages, "IMP1404|"), 0) << Joined(messages);
            continue;
        }
        EXPECT_EQ(iCount(messages, c.pszReported), 1) << Joined(messages);
        const std::vector<std::string> lines = BlockLines(strAgain);
        auto it = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& s) { return s.find("Call ") != std::string::npos; });
        ASSERT_NE(it, lines.end());
        ASSERT_NE(it, lines.begin());
        EXPECT_EQ(*(it - 1), "\xAA+3 Seq") << "the marked sequence stands before the call";
        EXPECT_NE(strAgain.find("***IMPORT ERROR*** Binding 'To' parameter"), std::string::npos) << strAgain;
        XMLImportAD(pOrder, RyString(strOriginal.c_str()), true);
    }
    {
        // The same missing variable met while an old diagram is upgraded is an upgrade error,
        // and its sequence is marked so.
        SCOPED_TRACE("while upgrading");
        std::string strText = strOriginal;
        const size_t at = strText.find("|3 <none>");
        ASSERT_NE(at, std::string::npos);
        strText.replace(at, 9, "|3 No Such Variable");
        Messages(*pApp);
        JnADTextImporter importer(pOrder);
        importer.SetUpgrade(1);
        importer.ImportText(strText, 1);
        const std::vector<std::string> messages = Messages(*pApp);
        EXPECT_EQ(iCount(messages, "ACT1649|"), 1) << Joined(messages);
        EXPECT_EQ(iCount(messages, "IMP1404|"), 0) << Joined(messages);
        const std::string strAgain = Export(pOrder);
        EXPECT_NE(strAgain.find("***UPGRADE ERROR*** Binding 'To' parameter '"), std::string::npos) << strAgain;
        EXPECT_EQ(strAgain.find("***IMPORT ERROR***"), std::string::npos) << strAgain;
    }
    pApp->ExitInstance();
}

// The translation list: each sequence's narrative and each subroutine's name without its
// leading number, read back whole behind the number the text had.
TEST_F(ADTextTest, TheTranslationListIsWrittenAndReadBack)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    {
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        pkChildOfKind(pEditor->pkGetRootBlock(), BLK_SEQUENCE)->SetNarrative("12 Reads the order");
        pEditor->SetChanged();
        ASSERT_EQ(pEditor->fSave(), 1);
        pEditor->CloseWindow();
    }
    const std::string strFile = ADDefaultTextFile(pOrder);
    RYTranslateAD(pOrder, 1);
    EXPECT_EQ(FileBytes(strFile), "SEQUENCE,   \"Reads the order\"\r\nSUBROUTINE, \"Totals\"\r\n@@\r\n");

    const std::string strLong(300, 'x');
    struct Case {
        std::string strList;
        std::string strNarrative;
        std::string strSub;
    } cases[] = {
        {"SEQUENCE,   \"" + strLong + "\"\r\nSUBROUTINE, \"Summen\"\r\n", "12 " + strLong, "Summen"},
        {"SEQUENCE,   \"Liest den Auftrag\r\n", "12 ", "Summen"},
    };
    for (const Case& c : cases) {
        WriteBytes(strFile, c.strList);
        RYTranslateAD(pOrder, 0);
        const std::string strText = Export(pOrder);
        EXPECT_NE(strText.find("\xAA+2 Seq\r\n\t" + c.strNarrative + "\r\n"), std::string::npos) << strText;
        EXPECT_NE(strText.find("\xAA+2 Sub " + c.strSub + "\r\n"), std::string::npos) << strText;
    }
    pApp->ExitInstance();
}

namespace {
// The override headers of a text, marks kept.
std::vector<std::string> OverrideLines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const size_t at = s.find_first_not_of('\t');
        if (at != std::string::npos && s[at] == kADTextOverrideMark) lines.push_back(s.substr(at));
    }
    return lines;
}
} // namespace

// Overrides of an inherited call read back: one whose number names the call is kept as it is,
// one whose number no longer exists is given to the first free fitting call, and those that
// fit no call, or a call that already holds one of their kind, are dropped.
TEST_F(ADTextTest, OverridesAreMatchedWithTheInheritedCalls)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pCustomer = pkFunction("Edit Customer");
    JnObj* pCompany = pkFunction("Edit Company Customer");
    ASSERT_TRUE(pCustomer && pCompany);
    // The ancestor gains a call, which the company's diagram inherits.
    {
        std::string strText = Export(pCustomer);
        strText.insert(strText.find("\r\n") + 2, "\t\xAA+2 Call Edit Product\r\n");
        XMLImportAD(pCustomer, RyString(strText.c_str()), true);
        ASSERT_NE(Export(pCustomer).find("\xAA+2 Call Edit Product"), std::string::npos) << Export(pCustomer);
    }
    LONG surCall = 0;
    {
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Company Customer");
        ASSERT_NE(pEditor, nullptr);
        JnContainer<JnADBlock> calls;
        pEditor->pkGetRootBlock()->FindAllComponents(calls, BLK_FUNCTIONCALL, 1);
        for (JnADBlock* p : calls)
            if (p->fIsInherited()) surCall = p->rsurLocalSur();
        pEditor->ClearChanged();
        pEditor->CloseWindow();
    }
    ASSERT_NE(surCall, 0);
    const std::string strOwn = Export(pCompany);
    ASSERT_EQ(strOwn.substr(strOwn.size() - 4), "@@\r\n");
    // The overridden function named as the writer names it.
    char szCustomer[JnObj::kNameBufLen] = "";
    const std::string strCustomer = pCustomer->pszName(szCustomer, JN_NAME_TYPE, nullptr, sizeof szCustomer);
    auto header = [&](int fKind, LONG sur, const char* pszName = nullptr, LONG surFunction = -1) {
        if (!pszName) pszName = strCustomer.c_str();
        char sz[512];
        std::snprintf(sz, sizeof sz, "\xA6 %d %d %x %d %s", fKind, pCustomer->iGetTypeId(),
                      static_cast<unsigned>(surFunction < 0 ? pCustomer->surGetSurrogate() : surFunction),
                      static_cast<int>(sur), pszName);
        return std::string(sz);
    };
    const std::string strExact = header(1, surCall);
    const std::string strCall = "\xAA+1 Call Edit Product\r\n";

    struct Case {
        const char* pszWhat;
        std::string strOverrides;
        std::vector<std::string> kept;
        int nUnmatched;
        int nDefaulted;
    } cases[] = {
        {"its number names the call", strExact + "\r\n" + strCall, {strExact}, 0, 0},
        {"a number that no longer exists", header(1, 999) + "\r\n" + strCall, {strExact}, 0, 1},
        {"a second one of the same kind", strExact + "\r\n" + strCall + strExact + "\r\n" + strCall, {strExact}, 1, 0},
        {"a marker beside the override",
         strExact + "\r\n" + strCall + header(0, surCall) + "\r\n" + strCall,
         {strExact, header(0, surCall)},
         0,
         0},
        {"another called function", strExact + "\r\n\xAA+1 Call Edit Order Lines\r\n", {}, 1, 0},
        {"a marker alone", header(0, surCall) + "\r\n" + strCall, {header(0, surCall)}, 0, 0},
        {"a marker that fits nothing", header(0, surCall) + "\r\n\xAA+1 Call Edit Order Lines\r\n", {}, 0, 0},
        {"a function that is not found",
         header(1, surCall, "Function: No Such Function", 0) + "\r\n" + strCall,
         {},
         1,
         0},
        {"a Set after the header", strExact + "\r\n\xAA+1 Set <Customer Number> = <Customer Number>\r\n", {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strText = strOwn.substr(0, strOwn.size() - 4) + c.strOverrides + "@@\r\n";
        Messages(*pApp);
        XMLImportAD(pCompany, RyString(strText.c_str()), true);
        const std::vector<std::string> messages = Messages(*pApp);
        EXPECT_EQ(iCount(messages, "Unmatched override"), c.nUnmatched) << Joined(messages);
        EXPECT_EQ(iCount(messages, "not matched by block number and instead defaulted"), c.nDefaulted)
            << Joined(messages);
        EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
        const std::string strAgain = Export(pCompany);
        EXPECT_EQ(OverrideLines(strAgain), c.kept) << strAgain;
        EXPECT_EQ(BlockLines(strAgain).size(), BlockLines(strOwn).size() + c.kept.size()) << strAgain;
        // What was kept reads back as it was written.
        XMLImportAD(pCompany, RyString(strAgain.c_str()), true);
        EXPECT_EQ(Export(pCompany), strAgain);
    }
    pApp->ExitInstance();
}

// The object browser's Export To File and Import From File on the selected function: the file
// the dialog chose holds the function's text, and a changed file read back replaces the diagram.
TEST_F(ADTextTest, TheObjectBrowserExportsAndImportsTheSelectedFunction)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    const std::string strText = Export(pOrder);
    JnWinObjectBrowser* pBrowser = pkSelectInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(pBrowser->GetFlags()[kCmdExportToFile], 1);
    EXPECT_EQ(pBrowser->GetFlags()[kCmdImportFromFile], 1);

    const std::string strFile = m_dir.File("edit order.txt");
    {
        ScriptedUi ui;
        ui.File(strFile.c_str(), [](const RyFileRequest& request) { EXPECT_TRUE(request.fSave); });
        MenuCommandEvt command(kCmdExportToFile, 0);
        pBrowser->Dispatch(command);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(FileBytes(strFile), strText);

    const std::string strChanged = "\xAA+1 Function\r\n\t\xAA+2 Comment Read from the file\r\n@@\r\n";
    WriteBytes(strFile, strChanged);
    {
        ScriptedUi ui;
        ui.File(strFile.c_str(), [](const RyFileRequest& request) { EXPECT_FALSE(request.fSave); });
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt command(kCmdImportFromFile, 0);
        pBrowser->Dispatch(command);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Export(pOrder), strChanged);
    EXPECT_EQ(EditorLines(pApp->pkMainFrame, "Edit Order"),
              (std::vector<std::string>{"1 Function Edit Order", "2 Read from the file", "1 /"}));

    // Another kind of object offers neither.
    MenuInitEvt init(nullptr);
    MenuCommandEvt entities(kCmdShowEntities, 0);
    pBrowser->Dispatch(entities);
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    ASSERT_NE(box.rkGetTree().PeekHead(), nullptr);
    box.SetCurrentSelected(box.rkGetTree().PeekHead());
    pBrowser->Dispatch(init);
    EXPECT_EQ(pBrowser->GetFlags()[kCmdExportToFile], 0);
    EXPECT_EQ(pBrowser->GetFlags()[kCmdImportFromFile], 0);
    pApp->ExitInstance();
}

// A diagram exported from its function and imported into a new function with the same
// variables: the copy's listing equals the original's after the root line, the copy exports the
// same text, and so through the XML callbacks.
TEST_F(ADTextTest, ADiagramImportedIntoANewFunctionWithTheSameVariablesListsTheSame)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    {
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        JnADBlock* pRoot = pEditor->pkGetRootBlock();
        JnADBlock* pSeq = pkChildOfKind(pRoot, BLK_SEQUENCE);
        ASSERT_NE(pSeq, nullptr);
        pSeq->SetNarrative("Reads the order\r\nand its customer.");
        JnADBlock* pComment = pkChildOfKind(pSeq, BLK_COMMENT);
        ASSERT_NE(pComment, nullptr);
        static_cast<JnADComment*>(pComment)->fSetComment("The order's customer\r\nfirst\r\nthen its lines");
        JnADBlock* pSet = pkChildOfKind(pkChildOfKind(pRoot, BLK_CONDITION), BLK_ASSIGNMENT);
        ASSERT_NE(pSet, nullptr);
        pSet->SetRem(1);
        pEditor->SetChanged();
        ASSERT_EQ(pEditor->fSave(), 1);
        pEditor->CloseWindow();
    }
    // The copy: in the same view, with the same local and input views.
    JnObj* pView = nullptr;
    for (JnObj* p : pk_TYPE_View->Objects().Elements())
        if (std::string(p->pszGetName()) == "Order Details") pView = p;
    ASSERT_NE(pView, nullptr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pCopy = pMdl->NewObject("Edit Order Copy", pk_TYPE_Function, pView);
    ASSERT_NE(pCopy, nullptr);
    // And a panel of its own that inherits the order's, whose events and order the Events
    // Handler names.
    JnObj* pPanel = nullptr;
    for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
        if (std::string(p->pszGetName()) == "Order Panel") pPanel = p;
    ASSERT_NE(pPanel, nullptr);
    JnObj* pHeir = pMdl->NewObject("Order Copy Panel", pk_TYPE_Panel, pCopy);
    ASSERT_NE(pHeir, nullptr);
    for (auto [pSource, pVerb, pTarget] :
         {std::tuple{pView, pk_VERB_VwFunctionFnc, pCopy}, std::tuple{pCopy, pk_VERB_FncLocalVw, pView},
          std::tuple{pCopy, pk_VERB_FncInputVw, pView}, std::tuple{pCopy, pk_VERB_FncPanelPnl, pHeir},
          std::tuple{pHeir, pk_VERB_PnlIsPnl, pPanel}})
        ASSERT_NE(pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1), nullptr);

    auto listing = [&](JnObj* pFunction) {
        const std::string strDir = m_dir.File(std::to_string(pFunction->surGetSurrogate()));
        EXPECT_EQ(std::system(("mkdir -p '" + strDir + "'").c_str()), 0);
        RYCallFullADExport(pFunction, 1, const_cast<char*>(strDir.c_str()), true);
        char szHex[16];
        std::snprintf(szHex, sizeof szHex, "%x", static_cast<unsigned>(pFunction->surGetSurrogate()));
        const std::string strText = FileBytes(strDir + "/" + szHex + ".TXT");
        const size_t at = strText.find("\r\n");
        return at == std::string::npos ? std::string() : strText.substr(at + 2);
    };
    const std::string strFile = m_dir.File("order.txt");
    {
        ScriptedUi ui;
        ui.File(strFile.c_str());
        RYExportFunction(pOrder);
    }
    const std::string strFirst = FileBytes(strFile);
    ASSERT_NE(strFirst.find("|2 "), std::string::npos) << "the call's binding";
    Messages(*pApp);
    {
        ScriptedUi ui;
        ui.File(strFile.c_str());
        RYImportFunction(pCopy);
    }
    std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    const std::string strListing = listing(pOrder);
    EXPECT_NE(strListing.find("|3 "), std::string::npos) << strListing;
    EXPECT_NE(strListing.find("31.03.95 11:54:32"), std::string::npos) << strListing;
    EXPECT_EQ(listing(pCopy), strListing);
    EXPECT_EQ(Export(pCopy), strFirst);

    // Through the XML callbacks, into a copy that had a diagram of its own.
    XMLImportAD(pCopy, RyString("\xAA+1 Function\r\n\t\xAA+2 Comment Gone\r\n@@\r\n"), true);
    XMLImportAD(pCopy, XMLExportAD(pOrder, nullptr, false), true);
    messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    EXPECT_EQ(listing(pCopy), listing(pOrder));
    EXPECT_EQ(std::string(XMLExportAD(pCopy, nullptr, false).c_str()), strFirst);
    pApp->ExitInstance();
}

namespace {
void SelectOnly(JnWinActionDiagram& editor, int iLine)
{
    ListBox* pList = editor.rkGetBox().pkList();
    for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, k == iLine);
    pList->ChangeCurrentIndex(iLine);
    editor.SetCurrentLine(editor.rkGetLines().pkGet(iLine));
    editor.SetInsertMode(editor.rkGetLines().pkGet(iLine));
}

int iLineOf(JnWinActionDiagram& editor, JnADBlock* pBlock)
{
    for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i)
        if (editor.rkGetLines().pkGet(i)->pkGetBlock() == pBlock && !editor.rkGetLines().pkGet(i)->fIsClosing())
            return i;
    return -1;
}

// Types the text into the entry line and presses Enter there: the block entered.
JnADBlock* pkType(JnWinActionDiagram& editor, const char* pszText)
{
    QWidget* pEdit = editor.rkGetEntryLine().Edit().Handle();
    RyTypeText(pEdit, pszText);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &release);
    return editor.pkGetCurrentBlock();
}
} // namespace

// The road of a user: statements typed into "Edit Order"'s editor (a Set commented out by the
// command, a comment of three lines, a sequence with a narrative of two lines, a call of "Edit
// Customer" with two stored bindings, a subroutine), saved; the program started again on the
// saved model, the diagram exported through the file dialog and imported into a new function
// with the same variables: the listings are equal after their root lines, the copy exports the
// first file again, and so through the XML callbacks.
TEST_F(ADTextTest, ADiagramTypedInSavedAndOpenedAgainComesBackWholeThroughTheTextFile)
{
    std::vector<std::string> typed;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        // "Edit Customer" takes the order's number too.
        JnObj* pCustomer = pkFunction("Edit Customer");
        JnObj* pOrderNumber = nullptr;
        for (JnObj* p : pk_TYPE_Field->Objects().Elements())
            if (std::string(p->pszGetName()) == "Order Number") pOrderNumber = p;
        ASSERT_TRUE(pCustomer && pOrderNumber);
        ASSERT_NE(JnAppLocalMdl()->NewTriple(pCustomer, pk_VERB_FncInputFld->Alias(), pOrderNumber, nullptr, 1, 1),
                  nullptr);

        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        JnWinActionDiagram& editor = *pEditor;
        Command(editor, kCmdADDepthAll);
        Messages(*pApp);
        SelectOnly(editor, 0);
        JnADBlock* pSet = pkType(editor, "Set Local<Order Number> = Local<Order Number>");
        ASSERT_NE(pSet, nullptr);
        ASSERT_EQ(pSet->eGetKind(), BLK_ASSIGNMENT);
        JnADBlock* pComment = pkType(editor, "Comment The order's customer");
        ASSERT_EQ(pComment->eGetKind(), BLK_COMMENT);
        JnADBlock* pSeq = pkType(editor, "Seq");
        ASSERT_EQ(pSeq->eGetKind(), BLK_SEQUENCE);
        JnADBlock* pCall = pkType(editor, "Call Edit Customer");
        ASSERT_EQ(pCall->eGetKind(), BLK_FUNCTIONCALL);
        EXPECT_EQ(pCall->rpkParent(), pSeq) << "inside the sequence";
        SelectOnly(editor, editor.rkGetLines().iGetLength() - 1);
        JnADBlock* pSub = pkType(editor, "Sub Checks");
        ASSERT_EQ(pSub->eGetKind(), BLK_SUBROUTINE);
        std::vector<std::string> messages = Messages(*pApp);
        EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);

        // The Set commented out by its command; the comment's further lines, the narrative and
        // the bindings set on their blocks.
        SelectOnly(editor, iLineOf(editor, pSet));
        Command(editor, kCmdADCommentOutIn);
        EXPECT_EQ(pSet->fIsRem(), 1);
        static_cast<JnADComment*>(pComment)->fSetComment("The order's customer\r\nfirst\r\nthen its lines");
        pSeq->SetNarrative("Reads the order\r\nand its customer.");
        // Each input of "Edit Customer" bound to the local field of its name.
        JnContainer<JnADBind>* pDefaults = static_cast<JnADFunctionCall*>(pCall)->pkGetBinding(1, 0);
        ASSERT_NE(pDefaults, nullptr);
        RyVariableStore* pStore = pkRyGetVariableStore(pkFunction("Edit Order"));
        ASSERT_NE(pStore, nullptr);
        RyVariable* pLocal = pStore->pkFindVariableByName("Local");
        ASSERT_NE(pLocal, nullptr);
        JnContainer<JnADBind> bindings;
        for (JnADBind* p : *pDefaults) {
            RyVariable* pTo = p->rParameter().pkGetVar();
            ASSERT_NE(pTo, nullptr);
            auto* pBind = new JnADBind;
            pBind->SetVariables(&pTo->rKey(), p->rParameter().pobjGetObject(), &pLocal->rKey(),
                                p->rParameter().pobjGetObject());
            bindings.AddToTail(pBind);
        }
        ASSERT_EQ(bindings.iGetLength(), 2);
        static_cast<JnADFunctionCall*>(pCall)->SetBinding(1, pCustomer, &bindings);
        editor.SetChanged();
        ASSERT_NE(static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);
        editor.CloseWindow();
        typed = EditorLines(pApp->pkMainFrame, "Edit Order");
        pApp->ExitInstance();
    }

    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_EQ(EditorLines(pApp->pkMainFrame, "Edit Order"), typed) << "the saved diagram opens again";
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    {
        // The typed call keeps its two bindings.
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        JnContainer<JnADBlock> calls;
        pEditor->pkGetRootBlock()->FindAllComponents(calls, BLK_FUNCTIONCALL, 1);
        ASSERT_EQ(calls.iGetLength(), 2);
        std::string strBindings;
        for (JnADBind* p : *static_cast<JnADFunctionCall*>(calls.PeekTail())->pkGetBinding(1, 0))
            strBindings += std::string(p->fIsStored() ? "" : "(implicit) ") + p->pszGetText() + "\n";
        EXPECT_EQ(strBindings,
                  "Input<Customer Number>\tLocal<Customer Number>\nInput<Order Number>\tLocal<Order Number>\n");
        pEditor->CloseWindow();
    }
    JnObj* pView = nullptr;
    for (JnObj* p : pk_TYPE_View->Objects().Elements())
        if (std::string(p->pszGetName()) == "Order Details") pView = p;
    ASSERT_NE(pView, nullptr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pCopy = pMdl->NewObject("Edit Order Copy", pk_TYPE_Function, pView);
    ASSERT_NE(pCopy, nullptr);
    // And a panel of its own that inherits the order's, whose events and order the Events
    // Handler names.
    JnObj* pPanel = nullptr;
    for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
        if (std::string(p->pszGetName()) == "Order Panel") pPanel = p;
    ASSERT_NE(pPanel, nullptr);
    JnObj* pHeir = pMdl->NewObject("Order Copy Panel", pk_TYPE_Panel, pCopy);
    ASSERT_NE(pHeir, nullptr);
    for (auto [pSource, pVerb, pTarget] :
         {std::tuple{pView, pk_VERB_VwFunctionFnc, pCopy}, std::tuple{pCopy, pk_VERB_FncLocalVw, pView},
          std::tuple{pCopy, pk_VERB_FncInputVw, pView}, std::tuple{pCopy, pk_VERB_FncPanelPnl, pHeir},
          std::tuple{pHeir, pk_VERB_PnlIsPnl, pPanel}})
        ASSERT_NE(pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1), nullptr);

    auto listing = [&](JnObj* pFunction) {
        const std::string strDir = m_dir.File("V1.2");
        EXPECT_EQ(std::system(("mkdir -p '" + strDir + "'").c_str()), 0);
        RYCallFullADExport(pFunction, 1, const_cast<char*>(strDir.c_str()), true);
        char szHex[16];
        std::snprintf(szHex, sizeof szHex, "%x", static_cast<unsigned>(pFunction->surGetSurrogate()));
        const std::string strText = FileBytes(strDir + "/" + szHex + ".TXT");
        const size_t at = strText.find("\r\n");
        return at == std::string::npos ? std::string() : strText.substr(at + 2);
    };
    const std::string strFile = m_dir.File("typed.txt");
    {
        ScriptedUi ui;
        ui.File(strFile.c_str());
        RYExportFunction(pOrder);
        EXPECT_EQ(ui.Pending(), 0);
    }
    const std::string strFirst = FileBytes(strFile);
    EXPECT_NE(strFirst.find("\xAA-2 Set"), std::string::npos) << strFirst;
    EXPECT_NE(strFirst.find("\r\n\tfirst\r\n\tthen its lines"), std::string::npos) << strFirst;
    EXPECT_NE(strFirst.find("\r\n\tand its customer.\r\n"), std::string::npos) << strFirst;
    EXPECT_NE(strFirst.find("Sub Checks"), std::string::npos) << strFirst;
    size_t nTo = 0;
    for (size_t at = strFirst.find("|2 "); at != std::string::npos; at = strFirst.find("|2 ", at + 1)) ++nTo;
    EXPECT_GE(nTo, 2u) << "the typed call's two bindings";
    Messages(*pApp);
    {
        ScriptedUi ui;
        ui.File(strFile.c_str());
        RYImportFunction(pCopy);
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    const std::string strListing = listing(pOrder);
    ASSERT_FALSE(strListing.empty());
    EXPECT_EQ(listing(pCopy), strListing);
    EXPECT_EQ(Export(pCopy), strFirst);

    XMLImportAD(pCopy, RyString("\xAA+1 Function\r\n\t\xAA+2 Comment Gone\r\n@@\r\n"), true);
    XMLImportAD(pCopy, XMLExportAD(pOrder, nullptr, false), true);
    messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    EXPECT_EQ(listing(pCopy), strListing);
    EXPECT_EQ(std::string(XMLExportAD(pCopy, nullptr, false).c_str()), strFirst);
    pApp->ExitInstance();
}

// What an import does with statements it cannot read at once: one that refers to a subroutine
// further down is made in the post-pass, and is written so that it reads back; a corrupt binding group at the top level
// ends the reading with E-ACT-1818, and the blocks read before it are stored.
TEST_F(ADTextTest, AnImportMakesForwardReferencesLaterAndStopsAtACorruptTopLevelGroup)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    const std::string strOriginal = Export(pOrder);
    // A Go Sub of the subroutine at the end, first in the function.
    std::string strForward = strOriginal;
    const size_t at = strForward.find("\t\xAA+2 ");
    ASSERT_NE(at, std::string::npos);
    strForward.insert(at, "\t\xAA+2 Go Sub Totals\r\n\t|0\r\n");
    Messages(*pApp);
    XMLImportAD(pOrder, RyString(strForward.c_str()), true);
    std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    const std::string strRead = Export(pOrder);
    EXPECT_EQ(strRead.find("IMPORT ERROR"), std::string::npos) << strRead;
    const std::vector<std::string> lines = BlockLines(strRead);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "\xAA+2 Go Sub Totals") << strRead;
    EXPECT_EQ(lines.size(), BlockLines(strOriginal).size() + 1);
    XMLImportAD(pOrder, RyString(strRead.c_str()), true);
    messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    EXPECT_EQ(Export(pOrder), strRead) << "the Go Sub reads back as written";

    // Blocks without a function block: the reading ends at the corrupt group after the first.
    Messages(*pApp);
    XMLImportAD(pOrder,
                RyString("\xAA+1 Comment Kept\r\n|1 Input\r\n|2 15 0 <none>\r\n\xAA+1 Comment Never read\r\n@@\r\n"),
                true);
    messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "ACT1818|"), 1) << Joined(messages);
    EXPECT_EQ(BlockLines(Export(pOrder)), (std::vector<std::string>{"\xAA+1 Function", "\xAA+2 Comment Kept"}));
    pApp->ExitInstance();
}

// The reader's edge cases: a line of 40,000 characters is read as two; a group "|0", "|1", "|3"
// reports binding 2 as corrupt and the call is read without it; a block line of depth 3 right
// under one of depth 1 is its child.
TEST_F(ADTextTest, TheReaderSplitsLongLinesReportsTheExpectedBindingAndTakesDeepLinesAsChildren)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    const std::string strOriginal = Export(pOrder);

    // The long comment: its first line up to the reader's limit, the rest a second line.
    const std::string strLong(40000, 'x');
    XMLImportAD(pOrder, RyString(("\xAA+1 Function\r\n\t\xAA+2 Comment " + strLong + "\r\n@@\r\n").c_str()), true);
    const std::string strRead = Export(pOrder);
    const size_t iFirst = strRead.find("\xAA+2 Comment ");
    ASSERT_NE(iFirst, std::string::npos) << strRead.substr(0, 200);
    const size_t iBreak = strRead.find("\r\n", iFirst);
    ASSERT_NE(iBreak, std::string::npos);
    const size_t iEnd = strRead.find("\r\n", iBreak + 2);
    ASSERT_NE(iEnd, std::string::npos);
    const std::string strSecond = strRead.substr(iBreak + 2, iEnd - iBreak - 2);
    EXPECT_EQ(strSecond.substr(0, 1), "\t");
    EXPECT_EQ(strSecond.substr(strSecond.size() - 17), "31.03.95 11:54:32") << "the stamp ends the comment";
    const size_t nFirst = static_cast<size_t>(std::count(strRead.begin() + iFirst, strRead.begin() + iBreak, 'x'));
    const size_t nSecond = static_cast<size_t>(std::count(strSecond.begin(), strSecond.end(), 'x'));
    EXPECT_GT(nFirst, 0u);
    EXPECT_GT(nSecond, 0u);
    EXPECT_EQ(nFirst + nSecond, strLong.size()) << "no character is lost";
    EXPECT_EQ(strRead.find("\r\n", iEnd + 2), strRead.size() - 2) << "the end line follows";

    // "|0", "|1", "|3": binding 2 was expected.
    std::string strCorrupt = strOriginal;
    const size_t iTo = strCorrupt.find("|2 ");
    ASSERT_NE(iTo, std::string::npos);
    strCorrupt.erase(iTo, strCorrupt.find('\n', iTo) + 1 - iTo);
    const size_t iTabs = strCorrupt.rfind('\n', iTo) + 1;
    strCorrupt.erase(iTabs, iTo - iTabs);
    Messages(*pApp);
    XMLImportAD(pOrder, RyString(strCorrupt.c_str()), true);
    std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(
        iCount(messages, "ACT1818|Corrupt binding 2 found while importing function [Order.Order Details.Edit Order]"),
        1)
        << Joined(messages);
    EXPECT_EQ(BlockLines(Export(pOrder)), BlockLines(strOriginal)) << "every block is read";

    // Depth 3 right under depth 1.
    XMLImportAD(pOrder, RyString("\xAA+1 Function\r\n\xAA+3 Comment Deep\r\n@@\r\n"), true);
    EXPECT_EQ(BlockLines(Export(pOrder)), (std::vector<std::string>{"\xAA+1 Function", "\xAA+2 Comment Deep"}));
    pApp->ExitInstance();
}

// Statements over a date, a time and a timestamp read from a diagram's text: a Set from the
// input, the six comparisons, a number added and taken, and the difference of two, each for
// every kind, import without a placeholder or a message and are written back as read; a date
// compared with a number or set from a time is E-ACT-1154 and stays a placeholder.
TEST_F(ADTextTest, StatementsOfDatesTimesAndTimestampsImportWithoutAMessage)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnLocalMdl* pMdl = JnAppLocalMdl();
    auto system = [&](const char* pszName) {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : pMdl->NewObject(pszName, pk_TYPE_System, nullptr);
    };
    JnObj* pFunction = pMdl->NewObject("Dated Order", pk_TYPE_Function, nullptr);
    ASSERT_NE(pFunction, nullptr);
    std::vector<JnObj*> fields;
    for (const auto& [pszName, pszType] : {std::pair{"Shipped On", "Date"},
                                           {"Shipped At", "Time"},
                                           {"Shipped When", "Timestamp"},
                                           {"Days Late", "Numeric"}}) {
        JnObj* pField = pMdl->NewObject(pszName, pk_TYPE_Field, nullptr);
        ASSERT_NE(pField, nullptr);
        ASSERT_NE(pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), system(pszType), nullptr, 1, 1), nullptr);
        fields.push_back(pField);
    }
    for (JnVerb* pVerb : {pk_VERB_FncInputFld, pk_VERB_FncOutputFld})
        for (JnObj* pField : fields)
            ASSERT_NE(pMdl->NewTriple(pFunction, pVerb->Alias(), pField, nullptr, 1, 1), nullptr);
    const std::vector<std::string> statements = [] {
        std::vector<std::string> out;
        for (const char* pszField : {"Shipped On", "Shipped At", "Shipped When"}) {
            const std::string strOut = std::string("Output<") + pszField + ">",
                              strIn = std::string("Input<") + pszField + ">";
            out.push_back("Set " + strOut + " = " + strIn);
            for (const char* pszOp : {"==", "!=", "<<", "<=", ">=", ">>"})
                out.push_back("If " + strOut + " " + pszOp + " " + strIn);
            out.push_back("Set " + strOut + " = " + strIn + " + Input<Days Late>");
            out.push_back("Set " + strOut + " = " + strIn + " - Input<Days Late>");
            out.push_back("Set Output<Days Late> = " + strOut + " - " + strIn);
        }
        return out;
    }();
    auto text = [](const std::vector<std::string>& lines) {
        std::string str = "\xAA+1 Function\r\n";
        for (const std::string& s : lines) str += "\t\xAA+2 " + s + "\r\n";
        return str + "@@\r\n";
    };
    Messages(*pApp);
    XMLImportAD(pFunction, RyString(text(statements).c_str()), true);
    std::vector<std::string> messages = Messages(*pApp);
    EXPECT_EQ(iCount(messages, "E-"), 0) << Joined(messages);
    const std::string strRead = Export(pFunction);
    EXPECT_EQ(strRead.find("IMPORT ERROR"), std::string::npos) << strRead;
    std::vector<std::string> expected = {"\xAA+1 Function"};
    for (const std::string& s : statements) expected.push_back("\xAA+2 " + s);
    EXPECT_EQ(BlockLines(strRead), expected) << strRead;

    // The judge refuses: no row pairs a date with a number or a time.
    for (const char* pszRefused :
         {"If Output<Shipped On> == Input<Days Late>", "Set Output<Shipped On> = Input<Shipped At>",
          "Set Output<Shipped On> = Input<Shipped On> + Input<Shipped On>"}) {
        SCOPED_TRACE(pszRefused);
        XMLImportAD(pFunction, RyString(text({pszRefused}).c_str()), true);
        messages = Messages(*pApp);
        EXPECT_GE(iCount(messages, "ACT1154|"), 1) << Joined(messages);
        EXPECT_NE(Export(pFunction).find("IMPORT ERROR"), std::string::npos) << Export(pFunction);
    }
    pApp->ExitInstance();
}
