// The designer's dialogs run through the scripted modal service: naming a new element or
// choosing an existing region, key codes, event mappings, Add Field and the custom control
// event map.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/data/jntypestore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jninputdevice.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpnldlg.h"
#include "panel/win/jnwinutils.h"

#include "platform/rygui/ryframe.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/paneldesignerdlgs.h"
#include "resources/ids/ui/paneldialogs.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Builds a fresh panel for each test and opens real dialog objects on it, so that both what a
// dialog shows and what it leaves in the elements can be checked. A script is queued with
// ui.Dialog before its dialog opens, acts while the dialog is up and has to end it, as the test
// body goes on only after the dialog has closed. The body then reads the properties back from the
// elements. The helpers share m_pPanel, which SetUp creates and TearDown takes down through its
// object.
class DesignerDialogsTest : public StoreModelTest {
protected:
    // The base fixture comes first, as the lines below use its callbacks and its store. Devices
    // and object store are reset before the panel is made, so that nothing left by an earlier test
    // reaches it. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Customer Panel", pk_TYPE_Panel));
        ASSERT_NE(m_pObj, nullptr);
        m_pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->SetCurrentFilter(nullptr);
    }
    void TearDown() override
    {
        // m_pObj is null when SetUp stopped at its first ASSERT. The data instance has to go
        // before the object store is reset and the base fixture is torn down; m_pPanel must not be
        // used after this.
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // Makes an element of the numeric type, names it and hangs it under pParent, which may be the
    // panel or another element. The result of pkCreateElement is used unchecked, so eType has to
    // be a type the panel can make.
    JnPnlElem* Add(JnPnlElem* pParent, int eType, const char* pszName)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        // The name goes in twice: through SetName, and as property 5, which tests read back with
        // ReadText(5). Events() passes null, and then property 5 stays unset.
        if (pszName) p->fSetPropertyValue(5, pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    JnPnlElem* Events()
    {
        // An events element that is already there is reused, so calling this twice does not give
        // the panel a second one.
        JnPnlElem* p = m_pPanel->pkGetElementByType(14);
        return p ? p : Add(m_pPanel, 14, nullptr);
    }
    // A region of the panel over a variable of the model.
    JnPnlElem* Region(const char* pszVariable)
    {
        JnPnlElem* pRegion = Add(m_pPanel, 3, pszVariable);
        JnSvJnObj value;
        value.SetObj(NewObj(pszVariable, pk_TYPE_Variable));
        // Property 67 holds the region's variable. The first test reads the same property from a
        // region that the dialog itself has made.
        pRegion->fSetPropertyValue(67, &value, nullptr);
        return pRegion;
    }
    // Reads a numeric property, with -1 for a missing value. The key codes compared below are
    // positive, so an unset property cannot pass for one of them.
    static LONG Number(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        return pValue ? pValue->lGetValue() : -1;
    }
    // The running dialog as the user sees it.
    static void Picture(const char* pszName)
    {
        // There is an active modal widget only while a dialog is running, so this has to be called
        // from inside a script. A failed ASSERT leaves only this helper; the script that called it
        // goes on.
        QWidget* pWindow = QApplication::activeModalWidget();
        ASSERT_NE(pWindow, nullptr);
        EXPECT_TRUE(pWindow->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszName)));
    }

    TempDir m_dir;
    RyTopAppWindow m_window;
    JnPnlObj* m_pObj = nullptr;
    // Comes from m_pObj's data instance and is deleted with it, so tests use the pointer but do
    // not free it.
    JnPanel* m_pPanel = nullptr;
};

// A custom control file's events, as a reader of such files would give them.
class TestVbxReader : public IRyVbxPrp {
public:
    // The name and the file are only recorded, so that a test can check what the dialog handed to
    // its reader.
    void SetControlName(const char* pszName) override { strName = pszName; }
    void ProcessFile(const char* pszFile) override { strFile = pszFile; }
    RyString GetFirstEventName() override
    {
        // Starting again from index 0 lets one reader serve several dialogs, each walking the
        // whole list.
        m_i = 0;
        return GetNextEventName();
    }
    // An empty string marks the end of the list. With the three default names, the fourth call
    // returns it, and so do later calls until GetFirstEventName starts over.
    RyString GetNextEventName() override { return m_i < events.size() ? RyString(events[m_i++].c_str()) : RyString(); }
    std::string strName, strFile;
    std::vector<std::string> events{"Click", "DblClick", "Change"};

private:
    size_t m_i = 0;
};
} // namespace

