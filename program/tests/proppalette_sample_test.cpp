// The designer's property palette over the sample's layouts, in the program started on a
// copy of the bundled sample: what it lists for one element, several elements and none, the
// value flags, applying, resetting and browsing values through the input devices, the control
// state it asks for, where the current row goes, and its pictures.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jninputdevice.h"
#include "panel/win/jnproppalette.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnwinpanel.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"
#include "panel/win/jnpnldevice.h"
#include "panel/data/jntypestore.h"

#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/proppalette.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/error/errstore.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

namespace {

class PropPaletteSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    void TearDown() override
    {
        m_pPalette.reset();
        for (JnPnlObj* p : m_opened) p->DeleteDataInstance(0);
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    // The layout of the sample's panel object, as the designer opens it.
    JnPanel* Open(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) {
                auto* pObj = dynamic_cast<JnPnlObj*>(p);
                JnPanel* pPanel = pObj ? pObj->pkCreateDataInstance(1, PLM_DESIGN) : nullptr;
                if (pPanel) m_opened.push_back(pObj);
                return pPanel;
            }
        return nullptr;
    }
    JnWinDlgPrpPalette& Palette(JnPanel* pPanel)
    {
        m_pPalette = std::make_unique<JnWinDlgPrpPalette>(&m_site, 1635, pszPropertyPaletteCaption(pPanel));
        m_pPalette->SetDevice(pPanel->pkGetDevice());
        m_pPalette->SelectElement(pPanel, 0, 0);
        return *m_pPalette;
    }
    static JnPnlElem* Find(JnPnlElem* pRoot, PElemType eType, const char* pszName)
    {
        return pRoot->pkGetElementByName(eType, pszName, pRoot);
    }
    static JnPnlElem* FirstOfType(JnPnlElem* pRoot, PElemType eType)
    {
        for (JnPnlElem* p : pRoot->rkGetChildren()) {
            if (p->eGetType() == eType) return p;
            if (JnPnlElem* pFound = FirstOfType(p, eType)) return pFound;
        }
        return nullptr;
    }
    // The customer region's fields, in order.
    static std::vector<JnPnlElem*> Fields(JnPanel* pPanel)
    {
        std::vector<JnPnlElem*> out;
        JnPnlElem* pRegion = pPanel->pkGetElementByType(3, pPanel);
        if (pRegion)
            for (JnPnlElem* p : pRegion->rkGetChildren())
                if (p->eGetType() == 23) out.push_back(p);
        return out;
    }
    // The selection of several elements as the device editor gives it.
    static void SelectAll(JnWinDlgPrpPalette& pal, const std::vector<JnPnlElem*>& elems)
    {
        pal.SelectElement(nullptr, 0, 0);
        for (size_t i = 0; i < elems.size(); ++i) pal.SelectElement(elems[i], 1, i + 1 == elems.size());
    }
    static const JnWinDlgPrpPalette::RowView* Row(const std::vector<JnWinDlgPrpPalette::RowView>& rows, int iPropId)
    {
        for (const auto& r : rows)
            if (r.iPropId == iPropId) return &r;
        return nullptr;
    }
    static int iRowOf(JnWinDlgPrpPalette& pal, int iPropId)
    {
        const auto rows = pal.Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].iPropId == iPropId) return static_cast<int>(i);
        return -1;
    }
    static void GoToRow(JnWinDlgPrpPalette& pal, int iPropId)
    {
        pal.pkGetGrid()->ChangeCurrentIndex(iRowOf(pal, iPropId));
        QApplication::processEvents();
    }
    int Messages(const std::string& strPart) { return CountStoredMessages(*m_pApp, strPart.c_str()); }
    static int fGrab(Window& window, const char* pszFile)
    {
        QWidget* pWidget = window.Handle();
        if (!pWidget) return 0;
        QApplication::processEvents();
        return pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile));
    }

    JnPropPaletteSite m_site;
    std::unique_ptr<JnProgramApp> m_pApp;
    std::vector<JnPnlObj*> m_opened;
    std::unique_ptr<JnWinDlgPrpPalette> m_pPalette;
};

} // namespace

