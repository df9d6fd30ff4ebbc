// The Select Reference Field dialog.
#include "actiondiagram/variable/ryrefdialog.h"

#include "repository/genobj/jngenfld.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnvalidate.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/objects.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/varpalette.h"
#include "resources/ids/winbase.h"
#include "winbase/error/errreport.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Caps the shown names and the name box alike, and sizes the buffer in CreateNewField; change it
// here and all three stay in step.
constexpr int kTextLimit = 128;

RyString ShownName(JnObj* pObj) { return RyString(FullName(pObj).c_str()).Left(kTextLimit); }

int fIsType(JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }

int fCanUse(JnLocalMdl* pMdl, JnVerb* pVerb) { return pMdl && pVerb && pMdl->CanUseVerb(pVerb, 0); }

// Gives the verb that ties a field to this kind of target, or null for a null target and for other
// types. That null carries through the dialog: SetTarget then refuses adding, SourcesOf finds
// nothing, and CreateNewField writes no reference triple.
JnVerb* ReferenceVerb(JnObj* pTarget)
{
    if (!pTarget) return nullptr;
    if (fIsType(pTarget, pk_TYPE_Component)) return pk_VERB_FldReferenceCom;
    if (fIsType(pTarget, pk_TYPE_Interface)) return pk_VERB_FldReferenceInt;
    return nullptr;
}

int fHasVisible(JnObj* pSource, JnVerb* pVerb)
{
    for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) return 1;
    return 0;
}

// The sources of the visible triples of the verb that point at the object.
void SourcesOf(JnObj* pTarget, JnVerb* pVerb, std::vector<JnObj*>& out)
{
    if (!pTarget || !pVerb) return;
    for (JnTripleChain* pLink = pTarget->pkGetTripleChain(); pLink; pLink = pLink->pkGetNext()) {
        JnTriple* t = pLink->pkGetTriple();
        // Only visible triples that have the object as their target count. A source with two such
        // triples is pushed twice; fLoadFields removes the repeats.
        if (!t || t->pobjGetTarget() != pTarget || t->pkGetVerb() != pVerb || !t->fIsVisible(0, nullptr)) continue;
        out.push_back(t->pobjGetSource());
    }
}
} // namespace

CSelectReferenceFieldDlg::CSelectReferenceFieldDlg(Window* pParent)
    : JnWinDialog(pParent, kDlgSelectReferenceField), m_nameLabel(this, ResID(kCtlRefFieldNameLabel)),
      m_domainLabel(this, ResID(kCtlRefFieldDomainLabel)), m_ok(this, ResID(IDOK)),
      m_scope(this, ResID(kCtlRefFieldScope)), m_domain(this, ResID(kCtlRefFieldDomain)),
      m_name(this, ResID(kCtlRefFieldName)), m_to(this, ResID(kCtlRefFieldTo)), m_from(this, ResID(kCtlRefFieldFrom)),
      m_listLabel(this, ResID(kCtlRefFieldListLabel)), m_addNew(this, ResID(kCtlRefFieldAddNew)),
      m_list(this, ResID(kCtlRefFieldList))
{
    m_name.SetTextLimit(kTextLimit);
}

// Must run before DoModal, which shows the two names and relies on the rights worked out here.
// Returns whether new fields may be added.
int CSelectReferenceFieldDlg::SetTarget(JnObj* pTarget, JnObj* pFunction)
{
    m_pTarget = pTarget;
    m_pFunction = pFunction;
    m_strTo = ShownName(pTarget);
    m_strFrom = ShownName(pFunction);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnVerb* pReference = ReferenceVerb(pTarget);
    // Adding a field writes up to three kinds of triple, so the right to each verb is needed as
    // well as the right to the current level.
    m_fMayAddFields = pMdl && pReference && pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0) &&
                      fCanUse(pMdl, pk_VERB_FldTypeSys) && fCanUse(pMdl, pk_VERB_FldIsFld) && fCanUse(pMdl, pReference);
    m_fMayScope = m_fMayAddFields;
    // Scoping is a further right on top of adding: it also needs a function that can be edited and
    // the verb that links it to the field. A target of another type therefore rules out both.
    if (m_fMayScope)
        m_fMayScope = pFunction && fIsType(pFunction, pk_TYPE_Function) && fCanUse(pMdl, pk_VERB_FncFieldFld) &&
                      pFunction->fCanEdit(0, 1);
    return m_fMayAddFields;
}