TEST_F(DesignerDialogsTest, ANewRegionIsNamedOrAnExistingOneChosen)
{
    // The caption is built from the type's own name in the device table, so the test looks that
    // name up instead of assuming a wording.
    JnTypeInfo* pEntry = m_pPanel->pkGetDevice()->pkGetTypeInfo(TS_CONTROL, 3);
    ASSERT_NE(pEntry, nullptr);
    const std::string strType = pEntry->pszGetName();
    // Queued before the dialog runs, because the question comes up while the name is being
    // accepted. The model holds no variable called Customer yet.
    cb().yesNoAnswers.push_back(1); // create the variable
    ScriptedUi ui;
    // No region yet: the name edit even though existing regions are allowed.
    ui.Dialog(kDlgPnlCreateElementWithName, [&](RyDialogDriver& d) {
        EXPECT_TRUE(d.isVisible(kCtlPnlElementName));
        EXPECT_FALSE(d.isVisible(kCtlPnlExistingRegion));
        EXPECT_EQ(std::string(d.Caption().c_str()), "Create " + strType);
        Picture("dialog-create-region.png");
        d.Type(kCtlPnlElementName, "  Customer  ");
        // Button 1 is OK and button 2 is Cancel throughout these scripts.
        d.Press(1);
    });
    JnWinDlgPnlCreateElementWithName first(&m_window, m_pPanel, 3, 1);
    JnPnlElem* pMade = first.pkRun();
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(first.fCreated, 1);
    // pVariable points into the value that pValue owns, so pValue has to stay alive until the last
    // check on it.
    std::unique_ptr<JnStoreValue> pValue = pMade->ReadValue(67);
    auto* pVariable = dynamic_cast<JnSvJnObj*>(pValue.get());
    ASSERT_NE(pVariable, nullptr);
    ASSERT_NE(pVariable->pobjGetObj(), nullptr);
    EXPECT_STREQ(pVariable->pobjGetObj()->pszGetName(), "Customer") << "the name trimmed";
    // Zero pending scripts shows that the queued dialog really opened. Without this check, a
    // dialog that never came up would leave its script's expectations unrun and unnoticed.
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerDialogsTest, AnExistingRegionsVariableIsRefusedUnlessExistingRegionsAreAllowed)
{
    // The region and its variable are both called Customer, so the name typed below collides with
    // one that is in use.
    JnPnlElem* pRegion = Region("Customer");
    ScriptedUi ui;
    ui.Dialog(kDlgPnlCreateElementWithName, [](RyDialogDriver& d) {
        EXPECT_TRUE(d.isVisible(kCtlPnlElementName));
        d.Type(kCtlPnlElementName, "Customer");
        d.Press(1);
        EXPECT_FALSE(d.isEnded()) << "stays open for another try";
        // The refused OK left the dialog running, so the script has to cancel it for pkRun to
        // return.
        d.Press(2);
    });
    // The last argument decides whether existing regions may be chosen. With 0 the name edit is
    // shown although a region exists; with 1, further down, the list takes its place.
    JnWinDlgPnlCreateElementWithName refused(&m_window, m_pPanel, 3, 0);
    EXPECT_EQ(refused.pkRun(), nullptr);
    EXPECT_EQ(refused.fCreated, 0);
    EXPECT_TRUE(cb().HasMessage(kMsgPnlNameInvalidOrExists));

    const std::string strType = m_pPanel->pkGetDevice()->pkGetTypeInfo(TS_CONTROL, 3)->pszGetName();
    ui.Dialog(kDlgPnlCreateElementWithName, [&](RyDialogDriver& d) {
        EXPECT_FALSE(d.isVisible(kCtlPnlElementName));
        EXPECT_TRUE(d.isVisible(kCtlPnlExistingRegion));
        EXPECT_EQ(std::string(d.Caption().c_str()), "Select " + strType);
        EXPECT_EQ(d.Count(kCtlPnlExistingRegion), 1);
        d.Choose(kCtlPnlExistingRegion, "Customer");
        d.Press(1);
    });
    JnWinDlgPnlCreateElementWithName chosen(&m_window, m_pPanel, 3, 1);
    // The same pointer comes back, so choosing a region makes no second element for it.
    EXPECT_EQ(chosen.pkRun(), pRegion);
    // fCreated is 1 for a chosen region as well as for a new one. Read it as "the dialog yielded
    // an element", not as "an element was made".
    EXPECT_EQ(chosen.fCreated, 1);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerDialogsTest, OtherElementsAreNamedAndCancelLeavesNothing)
{
    ScriptedUi ui;
    ui.Dialog(kDlgPnlCreateElementWithName, [](RyDialogDriver& d) {
        d.Type(kCtlPnlElementName, "Save Order");
        d.Press(1);
    });
    // Type 13 is used here for a logical event. Unlike a region it needs no yes/no answer, so none
    // is queued.
    JnWinDlgPnlCreateElementWithName named(&m_window, m_pPanel, 13, 0);
    JnPnlElem* pEvent = named.pkRun();
    ASSERT_NE(pEvent, nullptr);
    EXPECT_EQ(pEvent->ReadText(5), "Save Order");
    EXPECT_EQ(named.fAccepted, 1);

    ui.Dialog(kDlgPnlCreateElementWithName, [](RyDialogDriver& d) {
        d.Type(kCtlPnlElementName, "Never");
        // Escape is tried here instead of button 2, and it has to cancel just the same: no
        // element, and both flags 0, even though a name had been typed.
        d.Escape();
    });
    JnWinDlgPnlCreateElementWithName cancelled(&m_window, m_pPanel, 13, 0);
    EXPECT_EQ(cancelled.pkRun(), nullptr);
    EXPECT_EQ(cancelled.fAccepted, 0);
    EXPECT_EQ(cancelled.fCreated, 0);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerDialogsTest, AKeyCodeShowsItsModifiersAndKeyAndIsSetOnEveryElement)
{
    JnPnlElem* pKey1 = Add(m_pPanel, 45, "Key1");
    JnPnlElem* pKey2 = Add(m_pPanel, 45, "Key2");
    // The definition is reached through pKey1, but it is not the test's own object, so any change
    // made to it has to be taken back at the end.
    JnPropDef* pDef = pKey1->pkGetPropertyDef(92);
    ASSERT_NE(pDef, nullptr);
    // The shipped table names no keys: a key type of the table's form with a few.
    JnPropTypeInfo* pShipped = pDef->pkGetPropertyTypeDef();
    JnTypeStore keyStore(7, new JnPropTypeInfo, "Property");
    // The entries stand in the order F1, A, B, which is not alphabetical, so finding "A" at index
    // 0 proves that the dialog sorts them.
    WriteFileBytes(m_dir.File("keys.tab"), "Property 92 \"Key\"\nType 20\nMode 2\nEnumeratedValue 112 \"F1\"\n"
                                           "EnumeratedValue 65 \"A\"\nEnumeratedValue 66 \"B\"\n;\n");
    JnFileDesc file;
    ASSERT_EQ(file.fOpen(m_dir.File("keys.tab").c_str(), "rb"), 1);
    ASSERT_EQ(keyStore.fLoad(file), 1);
    pDef->SetPropertyTypeDef(dynamic_cast<JnPropTypeInfo*>(keyStore.pkGetTypeInfo(92)));
    // Puts the shipped type back however the test ends, including through a failed ASSERT. It is
    // declared after keyStore and is therefore destroyed first, so pDef lets go of the store's
    // type before the store disappears.
    struct Restore {
        JnPropDef* pDef;
        JnPropTypeInfo* pType;
        ~Restore() { pDef->SetPropertyTypeDef(pType); }
    } restore{pDef, pShipped};
    // 0xC041 is 0x8000 for Ctrl, 0x4000 for Shift and 0x41 for the key A. Only the first element
    // gets a value, so that the later check on Key2 shows the dialog writing to both.
    ASSERT_TRUE(pKey1->fSetPropertyValue(92, 0xC041L));
    JnContainer<JnPnlElem> keys;
    keys.AddToTail(pKey1);
    keys.AddToTail(pKey2);
    std::string strKeyA;
    // The text for A is looked up by its number, 0x41 (65), so the script compares the selected
    // entry with what the table really says.
    for (const JnEnumEntry& e : pKey1->pkGetPropertyDef(92)->pkGetPropertyTypeDef()->rkGetEnumValues())
        if (e.lNumber == 0x41) strKeyA = e.pszText;
    ASSERT_FALSE(strKeyA.empty());

    ScriptedUi ui;
    ui.Dialog(kDlgPnlDefineKey, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Define Key Code");
        EXPECT_TRUE(d.isChecked(kCtlPnlKeyShift));
        EXPECT_TRUE(d.isChecked(kCtlPnlKeyCtrl));
        EXPECT_EQ(d.ItemText(kCtlPnlKeyList, d.CurrentIndex(kCtlPnlKeyList)), strKeyA.c_str());
        EXPECT_EQ(d.ItemText(kCtlPnlKeyList, 0), "A") << "sorted by name";
        Picture("dialog-define-key.png");
        d.Check(kCtlPnlKeyShift, 0);
        d.Press(1);
    });
    JnWinDlgPnlDefineKey dlg(&m_window, keys, 92, 1);
    dlg.Show();
    EXPECT_EQ(dlg.fAccepted, 1);
    // Clearing Shift takes 0x4000 from 0xC041, which leaves 0x8041: Ctrl and A are kept.
    EXPECT_EQ(Number(pKey1, 92), 0x8041);
    EXPECT_EQ(Number(pKey2, 92), 0x8041);

    // Without a value nothing is checked or chosen, and OK without a key stays open.
    ui.Dialog(kDlgPnlDefineKey, [](RyDialogDriver& d) {
        EXPECT_FALSE(d.isChecked(kCtlPnlKeyShift));
        EXPECT_FALSE(d.isChecked(kCtlPnlKeyCtrl));
        EXPECT_EQ(d.CurrentIndex(kCtlPnlKeyList), -1);
        d.Press(1);
        EXPECT_FALSE(d.isEnded());
        d.Press(2);
    });
    // With 0 as the last argument the dialog opens blank, although both elements hold 0x8041 by
    // now. The flag decides whether a value is shown, not the elements.
    JnWinDlgPnlDefineKey empty(&m_window, keys, 92, 0);
    empty.Show();
    EXPECT_EQ(empty.fAccepted, 0) << "an OK that did not end the dialog confirms nothing";
    EXPECT_EQ(Number(pKey2, 92), 0x8041);
    EXPECT_EQ(ui.Pending(), 0);

    // The key code device browses through the dialog, which sets the key on both elements; the
    // palette's apply that follows is told of them and stores nothing more.
    JnIndKeyCode device(nullptr, {pKey1, pKey2}, 92);
    ui.Dialog(kDlgPnlDefineKey, [](RyDialogDriver& d) {
        EXPECT_TRUE(d.isChecked(kCtlPnlKeyCtrl)) << "the value both share";
        d.Choose(kCtlPnlKeyList, "B");
        d.Check(kCtlPnlKeyCtrl, 0);
        d.Press(1);
    });
    ASSERT_EQ(device.fBrowse(), 1);
    // B is 66, or 0x42, and with Ctrl cleared no modifier bit is left, so the whole value is 0x42.
    EXPECT_EQ(Number(pKey1, 92), 0x42);
    EXPECT_EQ(Number(pKey2, 92), 0x42);
    JnIndResults results;
    ASSERT_EQ(device.fStore(&results), 1);
    // The results name both elements in the order the device was given them, although their values
    // were already set while browsing.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].pElem, pKey1);
    EXPECT_EQ(results[1].pElem, pKey2);
    EXPECT_EQ(Number(pKey1, 92), 0x42);
    // Cancelled, browsing answers 0 and changes nothing.
    ui.Dialog(kDlgPnlDefineKey, [](RyDialogDriver& d) { d.Press(2); });
    EXPECT_EQ(device.fBrowse(), 0);
    EXPECT_EQ(Number(pKey1, 92), 0x42);
    EXPECT_EQ(ui.Pending(), 0);
    keys.FlushElems();
}

