// The message instructions of Windows C++ functions, generated in the started program: the
// format and its arguments from the message's text and the instruction's mappings, the text
// from the function's or the panel's resource strings, and the call of each instruction; a
// format without target is reported and writes a closed block. Each source compiles against
// the stub run time.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class PnlMsgTest : public PanelFunctionTest {
protected:
    void SetUp() override
    {
        PanelFunctionTest::SetUp();
        if (HasFatalFailure()) return;
        m_pCode = ModelObjects::Obj("Code", pk_TYPE_Field);
        ModelObjects::Trp(m_pCode, pk_VERB_FldTypeSys, System("Character"));
        ModelObjects::Trp(m_pCode, pk_VERB_FldLengthNbr, ModelObjects::Obj("8", pk_TYPE_Number));
    }
    std::string Source(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".cpp"); }
    void ExpectCompiles(const char* pszFile)
    {
        const std::string strFile = WinC() + "/" + pszFile + ".cpp";
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
    void Work(JnObj* pFunction)
    {
        JnObj* pVar = pobjRyHasOrCreateVariable("Work");
        if (JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, m_pCode))
            ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
    }
    JnObj* Message(const char* pszName, const char* pszText)
    {
        JnObj* pMessage = ModelObjects::Obj(pszName, pk_TYPE_Message);
        JnLargeProperty* pText = pMessage->pkGetLargeProperty(static_cast<PropType>(9));
        EXPECT_TRUE(pText && pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)));
        JnObj* pInput = pobjRyHasOrCreateVariable("Input");
        if (JnTriple* t = ModelObjects::Trp(pMessage, pk_VERB_MsgParameterFld, m_pCode))
            ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pInput);
        return pMessage;
    }
    struct Step {
        int iCode;
        JnObj* pMessage;
        int iMappings; // of Work.Code
        bool fTarget;  // Work.Code as second parameter
        // The message's parameter the mappings name (Code when null) and a field of Work
        // named as an argument after the message (none when null).
        JnObj* pParameter = nullptr;
        JnObj* pArgument = nullptr;
    };
    void Diagram(JnObj* pFunction, const std::vector<Step>& steps)
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        RyVariable* pWork = Var(pFunction, "Work");
        ASSERT_NE(pWork, nullptr);
        for (const Step& s : steps) {
            JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
            p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pRoot->AddChild(p);
            auto* pInstruction = static_cast<JnADInstruction*>(p);
            JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
            pOperation->SetCode(s.iCode);
            auto* pFirst = new JnADParameter;
            pFirst->SetOwner(pFunction, p, nullptr);
            pFirst->SetToken(nullptr, s.pMessage, nullptr, nullptr);
            pOperation->AddParameter(pFirst);
            if (s.fTarget) {
                auto* pTarget = new JnADParameter;
                pTarget->SetOwner(pFunction, p, nullptr);
                pTarget->SetToken(&pWork->rKey(), m_pCode, nullptr, nullptr);
                pOperation->AddParameter(pTarget);
            }
            if (s.pArgument) {
                auto* pArgument = new JnADParameter;
                pArgument->SetOwner(pFunction, p, nullptr);
                pArgument->SetToken(&pWork->rKey(), s.pArgument, nullptr, nullptr);
                pOperation->AddParameter(pArgument);
            }
            JnContainer<JnADBind> bindings;
            RyVariable* pInput = s.iMappings ? Var(s.pMessage, "Input") : nullptr;
            for (int i = 0; i < s.iMappings; ++i) {
                auto* pBind = new JnADBind;
                pBind->SetVariables(pInput ? &pInput->rKey() : nullptr, s.pParameter ? s.pParameter : m_pCode,
                                    &pWork->rKey(), m_pCode);
                bindings.AddToTail(pBind);
            }
            pInstruction->SetBinding(bindings);
        }
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }

    JnObj* m_pCode = nullptr;
};
} // namespace

