// The palette manager and the palette disabling counter.
#include "winbase/main/jnwinpalmng.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/winappstate.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase-dialogs.h"
#include "resources/ids/winbase.h"

#include <algorithm>

namespace {
const char* const kSource = "Src\\Main\\Shellpal";
// Nesting depth of the disabling pairs; one for the library.
int g_iPaletteDisables = 0;
// The window command that makes an object browser redraw its entries.
constexpr int kRefreshCommand = kCmdRefresh;

// Gives the window id of the active child window, or 0 when there is no main frame or no active
// child. FirstOfActiveEditor and ToggleActiveEditors read that 0 as "no editor", not as the "every
// palette" that Matches makes of it.
DWORD ActiveEditorType()
{
    JnWinMDIBase* pFrame = MainFrame();
    JnWinMDIChild* pChild = pFrame ? pFrame->pkGetActiveChild() : nullptr;
    return pChild ? pChild->dwGetWindowId() : 0;
}

bool Matches(const JnWinPalette* p, DWORD dwType) { return dwType == 0 || p->GetPaletteType() == dwType; }
// Closed and hidden are separate states: a palette is visible only when both are clear.
bool isVisible(const JnWinPalette* p) { return !p->fIsClosed() && !p->fIsHidden(); }
} // namespace

JnWinPaletteMng::~JnWinPaletteMng() { DeletePalettes(0); }

void JnWinPaletteMng::RegisterPal(JnWinPalette* pPalette)
{
    // A null is kept out, so the loops over m_palettes can use each entry untested.
    if (pPalette) m_palettes.push_back(pPalette);
}

void JnWinPaletteMng::UnRegisterPal(JnWinPalette* pPalette)
{
    // Takes out every entry equal to the pointer and leaves the palette itself alive; an unknown
    // pointer changes nothing.
    m_palettes.erase(std::remove(m_palettes.begin(), m_palettes.end(), pPalette), m_palettes.end());
}

template <class Pick> void JnWinPaletteMng::DeleteWhere(Pick fnPick)
{
    // The search starts again from the end after each deletion, because the erase invalidates the
    // iterators. With A, B, C in the list and B and C picked, C goes first, then B, and the third
    // search finds nothing and returns.
    for (;;) {
        auto it = std::find_if(m_palettes.rbegin(), m_palettes.rend(), fnPick);
        if (it == m_palettes.rend()) return;
        JnWinPalette* pPalette = *it;
        // The closed flag comes before ShowPalette, the same pair that PalettesFocusChange uses to
        // take a palette off the screen, and both need the palette still alive.
        pPalette->SetClosed(1);
        pPalette->ShowPalette();
        // Unregistered before the delete, so the list holds no freed pointer when the next search
        // runs.
        UnRegisterPal(pPalette);
        delete pPalette;
    }
}

void JnWinPaletteMng::DeletePalettes(DWORD dwType)
{
    DeleteWhere([dwType](JnWinPalette* p) { return Matches(p, dwType); });
}

void JnWinPaletteMng::CleanUpPalettes()
{
    // Hidden browsers that are not closed stay, since ShowBrowser and CreateNewBrowser can still
    // wake them.
    DeleteWhere([](JnWinPalette* p) { return p->GetPaletteType() == kJnBrowserPalette && p->fIsClosed(); });
}

int JnWinPaletteMng::CreateNewBrowser()
{
    int nHidden = static_cast<int>(std::count_if(m_palettes.begin(), m_palettes.end(), [](JnWinPalette* p) {
        return p->GetPaletteType() == kJnBrowserPalette && !p->fIsClosed() && p->fIsHidden();
    }));
    if (nHidden == 0) return 0;
    // One hidden browser has its own text; with three, the other text is formatted with 3.
    std::string strText = Stringf(RyResText(nHidden == 1 ? kTxtOneHiddenBrowser : kTxtHiddenBrowsers), nHidden);
    int iAnswer = RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtObjectBrowserCaption),
                                                  MB_ICONSTOP | MB_YESNO, MainFrame());
    if (iAnswer == IDYES) return 0;
    // Runs over a copy of the list, so that a palette registered or unregistered during WakeUp
    // cannot invalidate the loop.
    for (JnWinPalette* p : std::vector<JnWinPalette*>(m_palettes))
        if (p->GetPaletteType() == kJnBrowserPalette && !p->fIsClosed() && p->fIsHidden()) p->WakeUp();
    return 1;
}

