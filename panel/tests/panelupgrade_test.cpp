// The upgrade of layouts stored below version 6, on layouts the layout writer stored in the
// older versions: the load for an upgrade, event names, the standard elements, grid fields and
// the control defaults table.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnwinprepass.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/adstore.h"
#include "resources/ids/panelupgrade.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
// Writes layouts in a chosen format version, drops the panel, and reads the stored bytes back
// through the designer's load, LoadForUpgrade or fUpgrade to see what each makes of them. The
// panel object m_pObj is shared by the helpers, and its data instance has to be deleted between
// steps, or the next step would work on the open panel instead of the stored layout. The program
// folder and the profile are redirected to temporary folders, so a test can supply its own control
// defaults table without touching the real ones.
class PanelUpgradeTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        // A program folder of the shipped tables, where a test may put a control defaults table.
        for (const auto& entry : std::filesystem::directory_iterator(RyGetProgramDir()))
            if (entry.path().extension() == ".tab")
                std::filesystem::copy_file(entry.path(), m_prog.File(entry.path().filename().string()));
        // Switched only after the copying, because the loop above takes its source folder from
        // RyGetProgramDir.
        RySetProgramDir(m_prog.path().c_str());
        RySetProfileFile(m_home.File("tarn.ini").c_str());
        // Set after the profile has been redirected, so the value is written to the temporary
        // file.
        SetDefault("Panel", "Upgrade Regions", 0);
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Order Panel", pk_TYPE_Panel));
        ASSERT_NE(m_pObj, nullptr);
    }
    void TearDown() override
    {
        m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        // Both redirections end while the folders still exist; the TempDir members are destroyed
        // only after TearDown.
        RySetProfileFile(nullptr);
        RySetProgramDir(nullptr);
        StoreModelTest::TearDown();
    }
    // A new layout of the panel object, to be filled and stored with Store.
    JnPanel* NewLayout(int iVersion)
    {
        JnPanel* pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
        EXPECT_NE(pPanel, nullptr);
        // The panel carries the old version while it is being filled; Store then passes the number
        // again to fSave, which writes the layout in that format.
        pPanel->SetFormatVersion(iVersion);
        return pPanel;
    }
    static JnPnlElem* Add(JnPanel* pPanel, JnPnlElem* pParent, PElemType eType, const char* pszName)
    {
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    void Store(JnPanel* pPanel, int iVersion)
    {
        ASSERT_TRUE(pPanel->fSave(iVersion));
        // Every panel and element pointer of this layout is dead from here on; the next instance
        // has to come from storage.
        m_pObj->DeleteDataInstance(1);
    }
    // Returns the stored layout byte for byte, so two calls can be compared to prove that nothing
    // was rewritten. A missing, empty or unreadable property gives an empty string.
    std::string Layout()
    {
        JnLargeProperty* pLayout = m_pObj->pkGetPanelLargeProperty(LP_PANEL);
        JnFileDesc file;
        if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
        std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
        EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
        return str;
    }
    // The stored layout read for an upgrade, for a look at its elements.
    JnPanel* ReadForUpgrade()
    {
        // The panel returned belongs to m_pObj and lasts until the next deletion. Calling this
        // helper therefore invalidates panels and elements a test still holds from before.
        m_pObj->DeleteDataInstance(1);
        JnPanel* pPanel = m_pObj->pkCreateDataInstance(0, PLM_DESIGN);
        EXPECT_NE(pPanel, nullptr);
        EXPECT_EQ(pPanel->LoadForUpgrade(), 1);
        return pPanel;
    }
    // Looks at direct children only and returns the first match, or null. The parent must not be
    // null, so nested calls rely on the outer element being there.
    static JnPnlElem* ChildOfType(JnPnlElem* pParent, PElemType eType)
    {
        for (JnPnlElem* p : pParent->rkGetChildren())
            if (p->eGetType() == eType) return p;
        return nullptr;
    }

    TempDir m_prog;
    TempDir m_home;
    JnPnlObj* m_pObj = nullptr;
};
} // namespace

