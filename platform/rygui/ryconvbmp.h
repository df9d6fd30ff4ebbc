// Turning a picture into a bitmap of a given size on a background, and a picture's
// image in file form.
#pragma once

#include "platform/rygui/rydraw.h"

#include <cstdint>
#include <memory>
#include <vector>

// The kind of picture RyConvertGDItoBMP converts.
enum : int {
    PICTYPE_BITMAP = 1,
};

// A new bitmap of iWidth by iHeight filled with the background, with the picture scaled
// to fit inside it, keeping its proportions, and centred; pixels of the transparent colour
// (and transparent pixels) show the background. Null for no picture, another kind or an
// empty size.
std::unique_ptr<Bitmap> RyConvertGDItoBMP(const Bitmap* pPicture, int iKind, int iWidth, int iHeight,
                                          COLORREF lBackColour, COLORREF lTransparent);

// The bitmap as the bytes of a BMP file; empty for no picture.
std::vector<uint8_t> RyBitmapFileImage(const Bitmap& bitmap);
// A picture from the bytes of an image file of any format the image readers know; null
// when they know none.
std::unique_ptr<Bitmap> RyBitmapFromFileImage(const uint8_t* pData, size_t nSize);
