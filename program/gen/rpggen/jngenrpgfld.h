// The RPG field generation objects: a model field, attribute or value used through a variable
// of a function (JnGenRPGFld), and a work field holding an expression result or a counter
// (JnRPGTmpFld). Each gives its field a generated RPG name, its AS/400 type, lengths and byte
// length, its value literals and figurative constants, and its structure (included fields,
// array elements, parent). The function object (JnGenRPGFnc) makes and owns them.
#pragma once

#include "repository/genobj/jngenfld.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>

class JnADExprNode;
class JnDDSRecFmt;
class JnDDSText;
class JnGenPnlElem;
class JnGenRPGFnc;
class JnPnlElem;
class JnRPGDDSFld;
class JnRPGFldImpl;
class JnRPGGeneratorBase;
class RyVariable;

// The type code of Boolean work fields (temporary fields only).
constexpr int kRPGBooleanType = 28460;
// The kind of expression temporaries and of fields that have no kind.
constexpr int kRPGNoKind = 110;

// The figurative constant of a special value (1 null, 2 empty, 3 low, 4 high) of a field of
// the type: "*BLANKS", "*ZEROS", "*LOVAL", "*HIVAL", a date, time or timestamp's highest
// literal, or "" where there is none.
const char* pszRPGFigurativeConstant(int eFieldType, int eSpecial);

class JnGenRPGFld : public JnGenFld {
public:
    // The field pObj (a field, attribute or value) as used through pVar (null for a value or a
    // field used without variable), standing for pAlias (null: itself). With fWithImpl the
    // field's parts are made and whether it needs an implementation is decided.
    JnGenRPGFld(JnGenRPGFnc* pFnc, RyVariable* pVar, JnObj* pObj, JnObj* pAlias, int fWithImpl);
    JnGenRPGFld(const JnGenRPGFld&) = delete;
    JnGenRPGFld& operator=(const JnGenRPGFld&) = delete;
    ~JnGenRPGFld() override;
    // The steps after the field is listed with its function: the decision of its
    // implementation and its parts (a structure that meets itself finds itself).
    void Complete();

    // ---- Slots, in the table's order. ----
    // The name, counting a use.
    char* pszGetImplName(char* pszBuffer) override;
    // 1 unless the decimals pass 30.
    int fCheckAS400TypeLen() override;
    // A timestamp in the host's own form is no model timestamp of 20 digits, and passes.
    int fCheckObject() override;
    // A value answers as the field it is a value of.
    FldType eGetFieldType() override;
    int eGetFieldAS400Type(int fFlag) override;
    // The value's literal in its RPG form.
    const char* GetValue(JnObj* pValue, RyString& strOut, JnQrySto* pStore) override;
    // Host bytes by AS/400 type (fFlag passed on to the type).
    virtual int iGetByteLength(int fFlag);
    // The name of an operand in position iOperand (0 factor 1, 1 factor 2, 2 result, 3 any):
    // through the implementation when the field has one.
    virtual char* pszGetOperandName(char* pszBuf, int iOperand, int iMode);
    // 1 the parameter name; 2 "*ZEROS" or "*BLANKS"; 3 the result name; other the name.
    // Forms 1 to 3 count a use.
    virtual char* pszGetNameForm(char* pszBuf, int iForm);
    virtual char* pszGetName(char* pszBuf, int fCount);
    // The name with its first letter made "P".
    virtual char* pszGetParmName(char* pszBuf);
    virtual char* pszGetScreenName(char*, int) { return nullptr; }
    virtual char* pszGetScreenGName(char*, int) { return nullptr; }
    virtual int iGetOccurs();
    virtual int iGetLength();
    virtual int iGetDecimalsLength();
    virtual int fIsTemporary() { return 0; }
    virtual int fHasKind() { return 0; }
    virtual int iGetKind() { return kRPGNoKind; }
    virtual JnDDSRecFmt* pGetFormat() { return nullptr; }
    virtual JnGenPnlElem* pGetGenPnlElem() { return nullptr; }
    virtual JnPnlElem* pGetPnlElem() { return nullptr; }
    virtual JnContainer<JnDDSText>* plstTexts() { return nullptr; }
    virtual JnContainer<JnGenRPGFld>* plstIncluded() { return &m_lstIncluded; }
    virtual JnGenRPGFld* pGetParent() { return m_pParent; }
    virtual int fSpansRegionStart() { return 0; }
    virtual int fOffset() { return 0; }
    virtual int iGetRegionKind() { return 0; }
    virtual JnGenPnlElem* pGetDataGenPnlElem() { return nullptr; }
    virtual int fIsWithin(JnGenRPGFld*) { return 1; }
    virtual int fUsesFormatFields() { return 0; }
    virtual int iGetIncludedCount() { return m_lstIncluded.iGetLength(); }
    virtual JnRPGDDSFld* pGetCounterpart() { return nullptr; }
    virtual void ApplyControlState(int, int*) {}
    virtual void fIsShownInState(int*) {}
    // The field at this one's place in element iIndex (from 1) of its array; itself for an
    // index under 1 or an element field.
    virtual JnGenRPGFld* pkGetElementFld(int iIndex);
    // The field of pOther (a structure laid out as this one's parent) at this one's place.
    virtual JnGenRPGFld* pkMapIncluded(JnGenRPGFld* pOther);
    virtual int iCollectTree(JnContainer<JnGenRPGFld>*) { return 0; }

