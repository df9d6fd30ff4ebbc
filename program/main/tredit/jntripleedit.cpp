// The model editor's entry line and its triple operations: the entry fields follow the
// selected row and each other; typed triples are checked and added, the selected triple is
// changed, moved or removed, the current object deleted, and the last of these undone.
#include "program/main/tredit/jntripleeditor.h"

#include "program/main/tredit/jntripleeditordisplay.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnchangedtrp.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/ryqrydata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/jnvalidate.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/modeleditor.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {
// Keeps a line of source, verb alias and target in step with the selected row and turns it into
// model changes. The setters drive each other: a source decides the aliases offered, an alias the
// target type, and a verb with fixed values swaps the target edit for a combo. EnterTriple reads
// the line and calls AddTriple or ChangeTriple, which resolve names in the scope CollectScope
// gathers from the listed rows. Change, remove and delete each drop the previous undo record and
// stamp their own with the change count, so at most one operation can be undone.
constexpr int kNameLen = 256;
// The default permissions of new objects: owner, group and everybody.
constexpr int kPermissionOptions[] = {3, 4, 5};
// Highest number fCheckNumber accepts, itself included: 65535 passes and 65536 is reported.
constexpr int kMaxNumber = 65535;

// The text of an edit or the values combo, cut to a name and tidied.
std::string Tidy(const RyString& strText)
{
    char szName[kNameLen + 1];
    std::strncpy(szName, strText.c_str(), kNameLen);
    // strncpy writes no terminator when the text has 256 characters or more, so the last byte is
    // set by hand.
    szName[kNameLen] = 0;
    return pszJnTidySpacesInObjectName(szName);
}

// The guard that gives the keyboard focus back to the control that had it.
class FocusKeeper {
public:
    // Remembers the focused widget at construction; it may be null when no widget has the focus.
    FocusKeeper() : m_pFocus(QApplication::focusWidget()) {}
    ~FocusKeeper()
    {
        if (m_pFocus) m_pFocus->setFocus();
    }

private:
    // A QPointer turns null when its widget is destroyed, so a control that vanished in the
    // meantime is not touched.
    QPointer<QWidget> m_pFocus;
};

// Adapts a three-way comparison to the order the standard sort needs; items that compare equal
// keep their sequence.
template <class T, class Cmp> void SortBy(std::vector<T*>& items, Cmp cmp)
{
    std::stable_sort(items.begin(), items.end(), [cmp](T* a, T* b) { return cmp(a, b) < 0; });
}
} // namespace

// ---- entry synchronisation ----

void JnTripleEditor::SetEntryText(SingleLineEdit& edit, JnObj* pObj)
{
    if (pObj->fIsTriple()) {
        edit.SetText(static_cast<JnTriple*>(pObj)->pszQualName());
        return;
    }
    char szName[JnObj::kNameBufLen];
    edit.SetText(pObj->pszName(szName, 0, nullptr));
}

// Makes pObj the source and refills the aliases for its type; null empties the source fields. Like
// the other entry setters it does nothing during a drag, so the line stays as it was.
void JnTripleEditor::SetSourceObject(JnObj* pObj)
{
    if (fIsDragging()) return;
    m_pSourceObj = pObj;
    if (!pObj) {
        m_pSourceType = nullptr;
        m_types.Box().ChangeCurrentIndex(-1);
        m_source.SetText("");
        return;
    }
    m_types.Select(pObj->pkGetObjType());
    // m_pSourceObj is already set here because SetSourceType reads it: for a triple, the
    // continuations offered depend on that triple's own alias.
    SetSourceType(pObj->pkGetObjType(), 1);
    SetEntryText(m_source, pObj);
}

void JnTripleEditor::SetTargetObject(JnObj* pObj, JnVerb* pVerb)
{
    if (fIsDragging()) return;
    m_pTargetObj = pObj;
    if (!pObj) {
        m_pTargetType = nullptr;
        m_targetTypeLabel.SetText("");
        m_target.SetText("");
        return;
    }
    SetTargetType(pObj->pkGetObjType());
    SetEntryText(m_target, pObj);
    // Must follow SetEntryText, since the text just put into the edit is the value looked up in
    // the combo.
    ShowVerbValues(pVerb, m_target.GetText().c_str());
}

// A null type means the one now selected in the type combo. With fRefill 0 only the type changes
// and the alias list is left alone.
void JnTripleEditor::SetSourceType(JnObjType* pType, int fRefill)
{
    if (fIsDragging()) return;
    if (pType)
        m_types.Select(pType);
    else
        pType = m_types.Current();
    if (!pType) return;
    m_pSourceType = pType;
    if (!fRefill) return;
    // Three fills are possible: continuations for a triple, verbs that end at the type in reversed
    // usage, and verbs that start from it otherwise.
    if (pType->fIsTriple()) {
        JnVerbAlias* pAlias = m_pSourceObj && m_pSourceObj->fIsTriple()
                                  ? static_cast<JnTriple*>(m_pSourceObj)->pkGetVerbAlias()
                                  : nullptr;
        FillContinuationAliases(pAlias);
    } else if (m_fUsage) {
        FillTargetAliases(pType);
    } else {
        FillSourceAliases(pType);
    }
}

