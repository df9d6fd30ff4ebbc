/*
 * Writes the DDS source of a database file in fixed columns. File, record, field and key names
 * become symbols that are looked up before they are added, because adding one also counts it and
 * sums its length against the DDS limits. An error is logged and clears m_fOk, but writing goes
 * on, so one run can report several errors. Keyword text that is too long for its area is split
 * over continuation lines. For a physical file the order is heading, record format, fields and a
 * closing column check, and the result is m_fOk.
 */
#include "program/gen/base/dbfile/jnddsgnr.h"

#include "program/gen/base/genbuildopts.h"

#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngentbl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "resources/ids/dbfgen.h"
#include "resources/ids/generate.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// The host positions of a text.
int iHostLength(const std::string& str)
{
    RyString text(str.c_str());
    return text.GetEBCDICLength();
}

// The longest prefix of the text that takes at most the positions, whole characters only.
size_t iFittingBytes(const std::string& str, int iPositions)
{
    // Gives a byte offset for cutting, while the limit is in host positions. It is 0 when not even
    // the first byte fits.
    size_t n = 0;
    while (n < str.size() && iHostLength(str.substr(0, n + 1)) <= iPositions) ++n;
    return n;
}

// Kind 2 is a field symbol. Other kinds and null give null, which the callers turn into an empty
// type or a length of 0. A qualified field is replaced by the field under it, since that one holds
// type and length.
JnGenFld* pkFieldOf(JnGenSym* pSym)
{
    if (!pSym || pSym->iGetKind() != 2) return nullptr;
    JnGenObj* pObj = pSym->pkGetGenObj();
    if (auto* pQlf = dynamic_cast<JnGenQlfDbfFld*>(pObj)) pObj = pQlf->pkGetField();
    return dynamic_cast<JnGenFld*>(pObj);
}

int fOwnDateType(JnGenFld* pField)
{
    const int e = pField->eGetFieldType();
    return e == FLD_DATE || e == FLD_TIME || e == FLD_TIMESTAMP;
}

struct DdsType {
    int iResId;
    int iMaxLength;
    int iMaxDecimals; // -1: no decimals
};

// A resource id of 0 means that DDS has no type for the field, which DDSType reports. The graphic
// limit of 16383 counts two-byte characters, so it matches the 32766 bytes of the character type.
DdsType TypeOf(JnGenFld* pField)
{
    switch (pField->eGetFieldAS400Type(1)) {
    case AS_BINARY: return {kTxtDdsTypeBinary, 9, 9};
    case AS_CHARACTER: {
        char sz[256] = "";
        const int fOpen = std::strcmp(pField->pszGetSysValue(pk_VERB_FldDbcsSys, sz), "Yes") == 0;
        return {fOpen ? kTxtDdsTypeOpen : kTxtDdsTypeChar, 32766, -1};
    }
    case AS_UNICODE: return {kTxtDdsTypeGraphic, 16383, -1};
    case AS_HEX: return {kTxtDdsTypeHex, 32766, -1};
    case AS_PACKED: return {kTxtDdsTypePacked, 31, 31};
    case AS_ZONED:
        // Date, time and timestamp fields arrive here as zoned, so the field's own type has to
        // pick the DDS type.
        switch (pField->eGetFieldType()) {
        case FLD_DATE: return {kTxtDdsTypeDate, 31, 31};
        case FLD_TIME: return {kTxtDdsTypeTime, 31, 31};
        case FLD_TIMESTAMP: return {kTxtDdsTypeTimestamp, 31, 31};
        default: return {kTxtDdsTypeZoned, 31, 31};
        }
    default: return {0, 32766, -1};
    }
}
} // namespace

// JnDbfGnr is a virtual base, so the most derived class initializes it. JnDDSTblGnr passes the
// real table and margin, and these values are then ignored.
JnDbfDDSGnr::JnDbfDDSGnr() : JnDbfGnr(nullptr, nullptr, 0) {}

char* JnDbfDDSGnr::pszGetFileName()
{
    // The returned name stays valid until the next call on the same thread overwrites it.
    static thread_local char szName[JnGnr::kNameBufLen];
    if (GenObj().fSgtFileName(nullptr)) {
        GetSurrogateName(&GenObj(), szName);
        return szName;
    }
    return JnGnr::pszGetFileName();
}

const char* JnDbfDDSGnr::pszGetDefaultExt() { return RyResText(kTxtDdsImplKey); }

