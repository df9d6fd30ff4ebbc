// The EJB connector of a package of the open model, generated through the driver: the
// package check and its messages, the files from the templates, javac on the Java files
// against the stub run time and the EJB API, xmllint and our checker on the descriptors.
#include "program/tests/csharpgenfixture.h"

#include "program/gen/base/gensub.h"
#include "program/gen/genjavapkg/ryjavaconnfile.h"
#include "program/gen/genjavapkg/ryjavaconngen.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"
#include "program/genui/genentry.h"
#include "program/genui/javapkg.h"
#include "program/gen/base/build/ryjavamake.h"

#include "platform/ryutil/ryprogdir.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/ryshellbuild.h"
#include "winbase/dialogs/rycanceldialog.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "winbase/error/errstore.h"

#include <map>
#include <regex>
#include <iostream>
#include <set>

namespace {
// The EJB API jar that Javac puts on the class path and WritePackBuild names as a user class.
// Tests that compile a bean skip themselves when it is absent, since the bean's annotations could
// not be resolved.
constexpr const char* kEjbJar = "/usr/share/java/geronimo-ejb-3.2-spec.jar";
constexpr const char* kJavaLib = "/usr/share/java/";
// What Jasper's JspC needs to translate a page, and the servlet to compile.
constexpr const char* kJasperJars[] = {"tomcat9-jasper.jar",    "tomcat9-servlet-api.jar",
                                       "tomcat9-jsp-api.jar",   "tomcat9-el-api.jar",
                                       "tomcat9-juli.jar",      "tomcat9-api.jar",
                                       "tomcat9-util.jar",      "tomcat9-util-scan.jar",
                                       "tomcat9-jasper-el.jar", "ant.jar"};
// Two files of the list answer for the whole: the Jasper jar itself and ant.jar. Where either is
// absent the page checks are left out and the rest of the test still runs.
bool fHasJasper()
{
    return fs::exists(std::string(kJavaLib) + "tomcat9-jasper.jar") && fs::exists(std::string(kJavaLib) + "ant.jar");
}

// Our checker of a descriptor: the elements of the tag, each holding a name element whose
// texts must be unique; the names in order, or the fault.
std::string CheckNames(const std::string& strXml, const std::string& strTag, const std::string& strName,
                       std::vector<std::string>& names)
{
    // Emptied first, so a test can hand the same vector to one call after another. After a fault
    // the vector holds the names read before it.
    names.clear();
    std::set<std::string> seen;
    // The body is matched with [\s\S] because a dot in this regex grammar stops at a line end, and
    // the lazy *? ends it at the nearest closing tag, so two neighbouring elements stay two
    // matches. The opening tag must stand without attributes, and the > behind it keeps "session"
    // from matching "session-type".
    const std::regex element("<" + strTag + ">([\\s\\S]*?)</" + strTag + ">");
    const std::regex name("<" + strName + ">([^<]*)</" + strName + ">");
    for (auto it = std::sregex_iterator(strXml.begin(), strXml.end(), element); it != std::sregex_iterator(); ++it) {
        // The body needs a named string of its own: the match results hold iterators into the
        // searched text, and regex_search does not accept a temporary together with match results.
        const std::string strBody = (*it)[1];
        std::smatch m;
        if (!std::regex_search(strBody, m, name)) return strTag + " without " + strName;
        // insert answers false in second when the set already has the text, which is how a
        // duplicate shows. The check comes before push_back, so names never takes the second copy.
        if (!seen.insert(m[1]).second) return strName + " twice: " + std::string(m[1]);
        names.push_back(m[1]);
    }
    return "";
}
} // namespace

// Fixture for the connector tests. A test builds functions, fields and a connector package in the
// model, writes a build file beside the model, runs the generation through GenerateConn and then
// reads the files under JavaSrc(), the message log, or the answer of outside tools. The helpers
// give model objects back as raw pointers and do not delete them.
class JavaConnTest : public CSharpGenTest {
protected:
    void SetUp() override
    {
        CSharpGenTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this test the
        // code below would go on with a half-made model.
        if (HasFatalFailure()) return;
        WriteConnBuild("");
        // The Java name map is reached through a free function and does not belong to the fixture.
        // It is emptied here and again in TearDown so that names entered by one test do not change
        // the names another one gets.
        ClearJavaNameMap();
        m_pManager = RyCMObjectBase::GetAppManager();
        ASSERT_TRUE(m_pManager);
    }
    void TearDown() override
    {
        ClearJavaNameMap();
        // Tests that set a program folder of their own put it back themselves, but a failed ASSERT
        // leaves them before that line. The reset here covers this case, before the base class
        // takes its things down.
        RySetProgramDir(nullptr);
        CSharpGenTest::TearDown();
    }
    // The text is appended behind the last section header, so it must be key=value lines of the
    // connector section, each with its own line end. An empty text leaves the options unset and so
    // tests their defaults.
    void WriteConnBuild(const std::string& strConnector)
    {
        WriteBuild("[JavaFunction]\nsourcedir=src/java\nsourceext=java\n[Java Connector Generation]\n" + strConnector);
    }
    // The source folder of the build file is relative to the model's folder, and the generated
    // files stand in Src under it. The result has no slash at its end, so callers add one.
    std::string JavaSrc() const { return fs::path(m_strModel).parent_path().string() + "/src/java/Src"; }
    // A null type or a length of 0 adds no triple for it, which is how a structure field such as
    // "Address" is made. The implementation name is the Java identifier of the name: "Item Code"
    // becomes "Item_Code", and so the paths in the tests read "Item.Item_Code".
    JnObj* Field(const char* pszName, const char* pszType, int iLength)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        if (pszType) ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        ModelObjects::Trp(pField, pk_VERB_FldImplNme, Name(sMakeJavaIdentifier(pszName).c_str()));
        return pField;
    }
    // The variable and the number of occurrences hang on the triple between function and field,
    // not on the field. One field can therefore stand in several variables of the same function,
    // as "Code" does in "Item" and "Stock". If the first triple is not made, nothing more is
    // added.
    void Var(JnObj* pFnc, JnVerb* pVerb, JnObj* pField, const char* pszVar, const char* pszOccurs = nullptr)
    {
        JnTriple* t = ModelObjects::Trp(pFnc, pVerb, pField);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
        if (t && pszOccurs) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(pszOccurs));
    }
    // "Check Stock": External Java in "Orders.Client", an input item and an output stock.
    // Without fImplName it has its file name alone, as a model without name allocation has.
    JnObj* CheckStock(const char* pszType = "External", const char* pszLanguage = "Java", bool fImplName = true)
    {
        // A null implementation name makes the function without one; the next line then gives it a
        // file name triple, so that there is still a name for the generators to use.
        JnObj* pFunction = Function("Check Stock", pszType, pszLanguage, fImplName ? "CheckStock" : nullptr);
        if (!fImplName) ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Name("CheckStock"));
        // The two nested packages become the folders and the Java package of the function's
        // classes: Orders/Client/CheckStock_RyFnc.java on disk, Orders.Client.CheckStock_RyFnc in
        // an import.
        Holds(Package("Client", Package("Orders")), pFunction);
        Var(pFunction, pk_VERB_FncInputFld, Field("Item Code", "Character", 8), "Item");
        Var(pFunction, pk_VERB_FncOutputFld, Field("Stock Count", "Character", 5), "Stock");
        return pFunction;
    }
    // The type "EJBConnector" makes the package a connector for the driver. The file name is
    // "OrderServices" whatever the package is called, so with object names in use it does not
    // show, and with "Use object names=N" the descriptor is OrderServicesJar.xml.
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
    // Gives back the interface and not the component, because methods are added to the interface.
    // A test that needs the component asks the package for it with get_Component and deletes what
    // it gets.
    RyInterface* Component(RyPackage* pPackage, const char* pszComponent, const char* pszInterface)
    {
        RyInterface* pInterface = pPackage->get_newInterface(RyString(pszInterface));
        RyComponent* pComponent = pPackage->get_newComponent(RyString(pszComponent));
        EXPECT_TRUE(pInterface && pComponent);
        if (pInterface && pComponent) pComponent->put_Interface(pInterface, 1, 0, 0, 0);
        return pInterface;
    }
    // A null function leaves the method unimplemented, a state the package check reports. The
    // ASSERT ends only this helper; the calling test goes on and must find the failure by its own
    // checks.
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
        // The same narrative goes to the package and to the method CheckStock, so one awkward text
        // reaches the class headers, the descriptors and the page in a single run.
        RyPackage* pPackage = ConnPackage("Order Services", pszNarrative);
        if (!pPackage) return nullptr;
        RyInterface* pInterface = Component(pPackage, "StockService", "IStockService");
        if (!pInterface) return nullptr;
        Method(pInterface, "CheckStock", pFunction, pszNarrative);
        Method(pInterface, "ReserveStock", nullptr);
        return pPackage;
    }
    // Goes through the entry the driver uses, so the package check, the templates and the messages
    // all take part. The tests read 1 as a finished generation and 0 as one that was refused or
    // broke off.
    int GenerateConn(RyPackage* pPackage) { return fGenerateObject(pPackage->GetBaseObj(), 0, 1); }
    // Walks the message store from its start. Reading leaves the messages where they are, so each
    // call returns the full log again; a test that counts the messages of one step uses
    // NewMessages of the packager fixture instead.
    std::string AllMessages()
    {
        std::string str;
        RyErrStore* pStore = m_pApp->pkErrStore;
        // The end of the walk is a marker value, not null, and it is compared first so that it is
        // neither read nor deleted. A null entry in between is passed over. The messages handed
        // out belong to the caller, hence the delete below.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            str += std::string(p->pszGetIdText()) + " " + p->pszGetText() + "\n";
            delete p;
        }
        // Closes the read that GetFirst opened; it stands after the loop, so it also runs when the
        // store was empty.
        pStore->EndIO();
        return str;
    }
    std::string Classes() { return m_dir.File("classes"); }
    // javac into the folder (the classes folder when none is given), which is on the class path.
    std::string Javac(const std::vector<std::string>& files, const std::string& strExtraPath = "",
                      std::string strOut = "")
    {
        // With no folder given the classes go where earlier calls put theirs. A test that needs to
        // know what javac finds without those names a folder of its own.
        if (strOut.empty()) strOut = Classes();
        // The output folder stands first on the class path, so a later call finds what an earlier
        // one compiled, for instance the servlet of a page finding its bean. The extra path is
        // pasted straight behind the last jar and must therefore begin with a colon.
        std::string strCmd = std::string(TARN_JAVAC) + " --release 17 -encoding windows-1252 -nowarn -cp '" + strOut +
                             ":" + TARN_JAVASTUB_JAR + ":" + kEjbJar + strExtraPath + "' -d '" + strOut + "'";
        for (const std::string& str : files) strCmd += " '" + str + "'";
        // Only the text of the command comes back, not its exit code. The word "compiled" is
        // printed when both mkdir and javac ended with 0, so it stands for success; 2>&1 brings
        // javac's errors into the same text for the test to show.
        return TarnCommandOutput("mkdir -p '" + strOut + "' && " + strCmd + " 2>&1 && echo compiled");
    }
    // Jasper translates the page, then javac compiles the servlet against the classes compiled
    // before.
    std::string CompileJsp(const std::string& strPage)
    {
        const std::string strWeb = m_dir.File("web");
        const std::string strGen = m_dir.File("jspgen");
        // Both folders are removed first. Otherwise the servlet of a page translated before would
        // still lie there and be compiled along with the new one.
        fs::remove_all(strWeb);
        fs::remove_all(strGen);
        fs::create_directories(strWeb);
        // The page is copied alone into an empty web root, because JspC takes pages by their path
        // under -uriroot. That is also why the command below names the file without its folder.
        fs::copy_file(strPage, strWeb + "/" + fs::path(strPage).filename().string());
        std::string strCp;
        // Each jar gets a leading colon. The java command below drops the first one with
        // substr(1), while Javac takes the text as it is, since it appends it to a path.
        for (const char* psz : kJasperJars) strCp += std::string(":") + kJavaLib + psz;
        const std::string strOut = TarnCommandOutput(
            "java -cp '" + strCp.substr(1) + "' org.apache.jasper.JspC -uriroot '" + strWeb + "' -d '" + strGen +
            "' -javaEncoding windows-1252 '" + fs::path(strPage).filename().string() + "' 2>&1");
        // JspC puts the servlet into folders named after its Java package, so the search goes down
        // the tree. If Jasper refused the page there is no servlet, and the caller gets Jasper's
        // own output instead of javac's.
        std::vector<std::string> servlets;
        if (fs::exists(strGen))
            for (const auto& e : fs::recursive_directory_iterator(strGen))
                if (e.path().extension() == ".java") servlets.push_back(e.path().string());
        if (servlets.empty()) return strOut;
        return Javac(servlets, strCp);
    }

    // Fetched from the application in SetUp and not owned by the fixture, so TearDown leaves it
    // alone.
    RyComponentManager* m_pManager = nullptr;
};

