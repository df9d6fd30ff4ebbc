// The EJB connector of a package of the open model, generated through the driver: the
// package check and its messages, the files from the templates, javac on the Java files
// against the stub run time and the EJB API, xmllint and our checker on the descriptors.
#include "program/tests/csharpgenfixture.h"

#include "program/gen/base/gensub.h"
#include "program/gen/genjavapkg/ryjavaconnfile.h"
#include "program/gen/genjavapkg/ryjavaconngen.h"
#include "program/gen/javagen/ryjavagenerator.h"

#include "platform/ryutil/ryprogdir.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "testsupport/commandoutput.h"
#include "winbase/error/errstore.h"

#include <map>
#include <regex>
#include <iostream>
#include <set>

namespace {
constexpr const char* kEjbJar = "/usr/share/java/geronimo-ejb-3.2-spec.jar";
constexpr const char* kJavaLib = "/usr/share/java/";
// What Jasper's JspC needs to translate a page, and the servlet to compile.
constexpr const char* kJasperJars[] = {"tomcat9-jasper.jar",    "tomcat9-servlet-api.jar",
                                       "tomcat9-jsp-api.jar",   "tomcat9-el-api.jar",
                                       "tomcat9-juli.jar",      "tomcat9-api.jar",
                                       "tomcat9-util.jar",      "tomcat9-util-scan.jar",
                                       "tomcat9-jasper-el.jar", "ant.jar"};
bool fHasJasper()
{
    return fs::exists(std::string(kJavaLib) + "tomcat9-jasper.jar") && fs::exists(std::string(kJavaLib) + "ant.jar");
}

// Our checker of a descriptor: the elements of the tag, each holding a name element whose
// texts must be unique; the names in order, or the fault.
std::string CheckNames(const std::string& strXml, const std::string& strTag, const std::string& strName,
                       std::vector<std::string>& names)
{
    names.clear();
    std::set<std::string> seen;
    const std::regex element("<" + strTag + ">([\\s\\S]*?)</" + strTag + ">");
    const std::regex name("<" + strName + ">([^<]*)</" + strName + ">");
    for (auto it = std::sregex_iterator(strXml.begin(), strXml.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string strBody = (*it)[1];
        std::smatch m;
        if (!std::regex_search(strBody, m, name)) return strTag + " without " + strName;
        if (!seen.insert(m[1]).second) return strName + " twice: " + std::string(m[1]);
        names.push_back(m[1]);
    }
    return "";
}
} // namespace

class JavaConnTest : public CSharpGenTest {
protected:
    void SetUp() override
    {
        CSharpGenTest::SetUp();
        if (HasFatalFailure()) return;
        WriteConnBuild("");
        ClearJavaNameMap();
        m_pManager = RyCMObjectBase::GetAppManager();
        ASSERT_TRUE(m_pManager);
    }
    void TearDown() override
    {
        ClearJavaNameMap();
        RySetProgramDir(nullptr);
        CSharpGenTest::TearDown();
    }
    void WriteConnBuild(const std::string& strConnector)
    {
        WriteBuild("[JavaFunction]\nsourcedir=src/java\nsourceext=java\n[Java Connector Generation]\n" + strConnector);
    }
    std::string JavaSrc() const { return fs::path(m_strModel).parent_path().string() + "/src/java/Src"; }
    JnObj* Field(const char* pszName, const char* pszType, int iLength)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        if (pszType) ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        ModelObjects::Trp(pField, pk_VERB_FldImplNme, Name(sMakeJavaIdentifier(pszName).c_str()));
        return pField;
    }
    void Var(JnObj* pFnc, JnVerb* pVerb, JnObj* pField, const char* pszVar, const char* pszOccurs = nullptr)
    {
        JnTriple* t = ModelObjects::Trp(pFnc, pVerb, pField);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
        if (t && pszOccurs) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(pszOccurs));
    }
    // "Check Stock": External Java in "Orders.Client", an input item and an output stock.
    JnObj* CheckStock(const char* pszType = "External", const char* pszLanguage = "Java")
    {
        JnObj* pFunction = Function("Check Stock", pszType, pszLanguage, "CheckStock");
        Holds(Package("Client", Package("Orders")), pFunction);
        Var(pFunction, pk_VERB_FncInputFld, Field("Item Code", "Character", 8), "Item");
        Var(pFunction, pk_VERB_FncOutputFld, Field("Stock Count", "Character", 5), "Stock");
        return pFunction;
    }
    RyPackage* ConnPackage(const char* pszName, const char* pszNarrative = nullptr)
    {
        RyPackage* pPackage = m_pManager->get_newPackage(RyString(pszName), nullptr);
        EXPECT_TRUE(pPackage && pPackage->GetBaseObj());
        if (!pPackage) return nullptr;
        pPackage->CreateTriple(RyString("EJBConnector"), pk_VERB_PkgTypeSys);
        ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgFileNme,
                          ModelObjects::Obj("OrderServices", pk_TYPE_Name, pPackage->GetBaseObj()));
        if (pszNarrative) RyCMObjectBase::put_Narrative(pPackage->GetBaseObj(), RyString(pszNarrative));
        return pPackage;
    }
    RyInterface* Component(RyPackage* pPackage, const char* pszComponent, const char* pszInterface)
    {
        RyInterface* pInterface = pPackage->get_newInterface(RyString(pszInterface));
        RyComponent* pComponent = pPackage->get_newComponent(RyString(pszComponent));
        EXPECT_TRUE(pInterface && pComponent);
        if (pInterface && pComponent) pComponent->put_Interface(pInterface, 1, 0, 0, 0);
        return pInterface;
    }
    void Method(RyInterface* pInterface, const char* pszName, JnObj* pFunction, const char* pszNarrative = nullptr)
    {
        RyIntMethod* pMethod = pInterface->get_newMethod(RyString(pszName));
        ASSERT_TRUE(pMethod && pMethod->GetBaseObj());
        if (pFunction) ModelObjects::Trp(pMethod->GetBaseObj(), pk_VERB_FncImplementedByFnc, pFunction);
        if (pszNarrative) RyCMObjectBase::put_Narrative(pMethod->GetBaseObj(), RyString(pszNarrative));
    }
    // "Order Services": "StockService" with "IStockService": CheckStock by the function, and
    // ReserveStock by none.
    RyPackage* OrderServices(JnObj* pFunction, const char* pszNarrative = nullptr)
    {
        RyPackage* pPackage = ConnPackage("Order Services", pszNarrative);
        if (!pPackage) return nullptr;
        RyInterface* pInterface = Component(pPackage, "StockService", "IStockService");
        if (!pInterface) return nullptr;
        Method(pInterface, "CheckStock", pFunction, pszNarrative);
        Method(pInterface, "ReserveStock", nullptr);
        return pPackage;
    }
    int GenerateConn(RyPackage* pPackage) { return fGenerateObject(pPackage->GetBaseObj(), 0, 1); }
    std::string AllMessages()
    {
        std::string str;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            str += std::string(p->pszGetIdText()) + " " + p->pszGetText() + "\n";
            delete p;
        }
        pStore->EndIO();
        return str;
    }
    std::string Classes() { return m_dir.File("classes"); }
    // javac into the folder (the classes folder when none is given), which is on the class path.
    std::string Javac(const std::vector<std::string>& files, const std::string& strExtraPath = "",
                      std::string strOut = "")
    {
        if (strOut.empty()) strOut = Classes();
        std::string strCmd = std::string(TARN_JAVAC) + " --release 17 -encoding windows-1252 -nowarn -cp '" + strOut +
                             ":" + TARN_JAVASTUB_JAR + ":" + kEjbJar + strExtraPath + "' -d '" + strOut + "'";
        for (const std::string& str : files) strCmd += " '" + str + "'";
        return TarnCommandOutput("mkdir -p '" + strOut + "' && " + strCmd + " 2>&1 && echo compiled");
    }
    // Jasper translates the page, then javac compiles the servlet against the classes compiled
    // before.
    std::string CompileJsp(const std::string& strPage)
    {
        const std::string strWeb = m_dir.File("web");
        const std::string strGen = m_dir.File("jspgen");
        fs::remove_all(strWeb);
        fs::remove_all(strGen);
        fs::create_directories(strWeb);
        fs::copy_file(strPage, strWeb + "/" + fs::path(strPage).filename().string());
        std::string strCp;
        for (const char* psz : kJasperJars) strCp += std::string(":") + kJavaLib + psz;
        const std::string strOut = TarnCommandOutput(
            "java -cp '" + strCp.substr(1) + "' org.apache.jasper.JspC -uriroot '" + strWeb + "' -d '" + strGen +
            "' -javaEncoding windows-1252 '" + fs::path(strPage).filename().string() + "' 2>&1");
        std::vector<std::string> servlets;
        if (fs::exists(strGen))
            for (const auto& e : fs::recursive_directory_iterator(strGen))
                if (e.path().extension() == ".java") servlets.push_back(e.path().string());
        if (servlets.empty()) return strOut;
        return Javac(servlets, strCp);
    }

    RyComponentManager* m_pManager = nullptr;
};