// Outside a panel function, from the stored diagram: a numbered reference becomes "%s" with its
// mapping's argument, a reference past the mappings "", a "%" is doubled; a text of only markers is written inline, any
// other comes from the function's strings; the box, status and question calls; a format without target reports
// E-ACT-1170 and closes its block.
TEST_F(PnlMsgTest, MessageCallsOfAFunctionWithoutPanel)
{
    JnObj* pFunction = Function("Tell Order", "TellOrd");
    Work(pFunction);
    JnObj* pNoLines = Message("Order has no lines", "Order &1 has no lines");
    JnObj* pThird = Message("Third Of Two", "&(1:) and &(3:) of 100%");
    JnObj* pOnly = Message("Only Markers", "%s %s");
    Diagram(pFunction,
            {{1604, pNoLines, 1, false}, {1607, pThird, 2, false}, {1608, pOnly, 0, false}, {1609, pOnly, 1, true}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("TellOrd");
    auto has = [&](const std::string& strPart) {
        EXPECT_NE(str.find(strPart), std::string::npos) << strPart << "\n" << str;
    };
    // The statement's line above its code: the keyword and the message named once, with its type.
    has("// Log Message Message: Order has no lines\n");
    has("RyMessage::Log(0, (RyMsg::RyMsgType)0, 0, RyString(\"Order has no lines\"), "
        "RyString( pszGetFunctionResourceString( ");
    has("\n            , (LPCSTR)v->Work0.Code_1.strGetText() );\n    }\n// Dialog");
    has("RyMessage::Box(0, MB_OK, RyString( pszGetFunctionResourceString( ");
    has("\n            , (LPCSTR)v->Work0.Code_1.strGetText(), \"\" );\n");
    has("RyMessage::Status(\"%s %s\"\n              );\n");
    has("v->Work0.Code_1 = RyMessage::Box(0, MB_YESNOCANCEL, \"%s %s\"\n"
        "            , (LPCSTR)v->Work0.Code_1.strGetText() );\n");
    const std::string strScript = ReadFileBytes(WinC() + "/TellOrd.rc");
    EXPECT_NE(strScript.find("%s\\x20and\\x20%s\\x20of\\x20100%%"), std::string::npos) << "the format in the strings\n"
                                                                                       << strScript;
    ExpectCompiles("TellOrd");

    // A format without target: E-ACT-1170, and the block it opened is closed again.
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
    pRoot->AddChild(p);
    JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
    pOperation->SetCode(1606);
    auto* pFirst = new JnADParameter;
    pFirst->SetOwner(pFunction, p, nullptr);
    pFirst->SetToken(nullptr, pOnly, nullptr, nullptr);
    pOperation->AddParameter(pFirst);
    {
        JnWinCPPGenerator gen(pFunction);
        ASSERT_TRUE(gen.fOpenOutput("msg", "WinC", 0));
        gen.GenMessageInstruction(4, p, 1606);
        gen.CloseOutput();
    }
    delete pRoot;
    const std::string strMsg = ReadFileBytes(WinC() + "/TellOrd.msg");
    EXPECT_EQ(strMsg.rfind("    {\n    }\n", 0), 0U) << strMsg;
    EXPECT_NE(strMsg.find("E-ACT-1170:Parameter 'Only Markers' not valid."), std::string::npos) << strMsg;
}

// A message instruction whose argument is no parameter of its message, named after the message
// or given by a mapping, fails the function: the statement and the argument are named, no file
// is written, and the same function with the message's own parameter is written.
TEST_F(PnlMsgTest, AnArgumentThatIsNoParameterOfTheMessageFailsTheFunctionWithNoFile)
{
    JnObj* pOther = ModelObjects::Obj("Other Code", pk_TYPE_Field);
    ModelObjects::Trp(pOther, pk_VERB_FldTypeSys, System("Character"));
    ModelObjects::Trp(pOther, pk_VERB_FldLengthNbr, ModelObjects::Obj("4", pk_TYPE_Number));
    struct Case {
        const char* pszFile;
        Step step;
    };
    const Case aCases[] = {
        {"MapOther", {1607, nullptr, 1, false, pOther, nullptr}},
        {"ArgOther", {1604, nullptr, 0, false, nullptr, pOther}},
        {"FmtOther", {1606, nullptr, 1, true, pOther, nullptr}},
        {"AskOther", {1609, nullptr, 1, true, pOther, nullptr}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pFunction = Function(c.pszFile, c.pszFile);
        Work(pFunction);
        if (JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pOther))
            ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Work"));
        Step step = c.step;
        step.pMessage = Message((std::string("Late ") + c.pszFile).c_str(), "Order &1 is late");
        Diagram(pFunction, {step});
        const int n = Messages("which is no parameter of message");
        EXPECT_EQ(Generate(pFunction), 0);
        EXPECT_EQ(Messages("which is no parameter of message"), n + 1);
        EXPECT_EQ(Messages((std::string("of function ") + c.pszFile + " passes 'Other Code'").c_str()), 1);
        for (const char* pszExt : {".cpp", ".h", ".rc"})
            EXPECT_FALSE(std::filesystem::exists(WinC() + "/" + c.pszFile + pszExt)) << pszExt;
    }
    JnObj* pFunction = Function("Own Code", "OwnCode");
    Work(pFunction);
    Diagram(pFunction, {{1607, Message("Late Own", "Order &1 is late"), 1, false, m_pCode, m_pCode}});
    ASSERT_EQ(Generate(pFunction), 1);
    ExpectCompiles("OwnCode");
}

// In a panel function every message text comes from the panel's resource strings.
TEST_F(PnlMsgTest, APanelFunctionsTextsComeFromThePanelsStrings)
{
    JnObj* pFunction = PanelFunction("Show Customer", "ShowCust", 1);
    Work(pFunction);
    Diagram(pFunction, {{1607, Message("Customer not found", "Customer &1 not found"), 1, false},
                        {1608, Message("Just Markers", "%s"), 1, false}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("ShowCust");
    EXPECT_NE(str.find("RyMessage::Box(0, MB_OK, RyString( pszGetResourceString( "), std::string::npos) << str;
    EXPECT_NE(str.find("RyMessage::Status(RyString( pszGetResourceString( "), std::string::npos) << str;
    EXPECT_EQ(str.find("pszGetFunctionResourceString"), std::string::npos) << str;
    ExpectCompiles("ShowCust");
}

// A numbered reference's argument is its mapping's field as text; a reference past the mappings
// is "". (The instruction is built in memory.)
TEST_F(PnlMsgTest, TheArgumentsOfNumberedReferences)
{
    JnObj* pFunction = Function("Tell Line", "TellLine");
    Work(pFunction);
    JnObj* pThird = Message("Third Of Two", "&(1:) and &(3:)");
    RyVariable* pWork = Var(pFunction, "Work");
    RyVariable* pInput = Var(pThird, "Input");
    ASSERT_TRUE(pWork && pInput);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
    pRoot->AddChild(p);
    auto* pInstruction = static_cast<JnADInstruction*>(p);
    JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
    pOperation->SetCode(1607);
    auto* pFirst = new JnADParameter;
    pFirst->SetOwner(pFunction, p, nullptr);
    pFirst->SetToken(nullptr, pThird, nullptr, nullptr);
    pOperation->AddParameter(pFirst);
    JnContainer<JnADBind> bindings;
    for (int i = 0; i < 2; ++i) {
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pInput->rKey(), m_pCode, &pWork->rKey(), m_pCode);
        pBind->SetOwner(pThird, nullptr, nullptr, pFunction, p, nullptr);
        bindings.AddToTail(pBind);
    }
    pInstruction->SetBinding(bindings);
    {
        JnWinCPPGenerator gen(pFunction);
        ASSERT_TRUE(gen.fOpenOutput("arg", "WinC", 0));
        gen.GenMessageInstruction(4, p, 1607);
        gen.CloseOutput();
    }
    delete pRoot;
    const std::string str = ReadFileBytes(WinC() + "/TellLine.arg");
    EXPECT_NE(str.find(", (LPCSTR)v->Work0.Code_1.strGetText(), \"\" );"), std::string::npos) << str;
}

// A message call mapped to a variable keeps its mapping through the store: opened again, it
// names the same argument, saved from there and opened once more it still does, and the
// generated call passes it.
TEST_F(PnlMsgTest, AStoredMessageCallKeepsItsMappings)
{
    JnObj* pFunction = Function("Warn Order", "WarnOrd");
    Work(pFunction);
    JnObj* pMessage = Message("Order late", "Order &1 is late");
    Diagram(pFunction, {{1607, pMessage, 1, false}});
    auto expectMapping = [&](JnADBlock* pRoot, const char* pszWhen) {
        ASSERT_NE(pRoot, nullptr) << pszWhen;
        JnADBlock* pCall = nullptr;
        for (JnADBlock* p : pRoot->rkGetChildren())
            if (p->eGetKind() == BLK_INSTRUCTION && p->iGetOpCode() == 1607) pCall = p;
        ASSERT_NE(pCall, nullptr) << pszWhen;
        JnContainer<JnADBind>& bindings = pCall->pkGetOperation(0, 1)->rkGetBindings();
        ASSERT_EQ(bindings.iGetLength(), 1) << pszWhen;
        JnADBind* pBind = bindings.PeekHead();
        RyVariable* pArgument = pBind->rArgument().pkGetVar();
        ASSERT_NE(pArgument, nullptr) << pszWhen;
        EXPECT_STREQ(pArgument->pszName(), "Work") << pszWhen;
        EXPECT_EQ(pBind->rArgument().pobjGetObject(), m_pCode) << pszWhen;
        EXPECT_EQ(pBind->rParameter().pobjGetObject(), m_pCode) << pszWhen;
        EXPECT_TRUE(pBind->rParameter().fHasVariable()) << pszWhen;
    };
    {
        JnADMemStr opened;
        opened.Init(pFunction, nullptr, nullptr, nullptr);
        opened.BuildStructure(1);
        expectMapping(opened.pkGetRootBlock(), "opened");
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, opened.pkGetRootBlock(), nullptr, nullptr) && request.Store());
    }
    {
        JnADMemStr again;
        again.Init(pFunction, nullptr, nullptr, nullptr);
        again.BuildStructure(1);
        expectMapping(again.pkGetRootBlock(), "saved again and opened");
    }
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("WarnOrd");
    EXPECT_NE(str.find("RyMessage::Box(0, MB_OK, RyString( pszGetFunctionResourceString( "), std::string::npos) << str;
    EXPECT_NE(str.find("\n            , (LPCSTR)v->Work0.Code_1.strGetText() );\n"), std::string::npos) << str;
    ExpectCompiles("WarnOrd");
}
