// The model records of an extract: objects, triples with their second pass, narratives,
// label, value and message texts, the verb filter and log messages, and the resolution of
// host numbers through the number map.
#include "program/import/jnextractimport.h"

#include "program/import/jnimportdlgs.h"

#include "platform/ryutil/rycp1252.h"
#include "repository/genobj/jnliteral.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnvalidate.h"
#include "winbase/error/errreport.h"
#include "resources/ids/import.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {
int fBlank(const std::string& str) { return str.empty() || str == " "; }

// The text made a valid object name: cut to 32 bytes, trimmed, invalid characters replaced.
std::string JnName(const std::string& strText)
{
    // AdjustToJnName takes a writable, terminated buffer, so the text is copied and given its
    // final null.
    std::vector<char> buffer(strText.begin(), strText.end());
    buffer.push_back('\0');
    return AdjustToJnName(buffer.data());
}

// Gives messages a printable text for a missing object.
const char* NameOf(JnObj* pObj) { return pObj ? pObj->pszGetName() : ""; }

// Marks the model as loading while it lives.
class Loading {
public:
    // The flag is cleared in the destructor, so it cannot stay set when the block is left early. A
    // null model is accepted and makes both ends do nothing.
    explicit Loading(JnLocalMdl* pMdl) : m_pMdl(pMdl)
    {
        if (m_pMdl) m_pMdl->SetLoading();
    }
    ~Loading()
    {
        if (m_pMdl) m_pMdl->ClearLoading();
    }

private:
    JnLocalMdl* m_pMdl;
};
} // namespace

// ---- the number map's queries ----

JnObj* JnExtractImport::pkObjectOf(int32_t lNumber) const
{
    // An entry answers with its object, else with its triple, else with the source of a triple
    // that was not made. Null means that the number is unknown or was entered without an object.
    JnImportNumberEntry* p = m_pNumbers ? m_pNumbers->pkFind(lNumber) : nullptr;
    if (!p) return nullptr;
    if (p->pObj) return p->pObj;
    return p->pTriple ? p->pTriple : p->pTripleSource;
}

char JnExtractImport::cOptionOf(int32_t lNumber) const
{
    JnImportNumberEntry* p = m_pNumbers ? m_pNumbers->pkFind(lNumber) : nullptr;
    // '?' is none of the options, so comparisons with 'O', 'L' or 'K' all fail for an unknown
    // number.
    return p ? p->cOption : '?';
}

int JnExtractImport::fCreatedOf(int32_t lNumber) const
{
    JnImportNumberEntry* p = m_pNumbers ? m_pNumbers->pkFind(lNumber) : nullptr;
    // An unknown number counts as created. Callers that must tell the two apart have to test the
    // object too.
    return p ? p->fCreated : 1;
}

// An object made in this run is open to all its records, whatever option it was entered with; the
// option matters for objects that were there before.
char JnExtractImport::cGetOption(int n)
{
    const int32_t l = lNumber(JnName(GetField(n)));
    return fCreatedOf(l) ? 'O' : cOptionOf(l);
}

JnImportNumberEntry* JnExtractImport::pkAddNumber(int32_t lNumber, int fTriple, JnObj* pObj, int fCreated, char cOption)
{
    // Number 0 means none and is not entered, so callers must expect null.
    if (lNumber == 0 || !m_pNumbers) return nullptr;
    auto* p = new JnImportNumberEntry;
    p->lNumber = lNumber;
    p->fCreated = fCreated;
    // strchr also finds the terminating null, so an option of '\0' needs the second test; without
    // it, it would pass as valid.
    p->cOption = std::strchr("KLOTF", cOption) && cOption ? cOption : 'K';
    // An entry without an object is marked 'K' whatever option was asked for, as with a triple
    // entered with 'O' that could not be made yet.
    if (!pObj) {
        p->cOption = 'K';
    } else if (fTriple) {
        // A triple's number may stand for the triple itself or, when it was not made, for its
        // source object. pkObjectOf returns either one.
        if (pObj->fIsTriple())
            p->pTriple = static_cast<JnTriple*>(pObj);
        else
            p->pTripleSource = pObj;
    } else {
        p->pObj = pObj;
    }
    m_pNumbers->Add(p);
    return p;
}

