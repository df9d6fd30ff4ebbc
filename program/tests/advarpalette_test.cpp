// The variable palette of the action diagram editor in the workbench started in process on a
// copy of the sample: made with the editor on its function, shown and hidden by Window >
// Variable Palette and with the editor's activation, its Copy to Edit Line and its drags
// putting reference texts on the editor's entry line, and going with the editor; pictured.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadpalette.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarpalette.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

std::vector<std::string> Names(JnContainer<JnBoxEntry>& entries)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : entries) names.push_back(p->pszGetName());
    return names;
}

RyVariableEntry* AsEntry(JnBoxEntry* p) { return static_cast<RyVariableEntry*>(p); }

// The first variable entry of the palette's function, opening the class groups on the way.
RyVariableEntry* pkFirstVariable(RyVariablePalette& palette)
{
    RyVariableEntryBox* pBox = palette.pkGetVariableBox();
    JnBoxEntry* pTop = pBox->rkGetTree().PeekHead();
    if (!pTop) return nullptr;
    std::vector<JnBoxEntry*> groups(pTop->rkGetNextLevel().begin(), pTop->rkGetNextLevel().end());
    for (JnBoxEntry* pGroup : groups) {
        if (AsEntry(pGroup)->iGetKind() != RyVariableEntry::kClassGroup) continue;
        if (!pGroup->fCanCollapse() && pGroup->fGetCanExpand()) pBox->Draw(pGroup);
        for (JnBoxEntry* p : pGroup->rkGetNextLevel())
            if (AsEntry(p)->iGetKind() == RyVariableEntry::kVariable && AsEntry(p)->pkGetEntryVariable())
                return AsEntry(p);
    }
    return nullptr;
}

void Select(RyVariablePalette& palette, RyVariableEntry* pEntry)
{
    RyVariableEntryBox* pBox = palette.pkGetVariableBox();
    pBox->DeSelect();
    pBox->SetCurrentSelected(pEntry);
    palette.SetFlags(pEntry);
}

void FrameCommand(JnWinMDIBase* pFrame, int iId)
{
    MenuCommandEvt evt(iId, 0);
    pFrame->Dispatch(evt);
}

int fIsChecked(JnWinMDIBase* pFrame, int iId)
{
    Menu menu(kMenuMain);
    MenuInitEvt init(&menu);
    pFrame->Dispatch(init);
    return menu.isChecked(iId) ? 1 : 0;
}
} // namespace

using ADVariablePaletteTest = SampleTest;

