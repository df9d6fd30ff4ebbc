// The Java statements in the started program: instructions, subroutines and Go Sub, calls with
// their parameter mapping, view input and output, embedded SQL, messages as message patterns
// and source code objects with their imports; every function file compiled by javac against
// the stub run time.
#include "program/tests/csharpgenfixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"
#include "program/tests/javasyntax.h"
#include "program/tests/statementcensus.h"

#include "actiondiagram/parse/jnadtoken.h"
#include "repository/object/jndeletebucket.h"
#include "tables/ryopids.h"
#include "testsupport/commandoutput.h"

#include <cctype>
#include <set>
#include <string>

namespace {
std::string Quoted(const std::string& str) { return "'" + str + "'"; }

// The build file's Java implementation beside the C# one.
constexpr const char* kJavaSection = "[JavaFunction]\nsourcedir=src/java\nsourceext=java\n";

// What the Java tests of the statement fixtures share: the Java build, the files of the
// function "Statements" (file "Stmts", package "Orders") and their check by javac.
template <class Base> class JavaStatements : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        this->WriteBuild(kJavaSection);
        ClearJavaNameMap();
    }
    void TearDown() override
    {
        ClearJavaNameMap();
        Base::TearDown();
    }
    std::string JavaFolder(const char* pszPackage = "Orders") const
    {
        return fs::path(this->m_strModel).parent_path().string() + "/src/java/Src/" + pszPackage;
    }
    // The function file of the function, generated anew.
    std::string GenerateJava(int* piErrors = nullptr)
    {
        int iErrors = -1;
        EXPECT_EQ(this->template Generate<RyJavaGenerator>(this->m_pFunction, &iErrors), 1);
        if (piErrors) *piErrors = iErrors;
        return ReadFileBytes(JavaFolder() + "/Stmts_RyFnc.java");
    }
    // The function's three files, and any more, by javac.
    JavaSyntaxResult CompileJava(std::vector<std::string> more = {})
    {
        for (const char* psz : {"_RyFnc", "_RyIn", "_RyOut"}) more.push_back(JavaFolder() + "/Stmts" + psz + ".java");
        return CheckJavaSyntax(more);
    }
    int GenerateJavaOf(JnObj* pFunction) { return this->template Generate<RyJavaGenerator>(pFunction); }
    // The Java expression of the variable's field.
    std::string JavaExpr(const char* pszVar, JnObj* pField)
    {
        RyJavaGenerator gen(this->m_pFunction, 0);
        for (RyVariable* p : gen.rkGetValidVariables())
            if (std::strcmp(p->pszName(), pszVar) == 0) {
                RyString str;
                return gen.pszGetVarFieldExpr(str, p, pField, nullptr, 0);
            }
        ADD_FAILURE() << pszVar;
        return "";
    }
    std::string JavaCounter(const char* pszVar)
    {
        RyJavaGenerator gen(this->m_pFunction, 0);
        RyString str;
        return gen.pszGetOccurrenceCounterName(str, this->Var(this->m_pFunction, pszVar));
    }
};

using JavaInstructionTest = JavaStatements<CSharpSourceTest>;
using JavaCallTest = JavaStatements<CSharpCallTest>;
class JavaViewTest : public JavaStatements<CSharpViewTest> {
protected:
    // The census in both languages (0 C#, 1 Java): what each writer made of each form, generated
    // alone in a function of its own that uses a view, and the files of those not refused.
    struct CensusRun {
        std::map<int, CensusReading> readings[2];
        std::vector<std::string> files[2];
    };
    CensusRun Census(const std::vector<CensusForm>& forms);
};
} // namespace

// ---- Instructions and subroutines. ----

TEST_F(JavaInstructionTest, InstructionsTakeTheirJavaFormsAndHelpWarnsItHasNoWriter)
{
    {
        Diagram d(m_pFunction);
        Add(d, kOpUse, {{"Lines"}, {"Order", m_pQuantity}});
        Add(d, kOpRequestHelp, {});
        Add(d, kOpNotifyParent, {{"Order", m_pCode}});
        Add(d, kOpName, {{nullptr, m_pQuantity}, {"Work", m_pCode}});
        Add(d, kOpReturn, {});
        EXPECT_TRUE(d.Save());
    }
    const int nLogged = Messages("Help text generation"), nWarned = Messages("BLD1529");
    int iErrors = -1;
    const std::string strSource = GenerateJava(&iErrors);
    EXPECT_EQ(iErrors, 0);
    EXPECT_EQ(Messages("Help text generation"), nLogged);
    EXPECT_EQ(Messages("BLD1529"), nWarned + 1);
    for (const std::string& str :
         {"v." + JavaCounter("Lines") + " = (" + JavaExpr("Order", m_pQuantity) + ".toRyIntFld().getValue() - 1);\n",
          std::string("        /* Help is currently not supported by the Java Generator */ \n"),
          "RyAppAPI.Notify(" + JavaExpr("Order", m_pCode) + ");\n",
          JavaExpr("Work", m_pCode) + ".fromString(\"Quantity\");\n", std::string("setReturn();\n")})
        EXPECT_EQ(iCount(strSource, str), 1) << str << "\n" << strSource;
    EXPECT_EQ(strSource.find("RyHelpAPI"), std::string::npos);
}

