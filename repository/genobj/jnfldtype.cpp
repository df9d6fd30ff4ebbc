// The type codes of a generation field, their compatibility, the names under which they
// appear in messages and SQL, and the checks of an atomic field.
#include "repository/genobj/jngenfld.h"

#include "repository/cmpmgr/rycompmgr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Gives the upper-case character at position i, or 0 when the text is too short, so callers can
// look at a later letter without checking the length. The cast keeps characters above 127 from
// becoming negative numbers. The pointer must not be null, since strlen reads it.
int Upper(const char* psz, size_t i = 0)
{
    return std::strlen(psz) > i ? RyCharUpper(static_cast<unsigned char>(psz[i])) : 0;
}

// Types without a case of their own, such as FLD_OBJECT and FLD_VTYPE, are shown under the
// character text.
int iFldTypeName(int e)
{
    switch (e) {
    case FLD_BLOB: return kTxtFldBlob;
    case FLD_DATE: return kTxtFldDate;
    case FLD_NUMERIC: return kTxtFldNumeric;
    case FLD_BOOLEAN: return kTxtFldBoolean;
    case FLD_STRUCTURE: return kTxtFldStructure;
    case FLD_TIME: return kTxtFldTime;
    case FLD_TIMESTAMP: return kTxtFldTimestamp;
    default: return kTxtFldCharacter;
    }
}

int iPCTypeName(int e)
{
    switch (e) {
    case PC_LONGLONG: return kTxtPCLongLong;
    case PC_CHARACTER: return kTxtPCCharacter;
    case PC_DOUBLE: return kTxtPCDouble;
    case PC_LONGDOUBLE: return kTxtPCLongDouble;
    case PC_FIXEDDECIMAL: return kTxtPCFixedDecimal;
    case PC_INTEGER: return kTxtPCInteger;
    case PC_LONG: return kTxtPCLong;
    case PC_SINGLE: return kTxtPCSingle;
    case PC_STRUCTURE: return kTxtPCStructure;
    default: return kTxtPCByte;
    }
}

// The test of c is needed because strchr also finds the closing zero of the list: a code of 0
// would otherwise belong to every list. The lists consist of the enum values taken as characters
// and are case-sensitive, so changing a type code means changing the lists that mention it.
bool fIn(int c, const char* pszCodes) { return c && std::strchr(pszCodes, c) != nullptr; }

// Warnings of the length checks: they never fail the field.
bool fIsWarning(int iId)
{
    // An id that is missing here makes the field fail when it is reported. A new message of the
    // at-limit sort therefore has to be added, both here and in iGetPCTypeLenErrResId.
    return iId == kMsgLongLongAtLimit || iId == kMsgByteAtLimit || iId == kMsgDoubleAtLimit ||
           iId == kMsgLongDoubleAtLimit || iId == kMsgLongAtLimit || iId == kMsgSingleAtLimit;
}

struct ComName {
    const char* pszName;
    FldCOMType eType;
};
// The names are compared exactly, upper and lower case included, so "Date" is found but "DATE" is
// not. The unsigned types are written with an underscore.
const ComName kComNames[] = {
    {"Boolean", COM_BOOLEAN},
    {"Char", COM_CHAR},
    {"Double", COM_DOUBLE},
    {"Int", COM_INT},
    {"Float", COM_FLOAT},
    {"Long", COM_LONG},
    {"Short", COM_SHORT},
    {"wchar_t", COM_WCHAR},
    {"HRESULT", COM_HRESULT},
    {"BSTR", COM_BSTR},
    {"CURRENCY", COM_CURRENCY},
    {"Date", COM_DATE},
    {"DECIMAL", COM_DECIMAL},
    {"SCODE", COM_SCODE},
    {"Variant", COM_VARIANT},
    {"IDispatch", COM_IDISPATCH},
    {"IUnknown", COM_IUNKNOWN},
    {"LPWSTR", COM_LPWSTR},
    {"LPSTR", COM_LPSTR},
    {"void", COM_VOID},
    {"unsigned_long", COM_ULONG},
    {"unsigned_short", COM_USHORT},
    {"unsigned_char", COM_UCHAR},
    {"unsigned_int", COM_UINT},
    {"unsigned_hyper", COM_UHYPER},
    {"hyper", COM_HYPER},
    {"Enum", COM_ENUM},
};
} // namespace

