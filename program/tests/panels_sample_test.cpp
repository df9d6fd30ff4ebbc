// Stored panel layouts in the program started on a copy of the bundled sample: every panel,
// report and page object reads its layout through its data accessor; a layout edited in the
// program goes out with File > Save and comes back byte for byte; a damaged layout is refused
// while the other panels open and the model still saves.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "repository/panel/rypanelelement.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"
#include "winbase/main/jnwinmdibase.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
class PanelsSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
    }
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    void Restart()
    {
        m_pApp->ExitInstance();
        Start();
    }
    void SaveByMenu()
    {
        MenuCommandEvt save(kCmdSave, 0);
        m_pApp->pkMainFrame->Dispatch(save);
        EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
    }
    // The sample's panels lie in the scope of their functions.
    static JnPnlObj* Panel(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return dynamic_cast<JnPnlObj*>(p);
        return nullptr;
    }
    static std::string Layout(JnPnlObj* pObj, PropType eType = LP_PANEL)
    {
        JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(eType);
        JnFileDesc file;
        if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
        std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
        EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
        return str;
    }
    static void SetLayout(JnPnlObj* pObj, const std::string& str)
    {
        JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(LP_PANEL);
        ASSERT_NE(pLayout, nullptr);
        JnFileDesc file;
        ASSERT_TRUE(pLayout->fOpen(file, IO_WRITE));
        const LONG lAt = file.Where();
        ASSERT_TRUE(str.empty() || file.fWrite(str.data(), static_cast<int>(str.size())));
        pLayout->iGetLength() = file.Where() - lAt;
        pLayout->SetModified();
        pObj->SetModified();
    }
    // The texts of the fields under the layout's first region.
    static std::vector<std::string> FieldTexts(JnPanel* pPanel)
    {
        std::vector<std::string> texts;
        JnPnlElem* pRegion = pPanel->pkGetElementByType(3, pPanel);
        if (!pRegion) return texts;
        JnContainer<JnPnlElem> fields;
        pRegion->GetCtElementByType(fields, 23, 0, pRegion);
        // The fields shown: those the region made hidden from its view are not.
        for (JnPnlElem* p : fields) {
            std::unique_ptr<JnStoreValue> pShown = p->ReadValue(32);
            if (!pShown || pShown->lGetValue() != 0) texts.push_back(p->ReadText(5));
        }
        return texts;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(PanelsSampleTest, EveryPanelReportAndPageReadsItsLayoutThroughItsAccessor)
{
    std::set<std::string> names;
    for (JnObjType* pType : {pk_TYPE_Panel, pk_TYPE_Report, pk_TYPE_Page})
        for (JnObj* p : pType->Objects().Elements()) {
            if (!p->fIsStored()) continue;
            auto* pObj = dynamic_cast<JnPnlObj*>(p);
            ASSERT_NE(pObj, nullptr) << p->pszGetName();
            JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
            ASSERT_NE(pPanel, nullptr) << p->pszGetName();
            EXPECT_TRUE(pPanel->fIsLoaded()) << p->pszGetName();
            EXPECT_EQ(pPanel->iGetStatus(), 0) << p->pszGetName();
            EXPECT_EQ(pObj->wGetUsage(), 1);
            pObj->DeleteDataInstance(0);
            EXPECT_EQ(pObj->wGetUsage(), 0);
            names.insert(p->pszGetName());
        }
    for (const char* pszName : {"Customer Panel", "Order Panel", "Order Lines Panel", "Product Panel"})
        EXPECT_TRUE(names.count(pszName)) << pszName;

    // The stored layout, and an empty one that gets its table content.
    JnPnlObj* pOrderObj = Panel("Order Panel");
    ASSERT_NE(pOrderObj, nullptr);
    JnPanel* pOrder = pOrderObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pOrder, nullptr);
    JnPnlElem* pRegion = pOrder->pkGetElementByType(3, pOrder);
    ASSERT_NE(pRegion, nullptr);
    EXPECT_EQ(pRegion->rkGetName(), "Order");
    EXPECT_EQ(FieldTexts(pOrder), (std::vector<std::string>{"Order Number", "Ordered on", "Order Status"}));
    pOrderObj->DeleteDataInstance(0);
    // A panel without a stored layout (every panel of the sample has one) loads.
    EXPECT_FALSE(Layout(Panel("Product Panel")).empty());
    auto* pEmptyObj = dynamic_cast<JnPnlObj*>(m_pApp->pkLocalMdl->NewObject("Empty Panel", pk_TYPE_Panel, nullptr));
    ASSERT_NE(pEmptyObj, nullptr);
    EXPECT_TRUE(Layout(pEmptyObj).empty());
    JnPanel* pEmpty = pEmptyObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_TRUE(pEmpty->fIsLoaded());
    EXPECT_EQ(pEmpty->iGetStatus(), 0);
    pEmptyObj->DeleteDataInstance(0);

    // The independent decoder reads the sample's layout to its end: the region, its three
    // fields, each with its label and data control (the status in a combo box of its three
    // mapped values), the menu bar with the menu
    // "Order" and its two items, each raising one of the two events (all of the panel's
    // surrogate, here S, which depends on what the sample made before).
    const std::string strLayout = Layout(pOrderObj);
    const std::string strPath = m_dir.File("order-panel.bin");
    WriteFileBytes(strPath, strLayout);
    const std::string strDecoded = TarnCommandOutput(
        "python3 '" TARN_LAYOUT_DECODER "' '" + strPath +
        "' 2>&1 | grep -e element -e end | sed -E 's/ id (-?[0-9]+) (-?[0-9]+) -?[0-9]+/ id \\1 \\2 S/'");
    EXPECT_EQ(strDecoded.substr(strDecoded.find('\n') + 1), "  element 3 \"Order\" id 1 -1 S table 0\n"
                                                            "    element 23 \"Field\" id 1 -2 S table 0\n"
                                                            "      element 39 \"Left Label\" id 1 -3 S table 0\n"
                                                            "      element 37 \"List Control\" id 1 -4 S table 0\n"
                                                            "    element 23 \"Field\" id 1 -5 S table 0\n"
                                                            "      element 39 \"Left Label\" id 1 -6 S table 0\n"
                                                            "      element 37 \"List Control\" id 1 -7 S table 0\n"
                                                            "    element 23 \"Field\" id 1 -8 S table 0\n"
                                                            "      element 39 \"Left Label\" id 1 -9 S table 0\n"
                                                            "      element 37 \"List Control\" id 1 -10 S table 0\n"
                                                            "        element 38 \"Open\" id 1 -11 S table 0\n"
                                                            "        element 38 \"Shipped\" id 1 -12 S table 0\n"
                                                            "        element 38 \"Closed\" id 1 -13 S table 0\n"
                                                            "  element 24 \"Menu Bar\" id 1 -14 S table 0\n"
                                                            "    element 25 \"Order\" id 1 -15 S table 0\n"
                                                            "      element 25 \"Save\" id 1 -16 S table 0\n"
                                                            "        property 34 type 9 flag 0: element 13 id 1 -19 S "
                                                            "env 16777217 16777216 16777216\n"
                                                            "      element 25 \"Print\" id 1 -17 S table 0\n"
                                                            "        property 34 type 9 flag 0: element 13 id 1 -20 S "
                                                            "env 16777217 16777216 16777216\n"
                                                            "  element 14 \"Events\" id 1 -18 S table 0\n"
                                                            "    element 13 \"OK\" id 1 -19 S table 0\n"
                                                            "    element 13 \"Print\" id 1 -20 S table 0\n"
                                                            "end " +
                                                                std::to_string(strLayout.size()) + " of " +
                                                                std::to_string(strLayout.size()) + "\n");
}

