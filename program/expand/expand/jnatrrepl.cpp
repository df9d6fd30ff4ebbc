// The attribute replacement and seek attribute redirection dialogs, and the model writes
// that the entity attributes window shares with them.
#include "program/expand/expand/jnatrrepl.h"

#include "program/expand/expand/jnwinentatr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rytext.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnvalidate.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"
#include "resources/ids/entity.h"
#include "resources/ids/ui/entitywin.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
const char* const kSource = "Src\\Expand\\Expand\\Entatrrp";
// Integer option 1: 0 creates a missing object without asking, 1 asks for every part, any
// other value asks only for the unscoped ones.
constexpr int kCreateObjectOption = 1;

// A null object gives an empty text, so a missing field or qualifier shows as a blank control.
std::string strUnique(JnQryObj* p) { return p ? p->pszGetCompUniqueName(nullptr, 0, 0) : ""; }

// The first triple of the verb on the query triple; null when none.
JnQryTrp* pkFirstTriple(JnQryTrp* pTriple, JnVerb* pVerb)
{
    if (!pTriple || !pVerb) return nullptr;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pVerb, 0, 0);
    return triples.PeekHead();
}

// Asks whether the object of the text may be created.
int fConfirm(const std::string& strName, JnObjType* pType, Window* pParent)
{
    // The query takes writable character pointers, which the const name cannot give, so both texts
    // are passed as local copies.
    std::string strCopy = strName;
    std::string strType = pType->pszGetSimpleName();
    return fQueryCreate(strCopy.data(), strType.data(), pParent);
}

// Creates an object of the name in the local model; null when it cannot be made.
JnObj* pobjCreate(const std::string& strName, JnObjType* pType, JnObj* pScope)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl ? pMdl->NewObject(strName.c_str(), pType, pScope) : nullptr;
}

JnObj* pobjReal(JnQryObj* p) { return p ? p->pobjMakeReal(nullptr) : nullptr; }

// Creates (source, verb, target made real) and, when a qualifier is given, its continuation
// (that triple, the verb's qualifier verb, the qualifier made real); null when either fails.
JnTriple* pkCreateQualified(JnObj* pSource, JnVerb* pVerb, JnQryObj* pTarget, JnQryObj* pQualifier)
{
    // Both ends must be real objects before a triple can join them. When only the qualifier part
    // fails, the first triple already exists although null is returned, so undoing it is left to
    // the transaction opened in OKed.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pTargetReal = pobjReal(pTarget);
    JnTriple* pTriple = pMdl && pSource && pTargetReal ? pMdl->CreateTriple(pSource, pVerb, pTargetReal, 1) : nullptr;
    if (!pTriple || !pQualifier) return pTriple;
    JnObj* pQualifierReal = pobjReal(pQualifier);
    return pQualifierReal && pMdl->CreateTriple(pTriple, pVerb->Qualifier(), pQualifierReal, 1) ? pTriple : nullptr;
}
} // namespace

// Compares the replacement triple of the attribute with that of the attribute it was copied from.
// The same triple on both means the replacement came with the copy, so a new one starts from its
// result: if the copy already turned field A into B, the base here is B, not A.
void JnGetReplacementBase(JnEntAtr* pAtr, JnQryObj*& rpField, JnQryObj*& rpQualifier)
{
    JnEntAtr* pCopied = pAtr->pkGetCopied();
    JnQryTrp* pDfn = pAtr->pkGetReplacementDfn();
    JnQryTrp* pCopiedDfn = pCopied ? pCopied->pkGetReplacementDfn() : nullptr;
    if (pDfn && pCopiedDfn && pCopiedDfn == pDfn) {
        rpField = pAtr->pkGetFinalAttr();
        rpQualifier = pAtr->pkGetFinalQlf();
    } else if (pDfn && pCopiedDfn) {
        // The source of a replacement triple is itself a triple, the defining one. Its target is
        // the field being replaced, and the qualifier hangs on it as a continuation.
        auto* pSource = static_cast<JnQryTrp*>(pDfn->pkGetSource());
        rpField = pSource ? pSource->pkGetTarget() : nullptr;
        rpQualifier = pSource ? pkJnQualifierTarget(pSource, pk_VERB_TrpAttributeFld) : nullptr;
    } else {
        // Reached when the attribute has no replacement, and also when it has one but the copied
        // attribute has none or there is no copied attribute.
        rpField = pAtr->pkGetBaseAttr();
        rpQualifier = pAtr->pkGetBaseQlf();
    }
}