    // ---- Tests. ----
    // A model object used without variable.
    int fIsStoredField();
    // Not an array, and a Number object lies in its scope chain.
    int fIsArrayElementField();
    int fIsDateTimeType();
    // A timestamp of length 26: the host's own form, held as the host takes a timestamp (type Z
    // in RPG IV, 26 characters in RPG), not as the model's 20 digits.
    int fIsHostTimestamp();
    int fIsDbcs();
    int fIsPackedEvenOrBinaryOdd();
    // Date, time or timestamp, or for an array or structure one of its leaf fields is.
    int fHasDateTimeField();
    int fIsValue();
    // The decision of the field's implementation, made at construction: an array or
    // structure, over 256 bytes in RPG, a number, date or time of a panel or report, a date or
    // time of a view.
    int fNeedsImpl() const { return m_fNeedsImpl; }
    // The implementation of a field that needs one; null for the others.
    JnRPGFldImpl* pkGetImpl() const { return m_pImpl.get(); }
    int fIsMultiDim() const { return m_fMultiDim; }

    // ---- Parts and values. ----
    // The model objects of the leaf fields, in order, into the container; its length.
    int iGetLeafFields(JnContainer<JnObj>* pOut);
    // The field object of the field's value named exactly pszValue; 8031 and null without.
    JnGenRPGFld* pkGetValueFld(const char* pszValue);
    // The special value's figurative constant into the buffer (256 bytes); 1 when it is one of
    // "*BLANKS", "*ZEROS", "*HIVAL", "*LOVAL".
    int fGetFigurativeConstant(char* pszBuf);
    // A value of an element field stands for the value of that name of the definition field.
    JnObj* pobjGetValueObject();
    // "E", function number, field number: the view I/O name.
    char* pszGetIOName(char* pszBuf);
    JnContainer<JnObj>& rkGetElements() { return m_lstElements; }

    // ---- The DDS copies. ----
    void SetScreenFld(JnRPGDDSFld* p) { m_pScreenFld = p; }
    void SetHFld(JnRPGDDSFld* p) { m_pHFld = p; }
    void SetUFld(JnRPGDDSFld* p) { m_pUFld = p; }
    JnRPGDDSFld* pkGetScreenFld() const { return m_pScreenFld; }
    JnRPGDDSFld* pkGetHFld() const { return m_pHFld; }
    JnRPGDDSFld* pkGetUFld() const { return m_pUFld; }