TEST_F(PanelsSampleTest, ALayoutEditedInTheProgramIsSavedWithTheModelAndReadBack)
{
    JnPnlObj* pObj = Panel("Order Panel");
    ASSERT_NE(pObj, nullptr);
    // The sample stored the layout before its objects had their group model surrogates: read
    // through the property's shift, the first save writes the panel's own surrogate.
    ASSERT_FALSE(Layout(pObj).empty());
    JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->rkGetId().lGetSurrogate(), pObj->surGetSurrogate());
    ASSERT_TRUE(pPanel->fSave());
    const std::string strSaved = Layout(pObj);
    pObj->DeleteDataInstance(0);
    pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_TRUE(pPanel->fSave());
    EXPECT_EQ(Layout(pObj), strSaved);

    JnPnlElem* pRegion = pPanel->pkGetElementByType(3, pPanel);
    ASSERT_NE(pRegion, nullptr);
    JnPnlElem* pField = pRegion->pkGetElementByType(23, pRegion);
    ASSERT_NE(pField, nullptr);
    pField->fSetPropertyValue(5, "Order No.");
    ASSERT_TRUE(pPanel->fSave());
    const std::string strEdited = Layout(pObj);
    pObj->DeleteDataInstance(0);
    EXPECT_TRUE(m_pApp->pkLocalMdl->fHasBeenChanged());
    SaveByMenu();

    Restart();
    pObj = Panel("Order Panel");
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(Layout(pObj), strEdited);
    pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(FieldTexts(pPanel), (std::vector<std::string>{"Order No.", "Ordered on", "Order Status"}));
    ASSERT_TRUE(pPanel->fSave());
    EXPECT_EQ(Layout(pObj), strEdited);
    pObj->DeleteDataInstance(0);
}

