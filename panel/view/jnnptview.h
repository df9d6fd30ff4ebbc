// The view of a terminal panel: a black screen of 80 by 24 or 132 by 27 cells (property 212
// chooses), whose fixed-pitch font is fitted to the host so that its client area holds the
// screen exactly. The host's rectangle of each screen size is kept in the user's profile.
#pragma once

#include "panel/win/jnwinpanel.h"

#include "platform/ryutil/rystring.h"

#include <memory>

class Font;

// The terminal font fitted to a host: the largest size of the face whose cell ("W" wide, a
// line high) lets the columns and lines fit the client area; the host is then sized to hold
// exactly that screen.
class JnNptViewFont {
public:
    JnNptViewFont(int iColumns, int iLines) : m_iColumns(iColumns), m_iLines(iLines) {}
    void SetScreen(int iColumns, int iLines) { m_iColumns = iColumns, m_iLines = iLines; }
    int iGetColumns() const { return m_iColumns; }
    int iGetLines() const { return m_iLines; }
    // The face of "NPT Font" (section "Panel", default "Courier New").
    static RyString strGetFace();
    // The font for a client area of that size; the cell then holds.
    std::unique_ptr<Font> pkFit(int cxClient, int cyClient);
    // The largest font whose "W" is at most cx wide.
    std::unique_ptr<Font> pkFitWidth(int cxCell);
    // (0, 0) until a font is fitted.
    JnDevPair dimGetCellSize() const { return m_cell; }

private:
    int m_iColumns;
    int m_iLines;
    JnDevPair m_cell;
};

class JnNptView : public JnWinPanel {
public:
    // Reads the saved host rectangles of both screen sizes.
    JnNptView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor);
    ~JnNptView() override;

    void SetHost(JnWinDevEdit* pHost) override;
    Brush* SetBackground() override;
    void SetAmbientFont() override;
    void UpdateHostStyle() override;
    void FitCanvas(int h) override;
    // The font fitted to the host's rectangle of the panel's screen size.
    void Resized(ReSizeEvt* pEvt) override;
    void PlaceHost() override;
    JnDevPair dimGetCellSize() const override;
    Point ptToCanvas(int x, int y) override { return Point(x - m_iScrollX, y - m_iScrollY); }
    void HostMoved() override {}
    void ScrollX(int dx) override { m_iScrollX += dx; }
    void ScrollY(int dy) override { m_iScrollY += dy; }
    int fFitsCanvas(const Rectangle& r, const std::vector<JnWinPnlElem*>& elems) override;

    int iGetScreenMode() const { return m_iScreenMode; }
    // Left, top, right, bottom on the screen.
    const Rectangle& rkGetSavedRect(int iMode) const { return m_saved[iMode ? 1 : 0]; }
    const JnNptViewFont* pkGetFontConstraint() const { return m_pConstraint.get(); }
    const Font* pkGetFont() const { return m_pFont.get(); }

    // "left,right,top,bottom" into a rectangle; a missing number is 0.
    static Rectangle rectFromProfile(const char* pszText);

private:
    int iPanelScreenMode() const;
    // The host's rectangle on the screen, and placed there.
    Rectangle rectGetHost() const;
    void SetHostRect(const Rectangle& r);

    int m_iScreenMode = 0;
    Rectangle m_saved[2];
    std::unique_ptr<JnNptViewFont> m_pConstraint;
    std::unique_ptr<Font> m_pFont;
    std::unique_ptr<Font> m_pCanvasFont;
    int m_fInResize = 0;
};
