// The program's large property.
#include "program/main/jnstructlp.h"

#include "panel/prop/jnpropset.h"

#include "repository/property/jnloadprop.h"
#include "repository/property/jnpicture.h"

#include "platform/rygui/ryconvbmp.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryguidtemp.h"
#include "platform/ryutil/rystring.h"

#include <cstring>
#include <new>

namespace {
// The date block is stored as bare bytes, without a property set, so its reader and writer both
// rely on this one length.
constexpr int kDateLen = 16;
// In a text set this property is the text itself; in a picture's set it is the picture's name.
constexpr int kTextProp = 1;
// The value read or set here is a blob name. The image bytes pass through the temporary file whose
// path RyGetGuidTempFileName gives for that name.
constexpr int kPictureProp = 2;

// Messages and source code keep their text as large text, so that long ones are not cut.
bool fKeepsLargeText(PropType eType) { return eType == LP_MESSAGE || eType == LP_SOURCECODE; }

int fWriteZero(JnFileDesc& file)
{
    const char c = 0;
    return file.fWrite(&c, 1);
}
} // namespace

JnStructuredLargeProperty::~JnStructuredLargeProperty() = default;

// Callers check for a zero length first, as this does not. The read flag is set only once both the
// open and the load have succeeded.
int JnStructuredLargeProperty::fReadSet(JnPropSet& set)
{
    JnFileDesc file;
    if (!fOpen(file, IO_READ) || !set.fLoad(file, 0, this)) return 0;
    m_fDataRead = 1;
    return 1;
}

// The file must already be open for writing and stand where the data is to begin. The length is
// taken from the file position before and after the save: a set saved from 400 to 460 gets length
// 60, and the zero byte that may follow at 460 is not counted. The header is reset last, when the
// new length is known.
int JnStructuredLargeProperty::fWriteSet(JnPropSet& set, JnFileDesc& file, int fTrailingZero)
{
    LONG lStart = file.Where();
    int iResult = set.fSave(file, 0);
    iGetLength() = file.Where() - lStart;
    if (fTrailingZero && iGetLength() != 0) fWriteZero(file);
    ReSetLPhdrVer(GetLoadProp());
    m_fDataRead = 0;
    return iResult;
}

// For types without a text body, and for LP_TEXT, the stored length decides. The other text types
// must be read, because a set can take up bytes while its text is empty.
int JnStructuredLargeProperty::fHasContent()
{
    if (bDeleted() || iGetLength() == 0) return 0;
    PropType eType = pkGetObjType();
    if (!LPIsTextBody(eType) || eType == LP_TEXT) return 1;
    JnPropSet set(m_pOwner, 0);
    return fReadSet(set) && set.iGetPropertyTextLength(kTextProp) >= 1;
}

// The caller owns the returned array and frees it with delete[]. An empty text gives null, just as
// a failed read does, so null alone does not tell the two apart.
char* JnStructuredLargeProperty::pszGetText()
{
    if (bDeleted() || iGetLength() == 0 || !LPIsTextBody(pkGetObjType())) return nullptr;
    JnPropSet set(m_pOwner, 0);
    if (!fReadSet(set)) return nullptr;
    int iLen = set.iGetPropertyTextLength(kTextProp);
    if (iLen < 1) return nullptr;
    // One byte more than the text length leaves room for the closing zero: a text of 5 takes 6
    // bytes.
    std::unique_ptr<char[]> pText(new char[static_cast<size_t>(iLen) + 1]);
    if (!set.fCopyPropertyValue(kTextProp, pText.get(), PVV_RAW)) return nullptr;
    return pText.release();
}

// The old set is read before the data is opened for writing, so a failed read returns with the
// stored data untouched. A null text is stored as an empty one.
int JnStructuredLargeProperty::fSetText(const char* pszText, LONG)
{
    PropType eType = pkGetObjType();
    JnPropSet set(m_pOwner, 0);
    // This type counts when nothing is stored yet; after a read, the stored property's own type
    // does.
    set.fAddProperty(kTextProp, fKeepsLargeText(eType) ? PVT_LARGETEXT : PVT_TEXT, 0);
    // The stored set replaces the one just made, so that its other properties stay.
    if (iGetLength() != 0 && !fReadSet(set)) return 0;
    JnFileDesc file;
    if (!fOpen(file, IO_WRITE)) return 0;
    // A stored set may lack the text or hold it as plain text. Either is put right before the
    // value is set, so that a long text fits.
    if (fKeepsLargeText(eType)) {
        JnProperty* pText = set.pkGetProperty(kTextProp);
        if (!pText)
            set.fAddProperty(kTextProp, PVT_LARGETEXT, 0);
        else if (pText->eGetType() == PVT_TEXT)
            set.UpgradeToLargeText(pText);
    }
    set.fSetPropertyValue(kTextProp, pszText ? pszText : "");
    return fWriteSet(set, file, 1);
}

