// Element kinds that take their texts and widths from the model: field values, labels and
// headings, buttons, enumerated report controls and list controls.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/win/jnpnldevice.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/ryprogdir.h"

#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/panelelems.h"
#include "testsupport/model_fixture.h"
#include "testsupport/tempdir.h"
#include "testsupport/testcallbacks_impl.h"
#include "panel/main/rypaneldllcallbacks.h"
#include "panel/main/rypanelres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The application's end of the callback chain at the panel library's level, running a batch
// import from the command line.
class BatchImportCallbacks : public TestCallbacksOn<RyPanelDllCallbacks> {
public:
    void SetGenStatusErrorCounts(int, int) override {}
    int PositionAD(JnADFunction*, JnObj*, LONG) override { return 0; }
    void ShowTripleEditorObjects(JnTripleEditor*, JnContainer<JnObj>&, int) override {}
    // This answer is what sets the batch tests apart: while the object is installed in
    // app.pkCallbacks, a region's kind changes without the question and a band takes heights that
    // it otherwise refuses.
    int fIsBatchImport() override { return 1; }
};

// The explicit instantiation compiles every member of the template for this base, those no test
// calls included, so a callback that no longer fits the base fails the build here. It has to stand
// outside the unnamed namespace below.
template class TestCallbacksOn<RyPanelDllCallbacks>;

namespace {
// A field element showing the model field "Payment" on a panel, a report or a terminal panel.
class PanelKindsTest : public StoreModelTest {
protected:
    // The base fixture goes first because NewObj needs its model. Devices and the object store are
    // static, so they are reset before each test and nothing of an earlier one carries over.
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        m_pPayment = NewObj("Payment", pk_TYPE_Field);
    }
    void TearDown() override
    {
        // Panels go before the store, the devices and the model, because their elements refer to
        // model objects and use the panel's device. With another order they would be destroyed
        // after the things they point to.
        m_panels.clear();
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // The fixture owns the panel and hands out a plain pointer, which holds until m_panels is
    // cleared. Later calls may grow the vector, but that moves the owning pointers and not the
    // panels, so earlier results stay good.
    JnPanel* NewPanel(const char* pszName, JnObjType* pType = pk_TYPE_Panel, int iMode = 2)
    {
        m_panels.push_back(std::make_unique<JnPanel>(NewObj(pszName, pType)));
        // Mode 2 counts as the mode a new panel already has, so SetMode is called for another
        // value only; the tests pass 4 for terminal panels.
        if (iMode != 2) m_panels.back()->SetMode(iMode);
        return m_panels.back().get();
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        // A parent that answers no panel is taken to be the panel itself. The cast is unchecked,
        // so pass either a JnPanel or an element that already belongs to one.
        JnPanel* pPanel = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    // ASSERT_TRUE leaves only this helper, so after a refused value the test is marked failed but
    // its caller runs on.
    static void SetObj(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        ASSERT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr));
    }
    // A field element for the payment field in a region of the panel.
    JnPnlElem* NewField(JnPanel* pPanel)
    {
        // Each call makes a region of its own, so two fields made on one panel never share a
        // region.
        JnPnlElem* pField = Add(Add(pPanel, 3), 23);
        SetObj(pField, 4, m_pPayment);
        return pField;
    }
    JnObj* NewValue(const char* pszName, const char* pszShown = nullptr)
    {
        // Values are listed in the order they are linked, which is why the tests can name the
        // expected texts in the order of their NewValue calls.
        JnObj* pValue = NewObj(pszName, pk_TYPE_Value, m_pPayment);
        NewTrp(m_pPayment, pk_VERB_FldValueVal, pValue);
        // The shown name is an object apart from the value: with "Card" and "Credit card" the
        // value is still found as Card while its text reads "Credit card".
        if (pszShown) NewTrp(pValue, pk_VERB_ValNameNme, NewObj(pszShown, pk_TYPE_Name));
        return pValue;
    }
    // The text is the label object's own name. It is what an element shows until the label is
    // linked to a name object, whose name then goes first.
    JnObj* NewLabel(JnObj* pOf, JnVerb* pVerb, const char* pszText)
    {
        JnObj* pLabel = NewObj(pszText, pk_TYPE_Label);
        NewTrp(pOf, pVerb, pLabel);
        return pLabel;
    }
    // Gives the texts of the field values in child order. A value hidden by a re-synchronisation
    // is still a child but answers as deleted, so it is left out here while PeekHead can still
    // return it.
    static std::vector<std::string> Texts(JnPnlElem* pList)
    {
        std::vector<std::string> texts;
        for (JnPnlElem* p : pList->rkGetChildren())
            if (p->eGetType() == 38 && !p->fIsDeleted()) texts.push_back(p->ReadText(5));
        return texts;
    }
    // Reads a property as a number and gives -99 where the element has no value at all, so that
    // "none" can be told from a real 0.
    static LONG Long(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        return pValue ? pValue->lGetValue() : -99;
    }

    // Made anew for each test in SetUp; the fixture keeps only the pointer and never frees it.
    JnObj* m_pPayment = nullptr;
    // Owns the panels of a test. Some tests clear it early, when the devices under the panels are
    // about to be reset.
    std::vector<std::unique_ptr<JnPanel>> m_panels;
};

// Follows the text of a field value through its sources: the value's own name, a linked name, the
// label reached through the label verb, and last a text set on the element, which beats them all.
TEST_F(PanelKindsTest, AFieldValueShowsItsValuesLabelOrName)
{
    JnObj* pCash = NewValue("Cash");
    JnObj* pCard = NewValue("Card", "Credit card");
    JnPnlElem* pField = NewField(NewPanel("Order Panel"));
    ASSERT_TRUE(pField->fSetPropertyValue(107, LONG{0}));
    JnPnlElem* pList = Add(pField, 37);
    // The re-synchronisation gives the list one child per value of the model field. Cash has no
    // linked name and shows its own, Card shows the linked one.
    ASSERT_TRUE(pList->fReSync(1));
    EXPECT_EQ(Texts(pList), (std::vector<std::string>{"Cash", "Credit card"}));

    // Cash was linked first, so it is the head of the list; the next line makes sure of it before
    // the label is tied to that element.
    JnPnlElem* pCashValue = pList->rkGetChildren().PeekHead();
    ASSERT_EQ(pCashValue->pobjGetObj(), pCash);
    // Through the label verb the value's label; a verb without a target leaves the name.
    JnObj* pLabel = NewLabel(pCash, pk_VERB_ValLabelLbl, "Cash on delivery");
    // Gives the label a name that differs from its own, so the expected "Paid in cash" proves that
    // the linked name is read and not the label's "Cash on delivery".
    NewTrp(pLabel, pk_VERB_LblNameNme, NewObj("Paid in cash", pk_TYPE_Name));
    JnSvJnVerb verb;
    verb.SetVerb(pk_VERB_ValLabelLbl);
    // Both values get the verb, but only Cash has a label to reach. Card therefore covers the case
    // in which the verb leads nowhere.
    for (JnPnlElem* p : pList->rkGetChildren()) ASSERT_TRUE(p->fSetPropertyValue(33, &verb, nullptr));
    // The object behind the text is the label itself and not the name object that supplies the
    // words.
    EXPECT_EQ(pCashValue->pszGetDerivedTextJnObj(), pLabel);
    EXPECT_EQ(Texts(pList), (std::vector<std::string>{"Paid in cash", "Credit card"}));
    // A text of its own stands.
    ASSERT_TRUE(pCashValue->fSetPropertyValue(5, "Money"));
    EXPECT_EQ(pCashValue->ReadText(5), "Money");
    (void)pCard;
}

// Covers a value that the field also links through FldEmptyVal: it stays in the list as an element
// but is left out of the shown texts until property 7 is set on it.
TEST_F(PanelKindsTest, ASpecialValueIsHiddenUnlessShownOnPurpose)
{
    JnObj* pNone = NewValue("None");
    // None is already an ordinary value through NewValue; this second link is what makes it
    // special. Without it the list would show both values.
    ForceTrp(m_pPayment, pk_VERB_FldEmptyVal, pNone);
    NewValue("Cash");
    JnPnlElem* pField = NewField(NewPanel("Order Panel"));
    ASSERT_TRUE(pField->fSetPropertyValue(107, LONG{0}));
    JnPnlElem* pList = Add(pField, 37);
    ASSERT_TRUE(pList->fReSync(1));
    EXPECT_EQ(Texts(pList), (std::vector<std::string>{"Cash"}));
    // Shown by the user, it stays shown.
    JnPnlElem* pNoneValue = pList->rkGetChildren().PeekHead();
    ASSERT_EQ(pNoneValue->pobjGetObj(), pNone);
    // Setting property 7 on the element records the wish to show it. The re-synchronisation that
    // follows must respect that and not hide the value again.
    ASSERT_TRUE(pNoneValue->fSetPropertyValue(7, LONG{1}));
    ASSERT_TRUE(pList->fReSync(0));
    EXPECT_EQ(Texts(pList), (std::vector<std::string>{"None", "Cash"}));
}

