// The value classes beyond integers, texts and blobs.
#include "panel/prop/jnsvalues.h"

#include "panel/prop/jnpropio.h"

#include "panel/main/jnembedobjstr.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"

#include "resources/ids/propvalues.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/rysysutil/rygdiutils.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Converts a panel's property values between three forms: the value in memory, the text a user
// sees or enters, and the record in a stored file. In each class fSetValue takes a text, fTextForm
// builds one, and fLoad and fSave must agree on field order and widths. Apart from rich text, the
// loaders here read into locals and assign the member last, so a failed load leaves the old value
// in place. Element ids and object references pass their surrogates through one mapping helper
// while loading. The factory at the end picks the class for a value type.
const char* const kSource = "Src\\Prop\\Prpvals2";

// The bytes left to read.
LONG lLeft(JnFileDesc& file) { return file.iGetLength() - file.Where(); }

// Copies the terminating zero too and is given no buffer size, so the caller must provide
// GetLength() + 1 bytes.
void CopyText(char* pszBuf, const RyString& str)
{
    std::memcpy(pszBuf, str.c_str(), static_cast<size_t>(str.GetLength()) + 1);
}

// Splits at the separator, keeping empty parts.
std::vector<RyString> Split(const char* pszText, char cSep)
{
    // The result has at least one part: "a++b" split at '+' gives "a", "" and "b", and a null or
    // empty text gives one empty part. Callers therefore have to skip empty parts themselves.
    std::vector<RyString> parts;
    const char* p = pszText ? pszText : "";
    for (;;) {
        const char* q = std::strchr(p, cSep);
        if (!q) {
            parts.emplace_back(p);
            return parts;
        }
        parts.emplace_back(p, static_cast<int>(q - p));
        p = q + 1;
    }
}

// Only the searched text is lowered, so pszPart must be passed in lower case.
bool fContainsNoCase(const char* pszText, const char* pszPart)
{
    RyString str(pszText ? pszText : "");
    str.MakeLower();
    return str.Find(pszPart) >= 0;
}

// Negative surrogates are shifted by the large property's shift, positive ones mapped
// through its alias table.
int fMapSurrogate(LONG& sur, JnLargeProperty* pProp)
{
    // Without a large property the surrogate is taken as it stands.
    if (!pProp) return 1;
    if (sur < 0) {
        // A shift of -1 means that there is none. With a shift of -100, surrogate -5 becomes -105.
        if (pProp->SurrogateShift() != -1) sur += pProp->SurrogateShift();
        return 1;
    }
    JnAliasTbl* pTable = pProp->pGetAliasTbl();
    // No alias table leaves the surrogate unchanged. A 0 from the table lookup makes the calling
    // fLoad fail.
    return !pTable || fReMaskSur(&sur, pTable);
}
} // namespace

// ---- JnSvPoint, JnSvSize ----

JnStoreValue* JnSvPoint::CreateSvInstance() const { return new JnSvPoint(m_eType); }
// Without this override the inherited method would make a JnSvPoint that merely carries the size
// type.
JnStoreValue* JnSvSize::CreateSvInstance() const { return new JnSvSize; }

int JnSvPoint::fSetValue(const char* pszText)
{
    // Starting from the current numbers lets a partial text change only what it names: "7"
    // replaces a, keeps b and returns 1.
    int a = m_value.a, b = m_value.b;
    int n = std::sscanf(pszText ? pszText : "", "%d,%d", &a, &b);
    m_value = {a, b};
    // sscanf returns a negative EOF for an empty text, which is reported as 0 numbers read.
    return n < 0 ? 0 : n;
}

bool JnSvPoint::fTextForm(RyString& strText) const
{
    strText.Format("%d,%d", m_value.a, m_value.b);
    return true;
}

int JnSvPoint::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    int a, b;
    if (!fReadInt16(file, a) || !fReadInt16(file, b)) return 0;
    m_value = {a, b};
    return 1;
}

int JnSvPoint::fSave(JnFileDesc& file) { return fWriteInt16(file, m_value.a) && fWriteInt16(file, m_value.b); }

// ---- JnSvColour ----

JnStoreValue* JnSvColour::CreateSvInstance() const { return new JnSvColour; }

// A system colour is shown as its index and name, any other colour as red, green and blue. A
// negative index marks a colour that is not a system colour.
bool JnSvColour::fTextForm(RyString& strText) const
{
    auto color = static_cast<COLORREF>(m_lValue);
    int iSys = RySysColorSupport::GetSysColorIndex(color);
    if (iSys >= 0)
        strText.Format("%d (%s)", iSys, RySysColorSupport::GetSysColorName(iSys));
    else
        strText.Format("%d,%d,%d", GetRValue(color), GetGValue(color), GetBValue(color));
    return true;
}

