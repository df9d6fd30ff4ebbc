// The generation panel on stored layouts of the open model: control ids in the order views
// are asked for, fixed ids stored once and read back, the languages' offsets, the tab
// sequence of the control list, the skipped defaults, control-state ids around the menu ids,
// the events and regions found, and the Windows C++ generator's use of it.
#include "program/tests/programfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/jnpnlfiltr.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/tempdir.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class GenPnlTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild("");
    }
    void WriteBuild(const std::string& strExtra)
    {
        const std::string strBuild = "[Options]\nRelease=550\nGenerateHeader=0\n" + strExtra;
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(), strBuild);
        ReleaseBuildOptions();
    }
    void FixedIds(bool fOn) { WriteBuild(fOn ? "Allocate Fixed Control IDs=1\n" : ""); }

    // A panel object whose stored layout the function builds.
    template <class F> JnPnlObj* Panel(const char* pszName, F build)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(ModelObjects::Obj(pszName, pk_TYPE_Panel));
        EXPECT_NE(pObj, nullptr);
        if (!pObj) return nullptr;
        JnPanel* pLayout = pObj->pkCreateDataInstance(1, PLM_DESIGN);
        EXPECT_NE(pLayout, nullptr);
        if (!pLayout) return nullptr;
        build(pLayout);
        EXPECT_TRUE(pLayout->fSave(6));
        pObj->DeleteDataInstance(1);
        return pObj;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName = nullptr)
    {
        JnPanel* pPanel = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        if (pszName) p->SetName(pszName);
        EXPECT_TRUE(pParent->fAddPanelElement(p)) << "type " << eType << " under " << pParent->eGetType();
        return p;
    }
    // The element of the type and name in the generation panel's layout.
    static JnPnlElem* Find(JnGenPnl& gen, PElemType eType, const char* pszName)
    {
        return gen.pkGetLayout() ? FindIn(gen.pkGetLayout(), eType, pszName) : nullptr;
    }
    static JnPnlElem* FindIn(JnPnlElem* pFrom, PElemType eType, const char* pszName)
    {
        JnPnlFilterAll filter;
        JnContainer<JnPnlElem> all;
        pFrom->iGetCtElementDeep(all, &filter);
        for (JnPnlElem* p : all)
            if (p->eGetType() == eType && p->rkGetName() == pszName) return p;
        return nullptr;
    }
    static std::vector<std::string> Names(const std::vector<JnPnlElem*>& elems)
    {
        std::vector<std::string> names;
        for (JnPnlElem* p : elems) names.push_back(p->rkGetName().c_str());
        return names;
    }
    // The stored fixed id of the element of the panel, read afresh from the model.
    static std::string StoredId(JnPnlObj* pObj, PElemType eType, const char* pszName)
    {
        JnPanel* pLayout = pObj->pkCreateDataInstance(1, PLM_DESIGN);
        JnPnlElem* p = pLayout ? (eType == 2 ? pLayout : FindIn(pLayout, eType, pszName)) : nullptr;
        const std::string str = p ? p->ReadText(327) : "<none>";
        pObj->DeleteDataInstance(1);
        return str;
    }

    // Two regions, the second with a field and edit, a menu bar with a popup of two items and
    // an item of its own, events.
    static void OrderLayout(JnPanel* p)
    {
        Add(p, 3, "Header");
        JnPnlElem* pLines = Add(p, 3, "Lines");
        Add(Add(pLines, 23, "Quantity"), 19, "Quantity Edit");
        JnPnlElem* pMenu = Add(p, 24);
        JnPnlElem* pFile = Add(pMenu, 25, "File");
        Add(pFile, 25, "Open");
        Add(pFile, 25, "Close");
        Add(pMenu, 25, "Help");
        JnPnlElem* pEvents = Add(p, 14);
        JnPnlElem* pSave = Add(pEvents, 13, "Save");
        pSave->fSetPropertyValue(5, "Save");
    }
};
} // namespace

