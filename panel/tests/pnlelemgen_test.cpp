// The generation view of panel elements: classification, styles as text and number (the
// texts checked by the compiler against the flag header), window texts with type formats,
// edit masks and colours, sample texts of data controls and the list value limit.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/data/rystyleflags.h"
#include "panel/win/jnpnldevice.h"

#include "repository/genobj/jngenfld.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jndeletebucket.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "resources/ids/panellib.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/model_fixture.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryprofile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// A property value to set: a number, or a text.
struct Value {
    int iPropId;
    LONG lValue;
    // Decides how the value is set: with a text, lValue is ignored; with null, lValue is set as a
    // number.
    const char* pszText = nullptr;
};

// Builds panels element by element from property numbers, then asks the generation view or the
// designer functions about them. A test may make several panels; m_panels owns them until
// TearDown.
class PnlElemGenTest : public QueryModelTest {
protected:
    void SetUp() override
    {
        QueryModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
    }
    void TearDown() override
    {
        // The panels are destroyed before the devices are reset and before the model with their
        // objects is torn down.
        m_panels.clear();
        JnPnlDevice::ResetPanelDevices();
        // Undoes the settings file a test may have put in place, which would otherwise still apply
        // in later tests.
        RySetSystemProfileFile(nullptr);
        QueryModelTest::TearDown();
    }
    JnPanel* NewPanel()
    {
        // The number of panels so far keeps the names apart: the first is "Order Panel 1", the
        // second "Order Panel 2".
        const std::string strName = "Order Panel " + std::to_string(m_panels.size() + 1);
        m_panels.push_back(std::make_unique<JnPanel>(NewObj(strName.c_str(), pk_TYPE_Panel)));
        return m_panels.back().get();
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, std::vector<Value> values = {})
    {
        // A parent that answers no panel is taken to be the panel itself. The cast is not checked,
        // so a parent must be either a JnPanel or an element already added to one.
        JnPanel* pPanel = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        Set(p, values);
        return p;
    }
    static void Set(JnPnlElem* p, const std::vector<Value>& values)
    {
        for (const Value& v : values) {
            const int f =
                v.pszText ? p->fSetPropertyValue(v.iPropId, v.pszText) : p->fSetPropertyValue(v.iPropId, v.lValue);
            // A failure here does not stop the loop, so the remaining values are still set, and
            // the message names the element type and property.
            EXPECT_TRUE(f) << "type " << p->eGetType() << " property " << v.iPropId;
        }
    }
    static void SetObj(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr)) << iPropId;
    }
    // A field of the type with the length and decimals given.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1,
                 const char* pszCType = nullptr)
    {
        JnObj* pField = NewObj(pszName, pk_TYPE_Field);
        // Forced, so the type, length and C type go in without the check of the verb's values.
        ForceTrp(pField, pk_VERB_FldTypeSys, SysValue(pszType));
        ForceTrp(pField, pk_VERB_FldLengthNbr, Number(iLength));
        // Negative decimals leave the triple out altogether, while 0 stores a real zero.
        if (iDecimals >= 0) ForceTrp(pField, pk_VERB_FldDecimalNbr, Number(iDecimals));
        if (pszCType) ForceTrp(pField, pk_VERB_FldCSys, SysValue(pszCType));
        return pField;
    }
    JnObj* SysValue(const char* pszName)
    {
        // Looks the value up first, so that fields of the same type share one system object;
        // Number does the same for lengths and decimals.
        JnObj* p = pk_TYPE_System->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
        return p ? p : NewObj(pszName, pk_TYPE_System);
    }
    JnObj* Number(int n)
    {
        const std::string s = std::to_string(n);
        JnObj* p = pk_TYPE_Number->FindObjectByObName(s.c_str(), nullptr, nullptr, -1, 0);
        return p ? p : NewObj(s.c_str(), pk_TYPE_Number);
    }
    // An edit mask object holding the text.
    JnObj* Mask(const std::string& strText)
    {
        // The counter gives every mask object its own name, even when two hold the same text.
        JnObj* pMask = NewObj(("Mask " + std::to_string(++m_iMasks)).c_str(), pk_TYPE_Label);
        EXPECT_EQ(pMask->SaveFromBuf(LP_LABEL, strText.c_str(), static_cast<LONG>(strText.size())), 1);
        return pMask;
    }
    // A field element showing the field through an edit, with the mask when given.
    JnPnlElem* FieldWithEdit(JnPnlElem* pParent, JnObj* pField, JnObj* pMask = nullptr, PElemType eData = 19)
    {
        // Field and mask are put on the outer element, but the inner control is returned. Tests
        // therefore look at a control that has to find both through its parent.
        JnPnlElem* pFieldElem = Add(pParent, 23);
        SetObj(pFieldElem, 4, pField);
        if (pMask) SetObj(pFieldElem, 90, pMask);
        return Add(pFieldElem, eData);
    }

    std::vector<std::unique_ptr<JnPanel>> m_panels;
    int m_iMasks = 0;
    TempDir m_tmp;
};

