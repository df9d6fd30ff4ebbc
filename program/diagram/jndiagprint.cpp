// Printing a diagram: the page tiles, each drawn from the scene onto a page of the print
// job, white with a dashed frame or as the screen shows it.
#include "program/diagram/jndiagframe.h"

#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"
#include "program/main/dialogs/jnprintdiagram.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/diagramdlgs.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {
// Keeps the application answering (and the job's abort dialog working) between the steps.
void PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }

int fMeets(const Rectangle& a, const Rectangle& b)
{
    return std::max(a.Left(), b.Left()) < std::min(a.Right(), b.Right()) &&
           std::max(a.Top(), b.Top()) < std::min(a.Bottom(), b.Bottom());
}
} // namespace

std::vector<Rectangle> JnWinDiagram::PrintTiles(int fSelectedTiles)
{
    const int W = static_cast<int>(lPageWidthPx), H = static_cast<int>(lPageHeightPx);
    std::vector<Rectangle> tiles;
    for (int i = 0; i < lPagesAcross; ++i)
        for (int j = 0; j < lPagesDown; ++j) {
            const Rectangle tile(i * W, j * H, (i + 1) * W, (j + 1) * H);
            int fTake = !fSelectedTiles;
            for (JnDiagramNode* p : SelectedNodes)
                if (!fTake && fMeets(p->BoundingBox(), tile)) fTake = 1;
            if (fTake) tiles.push_back(tile);
        }
    return tiles;
}

void JnWinDiagram::PrintView()
{
    iPrintArea = PrintTiles(1).empty() ? 0 : 1;
    JnPrintDiagram dlg(this, iPrintArea == 0, !fWysiwygPrint);
    if (dlg.Result() != IDOK) return;
    if (dlg.fGetBlackAndWhite() != !fWysiwygPrint) {
        fWysiwygPrint = !dlg.fGetBlackAndWhite();
        if (!fIsReadOnly()) SetChanged();
    }
    GrowPagesToFit();
    PrintDiagram(iPrintArea);
}

void JnWinDiagram::PrintDiagram(int fSelectedTiles)
{
    const std::vector<Rectangle> tiles = PrintTiles(fSelectedTiles);
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::Diagram,
                  pFrame);
    PumpMessages();
    if (!job.fGetIsOk() || tiles.empty()) return;
    if (!job.StartDocument(RyResText(kTxtDiagramReportName)) || !job.fGetIsOk()) return;
    QPainter* pDC = job.GetDC();
    QGraphicsScene* pScene = pkGetScene();
    if (!pDC || !pScene) return;
    // The shapes draw for the printer: no handles, no band.
    fPrinting = 1;
    ShowBand(Rectangle());
    for (JnDiagramNode* p : Nodes) p->SyncItem();
    for (JnDiagramLink* p : Links) p->SyncItem();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const QColor background =
        fWysiwygPrint ? QColor(GetRValue(face), GetGValue(face), GetBValue(face)) : QColor(Qt::white);
    for (const Rectangle& tile : tiles) {
        job.SetTileCoord((tile.Width() + tile.Left()) / tile.Width(), (tile.Height() + tile.Top()) / tile.Height());
        PumpMessages();
        job.StartDiagPage(tile.Width(), tile.Height(), tile.Left(), tile.Top(), 0);
        if (!pDC->isActive()) break;
        const QRectF r(tile.Left(), tile.Top(), tile.Width(), tile.Height());
        // The scene draws the tile at twice the screen's resolution, in the screen's fonts, and
        // the picture goes onto the page (fonts measured on the printer would not follow the
        // page's mapping).
        QImage image(2 * tile.Width(), 2 * tile.Height(), QImage::Format_RGB32);
        image.fill(background);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            pScene->render(&painter, QRectF(0, 0, image.width(), image.height()), r, Qt::IgnoreAspectRatio);
        }
        pDC->drawImage(r, image);
        if (!fWysiwygPrint) {
            pDC->save();
            pDC->setPen(QPen(Qt::black, 0, Qt::DashLine));
            pDC->setBrush(Qt::NoBrush);
            pDC->drawRect(QRectF(tile.Left(), tile.Top(), tile.Width() - 1, tile.Height() - 1));
            pDC->restore();
        }
        // Headers and footers one to one on the device.
        pDC->save();
        pDC->setViewTransformEnabled(false);
        pDC->setClipping(false);
        job.PrintHeadersFooters();
        pDC->restore();
        job.EndDiagPage();
        PumpMessages();
    }
    fPrinting = 0;
    for (JnDiagramNode* p : Nodes) p->SyncItem();
    for (JnDiagramLink* p : Links) p->SyncItem();
}
