// The element context menu of the panel designer: built afresh for one element from its type,
// its type table entry, its property definitions and the layout's mode and device, so that it
// offers only what applies to the element; and the handling of the commands it offers.
#pragma once

#include <memory>

class JnPnlElem;
class JnWinDevEdit;
class Menu;

// The holder of one pop-up menu, emptied before every build. The sub-menus (control state,
// static type, border style, control type, visible, position locked) belong to the menu.
class JnPnlPopupMenu {
public:
    JnPnlPopupMenu();
    JnPnlPopupMenu(const JnPnlPopupMenu&) = delete;
    JnPnlPopupMenu& operator=(const JnPnlPopupMenu&) = delete;
    ~JnPnlPopupMenu();

    void AppendItem(int iCommand, const char* pszText);
    void AppendSubMenu(Menu* pMenu, const char* pszText);
    void AppendSeparator();
    // A fresh empty pop-up menu in place of the old one.
    void Reset();
    Menu* pkGetMenu() const { return m_pMenu.get(); }

private:
    std::unique_ptr<Menu> m_pMenu;
};

// Builds the menu for the element. The creation pattern holds one "%s" for a type's name
// ("Create %s", or a report's "Add %s to <element>").
void BuildElementMenu(JnPnlElem* pElem, JnPnlPopupMenu* pMenu, const char* pszCreatePattern, JnWinDevEdit* pEditor);
// Carries out a command of the menu for the element: 1 when it was the menu's; other commands
// are left to the caller (the canvas and the device editor).
int ElementMenuCommand(int iCommand, JnPnlElem* pElem, JnWinDevEdit* pEditor);
