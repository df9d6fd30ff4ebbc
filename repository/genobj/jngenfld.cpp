// The generation field: its construction, the flags read from the field's properties, its
// numbers, collections and values, and what it references.
#include "repository/genobj/jngenfld.h"

#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// The name of a query object, "" for none.
const char* pszQryName(JnQryObj* pQry)
{
    const char* psz = pQry ? pQry->pszGetName() : nullptr;
    // A null name also becomes "", so callers can pass the result straight to atoi or a
    // comparison.
    return psz ? psz : "";
}

// Zero, negative and non-numeric names all give 0: "12" reads as 12, "-3" and "abc" as 0.
int iReadNumber(const char* psz)
{
    int i = std::atoi(psz);
    return i > 0 ? i : 0;
}

// The attribute of the name under the field among its scoped query objects, else a new one of
// the local model brought into the store.
JnObj* pobjAttributeUnder(JnQrySto* pStore, JnObj* pField, const char* pszName)
{
    if (!pStore || !pField) return nullptr;
    JnQryObj* pQry = pStore->pkQueryReal(pField);
    if (!pQry) return nullptr;
    JnContainer<JnQryObj> found;
    pQry->iQueryObjects(found, pk_TYPE_Attribute, pszName, 1);
    // A match that cannot be made real is passed over. Only when no match yields a real object is
    // a new attribute created, so a call that looks like a lookup can change the local model.
    for (JnQryObj* pAtr : found)
        if (JnObj* pReal = pAtr->pobjMakeReal(nullptr)) return pReal;
    JnObj* pNew = Mdl() ? Mdl()->NewObject(pszName, pk_TYPE_Attribute, pField) : nullptr;
    if (pNew) pStore->pkQueryReal(pNew);
    return pNew;
}
} // namespace

JnGenFld::JnGenFld(JnObj* pField, JnQrySto* pStore, int fUseField, int fReportErrors)
    : JnGenObj(pField, pStore, fUseField)
{
    InitFlags(fReportErrors);
}

JnGenFld::JnGenFld(JnQryObj* pQry, int fUseField, int fReportErrors, int fSameStore)
    : JnGenObj(pQry, fUseField, fSameStore)
{
    InitFlags(fReportErrors);
}

JnGenFld::~JnGenFld() = default;

// Starts from a plain assignment, so flags from an earlier state do not survive. An array whose
// field also includes others carries both kArray and kStructure.
void JnGenFld::InitFlags(int fReportErrors)
{
    m_dwFlags = fReportErrors ? DWORD{kReportErrors} : DWORD{0};
    if (HasProperty(pk_VERB_FldOccursNbr)) {
        m_dwFlags |= kArray;
        // A safe array has an occurrence count but is laid out as one value.
        std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pobjGetPropObject()));
        // The cast gives null when the component is missing or is no field wrapper, and the array
        // flag then stays set.
        if (auto* pField = dynamic_cast<RyCMFldbase*>(pWrapper.get()); pField && pField->get_IsSafeArray())
            m_dwFlags &= ~DWORD{kArray};
    }
    if (HasProperty(pk_VERB_FldIncludesFld)) m_dwFlags |= kStructure;
    if (HasProperty(pk_VERB_FldValueVal)) m_dwFlags |= kValues;
    if (HasProperty(pk_VERB_FldStateSte)) m_dwFlags |= kStates;
    // The field's own type, also for subclasses, whose parts are not built yet.
    FldType eType = JnGenFld::eGetFieldType();
    if (eType == FLD_NUMERIC) m_dwFlags |= kNumeric;
    if (eType == FLD_OBJECT) m_dwFlags |= kReference;
}

// Gives "" for a missing target or name, which lets callers read the first character without a
// test.
const char* JnGenFld::pszTargetName(JnVerb* pVerb)
{
    JnQryObj* pTarget = pkGetPropertyTarget(pVerb);
    const char* psz = pTarget ? pTarget->pszGetName() : nullptr;
    return psz ? psz : "";
}

// Null can mean that there is no such property or that its target could not be made real; callers
// here treat both alike.
JnObj* JnGenFld::pobjRealTarget(JnVerb* pVerb)
{
    JnQryObj* pTarget = pkGetPropertyTarget(pVerb);
    return pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
}

