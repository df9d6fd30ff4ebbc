// The base of the program's list-shaped editors: an MDI child with the application's bold
// font and back brush, a 20-pixel header band, and the grid's row event taken as a double
// click.
#pragma once

#include "winbase/main/jnwinmdichild.h"

class JnWinListWin : public JnWinMDIChild {
public:
    // The menu id also names the window's icon and accelerators.
    JnWinListWin(unsigned uMenuId, JnObj* pObj, unsigned uPopupMenuId = 0);

    // The header band's text position while the window paints; nothing here.
    virtual void DrawHeader(int x, int y);

    void Expose(ExposeEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;

    // The height of the header band at the top of the canvas.
    static constexpr int kHeaderHeight = 20;
};