// Classification: the control kind, window class and id of each fixture element.
TEST_F(PnlElemGenTest, ElementsAreClassifiedByTheirTypeAndProperties)
{
    JnPanel* pPanel = NewPanel();
    // Property 45 settles what a region is: 1 makes it a grid, 2 a site, and without it the region
    // is plain and has no window class.
    JnPnlElem* pGrid = Add(pPanel, 3, {{45, 1}});
    JnPnlElem* pInGrid = Add(Add(pGrid, 23), 19);
    JnPnlElem* pGridField = Add(pGrid, 47);
    JnPnlElem* pMenuItem = Add(Add(pPanel, 24), 25, {{117, 0, "12"}});
    struct Case {
        const char* pszName;
        JnPnlElem* pElem;
        int eCtrlType;
        const char* pszClass;
        int iId;
    };
    // For the lists of type 37, property 61 picks the form: 0 list box, 1 combo box, 2 radio
    // buttons, 3 check box, 4 edit. An edit then becomes multi-line through 131 or a spin through
    // 130.
    const Case cases[] = {
        {"grid region", pGrid, 6, "HGrid", 7},
        {"site region", Add(pPanel, 3, {{45, 2}}), 10, "RySite", 7},
        {"plain region", Add(pPanel, 3), 0, "", 7},
        {"push button", Add(pPanel, 5), 2, "HButt", 7},
        {"tab control", Add(pPanel, 5, {{128, 1}}), 2, "HTabs", 7},
        {"edit in a grid's field", pInGrid, 0, "", 7},
        {"grid field", pGridField, 0, "", 7},
        {"static", Add(pPanel, 101), 3, "HStat", 7},
        {"list box", Add(pPanel, 37, {{61, 0}}), 4, "HList", 7},
        {"combo box", Add(pPanel, 37, {{61, 1}}), 5, "HComb", 7},
        {"radio buttons", Add(pPanel, 37, {{61, 2}}), 0, "", 7},
        {"list as check box", Add(pPanel, 37, {{61, 3}}), 8, "HButt", 7},
        {"multi-line list edit", Add(pPanel, 37, {{61, 4}, {131, 1}}), 1, "HMultiEdit", 7},
        {"spin list edit", Add(pPanel, 37, {{61, 4}, {130, 1}}), 1, "HSpin", 7},
        {"check box button", Add(pPanel, 36, {{65, 0, "1"}}), 8, "HButt", 7},
        {"radio button", Add(pPanel, 36), 7, "HButt", 7},
        {"menu item of command 12", pMenuItem, 0, "", 5388},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The 7 is the id given to the view, and iGetId hands it back except for the menu item,
        // which answers 5388 for its command 12.
        RyGenCppPnlElem view(7, c.pElem);
        EXPECT_EQ(view.eGetCtrlType(), c.eCtrlType);
        EXPECT_STREQ(view.pszGetClass(), c.pszClass);
        EXPECT_EQ(view.iGetId(), c.iId);
    }
    // The implementation name is made before a control in a subfile loses its window.
    EXPECT_STREQ(RyGenCppPnlElem(9, pGrid).pszGetImplName(), "HGrid_9");
    // The class in this name is HEdit, although the table above expects an empty class for the
    // same element.
    EXPECT_STREQ(RyGenCppPnlElem(9, pInGrid).pszGetImplName(), "HEdit_9");
    // The edit in the grid lies in a subfile; the grid itself is one.
    RyGenCppPnlElem inGrid(1, pInGrid);
    // The edit is two levels down, inside a field inside the grid, and still counts as lying in
    // the subfile.
    EXPECT_TRUE(inGrid.fInSubfile());
    EXPECT_TRUE(inGrid.fSubFileElement());
    RyGenCppPnlElem grid(1, pGrid);
    EXPECT_TRUE(grid.fIsSubfile());
    EXPECT_FALSE(grid.fInSubfile());
}

