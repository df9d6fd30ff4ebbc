// The model editor's list: an owner-drawn list box whose rows are drawn in three columns
// (source, verb, target) with indentation, tree lines and colours from the row's display
// line, and in which the mouse and the arrow keys pick the current column and a typed
// character finds a row.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rycontrolwin.h"
#include "platform/rygui/rydraw.h"

#include <memory>
#include <string>

class Brush;
class JnTripleEditor;

class JnTripleEditorDisplay : public RyControlWindow {
public:
    // The list is the editor's control 8; a display without an editor is an internal failure.
    JnTripleEditorDisplay(JnTripleEditor* pEditor, ListBox* pList);
    ~JnTripleEditorDisplay() override;

    // One list item through the window layer's owner drawing; answers 0.
    int DrawRow(DRAWITEMSTRUCT* pDraw, int fShowLevel, int fShowStop);
    // 1 below 3/7 of the width, 3 above 4/7 of it, else 2.
    int iColumnAt(int x) const;
    void SetRedrawRows(int fRedraw);
    int fRedrawRows() const { return m_fRedraw; }
    int iGetRememberedColumn() const { return m_iRememberedColumn; }
    void SetRememberedColumn(int iColumn) { m_iRememberedColumn = iColumn; }
    // The row under a point of the list (device units), -1 for none.
    int iRowAt(POINT pt) const;
    // Frames the row as the drop place; -1 removes the frame.
    void FrameDropRow(int iRow);
    // Selects the row found for a typed character; 0 when none was found.
    int fFindByChar(int iChar);
    ListBox* List() const { return m_pList; }

    // The window layer's owner-drawing hooks.
    int SetAttr(HDC hDC, int fSelected, uintptr_t itemData, UINT uItem, Brush*& rpBrush, COLORREF& rText);
    void CalcRect(HDC hDC, int fSelected, uintptr_t itemData, RECT& rc);
    int DrawItemText(HDC hDC, int fSelected, uintptr_t itemData, RECT& rc);
    const char* ItemName(uintptr_t) { return ""; }

    void MouseButtonDn(MouseEvt& evt) override;
    void MouseButtonUp(MouseEvt& evt) override;
    void MouseDrag(MouseEvt& evt) override;
    void MouseDblClk(MouseEvt& evt) override;
    void KeyDown(KeyEvt& evt) override;
    void FocusChange(FocusChangeEvt& evt) override;

private:
    // One column of a row; the markers are the row's 16 flag characters.
    void DrawColumn(HDC hDC, const RECT& rcItem, const RECT& rcColumn, COLORREF colour, const std::string& strMarkers,
                    int iIndent, int iColumn, const std::string& strText, int fKeepVerb);
    RECT ColumnRect(const RECT& rcItem, int iColumn) const;

    JnTripleEditor* m_pEditor;
    ListBox* m_pList;
    int m_fRedraw = 1;
    int m_fFocus = 0;
    int m_iRememberedColumn = 1;
    int m_fRightPress = 0;
    int m_iFramedRow = -1;
    std::unique_ptr<Bitmap> m_pFocusBitmap;
    std::unique_ptr<Brush> m_pFocusBrush;
    RECT m_rcItem{};
    // The row being drawn and its flags, for the drawing hooks.
    int m_fShowLevel = 0;
    int m_fShowStop = 0;
    int m_iDrawRow = -1;
};