TEST_F(JavaInstructionTest, GoSubCallsTheSubroutineMethodWithoutFncAndReturnsWhenItReturned)
{
    {
        Diagram d(m_pFunction);
        for (const char* pszName : {"First", "Terminate"}) {
            JnADBlock* pSub = d.Add(BLK_SUBROUTINE);
            static_cast<JnADExitPoint*>(pSub)->rstrName() = pszName;
            d.Statement(BLK_ASSIGNMENT, "Work<Code> = Order<Code>", pSub);
        }
        JnADBlock* pGoSub = d.Add(BLK_INSTRUCTION);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pGoSub)->pkGetOperation(1, 0);
        pOperation->SetCode(kOpGoSub);
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(m_pFunction, pGoSub, nullptr);
        pParameter->SetBlockReference("terminate", m_pFunction, 0);
        pOperation->AddParameter(pParameter);
        EXPECT_TRUE(d.Save());
    }
    const std::string strSource = GenerateJava();
    EXPECT_NE(strSource.find("        RySbr_Stmts2();\n        if(hasReturned())\n            return;\n"),
              std::string::npos)
        << strSource;
    EXPECT_EQ(strSource.find("fnc.RySbr_"), std::string::npos);
    // Both methods, "Terminate" like any other, each with its own context and no panel line.
    for (const char* psz : {"    void RySbr_Stmts1()\n", "    void RySbr_Stmts2()\n"})
        EXPECT_EQ(iCount(strSource, psz), 1) << psz << strSource;
    EXPECT_EQ(iCount(strSource, "RyFunction fnc = this;\n"), 3);
    EXPECT_EQ(strSource.find("getPanel()"), std::string::npos);
    const JavaSyntaxResult result = CompileJava();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// ---- Calls. ----