TEST(JavaIdentifierTest, EveryOtherCharacterBecomesAnUnderscore)
{
    // The map orders its keys by address, not by text, so the cases run in no fixed order; none
    // depends on another. The dot becomes an underscore as well, which matters later: the
    // implementation name "sales.orders" gives the single Java package sales_orders and not two
    // nested ones.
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
    // javac needs the function's own classes besides the connector's, because the bean imports
    // CheckStock_RyFnc. The function is therefore generated first, and both sets of files are
    // compiled together further down.
    ASSERT_EQ(CSharpGenTest::Generate<RyJavaGenerator>(pFunction, nullptr), 1);
    RyPackage* pPackage = OrderServices(pFunction, "Stock */ \\u000a <b> & ]]> \"x\"\nnext ${x}");
    ASSERT_TRUE(pPackage);
    // The component's narrative stands in the files' headers too.
    {
        std::unique_ptr<RyComponent> pComponent(pPackage->get_Component(0));
        ASSERT_TRUE(pComponent);
        RyCMObjectBase::put_Narrative(pComponent->GetBaseObj(), RyString("Desk \\u000a */ <i>\nsecond"));
    }
    // Elements() can hold empty slots, so the objects are counted one by one and not taken from
    // the size of the list.
    auto Count = [](JnObjType* pType) {
        size_t n = 0;
        for (JnObj* p : pType->Objects().Elements()) n += p != nullptr;
        return n;
    };
    // Counted after the last change the test itself makes to the model. Any difference after
    // GenerateConn would then come from the generation, which may work with temporary objects but
    // must not leave them behind.
    const size_t nTriples = Count(pk_TYPE_Triple);
    const size_t nNames = Count(pk_TYPE_Name);
    // The result is 1 although ReserveStock has no function. An unimplemented method is logged and
    // left out, as long as its component has another method that is implemented.
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    // The model is as it was.
    EXPECT_EQ(Count(pk_TYPE_Triple), nTriples);
    EXPECT_EQ(Count(pk_TYPE_Name), nNames);
    const std::string strMessages = AllMessages();
    EXPECT_EQ(iCount(strMessages, "Method 'ReserveStock' is not implemented by a Tarn function"), 1) << strMessages;
    // The blank of "Order Services" becomes an underscore in the folder. The classes go into that
    // folder, while the descriptors and pages are written one level up, directly in Src.
    const std::string strPkg = JavaSrc() + "/Order_Services";
    for (const char* psz :
         {"In_CheckStock.java", "Out_CheckStock.java", "StockServiceRemote.java", "StockServiceBean.java"})
        EXPECT_TRUE(fs::exists(strPkg + "/" + psz)) << psz;
    EXPECT_FALSE(fs::exists(strPkg + "/In_ReserveStock.java"));
    for (const char* psz : {"Order_ServicesJar.xml", "Order_ServicesWar.xml", "CheckStock.jsp"})
        EXPECT_TRUE(fs::exists(JavaSrc() + "/" + psz)) << psz;
    const std::string strBean = ReadFileBytes(strPkg + "/StockServiceBean.java");
    // The line ends are part of the searched text, so nothing may stand between the annotation and
    // the class or behind the interface name.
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
        // xmllint --noout is silent on a good file, so the "ok" behind && is what marks success.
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
    // A servlet is named after its component and method joined by an underscore. That keeps the
    // names unique when two components have methods of the same name.
    EXPECT_EQ(CheckNames(strWar, "servlet", "servlet-name", names), "");
    EXPECT_EQ(names, std::vector<std::string>{"StockService_CheckStock"});
    // Builds a faulty descriptor out of the good one: the session element with its indentation is
    // copied and put in again behind itself. The 10 is the length of "</session>", so iEnd lies
    // just past the element.
    std::string strTwice = strJar;
    const size_t iAt = strTwice.find("        <session>");
    const size_t iEnd = strTwice.find("</session>") + 10;
    strTwice.insert(iEnd, "\n" + strTwice.substr(iAt, iEnd - iAt));
    EXPECT_EQ(CheckNames(strTwice, "session", "ejb-name", names), "ejb-name twice: StockService");
    const std::string strBroken = m_dir.File("broken.xml");
    // Half of the file leaves elements open, which xmllint must refuse. The search below is for
    // "ok" with its line end, because xmllint's message names the file and "broken.xml" contains
    // the letters "ok" too.
    WriteFileBytes(strBroken, strJar.substr(0, strJar.size() / 2));
    EXPECT_EQ(TarnCommandOutput("xmllint --noout '" + strBroken + "' 2>&1 && echo ok").find("ok\n"), std::string::npos);
    // Jasper and javac take the page; a page that names what is not there they refuse.
    if (fHasJasper()) {
        // The servlet is compiled against the bean's classes that the first Javac call left in the
        // classes folder, so this step has to come after it.
        const std::string strJsp = CompileJsp(JavaSrc() + "/CheckStock.jsp");
        EXPECT_NE(strJsp.find("compiled"), std::string::npos) << strJsp;
        std::string strWrong = ReadFileBytes(JavaSrc() + "/CheckStock.jsp");
        // 19 is the length of "bean.CheckStock(in)". Should the page not contain that call,
        // replace throws on the missing position and the test fails there instead of compiling an
        // unchanged page.
        strWrong.replace(strWrong.find("bean.CheckStock(in)"), 19, "bean.NoSuchMethod(in)");
        WriteFileBytes(m_dir.File("Wrong.jsp"), strWrong);
        // Jasper translates this page without complaint, since it does not check the Java inside.
        // The refusal comes from javac, and the test asks for the method's name in the output to
        // be sure it was refused for this reason.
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
    // The dollar sign is written as a character reference, so Jasper finds no ${ to evaluate, and
    // the browser still shows the narrative as it was typed.
    EXPECT_NE(strPage.find("&#36;{x}"), std::string::npos) << strPage;
    EXPECT_NE(strPage.find("in.put(\"Item.Item_Code\", request.getParameter(\"Item.Item_Code\"));"), std::string::npos)
        << strPage;
}

// A function without an implementation name: the beans name its classes as the Java generator
// wrote them, from its file name, and javac takes them.
TEST_F(JavaConnTest, WithoutAnImplementationNameTheBeansUseTheClassesTheJavaGeneratorWrote)
{
    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    JnObj* pFunction = CheckStock("External", "Java", false);
    // Makes sure of the starting point: the generator object really answers an empty
    // implementation name for this function. If it answered a name, the test would pass without
    // touching the case it is for.
    char szImpl[JnObj::kNameBufLen] = "";
    JnGenObj gen(pFunction, nullptr, 0);
    ASSERT_STREQ(gen.pszGetImplName(szImpl), "");
    ASSERT_EQ(CSharpGenTest::Generate<RyJavaGenerator>(pFunction, nullptr), 1);
    const std::string strClient = JavaSrc() + "/Orders/Client/CheckStock";
    ASSERT_TRUE(fs::exists(strClient + "_RyFnc.java"));
    RyPackage* pPackage = OrderServices(pFunction);
    ASSERT_TRUE(pPackage);
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    const std::string strPkg = JavaSrc() + "/Order_Services";
    for (const char* psz : {"In_CheckStock.java", "Out_CheckStock.java"})
        EXPECT_TRUE(fs::exists(strPkg + "/" + psz)) << psz;
    const std::string strBean = ReadFileBytes(strPkg + "/StockServiceBean.java");
    // A blank directly before _RyFnc is what a class name built from the empty implementation name
    // would look like. The next check asks for the import with the name taken from the function's
    // file name.
    EXPECT_EQ(strBean.find(" _RyFnc"), std::string::npos) << strBean;
    EXPECT_NE(strBean.find("import Orders.Client.CheckStock_RyFnc;"), std::string::npos) << strBean;
    const std::string strOut = Javac({strPkg + "/In_CheckStock.java", strPkg + "/Out_CheckStock.java",
                                      strPkg + "/StockServiceRemote.java", strPkg + "/StockServiceBean.java",
                                      strClient + "_RyFnc.java", strClient + "_RyIn.java", strClient + "_RyOut.java"});
    EXPECT_NE(strOut.find("compiled"), std::string::npos) << strOut << strBean;
    EXPECT_TRUE(fs::exists(JavaSrc() + "/CheckStock.jsp"));
}

// The bean hands the inputs of In_<method> to the function, runs it on the Java run time and
// fills Out_<method> from its outputs and dual fields; a value a field cannot hold is refused
// with its path, a run-time error ends the call with its message.
TEST_F(JavaConnTest, TheBeanRunsTheFunctionOnItsInputsAndReturnsItsOutputs)
{
    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    JnObj* pFunction = Function("Check Stock", "External", "Java", "CheckStock");
    Holds(Package("Client", Package("Orders")), pFunction);
    // A whole number of the given digits: no decimals, and Integer as its type. The length is the
    // limit the run keeps, so "Quantity" with 5 digits takes 99999 but not 123456.
    auto Numeric = [&](const char* pszName, int iLength) {
        JnObj* pField = Field(pszName, "Numeric", iLength);
        ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number("0"));
        ModelObjects::Trp(pField, pk_VERB_FldCSys, System("Integer"));
        return pField;
    };
    // One field object used in two variables, Item and Stock. The assignment between them below
    // copies between two separate places that merely share the field's definition.
    JnObj* pCode = Field("Code", "Character", 8);
    Var(pFunction, pk_VERB_FncInputFld, pCode, "Item");
    Var(pFunction, pk_VERB_FncInputFld, Numeric("Quantity", 5), "Item");
    // A dual field is both input and output. The caller sets it in In_CheckStock and reads the new
    // value from Out_CheckStock under the same path, Item.Carry.
    Var(pFunction, pk_VERB_FncDualFld, Numeric("Carry", 7), "Item");
    Var(pFunction, pk_VERB_FncOutputFld, Numeric("Left", 7), "Stock");
    Var(pFunction, pk_VERB_FncOutputFld, pCode, "Stock");
    {
        // The diagram is the function's logic and has to be saved before the Java generator reads
        // the function. For Quantity 12 and Carry 5 it gives Left = 12 * 12 = 144 and Carry = 5 +
        // 12 = 17.
        Diagram d(pFunction);
        d.Statement(BLK_ASSIGNMENT, "Stock<Code> = Item<Code>");
        d.Statement(BLK_ASSIGNMENT, "Stock<Left> = Item<Quantity> * Item<Quantity>");
        d.Statement(BLK_ASSIGNMENT, "Item<Carry> = Item<Carry> + Item<Quantity>");
        ASSERT_TRUE(d.Save());
    }
    ASSERT_EQ(CSharpGenTest::Generate<RyJavaGenerator>(pFunction, nullptr), 1);
    RyPackage* pPackage = OrderServices(pFunction);
    ASSERT_TRUE(pPackage);
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    const std::string strPkg = JavaSrc() + "/Order_Services";
    const std::string strClient = JavaSrc() + "/Orders/Client/CheckStock";
    const std::string strBean = ReadFileBytes(strPkg + "/StockServiceBean.java");
    // A plain JVM's caller: the inputs by their paths, the outputs by theirs.
    const std::string strDriver = m_dir.File("BeanDriver.java");
    // Takes its arguments in pairs of path and value, and a last one without a partner is ignored.
    // The bean is made with new, without a container, so the test needs nothing but a JVM. Each
    // output is printed as path=value on its own line, the form the cases below search for.
    WriteFileBytes(strDriver,
                   "public class BeanDriver {\n"
                   "    public static void main(String[] args) {\n"
                   "        Order_Services.In_CheckStock in = new Order_Services.In_CheckStock();\n"
                   "        for (int i = 0; i + 1 < args.length; i += 2) in.put(args[i], args[i + 1]);\n"
                   "        Order_Services.Out_CheckStock out = new Order_Services.StockServiceBean()"
                   ".CheckStock(in);\n"
                   "        for (String p : new String[] {\"Environment.ReturnCode\", \"Environment.Message\","
                   " \"Stock.Left\", \"Stock.Code\", \"Item.Carry\"})\n"
                   "            System.out.println(p + \"=\" + out.pick(p));\n"
                   "    }\n}\n");
    const std::string strOut =
        Javac({strPkg + "/In_CheckStock.java", strPkg + "/Out_CheckStock.java", strPkg + "/StockServiceRemote.java",
               strPkg + "/StockServiceBean.java", strClient + "_RyFnc.java", strClient + "_RyIn.java",
               strClient + "_RyOut.java", strDriver});
    ASSERT_NE(strOut.find("compiled"), std::string::npos) << strOut << strBean;
    // inputs holds path and value by turns; each text of shown must occur somewhere in the printed
    // lines. A text ending in a line end, such as "Stock.Left=\n", pins an empty value.
    struct Case {
        std::vector<std::string> inputs;
        std::vector<std::string> shown;
    };
    // The return code tells the three outcomes apart: 0 for a finished run, 2 for an input refused
    // beforehand, 3 for an error during the run. The second case leaves Carry out, and it counts
    // as 0, so 0 + 0 is shown. 123456 has six digits for five places, and ABCDEFGHI nine
    // characters for eight.
    const Case cases[] = {
        {{"Item.Code", "AB'12", "Item.Quantity", "12", "Item.Carry", "5"},
         {"Environment.ReturnCode=0", "Stock.Left=144", "Stock.Code=AB'12", "Item.Carry=17"}},
        {{"Item.Code", "X", "Item.Quantity", "0"}, {"Environment.ReturnCode=0", "Stock.Left=0", "Item.Carry=0"}},
        // Refused before the run: no output is filled.
        {{"Item.Code", "X", "Item.Quantity", "abc"},
         {"Environment.ReturnCode=2", "Environment.Message=the value of Item.Quantity: 'abc' is no number",
          "Stock.Left=\n"}},
        {{"Item.Code", "X", "Item.Quantity", "123456"},
         {"Environment.ReturnCode=2", "Environment.Message=the value of Item.Quantity: '123456' does not fit"}},
        {{"Item.Code", "ABCDEFGHI", "Item.Quantity", "1"},
         {"Environment.ReturnCode=2", "Environment.Message=the value of Item.Code: 'ABCDEFGHI' is longer than"}},
        // 99999 * 99999 overflows the 7 digits of Left: the run's error.
        {{"Item.Code", "X", "Item.Quantity", "99999"},
         {"Environment.ReturnCode=3", "numeric overflow: 9999800001 does not fit", "Stock.Left=\n"}},
    };
    const std::string strCp = Classes() + ":" + TARN_JAVASTUB_JAR + ":" + kEjbJar;
    for (const Case& c : cases) {
        // A fresh JVM for each case, so no variable keeps a value from the one before.
        // TieredStopAtLevel=1 holds the JIT to its quick compiler, which suits runs this short.
        std::string strCmd = "cd '" + m_dir.path() + "' && " + std::string(TARN_JAVA) +
                             " -XX:TieredStopAtLevel=1 -cp '" + strCp + "' BeanDriver";
        // Double quotes here, unlike the paths elsewhere, because the value AB'12 holds a single
        // quote that would end a single-quoted word in the shell.
        for (const std::string& str : c.inputs) strCmd += " \"" + str + "\"";
        const std::string strShown = TarnCommandOutput(strCmd + " 2>&1");
        SCOPED_TRACE(strCmd);
        for (const std::string& str : c.shown)
            EXPECT_NE(strShown.find(str), std::string::npos) << str << "\n" << strShown;
    }
    // The path is passed twice: pick uses it to read the value, and putGiven receives it again as
    // its last argument, so that a refusal can name the input as the caller knows it.
    EXPECT_NE(strBean.find("RyParmCopy.putGiven(fnc.getInVariable(), \"CheckStock_Item\", \"Quantity\", (String) "
                           "in.pick(\"Item.Quantity\"), \"Item.Quantity\");"),
              std::string::npos)
        << strBean;
}

