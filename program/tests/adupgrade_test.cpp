// Diagrams stored in the old layout in the workbench started in process on a copy of the
// sample: a function's old diagram upgraded through the text import, its narratives kept,
// and stored in the current layout; the object browser's Upgrade object on a model saved
// with an old diagram, the editor opening on the upgraded one; every function of a model
// upgraded, ancestors first; old diagrams that do not read, and one left prepared.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/main/jnadupgrade.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/query/jnadinherit.h"
#include "panel/main/jnwinprepass.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/jnfiledesc.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "platform/rygui/rymenu.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "testsupport/adoldlayout.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/modeleditor.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <cstring>
#include <string>

namespace {
using namespace adwalk;

// Writes the bytes straight into the function's diagram property without going through the text
// import, so a test can plant any layout, even a broken one. The ASSERT macros need a void
// function and leave only this helper: after a failure here the calling test still runs on.
void SetData(JnObj* pFunction, const std::string& strBytes)
{
    JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
    JnFileDesc file;
    ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
    ASSERT_TRUE(file.fWrite(strBytes.data(), static_cast<int>(strBytes.size())));
    // The length is set apart from the write, and Data() sizes its read by it. Without this line,
    // a short diagram written over a longer one would be read back with the old length.
    pProp->iGetLength() = static_cast<LONG>(strBytes.size());
}

// Returns the stored bytes, or an empty string when the property is empty, cannot be opened or
// cannot be read, so callers cannot tell these cases apart. The bytes may hold NULs: comparing the
// strings covers them all, comparing c_str() stops at the first NUL.
std::string Data(JnObj* pFunction)
{
    JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
    JnFileDesc file;
    if (pProp->iGetLength() <= 0 || !pProp->fOpen(file, IO_READ)) return "";
    std::string s(static_cast<size_t>(pProp->iGetLength()), '\0');
    return file.fRead(s.data(), static_cast<int>(s.size())) ? s : "";
}

// Takes the first object whose name matches exactly, case included. The scope is not looked at, so
// among several objects of one name the order of Elements() decides. Returns nullptr when none
// matches.
JnObj* pkNamed(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The error store's messages since the last call, as "<code>|<text>".
std::vector<std::string> Messages(JnProgramApp& app)
{
    // The count outlives the call: the store is walked from its start every time, and this tells
    // which messages an earlier call already returned. Tests therefore call Messages() once and
    // drop the result to begin from a clean point.
    static size_t s_nSeen = 0;
    static const JnProgramApp* s_pApp = nullptr;
    // Another app starts the count at 0 again, so the first call for it returns whatever its store
    // already holds.
    if (s_pApp != &app) {
        s_pApp = &app;
        s_nSeen = 0;
    }
    std::vector<std::string> texts;
    size_t n = 0;
    for (RyErrMessage* p = app.pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = app.pkErrStore->GetNext()) {
        // A null entry is skipped before the count goes up, so it never shifts the positions that
        // s_nSeen refers to.
        if (!p) continue;
        // With s_nSeen at 3 and five messages in the store, n is 0, 1 and 2 for those passed over,
        // and 3 and 4 for the two returned; n ends at 5.
        if (n++ >= s_nSeen) texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
        // Messages passed over are deleted as well, since the walk hands out a pointer for them
        // too.
        delete p;
    }
    app.pkErrStore->EndIO();
    // Keeps the total in the store, not the number returned, because the next walk begins at the
    // first message again.
    s_nSeen = n;
    return texts;
}

// The position of the first message holding the text; -1 when none does.
int iFind(const std::vector<std::string>& texts, const std::string& strPart)
{
    // The index and not just a yes or no is returned, so that a test can compare two positions and
    // prove which message came first.
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].find(strPart) != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string str;
    for (const std::string& s : texts) str += s + "\n";
    return str;
}

// Binary mode keeps "\r\n" as it stands, so the comparison is byte for byte. A file that cannot be
// opened gives an empty string, which differs from the text the test wrote.
std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Calls OnIdle with a rising count until it returns 0, then lets Qt handle its pending events.
// Used after a resize, so that the picture is grabbed once the window has caught up.
void Settle(JnProgramApp& app)
{
    for (int i = 0; app.OnIdle(i); ++i) {
    }
    QApplication::processEvents();
}

// Turns the result of the save into 0 or 1. The cast is unchecked and relies on the main frame
// being a JnWinMDI.
int fSave(JnProgramApp& app) { return static_cast<JnWinMDI*>(app.pkMainFrame)->SaveLocalMDL(0, 0) != 0; }

// An operand naming a field, as the old layout keeps one without a variable name.
ADOldLayoutWriter::Operand Field(JnObj* pField) { return {201, nullptr, 0, pField}; }
// An operand made of its type alone, with no name and no object. In the exported text 202 comes
// out as "=" and 215 as "==".
ADOldLayoutWriter::Operand Token(int iType) { return {iType, nullptr, 0, nullptr}; }

// The old diagram of every kind of statement, on the sample's objects.
std::string EveryStatement()
{
    JnObj* pOrderNumber = pkNamed(pk_TYPE_Field, "Order Number");
    JnObj* pCustomerNumber = pkNamed(pk_TYPE_Field, "Customer Number");
    JnObj* pCustomer = pkNamed(pk_TYPE_Entity, "Customer");
    JnObj* pCalled = pkNamed(pk_TYPE_Function, "Edit Customer");
    // EXPECT is used because the ASSERT macros cannot return from a function that yields a string.
    EXPECT_TRUE(pOrderNumber && pCustomerNumber && pCustomer && pCalled);
    using W = ADOldLayoutWriter;
    W old;
    // Block takes the depth counted from 0, the kind of statement, the narrative and a flag. The
    // export counts levels from 1, so depth 1 with 2002 becomes "+2 Set"; the flag 1 on the Set at
    // depth 4 turns its mark into "-5". Operands, Comment and Call fill in the block just before
    // them. Kind 2007 comes out as If, but as When directly under the Case of 2006.
    old.Block(0, 2009, "Entry of an order")
        .Block(1, 2002, "Number it")
        .Operands({Field(pCustomerNumber), Token(202), Field(pCustomerNumber)})
        .Block(1, 2003, "Checks")
        .Block(2, 2004, "Each line")
        .Operands({Field(pCustomerNumber), Token(215), Field(pCustomerNumber)})
        .Block(3, 2007, "The same number")
        .Operands({Field(pOrderNumber), Token(215), Field(pOrderNumber)})
        .Block(4, 2002, "", 1)
        .Operands({Field(pOrderNumber), Token(202), Field(pOrderNumber)})
        .Block(2, 2006, "By customer")
        .Block(3, 2007)
        .Operands({Field(pCustomerNumber), Token(215), Field(pCustomerNumber)})
        .Block(3, 2008, "Any other")
        .Block(1, 2005)
        .Comment({"first", "second", "third"})
        // Two variables whose names differ in case only.
        .Block(1, 2002)
        .Operands({{201, pCustomer, 14, pCustomerNumber}, Token(202), Field(pCustomerNumber)})
        .Block(1, 2002)
        .Operands({{201, pCustomer, 11, pOrderNumber}, Token(202), Field(pOrderNumber)})
        .Block(1, 2010, "Its customer")
        .Call(pCalled, {{nullptr, 11, pCustomerNumber, nullptr, 0, pCustomerNumber},
                        {nullptr, 11, pOrderNumber, nullptr, 0, pOrderNumber}})
        .Block(1, 2011, "Keeps it");
    // Instruction is given the address of this list, so it needs a name and must live until the
    // call; empty, it gives the instruction no mappings.
    const std::vector<W::Mapping> none;
    // The table passed to Variables at the end names what the operands refer to by entity and
    // number: Customer with 14 is "Local", Customer with 11 is "LOCAL". The numbers must match
    // those in the two Set blocks above, or the names would not belong to them.
    old.Instruction(1503, {}, &none)
        .Block(1, 2013, "Where heirs check")
        .EditPoint("After Checks")
        .Block(1, 2015, "Sums it up")
        .Sub("Reprice")
        .End()
        .Variables({{pCustomer, 14, nullptr, "Local"}, {pCustomer, 11, nullptr, "LOCAL"}});
    return old.Bytes();
}

// Builds the file name from the surrogate in lower-case hex without leading zeros: 6699 gives
// "1a2b.TXT". Cut to 32 bits it takes at most eight digits, which fits the buffer.
std::string SurrogateFile(const std::string& strDir, JnObj* pFunction)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%x", static_cast<uint32_t>(pFunction->surGetSurrogate()));
    return strDir + "/" + sz + ".TXT";
}
} // namespace

