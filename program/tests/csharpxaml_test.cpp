// The XAML of C# panel functions in the started program: the styles of elements in their
// control states (keys, target types, position and anchoring, texts, fonts, grid options,
// colours), the edit masks, and the panel's XAML file with its declaration, root attributes
// and resources; every file is judged by xmllint.
#include "program/tests/panelfnfixture.h"
#include "program/tests/cssyntax.h"
#include "program/tests/xamlcheck.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/main/jnpnlfiltr.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rydefault.h"
#include "panel/prop/jnqualid.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Counts matches that do not overlap, because the search resumes behind the match just found: "aa"
// occurs twice in "aaaa", not three times. The part searched for must not be empty, as the step
// would then be zero and the loop would not end.
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The style of the key, from its start tag to its end tag.
std::string Style(const std::string& str, const std::string& strKey)
{
    // The closing quote belongs to the search text, so asking for a key ending in "_1" does not
    // stop at one ending in "_10". A missing key gives an empty string, in which a check for
    // something absent succeeds by itself; such checks need the style proved present first.
    const size_t iFrom = str.find("<Style x:Key=\"" + strKey + "\"");
    if (iFrom == std::string::npos) return "";
    const size_t iTo = str.find("</Style>", iFrom);
    // The 8 is the length of "</Style>", so the end tag is part of the result. Without an end tag
    // the rest of the text is returned.
    return str.substr(iFrom, iTo == std::string::npos ? std::string::npos : iTo + 8 - iFrom);
}

// Builds the exact line expected in the XAML. The value goes in as given, so callers pass it
// already escaped for XML, for instance "&amp;" for an ampersand. The line break at the end makes
// a match prove that nothing follows the setter on its line.
std::string Setter(const char* pszProperty, const std::string& strValue)
{
    return std::string("<Setter Property=\"") + pszProperty + "\" Value=\"" + strValue + "\" />\n";
}

// Sets up a C# generation for the tests below, which build a panel function, generate it and
// search the written files as text. Elements are followed by id from the layout built in a lambda
// to the layout the generator loads, and from there to the member name that starts their style
// keys.
class CSharpXamlTest : public PanelFunctionTest {
protected:
    void SetUp() override
    {
        PanelFunctionTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so the failure has to be
        // asked for here before going on with a half-built fixture.
        if (HasFatalFailure()) return;
        m_pszLanguage = "C#";
        WriteBuild("", "[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n");
        // The run state and the name map live outside the fixture and would carry over from one
        // test to the next. They are reset here and again in TearDown, so names and records do not
        // depend on which tests ran before.
        JnGnrNewRun();
        ClearCSharpNameMap();
    }
    void TearDown() override
    {
        JnGnrNewRun();
        ClearCSharpNameMap();
        PanelFunctionTest::TearDown();
    }
    // Searches the whole tree under the src folder beside the model, so a caller needs just the
    // file name and not the subfolder chosen by the generator. A missing folder and a missing file
    // both give an empty string, which the callers test for.
    std::string Find(const std::string& strName) const
    {
        const fs::path root = fs::path(m_strModel).parent_path() / "src";
        if (fs::exists(root))
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.path().filename() == strName) return entry.path().string();
        return "";
    }
    static void Pair(JnPnlElem* pElem, int iPropId, LONG a, LONG b)
    {
        JnSvSize size;
        JnSvPoint point;
        // The reference keeps the chosen object's real type: property 1 is handed over as a size,
        // any other id as a point. Copying into a point variable would slice the size down to its
        // base.
        JnSvPoint& value = iPropId == 1 ? size : point;
        value.SetPair(a, b);
        EXPECT_TRUE(pElem->fSetPropertyValue(iPropId, &value, nullptr)) << iPropId;
    }
    static void Font(JnPnlElem* pElem, const char* pszFace, LONG lHeight, LONG lWeight)
    {
        // The zeroed structure leaves the other font attributes at 0 and keeps the face name
        // terminated, since strncpy writes at most LF_FACESIZE - 1 characters and adds no
        // terminator to a name that long.
        LOGFONT lf{};
        std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
        lf.lfHeight = lHeight;
        lf.lfWeight = lWeight;
        JnSvFont font;
        font.SetFont(lf);
        EXPECT_TRUE(pElem->fSetPropertyValue(6, &font, nullptr));
    }
    // An edit control in a field element showing the field.
    static JnPnlElem* Edit(JnPnlElem* pParent, JnObj* pField)
    {
        // Two elements are made: the field element (type 23), which holds the field in property 4,
        // and the edit control (type 37) inside it. The returned pointer is the inner one, so
        // positions, fonts and ids set through it belong to the control and not to the field
        // element.
        JnPnlElem* pFieldElem = Add(pParent, 23);
        SetObject(pFieldElem, 4, pField);
        JnPnlElem* pEdit = Add(pFieldElem, 37);
        EXPECT_TRUE(pEdit->fSetPropertyValue(61, LONG{4}));
        return pEdit;
    }
    // Generates the function, with the states of the elements recorded first, in order;
    // the XAML file's text.
    std::string GenerateXaml(RyCSharpGenerator& gen, const std::vector<std::pair<JnQualId*, std::vector<int>>>& states)
    {
        // The order matters: the generation's panel and its views are needed for recording states,
        // so the panel class is initialised first, the states are recorded next, and Generate
        // writes the files last. The checks are non-fatal ones because a fatal assertion cannot be
        // used in a function returning a value; callers stop on the empty string instead.
        EXPECT_EQ(gen.fInitPanelClass(), 1);
        JnGenPnl* pGenPnl = gen.pkGetGenPnl();
        EXPECT_NE(pGenPnl, nullptr);
        if (!pGenPnl) return "";
        // States are recorded element by element in the order given, and that order is the one in
        // which the styles are expected in the file.
        for (const auto& [pId, ids] : states)
            for (int iState : ids) pGenPnl->iGetControlStateId(gen.pkGetGenPnlElem(Stored(gen, *pId)), iState);
        EXPECT_EQ(gen.Generate(), 1);
        const std::string strFile = Find(m_strXamlName);
        EXPECT_FALSE(strFile.empty()) << m_strXamlName;
        if (strFile.empty()) return "";
        const std::string strCodeFile = Find(m_strXamlName + ".cs");
        // The code-behind's text goes along when the file is found, so the checker can compare
        // both; otherwise it gets an empty string. The last argument is false for a panel's XAML
        // and true for a resource dictionary.
        const XamlCheckResult check = CheckXaml(strFile, strCodeFile.empty() ? "" : ReadFileBytes(strCodeFile), false);
        EXPECT_TRUE(check.ok()) << check.Text() << ReadFileBytes(strFile);
        return ReadFileBytes(strFile);
    }
    // The element of the generation's layout with the id of an element built (the layout
    // built is gone once stored).
    JnPnlElem* Stored(RyCSharpGenerator& gen, const JnQualId& id)
    {
        // Needs an initialised panel class, since the generation's panel is used without a test
        // for null. The search goes through nested elements too, as an edit control sits inside a
        // field element and a column inside a grid.
        JnContainer<JnPnlElem> all;
        gen.pkGetGenPnl()->pkGetLayout()->iGetCtElementDeep(all);
        JnPnlElem* pFound = nullptr;
        for (JnPnlElem* p : all)
            if (!pFound && p->rkGetId().fEqual(id)) pFound = p;
        all.FlushElems();
        EXPECT_NE(pFound, nullptr);
        return pFound;
    }
    std::string Member(RyCSharpGenerator& gen, const JnQualId& id)
    {
        // The implementation name starts the element's style keys: a member name followed by "_1"
        // is the key of its first state. An element without a view gives an empty name, and no
        // style is found under the keys made from it.
        JnGenPnlElem* pView = gen.pkGetGenPnlElem(Stored(gen, id));
        return pView ? pView->pszGetImplName() : "";
    }

    // Follows from the implementation name "OrderEntry" that most tests give their function. A
    // test with another name must change this before GenerateXaml, which uses it for the XAML file
    // and, with ".cs" added, for the code-behind.
    std::string m_strXamlName = "OrderEntry_RyPnl.xaml";
};