TEST_F(JavaConnTest, ThePackageCheckExaminesEveryComponentAndLogsEachProblemOnce)
{
    // No component: 60016 and nothing written.
    RyPackage* pEmpty = ConnPackage("Empty Services");
    ASSERT_TRUE(pEmpty);
    EXPECT_EQ(GenerateConn(pEmpty), 0);
    EXPECT_EQ(iCount(AllMessages(), "Package 'Empty Services' does not contain any component objects"), 1);
    // Not even the source folder exists, so the package check comes before the first folder or
    // file is made.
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
    // The 0 comes from 'Inner'. The other two would not stop a generation: a C# implementer that
    // is External and a method without a function are logged while the run goes on, as other tests
    // here show.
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
    // The component's sole method has no function. In OrderServices an unimplemented method is
    // just left out; here nothing is left for the component, so the run ends with 0 before the
    // remote interface and the descriptor are written.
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
    // The small y is there to show that the option is compared exactly: it counts as no, just like
    // N.
    for (const char* psz : {"N", "y"}) {
        // The files of the round before must go, or a page written then would be taken for one of
        // this round. The build file is rewritten in each round too, and the next GenerateConn
        // works by the new options.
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
    // Copies the real templates except one, so bean_mthd.ctl is the single thing missing. The real
    // folder has to be read before RySetProgramDir is called, because afterwards RyGetProgramDir
    // would answer the copy.
    for (const auto& entry : fs::directory_iterator(std::string(RyGetProgramDir()) + "/LIB/templates/java"))
        if (entry.path().filename() != "bean_mthd.ctl")
            fs::copy_file(entry.path(), strTemplates + "/" + entry.path().filename().string());
    RySetProgramDir(strProgram.c_str());
    EXPECT_EQ(GenerateConn(pPackage), 0);
    // Put back at once, before the checks, so that a failing ASSERT cannot leave the test's folder
    // in force.
    RySetProgramDir(nullptr);
    const std::string strMessages = AllMessages();
    EXPECT_EQ(iCount(strMessages, "Unable to open source template file [" + strTemplates + "/bean_mthd.ctl]"), 1)
        << strMessages;
    // The remote interface and the parameter classes are written before the bean needs its
    // template, and they stay complete. Of the bean itself no file remains, not even a started
    // one.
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
    // No type and no length: the field is a structure, made of the fields it includes. Every
    // variable that holds it gets its own nested class for it.
    JnObj* pAddress = Field("Address", nullptr, 0);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, Field("Street", "Character", 30));
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, Field("City", "Character", 20));
    JnObj* pCodes = Field("Codes", "Character", 4);
    // Occurrences on the field make an array inside the variable, here String[] of 4. The "3"
    // given to Var sits on the variable's triple and makes an array of the variable's class
    // instead, cLines[] of 3.
    ModelObjects::Trp(pCodes, pk_VERB_FldOccursNbr, ModelObjects::Obj("4", pk_TYPE_Number, pCodes));
    Var(pFunction, pk_VERB_FncInputFld, pAddress, "Order");
    Var(pFunction, pk_VERB_FncInputFld, pCodes, "Order");
    Var(pFunction, pk_VERB_FncDualFld, Field("Amount", "Character", 9), "Order");
    Var(pFunction, pk_VERB_FncInputFld, Field("Line Code", "Character", 4), "Lines", "3");
    // The same structure a second time, now in a variable of three occurrences. This is why the
    // checks on the input class expect each of its members twice, once under cOrder and once under
    // cLines.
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
    // The output class has cOrder because of the dual field Amount, but the other fields of that
    // variable are inputs and must not come along.
    EXPECT_EQ(strOut.find("m_Street"), std::string::npos) << strOut;

    // The paths in the page show the two kinds of repetition by their brackets: Lines(2) is an
    // occurrence of a variable, Order.Codes[3] an element of an array field. Both count from 0, so
    // 3 occurrences end at 2 and 4 elements at 3. A structure is followed by empty parentheses, as
    // in Address().Street.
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
    // The row index is the page's own loop variable i, joined into the path at run time. A count
    // of 1 therefore shows one loop over the three occurrences and not three copies of the line.
    EXPECT_EQ(iCount(strPage, "result.pick(\"Result(\" + i + \").Status\")"), 1) << strPage;
    EXPECT_EQ(iCount(strPage, "result.pick(\"Reply().Note\")"), 1) << strPage;

    // The skip stands this late so that the checks on the written text run on a machine without
    // the EJB jar as well; only the compilation below needs it.
    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    // The function's classes stand in: the bean names them only.
    const std::string strFnc = m_dir.File("ShipOrder_RyFnc.java");
    // Just enough of a class for the bean to compile against. Nothing here runs it, so the getters
    // can return null.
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
    // The EJB version decides the version written into the web descriptor: 1.1 gives 2.5, while
    // 1.2 and 2.0 both give 4.0.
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
    // The file name keeps its blank, to bring on the replacement: the class file becomes
    // my_compRemote.java and a message tells of it.
    pComponent->put_FileName(RyString("my comp"));
    pComponent->put_ImplName(RyString("my_comp"));
    fs::remove_all(JavaSrc());
    WriteConnBuild("Use object names=N\nJNDI path=java:global/shop/\n");
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    const std::string strPkg = JavaSrc() + "/Order_Services";
    EXPECT_TRUE(fs::exists(strPkg + "/my_compRemote.java"));
    EXPECT_TRUE(fs::exists(strPkg + "/In_CheckStock.java"));
    // With object names off the descriptor is named by the package's file name, which ConnPackage
    // set to "OrderServices" without an underscore.
    EXPECT_TRUE(fs::exists(JavaSrc() + "/OrderServicesJar.xml"));
    EXPECT_NE(ReadFileBytes(strPkg + "/my_compRemote.java").find("package sales_orders;\n"), std::string::npos);
    // At least once and not exactly once, because the component's name goes into more than one
    // file name and AllMessages returns the whole log.
    EXPECT_GE(iCount(AllMessages(), "Generation source file name 'my compRemote' embedded spaces replaced by '_'"), 1);
    // The JNDI path is put in front of the looked-up name as it stands in the options, so the
    // slash at its end comes from the build file.
    EXPECT_NE(ReadFileBytes(JavaSrc() + "/CheckStock.jsp").find("lookUp(\"java:global/shop/"), std::string::npos);
}

