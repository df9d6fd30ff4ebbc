/*
 * Draws a bitmap over a canvas through an overlay widget that the first successful placement
 * creates hidden, so showing before that does nothing.
 */
#include "panel/win/jnwinmarker.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"

#include <QPainter>
#include <QWidget>

JnWinMarker::JnWinMarker(int iBitmapId) : m_image(Bitmap(ResID(iBitmapId)).Image()) {}

JnWinMarker::~JnWinMarker() { delete m_pWnd.data(); }

void JnWinMarker::Place(HWND hCanvas, const Point& pt)
{
    m_pt = pt;
    if (!fHasBitmap() || !hCanvas) return;
    // Deleting the overlay also clears the QPointer, so the next test builds a new one under the
    // new canvas, hidden until shown again.
    if (m_pWnd && m_pWnd->parentWidget() != hCanvas) delete m_pWnd.data();
    if (!m_pWnd) {
        const QImage image = m_image;
        m_pWnd = new RyDesignOverlay(hCanvas, [image](QPainter& painter) { painter.drawImage(0, 0, image); });
        m_pWnd->hide();
    }
    m_pWnd->setGeometry(pt.x(), pt.y(), m_image.width(), m_image.height());
}

void JnWinMarker::Show()
{
    if (!m_pWnd) return;
    m_pWnd->show();
    // Above the region's own control and its fields.
    m_pWnd->raise();
    m_pWnd->update();
}

void JnWinMarker::Hide()
{
    if (m_pWnd) m_pWnd->hide();
}

int JnWinMarker::fIsVisible() const { return m_pWnd && m_pWnd->isVisible(); }
