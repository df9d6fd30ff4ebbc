// Menus and accelerator tables. A menu of the resource library loads by id as a tree of
// items with their ids and "&" texts; a window shows it and receives its commands as
// MenuCommand, its opening as MenuInit and the item under the pointer as MenuSelect.
// Accelerators turn keys into the same commands, the innermost window's table first.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/rystring.h"

#include <QKeySequence>

#include <memory>
#include <utility>
#include <vector>

class QMenu;
class QAction;
class Window;

class Menu {
public:
    // An empty pop-up menu.
    Menu();
    // The menu of that id in the resource library; empty (isLoaded 0) when there is none.
    explicit Menu(ResID id);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    ~Menu();

    int isLoaded() const { return m_fLoaded; }
    int GetID() const { return m_iId; }

    // Items; positions count from 0 and include separators.
    int AppendItem(int iId, const char* pszText);
    // The menu takes the sub-menu and deletes it with itself.
    int AppendItem(Menu* pSubMenu, const char* pszText);
    int AppendSeparator();
    int InsertItem(int iPos, int iId, const char* pszText);
    // The menu takes the sub-menu and deletes it with itself.
    int InsertItem(int iPos, Menu* pSubMenu, const char* pszText);
    int InsertSeparator(int iPos);
    // Appends copies of the other menu's items, its sub-menus copied whole, with their check
    // marks and states.
    void AppendCopy(const Menu& from);
    // Removes the first item of the id, searched through the sub-menus; 0 when none.
    int DeleteItem(int iId);
    int DeleteItemAt(int iPos);
    // Removes every item.
    void Clear();
    int GetItemCount() const;
    // The id at a position: 0 for a separator, -1 for a sub-menu or no item.
    int GetItemID(int iPos) const;
    Menu* GetSubMenu(int iPos) const;
    RyString GetItemTextAt(int iPos) const;
    // Whether an item of the id is in the menu or its sub-menus.
    int HasItem(int iId) const;
    RyString GetItemText(int iId) const;
    int SetItemText(int iId, const char* pszText);
    int CheckItem(int iId, int fCheck = 1);
    int UnCheckItem(int iId) { return CheckItem(iId, 0); }
    int isChecked(int iId) const;
    int EnableItem(int iId, int fEnable = 1);
    int DisableItem(int iId) { return EnableItem(iId, 0); }
    int isEnabled(int iId) const;
    // The position of the sub-menu that lists the open MDI children.
    void SetAutoUpdate(int iPos) { m_iAutoUpdate = iPos; }
    int GetAutoUpdate() const { return m_iAutoUpdate; }

    // Shows the menu at a point on the screen (device units); the chosen command reaches
    // the owner's MenuCommand. Answers the id chosen, 0 when none.
    int TrackPopup(Window* pOwner, const Point& screenPos);

    // The window whose menu this is (the owner of the root menu for sub-menus).
    void SetOwner(Window* pOwner) { m_pOwner = pOwner; }
    Window* Owner() const;
    Menu* Root();
    QMenu* Handle() const { return m_pMenu; }
    // Chooses an item as the user does: the owner receives MenuCommand. 0 when the item
    // is missing or disabled.
    int Choose(int iId);

private:
    QAction* FindAction(int iId) const;
    QAction* MakeItem(int iId, const char* pszText);
    void Adopt(Menu* pSub);
    void Load(int iId);

    QMenu* m_pMenu;
    std::vector<std::unique_ptr<Menu>> m_subMenus;
    Menu* m_pParentMenu = nullptr;
    Window* m_pOwner = nullptr;
    int m_iAutoUpdate = -1;
    int m_iId = 0;
    int m_fLoaded = 0;
    int m_iChosen = 0;
    // Set while the menu is shown as a pop-up: its destructor tells the pop-up it is gone.
    bool* m_pfDeleted = nullptr;
};

class Accel {
public:
    Accel() = default;
    // The accelerator table of that id; empty (isLoaded 0) when there is none.
    explicit Accel(ResID id);
    int isLoaded() const { return m_fLoaded; }
    int GetID() const { return m_iId; }
    // Adds a key ("Ctrl+N", "F5", "Del"); 0 when the key name is not understood.
    int AddEntry(const char* pszKey, int iCommand);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The command of a key, 0 when the table has none.
    int FindCommand(const QKeySequence& key) const;
    int FindCommand(const char* pszKey) const;

private:
    std::vector<std::pair<QKeySequence, int>> m_entries;
    int m_iId = 0;
    int m_fLoaded = 0;
};

// Accelerators work once this filter is in the application; windows install it when they
// get a table.
void RyInstallAccelerators();
// Translates a key for the window chain of a widget: the innermost window with a table
// that has the key receives the command. Answers 1 when a command was sent.
int RyTranslateAccelerator(QWidget* pTarget, const QKeySequence& key);
