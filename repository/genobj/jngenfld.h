// The generation field: the generation object of a field (or of an attribute read as its
// field) with its flag word, its five type codes and what it references.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <string>
#include <vector>

template <class T> class JnContainer;

// The field type; each code is its letter.
enum FldType : int {
    FLD_BLOB = 'b',
    FLD_CHARACTER = 'c',
    FLD_DATE = 'd',
    FLD_OBJECT = 'j',
    FLD_NUMERIC = 'n',
    FLD_BOOLEAN = 'o',
    FLD_STRUCTURE = 's',
    FLD_TIME = 't',
    FLD_VTYPE = 'v',
    FLD_TIMESTAMP = 'z',
};

// The C type.
enum FldPCType : int {
    PC_BLOB = 'B',
    PC_LONGLONG = 'L',
    PC_DATE = 'a',
    PC_BYTE = 'b',
    PC_CHARACTER = 'c',
    PC_DOUBLE = 'd',
    PC_LONGDOUBLE = 'e',
    PC_FIXEDDECIMAL = 'f',
    PC_INTEGER = 'i',
    PC_LONG = 'l',
    PC_TIMESTAMP = 'p',
    PC_SINGLE = 's',
    PC_STRUCTURE = 't',
    PC_VARIANT = 'v',
    PC_TIME = 'z',
};

// The System i type.
enum FldAS400Type : int {
    AS_BINARY = 'b',
    AS_CHARACTER = 'c',
    AS_DATE = 'd',
    AS_UNICODE = 'g',
    AS_HEX = 'h',
    AS_OBJECT = 'j',
    AS_PACKED = 'p',
    AS_TIMESTAMP = 's',
    AS_TIME = 't',
    AS_STRUCTURE = 'u',
    AS_VTYPE = 'v',
    AS_ZONED = 'z',
};

// The SQL type.
enum FldSQLType : int {
    SQL_BIGINT = 'B',
    SQL_NCHAR = 'C',
    SQL_NVARCHAR = 'V',
    SQL_BINARY = 'b',
    SQL_CHAR = 'c',
    SQL_DATE = 'd',
    SQL_FLOAT = 'f',
    SQL_INTEGER = 'i',
    SQL_MONEY = 'm',
    SQL_NUMERIC = 'n',
    SQL_TIMESTAMP = 'p',
    SQL_SMALLINT = 's',
    SQL_TIME = 't',
    SQL_STRUCTURE = 'u',
    SQL_VARCHAR = 'v',
};

// The COM type, from the exact name of the field's COM type value.
enum FldCOMType : int {
    COM_BOOLEAN = 'b',
    COM_CHAR = 'c',
    COM_DOUBLE = 'd',
    COM_INT = 'i',
    COM_FLOAT = 'f',
    COM_LONG = 'l',
    COM_SHORT = 's',
    COM_WCHAR = 'w',
    COM_HRESULT = 'H',
    COM_BSTR = 'B',
    COM_CURRENCY = 'C',
    COM_DATE = 'D',
    COM_DECIMAL = 'M',
    COM_SCODE = 'S',
    COM_VARIANT = 'V',
    COM_IDISPATCH = 'I',
    COM_IUNKNOWN = 'U',
    COM_LPWSTR = 'W',
    COM_LPSTR = 'L',
    COM_VOID = 'v',
    COM_ULONG = 'g',
    COM_USHORT = 'o',
    COM_UCHAR = 'a',
    COM_UINT = 'n',
    COM_UHYPER = 'y',
    COM_HYPER = 'h',
    COM_ENUM = 'e',
};

// The COM type of a COM type value's exact name; COM_VARIANT for any other name.
FldCOMType JnComTypeOfName(const char* pszName);

// The SQL flavour a generator writes; its numbering is the generators'. Flavours 0, 2, 3 and 4
// name the types one way, the others another.
using GEN_SQL_FLAVOR = int;

// The resource id of the SQL type's name in the flavour; the last argument is not used.
int iJnGetFieldSQLFlavorTypeStringResId(FldSQLType eType, GEN_SQL_FLAVOR eFlavor, int iUnused);
// The names of a System i type and of an SQL type as messages give them: the SQL type's of
// flavour 0, money followed by "/" and numeric.
int iJnGetFieldAS400TypeStringResId(int eType);
std::string JnGetFieldSQLTypeMessageName(int eType);

class JnGenFld : public JnGenObj {
public:
    JnGenFld(JnObj* pField, JnQrySto* pStore, int fUseField, int fReportErrors);
    JnGenFld(JnQryObj* pQry, int fUseField, int fReportErrors, int fSameStore);
    ~JnGenFld() override;

    // Flag bits 0 to 6.
    int fReportErrors() const { return (m_dwFlags & kReportErrors) != 0; }
    int fIsArray() const { return (m_dwFlags & kArray) != 0; }
    int fIncludesFields() const { return (m_dwFlags & kStructure) != 0; }
    int fHasValues() const { return (m_dwFlags & kValues) != 0; }
    int fHasStates() const { return (m_dwFlags & kStates) != 0; }
    int fIsNumeric() const { return (m_dwFlags & kNumeric) != 0; }
    int fIsReferenceField() const { return (m_dwFlags & kReference) != 0; }

