// Diagram nodes: construction, drawing, text, handles, and showing, hiding, removing and
// restoring them with their sub-nodes and links.
#include "program/diagram/jndiagramnode.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jntextbox.h"
#include "program/diagram/link/jndiagramlink.h"

#include "panel/prop/jnsvalues.h"
#include "platform/ryguicore/rymodal.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jnwin3d.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <QPainter>

#include <algorithm>
#include <unordered_set>
#include <vector>

// Writes a pair into a point or size property that must already be in the set: with no such
// property it returns 0 and adds nothing, so new nodes call fAddShapeProperty first. The value
// object is a JnSvSize for a PVT_SIZE property and a JnSvPoint for any other type.
int fSetPropPair(JnPropSet& props, int iPropId, LONG a, LONG b)
{
    JnProperty* pProp = props.pkGetProperty(iPropId);
    if (!pProp) return 0;
    std::unique_ptr<JnSvPoint> pValue(props.eGetPropertyType(iPropId) == PVT_SIZE ? new JnSvSize : new JnSvPoint);
    pValue->SetPair(a, b);
    return pProp->fSetValue(pValue.get(), 1, 1);
}

// Adds the property without setting it; callers set the value in a second step. Returns 0 when no
// store value can be made for the type.
int fAddShapeProperty(JnPropSet& props, int iPropId, PropValueType eType)
{
    JnStoreValue* pValue = pkCreateStoreValue(eType);
    if (!pValue) return 0;
    // One value whatever the level, language or variant: a shape has one place.
    return props.fAddProperty(new JnProperty(iPropId, pValue, props.pobjGetOwner(), 0));
}

// Reads a pair back, for sizes too: then a is the width and b the height. On failure it returns 0
// and leaves a and b as the caller had them, so callers must test the result or set both
// beforehand.
int fGetPropPair(JnPropSet& props, int iPropId, LONG& a, LONG& b)
{
    JnProperty* pProp = props.pkGetProperty(iPropId);
    if (!pProp) return 0;
    JnSvPoint value;
    if (!pProp->fCopyValue(value, 1, 1)) return 0;
    a = value.GetPair().a;
    b = value.GetPair().b;
    return 1;
}

// Maps an element's brush number to a Qt pattern. Zero and any number outside 1 to 7 give NoBrush,
// with which DrawShape paints no interior.
QBrush DiagramFill(int iBrush)
{
    switch (iBrush) {
    case 1: return QBrush(Qt::black, Qt::Dense6Pattern);
    case 2: return QBrush(Qt::black, Qt::BDiagPattern);
    case 3: return QBrush(Qt::black, Qt::FDiagPattern);
    case 4: return QBrush(Qt::black, Qt::VerPattern);
    case 5: return QBrush(Qt::black, Qt::HorPattern);
    case 6: return QBrush(Qt::black, Qt::DiagCrossPattern);
    case 7: return QBrush(Qt::black, Qt::CrossPattern);
    default: return QBrush(Qt::NoBrush);
    }
}

namespace {
QColor Qt(const Color& c) { return QColor(c.Red(), c.Green(), c.Blue()); }
QColor ConfigColour(ElementType e) { return Qt(GetConfigColor(e)); }
QRect QtRect(const Rectangle& r) { return QRect(r.Left(), r.Top(), r.Width(), r.Height()); }
} // namespace

