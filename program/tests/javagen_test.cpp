// The Java generator in the started program: the function file and the parameter class files
// compiled by javac against the stub run time, the refusals of the run, the package check,
// the message table, the name map, the Java names, literals and declarations, and the Java
// generation objects.
#include "program/tests/csharpgenfixture.h"

#include "program/gen/csharpgen/javagen/rygenjavaobj.h"
#include "program/gen/csharpgen/javagen/ryjavaparmmap.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"
#include "program/tests/javasyntax.h"

#include "panel/data/jnpnlaccessor.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jnpnlobj.h"
#include "repository/utils/jnsurrogate.h"

namespace {
// The tests compare file tails against this text byte for byte and take its length for their
// offsets, so the newline at its end belongs to it.
constexpr const char* kJavaRule = "// ***************************************************************************\n";
} // namespace

// Fixture of the Java tests. It puts a [JavaFunction] section into the build file and empties the
// Java name map around each test, and offers helpers that build model functions, run the generator
// on them and hand the result to the syntax check.
class JavaGenTest : public CSharpGenTest {
protected:
    void SetUp() override
    {
        CSharpGenTest::SetUp();
        // A fatal assertion in the base's SetUp returns only from that function, so without this
        // test the set-up would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        WriteJavaBuild("");
        // The name map outlives the generators that fill it, so names worked out in an earlier
        // test would otherwise still be found here.
        ClearJavaNameMap();
    }
    void TearDown() override
    {
        // Cleared a second time so that a later test of another fixture in the same process does
        // not start with names from this one.
        ClearJavaNameMap();
        CSharpGenTest::TearDown();
    }
    // strExtra lands directly behind the [JavaFunction] lines: bare key=value lines join that
    // section, while text starting with a "[...]" line opens one of its own. A test may call this
    // again halfway to change the settings for its next run.
    void WriteJavaBuild(const std::string& strExtra, const std::string& strOptions = "")
    {
        WriteBuild("[JavaFunction]\nsourcedir=src/java\nsourceext=java\n" + strExtra, strOptions);
    }
    // The folder that a run writes below, worked out from the model's place: a model at
    // /tmp/t/m.mdl gives /tmp/t/src/java/Src. Refusal tests check that it does not exist at all,
    // so it must not be created in advance.
    std::string JavaSrc() const { return fs::path(m_strModel).parent_path().string() + "/src/java/Src"; }
    // Returns 1 when the run went to its end and 0 when it was refused. A run can return 1 and
    // still have counted errors, as with the ODBC callee below, so a test of a good run looks at
    // piErrors too.
    int GenerateJava(JnObj* pFunction, int* piErrors = nullptr)
    {
        return Generate<RyJavaGenerator>(pFunction, piErrors);
    }
    // Checks the function file together with its input and output classes, which must lie in the
    // same folder, because the function class refers to both. A test that alters one file in
    // another folder has to copy the other two there.
    JavaSyntaxResult CompileJava(const std::string& strFolder, const std::string& strFile)
    {
        return CheckJavaSyntax({strFolder + "/" + strFile + "_RyFnc.java", strFolder + "/" + strFile + "_RyIn.java",
                                strFolder + "/" + strFile + "_RyOut.java"});
    }
    // Makes a field with just the properties given: a length of 0 and negative decimals leave
    // their triples out, while 0 decimals is a real value and is stored. pszC steers the Java
    // class of the field: "Integer" comes out as RyIntFld, "Long" as RyLongFld and "Fixed_decimal"
    // as RyFixedDecFld.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1, const char* pszC = nullptr)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(std::to_string(iDecimals)));
        if (pszC) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszC));
        // A name of its own: the golden file does not depend on the surrogates.
        const std::string strImpl = sMakeIdentifier(pszName).str();
        ModelObjects::Trp(pField, pk_VERB_FldImplNme, Name(strImpl.c_str()));
        return pField;
    }
    // Ties the field to the function under a variable name. The variable is looked up by name
    // before one is made, so two calls with "Work" put two fields into one variable. pszOccurs
    // makes it an array of that many occurrences; without it no occurrence triple is written.
    void Var(JnObj* pFnc, JnVerb* pVerb, JnObj* pField, const char* pszVar, const char* pszOccurs = nullptr)
    {
        JnTriple* t = ModelObjects::Trp(pFnc, pVerb, pField);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
        if (t && pszOccurs) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(pszOccurs));
    }
    // Looks a variable up by its model name and passes over entries that have no variable object.
    // The result is null when nothing matches and belongs to the generator, so it must not be used
    // after gen has gone.
    static RyVariable* Find(RyJavaGenerator& gen, const char* pszName)
    {
        for (RyVariable* p : gen.rkGetValidVariables())
            if (p->pobjVariable() && std::strcmp(p->pobjVariable()->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // "Check Stock" of the sample: an External Java function in "Orders.Client" with an
    // input, an output and a local variable, a Set, an If and a While.
    JnObj* CheckStock()
    {
        JnObj* pFunction = Function("Check Stock", "External", "Java", "CheckStock");
        Holds(Package("Client", Package("Orders")), pFunction);
        JnObj* pCode = Field("Item Code", "Character", 8);
        JnObj* pCount = Field("Stock Count", "Numeric", 5, 0, "Integer");
        JnObj* pPrice = Field("Stock Price", "Numeric", 5, 2, "Fixed_decimal");
        Var(pFunction, pk_VERB_FncInputFld, pCode, "Item");
        Var(pFunction, pk_VERB_FncOutputFld, pCount, "Stock");
        // The next two lines share the name "Work", so the local group gets one variable with two
        // fields of different Java classes.
        Var(pFunction, pk_VERB_FncLocalFld, pCount, "Work");
        Var(pFunction, pk_VERB_FncLocalFld, pPrice, "Work");
        // The value is a child of the field "Stock Count", which is how the diagram can name it as
        // <Stock Count.Five>. The length passed on saving is that of the text without its ending
        // zero.
        JnObj* pFive = ModelObjects::Obj("Five", pk_TYPE_Value, pCount);
        EXPECT_EQ(pFive->SaveFromBuf(LP_VALUE, "5", 1), 1);
        Diagram d(pFunction);
        d.Comment("Check the stock of the item");
        d.Statement(BLK_ASSIGNMENT, "Stock<Stock Count> = Work<Stock Count> + <Stock Count.Five>");
        d.Comment("enough", d.Statement(BLK_CONDITION, "Work<Stock Count> == Stock<Stock Count>"));
        d.Comment("count", d.Statement(BLK_WHILE, "NOT Work<Stock Count> == Stock<Stock Count>"));
        // The generator works from the saved diagram, so a failed save is reported here and not as
        // a puzzling difference in the generated file.
        EXPECT_TRUE(d.Save());
        return pFunction;
    }
};

// ---- The files. ----

TEST_F(JavaGenTest, TheFunctionFileAndItsParameterClassesAreWrittenAndCompile)
{
    JnObj* pFunction = CheckStock();
    // Starts at -1 so that the 0 expected below proves the count was really set by the run.
    int iErrors = -1;
    ASSERT_EQ(GenerateJava(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strFolder = JavaSrc() + "/Orders/Client";
    const std::string strFile = strFolder + "/CheckStock_RyFnc.java";
    ASSERT_TRUE(fs::exists(strFile));
    EXPECT_TRUE(fs::is_directory(JavaSrc() + "/Res"));
    ExpectGolden(strFile, "checkstock_ryfnc.java.golden");
    const std::string strSource = ReadFileBytes(strFile);
    // Each text must stand in the file exactly once. A plain search would miss an import, a class
    // header or a loop that is written twice.
    for (const char* psz :
         {"@FNCLNGSYS=Java\n", "package Orders.Client;\n", "import RyRun.RyRTTypes.*;\n", "import RyRun.RyComms.*;\n",
          "import RyRun.RyFunction.*;\n", "import RyRun.RyPanel.RyCtrlData.*;\n", "import java.lang.reflect.*;\n",
          "import java.util.*;\n", "import java.awt.event.*;\n",
          "public final class CheckStock_RyFnc extends RyFunction\n", "super(rycallmgr);",
          "setFunctionName(\"Check Stock\");", "public RyVariableGroup getInVariable()",
          "final class CheckStock_RyDat extends RyVariableGroupX\n", "super(RyVariableGroup.VT_LOCAL, fnc);\n",
          "public void RyRun()\n", "while( "})
        EXPECT_EQ(iCount(strSource, psz), 1) << psz;
    // No view: no database import; the class closes once and the rule ends the file.
    EXPECT_EQ(strSource.find("RyDatabase"), std::string::npos);
    // The last brace, a newline and the rule are compared as the very tail of the file, so
    // anything written after them fails the test.
    const std::string strEnd = "\n}\n" + std::string(kJavaRule);
    EXPECT_EQ(strSource.substr(strSource.size() - strEnd.size()), strEnd);
    // The output file ends with the rule right after its group class.
    const std::string strOut = ReadFileBytes(strFolder + "/CheckStock_RyOut.java");
    EXPECT_NE(strOut.find("public final class CheckStock_RyOut extends RyVariableGroupX\n"), std::string::npos);
    // The 3 is the length of "}\n\n", the text expected in front of the rule: the tail compared is
    // the rule's length plus these three characters.
    EXPECT_EQ(strOut.substr(strOut.size() - std::strlen(kJavaRule) - 3), "}\n\n" + std::string(kJavaRule));
    const JavaSyntaxResult result = CompileJava(strFolder, "CheckStock");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    // The judge says no: a call of a member the run time lacks.
    std::string strBroken = strSource;
    // A syntax check that accepted everything would let the test above pass for nothing, so the
    // same source is spoiled by one statement and must be refused.
    const size_t iAt = strBroken.find("RyFunction fnc = this;\n");
    ASSERT_NE(iAt, std::string::npos);
    strBroken.insert(iAt, "fnc.noSuchMember();\n");
    // The spoiled copy gets a folder of its own, which leaves the generated files untouched. The
    // two parameter classes go with it unchanged, so that the inserted statement is the one
    // difference.
    const std::string strBrokenDir = m_dir.File("broken");
    fs::create_directories(strBrokenDir);
    WriteFileBytes(strBrokenDir + "/CheckStock_RyFnc.java", strBroken);
    fs::copy_file(strFolder + "/CheckStock_RyIn.java", strBrokenDir + "/CheckStock_RyIn.java");
    fs::copy_file(strFolder + "/CheckStock_RyOut.java", strBrokenDir + "/CheckStock_RyOut.java");
    const JavaSyntaxResult broken = CompileJava(strBrokenDir, "CheckStock");
    EXPECT_FALSE(broken.ok());
    // Ties the refusal to the inserted statement. A missing file or a failed start of the compiler
    // would make the result bad as well, but would not name this member.
    EXPECT_NE(broken.strOutput.find("noSuchMember"), std::string::npos) << broken.strOutput;
}

// Reaches the generator the way a run does, by looking the language up and calling its factory,
// where GenerateJava names the class directly. A wrong registration would show only here.
TEST_F(JavaGenTest, TheDriverGeneratesAJavaFunctionThroughItsFamily)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage("java");
    ASSERT_NE(pLanguage, nullptr);
    EXPECT_STREQ(pLanguage->pszFamily, "javagen");
    ASSERT_TRUE(pLanguage->factory);
    JnObj* pFunction = CheckStock();
    auto pStep = pLanguage->factory(pFunction, 0);
    ASSERT_TRUE(pStep);
    EXPECT_EQ(pStep->Generate(), 1);
    EXPECT_TRUE(fs::exists(JavaSrc() + "/Orders/Client/CheckStock_RyFnc.java"));
}

TEST_F(JavaGenTest, AReportAndADoubleByteSystemWithoutImplementationNamesStopTheRun)
{
    JnObj* pFunction = Function("Stock Report", "External", "Java", "StockReport");
    ModelObjects::Trp(pFunction, pk_VERB_FncReportRpt, ModelObjects::Obj("Stock List", pk_TYPE_Report, pFunction));
    QuoteDiagram(pFunction);
    const char* pszReports = "There is no support for Reports in Java language";
    // The message count is taken before the run and compared as a difference, so messages logged
    // earlier in the test do not matter.
    const int nReports = Messages(pszReports);
    EXPECT_EQ(GenerateJava(pFunction), 0);
    EXPECT_EQ(Messages(pszReports), nReports + 1);
    // The source folder itself must be missing: the refusal has to come before any folder is made.
    EXPECT_FALSE(fs::exists(JavaSrc()));

    JnObj* pOther = Function("Stock Check", "External", "Java", "StockCheck");
    QuoteDiagram(pOther);
    const std::string strProfile = m_dir.File("system.ini");
    WriteFileBytes(strProfile, "[INTL]\nSLanguage=jpn\n");
    // The profile must be set before the locale below is constructed, because the locale takes its
    // code page from it; the check for 932 confirms that it did.
    RySetSystemProfileFile(strProfile.c_str());
    RyLocale japanese;
    EXPECT_EQ(japanese.m_iGetAnsiCodePage(), 932);
    RyLocale* pOld = pk_APP->pkLocale;
    pk_APP->pkLocale = &japanese;
    // The application points at a locale on this function's stack, so the old one must come back
    // on each way out, also when an assertion returns early. As restore is declared after japanese
    // it is destroyed first, and the pointer never outlives its object.
    struct Restore {
        RyLocale* pOld;
        ~Restore() { pk_APP->pkLocale = pOld; }
    } restore{pOld};
    // The double-byte system alone is no reason to refuse: with the default setting the run
    // succeeds. Only the switched-off option in the second run brings the refusal.
    EXPECT_EQ(GenerateJava(pOther), 1);
    // Removes the output of the successful run; otherwise the last check, that no folder exists,
    // would find the old one.
    fs::remove_all(JavaSrc());
    WriteJavaBuild("", "JavaFieldImplementationNames=0\n");
    const char* pszNames = "Please turn Use field implementation names in source flag ON";
    const int nNames = Messages(pszNames);
    EXPECT_EQ(GenerateJava(pOther), 0);
    EXPECT_EQ(Messages(pszNames), nNames + 1);
    EXPECT_FALSE(fs::exists(JavaSrc()));
}

TEST_F(JavaGenTest, EachRefusedByteOfAPackageNameIsReportedAndWritesNoFileOrFolder)
{
    // Held as unsigned char so that values above 0x7F stay positive when they are traced as
    // numbers.
    const unsigned char kRefused[] = {0xAC, 0x60, 0xA6, 0x21, 0xA3, 0x24, 0x25, 0x2A, 0x5E, 0x26,
                                      0x7C, 0x3E, 0x3C, 0x22, 0x3F, 0x2D, 0x2B, 0x3D, 0x5B, 0x5D,
                                      0x7B, 0x7D, 0x40, 0x23, 0x7E, 0x3A, 0x3B, 0x2F, 0x2C, 0x27};
    int n = 0;
    int nInModel = 0;
    for (unsigned char c : kRefused) {
        SCOPED_TRACE(static_cast<int>(c));
        const std::string strName = std::string("Ord") + static_cast<char>(c) + "ers" + std::to_string(n);
        EXPECT_FALSE(RyJavaGenerator::fIsValidPackageName(strName.c_str()));
        const std::string strFunction = "Check Stock " + std::to_string(n);
        // The counter moves on only here, after the two names above have used it, so all three
        // names of a round carry the same number: the first round has "Check Stock 0" and
        // "CheckStock0". The numbers keep the rounds from meeting each other's objects.
        const std::string strFile = "CheckStock" + std::to_string(n++);
        // The model holds no object named with some of these bytes: the package check is
        // then the generator's second line of defence.
        JnObj* pPackage = ModelObjects::mdl()->NewObject(strName.c_str(), pk_TYPE_Package, nullptr);
        if (!pPackage) continue;
        ++nInModel;
        JnObj* pOne = Function(strFunction.c_str(), "External", "Java", strFile.c_str());
        QuoteDiagram(pOne);
        Holds(pPackage, pOne);
        // Proves that the function really sits in the package with the odd name; a function left
        // in the default package would be generated and tell nothing about the check.
        ASSERT_EQ(PackageOf(pOne), strName);
        int iErrors = 0;
        const int nBefore = Messages("contains invalid characters");
        EXPECT_EQ(GenerateJava(pOne, &iErrors), 0);
        EXPECT_EQ(Messages("contains invalid characters"), nBefore + 1);
        EXPECT_GT(iErrors, 0);
        EXPECT_FALSE(fs::exists(JavaSrc()));
    }
    JnObj* pFunction = Function("Check Stock", "External", "Java", "CheckStock");
    QuoteDiagram(pFunction);
    // Of the thirty names more than twenty must have got into the model. If it began to refuse
    // them all, the loop would skip each round and the generator's own refusal would go untested
    // without notice.
    EXPECT_GT(nInModel, 20);
    EXPECT_TRUE(RyJavaGenerator::fIsValidPackageName("Orders.Client"));
    // The counterpart to the refusals: in the same model a function in a package with a proper
    // name still generates.
    Holds(Package("Client", Package("Orders")), pFunction);
    EXPECT_EQ(GenerateJava(pFunction), 1);
    EXPECT_TRUE(fs::exists(JavaSrc() + "/Orders/Client/CheckStock_RyFnc.java"));
}

// ---- The generator object. ----

TEST_F(JavaGenTest, TheMessageTableCountsFromOneHundredAndAPageGivesNoPanelState)
{
    JnObj* pFunction = Function("Stock Page", "External", "Java", "StockPage");
    ModelObjects::Trp(pFunction, pk_VERB_FncPagePge, ModelObjects::Obj("Stock Form", pk_TYPE_Page, pFunction));
    QuoteDiagram(pFunction);
    RyJavaGenerator gen(pFunction, 0);
    EXPECT_FALSE(gen.fHasPanel());
    EXPECT_FALSE(gen.fIsPanel());
    EXPECT_FALSE(gen.fIsReport());
    // Numbers are handed out as 100 plus the position in the table, so the first text gets 100 and
    // the second 101. A null text returns 0 and adds no entry, which is why the count below stays
    // at 2.
    EXPECT_EQ(gen.iAddResString("First"), 100);
    EXPECT_EQ(gen.iAddResString("Second"), 101);
    EXPECT_EQ(gen.iAddResString(nullptr), 0);
    ASSERT_EQ(gen.rkGetStrings().iGetCount(), 2);
    EXPECT_EQ(gen.rkGetStrings().rkGetEntries()[1].strText, "Second");
}

TEST_F(JavaGenTest, NamesLiteralsAndDeclarationsTakeTheirJavaForms)
{
    JnObj* pFunction = CheckStock();
    JnObj* pLong = Field("Stock Total", "Numeric", 9, 0, "Long");
    JnObj* pDouble = Field("Stock Rate", "Numeric", 9, 2, "Double");
    // CheckStock returns only the function, so its fields are fetched again by name. Making them
    // anew would give other objects than the ones the function's variables use.
    JnObj* pCount = pk_TYPE_Field->FindObject("Stock Count", nullptr, nullptr, -1, 0, 0);
    JnObj* pPrice = pk_TYPE_Field->FindObject("Stock Price", nullptr, nullptr, -1, 0, 0);
    JnObj* pCode = pk_TYPE_Field->FindObject("Item Code", nullptr, nullptr, -1, 0, 0);
    ASSERT_TRUE(pCount && pPrice && pCode);
    // Must come before the generator is built below, which is then asked for this variable. Its
    // three occurrences make it an array, the case that "Item" and "Stock" do not cover.
    Var(pFunction, pk_VERB_FncInputFld, pCode, "Items", "3");
    auto Value = [&](JnObj* pField, const char* pszName, const char* pszText) {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        EXPECT_EQ(pValue->SaveFromBuf(LP_VALUE, pszText, static_cast<LONG>(std::strlen(pszText))), 1);
        return pValue;
    };
    RyJavaGenerator gen(pFunction, 0);
    RyVariable* pItem = Find(gen, "Item");
    RyVariable* pStock = Find(gen, "Stock");
    RyVariable* pItems = Find(gen, "Items");
    ASSERT_TRUE(pItem && pStock && pItems);
    // V and F build the expected constant names from the generator's own answers, so the checks
    // below are about the form of the access and do not depend on how a member name is made up.
    auto V = [&](RyVariable* p) { return "m_strVar" + std::string(gen.pszGetVarMemberName(p, RyString(), 0)); };
    auto F = [&](JnObj* p) { return "m_strVar" + std::string(gen.pkGetGenFld(p)->pszImplName()); };
    RyString str;
    // The group follows the variable's role, "in" for input and "out" for output, and the getter
    // follows the field's class. For an array the expression picks the occurrence through a
    // counter in "v", and a null field leaves the getter out.
    EXPECT_EQ(std::string(gen.pszGetVarFieldExpr(str, pItem, pCode, nullptr, 0)),
              "in.getVariable(" + V(pItem) + ").getAsRyCharFldField(" + F(pCode) + ")");
    EXPECT_EQ(std::string(gen.pszGetVarFieldExpr(str, pStock, pCount, nullptr, 0)),
              "out.getVariable(" + V(pStock) + ").getAsRyIntFldField(" + F(pCount) + ")");
    EXPECT_EQ(std::string(gen.pszGetVarFieldExpr(str, pItems, nullptr, nullptr, 0)),
              "in.getVariableArray(" + V(pItems) + ")[v.Input_" +
                  std::string(gen.pszGetVarMemberName(pItems, RyString(), 0)) + "_CheckStock]");
    const auto it = gen.rkGetNameConstants().find(V(pItem));
    // Fatal, because the iterator is dereferenced in the next check.
    ASSERT_NE(it, gen.rkGetNameConstants().end());
    EXPECT_EQ(it->second, "public final String " + V(pItem));

    struct Case {
        JnObj* pValue;
        int fRaw;
        const char* pszExpr;
    };
    // Stored texts and the expressions expected for them. Raw asks for the bare number, otherwise
    // a field object is built. The fixed decimal is filled up to its field's size: "12.5" in a
    // field of length 5 with 2 decimals becomes "012.50", three digits before the point and two
    // after it.
    const Case cases[] = {
        {Value(pLong, "Five", "5"), 0, "new RyLongFld(5L)"},
        {Value(pDouble, "Half", "2.5"), 0, "new RyDblFld(2.5D)"},
        {Value(pCount, "Six", "5"), 0, "new RyIntFld(5)"},
        {Value(pLong, "Five Raw", "5"), 1, "5"},
        {Value(pDouble, "Half Raw", "2.5"), 1, "2.5"},
        {Value(pCount, "Six Raw", "5"), 1, "5"},
        {Value(pPrice, "Twelve", "12.5"), 0, "new RyFixedDecFld(\"012.50\")"},
    };
    for (const Case& c : cases) {
        RyString strLiteral;
        const std::string strGot = gen.pszGetValueLiteral(c.pValue, strLiteral, c.fRaw);
        // A raw literal comes back as its text. Any other comes back as the name of a member that
        // holds it, so the generator is asked which member belongs to the expected expression, and
        // the two names must agree.
        if (c.fRaw)
            EXPECT_EQ(strGot, c.pszExpr);
        else
            EXPECT_EQ(gen.strGetFieldValueMember(RyString(c.pszExpr)).str(), strGot) << c.pszExpr;
    }
}

TEST_F(JavaGenTest, JavaAndCSharpFunctionObjectsAgreeAndCallBlocksRunAndPostRun)
{
    JnObj* pCaller = CheckStock();
    JnObj* pCalled = Function("Stock Lookup", "External", "Java", "StockLookup");
    JnObj* pDb = Function("Stock Store", "Database", "JDBC", "StockStore");
    JnObj* pOdbc = Function("Stock Odbc", "Database", "ODBC", "StockOdbc");
    RyJavaGenerator gen(pCaller, 0);
    // Both generators stand on the same caller and are asked about the same called function, so a
    // difference in the names or the type code can only come from the language.
    RyCSharpGenerator cs(pCaller, 0);
    RyGenJavaFnc* pJava = gen.pkGetGenFnc(pCalled);
    RyGenCSharpFnc* pCs = cs.pkGetGenFnc(pCalled);
    EXPECT_STREQ(pJava->pszImplName(), pCs->pszImplName());
    EXPECT_STREQ(pJava->pszFileName(), pCs->pszFileName());
    EXPECT_EQ(pJava->iGetTypeCode(), pCs->iGetTypeCode());
    const char* pszPlatform = "The Database function must have the same platform";
    const int n = Messages(pszPlatform);
    // Asking for the function object is enough to run the platform check. The JDBC function leaves
    // the message count as it was, the ODBC one raises it by one.
    gen.pkGetGenFnc(pDb);
    EXPECT_EQ(Messages(pszPlatform), n);
    gen.pkGetGenFnc(pOdbc);
    EXPECT_EQ(Messages(pszPlatform), n + 1);
    // The call block runs the called function's run and post-run steps.
    JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, pCaller, nullptr, 0, pCaller);
    // The block is built by hand and belongs to no diagram here, so the test owns it and frees it
    // at its end.
    std::unique_ptr<JnADBlock> own(pBlock);
    // GenCall writes into the generator's open output, so a file is opened for it here and closed
    // before it is read back; until then the text may not all be on disk.
    ASSERT_TRUE(gen.fOpenGenFile(RyString("Orders"), "java", "Java", "CallBlock"));
    EXPECT_EQ(pJava->GenCall(4, pBlock, pCalled), 1);
    gen.CloseOutput();
    const std::string strCall = ReadFileBytes(JavaSrc() + "/Orders/CallBlock.java");
    EXPECT_NE(strCall.find("\"DefaultMisc\" );\n"), std::string::npos) << strCall;
    EXPECT_NE(strCall.find("ryrun.RyRun();\n            ryrun.RyPostRun();\n"), std::string::npos) << strCall;
}

// A callee in no package and without location takes a default location by whether it has view
// variables, from the build file or "DefaultMisc" and "DefaultServer"; a Database callee of
// "JDBC" draws nothing and is called through the database manager, one of "ODBC" draws the
// platform error, which fails the run. javac takes each caller that generated.
TEST_F(JavaGenTest, CalleesInNoPackageTakeTheDefaultLocationsAndDatabaseCalleesTheirPlatformCheck)
{
    JnObj* pMisc = Function("Stock Misc", "Internal", "Java", "StockMisc");
    JnObj* pServer = Function("Stock Server", "Internal", "Java", "StockServer");
    JnObj* pEntity = ModelObjects::Obj("Stock Item", pk_TYPE_Entity);
    JnObj* pView = ModelObjects::Obj("Stock Items", pk_TYPE_View, pEntity);
    // A view used under a variable gives this function a view variable, the one thing that sets it
    // apart from "Stock Misc" and earns it the server's default location.
    if (JnTriple* t = ModelObjects::Trp(pServer, pk_VERB_FncUsesVw, pView))
        ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Items"));
    JnObj* pStore = Function("Stock Store", "Database", "JDBC", "StockStore");
    JnObj* pOdbc = Function("Stock Odbc", "Database", "ODBC", "StockOdbc");
    for (JnObj* p : {pMisc, pServer, pStore, pOdbc}) QuoteDiagram(p);
    JnObj* pCaller = CheckStock();
    const std::string strFolder = JavaSrc() + "/Orders/Client";
    // Gives the caller a new diagram with just these calls, generates it and returns the result
    // with the source. The diagram is saved and out of scope before the generator starts, and the
    // old output is deleted, so the source read back cannot come from an earlier round.
    auto generate = [&](std::initializer_list<JnObj*> called, int* piErrors) {
        {
            Diagram d(pCaller);
            for (JnObj* pCalled : called)
                static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL))->SetBaseCalled(pCalled);
            EXPECT_TRUE(d.Save());
        }
        fs::remove_all(JavaSrc());
        const int fOk = GenerateJava(pCaller, piErrors);
        return std::pair{fOk, ReadFileBytes(strFolder + "/CheckStock_RyFnc.java")};
    };
    const char* pszPlatform = "The Database function must have the same platform";
    struct Case {
        const char* pszBuild;
        const char* pszMisc;
        const char* pszServer;
    };
    // The first round leaves the settings out and expects the built-in names, the second sets
    // both. The two values differ, so locations swapped between the two functions would show.
    const Case cases[] = {
        {"", "DefaultMisc", "DefaultServer"},
        {"[Java build]\nDefaultLocation=Near Host\nDefaultServerLocation=Far Host\n", "Near Host", "Far Host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszMisc);
        WriteJavaBuild(c.pszBuild);
        const int n = Messages(pszPlatform);
        int iErrors = -1;
        const auto [fOk, strSource] = generate({pMisc, pServer, pStore}, &iErrors);
        EXPECT_EQ(fOk, 1);
        EXPECT_EQ(iErrors, 0);
        EXPECT_EQ(Messages(pszPlatform), n);
        // Functions in no package are in the model's default one.
        const std::string strOrders = "getRyVariableGroupX(\"orders.";
        for (const auto& [pszImpl, pszLocation] :
             {std::pair{"StockMisc", c.pszMisc}, std::pair{"StockServer", c.pszServer}})
            EXPECT_EQ(iCount(strSource, std::string("\"orders.") + pszImpl + "_RyFnc\",\"Internal\", \"Java\", \"" +
                                            pszLocation + "\" );\n"),
                      1)
                << pszImpl << "\n"
                << strSource;
        // The stored procedure call gets the input group, the output group and the procedure's
        // name, and nothing after them while the function has no connection.
        EXPECT_EQ(iCount(strSource, "getDBMgr().callStoredProcedurex(fnc, " + strOrders + "StockStore_RyIn\"), " +
                                        strOrders + "StockStore_RyOut\"), \"StockStore\");\n"),
                  1)
            << strSource;
        const JavaSyntaxResult result = CompileJava(strFolder, "CheckStock");
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
    // With its connection the stored procedure is called on it.
    ModelObjects::Trp(pStore, pk_VERB_FncDbConnectNme, Name("Stock Database"));
    {
        int iErrors = -1;
        const auto [fOk, strSource] = generate({pStore}, &iErrors);
        EXPECT_EQ(fOk, 1);
        EXPECT_NE(strSource.find("StockStore_RyOut\"), \"StockStore\", \"Stock Database\");\n"), std::string::npos)
            << strSource;
        const JavaSyntaxResult result = CompileJava(strFolder, "CheckStock");
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
        // The judge refuses the call with an argument too many.
        std::string strCut = strSource;
        // The 18 is the length of the text being replaced, the quoted name with its bracket and
        // semicolon, so exactly that piece gives way to a call with one argument more. The
        // generated file is overwritten, which does no harm because the next generate call deletes
        // the folder first.
        strCut.replace(strCut.find("\"Stock Database\");"), 18, "\"Stock Database\", 1);");
        WriteFileBytes(strFolder + "/CheckStock_RyFnc.java", strCut);
        EXPECT_FALSE(CompileJava(strFolder, "CheckStock").ok());
    }
    // An ODBC Database function: the error is logged, written into the file and counted, so
    // that the driver fails the run.
    const int n = Messages(pszPlatform);
    int iErrors = -1;
    const auto [fOk, strSource] = generate({pOdbc}, &iErrors);
    // The return value stays 1 although an error was counted, so the count is what tells this run
    // from a good one.
    EXPECT_EQ(fOk, 1) << "the run goes to its end";
    EXPECT_EQ(Messages(pszPlatform), n + 1);
    EXPECT_EQ(iErrors, 1);
    EXPECT_EQ(iCount(strSource, pszPlatform), 1) << strSource;
    // The message is written in a form that javac accepts, so a caller with this error still
    // compiles.
    const JavaSyntaxResult result = CompileJava(strFolder, "CheckStock");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// A panel whose layout cannot be made: a library function inheriting a panel function, whose
// panel would have to be made under the library's read-only function. 7741 with the panel's
// name, counted, and no function file.
TEST_F(JavaGenTest, APanelWhoseLayoutCannotBeMadeIsReportedAndTheRunWritesNoFunctionFile)
{
    JnObj* pBase = Function("Stock Panel", "External", "Java", "StockPanel");
    auto* pPanel = dynamic_cast<JnPnlObj*>(ModelObjects::Obj("Stock Window", pk_TYPE_Panel, pBase));
    ASSERT_NE(pPanel, nullptr);
    // The base panel gets a real, saved layout, so the failure below comes from the inheriting
    // function and not from an empty panel. The instance created here is then given back under the
    // same number, 1.
    JnPanel* pLayout = pPanel->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_TRUE(pLayout->fSave(6));
    pPanel->DeleteDataInstance(1);
    ModelObjects::Trp(pBase, pk_VERB_FncPanelPnl, pPanel);
    QuoteDiagram(pBase);
    // The library's function, inheriting the panel function.
    JnLocalMdl* pMdl = ModelObjects::mdl();
    // The library needs another model number than the one the model works in, so 101 is taken when
    // 100 is already in use.
    const int idLibrary = pMdl->iGetGrpMdlId() == 100 ? 101 : 100;
    pMdl->AddModel(idLibrary, "LIBMODEL", 1);
    JnObjRecord function;
    function.SetTypeId(pk_TYPE_Function->iGetId());
    function.SetName("Stock Library");
    // The high byte of a surrogate carries the number of its model. Putting the library's number
    // there is what makes the object count as the library's, which the check of fIsFromLibrary
    // confirms.
    function.surSetSurrogate(SetHighByte(6, static_cast<unsigned char>(idLibrary)));
    function.SetStored(1);
    JnObj* pLibrary = pMdl->LoadObj(pk_TYPE_Function, function);
    ASSERT_NE(pLibrary, nullptr);
    pLibrary->Connect();
    ASSERT_TRUE(pLibrary->fIsFromLibrary());
    // The inheritance is loaded as a stored record with the library's number in its surrogate,
    // running from the library's function as source to the base as target.
    JnObjRecord record(RT_TRIPLE);
    record.SetTypeId(pk_TYPE_Triple->iGetId());
    record.surSetSurrogate(SetHighByte(7, static_cast<unsigned char>(idLibrary)));
    record.SetStored(1);
    record.SetVerbId(pk_VERB_FncIsFnc->iGetId());
    record.SetVerbAliasId(pk_VERB_FncIsFnc->Alias()->iGetId());
    record.SetLevelSur(pMdl->surGetLevelSur(pMdl->iGetGrpMdlId()));
    record.SetLanguageSur(-1);
    record.SetVarientSur(-1);
    record.surSetSourceSur(pLibrary->surGetSurrogate());
    record.surSetTargetSur(pBase->surGetSurrogate());
    ASSERT_NE(pLibrary->pInsertTriple(record), nullptr);
    // The panel is named under the library's function, although "Stock Window" belongs to "Stock
    // Panel": what could not be made is the inheriting function's own panel.
    const char* pszReport = "Unable to instantiate object 'Panel: Stock Library.Stock Window'";
    const int n = Messages(pszReport);
    {
        // The constructor already tries to make the panel, so both errors are counted before
        // Generate is called. Generate then still returns 1 and must not report the panel again.
        RyJavaGenerator gen(pLibrary, 0);
        // The error message's count and the one more the layout counts.
        EXPECT_EQ(gen.iGetErrorCount(), 2);
        EXPECT_EQ(gen.Generate(), 1);
    }
    EXPECT_EQ(Messages(pszReport), n + 1);
    EXPECT_EQ(pk_TYPE_Panel->FindObjectByObName("Stock Window", pLibrary, nullptr, -1, 0), nullptr);
    // The paths are collected and compared with an empty list, so a failure prints which function
    // files were written. The search covers all folders because the file could be in any package.
    std::vector<std::string> written;
    if (fs::exists(JavaSrc()))
        for (const auto& entry : fs::recursive_directory_iterator(JavaSrc()))
            if (entry.path().filename().string().find("_RyFnc") != std::string::npos)
                written.push_back(entry.path().string());
    EXPECT_EQ(written, std::vector<std::string>());
    // The base's own panel is made: its run counts no error and writes its file.
    RyJavaGenerator base(pBase, 0);
    EXPECT_EQ(base.iGetErrorCount(), 0);
}

// ---- The name map and the parameter classes of other functions. ----

TEST_F(JavaGenTest, TheNameMapIsWorkedOutAfreshOnceCleared)
{
    JnObj* pFunction = CheckStock();
    std::string strFirst;
    {
        RyJavaGenerator gen(pFunction, 0);
        // Copied into a string, since the generator that supplied the text ends with this block
        // and the name is compared later.
        strFirst = gen.pszGetVarMemberName(Find(gen, "Work"), RyString(), 0);
    }
    EXPECT_FALSE(JavaNameMap().empty());
    // The C# generator has a map of its own, and clearing the Java one must leave its size as it
    // is.
    const size_t nCSharp = CSharpNameMap().size();
    ClearJavaNameMap();
    EXPECT_TRUE(JavaNameMap().empty());
    EXPECT_EQ(CSharpNameMap().size(), nCSharp);
    RyJavaGenerator again(pFunction, 0);
    // The second generator starts from an empty map and must arrive at the same name, so a name
    // depends on the model and not on what was generated before.
    EXPECT_EQ(std::string(again.pszGetVarMemberName(Find(again, "Work"), RyString(), 0)), strFirst);
    EXPECT_FALSE(JavaNameMap().empty());
}

TEST_F(JavaGenTest, CalledFunctionsOfOtherLanguagesAndInterfaceModeGetJavaParameterClasses)
{
    JnObj* pCode = Field("Line Code", "Character", 6);
    JnObj* pPriceLine = Function("Price Line", "Internal", "WinC", "PriceLn");
    Holds(Package("Pricing"), pPriceLine);
    Var(pPriceLine, pk_VERB_FncInputFld, pCode, "Lines", "3");
    Var(pPriceLine, pk_VERB_FncOutputFld, pCode, "Result");
    QuoteDiagram(pPriceLine);
    JnObj* pLookup = Function("Stock Lookup", "External", "Java", "StockLookup");
    QuoteDiagram(pLookup);
    JnObj* pFunction = CheckStock();
    {
        Diagram d(pFunction);
        // "Price Line" is called twice on purpose: its classes must still be written without an
        // error, and the second call numbers its parameter groups, which the search for "Parm 2"
        // relies on.
        for (JnObj* pCalled : {pPriceLine, pLookup, pPriceLine})
            static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL))->SetBaseCalled(pCalled);
        ASSERT_TRUE(d.Save());
    }
    int iErrors = -1;
    ASSERT_EQ(GenerateJava(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    // Only the function of another language gets its classes, in its own package's folder.
    const std::string strPricing = JavaSrc() + "/Pricing";
    ASSERT_TRUE(fs::exists(strPricing + "/PriceLn_RyIn.java"));
    EXPECT_FALSE(fs::exists(JavaSrc() + "/StockLookup_RyIn.java"));
    const std::string strIn = ReadFileBytes(strPricing + "/PriceLn_RyIn.java");
    for (const char* psz :
         {"@FNCLNGSYS=Java\n", "package Pricing;\n", "import java.io.*;\n\n",
          "public final class PriceLn_RyIn extends RyVariableGroupX\n", "super(RyVariableGroup.VT_INPUT, fnc);\n"})
        EXPECT_EQ(iCount(strIn, psz), 1) << psz << strIn;
    // One array of occurrences in each of the three constructors.
    EXPECT_EQ(iCount(strIn, "RyVariableX[] PriceLn_Lines = new RyVariableX[3];\n"), 3) << strIn;
    // The caller's files with the called function's classes: its header of the calls and the
    // counters of their parameters compile too.
    const std::string strClient = JavaSrc() + "/Orders/Client";
    const std::string strCaller = ReadFileBytes(strClient + "/CheckStock_RyFnc.java");
    EXPECT_NE(strCaller.find("Parm 2"), std::string::npos) << strCaller;
    // The caller is compiled together with the callee's classes because it uses them; without
    // those two files its source would not resolve.
    const JavaSyntaxResult result = CheckJavaSyntax(
        {strPricing + "/PriceLn_RyIn.java", strPricing + "/PriceLn_RyOut.java", strClient + "/CheckStock_RyFnc.java",
         strClient + "/CheckStock_RyIn.java", strClient + "/CheckStock_RyOut.java"});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strCaller;

    // Interface mode writes them only when asked (in a run of its own: in one run a file has
    // one writer).
    fs::remove_all(JavaSrc());
    JnGnrNewRun();
    {
        RyJavaGenerator gen(pPriceLine, 1);
        // Returns 1 in both runs, whether or not classes were written, so the files on disk are
        // what proves the effect of the option.
        EXPECT_EQ(gen.fGenInterfaceClasses(), 1);
    }
    EXPECT_FALSE(fs::exists(JavaSrc()));
    WriteJavaBuild("[Service generation options]\nCreate Java interface classes=1\n");
    {
        // Constructing the generator in interface mode, the second argument 1, is not followed by
        // a call of Generate; the classes are looked for once the generator has ended.
        RyJavaGenerator gen(pPriceLine, 1);
        EXPECT_EQ(gen.fGenInterfaceClasses(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    }
    EXPECT_TRUE(fs::exists(strPricing + "/PriceLn_RyIn.java"));
    EXPECT_TRUE(fs::exists(strPricing + "/PriceLn_RyOut.java"));
    // Interface mode writes the two parameter classes only, never the function file of a function
    // in another language.
    EXPECT_FALSE(fs::exists(strPricing + "/PriceLn_RyFnc.java"));
}

TEST_F(JavaGenTest, TextsWithQuotesBackslashesCommentEndsAndControlCharactersStayValidJava)
{
    JnObj* pFunction = Function("Check Odd", "External", "Java", "CheckOdd");
    Holds(Package("Orders"), pFunction);
    JnObj* pCode = Field("Odd Code", "Character", 12);
    Var(pFunction, pk_VERB_FncLocalFld, pCode, "Work");
    // Java has no "\a" or "\v", and a "\u000a" would end the line inside the literal.
    const char kText[] = "a\"b\\c*/\a\v\x01\n";
    JnObj* pOdd = ModelObjects::Obj("Odd", pk_TYPE_Value, pCode);
    // The text holds no zero byte, so strlen covers all of its eleven characters, which fit the
    // field's length of 12.
    ASSERT_EQ(pOdd->SaveFromBuf(LP_VALUE, kText, static_cast<LONG>(std::strlen(kText))), 1);
    {
        Diagram d(pFunction);
        // A backslash before "u" in a comment is a Unicode escape to Java: "\u000a" ends the
        // comment's line, "\users" fails the compile.
        d.Comment("say \"hi\" \\ */ then\nnext line /* open \r\nlast in C:\\users, \\u000a x = 1;");
        d.Statement(BLK_ASSIGNMENT, "Work<Odd Code> = <Odd Code.Odd>");
        ASSERT_TRUE(d.Save());
    }
    ASSERT_EQ(GenerateJava(pFunction), 1);
    const std::string strSource = ReadFileBytes(JavaSrc() + "/Orders/CheckOdd_RyFnc.java");
    EXPECT_NE(strSource.find("new RyCharFld(\"a\\\"b\\\\c*/\\007\\013\\001\", 12)"), std::string::npos) << strSource;
    // A space after the backslash breaks up the Unicode escape and leaves the rest of the comment
    // readable.
    EXPECT_NE(strSource.find("last in C:\\ users, \\ u000a x = 1;"), std::string::npos) << strSource;
    const JavaSyntaxResult result = CompileJava(JavaSrc() + "/Orders", "CheckOdd");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

TEST_F(JavaGenTest, DivisionsTakeTheDesignSizeAndStructuresAreDeclaredThroughByteUsages)
{
    JnObj* pFunction = CheckStock();
    // Length 0 leaves the length triple out. The field becomes a structure through the field it
    // includes, added two lines below.
    JnObj* pDetail = Field("Stock Detail", "Character", 0);
    JnObj* pBin = Field("Stock Bin", "Character", 4);
    ModelObjects::Trp(pDetail, pk_VERB_FldIncludesFld, pBin);
    Var(pFunction, pk_VERB_FncLocalFld, pDetail, "Work");
    JnObj* pCount = pk_TYPE_Field->FindObject("Stock Count", nullptr, nullptr, -1, 0, 0);
    ASSERT_NE(pCount, nullptr);
    {
        RyJavaGenerator gen(pFunction, 0);
        ASSERT_TRUE(gen.fOpenGenFile(RyString("Ops"), "java", "Java", "Ops"));
        RyString strA = "A", strB = "x.divide(y)";
        RyGenCSharpFld* pGen = gen.pkGetGenFld(pCount);
        // A division written as "x.divide(y)" gets two arguments more, the length and the decimals
        // of the field assigned to, here A, so the quotient takes the size of its target.
        gen.GenFieldMethodCall(4, "RyAssign", strA, strB, pGen, pGen, nullptr);
        ASSERT_TRUE(gen.CloseOutput());
    }
    EXPECT_NE(ReadFileBytes(JavaSrc() + "/Ops/Ops.java")
                  .find("    A.assign(x.divide(y, A.getDesignLength(), A.getDesignDecimals()));\n"),
              std::string::npos);
    fs::remove_all(JavaSrc());
    // The file opened by hand above belonged to one run. The whole function is generated in a new
    // one, with the folder emptied first.
    JnGnrNewRun();
    ASSERT_EQ(GenerateJava(pFunction), 1);
    const std::string strFolder = JavaSrc() + "/Orders/Client";
    const std::string strSource = ReadFileBytes(strFolder + "/CheckStock_RyFnc.java");
    // The structure is built by a method that takes the usage as a byte. The local variable calls
    // it with RyField.LOCAL, and the method hands the same usage on to the included field, whose
    // length of 4 comes from "Stock Bin".
    for (const char* psz :
         {"public RyStructuredFldX initCheckStock_Stock_Detail(byte fldusage)\n",
          "var.addStructureField(\"Stock_Detail\", initCheckStock_Stock_Detail(RyField.LOCAL));",
          "new RyCharFld(fldusage, 4, 'c', \"Stock_Bin\", false, false, false, \"\", m_ryapp, false)"})
        EXPECT_NE(strSource.find(psz), std::string::npos) << psz << "\n" << strSource;
    const JavaSyntaxResult result = CompileJava(strFolder, "CheckStock");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}
