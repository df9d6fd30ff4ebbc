// The default layout's settings sheets of a panel and a region: accepted unchanged they
// store nothing, letters in a number edit store 0, Reset Values shows the defaults again;
// the pictures panel-layout-sheet.png and region-layout-sheet.png.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/layout/rylayoutsheets.h"
#include "panel/win/jnpnldevice.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/panellayout.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// Runs the real layout sheets as modal dialogs, with a script in the user's place. A test queues a
// step under the sheet's caption and then shows the sheet; while it runs, the step reads or
// changes the controls and presses a button, and afterwards the test looks at which properties the
// panel or region stores. The fixture keeps one loaded panel for this. Its checks turn on the
// difference between a default that is merely shown and a value the element holds as its own.
class PanelSheetsTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget is made, so this comes before
        // everything else.
        TarnEnsureGuiTestApplication();
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Sheet Panel", pk_TYPE_Panel));
        ASSERT_NE(m_pObj, nullptr);
        m_pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->SetCurrentFilter(nullptr);
    }
    void TearDown() override
    {
        // The check is needed because TearDown also runs when an assertion in SetUp has failed,
        // and then the object may be null.
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    static std::string CaptionOf(JnPnlElem* p)
    {
        // The script finds a sheet by its caption, so this has to give the same text as the sheet:
        // the path name, or the simple name when the path is empty.
        const std::string str = p->Name(PN_PATH);
        return str.empty() ? p->Name(PN_SIMPLE) : str;
    }
    // The running sheet, as the user sees it.
    static void Picture(const char* pszName)
    {
        // There is an active modal window only while a sheet is running, so this must be called
        // from within a scripted step.
        QWidget* pWindow = QApplication::activeModalWidget();
        ASSERT_NE(pWindow, nullptr);
        EXPECT_TRUE(pWindow->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszName)));
    }
    JnPnlObj* m_pObj = nullptr;
    // Belongs to the data instance of m_pObj and is no longer valid once TearDown has deleted that
    // instance.
    JnPanel* m_pPanel = nullptr;
};
} // namespace

namespace {
RyString Text(Window* pPage, int iId) { return SingleLineEdit(pPage, iId).GetText(); }
bool Radio(Window* pPage, int iId) { return RadioButton(pPage, iId).isChecked(); }
bool Box(Window* pPage, int iId) { return CheckBox(pPage, iId).isChecked(); }
} // namespace

