// The drop target over Qt's drop events.
#include "winbase/main/ryoledroptarget.h"

#include "platform/rygui/ryqt.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

// Turns Qt's drag and drop events on a window into calls on its drop target, which passes them to
// the child target under the pointer. Attach installs the filter, and from then on entering and
// moving go through OnDragEnter and OnDragOver, which remember the current child in m_pCurrent so
// that a change of child gives the old one DragLeave and the new one DragEnter. A drop finds its
// child afresh, hands it the data as text and then calls its Drop. Handled events stop here and do
// not reach the widget.
class RyOleDropTarget::Filter : public QObject {
public:
    explicit Filter(RyOleDropTarget* pOwner) : m_pOwner(pOwner) {}

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // An enter event is a QDragMoveEvent too, so one cast serves both cases.
            auto* p = static_cast<QDragMoveEvent*>(pEvent);
            POINT pt = ToPOINT(p->position().toPoint());
            DWORD dwEffect = pEvent->type() == QEvent::DragEnter ? m_pOwner->OnDragEnter(pt) : m_pOwner->OnDragOver(pt);
            Answer(p, dwEffect);
            return true;
        }
        case QEvent::DragLeave: m_pOwner->OnDragLeave(); return true;
        case QEvent::Drop: {
            auto* p = static_cast<QDropEvent*>(pEvent);
            DWORD dwEffect = DROPEFFECT_NONE;
            if (p->possibleActions() & Qt::CopyAction) dwEffect |= DROPEFFECT_COPY;
            if (p->possibleActions() & Qt::MoveAction) dwEffect |= DROPEFFECT_MOVE;
            if (m_pOwner->OnDrop(p->mimeData(), dwEffect, ToPOINT(p->position().toPoint()))) {
                // The answer is a copy even when the source also offers a move, so the source is
                // not told to remove its data.
                p->setDropAction(Qt::CopyAction);
                p->accept();
            } else {
                p->ignore();
            }
            return true;
        }
        default: return false;
        }
    }

private:
    static POINT ToPOINT(QPoint p) { return POINT{p.x(), p.y()}; }
    static void Answer(QDragMoveEvent* p, DWORD dwEffect)
    {
        if (dwEffect & DROPEFFECT_COPY) {
            p->setDropAction(Qt::CopyAction);
            p->accept();
        } else {
            p->ignore();
        }
    }
    RyOleDropTarget* m_pOwner;
};

int RyOleDragDropObj::HitTest(POINT ptScreen)
{
    QWidget* w = hGetWnd();
    if (!w || !w->isVisible()) return 0;
    // A top-level window counts with its frame, title bar included; a child widget has its own
    // rectangle moved to screen coordinates.
    QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return r.contains(QPoint(ptScreen.x, ptScreen.y));
}

RyOleDropTarget::RyOleDropTarget() : m_pFilter(std::make_unique<Filter>(this)) {}

RyOleDropTarget::~RyOleDropTarget()
{
    if (QWidget* w = hGetWnd()) w->removeEventFilter(m_pFilter.get());
}

void RyOleDropTarget::Attach(HWND hWnd)
{
    // The filter leaves the old window before the base class replaces the handle; afterwards that
    // window could no longer be reached from here. A null handle only detaches.
    if (QWidget* w = hGetWnd()) w->removeEventFilter(m_pFilter.get());
    RyOleDragDropObj::Attach(hWnd);
    if (!hWnd) return;
    hWnd->setAcceptDrops(true);
    hWnd->installEventFilter(m_pFilter.get());
}

RyOleDropTarget* RyOleDropTarget::pkChildAt(POINT pt)
{
    QWidget* w = hGetWnd();
    if (!w) return nullptr;
    // HitTest wants screen units. In a window whose corner is at (200, 100), the point (10, 20)
    // becomes (210, 120). Where children overlap, the one added first wins.
    QPoint screen = w->mapToGlobal(QPoint(pt.x, pt.y));
    for (RyOleDropTarget* p : m_children)
        if (p->HitTest(POINT{screen.x(), screen.y()})) return p;
    return nullptr;
}

void RyOleDropTarget::GetOleData(const QMimeData* pData)
{
    // Cleared first so that nothing of an earlier drop remains. Files a and b give "a\r\nb" with
    // no break at the end; addresses that are not local files are passed over, and plain text is
    // used only when no file name was found.
    m_strText.clear();
    if (pData && pData->hasUrls()) {
        for (const QUrl& url : pData->urls()) {
            if (!url.isLocalFile()) continue;
            if (!m_strText.empty()) m_strText += "\r\n";
            m_strText += RyFromQPath(url.toLocalFile());
        }
    }
    if (m_strText.empty() && pData && pData->hasText()) m_strText = RyFromQString(pData->text());
    GetData(m_strText.c_str());
}

DWORD RyOleDropTarget::OnDragEnter(POINT pt)
{
    // OnDragLeave leaves m_pCurrent set, so it is cleared here; otherwise a drag coming back to
    // the same child would get DragOver without DragEnter.
    m_pCurrent = nullptr;
    return OnDragOver(pt);
}

DWORD RyOleDropTarget::OnDragOver(POINT pt)
{
    RyOleDropTarget* pChild = pkChildAt(pt);
    if (pChild && pChild == m_pCurrent) return pChild->DragOver() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    if (m_pCurrent) m_pCurrent->DragLeave();
    m_pCurrent = pChild;
    return pChild && pChild->DragEnter() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void RyOleDropTarget::OnDragLeave()
{
    if (m_pCurrent) m_pCurrent->DragLeave();
}

int RyOleDropTarget::OnDrop(const QMimeData* pData, DWORD dwEffect, POINT pt)
{
    RyOleDropTarget* pChild = pkChildAt(pt);
    if (!pChild) return 0;
    // The child gets its text before Drop is called, so Drop can already use it.
    pChild->GetOleData(pData);
    if (dwEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) return pChild->Drop();
    m_pCurrent = nullptr;
    return 0;
}
