// Where links attach to a node: the side a point faces, the attachment point on a box or
// an ellipse, and the spacing of all link ends of a node over its four sides in the order
// their paths leave it.
#include "program/diagram/jndiagramnode.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/link/jndiagramlink.h"

#include "repository/metadata/jnbasicobj.h"
#include "winbase/utils/winutils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Works out where link ends touch a node and spreads them over its edges. GetSide classifies a
// point, GetAttachPoint turns it into an end on the outline, and SpaceLinks sorts the links by
// angle and has PlaceLinkEnds set them side by side. Two numberings meet here: GetSide uses 0
// left, 1 top, 2 right, 3 bottom, while stored link ends use 1 for bottom and 3 for top. Swapped
// converts between them; PlaceLinkEnds gets the same effect by asking from the opposite edge.
JnLinkEnd End(int iSide, int x, int y)
{
    JnLinkEnd e;
    e.iSide = static_cast<int16_t>(iSide);
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    return e;
}

// Bounded to [lo, hi]; a range turned over by a small box gives lo.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// Sides 1 and 3 exchanged: the link-end form of a side found for a dragged point.
JnLinkEnd Swapped(JnLinkEnd e)
{
    if (e.iSide == 1)
        e.iSide = 3;
    else if (e.iSide == 3)
        e.iSide = 1;
    return e;
}
} // namespace

int JnDiagramNode::GetSide(int x, int y)
{
    // Beyond a corner the larger overshoot wins, inside the box the nearest edge does, and ties go
    // to top or bottom. With L = 0 and B = 50, point (-30, 60) overshoots by 30 and 10 and gives
    // 0, while (-10, 70) gives 3.
    const Rectangle r = BoundingBox();
    const int L = r.Left(), T = r.Top(), R = r.Right(), B = r.Bottom();
    if (x < L) {
        if (y >= B) return std::abs(B - y) < std::abs(L - x) ? 0 : 3;
        if (y <= T) return std::abs(T - y) >= std::abs(L - x) ? 1 : 0;
        return 0;
    }
    if (x > R) {
        if (y >= B) return std::abs(B - y) >= std::abs(R - x) ? 3 : 2;
        if (y <= T) return std::abs(T - y) < std::abs(R - x) ? 2 : 1;
        return 2;
    }
    if (y >= B) return 3;
    if (y <= T) return 1;
    const int dT = std::abs(T - y), dB = std::abs(B - y), dL = std::abs(L - x), dR = std::abs(R - x);
    if (dT < dB) {
        if (dL < dR) return dL >= dT ? 1 : 0;
        return dR < dT ? 2 : 1;
    }
    if (dL < dR) return dL < dB ? 0 : 3;
    return dR >= dB ? 3 : 2;
}

JnLinkEnd JnDiagramNode::GetAttachPoint(int x, int y, int c)
{
    const int sx = static_cast<int>(SnapGrid(x, 8)), sy = static_cast<int>(SnapGrid(y, 8));
    const int iSide = GetSide(x, y);
    const Rectangle r = BoundingBox();
    const int L = r.Left(), T = r.Top(), R = r.Right(), B = r.Bottom(), W = r.Width(), H = r.Height();
    // The sign of c picks the edge for sides 1 and 3: negative means the edge the point faces,
    // zero or positive the opposite one. On a box, c = -5 at the top gives T - 6, and c = 1 at the
    // bottom gives T + 5.
    const int a = std::abs(c);
    if (!fIsEllipse()) {
        const int cy = Clamp(sy, T + 8, B - 8), cx = Clamp(sx, L + 8, R - 8);
        switch (iSide) {
        case 0: return End(0, L - a, cy);
        case 1: return End(1, cx, (c < 0 ? T : B) + (a == 5 ? c - 1 : 5));
        case 2: return End(2, R - 1 + a, cy);
        default: return End(3, cx, (c < 0 ? B : T) + (a == 5 ? -c : 5));
        }
    }
    const int cx = L + W / 2, cy = T + H / 2;
    // The horizontal and vertical reach of the 45 degree points, numbered 4 to 7 clockwise from
    // the upper right; W = 80 gives an ex of about 28.
    const double ex = (W / 2) * std::sqrt(2.0) * 0.5, ey = (H / 2) * std::sqrt(2.0) * 0.5;
    const int qW = W / 4, qH = H / 4;
    const auto side4 = [&] { return End(4, static_cast<int>(cx + ex + c - 1), static_cast<int>(cy - ey + c - 2)); };
    const auto side5 = [&] { return End(5, static_cast<int>(cx + ex + c - 1), static_cast<int>(cy + ey - c + 1)); };
    const auto side6 = [&] { return End(6, static_cast<int>(cx - ex - c), static_cast<int>(cy + ey - c + 1)); };
    const auto side7 = [&] { return End(7, static_cast<int>(cx - ex + c), static_cast<int>(cy - ey + c + 1)); };
    switch (iSide) {
    case 0:
        if (T + qH < sy && sy < B - qH) return End(0, L - a, cy);
        if (sy < T + qH) return side7();
        if (sy > B - qH) return side6();
        return End(0, sx, sy);
    case 1:
        if (L + qW < sx && sx < R - qW) return End(1, cx, c < 0 ? T + c + 1 : B + 5);
        if (sx >= R - qW) return side4();
        return side7();
    case 2:
        if (T + qH < sy && sy < B - qH) return End(2, R - 1 + a, cy);
        if (sy < T + qH) return side4();
        if (sy > B - qH) return side5();
        return End(2, sx, sy);
    default:
        if (L + qW < sx && sx < R - qW) return End(3, cx, c < 0 ? (a == 5 ? B - c : B + 5) : T + 5);
        if (sx >= R - qW) return side5();
        return side6();
    }
}

