// The bins of a designer's canvas. Qt walks every child of a widget at each of its paints and
// after each move of one of them, so a canvas holding every control window itself costs as
// much to repaint after a move as it has controls. The control windows stand instead in bins:
// plain widgets of the canvas, each holding up to kCapacity controls that are consecutive in
// the stacking order and at least as large as the controls in it, so that the bins stacked in
// their order paint the controls in theirs. A paint then walks the bins and the controls of
// the bins it meets. A control whose parts take the mouse (a grid's headers) stays on the
// canvas itself, between the bins, at its place in the order.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class QChildEvent;
class QEvent;

class JnCtrlBin : public QWidget {
public:
    static constexpr int kCapacity = 32;
    // What a bin grows by beyond a control that leaves it, so that a drag does not regrow it at
    // every step.
    static constexpr int kSlack = 32;

    // The canvas a control window stands on, in a bin or not.
    static QWidget* pkCanvasOf(const QWidget* pCtrl);
    // The control window's place in its canvas's coordinates.
    static QRect CanvasRect(const QWidget* pCtrl);
    // Moves the control window to the point of its canvas.
    static void MoveInCanvas(QWidget* pCtrl, int x, int y);
    // Shows the control window just under pAbove, another of the same canvas; windows that are
    // not control windows of one canvas are stacked as siblings, or raised.
    static void StackUnder(QWidget* pCtrl, QWidget* pAbove);
    // Shows the control window above every other of its canvas.
    static void Raise(QWidget* pCtrl);
    // The bin holding the control window; null when it stands on the canvas itself.
    static JnCtrlBin* pkBinOf(const QWidget* pCtrl);

    ~JnCtrlBin() override;
    int iGetCount() const;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    void childEvent(QChildEvent* pEvent) override;

private:
    explicit JnCtrlBin(QWidget* pCanvas);
    // A new bin of the canvas just under pAbove, or on top without it.
    static JnCtrlBin* pkMake(QWidget* pCanvas, QWidget* pAbove);
    // Whether the window can stand in a bin: a control window whose parts leave the mouse to
    // the canvas.
    static bool fBinnable(const QWidget* pWidget);
    static bool fIsControl(const QWidget* pWidget);
    // Puts the control on the canvas itself, at its place there.
    static void PutOnCanvas(QWidget* pCtrl, QWidget* pCanvas);
    // Takes the control in on top of this bin's, at its place on the canvas.
    void Take(QWidget* pCtrl);
    // Grows to hold the rectangle of the canvas.
    void Hold(const QRect& rc);
    // A bin over its capacity gives its lower half to a new bin under it.
    void SplitIfFull();
    // The controls under pCtrl go to a new bin under this one.
    void SplitUnder(QWidget* pCtrl);

    // Drops the bin, later, when no control is left in it.
    void DropWhenEmpty();
    // The control leaves the bin it stands in.
    static void Leave(QWidget* pCtrl);

    bool m_fFitting = false;
};