// Nothing selected: the caption "No Properties", an empty grid, the value field disabled and
// every button and the state list disabled.
TEST_F(PropPaletteSampleTest, NothingSelectedShowsNoPropertiesAndDisabledButtons)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    EXPECT_GT(pal.pkGetGrid()->GetCount(), 0) << "the panel element is listed first";
    EXPECT_EQ(std::string(pal.GetCaption().c_str()), pPanel->Name(PN_PATH));
    pal.SelectElement(nullptr, 0, 0);
    EXPECT_EQ(std::string(pal.GetCaption().c_str()), "No Properties");
    EXPECT_EQ(pal.pkGetGrid()->GetCount(), 0);
    EXPECT_TRUE(pal.Rows().empty());
    EXPECT_EQ(pal.pkGetInputDevice(), nullptr);
    EXPECT_TRUE(pal.rkGetValueText().isVisible());
    EXPECT_FALSE(pal.rkGetValueText().isEnabled());
    EXPECT_FALSE(pal.rkGetValueList().isVisible());
    EXPECT_FALSE(pal.rkGetStateList().isEnabled());
    for (int iId : {kCtlPrpApply, kCtlPrpCancel, kCtlPrpReset, kCtlPrpParent, kCtlPrpChildren})
        EXPECT_FALSE(pal.rkGetButton(iId).isEnabled()) << iId;
    EXPECT_FALSE(pal.rkGetButton(kCtlPrpBrowse).isVisible());
}

// A field of "Customer Panel": its path as the caption, its properties sorted by name without
// regard to case, each with the flag of where its value comes from.
TEST_F(PropPaletteSampleTest, AFieldListsItsPropertiesSortedWithTheirFlags)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    const std::vector<JnPnlElem*> fields = Fields(pPanel);
    ASSERT_EQ(fields.size(), 2u);
    pal.SelectElement(fields[0], 0, 0);
    EXPECT_EQ(std::string(pal.GetCaption().c_str()), fields[0]->Name(PN_PATH));
    const auto rows = pal.Rows();
    ASSERT_GT(rows.size(), 10u);
    EXPECT_EQ(pal.pkGetGrid()->GetCount(), static_cast<int>(rows.size()));
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(strcasecmp(rows[i - 1].strName.c_str(), rows[i].strName.c_str()), 0) << rows[i].strName;
    const struct {
        int iPropId;
        char cFlag;
        const char* pszValue;
    } cases[] = {
        {5, 'L', "Customer Number"},         // the field's own text
        {7, 'T', "1"},                       // the type table's default
        {6, 'P', nullptr},                   // the font of an enclosing element
        {16, 'C', "Field: Customer Number"}, // computed from the model
        {70, '-', "No Value"},               // no value anywhere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iPropId);
        const auto* pRow = Row(rows, c.iPropId);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->cFlag, c.cFlag);
        if (c.pszValue) {
            EXPECT_EQ(pRow->strValue, c.pszValue);
        }
    }
    EXPECT_EQ(Row(rows, 38), nullptr) << "the panel's style is not a field's";
    EXPECT_EQ(pal.pkGetGrid()->Row(), 0) << "a new selection starts at the first row";
    EXPECT_TRUE(pal.rkGetButton(kCtlPrpParent).isEnabled());
    EXPECT_TRUE(pal.rkGetButton(kCtlPrpChildren).isEnabled());
    GoToRow(pal, 5);
    pal.Handle()->resize(360, 560);
    QApplication::processEvents();
    EXPECT_TRUE(fGrab(pal, "property-palette.png"));
}

// Flags a fixture element needs: 'S' for the default control state's value seen in another
// state, 'I' for a base panel's value, '*' for equal texts of different origins.
TEST_F(PropPaletteSampleTest, TheStateAndBaseFlagsComeFromTheElementsOwnRoad)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pField = Fields(pPanel)[0];
    pal.SelectElement(pField, 0, 0);
    std::string strValue;
    ASSERT_EQ(pal.cGetValueFlag(5, strValue), 'L');
    // In another control state the text set in the default state shows 'S'.
    pField->SetState(2, 0);
    pal.SelectElement(pField, 0, 0);
    EXPECT_EQ(pal.cGetValueFlag(5, strValue), 'S');
    EXPECT_EQ(strValue, "Customer Number");
    pField->SetState(1, 0);

    JnPanel* pHeir = Open("Company Customer Panel");
    ASSERT_NE(pHeir, nullptr);
    JnPnlElem* pInherited = pHeir->pkGetElementByName(3, "Customer", pHeir);
    ASSERT_NE(pInherited, nullptr);
    JnPnlElem* pInheritedField = pInherited->pkGetElementByType(23, pInherited);
    ASSERT_NE(pInheritedField, nullptr);
    pal.SelectElement(pInheritedField, 0, 0);
    EXPECT_EQ(pal.cGetValueFlag(5, strValue), 'I');
    EXPECT_EQ(strValue, "Customer Number");
}

