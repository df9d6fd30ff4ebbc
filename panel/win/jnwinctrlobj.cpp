// Control objects of the designer.
#include "panel/win/jnwinctrlobj.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rygenfmt.h"
#include "winbase/utils/winutils.h"
#include "panel/win/jnwinctrlcolor.h"

#include <cstdio>
#include <cstring>

#include <QWidget>

#include <cstdint>
#include <string>

namespace {

// The control map: control window to control object. The table's keys are 32 bits, so a
// window is filed under a fold of its address and found by comparing the window itself.
JnHashTable<JnWinCtrlObj>& ControlMap()
{
    static JnHashTable<JnWinCtrlObj> s_map(97);
    return s_map;
}

constexpr DWORD kChild = 0x40000000;

LONG lKeyOf(HWND hWnd)
{
    const auto u = reinterpret_cast<std::uintptr_t>(hWnd);
    return static_cast<LONG>(static_cast<std::uint32_t>(u ^ (static_cast<std::uint64_t>(u) >> 32)));
}

} // namespace

JnWinCtrlObj* JnWinCtrlObj::pkFromWindow(HWND hWnd)
{
    if (!hWnd) return nullptr;
    JnHashTable<JnWinCtrlObj>& map = ControlMap();
    const LONG lKey = lKeyOf(hWnd);
    for (JnWinCtrlObj* p = map.Find(lKey); p; p = map.GetNextEQ(lKey))
        if (p->m_hWnd == hWnd) return p;
    return nullptr;
}

void JnWinCtrlObj::Subclass()
{
    if (!m_hWnd || m_fInMap || pkFromWindow(m_hWnd)) return;
    m_lMapKey = lKeyOf(m_hWnd);
    ControlMap().Add(this, m_lMapKey);
    m_fInMap = true;
}

JnWinCtrlObj::~JnWinCtrlObj()
{
    if (m_fInMap) ControlMap().Remove(this, m_lMapKey);
    delete m_hWnd.data();
}

int JnWinCtrlObj::fCreate(HWND hParent, void*, const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y,
                          int cx, int cy, JnWinPnlElem* pWinElem, DWORD)
{
    m_pWinElem = pWinElem;
    m_hParent = hParent;
    m_dwStyle = dwStyle | kChild;
    if (!pszClass || m_hWnd) return 0;
    if (m_fInMap) {
        // The last window went with its parent.
        ControlMap().Remove(this, m_lMapKey);
        m_fInMap = false;
    }
    m_hWnd = RyCreateDesignerWidget(hParent, pszClass, pszText, m_dwStyle, x, y, cx, cy);
    if (!m_hWnd) return 0;
    // A grid's headers stay live for resizing in the designer.
    for (QWidget* pChild : m_hWnd->findChildren<QWidget*>())
        if (!pChild->property("ryLiveInDesigner").toBool()) pChild->setEnabled(false);
    Subclass();
    return 1;
}

Point JnWinCtrlObj::ptMove(int x, int y)
{
    const Point ptOld = ptGetPosition();
    if (m_hWnd) {
        if (m_hParent) m_hParent->update(m_hWnd->geometry().adjusted(-5, -5, 5, 5));
        m_hWnd->move(x, y);
    }
    return ptOld;
}

Dimension JnWinCtrlObj::dimResize(int cx, int cy)
{
    const Dimension dimOld = dimGetSize();
    if (m_hWnd) {
        if (m_hParent) m_hParent->update(m_hWnd->geometry().adjusted(-5, -5, 5, 5));
        m_hWnd->resize(cx, cy);
    }
    return dimOld;
}

LRESULT JnWinCtrlObj::lSendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return RySendDesignerMessage(m_hWnd, uMsg, wParam, lParam);
}

void JnWinCtrlObj::SetColors(COLORREF crText, COLORREF crBack)
{
    lSendMessage(1158, crBack, 0);
    lSendMessage(1131, crText, 0);
}

