// The options ribbon of the view properties window: the view's contents, ordering,
// uniqueness and selection application in combo boxes, written at once by the window.
#pragma once

#include "platform/rygui/rydialog.h"

class JnEntVw;
class JnWinVwPrp;

class JnWinHribbon : public DialogBar {
public:
    explicit JnWinHribbon(JnWinVwPrp* pOwner);

    // Fills the controls from the owner's view semantics; the first fill scales the bar to
    // the application font.
    void Fill();
    // The bar's height in pixels: its height at 8 points scaled to the application font.
    int iGetHeight() const;
    // At the top left of the owner's canvas, as wide as it.
    void Place();
    // The four combo boxes, greyed: a stale window or a deleted view writes nothing.
    void DisableCombos();
    // While filling, the boxes' selection changes are the ribbon's own, not the user's.
    int fIsFilling() const { return m_fFilling; }
    // The size of the application font as the ribbon measures it: 8 when it cannot be.
    static int iFontPoints();

private:
    void Scale(int iPoints);
    void FillBox(int iId, const int* piChoices, int nChoices, const char* pszValue, int fEnabled);

    JnWinVwPrp* m_pOwner;
    JnEntVw* m_pView = nullptr;
    int m_fScaled = 0;
    int m_fFilling = 0;
};
