// Java panel functions in the started program: the Java view of panel elements (classes,
// kinds, member names, resource lines), the panel class nested in the function class with its
// bindings, events, keys, button groups, access methods, focus tests and control states; the
// function file compiles with javac against the stub run time.
#include "program/tests/javasyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/javagen/rygenjavapnlelem.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/prop/jnsvalues.h"
#include "panel/data/jnpnlobjstore.h"
#include "platform/oleaut/oaregstore.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/panel/rypanelelement.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/commandoutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The search goes on behind each match, so matches do not overlap, and the part must not be empty.
// With "\n" as the part it gives the number of lines.
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The text from the line holding the head to the method's closing brace at column 8.
std::string Method(const std::string& str, const std::string& strHead)
{
    // The end is a line feed, eight blanks, "}" and a line feed, which are the 11 characters added
    // below. Braces of inner blocks stand further in and do not match. Without the head the result
    // is "", and without an end it is the rest of the text.
    const size_t iFrom = str.find(strHead);
    if (iFrom == std::string::npos) return "";
    const size_t iTo = str.find("\n        }\n", iFrom);
    return str.substr(iFrom, iTo == std::string::npos ? std::string::npos : iTo + 11 - iFrom);
}

// Inside single quotes a shell takes every character as it is except the quote itself. That one
// closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& str)
{
    std::string out = "'";
    for (char c : str) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What java.util.Properties reads from the file: "key=value" lines, a line end as "\n" and a
// backslash doubled, in UTF-8.
std::string PropsDump(const std::string& strFile)
{
    // Error output is taken in as well, so a file the reader cannot take gives a text with
    // "Exception" instead of an empty one.
    return TarnCommandOutput(std::string(TARN_JAVA) + " -cp " + Quoted(TARN_PROPSDUMP_DIR) + " PropsDump " +
                             Quoted(strFile) + " 2>&1");
}

// xmllint's HTML parser on the page: its messages and "rc=<exit code>"; "rc=0\n" alone for a
// page it reads cleanly (it ends with 0 after parser errors too).
std::string XmllintHtml(const std::string& strFile)
{
    return TarnCommandOutput("xmllint --html --noout " + Quoted(strFile) + " 2>&1; echo rc=$?");
}

// The lines are flushed after they are joined, so the container must not be read again afterwards.
std::string Joined(JnContainer<RyString>& lines)
{
    std::string str;
    for (RyString* p : lines) str += p->str();
    lines.FlushData();
    return str;
}

// Creates functions with a panel, generates them as Java and reads the files back by name. The
// helpers build what the tests need: elements that refer to one another, and the blocks and
// parameters of an action diagram.
class JavaPanelTest : public PanelFunctionTest {
protected:
    void SetUp() override
    {
        PanelFunctionTest::SetUp();
        if (HasFatalFailure()) return;
        // Set before the build file is written and before any test creates a function, so that the
        // panel functions are made for Java.
        m_pszLanguage = "Java";
        WriteBuild("", "[JavaFunction]\nsourcedir=src/java\nsourceext=java\n");
        // The state of a generator run and the map of Java names outlast a single generator
        // object. They are cleared before and after each test, so that names taken in one test do
        // not change those of the next.
        JnGnrNewRun();
        ClearJavaNameMap();
    }
    void TearDown() override
    {
        // The view keeps a bare pointer to a store that is a local object of the test. By now that
        // object is gone, so the pointer is taken back before anything else runs.
        RyGenJavaPnlElem::SetRegistrationStore(nullptr);
        JnGnrNewRun();
        ClearJavaNameMap();
        PanelFunctionTest::TearDown();
    }
    std::string Find(const std::string& strName) const
    {
        // Searches the folders below "src" and takes the first file of that name. When there is
        // none it still answers a path, one that does not exist, so callers can hand the result to
        // fs::exists or print it in a failure.
        const fs::path root = fs::path(m_strModel).parent_path() / "src";
        if (fs::exists(root))
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.path().filename() == strName) return entry.path().string();
        return (root / strName).string();
    }
    static void Refer(JnPnlElem* pElem, int iPropId, JnPnlElem* pTarget)
    {
        // A reference holds the target's type and id and no pointer, so the target must already be
        // part of the panel and have its id.
        JnSvPElemId ref;
        ref.SetRef({pTarget->eGetType(), pTarget->rkGetId()});
        EXPECT_TRUE(pElem->fSetPropertyValue(iPropId, &ref, nullptr));
    }
    static JnPnlElem* Raises(JnPnlElem* pControl, const char* pszPhysical, JnPnlElem* pEvent)
    {
        // Makes the link from a physical event of a control to a logical event: a child of the
        // control that bears the physical name and refers to the logical event.
        JnPnlElem* p = Add(pControl, 16, pszPhysical);
        Refer(p, 34, pEvent);
        return p;
    }
    JnADBlock* Statement(JnObj* pFunction, JnADBlock* pParent, int iCode)
    {
        // The block gets its number from the function, so it is unique within the function's
        // diagram. It is hung into its parent before its code is set, and the parent decides where
        // the statement is nested.
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(p);
        static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0)->SetCode(iCode);
        return p;
    }
    JnADBlock* Block(JnObj* pFunction, JnADBlock* pParent, int eKind)
    {
        JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(p);
        return p;
    }
    static void AddParameter(JnObj* pFunction, JnADBlock* pStatement, JnADParameter* p)
    {
        // The owner is set before the parameter joins the operation. The callers create it with
        // new and fill its token first.
        p->SetOwner(pFunction, pStatement, nullptr);
        pStatement->pkGetOperation(0, 1)->AddParameter(p);
    }
    void AddEvent(JnObj* pFunction, JnADBlock* pStatement, RyPanelElement& rEvent)
    {
        auto* p = new JnADParameter;
        // SetToken has four places, and each helper fills the ones of its kind: the element's key
        // here, variable and field in AddField, the table token in AddState. The others stay null.
        p->SetToken(nullptr, nullptr, &rEvent.rKey(), nullptr);
        AddParameter(pFunction, pStatement, p);
    }
    void AddField(JnObj* pFunction, JnADBlock* pStatement, const char* pszVar, JnObj* pField)
    {
        auto* p = new JnADParameter;
        RyVariable* pVar = Var(pFunction, pszVar);
        // With no variable of that name the key is null and the parameter has the field alone.
        p->SetToken(pVar ? &pVar->rKey() : nullptr, pField, nullptr, nullptr);
        AddParameter(pFunction, pStatement, p);
    }
    void AddState(JnObj* pFunction, JnADBlock* pStatement, const char* pszState)
    {
        // The token is kept in m_states because the parameter is given a bare pointer to it.
        m_states.push_back(std::make_unique<JnADTabToken>(pszState, 1902));
        auto* p = new JnADParameter;
        p->SetToken(nullptr, nullptr, nullptr, m_states.back().get());
        AddParameter(pFunction, pStatement, p);
    }
    static void Pair(JnPnlElem* pElem, int iPropId, LONG a, LONG b)
    {
        JnSvSize size;
        JnSvPoint point;
        // Property 1 takes a size and the others passed here a point. The reference binds to
        // whichever object was chosen, without a copy, so SetPair fills it and its own type
        // reaches the property.
        JnSvPoint& value = iPropId == 1 ? size : point;
        value.SetPair(a, b);
        EXPECT_TRUE(pElem->fSetPropertyValue(iPropId, &value, nullptr)) << iPropId;
    }
    std::vector<std::unique_ptr<JnADTabToken>> m_states;
    // A text the properties form must keep: separators, a backslash, a line feed, the euro.
    static constexpr const char* kCancelText = "Stop: a=b #1 !\\ C:\\temp\nnext \x80";
};

// ---- The views.

