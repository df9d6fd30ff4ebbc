// Edits with a pop-up menu of their own: the menu shows at the edit when the user asks for
// the context menu, its edit commands (undo, cut, copy, paste, delete, select all) act on
// the edit, and the commands of an insert table put their text at the caret, replacing
// the selection. One-line and multi-line edits alike.
#pragma once

#include "platform/rygui/rycontrol.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Menu;
class QObject;

// One entry of an insert table: a menu command and the text it inserts.
struct StrctCmdInsrt {
    int iCommand;
    const char* pszText;
};

class MEdit : public MultiLineEdit {
public:
    // The ids of the menu's edit commands; 0 for a command the menu does not have.
    struct EditCommands {
        int iUndo = 0;
        int iCut = 0;
        int iCopy = 0;
        int iPaste = 0;
        int iDelete = 0;
        int iSelectAll = 0;
    };

    MEdit(Window* pParent, ResID id);
    ~MEdit() override;

    // The menu shown at the edit (the caller keeps it; null: the edit's usual menu).
    void SetContextMenu(Menu* pMenu);
    Menu* pkGetContextMenu() const { return m_pMenu; }
    void SetEditCommands(const EditCommands& commands) { m_edit = commands; }
    // The commands that insert text; the table is copied.
    void SetStrctCmdInsrt(const StrctCmdInsrt* pTable, int nEntries);

    // Shows the menu at a point of the screen and does what is chosen; answers the id.
    int PopUp(const Point& screenPos);
    // Does a command of the menu: an edit command or an insert; 0 when it is neither.
    int DoCommand(int iCommand);
    // Puts the text at the caret in place of the selection.
    void InsertAtCaret(const char* pszText);
    // As the multi-line edit's, for one-line edits too.
    void SetTextLimit(int iChars);
    void GetSelection(int& iStart, int& iEnd) const;
    void SetSelection(int iStart, int iEnd);

private:
    Menu* m_pMenu = nullptr;
    EditCommands m_edit;
    std::vector<std::pair<int, std::string>> m_inserts;
    std::unique_ptr<QObject> m_pWatch;
};