void JnTripleEditor::SetTargetType(JnObjType* pType)
{
    if (fIsDragging() || !pType) return;
    m_pTargetType = pType;
    m_targetTypeLabel.SetText(pType->pszGetSimpleName());
    if (JnVerbAlias* pAlias = m_aliases.Current()) {
        JnVerb* pVerb = pAlias->pkGetVerb();
        // An alias that does not lead to this type would contradict the line, so it is deselected.
        // In reversed usage the entry's target is the verb's source, hence the swapped ends.
        if ((m_fUsage ? pVerb->pkGetSourceType() : pVerb->pkGetTargetType()) != pType)
            m_aliases.Box().ChangeCurrentIndex(-1);
    }
}

void JnTripleEditor::SelectVerbAlias()
{
    if (fIsDragging()) return;
    JnVerbAlias* pAlias = m_aliases.Current();
    if (!pAlias) {
        ClearEntry();
        return;
    }
    JnVerb* pVerb = pAlias->pkGetVerb();
    // No refill here: the user has just picked from this alias list, and filling it again could
    // lose the choice.
    SetSourceType(m_fUsage ? pVerb->pkGetTargetType() : pVerb->pkGetSourceType(), 0);
    SetTargetType(m_fUsage ? pVerb->pkGetSourceType() : pVerb->pkGetTargetType());
    ShowVerbValues(pVerb, "");
}

// Shows the combo for a verb with fixed values and the plain edit for one without. The combo is
// filled only when the verb differs from the one it was last filled for.
void JnTripleEditor::ShowVerbValues(JnVerb* pVerb, const char* pszText)
{
    if (fIsDragging()) return;
    if (pVerb && pVerb->Values()) {
        if (pVerb != m_pValuesVerb) {
            m_pValuesVerb = pVerb;
            m_values.Clear();
            for (JnSystemValue* p = pVerb->Values(); p; p = p->Next()) m_values.AddString(p->Value());
            // The remembered object belonged to another verb, so it is forgotten and the target is
            // later resolved from the chosen value's text.
            m_pTargetObj = nullptr;
        }
        if (!m_fValuesShown) {
            m_values.Show();
            m_target.Hide();
        }
        const int iFound = m_values.FindString(pszText);
        // Text that is not among the values selects the first one.
        m_values.ChangeCurrentIndex(iFound >= 0 ? iFound : 0);
        // A non-empty text the verb does not accept deselects the alias. The empty text
        // SelectVerbAlias passes skips this test, so a freshly chosen alias stays selected.
        if (pszText && *pszText && !pVerb->CheckValue(pszText)) m_aliases.Box().ChangeCurrentIndex(-1);
        m_fValuesShown = 1;
        return;
    }
    if (m_fValuesShown) {
        m_target.Show();
        m_values.Hide();
    }
    m_fValuesShown = 0;
}

// Forgets only the two objects; the texts stay, and EnterTriple then resolves them by name.
void JnTripleEditor::ClearEntry() { m_pSourceObj = m_pTargetObj = nullptr; }

void JnTripleEditor::SyncEntryFromTriple(JnTriple* pTriple)
{
    if (!pTriple) return;
    JnVerb* pVerb = pTriple->pkGetVerb();
    if (m_fUsage) {
        SetSourceObject(pTriple->pobjGetTarget());
        SetTargetObject(pTriple->pobjGetSource(), pVerb);
        // Selected after both ends are set, because setting the target may deselect an alias that
        // does not fit its type.
        m_aliases.Select(pTriple->pkGetVerbAlias());
        return;
    }
    SetSourceObject(pTriple->pobjGetSource());
    // The alias goes in before the target here, so SetTargetObject tests the triple's own alias
    // against the target's type and value instead of the one left from the previous row.
    m_aliases.Select(pTriple->pkGetVerbAlias());
    SetTargetObject(pTriple->pobjGetTarget(), pVerb);
}

// With a focus object, the line starts from it with no alias selected; without one, every alias of
// the verb group is offered.
void JnTripleEditor::SyncEntryFromFocus()
{
    ClearEntry();
    JnObj* pFocus = pkGetFocusObject();
    if (!pFocus) {
        FillAllAliases();
        return;
    }
    SetSourceObject(pFocus);
    m_aliases.Box().ChangeCurrentIndex(-1);
}

