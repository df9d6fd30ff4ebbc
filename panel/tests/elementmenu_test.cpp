// The element context menu: what it offers for an element, and its commands.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/winedit/jnpnlpopupmenu.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/paneldialogs.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Builds the context menu of a panel element over a live editor, then checks the items it offers
// and what its commands write. A test opens a panel or report, adds elements to its tree, puts a
// view and an editor over it with Show, and reads the menu back through Texts or sends a command
// to ElementMenuCommand. These steps share the fixture's panel, view, editor and menu, so Open has
// to succeed before Add and Show, and Show has to run before Texts, which hands the editor to the
// menu builder. Elements and properties are addressed by number throughout.
class ElementMenuTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        // The two static resets run here and again in TearDown, so a test neither inherits panel
        // devices and stored objects from the one before nor leaves its own behind.
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pParent = std::make_unique<RyTopAppWindow>();
    }
    void TearDown() override
    {
        // The editor was given raw pointers to the view and the panel, and the view one to the
        // panel. They go in that order, and the data instances behind the panels only after both.
        m_pEdit.reset();
        m_pView.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // Returns null when the object has another class or gives no data instance, and m_pPanel then
    // keeps its earlier value. The object is recorded before its instance is made, so TearDown
    // also covers one whose instance failed.
    JnPanel* Open(const char* pszName, JnObjType* pType)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        pPanel->SetCurrentFilter(nullptr);
        m_pPanel = pPanel;
        return pPanel;
    }
    // Assigning m_pView destroys an older view while an older editor would still point to it. A
    // test that calls this twice has to reset m_pEdit and then m_pView in between.
    void Show()
    {
        m_pView = std::make_unique<JnPnlView>(m_pPanel, nullptr, nullptr);
        m_pEdit = std::make_unique<JnWinDevEdit>(m_pParent.get(), m_pPanel, m_pView.get());
        m_pView->CreateWinElements();
    }
    // The name goes both to SetName and to property 5, and the element joins its parent only once
    // it is named.
    JnPnlElem* Add(JnPnlElem* pParent, int eType, const char* pszName)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        p->fSetPropertyValue(5, pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    // The menu's top-level texts, sub-menus by their titles.
    std::vector<std::string> Texts(JnPnlElem* pElem, const char* pszPattern = "Create %s")
    {
        // m_menu is a member, so it outlives the call and tests can look up ids in it afterwards.
        // It then answers for the element of the latest call only.
        BuildElementMenu(pElem, &m_menu, pszPattern, m_pEdit.get());
        std::vector<std::string> out;
        Menu* pMenu = m_menu.pkGetMenu();
        // Items with id 0 are passed over; a sub-menu's title is kept because its id is not 0.
        for (int i = 0; i < pMenu->GetItemCount(); ++i)
            if (pMenu->GetItemID(i) != 0) out.push_back(pMenu->GetItemTextAt(i).c_str());
        return out;
    }
    // Compares whole texts, mnemonic included: "C&ontrol State" has to be written with its
    // ampersand.
    static bool fHas(const std::vector<std::string>& texts, const std::string& s)
    {
        for (const std::string& t : texts)
            if (t == s) return true;
        return false;
    }
    // compare stops at the end of a shorter text, so "Add" does not match the prefix "Add ", while
    // an empty prefix would match any text.
    static bool fHasPrefix(const std::vector<std::string>& texts, const std::string& s)
    {
        for (const std::string& t : texts)
            if (t.compare(0, s.size(), s) == 0) return true;
        return false;
    }

    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<JnWinPanel> m_pView;
    std::unique_ptr<JnWinDevEdit> m_pEdit;
    // Not owned: it points into the data instance of the object opened last.
    JnPanel* m_pPanel = nullptr;
    JnPnlPopupMenu m_menu;
};
} // namespace