// Checks labels and the heading from the model to the text: first without any label, then with one
// label added at a time, then with a changed verb and a text set by hand.
TEST_F(PanelKindsTest, LabelsAndHeadingsShowTheModelsLabels)
{
    JnPnlElem* pField = NewField(NewPanel("Order Panel"));
    struct Case {
        PElemType eType;
        JnVerb* pVerb;
        const char* pszLabel;
    };
    // The order matters, since the checks below use labels[0], labels[1] and labels[2] as left,
    // right and top.
    const Case cases[] = {
        {39, pk_VERB_FldLeftLbl, "Payment:"},
        {41, pk_VERB_FldRightLbl, "(cash or card)"},
        {40, pk_VERB_FldTopLbl, "How paid"},
    };
    std::vector<JnPnlElem*> labels;
    for (const Case& c : cases) labels.push_back(Add(pField, c.eType));
    // The heading gets no case of its own. It takes its text from the label that the last case
    // adds.
    JnPnlElem* pHeading = Add(pField, 48);
    // Without labels in the model each shows the field's name.
    for (JnPnlElem* p : labels) EXPECT_EQ(p->ReadText(5), "Payment");
    // The text falls back to the field's name, but the object behind the text does not: it is null
    // until a label exists, so callers must allow for null.
    EXPECT_EQ(labels[0]->pszGetDerivedTextJnObj(), nullptr) << "no fall back to the field";
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(cases[i].pszLabel);
        JnObj* pLabel = NewLabel(m_pPayment, cases[i].pVerb, cases[i].pszLabel);
        // The texts have been read before this label existed, so the store is flushed before it is
        // asked again; otherwise it could answer from what it already holds.
        JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
        EXPECT_EQ(labels[i]->pszGetDerivedTextJnObj(), pLabel);
        EXPECT_EQ(labels[i]->ReadText(5), cases[i].pszLabel);
    }
    EXPECT_EQ(pHeading->ReadText(5), "How paid") << "a heading shows the top label";
    // The panel answers for the store.
    EXPECT_EQ(JnPanel::pobjGetLeftLabel(m_pPayment), labels[0]->pszGetDerivedTextJnObj());
    // The panel's static getters must name the same label objects as the elements do, since both
    // are answers about one model field.
    EXPECT_EQ(JnPanel::pobjGetRightLabel(m_pPayment), labels[1]->pszGetDerivedTextJnObj());
    EXPECT_EQ(JnPanel::pobjGetTopLabel(m_pPayment), labels[2]->pszGetDerivedTextJnObj());
    // Nothing in this test links a length to the field, so 12 is the answer for a field without
    // one. A linked number replaces it, as the width test does with 4.
    EXPECT_EQ(JnPanel::iGetFieldLength(m_pPayment), 12);
    EXPECT_EQ(JnPanel::iGetControlKind(m_pPayment, 0), JN_CTRL_NONE);
    EXPECT_EQ(JnPnlElem::iGetFieldOccurs(m_pPayment), 0);
    // For a field without values the answer is an empty container and not null, so it can be asked
    // for its length directly.
    EXPECT_EQ(JnPnlElem::pGetFieldValues(m_pPayment)->iGetLength(), 0);
    EXPECT_EQ(JnPnlElem::pGetIncludedFields(m_pPayment)->iGetLength(), 0);
    // The label verb picks another label; a text of its own stands.
    JnSvJnVerb verb;
    verb.SetVerb(pk_VERB_FldRightLbl);
    // The verb decides which label is read, whatever the element's type: the element of type 39
    // now shows the right label.
    ASSERT_TRUE(labels[0]->fSetPropertyValue(33, &verb, nullptr));
    EXPECT_EQ(labels[0]->ReadText(5), "(cash or card)");
    ASSERT_TRUE(labels[2]->fSetPropertyValue(5, "Paid by"));
    EXPECT_EQ(labels[2]->ReadText(5), "Paid by");
    // A label of a field that shows no model field has no text.
    JnPnlElem* pBare = Add(Add(NewPanel("Other Panel"), 3), 23);
    // This field element is never given a model object, so there is no name to fall back to and
    // the text is empty rather than null.
    EXPECT_EQ(Add(pBare, 39)->ReadText(5), "");
}

// Property 65 selects where a button in a field takes its text from: "1" the field's text, "0" the
// first shown value, and "2" nothing. Outside a field the same property is read as plain text.
TEST_F(PanelKindsTest, AButtonsTextFollowsItsTextSource)
{
    NewValue("Cash");
    NewValue("Card");
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pField = NewField(pPanel);
    ASSERT_TRUE(pField->fSetPropertyValue(5, "Pay now"));
    JnPnlElem* pButton = Add(pField, 36);
    JnContainer<JnPnlElem> created;
    JnContainer<JnObj>* pValues = JnPnlObjStore::pkGetPnlObjStore()->pGetFieldValues(m_pPayment);
    // Each accepted value appends the element made for it to the container, so afterwards the head
    // is the button's value for Cash.
    for (JnObj* pValue : *pValues) ASSERT_TRUE(pButton->fAddObj(nullptr, pValue, created));
    ASSERT_EQ(created.iGetLength(), 2);
    // No source, no derived text.
    EXPECT_EQ(pButton->ReadText(5), "");
    ASSERT_TRUE(pButton->fSetPropertyValue(65, "1"));
    EXPECT_EQ(pButton->ReadText(5), "Pay now") << "the field's text";
    ASSERT_TRUE(pButton->fSetPropertyValue(65, "0"));
    EXPECT_EQ(pButton->ReadText(5), "Cash") << "the first shown value";
    // Property 32 set to 0 hides the Cash element without removing it. The button skips it and
    // takes the next shown value, Card.
    ASSERT_TRUE(created.PeekHead()->fSetPropertyValue(32, LONG{0}));
    EXPECT_EQ(pButton->ReadText(5), "Card");
    ASSERT_TRUE(pButton->fSetPropertyValue(65, "2"));
    EXPECT_EQ(pButton->ReadText(5), "");
    // Outside a field the text is the button text itself.
    JnPnlElem* pLoose = Add(pPanel, 36);
    // This button is a child of the panel and has no field to ask. A word is stored here where the
    // buttons of a field hold a digit.
    ASSERT_TRUE(pLoose->fSetPropertyValue(65, "Close"));
    EXPECT_EQ(pLoose->ReadText(5), "Close");
}

// Widths are derived when they are read, from the field's length, its usage and the lengths of its
// values, so one element answers differently as the model changes.
TEST_F(PanelKindsTest, WidthsInCharactersComeFromTheModelField)
{
    // The number is carried by the object's name, so "4" makes the field 4 characters long.
    ForceTrp(m_pPayment, pk_VERB_FldLengthNbr, NewObj("4", pk_TYPE_Number));
    NewValue("Cash");
    NewValue("Instalments");
    // On a report an edit is as wide as its field, widened by an enumerated field's values.
    JnPnlElem* pReportField = NewField(NewPanel("Order Report", pk_TYPE_Report));
    // The values exist already, but the field is not yet marked as enumerated, so they do not
    // count and the width is the field's length, 4.
    JnPnlElem* pReportEdit = Add(pReportField, 19);
    ASSERT_NE(dynamic_cast<JnPEEnumerated*>(pReportEdit), nullptr);
    EXPECT_EQ(Long(pReportEdit, 95), 4);
    ForceTrp(m_pPayment, pk_VERB_FldUsageSys, NewObj("Enumerated", pk_TYPE_System));
    // The width was read just before the usage was linked, so the store is flushed. The edit then
    // takes the larger of the two: 4 for the field against 11 for the longest value gives 11.
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    ASSERT_TRUE(JnPnlObjStore::pkGetPnlObjStore()->fIsEnumeratedField(m_pPayment));
    EXPECT_EQ(Long(pReportEdit, 95), 11) << "\"Instalments\"";
    // With no model field there is neither a length nor a value to measure, and the width is 1
    // rather than 0 or no value.
    EXPECT_EQ(Long(Add(Add(NewPanel("Other Report", pk_TYPE_Report), 3), 19), 95), 1) << "no field";

    // A combo box is as wide as its longest value; on a terminal panel the field's length.
    JnPnlElem* pField = NewField(NewPanel("Order Panel"));
    // Property 107 on the field is read when the list re-synchronises: 2 here turns into 1 in the
    // list's property 61, the style with which the width is derived from the values.
    ASSERT_TRUE(pField->fSetPropertyValue(107, LONG{2}));
    JnPnlElem* pCombo = Add(pField, 37);
    ASSERT_TRUE(pCombo->fReSync(1));
    ASSERT_EQ(Long(pCombo, 61), 1);
    EXPECT_EQ(Long(pCombo, 95), 11);
    JnPnlElem* pTerminalField = NewField(NewPanel("Order Screen", pk_TYPE_Panel, 4));
    // The model field is the same and its longest value still has 11 characters, yet the answer
    // stays at the length 4, because the panel is in mode 4.
    JnPnlElem* pTerminalList = Add(pTerminalField, 37);
    EXPECT_EQ(Long(pTerminalList, 95), 4);
}

