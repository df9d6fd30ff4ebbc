// Texts with embedded object references.
#include "panel/main/jnembedobjstr.h"

#include "panel/data/jnpnlobjstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rycp1252.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
const char* const kTextTooLong = "Error : Text too Long";
const char* const kNotFound = "Error : object not found";

// The local model's own group model, -1 without a model.
int iOwnGrpMdl()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl ? pMdl->iGetGrpMdlId() : -1;
}

// Without a local model the own id is -1, so an object with another id counts as a library object
// here; ModelNameOf tests the model first and still gives an empty name.
bool fIsLibraryObj(JnObj* pObj) { return pObj && pObj->iGetGrpMdlId() != iOwnGrpMdl(); }

RyString ModelNameOf(JnObj* pObj)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !fIsLibraryObj(pObj)) return RyString();
    const char* psz = pMdl->GetModelName(pObj->iGetGrpMdlId());
    return RyString(psz ? psz : "");
}

// Refreshes surrogate, model name and object name together, so the three describe one object. The
// type fields are left alone; a caller that changes the object's type sets pType itself.
void TakeObject(JnObjFullName& ref, JnObj* pObj)
{
    ref.sur = pObj->surGetSurrogate();
    ref.strModel = ModelNameOf(pObj);
    // Zeroing first keeps the tail of a longer earlier name out of the buffer when a reference is
    // mapped to another object.
    std::memset(ref.szName, 0, sizeof ref.szName);
    pObj->pszName(ref.szName, 0, nullptr, sizeof ref.szName);
}

// References keep type and surrogate, not an object pointer, so each use looks the object up again
// and must expect null. A null type counts as not found.
JnObj* pobjFindRef(const JnObjFullName& ref) { return ref.pType ? ref.pType->FindStoredObject(ref.sur) : nullptr; }

// The object a name means, found by its simple name through the name index.
JnObj* pobjResolveObjectReference(const RyString& strType, const RyString& strModel, const RyString& strName)
{
    JnObjType* pType = pkFindObjTypeByName(strType.c_str());
    if (!pType || strName.IsEmpty()) return nullptr;
    // Attributes, and qualifiers written with a dot, go through the general name resolver with the
    // model name put back in front. The other types use the simple-name index below.
    bool fQualifiedName = pType == pk_TYPE_Attribute || (pType == pk_TYPE_Qualifier && strName.Find('.') >= 0);
    if (fQualifiedName) {
        RyString strText = strModel.IsEmpty() ? strName : strModel + "/" + strName;
        // The resolver gets a writable copy; the + 1 takes the terminator along.
        std::vector<char> buf(strText.c_str(), strText.c_str() + strText.GetLength() + 1);
        JnContainer<JnObjType> types;
        types.AddToTail(pType);
        JnContainer<JnObj> found;
        pobjJNResolveObjName(found, buf.data(), types, nullptr, 0, 0, 0);
        return found.PeekHead();
    }
    // The index is asked for the part after the last dot: "A.B.C" is looked up as "C". The
    // candidates are then compared by full name, which drops a "C" that belongs to another parent.
    const char* pszDot = std::strrchr(strName.c_str(), '.');
    RyString strSimple(pszDot ? pszDot + 1 : strName.c_str());
    JnContainer<JnObj> found;
    JnObj::MapLookupByName(strSimple.c_str(), found);
    JnObj* pLibrary = nullptr;
    char szFull[JnObj::kNameBufLen];
    for (JnObj* pObj : found) {
        if (pObj->pkGetObjType() != pType || !pObj->fIsStored()) continue;
        if (!strModel.IsEmpty() && (!fIsLibraryObj(pObj) || ModelNameOf(pObj).CompareNoCase(strModel.c_str()) != 0))
            continue;
        szFull[0] = '\0';
        pObj->pszName(szFull, 0, nullptr, sizeof szFull);
        if (RyStrCmpI(szFull, strName.c_str()) != 0) continue;
        // With a model name given, the first match is final. Without one, a local object wins at
        // once, while a library object is only remembered, since a local one may still follow in
        // the list. With matches in two libraries and none local, the later one is returned.
        if (!strModel.IsEmpty() || !fIsLibraryObj(pObj)) return pObj;
        pLibrary = pObj;
    }
    return pLibrary;
}

} // namespace

// ---- Free functions ----