TEST_F(PnlElemGenTest, AFixedDecimalFieldGetsItsOwnEditClassAndTheFieldComesFromTheEnclosingField)
{
    JnPanel* pPanel = NewPanel();
    // The C type "f" is what sets this field apart; the edit over the character field keeps the
    // ordinary class.
    JnObj* pAmount = Field("Amount", "Numeric", 9, 2, "f");
    JnObj* pName = Field("Customer Name", "Character", 30);
    JnPnlElem* pAmountEdit = FieldWithEdit(pPanel, pAmount);
    JnPnlElem* pNameEdit = FieldWithEdit(pPanel, pName);
    RyGenCppPnlElem amount(3, pAmountEdit), name(4, pNameEdit);
    EXPECT_STREQ(amount.pszGetClass(), "HEditFixedDec");
    EXPECT_EQ(amount.pobjGetField(), pAmount);
    EXPECT_TRUE(amount.fIsDataElement());
    EXPECT_STREQ(name.pszGetClass(), "HEdit");
    EXPECT_EQ(name.pobjGetField(), pName);
    // A field deleted from the model leaves the control without a field.
    JnObj* pGone = Field("Gone", "Character", 5);
    JnPnlElem* pGoneEdit = FieldWithEdit(pPanel, pGone);
    // The callback agrees to the deletion with 1, and itself marks the field visited and puts it
    // in the global junk.
    cb().canDeleteObjects = [&](JnContainer<JnObj>*, Window*) {
        pGone->SetVisited();
        mdl().AddToGlobalJunk(pGone);
        return 1;
    };
    JnContainer<JnObj> objects;
    objects.AddToTail(pGone);
    JnContainer<JnDeleteBucket> buckets;
    ASSERT_TRUE(mdl().fDeleteObjects(&objects, &buckets, nullptr));
    // The view is made after the deletion, over an element that had been given the field. It must
    // answer null, the plain edit class and width 0.
    RyGenCppPnlElem gone(5, pGoneEdit);
    EXPECT_EQ(gone.pobjGetField(), nullptr);
    EXPECT_STREQ(gone.pszGetClass(), "HEdit");
    EXPECT_EQ(gone.iGetWidth(), 0);
    objects.FlushElems();
    buckets.FlushData();
}

