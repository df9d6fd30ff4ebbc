// The action diagram editor's small windows in the workbench started in process on a copy of
// the sample: Block Information on an inherited and a local statement, and the comment editor
// of a Comment opened by Block Properties, with its drop of model objects, its question on
// closing and its close after the diagram's editor went.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadcommentdlg.h"
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnwinblockinfo.h"
#include "actiondiagram/block/jnadblock.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"
#include "repository/object/jnobj.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/main/jnwinmdibase.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

void SelectLine(JnWinActionDiagram& editor, int iLine)
{
    ListBox* pList = editor.rkGetBox().pkList();
    for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, k == iLine);
    pList->ChangeCurrentIndex(iLine);
    editor.SetCurrentLine(editor.rkGetLines().pkGet(iLine));
    editor.SetInsertMode(editor.rkGetLines().pkGet(iLine));
}

// The first opening line whose block passes the test; -1 when none does.
template <class Test> int iLineWhere(JnWinActionDiagram& editor, Test test)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (!lines.pkGet(i)->fIsClosing() && lines.pkGet(i)->pkGetBlock() && test(lines.pkGet(i)->pkGetBlock()))
            return i;
    return -1;
}

std::string Trim(std::string str)
{
    while (!str.empty() && (str.back() == ' ' || str.back() == '\0')) str.pop_back();
    return str;
}

// The dialog's rows by property; the order in a vector of the properties.
struct InfoRows {
    std::vector<std::string> order;
    std::map<std::string, std::string> values;
};

InfoRows ReadInfo(RyDialogDriver& d)
{
    InfoRows rows;
    JnWinHgrid& grid = static_cast<JnWinBlockInfoDialog*>(d.Dialog())->Grid();
    for (int i = 0; i < grid.GetCount(); ++i) {
        unsigned char record[kJnGridMaxRecord] = {};
        grid.GetRecord(record, i);
        const char* p = reinterpret_cast<const char*>(record + 4);
        const std::string strProperty = Trim(std::string(p, 33));
        rows.order.push_back(strProperty);
        rows.values[strProperty] = Trim(std::string(p + 33, 128));
    }
    return rows;
}

std::string StatementText(JnADBlock* pBlock)
{
    char sz[512] = "";
    pBlock->pszGetStatementText(sz, sizeof sz);
    return sz;
}

int fFlag(JnWinActionDiagram& editor, int iId)
{
    editor.ComputeEnabling(nullptr);
    return editor.fIsOn(iId);
}
} // namespace

using ADSmallEditorsTest = SampleTest;

TEST_F(ADSmallEditorsTest, BlockInformationShowsWhereAStatementComesFrom)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Company Customer");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const std::vector<std::string> kOrder = {
        "Source", "Text", "Creation Level", "Date Last Modified", "Modification Level", "(Read-Only)"};
    struct Case {
        const char* pszName;
        int fInherited;
        const char* pszReadOnly;
        const char* pszOwner; // the function whose statement it is
    } cases[] = {
        {"an inherited statement", 1, "Yes", "Edit Customer"},
        {"the function's own comment", 0, "No", "Edit Company Customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const int iLine = iLineWhere(editor, [&](JnADBlock* p) {
            return p->fIsInherited() == c.fInherited && p->eGetKind() != BLK_FUNCTION &&
                   (c.fInherited ? p->eGetKind() != BLK_COMMENT : p->eGetKind() == BLK_COMMENT);
        });
        ASSERT_GE(iLine, 0);
        SelectLine(editor, iLine);
        JnADBlock* pBlock = editor.rkGetLines().pkGet(iLine)->pkGetBlock();
        EXPECT_TRUE(fFlag(editor, kCmdADBlockInfo));
        InfoRows rows;
        ScriptedUi ui;
        ui.Dialog(kDlgADBlockInfo, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Block Information"));
            rows = ReadInfo(d);
            if (c.fInherited) {
                QWidget* pWidget = d.Widget();
                pWidget->resize(620, 240);
                EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-block-info.png")));
            }
            d.Press(IDOK);
        });
        Command(editor, kCmdADBlockInfo);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(rows.order, kOrder);
        EXPECT_EQ(rows.values["Source"], pkFunction(c.pszOwner)->pszGetFullName(nullptr));
        EXPECT_EQ(rows.values["Text"], StatementText(pBlock));
        EXPECT_NE(rows.values["Creation Level"], "");
        EXPECT_NE(rows.values["Creation Level"], "<Unknown>");
        EXPECT_EQ(rows.values["Modification Level"], rows.values["Creation Level"]) << "the sample has one level";
        EXPECT_NE(rows.values["Date Last Modified"], "");
        EXPECT_EQ(rows.values["(Read-Only)"], c.pszReadOnly);
        EXPECT_EQ(editor.pkGetCurrentBlock(), pBlock);
        EXPECT_FALSE(editor.fHasBeenChanged());
    }
    pApp->ExitInstance();
}

