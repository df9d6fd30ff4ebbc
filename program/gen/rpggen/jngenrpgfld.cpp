// The RPG field generation objects: names, types, byte lengths, value literals, figurative
// constants and structure.
#include "program/gen/rpggen/jngenrpgfld.h"

#include "program/gen/base/jnrpgvalue.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {
// Works out how the fields of the generated program are named, typed and sized, and how structures
// and arrays break down into other fields. A field takes its number from the function, then
// InitName settles its name, and Complete decides on an implementation object, gathers parts and
// elements and makes that object last. Parts and elements are looked up through the function's
// pkGetGenFld, so building one field can lead to others. A field for a value answers type and
// length from the field the value belongs to. Work fields set a type and length of their own
// before they are named.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Rpgfld";

void Copy(char* pszBuf, const char* psz) { std::snprintf(pszBuf, 256, "%s", psz ? psz : ""); }

// The figurative constants by field type and special value (1 null, 2 empty, 3 low, 4 high).
struct FigurativeRow {
    int eType;
    const char* apsz[4];
};
constexpr FigurativeRow kFigurative[] = {
    {FLD_CHARACTER, {"*BLANKS", "*BLANKS", "*LOVAL", "*HIVAL"}},
    {FLD_STRUCTURE, {"*BLANKS", "*BLANKS", "*LOVAL", "*HIVAL"}},
    {FLD_NUMERIC, {"*ZEROS", "*ZEROS", "*LOVAL", "*HIVAL"}},
    {FLD_DATE, {"*ZEROS", "*ZEROS", "*ZEROS", "99991231"}},
    {FLD_TIME, {"*ZEROS", "*ZEROS", "*ZEROS", "235959"}},
    {FLD_TIMESTAMP, {"*ZEROS", "*ZEROS", "*ZEROS", "99991231235959999999"}},
};

// Compares with the resource texts, so the constants in kFigurative must be spelled as the
// resources are; a plain literal such as 99991231 gives 0.
int fIsFigurative(const char* psz)
{
    for (int iId : {kTxtRpgBLANKS, kTxtRpgZEROS, kTxtRpgHIVAL, kTxtRpgLOVAL})
        if (std::strcmp(psz, RyResText(iId)) == 0) return 1;
    return 0;
}

int fIsAttributeObj(JnObj* pObj) { return pObj && pObj->pkGetObjType() == pk_TYPE_Attribute; }
} // namespace

const char* pszRPGFigurativeConstant(int eFieldType, int eSpecial)
{
    if (eSpecial < 1 || eSpecial > 4) return "";
    for (const FigurativeRow& row : kFigurative)
        if (row.eType == eFieldType) return row.apsz[eSpecial - 1];
    return "";
}

// ---- Construction. ----

JnGenRPGFld::JnGenRPGFld(JnGenRPGFnc* pFnc, RyVariable* pVar, JnObj* pObj, JnObj* pAlias, int fWithImpl)
    : JnGenFld(pObj, nullptr, fIsAttributeObj(pObj), 0), m_pGenerator(pFnc ? pFnc->pkGetGenerator() : nullptr),
      m_pFnc(pFnc), m_pAlias(pAlias ? pAlias : pObj), m_pVariable(pVar)
{
    RY_ASSERT(pFnc && m_pGenerator, return);
    m_iNumber = pFnc->iNextField();
    // The name allocation runs for the field of a called program.
    if (!pFnc->fIsInternal()) {
        char sz[256] = "";
        // Called for what it does, not for the name, which is thrown away. The qualified call goes
        // past this class's override, which would count a use of a name not made yet.
        JnGenObj::pszGetImplName(sz, nullptr);
    }
    InitName();
    if (fWithImpl) Complete();
}

