// The argument bindings of the sample's message instructions through the diagram's text: the
// XML model's export and import, the text file the export command writes, the clipboard. The
// bindings read back from the store are compared, not only the text.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rycp1252.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

std::string Export(JnObj* pFunction) { return XMLExportAD(pFunction, nullptr, false).c_str(); }

std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The error store's errors since the last call.
std::vector<std::string> Errors(JnProgramApp& app)
{
    static size_t s_nSeen = 0;
    std::vector<std::string> texts;
    size_t n = 0;
    for (RyErrMessage* p = app.pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = app.pkErrStore->GetNext()) {
        if (!p) continue;
        if (n++ >= s_nSeen && p->uGetType() == RY_ERR_ERROR)
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
        delete p;
    }
    app.pkErrStore->EndIO();
    s_nSeen = n;
    return texts;
}

// Each message instruction of a tree, in order: its code, its message and its stored bindings
// ("<parameter>\t<argument>", the whole-variable flag after a blank).
std::vector<std::string> MessageCalls(JnADBlock* pRoot)
{
    std::vector<std::string> calls;
    if (!pRoot) return calls;
    JnContainer<JnADBlock> all;
    pRoot->FindAllComponents(all, BLK_INSTRUCTION, 1);
    for (JnADBlock* pBlock : all) {
        auto* pInstruction = static_cast<JnADInstruction*>(pBlock);
        if (!pInstruction->fIsOk() || !pInstruction->fIsCallInstruction()) continue;
        JnObj* pMessage = pInstruction->pobjGetBoundObject();
        std::string str = std::to_string(pInstruction->iGetOpCode()) + " " +
                          (pMessage && pMessage->pszGetName() ? pMessage->pszGetName() : "<none>");
        if (JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0))
            for (JnADBind* pBind : pOperation->rkGetBindings())
                if (pBind->fIsStored())
                    str += std::string(" | ") + pBind->pszGetText() + " " + std::to_string(pBind->rfWholeVariable());
        calls.push_back(str);
    }
    return calls;
}

std::vector<std::string> StoredMessageCalls(JnObj* pFunction)
{
    JnADMemStr diagram;
    diagram.Init(pFunction, nullptr, nullptr, nullptr);
    diagram.BuildStructure(0);
    return MessageCalls(diagram.pkGetRootBlock());
}

int nBound(const std::vector<std::string>& calls)
{
    int n = 0;
    for (const std::string& s : calls)
        if (s.find(" | ") != std::string::npos) ++n;
    return n;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string str;
    for (const std::string& s : texts) str += s + "\n";
    return str;
}
} // namespace

using ADMsgBindTest = SampleTest;

// The sample's functions whose message instructions take their arguments from fields: each
// exported, imported back in place of itself and exported again keeps every binding, and the
// text names each argument's variable and field.
TEST_F(ADMsgBindTest, TheMessagesArgumentsSurviveTheXMLText)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    for (const char* pszFunction : {"Edit Customer", "Edit Order"}) {
        SCOPED_TRACE(pszFunction);
        JnObj* pFunction = pkFunction(pszFunction);
        ASSERT_NE(pFunction, nullptr);
        const std::vector<std::string> before = StoredMessageCalls(pFunction);
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(nBound(before), static_cast<int>(before.size())) << Joined(before);
        const std::string strText = Export(pFunction);
        EXPECT_NE(strText.find("|4 "), std::string::npos) << strText;
        Errors(*pApp);
        XMLImportAD(pFunction, RyString(strText.c_str()), true);
        for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
        EXPECT_EQ(StoredMessageCalls(pFunction), before);
        EXPECT_EQ(Export(pFunction), strText);
    }
    pApp->ExitInstance();
}

