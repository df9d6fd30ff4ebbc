// The pointer across windows: the message position, the window under a point, the
// application's pointer through Qt's override cursor, capture through the mouse grab,
// and the table of registered message names.
#include "platform/rygui/rymouse.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <map>
#include <string>

namespace {
POINT s_messagePos;
Pointer* s_pCursor = nullptr;

// Whether a is the window b or one it stands above (a dialog or palette of b).
bool IsOver(const QWidget* a, const QWidget* b)
{
    for (const QWidget* w = a; w; w = w->parentWidget())
        if (w == b) return true;
    return false;
}
} // namespace

POINT RyGetMessagePos() { return s_messagePos; }

void RySetMessagePos(POINT pt) { s_messagePos = pt; }

HWND RyWindowFromPoint(POINT ptScreen)
{
    const QPoint pt(ptScreen.x, ptScreen.y);
    QWidget* pTop = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->frameGeometry().contains(pt)) continue;
        // A window over another (its parent chain leads there) wins; otherwise the active one.
        if (!pTop || IsOver(w, pTop) || (!IsOver(pTop, w) && w->isActiveWindow())) pTop = w;
    }
    if (!pTop) return nullptr;
    QWidget* pChild = pTop->childAt(pTop->mapFromGlobal(pt));
    return pChild ? pChild : pTop;
}

Pointer* RySetCursor(Pointer* pPointer)
{
    Pointer* pOld = s_pCursor;
    s_pCursor = pPointer;
    if (pPointer && pOld)
        QGuiApplication::changeOverrideCursor(pPointer->ToQt());
    else if (pPointer)
        QGuiApplication::setOverrideCursor(pPointer->ToQt());
    else if (pOld)
        QGuiApplication::restoreOverrideCursor();
    return pOld;
}

Pointer* RyGetCursor() { return s_pCursor; }

void RySetCapture(HWND hWnd)
{
    if (hWnd) hWnd->grabMouse();
}

void RyReleaseCapture()
{
    if (QWidget* w = QWidget::mouseGrabber()) w->releaseMouse();
}

HWND RyGetCapture() { return QWidget::mouseGrabber(); }

UINT RyRegisterWindowMessage(const char* pszName)
{
    // Names compare without regard to case, as on the original platform.
    static std::map<std::string, UINT> s_names;
    if (!pszName || !*pszName) return 0;
    std::string strKey(pszName);
    for (char& c : strKey)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    auto [it, fNew] = s_names.emplace(strKey, 0xC000u + static_cast<UINT>(s_names.size()));
    return it->second;
}

namespace {
// Keys held or let go through RySetKeyHeld, over what the keyboard says.
std::map<int, int>& HeldKeys()
{
    static std::map<int, int> keys;
    return keys;
}
} // namespace

int RyIsKeyHeld(int iVirtualKey)
{
    auto it = HeldKeys().find(iVirtualKey);
    if (it != HeldKeys().end()) return it->second;
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    switch (iVirtualKey) {
    case VK_CONTROL: return (mods & Qt::ControlModifier) ? 1 : 0;
    case VK_SHIFT: return (mods & Qt::ShiftModifier) ? 1 : 0;
    case VK_MENU: return (mods & Qt::AltModifier) ? 1 : 0;
    default: return 0;
    }
}

void RySetKeyHeld(int iVirtualKey, int iHeld)
{
    if (iHeld < 0)
        HeldKeys().erase(iVirtualKey);
    else
        HeldKeys()[iVirtualKey] = iHeld ? 1 : 0;
}
