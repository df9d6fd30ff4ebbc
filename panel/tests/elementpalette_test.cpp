// The element palette: the layout's tree with an event's mapped elements, the colours of
// deleted elements, Delete, and the report's creation pattern.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/ryframe.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/utils/stock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// Shows a panel's element tree in the palette window and checks its lines, the colour of a deleted
// element, the Delete key and the creation pattern. A test opens a panel, adds elements, and calls
// Show, which stacks a view, an editor and the palette on it; Lines then turns the list into
// indented text. The profile written in SetUp keeps the tree nearly closed, so tests that look at
// deeper levels call ExpandAll first and read the lines again. Each layer holds raw pointers to
// the ones below, so they are released from the palette downwards.
class ElementPaletteTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        // The stream is a temporary, closed at the end of this statement, so the profile is
        // complete on disk before RySetProfileFile names it.
        std::ofstream(m_dir.File("Tarn.ini")) << "[Action Diagram]\nInital Palette Level=0\n";
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pParent = std::make_unique<RyTopAppWindow>();
        InitStock();
    }
    void TearDown() override
    {
        // The palette points to the editor and the panel, so it goes first. The profile is dropped
        // here too, before m_dir is destroyed with the fixture.
        m_pPalette.reset();
        m_pEdit.reset();
        m_pView.reset();
        RySetProfileFile(nullptr);
        DeleteStock();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // m_pPanel is assigned even when no data instance comes back, so a failed call leaves it null
    // instead of on the previous panel.
    JnPanel* Open(const char* pszName, JnObjType* pType)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        m_objects.push_back(pObj);
        m_pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (m_pPanel) m_pPanel->SetCurrentFilter(nullptr);
        return m_pPanel;
    }
    // An element as the designer makes it: from its type table, with its creation stamp.
    JnPnlElem* Add(JnPnlElem* pParent, int eType, const char* pszName)
    {
        // LoadFromTable has to run before the name and property 5 are written, so that the
        // caller's text is the last word whatever the table holds.
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        p->LoadFromTable();
        p->SetName(pszName);
        p->fSetPropertyValue(5, pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    void Show(const char* pszCaption = "Panel Palette")
    {
        m_pView = std::make_unique<JnPnlView>(m_pPanel, nullptr, nullptr);
        m_pEdit = std::make_unique<JnWinDevEdit>(m_pParent.get(), m_pPanel, m_pView.get());
        m_pView->CreateWinElements();
        m_pPalette = std::make_unique<JnPNLWinPalette>(pszCaption, 1813, m_pEdit.get(), m_pPanel);
    }
    // The lines of the tree as shown, indented by two blanks a level.
    std::vector<std::string> Lines()
    {
        // Each row's item data is a JnBoxEntry pointer stored as a number. Rows without one add no
        // line, so an index into the result need not be a row number. An entry of indent 2 named
        // Save Order becomes "    Save Order", with four blanks.
        std::vector<std::string> out;
        JnWinOwnDrawFixedHorLB* pList = m_pPalette->pkGetList();
        for (int i = 0; pList && i < pList->GetCount(); ++i) {
            auto* pEntry = reinterpret_cast<JnBoxEntry*>(pList->GetItemData(i));
            if (pEntry) out.push_back(std::string(2 * pEntry->iIndent(), ' ') + pEntry->pszGetName());
        }
        return out;
    }
    void ExpandAll() { m_pPalette->rkGetBox().LoadAndDisplay(8, nullptr); }

    TempDir m_dir;
    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<JnWinPanel> m_pView;
    std::unique_ptr<JnWinDevEdit> m_pEdit;
    std::unique_ptr<JnPNLWinPalette> m_pPalette;
    JnPanel* m_pPanel = nullptr;
};

// The blanks in front count, so a name shown at another level does not match.
bool fHas(const std::vector<std::string>& lines, const std::string& s)
{
    for (const std::string& l : lines)
        if (l == s) return true;
    return false;
}
// Gives the first match, or -1 when there is none; callers check for that before indexing.
int iIndexOf(const std::vector<std::string>& lines, const std::string& s)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == s) return static_cast<int>(i);
    return -1;
}
} // namespace

