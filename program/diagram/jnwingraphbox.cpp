// The graph box's flags, layer and repaint protocol, and the scene items of the shapes.
#include "program/diagram/jnwingraphbox.h"

#include "program/diagram/jndiagframe.h"

#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

// The scene item of a shape: its area and painting come from the box.
class JnGraphBoxItem : public QGraphicsItem {
public:
    // The item starts hidden and stays so until a Sync says otherwise. It is made inside the box's
    // constructor, where fIsShown has no body yet, so the box's state can't be asked there.
    explicit JnGraphBoxItem(JnWinGraphBox* pBox) : m_pBox(pBox) { setVisible(false); }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* pPainter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        RyDC dc(pPainter);
        m_pBox->PaintItem(dc);
    }
    void Sync(const Rectangle& area, int fVisible, int iZ)
    {
        const QRectF r(area.Left(), area.Top(), area.Width(), area.Height());
        if (r != m_rect) {
            // Qt indexes items by boundingRect, so it has to be told before m_rect changes. An
            // unchanged rectangle skips this.
            prepareGeometryChange();
            m_rect = r;
        }
        setZValue(iZ);
        setVisible(fVisible != 0);
        // The update is unconditional, because a box can change its colour or selection while its
        // area and visibility stay the same.
        update();
    }

private:
    JnWinGraphBox* m_pBox;
    QRectF m_rect;
};

JnWinGraphBox::JnWinGraphBox(JnWinDiagram* pWindow) : JnWinGraphBox(pWindow, 0, 0, 0, 0) {}

JnWinGraphBox::JnWinGraphBox(JnWinDiagram* pWindow, int x, int y, int cx, int cy) : m_x(x), m_y(y), m_cx(cx), m_cy(cy)
{
    Init(pWindow);
    if (m_pWindow) {
        m_pWindow->RegisterShape(this);
        if (QGraphicsScene* pScene = m_pWindow->pkGetScene()) {
            m_pItem = std::make_unique<JnGraphBoxItem>(this);
            // The box holds the item in m_pItem, and destroying a QGraphicsItem also takes it out
            // of its scene.
            pScene->addItem(m_pItem.get());
        }
    }
}

JnWinGraphBox::~JnWinGraphBox()
{
    if (m_pWindow) m_pWindow->UnregisterShape(this);
}

void JnWinGraphBox::Init(JnWinDiagram* pWindow)
{
    // The window is set before SetLayer runs, because SetLayer marks that window as changed.
    m_pWindow = pWindow;
    fOldBoundsPending = fShown = fDragging = fOutlineDrawn = fSelected = fMoved = fFound = 0;
    SetLayer(0);
}

void JnWinGraphBox::Draw(RyDC&) {}

RopType JnWinGraphBox::ChangeRop(RopType eRop)
{
    // The old operation goes back to the caller so that a temporary change can be undone, as
    // JnDiagramLink::Paint does.
    const RopType eOld = m_eRop;
    m_eRop = eRop;
    return eOld;
}

Rectangle JnWinGraphBox::BoundingBox() const { return Rectangle(m_x, m_y, m_x + m_cx, m_y + m_cy); }

int JnWinGraphBox::HitTest(const Point& p) { return BoundingBox().PtOnRect(p); }

Point JnWinGraphBox::ChangePosition(const Point& p)
{
    const Point old(m_x, m_y);
    m_x = p.x();
    m_y = p.y();
    return old;
}

Dimension JnWinGraphBox::ChangeSize(const Dimension& d)
{
    const Dimension old(m_cx, m_cy);
    m_cx = d.Width();
    m_cy = d.Height();
    return old;
}

void JnWinGraphBox::SetLayer(int iLayer)
{
    m_iLayer = iLayer;
    if (m_pWindow) m_pWindow->SetChanged();
}

int JnWinGraphBox::fIsLayerHidden() const
{
    // An index outside the layer table counts as hidden here and as not active in fIsLayerActive.
    // SetLayer takes any number, so this test also guards the array access.
    if (!m_pWindow || m_iLayer < 0 || m_iLayer >= JnWinDiagFrame::kLayers) return 1;
    return m_pWindow->fLayerShown[m_iLayer] != 1;
}

int JnWinGraphBox::fIsLayerActive() const
{
    if (!m_pWindow || m_iLayer < 0 || m_iLayer >= JnWinDiagFrame::kLayers) return 0;
    return m_pWindow->iLayerState[m_iLayer] == 3;
}