TEST_F(ADSmallEditorsTest, TheCommentEditorWritesTheCommentBackAsItCloses)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    auto commentLine = [&]() {
        return iLineWhere(editor, [](JnADBlock* p) {
            return p->eGetKind() == BLK_COMMENT &&
                   std::string(static_cast<JnADComment*>(p)->pszGetComment()) == "The order's customer";
        });
    };
    int iLine = commentLine();
    ASSERT_GE(iLine, 0);
    SelectLine(editor, iLine);
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    ASSERT_TRUE(fFlag(editor, kCmdADBlockProperties));
    ASSERT_FALSE(fFlag(editor, kCmdADEditPanel)) << "the panel designer is not part of the workbench";

    // Block Properties opens the comment's editor; again, it raises the same one.
    {
        ScriptedUi ui;
        Command(editor, kCmdADBlockProperties);
        EXPECT_EQ(ui.Pending(), 0);
    }
    auto* pWindow = dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow());
    ASSERT_NE(pWindow, nullptr);
    const std::string strCaption = pWindow->GetCaption().c_str();
    const std::string kSuffix = " - Comment Editor";
    ASSERT_GT(strCaption.size(), kSuffix.size());
    EXPECT_EQ(strCaption.substr(strCaption.size() - kSuffix.size()), kSuffix);
    EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), "The order's customer");
    EXPECT_TRUE(pWindow->Edit().isEnabled());
    SelectLine(editor, iLine);
    Command(editor, kCmdADBlockProperties);
    EXPECT_EQ(pComment->rpkCommentWindow(), pWindow);

    // Two model objects dropped at the end insert two references.
    pWindow->Edit().SetSelection(pWindow->Edit().GetTextLen(), pWindow->Edit().GetTextLen());
    pFrame->AddDragObject(1, pkFunction("Edit Product"));
    pFrame->AddDragObject(1, pkFunction("Edit Customer"));
    EXPECT_EQ(pWindow->fDrop(POINT{5, 5}), 1);
    pFrame->rkGetDragObjects().FlushData();
    const std::string strNew =
        "The order's customer@<Product.Product Details.Edit Product>@@<Customer.Customer Details.Edit Customer>@";
    EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), strNew);
    pWindow->Handle()->resize(520, 200);
    EXPECT_TRUE(pWindow->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-comment-editor.png")));
    EXPECT_STREQ(pComment->pszGetComment(), "The order's customer") << "nothing is written before closing";

    // Cancel at "Save Changes?" keeps the window open and the comment as it was.
    {
        ScriptedUi ui;
        ui.Message("Save Changes?", IDCANCEL);
        EXPECT_FALSE(pWindow->CloseWindow());
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(pWindow->fIsClosed());
    EXPECT_EQ(pComment->rpkCommentWindow(), pWindow);
    EXPECT_STREQ(pComment->pszGetComment(), "The order's customer");
    EXPECT_FALSE(editor.fHasBeenChanged());

    // Yes stores the text, marks the diagram changed and shows it in the lines.
    {
        ScriptedUi ui;
        ui.Message("Save Changes?", IDYES);
        EXPECT_TRUE(pWindow->CloseWindow());
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_TRUE(editor.fHasBeenChanged());
    iLine = iLineWhere(editor, [&](JnADBlock* p) {
        return p->eGetKind() == BLK_COMMENT && std::string(static_cast<JnADComment*>(p)->pszGetComment()) == strNew;
    });
    EXPECT_GE(iLine, 0);
    if (iLine >= 0) {
        auto* pStored = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
        EXPECT_EQ(pStored->rpkCommentWindow(), nullptr);
    }
    pApp->ExitInstance();
}

TEST_F(ADSmallEditorsTest, ACommentWindowWhoseEditorClosedClosesWithoutWriting)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    const int iLine = iLineWhere(*pEditor, [](JnADBlock* p) { return p->eGetKind() == BLK_COMMENT; });
    ASSERT_GE(iLine, 0);
    SelectLine(*pEditor, iLine);
    auto* pComment = static_cast<JnADComment*>(pEditor->rkGetLines().pkGet(iLine)->pkGetBlock());
    Command(*pEditor, kCmdADBlockProperties);
    auto* pWindow = dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow());
    ASSERT_NE(pWindow, nullptr);
    pWindow->Edit().SetText("Changed while the diagram's editor closes");
    ScriptedUi ui;
    EXPECT_TRUE(pEditor->CloseWindow());
    pFrame->CleanUpWindows();
    // No question and no write: the editor and its comment are gone.
    EXPECT_EQ(pWindow->pkGetEditor(), nullptr);
    EXPECT_EQ(pWindow->pkGetComment(), nullptr);
    EXPECT_TRUE(pWindow->CloseWindow());
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(ui.log.empty());
    pFrame->CleanUpWindows();
    pApp->ExitInstance();
}