// With a record the place and size come from it unchanged; without one they come from the
// arguments and the window's default size, or 72 by 48 if there is no window.
JnDiagramNode::JnDiagramNode(JnDiagramElem* pElem, int x, int y, JnWinDiagram* pWindow, JnObj* pObj,
                             JnDiagramNode* pParent, const JnDiagNodeRecord* pRecord)
    : JnWinGraphBox(pWindow, pRecord ? pRecord->x : x, pRecord ? pRecord->y : y,
                    pRecord ? pRecord->cx : (pWindow ? static_cast<int>(pWindow->lDefaultNodeWidth) : 72),
                    pRecord ? pRecord->cy : (pWindow ? static_cast<int>(pWindow->lDefaultNodeHeight) : 48)),
      m_pElem(pElem), m_pObj(pObj), m_pParent(pParent)
{
    m_pDiagramObj = pWindow ? pWindow->pkGetObject() : nullptr;
    m_pProps = std::make_unique<JnPropSet>(m_pDiagramObj, 0);
    JnObjType* pType = pElem ? pElem->pkGetType() : nullptr;
    // Either the type or the element can make this a comment. The flag decides how the node is
    // drawn and where its text is read from.
    m_fIsComment = (pType && pType->IsComment()) || (pElem && pElem->IsComment());
    SetLayer(pElem ? pElem->bGetLayer() : 0);
    const int iDefWidth = pWindow ? static_cast<int>(pWindow->lDefaultNodeWidth) : 72;
    const int iDefHeight = pWindow ? static_cast<int>(pWindow->lDefaultNodeHeight) : 48;
    // Only a new node is snapped to the grid of 8; a recorded one keeps its exact place, so
    // reopening a diagram does not shift it.
    if (!pRecord) {
        const Point snapped = SnapGrid(Point(m_x, m_y), 8);
        m_x = snapped.x();
        m_y = snapped.y();
    }
    // A sub-node enters its parent's list here, recorded or new. A new one takes half the parent's
    // size, no smaller than 32 by 16 and no larger than the default: with the usual 72 by 48, a
    // parent of 72 by 48 gives 36 by 24, and one of 40 by 20 gives 32 by 16.
    if (pParent) {
        m_iDepth = pParent->m_iDepth + 1;
        if (!pRecord) {
            m_cx = std::min(iDefWidth, std::max(pParent->m_cx / 2, 32));
            m_cy = std::min(iDefHeight, std::max(pParent->m_cy / 2, 16));
        }
        pParent->SubNodes.Append(this);
    }
    // The record's layer replaces the one the element gave above. These fields mirror those
    // written by SaveRecord, so a field added to one has to be added to the other.
    if (pRecord) {
        SetLayer(pRecord->iLayer);
        iNodeId = pRecord->iNodeId;
        fCentreText = pRecord->iCentreText;
        iKept1 = pRecord->iKept1;
        iKept2 = pRecord->iKept2;
        fResolvedKeysShown = pRecord->fResolvedKeysShown;
        fVirtualAttrsShown = pRecord->fVirtualAttrsShown;
        fAddedAsResolvedKey = pRecord->fAddedAsResolvedKey;
        fAddedAsVirtualAttr = pRecord->fAddedAsVirtualAttr;
        fAddedByShowScoped = pRecord->fAddedByShowScoped;
        fScopedSetExplicitly = pRecord->fScopedSetExplicitly;
        fInheritedSubNodesShown = pRecord->fInheritedSubNodesShown;
        fAddedAsInheritedSubNode = pRecord->fAddedAsInheritedSubNode;
        cScopedDepth = pRecord->cScopedDepth;
    } else {
        // Only a new node gets its properties here. For a recorded one the set stays empty at this
        // point, which is why SetBorder and SetVisible add their property when it is absent.
        fAddShapeProperty(*m_pProps, kPropPosition, PVT_POINT);
        fAddShapeProperty(*m_pProps, kPropSize, PVT_SIZE);
        fAddShapeProperty(*m_pProps, kPropVisible, PVT_INTEGER);
        fAddShapeProperty(*m_pProps, kPropBorder, PVT_INTEGER);
        fAddShapeProperty(*m_pProps, kPropComment, PVT_TEXT);
        fSetPropPair(*m_pProps, kPropPosition, m_x, m_y);
        fSetPropPair(*m_pProps, kPropSize, iDefWidth, iDefHeight);
        m_pProps->fSetPropertyValue(kPropVisible, 1, 1, 1);
        m_pProps->fSetPropertyValue(kPropBorder, 1, 1, 1);
        m_pProps->fSetPropertyValue(kPropComment, "");
    }
}

// Deleting a node detaches it from links, sub-nodes, parent and window but deletes none of them.
JnDiagramNode::~JnDiagramNode()
{
    // While its window closes every shape goes with it, and none is told of another (the
    // links and sub-nodes this one names may be gone already).
    JnWinDiagram* pWindow = pkGetWindow();
    if (pWindow && !pWindow->fHasShape(this)) return;
    for (JnDiagramLink* pLink : OutLinks) pLink->ForgetNode(this);
    for (JnDiagramLink* pLink : InLinks) pLink->ForgetNode(this);
    // Both lists are walked because a hidden sub-node still points to its parent. Without the
    // reset, its fIsShown or RepaintParent would follow a dangling pointer.
    for (JnDiagramNode* pSub : SubNodes) pSub->m_pParent = nullptr;
    for (JnDiagramNode* pSub : HiddenSubNodes) pSub->m_pParent = nullptr;
    if (m_pParent) {
        m_pParent->SubNodes.Remove(this);
        m_pParent->HiddenSubNodes.Remove(this);
    }
    if (pWindow) {
        pWindow->Nodes.Remove(this);
        pWindow->SelectedNodes.Remove(this);
        pWindow->RemovedNodes.Remove(this);
    }
}

int JnDiagramNode::fIsEllipse() const { return m_pElem && m_pElem->GetShape() == 2; }

// Changes the box and the stored properties together. Refresh sets the box from the properties, so
// a change made to the box alone would be undone by the next Refresh.
void JnDiagramNode::SetGeometry(int x, int y, int cx, int cy)
{
    ChangePosition(Point(x, y));
    ChangeSize(Dimension(cx, cy));
    fSetPropPair(*m_pProps, kPropPosition, x, y);
    fSetPropPair(*m_pProps, kPropSize, cx, cy);
}

// The flag is what DrawComment and Draw read, the property is what Refresh reads; both are set to
// 0 or 1 here so that they agree.
void JnDiagramNode::SetBorder(int f)
{
    m_fBorder = f ? 1 : 0;
    if (!m_pProps->pkGetProperty(kPropBorder)) fAddShapeProperty(*m_pProps, kPropBorder, PVT_INTEGER);
    m_pProps->fSetPropertyValue(kPropBorder, m_fBorder, 1, 1);
}