// Two fields: "Multi-select", only the properties both have under the same name and offered
// for several (never a model object), equal texts shown, different texts empty, equal texts of
// different origins flagged '*'; "Show multi properties" 0 empties values and flags. A region
// in the selection takes "Visible" out.
TEST_F(PropPaletteSampleTest, SeveralElementsShareTheirCommonMultiProperties)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    const std::vector<JnPnlElem*> fields = Fields(pPanel);
    ASSERT_EQ(fields.size(), 2u);
    pal.SelectElement(fields[1], 0, 0);
    const auto second = pal.Rows();
    pal.SelectElement(fields[0], 0, 0);
    const auto first = pal.Rows();

    SelectAll(pal, fields);
    EXPECT_EQ(std::string(pal.GetCaption().c_str()), "Multi-select");
    auto rows = pal.Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.size(), first.size());
    for (const auto& r : rows) {
        EXPECT_NE(Row(first, r.iPropId), nullptr) << r.strName;
        EXPECT_NE(Row(second, r.iPropId), nullptr) << r.strName;
    }
    for (int iObjectProp : {4, 16, 19}) EXPECT_EQ(Row(rows, iObjectProp), nullptr) << iObjectProp;
    ASSERT_NE(Row(rows, 7), nullptr);
    EXPECT_EQ(Row(rows, 7)->strValue, "1");
    EXPECT_EQ(Row(rows, 7)->cFlag, 'T');
    ASSERT_NE(Row(rows, 5), nullptr);
    EXPECT_EQ(Row(rows, 5)->strValue, "") << "the two texts differ";
    EXPECT_FALSE(pal.rkGetButton(kCtlPrpParent).isEnabled());

    // The first field's own "Visible" of 1 equals the second's table default.
    ASSERT_TRUE(fields[0]->fSetPropertyValue(32, 1L, 0));
    SelectAll(pal, fields);
    rows = pal.Rows();
    ASSERT_NE(Row(rows, 32), nullptr);
    EXPECT_EQ(Row(rows, 32)->cFlag, '*');
    EXPECT_EQ(Row(rows, 32)->strValue, "1");

    SetDefault("Panel", "Show multi properties", 0);
    SelectAll(pal, fields);
    for (const auto& r : pal.Rows()) {
        EXPECT_EQ(r.cFlag, ' ') << r.strName;
        EXPECT_EQ(r.strValue, "") << r.strName;
    }
    SetDefault("Panel", "Show multi properties", 1);
    SelectAll(pal, fields);
    pal.Handle()->resize(360, 560);
    EXPECT_TRUE(fGrab(pal, "property-palette-multi.png"));

    JnPnlElem* pRegion = fields[0]->pkGetParent();
    SelectAll(pal, {fields[0], pRegion});
    EXPECT_EQ(Row(pal.Rows(), 32), nullptr);
    SelectAll(pal, {pRegion, fields[0]});
    EXPECT_EQ(Row(pal.Rows(), 32), nullptr);
}

TEST_F(PropPaletteSampleTest, ALongNameGivesACaptionOf128Characters)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pRegion = pPanel->pkGetElementByType(3, pPanel);
    ASSERT_NE(pRegion, nullptr);
    pRegion->SetName(std::string(200, 'n').c_str());
    pal.SelectElement(pRegion, 0, 0);
    EXPECT_EQ(std::string(pal.GetCaption().c_str()), std::string(128, 'n'));
}

