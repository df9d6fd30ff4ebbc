// C# panel functions in the started program: the C# view of panel elements (classes, kinds,
// member names, style setters), the code-behind panel class with its routed commands, logical
// and keyboard events and handlers, the access methods of regions and fields, focus tests, row
// loops and control states; the code-behind compiles against the stub run time with the part
// WPF's markup compiler would make, written from the generation panel's views.
#include "program/tests/cssyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/javagen/rygenjavapnlelem.h"
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "platform/ryutil/ryprogdir.h"
#include "testsupport/commandoutput.h"
#include "panel/data/jnpeclasses.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/panel/rypanelelement.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <functional>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The search moves on by the length of the part, so hits do not overlap: "aa" is found twice in
// "aaaa". The part must not be empty, as the position would then stand still. Most checks compare
// the count with 1, which proves both that a line was written and that it was not written twice.
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The text from the line holding the head to the method's closing brace at column 8.
std::string Method(const std::string& str, const std::string& strHead)
{
    // The result starts at the head itself, so a head that includes the parameter type, such as
    // "(Accessmode accessmode)", finds the method's declaration and not a call of it.
    const size_t iFrom = str.find(strHead);
    // An unknown head gives an empty text, in which a count of 0 would look like a real answer. A
    // caller therefore asserts that the text is not empty before it counts in it.
    if (iFrom == std::string::npos) return "";
    const size_t iTo = str.find("\n        }\n", iFrom);
    // 11 is the length of the searched text: a line end, eight blanks, the brace and a line end.
    // The result thus includes the closing brace and its line end. Without such a brace the rest
    // of the file is returned.
    return str.substr(iFrom, iTo == std::string::npos ? std::string::npos : iTo + 11 - iFrom);
}

// Fixture for tests that generate C#. It builds action diagrams by hand: Statement and Block hang
// blocks below a parent, and AddEvent, AddField and AddState give a statement its parameters. Find
// gets the generated file back, and MarkupPart supplies the half of the partial class that the
// code-behind needs before it can compile. The blocks are handed out as plain pointers; the tests
// hold just the root in a unique_ptr.
class CSharpPanelTest : public PanelFunctionTest {
protected:
    void SetUp() override
    {
        PanelFunctionTest::SetUp();
        // A fatal failure in the base class's SetUp ends only that function, so it has to be asked
        // for here before the build settings are written on top of a half-made model.
        if (HasFatalFailure()) return;
        m_pszLanguage = "C#";
        // The source folder set here has to agree with Src() and with the "src" folder that Find
        // searches, and the extension with the ".cs" names the tests ask for.
        WriteBuild("", "[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n");
        // The generator's run and the C# name map are reset both before and after a test, so that
        // names given out in one test do not change the names expected in the next.
        JnGnrNewRun();
        ClearCSharpNameMap();
    }
    void TearDown() override
    {
        // The resets come before the base class's TearDown, in the reverse order of SetUp.
        JnGnrNewRun();
        ClearCSharpNameMap();
        PanelFunctionTest::TearDown();
    }
    std::string Src() const { return fs::path(m_strModel).parent_path().string() + "/src/csharp/Src"; }
    // The generated file of the name, wherever the package put it below the source folder.
    std::string Find(const std::string& strName) const
    {
        // The search starts at "src" beside the model and compares the whole file name. With the
        // same name in two folders the first one visited is returned, in an order the file system
        // decides, so the names used in a test should be unique.
        const fs::path root = fs::path(m_strModel).parent_path() / "src";
        if (fs::exists(root))
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.path().filename() == strName) return entry.path().string();
        // A file that was not written still gets a path, in the plain source folder. The caller's
        // check for existence or for content then fails with a readable name instead of an empty
        // one.
        return Src() + "/" + strName;
    }

    static void Refer(JnPnlElem* pElem, int iPropId, JnPnlElem* pTarget)
    {
        // The reference holds the target's element type and id, not its address, so the target has
        // to exist and have its id before something refers to it.
        JnSvPElemId ref;
        ref.SetRef({pTarget->eGetType(), pTarget->rkGetId()});
        EXPECT_TRUE(pElem->fSetPropertyValue(iPropId, &ref, nullptr));
    }
    // A control raising the logical event by its physical event.
    static JnPnlElem* Raises(JnPnlElem* pControl, const char* pszPhysical, JnPnlElem* pEvent)
    {
        // The physical event becomes a child element of type 16 named after the event, and its
        // property 34 refers to the logical event. The child is returned, not the control.
        JnPnlElem* p = Add(pControl, 16, pszPhysical);
        Refer(p, 34, pEvent);
        return p;
    }
    JnADBlock* Statement(JnObj* pFunction, JnADBlock* pParent, int iCode)
    {
        // The function passed in must be a JnADFunction, since it is cast without a check to draw
        // the next local surrogate. Drawing it from the function gives the statements of one
        // diagram different surrogates. The operation code is set last, once the block hangs below
        // its parent.
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(p);
        static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0)->SetCode(iCode);
        return p;
    }
    JnADBlock* Block(JnObj* pFunction, JnADBlock* pParent, int eKind)
    {
        // Same steps as Statement, but without an operation code: used for blocks that are not
        // instructions, such as the panel handler and comments.
        JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(p);
        return p;
    }
    static void AddParameter(JnObj* pFunction, JnADBlock* pStatement, JnADParameter* p)
    {
        // The parameter learns its function and statement before it joins the operation. It was
        // made with new by the caller and is handed over here; the helpers do not delete it.
        p->SetOwner(pFunction, pStatement, nullptr);
        pStatement->pkGetOperation(0, 1)->AddParameter(p);
    }
    void AddEvent(JnObj* pFunction, JnADBlock* pStatement, RyPanelElement& rEvent)
    {
        // SetToken has four places: variable key, field, panel element key and table token. An
        // event fills the third, AddField the first two and AddState the fourth; the others stay
        // null.
        auto* p = new JnADParameter;
        p->SetToken(nullptr, nullptr, &rEvent.rKey(), nullptr);
        AddParameter(pFunction, pStatement, p);
    }
    void AddField(JnObj* pFunction, JnADBlock* pStatement, const char* pszVar, JnObj* pField)
    {
        auto* p = new JnADParameter;
        // The field may be null, which names the variable as a whole, as in a loop over the rows
        // of "Orders". A variable the function does not know leaves the key null as well.
        RyVariable* pVar = Var(pFunction, pszVar);
        p->SetToken(pVar ? &pVar->rKey() : nullptr, pField, nullptr, nullptr);
        AddParameter(pFunction, pStatement, p);
    }
    void AddState(JnObj* pFunction, JnADBlock* pStatement, const char* pszState)
    {
        // The token is kept in m_states because the parameter gets just its address. The number is
        // 1900 plus the state, so "State 2" has 1902; the state helper of the field loop test
        // counts the same way.
        m_states.push_back(std::make_unique<JnADTabToken>(pszState, 1902));
        auto* p = new JnADParameter;
        p->SetToken(nullptr, nullptr, nullptr, m_states.back().get());
        AddParameter(pFunction, pStatement, p);
    }

    // What WPF's markup compiler would make of the panel's XAML: InitializeComponent and a
    // field of its control data class per control the generation panel gave a view.
    static std::string MarkupPart(RyCSharpGenerator& gen, const std::string& strNamespace)
    {
        // The namespace is pasted as it was cut from the generated file. It has to be the same
        // namespace and class name as there, or the compiler would see two unrelated classes
        // instead of two parts of one.
        std::string str = "using RyRun.RyUI;\nnamespace " + strNamespace + "{\npublic partial class " +
                          gen.rkGetImplName().str() +
                          "_RyPnl\n{\n    private void InitializeComponent()\n    {\n    }\n";
        JnGenPnl* pGenPnl = gen.pkGetGenPnl();
        // The container collects pointers to elements that belong to the layout, which the
        // generator goes on using, and it is flushed before it goes out of scope.
        JnContainer<JnPnlElem> all;
        pGenPnl->pkGetLayout()->iGetCtElementDeep(all);
        std::set<std::string> names;
        for (JnPnlElem* p : all) {
            JnGenPnlElem* pView = pGenPnl->pkGetGenPnlElem(p);
            // Elements without a view have no member, and the root is the class itself. A name
            // already seen is passed over too, since a second field of the same name in one class
            // is a compile error.
            if (!pView || pView == gen.pkGetGenPanelRoot() || !names.insert(pView->pszGetImplName()).second) continue;
            // A view can have a name but no class: a static without type is called "m_2652" and
            // has an empty class. It is declared as "internal RyControlData m_2652;".
            const std::string strClass = *pView->pszGetClass() ? pView->pszGetClass() : "RyControlData";
            str += "    internal " + strClass + " " + pView->pszGetImplName() + ";\n";
        }
        all.FlushElems();
        // The menu and the tool bar are declared by fixed names here, depending on what the
        // generator reports, and not through the walk over the layout's elements.
        if (gen.fHasMenu()) str += "    internal RyMenuBarData RyMenuX;\n";
        if (gen.fHasToolBar()) str += "    internal RyToolBarData RyToolX;\n";
        return str + "}\n}\n";
    }

    // The tokens are held by unique_ptr so that their addresses stay the same when the vector
    // grows. As a member the vector lives longer than the diagrams a test builds in its own body.
    std::vector<std::unique_ptr<JnADTabToken>> m_states;
};