JnObjType* pkFindObjTypeByName(const char* pszName)
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pszName || !pMeta) return nullptr;
    for (JnObjType* pType : pMeta->rkTypes())
        if (RyStrCmpI(pType->IDName(), pszName) == 0 || RyStrCmpI(pType->pszGetName(), pszName) == 0) return pType;
    return nullptr;
}

LONG lShiftSurrogate(LONG sur, JnLargeProperty* pProp)
{
    // A shift of -1 means that there is none. With a shift of -100, surrogate -5 becomes -105,
    // while 5 stays 5.
    if (sur >= 0 || !pProp || pProp->SurrogateShift() == -1) return sur;
    return sur + pProp->SurrogateShift();
}

// Writes the form that iParseEmbeddedReference reads back, so the separators here and there must
// stay the same.
void GetObjEmbeddedRef(JnObj* pObj, RyString& strOut)
{
    strOut.Empty();
    if (!pObj || !pObj->pkGetObjType()) return;
    char szName[JnObj::kNameBufLen] = {};
    pObj->pszName(szName, 0, nullptr, sizeof szName);
    RyString strModel = ModelNameOf(pObj);
    strOut = "<";
    strOut += pObj->pkGetObjType()->IDName();
    strOut += ":";
    if (!strModel.IsEmpty()) {
        strOut += strModel;
        strOut += "/";
    }
    strOut += szName;
    strOut += ">";
}

JnObj* pobjParseObjectReference(const char* pszText)
{
    if (!pszText) return nullptr;
    // The first colon ends the type and the first slash after it ends the model: "ABC:Lib/X.Y"
    // gives "ABC", "Lib" and "X.Y". Unlike the bracketed form, blanks are not skipped here.
    const char* pColon = std::strchr(pszText, ':');
    if (!pColon) return nullptr;
    RyString strType(pszText, static_cast<int>(pColon - pszText));
    RyString strRest(pColon + 1);
    RyString strModel;
    int iSlash = strRest.Find('/');
    if (iSlash >= 0) {
        strModel = strRest.Left(iSlash);
        strRest = strRest.Mid(iSlash + 1);
    }
    return pobjResolveObjectReference(strType, strModel, strRest);
}

// The returned pointer points into strOut, so it holds only while the caller keeps that string
// alive and unchanged.
const char* pszGetObjDisplayName(JnObj* pObj, RyString& strOut)
{
    strOut.Empty();
    if (!pObj || !pObj->fIsStored()) return nullptr;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType && pType == pk_TYPE_Label) {
        // The loaded buffer is owned here and freed at the end of the block, hence the copy into
        // strOut. A label with no text goes on to the name object below.
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_LABEL, 0));
        if (pText && *pText.get()) {
            strOut = pText.get();
            return strOut.c_str();
        }
    }
    JnObj* pShown = nullptr;
    if (pType && (pType == pk_TYPE_Field || pType == pk_TYPE_Value || pType == pk_TYPE_Label)) {
        pShown = JnPnlObjStore::pkGetPnlObjStore()->pobjGetNameObject(pObj);
    } else {
        struct NameVerb {
            JnObjType* pType;
            JnVerb* pVerb;
        };
        const NameVerb aVerbs[] = {
            {pk_TYPE_Attribute, pk_VERB_AtrNameNme}, {pk_TYPE_Entity, pk_VERB_EntNameNme},
            {pk_TYPE_Message, pk_VERB_MsgNameNme},   {pk_TYPE_Panel, pk_VERB_PnlNameNme},
            {pk_TYPE_Page, pk_VERB_PgeNameNme},      {pk_TYPE_Qualifier, pk_VERB_QlfNameNme},
            {pk_TYPE_Function, pk_VERB_FncNameNme},  {pk_TYPE_Topic, pk_VERB_TpcNameNme},
            {pk_TYPE_State, pk_VERB_SteNameNme},     {pk_TYPE_Report, pk_VERB_RptNameNme},
        };
        // The test of pType keeps an object without a type from matching a row whose type pointer
        // is null. A matching row ends the search even when no name object is found; the object's
        // own name is then used.
        for (const NameVerb& nv : aVerbs)
            if (pType && nv.pType == pType && nv.pVerb) {
                RyQueryStoreClient queries;
                if (JnQrySto* pStore = queries.GetQueryStore()) pShown = GetTargetObject(pStore, pObj, nv.pVerb);
                break;
            }
    }
    if (!pShown) pShown = pObj;
    char szName[JnObj::kNameBufLen] = {};
    // The type of the object whose name is shown decides, not that of pObj: an attribute keeps its
    // scope in the name, a separate name object loses it.
    DWORD dwFlags = pShown->pkGetObjType() == pk_TYPE_Attribute ? 0u : static_cast<DWORD>(JN_NAME_NO_SCOPE);
    pShown->pszName(szName, dwFlags, nullptr, sizeof szName);
    strOut = szName;
    return strOut.c_str();
}