// Covers two things taken from the model: the text of a check box, which is the field's left label
// or else its name, and the alignment and case found through system objects.
TEST_F(PanelKindsTest, ACheckBoxIsLabelledAndAlignedByItsField)
{
    JnPnlElem* pField = NewField(NewPanel("Order Panel"));
    ASSERT_TRUE(pField->fSetPropertyValue(107, LONG{1}));
    JnPnlElem* pCheck = Add(pField, 37);
    // The field's property 107 is 1, and the re-synchronisation turns that into style 3 of the
    // list control. The text rules below are checked on that style.
    ASSERT_TRUE(pCheck->fReSync(0));
    ASSERT_EQ(Long(pCheck, 61), 3);
    EXPECT_EQ(pCheck->ReadText(5), "Payment");
    NewLabel(m_pPayment, pk_VERB_FldLeftLbl, "Paid");
    // The text was read before the label was made, so the store has to be flushed before the new
    // label is sure to be seen.
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    EXPECT_EQ(pCheck->ReadText(5), "Paid");

    // Alignment and case by the model field's system objects, exact names only.
    EXPECT_EQ(Long(pCheck, 58), -99);
    JnPanel* pPanel = NewPanel("Other Panel");
    struct Case {
        int iPropId;
        JnVerb* pVerb;
        const char* pszName;
        LONG lValue;
    };
    // Names are compared exactly: "Right" gives 2, while "right" matches nothing and reads as -99,
    // the same as a field with no alignment at all.
    const Case cases[] = {
        {58, pk_VERB_FldAlignmentSys, "Right", 2},   {58, pk_VERB_FldAlignmentSys, "Center", 1},
        {58, pk_VERB_FldAlignmentSys, "right", -99}, {62, pk_VERB_FldCaseSys, "Upper", 2},
        {62, pk_VERB_FldCaseSys, "Lower", 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case has its own model field, numbered by i, so no field carries the system objects
        // of two cases.
        JnObj* pModel = NewObj(("Payment " + std::to_string(++i)).c_str(), pk_TYPE_Field);
        NewTrp(pModel, c.pVerb, NewObj(c.pszName, pk_TYPE_System));
        JnPnlElem* pField = Add(Add(pPanel, 3), 23);
        SetObj(pField, 4, pModel);
        JnPnlElem* pList = Add(pField, 37);
        EXPECT_EQ(Long(pList, c.iPropId), c.lValue);
        // The lower case name ends here, having no derived value to replace. For the others a
        // stored 0 has to win over the derived 1 or 2, which shows that 0 counts as a value and
        // not as unset.
        if (c.lValue < 0) continue;
        ASSERT_TRUE(pList->fSetPropertyValue(c.iPropId, LONG{0}));
        EXPECT_EQ(Long(pList, c.iPropId), 0) << "a value of its own stands";
    }
}

// An edit mask on the field locks the size of its list control on a terminal panel, and only the
// size. The order of steps matters, since the same call passes before the mask is set.
TEST_F(PanelKindsTest, ATerminalListControlOfAnEditedFieldKeepsItsSize)
{
    JnPanel* pScreen = NewPanel("Order Screen", pk_TYPE_Panel, 4);
    JnPnlElem* pField = NewField(pScreen);
    JnPnlElem* pList = Add(pField, 37);
    JnSvSize size;
    size.SetPair(10, 1);
    ASSERT_TRUE(pList->fSetPropertyValue(1, &size, nullptr)) << "no edit mask yet";
    SetObj(pField, 90, NewObj("Amount mask", pk_TYPE_Label));
    // The error is set back to 0 so that the one checked below can only come from the refused
    // call.
    pScreen->SetLastError(0);
    size.SetPair(12, 1);
    // The size differs from the stored one, 12 against 10, so this is a real change that is
    // refused.
    EXPECT_FALSE(pList->fUISetPropertyValue(1, &size));
    EXPECT_EQ(pScreen->iGetLastError(), kMsgPnlEditMaskNoEdit);
    EXPECT_TRUE(pList->fSetPropertyValue(61, LONG{2})) << "other properties pass";
    // On a Windows layout the size is free.
    JnPnlElem* pWinField = NewField(NewPanel("Order Panel"));
    SetObj(pWinField, 90, NewObj("Other mask", pk_TYPE_Label));
    JnPnlElem* pWinList = Add(pWinField, 37);
    // The same size that the terminal panel refused is taken here, although this field has a mask
    // too.
    EXPECT_TRUE(pWinList->fSetPropertyValue(1, &size, nullptr));
}

// Gives each style of a list control its context bit and checks that the region around it changes
// the answer: style 2 is bit 20 in an ordinary region and bit 23 in a grid.
TEST_F(PanelKindsTest, AListControlsContextIsTheBitOfItsStyle)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnPnlElem* pGrid = Add(pPanel, 3);
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
    struct Case {
        JnPnlElem* pParent;
        LONG lStyle;
        LONG lBit;
    };
    // In a grid several styles share a bit, 0 and 1 having 22 and 2 and 3 having 23, so the style
    // cannot be worked back from the context there. Directly on the panel, style 0 answers as in
    // an ordinary region.
    const Case cases[] = {
        {pRegion, 0, 18}, {pRegion, 1, 17}, {pRegion, 2, 20}, {pRegion, 3, 19}, {pRegion, 4, 16}, {pPanel, 0, 18},
        {pGrid, 0, 22},   {pGrid, 1, 22},   {pGrid, 2, 23},   {pGrid, 3, 23},   {pGrid, 4, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lStyle) + " bit " + std::to_string(c.lBit));
        JnPnlElem* pList = Add(c.pParent, 37);
        // The style is set after the control has been added, so the context is worked out from the
        // parent and the style at the time it is asked for.
        ASSERT_TRUE(pList->fSetPropertyValue(61, c.lStyle));
        EXPECT_EQ(pList->lGetContext(), 1L << c.lBit);
        EXPECT_EQ(pList->fIsClass(1), c.lStyle != 2);
    }
    // Spin and multi-line edits.
    JnPnlElem* pSpin = Add(pRegion, 37);
    ASSERT_TRUE(pSpin->fSetPropertyValue(61, LONG{4}));
    // Properties 130 and 131 refine style 4 and are checked one on top of the other: 130 alone
    // gives bit 25.
    ASSERT_TRUE(pSpin->fSetPropertyValue(130, LONG{1}));
    EXPECT_EQ(pSpin->lGetContext(), 1L << 25);
    // Property 130 is still set here, so bit 24 shows that 131 goes first when both are on.
    ASSERT_TRUE(pSpin->fSetPropertyValue(131, LONG{1}));
    EXPECT_EQ(pSpin->lGetContext(), 1L << 24);
}
} // namespace