JnGenRPGFld::JnGenRPGFld(JnGenRPGFnc* pFnc, JnObj* pObj)
    : JnGenFld(pObj, nullptr, 0, 0), m_pGenerator(pFnc ? pFnc->pkGetGenerator() : nullptr), m_pFnc(pFnc), m_pAlias(pObj)
{
    // Makes no name: the JnRPGTmpFld constructors that build on this one call InitName themselves,
    // once their own kind, type and length are set.
    RY_ASSERT(pFnc && m_pGenerator, return);
    m_iNumber = pFnc->iNextField();
    m_fDefined = 1;
}

JnGenRPGFld::JnGenRPGFld(JnGenRPGFld* pBase, JnGenRPGFld* pParent)
    : JnGenFld(pBase->pobjGetRealObject(), nullptr, fIsAttributeObj(pBase->pobjGetRealObject()), 0),
      m_pGenerator(pBase->m_pGenerator), m_pFnc(pBase->m_pFnc), m_pParent(pParent), m_pAlias(pBase->m_pAlias),
      m_pVariable(pBase->m_pVariable)
{
    // A second object for the same field inside another parent: it has its own number but shares
    // the base's name, fetched without counting a use. It is not added to the parent's list here,
    // nor completed.
    RY_ASSERT(m_pFnc, return);
    m_iNumber = m_pFnc->iNextField();
    char sz[256] = "";
    m_strName = pBase->pszGetName(sz, 0);
}

JnGenRPGFld::~JnGenRPGFld()
{
    m_pImpl.reset();
    m_lstIncluded.FlushElems();
    m_lstElements.FlushElems();
    m_pParent = nullptr;
    m_pScreenFld = m_pHFld = m_pUFld = nullptr;
}

void JnGenRPGFld::Complete()
{
    // Decided before the parts are known, which works because a structure or array is settled
    // before its byte length, still without parts here, would be asked for. The object itself is
    // made after InitStructure so that it finds the lists filled.
    m_fNeedsImpl = fDecideImpl();
    InitStructure();
    if (m_fNeedsImpl) MakeImpl();
}

void JnGenRPGFld::MakeImpl()
{
    if (!m_pImpl) m_pImpl = std::make_unique<JnRPGFldImpl>(this);
}

int JnGenRPGFld::fDecideImpl()
{
    if (fIsArray() || fIncludesFields()) return 1;
    if (!m_pGenerator->rDialect().fLongFields && iGetByteLength(1) > 256) return 1;
    if (!m_pVariable) return 0;
    const RyVarClass eClass = m_pVariable->eClass();
    const FldType eType = eGetFieldType();
    // On panels and reports numbers, dates and times need one, in views only dates and times; a
    // short character field gets none by these rules.
    if ((eClass == VC_Panel || eClass == VC_Report) && (eType == FLD_NUMERIC || fIsDateTimeType())) return 1;
    if (eClass == VC_View && fIsDateTimeType()) return 1;
    return 0;
}

void JnGenRPGFld::InitStructure()
{
    if (fIncludesFields()) {
        JnContainer<JnObj> included;
        iGetIncludedFields(included);
        for (JnObj* pField : included) {
            JnGenRPGFld* pPart = m_pFnc->pkGetGenFld(m_pVariable, pField, nullptr);
            RY_ASSERT(pPart, continue);
            pPart->SetParent(this);
            m_lstIncluded.AddToTail(pPart);
            if (pPart->m_fMultiDim) m_fMultiDim = 1;
            // Every part of a structure gets an implementation, even where fDecideImpl had
            // answered 0 for it.
            pPart->m_fNeedsImpl = 1;
            pPart->MakeImpl();
        }
    }
    // The generator counts the arrays being built. An element that is itself an array and is first
    // built inside the loop sees a count above 1 and marks itself, and the loop then passes the
    // mark outwards. Nothing may leave the block between the two calls, or the count stays raised
    // and later arrays are marked too. The parts gathered above were looked up before the count
    // rose, which is why the last loop checks them.
    if (fIsArray()) {
        // An array being built inside another array.
        if (m_pGenerator->iEnterArray() > 1) m_fMultiDim = 1;
        JnContainer<JnObj> elements;
        iGetArrayElements(elements);
        for (JnObj* pElement : elements) {
            m_lstElements.AddToTail(pElement);
            JnGenRPGFld* pElemFld = m_pFnc->pkGetGenFld(m_pVariable, pElement, nullptr);
            if (pElemFld && pElemFld->m_fMultiDim) m_fMultiDim = 1;
        }
        m_pGenerator->LeaveArray();
        // An array of structures that hold an array, whether or not the model holds the
        // element fields.
        for (JnGenRPGFld* pPart : m_lstIncluded)
            if (pPart->fIsArray() || pPart->m_fMultiDim) m_fMultiDim = 1;
    }
}