using ADUpgradeTest = SampleTest;

// Runs the two steps of an upgrade by hand: fADPrepareUpgrade takes the old bytes to stored kind
// 2, and UpgradeFunction imports that prepared form and leaves kind 1. The old bytes must be in
// place before the first step, and the second relies on the first having succeeded.
TEST_F(ADUpgradeTest, AnOldDiagramIsImportedWithItsNarrativesAndStoredInTheCurrentLayout)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    ADOldLayoutWriter old;
    old.Block(0, 2009, "Entry of an order")
        .Block(1, 2003, "Reads the order")
        .Block(2, 2005)
        .Comment({"first", "second"})
        .Block(1, 2015, "Cleans up")
        .Sub("Tidy")
        .End();
    SetData(pOrder, old.Bytes());
    ASSERT_TRUE(fADPrepareUpgrade(pOrder));
    EXPECT_EQ(iADGetStoredKind(pOrder), 2);
    ASSERT_TRUE(UpgradeFunction(pOrder));

    const std::string strData = Data(pOrder);
    ASSERT_GE(strData.size(), 194u);
    // The comparison ends at the first NUL, so it checks the text at the head of the data and that
    // a NUL follows it directly, not the rest of the diagram.
    EXPECT_STREQ(strData.c_str(), "Release v.200 10.04.94");
    EXPECT_EQ(iADGetStoredKind(pOrder), 1);
    const std::string strText = XMLExportAD(pOrder, nullptr, false).c_str();
    // The hex escape ends at the "+" because that is no hex digit; a digit or a letter from A to F
    // straight after "\xAA" would be read as part of the escape.
    EXPECT_NE(strText.find("\xAA+1 Function\r\n\tEntry of an order\r\n"), std::string::npos) << strText;
    // A Sequence's narrative, its statement text in the old layout, is its narrative again.
    EXPECT_NE(strText.find("\xAA+2 Seq\r\n\tReads the order\r\n"), std::string::npos) << strText;
    // The stamp follows the last comment line with no line break between them, so the searched
    // text must run on across both.
    EXPECT_NE(strText.find("\xAA+3 Comment first\r\n\tsecond31.03.95 11:54:32"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Tidy\r\n\tCleans up\r\n"), std::string::npos) << strText;
    pApp->ExitInstance();
}

// The model holds an old diagram, as an old program left it; the user upgrades the function
// with the object browser's Upgrade object and opens its editor.
TEST_F(ADUpgradeTest, UpgradeObjectInTheBrowserUpgradesAnOldModelsDiagramAndItsEditorOpensOnIt)
{
    const std::string strDir = Model().substr(0, Model().rfind('/'));
    // Declared outside the block because the name needs the running app's surrogate, while the
    // file is compared after the second app has gone.
    std::string strUserFile;
    // An importable text that differs from the planted diagram. If the upgrade read this file, the
    // expected statements would be missing; if it wrote to it, the comparison after the second app
    // would fail.
    const std::string strUserText = "\xAA+1 Function\r\n\tMy own export\r\n@@\r\n";
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pOrder = pkFunction("Edit Order");
        ASSERT_NE(pOrder, nullptr);
        SetData(pOrder, EveryStatement());
        // Saving puts the old diagram on disk, so the next app meets it by loading the model and
        // not through SetData.
        ASSERT_TRUE(fSave(*pApp));
        // A text the user exported into the model's folder under the function's file name.
        strUserFile = SurrogateFile(strDir, pOrder);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the app exits.
        std::ofstream(strUserFile, std::ios::binary) << strUserText;
        pApp->ExitInstance();
    }
    std::vector<std::string> lines;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pOrder = pkFunction("Edit Order");
        ASSERT_NE(pOrder, nullptr);
        EXPECT_EQ(pkOpenInBrowser(pApp->pkMainFrame, "Edit Order"), nullptr) << "an old diagram does not open";
        EXPECT_EQ(pOrder->fNeedsUpgrade(), 1);
        // Drops what loading the model and the refused opening reported, so the messages read
        // after the command belong to the upgrade alone.
        Messages(*pApp);
        JnWinObjectBrowser* pBrowser = pkSelectInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pBrowser, nullptr);
        MenuCommandEvt upgrade(kCmdUpgradeObject, 0);
        pBrowser->Dispatch(upgrade);
        const std::vector<std::string> messages = Messages(*pApp);
        EXPECT_GE(iFind(messages, "UPG1646|Upgrading 'Order.Order Details.Edit Order'"), 0) << Joined(messages);
        EXPECT_GE(iFind(messages, "UPG1647|Upgrade of 'Order.Order Details.Edit Order' successful"), 0)
            << Joined(messages);
        EXPECT_EQ(pOrder->fNeedsUpgrade(), 0);
        const std::string strData = Data(pOrder);
        ASSERT_GE(strData.size(), 194u);
        EXPECT_STREQ(strData.c_str(), "Release v.200 10.04.94");
        EXPECT_EQ(iADGetStoredKind(pOrder), 1);

        const std::string strText = XMLExportAD(pOrder, nullptr, false).c_str();
        // The old diagram holds no such comment: the upgrade adds one at the same level after each
        // of the two Sets on a local variable, naming it in the spelling it was declared with.
        const std::string strWarn = "Comment ***UPGRADE WARNING*** Please check usage of ";
        // The statement lines are indented by one tab less than their level, so level 4 has three
        // tabs, while the narrative lines have a single tab at whatever level. The comment entry
        // stops at "third" because a stamp follows without a line break.
        const std::vector<std::string> expected = {
            "\xAA+1 Function\r\n\tEntry of an order\r\n",
            "\t\xAA+2 Set <Customer Number> = <Customer Number>\r\n\tNumber it\r\n",
            "\t\xAA+2 Seq\r\n\tChecks\r\n",
            "\t\t\xAA+3 While <Customer Number> == <Customer Number>\r\n\tEach line\r\n",
            "\t\t\t\xAA+4 If <Order Number> == <Order Number>\r\n\tThe same number\r\n",
            "\t\t\t\t\xAA-5 Set <Order Number> = <Order Number>\r\n",
            "\t\t\xAA+3 Case\r\n\tBy customer\r\n",
            "\t\t\t\xAA+4 When <Customer Number> == <Customer Number>\r\n",
            "\t\t\t\xAA+4 Otherwise\r\n\tAny other\r\n",
            "\t\xAA+2 Comment first\r\n\tsecond\r\n\tthird",
            "\t\xAA+2 Set Local<Customer Number> = <Customer Number>\r\n",
            "\t\xAA+2 " + strWarn + "Local variable(s)",
            // The statement entry takes the second spelling for the same variable.
            "\t\xAA+2 Set Local<Order Number> = <Order Number>\r\n",
            "\t\xAA+2 " + strWarn + "LOCAL variable(s)",
            "\t\xAA+2 Call Edit Customer\r\n\tIts customer\r\n",
            "\t\xAA+2 Commit\r\n\tKeeps it\r\n",
            "\t\xAA+2 Edit Point After Checks\r\n\tWhere heirs check\r\n",
            "\t\xAA+2 Sub Reprice\r\n\tSums it up\r\n",
        };
        // The search for a string begins where the last match ended, which checks the order and
        // lets similar lines match one after the other. A missing string leaves the position
        // alone, so the ones after it are still looked for and reported by themselves.
        size_t at = 0;
        for (const std::string& str : expected) {
            const size_t found = strText.find(str, at);
            EXPECT_NE(found, std::string::npos) << "in order: " << str << "\n" << strText;
            if (found != std::string::npos) at = found + str.size();
        }
        // The call's bindings: the one to the called function's input comes through.
        const size_t iCall = strText.find("Call Edit Customer");
        ASSERT_NE(iCall, std::string::npos);
        // The bindings stand ahead of their Call line in the text, so the group's start is the
        // last "|0 " found going backwards from the call.
        const size_t iGroup = strText.rfind("|0 ", iCall);
        ASSERT_NE(iGroup, std::string::npos) << strText;
        int nBindings = 0;
        // Counts the "|1 " entries between the group's start and the call; the bound at iCall
        // keeps out those of later statements.
        for (size_t i = strText.find("|1 ", iGroup); i != std::string::npos && i < iCall;
             i = strText.find("|1 ", i + 1))
            ++nBindings;
        EXPECT_GE(nBindings, 1) << strText.substr(iGroup, iCall - iGroup);
        EXPECT_NE(strText.find("|1 Input", iGroup), std::string::npos) << strText.substr(iGroup, iCall - iGroup);

        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr) << Joined(Messages(*pApp));
        // Opens all levels first, since the lines are compared with those of the reopened editor,
        // which gets the same command.
        Command(*pEditor, kCmdADDepthAll);
        lines = Lines(*pEditor);
        // Must be an ASSERT: the checks below index into the lines, and a shorter list would be
        // read past its end.
        ASSERT_GE(lines.size(), 10u);
        EXPECT_EQ(lines[0], "1 Function Edit Order");
        // Looks in the messages taken right after the upgrade, not in a fresh call, which would
        // return only what came since.
        EXPECT_EQ(iFind(messages, "IMP1404|"), -1) << "every statement is imported\n" << Joined(messages);
        EXPECT_EQ(lines[1], "2 Set <Customer Number> = <Customer Number>");
        pEditor->ChangeSize(Dimension(560, 460));
        Settle(*pApp);
        EXPECT_TRUE(pEditor->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-upgraded.png")));
        ASSERT_TRUE(fSave(*pApp));
        pApp->ExitInstance();
    }
    EXPECT_EQ(ReadFile(strUserFile), strUserText) << "the user's file is left as it was";
    // Saved in the current layout, the diagram opens again.
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    EXPECT_EQ(iADGetStoredKind(pOrder), 1);
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    EXPECT_EQ(Lines(*pEditor), lines);
    pApp->ExitInstance();
}