// Applying a typed text sets it as a user edit in an undo step; a panel without a chosen
// control state refuses with the message box and changes nothing; reset takes the own value
// away.
TEST_F(PropPaletteSampleTest, ApplyAndResetNeedAControlStateOnAPanel)
{
    ScriptedUi ui;
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pField = Fields(pPanel)[0];
    pal.SelectElement(pField, 0, 0);
    GoToRow(pal, 5);
    ASSERT_NE(pal.pkGetInputDevice(), nullptr);
    EXPECT_EQ(pal.rkGetValueText().GetText().str(), "<FLD:Customer Number>") << "the edit form of the text";
    EXPECT_GE(pal.rkGetStateList().GetCurrentIndex(), 0) << "the element's state is chosen";

    pal.rkGetValueText().SetText("Customer No.");
    pal.rkGetButton(kCtlPrpApply).Click();
    EXPECT_EQ(pField->ReadText(5), "Customer No.");
    EXPECT_FALSE(pPanel->fIsUndoListEmpty());
    EXPECT_EQ(Row(pal.Rows(), 5)->strValue, "Customer No.");
    EXPECT_EQ(pal.pkGetCurrentRow(), pal.pkGetCurrentRow());
    EXPECT_EQ(iRowOf(pal, 5), pal.pkGetGrid()->Row()) << "the row stays current";

    pal.rkGetStateList().ChangeCurrentIndex(-1);
    ui.Message("You must select a control state", IDOK);
    pal.rkGetValueText().SetText("Refused");
    EXPECT_FALSE(pal.fApplyValue());
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(pField->ReadText(5), "Customer No.");
    ui.Message("You must select a control state", IDOK);
    pal.ResetValue();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(pField->ReadText(5), "Customer No.");

    pal.SyncStateCombo();
    pal.rkGetButton(kCtlPrpReset).Click();
    std::string strValue;
    EXPECT_NE(pal.cGetValueFlag(5, strValue), 'L') << "the own text is gone";
}

// A report has no control state list: apply works without one.
TEST_F(PropPaletteSampleTest, AReportAppliesWithoutAControlState)
{
    ScriptedUi ui;
    JnPanel* pReport = Open("Order Report", pk_TYPE_Report);
    ASSERT_NE(pReport, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pReport);
    EXPECT_EQ(std::string(pszPropertyPaletteCaption(pReport)), "Report Properties");
    EXPECT_EQ(pal.iGetDialogHelpID(), 1815);
    JnPnlElem* pField = FirstOfType(pReport, 23);
    ASSERT_NE(pField, nullptr);
    pal.SelectElement(pField, 0, 0);
    EXPECT_FALSE(pal.rkGetStateList().isVisible());
    EXPECT_LT(pal.rkGetStateList().GetCurrentIndex(), 0);
    GoToRow(pal, 5);
    ASSERT_GE(iRowOf(pal, 5), 0);
    pal.rkGetValueText().SetText("Ordered");
    EXPECT_TRUE(pal.fApplyValue());
    EXPECT_EQ(pField->ReadText(5), "Ordered");
    EXPECT_EQ(ui.Pending(), 0);
}

// The current row survives a control-state change of a single element and a change made
// elsewhere seen on activation; Refresh (F5) and a new selection start at the first row.
TEST_F(PropPaletteSampleTest, TheCurrentRowSurvivesRefillsButNotRefreshOrANewSelection)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pField = Fields(pPanel)[0];
    pal.SelectElement(pField, 0, 0);
    GoToRow(pal, 5);
    const int iRow = iRowOf(pal, 5);
    ASSERT_GT(iRow, 0);

    pal.SetControlState(2);
    EXPECT_EQ(pField->iGetState(), 2);
    EXPECT_EQ(pal.pkGetGrid()->Row(), iRowOf(pal, 5));
    EXPECT_EQ(pal.pkGetCurrentRow()->iGetId(), 5);
    pal.SetControlState(1);

    // Changed elsewhere: seen when the palette is activated.
    pPanel->fBeginUndoStep();
    ASSERT_TRUE(pField->fUISetPropertyValue(5, "Number", 1));
    Event activate(0, 0, 0);
    pal.Activate(activate);
    EXPECT_EQ(pal.pkGetCurrentRow()->iGetId(), 5);
    EXPECT_EQ(Row(pal.Rows(), 5)->strValue, "Number");
    EXPECT_EQ(pal.rkGetValueText().GetText().str(), "Number");

    pal.fmyMenuCommand(kCmdRefresh);
    EXPECT_EQ(pal.pkGetGrid()->Row(), 0);
    GoToRow(pal, 5);
    pal.SelectElement(pField, 0, 0);
    EXPECT_EQ(pal.pkGetGrid()->Row(), 0);
}