TEST(JavaIdentifierTest, EveryOtherCharacterBecomesAnUnderscore)
{
    for (auto [pszIn, pszOut] : std::map<const char*, const char*>{{"a-b c", "a_b_c"},
                                                                   {"Caf\xe9", "Caf_"},
                                                                   {"Plain_9", "Plain_9"},
                                                                   {"", ""},
                                                                   {"sales.orders", "sales_orders"}})
        EXPECT_EQ(sMakeJavaIdentifier(pszIn).str(), pszOut) << pszIn;
}

TEST_F(JavaConnTest, TheSamplePackageWritesItsConnectorWhichJavacAndXmllintTake)
{
    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    JnObj* pFunction = CheckStock();
    ASSERT_EQ(CSharpGenTest::Generate<RyJavaGenerator>(pFunction, nullptr), 1);
    RyPackage* pPackage = OrderServices(pFunction, "Stock */ \\u000a <b> & ]]> \"x\"\nnext ${x}");
    ASSERT_TRUE(pPackage);
    // The component's narrative stands in the files' headers too.
    {
        std::unique_ptr<RyComponent> pComponent(pPackage->get_Component(0));
        ASSERT_TRUE(pComponent);
        RyCMObjectBase::put_Narrative(pComponent->GetBaseObj(), RyString("Desk \\u000a */ <i>\nsecond"));
    }
    auto Count = [](JnObjType* pType) {
        size_t n = 0;
        for (JnObj* p : pType->Objects().Elements()) n += p != nullptr;
        return n;
    };
    const size_t nTriples = Count(pk_TYPE_Triple);
    const size_t nNames = Count(pk_TYPE_Name);
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    // The model is as it was.
    EXPECT_EQ(Count(pk_TYPE_Triple), nTriples);
    EXPECT_EQ(Count(pk_TYPE_Name), nNames);
    const std::string strMessages = AllMessages();
    EXPECT_EQ(iCount(strMessages, "Method 'ReserveStock' is not implemented by a Tarn function"), 1) << strMessages;
    const std::string strPkg = JavaSrc() + "/Order_Services";
    for (const char* psz :
         {"In_CheckStock.java", "Out_CheckStock.java", "StockServiceRemote.java", "StockServiceBean.java"})
        EXPECT_TRUE(fs::exists(strPkg + "/" + psz)) << psz;
    EXPECT_FALSE(fs::exists(strPkg + "/In_ReserveStock.java"));
    for (const char* psz : {"Order_ServicesJar.xml", "Order_ServicesWar.xml", "CheckStock.jsp"})
        EXPECT_TRUE(fs::exists(JavaSrc() + "/" + psz)) << psz;
    const std::string strBean = ReadFileBytes(strPkg + "/StockServiceBean.java");
    EXPECT_NE(strBean.find("@Stateful\npublic class StockServiceBean implements StockServiceRemote\n"),
              std::string::npos)
        << strBean;
    EXPECT_NE(strBean.find("Stock * / \\ u000a"), std::string::npos) << strBean;
    const std::string strClient = JavaSrc() + "/Orders/Client/CheckStock";
    const std::string strOut = Javac({strPkg + "/In_CheckStock.java", strPkg + "/Out_CheckStock.java",
                                      strPkg + "/StockServiceRemote.java", strPkg + "/StockServiceBean.java",
                                      strClient + "_RyFnc.java", strClient + "_RyIn.java", strClient + "_RyOut.java"});
    EXPECT_NE(strOut.find("compiled"), std::string::npos) << strOut << strBean;
    // The judge says no: the bean without its interface.
    const std::string strRefused = Javac({strPkg + "/StockServiceBean.java", strClient + "_RyFnc.java",
                                          strClient + "_RyIn.java", strClient + "_RyOut.java"},
                                         "", m_dir.File("refused"));
    EXPECT_EQ(strRefused.find("compiled"), std::string::npos) << strRefused;

    // The descriptors parse, hold one bean per component and an entry per method; the checks
    // refuse a descriptor that breaks either.
    for (const char* psz : {"Order_ServicesJar.xml", "Order_ServicesWar.xml"}) {
        const std::string strLint =
            TarnCommandOutput("xmllint --noout '" + JavaSrc() + "/" + psz + "' 2>&1 && echo ok");
        EXPECT_NE(strLint.find("ok"), std::string::npos) << psz << strLint << ReadFileBytes(JavaSrc() + "/" + psz);
    }
    const std::string strJar = ReadFileBytes(JavaSrc() + "/Order_ServicesJar.xml");
    std::vector<std::string> names;
    EXPECT_EQ(CheckNames(strJar, "session", "ejb-name", names), "");
    EXPECT_EQ(names, std::vector<std::string>{"StockService"});
    EXPECT_NE(strJar.find("Stock */ \\u000a &lt;b&gt; &amp; ]]&gt; &quot;x&quot;"), std::string::npos) << strJar;
    const std::string strWar = ReadFileBytes(JavaSrc() + "/Order_ServicesWar.xml");
    EXPECT_EQ(CheckNames(strWar, "servlet", "servlet-name", names), "");
    EXPECT_EQ(names, std::vector<std::string>{"StockService_CheckStock"});
    std::string strTwice = strJar;
    const size_t iAt = strTwice.find("        <session>");
    const size_t iEnd = strTwice.find("</session>") + 10;
    strTwice.insert(iEnd, "\n" + strTwice.substr(iAt, iEnd - iAt));
    EXPECT_EQ(CheckNames(strTwice, "session", "ejb-name", names), "ejb-name twice: StockService");
    const std::string strBroken = m_dir.File("broken.xml");
    WriteFileBytes(strBroken, strJar.substr(0, strJar.size() / 2));
    EXPECT_EQ(TarnCommandOutput("xmllint --noout '" + strBroken + "' 2>&1 && echo ok").find("ok\n"), std::string::npos);
    // Jasper and javac take the page; a page that names what is not there they refuse.
    if (fHasJasper()) {
        const std::string strJsp = CompileJsp(JavaSrc() + "/CheckStock.jsp");
        EXPECT_NE(strJsp.find("compiled"), std::string::npos) << strJsp;
        std::string strWrong = ReadFileBytes(JavaSrc() + "/CheckStock.jsp");
        strWrong.replace(strWrong.find("bean.CheckStock(in)"), 19, "bean.NoSuchMethod(in)");
        WriteFileBytes(m_dir.File("Wrong.jsp"), strWrong);
        const std::string strRefusedPage = CompileJsp(m_dir.File("Wrong.jsp"));
        EXPECT_EQ(strRefusedPage.find("compiled"), std::string::npos) << strRefusedPage;
        EXPECT_NE(strRefusedPage.find("NoSuchMethod"), std::string::npos) << strRefusedPage;
    } else {
        std::cout
            << "Jasper not installed (scripts/setup installs libtomcat9-java and ant): the pages are not compiled\n";
    }
    // The page escapes the narrative in its text.
    const std::string strPage = ReadFileBytes(JavaSrc() + "/CheckStock.jsp");
    EXPECT_NE(strPage.find("&lt;b&gt; &amp; ]]&gt;"), std::string::npos) << strPage;
    EXPECT_NE(strPage.find("&#36;{x}"), std::string::npos) << strPage;
    EXPECT_NE(strPage.find("in.put(\"Item.Item_Code\", request.getParameter(\"Item.Item_Code\"));"), std::string::npos)
        << strPage;
}