// Starts by picking an existing field when there are some that reference the target, and otherwise
// goes straight to adding one.
int CSelectReferenceFieldDlg::DoModal()
{
    SetCaption(RyResText(kTxtSelectReferenceFieldCaption));
    m_to.SetText(m_strTo.c_str());
    m_from.SetText(m_strFrom.c_str());
    // Has to be set before the load, because fLoadFields decides what to search for from
    // m_iDomain.
    m_iDomain = kDomainReference;
    if (!m_fReferenceListLoaded) {
        fLoadFields(&m_iReferenceFieldCount);
        m_fReferenceListLoaded = 1;
    }
    if (!m_iReferenceFieldCount) {
        // With nothing to pick and no right to add, the dialog is never shown and the caller gets
        // IDCANCEL.
        if (!m_fMayAddFields) {
            RyGetModalService()->MessageBox(RyResText(kTxtNoReferenceFields), RyResText(kTxtErrorKey),
                                            MB_OK | MB_ICONSTOP, this);
            return IDCANCEL;
        }
        SetMode(1);
    } else {
        SetMode(0);
    }
    m_ok.Disable();
    if (m_addNew.isEnabled()) m_addNew.SetDefault(1);
    Show();
    return Result();
}

// Mode 0 picks an existing field and mode 1 describes a new one. The domain box is rebuilt each
// time, and in mode 1 it offers only domains that have fields, plus the one for no domain.
void CSelectReferenceFieldDlg::SetMode(int iMode)
{
    m_iMode = iMode;
    m_ok.SetDefault(1);
    m_domain.Clear();
    auto add = [this](int iTextId, int iData) {
        const int i = m_domain.AddString(RyResText(iTextId));
        // The domain travels as item data, so iSelectedDomain does not depend on which entries
        // were added or where they stand.
        m_domain.SetItemData(i, static_cast<uintptr_t>(iData));
        return i;
    };
    if (iMode == 0) {
        EnableControls(0);
        m_list.Enable();
        m_domain.ChangeCurrentIndex(add(kTxtReferenceDomainReference, kDomainReference));
        m_iDomain = kDomainReference;
    } else {
        if (m_iReferenceFieldCount) m_domain.ChangeCurrentIndex(add(kTxtReferenceDomainReference, kDomainReference));
        // Set for the time being so that fLoadFields counts the object fields; that count decides
        // whether the entry is offered at all.
        m_iDomain = kDomainObject;
        if (!m_fObjectListLoaded) {
            fLoadFields(&m_iObjectFieldCount);
            m_fObjectListLoaded = 1;
        }
        // The last selection made wins, so Object is preferred to Reference. With 3 reference
        // fields and 0 object fields Reference stays selected; with 3 and 5 it is Object; with 0
        // and 0 the next step selects None.
        if (m_iObjectFieldCount) m_domain.ChangeCurrentIndex(add(kTxtReferenceDomainObject, kDomainObject));
        const int iNone = add(kTxtReferenceDomainNone, kDomainNone);
        if (!m_iReferenceFieldCount && !m_iObjectFieldCount) m_domain.ChangeCurrentIndex(iNone);
        // Read back from the box, since the value forced above may not be the one selected. The
        // list is then filled again to match, and the null argument leaves the counts alone.
        m_iDomain = iSelectedDomain();
        if (m_iDomain == kDomainNone)
            m_list.Clear();
        else
            fLoadFields(nullptr);
        // Comes after the domain is settled, because EnableControls reads m_iDomain.
        EnableControls(1);
        m_ok.Disable();
    }
    SetListLabel();
    m_list.ChangeCurrentIndex(-1);
}

// The mode is applied first and the domain second, so the domain has the last word: in mode 1 with
// the Reference domain, the name box enabled at the top is disabled again at the end.
void CSelectReferenceFieldDlg::EnableControls(int iMode)
{
    Control* adding[] = {&m_nameLabel, &m_name, &m_domain, &m_domainLabel};
    for (Control* p : adding) iMode == 1 ? p->Enable() : p->Disable();
    iMode == 1 && m_fMayScope ? m_scope.Enable() : m_scope.Disable();
    if (iMode == 1) {
        m_name.SetText("");
        m_name.SetFocus();
        m_addNew.Hide();
    } else {
        m_addNew.Show();
        m_fMayAddFields ? m_addNew.Enable() : m_addNew.Disable();
    }
    if (m_iDomain == kDomainReference) {
        m_nameLabel.Disable();
        m_name.Disable();
        m_scope.Disable();
    } else {
        m_nameLabel.Enable();
        m_name.Enable();
        if (m_fMayScope) m_scope.Enable();
    }
}

