// The palette manager: an editor's palettes while it is active, hidden object browsers,
// the instruction palette's toggle, tiling and the disabling pairs.
#include "winbase/main/jnwinpalmng.h"

#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/tests/winbase_fixture.h"

#include <memory>
#include <string>

namespace {
class TestPalette : public JnWinPalette {
public:
    explicit TestPalette(DWORD dwType, int fVariable = 0)
        : JnWinPalette("Test", dwType, nullptr, 500, nullptr), m_fVariable(fVariable)
    {
        ShowPalette();
    }
    int fIsVariablePal() override { return m_fVariable; }

private:
    int m_fVariable;
};

class Editor : public JnWinMDIChild {
public:
    Editor() : JnWinMDIChild(1030, 0, nullptr) { Show(); }
    void Activate(int fActive)
    {
        Event evt(WM_ACTIVATE, fActive ? 1 : 0);
        Dispatch(evt);
    }
};

class PaletteTest : public FrameTest {
protected:
    int Count() const { return static_cast<int>(m_pFrame->rkGetPaletteWins().size()); }
};
} // namespace

TEST_F(PaletteTest, AnEditorsPalettesShowOnlyWhileItIsActiveAndGoWithIt)
{
    Editor a;
    auto* pB = new Editor;
    auto* pPaletteA = new TestPalette(a.dwGetWindowId());
    auto* pPaletteB = new TestPalette(pB->dwGetWindowId());
    pB->Activate(1);
    a.Activate(0);
    EXPECT_TRUE(pPaletteA->fIsClosed());
    EXPECT_FALSE(pPaletteA->isVisible());
    EXPECT_TRUE(pPaletteB->isVisible());
    pB->Activate(0);
    a.Activate(1);
    EXPECT_TRUE(pPaletteA->isVisible());
    EXPECT_TRUE(pPaletteB->fIsClosed());
    EXPECT_FALSE(pPaletteB->isVisible());
    EXPECT_EQ(Count(), 2);
    pB->CloseWindow();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(m_pFrame->fIsPaletteOrBrowser(pPaletteA));
    m_pFrame->CleanUpWindows();
}

TEST_F(PaletteTest, HiddenBrowsersAreShownAgainWhenTheUserWantsNoNewOne)
{
    ScriptedUi ui;
    ui.Message("There are 2 hidden Object Browsers. Would you like to create a new one?", IDNO);
    ui.Message("There is 1 hidden Object Browser.", IDYES);
    auto* pFirst = new TestPalette(kJnBrowserPalette);
    auto* pSecond = new TestPalette(kJnBrowserPalette);
    pFirst->Sleep();
    pSecond->Sleep();
    EXPECT_EQ(m_pFrame->CreateNewBrowser(), 1);
    EXPECT_TRUE(pFirst->isVisible());
    EXPECT_TRUE(pSecond->isVisible());
    pFirst->Sleep();
    EXPECT_EQ(m_pFrame->CreateNewBrowser(), 0);
    EXPECT_FALSE(pFirst->isVisible());
    EXPECT_EQ(ui.Pending(), 0);
    pFirst->SetClosed(1);
    m_pFrame->CleanUpPalettes();
    EXPECT_EQ(Count(), 1);
}

TEST_F(PaletteTest, ShowPaletteHidesThenShowsTheActiveEditorsPaletteAndRecordsIt)
{
    Editor editor;
    editor.Activate(1);
    TestPalette instructions(editor.dwGetWindowId());
    TestPalette variables(editor.dwGetWindowId(), 1);
    EXPECT_TRUE(m_pFrame->fCanHidePalette());
    m_pFrame->ShowPalette();
    EXPECT_FALSE(instructions.isVisible());
    EXPECT_TRUE(variables.isVisible());
    EXPECT_NE(ReadProfile().find("Palette=0"), std::string::npos);
    EXPECT_TRUE(m_pFrame->fCanShowPalette());
    m_pFrame->ShowPalette();
    EXPECT_TRUE(instructions.isVisible());
    EXPECT_NE(ReadProfile().find("Palette=1"), std::string::npos);
    m_pFrame->ShowVarPalette();
    EXPECT_FALSE(variables.isVisible());
    EXPECT_NE(ReadProfile().find("Var Palette=0"), std::string::npos);
}

TEST_F(PaletteTest, TiledPalettesStepUpAndLeftFromTheLowerRightCorner)
{
    m_pFrame->ChangeSize(Dimension(800, 600));
    TestPalette* palettes[] = {new TestPalette(kJnBrowserPalette), new TestPalette(kJnBrowserPalette),
                               new TestPalette(kJnBrowserPalette)};
    auto* pHidden = new TestPalette(kJnBrowserPalette);
    pHidden->Sleep();
    EXPECT_TRUE(m_pFrame->fCanTilePalettes());
    m_pFrame->TilePalettes();
    Rectangle frame = m_pFrame->WindowRect();
    const int offsets[][2] = {{15, 5}, {34, 27}, {53, 49}};
    for (int i = 0; i < 3; ++i) {
        Dimension size = palettes[i]->GetSize();
        Point pos = palettes[i]->GetPosition();
        EXPECT_EQ(frame.Width() - size.Width() - pos.x(), offsets[i][0]) << i;
        EXPECT_EQ(frame.Height() - size.Height() - pos.y(), offsets[i][1]) << i;
    }
}

TEST_F(PaletteTest, NestedDisablingEnablesThePalettesOnlyWhenTheOutermostPairEnds)
{
    auto* pPalette = new TestPalette(kJnBrowserPalette);
    JNDisablePalettes();
    JNDisablePalettes();
    EXPECT_FALSE(pPalette->isEnabled());
    JNEnablePalettes();
    EXPECT_FALSE(pPalette->isEnabled());
    EXPECT_FALSE(m_pFrame->isEnabled());
    JNEnablePalettes();
    EXPECT_TRUE(pPalette->isEnabled());
    EXPECT_TRUE(m_pFrame->isEnabled());
}