TEST_F(JavaPanelTest, TheViewsClassifyTheElementsByTheJavaTable)
{
    JnPanel panel(ModelObjects::Obj("Java View Panel", pk_TYPE_Panel));
    JnPnlElem* pFieldElem = Add(&panel, 23);
    SetObject(pFieldElem, 4, Field("Java Amount", "Numeric", 7));
    JnPnlElem* pList = Add(pFieldElem, 37);
    pList->fSetPropertyValue(61, LONG{0});
    pList->fSetPropertyValue(168, LONG{2});
    JnPnlElem* pPicture = Add(pFieldElem, 19);
    EXPECT_TRUE(pPicture->fSetPropertyValue(124, LONG{2}));
    JnPnlElem* pSpin = Add(pFieldElem, 37);
    pSpin->fSetPropertyValue(61, LONG{4});
    pSpin->fSetPropertyValue(130, LONG{1});
    JnPnlElem* pButton = Add(&panel, 5, "OK");
    JnPnlElem* pStatic = Add(&panel, 20);
    JnPnlElem* pMenu = Add(&panel, 24);
    JnPnlElem* pTop = Add(pMenu, 25, "File");
    // "File" holds items and is seen as a menu, "Open" holds none and is an item, and "Recent"
    // becomes a menu through the one item below it. An item's class therefore depends on its
    // children.
    JnPnlElem* pLeaf = Add(pTop, 25, "Open");
    JnPnlElem* pSub = Add(pTop, 25, "Recent");
    Add(pSub, 25, "One");
    struct Case {
        const char* pszWhat;
        JnPnlElem* pElem;
        int iId;
        const char* pszClass;
        const char* pszKind;
        int iKind;
        const char* pszMember;
    };
    // The ids are chosen here and passed to the views. A member name is "m_", the class and the
    // id, such as m_RyListData3151. The panel itself has no class, which leaves m_150.
    const Case cases[] = {
        {"the panel root", &panel, 150, "", "", 0, "m_150"},
        {"a list box", pList, 3151, "RyListData", "List", 4, "m_RyListData3151"},
        {"a picture edit", pPicture, 3152, "RyPictureData", "Picture", 1, "m_RyPictureData3152"},
        {"a spin edit, no date picker", pSpin, 3153, "RySpinData", "Spin", 1, "m_RySpinData3153"},
        {"a push button", pButton, 3154, "RyPushbuttonData", "Pushbutton", 2, "m_RyPushbuttonData3154"},
        {"a static", pStatic, 3155, "RyStaticData", "Static", 3, "m_RyStaticData3155"},
        {"a menu item under the menu", pTop, 3156, "RyMenuData", "Menu", 3, "m_RyMenuData3156"},
        {"a menu item without items", pLeaf, 3157, "RyMenuitemData", "Menuitem", 3, "m_RyMenuitemData3157"},
        {"a menu item with items", pSub, 3158, "RyMenuData", "Menu", 3, "m_RyMenuData3158"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        RyGenJavaPnlElem view(c.iId, c.pElem);
        EXPECT_STREQ(view.pszGetClass(), c.pszClass);
        EXPECT_STREQ(view.pszGetKindName(), c.pszKind);
        EXPECT_EQ(view.eGetCtrlType(), c.iKind);
        EXPECT_STREQ(view.pszGetImplName(), c.pszMember);
    }

    // The resource lines of the control's own properties, keyed by language, number and id.
    const std::string strLanguage = RyJavaGenerator::LanguageName();
    // Builds a fresh view for each call and returns its lines as one text. A key is made of the
    // language, the number passed here, the element's id and the property, such as
    // ".12288.7.SelectionMode".
    auto Lines = [&](JnPnlElem* pElem, int iId) {
        JnContainer<RyString> lines;
        RyGenJavaPnlElem(iId, pElem).GenControlProperties(lines, 12288);
        return Joined(lines);
    };
    const std::string strPrefix = strLanguage + ".12288.";
    // The list and the static are searched for the lines of interest, as they may write others
    // too. The picture and the button are compared whole, so a line more or a changed order fails.
    EXPECT_NE(Lines(pList, 7).find(strPrefix + "7.SelectionMode=Multiple\n"), std::string::npos) << Lines(pList, 7);
    EXPECT_EQ(Lines(pPicture, 8), strPrefix + "8.AutoSize=Yes\n" + strPrefix + "8.Border=None\n");
    EXPECT_EQ(Lines(pButton, 9),
              strPrefix + "9.NoFocus=No\n" + strPrefix + "9.NoButton=No\n" + strPrefix + "9.Transparent=No\n");
    const std::string strStatic = Lines(pStatic, 10);
    EXPECT_NE(strStatic.find(strPrefix + "10.Border=None\n" + strPrefix + "10.StaticType=Text\n"), std::string::npos)
        << strStatic;
}

// A hosted control's bean class comes from the registration store: registered without a
// "JavaClass" key it is logged and gets no code; with it, its class is read.
TEST_F(JavaPanelTest, AHostedControlNeedsItsRegisteredBeanClass)
{
    const std::string strReg = m_dir.File("beans.reg");
    // The first class is registered without a "JavaClass" key and the second with one. A third
    // number used below is not in the file, and a fourth element gets no class number at all.
    WriteFileBytes(strReg, "REGEDIT4\n\n"
                           "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-0000-0000-0000-000000000001}]\n@=\"Plain\"\n\n"
                           "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-0000-0000-0000-000000000002}]\n@=\"Bean\"\n\n"
                           "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-0000-0000-0000-000000000002}\\JavaClass]\n"
                           "@=\"orders.beans.Chart\"\n");
    RyTypeLibSources sources;
    sources.regFiles.push_back(strReg);
    RyTypeLibStore store(sources);
    ASSERT_TRUE(store.problems().empty());
    RyGenJavaPnlElem::SetRegistrationStore(&store);
    JnPanel panel(ModelObjects::Obj("Bean Panel", pk_TYPE_Panel));
    JnPnlElem* pPlain = Add(&panel, 110);
    pPlain->fSetPropertyValue(310, "{11111111-0000-0000-0000-000000000001}");
    JnPnlElem* pBean = Add(&panel, 110);
    pBean->fSetPropertyValue(310, "{11111111-0000-0000-0000-000000000002}");
    JnPnlElem* pUnknown = Add(&panel, 110);
    pUnknown->fSetPropertyValue(310, "{11111111-0000-0000-0000-000000000003}");
    JnPnlElem* pNone = Add(&panel, 110);

    // The messages gather in the store, so the test compares with the count at the start instead
    // of with a fixed number.
    const int nLogged = Messages("ActiveX control code has been ignored");
    RyGenJavaPnlElem plain(1, pPlain);
    EXPECT_EQ(plain.iJavaClassState(), 0);
    // Kind 0 means that the element gets no code. It follows from state 0: the class is registered
    // but names no Java class.
    EXPECT_EQ(plain.eGetCtrlType(), 0) << "no code";
    EXPECT_EQ(Messages("ActiveX control code has been ignored"), nLogged + 1);
    RyGenJavaPnlElem bean(2, pBean);
    EXPECT_EQ(bean.iJavaClassState(), 1);
    EXPECT_EQ(bean.eGetCtrlType(), 9);
    EXPECT_STREQ(bean.pszGetClass(), "RyBeanData");
    // Preset to "x", so that the empty text expected for the plain class further down shows that
    // the buffer was written.
    char szClass[260] = "x";
    EXPECT_TRUE(bean.fGetJavaClass(szClass));
    EXPECT_STREQ(szClass, "orders.beans.Chart");
    EXPECT_TRUE(plain.fGetJavaClass(szClass));
    EXPECT_STREQ(szClass, "");
    // A class number the store does not know and a missing one both give state 2. Such an element
    // keeps the bean's kind and logs nothing, unlike a registered class without a Java class.
    for (JnPnlElem* p : {pUnknown, pNone}) {
        RyGenJavaPnlElem view(3, p);
        EXPECT_EQ(view.iJavaClassState(), 2);
        EXPECT_EQ(view.eGetCtrlType(), 9);
    }
    // With no class number there is nothing to look up and the answer is false. A registered class
    // without a Java class answers true with an empty text, so callers have to look at both.
    EXPECT_FALSE(RyGenJavaPnlElem(4, pNone).fGetJavaClass(szClass));
    EXPECT_EQ(Messages("ActiveX control code has been ignored"), nLogged + 1) << "unregistered classes log nothing";
}

// A generated panel names a registered bean by its class and leaves out one without it.
TEST_F(JavaPanelTest, AGeneratedPanelNamesItsRegisteredBean)
{
    const std::string strReg = m_dir.File("beans.reg");
    WriteFileBytes(strReg, "REGEDIT4\n\n"
                           "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-0000-0000-0000-000000000001}]\n@=\"Plain\"\n\n"
                           "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-0000-0000-0000-000000000002}\\JavaClass]\n"
                           "@=\"orders.beans.Chart\"\n");
    RyTypeLibSources sources;
    sources.regFiles.push_back(strReg);
    RyTypeLibStore store(sources);
    RyGenJavaPnlElem::SetRegistrationStore(&store);
    // The two elements differ in their class number alone, so each count of 1 below shows that the
    // first was left out and the second written.
    JnObj* pFunction = PanelFunction("Bean Viewer", "BeanView", 1, [&](JnPanel* pLayout) {
        EXPECT_TRUE(Add(pLayout, 110)->fSetPropertyValue(310, "{11111111-0000-0000-0000-000000000001}"));
        EXPECT_TRUE(Add(pLayout, 110)->fSetPropertyValue(310, "{11111111-0000-0000-0000-000000000002}"));
    });
    const int nLogged = Messages("ActiveX control code has been ignored");
    RyJavaGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    // At least one more and not exactly one, since the element's view may be made more than once
    // in a generation.
    EXPECT_GE(Messages("ActiveX control code has been ignored"), nLogged + 1);
    const std::string strSource = ReadFileBytes(Find("BeanView_RyFnc.java"));
    EXPECT_EQ(iCount(strSource, "= (RyBeanData)bindControl("), 1) << strSource;
    const std::string str = ReadFileBytes(Find("BeanView.panelresource"));
    EXPECT_EQ(iCount(str, ".Type=Bean\n"), 1) << str;
    EXPECT_EQ(iCount(str, ".Name=orders.beans.Chart\n"), 1) << str;
    // The three files are checked together because the function class refers to the classes of its
    // input and output.
    const JavaSyntaxResult result =
        CheckJavaSyntax({Find("BeanView_RyFnc.java"), Find("BeanView_RyIn.java"), Find("BeanView_RyOut.java")});
    EXPECT_TRUE(result.ok()) << result.strOutput;
}

// A tool bar without buttons: its type line and an empty line.
TEST_F(JavaPanelTest, AToolBarWithoutButtonsWritesItsTypeAndAnEmptyLine)
{
    JnObj* pFunction = PanelFunction("Bare Bar", "BareBar", 1, [&](JnPanel* pLayout) {
        Add(pLayout, 5, "OK");
        Add(pLayout, 33);
    });
    RyJavaGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    ASSERT_NE(gen.pkGetGenPnl(), nullptr);
    JnPnlElem* pBar = gen.pkGetGenPnl()->pkGetToolbarElem();
    ASSERT_NE(pBar, nullptr);
    const std::string str = ReadFileBytes(Find("BareBar.panelresource"));
    // The line feed that ends the type line is followed at once by another, so the match proves
    // that nothing else is written for the empty bar.
    const std::string strLine = RyJavaGenerator::LanguageName() + "." +
                                std::to_string(gen.pkGetGenPnl()->pkGetGenPnlElem(pBar)->iGetId()) +
                                ".Type=Toolbar\n\n";
    EXPECT_EQ(iCount(str, strLine), 1) << str;
    // The empty line must not disturb the reader, so the whole file is read once by
    // java.util.Properties.
    EXPECT_EQ(PropsDump(Find("BareBar.panelresource")).find("Exception"), std::string::npos);
}

// ---- The panel class of a whole function.

class OrderViewerTest : public JavaPanelTest {
protected:
    void SetUp() override
    {
        JavaPanelTest::SetUp();
        if (HasFatalFailure()) return;
        // These fields and variables are shared by the tests of this class and those built on it.
        // They have to exist before Viewer() runs, as its panel refers to them.
        m_pNumber = Field("Viewer Order Number", "Numeric", 7, "Long");
        m_pCustomer = Field("Viewer Customer", "Character", 30);
        m_pStatus = Field("Viewer Status", "Character", 1);
        m_pPriority = Field("Viewer Priority", "Character", 1);
        m_pLine = Field("Viewer Line Product", "Character", 10);
        m_pOrder = pobjRyHasOrCreateVariable("Order");
        m_pLines = pobjRyHasOrCreateVariable("Lines");
    }
    // The panel: the order's fields with two radio groups, a grid of lines with a heading, OK
    // and Cancel, a menu whose item raises OK, a region raising an event by an unknown name, a
    // drop, and the key Shift+A.
    JnObj* Viewer()
    {
        JnObj* pFunction = PanelFunction("Order Viewer Fn", "OrderView", 1, [&](JnPanel* pLayout) {
            // The logical events come first, because the controls below refer to them by id. OK is
            // created before Cancel, and HandlerDiagram relies on that when it takes the first
            // event.
            JnPnlElem* pEvents = Add(pLayout, 14);
            JnPnlElem* pOk = Add(pEvents, 13, "OK");
            JnPnlElem* pCancel = Add(pEvents, 13, "Cancel");
            JnPnlElem* pRegion = Add(pLayout, 3, "Order");
            SetObject(pRegion, 67, m_pOrder);
            for (JnObj* pField : {m_pNumber, m_pCustomer})
                EXPECT_NE(JnPEField::pkCreateField(pRegion, pField), nullptr);
            // Two fields with two radio buttons each, side by side: four bindings and two button
            // groups. "Select" is raised by the second button of the status field alone.
            for (JnObj* pField : {m_pStatus, m_pPriority}) {
                JnPnlElem* pGroup = Add(pRegion, 23);
                SetObject(pGroup, 4, pField);
                for (int i = 0; i < 2; ++i) {
                    JnPnlElem* pRadio = Add(pGroup, 36);
                    if (pField == m_pStatus && i == 1) Raises(pRadio, "Select", pOk);
                }
            }
            JnPnlElem* pGrid = Add(pLayout, 3, "Lines");
            pGrid->fSetPropertyValue(45, LONG{1});
            SetObject(pGrid, 67, m_pLines);
            // "Refreshed" comes out as GRIDLOAD in the generated class. The grid is also what
            // follows the two radio groups and so ends the second one.
            Raises(pGrid, "Refreshed", pCancel);
            JnPnlElem* pColumn = Add(pGrid, 47);
            SetObject(pColumn, 4, m_pLine);
            EXPECT_TRUE(pColumn->fSetPropertyValue(99, LONG{0}));
            Add(pColumn, 48, "Product");
            JnPnlElem* pOkButton = Add(pLayout, 5, "OK");
            // The pairs 10, 20 and 80, 24 are read back from the panel resource file as
            // "Position=10 20" and "Size=80 24".
            Pair(pOkButton, 0, 10, 20);
            Pair(pOkButton, 1, 80, 24);
            Raises(pOkButton, "Pressed", pOk);
            // "Drop" has no counterpart in the Java class. The generator logs a message for it and
            // registers nothing.
            Raises(pOkButton, "Drop", pCancel);
            JnPnlElem* pCancelButton = Add(pLayout, 5, "Cancel");
            EXPECT_TRUE(pCancelButton->fSetPropertyValue(5, kCancelText));
            Raises(pCancelButton, "Pressed", pCancel);
            JnPnlElem* pMenu = Add(pLayout, 24);
            JnPnlElem* pItem = Add(pMenu, 25, "Accept");
            Raises(pItem, "Chosen", pOk);
            JnPnlElem* pKeys = Add(pLayout, 46);
            JnPnlElem* pKey = Add(pKeys, 45);
            // 0x41 is the code of "A"; the key as a whole is written to the class as "Shift+A",
            // bound to Cancel.
            EXPECT_TRUE(pKey->fSetPropertyValue(92, LONG{0x4041}));
            Refer(pKey, 93, pCancel);
        });
        // The variables get their fields after the panel has been made, the order's four and the
        // grid's one. Access methods and focus tests go over these fields.
        PanelVariable(m_pOrder, {m_pNumber, m_pCustomer, m_pStatus, m_pPriority});
        PanelVariable(m_pLines, {m_pLine});
        return pFunction;
    }
    // The events handler: the OK test with a Set State, a focus test over the order and a read.
    void HandlerDiagram(JnObj* pFunction)
    {
        // The events are read from the panel made last, so Viewer() must have run before. The
        // first is OK, as it was created first.
        std::vector<RyPanelElement> events;
        RYGetPanelEvents(m_panels.back(), events);
        ASSERT_GE(events.size(), 2u);
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        // The nesting is what the generated code shows. The handler holds the event test; in it
        // stand the state, the focus test and the read, and the focus test has a statement of its
        // own inside.
        JnADBlock* pHandler = Block(pFunction, pRoot.get(), BLK_PANELHANDLER);
        JnADBlock* pTest = Statement(pFunction, pHandler, 1201);
        AddEvent(pFunction, pTest, events[0]);
        JnADBlock* pSet = Statement(pFunction, pTest, 2533);
        AddField(pFunction, pSet, "Order", m_pCustomer);
        AddState(pFunction, pSet, "State 2");
        JnADBlock* pFocus = Statement(pFunction, pTest, 2511);
        AddField(pFunction, pFocus, "Order", m_pNumber);
        AddField(pFunction, Statement(pFunction, pFocus, 2534), "Order", m_pCustomer);
        AddField(pFunction, Statement(pFunction, pTest, 1202), "Order", m_pCustomer);
        // The diagram is stored in the model and the blocks built here are dropped at the end of
        // the method, so the generator has to read it from there.
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    std::string File() const { return Find("OrderView_RyFnc.java"); }
    std::vector<std::string> Files() const
    {
        return {File(), Find("OrderView_RyIn.java"), Find("OrderView_RyOut.java")};
    }

    JnObj* m_pNumber = nullptr;
    JnObj* m_pCustomer = nullptr;
    JnObj* m_pStatus = nullptr;
    JnObj* m_pPriority = nullptr;
    JnObj* m_pLine = nullptr;
    JnObj* m_pOrder = nullptr;
    JnObj* m_pLines = nullptr;
};

TEST_F(OrderViewerTest, ThePanelClassBindsItsControlsAndCompiles)
{
    JnObj* pFunction = Viewer();
    // Stored before the generator is made, since the generated handler comes from the stored
    // diagram.
    HandlerDiagram(pFunction);
    const int nDrag = Messages("Generation of the physical event 'EvtDragEnd' is not supported");
    RyJavaGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    EXPECT_EQ(Messages("Generation of the physical event 'EvtDragEnd' is not supported"), nDrag + 1);
    ASSERT_TRUE(fs::exists(File())) << File();
    const std::string str = ReadFileBytes(File());

    EXPECT_EQ(iCount(str, "    final class OrderView_RyPnl extends RyPanel\n"), 1) << str;
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    // Finds an event by its text and answers the id of its view. A lambda that returns a number
    // cannot use ASSERT, so a missing event is recorded as a failure and 0 is returned.
    auto EventId = [&](const char* pszText) {
        for (JnPnlElem* p : pGenPnl->rkGetEvents())
            if (p->ReadText(5) == pszText) return pGenPnl->pkGetGenPnlElem(p)->iGetId();
        ADD_FAILURE() << pszText;
        return 0;
    };
    const std::string strOk = std::to_string(EventId("OK"));
    const std::string strCancel = std::to_string(EventId("Cancel"));
    const int iRoot = gen.pkGetGenPanelRoot()->iGetId();
    EXPECT_EQ(iCount(str, "            super(fnc, \"OrderView\", " + std::to_string(iRoot) + ", \""), 1) << str;
    // The logical events, the key, and the controls' events by their constants.
    EXPECT_EQ(iCount(str, "            getPanelData().registerLogicalEvent(" + strOk + ", \"OK\");\n"), 1);
    EXPECT_EQ(iCount(str, "            getPanelData().registerKeyboardEvent(\"Shift+A\", " + strCancel + ");\n"), 1);
    // The empty line after the call is part of the text, as it closes the registrations of one
    // control. The counts of 1 hold because each physical event was put on one control of the
    // panel.
    EXPECT_EQ(iCount(str, ".registerEvent(RyCtrlData.PRESSED, " + strOk + ", \"OK\");\n\n"), 1) << str;
    EXPECT_EQ(iCount(str, ".registerEvent(RyCtrlData.MENUSELECTION, " + strOk + ", \"OK\");\n\n"), 1);
    EXPECT_EQ(iCount(str, ".registerEvent(RyCtrlData.GRIDLOAD, " + strCancel + ", \"Cancel\");\n\n"), 1);
    EXPECT_EQ(iCount(str, "RyCtrlData.GRIDSELECTION"), 0) << "Select on a radio button";
    EXPECT_EQ(iCount(str, "registerEvent(EvtDrag"), 0);
    // The events statement.
    EXPECT_NE(str.find("if( getCurrentAction() == " + strOk + " /* OK */ )"), std::string::npos) << str;
    EXPECT_NE(str.find("            RyFunction fnc = getFunction();\n"), std::string::npos);

    // Declarations, bindings and clearing.
    const std::string strInit = Method(str, "        public void init()\n");
    // Without this stop an empty text would let the checks that something is absent pass for a
    // method that was not found.
    ASSERT_FALSE(strInit.empty());
    EXPECT_EQ(iCount(strInit, "= (RyRadiobuttonData)bindControl("), 4);
    // Two groups in a row, then a control: a finish line before each group and one after.
    const size_t iFirstRadio = strInit.find("(RyRadiobuttonData)bindControl(");
    const std::string strRadios = strInit.substr(strInit.rfind("finishButtonGroup", iFirstRadio) - 30);
    EXPECT_EQ(iCount(strInit, "            getPanelData().finishButtonGroup();\n"), 3) << strInit;
    EXPECT_NE(strInit.find("            accessPanel(RyCtrlData.WRITE);\n            layoutWindow();\n"),
              std::string::npos);
    // The state line is found first; the character after its line feed must be the beginning of
    // the load line. Nothing may stand between them.
    EXPECT_EQ(strInit.find("            load();\n"), strInit.find("\n", strInit.find("setState(")) + 1)
        << "the root's state, then load";
    EXPECT_NE(strInit.find("setUniqueName(\"m_RyGridData"), std::string::npos);
    const std::string strClear = Method(str, "        public void clearReferences()\n");
    // The ids are not known beforehand, so the member's name is cut from the source: the first
    // edit member after the first grid member, from the blank before it to the next one.
    const size_t iColumn = str.find(" m_RyEditData", str.find("m_RyGridData"));
    ASSERT_NE(iColumn, std::string::npos) << "the grid field's member";
    const std::string strColumn = str.substr(iColumn + 1, str.find(' ', iColumn + 1) - iColumn - 1);
    // The member is cleared in two places but must be declared once, since Java refuses a second
    // field of the same name.
    EXPECT_EQ(iCount(strClear, "            " + strColumn + " = null; /* "), 2) << strClear;
    EXPECT_EQ(iCount(str, "        RyEditData " + strColumn + " = null; /* "), 1) << "declared once";
    EXPECT_EQ(iCount(str, "        RyColumnHeadingData m_RyColumnHeadingData"), 1);

    // Access: no Page variable here; the grid's method brackets its fields.
    const std::string strGrid = Method(str, "        public boolean accessRegionv");
    EXPECT_NE(str.find("        protected boolean accessPanel(byte accessMode)\n"), std::string::npos);
    // Takes the part from the start of the access to the method's return. Within it the access
    // mode for the fields is fetched and the access ended, but no data exchanged; the cell's
    // exchange stands in a method of its own, checked below.
    const size_t iGridMethod = str.find(".startAccess(accessMode);\n");
    ASSERT_NE(iGridMethod, std::string::npos) << str;
    const size_t iGridEnd = str.find("return result;", iGridMethod);
    const std::string strGridBody = str.substr(iGridMethod, iGridEnd - iGridMethod);
    EXPECT_NE(strGridBody.find(".getFieldAccessMode(accessMode);\n"), std::string::npos);
    EXPECT_NE(strGridBody.find(".endAccess(accessMode);\n"), std::string::npos);
    EXPECT_EQ(strGridBody.find("exchangeData"), std::string::npos) << strGridBody;
    EXPECT_NE(str.find("result |= " + strColumn + ".exchangeData(accessMode, "), std::string::npos);
    // The focus test over a field: start, the field's ask, the test; in it the focus is set.
    EXPECT_EQ(iCount(str, "(RyCtrlData.IFFOCUS);\n"), 1);
    EXPECT_NE(str.find("                getPanelData().startFocusProcess();\n                accessField"),
              std::string::npos)
        << str;
    EXPECT_NE(str.find("(RyCtrlData.IFFOCUS);\n                if( getPanelData().whoHasFocus() > 0 )"),
              std::string::npos);
    EXPECT_NE(str.find("(RyCtrlData.SETFOCUS);\n"), std::string::npos);
    EXPECT_EQ(iCount(str, "EndFocusProcess"), 0);

    const JavaSyntaxResult result = CheckJavaSyntax(Files());
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
    // The judge refuses a call the run time does not have and a key registered by number.
    const size_t iLoad = str.find("            load();\n");
    // The start of the load line is where the wrong lines are put in, a place where a statement is
    // allowed and the neighbours are known to compile.
    ASSERT_NE(iLoad, std::string::npos);
    // A number where the key's text belongs, a method the edit class lacks, and a name with a
    // wrong capital. Each would compile against a stub that accepts too much, so they test the
    // check itself.
    for (const std::string& strLine : {std::string("            getPanelData().registerKeyboardEvent(65, \"A\");\n"),
                                       "            " + strColumn + ".getFirstSelected();\n",
                                       std::string("            RegisterLogicalEvent(1, \"OK\");\n")}) {
        SCOPED_TRACE(strLine);
        std::string strBroken = str;
        strBroken.insert(iLoad, strLine);
        // The changed copy keeps its file name, as the public class demands, and so needs a folder
        // of its own. The input and output classes are taken unchanged from the generated files.
        const std::string strDir = m_dir.File("broken");
        fs::create_directories(strDir);
        const std::string strFile = strDir + "/OrderView_RyFnc.java";
        WriteFileBytes(strFile, strBroken);
        const JavaSyntaxResult broken = CheckJavaSyntax({strFile, Files()[1], Files()[2]});
        EXPECT_FALSE(broken.ok()) << strLine;
        EXPECT_NE(broken.strOutput.find("error"), std::string::npos) << broken.strOutput;
    }
}

// States address the resource id of the element's state; keys switch by their text.
TEST_F(OrderViewerTest, StatesAreSwitchedByResourceId)
{
    JnObj* pFunction = Viewer();
    RyJavaGenerator gen(pFunction, 0);
    // Sets up the ids, events and controls of the panel class without writing the function, so
    // single generator methods can be called and their text looked at alone.
    ASSERT_TRUE(gen.fInitPanelClass());
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    // The first control of type 5 is the OK button, as it is created before Cancel.
    JnGenPnlElem* pButton = nullptr;
    for (JnPnlElem* p : pGenPnl->rkGetControls())
        if (p->eGetType() == 5 && !pButton) pButton = pGenPnl->pkGetGenPnlElem(p);
    ASSERT_NE(pButton, nullptr);
    JnGenPnlElem* pKeyEvent = nullptr;
    for (JnPnlElem* p : pGenPnl->rkGetEvents())
        if (p->ReadText(5) == "Cancel") pKeyEvent = pGenPnl->pkGetGenPnlElem(p);
    ASSERT_NE(pKeyEvent, nullptr);
    // The methods write to the generator's open output, which goes to OrderView.stm here. The
    // lines in angle brackets are written between the calls, so the file can be cut into the text
    // of each.
    ASSERT_TRUE(gen.fOpenOutput("stm", "Java", 0));
    // The first argument is the indentation, 12 blanks in the expected line, and the last the
    // number of the state. In the text the state's resource id appears instead of that number.
    gen.GenElementState(12, pButton, 1);
    gen.WriteAt(0, "<one>\n");
    gen.GenElementState(12, pButton, 2);
    gen.WriteAt(0, "<two>\n");
    // Cancel is the event that the key Shift+A raises. The key therefore appears in the statement
    // by its text and not by an id.
    gen.GenEventStates(8, 2, pKeyEvent);
    gen.WriteAt(0, "<keys>\n");
    RyVariable* pOrder = Var(pFunction, "Order");
    ASSERT_NE(pOrder, nullptr);
    // A null field stands for the whole variable. The order has four fields on the panel, so the
    // focus is asked of each of them between one start and one test.
    gen.GenIfFocus(8, pOrder, nullptr);
    gen.WriteAt(0, "<focus>\n");
    // Closed before the file is read, so that the whole text has been written.
    gen.CloseOutput();
    const std::string str = ReadFileBytes(Find("OrderView.stm"));
    const int i1 = pGenPnl->iGetControlStateId(pButton, 1);
    const int i2 = pGenPnl->iGetControlStateId(pButton, 2);
    EXPECT_NE(i1, i2);
    const std::string strMember = pButton->pszGetImplName();
    // The text before "<one>" must be this line and nothing more, so the call may not write
    // anything else, such as a line of its own for the panel.
    EXPECT_EQ(str.substr(0, str.find("<one>")),
              "            panel." + strMember + ".setState(" + std::to_string(i1) + "); /* OK */\n");
    EXPECT_NE(str.find("<one>\n            panel." + strMember + ".setState(" + std::to_string(i2) + "); /* OK */\n"),
              std::string::npos)
        << str;
    EXPECT_NE(str.find("        panel.getPanelData().enableKeyBoardState(\"Shift+A\", 1);\n\n<keys>"),
              std::string::npos)
        << str;
    // Over the whole variable: the start, an ask of each of its four fields, the test.
    std::string strFocus = str.substr(str.find("<keys>\n") + 7);
    strFocus = strFocus.substr(0, strFocus.find("<focus>"));
    EXPECT_EQ(iCount(strFocus, "        panel.getPanelData().startFocusProcess();\n"), 1) << strFocus;
    EXPECT_EQ(iCount(strFocus, "(RyCtrlData.IFFOCUS);\n"), 4);
    EXPECT_EQ(iCount(strFocus, "        if( panel.getPanelData().whoHasFocus() > 0 )"), 1);
}
// ---- Access of other variables.

// A Page variable bound to a region of the panel gets no access method, the Panel variable
// beside it does; a structure shown by a control of its own exchanges through it. The judge
// refuses the access texts of the C# twin and a call of a region method that was not written.
TEST_F(JavaPanelTest, APageVariableGetsNoAccessAndAStructuresControlExchanges)
{
    // Two fields make up the structure. It gets one control for both further down, so the exchange
    // has to take place at the structure and not at its parts.
    JnObj* pStreet = Field("Contact Street", "Character", 20);
    JnObj* pCity = Field("Contact City", "Character", 20);
    JnObj* pAddress = ModelObjects::Obj("Contact Address", pk_TYPE_Field);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, pStreet);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, pCity);
    JnObj* pReference = Field("Web Reference", "Character", 12);
    JnObj* pContact = pobjRyHasOrCreateVariable("Contact");
    JnObj* pWeb = pobjRyHasOrCreateVariable("Web Contact");
    JnObj* pFunction = PanelFunction("Contact Viewer", "ContactView", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Contact");
        SetVariable(pRegion, pContact);
        // The structure in one edit control of its own.
        JnPnlElem* pStructure = Add(pRegion, 23);
        SetObject(pStructure, 4, pAddress);
        EXPECT_TRUE(Add(pStructure, 37)->fSetPropertyValue(61, LONG{4}));
        JnPnlElem* pWebRegion = Add(pLayout, 3, "Web Contact");
        SetVariable(pWebRegion, pWeb);
        EXPECT_NE(JnPEField::pkCreateField(pWebRegion, pReference), nullptr);
    });
    // The contact gets its field here as a variable of the panel. The web contact gets none and is
    // tied to the function's page below.
    PanelVariable(pContact, {pAddress});
    // The function's page shows the web variable.
    JnObj* pPage = ModelObjects::Obj("Contact Viewer Page", pk_TYPE_Page, pFunction);
    ModelObjects::Trp(pFunction, pk_VERB_FncPagePge, pPage);
    ModelObjects::Trp(pPage, pk_VERB_PgeRegionVar, pWeb);
    // The triple that shows the field on the page is itself qualified with the variable. It is
    // asked for because Trp may give null.
    if (JnTriple* t = ModelObjects::Trp(pPage, pk_VERB_PgeDisplaysFld, pReference))
        ModelObjects::Trp(t, pk_VERB_TrpForWflVar, pWeb);
    RyVariable* pWebVar = Var(pFunction, "Web Contact");
    ASSERT_NE(pWebVar, nullptr);
    // Checks the test's own ground: the missing access method means something only if one variable
    // really is of the Page class and the other of the Panel class.
    ASSERT_EQ(pWebVar->eClass(), VC_Page);
    RyVariable* pContactVar = Var(pFunction, "Contact");
    ASSERT_NE(pContactVar, nullptr);
    ASSERT_EQ(pContactVar->eClass(), VC_Panel);

    RyJavaGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    const std::string strFile = Find("ContactView_RyFnc.java");
    const std::string str = ReadFileBytes(strFile);
    ASSERT_FALSE(str.empty());
    // One method and one call, although the panel has two regions. The comment lines counted next
    // tell that it is the contact's region that was written.
    EXPECT_EQ(iCount(str, "        public boolean accessRegion"), 1) << str;
    EXPECT_EQ(iCount(str, "            result |= accessRegion"), 1) << str;
    EXPECT_EQ(iCount(str, "// The read/write function for region: Contact/<All>\n"), 1) << str;
    EXPECT_EQ(iCount(str, "region: Web Contact"), 0) << str;
    // The structure's method: its control's exchange with the structure's expression.
    const std::string strMethod = Method(str, "        public boolean accessField");
    ASSERT_FALSE(strMethod.empty()) << str;
    EXPECT_EQ(iCount(strMethod, ".exchangeData(accessMode, v.getVariable("), 1) << strMethod;
    EXPECT_EQ(iCount(str, "// The read/write function for field: Contact/Contact Address\n"), 1) << str;

    const JavaSyntaxResult result =
        CheckJavaSyntax({strFile, Find("ContactView_RyIn.java"), Find("ContactView_RyOut.java")});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
    const size_t iCall = str.find("            result |= accessRegion");
    ASSERT_NE(iCall, std::string::npos);
    // The call is cut out with its line feed, so a changed copy can be put in before it as a
    // complete line.
    const std::string strCall = str.substr(iCall, str.find('\n', iCall) + 1 - iCall);
    // The 12 characters "(accessMode)" give way to a spelling in small letters. Java tells the two
    // apart, so the name is unknown.
    std::string strCSharp = strCall;
    strCSharp.replace(strCSharp.find("(accessMode)"), 12, "(accessmode)");
    // "Web" goes in behind the 12 letters of "accessRegion", which gives the name of a method that
    // the class does not contain.
    std::string strMissing = strCall;
    strMissing.insert(strMissing.find("accessRegion") + 12, "Web");
    for (const std::string& strLine : {strCSharp, strMissing}) {
        SCOPED_TRACE(strLine);
        std::string strBroken = str;
        strBroken.insert(iCall, strLine);
        const std::string strDir = m_dir.File("broken");
        fs::create_directories(strDir);
        const std::string strCopy = strDir + "/ContactView_RyFnc.java";
        WriteFileBytes(strCopy, strBroken);
        const JavaSyntaxResult broken =
            CheckJavaSyntax({strCopy, Find("ContactView_RyIn.java"), Find("ContactView_RyOut.java")});
        EXPECT_FALSE(broken.ok());
        EXPECT_NE(broken.strOutput.find("cannot find symbol"), std::string::npos) << broken.strOutput;
    }
}