namespace {
// One template of the test's folder written into the component's class file.
class TemplateProbe : public RyJavaConnectorFileGnr {
public:
    explicit TemplateProbe(JnObj* pComponent) : RyJavaConnectorFileGnr(pComponent) {}
    // Stands in for the body a real class file would have. The base class still opens the file and
    // writes the header comment when Generate is called, so the test has to cut that header off
    // before it compares.
    int fGenBody() override { return fGenTemplate("probe.ctl"); }
};
} // namespace

TEST_F(JavaConnTest, TemplatesAreFilledOncePerPlaceholderAndWrittenLineByLine)
{
    // ConnPackage makes packages without a parent, so the nested one is built by hand. The nesting
    // gives the full name Sales.Orders in a template and the folder Sales/Orders on disk.
    RyPackage* pSales = ConnPackage("Sales");
    ASSERT_TRUE(pSales);
    RyPackage* pPackage = m_pManager->get_newPackage(RyString("Orders"), pSales->GetBaseObj());
    ASSERT_TRUE(pPackage && pPackage->GetBaseObj());
    pPackage->CreateTriple(RyString("EJBConnector"), pk_VERB_PkgTypeSys);
    RyInterface* pInterface = Component(pPackage, "Desk", "IDesk");
    ASSERT_TRUE(pInterface);
    std::unique_ptr<RyComponent> pComponent(pPackage->get_Component(0));
    ASSERT_TRUE(pComponent);
    // The narrative itself contains placeholders. The expected text keeps them unfilled, which
    // shows that a value once put in is not searched again.
    RyCMObjectBase::put_Narrative(pComponent->GetBaseObj(), RyString("keeps %_package_name% and %_JNDI_path%"));
    const std::string strProgram = m_dir.File("probe");
    fs::create_directories(strProgram + "/LIB/templates/java");
    struct Case {
        const char* pszTemplate;
        const char* pszBody;
    };
    // Placeholder names are matched by exact case, so %_Component_name% stays as it is. In the
    // second case the empty line is dropped, the carriage return before a line end is kept, and
    // the last line gets the line end it lacked. A JNDI path that is not set gives empty text, so
    // "[%_JNDI_path%]" becomes "[]".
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
    // One function serves both components, under two method names. The pages go by the method, so
    // each component still gets its own servlet.
    Method(Component(pPackage, "Stock", "IStock"), "CheckStock", pFunction);
    Method(Component(pPackage, "Depot", "IDepot"), "CheckDepot", pFunction);
    ASSERT_EQ(GenerateConn(pPackage), 1) << AllMessages();
    std::vector<std::string> names;
    EXPECT_EQ(CheckNames(ReadFileBytes(JavaSrc() + "/Two_ServicesJar.xml"), "session", "ejb-name", names), "");
    EXPECT_EQ(names, (std::vector<std::string>{"Stock", "Depot"}));
    const std::string strWar = ReadFileBytes(JavaSrc() + "/Two_ServicesWar.xml");
    EXPECT_EQ(CheckNames(strWar, "servlet", "servlet-name", names), "");
    EXPECT_EQ(names, (std::vector<std::string>{"Stock_CheckStock", "Depot_CheckDepot"}));
    // Each bean is referred to once, as "ejb/" and the component's name. The order of the lists is
    // the order in which the components were added.
    EXPECT_EQ(CheckNames(strWar, "ejb-ref", "ejb-ref-name", names), "");
    EXPECT_EQ(names, (std::vector<std::string>{"ejb/Stock", "ejb/Depot"}));
    const std::string strLint =
        TarnCommandOutput("xmllint --noout '" + JavaSrc() + "/Two_ServicesWar.xml' 2>&1 && echo ok");
    EXPECT_NE(strLint.find("ok"), std::string::npos) << strLint;
}