TEST_F(PanelsSampleTest, ADamagedLayoutIsRefusedWhileTheOtherPanelsOpenAndTheModelSaves)
{
    JnPnlObj* pOrder = Panel("Order Panel");
    JnPnlObj* pCustomer = Panel("Customer Panel");
    ASSERT_NE(pOrder, nullptr);
    ASSERT_NE(pCustomer, nullptr);
    const std::string strGood = Layout(pOrder);
    std::mt19937 random(75);
    std::string strRandom(300, '\0');
    for (char& c : strRandom) c = static_cast<char>(random());
    const struct {
        const char* pszCase;
        std::string strBytes;
    } cases[] = {
        {"cut after the header", strGood.substr(0, 262)},
        {"cut in the last record", strGood.substr(0, strGood.size() - 3)},
        {"random bytes after the magic", strGood.substr(0, 4) + strRandom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        SetLayout(pCustomer, c.strBytes);
        JnPanel* pBad = pCustomer->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pBad, nullptr);
        EXPECT_EQ(pBad->iGetStatus(), 2);
        EXPECT_FALSE(pBad->fSave());
        pCustomer->DeleteDataInstance(0);
        EXPECT_EQ(Layout(pCustomer), c.strBytes);

        JnPanel* pPanel = pOrder->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pPanel, nullptr);
        EXPECT_EQ(pPanel->iGetStatus(), 0);
        EXPECT_EQ(FieldTexts(pPanel).size(), 3u);
        pOrder->DeleteDataInstance(0);
    }
    SaveByMenu();
    Restart();
    EXPECT_EQ(Layout(Panel("Order Panel")), strGood);
    EXPECT_EQ(Layout(Panel("Customer Panel")), cases[2].strBytes);
}