// ---- The styles.

TEST_F(CSharpXamlTest, StylesCarryStatesPositionsTextsFontsAndGridOptions)
{
    JnObj* pName = Field("Customer Name", "Character", 30);
    JnObj* pOrder = Field("Order Number", "Numeric", 7, "Long");
    // Filled inside the lambda through references and read after PanelFunction has returned. Ids
    // are kept rather than element pointers, because they still identify the elements in the
    // layout the generator loads.
    JnQualId edit, rightEdit, button, grid, column;
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1, [&](JnPanel* pLayout) {
        Pair(pLayout, 1, 400, 300);
        EXPECT_TRUE(pLayout->fSetPropertyValue(51, LONG{1}));
        JnPnlElem* pEdit = Edit(pLayout, pName);
        edit = pEdit->rkGetId();
        Pair(pEdit, 0, 10, 20);
        Pair(pEdit, 1, 100, 20);
        // A negative height is the character height in pixels. At 96 pixels per inch, 16 pixels
        // are 16 * 72 / 96 = 12 points, the "12pt" expected below. Weight 0 means no preference,
        // for which no FontWeight setter is expected.
        Font(pEdit, "Arial", -16, 0);
        JnPnlElem* pRightEdit = Edit(pLayout, pOrder);
        rightEdit = pRightEdit->rkGetId();
        Pair(pRightEdit, 0, 10, 50);
        Pair(pRightEdit, 1, 100, 20);
        // A single ampersand marks the access key and a double one stands for itself. "&Save &&
        // Close" therefore becomes "_Save & Close", and the remaining ampersand is escaped as
        // "&amp;" in the XAML.
        JnPnlElem* pButton = Add(pLayout, 5, "&Save && Close");
        button = pButton->rkGetId();
        Font(pButton, "Tahoma", -16, 550);
        JnPnlElem* pGrid = Add(pLayout, 3, "Orders");
        grid = pGrid->rkGetId();
        EXPECT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
        EXPECT_TRUE(pGrid->fSetPropertyValue(283, LONG{0}));
        EXPECT_TRUE(pGrid->fSetPropertyValue(98, LONG{30}));
        JnPnlElem* pColumn = Add(pGrid, 47);
        column = pColumn->rkGetId();
        SetObject(pColumn, 4, pOrder);
        EXPECT_TRUE(pColumn->fSetPropertyValue(99, LONG{0}));
        Add(pColumn, 48, "Order");
    });
    RyCSharpGenerator gen(pFunction, 0);
    // The button, the grid and the second edit control are not listed here, yet their "_1" styles
    // are expected below: a first state comes from the generation itself, and the records add
    // further ones.
    const std::string str = GenerateXaml(gen, {{&edit, {1, 2, 3}}, {&column, {1, 2}}});
    ASSERT_FALSE(str.empty());
    const std::string strEdit = Member(gen, edit);
    // Calling rfind with position 0 can match just at the start, so this is a test for a prefix.
    // The same form is used below for the first lines of the file.
    ASSERT_EQ(strEdit.rfind("m_RyEditData", 0), 0u) << strEdit;

    // The key, the target type and the base of an element without a base style name.
    EXPECT_EQ(iCount(str, "<Style x:Key=\"" + strEdit +
                              "_1\" TargetType=\"ry:RyEditData\" BasedOn=\"{StaticResource {x:Type "
                              "ry:RyEditData}}\">\n"),
              1)
        << str;
    // Three states in the order of the records.
    const size_t i1 = str.find("x:Key=\"" + strEdit + "_1\"");
    const size_t i2 = str.find("x:Key=\"" + strEdit + "_2\"");
    const size_t i3 = str.find("x:Key=\"" + strEdit + "_3\"");
    // The positions must be tested before they are compared: npos is the largest value, so a
    // missing third style would otherwise still count as coming after the second.
    ASSERT_TRUE(i1 != std::string::npos && i2 != std::string::npos && i3 != std::string::npos) << str;
    EXPECT_TRUE(i1 < i2 && i2 < i3);
    // A grid column: its display style before each normal one.
    const std::string strColumn = Member(gen, column);
    for (int iState : {1, 2}) {
        const std::string strState = std::to_string(iState);
        // The display style has "_DSP_" between the member name and the state number, and its
        // target type ends in "_DSP" too. For state 1 the keys are the member name with "_DSP_1"
        // and then with "_1".
        const size_t iDisplay = str.find("<Style x:Key=\"" + strColumn + "_DSP_" + strState +
                                         "\" TargetType=\"ry:RyEditData_DSP\" BasedOn=\"{StaticResource {x:Type "
                                         "ry:RyEditData_DSP}}\">\n");
        const size_t iNormal = str.find("<Style x:Key=\"" + strColumn + "_" + strState + "\"");
        EXPECT_TRUE(iDisplay != std::string::npos && iNormal != std::string::npos && iDisplay < iNormal)
            << strState << "\n"
            << str;
    }
    // The loop above has shown that this style exists, so the missing Visibility is a real result
    // and not that of an empty string.
    EXPECT_EQ(Style(str, strColumn + "_1").find("Visibility"), std::string::npos) << "a column has no visibility";

    // Placed on the panel (the shipped element table gives no element the fix flags).
    const std::string strEditStyle = Style(str, strEdit + "_1");
    // The margin is the position from property 0, written as left and top with zeros for right and
    // bottom: 10 and 20 give "10, 20, 0, 0". The mask "%ss30" carries the field's length of 30.
    // The blank put before each line requires the setter to be indented.
    for (const std::string& strLine :
         {Setter("Margin", "10, 20, 0, 0"), Setter("Width", "100"), Setter("HorizontalAlignment", "Left"),
          Setter("FontFamily", "Arial"), Setter("FontSize", "12pt"), Setter("RyEditMask", "%ss30")})
        EXPECT_NE(strEditStyle.find(" " + strLine), std::string::npos) << strLine << strEditStyle;
    EXPECT_EQ(strEditStyle.find("FontWeight"), std::string::npos) << "weight 0";
    EXPECT_EQ(strEditStyle.find("RyFix_"), std::string::npos);
    EXPECT_NE(Style(str, Member(gen, rightEdit) + "_1").find(Setter("Margin", "10, 50, 0, 0")), std::string::npos);
    // The button's access key and literal ampersand; weight 550 gives an empty weight.
    const std::string strButton = Style(str, Member(gen, button) + "_1");
    EXPECT_NE(strButton.find(Setter("RyText", "_Save &amp; Close")), std::string::npos) << strButton;
    // Unlike weight 0, which leaves the setter out, 550 does write one, with an empty value.
    EXPECT_NE(strButton.find(Setter("FontWeight", "")), std::string::npos) << strButton;
    // A grid without column headings.
    const std::string strGrid = Style(str, Member(gen, grid) + "_1");
    EXPECT_NE(strGrid.find(Setter("ColumnHeaderHeight", "0")), std::string::npos) << strGrid;
    EXPECT_NE(strGrid.find(Setter("HeadersVisibility", "None")), std::string::npos) << strGrid;
    // The root and its resources.
    EXPECT_EQ(iCount(str, "<Style x:Key=\"m_RyPanel150_1\" TargetType=\"ry:RyPanel\""), 1) << str;
    // The match is required at position 0 because an XML declaration is allowed nowhere but at the
    // very start of a document.
    EXPECT_EQ(str.rfind("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<ry:RyPanel x:Class=\"", 0), 0u) << str;
    EXPECT_NE(str.find("<ry:RyPanel.Resources>\n"), std::string::npos);
    EXPECT_NE(str.find("</ry:RyPanel.Resources>\n"), std::string::npos);
}