void JnGenRPGFld::InitName()
{
    char sz[256] = "";
    const int iFnc = m_pFnc->iGetNumber();
    if (m_pVariable || !pobjGetRealObject() || fIsTemporary()) {
        // Arrays are numbered across the generator, other fields by function and field number.
        // Work fields of kind i or s are named without any number, so every field of that kind
        // gets the same name.
        if (fIsArray())
            m_strName = pszMakeRPGName(sz, 8, m_pGenerator->iNextArrayNo(), 0);
        else if (!fIsTemporary())
            m_strName = pszMakeRPGName(sz, 10, iFnc, m_iNumber);
        else if (fHasKind())
            m_strName = iGetKind() == 'i'   ? pszMakeRPGName(sz, 16, 0, 0)
                        : iGetKind() == 's' ? pszMakeRPGName(sz, 17, 0, 0)
                                            : "";
        else
            m_strName = pszMakeRPGName(sz, 11, iFnc, m_iNumber);
        return;
    }
    // A value with a figurative constant is written as that constant and uses up no number of the
    // generator's counter.
    if (fGetFigurativeConstant(sz)) {
        m_strName = sz;
        return;
    }
    m_strName = pszMakeRPGName(sz, 7, m_pGenerator->iNextCallNo(), 0);
}

// ---- Slots. ----

char* JnGenRPGFld::pszGetImplName(char* pszBuffer) { return pszGetName(pszBuffer, 1); }

int JnGenRPGFld::fCheckAS400TypeLen() { return iGetAS400TypeLenErrResId() == 0; }

int JnGenRPGFld::fCheckObject() { return fIsHostTimestamp() ? JnGenObj::fCheckObject() : JnGenFld::fCheckObject(); }

// A value lies in the scope of its field, and that field answers for the value's type, length and
// decimals below.
JnObj* JnGenRPGFld::pobjValueField()
{
    JnObj* pObj = pobjGetRealObject();
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Value) return nullptr;
    return pObj->pobjGetScope();
}

FldType JnGenRPGFld::eGetFieldType()
{
    if (JnObj* pField = pobjValueField()) return JnGenFld(pField, nullptr, 0, 0).eGetFieldType();
    return JnGenFld::eGetFieldType();
}

int JnGenRPGFld::eGetFieldAS400Type(int fFlag)
{
    if (fIsHostTimestamp()) return AS_TIMESTAMP;
    if (JnObj* pField = pobjValueField()) return JnGenFld(pField, nullptr, 0, 0).eGetFieldAS400Type(fFlag);
    return JnGenFld::eGetFieldAS400Type(fFlag);
}

int JnGenRPGFld::iGetLength()
{
    if (JnObj* pField = pobjValueField()) return JnGenFld(pField, nullptr, 0, 0).iGetLength();
    return JnGenFld::iGetLength();
}

int JnGenRPGFld::iGetDecimalsLength()
{
    if (JnObj* pField = pobjValueField()) return JnGenFld(pField, nullptr, 0, 0).iGetDecimalsLength();
    return JnGenFld::iGetDecimalsLength();
}

int JnGenRPGFld::iGetOccurs() { return pobjValueField() ? 0 : JnGenFld::iGetOccurs(); }

