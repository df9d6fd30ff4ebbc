// The upgrade of action diagrams stored in the old layout.
#include "actiondiagram/main/jnadupgrade.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/query/jnadinherit.h"
#include "actiondiagram/store/jnadstorestream.h"
#include "actiondiagram/table/jnadtable.h"

#include "panel/main/jnwinprepass.h"
#include "winbase/error/errreport.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adstore.h"
#include "resources/ids/adtextio.h"
#include "resources/ids/adupgrade.h"
#include "resources/ids/metadata.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Names this source to the error log; UpgradeFunction passes it together with __LINE__ when it is
// called without a function.
const char* FileName() { return "jnadupgrade.cpp"; }

// A bounded reader over the property's bytes: every field is read little-endian at its
// width, and a read past the end fails and keeps failing.
class OldBytes {
public:
    // Keeps a reference and copies nothing, so the string must outlive the reader and stay
    // unchanged while pointers from Take are in use.
    explicit OldBytes(const std::string& strData) : m_str(strData) {}

    int fOk() const { return m_fOk; }
    int fSeek(int32_t lAt)
    {
        // An offset equal to the size is accepted: it is the end position, where the next read of
        // one byte or more fails. Once m_fOk is 0 a seek no longer moves, so seeking back does not
        // revive a failed reader.
        if (lAt < 0 || static_cast<size_t>(lAt) > m_str.size()) m_fOk = 0;
        if (m_fOk) m_at = static_cast<size_t>(lAt);
        return m_fOk;
    }
    // Hands out a pointer into the string itself and moves past n bytes. Null means the bytes were
    // not there, and from then on each further Take gives null too, so a caller may make several
    // reads and test once at the end.
    const uint8_t* Take(size_t n)
    {
        // The comparison subtracts from the size instead of adding n to the position, so a huge n
        // cannot wrap around and pass. With 10 bytes in all and the position at 8, n = 2 passes
        // and n = 3 fails.
        if (!m_fOk || m_at > m_str.size() || n > m_str.size() - m_at) {
            m_fOk = 0;
            return nullptr;
        }
        const auto* p = reinterpret_cast<const uint8_t*>(m_str.data()) + m_at;
        m_at += n;
        return p;
    }
    int fI16(int16_t& i)
    {
        const uint8_t* p = Take(2);
        i = p ? RyGetLE16s(p) : 0;
        return p != nullptr;
    }
    int fI32(int32_t& l)
    {
        const uint8_t* p = Take(4);
        l = p ? RyGetLE32s(p) : 0;
        return p != nullptr;
    }
    // A count of records of the size that must fit into the bytes left.
    int fCount(int32_t& l, size_t nRecord)
    {
        // Both tests fail the whole reader, not just this call. With 300 bytes left and records of
        // 98, a count of 3 passes and 4 fails. Callers rely on this when they multiply the count
        // by the record size or use Take's pointer without a test.
        if (!fI32(l) || l < 0) return m_fOk = 0;
        if (nRecord && static_cast<size_t>(l) > (m_str.size() - m_at) / nRecord) return m_fOk = 0;
        return 1;
    }
    // Reads a text stored as an unsigned 16-bit length followed by that many bytes, without a
    // terminator. The length is read again through p after the second Take, which works because p
    // points into the string and not into a buffer that gets reused.
    int fLS(std::string& str)
    {
        const uint8_t* p = Take(2);
        if (!p) return 0;
        const uint8_t* pText = Take(RyGetLE16(p));
        str = pText ? std::string(reinterpret_cast<const char*>(pText), RyGetLE16(p)) : std::string();
        return pText != nullptr;
    }

private:
    const std::string& m_str;
    size_t m_at = 0;
    int m_fOk = 1;
};

// Gives an empty string for a null object or when no name comes back, so callers can join the
// result into a line without a test.
std::string Name(JnObj* pObj, DWORD dwFlags = 0)
{
    char sz[JnObj::kNameBufLen] = "";
    const char* psz = pObj ? pObj->pszName(sz, dwFlags, nullptr, sizeof sz) : nullptr;
    return psz ? std::string(psz) : std::string();
}

// A status text and the object's name in the main frame's status bar; no text clears both.
void ShowStatus(int iTextId, JnObj* pObj)
{
    Progressf("%s", iTextId ? RyResText(iTextId) : "");
    char szName[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszGetFullName(szName, sizeof szName);
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks()) pCallbacks->SetMDIChildStatusText(szName);
}

std::string Hex(LONG l)
{
    char sz[16];
    // The cast to unsigned makes a negative number print as its 32-bit pattern: 255 gives "ff" and
    // -1 gives "ffffffff".
    std::snprintf(sz, sizeof sz, "%x", static_cast<uint32_t>(l));
    return sz;
}

int fEqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return 0;
    return 1;
}

// The property's bytes; empty when it has none or they do not read.
std::string PropertyData(JnLargeProperty* pProp)
{
    if (!pProp || pProp->iGetLength() <= 0) return {};
    JnFileDesc file;
    if (!pProp->fOpen(file, IO_READ)) return {};
    const LONG lLength = pProp->iGetLength();
    // The property's data starts where fOpen leaves the file, not necessarily at offset 0, so the
    // length is checked against what the file holds from that position on.
    const LONG lAt = file.Where();
    if (lAt < 0 || lLength > file.iGetLength() - lAt) return {};
    std::string str(static_cast<size_t>(lLength), '\0');
    return file.fRead(str.data(), lLength) ? str : std::string();
}

// Comes before any use of Field16 or Field32 on the header: the size test here is what guarantees
// that the header's fields lie inside the string. The stamp is the text in the bytes before the
// kind field.
int fIsOldHeader(const std::string& strData)
{
    if (strData.size() < static_cast<size_t>(JnADStoreHeader::kLen)) return 0;
    char sz[JnADStoreHeader::kKind + 1];
    RyGetFieldText(sz, sizeof sz, reinterpret_cast<const uint8_t*>(strData.data()), JnADStoreHeader::kKind);
    return std::strcmp(sz, JnADStoreHeader::kOldStamp) == 0;
}

