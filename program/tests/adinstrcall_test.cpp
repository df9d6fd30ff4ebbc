// The call parameter dialog on an instruction in the workbench started on the sample: Block
// Properties on "Check Order"'s Execute SQL opens it on the instruction's operation object
// with its bindings; OK without a change leaves the diagram unchanged, and a cleared mapping
// that OK stores is what the dialog shows when opened again and what the instruction keeps.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/funccall/jnadproccall.h"

#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

// The first line of an instruction; -1 when there is none.
int iInstructionLine(JnWinActionDiagram& editor)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (!lines.pkGet(i)->fIsClosing() && lines.pkGet(i)->pkGetBlock() &&
            lines.pkGet(i)->pkGetBlock()->eGetKind() == BLK_INSTRUCTION)
            return i;
    return -1;
}

// The argument names of the instruction's own bindings.
std::vector<std::string> Arguments(JnADInstruction* pInstruction)
{
    JnContainer<JnADBind> copies;
    pInstruction->GetBindingCopies(copies, 1, 0);
    std::vector<std::string> names;
    for (JnADBind* pBind : copies) names.push_back(pBind->rArgument().pszGetName(1));
    copies.FlushData();
    return names;
}

class ADInstructionCallTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pEditor = pkOpenInBrowser(m_pApp->pkMainFrame, "Check Order");
        ASSERT_NE(m_pEditor, nullptr);
        Command(*m_pEditor, kCmdADDepthAll);
        m_iLine = iInstructionLine(*m_pEditor);
        ASSERT_GE(m_iLine, 0);
        m_pInstruction = dynamic_cast<JnADInstruction*>(m_pEditor->rkGetLines().pkGet(m_iLine)->pkGetBlock());
        ASSERT_NE(m_pInstruction, nullptr);
    }
    // Block Properties on the instruction's line; the step acts in the dialog, which is then
    // cancelled unless the step ended it.
    void Open(const std::function<void(JnADWinProcCallDialog&)>& fnStep)
    {
        SelectLine(*m_pEditor, m_iLine);
        ScriptedUi ui;
        ui.Dialog(kDlgADProcCall, [&](RyDialogDriver& d) {
            auto* pDialog = dynamic_cast<JnADWinProcCallDialog*>(d.Dialog());
            ASSERT_NE(pDialog, nullptr);
            fnStep(*pDialog);
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        Command(*m_pEditor, kCmdADBlockProperties);
        EXPECT_EQ(ui.Pending(), 0) << "the instruction's parameter dialog was not shown";
    }
    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinActionDiagram* m_pEditor = nullptr;
    JnADInstruction* m_pInstruction = nullptr;
    int m_iLine = -1;
};
} // namespace

TEST_F(ADInstructionCallTest, LoadShowsTheOperationsBindingsAndOKWithoutAChangeStoresNothing)
{
    const std::vector<std::string> before = Arguments(m_pInstruction);
    ASSERT_FALSE(before.empty());
    std::vector<std::string> rows;
    int fOKEnabled = 0;
    Open([&](JnADWinProcCallDialog& d) {
        rows = d.GridRows();
        fOKEnabled = d.rkGetOK().isEnabled();
        d.OKed();
    });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("I\t", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find("\tChecked Order<Order Number>"), std::string::npos) << rows[0];
    EXPECT_TRUE(fOKEnabled);
    EXPECT_FALSE(m_pEditor->fHasBeenChanged()) << "OK without a change is no update";
    EXPECT_EQ(Arguments(m_pInstruction), before);
}

TEST_F(ADInstructionCallTest, AClearedMappingThatOKStoresGoesIntoTheInstructionsOperation)
{
    Open([&](JnADWinProcCallDialog& d) {
        d.rkGetGrid().ChangeCurrentIndex(0);
        d.fCommand(kCtlProcCallClear);
        d.OKed();
    });
    EXPECT_TRUE(m_pEditor->fHasBeenChanged());
    const std::vector<std::string> after = Arguments(m_pInstruction);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], "???");
    std::vector<std::string> rows;
    Open([&](JnADWinProcCallDialog& d) { rows = d.GridRows(); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(rows[0].rfind('\t')), "\t???") << rows[0];
}