    virtual int fCheckPCTypeLen() { return 1; }
    virtual int fCheckAS400TypeLen() { return 1; }
    // The message id of a numeric field's C type length problem, 0 when the length fits.
    virtual int iGetPCTypeLenErrResId();
    // The five type codes, read from the field's system values or derived from the others.
    // With the flag, date, time and timestamp fields without a System i type are zoned; the
    // SQL type of a fixed-decimal numeric field is money without it.
    virtual FldType eGetFieldType();
    virtual FldPCType eGetFieldPCType();
    virtual int eGetFieldAS400Type(int fFlag);
    virtual int eGetFieldSQLType(int fFlag);
    virtual FldCOMType eGetFieldCOMType();
    // The literal of a value object, cut to a fixed character field's length with a warning.
    virtual const char* GetValue(JnObj* pValue, RyString& strOut, JnQrySto* pStore);

    int fCheckObject() override;

    // The length, decimals and occurrences: the number's name read as atoi reads it, 0 for
    // none or below. Without a length, date, time and timestamp fields have 8, 6 and 20.
    int iGetLength();
    int iGetDecimalsLength();
    int iGetOccurs();
    int fIsVarying();
    int fIsDBCS();
    int fIsEBCDICCompatible();

    // Each empties the container and fills it; the count.
    int iGetIncludedFields(JnContainer<JnObj>& out);
    // The included fields, each attribute replaced by its field.
    std::vector<JnObj*> IncludedFields();
    int iGetArrayElements(JnContainer<JnObj>& out);
    int iGetStates(JnContainer<JnObj>& out);
    int iGetValues(JnContainer<JnObj>& out);

    // The default value's literal into the 256-byte buffer; 0 without a default value.
    int fGetDefaultValue(char* pszBuffer);
    // The value object of a special value (1 null, 2 empty, 3 low, 4 high), made real.
    JnObj* pGetSpecialValue(int eValue);
    // Its literal; 0 for other codes or without one.
    int fGetSpecialValue(int eValue, RyString& strOut);

    // Compatibility of the field type with the C, SQL and System i types, of the C type with
    // the SQL type, and whether the length and decimals numbers read as numbers.
    int fCheckPCType();
    int fCheckSQLType();
    int fCheckAS400Type();
    int fCheckPC2SQLType();
    int fCheckLength();
    int fCheckDecimalsLength();
    int iGetAS400TypeLenErrResId();
    // Every check of an atomic field, reported when the field reports errors.
    int fCheckAtomicField();

    // A reference field that references a component, else an interface, else a field, whose
    // target can be made real; the referenced object when the matching test holds.
    int fIscoField();
    int fIsiField();
    int fReferencesFld();
    JnObj* pobjGetReferencedComponent();
    JnObj* pobjGetReferencedInterface();
    JnObj* pobjGetReferencedField();

    // The field that replaces this one, and what that field references.
    JnObj* pobjGetFldReplacesFldTarget();
    JnObj* pobjGetIndirectlyReferencedObject();
    JnObj* pobjGetReferencedObject();

    // The field that gives a nested field its name: the array of an occurrence number, else
    // the nearest scope that includes it; null at the outermost scope.
    JnObj* GetNamingParentField();
    // The array field of an array element (for an attribute, its namesake under that field).
    JnObj* pobjGetArrayFieldFromElement();
    // For a field inside an array element, the field of the same names in the model
    // definition (for an attribute, its namesake under it); else the object itself.
    JnObj* pobjGetModelDefnFieldFromArrayComponent();

    // Both the same object once attributes are replaced by their scopes.
    static int SameField(JnObj* p1, JnObj* p2);
    // An attribute's scope, any other object itself.
    static JnObj* SkipAttribute(JnObj* pObj);

protected:
    // The effective triples of the verb on the property object, in rank order.
    int iRanked(JnVerb* pVerb, JnContainer<JnQryTrp>& out);

private:
    enum : DWORD {
        kReportErrors = 1u << 0,
        kArray = 1u << 1,
        kStructure = 1u << 2,
        kValues = 1u << 3,
        kStates = 1u << 4,
        kNumeric = 1u << 5,
        kReference = 1u << 6,
    };
    void InitFlags(int fReportErrors);
    // The real object of the verb's target; null when there is none or it cannot be made.
    JnObj* pobjRealTarget(JnVerb* pVerb);
    // The name of the verb's target, "" without one.
    const char* pszTargetName(JnVerb* pVerb);
    // A number target's value, 0 for none or below.
    int iNumber(JnVerb* pVerb);
    // For an attribute, the attribute of its name under the field, created when missing;
    // else the field.
    JnObj* pobjAsAttribute(JnObj* pField);
    // A number target that does not read as a number greater than 0 and is not "0".
    int fBadNumber(JnVerb* pVerb, int iValue);
    // Whether the object stands for an attribute read as its field.
    int fIsAttribute() { return pkGetQueryObject() != pkGetQryPropObject(); }

    DWORD m_dwFlags = 0;
};