namespace {
// A control inside a region answers its class's bits, with bits 4, 10 and 13 in ordinary
// regions and on reports, and none in grids and child panel sites of Windows panels; outside
// a region the type's own. A field value shown as a radio button keeps bits 0x04 and 0x10.
TEST_F(PanelKindsTest, AControlsContextFollowsTheRegionItLiesIn)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnPnlElem* pGrid = Add(pPanel, 3);
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
    JnPnlElem* pSite = Add(pPanel, 3);
    ASSERT_TRUE(pSite->fSetPropertyValue(45, LONG{2}));
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    // The band gets the same property 45 value as the grid, yet the case below expects the extra
    // bits: on a report that value does not take them away.
    JnPnlElem* pBand = Add(pReport, 3);
    ASSERT_TRUE(pBand->fSetPropertyValue(45, LONG{1}));
    // The qualified call skips the virtual override and gives the answer of the base class. It
    // serves as the expected value for a button that lies directly on the panel.
    const LONG lStatic = [&] {
        JnPnlElem* p = Add(pPanel, 5);
        return p->JnPnlElem::lGetContext();
    }();
    // 9232 is 16 + 1024 + 8192, the bits 4, 10 and 13. A label in a region is therefore 3 | 9232 =
    // 9235, and in a grid just 3.
    const struct {
        const char* pszCase;
        JnPnlElem* pParent;
        PElemType eType;
        LONG lContext;
    } cases[] = {
        {"a label in a region", pRegion, 39, 3 | 9232},
        {"a button in a region", pRegion, 5, 1 | 9232},
        {"a picture in a region", pRegion, 101, 1 | 9232},
        {"a label in a grid", pGrid, 39, 3},
        {"a button in a site", pSite, 5, 1},
        {"a label in a report's grid band", pBand, 39, 3 | 9232},
        {"a button on the panel", pPanel, 5, lStatic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        JnPnlElem* p = Add(c.pParent, c.eType);
        EXPECT_EQ(p->lGetContext(), c.lContext);
    }
    // The field values of a radio-button field in a region are buttons to the generator; those
    // of a combo box are not.
    NewValue("Cash");
    JnPnlElem* pField = NewField(pPanel);
    JnPnlElem* pList = Add(pField, 37);
    // One list takes both styles in turn, and the value is added after the style is set. The
    // second pass shows that the bits follow the list's present style.
    for (LONG lStyle : {LONG{2}, LONG{1}}) {
        SCOPED_TRACE(lStyle);
        ASSERT_TRUE(pList->fSetPropertyValue(61, lStyle));
        JnPnlElem* pValue = Add(pList, 38);
        // Both bits, 0x04 and 0x10, have to be set to count, hence the comparison with the whole
        // mask; a value with only one of them would not pass for style 2.
        EXPECT_EQ((pValue->lGetContext() & 0x14) == 0x14, lStyle == 2) << pValue->lGetContext();
    }
}

// A frame style writes the four margins of its region, and a child inside then counts its position
// from the region. Both effects are measured in the device's own units, not in fixed numbers.
TEST_F(PanelKindsTest, AFrameStyleGivesTheContainerItsMargins)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    ASSERT_TRUE(dynamic_cast<JnPELogicalControl*>(pRegion)->fSizesItself());
    JnPnlDevice* pDevice = pPanel->pkGetDevice();
    ASSERT_NE(pDevice, nullptr);
    const LONG g = pDevice->iGetGridSize();
    // The caption room is twice the region's font cell height, rounded up to the grid. It is
    // worked out from the device, so the test holds for whatever font the device uses.
    const LONG lCaption = pDevice->iSnapUp(2 * JnPnlDevice::iGetFontCellHeight(pRegion));
    // Without this the top margins of the frames with and without a caption could be equal, and
    // the loop below would prove nothing.
    ASSERT_GT(lCaption, g);
    struct Case {
        LONG lFrame;
        LONG lTop;
    };
    // Styles 0 and 1 leave room for a caption above the children.
    const Case cases[] = {{2, g}, {0, lCaption}, {1, lCaption}, {3, g}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lFrame);
        // All cases run on one region. Style 3 comes after the two captioned ones, so the top
        // margin has to fall back to the grid size and not keep the caption room.
        ASSERT_TRUE(pRegion->fUISetPropertyValue(59, c.lFrame, 1));
        EXPECT_EQ(Long(pRegion, 76), g);
        EXPECT_EQ(Long(pRegion, 77), g);
        EXPECT_EQ(Long(pRegion, 78), c.lTop);
        EXPECT_EQ(Long(pRegion, 79), g);
    }
    // A child of a self-sizing container is placed relative to it.
    auto* pLabel = dynamic_cast<JnPECtrl*>(Add(pRegion, 6));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_TRUE(pLabel->fIsRelative());
    // The same type of element directly on the panel is not relative: it is the parent that
    // decides and not the element.
    EXPECT_FALSE(dynamic_cast<JnPECtrl*>(Add(pPanel, 6))->fIsRelative());
    // Message 1 moves by the offset.
    JnSvPoint at;
    at.SetPair(20, 30);
    ASSERT_TRUE(pLabel->fSetPropertyValue(0, &at, nullptr));
    // The offset is subtracted: 20 - 5 gives 15, and 30 - (-10) gives 40. This is how a child can
    // hold its place on the panel when the corner of its container moves.
    LONG offset[2] = {5, -10};
    EXPECT_TRUE(pLabel->fMessage(1, pRegion, 0, offset));
    std::unique_ptr<JnStoreValue> pAt = pLabel->ReadValue(0);
    auto* pPair = dynamic_cast<JnSvPoint*>(pAt.get());
    ASSERT_NE(pPair, nullptr);
    EXPECT_EQ(pPair->GetPair().a, 15);
    EXPECT_EQ(pPair->GetPair().b, 40);
}
} // namespace

// ---- Regions and report bands
namespace {
class RegionTest : public PanelKindsTest {
protected:
    // Serves for positions and sizes alike, since both are stored as pairs. The result is nonzero
    // when the element accepted the value, and callers check it.
    static int SetPair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        JnSvSize value;
        value.SetPair(a, b);
        return p->fSetPropertyValue(iPropId, &value, nullptr);
    }
    // A static text of the size at the position.
    static JnPnlElem* AddText(JnPnlElem* pParent, LONG x, LONG y, LONG w, LONG h)
    {
        // The helper returns a value, so it uses EXPECT_TRUE: the ASSERT macros work only in
        // functions that return void.
        JnPnlElem* p = Add(pParent, 6);
        EXPECT_TRUE(SetPair(p, 0, x, y));
        EXPECT_TRUE(SetPair(p, 1, w, h));
        return p;
    }
};

// Limits the height of a band from both sides: not below the bottom of its children, and not
// beyond the page together with the other shown bands.
TEST_F(RegionTest, ABandHoldsItsChildrenAndFitsThePage)
{
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    JnPnlElem* pBand = Add(pReport, 3);
    ASSERT_NE(dynamic_cast<JnRptRegion*>(pBand), nullptr);
    // The text starts at 300 and is 200 high, so its bottom edge at 500 is the least height the
    // band can have.
    AddText(pBand, 0, 300, 900, 200);
    struct Case {
        LONG lHeight;
        int iMsgId;
    };
    // Each limit is tried on both sides: 500 fits and 499 does not; 29000 * 15 = 435000 fits, and
    // 15 more, one pixel, does not.
    const Case cases[] = {
        {500, 0},
        {499, kMsgRptPropBelowMinimum},
        {0, kMsgRptPropBelowMinimum},
        // 29,000 pixels at 15 twips each is the page.
        {29000 * 15, 0},
        {29000 * 15 + 15, kMsgRptRegionsOffCanvas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lHeight);
        pReport->SetLastError(0);
        // The result and the error must agree: an accepted height leaves the error at 0, so no
        // message may be left behind by a successful call.
        EXPECT_EQ(pBand->fUISetPropertyValue(73, c.lHeight, 1), c.iMsgId == 0);
        EXPECT_EQ(pReport->iGetLastError(), c.iMsgId);
    }
    // The other shown bands count, each with its spacing.
    ASSERT_TRUE(pBand->fUISetPropertyValue(73, LONG{15000}, 1));
    JnPnlElem* pFooter = Add(pReport, 3);
    pReport->SetLastError(0);
    // The two heights alone would fill the page exactly, 15000 + 420000 = 435000. The refusal
    // therefore comes from the spacing that each shown band adds.
    EXPECT_FALSE(pFooter->fUISetPropertyValue(73, LONG{29000 * 15 - 15000}, 1));
    EXPECT_EQ(pReport->iGetLastError(), kMsgRptRegionsOffCanvas);
    ASSERT_TRUE(pBand->fSetPropertyValue(32, LONG{0}));
    EXPECT_TRUE(pFooter->fUISetPropertyValue(73, LONG{29000 * 15 - 15000}, 1)) << "a hidden band takes no room";
    // A band keeps its place.
    JnSvPoint at;
    at.SetPair(0, 10);
    pReport->SetLastError(0);
    // The position of a band cannot be set even through the plain setter, and the error tells this
    // apart from a value that is out of range.
    EXPECT_FALSE(pFooter->fSetPropertyValue(0, &at, nullptr));
    EXPECT_EQ(pReport->iGetLastError(), kMsgPnlPropCannotModify);
}

// Setting the print mode on the band goes down to its fields, which show or hide their labels and
// edits. The last part sends a field the label mode directly and leaves the band out.
TEST_F(RegionTest, ThePrintModeShowsTheLabelsOrTheDataOfABandsFields)
{
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    JnPnlElem* pBand = Add(pReport, 3);
    JnPnlElem* pField = Add(pBand, 23);
    JnPnlElem* pLabel = Add(pField, 39);
    JnPnlElem* pEdit = Add(pField, 19);
    ASSERT_TRUE(pEdit->fIsClass(3));
    ASSERT_TRUE(pLabel->fIsClass(12));
    struct Case {
        LONG lMode;
        LONG lLabel;
        LONG lEdit;
        LONG lLabelMode;
    };
    // Modes 1 and 3 look alike on these two elements and differ only in the label mode. Where the
    // edit is hidden the label mode contains 32: 39 is 32 + 7 and 36 is 32 + 4, while 0 and 7
    // leave the edit shown.
    const Case cases[] = {{1, 1, 0, 39}, {4, 0, 1, 0}, {0, 1, 1, 7}, {3, 1, 0, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lMode);
        ASSERT_TRUE(pBand->fUISetPropertyValue(153, c.lMode, 1));
        EXPECT_EQ(Long(pLabel, 32), c.lLabel);
        EXPECT_EQ(Long(pEdit, 32), c.lEdit);
        EXPECT_EQ(dynamic_cast<JnRptRegion*>(pBand)->lGetLabelMode(), c.lLabelMode);
    }
    // The label mode a field takes: leading and trailing labels, the edit hidden.
    JnPnlElem* pTrailing = Add(pField, 41);
    // The value is 34 and holds the 32 that hides the edit. Its other bit shows the trailing label
    // and not the leading one, so pLabel, visible after the last case, has to go.
    LONG lMode = 2 | 32;
    ASSERT_TRUE(pField->fMessage(4, pBand, 0, &lMode));
    EXPECT_EQ(Long(pLabel, 32), 0);
    EXPECT_EQ(Long(pTrailing, 32), 1);
    EXPECT_EQ(Long(pEdit, 32), 0);
}