// Included fields decide first, whatever type is stated. Without a stated type an enumeration
// counts as numeric and everything else as character.
FldType JnGenFld::eGetFieldType()
{
    if (fIncludesFields()) return FLD_STRUCTURE;
    if (!pkGetPropertyTarget(pk_VERB_FldTypeSys))
        return RyComponentManager::IsEnum(pobjGetPropObject()) ? FLD_NUMERIC : FLD_CHARACTER;
    const char* pszName = pszTargetName(pk_VERB_FldTypeSys);
    // Only the first letter counts, except for B and T. "Boolean" has O second and is a boolean,
    // other B names are blobs; "Time" has 4 characters and is a time, "Timestamp" has 9 and is a
    // timestamp. An empty name ends up as numeric.
    switch (RyCharUpper(static_cast<unsigned char>(pszName[0]))) {
    case 'B': return RyCharUpper(static_cast<unsigned char>(pszName[1])) == 'O' ? FLD_BOOLEAN : FLD_BLOB;
    case 'C': return FLD_CHARACTER;
    case 'D': return FLD_DATE;
    case 'O': return FLD_OBJECT;
    case 'S': return FLD_STRUCTURE;
    case 'T': return std::strlen(pszName) < 5 ? FLD_TIME : FLD_TIMESTAMP;
    case 'V': return FLD_VTYPE;
    default: return FLD_NUMERIC;
    }
}

// A result of 0 does not tell a missing number from one that reads as zero or less.
int JnGenFld::iNumber(JnVerb* pVerb)
{
    JnQryObj* pTarget = pkGetPropertyTarget(pVerb);
    return pTarget ? iReadNumber(pszQryName(pTarget)) : 0;
}

int JnGenFld::iGetLength()
{
    // A stated length wins even if it reads as 0; the defaults below serve only fields with no
    // length property.
    if (pkGetPropertyTarget(pk_VERB_FldLengthNbr)) return iNumber(pk_VERB_FldLengthNbr);
    // In a JnGenDbfFld with an array this call gives the type of the first element, so the default
    // length follows the element.
    switch (eGetFieldType()) {
    case FLD_DATE: return 8;
    case FLD_TIME: return 6;
    case FLD_TIMESTAMP: return 20;
    default: return 0;
    }
}

// A decimals property on a field that is not numeric is ignored.
int JnGenFld::iGetDecimalsLength() { return fIsNumeric() ? iNumber(pk_VERB_FldDecimalNbr) : 0; }

// Reads the count itself and not the array flag, so a safe array still reports its occurrences
// although InitFlags cleared kArray.
int JnGenFld::iGetOccurs() { return iNumber(pk_VERB_FldOccursNbr); }

int JnGenFld::fIsVarying()
{
    char c = *pszTargetName(pk_VERB_FldCSys);
    return c == 'V' || c == 'v';
}

// The name is compared with the resource text, ignoring case, so the stored name and the loaded
// resource have to agree.
int JnGenFld::fIsDBCS() { return RyStrCmpI(pszTargetName(pk_VERB_FldDbcsSys), RyResText(kTxtYes)) == 0; }

int JnGenFld::fIsEBCDICCompatible() { return RyStrCmpI(pszTargetName(pk_VERB_FldEbcdicSys), RyResText(kTxtYes)) == 0; }

// Empties the container first, so callers can reuse one for several verbs. Rank order matters to
// callers: it sets the order of components, states and values, and which occurrence number comes
// first.
int JnGenFld::iRanked(JnVerb* pVerb, JnContainer<JnQryTrp>& out)
{
    out.FlushElems();
    JnQryObj* pQry = pkGetQryPropObject();
    if (!pQry) return 0;
    int n = pQry->iQueryTriples(out, pVerb, 0, 0);
    if (n > 1) SortContainer(out, iJnSortQryTrpsByRank);
    return n;
}

// When this object stands for an attribute, its parts are given as attributes of the same name.
// For attribute X of a field including B and C, the results are X under B and X under C, created
// if they do not exist.
JnObj* JnGenFld::pobjAsAttribute(JnObj* pField)
{
    if (!fIsAttribute() || !pField) return pField;
    return pobjAttributeUnder(pkGetQueryStore(), pField, pszQryName(pkGetQueryObject()));
}

// Undoes the mapping of pobjAsAttribute, so the result holds fields even when this object is an
// attribute.
std::vector<JnObj*> JnGenFld::IncludedFields()
{
    JnContainer<JnObj> out;
    iGetIncludedFields(out);
    std::vector<JnObj*> fields;
    for (JnObj* p : out)
        if (JnObj* pField = SkipAttribute(p)) fields.push_back(pField);
    return fields;
}