JnTripleRemovals::JnTripleRemovals() = default;
JnTripleRemovals::~JnTripleRemovals() = default;

// A bucket is kept only once its removal succeeded, so Restore never meets one that holds nothing.
// A null triple counts as a failure.
int JnTripleRemovals::fRemove(JnTriple* pTriple)
{
    auto pBucket = std::make_unique<JnTrpRmvBucket>();
    if (!pTriple || !pBucket->fRemoveTriple(pTriple)) return 0;
    m_done.push_back(std::move(pBucket));
    return 1;
}

// Later removals come back before earlier ones, so each triple returns to the state it was taken
// from. The list is emptied afterwards, which makes a second call do nothing.
void JnTripleRemovals::Restore()
{
    for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) (*it)->fUnRemoveTriple();
    m_done.clear();
}

// The dialog runs inside its constructor, which ends in Show, so NeedUpdate is read after the user
// has closed it. OKed sets that flag when the model's change count moved.
int fEditAttributeReplacement(JnEntAtrDsp* pRow, JnWinEntAtr* pWindow)
{
    RY_ASSERT(pRow && pWindow, return 0);
    JnWinEntAtrRpl dialog(pWindow, pRow);
    return dialog.NeedUpdate();
}

int fEditSeekRedirection(JnEntAtrDsp* pRow, JnWinEntAtr* pWindow)
{
    RY_ASSERT(pRow && pWindow, return 0);
    JnWinEntAtrSeekRdr dialog(pWindow, pRow);
    return dialog.NeedUpdate();
}

JnWinEntAtrRpl::JnWinEntAtrRpl(Window* pParent, JnEntAtrDsp* pRow)
    : JnWinEntAtrRpl(pParent, pRow, {kDlgAttributeReplacement, pk_VERB_TrpAttributeFld, pk_VERB_TrpOverriddenAtrFld, 0})
{
}

// Differs from the replacement dialog only in its design: the seek verbs, and a flag of 1 that
// takes the final attribute as base and skips virtual defining triples.
JnWinEntAtrSeekRdr::JnWinEntAtrSeekRdr(Window* pParent, JnEntAtrDsp* pRow)
    : JnWinEntAtrRpl(pParent, pRow, {kDlgSeekRedirection, pk_VERB_TrpSeekFld, pk_VERB_TrpOverriddenSeekFld, 1})
{
}

JnWinEntAtrRpl::JnWinEntAtrRpl(Window* pParent, JnEntAtrDsp* pRow, const Design& design)
    : JnWinDialog(pParent, design.uDialog), m_design(design), m_relationship(this, kCtlRplRelationship),
      m_type(this, kCtlRplType), m_baseQualifier(this, kCtlRplBaseQualifier), m_baseField(this, kCtlRplBaseField),
      m_qualifier(this, kCtlRplQualifier), m_field(this, kCtlRplField), m_pRow(pRow), m_ok(this, IDOK)
{
    JnQryTrp* pRelTriple = pkJnRowRelationTriple(pRow);
    char szText[JnQryObj::kNameBufLen];
    std::string strRel = pRelTriple && pRelTriple->pkGetSource() ? strUnique(pRelTriple->pkGetSource()) + " " : "";
    m_relationship.SetText((strRel + pRow->pszGetRelTxt(szText, -1)).c_str());
    m_type.SetText(pRow->pszGetAtrTypTxt(szText));

    JnEntAtr* pAtr = pRow->pkGetAtr();
    // A seek redirection applies to the attribute as it stands after any replacement, so its base
    // is the final field and qualifier. The current values come from the seek triple: its target,
    // and the qualifier continued from it.
    if (m_design.fSeek) {
        m_pBaseField = pAtr->pkGetFinalAttr();
        m_pBaseQualifier = pAtr->pkGetFinalQlf();
        if (JnQryTrp* pSeek = pAtr->pkGetSeekDfn()) {
            m_pCurrentField = pSeek->pkGetTarget();
            m_pCurrentQualifier = pkJnQualifierTarget(pSeek, m_design.pOverride);
        }
    } else {
        JnGetReplacementBase(pAtr, m_pBaseField, m_pBaseQualifier);
        JnQryTrp* pDfn = pAtr->pkGetReplacementDfn();
        JnEntAtr* pCopied = pAtr->pkGetCopied();
        // A replacement shared with the copied attribute is not shown as the current one. Its
        // result is already the base, so the edit fields stay blank until this relation gets a
        // replacement of its own.
        if (pDfn && (!pCopied || pCopied->pkGetReplacementDfn() != pDfn)) {
            m_pCurrentField = pAtr->pkGetFinalAttr();
            m_pCurrentQualifier = pAtr->pkGetFinalQlf();
        }
    }
    m_baseField.SetText(strUnique(m_pBaseField).c_str());
    m_baseQualifier.SetText(strUnique(m_pBaseQualifier).c_str());
    m_field.SetText(strUnique(m_pCurrentField).c_str());
    m_qualifier.SetText(strUnique(m_pCurrentQualifier).c_str());

    // This first search serves only the test for a virtual defining triple below. The member is
    // cleared again before Show, and fApply searches anew with the model as it is then.
    FindDefiningTriple();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnEnt* pEnt = pRow->pkGetRel()->pkGetEntity();
    JnQryObj* pEntity = pEnt ? pEnt->pkGetQueryObject() : nullptr;
    // Editing needs a real relation triple, a defining triple that is not virtual if there is one,
    // an entity that is virtual or editable, and a local model whose current level may be used.
    int fEditable = pRelTriple && !pRelTriple->fIsVirtual() && !(m_pDefining && m_pDefining->fIsVirtual()) && pEntity &&
                    (pEntity->fIsVirtual() || pEntity->pobjGetReal()->fCanEdit(0, 1)) && pMdl &&
                    pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0);
    // The model pointer is reached only while fEditable is still nonzero, which implies that it is
    // not null. Both verbs and their qualifier verbs must be usable, since one definition can
    // write all four kinds of triple.
    for (JnVerb* pVerb : {m_design.pDefining, m_design.pOverride})
        fEditable = fEditable && pVerb && pMdl->CanUseVerb(pVerb, 0) && pMdl->CanUseVerb(pVerb->Qualifier(), 0);
    // Only OK is disabled, so the dialog still opens to show the values.
    if (!fEditable) m_ok.Disable();
    m_pDefining = nullptr;
    Show();
}

