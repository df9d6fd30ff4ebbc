// Property values.
#include "panel/prop/jnstorevalue.h"

#include "panel/prop/jnpropio.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryguidtemp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Reads a count-prefixed text whose count includes its zero byte; refuses a count the
// file cannot hold or above iMax.
int fReadCountedText(JnFileDesc& file, LONG lCount, LONG lMax, RyString& strText)
{
    // The text is emptied first, so a refused count or a failed read leaves it empty.
    strText.Empty();
    // The check comes before the buffer is made, so a damaged count cannot ask for more memory
    // than the file has bytes left: with 10 bytes left, a count of 11 is refused.
    if (lCount < 0 || lCount > lMax || lCount > file.iGetLength() - file.Where()) return 0;
    if (lCount == 0) return 1;
    std::vector<char> buf(static_cast<size_t>(lCount));
    if (!file.fRead(buf.data(), static_cast<int>(lCount))) return 0;
    // The text ends at the first zero byte, or at the count when there is none: four bytes "ab",
    // zero, "c" give "ab".
    strText = RyString(buf.data(), static_cast<int>(strnlen(buf.data(), buf.size())));
    return 1;
}
} // namespace

// ---- JnStoreValue ----

JnStoreValue::~JnStoreValue() = default;

int JnStoreValue::fIsCoordinate() const { return m_eType == 18 || m_eType == 19; }

JnStoreValue* JnStoreValue::CreateSvInstance() const { return new JnStoreValue(m_eType); }

int JnStoreValue::fSetFromValue(const JnStoreValue& other)
{
    SetValue(other.lGetValue());
    return 1;
}

int JnStoreValue::fCopyValue(void* pBuf) const
{
    if (!pBuf) return 0;
    std::memcpy(pBuf, &m_lValue, sizeof m_lValue);
    return 1;
}

// Copying, text length and text dump all rest on this one method, so a class that overrides it
// changes them together.
bool JnStoreValue::fTextForm(RyString& strText) const
{
    strText.Format("%d", m_lValue);
    return true;
}

int JnStoreValue::fCopyStringValue(char* pszBuf) const
{
    RyString strText;
    if (!pszBuf || !fTextForm(strText)) return 0;
    std::memcpy(pszBuf, strText.c_str(), static_cast<size_t>(strText.GetLength()) + 1);
    return 1;
}

int JnStoreValue::fSetValue(const char* pszText)
{
    // Null or text without a leading number gives 0, and "12ab" gives 12.
    SetValue(static_cast<LONG>(std::atol(pszText ? pszText : "")));
    return 1;
}

int JnStoreValue::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    int32_t l;
    if (!file.fReadInt(l)) return 0;
    m_lValue = l;
    return 1;
}

int JnStoreValue::fSave(JnFileDesc& file) { return file.fWriteInt(m_lValue); }

int JnStoreValue::fSaveAsText(JnFileDesc& file)
{
    RyString strText;
    // A value without a text form writes nothing and still counts as a success.
    if (!fTextForm(strText)) return 1;
    return file.fPrintf("\"%s\" ", strText.c_str()) >= 0;
}

int JnStoreValue::iGetTextLength() const
{
    RyString strText;
    return fTextForm(strText) ? strText.GetLength() : -1;
}

// ---- JnSvText ----

JnStoreValue* JnSvText::CreateSvInstance() const { return new JnSvText(m_eType); }

// Text from another class passes through a buffer of its text length plus one. A blob, for
// example, gives its file name; a value without a text form is refused and the old text stays.
int JnSvText::fSetFromValue(const JnStoreValue& other)
{
    // Large and plain texts take each other's text; other classes give their text form.
    if (const auto* pText = dynamic_cast<const JnSvText*>(&other)) {
        m_strText = pText->m_strText;
        return 1;
    }
    int iLen = other.iGetTextLength();
    if (iLen < 0) return 0;
    std::vector<char> buf(static_cast<size_t>(iLen) + 1);
    if (!other.fCopyStringValue(buf.data())) return 0;
    m_strText = buf.data();
    return 1;
}

int JnSvText::fCopyValue(void* pBuf) const
{
    if (!pBuf) return 0;
    std::memcpy(pBuf, m_strText.c_str(), static_cast<size_t>(m_strText.GetLength()) + 1);
    return 1;
}

int JnSvText::fSetValue(const char* pszText)
{
    m_strText = pszText;
    return 1;
}

bool JnSvText::fTextForm(RyString& strText) const
{
    strText = m_strText;
    return true;
}

int JnSvText::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    LONG lCount = 0;
    if (iLengthWidth() == 2) {
        int i;
        if (!fReadInt16(file, i)) return 0;
        // fReadInt16 extends the sign, so a stored count of 40000 arrives as -25536. The cast
        // brings back 40000.
        lCount = static_cast<uint16_t>(i);
    } else {
        int32_t l;
        if (!file.fReadInt(l)) return 0;
        lCount = l;
    }
    return fReadCountedText(file, lCount, iLengthWidth() == 2 ? 0xFFFF : 0x7FFFFFFF, m_strText);
}

