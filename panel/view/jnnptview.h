// The view of a terminal panel: a black screen of 80 by 24 or 132 by 27 cells (property 212
// chooses), whose fixed-pitch font is fitted to the host so that its client area holds the
// screen exactly. The host's rectangle of each screen size is kept in the user's profile.
#pragma once

#include "panel/win/jnnptwinpnlelem.h"
#include "panel/win/jnwinpanel.h"

#include <memory>

class Font;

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
    // The font fitted to the host's rectangle of the panel's screen size; the cells are never
    // smaller than kLeastCell wide and high.
    void Resized(ReSizeEvt* pEvt) override;
    // The screen fitted to the designer's area: the host from its place to the area's right
    // and bottom edges, the font fitted again (after each resize of the designer window).
    void FitToArea();
    static constexpr int kLeastCellWidth = 8;
    static constexpr int kLeastCellHeight = 16;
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
    const NptFontConstraint* pkGetFontConstraint() const { return m_pConstraint.get(); }
    const Font* pkGetFont() const { return m_pFont.get(); }

    // "left,right,top,bottom" into a rectangle; a missing number is 0.
    static Rectangle rectFromProfile(const char* pszText);
    // Lets the constraint fit the font to the rectangle in the host's parent and size the
    // host to it, with the frame the host draws; the font fitted, null when none could be.
    static std::unique_ptr<Font> pkFitFont(NptFontConstraint& constraint, Window& host, const Rectangle& r);

private:
    int iPanelScreenMode() const;
    // The host's rectangle on the screen, and placed there.
    Rectangle rectGetHost() const;
    void SetHostRect(const Rectangle& r);

    int m_iScreenMode = 0;
    Rectangle m_saved[2];
    std::unique_ptr<NptFontConstraint> m_pConstraint;
    std::unique_ptr<Font> m_pFont;
    std::unique_ptr<Font> m_pCanvasFont;
    int m_fInResize = 0;
};