// Sets the stored visibility, which is separate from fShown: Hide and RemoveNode clear fShown and
// leave this property alone.
void JnDiagramNode::SetVisible(int f)
{
    if (!m_pProps->pkGetProperty(kPropVisible)) fAddShapeProperty(*m_pProps, kPropVisible, PVT_INTEGER);
    m_pProps->fSetPropertyValue(kPropVisible, f ? 1 : 0, 1, 1);
    SyncItem();
}

int JnDiagramNode::fIsVisible()
{
    LONG l = 0;
    return m_pProps->fGetPropertyValue(kPropVisible, l) && l;
}

// Keeps the box as it is at the moment of the call, and a second call overwrites the first. To
// hold the former place it must therefore run before the geometry changes.
void JnDiagramNode::SaveOldBounds()
{
    fOldBoundsPending = 1;
    rOldBounds = BoundingBox();
}

// Asks up the whole parent chain: one ancestor that is not shown hides everything below it,
// although the sub-nodes keep their own fShown.
int JnDiagramNode::fIsShown()
{
    if (!m_pParent) return fShown;
    return fShown && m_pParent->fIsShown();
}

// Three independent conditions: shown along with all its ancestors, on a layer that is not hidden,
// and marked visible in its properties.
int JnDiagramNode::fItemVisible() { return fIsShown() && !fIsLayerHidden() && fIsVisible(); }

Rectangle JnDiagramNode::ItemArea()
{
    // The found frame lies 7 units out; the provenance outline and handles inside.
    const Rectangle r = BoundingBox();
    return Rectangle(r.Left() - 10, r.Top() - 10, r.Right() + 10, r.Bottom() + 10);
}

// The window decides the stacking. Without one the depth stands in, so a sub-node at depth 1 gets
// a higher value than its parent at 0.
int JnDiagramNode::iItemZ() const
{
    JnWinDiagram* pWindow = pkGetWindow();
    return pWindow ? pWindow->iStackOf(this) : m_iDepth;
}

// Brings the node up to date with its data: links first, then its own content and text, and last
// its geometry from the properties.
void JnDiagramNode::Refresh()
{
    // Works on a snapshot because the loop takes links out of OutLinks. Inherited links are passed
    // over, neither updated nor dropped. An invalid link leaves the list before it is deleted, so
    // the list never holds a dead pointer.
    for (JnDiagramLink* pLink : OutLinks.Snapshot()) {
        if (pLink->fIsInherited()) continue;
        if (pLink->fIsValid()) {
            pLink->UpdateText();
        } else {
            OutLinks.Remove(pLink);
            pLink->Hide(0);
            delete pLink;
        }
    }
    Reload();
    UpdateText();
    LONG x = 0, y = 0, cx = 0, cy = 0, lBorder = 0;
    // All or nothing: place, size and border are applied only if all three properties exist and
    // can be read. Otherwise the node keeps its present box and border, and never a mixture of old
    // and new.
    if (m_pProps->pkGetProperty(kPropPosition) && m_pProps->pkGetProperty(kPropSize) &&
        m_pProps->pkGetProperty(kPropBorder) && fGetPropPair(*m_pProps, kPropPosition, x, y) &&
        fGetPropPair(*m_pProps, kPropSize, cx, cy) && m_pProps->fGetPropertyValue(kPropBorder, lBorder)) {
        ChangePosition(Point(static_cast<int>(x), static_cast<int>(y)));
        ChangeSize(Dimension(static_cast<int>(cx), static_cast<int>(cy)));
        m_fBorder = lBorder ? 1 : 0;
    }
    SyncItem();
}

// Draws nothing itself: it syncs the item of this node and then those of its sub-nodes, parents
// before children. The drawing on a device context is done in PaintItem.
void JnDiagramNode::Paint()
{
    SyncItem();
    for (JnDiagramNode* pSub : SubNodes) pSub->Paint();
}

// Draw has to come before DrawText: it paints the background the text stands on, and it may add
// the hidden sub-nodes mark to the text. On a hidden layer the text is left out.
void JnDiagramNode::PaintItem(RyDC& dc)
{
    Draw(dc);
    if (!fIsLayerHidden()) DrawText(dc);
}

void JnDiagramNode::RepaintParent()
{
    if (!m_pParent) return;
    m_pParent->SaveOldBounds();
    m_pParent->RePaint();
}

