// Operation parameters: setters, names, the description match and the stored record.
#include "actiondiagram/oper/jnadparam.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/metadata.h"
#include "resources/ids/variables.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"

#include <cctype>

namespace {
// Keeps one parameter of an instruction as a token, panel element, verb, object type, table
// operation, list item, preference or block reference, and tests it against the descriptions in
// the statement tables. The setters clear the parameter before filling in one form, and
// pszGetName, fMatchDescription and Store later branch on which fields are set. fMatchDescription
// remembers the description it tries and passes the owner on before its helpers test context,
// field type or subroutine; those helpers report failures under the name pszGetName builds. Store
// and Load mirror each other field by field, and Load needs the owner set first because it
// resolves stored references through it.
constexpr const char* kSource = "Src\\Oper\\Adparam";

// Null while there is no application object, so callers test the result before they look anything
// up.
JnMetaData* pkMeta() { return pk_APP ? static_cast<JnApplication*>(pk_APP)->pkMetaData : nullptr; }

// Compares type pointers, not names. A null object or a type that is not set up gives 0, so
// callers can pass pobjGetObject() unchecked.
int fIsType(JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }

// The name of a stored object, "" without one.
RyString NameOf(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return RyString(psz ? psz : "");
}

// Keeps the low 16 bits, so only values from -32768 to 32767 come back unchanged through fRead16;
// 40000 would be read as -25536.
int fWrite16(JnFileDesc* pFile, int iValue)
{
    uint8_t ab[2];
    RyPutLE16(ab, static_cast<int16_t>(iValue));
    return pFile->fWrite(ab, 2);
}

// Leaves iValue untouched when the read fails. The value comes back signed, matching the cast in
// fWrite16.
int fRead16(JnFileDesc* pFile, int16_t& iValue)
{
    uint8_t ab[2];
    if (!pFile->fRead(ab, 2)) return 0;
    iValue = RyGetLE16s(ab);
    return 1;
}

// The instruction kinds a table operation parameter of the description type must name.
int fTabOperationKindFits(int iType, int iKind)
{
    switch (iType) {
    case 11: return iKind == BLK_COMMENT;
    case 12: return iKind == BLK_ASSIGNMENT;
    case 13: return iKind == BLK_FUNCTIONCALL || iKind == BLK_SUBROUTINE || iKind == 2020;
    case 18: return iKind == 2400;
    case 19: return iKind == 2405;
    case 20: return iKind == 2410;
    case 21: return iKind == 2415;
    case 23: return iKind == 2595;
    default: return 0;
    }
}
} // namespace

void JnADParameter::Reset()
{
    JnADToken::Reset();
    m_element.Init(nullptr, nullptr);
    m_pEntry = nullptr;
    m_strText.Empty();
    m_pReferencedFunction = nullptr;
    m_surReferencedLocal = 0;
    m_pVerb = nullptr;
    m_pObjectType = nullptr;
    m_pTabOperation = nullptr;
    m_iInstructionId = 0;
    m_iListKind = 0;
    m_lListItem = 0;
    m_iPreference = 0;
    m_pDescription = nullptr;
}

// Like the other setters, clears everything first. The forms share one object and pszGetName takes
// the first one it finds set, so a leftover verb, for example, would hide the new preference.
void JnADParameter::SetPreference(int iPreference)
{
    Reset();
    m_iPreference = static_cast<int16_t>(iPreference);
}

// The kind says which metadata list iId belongs to; the id alone is ambiguous between versions,
// languages, variants and levels.
void JnADParameter::SetListItem(int iListKind, int iId)
{
    Reset();
    m_iListKind = static_cast<int16_t>(iListKind);
    m_lListItem = iId;
}

// Operations are grouped under a parent one level up: an operation with id 31 below parent 2405
// gives 2405, and the parent itself also gives 2405. Null gives 0.
int iADGroupOf(const JnADTabOperation* pOperation)
{
    if (!pOperation) return 0;
    return pOperation->pParent ? pOperation->pParent->iId : pOperation->iId;
}

