// Window utilities and geometry.
#include "winbase/utils/winutils.h"

#include "platform/rygui/rydialog.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscreen.h"
#include "platform/ryguicore/rywinapp.h"
#include "platform/ryutil/ryrelpath.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/utils/jnapplication.h"
#include "winbase/utils/winappstate.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"
#include "resources/ids/winbase-dialogs.h"
#include "resources/ids/winbase.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// Keeps window placements in the profile as text, scales dialogs to the application font, and
// holds small helpers for menus, focus, drawing, unit conversion, diagram geometry and resource
// files. A placement leaves through RyPlacementText and comes back through ReadPlacement, after
// which each restoring function applies its own rules for bringing the rectangle into view. The
// main frame comes from MainFrame() and may be null, so the rules that compare with it are skipped
// then. Dialog scaling relies on the one piece of state kept here, the cached point size of the
// application font. The geometry and measure functions keep nothing between calls.
const char* const kSource = "Src\\Utils\\Winutils.cpp";
// The fallback handed to GetDefault: shown normally, top 40, left 40, bottom 600, right 600. It
// has no blanks after its commas, yet it parses, since a blank in an sscanf format also matches no
// blank at all.
const char* const kDefaultPlacement = "22,0,1,-1,-1,-1,-1,40,40,600,600";

// Returns 0 and leaves wp unset when the text is not a full placement, so callers must stop on 0
// before they read wp.
int ReadPlacement(const char* pszSection, const char* pszKey, WINDOWPLACEMENT& wp)
{
    char szText[256];
    GetDefault(pszSection, pszKey, kDefaultPlacement, szText, sizeof szText);
    return RyPlacementFromText(szText, wp);
}
} // namespace

void MoveTop(RECT& rc, LONG lTop)
{
    // The far edge moves first, while rc.top still holds the old value. With top 900, bottom 1460
    // and lTop 40, bottom becomes 1460 - 860 = 600 and the height stays 560. Setting top first
    // would make the difference 0 and change the height. MoveLeft depends on the same order.
    rc.bottom += lTop - rc.top;
    rc.top = lTop;
}

void MoveLeft(RECT& rc, LONG lLeft)
{
    rc.right += lLeft - rc.left;
    rc.left = lLeft;
}

// ---- placements ----

std::string RyPlacementText(const WINDOWPLACEMENT& wp)
{
    char sz[256];
    // The normal rectangle is written as top, left, bottom, right, which is not the member order
    // of RECT. RyPlacementFromText must read it in the same order, or stored placements come back
    // transposed.
    std::snprintf(sz, sizeof sz, "%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d", static_cast<int>(wp.length),
                  static_cast<int>(wp.flags), static_cast<int>(wp.showCmd), wp.ptMinPosition.x, wp.ptMinPosition.y,
                  wp.ptMaxPosition.x, wp.ptMaxPosition.y, wp.rcNormalPosition.top, wp.rcNormalPosition.left,
                  wp.rcNormalPosition.bottom, wp.rcNormalPosition.right);
    return sz;
}

int RyPlacementFromText(const char* pszText, WINDOWPLACEMENT& wp)
{
    int v[11];
    // The numbers go into a local array first, so a null, short or malformed text leaves wp
    // untouched.
    if (!pszText || std::sscanf(pszText, "%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d", &v[0], &v[1], &v[2], &v[3],
                                &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]) != 11)
        return 0;
    wp.length = static_cast<UINT>(v[0]);
    wp.flags = static_cast<UINT>(v[1]);
    wp.showCmd = static_cast<UINT>(v[2]);
    wp.ptMinPosition = POINT{v[3], v[4]};
    wp.ptMaxPosition = POINT{v[5], v[6]};
    // RECT takes left, top, right, bottom, while the text holds top at 7, left at 8, bottom at 9
    // and right at 10; hence the crossed indexes.
    wp.rcNormalPosition = RECT{v[8], v[7], v[10], v[9]};
    return 1;
}