// ---- The message resource file.

TEST_F(OrderViewerTest, TheMessageTextsReadBackFromTheResourceFile)
{
    JnObj* pFunction = Viewer();
    {
        // Without message texts no file is written.
        RyJavaGenerator gen(pFunction, 0);
        ASSERT_EQ(gen.Generate(), 1);
        EXPECT_FALSE(fs::exists(Find("OrderView.resource")));
    }
    // The setting adds a comment with the surrogate of each text. The numbers start at 100 here,
    // and a text without a message object gets the surrogate 0.
    WriteBuild("", "[JavaFunction]\nsourcedir=src/java\nsourceext=java\n[Java Generation]\nLblMsgReferences=1\n");
    RyJavaGenerator gen(pFunction, 0);
    // Windows-1252 texts as the table holds them, a string literal's contents: separators,
    // comment marks, a backslash (escaped in the table), a line feed, a leading blank, the euro
    // sign and curly quotes of 0x80 to 0x9F, and a letter above 0x9F.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"a=b", "a=b"},
        {"C:\\\\temp", "C:\\\\temp"},
        {"line one\nline two", "line one\\nline two"},
        {"\x80 5 \x93quoted\x94", "\xE2\x82\xAC 5 \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {" leading blank", " leading blank"},
        {"#!x:y", "#!x:y"},
        {"Caf\xE9", "Caf\xC3\xA9"},
    };
    std::string strExpected;
    // iAddResString answers the number of the text, which becomes its key. The expected lines are
    // put together in the order of adding, so the comparison below also fixes the order in the
    // file.
    for (const auto& [strText, strRead] : texts)
        strExpected += "String." + std::to_string(gen.iAddResString(strText.c_str())) + "=" + strRead + "\n";
    // Called directly, because the texts were added by hand and not by a whole generation.
    gen.GenMessageResourceFile();
    const std::string strFile = Find("OrderView.resource");
    ASSERT_TRUE(fs::exists(strFile));
    EXPECT_NE(strFile.find("/Src/Res"), std::string::npos) << strFile;
    // The right-hand texts are what the reader program prints, with backslashes doubled and line
    // feeds as "\\n". The euro byte 0x80 has to arrive as the three UTF-8 bytes E2 82 AC.
    EXPECT_EQ(PropsDump(strFile), strExpected) << ReadFileBytes(strFile);
    const std::string str = ReadFileBytes(strFile);
    // rfind from position 0 can match at the beginning alone, so this asks whether the file starts
    // with the model's line.
    EXPECT_EQ(str.rfind("# GRP_MODEL=", 0), 0u) << str;
    EXPECT_NE(str.find("\n#String.100.MsgSurrogate=0\n"), std::string::npos) << str;
    // The check refuses texts written raw: a line feed breaks the file, a backslash is lost.
    const std::string strRaw = m_dir.File("raw.resource");
    // Written raw, "\t" in the path is read as a tab, so the backslash is gone. "line two" becomes
    // an entry of its own with the key "line", as a blank ends a key as well.
    WriteFileBytes(strRaw, "String.100=C:\\temp\nString.101=line one\nline two\n");
    EXPECT_NE(PropsDump(strRaw), "String.100=C:\\\\temp\nString.101=line one\\nline two\n");
}