// Does no bounds check of its own; the caller must have established with fIsOldHeader that the
// data holds a whole header.
int16_t Field16(const std::string& strData, int iOffset)
{
    return RyGetLE16s(reinterpret_cast<const uint8_t*>(strData.data()) + iOffset);
}

int32_t Field32(const std::string& strData, int iOffset)
{
    return RyGetLE32s(reinterpret_cast<const uint8_t*>(strData.data()) + iOffset);
}

// One named variable. The function, the owner object and the class together are the key that
// Lookup searches by; fDuplicate tells that another variable read from the same function has the
// same name, ignoring case, so that using it calls for a warning.
struct VarName {
    JnObj* pFunction;
    JnObj* pOwner;
    int32_t iClass;
    std::string strName;
    int fDuplicate;
};

// Converts one function's old blocks into text lines.
class OldConverter {
public:
    // The data is held by reference and must outlive the converter. Construction reads nothing;
    // fConvert does the work in three stages: it fills the name table, walks the block trees, and
    // appends one text line or more per block to m_strText.
    OldConverter(JnObj* pFunction, const std::string& strData)
        : m_pFunction(pFunction), m_pProp(pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM)), m_strData(strData)
    {
    }

    int fConvert(std::string& strText)
    {
        // The names must be collected before any tree is read, because operands and mappings hold
        // only owner and class, which Lookup turns into names. The function's own section goes
        // first, then those of the functions it inherits from.
        AddVariables(m_pFunction, m_pProp, m_strData);
        AddAncestorVariables();
        // The overrides' mappings are read for their names; their text is not kept.
        PrepassOverrides();
        m_strText.clear();
        OldBytes in(m_strData);
        const int16_t iKind = Field16(m_strData, JnADStoreHeader::kKind);
        // Field16 and Field32 can be used here without a check because fADConvertOldLayout has
        // tested the header before it creates the converter.
        if (iKind != AD_KIND_FULL && iKind != AD_KIND_INHERITING) return 0;
        if (!in.fSeek(Field32(m_strData, JnADStoreHeader::kBlocks))) return 0;
        int32_t nTrees = 1;
        // A full diagram is one tree with no count in front. An inheriting one starts with the
        // number of its trees, and 12 bytes, the size of a block's record head, is the least each
        // can take.
        if (iKind == AD_KIND_INHERITING && !in.fCount(nTrees, 12)) return 0;
        for (int32_t i = 0; i < nTrees; ++i)
            if (!fTree(in)) return 0;
        m_strText += "@@\r\n";
        // The caller's string is set only after every tree has been read, so a failed conversion
        // leaves it as it was.
        strText = m_strText;
        return 1;
    }

