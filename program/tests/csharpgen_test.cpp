// The C# generator in the started program: the function source file against its golden file
// and compiled by mcs against the stub run time, the refusals of the run, the paths under
// "Src" and the package's folders, the statement walker, the generation objects, the member
// names of variables and the identifier rule.
#include "program/tests/csharpgenfixture.h"

#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "testsupport/testreset.h"
#include "resources/ids/genobj.h"

namespace {
// The C# generator's name maps last for a run of the program; a test is one run. (The test
// programs that link no C# family have none.)
const bool kNameMapResets = (TarnRegisterReset([] {
                                 // The comma expression makes the registration part of
                                 // initialising this constant, and its value is just something to
                                 // hold. The name map outlives the generator that filled it, so
                                 // without the reset a member name found by an earlier test could
                                 // be handed to a later one, and expected names such as
                                 // "QuoteOrder_Result" would depend on the order of the tests.
                                 ClearCSharpNameMap();
                                 ClearJavaNameMap();
                             }),
                             true);
} // namespace

// ---- The function file. ----

TEST_F(CSharpGenTest, AnExternalFunctionInTwoPackagesIsWrittenWholeAndCompiles)
{
    // The first argument is the model name and the last the implementation name. Files and classes
    // are named from the implementation name, so "QuoteOrder" leads to QuoteOrder_RyFnc.cs, while
    // messages and comments speak of "Quote Order".
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    // The second argument of Package is the package around the new one. Client inside Orders
    // therefore becomes the folder Orders/Client and the namespace Orders.Client, outermost first.
    Holds(Package("Client", Package("Orders")), pFunction);
    QuoteDiagram(pFunction);
    // Starts at -1, a count no run can give, so the check for 0 below also fails if Generate
    // leaves the count unset.
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strFile = Src() + "/Orders/Client/QuoteOrder_RyFnc.cs";
    ASSERT_TRUE(fs::exists(strFile));
    ExpectGolden(strFile, "quoteorder_ryfnc.cs.golden");
    const std::string strSource = ReadFileBytes(strFile);
    // The text is 15 characters of key, "0x", eight digits and a line feed, which with the closing
    // null makes 27 of the 32 bytes.
    char szSurrogate[32];
    std::snprintf(szSurrogate, sizeof szSurrogate, "@OBJ_SURROGATE=0x%08X\n",
                  static_cast<unsigned>(pFunction->surGetSurrogate()));
    // The count must be exactly 1, so a header line or class line written twice fails here just as
    // a missing one does.
    for (const std::string& str : {std::string(szSurrogate), std::string("@FNCLNGSYS=CSharp\n"),
                                   std::string("@TYPE=EXTERNAL\n"), std::string("namespace Orders.Client{\n"),
                                   std::string("public sealed class QuoteOrder_RyFnc : RyFunction\n")})
        EXPECT_EQ(iCount(strSource, str), 1) << str;
    // No view: no database using line, no connection.
    EXPECT_EQ(strSource.find("RyDatabase"), std::string::npos);
    EXPECT_EQ(strSource.find("setDBConnectionName"), std::string::npos);
    // The class and the namespace close; the file ends with the rule.
    const std::string strEnd = "}\n}\n// " + std::string(75, '*') + "\n";
    // Guards the unsigned subtraction that follows. For a file shorter than the expected ending it
    // would wrap to a huge position, and substr would throw instead of giving a readable failure.
    ASSERT_GE(strSource.size(), strEnd.size());
    EXPECT_EQ(strSource.substr(strSource.size() - strEnd.size()), strEnd);
    // The checks of the text have run by now, so a machine without the compiler loses just the
    // compile step. The test then shows as skipped, while tests that return at this point show as
    // passed.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    const CSharpSyntaxResult result = Compile(strFile, "Orders.Client", "QuoteOrder", Src() + "/Orders/Client");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

TEST_F(CSharpGenTest, TheCompilerCheckRefusesAMissingMemberAndWhatCSharp5Lacks)
{
    // Here the compiler itself is under test, so the skip comes first: without it nothing below
    // would prove anything.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    Holds(Package("Orders"), pFunction);
    QuoteDiagram(pFunction);
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string strSource = ReadFileBytes(Src() + "/Orders/QuoteOrder_RyFnc.cs");
    // The assignment to fnc is the anchor for the broken lines. A line put right after it stands
    // inside a method body where fnc is already set, so the compiler complains about the inserted
    // line itself and not about its place.
    const size_t iAt = strSource.find("fnc = this;\n");
    ASSERT_NE(iAt, std::string::npos);
    struct Case {
        const char* pszLine;
        const char* pszMessage;
    };
    // The first line parses but names a member that does not exist, which shows that the check
    // resolves names against the stub run time and does not stop at syntax. The other two use
    // string interpolation and the null-conditional operator, both from C# 6, so CS1644 shows that
    // the language level is held at 5.
    for (const Case& c : {Case{"        fnc.NoSuchMember();\n", "error CS1061"},
                          Case{"        System.String s = $\"{fnc}\";\n", "error CS1644"},
                          Case{"        System.String s = fnc?.FunctionName;\n", "error CS1644"}}) {
        SCOPED_TRACE(c.pszLine);
        // Starts again from the generated text for each case, so that a file holds one fault and
        // the message can come from no other line.
        std::string strBroken = strSource;
        strBroken.insert(iAt + std::strlen("fnc = this;\n"), c.pszLine);
        const std::string strFile = m_dir.File("Broken_RyFnc.cs");
        WriteFileBytes(strFile, strBroken);
        const CSharpSyntaxResult result = Compile(strFile, "Orders", "QuoteOrder");
        EXPECT_FALSE(result.ok());
        // A failed compile alone would not do, since a missing reference fails too. The error
        // number ties the failure to the inserted line.
        EXPECT_NE(result.strOutput.find(c.pszMessage), std::string::npos) << result.strOutput;
    }
}

TEST_F(CSharpGenTest, TheDriverGeneratesACSharpFunctionThroughItsFamily)
{
    // Asked in lower case while the functions of these tests carry "C#": the lookup must not
    // depend on case.
    const JnGenLanguage* pLanguage = pkFindGenLanguage("c#");
    ASSERT_NE(pLanguage, nullptr);
    EXPECT_STREQ(pLanguage->pszFamily, "csharpgen");
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    Holds(Package("Orders"), pFunction);
    QuoteDiagram(pFunction);
    // GenerateFunction goes through the driver, which picks the generator by the function's
    // language. Generate, used by most tests here, gives the C# generator's own result and error
    // count. The two answer differently when errors were counted, as tests below show.
    EXPECT_EQ(GenerateFunction(pFunction), 1);
    EXPECT_TRUE(fs::exists(Src() + "/Orders/QuoteOrder_RyFnc.cs"));
}

// ---- The run's refusals and its files. ----

TEST_F(CSharpGenTest, AReportIsRefusedAndNothingIsWritten)
{
    JnObj* pFunction = Function("Print Quote", "External", "C#", "PrintQuote");
    // The report is created within the function, but it is the triple on the next line that ties
    // it to the function as its report and brings about the refusal.
    JnObj* pReport = ModelObjects::Obj("Quote Report", pk_TYPE_Report, pFunction);
    ModelObjects::Trp(pFunction, pk_VERB_FncReportRpt, pReport);
    QuoteDiagram(pFunction);
    // Messages counts the logged messages that hold a text. Taking the count before the run and
    // comparing with n + 1 afterwards shows that this run logged it exactly once, whatever was
    // logged before.
    const int n = Messages("There is no support for Reports in CSharp language");
    EXPECT_EQ(Generate(pFunction), 0);
    EXPECT_EQ(Messages("There is no support for Reports in CSharp language"), n + 1);
    // The refusal must come before the source folder is created, not just before the function file
    // is opened.
    EXPECT_FALSE(fs::exists(Src()));
}

TEST_F(CSharpGenTest, ADoubleByteSystemWantsFieldImplementationNames)
{
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    QuoteDiagram(pFunction);
    // The order matters: the profile file is written and made the current one before the locale
    // object below is constructed, because that object takes its language from it. Japanese gives
    // code page 932, which is a double-byte one.
    const std::string strProfile = m_dir.File("system.ini");
    WriteFileBytes(strProfile, "[INTL]\nSLanguage=jpn\n");
    RySetSystemProfileFile(strProfile.c_str());
    RyLocale japanese;
    EXPECT_EQ(japanese.m_iGetAnsiCodePage(), 932);
    RyLocale* pOld = pk_APP->pkLocale;
    pk_APP->pkLocale = &japanese;
    // The application's locale pointer refers to a local object during this test. The guard is
    // declared after that object and so destroyed before it, which puts the old pointer back
    // before the object goes, also when the test leaves early.
    struct Restore {
        RyLocale* pOld;
        ~Restore() { pk_APP->pkLocale = pOld; }
    } restore{pOld};
    const char* pszText = "Please turn Use field implementation names in source flag ON";
    // With the names on (the default) the run goes on.
    EXPECT_EQ(Generate(pFunction), 1);
    // Switches the option off between two runs of the same function. The second run must see the
    // new value, and the same locale and function that passed a moment ago are now refused with 0.
    WriteBuild("", "CSharpFieldImplementationNames=0\n");
    const int n = Messages(pszText);
    EXPECT_EQ(Generate(pFunction), 0);
    EXPECT_EQ(Messages(pszText), n + 1);
}

TEST_F(CSharpGenTest, BlanksInTheFileNameAreReportedOnceAndBecomeUnderscores)
{
    // Here the implementation name itself holds a blank, unlike in the other tests, where only the
    // model name does.
    JnObj* pFunction = Function("Quote Order", "External", "C#", "Quote Order");
    Holds(Package("Orders"), pFunction);
    QuoteDiagram(pFunction);
    const int n = Messages("embedded spaces replaced by '_'");
    int iErrors = -1;
    EXPECT_EQ(Generate(pFunction, &iErrors), 1);
    // The replaced blanks are reported but do not count as an error, so a build with such names
    // still succeeds.
    EXPECT_EQ(iErrors, 0);
    // Once for each file: the function file and its two parameter class files.
    EXPECT_EQ(Messages("embedded spaces replaced by '_'"), n + 3);
    for (const char* psz : {"_RyFnc.cs", "_RyIn.cs", "_RyOut.cs"})
        EXPECT_TRUE(fs::exists(Src() + "/Orders/Quote_Order" + psz)) << psz;
}

TEST_F(CSharpGenTest, EachPackagePartIsOneFolderAndNoneLeavesTheSourceFolder)
{
    // Three shapes of package: nested ones, one with an implementation name, and one whose model
    // name holds characters a file name may not have. pszImpl is null where the model name is to
    // be used.
    struct Case {
        std::vector<const char*> packages;
        const char* pszImpl;
        const char* pszFolder;
    };
    // The number is appended to function, file and package names, which keeps the cases apart in
    // the one model and the one source folder they share.
    int i = 0;
    std::vector<std::pair<JnObj*, std::string>> written;
    // A model name holds no dot, slash or backslash; it may hold what no file name holds.
    for (const Case& c : {Case{{"Sales", "Core", "Quotes"}, nullptr, "Sales/Core/Quotes"},
                          Case{{"Outer"}, "SalesCore", "SalesCore"}, Case{{"a:b*c<d"}, nullptr, "a_b_c_d"}}) {
        SCOPED_TRACE(c.pszFolder);
        const std::string strFile = "Quote" + std::to_string(++i);
        JnObj* pFunction = Function(("Quote " + std::to_string(i)).c_str(), "External", "C#", strFile.c_str());
        JnObj* pPackage = nullptr;
        // Walks from the outermost package inwards, handing the last one made as the scope of the
        // next. After the loop pPackage is the innermost, and that is the one that holds the
        // function.
        for (const char* pszPackage : c.packages)
            pPackage = Package((std::string(pszPackage) + std::to_string(i)).c_str(), pPackage);
        // With an implementation name the package's folder is that name alone: the package
        // "Outer2" is written to "SalesCore", without the number.
        if (c.pszImpl) Force(pPackage, pk_VERB_PkgImplNme, Name(c.pszImpl));
        Holds(pPackage, pFunction);
        QuoteDiagram(pFunction);
        ASSERT_EQ(Generate(pFunction), 1);
        std::string strFolder = c.pszFolder;
        // Builds the expected folder. For nested packages each part carries the number, so the
        // first case gives "Sales1/Core1/Quotes1" and pszFolder serves just as a label. A single
        // package without implementation name gets the number at its end, "a_b_c_d3", where each
        // forbidden character became one underscore.
        if (c.packages.size() > 1) {
            strFolder.clear();
            for (const char* pszPackage : c.packages)
                strFolder += (strFolder.empty() ? "" : "/") + std::string(pszPackage) + std::to_string(i);
        } else if (!c.pszImpl) {
            strFolder += std::to_string(i);
        }
        const std::string strPath = Src() + "/" + strFolder + "/" + strFile + "_RyFnc.cs";
        EXPECT_TRUE(fs::exists(strPath)) << strFolder;
        // Kept for the second half of the test, which asks the generation list for the same
        // functions after all three have been written.
        written.emplace_back(pFunction, strPath);
    }
    // The list finds each file where the generator wrote it.
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    for (const auto& [pFunction, strPath] : written) {
        char szPath[RY_MAX_PATH] = "";
        const char* pszFound = pList->pszGetSourcePath(pFunction, szPath, nullptr);
        // The list works out the path by itself, so both sides are normalised before comparing, as
        // separators or dot parts may differ in form. A null answer becomes an empty path, which
        // fails the comparison instead of constructing a path from a null pointer.
        EXPECT_EQ(pszFound ? fs::path(pszFound).lexically_normal() : fs::path(), fs::path(strPath).lexically_normal());
    }
    // Nothing was written beside the source folder.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path())) {
        // The walk starts at the folder that holds the model, one that is wider than the source
        // folder, so a C# file that slipped out beside "Src" is seen.
        if (entry.is_regular_file() && entry.path().extension() == ".cs") {
            // With position 0, rfind can match at the very start alone, which makes this a test
            // for a prefix. The slash after the folder keeps a neighbour such as "Src2" from
            // passing.
            EXPECT_EQ(entry.path().string().rfind(Src() + "/", 0), 0u) << entry.path();
        }
    }
}

TEST_F(CSharpGenTest, AFileThatCannotBeWrittenIsReportedAndCountedAndTheRunGoesToItsEnd)
{
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    Holds(Package("Orders"), pFunction);
    QuoteDiagram(pFunction);
    // A file where the package's folder would be.
    fs::create_directories(Src());
    // A plain file named like the folder makes creating "Orders" fail on any platform, without
    // playing with access rights.
    WriteFileBytes(Src() + "/Orders", "in the way");
    const int n = Messages("was not generated");
    int iErrors = -1;
    // The return value and the error count are separate answers: 1 says that the run went through
    // to its end, and iErrors says that something in it failed.
    EXPECT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 1);
    // One message and one error, although the same set-up writes three files when the folder can
    // be made.
    EXPECT_EQ(Messages("was not generated"), n + 1);
    // What stood in the way must be left as it was, neither deleted nor overwritten to make room
    // for the folder.
    EXPECT_EQ(ReadFileBytes(Src() + "/Orders"), "in the way");
    // The driver turns the error count into its result, so the run that gave 1 above counts as
    // failed here.
    EXPECT_EQ(GenerateFunction(pFunction), 0) << "the driver counts the generation failed";
}