// ---- The panel resource file.

TEST_F(OrderViewerTest, ThePanelResourceFileHoldsEveryStateBlockAndReadsBack)
{
    JnObj* pFunction = Viewer();
    RyJavaGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    const std::string strFile = Find("OrderView.panelresource");
    ASSERT_TRUE(fs::exists(strFile));
    EXPECT_NE(strFile.find("/Src/Res"), std::string::npos) << strFile;
    const std::string str = ReadFileBytes(strFile);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    const std::string strLanguage = RyJavaGenerator::LanguageName();
    const int iRoot = gen.pkGetGenPanelRoot()->iGetId();
    EXPECT_EQ(str.rfind("# GRP_MODEL=", 0), 0u);
    EXPECT_NE(str.find("\nWindowId=" + std::to_string(iRoot) + "\n\n" + std::to_string(iRoot) +
                       ".Language=" + strLanguage + "\n" + std::to_string(iRoot) + ".WindowType=MDIParent\n"),
              std::string::npos)
        << str;
    // The push button at (10, 20) of 80 by 24 in its first state.
    JnGenPnlElem* pOk = nullptr;
    JnGenPnlElem* pCancel = nullptr;
    // The first control of type 5 goes to pOk and the next to pCancel; this works because the
    // panel holds exactly two, created in that order.
    for (JnPnlElem* p : pGenPnl->rkGetControls())
        if (p->eGetType() == 5) (pOk ? pCancel : pOk) = pGenPnl->pkGetGenPnlElem(p);
    ASSERT_TRUE(pOk && pCancel);
    // A control's lines are kept by state: the language, the resource id of the state, then the
    // element's id. The first state is the one every property of the button is looked up in.
    const std::string strOk = strLanguage + "." + std::to_string(pGenPnl->iGetControlStateId(pOk, 1)) + "." +
                              std::to_string(pOk->iGetId()) + ".";
    const size_t iOpen = str.find(strOk + "Properties=");
    ASSERT_NE(iOpen, std::string::npos) << str;
    // The line that names the block's properties. Names are searched with a blank on both sides,
    // so "Text" is not found in "TextColor"; a blank is added at the end for the last name.
    const std::string strNames = str.substr(iOpen, str.find('\n', iOpen) - iOpen);
    for (const char* psz : {"=Size Position ", " NoFocus ", " Text ", " TextColor ", " FixRight "})
        EXPECT_NE((strNames + " ").find(psz), std::string::npos) << psz << strNames;
    const std::string strDump = PropsDump(strFile);
    // Checked in the text the reader gives back, not in the file, so wrong escaping would show
    // here as well.
    for (const std::string& strLine : {strOk + "Size=80 24\n", strOk + "Position=10 20\n", strOk + "TextColor=18\n",
                                       strOk + "Text=OK\n", strLanguage + "." + std::to_string(iRoot) + ".Contains="})
        EXPECT_NE(strDump.find(strLine), std::string::npos) << strLine << strDump;
    // A text with separators, a backslash, a line feed and the euro reads back unchanged.
    const std::string strCancel = strLanguage + "." + std::to_string(pGenPnl->iGetControlStateId(pCancel, 1)) + "." +
                                  std::to_string(pCancel->iGetId()) + ".Text=";
    EXPECT_NE(strDump.find(strCancel + "Stop: a=b #1 !\\\\ C:\\\\temp\\nnext \xE2\x82\xAC\n"), std::string::npos)
        << strDump;
    // Every line is a comment, empty, or a key the reader takes.
    int nKeys = 0;
    // Splits the file at its line feeds and counts the lines that are neither empty nor comments.
    for (size_t i = 0, j; (j = str.find('\n', i)) != std::string::npos; i = j + 1) {
        const std::string strLine = str.substr(i, j - i);
        if (strLine.empty() || strLine[0] == '#') continue;
        EXPECT_NE(strLine.find('='), std::string::npos) << strLine;
        ++nKeys;
    }
    // The reader keeps one entry per key and prints one line for each, with line feeds in texts
    // escaped. A key written twice or a text broken over two lines would make the two counts
    // differ.
    EXPECT_EQ(nKeys, iCount(strDump, "\n")) << "no key twice, none lost";
    // The menu bar and its item, the grid's columns.
    EXPECT_NE(str.find(".Type=Menubar\n"), std::string::npos);
    EXPECT_NE(str.find(".Type=Menu\n"), std::string::npos);
    EXPECT_NE(str.find(".Type=Grid\n"), std::string::npos);
    EXPECT_NE(str.find(".Type=ColumnHeading\n"), std::string::npos);
}