// Without a row triple the focus decides. Otherwise column 1 brings over only the source, column 3
// only the target, and column 2 or fAll the entire triple, so ends from different rows can be
// combined.
void JnTripleEditor::SyncEntryFromRow(int fAll)
{
    JnTriple* pTriple = pkGetRowTriple(-2);
    if (!pTriple) {
        SyncEntryFromFocus();
        return;
    }
    if (fAll || m_iColumn == 2) {
        SyncEntryFromTriple(pTriple);
        return;
    }
    JnVerb* pVerb = pTriple->pkGetVerb();
    if (m_iColumn == 1) SetSourceObject(m_fUsage ? pTriple->pobjGetTarget() : pTriple->pobjGetSource());
    if (m_iColumn == 3) SetTargetObject(m_fUsage ? pTriple->pobjGetSource() : pTriple->pobjGetTarget(), pVerb);
}

// ---- the alias fills ----

int JnTripleEditor::fInVerbGroup(JnVerb* pVerb) const
{
    return std::find(m_verbs.begin(), m_verbs.end(), pVerb) != m_verbs.end();
}

// Sorts by the inverse alias order when fInverse is set, fills the list and selects pKeep, which
// may be null for no selection. m_fRefilling is 1 exactly during the fill and the selection, which
// sets them apart from a choice by the user.
void JnTripleEditor::FillAliases(std::vector<JnVerbAlias*> aliases, int fInverse, JnVerbAlias* pKeep)
{
    SortBy(aliases, fInverse ? AlphaSortInvAlias : AlphaSortAlias);
    m_fRefilling = 1;
    m_aliases.Fill(aliases);
    m_aliases.Select(pKeep);
    m_fRefilling = 0;
}

void JnTripleEditor::FillSourceAliases(JnObjType* pType)
{
    // m_pAliasType names the type the list was last filled for; the same type again returns at
    // once and keeps the current selection.
    if (!pType || pType == m_pAliasType) return;
    m_pAliasType = pType;
    JnVerbAlias* pPrevious = m_aliases.Current();
    std::vector<JnVerbAlias*> aliases;
    for (JnVerbAlias* p : pType->SourceVerbs())
        if (fInVerbGroup(p->pkGetVerb())) aliases.push_back(p);
    // The previous alias survives a change of source type only if its verb leads to the target
    // type already entered.
    JnVerbAlias* pKeep = pPrevious && pPrevious->pkGetVerb()->pkGetTargetType() == m_pTargetType ? pPrevious : nullptr;
    FillAliases(aliases, 0, pKeep);
    if (JnVerbAlias* pAlias = m_aliases.Current()) SetTargetType(pAlias->pkGetVerb()->pkGetTargetType());
}

void JnTripleEditor::FillTargetAliases(JnObjType* pType)
{
    if (!pType || pType == m_pAliasType) return;
    m_pAliasType = pType;
    JnVerbAlias* pPrevious = m_aliases.Current();
    std::vector<JnVerbAlias*> aliases;
    for (JnVerbAlias* p : pType->TargetVerbs())
        if (fInVerbGroup(p->pkGetVerb())) aliases.push_back(p);
    // Mirrors FillSourceAliases with the ends exchanged: in reversed usage the entry's target
    // corresponds to the verb's source.
    JnVerbAlias* pKeep = pPrevious && pPrevious->pkGetVerb()->pkGetSourceType() == m_pTargetType ? pPrevious : nullptr;
    FillAliases(aliases, 1, pKeep);
    if (JnVerbAlias* pAlias = m_aliases.Current()) SetTargetType(pAlias->pkGetVerb()->pkGetSourceType());
}

// Offers the aliases whose verb's source group is the parent group of pAlias's verb. A null alias
// or a verb without such a group empties the list.
void JnTripleEditor::FillContinuationAliases(JnVerbAlias* pAlias)
{
    // The list no longer belongs to one type, so the remembered type is cleared; otherwise going
    // back to that type would skip the needed fill.
    m_pAliasType = nullptr;
    std::vector<JnVerbAlias*> aliases;
    JnContinGroup* pGroup = pAlias ? pAlias->pkGetVerb()->ParentContGroup() : nullptr;
    if (pGroup && pk_APP->pkMetaData) {
        JnMdHashTable<JnVerbAlias>& all = pk_APP->pkMetaData->Alias();
        // GetFirst and GetNext share a position kept by the table, so nothing in this loop may
        // start another walk of it.
        for (JnVerbAlias* p = all.GetFirst(); p; p = all.GetNext())
            if (p->pkGetVerb()->SrcContGroup() == pGroup && fInVerbGroup(p->pkGetVerb())) aliases.push_back(p);
    }
    FillAliases(aliases, 0, nullptr);
}