int JnGenFld::iGetIncludedFields(JnContainer<JnObj>& out)
{
    out.FlushElems();
    JnContainer<JnQryTrp> triples;
    iRanked(pk_VERB_FldIncludesFld, triples);
    for (JnQryTrp* pTrp : triples) {
        JnObj* pField = pTrp->pkGetTarget() ? pTrp->pkGetTarget()->pobjMakeReal(nullptr) : nullptr;
        // Targets that are null or cannot be made real are dropped, so the count returned can be
        // lower than the number of triples.
        if (JnObj* pEntry = pobjAsAttribute(pField)) out.AddToTail(pEntry);
    }
    return out.iGetLength();
}

int JnGenFld::iGetArrayElements(JnContainer<JnObj>& out)
{
    out.FlushElems();
    JnQryObj* pNumber = pkGetPropertyTarget(pk_VERB_FldOccursNbr);
    if (!pNumber) return 0;
    int iOccurs = iReadNumber(pszQryName(pNumber));
    JnContainer<JnQryObj> scoped;
    pNumber->iQueryObjects(scoped, pk_TYPE_Field, nullptr, 1);
    std::vector<std::pair<int, JnQryObj*>> elements;
    for (JnQryObj* pField : scoped) {
        int n = std::atoi(pszQryName(pField));
        // Elements are named by their position. With 3 occurrences and fields 1, 3 and 7, the
        // result is 1 and 3 and the count is 2; a gap is not filled, so an index in the container
        // is not the element's number.
        if (n > 0 && n <= iOccurs) elements.emplace_back(n, pField);
    }
    std::stable_sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [n, pField] : elements)
        if (JnObj* pEntry = pobjAsAttribute(pField->pobjMakeReal(nullptr))) out.AddToTail(pEntry);
    return out.iGetLength();
}

// Unlike the included fields, states are given as they are, without the mapping to attributes.
int JnGenFld::iGetStates(JnContainer<JnObj>& out)
{
    out.FlushElems();
    JnContainer<JnQryTrp> triples;
    iRanked(pk_VERB_FldStateSte, triples);
    for (JnQryTrp* pTrp : triples)
        if (JnObj* pState = pTrp->pkGetTarget() ? pTrp->pkGetTarget()->pobjMakeReal(nullptr) : nullptr)
            out.AddToTail(pState);
    return out.iGetLength();
}

int JnGenFld::iGetValues(JnContainer<JnObj>& out)
{
    out.FlushElems();
    JnContainer<JnQryTrp> triples;
    iRanked(pk_VERB_FldValueVal, triples);
    for (JnQryTrp* pTrp : triples) {
        JnQryObj* pTarget = pTrp->pkGetTarget();
        if (!pTarget) continue;
        // An inherited value of a library model stays the library's own.
        JnObj* pValue = pTarget->fIsVirtual() && pTarget->fIsFromLibrary() ? pTarget->pobjGetBaseReal()
                                                                           : pTarget->pobjMakeReal(nullptr);
        if (pValue) out.AddToTail(pValue);
    }
    return out.iGetLength();
}

// The returned pointer is into strOut, so it holds only while the caller keeps that string
// unchanged. A null value gives an empty string.
const char* JnGenFld::GetValue(JnObj* pValue, RyString& strOut, JnQrySto* pStore)
{
    strOut.Empty();
    if (!pValue) return strOut;
    JnGenObj value(pValue, pStore ? pStore : pkGetQueryStore(), 0);
    JnLargeProperty* pLiteral = value.pkGetLargeProperty(LP_VALUE);
    char* pszText = pLiteral ? pLiteral->pszGetText() : nullptr;
    if (pszText) {
        strOut = pszText;
        // The text is a buffer handed over to this method, which has to free it once strOut has
        // its copy.
        delete[] pszText;
    }
    // Only fixed-length character fields are cut: with length 5, "ABCDEFG" becomes "ABCDE".
    // Varying fields keep the full text.
    if (eGetFieldPCType() == PC_CHARACTER && !fIsVarying()) {
        int iLen = iGetLength();
        if (strOut.GetLength() > iLen) {
            strOut.str().resize(static_cast<size_t>(iLen));
            char szName[JnObj::kNameBufLen];
            JnObj* pObj = pobjGetRealObject();
            // The string is already shortened at this point, so the message shows the value that
            // remains.
            pkRepoCallbacks()->ErrorLog(kMsgValueTruncated,
                                        pObj ? pObj->pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr) : "",
                                        strOut.c_str());
        }
    }
    return strOut;
}

