// The palette manager, a base of the main frame: the list of every floating palette and
// what concerns several at once (an editor's palettes only while it is active, the View
// menu's toggles, tiling, repainting, deleting an editor's palettes), and disabling all of
// them while a modal box is up, a counted pair whose outermost call also disables and
// enables the main frame.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <vector>

class JnWinPalette;
class Window;

class JnWinPaletteMng {
public:
    JnWinPaletteMng() = default;
    JnWinPaletteMng(const JnWinPaletteMng&) = delete;
    JnWinPaletteMng& operator=(const JnWinPaletteMng&) = delete;
    // Deletes every palette.
    virtual ~JnWinPaletteMng();

    // Deletes the closed object browsers.
    virtual void CleanUpPalettes();
    // With hidden object browsers, asks whether to make a new one: No shows them again and
    // answers 1; otherwise 0 (the caller makes one).
    virtual int CreateNewBrowser();

    const std::vector<JnWinPalette*>& rkGetPaletteWins() const { return m_palettes; }
    void RegisterPal(JnWinPalette* pPalette);
    void UnRegisterPal(JnWinPalette* pPalette);

    // By palette type; 0 is every palette (not for a focus change).
    void DeletePalettes(DWORD dwType);
    void RePaintDiag(DWORD dwType);
    void UpdateDiag(DWORD dwType);
    // An editor's palettes come on the screen while it is active and go off otherwise.
    void PalettesFocusChange(DWORD dwType, int fShow);
    void HideAllExcept(DWORD dwType, Window* pExcept);

    void InvokeBrowser();
    void ShowBrowser();
    // Every object browser redraws its entries (command 32782).
    void ReSyncOpenBrowsers();
    int fCanShowBrowser();
    int fCanHideBrowser();

    // The active editor's instruction palettes and variable palettes, shown and hidden in
    // turn; the choice is kept in the profile.
    void ShowPalette();
    void ShowVarPalette();
    int fCanShowPalette();
    int fCanHidePalette();
    int fCanShowVarPalette();
    int fCanHideVarPalette();

    // A staircase of the visible palettes up and to the left from the frame's lower right.
    void TilePalettes();
    int fCanTilePalettes();
    void DropDragRect();
    int fIsPaletteOrBrowser(Window* pWindow);

private:
    // The first palette of the active editor that is not closed, of the kind; null when
    // none (or no editor is active).
    JnWinPalette* FirstOfActiveEditor(int fVariable);
    void ToggleActiveEditors(int fVariable);
    // Deletes, from the end, the palettes that the test picks.
    template <class Pick> void DeleteWhere(Pick fnPick);

    int m_fPaletteToggle = 0;
    int m_fBrowserToggle = 0;
    int m_fVarPaletteToggle = 0;
    std::vector<JnWinPalette*> m_palettes;
};

void JNDisablePalettes();
void JNEnablePalettes();
// Enables or disables every palette and the main frame at once.
void JNEnablePalettes(int fEnable);
// Forgets every open disabling pair (for tests).
void JnForgetPaletteDisables();