// Changing the kind of a region that has children asks the user first. The test scripts one answer
// per question, and anything asked beyond the script ends up in failures.
TEST_F(RegionTest, ARegionKindChangeIsAskedFirst)
{
    std::vector<std::string> failures;
    RyScriptedModalService modal([&](const std::string& s) { failures.push_back(s); });
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    AddText(pRegion, 4, 4, 40, 13);
    // Kept so that the refused change can be shown to have left the children alone.
    const size_t nChildren = pRegion->rkGetChildren().iGetLength();
    // No refuses without an error and leaves the region as it was.
    modal.Message("Changing the region type", IDNO);
    // A stale error is planted on purpose: the refusal has to clear it, because a user's No is not
    // an error to report.
    pPanel->SetLastError(kMsgPnlPropInvalidValue);
    EXPECT_FALSE(pRegion->fUISetPropertyValue(45, LONG{1}, 1));
    EXPECT_EQ(pPanel->iGetLastError(), 0);
    EXPECT_EQ(Long(pRegion, 45), 0);
    EXPECT_EQ(pRegion->rkGetChildren().iGetLength(), nChildren);
    // Yes changes it; the same kind asks nothing.
    modal.Message("Changing the region type", IDYES);
    EXPECT_TRUE(pRegion->fUISetPropertyValue(45, LONG{2}, 1));
    // No answer is scripted for this call, so a question about an unchanged kind would show up in
    // failures at the end.
    EXPECT_TRUE(pRegion->fSetPropertyValue(45, LONG{2}));
    // A child panel site keeps frame style 2.
    pPanel->SetLastError(kMsgPnlPropInvalidValue);
    // Another silent refusal: the planted error has to be cleared although the frame style is not
    // taken.
    EXPECT_FALSE(pRegion->fSetPropertyValue(59, LONG{1}));
    EXPECT_EQ(pPanel->iGetLastError(), 0);
    EXPECT_TRUE(pRegion->fSetPropertyValue(59, LONG{2}));
    // failures.front() is reached only when the check fails, and then the vector is not empty, so
    // the call is valid.
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// Positions inside the region (101) take its heading height; positions on the panel (29) add
// up through relative containers to the panel, below the headings only where 101 is read so
// (a terminal control inside a grid field).
TEST_F(RegionTest, PositionsInsideTheRegionAndOnThePanel)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    ASSERT_TRUE(SetPair(pRegion, 0, 5, 6));
    ASSERT_TRUE(pRegion->fSetTemporaryPropertyValue(228, 12));
    // The expected values use the heading height as read back and not the 12 that was written, so
    // they hold even if the property gives another number.
    const LONG h = Long(pRegion, 228);
    JnPnlElem* pField = Add(pRegion, 23);
    ASSERT_TRUE(SetPair(pField, 0, 10, 20));
    JnPnlElem* pLabel = Add(pField, 39);
    ASSERT_TRUE(SetPair(pLabel, 0, 2, 3));
    JnPnlElem* pLoose = AddText(pPanel, 40, 50, 10, 10);
    JnPnlElem* pUnplaced = Add(pRegion, 6);
    // The derived value as the property sheet shows it.
    auto pair = [](JnPnlElem* p, int iPropId) {
        std::string str;
        return p->fCopyDerivedPropertyValue(iPropId, JnPropDest{&str, nullptr}) ? str : std::string("none");
    };
    auto at = [](LONG x, LONG y) { return std::to_string(x) + "," + std::to_string(y); };
    // Worked out for the label: on the panel it is 2 + 10 + 5 = 17 and 3 + 20 + 6 = 29, adding its
    // field and its region. Inside the region it is 2 and 3 + h, its own offset below the headings
    // without the field's.
    const struct {
        const char* pszCase;
        JnPnlElem* pElem;
        int iPropId;
        std::string strAt;
    } cases[] = {
        {"a field inside its region", pField, 101, at(10, 20 + h)},
        {"a field on the panel", pField, 29, at(10 + 5, 20 + 6)},
        {"its label inside the region", pLabel, 101, at(2, 3 + h)},
        {"its label on the panel", pLabel, 29, at(2 + 10 + 5, 3 + 20 + 6)},
        {"a text on the panel", pLoose, 101, at(40, 50)},
        {"a text's own position", pLoose, 29, at(40, 50)},
        {"no position", pUnplaced, 29, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(pair(c.pElem, c.iPropId), c.strAt) << c.pszCase;
}

// A batch import asks no question about a region kind change and checks no band limits.
TEST_F(RegionTest, ABatchImportAsksNothingAndSkipsTheBandLimits)
{
    // No message is scripted, so a question asked during the batch import would be recorded here
    // and fail the last check.
    std::vector<std::string> failures;
    RyScriptedModalService modal([&](const std::string& s) { failures.push_back(s); });
    BatchImportCallbacks batch;
    RyRepositoryDllCallbacks* pSaved = app.pkCallbacks;
    // From here until the callbacks are put back, the application points to a local object. Only
    // EXPECT checks may stand in between, because a failed ASSERT would return and leave the
    // pointer to an object that is gone.
    app.pkCallbacks = &batch;
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    AddText(pRegion, 4, 4, 40, 13);
    EXPECT_TRUE(pRegion->fUISetPropertyValue(45, LONG{1}, 1)) << "accepted without the question";
    EXPECT_EQ(Long(pRegion, 45), 1);
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    JnPnlElem* pBand = Add(pReport, 3);
    AddText(pBand, 0, 300, 900, 200);
    // These heights are one step outside either limit for the same text: 499 is below its bottom
    // edge at 500, and 435015 is 15 over the page. Without the batch import both are refused.
    for (LONG lHeight : {LONG{499}, LONG{29000 * 15 + 15}}) {
        SCOPED_TRACE(lHeight);
        pReport->SetLastError(0);
        EXPECT_TRUE(pBand->fUISetPropertyValue(73, lHeight, 1));
        EXPECT_EQ(pReport->iGetLastError(), 0);
    }
    // Has to run before batch goes out of scope, and before TearDown uses the application again.
    app.pkCallbacks = pSaved;
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// Tries the edges of what a region on a terminal panel accepts. A refused value leaves its error
// on the panel and not on the region, so the panel is the one that is asked.
TEST_F(RegionTest, CountsAndPositionsARegionRefuses)
{
    JnPanel* pScreen = NewPanel("Order Screen", pk_TYPE_Panel, 4);
    JnPnlElem* pRegion = Add(pScreen, 3);
    struct Case {
        int iPropId;
        LONG lValue;
        bool fTaken;
    };
    // Property 229 is good up to 9999, and property 71 takes 0 but nothing negative.
    const Case cases[] = {{229, 9999, true}, {229, 10000, false}, {71, -1, false}, {71, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iPropId) + " " + std::to_string(c.lValue));
        pScreen->SetLastError(0);
        EXPECT_EQ(pRegion->fSetPropertyValue(c.iPropId, c.lValue) != 0, c.fTaken);
        EXPECT_EQ(pScreen->iGetLastError(), c.fTaken ? 0 : kMsgPnlPropInvalidValue);
    }
    // The screen's corner is no place for a region.
    pScreen->SetLastError(0);
    // The position is given as text, in the way a user enters it. "0,0" is refused and "1,1" is
    // accepted.
    EXPECT_FALSE(pRegion->fUISetPropertyValue(0, "0,0", 1));
    EXPECT_EQ(pScreen->iGetLastError(), kMsgPnlPropInvalidPosition);
    EXPECT_TRUE(pRegion->fUISetPropertyValue(0, "1,1", 1));
}

// The height of a subfile is derived on reading from its child, its heading height and properties
// 229 and 206, so the test changes one of them and reads the size again.
TEST_F(RegionTest, ASubfileRepeatsItsRowsBelowItsHeadings)
{
    JnPanel* pScreen = NewPanel("Order Screen", pk_TYPE_Panel, 4);
    JnPnlElem* pRegion = Add(pScreen, 3);
    ASSERT_TRUE(pRegion->fSetPropertyValue(45, LONG{1})) << "an empty region has nothing to lose";
    // The four margins are set to 0 so that they add nothing to the height that is checked.
    for (int iMargin = 76; iMargin <= 79; ++iMargin) ASSERT_TRUE(pRegion->fSetPropertyValue(iMargin, LONG{0}));
    AddText(pRegion, 0, 0, 10, 5);
    ASSERT_TRUE(pRegion->fSetTemporaryPropertyValue(228, 1));
    ASSERT_TRUE(pRegion->fSetPropertyValue(229, LONG{4}));
    ASSERT_TRUE(pRegion->fSetPropertyValue(206, LONG{0}));
    std::unique_ptr<JnStoreValue> pSize = pRegion->ReadValue(1);
    auto* pPair = dynamic_cast<JnSvPoint*>(pSize.get());
    ASSERT_NE(pPair, nullptr);
    EXPECT_EQ(pPair->GetPair().b, 18);
    // Only this property changes between the two readings, so the difference of one, 18 against
    // 17, is its doing.
    ASSERT_TRUE(pRegion->fSetPropertyValue(206, LONG{1}));
    // The assignment frees the first value, so pPair has to be taken again from the new one before
    // it is used.
    pSize = pRegion->ReadValue(1);
    pPair = dynamic_cast<JnSvPoint*>(pSize.get());
    ASSERT_NE(pPair, nullptr);
    EXPECT_EQ(pPair->GetPair().b, 17);
}
} // namespace

// ---- Fields made for model fields
namespace {
class FieldTest : public PanelKindsTest {
protected:
    // Lists the types of all the children in order, hidden and deleted ones included. Texts, by
    // contrast, skips what is deleted.
    static std::vector<PElemType> Kinds(JnPnlElem* p)
    {
        std::vector<PElemType> kinds;
        for (JnPnlElem* pChild : p->rkGetChildren()) kinds.push_back(pChild->eGetType());
        return kinds;
    }
    static std::string Name(JnPnlElem* p)
    {
        // The name may lie in this local buffer, so it is copied into the returned string before
        // the buffer goes. A null name becomes an empty string.
        char sz[256] = {};
        const char* psz = p->pszGetName(sz, 0);
        return psz ? psz : "";
    }
};

// One call, pkCreateField, makes a different set of children for each place and each control kind.
// The table pins down the type of the field, the order of its children and the resulting property
// 107.
TEST_F(FieldTest, AFieldIsMadeWithTheChildrenItsPlaceAndKindAsk)
{
    NewLabel(m_pPayment, pk_VERB_FldRightLbl, "(cash or card)");
    JnObj* pKind = NewObj("Radio", pk_TYPE_System);
    JnObj* pRadio = NewObj("Delivery", pk_TYPE_Field);
    // The control kind comes from a system object, here named "Radio". Payment has none and is
    // made as a text field.
    NewTrp(pRadio, pk_VERB_FldControlSys, pKind);
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPanel* pScreen = NewPanel("Order Screen", pk_TYPE_Panel, 4);
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnPnlElem* pGrid = Add(pPanel, 3);
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
    struct Case {
        const char* pszWhere;
        JnPnlElem* pParent;
        JnObj* pModel;
        PElemType eType;
        std::vector<PElemType> children;
        LONG lKind;
    };
    // The order counts: the text field and the radio field go into the same region, and the checks
    // after the loop take its head to be the text field. The radio field itself ends as 0 in a
    // region, 2 in a grid and 4 on a terminal panel.
    const Case cases[] = {
        // A text field: its labels and a list control shown as an edit.
        {"region", pRegion, m_pPayment, 23, {39, 41, 37}, 3},
        {"grid", pGrid, m_pPayment, 47, {48, 37}, 3},
        // Radio buttons: a box of values, no labels; in a grid a combo box.
        {"radio region", pRegion, pRadio, 23, {37}, 0},
        {"radio grid", pGrid, pRadio, 47, {48, 37}, 2},
        {"radio terminal", Add(pScreen, 3), pRadio, 23, {37, 39}, 4},
        {"report", Add(pReport, 3), m_pPayment, 23, {39, 41, 40, 19}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        // The call also puts the new field into its parent, so nothing has to be added afterwards.
        JnPnlElem* pField = JnPEField::pkCreateField(c.pParent, c.pModel);
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(pField->eGetType(), c.eType);
        EXPECT_EQ(Kinds(pField), c.children);
        EXPECT_EQ(Long(pField, 107), c.lKind);
        EXPECT_EQ(dynamic_cast<JnPEField*>(pField)->pobjGetField(), c.pModel);
    }
    // A text field's list control shows an edit; the report's top label waits for a grid.
    JnPnlElem* pText = pRegion->rkGetChildren().PeekHead();
    // The list control is the last child and the left label the first, as the table gives them, so
    // tail and head reach them without a search by type.
    EXPECT_EQ(Long(pText->rkGetChildren().PeekTail(), 61), 4);
    EXPECT_EQ(Long(pText->rkGetChildren().PeekHead(), 32), 1);
    EXPECT_EQ(pText->rkGetChildren().PeekHead()->ReadText(5), "Payment");
    // Without a region nothing is made.
    EXPECT_EQ(JnPEField::pkCreateField(pPanel, m_pPayment), nullptr);
}

// On a report the edit itself gets the field values, on a panel the list control does. The second
// half checks that a value unlinked from the model disappears from the list too.
TEST_F(FieldTest, AnEnumeratedReportFieldGetsAFieldValuePerValue)
{
    NewValue("Cash");
    JnObj* pCard = NewValue("Card");
    NewTrp(m_pPayment, pk_VERB_FldUsageSys, NewObj("Enumerated", pk_TYPE_System));
    JnPnlElem* pField = JnPEField::pkCreateField(Add(NewPanel("Order Report", pk_TYPE_Report), 3), m_pPayment);
    ASSERT_NE(pField, nullptr);
    JnPnlElem* pEdit = pField->rkGetChildren().PeekTail();
    ASSERT_EQ(pEdit->eGetType(), 19);
    EXPECT_EQ(Texts(pEdit), (std::vector<std::string>{"Cash", "Card"}));

    // On a panel a value the model lost goes at the field's next re-synchronisation.
    NewTrp(m_pPayment, pk_VERB_FldControlSys, NewObj("Radio", pk_TYPE_System));
    // The first field has already been made from the model field, so the store is flushed before
    // the new control kind is expected to count.
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    JnPnlElem* pRadio = JnPEField::pkCreateField(Add(NewPanel("Order Panel"), 3), m_pPayment);
    ASSERT_NE(pRadio, nullptr);
    JnPnlElem* pList = pRadio->rkGetChildren().PeekTail();
    EXPECT_EQ(Kinds(pRadio), (std::vector<PElemType>{37}));
    EXPECT_EQ(Long(pRadio, 107), 0);
    EXPECT_EQ(Texts(pList), (std::vector<std::string>{"Cash", "Card"}));
    // Walks the model field's links to the one that leads to Card. The loop ends as soon as that
    // link is removed, so pkNext is never asked of a removed one.
    for (JnTriple* p = m_pPayment->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_FldValueVal && p->pobjGetTarget() == pCard) {
            ASSERT_NE(p->pkRemoveTriple(), nullptr);
            break;
        }
    // Only the field is told; it passes the re-synchronisation on to its list, which drops Card
    // and keeps Cash.
    ASSERT_TRUE(pRadio->fReSync(0));
    EXPECT_EQ(Texts(pList), (std::vector<std::string>{"Cash"}));
}

// The column number of a field comes from a counter kept at the grid, so it depends on the order
// in which the fields are made or re-synchronised.
TEST_F(FieldTest, GridFieldsAreNumberedInDropOrderAndAgainFromOne)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pGrid = Add(pPanel, 3);
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
    std::vector<JnPEField*> fields;
    for (const char* pszName : {"Code", "Quantity", "Price"})
        fields.push_back(dynamic_cast<JnPEField*>(JnPEField::pkCreateField(pGrid, NewObj(pszName, pk_TYPE_Field))));
    // A failed cast leaves null in the vector, so each pointer is checked before it is used.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(fields[i], nullptr);
        EXPECT_EQ(fields[i]->lGetColumn(), i + 1);
    }
    // The region's re-synchronisation resets its counter and the fields number again.
    ASSERT_TRUE(pGrid->fSetTemporaryPropertyValue(150, 0));
    // The fields are taken in the order in which they were made. With the counter back at 0 they
    // get 1, 2 and 3 again; in another order they would change places.
    for (JnPEField* p : fields) ASSERT_TRUE(p->fReSync(0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fields[i]->lGetColumn(), i + 1);
    // Names: the model field's, with the occurrence.
    EXPECT_EQ(Name(fields[0]), "Code");
    // An occurrence in property 151 is added to the name after a comma, so fields for the same
    // model field can be told apart.
    ASSERT_TRUE(fields[1]->fSetPropertyValue(151, LONG{2}));
    EXPECT_EQ(Name(fields[1]), "Quantity,2");
    // Which objects a field takes.
    EXPECT_TRUE(fields[0]->fCanSetObj(pk_TYPE_Label, 90));
    // The answer depends on the property as well as the type: a topic is refused for 90 and
    // accepted for 70, and a field is accepted for 5 but not for 4, although the tests themselves
    // store the model field in 4.
    EXPECT_FALSE(fields[0]->fCanSetObj(pk_TYPE_Topic, 90));
    EXPECT_TRUE(fields[0]->fCanSetObj(pk_TYPE_Topic, 70));
    EXPECT_TRUE(fields[0]->fCanSetObj(pk_TYPE_Field, 5));
    EXPECT_FALSE(fields[0]->fCanSetObj(pk_TYPE_Field, 4));
    // 4097 is 4096 + 1.
    EXPECT_EQ(fields[0]->lGetContext(), 4097) << "a column of a Windows grid";
}
} // namespace

namespace {
TEST_F(FieldTest, ARegionTakesFieldsOnceAndEachOccurrence)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnContainer<JnPnlElem> created;
    // The answer is not a plain yes or no: 1 accepts, 0 refuses, and 3, seen further down, refuses
    // too. Code that only tests for nonzero would take 3 for a yes.
    ASSERT_EQ(pRegion->fCanAddObj(m_pPayment), 1);
    ASSERT_TRUE(pRegion->fAddObj(nullptr, m_pPayment, created));
    ASSERT_EQ(created.iGetLength(), 1);
    // A field already shown is refused.
    EXPECT_EQ(pRegion->fCanAddObj(m_pPayment), 0);
    // Empties the list of results only. The field stays in the region, which is why adding it
    // again is refused.
    created.FlushElems();
    EXPECT_FALSE(pRegion->fAddObj(nullptr, m_pPayment, created));
    EXPECT_EQ(created.iGetLength(), 0);

    // A field that occurs 3 times makes three fields numbered 1, 2 and 3.
    JnObj* pLines = NewObj("Line", pk_TYPE_Field);
    ForceTrp(pLines, pk_VERB_FldOccursNbr, NewObj("3", pk_TYPE_Number));
    // Flushed so that the number of occurrences just linked is seen when the field is added.
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    ASSERT_TRUE(pRegion->fAddObj(nullptr, pLines, created));
    std::vector<std::string> names;
    for (JnPnlElem* p : created) names.push_back(Name(p));
    EXPECT_EQ(names, (std::vector<std::string>{"Line,1", "Line,2", "Line,3"}));

    // A component no package holds, and a field referring to one: refused outright, nothing made.
    JnObj* pComponent = NewObj("Calendar", pk_TYPE_Component);
    JnObj* pDate = NewObj("Delivery Date", pk_TYPE_Field);
    NewTrp(pDate, pk_VERB_FldReferenceCom, pComponent);
    // Counted before the two refused objects, so that a half-made element left in the region would
    // show.
    const int nChildren = pRegion->rkGetChildren().iGetLength();
    for (JnObj* pObj : {pComponent, pDate}) {
        EXPECT_EQ(pRegion->fCanAddObj(pObj), 3) << pObj->pszGetName();
        created.FlushElems();
        EXPECT_FALSE(pRegion->fAddObj(nullptr, pObj, created));
    }
    EXPECT_EQ(pRegion->rkGetChildren().iGetLength(), nChildren);
    // One view to a region; nothing in a child panel site.
    JnObj* pOrder = NewObj("Order");
    JnObj* pView = NewObj("Order View", pk_TYPE_View, pOrder);
    // A view is accepted while the region has none. Once this one has been added, another view of
    // the same object gets 0.
    ASSERT_EQ(pRegion->fCanAddObj(pView), 1);
    ASSERT_TRUE(pRegion->fAddObj(nullptr, pView, created));
    EXPECT_EQ(pRegion->fCanAddObj(NewObj("Other View", pk_TYPE_View, pOrder)), 0);
    JnPnlElem* pSite = Add(pPanel, 3);
    ASSERT_TRUE(pSite->fSetPropertyValue(45, LONG{2}));
    // The field is new and shown nowhere, so the refusal comes from the kind of the region and not
    // from a repeated field.
    EXPECT_EQ(pSite->fCanAddObj(NewObj("Price", pk_TYPE_Field)), 0);
}
} // namespace