JnObj* JnExtractImport::pkGetReferencedObject(int n, int fReport, char cOpen, char cClose, const char* pszSource)
{
    const std::string& strSource =
        !pszSource || std::strcmp(pszSource, "*") == 0 ? m_strRecord : std::string(pszSource);
    // Reset first, so that a blank field leaves 0 and not the number of an earlier lookup. Callers
    // read it right after the call, and the next lookup overwrites it.
    m_lLastNumber = 0;
    std::string strField = GetField(n, cOpen, cClose, strSource.c_str());
    if (n < 1 || fBlank(strField)) {
        if (fReport) ErrorLog(kMsgImportObjectNotFound, " ", strSource.c_str());
        return nullptr;
    }
    // A slash at the end is a mark and no part of the number: "1234/" sets the flag and looks up
    // 1234.
    m_fTrailingSlash = strField.back() == '/';
    if (m_fTrailingSlash) strField.pop_back();
    const int32_t l = lNumber(JnName(strField));
    m_lLastNumber = l;
    if (fReport && l == 0) ErrorLog(kMsgImportObjectNotFound, strField.c_str(), strSource.c_str());
    JnObj* pObj = pkObjectOf(l);
    // An object the run keeps is missing on purpose, so it is not reported even when reporting is
    // on.
    if (!pObj && fReport && !fIsKept(l)) ErrorLog(kMsgImportObjectNotFound, strField.c_str(), strSource.c_str());
    return pObj;
}

std::string JnExtractImport::RecordTail() const
{
    // Messages show the record without its tag: "NEWPNL<12>" gives "12>". A record without '<'
    // gives an empty text.
    const size_t at = m_strRecord.find('<');
    return at == std::string::npos ? std::string() : m_strRecord.substr(at + 1);
}

// ---- objects ----

void JnExtractImport::ReportObjectError(int iMsgId)
{
    ++m_iErrors;
    ErrorLog(iMsgId, RecordTail().c_str());
}