TEST_F(CSharpGenTest, APageIsWrittenAsAPanelFile)
{
    JnObj* pFunction = Function("Quote Page", "External", "C#", "QuotePage");
    Holds(Package("Orders"), pFunction);
    JnObj* pPage = ModelObjects::Obj("Quote Web Page", pk_TYPE_Page, pFunction);
    // The link to a page is what changes the kind of output. The function's type and language are
    // the same as for a plain external function.
    ModelObjects::Trp(pFunction, pk_VERB_FncPagePge, pPage);
    QuoteDiagram(pFunction);
    ASSERT_EQ(Generate(pFunction), 1);
    // A page function goes to a file with the ending "_RyPnl.xaml.cs" in place of "_RyFnc.cs", in
    // the same package folder.
    const std::string strFile = Src() + "/Orders/QuotePage_RyPnl.xaml.cs";
    ASSERT_TRUE(fs::exists(strFile));
    const std::string strSource = ReadFileBytes(strFile);
    for (const char* psz : {"using System.Windows.Controls;\n", "using RyWPF.RyWPFCtrl;\n", "this.HasPanel = true;",
                            "panel = new QuotePage_RyPnl(this);\n", "private void DisableQueryClosedEvent()\n"})
        EXPECT_EQ(iCount(strSource, psz), 1) << psz;
}

TEST_F(CSharpGenTest, AMetaFunctionHasNoNamespaceAndOneClosingBrace)
{
    JnObj* pFunction = Function("Quote Meta", "Meta", "C#", "QuoteMeta");
    Holds(Package("Orders"), pFunction);
    QuoteDiagram(pFunction);
    ASSERT_EQ(Generate(pFunction), 1);
    // The file lies directly in the source folder although the package Orders holds the function:
    // a Meta function takes neither folder nor namespace from its package.
    const std::string strSource = ReadFileBytes(Src() + "/QuoteMeta_RyFnc.cs");
    EXPECT_EQ(strSource.find("namespace"), std::string::npos);
    // The variable group's end, then the class's one brace.
    const std::string strEnd = "    // End Of Quote Meta Variable Group\n    " + std::string(64, '/') + "\n}\n// " +
                               std::string(75, '*') + "\n";
    EXPECT_EQ(strSource.substr(strSource.size() - strEnd.size()), strEnd) << strSource;
    // Returns instead of skipping, as the checks of the text above are a full result by
    // themselves.
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result = Compile(Src() + "/QuoteMeta_RyFnc.cs", "", "QuoteMeta", Src());
    EXPECT_TRUE(result.ok()) << result.strOutput;
}

TEST_F(CSharpGenTest, WithoutADiagramTheRunCountsOneErrorAndTheMethodIsEmpty)
{
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    Holds(Package("Orders"), pFunction);
    const int n = Messages("Cannot load large property for action diagram");
    int iErrors = -1;
    EXPECT_EQ(Generate(pFunction, &iErrors), 1);
    // The missing diagram is counted as an error but does not stop the run, so a source file is
    // written all the same and can be looked at next.
    EXPECT_EQ(iErrors, 1);
    EXPECT_EQ(Messages("Cannot load large property for action diagram"), n + 1);
    const std::string strSource = ReadFileBytes(Src() + "/Orders/QuoteOrder_RyFnc.cs");
    // The message goes to two places, the log and the generated source, where it stands as a
    // comment with its severity and code.
    EXPECT_NE(strSource.find("// E* E-BLD-1612:Cannot load large property"), std::string::npos) << strSource;
    // Through the driver the error fails the generation.
    EXPECT_EQ(GenerateFunction(pFunction), 0);
}

// The model's names hold no double quote, backslash or line break (the store refuses them);
// the texts of statements do.
TEST_F(CSharpGenTest, TextsWithQuotesBackslashesCommentEndsAndLineFeedsStayComments)
{
    JnObj* pFunction = Function("Quote Odd", "External", "C#", "QuoteOdd");
    Holds(Package("Orders"), pFunction);
    {
        // The diagram lives in a block of its own: it is saved and gone before the generator loads
        // the function's stored statements.
        Diagram d(pFunction);
        // One text with the characters that could end or open something: a quote, a backslash,
        // both comment marks, a line feed and a carriage return with line feed. The backslash
        // between the question marks keeps the C++ compiler from reading a trigraph; the stored
        // text holds two plain question marks and a parenthesis.
        d.Comment("say \"hi\" \\ */ then\nnext line /* open ?\?( \r\nlast");
        ASSERT_TRUE(d.Save());
    }
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string strFile = Src() + "/Orders/QuoteOdd_RyFnc.cs";
    const std::string strSource = ReadFileBytes(strFile);
    // Every line of the text gets its own "//", so the comment marks inside it mean nothing to the
    // compiler. The carriage return is dropped, while the blank before it stays at the end of the
    // second line.
    for (const char* psz : {"// Comment say \"hi\" \\ */ then\n", "// next line /* open ?\?( \n", "// last\n"})
        EXPECT_NE(strSource.find(psz), std::string::npos) << psz << "\n" << strSource;
    // The make-processing block closes once, at its end.
    EXPECT_EQ(iCount(strSource, "*/\n"), 1) << strSource;
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result = Compile(strFile, "Orders", "QuoteOdd");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// ---- The walker. ----

TEST_F(CSharpGenTest, ACaseOfThreeWhensAndAnOtherwiseNestsElseBlocksClosedSteppingLeft)
{
    JnObj* pFunction = Function("Quote Case", "External", "C#", "QuoteCase");
    Holds(Package("Orders"), pFunction);
    // A numeric field of length 5 without decimals. Type, length and decimals are objects of the
    // model too, linked to the field by triples.
    JnObj* pCount = ModelObjects::Obj("Count", pk_TYPE_Field);
    ModelObjects::Trp(pCount, pk_VERB_FldTypeSys, System("Numeric"));
    ModelObjects::Trp(pCount, pk_VERB_FldLengthNbr, ModelObjects::Obj("5", pk_TYPE_Number));
    ModelObjects::Trp(pCount, pk_VERB_FldDecimalNbr, ModelObjects::Obj("0", pk_TYPE_Number));
    // The variable is not linked to the function itself but to the triple that says the function
    // has this local field. So a second triple with the same variable adds a field to that
    // variable.
    if (JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pCount))
        ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Counter"));
    {
        Diagram d(pFunction);
        JnADBlock* pCase = d.Add(BLK_CASE);
        // The When conditions are placed under the Case block as siblings. Their nesting in the
        // output comes from the generator, not from the diagram.
        for (int i = 0; i < 3; ++i) d.Statement(BLK_CONDITION, "Counter<Count> == Counter<Count>", pCase);
        d.Add(BLK_OTHERWISE, pCase);
        ASSERT_TRUE(d.Save());
    }
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string strSource = ReadFileBytes(Src() + "/Orders/QuoteCase_RyFnc.cs");
    // The comments around the Case block mark the part to compare, so braces of the method or the
    // class around it do not matter.
    const size_t iFrom = strSource.find("// Start of CASE block");
    const size_t iTo = strSource.find("// End of CASE block");
    ASSERT_NE(iFrom, std::string::npos);
    ASSERT_NE(iTo, std::string::npos);
    // Each When's condition compares the two fields; the blocks nest.
    RyCSharpGenerator gen(pFunction, 0);
    RyString strCount;
    // The expression for the field is taken from a second generator instead of being spelled out,
    // so this test stays about the blocks and not about how fields are named.
    for (RyVariable* p : gen.rkGetValidVariables())
        if (std::strcmp(p->pszName(), "Counter") == 0) gen.pszGetVarFieldExpr(strCount, p, pCount, nullptr, 0);
    // If the variable "Counter" were not found, the string would still be empty and the expected
    // condition meaningless. Stopping here names the real cause.
    ASSERT_FALSE(strCount.IsEmpty());
    const std::string strIf = "if( " + strCount.str() + ".isEqual(" + strCount.str() + ") )";
    // Each When after the first lies in the else block of the one before and is indented by four
    // more: 12, 16 and 20 blanks for the three conditions. The Otherwise is the innermost else.
    // The closing braces then step back one level at a time to the outer pair at 8, which belongs
    // to the Case itself.
    const std::vector<std::string> expected = {
        "        {",
        "            " + strIf,
        "            {",
        "            }",
        "            else",
        "            {",
        "                " + strIf,
        "                {",
        "                }",
        "                else",
        "                {",
        "                    " + strIf,
        "                    {",
        "                    }",
        "                    else",
        "                    {",
        "                    }",
        "                }",
        "            }",
        "        }",
    };
    EXPECT_EQ(CodeLines(strSource.substr(iFrom, iTo - iFrom)), expected) << strSource.substr(iFrom, iTo - iFrom);
}

TEST_F(CSharpGenTest, AMetaStatementWritesNoComment)
{
    JnObj* pFunction = Function("Quote Meta Lines", "Meta", "C#", "QuoteMetaLines");
    Holds(Package("Orders"), pFunction);
    std::string strText;
    {
        Diagram d(pFunction);
        d.Comment("before the loop");
        // A meta statement: an "+Else", which needs no parameter.
        JnADBlock* pLoop = d.Add(BLK_INSTRUCTION);
        // The cast relies on the block having been made with the kind BLK_INSTRUCTION. The
        // operation is fetched from the block and given its code there.
        static_cast<JnADInstruction*>(pLoop)->pkGetOperation(1, 0)->SetCode(2517);
        // The statement's text is asked of the block, so the search below looks for exactly what
        // the comment would have been.
        char szText[1025] = "";
        pLoop->pszGetStatementText(szText, sizeof szText);
        strText = szText;
        ASSERT_TRUE(d.Save());
    }
    // Without this check the test could pass for the wrong reason: if the text did not start with
    // "+", the statement would not be a meta statement and its missing comment would prove nothing
    // about them.
    ASSERT_EQ(strText.substr(0, 1), "+") << strText;
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string strSource = ReadFileBytes(Src() + "/QuoteMetaLines_RyFnc.cs");
    // The ordinary comment in the same diagram must still be there, which shows that the
    // statements were walked and just the meta one was passed over.
    EXPECT_NE(strSource.find("// Comment before the loop\n"), std::string::npos) << strSource;
    EXPECT_EQ(strSource.find(strText), std::string::npos) << strSource;
    EXPECT_EQ(strSource.find("// +"), std::string::npos) << strSource;
}

TEST_F(CSharpGenTest, AFunctionThatIsNotStoredWritesNothing)
{
    JnObj* pFunction = Function("Quote Gone", "External", "C#", "QuoteGone");
    Holds(Package("Orders"), pFunction);
    QuoteDiagram(pFunction);
    pFunction->UnStore();
    // Puts the function back into the store when the test ends, on whatever way it leaves.
    struct Restore {
        JnObj* p;
        ~Restore() { p->Store(); }
    } restore{pFunction};
    // The result is 0, as with the other refusals, and not a finished run with errors: the
    // function is turned down before the source folder is made.
    EXPECT_EQ(Generate(pFunction), 0);
    EXPECT_FALSE(fs::exists(Src()));
}

TEST_F(CSharpGenTest, AStatementGetsItsTextAsACommentAndACommentedOutOneNothing)
{
    JnObj* pFunction = Function("Quote Lines", "External", "C#", "QuoteLines");
    Holds(Package("Orders"), pFunction);
    {
        Diagram d(pFunction);
        d.Comment("first line\nsecond */ line");
        // The statement stays in the diagram and is only marked as commented out. Its text must
        // not show up in the source, not even as a comment.
        d.Comment("left out")->SetRem(1);
        ASSERT_TRUE(d.Save());
    }
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strSource = ReadFileBytes(Src() + "/Orders/QuoteLines_RyFnc.cs");
    EXPECT_NE(strSource.find("// Comment first line\n"), std::string::npos) << strSource;
    EXPECT_NE(strSource.find("// second */ line\n"), std::string::npos) << strSource;
    EXPECT_EQ(strSource.find("left out"), std::string::npos);
}

// ---- Generation objects and names. ----

TEST_F(CSharpGenTest, TheIdentifierRuleKeepsEveryByteApart)
{
    // The rule in the cases below: letters, digits and the underscore stay, and another byte
    // becomes its two hexadecimal digits. A name made of digits gets "N" in front, and the empty
    // one becomes "N". If the first byte cannot start a name, it is written in hexadecimal after
    // an "x".
    struct Case {
        const char* pszIn;
        const char* pszOut;
    };
    // The blank is byte 20, so "Customer Name" gives "Customer20Name", and the hyphen is 2d. In
    // "9Lives" the leading digit is byte 39, which gives "x39Lives", whereas "123" as a pure
    // number is just prefixed. Bytes above 7f are taken unsigned: e9 inside a name gives "e9", at
    // its start "xe9".
    for (const Case& c :
         {Case{"", "N"}, Case{"123", "N123"}, Case{"007", "N007"}, Case{"Customer Name", "Customer20Name"},
          Case{"v-Order", "v2dOrder"}, Case{"9Lives", "x39Lives"}, Case{"a-b", "a2db"}, Case{"Caf\xe9", "Cafe9"},
          Case{"\xe9t\xe9", "xe9te9"}, Case{"Buffffffer", "Buffffffer"}, Case{"_x1", "_x1"}}) {
        RyString str = c.pszIn;
        EXPECT_STREQ(pszMakeIdentifier(str), c.pszOut) << c.pszIn;
    }
    // The second name is the first without its run of f's. A rule that dropped or shortened such a
    // run would give both the same identifier.
    RyString strA = "Buffffffer", strB = "Buer";
    EXPECT_STRNE(pszMakeIdentifier(strA), pszMakeIdentifier(strB));
}

TEST_F(CSharpGenTest, LiteralsEscapeWhatCSharpNeedsAndNoTrigraph)
{
    struct Case {
        const char* pszIn;
        const char* pszOut;
    };
    for (const Case& c : {Case{"say \"hi\"", "say \\\"hi\\\""}, Case{"a\\b", "a\\\\b"}, Case{"it's", "it\\'s"},
                          Case{"?\?(x?\?)", "?\?(x?\?)"}, Case{"?\?/n", "?\?/n"}, Case{"tab\there\n", "tab\\there\\n"},
                          Case{"bell\a\x01", "bell\\a\\u0001"}}) {
        char szOut[64];
        EXPECT_STREQ(pszEscapeLiteral(szOut, c.pszIn), c.pszOut) << c.pszIn;
    }
    char szText[] = "line\ninner\n";
    // Just the line feed at the very end goes; the one inside the text stays for the caller to
    // deal with.
    EXPECT_STREQ(RyGenCSharpFld::pszCutTrailingLineFeed(szText), "line\ninner");
}