// ---- Containers that follow their children, and grid columns
namespace {
// The shipped control tables, copied into a program folder of the test with the region type
// given the fit flag (no shipped type has it), in use while the object lives.
class FitFlagTables {
public:
    // The shipped folder is copied into a string first, since the program folder is changed below
    // and has to be put back later.
    FitFlagTables() : m_strShipped(RyGetProgramDir())
    {
        const std::filesystem::path shipped(m_strShipped);
        // All seven tables are copied because the whole program folder is replaced; a table left
        // out could not be found there.
        for (const char* psz : {"rypnp", "rypnd", "rypnc", "ryrpp", "ryrpc", "rypgp", "rypgc"}) {
            const std::string strName = std::string(psz) + ".tab";
            std::string strTable = ReadFileBytes((shipped / strName).string());
            if (strName == "rypnd.tab") {
                const std::string strRegion = "Control 3 \"Region\"\r\n";
                // The flag goes in directly after the heading line, at every place where that
                // heading occurs. The search resumes one character on, and the inserted text does
                // not contain the heading, so the loop comes to an end.
                for (size_t i = strTable.find(strRegion); i != std::string::npos; i = strTable.find(strRegion, i + 1))
                    strTable.insert(i + strRegion.size(), "StaticProperty 5 \"1\"\r\n");
            }
            WriteFileBytes(m_dir.File(strName), strTable);
        }
        RySetProgramDir(m_dir.path().c_str());
        // Devices made from the shipped tables are dropped, so that those made next read the
        // changed ones. No panel that still uses a device may be alive at this point.
        JnPnlDevice::ResetPanelDevices();
    }
    ~FitFlagTables()
    {
        // The body runs before the members are destroyed, so the shipped folder is in use again
        // before the temporary one is removed.
        RySetProgramDir(m_strShipped.c_str());
        JnPnlDevice::ResetPanelDevices();
    }
    // A copy would put the shipped folder back when it is destroyed, while the first object still
    // counts on its own.
    FitFlagTables(const FitFlagTables&) = delete;
    FitFlagTables& operator=(const FitFlagTables&) = delete;

private:
    std::string m_strShipped;
    TempDir m_dir;
};

// Reads the position of an element and gives (-1, -1) when it has none, so a missing position
// fails a comparison instead of crashing.
std::pair<LONG, LONG> PlaceOf(JnPnlElem* p)
{
    std::unique_ptr<JnStoreValue> pValue = p->ReadValue(0);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    return pPair ? std::pair<LONG, LONG>{pPair->GetPair().a, pPair->GetPair().b} : std::pair<LONG, LONG>{-1, -1};
}

// A region at (100, 50) with its margins, a static text inside it moved from the margins'
// corner by (10, 5) and the panel told: the region and the text where they end.
std::pair<std::pair<LONG, LONG>, std::pair<LONG, LONG>> MoveTheChild(JnPanel* pPanel, LONG& lMargin)
{
    // The element is made and added through the panel's own calls, because this function stands
    // outside the fixture and cannot use its helper.
    JnPnlElem* pRegion = pPanel->pkCreateElement(3);
    pPanel->fAddPanelElement(pRegion);
    JnSvPoint at;
    at.SetPair(100, 50);
    EXPECT_TRUE(pRegion->fSetPropertyValue(0, &at, nullptr));
    // Frame style 2 gives the region equal margins. One of them is read back into lMargin, which
    // the caller needs for its expected positions.
    EXPECT_TRUE(pRegion->fUISetPropertyValue(59, LONG{2}, 1));
    lMargin = pRegion->ReadValue(76) ? pRegion->ReadValue(76)->lGetValue() : 0;
    JnPnlElem* pText = pPanel->pkCreateElement(6);
    pRegion->fAddPanelElement(pText);
    at.SetPair(lMargin, lMargin);
    EXPECT_TRUE(pText->fSetPropertyValue(0, &at, nullptr));
    // Tells the panel about the starting place first, so that the later move is measured from a
    // settled state.
    pPanel->NotifyElementChanged(pText);
    // The move itself: 10 to the right and 5 down, followed by the notice that may make the region
    // adjust.
    at.SetPair(lMargin + 10, lMargin + 5);
    EXPECT_TRUE(pText->fSetPropertyValue(0, &at, nullptr));
    pPanel->NotifyElementChanged(pText);
    return {PlaceOf(pRegion), PlaceOf(pText)};
}
} // namespace