// Codes without a case, such as AS_DATE, get the character text. The field check asks for its type
// with the flag 1, so a derived date, time or timestamp arrives as AS_ZONED and is named as such.
int iJnGetFieldAS400TypeStringResId(int e)
{
    switch (e) {
    case AS_BINARY: return kTxtAS400Binary;
    case AS_UNICODE: return kTxtAS400Unicode;
    case AS_HEX: return kTxtAS400Hexadecimal;
    case AS_PACKED: return kTxtAS400Packed;
    case AS_STRUCTURE: return kTxtAS400Structure;
    case AS_ZONED: return kTxtAS400Zoned;
    default: return kTxtAS400Character;
    }
}

std::string JnGetFieldSQLTypeMessageName(int e)
{
    // Flavor 0 selects the first set of names, so messages use the same names whatever database is
    // being generated for.
    std::string str = RyResText(iJnGetFieldSQLFlavorTypeStringResId(static_cast<FldSQLType>(e), 0, 0));
    // Money is shown with the numeric name behind a slash.
    if (e == SQL_MONEY) str += std::string("/") + RyResText(kTxtSqlNumeric);
    return str;
}

int iJnGetFieldSQLFlavorTypeStringResId(FldSQLType eType, GEN_SQL_FLAVOR eFlavor, int)
{
    // Flavors 0, 2, 3 and 4 use the first set of names, and any other value the second.
    // SQL_VARCHAR gives kTxtSqlVarchar for flavor 3 but kTxtSqlVarchar2 for flavor 1. Types with a
    // single name, such as SQL_INTEGER, ignore the flavor.
    bool fFirst = eFlavor == 0 || eFlavor == 2 || eFlavor == 3 || eFlavor == 4;
    switch (eType) {
    case SQL_BIGINT: return kTxtSqlBigint;
    case SQL_NCHAR: return fFirst ? kTxtSqlNchar : kTxtSqlNcharOther;
    case SQL_NVARCHAR: return fFirst ? kTxtSqlNvarchar : kTxtSqlNvarchar2;
    case SQL_BINARY: return fFirst ? kTxtSqlLongBinary : kTxtSqlLongRaw;
    case SQL_DATE: return fFirst ? kTxtSqlDate : kTxtSqlDateOther;
    case SQL_FLOAT: return kTxtSqlFloat;
    case SQL_INTEGER: return kTxtSqlInteger;
    case SQL_MONEY: return kTxtSqlMoney;
    case SQL_NUMERIC: return kTxtSqlNumeric;
    case SQL_TIMESTAMP: return fFirst ? kTxtSqlTimestamp : kTxtSqlTimestampOther;
    case SQL_SMALLINT: return kTxtSqlSmallint;
    case SQL_TIME: return fFirst ? kTxtSqlTime : kTxtSqlTimeOther;
    case SQL_STRUCTURE: return kTxtSqlStructure;
    case SQL_VARCHAR: return fFirst ? kTxtSqlVarchar : kTxtSqlVarchar2;
    default: return fFirst ? kTxtSqlChar : kTxtSqlCharOther;
    }
}