private:
    // Turns a stored reference into its object, or null when the reference is not valid.
    // References are loaded through the property they were read from: a called function's or an
    // ancestor's section passes its own, and without one the converted function's property is
    // used.
    JnObj* Ref(const uint8_t* p, JnLargeProperty* pProp = nullptr)
    {
        JnADStoredObj ref;
        ref.FromBytes(p);
        return ref.fIsValid() ? ref.pkLoad(pProp ? pProp : m_pProp) : nullptr;
    }

    // The names of the legacy variable section of a function's property, once per function.
    void AddVariables(JnObj* pFunction, JnLargeProperty* pProp, const std::string& strData)
    {
        for (JnObj* p : m_added)
            if (p == pFunction) return;
        // Entered before anything is read, so a section that is absent or does not read is not
        // tried again when the same function is called from many blocks.
        m_added.push_back(pFunction);
        if (!fIsOldHeader(strData)) return;
        const int32_t lAt = Field32(strData, JnADStoreHeader::kVariables);
        OldBytes in(strData);
        if (lAt <= 0 || !in.fSeek(lAt)) return;
        const uint8_t* pHead = in.Take(46);
        if (!pHead) return;
        // The head holds the number of groups at offset 4. A negative number makes the loop run
        // zero times and adds no names.
        const int iGroups = RyGetLE16s(pHead + 4);
        const size_t nFirst = m_names.size();
        for (int g = 0; g < iGroups && in.fOk(); ++g) {
            const uint8_t* pGroup = in.Take(30);
            // The value itself is not used; it is read so that the position arrives at the type
            // reference behind it.
            int16_t iValue = 0;
            in.fI16(iValue);
            const uint8_t* pType = in.Take(26);
            in.Take(26);
            // The item count has the width the current save copies it with.
            int16_t nItems = 0;
            if (!pGroup || !pType || !in.fI16(nItems) || nItems < 0) return;
            std::string strGroup = RyResText(kTxtADUpgradeNoName);
            for (int i = 0; i < nItems; ++i) {
                const uint8_t* pItem = in.Take(18);
                // Each item's text overwrites the one before, so the group is named after its last
                // item, or by the "no name" text when it has none. The text is followed by as many
                // 62-byte records as the item's field at offset 8 says, which are skipped.
                if (!pItem || !in.fLS(strGroup) || !in.Take(static_cast<size_t>(RyGetLE16(pItem + 8)) * 62)) return;
            }
            JnObj* pOwner = Ref(pGroup, pProp);
            const int32_t iClass = RyGetLE32s(pGroup + 26);
            std::string strName = strGroup;
            if (JnObj* pTypeObj = Ref(pType, pProp)) {
                std::string strTypeName = Name(pTypeObj);
                // The group's text is compared with underscores in place of the type name's dots.
                // For a type "Ab.Cd" and the text "Ab_Cd_2" the prefix "Ab_Cd" matches, the rest
                // "_2" becomes " 2", and the name is "Ab.Cd 2". Text that does not begin with the
                // type name, or has nothing after it, gives the type name alone.
                for (char& c : strTypeName)
                    if (c == '.') c = '_';
                if (strGroup.size() > strTypeName.size() &&
                    fEqualNoCase(strGroup.substr(0, strTypeName.size()), strTypeName)) {
                    std::string strRest = strGroup.substr(strTypeName.size());
                    if (strRest[0] == '_') strRest[0] = ' ';
                    strName = Name(pTypeObj) + strRest;
                } else {
                    strName = Name(pTypeObj);
                }
            }
            int fKnown = 0;
            // The first group with a given key keeps its name; later groups with the same owner
            // and class add nothing.
            for (const VarName& v : m_names)
                if (v.pFunction == pFunction && v.pOwner == pOwner && v.iClass == iClass) fKnown = 1;
            if (!fKnown) m_names.push_back({pFunction, pOwner, iClass, strName, 0});
        }
        // Only the names added by this call are compared, from nFirst on, because two functions
        // may use the same name without being confused. Each name of a clashing pair is marked,
        // whichever of the two is used later.
        for (size_t i = nFirst; i < m_names.size(); ++i)
            for (size_t j = nFirst; j < m_names.size(); ++j)
                if (i != j && fEqualNoCase(m_names[i].strName, m_names[j].strName)) m_names[i].fDuplicate = 1;
    }

    // The legacy names of the functions this one inherits from that have a property of
    // their own; nothing with circular inheritance.
    void AddAncestorVariables()
    {
        RyQueryStoreClient client(0);
        JnQrySto* pStore = client.GetQueryStore();
        JnQryObj* pQry = pStore ? pStore->pkQueryReal(m_pFunction) : nullptr;
        if (!pQry || pQry->fHasCircularity(0)) return;
        JnContainer<JnQryObj> inherited;
        pQry->iQueryInheritenceObjects(inherited);
        for (JnQryObj* p : inherited) {
            JnObj* pReal = p->pobjGetReal();
            // The function itself is left out. Lookup depends on that: it searches the ancestors
            // only when asked about m_pFunction, so its recursion goes one step deep and ends.
            if (!pReal || pReal == m_pFunction || pReal->pkGetObjType() != pk_TYPE_Function ||
                !pReal->fHasRealLP(LP_ACTIONDIAGRAM))
                continue;
            JnLargeProperty* pProp = pReal->pkGetLargeProperty(LP_ACTIONDIAGRAM);
            m_ancestors.push_back(pReal);
            AddVariables(pReal, pProp, PropertyData(pProp));
        }
    }

    // The calls of the old override section: their called functions' names join the table;
    // an override of another object's parameters is reported and dropped.
    void PrepassOverrides()
    {
        OldBytes in(m_strData);
        const int32_t lAt = Field32(m_strData, JnADStoreHeader::kLegacyOverrides);
        int32_t nRecords = 0, nCalls = 0;
        // An offset of zero or less means that there is no override section. The first list,
        // records of 26 bytes, is skipped; its count has already been checked against the bytes
        // left, so the product cannot overflow.
        if (lAt <= 0 || !in.fSeek(lAt) || !in.fCount(nRecords, 26) || !in.Take(static_cast<size_t>(nRecords) * 26) ||
            !in.fCount(nCalls, 12))
            return;
        for (int32_t i = 0; i < nCalls; ++i) {
            // Twelve bytes stand between one call and the next and are passed over; the first call
            // follows its count directly.
            if (i && !in.Take(12)) return;
            const uint8_t* pRecord = in.Take(12);
            // Only call blocks, kind 2010, are expected here. Anything else ends the prepass, and
            // the conversion goes on with the names gathered so far.
            if (!pRecord || RyGetLE16s(pRecord + 2) != 2010) return;
            int32_t nGen = 0;
            std::string strNarrative;
            if (!in.fI32(nGen) || !in.Take(28) || !in.fLS(strNarrative)) return;
            const uint8_t* pCall = in.Take(62);
            if (!pCall) return;
            JnObj* pCalled = Ref(pCall);
            AddCalledVariables(pCalled);
            const int nMappings = RyGetLE16s(pCall + 52);
            // The mappings must be read even though their text is thrown away, since the next call
            // begins right behind them.
            if (nMappings < 0 || !fMappings(in, nMappings, pCalled, 0)) return;
            if (JnObj* pOverridden = Ref(pCall + 26))
                fADErrorLog(m_pFunction, nullptr, kMsgADUpgradeParamOverrides, Name(m_pFunction).c_str(),
                            Name(pCalled ? pCalled : pOverridden).c_str());
        }
    }

    void AddCalledVariables(JnObj* pCalled)
    {
        if (!pCalled || pCalled->pkGetObjType() != pk_TYPE_Function || !pCalled->fHasRealLP(LP_ACTIONDIAGRAM)) return;
        JnLargeProperty* pProp = pCalled->pkGetLargeProperty(LP_ACTIONDIAGRAM);
        AddVariables(pCalled, pProp, PropertyData(pProp));
    }

    // Finds the name by function, owner and class, in this order: the function's own names, the
    // ancestors' when it is the converted function, then the standard name of the class. An empty
    // result means none was found, and the callers choose their own substitute.
    std::string Lookup(JnObj* pFunction, JnObj* pOwner, int32_t iClass, int fStandard = 1)
    {
        for (const VarName& v : m_names)
            if (v.pFunction == pFunction && v.pOwner == pOwner && v.iClass == iClass) {
                if (v.fDuplicate) {
                    int fListed = 0;
                    // Each ambiguous name is listed once per block, however many operands use it;
                    // fBlock prints the list and empties it.
                    for (const std::string& s : m_warn) fListed |= s == v.strName;
                    if (!fListed) m_warn.push_back(v.strName);
                }
                return v.strName;
            }
        // The function's statements may use the variables of the functions it inherits from.
        if (pFunction == m_pFunction)
            for (JnObj* pAncestor : m_ancestors) {
                // Asked with fStandard 0, so that the first ancestor does not answer with a
                // standard name for class 11 to 14 while a later one still holds a name of its
                // own.
                std::string str = Lookup(pAncestor, pOwner, iClass, 0);
                if (!str.empty()) return str;
            }
        if (!fStandard) return {};
        switch (iClass) {
        case 11: return RyResText(kTxtADUpgradeInput);
        case 12: return RyResText(kTxtADUpgradeOutput);
        case 13: return RyResText(kTxtADUpgradeEnvironment);
        case 14: return RyResText(kTxtADUpgradeLocal);
        default: return {};
        }
    }

    std::string TokenText(int iType)
    {
        const char* psz = myTABLE ? myTABLE->pszGetTokenValues(iType) : nullptr;
        return " " + std::string(psz ? psz : "") + " ";
    }

    // The text of a 98-byte operand record of a Set, While, If or comment.
    std::string Operand98(const uint8_t* p)
    {
        const int iType = RyGetLE16s(p);
        // The type decides the form: 226 gives the text for none, 223 gives nothing, and 201 is a
        // reference to a variable, an object or both, built below. Any other type is a token whose
        // text comes from the table, with a blank on either side.
        if (iType == 226) return RyResText(kTxtNone);
        if (iType == 223) return {};
        if (iType != 201) return TokenText(iType);
        JnObj* pOwner = Ref(p + 2);
        JnObj* pObject = Ref(p + 52);
        const std::string strName = Lookup(m_pFunction, pOwner, RyGetLE32s(p + 28));
        const JnObjType* pType = pObject ? pObject->pkGetObjType() : nullptr;
        if (strName.empty() && pObject) {
            if (pType == pk_TYPE_Field) return "<" + Name(pObject) + ">";
            if (pType == pk_TYPE_Attribute || pType == pk_TYPE_Value)
                return "<" + Name(pObject, JN_NAME_NO_SCOPE) + ">";
            if (pType == pk_TYPE_State) return "<" + Name(pObject) + ">";
        }
        std::string str = strName.empty() ? "???" : strName;
        if (pObject) str += " <" + Name(pObject, JN_NAME_NO_SCOPE) + ">";
        return str;
    }

    int fOperands98(OldBytes& in, std::string& str)
    {
        int32_t n = 0;
        if (!in.fCount(n, 98)) return 0;
        // The pointer needs no test: fCount has made sure that all n records of 98 bytes are
        // present.
        for (int32_t i = 0; i < n; ++i) str += Operand98(in.Take(98));
        return 1;
    }

    // Writes one line of tag, type id in decimal, surrogate in hexadecimal, and name. Without an
    // object both numbers are 0 and the name is the text for none, so the line keeps its four
    // parts.
    void WriteReference(const std::string& strTabs, const char* pszTag, JnObj* pObj)
    {
        m_strText += strTabs + pszTag + " " + std::to_string(pObj ? pObj->iGetTypeId() : 0) + " " +
                     Hex(pObj ? pObj->surGetSurrogate() : 0) + " " +
                     (pObj ? Name(pObj, JN_NAME_TYPE) : std::string(RyResText(kTxtNone))) + "\r\n";
    }

    // The binding records of a call's or an instruction's mappings, in the text format's group.
    int fMappings(OldBytes& in, int32_t n, JnObj* pCalled, int iLevel)
    {
        const std::string strTabs(static_cast<size_t>(iLevel), '\t');
        if (n == 0) {
            // A call without mappings still writes its "|0" line; an instruction passes no called
            // function and writes nothing.
            if (pCalled) m_strText += strTabs + "|0\r\n";
            return 1;
        }
        for (int32_t i = 0; i < n; ++i) {
            const uint8_t* p = in.Take(214);
            if (!p) return 0;
            if (i == 0) WriteReference(strTabs, "|0", pCalled);
            // The target variable is looked up among the called function's names, the source below
            // among the converted function's. This is why AddCalledVariables has to run before the
            // mappings are read.
            std::string strTo = pCalled ? Lookup(pCalled, Ref(p + 2), RyGetLE32s(p + 28)) : std::string();
            m_strText += strTabs + "|1 " + (strTo.empty() ? std::string(RyResText(kTxtNone)) : strTo) + "\r\n";
            WriteReference(strTabs, "|2", Ref(p + 52));
            const std::string strFrom = Lookup(m_pFunction, Ref(p + 98), RyGetLE32s(p + 124));
            m_strText += strTabs + "|3 " + (strFrom.empty() ? std::string(RyResText(kTxtNone)) : strFrom) + "\r\n";
            WriteReference(strTabs, "|4", Ref(p + 148));
            WriteReference(strTabs, "|7", pCalled);
            m_strText += strTabs + "// \r\n";
        }
        return 1;
    }

    // One block tree, up to the record whose level ends it.
    int fTree(OldBytes& in)
    {
        int iLast = -1;
        for (;;) {
            const uint8_t* pRecord = in.Take(12);
            if (!pRecord) return iLast >= 0;
            const int iLevel = RyGetLE16s(pRecord);
            if (iLevel < 0) return iLast >= 0;
            // A block may be at most one level deeper than the one before it, and only the first
            // is at level 0. Levels 0, 1, 2, 1, -1 are a valid tree; 0, 2 and 0, 1, 0 are refused.
            // fBlock relies on this to find a block's parent.
            if (iLevel > iLast + 1 || (iLast >= 0 && iLevel == 0)) return 0;
            iLast = iLevel;
            if (!fBlock(in, RyGetLE16s(pRecord + 2), iLevel)) return 0;
        }
    }

    // The statement tables' keyword of a statement kind and variant.
    static std::string Keyword(int iKind, int iVariant, const char* pszDefault)
    {
        const char* psz = myTABLE ? myTABLE->pszGetInstructionName(iKind, iVariant) : nullptr;
        return psz && *psz && std::strcmp(psz, RyResText(kTxtError)) != 0 ? psz : pszDefault;
    }

    // Converts one block: a common head, then a part that depends on the kind and has to be
    // consumed exactly, since the next record starts right behind it. Returning 0 ends the whole
    // conversion.
    int fBlock(OldBytes& in, int iId, int iLevel)
    {
        if (iId < 2002 || iId > 2015) return 0;
        // Cutting the list to this level drops the kinds of deeper blocks already finished, so the
        // entry before the last is the kind of this block's parent.
        m_levels.resize(static_cast<size_t>(iLevel) + 1);
        m_levels[static_cast<size_t>(iLevel)] = iId;
        const int fInCase = iLevel > 0 && m_levels[static_cast<size_t>(iLevel) - 1] == 2006;
        int32_t nGen = 0;
        if (!in.fI32(nGen)) return 0;
        // A block with two or more of these levels is not converted: the function is reported and
        // the conversion fails.
        if (nGen >= 2) {
            fADErrorLog(m_pFunction, nullptr, kMsgADUpgradeLevelled, Name(m_pFunction).c_str());
            return 0;
        }
        const uint8_t* pGen = in.Take(28);
        std::string strNarrative;
        if (nGen < 0 || !pGen || !in.fLS(strNarrative)) return 0;
        const int fRem = RyGetLE16s(pGen + 6) != 0;
        // Lookups in the override prepass may have listed names as well; starting empty makes the
        // warning name only the variables this block uses.
        m_warn.clear();

        const std::string strTabs(static_cast<size_t>(iLevel), '\t');
        std::string strLine;
        std::vector<std::string> continuation;
        int fOwnLevel = 0;
        switch (iId) {
        case 2002:
        case 2004:
        case 2007: {
            // A condition inside a Case is one of its When branches.
            strLine = iId == 2002   ? RyResText(kTxtADUpgradeSet)
                      : iId == 2004 ? RyResText(kTxtADUpgradeWhile)
                                    : Keyword(2007, fInCase ? 1 : 0, fInCase ? "When" : "If") + " ";
            if (!fOperands98(in, strLine)) return 0;
            fOwnLevel = iId == 2002;
            break;
        }
        case 2003: strLine = RyResText(kTxtADUpgradeSeq) + strNarrative; break;
        case 2005:
        case 2012: {
            int32_t nLines = 0;
            // Six bytes is the smallest line: two for the length of an empty text and four for an
            // operand count of 0.
            if (!in.fCount(nLines, 6)) return 0;
            std::vector<std::string> lines;
            for (int32_t i = 0; i < nLines; ++i) {
                std::string strText;
                int32_t n = 0;
                if (!in.fLS(strText) || !in.fCount(n, 98) || !in.Take(static_cast<size_t>(n) * 98)) return 0;
                lines.push_back(strText);
            }
            strLine = RyResText(kTxtADUpgradeComment) + (lines.empty() ? std::string() : lines.front());
            // The first line goes on the block's own line and the others become continuation
            // lines. The last continuation line carries the text stamp at its end; a comment of
            // one line gets none.
            for (size_t i = 1; i < lines.size(); ++i) continuation.push_back(lines[i]);
            if (!continuation.empty()) continuation.back() += kADTextStamp;
            break;
        }
        case 2006: strLine = RyResText(kTxtADUpgradeCase); break;
        // Otherwise closes a Case, Else an If.
        case 2008: strLine = Keyword(2008, fInCase ? 1 : 0, fInCase ? "Otherwise" : "Else"); break;
        case 2009: strLine = RyResText(kTxtADUpgradeFunction); break;
        case 2010: {
            const uint8_t* pCall = in.Take(62);
            if (!pCall) return 0;
            JnObj* pCalled = Ref(pCall);
            AddCalledVariables(pCalled);
            // The mappings are appended to m_strText at once, while the block's line is added at
            // the end of this method, so a call's mapping group comes before the line of the call.
            if (!fMappings(in, RyGetLE16s(pCall + 52) < 0 ? -1 : RyGetLE16s(pCall + 52), pCalled, iLevel)) return 0;
            // The name the statement entry finds the function by, without its scope.
            strLine = RyResText(kTxtADUpgradeCall) + Name(pCalled, JN_NAME_NO_SCOPE);
            fOwnLevel = 1;
            break;
        }
        case 2011:
            if (!fInstruction(in, iLevel, strLine)) return 0;
            fOwnLevel = 1;
            break;
        case 2013: {
            std::string strName;
            if (!in.fLS(strName) || !in.Take(30)) return 0;
            strLine = RyResText(kTxtADUpgradeEditPoint) + strName;
            break;
        }
        case 2014: strLine = RyResText(kTxtADUpgradeEvents); break;
        case 2015: {
            std::string strName;
            if (!in.fLS(strName)) return 0;
            strLine = RyResText(kTxtADUpgradeSub) + strName;
            break;
        }
        default: return 0;
        }
        // Catches a read that failed without being tested in the switch, before any of the block's
        // line is written.
        if (!in.fOk()) return 0;

        m_strText += strTabs;
        m_strText += kADTextBlockMark;
        m_strText += fRem ? '-' : '+';
        // Levels count from 0 in the stored data and from 1 in the text: a block at level 2 is
        // indented by two tabs and numbered 3.
        m_strText += std::to_string(iLevel + 1) + " " + strLine + "\r\n";
        for (const std::string& str : continuation) m_strText += "\t" + str + "\r\n";
        // The narrative as the block's continuation lines; a Sequence's is its text.
        if (iId != 2003 && iId != 2005 && iId != 2012 && !strNarrative.empty()) {
            size_t at = 0;
            // The comparison includes the end position, so a narrative that ends in a line break
            // keeps its last, empty line: "a\r\n" gives a line with a tab and "a", then one with
            // only the tab.
            while (at <= strNarrative.size()) {
                const size_t end = strNarrative.find("\r\n", at);
                m_strText += "\t" + strNarrative.substr(at, end == std::string::npos ? end : end - at) + "\r\n";
                if (end == std::string::npos) break;
                at = end + 2;
            }
        }
        if (!m_warn.empty()) {
            // After a Set, call or instruction the warning stands beside the block at the same
            // level; after the other kinds it goes one level deeper, inside the block. For a While
            // at level 1 that is two tabs and the number 3.
            const int iWarnLevel = fOwnLevel ? iLevel : iLevel + 1;
            char sz[256];
            std::snprintf(sz, sizeof sz, RyResText(kTxtADUpgradeWarning), '+', iWarnLevel + 1);
            m_strText += std::string(static_cast<size_t>(iWarnLevel), '\t') + sz;
            for (const std::string& str : m_warn) m_strText += str + " ";
            m_strText += std::string(RyResText(kTxtADUpgradeVariables)) + "\r\n";
        }
        return 1;
    }

    // Builds the line as the operation's keyword followed by the operands, separated by commas. As
    // with a call, mappings are written to m_strText before the instruction's own line.
    int fInstruction(OldBytes& in, int iLevel, std::string& strLine)
    {
        const uint8_t* pHead = in.Take(24);
        if (!pHead) return 0;
        const int iOperation = RyGetLE16s(pHead);
        const int nOperands = RyGetLE16s(pHead + 2);
        if (nOperands < 0) return 0;
        std::vector<std::string> operands;
        for (int i = 0; i < nOperands; ++i) {
            const uint8_t* p = in.Take(130);
            std::string strText;
            if (!p || !in.fLS(strText)) return 0;
            JnObj* pOwner = Ref(p);
            JnObj* pObject = Ref(p + 50);
            const std::string strName = Lookup(m_pFunction, pOwner, RyGetLE32s(p + 26));
            std::string str;
            // The operand's text is the first that applies: the object by its typed name when the
            // flag at offset 106 is set, variable and object, variable alone, object alone, the
            // stored text as an event, and last the token's text.
            if (RyGetLE16s(p + 106) && pObject)
                str = Name(pObject, JN_NAME_TYPE);
            else if (!strName.empty() && pObject)
                str = strName + " <" + Name(pObject, JN_NAME_NO_SCOPE) + ">";
            else if (!strName.empty())
                str = strName;
            else if (pObject)
                str = Name(pObject);
            else if (!strText.empty())
                str = RyResText(kTxtADUpgradeEvent) + strText;
            else
                str = TokenText(RyGetLE16s(p + 108));
            // The kind at offset 110 tells what follows the operand's text. Parts that do not show
            // in the line are read all the same, or the next operand would be taken from the wrong
            // place.
            switch (RyGetLE16s(p + 110)) {
            case 1: {
                std::string strExtra;
                if (!in.fLS(strExtra) || !in.Take(26 + 4)) return 0;
                str += strExtra;
                break;
            }
            case 2: {
                int32_t lVerb = 0;
                if (!in.fI32(lVerb)) return 0;
                str += " " + std::to_string(lVerb);
                break;
            }
            case 3: {
                int32_t lValue = 0, lOperation = 0;
                if (!in.fI32(lValue) || !in.fI32(lOperation)) return 0;
                // Only the low 16 bits select the keyword: 0x00020005 looks up operation 5.
                const char* psz = myTABLE ? myTABLE->pszGetOperationKeyword(lOperation & 0xFFFF) : nullptr;
                if (psz) str += std::string(" ") + psz;
                break;
            }
            default: break;
            }
            operands.push_back(str);
        }
        const char* pszOperation = myTABLE ? myTABLE->pszGetOperationKeyword(iOperation) : nullptr;
        if (pszOperation) {
            int32_t nMappings = 0;
            if (!in.fCount(nMappings, 214) || !fMappings(in, nMappings, nullptr, iLevel)) return 0;
        }
        strLine = pszOperation ? pszOperation : RyResText(kTxtADUpgradeUnknown);
        strLine += " ";
        for (size_t i = 0; i < operands.size(); ++i) strLine += (i ? ", " : "") + operands[i];
        return 1;
    }

    JnObj* m_pFunction;
    JnLargeProperty* m_pProp;
    // A reference to the caller's bytes, not a copy.
    const std::string& m_strData;
    std::string m_strText;
    std::vector<VarName> m_names;
    // The functions whose variable section has been dealt with, whether or not it gave any names.
    std::vector<JnObj*> m_added;
    std::vector<JnObj*> m_ancestors;
    // The statement kind at each level of the tree being read.
    std::vector<int> m_levels;
    // The ambiguous names used by the block being converted.
    std::vector<std::string> m_warn;
};
} // namespace

