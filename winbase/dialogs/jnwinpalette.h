// The base of every floating palette, as far as the palette manager uses it: a modeless
// dialog over the main frame that belongs to an owner (2 for an object browser, else the
// window id of the editor whose palette it is), that the user can hide and that is closed
// while its editor is not active.
#pragma once

#include "platform/ryutil/rytypes.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwindragndrop.h"

// The palette type of an object browser.
constexpr DWORD kJnBrowserPalette = 2;

class JnWinPalette : public JnWinDialog, public JnWinDragNDrop {
public:
    // A palette from a template; joins the main frame's palette list.
    JnWinPalette(unsigned uResId, DWORD dwPaletteType);
    // Leaves the palette list.
    ~JnWinPalette() override;

    DWORD GetPaletteType() const { return m_dwPaletteType; }
    int fIsHidden() const { return m_fHidden; }
    int fIsClosed() const { return m_fClosed; }
    void SetClosed(int fClosed) { m_fClosed = fClosed; }
    virtual int fIsVariablePal() { return 0; }
    // On the screen exactly while neither hidden nor closed.
    virtual void ShowPalette();
    // Hides the palette (the user's choice), and shows it again.
    virtual void Sleep();
    virtual void WakeUp();
    // Redraws every entry; the base repaints the window.
    virtual void DrawAll(int fRedraw);
    // Removes a drop highlight; the base has none.
    virtual void DropDragRect() {}

    // The mouse messages of the palette's boxes go to its drag-and-drop part.
    LRESULT Dispatch(Event& evt) override;

private:
    DWORD m_dwPaletteType;
    int m_fHidden = 0;
    int m_fClosed = 0;
};