// ---- The views.

TEST_F(CSharpPanelTest, TheViewsClassifyTheElementsAsTheTableSays)
{
    // The field's type matters below: the data control on it is expected to become a date picker,
    // not a plain edit.
    JnObj* pDate = Field("Order Date", "Date", 8);
    JnPanel panel(ModelObjects::Obj("Quote View Panel", pk_TYPE_Panel));
    JnPnlElem* pFieldElem = Add(&panel, 23);
    SetObject(pFieldElem, 4, pDate);
    JnPnlElem* pSpin = Add(pFieldElem, 37);
    // Property 61 decides what a data control is shown as. In these tests 4 gives an edit, 3 the
    // check box and 0 the list box. Property 130 then turns this edit on a date field into a date
    // picker, while the kind stays "Edit".
    pSpin->fSetPropertyValue(61, LONG{4});
    pSpin->fSetPropertyValue(130, LONG{1});
    JnPnlElem* pStatic = Add(&panel, 20);
    JnPnlElem* pGrid = Add(&panel, 3);
    // Setting property 45 makes this region a grid, which in turn takes the kind away from the two
    // children added below it.
    pGrid->fSetPropertyValue(45, LONG{1});
    JnPnlElem* pGridEdit = Add(pGrid, 19);
    JnPnlElem* pGridField = Add(pGrid, 47);
    JnPnlElem* pButton = Add(&panel, 5);
    // Both buttons have element type 5; property 128 alone makes this one a tab button set, which
    // the setter checks further down tell apart from the push button.
    JnPnlElem* pTabs = Add(&panel, 5);
    pTabs->fSetPropertyValue(128, LONG{1});
    struct Case {
        const char* pszWhat;
        JnPnlElem* pElem;
        int iId;
        const char* pszClass;
        const char* pszKind;
        int iKind;
        const char* pszMember;
    };
    // The member name is "m_", the class and the id, so id 2651 gives "m_RyDatePicker2651". With
    // no class of its own the static is just "m_2652". The edit inside a grid reports an empty
    // class and kind, yet its name keeps "RyEditData": name and class must be checked apart.
    const Case cases[] = {
        {"a spin data control on a date field", pSpin, 2651, "RyDatePicker", "Edit", 1, "m_RyDatePicker2651"},
        {"a static without type", pStatic, 2652, "", "Static", 3, "m_2652"},
        {"an edit inside a grid", pGridEdit, 2653, "", "", 0, "m_RyEditData2653"},
        {"a grid field inside a grid keeps its kind", pGridField, 2654, "", "", 0, "m_2654"},
        {"a grid region", pGrid, 2656, "RyGridData", "Grid", 6, "m_RyGridData2656"},
        {"a push button", pButton, 2657, "RyPushbuttonData", "Pushbutton", 2, "m_RyPushbuttonData2657"},
        {"the panel root", &panel, 150, "RyPanel", "", 0, "m_RyPanel150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A new view is built for each row with the id given in the table, so the expected names
        // do not depend on the numbering a generator would choose.
        RyGenCSharpPnlElem view(c.iId, c.pElem, 0);
        EXPECT_STREQ(view.pszGetClass(), c.pszClass);
        EXPECT_STREQ(view.pszGetKindName(), c.pszKind);
        EXPECT_EQ(view.eGetCtrlType(), c.iKind);
        EXPECT_STREQ(view.pszGetImplName(), c.pszMember);
    }
    // The field was set on the outer element only. The view of the data control has to climb to
    // its parent to find it.
    EXPECT_EQ(RyGenCSharpPnlElem(2658, pSpin, 0).pobjGetField(), pDate) << "the data control shows its field's field";
    // The third argument changes the root's class: with 0 in the table above it is "RyPanel", with
    // 1 it is "RyPage".
    EXPECT_STREQ(RyGenCSharpPnlElem(150, &panel, 1).pszGetClass(), "RyPage");

    // The setters: a tab button set has none, a push button its focus line.
    std::vector<RyString> setters;
    // The same vector is used for both calls. It must still be empty after the tab button set, or
    // the count of one for the push button would include setters that are not its own.
    RyGenCSharpPnlElem(1, pTabs, 0).GenControlSetters(setters, 1, 0x3000, 0);
    EXPECT_TRUE(setters.empty());
    RyGenCSharpPnlElem(2, pButton, 0).GenControlSetters(setters, 1, 0x3000, 0);
    ASSERT_EQ(setters.size(), 1u);
    EXPECT_EQ(setters[0].str(), "<Setter Property=\"Focusable\" Value=\"True\" />\n");
    // A multi-line edit wraps unless it scrolls horizontally.
    JnPnlElem* pMulti = Add(pFieldElem, 37);
    // The same edit type as the date picker, but with property 131 set instead of 130: the view
    // now takes the multi-line class although the field is still a date.
    pMulti->fSetPropertyValue(61, LONG{4});
    pMulti->fSetPropertyValue(131, LONG{1});
    // Without a Scrolling value it wraps (the element table gives a data control no Scrolling).
    setters.clear();
    RyGenCSharpPnlElem multi(3, pMulti, 0);
    EXPECT_STREQ(multi.pszGetClass(), "RyMultilineEditData");
    multi.GenControlSetters(setters, 1, 0x3000, 0);
    std::string strAll;
    // The setters are joined into one text, because the test asks whether certain lines are there
    // and not at which place they come.
    for (const RyString& str : setters) strAll += str.str();
    EXPECT_NE(strAll.find("<Setter Property=\"TextWrapping\" Value=\"Wrap\" />\n"), std::string::npos) << strAll;
    EXPECT_NE(strAll.find("<Setter Property=\"AcceptsReturn\" Value=\"False\" />\n"), std::string::npos);
}

// ---- The panel class, access and states of a whole function.

class BrowseCustomersTest : public CSharpPanelTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, as the fields and variables below are created in the
        // model it prepares. They are kept in members because the panel, the diagram and the
        // checks all need the same objects.
        CSharpPanelTest::SetUp();
        if (HasFatalFailure()) return;
        m_pNumber = Field("Customer Number", "Numeric", 5, "Integer");
        m_pName = Field("Customer Name", "Character", 30);
        m_pRating = Field("Customer Rating", "Character", 1);
        m_pOrder = Field("Order Number", "Numeric", 7, "Long");
        m_pCustomer = pobjRyHasOrCreateVariable("Customer");
        m_pOrders = pobjRyHasOrCreateVariable("Orders");
    }
    // The panel: the customer's fields, a grid of orders with a heading, OK and Cancel, a
    // check box, the window's Query Close, the keys and a menu item raising OK.
    JnObj* Browse(const std::vector<LONG>& keys)
    {
        // The lambda fills the layout. It adds the logical events first, since the buttons, the
        // check box and the keys refer to them. The function and its panel exist only when
        // PanelFunction returns, and the panel variables are attached after that.
        JnObj* pFunction = PanelFunction("Browse Customers", "BrowseCustomers", 1, [&](JnPanel* pLayout) {
            JnPnlElem* pEvents = Add(pLayout, 14);
            JnPnlElem* pOk = Add(pEvents, 13, "OK");
            // A text chosen to be awkward: a quote, the end of a comment, a backslash and two
            // question marks with a bracket. In the generated comment the end mark has to be
            // broken into "* /". The backslash between the question marks keeps a C++ compiler
            // from reading them as a trigraph.
            JnPnlElem* pCancel = Add(pEvents, 13, "Can\"cel */ \\ ?\?(");
            // An event without text.
            JnPnlElem* pClose = Add(pEvents, 13);
            // With no text to look for, the element is given a name, by which the test finds it
            // again. The generated code registers it under the text "Event".
            pClose->SetName("Close");
            JnPnlElem* pRegion = Add(pLayout, 3, "Customer");
            SetObject(pRegion, 67, m_pCustomer);
            for (JnObj* pField : {m_pNumber, m_pName, m_pRating})
                EXPECT_NE(JnPEField::pkCreateField(pRegion, pField), nullptr);
            JnPnlElem* pGrid = Add(pLayout, 3, "Orders");
            pGrid->fSetPropertyValue(45, LONG{1});
            // The region is tied to its variable, and the column below shows the order number. The
            // access method of this grid is later found by the variable's name.
            SetObject(pGrid, 67, m_pOrders);
            JnPnlElem* pColumn = Add(pGrid, 47);
            SetObject(pColumn, 4, m_pOrder);
            EXPECT_TRUE(pColumn->fSetPropertyValue(99, LONG{0}));
            Add(pColumn, 48, "Order");
            // Four controls raise events: OK and Cancel by Pressed, the check box by Pressed and
            // the Close button by Query Close. This is where the four handlers counted in the
            // first test come from.
            Raises(Add(pLayout, 5, "OK"), "Pressed", pOk);
            Raises(Add(pLayout, 5, "Cancel"), "Pressed", pCancel);
            // The rating is shown a second time here, outside the customer region and with a data
            // control of its own, which becomes the check box.
            JnPnlElem* pKeep = Add(pLayout, 23, "Keep");
            SetObject(pKeep, 4, m_pRating);
            JnPnlElem* pCheck = Add(pKeep, 37);
            EXPECT_TRUE(pCheck->fSetPropertyValue(61, LONG{3}));
            Raises(pCheck, "Pressed", pOk);
            // The element table has no window events element: a button asks to close.
            Raises(Add(pLayout, 5, "Close"), "Query Close", pClose);
            JnPnlElem* pGroup = Add(pLayout, 46);
            for (LONG lKey : keys) {
                JnPnlElem* pKey = Add(pGroup, 45);
                // The low byte is the Windows virtual key, 0x4000 stands for Shift and 0x8000 for
                // Ctrl. So 0x72 is F3, 0x4070 is Shift+F1, and 0xC041 is 0x8000 + 0x4000 + 0x41,
                // that is Ctrl+Shift+A.
                EXPECT_TRUE(pKey->fSetPropertyValue(92, lKey));
                // Whatever the key, it raises the Cancel event. This is why setting that event's
                // state must also switch the key F3.
                Refer(pKey, 93, pCancel);
            }
        });
        // The variables list the same fields as the regions. The order matters to a reader of the
        // counts below: Customer has three fields, Orders one.
        PanelVariable(m_pCustomer, {m_pNumber, m_pName, m_pRating});
        PanelVariable(m_pOrders, {m_pOrder});
        return pFunction;
    }
    // The events handler: the OK test with its Set State, focus test and row loop.
    void HandlerDiagram(JnObj* pFunction)
    {
        std::vector<RyPanelElement> events;
        // The events are read from the panel made last, so Browse has to run before this helper.
        RYGetPanelEvents(m_panels.back(), events);
        // At least two events are needed because events[1] is used below. The check ends only this
        // helper, not the test that called it.
        ASSERT_GE(events.size(), 2u);
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        JnADBlock* pHandler = Block(pFunction, pRoot.get(), BLK_PANELHANDLER);
        JnADBlock* pTest = Statement(pFunction, pHandler, 1201);
        // events[1] is the Cancel event: the first test expects the generated condition to compare
        // CurrentAction with Cancel's id. Its awkward text is thereby carried into a generated
        // comment.
        AddEvent(pFunction, pTest, events[1]);
        // The nesting decides the generated blocks. The event test holds the state change, the
        // focus test and the read; the set focus hangs below the focus test, so it is written only
        // inside that condition.
        JnADBlock* pSet = Statement(pFunction, pTest, 2533);
        AddField(pFunction, pSet, "Customer", m_pName);
        AddState(pFunction, pSet, "State 2");
        JnADBlock* pFocus = Statement(pFunction, pTest, 2511);
        AddField(pFunction, pFocus, "Customer", m_pNumber);
        AddField(pFunction, Statement(pFunction, pFocus, 2534), "Customer", m_pName);
        AddField(pFunction, Statement(pFunction, pTest, 1202), "Customer", m_pName);
        JnADSaveRequest request;
        // The diagram is stored in the model, and the tree built here is freed when the helper
        // returns. The generators made afterwards work from the stored form, so a change to the
        // tree after this line would have no effect.
        ASSERT_TRUE(request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    std::string File() const { return Find("BrowseCustomers_RyPnl.xaml.cs"); }

    JnObj* m_pNumber = nullptr;
    JnObj* m_pName = nullptr;
    JnObj* m_pRating = nullptr;
    JnObj* m_pOrder = nullptr;
    JnObj* m_pCustomer = nullptr;
    JnObj* m_pOrders = nullptr;
};

TEST_F(BrowseCustomersTest, ThePanelClassRegistersItsEventsAndKeysAndCompiles)
{
    // F3, Shift+F1, Ctrl+Shift+A and Shift+A.
    JnObj* pFunction = Browse({0x72, 0x4070, 0xC041, 0x4041});
    HandlerDiagram(pFunction);
    // The log may already hold messages of this kind, so the count is taken before the run and
    // compared with it afterwards. Exactly one more is expected, while the error count stays 0:
    // the text warns but does not fail the generation.
    const int nUnsupported = Messages("is not supported for C#");
    RyCSharpGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    EXPECT_EQ(gen.iGetErrorCount(), 0);
    EXPECT_EQ(Messages("is not supported for C#"), nUnsupported + 1);
    ASSERT_TRUE(fs::exists(File()));
    const std::string str = ReadFileBytes(File());

    EXPECT_EQ(iCount(str, "public partial class BrowseCustomers_RyPnl : RyPanel\n"), 1) << str;
    // The events: routed commands, their bindings, registrations and handlers.
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    ASSERT_EQ(pGenPnl->rkGetEvents().size(), 3u);
    // The lambda returns a value, so a fatal assertion cannot be used in it. An unknown text adds
    // a failure and gives 0, and the checks that follow then fail as well.
    auto EventId = [&](const char* pszText) {
        for (JnPnlElem* p : pGenPnl->rkGetEvents())
            if (p->ReadText(5) == pszText) return pGenPnl->pkGetGenPnlElem(p)->iGetId();
        ADD_FAILURE() << pszText;
        return 0;
    };
    const int iOk = EventId("OK");
    int iClose = 0;
    // This event has no text, so it is looked up by its element name and not with EventId.
    for (JnPnlElem* p : pGenPnl->rkGetEvents())
        if (p->rkGetName() == "Close") iClose = pGenPnl->pkGetGenPnlElem(p)->iGetId();
    const int iCancel = EventId("Can\"cel */ \\ ?\?(");
    const std::string strOk = std::to_string(iOk);
    EXPECT_EQ(
        iCount(str, "public static RoutedCommand Command" + strOk + " = new RoutedCommand(\"OK\", typeof(RyPanel));\n"),
        1);
    EXPECT_EQ(iCount(str, "RegisterLogicalEvent(" + std::to_string(iClose) + ", \"Event\");\n"), 1) << "an empty text";
    // One command needs four pieces that agree in name: the static command, the binding, the
    // _Executed and the _CanExecute handler. The id joins them, so a wrong id in one piece would
    // break the pair.
    EXPECT_EQ(iCount(str, "this.CommandBindings.Add(new CommandBinding(Command" + strOk + ", Command" + strOk +
                              "_Executed, Command" + strOk + "_CanExecute));\n"),
              1);
    EXPECT_EQ(iCount(str, "private void Command" + strOk + "_Executed(object sender, ExecutedRoutedEventArgs e)\n"), 1);
    // The action is set before the try block opens, so the handler code called inside it already
    // finds the current event in CurrentAction.
    EXPECT_NE(str.find("                CurrentAction = " + strOk + ";\n                try\n"), std::string::npos);
    // The keys: a shifted letter is refused, the others are registered.
    for (const char* psz : {"RegisterKeyboardEvent(\"F3\", ", "RegisterKeyboardEvent(\"Shift+F1\", ",
                            "RegisterKeyboardEvent(\"Shift+Ctrl+A\", "})
        EXPECT_EQ(iCount(str, psz), 1) << psz;
    EXPECT_EQ(iCount(str, "RegisterKeyboardEvent(\"Shift+A\""), 0);
    EXPECT_EQ(iCount(str, "// The Keycode 'Shift+A' is not supported by C#, and will be ignored.\n"), 1);
    // The controls' events: the check box's Pressed, the buttons' Click, the window's Closing.
    EXPECT_NE(str.find("_RyPressed(object sender, RoutedEventArgs e)\n"), std::string::npos);
    // Two clicks belong to OK and Cancel. The Close button is the same kind of control but gets no
    // _Click, as its event ends up as the single _Closing handler.
    EXPECT_EQ(iCount(str, "_Click(object sender, RoutedEventArgs e)\n"), 2);
    EXPECT_EQ(iCount(str, "_Closing(object sender, EventArgs e)\n"), 1);
    EXPECT_NE(str.find("            Closing -= _"), std::string::npos);
    // The button's Query Close is the window's event: init attaches it to the window, and the
    // button's element carries no attribute its class does not declare.
    EXPECT_EQ(iCount(str, "            Closing += _"), 1) << str;
    // The markup is read too, because an event can be attached in either file. The check for
    // content comes first: in an empty text the count of 0 for "Closing=" would prove nothing.
    const std::string strXaml = ReadFileBytes(Find("BrowseCustomers_RyPnl.xaml"));
    EXPECT_FALSE(strXaml.empty());
    EXPECT_EQ(iCount(strXaml, "Closing="), 0) << strXaml;
    std::set<std::string> handlers;
    // The generator's list and the file have to agree: a name may be listed once and its method
    // written once. The blank before the name and the parameter after it keep the attaching and
    // detaching lines out of the count.
    for (const RyCSharpEventMethod& m : gen.rkGetEventMethods()) {
        EXPECT_TRUE(handlers.insert(m.strName.str()).second) << m.strName.str();
        EXPECT_EQ(iCount(str, " " + m.strName.str() + "(object sender, "), 1) << m.strName.str();
    }
    EXPECT_EQ(handlers.size(), 4u);
    // Query Close takes the window's handler name, by the view's id.
    JnContainer<JnPnlElem> all;
    pGenPnl->pkGetLayout()->iGetCtElementDeep(all);
    for (JnPnlElem* p : all)
        if (p->eGetType() == 16 && p->rkGetName() == "Query Close") {
            // The button's element is viewed again under id 151. The handler's name is then
            // "_151_Closing", without the member name that other controls put in front. The call
            // comes after the file was written and after the four handlers were counted, so it
            // disturbs neither.
            RyGenCSharpPnlElem window(151, p->pkGetParent(), 0);
            gen.GenControlEvent(&window, pGenPnl->pkGetGenPnlElem(p), RyString(), RyString(), 0, 0);
        }
    all.FlushElems();
    // back() on an empty vector is undefined, hence the fatal check.
    ASSERT_FALSE(gen.rkGetEventMethods().empty());
    EXPECT_EQ(gen.rkGetEventMethods().back().strName.str(), "_151_Closing");
    EXPECT_EQ(gen.rkGetEventMethods().back().iKind, 4);
    EXPECT_EQ(gen.rkGetEventMethods().back().iCommand, iClose);
    // The events statement: the event's text kept a valid comment.
    EXPECT_NE(
        str.find("            if( CurrentAction == " + std::to_string(iCancel) + " /* Can\"cel * / \\ ?\?( */ )\n"),
        std::string::npos)
        << str;
    // Its body: the field's state, the focus test and set focus, the read of a field.
    EXPECT_NE(
        str.find("                    StartFocusProcess();\n                    accessFieldv2egetVariable28m_strVar"),
        std::string::npos);
    EXPECT_NE(str.find("(Accessmode.IFFOCUS) )\n"), std::string::npos);
    EXPECT_NE(str.find("(Accessmode.READ);\n"), std::string::npos);
    EXPECT_NE(str.find(".setState(\"m_"), std::string::npos);
    // init: the root's state line without prefix.
    EXPECT_NE(str.find("            setState(\"m_RyPanel150_1\"); /* "), std::string::npos);

    // The access methods: the grid region's bracket, the fields' methods.
    const std::string strGrid = Method(str, "_Orders29(Accessmode accessmode)");
    // The checks below count inside this one method only. In the whole file the same lines occur
    // in the access methods of other regions and fields.
    ASSERT_FALSE(strGrid.empty()) << str;
    for (const char* psz : {".startAccess(accessmode);\n", ".IsVariableAccess(accessmode) )\n", "            else\n",
                            ".getFieldAccessMode(accessmode);\n", ".endAccess(accessmode);\n"})
        EXPECT_EQ(iCount(strGrid, psz), 1) << psz << strGrid;
    EXPECT_NE(str.find(".getRyGridColumn(m_strVar"), std::string::npos);

    // The skip stands behind the text checks, so those have run even where no C# compiler is
    // installed. Only the compile steps are left out.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    const std::string strMarkup = m_dir.File("BrowseCustomers_RyPnl.g.cs");
    const size_t iNamespace = str.find("\nnamespace ");
    ASSERT_NE(iNamespace, std::string::npos);
    // 11 is the length of the searched text, a line end, the word namespace and a blank. The name
    // runs up to the opening brace and may end in white space, which does no harm when it is
    // pasted into source.
    const std::string strNamespace = str.substr(iNamespace + 11, str.find('{', iNamespace) - iNamespace - 11);
    WriteFileBytes(strMarkup, MarkupPart(gen, strNamespace));
    // The panel class is compiled together with its input and output classes and the markup part,
    // as it refers to types and members declared in them.
    const CSharpSyntaxResult result =
        CheckCSharpSyntax({File(), Find("BrowseCustomers_RyIn.cs"), Find("BrowseCustomers_RyOut.cs"), strMarkup});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str << "\n" << ReadFileBytes(strMarkup);
    // The judge refuses calls of the wrong shape: a list's walk on a push button, a key
    // registered by number, a routed command without its owner type.
    const size_t iInit = str.find("            int gridindex = 0;\n");
    const size_t iButton = str.find("m_RyPushbuttonData");
    ASSERT_TRUE(iInit != std::string::npos && iButton != std::string::npos);
    // The search for the end starts two characters in, because the underscore of "m_" is no letter
    // or digit and would stop the loop at once. The rest of the name is letters followed by the
    // id.
    size_t iEnd = iButton + 2;
    while (iEnd < str.size() && std::isalnum(static_cast<unsigned char>(str[iEnd]))) ++iEnd;
    const std::string strButton = str.substr(iButton, iEnd - iButton);
    // Makes sure that the name cut out is a declared push button. An undeclared name would be
    // refused too, but for another reason than the one tested.
    EXPECT_EQ(iCount(ReadFileBytes(strMarkup), "internal RyPushbuttonData " + strButton + ";\n"), 1);
    for (const std::string& pszLine : {"            " + strButton + ".getFirstSelected();\n",
                                       std::string("            RegisterKeyboardEvent(114, \"F3\");\n"),
                                       std::string("            RoutedCommand c = new RoutedCommand(\"OK\");\n")}) {
        SCOPED_TRACE(pszLine);
        // Each wrong line goes into a fresh copy of the good text. Put in together, one error
        // would hide that another line had been accepted.
        std::string strBroken = str;
        strBroken.insert(iInit, pszLine);
        const std::string strFile = m_dir.File("Broken_RyPnl.xaml.cs");
        WriteFileBytes(strFile, strBroken);
        const CSharpSyntaxResult broken =
            CheckCSharpSyntax({strFile, Find("BrowseCustomers_RyIn.cs"), Find("BrowseCustomers_RyOut.cs"), strMarkup});
        EXPECT_FALSE(broken.ok()) << broken.strOutput;
        // A failed run alone could also come from a compiler that did not start. The error code
        // shows that it read the source and refused it.
        EXPECT_NE(broken.strOutput.find("error CS"), std::string::npos) << broken.strOutput;
    }
}

// The panel function built with our libraries runs under the launcher, which hands its window
// to the host of its control library beside it ("Tarn.Controls.dll"): no window run time
// here, exit 4. Without the control library the launcher does not run.
TEST_F(BrowseCustomersTest, ThePanelProgramBuildsAndTheLaunchersControlLibraryHostsItsWindow)
{
    JnObj* pFunction = Browse({0x72});
    HandlerDiagram(pFunction);
    RyCSharpGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    // The shell prints the path of mono or nothing at all, so an empty answer means that it is not
    // installed. The generation above has been checked by then.
    if (!fHaveCSharpCompiler() || TarnCommandOutput("command -v mono").empty()) GTEST_SKIP() << "no mcs or mono";
    const std::string str = ReadFileBytes(File());
    const size_t iNamespace = str.find("\nnamespace ");
    ASSERT_NE(iNamespace, std::string::npos);
    std::string strNamespace = str.substr(iNamespace + 11, str.find('{', iNamespace) - iNamespace - 11);
    // Here the namespace becomes part of the function name on a command line, so the white space
    // before the brace has to go. With it the launcher would be given a name that no class has.
    while (!strNamespace.empty() && std::isspace(static_cast<unsigned char>(strNamespace.back())))
        strNamespace.pop_back();
    const std::string strMarkup = m_dir.File("BrowseCustomers_RyPnl.g.cs");
    WriteFileBytes(strMarkup, MarkupPart(gen, strNamespace));
    const std::string strBld = m_dir.File("Bld");
    fs::create_directories(strBld);
    // The stub libraries serve twice: as references for the compiler and, through MONO_PATH, as
    // the place where mono looks for them at run time. They are not copied beside the program.
    const std::string strLibs = CSharpStubDir();
    std::string strCompile = "mcs -langversion:5 -codepage:1252 -target:library -nologo -r:System.Data.dll";
    for (const char* psz : {"RyRun.dll", "RyWPF.dll", "RyWpfStandIn.dll"})
        strCompile += " '-r:" + strLibs + "/" + psz + "'";
    // The library goes into the same folder as the launcher and its control library, which is also
    // the working directory of the run.
    strCompile += " '-out:" + strBld + "/Browse.dll'";
    for (const std::string& strFile :
         {File(), Find("BrowseCustomers_RyIn.cs"), Find("BrowseCustomers_RyOut.cs"), strMarkup})
        strCompile += " '" + strFile + "'";
    // The word is echoed only when the compiler ends with success, since && stops at a failure.
    // Errors are folded into the same output, so the assertion can show them.
    const std::string strBuilt = TarnCommandOutput(strCompile + " 2>&1 && echo built");
    ASSERT_NE(strBuilt.find("built"), std::string::npos) << strBuilt;
    const std::string strRyNet = std::string(RyGetProgramDir()) + "/bin/Ry.NET/Release/";
    // The launcher and the control library are copied into a folder of the test's own, so the
    // second one can be removed later without touching the built program. copy_file throws when a
    // source file does not exist.
    for (const char* psz : {"TarnRuntimeLauncher.exe", "Tarn.Controls.dll"})
        fs::copy_file(strRyNet + psz, strBld + "/" + psz);
    // The class is named with its namespace, joined by a dot.
    const std::string strFunction = strNamespace + "." + gen.rkGetImplName().str();
    // The status is echoed after a semicolon, so it is printed whether or not the run fails.
    // Changing into the folder first also decides where RYMSG.LOG is looked for afterwards.
    const std::string strRun = "cd '" + strBld + "' && MONO_PATH='" + strLibs +
                               "' mono TarnRuntimeLauncher.exe '/function:" + strFunction + "' 2>&1; echo \"exit=$?\"";
    const std::string strRan = TarnCommandOutput(strRun);
    EXPECT_NE(strRan.find("no window run time here\nexit=4"), std::string::npos) << strRan << str;
    EXPECT_NE(ReadFileBytes(strBld + "/RYMSG.LOG").find("W-RT: no window run time here (" + strFunction + ")"),
              std::string::npos)
        << ReadFileBytes(strBld + "/RYMSG.LOG");
    // The same command runs again with one file less. An exit of 4 would mean that the launcher
    // had answered by itself, and 0 that it had hidden the loss; the last check makes sure that
    // the output names the library and is not just empty.
    fs::remove(strBld + "/Tarn.Controls.dll");
    const std::string strWithout = TarnCommandOutput(strRun);
    EXPECT_EQ(strWithout.find("exit=4"), std::string::npos) << strWithout;
    EXPECT_EQ(strWithout.find("exit=0"), std::string::npos) << strWithout;
    EXPECT_NE(strWithout.find("Tarn.Controls"), std::string::npos) << strWithout;
}

// The statements' writers on their own: row loops, focus tests, states of the whole panel, of
// an event and of a field, a Set State naming an event the panel does not have.
TEST_F(BrowseCustomersTest, RowLoopsFocusTestsAndStates)
{
    JnObj* pFunction = Browse({0x72});
    HandlerDiagram(pFunction);
    RyVariable* pCustomer = Var(pFunction, "Customer");
    RyVariable* pOrders = Var(pFunction, "Orders");
    ASSERT_TRUE(pCustomer && pOrders);
    RyCSharpGenerator gen(pFunction, 0);
    // Only the panel class is prepared, not a whole generation, so the writers can be called one
    // at a time with statements made here. The fatal checks matter because the calls below use the
    // generation panel without asking again.
    ASSERT_TRUE(gen.fInitPanelClass());
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    // This tree is never stored. The writers get its statements directly, and it has to live until
    // the last of them has been called.
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    // Without a variable the statement has no parameter at all; with a variable and a null field
    // it names the variable alone. Both forms are used below.
    auto statement = [&](int iCode, const char* pszVar, JnObj* pField) {
        JnADBlock* p = Statement(pFunction, pRoot.get(), iCode);
        if (pszVar) AddField(pFunction, p, pszVar, pField);
        return p;
    };
    // The writers' text goes into "BrowseCustomers.stm", a file of its own. The marks written
    // between the calls cut it into sections, so a check cannot be satisfied by the output of
    // another writer.
    ASSERT_TRUE(gen.fOpenOutput("stm", "C#", 0));
    gen.GenRowLoop(8, statement(kOpForPage, "Orders", nullptr), kOpForPage);
    gen.GenRowLoop(8, statement(kOpForEachRow, "Orders", nullptr), kOpForEachRow);
    gen.GenRowLoop(8, statement(kOpForEachModified, "Orders", nullptr), kOpForEachModified);
    gen.WriteAt(0, "<loops>\n");
    gen.GenIfFocus(8, pCustomer, nullptr);
    gen.GenIfInputCapable(8, pCustomer, m_pName);
    gen.GenSetFocus(8, nullptr, nullptr);
    gen.WriteAt(0, "<focus>\n");
    JnADBlock* pWhole = statement(2533, nullptr, nullptr);
    AddState(pFunction, pWhole, "State 2");
    gen.GenSetStateStatement(8, pWhole);
    gen.WriteAt(0, "<whole>\n");
    // Inside the panel class the element is its own object, so "setState" is written without
    // "panel." in front. The flag is switched back at once, as the writers after it are expected
    // to use the prefix.
    gen.SetInPanelClass(1);
    gen.GenElementState(12, gen.pkGetGenPanelRoot(), 1);
    gen.SetInPanelClass(0);
    gen.WriteAt(0, "<root>\n");
    JnGenPnlElem* pCancel = nullptr;
    for (JnPnlElem* p : pGenPnl->rkGetEvents())
        if (p->ReadText(5).rfind("Can", 0) == 0) pCancel = pGenPnl->pkGetGenPnlElem(p);
    ASSERT_NE(pCancel, nullptr);
    // Setting the state of an event reaches what raises it: the Cancel button, whose state name
    // ends in "_2", and the key F3.
    gen.GenEventStates(8, 2, pCancel);
    gen.WriteAt(0, "<event>\n");
    // An events statement without tokens holds in any event; a token naming no panel element
    // never holds, and the condition is whole.
    gen.GenEventCondition(8, statement(kOpEvent, nullptr, nullptr));
    gen.WriteAt(0, "<any>\n");
    // A field stands here where an event is expected. The generated condition is "false" with the
    // reason in a comment, so the statement below it still has a complete if before it.
    gen.GenEventCondition(8, statement(kOpEvent, "Customer", m_pName));
    gen.WriteAt(0, "<none>\n");
    // The output has to be closed before the file is read back, or the last sections could still
    // be missing.
    gen.CloseOutput();
    const std::string str = ReadFileBytes(Find("BrowseCustomers.stm"));
    const std::string strLoops = str.substr(0, str.find("<loops>"));
    EXPECT_NE(strLoops.find("        for(long r"), std::string::npos) << strLoops;
    // The fixture gives the grid no page size, and the loop then runs up to 32.
    EXPECT_NE(strLoops.find(" < 32;r"), std::string::npos) << "no page size";
    EXPECT_NE(strLoops.find(".getFirstRecord();r"), std::string::npos);
    EXPECT_NE(strLoops.find(".getNextModified())\n"), std::string::npos);
    // Each loop is named after its line.
    std::set<std::string> loops;
    // i points at "for(", so i + 4 is the type, and i + 9 is behind "long ". The next blank ends
    // the variable, and the piece kept is the type with the name. Three different pieces mean that
    // the loops can stand in one method without declaring a variable twice.
    for (size_t i = 0; (i = strLoops.find("for(", i)) != std::string::npos; ++i)
        loops.insert(strLoops.substr(i + 4, strLoops.find(' ', i + 9) - i - 4));
    EXPECT_EQ(loops.size(), 3u) << strLoops;
    const std::string strFocus = str.substr(str.find("<loops>"), str.find("<focus>") - str.find("<loops>"));
    // A focus test on the whole variable asks for its fields one by one, joined by "||". Customer
    // has three fields, so there are two joints.
    EXPECT_EQ(iCount(strFocus, "(Accessmode.IFFOCUS)\n         || panel.accessField"), 2) << strFocus;
    EXPECT_NE(strFocus.find("        if( panel.accessFieldv2egetVariable28m_strVar"), std::string::npos) << strFocus;
    EXPECT_NE(strFocus.find("(Accessmode.IFEDITABLE) )\n"), std::string::npos);
    // With neither variable nor field the focus goes to the panel itself. The call is enclosed by
    // the start and the end of the focus process.
    EXPECT_NE(strFocus.find("        panel.StartFocusProcess();\n        panel.accessPanel(Accessmode.SETFOCUS);\n"
                            "        panel.EndFocusProcess();\n"),
              std::string::npos)
        << strFocus;
    // The whole panel: the root's line first, then its elements.
    const std::string strWhole = str.substr(str.find("<focus>") + 8, str.find("<whole>") - str.find("<focus>") - 8);
    EXPECT_EQ(strWhole.find("        panel.setState(\"m_RyPanel150_"), 0u) << strWhole;
    EXPECT_NE(strWhole.find(".getRyGridColumn(m_strVar"), std::string::npos) << strWhole;
    EXPECT_NE(strWhole.find(".setHeaderState(\"m_RyColumnHeadingData"), std::string::npos) << strWhole;
    EXPECT_NE(str.find("            setState(\"m_RyPanel150_1\"); /* "), std::string::npos) << str;
    // The Cancel event's button and key.
    const std::string strEvent = str.substr(str.find("<root>"));
    EXPECT_NE(strEvent.find("_2\"); /* Cancel */\n"), std::string::npos) << strEvent;
    EXPECT_NE(strEvent.find("        panel.SetEventState(\"F3\",true);\n"), std::string::npos) << strEvent;
    EXPECT_NE(str.find("<event>\n        if( true /*In any event*/ )\n<any>"), std::string::npos) << str;
    EXPECT_NE(str.find("<any>\n        if( false /* "), std::string::npos) << str;
    EXPECT_NE(str.find(" is no panel element */ )\n<none>"), std::string::npos) << str;
}

// A Set State naming an event the panel lacks writes the no-operation comment; a grid
// column outside a grid names the grid "NULL".
TEST_F(CSharpPanelTest, AMissingEventAndAColumnOutsideAGrid)
{
    JnObj* pOrder = Field("Order Number", "Numeric", 7, "Long");
    JnObj* pFunction = PanelFunction("Lone Column", "LoneColumn", 1, [&](JnPanel* pLayout) {
        Add(Add(pLayout, 14), 13, "Gone");
        // The column hangs directly below the layout, so there is no grid whose member name could
        // be written in front of it.
        JnPnlElem* pColumn = Add(pLayout, 47);
        SetObject(pColumn, 4, pOrder);
        EXPECT_TRUE(pColumn->fSetPropertyValue(99, LONG{0}));
    });
    // The event's key is taken before the rename further down. The statement keeps this key, and
    // that is what later makes it name an event the panel does not have.
    std::vector<RyPanelElement> events;
    RYGetPanelEvents(m_panels.back(), events);
    ASSERT_EQ(events.size(), 1u);
    RyCSharpGenerator gen(pFunction, 0);
    ASSERT_TRUE(gen.fInitPanelClass());
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    JnADBlock* pSet = Statement(pFunction, pRoot.get(), 2533);
    AddState(pFunction, pSet, "State 2");
    AddEvent(pFunction, pSet, events.front());
    // The event goes from the layout after the generation panel read it.
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    JnPnlElem* pGone = pGenPnl->rkGetEvents().front();
    pGone->fSetPropertyValue(5, "Renamed");
    // The second call makes the generator read the events again from the changed layout. Without
    // it the old name would still be known and the statement would find its event.
    gen.fInitPanelClass();
    ASSERT_TRUE(gen.fOpenOutput("stm", "C#", 0));
    gen.GenSetStateStatement(8, pSet);
    JnContainer<JnPnlElem> all;
    pGenPnl->pkGetLayout()->iGetCtElementDeep(all);
    for (JnPnlElem* p : all)
        if (p->eGetType() == 47) gen.GenElementState(8, pGenPnl->pkGetGenPnlElem(p), 1);
    all.FlushElems();
    gen.CloseOutput();
    const std::string str = ReadFileBytes(Find("LoneColumn.stm"));
    EXPECT_NE(str.find("        // No operation - event Gone does not exist\n"), std::string::npos) << str;
    EXPECT_NE(str.find("        panel.NULL.getRyGridColumn(m_strVar"), std::string::npos) << str;
}
} // namespace

