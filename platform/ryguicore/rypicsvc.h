// Pictures for the libraries below the windows: the image bytes of an icon or a bitmap file
// become a bitmap of a given size, as RyConvertGDItoBMP makes it, through the service the
// window layer installs. Without the service there are no pictures.
#pragma once

#include "platform/ryguicore/rygdi.h"

#include <cstddef>
#include <cstdint>

class Bitmap;

class RyPictureService {
public:
    virtual ~RyPictureService() = default;
    // A new bitmap of the size (the image's own size for 0 by 0) with the image fitted on
    // the background; null when the image cannot be read.
    virtual Bitmap* ConvertImage(const uint8_t* pData, size_t nSize, int iWidth, int iHeight, COLORREF lBackColour,
                                 COLORREF lTransparent) = 0;
    // A new bitmap of the size with the bitmap fitted on the background, as above.
    virtual Bitmap* ConvertBitmap(const Bitmap* pBitmap, int iWidth, int iHeight, COLORREF lBackColour,
                                  COLORREF lTransparent) = 0;
    virtual void DeleteBitmap(Bitmap* pBitmap) = 0;
};

// The installed service, null when none; installing returns the previous one.
RyPictureService* RyGetPictureService();
RyPictureService* RySetPictureService(RyPictureService* pService);