// The three-number form has to be tried first, because the single %d would also accept the start
// of "255,128,0". The system form that fTextForm writes, an index followed by a name in
// parentheses, stops the first scan at the missing comma and is then read by its index alone. Text
// without a leading number gives 0, which is black.
int JnSvColour::fSetValue(const char* pszText)
{
    const char* psz = pszText ? pszText : "";
    int r, g, b;
    // "255,128,0" gives 255 + 128 * 256 = 33023. The arithmetic is unsigned so that large inputs
    // wrap instead of overflowing a signed int.
    if (std::sscanf(psz, "%d,%d,%d", &r, &g, &b) == 3)
        m_lValue = static_cast<LONG>(static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                                     static_cast<uint32_t>(b) * 65536u);
    else if (std::sscanf(psz, "%d", &r) == 1)
        m_lValue = static_cast<LONG>(RySysColorSupport::MakeSysColor(r));
    else
        m_lValue = 0;
    return 1;
}

// ---- JnSvFont ----

namespace {
// Pairs a LOGFONT character set number with the marker that follows the face name in a font text,
// such as 161 with "(Greek)".
struct CharSetName {
    int iCharSet;
    const char* pszMarker;
};
// The order in which a text's marker is matched.
const CharSetName kCharSets[] = {
    {0, "(Ansi)"},       {1, "(Default)"},      {2, "(Symbol)"},    {128, "(ShiftJis)"},
    {129, "(Hangeul)"},  {134, "(GB2312)"},     {136, "(Chinese)"}, {255, "(OEM)"},
    {130, "(Johab)"},    {177, "(Hebrew)"},     {178, "(Arabic)"},  {161, "(Greek)"},
    {162, "(Turkish)"},  {163, "(Vietnamese)"}, {222, "(Thai)"},    {238, "(Central European)"},
    {204, "(Cyrillic)"}, {77, "(Mac)"},         {186, "(Baltic)"},
};

// A LOGFONT with every field 0.
LOGFONT ClearedFont()
{
    LOGFONT font;
    font.lfWeight = 0;
    font.lfCharSet = 0;
    font.lfPitchAndFamily = 0;
    return font;
}

// Returns null for set 0 as well as for a set outside the table. Set 0 has a table entry so that
// its marker can be parsed, but it is not printed.
const char* pszCharSetMarker(int iCharSet)
{
    for (const CharSetName& c : kCharSets)
        if (c.iCharSet == iCharSet && iCharSet != 0) return c.pszMarker;
    return nullptr;
}
} // namespace

JnSvFont::JnSvFont() : JnSvHeld(PVT_FONT, ClearedFont()) {}

JnStoreValue* JnSvFont::CreateSvInstance() const { return new JnSvFont; }

bool JnSvFont::fTextForm(RyString& strText) const
{
    // The bounded length keeps the read inside the array even when the face fills it without a
    // zero byte.
    RyString strFace(m_value.lfFaceName, static_cast<int>(strnlen(m_value.lfFaceName, LF_FACESIZE)));
    // A font without a face has an empty text, and fSetValue turns an empty text back into a
    // cleared font.
    if (strFace.IsEmpty()) {
        strText.Empty();
        return true;
    }
    // Only two weights survive the text form: anything from 700 up prints as bold, and parsing
    // gives back either 700 or 400.
    const char* pszStyle = m_value.lfWeight >= 700 ? (m_value.lfItalic ? "BoldItalic" : "Bold")
                                                   : (m_value.lfItalic ? "Italic" : "Regular");
    int iPoints = RyWindowGDIUtils::GetPointSizeFromLogUnits(m_value.lfHeight);
    if (m_value.lfCharSet == 0) {
        strText.Format("%s %d '%s'", pszStyle, iPoints, strFace.c_str());
    } else {
        const char* pszMarker = pszCharSetMarker(m_value.lfCharSet);
        RyString strMarker;
        if (pszMarker) strMarker.Format(" %s", pszMarker);
        // The spacing before the marker does not matter to fSetValue, which looks for the opening
        // parenthesis.
        strText.Format("%s %d '%s' %s", pszStyle, iPoints, strFace.c_str(), strMarker.c_str());
    }
    return true;
}