void JnExtractImport::ImportObject()
{
    const std::string strName = GetField(1);
    const std::string strType = GetField(2);
    const std::string strNumber = GetField(3);
    const std::string strScope = GetField(4);
    const int fLib1 = RyStrCmpI(GetField(5).c_str(), "Y") == 0;
    const int fLib2 = RyStrCmpI(GetField(6).c_str(), "Y") == 0;
    const std::string strOption = GetField(7);
    char cOption = strOption.empty() ? '\0' : strOption[0];
    const int32_t iType = lNumber(strType);
    const int32_t lNum = lNumber(strNumber);
    const int32_t lScope = lNumber(strScope);
    // A cut record or a number out of range was reported with the line: it is not processed.
    if (fIsRecordRefused()) return;
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    // Ids outside the type table's range name no type.
    JnObjType* pType = pMeta && iType > 0 && iType < JnMetaData::kTypeSlots ? pMeta->pkGetType(iType) : nullptr;
    // A missing or unknown option is logged and replaced by 'K', the one that changes nothing in
    // an existing object. The object is still imported.
    if (!cOption || !std::strchr("FKLOT", cOption)) {
        ErrorLog(kMsgImportBadOverlay, cOption ? cOption : ' ', strName.c_str(), 'K');
        cOption = 'K';
    }
    JnObj* pScope = pkObjectOf(lScope);
    // The scope's own record must come before this one, because objects are not retried in the
    // second pass as triples are.
    if (lScope != 0 && !pScope) {
        ++m_iErrors;
        return void(ErrorLog(kMsgImportScopeNotFound, RecordTail().c_str(), static_cast<long>(lScope)));
    }
    if (!pType) return ReportObjectError(kMsgImportTypeError);
    if (pType->fIsTriple()) return ReportObjectError(kMsgImportTripleType);
    std::string strJnName = JnName(strName);
    // The call may change strJnName to a name of the import's own. NewObject below must use the
    // changed name, or it would ask for the one the library already holds.
    JnObj* pFound = pkFindExistingObject(strJnName, pType, pScope, fLib1, fLib2, cOption);
    if (pFound) {
        char cEnter = cOption;
        // An object marked 'K' inside a scope follows the scope: a scope made in this run gives
        // 'O', and one with option 'L' gives 'L'. A library object ends as 'K' in either case.
        if (cEnter == 'K' && lScope != 0) {
            if (fCreatedOf(lScope))
                cEnter = 'O';
            else if (cOptionOf(lScope) != 'K')
                cEnter = cOptionOf(lScope);
        }
        if (pFound->fIsFromLibrary()) cEnter = 'K';
        if (JnImportNumberEntry* p = pkAddNumber(lNum, 0, pFound, 0, cEnter)) p->fDone = 1;
        return;
    }
    if (pScope && pScope->fIsFromLibrary()) {
        // Nothing can be added under a library object. The number is entered all the same, as
        // kept, so that the map knows it when later records name it.
        pkAddNumber(lNum, 0, nullptr, 0, 'K');
        ErrorLog(kMsgImportScopeFromLibrary, strJnName.c_str(), static_cast<long>(lNum), pScope->pszGetName());
        return;
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pNew = nullptr;
    if (pMdl && !strJnName.empty()) {
        Loading loading(pMdl);
        pNew = pMdl->NewObject(strJnName.c_str(), pType, pScope);
    }
    if (!pNew) return ReportObjectError(kMsgImportObjectNotCreated);
    if (JnImportNumberEntry* p = pkAddNumber(lNum, 0, pNew, 1, cOption)) p->fDone = 1;
    ++m_iObjects;
}

// Looks for the object and prepares it for the import. An object of the local model loses the
// parts its option will replace: 'O' drops triples and large properties, 'T' the triples, 'L' the
// large properties. Null means that the caller must create the object under strName.
JnObj* JnExtractImport::pkFindExistingObject(std::string& strName, JnObjType* pType, JnObj* pScope, int fLib1,
                                             int fLib2, char cOption)
{
    JnObj* pObj = pType->FindObject(strName.c_str(), pScope, nullptr, -1, 0, 0);
    if (!pObj) return nullptr;
    if (!pObj->fIsFromLibrary()) {
        if (cOption == 'O' || cOption == 'T') RemoveStoredTriples(pObj);
        if (cOption == 'O' || cOption == 'L') DeleteLargeProperties(pObj);
        return pObj;
    }
    // With either library flag set, or for these two types, the library's object is used itself
    // and no object is made beside it.
    if (fLib1 || fLib2 || pType == pk_TYPE_System || pType == pk_TYPE_Number) return pObj;
    // A library object of the name: the import's own object beside it.
    const std::string strOld = strName;
    if (strName.find("-@OMF") == std::string::npos) {
        if (strName.size() > 28) strName.resize(28);
        strName += "-@OMF";
    }
    // An object with the import's suffix may already exist and is then used again. The message
    // about the new name is written just when the caller has to create it.
    if (JnObj* pOwn = pType->FindObject(strName.c_str(), pScope, nullptr, -1, 0, 0)) return pOwn;
    ErrorLog(kMsgImportRenamed, pType->pszGetName(), strOld.c_str(), strName.c_str());
    return nullptr;
}

void JnExtractImport::RemoveStoredTriples(JnObj* pObj)
{
    // The triples are gathered first, because removing one while following pkNext would break the
    // walk. fIsStored is asked again before each removal, as an earlier one may have changed the
    // answer.
    std::vector<JnTriple*> stored;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored()) stored.push_back(p);
    JnTrpRmvBucket bucket;
    for (JnTriple* p : stored)
        if (p->fIsStored()) bucket.fRemoveTriple(p);
}