FldPCType JnGenFld::eGetFieldPCType()
{
    // A field made up of other fields is a structure whatever its own properties say, so this test
    // must precede the others. The AS/400 and SQL versions start the same way.
    if (fIncludesFields()) return PC_STRUCTURE;
    FldType eType = eGetFieldType();
    if (pkGetPropertyTarget(pk_VERB_FldCSys)) {
        // Date, time and timestamp fields keep their own C type even when a system name is set, so
        // these tests must come before the name is read.
        if (eType == FLD_DATE) return PC_DATE;
        if (eType == FLD_TIME) return PC_TIME;
        if (eType == FLD_TIMESTAMP) return PC_TIMESTAMP;
        const char* pszName = pszTargetName(pk_VERB_FldCSys);
        size_t iLen = std::strlen(pszName);
        // The type is told from the first letter of the system name, with the length or a later
        // letter where that is not enough.
        switch (Upper(pszName)) {
        case 'B': return PC_BYTE;
        case 'D': return PC_DOUBLE;
        case 'F': return PC_FIXEDDECIMAL;
        case 'I': return PC_INTEGER;
        // Three types share the letter L and are told apart by length: "Long" has 4 characters and
        // gives PC_LONG, "LongLong" has 8 and gives PC_LONGLONG, "LongDouble" has 10 and gives
        // PC_LONGDOUBLE. A new name with L has to fit these ranges.
        case 'L': return iLen <= 4 ? PC_LONG : iLen <= 9 ? PC_LONGLONG : PC_LONGDOUBLE;
        case 'S': return PC_SINGLE;
        case 'V': return Upper(pszName, 3) == 'Y' ? PC_CHARACTER : PC_VARIANT;
        default: return PC_CHARACTER;
        }
    }
    switch (eType) {
    case FLD_BLOB: return PC_BLOB;
    case FLD_DATE: return PC_DATE;
    case FLD_OBJECT:
    case FLD_VTYPE: return PC_VARIANT;
    case FLD_NUMERIC:
        // Without a system name the size decides. Length 10 without decimals gives PC_LONG, length
        // 11 gives PC_DOUBLE and length 16 gives PC_LONGDOUBLE; length 5 with 2 decimals is
        // already a PC_DOUBLE. An enumeration stays a PC_LONG whatever its length.
        if (!RyComponentManager::IsEnum(pobjGetPropObject()) && (iGetDecimalsLength() > 0 || iGetLength() > 10))
            return iGetLength() > 15 ? PC_LONGDOUBLE : PC_DOUBLE;
        return PC_LONG;
    case FLD_BOOLEAN: return PC_BYTE;
    case FLD_TIME: return PC_TIME;
    case FLD_TIMESTAMP: return PC_TIMESTAMP;
    default: return PC_CHARACTER;
    }
}

int JnGenFld::eGetFieldAS400Type(int fFlag)
{
    if (fIncludesFields()) return AS_STRUCTURE;
    // Here a system name wins for dates and times too, unlike in the C and SQL versions, which
    // settle those types before they read the name.
    if (pkGetPropertyTarget(pk_VERB_FldAs400Sys)) {
        switch (Upper(pszTargetName(pk_VERB_FldAs400Sys))) {
        case 'B': return AS_BINARY;
        case 'H': return AS_HEX;
        case 'J': return AS_OBJECT;
        case 'P': return AS_PACKED;
        case 'U': return AS_UNICODE;
        case 'V': return AS_VTYPE;
        case 'Z': return AS_ZONED;
        default: return AS_CHARACTER;
        }
    }
    switch (eGetFieldType()) {
    case FLD_BLOB: return AS_HEX;
    // A nonzero flag asks for the zoned form of dates, times and timestamps. fCheckAS400Type
    // passes 1 and accepts nothing but AS_ZONED for them.
    case FLD_DATE: return fFlag ? AS_ZONED : AS_DATE;
    case FLD_OBJECT: return AS_OBJECT;
    case FLD_NUMERIC: return AS_PACKED;
    case FLD_TIME: return fFlag ? AS_ZONED : AS_TIME;
    case FLD_VTYPE: return AS_VTYPE;
    case FLD_TIMESTAMP: return fFlag ? AS_ZONED : AS_TIMESTAMP;
    default: return AS_CHARACTER;
    }
}