// Null when the row has no relation triple or it has no real object; pkCreateQualified then fails
// on the null source.
JnObj* JnWinEntAtrRpl::pobjRelationTriple() const
{
    JnQryTrp* pRelTriple = pkJnRowRelationTriple(m_pRow);
    return pRelTriple ? pRelTriple->pobjGetReal() : nullptr;
}

void JnWinEntAtrRpl::OKed()
{
    char szField[JnQryObj::kNameBufLen] = "";
    char szQualifier[JnQryObj::kNameBufLen] = "";
    m_field.GetText(szField, sizeof szField);
    m_qualifier.GetText(szQualifier, sizeof szQualifier);
    comprs(szField, ' ');
    comprs(szQualifier, ' ');
    // An empty name passes, and one with a slash skips this check and goes straight to
    // pkResolveName. A failed check returns before EndDlg, so the dialog stays open for
    // correction.
    if (*szField && !std::strchr(szField, '/') && !CheckName(szField, pk_TYPE_Field, nullptr)) return;
    if (*szQualifier && !std::strchr(szQualifier, '/') && !CheckName(szQualifier, pk_TYPE_Qualifier, nullptr)) return;
    // A qualifier needs a field to qualify. Both names empty is valid and asks for the replacement
    // to be taken away.
    if (*szQualifier && !*szField) {
        char szAtr[JnQryObj::kNameBufLen];
        fError(kMsgNoReplacementField, m_pRow->pszGetAtrTxt(szAtr, -1));
        return;
    }
    // What the names make and what the definition writes is one step: a refusal or a
    // failure leaves the model as it was.
    JnMDLTransaction transaction;
    // The dialog can come back here after a refused name, so results of the earlier attempt are
    // cleared first. An empty text then leaves its member null.
    m_pNewQualifier = nullptr;
    m_pNewField = nullptr;
    if (*szQualifier && !(m_pNewQualifier = pkResolveName(szQualifier, pk_TYPE_Qualifier))) return;
    if (*szField && !(m_pNewField = pkResolveName(szField, pk_TYPE_Field))) return;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Counted after the names are resolved, so objects created for them do not by themselves ask
    // for an update; only the writes of fApply do.
    const int iCount = pMdl ? pMdl->ChangeCount() : 0;
    if (fApply()) transaction.SetOk();
    // A write that failed moved the model's count too: the window builds anew either way.
    if (pMdl && pMdl->ChangeCount() != iCount) SetNeedUpdate(1);
    EndDlg(IDOK);
}

