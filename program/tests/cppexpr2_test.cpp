// C++ expressions that reach beyond their own statement, in the started program: names of a
// view's columns as the database knows them, component properties read inside conditions
// and read again before a loop closes, and calls whose results an expression uses, written
// ahead of the statement (and again at the end of a While's body). Every source is checked
// by the compiler against the stub run time.
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/cppgen/jncppcom.h"
#include "program/gen/cppgen/jncppgenerator.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/tests/cppsyntax.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "testsupport/testapp.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The text without the running numbers of generated names ("Work0" is "Work", "Code_1" is
// "Code").
std::string Unnumbered(const std::string& str)
{
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        const int fAfterLetter =
            !strOut.empty() && (std::isalpha(static_cast<unsigned char>(strOut.back())) ||
                                (strOut.back() == '_' && strOut.size() > 1 &&
                                 std::isalpha(static_cast<unsigned char>(strOut[strOut.size() - 2]))));
        if (std::isdigit(static_cast<unsigned char>(c)) && fAfterLetter) {
            while (i + 1 < str.size() && std::isdigit(static_cast<unsigned char>(str[i + 1]))) ++i;
            if (strOut.back() == '_') strOut.pop_back();
            continue;
        }
        strOut += c;
    }
    return strOut;
}

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}
} // namespace

class CppExprTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[WinCFunction]\nsourcedir=src/winc\nsourceext=cpp\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    JnObj* Name(const char* pszName)
    {
        JnObj* p = pk_TYPE_Name->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_Name);
    }
    JnObj* Number(int i) { return ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Number); }
    JnObj* Function(const char* pszName, const char* pszFile)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Name(pszFile));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Name(pszFile));
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System("Internal"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System("WinC"));
        return pFunction;
    }
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1,
                 const char* pszCType = nullptr)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(iLength));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(iDecimals));
        if (pszCType) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszCType));
        return pField;
    }
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> objects)
    {
        JnObj* pVar = pobjRyHasOrCreateVariable(pszVariable);
        for (JnObj* p : objects)
            if (JnTriple* t = ModelObjects::Trp(pFunction, pVerb, p)) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
    }
    // A statement of the kind read from the text, added under the parent.
    JnADBlock* Statement(JnObj* pFunction, JnADBlock* pParent, int eKind, const char* pszText)
    {
        JnADBlock* pBlock = Add(pFunction, pParent, eKind);
        if (!pszText) return pBlock;
        JnADStream stream;
        stream.Tokenize(pszText, pFunction, pBlock);
        EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << pszText;
        return pBlock;
    }
    JnADBlock* Add(JnObj* pFunction, JnADBlock* pParent, int eKind)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    }
    std::unique_ptr<JnADBlock> Root(JnObj* pFunction)
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        return std::unique_ptr<JnADBlock>(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    }
    void Save(JnObj* pFunction, JnADBlock* pRoot)
    {
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
    }
    // The source after a generation without errors, compiled against the stub run time.
    std::string Generated(JnObj* pFunction, const char* pszFile)
    {
        JnWinCPPGenerator gen(pFunction);
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
        const std::string strFile = WinC() + "/" + pszFile + ".cpp";
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << ReadFileBytes(strFile);
        return ReadFileBytes(strFile);
    }
    std::string WinC() const { return fs::path(m_strModel).parent_path().string() + "/src/winc"; }
};

// ---- Names of a view's columns. ----