// Has two modes. With fFilled it paints the interior, outlined only if a pen is given, and iStyle
// plays no part; otherwise it draws just the edge in the given style. Shape 1 is a rounded
// rectangle, 2 an ellipse, any other number a plain rectangle.
void JnDiagramNode::DrawShape(RyDC& dc, const Rectangle& r, int iStyle, Pen* pEdgePen, int fFilled, const QBrush& fill)
{
    const int iShape = m_pElem ? m_pElem->GetShape() : 0;
    QPainter& painter = dc.Painter();
    const auto eStyle = static_cast<ThreeDBoxStyle>(std::clamp(iStyle, 0, 4));
    if (fFilled) {
        painter.save();
        // The fill's outline is the pen given (the selection's), else none.
        painter.setPen(pEdgePen ? pEdgePen->ToQt() : QPen(::Qt::NoPen));
        painter.setBrush(fill);
        // A one-unit Qt outline reaches one unit beyond the rectangle's width and height, so an
        // outlined shape is made one smaller to stay inside the box.
        const QRect q = pEdgePen ? QRect(r.Left(), r.Top(), r.Width() - 1, r.Height() - 1) : QtRect(r);
        if (iShape == 1)
            painter.drawRoundedRect(q, 8, 8);
        else if (iShape == 2)
            painter.drawEllipse(q);
        else
            painter.drawRect(q);
        painter.restore();
        return;
    }
    const auto edge = [&](const Rectangle& d, ThreeDBoxStyle e, Pen* pPen) {
        if (iShape == 1)
            JnWin3DRoundRect(&dc, nullptr, d, e, pPen, 16, 16);
        else if (iShape == 2)
            JnWin3DEllipse(&dc, nullptr, d, e, pPen);
        else
            JnWin3DBox(&dc, Rectangle(d.Left(), d.Top(), d.Right(), d.Bottom() - 2), e, pPen);
    };
    // The raised and sunken edges have a side in the highlight colour, which vanishes on a
    // light fill and canvas: the shape is closed by a frame in the shadow colour with the 3D
    // edge inside it.
    if (eStyle == TDB_SUNKEN || eStyle == TDB_RAISED) {
        edge(r, TDB_PEN, poJNGetSysPen(COLOR_BTNSHADOW));
        // The inner edge needs room: it is inset by 1 on each side, and the plain box loses 2 more
        // at the bottom. At a height of 5 the inner rectangle is 3 high and the box 1; at 4
        // nothing would be left.
        if (r.Width() > 2 && r.Height() > 4)
            edge(Rectangle(r.Left() + 1, r.Top() + 1, r.Right() - 1, r.Bottom() - 1), eStyle, pEdgePen);
        return;
    }
    edge(r, eStyle, pEdgePen);
}

// Draws a sheet with its upper right corner folded, inset by 5 at the right and bottom to leave
// room for the shadow. In a box from 0,0 to 100,60 the sheet ends at 95,55 and the fold lies
// between x 85 and 95 and y 0 and 10. A comment without a border gets none of this.
void JnDiagramNode::DrawComment(RyDC& dc, const Rectangle& r, Pen* pPen1, Pen* pPen2, Brush* pBrush)
{
    if (!m_fBorder) return;
    const int l = r.Left(), t = r.Top(), rt = r.Right(), b = r.Bottom();
    // The first pen draws the left and top edges and the fold's upright, the second the rest.
    // LineTo continues from the last point, so the order of these calls makes the outline.
    dc.SelectObject(pPen1);
    dc.MoveTo(l, b - 5);
    dc.LineTo(l, t);
    dc.LineTo(rt - 15, t);
    dc.LineTo(rt - 15, t + 10);
    dc.SelectObject(pPen2);
    dc.LineTo(rt - 5, t + 10);
    dc.LineTo(rt - 15, t);
    dc.MoveTo(rt - 5, t + 10);
    dc.LineTo(rt - 5, b - 5);
    dc.LineTo(l, b - 5);
    // The two shadow strips: one below the sheet, starting 5 in from the left, and one to its
    // right, starting level with the bottom of the fold.
    if (pBrush) {
        dc.FillRect(RECT{l + 5, b - 5, l + r.Width(), b - 2}, pBrush);
        dc.FillRect(RECT{rt - 6, t + 10, rt, b - 5}, pBrush);
    }
}