TEST_F(JavaConnTest, ThePackageCheckExaminesEveryComponentAndLogsEachProblemOnce)
{
    // No component: 60016 and nothing written.
    RyPackage* pEmpty = ConnPackage("Empty Services");
    ASSERT_TRUE(pEmpty);
    EXPECT_EQ(GenerateConn(pEmpty), 0);
    EXPECT_EQ(iCount(AllMessages(), "Package 'Empty Services' does not contain any component objects"), 1);
    EXPECT_FALSE(fs::exists(JavaSrc()));

    // An Internal implementer fails the check after the later component was examined too.
    JnObj* pInternal = Function("Internal Check", "Internal", "Java", "IntCheck");
    JnObj* pCSharp = Function("Sharp Check", "External", "C#", "SharpCheck");
    RyPackage* pPackage = ConnPackage("Mixed Services");
    ASSERT_TRUE(pPackage);
    RyInterface* pFirst = Component(pPackage, "First", "IFirst");
    Method(pFirst, "Inner", pInternal);
    RyInterface* pSecond = Component(pPackage, "Second", "ISecond");
    Method(pSecond, "Sharp", pCSharp);
    Method(pSecond, "Nobody", nullptr);
    EXPECT_EQ(GenerateConn(pPackage), 0);
    const std::string strMessages = AllMessages();
    EXPECT_EQ(iCount(strMessages, "Method 'Inner' is implemented by function"), 1) << strMessages;
    EXPECT_EQ(iCount(strMessages, "Method 'Sharp' is implemented by function"), 1) << strMessages;
    EXPECT_EQ(iCount(strMessages, "Method 'Nobody' is not implemented"), 1) << strMessages;
    EXPECT_FALSE(fs::exists(JavaSrc()));
}

