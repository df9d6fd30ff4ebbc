// The read-only rich-text pane.
#include "winbase/controls/rymultilinedisplay.h"

#include "platform/rygui/rywindow.h"

#include <QTextEdit>

namespace {
// Runs while the base class argument is evaluated, so the item exists in the window before
// RichEditControl is constructed with its id. A null window is handed on and no item is made.
Window* WithPane(Window* pWindow, int iId, const Point& pos, const Dimension& size)
{
    if (pWindow) pWindow->CreateItem(iId, RYC_RICHEDIT, RYF_READONLY, Rectangle(pos, size));
    return pWindow;
}
} // namespace

RyMultiLineDisplay::RyMultiLineDisplay(Window* pParent, CvID id, const Point& pos, const Dimension& size)
    : RichEditControl(WithPane(pParent, id, pos, size), ResID(id))
{
    // These settings take effect only when the handle is a QTextEdit.
    if (auto* p = qobject_cast<QTextEdit*>(Handle())) {
        p->setLineWrapMode(QTextEdit::NoWrap);
        p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        p->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        p->setTabChangesFocus(false);
    }
}