int JnSvFont::fSetValue(const char* pszText)
{
    // The reset comes before parsing, so a text that does not match leaves a cleared font rather
    // than the previous one, and the call still returns 1.
    m_value = ClearedFont();
    const char* psz = pszText ? pszText : "";
    char szStyle[64] = {};
    char szFace[LF_FACESIZE] = {};
    int iPoints = 0;
    // For "Bold 10 'Arial'" this reads the style, the points, skips the opening quote with %*1s,
    // and takes the face up to the closing quote. The skipped item is not counted, hence 3. The
    // widths 63 and 31 leave room for the zero byte in each buffer.
    if (std::sscanf(psz, "%63s%d%*1s%31[^']", szStyle, &iPoints, szFace) != 3) return 1;
    // The rest of the text from the first parenthesis on must equal a marker exactly, including
    // case. Otherwise the character set stays 0.
    if (const char* pszOpen = std::strchr(psz, '(')) {
        for (const CharSetName& c : kCharSets)
            if (std::strcmp(pszOpen, c.pszMarker) == 0) {
                m_value.lfCharSet = static_cast<BYTE>(c.iCharSet);
                break;
            }
    }
    // A negative lfHeight asks Windows for a character height rather than a cell height, which is
    // what a point size means.
    m_value.lfHeight = -RyWindowGDIUtils::GetLogicalUnitsFromPoints(iPoints);
    // Style words are searched as parts, so "BoldItalic" sets both the weight and the italic flag.
    m_value.lfWeight = fContainsNoCase(szStyle, "bold") ? 700 : 400;
    m_value.lfItalic = fContainsNoCase(szStyle, "italic") ? 1 : 0;
    // The buffer was zero-filled and the scan took at most 31 characters, so the copied face is
    // terminated.
    std::memcpy(m_value.lfFaceName, szFace, sizeof szFace);
    return 1;
}

int JnSvFont::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    // The 50 bytes are five 16-bit numbers (10), eight single bytes (8) and the face name (32).
    // fSave fills the same offsets, so the two must change together.
    uint8_t ab[kStoredSize];
    if (!file.fRead(ab, kStoredSize)) return 0;
    LOGFONT font = ClearedFont();
    font.lfHeight = RyGetLE16s(ab);
    font.lfWidth = RyGetLE16s(ab + 2);
    font.lfEscapement = RyGetLE16s(ab + 4);
    font.lfOrientation = RyGetLE16s(ab + 6);
    font.lfWeight = RyGetLE16s(ab + 8);
    font.lfItalic = ab[10];
    font.lfUnderline = ab[11];
    font.lfStrikeOut = ab[12];
    font.lfCharSet = ab[13];
    font.lfOutPrecision = ab[14];
    font.lfClipPrecision = ab[15];
    font.lfQuality = ab[16];
    font.lfPitchAndFamily = ab[17];
    // A face name without its zero byte keeps 31 characters.
    std::memcpy(font.lfFaceName, ab + 18, LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_value = font;
    return 1;
}

int JnSvFont::fSave(JnFileDesc& file)
{
    // Zero-filling matters for the face area: the bytes after a short name are written as zeros
    // rather than stack contents.
    uint8_t ab[kStoredSize] = {};
    // The cast keeps the low 16 bits, so a height of -13 is stored as 65523.
    RyPutLE16(ab, static_cast<uint16_t>(m_value.lfHeight));
    RyPutLE16(ab + 2, static_cast<uint16_t>(m_value.lfWidth));
    RyPutLE16(ab + 4, static_cast<uint16_t>(m_value.lfEscapement));
    RyPutLE16(ab + 6, static_cast<uint16_t>(m_value.lfOrientation));
    RyPutLE16(ab + 8, static_cast<uint16_t>(m_value.lfWeight));
    ab[10] = m_value.lfItalic;
    ab[11] = m_value.lfUnderline;
    ab[12] = m_value.lfStrikeOut;
    ab[13] = m_value.lfCharSet;
    ab[14] = m_value.lfOutPrecision;
    ab[15] = m_value.lfClipPrecision;
    ab[16] = m_value.lfQuality;
    ab[17] = m_value.lfPitchAndFamily;
    // At most 31 characters are copied, so the last byte of the record stays 0 as the terminator.
    std::memcpy(ab + 18, m_value.lfFaceName, strnlen(m_value.lfFaceName, LF_FACESIZE - 1));
    return file.fWrite(ab, kStoredSize);
}

// ---- JnSvPElemId ----

JnStoreValue* JnSvPElemId::CreateSvInstance() const { return new JnSvPElemId; }

bool JnSvPElemId::fTextForm(RyString& strText) const
{
    strText.Format("%d,%d,%d", m_value.iType, m_value.id.lGetValue(), m_value.id.lGetOffset());
    return true;
}

int JnSvPElemId::fSetValue(const char* pszText)
{
    // Numbers missing from the text keep their current values: "5" changes the type alone. Unlike
    // JnSvPoint, the call returns 1 however many were read.
    int iType = m_value.iType, iSur = m_value.id.lGetValue(), iOffset = m_value.id.lGetOffset();
    std::sscanf(pszText ? pszText : "", "%d,%d,%d", &iType, &iSur, &iOffset);
    m_value.iType = iType;
    m_value.id.Set(iSur, iOffset);
    return 1;
}

int JnSvPElemId::fLoad(JnFileDesc& file, JnLargeProperty* pProp)
{
    int iType;
    JnQualId id;
    if (!fReadInt16(file, iType) || !id.fLoad(file)) return 0;
    // The surrogate is mapped on a copy and put back into the local id, so a failed mapping leaves
    // the member untouched.
    LONG sur = id.lGetValue();
    if (!fMapSurrogate(sur, pProp)) return 0;
    id.SetSurrogate(sur);
    m_value.iType = iType;
    m_value.id = id;
    return 1;
}

