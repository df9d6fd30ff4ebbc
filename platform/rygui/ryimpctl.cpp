// The progress bar with a range, the text adapters, and the services the window layer
// offers the libraries below it: the message pump and the picture converter.
#include "platform/rygui/ryimpctl.h"
#include "platform/rygui/ryconvbmp.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryguicore/rypicsvc.h"
#include "platform/rygui/rywindow.h"

#include "platform/ryutil/rypump.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <memory>

void ProgressBarControl::SetRange(int iLow, int iHigh)
{
    if (auto* p = qobject_cast<QProgressBar*>(Handle())) p->setRange(iLow, iHigh);
}

int ProgressBarControl::GetLow() const
{
    // A control without a widget, or with one of another kind, casts to null and answers 0, the
    // same value as a real minimum of 0.
    auto* p = qobject_cast<QProgressBar*>(Handle());
    return p ? p->minimum() : 0;
}

int ProgressBarControl::GetHigh() const
{
    auto* p = qobject_cast<QProgressBar*>(Handle());
    return p ? p->maximum() : 0;
}

void CaptionText::SetText(const char* pszText) { m_window.SetCaption(pszText); }

RyString CaptionText::GetText() const { return m_window.GetCaption(); }

// Counted from the text GetText returns, so the two agree.
int CaptionText::GetTextLen() const { return GetText().GetLength(); }

namespace {
// Pending events are processed for at most that many milliseconds.
void QtPump(int iMax)
{
    // Without an application object there are no events to process, and the call does nothing.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, iMax);
}

class QtPictureService : public RyPictureService {
public:
    Bitmap* ConvertImage(const uint8_t* pData, size_t nSize, int iWidth, int iHeight, COLORREF lBackColour,
                         COLORREF lTransparent) override
    {
        std::unique_ptr<Bitmap> pPicture = RyBitmapFromFileImage(pData, nSize);
        if (!pPicture) return nullptr;
        // One missing dimension replaces both: a request of 0 by 40 for a 16 by 16 picture gives
        // 16 by 16, not a stretched 16 by 40.
        if (iWidth <= 0 || iHeight <= 0) {
            iWidth = pPicture->GetSize().Width();
            iHeight = pPicture->GetSize().Height();
        }
        // The caller owns the released bitmap and hands it back through DeleteBitmap. The decoded
        // picture is freed on return.
        return RyConvertGDItoBMP(pPicture.get(), PICTYPE_BITMAP, iWidth, iHeight, lBackColour, lTransparent).release();
    }
    Bitmap* ConvertBitmap(const Bitmap* pBitmap, int iWidth, int iHeight, COLORREF lBackColour,
                          COLORREF lTransparent) override
    {
        return RyConvertGDItoBMP(pBitmap, PICTYPE_BITMAP, iWidth, iHeight, lBackColour, lTransparent).release();
    }
    void DeleteBitmap(Bitmap* pBitmap) override { delete pBitmap; }
};
} // namespace

void RyInstallQtServices()
{
    // Static, because the service is registered by address and must outlive this call. Further
    // calls register the same object again.
    static QtPictureService s_service;
    RySetPictureService(&s_service);
    RySetMsgPump(&QtPump);
}