void JnTripleEditor::FillAllAliases()
{
    m_pAliasType = nullptr;
    std::vector<JnVerbAlias*> aliases;
    if (pk_APP->pkMetaData) {
        JnMdHashTable<JnVerbAlias>& all = pk_APP->pkMetaData->Alias();
        for (JnVerbAlias* p = all.GetFirst(); p; p = all.GetNext())
            if (fInVerbGroup(p->pkGetVerb())) aliases.push_back(p);
    }
    FillAliases(aliases, m_fUsage, nullptr);
}

// Stores the choice as a list index in the profile, then rebuilds m_verbs before the aliases,
// because fInVerbGroup tests against it.
void JnTripleEditor::SelectVerbGroup()
{
    m_fVerbFlagsDirty = 1;
    JnVerbGroup* pGroup = m_verbGroups.Current();
    SetDefault("ModelEditor", "Verb group", m_verbGroups.Box().GetCurrentIndex());
    m_verbs.clear();
    if (pGroup)
        for (JnBasicObject* p : pGroup->Verbs()) m_verbs.push_back(static_cast<JnVerb*>(p));
    std::vector<JnVerbAlias*> aliases;
    if (JnObjType* pType = m_types.Current())
        for (JnVerbAlias* p : pType->SourceVerbs())
            if (fInVerbGroup(p->pkGetVerb())) aliases.push_back(p);
    // Filled directly because FillSourceAliases would return early for an unchanged type, although
    // the verb group has changed. The type is recorded afterwards so that later calls can skip
    // again.
    FillAliases(aliases, 0, nullptr);
    m_pAliasType = m_types.Current();
}

// ---- enabling ----

int JnTripleEditor::fCanAddTriple()
{
    JnVerbAlias* pAlias = m_aliases.Current();
    if (!pAlias || !m_pSourceType || !m_pTargetType) return 0;
    if (!m_pSourceType->fIsTriple() && m_source.GetTextLen() == 0) return 0;
    if (m_pTargetType->fIsTriple()) {
        if (!m_pTargetObj || !m_pTargetObj->fIsTriple()) return 0;
    } else if (m_pSourceType->fIsTriple()) {
        if (!m_pSourceObj || !m_pSourceObj->fIsTriple()) return 0;
    } else if (m_fValuesShown) {
        if (m_values.GetCurrentIndex() < 0) return 0;
    } else if (m_target.GetTextLen() == 0) {
        return 0;
    }
    if (m_pSourceObj && !m_pSourceObj->fIsStored()) return 0;
    if (m_pTargetObj && !m_pTargetObj->fIsStored()) return 0;
    return 1;
}

int JnTripleEditor::fCanChangeTriple()
{
    JnVerbAlias* pAlias = m_aliases.Current();
    JnTriple* pTriple = pkGetRowTriple(-2);
    return pAlias && pTriple && pTriple->fCanChange(pAlias, 0) && fCanAddTriple();
}

// ---- add and change ----

void JnTripleEditor::CollectScope(JnTripleScope& scope, int iRow)
{
    if (iRow == -2) iRow = iGetSelectedRow();
    const int iLast = m_fInsert ? iRow - 1 : iRow;
    for (int i = 0; i <= iLast && i < iGetRowCount(); ++i) {
        JnTriple* pTriple = m_rows[static_cast<size_t>(i)]->pTriple;
        if (m_fUsage)
            pTriple->pszRevDisplayTriple(-1, &scope, nullptr, 0, 0);
        else
            pTriple->pszDisplayTriple(-1, &scope, nullptr, 0, 0);
    }
}

// Tests targets of the five numeric verbs and passes those of other verbs. Decimals start at 0,
// the rest at 1.
int JnTripleEditor::fCheckNumber(JnVerb* pVerb, JnVerbAlias* pAlias, JnObj* pTarget)
{
    const int fNumeric = pVerb == pk_VERB_FldDecimalNbr || pVerb == pk_VERB_FldLengthNbr ||
                         pVerb == pk_VERB_FldOccursNbr || pVerb == pk_VERB_TrpPrecedenceNbr;
    // Adding checks the occurrences of a triple as changing does.
    if (!fNumeric && pVerb != pk_VERB_TrpOccursNbr) return 1;
    char szName[JnObj::kNameBufLen];
    const char* pszName = pTarget->pszName(szName, 0, nullptr);
    const long lValue = std::strtol(pszName, nullptr, 10);
    const int iMin = pVerb == pk_VERB_FldDecimalNbr ? 0 : 1;
    // strtol also gives 0 for text without digits, so 0 counts only when the name is exactly "0":
    // for decimals "0" passes and "abc" is reported.
    if (lValue >= iMin && lValue <= kMaxNumber && (lValue != 0 || std::strcmp(pszName, "0") == 0)) return 1;
    pkRepoCallbacks()->ErrorLog(kMsgNumberOutOfRange, pszName, iMin, kMaxNumber, pAlias->pszGetSimpleName());
    return 0;
}