int JnSvPElemId::fSave(JnFileDesc& file) { return fWriteInt16(file, m_value.iType) && m_value.id.fSave(file); }

// ---- JnSvLink ----

JnStoreValue* JnSvLink::CreateSvInstance() const { return new JnSvLink; }

int JnSvLink::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    int iCount;
    if (!fReadInt16(file, iCount)) return 0;
    // The count is taken as unsigned, so lists of 32768 to 65535 pairs, whose count reads as
    // negative, are still accepted.
    auto uCount = static_cast<uint16_t>(iCount);
    // Each pair takes 4 bytes, so a count of 3 needs 12 bytes left. Checking first avoids
    // allocating a list for a count the file cannot back.
    if (static_cast<LONG>(uCount) * 4 > lLeft(file)) return 0;
    List list(uCount);
    for (auto& pair : list) {
        int a, b;
        if (!fReadInt16(file, a) || !fReadInt16(file, b)) return 0;
        pair = {a, b};
    }
    m_value = std::move(list);
    return 1;
}

int JnSvLink::fSave(JnFileDesc& file)
{
    // The count is stored in 16 bits, so a longer list is refused before anything is written.
    if (m_value.size() > 0xFFFF || !fWriteInt16(file, static_cast<int>(m_value.size()))) return 0;
    for (const auto& pair : m_value)
        if (!fWriteInt16(file, pair.first) || !fWriteInt16(file, pair.second)) return 0;
    return 1;
}

// ---- JnSvJnObj ----

JnStoreValue* JnSvJnObj::CreateSvInstance() const { return new JnSvJnObj; }

bool JnSvJnObj::fTextForm(RyString& strText) const
{
    // Returning false lets fCopyStringValue and iGetTextLength put the "no object" text in place
    // of a name.
    if (!m_value) return false;
    char szName[JnObj::kNameBufLen] = {};
    strText = m_value->pszGetFullName(szName, sizeof szName);
    return true;
}

// A non-null buffer is filled in either case; the 0 only tells the caller that the text is the
// placeholder and not an object's name.
int JnSvJnObj::fCopyStringValue(char* pszBuf) const
{
    if (!pszBuf) return 0;
    RyString strText;
    if (fTextForm(strText)) {
        CopyText(pszBuf, strText);
        return 1;
    }
    CopyText(pszBuf, RyString(pszJnGetResStr(kTxtNoObject)));
    return 0;
}

// Must measure exactly the text that fCopyStringValue copies, since that method cannot check the
// buffer. The terminating zero is not counted.
int JnSvJnObj::iGetTextLength() const
{
    RyString strText;
    if (fTextForm(strText)) return strText.GetLength();
    return static_cast<int>(std::strlen(pszJnGetResStr(kTxtNoObject)));
}

int JnSvJnObj::fSetValue(const char* pszText)
{
    // The parser's result replaces the old object even when it is null, and the call reports
    // success either way.
    m_value = pobjParseObjectReference(pszText);
    return 1;
}

int JnSvJnObj::fLoad(JnFileDesc& file, JnLargeProperty* pProp)
{
    int iType;
    int32_t lSur;
    if (!fReadInt16(file, iType) || !file.fReadInt(lSur)) return 0;
    // What an empty value stores.
    if (iType == 0 && lSur == 0) {
        m_value = nullptr;
        return 1;
    }
    LONG sur = lSur;
    // Mapping has to come before the lookup, because FindStoredObject is asked for the surrogate
    // as it applies after mapping.
    if (!fMapSurrogate(sur, pProp)) return 0;
    JnMetaData* pMeta = JnAppMetaData();
    JnObjType* pType = pMeta ? pMeta->pkGetType(static_cast<uint16_t>(iType)) : nullptr;
    // The type found is accepted only if it carries the id that was asked for. The cast to 16 bits
    // undoes the sign of ids above 32767.
    if (!pType || pType->iGetId() != static_cast<uint16_t>(iType)) return 0;
    JnObj* pObj = pType->FindStoredObject(sur);
    // An object that is not found fails the load instead of emptying the value, so a caller can
    // tell it from a stored empty reference.
    if (!pObj) return 0;
    m_value = pObj;
    return 1;
}

int JnSvJnObj::fSave(JnFileDesc& file)
{
    // Type 0 with surrogate 0 is the pair that fLoad reads back as an empty value.
    if (!m_value) return fWriteInt16(file, 0) && file.fWriteInt(0);
    m_value->Reference();
    JnObjType* pType = m_value->pkGetObjType();
    return fWriteInt16(file, pType ? pType->iGetId() : 0) && file.fWriteInt(m_value->surGetSurrogate());
}

