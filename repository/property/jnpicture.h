// The holder in which a picture is handed to its large property: the bitmap itself. The
// property keeps the picture's image bytes as they are stored; no OLE picture stream is
// made or read on this system.
#pragma once

class Bitmap;
using HBITMAP = Bitmap*;

class IUnknown {
public:
    explicit IUnknown(HBITMAP hBitmap) : m_hBitmap(hBitmap) {}
    HBITMAP hGetBitmap() const { return m_hBitmap; }

private:
    HBITMAP m_hBitmap;
};