const char* JnDbfDDSGnr::pszGetImplKey() { return RyResText(kTxtDdsImplKey); }

int JnDbfDDSGnr::Prepare()
{
    if (!JnDbfGnr::Prepare()) return 0;
    // A record name taken from another object has to pass that object's own check; without one
    // there is nothing more to prepare.
    if (JnGenObj* pTarget = pkGetRecordNameTarget()) return pTarget->fCheckObject();
    return 1;
}

void JnDbfDDSGnr::WriteCommentPrefix()
{
    if (iGetColumn()) Write("\n");
    Write(RyResText(kTxtDdsCommentPrefix));
}

void JnDbfDDSGnr::WriteRuleLine()
{
    SetCommentMode(1);
    WriteCommentPrefix();
    std::string strRule = RyResText(kTxtGenRuleLine);
    // With the margin at 79 and the prefix ending at column 7, at most 72 characters of the rule
    // are kept.
    const int iRoom = iGetRightMargin() - iGetColumn();
    if (iRoom >= 0 && static_cast<int>(strRule.size()) > iRoom) strRule.resize(static_cast<size_t>(iRoom));
    SetCommentMode(0);
    // A rule that ends at the margin ends its line there.
    Write(strRule.c_str());
    if (iGetColumn()) Write("\n");
}

std::string JnDbfDDSGnr::ImplName(JnGenObj* pObj)
{
    char szName[JnGnr::kNameBufLen] = "";
    pObj->pszGetImplNameUnchanged(szName, Language().c_str(), nullptr);
    // An object without an implementation name in this language gets its surrogate name, so that
    // the source still has a name to use.
    if (!*szName) GetSurrogateName(pObj, szName);
    return szName;
}

// Writes the text at the keyword column and calls itself for the rest when the text is too long.
// With room for 36 positions, a text of 80 single-position characters is written as 35, 35 and 10,
// because a continued line gives up one position to the continuation sign.
void JnDbfDDSGnr::WriteKeyword(const char* pszFmt, const char* pszArg)
{
    char szText[4096];
    std::snprintf(szText, sizeof szText, pszFmt, pszArg);
    std::string strText = szText;
    std::string strEnd;
    // The line end takes no position, so it is set aside before measuring and goes back on the
    // last piece.
    if (!strText.empty() && strText.back() == '\n') {
        strText.pop_back();
        strEnd = "\n";
    }
    // The keyword area ends at the margin: a keyword that reaches past it takes a continuation.
    if (iHostLength(strText) <= iGetRightMargin() - kKeywordColumn) {
        WriteAt(kKeywordColumn, (strText + strEnd).c_str());
        return;
    }
    size_t n = iFittingBytes(strText, iGetRightMargin() - (kKeywordColumn + 1));
    // A doubled apostrophe cut in its middle goes to the next line whole. The test for more than
    // one byte leaves something on this line, so the split still moves forward.
    if (n > 1 && n < strText.size() && strText[n] == '\'') --n;
    // The text is already formatted. Passing it through "%s" keeps a percent sign in it from being
    // read as a format again.
    WriteKeyword("%s", strText.substr(0, n).c_str());
    std::string strContinue = RyResText(kTxtDdsContinue);
    // The line end is written separately below, since reaching the margin may already have ended
    // the line.
    if (!strContinue.empty() && strContinue.back() == '\n') strContinue.pop_back();
    Write(strContinue.c_str());
    // The margin may have ended the line already.
    if (iGetColumn()) Write("\n");
    WriteAt(0, RyResText(kTxtDdsContinuation));
    WriteKeyword("%s", (strText.substr(n) + strEnd).c_str());
}