TEST_F(DesignerDialogsTest, PhysicalEventsAreMappedToTheLogicalEventsOnOk)
{
    JnPnlElem* pEvents = Events();
    // Save Order is added before Close, so that the list order checked in the script can only come
    // from sorting.
    JnPnlElem* pSave = Add(pEvents, 13, "Save Order");
    Add(pEvents, 13, "Close");
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pButton = Add(pRegion, 5, "OK");
    // The shipped tables give a button no physical events: its entry here gets two.
    JnCtrlTypeInfo* pEntry = pButton->pkGetElementInfo();
    ASSERT_NE(pEntry, nullptr);
    for (const char* pszEvent : {"Clicked", "Double Clicked"}) {
        auto* pEvent = new JnCtrlTypeInfo;
        // Id 16 is also the type that the button's new child carries after OK, where the loop
        // below looks for it.
        pEvent->SetId(16);
        pEvent->SetName(pszEvent);
        pEntry->AddControlEvent(pEvent);
    }
    ScriptedUi ui;
    // Filled inside the script, as the first physical event is known only once the dialog has its
    // list. It is empty until Show has run.
    std::string strFirst;
    ui.Dialog(kDlgPnlEventMapping, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Event Mappings - OK");
        ASSERT_GT(d.Count(kCtlPnlPhysicalEvents), 0);
        EXPECT_EQ(d.CurrentIndex(kCtlPnlPhysicalEvents), 0);
        EXPECT_EQ(d.Count(kCtlPnlLogicalEvents), 2);
        EXPECT_EQ(d.ItemText(kCtlPnlLogicalEvents, 0), "Close") << "sorted by name";
        EXPECT_EQ(d.CurrentIndex(kCtlPnlLogicalEvents), -1) << "not mapped yet";
        strFirst = d.ItemText(kCtlPnlPhysicalEvents, 0).c_str();
        d.Choose(kCtlPnlLogicalEvents, "Save Order");
        Picture("dialog-event-mapping.png");
        d.Press(1);
    });
    JnWinDlgPnlEvent dlg(&m_window, pButton);
    dlg.Show();
    JnPnlElem* pMapped = nullptr;
    for (JnPnlElem* p : pButton->rkGetChildren())
        if (p->eGetType() == 16 && p->Name(PN_SIMPLE) == strFirst) pMapped = p;
    ASSERT_NE(pMapped, nullptr) << "a control event made for " << strFirst;
    EXPECT_EQ(pMapped->pkGetIdProperty(34), pSave);

    // Shown again, the mapping is there.
    ui.Dialog(kDlgPnlEventMapping, [](RyDialogDriver& d) {
        EXPECT_EQ(d.ItemText(kCtlPnlLogicalEvents, d.CurrentIndex(kCtlPnlLogicalEvents)), "Save Order");
        d.Press(2);
    });
    // A second dialog object has to rebuild its lists from the elements, so this shows that the
    // mapping was stored and not just remembered by the first dialog.
    JnWinDlgPnlEvent again(&m_window, pButton);
    again.Show();
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerDialogsTest, TheFieldListFollowsTheChosenView)
{
    JnObj* pEntity = NewObj("Customer", pk_TYPE_Entity);
    JnObj* pNumber = NewObj("Customer Number", pk_TYPE_Field);
    JnObj* pName = NewObj("Customer Name", pk_TYPE_Field);
    NewTrp(pEntity, pk_VERB_EntHasFld, pNumber);
    NewTrp(pEntity, pk_VERB_EntHasFld, pName);
    JnObj* pView = NewObj("Customer Details", pk_TYPE_View, pEntity);
    // Order gets no fields, and its view sorts ahead of Customer Details. The dialog therefore
    // starts on an empty field list, and the step from 0 to 2 entries can only come from choosing
    // the other view.
    NewObj("All Customers", pk_TYPE_View, NewObj("Order", pk_TYPE_Entity));
    ASSERT_NE(pView, nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Customer");
    ScriptedUi ui;
    ui.Dialog(kDlgPnlAddField, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Add Field");
        ASSERT_EQ(d.Count(kCtlPnlFieldView), 2);
        EXPECT_EQ(d.ItemText(kCtlPnlFieldView, 0), "All Customers") << "sorted";
        EXPECT_EQ(d.CurrentIndex(kCtlPnlFieldView), 0);
        EXPECT_EQ(d.Count(kCtlPnlFieldField), 0) << "a view of an entity without fields";
        d.Choose(kCtlPnlFieldView, "Customer Details");
        ASSERT_EQ(d.Count(kCtlPnlFieldField), 2);
        EXPECT_EQ(d.ItemText(kCtlPnlFieldField, 0), "Customer Name") << "sorted";
        d.Choose(kCtlPnlFieldField, "Customer Number");
        Picture("dialog-add-field.png");
        d.Press(1);
    });
    // The constructor runs the dialog: there is no Show call, and the result is ready on the next
    // line. The script must therefore be queued before this object is declared.
    JnWinDlgPnlGetField dlg(&m_window, pRegion);
    EXPECT_EQ(dlg.fAccepted, 1);
    EXPECT_EQ(dlg.pobjGetField(), pNumber);

    ui.Dialog(kDlgPnlAddField, [](RyDialogDriver& d) { d.Press(2); });
    JnWinDlgPnlGetField cancelled(&m_window, pRegion);
    // After a cancel the field is null, so a caller has to check it before use.
    EXPECT_EQ(cancelled.pobjGetField(), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerDialogsTest, TheCustomControlMappingTextHasNoTrailingBlank)
{
    JnPnlElem* pEvents = Events();
    Add(pEvents, 13, "Save Order");
    Add(pEvents, 13, "Close");
    JnPnlElem* pControl = Add(m_pPanel, 100, "Grid1");
    // Property 174 is the control's name and 173 its file. Both are handed to the reader, as the
    // checks after Show confirm.
    ASSERT_TRUE(pControl->fSetPropertyValue(174, "GRID"));
    ASSERT_TRUE(pControl->fSetPropertyValue(173, "GRID.VBX"));
    TestVbxReader reader;
    // The reader is a local object that the dialogs reach through a global setting, so the setting
    // must be cleared before this function returns.
    SetVbxPropertyReader(&reader);
    ScriptedUi ui;
    ui.Dialog(kDlgPnlEventMapping, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlPnlPhysicalEvents), 3);
        EXPECT_TRUE(d.isVisible(kCtlPnlCreateEvent));
        EXPECT_EQ(d.ItemText(kCtlPnlPhysicalEvents, 0), "Change");
        EXPECT_EQ(d.CurrentIndex(kCtlPnlLogicalEvents), -1) << "Change is not mapped";
        // "click" maps "Click" without regard to case; the last pair wins.
        d.Choose(kCtlPnlPhysicalEvents, "Click");
        EXPECT_EQ(d.ItemText(kCtlPnlLogicalEvents, d.CurrentIndex(kCtlPnlLogicalEvents)), "Save Order");
        d.Choose(kCtlPnlPhysicalEvents, "DblClick");
        d.Choose(kCtlPnlLogicalEvents, "Close");
        d.Press(1);
    });
    // The text names one event twice, in different case. The later pair wins, so Click starts on
    // "save order", which is matched to the Save Order element whatever its case.
    JnWinDlgPnlVBXEvtMap dlg(&m_window, pControl, "click=\"Close\" Click=\"save order\"");
    dlg.Show();
    EXPECT_EQ(reader.strName, "GRID");
    EXPECT_EQ(reader.strFile, "GRID.VBX");
    // The text is rebuilt with the reader's spelling of the event and the element's spelling of
    // its name. Unmapped Change is left out, and a single blank stands between pairs with none at
    // the end.
    EXPECT_EQ(pControl->ReadText(179), "Click=\"Save Order\" DblClick=\"Close\"");

    // Without the control's name the lists stay empty and no event can be made.
    JnPnlElem* pBare = Add(m_pPanel, 100, "Grid2");
    ui.Dialog(kDlgPnlEventMapping, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlPnlPhysicalEvents), 0);
        EXPECT_FALSE(d.isVisible(kCtlPnlCreateEvent));
        d.Press(2);
    });
    JnWinDlgPnlVBXEvtMap bare(&m_window, pBare, "");
    bare.Show();
    // Cleared only after the second dialog, so that an empty list there is due to the missing
    // control name and not to a missing reader.
    SetVbxPropertyReader(nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerDialogsTest, CreatingANamedElementOrAFieldRunsItsDialogAsOneStep)
{
    JnPnlElem* pEvents = Events();
    ScriptedUi ui;
    ui.Dialog(kDlgPnlCreateElementWithName, [](RyDialogDriver& d) {
        d.Type(kCtlPnlElementName, "Print Order");
        d.Press(1);
    });
    // Adding the events element may have left undo steps. Emptying the list first means that a
    // step found afterwards comes from the creation itself.
    m_pPanel->ClearUndoList();
    JnPnlElem* pEvent = pkCreateElementOfType(&m_window, 13, 1, pEvents, nullptr);
    ASSERT_NE(pEvent, nullptr);
    EXPECT_EQ(pEvent->pkGetParent(), pEvents);
    EXPECT_EQ(pEvent->ReadText(5), "Print Order");
    EXPECT_FALSE(m_pPanel->fIsUndoListEmpty()) << "one undo step";

    JnObj* pEntity = NewObj("Customer", pk_TYPE_Entity);
    JnObj* pName = NewObj("Customer Name", pk_TYPE_Field);
    NewTrp(pEntity, pk_VERB_EntHasFld, pName);
    NewObj("Customer Details", pk_TYPE_View, pEntity);
    JnPnlElem* pRegion = Region("Customer");
    ui.Dialog(kDlgPnlAddField, [](RyDialogDriver& d) {
        EXPECT_EQ(d.ItemText(kCtlPnlFieldField, d.CurrentIndex(kCtlPnlFieldField)), "Customer Name");
        d.Press(1);
    });
    // For type 23 the Add Field dialog opens instead of the name dialog. The only view and its
    // only field are already selected, so OK alone is enough.
    JnPnlElem* pField = pkCreateElementOfType(&m_window, 23, 1, pRegion, nullptr);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->pobjGetObj(), pName);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DesignerDialogsTest, SpinEventsAreOfferedOnlyForAnEditThatSpins)
{
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Order");
    JnPnlElem* pEdit = Add(pRegion, 37, "Quantity");
    JnCtrlTypeInfo* pEntry = pEdit->pkGetElementInfo();
    ASSERT_NE(pEntry, nullptr);
    for (const char* pszEvent : {"Changed", "Increment", "Decrement"}) {
        auto* pEvent = new JnCtrlTypeInfo;
        pEvent->SetId(16);
        pEvent->SetName(pszEvent);
        pEntry->AddControlEvent(pEvent);
    }
    ASSERT_TRUE(pEdit->fSetPropertyValue(61, 4L));
    ASSERT_TRUE(pEdit->fSetPropertyValue(130, 1L));
    // Properties 61 and 130 stay fixed while 131 varies: at 0 the dialog lists all three events,
    // at 1 only one.
    struct Case {
        LONG l131;
        int iEvents;
    } cases[] = {{0, 3}, {1, 1}};
    ScriptedUi ui;
    for (const Case& c : cases) {
        ASSERT_TRUE(pEdit->fSetPropertyValue(131, c.l131));
        ui.Dialog(kDlgPnlEventMapping, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlPnlPhysicalEvents), c.iEvents) << "131 = " << c.l131;
            d.Press(2);
        });
        // The dialog is built anew in each round, after property 131 is set, so its list reflects
        // the current value.
        JnWinDlgPnlEvent dlg(&m_window, pEdit);
        dlg.Show();
    }
    EXPECT_EQ(ui.Pending(), 0);
}