TEST_F(ElementMenuTest, AFieldOffersItsSubMenusAndADefaultElementNoCreationDeleteInspectOrRemove)
{
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pText = Add(pRegion, 20, "Caption");
    // The types a region may hold (the shipped tables leave them to the designer's elements).
    ASSERT_TRUE(pRegion->fSetPropertyValue(44, "20,5,100"));
    Show();
    const std::vector<std::string> texts = Texts(pText);
    EXPECT_TRUE(fHas(texts, "Delete"));
    EXPECT_TRUE(fHas(texts, "C&ontrol State"));
    EXPECT_TRUE(fHas(texts, "Visible"));
    const std::vector<std::string> regionTexts = Texts(pRegion);
    EXPECT_TRUE(fHasPrefix(regionTexts, "Create ")) << "a region creates its children";
    // Has to be read before the menu is built for another element. Property 44 held "20,5,100",
    // and a type's creation command is the first id plus the type, so first + 20 and first + 5 are
    // present while first + 100 is held back.
    Menu* pMenu = m_menu.pkGetMenu();
    EXPECT_TRUE(pMenu->HasItem(kCmdPnlCreateChildFirst + 20));
    EXPECT_TRUE(pMenu->HasItem(kCmdPnlCreateChildFirst + 5));
    EXPECT_FALSE(pMenu->HasItem(kCmdPnlCreateChildFirst + 100)) << "custom controls are never offered";
    EXPECT_FALSE(fHas(regionTexts, "Delete")) << "regions are not deleted from the menu";

    JnPnlElem* pDefaults = Add(m_pPanel, 21, "Defaults");
    JnPnlElem* pDefault = Add(pDefaults, 20, "Default Text");
    // Pins the premise: pDefault has the same type 20 as pText, which does get Delete, so only its
    // place under the type 21 element can explain the missing items.
    ASSERT_TRUE(pDefault->fIsDefault());
    const std::vector<std::string> defaultTexts = Texts(pDefault);
    EXPECT_FALSE(fHasPrefix(defaultTexts, "Create "));
    EXPECT_FALSE(fHas(defaultTexts, "Delete"));
    EXPECT_FALSE(fHasPrefix(defaultTexts, "Inspect "));
    EXPECT_FALSE(fHasPrefix(defaultTexts, "Remove "));
}

TEST_F(ElementMenuTest, AReportRegionHasNoStaticTypeOrBorderStyle)
{
    struct Case {
        JnObjType* pType;
        bool fStatic;
    } cases[] = {{pk_TYPE_Panel, true}, {pk_TYPE_Report, false}};
    for (const Case& c : cases) {
        ASSERT_NE(Open(c.pType == pk_TYPE_Report ? "Order Report" : "Order Panel", c.pType), nullptr);
        JnPnlElem* pRegion = Add(m_pPanel, 3, "Lines");
        ASSERT_TRUE(pRegion->fSetPropertyValue(44, "20"));
        // Only the panel's region gets a value for property 59, so the two cases differ in that as
        // well as in the object's type.
        if (c.fStatic) {
            ASSERT_TRUE(pRegion->fSetPropertyValue(59, 1L));
        }
        Show();
        const std::vector<std::string> texts =
            Texts(pRegion, c.pType == pk_TYPE_Report ? "Add %s to Lines" : "Create %s");
        EXPECT_EQ(fHas(texts, "Static Type"), c.fStatic);
        EXPECT_EQ(fHas(texts, "Border Style"), c.fStatic);
        if (c.pType == pk_TYPE_Report) {
            EXPECT_TRUE(fHasPrefix(texts, "Add ")) << "a report's create items";
            EXPECT_FALSE(fHas(texts, "C&ontrol State")) << "only panels have control states";
        }
        // The next pass calls Show again, so the editor has to go before the view it points to.
        // The panel itself stays in m_objects until TearDown.
        m_pEdit.reset();
        m_pView.reset();
    }
}

