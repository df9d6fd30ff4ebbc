// The default layout wizard through the device editor's Layout Wizard command: the rows of
// step 1 (the panel, the control defaults region, the regions, long names cut), Next without a
// row, the chosen region selected on step 2 with its settings a click away, the warning of
// step 3, the Finish of step 4 laying out the chosen regions as one undo step, and a cancelled
// wizard that lays out nothing.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/rydeflayoutwiz.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/ryframe.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/panelupgrade.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Drives the layout wizard from the editor's menu command to its end and checks the rows, the
// buttons, the warnings and the resulting layout. A test adds regions and fields, calls Open for
// the view and the editor, registers handlers with ScriptedUi, and only then calls Command, during
// which the wizard and its handlers run. One handler, found by the caption of step 1, works
// through the later steps as well. Afterwards the test checks that no handler is left over and
// looks at the positions and the undo list of the panel.
constexpr const char* kStep1 = "Layout  Wizard - Step 1 of 4";

// Unlike the tests' regions and fields, the panel is made in SetUp, so each test starts with an
// empty Customer Panel in mode 2 and no editor until Open.
class LayoutWizardTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pParent->ChangeSize(Dimension(1000, 700));
        m_pParent->Show();
        QApplication::processEvents();
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj("Customer Panel", pk_TYPE_Panel));
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. It
        // therefore checks m_pObj for null, and m_pObj is stored before the data instance is asked
        // for.
        ASSERT_NE(pObj, nullptr);
        m_pObj = pObj;
        m_pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->SetCurrentFilter(nullptr);
        if (m_pPanel->iGetMode() != 2) m_pPanel->SetMode(2);
    }
    void TearDown() override
    {
        // The editor points to the view, the top window and the panel, so it goes first, and the
        // data instance is deleted only when no window is left.
        m_pEdit.reset();
        m_pView.reset();
        m_pParent.reset();
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        if (!p) return nullptr;
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    // Writes property 0 and reports whether the write was accepted, so tests can assert their
    // starting position.
    static bool SetPosition(JnPnlElem* p, int x, int y)
    {
        JnSvPoint value;
        value.SetPair(x, y);
        return p->fSetPropertyValue(0, &value, nullptr) != 0;
    }
    // Reads property 0 back. A missing value or one of another class gives {-1, -1}, since
    // dynamic_cast passes a null pointer through as null.
    static JnSvPair Position(JnPnlElem* p)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(0);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        return pPair ? pPair->GetPair() : JnSvPair{-1, -1};
    }
    void Open()
    {
        m_pView = std::make_unique<JnPnlView>(m_pPanel, nullptr, nullptr);
        m_pEdit = std::make_unique<JnWinDevEdit>(m_pParent.get(), m_pPanel, m_pView.get());
        m_pEdit->SetLoading(0);
    }
    // Returns only after the wizard has closed, so the scripted handlers have to be registered
    // before the call. The result is 1 for a cancelled wizard too.
    int Command(int iId)
    {
        MenuCommandEvt evt(iId, 0);
        return m_pEdit->fMenuCommand(evt);
    }
    static RyDefaultLayoutWizard& Wizard(RyDialogDriver& d)
    {
        auto* p = dynamic_cast<RyDefaultLayoutWizard*>(d.Dialog());
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_NE(p, nullptr);
        return *p;
    }
    static std::vector<std::string> Rows(const ListBox& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetString(i).c_str());
        return rows;
    }
    // A click on a button of a wizard's page.
    static void Click(Window& page, int iId)
    {
        auto* pButton = qobject_cast<QAbstractButton*>(page.GetItemHandle(iId));
        ASSERT_NE(pButton, nullptr);
        // click() acts at once, so a dialog opened by the button runs inside this call and its
        // handler has to be waiting already. A disabled button ignores the click.
        pButton->click();
    }
    static void SelectOnly(ListBox& list, int iRow)
    {
        // Each row is set or cleared, so nothing stays selected from before. With iRow -1 no index
        // matches and the list ends up without a selection.
        for (int i = 0; i < list.GetCount(); ++i) list.SetSel(i, i == iRow);
    }

    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pPanel = nullptr;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<JnWinPanel> m_pView;
    std::unique_ptr<JnWinDevEdit> m_pEdit;
};
} // namespace

