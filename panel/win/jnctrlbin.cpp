// The bins of a designer's canvas.
#include "panel/win/jnctrlbin.h"

#include "panel/win/jnwinctrlobj.h"

#include <QChildEvent>
#include <QEvent>

#include <unordered_map>
#include <vector>

namespace {

// The bin each canvas raised a control into last: the one on top of its controls, until a
// control that stands on the canvas itself is raised. Kept for the whole run, since a canvas
// may outlive the statics.
std::unordered_map<const QWidget*, QPointer<JnCtrlBin>>& TopBins()
{
    static auto* s_pTop = new std::unordered_map<const QWidget*, QPointer<JnCtrlBin>>;
    return *s_pTop;
}

} // namespace

JnCtrlBin::JnCtrlBin(QWidget* pCanvas) : QWidget(pCanvas)
{
    // A press over a bin goes on to the canvas; a grid's live headers stand on the canvas.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Grown to the right or down, a bin repaints only the area it gained.
    setAttribute(Qt::WA_StaticContents);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect());
}

JnCtrlBin::~JnCtrlBin()
{
    // The controls go with the bin: none of them reports to it any more.
    for (QObject* p : children()) {
        p->removeEventFilter(this);
        QObject::disconnect(p, &QObject::destroyed, this, nullptr);
    }
}

JnCtrlBin* JnCtrlBin::pkMake(QWidget* pCanvas, QWidget* pAbove)
{
    auto* pBin = new JnCtrlBin(pCanvas);
    if (pAbove) pBin->stackUnder(pAbove);
    pBin->show();
    return pBin;
}

bool JnCtrlBin::fIsControl(const QWidget* pWidget)
{
    return pWidget && JnWinCtrlObj::pkFromWindow(const_cast<QWidget*>(pWidget)) != nullptr;
}

bool JnCtrlBin::fBinnable(const QWidget* pWidget)
{
    return fIsControl(pWidget) && pWidget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

JnCtrlBin* JnCtrlBin::pkBinOf(const QWidget* pCtrl)
{
    return pCtrl ? dynamic_cast<JnCtrlBin*>(pCtrl->parentWidget()) : nullptr;
}

QWidget* JnCtrlBin::pkCanvasOf(const QWidget* pCtrl)
{
    if (!pCtrl) return nullptr;
    JnCtrlBin* pBin = pkBinOf(pCtrl);
    return pBin ? pBin->parentWidget() : pCtrl->parentWidget();
}

QRect JnCtrlBin::CanvasRect(const QWidget* pCtrl)
{
    if (!pCtrl) return QRect();
    JnCtrlBin* pBin = pkBinOf(pCtrl);
    return pBin ? pCtrl->geometry().translated(pBin->pos()) : pCtrl->geometry();
}

void JnCtrlBin::MoveInCanvas(QWidget* pCtrl, int x, int y)
{
    if (!pCtrl) return;
    JnCtrlBin* pBin = pkBinOf(pCtrl);
    const QPoint at = pBin ? QPoint(x, y) - pBin->pos() : QPoint(x, y);
    pCtrl->move(at);
    // A hidden control is not told of its move until it shows.
    if (pBin && pCtrl->isHidden()) pBin->Hold(CanvasRect(pCtrl));
}

void JnCtrlBin::PutOnCanvas(QWidget* pCtrl, QWidget* pCanvas)
{
    if (pCtrl->parentWidget() == pCanvas) return;
    const QRect rc = CanvasRect(pCtrl);
    const bool fShown = !pCtrl->isHidden();
    Leave(pCtrl);
    pCtrl->setParent(pCanvas);
    pCtrl->setGeometry(rc);
    if (fShown) pCtrl->show();
}

void JnCtrlBin::Take(QWidget* pCtrl)
{
    if (pCtrl->parentWidget() == this) {
        pCtrl->raise();
        return;
    }
    const QRect rc = CanvasRect(pCtrl);
    const bool fShown = !pCtrl->isHidden();
    Leave(pCtrl);
    Hold(rc);
    pCtrl->setParent(this);
    pCtrl->setGeometry(rc.translated(-pos()));
    pCtrl->installEventFilter(this);
    // A deleted control sends no ChildRemoved; when it goes it may still be counted.
    QObject::connect(pCtrl, &QObject::destroyed, this, [this] {
        if (iGetCount() <= 1) DropWhenEmpty();
    });
    if (fShown) pCtrl->show();
}

void JnCtrlBin::Hold(const QRect& rc)
{
    if (rc.isEmpty()) return;
    const QRect now = geometry();
    if (now.isEmpty() && iGetCount() == 0) {
        setGeometry(rc);
        return;
    }
    if (now.contains(rc)) return;
    QRect want = now;
    if (rc.left() < now.left()) want.setLeft(rc.left() - kSlack);
    if (rc.top() < now.top()) want.setTop(rc.top() - kSlack);
    if (rc.right() > now.right()) want.setRight(rc.right() + kSlack);
    if (rc.bottom() > now.bottom()) want.setBottom(rc.bottom() + kSlack);
    const QPoint delta = want.topLeft() - now.topLeft();
    m_fFitting = true;
    setGeometry(want);
    // The controls keep their places on the canvas.
    if (!delta.isNull())
        for (QObject* p : children())
            if (auto* w = qobject_cast<QWidget*>(p)) w->move(w->pos() - delta);
    m_fFitting = false;
}

bool JnCtrlBin::eventFilter(QObject* pObject, QEvent* pEvent)
{
    const QEvent::Type eType = pEvent->type();
    if ((eType == QEvent::Move || eType == QEvent::Resize) && !m_fFitting) {
        auto* w = qobject_cast<QWidget*>(pObject);
        if (w && w->parentWidget() == this) Hold(w->geometry().translated(pos()));
    }
    return false;
}

int JnCtrlBin::iGetCount() const
{
    int n = 0;
    for (QObject* p : children())
        if (p->isWidgetType()) ++n;
    return n;
}

void JnCtrlBin::childEvent(QChildEvent* pEvent)
{
    if (pEvent->removed() && iGetCount() == 0) DropWhenEmpty();
    QWidget::childEvent(pEvent);
}

void JnCtrlBin::DropWhenEmpty()
{
    // An empty bin takes no control again; it goes once the control that left is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (iGetCount() == 0) deleteLater();
        },
        Qt::QueuedConnection);
}