// The buffer must have room for JnObj::kNameBufLen characters. It is left untouched when 0 is
// returned; if the default exists but cannot be made real, it receives an empty string and the
// result is still 1.
int JnGenFld::fGetDefaultValue(char* pszBuffer)
{
    JnQryObj* pTarget = pkGetPropertyTarget(pk_VERB_FldDefaultVal);
    if (!pszBuffer || !pTarget) return 0;
    RyString str;
    GetValue(pTarget->pobjMakeReal(nullptr), str, nullptr);
    fJnSafeCopy(pszBuffer, str.c_str(), JnObj::kNameBufLen);
    return 1;
}

namespace {
// Numbers outside 1 to 4 give null, which both callers turn into "no value".
JnVerb* pkSpecialVerb(int eValue)
{
    switch (eValue) {
    case 1: return pk_VERB_FldNullVal;
    case 2: return pk_VERB_FldEmptyVal;
    case 3: return pk_VERB_FldLowVal;
    case 4: return pk_VERB_FldHighVal;
    default: return nullptr;
    }
}
} // namespace

JnObj* JnGenFld::pGetSpecialValue(int eValue)
{
    JnVerb* pVerb = pkSpecialVerb(eValue);
    return pVerb ? pobjRealTarget(pVerb) : nullptr;
}

int JnGenFld::fGetSpecialValue(int eValue, RyString& strOut)
{
    strOut.Empty();
    JnVerb* pVerb = pkSpecialVerb(eValue);
    if (!pVerb || !pkGetPropertyTarget(pVerb)) return 0;
    if (JnObj* pValue = pobjRealTarget(pVerb)) GetValue(pValue, strOut, nullptr);
    // Returns 1 as soon as the property has a target, so a caller can tell an empty special value
    // from a missing one.
    return 1;
}

// The three kinds of reference are tested in a fixed order: component, interface, field. Each
// later test requires the earlier ones to fail, so at most one is true. A component that cannot be
// made real lets the interface be considered.
int JnGenFld::fIscoField() { return fIsReferenceField() && pobjRealTarget(pk_VERB_FldReferenceCom) ? 1 : 0; }

int JnGenFld::fIsiField()
{
    return fIsReferenceField() && !fIscoField() && pobjRealTarget(pk_VERB_FldReferenceInt) ? 1 : 0;
}

int JnGenFld::fReferencesFld()
{
    return fIsReferenceField() && !fIscoField() && !fIsiField() && pobjRealTarget(pk_VERB_FldReferenceFld) ? 1 : 0;
}

JnObj* JnGenFld::pobjGetReferencedComponent()
{
    return fIscoField() ? pobjRealTarget(pk_VERB_FldReferenceCom) : nullptr;
}

JnObj* JnGenFld::pobjGetReferencedInterface()
{
    return fIsiField() ? pobjRealTarget(pk_VERB_FldReferenceInt) : nullptr;
}

JnObj* JnGenFld::pobjGetReferencedField()
{
    return fReferencesFld() ? pobjRealTarget(pk_VERB_FldReferenceFld) : nullptr;
}

JnObj* JnGenFld::pobjGetFldReplacesFldTarget()
{
    JnQryObj* pQry = pkGetQueryObject();
    if (!pQry) return nullptr;
    JnContainer<JnQryTrp> replaces;
    pQry->iQueryTriples(replaces, pk_VERB_FldReplacesFld, 0, 0);
    // The replacing field hangs on the triple itself, not on its target, hence the second query
    // per triple. The first one that can be made real wins.
    for (JnQryTrp* pTrp : replaces) {
        JnContainer<JnQryTrp> by;
        pTrp->iQueryTriples(by, pk_VERB_TrpByFldFld, 0, 0);
        for (JnQryTrp* pBy : by)
            if (JnObj* pReal = pBy->pkGetTarget() ? pBy->pkGetTarget()->pobjMakeReal(nullptr) : nullptr) return pReal;
    }
    return nullptr;
}

JnObj* JnGenFld::pobjGetIndirectlyReferencedObject()
{
    JnObj* pReplacing = pobjGetFldReplacesFldTarget();
    if (!pReplacing) return nullptr;
    // Asks the replacing field only for its direct reference. Calling its pobjGetReferencedObject
    // instead would follow further replacements, and could run in a circle.
    JnGenFld replacing(pReplacing, pkGetQueryStore(), 0, 1);
    if (!replacing.fIsReferenceField()) return nullptr;
    if (replacing.fIscoField()) return replacing.pobjGetReferencedComponent();
    if (replacing.fIsiField()) return replacing.pobjGetReferencedInterface();
    return replacing.pobjGetReferencedField();
}