// The id and the operation must agree: fMatchDescription accepts the pair only when
// iADGroupOf(pOperation) equals iInstructionId. They are still stored separately, so both survive
// a reload.
void JnADParameter::SetTabOperation(int iInstructionId, JnADTabOperation* pOperation)
{
    Reset();
    m_iInstructionId = static_cast<int16_t>(iInstructionId);
    m_pTabOperation = pOperation;
}

void JnADParameter::SetObjectType(JnObjType* pType)
{
    Reset();
    m_pObjectType = pType;
}

void JnADParameter::SetVerb(JnVerb* pVerb)
{
    Reset();
    m_pVerb = pVerb;
}

// Keeps both the typed name and the identity of the block (function plus local surrogate).
// fMatchSubroutine looks for the name first and uses the identity to follow a block that has been
// renamed. A null text is kept as "".
void JnADParameter::SetBlockReference(const char* pszText, JnObj* pFunction, int iLocalSurrogate)
{
    Reset();
    m_strText = pszText ? pszText : "";
    m_pReferencedFunction = pFunction;
    m_surReferencedLocal = iLocalSurrogate;
}

// A variable key makes the token an operand, with pObject as its object; without a key, pObject
// alone makes it an object token. With neither, the kind stays as Reset left it, and the panel
// element or table entry carries the meaning.
void JnADParameter::SetToken(RyVariableKey* pKey, JnObj* pObject, RyPanelElementKey* pElement, JnADTabToken* pEntry)
{
    Reset();
    if (pKey) {
        SetTo(AD_OPERAND, pObject, nullptr);
        SetVariable(pKey);
    } else if (pObject) {
        SetTo(AD_OBJECT, pObject, nullptr);
    }
    // Set after SetTo and in every case, so the written object is also replaced when pObject is
    // null.
    rpobjWritten() = pObject;
    if (pElement) m_element.Init(nullptr, pElement);
    m_pEntry = pEntry;
}

// The source must be a different parameter, because Reset clears this one before anything is read.
// A null source leaves the parameter cleared. Table entries, verbs, types and operations are
// shared by pointer, not duplicated.
void JnADParameter::Copy(JnADParameter* pFrom)
{
    Reset();
    RY_ASSERT_AT(pFrom, 250, return);
    JnADToken::Copy(pFrom);
    // The element is rebuilt from its key without an owner; SetOwner attaches the function
    // afterwards.
    m_element.Init(nullptr, pFrom->m_element.pkKey());
    m_pEntry = pFrom->m_pEntry;
    m_strText = pFrom->m_strText;
    m_pReferencedFunction = pFrom->m_pReferencedFunction;
    m_surReferencedLocal = pFrom->m_surReferencedLocal;
    m_pVerb = pFrom->m_pVerb;
    m_pObjectType = pFrom->m_pObjectType;
    m_pTabOperation = pFrom->m_pTabOperation;
    m_iInstructionId = pFrom->m_iInstructionId;
    m_iListKind = pFrom->m_iListKind;
    m_lListItem = pFrom->m_lListItem;
    m_iPreference = pFrom->m_iPreference;
    m_pDescription = pFrom->m_pDescription;
}

// The token part takes the owner even when the assertion fails; the panel element is moved only
// when both function and block are given.
void JnADParameter::SetOwner(JnObj* pFunction, JnADBaseBlock* pBlock, JnLargeProperty* pProperty)
{
    JnADToken::SetOwner(pFunction, pBlock, pProperty);
    RY_ASSERT_AT(pFunction && pBlock, 564, return);
    if (m_element.pkKey()) m_element.ReSetOwner(pFunction);
}

