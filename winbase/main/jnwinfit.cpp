#include "winbase/main/jnwinfit.h"

#include "platform/rygui/ryscreen.h"
#include "platform/rygui/rywindow.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"

#include <QWidget>

#include <algorithm>

void JnFitEditorToContent(Window& editor, const Rectangle& content)
{
    constexpr int kMargin = 20;
    JnWinMDIBase* pFrame = MainFrame();
    QWidget* pTop = editor.Handle();
    QWidget* pCanvas = editor.CanvasHandle();
    if (!pFrame || !pTop || !pCanvas || pTop->isMaximized() || pTop->isMinimized()) return;
    const Rectangle area = RyClientAreaRect(*pFrame);
    if (area.Width() <= 0 || area.Height() <= 0) return;
    // What the window has around its canvas: its frame, bars and scroll bars.
    const int cxAround = pTop->width() - pCanvas->width();
    const int cyAround = pTop->height() - pCanvas->height();
    const int w = std::min(std::max(pTop->width(), content.Right() + kMargin + cxAround), area.Width());
    const int h = std::min(std::max(pTop->height(), content.Bottom() + kMargin + cyAround), area.Height());
    if (w == pTop->width() && h == pTop->height()) return;
    pTop->resize(w, h);
    // The window's place is in the client area's coordinates when it is a child there.
    if (!pTop->isWindow())
        pTop->move(std::clamp(pTop->x(), 0, area.Width() - w), std::clamp(pTop->y(), 0, area.Height() - h));
}