// Finds a neighbour with the same source and, unless pVerb is null, the same verb. It prefers the
// last match at or above iRow, returned with 1, then the first match below, returned with 0. With
// matches in rows 1, 3 and 6 and iRow 4, row 3 is taken; if only row 6 matches, that one is.
int JnTripleEditor::FindInsertPosition(JnObj* pSource, JnVerb* pVerb, JnTriple*& rpRef, int iRow)
{
    if (iRow == -2) iRow = iGetSelectedRow();
    if (m_fInsert) --iRow;
    rpRef = nullptr;
    int iFlag = 1;
    const int iCount = iGetRowCount();
    for (int i = 0; i < iCount; ++i) {
        JnTriple* pTriple = m_rows[static_cast<size_t>(i)]->pTriple;
        const int fMatch = pTriple->pobjGetSource() == pSource && (!pVerb || pTriple->pkGetVerb() == pVerb);
        if (i <= iRow) {
            if (fMatch) rpRef = pTriple, iFlag = 1;
        } else if (!rpRef && fMatch) {
            rpRef = pTriple;
            return 0;
        } else if (!rpRef) {
            iFlag = 0;
        }
    }
    // Without a reference the result is 1 when the position is at or past the last row and 0
    // otherwise.
    if (!rpRef) iFlag = iRow + 1 >= iCount ? 1 : 0;
    return iFlag;
}

JnTriple* JnTripleEditor::AddTriple(const char* pszSource, JnVerbAlias* pAlias, const char* pszTarget, JnObj* pSource,
                                    JnObj* pTarget, JnTripleScope& scope)
{
    // SetOk is reached only once the triple exists, so each earlier return leaves the transaction
    // unmarked, also after an object has been created.
    JnMDLTransaction transaction;
    JnVerb* pVerb = pAlias->pkGetVerb();
    JnObjType* pSourceType = pVerb->pkGetSourceType();
    JnObjType* pTargetType = pVerb->pkGetTargetType();
    if (!CheckName(pszSource, pSourceType, nullptr) || !CheckName(pszTarget, pTargetType, nullptr)) return nullptr;
    char szName[kNameLen + 1];
    if (!pSource) pSource = ResolveName(&scope, pszSource, pSourceType);
    if (!pSource) {
        // A type that must live inside another object cannot be created from a bare source name,
        // so a missing one is an error.
        if (pSourceType->MandatoryScope())
            return pkRepoCallbacks()->ErrorLog(kMsgTypedObjectDoesNotExist, pSourceType->pszGetSimpleName(), pszSource),
                   nullptr;
        int fAnyPermission = 0;
        for (int iOption : kPermissionOptions) fAnyPermission = fAnyPermission || JnIntOptions::GetIntOption(iOption);
        // At least one of the three default permissions must be on before a new source is created;
        // the comma expression logs the message and then returns null.
        if (!fAnyPermission) return pkRepoCallbacks()->ErrorLog(kMsgDefaultPermissionsOff), nullptr;
        std::strncpy(szName, pszSource, kNameLen);
        szName[kNameLen] = 0;
        pSource = pkJNQueryCreateObject(szName, pSourceType, nullptr, this);
        if (!pSource) return nullptr;
    }
    // The source enters the scope before the target name is resolved, so the target can be found
    // relative to it.
    scope.SetScope(pSource);
    if (!pTarget) pTarget = ResolveName(&scope, pszTarget, pTargetType);
    // An owning verb needs a target scoped in this very source. A namesake found elsewhere is not
    // used; a new object is created under pSource instead.
    if (!pTarget || (pVerb->Owning() && pTarget->pobjGetScope() != pSource)) {
        const int fQualified = std::strchr(pszTarget, '.') != nullptr;
        // For a verb that does not own its target, a dotted name or a type with mandatory scope
        // must refer to an existing object. "A.B" is therefore reported and not created as a new
        // name.
        if (!pVerb->Owning() && (pTargetType->MandatoryScope() || fQualified))
            return pkRepoCallbacks()->ErrorLog(kMsgTypedObjectDoesNotExist, pTargetType->pszGetSimpleName(), pszTarget),
                   nullptr;
        if (pVerb->Owning() && fQualified)
            return pkRepoCallbacks()->ErrorLog(kMsgQualifiedNameWithDefiningVerb, pTargetType->pszGetSimpleName(),
                                               pszTarget),
                   nullptr;
        // Creating under the source changes the source, so the right to edit it is settled first.
        if (pVerb->Owning() && !pSource->fCanEdit(1, 1)) return nullptr;
        std::strncpy(szName, pszTarget, kNameLen);
        szName[kNameLen] = 0;
        pTarget = pkJNQueryCreateObject(szName, pTargetType, pVerb->Owning() ? pSource : nullptr, this);
        if (!pTarget) return nullptr;
    }
    if (!fCheckNumber(pVerb, pAlias, pTarget)) return nullptr;
    JnTriple* pRef = nullptr;
    const int iFlag = FindInsertPosition(pSource, pVerb, pRef, -2);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnTriple* pTriple = pMdl ? pMdl->NewTriple(pSource, pAlias, pTarget, pRef, iFlag, 1) : nullptr;
    if (pTriple) transaction.SetOk();
    return pTriple;
}