TEST_F(JavaConnTest, AComponentWithoutImplementedMethodsEndsTheRunAtItsParameterClasses)
{
    RyPackage* pPackage = ConnPackage("Idle Services");
    ASSERT_TRUE(pPackage);
    RyInterface* pInterface = Component(pPackage, "Idle", "IIdle");
    Method(pInterface, "Nothing", nullptr);
    EXPECT_EQ(GenerateConn(pPackage), 0);
    EXPECT_FALSE(fs::exists(JavaSrc() + "/Idle_Services/IdleRemote.java"));
    EXPECT_FALSE(fs::exists(JavaSrc() + "/Idle_ServicesJar.xml"));
}

TEST_F(JavaConnTest, GenerateJspsOtherThanYWritesNoPageAndNoWebDescriptor)
{
    JnObj* pFunction = CheckStock();
    RyPackage* pPackage = OrderServices(pFunction);
    ASSERT_TRUE(pPackage);
    for (const char* psz : {"N", "y"}) {
        fs::remove_all(JavaSrc());
        WriteConnBuild(std::string("Generate JSPs=") + psz + "\n");
        ASSERT_EQ(GenerateConn(pPackage), 1) << psz << AllMessages();
        EXPECT_TRUE(fs::exists(JavaSrc() + "/Order_ServicesJar.xml")) << psz;
        EXPECT_FALSE(fs::exists(JavaSrc() + "/CheckStock.jsp")) << psz;
        EXPECT_FALSE(fs::exists(JavaSrc() + "/Order_ServicesWar.xml")) << psz;
    }
}