void JnCtrlBin::Leave(QWidget* pCtrl)
{
    if (JnCtrlBin* pOld = pkBinOf(pCtrl)) {
        pCtrl->removeEventFilter(pOld);
        QObject::disconnect(pCtrl, &QObject::destroyed, pOld, nullptr);
    }
}

void JnCtrlBin::SplitIfFull()
{
    const int n = iGetCount();
    if (n <= kCapacity) return;
    // The lower half goes under the control in the middle.
    int i = 0;
    for (QObject* p : children())
        if (auto* w = qobject_cast<QWidget*>(p); w && i++ == n / 2) {
            SplitUnder(w);
            return;
        }
}

void JnCtrlBin::SplitUnder(QWidget* pCtrl)
{
    std::vector<QWidget*> lower;
    for (QObject* p : children()) {
        if (p == pCtrl) break;
        if (auto* w = qobject_cast<QWidget*>(p)) lower.push_back(w);
    }
    if (lower.empty()) return;
    JnCtrlBin* pBin = pkMake(parentWidget(), this);
    for (QWidget* w : lower) pBin->Take(w);
}

void JnCtrlBin::StackUnder(QWidget* pCtrl, QWidget* pAbove)
{
    if (!pCtrl || !pAbove || pCtrl == pAbove) return;
    QWidget* pCanvas = pkCanvasOf(pAbove);
    if (!fIsControl(pCtrl) || !fIsControl(pAbove) || !pCanvas || pkCanvasOf(pCtrl) != pCanvas) {
        pCtrl->show();
        if (pCtrl->parentWidget() == pAbove->parentWidget())
            pCtrl->stackUnder(pAbove);
        else
            pCtrl->raise();
        return;
    }
    JnCtrlBin* pAboveBin = pkBinOf(pAbove);
    if (!fBinnable(pCtrl)) {
        QWidget* pAnchor = pAbove;
        if (pAboveBin) {
            pAboveBin->SplitUnder(pAbove);
            pAnchor = pAboveBin;
        }
        PutOnCanvas(pCtrl, pCanvas);
        pCtrl->show();
        pCtrl->stackUnder(pAnchor);
        return;
    }
    if (pAboveBin) {
        pAboveBin->Take(pCtrl);
        pCtrl->stackUnder(pAbove);
        pCtrl->show();
        pAboveBin->SplitIfFull();
        return;
    }
    // pAbove stands on the canvas itself: the control goes on top of the bin just under it.
    const QObjectList& kids = pCanvas->children();
    const qsizetype i = kids.indexOf(pAbove);
    auto* pBelow = i > 0 ? dynamic_cast<JnCtrlBin*>(kids[i - 1]) : nullptr;
    if (!pBelow || pBelow->iGetCount() == 0 || (pBelow->iGetCount() >= kCapacity && pkBinOf(pCtrl) != pBelow))
        pBelow = pkMake(pCanvas, pAbove);
    pBelow->Take(pCtrl);
    pCtrl->show();
}

void JnCtrlBin::Raise(QWidget* pCtrl)
{
    if (!pCtrl) return;
    QWidget* pCanvas = pkCanvasOf(pCtrl);
    if (!fIsControl(pCtrl) || !pCanvas) {
        pCtrl->show();
        pCtrl->raise();
        return;
    }
    auto [it, fNew] = TopBins().try_emplace(pCanvas);
    if (fNew) QObject::connect(pCanvas, &QObject::destroyed, [pCanvas] { TopBins().erase(pCanvas); });
    QPointer<JnCtrlBin>& top = it->second;
    if (!fBinnable(pCtrl)) {
        PutOnCanvas(pCtrl, pCanvas);
        pCtrl->show();
        pCtrl->raise();
        top = nullptr;
        return;
    }
    if (!top || top->parentWidget() != pCanvas || top->iGetCount() == 0 ||
        (top->iGetCount() >= kCapacity && pkBinOf(pCtrl) != top))
        top = pkMake(pCanvas, nullptr);
    top->Take(pCtrl);
    pCtrl->show();
}