const char* JnGenRPGFld::GetValue(JnObj* pValue, RyString& strOut, JnQrySto* pStore)
{
    strOut.Empty();
    RyString strLiteral;
    JnGenFld::GetValue(pValue, strLiteral, pStore);
    strOut = sFormatRPGValue(strLiteral, eGetFieldType());
    return strOut;
}

int JnGenRPGFld::iGetByteLength(int fFlag)
{
    const int iLength = iGetLength();
    switch (eGetFieldAS400Type(fFlag)) {
    case AS_BINARY: return iLength < 5 ? 2 : 4;
    case AS_DATE: return 10;
    case AS_HEX: return iLength + 4;
    // Two digits to a byte and half a byte for the sign: 7 digits take 4 bytes, 8 take 5.
    case AS_PACKED: return iLength / 2 + 1;
    case AS_TIMESTAMP: return 26;
    case AS_TIME: return 8;
    case AS_STRUCTURE: {
        // Adds up the parts, each times its occurrences, with 0 occurrences counted as one: 7
        // packed digits occurring 3 times and 10 characters give 3 * 4 + 10 = 22. The sum is 0
        // until InitStructure has filled the list.
        int iBytes = 0;
        for (JnGenRPGFld* pPart : m_lstIncluded) {
            const int iOccurs = pPart->iGetOccurs();
            const int iWide =
                m_pGenerator->rDialect().fUnicode && pPart->eGetFieldAS400Type(fFlag) == AS_UNICODE ? 2 : 1;
            iBytes += (iOccurs > 0 ? iOccurs : 1) * iWide * pPart->iGetByteLength(fFlag);
        }
        return iBytes;
    }
    default: return iLength;
    }
}

char* JnGenRPGFld::pszGetOperandName(char* pszBuf, int iOperand, int iMode)
{
    if (m_pImpl) return m_pImpl->pszGetOperandText(pszBuf, iOperand, iMode);
    return pszGetNameForm(pszBuf, iMode);
}

char* JnGenRPGFld::pszGetNameForm(char* pszBuf, int iForm)
{
    // Forms 1 to 3 count the use on this field first; the default form lets pszGetName count,
    // which puts the use on the other field when the name is redirected.
    switch (iForm) {
    case 1: ++m_iUses; return pszGetParmName(pszBuf);
    case 2: {
        ++m_iUses;
        const FldType eType = eGetFieldType();
        Copy(pszBuf, RyResText(eType == FLD_NUMERIC || fIsDateTimeType() ? kTxtRpgZEROS : kTxtRpgBLANKS));
        return pszBuf;
    }
    case 3:
        // A view's date, time or timestamp field is read into its conversion work field.
        ++m_iUses;
        if (m_pImpl && !m_pImpl->rkGetWork().IsEmpty()) return m_pImpl->pszGetOperandText(pszBuf, 3, 3);
        return pszGetName(pszBuf, 0);
    default: return pszGetName(pszBuf, 1);
    }
}

char* JnGenRPGFld::pszGetName(char* pszBuf, int fCount)
{
    JnObj* pValue = pobjGetValueObject();
    // A value of an array's element field takes its name from the same value of the defining
    // field, so both are spelled alike in the program. The use is then counted there. The test of
    // pOther against this field stops an endless call.
    if (pValue && pValue != pobjGetRealObject()) {
        JnGenRPGFld* pOther = m_pGenerator->pkGetTopFnc()
                                  ? m_pGenerator->pkGetTopFnc()->pkGetGenFld(m_pVariable, pValue, nullptr)
                                  : m_pFnc->pkGetGenFld(m_pVariable, pValue, nullptr);
        RY_ASSERT(pOther && pOther != this, Copy(pszBuf, m_strName.c_str()); return pszBuf);
        return pOther->pszGetName(pszBuf, fCount);
    }
    if (fCount) ++m_iUses;
    Copy(pszBuf, m_strName.c_str());
    return pszBuf;
}

char* JnGenRPGFld::pszGetParmName(char* pszBuf)
{
    pszGetName(pszBuf, 0);
    if (*pszBuf) *pszBuf = 'P';
    return pszBuf;
}