// A message instruction without arguments still writes its group, so that a bound instruction of
// the same message after it keeps its own bindings; the text file written by the export command
// and read by the import command keeps them as well.
TEST_F(ADMsgBindTest, AnUnboundMessageBeforeABoundOneLeavesItItsBindingsAndTheFileKeepsThem)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    const std::vector<std::string> before = StoredMessageCalls(pOrder);
    ASSERT_EQ(nBound(before), 1) << Joined(before);
    const std::string strText = Export(pOrder);

    // A log of the same message without arguments, inserted first with its lone group line.
    const size_t iGroup = strText.find("Order has no lines\r\n");
    ASSERT_NE(iGroup, std::string::npos);
    const size_t iGroupStart = strText.rfind("|0 ", iGroup);
    ASSERT_NE(iGroupStart, std::string::npos);
    const std::string strGroup = strText.substr(iGroupStart, iGroup + 20 - iGroupStart);
    std::string strTwice = strText;
    strTwice.insert(strText.find("\r\n") + 2,
                    "\t\t" + strGroup + "\t\xAA+2 Log Message Message: Order has no lines\r\n");
    Errors(*pApp);
    XMLImportAD(pOrder, RyString(strTwice.c_str()), true);
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    std::vector<std::string> twice = StoredMessageCalls(pOrder);
    ASSERT_EQ(twice.size(), before.size() + 1) << Joined(twice);
    EXPECT_EQ(twice.front(), "1604 Order has no lines");
    twice.erase(twice.begin());
    EXPECT_EQ(twice, before);
    const std::string strWritten = Export(pOrder);
    EXPECT_EQ(strWritten, strTwice);

    // Through the file of the export and import commands.
    const std::string strFile = m_dir.File("order.txt");
    {
        ScriptedUi ui;
        ui.File(strFile.c_str());
        RYExportFunction(pOrder);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(FileBytes(strFile), strWritten);
    XMLImportAD(pOrder, RyString(strText.c_str()), true);
    EXPECT_EQ(StoredMessageCalls(pOrder), before);
    {
        ScriptedUi ui;
        ui.File(strFile.c_str());
        RYImportFunction(pOrder);
        EXPECT_EQ(ui.Pending(), 0);
    }
    for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
    twice = StoredMessageCalls(pOrder);
    ASSERT_EQ(twice.size(), before.size() + 1) << Joined(twice);
    EXPECT_EQ(twice.front(), "1604 Order has no lines");
    twice.erase(twice.begin());
    EXPECT_EQ(twice, before);
    pApp->ExitInstance();
}

namespace {
void PressInBox(JnWinActionDiagram& editor, int iKey)
{
    QWidget* pList = editor.rkGetBox().pkList()->Handle();
    QKeyEvent press(QEvent::KeyPress, iKey, Qt::ControlModifier);
    QApplication::sendEvent(pList, &press);
    QKeyEvent release(QEvent::KeyRelease, iKey, Qt::ControlModifier);
    QApplication::sendEvent(pList, &release);
}
} // namespace

// The customer function's box copied in its editor and pasted after itself: the clipboard's text
// names the argument, and the pasted box binds it as the original does.
TEST_F(ADMsgBindTest, ACopiedMessagePastesWithItsArguments)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    QApplication::clipboard()->clear();
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    const std::vector<std::string> before = MessageCalls(pEditor->pkGetRootBlock());
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(nBound(before), 1) << Joined(before);
    int iBox = -1;
    JnADTextItemList& lines = pEditor->rkGetLines();
    for (int i = 0; i < lines.iGetLength() && iBox < 0; ++i)
        if (!lines.pkGet(i)->fIsClosing() && lines.pkGet(i)->pkGetBlock()->fIsCallInstruction()) iBox = i;
    ASSERT_GE(iBox, 0);
    SelectLine(*pEditor, iBox);
    PressInBox(*pEditor, Qt::Key_C);
    const std::string strCopied = RyUtf8ToCp1252(QApplication::clipboard()->text().toStdString());
    EXPECT_NE(strCopied.find("Customer not found\r\n"), std::string::npos) << strCopied;
    EXPECT_NE(strCopied.find("|3 Customer\r\n"), std::string::npos) << strCopied;
    EXPECT_NE(strCopied.find("Customer Number\r\n"), std::string::npos) << strCopied;

    SelectLine(*pEditor, iBox);
    PressInBox(*pEditor, Qt::Key_V);
    const std::vector<std::string> after = MessageCalls(pEditor->pkGetRootBlock());
    EXPECT_EQ(after, (std::vector<std::string>{before.front(), before.front()}));
    pEditor->ClearChanged();
    pApp->ExitInstance();
}
