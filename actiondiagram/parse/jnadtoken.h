// The token: one element of a statement's expression (an operand naming a model object, an
// operator, a result type, a call written inside the expression, or an operand qualified by
// another), with its classification tests, its two match tests, its display name, its check
// against its function and statement, and its stored record (docs/stored-diagram.md).
// A token naming a variable holds its key; the variable is found in its function's store.
#pragma once

#include "actiondiagram/variable/ryvarkey.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryarchive.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

class JnObj;
class JnObjType;
class JnADBaseBlock;
class JnADBlock;
class JnLargeProperty;

// The token kinds the library relies on; the operators are those of the statement tables'
// token records, named as the tables name them.
enum : int {
    AD_OPERAND = 201,
    AD_ASSIGN = 202,
    AD_PLUS = 203,
    AD_MINUS = 204,
    AD_TIMES = 205,
    AD_LPAREN = 206,
    AD_RPAREN = 207,
    AD_DIVIDE = 208,
    AD_NEGATE = 209,
    AD_AND_OP = 210,
    AD_OR_OP = 211,
    AD_NOT = 212,
    AD_LT = 213,
    AD_LE = 214,
    AD_EQ = 215,
    AD_NE = 216,
    AD_GE = 217,
    AD_GT = 219,
    AD_IS = 220,
    AD_DOT = 221,
    AD_SUBSCRIPT = 222,
    AD_TYPE = 223,
    AD_MODULO = 224,
    AD_CONCAT = 225,
    AD_NOTOKEN = 226,
    AD_OBJECT = 227,
    AD_ROUND_ASSIGN = 228,
    AD_SYMBOLIC_NAME = 229,
    AD_EXTERNAL_NAME = 230,
    AD_ISNOT = 231,
    AD_CALL = 233,
    AD_QUALIFIED = 234,
};

class JnADToken : public RyArchive {
public:
    JnADToken();
    JnADToken(const JnADToken&) = delete;
    JnADToken& operator=(const JnADToken&) = delete;
    // Deletes the call and the qualifier.
    ~JnADToken() override;

    // ---- the token's virtual operations, in slot order ----
    int Store(JnFileDesc* const pFile) override;
    // Needs the token's function and large property (SetOwner or SetOwnerContext first).
    int Load(JnFileDesc* const pFile) override;
    virtual void Reset();
    virtual int fIsExpressionToken() { return 1; }
    virtual void SetOwner(JnObj* pFunction, JnADBaseBlock* pBlock, JnLargeProperty* pProperty);

    // ---- construction and state ----
    void SetTo(int iKind, JnObj* pObject, JnObj* pType);
    void SetObject(JnObj* pObject);
    // A copy of the source (null leaves the token reset); a call is cloned and numbered anew.
    void Copy(JnADToken* pFrom);
    void SetOwnerContext(JnObj* pFunction, JnObj* pContext, JnLargeProperty* pProperty);
    void SetBindRole(int fParameterSide, int fArgumentSide);

    // ---- queries ----
    int fHasVariable() const { return m_variable.pkGetKey() != nullptr; }
    // The variable of the key, or null without one.
    RyVariable* pkGetVar() { return m_variable.pkGetVar(); }
    RyVariableKey* pkGetVariableKey() const { return m_variable.pkGetKey(); }
    void SetVariable(const RyVariableKey* pKey) { m_variable.Set(m_pFunction, pKey); }
    int fHasObjectOrText() const { return m_pObject || !m_strTyped.IsEmpty(); }
    int fIsBindingToken() const { return m_fParameterSide || m_fArgumentSide; }
    JnObjType* pkGetType() const;
    int fIsField();
    int fIsValue();
    int fIsState();
    int fIsVariable();
    int fIsContext();
    int fIsGenericObj();
    JnObj* pobjGetField(int fWritten);
    JnObj* pobjGetOwnerScope(int fWritten);
    // The type of the token's field (its FldTypeSys target), kept as the type object;
    // otherwise the type object.
    JnObj* pobjGetFieldType();
    int fMatch(JnADToken* pOther);
    int fCanMatch(JnADToken* pOther);
    // The display name; fBrackets gives references as the user types them.
    const char* pszGetName(int fBrackets);
    const char* pszGetAlternateName() const { return m_strAltName; }
    int fCheck(JnObj* pFunction, JnADBaseBlock* pBlock);
    int fCheckInContext(JnObj* pFunction, JnObj* pContext);
    int fRemap();