// The mask of a numeric field: the stars filled to its digits around the decimal point.
TEST_F(CSharpXamlTest, NumericMasksFillTheirStarsToTheFieldsDigits)
{
    JnObj* pAmount = Field("Amount", "Numeric", 7);
    // Two of the seven digits are decimals, which leaves five before the point. The expected masks
    // in the cases below follow from these two numbers.
    ModelObjects::Trp(pAmount, pk_VERB_FldDecimalNbr, ModelObjects::Obj("2", pk_TYPE_Number));
    JnQualId edit;
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1,
                                     [&](JnPanel* pLayout) { edit = Edit(pLayout, pAmount)->rkGetId(); });
    RyCSharpGenerator gen(pFunction, 0);
    // The function is initialised but not generated: expanding a mask needs just the element's
    // view, from which the field's digits are known.
    ASSERT_EQ(gen.fInitPanelClass(), 1);
    JnGenPnlElem* pView = gen.pkGetGenPnlElem(Stored(gen, edit));
    ASSERT_NE(pView, nullptr);
    struct Case {
        const char* pszMask;
        const char* pszOut;
    };
    // A star fills up the positions missing on its side of the point. In "$*,##0.00" three of the
    // five are there already, so the star becomes "##"; in "*#.0*" it becomes four before the
    // point and one after it. A star alone gives the five whole digits and no point. With nine
    // positions before it nothing is missing, so the star just disappears, and a mask without a
    // star stays as it is.
    for (const Case& c : {Case{"*.*", "#####.##"}, Case{"*", "#####"}, Case{"$*,##0.00", "$##,##0.00"},
                          Case{"*#.0*", "#####.0#"}, Case{"no star", "no star"}, Case{"#########*", "#########"}}) {
        RyString str(c.pszMask);
        // The mask is expanded in place, so each case starts with a string of its own.
        gen.ExpandNumericMask(pView, str);
        EXPECT_EQ(str.str(), c.pszOut) << c.pszMask;
    }
}

// Checks two static lookups, which need neither a model function nor a generator object.
TEST_F(CSharpXamlTest, EncodingsByCodePageAndWindowTypes)
{
    struct Case {
        int iCodePage;
        const char* pszEncoding;
    };
    // The East Asian code pages have encoding names of their own, while 1250 and 1258 are named by
    // their number. Code page 437 has no entry of its own here and is expected to fall back to
    // "Windows-1252".
    for (const Case& c :
         {Case{1252, "Windows-1252"}, Case{932, "shift-jis"}, Case{936, "GBK"}, Case{949, "EUC-KR"}, Case{950, "Big5"},
          Case{1250, "Windows-1250"}, Case{1258, "Windows-1258"}, Case{437, "Windows-1252"}})
        EXPECT_STREQ(RyCSharpGenerator::pszXamlEncoding(c.iCodePage), c.pszEncoding) << c.iCodePage;
    // These are the numbers given to PanelFunction as window type. Other tests in this file show
    // two more of them in the XAML: 3 is written as "Dialog" and 6 as "ChildPanel".
    EXPECT_STREQ(RyCSharpGenerator::pszWindowTypeName(0), "TopApp");
    EXPECT_STREQ(RyCSharpGenerator::pszWindowTypeName(5), "ModelessDialog");
    EXPECT_STREQ(RyCSharpGenerator::pszWindowTypeName(7), "SplitterPane");
}

// A panel that is not resizable, with texts that need escaping.
TEST_F(CSharpXamlTest, AFixedPanelWithHostileTextsStaysWellFormed)
{
    // Brings together the five characters XML escapes, the "--" that is forbidden in comments, the
    // "]]>" that is forbidden in element text, and a "^", which stands for a line break in panel
    // texts.
    const char* const pszText = "a<b & \"c\" -- ]]> d^e 'f'";
    JnQualId button, stat;
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 3, [&](JnPanel* pLayout) {
        Pair(pLayout, 1, 300, 200);
        EXPECT_TRUE(pLayout->fSetPropertyValue(5, pszText));
        JnPnlElem* pButton = Add(pLayout, 5, pszText);
        button = pButton->rkGetId();
        JnPnlElem* pStatic = Add(pLayout, 20, pszText);
        stat = pStatic->rkGetId();
        EXPECT_TRUE(pStatic->fSetPropertyValue(59, LONG{0}));
        // The three decimal numbers are red, green and blue and become two hexadecimal digits
        // each: 255 is FF, 0 is 00 and 16 is 10, together "#FF0010".
        EXPECT_TRUE(pStatic->fSetPropertyValue(14, "255,0,16"));
    });
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    ASSERT_FALSE(str.empty());
    EXPECT_NE(str.find(" ResizeMode=\"NoResize\" "), std::string::npos) << str;
    EXPECT_NE(str.find("HorizontalScrollBarVisibility=\"Hidden\" VerticalScrollBarVisibility=\"Hidden\""),
              std::string::npos);
    EXPECT_NE(str.find(" RyPanelType=\"Dialog\" "), std::string::npos);
    // The line break has to be written as character references, because an XML parser turns a raw
    // line break in an attribute value into a blank. In the title the ampersand is plain text and
    // is escaped.
    EXPECT_NE(str.find(Setter("Title", "a&lt;b &amp; &quot;c&quot; -- ]]&gt; d&#xd;&#xa;e &apos;f&apos;")),
              std::string::npos)
        << str;
    // The same text on a button differs in one place: the single ampersand marks an access key, so
    // it becomes "_" and not "&amp;".
    EXPECT_NE(Style(str, Member(gen, button) + "_1")
                  .find(Setter("RyText", "a&lt;b _ &quot;c&quot; -- ]]&gt; d&#xd;&#xa;e &apos;f&apos;")),
              std::string::npos);
    EXPECT_NE(Style(str, Member(gen, stat) + "_1").find(Setter("Background", "#FF0010")), std::string::npos);
}
} // namespace

