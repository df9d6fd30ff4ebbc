// The graph box: the base of every shape a diagram window shows (nodes, links and their
// labels). It keeps the shape's geometry, text, layer and editing flags and the repaint
// protocol: SaveOldBounds before a change, RePaint or Invalidate after it, so that the
// window repaints where the shape was and where it is. Each box has a scene item of its
// own that asks the box for its area and paints through the box's Draw.
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/rystring.h"

#include <memory>

class JnWinDiagram;
class JnGraphBoxItem;
class QGraphicsItem;
class QGraphicsRectItem;

// Raster operations of a shape's drawing: copy pen, white, invert, XOR pen.
enum RopType : int {
    kRopCopyPen = 0,
    kRopWhite = 1,
    kRopInvert = 2,
    kRopXorPen = 3,
};

class JnWinGraphBox {
public:
    explicit JnWinGraphBox(JnWinDiagram* pWindow);
    JnWinGraphBox(JnWinDiagram* pWindow, int x, int y, int cx, int cy);
    JnWinGraphBox(const JnWinGraphBox&) = delete;
    JnWinGraphBox& operator=(const JnWinGraphBox&) = delete;

    // ---- the shape's operations, in their order ----
    // Paints the shape on the device context (canvas units, y down).
    virtual void Draw(RyDC& dc);
    virtual ~JnWinGraphBox();
    virtual RopType ChangeRop(RopType eRop);
    virtual Rectangle BoundingBox() const;
    virtual int HitTest(const Point& p);
    virtual void Process(const Point&) {}
    virtual Point ChangePosition(const Point& p);
    virtual Dimension ChangeSize(const Dimension& d);
    virtual Point GetPosition() const { return Point(m_x, m_y); }
    virtual Dimension GetSize() const { return Dimension(m_cx, m_cy); }
    virtual void SetDC(RyDC* pDC) { m_pDC = pDC; }
    virtual void UnsetDC(RyDC*) { m_pDC = nullptr; }
    // Draws the shape now when it is shown and its layer is displayed.
    virtual void Paint() {}
    // Repaints the old area (when pending) and the current one.
    virtual void RePaint();
    virtual void SaveOldBounds() = 0;
    virtual int fIsShown() = 0;
    virtual void Show(int fKeepParent);
    virtual void Hide(int fKeepParent);
    virtual void UpdateText() {}
    virtual void Edit() {}
    virtual void Delete(int, int) {}
    virtual void DeleteTriple(int) {}
    virtual void Restore(int) {}
    virtual void UnDeleteTriple() {}
    virtual int fIsValid() { return 1; }

    // ---- of ours ----
    // The area the shape's item covers in the scene (what Draw may touch).
    virtual Rectangle ItemArea();
    // What the item paints: Draw by default.
    virtual void PaintItem(RyDC& dc) { Draw(dc); }
    // The drag outline: the first call shows it, the second takes it away.
    virtual void DrawDragOutline();
    virtual Rectangle OutlineArea() { return BoundingBox(); }
    // The stacking of the item: sub-nodes above their parents, links above the nodes.
    virtual int iItemZ() const { return 0; }
    // Whether the item paints at all: shown and on a displayed layer.
    virtual int fItemVisible() { return fIsShown() && !fIsLayerHidden(); }

    void Init(JnWinDiagram* pWindow);
    void SetLayer(int iLayer);
    int iGetLayer() const { return m_iLayer; }
    int fIsLayerHidden() const;
    int fIsLayerActive() const;
    // Grows the old bounds by one unit, repaints, and ends a drag.
    void Invalidate();

    JnWinDiagram* pkGetWindow() const { return m_pWindow; }
    RopType eGetRop() const { return m_eRop; }
    const RyString& rkGetText() const { return m_strText; }
    void SetText(const char* pszText) { m_strText = pszText ? pszText : ""; }
    // The scene item (null when the window has no scene).
    QGraphicsItem* pkGetItem() const;
    // Brings the item's area and visibility in step with the box.
    void SyncItem();

    Pen* pPen = nullptr;
    Brush* pBrush = nullptr;
    Rectangle rOldBounds;
    int fOldBoundsPending = 0;
    int fShown = 0;
    int fDragging = 0;
    int fOutlineDrawn = 0;
    int fSelected = 0;
    int fMoved = 0;
    int fFound = 0;

protected:
    int m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
    RyString m_strText;
    RyDC* m_pDC = nullptr;

private:
    JnWinDiagram* m_pWindow = nullptr;
    int m_iLayer = 0;
    RopType m_eRop = kRopCopyPen;
    std::unique_ptr<JnGraphBoxItem> m_pItem;
    std::unique_ptr<QGraphicsRectItem> m_pOutline;
};