void JnWinGraphBox::RePaint()
{
    Rectangle r = BoundingBox();
    const Rectangle measure = r;
    // A very flat or narrow box gets 3 more units on both sides: a box from y 10 to 12 is
    // repainted from 7 to 15. The old bounds grow alike, so the former place is covered as well.
    if (measure.Height() < 5) {
        r = Rectangle(r.Left(), r.Top() - 3, r.Right(), r.Bottom() + 3);
        rOldBounds = Rectangle(rOldBounds.Left(), rOldBounds.Top() - 3, rOldBounds.Right(), rOldBounds.Bottom() + 3);
    }
    if (measure.Width() < 5) {
        r = Rectangle(r.Left() - 3, r.Top(), r.Right() + 3, r.Bottom());
        rOldBounds = Rectangle(rOldBounds.Left() - 3, rOldBounds.Top(), rOldBounds.Right() + 3, rOldBounds.Bottom());
    }
    if (fFound) r = Rectangle(r.Left() - 9, r.Top() - 9, r.Right() + 9, r.Bottom() + 9);
    int iStep = 1;
    if (m_pWindow) {
        int iViewportWidth = 0, iViewportHeight = 0, iWindowWidth = 0, iWindowHeight = 0;
        m_pWindow->GetCoOrdSys(iViewportWidth, iViewportHeight, iWindowWidth, iWindowHeight);
        // One step is the number of window units per viewport unit, rounded down: 2000 units over
        // 1000 give 2. It is added at the right and bottom edges, and a zero viewport width gives
        // 1 instead of a division by zero.
        iStep = iViewportWidth ? iWindowWidth / iViewportWidth : 1;
    }
    if (!m_pWindow) return;
    if (fOldBoundsPending) {
        m_pWindow->RePaintRect(
            Rectangle(rOldBounds.Left(), rOldBounds.Top(), rOldBounds.Right() + iStep, rOldBounds.Bottom() + iStep));
        fOldBoundsPending = 0;
    }
    // The item takes its new area and visibility before the window is asked to repaint the current
    // place.
    SyncItem();
    m_pWindow->RePaintRect(Rectangle(r.Left(), r.Top(), r.Right() + iStep, r.Bottom() + iStep));
}

void JnWinGraphBox::Show(int)
{
    fShown = 1;
    SaveOldBounds();
    SyncItem();
}

void JnWinGraphBox::Hide(int)
{
    if (fSelected) {
        // The found frame lies outside the box: its area goes while found is still set.
        if (fFound) RePaint();
        fSelected = fFound = 0;
        Invalidate();
    }
    fShown = 0;
    SaveOldBounds();
    SyncItem();
}

void JnWinGraphBox::Invalidate()
{
    rOldBounds =
        Rectangle(rOldBounds.Left() - 1, rOldBounds.Top() - 1, rOldBounds.Right() + 1, rOldBounds.Bottom() + 1);
    RePaint();
    // These flags fall only after RePaint, so a derived RePaint still sees the drag as running.
    // fOutlineDrawn and the outline item are cleared together, otherwise the next DrawDragOutline
    // would hide an outline that isn't there.
    fDragging = fMoved = fOutlineDrawn = 0;
    if (m_pOutline) m_pOutline->setVisible(false);
}

Rectangle JnWinGraphBox::ItemArea()
{
    const Rectangle r = BoundingBox();
    // The margin of 12 is wider than the 9 units RePaint allows for the found frame.
    return Rectangle(r.Left() - 12, r.Top() - 12, r.Right() + 12, r.Bottom() + 12);
}

QGraphicsItem* JnWinGraphBox::pkGetItem() const { return m_pItem.get(); }

void JnWinGraphBox::SyncItem()
{
    if (m_pItem) m_pItem->Sync(ItemArea(), fItemVisible(), iItemZ());
}

void JnWinGraphBox::DrawDragOutline()
{
    QGraphicsScene* pScene = m_pWindow ? m_pWindow->pkGetScene() : nullptr;
    if (!pScene) {
        // Without a scene only the flag flips, so paired calls still balance.
        fOutlineDrawn = !fOutlineDrawn;
        return;
    }
    if (!m_pOutline) {
        m_pOutline = std::make_unique<QGraphicsRectItem>();
        // A pen of width 0 is cosmetic in Qt: it stays one pixel wide at any zoom.
        m_pOutline->setPen(QPen(Qt::black, 0, Qt::DotLine));
        m_pOutline->setBrush(Qt::NoBrush);
        m_pOutline->setZValue(10000);
        m_pOutline->setVisible(false);
        pScene->addItem(m_pOutline.get());
    }
    if (fOutlineDrawn) {
        m_pOutline->setVisible(false);
        fOutlineDrawn = 0;
    } else {
        // The area is read afresh at each showing, so a caller takes the outline away, changes the
        // shape and then calls again.
        const Rectangle r = OutlineArea();
        m_pOutline->setRect(r.Left(), r.Top(), r.Width(), r.Height());
        m_pOutline->setVisible(true);
        fOutlineDrawn = 1;
    }
}
