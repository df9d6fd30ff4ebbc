// Window utilities: placements stored in the profile and kept on the screen, dialog
// scaling to the application font, pop-up menus, the focus guard, detaching a window's
// drawing tools, small drawing operations, unit conversions, the plane geometry of the
// diagram and panel editors, and resource files found in the model's resource folders.
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rystring.h"

#include <QPointer>

class DialogWindow;
class Menu;

// ---- placements ----

// The placement as the profile stores it: eleven integers "%d, %d, ...".
std::string RyPlacementText(const WINDOWPLACEMENT& wp);
// 1 when the text holds all eleven numbers.
int RyPlacementFromText(const char* pszText, WINDOWPLACEMENT& wp);

// Moves a rectangle to a top or left edge, keeping its size.
void MoveTop(RECT& rc, LONG lTop);
void MoveLeft(RECT& rc, LONG lLeft);

void StoreWindowPosition(Window* pWindow, const char* pszSection, const char* pszKey);
void RestoreWindowPosition(Window* pWindow, const char* pszSection, const char* pszKey);
// 1 when a placement was stored and restored.
int RestorePalettePosition(Window* pWindow, const char* pszSection, const char* pszKey, const Point& offset);
void RestoreWindowPositionTrue(Window* pWindow, const char* pszSection, const char* pszKey);
void CheckPalettePosition(Window* pWindow);
// Whether editors and palettes keep their placement: the option "Save and Restore Each
// Editor" of section "Options", 1 by default.
int JnSaveEachEditor();

// ---- dialogs, menus and focus ----

void ResizeDialog(DialogWindow* pDialog, int fWithChildren);
// Puts the window in the middle of the screen.
void CentreOnScreen(Window* pWindow);
// The application font's size in points as the scaling measures it, measured once per
// process; 0 while it cannot be measured. The reset is for tests.
int RyAppFontPoints();
void RyForgetAppFontPoints();
// A font's size in points by the same rule: (height - internal leading) * 72 / 90; 0 for
// no font.
int RyFontPoints(Font* pFont);

// Shows a pop-up menu at a point of a window (device units of that window, or the
// window's canvas units for the second form); the command reaches the owner.
void PopUp(Menu* pMenu, HWND hWnd, Window* pOwner, const POINT& point);
void PopUp(Menu* pMenu, Window* pWindow, Window* pOwner, const Point& point);

void Check(Menu* pMenu, int fCheck, int iItemId);

// Gives the keyboard focus back, when it is destroyed, to the widget that had it when it
// was made.
class JnHandleFocusChange {
public:
    JnHandleFocusChange();
    JnHandleFocusChange(const JnHandleFocusChange&) = delete;
    JnHandleFocusChange& operator=(const JnHandleFocusChange&) = delete;
    ~JnHandleFocusChange();

private:
    QPointer<QWidget> m_pFocus;
};

// ---- drawing ----

// Takes the window's accelerators, background, brush, font, menu and pen (and with the
// flag its icon) away from it, so that destroying it leaves the stock objects alone.
void JnWinUnTool(Window* pWindow, int fIcon);
// The outline of a rectangle by inverting the pixels.
void DrawRectangle(HDC hDC, const RECT& rc);
void JnWinDrawFastRect(Window* pWindow, const Rectangle& rect, COLORREF color);
// A highlight line along the top of the window's canvas.
void WhiteLine(Window* pWindow);
// Draws a bitmap of the resource library at a point; 0 when there is no such bitmap.
int LoadNShowDIB(HDC hDC, int iBitmapId, const void* hInstance, int x, int y);
// A font from a description; a character set of 0 or 1 becomes the locale's (in the
// caller's description too). The caller deletes the font.
using HFONT = Font*;
HFONT RyCreateFontIndirect(LOGFONT* pLogFont);

// ---- measures ----

int CalcScrolledOffset(HWND hListBox);
int TabUnitToPix(int iUnits);
int iGetLogicalUnitsFromPoints(int iPoints, HDC hDC);
int iGetPointSizeFromLogUnits(int iUnits, HDC hDC);

// ---- geometry ----

double AngX(const Point& a, const Point& b);
double AngY(const Point& a, const Point& b);
double mod(const Point& a, const Point& b);
int Inside(const Rectangle& a, const Rectangle& b);
int Overlap(const Rectangle& a, const Rectangle& b);
Point SnapGrid(const Point& p, int iGrid);
LONG SnapGrid(LONG lValue, int iGrid);

// ---- resource files ----

const char* pszAddResourcePath(RyString& strName, bool fReport);
const char* pszGetFirstResourcePath(RyString& strName);