TEST_F(PanelUpgradeTest, AnOlderLayoutIsReadOnlyForAnUpgradeAndThenNeedsOne)
{
    JnPanel* pPanel = NewLayout(5);
    Add(pPanel, pPanel, 3, "Orders")->fSetPropertyValue(5, "Open orders");
    Store(pPanel, 5);

    // The designer's load still refuses it.
    cb().messages.clear();
    // With 1 the layout is loaded as the instance is created. A refused layout still yields a
    // panel, and only its status (2) and the message tell that it was not read.
    JnPanel* pDesign = m_pObj->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pDesign, nullptr);
    EXPECT_EQ(pDesign->iGetStatus(), 2);
    EXPECT_TRUE(cb().HasMessage(kMsgDiagramNotUpgraded));

    cb().messages.clear();
    JnPanel* pOld = ReadForUpgrade();
    EXPECT_FALSE(cb().HasMessage(kMsgDiagramNotUpgraded));
    // Status 3 marks a panel read for an upgrade, as against 2 for the refused load above and 0
    // for an ordinary one.
    EXPECT_EQ(pOld->iGetStatus(), 3);
    EXPECT_EQ(pOld->iGetFormatVersion(), 5);
    EXPECT_TRUE(pOld->fNeedsUpgrade());
    ASSERT_NE(ChildOfType(pOld, 3), nullptr);
    EXPECT_EQ(ChildOfType(pOld, 3)->ReadText(5), "Open orders");
}

TEST_F(PanelUpgradeTest, ALayoutInTheCurrentFormatIsLeftAlone)
{
    JnPanel* pPanel = NewLayout(6);
    Add(pPanel, pPanel, 3, "Orders")->fSetPropertyValue(5, "Open orders");
    Store(pPanel, 6);
    const std::string strBefore = Layout();
    // Tries both the step to version 5 and the full upgrade (-1) on a layout already at 6.
    for (int iVersion : {5, -1}) {
        SCOPED_TRACE(iVersion);
        JnPanel* pNew = m_pObj->pkCreateDataInstance(0, PLM_DESIGN);
        EXPECT_FALSE(pNew->fNeedsUpgrade());
        // The return value is 1 for success even when there was nothing to do, so it cannot tell
        // whether a layout was changed; the stored bytes do that.
        EXPECT_EQ(pNew->fUpgrade(iVersion), 1);
        EXPECT_FALSE(pNew->fIsLoaded()) << "not even read";
        m_pObj->DeleteDataInstance(1);
        EXPECT_EQ(Layout(), strBefore);
    }
}

TEST_F(PanelUpgradeTest, TheStepToVersionFiveSavesALayoutBelowFiveInFormatFive)
{
    JnPanel* pPanel = NewLayout(4);
    JnPnlElem* pButton = Add(pPanel, pPanel, 5, "OK");
    pButton->fSetPropertyValue(5, "OK");
    Add(pPanel, pButton, 16, "Event")->fSetPropertyValue(34, "OK");
    Store(pPanel, 4);

    // The dialog has to exist before the upgrade runs: it is never passed to fUpgrade, yet its
    // count of upgraded properties goes up.
    JnWinUpgradePrepassDialog prepass;
    JnPanel* pOld = m_pObj->pkCreateDataInstance(0, PLM_DESIGN);
    EXPECT_EQ(pOld->fUpgrade(5), 1);
    EXPECT_EQ(prepass.lGetLPsUpgraded(), 1);
    // The version sits in two bytes at offset 4, low byte first, so 5 is stored as 5, 0. The
    // length 2 is given because a plain literal would end at the zero byte.
    EXPECT_EQ(Layout().substr(4, 2), std::string("\5\0", 2)) << "saved in format 5";
    // The shipped tables give a control event no text (5) of its own: its name stays.
    JnPnlElem* pEvent = ChildOfType(ChildOfType(pOld, 5), 16);
    ASSERT_NE(pEvent, nullptr);
    EXPECT_EQ(std::string(pEvent->rkGetName().c_str()), "Event");
    // This deletes the instance, so pOld and pEvent must not be used after it.
    EXPECT_EQ(ReadForUpgrade()->iGetFormatVersion(), 5);

    // At version 5 that step has nothing more to do.
    const std::string strFive = Layout();
    m_pObj->DeleteDataInstance(1);
    EXPECT_EQ(m_pObj->pkCreateDataInstance(0, PLM_DESIGN)->fUpgrade(5), 1);
    EXPECT_EQ(Layout(), strFive);
    // Still 1: a layout that needs no step is not counted a second time.
    EXPECT_EQ(prepass.lGetLPsUpgraded(), 1);
}

