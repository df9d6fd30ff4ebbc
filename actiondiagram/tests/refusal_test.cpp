// Statements on the three roads into a diagram: typed into the editor's entry line, read from
// a diagram's text by the import command (a file) and by the XML model's text. What the
// language refuses is refused on each with its message and leaves the diagram as it was; what
// a statement shows reads back as the same statement; the text keeps the nesting of Cases,
// Ifs and Elses; a message instruction binds its arguments to the message's parameters.
#include "actiondiagram/tests/parsefixture.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/adstoreformat.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {
// The census's model with its structures and states (Status held by the function's Local), and
// a field Quantity with the value 7 that no variable of the function holds.
class RefusedStatementTest : public TypedFormTest {
protected:
    void SetUp() override
    {
        TypedFormTest::SetUp();
        AddStructuresAndStates();
        m_pQuantity = Field("Quantity");
        m_pSeven = NewObj("7", pk_TYPE_Value, m_pQuantity);
        // Homonyms, as a real model has them: a number "7" (a length) and an entity "Quantity",
        // second readings of the words of "<Quantity.7>".
        NewObj("7", pk_TYPE_Number);
        NewObj("Quantity", pk_TYPE_Entity);
        // The function holds Status, as it holds the fields it compares with their states.
        if (JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncLocalFld, m_pStatus))
            NewTrp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Local"));
        cb().messages.clear();
    }
    // The diagram's text: the function block and the statements at depth 2.
    static std::string Document(const std::vector<std::string>& statements)
    {
        std::string str = "\xAA+1 Function\r\n";
        for (const std::string& s : statements) str += "\t\xAA+2 " + s + "\r\n";
        return str + "@@\r\n";
    }
    // The statements below the function block, each "<keyword text>" with its narrative
    // after " | " when it has one, depth first, indented by a blank a level.
    static std::vector<std::string> Statements(JnADBlock* pRoot)
    {
        std::vector<std::string> out;
        if (!pRoot) return out;
        auto walk = [&](auto& self, JnADBlock* pParent, int iDepth) -> void {
            for (JnADBlock* p : pParent->rkGetChildren()) {
                if (!p->fIsOk()) continue;
                char sz[2048];
                std::string str = std::string(static_cast<size_t>(iDepth), ' ') + p->pszGetStatementText(sz, sizeof sz);
                const char* pszNarrative = p->pszGetNarrative();
                if (pszNarrative && *pszNarrative) str += std::string(" | ") + pszNarrative;
                out.push_back(str);
                self(self, p, iDepth + 1);
            }
        };
        walk(walk, pRoot, 0);
        return out;
    }
    // Those of the stored diagram.
    std::vector<std::string> Stored()
    {
        JnADMemStr diagram;
        diagram.Init(m_pFunction, nullptr, nullptr, nullptr);
        diagram.BuildStructure(0);
        return Statements(diagram.pkGetRootBlock());
    }
    // The roads of a statement into a diagram of the function block alone; what each leaves
    // below the function block. Typed into the entry line:
    std::vector<std::string> Typed(const std::string& strStatement)
    {
        JnWinActionDiagram& editor = Open();
        pkType(editor, strStatement.c_str());
        return Close(editor);
    }
    // Typed over the line of the comment "Before" in its in-line editor:
    std::vector<std::string> Changed(const std::string& strStatement)
    {
        JnWinActionDiagram& editor = Open();
        EXPECT_NE(pkType(editor, "Comment Before"), nullptr);
        JnWinActionDiagram::Refresh(&editor, 0, 0);
        ListBox* pList = editor.rkGetBox().pkList();
        for (int i = 0; i < pList->GetCount(); ++i) pList->SetSel(i, i == 1);
        pList->ChangeCurrentIndex(1);
        editor.SetCurrentLine(editor.rkGetLines().pkGet(1));
        editor.PressedIns();
        EXPECT_TRUE(editor.fIsInLineEditing());
        if (editor.fIsInLineEditing()) {
            editor.pkGetInLineEditor()->SetText(strStatement.c_str());
            editor.OKed();
        }
        return Close(editor);
    }
    // Pasted from the block clipboard, as its copy writes a line:
    std::vector<std::string> Pasted(const std::string& strStatement)
    {
        JnWinActionDiagram& editor = Open();
        JnADTextItem* pLine = editor.rkGetLines().pkGet(0);
        editor.SetCurrentLine(pLine);
        editor.SetInsertMode(pLine);
        EXPECT_TRUE(fSetClipboardText(nullptr, ("\xAA+1 " + strStatement + "\r\n@@\r\n").c_str()));
        JnADPasteIntoEditor(&editor, nullptr, 0, 0, nullptr);
        return Close(editor);
    }
    // Read from the diagram's text by the XML model's import:
    std::vector<std::string> Imported(const std::string& strStatement)
    {
        m_pEditor.reset();
        XMLImportAD(m_pFunction, RyString(Document({strStatement}).c_str()), true);
        return Stored();
    }
    std::vector<std::string> Close(JnWinActionDiagram& editor)
    {
        std::vector<std::string> out = Statements(editor.pkGetRootBlock());
        editor.ClearChanged();
        m_pEditor.reset();
        return out;
    }
    int fLogged(const std::string& strCode) { return Logged().find(strCode + ":") != std::string::npos; }

    JnObj* m_pQuantity = nullptr;
    JnObj* m_pSeven = nullptr;
    TempDir m_dir;
};
} // namespace

