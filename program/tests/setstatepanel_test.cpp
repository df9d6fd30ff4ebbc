// Set State with only a state, typed on the entry line of the sample's customer function: the
// instruction's one parameter is the state, and its code switches every control of the panel.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/main/jnwinmdi.h"
#include "repository/metadata/jnbasicobj.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "resources/ids/ui/actiondiagram.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>
#include <vector>

using namespace adwalk;

namespace {
// Adds to the sample fixture one path helper, for the C++ source generated under the temporary
// directory. The test takes one statement through the whole chain: typed text becomes a block in
// the diagram, the model is saved, the generator writes the function, and the written source is
// read back and searched.
class SetStatePanelTest : public SampleTest {
protected:
    std::string WinC(const std::string& strFile) const { return m_dir.File("src/winc/" + strFile); }
};
} // namespace

TEST_F(SetStatePanelTest, ASetStateOfOnlyAStateTypedOnTheEntryLineSwitchesTheWholePanel)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    // Taken before anything is typed, so the comparison further down sees just the messages this
    // entry adds, whatever opening the editor has left in the store.
    const int32_t lErrors = pApp->pkErrStore->lGetError();
    SelectLine(editor, 0);
    QWidget* pEdit = editor.rkGetEntryLine().Edit().Handle();
    RyTypeText(pEdit, "Set State Protect");
    // sendEvent delivers the key before it returns, so the entry line has handled Return by the
    // time its text and the error count are checked; no event loop has to run in between.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &release);
    EXPECT_STREQ(editor.GetEntryLineText(), "") << "the statement was entered";
    EXPECT_EQ(pApp->pkErrStore->lGetError(), lErrors) << "last message " << pApp->pkErrStore->GetLastErrorId();
    JnADBlock* pBlock = nullptr;
    // Looks at the root block's direct children and keeps the first match, so a Set State nested
    // inside another block would not be found.
    for (JnADBlock* p : editor.pkGetRootBlock()->rkGetChildren())
        if (!pBlock && p->eGetKind() == BLK_INSTRUCTION && p->iGetOpCode() == 2533) pBlock = p;
    ASSERT_NE(pBlock, nullptr) << "a Set State at the function's top";
    EXPECT_TRUE(pBlock->rfValid());
    std::vector<JnADParameter*> params;
    for (JnADParameter* p : pBlock->pkGetOperation(1, 0)->rkGetParameters()) params.push_back(p);
    // An ASSERT, because params[0] is read right after it.
    ASSERT_EQ(params.size(), 1u);
    ASSERT_NE(params[0]->pkGetSysCtrlState(), nullptr);
    EXPECT_STREQ(params[0]->pkGetSysCtrlState()->pszGetName(), "Protect");
    ASSERT_NE(static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);

    {
        // The inner scope destroys the generator before the source file is read back.
        JnWinCPPGenerator gen(pkFunction("Edit Customer"));
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    }
    const std::string strSource = ReadFileBytes(WinC("EditCustomer.cpp"));
    const size_t iAt = strSource.find("// Set State Protect\n");
    // Stops here when the statement's comment is missing, since substr with npos as its start
    // would throw.
    ASSERT_NE(iAt, std::string::npos) << strSource;
    // Every control of the panel, the number, the name and the buttons among them.
    const size_t iEnd = strSource.find("\n\n", iAt);
    // The statement's code runs from its comment to the next blank line. With no blank line left
    // iEnd is npos, the length is then larger than what remains, and substr takes the rest of the
    // file.
    const std::string strCode = strSource.substr(iAt, iEnd - iAt);
    int nSetState = 0;
    // The step of one moves past the start of the match just counted; without it find would return
    // the same place for ever.
    for (size_t i = 0; (i = strCode.find("-> SetState(", i)) != std::string::npos; ++i) ++nSetState;
    EXPECT_GE(nSetState, 4) << strCode;
    pApp->ExitInstance();
}