int JnADParameter::operator==(JnADParameter& other)
{
    if (!fMatch(&other)) return 0;
    // These pointers lead to shared table and metadata entries, so equal addresses mean the same
    // verb, type, entry or operation.
    if (m_pEntry != other.m_pEntry || m_pVerb != other.m_pVerb || m_pObjectType != other.m_pObjectType ||
        m_pTabOperation != other.m_pTabOperation || m_iInstructionId != other.m_iInstructionId ||
        m_iListKind != other.m_iListKind || m_lListItem != other.m_lListItem || m_iPreference != other.m_iPreference)
        return 0;
    RyPanelElementKey* pMine = m_element.pkKey();
    RyPanelElementKey* pTheirs = other.m_element.pkKey();
    // The negations turn the pointers into yes or no: one key present and the other absent is a
    // difference, two absent keys are equal, and two present keys are compared by content.
    if (!pMine != !pTheirs || (pMine && !pMine->fMatch(*pTheirs))) return 0;
    return m_strText.Compare(other.m_strText) == 0 ||
           (m_pReferencedFunction == other.m_pReferencedFunction && m_surReferencedLocal == other.m_surReferencedLocal);
}

// Looks at the panel that holds the element, then at this token and each of its qualifiers, so an
// object named anywhere in a qualified name is found.
int JnADParameter::fReferences(JnObj* pObj)
{
    if (m_element.pkKey() && m_element.pkKey()->pobjGetPanel() == pObj) return 1;
    for (JnADToken* p = this; p; p = p->pkGetQualifier())
        if (p->pobjGetObject() == pObj) return 1;
    return 0;
}

JnControlState* JnADParameter::pkGetSysCtrlState() const
{
    JnMetaData* pMeta = pkMeta();
    if (!m_pEntry || !pMeta) return nullptr;
    // Control states appear among the table tokens at their id plus 1900: the entry numbered 1905
    // stands for the state with id 5. An entry outside that range matches no state and gives null.
    for (JnControlState* pState : pMeta->ControlStates())
        if (pState->iGetID() + 1900 == m_pEntry->iGetNumber()) return pState;
    return nullptr;
}

// Null for an unknown list kind, an id no longer in its list, or no metadata. fMatchDescription
// relies on this to refuse an item that has disappeared.
const char* JnADParameter::pszListItemName() const
{
    JnMetaData* pMeta = pkMeta();
    const char* pszName = nullptr;
    if (pMeta) switch (m_iListKind) {
        case AD_LIST_VERSION:
            if (JnVersion* p = pMeta->Versions().Find(m_lListItem)) pszName = p->pszGetName();
            break;
        case AD_LIST_LANGUAGE:
            if (JnLanguage* p = pMeta->Languages().Find(m_lListItem)) pszName = p->pszGetName();
            break;
        case AD_LIST_VARIANT:
            if (JnVarient* p = pMeta->Flavors().Find(m_lListItem)) pszName = p->pszGetName();
            break;
        case AD_LIST_LEVEL:
            if (JnLevel* p = pMeta->Levels().Find(m_lListItem)) pszName = p->pszGetName();
            break;
        default: break;
        }
    return pszName;
}