TEST_F(PanelSheetsTest, ThePanelSheetStoresOnlyWhatTheUserChanged)
{
    ScriptedUi ui;
    const int ids[] = {140, 146, 147, 149, 142, 155};
    auto run = [&](int iButton, const std::function<void(Window*)>& fnStep) {
        CPanelPropertySheet sheet(m_pPanel, nullptr);
        // The step is queued before Show, which returns only after the dialog has closed. The
        // local sheet and the captured references therefore outlive the callback.
        ui.DialogCaption(CaptionOf(m_pPanel).c_str(), [&](RyDialogDriver& d) {
            fnStep(sheet.GetActivePage());
            d.Press(iButton);
        });
        sheet.Show();
        return sheet.Result();
    };
    // Accepted unchanged: nothing is written.
    EXPECT_EQ(run(IDOK,
                  [&](Window* pPage) {
                      EXPECT_TRUE(Radio(pPage, kCtlPnlLayoutVertical));
                      EXPECT_TRUE(Radio(pPage, kCtlPnlLayoutWrapNo));
                      EXPECT_EQ(Text(pPage, kCtlPnlLayoutStartHorizontal), RyString("8"));
                      EXPECT_EQ(Text(pPage, kCtlPnlLayoutStartVertical), RyString("0"));
                      EXPECT_EQ(Text(pPage, kCtlPnlLayoutSpacingVertical), RyString("8"));
                      Picture("panel-layout-sheet.png");
                  }),
              IDOK);
    // A null property shows that OK wrote nothing. Comparing values would not do, because a stored
    // default reads the same as one that is not stored.
    for (int iPropId : ids) EXPECT_EQ(m_pPanel->pkGetProperty(iPropId), nullptr) << iPropId;
    // Letters in a spacing edit read as 0; the pair is stored when a member changed.
    run(IDOK, [&](Window* pPage) {
        // The edit showed 8 and now reads as 0, so the spacing counts as changed and is stored as
        // a whole pair.
        SingleLineEdit(pPage, kCtlPnlLayoutSpacingVertical).SetText("ab");
        RadioButton(pPage, kCtlPnlLayoutHorizontal).SetChecked(1);
        RadioButton(pPage, kCtlPnlLayoutVertical).SetChecked(0);
    });
    int f = 0;
    // The fallback {-1, -1} differs from the expected {0, 0}, so the zeros can only come from the
    // panel, and PF_OWN confirms they are its own value.
    EXPECT_EQ(LayoutPair(m_pPanel, 146, {-1, -1}, &f), (JnDevPair{0, 0}));
    EXPECT_TRUE(f & PF_OWN);
    EXPECT_EQ(lLayoutRead(m_pPanel, 140), 1);
    // The start edits were not touched, so their pair stays unstored although the same OK wrote
    // two other settings.
    EXPECT_EQ(m_pPanel->pkGetProperty(147), nullptr);
    // Cancelled: nothing changes.
    EXPECT_EQ(run(IDCANCEL, [&](Window* pPage) { SingleLineEdit(pPage, kCtlPnlLayoutStartVertical).SetText("20"); }),
              IDCANCEL);
    EXPECT_EQ(m_pPanel->pkGetProperty(147), nullptr);
    // The checks sit inside the scripted steps. A sheet that never opened would skip them
    // silently, and its step would still be pending here.
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(PanelSheetsTest, ResetValuesOnTheRegionPageShowsTheDefaults)
{
    JnPnlElem* pRegion = m_pPanel->pkCreateElement(3);
    pRegion->SetName("Order");
    m_pPanel->fAddPanelElement(pRegion);
    // Each value differs from what the sheet shows after a reset, such as spacing 9 and 7 against
    // 4 and 4, so the reset has something visible to change.
    ASSERT_TRUE(pRegion->fSetPropertyValue(140, static_cast<LONG>(1)));
    ASSERT_TRUE(pRegion->fSetPropertyValue(145, static_cast<LONG>(0)));
    ASSERT_TRUE(pRegion->fSetPropertyValue(144, static_cast<LONG>(1)));
    SetLayoutPair(pRegion, 148, 9, 7);
    ScriptedUi ui;
    CRegionPropertySheet sheet(pRegion, nullptr);
    ui.DialogCaption(CaptionOf(pRegion).c_str(), [&](RyDialogDriver& d) {
        // The cast is needed to call the region page's own Pressed, which stands in for a click on
        // the reset button.
        auto* pPage = dynamic_cast<CRegionPropertyPage*>(sheet.GetActivePage());
        ASSERT_NE(pPage, nullptr);
        EXPECT_TRUE(Radio(pPage, kCtlRgnLayoutHorizontal));
        EXPECT_EQ(Text(pPage, kCtlRgnLayoutSpacingHorizontal), RyString("9"));
        EXPECT_EQ(Text(pPage, kCtlRgnLayoutSpacingVertical), RyString("7"));
        EXPECT_FALSE(Box(pPage, kCtlRgnLayoutAlign));
        pPage->Pressed(kCtlRgnLayoutReset);
        EXPECT_TRUE(Radio(pPage, kCtlRgnLayoutVertical));
        EXPECT_FALSE(Radio(pPage, kCtlRgnLayoutHorizontal));
        EXPECT_EQ(Text(pPage, kCtlRgnLayoutSpacingVertical), RyString("4"));
        EXPECT_EQ(Text(pPage, kCtlRgnLayoutSpacingHorizontal), RyString("4"));
        EXPECT_TRUE(Box(pPage, kCtlRgnLayoutAlign));
        EXPECT_TRUE(Box(pPage, kCtlRgnLayoutLabelVirtuals));
        EXPECT_FALSE(Box(pPage, kCtlRgnLayoutReposition));
        Picture("region-layout-sheet.png");
        // Cancel is pressed on purpose after the reset, so the checks below can tell a reset done
        // at once from one that waits for OK.
        d.Press(IDCANCEL);
    });
    sheet.Show();
    // The reset happened at once; cancelling does not bring the values back.
    for (int iPropId : {140, 145, 144, 148}) {
        int f = 0;
        pRegion->ReadValue(iPropId, &f);
        // The flags matter here, not the value: with PF_OWN off, the region holds no setting of
        // its own and the shown value is a default.
        EXPECT_FALSE(f & PF_OWN) << iPropId;
    }
    // The region's entry runs the sheet over the main frame.
    ui.DialogCaption(CaptionOf(pRegion).c_str(), [&](RyDialogDriver& d) { d.Press(IDOK); });
    // LayoutSettings builds and shows the sheet itself, so the step has to be queued beforehand.
    // It answers 1 when the sheet was closed with OK.
    EXPECT_EQ(pRegion->LayoutSettings(), 1);
    EXPECT_EQ(ui.Pending(), 0);
}