// Changes only strText, and only on success; the property is read and not written. The header test
// comes first because the converter reads header fields without checking them.
int fADConvertOldLayout(JnObj* pFunction, const std::string& strData, std::string& strText)
{
    if (!pFunction || !fIsOldHeader(strData)) return 0;
    OldConverter converter(pFunction, strData);
    return converter.fConvert(strText);
}

// Replaces the stored blocks by their text, still under the old stamp, and leaves the import to
// UpgradeFunction. Returns 1 also when an earlier run has already stored the text, so an upgrade
// that stopped halfway can be continued.
int fADPrepareUpgrade(JnObj* pFunction)
{
    if (!pFunction || pFunction->pkGetObjType() != pk_TYPE_Function || !pFunction->fHasRealLP(LP_ACTIONDIAGRAM))
        return 0;
    JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
    const std::string strData = PropertyData(pProp);
    if (!fIsOldHeader(strData)) return 0;
    // With the text flag set there are no old blocks left to convert. Only the upgrade kind counts
    // as prepared; any other kind is left alone.
    if (Field16(strData, JnADStoreHeader::kTextFlag) != 0) {
        if (Field16(strData, JnADStoreHeader::kKind) != AD_KIND_UPGRADE) return 0;
        fADErrorLog(pFunction, nullptr, kMsgADUpgradePrepared, Name(pFunction).c_str());
        return 1;
    }
    ShowStatus(kTxtADUpgradeExporting, pFunction);
    std::string strText;
    if (!fADConvertOldLayout(pFunction, strData, strText)) {
        ShowStatus(0, nullptr);
        return 0;
    }
    ShowStatus(kTxtADUpgradeStoring, pFunction);

    // The text as it is stored: blank runs as one blank, without the end line.
    std::string strStored;
    // Splits at line breaks, stops at the end line and drops lines that begin with a semicolon. If
    // the last line has no break, at ends up past the size and the loop stops.
    size_t at = 0;
    while (at < strText.size()) {
        size_t end = strText.find("\r\n", at);
        if (end == std::string::npos) end = strText.size();
        std::string strLine = strText.substr(at, end - at);
        at = end + 2;
        if (strLine.rfind("@@", 0) == 0) break;
        if (!strLine.empty() && strLine[0] == ';') continue;
        std::string strCompressed;
        for (char c : strLine)
            if (c != ' ' || strCompressed.empty() || strCompressed.back() != ' ') strCompressed += c;
        strStored += strCompressed + "\r\n";
    }
    strStored += "@@\r\n";

    JnADStoreHeader header(AD_KIND_UPGRADE);
    JnADStoreStream stream(pProp, header);
    if (!stream.fOpenForWrite()) return 0;
    // The old stamp is kept on purpose of recognition: fNeedsUpgrade and UpgradeFunction both test
    // it through fIsOldHeader, and the kind and the text flag then tell prepared text from old
    // blocks.
    stream.Header().SetStamp(JnADStoreHeader::kOldStamp);
    stream.Header().SetKind(AD_KIND_UPGRADE);
    stream.Header().Set(JnADStoreHeader::kLegacy, -1);
    // Readers of this offset, such as PrepassOverrides, take a value of zero or less as no
    // section.
    stream.Header().Set(JnADStoreHeader::kLegacyOverrides, -1);
    stream.MarkBlocks();
    // The text takes the place of the blocks, so its offset is copied from theirs; MarkBlocks has
    // to run before this line.
    stream.Header().Set(JnADStoreHeader::kText, stream.Header().lGet(JnADStoreHeader::kBlocks));
    RyPutLE16(stream.Header().pBytes() + JnADStoreHeader::kTextFlag, int16_t{1});
    if (!stream.File().fWrite(strStored.data(), static_cast<int>(strStored.size()))) {
        stream.Abandon();
        stream.Finish();
        ShowStatus(0, nullptr);
        return 0;
    }
    const int fDone = stream.Finish();
    ShowStatus(0, nullptr);
    return fDone;
}