// Checks that the triple may be changed, resolves or creates both ends, and returns the record
// Undo needs, or null if anything failed.
JnChangedTriple* JnTripleEditor::ChangeTriple(const char* pszSource, JnVerbAlias* pAlias, const char* pszTarget,
                                              JnObj* pSource, JnObj* pTarget, JnTripleScope& scope, JnTriple* pTriple)
{
    // Tested before the transaction opens, so a refused edit does not start one.
    if (pTriple->fAtCurrentLevel() && !pTriple->fCheckCanEdit()) return nullptr;
    JnMDLTransaction transaction;
    if (!pTriple->fIsStored() || pTriple->fAtHigherLevel() || !pTriple->fCanChange(pAlias, 1)) return nullptr;
    JnVerb* pVerb = pAlias->pkGetVerb();
    JnObjType* pSourceType = pVerb->pkGetSourceType();
    JnObjType* pTargetType = pVerb->pkGetTargetType();
    if (!CheckName(pszSource, pSourceType, nullptr) || !CheckName(pszTarget, pTargetType, nullptr)) return nullptr;
    // An object already known wins over its text. An unknown dotted name of a type that can be
    // scoped is an error; any other unknown name creates an object without an owner.
    auto Resolve = [&](JnObj* pGiven, const char* pszText, JnObjType* pType) -> JnObj* {
        JnObj* pObj = pGiven ? pGiven : ResolveName(&scope, pszText, pType);
        if (pObj) return pObj;
        if (pType->HasScopeType() && std::strchr(pszText, '.'))
            return pkRepoCallbacks()->ErrorLog(kMsgTypedObjectDoesNotExist, pType->pszGetSimpleName(), pszText),
                   nullptr;
        char szName[kNameLen + 1];
        std::strncpy(szName, pszText, kNameLen);
        szName[kNameLen] = 0;
        return pkJNQueryCreateObject(szName, pType, nullptr, this);
    };
    pSource = Resolve(pSource, pszSource, pSourceType);
    if (!pSource) return nullptr;
    pTarget = Resolve(pTarget, pszTarget, pTargetType);
    if (!pTarget || !fCheckNumber(pVerb, pAlias, pTarget)) return nullptr;
    JnTriple* pRef = nullptr;
    const int iFlag = FindInsertPosition(pSource, pVerb, pRef, -2);
    JnChangedTriple* pRecord = pTriple->pkChangeTriple(pSource, pAlias, pTarget, pRef, iFlag, 0, 1);
    if (!pRecord) return nullptr;
    // Marked only after pkChangeTriple has returned a record; the failure returns above leave the
    // transaction unmarked.
    transaction.SetOk();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pMdl && pVerb->bAffectsImplementation()) pMdl->LogModified(pTriple);
    return pRecord;
}