int JnSvJnObj::fSaveAsText(JnFileDesc& file)
{
    // An empty reference writes nothing and counts as success.
    if (!m_value) return 1;
    JnObjType* pType = m_value->pkGetObjType();
    // The surrogate is printed as unsigned hexadecimal: 255 appears as ff. A negative result from
    // fPrintf is a failure.
    return file.fPrintf("\"%s:%x\" ", pType ? pType->IDName() : "",
                        static_cast<unsigned>(m_value->surGetSurrogate())) >= 0;
}

// ---- JnSvEnum, JnSvKeyCode ----

JnStoreValue* JnSvEnum::CreateSvInstance() const { return new JnSvEnum(m_pList, m_eType); }
// The new value shares the list pointer, so the list must outlive both values.
JnStoreValue* JnSvKeyCode::CreateSvInstance() const { return new JnSvKeyCode(m_pList); }

// When several entries have the same number, the first one with a text wins. Entries without a
// text are passed over, so callers can use pszText unchecked.
const JnEnumEntry* JnSvEnum::pkFindNumber(LONG lNumber) const
{
    if (!m_pList) return nullptr;
    for (const JnEnumEntry& e : *m_pList) {
        if (e.lNumber != lNumber) continue;
        RY_ASSERT(e.pszText, continue);
        return &e;
    }
    return nullptr;
}

const JnEnumEntry* JnSvEnum::pkFindText(const char* pszText) const
{
    if (!m_pList || !pszText) return nullptr;
    for (const JnEnumEntry& e : *m_pList) {
        RY_ASSERT(e.pszText, continue);
        if (RyStrCmpI(e.pszText, pszText) == 0) return &e;
    }
    return nullptr;
}

bool JnSvEnum::fTextForm(RyString& strText) const
{
    const JnEnumEntry* p = pkFindNumber(m_lValue);
    if (!p) return false;
    strText = p->pszText;
    return true;
}

// An unknown text returns 0 and keeps the current number.
int JnSvEnum::fSetValue(const char* pszText)
{
    const JnEnumEntry* p = pkFindText(pszText);
    if (!p) return 0;
    m_lValue = p->lNumber;
    return 1;
}

bool JnSvKeyCode::fTextForm(RyString& strText) const
{
    // The modifier bits are removed before the lookup, since the list names bare keys. 0x4041
    // looks up 0x41 and puts "Shift+" in front of its name.
    const JnEnumEntry* p = pkFindNumber(m_lValue & ~(JN_KEY_SHIFT | JN_KEY_CTRL));
    if (!p) return false;
    strText.Empty();
    if (m_lValue & JN_KEY_SHIFT) strText += "Shift+";
    if (m_lValue & JN_KEY_CTRL) strText += "Ctrl+";
    strText += p->pszText;
    return true;
}

int JnSvKeyCode::fSetValue(const char* pszText)
{
    // The old value is dropped at once, because the modifiers are collected directly in m_lValue.
    // After a return of 0 it holds just the modifiers that were found.
    m_lValue = 0;
    RyString strKey;
    bool fKey = false;
    // Modifiers may come in any order and case. If several parts are not modifiers, the last one
    // is taken as the key.
    for (const RyString& part : Split(pszText, '+')) {
        if (part.CompareNoCase("shift") == 0)
            m_lValue |= JN_KEY_SHIFT;
        else if (part.CompareNoCase("ctrl") == 0)
            m_lValue |= JN_KEY_CTRL;
        else if (!part.IsEmpty()) {
            strKey = part;
            fKey = true;
        }
    }
    if (!fKey) return 0;
    const JnEnumEntry* p = pkFindText(strKey.c_str());
    if (!p) return 0;
    // With Shift and Ctrl set, a key numbered 0x41 gives 0xC041. Adding works like setting bits
    // only while the list's numbers leave 0x4000 and 0x8000 clear.
    m_lValue += p->lNumber;
    return 1;
}

// ---- JnSvRichText ----

JnStoreValue* JnSvRichText::CreateSvInstance() const { return new JnSvRichText; }

int JnSvRichText::fSetFromValue(const JnStoreValue& other)
{
    const auto* p = dynamic_cast<const JnSvRichText*>(&other);
    if (!p) return JnSvText::fSetFromValue(other);
    // The cached display text and its stamp must be copied together, otherwise the stamp would
    // vouch for the wrong text.
    m_strText = p->m_strText;
    m_strDisplay = p->m_strDisplay;
    m_iStamp = p->m_iStamp;
    return 1;
}

void JnSvRichText::SetStored(const RyString& strStored)
{
    m_strText = strStored;
    // A negative stamp makes the next GetDisplay rebuild the display form.
    m_iStamp = -1;
}