// Adds the symbol even when a check fails, so the caller gets one to write with. Callers look for
// an existing symbol first; adding the same field twice would count it and its bytes twice.
JnGenSym* JnDbfDDSGnr::pkAddCheckedDDSSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName)
{
    JnGenSym* pSym = pkAddDDSSymbol(iKind, pObj, pQualifier, pszName);
    const std::string strWhere = pSym->QualifiedText();
    auto hasField = [&] { return pkFindSymbol(2, pObj, pQualifier) != nullptr; };
    if (iKind == 2) {
        // Testing for equality reports the limit once, at the first field beyond it, since the
        // count goes on rising.
        if (m_iFieldCount == kMaxFields) {
            ErrorLog(kMsgDdsTooManyFields, strWhere.c_str(), static_cast<long>(kMaxFields));
            m_fOk = 0;
        }
        ++m_iFieldCount;
        const int iBytes = iGetFieldBytes(pSym);
        // Only the field that crosses the limit is reported. With a limit of 100, a field of 10
        // bytes at length 95 gives the error, and the fields after it stay silent because the sum
        // is already 105.
        if (m_iRecordLength <= kMaxRecordBytes && m_iRecordLength + iBytes > kMaxRecordBytes) {
            ErrorLog(kMsgDdsRecordTooLong, strWhere.c_str(), static_cast<long>(kMaxRecordBytes));
            m_fOk = 0;
        }
        m_iRecordLength += iBytes;
    } else if (iKind == 3) {
        if (m_iKeyCount == kMaxKeys) {
            ErrorLog(kMsgDdsTooManyKeys, strWhere.c_str(), static_cast<long>(kMaxKeys));
            m_fOk = 0;
        }
        ++m_iKeyCount;
        // The length comes from the field symbol with the same object and qualifier, so fields
        // have to be added before keys. A missing field counts 0 bytes and is reported below.
        const int iBytes = iGetFieldBytes(pkFindSymbol(2, pObj, pQualifier));
        if (m_iKeyLength <= kMaxKeyBytes && m_iKeyLength + iBytes > kMaxKeyBytes) {
            ErrorLog(kMsgDdsKeyTooLong, strWhere.c_str(), static_cast<long>(kMaxKeyBytes));
            m_fOk = 0;
        }
        m_iKeyLength += iBytes;
        if (!hasField()) {
            ErrorLog(kMsgDdsKeyNotInRecord, strWhere.c_str());
            m_fOk = 0;
        }
    } else if (iKind == 4 && !hasField()) {
        ErrorLog(kMsgDdsSelectNotInRecord, strWhere.c_str());
        m_fOk = 0;
    }
    return pSym;
}

JnGenSym* JnDbfDDSGnr::pkGetFileSymbol(JnGenObj* pObj)
{
    if (JnGenSym* p = pkFindSymbol(0, pObj, nullptr)) return p;
    return pkAddCheckedDDSSymbol(0, pObj, nullptr, ImplName(pObj).c_str());
}

JnGenSym* JnDbfDDSGnr::pkGetRecordSymbol()
{
    // A record name target gives its plain name. Otherwise the file's implementation name serves
    // as the record name too, and a message says so without failing the generation. Looking up the
    // symbol first keeps that message to one.
    if (JnGenObj* pTarget = pkGetRecordNameTarget()) {
        if (JnGenSym* p = pkFindSymbol(1, pTarget, nullptr)) return p;
        char szName[JnQryObj::kNameBufLen] = "";
        if (JnQryObj* pQry = pTarget->pkGetQueryObject()) pQry->pszGetName(szName);
        return pkAddCheckedDDSSymbol(1, pTarget, nullptr, szName);
    }
    if (JnGenSym* p = pkFindSymbol(1, m_pGenObj, nullptr)) return p;
    char szPlain[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pQry = m_pGenObj->pkGetQueryObject()) pQry->pszGetName(szPlain);
    ErrorLog(kMsgDdsRecordNameImpl, szPlain);
    return pkAddCheckedDDSSymbol(1, m_pGenObj, nullptr, ImplName(m_pGenObj).c_str());
}

JnGenSym* JnDbfDDSGnr::pkGetDDSColumnSymbol(int iKind, JnDbfColumn* pColumn, JnGenSym* pQualifier)
{
    if (JnGenSym* p = pkFindSymbol(iKind, pColumn->pField, pQualifier)) return p;
    std::string strName;
    // Kind 6 names the field as the table read from knows it: the table's explicit name for the
    // base field, else the base field's implementation name. The other kinds use the name in the
    // generated file. In both cases the symbol is registered under the column's own field.
    if (iKind == 6) {
        auto* pTbl = pColumn->pTable ? dynamic_cast<JnGenTbl*>(pColumn->pTable->pGenObj) : nullptr;
        if (JnObj* pExternal = pTbl ? pTbl->pobjGetExternalFieldName(pColumn->pBaseField) : nullptr)
            strName = pExternal->pszGetName();
        if (strName.empty()) strName = ImplName(pColumn->pBaseField);
    } else if (pColumn->pExternalName) {
        strName = pColumn->pExternalName->pszGetName();
    } else {
        strName = ImplName(pColumn->pField);
    }
    return pkAddCheckedDDSSymbol(iKind, pColumn->pField, pQualifier, strName.c_str());
}

