// The holder in which a picture is handed to its large property: the bitmap itself, behind
// the COM interface the property takes. The property keeps the picture's image bytes as
// they are stored; no OLE picture stream is made or read on this system.
#pragma once

#include "platform/oleaut/oatypeinfo.h"

class Bitmap;
using HBITMAP = Bitmap*;

// Lives on its caller's stack for the one call: its references are not counted.
class JnPictureHolder final : public IUnknown {
public:
    explicit JnPictureHolder(HBITMAP hBitmap) : m_hBitmap(hBitmap) {}
    virtual ~JnPictureHolder() = default;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject) return E_POINTER;
        *ppvObject = riid == IID_IUnknown ? this : nullptr;
        return *ppvObject ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HBITMAP hGetBitmap() const { return m_hBitmap; }

private:
    HBITMAP m_hBitmap;
};