TEST_F(JavaConnTest, AMissingTemplateIsReportedWithItsPathAndTheEarlierFilesStayWhole)
{
    JnObj* pFunction = CheckStock();
    RyPackage* pPackage = OrderServices(pFunction);
    ASSERT_TRUE(pPackage);
    const std::string strProgram = m_dir.File("program");
    const std::string strTemplates = strProgram + "/LIB/templates/java";
    fs::create_directories(strTemplates);
    for (const auto& entry : fs::directory_iterator(std::string(RyGetProgramDir()) + "/LIB/templates/java"))
        if (entry.path().filename() != "bean_mthd.ctl")
            fs::copy_file(entry.path(), strTemplates + "/" + entry.path().filename().string());
    RySetProgramDir(strProgram.c_str());
    EXPECT_EQ(GenerateConn(pPackage), 0);
    RySetProgramDir(nullptr);
    const std::string strMessages = AllMessages();
    EXPECT_EQ(iCount(strMessages, "Unable to open source template file [" + strTemplates + "/bean_mthd.ctl]"), 1)
        << strMessages;
    const std::string strPkg = JavaSrc() + "/Order_Services";
    EXPECT_TRUE(fs::exists(strPkg + "/StockServiceRemote.java"));
    EXPECT_NE(ReadFileBytes(strPkg + "/Out_CheckStock.java").find("public Out_CheckStock()"), std::string::npos);
    EXPECT_FALSE(fs::exists(strPkg + "/StockServiceBean.java"));
}

