// The "Object Flags" dialog: every object flag of the group model, sorted by object, by user
// or by time, and "Unflag", which releases the listed flags that the group model lets go.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

class JnObjLock;

class JnWinObjLockDlg : public JnWinDialog {
public:
    using Compare = int (*)(JnObjLock*, JnObjLock*);

    // Loads and shows the flags modally; "Unflag" only with a group-model window open.
    explicit JnWinObjLockDlg(Window* pParent);
    ~JnWinObjLockDlg() override;

    JnWinHgrid& rkGetGrid() { return m_grid; }
    JnContainer<JnObjLock>& rkGetFlags() { return m_flags; }

    void Pressed(int iControlId) override;
    void OKed() override;

private:
    void Load();
    void SortAndShow();

    JnWinHgrid m_grid;
    PushButton m_unflag;
    RadioButton m_byObject;
    JnContainer<JnObjLock> m_flags;
    Compare m_pfnCompare;
};