int JnGenFld::eGetFieldSQLType(int fFlag)
{
    if (fIncludesFields()) return SQL_STRUCTURE;
    FldType eType = eGetFieldType();
    if (!pkGetPropertyTarget(pk_VERB_FldSqlSys)) {
        switch (eType) {
        case FLD_BLOB: return SQL_BINARY;
        case FLD_DATE: return SQL_DATE;
        case FLD_NUMERIC: {
            // The SQL type of a number follows its C type, so that the two fit together.
            // PC_FIXEDDECIMAL and PC_LONGLONG arise only from a C system name, never from the
            // length, so a number without one becomes SQL_NUMERIC. A nonzero flag turns the money
            // type of a fixed decimal into SQL_NUMERIC as well.
            FldPCType ePC = eGetFieldPCType();
            if (!fFlag && ePC == PC_FIXEDDECIMAL) return SQL_MONEY;
            return ePC == PC_LONGLONG ? SQL_BIGINT : SQL_NUMERIC;
        }
        case FLD_BOOLEAN: return SQL_SMALLINT;
        case FLD_TIME: return SQL_TIME;
        case FLD_TIMESTAMP: return SQL_TIMESTAMP;
        default: return SQL_CHAR;
        }
    }
    // As with the C type, the three date and time types take precedence over the system name.
    if (eType == FLD_DATE) return SQL_DATE;
    if (eType == FLD_TIME) return SQL_TIME;
    if (eType == FLD_TIMESTAMP) return SQL_TIMESTAMP;
    const char* pszName = pszTargetName(pk_VERB_FldSqlSys);
    size_t iLen = std::strlen(pszName);
    // The first letter picks the group and the length the member. With N, 7 characters give
    // SQL_NUMERIC, 5 give SQL_NCHAR and any other length SQL_NVARCHAR. With T, "Time" has 4 and
    // gives SQL_TIME, while "Timestamp" has 9 and gives SQL_TIMESTAMP.
    switch (Upper(pszName)) {
    case 'B': return iLen == 4 ? SQL_BINARY : SQL_BIGINT;
    case 'C': return iLen == 4 ? SQL_CHAR : SQL_VARCHAR;
    case 'D': return SQL_DATE;
    case 'F': return SQL_FLOAT;
    case 'I': return SQL_INTEGER;
    case 'M': return SQL_MONEY;
    case 'N': return iLen == 7 ? SQL_NUMERIC : iLen == 5 ? SQL_NCHAR : SQL_NVARCHAR;
    case 'S': return SQL_SMALLINT;
    case 'T': return iLen <= 4 ? SQL_TIME : SQL_TIMESTAMP;
    default: return SQL_CHAR;
    }
}

FldCOMType JnComTypeOfName(const char* pszName)
{
    // A null or unknown name ends as COM_VARIANT. The null test stands before strcmp, which must
    // not be given a null pointer.
    for (const ComName& c : kComNames)
        if (pszName && std::strcmp(pszName, c.pszName) == 0) return c.eType;
    return COM_VARIANT;
}

FldCOMType JnGenFld::eGetFieldCOMType() { return JnComTypeOfName(pszTargetName(pk_VERB_FldComTypeSys)); }

int JnGenFld::fBadNumber(JnVerb* pVerb, int iValue)
{
    // A value of 0 is ambiguous: it may be a real zero or a number that could not be read. The
    // name settles it. A target named "0" with value 0 is good, one named "ABC" with value 0 is
    // bad, and a field without a target has nothing to be bad.
    return pkGetPropertyTarget(pVerb) && iValue == 0 && RyStrCmpI(pszTargetName(pVerb), "0") != 0;
}

int JnGenFld::fCheckLength() { return !fBadNumber(pk_VERB_FldLengthNbr, iGetLength()); }

int JnGenFld::fCheckDecimalsLength() { return !fBadNumber(pk_VERB_FldDecimalNbr, iNumber(pk_VERB_FldDecimalNbr)); }

int JnGenFld::fCheckPCType()
{
    int ePC = eGetFieldPCType();
    // A number of decimals that cannot be read counts as having decimals, so the C types that hold
    // no fractions are refused in that case too.
    bool fDecimals = !fCheckDecimalsLength() || iGetDecimalsLength() > 0;
    switch (eGetFieldType()) {
    case FLD_BLOB: return ePC == PC_BLOB;
    case FLD_CHARACTER: return ePC == PC_CHARACTER;
    case FLD_DATE: return ePC == PC_DATE;
    // Two codes are refused for any number, and the four in the second list only when there are
    // decimals. A numeric field with length 5 and 2 decimals and the C name "Long" therefore
    // fails, while the same field without decimals passes.
    case FLD_NUMERIC: return !fIn(ePC, "cB") && !(fDecimals && fIn(ePC, "Lbil"));
    case FLD_BOOLEAN: return ePC == PC_BYTE;
    case FLD_TIME: return ePC == PC_TIME;
    case FLD_TIMESTAMP: return ePC == PC_TIMESTAMP;
    default: return 1;
    }
}