// Builds the name from the first form that is set, so the order of the branches matters. The
// result lives in m_strParameterName and is overwritten by the next call; callers that go on to
// use it copy it into a RyString. The text also depends on the description last tried, since its
// label may lead.
const char* JnADParameter::pszGetName(int fBrackets)
{
    // A label that ends in a separator ("Type: ") leads the parameter's text; one that ends in a
    // letter or digit ("Subroutine", "State") only names the slot and stays out of the text, so a
    // statement's line reads as it is typed ("Go Sub Totals", "Set State Amount, Protect").
    RyString str;
    if (m_pDescription && !m_pDescription->strName.IsEmpty() &&
        !std::isalnum(
            static_cast<unsigned char>(m_pDescription->strName.c_str()[m_pDescription->strName.GetLength() - 1])))
        str = m_pDescription->strName;
    if (m_pVerb) {
        const char* pszName = m_pVerb->GetFullName();
        int iSame = 0;
        if (m_pVerb->SrcContGroup() && pkMeta())
            pkMeta()->Verbs().ForEach([&](JnVerb* pVerb) {
                if (RyString(pVerb->GetFullName()).CompareNoCase(pszName) == 0) ++iSame;
            });
        str += iSame > 1 ? RyString(pszJnGetResolveVerbName(m_pVerb)) : RyString(pszName);
    } else if (m_pObjectType) {
        str += m_pObjectType->pszGetName();
    } else if (m_iPreference == kADPreferenceForUpdate) {
        str += RyResText(kTxtForUpdate);
    } else if (m_pTabOperation) {
        str += m_pTabOperation->strDisplay;
    } else if ((m_pReferencedFunction && m_surReferencedLocal) || !m_strText.IsEmpty()) {
        // Text without a resolved block is shown too, so a subroutine name that matches nothing
        // still appears in messages.
        str += m_strText;
    } else if (m_element.pkKey() && static_cast<RyPanelElement*>(m_element)) {
        // Reached only if the key resolves to an element; otherwise the later branches supply the
        // name.
        str += static_cast<RyPanelElement*>(m_element)->pszGetFullName();
    } else if (m_pEntry) {
        str += m_pEntry->pszGetName();
    } else if (iGetKind() == AD_NOTOKEN) {
        int iPrefix = 0;
        switch (m_iListKind) {
        case AD_LIST_VERSION: iPrefix = kTxtListVersion; break;
        case AD_LIST_LANGUAGE: iPrefix = kTxtListLanguage; break;
        case AD_LIST_VARIANT: iPrefix = kTxtListVariant; break;
        case AD_LIST_LEVEL: iPrefix = kTxtListLevel; break;
        default: break;
        }
        if (iPrefix) {
            const char* pszItem = pszListItemName();
            str += RyResText(iPrefix);
            str += pszItem ? pszItem : RyResText(kTxtNone);
        } else {
            str += RyResText(kTxtNone);
        }
    } else {
        str += JnADToken::pszGetName(fBrackets);
    }
    m_strParameterName = str;
    return m_strParameterName;
}

// True for forms that are not plain operands. Text and panel element are deliberately not counted
// here, since description types 9 and 2 need them and fMatchDescription turns this result into a
// refusal.
int JnADParameter::fHasNonOperand() const
{
    return m_pVerb || m_pObjectType || m_pTabOperation || m_iInstructionId || m_iListKind || m_iPreference || m_pEntry;
}

// Checks the class of the variable against the P, W and R flags: P with W accepts a panel or a
// page, P alone only a panel, W alone only a page, and R asks for a report. A parameter without a
// variable has the undefined class and fails under any of these flags. Each failure is reported.
int JnADParameter::fContextRule(const JnADTabParameter* pDescription)
{
    RyVariable* pVariable = fHasVariable() ? pkGetVar() : nullptr;
    const int eClass = pVariable ? pVariable->eClass() : VC_Undefined;
    const RyString strName = pszGetName(1);
    auto fnReport = [&](int iContext) {
        fADErrorLog(pobjGetFunction(), pkGetStatement(), kMsgParameterContext, strName.c_str(), RyResText(iContext));
        return 0;
    };
    if (pDescription->fP && pDescription->fW) {
        if (eClass != VC_Panel && eClass != VC_Page) return fnReport(kTxtPanelOrPage);
    } else if (pDescription->fP) {
        if (eClass != VC_Panel) return fnReport(kTxtVarPanel);
    } else if (pDescription->fW) {
        if (eClass != VC_Page) return fnReport(kTxtVarPage);
    }
    if (pDescription->fR && eClass != VC_Report) return fnReport(kTxtVarReport);
    return 1;
}