TEST_F(CSharpGenTest, FunctionObjectsReportAMissingTypeOnceAndADatabaseCallOfAnotherPlatform)
{
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    QuoteDiagram(pFunction);
    RyCSharpGenerator gen(pFunction, 0);
    EXPECT_EQ(gen.iGetErrorCount(), 0);
    JnObj* pUntyped = Function("No Type", nullptr, "C#", "NoType");
    const int nType = Messages("has no Type SYS value");
    const int nCode = Messages("BLD1536");
    // The first request creates the function's object and makes the check; the missing type is
    // reported then. The next request gets the stored object back, so the message does not come
    // again although many statements may refer to the function.
    RyGenCSharpFnc* pGenUntyped = gen.pkGetGenFnc(pUntyped);
    EXPECT_EQ(gen.pkGetGenFnc(pUntyped), pGenUntyped) << "one object per function";
    EXPECT_EQ(Messages("has no Type SYS value"), nType + 1);
    // Counts the same message by its code as well as by its words, which ties the text and the
    // code together.
    EXPECT_EQ(Messages("BLD1536"), nCode + 1) << "logged once";
    EXPECT_EQ(gen.iGetErrorCount(), 0);
    // A function without a type is treated as an internal one, so generation can go on with a
    // definite kind after the report.
    EXPECT_TRUE(pGenUntyped->fIsInternal());
    EXPECT_EQ(pGenUntyped->iGetTypeCode(), RyGenCSharpFnc::kTypeInternal);
    // A Meta function without a type draws nothing.
    gen.pkGetGenFnc(Function("Meta Type", "Meta", "C#", "MetaType"));
    EXPECT_EQ(Messages("has no Type SYS value"), nType + 1);

    const int nDb = Messages("Error in Call to Database function");
    // Same type, two languages: the database function in ODBC is accepted in silence, while the
    // one in WinC is reported and counted. The count stands at 1 afterwards, which also shows that
    // the missing type above was no error.
    gen.pkGetGenFnc(Function("Db ODBC", "Database", "ODBC", "DbOdbc"));
    EXPECT_EQ(Messages("Error in Call to Database function"), nDb);
    RyGenCSharpFnc* pDb = gen.pkGetGenFnc(Function("Db Win", "Database", "WinC", "DbWin"));
    EXPECT_EQ(Messages("Error in Call to Database function"), nDb + 1);
    // Reported or not, the object keeps its kind: it is still a database function to whoever asks.
    EXPECT_TRUE(pDb->fIsDatabase());
    EXPECT_EQ(gen.iGetErrorCount(), 1) << "the database message is an error";

    // A function without a file name takes its surrogate's name.
    RyGenCSharpFnc* pNoFile = gen.pkGetGenFnc(Function("No File", "Internal", "C#", nullptr));
    EXPECT_STRNE(pNoFile->pszImplName(), "");
}

TEST_F(CSharpGenTest, FieldObjectsNumberTheFieldsAndCheckTheLengthOfLongs)
{
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    QuoteDiagram(pFunction);
    RyCSharpGenerator gen(pFunction, 0);
    auto Field = [&](const char* pszName, int iLength) {
        // Returns the existing field when the name is already known. The cache check further down
        // needs this: asking for "Amount18" again must give the same model object, otherwise a
        // second generation object would be right.
        if (JnObj* pOld = pk_TYPE_Field->FindObject(pszName, nullptr, nullptr, -1, 0, 0)) return pOld;
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System("Numeric"));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr,
                          ModelObjects::Obj(std::to_string(iLength).c_str(), pk_TYPE_Number));
        ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, ModelObjects::Obj("0", pk_TYPE_Number));
        ModelObjects::Trp(pField, pk_VERB_FldCSys, System("Long"));
        return pField;
    };
    // A long is 64 bits in C#: 18 digits fit, 19 is the limit, 20 too many.
    const int nAt = Messages("GNL1602");
    const int nOver = Messages("GNL1601");
    RyGenCSharpFld* p18 = gen.pkGetGenFld(Field("Amount18", 18));
    // The two counts are added, since neither the warning nor the error may come for 18 digits.
    EXPECT_EQ(Messages("GNL1602") + Messages("GNL1601"), nAt + nOver);
    RyGenCSharpFld* p19 = gen.pkGetGenFld(Field("Amount19", 19));
    EXPECT_EQ(Messages("GNL1602"), nAt + 1);
    EXPECT_EQ(gen.iGetErrorCount(), 0) << "the limit is a warning";
    RyGenCSharpFld* p20 = gen.pkGetGenFld(Field("Amount20", 20));
    EXPECT_EQ(Messages("GNL1601"), nOver + 1);
    EXPECT_EQ(gen.iGetErrorCount(), 1);
    EXPECT_EQ(p18->iGetPCTypeLenErrResId(), 0);
    EXPECT_EQ(p19->iGetPCTypeLenErrResId(), kMsgLongLongAtLimit);
    EXPECT_EQ(p20->iGetPCTypeLenErrResId(), kMsgLongLongTooLong);
    // The check answers with false for the length that is too long, in step with the message that
    // counted as an error.
    EXPECT_TRUE(p18->fCheckPCTypeLen());
    EXPECT_FALSE(p20->fCheckPCTypeLen());
    EXPECT_STREQ(p18->pszFieldClass(), "RyLongFld");
    // Numbers are given in the order in which the field objects are first requested, so 18 and 19
    // are neighbours only because they are asked for one after the other.
    EXPECT_EQ(p18->iGetFieldNumber() + 1, p19->iGetFieldNumber());
    EXPECT_EQ(gen.pkGetGenFld(Field("Amount18", 18)), p18) << "cached";
    // Without an allocated implementation name, the surrogate's name.
    EXPECT_EQ(std::string(p18->pszImplName()).substr(0, 1), "S") << p18->pszImplName();
}

TEST_F(CSharpGenTest, APanelElementShowsWhenVisibleAndNotMarkedHidden)
{
    JnPanel panel(ModelObjects::Obj("Quote Shown Panel", pk_TYPE_Panel));
    JnPnlElem* pFieldElem = panel.pkCreateElement(23);
    ASSERT_TRUE(panel.fAddPanelElement(pFieldElem));
    JnPnlElem* pEdit = panel.pkCreateElement(19);
    ASSERT_TRUE(pFieldElem->fAddPanelElement(pEdit));
    // The element is seen through a generator object around it, which is what fIsShownElement
    // takes.
    RyGenCppPnlElem view(1, pFieldElem);
    struct Case {
        LONG lVisible;
        LONG lHidden;
        int fShown;
    };
    // The full truth table: of the four combinations just the visible element that is not hidden
    // is shown. Hidden wins over visible.
    for (const Case& c : {Case{1, 0, 1}, Case{0, 0, 0}, Case{1, 1, 0}, Case{0, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.lVisible) + " " + std::to_string(c.lHidden));
        ASSERT_TRUE(pFieldElem->fSetPropertyValue(32, c.lVisible));
        ASSERT_TRUE(pFieldElem->fSetPropertyValue(8, c.lHidden));
        // The same element is used again with other property values. The cached ones are dropped
        // after each change, so a case does not answer with the values of the one before.
        pFieldElem->ResetCache();
        EXPECT_EQ(RyGenCSharpFld::fIsShownElement(&view), c.fShown);
    }
    EXPECT_EQ(RyGenCSharpFld::fIsShownElement(nullptr), 0);
}

TEST_F(CSharpGenTest, MembersOfValuesAndNamesAndResourceFilesAreKeptOnce)
{
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    QuoteDiagram(pFunction);
    RyCSharpGenerator gen(pFunction, 0);
    // Each new expression gets the next number, starting at 0, and an expression seen before gives
    // back its first member. So the third call with "a" answers m_ryvalfld_0 and uses up no
    // number.
    EXPECT_EQ(gen.strGetFieldValueMember(RyString("new RyCharFld(\"a\")")).str(), "m_ryvalfld_0");
    EXPECT_EQ(gen.strGetFieldValueMember(RyString("new RyIntFld(\"7\")")).str(), "m_ryvalfld_1");
    EXPECT_EQ(gen.strGetFieldValueMember(RyString("new RyCharFld(\"a\")")).str(), "m_ryvalfld_0");
    // The current date is no constant. The expression comes back as it is, to be evaluated where
    // it is used; a member would hold the moment of its creation.
    EXPECT_EQ(gen.strGetFieldValueMember(RyString("new RyDateFld(\"*now\")")).str(), "new RyDateFld(\"*now\")");
    EXPECT_EQ(gen.strAddNameConstant(RyString("m_strFldX"), RyString("public System.String m_strFldX")).str(),
              "m_strFldX");
    RyCSharpResFile* p = gen.pkAddResFile("Logo.bmp", 1);
    // File names are compared without regard to case, so the two spellings share one resource file
    // object.
    EXPECT_EQ(gen.pkAddResFile("LOGO.BMP", 1), p);
    EXPECT_NE(gen.pkAddResFile("Other.bmp", 1), p);
    EXPECT_EQ(gen.pkAddResFile("", 1), nullptr);
    EXPECT_STREQ(gen.pszGetSysBrush(0), "ScrollBarBrush");
    // The names run from index 0 to 24. An index beyond the last gives a null pointer, which a
    // caller has to check before writing the name.
    EXPECT_STREQ(gen.pszGetSysBrush(24), "InfoBrush");
    EXPECT_EQ(gen.pszGetSysBrush(25), nullptr);
}

TEST_F(CSharpGenTest, NamesakesOfOutputAndReturnsArePrefixedAndAMemberNameStaysInTheRun)
{
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    JnObj* pField = ModelObjects::Obj("Total", pk_TYPE_Field);
    ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System("Numeric"));
    // One variable under three verbs, which puts a variable of the same name into the output, the
    // returns and the local group of one function.
    JnObj* pVar = pobjRyHasOrCreateVariable("Result");
    for (JnVerb* pVerb : {pk_VERB_FncOutputFld, pk_VERB_FncReturnsFld, pk_VERB_FncLocalFld}) {
        JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
    }
    QuoteDiagram(pFunction);
    std::vector<std::string> names;
    {
        RyCSharpGenerator gen(pFunction, 0);
        RyVariable* pOut = gen.pkFindVariableByClass(2);
        RyVariable* pRet = gen.pkFindVariableByClass(10);
        RyVariable* pLocal = gen.pkFindVariableByClass(3);
        // The three are used without further checks below, so the test stops here if one of the
        // classes holds no variable.
        ASSERT_TRUE(pOut && pRet && pLocal);
        // Output and returns are written to the same output class, so equal names would clash
        // there and one must differ. The local variable lives in another class and keeps the plain
        // name. The names are copied into strings, so they can be compared after the generator is
        // gone.
        names = {gen.pszGetVarMemberName(pOut, RyString(), 0), gen.pszGetVarMemberName(pRet, RyString(), 0),
                 gen.pszGetVarMemberName(pLocal, RyString(), 0)};
        EXPECT_NE(names[0], names[1]) << "the namesakes of classes 2 and 10";
        EXPECT_EQ(names[2], "QuoteOrder_Result") << "the local one has no namesake";
        for (const std::string& str : names) EXPECT_EQ(str.rfind("QuoteOrder_", 0), 0u) << str;
        // Asking again must give the same name: a member is declared once and used in many places,
        // and these have to agree.
        EXPECT_STREQ(gen.pszGetVarMemberName(pOut, RyString(), 0), names[0].c_str());
    }
    // Another generator of the run finds the names in the map.
    RyCSharpGenerator again(pFunction, 0);
    // The first generator has been destroyed at the end of its block, so the equal name can come
    // from the shared map. Files written by different generators in one run refer to the same
    // members this way.
    EXPECT_EQ(again.pszGetVarMemberName(again.pkFindVariableByClass(2), RyString(), 0), names[0]);
    EXPECT_FALSE(CSharpNameMap().empty());
}

// ---- Names of variables and fields. ----