// Paints in layers, each over the one before: the fill, the edge, the selection with its handles,
// the found frame, and the black outline. Selection and found frame are left out when printing,
// and a node on a hidden layer is not printed at all.
void JnDiagramNode::Draw(RyDC& dc)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow) return;
    const int fPrinting = pWindow->fPrinting;
    const int fHidden = fIsLayerHidden();
    if (fPrinting && fHidden) return;
    const Rectangle r = BoundingBox();
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const QBrush fill = DiagramFill(m_pElem ? m_pElem->GetBrush() : 0);
    int iPenStyle = PEN_SOLID;
    // The line style tells how the node was added. The first flag that is set wins, so a node with
    // both the resolved-key and the virtual-attribute flag is drawn dash-dot. One added only by
    // fAddedByShowScoped keeps the solid line.
    if (fAddedAsResolvedKey)
        iPenStyle = PEN_DASHDOT;
    else if (fAddedAsVirtualAttr)
        iPenStyle = PEN_DOT;
    else if (fAddedAsInheritedSubNode)
        iPenStyle = PEN_DASH;
    if (!m_fIsComment) {
        DrawShape(dc, r, 0, nullptr, 1, fHidden ? QBrush(::Qt::NoBrush) : fill);
        // Marks a node that has hidden sub-nodes by a star after its text. The mark goes into
        // m_strText itself, so the last character is tested first: otherwise each repaint would
        // add another star. A text that already ends in a star gets none.
        if (fHasHiddenSubNodes() && !pWindow->fAlwaysShowSubNodes) {
            const std::string strText = m_strText.c_str();
            if (strText.empty() || strText.back() != '*') m_strText = (strText + " *").c_str();
        }
    }
    // A selected node skips this block on screen, as the selection's own outline takes its place
    // below; in print it is drawn like any other.
    if (!fSelected || fPrinting) {
        // Style 1 is for a node with no sub-nodes, shown or hidden, and 0 for one that has some. A
        // hidden or inactive layer turns this into 3, and coloured layers override them all with
        // 4, which uses the layer's pen.
        int iStyle = (SubNodes.fIsEmpty() && !fHasHiddenSubNodes()) ? 1 : 0;
        if (fHidden) iStyle = 3;
        std::unique_ptr<Pen> pLayerPen;
        if (pWindow->fColorLayers) {
            iStyle = 4;
            // The clamp keeps the colour index within four layer colours: a layer number of 5
            // takes the same colour as layer 3.
            const ElementType e =
                fHidden ? ET_DG_HIDDEN : static_cast<ElementType>(ET_DG_LAYER1 + std::clamp(iGetLayer(), 0, 3));
            pLayerPen = std::make_unique<Pen>(GetConfigColor(e), 1, iPenStyle);
        } else if (!fIsLayerActive()) {
            iStyle = 3;
        }
        if (m_fIsComment) {
            if (iStyle == 4)
                DrawComment(dc, r, pLayerPen.get(), pLayerPen.get(), poJNGetSysBrush(16));
            else if (iStyle == 3)
                DrawComment(dc, r, poJNGetSysPen(20), poJNGetSysPen(20), poJNGetSysBrush(15));
            else
                DrawComment(dc, r, poJNGetSysPen(20), poJNGetSysPen(16), poJNGetSysBrush(16));
        } else {
            DrawShape(dc, r, iStyle, pLayerPen.get(), 0, QBrush());
        }
    }
    QPainter& painter = dc.Painter();
    const QColor selected = ConfigColour(ET_DG_SELECTED);
    if (fSelected && !fPrinting) {
        Pen selectionPen(GetConfigColor(ET_DG_SELECTED), 1, iPenStyle);
        if (!m_fIsComment) DrawShape(dc, r, 0, &selectionPen, 1, fHidden ? QBrush(::Qt::NoBrush) : fill);
        painter.save();
        painter.setPen(QPen(selected, 1));
        painter.setBrush(selected);
        // Each handle covers 5 units, 4 plus the outline, so the right and bottom ones start 5 in
        // and all four stay within the box.
        for (const Point& c : {r.UpperLeft(), Point(r.Right() - 5, r.Top()), Point(r.Left(), r.Bottom() - 5),
                               Point(r.Right() - 5, r.Bottom() - 5)})
            painter.drawRect(c.x(), c.y(), 4, 4);
        painter.restore();
    }
    if (fFound && !fPrinting) {
        // The gap shrinks as lScale grows, by whole-number division: lScale 1 gives frames 6 and 7
        // units out, 4 gives 1 and 2, and 7 or more gives 0 and 1. It never exceeds the 10 units
        // that ItemArea reserves.
        const int d = static_cast<int>(6 / std::max<LONG>(1, pWindow->lScale));
        painter.save();
        painter.setPen(QPen(ConfigColour(ET_DG_FOUND), 1));
        painter.setBrush(::Qt::NoBrush);
        for (int k : {d, d + 1})
            painter.drawRect(r.Left() - k, r.Top() - k, r.Width() + 2 * k - 1, r.Height() + 2 * k - 1);
        painter.restore();
    }
    const int fProvenance =
        fAddedAsResolvedKey || fAddedAsVirtualAttr || fAddedByShowScoped || fAddedAsInheritedSubNode;
    // The black outline serves two cases: a node carrying one of the provenance flags, and any
    // node in a black and white print. A comment without a border gets neither, nor does a node on
    // a hidden layer.
    if (!(m_fIsComment && !m_fBorder) && !fHidden && (fProvenance || (fPrinting && !pWindow->fWysiwygPrint))) {
        painter.save();
        painter.setPen(Pen(Color(0, 0, 0), 1, iPenStyle).ToQt());
        painter.setBrush(::Qt::NoBrush);
        const QRect q(r.Left(), r.Top(), r.Width() - 1, r.Height() - 1);
        const int iShape = m_pElem ? m_pElem->GetShape() : 0;
        if (iShape == 1)
            painter.drawRoundedRect(q, 6, 6);
        else if (iShape == 2)
            painter.drawEllipse(q);
        else
            painter.drawRect(q);
        painter.restore();
    }
}

