// The window layer's picture files: the formats Qt's image readers know and Windows
// metafiles, read through libwmf. Installed as the utility layer's image file service
// when the library is loaded.
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/ryimagefile.h"

#include <cstdint>
#include <vector>

class RyImageBitmap : public RyReportBitmap {
public:
    Bitmap bitmap;
};

// Whether the bytes begin as a Windows metafile (placeable or plain).
bool RyIsWindowsMetafile(const uint8_t* pData, size_t nSize);
// A picture from the bytes of a Windows metafile at 96 dots per inch; a null image when
// the metafile cannot be played.
QImage RyImageFromMetafile(const uint8_t* pData, size_t nSize);
// A picture from a file of any supported format; a null image for none.
QImage RyImageFromFile(const char* pszPath);