// ---- Tests. ----

int JnGenRPGFld::fIsStoredField() { return pobjGetRealObject() && !m_pVariable; }

int JnGenRPGFld::fIsArrayElementField()
{
    JnObj* pObj = pobjGetRealObject();
    RY_ASSERT(pObj, return 0);
    if (fIsArray()) return 0;
    for (JnObj* p = pObj->pobjGetScope(); p; p = p->pobjGetScope())
        if (p->pkGetObjType() == pk_TYPE_Number) return 1;
    return 0;
}

int JnGenRPGFld::fIsDateTimeType()
{
    const FldType eType = eGetFieldType();
    return eType == FLD_DATE || eType == FLD_TIME || eType == FLD_TIMESTAMP;
}

int JnGenRPGFld::fIsHostTimestamp()
{
    return eGetFieldType() == FLD_TIMESTAMP && iGetLength() == 26 && !pkGetPropertyTarget(pk_VERB_FldAs400Sys);
}

int JnGenRPGFld::fIsDbcs() { return fIsDBCS(); }

int JnGenRPGFld::fIsPackedEvenOrBinaryOdd()
{
    const int eType = eGetFieldAS400Type(0);
    const int iLength = iGetLength();
    // An even packed length leaves half a byte unused: 8 digits take 5 bytes, which have room for
    // 9.
    return (eType == AS_PACKED && iLength % 2 == 0) || (eType == AS_BINARY && iLength % 2 == 1);
}

int JnGenRPGFld::fIsValue() { return pobjValueField() != nullptr; }

int JnGenRPGFld::fHasDateTimeField()
{
    if (fIsDateTimeType()) return 1;
    if (!fIsArray() && !fIncludesFields()) return 0;
    JnContainer<JnObj> leaves;
    iGetLeafFields(&leaves);
    for (JnObj* pLeaf : leaves)
        if (JnGenRPGFld* pFld = m_pFnc->pkGetGenFld(m_pVariable, pLeaf, nullptr); pFld && pFld->fIsDateTimeType())
            return 1;
    return 0;
}

// ---- Parts and values. ----

int JnGenRPGFld::iGetLeafFields(JnContainer<JnObj>* pOut)
{
    RY_ASSERT(pOut, return 0);
    // Arrays are tested first, so an array of structures is followed through its elements and each
    // element then through its parts. The result counts everything in pOut, including what was
    // there on entry.
    if (fIsArray()) {
        for (JnObj* pElement : m_lstElements)
            if (JnGenRPGFld* pFld = m_pFnc->pkGetGenFld(m_pVariable, pElement, nullptr)) pFld->iGetLeafFields(pOut);
    } else if (fIncludesFields()) {
        for (JnGenRPGFld* pPart : m_lstIncluded) pPart->iGetLeafFields(pOut);
    } else if (JnObj* pObj = pobjGetRealObject()) {
        pOut->AddToTail(pObj);
    }
    return pOut->iGetLength();
}

JnGenRPGFld* JnGenRPGFld::pkGetValueFld(const char* pszValue)
{
    RY_ASSERT(pszValue, return nullptr);
    JnContainer<JnObj> values;
    iGetValues(values);
    for (JnObj* pValue : values)
        if (pValue->pszGetName() && std::strcmp(pValue->pszGetName(), pszValue) == 0)
            return m_pFnc->pkGetGenFld(nullptr, pValue, nullptr);
    m_pGenerator->ReportError(kMsgRpgEnvironmentValueNotFound, pszValue);
    return nullptr;
}