// Fills the list for the current m_iDomain. It collects candidate fields from the triples, widens
// each to its heirs, keeps those whose resolved reference fits the domain, and lists them sorted
// by name. If piCount is given it receives the number of rows, which is 0 when nothing fits.
int CSelectReferenceFieldDlg::fLoadFields(int* piCount)
{
    m_list.Clear();
    // The object fields do not depend on the target, so after one successful search their rows are
    // replayed from the cache. Fields added to the model later do not show up in it.
    if (m_iDomain == kDomainObject && m_fObjectFieldsCached) {
        for (auto& [strText, pObj] : m_objectFieldCache) {
            const int i = m_list.AddString(strText.c_str());
            m_list.SetItemData(i, reinterpret_cast<uintptr_t>(pObj));
        }
        if (piCount) *piCount = m_list.GetCount();
        return 1;
    }
    Progressf("%s", "");
    std::vector<JnObj*> candidates;
    if (m_iDomain == kDomainReference) {
        SourcesOf(m_pTarget, ReferenceVerb(m_pTarget), candidates);
    } else if (m_iDomain == kDomainObject) {
        // Counts real searches only; a fill from the cache has already returned.
        ++m_iObjectFieldBuilds;
        for (JnObj* pSystem : pk_TYPE_System->Objects().Elements()) {
            if (!pSystem->fIsStored() || RyString(pSystem->pszGetName()).CompareNoCase(RyResText(kTxtTypeObject)) != 0)
                continue;
            std::vector<JnObj*> typed;
            SourcesOf(pSystem, pk_VERB_FldTypeSys, typed);
            // Fields that already carry a visible reference of their own are left out here;
            // inherited references are caught further down by JnGenFld.
            for (JnObj* p : typed)
                if (!fHasVisible(p, pk_VERB_FldReferenceCom) && !fHasVisible(p, pk_VERB_FldReferenceInt) &&
                    !fHasVisible(p, pk_VERB_FldReferenceFld))
                    candidates.push_back(p);
        }
    }
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    std::vector<JnObj*> added;
    for (JnObj* pCandidate : candidates) {
        JnQryObj* pQuery = pStore ? pStore->pkQueryReal(pCandidate) : nullptr;
        if (!pQuery) continue;
        // An heir can take its reference from the candidate without having such a triple itself,
        // so the candidate and its heirs are examined together.
        JnContainer<JnQryObj> family;
        family.AddToTail(pQuery);
        JnContainer<JnQryObj> heirs;
        pQuery->iQueryHeirs(heirs, true, nullptr);
        for (JnQryObj* p : heirs) family.AddToTail(p);
        for (JnQryObj* p : family) {
            JnObj* pReal = p->pobjGetReal();
            if (!pReal || !fIsType(pReal, pk_TYPE_Field)) continue;
            // The same field can turn up by several routes. If B is an heir of A and both have the
            // triple, B appears in A's family and again as a candidate, but is listed once.
            bool fSeen = false;
            for (JnObj* q : added) fSeen |= q == pReal;
            if (fSeen) continue;
            JnGenFld field(p, 1, 0, 1);
            if (!field.fIsReferenceField()) continue;
            JnObj* pReferenced = field.pobjGetReferencedObject();
            // The resolved reference decides, not the triple that led here. For the Reference
            // domain an heir that ends up at another target is dropped; for the Object domain only
            // reference fields that name no object yet are kept.
            if (m_iDomain == kDomainReference ? pReferenced != m_pTarget : pReferenced != nullptr) continue;
            added.push_back(pReal);
        }
    }
    // Shown by name, whatever order the model keeps the triples in.
    std::stable_sort(added.begin(), added.end(),
                     [](JnObj* a, JnObj* b) { return RyString(a->pszGetName()).CompareNoCase(b->pszGetName()) < 0; });
    for (JnObj* pReal : added) {
        const int i = m_list.AddString(pReal->pszGetName());
        // The row carries the object's pointer, which pobjSelectedField casts back; the list does
        // not own the object.
        m_list.SetItemData(i, reinterpret_cast<uintptr_t>(pReal));
    }
    if (!added.empty()) {
        m_list.ChangeCurrentIndex(-1);
        // The rows are copied from the filled list, so a replay has the same texts and order. An
        // empty result is not cached, and the next call searches again.
        if (m_iDomain == kDomainObject && !m_fObjectFieldsCached) {
            for (int i = 0; i < m_list.GetCount(); ++i)
                m_objectFieldCache.emplace_back(m_list.GetString(i), reinterpret_cast<JnObj*>(m_list.GetItemData(i)));
            m_fObjectFieldsCached = 1;
        }
    }
    if (piCount) *piCount = m_list.GetCount();
    return 1;
}