TEST_F(JavaConnTest, AnExternalCSharpImplementerPassesTheCheckWithItsWarning)
{
    // Not Java, but External: the check logs that the function should be built as Java and lets
    // the generation go on. The Internal implementer of the earlier test makes it fail.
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

// The packager of a generated connector: the Ant project and application descriptor, Ant on
// them, the archives the JDK's jar makes, and the deployment through a bootstrap of the test's
// own. Every run is a batch: the texts go to the log.
class JavaPackagerTest : public JavaConnTest {
protected:
    void SetUp() override
    {
        JavaConnTest::SetUp();
        if (HasFatalFailure()) return;
        // getenv answers null for a variable that is not set, and a std::string cannot be made
        // from null. An unset PATH is therefore kept as an empty text, the same way TearDown reads
        // it.
        m_strPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        m_strFolder = fs::current_path().string();
        // The JDK the registry of the Java builds answers.
        m_pJavaHome = std::make_unique<ScopedEnv>("JAVA_HOME", JdkFolder().c_str());
    }
    void TearDown() override
    {
        // The packagers go first, because they were given raw pointers to the entries in m_entries
        // and because JAVA_HOME should still be in place while they end. The checks on PATH and
        // the current folder come after that, so they cover the destructors as well.
        m_packagers.clear();
        m_pJavaHome.reset();
        // No operation changes the program's own PATH or current folder.
        EXPECT_EQ(std::string(std::getenv("PATH") ? std::getenv("PATH") : ""), m_strPath);
        EXPECT_EQ(fs::current_path().string(), m_strFolder);
        JavaConnTest::TearDown();
    }
    // canonical follows symbolic links, so a javac in a general program folder leads to the real
    // JDK. From there two steps up turn <jdk>/bin/javac into <jdk>.
    std::string JdkFolder() const { return fs::canonical(fs::path(TARN_JAVAC)).parent_path().parent_path().string(); }
    // The connector section comes last so that the given lines fall into it. The J2EE path has to
    // be a folder that exists, and the JDK's own folder serves for that here.
    void WritePackBuild(const std::string& strConnector)
    {
        WriteBuild("[JavaFunction]\nsourcedir=src/java\nobjectdir=src/java\nsourceext=java\nJavaobj=1\n"
                   "[Java Build]\nUserClasses=" +
                   std::string(kEjbJar) + "\n[Java Connector Generation]\nJ2EE Path=" + JdkFolder() + "\n" +
                   strConnector);
    }
    // Makes a packager as the build would, with batch on unless the caller says otherwise. With
    // fBatch 0 there is a progress dialog, which the cancel test needs. The fixture keeps the
    // packager and its entry until TearDown, so the returned pointer stays good for the whole
    // test.
    JavaPackager* Packager(RyPackage* pPackage, int fBatch = 1)
    {
        JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "Java");
        EXPECT_NE(pImpl, nullptr);
        if (!pImpl) return nullptr;
        m_entries.push_back(std::make_unique<JnGenTreeBoxEntry>(pPackage->GetBaseObj(), nullptr, nullptr));
        std::string strFile = pPackage->get_FileName().str(), strImpl;
        m_packagers.push_back(std::make_unique<JavaPackager>(m_entries.back().get(), pImpl, pk_TYPE_Package,
                                                             strFile.data(), strImpl.data(), pPackage->pszName(), 0,
                                                             nullptr, fBatch, 1));
        return m_packagers.back().get();
    }
    // The messages logged since the last call.
    std::string NewMessages()
    {
        // AllMessages returns the full log each time, so the part past the length seen last is the
        // new one. Should the log be shorter than before, it was started anew and the whole of it
        // counts as new. Tests also call this just to pass over what came earlier.
        const std::string str = AllMessages();
        const std::string strNew = str.size() >= m_nSeen ? str.substr(m_nSeen) : str;
        m_nSeen = str.size();
        return strNew;
    }
    // Unlike JavaSrc() this ends with a slash, so archive names are appended directly.
    std::string Bld() const { return fs::path(m_strModel).parent_path().string() + "/src/java/Bld/"; }
    // "ok" when xmllint reads the file.
    static std::string Lint(const std::string& strPath)
    {
        return TarnCommandOutput("xmllint --noout '" + strPath + "' 2>&1 && echo ok");
    }
    static std::string Entries(const std::string& strArchive)
    {
        // -Z1 lists the entry names one to a line without unpacking. For a file that is no archive
        // the text is unzip's error, which contains none of the names a test looks for.
        return TarnCommandOutput("unzip -Z1 '" + strArchive + "' 2>&1");
    }
    // The sample's function and connector, generated, their classes compiled into the build
    // folder as the Java build leaves them.
    RyPackage* GeneratedConnector(bool fCompile, bool fImplName = true)
    {
        JnObj* pFunction = CheckStock("External", "Java", fImplName);
        EXPECT_EQ(CSharpGenTest::Generate<RyJavaGenerator>(pFunction, nullptr), 1);
        RyPackage* pPackage = OrderServices(pFunction);
        EXPECT_TRUE(pPackage);
        if (!pPackage) return nullptr;
        // The messages are read only if the check fails, since a gtest message is built only then.
        // After a success they still count as new, so callers pass over them with NewMessages
        // before the step they want to look at.
        EXPECT_EQ(GenerateConn(pPackage), 1) << NewMessages();
        // Without compilation just the sources are there, as the test of the Java build wants it.
        // With it the classes go to the build folder, from which the packager takes them into the
        // archives.
        if (fCompile) {
            const std::string strPkg = JavaSrc() + "/Order_Services";
            const std::string strClient = JavaSrc() + "/Orders/Client/CheckStock";
            const std::string strOut =
                Javac({strPkg + "/In_CheckStock.java", strPkg + "/Out_CheckStock.java",
                       strPkg + "/StockServiceRemote.java", strPkg + "/StockServiceBean.java",
                       strClient + "_RyFnc.java", strClient + "_RyIn.java", strClient + "_RyOut.java"},
                      "", Bld());
            EXPECT_NE(strOut.find("compiled"), std::string::npos) << strOut;
        }
        return pPackage;
    }

    // Length in bytes of the log text that NewMessages has handed out so far.
    size_t m_nSeen = 0;
    std::unique_ptr<ScopedEnv> m_pJavaHome;
    std::string m_strPath;
    std::string m_strFolder;
    // Declared before m_packagers and so destroyed after it, which keeps the entries alive as long
    // as a packager points to them. The unique_ptr elements keep their objects in place when a
    // vector grows.
    std::vector<std::unique_ptr<JnGenTreeBoxEntry>> m_entries;
    std::vector<std::unique_ptr<JavaPackager>> m_packagers;
};

