// The terminal input controls dialog, browsed from the property palette over the sample's
// "Product Screen" in the program started on a copy of the bundled sample: what it shows, what
// OK sets and on which element, Cancel, and its picture.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jninputdevice.h"
#include "panel/win/jnproppalette.h"

#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/nptdialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPropDspAttr = 210;
constexpr int kPropInputCtrls = 223;

using Words = std::array<LONG, 10>;

// The fixture starts the program, opens the panel, gathers its fields and hands the panel to a
// palette. Tests seed and check the elements directly through Set and Read, while selecting and
// browsing go through the palette, so a stored value is judged without relying on what the palette
// shows.
class NptDialogsSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // This comes before InitInstance so that the program already starts on the profile in the
        // test's own folder; TearDown sets it back to null.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_pPanel = Open("Product Screen");
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_EQ(m_pPanel->iGetMode(), 4) << "a terminal panel";
        Collect(m_pPanel, m_fields);
        // The test indexes m_fields[0] and m_fields[1] without a further check. On failure the
        // message prints the tree of element types.
        ASSERT_GE(m_fields.size(), 2u) << Types(m_pPanel);
        m_pPalette = std::make_unique<JnWinDlgPrpPalette>(&m_site, 1635, pszPropertyPaletteCaption(m_pPanel));
        m_pPalette->SetDevice(m_pPanel->pkGetDevice());
        m_pPalette->SelectElement(m_pPanel, 0, 0);
    }
    void TearDown() override
    {
        // Teardown runs opposite to SetUp: the palette goes before the panel instances whose
        // elements it was given, and the program goes last. A failed assertion in SetUp still
        // leads here, hence the test of m_pApp.
        m_pPalette.reset();
        for (JnPnlObj* p : m_opened) p->DeleteDataInstance(0);
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    // Returns null when no stored panel has the name, when it is not a JnPnlObj or when no
    // instance is created. Only a created instance enters m_opened, so TearDown releases exactly
    // those.
    JnPanel* Open(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) {
                auto* pObj = dynamic_cast<JnPnlObj*>(p);
                JnPanel* pPanel = pObj ? pObj->pkCreateDataInstance(1, PLM_DESIGN) : nullptr;
                if (pPanel) m_opened.push_back(pObj);
                return pPanel;
            }
        return nullptr;
    }
    // Nests each element's children in its parentheses: a type 3 element holding one type 47
    // element gives "3(47() ) ".
    static std::string Types(JnPnlElem* pRoot)
    {
        std::string s;
        for (JnPnlElem* p : pRoot->rkGetChildren()) s += std::to_string(p->eGetType()) + "(" + Types(p) + ") ";
        return s;
    }
    // The screen's grid fields, depth first.
    static void Collect(JnPnlElem* pRoot, std::vector<JnPnlElem*>& out)
    {
        for (JnPnlElem* p : pRoot->rkGetChildren()) {
            if (p->eGetType() == 47) out.push_back(p);
            Collect(p, out);
        }
    }
    void Select(const std::vector<JnPnlElem*>& elems)
    {
        m_pPalette->SelectElement(nullptr, 0, 0);
        // The last argument is true for the final element only, so for two elements the calls pass
        // 0 and then 1.
        for (size_t i = 0; i < elems.size(); ++i) m_pPalette->SelectElement(elems[i], 1, i + 1 == elems.size());
    }
    // Finds the row by property id, not by a fixed position; if an id occurred twice, the last row
    // would win. A failed assertion leaves only this helper, and the caller goes on.
    void GoToRow(int iPropId)
    {
        const auto rows = m_pPalette->Rows();
        int iRow = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].iPropId == iPropId) iRow = static_cast<int>(i);
        ASSERT_GE(iRow, 0) << "row " << iPropId;
        m_pPalette->pkGetGrid()->ChangeCurrentIndex(iRow);
        // Lets events queued by the row change run before the caller asks for the input device.
        QApplication::processEvents();
    }
    // Ten zeros can mean ten cleared flags or no value of this type, so an expectation needs at
    // least one set word to tell them apart.
    static Words Read(JnPnlElem* pElem, int iPropId)
    {
        Words w{};
        std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
        if (auto* pWords = dynamic_cast<JnSvNptCtrls*>(p.get()))
            for (int i = 0; i < 10; ++i) w[static_cast<size_t>(i)] = pWords->lGetWord(i);
        return w;
    }
    static void Set(JnPnlElem* pElem, int iPropId, const Words& w)
    {
        std::unique_ptr<JnSvNptCtrls> p(iPropId == kPropDspAttr ? new JnSvDspAttr : new JnSvNptCtrls);
        for (int i = 0; i < 10; ++i) p->SetWord(i, w[static_cast<size_t>(i)]);
        // The element gets a plain pointer; the value still belongs to this function and is
        // deleted on return.
        ASSERT_TRUE(pElem->fSetPropertyValue(iPropId, p.get(), nullptr));
    }
    static void Grab(RyDialogDriver& d, const char* pszFile)
    {
        // Pending layout and paint events must run first, or the width and the picture could be
        // those of an unfinished window.
        QApplication::processEvents();
        QWidget* pWidget = d.Widget();
        ASSERT_NE(pWidget, nullptr);
        EXPECT_GT(pWidget->width(), 150);
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }

    JnPropPaletteSite m_site;
    std::unique_ptr<JnProgramApp> m_pApp;
    std::vector<JnPnlObj*> m_opened;
    JnPanel* m_pPanel = nullptr;
    std::vector<JnPnlElem*> m_fields;
    std::unique_ptr<JnWinDlgPrpPalette> m_pPalette;
};

} // namespace