TEST_F(CSharpGenTest, VariablesAndFieldsAreNamedThroughTheirGroupsAccessorsAndNameConstants)
{
    // pScope puts a field under another one, as the parts of a structure are. A length of 0 leaves
    // the length out, which is how the structures below are made.
    auto Field = [&](const char* pszName, const char* pszType, int iLength, JnObj* pScope = nullptr) {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field, pScope);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        return pField;
    };
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    Holds(Package("Client", Package("Orders")), pFunction);
    JnObj* pText = Field("Quote Text", "Character", 10);
    JnObj* pDetail = Field("Price Detail", "Character", 0);
    JnObj* pBase = Field("Price Base", "Character", 8, pDetail);
    ModelObjects::Trp(pDetail, pk_VERB_FldIncludesFld, pBase);
    JnObj* pSteps = Field("Price Steps", "Character", 0);
    JnObj* pStep = Field("Step Text", "Character", 4, pSteps);
    // Price Steps is a structure that occurs three times, Price Detail one that occurs once. The
    // pair covers both forms of access to a part, with and without an index.
    ModelObjects::Trp(pSteps, pk_VERB_FldIncludesFld, pStep);
    Force(pSteps, pk_VERB_FldOccursNbr, Number("3"));
    // Several calls with the same variable name add fields to one variable, as with "Quote Work",
    // which holds a text and two structures. With pszOccurs the variable itself occurs several
    // times, apart from any occurrences of its fields.
    auto Var = [&](JnObj* pFnc, JnVerb* pVerb, JnObj* pField, const char* pszVar, const char* pszOccurs = nullptr) {
        JnTriple* t = ModelObjects::Trp(pFnc, pVerb, pField);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
        if (t && pszOccurs) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(pszOccurs));
    };
    Var(pFunction, pk_VERB_FncLocalFld, pText, "Quote Work");
    Var(pFunction, pk_VERB_FncLocalFld, pDetail, "Quote Work");
    Var(pFunction, pk_VERB_FncLocalFld, pSteps, "Quote Work");
    Var(pFunction, pk_VERB_FncInputFld, pText, "Quantity");
    Var(pFunction, pk_VERB_FncOutputFld, pText, "Line Amount");
    Var(pFunction, pk_VERB_FncLocalFld, pText, "Quote Breaks", "4");
    JnObj* pOther = Function("Price Line", "External", "WinC", "PriceLine");
    Holds(Package("Pricing"), pOther);
    Var(pOther, pk_VERB_FncInputFld, pText, "Line Input");
    JnObj* pValue = ModelObjects::Obj("Ten", pk_TYPE_Value, pText);
    ASSERT_EQ(pValue->SaveFromBuf(LP_VALUE, "10", 2), 1);
    QuoteDiagram(pFunction);

    RyCSharpGenerator gen(pFunction, 0);
    // Returns null for a name that is not there; the callers check that before they use the
    // result.
    auto Find = [](const std::vector<RyVariable*>& vars, const char* pszName) -> RyVariable* {
        for (RyVariable* p : vars)
            if (p->pobjVariable() && std::strcmp(p->pobjVariable()->pszGetName(), pszName) == 0) return p;
        return nullptr;
    };
    const std::vector<RyVariable*> own(gen.rkGetValidVariables().begin(), gen.rkGetValidVariables().end());
    RyVariable* pWork = Find(own, "Quote Work");
    RyVariable* pIn = Find(own, "Quantity");
    RyVariable* pOut = Find(own, "Line Amount");
    RyVariable* pBreaks = Find(own, "Quote Breaks");
    ASSERT_TRUE(pWork && pIn && pOut && pBreaks);
    ASSERT_TRUE(pBreaks->fIsMulti());
    RyVariableStoreView otherView(pOther);
    // The store of the other function has to be looked up before its valid variables can be
    // collected. The view stays in scope to the end of the test, as pOtherIn refers to a variable
    // that came from its store.
    otherView.pkGetStore()->LookUp(0);
    JnContainer<RyVariable> otherVars;
    otherView.pkGetStore()->GetValidVariables(otherVars);
    RyVariable* pOtherIn = Find(std::vector<RyVariable*>(otherVars.begin(), otherVars.end()), "Line Input");
    ASSERT_NE(pOtherIn, nullptr);

    // Builds the name constant as the generator does: the member name of a variable, which may
    // depend on the group flag, behind "m_strVar".
    auto V = [&](RyVariable* p, int fGroup = 0) {
        return "m_strVar" + std::string(gen.pszGetVarMemberName(p, RyString(), fGroup));
    };
    auto F = [&](JnObj* p) { return "m_strVar" + std::string(gen.pkGetGenFld(p)->pszImplName()); };
    struct Case {
        RyVariable* pVar;
        JnObj* pField;
        int fGroup;
        std::string strExpected;
    };
    // A variable is reached through its group. Locals are found in v, the function's own input and
    // output through their accessors. With the group flag set, or for another function's variable,
    // the group is asked for by its full class name, package included.
    const Case cases[] = {
        {pWork, pText, 0, "v.getVariable(" + V(pWork) + ").getAsRyCharFldField(" + F(pText) + ")"},
        {pIn, pText, 0, "InVariable.getVariable(" + V(pIn) + ").getAsRyCharFldField(" + F(pText) + ")"},
        {pOut, pText, 0, "OutVariable.getVariable(" + V(pOut) + ").getAsRyCharFldField(" + F(pText) + ")"},
        {pWork, nullptr, 1, "getRyVariableGroupX(\"Orders.Client.QuoteOrder_RyIn\").getVariable(" + V(pWork, 1) + ")"},
        {pOtherIn, nullptr, 0, "getRyVariableGroupX(\"Pricing.PriceLine_RyIn\").getVariable(" + V(pOtherIn) + ")"},
        {pBreaks, nullptr, 0,
         "v.getVariableArray(" + V(pBreaks) + ")[v.Data_" +
             std::string(gen.pszGetVarMemberName(pBreaks, RyString(), 0)) + "_QuoteOrder]"},
        {pWork, pDetail, 0, "v.getVariable(" + V(pWork) + ").getStructuredFld(" + F(pDetail) + ")"},
        {pWork, pBase, 0,
         "v.getVariable(" + V(pWork) + ").getStructuredFld(" + F(pDetail) + ").getAsRyCharFldField(" + F(pBase) + ")"},
        {pWork, pStep, 0,
         "v.getVariable(" + V(pWork) + ").getStructuredFldArray(" + F(pSteps) + ")[0].getAsRyCharFldField(" + F(pStep) +
             ")"},
        {pWork, pValue, 0, "m_ryvalfld_0"},
    };
    // Every case starts with an empty string and compares the whole expression, so a missing index
    // or an accessor too many is noticed.
    for (const Case& c : cases) {
        RyString str;
        EXPECT_EQ(std::string(gen.pszGetVarFieldExpr(str, c.pVar, c.pField, nullptr, c.fGroup)), c.strExpected);
    }
    // Every name used is declared once.
    for (const std::string& strKey : {V(pWork), F(pText), F(pBase)}) {
        auto it = gen.rkGetNameConstants().find(strKey);
        ASSERT_NE(it, gen.rkGetNameConstants().end()) << strKey;
        EXPECT_EQ(it->second, "public System.String " + strKey);
    }
    // The owner cuts the last member, unless an index follows it.
    RyString strOwner;
    // The same string serves three calls in a row and is compared whole each time, so the function
    // replaces its content and does not append. For Price Base the last accessor is cut and the
    // structure remains.
    EXPECT_EQ(std::string(gen.pszGetOwnerExpr(strOwner, pWork, pBase, nullptr, 0)),
              "v.getVariable(" + V(pWork) + ").getStructuredFld(" + F(pDetail) + ")");
    // Here the field's accessor is cut but the index before it stays, because "[0]" picks the
    // occurrence the owner is in. For the repeating variable below the owner likewise ends with
    // its counter index.
    EXPECT_EQ(std::string(gen.pszGetOwnerExpr(strOwner, pWork, pStep, nullptr, 0)),
              "v.getVariable(" + V(pWork) + ").getStructuredFldArray(" + F(pSteps) + ")[0]");
    EXPECT_EQ(std::string(gen.pszGetOwnerExpr(strOwner, pBreaks, pText, nullptr, 0)),
              "v.getVariableArray(" + V(pBreaks) + ")[v.Data_" +
                  std::string(gen.pszGetVarMemberName(pBreaks, RyString(), 0)) + "_QuoteOrder]");
    // The loop index names.
    EXPECT_STREQ(gen.pszCurIndexName(), "imx_0");
    // The elements of the braced list are evaluated from left to right, so the first new name is
    // imx_0 and the second imx_1. Releasing one makes imx_1 the current name again, ready for the
    // next loop at that depth.
    std::vector<std::string> names = {gen.pszNewIndexName(), gen.pszNewIndexName()};
    gen.ReleaseIndexName();
    names.push_back(gen.pszCurIndexName());
    EXPECT_EQ(names, (std::vector<std::string>{"imx_0", "imx_1", "imx_1"}));
    // A null field or a variable without subject adds nothing.
    RyString strKept = "kept";
    {
        // Catches the assertion that the null field raises, so it can be counted. The text must be
        // left as it was, with no half-written accessor at its end.
        AssertRecorder failures;
        gen.AppendFieldExpr(strKept, nullptr, nullptr);
        EXPECT_EQ(strKept.str(), "kept");
        EXPECT_EQ(failures.failures().size(), 1u);
    }
}

TEST_F(CSharpGenTest, ValueLiteralsAreFieldValueMembersAndFixedDecimalsFitTheirField)
{
    // A negative iDecimals leaves the decimals out, which the date field needs, and a null pszC
    // leaves the C type to the generator.
    auto Field = [&](const char* pszName, const char* pszType, int iLength, int iDecimals, const char* pszC) {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(std::to_string(iDecimals)));
        if (pszC) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszC));
        return pField;
    };
    auto Value = [&](JnObj* pField, const char* pszName, const char* pszText) {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        EXPECT_EQ(pValue->SaveFromBuf(LP_VALUE, pszText, static_cast<LONG>(std::strlen(pszText))), 1);
        return pValue;
    };
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    QuoteDiagram(pFunction);
    JnObj* pCount = Field("Quote Count", "Numeric", 5, 0, "Integer");
    // Three numeric fields of five digits that differ in C type and decimals. The fixed decimal
    // with two decimals has room for three digits before the point, the one without decimals for
    // five.
    JnObj* pPrice = Field("Quote Price", "Numeric", 5, 2, "Fixed_decimal");
    JnObj* pWhole = Field("Quote Whole", "Numeric", 5, 0, "Fixed_decimal");
    JnObj* pDay = Field("Quote Day", "Date", 10, -1, nullptr);
    RyCSharpGenerator gen(pFunction, 0);
    struct Case {
        JnObj* pValue;
        int fRaw;
        const char* pszMember;
        const char* pszExpr;
    };
    // A fixed decimal is padded to its field: 12.5 in a field of 5 with 2 decimals becomes
    // "012.50", and 7 in one without decimals "00007." with its point kept. Asking for the raw
    // form gives the bare number for the integer, but the fixed decimal is still written as a
    // field member.
    const Case cases[] = {
        {Value(pCount, "Five", "5"), 0, "m_ryvalfld_", "new RyIntFld(5)"},
        {Value(pCount, "Hidden", "SW_HIDE"), 0, "m_ryvalfld_", "new RyIntFld(3)"},
        {Value(pCount, "Five Raw", "5"), 1, nullptr, "5"},
        {Value(pPrice, "Twelve", "12.5"), 0, "m_ryvalfld_", "new RyFixedDecFld(\"012.50\", RyField.NORMAL)"},
        {Value(pWhole, "Seven", "7"), 1, "m_ryvalfld_", "new RyFixedDecFld(\"00007.\", RyField.NORMAL)"},
        {Value(pDay, "New Year", "2027-01-01"), 0, "m_ryvalfld_", "new RyDateFld(\"2027-01-01\")"},
    };
    for (const Case& c : cases) {
        RyString str;
        const std::string strGot = gen.pszGetValueLiteral(c.pValue, str, c.fRaw);
        // A null member marks the raw number, which is compared as it stands and enters no list.
        if (!c.pszMember) {
            EXPECT_EQ(strGot, c.pszExpr);
            continue;
        }
        EXPECT_EQ(strGot.rfind(c.pszMember, 0), 0u) << strGot;
        // Finds out what the member holds: asking for the expected expression gives the existing
        // member back if it is the same text. Any difference would create a new member with
        // another number and fail the comparison.
        EXPECT_EQ(gen.strGetFieldValueMember(RyString(c.pszExpr)).str(), strGot) << c.pszExpr;
    }
    // Too many digits or decimals: reported, cut, and the run counts an error.
    struct Fixed {
        const char* pszIn;
        const char* pszOut;
        const char* pszMessage;
    };
    int iErrors = gen.iGetErrorCount();
    // The field holds three digits before the point and two after it. "1234.5" loses its leading
    // digit and is filled up to "234.50"; "1.234" is padded to "001" and its last decimal is cut.
    // The minus sign takes no digit's place, so "-3.1" keeps all three digits and is no error.
    for (const Fixed& f : {Fixed{"1234.5", "234.50", "GNL1771"}, Fixed{"1.234", "001.23", "GNL1772"},
                           Fixed{"-3.1", "-003.10", nullptr}}) {
        SCOPED_TRACE(f.pszIn);
        const int n = f.pszMessage ? Messages(f.pszMessage) : 0;
        RyString str = f.pszIn;
        // The text is changed in place and the result points to it, which is why a fresh string is
        // made for every case.
        EXPECT_EQ(gen.FormatFixedDecimal(gen.pkGetGenFld(pPrice), str)->str(), f.pszOut);
        if (f.pszMessage) {
            EXPECT_EQ(Messages(f.pszMessage), n + 1);
            ++iErrors;
        }
        // The expected count rises along with the messages, so the case without one also proves
        // that it added no error.
        EXPECT_EQ(gen.iGetErrorCount(), iErrors);
    }
}

// ---- Field operations. ----

