// The panel layout records of a host model extract: positions, sizes and colours in the
// panel modes, labels, constants, menus, events, keys and list values, judged on the
// layout saved with the panel.
#include "program/tests/extractfixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "repository/object/jnpnlobj.h"

#include <cstring>
#include <functional>

namespace {
// The panel's function, its field with a label, the region's variable and the panel showing
// the field in the variable's region.
std::string PanelModel(const char* pszMode = "*WIN", const std::string& strMore = "")
{
    // Obj takes a name, a type and the number by which later records refer to the object: field 3,
    // panel 20, region variable 21, label 22. strMore goes in before NEWPNL so that extra objects
    // and their links are known when the panel opens. Records a test appends to the result come
    // after NEWPNL<20> and so apply to that panel.
    return Header("10", "721", pszMode) + Obj("Credit Check", 10, 1) + Obj("Credit Limit", 15, 3) +
           Obj("Limit Label", 18, 22, 3) + Obj("Detail", 14, 21, 1) + Obj("Credit Panel", 12, 20) + Trp(1, 215, 21, 0) +
           Trp(20, 218, 21, 0) + Trp(20, 194, 3, 301) + Trp(301, 126, 21, 0) + Trp(1, 69, 20, 0) + strMore +
           "NEWPNL<20>\r\n";
}

// The saved layout of the panel, read afresh.
class SavedLayout {
public:
    // Create this only after End(), as the tests do, so that it reads what the import stored. A
    // missing object, or one that is not a panel, leaves both pointers null; tests check get()
    // before using the arrow operator, which has no check of its own.
    SavedLayout()
    {
        m_pPanel = dynamic_cast<JnPnlObj*>(Stored(pk_TYPE_Panel, "Credit Panel"));
        if (m_pPanel) m_pLayout = m_pPanel->pkCreateDataInstance(1, static_cast<PanelLoadMethod>(0));
    }
    ~SavedLayout()
    {
        // A layout exists only if the panel was found, so m_pPanel needs no test of its own here.
        // Deleting instance 1 lets the next SavedLayout of a looping test load afresh; element
        // pointers taken from this layout must not be used afterwards.
        if (m_pLayout) m_pPanel->DeleteDataInstance(1);
    }
    // A copy would delete the same data instance a second time.
    SavedLayout(const SavedLayout&) = delete;
    SavedLayout& operator=(const SavedLayout&) = delete;
    JnPanel* operator->() const { return m_pLayout; }
    JnPanel* get() const { return m_pLayout; }
    // Every element of the type, in the tree's order.
    std::vector<JnPnlElem*> All(int eType) const
    {
        JnContainer<JnPnlElem> found;
        JnPnlFilterType filter(eType);
        // Without a layout the list stays empty, so a size assertion fails instead of a null
        // pointer being followed.
        if (m_pLayout) m_pLayout->iGetCtElementDeep(found, &filter);
        return std::vector<JnPnlElem*>(found.begin(), found.end());
    }
    // The field element showing the model field of the name.
    JnPnlElem* pkGetField(const char* pszName) const
    {
        // Elements that show no model object are passed over, and the first match in tree order
        // wins.
        for (JnPnlElem* p : All(23))
            if (JnObj* pObj = p->pobjGetObj(); pObj && std::strcmp(pObj->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // The tree, one element a line, for failure messages.
    std::string Dump() const
    {
        std::string str;
        // A std::function rather than auto, because the lambda calls itself through its captured
        // name. Each level indents by two spaces.
        std::function<void(JnPnlElem*, int)> walk = [&](JnPnlElem* p, int iDepth) {
            str += std::string(static_cast<size_t>(iDepth) * 2, ' ') + std::to_string(p->eGetType()) + " " +
                   p->ReadText(5) + " @" + p->ReadText(0) + " 61=" + p->ReadText(61) + "\n";
            for (JnPnlElem* pChild : p->rkGetChildren()) walk(pChild, iDepth + 1);
        };
        if (m_pLayout) walk(m_pLayout, 0);
        return str;
    }

private:
    JnPnlObj* m_pPanel = nullptr;
    JnPanel* m_pLayout = nullptr;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ExtractPanelsTest : public ExtractImportTest {};
} // namespace

// In *WIN a position is scaled to 8 per column and 24 per row: 10-5 becomes 10 * 8 = 80 and 5 * 24
// = 120. In *5250 the numbers stay as they are, and a single number is the row, so 7 is stored as
// 0,7. The *WIN panel size does not use the same column factor: 24 rows give 576, but 80 columns
// give 672 and not 640.
TEST_F(ExtractPanelsTest, PositionsAndSizesFollowThePanelMode)
{
    struct Case {
        const char* pszMode;
        const char* pszPosition;
        const char* pszStored;
        const char* pszPanelSize;
    } cases[] = {
        {"*WIN", "10-5", "80,120", "672,576"},
        {"*5250", "10-5", "10,5", "80,24"},
        {"*5250", "7", "0,7", "80,24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszMode) + " " + c.pszPosition);
        JnExtractImport& run = Run(PanelModel(c.pszMode) + "PNLCTLPROP<PNP_POSITION><" + c.pszPosition +
                                   "><FIELD><3><21><0>\r\nPNLCTLPROP<PNP_SIZE><80-24><PANEL><20><0><0>\r\n");
        EXPECT_EQ(run.iGetErrors(), 0);
        End();
        // Declared inside the loop so that its destructor drops the loaded layout before the next
        // case imports the model again.
        SavedLayout layout;
        ASSERT_NE(layout.get(), nullptr);
        const std::vector<JnPnlElem*> fields = layout.All(23);
        // Must stop the test on failure, since fields[0] is read next.
        ASSERT_EQ(fields.size(), 1u) << layout.Dump();
        EXPECT_EQ(fields[0]->ReadText(0), c.pszStored) << layout.Dump();
        EXPECT_EQ(layout->ReadText(1), c.pszPanelSize);
    }
}

TEST_F(ExtractPanelsTest, ColoursLabelsAndUnknownProperties)
{
    // The message count is taken before the run and subtracted later, so messages already logged
    // do not matter.
    const int iBefore = Messages("IMPORT10061");
    JnExtractImport& run = Run(PanelModel() + "PNLCTLPROP<PNP_TEXTCOLOR><10,20><FIELD><3><21><0>\r\n" +
                               "PNLCTLPROP<PNP_TEXT><Limit><PNP_TOPLABEL><22><21><0>\r\n" +
                               "PNLCTLPROP<PNP_NOSUCH><1><FIELD><3><21><0>\r\n");
    EXPECT_EQ(run.iGetErrors(), 0) << "an unknown property is logged, not counted";
    EXPECT_EQ(Messages("IMPORT10061") - iBefore, 1);
    // lColour is called directly for the forms the records do not cover. Red is the low byte, so
    // 1,2,3 gives 1 + 512 + 196608 = 197121.
    EXPECT_EQ(run.lColour("7"), 0xFFFFFF) << "no comma: white";
    EXPECT_EQ(run.lColour("1,2,3"), 1 | (2 << 8) | (3 << 16));
    End();
    SavedLayout layout;
    ASSERT_NE(layout.get(), nullptr);
    const std::vector<JnPnlElem*> fields = layout.All(23);
    ASSERT_EQ(fields.size(), 1u) << layout.Dump();
    std::unique_ptr<JnStoreValue> pColour = fields[0]->ReadValue(13);
    ASSERT_NE(pColour, nullptr);
    EXPECT_EQ(pColour->lGetValue(), 10 | (20 << 8)) << "one comma: blue 0";
    const std::vector<JnPnlElem*> tops = layout.All(40);
    ASSERT_EQ(tops.size(), 1u) << layout.Dump();
    EXPECT_EQ(tops[0]->ReadText(5), "Limit");
    // The label record names only label 22 and region 21; the label still has to end up as a child
    // of the field it belongs to.
    EXPECT_EQ(tops[0]->pkGetParent(), fields[0]);
}

TEST_F(ExtractPanelsTest, MenusEventsKeysConstantsAndValues)
{
    const int iBefore = Messages("IMPORT10025");
    // Field 5 is a second field in region 21, with values 6 and 7. The menu item record is given
    // twice but must yield one item. It names no event, so it relies on the PNLEVT before it,
    // whereas the key record names its event. Of the two constants, only the one for variable 99,
    // which the model does not define, fails.
    JnExtractImport& run =
        Run(PanelModel("*WIN", Obj("Credit Status", 15, 5) + Obj("Approved", 20, 6, 5) + Obj("Refused", 20, 7, 5) +
                                   Trp(20, 194, 5, 302) + Trp(302, 126, 21, 0) + Trp(5, 85, 6, 0) + Trp(5, 85, 7, 0)) +
            "PNLEVT<Next page>\r\nPNLMNUITM<Check>< >< ><S>\r\nPNLMNUITM<Check>< >< ><S>\r\n" +
            "KBDEVT<><F8><Next page>\r\nPNLCON<21><Credit details><0><><0><2-1><>\r\nPNLCON<99><Lost><0><><0><><>\r\n" +
            "PNLCOMBOVAL<6><5><21><0><EDIT><>\r\nPNLCOMBOVAL<7><5><21><0><EDIT><>\r\n");
    EXPECT_EQ(run.iGetErrors(), 1) << "the constant of an unknown region variable";
    EXPECT_EQ(Messages("IMPORT10025") - iBefore, 1);
    End();
    SavedLayout layout;
    ASSERT_NE(layout.get(), nullptr);
    const std::string strTree = layout.Dump();
    // The event, the menu "F&unction" with one item and its separator.
    std::vector<JnPnlElem*> events;
    // The event reads back with the text >> and not the Next page of its record, so it is picked
    // by that text.
    for (JnPnlElem* p : layout.All(13))
        if (p->ReadText(5) == ">>") events.push_back(p);
    ASSERT_EQ(events.size(), 1u) << strTree;
    std::vector<JnPnlElem*> items;
    for (JnPnlElem* p : layout.All(25))
        if (p->ReadText(5) == "Check") items.push_back(p);
    ASSERT_EQ(items.size(), 1u) << strTree;
    EXPECT_EQ(items[0]->pkGetParent()->ReadText(5), "F&unction") << strTree;
    // Compares pointers, which works because the item and the event come from the same loaded
    // layout.
    EXPECT_EQ(items[0]->pkGetIdProperty(34), events[0]);
    const std::vector<JnPnlElem*> keys = layout.All(45);
    ASSERT_EQ(keys.size(), 1u) << strTree;
    EXPECT_EQ(keys[0]->pkGetIdProperty(93), events[0]) << strTree;
    EXPECT_EQ(keys[0]->ReadText(5), "F8");
    EXPECT_EQ(keys[0]->ReadText(92), "F8") << "the key code from its text";
    std::vector<JnPnlElem*> texts;
    for (JnPnlElem* p : layout.All(20))
        if (p->ReadText(5) == "Credit details") texts.push_back(p);
    ASSERT_EQ(texts.size(), 1u) << strTree;
    // The constant's position 2-1 is scaled as a field's is in *WIN: 2 * 8 = 16 and 1 * 24 = 24.
    EXPECT_EQ(texts[0]->ReadText(0), "16,24");
    // The two values of the records, in the field's data control.
    std::vector<std::string> values;
    for (JnPnlElem* p : layout.All(38)) {
        values.push_back(p->ReadText(5) + " " + p->ReadText(7));
        EXPECT_EQ(p->pkGetParent()->eGetType(), 37) << strTree;
    }
    EXPECT_EQ(values, (std::vector<std::string>{"Approved 1", "Refused 1"})) << strTree;
}

// Property 7 tells whether a value is shown. Clearing sets it to 0 and keeps the value in the
// list; each record then sets its value to 1 and puts it last. From Approved, Refused, Open,
// record 7 gives Approved 0, Open 0, Refused 1, and record 6 then gives Open 0, Refused 1,
// Approved 1.
TEST_F(ExtractPanelsTest, ListValuesReplaceTheFieldsValuesAndSurviveTheReload)
{
    // The field Credit Status of three values shown as a combo box in the region Detail: the
    // default layout lists its three values.
    const std::string strValues = Obj("Credit Status", 15, 5) + Obj("Approved", 20, 6, 5) + Obj("Refused", 20, 7, 5) +
                                  Obj("Open", 20, 8, 5) + Trp(5, 85, 6, 0) + Trp(5, 85, 7, 0) + Trp(5, 85, 8, 0) +
                                  Obj("Combo", 23, 40, 0, "K") + Trp(5, 121, 40, 0) + Trp(20, 194, 5, 302) +
                                  Trp(302, 126, 21, 0);
    // Builds the record for one value of field 5 in region 21; only the value's number and the
    // control kind vary.
    auto value = [](int iValue, const char* pszKind) {
        return "PNLCOMBOVAL<" + std::to_string(iValue) + "><5><21><0><" + pszKind + "><>\r\n";
    };
    struct Case {
        const char* pszName;
        std::string strRecords;
        std::vector<std::string> expected;
    } cases[] = {
        {"the first record clears the combo box's values, each record shows its value in its order",
         value(7, "COMBOBOX") + value(6, "COMBOBOX"),
         {"Open 0", "Refused 1", "Approved 1"}},
        {"a value named twice is shown once",
         value(8, "COMBOBOX") + value(8, "COMBOBOX"),
         {"Approved 0", "Refused 0", "Open 1"}},
        {"no record leaves the combo box's values", "", {"Approved 1", "Refused 1", "Open 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The field, its values and the combo box go in before the panel opens, the value records
        // after it.
        JnExtractImport& run = Run(PanelModel("*WIN", strValues) + c.strRecords);
        EXPECT_EQ(run.iGetErrors(), 0);
        End();
        SavedLayout layout;
        ASSERT_NE(layout.get(), nullptr);
        JnPnlElem* pField = layout.pkGetField("Credit Status");
        ASSERT_NE(pField, nullptr) << layout.Dump();
        std::vector<std::string> values;
        // Looks exactly two levels down, through the field's own controls to their values, so
        // values belonging to another field could not slip in.
        for (JnPnlElem* p : pField->rkGetChildren())
            for (JnPnlElem* pValue : p->rkGetChildren())
                if (pValue->eGetType() == 38) values.push_back(pValue->ReadText(5) + " " + pValue->ReadText(7));
        EXPECT_EQ(values, c.expected) << layout.Dump();
    }
}

// The two inputs cover different failures: strBare has tags with no fields and no closing bracket,
// strUnknown has complete records whose numbers match no object of the model.
TEST_F(ExtractPanelsTest, BareStatementAndPanelRecordsAreCountedAndNeverCrash)
{
    // Every statement and panel tag with its fields missing, inside a function and a panel.
    const char* const kTags[] = {
        "FOCUS<",     "IFFOCUS<",   "PNLCTLSTE<",   "SET<",     "CAST<",       "OPR<",    "BLKNAR<",    "COMMENT<",
        "SEQ<",       "EDITPOINT<", "USERPOINT<",   "GOSUB<",   "EVENT<",      "WHILE<",  "IF<",        "WHEN<",
        "COMPUTE<",   "CALL<",      "CALLPAR<",     "CALLSET<", "CALLCAST<",   "VARHDR<", "VARDTL<",    "MESSAGE<",
        "PARHDR<",    "PARDTL<",    "SUBSTRING<",   "BREAK<",   "RETURN<",     "NAME<",   "RTVVALNAM<", "GRIDOPR<",
        "PNLMNUITM<", "PNLEVT<",    "PNLCOMBOVAL<", "KBDEVT<",  "PNLCTLPROP<", "PNLCON<", "+"};
    std::string strBare;
    for (const char* pszTag : kTags) strBare += std::string(pszTag) + "\r\n";
    std::string strUnknown;
    for (const char* pszTag : kTags)
        strUnknown += std::string(pszTag) + "<+><10000><97><+><98><99><96><95><94><93><92><91>\r\n";
    for (const std::string& strRecords : {strBare, strUnknown}) {
        // NEWAD<1> opens the existing function so that the statement records have somewhere to go.
        // The closing NEWPNL<77> and NEWAD<78> name a panel and a function that the model does not
        // have.
        JnExtractImport& run = Run(PanelModel() + "NEWAD<1>\r\n" + strRecords + "NEWPNL<77>\r\nNEWAD<78>\r\n");
        // Only the presence of errors is checked, not their number, so adding a tag to the list
        // needs no new count.
        EXPECT_GT(run.iGetErrors(), 0);
        EXPECT_EQ(run.iGetStatus(), JnExtractImport::kWithErrors);
        End();
    }
}