class CppViewNameTest : public CppExprTest {
protected:
    void SetUp() override
    {
        CppExprTest::SetUp();
        if (HasFatalFailure()) return;
        JnObj* pEntity = ModelObjects::Obj("Customer", pk_TYPE_Entity);
        m_pCode = Field("Customer Code", "Character", 6);
        m_pName = Field("Customer Name", "Character", 30);
        m_pLabel = Field("Label", "Character", 40);
        ModelObjects::Trp(pEntity, pk_VERB_EntKnownFld, m_pCode);
        ModelObjects::Trp(pEntity, pk_VERB_EntHasFld, m_pName);
        JnObj* pTable = ModelObjects::Obj("Customers", pk_TYPE_Table, pEntity);
        ModelObjects::Trp(pEntity, pk_VERB_EntTableTbl, pTable);
        ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
        ModelObjects::Trp(pTable, pk_VERB_TblFileNme, Name("CUSTOMER"));
        ModelObjects::Trp(pTable, pk_VERB_TblImplNme, Name("CUSTOMER"));
        m_pView = ModelObjects::Obj("Customer View", pk_TYPE_View, pEntity);
        ModelObjects::Trp(pEntity, pk_VERB_EntViewVw, m_pView);
        ModelObjects::Trp(m_pView, pk_VERB_VwLanguageSys, System("ODBC"));
        ModelObjects::Trp(m_pView, pk_VERB_VwOrderedSys, System("Selected"));
        ModelObjects::Trp(ModelObjects::Trp(m_pView, pk_VERB_VwKeyFld, m_pCode), pk_VERB_TrpPrecedenceNbr, Number(1));
        ModelObjects::Trp(m_pView, pk_VERB_VwFileNme, Name("CUSTVW"));
        ModelObjects::Trp(m_pView, pk_VERB_VwImplNme, Name("CUSTVW"));
    }
    JnObj *m_pCode = nullptr, *m_pName = nullptr, *m_pLabel = nullptr, *m_pView = nullptr;
};

// A symbolic or external name of a View variable's column is the column's description member
// with its name accessor: the correlated name for a view of table access, else the column
// name. A field of another variable keeps its model name.
TEST_F(CppViewNameTest, NamesOfViewColumnsAskTheViewDescription)
{
    struct Case {
        const char* pszFile;
        const char* pszType;
        const char* pszText;
        const char* pszCode;
    };
    const Case cases[] = {
        {"NameExt", nullptr, "Work<Label> = EXTERNAL_NAME View<Customer Name>",
         "v->Work.Label = ViewDescription.Customer_Name.GetColumnName();\n"},
        {"NameSym", nullptr, "Work<Label> = SYMBOLIC_NAME View<Customer Code>",
         "v->Work.Label = ViewDescription.Customer_Code.GetColumnName();\n"},
        {"NameTbl", "Table_access", "Work<Label> = EXTERNAL_NAME View<Customer Name>",
         "v->Work.Label = ViewDescription.Customer_Name.GetCorrelatedName();\n"},
        {"NameCond", nullptr, "Work<Label> == EXTERNAL_NAME View<Customer Name>",
         "ViewDescription.Customer_Name.GetColumnName()"},
        {"NameLocal", nullptr, "Work<Label> = EXTERNAL_NAME Work<Customer Name>",
         "v->Work.Label = RyCharFld(\"Customer Name\");\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        JnObj* pView = m_pView;
        if (c.pszType) {
            pView =
                ModelObjects::Obj((std::string("View ") + c.pszFile).c_str(), pk_TYPE_View, m_pView->pobjGetScope());
            ModelObjects::Trp(m_pView->pobjGetScope(), pk_VERB_EntViewVw, pView);
            ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, System("ODBC"));
            ModelObjects::Trp(pView, pk_VERB_VwOrderedSys, System("Selected"));
            ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwKeyFld, m_pCode), pk_VERB_TrpPrecedenceNbr, Number(1));
            ModelObjects::Trp(pView, pk_VERB_VwFileNme, Name(c.pszFile));
            ModelObjects::Trp(pView, pk_VERB_VwImplNme, Name(c.pszFile));
            ModelObjects::Trp(pView, pk_VERB_VwTypeSys, System(c.pszType));
        }
        JnObj* pFunction = Function((std::string("Names ") + c.pszFile).c_str(), c.pszFile);
        ModelObjects::Trp(pFunction, pk_VERB_FncUsesVw, pView);
        Variable(pFunction, pk_VERB_FncLocalFld, "Work", {m_pLabel, m_pName});
        {
            auto pRoot = Root(pFunction);
            const int fCondition = std::string(c.pszText).find("==") != std::string::npos;
            Statement(pFunction, pRoot.get(), fCondition ? BLK_CONDITION : BLK_ASSIGNMENT, c.pszText);
            Save(pFunction, pRoot.get());
        }
        const std::string strSource = Generated(pFunction, c.pszFile);
        EXPECT_EQ(iCount(Unnumbered(strSource), c.pszCode), 1) << strSource;
    }
}