void JnExtractImport::DeleteLargeProperties(JnObj* pObj)
{
    // Properties the object does not have are passed over. The others are marked as deleted, so
    // the records that follow start from empty texts.
    for (PropType e : {LP_LABEL, LP_NARRATIVE, LP_PANEL, LP_ACTIONDIAGRAM, LP_VALUE, LP_MESSAGE})
        if (JnLargeProperty* p = pObj->pkFindLargeProperty(e, 1)) p->SetDeleted();
}

// ---- triples ----

int JnExtractImport::fIsListedVerb(const std::string& strVerb) const
{
    // The comparison is made on the field's text and not on its number, so "0012" does not match
    // "12".
    for (const std::string& s : m_verbs)
        if (s == strVerb) return 1;
    return 0;
}

void JnExtractImport::ReportTripleError(JnObj* pSource, const JnVerb* pVerb, JnObj* pTarget, int32_t lTriple)
{
    // The first pass only defers a triple that has a number.
    if (!m_fSecondPass && lTriple != 0) {
        ++m_iDeferred;
        return;
    }
    ++m_iErrors;
    const std::string strTail = RecordTail();
    // The first missing part is the one named, in the order subject, verb, target. The last
    // message is reached with all three present, so pVerb can be used there.
    if (!pSource) return void(ErrorLog(kMsgImportNoSubject, strTail.c_str()));
    if (!pVerb) return void(ErrorLog(kMsgImportNoVerb, strTail.c_str()));
    if (!pTarget) return void(ErrorLog(kMsgImportNoTarget, strTail.c_str()));
    ErrorLog(kMsgImportTripleError, NameOf(pSource), pVerb->AliasName(), NameOf(pTarget));
}

void JnExtractImport::ImportTriple()
{
    JnObj* pSource = pkGetReferencedObject(1, 0);
    // The number is copied at once, since the lookup of the target overwrites m_lLastNumber.
    const int32_t lSource = m_lLastNumber;
    const std::string strVerb = GetField(2);
    JnObj* pTarget = pkGetReferencedObject(3, 0);
    const int32_t lTarget = m_lLastNumber;
    const int32_t lTriple = lNumber(GetField(4));
    if (fIsRecordRefused()) return;
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    JnVerb* pVerb = pMeta ? pMeta->Verbs().Find(lNumber(JnName(strVerb))) : nullptr;
    // A triple of an object the run keeps as it is is not made, without a word.
    if ((!pSource && fIsKept(lSource)) || (pSource && !pTarget && fIsKept(lTarget))) {
        pkAddNumber(lTriple, 1, nullptr, 0, 'K');
        return;
    }
    JnTriple* pNew = nullptr;
    if (!pSource || !pVerb || !pTarget) {
        ReportTripleError(pSource, pVerb, pTarget, lTriple);
        // In the first pass control goes on to the end, where the record is kept for a retry. In
        // the second there is no further try.
        if (m_fSecondPass) return;
    } else {
        if (pSource->fIsFromLibrary()) {
            pkAddNumber(lTriple, 1, nullptr, 0, 'K');
            return;
        }
        const char cOption = cGetOption(1);
        // The source's option decides. 'O' and 'T' make the triple, 'F' makes it if its verb is
        // listed, and 'K' and 'L' do not. In that last case the triple's number is entered with
        // the source, so that records naming it still resolve.
        if (!(cOption == 'O' || cOption == 'T' || (cOption == 'F' && fIsListedVerb(strVerb)))) {
            pkAddNumber(lTriple, 1, pSource, 0, cOption);
            return;
        }
        if (JnLocalMdl* pMdl = JnAppLocalMdl()) {
            Loading loading(pMdl);
            // The source's last triple is passed as the place, so the new ones follow in the order
            // of their records.
            pNew = pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, pSource->pkGetLastTriple(), 1, 1);
        }
        if (pNew) {
            ++m_iTriples;
            // The number was entered in the first pass, so a second entry must not be added.
            if (m_fSecondPass) {
                --m_iDeferred;
                return;
            }
        } else if (m_fSecondPass) {
            ReportTripleError(pSource, pVerb, pTarget, lTriple);
            return;
        }
    }
    if (lTriple != 0) {
        // A triple not made keeps its record for the second pass.
        if (JnImportNumberEntry* p = pkAddNumber(lTriple, 1, pNew, pNew != nullptr, 'O')) {
            if (pNew)
                p->fDone = 1;
            else
                p->strRecord = m_strRecord;
        }
    } else if (pSource && pVerb && pTarget && !pNew) {
        ReportTripleError(pSource, pVerb, pTarget, lTriple);
    }
}