TEST_F(ADSmallEditorsTest, ShiftCtrlLeftButtonOpensTheBlockPropertiesOfTheLinePressed)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const int iLine = iLineWhere(editor, [](JnADBlock* p) { return p->eGetKind() == BLK_COMMENT; });
    ASSERT_GE(iLine, 0);
    SelectLine(editor, 0);
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    const RECT rc = editor.rkGetBox().oGetSelRect(iLine);
    const Point at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    struct Case {
        const char* pszName;
        UINT uKeys;
        int fOpens;
    } cases[] = {
        {"a plain press", MK_LBUTTON, 0},
        {"Ctrl alone", MK_LBUTTON | MK_CONTROL, 0},
        {"Shift and Ctrl", MK_LBUTTON | MK_CONTROL | MK_SHIFT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ScriptedUi ui;
        MouseEvt press(WM_LBUTTONDOWN, at, at, c.uKeys);
        editor.rkGetBox().Dispatch(press);
        EXPECT_EQ(pComment->rpkCommentWindow() != nullptr, c.fOpens != 0);
        EXPECT_EQ(ui.Pending(), 0);
    }
    if (auto* pWindow = dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow())) {
        EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), pComment->pszGetComment());
        EXPECT_TRUE(pWindow->CloseWindow()) << "an unchanged comment closes without a question";
    }
    pApp->ExitInstance();
}

TEST_F(ADSmallEditorsTest, BlockPropertiesOnACallOpensItsParameterDialog)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Check Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const int iLine = iLineWhere(editor, [](JnADBlock* p) {
        return p->eGetKind() == BLK_FUNCTIONCALL && StatementText(p).find("Price Line") != std::string::npos;
    });
    ASSERT_GE(iLine, 0);
    SelectLine(editor, iLine);
    const std::string strBefore = StatementText(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    std::string strCaption;
    ScriptedUi ui;
    ui.Dialog(kDlgADProcCall, [&](RyDialogDriver& d) {
        strCaption = d.Caption().c_str();
        QWidget* pWidget = d.Widget();
        pWidget->resize(640, 320);
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-call-parameters.png")));
        d.Press(IDCANCEL);
    });
    Command(editor, kCmdADBlockProperties);
    EXPECT_EQ(ui.Pending(), 0) << "the call's parameter dialog was not shown";
    EXPECT_EQ(strCaption.rfind("Function: Price Line", 0), 0u) << strCaption;
    EXPECT_EQ(StatementText(editor.rkGetLines().pkGet(iLine)->pkGetBlock()), strBefore) << "Cancel changes nothing";
}