// Each statement of the census's "Refused statements" is refused on every road: typed, nothing
// is inserted; typed over a line in place, the line is kept; pasted or read from a text, it
// becomes the import-error sequence holding its whole text, never a statement, never the part
// of it that did read and never an empty sequence. The check's own message is logged each time.
TEST_F(RefusedStatementTest, EachRefusedStatementIsRefusedOnEveryRoad)
{
    const std::string strFile = m_dir.File("refused.txt");
    std::vector<char> file(strFile.begin(), strFile.end());
    file.push_back('\0');
    for (const Row& row : CensusRows("Refused statements")) {
        ASSERT_EQ(row.size(), 4u);
        const std::string& strStatement = row[1];
        const std::string& strCode = row[2];
        SCOPED_TRACE(strStatement);
        cb().messages.clear();
        EXPECT_EQ(Typed(strStatement), std::vector<std::string>{});
        EXPECT_TRUE(fLogged(strCode)) << Logged();
        cb().messages.clear();
        EXPECT_EQ(Changed(strStatement), std::vector<std::string>{"Comment Before"}) << "the line is kept";
        EXPECT_TRUE(fLogged(strCode)) << Logged();
        const std::vector<std::string> placeholder = {"Seq | ***IMPORT ERROR*** " + strStatement};
        cb().messages.clear();
        EXPECT_EQ(Pasted(strStatement), placeholder);
        EXPECT_TRUE(fLogged("E-IMP-1404")) << Logged();
        cb().messages.clear();
        EXPECT_EQ(Imported(strStatement), placeholder);
        EXPECT_TRUE(fLogged(strCode)) << Logged();
        EXPECT_TRUE(fLogged("E-IMP-1404")) << Logged();

        WriteFileBytes(strFile, Document({"Comment Before", strStatement}));
        cb().messages.clear();
        EXPECT_EQ(JNImportAD(m_pFunction, file.data(), 0, nullptr), nullptr);
        EXPECT_EQ(Stored(), (std::vector<std::string>{"Comment Before", placeholder.front()}));
        EXPECT_TRUE(fLogged(strCode)) << Logged();
        EXPECT_TRUE(fLogged("E-IMP-1404")) << Logged();
    }
}