// The sample's layouts of every kind open in the program with status 0 and hold what the
// sample made: the customer's region with the view's fields, its buttons, events, menu bar,
// tool bar and key; the heir with its base; the grid; the terminal screen and its subfile;
// the report's bands; the page's region. The decoder reads each to its end.
TEST_F(PanelsSampleTest, TheSampleLayoutsOfEveryKindOpenWithTheirElements)
{
    const struct {
        JnObjType* pType;
        const char* pszName;
        int iMode;
        const char* pszVariable;
        std::vector<std::string> regions;
        std::vector<PElemType> kinds; // element types the layout holds
    } cases[] = {
        {pk_TYPE_Panel,
         "Customer Panel",
         2,
         "Customer",
         {"Customer"},
         {5, 13, 14, 16, 23, 24, 25, 32, 33, 34, 37, 39, 45, 46}},
        // The region the heir inherits, which shows the variable "Customer" its base links,
        // then the heir's own region.
        {pk_TYPE_Panel, "Company Customer Panel", 2, nullptr, {"Customer", "Company"}, {5, 13, 14, 23, 37, 39}},
        {pk_TYPE_Panel, "Order Lines Panel", 2, "Order Lines", {"Order Lines"}, {37, 47, 48}},
        {pk_TYPE_Panel, "Product Screen", 4, "Products", {"Products", "Selection"}, {23, 37, 39, 47}},
        {pk_TYPE_Report, "Order Report", 2, "Order", {"Header", "Detail", "Footer"}, {19, 23, 39}},
        {pk_TYPE_Report, "Product Listing", 4, "Products", {"Heading", "Products", "Closing"}, {19, 23, 29, 39}},
        {pk_TYPE_Page, "Order Page", 2, "Order", {"Order"}, {23, 37, 39}},
        {pk_TYPE_Report, "Print Order Report", 2, "Order", {"Heading", "Order", "Continued"}, {23, 29, 38, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnPnlObj* pObj = nullptr;
        for (JnObj* p : c.pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), c.pszName) == 0) pObj = dynamic_cast<JnPnlObj*>(p);
        ASSERT_NE(pObj, nullptr);
        const std::string strLayout = Layout(pObj, c.pType == pk_TYPE_Report ? LP_REPORT
                                                   : c.pType == pk_TYPE_Page ? LP_PAGE
                                                                             : LP_PANEL);
        ASSERT_FALSE(strLayout.empty());
        JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pPanel, nullptr);
        EXPECT_TRUE(pPanel->fIsLoaded());
        EXPECT_EQ(pPanel->iGetStatus(), 0);
        EXPECT_EQ(pPanel->iGetMode(), c.iMode);
        std::vector<std::string> regions;
        for (JnPnlElem* p : pPanel->rkGetChildren())
            if (p->eGetType() == 3) regions.emplace_back(p->rkGetName().c_str());
        EXPECT_EQ(regions, c.regions);
        // The panel object names the variable of its region (the designer's preparation may
        // add a region variable of its own for a region element that holds none).
        if (c.pszVariable) {
            std::vector<std::string> variables;
            for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
                if (p->pobjGetTarget() &&
                    (p->pkGetVerb() == pk_VERB_PnlRegionVar || p->pkGetVerb() == pk_VERB_RptRegionVar ||
                     p->pkGetVerb() == pk_VERB_PgeRegionVar))
                    variables.emplace_back(p->pobjGetTarget()->pszGetName());
            EXPECT_NE(std::find(variables.begin(), variables.end(), c.pszVariable), variables.end());
        }
        std::set<PElemType> kinds;
        std::vector<JnPnlElem*> todo{pPanel};
        while (!todo.empty()) {
            JnPnlElem* p = todo.back();
            todo.pop_back();
            kinds.insert(p->eGetType());
            for (JnPnlElem* pChild : p->rkGetChildren()) todo.push_back(pChild);
        }
        for (PElemType eType : c.kinds) EXPECT_TRUE(kinds.count(eType)) << eType;
        const bool fHeir = std::strcmp(c.pszName, "Company Customer Panel") == 0;
        if (fHeir) {
            ASSERT_EQ(pPanel->rkGetBasePanels().size(), 1u);
            EXPECT_EQ(pPanel->rkGetBasePanels()[0]->rkGetId().lGetSurrogate(),
                      Panel("Customer Panel")->surGetSurrogate());
            // The inherited region keeps the base's fields and buttons.
            JnPnlElem* pInherited = pPanel->pkGetElementByName(3, "Customer", pPanel);
            ASSERT_NE(pInherited, nullptr);
            EXPECT_FALSE(pInherited->fIsBase());
            std::vector<std::string> held;
            for (JnPnlElem* p : pInherited->rkGetChildren()) {
                JnObj* pShown = p->pobjGetObj();
                if (!p->fIsDeleted()) held.emplace_back(pShown ? pShown->pszGetName() : p->rkGetName().c_str());
            }
            EXPECT_EQ(held, (std::vector<std::string>{"Customer Number", "Customer Name", "OK", "Cancel", "Close"}));
        }
        pObj->DeleteDataInstance(0);
        // The heir's elements include the events it inherits.
        if (fHeir) {
            std::vector<std::string> events;
            std::vector<RyPanelElement> found;
            RYGetPanelEvents(pObj, found);
            for (const RyPanelElement& event : found) events.emplace_back(event.pszGetBaseName());
            EXPECT_EQ(events, (std::vector<std::string>{"OK", "Cancel", "Close", "Exit"}));
        }

        const std::string strPath = m_dir.File("layout.bin");
        WriteFileBytes(strPath, strLayout);
        const std::string strDecoded =
            TarnCommandOutput("python3 '" TARN_LAYOUT_DECODER "' '" + strPath + "' 2>&1 | tail -n 1");
        EXPECT_EQ(strDecoded,
                  "end " + std::to_string(strLayout.size()) + " of " + std::to_string(strLayout.size()) + "\n");
    }
}