// Ids without fixed ids: the root 150, the next views in the order they are asked for (the
// menu bar and its items while the menu ids are collected), a menu item 1280 above its place;
// Java and C# add their offsets to all but the panel and the menu items.
TEST_F(GenPnlTest, ViewsTakeIdsInTheOrderTheyAreAskedForWithTheLanguagesOffsets)
{
    JnPnlObj* pObj = Panel("Id Panel", [](JnPanel* p) {
        Add(p, 3, "First");
        Add(p, 3, "Second");
        Add(Add(p, 24), 25, "Only");
    });
    ASSERT_NE(pObj, nullptr);
    struct Case {
        int iLanguage;
        int iOffset;
    };
    for (const Case& c : {Case{JnGenPnl::kCpp, 0}, Case{JnGenPnl::kJava, 3000}, Case{JnGenPnl::kCSharp, 2500}}) {
        SCOPED_TRACE(c.iLanguage);
        JnGenPnl gen(pObj, nullptr, nullptr, 0, c.iLanguage, 0);
        ASSERT_NE(gen.pkGetLayout(), nullptr);
        ASSERT_NE(gen.pkGetRootView(), nullptr);
        EXPECT_EQ(gen.pkGetRootView()->iGetId(), 150);
        EXPECT_EQ(gen.pkGetGenPnlElem(nullptr), gen.pkGetRootView());
        // The menu bar is the second view, its item the third.
        EXPECT_EQ(gen.pkGetGenPnlElem(gen.pkGetMenuElem())->iGetId(), 151 + c.iOffset);
        EXPECT_EQ(gen.pkGetGenPnlElem(Find(gen, 25, "Only"))->iGetId(), 152 + 1280);
        // Asked for in the other order than the tree's.
        JnGenPnlElem* pSecond = gen.pkGetGenPnlElem(Find(gen, 3, "Second"));
        JnGenPnlElem* pFirst = gen.pkGetGenPnlElem(Find(gen, 3, "First"));
        EXPECT_EQ(pSecond->iGetId(), 153 + c.iOffset);
        EXPECT_EQ(pFirst->iGetId(), 154 + c.iOffset);
        EXPECT_EQ(gen.pkGetGenPnlElem(Find(gen, 3, "Second")), pSecond) << "asked again: the same view";
    }
}

// Fixed ids: the first generation stores 150, 151, ... and saves once; the second reads them
// back whatever order it asks in.
TEST_F(GenPnlTest, FixedIdsAreStoredOnceAndReadBackByTheNextGeneration)
{
    FixedIds(true);
    JnPnlObj* pObj = Panel("Fixed Panel", OrderLayout);
    ASSERT_NE(pObj, nullptr);
    int iHeader = 0;
    int iLines = 0;
    int iQuantity = 0;
    {
        JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
        ASSERT_NE(gen.pkGetLayout(), nullptr);
        EXPECT_EQ(gen.pkGetRootView()->iGetId(), 150);
        iHeader = gen.pkGetGenPnlElem(Find(gen, 3, "Header"))->iGetId();
        iLines = gen.pkGetGenPnlElem(Find(gen, 3, "Lines"))->iGetId();
        iQuantity = gen.pkGetGenPnlElem(Find(gen, 19, "Quantity Edit"))->iGetId();
        EXPECT_EQ(iLines, iHeader + 1);
        EXPECT_EQ(iQuantity, iLines + 1);
        EXPECT_TRUE(gen.fHasUnsavedIds());
        EXPECT_TRUE(gen.fSaveFixedIds());
        EXPECT_FALSE(gen.fHasUnsavedIds());
    }
    EXPECT_EQ(StoredId(pObj, 2, nullptr), "150");
    EXPECT_EQ(StoredId(pObj, 3, "Header"), std::to_string(iHeader));
    EXPECT_EQ(StoredId(pObj, 19, "Quantity Edit"), std::to_string(iQuantity));
    {
        JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
        // Asked in the other order: the stored ids stay.
        EXPECT_EQ(gen.pkGetGenPnlElem(Find(gen, 19, "Quantity Edit"))->iGetId(), iQuantity);
        EXPECT_EQ(gen.pkGetGenPnlElem(Find(gen, 3, "Lines"))->iGetId(), iLines);
        EXPECT_EQ(gen.pkGetGenPnlElem(Find(gen, 3, "Header"))->iGetId(), iHeader);
        EXPECT_EQ(gen.pkGetRootView()->iGetId(), 150);
        EXPECT_FALSE(gen.fHasUnsavedIds()) << "nothing new to store";
    }
}