// A method whose function has structures, arrays, a dual field and variables of several
// occurrences: the parameter classes and the page write each as their walk says.
TEST_F(JavaConnTest, StructuresArraysDualFieldsAndOccurrencesGiveTheirClassesAndPageLines)
{
    JnObj* pFunction = Function("Ship Order", "External", "Java", "ShipOrder");
    JnObj* pAddress = Field("Address", nullptr, 0);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, Field("Street", "Character", 30));
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, Field("City", "Character", 20));
    JnObj* pCodes = Field("Codes", "Character", 4);
    ModelObjects::Trp(pCodes, pk_VERB_FldOccursNbr, ModelObjects::Obj("4", pk_TYPE_Number, pCodes));
    Var(pFunction, pk_VERB_FncInputFld, pAddress, "Order");
    Var(pFunction, pk_VERB_FncInputFld, pCodes, "Order");
    Var(pFunction, pk_VERB_FncDualFld, Field("Amount", "Character", 9), "Order");
    Var(pFunction, pk_VERB_FncInputFld, Field("Line Code", "Character", 4), "Lines", "3");
    Var(pFunction, pk_VERB_FncInputFld, pAddress, "Lines", "3");
    Var(pFunction, pk_VERB_FncOutputFld, Field("Status", "Character", 2), "Result", "3");
    Var(pFunction, pk_VERB_FncOutputFld, Field("Note", "Character", 20), "Reply");
    RyPackage* pPackage = ConnPackage("Ship Services");
    ASSERT_TRUE(pPackage);
    Method(Component(pPackage, "Shipping", "IShipping"), "ShipOrder", pFunction);
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    const std::string strPkg = JavaSrc() + "/Ship_Services";
    const std::string strIn = ReadFileBytes(strPkg + "/In_ShipOrder.java");
    const std::string strOut = ReadFileBytes(strPkg + "/Out_ShipOrder.java");
    // The nested structure class, then the member of its type; the array and its size.
    const size_t iNested = strIn.find("public static class cAddress implements java.io.Serializable");
    ASSERT_NE(iNested, std::string::npos) << strIn;
    EXPECT_LT(iNested, strIn.find("private cAddress m_Address;"));
    // The structure stands in both variables that hold it.
    for (const char* psz :
         {"private String m_Street;", "private String m_City;", "public cAddress()", "public String getCity()"})
        EXPECT_EQ(iCount(strIn, psz), 2) << psz << strIn;
    for (const char* psz : {"private String[] m_Codes;", "m_Codes = makeArray(String.class, 4);",
                            "private cLines[] m_Lines;", "m_Lines = makeArray(cLines.class, 3);"})
        EXPECT_EQ(iCount(strIn, psz), 1) << psz << strIn;
    // The output class begins with the environment part; the dual field stands there alone.
    const size_t iBody = strOut.find("{\n");
    ASSERT_NE(iBody, std::string::npos);
    EXPECT_LT(strOut.find("public static class cEnvironment"), strOut.find("public static class cOrder"));
    EXPECT_NE(strOut.find("private String m_Amount;"), std::string::npos) << strOut;
    EXPECT_EQ(strOut.find("m_Street"), std::string::npos) << strOut;

    const std::string strPage = ReadFileBytes(JavaSrc() + "/ShipOrder.jsp");
    // An input of 3 occurrences three times; an input array of 4 four times, 0 to 3; a
    // structure's path.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(iCount(strPage, "name=\"Lines(" + std::to_string(i) + ").Line_Code\""), 1) << strPage;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(iCount(strPage, "name=\"Order.Codes[" + std::to_string(i) + "]\""), 1) << strPage;
    EXPECT_EQ(iCount(strPage, "name=\"Order.Address().Street\""), 1) << strPage;
    EXPECT_EQ(iCount(strPage, "name=\"Lines(2).Address().City\""), 1) << strPage;
    // An output of 3 occurrences is one table.
    EXPECT_EQ(iCount(strPage, "<caption>Result (3)</caption>"), 1) << strPage;
    EXPECT_EQ(iCount(strPage, "result.pick(\"Result(\" + i + \").Status\")"), 1) << strPage;
    EXPECT_EQ(iCount(strPage, "result.pick(\"Reply().Note\")"), 1) << strPage;

    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    // The function's classes stand in: the bean names them only.
    const std::string strFnc = m_dir.File("ShipOrder_RyFnc.java");
    WriteFileBytes(strFnc, "package orders;\npublic class ShipOrder_RyFnc extends RyRun.RyFunction.RyFunction {\n"
                           "    public ShipOrder_RyFnc(RyRun.RyComms.RyCallMgr m) { super(m); }\n"
                           "    public RyRun.RyRTTypes.RyVariableGroup getInVariable() { return null; }\n"
                           "    public RyRun.RyRTTypes.RyVariableGroup getOutVariable() { return null; }\n"
                           "    public RyRun.RyRTTypes.RyVariableGroup getDatVariable() { return null; }\n"
                           "    public void RyRun() { }\n}\n");
    const std::string strJava = Javac({strPkg + "/In_ShipOrder.java", strPkg + "/Out_ShipOrder.java",
                                       strPkg + "/ShippingRemote.java", strPkg + "/ShippingBean.java", strFnc});
    EXPECT_NE(strJava.find("compiled"), std::string::npos) << strJava << ReadFileBytes(strPkg + "/ShippingBean.java");
    if (fHasJasper()) {
        const std::string strJsp = CompileJsp(JavaSrc() + "/ShipOrder.jsp");
        EXPECT_NE(strJsp.find("compiled"), std::string::npos) << strJsp << strPage;
    }
}