int JnGenRPGFld::fGetFigurativeConstant(char* pszBuf)
{
    *pszBuf = '\0';
    if (m_pVariable || fIsTemporary()) return 0;
    JnObj* pField = pobjValueField();
    if (!pField) return 0;
    const int eSpecial = eSpecialValue();
    if (eSpecial == SFV_NONE) return 0;
    JnGenFld field(pField, nullptr, 0, 0);
    RyString strLiteral;
    field.fGetSpecialValue(eSpecial, strLiteral);
    if (!strLiteral.IsEmpty()) return 0;
    // The buffer is filled even when the answer is 0: null for a number gives *ZEROS and 1, high
    // for a date gives 99991231 and 0. InitName then ignores the buffer and makes a name.
    Copy(pszBuf, pszRPGFigurativeConstant(field.eGetFieldType(), eSpecial));
    return fIsFigurative(pszBuf);
}

JnObj* JnGenRPGFld::pobjGetValueObject()
{
    JnObj* pObj = pobjGetRealObject();
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Value || m_pVariable) return pObj;
    JnObj* pRoot = pObj;
    while (pRoot->pobjGetScope()) pRoot = pRoot->pobjGetScope();
    if (pRoot->pkGetObjType() == pk_TYPE_Function) return pObj;
    JnObj* pField = pObj->pobjGetScope();
    // Only a value of an element field of an array stands for another.
    int fElement = 0;
    for (JnObj* p = pField ? pField->pobjGetScope() : nullptr; p; p = p->pobjGetScope())
        if (p->pkGetObjType() == pk_TYPE_Number) fElement = 1;
    if (!fElement) return pObj;
    JnGenFld field(pField, nullptr, 0, 0);
    JnObj* pDefinition = field.pobjGetModelDefnFieldFromArrayComponent();
    RY_ASSERT(pDefinition, return pObj);
    JnContainer<JnObj> values;
    JnGenFld(pDefinition, nullptr, 0, 0).iGetValues(values);
    // Matched by name, because the element field and its definition have separate value objects;
    // without a match the value stands for itself.
    for (JnObj* pValue : values)
        if (pValue->pszGetName() && pObj->pszGetName() && std::strcmp(pValue->pszGetName(), pObj->pszGetName()) == 0)
            return pValue;
    return pObj;
}

char* JnGenRPGFld::pszGetIOName(char* pszBuf) { return pszMakeRPGName(pszBuf, 13, m_pFnc->iGetNumber(), m_iNumber); }

JnGenRPGFld* JnGenRPGFld::pkMapIncluded(JnGenRPGFld* pOther)
{
    if (!pOther || pOther->iGetIncludedCount() == 0) return this;
    JnGenRPGFld* pParent = m_pParent;
    RY_ASSERT(pParent, return this);
    if (pOther == pParent) return this;
    int iPlace = 0;
    // Fields correspond by place, not by object: the third part of this structure maps to the
    // third of the other, so both must list their parts in one order.
    for (JnGenRPGFld* p : pParent->m_lstIncluded) {
        if (p == this) break;
        ++iPlace;
    }
    int i = 0;
    for (JnGenRPGFld* p : *pOther->plstIncluded())
        if (i++ == iPlace) return p;
    RY_ASSERT(!"the other structure is shorter", return this);
    return this;
}

JnGenRPGFld* JnGenRPGFld::pkGetElementFld(int iIndex)
{
    if (iIndex < 1 || fIsArrayElementField()) return this;
    // The places from the containing array down to this field.
    std::vector<int> places;
    JnGenRPGFld* pArray = this;
    while (pArray && !pArray->fIsArray()) {
        JnGenRPGFld* pParent = pArray->m_pParent;
        RY_ASSERT(pParent, return this);
        int iPlace = 0;
        for (JnGenRPGFld* p : pParent->m_lstIncluded) {
            if (p == pArray) break;
            ++iPlace;
        }
        // Put at the front because the climb goes from the field outwards, while the descent below
        // goes inwards. For the second part of a structure that is the first part of the array,
        // the places end up as 0, 1.
        places.insert(places.begin(), iPlace);
        pArray = pParent;
    }
    RY_ASSERT(pArray, return this);
    JnObj* pElement = nullptr;
    int i = 1;
    for (JnObj* p : pArray->m_lstElements)
        if (i++ == iIndex) pElement = p;
    RY_ASSERT(pElement, return this);
    // The chosen element is followed down by the same places; with index 4 and places 0, 1 that is
    // the fourth element, its first part and that one's second part. A field that is itself an
    // array has no places, so the element is the answer.
    JnGenRPGFld* pFld = m_pFnc->pkGetGenFld(m_pVariable, pElement, nullptr);
    for (int iPlace : places) {
        RY_ASSERT(pFld, return this);
        JnGenRPGFld* pNext = nullptr;
        int j = 0;
        for (JnGenRPGFld* p : *pFld->plstIncluded())
            if (j++ == iPlace) pNext = p;
        pFld = pNext;
    }
    RY_ASSERT(pFld, return this);
    return pFld;
}