void JnExtractImport::RetryDeferredTriples()
{
    // Set before the records run again, so that failures are now reported and not put off once
    // more.
    m_fSecondPass = 1;
    if (!m_pNumbers) return;
    for (int i = 0; i < JnImportNumberMap::kBuckets; ++i)
        for (JnImportNumberEntry* p = m_pNumbers->pkFirst(i); p; p = p->pNext) {
            if (p->fDone) continue;
            // The kept record becomes the current one and takes the normal path through Dispatch.
            // The order is that of the map's buckets, not that of the extract.
            SetCurrentRecord(p->strRecord);
            // The record is handled once.
            p->fDone = 1;
            Dispatch();
        }
}

// ---- narratives and values ----

void JnExtractImport::NarrativeHeader()
{
    // A header ends the text before it. Both flushes must come before the pointers change, or the
    // gathered text would go to the wrong object.
    FlushValue();
    FlushNarrative();
    JnObj* pObj = pkGetReferencedObject(1, 0);
    if (!pObj) return;
    m_pNarrativeObj = pObj;
    // m_pNarrative is still null here, so the detail records of a library object are ignored.
    if (pObj->fIsFromLibrary()) return;
    const int32_t l = m_lLastNumber;
    const char c = fCreatedOf(l) ? 'O' : cOptionOf(l);
    if (c != 'O' && c != 'L') {
        m_pNarrativeObj = nullptr;
        return;
    }
    m_strNarrativeName = pObj->pszGetName();
    UpdateProgress();
    m_pNarrative = pObj->pkGetLargeProperty(LP_NARRATIVE);
    if (!m_pNarrative) {
        ++m_iErrors;
        ErrorLog(kMsgImportNarrativeNotCreated, RecordTail().c_str());
    }
}

void JnExtractImport::NarrativeDetail()
{
    if (!m_pNarrativeObj || !m_pNarrative) return;
    const std::string strPiece = GetField(1);
    if (m_strNarrative.size() + 1 <= kNarrativeLen) {
        m_strNarrative += strPiece;
        return;
    }
    ++m_iErrors;
    // Each piece dropped counts as an error, but the message is written once for a narrative.
    if (!m_fNarrativeTruncated) ErrorLog(kMsgImportNarrativeTooLong, m_pNarrativeObj->pszGetName());
    m_fNarrativeTruncated = 1;
}

void JnExtractImport::FlushNarrative()
{
    // An empty narrative is written too, unlike an empty value. The buffer and pointers are then
    // reset, so a second call does nothing.
    if (m_pNarrativeObj && m_pNarrative) {
        if (!m_pNarrativeObj->fIsFromLibrary())
            m_pNarrative->fSetText(m_strNarrative.c_str(), static_cast<LONG>(m_strNarrative.size()));
    }
    m_strNarrative.clear();
    m_pNarrativeObj = nullptr;
    m_pNarrative = nullptr;
    m_fNarrativeTruncated = 0;
}