// Styles as text and as number, each text compiled against the flag header.
TEST_F(PnlElemGenTest, StyleTextsAndNumbersAgreeAndTheCompilerReadsThem)
{
    JnPanel* pPanel = NewPanel();
    struct Case {
        const char* pszName;
        JnPnlElem* pElem;
        const char* pszText;
        uint32_t dwValue;
    };
    // The text must match to the character, tab included, and starts with 0L so that it is a valid
    // expression even without flags. The two browsing grids show one flag at work: with property
    // 291 at 0, HGS_WHOLEROWS leaves the text and 0x2000 leaves the number. The panel's number is
    // 0xC00000 because WS_CAPTION already contains the bit of WS_BORDER.
    const Case cases[] = {
        {"default flat push button", Add(pPanel, 5, {{53, 1}, {181, 1}}), "0L | HBS_DEFPUSHBUTTON | BS_FLAT", 0x8001},
        {"tab control", Add(pPanel, 5, {{53, 1}, {128, 1}}), "0L", 0},
        {"browse grid", Add(pPanel, 3, {{45, 1}, {8, 1}}),
         "0L | HGS_WHOLEROWS | HGS_INPLACE | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |\tWS_HSCROLL | "
         "HGS_NOHIDESEL | HGS_BROWSE",
         0x50B00808 | 0x2000 | 0x1},
        {"grid rows chosen apart from browsing", Add(pPanel, 3, {{45, 1}, {8, 1}, {291, 0}}),
         "0L | HGS_INPLACE | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |\tWS_HSCROLL | HGS_NOHIDESEL | HGS_BROWSE",
         0x50B00809},
        {"panel", pPanel, "0L | WS_CAPTION|WS_BORDER", 0xC00000},
        {"static frame on the right", Add(pPanel, 101, {{59, 2}, {58, 2}, {26, 2}}),
         "0L | HSS_FRAME | HSS_RIGHT | HSS_INDENT", 0x92},
        {"upper-case bordered edit", Add(pPanel, 19, {{26, 1}, {62, 2}, {296, 1}}),
         "0L | HES_AUTOHSCROLL | HES_DISPLAYLEFT | WS_BORDER | HES_UPPERCASE | WS_TABSTOP", 0x810088},
        {"multi-line edit", Add(pPanel, 37, {{61, 4}, {131, 1}, {58, 1}, {133, 3}}),
         "0L | ES_MULTILINE | ES_CENTER | WS_HSCROLL | WS_VSCROLL", 0x300005},
        {"extended list box", Add(pPanel, 37, {{61, 0}, {168, 2}, {295, 1}}), "0L | HLS_SORTBYDATA | HLS_EXTENDEDSEL",
         0x802},
        {"drop-down combo", Add(pPanel, 37, {{61, 1}, {164, 1}, {62, 1}}), "0L | HCS_DROPDOWN | CBS_LOWERCASE", 0x4001},
        {"check box list", Add(pPanel, 37, {{61, 3}, {280, 1}}),
         "0L | HBS_3STATE | HBS_DOWNPICS | HBS_AUTOADVANCE | HBS_TRANSPARENT", 0xC14},
    };
    TempDir dir;
    std::ofstream out(dir.File("styles.cpp"), std::ios::binary);
    // The flag names in the texts get their values from this header, so the compiler needs it
    // ahead of the assertions.
    out << "#include \"panel/data/rystyleflags.h\"\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RyGenCppPnlElem view(1, c.pElem);
        const std::string strText = view.pszGetWindowStyle();
        EXPECT_EQ(strText, c.pszText);
        EXPECT_EQ(view.dwGetWindowStyle(), c.dwValue);
        char szValue[16];
        // The number written is the one the view computed, so the compiler compares the view's
        // text with the view's own number, apart from the expected values in the table.
        std::snprintf(szValue, sizeof szValue, "0x%X", view.dwGetWindowStyle());
        out << "static_assert((" << strText << ") == " << szValue << ", \"" << c.pszName << "\");\n";
    }
    // Closing writes out what is still buffered; otherwise the compiler could read a file cut
    // short.
    out.close();
    // The skip comes after the loop, so texts and numbers have been checked against the table even
    // where there is no g++.
    if (std::system("g++ --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no g++";
    // A syntax check is enough, as static_assert is evaluated without producing an object file.
    // The quotes keep paths with blanks in one piece.
    const std::string strCmd = "g++ -std=c++20 -fsyntax-only -I'" TARN_SOURCE_DIR "' '" + dir.File("styles.cpp") + "'";
    EXPECT_EQ(std::system(strCmd.c_str()), 0);
}

TEST_F(PnlElemGenTest, TheDesignerHasItsOwnClassesAndNumbers)
{
    JnPanel* pPanel = NewPanel();
    struct Case {
        const char* pszName;
        JnPnlElem* pElem;
        const char* pszFull;
        const char* pszShort;
        uint32_t dwValue;
    };
    // The designer's answers differ from those of the generation view: a site is drawn as a static
    // here but is RySite there, and a multi-line edit is plain "Edit". For that edit and the
    // hosted control, the full and short names are the same.
    const Case cases[] = {
        {"plain static", Add(pPanel, 101), "V60032Stat", "HStat", 0x800040},
        {"grid", Add(pPanel, 3, {{45, 1}}), "V60032Grid", "HGrid", 0x50B00808},
        {"site", Add(pPanel, 3, {{45, 2}}), "V60032Stat", "HStat", 0},
        {"multi-line edit", Add(pPanel, 19, {{131, 1}, {64, 1}}), "Edit", "Edit", 0x24},
        {"spin", Add(pPanel, 19, {{130, 1}, {58, 2}}), "V60032Spin", "HSpin", 0x82},
        {"button", Add(pPanel, 5, {{57, 1}}), "V60032Butt", "HButt", 0x8010},
        {"combo", Add(pPanel, 37, {{61, 1}, {26, 4}}), "V60032Comb", "HComb", 0x800011},
        {"plain region", Add(pPanel, 3), "", "", 0},
        {"hosted control", Add(pPanel, 110), "RyAXControl", "RyAXControl", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The second argument chooses between the full class name (1) and the short one (0).
        EXPECT_STREQ(pszGetWindowClass(c.pElem, 1), c.pszFull);
        EXPECT_STREQ(pszGetWindowClass(c.pElem, 0), c.pszShort);
        EXPECT_EQ(dwGetWindowStyle(c.pElem), c.dwValue);
    }
    EXPECT_EQ(dwGetWindowStyle(pPanel), 0xC00000u);
}

TEST_F(PnlElemGenTest, PanelAndRegionStylesNameTheirJustificationAndDragging)
{
    JnPanel* pPanel = NewPanel();
    JnPnlElem* pRegion = Add(pPanel, 3, {{110, 1}, {112, 1}, {126, 1}, {137, 2}});
    RyString str;
    RyGenCppPnlElem region(1, pRegion);
    // The three numbers switch the menu, toolbar and status bar flags in that order: 1, 0, 1 gives
    // RYPS_MENU and RYPS_STATUSBAR. The RYCS flags come from the region's properties.
    EXPECT_STREQ(region.pszGetPanelStyle(str, 1, 0, 1),
                 "0L | RYPS_MENU | RYPS_STATUSBAR | RYCS_TOPJUST | RYCS_RIGHTJUST | RYCS_3DCLASS | RYCS_DRAGSOURCE");
    RyGenCppPnlElem panel(2, pPanel);
    // The same string is used again without being emptied, so the call must replace the region's
    // text and not add to it.
    EXPECT_STREQ(panel.pszGetPanelStyle(str, 0, 1, 0), "0L | RYPS_TOOLBAR");
    // Property 160 is given as the text "0", not as a number, and leads to the single child flag.
    JnPnlElem* pSite = Add(pPanel, 3, {{45, 2}, {160, 0, "0"}});
    RyGenCppPnlElem site(3, pSite);
    EXPECT_STREQ(site.pszGetPanelStyle(str, 0, 0, 0), "0L | RYCS_SINGLE_CHILD");
}

// Edit masks and type formats of a field's widget text.
TEST_F(PnlElemGenTest, EditMasksFollowTheFieldAndTheMask)
{
    JnPanel* pPanel = NewPanel();
    struct Case {
        const char* pszName;
        JnObj* pField;
        const char* pszMask; // null: none
        const char* pszPicture;
        // Chooses the form of a cut digit picture: with 1, the count is followed by an x, as in
        // "256x9".
        int fDigitX;
        const char* pszFormat;
        const char* pszResult;
    };
    // A numeric field without a mask gets one digit per place: length 5 with 2 decimals leaves 3
    // places before the point, so "##0.00". A star in a mask is filled up the same way, and "*,"
    // also groups: length 9 with 2 decimals leaves 7 places, so "#,###,##0.00". Character lengths
    // stop at 256, so 300 gives "256X", and a varying field has no count.
    const Case cases[] = {
        {"3 and 2 places", Field("Price", "Numeric", 5, 2), nullptr, "", 0, "%nd", "##0.00"},
        {"one place", Field("Flag", "Numeric", 1, 0), nullptr, "", 0, "%nd", "0"},
        {"integer type", Field("Count", "Numeric", 4, 0, "i"), nullptr, "", 0, "%nd", "###0"},
        {"long character field", Field("Notes", "Character", 300), nullptr, "X", 0, "%ss", "256X"},
        {"digit picture", Field("Code", "Character", 300), nullptr, "9", 1, "%ss", "256x9"},
        {"varying field", Field("Remark", "Character", 20, -1, "Varying"), nullptr, "9", 1, "%ss", "x9"},
        {"character mask", Field("Phone", "Character", 10), "(###) ###", "", 0, "%ms", "(###) ###"},
        {"grouped star", Field("Total", "Numeric", 9, 2), "*,0.00", "", 0, "%nd", "#,###,##0.00"},
        {"plain star", Field("Units", "Numeric", 5, 0), "*0", "", 0, "%nd", "####0"},
        {"date", Field("Ordered", "Date", 0), nullptr, "", 0, "%dd", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnPnlElem* pEdit = FieldWithEdit(pPanel, c.pField, c.pszMask ? Mask(c.pszMask) : nullptr);
        RyGenCppPnlElem view(1, pEdit);
        JnGenFld fld(c.pField, nullptr, 0, 0);
        RyString strFormat, strMask;
        // The format has to come first, because the call for the mask takes it as input.
        view.pszGetWidgetsTypeFormat(strFormat, &fld);
        view.pszGetWidgetsEditMask(strMask, strFormat, c.pszPicture, &fld, c.fDigitX);
        EXPECT_EQ(strFormat.str(), c.pszFormat);
        EXPECT_EQ(strMask.str(), c.pszResult);
    }
}

TEST_F(PnlElemGenTest, WindowTextsCarryFormatMaskAndColours)
{
    JnPanel* pPanel = NewPanel();
    // An edit's text colour comes from its mask when it has none of its own.
    JnPnlElem* pRed = FieldWithEdit(pPanel, Field("Balance", "Numeric", 7, 2), Mask("[RED]#,##0.00"));
    RyGenCppPnlElem red(1, pRed);
    // Red sits in the lowest byte, the order Windows uses for colour values.
    EXPECT_EQ(red.dwGetColor(13), 0x0000FF);
    RyString str;
    EXPECT_STREQ(red.pszGetWindowText(str, 0), "%nd[RED]#,##0.00");
    // The colour stands after the semicolon here, and a colour in that later section is not taken:
    // the answer is -1.
    JnPnlElem* pNone = FieldWithEdit(pPanel, Field("Debit", "Numeric", 7, 2), Mask("9;[RED]"));
    RyGenCppPnlElem none(2, pNone);
    EXPECT_EQ(none.dwGetColor(13), -1);
    JnPnlElem* pPlain = FieldWithEdit(pPanel, Field("Qty", "Numeric", 3, 0));
    // The edit's own colour is given as a text of three numbers. It is added behind the mask,
    // whereas a colour from the mask stays where the mask has it.
    Set(pPlain, {{13, 0, "0,128,0"}});
    RyGenCppPnlElem plain(3, pPlain);
    EXPECT_STREQ(plain.pszGetWindowText(str, 0), "%nd##0[0,128,0]");
    // A static shows both colours and its text; a check box its text colour and text.
    JnPnlElem* pStatic = Add(pPanel, 101, {{5, 0, "Total"}, {14, 0, "255,255,255"}});
    RyGenCppPnlElem stat(4, pStatic);
    str.Empty();
    // The brackets keep their place even when empty: no text colour is set, so the first pair is
    // "[]" and the background from property 14 follows in the second.
    EXPECT_STREQ(stat.pszGetWindowText(str, 0), "[];[255,255,255];Total");
    JnPnlElem* pCheck = Add(pPanel, 37, {{61, 3}, {5, 0, "Urgent"}});
    RyGenCppPnlElem check(5, pCheck);
    str.Empty();
    EXPECT_STREQ(check.pszGetWindowText(str, 0), "[]Urgent");
    // The designer's text is cut to 255 characters.
    JnPnlElem* pLong = Add(pPanel, 101, {{5, 0, nullptr}});
    const std::string strLong(300, 'w');
    // Replaces the number 0 that the null text in the list above led to.
    ASSERT_TRUE(pLong->fSetPropertyValue(5, strLong.c_str()));
    char szBuffer[256];
    // The brackets and semicolons count towards the limit: 6 characters of them leave 249 of the
    // 300 letters, 255 together, and the closing null fills the buffer of 256.
    EXPECT_EQ(std::string(pszGetWindowText(szBuffer, pLong)), "[];[];" + std::string(249, 'w'));
}

TEST_F(PnlElemGenTest, AButtonWithAMissingPictureBuildsItsTextAndAnswersNull)
{
    JnPanel* pPanel = NewPanel();
    const std::string strDir = m_tmp.File("res");
    std::filesystem::create_directory(strDir);
    // Two bytes will do, since the text takes the path of the picture and nothing from inside it.
    WriteFileBytes(strDir + "/ok.bmp", "BM");
    // The build file names the directory in which picture names without a path are looked up.
    WriteFileBytes(m_tmp.File("orders.bld"), "[Environment]\r\nResource Directory=" + strDir + "\r\n");
    cb().strBuildFilePath = m_tmp.File("orders.bld");
    JnPnlElem* pFound = Add(pPanel, 5, {{5, 0, "^Save"}, {21, 0, "ok.bmp"}, {56, 0, "ok.bmp"}});
    RyGenCppPnlElem found(1, pFound);
    RyString str;
    ASSERT_NE(found.pszGetWindowText(str, 0), nullptr);
    // Both picture names have been replaced by the full path of the file found.
    EXPECT_EQ(str.str(), "444; ^Save;" + strDir + "/ok.bmp;" + strDir + "/ok.bmp");
    // Messages from the first button are dropped, so the check below sees what the missing picture
    // alone causes.
    cb().messages.clear();
    JnPnlElem* pMissing = Add(pPanel, 5, {{5, 0, "Print"}, {21, 0, "gone.bmp"}});
    RyGenCppPnlElem missing(2, pMissing);
    // The null is the sign of failure, but the string is filled all the same, with the bare name
    // where the path would be.
    EXPECT_EQ(missing.pszGetWindowText(str, 0), nullptr);
    EXPECT_EQ(str.str(), "444;Print;gone.bmp;");
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoResourceFile});
    // Without pictures the text is the button's own.
    JnPnlElem* pPlain = Add(pPanel, 5, {{5, 0, "Close"}});
    RyGenCppPnlElem plain(3, pPlain);
    ASSERT_NE(plain.pszGetWindowText(str, 0), nullptr);
    // The two places for pictures stay in the text, empty, so the separators are still there.
    EXPECT_EQ(str.str(), "444;Close;;");
}

TEST_F(PnlElemGenTest, ColourNamesAreReadWithoutRegardToCase)
{
    const std::pair<const char*, unsigned long> cases[] = {
        {"red", 0x0000FF}, {"DkGreen", 0x008000}, {"DRAB", 0x808000}, {"LTGRAY", 0xC0C0C0}, {"pink", 7},
    };
    for (const auto& [pszName, ulExpected] : cases) {
        // Set anew for each name, so an unknown one such as "pink" can be seen to leave the value
        // untouched at 7.
        unsigned long ul = 7;
        GetColorFromString(RyString(pszName), ul);
        EXPECT_EQ(ul, ulExpected) << pszName;
    }
}

// Sample texts of data controls, with the regional settings a test fixes.
TEST_F(PnlElemGenTest, DataControlsShowSampleTextsOfTheirField)
{
    // The comma and the date and time formats differ from common defaults, so a sample showing
    // them must have read this file and not the settings of the machine.
    WriteFileBytes(m_tmp.File("win.ini"), "[INTL]\r\nsDecimal=,\r\nsShortDate=yyyy-MM-dd\r\nsTimeFormat=HH.mm\r\n");
    RySetSystemProfileFile(m_tmp.File("win.ini").c_str());
    JnPanel* pPanel = NewPanel();
    struct Case {
        const char* pszName;
        JnObj* pField;
        std::string strMask;
        int fResult;
        std::string strText; // numeric and character samples follow "pre"; dates replace it
    };
    // Without a mask the digits come from the field: 7 with 2 decimals gives five nines, the comma
    // from the settings, then two nines. A mask keeps its own signs, so "#,##0.00" shows
    // "9,999.99" with a point, and what follows the semicolon is dropped. A backslash keeps the
    // next character as it is. Both digits and mask characters stop at 200, which bounds the
    // sample for very long fields.
    const Case cases[] = {
        {"7 digits with 2 decimals", Field("Amount", "Numeric", 7, 2), "", 1, "pre99999,99"},
        {"300 integer digits", Field("Huge", "Numeric", 300, 0), "", 1, "pre" + std::string(200, '9')},
        {"numeric mask up to ;", Field("Price", "Numeric", 7, 2), "#,##0.00;(#)", 1, "pre9,999.99"},
        {"escaped mask character", Field("Rate", "Numeric", 5, 0), "\\#00%", 1, "pre#99%"},
        {"character mask", Field("Phone", "Character", 10), "@@-##", 1, "preXX-99"},
        {"character without mask", Field("Name", "Character", 10), "", 0, "pre"},
        {"date", Field("Ordered", "Date", 0), "", 1, "yyyy-MM-dd"},
        {"timestamp", Field("Stamp", "Timestamp", 0), "", 1, "yyyy-MM-dd HH.mm"},
        {"long mask walked 200 characters", Field("Wide", "Character", 10), std::string(1000, '@'), 1,
         "pre" + std::string(200, 'X')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnPnlElem* pEdit = FieldWithEdit(pPanel, c.pField, c.strMask.empty() ? nullptr : Mask(c.strMask));
        // Starts with some text, to tell samples that are added to it from dates that replace it.
        RyString str("pre");
        EXPECT_EQ(pEdit->SetDataControlDisplayString(str), c.fResult);
        EXPECT_EQ(str.str(), c.strText);
    }
    // Without a field no sample is made.
    RyString str("x");
    // This edit hangs directly on the panel with no field around it, so the answer is 0 and the
    // string is left alone.
    EXPECT_EQ(Add(pPanel, 19)->SetDataControlDisplayString(str), 0);
    EXPECT_EQ(str.str(), "x");
}

TEST_F(PnlElemGenTest, AListShownAsABoxWarnsOnceOfMoreThan128Values)
{
    JnPanel* pPanel = NewPanel();
    JnPnlElem* pRegion = Add(pPanel, 3);
    auto listWith = [&](LONG lStyle, int nValues) {
        JnPnlElem* pField = Add(pRegion, 23);
        JnPnlElem* pList = Add(pField, 37, {{61, lStyle}});
        // The values of a list are counted as its child elements of type 38.
        for (int i = 0; i < nValues; ++i) Add(pList, 38);
        return pList;
    };
    // One message is expected from these three: 129 values in a list box are one too many, 200
    // radio buttons cause none, and a combo box with exactly 128 is still within the limit.
    listWith(0, 129);
    listWith(2, 200);
    listWith(1, 128);
    cb().messages.clear();
    // Called on the region, so the lists are found two levels further down, inside their fields.
    pRegion->TestListControlsValuesLimit();
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgPnlListValuesLimit});
}