namespace {
// A menu of the menu bar without items: the warning is logged and stands in the XAML as a
// comment whose "--" is broken; the menu with an item gets its styles.
TEST_F(CSharpXamlTest, AMenuWithoutItemsIsAWarningInAComment)
{
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pBar = Add(pLayout, 24);
        Add(pBar, 25, "Fi--le");
        JnPnlElem* pEdit = Add(pBar, 25, "&Edit");
        Add(pEdit, 25, "Cu&t");
    });
    // Messages are counted before and after the generation, and the difference is compared, so
    // entries already in the log do not matter. The same pattern returns in the tests below.
    const int nWarnings = Messages("has no menu items and will not trigger any events.");
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    ASSERT_FALSE(str.empty());
    EXPECT_EQ(Messages("has no menu items and will not trigger any events."), nWarnings + 1);
    // XML does not allow "--" inside a comment, so a menu name copied unchanged would make the
    // whole file malformed, and the check in GenerateXaml would fail. The blank turns "Fi--le"
    // into "Fi- -le".
    EXPECT_EQ(iCount(str, "<!-- E* W-PNL:Menu 'Fi- -le' has no menu items and will not trigger any events. -->\n"), 1)
        << str;
    EXPECT_NE(str.find(Setter("RyText", "Cu_t")), std::string::npos) << str;
    EXPECT_NE(str.find(Setter("RyText", "_Edit")), std::string::npos) << str;
}
} // namespace

namespace {
// With the build option the resource dictionary follows with the same resources; the
// pictures are copied into both images folders; a picture that cannot be copied is named and
// counted; a function without messages writes no message texts.
TEST_F(CSharpXamlTest, TheDictionaryAndThePicturesFollowThePanel)
{
    // Writes the settings of SetUp again with the dictionary option added, as the file is written
    // as a whole. It must be done before the generator runs.
    WriteBuild("", "[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n[CSharp build]\nGenerateResourceDictionary=1\n");
    const std::string strPicture = m_dir.File("save.bmp");
    // The content is no real bitmap. It is enough for this test, which compares the bytes of the
    // copies with the bytes written here.
    WriteFileBytes(strPicture, "BM picture");
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pSave = Add(pLayout, 5, "Save");
        EXPECT_TRUE(pSave->fSetPropertyValue(21, strPicture.c_str()));
        JnPnlElem* pLost = Add(pLayout, 5, "Lost");
        EXPECT_TRUE(pLost->fSetPropertyValue(21, m_dir.File("lost.bmp").c_str()));
    });
    const int nLost = Messages("lost.bmp' was not generated: No such file or directory");
    RyCSharpGenerator gen(pFunction, 0);
    // Generate is called directly, since no states have to be recorded. It still returns 1
    // although errors are counted: a picture that cannot be copied does not stop the generation.
    EXPECT_EQ(gen.Generate(), 1);
    EXPECT_EQ(gen.iGetErrorCount(), 3) << "the missing diagram, and the lost picture in each images folder";
    EXPECT_EQ(Messages("lost.bmp' was not generated: No such file or directory"), nLost + 2);
    const fs::path root = fs::path(m_strModel).parent_path() / "src/csharp";
    EXPECT_EQ(ReadFileBytes((root / "Src/Images/save.bmp").string()), "BM picture");
    EXPECT_EQ(ReadFileBytes((root / "ResourceDictionary/US1/Images.US1/save.bmp").string()), "BM picture");
    const std::string strPanel = Find("OrderEntry_RyPnl.xaml");
    ASSERT_FALSE(strPanel.empty());
    std::string strDictionary;
    // The dictionary has the same file name as the panel's XAML, so the search is limited to the
    // ResourceDictionary folder to be sure of getting the right one.
    for (const auto& entry : fs::recursive_directory_iterator(root / "ResourceDictionary"))
        if (entry.path().filename() == "OrderEntry_RyPnl.xaml") strDictionary = entry.path().string();
    ASSERT_FALSE(strDictionary.empty());
    const XamlCheckResult check = CheckXaml(strDictionary, "", true);
    EXPECT_TRUE(check.ok()) << check.Text();
    const std::string str = ReadFileBytes(strDictionary);
    EXPECT_NE(str.find("<ResourceDictionary\n xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\"\n"),
              std::string::npos)
        << str;
    EXPECT_EQ(str.find("x:Class"), std::string::npos);
    // Just the first 30 characters are compared, which ends within the property's name. The test
    // thus asks for a picture setter and leaves open how its value is written.
    EXPECT_NE(str.find(Setter("RyImageSource", "save.bmp").substr(0, 30)), std::string::npos);
    // The same styles as the panel's.
    const std::string strPanelText = ReadFileBytes(strPanel);
    EXPECT_EQ(iCount(str, "<Style x:Key="), iCount(strPanelText, "<Style x:Key="));
    // Equal counts would also hold if both files had no styles at all. The panel and its two
    // buttons already give more than two.
    EXPECT_GT(iCount(str, "<Style x:Key="), 2);
    bool fRestext = false;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".restext") fRestext = true;
    EXPECT_FALSE(fRestext);
}
} // namespace

