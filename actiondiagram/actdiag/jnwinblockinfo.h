// The Block Information dialog: where a statement comes from, its text, the levels it was
// made and last changed at, its change date and whether it is read-only, as rows of
// property, value and an empty comment.
#pragma once

#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include <string>
#include <vector>

class JnADBlock;

class JnWinBlockInfoDialog : public JnWinDialog {
public:
    // Fills the rows of the block and runs the dialog modally over the parent.
    JnWinBlockInfoDialog(Window* pParent, JnADBlock* pBlock);

    JnWinHgrid& Grid() { return m_grid; }
    // The rows of a block as label and value, in the dialog's order.
    static std::vector<std::pair<std::string, std::string>> Rows(JnADBlock* pBlock);

private:
    JnWinHgrid m_grid;
};