TEST_F(PanelUpgradeTest, AVersionFiveLayoutIsBroughtToVersionSixAndOpensAgain)
{
    JnPanel* pPanel = NewLayout(5);
    JnPnlElem* pGrid = Add(pPanel, pPanel, 3, "Lines");
    pGrid->fSetPropertyValue(45, 1L);
    pGrid->fSetPropertyValue(5, "Order lines");
    // Stored as an ordinary field (23) with a left label (39) and a top label (40). After the
    // upgrade the same field is looked for as type 47, with the top label's text under type 48.
    JnPnlElem* pQty = Add(pPanel, pGrid, 23, "Quantity");
    Add(pPanel, pQty, 39, "Left")->fSetPropertyValue(5, "Qty:");
    Add(pPanel, pQty, 40, "Top")->fSetPropertyValue(5, "Qty");
    JnPnlElem* pPlain = Add(pPanel, pPanel, 3, "Orders");
    pPlain->fSetPropertyValue(5, "Open orders");
    JnPnlElem* pNumber = Add(pPanel, pPlain, 23, "Number");
    // No value for property 32 is set on this label, unlike the other top label below, and that
    // alone decides which of the two survives.
    Add(pPanel, pNumber, 40, "Hidden top")->fSetPropertyValue(5, "No.");
    JnPnlElem* pName = Add(pPanel, pPlain, 23, "Name");
    JnPnlElem* pShown = Add(pPanel, pName, 40, "Shown top");
    pShown->fSetPropertyValue(5, "Name");
    pShown->fSetPropertyValue(32, 1L);
    JnPnlElem* pButton = Add(pPanel, pPanel, 5, "OK");
    pButton->fSetPropertyValue(5, "OK");
    // An event without an event reference goes; the panel's own event with one stays.
    Add(pPanel, pButton, 16, "Pressed")->fSetPropertyValue(40, 1L);
    JnPnlElem* pCancel = Add(pPanel, pPanel, 5, "Cancel");
    pCancel->fSetPropertyValue(5, "Cancel");
    // The reference in property 34 is what keeps this event; the one under OK has none and is
    // expected to go.
    ASSERT_TRUE(Add(pPanel, pCancel, 16, "Cancelled")->SetIdProperty(34, pCancel));
    Store(pPanel, 5);
    {
        // A check on the starting point: if the event were already lost in storing, its absence at
        // the end would prove nothing about the upgrade.
        JnPanel* pRead = ReadForUpgrade();
        ASSERT_NE(ChildOfType(pRead, 5), nullptr);
        ASSERT_NE(ChildOfType(ChildOfType(pRead, 5), 16), nullptr) << "stored before the upgrade";
        m_pObj->DeleteDataInstance(1);
    }

    JnPanel* pOld = m_pObj->pkCreateDataInstance(0, PLM_DESIGN);
    EXPECT_EQ(pOld->fUpgrade(-1), 1);
    EXPECT_EQ(Layout().substr(4, 2), std::string("\6\0", 2)) << "saved in format 6";
    m_pObj->DeleteDataInstance(1);

    // The designer's load reads it now.
    cb().messages.clear();
    JnPanel* pBack = m_pObj->pkCreateDataInstance(1, PLM_BASE);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->iGetStatus(), 0);
    EXPECT_FALSE(cb().HasMessage(kMsgDiagramNotUpgraded));
    EXPECT_FALSE(pBack->fNeedsUpgrade());
    // A second full upgrade on the finished layout succeeds without any work left.
    EXPECT_EQ(pBack->fUpgrade(-1), 1);

    // The standard elements a base panel lacked.
    EXPECT_NE(ChildOfType(pBack, 46), nullptr);
    if (JnPnlElem* pDefaults = ChildOfType(pBack, 21)) {
        for (PElemType eType : {47, 48, 25, 34, 38, 45}) EXPECT_NE(ChildOfType(pDefaults, eType), nullptr) << eType;
    }

    // The grid's field is a grid field with its heading, without its left label.
    JnPnlElem* pLines = nullptr;
    JnPnlElem* pOrders = nullptr;
    // A region with any other text lands in pOrders, which works because the layout was stored
    // with just these two regions. The loops for the fields and the buttons below sort their pairs
    // by name in the same way.
    for (JnPnlElem* p : pBack->rkGetChildren())
        if (p->eGetType() == 3) (p->ReadText(5) == "Order lines" ? pLines : pOrders) = p;
    ASSERT_TRUE(pLines && pOrders);
    JnPnlElem* pColumn = ChildOfType(pLines, 47);
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(std::string(pColumn->rkGetName().c_str()), "Quantity");
    EXPECT_EQ(ChildOfType(pColumn, 39), nullptr);
    ASSERT_NE(ChildOfType(pColumn, 48), nullptr);
    EXPECT_EQ(ChildOfType(pColumn, 48)->ReadText(5), "Qty");

    // In an ordinary region a top label stays only when shown.
    JnPnlElem* pBackNumber = nullptr;
    JnPnlElem* pBackName = nullptr;
    for (JnPnlElem* p : pOrders->rkGetChildren())
        if (p->eGetType() == 23) (std::string(p->rkGetName().c_str()) == "Number" ? pBackNumber : pBackName) = p;
    ASSERT_TRUE(pBackNumber && pBackName);
    EXPECT_EQ(ChildOfType(pBackNumber, 40), nullptr);
    ASSERT_NE(ChildOfType(pBackName, 40), nullptr);

    JnPnlElem* pBackOk = nullptr;
    JnPnlElem* pBackCancel = nullptr;
    for (JnPnlElem* p : pBack->rkGetChildren())
        if (p->eGetType() == 5) (std::string(p->rkGetName().c_str()) == "OK" ? pBackOk : pBackCancel) = p;
    ASSERT_TRUE(pBackOk && pBackCancel);
    EXPECT_EQ(ChildOfType(pBackOk, 16), nullptr);
    EXPECT_NE(ChildOfType(pBackCancel, 16), nullptr);
}