void JnWinCtrlObj::Enable()
{
    if (m_hWnd) m_hWnd->setEnabled(true);
}

void JnWinCtrlObj::Disable()
{
    if (m_hWnd) m_hWnd->setEnabled(false);
}

void JnWinCtrlObj::Hide()
{
    if (m_hWnd) m_hWnd->hide();
}

void JnWinCtrlObj::ShowAll()
{
    if (m_hWnd) m_hWnd->show();
}

Dimension JnWinCtrlObj::dimGetSize() const
{
    return m_hWnd ? Dimension(m_hWnd->width(), m_hWnd->height()) : Dimension();
}

Point JnWinCtrlObj::ptGetPosition() const { return m_hWnd ? Point(m_hWnd->x(), m_hWnd->y()) : Point(); }

int JnWCO_VBX::fCreate(HWND hParent, const char*, const char* pszClass, const char*, DWORD dwStyle, int x, int y,
                       int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle)
{
    // Visible, clipping its siblings, sunken, without prefix characters and centred.
    constexpr DWORD kPlaceholderStyle = WS_VISIBLE | 0x04000000 | 0x1000 | 0x0080 | 0x0001;
    const std::string strText = std::string("VBX - ") + (pszClass ? pszClass : "");
    JnWinCtrlObj::fCreate(hParent, nullptr, "static", strText.c_str(), dwStyle | kPlaceholderStyle, x, y, cx, cy,
                          pWinElem, dwExStyle);
    return 0;
}

Point JnWCO_VBX::ptMove(int x, int y)
{
    const Point ptOld = ptGetPosition();
    if (hGetWindow()) hGetWindow()->move(x, y);
    return ptOld;
}

Dimension JnWCO_VBX::dimResize(int cx, int cy)
{
    const Dimension dimOld = dimGetSize();
    if (hGetWindow()) hGetWindow()->resize(cx, cy);
    return dimOld;
}

JnWCOToolBar::~JnWCOToolBar() { ClearButtons(); }

void JnWCOToolBar::ResetLayout()
{
    m_iButtonWidth = 24;
    m_iButtonHeight = 22;
    m_iGap = 6;
    m_iNextX = 6;
    m_iButtonY = (dimGetSize().Height() - 22) / 2;
}

int JnWCOToolBar::fCreate(HWND hParent, void* pUnused, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                          int y, int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle)
{
    const int fOk =
        JnWinCtrlObj::fCreate(hParent, pUnused, pszClass, pszText, dwStyle, x, y, cx, cy, pWinElem, dwExStyle);
    ClearButtons();
    return fOk;
}

void JnWCOToolBar::AddButton(const char* pszBitmapFile)
{
    if (iGetButtonCount() >= kMaxButtons || !hGetWindow()) return;
    RyString strFile(pszBitmapFile ? pszBitmapFile : "");
    pszAddResourcePath(strFile, false);
    pszDosToWidgetsFName(strFile);
    const std::string strText = std::string("444;;") + strFile.c_str();
    auto* pButton = new JnWinCtrlObj;
    if (!pButton->fCreate(hGetWindow(), nullptr, "V60032Butt", strText.c_str(), kChild, m_iNextX, m_iButtonY,
                          m_iButtonWidth, m_iButtonHeight, pkGetWinElem())) {
        delete pButton;
        return;
    }
    char szUnused[64];
    GetDefault("Buttons", "UnusedColor", "GREEN", szUnused);
    if (std::strcmp(szUnused, "GREEN") != 0) pButton->lSendMessage(1076, GetColorFromName(szUnused), 0);
    pButton->Disable();
    pButton->ShowAll();
    m_buttons.push_back(pButton);
    m_iNextX += m_iButtonWidth;
    if (hGetParent()) hGetParent()->update(hGetWindow()->geometry().adjusted(-5, -5, 5, 5));
}

void JnWCOToolBar::ClearButtons()
{
    for (JnWinCtrlObj* p : m_buttons) delete p;
    m_buttons.clear();
    ResetLayout();
}