// Three old diagrams, "Edit Company Customer" inheriting "Edit Customer": the upgrade of the
// whole model takes the ancestor first, and counts each property once.
TEST_F(ADUpgradeTest, AllFunctionsUpgradesTheAncestorFirstAndCountsEachPropertyOnce)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pCustomer = pkFunction("Edit Customer");
    JnObj* pCompany = pkFunction("Edit Company Customer");
    JnObj* pProduct = pkFunction("Edit Product");
    ASSERT_TRUE(pCustomer && pCompany && pProduct);
    ADOldLayoutWriter ancestor;
    ancestor.Block(0, 2009, "Customers").Block(1, 2013).EditPoint("Validate").End();
    // The heir is written as kind 3 and must still be kind 3 after its upgrade, where the other
    // functions end at 1. Its tree has the edit point "Validate" as its root, the name of the
    // ancestor's edit point, with the comment placed beneath it.
    ADOldLayoutWriter heir(3);
    heir.Trees(1).Block(0, 2013).EditPoint("Validate").Block(1, 2005).Comment({"A company's check"}).End();
    ADOldLayoutWriter product;
    product.Block(0, 2009).Block(1, 2005).Comment({"Products"}).End();
    // The heir comes before its ancestor in the walk only when the model's order puts it
    // there; either way the ancestor is upgraded before it.
    SetData(pCompany, heir.Bytes());
    SetData(pCustomer, ancestor.Bytes());
    SetData(pProduct, product.Bytes());
    Messages(*pApp);

    // The dialog is not passed to the upgrade, yet its counts are read afterwards, so it has to
    // exist before the run and stay in scope until the last check.
    JnWinUpgradePrepassDialog prepass;
    EXPECT_TRUE(RYUpgradeAllFunctions());
    const std::vector<std::string> messages = Messages(*pApp);
    for (JnObj* p : {pCustomer, pCompany, pProduct}) {
        SCOPED_TRACE(p->pszGetName());
        EXPECT_EQ(p->fNeedsUpgrade(), 0);
        EXPECT_STREQ(Data(p).c_str(), "Release v.200 10.04.94");
        // The dot before the name and the quote after it stand for the end of the scope path and
        // of the name, so only a message on a function of exactly this name matches.
        EXPECT_EQ(iFind(messages, std::string(".") + p->pszGetName() + "' failed"), -1) << Joined(messages);
    }
    EXPECT_EQ(iADGetStoredKind(pCompany), 3);
    const int iAncestor = iFind(messages, ".Edit Customer' successful");
    const int iHeir = iFind(messages, ".Edit Company Customer' successful");
    EXPECT_GE(iAncestor, 0) << Joined(messages);
    // This also fails when the heir has no success message: its position is then -1, which is not
    // above an ancestor found at 0 or later.
    EXPECT_GT(iHeir, iAncestor) << Joined(messages);
    // The ancestor can be reached in its own turn and through its heir, but three properties must
    // give a count of 3, not 4.
    EXPECT_EQ(prepass.lGetLPsUpgraded(), 3);
    LONG nFunctions = 0;
    // Adds 1 for a stored function that is not from a library. The visited count covers functions
    // that needed no upgrade too, so it is compared with this number and not with 3.
    for (JnObj* p : pk_TYPE_Function->Objects().Elements()) nFunctions += p->fIsStored() && !p->fIsFromLibrary();
    EXPECT_EQ(prepass.lGetLPsVisited(), nFunctions);

    const std::string strHeir = XMLExportAD(pCompany, nullptr, false).c_str();
    EXPECT_NE(strHeir.find("Comment A company's check"), std::string::npos) << strHeir;
    EXPECT_NE(pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer"), nullptr);
    pApp->ExitInstance();
}