TEST_F(GenPnlTest, ANewElementTakesTheFirstFreeIdAfterTheStoredOnes)
{
    FixedIds(true);
    JnPnlObj* pObj = Panel("Growing Panel", [](JnPanel* p) { Add(p, 3, "Kept"); });
    ASSERT_NE(pObj, nullptr);
    int iKept = 0;
    {
        JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
        iKept = gen.pkGetGenPnlElem(Find(gen, 3, "Kept"))->iGetId();
    }
    JnPanel* pLayout = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    Add(pLayout, 3, "Added");
    ASSERT_TRUE(pLayout->fSave(6));
    pObj->DeleteDataInstance(1);
    JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
    const int iAdded = gen.pkGetGenPnlElem(Find(gen, 3, "Added"))->iGetId();
    EXPECT_EQ(gen.pkGetGenPnlElem(Find(gen, 3, "Kept"))->iGetId(), iKept);
    EXPECT_NE(iAdded, iKept);
    EXPECT_NE(iAdded, 150);
    EXPECT_GT(iAdded, 150);
}

// The control list in tab sequence: numbered 3, 1 and none give 1, 3, none; two without
// numbers keep their tree order; nothing under the defaults element is listed.
TEST_F(GenPnlTest, ControlsFollowTheirSequenceNumbersAndDefaultsAreSkipped)
{
    JnPnlObj* pObj = Panel("Sequence Panel", [](JnPanel* p) {
        for (const char* pszName : {"Three", "Plain A", "One", "Plain B"}) Add(p, 3, pszName);
    });
    ASSERT_NE(pObj, nullptr);
    // The numbers are given on the loaded layout, which the generation panel then shares.
    JnPanel* pShared = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pShared, nullptr);
    ASSERT_TRUE(FindIn(pShared, 3, "Three")->fSetPropertyValue(120, 3L));
    ASSERT_TRUE(FindIn(pShared, 3, "One")->fSetPropertyValue(120, 1L));
    JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
    ASSERT_EQ(gen.pkGetLayout(), pShared);
    std::vector<std::string> names = Names(gen.rkGetControls());
    // Numbered first by their numbers, the unnumbered after them in tree order.
    std::vector<std::string> ours;
    for (const std::string& s : names)
        if (s == "Three" || s == "One" || s == "Plain A" || s == "Plain B") ours.push_back(s);
    const std::vector<std::string> regions = Names(gen.rkGetRegions());
    EXPECT_EQ(ours, (std::vector<std::string>{"One", "Three", "Plain A", "Plain B"}));
    // Regions keep tree order.
    std::vector<std::string> ourRegions;
    for (const std::string& s : regions)
        if (s == "Three" || s == "One" || s == "Plain A" || s == "Plain B") ourRegions.push_back(s);
    EXPECT_EQ(ourRegions, (std::vector<std::string>{"Three", "Plain A", "One", "Plain B"}));
    // The defaults element's children (a region, a field, an edit, ...) are nowhere.
    for (JnPnlElem* p : gen.rkGetControls())
        for (JnPnlElem* q = p->pkGetParent(); q; q = q->pkGetParent()) EXPECT_NE(q->eGetType(), 21);
    pObj->DeleteDataInstance(0);
}

// State ids: from 0x3000, the same for the same pair, never a leaf menu item's id; the
// events and the regions found by name and variable.
TEST_F(GenPnlTest, StateIdsSkipMenuIdsAndEventsAreFoundByTheirExactText)
{
    JnPnlObj* pObj = Panel("State Panel", OrderLayout);
    ASSERT_NE(pObj, nullptr);
    JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
    ASSERT_NE(gen.pkGetLayout(), nullptr);
    // The leaf items under the menu bar are the menu ids, in menu order; a popup is not.
    std::vector<int> menuIds;
    for (const auto& pair : gen.rkGetMenuIds()) menuIds.push_back(pair.first);
    const int iFile = gen.pkGetGenPnlElem(Find(gen, 25, "File"))->iGetId();
    const int iOpen = gen.pkGetGenPnlElem(Find(gen, 25, "Open"))->iGetId();
    const int iClose = gen.pkGetGenPnlElem(Find(gen, 25, "Close"))->iGetId();
    const int iHelp = gen.pkGetGenPnlElem(Find(gen, 25, "Help"))->iGetId();
    EXPECT_EQ(menuIds, (std::vector<int>{iOpen, iClose, iHelp}));
    EXPECT_TRUE(gen.fIsMenuId(iOpen));
    EXPECT_FALSE(gen.fIsMenuId(iFile));

    JnGenPnlElem* pRoot = gen.pkGetRootView();
    JnGenPnlElem* pHeader = gen.pkGetGenPnlElem(Find(gen, 3, "Header"));
    EXPECT_EQ(gen.iGetControlStateId(pRoot, 1), 0x3000);
    EXPECT_EQ(gen.iGetControlStateId(pHeader, 1), 0x3001);
    EXPECT_EQ(gen.iGetControlStateId(pRoot, 2), 0x3002);
    EXPECT_EQ(gen.iGetControlStateId(pRoot, 1), 0x3000) << "the same pair, the same id";
    EXPECT_EQ(gen.iGetControlStateId(nullptr, 1), 0);

    // Events: exact text only.
    JnGenPnlElem* pSave = gen.pkFindEventElem("Save");
    ASSERT_NE(pSave, nullptr);
    EXPECT_EQ(pSave->pGetElement()->rkGetName(), "Save");
    EXPECT_EQ(gen.pkFindEventElem("save"), nullptr);
    EXPECT_EQ(gen.pkFindEventElem("Sav"), nullptr);
    EXPECT_EQ(gen.pkFindRegionOfVariable(nullptr), nullptr);
    EXPECT_FALSE(gen.fIsWindowType3());
}