namespace {
int32_t iModelChangeCount()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without a local model the count is a constant 0, so a display form made then stays valid
    // until a model appears with another count.
    return pMdl ? pMdl->ChangeCount() : 0;
}
} // namespace

const RyString& JnSvRichText::GetDisplay() const
{
    int32_t iNow = iModelChangeCount();
    // The sign is tested as well, so a dropped cache is rebuilt even if the change count itself
    // were -1. This const method may thus replace m_strDisplay, and a reference returned earlier
    // then shows the new text.
    if (m_iStamp != iNow || m_iStamp < 0) {
        JnEmbedObjStr str;
        str.SetWithStored(m_strText.c_str(), nullptr, 0);
        m_strDisplay = str.GetDisplay();
        m_iStamp = iNow;
    }
    return m_strDisplay;
}

int JnSvRichText::iGetTextLength() const
{
    int iDisplay = GetDisplay().GetLength();
    return iDisplay > m_strText.GetLength() ? iDisplay : m_strText.GetLength();
}

bool JnSvRichText::fTextForm(RyString& strText) const
{
    strText = GetDisplay();
    return true;
}

int JnSvRichText::fSetValue(const char* pszText)
{
    JnEmbedObjStr str;
    str.SetWithEmbedded(pszText ? pszText : "");
    // One parse yields both forms. Stamping them with the current count spares GetDisplay a second
    // parse until the model changes.
    m_strText = str.GetStored();
    m_strDisplay = str.GetDisplay();
    m_iStamp = iModelChangeCount();
    return 1;
}

int JnSvRichText::fLoad(JnFileDesc& file, JnLargeProperty* pProp)
{
    if (!JnSvText::fLoad(file, pProp)) return 0;
    JnEmbedObjStr str;
    // The loaded text is parsed again with the large property, and the parser's stored form
    // replaces the text as read, so both forms come from the same parse.
    str.SetWithStored(m_strText.c_str(), pProp, 1);
    m_strText = str.GetStored();
    m_strDisplay = str.GetDisplay();
    m_iStamp = iModelChangeCount();
    return 1;
}

// ---- JnSvJnVerb ----

JnStoreValue* JnSvJnVerb::CreateSvInstance() const { return new JnSvJnVerb; }

bool JnSvJnVerb::fTextForm(RyString& strText) const
{
    if (!m_value) return false;
    // Display and input use different bases: the verb with id 31 is shown as "1f" but entered in
    // fSetValue as "31".
    strText.Format("%x", static_cast<unsigned>(m_value->iGetId()));
    return true;
}

int JnSvJnVerb::fCopyStringValue(char* pszBuf) const
{
    if (!pszBuf) return 0;
    RyString strText;
    if (fTextForm(strText)) {
        CopyText(pszBuf, strText);
        return 1;
    }
    CopyText(pszBuf, RyString(pszJnGetResStr(kTxtNoVerb)));
    return 0;
}

// Has to match the text chosen in fCopyStringValue, placeholder included, because callers size the
// buffer with it.
int JnSvJnVerb::iGetTextLength() const
{
    RyString strText;
    if (fTextForm(strText)) return strText.GetLength();
    return static_cast<int>(std::strlen(pszJnGetResStr(kTxtNoVerb)));
}

namespace {
JnVerb* pkFindVerb(LONG lId)
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? pMeta->Verbs().Find(lId) : nullptr;
}
} // namespace

int JnSvJnVerb::fSetValue(const char* pszText)
{
    // Text without a leading number is looked up as id 0. A null result clears the verb here,
    // whereas fLoad refuses it and keeps the old one.
    m_value = pkFindVerb(static_cast<LONG>(std::atol(pszText ? pszText : "")));
    return 1;
}

int JnSvJnVerb::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    int32_t lId;
    if (!file.fReadInt(lId)) return 0;
    // What an empty value stores.
    if (lId == 0) {
        m_value = nullptr;
        return 1;
    }
    JnVerb* pVerb = pkFindVerb(lId);
    if (!pVerb) return 0;
    m_value = pVerb;
    return 1;
}

// An empty value is stored as id 0, which fLoad turns back into null without a lookup.
int JnSvJnVerb::fSave(JnFileDesc& file) { return file.fWriteInt(m_value ? m_value->iGetId() : 0); }

// ---- JnSvJnEnv ----

JnSvJnEnv::JnSvJnEnv() : JnSvHeld(PVT_ENV, JnEnv::Target(JNENV_ALL, -1)) {}

JnStoreValue* JnSvJnEnv::CreateSvInstance() const { return new JnSvJnEnv; }

bool JnSvJnEnv::fTextForm(RyString& strText) const
{
    strText.Format("%d,%d,%d", m_value.surLevel, m_value.surLanguage, m_value.surVariant);
    return true;
}