// Ctrl and the arrows walk the lead element's siblings, parent and first child without
// telling the device editor.
TEST_F(PropPaletteSampleTest, TheArrowKeysWalkSiblingsParentAndChild)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    const std::vector<JnPnlElem*> fields = Fields(pPanel);
    pal.SelectElement(fields[0], 0, 0);
    pal.fmyMenuCommand(kCmdPrpPrevSibling);
    EXPECT_EQ(pal.pkGetLead(), fields[0]) << "nothing before the first";
    pal.fmyMenuCommand(kCmdPrpNextSibling);
    EXPECT_EQ(pal.pkGetLead(), fields[1]);
    pal.fmyMenuCommand(kCmdPrpFirstChild);
    EXPECT_EQ(pal.pkGetLead(), fields[1]->rkGetChildren().PeekHead());
    pal.fmyMenuCommand(kCmdPrpParent);
    pal.fmyMenuCommand(kCmdPrpParent);
    EXPECT_EQ(pal.pkGetLead(), fields[1]->pkGetParent());
}

// An enumerated property lists its values with the current one chosen; over differing values
// none is chosen and apply changes nothing; a double click takes the next value (after the
// last the first) and applies it.
TEST_F(PropPaletteSampleTest, AnEnumeratedPropertyCyclesOnADoubleClick)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    const std::vector<JnPnlElem*> fields = Fields(pPanel);
    pal.SelectElement(fields[0], 0, 0);
    GoToRow(pal, 107);
    ASSERT_NE(dynamic_cast<JnIndEnumerated*>(pal.pkGetInputDevice()), nullptr);
    EXPECT_TRUE(pal.rkGetValueList().isVisible());
    EXPECT_FALSE(pal.rkGetValueText().isVisible());
    ComboBox& list = pal.rkGetValueList();
    const int nValues = list.GetCount();
    ASSERT_GT(nValues, 1);
    const std::string strFirst = fields[0]->ReadText(107);
    EXPECT_EQ(list.GetString(list.GetCurrentIndex()).str(), strFirst);

    std::vector<std::string> seen{strFirst};
    for (int i = 0; i < nValues; ++i) {
        pal.GridDoubleClick();
        seen.push_back(fields[0]->ReadText(107));
    }
    EXPECT_NE(seen[1], seen[0]);
    EXPECT_EQ(seen.back(), strFirst) << "after the last value comes the first";

    // Differing values: none chosen, and apply without a choice leaves both.
    list.ChangeCurrentIndex((list.GetCurrentIndex() + 1) % nValues);
    pal.fApplyValue();
    const std::string strChanged = fields[0]->ReadText(107);
    ASSERT_NE(strChanged, fields[1]->ReadText(107));
    SelectAll(pal, fields);
    GoToRow(pal, 107);
    EXPECT_EQ(pal.rkGetValueList().GetCurrentIndex(), -1);
    EXPECT_EQ(Row(pal.Rows(), 107)->strValue, "");
    pal.fApplyValue();
    EXPECT_EQ(fields[0]->ReadText(107), strChanged);
    EXPECT_NE(fields[1]->ReadText(107), strChanged);
}

// Texts that differ only in case are the same value to a device; one menu item's "Menu Id"
// of "1a" is refused for each of two items with 8186, naming the property and the item.
TEST_F(PropPaletteSampleTest, DevicesCompareWithoutCaseAndReportEachRefusal)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    const std::vector<JnPnlElem*> fields = Fields(pPanel);
    ASSERT_TRUE(fields[0]->fSetPropertyValue(5, "Name", 0));
    ASSERT_TRUE(fields[1]->fSetPropertyValue(5, "NAME", 0));
    JnInputDevice device(&pal.rkGetValueText(), fields, 5);
    EXPECT_TRUE(device.fIsSameValue());
    ASSERT_TRUE(fields[1]->fSetPropertyValue(5, "Names", 0));
    EXPECT_FALSE(device.fIsSameValue());
    device.Load();
    EXPECT_EQ(pal.rkGetValueText().GetText().str(), "");

    JnPnlElem* pMenu = pPanel->pkGetElementByType(24, pPanel);
    ASSERT_NE(pMenu, nullptr);
    std::vector<JnPnlElem*> items(pMenu->rkGetChildren().begin(), pMenu->rkGetChildren().end());
    ASSERT_EQ(items.size(), 2u);
    const std::string strBefore = items[0]->ReadText(117);
    SelectAll(pal, items);
    GoToRow(pal, 117);
    ASSERT_GE(iRowOf(pal, 117), 0);
    pal.rkGetValueText().SetText("1a");
    const int nBefore = Messages("PNL1689");
    pal.fApplyValue();
    EXPECT_EQ(Messages("PNL1689") - nBefore, 2);
    EXPECT_EQ(Messages("'Menu Id' of element '" + items[0]->Name(PN_PATH) + "'"), 1);
    EXPECT_EQ(Messages("'Menu Id' of element '" + items[1]->Name(PN_PATH) + "'"), 1);
    EXPECT_EQ(items[0]->ReadText(117), strBefore);
}