int UpgradeFunction(JnObj* pFunction)
{
    if (!pFunction) {
        fADErrorLog(nullptr, nullptr, kMsgADImportNoFunction, "UpgradeFunction", __LINE__, FileName());
        return 0;
    }
    // From here the property holds prepared text, made just now or by an earlier run, and the
    // steps below are the same for both.
    if (!fADPrepareUpgrade(pFunction)) return 0;
    // The prepared text, taken from the property and imported in memory: no file is made.
    const std::string strData = PropertyData(pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM));
    if (!fIsOldHeader(strData) || Field16(strData, JnADStoreHeader::kTextFlag) == 0) return 0;
    OldBytes in(strData);
    const int32_t lText = Field32(strData, JnADStoreHeader::kText);
    // The text has to start behind the header and within the data; the seek is used only as that
    // range check.
    if (lText < JnADStoreHeader::kLen || !in.fSeek(lText)) return 0;
    std::string strText = strData.substr(static_cast<size_t>(lText));
    // Cuts the text at the first line that begins with "@@", then adds a clean end line. For
    // "A\r\n@@\r\n" end is 1, the text is cut to "A\r\n" and the end line is put back. Text that
    // starts with "@@" has no such break before it and is handled apart.
    const size_t end = strText.find("\r\n@@");
    if (strText.rfind("@@", 0) == 0)
        strText.clear();
    else if (end != std::string::npos)
        strText.resize(end + 2);
    strText += "@@\r\n";
    // The import opens the diagram afresh; when it fails, the prepared text is put back for
    // the next upgrade to take up.
    JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
    // iGetLength returns a reference, so this sets the property's length to 0 and it counts as
    // empty. strData still holds the full bytes for the case that the import fails.
    pProp->iGetLength() = 0;
    JnADTextImporter importer(pFunction);
    importer.SetUpgrade(1);
    if (importer.ImportText(strText, 1)) return 1;
    JnFileDesc file;
    // The length is set back only after the bytes have been written, so it does not claim data
    // that is not there.
    if (pProp->fOpen(file, IO_WRITE) && file.fWrite(strData.data(), static_cast<int>(strData.size())))
        pProp->iGetLength() = static_cast<LONG>(strData.size());
    return 0;
}

