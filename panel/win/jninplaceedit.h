// The in-place edit: a single-line edit laid over an element on the designer's canvas, in
// which the user types the element's text (property 5).
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <string>

class JnPnlElem;
class JnWinPanel;

class JnInPlaceEdit {
public:
    // Makes the edit over the element as a child of the canvas window (a window's caption
    // edit a child of the canvas's parent), filled with the element's text, shown and
    // focused. The place, font and colours follow the element:
    // - a push button (5): its window element's rectangle shrunk by 3 pixels on each side, its
    //   background (14, else light grey), font (6) and text colour (13, else black);
    // - a window (2): the caption of its frame;
    // - another element of a Windows layout: its place and size, its background (14, or the
    //   panel's colour when 57 is set or 14 has no value, else white), font and text colour;
    // - an element of a terminal layout: its cells, the terminal font (underlined for the
    //   underline attribute, with the emphasis of monochrome), its terminal colour on black,
    //   or black on its colour with reverse image.
    // Without an element nothing is made.
    JnInPlaceEdit(JnPnlElem* pElem, HWND hCanvas, JnWinPanel* pCanvas);
    JnInPlaceEdit(const JnInPlaceEdit&) = delete;
    JnInPlaceEdit& operator=(const JnInPlaceEdit&) = delete;
    // Gives the window its old font back and destroys it.
    ~JnInPlaceEdit();

    // Sets the text typed as the element's text, one undoable edit: cut to 250 characters on
    // a Windows layout and 200 on a terminal one, the cut reported (8280); hides the edit.
    void Commit();

    // 1 once a committed text differed from the text shown at the start.
    int fChanged() const { return m_fChanged; }
    HWND hGetEdit() const { return m_hEdit; }
    JnPnlElem* pkGetElement() const { return m_pElem; }
    const std::string& rkGetOriginal() const { return m_strOriginal; }
    // The colours the edit was given (Windows colour values).
    COLORREF crGetText() const { return m_crText; }
    COLORREF crGetBack() const { return m_crBack; }

private:
    // The place, size, font and colours for each kind of element.
    void LayOutButton();
    void LayOutWindow();
    void LayOutWindowsElement();
    void LayOutTerminalElement();

    QPointer<QWidget> m_hEdit;
    int m_cx = 0;
    int m_cy = 0;
    int m_x = 0;
    int m_y = 0;
    HWND m_hParent = nullptr;
    JnPnlElem* m_pElem = nullptr;
    std::string m_strOriginal;
    QFont m_oldFont;
    QFont m_font;
    JnWinPanel* m_pCanvas = nullptr;
    int m_fChanged = 0;
    int m_fHasFont = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
};