// Compares the field type by name, ignoring case, with the type each flag asks for; a variant
// field satisfies them all. A character field under the N flag is reported as needing a numeric
// one. fObject says whether the O flag counts: description type 3 passes 1, type 26 passes 0. An
// undefined field type is reported and fails.
int JnADParameter::fTypeRule(JnObj* pFunction, JnADBaseBlock* pStatement, const JnADTabParameter* pDescription,
                             int fObject)
{
    JnObj* pType = pobjGetFieldType();
    if (!pType) {
        fADErrorLog(pFunction, pStatement, kMsgFieldTypeUndefined, NameOf(pobjGetObject()).c_str());
        return 0;
    }
    const RyString strType = NameOf(pType);
    auto fnIs = [&strType](int iName) {
        return strType.CompareNoCase(RyResText(iName)) == 0 || strType.CompareNoCase(RyResText(kTxtTypeVariant)) == 0;
    };
    auto fnReport = [&](int iWanted) {
        const RyString strName = pszGetName(1);
        fADErrorLog(pFunction, pStatement, kMsgFieldTypeShould, strName.c_str(), RyResText(iWanted));
        return 0;
    };
    if (pDescription->fN && !fnIs(kTxtTypeNumeric)) return fnReport(kTxtWantNumeric);
    if (pDescription->fDollar && !fnIs(kTxtTypeCharacter)) return fnReport(kTxtWantCharacter);
    if (fObject && pDescription->fO && !fnIs(kTxtTypeObject)) return fnReport(kTxtTypeObject);
    return 1;
}

// Ties the parameter to a block by name, ignoring case, and falls back on the stored identity for
// a renamed block. If the text is "Totals" and the block is now called "Sums", round one finds no
// name, the identity finds the block, the text becomes "Sums" and round two matches it. A block
// that now bears the old name wins over the renamed one. The list must hold exit points only,
// because fnName casts without checking.
int JnADParameter::fMatchSubroutine(JnObj* pFunction, JnADBaseBlock* pStatement, JnContainer<JnADBlock>* pSubroutines)
{
    RY_ASSERT_AT(pSubroutines, 789, return 0);
    auto fnName = [](JnADBlock* p) -> RyString& { return static_cast<JnADExitPoint*>(p)->rstrName(); };
    auto fnTake = [this, &fnName](JnADBlock* p) {
        m_strText = fnName(p);
        m_pReferencedFunction = p->rkParentFunc();
        m_surReferencedLocal = p->rsurLocalSur();
    };
    for (int iRound = 0; iRound < 2; ++iRound) {
        // Active blocks are searched before commented-out ones, so a disabled copy earlier in the
        // list does not hide a live subroutine of the same name.
        for (JnADBlock* p : *pSubroutines)
            if (!p->fIsRemEffective() && fnName(p).CompareNoCase(m_strText) == 0) {
                fnTake(p);
                return 1;
            }
        for (JnADBlock* p : *pSubroutines)
            if (fnName(p).CompareNoCase(m_strText) == 0) {
                // Tied even though the match fails, so the message shows the name as the block
                // spells it.
                fnTake(p);
                const RyString strName = pszGetName(1);
                fADErrorLog(pFunction, pStatement, kMsgSubroutineCommentedOut, strName.c_str());
                return 0;
            }
        // Stops after the second round, or at once if there is no identity to follow; no message
        // is written here for an unknown name.
        if (iRound || !m_pReferencedFunction) return 0;
        JnADBlock* pRenamed = nullptr;
        for (JnADBlock* p : *pSubroutines)
            if (p->rkParentFunc() == m_pReferencedFunction && p->rsurLocalSur() == m_surReferencedLocal) pRenamed = p;
        if (!pRenamed) return 0;
        m_strText = fnName(pRenamed);
    }
    return 0;
}