int JnGenFld::fCheckSQLType()
{
    int eSQL = eGetFieldSQLType(0);
    switch (eGetFieldType()) {
    case FLD_BLOB: return eSQL == SQL_BINARY;
    case FLD_CHARACTER: return fIn(eSQL, "CVcv");
    case FLD_DATE: return eSQL == SQL_DATE;
    case FLD_NUMERIC: {
        bool fDecimalsValid = fCheckDecimalsLength();
        bool fNoDecimals = fDecimalsValid && iGetDecimalsLength() == 0;
        // Money is accepted whatever the decimals are. The second group needs a readable number of
        // decimals, and the third needs that number to be zero, so with 2 decimals SQL_NUMERIC
        // passes and SQL_INTEGER does not.
        return eSQL == SQL_MONEY || (fIn(eSQL, "nf") && fDecimalsValid) || (fIn(eSQL, "Bis") && fNoDecimals);
    }
    case FLD_BOOLEAN: return fIn(eSQL, "is");
    case FLD_TIME: return eSQL == SQL_TIME;
    case FLD_TIMESTAMP: return eSQL == SQL_TIMESTAMP;
    default: return 1;
    }
}

int JnGenFld::fCheckAS400Type()
{
    // The flag 1 must stay: with 0 a derived date would come back as AS_DATE and fail the test for
    // AS_ZONED below.
    int eAS = eGetFieldAS400Type(1);
    switch (eGetFieldType()) {
    case FLD_BLOB: return eAS == AS_HEX;
    case FLD_CHARACTER: return fIn(eAS, "cg");
    case FLD_DATE:
    case FLD_TIME:
    case FLD_TIMESTAMP: return eAS == AS_ZONED;
    case FLD_NUMERIC: return !fIn(eAS, "ch");
    case FLD_BOOLEAN: return eAS == AS_CHARACTER;
    default: return 1;
    }
}

int JnGenFld::fCheckPC2SQLType()
{
    // Compares the two types with each other and not with the field type, since each can fit the
    // field and still not fit the other. C types without a case, such as PC_VARIANT and
    // PC_LONGDOUBLE, pass with any SQL type.
    int eSQL = eGetFieldSQLType(0);
    switch (eGetFieldPCType()) {
    case PC_BLOB: return eSQL == SQL_BINARY;
    case PC_LONGLONG: return eSQL == SQL_BIGINT;
    case PC_DATE: return eSQL == SQL_DATE;
    case PC_BYTE:
    case PC_INTEGER: return fIn(eSQL, "ins");
    case PC_CHARACTER: return fIn(eSQL, "CVcv");
    case PC_DOUBLE:
    case PC_SINGLE: return fIn(eSQL, "nf");
    case PC_FIXEDDECIMAL: return fIn(eSQL, "mn");
    case PC_LONG: return fIn(eSQL, "in");
    case PC_TIMESTAMP: return eSQL == SQL_TIMESTAMP;
    case PC_STRUCTURE: return eSQL == SQL_STRUCTURE;
    case PC_TIME: return eSQL == SQL_TIME;
    default: return 1;
    }
}

int JnGenFld::iGetAS400TypeLenErrResId()
{
    // A result of 0 means no message, here and in iGetPCTypeLenErrResId. 30 decimals still pass
    // and 31 do not.
    return fIsNumeric() && iGetDecimalsLength() > 30 ? kMsgAS400DecimalsTooLong : 0;
}

int JnGenFld::iGetPCTypeLenErrResId()
{
    if (!fIsNumeric()) return 0;
    int iLen = iGetLength();
    // The floating types are limited by the digits before the decimal point, the integer types by
    // the whole length. Length 312 with 3 decimals leaves 309 digits, which for a PC_DOUBLE is the
    // warning and not the error.
    int iDigits = iLen - iGetDecimalsLength();
    switch (eGetFieldPCType()) {
    // A warning marks the length at which some values fit and others do not. The largest signed
    // 64-bit integer, 9223372036854775807, has 19 digits, so 19 gives a warning and 20 an error.
    // In the same way a byte ends at 255 and warns at 3 digits.
    case PC_LONGLONG: return iLen >= 20 ? kMsgLongLongTooLong : iLen == 19 ? kMsgLongLongAtLimit : 0;
    case PC_BYTE: return iLen > 3 ? kMsgByteTooLong : iLen == 3 ? kMsgByteAtLimit : 0;
    case PC_DOUBLE: return iDigits >= 310 ? kMsgDoubleTooLong : iDigits == 309 ? kMsgDoubleAtLimit : 0;
    case PC_LONGDOUBLE: return iDigits > 4933 ? kMsgLongDoubleTooLong : iDigits == 4933 ? kMsgLongDoubleAtLimit : 0;
    // At 10 digits an integer is a 32-bit one, as a long is.
    case PC_INTEGER: return iLen > 10 ? kMsgIntegerTooLong : iLen == 10 ? kMsgLongAtLimit : 0;
    case PC_LONG: return iLen > 10 ? kMsgLongTooLong : iLen == 10 ? kMsgLongAtLimit : 0;
    case PC_SINGLE: return iDigits >= 40 ? kMsgSingleTooLong : iDigits == 39 ? kMsgSingleAtLimit : 0;
    default: return 0;
    }
}

