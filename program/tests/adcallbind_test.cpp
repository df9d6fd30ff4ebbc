// The argument bindings of function calls through the diagram's text: a call without bindings
// before a bound call of the same function leaves the bound call its own bindings. The bindings
// read back from the store are compared, not only the text.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "winbase/error/errstore.h"

#include <string>
#include <vector>

namespace {
using namespace adwalk;

std::string Export(JnObj* pFunction) { return XMLExportAD(pFunction, nullptr, false).c_str(); }

std::vector<std::string> Errors(JnProgramApp& app)
{
    static size_t s_nSeen = 0;
    std::vector<std::string> texts;
    size_t n = 0;
    for (RyErrMessage* p = app.pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = app.pkErrStore->GetNext()) {
        if (!p) continue;
        if (n++ >= s_nSeen && p->uGetType() == RY_ERR_ERROR)
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
        delete p;
    }
    app.pkErrStore->EndIO();
    s_nSeen = n;
    return texts;
}

// Each function call of the stored diagram, in order: the called function and its stored
// bindings ("<parameter>\t<argument>", the whole-variable flag after a blank).
std::vector<std::string> StoredCalls(JnObj* pFunction)
{
    std::vector<std::string> calls;
    JnADMemStr diagram;
    diagram.Init(pFunction, nullptr, nullptr, nullptr);
    diagram.BuildStructure(0);
    JnADBlock* pRoot = diagram.pkGetRootBlock();
    if (!pRoot) return calls;
    JnContainer<JnADBlock> all;
    pRoot->FindAllComponents(all, BLK_FUNCTIONCALL, 1);
    for (JnADBlock* pBlock : all) {
        if (!pBlock->fIsOk() || pBlock->fIsDeleted()) continue;
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        JnObj* pCalled = pCall->pobjGetBaseCalled();
        std::string str = pCalled && pCalled->pszGetName() ? pCalled->pszGetName() : "<none>";
        if (JnContainer<JnADBind>* pBindings = pCall->pkGetBinding(0, 0))
            for (JnADBind* pBind : *pBindings)
                if (pBind && pBind->fIsStored())
                    str += std::string(" | ") + (pBind->pszGetText() ? pBind->pszGetText() : "") + " " +
                           std::to_string(pBind->rfWholeVariable());
        calls.push_back(str);
    }
    return calls;
}

// Each message or source code instruction of the stored diagram, in order: its code, its object
// and its stored bindings.
std::vector<std::string> StoredInstructions(JnObj* pFunction)
{
    std::vector<std::string> calls;
    JnADMemStr diagram;
    diagram.Init(pFunction, nullptr, nullptr, nullptr);
    diagram.BuildStructure(0);
    JnADBlock* pRoot = diagram.pkGetRootBlock();
    if (!pRoot) return calls;
    JnContainer<JnADBlock> all;
    pRoot->FindAllComponents(all, BLK_INSTRUCTION, 1);
    for (JnADBlock* pBlock : all) {
        auto* pInstruction = static_cast<JnADInstruction*>(pBlock);
        if (!pInstruction->fIsOk() || !pInstruction->fIsCallInstruction()) continue;
        JnObj* pCalled = pInstruction->pobjGetBoundObject();
        std::string str = std::to_string(pInstruction->iGetOpCode()) + " " +
                          (pCalled && pCalled->pszGetName() ? pCalled->pszGetName() : "<none>");
        if (JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0))
            for (JnADBind* pBind : pOperation->rkGetBindings())
                if (pBind->fIsStored())
                    str += std::string(" | ") + pBind->pszGetText() + " " + std::to_string(pBind->rfWholeVariable());
        calls.push_back(str);
    }
    return calls;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string str;
    for (const std::string& s : texts) str += s + "\n";
    return str;
}
} // namespace

using ADCallBindTest = SampleTest;