int JnSvText::fSave(JnFileDesc& file)
{
    // The count includes the zero byte, so an empty text is stored as count 1 and one byte, and
    // the longest plain text has 65534 characters.
    LONG lCount = m_strText.GetLength() + 1;
    // A plain text too long for its length field fails rather than cut the stream.
    if (iLengthWidth() == 2) {
        if (lCount > 0xFFFF || !fWriteInt16(file, static_cast<int>(lCount))) return 0;
    } else if (!file.fWriteInt(lCount)) {
        return 0;
    }
    return file.fWrite(m_strText.c_str(), static_cast<int>(lCount));
}

JnStoreValue* JnSvLargeText::CreateSvInstance() const { return new JnSvLargeText; }

// ---- JnSvBlob ----

JnStoreValue* JnSvBlob::CreateSvInstance() const { return new JnSvBlob; }

int JnSvBlob::fSetFromValue(const JnStoreValue& other)
{
    const auto* pBlob = dynamic_cast<const JnSvBlob*>(&other);
    // Only another blob is accepted, as a text could supply a name but no content.
    if (!pBlob) return 0;
    m_strName = pBlob->m_strName;
    m_content = pBlob->m_content;
    m_fHasContent = pBlob->m_fHasContent;
    return 1;
}

int JnSvBlob::fCopyValue(void* pBuf) const
{
    if (!pBuf) return 0;
    std::memcpy(pBuf, m_strName.c_str(), static_cast<size_t>(m_strName.GetLength()) + 1);
    return 1;
}

int JnSvBlob::fSetValue(const char* pszText)
{
    if (pszText && std::strlen(pszText) > static_cast<size_t>(kBlobNameMax)) return 0;
    const RyString strOld = m_strName;
    m_strName = pszText;
    // The content belongs to the name, so setting the same name again keeps it.
    if (!(m_strName == strOld)) {
        m_content.clear();
        m_fHasContent = false;
    }
    return 1;
}

// Decides whether a name may be turned into a temporary file path; fSave and fLoad both ask it
// first. An empty name, or one with a dot or a path separator, gives false.
bool JnSvBlob::fNamesFile(const char* pszName)
{
    const size_t n = pszName ? std::strlen(pszName) : 0;
    if (n == 0) return false;
    const auto fAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    if (std::all_of(pszName, pszName + n, fAlnum)) return true;
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (n != 38 || pszName[0] != '{' || pszName[37] != '}') return false;
    for (size_t i = 1; i < 37; ++i) {
        // The dashes follow groups of 8, 4, 4 and 4 digits, counted after the opening brace: 1 + 8
        // is 9, then 14, 19 and 24.
        const bool fDash = i == 9 || i == 14 || i == 19 || i == 24;
        if (fDash ? pszName[i] != '-' : !std::isxdigit(static_cast<unsigned char>(pszName[i]))) return false;
    }
    return true;
}

bool JnSvBlob::fTextForm(RyString& strText) const
{
    strText = m_strName;
    return true;
}

int JnSvBlob::fSave(JnFileDesc& file)
{
    // An empty name is a single zero count with no size field after it, and fLoad stops at that
    // count in the same way.
    if (m_strName.IsEmpty()) return file.fWriteInt(0);
    if (!file.fWriteInt(m_strName.GetLength() + 1) || !file.fWrite(m_strName.c_str(), m_strName.GetLength() + 1))
        return 0;
    if (m_fHasContent) {
        const auto lSize = static_cast<LONG>(m_content.size());
        return file.fWriteInt(lSize) && (lSize == 0 || file.fWrite(m_content.data(), static_cast<int>(lSize)));
    }
    RyString strPath;
    JnFileDesc content;
    // When no file can be opened, the size is written as 0, so the name is still stored and the
    // stream stays readable.
    if (!fNamesFile(m_strName) || !RyGetGuidTempFileName(m_strName, strPath) || !content.fOpen(strPath, "rb"))
        return file.fWriteInt(0);
    LONG lSize = content.iGetLength();
    if (!file.fWriteInt(lSize)) return 0;
    return lSize == 0 || content.fFdCopy(file, lSize);
}

int JnSvBlob::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    m_content.clear();
    m_fHasContent = false;
    int32_t lCount;
    if (!file.fReadInt(lCount) || !fReadCountedText(file, lCount, kBlobNameMax + 1, m_strName)) return 0;
    if (lCount == 0) return 1;
    int32_t lSize;
    // The size is checked against the bytes left before the content buffer grows to it.
    if (!file.fReadInt(lSize) || lSize < 0 || lSize > file.iGetLength() - file.Where()) return 0;
    m_content.resize(static_cast<size_t>(lSize));
    if (lSize > 0 && !file.fRead(m_content.data(), static_cast<int>(lSize))) return 0;
    // Set for a size of 0 too, so that fSave writes the empty content back and does not look for a
    // temporary file.
    m_fHasContent = true;
    if (lSize == 0 || !fNamesFile(m_strName)) return 1;
    RyString strPath;
    JnFileDesc content;
    // A temporary file that cannot be made fails the load, even though the value already holds the
    // content.
    if (!RyGetGuidTempFileName(m_strName, strPath) || !content.fOpen(strPath, "wb")) return 0;
    return content.fWrite(m_content.data(), static_cast<int>(lSize)) && content.Close();
}