int JnSvJnEnv::fSetValue(const char* pszText)
{
    // Numbers left out keep their current values: "3,4" replaces level and language, keeps the
    // variant and returns 2.
    int a = m_value.surLevel, b = m_value.surLanguage, c = m_value.surVariant;
    int n = std::sscanf(pszText ? pszText : "", "%d,%d,%d", &a, &b, &c);
    m_value.surLevel = a;
    m_value.surLanguage = b;
    m_value.surVariant = c;
    return n < 0 ? 0 : n;
}

int JnSvJnEnv::fLoad(JnFileDesc& file, JnLargeProperty* pProp)
{
    // Loading into a copy keeps a read that fails halfway from leaving a mixed scope in the
    // member.
    JnEnv env = m_value;
    if (!env.fLoad(file, pProp)) return 0;
    m_value = env;
    return 1;
}

int JnSvJnEnv::fSave(JnFileDesc& file) { return m_value.fSave(file); }

// ---- JnSvCt, JnSvArrayInt ----

JnStoreValue* JnSvCt::CreateSvInstance() const { return new JnSvCt(m_eType); }
JnStoreValue* JnSvArrayInt::CreateSvInstance() const { return new JnSvArrayInt; }

bool JnSvCt::fTextForm(RyString& strText) const
{
    strText.Empty();
    RyString strNumber;
    for (size_t i = 0; i < m_value.size(); ++i) {
        strNumber.Format(i ? ",%d" : "%d", m_value[i]);
        strText += strNumber;
    }
    return true;
}

// Empty parts add no entry, so "1,,3" gives the two numbers 1 and 3. A part that is not a number
// becomes 0, as atoi returns.
int JnSvCt::fSetValue(const char* pszText)
{
    m_value.clear();
    for (const RyString& part : Split(pszText, ','))
        if (!part.IsEmpty()) m_value.push_back(static_cast<LONG>(std::atoi(part.c_str())));
    return 1;
}

int JnSvArrayInt::fSetValue(const char* pszText)
{
    m_value.clear();
    // This test is needed because Split returns one empty part for an empty text, which would
    // otherwise make an array holding a single 0.
    if (!pszText || !*pszText) return 1;
    std::vector<RyString> parts = Split(pszText, ',');
    // Empty parts are skipped: the later entries move up and the last stay 0.
    m_value.assign(parts.size(), 0);
    // For "1,,3" the array has three entries and ends up as 1, 3, 0, where JnSvCt would hold only
    // two.
    size_t i = 0;
    for (const RyString& part : parts)
        if (!part.IsEmpty()) m_value[i++] = static_cast<LONG>(std::atoi(part.c_str()));
    return 1;
}

int JnSvCt::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    int iCount;
    if (!fReadInt16(file, iCount)) return 0;
    auto uCount = static_cast<uint16_t>(iCount);
    // The entry width is virtual: 2 bytes for element types, 4 for integer arrays. The largest
    // product, 65535 * 4, still fits a LONG.
    if (static_cast<LONG>(uCount) * iEntryWidth() > lLeft(file)) return 0;
    List list(uCount);
    for (LONG& l : list) {
        if (iEntryWidth() == 2) {
            int i;
            if (!fReadInt16(file, i)) return 0;
            l = i;
        } else {
            int32_t i;
            if (!file.fReadInt(i)) return 0;
            l = i;
        }
    }
    m_value = std::move(list);
    return 1;
}

int JnSvCt::fSave(JnFileDesc& file)
{
    if (m_value.size() > 0xFFFF || !fWriteInt16(file, static_cast<int>(m_value.size()))) return 0;
    // The width must be the one fLoad uses, since the record holds only a count and no mark of its
    // entry size.
    for (LONG l : m_value)
        if (!(iEntryWidth() == 2 ? fWriteInt16(file, l) : file.fWriteInt(l))) return 0;
    return 1;
}

// ---- JnSvNptCtrls, JnSvDspAttr ----

namespace {
// The position of a code is the index of its word, so reordering this table would change the
// meaning of stored values.
const char* const kInputCodes[] = {"AB", "LC", "ER", "FE", "ME", "MF", "RB", "RZ", "VN", "VNE"};
// These codes name words 1 to 5; word 0 has no code.
const char* const kDisplayCodes[] = {"RI", "HI", "UL", "CS", "BL"};
} // namespace

JnStoreValue* JnSvNptCtrls::CreateSvInstance() const { return new JnSvNptCtrls; }
JnStoreValue* JnSvDspAttr::CreateSvInstance() const { return new JnSvDspAttr; }

// The count must equal the length of the table, because callers index both the codes and the words
// with it.
const char* const* JnSvNptCtrls::ppszCodes(int& iCount, int& iFirst) const
{
    iCount = 10;
    iFirst = 0;
    return kInputCodes;
}

const char* const* JnSvDspAttr::ppszCodes(int& iCount, int& iFirst) const
{
    iCount = 5;
    iFirst = 1;
    return kDisplayCodes;
}