TEST_F(GenPnlTest, StateIdsStepOverAMenuIdThatLiesInTheirRange)
{
    // Enough menu items that the ids reach 0x3000 is not possible; a menu item with a fixed
    // id of 0x3000 - 0x500 stands there instead.
    FixedIds(true);
    JnPnlObj* pObj = Panel("Menu Id Panel", [](JnPanel* p) {
        JnPnlElem* pPopup = Add(Add(p, 24), 25, "Popup");
        Add(pPopup, 25, "High")->fSetPropertyValue(327, std::to_string(0x3000 - 0x500).c_str());
    });
    ASSERT_NE(pObj, nullptr);
    JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
    ASSERT_NE(gen.pkGetLayout(), nullptr);
    EXPECT_TRUE(gen.fIsMenuId(0x3000));
    EXPECT_EQ(gen.iGetControlStateId(gen.pkGetRootView(), 1), 0x3001);
}

TEST_F(GenPnlTest, APanelObjectWithoutLayoutGivesEmptyLists)
{
    JnGenPnl gen(ModelObjects::Obj("Not A Panel", pk_TYPE_Entity), nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(gen.pkGetLayout(), nullptr);
    EXPECT_EQ(gen.pkGetRootView(), nullptr);
    EXPECT_TRUE(gen.rkGetControls().empty());
    EXPECT_FALSE(gen.fIsWindowType1());
    EXPECT_EQ(gen.pkFindEventElem("Save"), nullptr);
}

// A tool bar button refers to its menu item; under an MDI parent (window type 1) menu items
// take 0x1000 more.
TEST_F(GenPnlTest, ToolBarButtonsReferToMenuItemsAndMdiParentsShiftMenuIds)
{
    JnPnlObj* pObj = Panel("Frame Panel", [](JnPanel* p) {
        EXPECT_TRUE(p->fSetPropertyValue(38, 1L));
        JnPnlElem* pItem = Add(Add(Add(p, 24), 25, "Orders"), 25, "New");
        JnPnlElem* pBar = Add(p, 33, "Bar");
        Add(pBar, 42, "Gap");
        EXPECT_TRUE(Add(pBar, 34, "New Button")->SetIdProperty(39, pItem));
    });
    ASSERT_NE(pObj, nullptr);
    JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
    ASSERT_NE(gen.pkGetLayout(), nullptr);
    EXPECT_TRUE(gen.fIsWindowType1());
    EXPECT_FALSE(gen.fIsWindowType3());
    ASSERT_NE(gen.pkGetToolbarElem(), nullptr);
    EXPECT_EQ(gen.rkGetToolbarItems().size(), 2U);
    JnGenPnlElem* pNew = gen.pkGetGenPnlElem(Find(gen, 25, "New"));
    // Root 150, menu bar 151, "Orders" 152, "New" 153: both menu items shifted.
    EXPECT_EQ(pNew->iGetId(), 153 + 0x500 + 0x1000);
    JnGenPnlElem* pButton = gen.pkFindElemReferring(pNew);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->pGetElement()->rkGetName(), "New Button");
    EXPECT_EQ(gen.pkFindElemReferring(gen.pkGetRootView()), nullptr);
    EXPECT_EQ(gen.pkFindElemReferring(nullptr), nullptr);
}