TEST_F(ElementMenuTest, TwoSelectedElementsGetNoStateVisibleOrLockedSubMenu)
{
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pFirst = Add(pRegion, 20, "First");
    JnPnlElem* pSecond = Add(pRegion, 20, "Second");
    Show();
    JnWinPnlEditCanvas* pCanvas = m_pEdit->pkGetEditCanvas();
    ASSERT_NE(pCanvas, nullptr);
    // An element without a window is skipped here; the size check after the loop turns that into a
    // failure.
    for (JnPnlElem* p : {pFirst, pSecond})
        if (JnWinPnlElem* pWin = m_pView->pkFindWinElement(p)) pCanvas->AddToSelection(pWin);
    ASSERT_EQ(pCanvas->rkGetSelection().size(), 2u);
    // The menu is asked for pFirst alone. What removes the sub-menus is the selection of two in
    // the editor's canvas, since a single text does get them in the first test.
    const std::vector<std::string> texts = Texts(pFirst);
    EXPECT_FALSE(fHas(texts, "C&ontrol State"));
    EXPECT_FALSE(fHas(texts, "Visible"));
    EXPECT_FALSE(fHas(texts, "Position locked"));
    EXPECT_TRUE(fHas(texts, "Delete"));
}

TEST_F(ElementMenuTest, CommandsChangeTheElementAsUserEditsAndTheResyncIsTheMenusOnly)
{
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pText = Add(pRegion, 20, "Caption");
    Show();
    // A result of 1 means the menu handled the command and 0 that it did not, as for kCmdRefresh
    // at the end.
    EXPECT_EQ(ElementMenuCommand(kCmdPnlStaticFrame, pText, m_pEdit.get()), 1);
    std::unique_ptr<JnStoreValue> pValue = pText->ReadValue(59);
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->lGetValue(), 2);
    EXPECT_TRUE(m_pEdit->fIsChanged());
    EXPECT_EQ(ElementMenuCommand(kCmdPnlVisibleNo, pText, m_pEdit.get()), 1);
    pValue = pText->ReadValue(32);
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->lGetValue(), 0);
    // The stamp comes before fUndo so that the changes made by the commands stand as a step that
    // can be taken back.
    m_pPanel->StampUndoList();
    EXPECT_TRUE(m_pPanel->fUndo()) << "a user edit";

    // The element's re-synchronisation is the menu's; the canvas leaves the command alone.
    EXPECT_EQ(ElementMenuCommand(kCmdPnlReSyncElement, pText, m_pEdit.get()), 1);
    MenuCommandEvt evt(kCmdPnlReSyncElement, 0);
    EXPECT_EQ(m_pEdit->pkGetEditCanvas()->fCanvasCommand(evt), 0);
    EXPECT_EQ(ElementMenuCommand(kCmdRefresh, pText, m_pEdit.get()), 0) << "not the menu's";
}

// The three label types stand in the shipped tables as three entries with a name each, so a
// field that may hold them offers 41039, 41040 and 41041 by their own names: the items the original
// gives for one entry naming three types.
TEST_F(ElementMenuTest, TheThreeLabelTypesGiveThreeCreationItems)
{
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pField = Add(pRegion, 23, "Customer Name");
    // Types 39, 40 and 41 have to come out as ids 41039, 41040 and 41041, which is 41000 plus the
    // type.
    ASSERT_TRUE(pField->fSetPropertyValue(44, "39,40,41"));
    Show();
    const std::vector<std::string> texts = Texts(pField);
    Menu* pMenu = m_menu.pkGetMenu();
    const struct {
        int iId;
        const char* pszText;
    } items[] = {{41039, "Create Left Label"}, {41040, "Create Top Label"}, {41041, "Create Right Label"}};
    for (const auto& item : items) {
        EXPECT_TRUE(pMenu->HasItem(item.iId)) << item.iId;
        EXPECT_TRUE(fHas(texts, item.pszText)) << item.pszText;
    }
}