std::string JnDbfDDSGnr::DDSType(JnGenSym* pField)
{
    JnGenFld* pFld = pkFieldOf(pField);
    if (!pFld) return "";
    const DdsType type = TypeOf(pFld);
    if (!type.iResId) {
        // The rule text takes the place of the missing type, so the field line can still be
        // written while m_fOk records the failure.
        ErrorLog(kMsgDdsNoType, pField->QualifiedText().c_str());
        m_fOk = 0;
        return RyResText(kTxtGenRuleLine);
    }
    return RyResText(type.iResId);
}

int JnDbfDDSGnr::iGetDDSLength(JnGenSym* pField)
{
    JnGenFld* pFld = pkFieldOf(pField);
    // Date, time and timestamp fields return 0 before the check, which would otherwise reject a
    // length of 0.
    if (!pFld || fOwnDateType(pFld)) return 0;
    const int iLen = pFld->iGetLength();
    const int iMax = TypeOf(pFld).iMaxLength;
    // The length is returned even when it is out of range. A packed field of 35 digits logs an
    // error against the limit of 31 and still returns 35.
    if (iLen == 0 || iLen > iMax) {
        ErrorLog(kMsgDdsBadLength, pField->QualifiedText().c_str(), iLen, iMax);
        m_fOk = 0;
    }
    return iLen;
}

int JnDbfDDSGnr::iGetDDSDecimals(JnGenSym* pField)
{
    JnGenFld* pFld = pkFieldOf(pField);
    if (!pFld || fOwnDateType(pFld)) return 0;
    const int e = pFld->eGetFieldAS400Type(1);
    // Leaving here matters for types without decimals: their limit is -1, so even 0 decimals would
    // be reported as too many.
    if (e != AS_BINARY && e != AS_PACKED && e != AS_ZONED) return 0;
    const int iDec = pFld->iGetDecimalsLength();
    const int iMax = TypeOf(pFld).iMaxDecimals;
    if (iDec > iMax) {
        ErrorLog(kMsgDdsBadDecimals, pField->QualifiedText().c_str(), iDec, iMax);
        m_fOk = 0;
    }
    return iDec;
}

// Gives the storage size that the record and key sums use, not the length written in the source. A
// packed field holds two digits a byte plus the sign, so 7 digits take 4 bytes and 8 digits take
// 5. A symbol that is not a field gives 0.
int JnDbfDDSGnr::iGetFieldBytes(JnGenSym* pField)
{
    JnGenFld* pFld = pkFieldOf(pField);
    if (!pFld) return 0;
    const int iLen = pFld->iGetLength();
    const int eOwn = pFld->eGetFieldType();
    const int iDateBytes = eOwn == FLD_DATE ? 4 : eOwn == FLD_TIME ? 3 : eOwn == FLD_TIMESTAMP ? 10 : -1;
    switch (pFld->eGetFieldAS400Type(1)) {
    case AS_BINARY: return iLen < 5 ? 2 : 4;
    case AS_UNICODE: return 2 * iLen;
    case AS_PACKED: return iLen / 2 + 1;
    case AS_CHARACTER:
    case AS_HEX:
    case AS_ZONED: return iDateBytes >= 0 ? iDateBytes : iLen;
    default: return 0;
    }
}

std::string JnDbfDDSGnr::FieldLine(JnGenSym* pField)
{
    if (!pField || pField->iGetKind() != 2) return "";
    const std::string strName = pField->fIsValid() ? pField->pszGetName() : RyResText(kTxtGenRuleLine);
    // Length, type and decimals are fetched in separate statements so that their messages come in
    // a fixed order, which function arguments would not guarantee.
    const int iLen = iGetDDSLength(pField);
    const std::string strType = DDSType(pField);
    const int iDec = iGetDDSDecimals(pField);
    char szLine[256];
    std::snprintf(szLine, sizeof szLine, RyResText(kTxtDdsFieldLine), strName.c_str(), iLen, strType.c_str(), iDec);
    return szLine;
}