int JnWinEntAtrRpl::fApply()
{
    // Query objects are compared by pointer, null included. Equal pairs return 0 without writing,
    // so the transaction is not marked good.
    if (m_pNewField == m_pCurrentField && m_pNewQualifier == m_pCurrentQualifier) return 0;
    // The writing methods read the wanted values from the current members, so these are set before
    // either is called.
    m_pCurrentField = m_pNewField;
    m_pCurrentQualifier = m_pNewQualifier;
    FindDefiningTriple();
    return m_pDefining ? UpdateDefinition() : CreateDefinition();
}

// Looks on the relation triple for a defining triple with exactly the base field and base
// qualifier. A null base qualifier matches only a triple without one: with base field F alone, a
// triple for F qualified by Q is passed over.
void JnWinEntAtrRpl::FindDefiningTriple()
{
    m_pDefining = nullptr;
    JnQryTrp* pRelTriple = pkJnRowRelationTriple(m_pRow);
    if (!pRelTriple) return;
    JnContainer<JnQryTrp> triples;
    pRelTriple->iQueryTriples(triples, m_design.pDefining, 0, 0);
    for (JnQryTrp* pTriple : triples) {
        if (m_design.fSeek && pTriple->fIsVirtual()) continue;
        if (pTriple->pkGetTarget() != m_pBaseField) continue;
        if (pkJnQualifierTarget(pTriple, m_design.pDefining) != m_pBaseQualifier) continue;
        m_pDefining = pTriple;
        return;
    }
}

int JnWinEntAtrRpl::CreateDefinition()
{
    // With no field given, the base overrides itself: for base F with qualifier Q, both the
    // defining and the overriding triple name F with Q.
    if (!m_pCurrentField) {
        m_pCurrentField = m_pBaseField;
        m_pCurrentQualifier = m_pBaseQualifier;
    }
    JnTriple* pDefining = pkCreateQualified(pobjRelationTriple(), m_design.pDefining, m_pBaseField, m_pBaseQualifier);
    return pDefining && pkCreateQualified(pDefining, m_design.pOverride, m_pCurrentField, m_pCurrentQualifier);
}

int JnWinEntAtrRpl::UpdateDefinition()
{
    auto* pDefining = static_cast<JnTriple*>(m_pDefining->pobjGetReal());
    if (!pDefining) return 0;
    JnTripleRemovals removals;
    // With no field given, removing the defining triple is the whole change, as its override goes
    // with it as a dependant.
    if (!m_pCurrentField) return removals.fRemove(pDefining);
    // A defining triple takes one override and an override one qualifier: the old one goes
    // first and comes back when the new one cannot be made.
    JnQryTrp* pOverride = pkFirstTriple(m_pDefining, m_design.pOverride);
    // The field is the target of the override triple, so another field needs a new override with
    // its own qualifier. Going from F with Q1 to G with Q2 comes here; going from F with Q1 to F
    // with Q2 keeps the override and exchanges only its continuation below.
    if (!pOverride || pOverride->pkGetTarget() != m_pCurrentField) {
        JnObj* pOld = pOverride ? pOverride->pobjGetReal() : nullptr;
        if (pOld && !removals.fRemove(static_cast<JnTriple*>(pOld))) return 0;
        if (pkCreateQualified(pDefining, m_design.pOverride, m_pCurrentField, m_pCurrentQualifier)) return 1;
        removals.Restore();
        return 0;
    }
    JnQryTrp* pContinuation = pkFirstTriple(pOverride, m_design.pOverride->Qualifier());
    JnQryObj* pCurrent = pContinuation ? pContinuation->pkGetTarget() : nullptr;
    if (pCurrent == m_pCurrentQualifier) return 1;
    JnObj* pOld = pContinuation ? pContinuation->pobjGetReal() : nullptr;
    if (pOld && !removals.fRemove(static_cast<JnTriple*>(pOld))) return 0;
    // An emptied qualifier is complete once the old continuation is gone.
    if (!m_pCurrentQualifier) return 1;
    JnObj* pOverrideReal = pOverride->pobjGetReal();
    JnObj* pQualifier = pobjReal(m_pCurrentQualifier);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pOverrideReal && pQualifier && pMdl &&
        pMdl->CreateTriple(pOverrideReal, m_design.pOverride->Qualifier(), pQualifier, 1))
        return 1;
    removals.Restore();
    return 0;
}