TEST_F(JavaPackagerTest, TheAntProjectFollowsTheOptionsAndEscapesEveryValue)
{
    JnObj* pFunction = CheckStock();
    // The name holds characters that XML must escape and that a file name should not carry. Each
    // of them becomes one underscore: the blank, the &, the second blank and the < give four in a
    // row, and the > a last one, hence A____B_.
    RyPackage* pPackage = ConnPackage("A & <B>");
    ASSERT_TRUE(pPackage);
    Method(Component(pPackage, "Desk", "IDesk"), "Look", pFunction);
    struct Case {
        const char* pszOptions;
        bool fWar;
    };
    for (const Case& c : {Case{"", true}, Case{"Generate JSPs=N\nServer properties path=/srv/p\n", false}}) {
        WritePackBuild(c.pszOptions);
        NewMessages();
        JavaPackager* pPackager = Packager(pPackage);
        ASSERT_TRUE(pPackager);
        // The names, folders and options are worked out here, and the project text is made from
        // them. The call must therefore come before sPackagingProjectText.
        ASSERT_TRUE(pPackager->fInitPackaging());
        const std::string strProject = pPackager->sPackagingProjectText();
        // The war target, and its place in the dependencies of packageejb, exist only when pages
        // are generated. The jar and ear targets are there in both cases.
        EXPECT_EQ(strProject.find("<target name=\"packagewar\">") != std::string::npos, c.fWar) << strProject;
        const std::string strDepends = c.fWar ? "ejbcleanup, packageappjar, packageejbjar, packagewar, packageear"
                                              : "ejbcleanup, packageappjar, packageejbjar, packageear";
        EXPECT_NE(strProject.find("<target name=\"packageejb\" depends=\"" + strDepends + "\">\n\t</target>"),
                  std::string::npos)
            << strProject;
        EXPECT_NE(strProject.find("\t\t\t<param name=\"implename\"\tvalue=\"A____B_\"/>"), std::string::npos)
            << strProject;
        // The blank server properties path: the run-time folder, and one warning.
        const std::string strMessages = NewMessages();
        EXPECT_EQ(iCount(strMessages, "is blank in the gen and build options"), c.fWar ? 1 : 0) << strMessages;
        EXPECT_EQ(pPackager->sSrcFolder(), JavaSrc());
        EXPECT_EQ(iCount(strProject, "name=\"serverPropertieslocation\" value=\"" +
                                         (c.fWar ? RyJavaMake::sRuntimeFolder() : std::string("/srv/p")) + "\""),
                  1)
            << strProject;
        // Writes the project and the application descriptor to the source folder, where the next
        // lines read them back.
        ASSERT_EQ(pPackager->fPackageEJB(), 1);
        // The application descriptor names the war whether or not pages are made.
        const std::string strApp = ReadFileBytes(JavaSrc() + "/application.xml");
        EXPECT_NE(strApp.find("<web-uri>A____B_.war</web-uri>"), std::string::npos) << strApp;
        for (const char* psz : {"packageEJB.xml", "application.xml"})
            EXPECT_NE(Lint(JavaSrc() + "/" + psz).find("ok"), std::string::npos) << psz;
    }
    // The judge says no: the name unescaped.
    WriteFileBytes(m_dir.File("bad.xml"), "<project name=\"A & <B>\"/>\n");
    EXPECT_EQ(Lint(m_dir.File("bad.xml")).find("ok"), std::string::npos);
}

TEST_F(JavaPackagerTest, ObjectNamesGiveTheScopesFoldersAndImplementationNamesTheirIdentifiers)
{
    JnObj* pOuter = ModelObjects::Obj("Sales Dept", pk_TYPE_Package);
    JnObj* pInner = ModelObjects::Obj("Orders", pk_TYPE_Package, pOuter);
    RyPackage* pPackage = m_pManager->get_newPackage(RyString("Desk Conn"), pInner);
    ASSERT_TRUE(pPackage && pPackage->GetBaseObj());
    pPackage->CreateTriple(RyString("EJBConnector"), pk_VERB_PkgTypeSys);
    ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgFileNme,
                      ModelObjects::Obj("DESKFILE", pk_TYPE_Name, pPackage->GetBaseObj()));
    ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgImplNme,
                      ModelObjects::Obj("desk-impl", pk_TYPE_Name, pPackage->GetBaseObj()));
    struct Case {
        const char* pszOption;
        const char* pszConnector;
        const char* pszFolder;
        const char* pszArchive;
        const char* pszJarFolder;
    };
    // With object names the folder follows the whole chain of packages, each name turned into an
    // identifier, and the jar folder is the outermost package by its plain name. Without them the
    // implementation name gives one folder, desk_impl, and the archive takes the package's file
    // name.
    for (const Case& c : {Case{"Y", "Desk Conn", "Sales_Dept/Orders/Desk_Conn", "Desk_Conn", "Sales Dept"},
                          Case{"N", "desk_impl", "desk_impl", "DESKFILE", "desk_impl"}}) {
        WritePackBuild(std::string("Use object names=") + c.pszOption + "\n");
        JavaPackager* pPackager = Packager(pPackage);
        ASSERT_TRUE(pPackager && pPackager->fInitPackaging()) << c.pszOption;
        EXPECT_EQ(pPackager->rkConnectorName(), c.pszConnector);
        EXPECT_EQ(pPackager->rkPackageFolder(), c.pszFolder);
        EXPECT_EQ(pPackager->rkArchiveName(), c.pszArchive);
        EXPECT_EQ(pPackager->rkEjbJarFolder(), c.pszJarFolder);
    }
    // A name that would leave the build folder or run a command stays one plain name.
    {
        WritePackBuild("");
        // A name made to do harm if pasted as it is: ../ would climb out of the folder, and a
        // shell would run what stands in $( ). The checks ask that the archive name has none of
        // these characters and that no file "x" was created by such a command.
        RyPackage* pBad = m_pManager->get_newPackage(RyString("../$(touch x)'q\""), nullptr);
        ASSERT_TRUE(pBad && pBad->GetBaseObj());
        pBad->CreateTriple(RyString("EJBConnector"), pk_VERB_PkgTypeSys);
        JavaPackager* pPackager = Packager(pBad);
        ASSERT_TRUE(pPackager && pPackager->fInitPackaging());
        const std::string strArchive = pPackager->rkArchiveName();
        EXPECT_EQ(strArchive.find_first_of("/.$'\" ()"), std::string::npos) << strArchive;
        EXPECT_EQ(pPackager->fPackageEJB(), 1);
        EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
        EXPECT_FALSE(fs::exists(fs::path(m_strModel).parent_path() / "x"));
        EXPECT_NE(Lint(JavaSrc() + "/packageEJB.xml").find("ok"), std::string::npos);
        // Removed again because the last part of this test takes the absence of this file as proof
        // that nothing was written.
        fs::remove(JavaSrc() + "/packageEJB.xml");
    }
    // A J2EE home that names a file: a clear message, and the packaging ends there.
    {
        // The path exists but is a file. The message must say so, and the closing line about the
        // abnormal end follows it once.
        WriteFileBytes(m_dir.File("j2ee file"), "x");
        WriteBuild("[JavaFunction]\nsourcedir=src/java\nobjectdir=src/java\nsourceext=java\nJavaobj=1\n"
                   "[Java Connector Generation]\nJ2EE Path=" +
                   m_dir.File("j2ee file") + "\n");
        NewMessages();
        EXPECT_EQ(Packager(pPackage)->fPackageAndDeployEJB(false), 0);
        const std::string strMessages = NewMessages();
        EXPECT_EQ(iCount(strMessages, "is not a folder - unable to package"), 1) << strMessages;
        EXPECT_EQ(iCount(strMessages, "packaging ended abnormally."), 1) << strMessages;
    }
    // No J2EE home: the message, and nothing written.
    WriteBuild("[JavaFunction]\nsourcedir=src/java\nsourceext=java\n");
    NewMessages();
    JavaPackager* pPackager = Packager(pPackage);
    EXPECT_EQ(pPackager->fPackageEJB(), 0);
    EXPECT_EQ(iCount(NewMessages(), "BLD1288 J2EE home directory path not set under EJB Connector Options"), 1);
    EXPECT_FALSE(fs::exists(JavaSrc() + "/packageEJB.xml"));
}