// A statement the entry line accepts is stored as typed on every road: typed, typed over a line
// in place, pasted and read from a text, it gives the same statement. A line that several
// statements read without a keyword ("Setx Amount = 1": a Sequence's text, a Comment's, an
// Edit Point's, a Subroutine's name) is a Sequence on each: the import and the paste take it
// with the warning, and the dialog of the typed roads shows it first and selected.
TEST_F(RefusedStatementTest, EachSoundStatementIsTheSameOnEveryRoad)
{
    const struct Case {
        const char* pszTyped;
        const char* pszStored;
        int fAmbiguous;
    } cases[] = {
        {"Commit", "Commit", 0},
        {"FetchNext Customers", "FetchNext Customers", 0},
        {"Set Amount = 1", "Set <Amount> = <Amount.1>", 0},
        {"Case", "Case", 0},
        {"Events Handler", "Events Handler", 0},
        {"Comment Setx Amount = 1", "Comment Setx Amount = 1", 0},
        {"Seq Check the order", "Seq | Check the order", 0},
        {"Setx Amount = 1", "Seq | Setx Amount = 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        const std::vector<std::string> stored = {c.pszStored};
        // The dialog's first reading, taken as it comes up selected.
        auto confirm = [&] {
            if (!c.fAmbiguous) return;
            m_pUi->Dialog(kDlgResolveAmbiguous, [](RyDialogDriver& d) {
                EXPECT_GT(d.Count(kCtlResolveReadings), 1);
                EXPECT_EQ(d.CurrentIndex(kCtlResolveReadings), 0);
                EXPECT_STREQ(d.ItemText(kCtlResolveReadings, 0).c_str(), "Seq");
                d.Press(IDOK);
            });
        };
        cb().messages.clear();
        confirm();
        EXPECT_EQ(Typed(c.pszTyped), stored) << Logged();
        confirm();
        EXPECT_EQ(Changed(c.pszTyped), stored) << Logged();
        EXPECT_EQ(m_pUi->Pending(), 0);
        EXPECT_EQ(Pasted(c.pszTyped), stored) << Logged();
        EXPECT_EQ(Imported(c.pszTyped), stored) << Logged();
        EXPECT_FALSE(fLogged("E-IMP-1404")) << Logged();
        EXPECT_EQ(fLogged("W-ACT:Warning"), c.fAmbiguous) << Logged();
    }
}

// A body statement with words no reading takes keeps its children: read from a text or pasted,
// its import-error sequence holds the statements that were written inside it.
TEST_F(RefusedStatementTest, ARefusedBodyKeepsItsChildrenInItsPlaceholder)
{
    for (const char* pszBody : {"Case Amount", "If <Amount> == <Amount.1> Now", "Events Handler Now"}) {
        SCOPED_TRACE(pszBody);
        const std::string strBlocks = std::string("\xAA+2 ") + pszBody + "\r\n\t\xAA+3 Comment Inside\r\n";
        const std::vector<std::string> kept = {std::string("Seq | ***IMPORT ERROR*** ") + pszBody, " Comment Inside"};
        cb().messages.clear();
        m_pEditor.reset();
        XMLImportAD(m_pFunction, RyString(("\xAA+1 Function\r\n" + strBlocks + "@@\r\n").c_str()), true);
        EXPECT_EQ(Stored(), kept) << Logged();
        JnWinActionDiagram& editor = Open();
        JnADTextItem* pLine = editor.rkGetLines().pkGet(0);
        editor.SetCurrentLine(pLine);
        editor.SetInsertMode(pLine);
        // The clipboard's form: the copied block at depth 1.
        std::string strCopy = std::string("\xAA+1 ") + pszBody + "\r\n\t\xAA+2 Comment Inside\r\n@@\r\n";
        ASSERT_TRUE(fSetClipboardText(nullptr, strCopy.c_str()));
        JnADPasteIntoEditor(&editor, nullptr, 0, 0, nullptr);
        EXPECT_EQ(Close(editor), kept) << Logged();
    }
}

namespace {
// A tree of Cases three deep: each Case has two Whens, each When an If whose body is a Set or
// the next Case, and an Else; the Case ends with its Otherwise. Lines as the writer writes them.
void CaseTree(std::string& str, int iDepth, int iLevels)
{
    auto line = [&](int iAt, const std::string& strText) {
        str += std::string(static_cast<size_t>(iAt - 1), '\t') + "\xAA+" + std::to_string(iAt) + " " + strText + "\r\n";
    };
    line(iDepth, "Case");
    for (const char* pszWhen : {"When <Amount> == <Amount.1>", "When <Amount> >> <Tax>"}) {
        line(iDepth + 1, pszWhen);
        line(iDepth + 2, "If <Total> >> <Rate>");
        if (iLevels > 1)
            CaseTree(str, iDepth + 3, iLevels - 1);
        else
            line(iDepth + 3, "Set <Total> = <Tax> * <Rate>");
        line(iDepth + 2, "Else");
        line(iDepth + 3, "Set <Total> = <Rate> + <Tax>");
    }
    line(iDepth + 1, "Otherwise");
    line(iDepth + 2, "Set <Total> = <Amount> - <Tax>");
}
} // namespace

// If and Else inside each When of a Case with an Otherwise, three Cases deep, read from the text
// and written again: the same bytes. Each Else stays with the If before it inside its When.
TEST_F(RefusedStatementTest, CasesWhensIfsAndElsesThreeDeepReadBackByteForByte)
{
    std::string strText = "\xAA+1 Function\r\n";
    CaseTree(strText, 2, 3);
    strText += "@@\r\n";
    cb().messages.clear();
    XMLImportAD(m_pFunction, RyString(strText.c_str()), true);
    EXPECT_FALSE(fLogged("E-IMP-1404")) << Logged();
    EXPECT_EQ(std::string(XMLExportAD(m_pFunction, nullptr, false).c_str()), strText);
}

// An Else with no If before it and a When after the Otherwise of its Case are refused where they
// stand, with a message naming their line: each becomes an import-error sequence in its place,
// and nothing is moved to another branch.
TEST_F(RefusedStatementTest, AnOrphanElseAndAWhenAfterTheOtherwiseAreRefusedInPlace)
{
    struct Case {
        const char* pszWhat;
        std::vector<std::string> lines;
        std::vector<std::string> stored;
    } cases[] = {
        {"an Else first in a When",
         {"\xAA+2 Case", "\xAA+3 When <Amount> == <Amount.1>", "\xAA+4 Else", "\xAA+5 Set <Total> = <Tax> * <Rate>",
          "\xAA+3 Otherwise"},
         {"Case", " When <Amount> == <Amount.1>", "  Seq | ***IMPORT ERROR*** Else", "   Set <Total> = <Tax> * <Rate>",
          " Otherwise"}},
        {"a When after the Otherwise",
         {"\xAA+2 Case", "\xAA+3 When <Amount> == <Amount.1>", "\xAA+3 Otherwise",
          "\xAA+4 Set <Total> = <Tax> * <Rate>", "\xAA+3 When <Amount> >> <Tax>"},
         {"Case", " When <Amount> == <Amount.1>", " Otherwise", "  Set <Total> = <Tax> * <Rate>",
          " Seq | ***IMPORT ERROR*** When <Amount> >> <Tax>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string strText = "\xAA+1 Function\r\n";
        for (const std::string& s : c.lines) strText += s + "\r\n";
        strText += "@@\r\n";
        cb().messages.clear();
        XMLImportAD(m_pFunction, RyString(strText.c_str()), true);
        EXPECT_EQ(Stored(), c.stored);
        const std::string strRefused =
            c.stored[2].find("IMPORT") != std::string::npos ? "Else" : "When <Amount> >> <Tax>";
        EXPECT_NE(Logged().find("E-IMP-1404:An error occurred while importing '" + strRefused + "'"), std::string::npos)
            << Logged();
    }
}

// A message instruction's argument names the message's parameter it fills: typed, the argument is
// bound to that parameter, and the binding goes with the statement through its text once. An
// argument that names no parameter is refused (the census's refused statements).
TEST_F(RefusedStatementTest, AMessageArgumentIsBoundToTheParameterItNames)
{
    JnWinActionDiagram& editor = Open();
    // The new instruction opens its properties; Cancel keeps it as typed.
    m_pUi->Dialog(kDlgADProcCall, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    JnADBlock* pLog = pkType(editor, "Log Message Saved, Customer<Amount>");
    ASSERT_NE(pLog, nullptr) << Logged();
    EXPECT_EQ(m_pUi->Pending(), 0);
    auto bindings = [](JnADBlock* pBlock) {
        std::vector<std::string> out;
        if (JnADOperation* pOperation = pBlock ? pBlock->pkGetOperation(1, 0) : nullptr)
            for (JnADBind* pBind : pOperation->rkGetBindings())
                if (pBind->fIsStored()) out.push_back(pBind->pszGetText());
        return out;
    };
    EXPECT_EQ(bindings(pLog), std::vector<std::string>{"Input<Amount>\tCustomer<Amount>"});
    ASSERT_TRUE(editor.fSave());
    m_pEditor.reset();
    const std::string strText = XMLExportAD(m_pFunction, nullptr, false).c_str();
    cb().messages.clear();
    XMLImportAD(m_pFunction, RyString(strText.c_str()), true);
    EXPECT_FALSE(fLogged("E-IMP-1404")) << Logged();
    EXPECT_EQ(std::string(XMLExportAD(m_pFunction, nullptr, false).c_str()), strText);
    JnADMemStr diagram;
    diagram.Init(m_pFunction, nullptr, nullptr, nullptr);
    diagram.BuildStructure(0);
    ASSERT_NE(diagram.pkGetRootBlock(), nullptr);
    EXPECT_EQ(bindings(diagram.pkGetRootBlock()->pkGetFirstLiveChild()),
              std::vector<std::string>{"Input<Amount>\tCustomer<Amount>"});
}

// Statements no user means: random bytes, 5,000 nested parentheses, a name of 2,000 qualifiers.
// Each is refused with a message, nothing crashes, and the diagram keeps what it had.
TEST_F(RefusedStatementTest, BadInputIsRefusedWithAMessageAndChangesNothing)
{
    std::mt19937 random(120);
    std::string strBytes;
    for (int i = 0; i < 300; ++i) strBytes += static_cast<char>(1 + random() % 255);
    std::string strQualified = "Set Total = Address";
    for (int i = 0; i < 2000; ++i) strQualified += ".Address";
    const std::vector<std::string> texts = {
        "Set " + strBytes,
        "If " + strBytes,
        "Set Total = " + std::string(5000, '(') + "Amount" + std::string(5000, ')'),
        "If " + std::string(5000, '(') + "Amount == 1" + std::string(5000, ')'),
        strQualified,
    };
    JnWinActionDiagram& editor = Open();
    ASSERT_NE(pkType(editor, "Set Total = Tax * Rate"), nullptr) << Logged();
    for (const std::string& strText : texts) {
        SCOPED_TRACE(strText.substr(0, 40));
        cb().messages.clear();
        EXPECT_EQ(pkType(editor, strText.c_str()), nullptr);
        EXPECT_NE(Logged().find("E-"), std::string::npos) << Logged().substr(0, 2000);
        std::vector<std::string> lines;
        for (JnADBlock* p : editor.pkGetRootBlock()->rkGetChildren()) {
            char sz[256];
            if (p->fIsOk()) lines.push_back(p->pszGetStatementText(sz, sizeof sz));
        }
        EXPECT_EQ(lines, std::vector<std::string>{"Set <Total> = <Tax> * <Rate>"});
    }
}

// A file that is no diagram (plain text, a picture's bytes, nothing), a diagram cut before its
// end line, or one nested deeper than the reader goes (10,000 Ifs, each inside the one before)
// replaces nothing: the stored diagram stays whole and the import is reported as failed.
TEST_F(RefusedStatementTest, AFileThatIsNoWholeDiagramLeavesTheStoredDiagramWhole)
{
    const std::string strFile = m_dir.File("notadiagram.txt");
    std::vector<char> file(strFile.begin(), strFile.end());
    file.push_back('\0');
    WriteFileBytes(strFile, Document({"Comment Kept"}));
    ASSERT_EQ(JNImportAD(m_pFunction, file.data(), 0, nullptr), nullptr);
    const std::vector<std::string> kept = Stored();
    ASSERT_FALSE(kept.empty());
    struct Case {
        std::string strBytes;
        const char* pszAlso; // a message the refusal gives besides E-IMP-1404, or null
    };
    std::vector<Case> cases = {
        {"", nullptr},
        {"This is a letter,\r\nnot a diagram.\r\n", nullptr},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR|", 17), nullptr},
    };
    const std::string strWhole = Document({"Comment One", "Comment Two", "Comment Three"});
    cases.push_back({strWhole.substr(0, strWhole.size() / 2), nullptr});
    cases.push_back({strWhole.substr(0, strWhole.size() - 4), nullptr});
    // A block line's depth is its mark's number; the tabs the writer puts before it are left
    // out (10,000 levels of them would make a file of 50 MB).
    auto nested = [](int nIfs) {
        std::string str = "\xAA+1 Function\r\n";
        for (int i = 0; i < nIfs; ++i) str += "\xAA+" + std::to_string(i + 2) + " If <Total> >> <Rate>\r\n";
        return str + "@@\r\n";
    };
    const std::string strTooDeep =
        "' is not saved because its statements are nested more than " + std::to_string(kADMaxNesting) + " levels deep";
    cases.push_back({nested(10000), strTooDeep.c_str()});
    // One level more than the reader goes is refused as well.
    cases.push_back({nested(kADMaxNesting + 1), strTooDeep.c_str()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strBytes.substr(0, 12) + " (" + std::to_string(c.strBytes.size()) + " bytes)");
        WriteFileBytes(strFile, c.strBytes);
        cb().messages.clear();
        EXPECT_EQ(JNImportAD(m_pFunction, file.data(), 0, nullptr), nullptr);
        EXPECT_EQ(Stored(), kept);
        EXPECT_TRUE(fLogged("E-IMP-1404")) << Logged();
        if (c.pszAlso) {
            EXPECT_NE(Logged().find(c.pszAlso), std::string::npos) << Logged();
        }
    }
    // As deep as the reader goes is read whole.
    WriteFileBytes(strFile, nested(kADMaxNesting));
    cb().messages.clear();
    EXPECT_EQ(JNImportAD(m_pFunction, file.data(), 0, nullptr), nullptr);
    EXPECT_FALSE(fLogged("E-IMP-1404")) << Logged();
    EXPECT_EQ(Stored().size(), static_cast<size_t>(kADMaxNesting));
}

// Blocks on the clipboard nested deeper than the reader goes are not pasted: the editor keeps
// its lines and says why; as deep as the reader goes is pasted whole.
TEST_F(RefusedStatementTest, ClipboardBlocksNestedTooDeepAreNotPasted)
{
    JnWinActionDiagram& editor = Open();
    ASSERT_NE(pkType(editor, "Set Total = Tax * Rate"), nullptr) << Logged();
    auto lines = [&] {
        std::vector<std::string> out;
        JnContainer<JnADBlock> all;
        editor.pkGetRootBlock()->FindAllComponents(all, BLK_ANYKIND, 1);
        for (JnADBlock* p : all) {
            char sz[256];
            if (p->fIsOk()) out.push_back(p->pszGetStatementText(sz, sizeof sz));
        }
        return out;
    };
    const std::vector<std::string> before = lines();
    auto nested = [](int nIfs) {
        // The clipboard's form: the copied blocks from depth 1.
        std::string str;
        for (int i = 0; i < nIfs; ++i) str += "\xAA+" + std::to_string(i + 1) + " If <Total> >> <Rate>\r\n";
        return str + "@@\r\n";
    };
    ASSERT_TRUE(fSetClipboardText(nullptr, nested(10000).c_str()));
    cb().messages.clear();
    JnADPasteIntoEditor(&editor, nullptr, 0, 0, nullptr);
    EXPECT_EQ(lines(), before);
    EXPECT_NE(Logged().find("nested more than " + std::to_string(kADMaxNesting) + " levels deep"), std::string::npos)
        << Logged();
    ASSERT_TRUE(fSetClipboardText(nullptr, nested(kADMaxNesting).c_str()));
    cb().messages.clear();
    JnADPasteIntoEditor(&editor, nullptr, 0, 0, nullptr);
    EXPECT_EQ(lines().size(), before.size() + static_cast<size_t>(kADMaxNesting)) << Logged();
    editor.ClearChanged();
}

// What the editor shows of a statement reads back as the same statement: each operand kind the
// statements produce (a field without its variable, a field of a variable, a field through its
// structure, a value, a value of a field that no variable holds and whose name a number shares,
// a state, a whole variable), typed back into the entry line and read from the diagram's text,
// gives the same text and the same tokens.
TEST_F(RefusedStatementTest, WhatAStatementShowsReadsBackAsTheSameStatement)
{
    const struct Case {
        const char* pszTyped;
        const char* pszShown;
    } cases[] = {
        {"Set Total = Amount + 1", "Set <Total> = <Amount> + <Amount.1>"},
        {"Set Total = Customer<Amount> * Rate", "Set <Total> = Customer<Amount> * <Rate>"},
        {"Set Name = Home<Address>.Town & Text", "Set <Name> = Home<Address>.Town & <Text>"},
        {"Set Total = Total + 7", "Set <Total> = <Total> + <Quantity.7>"},
        {"If Status == Open", "If <Status> IS <State: Status.Open>"},
        {"If Customer == Old", "If Customer == Old"},
        {"Set Customer = Old", "Set Customer = Old"},
    };
    auto tokens = [](JnADBlock* pBlock) {
        std::vector<std::string> out;
        if (JnContainer<JnADToken>* pList = pBlock ? pBlock->pkGetTokens() : nullptr)
            for (JnADToken* p : *pList) {
                RyVariable* pVariable = p->pkGetVar();
                out.push_back(std::to_string(p->iGetKind()) + " " + (pVariable ? pVariable->pszName() : "") + " " +
                              (p->pobjGetObject() ? p->pobjGetObject()->pszName(nullptr, 1, nullptr) : ""));
            }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        JnWinActionDiagram& editor = Open();
        cb().messages.clear();
        JnADBlock* pTyped = pkType(editor, c.pszTyped);
        ASSERT_NE(pTyped, nullptr) << Logged();
        char sz[1024];
        const std::string strShown = pTyped->pszGetStatementText(sz, sizeof sz);
        EXPECT_EQ(strShown, c.pszShown);
        const std::vector<std::string> typed = tokens(pTyped);
        JnADBlock* pAgain = pkType(editor, strShown.c_str());
        ASSERT_NE(pAgain, nullptr) << Logged();
        EXPECT_EQ(std::string(pAgain->pszGetStatementText(sz, sizeof sz)), strShown);
        EXPECT_EQ(tokens(pAgain), typed);
        m_pEditor.reset();
        cb().messages.clear();
        XMLImportAD(m_pFunction, RyString(Document({strShown}).c_str()), true);
        EXPECT_EQ(Stored(), std::vector<std::string>{strShown}) << Logged();
        EXPECT_EQ(std::string(XMLExportAD(m_pFunction, nullptr, false).c_str()), Document({strShown}));
    }
}