void JnDbfDDSGnr::WriteRecordFormat()
{
    if (!m_pGenObj) return;
    // The file symbol is needed as well as the record's, because the text keyword describes the
    // file.
    JnGenSym* pFile = pkGetFileSymbol(m_pGenObj);
    JnGenSym* pRecord = pkGetRecordSymbol();
    char szLine[256];
    std::snprintf(szLine, sizeof szLine, RyResText(kTxtDdsRecordLine),
                  pRecord->fIsValid() ? pRecord->pszGetName() : RyResText(kTxtGenRuleLine));
    WriteAt(0, szLine);
    WriteKeyword(RyResText(kTxtDdsTextKeyword), pFile->QuotedText().c_str());
    if (iGetColumn()) Write("\n");
}

void JnDbfDDSGnr::ColumnHeading(JnGenSym* pField, JnDbfColumn* pColumn)
{
    std::string strLabel;
    JnGenObj* pFieldObj = pColumn->pField;
    // The heading comes from the label's message text, else from the label's name, and without a
    // label from the field's own text. Line feeds stay in the message text until it has been
    // split.
    if (JnQryObj* pTarget = pFieldObj->pkGetPropertyTarget(pk_VERB_FldDbLbl)) {
        JnObj* pReal = pTarget->pobjGetBaseReal();
        std::unique_ptr<char[]> pText(pReal ? pReal->LoadToBuf(LP_MESSAGE, 0) : nullptr);
        if (pText && pText[0]) {
            for (const char* p = pText.get(); *p; ++p)
                if (*p != '\r' && *p != '\t') strLabel += *p;
        } else {
            char szName[JnQryObj::kNameBufLen] = "";
            strLabel = pTarget->pszGetName(szName);
        }
    } else {
        strLabel = pField->QualifiedText(0);
    }
    std::vector<std::string> pieces;
    RyString text(strLabel.c_str());
    text.SetEBCDIC();
    int iFrom = 0;
    // A column heading has at most three parts of 20 positions. The split offset is relative to
    // the rest, so it is added to the start: offsets of 18 and then 20 put the third part at 38. A
    // negative offset means that nothing is left.
    while (iFrom >= 0 && iFrom < static_cast<int>(strLabel.size()) && pieces.size() < 3) {
        RyString rest(strLabel.substr(static_cast<size_t>(iFrom)).c_str());
        int iNext = -1;
        RyString piece = rest.LineSplit(20, iNext);
        pieces.push_back(piece.c_str());
        iFrom = iNext < 0 ? -1 : iFrom + iNext;
    }
    // Text beyond the third part is logged and left out of the heading; m_fOk stays as it is.
    if (iFrom >= 0 && iFrom < static_cast<int>(strLabel.size())) {
        std::string strRest;
        for (char c : strLabel.substr(static_cast<size_t>(iFrom)))
            if (c != '\n') strRest += c;
        ErrorLog(kMsgDdsLabelTooLong, pField->QualifiedText(0).c_str(), strRest.c_str());
    }
    std::string strArg;
    for (std::string str : pieces) {
        std::string strClean;
        for (char c : str)
            if (c != '\n') strClean += c;
        while (!strClean.empty() && strClean.back() == ' ') strClean.pop_back();
        // Each part becomes its own literal with apostrophes doubled, so the parts "Customer's "
        // and "number" give 'Customer''s' 'number'.
        std::string strQuoted = "'";
        for (char c : strClean) {
            strQuoted += c;
            if (c == '\'') strQuoted += c;
        }
        strArg += (strArg.empty() ? "" : " ") + strQuoted + "'";
    }
    WriteAt(0, RyResText(kTxtDdsContinuation));
    WriteKeyword(RyResText(kTxtDdsColhdgKeyword), strArg.c_str());
}

int JnDbfDDSGnr::fDatabaseLabels()
{
    char szBuildFile[RY_MAX_PATH] = "";
    pszGetBuildFilePath(szBuildFile);
    char szLabels[256] = "";
    RyGetProfileString(szBuildFile, RyResText(kTxtDdsOptionsSection), RyResText(kTxtDdsLabelsKey),
                       RyResText(kTxtDdsLabelsDefault), szLabels, 256);
    // Text that does not start with a number gives 0, which turns the headings off.
    return std::atoi(szLabels);
}