void StoreWindowPosition(Window* pWindow, const char* pszSection, const char* pszKey)
{
    if (!pWindow || !pWindow->Handle()) return;
    WINDOWPLACEMENT wp;
    SetDefault(pszSection, pszKey, pWindow->GetPlacement(wp) ? RyPlacementText(wp).c_str() : "");
}

// Restores a window so that its title can be reached: a top or left edge that is not positive, or
// lies beyond the screen or the main frame's far edge, goes back to 40 with the size kept. The
// main frame itself is not compared with its own rectangle.
void RestoreWindowPosition(Window* pWindow, const char* pszSection, const char* pszKey)
{
    if (!pWindow || !pWindow->Handle()) return;
    WINDOWPLACEMENT wp;
    if (!ReadPlacement(pszSection, pszKey, wp)) return;
    // A window stored while minimized opens at its normal rectangle instead of as an icon.
    if (wp.showCmd == SW_SHOWMINIMIZED) wp.showCmd = SW_SHOWNORMAL;
    RECT& rc = wp.rcNormalPosition;
    Window* pFrame = MainFrame();
    Rectangle frame = pFrame && pFrame != pWindow ? pFrame->WindowRect() : Rectangle();
    bool fFrame = pFrame && pFrame != pWindow && pFrame->Handle();
    if (rc.top > GetSystemMetrics(SM_CYSCREEN) || (fFrame && rc.top > frame.Bottom()) || rc.top <= 0) MoveTop(rc, 40);
    if (rc.left > GetSystemMetrics(SM_CXSCREEN) || (fFrame && rc.left > frame.Right()) || rc.left <= 0)
        MoveLeft(rc, 40);
    // A maximized placement is read but not applied here, so the window keeps the place it has.
    if (wp.showCmd == SW_SHOWNORMAL) pWindow->SetPlacement(wp);
}

// Shifts the stored rectangle by the offset before any check, so the limits apply to the final
// place. The result 0 means that there was no window or no readable placement.
int RestorePalettePosition(Window* pWindow, const char* pszSection, const char* pszKey, const Point& offset)
{
    if (!pWindow || !pWindow->Handle()) return 0;
    WINDOWPLACEMENT wp;
    if (!ReadPlacement(pszSection, pszKey, wp)) return 0;
    if (wp.showCmd == SW_SHOWMINIMIZED) wp.showCmd = SW_SHOWNORMAL;
    RECT& rc = wp.rcNormalPosition;
    rc.left += offset.x();
    rc.right += offset.x();
    rc.top += offset.y();
    rc.bottom += offset.y();
    Window* pFrame = MainFrame();
    bool fFrame = pFrame && pFrame != pWindow && pFrame->Handle();
    Rectangle frame = fFrame ? pFrame->WindowRect() : Rectangle();
    if (rc.top > GetSystemMetrics(SM_CYSCREEN) || (fFrame && rc.top > frame.Bottom()) || rc.top <= 0) MoveTop(rc, 40);
    // Unlike the top edge, the left edge may be negative as long as the right edge stays at 10 or
    // more. A palette from -150 to 50 passes this test, while one from -195 to 5 moves to 40 to
    // 240.
    if (rc.left > GetSystemMetrics(SM_CXSCREEN) || rc.right < 10) MoveLeft(rc, 40);
    // A palette placed for a larger frame or screen comes back into the frame's client area
    // whole, never over its menu or tool bars.
    const Rectangle area = fFrame && !pFrame->isMinimized() ? RyClientAreaRect(*MainFrame()) : Rectangle();
    // Without a main frame, or with a minimized one, the area is empty and the rectangle stays as
    // the screen checks left it.
    if (area.Width() > 0 && area.Height() > 0) {
        const Rectangle fitted = RyFitInto(Rectangle(rc), area);
        rc = RECT{fitted.Left(), fitted.Top(), fitted.Right(), fitted.Bottom()};
    }
    if (wp.showCmd == SW_SHOWNORMAL) pWindow->SetPlacement(wp);
    return 1;
}

