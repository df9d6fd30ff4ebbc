// The modal dialog whose list boxes take part in the workbench's own drag and drop: the
// mouse messages of its boxes' control windows reach its drag-and-drop part.
#pragma once

#include "platform/ryutil/rypool.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwindragndrop.h"

class JnWinDialogLstBox : public JnWinDialog, public JnWinDragNDrop, public JnClassCount {
public:
    // A modal dialog from the template; Show runs it.
    JnWinDialogLstBox(Window* pParent, ResID id) : JnWinDialog(pParent, static_cast<unsigned>(id.Id())) {}

    LRESULT Dispatch(Event& evt) override;
    // The boxes' control windows see their own notifications already; the dialog passes
    // nothing back to them.
    void ListBoxSel(ControlEvt&) override {}
    void ListBoxClk(ControlEvt&) override {}
    // Presses on the dialog itself do nothing, and nothing at all while a drag runs.
    void MouseButtonDn(MouseEvt&) override {}
    void MouseButtonUp(MouseEvt&) override {}
};