Point JnDiagramNode::GetTopCentre() const { return Point(m_x + m_cx / 2, m_y - 1); }

Point JnDiagramNode::GetBottomCentre() const { return Point(m_x + m_cx / 2, m_y + m_cy - 1); }

int JnDiagramNode::SpaceLinks(int fAll)
{
    const int n = OutLinks.iCount() + InLinks.iCount();
    if (!n) return 0;
    std::vector<SpaceEntry> entries;
    entries.reserve(static_cast<size_t>(n));
    // Starting at 1 makes k links divide an edge into k + 1 gaps. With W = 108 and two links on a
    // side the step is 100 / 3 = 33, so their ends are asked for at m_x + 37 and m_x + 70.
    int counts[4] = {1, 1, 1, 1};
    const Point centre(m_x + m_cx / 2, m_y + m_cy / 2);
    for (JnDiagramLink* pLink : OutLinks) {
        if (pLink->Points.size() < 2) continue;
        const Point ref = pLink->Points[1];
        const int iSide = pLink->pkGetElem() && pLink->pkGetElem()->IsRect() ? 3 : GetSide(ref.x(), ref.y());
        entries.push_back({AngX(centre, ref), AngY(centre, ref), 1, pLink, iSide});
        ++counts[iSide];
    }
    for (JnDiagramLink* pLink : InLinks) {
        if (pLink->Points.size() < 2) continue;
        const Point ref = pLink->Points[pLink->Points.size() - 2];
        const int iSide = pLink->pkGetElem() && pLink->pkGetElem()->IsRect() ? 1 : GetSide(ref.x(), ref.y());
        entries.push_back({AngX(centre, ref), AngY(centre, ref), 0, pLink, iSide});
        ++counts[iSide];
    }
    const int W = m_cx, H = m_cy;
    // Sides and angles are all gathered before the first end moves, so placing one side cannot
    // reorder another. PlaceLinkEnds hands out slots in vector order, hence a sort before each
    // pair of calls.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SpaceEntry& a, const SpaceEntry& b) { return a.dAngY > b.dAngY; });
    // Side 3 starts from the top edge and side 1 from the bottom one, because GetAttachPoint
    // answers with the opposite edge when c is not negative.
    PlaceLinkEnds(entries, 3, m_x + 4 + (W - 8) / counts[3], m_y, (W - 8) / counts[3], 0, fAll);
    PlaceLinkEnds(entries, 1, m_x + 4 + (W - 8) / counts[1], m_y + H, (W - 8) / counts[1], 0, fAll);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SpaceEntry& a, const SpaceEntry& b) { return a.dAngX > b.dAngX; });
    PlaceLinkEnds(entries, 2, m_x + W, m_y + 4 + (H - 8) / counts[2], 0, (H - 8) / counts[2], fAll);
    PlaceLinkEnds(entries, 0, m_x, m_y + 4 + (H - 8) / counts[0], 0, (H - 8) / counts[0], fAll);
    return n;
}

void JnDiagramNode::PlaceLinkEnds(std::vector<SpaceEntry>& entries, int iSide, int x, int y, int dx, int dy, int fAll)
{
    const int mx = m_x - ptDragStart.x(), my = m_y - ptDragStart.y();
    JnWinDiagram* pWindow = pkGetWindow();
    const int fResizing = pWindow && pWindow->eDragKind == 1;
    // Added to what GetAttachPoint gives for c = iSide; on a box the ends then land at L - 5, T -
    // 4, R + 4 and B + 5.
    static constexpr int kCorrection[4][2] = {{-5, 0}, {0, -9}, {3, 0}, {0, 0}};
    for (SpaceEntry& entry : entries) {
        if (entry.iSide != iSide) continue;
        JnLinkEnd e = GetAttachPoint(x, y, iSide);
        e.x = static_cast<int16_t>(e.x + kCorrection[iSide][0]);
        e.y = static_cast<int16_t>(e.y + kCorrection[iSide][1]);
        JnDiagramLink* pLink = entry.pLink;
        if (entry.fStart) {
            JnDiagramNode* pTarget = pLink->pkGetTarget();
            if (!fResizing && pTarget && pTarget->fDragging && fAll)
                pLink->MovePath(mx, my);
            else if (pLink->Points.size() == 2 && fAll && pTarget)
                pLink->SetEnds(e, Swapped(pTarget->GetAttachPoint(e.x, e.y, -5)));
            else
                pLink->SetEnds(e, pLink->EndEnd());
        } else {
            JnDiagramNode* pSource = pLink->pkGetSource();
            if (!fResizing && pSource && pSource->fDragging) {
                // The source's spacing moves it.
            } else if (pLink->Points.size() == 2 && fAll && pSource) {
                // A two-point link has no inner points to take up the change, so with fAll its far
                // end is attached afresh, facing the new near end.
                pLink->SetEnds(Swapped(pSource->GetAttachPoint(e.x, e.y, -5)), e);
            } else {
                pLink->SetEnds(pLink->StartEnd(), e);
            }
        }
        // A link left to its dragged source still uses up its slot, since counts included it.
        x += dx;
        y += dy;
    }
}