// Tries the whole text as one name first, then walks its dot-separated parts, each scoped by the
// one before. A refusal halfway may leave earlier parts created, so the caller must hold a
// transaction that is not yet marked good.
JnQryObj* JnWinEntAtrRpl::pkResolveName(const char* pszText, JnObjType* pType)
{
    RY_ASSERT(pszText && pType, return nullptr);
    JnEnt* pEnt = m_pRow->pkGetRel()->pkGetEntity();
    JnQrySto* pStore = pEnt && pEnt->pkGetQueryObject() ? pEnt->pkGetQueryObject()->pkGetStore() : nullptr;
    if (!pStore) return nullptr;
    std::string strWhole = pszText;
    // The type is compared because an object of another type must not be taken for the field or
    // qualifier.
    if (JnObj* pFound = pobjJNResolveObjName(nullptr, strWhole.data(), pType, 0);
        pFound && pFound->pkGetObjType() == pType)
        return pStore->pkQueryReal(pFound);

    // Types with this flag are created without a question, whatever the option says.
    const int fAsk = !pType->fNoQueryCreate();
    const int iOption = JnIntOptions::GetIntOption(kCreateObjectOption);
    JnQryObj* pCurrent = nullptr;
    JnObj* pCurrentReal = nullptr;
    std::string strRest = pszText;
    while (true) {
        // For "A.B" the first pass takes "A" and leaves "B". Without a dot, find gives npos,
        // substr returns all that is left, and the loop ends after this pass.
        const size_t iDot = strRest.find('.');
        const std::string strPart = strRest.substr(0, iDot);
        if (pType == pk_TYPE_Qualifier) {
            // Each qualifier part is first found or created unscoped, even an inner one, because
            // its surrogate is needed for the scoped name. For "Q1.Q2" where Q2 has surrogate 57,
            // the result is the object named "57" within Q1.
            JnObj* pQualifier = pType->FindObjectByObName(strPart.c_str(), nullptr, nullptr, -1, 0);
            if (!pQualifier) {
                if (fAsk && iOption && !fConfirm(strPart, pType, this)) return nullptr;
                if (!(pQualifier = pobjCreate(strPart, pType, nullptr))) return nullptr;
            }
            if (pCurrentReal) {
                // A qualifier within a qualifier is named by the inner one's surrogate.
                char szSur[16];
                std::snprintf(szSur, sizeof szSur, "%ld", static_cast<long>(pQualifier->surGetSurrogate()));
                JnObj* pInner = pType->FindObjectByObName(szSur, pCurrentReal, nullptr, -1, 0);
                if (!pInner) {
                    if (fAsk && iOption == 1 &&
                        !fConfirm(std::string(pCurrentReal->pszGetName()) + "." + strPart, pType, this))
                        return nullptr;
                    if (!(pInner = pobjCreate(szSur, pType, pCurrentReal))) return nullptr;
                }
                pQualifier = pInner;
            }
            pCurrentReal = pQualifier;
            pCurrent = pStore->pkQueryReal(pQualifier);
        } else if (!pCurrent) {
            JnObj* pField = pType->FindObjectByObName(strPart.c_str(), nullptr, nullptr, -1, 0);
            if (!pField) {
                if (fAsk && iOption && !fConfirm(strPart, pType, this)) return nullptr;
                if (!(pField = pobjCreate(strPart, pType, nullptr))) return nullptr;
            }
            pCurrentReal = pField;
            pCurrent = pStore->pkQueryReal(pField);
        } else {
            JnContainer<JnQryObj> scoped;
            // Later field parts are searched through the query object, which can also hold virtual
            // objects. A virtual one still has to be made real, so it is asked about like a
            // creation.
            pCurrent->iQueryObjects(scoped, pType, strPart.c_str(), 1);
            if (JnQryObj* pHeld = scoped.PeekHead()) {
                if (pHeld->fIsVirtual() && fAsk && iOption && !fConfirm(strUnique(pHeld), pType, this)) return nullptr;
                if (!(pCurrentReal = pHeld->pobjMakeReal(nullptr))) return nullptr;
                pCurrent = pHeld;
            } else {
                if (fAsk && iOption == 1 && !fConfirm(strUnique(pCurrent) + "." + strPart, pType, this)) return nullptr;
                // The old pCurrentReal is passed as the scope before the result replaces it. Both
                // current pointers must move on together, as the next part searches by one and
                // creates by the other.
                if (!(pCurrentReal = pobjCreate(strPart, pType, pCurrentReal))) return nullptr;
                pCurrent = pStore->pkQueryReal(pCurrentReal);
            }
        }
        if (!pCurrent || iDot == std::string::npos) break;
        strRest = strRest.substr(iDot + 1);
    }
    return pCurrent;
}