// ---- The data accessor of a function's diagram, and the upgrade of a whole model

namespace {
// Without a prepass dialog nothing can interrupt, and the answer is 0.
int fInterrupted()
{
    JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::GetPrepassDialog();
    return pDialog && pDialog->fInterrupted();
}

// The first bytes of the property, up to its header's length.
std::string HeaderData(JnLargeProperty* pProp)
{
    if (!pProp || pProp->iGetLength() <= 0) return {};
    JnFileDesc file;
    if (!pProp->fOpen(file, IO_READ)) return {};
    // Reading no more than the header keeps the test cheap when a whole model is visited. A
    // shorter property gives a shorter string, which fIsOldHeader turns down.
    const LONG lLength = std::min<LONG>(pProp->iGetLength(), JnADStoreHeader::kLen);
    const LONG lAt = file.Where();
    if (lAt < 0 || lLength > file.iGetLength() - lAt) return {};
    std::string str(static_cast<size_t>(lLength), '\0');
    return file.fRead(str.data(), lLength) ? str : std::string();
}
} // namespace

RY_DEFINE_POOLED_CLASS(JnADLargePropertyDataAccessor)

JnADLargePropertyDataAccessor::~JnADLargePropertyDataAccessor() = default;

// Looks only at the function's own property. Data without the old stamp needs nothing; with it,
// either old blocks or prepared text is waiting.
int JnADLargePropertyDataAccessor::fNeedsUpgrade()
{
    if (!m_pOwner || !m_pOwner->fHasRealLP(LP_ACTIONDIAGRAM)) return 0;
    const std::string strHeader = HeaderData(m_pOwner->pkGetLargeProperty(LP_ACTIONDIAGRAM));
    if (!fIsOldHeader(strHeader)) return 0;
    // A diagram prepared but not imported cannot be opened either: its upgrade goes on.
    return Field16(strHeader, JnADStoreHeader::kTextFlag) == 0 ||
           Field16(strHeader, JnADStoreHeader::kKind) == AD_KIND_UPGRADE;
}