// ---- JnEmbedObjStr ----

JnEmbedObjStr::JnEmbedObjStr(const char* pszEmbedded)
{
    // The slots must be null before the text is set, because SetWithEmbedded starts with Flush,
    // which deletes whatever the slots hold.
    Init();
    SetWithEmbedded(pszEmbedded);
}

void JnEmbedObjStr::Init()
{
    for (auto& p : m_apRefs) p = nullptr;
    std::memset(m_szText, 0, sizeof m_szText);
    m_iLength = 0;
}

// The slots own their references. Setting them to null after the delete lets the object be filled
// again, and lets the destructor run Flush once more without a second delete.
void JnEmbedObjStr::Flush()
{
    for (auto& p : m_apRefs) {
        delete p;
        p = nullptr;
    }
    std::memset(m_szText, 0, sizeof m_szText);
    m_iLength = 0;
}

int JnEmbedObjStr::iGetRefCount() const
{
    // Slots are filled from the front without gaps, so the first null ends the count; the loops
    // over references below stop there for the same reason.
    int n = 0;
    while (n < kMaxRefs && m_apRefs[n]) ++n;
    return n;
}

bool JnEmbedObjStr::fAppend(char c)
{
    // At most indexes 0 to 253 of the 256 bytes are written, and the buffer was zeroed before, so
    // the text stays terminated without writing a terminator.
    if (m_iLength >= kMaxText) return false;
    m_szText[m_iLength++] = c;
    return true;
}

namespace {
// At most the first 255 characters.
RyString CutText(const char* pszText)
{
    return RyString(pszText, static_cast<int>(strnlen(pszText, JnEmbedObjStr::kMaxForm)));
}
} // namespace

void JnEmbedObjStr::SetWithEmbedded(const char* pszText)
{
    // The old content goes before the new text is read, so pszText must not point into this
    // object's own internal text.
    Flush();
    if (!pszText) return;
    fEmbedded2Intern(CutText(pszText).c_str());
}

void JnEmbedObjStr::SetWithStored(const char* pszText, JnLargeProperty* pProp, int fRemap)
{
    Flush();
    if (!pszText || !*pszText) return;
    Stored2Intern(CutText(pszText).c_str(), pProp, fRemap);
}

// The count returned covers the closing mark but not the opening one. For "ABC:1F" and its closing
// mark it is 7, and the caller moves on by 8.
int JnEmbedObjStr::iParseStoredReference(const char* psz, JnObjFullName& ref, JnLargeProperty* pProp, int fRemap) const
{
    // psz follows the opening mark: type, ":", hexadecimal surrogate, closing mark.
    const char* pEnd = static_cast<const char*>(std::memchr(psz, kRefMark, strnlen(psz, 256)));
    if (!pEnd) return 0;
    const char* pColon = static_cast<const char*>(std::memchr(psz, ':', static_cast<size_t>(pEnd - psz)));
    if (!pColon || pColon == psz || pColon + 1 == pEnd) return 0;
    ref.strType = RyString(psz, static_cast<int>(pColon - psz));
    ref.strModel.Empty();
    std::memset(ref.szName, 0, sizeof ref.szName);
    RyString strHex(pColon + 1, static_cast<int>(pEnd - pColon - 1));
    char* pStop = nullptr;
    unsigned long ulSur = std::strtoul(strHex.c_str(), &pStop, 16);
    // The number must be hexadecimal to its end: "1G" stops at the G and makes the reference
    // malformed.
    if (!pStop || *pStop) return 0;
    // The way through 32 bits brings negative surrogates back: "fffffffb" becomes -5, just as the
    // stored form writes it.
    auto sur = static_cast<LONG>(static_cast<uint32_t>(ulSur));
    ref.pType = pkFindObjTypeByName(ref.strType.c_str());
    if (sur < 0) {
        sur = lShiftSurrogate(sur, pProp);
    } else if (fRemap && pProp && pProp->pGetAliasTbl()) {
        LONG mapped = sur;
        if (fReMaskSur(&mapped, pProp->pGetAliasTbl())) {
            sur = mapped;
        } else {
            // A surrogate missing from the alias table is not a malformed reference. It keeps its
            // slot with type text and number, so the stored form can still be written, but its
            // null type makes later lookups find nothing.
            ref.sur = sur;
            ref.pType = nullptr;
            return static_cast<int>(pEnd - psz) + 1;
        }
    }
    ref.sur = sur;
    if (JnObj* pObj = pobjFindRef(ref)) TakeObject(ref, pObj);
    return static_cast<int>(pEnd - psz) + 1;
}

