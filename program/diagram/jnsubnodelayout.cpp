// A node sized to its sub-nodes and its sub-nodes arranged in rows of three by kind, type and
// text; its size changed only where its sub-nodes still fit.
#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"

#include "platform/rygui/rydraw.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <strings.h>
#include <vector>

namespace {
// Sizes nodes from the inside out, then places their sub-nodes from the outside in. AutoLayout
// climbs to the outermost node; there AutoSize recurses into the sub-nodes first, because a
// parent's size depends on theirs, and ArrangeSubNodes then works downwards from the parent's
// position. Both passes share the gap, the row length and the groups of iLayoutGroup, so a change
// to the row rules in one needs its match in the other. fResizeTo stands apart: it changes a size
// without rearranging the sub-nodes.
constexpr int kGap = 12;
constexpr int kPerRow = 3;
constexpr int kGroups = 4;

const char* TypeIdName(const JnDiagramNode* pNode)
{
    JnObjType* pType = pNode->pkGetElem() ? pNode->pkGetElem()->pkGetType() : nullptr;
    // The stand-by name keeps null away from strcasecmp and sorts untyped nodes behind names that
    // begin with an earlier letter.
    return pType && pType->IDName() ? pType->IDName() : "ZZZ";
}
} // namespace

// The first flag set decides. AutoSize uses the result as an index into kGroups entries, so a new
// group means raising that constant too.
int JnDiagramNode::iLayoutGroup() const
{
    if (fAddedAsResolvedKey) return 1;
    if (fAddedAsVirtualAttr) return 2;
    if (fAddedByShowScoped) return 3;
    return 0;
}

int JnDiagramNode::iCompareSubNodes(JnDiagramNode* a, JnDiagramNode* b)
{
    const int iType = strcasecmp(TypeIdName(a), TypeIdName(b));
    if (iType) return iType;
    return strcasecmp(a->rkGetText().str().c_str(), b->rkGetText().str().c_str());
}

Dimension JnDiagramNode::TextExtent()
{
    const std::string str = rkGetText().str();
    if (str.empty()) return Dimension(0, 0);
    LOGFONT lf{};
    if (m_pElem) lf = m_pElem->GetFont();
    // The element's font counts only when it has a height or a face name; otherwise a default font
    // is measured.
    const Font font = lf.lfHeight || lf.lfFaceName[0] ? Font(lf) : Font();
    const QFontMetrics metrics(font.ToQt());
    return Dimension(metrics.horizontalAdvance(QString::fromLatin1(str.c_str())), metrics.height());
}

void JnDiagramNode::AutoSize()
{
    for (JnDiagramNode* pSub : SubNodes) pSub->AutoSize();
    JnWinDiagram* pWindow = pkGetWindow();
    const Dimension text = TextExtent();
    const int tw = text.Width(), th = text.Height();
    int cx = 0, cy = 0;
    const int n = SubNodes.iCount();
    if (n == 0) {
        cx = pWindow ? static_cast<int>(pWindow->lDefaultNodeWidth) : 72;
        cy = pWindow ? static_cast<int>(pWindow->lDefaultNodeHeight) : 48;
    } else if (n == 1) {
        const Dimension sub = SubNodes.pkFirst()->GetSize();
        // A 50 by 14 text with a 72 by 48 sub-node gives 96 by 74: a gap on both sides and one
        // below.
        cx = std::max(tw, sub.Width()) + 2 * kGap;
        cy = th + sub.Height() + kGap;
    } else {
        std::array<std::vector<JnDiagramNode*>, kGroups> groups;
        for (JnDiagramNode* pSub : SubNodes) groups[static_cast<size_t>(pSub->iLayoutGroup())].push_back(pSub);
        int iWidest = 0, iHeights = 0;
        // Each group starts a new row. Four sub-nodes of 72 by 48 in one group, with text 14 high,
        // make rows of three and one: the width is 3 * 84 + 12 = 264, the height 12 + 28 + 2 * 60
        // = 160.
        for (const auto& group : groups) {
            for (size_t i = 0; i < group.size(); i += kPerRow) {
                int iRowWidth = 0, iRowHeight = 0;
                for (size_t j = i; j < std::min(group.size(), i + kPerRow); ++j) {
                    iRowWidth += group[j]->GetSize().Width() + kGap;
                    iRowHeight = std::max(iRowHeight, group[j]->GetSize().Height());
                }
                iWidest = std::max(iWidest, iRowWidth);
                const int fLast = i + kPerRow >= group.size();
                iHeights += iRowHeight + (!fLast || iRowHeight != 0 ? kGap : 0);
            }
        }
        cx = iWidest + kGap;
        cy = kGap + 2 * th + iHeights;
    }
    SaveOldBounds();
    const Point pos = GetPosition();
    SetGeometry(pos.x(), pos.y(), cx, cy);
    RePaint();
}