int JnGenFld::fCheckAtomicField()
{
    // The checks go on after an error, so that one run reports as many problems as it can. The
    // result starts at 1 and is only ever lowered.
    int fResult = 1;
    JnQryObj* pQry = pkGetQueryObject();
    // The buffer starts zeroed, so the messages get a valid text even when there is no query
    // object.
    char szField[JnObj::kNameBufLen] = {};
    if (pQry) pQry->pszGetCompName(szField, 0, 0, 0);
    // Returns a string of its own because the buffer ends with the lambda. The c_str() of the
    // result is valid until the call to Report that uses it is finished.
    auto CompName = [](JnQryObj* pObj) {
        char sz[JnObj::kNameBufLen] = {};
        if (pObj) pObj->pszGetCompName(sz, 0, 0, 0);
        return std::string(sz);
    };
    // A warning is shown but never changes the result; an error fails the field.
    auto Report = [&](int iId, auto... args) {
        // Logging depends on fReportErrors, but the result does not: with reporting off, an error
        // still fails the field without a message. kMsgDecimalsIgnored is let through by name
        // because fIsWarning covers the length limits only.
        if (fReportErrors() && iId) pkRepoCallbacks()->ErrorLog(iId, args...);
        if (!fIsWarning(iId) && iId != kMsgDecimalsIgnored) fResult = 0;
    };
    JnQryObj* pLength = pkGetPropertyTarget(pk_VERB_FldLengthNbr);
    JnQryObj* pDecimals = pkGetPropertyTarget(pk_VERB_FldDecimalNbr);
    FldType eType = JnGenFld::eGetFieldType();
    int iLength = iGetLength();
    // 1. Length.
    if (!fCheckLength()) {
        Report(kMsgLengthTooLong, szField, CompName(pLength).c_str());
    } else {
        switch (eType) {
        case FLD_CHARACTER:
            // A varying character field may go without a length; a fixed one may not.
            if (iLength == 0 && !fIsVarying()) Report(kMsgNoLength, szField);
            break;
        case FLD_DATE:
        case FLD_TIME:
        case FLD_TIMESTAMP: {
            // These types have a fixed length, 8, 6 and 20, and must match it exactly. A date with
            // length 10 is reported together with the 8 it needs.
            int iRequired = eType == FLD_DATE ? 8 : eType == FLD_TIME ? 6 : 20;
            if (iLength != iRequired)
                Report(kMsgWrongLength, szField, iLength, RyResText(iFldTypeName(eType)), iRequired);
            break;
        }
        case FLD_OBJECT:
        case FLD_VTYPE: break;
        default: {
            // A length other than 0 is enough here; whether it suits the types is checked further
            // down. What follows deals only with fields without a length that may still be valid
            // because their COM type gives the size.
            if (iLength) break;
            int eCOM = eGetFieldCOMType();
            int cPC = Upper(pszTargetName(pk_VERB_FldCSys));
            // A type library's binary integers (record members, through their system field)
            // have the size of their COM type, and a C type of that kind holds it.
            const FldPCType ePC = eGetFieldPCType();
            // The test of eCOM guards strchr, which would find a zero code at the end of the list.
            // The C type must be an integer type as well, so a COM integer paired with PC_DOUBLE
            // still needs a length.
            const bool fComInteger = eCOM && std::strchr("lsigonhyabSH", eCOM) &&
                                     (ePC == PC_LONG || ePC == PC_INTEGER || ePC == PC_BYTE || ePC == PC_LONGLONG);
            // An enumeration is exempt only while the field has no type system property. A COM
            // "Double" needs a C name that begins with D, and a "Float" one that begins with S.
            bool fExempt = (!pkGetPropertyTarget(pk_VERB_FldTypeSys) && eCOM == COM_ENUM) ||
                           (eType == FLD_NUMERIC && eCOM == COM_DOUBLE && cPC == 'D') ||
                           (eType == FLD_NUMERIC && eCOM == COM_FLOAT && cPC == 'S') ||
                           (eType == FLD_NUMERIC && fComInteger);
            if (!fExempt) Report(kMsgNoLength, szField);
        }
        }
    }
    // 2. to 4. Decimals.
    if (pDecimals && eType != FLD_NUMERIC) Report(kMsgDecimalsIgnored, szField);
    // Must run before the comparison below, which relies on fResult to know whether the numbers
    // could be read.
    if (eType == FLD_NUMERIC && !fCheckDecimalsLength()) Report(kMsgDecimalsTooLong, szField);
    // The two numbers are compared only if nothing has failed so far, since an unreadable length
    // or decimals count would make the result meaningless. Length 3 with 5 decimals is an error;
    // length 5 with 5 decimals is not.
    if (eType == FLD_NUMERIC && fResult && iLength < iGetDecimalsLength())
        Report(kMsgDecimalsExceedLength, CompName(pDecimals).c_str(), szField, CompName(pLength).c_str());
    else if (eType == FLD_BOOLEAN && (!fCheckLength() || iLength != 1))
        Report(kMsgBooleanLength, szField, CompName(pLength).c_str());
    // 5. to 10. The types and their lengths.
    std::string strFldType = RyResText(iFldTypeName(eType));
    std::string strPCType = RyResText(iPCTypeName(eGetFieldPCType()));
    if (!fCheckPCType()) {
        // When decimals are the cause, the message names them, since the general one on
        // incompatible types would hide what has to be changed.
        if (iGetDecimalsLength() > 0 && fIn(eGetFieldPCType(), "Lbil"))
            Report(kMsgDecimalsPCType, szField, strPCType.c_str());
        else
            Report(kMsgPCTypeIncompatible, szField, strPCType.c_str(), strFldType.c_str());
    }
    // A length at the limit also arrives here. Report then logs the warning and leaves the result
    // alone.
    if (!fCheckPCTypeLen()) Report(iGetPCTypeLenErrResId(), szField, strPCType.c_str());
    // The flag 0 is the one fCheckSQLType uses, so the message names the very type that was
    // tested. The AS/400 name further down uses 1 to agree with its own check.
    std::string strSQLType = JnGetFieldSQLTypeMessageName(eGetFieldSQLType(0));
    if (!fCheckSQLType()) {
        if (iGetDecimalsLength() > 0 && fIn(eGetFieldSQLType(0), "Bis"))
            Report(kMsgDecimalsSqlType, szField, strSQLType.c_str());
        else
            Report(kMsgSqlTypeIncompatible, szField, strSQLType.c_str(), strFldType.c_str());
    }
    std::string strAS400Type = RyResText(iJnGetFieldAS400TypeStringResId(eGetFieldAS400Type(1)));
    if (!fCheckAS400Type()) Report(kMsgAS400TypeIncompatible, szField, strAS400Type.c_str(), strFldType.c_str());
    if (!fCheckAS400TypeLen()) Report(iGetAS400TypeLenErrResId(), szField, strAS400Type.c_str());
    // Comes last and stands on its own, so a field can get this message in addition to those on
    // its single types.
    if (!fCheckPC2SQLType()) Report(kMsgSqlPCTypeIncompatible, szField, strSQLType.c_str(), strPCType.c_str());
    return fResult;
}

int JnGenFld::fCheckObject()
{
    // The general checks of the base class come first, and a failure there ends the work before
    // the types are looked at.
    if (!JnGenObj::fCheckObject()) return 0;
    // The length and type checks apply to single fields, so a structure passes here without them.
    if (fIncludesFields()) return 1;
    JnQryObj* pQry = pkGetQueryObject();
    // The occurrence number of an array.
    if (pQry && pQry->pkGetType() == pk_TYPE_Number && pQry->pkGetScope() &&
        pQry->pkGetScope()->pkGetType() == pk_TYPE_Field)
        return 1;
    return fCheckAtomicField();
}