// The file device: a name without extension is stored in upper case with the property's
// extension; an icon for a report picture is refused with 12694 and the value kept; the
// identifier of an ActiveX name; an event name that names no event leaves the reference.
TEST_F(PropPaletteSampleTest, TheFileAndReferenceDevicesKeepTheirRules)
{
    ScriptedUi ui;
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pField = Fields(pPanel)[0];
    const struct {
        int iPropId;
        const char* pszTyped;
        const char* pszStored;
    } cases[] = {
        {21, "logo", "LOGO.BMP"}, {56, "ding", "DING.WAV"},     {174, "grid", "GRID.VBX"},
        {116, "app", "APP"},      {21, "logo.png", "logo.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        JnIndFileName device(&pal.rkGetValueText(), {pField}, c.iPropId);
        pal.rkGetValueText().SetText(c.pszTyped);
        JnIndResults results;
        EXPECT_TRUE(device.fStore(&results));
        EXPECT_EQ(pal.rkGetValueText().GetText().str(), c.pszStored);
        EXPECT_EQ(results.size(), 1u);
    }

    JnIndFileName::ResetRemembered();
    const std::string strIcon = m_dir.File("logo.ico");
    std::FILE* pFile = std::fopen(strIcon.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fputs("not a picture", pFile);
    std::fclose(pFile);
    pal.rkGetValueText().SetText("KEPT.BMP");
    JnIndFileName picture(&pal.rkGetValueText(), {pField}, 303);
    ui.File(strIcon.c_str(), [](const RyFileRequest& r) { EXPECT_EQ(r.strTitle, "Select Picture File"); });
    const int nBefore = Messages("Unsupported image format");
    EXPECT_FALSE(picture.fBrowse());
    EXPECT_EQ(Messages("Unsupported image format") - nBefore, 1);
    EXPECT_EQ(pal.rkGetValueText().GetText().str(), "KEPT.BMP");
    // A file that holds no picture, chosen for a picture property.
    const std::string strText = m_dir.File("notes.txt");
    pFile = std::fopen(strText.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fputs("plain text", pFile);
    std::fclose(pFile);
    JnIndFileName picture21(&pal.rkGetValueText(), {pField}, 21);
    ui.File(strText.c_str());
    EXPECT_FALSE(picture21.fBrowse());
    EXPECT_EQ(Messages("Unsupported image format") - nBefore, 2);
    EXPECT_EQ(pal.rkGetValueText().GetText().str(), "KEPT.BMP");
    EXPECT_EQ(ui.Pending(), 0);

    const struct {
        const char* pszIn;
        const char* pszOut;
    } ids[] = {{"12ab-c3", "abc3"}, {"1 my-name", "myname"}, {"123", ""}, {"a_b 9", "ab9"}};
    for (const auto& c : ids) EXPECT_EQ(MakeIdentifier(c.pszIn), c.pszOut) << c.pszIn;

    // An event reference typed with a name no event has: nothing is set.
    JnPnlElem* pPressed = FirstOfType(pPanel, 16);
    ASSERT_NE(pPressed, nullptr);
    JnPnlElem* pBefore = pPressed->pkGetIdProperty(34);
    JnIndEvent events(&pal.rkGetValueList(), {pPressed}, 34);
    events.Load();
    EXPECT_GT(pal.rkGetValueList().GetCount(), 0) << "the panel's events are listed";
    pal.rkGetValueList().SetText("No Such Event");
    JnIndResults results;
    EXPECT_FALSE(events.fStore(&results));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(pPressed->pkGetIdProperty(34), pBefore);
    // A listed name, in any case, sets the reference to that event.
    const std::string strLast = pal.rkGetValueList().GetString(pal.rkGetValueList().GetCount() - 1).str();
    std::string strUpper = strLast;
    for (char& c : strUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    pal.rkGetValueList().SetText(strUpper.c_str());
    EXPECT_TRUE(events.fStore(&results));
    ASSERT_NE(pPressed->pkGetIdProperty(34), nullptr);
    EXPECT_EQ(pPressed->pkGetIdProperty(34)->Name(PN_SIMPLE), strLast);
}

// An object the property cannot take, dropped on the value field, is refused; the thin
// palette refuses every drop.
TEST_F(PropPaletteSampleTest, AnObjectThePropertyCannotTakeIsRefused)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pField = Fields(pPanel)[0];
    pal.SelectElement(pField, 0, 0);
    GoToRow(pal, 7);
    EXPECT_FALSE(pal.fCanDropObject(pPanel->pobjGetPnlObj()));
    EXPECT_FALSE(pal.fDropObject(pPanel->pobjGetPnlObj(), ""));
    EXPECT_EQ(pField->ReadText(7), "1");
    EXPECT_FALSE(pal.fCanDropElement(pPanel));
    POINT pt{1, 1};
    EXPECT_FALSE(pal.fCanDrop(pt));
}

// A property whose change changes which properties apply refills the grid and keeps its row.
TEST_F(PropPaletteSampleTest, AControllerPropertyRefillsTheGridKeepingItsRow)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pField = Fields(pPanel)[0];
    auto* pType = dynamic_cast<JnPropTypeInfo*>(pPanel->pkGetDevice()->pkGetTypeInfo(TS_PROPERTY, 5));
    ASSERT_NE(pType, nullptr);
    int iOn = 1, iOff = 0;
    pType->fSetInfo(PTI_CONTROLLER, &iOn);
    pal.SelectElement(pField, 0, 0);
    GoToRow(pal, 5);
    pal.rkGetValueText().SetText("Customer Id");
    EXPECT_TRUE(pal.fApplyValue());
    pType->fSetInfo(PTI_CONTROLLER, &iOff);
    EXPECT_EQ(pal.pkGetCurrentRow(), pType);
    EXPECT_EQ(Row(pal.Rows(), 5)->strValue, "Customer Id");
    EXPECT_EQ(Row(pal.Rows(), 5)->cFlag, 'L');
}

// The object device shows the reference and opens nothing without one (8010); the colour device
// takes the colour dialog's choice in its text form; the property path menu lists the search
// chain of the current property when "Show Property Path" is on.
TEST_F(PropPaletteSampleTest, BrowsingOpensTheDialogOfTheProperty)
{
    ScriptedUi ui;
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    JnPnlElem* pField = Fields(pPanel)[0];
    pal.SelectElement(pField, 0, 0);

    GoToRow(pal, 70);
    ASSERT_NE(dynamic_cast<JnIndKtObj*>(pal.pkGetInputDevice()), nullptr);
    EXPECT_FALSE(pal.rkGetValueText().isEnabled());
    EXPECT_TRUE(pal.rkGetButton(kCtlPrpBrowse).isVisible());
    const int nBefore = Messages("Nothing to edit");
    EXPECT_FALSE(pal.fBrowseValue());
    EXPECT_EQ(Messages("Nothing to edit") - nBefore, 1);

    GoToRow(pal, 14);
    ASSERT_NE(dynamic_cast<JnIndColour*>(pal.pkGetInputDevice()), nullptr);
    ui.Color(1, RGB(10, 20, 30));
    pal.rkGetButton(kCtlPrpBrowse).Click();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(pField->ReadText(14), "10,20,30");
    EXPECT_EQ(Row(pal.Rows(), 14)->cFlag, 'L');

    // Off by default: no menu. On: the chain of the lead element, its own value shown.
    const size_t nLog = ui.log.size();
    pal.DoPopUp(Point(5, 5));
    EXPECT_EQ(ui.log.size(), nLog);
    SetDefault("Panel", "Show Property Path", 1);
    std::vector<std::string> items;
    ui.PopupMenu(0, [&](Menu& menu) {
        for (int i = 0; i < menu.GetItemCount(); ++i) items.emplace_back(menu.GetItemTextAt(i).c_str());
    });
    pal.DoPopUp(Point(5, 5));
    SetDefault("Panel", "Show Property Path", 0);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), pField->Name(PN_PATH) + " : 10,20,30");
}

