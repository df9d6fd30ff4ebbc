// The marker of a region in the designer: a small picture at the region's top-left corner of
// the canvas, shown while regions are shown or the region or one of its elements is selected.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygeom.h"

#include <QImage>
#include <QPointer>

class RyDesignOverlay;

class JnWinMarker {
public:
    // The bitmap of the resource library; an empty marker when it is missing.
    explicit JnWinMarker(int iBitmapId);
    JnWinMarker(const JnWinMarker&) = delete;
    JnWinMarker& operator=(const JnWinMarker&) = delete;
    ~JnWinMarker();

    int fHasBitmap() const { return !m_image.isNull(); }
    Dimension dimGetSize() const { return Dimension(m_image.width(), m_image.height()); }
    const QImage& rkGetImage() const { return m_image; }
    // The marker's place in the canvas (its top-left corner).
    void Place(HWND hCanvas, const Point& pt);
    Point ptGetPosition() const { return m_pt; }
    void Show();
    void Hide();
    int fIsVisible() const;

private:
    QImage m_image;
    Point m_pt;
    QPointer<RyDesignOverlay> m_pWnd;
};
