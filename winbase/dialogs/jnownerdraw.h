// Drawing an owner-drawn list or combo item through its owner's hooks (colours, rectangle,
// text): the one drawing of the dialog base, of property pages and of the dialogs above them.
#pragma once

#include "platform/rygui/rydraw.h"
#include "winbase/utils/stock.h"

#include <memory>

// Owner can be any type with SetAttr, CalcRect, DrawItemText and ItemName. The background mode,
// text colour and font changed here are put back before returning.
template <class Owner> void JnDrawOwnerItem(Owner& owner, DRAWITEMSTRUCT* pDraw)
{
    if (!pDraw || !pDraw->hDC) return;
    HDC hDC = pDraw->hDC;
    int iOldMode = hDC->SetBkMode(TRANSPARENT);
    const UINT uItem = pDraw->itemID;
    const uintptr_t data = pDraw->itemData;
    RECT rc = pDraw->rcItem;
    if (!data) {
        hDC->SetBkMode(iOldMode);
        return;
    }
    const int fSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    Brush* pBrush = poJNGetSysBrush(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    std::unique_ptr<Brush> pOwnBrush;
    // Zero from SetAttr means the owner chose no colours, so the system pair replaces whatever it
    // left behind. The brush made here must live until FillRect, which is why its owner is
    // declared outside this block.
    if (!owner.SetAttr(hDC, fSelected, data, uItem, pBrush, text)) {
        pOwnBrush = std::make_unique<Brush>(Color(GetSysColor(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
        pBrush = pOwnBrush.get();
        text = GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    owner.CalcRect(hDC, fSelected, data, rc);
    // An item id of -1 stands for an empty list. That case, a focus change and a greyed item get
    // the focus rectangle alone, with no fill or text.
    if (uItem == static_cast<UINT>(-1) || (pDraw->itemAction & ODA_FOCUS) || (pDraw->itemState & ODS_GRAYED)) {
        hDC->DrawFocusRect(rc);
    } else {
        COLORREF oldText = hDC->SetTextColor(text);
        hDC->FillRect(rc, pBrush);
        rc.left += 2;
        Font* pOldFont = hDC->SelectObject(AppFont);
        if (!owner.DrawItemText(hDC, fSelected, data, rc))
            hDC->DrawText(owner.ItemName(data), -1, rc, DT_SINGLELINE | DT_NOPREFIX);
        hDC->SelectObject(pOldFont);
        hDC->SetTextColor(oldText);
    }
    hDC->SetBkMode(iOldMode);
}