void JnEmbedObjStr::Stored2Intern(const char* pszText, JnLargeProperty* pProp, int fRemap)
{
    int iRef = 0;
    for (const char* p = pszText; *p && m_iLength < kMaxText;) {
        if (*p != kRefMark) {
            fAppend(*p++);
            continue;
        }
        auto pRef = std::make_unique<JnObjFullName>();
        // The pointer owns the new reference until a slot takes it, so the paths that skip a
        // reference also free it.
        int iUsed = iParseStoredReference(p + 1, *pRef, pProp, fRemap);
        if (iUsed == 0) {
            // A damaged reference: its mark is dropped, its characters stay as text.
            ++p;
            continue;
        }
        if (iRef >= kMaxRefs) {
            // Beyond the slots, the reference stays as its characters without the marks.
            for (const char* q = p + 1; q < p + iUsed && *q != kRefMark && fAppend(*q); ++q) {
            }
            p += iUsed + 1;
            continue;
        }
        // The loop condition has ensured room for this character, so the mark and its slot are
        // always added together. Intern2Extern pairs them by order alone.
        fAppend(kRefMark);
        m_apRefs[iRef++] = pRef.release();
        p += iUsed + 1;
    }
}

int JnEmbedObjStr::iParseEmbeddedReference(const char* psz, JnObjFullName& ref) const
{
    // The first ">" closes the reference, so a name that contains one cannot be written in this
    // form.
    const char* pEnd = std::strchr(psz, '>');
    if (!pEnd) return 0;
    const char* pColon = static_cast<const char*>(std::memchr(psz, ':', static_cast<size_t>(pEnd - psz)));
    if (!pColon) return 0;
    RyString strType(psz, static_cast<int>(pColon - psz));
    const char* p = pColon + 1;
    while (p < pEnd && *p == ' ') ++p;
    RyString strModel;
    // Blanks are skipped after the colon and on both sides of the slash: "ABC: Lib / X" gives
    // model "Lib" and name "X". Blanks within the type or after the name stay and take part in the
    // lookup.
    if (const char* pSlash = static_cast<const char*>(std::memchr(p, '/', static_cast<size_t>(pEnd - p)))) {
        const char* q = pSlash;
        while (q > p && q[-1] == ' ') --q;
        strModel = RyString(p, static_cast<int>(q - p));
        p = pSlash + 1;
        while (p < pEnd && *p == ' ') ++p;
    }
    RyString strName(p, static_cast<int>(pEnd - p));
    // Unlike a stored reference, one whose object is not found is refused, and the caller keeps it
    // as ordinary text.
    JnObj* pObj = pobjResolveObjectReference(strType, strModel, strName);
    if (!pObj) return 0;
    ref.strType = strType;
    ref.pType = pObj->pkGetObjType();
    TakeObject(ref, pObj);
    return static_cast<int>(pEnd - psz) + 1;
}

int JnEmbedObjStr::fEmbedded2Intern(const char* pszText)
{
    int iRef = 0;
    for (const char* p = pszText; *p && m_iLength < kMaxText;) {
        if ((*p != '<' && *p != kRefMark) || iRef >= kMaxRefs) {
            fAppend(*p++);
            continue;
        }
        auto pRef = std::make_unique<JnObjFullName>();
        // A text may mix typed references with marked stored ones. The latter come without a large
        // property here, so their surrogates are neither shifted nor mapped.
        int iUsed = *p == '<' ? iParseEmbeddedReference(p + 1, *pRef) : iParseStoredReference(p + 1, *pRef, nullptr, 0);
        if (iUsed == 0) {
            // Only the bracket is consumed, so a reference further on still gets its chance: in
            // "a<b <ABC:X>" the first bracket fails on the type "b <ABC" and stays as text, then
            // the second one is tried by itself.
            if (*p == '<') fAppend('<');
            ++p;
            continue;
        }
        fAppend(kRefMark);
        m_apRefs[iRef++] = pRef.release();
        p += iUsed + 1;
    }
    return 1;
}