// ---- Work fields. ----

JnRPGTmpFld::JnRPGTmpFld(JnGenRPGFnc* pFnc, JnADExprNode* pNode, int iDecimals)
    : JnGenRPGFld(pFnc, pNode && pNode->pkGetToken() ? pNode->pkGetToken()->rpobjType() : nullptr), m_pNode(pNode)
{
    JnObj* pType = pobjGetRealObject();
    const char* pszType = pType && pType->pszGetName() ? pType->pszGetName() : "";
    if (std::strcmp(pszType, "Character") == 0) {
        m_eAS400Type = AS_CHARACTER;
        m_iLength = 256;
        m_iDecimals = -1;
    } else if (std::strcmp(pszType, "Numeric") == 0) {
        m_eAS400Type = AS_PACKED;
        m_iLength = 30;
        // A negative count asks for the default of 9 decimals, while 0 is kept as 0.
        m_iDecimals = iDecimals < 0 ? 9 : iDecimals;
    } else if (std::strcmp(pszType, "Binary") == 0) {
        m_eAS400Type = AS_BINARY;
        m_iLength = 4;
        m_iDecimals = 0;
    } else if (std::strcmp(pszType, "Boolean") == 0) {
        m_eAS400Type = kRPGBooleanType;
        m_iLength = 1;
        m_iDecimals = -1;
    }
    InitName();
    m_fDefined = 1;
}

JnRPGTmpFld::JnRPGTmpFld(JnGenRPGFnc* pFnc, JnGenRPGFld* pLike)
    : JnGenRPGFld(pFnc, pLike ? pLike->pobjGetRealObject() : nullptr)
{
    RY_ASSERT(pLike, return);
    m_eAS400Type = pLike->eGetFieldAS400Type(1);
    m_iLength = pLike->iGetLength();
    const FldType eType = pLike->eGetFieldType();
    m_iDecimals = eType == FLD_NUMERIC || pLike->fIsDateTimeType() ? pLike->iGetDecimalsLength() : -1;
    InitName();
    m_fDefined = 1;
}

JnRPGTmpFld::JnRPGTmpFld(int iKind, JnGenRPGFnc* pFnc)
    : JnGenRPGFld(pFnc, pFnc ? pFnc->pobjGetRealObject() : nullptr), m_iKind(iKind)
{
    m_eAS400Type = AS_PACKED;
    m_iDecimals = 0;
    // 3 digits for kind s and 5 for any other, which as packed take 2 and 3 bytes.
    m_iLength = iKind == 's' ? 3 : 5;
    InitName();
    m_fDefined = 1;
}

JnRPGTmpFld::~JnRPGTmpFld() { m_pNode = nullptr; }

int JnRPGTmpFld::eGetFieldAS400Type(int) { return m_eAS400Type; }

FldType JnRPGTmpFld::eGetFieldType()
{
    // Derived from the stored AS/400 type, since the underlying object may be a type or the
    // function and not a field.
    switch (m_eAS400Type) {
    case AS_PACKED:
    case AS_BINARY:
    case AS_ZONED: return FLD_NUMERIC;
    case kRPGBooleanType: return FLD_BOOLEAN;
    default: return FLD_CHARACTER;
    }
}