// The input controls dialog shows the lead element's ten flags and sets its choice on that one
// element only, though two are selected.
TEST_F(NptDialogsSampleTest, TheInputControlsDialogSetsItsOneElement)
{
    ScriptedUi ui;
    JnPnlElem* pFirst = m_fields[0];
    JnPnlElem* pSecond = m_fields[1];
    // Both elements start with equal words, so any later difference shows which of them OK wrote
    // to.
    Set(pFirst, kPropInputCtrls, {1, 0, 0, 1, 0, 1, 1, 0, 0, 0});
    Set(pSecond, kPropInputCtrls, {1, 0, 0, 1, 0, 1, 1, 0, 0, 0});
    Select({pFirst, pSecond});
    GoToRow(kPropInputCtrls);
    ASSERT_NE(dynamic_cast<JnIndNptCtrls*>(m_pPalette->pkGetInputDevice()), nullptr);

    ui.Dialog(kDlgNptInputCtrl, [](RyDialogDriver& d) {
        EXPECT_EQ(std::string(d.Caption().c_str()), "NPT Input Controls");
        EXPECT_EQ(std::string(d.Text(kCtlNptAllowBlank).c_str()), "&Allow blank");
        // The ids stand in the order of the stored words: ids[i] is the button for word i.
        const int ids[] = {kCtlNptAllowBlank, kCtlNptLowercase,   kCtlNptEndOfRecord, kCtlNptFieldExit,
                           kCtlNptMandEntry,  kCtlNptMandFill,    kCtlNptRightBlank,  kCtlNptRightZero,
                           kCtlNptValidName,  kCtlNptValidNameExt};
        const int shown[] = {1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
        for (int i = 0; i < 10; ++i) EXPECT_EQ(d.isChecked(ids[i]), shown[i]) << ids[i];
        // From 1,0,0,1,0,1,1,0,0,0 these steps clear word 0 and set words 1, 9 and 4; setting 4
        // clears its partner 5. OK must therefore store 0,1,0,1,1,0,1,0,0,1.
        d.Check(kCtlNptAllowBlank, 0);
        d.Check(kCtlNptLowercase);
        d.Check(kCtlNptValidNameExt);
        // Each pair is one choice, though a label stands beside each of its buttons.
        d.Check(kCtlNptMandEntry);
        EXPECT_EQ(d.isChecked(kCtlNptMandFill), 0);
        EXPECT_EQ(d.isChecked(kCtlNptRightBlank), 1);
        Grab(d, "dialog-npt-input-controls.png");
        d.Press(1);
    });
    EXPECT_TRUE(m_pPalette->fBrowseValue());
    // Zero pending means the scripted step was used, so the expectations inside it did run.
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Read(pFirst, kPropInputCtrls), (Words{0, 1, 0, 1, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(Read(pSecond, kPropInputCtrls), (Words{1, 0, 0, 1, 0, 1, 1, 0, 0, 0})) << "only the lead element";

    // Cancel changes nothing.
    ui.Dialog(kDlgNptInputCtrl, [](RyDialogDriver& d) { d.Press(2); });
    EXPECT_FALSE(m_pPalette->fBrowseValue());
    // The words to keep are those the first OK stored, not the ones the test began with.
    EXPECT_EQ(Read(pFirst, kPropInputCtrls), (Words{0, 1, 0, 1, 1, 0, 1, 0, 0, 1}));
}