TEST_F(CSharpGenTest, FieldOperationsAreMethodCallsWithArraysUnrolledOrLoopedAndStructuresFieldByField)
{
    auto Field = [&](const char* pszName, const char* pszType, int iLength, const char* pszC, int iOccurs) {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        if (pszC) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszC));
        // An occurrence count of 0 leaves the field a single one.
        if (iOccurs) Force(pField, pk_VERB_FldOccursNbr, Number(std::to_string(iOccurs)));
        return pField;
    };
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    Holds(Package("Orders"), pFunction);
    JnObj* pText = Field("Quote Text", "Character", 10, nullptr, 0);
    JnObj* pRate = Field("Quote Rate", "Numeric", 8, "Double", 0);
    JnObj* pRates = Field("Quote Rates", "Numeric", 8, "Double", 2);
    JnObj* pFive = Field("Five Texts", "Character", 4, nullptr, 5);
    JnObj* pThree = Field("Three Texts", "Character", 4, nullptr, 3);
    JnObj* pTwo = Field("Two Texts", "Character", 4, nullptr, 2);
    JnObj* pFour = Field("Four Texts", "Character", 4, nullptr, 4);
    JnObj* pX = Field("Part X", "Character", 2, nullptr, 0);
    JnObj* pY = Field("Part Y", "Character", 2, nullptr, 0);
    JnObj* pZ = Field("Part Z", "Character", 2, nullptr, 0);
    // The two structures overlap in Part Y alone: the left one holds X and Y, the right one Y and
    // Z. An operation on both must touch the common part and no other.
    JnObj* pLeftS = Field("Left Parts", "Character", 0, nullptr, 0);
    JnObj* pRightS = Field("Right Parts", "Character", 0, nullptr, 0);
    for (JnObj* p : {pX, pY}) ModelObjects::Trp(pLeftS, pk_VERB_FldIncludesFld, p);
    for (JnObj* p : {pY, pZ}) ModelObjects::Trp(pRightS, pk_VERB_FldIncludesFld, p);
    JnObj* pVar = pobjRyHasOrCreateVariable("Quote Work");
    for (JnObj* p : {pText, pFour}) {
        JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, p);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
    }
    QuoteDiagram(pFunction);
    RyCSharpGenerator gen(pFunction, 0);
    RyVariable* pWork = nullptr;
    for (RyVariable* p : gen.rkGetValidVariables())
        if (p->pobjVariable() == pVar) pWork = p;
    ASSERT_NE(pWork, nullptr);
    auto F = [&](JnObj* p) { return "m_strVar" + std::string(gen.pkGetGenFld(p)->pszImplName()); };
    // The accessor names the field's class, so the array of texts gives "getAsRyCharFldFieldArray"
    // and the array of doubles the same with its own class.
    auto Arr = [&](const char* pszSide, JnObj* p) {
        return std::string(pszSide) + ".getAs" + gen.pkGetGenFld(p)->pszFieldClass() + "FieldArray(" + F(p) + ")";
    };

    // Into a text: comparisons.
    struct Into {
        JnObj* pLeft;
        JnObj* pRight;
        const char* pszMethod;
        std::string strExpected;
    };
    const std::string strLS = "L.getStructuredFld(" + F(pLeftS) + ")";
    const std::string strRS = "R.getStructuredFld(" + F(pRightS) + ")";
    // The method is either a general name that the generator translates, such as "RyCompare" to
    // isEqual, or a piece of code taken as it is, with its dot and parenthesis. Elements of an
    // array are joined with "&&", so the arrays are equal when both pairs are. The structures come
    // down to the one field they share.
    for (const Into& c :
         {Into{pText, pText, "RyCompare",
               "L.getAsRyCharFldField(" + F(pText) + ").isEqual(R.getAsRyCharFldField(" + F(pText) + "))"},
          Into{pText, pText, ".isNotEqual(",
               "L.getAsRyCharFldField(" + F(pText) + ").isNotEqual(R.getAsRyCharFldField(" + F(pText) + "))"},
          Into{pTwo, pTwo, ".isEqual(",
               Arr("L", pTwo) + "[0].isEqual(" + Arr("R", pTwo) + "[0]) && " + Arr("L", pTwo) + "[1].isEqual(" +
                   Arr("R", pTwo) + "[1])"},
          Into{pLeftS, pRightS, ".isEqual(",
               strLS + ".getAsRyCharFldField(" + F(pY) + ").isEqual(" + strRS + ".getAsRyCharFldField(" + F(pY) +
                   "))"}}) {
        RyString strLeft = "L", strRight = "R", strOut;
        gen.GenFieldPairOp(4, strLeft, c.pLeft, strRight, c.pRight, c.pszMethod, &strOut, 0, 0, 0);
        EXPECT_EQ(strOut.str(), c.strExpected);
        // The function extends the two texts on its way into arrays and structures and cuts them
        // back afterwards. Callers use them again for the next operation, as the calls below do.
        EXPECT_EQ(strLeft.str(), "L") << "the texts are given back";
    }

    // Into the file.
    ASSERT_TRUE(gen.fOpenGenFile(RyString("Ops"), "cs", "C#", "Ops", "Src", nullptr));
    struct Case {
        const char* pszLeft;
        const char* pszRight;
        JnObj* pLeft;
        JnObj* pRight;
        const char* pszMethod;
    };
    // Collected in the same order as the calls that write to the file. A call that is added or
    // moved needs its lines moved along.
    std::vector<std::string> expected;
    // Rounding applies to the double field, while for the text the same request becomes a plain
    // assign. A division gets the target's design length and decimals as further arguments,
    // because the precision of the quotient depends on where it goes.
    for (const Case& c :
         {Case{"A", "B", pText, pText, "RyAssign"}, Case{"A", "B", pRate, pRate, "RyRound"},
          Case{"A", "B", pText, pText, "RyRound"}, Case{"A", "x.divide(y)", pRate, pRate, "RyAssign"}}) {
        RyString strA = c.pszLeft, strB = c.pszRight;
        gen.GenFieldMethodCall(4, c.pszMethod, strA, strB, gen.pkGetGenFld(c.pLeft), gen.pkGetGenFld(c.pRight),
                               nullptr);
    }
    expected = {"    A.assign(B);", "    A.round(B);", "    A.assign(B);",
                "    A.assign(x.divide(y, A.DesignLength, A.DesignDecimals));"};
    RyString strLeft = "L", strRight = "R";
    // Two occurrences are written out one after the other, without a loop.
    gen.GenFieldPairOp(4, strLeft, pRates, strRight, pRates, "RyRound", nullptr, 0, 0, 0);
    expected.push_back("    " + Arr("L", pRates) + "[0].round(" + Arr("R", pRates) + "[0]);");
    expected.push_back("    " + Arr("L", pRates) + "[1].round(" + Arr("R", pRates) + "[1]);");
    // Five occurrences on the left and three on the right: the loop runs to the smaller number, 3,
    // so neither array is read or written past its end. The extra brace before "for" closes after
    // the loop and keeps ix0 local to it.
    gen.GenFieldPairOp(4, strLeft, pFive, strRight, pThree, "RyAssign", nullptr, 0, 0, 0);
    expected.push_back("    {for(int ix0 = 0; ix0 < 3; ix0++)");
    expected.push_back("    {");
    expected.push_back("        " + Arr("L", pFive) + "[ix0].assign(" + Arr("R", pThree) + "[ix0]);");
    expected.push_back("    }}");
    const std::string strVar =
        "v.getVariable(m_strVar" + std::string(gen.pszGetVarMemberName(pWork, RyString(), 0)) + ")";
    gen.GenSetEmpty(4, pWork, pText, 0);
    expected.push_back("    " + strVar + ".getAsRyCharFldField(" + F(pText) +
                       ").setEmpty(); /* Set Quote Work/Quote Text to Empty */");
    // The index is ix1 now: the numbers go on within the file, so two loops do not share a name.
    // This loop has no extra pair of braces around it.
    gen.GenSetEmpty(4, pWork, pFour, 0);
    expected.push_back("    for(int ix1 = 0; ix1 < 4; ix1++)");
    expected.push_back("    {");
    expected.push_back("        " + strVar + "." + Arr("", pFour).substr(1) +
                       "[ix1].setEmpty(); /* Set Quote Work/Four Texts to Empty */");
    expected.push_back("    }");
    {
        // Without a field there is nothing to empty. One assertion is raised and no line written,
        // which the comparison of the whole file further down confirms.
        AssertRecorder failures;
        gen.GenSetEmpty(4, pWork, nullptr, 0);
        EXPECT_EQ(failures.failures().size(), 1u);
    }
    // The file has to be closed before it is read, otherwise text could still be waiting in the
    // output.
    ASSERT_TRUE(gen.CloseOutput());
    const std::string str = ReadFileBytes(Src() + "/Ops/Ops.cs");
    std::vector<std::string> lines;
    // Splits the file into lines and leaves out the empty ones. The last line counts even without
    // a line feed, since the end of the text then takes its place.
    for (size_t i = 0; i < str.size();) {
        size_t n = str.find('\n', i);
        if (n == std::string::npos) n = str.size();
        if (n > i) lines.push_back(str.substr(i, n - i));
        i = n + 1;
    }
    EXPECT_EQ(lines, expected) << str;
}

// ---- Variable groups and declarations. ----

TEST_F(CSharpGenTest, TheVariablesAreDeclaredInTheirGroupsAndTheThreeFilesCompile)
{
    auto Field = [&](const char* pszName, const char* pszType, int iLength, int iDecimals, const char* pszC,
                     JnObj* pScope = nullptr) {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field, pScope);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(std::to_string(iDecimals)));
        if (pszC) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszC));
        return pField;
    };
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    Holds(Package("Client", Package("Orders")), pFunction);
    JnObj* pQuantity = Field("Quantity", "Numeric", 5, 0, "Integer");
    JnObj* pLow = ModelObjects::Obj("One", pk_TYPE_Value, pQuantity);
    ASSERT_EQ(pLow->SaveFromBuf(LP_VALUE, "1", 1), 1);
    // The low value is a value object of the field itself. It shows up in the input class as the
    // RyField.LOVAL part with "1", where the field's lower limit is declared.
    ModelObjects::Trp(pQuantity, pk_VERB_FldLowVal, pLow);
    JnObj* pPrice = Field("Unit Price", "Numeric", 9, 2, "Fixed_decimal");
    JnObj* pAmount = Field("Line Amount", "Numeric", 11, 2, "Fixed_decimal");
    JnObj* pDetail = Field("Price Detail", "Character", 0, -1, nullptr);
    JnObj* pBase = Field("Price Base", "Character", 8, -1, nullptr, pDetail);
    JnObj* pNote = Field("Price's Note", "Character", 8, -1, nullptr, pDetail);
    // The apostrophe in "Price's Note" is there on purpose, as the name ends up in comments of the
    // generated declarations.
    for (JnObj* p : {pBase, pNote}) ModelObjects::Trp(pDetail, pk_VERB_FldIncludesFld, p);
    JnObj* pSteps = Field("Price Steps", "Character", 4, -1, nullptr);
    Force(pSteps, pk_VERB_FldOccursNbr, Number("3"));
    JnObj* pKind = Field("Price Kind", "Character", 1, -1, nullptr);
    // 29 digits and 29 decimals are both too many for a fixed decimal, which brings one message
    // about each.
    JnObj* pHuge = Field("Huge Total", "Numeric", 29, 29, "Fixed_decimal");
    auto Var = [&](JnVerb* pVerb, JnObj* pField, const char* pszVar, const char* pszOccurs = nullptr) {
        JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
        if (t && pszOccurs) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(pszOccurs));
    };
    Var(pk_VERB_FncInputFld, pQuantity, "Quantity");
    Var(pk_VERB_FncDualFld, pPrice, "Unit Price");
    Var(pk_VERB_FncOutputFld, pAmount, "Line Amount");
    Var(pk_VERB_FncReturnsFld, pAmount, "Line Total");
    // The work variable holds a structure, an array and a single field. The structure is used a
    // second time by "Quote Copy", which shows below that its initialising method is shared.
    for (JnObj* p : {pDetail, pSteps, pKind}) Var(pk_VERB_FncLocalFld, p, "Quote Work");
    Var(pk_VERB_FncLocalFld, pDetail, "Quote Copy");
    Var(pk_VERB_FncLocalFld, pQuantity, "Quote Breaks", "4");
    Var(pk_VERB_FncLocalFld, pHuge, "Quote Huge");
    QuoteDiagram(pFunction);
    const int nPrecision = Messages("GNL1769");
    const int nDecimals = Messages("GNL1770");
    const int nElement = Messages("INH1241");
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(Messages("GNL1769"), nPrecision + 1);
    EXPECT_EQ(Messages("GNL1770"), nDecimals + 1);
    // The array has no element objects: each of its three is reported, and counted twice.
    EXPECT_EQ(Messages("INH1241"), nElement + 3);
    // Two errors come from the huge field, one for its digits and one for its decimals. The three
    // elements of the array add two each, so the run counts 8 and still writes its files.
    EXPECT_EQ(iErrors, 2 + 3 * 2);
    const std::string strFolder = Src() + "/Orders/Client";
    const std::string strFnc = ReadFileBytes(strFolder + "/QuoteOrder_RyFnc.cs");
    const std::string strIn = ReadFileBytes(strFolder + "/QuoteOrder_RyIn.cs");
    const std::string strOut = ReadFileBytes(strFolder + "/QuoteOrder_RyOut.cs");
    RyCSharpGenerator gen(pFunction, 0);
    auto F = [&](JnObj* p) { return std::string(gen.pkGetGenFld(p)->pszImplName()); };
    struct Case {
        const std::string* pFile;
        std::string strPart;
        int nTimes;
    };
    // The numbers tell how the parts are shared. The output class has two fields of 11 digits, the
    // output and the returned one. The initialising method of Price Detail stands once, but it is
    // called twice, for Quote Work and Quote Copy. Its two parts of length 8 are declared in that
    // method with the usage handed in.
    for (const Case& c : {
             Case{&strIn, "public sealed class QuoteOrder_RyIn : RyVariableGroupX\n", 1},
             Case{&strIn, "[Serializable]\n", 1},
             Case{&strIn, "new RyIntFld(RyField.INPUT, 5, 0, ", 1},
             Case{&strIn,
                  "RyField.LOVAL, \"0\", \"0\", \"1\", \"0\", RyField.LOVAL, \"\", M_RyApp, \"\")); /* Quantity */", 1},
             Case{&strIn, "new RyFixedDecFld(RyField.DUAL, 9, 2, ", 1},
             Case{&strOut, "public sealed class QuoteOrder_RyOut : RyVariableGroupX\n", 1},
             Case{&strOut, "new RyFixedDecFld(RyField.OUTPUT, 11, 2, ", 2},
             Case{&strFnc, "    internal sealed class QuoteOrder_RyDat : RyVariableGroupX\n", 1},
             Case{&strFnc, "public RyStructuredFldX initQuoteOrder_" + F(pDetail) + "(sbyte fldusage)\n", 1},
             Case{&strFnc,
                  "var.addStructureField(\"" + F(pDetail) + "\", initQuoteOrder_" + F(pDetail) +
                      "(RyField.LOCAL)); /* Price Detail */\n",
                  2},
             Case{&strFnc, "new RyCharFld(fldusage, 8, ", 2},
             Case{&strFnc, "RyCharFld[] " + F(pSteps) + " = new RyCharFld[3];\n", 1},
             Case{&strFnc, "RyVariableX[] QuoteOrder_Quote20Breaks = new RyVariableX[4];\n", 3},
             Case{&strFnc, "public int Data_QuoteOrder_Quote20Breaks_QuoteOrder = 0; /* Quote Breaks  Var^1 */\n", 1},
             Case{&strFnc, "/* Price Detail.Price\\'s Note */", 1},
         }) {
        EXPECT_EQ(iCount(*c.pFile, c.strPart), c.nTimes) << c.strPart;
    }
    // No group holds another's variables.
    EXPECT_EQ(strFnc.find("RyField.INPUT"), std::string::npos);
    // The groups are kept apart by file: input and dual fields in the first class, output and
    // returns in the second, and the locals in a class nested in the function's own file.
    EXPECT_EQ(strIn.find("RyField.OUTPUT"), std::string::npos);
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result =
        Compile(strFolder + "/QuoteOrder_RyFnc.cs", "Orders.Client", "QuoteOrder", strFolder);
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strFnc << strIn << strOut;
}