void JnWinPaletteMng::RePaintDiag(DWORD dwType)
{
    for (JnWinPalette* p : m_palettes)
        if (Matches(p, dwType)) {
            p->DrawAll(1);
            p->Update();
        }
}

void JnWinPaletteMng::UpdateDiag(DWORD dwType)
{
    for (JnWinPalette* p : m_palettes)
        if (Matches(p, dwType)) p->Update();
}

void JnWinPaletteMng::PalettesFocusChange(DWORD dwType, int fShow)
{
    // Type 0 is turned away because the loop below compares types directly and gives 0 no wider
    // meaning.
    RY_ASSERT_AT(dwType != 0, 95, return);
    for (JnWinPalette* p : m_palettes) {
        if (p->GetPaletteType() != dwType) continue;
        // Only a palette whose closed state differs from the wanted one is touched, so a second
        // call with the same fShow changes nothing.
        if (fShow && p->fIsClosed()) {
            p->SetClosed(0);
            p->ShowPalette();
        } else if (!fShow && !p->fIsClosed()) {
            p->SetClosed(1);
            p->ShowPalette();
        }
    }
}

void JnWinPaletteMng::HideAllExcept(DWORD dwType, Window* pExcept)
{
    // The exception is found by its address; with a null pExcept every open palette of the type is
    // put to sleep.
    for (JnWinPalette* p : m_palettes)
        if (p->GetPaletteType() == dwType && !p->fIsClosed() && p != pExcept) p->Sleep();
}

void JnWinPaletteMng::InvokeBrowser()
{
    JnWinMDIBase* pFrame = MainFrame();
    // With child windows open the test stops early, and fCanShowBrowser, which also sets
    // m_fBrowserToggle, is not called. Without them, a hidden first browser or none at all leads
    // to ShowBrowser, and a visible one to CreateNewBrowser.
    if ((pFrame && !pFrame->rkGetChildWindows().empty()) || !fCanShowBrowser())
        CreateNewBrowser();
    else
        ShowBrowser();
}

void JnWinPaletteMng::ShowBrowser()
{
    CleanUpPalettes();
    int nBrowsers = 0;
    for (JnWinPalette* p : std::vector<JnWinPalette*>(m_palettes)) {
        if (p->GetPaletteType() != kJnBrowserPalette || p->fIsClosed()) continue;
        ++nBrowsers;
        if (m_fBrowserToggle)
            p->WakeUp();
        else
            p->Sleep();
    }
    if (nBrowsers == 0) {
        // The flip at the end turns this 1 into 0, so the next call puts the new browser to sleep
        // instead of waking it.
        m_fBrowserToggle = 1;
        CreateNewBrowser();
    }
    m_fBrowserToggle = !m_fBrowserToggle;
}

void JnWinPaletteMng::ReSyncOpenBrowsers()
{
    for (JnWinPalette* p : std::vector<JnWinPalette*>(m_palettes)) {
        if (p->GetPaletteType() != kJnBrowserPalette) continue;
        MenuCommandEvt refresh(kRefreshCommand, 0);
        p->Dispatch(refresh);
    }
}

int JnWinPaletteMng::fCanShowBrowser()
{
    for (JnWinPalette* p : m_palettes)
        if (p->GetPaletteType() == kJnBrowserPalette && !p->fIsClosed()) {
            // The question also sets the toggle: the first open browser decides which way the next
            // ShowBrowser moves all of them.
            m_fBrowserToggle = p->fIsHidden();
            return p->fIsHidden();
        }
    // With no open browser the answer is still yes, since ShowBrowser then has one created.
    return 1;
}

int JnWinPaletteMng::fCanHideBrowser()
{
    for (JnWinPalette* p : m_palettes)
        if (p->GetPaletteType() == kJnBrowserPalette && !p->fIsClosed()) return !p->fIsHidden();
    return 0;
}

JnWinPalette* JnWinPaletteMng::FirstOfActiveEditor(int fVariable)
{
    DWORD dwEditor = ActiveEditorType();
    if (!dwEditor) return nullptr;
    // Both flags are reduced to zero or not zero before they are compared, so any non-zero value
    // counts as true.
    for (JnWinPalette* p : m_palettes)
        if (!p->fIsClosed() && p->GetPaletteType() == dwEditor && (p->fIsVariablePal() != 0) == (fVariable != 0))
            return p;
    return nullptr;
}