int JnSvNptCtrls::fSetFromValue(const JnStoreValue& other)
{
    const auto* p = dynamic_cast<const JnSvNptCtrls*>(&other);
    // The cast alone would let display attributes through, as JnSvDspAttr derives from this class,
    // so the value types are compared too.
    if (!p || p->m_eType != m_eType) return 0;
    std::memcpy(m_alWords, p->m_alWords, sizeof m_alWords);
    return 1;
}

int JnSvNptCtrls::fCopyValue(void* pBuf) const
{
    if (!pBuf) return 0;
    int iCount, iFirst;
    ppszCodes(iCount, iFirst);
    // Only the words that have codes are copied: the buffer needs room for ten LONGs for input
    // controls, or five, taken from word 1 on, for display attributes.
    std::memcpy(pBuf, m_alWords + iFirst, sizeof(LONG) * static_cast<size_t>(iCount));
    return 1;
}

bool JnSvNptCtrls::fTextForm(RyString& strText) const
{
    int iCount, iFirst;
    const char* const* ppsz = ppszCodes(iCount, iFirst);
    strText.Empty();
    for (int i = 0; i < iCount; ++i) {
        // Any non-zero word counts as switched on. Display attributes with words 1 and 3 set give
        // "RI,UL".
        if (!m_alWords[iFirst + i]) continue;
        if (!strText.IsEmpty()) strText += ",";
        strText += ppsz[i];
    }
    return true;
}

// Codes are found anywhere in the text, whatever the separator or case. Words whose code is absent
// keep their value, so this call switches controls on but never off.
int JnSvNptCtrls::fSetValue(const char* pszText)
{
    RyString str(pszText ? pszText : "");
    str.MakeUpper();
    for (int i = 0; i < 10; ++i)
        if (str.Find(kInputCodes[i]) >= 0) m_alWords[i] = 1;
    return 1;
}

int JnSvDspAttr::fSetValue(const char* pszText)
{
    RyString str(pszText ? pszText : "");
    str.MakeUpper();
    // Each of the five words is written as 0 or 1, so unlike the input controls an attribute
    // missing from the text is switched off. Word 0 and words 6 to 9 are left alone.
    for (int i = 0; i < 5; ++i) m_alWords[1 + i] = str.Find(kDisplayCodes[i]) >= 0 ? 1 : 0;
    return 1;
}

int JnSvNptCtrls::fLoad(JnFileDesc& file, JnLargeProperty*)
{
    // All ten words are read, also those without a code, at 2 or 4 bytes each depending on the
    // class. The member is overwritten only once the last one has arrived.
    LONG al[kWords];
    for (LONG& l : al) {
        if (iWordWidth() == 2) {
            int i;
            if (!fReadInt16(file, i)) return 0;
            l = i;
        } else {
            int32_t i;
            if (!file.fReadInt(i)) return 0;
            l = i;
        }
    }
    std::memcpy(m_alWords, al, sizeof al);
    return 1;
}

int JnSvNptCtrls::fSave(JnFileDesc& file)
{
    for (LONG l : m_alWords)
        if (!(iWordWidth() == 2 ? fWriteInt16(file, l) : file.fWriteInt(l))) return 0;
    return 1;
}

// ---- The factory ----

JnStoreValue* pkCreateStoreValue(PropValueType eType, const JnEnumList* pList)
{
    // The caller receives a new object to delete, or null for a type not listed here. The list is
    // used only by enumerations and key codes and is kept by pointer, so it must outlive the
    // value.
    switch (eType) {
    case PVT_INTEGER:
    case PVT_XCOORD:
    // Integers and single coordinates share the plain base class and differ only in the type they
    // carry.
    case PVT_YCOORD: return new JnStoreValue(eType);
    case PVT_POINT: return new JnSvPoint;
    case PVT_SIZE: return new JnSvSize;
    case PVT_COLOUR: return new JnSvColour;
    case PVT_TEXT: return new JnSvText;
    case PVT_FONT: return new JnSvFont;
    case PVT_ELEMID: return new JnSvPElemId;
    case PVT_LINK: return new JnSvLink;
    case PVT_OBJECT: return new JnSvJnObj;
    case PVT_ENUM: return new JnSvEnum(pList);
    case PVT_RICHTEXT: return new JnSvRichText;
    case PVT_VERB: return new JnSvJnVerb;
    case PVT_ENV: return new JnSvJnEnv;
    case PVT_ELEMTYPES: return new JnSvCt;
    case PVT_KEYCODE: return new JnSvKeyCode(pList);
    case PVT_ARRAYINT: return new JnSvArrayInt;
    case PVT_NPTCTRLS: return new JnSvNptCtrls;
    case PVT_DSPATTR: return new JnSvDspAttr;
    case PVT_BLOB: return new JnSvBlob;
    case PVT_LARGETEXT: return new JnSvLargeText;
    default: return nullptr;
    }
}