// Returns 1 if the parameter fits the description. fStrict adds the flag rules for types 1 and 3;
// type 26 applies its type rule either way. Type numbers without a case never fit, while 24 and 25
// accept anything.
int JnADParameter::fMatchDescription(JnObj* pFunction, JnADBaseBlock* pStatement, const JnADTabParameter* pDescription,
                                     JnContainer<JnADBlock>* pSubroutines, int fStrict)
{
    RY_ASSERT_AT(pFunction && pStatement && pDescription, 756, return 0);
    const int iType = pDescription->iNumber;
    // Operand types refuse a verb, type, list item or similar before anything is changed, so the
    // earlier description stays in place.
    if (((iType >= 1 && iType <= 6) || iType == 9 || (iType >= 26 && iType <= 28)) && fHasNonOperand()) return 0;
    // Set before the tests because the messages they write use the description's label; it
    // therefore remains after a failed match.
    m_pDescription = pDescription;
    SetOwner(pFunction, pStatement, pkGetProperty());
    const int fContext = pDescription->fP || pDescription->fR || pDescription->fW;
    switch (iType) {
    case 1:
        if (!fCheck(pFunction, pStatement) || !fIsContext()) return 0;
        return !fStrict || !fContext || fContextRule(pDescription);
    case 2: {
        RyPanelElement* pElement = m_element.pkKey() ? static_cast<RyPanelElement*>(m_element) : nullptr;
        return pElement && pElement->fIsValid() && pElement->iType() == 1;
    }
    case 3:
        if (!fCheck(pFunction, pStatement) || !fIsVariable()) return 0;
        if (!fStrict) return 1;
        // Context flags take precedence: with both P and N set, only the variable's class is
        // tested, not its field type.
        if (fContext) return fContextRule(pDescription);
        if (pDescription->fN || pDescription->fDollar || pDescription->fO)
            return fTypeRule(pFunction, pStatement, pDescription, 1);
        return 1;
    case 4: return iGetKind() != AD_NOTOKEN && fCheck(pFunction, pStatement);
    case 5: return fIsType(pobjGetObject(), pk_TYPE_View) && fCheck(pFunction, pStatement);
    case 6:
        return (fIsType(pobjGetObject(), pk_TYPE_Message) || fIsType(pobjGetObject(), pk_TYPE_SourceCode)) &&
               fCheck(pFunction, pStatement);
    case 7: return m_pEntry != nullptr;
    case 9: return fMatchSubroutine(pFunction, pStatement, pSubroutines);
    case 10: return m_pVerb != nullptr;
    case 11:
    case 12:
    case 13:
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
        // Three conditions: an operation is present, it belongs to the stored instruction id, and
        // that id is a kind this description allows. An operation whose id was not found on
        // loading leaves a null pointer and fails here.
        return m_pTabOperation && iADGroupOf(m_pTabOperation) == m_iInstructionId &&
               fTabOperationKindFits(iType, m_iInstructionId);
    case 16: return m_lListItem && pszListItemName() != nullptr;
    case 17: return m_iPreference == kADPreferenceForUpdate;
    case 22: return m_pObjectType != nullptr;
    case 24:
    case 25: return 1;
    case 26:
        if (!fCheck(pFunction, pStatement) || !fIsValue()) return 0;
        if (!pDescription->fN && !pDescription->fDollar) return 1;
        if (!pobjGetOwnerScope(0)) return 0;
        return fTypeRule(pFunction, pStatement, pDescription, 0);
    case 27: return fIsType(pobjGetObject(), pk_TYPE_Component);
    case 28: return fCheck(pFunction, pStatement);
    default: return 0;
    }
}