// Controls without a control name of their own (only custom and hosted controls hold one)
// write no "ControlName". A mapped value stands in the header and again after its list's
// state blocks, its text read back unchanged. With label and message references, every text
// gets the comment of its label object's surrogate (0 without one), which the reader does not
// take for a key.
TEST_F(JavaPanelTest, ControlNamesMappedValuesAndLabelSurrogates)
{
    // The fields are set up so that each source of a text occurs: a field with a left label
    // object, a value with a label, and a value whose text comes from the element itself.
    JnObj* pName = Field("Rated Name", "Character", 30);
    JnObj* pNameLabel = ModelObjects::Obj("Name of the customer", pk_TYPE_Label);
    ModelObjects::Trp(pName, pk_VERB_FldLeftLbl, pNameLabel);
    JnObj* pRating = Field("Rated Rating", "Character", 1);
    JnObj* pGood = ModelObjects::Obj("Good", pk_TYPE_Value, pRating);
    JnObj* pPoor = ModelObjects::Obj("Poor", pk_TYPE_Value, pRating);
    // The literals "G" and "P" are what the values stand for. The names "Good" and "Poor" become
    // part of the keys in the resource file.
    for (const auto& [pValue, pszLiteral] : {std::pair{pGood, "G"}, std::pair{pPoor, "P"}}) {
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, 2));
        ModelObjects::Trp(pRating, pk_VERB_FldValueVal, pValue);
    }
    // The value "Good" shows its label's name.
    JnObj* pGoodLabel = ModelObjects::Obj("Good customer", pk_TYPE_Label);
    ModelObjects::Trp(pGood, pk_VERB_ValLabelLbl, pGoodLabel);
    ModelObjects::Trp(pGoodLabel, pk_VERB_LblNameNme, ModelObjects::Obj("Good customer", pk_TYPE_Name));
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    const char* const pszPoorText = "Poor: a=b #1 !\\ C:\\temp\nnext \x80";
    JnObj* pVariable = pobjRyHasOrCreateVariable("Rated");
    JnObj* pFunction = PanelFunction("Rating Viewer", "RatingView", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Rated");
        SetVariable(pRegion, pVariable);
        EXPECT_NE(JnPEField::pkCreateField(pRegion, pName), nullptr);
        JnPnlElem* pField = Add(pRegion, 23);
        SetObject(pField, 4, pRating);
        JnPnlElem* pCombo = Add(pField, 37);
        EXPECT_TRUE(pCombo->fSetPropertyValue(61, LONG{1}));
        // Both values ask for the text of their label. "Good" has one and shows its name; "Poor"
        // has none and is given a text of its own, with characters that need escaping.
        for (JnObj* pValue : {pGood, pPoor}) {
            JnPnlElem* pMapped = Add(pCombo, 38);
            SetObject(pMapped, 37, pValue);
            EXPECT_TRUE(pMapped->fSetPropertyValue(7, LONG{1}));
            JnSvJnVerb verb;
            verb.SetVerb(pk_VERB_ValLabelLbl);
            EXPECT_TRUE(pMapped->fSetPropertyValue(33, &verb, nullptr));
            if (pValue == pPoor) {
                EXPECT_TRUE(pMapped->fSetPropertyValue(5, pszPoorText));
            }
        }
    });
    PanelVariable(pVariable, {pName, pRating});
    WriteBuild("", "[JavaFunction]\nsourcedir=src/java\nsourceext=java\n[Java Generation]\nLblMsgReferences=1\n");
    RyJavaGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    const std::string strLanguage = RyJavaGenerator::LanguageName();
    // The first view of each kind is taken, and 0 means not yet found. The field with a label
    // gives the label and the edit, the rating the combo.
    int iLabel = 0, iEdit = 0, iCombo = 0;
    for (JnPnlElem* p : pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pGenPnl->pkGetGenPnlElem(p);
        if (!pView) continue;
        // The cast holds because the panel was set up by the Java generator, whose views are of
        // this class.
        const std::string strKind = static_cast<RyGenJavaPnlElem*>(pView)->pszGetKindName();
        int* piId = strKind == "Label" ? &iLabel : strKind == "Edit" ? &iEdit : strKind == "Combo" ? &iCombo : nullptr;
        if (piId && !*piId) *piId = pView->iGetId();
    }
    ASSERT_TRUE(iLabel && iEdit && iCombo) << iLabel << " " << iEdit << " " << iCombo;
    const std::string strFile = Find("RatingView.panelresource");
    const std::string str = ReadFileBytes(strFile);
    const std::string strDump = PropsDump(strFile);
    EXPECT_EQ(iCount(strDump, ".ControlName="), 0) << strDump;

    // The mapped values: their keys are those the class asks for, each written twice, the
    // second time after the combo's last state block.
    const std::string strGood = strLanguage + "." + std::to_string(iCombo) + ".Good.Value=";
    const std::string strPoor = strLanguage + "." + std::to_string(iCombo) + ".Poor.Value=";
    EXPECT_EQ(iCount(str, "\n" + strGood), 2) << str;
    EXPECT_EQ(iCount(str, "\n" + strPoor), 2) << str;
    // The order is checked by position: the first entry lies before the root's "Contains" line and
    // the second after the last "FixRight" line of the combo, which belongs to its last state
    // block.
    const size_t iHeader = str.find(strGood);
    const size_t iContains = str.find("." + std::to_string(gen.pkGetGenPanelRoot()->iGetId()) + ".Contains=");
    const size_t iLastComboLine = str.rfind("." + std::to_string(iCombo) + ".FixRight=");
    ASSERT_NE(iLastComboLine, std::string::npos) << str;
    EXPECT_LT(iHeader, iContains);
    EXPECT_GT(str.find(strGood, iHeader + 1), iLastComboLine);
    EXPECT_NE(strDump.find(strGood + "Good customer\n"), std::string::npos) << strDump;
    EXPECT_NE(strDump.find(strPoor + "Poor: a=b #1 !\\\\ C:\\\\temp\\nnext \xE2\x82\xAC\n"), std::string::npos)
        << strDump;
    const std::string strSource = ReadFileBytes(Find("RatingView_RyFnc.java"));
    // The class asks for the key without the "=", so that character is taken off the end. The text
    // must match a key of the file exactly or the value would not be found at run time.
    EXPECT_EQ(iCount(strSource, ".addValuePair(getProperty(\"" + strGood.substr(0, strGood.size() - 1) + "\"), "), 1)
        << strSource;

    // The surrogate comments: the label's object, the value's label, none for a text of its own.
    auto Surrogate = [](JnObj* pObj) { return std::to_string(static_cast<long>(pObj->surGetSurrogate())); };
    // A surrogate of 0 stands for no label, so the label must have a real one for the next check
    // to tell the two apart.
    ASSERT_NE(pNameLabel->surGetSurrogate(), 0);
    const std::string strLabelLine = "." + std::to_string(iLabel) + ".LblSurrogate=" + Surrogate(pNameLabel) + "\n";
    EXPECT_GE(iCount(str, strLabelLine), 1) << str;
    // Twice, as the value itself stands in the header and again after the state blocks, and its
    // comment goes with it each time.
    EXPECT_EQ(iCount(str, "\n#" + strLanguage + "." + std::to_string(iCombo) +
                              ".Good.LblSurrogate=" + Surrogate(pGoodLabel) + "\n"),
              2)
        << str;
    EXPECT_EQ(iCount(str, "\n#" + strLanguage + "." + std::to_string(iCombo) + ".Poor.LblSurrogate=0\n"), 2) << str;
    // One comment after each text line, none read as a key.
    EXPECT_EQ(iCount(str, ".LblSurrogate="), iCount(str, ".Text=") + iCount(str, ".Value=") + iCount(str, ".Title="))
        << str;
    EXPECT_EQ(strDump.find("LblSurrogate"), std::string::npos) << strDump;
    const JavaSyntaxResult result =
        CheckJavaSyntax({Find("RatingView_RyFnc.java"), Find("RatingView_RyIn.java"), Find("RatingView_RyOut.java")});
    EXPECT_TRUE(result.ok()) << result.strOutput;
}