void JnExtractImport::ValueHeader()
{
    FlushValue();
    JnObj* pObj = pkGetReferencedObject(1, 0);
    if (!pObj) return;
    const int32_t l = m_lLastNumber;
    const char c = fCreatedOf(l) ? 'O' : cOptionOf(l);
    // FlushValue has cleared the pointers, so after any of these returns the detail records are
    // ignored.
    if (c != 'O' && c != 'L') return;
    const std::string strKind = RyStrUpper(GetField(2));
    if (fIsRecordRefused()) return;
    // LP_NARRATIVELIKE stands for no known kind. It leads to a null property and so to the error
    // below.
    PropType e = LP_NARRATIVELIKE;
    if (strKind == "HDG" || strKind == "LBL")
        e = LP_LABEL;
    else if (strKind == "VAL")
        e = LP_VALUE;
    else if (strKind == "MSG")
        e = LP_MESSAGE;
    m_pValueObj = pObj;
    m_pValue = e != LP_NARRATIVELIKE && !pObj->fIsFromLibrary() ? pObj->pkGetLargeProperty(e) : nullptr;
    if (!m_pValue && !pObj->fIsFromLibrary()) {
        ++m_iErrors;
        ErrorLog(kMsgImportValueNotCreated, RecordTail().c_str());
        m_pValueObj = nullptr;
    }
}

void JnExtractImport::ValueDetail()
{
    // The pieces are joined as they come and converted in FlushValue, so a \r mark split between
    // two records is still recognised.
    if (m_pValue) m_strValue += GetField(1);
}

void JnExtractImport::FlushValue()
{
    if (m_pValueObj && m_pValue && !m_strValue.empty() && !m_pValueObj->fIsFromLibrary()) {
        std::string strText;
        strText.reserve(m_strValue.size());
        for (size_t i = 0; i < m_strValue.size(); ++i) {
            // A backslash followed by the letter r stands for a line end: a\rb, four characters,
            // becomes a, CR, LF, b. Another backslash, or one at the very end, is copied as it is.
            if (m_strValue[i] == '\\' && i + 1 < m_strValue.size() && m_strValue[i + 1] == 'r') {
                strText += "\r\n";
                ++i;
            } else {
                strText += m_strValue[i];
            }
        }
        if (m_pValue->fSetText(strText.c_str(), static_cast<LONG>(strText.size()))) {
            ++m_iValues;
            // Values are gathered here for RefuseMisfitLiterals, which tests whether they can be
            // stored.
            if (m_pValue->fMatch(LP_VALUE)) m_literals.push_back(m_pValueObj);
        }
    }
    m_strValue.clear();
    m_pValueObj = nullptr;
    m_pValue = nullptr;
}

void JnExtractImport::RefuseMisfitLiterals()
{
    // Must run after the last FlushValue, since a value still in the buffer is not in the list. A
    // literal that does not fit is deleted, taken back from the value count and added to the
    // errors.
    for (JnObj* pObj : m_literals) {
        // The loaded text belongs to this function and is freed on each turn; an object without
        // one is tested as an empty literal.
        std::unique_ptr<char[]> pszLiteral(pObj->LoadToBuf(LP_VALUE, 0));
        if (fJnValueLiteralStorable(pObj, pszLiteral ? pszLiteral.get() : "", 0)) continue;
        if (JnLargeProperty* p = pObj->pkFindLargeProperty(LP_VALUE, 1)) p->SetDeleted();
        --m_iValues;
        ++m_iErrors;
    }
    m_literals.clear();
}

// ---- verbs and messages ----

void JnExtractImport::AddVerb() { m_verbs.push_back(GetField(1)); }

void JnExtractImport::LogMessage()
{
    const std::string strText = GetField(1);
    const std::string strSeverity = RyStrUpper(GetField(2));
    // An "E" message of the extract also counts as an error of the run. "W" and "S" are just
    // logged, and an unknown or missing severity is logged as information.
    if (strSeverity == "E") {
        ErrorLog(kMsgImportLogError, strText.c_str());
        ++m_iErrors;
    } else if (strSeverity == "W") {
        ErrorLog(kMsgImportLogWarning, strText.c_str());
    } else if (strSeverity == "S") {
        ErrorLog(kMsgImportLogSevere, strText.c_str());
    } else {
        ErrorLog(kMsgImportLogInfo, strText.c_str());
    }
}