// The sample's call of "Price Line" lists its bindings in that function's variable order, as
// the call dialog lists them, so that a check of the call keeps them: also when Price Line's
// variables are looked up afresh before Check Order's text is read, as in a model the XML
// import made.
TEST_F(ADCallBindTest, TheSamplesCallKeepsItsBindingsInTheCalledFunctionsOrder)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pPrice = pkFunction("Price Line");
    JnObj* pCheck = pkFunction("Check Order");
    ASSERT_TRUE(pPrice && pCheck);
    const std::string strText = Export(pCheck);
    const size_t iTotal = strText.find("|1 Running Total\r\n");
    const size_t iBreaks = strText.find("|1 Break Table\r\n");
    ASSERT_NE(iTotal, std::string::npos) << strText;
    ASSERT_NE(iBreaks, std::string::npos) << strText;
    EXPECT_LT(iTotal, iBreaks) << strText;
    const std::vector<std::string> before = StoredCalls(pCheck);
    RyFreeUnusedVarStores();
    RyVariableStore* pStore = pkRyGetVariableStore(pPrice);
    ASSERT_NE(pStore, nullptr);
    pStore->LookUp(0);
    Errors(*pApp);
    XMLImportAD(pCheck, RyString(strText.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    EXPECT_EQ(Export(pCheck), strText);
    EXPECT_EQ(StoredCalls(pCheck), before);
    pApp->ExitInstance();
}

// "Quote Order"'s own output "Line Amount" shares its name with the output of the "Price
// Line" it calls. Its text names the variable bare in the binding of its call of "Quote Line"
// and reads back so into a store that tells the two apart by qualified names ("Output/Line
// Amount"), as one does once the called function's variables are in.
TEST_F(ADCallBindTest, ABindingNamedBareReadsBackWhereTheStoreQualifiesTheName)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pQuote = pkFunction("Quote Order");
    ASSERT_NE(pQuote, nullptr);
    const std::string strText = Export(pQuote);
    ASSERT_NE(strText.find("|3 Line Amount\r\n"), std::string::npos) << strText;
    const std::vector<std::string> before = StoredCalls(pQuote);
    ASSERT_EQ(before.size(), 2u);
    RyFreeUnusedVarStores();
    RyVariableStore* pStore = pkRyGetVariableStore(pQuote);
    ASSERT_NE(pStore, nullptr);
    {
        JnADMemStr diagram;
        diagram.Init(pQuote, nullptr, nullptr, nullptr);
        diagram.BuildStructure(0);
        ASSERT_NE(diagram.pkGetRootBlock(), nullptr);
        JnContainer<JnADBlock> calls;
        diagram.pkGetRootBlock()->FindAllComponents(calls, BLK_FUNCTIONCALL, 1);
        for (JnADBlock* pCall : calls) pStore->pobjGetCalledFunction(pCall, nullptr);
        pStore->LookUp(0, 1);
        std::vector<std::string> names;
        for (RyVariable* p : pStore->rVariables())
            if (pStore->fIsUsable(p) && p->pobjVariable() &&
                std::string(p->pobjVariable()->pszGetName()) == "Line Amount")
                names.push_back(p->pszName());
        ASSERT_EQ(names, (std::vector<std::string>{"Output/Line Amount", "Price Line/Line Amount"}));
        Errors(*pApp);
        XMLImportAD(pQuote, RyString(strText.c_str()), true);
    }
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    // The same bindings: the one of Line Amount names Quote Order's own output again.
    EXPECT_EQ(StoredCalls(pQuote), before);
    EXPECT_EQ(before.front(),
              "Quote Line | Line Amount<Line Amount>\tLine Amount<Line Amount> 0 | "
              "Quantity<Quantity>\tQuantity<Quantity> 0 | Quote Kind<Price Kind>\t<Price Kind.Normal> 0");
    pApp->ExitInstance();
}