// Adds the typed triple, or changes the selected one when fChange is set. Nothing is entered in
// reversed usage.
void JnTripleEditor::EnterTriple(int fChange)
{
    // Declared first so that it is destroyed last: the focus goes back after dialogs and list
    // updates, on every return path.
    FocusKeeper focus;
    ReSync();
    if (m_fUsage || !(fChange ? fCanChangeTriple() : fCanAddTriple())) return;
    JnVerbAlias* pAlias = m_aliases.Current();
    JnVerb* pVerb = pAlias->pkGetVerb();
    const std::string strSource = Tidy(m_source.GetText());
    std::string strTarget;
    if (pVerb->Values()) {
        const int iValue = m_values.GetCurrentIndex();
        if (iValue < 0) return;
        strTarget = Tidy(m_values.GetString(iValue));
    } else {
        strTarget = Tidy(m_target.GetText());
    }
    if (strSource.empty() && !pVerb->pkGetSourceType()->fIsTriple()) return;
    if (strTarget.empty() && !pVerb->pkGetTargetType()->fIsTriple()) return;
    // A remembered object is used only if its type fits the chosen verb; otherwise null makes the
    // add or change resolve the typed name.
    JnObj* pSource = m_pSourceObj && m_pSourceObj->pkGetObjType() == pVerb->pkGetSourceType() ? m_pSourceObj : nullptr;
    JnObj* pTarget = m_pTargetObj && m_pTargetObj->pkGetObjType() == pVerb->pkGetTargetType() ? m_pTargetObj : nullptr;
    // Triples have no name to resolve, so an end of triple type needs a remembered triple.
    if (pVerb->pkGetSourceType()->fIsTriple() && !(pSource && pSource->fIsTriple())) return;
    if (pVerb->pkGetTargetType()->fIsTriple() && !(pTarget && pTarget->fIsTriple())) return;
    JnTripleScope scope;
    CollectScope(scope, -2);
    FreeUndo();
    if (fChange) {
        JnTriple* pTriple = pkGetRowTriple(-2);
        if (!pTriple || pTriple->pkStoppedAtCurrentLevel()) return;
        m_pChange.reset(ChangeTriple(strSource.c_str(), pAlias, strTarget.c_str(), pSource, pTarget, scope, pTriple));
        if (m_pChange) {
            OwnChange();
            // Stamped after the change, so fCanUndo holds until the change count moves again.
            m_iUndoStamp = iChangeCountNow();
            Filter(-1);
        }
        UpdateCaptionAndStatus();
        return;
    }
    JnTriple* pNew = AddTriple(strSource.c_str(), pAlias, strTarget.c_str(), pSource, pTarget, scope);
    if (!pNew) return;
    OwnChange();
    JnTriple* pQualifier = nullptr;
    // If another triple with the same source, verb and target has no qualifier, the details dialog
    // is opened for the new one so that it can be given a qualifier that tells them apart.
    if (pVerb->Qualifier()) {
        JnContainer<JnTriple> same;
        if (JnLocalMdl* pMdl = JnAppLocalMdl())
            pMdl->QueryTriple(pNew->pobjGetSource(), pVerb, pNew->pobjGetTarget(), pNew, &same);
        for (JnTriple* pOther : same) {
            if (pOther->pkFindQualTriple()) continue;
            pkRepoCallbacks()->fShowObjectDetails(pNew, this);
            pQualifier = pNew->pkFindQualTriple();
            if (!pQualifier) {
                // The dialog left no qualifier, so the new triple is taken back. The bucket is
                // local, so this removal is not offered for undo.
                JnTrpRmvBucket undo;
                undo.fRemoveTriple(pNew);
                OwnChange();
                Filter(-1);
                return;
            }
            FreeUndo();
            break;
        }
    }
    OwnChange();
    InsertTripleRows(pNew, pQualifier);
    // The line now refers to the objects the triple really has, including any just created, so a
    // following entry need not resolve them by name.
    m_pSourceObj = pNew->pobjGetSource();
    m_pTargetObj = pNew->pobjGetTarget();
    CleanUpApiVarStore(pNew);
    UpdateCaptionAndStatus();
}

// Adds the new rows in place instead of listing everything again. List items and m_rows must stay
// index for index, since rows are found by list position.
void JnTripleEditor::InsertTripleRows(JnTriple* pTriple, JnTriple* pQualifier)
{
    ListBox* pList = m_pDisplay->List();
    JnTripleScope scope;
    CollectScope(scope, -2);
    const int iSelected = iGetSelectedRow();
    // With row 4 selected the position is 4 in insert mode and 5 otherwise. With no selection it
    // is 0 in both, and it never exceeds the row count.
    int iAt = m_fInsert ? std::max(iSelected, 0) : iSelected + 1;
    iAt = std::min(iAt, iGetRowCount());
    auto Insert = [&](JnTriple* p, JnTriple* pPrev) -> int {
        auto pRow = std::make_unique<JnTripleEditorRow>(p, -1);
        pRow->pszText =
            m_fUsage ? p->pszRevDisplayTriple(0, &scope, pPrev, -1, -1) : p->pszDisplayTriple(0, &scope, pPrev, -1, -1);
        const int iItem = pList ? pList->InsertString(iAt, "") : -1;
        // When there is no list or it refuses the item, the row is discarded before it reaches
        // m_rows, which keeps the two in step.
        if (iItem < 0) {
            pkRepoCallbacks()->ErrorLog(kMsgModelEditorDisplayLimit);
            return 0;
        }
        // The list holds a bare pointer while m_rows owns the row; moving the unique_ptr does not
        // move the row, so the pointer stays valid.
        pList->SetItemData(iItem, reinterpret_cast<uintptr_t>(pRow.get()));
        m_rows.insert(m_rows.begin() + iAt, std::move(pRow));
        return 1;
    };
    if (!Insert(pTriple, nullptr)) return;
    if (pQualifier && Insert(pQualifier, pTriple)) {
        pList->ChangeCurrentIndex(std::max(iAt - 1, 0));
        return;
    }
    pList->ChangeCurrentIndex(iAt);
}