namespace {
// A scoped field whose scope's element shows another field, with a broken includes relation:
// the view logs the text against the function and keeps its field; the run goes on. Both
// dialects' views go through one body, each with its own scope rule: C# looks the field up
// only under a scoping field, Java under any scope (here the occurrence number of an array).
TEST_F(CSharpPanelTest, AScopedFieldWithBrokenIncludesIsLoggedAndKeepsItsField)
{
    using MakeView = std::function<std::unique_ptr<JnGenPnlElem>(JnPnlElem*, JnObj*)>;
    // The two views have different constructors, so each is wrapped in a function of the same
    // shape. The table below can then run both dialects through one loop body.
    const MakeView kCSharp = [](JnPnlElem* p, JnObj* pFn) {
        return std::make_unique<RyGenCSharpPnlElem>(2651, p, 0, pFn);
    };
    const MakeView kJava = [](JnPnlElem* p, JnObj* pFn) { return std::make_unique<RyGenJavaPnlElem>(2651, p, pFn); };
    const struct {
        const char* pszDialect;
        const MakeView* pMake;
        int fFieldScope;
        // The expected number of log entries. Under a field both dialects log one; under a number
        // C# logs none and Java one. This last pair is what shows the different scope rules.
        int nLogged;
    } kCases[] = {
        {"C#", &kCSharp, 1, 1},
        {"Java", &kJava, 1, 1},
        {"C#", &kCSharp, 0, 0},
        {"Java", &kJava, 0, 1},
    };
    int iCase = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pszDialect) + (c.fFieldScope ? " under a field" : " under a number"));
        // The four cases share one model, so the number goes into the names of the fields,
        // functions and panels to keep the objects apart.
        const std::string strCase = std::to_string(++iCase);
        JnObj* pOwner = Field(("Order Owner " + strCase).c_str(), "Character", 10);
        JnObj* pScope = pOwner;
        if (!c.fFieldScope) {
            // Here the scoped field belongs to the number "2", which itself belongs to the owner
            // and is tied to it as its occurrence number. The direct scope is then no field.
            pScope = ModelObjects::Obj("2", pk_TYPE_Number, pOwner);
            ModelObjects::Trp(pOwner, pk_VERB_FldOccursNbr, pScope);
        }
        JnObj* pOther = Field(("Order Other " + strCase).c_str(), "Character", 10);
        JnObj* pScoped = ModelObjects::Obj("Order Part", pk_TYPE_Field, pScope);
        JnObj* pFunction = Function(("Broken Scope " + strCase).c_str(), ("BrokenScope" + strCase).c_str());
        JnPanel panel(ModelObjects::Obj(("Broken Scope Panel " + strCase).c_str(), pk_TYPE_Panel));
        JnPnlElem* pOuter = Add(&panel, 23);
        // The outer element shows the unrelated field and not the one that scopes the inner
        // element's field. No includes relation connects them, and this is the condition under
        // test.
        SetObject(pOuter, 4, pOther);
        JnPnlElem* pInner = Add(pOuter, 23);
        SetObject(pInner, 4, pScoped);
        ASSERT_TRUE(pInner->fSetPropertyValue(151, LONG{1}));
        const int n = Messages("with invalid/missing includes relation");
        // Records the assertions raised while the view is built, which is where the lookup
        // happens. Each logged text is expected to come with exactly one assertion.
        AssertRecorder asserts;
        std::unique_ptr<JnGenPnlElem> pView = (*c.pMake)(pInner, pFunction);
        EXPECT_EQ(pView->pobjGetField(), pScoped);
        EXPECT_EQ(Messages("with invalid/missing includes relation"), n + c.nLogged);
        EXPECT_EQ(asserts.failures().size(), static_cast<size_t>(c.nLogged));
    }
}
} // namespace