// Walks the internal text and replaces the n-th mark by the n-th slot's reference, written in the
// wanted form.
RyString JnEmbedObjStr::Intern2Extern(Form eForm) const
{
    RyString strOut;
    int iRef = 0;
    for (int i = 0; i < m_iLength; ++i) {
        char c = m_szText[i];
        if (c != kRefMark) {
            if (strOut.GetLength() >= kMaxForm) break;
            strOut += c;
            continue;
        }
        const JnObjFullName* pRef = iRef < kMaxRefs ? m_apRefs[iRef++] : nullptr;
        if (!pRef) break;
        RyString strRef;
        switch (eForm) {
        case FORM_STORED:
            strRef.Format("%c%s:%x%c", kRefMark, pRef->strType.c_str(), static_cast<unsigned>(pRef->sur), kRefMark);
            break;
        case FORM_EMBEDDED:
            if (pRef->strModel.IsEmpty())
                strRef.Format("<%s:%s>", pRef->strType.c_str(), pRef->szName);
            else
                strRef.Format("<%s:%s/%s>", pRef->strType.c_str(), pRef->strModel.c_str(), pRef->szName);
            break;
        case FORM_DISPLAY: {
            JnObj* pObj = pobjFindRef(*pRef);
            RyString strName;
            if (!pObj || !pszGetObjDisplayName(pObj, strName))
                strRef = kNotFound;
            else if (strName.GetLength() >= 256)
                strRef = kTextTooLong;
            else
                strRef = strName;
            break;
        }
        }
        // A reference is written whole or not at all, and one that does not fit ends the text:
        // after 250 characters, one of 12 would make 262, over 255. No form is left with half a
        // reference.
        if (strOut.GetLength() + strRef.GetLength() > kMaxForm) break;
        strOut += strRef;
    }
    return strOut;
}

RyString JnEmbedObjStr::GetStored() const { return Intern2Extern(FORM_STORED); }
RyString JnEmbedObjStr::GetEmbedded() const { return Intern2Extern(FORM_EMBEDDED); }
RyString JnEmbedObjStr::GetDisplay() const { return Intern2Extern(FORM_DISPLAY); }

namespace {
void CopyForm(char* pszBuf, const RyString& str)
{
    // A form has at most 255 characters, so with its terminator it fits the 256 bytes that the
    // caller must provide.
    if (pszBuf) std::memcpy(pszBuf, str.c_str(), static_cast<size_t>(str.GetLength()) + 1);
}
} // namespace

void JnEmbedObjStr::GetStored(char* pszBuf) const { CopyForm(pszBuf, GetStored()); }
void JnEmbedObjStr::GetEmbedded(char* pszBuf) const { CopyForm(pszBuf, GetEmbedded()); }
void JnEmbedObjStr::GetDisplay(char* pszBuf) const { CopyForm(pszBuf, GetDisplay()); }

void JnEmbedObjStr::FetchReferencedObjects(JnContainer<JnObj>& objects) const
{
    for (const JnObjFullName* pRef : m_apRefs) {
        if (!pRef) break;
        if (JnObj* pObj = pobjFindRef(*pRef)) objects.AddToTail(pObj);
    }
}

void JnEmbedObjStr::MapObjectReference(JnPnlObj* pFrom, JnPnlObj* pTo, JnObj* pVariable)
{
    if (!pTo) return;
    for (JnObjFullName* pRef : m_apRefs) {
        if (!pRef) break;
        JnObj* pObj = pobjFindRef(*pRef);
        if (!pObj) continue;
        // When pTo has no counterpart, the reference keeps its present object.
        if (JnObj* pMapped = pTo->pobjMapObjectReference(pObj, pFrom, pVariable)) {
            pRef->pType = pMapped->pkGetObjType();
            TakeObject(*pRef, pMapped);
        }
    }
}