// Writes the record in the order Load reads it; a change of order or width must be made in both.
// Each write stands before "&& fOk", so a failed step does not skip the statements after it, yet
// the final result still tells of it.
int JnADParameter::Store(JnFileDesc* const pFile)
{
    int fOk = JnADToken::Store(pFile);
    RyPanelElementKey empty;
    // A default key fills the place of a missing element, so the fields after it keep their
    // position; Load attaches a key only when its type is not zero.
    RyPanelElementKey* pKey = m_element.pkKey() ? m_element.pkKey() : &empty;
    pFile->SetStoring(1);
    fOk = pKey->Serialize(pFile) && fOk;
    fOk = fWrite16(pFile, m_pEntry ? m_pEntry->iGetNumber() : 0) && fOk;
    // The storing flag is set again before each Serialize, as the same call serves both reading
    // and writing.
    pFile->SetStoring(1);
    fOk = RyArchive::Serialize(pFile, m_strText) && fOk;
    JnADStoredObj ref;
    ref.Store(m_pReferencedFunction);
    uint8_t abRef[JnADStoredObj::kLen];
    ref.ToBytes(abRef);
    fOk = pFile->fWrite(abRef, JnADStoredObj::kLen) && fOk;
    // One number holds either form: a verb as its positive id, an object type as its negated id, 0
    // for neither. Type 7 is written as -7, and Load turns it back into 7 for the type lookup.
    int32_t lVerbOrType = m_pVerb ? m_pVerb->iGetId() : m_pObjectType ? -m_pObjectType->iGetId() : 0;
    int32_t lLocal = m_surReferencedLocal;
    int32_t lItem = m_lListItem;
    fOk = pFile->fWriteInt(lLocal) && pFile->fWriteInt(lVerbOrType) && fOk;
    fOk = fWrite16(pFile, m_iInstructionId) && fWrite16(pFile, m_pTabOperation ? m_pTabOperation->iId : 0) && fOk;
    fOk = fWrite16(pFile, m_iListKind) && pFile->fWriteInt(lItem) && fWrite16(pFile, m_iPreference) && fOk;
    RY_ASSERT_AT(fOk, 576);
    return fOk;
}

// Needs function and property from SetOwner. Returns 0 at the first failed read, leaving the parts
// read so far in the parameter. Ids that no longer resolve do not fail the load; their pointers
// just stay unset and the later match refuses them.
int JnADParameter::Load(JnFileDesc* const pFile)
{
    RY_ASSERT_AT(pobjGetFunction() && pkGetProperty(), 639, return 0);
    JnObj* const pFunction = pobjGetFunction();
    JnLargeProperty* const pProperty = pkGetProperty();
    if (!JnADToken::Load(pFile)) return 0;
    RyPanelElementKey key;
    key.Init(pProperty);
    pFile->SetStoring(0);
    if (!key.Serialize(pFile)) return 0;
    if (key.iType()) m_element.Init(pFunction, &key);
    int16_t iEntry = 0, iInstruction = 0, iOperation = 0, iListKind = 0, iPreference = 0;
    if (!fRead16(pFile, iEntry)) return 0;
    if (iEntry && myTABLE) m_pEntry = myTABLE->pkFindToken(iEntry);
    pFile->SetStoring(0);
    if (!RyArchive::Serialize(pFile, m_strText)) return 0;
    uint8_t abRef[JnADStoredObj::kLen];
    if (!pFile->fRead(abRef, JnADStoredObj::kLen)) return 0;
    JnADStoredObj ref;
    ref.FromBytes(abRef);
    m_pReferencedFunction = ref.pkLoad(pProperty);
    int32_t lLocal = 0, lVerbOrType = 0, lItem = 0;
    if (!pFile->fReadInt(lLocal) || !pFile->fReadInt(lVerbOrType)) return 0;
    if (!fRead16(pFile, iInstruction) || !fRead16(pFile, iOperation) || !fRead16(pFile, iListKind) ||
        !pFile->fReadInt(lItem) || !fRead16(pFile, iPreference))
        return 0;
    m_surReferencedLocal = lLocal;
    if (JnMetaData* pMeta = pkMeta()) {
        if (lVerbOrType > 0) m_pVerb = pMeta->Verbs().Find(lVerbOrType);
        if (lVerbOrType < 0) m_pObjectType = pkADKnownType(-lVerbOrType);
    }
    m_iInstructionId = iInstruction;
    // Operations are stored by id and found again by walking the table's linked list; the first
    // with that id is taken.
    if (iOperation && myTABLE)
        for (JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext)
            if (p->iId == iOperation) {
                m_pTabOperation = p;
                break;
            }
    m_iListKind = iListKind;
    LONG surItem = lItem;
    // An item of another library's lists maps into the current model; one that cannot is none.
    if (iListKind && surItem && pProperty->pGetAliasTbl() && !fReMaskSur(&surItem, pProperty->pGetAliasTbl()))
        surItem = 0;
    m_lListItem = surItem;
    m_iPreference = iPreference;
    return 1;
}
