// Message instructions in a diagram's text: each form exported, imported back in place of the
// diagram and exported again writes the same text, with no error, and keeps its message.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errstore.h"

#include <string>
#include <vector>

namespace {
using namespace adwalk;
std::string Export(JnObj* pFunction) { return XMLExportAD(pFunction, nullptr, false).c_str(); }

// The error store's errors since the last call.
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
} // namespace

using ADMsgTextTest = SampleTest;

// Each message instruction, typed as a user types it and as a statement writes it (the message
// after its type's name), imported into the report function, exported, imported back in place
// of itself and exported again: no error, the written forms, the same text.
TEST_F(ADMsgTextTest, EachMessageInstructionSurvivesItsText)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pPrint = pkFunction("Print Order");
    ASSERT_NE(pPrint, nullptr);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Dialog Message Customer not found", "Dialog Message Message: Customer not found"},
        {"Dialog Message Message: Customer not found", "Dialog Message Message: Customer not found"},
        {"Log Message Message: Order has no lines", "Log Message Message: Order has no lines"},
        {"Log Message Order has no lines, Order<Order Number>",
         "Log Message Message: Order has no lines, Order<Order Number>"},
        {"Status Message Message: Customer not found, Order<Customer Number>",
         "Status Message Message: Customer not found, Order<Customer Number>"},
        {"Format Message Message: Order has no lines, Order<Order Number>",
         "Format Message Message: Order has no lines, Order<Order Number>"},
        {"Enquiry Message Message: Customer not found, Order<Order Number>",
         "Enquiry Message Message: Customer not found, Order<Order Number>"},
    };
    std::string strTyped = "\xAA+1 Function\r\n";
    for (const auto& [strIn, strOut] : cases) strTyped += "\t\xAA+2 " + strIn + "\r\n";
    strTyped += "@@\r\n";
    Errors(*pApp);
    XMLImportAD(pPrint, RyString(strTyped.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    const std::string strWritten = Export(pPrint);
    for (const auto& [strIn, strOut] : cases)
        EXPECT_NE(strWritten.find("\t\xAA+2 " + strOut + "\r\n"), std::string::npos) << strOut << "\n" << strWritten;

    XMLImportAD(pPrint, RyString(strWritten.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    EXPECT_EQ(Export(pPrint), strWritten);
    pApp->ExitInstance();
}

// The sample's customer function, whose Events Handler shows "Customer not found" in a box:
// its text names the message and reads back into the same diagram with no error.
TEST_F(ADMsgTextTest, TheCustomerFunctionsBoxSurvivesItsText)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pCustomer = pkFunction("Edit Customer");
    ASSERT_NE(pCustomer, nullptr);
    const std::string strStored = Export(pCustomer);
    EXPECT_NE(strStored.find("\xAA+4 Dialog Message Message: Customer not found\r\n"), std::string::npos) << strStored;
    Errors(*pApp);
    XMLImportAD(pCustomer, RyString(strStored.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    EXPECT_EQ(Export(pCustomer), strStored);
    pApp->ExitInstance();
}