// A View variable's fields are declared as keys or columns of the accessed view, named by its
// column symbols (an invalid SQL name as the rule line unless names go unconverted), and with
// table access carry their table's correlation.
TEST_F(CSharpGenTest, ViewFieldsAreDeclaredAsKeysOrColumnsWithTheirColumnNames)
{
    auto Field = [&](const char* pszName, const char* pszType, int iLength) {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        // Decimals belong to the numeric field alone; the character fields get just a length.
        if (std::strcmp(pszType, "Numeric") == 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number("0"));
        return pField;
    };
    JnObj* pEntity = ModelObjects::Obj("Customer", pk_TYPE_Entity);
    JnObj* pRegion = Field("Region", "Character", 4);
    JnObj* pCode = Field("Customer Code", "Character", 6);
    // A name that begins with a digit is no SQL name.
    JnObj* pOdd = Field("2nd Name", "Character", 30);
    JnObj* pVisits = Field("Visits", "Numeric", 5);
    // Region and Customer Code are known by the entity, the other two are its attributes. Together
    // they make the four columns that the view shows later.
    ModelObjects::Trp(pEntity, pk_VERB_EntKnownFld, pRegion);
    ModelObjects::Trp(pEntity, pk_VERB_EntKnownFld, pCode);
    ModelObjects::Trp(pEntity, pk_VERB_EntHasFld, pOdd);
    ModelObjects::Trp(pEntity, pk_VERB_EntHasFld, pVisits);
    JnObj* pTable = ModelObjects::Obj("Customers", pk_TYPE_Table, pEntity);
    ModelObjects::Trp(pEntity, pk_VERB_EntTableTbl, pTable);
    ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
    ModelObjects::Trp(pTable, pk_VERB_TblFileNme, Name("CUSTOMER"));
    ModelObjects::Trp(pTable, pk_VERB_TblImplNme, Name("CUSTOMER"));
    struct Case {
        const char* pszFile;
        const char* pszAccess;
        const char* pszOptions;
        std::string strOdd;
        const char* pszCorrelation;
    };
    const std::string strRule(76, '*');
    // The three cases differ in one thing each. The plain one gives the rule line for the invalid
    // name. The second switches the conversion off and keeps "2ND_NAME". The third makes the view
    // one with table access, so the correlation "T1" appears in place of an empty one.
    const Case cases[] = {
        {"CustSel", nullptr, "", strRule, "\"\""},
        {"CustRaw", nullptr, "UseSQLNameWithoutConv=1\n", "2ND_NAME", "\"\""},
        {"CustTbl", "Table_access", "", strRule, "\"T1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        // The options are written first and the new run begun after that, so that the case works
        // with its own settings and not with those of the case before.
        WriteBuild("", c.pszOptions);
        JnGnrNewRun();
        JnObj* pView = ModelObjects::Obj((std::string("View ") + c.pszFile).c_str(), pk_TYPE_View, pEntity);
        ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, System("ODBC"));
        ModelObjects::Trp(pView, pk_VERB_VwOrderedSys, System("Selected"));
        // The inner call makes the key triple of the view, the outer one hangs the precedence on
        // that triple: Region is the first key field. Customer Code gets no such triple and stays
        // an ordinary column.
        ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwKeyFld, pRegion), pk_VERB_TrpPrecedenceNbr, Number("1"));
        ModelObjects::Trp(pView, pk_VERB_VwFileNme, Name(c.pszFile));
        ModelObjects::Trp(pView, pk_VERB_VwImplNme, Name(c.pszFile));
        if (c.pszAccess) ModelObjects::Trp(pView, pk_VERB_VwTypeSys, System(c.pszAccess));
        JnObj* pFunction = Function((std::string("Customer ") + c.pszFile).c_str(), "Internal", "C#", c.pszFile);
        Holds(Package("Accounts"), pFunction);
        JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncUsesVw, pView);
        // The function uses the view through the variable Customer, whose fields are therefore
        // those of the view and are not listed one by one.
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Customer"));
        QuoteDiagram(pFunction);
        ASSERT_EQ(Generate(pFunction), 1);
        const std::string strFnc = ReadFileBytes(Src() + "/Accounts/" + c.pszFile + "_RyFnc.cs");
        RyCSharpGenerator gen(pFunction, 0);
        ASSERT_TRUE(gen.pkGetSQLVwInfo());
        EXPECT_EQ(gen.pkGetSQLVwInfo()->rkGetColumns().size(), 4u);
        auto F = [&](JnObj* p) { return std::string(gen.pkGetGenFld(p)->pszImplName()); };
        // Spells out the whole declaration of a character column. Usage, length, column name and
        // correlation are the parts that change between the fields and the cases.
        auto Decl = [&](JnObj* p, const char* pszUsage, int iLength, const std::string& strColumn) {
            return "var.addField(\"" + F(p) + "\", new RyCharFld(" + pszUsage + ", " + std::to_string(iLength) +
                   ", 'c', \"" + strColumn + "\", false, false, false, " + c.pszCorrelation +
                   ", M_RyApp, false, \"\"));";
        };
        for (const std::string& str :
             {Decl(pRegion, "RyField.VIEW_KEY", 4, "REGION"), Decl(pCode, "RyField.VIEW_COL", 6, "CUSTOMER_CODE"),
              Decl(pOdd, "RyField.VIEW_COL", 30, c.strOdd)})
            EXPECT_EQ(iCount(strFnc, str), 1) << str << "\n" << strFnc;
        EXPECT_EQ(iCount(strFnc, "RyField.VIEW_DERIVED"), 0);
        // The numeric column has no C type of its own in the model and is declared as a long with
        // 5 digits and no decimals.
        EXPECT_EQ(iCount(strFnc, "new RyLongFld(RyField.VIEW_COL, 5, 0, 'p', \"VISITS\", " +
                                     std::string(c.pszCorrelation) + ", M_RyApp, \"\"));"),
                  1)
            << strFnc;
        // The field counts of the view: one key, four columns.
        int nKeys = 0;
        int nColumns = 0;
        for (JnObj* p : {pRegion, pCode, pOdd, pVisits}) {
            gen.CountViewKeys(gen.pkGetGenFld(p), &nKeys);
            gen.CountViewColumns(gen.pkGetGenFld(p), &nColumns);
        }
        EXPECT_EQ(nKeys, 1);
        EXPECT_EQ(nColumns, 4);
        // Goes on to the next case without compiling, since the checks of the text are wanted for
        // all three.
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result =
            Compile(Src() + "/Accounts/" + c.pszFile + "_RyFnc.cs", "Accounts", c.pszFile, Src() + "/Accounts");
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strFnc;
    }
}

TEST_F(CSharpGenTest, AFunctionOfAnotherLanguageGetsItsCSharpParameterClassesWhenAsked)
{
    JnObj* pFunction = Function("Price Line", "External", "WinC", "PriceLine");
    Holds(Package("Pricing"), pFunction);
    JnObj* pField = ModelObjects::Obj("Line Price", pk_TYPE_Field);
    ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System("Numeric"));
    ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number("7"));
    ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number("2"));
    // One field under three verbs with three variables, so the only difference between them is the
    // group they belong to.
    for (auto [pVerb, pszVar] :
         {std::pair{pk_VERB_FncInputFld, "Price Input"}, std::pair{pk_VERB_FncReturnsFld, "Price Result"},
          std::pair{pk_VERB_FncLocalFld, "Price Scratch"}}) {
        JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
    }
    QuoteDiagram(pFunction);
    const std::string strFolder = Src() + "/Pricing";
    {
        // The option off: nothing, and still 1.
        RyCSharpGenerator gen(pFunction, 1);
        EXPECT_EQ(gen.fGenInterfaceClasses(), 1);
        EXPECT_FALSE(fs::exists(Src()));
    }
    WriteBuild("[Service generation options]\nCreate C# interface classes=1\n");
    // A second generator is made after the option was written; the first one belonged to the state
    // without it.
    RyCSharpGenerator gen(pFunction, 1);
    EXPECT_EQ(gen.fGenInterfaceClasses(), 1);
    EXPECT_EQ(gen.iGetErrorCount(), 0);
    const std::string strIn = ReadFileBytes(strFolder + "/PriceLine_RyIn.cs");
    const std::string strOut = ReadFileBytes(strFolder + "/PriceLine_RyOut.cs");
    EXPECT_EQ(iCount(strIn, "public sealed class PriceLine_RyIn : RyVariableGroupX\n"), 1) << strIn;
    EXPECT_EQ(iCount(strIn, "namespace Pricing{\n"), 1) << strIn;
    EXPECT_NE(strIn.find("Price Input"), std::string::npos);
    EXPECT_NE(strOut.find("Price Result"), std::string::npos) << "the Returns stand in the output group";
    // A search that finds nothing gives npos, so two misses add up to twice npos, with the wrap
    // that unsigned numbers allow. A hit in either file changes the sum.
    EXPECT_EQ(strIn.find("Price Scratch") + strOut.find("Price Scratch"), 2 * std::string::npos) << "no local";
    // Only the two files.
    size_t nFiles = 0;
    // Adds 1 for a file and 0 for a folder, so the package's folder is not counted. No function
    // file may appear, as the function is not a C# one.
    for (const auto& entry : fs::recursive_directory_iterator(Src())) nFiles += entry.is_regular_file();
    EXPECT_EQ(nFiles, 2u);
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result =
        CheckCSharpSyntax({strFolder + "/PriceLine_RyIn.cs", strFolder + "/PriceLine_RyOut.cs"});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strIn << strOut;
}