// ---- The launch page.

class LaunchPageTest : public OrderViewerTest {
protected:
    void Build(const std::string& strSections)
    {
        // strSections goes to the end and has to open with a section heading of its own, or its
        // keys would fall under [JavaFnc]. The target folder is relative to the model's.
        WriteBuild("",
                   "[JavaFunction]\nsourcedir=src/java\nsourceext=java\n[JavaFnc]\n32targetdir=target\n" + strSections);
    }
    // The page of the viewer generated anew; "" when none was written.
    std::string Page(int* piErrors = nullptr)
    {
        const std::string strPage = PagePath();
        // The page of an earlier round is removed first. Otherwise a generation that writes
        // nothing would seem to have written the old page.
        fs::remove(strPage);
        RyJavaGenerator gen(m_pFunction, 0);
        EXPECT_EQ(gen.Generate(), 1);
        if (piErrors) *piErrors = gen.iGetErrorCount();
        return fs::exists(strPage) ? ReadFileBytes(strPage) : "";
    }
    std::string PagePath() const
    {
        return (fs::path(m_strModel).parent_path() / "target" / "Bld" / "OrderView.html").string();
    }
    std::string Template(const std::string& strText)
    {
        const std::string strFile = m_dir.File("page.tpl");
        WriteFileBytes(strFile, strText);
        return strFile;
    }
    JnObj* m_pFunction = nullptr;
};