namespace {
// An array field's method calls its elements' and exchanges nothing itself, each element's
// control exchanging the array with its zero-based index; a structure's method calls its
// included fields' with the field access mode and is followed by their methods; a loop over
// a field shown in a list box walks the list's selection, with no line end of its own.
TEST_F(CSharpPanelTest, ArraysStructuresAndAListLoop)
{
    JnObj* pPhone = Field("Phone", "Character", 12);
    // The array has two elements. They are field objects named "1" and "2" that belong to the
    // number, not to the array field directly.
    JnObj* pOccurs = ModelObjects::Obj("2", pk_TYPE_Number, pPhone);
    ModelObjects::Trp(pPhone, pk_VERB_FldOccursNbr, pOccurs);
    std::vector<JnObj*> elements;
    for (const char* psz : {"1", "2"}) elements.push_back(ModelObjects::Obj(psz, pk_TYPE_Field, pOccurs));
    JnObj* pStreet = Field("Street", "Character", 20);
    JnObj* pCity = Field("City", "Character", 20);
    // The structure has no data type and no length of its own; the two includes relations are what
    // make it one.
    JnObj* pAddress = ModelObjects::Obj("Address", pk_TYPE_Field);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, pStreet);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, pCity);
    JnObj* pColour = Field("Colour", "Character", 10);
    JnObj* pContact = pobjRyHasOrCreateVariable("Contact");
    JnObj* pColours = pobjRyHasOrCreateVariable("Colours");
    JnObj* pFunction = PanelFunction("Edit Contact", "EditCont", 0, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Contact");
        SetVariable(pRegion, pContact);
        // The region gets the two elements of the array but the structure as a whole, while the
        // variable further down lists the array field itself.
        for (JnObj* pField : {elements[0], elements[1], pAddress})
            EXPECT_NE(JnPEField::pkCreateField(pRegion, pField), nullptr);
        JnPnlElem* pList = Add(pLayout, 3, "Colours");
        SetVariable(pList, pColours);
        JnPnlElem* pField = Add(pList, 23, "Colour");
        SetObject(pField, 4, pColour);
        // 0 in property 61 turns the control into a list box, so the loop later has a selection to
        // walk.
        EXPECT_TRUE(Add(pField, 37)->fSetPropertyValue(61, LONG{0}));
    });
    PanelVariable(pContact, {pPhone, pAddress});
    PanelVariable(pColours, {pColour});
    RyCSharpGenerator gen(pFunction, 0);
    EXPECT_EQ(gen.Generate(), 1);
    const std::string str = ReadFileBytes(Find("EditCont_RyPnl.xaml.cs"));
    ASSERT_FALSE(str.empty());
    // The array's method: its elements' calls and no exchange.
    const size_t iArray = str.find("getAsRyCharFldFieldArray");
    ASSERT_NE(iArray, std::string::npos) << str;
    EXPECT_NE(str.find(".exchangeData(accessmode, v.getVariable("), std::string::npos) << str;
    EXPECT_NE(str.find("Array(m_strVar"), std::string::npos) << str;
    // The element named "1" is exchanged with index 0 and "2" with index 1, since C# arrays start
    // at zero.
    EXPECT_NE(str.find(")[0]);\n"), std::string::npos) << str;
    EXPECT_NE(str.find(")[1]);\n"), std::string::npos) << str;
    // The structure's method calls its two fields with the field access mode.
    EXPECT_GE(iCount(str, "(fieldaccessmode);\n"), 4) << str;
    // The list's loop.
    RyVariable* pVar = Var(pFunction, "Colours");
    ASSERT_NE(pVar, nullptr);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    JnADBlock* pLoop = Statement(pFunction, pRoot.get(), kOpForEachSelected);
    AddField(pFunction, pLoop, "Colours", pColour);
    // A second generator is used, because the first has finished its run; its output goes into
    // "EditCont.sel" beside the generated sources.
    RyCSharpGenerator loop(pFunction, 0);
    ASSERT_TRUE(loop.fInitPanelClass());
    ASSERT_TRUE(loop.fOpenOutput("sel", "C#", 0));
    loop.GenRowLoop(8, pLoop, kOpForEachSelected);
    // The mark is written without a line end of its own. Standing directly behind the bracket, it
    // shows that the loop's writer left the line open.
    loop.Write("<end>");
    loop.CloseOutput();
    const std::string strLoop = ReadFileBytes(Find("EditCont.sel"));
    EXPECT_NE(strLoop.find("        for ( bool r"), std::string::npos) << strLoop;
    EXPECT_NE(strLoop.find(".getNextSelected() )<end>"), std::string::npos) << strLoop;
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    const size_t iNamespace = str.find("\nnamespace ");
    ASSERT_NE(iNamespace, std::string::npos);
    const std::string strMarkup = m_dir.File("EditCont_RyPnl.g.cs");
    WriteFileBytes(strMarkup,
                   MarkupPart(gen, str.substr(iNamespace + 11, str.find('{', iNamespace) - iNamespace - 11)));
    const CSharpSyntaxResult result = CheckCSharpSyntax(
        {Find("EditCont_RyPnl.xaml.cs"), Find("EditCont_RyIn.cs"), Find("EditCont_RyOut.cs"), strMarkup});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
}
} // namespace

