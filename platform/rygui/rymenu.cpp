// Menus on Qt's menus and actions, accelerator tables through an application-wide key
// filter.
#include "platform/rygui/rymenu.h"

#include "platform/rygui/rybridge.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/ryqt.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/ryrestables.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <utility>

namespace {
// The command id travels on the QAction under this property, so lookups and copies need no table
// beside Qt's own list.
constexpr const char* kIdProperty = "ryMenuId";

int IdOf(const QAction* pAction)
{
    QVariant v = pAction ? pAction->property(kIdProperty) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

// How many menu commands are being handled: a command may delete the menu whose item chose
// it while Qt still handles the key or click on that menu.
int s_iHandling = 0;

// Qt's portable key names, from the names the resource data uses.
QString QtKeyName(const char* pszKey)
{
    QString key = QString::fromLatin1(pszKey);
    // Qt calls the main key Return and keeps Enter for the keypad. Testing the end of the name
    // covers modifiers too: "Ctrl+Enter" becomes "Ctrl+Return".
    if (key.endsWith(QStringLiteral("Enter"))) {
        key.chop(5);
        key += QStringLiteral("Return");
    }
    return key;
}
} // namespace

// An empty menu counts as loaded. With an id, the flag stays 0 until Load finds the resource.
Menu::Menu() : m_pMenu(new QMenu) { m_fLoaded = 1; }

Menu::Menu(ResID id) : m_pMenu(new QMenu), m_iId(id.Id()) { Load(id.Id()); }

Menu::~Menu()
{
    // Tells a TrackPopup still running on this menu that its members are gone.
    if (m_pfDeleted) *m_pfDeleted = true;
    m_subMenus.clear();
    if (!s_iHandling) {
        delete m_pMenu;
        return;
    }
    // Qt goes on using the menu after the command returns: it goes when the event loop is
    // back, and nothing of it reaches this object before.
    for (QAction* pAction : m_pMenu->actions()) QObject::disconnect(pAction, nullptr, pAction, nullptr);
    // Adopt's handlers use this QMenu as context but capture the parent Menu, which may be gone
    // before the deferred deletion happens.
    QObject::disconnect(m_pMenu, nullptr, m_pMenu, nullptr);
    QObject::disconnect(m_pMenu->menuAction(), nullptr, m_pMenu, nullptr);
    m_pMenu->deleteLater();
}

void Menu::Load(int iId)
{
    const RyResMenu* pRes = RyFindResMenu(iId);
    if (!pRes) return;
    m_fLoaded = 1;
    // The stack holds the open menus by depth, this one at the bottom. For depths 0 (a pop-up), 1,
    // 0: the pop-up is pushed, the second item goes into it, and the third pops it and lands in
    // this menu again.
    std::vector<Menu*> stack{this};
    for (int i = 0; i < pRes->nItems; ++i) {
        const RyResMenuItem& item = pRes->pItems[i];
        while (static_cast<int>(stack.size()) > item.iDepth + 1) stack.pop_back();
        Menu* pInto = stack.back();
        if (item.uFlags & RYM_POPUP) {
            auto* pSub = new Menu;
            pInto->AppendItem(pSub, item.pszText);
            // A sub-menu has no id for EnableItem to find, so it is grayed through the action that
            // stands for it.
            if (item.uFlags & RYM_GRAYED) pSub->m_pMenu->menuAction()->setEnabled(false);
            stack.push_back(pSub);
        } else if (item.uFlags & RYM_SEPARATOR) {
            pInto->AppendSeparator();
        } else {
            pInto->AppendItem(item.iId, item.pszText);
            if (item.uFlags & RYM_CHECKED) pInto->CheckItem(item.iId, 1);
            if (item.uFlags & RYM_GRAYED) pInto->EnableItem(item.iId, 0);
        }
    }
}

Window* Menu::Owner() const
{
    // Only the root's owner counts; one set on a sub-menu is ignored while it has a parent.
    const Menu* p = this;
    while (p->m_pParentMenu) p = p->m_pParentMenu;
    return p->m_pOwner;
}

Menu* Menu::Root()
{
    Menu* p = this;
    while (p->m_pParentMenu) p = p->m_pParentMenu;
    return p;
}

QAction* Menu::MakeItem(int iId, const char* pszText)
{
    auto* pAction = new QAction(RyQString(pszText), m_pMenu);
    pAction->setProperty(kIdProperty, iId);
    // The action is its own context, so the connection ends with it. After Dispatch the handler
    // may touch only the static counter, since the command may have deleted this menu.
    QObject::connect(pAction, &QAction::triggered, pAction, [this, iId] {
        Menu* pRoot = Root();
        // Recorded before the dispatch and also without an owner: TrackPopup returns it, which is
        // how a menu shown with a null owner still reports its choice.
        pRoot->m_iChosen = iId;
        if (Window* pOwner = pRoot->Owner()) {
            MenuCommandEvt evt(iId, 0);
            // While this is above zero, ~Menu defers deleting the QMenu. A count rather than a
            // flag, because a command can open another menu and run a command there.
            ++s_iHandling;
            pOwner->Dispatch(evt);
            --s_iHandling;
        }
    });
    QObject::connect(pAction, &QAction::hovered, pAction, [this, iId] {
        if (Window* pOwner = Owner()) {
            MenuSelectEvt evt(iId, 0, Root());
            pOwner->Dispatch(evt);
        }
    });
    return pAction;
}

// Takes ownership of the sub-menu and links it to this parent, so that Owner and Root climb from
// it. The handlers belong to the sub-menu's QMenu and end with it.
void Menu::Adopt(Menu* pSub)
{
    pSub->m_pParentMenu = this;
    m_subMenus.emplace_back(pSub);
    QObject::connect(pSub->m_pMenu, &QMenu::aboutToShow, pSub->m_pMenu, [this] {
        // Only the pop-ups that hang off the top level start a menu's initialisation.
        if (m_pParentMenu) return;
        if (Window* pOwner = Owner()) {
            // The event carries the top-level menu, not the sub-menu about to open.
            MenuInitEvt evt(this);
            pOwner->Dispatch(evt);
        }
    });
    QObject::connect(pSub->m_pMenu->menuAction(), &QAction::hovered, pSub->m_pMenu, [this] {
        if (Window* pOwner = Owner()) {
            // A sub-menu has no command id, so the event carries 0.
            MenuSelectEvt evt(0, 0x10, Root());
            pOwner->Dispatch(evt);
        }
    });
}

int Menu::AppendItem(int iId, const char* pszText)
{
    m_pMenu->addAction(MakeItem(iId, pszText));
    return 1;
}

int Menu::AppendItem(Menu* pSubMenu, const char* pszText)
{
    if (!pSubMenu) return 0;
    pSubMenu->m_pMenu->setTitle(RyQString(pszText));
    Adopt(pSubMenu);
    m_pMenu->addMenu(pSubMenu->m_pMenu);
    return 1;
}

int Menu::AppendSeparator()
{
    m_pMenu->addSeparator();
    return 1;
}

int Menu::InsertItem(int iPos, int iId, const char* pszText)
{
    QList<QAction*> actions = m_pMenu->actions();
    // A null action makes Qt append. With three items, positions 3 and -1 both add at the end.
    QAction* pBefore = iPos >= 0 && iPos < actions.size() ? actions[iPos] : nullptr;
    m_pMenu->insertAction(pBefore, MakeItem(iId, pszText));
    return 1;
}

int Menu::InsertItem(int iPos, Menu* pSubMenu, const char* pszText)
{
    if (!pSubMenu) return 0;
    pSubMenu->m_pMenu->setTitle(RyQString(pszText));
    Adopt(pSubMenu);
    QList<QAction*> actions = m_pMenu->actions();
    m_pMenu->insertMenu(iPos >= 0 && iPos < actions.size() ? actions[iPos] : nullptr, pSubMenu->m_pMenu);
    return 1;
}

void Menu::AppendCopy(const Menu& from)
{
    for (QAction* pAction : from.m_pMenu->actions()) {
        QAction* pCopy = nullptr;
        if (pAction->isSeparator()) {
            pCopy = m_pMenu->addSeparator();
        } else if (pAction->menu()) {
            // Copied through the Menu object that owns the sub-menu, so the copy gets its own ids,
            // handlers and ownership.
            for (const auto& pSub : from.m_subMenus)
                if (pSub->m_pMenu == pAction->menu()) {
                    auto* pSubCopy = new Menu;
                    pSubCopy->AppendCopy(*pSub);
                    AppendItem(pSubCopy, RyFromQString(pAction->text()).c_str());
                    pCopy = pSubCopy->m_pMenu->menuAction();
                }
        } else {
            // MakeItem ties the copy to this menu, so its command goes to this menu's owner and
            // not to the source's.
            pCopy = MakeItem(IdOf(pAction), RyFromQString(pAction->text()).c_str());
            m_pMenu->addAction(pCopy);
            // Has to precede setChecked, which Qt ignores on an action that is not checkable.
            pCopy->setCheckable(pAction->isCheckable());
            pCopy->setChecked(pAction->isChecked());
        }
        if (pCopy) pCopy->setEnabled(pAction->isEnabled());
    }
}

int Menu::InsertSeparator(int iPos)
{
    QList<QAction*> actions = m_pMenu->actions();
    m_pMenu->insertSeparator(iPos >= 0 && iPos < actions.size() ? actions[iPos] : nullptr);
    return 1;
}

QAction* Menu::FindAction(int iId) const
{
    // Depth first in display order, so with duplicate ids the first one shown wins. Separators and
    // sub-menu entries never match, not even for id 0.
    for (QAction* pAction : m_pMenu->actions()) {
        if (pAction->menu()) {
            for (const auto& pSub : m_subMenus)
                if (pSub->m_pMenu == pAction->menu())
                    if (QAction* p = pSub->FindAction(iId)) return p;
        } else if (!pAction->isSeparator() && IdOf(pAction) == iId) {
            return pAction;
        }
    }
    return nullptr;
}

int Menu::DeleteItem(int iId)
{
    QAction* pAction = FindAction(iId);
    if (!pAction) return 0;
    // Deleting an action takes it out of the menu that shows it, so this works for an item in a
    // sub-menu without knowing which one.
    delete pAction;
    return 1;
}

int Menu::DeleteItemAt(int iPos)
{
    QList<QAction*> actions = m_pMenu->actions();
    if (iPos < 0 || iPos >= actions.size()) return 0;
    QAction* pAction = actions[iPos];
    if (QMenu* pSubMenu = pAction->menu()) {
        for (auto it = m_subMenus.begin(); it != m_subMenus.end(); ++it)
            if ((*it)->m_pMenu == pSubMenu) {
                // Erasing the entry destroys the sub-menu together with its QMenu, which owns the
                // action, so the action must not be deleted separately.
                m_subMenus.erase(it);
                return 1;
            }
    }
    m_pMenu->removeAction(pAction);
    // Only an action this menu owns is deleted; one with another parent is just taken off the
    // list.
    if (pAction->parent() == m_pMenu) delete pAction;
    return 1;
}

void Menu::Clear()
{
    m_subMenus.clear();
    m_pMenu->clear();
}

int Menu::GetItemCount() const { return static_cast<int>(m_pMenu->actions().size()); }

int Menu::GetItemID(int iPos) const
{
    QList<QAction*> actions = m_pMenu->actions();
    if (iPos < 0 || iPos >= actions.size() || actions[iPos]->menu()) return -1;
    return actions[iPos]->isSeparator() ? 0 : IdOf(actions[iPos]);
}

Menu* Menu::GetSubMenu(int iPos) const
{
    QList<QAction*> actions = m_pMenu->actions();
    if (iPos < 0 || iPos >= actions.size() || !actions[iPos]->menu()) return nullptr;
    for (const auto& pSub : m_subMenus)
        if (pSub->m_pMenu == actions[iPos]->menu()) return pSub.get();
    return nullptr;
}

RyString Menu::GetItemTextAt(int iPos) const
{
    QList<QAction*> actions = m_pMenu->actions();
    if (iPos < 0 || iPos >= actions.size()) return RyString();
    return RyString(RyFromQString(actions[iPos]->text()));
}

int Menu::HasItem(int iId) const { return FindAction(iId) != nullptr; }

RyString Menu::GetItemText(int iId) const
{
    QAction* pAction = FindAction(iId);
    return pAction ? RyString(RyFromQString(pAction->text())) : RyString();
}

int Menu::SetItemText(int iId, const char* pszText)
{
    QAction* pAction = FindAction(iId);
    if (!pAction) return 0;
    pAction->setText(RyQString(pszText));
    return 1;
}

int Menu::CheckItem(int iId, int fCheck)
{
    QAction* pAction = FindAction(iId);
    if (!pAction) return 0;
    // Done for unchecking too, so any item passed here is checkable from then on.
    pAction->setCheckable(true);
    pAction->setChecked(fCheck != 0);
    return 1;
}

int Menu::isChecked(int iId) const
{
    QAction* pAction = FindAction(iId);
    return pAction && pAction->isChecked();
}

int Menu::EnableItem(int iId, int fEnable)
{
    QAction* pAction = FindAction(iId);
    if (!pAction) return 0;
    pAction->setEnabled(fEnable != 0);
    return 1;
}

int Menu::isEnabled(int iId) const
{
    QAction* pAction = FindAction(iId);
    return pAction && pAction->isEnabled();
}

int Menu::TrackPopup(Window* pOwner, const Point& screenPos)
{
    Window* pOldOwner = m_pOwner;
    Menu* pOldParent = m_pParentMenu;
    // Cuts the link to the parent while the menu is shown, so Owner and Root stop here. A sub-menu
    // can thus pop up alone, with pOwner receiving its commands.
    m_pParentMenu = nullptr;
    m_pOwner = pOwner;
    // Cleared so that closing the menu without a choice answers 0 and not the previous id.
    m_iChosen = 0;
    if (pOwner) {
        MenuInitEvt evt(this);
        pOwner->Dispatch(evt);
    }
    // The command chosen may delete the window that owns this menu, and the menu with it.
    bool fDeleted = false;
    // The flag lives on this call's stack and the destructor sets it. The previous pointer is kept
    // in case this menu is already being shown by an outer call.
    bool* pfOuter = std::exchange(m_pfDeleted, &fDeleted);
    const int iAnswer = RyGetModalService()->TrackPopupMenu(this, screenPos.x(), screenPos.y());
    if (fDeleted) {
        // The destructor reaches only the innermost flag, so each call passes the news to the one
        // around it.
        if (pfOuter) *pfOuter = true;
        // No member may be read any more, so the modal service's answer stands in for m_iChosen.
        return iAnswer;
    }
    m_pfDeleted = pfOuter;
    m_pOwner = pOldOwner;
    m_pParentMenu = pOldParent;
    return m_iChosen;
}

int Menu::Choose(int iId)
{
    QAction* pAction = FindAction(iId);
    if (!pAction || !pAction->isEnabled()) return 0;
    // Runs the handler from MakeItem before returning, so the command is already done, and this
    // menu may be gone, when 1 is answered.
    pAction->trigger();
    return 1;
}

// ---- accelerators ----

Accel::Accel(ResID id) : m_iId(id.Id())
{
    const RyResAccelTable* pRes = RyFindResAccel(id.Id());
    if (!pRes) return;
    // Set as soon as the table is found; an entry whose key name is not understood is simply left
    // out.
    m_fLoaded = 1;
    for (int i = 0; i < pRes->nEntries; ++i) AddEntry(pRes->pEntries[i].pszKey, pRes->pEntries[i].iCommand);
}

int Accel::AddEntry(const char* pszKey, int iCommand)
{
    QKeySequence key = QKeySequence::fromString(QtKeyName(pszKey ? pszKey : ""), QKeySequence::PortableText);
    // Only single keystrokes are kept. "Ctrl+K, Ctrl+C" has a count of 2 and is refused, as
    // lookups come from one key press.
    if (key.isEmpty() || key.count() != 1) return 0;
    m_entries.emplace_back(key, iCommand);
    return 1;
}

int Accel::FindCommand(const QKeySequence& key) const
{
    // The first entry wins for a duplicate key.
    for (const auto& [k, iCommand] : m_entries)
        if (k == key) return iCommand;
    return 0;
}

int Accel::FindCommand(const char* pszKey) const
{
    return FindCommand(QKeySequence::fromString(QtKeyName(pszKey ? pszKey : ""), QKeySequence::PortableText));
}

int RyTranslateAccelerator(QWidget* pTarget, const QKeySequence& key)
{
    // Walks outward from the widget. A window without a table, or whose table lacks the key, is
    // passed over, so a dialog's table hides its parent's only for the keys it holds.
    for (QWidget* w = pTarget; w; w = w->parentWidget()) {
        Window* pWindow = RyOwnerOf(w);
        if (!pWindow || !pWindow->GetAccel()) continue;
        int iCommand = pWindow->GetAccel()->FindCommand(key);
        if (!iCommand) continue;
        // The second argument is 1 for an accelerator, where a menu item sends 0.
        MenuCommandEvt evt(iCommand, 1);
        pWindow->Dispatch(evt);
        // Returns at once, as the command may have deleted the widgets being walked.
        return 1;
    }
    return 0;
}

namespace {
// Keys pass the accelerator tables of the windows around the focus before any widget
// sees them, as the original platform's message loop translates them.
class AccelFilter : public QObject {
protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::ShortcutOverride) return false;
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        QWidget* pFocus = QApplication::focusWidget();
        // An open menu keeps its keys for its own navigation.
        if (!pWidget || qobject_cast<QMenu*>(pWidget)) return false;
        // An application filter sees a key again for each parent it is offered to. Accepting only
        // the focus widget, or the top-level window when nothing has focus, keeps one press from
        // being translated twice.
        if (pFocus ? pWidget != pFocus : !pWidget->isWindow()) return false;
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        int iKey = pKey->key();
        // A modifier pressed alone is no accelerator; it arrives again as part of the next key.
        if (iKey == Qt::Key_Control || iKey == Qt::Key_Shift || iKey == Qt::Key_Alt || iKey == Qt::Key_Meta)
            return false;
        QKeySequence key(pKey->keyCombination());
        if (pEvent->type() == QEvent::ShortcutOverride) {
            // Claim the key so that no widget shortcut takes it; the press then arrives.
            for (QWidget* w = pWidget; w; w = w->parentWidget())
                if (Window* pWindow = RyOwnerOf(w))
                    if (pWindow->GetAccel() && pWindow->GetAccel()->FindCommand(key)) {
                        pEvent->accept();
                        return true;
                    }
            return false;
        }
        // A translated key is swallowed here, so the widget does not also type it. Any other key
        // goes on as usual.
        return RyTranslateAccelerator(pWidget, key) != 0;
    }
};
} // namespace

void RyInstallAccelerators()
{
    // The application owns the filter and deletes it; the QPointer then turns null, so a later
    // application can get a new one. Repeated calls install nothing more.
    static QPointer<AccelFilter> s_pFilter;
    if (s_pFilter || !QCoreApplication::instance()) return;
    s_pFilter = new AccelFilter;
    s_pFilter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(s_pFilter);
}