    JnGenRPGFnc* pkGetFnc() const { return m_pFnc; }
    RyVariable* pkGetVariable() const { return m_pVariable; }
    JnObj* pobjGetAlias() const { return m_pAlias; }
    void SetParent(JnGenRPGFld* p) { m_pParent = p; }
    int iGetNumber() const { return m_iNumber; }
    int iGetUses() const { return m_iUses; }
    int fIsDefined() const { return m_fDefined; }
    void SetDefined(int f) { m_fDefined = f; }
    // A value whose named constant is written (once per member).
    int fIsWritten() const { return m_fWritten; }
    void SetWritten(int f) { m_fWritten = f; }

protected:
    // A work field: on the model object (may be null), without variable, parts or name.
    JnGenRPGFld(JnGenRPGFnc* pFnc, JnObj* pObj);
    // A copy of pBase under pParent, with a number of its own and pBase's name (the DDS
    // fields).
    JnGenRPGFld(JnGenRPGFld* pBase, JnGenRPGFld* pParent);
    // The generated name (kind by what the field is).
    void InitName();
    // The included fields and array elements.
    void InitStructure();

    JnRPGGeneratorBase* m_pGenerator = nullptr;
    JnGenRPGFnc* m_pFnc = nullptr;
    JnGenRPGFld* m_pParent = nullptr;
    JnObj* m_pAlias = nullptr;
    RyVariable* m_pVariable = nullptr;
    RyString m_strName;
    int m_iUses = 0;
    int m_fDefined = 0;
    int m_fWritten = 0;
    int m_iNumber = 0;
    JnRPGDDSFld* m_pScreenFld = nullptr;
    JnRPGDDSFld* m_pHFld = nullptr;
    JnRPGDDSFld* m_pUFld = nullptr;
    int m_fNeedsImpl = 0;
    JnContainer<JnGenRPGFld> m_lstIncluded;
    JnContainer<JnObj> m_lstElements;
    int m_fMultiDim = 0;
    std::unique_ptr<JnRPGFldImpl> m_pImpl;

private:
    void MakeImpl();
    // The field a value is a value of; null for other objects.
    JnObj* pobjValueField();
    int fDecideImpl();
};

class JnRPGTmpFld : public JnGenRPGFld {
public:
    // The result of an expression node, of the node's type; iDecimals under 0 gives 9 for a
    // number.
    JnRPGTmpFld(JnGenRPGFnc* pFnc, JnADExprNode* pNode, int iDecimals);
    // A work field shaped like another field.
    JnRPGTmpFld(JnGenRPGFnc* pFnc, JnGenRPGFld* pLike);
    // A work field of a kind: packed, 3 positions for 's', else 5.
    JnRPGTmpFld(int iKind, JnGenRPGFnc* pFnc);
    ~JnRPGTmpFld() override;

    int eGetFieldAS400Type(int fFlag) override;
    // The type of its AS/400 type: packed, binary and zoned numeric, Boolean, else character.
    FldType eGetFieldType() override;
    int iGetOccurs() override { return 0; }
    int iGetLength() override { return m_iLength; }
    int iGetDecimalsLength() override { return m_iDecimals; }
    int fIsTemporary() override { return 1; }
    int fHasKind() override { return m_iKind != kRPGNoKind; }
    int iGetKind() override { return m_iKind; }

    JnADExprNode* pkGetNode() const { return m_pNode; }
    void SetLength(int iLength) { m_iLength = iLength; }
    // Marks of RPG IV calculations: the field has been a calculation's result; both operands
    // were UCS-2, so the field is declared as a UCS-2 cast work field, not on its line.
    int fIsCalcResult() const { return m_fCalcResult; }
    void SetCalcResult(int f) { m_fCalcResult = f; }
    int fIsUnicodeResult() const { return m_fUnicodeResult; }
    void SetUnicodeResult(int f) { m_fUnicodeResult = f; }

private:
    JnADExprNode* m_pNode = nullptr;
    int m_iDecimals = 0;
    int m_iKind = kRPGNoKind;
    int m_iLength = 0;
    int m_eAS400Type = 0;
    int m_fCalcResult = 0;
    int m_fUnicodeResult = 0;
};
