// The designer's widgets: live controls made by window class name that show an element on
// the layout canvas but leave every mouse press to the canvas below them.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rytypes.h"

class QWidget;

// A child widget of the parent for the window class ("STATIC", "Edit", "Button", "ComboBox",
// "ListBox" and the widget library's "V60032" classes, compared without regard to case),
// with the text, at the place and size, visible, disabled and bordered as the style says
// (a multi-line edit for ES_MULTILINE, a centred or sunken static text for SS_CENTER and
// SS_SUNKEN). It and its children take no mouse input. Null for an
// unknown or missing class. The text is in the widgets' own syntax: "444;;<file>" a button
// showing the picture of the file (no text), a leading "[r,g,b]" the text colour ("[]" none),
// a leading backslash a 5250 layout's plain text, shown as it stands after the backslash.
QWidget* RyCreateDesignerWidget(QWidget* pParent, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                                int y, int cx, int cy);

// The widget messages the designer sends its controls: 1076 the colour a button's picture
// leaves out (kept as the widget's property "ryUnusedColour"), 1131 the text colour and 1158
// the background colour (both a Windows colour value in wparam); 1034 a widget setting (the
// code in wparam, its value in lparam, kept as the widget's property "rySetting<code>");
// 1199 adds the text in lparam as the last item of a list or combo box; 1427 a report band's
// fill: wparam 1 fills the band with the colour in lparam, 0 takes the fill away. Answers 1 for
// a message the widget took, 0 for any other or without a widget.
LRESULT RySendDesignerMessage(QWidget* pWidget, UINT uMsg, WPARAM wParam, LPARAM lParam);