TEST_F(JavaPackagerTest, AntPackagesTheSampleConnectorIntoItsThreeArchives)
{
    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    WritePackBuild("");
    RyPackage* pPackage = GeneratedConnector(true);
    ASSERT_TRUE(pPackage);
    JavaPackager* pPackager = Packager(pPackage);
    ASSERT_EQ(pPackager->fPackageEJB(), 1);
    // The build window exists in a batch run too and collects Ant's output, which is the surest
    // sign that Ant itself finished well.
    ASSERT_TRUE(pPackager->pkGetBuildWindow());
    const std::string strOutput = pPackager->pkGetBuildWindow()->GetOutputText().str();
    EXPECT_NE(strOutput.find("BUILD SUCCESSFUL"), std::string::npos) << strOutput;
    // The connector's own classes lie in the EJB jar and the function's in a separate one. The ear
    // then carries both next to the war and the run-time jar, with the application descriptor that
    // names its modules.
    const std::string strJar = Entries(Bld() + "Order_Services.jar");
    for (const char* psz :
         {"META-INF/ejb-jar.xml", "Order_Services/StockServiceBean.class", "Order_Services/In_CheckStock.class"})
        EXPECT_NE(strJar.find(psz), std::string::npos) << psz << strJar;
    EXPECT_NE(Entries(Bld() + "Order_Services.war").find("WEB-INF/web.xml"), std::string::npos);
    const std::string strEar = Entries(Bld() + "Order_Services.ear");
    for (const char* psz :
         {"META-INF/application.xml", "Order_Services.jar", "Order_Services.war", "TarnAppFncs.jar", "RyRun.jar"})
        EXPECT_NE(strEar.find(psz), std::string::npos) << psz << strEar;
    EXPECT_NE(Entries(Bld() + "TarnAppFncs.jar").find("Orders/Client/CheckStock_RyFnc.class"), std::string::npos);
    // The judge says no: an archive that is not one.
    WriteFileBytes(m_dir.File("bad.jar"), "not a zip");
    EXPECT_EQ(Entries(m_dir.File("bad.jar")).find("META-INF"), std::string::npos);
}

namespace {
// The hook receives just the packager and the step number, so the test tells it through these two
// variables which packager to cancel and when.
JavaPackager* g_pCancelAt = nullptr;
int g_iCancelStep = 0;
void CancelAtStep(JavaPackager* pPackager, int iStep)
{
    // A packager in batch has no dialog, and then the hook does nothing. Other packagers and other
    // steps pass through as well.
    if (pPackager != g_pCancelAt || iStep != g_iCancelStep || !pPackager->pkGetProgressDialog()) return;
    // Cancel, as the dialog's button gives it (the program walk draws the dialog).
    pPackager->pkGetProgressDialog()->OnCancel();
}
} // namespace

TEST_F(JavaPackagerTest, TheJavaBuildOfTheConnectorListsItsJavaFiles)
{
    WritePackBuild("");
    RyPackage* pPackage = GeneratedConnector(false);
    ASSERT_TRUE(pPackage);
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "Java");
    ASSERT_TRUE(pImpl);
    m_entries.push_back(std::make_unique<JnGenTreeBoxEntry>(pPackage->GetBaseObj(), nullptr, nullptr));
    std::string strFile = pPackage->get_FileName().str(), strImpl;
    RyBuildJava request(m_entries.back().get(), pImpl, pk_TYPE_Package, strFile.data(), strImpl.data(),
                        pPackage->pszName(), 0, 1, 1);
    // Checked first, because the list below can name only sources the request has found.
    ASSERT_TRUE(request.fJavaSourceExists()) << request.rkGetSourceFile().Path();
    RyJavaMake make(RyJavaMake::kBuild);
    ASSERT_EQ(make.fWriteBuildFiles({&request}), 1);
    // The list holds one path to a line, relative to the source folder. Searching with the line
    // end and expecting 1 shows that no file is handed to javac twice.
    const std::string strList = ReadFileBytes(JavaSrc() + "/" + RyJavaMake::sJobName() + ".txt");
    for (const char* psz : {"Order_Services/In_CheckStock.java\n", "Order_Services/Out_CheckStock.java\n",
                            "Order_Services/StockServiceBean.java\n", "Order_Services/StockServiceRemote.java\n"})
        EXPECT_EQ(iCount(strList, psz), 1) << psz << strList;
    EXPECT_EQ(strList.find("Jar.xml"), std::string::npos) << strList;
}

// The function jar of the enterprise archive holds the function's classes by the name the
// Java generator gave them, also when the function has no implementation name.
TEST_F(JavaPackagerTest, WithoutAnImplementationNameTheFunctionJarHoldsTheGeneratedClasses)
{
    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    WritePackBuild("");
    RyPackage* pPackage = GeneratedConnector(true, false);
    ASSERT_TRUE(pPackage);
    // Passes over the messages of the generation, so that a failure below shows only what the
    // packaging logged.
    NewMessages();
    ASSERT_EQ(Packager(pPackage)->fPackageAndDeployEJB(false), 1) << NewMessages();
    const std::string strFunctions =
        TarnCommandOutput("'" + JdkFolder() + "/bin/jar' tf '" + Bld() + "TarnAppFncs.jar' 2>&1");
    for (const char* psz : {"Orders/Client/CheckStock_RyFnc.class", "Orders/Client/CheckStock_RyIn.class",
                            "Orders/Client/CheckStock_RyOut.class"})
        EXPECT_NE(strFunctions.find(psz), std::string::npos) << psz << strFunctions;
    // An entry that starts with _Ry right after its folder would have been named from the empty
    // implementation name.
    EXPECT_EQ(strFunctions.find("/_Ry"), std::string::npos) << strFunctions;
}

