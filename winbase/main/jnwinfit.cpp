#include "winbase/main/jnwinfit.h"

#include "platform/rygui/ryscreen.h"
#include "platform/rygui/rywindow.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

void JnFitEditorToContent(Window& editor, const Rectangle& content)
{
    constexpr int kMargin = 20;
    JnWinMDIBase* pFrame = MainFrame();
    QWidget* pTop = editor.Handle();
    QWidget* pCanvas = editor.CanvasHandle();
    if (!pFrame || !pTop || !pCanvas || pTop->isMaximized() || pTop->isMinimized()) return;
    const Rectangle area = RyClientAreaRect(*pFrame);
    if (area.Width() <= 0 || area.Height() <= 0) return;
    // What the window has around its canvas: its frame, bars and scroll bars.
    const int cxAround = pTop->width() - pCanvas->width();
    const int cyAround = pTop->height() - pCanvas->height();
    const int w = std::min(std::max(pTop->width(), content.Right() + kMargin + cxAround), area.Width());
    const int h = std::min(std::max(pTop->height(), content.Bottom() + kMargin + cyAround), area.Height());
    if (w == pTop->width() && h == pTop->height()) return;
    pTop->resize(w, h);
    // The window's place is in the client area's coordinates when it is a child there.
    if (!pTop->isWindow())
        pTop->move(std::clamp(pTop->x(), 0, area.Width() - w), std::clamp(pTop->y(), 0, area.Height() - h));
}

namespace {

// Rows a list asks room for: its rows, at least a few and not more than a screenful.
constexpr int kListRowsMin = 5;
constexpr int kListRowsMax = 20;
// The columns and lines of a text pane.
constexpr int kTextColumns = 80;
constexpr int kTextLines = 24;

// The size a control needs to show what it holds: a list all its columns and its rows (up to
// a screenful), a text pane a page of text, a diagram its shapes, any other its size hint.
QSize WantedSize(QWidget* pWidget)
{
    QSize want = pWidget->sizeHint().expandedTo(pWidget->minimumSizeHint());
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pWidget);
    if (!pArea) {
        // A control made of others (a grid around its table, a splitter's panes) needs what
        // its parts need where they stand.
        QSize parts(0, 0);
        for (QWidget* pPart : pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (pPart->isHidden() || pPart->isWindow()) continue;
            const QSize one = WantedSize(pPart);
            parts = parts.expandedTo(QSize(pPart->x() + one.width(), pPart->y() + one.height()));
        }
        if (auto* pSplitter = qobject_cast<QSplitter*>(pWidget)) {
            QSize sum(0, 0);
            const bool fAcross = pSplitter->orientation() == Qt::Horizontal;
            for (int i = 0; i < pSplitter->count(); ++i) {
                QWidget* p = pSplitter->widget(i);
                if (p->isHidden()) continue;
                const QSize one = WantedSize(p);
                sum = fAcross ? QSize(sum.width() + one.width() + pSplitter->handleWidth(),
                                      std::max(sum.height(), one.height()))
                              : QSize(std::max(sum.width(), one.width()),
                                      sum.height() + one.height() + pSplitter->handleWidth());
            }
            parts = sum;
        }
        return want.expandedTo(parts);
    }
    const int iFrame = 2 * pArea->frameWidth();
    // A list longer than a screenful scrolls: room for its bar.
    int cxBar = 0;
    auto Rows = [pArea, &cxBar](int nRows) {
        if (nRows > kListRowsMax) cxBar = pArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pArea);
        return std::clamp(nRows, kListRowsMin, kListRowsMax);
    };
    QSize inner;
    if (auto* pTable = qobject_cast<QTableView*>(pArea)) {
        const int iRowHeight = pTable->verticalHeader()->defaultSectionSize();
        inner = QSize(pTable->horizontalHeader()->length() +
                          (pTable->verticalHeader()->isVisible() ? pTable->verticalHeader()->width() : 0),
                      (pTable->horizontalHeader()->isVisible() ? pTable->horizontalHeader()->height() : 0) +
                          Rows(pTable->model() ? pTable->model()->rowCount() : 0) * iRowHeight);
    } else if (auto* pTree = qobject_cast<QTreeView*>(pArea)) {
        const int nRows = pTree->model() ? pTree->model()->rowCount() : 0;
        const int iRowHeight = std::max(nRows > 0 ? pTree->sizeHintForRow(0) : 0, QFontMetrics(pTree->font()).height());
        inner = QSize(pTree->header()->length(),
                      (pTree->isHeaderHidden() ? 0 : pTree->header()->sizeHint().height()) + Rows(nRows) * iRowHeight);
    } else if (auto* pView = qobject_cast<QAbstractItemView*>(pArea)) {
        const int nRows = pView->model() ? pView->model()->rowCount() : 0;
        const int iRowHeight = std::max(nRows > 0 ? pView->sizeHintForRow(0) : 0, QFontMetrics(pView->font()).height());
        inner = QSize(nRows > 0 ? pView->sizeHintForColumn(0) : 0, Rows(nRows) * iRowHeight);
    } else if (auto* pDiagram = qobject_cast<QGraphicsView*>(pArea)) {
        const QRectF shapes = pDiagram->scene() ? pDiagram->scene()->itemsBoundingRect() : QRectF();
        inner = QSize(static_cast<int>(shapes.right()) + 1, static_cast<int>(shapes.bottom()) + 1);
    } else if (qobject_cast<QPlainTextEdit*>(pArea) || qobject_cast<QTextEdit*>(pArea)) {
        const QFontMetrics fm(pArea->font());
        inner = QSize(kTextColumns * fm.horizontalAdvance(QLatin1Char('x')), kTextLines * fm.lineSpacing());
    } else {
        return want;
    }
    return QSize(inner.width() + iFrame + cxBar, inner.height() + iFrame);
}

} // namespace

void JnFitEditorToControls(Window& editor)
{
    QWidget* pCanvas = editor.CanvasHandle();
    if (!pCanvas) return;
    // A layout that places controls by the window's size places them anew once it has grown:
    // a few rounds find the size at which each shows whole.
    constexpr int kRounds = 3;
    for (int iRound = 0; iRound < kRounds; ++iRound) {
        QCoreApplication::sendPostedEvents();
        int cx = 0;
        int cy = 0;
        for (QWidget* pChild : pCanvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (pChild->isHidden() || pChild->isWindow()) continue;
            const QSize want = WantedSize(pChild);
            cx = std::max(cx, pChild->x() + want.width());
            cy = std::max(cy, pChild->y() + want.height());
        }
        // Controls that fill the canvas fit it already.
        if (cx <= pCanvas->width() && cy <= pCanvas->height()) return;
        const QSize before = editor.Handle() ? editor.Handle()->size() : QSize();
        JnFitEditorToContent(editor, Rectangle(Point(0, 0), Dimension(cx, cy)));
        if (!editor.Handle() || editor.Handle()->size() == before) return;
    }
}