void JnDbfDDSGnr::WriteFields()
{
    JnGenSym* pRecord = pkGetRecordSymbol();
    const int fLabels = fDatabaseLabels();
    for (JnDbfColumn* pColumn : m_columns) {
        // The record symbol qualifies the field symbols, so it has to exist before the loop.
        JnGenSym* pField = pkGetDDSColumnSymbol(2, pColumn, pRecord);
        WriteAt(0, FieldLine(pField).c_str());
        WriteKeyword(RyResText(kTxtDdsTextKeyword), pField->QuotedText().c_str());
        if (fLabels) ColumnHeading(pField, pColumn);
        JnGenFld* pFld = pkFieldOf(pField);
        // Graphic fields hold UTF-16 here, so they name CCSID 1200 on a continuation line of their
        // own.
        if (pFld && pFld->eGetFieldAS400Type(1) == AS_UNICODE) {
            char szCcsid[64];
            std::snprintf(szCcsid, sizeof szCcsid, RyResText(kTxtDdsCcsid), "1200", "");
            WriteAt(0, RyResText(kTxtDdsContinuation));
            WriteKeyword("%s", szCcsid);
        }
        if (iGetColumn()) Write("\n");
    }
}

std::string JnDbfDDSGnr::PhysicalFileText(const std::string& strName)
{
    std::string strText = strName;
    // Cutting comes first, because it can remove a closing parenthesis and the checks below have
    // to see the text as it will be used.
    strText.resize(iFittingBytes(strText, 50));
    const auto nOpen = std::count(strText.begin(), strText.end(), '(');
    const auto nClose = std::count(strText.begin(), strText.end(), ')');
    const size_t iOpen = strText.find('(');
    const size_t iClose = strText.find(')');
    // A single well-formed pair stays. "Order (open" becomes "Order [open", and "A (b) (c)"
    // becomes "A [b] [c]".
    if (nOpen != nClose || nOpen > 1 || (iClose != std::string::npos && (iOpen == std::string::npos || iClose < iOpen)))
        for (char& c : strText) c = c == '(' ? '[' : c == ')' ? ']' : c;
    const auto nApostrophes = std::count(strText.begin(), strText.end(), '\'');
    std::string strOut;
    for (char c : strText) {
        if (c == '\'') {
            // Apostrophes are either all doubled or all dropped, depending on whether the doubled
            // text stays within 50 bytes. A text of 20 bytes with one apostrophe grows to 21,
            // while one of 50 bytes would reach 51 and so shrinks to 49.
            if (nApostrophes + static_cast<long>(strText.size()) >= 51) continue;
            strOut += c;
        }
        strOut += c;
    }
    return strOut;
}

// ---- The physical file ----

JnDDSTblGnr::JnDDSTblGnr(JnObj* pTable) : JnDbfGnr(pTable, nullptr, 79) { SetASCIILengthMode(1); }

JnGenObj* JnDDSTblGnr::pkGetRecordNameTarget()
{
    // The target is kept after the first call. Symbols are looked up by generation object, so
    // later calls have to return the same one.
    if (m_pRecordTarget) return m_pRecordTarget;
    JnQryObj* pTarget = m_pGenObj ? m_pGenObj->pkGetPropertyTarget(pk_VERB_TblRecordNme) : nullptr;
    if (!pTarget) return nullptr;
    m_pRecordTarget = pkFindGenObj(pTarget);
    if (!m_pRecordTarget) {
        m_pRecordTarget = new JnGenObj(pTarget, 0, 0);
        // Registering the new object lets a later pkFindGenObj for the same target find it instead
        // of making a second one.
        AddGenObj(m_pRecordTarget);
    }
    return m_pRecordTarget;
}

// The column check runs after the fields are written, and the result is read last so that it
// covers the errors of the whole run.
int JnDDSTblGnr::GenerateBody()
{
    SetASCIILengthMode(1);
    WriteHeader();
    WriteFileHeader();
    WriteRecordFormat();
    WriteFields();
    CheckColumns();
    return m_fOk;
}

void JnDDSTblGnr::WriteFileHeader()
{
    // Adds the file symbol before the record and field symbols; WriteRecordFormat later finds this
    // same one.
    pkGetFileSymbol(m_pGenObj);
    char szPlain[JnQryObj::kNameBufLen] = "";
    if (JnQryObj* pQry = m_pGenObj->pkGetQueryObject()) pQry->pszGetName(szPlain);
    // The text stands inside a quoted literal, which is why PhysicalFileText doubles or drops its
    // apostrophes.
    WriteAt(0, ("     Z* CRTPF TEXT('" + PhysicalFileText(szPlain) + "')\n").c_str());
    WriteCommentPrefix();
    Write("\n");
}