namespace {
// The panel's elements: flat controls at column 12, each closed after its attributes; a grid
// with its columns in column order, a column without heading shown while the stored panel
// keeps no new heading; duplicate column numbers reported once; the init registers the
// columns, value lists and first states, and every key a state line names is a style.
TEST_F(CSharpXamlTest, ElementsGridColumnsAndTheirInitialisation)
{
    JnObj* pNumber = Field("Order Number", "Numeric", 7, "Long");
    JnObj* pDate = Field("Order Date", "Character", 10);
    JnObj* pNote = Field("Order Note", "Character", 20);
    JnObj* pOrders = pobjRyHasOrCreateVariable("Orders");
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1, [&](JnPanel* pLayout) {
        Add(pLayout, 5, "OK");
        EXPECT_TRUE(Add(pLayout, 20, "Orders")->fSetPropertyValue(59, LONG{0}));
        Add(pLayout, 20, "No type");
        JnPnlElem* pGrid = Add(pLayout, 3, "Orders");
        EXPECT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
        SetObject(pGrid, 67, pOrders);
        // The columns are added out of order on purpose: number 1 comes second, so finding it
        // first in the XAML proves the sorting. The two columns with number 3 give the message
        // about duplicates.
        const std::pair<JnObj*, LONG> columns[] = {{pNote, 3}, {pNumber, 1}, {pDate, 3}};
        for (const auto& [pField, lNumber] : columns) {
            JnPnlElem* pColumn = Add(pGrid, 47);
            pColumn->SetName(pField->pszGetName());
            SetObject(pColumn, 4, pField);
            EXPECT_TRUE(pColumn->fSetPropertyValue(99, LONG{0}));
            EXPECT_TRUE(pColumn->fSetPropertyValue(97, lNumber));
            // The note's heading was deleted.
            if (pField != pNote) Add(pColumn, 48, pField->pszGetName());
        }
    });
    PanelVariable(pOrders, {pNumber, pDate, pNote});
    const int nDuplicates = Messages("have duplicate column numbers.");
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    ASSERT_FALSE(str.empty());
    EXPECT_EQ(Messages("have duplicate column numbers."), nDuplicates + 1) << "the XAML pass alone";
    // Flat controls, each closed at column 12.
    EXPECT_EQ(iCount(str, "\n            <ry:RyPushbuttonData Name=\"m_RyPushbuttonData"), 1) << str;
    // The line break and the twelve blanks in the search text fix the indentation, so an end tag
    // nested deeper would not be counted.
    EXPECT_EQ(iCount(str, "\n            </ry:RyPushbuttonData>\n"), 1);
    EXPECT_EQ(iCount(str, " Panel.ZIndex=\"-1\" "), 1);
    // The grid's columns in column order, the one without heading among them.
    const size_t iColumns = str.find("<ry:RyGridData.Columns>\n");
    ASSERT_NE(iColumns, std::string::npos) << str;
    EXPECT_EQ(iCount(str, "<ry:RyDataGridColumnData RyGridControlType=\"RyEditData\"  Binding=\"{Binding "), 3);
    // The search starts at the grid's column list, so the first match belongs to the first column
    // written.
    const size_t iNumber = str.find("SortMemberPath=\"", iColumns);
    ASSERT_NE(iNumber, std::string::npos);
    RyGenCSharpFld* pNumberFld = gen.pkGetGenFld(pNumber);
    ASSERT_NE(pNumberFld, nullptr);
    // The 16 is the length of the text up to and including the opening quote, so the comparison
    // starts at the attribute's value, which has to begin with the name of the field in column 1.
    EXPECT_EQ(str.compare(iNumber + 16, std::strlen(pNumberFld->pszImplName()), pNumberFld->pszImplName()), 0)
        << "column 1 first";
    EXPECT_NE(str.find("                </ry:RyGridData.Columns>\n            </ry:RyGridData>\n"), std::string::npos);
    // The stored panel gained no heading.
    JnPanel* pStored = m_panels.back()->pkCreateDataInstance(2, PLM_DESIGN);
    ASSERT_NE(pStored, nullptr);
    JnContainer<JnPnlElem> all;
    pStored->iGetCtElementDeep(all);
    int nHeadings = 0;
    for (JnPnlElem* p : all)
        if (p->eGetType() == 48) ++nHeadings;
    all.FlushElems();
    m_panels.back()->DeleteDataInstance(2);
    EXPECT_EQ(nHeadings, 2);

    // The init: registered columns, the grid's data source, the first states; each state a
    // style of the XAML.
    const std::string strCode = ReadFileBytes(Find("OrderEntry_RyPnl.xaml.cs"));
    EXPECT_EQ(iCount(strCode, ".registerRyGridColumn(m_strVar"), 3) << strCode;
    EXPECT_EQ(iCount(strCode, "            gridindex = 0;\n"), 1);
    EXPECT_EQ(iCount(strCode, ".setDataSource("), 1);
    // Goes through the code-behind and takes each key written as a literal after State(. The 7 is
    // the length of State(" with its quote, so i then stands on the key's first character. Exactly
    // one style per key is required: none would leave the state without a look, and two would be a
    // duplicate resource key.
    for (size_t i = 0; (i = strCode.find("State(\"", i)) != std::string::npos;) {
        i += 7;
        const std::string strKey = strCode.substr(i, strCode.find('"', i) - i);
        EXPECT_EQ(iCount(str, "<Style x:Key=\"" + strKey + "\""), 1) << strKey;
    }

    // The judge refuses what the client could not load.
    const size_t iStyle = str.find("<Style x:Key=\"m_RyPushbuttonData");
    ASSERT_NE(iStyle, std::string::npos);
    // Cuts out the first push button style with its end tag, to be doubled below. The 14 in the
    // next statement is the length of the start tag up to the key's first character.
    const std::string strStyle = str.substr(iStyle, str.find("</Style>", iStyle) + 8 - iStyle);
    const std::string strKey = strStyle.substr(14, strStyle.find('"', 14) - 14);
    // Works on a copy of the good XAML and changes the first match. A text that is not found
    // counts as a failure, since the case would otherwise test the unchanged, valid file.
    auto Replaced = [&](const std::string& strOld, const std::string& strNew) {
        std::string strOut = str;
        const size_t i = strOut.find(strOld);
        EXPECT_NE(i, std::string::npos) << strOld;
        if (i != std::string::npos) strOut.replace(i, strOld.size(), strNew);
        return strOut;
    };
    struct Broken {
        const char* pszWhat;
        std::string strText;
        const char* pszFault;
    };
    // Each case makes one change to the valid file and names a part of the report expected for it.
    // Adding "0" to a key turns "_1" into "_10", so the code-behind asks for a style that is gone.
    // In the case of the name used twice, the rest of the static text's old name is moved into a
    // Tag attribute, so that the XML stays well-formed and the duplicate name remains the fault.
    const Broken broken[] = {
        {"a style twice", Replaced(strStyle, strStyle + "\n" + strStyle), "twice in"},
        {"a state's style missing", Replaced("x:Key=\"" + strKey + "\"", "x:Key=\"" + strKey + "0\""), "no style"},
        {"a wrong target", Replaced("TargetType=\"ry:RyPushbuttonData\"", "TargetType=\"ry:RyEditData\""), "targets"},
        {"a context menu without list",
         Replaced(" ry:Uid=\"m_RyPushbuttonData",
                  " RyLeftContextMenuName=\"_RyContextMenu9\" ry:Uid=\"m_RyPushbuttonData"),
         "no context menu"},
        {"the window's Closing on a push button",
         Replaced(" ry:Uid=\"m_RyPushbuttonData", " Closing=\"_5_Closing\" ry:Uid=\"m_RyPushbuttonData"),
         "the window's event Closing on RyPushbuttonData"},
        {"a name twice", Replaced("Name=\"m_RyStaticTextData", "Name=\"m_RyPushbuttonData2651\" Tag=\""), "Name"},
        {"a namespace missing", Replaced(" xmlns:toolkit=\"http://schemas.microsoft.com/wpf/2008/toolkit\"\n", ""),
         "namespace"},
        {"not well-formed", Replaced("</ry:RyGridData>", ""), "xmllint"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.pszWhat);
        const std::string strFile = m_dir.File("Broken_RyPnl.xaml");
        WriteFileBytes(strFile, b.strText);
        const XamlCheckResult result = CheckXaml(strFile, strCode, false);
        EXPECT_FALSE(result.ok());
        // The reason is checked as well as the refusal. Without it, a case refused for some
        // unrelated fault would pass.
        EXPECT_NE(result.Text().find(b.pszFault), std::string::npos) << result.Text();
    }
}
} // namespace