TEST_F(ElementPaletteTest, AnEventListsItsMappedControlEventMenuItemAndKeyInThatOrder)
{
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    // The panel may already hold an element of type 14, and a second one is added only if it does
    // not.
    JnPnlElem* pEvents = m_pPanel->pkGetElementByType(14);
    if (!pEvents) pEvents = Add(m_pPanel, 14, "Events");
    JnPnlElem* pSave = Add(pEvents, 13, "Save Order");
    ASSERT_TRUE(pSave->fSetPropertyValue(108, 1L));
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pButton = Add(pRegion, 5, "OK");
    JnPnlElem* pClicked = Add(pButton, 16, "Clicked");
    // The mapping is stored on the mapped element, not on the event: the control event and the
    // menu item point to Save Order through property 34, the key through property 93. The palette
    // has to list them under the event all the same.
    ASSERT_TRUE(pClicked->SetIdProperty(34, pSave));
    JnPnlElem* pMenuBar = Add(m_pPanel, 24, "Menu");
    JnPnlElem* pItem = Add(pMenuBar, 25, "Save");
    ASSERT_TRUE(pItem->SetIdProperty(34, pSave));
    JnPnlElem* pKey = Add(m_pPanel, 45, "F2");
    ASSERT_TRUE(pKey->SetIdProperty(93, pSave));
    Show();
    // Level 0 in the profile opens one level.
    std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Customer Panel");
    EXPECT_FALSE(fHas(lines, "    Save Order")) << "not opened deeper";

    ExpandAll();
    lines = Lines();
    const int iEvent = iIndexOf(lines, "    Save Order");
    ASSERT_GE(iEvent, 0);
    // Three lines are read past the event, so this bound keeps the indexing below inside the
    // vector.
    ASSERT_LT(iEvent + 3, static_cast<int>(lines.size()));
    // The control event's line is only searched for its name, while the menu item and the key have
    // to match exactly, with six blanks for level 3.
    EXPECT_NE(lines[iEvent + 1].find("Clicked"), std::string::npos);
    EXPECT_EQ(lines[iEvent + 2], "      Save");
    EXPECT_EQ(lines[iEvent + 3], "      F2");
}

TEST_F(ElementPaletteTest, ADeletedElementFromTheTypeTableIsListedInTheDeletedColour)
{
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pGone = Add(pRegion, 20, "Old Caption");
    // Deleted before Show, so the palette is built over an element that is already marked.
    ASSERT_TRUE(pGone->fDelete());
    Show();
    ExpandAll();
    const std::vector<std::string> lines = Lines();
    EXPECT_TRUE(fHas(lines, "    Old Caption"));
    JnPNLPaletteEntry* pEntry = m_pPalette->pkFindEntry(pGone);
    ASSERT_NE(pEntry, nullptr);
    Brush* pBrush = nullptr;
    LONG lColour = 0;
    // SetAttr answers through its two reference arguments; only the colour is compared.
    pEntry->SetAttr(0, 0, pBrush, lColour);
    EXPECT_EQ(static_cast<COLORREF>(lColour), lGetConfigColor(ET_PNL_DELETED));
}

TEST_F(ElementPaletteTest, DeleteOnARegionAloneChangesNothingAndOtherElementsGo)
{
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pCaption = Add(pRegion, 20, "Caption");
    Show();
    ExpandAll();
    JnPNLWinPaletteBox& box = m_pPalette->rkGetBox();
    JnContainer<JnBoxEntry> chosen;
    chosen.AddToTail(m_pPalette->pkFindEntry(pRegion));
    box.SelectMulti(chosen);
    // Empties the container so that the second selection starts from nothing. The entries belong
    // to the palette, which is asked for them again below.
    chosen.FlushElems();
    // Tells only an empty undo list (0) from a filled one (1); it is not a count of steps.
    const size_t nSteps = m_pPanel->fIsUndoListEmpty() ? 0 : 1;
    m_pPalette->PressedDel();
    EXPECT_TRUE(pRegion->fIsValid());
    EXPECT_FALSE(pRegion->fIsDeleted());
    EXPECT_EQ(m_pPanel->fIsUndoListEmpty() ? 0u : 1u, nSteps) << "the step is discarded";

    // A region beside a deletable element: the region stays, the other goes, one step.
    chosen.AddToTail(m_pPalette->pkFindEntry(pRegion));
    chosen.AddToTail(m_pPalette->pkFindEntry(pCaption));
    box.SelectMulti(chosen);
    chosen.FlushElems();
    m_pPalette->PressedDel();
    EXPECT_FALSE(pRegion->fIsDeleted());
    // Delete may either remove the element or keep it marked as deleted, and both count as gone.
    // Validity is asked first, so fIsDeleted is read only on a valid element.
    EXPECT_TRUE(!pCaption->fIsValid() || pCaption->fIsDeleted());
    EXPECT_FALSE(m_pPanel->fIsUndoListEmpty());
}

TEST_F(ElementPaletteTest, AReportsCreateItemsNameTheElement)
{
    ASSERT_NE(Open("Order Report", pk_TYPE_Report), nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Lines");
    Show("Report Palette");
    EXPECT_EQ(m_pPalette->CreatePattern(pRegion), "Add %s to Lines");
    // Show passes 1813 for both kinds of object, yet a report answers 1814.
    EXPECT_EQ(m_pPalette->iGetDialogHelpID(), 1814);
    // Show replaces the view before the editor and the palette, so the old layers are released
    // from the top before it runs a second time.
    m_pPalette.reset();
    m_pEdit.reset();
    m_pView.reset();
    ASSERT_NE(Open("Customer Panel", pk_TYPE_Panel), nullptr);
    Show();
    EXPECT_EQ(m_pPalette->CreatePattern(m_pPanel), "Create %s");
    EXPECT_EQ(m_pPalette->iGetDialogHelpID(), 1813);
}