// Runs the same move twice, with the shipped tables and with the fit flag, so the flag is the only
// cause of the difference. The third part repeats a move under the bulk update flag.
TEST_F(RegionTest, AContainerWithTheFitFlagMovesItsCornerToFollowItsChildren)
{
    LONG g = 0;
    // The shipped region stays where it is when a child moves.
    const auto still = MoveTheChild(NewPanel("Order Panel"), g);
    EXPECT_EQ(still.first, (std::pair<LONG, LONG>{100, 50}));
    EXPECT_EQ(still.second, (std::pair<LONG, LONG>{g + 10, g + 5}));
    // The first panel has to go before the tables reset the devices.
    m_panels.clear();
    FitFlagTables tables;
    JnPanel* pPanel = NewPanel("Customer Panel");
    const auto fitted = MoveTheChild(pPanel, g);
    // The region's corner followed the child, which kept its place on the panel.
    EXPECT_EQ(fitted.first, (std::pair<LONG, LONG>{110, 55}));
    // The place on the panel is unchanged: before the fit 100 + g + 10, after it 110 + g. Down the
    // panel it is 50 + g + 5 and 55 + g.
    EXPECT_EQ(fitted.second, (std::pair<LONG, LONG>{g, g}));
    // Loading or re-synchronising (bulk update) re-fits nothing.
    JnPnlElem* pRegion = pPanel->rkGetChildren().PeekTail();
    ASSERT_EQ(pRegion->eGetType(), 3);
    JnPnlElem* pText = pRegion->rkGetChildren().PeekTail();
    // While the flag is set the panel still hears of changes but leaves the region alone, so the
    // text keeps the place (g + 3, g + 3) that it was given.
    pPanel->SetFlag(JnPanel::kFlagBulkUpdate);
    JnSvPoint at;
    at.SetPair(g + 3, g + 3);
    ASSERT_TRUE(pText->fSetPropertyValue(0, &at, nullptr));
    pPanel->NotifyElementChanged(pText);
    pPanel->ClearFlag(JnPanel::kFlagBulkUpdate);
    EXPECT_EQ(PlaceOf(pRegion), (std::pair<LONG, LONG>{110, 55}));
    EXPECT_EQ(PlaceOf(pText), (std::pair<LONG, LONG>{g + 3, g + 3}));
    // The panel uses a device that the destructor of tables resets when the test returns, so it is
    // destroyed here and not left to TearDown.
    m_panels.clear();
}

