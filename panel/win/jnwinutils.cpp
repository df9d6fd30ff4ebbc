#include "panel/win/jnwinutils.h"

#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rywindow.h"
#include "winbase/utils/winutils.h"

#include <algorithm>
#include <cstdint>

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

int fCornerIn(const Rectangle& a, const Rectangle& b)
{
    return b.PtInRect(a.UpperLeft()) || b.PtInRect(a.UpperRight()) || b.PtInRect(a.LowerLeft()) ||
           b.PtInRect(a.LowerRight());
}

int iCompareRects(const Rectangle& a, const Rectangle& b)
{
    if (Inside(a, b)) return 1;
    if (fRectsCross(a, b) || fCornerIn(a, b)) {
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
