// The large property in its plainest form.
#include "repository/property/jnplainlargeprop.h"

#include "repository/property/jnpicture.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rystring.h"

#include <cstring>
#include <memory>

namespace {
// Stores each body as raw bytes and reads it back into a fresh buffer. The setters all end in
// fWriteData, which updates the header after the write; the readers check type, deletion and
// length first and return null when one does not suit. Buffers from pszGetText and pGetDataBlock
// belong to the caller and were allocated with new[].
constexpr int kBlockLen = 16;
}

int JnPlainLargeProperty::fWriteData(const void* pData, LONG lLength)
{
    JnFileDesc file;
    if (!fOpen(file, IO_WRITE)) return 0;
    if (lLength > 0 && !file.fWrite(pData, lLength)) return 0;
    // Set only after the write succeeded, since the readers size their buffers by it. A length of
    // 0 skips the write and leaves an empty property.
    iGetLength() = lLength;
    ReSetLPhdrVer(GetLoadProp());
    m_fDataRead = 0;
    return 1;
}

int JnPlainLargeProperty::fHasContent()
{
    if (bDeleted() || iGetLength() == 0) return 0;
    // An empty text saved with its terminator has length 1, so a text body must be read to see
    // whether its first character is zero. Other types, and LP_TEXT, go by length alone.
    if (!LPIsTextBody(pkGetObjType()) || pkGetObjType() == LP_TEXT) return 1;
    std::unique_ptr<char[]> pText(pszGetText());
    return pText && pText[0] ? 1 : 0;
}

char* JnPlainLargeProperty::pszGetText()
{
    if (!LPIsTextBody(pkGetObjType()) || bDeleted() || iGetLength() <= 0) return nullptr;
    // The extra byte holds a terminator, as the body may be stored without one.
    std::unique_ptr<char[]> pText(new char[static_cast<size_t>(iGetLength()) + 1]);
    if (!pGetBody(pText.get())) return nullptr;
    pText[static_cast<size_t>(iGetLength())] = '\0';
    m_fDataRead = 1;
    return pText.release();
}

int JnPlainLargeProperty::fSetText(const char* pszText, LONG lLength)
{
    if (!pszText || lLength < 0) lLength = 0;
    return fWriteData(pszText, lLength);
}

HBITMAP JnPlainLargeProperty::hGetPicture(RyString& strName, int, int, int)
{
    strName.Empty();
    if (pkGetObjType() != LP_PICTURE || bDeleted() || iGetLength() <= 0) return nullptr;
    std::unique_ptr<char[]> pBody(new char[static_cast<size_t>(iGetLength()) + 1]);
    if (!pGetBody(pBody.get())) return nullptr;
    pBody[static_cast<size_t>(iGetLength())] = '\0';
    strName = pBody.get();
    // Null while no bitmap has been set on this object, even though the name was read.
    return m_hPicture;
}

int JnPlainLargeProperty::fSetPicture(IUnknown** ppObject, RyString& strName)
{
    if (pkGetObjType() != LP_PICTURE || !ppObject || !*ppObject) return 0;
    if (!fWriteData(strName.c_str(), static_cast<LONG>(std::strlen(strName)))) return 0;
    auto* pHolder = dynamic_cast<JnPictureHolder*>(*ppObject);
    if (!pHolder) return 0;
    m_hPicture = pHolder->hGetBitmap();
    return 1;
}

void* JnPlainLargeProperty::pGetDataBlock()
{
    // fSetDataBlock stores 17 bytes, which passes this test, and only the first 16 are returned. A
    // cleared date has length 0 and gives null.
    if (pkGetObjType() != LP_EXPIRYDATE || bDeleted() || iGetLength() < kBlockLen) return nullptr;
    std::unique_ptr<char[]> pBody(new char[static_cast<size_t>(iGetLength())]);
    if (!pGetBody(pBody.get())) return nullptr;
    unsigned char* pBlock = new unsigned char[kBlockLen];
    std::memcpy(pBlock, pBody.get(), kBlockLen);
    m_fDataRead = 1;
    return pBlock;
}

int JnPlainLargeProperty::fSetDataBlock(const unsigned char* pbData)
{
    if (pkGetObjType() != LP_EXPIRYDATE) return 0;
    if (!pbData) return fWriteData(nullptr, 0);
    unsigned char ab[kBlockLen + 1] = {};
    std::memcpy(ab, pbData, kBlockLen);
    return fWriteData(ab, kBlockLen + 1);
}