namespace {
// A field hidden in a state does not show on the panel in that state, and shows in the default
// state.
TEST_F(BrowseCustomersTest, AFieldHiddenInAStateDoesNotShowInIt)
{
    JnMetaData* pMeta = JnAppMetaData();
    ASSERT_NE(pMeta, nullptr);
    JnControlState* pDefault = nullptr;
    JnControlState* pProtect = nullptr;
    for (int i = 0; i < pMeta->ControlStates().Count(); ++i) {
        JnControlState* p = pMeta->ControlStates().At(i);
        if (p->iGetID() == 1) pDefault = p;
        // The first usable state other than 1 is taken in any case. Later ones replace it unless
        // they are called "Default", so that a second state of that name is chosen only if nothing
        // else is there.
        if (p->iGetID() != 1 && p->fCanUse() && (!pProtect || std::strcmp(p->pszGetName(), "Default") != 0))
            pProtect = p;
    }
    ASSERT_TRUE(pDefault && pProtect);
    JnObj* pFunction = Browse({0x72});
    HandlerDiagram(pFunction);
    {
        // The name's field element is hidden in the state.
        JnPanel* pLayout = m_panels.back()->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pLayout, nullptr);
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all);
        int nSet = 0;
        for (JnPnlElem* p : all) {
            std::unique_ptr<JnStoreValue> v = p->ReadValue(4);
            // Many elements have no value for property 4 or one of another type; the cast then
            // gives null and the element is passed over. The object found is owned by v and is
            // valid only in this round of the loop.
            auto* pObj = dynamic_cast<JnSvJnObj*>(v.get());
            if (p->eGetType() != 23 || !pObj || pObj->pobjGetObj() != m_pName) continue;
            // The state has to be selected before the property is written, or the value would go
            // to the default state. It is set back to 1 afterwards, so that nothing else is stored
            // under the other state.
            p->SetState(pProtect->iGetID(), 0);
            nSet += p->fSetPropertyValue(32, LONG{0}) ? 1 : 0;
            p->SetState(1, 0);
        }
        all.FlushElems();
        // Exactly one element may match: the name is shown once on the panel. With 0 the checks
        // below would test nothing.
        EXPECT_EQ(nSet, 1);
        EXPECT_TRUE(pLayout->fSave(6));
        m_panels.back()->DeleteDataInstance(1);
    }
    RyCSharpGenerator gen(pFunction, 0);
    ASSERT_TRUE(gen.fInitPanelClass());
    RyVariable* pCustomer = Var(pFunction, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    RyGenCSharpFld* pName = gen.pkGetGenFld(m_pName);
    RyGenCSharpFld* pNumber = gen.pkGetGenFld(m_pNumber);
    ASSERT_TRUE(pName && pNumber);
    // The question depends on both state and variable. The same field gives 1 in the default state
    // and 0 in the state in which it was hidden, while the number, which was left alone, still
    // gives 1.
    EXPECT_EQ(pName->fIsShownOnPanel(pDefault, pCustomer, &gen), 1);
    EXPECT_EQ(pName->fIsShownOnPanel(pProtect, pCustomer, &gen), 0);
    EXPECT_EQ(pNumber->fIsShownOnPanel(pProtect, pCustomer, &gen), 1);
    EXPECT_EQ(pName->fIsShownOnPanel(pProtect, Var(pFunction, "Orders"), &gen), 0) << "not in that region";
}
} // namespace