// ---- Component properties in conditions. ----

namespace {
// The generator with what it writes kept as one text.
class CapturingGenerator : public JnWinCPPGenerator {
public:
    explicit CapturingGenerator(JnObj* pFunction) : JnWinCPPGenerator(pFunction) {}
    void FilterText(RyString& text) override { m_strText += text.c_str(); }
    std::string Take()
    {
        std::string str;
        str.swap(m_strText);
        return str;
    }

private:
    std::string m_strText;
};
} // namespace

class CppPropertyConditionTest : public CppExprTest {
protected:
    void SetUp() override
    {
        CppExprTest::SetUp();
        if (HasFatalFailure()) return;
        RyComponentManager* pManager = RyCMObjectBase::GetAppManager();
        ASSERT_TRUE(pManager);
        RyPackage* pPackage = pManager->get_newPackage(RyString("Shapes"), nullptr);
        ASSERT_TRUE(pPackage && pPackage->GetBaseObj());
        pPackage->CreateTriple(RyString("COMWrapper"), pk_VERB_PkgTypeSys);
        RyInterface* pInterface = pPackage->get_newInterface(RyString("ICanvas"));
        ASSERT_TRUE(pInterface && pInterface->GetBaseObj());
        RyIntProperty* pSize = pInterface->get_newProperty(RyString("Size"));
        ASSERT_TRUE(pSize && pSize->GetBaseObj());
        pSize->put_PropGet(1);
        pSize->put_PropPut(1);
        m_pSize = pSize->GetBaseObj();
        ModelObjects::Trp(m_pSize, pk_VERB_FldTypeSys, System("Numeric"));
        ModelObjects::Trp(m_pSize, pk_VERB_FldLengthNbr, Number(5));
        ModelObjects::Trp(m_pSize, pk_VERB_FldDecimalNbr, Number(0));
        m_pFunction = Function("Painter", "Paint");
        JnObj* pCanvas = ModelObjects::Obj("Canvas", pk_TYPE_Field);
        ModelObjects::Trp(pCanvas, pk_VERB_FldTypeSys, System("Object"));
        ModelObjects::Trp(pCanvas, pk_VERB_FldReferenceInt, pInterface->GetBaseObj());
        m_pCount = Field("Count", "Numeric", 5, 0, "Integer");
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Work", {pCanvas, m_pCount});
        if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction)) pStore->LookUp(0);
        m_pBlock.reset(JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        JnADStream stream;
        stream.Tokenize("Work<Canvas>", m_pFunction, m_pBlock.get());
        ASSERT_TRUE(stream.fIsOk() && stream.iCopyTokens(m_pBlock->pkGetTokens()));
    }
    void TearDown() override
    {
        m_pBlock.reset();
        CppExprTest::TearDown();
    }
    // Work's Canvas's Size, as the statement check leaves it.
    std::unique_ptr<JnADToken> Size()
    {
        auto pCanvas = std::make_unique<JnADToken>();
        pCanvas->Copy(m_pBlock->pkGetTokens()->PeekHead());
        auto p = std::make_unique<JnADToken>();
        p->Copy(m_pBlock->pkGetTokens()->PeekHead());
        p->SetVariable(nullptr);
        p->SetTo(AD_QUALIFIED, m_pSize, nullptr);
        p->SetQualifier(pCanvas.release());
        p->rfCompleteRef() = 1;
        return p;
    }

    JnObj *m_pFunction = nullptr, *m_pSize = nullptr, *m_pCount = nullptr;
    std::unique_ptr<JnADBlock> m_pBlock;
};