// Without a selection the current domain stands, so a box that has just been cleared does not
// reset it.
int CSelectReferenceFieldDlg::iSelectedDomain() const
{
    const int i = m_domain.GetCurrentIndex();
    return i < 0 ? m_iDomain : static_cast<int>(m_domain.GetItemData(i));
}

JnObj* CSelectReferenceFieldDlg::pobjSelectedField() const
{
    const int i = m_list.GetCurrentIndex();
    return i < 0 ? nullptr : reinterpret_cast<JnObj*>(m_list.GetItemData(i));
}

void CSelectReferenceFieldDlg::SetListLabel()
{
    m_listLabel.SetText(m_iDomain == kDomainReference ? RyResText(kTxtExistingReferenceFieldsLabel)
                        : m_iDomain == kDomainObject  ? RyResText(kTxtExistingObjectFieldsLabel)
                                                      : "");
}

void CSelectReferenceFieldDlg::DomainChanged()
{
    // The old value is taken first, and choosing the same domain again returns before the list is
    // refilled, which keeps the selected row.
    const int iOld = m_iDomain;
    m_iDomain = iSelectedDomain();
    if (m_iDomain == iOld) return;
    // Everything is enabled up front and the Reference branch takes it back, so leaving that
    // domain restores the name and scope controls.
    m_nameLabel.Enable();
    m_name.Enable();
    if (m_fMayScope) m_scope.Enable();
    if (m_iDomain == kDomainReference) {
        fLoadFields(&m_iReferenceFieldCount);
        m_nameLabel.Disable();
        m_name.Disable();
        m_scope.Disable();
    } else if (m_iDomain == kDomainObject) {
        fLoadFields(&m_iObjectFieldCount);
    } else {
        m_list.Clear();
    }
    SetListLabel();
    // Runs last, since refilling the list changes what counts as selected.
    fUpdateOK();
}

// Decides whether OK may be pressed and sets the button to match. In mode 1, a name without a
// selected row is enough for the None domain but not for Object, which needs both, while Reference
// needs only the row. In mode 0 it answers 1 without looking at the list, as it is reached there
// through a list selection.
int CSelectReferenceFieldDlg::fUpdateOK()
{
    m_ok.Disable();
    m_iDomain = iSelectedDomain();
    const int fNamed = !m_name.GetText().IsEmpty();
    const int fSelected = m_list.GetCurrentIndex() >= 0;
    int fOK = 0;
    if (m_iMode == 0)
        fOK = 1;
    else if (m_iDomain == kDomainReference)
        fOK = fSelected;
    else if (m_iDomain == kDomainObject)
        fOK = fNamed && fSelected;
    else
        fOK = fNamed;
    if (fOK) {
        m_ok.Enable();
        m_ok.SetDefault(1);
    }
    return fOK;
}

void CSelectReferenceFieldDlg::Pressed(int iControlId)
{
    // The switch to adding is one way while the dialog is up; only DoModal sets mode 0.
    if (iControlId == kCtlRefFieldAddNew) SetMode(1);
}

void CSelectReferenceFieldDlg::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlRefFieldDomain)
        DomainChanged();
    else if (evt.GetControlID() == kCtlRefFieldList)
        fUpdateOK();
}

void CSelectReferenceFieldDlg::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlRefFieldList) DoubleClick();
}

void CSelectReferenceFieldDlg::EditChange(ControlEvt& evt)
{
    JnWinDialog::EditChange(evt);
    if (evt.GetControlID() == kCtlRefFieldName) fUpdateOK();
}

// A double click counts as OK. Mode 1 must first pass the same test that enables the button.
void CSelectReferenceFieldDlg::DoubleClick()
{
    if (m_iMode == 0 || fUpdateOK()) OKed();
}

// Takes the caption before the text, the reverse of MessageBox.
void CSelectReferenceFieldDlg::Warn(const char* pszCaption, const char* pszText)
{
    RyGetModalService()->MessageBox(pszText, pszCaption, MB_OK | MB_ICONEXCLAMATION, this);
}