namespace {
// The WPF events of physical events: by the control's kind, and none for a grid column's
// display template's Modified and Updated.
TEST_F(BrowseCustomersTest, PhysicalEventsBindTheirWpfEventsByKind)
{
    JnObj* pFunction = Browse({0x72});
    HandlerDiagram(pFunction);
    RyCSharpGenerator gen(pFunction, 0);
    ASSERT_TRUE(gen.fInitPanelClass());
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    // The cases below add their physical events to this layout, the one the generation panel
    // reads, so that it can give a view for them.
    JnPanel* pLayout = pGenPnl->pkGetLayout();
    JnPnlElem* pOk = nullptr;
    for (JnPnlElem* p : pGenPnl->rkGetEvents())
        if (p->ReadText(5) == "OK") pOk = p;
    ASSERT_NE(pOk, nullptr);
    JnPnlElem* pEdit = nullptr;
    JnContainer<JnPnlElem> all;
    pLayout->iGetCtElementDeep(all);
    for (JnPnlElem* p : all)
        if (!pEdit && std::strcmp(RyGenCSharpPnlElem(0, p, 0).pszGetKindName(), "Edit") == 0) pEdit = p;
    all.FlushElems();
    ASSERT_NE(pEdit, nullptr);
    struct Case {
        const char* pszPhysical;
        int fDisplay;
        const char* pszWpf;
        int iKind;
    };
    // A null name means that no handler may be made. The kind in such a row is not compared. "Load
    // Grid" has no WPF event even outside a display template, so it is refused for its own sake
    // and not for the template's.
    const Case cases[] = {
        {"Modified", 0, "TextChanged", 0},
        {"Modified", 1, nullptr, 0},
        {"Updated", 0, "RyUpdated", 0},
        {"Updated", 1, nullptr, 0},
        {"Double Click", 0, "MouseDoubleClick", 1},
        {"Double Click", 1, nullptr, 0},
        {"Mouse Move", 0, "MouseMove", 6},
        {"Drop", 0, "PreviewDrop", 3},
        {"Gained Focus", 0, "GotFocus", 0},
        {"Load Grid", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszPhysical) + (c.fDisplay ? " in a display template" : ""));
        JnPnlElem* pEvent = Add(pEdit, 16, c.pszPhysical);
        Refer(pEvent, 34, pOk);
        // The id is 2000 plus the row's index, so the rows get different member names and no
        // handler is taken for one that already exists.
        RyGenCSharpPnlElem view(2000 + static_cast<int>(&c - cases), pEdit, 0);
        EXPECT_STREQ(view.pszGetKindName(), "Edit");
        const size_t nBefore = gen.rkGetEventMethods().size();
        gen.GenControlEvent(&view, pGenPnl->pkGetGenPnlElem(pEvent), RyString(), RyString(), 0, c.fDisplay);
        // For a refused event the list must not have grown; there is no last entry of this case to
        // look at.
        if (!c.pszWpf) {
            EXPECT_EQ(gen.rkGetEventMethods().size(), nBefore);
            continue;
        }
        // The size is checked fatally, because the next lines read the last entry and would
        // otherwise compare the handler of an earlier row.
        ASSERT_EQ(gen.rkGetEventMethods().size(), nBefore + 1);
        // The expected name is the view's member name, an underscore and the WPF event, unlike
        // Query Close, which uses the id alone.
        EXPECT_EQ(gen.rkGetEventMethods().back().strName.str(), std::string(view.pszGetImplName()) + "_" + c.pszWpf);
        EXPECT_EQ(gen.rkGetEventMethods().back().iKind, c.iKind);
    }
}
} // namespace

