// The splash window on a frameless label.
#include "platform/rygui/rysplash.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

RySplash::RySplash(Window* pParent, int iBitmapId)
{
    // The splash belongs to the top-level window around the parent's widget. Without a parent, or
    // with one that has no widget yet, it stands alone.
    QWidget* pOwner = pParent && pParent->Handle() ? pParent->Handle()->window() : nullptr;
    auto* pLabel = new QLabel(pOwner, Qt::SplashScreen | Qt::FramelessWindowHint);
    Bitmap bitmap{ResID(iBitmapId)};
    if (!bitmap.isNull()) pLabel->setPixmap(QPixmap::fromImage(bitmap.Image()));
    pLabel->adjustSize();
    if (QScreen* pScreen = QGuiApplication::primaryScreen()) {
        QRect screen = pScreen->geometry();
        // Both centres are made to meet, so the label must have its final size by now.
        pLabel->move(screen.center() - pLabel->rect().center());
    }
    pLabel->show();
    m_pWidget = pLabel;
}

// The owner may have deleted the label already; the guarded pointer is then null and the delete
// does nothing.
RySplash::~RySplash() { delete m_pWidget.data(); }