// The name and the image are fetched separately, the name first.
HBITMAP JnStructuredLargeProperty::hGetPicture(RyString& strName, int iWidth, int iHeight, int iBackColour)
{
    JnPropSet set(m_pOwner, 0);
    if (iGetLength() == 0 || !fReadSet(set)) return nullptr;
    int iLen = set.iGetPropertyTextLength(kTextProp);
    if (iLen > 0) {
        std::unique_ptr<char[]> pName(new char[static_cast<size_t>(iLen) + 1]);
        if (set.fCopyPropertyValue(kTextProp, pName.get(), PVV_RAW)) strName = pName.get();
    }
    // A set with a name but no image ends here with null, and strName has already been filled in.
    int iBlobLen = set.iGetPropertyTextLength(kPictureProp);
    if (iBlobLen <= 0) return nullptr;
    std::unique_ptr<char[]> pBlob(new char[static_cast<size_t>(iBlobLen) + 1]);
    RyString strPath;
    if (!set.fCopyPropertyValue(kPictureProp, pBlob.get(), PVV_RAW) || !RyGetGuidTempFileName(pBlob.get(), strPath))
        return nullptr;
    JnOSTemporyFile temp(strPath);
    std::unique_ptr<std::vector<uint8_t>> pImage;
    if (LoadFileIntoStream(strPath, pImage, nullptr) != S_OK) return nullptr;
    std::unique_ptr<Bitmap> pPicture = RyBitmapFromFileImage(pImage->data(), pImage->size());
    if (!pPicture) return nullptr;
    return RyConvertGDItoBMP(pPicture.get(), PICTYPE_BITMAP, iWidth, iHeight, static_cast<COLORREF>(iBackColour),
                             RGB(255, 0, 255))
        .release();
}

// A null pointer, an object that is not a JnPictureHolder or a holder without a bitmap returns 0
// before anything is written.
int JnStructuredLargeProperty::fSetPicture(IUnknown** ppPicture, RyString& strName)
{
    // The picture's file is made before the data is opened for writing: opening moves the
    // data's place, so a failure after it would lose the stored picture.
    auto* pHolder = ppPicture ? dynamic_cast<JnPictureHolder*>(*ppPicture) : nullptr;
    HBITMAP hBitmap = pHolder ? pHolder->hGetBitmap() : nullptr;
    if (!hBitmap) return 0;
    std::vector<uint8_t> image = RyBitmapFileImage(*hBitmap);
    RyString strPath;
    if (image.empty() || !RyGetGuidTempFileName(kPictureBlobName, strPath)) return 0;
    JnOSTemporyFile temp(strPath);
    {
        // The image file is written and closed within this block, so it is complete before the set
        // that names it is saved.
        JnFileDesc file;
        if (!file.fOpen(strPath, "wb") || !file.fWrite(image.data(), static_cast<int>(image.size())) || !file.Close())
            return 0;
    }
    // A picture replaces the whole set; the stored one is not read.
    JnPropSet set(m_pOwner, 0);
    set.fAddProperty(kTextProp, PVT_TEXT, 0);
    set.fAddProperty(kPictureProp, PVT_BLOB, 0);
    JnFileDesc file;
    if (!fOpen(file, IO_WRITE)) return 0;
    set.fSetPropertyValue(kTextProp, strName);
    set.fSetPropertyValue(kPictureProp, kPictureBlobName);
    return fWriteSet(set, file, 0);
}

// The caller receives a new array of unsigned char behind the void pointer and must delete[] it as
// that type. Types other than LP_EXPIRYDATE give null.
void* JnStructuredLargeProperty::pGetDataBlock()
{
    if (bDeleted() || iGetLength() == 0 || pkGetObjType() != LP_EXPIRYDATE) return nullptr;
    JnFileDesc file;
    if (!fOpen(file, IO_READ)) return nullptr;
    std::unique_ptr<unsigned char[]> pBlock(new unsigned char[kDateLen]);
    if (!file.fRead(pBlock.get(), kDateLen)) return nullptr;
    m_fDataRead = 1;
    return pBlock.release();
}

// Null clears the date by setting the length to 0, and counts as success.
int JnStructuredLargeProperty::fSetDataBlock(const unsigned char* pbData)
{
    if (pkGetObjType() != LP_EXPIRYDATE) return 0;
    if (iGetLength() != 0) {
        // The old block is only checked.
        JnFileDesc old;
        // These bytes are thrown away; the read only makes sure that an unreadable old block stops
        // the call before the data is opened for writing.
        unsigned char ab[kDateLen];
        if (!fOpen(old, IO_READ) || !old.fRead(ab, kDateLen)) return 0;
    }
    JnFileDesc file;
    if (!fOpen(file, IO_WRITE)) return 0;
    m_fDataRead = 0;
    if (!pbData) {
        iGetLength() = 0;
        return 1;
    }
    if (!file.fWrite(pbData, kDateLen)) return 0;
    // With the zero byte written next, 17 bytes are stored but the length stays 16.
    iGetLength() = kDateLen;
    fWriteZero(file);
    ReSetLPhdrVer(GetLoadProp());
    return 1;
}

// Both results are cleared first and filled only after the whole read, so a failure never leaves a
// partial buffer with the caller.
HRESULT LoadFileIntoStream(const char* pszPath, std::unique_ptr<std::vector<uint8_t>>& pBuffer, int* pSize)
{
    pBuffer.reset();
    if (pSize) *pSize = 0;
    JnFileDesc file;
    if (!pszPath || !file.fOpen(pszPath, "rb")) return E_ACCESSDENIED;
    LONG lSize = file.iGetLength();
    if (lSize < 0) return E_ACCESSDENIED;
    // The nothrow form covers only the vector object; its storage is allocated by resize, which
    // throws, hence the catch below.
    std::unique_ptr<std::vector<uint8_t>> pData(new (std::nothrow) std::vector<uint8_t>);
    if (!pData) return E_OUTOFMEMORY;
    try {
        pData->resize(static_cast<size_t>(lSize));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // An empty file skips the read and succeeds with an empty, non-null buffer.
    if (lSize > 0 && !file.fRead(pData->data(), static_cast<int>(lSize))) return E_FAIL;
    pBuffer = std::move(pData);
    if (pSize) *pSize = static_cast<int>(lSize);
    return S_OK;
}