void JnDiagramNode::ArrangeSubNodes()
{
    // A copy is sorted because the list itself is emptied and refilled, which makes the sorted
    // order the one later walks see.
    std::vector<JnDiagramNode*> subs = SubNodes.Snapshot();
    std::stable_sort(subs.begin(), subs.end(),
                     [](JnDiagramNode* a, JnDiagramNode* b) { return iCompareSubNodes(a, b) < 0; });
    SubNodes.Clear();
    for (JnDiagramNode* p : subs) SubNodes.Append(p);
    if (subs.empty()) {
        SpaceLinks(1);
        return;
    }
    const Point pos = GetPosition();
    const int th = TextExtent().Height();
    if (subs.size() == 1) {
        JnDiagramNode* pSub = subs.front();
        pSub->SetGeometry(pos.x() + kGap, pos.y() + th, pSub->GetSize().Width(), pSub->GetSize().Height());
    } else {
        const int x0 = pos.x() + kGap;
        int y = pos.y() + 2 * th;
        for (int g = 0; g < kGroups; ++g) {
            int cx = x0, iRowHeight = 0, iInRow = 0;
            for (JnDiagramNode* pSub : subs) {
                if (pSub->iLayoutGroup() != g) continue;
                // Wraps only when a fourth node turns up, so a group of exactly three advances y
                // once, after the inner loop.
                if (iInRow == kPerRow) {
                    y += iRowHeight + kGap;
                    cx = x0;
                    iRowHeight = 0;
                    iInRow = 0;
                }
                const Dimension d = pSub->GetSize();
                pSub->SetGeometry(cx, y, d.Width(), d.Height());
                cx += d.Width() + kGap;
                iRowHeight = std::max(iRowHeight, d.Height());
                ++iInRow;
            }
            if (iInRow && iRowHeight) y += iRowHeight + kGap;
        }
    }
    // Comes after the placing above, since each sub-node lays out its own sub-nodes from the
    // position it has just been given.
    for (JnDiagramNode* pSub : subs) pSub->ArrangeSubNodes();
    fArranged = 1;
}

void JnDiagramNode::AutoLayout()
{
    RePaint();
    // A changed sub-node can alter the size of every node around it, so the work is left to the
    // outermost one.
    if (m_pParent) {
        m_pParent->AutoLayout();
        return;
    }
    const Dimension before = GetSize();
    AutoSize();
    ArrangeSubNodes();
    if (GetSize().Width() != before.Width() || GetSize().Height() != before.Height()) SpaceLinks(1);
    RePaint();
    if (JnWinDiagram* pWindow = pkGetWindow()) {
        pWindow->GrowPagesToFit();
        pWindow->UpdateCanvasSize();
        pWindow->fAutoLayout = 0;
    }
}

int JnDiagramNode::fResizeTo(int cx, int cy)
{
    if (m_fIsComment) return 0;
    const Point pos = GetPosition();
    if (SubNodes.fIsEmpty()) {
        SetGeometry(pos.x(), pos.y(), cx, cy);
        SaveOldBounds();
        SpaceLinks(0);
        Invalidate();
        return 1;
    }
    int left = 0, top = 0, right = 0, bottom = 0, fFirst = 1;
    // fFirst makes the first box set all four bounds; otherwise the zero start values would
    // stretch the area to the origin.
    for (JnDiagramNode* pSub : SubNodes) {
        const Rectangle r = pSub->BoundingBox();
        left = fFirst ? r.Left() : std::min(left, r.Left());
        top = fFirst ? r.Top() : std::min(top, r.Top());
        right = fFirst ? r.Right() : std::max(right, r.Right());
        bottom = fFirst ? r.Bottom() : std::max(bottom, r.Bottom());
        fFirst = 0;
    }
    // Touching the border is allowed. With the node at x = 100 and its sub-nodes ending at 184, a
    // width of 84 is accepted and 83 is refused, leaving everything unchanged.
    if (left < pos.x() || top < pos.y() || right > pos.x() + cx || bottom > pos.y() + cy) return 0;
    SetGeometry(pos.x(), pos.y(), cx, cy);
    RespaceLinks();
    return 1;
}

void JnDiagramNode::RespaceLinks()
{
    SaveOldBounds();
    // With 0 the links' far ends stay where they are, even on two-point links.
    SpaceLinks(0);
    Invalidate();
}