TEST_F(LaunchPageTest, ThePlainPageIsWrittenWhenAsked)
{
    m_pFunction = Viewer();
    for (const char* pszSetting : {"", "[Generate HTML]\nEnable=0\n"}) {
        SCOPED_TRACE(pszSetting);
        Build(pszSetting);
        EXPECT_EQ(Page(), "");
    }
    // A key that is there without a value counts as on, while a missing key and "0" both leave the
    // page out.
    Build("[Generate HTML]\nEnable=\n");
    EXPECT_NE(Page(), "") << "an empty setting writes the page";
    Build("[Generate HTML]\nEnable=1\n[Java Client Properties File]\nDefault Location=/srv/c.properties\n");
    const std::string str = Page();
    JnPnlPoint size;
    {
        // A second generator serves to ask for the panel's size, which gives the WIDTH and HEIGHT
        // of the page. It is only set up and writes no function.
        RyJavaGenerator gen(m_pFunction, 0);
        ASSERT_TRUE(gen.fInitPanelClass());
        size = gen.pkGetGenPanelRoot()->dimGetSize();
    }
    // The page is compared as a whole, with its blanks and line ends. The function's name is the
    // package "orders" and the class, and the properties file becomes a "file:" address.
    const std::string strExpected = "<html>\n<head>\n<title>OrderView</title>\n</head>\n<body>\n<hr>\n\n<p><APPLET\n"
                                    "CODE = \"RyRun.RyPanel.RyLaunch.class\"\nCODEBASE = \"./\"\nALIGN=\"baseline\"\n"
                                    "WIDTH=\"" +
                                    std::to_string(size.x) + "\"\nHEIGHT=\"" + std::to_string(size.y) +
                                    "\"\nNAME=\"RyLaunch\"><PARAM NAME = \"Function\" VALUE =\"orders.OrderView\">"
                                    "<PARAM NAME = \"Properties\" VALUE =\"file:/srv/c.properties\">\n"
                                    "</APPLET></p>\n\n\n<hr>\n</body>\n</html>\n";
    EXPECT_EQ(str, strExpected);
    EXPECT_EQ(iCount(str, "\n"), 20);
    EXPECT_EQ(XmllintHtml(PagePath()), "rc=0\n") << XmllintHtml(PagePath());
    // The judge refuses a broken page.
    const std::string strBroken = m_dir.File("broken.html");
    // The bad character reference and the attribute that is not closed make the parser complain,
    // which shows that "rc=0" alone is not given to every page.
    WriteFileBytes(strBroken, "<html><head><title>x</title></head><body><p>&#xZZ;</p><applet a=\"</body></html>\n");
    EXPECT_NE(XmllintHtml(strBroken).find("parser error"), std::string::npos) << XmllintHtml(strBroken);
    // A file name with "&" is made the class's name, and the page the parser reads cleanly
    // names that class.
    JnObj* pAmp = PanelFunction("Amp Viewer", "Amp&Co", 1, [&](JnPanel* pLayout) { Add(pLayout, 5, "OK"); });
    RyJavaGenerator amp(pAmp, 0);
    ASSERT_EQ(amp.Generate(), 1);
    // The file bears the class's name, in which "&" has become an underscore, so no "&" reaches
    // the page.
    const std::string strAmp = (fs::path(m_strModel).parent_path() / "target" / "Bld" / "Amp_Co.html").string();
    ASSERT_TRUE(fs::exists(strAmp));
    EXPECT_NE(ReadFileBytes(strAmp).find("<title>Amp_Co</title>"), std::string::npos) << ReadFileBytes(strAmp);
    EXPECT_NE(ReadFileBytes(strAmp).find("VALUE =\"orders.Amp_Co\">"), std::string::npos);
    EXPECT_EQ(XmllintHtml(strAmp), "rc=0\n");
}