namespace {
// The collapsed menu and tool bar templates: two menus, the first with two items and a
// separator; a named tool bar and an unnamed one.
TEST_F(CSharpXamlTest, MenusAndToolBarsAreCollapsedTemplates)
{
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pBar = Add(pLayout, 24);
        JnPnlElem* pFile = Add(pBar, 25, "&File");
        Add(pFile, 25, "&Open");
        Add(pFile, 25, "&Save");
        Add(pFile, 43);
        // Add returns the new element, so the inner call makes the Help menu and the outer one
        // puts its item into it. Together with File, Open and Save this makes the five menu items
        // counted below; the separator is not one of them.
        Add(Add(pBar, 25, "&Help"), 25, "&About");
        JnPnlElem* pTools = Add(pLayout, 33);
        EXPECT_TRUE(pTools->fSetPropertyValue(20, "Edit & Find"));
        Add(pTools, 34, "Find");
        Add(pTools, 42);
        Add(Add(pLayout, 33), 34, "Print");
    });
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    ASSERT_FALSE(str.empty());
    const size_t iMenu = str.find("\n        <ry:RyMenu Name=\"RyMenuX\" Visibility=\"Collapsed\">\n");
    ASSERT_NE(iMenu, std::string::npos) << str;
    // The 13 is the length of the end tag with its line break. The ">" in the search text keeps it
    // from matching the end tags of the menu items, which begin with the same letters.
    const std::string strMenu = str.substr(iMenu, str.find("</ry:RyMenu>\n", iMenu) + 13 - iMenu);
    EXPECT_EQ(iCount(strMenu, "<ry:RyMenuitemData Name="), 5) << strMenu;
    EXPECT_EQ(iCount(strMenu, "        </ry:RyMenuitemData>"), 5) << strMenu;
    EXPECT_EQ(iCount(strMenu, "\n        <ry:RyMenuSeparator/>\n"), 1) << strMenu;
    // After the two items, before the first menu's closing tag.
    const std::string strBefore = strMenu.substr(0, strMenu.find("RyMenuSeparator"));
    // Up to the separator, Open and Save are closed, while File has been opened and not yet
    // closed: three start tags against two end tags. This proves that the separator stands inside
    // File and after its items.
    EXPECT_EQ(iCount(strBefore, "</ry:RyMenuitemData>"), 2) << strMenu;
    EXPECT_EQ(iCount(strBefore, "<ry:RyMenuitemData Name="), 3) << strMenu;
    EXPECT_NE(str.find(" RyHasMenu=\"true\" "), std::string::npos);
    EXPECT_NE(str.find(" RyLogicalEvent=\"150\" "), std::string::npos) << "an item without event: the root's";
    // The tool bars.
    EXPECT_NE(str.find("\n    <ry:RyToolbartrayData Name=\"RyToolX\" Visibility=\"Collapsed\">\n"), std::string::npos)
        << str;
    EXPECT_EQ(iCount(str, "<ry:RyToolbarData Name=\"Toolbar_"), 2);
    EXPECT_EQ(iCount(str, " RyControlName=\"Edit &amp; Find\">\n"), 1) << str;
    // The tag ends directly after the name, so the tool bar without a name gets no RyControlName
    // attribute. The number in "Toolbar_1" belongs to the second tool bar, as counting starts at
    // 0.
    EXPECT_EQ(iCount(str, "<ry:RyToolbarData Name=\"Toolbar_1\">\n"), 1) << str;
    EXPECT_EQ(iCount(str, "\n        <ry:RyToolbarSeparator/>\n"), 1);
    EXPECT_EQ(iCount(str, "<ry:RyToolbarbuttonData Name="), 2);
}
} // namespace

namespace {
// The code-behind compiles against the part the markup compiler would make from the XAML:
// every control the code names is in the XAML; without one of them it does not compile.
TEST_F(CSharpXamlTest, TheCodeBehindCompilesWithThePartMadeFromItsXaml)
{
    JnObj* pNumber = Field("Order Number", "Numeric", 7, "Long");
    JnObj* pRating = Field("Customer Rating", "Character", 1);
    JnObj* pOrders = pobjRyHasOrCreateVariable("Orders");
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1, [&](JnPanel* pLayout) {
        Add(pLayout, 5, "OK");
        JnPnlElem* pKeep = Add(pLayout, 23, "Keep");
        SetObject(pKeep, 4, pRating);
        EXPECT_TRUE(Add(pKeep, 37)->fSetPropertyValue(61, LONG{3}));
        JnPnlElem* pGrid = Add(pLayout, 3, "Orders");
        EXPECT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
        SetObject(pGrid, 67, pOrders);
        JnPnlElem* pColumn = Add(pGrid, 47);
        SetObject(pColumn, 4, pNumber);
        EXPECT_TRUE(pColumn->fSetPropertyValue(99, LONG{0}));
        Add(pColumn, 48, "Order");
        Add(Add(Add(pLayout, 24), 25, "&File"), 25, "E&xit");
    });
    PanelVariable(pOrders, {pNumber});
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    ASSERT_FALSE(str.empty());
    // The test is skipped just here, after the generation and the XAML check, so those still run
    // on a machine without the Mono compiler.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    const std::string strCodeFile = Find("OrderEntry_RyPnl.xaml.cs");
    const std::string strCode = ReadFileBytes(strCodeFile);
    const size_t iNamespace = strCode.find("\nnamespace ");
    ASSERT_NE(iNamespace, std::string::npos);
    // The 11 is the length of the search text with its line break and blank. The name is taken
    // from the generated code because the markup part must declare its partial class in the same
    // namespace; otherwise the two would be separate classes.
    const std::string strNamespace = strCode.substr(iNamespace + 11, strCode.find('{', iNamespace) - iNamespace - 11);
    const std::string strStub =
        ReadFileBytes(std::string(TARN_SOURCE_ROOT) + "/program/gen/tests/csstub/RyRun/RyUI.cs");
    // Makes the markup part from the XAML given and compiles it with the generated files. The
    // code-behind stays the same in both calls below, so a different result can come just from the
    // XAML.
    auto Compile = [&](const std::string& strXaml) {
        const std::string strMarkup = m_dir.File("OrderEntry_RyPnl.g.cs");
        WriteFileBytes(strMarkup, MarkupFromXaml(strXaml, strNamespace, "OrderEntry_RyPnl", strStub));
        return CheckCSharpSyntax({strCodeFile, Find("OrderEntry_RyIn.cs"), Find("OrderEntry_RyOut.cs"), strMarkup});
    };
    const CSharpSyntaxResult result = Compile(Find(m_strXamlName));
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strCode << "\n" << str;
    // Without the grid in the XAML the code-behind names a control that is not there.
    const size_t iGrid = str.find("            <ry:RyGridData Name=");
    ASSERT_NE(iGrid, std::string::npos);
    const size_t iGridEnd = str.find("            </ry:RyGridData>\n", iGrid);
    ASSERT_NE(iGridEnd, std::string::npos);
    std::string strBroken = str;
    // The 29 is the length of the end tag's whole line: 12 blanks, 16 characters and the line
    // break. Removing the grid from start to end keeps the rest of the document well-formed.
    strBroken.erase(iGrid, iGridEnd + 29 - iGrid);
    const std::string strBrokenFile = m_dir.File("Broken_RyPnl.xaml");
    WriteFileBytes(strBrokenFile, strBroken);
    // Shows that the XAML alone is still valid, so the compile error that follows comes from the
    // code-behind using the missing grid.
    EXPECT_TRUE(CheckXaml(strBrokenFile, "", false).ok()) << "still well-formed";
    const CSharpSyntaxResult broken = Compile(strBrokenFile);
    EXPECT_FALSE(broken.ok());
    // The text is the start of the compiler's own error numbers. It tells a real compile error
    // from a compiler that failed to run.
    EXPECT_NE(broken.strOutput.find("error CS"), std::string::npos) << broken.strOutput;
}
} // namespace