TEST_F(LayoutWizardTest, StepOneListsThePanelTheDefaultsRegionAndTheRegionsWithLongNamesCut)
{
    JnPnlElem* pDefaults = Add(m_pPanel, 21, "Control Defaults");
    ASSERT_NE(pDefaults, nullptr);
    // The region under the defaults element names the row, not the defaults element itself. At 130
    // characters it is longer than the 120 at which region names are cut, so it shows that this
    // row is not.
    Add(pDefaults, 3, std::string(130, 'd').c_str());
    Add(m_pPanel, 3, "Orders");
    const std::string strLong(150, 'r');
    Add(m_pPanel, 3, strLong.c_str());
    Open();
    ScriptedUi ui;
    ui.DialogCaption(kStep1, [&](RyDialogDriver& d) {
        RyDefaultLayoutWizard& wizard = Wizard(d);
        const std::vector<std::string> rows = Rows(wizard.Page0().m_list);
        // Fatal, because the rows are indexed right after it.
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], "Panel: Customer Panel");
        EXPECT_EQ(rows[1], "Control Defaults: " + std::string(130, 'd')) << "the defaults row is not cut";
        EXPECT_EQ(rows[2], "Region: Orders");
        EXPECT_EQ(rows[3], "Region: " + strLong.substr(0, 120));
        EXPECT_TRUE(wizard.Page0().m_list.isSelected(0)) << "the panel row is chosen first";
        EXPECT_FALSE(d.isEnabled(ID_WIZBACK));
        EXPECT_TRUE(d.isEnabled(ID_WIZNEXT));
        EXPECT_FALSE(d.isEnabled(ID_WIZFINISH));
        // Next without a row stays.
        SelectOnly(wizard.Page0().m_list, -1);
        // With no row selected, Next must neither leave step 1 nor collect elements.
        d.Press(ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActiveIndex(), 0);
        EXPECT_TRUE(wizard.rkGetElements().empty());
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(Command(kCmdPnlDefaultLayout), 1);
    // Without this, a wizard that never opened would pass unnoticed, as the checks inside the
    // handler would simply not have run.
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(LayoutWizardTest, WithoutADefaultsElementOrARegionUnderItThereIsNoDefaultsRow)
{
    Add(m_pPanel, 3, "Orders");
    Open();
    for (bool fDefaults : {false, true}) {
        SCOPED_TRACE(fDefaults ? "a defaults element without a region" : "no defaults element");
        // Added while the editor is already open, so the second pass also shows that the wizard
        // reads the panel afresh at each command. There is still no region under the element, so
        // the rows stay the same.
        if (fDefaults) Add(m_pPanel, 21, "Control Defaults");
        ScriptedUi ui;
        ui.DialogCaption(kStep1, [&](RyDialogDriver& d) {
            EXPECT_EQ(Rows(Wizard(d).Page0().m_list),
                      (std::vector<std::string>{"Panel: Customer Panel", "Region: Orders"}));
            d.Press(IDCANCEL);
        });
        EXPECT_EQ(Command(kCmdPnlDefaultLayout), 1);
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST_F(LayoutWizardTest, TheChosenRegionIsSelectedOnStepTwoAndTheWarningCanKeepStepThree)
{
    JnPnlElem* pOrders = Add(m_pPanel, 3, "Orders");
    JnPnlElem* pField = Add(pOrders, 23, "Number");
    ASSERT_TRUE(pField && SetPosition(pField, 333, 222));
    // Building the elements may have left undo steps. They are dropped so that the list later
    // holds the layout alone.
    m_pPanel->ClearUndoList();
    Open();
    const auto before = Position(pField);
    ScriptedUi ui;
    ui.DialogCaption(kStep1,
                     [&](RyDialogDriver& d) {
                         RyDefaultLayoutWizard& wizard = Wizard(d);
                         // Row 0 is the panel, row 1 the Orders region.
                         SelectOnly(wizard.Page0().m_list, 1);
                         d.Press(ID_WIZNEXT);
                         ASSERT_EQ(wizard.GetActiveIndex(), 1);
                         EXPECT_EQ(wizard.rkGetElements(), std::vector<JnPnlElem*>{pOrders});
                         EXPECT_EQ(d.Caption(), RyString("Layout  Wizard - Step 2 of 4"));
                         ListBox& list = wizard.Page1().m_list;
                         EXPECT_EQ(Rows(list), std::vector<std::string>{"Region: Orders"});
                         EXPECT_EQ(list.GetCurrentIndex(), 0);
                         EXPECT_TRUE(list.isSelected(0));
                         EXPECT_TRUE(d.isEnabled(ID_WIZBACK));
                         // Edit Details opens the region's layout settings at once.
                         Click(wizard.Page1(), kCtlLayoutWizEditDetails);
                         d.Press(ID_WIZNEXT);
                         ASSERT_EQ(wizard.GetActiveIndex(), 2);
                         RyDefaultLayoutWizardPage2& step3 = wizard.Page2();
                         // The two settings exclude each other: calculated is on at first, and
                         // checking m_all turns it off.
                         EXPECT_TRUE(step3.m_calculated.GetState());
                         EXPECT_FALSE(step3.m_all.GetState());
                         RySetCheck(step3.m_all.Handle(), 1);
                         // The first warning is answered with Cancel, so the wizard stays on step
                         // 3 and keeps the new choice. The same press further down meets the
                         // second scripted answer, OK, and moves on.
                         d.Press(ID_WIZNEXT);
                         EXPECT_EQ(wizard.GetActiveIndex(), 2) << "the warning was cancelled";
                         EXPECT_TRUE(step3.m_all.GetState());
                         EXPECT_FALSE(step3.m_calculated.GetState());
                         d.Press(ID_WIZNEXT);
                         ASSERT_EQ(wizard.GetActiveIndex(), 3);
                         // On the last step there is no way back; Finish is the only one of the
                         // three buttons left enabled.
                         EXPECT_FALSE(d.isEnabled(ID_WIZBACK));
                         EXPECT_FALSE(d.isEnabled(ID_WIZNEXT));
                         EXPECT_TRUE(d.isEnabled(ID_WIZFINISH));
                         EXPECT_EQ(d.Text(ID_WIZFINISH), RyString("Finish"));
                         // The choice is 1 when m_all is checked.
                         EXPECT_EQ(wizard.iGetChoice(), 1);
                         d.Press(ID_WIZFINISH);
                     })
        .DialogCaption("Orders", [](RyDialogDriver& d) { d.Press(IDCANCEL); })
        .Message("Warning : Layout will be applied to every control in the selected region(s)", IDCANCEL)
        .Message("Warning : Layout will be applied to every control in the selected region(s)", IDOK);
    // The region's own settings dialog and both warnings come up inside this call, nested in the
    // handler of step 1.
    EXPECT_EQ(Command(kCmdPnlDefaultLayout), 1);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(m_pEdit->fIsChanged());
    const auto after = Position(pField);
    // A move along one axis is enough; only a field that kept both coordinates fails.
    EXPECT_FALSE(after.a == before.a && after.b == before.b) << "laid out";
    // One undo step takes the whole layout back.
    ASSERT_FALSE(m_pPanel->fIsUndoListEmpty());
    EXPECT_TRUE(m_pPanel->fUndo());
    // The list was empty before the wizard ran, so being empty again after a single undo shows
    // that the whole layout was one step.
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    const auto undone = Position(pField);
    EXPECT_EQ(undone.a, before.a);
    EXPECT_EQ(undone.b, before.b);
}

TEST_F(LayoutWizardTest, ACancelledWizardLaysOutNothing)
{
    JnPnlElem* pOrders = Add(m_pPanel, 3, "Orders");
    JnPnlElem* pField = Add(pOrders, 5, "OK");
    ASSERT_TRUE(pField && SetPosition(pField, 333, 222));
    m_pPanel->ClearUndoList();
    Open();
    m_pEdit->ClearChanged();
    ScriptedUi ui;
    ui.DialogCaption(kStep1, [&](RyDialogDriver& d) {
        // The panel row is selected from the start, so Next has a row to work with and Cancel
        // comes after a choice was made.
        d.Press(ID_WIZNEXT);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(Command(kCmdPnlDefaultLayout), 1);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Position(pField).a, 333);
    // Cleared before the wizard opened, so any step in the list now would have come from the
    // cancelled run.
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
}
