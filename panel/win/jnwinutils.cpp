#include "panel/win/jnwinutils.h"

#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "winbase/utils/winutils.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

int iGetFontCellHeight(const LOGFONTA* pFont)
{
    if (!pFont) return 0;
    if (pFont->lfHeight > 0) return static_cast<int>(pFont->lfHeight);
    const int iHeight = static_cast<int>(std::labs(pFont->lfHeight));
    if (!QGuiApplication::instance()) return iHeight;
    LOGFONT lf = *pFont;
    const Font font(lf);
    const QFontMetrics fm(font.ToQt());
    return iHeight + std::max(0, fm.ascent() + fm.descent() - iHeight);
}

int fFindElementFont(JnPnlElem* pElem, LOGFONTA* pOut)
{
    for (JnPnlElem* p = pElem; p; p = p->pkGetParent()) {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(6);
        if (auto* pFont = dynamic_cast<JnSvFont*>(pValue.get())) {
            if (pOut) *pOut = pFont->GetFont();
            return 1;
        }
    }
    return 0;
}

int fGetElementLogFont(JnPnlElem* pElem, LOGFONTA* pOut)
{
    LOGFONTA lf;
    if (!fFindElementFont(pElem, &lf)) return 0;
    auto flag = [pElem](int iPropId) {
        std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
        return static_cast<BYTE>(p && p->lGetValue() != 0 ? 1 : 0);
    };
    lf.lfWeight = flag(81) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = flag(82);
    lf.lfUnderline = flag(83);
    lf.lfStrikeOut = flag(302);
    if (pOut) *pOut = lf;
    return 1;
}

Rectangle SnapRectToGrid(const Rectangle& r, int iGrid)
{
    auto snap = [iGrid](int i) { return static_cast<int>(SnapGrid(static_cast<LONG>(i), iGrid)); };
    return Rectangle(snap(r.Left()), snap(r.Top()), snap(r.Right()), snap(r.Bottom()));
}

int fPointInRect(const Rectangle& r, int x, int y) { return r.PtOnRect(Point(x, y)); }

int fAnyCornerInside(const Rectangle& outer, const Rectangle& inner)
{
    return outer.PtOnRect(inner.UpperLeft()) || outer.PtOnRect(inner.UpperRight()) ||
           outer.PtOnRect(inner.LowerLeft()) || outer.PtOnRect(inner.LowerRight());
}

Rectangle RectUnion(const Rectangle& a, const Rectangle& b)
{
    return Rectangle(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                     std::max(a.Bottom(), b.Bottom()));
}

int iFlipY(Window* pWindow, int y) { return (pWindow ? pWindow->CanvasRect().Height() : 0) - y; }

unsigned iFlipY(Window* pWindow, unsigned y) { return static_cast<unsigned>(iFlipY(pWindow, static_cast<int>(y))); }

void FlipRect(const Rectangle& r, Rectangle* pOut, Window* pWindow)
{
    *pOut = Rectangle(r.Left(), iFlipY(pWindow, r.Bottom()), r.Right(), iFlipY(pWindow, r.Top()));
}

int fRectsCross(const Rectangle& a, const Rectangle& b)
{
    auto spans = [](const Rectangle& p, const Rectangle& q) {
        return p.Top() <= q.Top() && p.Bottom() >= q.Bottom() && p.Left() >= q.Left() && p.Right() <= q.Right();
    };
    return spans(a, b) || spans(b, a);
}

namespace {
int64_t Area(const Rectangle& r) { return static_cast<int64_t>(r.Width()) * r.Height(); }

int iCompareRects(const Rectangle& a, const Rectangle& b)
{
    if (Inside(a, b)) return 1;
    if (fRectsCross(a, b) || fAnyCornerInside(b, a)) {
        const int64_t aa = Area(a), ab = Area(b);
        if (aa < ab) return 1;
        if (aa == ab) return 0;
    }
    return -1;
}

void MergeSort(std::vector<JnWinPnlElem*>& v, std::vector<JnWinPnlElem*>& work, size_t lo, size_t hi,
               int (*pfn)(JnWinPnlElem*, JnWinPnlElem*))
{
    if (hi - lo < 2) return;
    const size_t mid = lo + (hi - lo) / 2;
    MergeSort(v, work, lo, mid, pfn);
    MergeSort(v, work, mid, hi, pfn);
    size_t i = lo, j = mid, k = lo;
    // The right one goes first only when it must come before the left one.
    while (i < mid && j < hi) work[k++] = pfn(v[j], v[i]) < 0 ? v[j++] : v[i++];
    while (i < mid) work[k++] = v[i++];
    while (j < hi) work[k++] = v[j++];
    std::copy(work.begin() + static_cast<std::ptrdiff_t>(lo), work.begin() + static_cast<std::ptrdiff_t>(hi),
              v.begin() + static_cast<std::ptrdiff_t>(lo));
}
} // namespace

int iCompareWinElemArea(JnWinPnlElem* a, JnWinPnlElem* b) { return iCompareRects(a->GetRect(), b->GetRect()); }

int iCompareWinElemAreaFlags(JnWinPnlElem* a, JnWinPnlElem* b)
{
    const int sa = a->fIsSelected(0), sb = b->fIsSelected(0);
    if (sa != sb) return sa ? 1 : -1;
    const int da = a->iGetSelectedCount() != 0, db = b->iGetSelectedCount() != 0;
    if (da != db) return da ? 1 : -1;
    return -iCompareWinElemArea(a, b);
}

void SortWinElems(std::vector<JnWinPnlElem*>& elems, int (*pfnCompare)(JnWinPnlElem*, JnWinPnlElem*))
{
    std::vector<JnWinPnlElem*> work(elems.size());
    MergeSort(elems, work, 0, elems.size(), pfnCompare);
}