// A comment writes its own property text, wrapped inside the box; any other node passes its text
// or its object's name to a JnTextBox.
void JnDiagramNode::DrawText(RyDC& dc)
{
    JnWinDiagram* pWindow = pkGetWindow();
    LOGFONT font{};
    const LOGFONT* pFont = nullptr;
    if (m_pElem) {
        font = m_pElem->GetFont();
        // An element font with neither a height nor a face name counts as not set, and pFont stays
        // null.
        if (font.lfHeight || font.lfFaceName[0]) pFont = &font;
    }
    const Rectangle r = BoundingBox();
    if (m_fIsComment) {
        const int iLength = m_pProps->iGetPropertyTextLength(kPropComment);
        std::string strComment;
        if (iLength > 0) {
            // One byte more than the text length, for the closing zero.
            std::vector<char> buf(static_cast<size_t>(iLength) + 1, '\0');
            if (m_pProps->fGetPropertyValue(kPropComment, buf.data())) strComment = buf.data();
        }
        const std::string strText = ExpandTextMacros(this, strComment.c_str());
        RECT rc{r.Left() + 12, r.Top() + 8, r.Right() - 12, r.Bottom() - 2};
        std::unique_ptr<Font> pMade = pFont ? std::make_unique<Font>(*pFont) : nullptr;
        Font* pOld = pMade ? dc.SelectObject(pMade.get()) : nullptr;
        const int iOldMode = dc.SetBkMode(TRANSPARENT);
        dc.DrawText(strText.c_str(), static_cast<int>(strText.size()), rc,
                    DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | (fCentreText ? static_cast<UINT>(DT_CENTER) : 0u));
        dc.SetBkMode(iOldMode);
        // The old font goes back before pMade is destroyed at the end of this block; otherwise the
        // context would be left holding a deleted font.
        if (pMade) dc.SelectObject(pOld);
        return;
    }
    const char* pszText = m_strText.c_str();
    // Nodes added as a resolved key, virtual attribute or inherited sub-node show the object's
    // name rather than m_strText, and so do not show the star that Draw may have added.
    if (m_pObj && (fAddedAsResolvedKey || fAddedAsVirtualAttr || fAddedAsInheritedSubNode))
        pszText = m_pObj->pszGetName();
    JnTextBox box(pszText, r, &dc, SubNodes.fIsEmpty(), 1, fIsLayerActive() ? nullptr : AppShadowPen, pFont,
                  pWindow ? pWindow->fPrinting : 0);
}

// Puts the node back in the window's list and, unless fKeepParent is set, moves it from the
// parent's hidden list to the shown one. Its links are entered again in the window and at their
// other ends. The item is synced last, when fShown and the parent's lists are settled.
void JnDiagramNode::Show(int fKeepParent)
{
    fShown = 1;
    SaveOldBounds();
    JnWinDiagram* pWindow = pkGetWindow();
    if (pWindow) pWindow->AddNode(this);
    if (m_pParent && !fKeepParent) {
        m_pParent->HiddenSubNodes.Remove(this);
        m_pParent->SubNodes.Append(this);
        RepaintParent();
    }
    for (JnDiagramLink* pLink : OutLinks) {
        if (pWindow) pWindow->AddLink(pLink);
        if (pLink->pkGetTarget()) pLink->pkGetTarget()->InLinks.Append(pLink);
    }
    for (JnDiagramLink* pLink : InLinks) {
        if (pWindow) pWindow->AddLink(pLink);
        if (pLink->pkGetSource()) pLink->pkGetSource()->OutLinks.Append(pLink);
    }
    SyncItem();
}

// Deletes all links at this node, in both directions. The window is marked as changed only if
// fMarkChanged is set and there is at least one link.
void JnDiagramNode::DeleteLinks(int fMarkChanged)
{
    JnWinDiagram* pWindow = pkGetWindow();
    std::vector<JnDiagramLink*> links = OutLinks.Snapshot();
    // A link from the node to itself is in both lists; it is taken once, or it would be deleted
    // twice.
    for (JnDiagramLink* pLink : InLinks)
        if (!OutLinks.Contains(pLink)) links.push_back(pLink);
    OutLinks.Clear();
    InLinks.Clear();
    for (JnDiagramLink* pLink : links) {
        if (fMarkChanged && pWindow) pWindow->SetChanged();
        if (pLink->fSelected) {
            pLink->fSelected = pLink->fFound = 0;
            pLink->Invalidate();
        }
        // Every list that names the link lets go of it before the delete: the window's two here,
        // then the far node's. The far node is skipped when it is this one, whose lists are
        // already empty.
        if (pWindow) {
            pWindow->Links.Remove(pLink);
            pWindow->SelectedLinks.Remove(pLink);
        }
        if (JnDiagramNode* pFar = pLink->pkGetFarNode(this); pFar && pFar != this) pFar->RemoveLink(pLink);
        pLink->RePaint();
        delete pLink;
    }
}

// Takes the node out of view but keeps the object, in the window's RemovedNodes and, unless
// fKeepParent is set, in the parent's hidden list. Its links are not kept: they are deleted.
void JnDiagramNode::Hide(int fKeepParent)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (fSelected) {
        // The found frame lies outside the box: its area goes while found is still set.
        if (fFound) RePaint();
        fSelected = fFound = 0;
        Invalidate();
    }
    fShown = 0;
    SaveOldBounds();
    if (pWindow) {
        pWindow->SetChanged();
        pWindow->Nodes.Remove(this);
        pWindow->SelectedNodes.Remove(this);
        pWindow->RemovedNodes.Append(this);
    }
    if (m_pParent && !fKeepParent) {
        m_pParent->SubNodes.Remove(this);
        m_pParent->HiddenSubNodes.Append(this);
        RepaintParent();
    }
    // Passes 0 because the window has already been marked as changed above.
    DeleteLinks(0);
    RePaint();
    // The sub-nodes stay in SubNodes with their own fShown unchanged; they drop out of view
    // because fIsShown asks the parent, so their items only need syncing.
    for (JnDiagramNode* pSub : SubNodes) pSub->SyncItem();
}