// The device editor makes the palette over its panel, shows and hides it with 33168 (checked
// in its menu while shown) and passes it the canvas's selection.
TEST_F(PropPaletteSampleTest, TheDeviceEditorMakesThePaletteAndPassesItTheSelection)
{
    JnPanel* pPanel = Open("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    RyTopAppWindow parent;
    parent.ChangeSize(Dimension(900, 600));
    parent.Show();
    JnPnlView view(pPanel, nullptr, nullptr);
    {
        JnWinDevEdit edit(&parent, pPanel, &view);
        edit.SetLoading(0);
        Menu menu;
        menu.AppendItem(kCmdPnlPropertyPalette, "Properties");
        edit.PrepareMenu(&menu);
        EXPECT_TRUE(menu.isEnabled(kCmdPnlPropertyPalette)) << "the command makes the palette";
        EXPECT_FALSE(menu.isChecked(kCmdPnlPropertyPalette));
        JnWinDlgPrpPalette* pPal = edit.CreatePropertyPalette();
        ASSERT_NE(pPal, nullptr);
        EXPECT_EQ(edit.CreatePropertyPalette(), pPal) << "one palette per editor";
        EXPECT_EQ(pPal->pkGetLead(), pPanel);
        EXPECT_EQ(std::string(pPal->rkGetCaption().c_str()), "Panel Properties");
        // Shown at first as the profile's palette settings say; each command flips it.
        const int fWasHidden = pPal->fIsHidden();
        edit.PrepareMenu(&menu);
        EXPECT_TRUE(menu.isEnabled(kCmdPnlPropertyPalette));
        EXPECT_EQ(menu.isChecked(kCmdPnlPropertyPalette), !fWasHidden);
        MenuCommandEvt toggle(kCmdPnlPropertyPalette, 0);
        EXPECT_TRUE(edit.fMenuCommand(toggle));
        EXPECT_EQ(pPal->fIsHidden(), !fWasHidden);
        edit.PrepareMenu(&menu);
        EXPECT_EQ(menu.isChecked(kCmdPnlPropertyPalette), fWasHidden);
        EXPECT_TRUE(edit.fMenuCommand(toggle));
        EXPECT_EQ(pPal->fIsHidden(), fWasHidden);

        JnPnlElem* pField = Fields(pPanel)[0];
        edit.SelectFromCanvas(pField, 1);
        EXPECT_EQ(pPal->pkGetLead(), pField);
        edit.RefreshPalettes();
        EXPECT_EQ(pPal->pkGetLead(), pPanel) << "a full refresh starts again from the panel";
    }
}

// The values of the enclosing field: "Order Status" of "Order Panel" lists its three values
// with the mapped one current; a value named in any case is stored, a name of none is not.
TEST_F(PropPaletteSampleTest, AMappedValueChoosesAmongItsFieldsValues)
{
    JnPanel* pPanel = Open("Order Panel");
    ASSERT_NE(pPanel, nullptr);
    JnWinDlgPrpPalette& pal = Palette(pPanel);
    // The first value mapped under the field "Order Status".
    JnPnlElem* pMapped = FirstOfType(pPanel, 38);
    ASSERT_NE(pMapped, nullptr);
    ASSERT_NE(pMapped->pkGetParentOfClass(6), nullptr);
    EXPECT_EQ(pMapped->pkGetParentOfClass(6)->ReadText(5), "Order Status");
    auto pDevice = pkCreateInputDevice(5, {pMapped}, 37, &pal.rkGetValueText(), &pal.rkGetValueList());
    ASSERT_NE(dynamic_cast<JnIndFldValue*>(pDevice.get()), nullptr);
    ComboBox& list = pal.rkGetValueList();
    EXPECT_TRUE(pDevice->Load());
    std::vector<std::string> values;
    for (int i = 0; i < list.GetCount(); ++i) values.emplace_back(list.GetString(i).c_str());
    EXPECT_EQ(values, (std::vector<std::string>{"Open", "Shipped", "Closed"}));
    ASSERT_GE(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetString(list.GetCurrentIndex()).str(), pMapped->rkGetName().c_str());

    pPanel->fBeginUndoStep();
    list.SetText("closed");
    JnIndResults results;
    EXPECT_TRUE(pDevice->fStore(&results));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].fSuccess);
    EXPECT_NE(pMapped->ReadText(37).find("Closed"), std::string::npos) << pMapped->ReadText(37);
    list.SetText("Lost");
    EXPECT_FALSE(pDevice->fStore(nullptr));
    EXPECT_NE(pMapped->ReadText(37).find("Closed"), std::string::npos);
}