// Acts only when the triple ties a variable to a function whose system type has the API type's
// name, compared without regard to case.
void JnTripleEditor::CleanUpApiVarStore(JnTriple* pTriple)
{
    if (!pTriple || pTriple->pkGetVerb() != pk_VERB_FncVariableVar) return;
    if (pTriple->pkGetSourceType() != pk_TYPE_Function || pTriple->pkGetTargetType() != pk_TYPE_Variable) return;
    JnObj* pFunction = pTriple->pobjGetSource();
    JnObj* pType = RyFindTripleTarget(pFunction, pk_VERB_FncTypeSys);
    char szName[JnObj::kNameBufLen];
    if (pType && strcasecmp(pType->pszName(szName, 0, nullptr), RyResText(kTxtApiFunctionType)) == 0)
        pkRyCleanUpVarStore(pFunction);
}

// ---- remove, delete, undo and move ----

void JnTripleEditor::FreeUndo()
{
    m_pChange.reset();
    m_pRemoval.reset();
    m_pDelete.reset();
    m_iUndoStamp = -1;
}

// Success is read from the bucket: if it stays empty nothing is stamped and the rows are not
// listed again.
void JnTripleEditor::RemoveTriple()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    RyTimeLogger timer("RemoveTriple - %s", pMdl ? pMdl->Title() : "");
    JnTriple* pTriple = pkGetRowTriple(-2);
    if (!pTriple) return;
    FreeUndo();
    m_pRemoval = std::make_unique<JnTrpRmvBucket>();
    m_pRemoval->fRemoveTriple(pTriple);
    if (!m_pRemoval->fIsEmpty()) {
        OwnChange();
        m_iUndoStamp = iChangeCountNow();
        Filter(-1);
    }
    CleanUpApiVarStore(pTriple);
}

// The bucket is kept only if the deletion succeeded; the rows are listed again in both cases.
void JnTripleEditor::DeleteObject()
{
    JnObj* pObj = pobjGetCurrentObject(0);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pObj || !pMdl) return;
    FreeUndo();
    m_pDelete = std::make_unique<JnDeleteBucket>();
    if (pMdl->bDeleteObjects(*pObj, *m_pDelete, this)) {
        m_iUndoStamp = iChangeCountNow();
    } else {
        m_pDelete.reset();
    }
    OwnChange();
    Filter(-1);
}

int JnTripleEditor::fCanUndo()
{
    // An operation is undone only while the model is as it left it.
    if (m_iUndoStamp != iChangeCountNow()) return 0;
    if (m_pDelete) return m_pDelete->pkGetRoot() != nullptr;
    if (m_pRemoval) return !m_pRemoval->fIsEmpty() && m_pRemoval->fCanUndo();
    if (m_pChange) return m_pChange->fIsStored();
    return 0;
}

// Follows fCanUndo, so a stale record gives the neutral menu text.
int JnTripleEditor::iUndoTextId()
{
    if (!fCanUndo()) return kTxtUndoItem;
    if (m_pDelete) return kTxtUndoDeleteObject;
    if (m_pRemoval) return kTxtUndoRemoveTriple;
    return kTxtUndoChangeTriple;
}

void JnTripleEditor::Undo()
{
    if (!fCanUndo()) return;
    if (m_pRemoval)
        m_pRemoval->fUnRemoveTriple();
    else if (m_pChange)
        m_pChange->fReBuild(0);
    else if (m_pDelete)
        m_pDelete->pkGetRoot()->fUnDelete(m_pDelete.get());
    // Released only after the undo has run, because the records are in use until then; the deleted
    // root even receives its own bucket.
    FreeUndo();
    OwnChange();
    Filter(-1);
}

// Works as a switch: a second call while a move is pending cancels it.
void JnTripleEditor::BeginMove()
{
    if (m_pMoveTriple) {
        m_pMoveTriple = nullptr;
        return;
    }
    m_pMoveTriple = pkGetRowTriple(-2);
}

void JnTripleEditor::EndMove(int iDropRow)
{
    JnTriple* pTriple = m_pMoveTriple;
    // Cleared before the early returns, so a failed drop does not leave a move pending.
    m_pMoveTriple = nullptr;
    if (!pTriple) return;
    const int iSelected = iGetSelectedRow();
    JnTriple* pRef = nullptr;
    // The null verb lets any triple of the same source serve as the reference, whatever its verb.
    const int iFlag = FindInsertPosition(pTriple->pobjGetSource(), nullptr, pRef, iDropRow);
    // A triple cannot be placed relative to itself, so a drop that finds it as its own reference
    // changes nothing.
    if (pRef != pTriple && pTriple->fMoveTriple(pRef, iFlag)) {
        OwnChange();
        Filter(-1);
    }
    // A selection at or below the drop row moves to the row after it: selected 7 and dropped on 3
    // selects 4, while selected 2 and dropped on 5 selects 5. The range test follows because
    // Filter may have changed the number of rows.
    const int iRow = iSelected >= iDropRow ? iDropRow + 1 : iDropRow;
    if (ListBox* pList = m_pDisplay->List(); pList && iRow >= 0 && iRow < pList->GetCount())
        pList->ChangeCurrentIndex(iRow);
}