TEST_F(CSharpGenTest, AFailedGenerationStaysFailedAndWritesNoInterfaceClasses)
{
    // Without a diagram the function's own generation counts an error.
    WriteBuild("[Service generation options]\nCreate C# interface classes=1\n");
    JnObj* pFunction = Function("Price Line", "External", "WinC", "PriceLine");
    Holds(Package("Pricing"), pFunction);
    {
        // Writing the parameter classes needs the variables but not the statements, so this step
        // succeeds for a function without a diagram.
        RyCSharpGenerator gen(pFunction, 1);
        EXPECT_EQ(gen.fGenInterfaceClasses(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0) << "the interface classes alone succeed";
    }
    // The driver writes none for a function its own generator failed: they would take the
    // names of another function's files.
    fs::remove(Src() + "/Pricing/PriceLine_RyIn.cs");
    // The option for the interface classes is still on. It is the failure of the function's own
    // generation that keeps the driver from going on to them.
    EXPECT_EQ(GenerateFunction(pFunction), 0);
    EXPECT_FALSE(fs::exists(Src() + "/Pricing/PriceLine_RyIn.cs"));
}

TEST_F(CSharpGenTest, ACallRunsTheCalledFunctionThroughTheCallManagerOrTheDatabaseManager)
{
    // Gives the package and location for functions that no package holds. Tax Quote and Store
    // Quote below have none, Price Quote has Orders.
    WriteBuild("[CSharp build]\nDefaultLocation=Here\nDefaultPackage=Loose\n[Java build]\nPackage=Loose\n");
    JnObj* pFunction = Function("Quote Order", "External", "C#", "QuoteOrder");
    QuoteDiagram(pFunction);
    JnObj* pHeld = Function("Price Quote", "External", "C#", "PriceQuote");
    Holds(Package("Orders"), pHeld);
    JnObj* pLoose = Function("Tax Quote", "Internal", "C#", "TaxQuote");
    JnObj* pDb = Function("Store Quote", "Database", "ODBC", "StoreQuote");
    RyCSharpGenerator gen(pFunction, 0);
    // The call is written on behalf of some statement, and a plain block of the calling function
    // is enough for that here. It is not part of the saved diagram, so the test owns it.
    std::unique_ptr<JnADBlock> pCall(JnADBlock::pkNewBlock(BLK_COMMENT, 1, nullptr, pFunction, nullptr, 0, pFunction));
    ASSERT_TRUE(gen.fOpenGenFile(RyString("Calls"), "cs", "C#", "Calls", "Src", nullptr));
    // The three go through the same method, which chooses by the called function's type: the call
    // manager for the external and the internal one, the database manager for the stored
    // procedure.
    for (JnObj* p : {pHeld, pLoose, pDb}) EXPECT_EQ(gen.pkGetGenFnc(p)->GenCall(8, pCall.get(), p), 1);
    gen.Write("\n");
    ASSERT_TRUE(gen.CloseOutput());
    const std::string str = ReadFileBytes(Src() + "/Calls/Calls.cs");
    // The call manager gets both parameter groups, the class, the type, the language and the
    // location. The held function has its own package and no location; the loose one takes "Loose"
    // and "Here" from the options. The database call needs neither a null check nor a run of its
    // own.
    for (const char* psz :
         {"        {\n            ryrun = getCallMgr().getRyRunnable(fnc, "
          "getRyVariableGroupX(\"Orders.PriceQuote_RyIn\"), "
          "getRyVariableGroupX(\"Orders.PriceQuote_RyOut\"), \"Orders.PriceQuote_RyFnc\", \"External\", \"C#\", \"\" "
          ");\n"
          "            if(ryrun != null)\n            {\n                ryrun.RyRun();\n            }\n        }",
          "getRyVariableGroupX(\"Loose.TaxQuote_RyOut\"), \"Loose.TaxQuote_RyFnc\", \"Internal\", \"C#\", \"Here\" "
          ");\n",
          "        DBMgr.callStoredProcedurex(fnc, getRyVariableGroupX(\"Loose.StoreQuote_RyIn\"), "
          "getRyVariableGroupX(\"Loose.StoreQuote_RyOut\"), \"Loose.StoreQuote_RyFnc\");\n"})
        EXPECT_NE(str.find(psz), std::string::npos) << psz << "\n" << str;
}

// ---- Set, If and While. ----

// A function whose diagram assigns and compares fields of every shape: an input order, a
// local work area with a structure and an array, a second area of the same structure, and
// values and states of the quantity.

TEST_F(CSharpStatementTest, SetsAndConditionsAreMethodCallsOfTheFields)
{
    struct Case {
        int eKind;
        const char* pszText;
        std::string strCode;
    };
    const std::string Q = Expr("Order", m_pQuantity);
    const std::string P = Expr("Order", m_pPrice);
    const std::string A = Expr("Work", m_pAmount);
    const std::string N = Expr("Apart", m_pQuantity);
    const std::string C = Expr("Work", m_pCode);
    // The values are members of the function class, numbered in the order of first use.
    RyCSharpGenerator lits(m_pFunction, 0);
    auto Lit = [&](const char* pszValue) {
        RyString str;
        return std::string(
            lits.pszGetValueLiteral(pk_TYPE_Value->FindObject(pszValue, m_pQuantity, nullptr, -1, 0, 0), str, 0));
    };
    const std::string One = Lit("One");
    const std::string Two = Lit("Two");
    const std::string Nine = Lit("Nine");
    // A condition with two parts is broken after "&&", with the second part indented by 16 blanks.
    const std::string strBreak = "\n" + std::string(16, ' ');
    // The nesting of the calls carries the precedence. In the first Set the product is worked out
    // inside the argument of add, in the second the parentheses make the sum the object that
    // multiply is called on. The state "In Range" becomes a comparison with its lower and its
    // upper value, and a state without values is taken as true, or as not true when negated.
    const Case cases[] = {
        {BLK_ASSIGNMENT, "Work<Amount> = Order<Unit Price> + Work<Amount> * Order<Unit Price>",
         A + ".assign(" + P + ".add((" + A + ".multiply(" + P + "))));\n"},
        {BLK_ASSIGNMENT, "Work<Amount> = (Order<Unit Price> + Work<Amount>) * Order<Unit Price>",
         A + ".assign(((" + P + ".add(" + A + "))).multiply(" + P + "));\n"},
        {BLK_ASSIGNMENT, "Work<Amount> ROUND= Order<Unit Price> * Work<Amount>",
         A + ".round(" + P + ".multiply(" + A + "));\n"},
        {BLK_CONDITION, "Order<Quantity> == <Quantity.One> AND Apart<Quantity> == <Quantity.Two>",
         "if( (" + Q + ".isEqual(" + One + ")) && (" + N + ".isEqual(" + Two + ")) )\n"},
        {BLK_CONDITION, "NOT Order<Quantity> == <Quantity.One>", "if( !(" + Q + ".isEqual(" + One + ")) )\n"},
        {BLK_WHILE, "Order<Quantity> IS <Quantity.In Range>",
         "while( ((" + Q + ".isGreaterThanOrEqual(" + One + ") && " + strBreak + Q + ".isLessThanOrEqual(" + Nine +
             "))) )\n"},
        {BLK_CONDITION, "Order<Quantity> IS <Quantity.Unknown>", "if( ( true /* Undefined State */ ) )\n"},
        {BLK_CONDITION, "Order<Quantity> IS NOT <Quantity.Unknown>", "if( !( true /* Undefined State */ ) )\n"},
        // Structures field by field, whole variables by the fields both hold.
        {BLK_ASSIGNMENT, "Work<Address> = Other<Address>", Expr("Work", m_pAddress) + ".getAsRyCharFldField("},
        {BLK_CONDITION, "Work != Apart", "if( true /* No common fields found */ )\n"},
        {BLK_ASSIGNMENT, "Work = Other", C.substr(0, C.find('.')) + "."},
    };
    {
        Diagram d(m_pFunction);
        // All statements go into one diagram, so a statement that disturbed the numbering or the
        // blocks of its neighbours would show.
        for (const Case& c : cases) d.Statement(c.eKind, c.pszText);
        ASSERT_TRUE(d.Save());
    }
    int iErrors = -1;
    ASSERT_EQ(Generate(m_pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strFile = Folder() + "/Stmts_RyFnc.cs";
    const std::string strSource = ReadFileBytes(strFile);
    // Each statement's code on a line of its own in the entry method.
    for (const Case& c : cases)
        EXPECT_NE(strSource.find("\n        " + c.strCode), std::string::npos) << c.pszText << "\n" << c.strCode;
    // The shared field of Work and Other: one assignment of each.
    EXPECT_EQ(iCount(strSource, C + ".assign(" + Expr("Other", m_pCode) + ");\n"), 1) << strSource;
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result = Compile(strFile, "Orders", "Stmts", Folder());
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// A refused Set writes nothing and a refused comparison its constant; each is logged against
// the statement and fails the run.
TEST_F(CSharpStatementTest, RefusedSetsAndComparisonsAreLoggedAndCounted)
{
    struct Case {
        int eKind;
        const char* pszText;
        const char* pszMessage;
        const char* pszCode;
    };
    // The Set that is refused leaves nothing but its comment, marked by a null pszCode. A
    // condition cannot be left out, because its block follows, so a constant takes its place.
    const Case cases[] = {
        {BLK_ASSIGNMENT, "Work<Address> = <Address.Nowhere>", "GNL1706", nullptr},
        {BLK_ASSIGNMENT, "Work<Address> = Work<Code> + Work<Code>", "GNL1711", nullptr},
        {BLK_CONDITION, "Work<Address> == <Address.Nowhere>", "GNL1712", "if( true /* ERROR in Condition */ )\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        {
            Diagram d(m_pFunction);
            d.Statement(c.eKind, c.pszText);
            ASSERT_TRUE(d.Save());
        }
        const int n = Messages(c.pszMessage);
        int iErrors = -1;
        // The run returns 1 in spite of the refusal and writes the file; the failure shows in the
        // error count alone.
        EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
        EXPECT_EQ(Messages(c.pszMessage), n + 1);
        EXPECT_GT(iErrors, 0) << "a refusal fails the run";
        const std::string strSource = ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
        // The statement's comment, then what it wrote.
        const size_t iComment = strSource.find("// Set Work<Address>") != std::string::npos
                                    ? strSource.find("// Set Work<Address>")
                                    : strSource.find(" Work<Address> ==");
        ASSERT_NE(iComment, std::string::npos) << strSource;
        const size_t iNext = strSource.find('\n', iComment) + 1;
        // Cuts out the one line after the comment, with its line feed: from iNext to just behind
        // the next line feed.
        const std::string strNext = strSource.substr(iNext, strSource.find('\n', iNext) + 1 - iNext);
        // With no code expected, the next line may hold blanks or the method's closing brace, as
        // anything else would have come from the refused Set.
        if (c.pszCode)
            EXPECT_EQ(strNext.substr(strNext.find_first_not_of(' ')), c.pszCode);
        else
            EXPECT_EQ(strNext.find_first_not_of(" }\n"), std::string::npos) << "nothing for the Set: " << strNext;
    }
}

// The assertion handler is a plain function without a place for the test's own data, so what it
// records goes into a variable outside the test. The lambda below empties it before each run.
std::vector<std::string> g_csAssertions;
void RecordCsAssertion(const char* pszSource, int iLine, const char*)
{
    g_csAssertions.push_back(std::string(pszSource) + ":" + std::to_string(iLine));
}

// Subroutines at the diagram's top become methods "RySbr_<impl><n>" of the function class,
// each Go Sub a call of the one it names (in any case) that returns when it returned; one
// inside an If is not collected, and its Go Sub writes nothing.
TEST_F(CSharpStatementTest, SubroutinesBecomeMethodsThatGoSubCallsByName)
{
    // Builds, saves and generates the diagram anew for each call and returns the source. With
    // fNested a third subroutine inside an If is added, together with a Go Sub that names it.
    auto generate = [&](bool fNested) {
        {
            Diagram d(m_pFunction);
            auto sub = [&](const char* pszName, JnADBlock* pParent, const char* pszSet) {
                JnADBlock* pSub = d.Add(BLK_SUBROUTINE, pParent);
                static_cast<JnADExitPoint*>(pSub)->rstrName() = pszName;
                d.Statement(BLK_ASSIGNMENT, pszSet, pSub);
            };
            auto goSub = [&](const char* pszName) {
                JnADBlock* p = d.Add(BLK_INSTRUCTION);
                JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
                // The operation is turned into a Go Sub by its code, and it finds its subroutine
                // through the parameter, which refers to the block by name.
                pOperation->SetCode(1506);
                auto* pParameter = new JnADParameter;
                // The parameter gets its owner, the function and the block, before the reference
                // is set. It is then handed to the operation, and the test does not delete it.
                pParameter->SetOwner(m_pFunction, p, nullptr);
                pParameter->SetBlockReference(pszName, m_pFunction, 0);
                pOperation->AddParameter(pParameter);
            };
            // The Go Sub stands before the subroutine it names and differs from it in case. The
            // generator must therefore know the subroutines before it writes the first statement.
            goSub("round amount");
            if (fNested) goSub("Hidden");
            sub("Keep Code", nullptr, "Work<Code> = Order<Code>");
            sub("Round Amount", nullptr, "Work<Amount> ROUND= Order<Unit Price> * Work<Amount>");
            if (fNested)
                sub("Hidden", d.Statement(BLK_CONDITION, "Order<Code> == Work<Code>"), "Other<Code> = Work<Code>");
            EXPECT_TRUE(d.Save());
        }
        g_csAssertions.clear();
        // The old handler is kept and put back right after the run, so that assertions elsewhere
        // in the test are reported in the usual way.
        RyAssertHandler pfnOld = RySetAssertHandler(RecordCsAssertion);
        Generate(m_pFunction);
        RySetAssertHandler(pfnOld);
        return ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
    };
    const std::string strNested = generate(true);
    // One assertion and no more: the Go Sub to the hidden subroutine raises it, while the one to
    // "Round Amount" is resolved.
    EXPECT_EQ(g_csAssertions, std::vector<std::string>{"SRC\\GEN\\CSharpGen\\CSharpsub:190"});
    EXPECT_EQ(strNested.find("RySbr_Stmts3"), std::string::npos);
    // There are two Go Subs in this diagram but one call in the source, so the unresolved one left
    // not even an empty call behind.
    EXPECT_EQ(iCount(strNested, "();\n        if(hasReturned())\n            return;\n"), 1) << strNested;

    const std::string strSource = generate(false);
    EXPECT_EQ(g_csAssertions, std::vector<std::string>{});
    // The method's number follows the order in which the subroutines stand in the diagram, not the
    // order of the calls. Round Amount is called first but stands second, hence "RySbr_Stmts2".
    EXPECT_NE(strSource.find("        fnc.RySbr_Stmts2();\n        if(hasReturned())\n            return;\n"),
              std::string::npos)
        << strSource;
    const size_t iFirst = strSource.find("    internal void RySbr_Stmts1()\n    {\n");
    const size_t iSecond = strSource.find("    internal void RySbr_Stmts2()\n    {\n");
    ASSERT_NE(iFirst, std::string::npos) << strSource;
    ASSERT_NE(iSecond, std::string::npos) << strSource;
    EXPECT_LT(iFirst, iSecond);
    // Each body once, in its method.
    const std::string strRound = Expr("Work", m_pAmount) + ".round(";
    EXPECT_EQ(iCount(strSource, strRound), 1) << strSource;
    // The rounding must lie behind the head of the second method, which shows that the body went
    // there and was not also written in the entry method, where the call stands.
    EXPECT_GT(strSource.find(strRound), iSecond);
    EXPECT_EQ(iCount(strSource, Expr("Work", m_pCode) + ".assign("), 1);
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result = Compile(Folder() + "/Stmts_RyFnc.cs", "Orders", "Stmts", Folder());
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// ---- Instructions. ----

// The statement function with a local Lines of three occurrences and a value whose text holds
// a line break and a quote.

TEST_F(CSharpInstructionTest, InstructionsWriteTheirCodeEachFollowedByAnEmptyLine)
{
    const std::string C = Expr("Work", m_pCode);
    const std::string Q = Expr("Order", m_pQuantity);
    const std::string N = Expr("Apart", m_pQuantity);
    const std::string OC = Expr("Order", m_pCode);
    const std::string strUnreachable = "        if(true) return; /* solves unreachable code compilation errors */\n\n";
    struct Case {
        const char* pszWhat;
        int iCode;
        std::vector<Param> params;
        std::string strCode;
    };
    // The order of the parameters is that of the statement. A cast names the target first, whereas
    // the name and the value's text name the source first and the target second. The substring
    // takes target, source, length and start. The occurrence counts from 1 in the model and from 0
    // in the array, hence the "- 1".
    const Case cases[] = {
        {"a return", 1501, {}, "        setReturn();\n" + strUnreachable},
        {"a terminate", 1505, {}, "        setTerminate();\n" + strUnreachable},
        {"an exit of the panel", 2505, {}, "        exitPanel();\n" + strUnreachable},
        {"a return from a subroutine", 2504, {}, "        if(true)return;\n\n"},
        {"a cast", 1602, {{"Work", m_pCode}, {"Order", m_pQuantity}}, "        " + C + ".castFrom(" + Q + ");\n\n"},
        {"a substring in the statement's order",
         1603,
         {{"Work", m_pCode}, {"Order", m_pCode}, {"Order", m_pQuantity}, {"Apart", m_pQuantity}},
         "        " + C + ".substring(" + OC + " /*From*/, " + Q + " /*Length*/, " + N + " /*Start*/);\n\n"},
        {"a notification", 2567, {{"Work", m_pCode}}, "        RyAppAPI.Notify(" + C + ");\n\n"},
        {"the name of a field",
         1601,
         {{nullptr, m_pCode}, {"Work", m_pCode}},
         "        " + C + ".fromString(\"Code\");\n\n"},
        // The carriage return dropped, the line feed kept as its escape.
        {"a value's text",
         1613,
         {{nullptr, m_pLined}, {"Work", m_pCode}},
         "        " + C + ".fromString(\"one\\ntwo \\\"2\\\"\");\n\n"},
        {"a field's text: none",
         1613,
         {{nullptr, m_pCode}, {"Work", m_pCode}},
         "        " + C + ".fromString(\"\");\n\n"},
        {"an occurrence from a whole number",
         1612,
         {{"Lines", nullptr}, {"Order", m_pQuantity}},
         "        v." + Counter(m_pFunction, "Lines") + " = (" + Q + ".toRyIntFld().Value - 1);\n\n"},
        {"an occurrence of a single variable: nothing", 1612, {{"Work", nullptr}, {"Order", m_pQuantity}}, ""},
        {"the help", 2554, {}, "        RyHelpAPI.OpenHelp();\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int nHelp = Messages("Help text generation");
        int iErrors = -1;
        const std::string strSource = Instruction(c.iCode, c.params, &iErrors);
        EXPECT_EQ(iErrors, 0);
        // The case that writes no code has nothing to look for. It is still checked for errors and
        // compiled, so stray text would be noticed there.
        if (!c.strCode.empty()) {
            EXPECT_NE(strSource.find("\n" + c.strCode), std::string::npos) << strSource;
        }
        // The help instruction logs one message about help text while it writes its call. For the
        // other instructions the count must not move.
        EXPECT_EQ(Messages("Help text generation"), nHelp + (c.iCode == 2554 ? 1 : 0));
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result = Compile(Folder() + "/Stmts_RyFnc.cs", "Orders", "Stmts", Folder());
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
    // An operation the generator does not know: the empty line alone.
    RyCSharpGenerator gen(m_pFunction, 0);
    // This block is made by hand and never saved, so that a code the generator does not know can
    // be passed to it directly.
    std::unique_ptr<JnADBlock> pBlock(
        JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    static_cast<JnADInstruction*>(pBlock.get())->pkGetOperation(1, 0)->SetCode(9999);
    ASSERT_TRUE(gen.fOpenGenFile(RyString("Unknown"), "cs", "C#", "Unknown", "Src", nullptr));
    gen.Write("x\n");
    int fOpens = -1;
    // An unknown operation is no failure: the result is 1, and the flag says that no block was
    // opened that a caller would have to close. The markers x and y written around the call show
    // that a single empty line came between them.
    EXPECT_EQ(gen.fGenInstruction(8, pBlock.get(), &fOpens), 1);
    EXPECT_EQ(fOpens, 0);
    gen.Write("y");
    ASSERT_TRUE(gen.CloseOutput());
    EXPECT_NE(ReadFileBytes(Src() + "/Unknown/Unknown.cs").find("x\n\ny"), std::string::npos);
    // A null block is the one input that gives 0.
    EXPECT_EQ(gen.fGenInstruction(8, nullptr, &fOpens), 0);
}

// Casts that cannot be and an occurrence from a field with decimals are logged against the
// statement, write nothing and fail the run.
TEST_F(CSharpInstructionTest, RefusedInstructionsAreLoggedCountedAndWriteNothing)
{
    struct Case {
        const char* pszWhat;
        int iCode;
        std::vector<Param> params;
        const char* pszMessage;
    };
    const Case cases[] = {
        {"an occurrence from a decimal field", 1612, {{"Lines", nullptr}, {"Order", m_pPrice}}, "BLD1721"},
        {"a cast of an array to a single field", 1602, {{"Work", m_pCode}, {"Work", m_pTen}}, "GNL1707"},
        {"a cast of a structure from a field", 1602, {{"Work", m_pAddress}, {"Work", m_pCode}}, "GNL1708"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int n = Messages(c.pszMessage);
        // Starts at 0 here, unlike the -1 in other tests: the check below wants more than 0, so a
        // count that was never set fails it.
        int iErrors = 0;
        const std::string strSource = Instruction(c.iCode, c.params, &iErrors);
        EXPECT_GT(iErrors, 0) << "a refused statement fails the run";
        EXPECT_EQ(Messages(c.pszMessage), n + 1);
        // Neither a cast nor a change of the occurrence counter may be left in the source. Both
        // searches run for every case, although each concerns one kind of instruction.
        EXPECT_EQ(strSource.find("castFrom"), std::string::npos);
        EXPECT_EQ(strSource.find("v." + Counter(m_pFunction, "Lines") + " = "), std::string::npos);
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result = Compile(Folder() + "/Stmts_RyFnc.cs", "Orders", "Stmts", Folder());
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
}

// ---- Calls. ----

// Calls of Price Line (WinC), whose Input variables are Lines (10 occurrences: Quantity, and
// Code passed back), Items (5 occurrences: Amount passed back), Steps (the array Ten Steps
// passed back) and Head (Code), and of Quote Line (C#, in Client) with the Input Line In
// (Quantity, and Amount passed back); the caller has Batch of 5 occurrences.
// The call block: the arguments assigned into the called function's input group, the run,
// the dual parameters assigned back, in a try block whose catch and finally parts give the
// call back to the call manager.
TEST_F(CSharpCallTest, ACallIsABlockWithItsArgumentsMappedInAndBack)
{
    // Quote Line's parameter classes written by the caller too, to compile with.
    WriteBuild("[CSharp build]\nGenParmInterfaces=1\n");
    // Two calls of the same function, the first with two bound parameters and the second with
    // none. The block around a call has to be complete in both.
    const std::string strSource = Called(
        {{m_pQuoteLine, {{"Line In", m_pQuantity, "Order", m_pQuantity}, {"Line In", m_pAmount, "Work", m_pAmount}}},
         {m_pQuoteLine, {}}});
    const std::string strIn = "getRyVariableGroupX(\"Client.QuoteLine_RyIn\")";
    const std::string strBlock = "        {\n"
                                 "            RyRunnable ryrun = null;\n"
                                 "            try\n"
                                 "            {\n";
    const std::string strTail =
        "            }\n"
        "            catch (System.Exception exception)\n"
        "            {\n"
        "                if(ryrun != null)\n"
        "                {   getCallMgr().setFailedFunctinCall(ryrun);\n"
        "                }\n"
        "                M_RyApp.logx(RyLog.ERROR, M_RyApp.getResourceString2(\"MSG_ErorInInvocationofFunction\"), "
        "new System.Object[] { \"Orders\",\"QuoteLine\",exception.Message});\n"
        "                if (M_RyApp.LogStackTrace)\n"
        "                    M_RyApp.logx(RyLog.ERROR, exception.StackTrace);\n"
        "            }\n"
        "            finally\n"
        "            {\n"
        "                if(ryrun != null)\n"
        "                {\n"
        "                    ryrun.RyPostRun();\n"
        "                }\n"
        "            }\n"
        "        }\n";
    // The start and the end of the block are compared as whole texts and counted. A call without
    // arguments gets the same try, catch and finally as one with them, and ryrun is declared
    // afresh in each block.
    EXPECT_EQ(iCount(strSource, strBlock), 2) << strSource;
    EXPECT_EQ(iCount(strSource, strTail), 2) << strSource;
    const size_t iRun = strSource.find("ryrun = getCallMgr().getRyRunnable(");
    const size_t iIn = strSource.find(strIn + ".getVariable(");
    ASSERT_NE(iRun, std::string::npos) << strSource;
    ASSERT_NE(iIn, std::string::npos) << strSource;
    // Fixes the order inside the first block: the block opens, the arguments are assigned into the
    // input group, then the call manager is asked to run. An argument assigned later would not
    // reach the called function.
    EXPECT_LT(strSource.find(strBlock), iIn);
    EXPECT_LT(iIn, iRun);
    // The dual Amount comes back after the run, into Work.
    const std::string strBack = Expr("Work", m_pAmount) + ".assign(" + strIn;
    EXPECT_GT(strSource.find(strBack), iRun) << strSource;
    // Quantity is passed in but not back, and the second call binds nothing, so one assignment
    // back is all there may be.
    EXPECT_EQ(iCount(strSource, strBack), 1) << strSource;
    // A called function without a panel gives back no groups.
    EXPECT_EQ(strSource.find("removeParmVarFromFunction"), std::string::npos);
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result = CompileWith({{m_pQuoteLine, "QuoteLine"}});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

TEST_F(CSharpCallTest, ArraysAreMappedInLoopsWithBoundsAndTheirOccurrencesReported)
{
    struct Case {
        const char* pszWhat;
        std::vector<Binding> bindings;
        const char* pszMessage;
        // In this order.
        std::vector<std::string> parts;
    };
    const std::string strBatch = Counter(m_pFunction, "Batch");
    const std::string strLines = Counter(m_pPriceLine, "Lines");
    // The loop runs over the 10 occurrences of the parameter, while the caller's Batch has 5. So
    // for imx_0 from 0 to 4 the counter of Batch is moved along and its field is passed; from 5 to
    // 9 the else part is used. The counter is saved before the loop and restored after it, as the
    // caller's own position must not change.
    const Case cases[] = {
        {"a 10-occurrence parameter from a 5-occurrence argument",
         {{"Lines", m_pQuantity, "Batch", m_pQuantity}},
         "BLD1715",
         {"v." + strBatch + "_save = v." + strBatch + ";\n",
          "                for(int imx_0=0; imx_0<10; imx_0++)\n                {\n"
          "                    v." +
              strLines + " = imx_0;\n",
          "                    if( imx_0 < 5 )\n                    {\n                        v." + strBatch +
              " = imx_0;\n                    }\n                    if( imx_0 < 5 )\n                    {\n",
          "                    }\n                    else\n                    {\n",
          "v." + strBatch + " = v." + strBatch + "_save;\n"}},
        {"a literal into a single parameter",
         {{"Head", m_pCode, nullptr, m_pBlank}},
         nullptr,
         {"            " + CalledExpr(m_pPriceLine, "Head", m_pCode) + ".assign(m_ryvalfld_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int n = c.pszMessage ? Messages(c.pszMessage) : 0;
        int iErrors = -1;
        const std::string strSource = Called({{m_pPriceLine, c.bindings}}, &iErrors);
        // The differing numbers of occurrences are reported with BLD1715 but are no error, so the
        // call is generated and compiled.
        EXPECT_EQ(iErrors, 0);
        if (c.pszMessage) {
            EXPECT_EQ(Messages(c.pszMessage), n + 1);
        }
        size_t iAt = 0;
        // Each part is searched from the end of the one before, which checks the order as well as
        // the presence. The loop stops at the first miss, because adding a length to npos would
        // wrap round and start the next search near the beginning.
        for (const std::string& str : c.parts) {
            iAt = strSource.find(str, iAt);
            EXPECT_NE(iAt, std::string::npos) << str << "\n" << strSource;
            if (iAt == std::string::npos) break;
            iAt += str.size();
        }
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result = CompileWith({{m_pPriceLine, "PriceLn"}});
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
}

// A binding side without its parameter interface variable is reported twice, into the file
// and against the statement, and counts; a literal needs none. A dual array parameter bound
// to a single field is not assigned back.
TEST_F(CSharpCallTest, ASideWithoutItsInterfaceVariableIsReportedTwice)
{
    RyCSharpGenerator gen(m_pFunction, 0);
    std::unique_ptr<JnADBlock> pCall(
        JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    static_cast<JnADFunctionCall*>(pCall.get())->SetBaseCalled(m_pPriceLine);
    // The mapping writes into the generator's current file, so one has to be open before it is
    // used on its own, outside a run.
    ASSERT_TRUE(gen.fOpenGenFile(RyString("Missing"), "cs", "C#", "Missing", "Src", nullptr));
    RyCSharpParmMapManager mapping(&gen, gen.pkGetGenFnc(m_pPriceLine), static_cast<JnADFunctionCall*>(pCall.get()), 8);
    JnADToken token;
    const int n = Messages("GNL1855");
    // Gives 0 when the side has no variable. The message is counted twice, once for the file and
    // once for the statement, but the error just once, as the check of the error count below
    // shows.
    EXPECT_EQ(mapping.CheckParmVariable(nullptr, m_pCode, &token, 1), 0);
    EXPECT_EQ(Messages("GNL1855"), n + 2);
    // With a variable present the check gives 1 and logs nothing more.
    EXPECT_EQ(mapping.CheckParmVariable(Var(m_pFunction, "Work"), m_pCode, &token, 0), 1);
    EXPECT_EQ(Messages("GNL1855"), n + 2);
    EXPECT_EQ(gen.iGetErrorCount(), 1);
    // A dual array parameter bound to a single field is not mapped back, with a warning.
    JnADParameter to, from;
    // Builds a binding by hand: Steps with its array of ten is the parameter and the single Amount
    // the argument. Neither is part of a saved call.
    to.SetToken(&Var(m_pPriceLine, "Steps")->rKey(), m_pTen, nullptr, nullptr);
    from.SetToken(&Var(m_pFunction, "Work")->rKey(), m_pAmount, nullptr, nullptr);
    to.SetOwner(m_pPriceLine, pCall.get(), nullptr);
    from.SetOwner(m_pFunction, pCall.get(), nullptr);
    JnParmMap entry(&to, 1, &from, JnParmMap::kSingleArgument, 1, 1, 0);
    const int nBack = Messages("GNL1780");
    // The marker lets the text that MapOut writes be cut out afterwards, apart from the message
    // that the first half of the test left in the same file.
    gen.Write("back:\n");
    mapping.MapOut(&entry);
    gen.Write("end\n");
    EXPECT_EQ(Messages("GNL1780"), nBack + 1);
    EXPECT_EQ(gen.iGetErrorCount(), 1) << "a warning";
    ASSERT_TRUE(gen.CloseOutput());
    const std::string strFile = ReadFileBytes(Src() + "/Missing/Missing.cs");
    EXPECT_NE(strFile.find("E-GNL-1855: Parameter interface variable is missing from field. Field 'Code' function "
                           "'Price Line'."),
              std::string::npos)
        << strFile;
    const std::string strBack = strFile.substr(strFile.find("back:\n"));
    // The warning is written into the source where the assignment would have stood, so a reader of
    // the generated file learns why nothing comes back.
    EXPECT_NE(strBack.find("W-GNL-1780"), std::string::npos) << strBack;
    EXPECT_EQ(strBack.find(".assign("), std::string::npos) << strBack;
}

// The header names the called functions in the order of their first call, with their
// declaration and number inside the comment; a Meta callee and a function without calls
// write none.
TEST_F(CSharpCallTest, TheHeaderNamesTheCalledFunctionsInTheOrderOfTheirFirstCall)
{
    JnObj* pMeta = Function("Meta Step", "Meta", "C#", "MetaStep");
    const std::string strSource = Called({{m_pQuoteLine, {}}, {m_pPriceLine, {}}, {m_pQuoteLine, {}}, {pMeta, {}}});
    // The text stands inside a block comment, and the end of the inner comment is written as "* /"
    // with a blank, so that it does not close the outer one. The misspelt key is part of the
    // expected text.
    const std::string strQuote = "/*\n@CALLED_FUNCTION=Quote Line\n@CALLED_IMPLEMENTAION_NAME=QuoteLine\n"
                                 "@CALLED_TYPE=INTERNAL\nRY_INTERNAL_FNC QuoteLine( RyFncParameter p_parameter); "
                                 "/* Declare the internal function * /\n#define RY_RTDI_QuoteLine 1\n*/\n";
    const size_t iQuote = strSource.find(strQuote);
    ASSERT_NE(iQuote, std::string::npos) << strSource;
    EXPECT_GT(iQuote, strSource.find("namespace Orders{"));
    EXPECT_LT(iQuote, strSource.find("public sealed class"));
    EXPECT_NE(strSource.find("@CALLED_IMPLEMENTAION_NAME=PriceLn\n", iQuote), std::string::npos);
    EXPECT_NE(strSource.find("#define RY_RTDI_PriceLn 2\n*/\n", iQuote), std::string::npos);
    // Four calls are in the diagram: Quote Line twice, Price Line once and the Meta function once.
    // The header lists a function once, so there are two entries, while three call blocks are
    // written, one for each call that is not to the Meta function.
    EXPECT_EQ(iCount(strSource, "@CALLED_FUNCTION="), 2);
    EXPECT_EQ(iCount(strSource, "RyRunnable ryrun = null;"), 3);
    EXPECT_EQ(strSource.find("MetaStep"), std::string::npos) << strSource;

    const std::string strNone = Called({});
    EXPECT_EQ(strNone.find("@CALLED_FUNCTION="), std::string::npos);
    if (!fHaveCSharpCompiler()) return;
    // Generates again before compiling: the last run above had no calls, and its file would leave
    // nothing of interest to the compiler. The Meta call is left out this time.
    Called({{m_pQuoteLine, {}}, {m_pPriceLine, {}}, {m_pQuoteLine, {}}});
    const CSharpSyntaxResult result = CompileWith({{m_pPriceLine, "PriceLn"}});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// The caller writes the parameter classes of a called function of another language, once
// however often it is called; of a C# function only with "GenParmInterfaces".
// The called function's parameter classes are its own: in one run, the C# caller and the
// called C++ function's interface classes write them in either order, without either
// refusing the other's file, and a second caller leaves them as they are.
TEST_F(CSharpCallTest, ACallerAndTheCalledFunctionsInterfaceClassesShareTheirFilesInOneRun)
{
    WriteBuild("[Service generation options]\nCreate C# interface classes=1\n");
    const std::string strIn = FolderOf(m_pPriceLine) + "/PriceLn_RyIn.cs";
    // Runs both orders, since whichever comes second finds the files already there and has to
    // accept them as its own.
    for (int fCallerFirst : {1, 0}) {
        SCOPED_TRACE(fCallerFirst);
        // A new run forgets which files were written before, and the folder is emptied to match,
        // so the second order does not start with files from the first.
        JnGnrNewRun();
        fs::remove_all(Src());
        {
            Diagram d(m_pFunction);
            AddCall(d, {m_pPriceLine, {}});
            EXPECT_TRUE(d.Save());
        }
        auto interfaces = [&]() {
            RyCSharpGenerator gen(m_pPriceLine, 1);
            EXPECT_EQ(gen.fGenInterfaceClasses(), 1);
            EXPECT_EQ(gen.iGetErrorCount(), 0);
        };
        if (!fCallerFirst) interfaces();
        int iErrors = -1;
        EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
        EXPECT_EQ(iErrors, 0);
        if (fCallerFirst) interfaces();
        // The total is compared with 0 and not with an earlier count, so this also covers what the
        // first order may have logged.
        EXPECT_EQ(Messages("has that name"), 0);
        EXPECT_NE(ReadFileBytes(strIn).find("class PriceLn_RyIn"), std::string::npos);
    }
    // The caller again in the same run: the classes stay, not refused.
    WriteFileBytes(strIn, ReadFileBytes(strIn) + "// kept\n");
    int iErrors = -1;
    EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    EXPECT_NE(ReadFileBytes(strIn).find("// kept\n"), std::string::npos);
}

TEST_F(CSharpCallTest, TheCallerWritesTheParameterClassesOfItsCalledFunctions)
{
    for (int iOption : {0, 1}) {
        SCOPED_TRACE(iOption);
        WriteBuild("[CSharp build]\nGenParmInterfaces=" + std::to_string(iOption) + "\n");
        fs::remove_all(Src());
        // Price Line is called three times and Quote Line once, with a call of the other in
        // between, so that a repeated call is met both at once and later.
        Called({{m_pPriceLine, {}}, {m_pQuoteLine, {}}, {m_pPriceLine, {}}, {m_pPriceLine, {}}});
        for (const char* pszGroup : {"_RyIn.cs", "_RyOut.cs"}) {
            EXPECT_TRUE(fs::exists(FolderOf(m_pPriceLine) + "/PriceLn" + pszGroup));
            // Price Line is written in another language, so its C# classes appear with either
            // setting. Those of Quote Line appear with the option alone, as a C# function writes
            // its own when it is generated.
            EXPECT_EQ(fs::exists(FolderOf(m_pQuoteLine) + "/QuoteLine" + pszGroup), iOption == 1);
        }
        // The caller's own names came back: its files still name it.
        const std::string strIn = ReadFileBytes(Folder() + "/Stmts_RyIn.cs");
        EXPECT_NE(strIn.find("class Stmts_RyIn"), std::string::npos) << strIn;
        const std::string strPrice = ReadFileBytes(FolderOf(m_pPriceLine) + "/PriceLn_RyIn.cs");
        EXPECT_NE(strPrice.find("class PriceLn_RyIn"), std::string::npos) << strPrice;
        if (!fHaveCSharpCompiler()) continue;
        // Hands the compiler the classes that exist with the current setting. Without the option
        // there are none for Quote Line, so naming it would ask for files that were not written.
        const CSharpSyntaxResult result = iOption
                                              ? CompileWith({{m_pPriceLine, "PriceLn"}, {m_pQuoteLine, "QuoteLine"}})
                                              : CompileWith({{m_pPriceLine, "PriceLn"}});
        EXPECT_TRUE(result.ok()) << result.strOutput;
    }
}