    // ---- fields ----
    int iGetKind() const { return m_iKind; }
    void SetKind(int iKind) { m_iKind = iKind; }
    JnObj* pobjGetObject() const { return m_pObject; }
    JnObj*& rpobjWritten() { return m_pWritten; }
    JnObj*& rpobjType() { return m_pType; }
    JnObj* pobjGetFunction() const { return m_pFunction; }
    JnObj* pobjGetContext() const { return m_pContext; }
    JnADBaseBlock* pkGetStatement() const { return m_pStatement; }
    // The statement was destroyed.
    void ForgetStatement() { m_pStatement = nullptr; }
    JnLargeProperty* pkGetProperty() const { return m_pProperty; }
    RyString& rstrTyped() { return m_strTyped; }
    JnObjType* pkGetDeletedType() const { return m_pDeletedType; }
    LONG surGetDeleted() const { return m_surDeleted; }
    int fIsValid() const { return m_fValid; }
    int& riTextPos() { return m_iTextPos; }
    int& rfCompleteRef() { return m_fCompleteRef; }
    void*& rpExprNode() { return m_pExprNode; }
    JnContainer<JnObj>& rkGetAlternatives() { return m_alternatives; }
    int fIsParameterSide() const { return m_fParameterSide; }
    int fIsArgumentSide() const { return m_fArgumentSide; }
    // Owned; kind 234 only.
    JnADToken* pkGetQualifier() const { return m_pQualifier; }
    void SetQualifier(JnADToken* pQualifier);
    // Owned; kind 233 only: a call statement or an instruction.
    JnADBlock* pkGetCall() const { return m_pCall; }
    void SetCall(JnADBlock* pCall);

private:
    // The call's function, and its qualifier token's owner when the call has a record.
    void SetCallOwner(JnObj* pFunction, JnLargeProperty* pProperty);
    // The name of an operand (literals quoted exactly, "???" for a missing part).
    RyString BuildName(int fBrackets, JnObj* pObject);
    RyString FieldName(int fBrackets, JnObj* pObject);
    // The name of an operand of a variable: the variable's, and the path down to a field
    // that is not one of the variable's own.
    RyString VariableName(JnObj* pObject);
    // The object is a field of the variable, reached through its key's reference field or
    // through one of its scopes.
    int fIsInVariable(RyVariable* pVariable);
    // A token held by the variable key and attached nowhere is attached to this token's
    // function and statement and checked silently; it counts as valid whatever it finds.
    void AttachKeyToken();
    // Steps after the token is attached: the operand checks, then the qualifier's access.
    int fCheckAttached();
    int fIsOperandKind() const { return m_iKind == AD_OPERAND || m_iKind == AD_QUALIFIED; }
    int fLoadBody(JnFileDesc* pFile);

    void* m_pExprNode = nullptr;
    RyString m_strName;
    RyString m_strAltName;
    RyString m_strTyped;
    JnObjType* m_pDeletedType = nullptr;
    LONG m_surDeleted = 0;
    // A reference that did not resolve, whatever its type id, written back as it was read.
    int16_t m_iUnresolvedTypeId = 0;
    int m_fValid = 0;
    int m_iTextPos = 0;
    int m_iKind = AD_NOTOKEN;
    JnObj* m_pObject = nullptr;
    JnObj* m_pWritten = nullptr;
    JnObj* m_pType = nullptr;
    JnObj* m_pFunction = nullptr;
    JnObj* m_pContext = nullptr;
    JnADBaseBlock* m_pStatement = nullptr;
    JnLargeProperty* m_pProperty = nullptr;
    int m_fCompleteRef = 0;
    JnContainer<JnObj> m_alternatives;
    int m_fParameterSide = 0;
    int m_fArgumentSide = 0;
    JnADToken* m_pQualifier = nullptr;
    JnADBlock* m_pCall = nullptr;
    RyVariableRef m_variable;
};