// The versions of the web descriptor and the names without "Use object names".
TEST_F(JavaConnTest, TheWebDescriptorFollowsTheEjbVersionAndNamesComeFromImplementationNames)
{
    JnObj* pFunction = CheckStock();
    RyPackage* pPackage = OrderServices(pFunction);
    ASSERT_TRUE(pPackage);
    for (auto [pszVersion, pszForm] : {std::pair{"1.1", "version=\"2.5\""}, std::pair{"1.2", "version=\"4.0\""},
                                       std::pair{"2.0", "version=\"4.0\""}}) {
        fs::remove_all(JavaSrc());
        WriteConnBuild(std::string("EJB version=") + pszVersion + "\n");
        ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
        EXPECT_NE(ReadFileBytes(JavaSrc() + "/Order_ServicesWar.xml").find(pszForm), std::string::npos) << pszVersion;
    }
    // Without object names: the package's implementation name, the component's file name
    // (with its blank reported), the function's implementation name for the method.
    pPackage->CreateTriple(RyString("sales.orders"), pk_VERB_PkgImplNme);
    std::unique_ptr<RyComponent> pComponent(pPackage->get_Component(0));
    ASSERT_TRUE(pComponent);
    pComponent->put_FileName(RyString("my comp"));
    pComponent->put_ImplName(RyString("my_comp"));
    fs::remove_all(JavaSrc());
    WriteConnBuild("Use object names=N\nJNDI path=java:global/shop/\n");
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    const std::string strPkg = JavaSrc() + "/Order_Services";
    EXPECT_TRUE(fs::exists(strPkg + "/my_compRemote.java"));
    EXPECT_TRUE(fs::exists(strPkg + "/In_CheckStock.java"));
    EXPECT_TRUE(fs::exists(JavaSrc() + "/OrderServicesJar.xml"));
    EXPECT_NE(ReadFileBytes(strPkg + "/my_compRemote.java").find("package sales_orders;\n"), std::string::npos);
    EXPECT_GE(iCount(AllMessages(), "Generation source file name 'my compRemote' embedded spaces replaced by '_'"), 1);
    EXPECT_NE(ReadFileBytes(JavaSrc() + "/CheckStock.jsp").find("lookUp(\"java:global/shop/"), std::string::npos);
}

namespace {
// One template of the test's folder written into the component's class file.
class TemplateProbe : public RyJavaConnectorFileGnr {
public:
    explicit TemplateProbe(JnObj* pComponent) : RyJavaConnectorFileGnr(pComponent) {}
    int fGenBody() override { return fGenTemplate("probe.ctl"); }
};
} // namespace

