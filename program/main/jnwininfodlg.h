// Information dialogs: facts about something as a table of property, value and comment, with
// Close, Help and, for an object, its own help; the object and triple information.
#pragma once

#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class JnObj;
class JnTriple;

class JnWinInfoDialog : public JnWinDialog {
public:
    // The object help button shows only for an object.
    JnWinInfoDialog(Window* pParent, JnObj* pObj);

    void AddRow(const char* pszProperty, const char* pszValue, const char* pszComment);
    // Sets the caption and runs the dialog modally.
    void ShowModal(const char* pszCaption);
    void Pressed(int iControlId) override;
    JnWinHgrid& Grid() { return m_grid; }

private:
    JnWinHgrid m_grid;
    PushButton m_objectHelp;
    JnObj* m_pObj;
};

// Shows the object's information over the window (the main frame for none); nothing for none.
void ShowObjectInfo(JnObj* pObj, Window* pOwner);
// Shows the triple's information over the main frame; nothing for none.
void ShowTripleInfo(JnTriple* pTriple);