int JnWinPaletteMng::fCanShowPalette()
{
    JnWinPalette* p = FirstOfActiveEditor(0);
    if (!p) return 0;
    // Asking brings the toggle in line with the palette's real state, so that the next ShowPalette
    // wakes hidden palettes and puts visible ones to sleep. With no palette found the toggle keeps
    // its value.
    m_fPaletteToggle = p->fIsHidden();
    return m_fPaletteToggle;
}

int JnWinPaletteMng::fCanHidePalette()
{
    JnWinPalette* p = FirstOfActiveEditor(0);
    return p && !p->fIsHidden();
}

int JnWinPaletteMng::fCanShowVarPalette()
{
    JnWinPalette* p = FirstOfActiveEditor(1);
    if (!p) return 0;
    m_fVarPaletteToggle = p->fIsHidden();
    return m_fVarPaletteToggle;
}

int JnWinPaletteMng::fCanHideVarPalette()
{
    JnWinPalette* p = FirstOfActiveEditor(1);
    return p && !p->fIsHidden();
}

void JnWinPaletteMng::ToggleActiveEditors(int fVariable)
{
    // A reference, so that the flip at the end reaches the member of the chosen kind.
    int& fToggle = fVariable ? m_fVarPaletteToggle : m_fPaletteToggle;
    if (ActiveEditorType()) {
        for (JnWinPalette* p : m_palettes) {
            if (p->fIsClosed() || p->GetPaletteType() == kJnBrowserPalette ||
                (p->fIsVariablePal() != 0) != (fVariable != 0))
                continue;
            if (fToggle)
                p->WakeUp();
            else
                p->Sleep();
            // Stores 1 for shown and 0 for hidden, and only when at least one palette was changed.
            SetDefault(RyResText(kTxtActionDiagramSection), fVariable ? "Var Palette" : "Palette", fToggle ? 1 : 0);
        }
    }
    fToggle = !fToggle;
}

void JnWinPaletteMng::ShowPalette() { ToggleActiveEditors(0); }

void JnWinPaletteMng::ShowVarPalette() { ToggleActiveEditors(1); }

void JnWinPaletteMng::TilePalettes()
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    Rectangle frame = pFrame->WindowRect();
    // Each palette is placed by its own size, so the lower right corners form the steps. In a
    // frame of 1000 by 700, two palettes of 200 by 100 land at (785, 595) and (766, 573). Palettes
    // that are not visible take up no step.
    int x = 15;
    int y = 5;
    for (JnWinPalette* p : m_palettes) {
        if (!isVisible(p)) continue;
        Dimension size = p->GetSize();
        p->ChangePosition(Point(frame.Width() - size.Width() - x, frame.Height() - size.Height() - y));
        x += 19;
        y += 22;
    }
}

int JnWinPaletteMng::fCanTilePalettes()
{
    return std::any_of(m_palettes.begin(), m_palettes.end(), [](JnWinPalette* p) { return isVisible(p); });
}

void JnWinPaletteMng::DropDragRect()
{
    for (JnWinPalette* p : m_palettes) p->DropDragRect();
    if (JnWinMDIBase* pFrame = MainFrame())
        for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows()) pChild->DropDragRect();
}

int JnWinPaletteMng::fIsPaletteOrBrowser(Window* pWindow)
{
    return std::any_of(m_palettes.begin(), m_palettes.end(), [pWindow](JnWinPalette* p) { return p == pWindow; });
}

void JNDisablePalettes()
{
    // Only the outermost pair touches the windows: of two nested calls here and their two
    // JNEnablePalettes(), the first disables and the last enables.
    if (g_iPaletteDisables == 0) JNEnablePalettes(0);
    ++g_iPaletteDisables;
}

void JNEnablePalettes()
{
    // A surplus call is ignored. A count of -1 would make the next JNDisablePalettes skip the
    // disabling, as it acts only at exactly 0.
    if (g_iPaletteDisables <= 0) return;
    if (--g_iPaletteDisables == 0) JNEnablePalettes(1);
}

// Leaves the nesting count alone; the counted pair calls it at the edges. Without a main frame it
// does nothing, though the pair still counts.
void JNEnablePalettes(int fEnable)
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins()) {
        if (fEnable)
            p->Enable();
        else
            p->Disable();
    }
    if (fEnable)
        pFrame->Enable();
    else
        pFrame->Disable();
}

void JnForgetPaletteDisables() { g_iPaletteDisables = 0; }