// Brings back a node that Hide or RemoveNode kept, undoing the moves between the parent's and the
// window's lists.
void JnDiagramNode::Restore(int fKeepParent)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (m_pParent && !fKeepParent) {
        m_pParent->HiddenSubNodes.Remove(this);
        m_pParent->SubNodes.Append(this);
        RepaintParent();
    }
    fShown = 1;
    if (pWindow) {
        pWindow->AddNode(this);
        pWindow->RemovedNodes.Remove(this);
    }
    for (JnDiagramLink* pLink : OutLinks.Snapshot()) {
        JnDiagramNode* pFar = pLink->pkGetFarNode(this);
        // A link is shown again only if the node at its other end is marked visible, so that no
        // link ends at a node that is not there.
        if (pFar && pFar->fIsVisible()) {
            pLink->SetVisible(1);
            pLink->Paint();
        }
    }
    for (JnDiagramLink* pLink : InLinks.Snapshot()) {
        JnDiagramNode* pFar = pLink->pkGetFarNode(this);
        if (pFar && pFar->fIsVisible()) {
            pLink->SetVisible(1);
            pLink->Paint();
        }
    }
    // Sub-nodes are restored with fKeepParent set, because RemoveNode leaves them in this node's
    // SubNodes when it takes them away with their parent; appending them again would list them
    // twice.
    for (JnDiagramNode* pSub : SubNodes.Snapshot()) pSub->Restore(1);
    SaveOldBounds();
    RePaint();
}

// Removes the node with everything below it. With fKeep it goes to RemovedNodes for a later
// Restore; without it the object deletes itself, and the caller must not touch the pointer again.
void JnDiagramNode::RemoveNode(int fSubNode, int fKeep, int fForce)
{
    JnWinDiagram* pWindow = pkGetWindow();
    // While the window always shows sub-nodes, one cannot be removed by itself: there is a beep
    // and nothing changes. fForce gets past this, and so does fSubNode, with which the parent
    // takes its sub-nodes along.
    if (m_pParent && !fSubNode && !fForce && pWindow && pWindow->fAlwaysShowSubNodes) {
        RyGetModalService()->Beep();
        return;
    }
    // A snapshot is needed because, without fKeep, each call deletes the sub-node and SubNodes may
    // change meanwhile.
    for (JnDiagramNode* pSub : SubNodes.Snapshot()) pSub->RemoveNode(1, fKeep, 0);
    if (fKeep && pWindow) pWindow->RemovedNodes.Append(this);
    if (m_pParent && !fSubNode) {
        m_pParent->SubNodes.Remove(this);
        m_pParent->HiddenSubNodes.Append(this);
        RepaintParent();
    }
    DeleteLinks(1);
    SaveOldBounds();
    RePaint();
    if (pWindow) {
        pWindow->Nodes.Remove(this);
        pWindow->SelectedNodes.Remove(this);
    }
    if (!fKeep) {
        fShown = 0;
        delete this;
        return;
    }
    fShown = 0;
    SyncItem();
}

void JnDiagramNode::RemoveLink(JnDiagramLink* pLink)
{
    OutLinks.Remove(pLink);
    InLinks.Remove(pLink);
}

// Tells whether a link with the same verb already joins the two nodes in the given direction.
// pExcept lets a caller leave out the link it is asking about, and a link without an element never
// counts.
int JnDiagramNode::fHasLinkTo(JnDiagramNode* pOther, JnVerb* pVerb, JnDiagramLink* pExcept, int fOutgoing)
{
    for (JnDiagramLink* pLink : fOutgoing ? OutLinks : InLinks) {
        if (pLink == pExcept) continue;
        JnDiagramNode* pFar = fOutgoing ? pLink->pkGetTarget() : pLink->pkGetSource();
        if (pFar == pOther && pLink->pkGetElem() && pLink->pkGetElem()->GetVerb() == pVerb) return 1;
    }
    return 0;
}

// Draws the node and its whole subtree on one context, sub-nodes after their parent and so on top.
// Unlike PaintItem, it leaves out the text of a hidden layer only when printing.
void JnDiagramNode::DrawAll(RyDC& dc)
{
    Draw(dc);
    JnWinDiagram* pWindow = pkGetWindow();
    if (!(pWindow && pWindow->fPrinting && fIsLayerHidden())) DrawText(dc);
    for (JnDiagramNode* pSub : SubNodes) pSub->DrawAll(dc);
}

// Counts direct sub-nodes in SubNodes only, not deeper levels or hidden ones; the three counts
// below work the same way. The comparison makes any non-zero flag count as one.
int JnDiagramNode::iCountInheritedSubNodes() const
{
    int n = 0;
    for (JnDiagramNode* p : SubNodes) n += p->fAddedAsInheritedSubNode != 0;
    return n;
}

int JnDiagramNode::iCountResolvedKeys() const
{
    int n = 0;
    for (JnDiagramNode* p : SubNodes) n += p->fAddedAsResolvedKey != 0;
    return n;
}