// A function without a package name (a meta function has none) names its class with a
// leading ".", in the applet's parameter and in the embed parameters alike.
TEST_F(LaunchPageTest, AnEmptyPackageNameKeepsTheDot)
{
    // Put together by hand, because the function must be of the Meta type and so has no package.
    JnObj* pFunction = ModelObjects::Obj("Show Order Meta", pk_TYPE_Function);
    JnObj* pName = ModelObjects::Obj("ShowOrder", pk_TYPE_Name);
    ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, pName);
    ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, pName);
    ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System("Meta"));
    ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System("Java"));
    auto* pPanel = dynamic_cast<JnPnlObj*>(ModelObjects::Obj("Show Order Meta Window", pk_TYPE_Panel, pFunction));
    ASSERT_NE(pPanel, nullptr);
    // The layout is an instance held by the panel object. It is saved before it is deleted, so the
    // generator reads the stored panel and not this instance.
    JnPanel* pLayout = pPanel->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    Add(pLayout, 5, "OK");
    ASSERT_TRUE(pLayout->fSave(6));
    pPanel->DeleteDataInstance(1);
    ModelObjects::Trp(pFunction, pk_VERB_FncPanelPnl, pPanel);
    const std::string strPage = (fs::path(m_strModel).parent_path() / "target" / "Bld" / "ShowOrder.html").string();
    // The applet's parameter is expected with and without the plug-in. The embed parameters stand
    // on the plug-in's page alone, so they are looked for in the second round.
    for (const char* pszPlugIn : {"", "[Java PlugIn]\nEnable=1\n"}) {
        SCOPED_TRACE(pszPlugIn);
        Build(std::string("[Generate HTML]\nEnable=1\n") + pszPlugIn);
        fs::remove(strPage);
        RyJavaGenerator gen(pFunction, 0);
        EXPECT_EQ(gen.Generate(), 1);
        const std::string str = ReadFileBytes(strPage);
        EXPECT_NE(str.find("<PARAM NAME = \"Function\" VALUE =\".ShowOrder\">"), std::string::npos) << str;
        if (*pszPlugIn) {
            EXPECT_NE(str.find("Function = \".ShowOrder\" Properties"), std::string::npos) << str;
        }
        EXPECT_EQ(XmllintHtml(strPage), "rc=0\n") << XmllintHtml(strPage);
    }
}

TEST_F(LaunchPageTest, TheTemplatePageReplacesItsPlaceholdersInOrder)
{
    m_pFunction = Viewer();
    // The template tests the edges: one placeholder twice in a line, an empty line, a placeholder
    // alone in its line and three in one line with text between them.
    const std::string strTemplate = Template("<p>$ObjectAttributes$ $ObjectAttributes$</p>\n"
                                             "\n"
                                             "<p>$CabFileLocation$</p>\n"
                                             "$ObjectParams$\n"
                                             "<p>$AlternateHTML$</p>\n"
                                             "<p>$EmbedAttributes$|$EmbedParams$|$NSFileLocation$</p>\n"
                                             "$ORIGINALAPPLET$\n");
    // Two of the values hold placeholders themselves. "$AppletParams$" is replaced in its turn
    // because that comes later; "$ObjectParams$" stays as text because its turn is over when the
    // value is put in.
    Build("[Generate HTML]\nEnable=1\n[Java PlugIn]\nEnable=1\nTemplateFile=" + strTemplate +
          "\nCabFileLocation=cab $AppletParams$\nAlternateHTML=alt $ObjectParams$\nNSFileLocation=ns\n");
    const std::string str = Page();
    ASSERT_FALSE(str.empty());
    std::vector<std::string> lines;
    for (size_t i = 0, j; (j = str.find('\n', i)) != std::string::npos; i = j + 1)
        lines.push_back(str.substr(i, j - i));
    ASSERT_GE(lines.size(), 20u) << str;
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7].find("<p>WIDTH=\""), 0u) << lines[7];
    EXPECT_NE(lines[7].find("ALIGN=\"baseline\" $ObjectAttributes$</p>"), std::string::npos) << "the first one only";
    EXPECT_EQ(lines[8], "<p>cab <PARAM NAME = \"Function\" VALUE =\"orders.OrderView\">") << "no empty line";
    EXPECT_EQ(lines[9], "<PARAM NAME = \"Properties\" VALUE =\"file:/\">");
    // Without a default location the address of the properties is "file:/" alone.
    EXPECT_EQ(lines[10], "</p>");
    EXPECT_EQ(lines[11], "<PARAM NAME = CODE VALUE = \"RyRun.RyPanel.RyLaunch.class\" >");
    EXPECT_EQ(lines[12], "<PARAM NAME = CODEBASE VALUE = \"./\" >");
    EXPECT_EQ(lines[13], "<PARAM NAME = NAME VALUE = \"RyLaunch\" >");
    EXPECT_EQ(lines[14].find("<PARAM NAME = ARCHIVE VALUE = \"jar:file:/"), 0u) << lines[14];
    EXPECT_NE(lines[14].find("RyJava/Lib/RyRun.jar!/\" >"), std::string::npos) << lines[14];
    EXPECT_EQ(lines[15], "<p>alt $ObjectParams$</p>") << "the value is put in after its placeholder";
    EXPECT_EQ(lines[16].find("<p>java_CODE = \"RyRun.RyPanel.RyLaunch.class\" java_CODEBASE = \"./\" NAME="), 0u);
    EXPECT_NE(lines[16].find(" |Function = \"orders.OrderView\" Properties = \"file:/\"|ns</p>"), std::string::npos)
        << lines[16];
    EXPECT_EQ(lines[17].find("<APPLET CODE = "), 0u) << lines[17];
    const std::string strEnd = "</APPLET>\n\n<hr>\n</body>\n</html>\n";
    // The page's end is compared from behind, because the number of lines before it depends on the
    // applet's text.
    EXPECT_EQ(str.substr(str.size() - strEnd.size()), strEnd);
    EXPECT_EQ(XmllintHtml(PagePath()), "rc=0\n") << XmllintHtml(PagePath()) << str;

    // The program's own template holds every placeholder.
    Build("[Generate HTML]\nEnable=1\n[Java PlugIn]\nEnable=1\n");
    const std::string strDefault = Page();
    EXPECT_NE(strDefault.find("<PARAM NAME = ARCHIVE VALUE"), std::string::npos) << strDefault;
    // A "$" that is left would be a placeholder without a value, or one whose name the generator
    // does not know.
    EXPECT_EQ(strDefault.find('$'), std::string::npos) << strDefault;
    EXPECT_EQ(XmllintHtml(PagePath()), "rc=0\n") << XmllintHtml(PagePath());

    // A missing template: the page ends after its head, 7894, an error.
    Build("[Generate HTML]\nEnable=1\n[Java PlugIn]\nEnable=1\nTemplateFile=" + m_dir.File("none.tpl") + "\n");
    const int nMissing = Messages("could not be opened");
    int iErrors = 0;
    // The head is written before the template is opened, so it is what remains of the page; the
    // closing tags are missing too. The error is counted, although Generate() itself still answers
    // 1.
    EXPECT_EQ(Page(&iErrors), "<html>\n<head>\n<title>OrderView</title>\n</head>\n<body>\n<hr>\n\n");
    EXPECT_EQ(Messages("could not be opened"), nMissing + 1);
    EXPECT_GE(iErrors, 1);
}
} // namespace