namespace {
// A child panel has none of the window frame's attributes.
TEST_F(CSharpXamlTest, AChildPanelWritesNoFrameAttributes)
{
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 6, [&](JnPanel* pLayout) { Add(pLayout, 5, "OK"); });
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    ASSERT_FALSE(str.empty());
    EXPECT_NE(str.find(" RyPanelType=\"ChildPanel\" "), std::string::npos) << str;
    // These attributes describe a window's frame, which a panel placed inside another window does
    // not have. The names are searched for in the whole file, so they may not turn up in a style
    // either.
    for (const char* psz : {"RyShowMaxBox", "RyShowMinBox", "RyShowSystemMenu", "ResizeMode", "WindowStartupLocation"})
        EXPECT_EQ(str.find(psz), std::string::npos) << psz;
    EXPECT_NE(str.find("\n ry:Uid=\""), std::string::npos);
}
} // namespace

namespace {
// A class's registration: its name, library, server and version.
std::string Registered(const std::string& strClass, const std::string& strServer, const std::string& strVersion)
{
    // Writes the class's own key and four subkeys, each with its default value "@". The header
    // line is left to the caller, because a registration file has one header for all its classes.
    // In this format a backslash starts an escape, so the server's path must not contain a single
    // one.
    const std::string strKey = "[HKEY_CLASSES_ROOT\\CLSID\\" + strClass;
    return strKey + "]\n@=\"Plain Control\"\n\n" + strKey + "\\ProgID]\n@=\"Widgets.Plain\"\n\n" + strKey +
           "\\TypeLib]\n@=\"{5E7A0001-0000-4000-8000-00000000B001}\"\n\n" + strKey + "\\InprocServer32]\n@=\"" +
           strServer + "\"\n\n" + strKey + "\\Version]\n@=\"" + strVersion + "\"\n";
}

// A hosted ActiveX control: its class registered by a registration file beside the profile,
// with the widget library as its server, gives its eight keys, the library's name and its
// coclass, and a host with the control of its interop namespace; an unregistered class gives
// 60164 and "Not Found" values, and an empty host.
TEST_F(CSharpXamlTest, HostedControlsAreNamedFromTheRegistration)
{
    const std::string strLib = m_dir.File("widgets.tlb");
    WriteFileBytes(strLib, ReadFileBytes(std::string(TARN_TYPELIB_FIXTURES) + "/widgets.tlb"));
    RyString strProfile;
    ASSERT_TRUE(RyGetProfileFile(strProfile, nullptr));
    // The registration file is expected in the profile's folder under this name and has to be
    // there before the generator runs.
    const std::string strReg = (fs::path(strProfile.c_str()).parent_path() / "Tarn.reg").string();
    const std::string strKey = "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}";
    // The two registered classes differ in their version: "1.5" is split into major 1 and minor 5,
    // while "7" has no point to split at.
    WriteFileBytes(strReg, "REGEDIT4\n\n" + strKey + "]\n@=\"Widget Control\"\n\n" + strKey +
                               "\\ProgID]\n@=\"Widgets.Widget.1\"\n\n" + strKey +
                               "\\TypeLib]\n@=\"{5E7A0001-0000-4000-8000-00000000B001}\"\n\n" + strKey +
                               "\\InprocServer32]\n@=\"" + strLib + "\"\n\n" + strKey + "\\Version]\n@=\"1.5\"\n\n" +
                               Registered("{5E7A0001-0000-4000-8000-00000000B00A}", strLib, "7"));
    JnObj* pFunction = PanelFunction("Order Entry", "OrderEntry", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pWidget = Add(pLayout, 110);
        EXPECT_TRUE(pWidget->fSetPropertyValue(310, "{5E7A0001-0000-4000-8000-00000000B009}"));
        EXPECT_TRUE(pWidget->fSetPropertyValue(125, "Widget1"));
        EXPECT_TRUE(Add(pLayout, 110)->fSetPropertyValue(310, "{5E7A0001-0000-4000-8000-00000000B00A}"));
        JnPnlElem* pLost = Add(pLayout, 110);
        // This class id does not occur in the registration file. The name set in the next line is
        // then what the message can call the control by.
        EXPECT_TRUE(pLost->fSetPropertyValue(310, "{5E7A0001-0000-4000-8000-0000000000FF}"));
        EXPECT_TRUE(pLost->fSetPropertyValue(311, "Lost Control"));
    });
    const int nLost = Messages("ActiveX control 'Lost Control' not found.");
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    // Removed before the first fatal assertion, which would leave the test and let the file stay
    // beside the profile, where later tests would find it.
    std::filesystem::remove(strReg);
    ASSERT_FALSE(str.empty());
    EXPECT_EQ(Messages("ActiveX control 'Lost Control' not found."), nLost + 1);
    EXPECT_EQ(iCount(str, "<!-- E* E-GEN: ActiveX control 'Lost Control' not found."), 1) << str;
    std::string strRef;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src"))
        if (entry.path().extension() == ".ref") strRef = ReadFileBytes(entry.path().string());
    const std::string strWidget = "[{5E7A0001-0000-4000-8000-00000000B009}]\n";
    const size_t iWidget = strRef.find(strWidget);
    ASSERT_NE(iWidget, std::string::npos) << strRef;
    // The section runs up to the next line starting with "[". The cut leaves out the line break
    // before it, so one is added back for the last entry to match too. For the last section of the
    // file, the huge length that comes from npos is limited by substr to the end of the text.
    const std::string strSection = strRef.substr(iWidget, strRef.find("\n[", iWidget + 1) - iWidget) + "\n";
    for (const char* psz : {"ProgId=Widgets.Widget.1\n", "ClassName=Widget Control\n", "CoClassName=Widget\n",
                            "TypeLibId={5E7A0001-0000-4000-8000-00000000B001}\n", "TypeLibName=Widgets\n",
                            "VersionMajor=1\n", "VersionMinor=5\n"})
        EXPECT_NE(strSection.find(psz), std::string::npos) << psz << strSection;
    EXPECT_NE(strSection.find("TypeLibPath=" + strLib), std::string::npos) << strSection;
    const size_t iLost = strRef.find("[{5E7A0001-0000-4000-8000-0000000000FF}]\n");
    ASSERT_NE(iLost, std::string::npos) << strRef;
    // Counted from the section to the end of the file, so the eight must come from this section
    // with none in a later one.
    EXPECT_EQ(iCount(strRef.substr(iLost), "=Not Found\n"), 8) << strRef;
    // A version without ".": no major number, the whole text the minor one.
    const size_t iPlain = strRef.find("[{5E7A0001-0000-4000-8000-00000000B00A}]\n");
    ASSERT_NE(iPlain, std::string::npos) << strRef;
    const std::string strPlain = strRef.substr(iPlain, strRef.find("\n[", iPlain + 1) - iPlain) + "\n";
    EXPECT_NE(strPlain.find("\nVersionMajor=\n"), std::string::npos) << strPlain;
    EXPECT_NE(strPlain.find("\nVersionMinor=7\n"), std::string::npos) << strPlain;
    // The names are put together from the type library: the library "Widgets" gives the namespace
    // "AxWidgets", its coclass "Widget" the element "AxWidget", and the control name set on the
    // panel becomes the x:Name.
    EXPECT_EQ(iCount(str, "<AxWidgets:AxWidget x:Name=\"Widget1\" "), 1) << str;
    const size_t iNamespace = str.find("\n xmlns:AxWidgets=\"clr-namespace:AxWidgets;assembly=AxInterop.Widgets\"\n");
    ASSERT_NE(iNamespace, std::string::npos) << str;
    EXPECT_LT(str.find("xmlns:col="), iNamespace) << "after the six";
    EXPECT_LT(iNamespace, str.find(" Name=\"_150\""));
}
} // namespace