JnObj* JnGenFld::pobjGetReferencedObject()
{
    if (!fIsReferenceField()) return nullptr;
    if (fIscoField()) return pobjGetReferencedComponent();
    // The indirect way is tried last, when the field is a reference but names no usable component,
    // interface or field of its own.
    if (!fIsiField()) return fReferencesFld() ? pobjGetReferencedField() : pobjGetIndirectlyReferencedObject();
    return pobjRealTarget(pk_VERB_FldReferenceInt);
}

// Climbs from the element to its Number and on to the field that occurs. An attribute of an
// element first steps to the element, and at the end gives the attribute of that name under the
// array field.
JnObj* JnGenFld::pobjGetArrayFieldFromElement()
{
    JnObj* pStart = pobjGetRealObject();
    if (!pStart) return nullptr;
    const char* pszAttribute = nullptr;
    if (pStart->pkGetObjType() == pk_TYPE_Attribute) {
        pszAttribute = pStart->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr);
        pStart = pStart->pobjGetScope();
    }
    JnObj* pNumber = pStart ? pStart->pobjGetScope() : nullptr;
    JnObj* pField = pNumber && pNumber->pkGetObjType() == pk_TYPE_Number ? pNumber->pobjGetScope() : nullptr;
    if (!pField || pField->pkGetObjType() != pk_TYPE_Field) return nullptr;
    // pszName was given no buffer, so the name is copied before further calls are made; the
    // pointer afterwards serves only to tell whether there was an attribute.
    std::string strAttribute = pszAttribute ? pszAttribute : "";
    if (!JnGenFld(pField, pkGetQueryStore(), 0, 1).fIsArray()) return nullptr;
    if (!pszAttribute) return pField;
    return pk_TYPE_Attribute->FindObjectByObName(strAttribute.c_str(), pField, nullptr, -1, 0);
}

// Climbs the scopes until a parent includes this object. A parent without included fields that
// sits directly under an array is taken at once, without looking for the object in it.
JnObj* JnGenFld::GetNamingParentField()
{
    JnObj* pObj = pobjGetRealObject();
    for (JnObj* pParent = pObj ? pObj->pobjGetScope() : nullptr; pParent;) {
        JnObj* pGrand = pParent->pobjGetScope();
        JnGenFld parent(pParent, pkGetQueryStore(), 0, 1);
        if (pGrand && !parent.fIncludesFields() && JnGenFld(pGrand, pkGetQueryStore(), 0, 1).fIsArray()) return pParent;
        JnContainer<JnObj> included;
        parent.iGetIncludedFields(included);
        if (included.Has(pObj)) return pParent;
        pParent = pGrand;
    }
    return nullptr;
}

// Maps a part of an array element to the same part in the array's definition. For B inside element
// 2 of array A, the scopes are B, 2, the Number and A; element and Number are left out, and B is
// looked up directly under A.
JnObj* JnGenFld::pobjGetModelDefnFieldFromArrayComponent()
{
    JnObj* pObj = pobjGetRealObject();
    if (!pObj) return nullptr;
    std::vector<JnObj*> fields;
    for (JnObj* p = SkipAttribute(pObj); p; p = p->pobjGetScope()) {
        JnObj* pScope = p->pobjGetScope();
        if (p->pkGetObjType() == pk_TYPE_Field && !(pScope && pScope->pkGetObjType() == pk_TYPE_Number))
            fields.insert(fields.begin(), p);
    }
    if (fields.empty()) return pObj;
    JnObj* pResult = fields.front();
    for (size_t i = 1; i < fields.size(); ++i) {
        std::string strName = fields[i]->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr);
        pResult = pk_TYPE_Field->FindObjectByObName(strName.c_str(), pResult, nullptr, -1, 0);
        // If a name has no counterpart in the definition, the object itself is the answer, as it
        // is when no field was found at all.
        if (!pResult) return pObj;
    }
    if (!fIsAttribute()) return pResult;
    // Can create the attribute under the definition field if it does not exist there yet.
    JnObj* pAttribute = pobjAttributeUnder(pkGetQueryStore(), pResult, pszQryName(pkGetQueryObject()));
    return pAttribute ? pAttribute : pObj;
}

// A field and its attribute count as the same, and so do two attributes of one field; two null
// pointers also compare equal.
int JnGenFld::SameField(JnObj* p1, JnObj* p2) { return SkipAttribute(p1) == SkipAttribute(p2); }

JnObj* JnGenFld::SkipAttribute(JnObj* pObj)
{
    return pObj && pObj->pkGetObjType() == pk_TYPE_Attribute ? pObj->pobjGetScope() : pObj;
}