// A property compared in a While is read into a temporary before the loop, the condition
// tests the temporary, and the read is made again before the loop's closing brace, so that
// the loop sees the property change; nothing is written back after it. In an If the read is
// made once.
TEST_F(CppPropertyConditionTest, APropertyInALoopConditionIsReadAgainBeforeTheLoopCloses)
{
    for (int eKind : {BLK_WHILE, BLK_CONDITION}) {
        SCOPED_TRACE(eKind);
        auto pRoot = Root(m_pFunction);
        // Work's Canvas's Size >= Work's Count.
        JnADBlock* pLoop = Statement(m_pFunction, pRoot.get(), eKind, "Work<Count> >= Work<Count>");
        Statement(m_pFunction, pLoop, BLK_ASSIGNMENT, "Work<Count> = Work<Count> + Work<Count>");
        ASSERT_TRUE(pLoop->pkGetTokens()->PeekHead());
        pLoop->pkGetTokens()->PeekHead()->Copy(Size().get());
        CapturingGenerator gen(m_pFunction);
        const int nErrors = gen.iGetErrorCount();
        gen.GenBlock(4, pLoop, -1);
        const std::string str = Unnumbered(gen.Take());
        EXPECT_EQ(gen.iGetErrorCount(), nErrors) << str;
        const char* pszKeyword = eKind == BLK_WHILE ? "while (" : "if (";
        const size_t iKeyword = str.find(pszKeyword);
        ASSERT_NE(iKeyword, std::string::npos) << str;
        // Declared and read ahead of the keyword, tested by the condition.
        const size_t iRead = str.find("v->Work.Canvas.get_Size( ");
        ASSERT_LT(iRead, iKeyword) << str;
        const size_t iTempEnd = str.find(",", iRead);
        const std::string strTemp = str.substr(iRead + 25, iTempEnd - iRead - 25);
        ASSERT_FALSE(strTemp.empty()) << str;
        EXPECT_NE(str.find("\t" + strTemp + ";\n"), std::string::npos) << "declared: " << str;
        EXPECT_NE(str.find(strTemp, iKeyword), std::string::npos) << str;
        EXPECT_LT(str.find(strTemp, iKeyword), str.find("\n", iKeyword)) << str;
        const size_t iClose = str.rfind("}");
        const size_t iAgain = str.find("v->Work.Canvas.get_Size( ", iKeyword);
        if (eKind == BLK_WHILE) {
            ASSERT_NE(iAgain, std::string::npos) << str;
            EXPECT_LT(iAgain, iClose) << str;
            EXPECT_GT(iAgain, str.find("v->Work.Count", str.find("{", iKeyword))) << "after the body: " << str;
        } else {
            EXPECT_EQ(iAgain, std::string::npos) << str;
        }
        EXPECT_EQ(str.find(".put_Size"), std::string::npos) << str;
    }
}

// ---- Calls whose results an expression uses. ----

