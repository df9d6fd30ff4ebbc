// Pictures and bitmaps.
#include "platform/rygui/ryconvbmp.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

// Scales a picture onto a bitmap filled with a background colour after cutting its transparent
// colour out, writes a bitmap as BMP bytes, and reads image bytes back into a bitmap; failures
// come back as null or an empty vector.
std::unique_ptr<Bitmap> RyConvertGDItoBMP(const Bitmap* pPicture, int iKind, int iWidth, int iHeight,
                                          COLORREF lBackColour, COLORREF lTransparent)
{
    if (!pPicture || pPicture->isNull() || iKind != PICTYPE_BITMAP || iWidth <= 0 || iHeight <= 0) return nullptr;
    // The transparent colour goes before scaling, so that no blend of it remains.
    QImage source = pPicture->Image().convertToFormat(QImage::Format_ARGB32);
    // A COLORREF has red in its low byte and a QRgb has blue there, so the key is rebuilt channel
    // by channel.
    const QRgb key = qRgb(GetRValue(lTransparent), GetGValue(lTransparent), GetBValue(lTransparent));
    for (int y = 0; y < source.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if ((pLine[x] & 0x00FFFFFFu) == (key & 0x00FFFFFFu) && qAlpha(pLine[x]) == 255) pLine[x] = 0;
    }
    // A 100 by 50 picture in a 32 by 32 box becomes 32 by 16 and is drawn at (0, 8), leaving
    // background bands above and below.
    QImage scaled = source.scaled(iWidth, iHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto pResult = std::make_unique<Bitmap>(iWidth, iHeight, lBackColour);
    QPainter painter(&pResult->Image());
    painter.drawImage((iWidth - scaled.width()) / 2, (iHeight - scaled.height()) / 2, scaled);
    return pResult;
}

std::vector<uint8_t> RyBitmapFileImage(const Bitmap& bitmap)
{
    if (bitmap.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to choose one from.
    if (!bitmap.Image().save(&buffer, "BMP")) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::unique_ptr<Bitmap> RyBitmapFromFileImage(const uint8_t* pData, size_t nSize)
{
    QImage image;
    if (!pData || !image.loadFromData(pData, static_cast<int>(nSize))) return nullptr;
    return std::make_unique<Bitmap>(image);
}