// Old diagrams that do not read keep their bytes; the model saves and opens again, and the
// other functions' diagrams open and upgrade.
TEST_F(ADUpgradeTest, AnOldDiagramThatDoesNotReadKeepsItsBytesAndTheModelSavesAndOpensAgain)
{
    using W = ADOldLayoutWriter;
    const std::string strGood = W().Block(0, 2009).Block(1, 2005).Comment({"Products"}).End().Bytes();
    // A null pszMessage means that only the general "failed" message is expected; otherwise that
    // code must be reported as well.
    struct Case {
        const char* pszWhat;
        std::string strBytes;
        const char* pszMessage;
    };
    // The cut case drops the last 20 bytes of a diagram that is otherwise whole. The raw bytes are
    // given with their length of 4 because a plain literal would end at its first NUL; read low
    // byte first they make 10000, far more operands than the data holds.
    const std::vector<Case> cases = {
        {"levelled constructs", W().Block(0, 2009).Block(1, 2003, "", 0, 2).End().Bytes(), "ACT1606|"},
        {"block section cut short", strGood.substr(0, strGood.size() - 20), nullptr},
        {"operand count past the end",
         W().Block(0, 2009).Block(1, 2002).Raw(std::string("\x10\x27\0\0", 4)).End().Bytes(), nullptr},
        {"instruction id 2016", W().Block(0, 2009).Block(1, 2016).End().Bytes(), nullptr},
    };
    std::string strLast;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pProduct = pkFunction("Edit Product");
        JnObj* pCustomer = pkFunction("Edit Customer");
        ASSERT_TRUE(pProduct && pCustomer);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pszWhat);
            SetData(pProduct, c.strBytes);
            // Clears the messages of the round before; without it an earlier "failed" on the same
            // function would satisfy the check for this case.
            Messages(*pApp);
            EXPECT_FALSE(pProduct->fUpgrade());
            const std::vector<std::string> messages = Messages(*pApp);
            EXPECT_GE(iFind(messages, ".Edit Product' failed"), 0) << Joined(messages);
            if (c.pszMessage) {
                EXPECT_GE(iFind(messages, c.pszMessage), 0) << Joined(messages);
            }
            // Compares the whole strings, NULs and length included, so even a partly rewritten
            // property would show.
            EXPECT_EQ(Data(pProduct), c.strBytes);
        }
        strLast = cases.back().strBytes;
        // The other functions: one old diagram upgrades beside it, the sample's own open.
        SetData(pCustomer, W().Block(0, 2009).Block(1, 2013).EditPoint("Validate").End().Bytes());
        // The run reports success although Edit Product still holds the unreadable bytes of the
        // last case: one such diagram must not stop the others.
        EXPECT_TRUE(RYUpgradeAllFunctions());
        EXPECT_EQ(pCustomer->fNeedsUpgrade(), 0);
        EXPECT_EQ(Data(pProduct), strLast);
        EXPECT_NE(pkOpenInBrowser(pApp->pkMainFrame, "Edit Order"), nullptr);
        ASSERT_TRUE(fSave(*pApp));
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_EQ(Data(pkFunction("Edit Product")), strLast);
    // The failed upgrade leaves no lasting mark: after loading, the function still asks for its
    // upgrade and can be tried again.
    EXPECT_EQ(pkFunction("Edit Product")->fNeedsUpgrade(), 1);
    EXPECT_NE(pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer"), nullptr);
    EXPECT_NE(pkOpenInBrowser(pApp->pkMainFrame, "Edit Order"), nullptr);
    pApp->ExitInstance();
}

