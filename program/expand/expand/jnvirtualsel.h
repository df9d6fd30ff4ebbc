// The virtual selection of a relation: the dialog that lists the attributes of the related
// entity with an Include check box each, the checked ones being the relation's virtual
// attributes, and writes the difference on OK; and the text of its rows, which the view
// dialogs show too.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jnlinkedlist.h"
#include "repository/view/jndisplay.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

class JnEntAtr;
class JnWinEntAtr;
template <class T> class JnContainer;

// The entity attribute line of the row followed by its Include byte (1 or 0), in a string of
// the program kept until exit.
const char* pszVirtualRowText(JnEntAtrDsp* pRow, int fIncluded);
// The byte of a row record of layout "G_ATRVRT" that holds the Include check box.
inline constexpr int kJnVirtualIncludeAt = 4 + 60 + 60 + 15 + 60 + 60;

// Runs the dialog for the row of the window; nonzero when it changed the model.
int fEditVirtualSelection(JnEntAtrDsp* pRow, JnWinEntAtr* pWindow);

class JnWinEntAtrVrt : public JnWinDialog {
public:
    // Fills the grid and runs modally.
    JnWinEntAtrVrt(Window* pParent, JnEntAtrDsp* pRow);
    ~JnWinEntAtrVrt() override;

    void FillGrid();
    // Refuses with E-ATR-1428 to drop an inherited virtual attribute; else applies and ends.
    void OKed() override;
    // Writes the difference in one transaction; 1 when the model changed.
    int fApply();

    JnWinHgrid& Grid() { return m_grid; }
    JnEntAtrDsp* pkGetFirstRow() const { return m_rows.pkFirst(); }

private:
    void FreeRows();
    // The relation's virtual attributes that have a base, and those whose base is gone; the
    // attributes of the checked rows.
    void GetLists(JnContainer<JnEntAtr>& current, JnContainer<JnEntAtr>& dangling, JnContainer<JnEntAtr>& checked);

    FixedText m_relationship;
    JnWinHgrid m_grid;
    JnLinkedListHead<JnEntAtrDsp> m_rows;
    JnEntAtrDsp* m_pRow;
    PushButton m_ok;
};