TEST_F(ADVariablePaletteTest, TheEditorsVariablePaletteFollowsItAndPutsReferencesOnItsEntryLine)
{
    ScriptedUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    const size_t nPalettes = pFrame->rkGetPaletteWins().size();
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    RyVariablePalette* pPalette = pEditor->pkGetVariablePalette();
    ASSERT_NE(pPalette, nullptr);
    EXPECT_EQ(pFrame->rkGetPaletteWins().size(), nPalettes + 2) << "the instruction and the variable palette";
    EXPECT_EQ(pPalette->GetPaletteType(), pEditor->dwGetWindowId());
    EXPECT_EQ(pPalette->pkGetEditor(), pEditor);
    ASSERT_EQ(pPalette->rkGetFunctions().iGetLength(), 1);
    EXPECT_EQ(pPalette->rkGetFunctions().PeekHead(), pEditor->pkGetFunction());

    // It starts shown beside the active editor; Window > Variable Palette (Ctrl+Shift+V) hides
    // and shows it, remembers that, and it goes and comes with the editor's activation. The
    // instruction palette stays as it was.
    Event activate(WM_ACTIVATE, 1);
    Event deactivate(WM_ACTIVATE, 0);
    pEditor->Dispatch(activate);
    EXPECT_TRUE(pPalette->Handle()->isVisible());
    EXPECT_TRUE(fIsChecked(pFrame, kCmdVariablePalette));
    FrameCommand(pFrame, kCmdVariablePalette);
    EXPECT_FALSE(pPalette->Handle()->isVisible());
    EXPECT_FALSE(fIsChecked(pFrame, kCmdVariablePalette));
    EXPECT_EQ(GetDefault(RyResText(kTxtActionDiagramSection), "Var Palette", 1), 0);
    FrameCommand(pFrame, kCmdVariablePalette);
    EXPECT_TRUE(pPalette->Handle()->isVisible());
    EXPECT_TRUE(fIsChecked(pFrame, kCmdVariablePalette));
    EXPECT_TRUE(pEditor->pkGetPalette()->Handle()->isVisible());
    EXPECT_EQ(GetDefault(RyResText(kTxtActionDiagramSection), "Var Palette", 0), 1);
    pEditor->Dispatch(deactivate);
    EXPECT_FALSE(pPalette->Handle()->isVisible());
    pEditor->Dispatch(activate);
    EXPECT_TRUE(pPalette->Handle()->isVisible());

    // The function's entry opened "Inital Palette Level" (1) levels: its classes, Environment
    // last.
    RyVariableEntryBox* pBox = pPalette->pkGetVariableBox();
    ASSERT_EQ(pBox->rkGetTree().iGetLength(), 1);
    JnBoxEntry* pTop = pBox->rkGetTree().PeekHead();
    ASSERT_TRUE(pTop->fCanCollapse());
    const std::vector<std::string> groups = Names(pTop->rkGetNextLevel());
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back(), "Environment");

    // Copy to Edit Line: on for a palette serving an editor; the variable's name lands at the
    // entry line's caret, and the entry line has the focus.
    RyVariableEntry* pVariable = pkFirstVariable(*pPalette);
    ASSERT_NE(pVariable, nullptr) << ::testing::PrintToString(groups);
    const std::string strName = pVariable->pkGetEntryVariable()->pszName();
    ASSERT_FALSE(strName.empty());
    pEditor->SetEntryLineText("Set ");
    Select(*pPalette, pVariable);
    EXPECT_EQ(pPalette->GetFlags()[kCmdCopyToEditLine], 1);
    {
        MenuInitEvt init(nullptr);
        pPalette->Dispatch(init);
        MenuCommandEvt copy(kCmdCopyToEditLine, 0);
        pPalette->Dispatch(copy);
    }
    EXPECT_EQ(std::string(pEditor->GetEntryLineText().c_str()), "Set " + strName);

    // A drag of the same entry dropped on the entry line: the text item alone is taken.
    pEditor->SetEntryLineText("");
    pFrame->rkGetDragObjects().FlushData();
    ASSERT_GE(pPalette->CanDrag(), 1);
    std::vector<int> kinds;
    for (JnDragObject* p : pFrame->rkGetDragObjects()) kinds.push_back(p->iGetType());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 9), 1) << "one text";
    EXPECT_EQ(pEditor->fDrop(POINT{10, 2}), 1);
    EXPECT_EQ(std::string(pEditor->GetEntryLineText().c_str()), strName);
    pFrame->rkGetDragObjects().FlushData();

    // The picture: the editor in the frame with its variable palette beside it, the variable
    // opened.
    if (pVariable->fGetCanExpand() && !pVariable->fCanCollapse()) pBox->Draw(pVariable);
    pPalette->ChangeSize(Dimension(300, 420));
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    QPixmap frame = pFrame->Handle()->grab();
    QPixmap palette = pPalette->Handle()->grab();
    QImage both(frame.width() + palette.width() + 8, std::max(frame.height(), palette.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, frame);
    painter.drawPixmap(frame.width() + 8, 0, palette);
    painter.end();
    EXPECT_TRUE(both.save(QString::fromStdString(TarnPictureDir() + "/ad-variable-palette.png")));

    // Closing the editor takes its palettes.
    pEditor->CloseWindow();
    EXPECT_EQ(pEditor->pkGetVariablePalette(), nullptr);
    pFrame->CleanUpWindows();
    EXPECT_EQ(pFrame->rkGetPaletteWins().size(), nPalettes);
    for (JnWinPalette* p : pFrame->rkGetPaletteWins()) EXPECT_EQ(dynamic_cast<RyVariablePalette*>(p), nullptr);
}