class CppCallResultTest : public CppExprTest {
protected:
    void SetUp() override
    {
        CppExprTest::SetUp();
        if (HasFatalFailure()) return;
        m_pCode = Field("Code", "Character", 10);
        m_pCalled = Function("Lookup", "Lookup");
        Variable(m_pCalled, pk_VERB_FncOutputFld, "Found", {m_pCode});
        m_pFunction = Function("Caller", "Caller");
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Work", {m_pCode});
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::string(p->pszName()) == pszName) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    // The statement's last operand becomes Lookup()/Found<Code>, as the statement entry reads
    // it: a result token qualified by a call of Lookup made for it, its variable the call's.
    void UseLookup(JnADBlock* pStatement)
    {
        RyVariable* pFound = Var(m_pCalled, "Found");
        ASSERT_TRUE(pFound);
        auto* pCall = static_cast<JnADFunctionCall*>(
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        pCall->SetBaseCalled(m_pCalled);
        pCall->SetCalled(m_pCalled);
        pCall->BuildName();
        RyVariableKey key;
        key.Init(pFound->pobjVariable(), VC_CallOutput, m_pCalled, m_pFunction, pCall, nullptr);
        auto* pCallToken = new JnADToken;
        pCallToken->SetTo(AD_CALL, nullptr, nullptr);
        pCallToken->SetOwner(m_pFunction, pStatement, nullptr);
        pCallToken->rstrTyped() = "Lookup";
        pCallToken->SetCall(pCall);
        auto* pToken = new JnADToken;
        pToken->SetTo(AD_QUALIFIED, m_pCode, nullptr);
        pToken->SetOwner(m_pFunction, pStatement, nullptr);
        pToken->SetVariable(&key);
        pToken->rfCompleteRef() = 1;
        pToken->SetQualifier(pCallToken);
        JnContainer<JnADToken>* pTokens = pStatement->pkGetTokens();
        JnADToken* pOld = pTokens->PeekTail();
        pTokens->Remove(pOld);
        delete pOld;
        pTokens->AddToTail(pToken);
    }

    JnObj *m_pCode = nullptr, *m_pCalled = nullptr, *m_pFunction = nullptr;
};

// A Set of a called function's result writes the call as a statement of its own before the
// assignment, which takes the call's output block; a While writes the call before its test
// and again at the end of its body, so that every test sees a fresh result.
TEST_F(CppCallResultTest, ACallInAnExpressionIsWrittenAheadAndAgainAtTheEndOfALoop)
{
    for (int eKind : {BLK_ASSIGNMENT, BLK_WHILE}) {
        SCOPED_TRACE(eKind);
        {
            auto pRoot = Root(m_pFunction);
            JnADBlock* pStatement =
                Statement(m_pFunction, pRoot.get(), eKind,
                          eKind == BLK_WHILE ? "Work<Code> != Work<Code>" : "Work<Code> = Work<Code>");
            UseLookup(pStatement);
            if (eKind == BLK_WHILE) Statement(m_pFunction, pStatement, BLK_ASSIGNMENT, "Work<Code> = Work<Code>");
            Save(m_pFunction, pRoot.get());
        }
        const std::string strSource = Generated(m_pFunction, "Caller");
        const std::string strCode = Unnumbered(strSource);
        const size_t iUse = strCode.find("v->RyOut_Lookup.Found.Code");
        ASSERT_NE(iUse, std::string::npos) << strSource;
        const size_t iCall = strCode.find("RyCallMgr::Call");
        ASSERT_NE(iCall, std::string::npos) << strSource;
        EXPECT_LT(iCall, iUse) << strSource;
        if (eKind == BLK_WHILE) {
            const size_t iWhile = strCode.find("while (");
            EXPECT_LT(iCall, iWhile) << strSource;
            const size_t iAgain = strCode.find("RyCallMgr::Call", iWhile);
            ASSERT_NE(iAgain, std::string::npos) << strSource;
            EXPECT_LT(strCode.find("v->Work.Code = v->Work.Code;", iWhile), iAgain) << "after the body";
            EXPECT_LT(iAgain, strCode.find("}", iAgain + 1)) << strSource;
        } else {
            EXPECT_EQ(iCount(strCode, "RyCallMgr::Call"), 1) << strSource;
        }
    }
}

// ---- States of a circular definition. ----

// A field whose domain leads back to itself has a circular definition, and so has its state:
// the test of the state writes no condition (the statement check refuses it first, so the
// line that does not compile stands in its place), the file is written whole and the run
// fails.
TEST_F(CppExprTest, AStateOfACircularFieldWritesNothingMoreAndFailsTheRun)
{
    JnObj* pFunction = Function("Circles", "Circles");
    JnObj* pFirst = Field("First", "Numeric", 5, 0, "Integer");
    JnObj* pSecond = Field("Second", "Numeric", 5, 0, "Integer");
    JnObj* pState = ModelObjects::Obj("Positive", pk_TYPE_State, pFirst);
    JnObj* pZero = ModelObjects::Obj("Zero", pk_TYPE_Value, pFirst);
    ModelObjects::Trp(pState, pk_VERB_SteIsGTVal, pZero);
    Variable(pFunction, pk_VERB_FncLocalFld, "Work", {pFirst});
    {
        auto pRoot = Root(pFunction);
        Statement(pFunction, pRoot.get(), BLK_CONDITION, "Work<First> IS <First.Positive>");
        Save(pFunction, pRoot.get());
    }
    ModelObjects::Trp(pFirst, pk_VERB_FldIsFld, pSecond);
    ModelObjects::Trp(pSecond, pk_VERB_FldIsFld, pFirst);
    JnWinCPPGenerator gen(pFunction);
    gen.Generate();
    EXPECT_GT(gen.iGetErrorCount(), 0);
    const std::string strSource = ReadFileBytes(WinC() + "/Circles.cpp");
    EXPECT_EQ(strSource.find("if ("), std::string::npos) << strSource;
    EXPECT_EQ(strSource.find(" == RyIntFld"), std::string::npos) << strSource;
    const size_t iBody = strSource.find("RyFncDataHandler o_fnc_handler(p_fnc_data);\n");
    ASSERT_NE(iBody, std::string::npos) << strSource;
    EXPECT_NE(strSource.find(std::string(76, '*'), iBody), std::string::npos) << strSource;
    EXPECT_NE(strSource.find("RyFnc_Circles::CopyInVariable", iBody), std::string::npos) << "whole: " << strSource;
}

// ---- The sample's Price Line. ----

using CppSampleTest = SampleTest;

// The statements of the sample's Price Line, generated by the "gen" batch: each statement's
// code under its comment, against the golden file (written there when TARN_WRITE_GOLDEN is
// set), from the context's handler to the end of the entry function; the subroutine's name
// is left out.
TEST_F(CppSampleTest, PriceLinesStatementsStandUnderTheirComments)
{
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    pApp->ExitInstance();
    const std::string strSource = ReadFileBytes(m_dir.File("src/winc/PriceLine.cpp"));
    const size_t iFrom = strSource.find("    RyFncDataHandler o_fnc_handler(p_fnc_data);\n");
    ASSERT_NE(iFrom, std::string::npos) << strSource;
    const size_t iTo = strSource.find("\n}\n", iFrom);
    ASSERT_NE(iTo, std::string::npos) << strSource;
    // The subroutine's name comes from a surrogate of the sample: left out.
    std::string strBody = strSource.substr(iFrom, iTo + 3 - iFrom);
    for (size_t i = strBody.find("RySbr_"); i != std::string::npos; i = strBody.find("RySbr_", i + 6)) {
        size_t j = i + 6;
        while (j < strBody.size() && std::isalnum(static_cast<unsigned char>(strBody[j]))) ++j;
        strBody.erase(i + 6, j - i - 6);
    }
    const std::string strGolden = std::string(TARN_CPPGOLDEN_DIR) + "/priceline.body.golden";
    if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, strBody);
    EXPECT_EQ(strBody, ReadFileBytes(strGolden));
    // No statement of the diagram is left without its code.
    EXPECT_EQ(strBody.find(std::string(76, '*')), std::string::npos) << strBody;
    EXPECT_EQ(strBody.find("( 0 )"), std::string::npos) << strBody;
    // The order model's unit price is a fixed decimal of 2 decimals, and its rounding Set
    // rounds into the amount; the table of products keeps the price as money.
    const std::string strHeader = ReadFileBytes(m_dir.File("src/winc/PriceLine.h"));
    EXPECT_NE(strHeader.find("        RyFixedDecFld Unit_Price_2; /* Unit Price */\n"), std::string::npos) << strHeader;
    EXPECT_NE(strHeader.find("Unit_Price_2(\"0000000.00\", RYVAL_NONE,"), std::string::npos) << strHeader;
    EXPECT_NE(strBody.find("out->Line_Amount3.Line_Amount_4 <<= in->Unit_Price1.Unit_Price_2 * "
                           "in->Quantity0.Quantity_1;\n"),
              std::string::npos)
        << strBody;
    const std::string strProduct = ReadFileBytes(m_dir.File("src/odbc/PRODUCT.sql"));
    EXPECT_NE(strProduct.find("UNIT_PRICE                        %money%,"), std::string::npos) << strProduct;
}
