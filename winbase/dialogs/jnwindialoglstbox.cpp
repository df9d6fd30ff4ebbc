// The dialog with drag-and-drop list boxes.
#include "winbase/dialogs/jnwindialoglstbox.h"

LRESULT JnWinDialogLstBox::Dispatch(Event& evt)
{
    if (fDispatchDragMessage(evt)) return 0;
    return JnWinDialog::Dispatch(evt);
}