// Works in a fixed order: tidy the name, check it, look for a field that has it, ask the user,
// create the field, then link it. m_pResultField is set only at the very end, so each early return
// leaves it unchanged.
void CSelectReferenceFieldDlg::CreateNewField()
{
    char szName[kTextLimit + 1] = {};
    // The name is copied to a writable buffer because the next two calls edit it in place. If
    // nothing is left after that, the method ends without a message.
    std::snprintf(szName, sizeof szName, "%s", m_name.GetText().c_str());
    comprs(szName, ' ');
    trancate(szName);
    if (!*szName) return;
    int iMsgId = 0;
    if (!CheckName(szName, pk_TYPE_Field, &iMsgId)) {
        std::string strMessage = iMsgId ? RyResText(iMsgId) : "";
        // The part before the first colon goes into the caption and the rest becomes the text:
        // "Name: too long" gives a caption ending in "Name" and the text " too long". Without a
        // colon the whole message is the text.
        const size_t iColon = strMessage.find(':');
        std::string strCaption = std::string(RyResText(kTxtErrorKey)) + " " +
                                 (iColon == std::string::npos ? std::string() : strMessage.substr(0, iColon));
        std::string strText = iColon == std::string::npos ? strMessage : strMessage.substr(iColon + 1);
        // The message is shown without being formatted, so each quoted placeholder, four
        // characters long, is cut out.
        for (size_t i; (i = strText.find("'%s'")) != std::string::npos;) strText.erase(i, 4);
        Warn(strCaption.c_str(), strText.c_str());
        return;
    }
    // A null scope means the field is created on its own and not under the function.
    JnObj* pScope = m_scope.isChecked() && m_fMayScope ? m_pFunction : nullptr;
    // Only a stored field of that name blocks the new one; an unstored one is passed over.
    if (JnObj* pTaken = pk_TYPE_Field->FindObject(szName, pScope, nullptr, -1, 0, 0); pTaken && pTaken->fIsStored()) {
        fJnErrorLog(pScope, nullptr, kMsgObjectExists, pk_TYPE_Field->pszGetName(), pTaken->pszGetName());
        std::string strMessage =
            Stringf(RyResText(kMsgObjectExists), pk_TYPE_Field->pszGetName(), pTaken->pszGetName());
        const size_t iColon = strMessage.find(':');
        // Without a colon, iColon + 1 wraps round to 0, so caption and text both get the whole
        // message.
        Warn((std::string(RyResText(kTxtErrorKey)) + " " + strMessage.substr(0, iColon)).c_str(),
             strMessage.substr(iColon + 1).c_str());
        return;
    }
    const int iOption = JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE);
    // Option 0 never asks, 2 asks only for a field without a scope, and other values ask for both,
    // unless the type itself is exempt from the question.
    if (!pk_TYPE_Field->fNoQueryCreate() && iOption != 0 && !(iOption == 2 && pScope)) {
        std::string strAsked = pScope ? std::string(m_pFunction->pszGetName()) + "." + szName : std::string(szName);
        std::string strType = pk_TYPE_Field->pszGetName();
        if (!fQueryCreate(strAsked.data(), strType.data(), this)) {
            Warn(RyResText(kTxtErrorKey), RyResText(kTxtReferenceFieldAddFailed));
            return;
        }
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pField = pMdl ? pMdl->NewObject(szName, pk_TYPE_Field, pScope) : nullptr;
    if (!pField) {
        Warn(RyResText(kTxtErrorKey), RyResText(kTxtReferenceFieldAddFailed));
        return;
    }
    // A field in hand proves that pMdl is not null, so it is used without a test from here on.
    if (pScope && fIsType(pScope, pk_TYPE_Function)) pMdl->CreateTriple(pScope, pk_VERB_FncFieldFld, pField, 1);
    JnObj* pSelected = pobjSelectedField();
    if (m_iDomain == kDomainReference || m_iDomain == kDomainObject) {
        // The new field is based on the selected one; with no row selected this link is left out.
        if (pSelected) pMdl->CreateTriple(pField, pk_VERB_FldIsFld, pSelected, 1);
    } else {
        JnObj* pObject = pk_TYPE_System->FindObject(RyResText(kTxtTypeObject), nullptr, nullptr, -1, 0, 0);
        // The system object is created on first need, or when the one found is not stored.
        if (!pObject || !pObject->fIsStored())
            pObject = pMdl->NewObject(RyResText(kTxtTypeObject), pk_TYPE_System, nullptr);
        if (pObject) pMdl->CreateTriple(pField, pk_VERB_FldTypeSys, pObject, 1);
    }
    // In the Reference domain the chosen field already resolves to the target, as fLoadFields made
    // sure, so no direct reference is written.
    if (m_iDomain != kDomainReference)
        if (JnVerb* pReference = ReferenceVerb(m_pTarget)) pMdl->CreateTriple(pField, pReference, m_pTarget, 1);
    m_pResultField = pField;
}

// In mode 1 the result comes from CreateNewField, in mode 0 from the selected row, which gives
// null if there is none.
void CSelectReferenceFieldDlg::OKed()
{
    if (m_iMode == 1) CreateNewField();
    if (m_iMode == 0) m_pResultField = pobjSelectedField();
    EndDlg(IDOK);
}
