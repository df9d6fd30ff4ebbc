// The designer's widgets: live controls made by window class name that show an element on
// the layout canvas but leave every mouse press to the canvas below them.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rytypes.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// A widget text read by the widget library's syntax:
// - a colour "[r,g,b]" (decimal, 0 to 255, blanks allowed after the commas) at the start is
//   the text's colour; "[]" the widget's own;
// - a backslash right after it (or at the start) makes the rest plain text, shown as it
//   stands (a terminal element's literal text);
// - "<colour>;<background>;<text>" is a static text with its background colour;
// - a button's text is "<3 digits>;<colour><caption>;<picture>;<second picture>": the
//   digits are the alignments of caption and pictures (the designer centres them); the
//   picture (widget path notation, '/' between folders) is shown on the button, a picture
//   that does not load leaves the caption alone. "444;;<file>" is a picture only.
// - a data control's text (fField: an edit, list or combo box of the widget library) that
//   starts with a type format ("%" and two letters) is the format of its value: the type
//   format, the field's size or edit mask, then the colour "[r,g,b]" or "[]" (left out when
//   the mask names one). The control holds no value on the canvas: it shows empty, in the
//   colour, and keeps the format.
// Any other text is shown as it stands.
struct RyDesignerText {
    QString strText;
    QString strFormat;
    bool fHasColour = false;
    QColor colour;
    bool fHasBackground = false;
    QColor background;
    QString strPicture;
    int iAlign = 4;
};
RyDesignerText RyParseDesignerText(const char* pszText, int fButton, int fField = 0);

// A child widget of the parent for the window class ("STATIC", "Edit", "Button", "ComboBox",
// "ListBox" and the widget library's "V60032" classes, compared without regard to case),
// with the text, at the place and size, visible, disabled and bordered as the style says
// (a multi-line edit for ES_MULTILINE, a centred or sunken static text for SS_CENTER and
// SS_SUNKEN). It and its children take no mouse input. Null for an
// unknown or missing class. The text is in the widgets' own syntax (RyParseDesignerText);
// an edit, list or combo box of the widget library ("V60032" classes) reads it as a data
// control's and keeps the format as its property "ryFormat".
QWidget* RyCreateDesignerWidget(QWidget* pParent, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                                int y, int cx, int cy);

// The notifications (WM_COMMAND) that the widget library's single-line edits ("V60032Edit",
// "V60032Edit_SS") send the window that holds them: Enter was pressed, Escape was pressed,
// and the edit lost the focus (not to a pop-up menu). They arrive once the key's or the focus
// change's own handling is over, so that the window may destroy the edit; one from an edit
// that has gone is dropped.
enum : int {
    RYEN_RETURN = 257,
    RYEN_ESCAPE = 258,
    RYEN_KILLFOCUS = 512,
};

// The notification that the widget library's grid ("V60032Grid") sends the window that holds
// it when a click on its column header selects columns (Shift extends the selection from the
// last column clicked). Messages 1348 and 1350 answer the first and the last selected column
// (-1 for none); WM_CLEAR takes the selection away.
enum : int {
    RYGN_COLUMNSELECTED = 3,
};
enum : UINT {
    RYGM_FIRSTSELECTEDCOLUMN = 1348,
    RYGM_LASTSELECTEDCOLUMN = 1350,
    RYWM_CLEAR = 0x0303,
};

// A grid's column definition (the widget library's field definition): made with its title
// (Windows-1252), width in pixels and the library's kind and style arguments, filled with
// the items of a drop-down column, added to a grid with message 1356 and destroyed by its
// maker once the grid has its columns. The fourth argument 64 makes a drop-down list column,
// the fifth 98 a check column; any other values a plain text column.
struct RyGridFieldDef {
    std::string strTitle;
    int iWidth = 0;
    int iArgs[8] = {};
    std::vector<std::string> items;
    enum Kind { Plain, DropDown, Check } eKind = Plain;
};
RyGridFieldDef* HGFieldCreate(const char* pszTitle, int iReserved, int iWidth, int iArg4, int iArg5, int iArg6,
                              int iArg7, int iArg8, int iArg9, int iArg10, int iArg11, const char* pszText);
// Appends an item (Windows-1252) at the index to a drop-down definition; the index answered,
// -1 for a definition that is not a drop-down list.
int HCAddItemEx(RyGridFieldDef* pDef, int iIndex, const char* pszItem);
void HGFieldDestroy(RyGridFieldDef* pDef);

// The widget messages the designer sends its controls: 1076 the colour a button's picture
// leaves out (its pixels show the button below), 1131 the text colour and 1158 the
// background colour (both a Windows colour value in wparam; -1 the widget's own colour),
// 1034 a widget setting (the code in wparam, its value in lparam, kept as the widget's
// property "rySetting<code>"), 1199 a list's or combo box's item (lparam the text, added as
// the last item), 1427 a report band's fill (wparam 1 fills the band with the colour in
// lparam, 0 takes the fill away), 1336 the width of a grid's row header, 1349 and 1351 a grid's current row and column
// (lparam points at the number; 0xFFFF none, which clears the grid's current cell),
// the grid's columns: 1356 adds the column of a definition (lparam) and answers its index,
// 1340 the number of columns, 1424 a column's window (wparam the index; it takes 1158 and
// WM_SETFONT for the column), 1438 a column's width, 1382 a column's place from 0 as the
// grid shows it, 1360 ends the columns (one empty row is shown), 1339 sets the column
// header's height (1338 answers it) and 1335 the rows' height (1334 answers it),
// WM_SETFONT (0x30: wparam the rygui Font, kept by the caller; the answer is the font given
// before, or 0), 1151 a tool bar's style bits and 1152 sets them from lparam (answering the
// bits before), 1348, 1350 and WM_CLEAR a grid's selected columns (above). Answers 1 for a
// message the widget took (the old font for WM_SETFONT), 0 for
// any other or without a widget.
LRESULT RySendDesignerMessage(QWidget* pWidget, UINT uMsg, WPARAM wParam, LPARAM lParam);

// A widget that paints the designer's marks through a function: above a control as its
// child (covering it, over the control's own painting and its children), or beside it in
// the canvas (a tracker with its handles). It takes no mouse input and draws no background.
class RyDesignOverlay : public QWidget {
public:
    using PaintFn = std::function<void(QPainter&)>;
    RyDesignOverlay(QWidget* pParent, PaintFn paint);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    PaintFn m_paint;
};