TEST_F(PnlElemGenTest, PositionsAddUpToThePanelAndVisibilityFollowsTheStates)
{
    JnPanel* pPanel = NewPanel();
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnSvPoint at;
    at.SetPair(10, 20);
    ASSERT_TRUE(pRegion->fSetPropertyValue(0, &at, nullptr));
    JnPnlElem* pButton = Add(pRegion, 5);
    at.SetPair(3, 4);
    ASSERT_TRUE(pButton->fSetPropertyValue(0, &at, nullptr));
    RyGenCppPnlElem view(1, pButton);
    // Each position is relative to the parent: 10 + 3 across and 20 + 4 down.
    EXPECT_EQ(view.ptGetPosition(), (JnPnlPoint{13, 24}));

    meta().ControlStates().Add(new JnControlState(1, "Normal"));
    meta().ControlStates().Add(new JnControlState(2, "Protected"));
    // Nobody has set property 32 yet. That counts as visible in both states, and no state has the
    // value 0 for the test below.
    EXPECT_TRUE(view.fVisibleInAllStates(1));
    EXPECT_FALSE(view.fTestPropAnyState(32, 0));
    // Hidden in the second state, through its region.
    pRegion->SetState(2, 0);
    // A value goes into the state that is current, so this 0 holds for state 2, and state 1 keeps
    // its visibility once it is chosen again.
    ASSERT_TRUE(pRegion->fSetPropertyValue(32, LONG{0}));
    pRegion->SetState(1, 0);
    EXPECT_FALSE(view.fVisibleInAllStates(1));
    // Asks about the current state, which is 1 again, so the answer differs from the one over all
    // states.
    EXPECT_TRUE(view.fIsVisible());
    // The first element that has the property decides: the button's own visibility.
    EXPECT_FALSE(view.fTestPropAnyState(32, 0));
    pButton->SetState(2, 0);
    ASSERT_TRUE(pButton->fSetPropertyValue(32, LONG{0}));
    pButton->SetState(1, 0);
    // The button now has a value of its own in state 2, and that 0 is found.
    EXPECT_TRUE(view.fTestPropAnyState(32, 0));
    // Going through all the states must end with the state each element had before, or later reads
    // and writes would land in the wrong one.
    EXPECT_EQ(pRegion->iGetState(), 1);
    EXPECT_EQ(pButton->iGetState(), 1);
}

TEST_F(PnlElemGenTest, ANullElementIsReportedAndAnswersTheDefaults)
{
    // Collects the failures reported while it lives, so they can be examined below.
    AssertRecorder failures;
    RyGenCppPnlElem view(1, nullptr);
    EXPECT_STREQ(view.pszGetClass(), "");
    EXPECT_EQ(view.eGetCtrlType(), 0);
    // The defaults of the two state tests are yes, unlike the empty or zero answers of the others.
    EXPECT_TRUE(view.fVisibleInAllStates(0));
    EXPECT_TRUE(view.fTestPropAnyState(32, 0));
    EXPECT_STREQ(pszGetWindowClass(nullptr, 1), "");
    EXPECT_EQ(dwGetWindowStyle(nullptr), 0u);
    // Must come before the loop, which would pass without checking anything if no failure had been
    // recorded.
    ASSERT_FALSE(failures.failures().empty());
    for (const auto& f : failures.failures()) EXPECT_EQ(f.strSource, "Src\\DATA\\Pnelemgen");
}
} // namespace