namespace {
// A loop over a panel variable's fields: the input-capable test decided while generating by
// each field's state, the focus set and tested, the field switched to a state and its run-time
// input test; the code-behind compiles.
TEST_F(BrowseCustomersTest, APanelFieldLoopsMetaStatementsFollowTheFieldsStates)
{
    JnMetaData* pMeta = JnAppMetaData();
    ASSERT_NE(pMeta, nullptr);
    JnControlState* pProtect = nullptr;
    for (int i = 0; i < pMeta->ControlStates().Count(); ++i) {
        JnControlState* p = pMeta->ControlStates().At(i);
        // Here the first usable state other than 1 will do. The word "Protect" used further down
        // is only a label in the comments and need not be the state's name.
        if (!pProtect && p->iGetID() != 1 && p->fCanUse()) pProtect = p;
    }
    ASSERT_NE(pProtect, nullptr);
    JnObj* pFunction = Browse({0x72});
    {
        // The name's field element is hidden in the state.
        JnPanel* pLayout = m_panels.back()->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pLayout, nullptr);
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all);
        for (JnPnlElem* p : all) {
            std::unique_ptr<JnStoreValue> v = p->ReadValue(4);
            auto* pObj = dynamic_cast<JnSvJnObj*>(v.get());
            if (p->eGetType() != 23 || !pObj || pObj->pobjGetObj() != m_pName) continue;
            // Selected, written and set back to 1, as in the test of the hidden field: the value
            // must land in this state and in no other.
            p->SetState(pProtect->iGetID(), 0);
            EXPECT_TRUE(p->fSetPropertyValue(32, LONG{0}));
            p->SetState(1, 0);
        }
        all.FlushElems();
        EXPECT_TRUE(pLayout->fSave(6));
        m_panels.back()->DeleteDataInstance(1);
    }
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    // Comment blocks serve as marks. They come out as "// Comment ..." lines, so counting them
    // shows which branches were written, and for how many fields.
    auto comment = [&](JnADBlock* pParent, const char* pszText) {
        static_cast<JnADComment*>(Block(pFunction, pParent, BLK_COMMENT))->fSetComment(pszText);
    };
    auto state = [&](JnADBlock* pStatement, int iState) {
        // The number is 1900 plus the state, so the default state has 1901. The token goes into
        // m_states because the parameter keeps its address until the diagram is stored.
        m_states.push_back(std::make_unique<JnADTabToken>("State", 1900 + iState));
        auto* p = new JnADParameter;
        p->SetToken(nullptr, nullptr, nullptr, m_states.back().get());
        AddParameter(pFunction, pStatement, p);
    };
    JnADBlock* pLoop = Statement(pFunction, pRoot.get(), kOpMetaForEachField);
    // Only the variable is named, not a field, so the loop runs over the fields of Customer.
    AddField(pFunction, pLoop, "Customer", nullptr);
    for (int iState : {pProtect->iGetID(), 1}) {
        const std::string strState = iState == 1 ? "Default" : "Protect";
        // The else is added to the loop as the next sibling of its test, not below it, so their
        // order under the loop must be kept.
        JnADBlock* pTest = Statement(pFunction, pLoop, kOpMetaIfInputCapable);
        state(pTest, iState);
        comment(pTest, (strState + " shows the field").c_str());
        comment(Statement(pFunction, pLoop, kOpMetaElse), (strState + " hides the field").c_str());
    }
    // These statements name no field: they work on the field the loop has reached. Each is
    // therefore expected once per field in the generated text.
    Statement(pFunction, pLoop, kOpMeta2SetFocus);
    state(Statement(pFunction, pLoop, kOpMeta2SetState), pProtect->iGetID());
    comment(Statement(pFunction, pLoop, kOpMeta2IfFocus), "Has the focus");
    comment(Statement(pFunction, pLoop, kOpMeta2IfInputCapable), "Takes input");
    JnADSaveRequest request;
    ASSERT_TRUE(request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store());

    RyCSharpGenerator gen(pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    EXPECT_EQ(gen.iGetErrorCount(), 0);
    const std::string str = ReadFileBytes(File());
    // Three fields; the name is hidden in the protecting state.
    EXPECT_EQ(iCount(str, "// Comment Protect shows the field\n"), 2) << str;
    // The test is decided during generation, so just the branch that holds is written. Of the
    // three fields the name is hidden in the protecting state, which gives two "shows" and one
    // "hides"; in the default state it is three and none.
    EXPECT_EQ(iCount(str, "// Comment Protect hides the field\n"), 1) << str;
    EXPECT_EQ(iCount(str, "// Comment Default shows the field\n"), 3) << str;
    EXPECT_EQ(iCount(str, "// Comment Default hides the field\n"), 0) << str;
    EXPECT_EQ(iCount(str, "if( false"), 0) << "no test is written";
    // One for each of the three fields. Unlike the input test decided during generation, the focus
    // and input tests below are written into the code and decided while the program runs.
    EXPECT_EQ(iCount(str, "StartFocusProcess();\n"), 3) << str;
    EXPECT_EQ(iCount(str, " state (" + std::to_string(pProtect->iGetID()) + ")\n"), 3) << str;
    EXPECT_EQ(iCount(str, "(Accessmode.IFFOCUS) )\n"), 3) << str;
    EXPECT_EQ(iCount(str, "(Accessmode.IFEDITABLE) )\n"), 3) << str;
    EXPECT_EQ(iCount(str, "// Comment Has the focus\n"), 3) << str;
    EXPECT_EQ(iCount(str, "// Comment Takes input\n"), 3) << str;

    // Without the compiler the counts above still stand as checks; the compile below adds that the
    // repeated blocks are valid C# together.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    const std::string strMarkup = m_dir.File("BrowseCustomers_RyPnl.g.cs");
    const size_t iNamespace = str.find("\nnamespace ");
    ASSERT_NE(iNamespace, std::string::npos);
    WriteFileBytes(strMarkup,
                   MarkupPart(gen, str.substr(iNamespace + 11, str.find('{', iNamespace) - iNamespace - 11)));
    const CSharpSyntaxResult result =
        CheckCSharpSyntax({File(), Find("BrowseCustomers_RyIn.cs"), Find("BrowseCustomers_RyOut.cs"), strMarkup});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
}
} // namespace