// Applies the stored rectangle as it stands, with no screen or frame check. The show state is
// forced to normal, so a placement stored as maximized or minimized is applied too.
void RestoreWindowPositionTrue(Window* pWindow, const char* pszSection, const char* pszKey)
{
    if (!pWindow || !pWindow->Handle()) return;
    WINDOWPLACEMENT wp;
    if (!ReadPlacement(pszSection, pszKey, wp)) return;
    wp.showCmd = SW_SHOWNORMAL;
    pWindow->SetPlacement(wp);
}

// Brings back a palette that is already open but lies off the screen. The placement is set again
// only if an edge moved, so a palette in view is not disturbed.
void CheckPalettePosition(Window* pWindow)
{
    WINDOWPLACEMENT wp;
    if (!pWindow || !pWindow->GetPlacement(wp)) return;
    RECT& rc = wp.rcNormalPosition;
    bool fChanged = false;
    if (rc.top > GetSystemMetrics(SM_CYSCREEN)) {
        MoveTop(rc, 40);
        fChanged = true;
    }
    if (rc.left > GetSystemMetrics(SM_CXSCREEN) || rc.right < 10) {
        MoveLeft(rc, 40);
        fChanged = true;
    }
    if (fChanged) pWindow->SetPlacement(wp);
}

int JnSaveEachEditor() { return GetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), 1); }

// ---- dialog scaling ----

namespace {
// The cached point size; 0 means not measured yet, and RyAppFontPoints then tries again on its
// next call.
int g_iAppPoints = 0;
} // namespace

int RyFontPoints(Font* pFont)
{
    if (!pFont) return 0;
    // The one-pixel image only gives the DC something to measure on; nothing is drawn. It is
    // declared before the DC so that it outlives it.
    QImage image(1, 1, QImage::Format_ARGB32);
    RyDC dc(&image);
    dc.SelectObject(pFont);
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    // Integer division drops the fraction: a height of 16 with an internal leading of 3 gives 13 *
    // 72 / 90 = 10.
    return (tm.tmHeight - tm.tmInternalLeading) * 72 / 90;
}

int RyAppFontPoints()
{
    if (!g_iAppPoints && pkRepoCallbacks()) g_iAppPoints = RyFontPoints(pkRepoCallbacks()->GetAppFont());
    return g_iAppPoints;
}

void RyForgetAppFontPoints() { g_iAppPoints = 0; }

// Uses the whole screen, so a window 400 wide on a screen 1920 wide starts at x 760. pWindow must
// not be null.
void CentreOnScreen(Window* pWindow)
{
    Dimension size = pWindow->GetSize();
    pWindow->ChangePosition(
        Point((GetSystemMetrics(SM_CXSCREEN) - size.Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.Height()) / 2));
}