TEST_F(JavaConnTest, TemplatesAreFilledOncePerPlaceholderAndWrittenLineByLine)
{
    RyPackage* pSales = ConnPackage("Sales");
    ASSERT_TRUE(pSales);
    RyPackage* pPackage = m_pManager->get_newPackage(RyString("Orders"), pSales->GetBaseObj());
    ASSERT_TRUE(pPackage && pPackage->GetBaseObj());
    pPackage->CreateTriple(RyString("EJBConnector"), pk_VERB_PkgTypeSys);
    RyInterface* pInterface = Component(pPackage, "Desk", "IDesk");
    ASSERT_TRUE(pInterface);
    std::unique_ptr<RyComponent> pComponent(pPackage->get_Component(0));
    ASSERT_TRUE(pComponent);
    RyCMObjectBase::put_Narrative(pComponent->GetBaseObj(), RyString("keeps %_package_name% and %_JNDI_path%"));
    const std::string strProgram = m_dir.File("probe");
    fs::create_directories(strProgram + "/LIB/templates/java");
    struct Case {
        const char* pszTemplate;
        const char* pszBody;
    };
    for (const Case& c : {
             Case{"%_component_name% %_component_name% %_Component_name%", "Desk Desk %_Component_name%\n"},
             Case{"a\n\n  b\r\nlast", "a\n  b\r\nlast\n"},
             Case{"[%_JNDI_path%]\n", "[]\n"},
             Case{"%_package_name%: %_component_description%",
                  "Sales.Orders: keeps %_package_name% and %_JNDI_path%\n"},
             Case{"%_interface_type% %_bean_type%", "@Local Stateful\n"},
         }) {
        WriteFileBytes(strProgram + "/LIB/templates/java/probe.ctl", c.pszTemplate);
        RySetProgramDir(strProgram.c_str());
        TemplateProbe probe(pComponent->GetBaseObj());
        ASSERT_EQ(probe.Generate(), 1) << c.pszTemplate;
        RySetProgramDir(nullptr);
        const std::string strFile = ReadFileBytes(JavaSrc() + "/Sales/Orders/Desk.java");
        const size_t iBody = strFile.find("*/\n\n");
        ASSERT_NE(iBody, std::string::npos) << strFile;
        EXPECT_EQ(strFile.substr(iBody + 4), c.pszBody) << c.pszTemplate;
    }
}

// The descriptors of a package of two components list both beans and every page.
TEST_F(JavaConnTest, TheDescriptorsListEveryComponentAndEveryPageOnce)
{
    JnObj* pFunction = CheckStock();
    RyPackage* pPackage = ConnPackage("Two Services");
    ASSERT_TRUE(pPackage);
    Method(Component(pPackage, "Stock", "IStock"), "CheckStock", pFunction);
    Method(Component(pPackage, "Depot", "IDepot"), "CheckDepot", pFunction);
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    std::vector<std::string> names;
    EXPECT_EQ(CheckNames(ReadFileBytes(JavaSrc() + "/Two_ServicesJar.xml"), "session", "ejb-name", names), "");
    EXPECT_EQ(names, (std::vector<std::string>{"Stock", "Depot"}));
    const std::string strWar = ReadFileBytes(JavaSrc() + "/Two_ServicesWar.xml");
    EXPECT_EQ(CheckNames(strWar, "servlet", "servlet-name", names), "");
    EXPECT_EQ(names, (std::vector<std::string>{"Stock_CheckStock", "Depot_CheckDepot"}));
    EXPECT_EQ(CheckNames(strWar, "ejb-ref", "ejb-ref-name", names), "");
    EXPECT_EQ(names, (std::vector<std::string>{"ejb/Stock", "ejb/Depot"}));
    const std::string strLint =
        TarnCommandOutput("xmllint --noout '" + JavaSrc() + "/Two_ServicesWar.xml' 2>&1 && echo ok");
    EXPECT_NE(strLint.find("ok"), std::string::npos) << strLint;
}

TEST_F(JavaConnTest, AnExternalCSharpImplementerPassesTheCheckWithItsWarning)
{
    JnObj* pSharp = CheckStock("External", "C#");
    RyPackage* pPackage = ConnPackage("Sharp Services");
    ASSERT_TRUE(pPackage);
    Method(Component(pPackage, "Sharp", "ISharp"), "CheckStock", pSharp);
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    EXPECT_EQ(iCount(AllMessages(), "Method 'CheckStock' is implemented by function 'Check Stock' which is not a Java "
                                    "function. Please generate and build 'Check Stock' with a language of Java"),
              1)
        << AllMessages();
    EXPECT_TRUE(fs::exists(JavaSrc() + "/Sharp_Services/SharpBean.java"));
}