// A diagram prepared but not imported opens with E-ACT-1451 and still needs its upgrade,
// which takes the prepared text up.
TEST_F(ADUpgradeTest, APreparedDiagramOpensWithItsMessageAndTheNextUpgradeTakesItUp)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pProduct = pkFunction("Edit Product");
    ASSERT_NE(pProduct, nullptr);
    using W = ADOldLayoutWriter;
    SetData(pProduct, W().Block(0, 2009).Block(1, 2005).Comment({"Checked"}).End().Bytes());
    ASSERT_TRUE(fADPrepareUpgrade(pProduct));
    // Stored kind 2 is the state between the two steps. Stopping here leaves the function as an
    // upgrade broken off before its import would.
    EXPECT_EQ(iADGetStoredKind(pProduct), 2);
    Messages(*pApp);
    // No editor comes back for a prepared diagram; the opening ends in the message checked next.
    EXPECT_EQ(pkOpenInBrowser(pApp->pkMainFrame, "Edit Product"), nullptr);
    std::vector<std::string> messages = Messages(*pApp);
    EXPECT_GE(iFind(messages, "ACT1451|"), 0) << Joined(messages);

    EXPECT_EQ(pProduct->fNeedsUpgrade(), 1) << "a prepared diagram still needs its upgrade";
    // This upgrade starts from kind 2 and not from the old layout. It must report ACT1467 besides
    // the usual success and end at kind 1, with the comment "Checked" still in the export, so
    // nothing planted before the break is lost.
    EXPECT_TRUE(pProduct->fUpgrade());
    messages = Messages(*pApp);
    EXPECT_GE(iFind(messages, "ACT1467|"), 0) << Joined(messages);
    EXPECT_GE(iFind(messages, ".Edit Product' successful"), 0) << Joined(messages);
    EXPECT_EQ(iADGetStoredKind(pProduct), 1);
    EXPECT_EQ(pProduct->fNeedsUpgrade(), 0);
    const std::string strText = XMLExportAD(pProduct, nullptr, false).c_str();
    EXPECT_NE(strText.find("Comment Checked"), std::string::npos) << strText;
    EXPECT_NE(pkOpenInBrowser(pApp->pkMainFrame, "Edit Product"), nullptr);
    pApp->ExitInstance();
}