int JnADLargePropertyDataAccessor::fUpgrade()
{
    JnObj* pFunction = m_pOwner;
    // fNeedsUpgrade answers 0 for a null owner, so pFunction is not used in the second test in
    // that case.
    if (!fNeedsUpgrade() || !pFunction->fIsStored()) return 0;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pFunction) : nullptr;
    if (!pQry) return 0;
    JnEnableMessages();
    const std::string strName = Name(pFunction);
    // Circular inheritance is refused before anything is changed. The upgrade below goes on into
    // the inherited functions, and with a circle that would have no order to follow.
    if (pQry->fHasCircularity(0)) {
        fADErrorLog(pFunction, nullptr, kMsgADUpgrading, strName.c_str());
        pQry->fHasCircularity(1);
        fADErrorLog(pFunction, nullptr, kMsgADUpgradeNotDone, strName.c_str());
        return 0;
    }
    // The library's functions, and the model's own with a property of their own after the
    // function itself.
    std::vector<JnObj*> library;
    // The function is put in first so that the reversed walk below reaches it last.
    std::vector<JnObj*> own{pFunction};
    JnContainer<JnQryObj> inherited;
    pQry->iQueryInheritenceObjects(inherited);
    for (JnQryObj* p : inherited) {
        JnObj* pReal = p->pobjGetReal();
        if (!pReal || pReal == pFunction || pReal->pkGetObjType() != pk_TYPE_Function) continue;
        if (pReal->fIsFromLibrary())
            library.push_back(pReal);
        else if (pReal->fHasRealLP(LP_ACTIONDIAGRAM))
            own.push_back(pReal);
    }
    // A library's diagram cannot be upgraded here: one only prepared stops the heir.
    int fPrepared = 0;
    for (JnObj* pLibrary : library)
        if (iADGetStoredKind(pLibrary) == AD_KIND_UPGRADE) {
            // The heading is logged once, before the first library that stops the upgrade; each
            // such library then gets its own message.
            if (!fPrepared) fADErrorLog(pFunction, nullptr, kMsgADUpgrading, strName.c_str());
            fPrepared = 1;
            fADErrorLog(pLibrary, nullptr, kMsgDiagramNeedsUpgrade, Name(pLibrary).c_str());
        }
    if (fPrepared) {
        fADErrorLog(pFunction, nullptr, kMsgADUpgradeNotDone, strName.c_str());
        return 0;
    }
    // Inherited functions are upgraded before the heir: with own holding F, A, B the order is B,
    // A, F. An interruption is noticed between two functions, not within one.
    for (auto it = own.rbegin(); it != own.rend() && !fInterrupted(); ++it) {
        if (*it != pFunction) {
            // Asked again for each one, as the upgrade of another function may already have taken
            // care of it.
            if ((*it)->fNeedsUpgrade()) (*it)->fUpgrade();
            continue;
        }
        ShowStatus(kTxtUpgradingStatus, pFunction);
        JnEnableMessages();
        fADErrorLog(pFunction, nullptr, kMsgADUpgrading, strName.c_str());
        const int fDone = UpgradeFunction(pFunction);
        JnEnableMessages();
        ShowStatus(0, nullptr);
        if (fDone) {
            fADErrorLog(pFunction, nullptr, kMsgADUpgradeDone, strName.c_str());
            if (JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::GetPrepassDialog())
                pDialog->IncrementLPsUpgraded();
        } else {
            fADErrorLog(pFunction, nullptr, kMsgADUpgradeNotDone, strName.c_str());
        }
        // The function is the last in the walk, so its own result is the answer.
        return fDone;
    }
    return 1;
}

int RYUpgradeAllFunctions()
{
    std::vector<JnObj*> functions;
    if (pk_TYPE_Function)
        for (JnObj* p : pk_TYPE_Function->Objects().Elements())
            if (p && p->fIsStored() && !p->fIsFromLibrary()) functions.push_back(p);
    for (JnObj* pFunction : functions) {
        if (fInterrupted()) return 0;
        if (JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::GetPrepassDialog()) {
            pDialog->SetObject(Name(pFunction).c_str());
            pDialog->IncrementLPsVisited();
        }
        // Tested at the moment of the visit: a function that another one inherits from may have
        // been upgraded along with its heir earlier in this loop.
        if (pFunction->fNeedsUpgrade()) pFunction->fUpgrade();
    }
    // Tells whether the run went through without an interruption, not whether each function was
    // upgraded; those outcomes are in the error log.
    return !fInterrupted();
}