TEST_F(JavaPackagerTest, TheJdksJarMakesTheArchivesAndAFaultOrCancelEndsAbnormally)
{
    if (!fs::exists(kEjbJar)) GTEST_SKIP() << "scripts/setup installs libgeronimo-ejb-3.2-spec-java";
    WritePackBuild("");
    RyPackage* pPackage = GeneratedConnector(true);
    ASSERT_TRUE(pPackage);
    NewMessages();
    // With false the call ends after the packaging. No product to deploy to is set up in this
    // test, and the result is still 1.
    ASSERT_EQ(Packager(pPackage)->fPackageAndDeployEJB(false), 1)
        << NewMessages() << m_packagers.back()->rkGetSourceFile().Path();
    EXPECT_EQ(iCount(NewMessages(), "BLD1288 EJB Connector 'Order_Services.ear' packaged successfully."), 1);
    const std::string strJar = JdkFolder() + "/bin/jar";
    auto List = [&](const char* pszArchive) {
        return TarnCommandOutput("'" + strJar + "' tf '" + Bld() + pszArchive + "' 2>&1");
    };
    const std::string strEjb = List("Order_Services.jar");
    for (const char* psz :
         {"META-INF/ejb-jar.xml", "Order_Services/In_CheckStock.class", "Order_Services/Out_CheckStock.class",
          "Order_Services/StockServiceBean.class", "Order_Services/StockServiceRemote.class"})
        EXPECT_NE(strEjb.find(psz), std::string::npos) << psz << strEjb;
    const std::string strWar = List("Order_Services.war");
    // The EJB jar is also placed in WEB-INF/lib, where a web application looks for the classes its
    // pages use.
    for (const char* psz : {"WEB-INF/web.xml", "CheckStock.jsp", "WEB-INF/lib/Order_Services.jar"})
        EXPECT_NE(strWar.find(psz), std::string::npos) << psz << strWar;
    const std::string strEar = List("Order_Services.ear");
    for (const char* psz :
         {"META-INF/application.xml", "Order_Services.jar", "Order_Services.war", "TarnAppFncs.jar", "RyRun.jar"})
        EXPECT_NE(strEar.find(psz), std::string::npos) << psz << strEar;
    const std::string strFunctions = List("TarnAppFncs.jar");
    EXPECT_NE(strFunctions.find("Orders/Client/CheckStock_RyFnc.class"), std::string::npos) << strFunctions;

    // A cancel at the second step: no archive made, none half-written.
    for (const char* psz : {"Order_Services.jar", "Order_Services.war", "Order_Services.ear"}) fs::remove(Bld() + psz);
    // Not in batch, so there is a dialog to cancel. The archives of the first packaging were
    // deleted just above, since otherwise they would be taken for results of this run.
    JavaPackager* pCancelled = Packager(pPackage, 0);
    g_pCancelAt = pCancelled;
    g_iCancelStep = 2;
    pCancelled->SetStepHook(CancelAtStep);
    EXPECT_EQ(pCancelled->fPackageAndDeployEJB(false), 0);
    // The packager lives on until TearDown only, so the global must not keep pointing to it.
    g_pCancelAt = nullptr;
    // Looks at every file of the build folder: none may carry the connector's archive name, and
    // none may have .part in its name, which would be an archive left unfinished.
    for (const auto& e : fs::directory_iterator(Bld())) {
        const std::string strName = e.path().filename().string();
        EXPECT_TRUE(strName.find("Order_Services.") != 0 && strName.find(".part") == std::string::npos) << strName;
    }

    // The web descriptor missing with pages on: its message, then the abnormal end.
    fs::remove(JavaSrc() + "/Order_ServicesWar.xml");
    NewMessages();
    // Pages are on because the option is not set, so the web descriptor is required. A missing one
    // is named in its own message, and the general message about the abnormal end follows.
    EXPECT_EQ(Packager(pPackage)->fPackageAndDeployEJB(false), 0);
    const std::string strMessages = NewMessages();
    EXPECT_EQ(iCount(strMessages, "BLD1288 Error! Deployment descriptor Order_ServicesWar.xml does not exist"), 1)
        << strMessages;
    EXPECT_EQ(iCount(strMessages, "BLD1288 EJB Connector 'Order_Services.ear' packaging ended abnormally."), 1)
        << strMessages;
}

TEST_F(JavaPackagerTest, DeploymentFindsTheProductChecksTheArchiveAndPointsToAWrittenLog)
{
    WritePackBuild("");
    // Neither the function nor the connector is generated here: the deployment works from a
    // finished archive, and the test writes a small file in its place.
    RyPackage* pPackage = OrderServices(CheckStock());
    ASSERT_TRUE(pPackage);
    // The product's bootstrap: ends 0 unless its configuration says "fail".
    const std::string strProduct = m_dir.File("wren product");
    const std::string strBoot = m_dir.File("boot/com/tvk/wren/bootstrap");
    fs::create_directories(strBoot);
    fs::create_directories(strProduct + "/bin");
    // Checks how it was called: the configuration file first, then -deploy, then the archive's
    // name without a folder. Wrong arguments end with 2 and a configuration containing "fail" with
    // 3, so a successful deployment also proves the arguments right.
    WriteFileBytes(
        strBoot + "/Bootstrap.java",
        "package com.tvk.wren.bootstrap;\npublic class Bootstrap {\n"
        "    public static void main(String[] args) throws Exception {\n"
        "        String c = new String(java.nio.file.Files.readAllBytes(java.nio.file.Paths.get(args[0])));\n"
        "        if (!args[1].equals(\"-deploy\") || !args[2].equals(\"Order_Services.ear\")) System.exit(2);\n"
        "        if (c.contains(\"fail\")) System.exit(3);\n    }\n}\n");
    // The && chain prints "made" only if both javac and jar succeeded. With -C the archive is
    // filled from inside the boot folder, so its entries begin with com/ and Java finds the class
    // by its package.
    const std::string strOut =
        TarnCommandOutput(std::string(TARN_JAVAC) + " -d '" + m_dir.File("boot") + "' '" + strBoot +
                          "/Bootstrap.java' 2>&1 && '" + JdkFolder() + "/bin/jar' cf '" + strProduct +
                          "/bin/wrenboot.jar' -C '" + m_dir.File("boot") + "' com && echo made");
    ASSERT_NE(strOut.find("made"), std::string::npos) << strOut;
    WriteFileBytes(strProduct + "/bin/config.properties", "ok\n");
    const std::string strFailure = "BLD1288 There was an error during the deployment of EJB Connector "
                                   "'Order_Services.ear'.";
    const std::string strSuccess = "BLD1288 EJB Connector 'Order_Services.ear' deployed successfully.";
    const std::string strPointer = "See " + strProduct + "/bin/WrenLog.txt for further details.";

    NewMessages();
    // Nothing is registered yet, so the search for the product fails. There is no log to point to
    // either, and the message must come without its "See" line.
    EXPECT_EQ(Packager(pPackage)->fDeployEJB(), 0);
    std::string strMessages = NewMessages();
    EXPECT_EQ(iCount(strMessages, "Error! Could not find a valid instalation of Solvar Wren - Unable to deploy!"), 1);
    EXPECT_EQ(iCount(strMessages, strFailure), 1) << strMessages;
    EXPECT_EQ(iCount(strMessages, "See "), 0) << strMessages;

    // The product is found in two steps: the current version first, then the installation folder
    // kept under that version.
    SetDefault("Solvar Wren", "CurrentVersion", "3.1");
    SetDefault("Solvar Wren\\3.1", "InstallDir", strProduct.c_str());
    // The archive only in the build folder: the check stops the deployment.
    fs::create_directories(Bld());
    // The deployment expects the archive in the source folder. One lying in the build folder does
    // not count, and the check stops before the bootstrap is started.
    WriteFileBytes(Bld() + "Order_Services.ear", "ear");
    EXPECT_EQ(Packager(pPackage)->fDeployEJB(), 0);
    strMessages = NewMessages();
    EXPECT_EQ(iCount(strMessages, "Error! Archive file 'Order_Services.ear' does not exist - Unable to deploy"), 1)
        << strMessages;
    EXPECT_EQ(iCount(strMessages, strFailure), 1) << strMessages;

    struct Case {
        const char* pszLog;
        const char* pszConfig;
        int iResult;
    };
    fs::create_directories(JavaSrc());
    WriteFileBytes(JavaSrc() + "/Order_Services.ear", "ear");
    // An empty log gets no pointer, a log with text gets one, after success as well as after
    // failure. The result itself follows the bootstrap's exit code and not what the log says.
    for (const Case& c : {Case{"", "ok", 1}, Case{"deployed", "ok", 1}, Case{"refused", "fail", 0}}) {
        WriteFileBytes(strProduct + "/bin/WrenLog.txt", c.pszLog);
        WriteFileBytes(strProduct + "/bin/config.properties", c.pszConfig);
        EXPECT_EQ(Packager(pPackage)->fDeployEJB(), c.iResult) << c.pszLog;
        strMessages = NewMessages();
        const std::string strText = c.iResult ? strSuccess : strFailure;
        // The first character tells whether the log has text. With text the pointer belongs to the
        // same message, on a second line after \r\n, so both are searched as one piece.
        EXPECT_EQ(iCount(strMessages, *c.pszLog ? strText + "\r\n" + strPointer : strText), 1)
            << c.pszLog << strMessages;
        EXPECT_EQ(iCount(strMessages, "See "), *c.pszLog ? 1 : 0) << strMessages;
    }
    // Takes the version back, so that a later search for the product finds none.
    SetDefault("Solvar Wren", "CurrentVersion", "");
}