// "Check Order" calls "Price Line" with four bindings. A call of "Price Line" without bindings is
// put before it; the diagram is written and read back twice: the first call stays unbound, the
// second keeps its four bindings, and the text is written the same again.
TEST_F(ADCallBindTest, AnUnboundCallBeforeABoundOneLeavesItItsBindings)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pCheck = pkFunction("Check Order");
    ASSERT_NE(pCheck, nullptr);
    const std::vector<std::string> before = StoredCalls(pCheck);
    ASSERT_EQ(before.size(), 1u) << Joined(before);
    ASSERT_NE(before.front().find(" | "), std::string::npos) << Joined(before);
    const std::string strText = Export(pCheck);

    // The call's line and its group's first line, put as an unbound call before the comment.
    const size_t iGroup = strText.find("|0 10 ");
    ASSERT_NE(iGroup, std::string::npos) << strText;
    const std::string strGroupLine = strText.substr(iGroup, strText.find("\r\n", iGroup) + 2 - iGroup);
    const size_t iCallLine = strText.find("\xAA+2 ", iGroup);
    ASSERT_NE(iCallLine, std::string::npos) << strText;
    const std::string strCallLine = strText.substr(iCallLine, strText.find("\r\n", iCallLine) + 2 - iCallLine);
    std::string strTwice = strText;
    strTwice.insert(strText.find("\r\n") + 2, "\t" + strGroupLine + "\t" + strCallLine);

    Errors(*pApp);
    XMLImportAD(pCheck, RyString(strTwice.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    // A call read without bindings lists the called function's parameters, each without argument.
    const std::vector<std::string> expected{"Price Line | Quantity<Quantity>\t??? 0 | Unit Price<Unit Price>\t??? 0 | "
                                            "Running Total<Order Total>\t??? 0 | Break Table<Break Quantity>\t??? 0",
                                            before.front()};
    ASSERT_EQ(StoredCalls(pCheck), expected) << strTwice;

    // Written and read back: each call keeps what it had.
    const std::string strWritten = Export(pCheck);
    XMLImportAD(pCheck, RyString(strWritten.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    EXPECT_EQ(StoredCalls(pCheck), expected) << strWritten;
    EXPECT_EQ(Export(pCheck), strWritten);
    pApp->ExitInstance();
}

// "Edit Order" calls "Edit Customer" with its argument; the same call without argument is put
// before it. Written and read back, the first call stays without argument and the second keeps its.
TEST_F(ADCallBindTest, AnUnboundCallKeepsItsGroupApartFromALaterBoundCall)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    const std::string strBound = "Edit Customer | Input<Customer Number>\tLocal<Customer Number> 0";
    ASSERT_EQ(StoredCalls(pOrder), std::vector<std::string>{strBound});
    const std::string strText = Export(pOrder);
    const size_t iCallLine = strText.find("Call Edit Customer\r\n");
    ASSERT_NE(iCallLine, std::string::npos) << strText;
    const size_t iLineStart = strText.rfind("\r\n", iCallLine) + 2;
    const size_t iLineEnd = strText.find("\r\n", iCallLine) + 2;
    const std::string strCall = strText.substr(iLineStart, iLineEnd - iLineStart);
    // Its group as written, the argument taken out.
    const size_t iGroup = strText.rfind("|0 10 ", iCallLine);
    ASSERT_NE(iGroup, std::string::npos) << strText;
    const size_t iGroupStart = strText.rfind("\r\n", iGroup) + 2;
    std::string strUnbound = strText.substr(iGroupStart, iLineStart - iGroupStart);
    const size_t iFrom = strUnbound.find("|3 Local\r\n");
    ASSERT_NE(iFrom, std::string::npos) << strUnbound;
    strUnbound.replace(iFrom, 10, "|3 <none>\r\n");
    const size_t iField = strUnbound.find("|4 ");
    ASSERT_NE(iField, std::string::npos) << strUnbound;
    strUnbound.replace(iField + 3, strUnbound.find("\r\n", iField) - iField - 3, "0 0 <none>");
    const size_t iArgument = strUnbound.find("Local<Customer Number>");
    ASSERT_NE(iArgument, std::string::npos) << strUnbound;
    strUnbound.replace(iArgument, 22, "???");
    strUnbound += strCall;
    std::string strTwice = strText;
    strTwice.insert(iGroupStart, strUnbound);
    Errors(*pApp);
    XMLImportAD(pOrder, RyString(strTwice.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    const std::vector<std::string> expected{"Edit Customer | Input<Customer Number>\t??? 0", strBound};
    ASSERT_EQ(StoredCalls(pOrder), expected) << strTwice;

    const std::string strWritten = Export(pOrder);
    XMLImportAD(pOrder, RyString(strWritten.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    EXPECT_EQ(StoredCalls(pOrder), expected) << strWritten;
    EXPECT_EQ(Export(pOrder), strWritten);
    pApp->ExitInstance();
}

// Calls of functions without parameters store no binding: each still writes its group under the
// called function's name, and the text reads back the same.
TEST_F(ADCallBindTest, ACallWithoutBindingsNamesItsFunction)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pShip = pkFunction("Ship Order");
    ASSERT_NE(pShip, nullptr);
    const std::vector<std::string> before = StoredCalls(pShip);
    ASSERT_EQ(before, (std::vector<std::string>{"Ship Line", "Ship Note"}));
    const std::string strText = Export(pShip);
    EXPECT_NE(strText.find("|0 10 "), std::string::npos) << strText;
    EXPECT_NE(strText.find("Function: Ship Line\r\n"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Function: Ship Note\r\n"), std::string::npos) << strText;
    EXPECT_EQ(strText.find("|0\r\n"), std::string::npos) << strText;
    Errors(*pApp);
    XMLImportAD(pShip, RyString(strText.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    EXPECT_EQ(StoredCalls(pShip), before);
    EXPECT_EQ(Export(pShip), strText);
    pApp->ExitInstance();
}

// "Print Order" (its Print of Order<Order Number>, its message box bound to the order's number)
// written and read back: no error, the same bindings, the same text.
TEST_F(ADCallBindTest, PrintOrderSurvivesItsText)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pPrint = pkFunction("Print Order");
    ASSERT_NE(pPrint, nullptr);
    const std::vector<std::string> instructions = StoredInstructions(pPrint);
    const std::vector<std::string> calls = StoredCalls(pPrint);
    ASSERT_FALSE(instructions.empty());
    const std::string strText = Export(pPrint);
    EXPECT_NE(strText.find("Print Order<Order Number>\r\n"), std::string::npos) << strText;
    EXPECT_NE(strText.find("|4 "), std::string::npos) << strText;
    Errors(*pApp);
    XMLImportAD(pPrint, RyString(strText.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    EXPECT_EQ(StoredInstructions(pPrint), instructions);
    EXPECT_EQ(StoredCalls(pPrint), calls);
    EXPECT_EQ(Export(pPrint), strText);
    pApp->ExitInstance();
}