namespace {
// With usage triples on, the labels the XAML shows are the panel's label triples: a label
// shown twice is one triple, and a label taken off the panel loses its triple at the next
// generation.
TEST_F(CSharpXamlTest, TheLabelsShownAreThePanelsLabelUsageTriples)
{
    JnObj* pName = Field("Customer Label Name", "Character", 30);
    JnObj* pCity = Field("Customer Label City", "Character", 20);
    JnObj* pLeft = ModelObjects::Obj("Name:", pk_TYPE_Label);
    ModelObjects::Trp(pName, pk_VERB_FldLeftLbl, pLeft);
    JnObj* pTop = ModelObjects::Obj("Where", pk_TYPE_Label);
    ModelObjects::Trp(pCity, pk_VERB_FldTopLbl, pTop);
    // The same label object is used as the left label of one field and the right label of the
    // other. The panel thus shows three labels but just two different ones.
    ModelObjects::Trp(pCity, pk_VERB_FldRightLbl, pLeft);
    JnObj* pFunction = PanelFunction("Edit Labels", "EditLbl", 1, [&](JnPanel* p) {
        JnPnlElem* pRegion = Add(p, 3, "Customer");
        for (JnObj* pField : {pName, pCity}) {
            JnPnlElem* pElem = JnPEField::pkCreateField(pRegion, pField);
            ASSERT_NE(pElem, nullptr);
            // The city gets two label elements. The name's label is added just if creating the
            // field has not made one already, so that it does not get a second one.
            if (pField == pCity) {
                Add(pElem, 40);
                Add(pElem, 41);
            } else if (!pElem->pkGetElementByType(39)) {
                Add(pElem, 39);
            }
        }
    });
    JnObj* pPanel = m_panels.back();
    {
        // Stores an action diagram for the function. Without one the generator counts an error,
        // and the generations below require an error count of 0.
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    // Collects the targets of the panel's label triples that are stored and visible. Reading them
    // anew on each call shows the state after the latest generation.
    auto Labels = [&]() {
        std::set<JnObj*> targets;
        for (JnTriple* p = pPanel->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_PnlUsesLbl && p->fIsStored() && p->fIsVisible(0, nullptr))
                targets.insert(p->pobjGetTarget());
        return targets;
    };
    auto Generate = [&]() {
        // Two generations run within this one test, so the run state is reset before each of them
        // and not just in SetUp.
        JnGnrNewRun();
        RyCSharpGenerator gen(pFunction, 0);
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    };
    WriteBuild("Generate Usage Triples=1\n", "[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n");
    Generate();
    // Three labels are shown, but the shared one counts once, which leaves two targets.
    EXPECT_EQ(Labels(), (std::set<JnObj*>{pLeft, pTop}));

    // The city's labels taken off the panel: its top label is used no more.
    JnPanel* pLayout = static_cast<JnPnlObj*>(pPanel)->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    {
        JnPnlFilterAll filter;
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all, &filter);
        // The elements are collected first and deleted afterwards, so the container is not walked
        // while its elements are being removed from the layout.
        std::vector<JnPnlElem*> gone;
        for (JnPnlElem* p : all) {
            // The field belongs to the label's parent, in property 4. An element without a parent,
            // or a value of another kind, gives a null pointer and is passed over. The object
            // pointer is taken from the value v holds, so it must be used while v exists.
            std::unique_ptr<JnStoreValue> v = p->pkGetParent() ? p->pkGetParent()->ReadValue(4) : nullptr;
            auto* pObj = dynamic_cast<JnSvJnObj*>(v.get());
            if ((p->eGetType() == 40 || p->eGetType() == 41) && pObj && pObj->pobjGetObj() == pCity) gone.push_back(p);
        }
        EXPECT_FALSE(gone.empty());
        for (JnPnlElem* p : gone) EXPECT_TRUE(p->pkGetParent()->fDelete(p, 1));
    }
    // The change is in this instance of the layout until it is saved. Deleting the instance first
    // would lose it, and the next generation would still see the old labels.
    ASSERT_TRUE(pLayout->fSave(6));
    static_cast<JnPnlObj*>(pPanel)->DeleteDataInstance(1);
    Generate();
    // The shared label stays because the customer name still shows it on the left. Just the top
    // label has lost its last use.
    EXPECT_EQ(Labels(), (std::set<JnObj*>{pLeft}));
}
} // namespace

namespace {
// A function with a page writes a page: the root, its resources and the code-behind's base
// are the page's, and the file passes the checker.
TEST_F(CSharpXamlTest, APageWritesPageNames)
{
    JnObj* pFunction = Function("Order Web", "OrderWeb");
    // The cast shows that a page is a panel object too, so its layout is created, filled and saved
    // in the same way as a panel's.
    auto* pPage = dynamic_cast<JnPnlObj*>(ModelObjects::Obj("Order Web Page", pk_TYPE_Page, pFunction));
    ASSERT_NE(pPage, nullptr);
    JnPanel* pLayout = pPage->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    Add(pLayout, 5, "OK");
    ASSERT_TRUE(pLayout->fSave(6));
    pPage->DeleteDataInstance(1);
    // This triple makes the page the function's own. It has to exist before the generation, since
    // the generator is given just the function.
    ModelObjects::Trp(pFunction, pk_VERB_FncPagePge, pPage);
    // The file keeps the "_RyPnl" ending for a page as well; the page shows in the content, not in
    // the file name.
    m_strXamlName = "OrderWeb_RyPnl.xaml";
    RyCSharpGenerator gen(pFunction, 0);
    const std::string str = GenerateXaml(gen, {});
    ASSERT_FALSE(str.empty());
    EXPECT_NE(str.find("\n<ry:RyPage x:Class=\""), std::string::npos) << str;
    EXPECT_NE(str.find("</ry:RyPage.Resources>\n"), std::string::npos) << str;
    EXPECT_NE(str.find("\n</ry:RyPage>"), std::string::npos) << str;
    // The search text has no closing bracket, so it finds a start tag with attributes as well as
    // the element holding the resources.
    EXPECT_EQ(str.find("<ry:RyPanel"), std::string::npos) << str;
    EXPECT_EQ(str.find("</ry:RyPanel"), std::string::npos) << str;
    const std::string strCode = ReadFileBytes(Find("OrderWeb_RyPnl.xaml.cs"));
    // The line break after the name makes this the exact base class, not a longer name beginning
    // the same way.
    EXPECT_NE(strCode.find(" : RyPage\n"), std::string::npos) << strCode;
}
} // namespace