void ResizeDialog(DialogWindow* pDialog, int fWithChildren)
{
    if (!pDialog || !pDialog->Handle()) return;
    int iPoints = RyAppFontPoints();
    // 0 means that the font could not be measured, and at 8 points the dialog keeps its own font
    // and size.
    if (iPoints <= 0 || iPoints == 8) return;
    Font* pFont = pkRepoCallbacks()->GetAppFont();
    if (!pFont) return;
    // The dialog's layout gives every control its place and size for the new font.
    if (fWithChildren)
        for (QWidget* pChild : pDialog->Handle()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            pChild->setFont(pFont->ToQt());
    pDialog->Handle()->setFont(pFont->ToQt());
    // Must come after the fonts are set, because the size is worked out from what the contents ask
    // for in the new font.
    pDialog->Handle()->adjustSize();
}

// ---- menus and focus ----

void PopUp(Menu* pMenu, HWND hWnd, Window* pOwner, const POINT& point)
{
    if (!pMenu || !hWnd) return;
    // The point is relative to the widget, while the menu is tracked in screen coordinates.
    QPoint screen = hWnd->mapToGlobal(QPoint(point.x, point.y));
    pMenu->TrackPopup(pOwner, Point(screen.x(), screen.y()));
}

void PopUp(Menu* pMenu, Window* pWindow, Window* pOwner, const Point& point)
{
    if (!pWindow) return;
    // The conversion to device units uses the window's own mapping, and the result is then taken
    // relative to the canvas when there is one, otherwise to the window itself.
    Point device = pWindow->LPtoDP(point);
    HWND hWnd = pWindow->CanvasHandle() ? pWindow->CanvasHandle() : pWindow->Handle();
    PopUp(pMenu, hWnd, pOwner, POINT{device.x(), device.y()});
}

void Check(Menu* pMenu, int fCheck, int iItemId)
{
    if (pMenu) pMenu->CheckItem(iItemId, fCheck);
}

// The QPointer turns null if the widget is deleted while the guard lives, so the destructor then
// leaves the focus alone. The same happens when no widget had the focus at the start.
JnHandleFocusChange::JnHandleFocusChange() : m_pFocus(QApplication::focusWidget()) {}

JnHandleFocusChange::~JnHandleFocusChange()
{
    if (m_pFocus) m_pFocus->setFocus(Qt::OtherFocusReason);
}

// ---- drawing ----

void JnWinUnTool(Window* pWindow, int fIcon)
{
    if (!pWindow) return;
    pWindow->ChangeAccel(nullptr);
    pWindow->ChangeBackground(nullptr);
    pWindow->ChangeBrush(nullptr);
    pWindow->ChangeFont(nullptr);
    pWindow->ChangeMenu(nullptr);
    pWindow->ChangePen(nullptr);
    if (fIcon) pWindow->ChangeIcon(nullptr);
}

void DrawRectangle(HDC hDC, const RECT& rc)
{
    RY_ASSERT(hDC, return);
    hDC->SelectClipRect(rc);
    // Inverting makes a second call with the same rectangle wipe out the first, which suits an
    // outline that follows the mouse.
    int iOld = hDC->SetROP2(R2_NOT);
    hDC->MoveTo(rc.left, rc.top);
    // Right and bottom are exclusive: a rectangle from 10 to 20 has its right side drawn at x 19.
    hDC->LineTo(rc.right - 1, rc.top);
    hDC->LineTo(rc.right - 1, rc.bottom - 1);
    hDC->LineTo(rc.left, rc.bottom - 1);
    hDC->LineTo(rc.left, rc.top);
    hDC->SetROP2(iOld);
}

void JnWinDrawFastRect(Window* pWindow, const Rectangle& rect, COLORREF color)
{
    if (!pWindow) return;
    std::unique_ptr<RyDC> pDC = pWindow->GetCanvasDC();
    COLORREF oldBk = pDC->SetBkColor(color);
    COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    RECT rc = rect.ToRECT();
    // On this platform the filled area loses one row at the top and one at the bottom: rows 10 to
    // 30 become 11 to 29.
    if (RyWinApp::isWin95()) {
        rc.top += 1;
        rc.bottom -= 1;
    }
    pDC->ExtTextOutOpaque(rc);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

// Draws on the last row of the canvas: with a height of 20 the line lies at y 19. The window's
// former pen is put back afterwards.
void WhiteLine(Window* pWindow)
{
    if (!pWindow) return;
    Pen* pOld = pWindow->ChangePen(poJNGetSysPen(COLOR_3DHIGHLIGHT));
    Dimension size = pWindow->CanvasRect().Size();
    pWindow->DrawLine(Point(0, size.Height() - 1), Point(size.Width(), size.Height() - 1));
    pWindow->ChangePen(pOld);
}

int LoadNShowDIB(HDC hDC, int iBitmapId, const void*, int x, int y)
{
    Bitmap bitmap{ResID(iBitmapId)};
    if (!hDC || bitmap.isNull()) return 0;
    hDC->DrawBitmap(x, y, bitmap);
    return 1;
}

HFONT RyCreateFontIndirect(LOGFONT* pLogFont)
{
    if (!pLogFont) return nullptr;
    if (pLogFont->lfCharSet == ANSI_CHARSET || pLogFont->lfCharSet == DEFAULT_CHARSET)
        pLogFont->lfCharSet = static_cast<BYTE>(RyDefaultCharSet());
    return new Font(*pLogFont);
}

// ---- measures ----

int CalcScrolledOffset(HWND hListBox)
{
    auto* pArea = qobject_cast<QAbstractScrollArea*>(hListBox);
    if (!pArea) return 0;
    QScrollBar* pBar = pArea->horizontalScrollBar();
    int iPos = pBar->value();
    if (iPos <= 0) return 0;
    int iExtent = pBar->maximum() + pBar->pageStep();
    // The position's share of the range is applied to the extent. With a range of 0 to 99, a page
    // step of 50 and position 50, the extent is 149 and the result is 50 / 100 * 149 = 74.5, cut
    // to 74. The 1 added to the range also keeps the divisor above zero.
    return static_cast<int>(static_cast<double>(iPos) / (pBar->maximum() - pBar->minimum() + 1) * iExtent);
}

// The division by 4 truncates before MulDiv rounds to the nearest: 10 units with a base width of 8
// give 20, then 20 * 6 / 7 = 17.
int TabUnitToPix(int iUnits) { return MulDiv(iUnits * RyGetDialogBaseUnits().Width() / 4, 6, 7); }

// Without a DC the default vertical resolution is used. At 96 pixels per inch 10 points give 13
// units, and iGetPointSizeFromLogUnits turns 13 back into 10, as MulDiv rounds.
int iGetLogicalUnitsFromPoints(int iPoints, HDC hDC)
{
    return MulDiv(iPoints, hDC ? hDC->GetDeviceCaps(LOGPIXELSY) : RyGetLogPixelsY(), 72);
}

int iGetPointSizeFromLogUnits(int iUnits, HDC hDC)
{
    return MulDiv(iUnits, 72, hDC ? hDC->GetDeviceCaps(LOGPIXELSY) : RyGetLogPixelsY());
}

// ---- geometry ----

double AngX(const Point& a, const Point& b)
{
    int dx = std::abs(b.x() - a.x());
    if (dx == 0 && a.y() == b.y()) return 0.0;
    return std::atan2(static_cast<double>(a.y() - b.y()), static_cast<double>(dx));
}

// Here the vertical distance is made positive and the horizontal one keeps its sign, so the angle
// runs from 0 to pi: from (0,0) to (-10,10) it is 3/4 pi.
double AngY(const Point& a, const Point& b)
{
    int dy = std::abs(b.y() - a.y()), dx = b.x() - a.x();
    if (dx == 0 && dy == 0) return 0.0;
    return std::atan2(static_cast<double>(dy), static_cast<double>(dx));
}

// The distance between two points, so (0,0) and (3,4) give 5. The differences become doubles
// before they are squared, so the squares cannot overflow an int.
double mod(const Point& a, const Point& b)
{
    double dx = b.x() - a.x(), dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

int Inside(const Rectangle& a, const Rectangle& b)
{
    // The points tested lie just off a's corners, the left ones one unit further left and the top
    // ones at y plus 1. For a from (10,10) to (20,20), b must hold (9,11), (20,11), (9,20) and
    // (20,20).
    return b.PtInRect(Point(a.Left() - 1, a.Top() + 1)) && b.PtInRect(Point(a.Right(), a.Top() + 1)) &&
           b.PtInRect(Point(a.Left() - 1, a.Bottom())) && b.PtInRect(a.LowerRight());
}

namespace {
bool AnyCornerOn(const Rectangle& corners, const Rectangle& on)
{
    return on.PtOnRect(corners.UpperLeft()) || on.PtOnRect(corners.UpperRight()) || on.PtOnRect(corners.LowerLeft()) ||
           on.PtOnRect(corners.LowerRight());
}

// Shared edges count, so a rectangle encloses itself.
bool Encloses(const Rectangle& outer, const Rectangle& inner)
{
    return inner.Top() >= outer.Top() && inner.Bottom() <= outer.Bottom() && inner.Left() >= outer.Left() &&
           inner.Right() <= outer.Right();
}
} // namespace

int Overlap(const Rectangle& a, const Rectangle& b)
{
    // Each test is made both ways round, so the order of the arguments does not matter.
    return AnyCornerOn(b, a) || AnyCornerOn(a, b) || Encloses(a, b) || Encloses(b, a);
}

LONG SnapGrid(LONG lValue, int iGrid)
{
    // A grid of 0 or less means no snapping, and it also keeps the remainder below from dividing
    // by zero.
    if (iGrid <= 0) return lValue;
    LONG r = lValue % iGrid;
    // A value exactly halfway goes down: on a grid of 10, 15 becomes 10 and 16 becomes 20.
    return r <= iGrid / 2 ? lValue - r : lValue - r + iGrid;
}

Point SnapGrid(const Point& p, int iGrid) { return Point(SnapGrid(p.x(), iGrid), SnapGrid(p.y(), iGrid)); }

// ---- resource files ----

namespace {
// Returns folders separated by semicolons, taken from the section that matches the build's 32-bit
// option. An option text that is not a number counts as 0.
std::string ResourceDirectoryList()
{
    RyString strBuild32 = pszGetBuildOption("Client build", "Build 32-bit", "0");
    const char* pszSection = std::atoi(strBuild32.c_str()) != 0 ? "32-bit Environment" : "Environment";
    return pszGetBuildOption(pszSection, "Resource Directory", "").str();
}

bool IsFile(const std::string& strPath)
{
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(strPath, ec);
}

void ReportMissing(const std::string& strName)
{
    if (pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgNoResourceFile, strName.c_str());
}
} // namespace

// Looks a bare file name up in the resource folders in list order and puts the path of the first
// hit into strName. On failure it returns null and strName keeps its name. The returned pointer
// belongs to strName, so it holds only until that string changes or goes away.
const char* pszAddResourcePath(RyString& strName, bool fReport)
{
    const std::string strBare = strName.str();
    if (strBare.empty()) return strName.c_str();
    // A name that already has a folder part is checked where it points and is not searched for in
    // the list.
    if (strBare.find_first_of("/\\") != std::string::npos) {
        if (IsFile(strBare)) return strName.c_str();
        if (fReport) ReportMissing(strBare);
        return nullptr;
    }
    std::string strList = ResourceDirectoryList();
    size_t iStart = 0;
    for (;;) {
        size_t iSep = strList.find(';', iStart);
        std::string strEntry =
            TrimBlanks(strList.substr(iStart, iSep == std::string::npos ? std::string::npos : iSep - iStart));
        // A relative entry stands on the model's folder, where the build file lies.
        if (!strEntry.empty()) strEntry = RyPathFromStore(JnBuildFileFolder(), strEntry);
        // A separator is added only where the entry lacks one, so the entries "C:/res" and
        // "C:/res/" both lead to "C:/res/a.bmp".
        if (strEntry.empty() || (strEntry.back() != '/' && strEntry.back() != '\\')) strEntry += '/';
        std::string strCandidate = strEntry + strBare;
        if (IsFile(strCandidate)) {
            strName = strCandidate;
            return strName.c_str();
        }
        // The last entry has no semicolon after it, so the loop ends here, once that entry has
        // been tried too.
        if (iSep == std::string::npos) break;
        iStart = iSep + 1;
    }
    if (fReport) ReportMissing(strBare);
    return nullptr;
}

// Builds a path in the first listed folder without checking that the file exists. The entry is
// used as written, neither trimmed nor resolved against the model's folder: "res;icons" and
// "a.bmp" give "res/a.bmp". With no folders listed it returns null and leaves strName alone.
const char* pszGetFirstResourcePath(RyString& strName)
{
    std::string strList = ResourceDirectoryList();
    if (strList.empty()) return nullptr;
    strName = strList.substr(0, strList.find(';')) + "/" + strName.str();
    return strName.c_str();
}