int JnDiagramNode::iCountScoped() const
{
    int n = 0;
    for (JnDiagramNode* p : SubNodes) n += p->fAddedByShowScoped != 0;
    return n;
}

int JnDiagramNode::iCountVirtualAttributes() const
{
    int n = 0;
    for (JnDiagramNode* p : SubNodes) n += p->fAddedAsVirtualAttr != 0;
    return n;
}

void JnDiagramNode::EditNarrative()
{
    if (m_pObj) m_pObj->EditNarrative();
}

// Comments and nodes without an object have no details to show. The text is updated only if the
// details call returns non-zero.
void JnDiagramNode::Edit()
{
    if (m_fIsComment || !m_pObj) return;
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (pCallbacks && pCallbacks->fShowObjectDetails(m_pObj, pkGetWindow())) UpdateText();
}

// Expects a point already known to lie in this node, since it tests only the sub-nodes and returns
// itself when none is hit. Where sub-nodes overlap, the first in the list wins.
JnDiagramNode* JnDiagramNode::pFindInnermost(const Point& p)
{
    for (JnDiagramNode* pSub : SubNodes)
        if (pSub->HitTest(p)) return pSub->pFindInnermost(p);
    return this;
}

// Returns 1 to 4 for the lower left, lower right, upper left and upper right corner, or 0 if none
// is within 8. In a small box several corners may qualify, and the lowest number is taken. A node
// on an inactive layer offers no corners.
int JnDiagramNode::HitCorner(int x, int y)
{
    if (!fIsLayerActive()) return 0;
    const Rectangle r = BoundingBox();
    const Point p(x, y);
    const Point corners[4] = {r.LowerLeft(), r.LowerRight(), r.UpperLeft(), r.UpperRight()};
    for (int i = 0; i < 4; ++i)
        if (mod(corners[i], p) < 8) return i + 1;
    return 0;
}

// Gives the corner opposite the one HitCorner numbers: a hit at 1, the lower left, yields the
// upper right here, and 3, the upper left, the lower right. The two numberings must change
// together.
Point JnDiagramNode::GetCorner(int n)
{
    const Rectangle r = BoundingBox();
    switch (n) {
    case 1: return r.UpperRight();
    case 2: return r.UpperLeft();
    case 3: return r.LowerRight();
    case 4: return r.LowerLeft();
    default: return Point(0, 0);
    }
}

// Fills the record from which the constructor can rebuild the node. Place, size and flags are
// narrowed to 16 bits, so coordinates have to lie between -32768 and 32767 to come back unchanged.
void JnDiagramNode::SaveRecord(JnDiagNodeRecord& record)
{
    record.iNodeId = iNodeId;
    // Counts the shown sub-nodes only; those in HiddenSubNodes are not included.
    record.iSubNodeCount = static_cast<int16_t>(SubNodes.iCount());
    record.iLayer = static_cast<int16_t>(iGetLayer());
    record.lElemId = m_pElem ? m_pElem->iGetId() : 0;
    record.x = static_cast<int16_t>(m_x);
    record.y = static_cast<int16_t>(m_y);
    record.cx = static_cast<int16_t>(m_cx);
    record.cy = static_cast<int16_t>(m_cy);
    record.surObj = m_pObj ? m_pObj->surGetSurrogate() : 0;
    // Each call takes one more reference on the object, so saving twice adds two.
    if (m_pObj) m_pObj->Reference();
    record.iCentreText = static_cast<int16_t>(fCentreText);
    record.iKept1 = iKept1;
    record.iKept2 = iKept2;
    record.fResolvedKeysShown = static_cast<int16_t>(fResolvedKeysShown);
    record.fVirtualAttrsShown = static_cast<int16_t>(fVirtualAttrsShown);
    record.fAddedAsResolvedKey = static_cast<int16_t>(fAddedAsResolvedKey);
    record.fAddedAsVirtualAttr = static_cast<int16_t>(fAddedAsVirtualAttr);
    record.fAddedByShowScoped = static_cast<int16_t>(fAddedByShowScoped);
    record.fScopedSetExplicitly = static_cast<int16_t>(fScopedSetExplicitly);
    record.fInheritedSubNodesShown = static_cast<int16_t>(fInheritedSubNodesShown);
    record.fAddedAsInheritedSubNode = static_cast<int16_t>(fAddedAsInheritedSubNode);
    record.cScopedDepth = cScopedDepth;
}

// Does nothing if the node has no object or fQueryDelete returns 0.
void JnDiagramNode::DeleteObject()
{
    if (!m_pObj || !m_pObj->fQueryDelete(pkGetWindow())) return;
    m_pBucket = std::make_unique<JnDeleteBucket>();
    // The node is removed with fKeep set, because UnDeleteObject calls Restore on this same node
    // and needs it alive.
    RemoveNode(0, 1, 0);
}

// The bucket is dropped only after fUnDelete succeeds. If that fails, the node stays removed and
// the bucket is still there for another attempt.
void JnDiagramNode::UnDeleteObject()
{
    if (!m_pBucket || !m_pBucket->pkGetRoot()) return;
    if (!m_pBucket->pkGetRoot()->fUnDelete(m_pBucket.get())) return;
    m_pBucket.reset();
    Restore(0);
}