TEST_F(JavaCallTest, ACallRunsTheCalledFunctionWithoutATryBlockAndOtherLanguagesGetJavaParameterClasses)
{
    JnObj* pLine = Function("Stock Line", "Internal", "Java", "StockLine");
    Holds(Package("Client", Package("Orders")), pLine);
    Variable(pk_VERB_FncInputFld, "Wanted", {m_pQuantity}, 1, pLine);
    Variable(pk_VERB_FncOutputFld, "On Hand", {m_pQuantity}, 1, pLine);
    {
        Diagram d(m_pFunction);
        for (int i = 0; i < 2; ++i)
            AddCall(d,
                    {pLine,
                     {{"Wanted", m_pQuantity, "Order", m_pQuantity}, {"On Hand", m_pQuantity, "Apart", m_pQuantity}}});
        AddCall(d, {m_pQuoteLine, {{"Line In", m_pQuantity, "Order", m_pQuantity}}});
        EXPECT_TRUE(d.Save());
    }
    int iErrors = -1;
    const std::string strSource = GenerateJava(&iErrors);
    EXPECT_EQ(iErrors, 0) << strSource;
    EXPECT_EQ(iCount(strSource, "RyRunnable ryrun = getCallMgr().getRyRunnable(fnc, "
                                "getRyVariableGroupX(\"Orders.Client.StockLine_RyIn\"), "
                                "getRyVariableGroupX(\"Orders.Client.StockLine_RyOut\"), "
                                "\"Orders.Client.StockLine_RyFnc\",\"Internal\", \"Java\", \"\" );\n"),
              2)
        << strSource;
    EXPECT_EQ(iCount(strSource, "ryrun.RyRun();\n"), 3);
    EXPECT_EQ(iCount(strSource, "ryrun.RyPostRun();\n"), 3);
    for (const char* psz : {"try", "catch", "removeParmVarFromFunction"})
        EXPECT_EQ(strSource.find(psz), std::string::npos) << psz;
    // The header names each called function once, in the order of the first calls, inside
    // its comment, before the class.
    const size_t iStock = strSource.find("@CALLED_FUNCTION=Stock Line");
    ASSERT_NE(iStock, std::string::npos) << strSource;
    EXPECT_LT(iStock, strSource.find("@CALLED_FUNCTION=Quote Line"));
    EXPECT_EQ(iCount(strSource, "#define RY_RTDI_"), 2);
    EXPECT_LT(strSource.find("*/\n", iStock), strSource.find("public final class Stmts_RyFnc"));
    // The called C# function gets Java parameter classes, the called Java one none.
    // "Client" is the one package of "Orders".
    const std::string strClient = JavaFolder("Orders/Client");
    EXPECT_TRUE(fs::exists(strClient + "/QuoteLine_RyIn.java"));
    EXPECT_FALSE(fs::exists(strClient + "/StockLine_RyIn.java"));
    ASSERT_EQ(GenerateJavaOf(pLine), 1);
    const JavaSyntaxResult result = CompileJava(
        {strClient + "/QuoteLine_RyIn.java", strClient + "/QuoteLine_RyOut.java",
         JavaFolder("Orders/Client") + "/StockLine_RyFnc.java", JavaFolder("Orders/Client") + "/StockLine_RyIn.java",
         JavaFolder("Orders/Client") + "/StockLine_RyOut.java"});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// The called function's parameter classes are its own in a run: the Java caller and the
// called C++ function's Java interface classes write them in either order without either
// refusing the other's file. (A list run that wrote them for the caller first refused them to
// the called function's own generation, which left it unbuilt and its callers unlinked.)
TEST_F(JavaCallTest, ACallerAndTheCalledFunctionsJavaInterfaceClassesShareTheirFilesInOneRun)
{
    WriteBuild(std::string(kJavaSection) + "[Service generation options]\nCreate Java interface classes=1\n");
    // Price Line is in no package: the model's default package.
    const std::string strSrc = fs::path(m_strModel).parent_path().string() + "/src/java/Src";
    const std::string strIn = strSrc + "/orders/PriceLn_RyIn.java";
    for (int fCallerFirst : {1, 0}) {
        SCOPED_TRACE(fCallerFirst);
        JnGnrNewRun();
        fs::remove_all(strSrc);
        {
            Diagram d(m_pFunction);
            AddCall(d, {m_pPriceLine, {{"Head", m_pCode, "Work", m_pCode}}});
            EXPECT_TRUE(d.Save());
        }
        auto interfaces = [&]() {
            RyJavaGenerator gen(m_pPriceLine, 1);
            EXPECT_EQ(gen.fGenInterfaceClasses(), 1);
            EXPECT_EQ(gen.iGetErrorCount(), 0);
        };
        if (!fCallerFirst) interfaces();
        int iErrors = -1;
        const std::string strSource = GenerateJava(&iErrors);
        EXPECT_EQ(iErrors, 0);
        if (fCallerFirst) interfaces();
        EXPECT_EQ(Messages("has that name"), 0);
        EXPECT_NE(ReadFileBytes(strIn).find("public final class PriceLn_RyIn extends RyVariableGroupX\n"),
                  std::string::npos);
        const JavaSyntaxResult result = CompileJava({strIn, strSrc + "/orders/PriceLn_RyOut.java"});
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
}

// Calls of "Stock Line" (Internal Java, in "Orders.Client"): three occurrences of "Wanted" in,
// three of "On Hand" out.
class JavaCallResultTest : public JavaCallTest {
protected:
    void SetUp() override
    {
        JavaCallTest::SetUp();
        if (HasFatalFailure()) return;
        m_pLine = Function("Stock Line", "Internal", "Java", "StockLine");
        Holds(Package("Client", Package("Orders")), m_pLine);
        Variable(pk_VERB_FncInputFld, "Wanted", {m_pQuantity}, 3, m_pLine);
        Variable(pk_VERB_FncOutputFld, "On Hand", {m_pQuantity}, 3, m_pLine);
        QuoteDiagram(m_pLine);
    }
    // The statement's last operand becomes a result of a call of Stock Line made for it,
    // "StockLine()/On Hand<Quantity>", as the statement entry reads it.
    void UseOnHand(JnADBlock* pStatement)
    {
        RyVariable* pOnHand = Var(m_pLine, "On Hand");
        ASSERT_TRUE(pOnHand);
        auto* pCall = static_cast<JnADFunctionCall*>(
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        pCall->SetBaseCalled(m_pLine);
        pCall->SetCalled(m_pLine);
        pCall->BuildName();
        RyVariableKey key;
        key.Init(pOnHand->pobjVariable(), VC_CallOutput, m_pLine, m_pFunction, pCall, nullptr);
        auto* pCallToken = new JnADToken;
        pCallToken->SetTo(AD_CALL, nullptr, nullptr);
        pCallToken->SetOwner(m_pFunction, pStatement, nullptr);
        pCallToken->rstrTyped() = "StockLine";
        pCallToken->SetCall(pCall);
        auto* pToken = new JnADToken;
        pToken->SetTo(AD_QUALIFIED, m_pQuantity, nullptr);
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
    // The function file with Stock Line's files, by javac.
    JavaSyntaxResult CompileWithLine()
    {
        EXPECT_EQ(GenerateJavaOf(m_pLine), 1);
        const std::string strClient = JavaFolder("Orders/Client");
        return CompileJava({strClient + "/StockLine_RyFnc.java", strClient + "/StockLine_RyIn.java",
                            strClient + "/StockLine_RyOut.java"});
    }
    static constexpr const char* kRunnable = "RyRunnable ryrun = getCallMgr().getRyRunnable(fnc, ";

    JnObj* m_pLine = nullptr;
};

// A While on a call's output field runs the call before its test and again at the end of its
// body, so that each test sees a fresh result.
TEST_F(JavaCallResultTest, AWhileOnACallsOutputFieldRunsTheCallBeforeItsTestAndAgainAtTheEndOfItsBody)
{
    {
        Diagram d(m_pFunction);
        JnADBlock* pWhile = d.Statement(BLK_WHILE, "Apart<Quantity> != Apart<Quantity>");
        UseOnHand(pWhile);
        d.Statement(BLK_ASSIGNMENT, "Apart<Quantity> = Order<Quantity>", pWhile);
        EXPECT_TRUE(d.Save());
    }
    int iErrors = -1;
    const std::string strSource = GenerateJava(&iErrors);
    EXPECT_EQ(iErrors, 0) << strSource;
    const size_t iFirst = strSource.find(kRunnable);
    const size_t iWhile = strSource.find("while", strSource.find("public void RyRun()"));
    ASSERT_NE(iFirst, std::string::npos) << strSource;
    ASSERT_NE(iWhile, std::string::npos) << strSource;
    EXPECT_LT(iFirst, iWhile) << strSource;
    const size_t iBody = strSource.find(JavaExpr("Apart", m_pQuantity) + ".assign(", iWhile);
    const size_t iAgain = strSource.find(kRunnable, iWhile);
    ASSERT_NE(iBody, std::string::npos) << strSource;
    ASSERT_NE(iAgain, std::string::npos) << strSource;
    EXPECT_LT(iBody, iAgain) << "after the body\n" << strSource;
    EXPECT_EQ(iCount(strSource, kRunnable), 2) << strSource;
    const JavaSyntaxResult result = CompileWithLine();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// Two calls of one function: one set of counters of its results' and its inputs' occurrences.
TEST_F(JavaCallResultTest, TwoCallsOfOneFunctionDeclareOneSetOfItsCounters)
{
    {
        Diagram d(m_pFunction);
        for (int i = 0; i < 2; ++i) {
            UseOnHand(d.Statement(BLK_ASSIGNMENT, "Apart<Quantity> = Apart<Quantity>"));
            AddCall(d, {m_pLine, {{"Wanted", m_pQuantity, "Order", m_pQuantity}}});
        }
        EXPECT_TRUE(d.Save());
    }
    int iErrors = -1;
    const std::string strSource = GenerateJava(&iErrors);
    EXPECT_EQ(iErrors, 0) << strSource;
    EXPECT_EQ(iCount(strSource, kRunnable), 4) << strSource;
    EXPECT_EQ(iCount(strSource, "  Parm 1 */\n"), 1) << strSource;
    EXPECT_EQ(iCount(strSource, "  Parm 2 */\n"), 1) << strSource;
    const JavaSyntaxResult result = CompileWithLine();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// A call of a function deleted since writes nothing, and the file compiles.
TEST_F(JavaCallResultTest, ACallOfADeletedFunctionWritesNothingAndTheFileCompiles)
{
    JnObj* pGone = Function("Stock Gone", "Internal", "Java", "StockGone");
    Holds(Package("Client", Package("Orders")), pGone);
    Variable(pk_VERB_FncInputFld, "Asked", {m_pQuantity}, 1, pGone);
    {
        Diagram d(m_pFunction);
        AddCall(d, {pGone, {{"Asked", m_pQuantity, "Order", m_pQuantity}}});
        AddCall(d, {m_pLine, {{"Wanted", m_pQuantity, "Order", m_pQuantity}}});
        EXPECT_TRUE(d.Save());
    }
    JnContainer<JnObj> objects;
    objects.AddToTail(pGone);
    JnContainer<JnDeleteBucket> buckets;
    ASSERT_TRUE(ModelObjects::mdl()->fDeleteObjects(&objects, &buckets, nullptr));
    buckets.FlushData();
    ASSERT_FALSE(pGone->fIsStored());
    int iErrors = -1;
    const std::string strSource = GenerateJava(&iErrors);
    for (const char* psz : {"StockGone", "Stock Gone"}) EXPECT_EQ(strSource.find(psz), std::string::npos) << strSource;
    EXPECT_EQ(iCount(strSource, kRunnable), 1) << strSource;
    const JavaSyntaxResult result = CompileWithLine();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// ---- Embedded SQL. ----

TEST_F(JavaInstructionTest, EmbeddedSqlPassesItsTextToTheDatabaseManagerPreparedOrDirect)
{
    const std::string Q = JavaExpr("Order", m_pQuantity);
    struct Case {
        const char* pszType;
        const char* pszText;
        const char* pszResult;
        std::vector<Arg> args;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"Prepared",
         "select * from T where Q = &(1:) and N = 'it''s {x}' and P like '%\\'",
         "Result",
         {{"Order", m_pQuantity, 0, m_pQuantity}},
         {"Vector<RyField> sqlFields = new Vector<RyField>();\n", "sqlFields.addElement(" + Q + ");\n",
          "getDBMgr().execSQLx(\"select * from T where Q = ? and N = \\'it\\'\\'s {x}\\' and P like \\'%\\\\\\'\",\n",
          "sqlFields, RyVG_Local, new String[] {m_strVar"}},
        {"Direct",
         "delete from T where Q = &(1:) and N = 'it''s {x}'",
         nullptr,
         {{"Order", m_pQuantity, 0, m_pQuantity}},
         {"Object[] msgParms = new Object[1];\n", "msgParms[0] = new String(" + Q + ".toString());\n",
          "getDBMgr().execSQLx(\"delete from T where Q = {0} and N = \\'\\'it\\'\\'\\'\\'s \\'{\\'x\\'}\\'\\'\\'\",\n",
          "msgParms, RyVG_Undefine, new String[] {\"\", \"\"}, this, RyDatabaseMgr.m_minusone);\n"}},
        {"Direct", "commit", nullptr, {}, {"(Vector)null, RyVG_Undefine, new String[] {\"\", \"\"}, this"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        std::vector<JnObj*> parameters;
        if (!c.args.empty()) parameters.push_back(m_pQuantity);
        JnObj* pSource =
            Source(pk_TYPE_SourceCode, "Sql " + std::to_string(++m_iSource), c.pszText, parameters, nullptr, c.pszType);
        {
            Diagram d(m_pFunction);
            AddCall(d, kOpExecSQL, pSource, c.pszResult, nullptr, c.args);
            EXPECT_TRUE(d.Save());
        }
        const std::string strSource = GenerateJava();
        for (const std::string& str : c.parts) EXPECT_NE(strSource.find(str), std::string::npos) << str << strSource;
        EXPECT_NE(strSource.find("import RyRun.RyDatabase.*;\n"), std::string::npos);
        const JavaSyntaxResult result = CompileJava();
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
}

// ---- Messages and source code objects. ----

TEST_F(JavaInstructionTest, AMessageIsAPatternInTheStringTableThatMessageFormatPrintsUnchanged)
{
    const std::string Q = JavaExpr("Order", m_pQuantity);
    JnObj* pMessage = Source(pk_TYPE_Message, "Stock Short", "Order &(1:) of {x}: it's \"short\" \\ 100%&(9:)",
                             {m_pQuantity, m_pCode});
    JnObj* pOther = Source(pk_TYPE_Message, "Stock Asked", "How many?", {});
    {
        Diagram d(m_pFunction);
        AddCall(d, kOpLogMessage, pMessage, nullptr, nullptr,
                {{"Order", m_pQuantity, 0, m_pQuantity}, {"Order", m_pCode, 0, m_pCode}});
        AddCall(d, kOpEnquiryMessage, pOther, "Apart", m_pQuantity, {});
        AddCall(d, kOpFormatMessage, pOther, "Work", m_pCode, {});
        EXPECT_TRUE(d.Save());
    }
    RyJavaGenerator gen(m_pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    const std::string strSource = ReadFileBytes(JavaFolder() + "/Stmts_RyFnc.java");
    const std::string strPattern = "Order {0} of \\'{\\'x\\'}\\': it\\'\\'s \\\"short\\\" \\\\ 100%";
    for (const std::string& str :
         {std::string("Object[] msgParms = new Object[2];\n"), "msgParms[0] = new String(" + Q + ".toString()) ;",
          std::string("getApp().logx(getLocalisationProperty(\"String.100\"), msgParms, RyApplication.LOG);\n"),
          JavaExpr("Apart", m_pQuantity) +
              ".set(new RyIntFld(getApp().logx(getLocalisationProperty(\"String.101\"), RyApplication.ENQUIRY)));\n",
          JavaExpr("Work", m_pCode) + ".formatMessage(\"How many?\");\n"})
        EXPECT_EQ(iCount(strSource, str), 1) << str << "\n" << strSource;
    // The second binding has no reference, "&(9:)" no binding: neither leaves a value or a text.
    EXPECT_EQ(strSource.find("msgParms[1]"), std::string::npos);
    ASSERT_EQ(gen.rkGetStrings().rkGetEntries().size(), 2u);
    EXPECT_EQ(gen.rkGetStrings().rkGetEntries()[0].strText, strPattern);
    const JavaSyntaxResult result = CompileJava();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;

    // MessageFormat, on the pattern as the literal gives it, prints the text with the value.
    const std::string strDir = m_dir.File("format");
    fs::create_directories(strDir);
    WriteFileBytes(strDir + "/Show.java", "public class Show {\n"
                                          "    public static void main(String[] args) {\n"
                                          "        System.out.print(java.text.MessageFormat.format(\"" +
                                              strPattern + "\", \"7\"));\n    }\n}\n");
    const std::string strOut = TarnCommandOutput("cd " + Quoted(strDir) + " && " + TARN_JAVAC +
                                                 " -encoding windows-1252 Show.java 2>&1 && java -cp . Show 2>&1");
    EXPECT_EQ(strOut, "Order 7 of {x}: it's \"short\" \\ 100%");
    // The judge says no: the text unquoted loses its braces and apostrophe.
    WriteFileBytes(strDir + "/Show.java",
                   "public class Show {\n"
                   "    public static void main(String[] args) {\n"
                   "        System.out.print(java.text.MessageFormat.format(\"it's {x}\", \"7\"));\n"
                   "    }\n}\n");
    EXPECT_NE(TarnCommandOutput("cd " + Quoted(strDir) + " && " + TARN_JAVAC +
                                " -encoding windows-1252 Show.java 2>&1 && java -cp . Show 2>&1"),
              "it's {x}");
}

TEST_F(JavaInstructionTest, MessageReferencesKeepTheMessagesSurrogateBesideItsEntry)
{
    WriteBuild(std::string(kJavaSection) + "[Java Generation]\nLblMsgReferences=1\n");
    JnObj* pMessage = Source(pk_TYPE_Message, "Stock Short", "Short", {});
    {
        Diagram d(m_pFunction);
        AddCall(d, kOpStatusMessage, pMessage, nullptr, nullptr, {});
        EXPECT_TRUE(d.Save());
    }
    RyJavaGenerator gen(m_pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    EXPECT_EQ(gen.surGetMessageOf(100), pMessage->surGetSurrogate());
    EXPECT_NE(ReadFileBytes(JavaFolder() + "/Stmts_RyFnc.java")
                  .find("getApp().logx(getLocalisationProperty(\"String.100\"), RyApplication.STATUS);\n"),
              std::string::npos);
}

TEST_F(JavaInstructionTest, ASourceCodeObjectWritesItsLinesInPlaceAndItsImportsOnceAmongTheImports)
{
    JnObj* pFirst = Source(pk_TYPE_SourceCode, "Stock Code",
                           "import java.text.*;\r\n#events\r\n// it's */ \"quoted\" \\ 100%\r\n\r\n"
                           "int iStock = 0;\r\n",
                           {});
    JnObj* pSecond = Source(pk_TYPE_SourceCode, "Stock Code Again", "  import java.text.*;\niStock = 1;\n", {});
    JnObj* pScript = Source(pk_TYPE_SourceCode, "Stock Script", "x", {}, "VBSCRIPT");
    {
        Diagram d(m_pFunction);
        AddCall(d, kOpAPICall, pFirst, nullptr, nullptr, {});
        AddCall(d, kOpAPICall, pSecond, nullptr, nullptr, {});
        AddCall(d, kOpAPICall, pScript, nullptr, nullptr, {});
        EXPECT_TRUE(d.Save());
    }
    const std::string strSource = GenerateJava();
    EXPECT_EQ(iCount(strSource, "\nimport java.text.*;\n"), 1) << strSource;
    EXPECT_LT(strSource.find("\nimport java.text.*;\n"), strSource.find("public final class Stmts_RyFnc"));
    for (const char* psz : {"        #events\n", "        int iStock = 0;\n", "        iStock = 1;\n"})
        EXPECT_EQ(iCount(strSource, psz), 1) << psz << strSource;
    EXPECT_NE(strSource.find("E* "), std::string::npos) << strSource;
}

// ---- View input and output. ----

TEST_F(JavaViewTest, ViewStatementsCallTheDatabaseManagerAndTheFileCompiles)
{
    {
        Diagram d(m_pFunction);
        AddAccess(d, {kOpFetchEQ, "Key"});
        AddAccess(d, {kOpInsert});
        AddAccess(d, {kOpSelectWhere, "Find", m_pName});
        // A where text from a numeric field is its text form.
        AddAccess(d, {kOpDeleteWhere, "Find", m_pQuantity});
        AddAccess(d, {kOpCommit});
        EXPECT_TRUE(d.Save());
    }
    // Without a view status field no status call, and the file compiles.
    const std::string strWithout = GenerateJava();
    EXPECT_EQ(strWithout.find("setViewIOStatusx"), std::string::npos) << strWithout;
    const JavaSyntaxResult without = CompileJava();
    EXPECT_TRUE(without.ok()) << without.strOutput << "\n" << strWithout;

    StatusField();
    const std::string strSource = GenerateJava();
    const std::string strStatus = "getDBMgr().setViewIOStatusx((RyCharFld)";
    const std::string strKey = JavaExpr("Key", m_pRegion);
    ASSERT_NE(strKey, "");
    RyJavaGenerator gen(m_pFunction, 0);
    const std::string strView =
        std::string("m_strVar") + gen.pszGetVarMemberName(Var(m_pFunction, "View"), RyString(), 0);
    for (const std::string& str :
         {"keyFields = new Vector<RyField>();\n        keyFields.addElement(" + strKey + ");\n        sqlString = \"",
          "getDBMgr().fetchx(sqlString, keyFields, v.getVariable(" + strView + "), 1, this);\n        " + strStatus,
          std::string("\t\t;\n        getDBMgr().insertx( sqlString, keyFields, this) ;\n        ") + strStatus,
          std::string("getDBMgr().selectWherex( sqlString, whereString, keyFields, null, 0, this) ;\n"),
          "whereString = " + JavaExpr("Find", m_pName) + ".toString()\t\t;",
          "whereString = " + JavaExpr("Find", m_pQuantity) + ".toString()\t\t;",
          std::string("getDBMgr().commitx(this);\n"),
          std::string("Vector<String> keySequence = new Vector<String>();\n"),
          std::string("setKeySequencex(keySequence);\n"), std::string("import RyRun.RyDatabase.*;\n")})
        EXPECT_EQ(iCount(strSource, str), 1) << str << "\n" << strSource;
    EXPECT_EQ(iCount(strSource, " DBMgr."), 0) << strSource;
    const JavaSyntaxResult result = CompileJava();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

TEST_F(JavaViewTest, TheViewsLanguageJdbcGivesTheJdbcDialectAndAnyOtherTheOracleOne)
{
    EXPECT_EQ(RyJavaGenerator(m_pFunction, 0).pkGetSQLVwInfo()->iGetFlavor(), 4);
    int n = 0;
    for (const auto& [pszLanguage, iDialect] : {std::pair{"JDBC", 3}, std::pair{"JDBCOracle", 4}}) {
        const std::string strName = "Dialect " + std::to_string(++n);
        JnObj* pView = ModelObjects::Obj((strName + " View").c_str(), pk_TYPE_View, m_pEntity);
        ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, System(pszLanguage));
        JnObj* pFunction = Function(strName.c_str(), "Internal", "Java", ("Dialect" + std::to_string(n)).c_str());
        Variable(pk_VERB_FncUsesVw, "Customer", {pView}, 1, pFunction);
        RyJavaGenerator gen(pFunction, 0);
        ASSERT_NE(gen.pkGetSQLVwInfo(), nullptr) << pszLanguage;
        EXPECT_EQ(gen.pkGetSQLVwInfo()->iGetFlavor(), iDialect) << pszLanguage;
    }
}

// ---- The census. ----

namespace {
// The text without its comments and blanks: what a compiler reads of it.
std::string Dense(const std::string& str)
{
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str.compare(i, 2, "//") == 0) {
            i = str.find('\n', i);
            if (i == std::string::npos) break;
        } else if (str.compare(i, 2, "/*") == 0) {
            i = str.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (!std::isspace(static_cast<unsigned char>(str[i]))) {
            strOut += str[i];
        }
    }
    return strOut;
}

std::string List(const std::set<int>& ids)
{
    std::string str;
    for (int iId : ids) str += " " + std::to_string(iId);
    return str;
}
} // namespace

// Each form writes code that mcs and javac take, or is refused, or writes no code where it
// stands and warns W-BLD-1529 (a writer that does not know the form writes only an empty line);
// or it says nothing at all, which the census judges apart.
JavaViewTest::CensusRun JavaViewTest::Census(const std::vector<CensusForm>& forms)
{
    CensusRun run;
    JnObj* pPackage = Package("Census");
    // The function of a form (0: none, the empty diagram) with the view and two locals.
    auto fnFunction = [&](int iId, const std::string& strTypes) {
        const std::string strId = std::to_string(iId);
        JnObj* pFunction = Function(("Census " + strId).c_str(), "Internal", "C#", ("Cens" + strId).c_str());
        Holds(pPackage, pFunction);
        Variable(pk_VERB_FncUsesVw, "Customer", {m_pView}, 1, pFunction);
        Variable(pk_VERB_FncLocalFld, "Key", {m_pRegion}, 1, pFunction);
        Variable(pk_VERB_FncLocalFld, "Work", {m_pCode, m_pQuantity}, 1, pFunction);
        m_pFunction = pFunction;
        Diagram d(pFunction);
        if (iId) {
            // A parameter of each required type the fixture can give: a variable (the view's
            // key), a field of a variable, an object.
            std::vector<Param> params;
            std::stringstream types(strTypes);
            for (std::string strType; std::getline(types, strType, ',');) {
                if (strType == "1")
                    params.push_back({"Key", nullptr});
                else if (strType == "3")
                    params.push_back({"Work", m_pCode});
                else if (strType == "4")
                    params.push_back({nullptr, m_pCode});
            }
            Add(d, iId, params);
        }
        EXPECT_TRUE(d.Save());
        return pFunction;
    };
    const std::string strCs = Src() + "/Census/Cens", strJava = JavaFolder("Census") + "/Cens";
    // The file of the form with its names made those of the empty diagram's.
    auto fnBody = [](const std::string& strPath, int iId) {
        std::string str = ReadFileBytes(strPath);
        for (const std::string& strName : {"Census " + std::to_string(iId), "Cens" + std::to_string(iId)}) {
            const std::string strTo = strName.substr(0, strName.find_first_of("0123456789")) + "0";
            for (size_t i = 0; (i = str.find(strName, i)) != std::string::npos; i += strTo.size())
                str.replace(i, strName.size(), strTo);
        }
        return Dense(str);
    };
    JnObj* pEmpty = fnFunction(0, "");
    EXPECT_EQ(Generate<RyCSharpGenerator>(pEmpty), 1);
    EXPECT_EQ(GenerateJavaOf(pEmpty), 1);
    const std::string strEmpty[2] = {fnBody(strCs + "0_RyFnc.cs", 0), fnBody(strJava + "0_RyFnc.java", 0)};
    EXPECT_FALSE(strEmpty[0].empty());
    EXPECT_FALSE(strEmpty[1].empty());
    for (const CensusForm& form : forms) {
        SCOPED_TRACE(form.iId);
        JnObj* pFunction = fnFunction(form.iId, form.strTypes);
        for (int fJava = 0; fJava < 2; ++fJava) {
            const int nWarned = Messages("BLD1529"), nSaid = Messages("");
            int iErrors = -1;
            const int iResult = fJava ? Generate<RyJavaGenerator>(pFunction, &iErrors)
                                      : Generate<RyCSharpGenerator>(pFunction, &iErrors);
            const std::string strBase = (fJava ? strJava : strCs) + std::to_string(form.iId);
            const std::string strExt = fJava ? ".java" : ".cs";
            const bool fCode = fnBody(strBase + "_RyFnc" + strExt, form.iId) != strEmpty[fJava];
            const bool fRefused = iResult == 0 || iErrors > 0;
            CensusReading& reading = run.readings[fJava][form.iId];
            reading = fRefused                        ? CensusReading::Refused
                      : fCode                         ? CensusReading::Written
                      : Messages("BLD1529") > nWarned ? CensusReading::NoWriter
                      : Messages("") == nSaid         ? CensusReading::Silent
                                                      : CensusReading::Written;
            if (fRefused) {
                EXPECT_GT(Messages(""), nSaid) << "a refusal names its statement";
            } else {
                for (const char* psz : {"_RyFnc", "_RyIn", "_RyOut"})
                    run.files[fJava].push_back(strBase + psz + strExt);
            }
        }
    }
    return run;
}

// Every instruction of the statement census (but the meta statements and those that need a
// panel, a subroutine, a message or a source code object: their tests have them), in C# and in
// Java: each is written, refused, or listed as having no writer in that language. Open, whose
// run time opens the view at its first access and so rightly writes nothing, is the one form
// that may say nothing.
TEST_F(JavaViewTest, EveryInstructionOfTheCensusWritesCSharpAndJavaThatCompileOrAMessage)
{
    const std::set<int> elsewhere = {1201, 1202, 1203, 1211, 1212, 1213, 1214, 1506, 1604, 1605, 1606, 1607, 1608, 1609,
                                     2500, 2501, 2502, 2503, 2506, 2507, 2508, 2511, 2533, 2534, 2564, 2575, 2580};
    const StatementCensus census = ReadStatementCensus(TARN_SOURCE_ROOT);
    ASSERT_TRUE(census.fRead);
    const std::vector<CensusForm> forms = CensusForms(census, [&](int iId) { return elsewhere.count(iId) != 0; });
    ASSERT_GT(forms.size(), 40u);
    const CensusRun run = Census(forms);
    const std::set<int> refusedForms = {1301, 1405, 1419, 2519, 2520, 2521, 2522, 2523, 2524, 2527, 2528, 2529};
    for (int fJava = 0; fJava < 2; ++fJava) {
        const char* pszLanguage = fJava ? "Java" : "C#";
        SCOPED_TRACE(pszLanguage);
        std::set<int> silent;
        for (const auto& [iId, reading] : run.readings[fJava])
            if (reading == CensusReading::Silent) silent.insert(iId);
        EXPECT_EQ(List(silent), " 1409") << "forms that write nothing and say nothing";
        ASSERT_TRUE(census.withoutWriter.count(pszLanguage));
        EXPECT_EQ(CensusComplaints(pszLanguage, forms, run.readings[fJava], census.withoutWriter.at(pszLanguage)),
                  std::vector<std::string>());
        for (int iId : refusedForms) EXPECT_EQ(run.readings[fJava].at(iId), CensusReading::Refused) << iId;
    }
    if (fHaveCSharpCompiler()) {
        const CSharpSyntaxResult result = CheckCSharpSyntax(run.files[0]);
        EXPECT_TRUE(result.ok()) << result.strOutput;
    }
    const JavaSyntaxResult result = CheckJavaSyntax(run.files[1]);
    EXPECT_TRUE(result.ok()) << result.strOutput;
}

// A form added with only a C++ writer (DeleteObject's id under a keyword of its own, as a new
// form would come with its C++ case and nothing else): neither census lets it pass, and each
// names it. Under its own keyword the census lists it.
TEST_F(JavaViewTest, AFormWithOnlyACppWriterFailsTheCSharpAndJavaCensusNamingIt)
{
    const StatementCensus census = ReadStatementCensus(TARN_SOURCE_ROOT);
    ASSERT_TRUE(census.fRead);
    const std::vector<CensusForm> added = {{kOpDeleteObject, "Fixture Form", "3"}};
    const std::vector<CensusForm> listed = {{kOpDeleteObject, "DeleteObject", "3"}};
    const CensusRun run = Census(added);
    for (int fJava = 0; fJava < 2; ++fJava) {
        const std::string strLanguage = fJava ? "Java" : "C#";
        SCOPED_TRACE(strLanguage);
        ASSERT_TRUE(census.withoutWriter.count(strLanguage));
        const std::set<CensusFormName>& without = census.withoutWriter.at(strLanguage);
        EXPECT_EQ(CensusComplaints(strLanguage, added, run.readings[fJava], without),
                  std::vector<std::string>{"2612 Fixture Form: no " + strLanguage +
                                           " writer, and the census does not list it"});
        EXPECT_EQ(CensusComplaints(strLanguage, listed, run.readings[fJava], without), std::vector<std::string>());
    }
}

// A refused instruction with a body writes neither its test nor its body: the body never runs
// as if it stood alone.
TEST_F(JavaInstructionTest, ARefusedInstructionsBodyIsNotWritten)
{
    {
        Diagram d(m_pFunction);
        JnADBlock* pOverflow = Add(d, kOpIfOverflow, {});
        Add(d, kOpNotifyParent, {{"Order", m_pCode}}, pOverflow);
        EXPECT_TRUE(d.Save());
    }
    for (int fJava = 0; fJava < 2; ++fJava) {
        SCOPED_TRACE(fJava ? "Java" : "C#");
        const int n = Messages("BLD1529");
        int iErrors = -1;
        const std::string strSource =
            fJava ? GenerateJava(&iErrors)
                  : (Generate(m_pFunction, &iErrors), ReadFileBytes(Folder() + "/Stmts_RyFnc.cs"));
        EXPECT_GT(iErrors, 0);
        EXPECT_EQ(Messages("BLD1529"), n + 1);
        EXPECT_EQ(strSource.find("RyAppAPI.Notify("), std::string::npos) << strSource;
    }
}