// A column in a Windows grid has no text of its own to show while it has a heading; it passes on
// the heading's. The test then takes the heading away and follows the order of what remains.
TEST_F(FieldTest, AWindowsGridColumnIsNamedByItsHeading)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pGrid = Add(pPanel, 3);
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
    JnObj* pCode = NewObj("Code", pk_TYPE_Field);
    JnPnlElem* pField = JnPEField::pkCreateField(pGrid, pCode);
    ASSERT_NE(pField, nullptr);
    JnPnlElem* pHeading = pField->rkGetChildren().PeekHead();
    ASSERT_EQ(pHeading->eGetType(), 48);
    // Nothing has been set yet: the heading takes the name of the model field, and the column
    // takes it from the heading.
    EXPECT_EQ(pField->ReadText(5), "Code");
    ASSERT_TRUE(pHeading->fSetPropertyValue(5, "Item"));
    EXPECT_EQ(pField->ReadText(5), "Item") << "the heading's text";
    // The heading is read in the field's control state.
    pHeading->SetState(2, 0);
    // The text is stored for the state the heading is in, so this one belongs to state 2 and
    // leaves "Item" in place for state 1.
    ASSERT_TRUE(pHeading->fSetPropertyValue(5, "Item (read only)"));
    pHeading->SetState(1, 0);
    // The heading has both texts by now. The column's own state picks between them, so it still
    // reads the one for state 1.
    EXPECT_EQ(pField->ReadText(5), "Item");
    pField->SetState(2, 0);
    EXPECT_EQ(pField->ReadText(5), "Item (read only)");
    pField->SetState(1, 0);

    // Without a heading: the field's own text, else its top label, else the model field.
    JnPnlElem* pBare = Add(pGrid, 47);
    // Made with Add and not pkCreateField, so this column has no heading child.
    SetObj(pBare, 4, pCode);
    EXPECT_EQ(pBare->ReadText(5), "Code");
    NewLabel(pCode, pk_VERB_FldTopLbl, "Item code");
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    EXPECT_EQ(pBare->ReadText(5), "Item code");
    // A text set on the column beats the label, which in turn beat the name of the model field.
    ASSERT_TRUE(pBare->fSetPropertyValue(5, "Mine"));
    EXPECT_EQ(pBare->ReadText(5), "Mine");

    // On a terminal layout the grid's fields keep their own text.
    JnPnlElem* pScreenGrid = Add(NewPanel("Order Screen", pk_TYPE_Panel, 4), 3);
    ASSERT_TRUE(pScreenGrid->fSetPropertyValue(45, LONG{1}));
    JnPnlElem* pScreenField = Add(pScreenGrid, 47);
    SetObj(pScreenField, 4, pCode);
    // The model field is set here too, but on a terminal layout nothing is derived from it, so the
    // text stays empty.
    EXPECT_EQ(pScreenField->ReadText(5), "");
}

// The width is filled in when the field enters the region, and only in a grid on a Windows panel.
// The other two places show that neither the grid nor the Windows panel is enough by itself.
TEST_F(FieldTest, AFieldAddedToAWindowsGridGetsTheWidthOfItsContent)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlDevice* pDevice = pPanel->pkGetDevice();
    ASSERT_NE(pDevice, nullptr);
    JnPnlElem* pGrid = Add(pPanel, 3);
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnPnlElem* pScreenGrid = Add(NewPanel("Order Screen", pk_TYPE_Panel, 4), 3);
    ASSERT_TRUE(pScreenGrid->fSetPropertyValue(45, LONG{1}));
    struct Case {
        const char* pszWhere;
        JnPnlElem* pRegion;
        bool fWidth;
    };
    const Case cases[] = {
        {"Windows grid", pGrid, true}, {"ordinary region", pRegion, false}, {"terminal grid", pScreenGrid, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        // A column in a grid is of type 47 and a field elsewhere of type 23, so the element is
        // made to suit the region it will enter.
        JnPnlElem* pField = c.pRegion->pkGetPanel()->pkCreateElement(c.pRegion->fIs(45, 1) ? 47 : 23);
        SetObj(pField, 4, m_pPayment);
        // The width starts at 0 and the model field is set before the element is added, so a width
        // found afterwards was worked out from the content.
        ASSERT_TRUE(pField->fSetTemporaryPropertyValue(91, 0));
        ASSERT_TRUE(c.pRegion->fAddPanelElement(pField));
        c.pRegion->pkGetPanel()->NotifyElementChanged(c.pRegion);
        // The content is measured in all three cases and is above 0 each time. A width that stays
        // 0 therefore means that none was given, not that there was nothing to measure.
        const LONG lContent = pDevice->iGetContentWidth(pField);
        EXPECT_GT(lContent, 0);
        EXPECT_EQ(Long(pField, 91), c.fWidth ? lContent + 16 : 0);
    }
}

// A panel with property 38 set to 1 refuses to turn a region into a child panel site. The user
// gets a message, a batch import only the refusal.
TEST_F(RegionTest, AFrameOfChildWindowsHoldsNoChildPanelSite)
{
    std::vector<std::string> failures;
    RyScriptedModalService modal([&](const std::string& s) { failures.push_back(s); });
    // The warning is the panel library's own string; the resource library's id 4 is not read.
    EXPECT_STREQ(pszPanelString(kPnlMsgNoChildPanelSites), "MDI Parents can not contain child panel sites");
    // An id the library does not know gives an empty string and not null, so callers can use the
    // result as it is.
    EXPECT_STREQ(pszPanelString(99), "");
    JnPanel* pFrame = NewPanel("Main Frame");
    ASSERT_TRUE(pFrame->fSetPropertyValue(38, LONG{1}));
    JnPnlElem* pRegion = Add(pFrame, 3);
    modal.Message("MDI Parents can not contain child panel sites", IDOK);
    // The planted error has to be cleared: the box has told the user already, and an error left on
    // the panel would have it reported again.
    pFrame->SetLastError(kMsgPnlPropInvalidValue);
    EXPECT_FALSE(pRegion->fUISetPropertyValue(45, LONG{2}, 1));
    EXPECT_EQ(pFrame->iGetLastError(), 0) << "the user has been told";
    EXPECT_EQ(Long(pRegion, 45), 0);
    EXPECT_TRUE(pRegion->fUISetPropertyValue(45, LONG{1}, 1)) << "a grid it may hold";
    // Another kind of window takes the site.
    JnPnlElem* pSite = Add(NewPanel("Order Panel"), 3);
    // The region is empty and no answer is scripted, so this change must go through without a
    // question or a message.
    EXPECT_TRUE(pSite->fUISetPropertyValue(45, LONG{2}, 1));
    // A batch import is refused without the box.
    BatchImportCallbacks batch;
    RyRepositoryDllCallbacks* pSaved = app.pkCallbacks;
    app.pkCallbacks = &batch;
    // The batch import spares the user the box but does not lift the rule: the change is still
    // refused, and a box would be recorded in failures.
    EXPECT_FALSE(pRegion->fUISetPropertyValue(45, LONG{2}, 1));
    app.pkCallbacks = pSaved;
    // The region keeps the kind it was given before the refused call.
    EXPECT_EQ(Long(pRegion, 45), 1);
    EXPECT_TRUE(failures.empty()) << failures.front();
}