TEST_F(PanelUpgradeTest, OwnValuesThatRepeatTheControlDefaultsTableAreReset)
{
    struct Case {
        const char* pszName;
        const char* pszTable; // null: no table
        const char* pszCaption;
        bool fReset;
    };
    // The key ends at the first comma, so "Push Button/5,Save, then close" gives the value "Save,
    // then close". Line ends, with or without a carriage return, are not part of the value. Where
    // a key is repeated its first line wins: Save is compared with the caption Apply, which
    // differs, so the caption stays. The comparison minds upper and lower case.
    const Case cases[] = {
        {"equal to the table", "Push Button/5,Apply\r\n", "Apply", true},
        {"different from the table", "Push Button/5,Apply\r\n", "Save", false},
        {"the value keeps a second comma", "Push Button/5,Save, then close\n", "Save, then close", true},
        {"the first line of a key counts", "Push Button/5,Save\nPush Button/5,Apply\n", "Apply", false},
        {"a line without a comma", "Push Button/5\n", "Apply", false},
        {"a case that differs", "Push Button/5,apply\n", "Apply", false},
        {"no table", nullptr, "Apply", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string strTable = m_prog.File("RYPUP200.TAB");
        // Clears away the table of the round before; removing a file that does not exist is no
        // error, so the first round passes too.
        std::filesystem::remove(strTable);
        if (c.pszTable) WriteFileBytes(strTable, c.pszTable);
        m_pObj->DeleteDataInstance(1);
        JnPanel* pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
        JnPnlElem* pButton = Add(pPanel, pPanel, 5, "OK");
        pButton->fSetPropertyValue(5, c.pszCaption);
        // An inherited-only value is never touched: this one has no value of its own.
        JnPnlElem* pOther = Add(pPanel, pPanel, 5, "Other");
        EXPECT_EQ(pButton->ControlDefaultsKey(5), "Push Button/5");
        // The result tells whether a value was reset, not whether a table was found: a table that
        // does not match gives 0, just as no table does.
        EXPECT_EQ(pPanel->fCheckControlDefaults(), c.fReset ? 1 : 0);
        JnProperty* pOwn = pButton->pkGetProperty(5);
        // A reset may drop the property altogether or leave it without values, and both count.
        EXPECT_EQ(pOwn == nullptr || !pOwn->fHasValues(), c.fReset);
        // The check must not create a property on an element that merely inherits its text.
        EXPECT_EQ(pOther->pkGetProperty(5), nullptr);
        EXPECT_FALSE(pPanel->fGetFlag(JnPanel::kFlagBuilding));
    }
}

TEST_F(PanelUpgradeTest, TheKeysNameTheElementTypeAndTheDefaultsElement)
{
    JnPanel* pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
    JnPnlElem* pRegion = Add(pPanel, pPanel, 3, "Orders");
    // The key is the type's name and the property number; the element's own name, here Orders,
    // plays no part.
    EXPECT_EQ(pRegion->ControlDefaultsKey(67), "Region - /67");
    EXPECT_EQ(Add(pPanel, pRegion, 5, "OK")->ControlDefaultsKey(5), "Push Button/5");
    // A type without a name of its own is written with its number, so it still gets a distinct
    // key.
    EXPECT_EQ(Add(pPanel, pRegion, 6, "Odd")->ControlDefaultsKey(2), "Undefined 6/2");
    JnPnlElem* pDefaults = Add(pPanel, pPanel, 21, "Defaults");
    EXPECT_EQ(pDefaults->ControlDefaultsKey(5), "Control Defaults/5");
    // Under the defaults element the key gets that element's part in front, which keeps it apart
    // from the key of the same type elsewhere on the panel.
    EXPECT_EQ(Add(pPanel, pDefaults, 19, "Edit")->ControlDefaultsKey(12), "Control Defaults/Edit/12");
}

TEST_F(PanelUpgradeTest, AnUpgradeThatResetsValuesAsksForAReviewAndOneThatResetsNoneDoesNot)
{
    for (bool fTable : {true, false}) {
        SCOPED_TRACE(fTable ? "the table repeats the caption" : "no table");
        const std::string strTable = m_prog.File("RYPUP200.TAB");
        std::filesystem::remove(strTable);
        if (fTable) WriteFileBytes(strTable, "Push Button/5,Apply\r\n");
        JnPanel* pPanel = NewLayout(5);
        Add(pPanel, pPanel, 5, "Apply")->fSetPropertyValue(5, "Apply");
        Store(pPanel, 5);
        cb().messages.clear();
        // Both rounds succeed alike; only the message sets them apart.
        EXPECT_EQ(m_pObj->pkCreateDataInstance(0, PLM_DESIGN)->fUpgrade(-1), 1);
        // Compared with fTable itself, so the message must appear when a value was reset and must
        // be missing when none was.
        EXPECT_EQ(cb().HasMessage(kMsgPnlUpgradeReview), fTable);
        for (const RecordedMessage& m : cb().messages)
            if (m.iId == kMsgPnlUpgradeReview) {
                EXPECT_NE(m.strText.find("I-PNL-1610:Panel "), std::string::npos) << m.strText;
                EXPECT_NE(m.strText.find("Order Panel"), std::string::npos) << m.strText;
            }
        m_pObj->DeleteDataInstance(1);
    }
}

TEST_F(PanelUpgradeTest, ATableOfRandomBytesWithALongLineEndsTheReadingWithoutHarm)
{
    std::string strBytes = "Push Button/5,Apply\n";
    // A fixed seed and unsigned arithmetic, which wraps around by definition, give the same bytes
    // on every run.
    uint32_t uSeed = 12345;
    for (int i = 0; i < 4000; ++i) {
        uSeed = uSeed * 1103515245u + 12345u;
        const char c = static_cast<char>(uSeed >> 16);
        // A line end coming from the generator becomes a comma, so the only break in the random
        // part is the one at index 600. The text after it runs on for 3399 characters and, with
        // the 1000 added below, makes one line of 4399.
        strBytes += i == 600 ? '\n' : (c == '\n' ? ',' : c);
    }
    strBytes += std::string(1000, 'x') + "\nPush Button/5,Save\n";
    WriteFileBytes(m_prog.File("RYPUP200.TAB"), strBytes);
    JnPanel* pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
    JnPnlElem* pApply = Add(pPanel, pPanel, 5, "Apply");
    pApply->fSetPropertyValue(5, "Apply");
    JnPnlElem* pSave = Add(pPanel, pPanel, 5, "Save");
    pSave->fSetPropertyValue(5, "Save");
    pPanel->fCheckControlDefaults();
    // The first line counts; the reading ended before the line after the long one.
    EXPECT_TRUE(pApply->pkGetProperty(5) == nullptr || !pApply->pkGetProperty(5)->fHasValues());
    // Save must keep its property: the table's only line with that value stands after the long
    // one.
    ASSERT_NE(pSave->pkGetProperty(5), nullptr);
    EXPECT_TRUE(pSave->pkGetProperty(5)->fHasValues());
}
