// Picture files on QImage and libwmf.
#include "platform/rygui/ryimagefiles.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cstdio>
#include <cstring>

namespace {
// Reads picture files whole into memory and decodes them by content, not by extension: Windows
// metafiles are played through libwmf into a PNG that Qt then loads, and everything else goes
// straight to QImage. RyImageFromFile makes that choice for both conversion and loading. The
// service registers itself during static initialisation, and failures come back as empty data, a
// null image or 0.
std::vector<uint8_t> FileBytes(const char* pszPath)
{
    JnFileDesc file;
    if (!pszPath || !file.fOpen(pszPath, "rb")) return {};
    LONG lSize = file.iGetLength();
    if (lSize <= 0) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(lSize));
    if (!file.fRead(bytes.data(), static_cast<int>(lSize))) return {};
    return bytes;
}

// The file name without its folder and extension.
std::string BaseName(const char* pszPath)
{
    std::string str(pszPath);
    size_t iSlash = str.find_last_of("/\\");
    if (iSlash != std::string::npos) str = str.substr(iSlash + 1);
    size_t iDot = str.rfind('.');
    // Only the last extension goes, so "pic.old.wmf" gives "pic.old"; a name whose only dot comes
    // first is kept whole.
    if (iDot != std::string::npos && iDot > 0) str = str.substr(0, iDot);
    return str;
}

class QtImageFileService : public RyImageFileService {
public:
    int fIsSupported(const char* pszPath) override
    {
        std::vector<uint8_t> bytes = FileBytes(pszPath);
        if (bytes.empty()) return 0;
        // A metafile is recognised by its header alone, while other formats must decode
        // completely.
        if (RyIsWindowsMetafile(bytes.data(), bytes.size())) return 1;
        QImage image;
        return image.loadFromData(bytes.data(), static_cast<int>(bytes.size())) ? 1 : 0;
    }
    int fConvert(const char* pszSource, const char* pszTargetDir, std::string& strTarget) override
    {
        QImage image = RyImageFromFile(pszSource);
        if (image.isNull()) return 0;
        // The BMP is built in memory first, so a failed encoding does not touch the target folder.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "BMP")) return 0;
        std::string strPath = std::string(pszTargetDir) + "/" + BaseName(pszSource) + ".bmp";
        JnFileDesc file;
        // Closing counts as part of writing, because buffered data may fail to reach the disk only
        // then.
        if (!file.fOpen(strPath.c_str(), "wb") || !file.fWrite(bytes.constData(), static_cast<int>(bytes.size())) ||
            !file.Close())
            return 0;
        strTarget = strPath;
        return 1;
    }
    std::unique_ptr<RyReportBitmap> pkLoad(const char* pszPath) override
    {
        QImage image = RyImageFromFile(pszPath);
        if (image.isNull()) return nullptr;
        auto pBitmap = std::make_unique<RyImageBitmap>();
        pBitmap->bitmap = Bitmap(image);
        pBitmap->iWidth = image.width();
        pBitmap->iHeight = image.height();
        return pBitmap;
    }
};

// Must stay above g_fInstalled: objects in one source file are initialised in order, and the
// registration passes this one's address.
QtImageFileService g_service;
// Installed when the window layer is loaded.
const bool g_fInstalled = (RySetImageFileService(&g_service), true);
} // namespace

bool RyIsWindowsMetafile(const uint8_t* pData, size_t nSize)
{
    if (!pData || nSize < 18) return false;
    // This key marks a placeable metafile, whose 22-byte header precedes the plain one of 9 words,
    // or 18 bytes; anything under 40 bytes is too short.
    if (RyGetLE32(pData) == 0x9AC6CDD7u) return nSize >= 22 + 18;
    // A plain metafile: type 1 (memory) or 2 (disk), a header of 9 words, version 1 or 3.
    int iType = RyGetLE16(pData);
    int iHeader = RyGetLE16(pData + 2);
    int iVersion = RyGetLE16(pData + 4);
    return (iType == 1 || iType == 2) && iHeader == 9 && (iVersion == 0x0100 || iVersion == 0x0300);
}

QImage RyImageFromMetafile(const uint8_t* pData, size_t nSize)
{
    if (!RyIsWindowsMetafile(pData, nSize) || nSize > 0x7FFFFFFF) return QImage();
    // libwmf wants a writable buffer and reads from it while playing, so this copy has to live
    // until wmf_mem_close.
    std::vector<unsigned char> bytes(pData, pData + nSize);
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_gd_function;
    wmfAPI* pApi = nullptr;
    if (wmf_api_create(&pApi, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR, &options) != wmf_E_None) {
        // A failed creation may still have left an object behind to release.
        if (pApi) wmf_api_destroy(pApi);
        return QImage();
    }
    QImage image;
    if (wmf_mem_open(pApi, bytes.data(), static_cast<long>(bytes.size())) == wmf_E_None) {
        wmfD_Rect bbox;
        unsigned int uWidth = 0, uHeight = 0;
        // The scan comes first because it yields the bounding box that playing needs. Sizes are
        // worked out at 96 dots per inch, and a picture with an empty side or one above 16384
        // pixels is refused before anything is drawn.
        if (wmf_scan(pApi, 0, &bbox) == wmf_E_None && wmf_display_size(pApi, &uWidth, &uHeight, 96, 96) == wmf_E_None &&
            uWidth > 0 && uHeight > 0 && uWidth <= 16384 && uHeight <= 16384) {
            // The picture goes out as a PNG file image, which Qt reads.
            FILE* pOut = std::tmpfile();
            wmf_gd_t* pDevice = WMF_GD_GetData(pApi);
            // PNG output depends on how libwmf was built; without it the image stays null.
            if (pOut && (pDevice->flags & WMF_GD_SUPPORTS_PNG)) {
                pDevice->type = wmf_gd_png;
                pDevice->flags |= WMF_GD_OUTPUT_FILE;
                pDevice->file = pOut;
                pDevice->bbox = bbox;
                pDevice->width = uWidth;
                pDevice->height = uHeight;
                if (wmf_play(pApi, 0, &bbox) == wmf_E_None) {
                    std::fflush(pOut);
                    // After playing, the file position is the end of the PNG and so its size.
                    long lSize = std::ftell(pOut);
                    std::vector<uint8_t> png(lSize > 0 ? static_cast<size_t>(lSize) : 0);
                    std::rewind(pOut);
                    if (!png.empty() && std::fread(png.data(), 1, png.size(), pOut) == png.size())
                        image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
                }
            }
            if (pOut) std::fclose(pOut);
        }
        // The stream belongs to the API object and is closed before that object is destroyed.
        wmf_mem_close(pApi);
    }
    wmf_api_destroy(pApi);
    return image;
}

QImage RyImageFromFile(const char* pszPath)
{
    std::vector<uint8_t> bytes = FileBytes(pszPath);
    if (bytes.empty()) return QImage();
    if (RyIsWindowsMetafile(bytes.data(), bytes.size())) return RyImageFromMetafile(bytes.data(), bytes.size());
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return QImage();
    return image;
}
