// The field and variable selection dialog.
#include "actiondiagram/funccall/jnadvarflden.h"

#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jngenfld.h"
#include "repository/genobj/rygencom.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnadqryhier.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "winbase/utils/stock.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/winbase-dialogs.h"

#include <algorithm>
#include <string>
#include <strings.h>

namespace {
constexpr const char* kSource = "Src\\Funccall\\Varflden";

// Stays silent when no modal service is registered, so a refused choice then shows up only as the
// dialog staying open.
void Beep()
{
    if (RyModalService* pService = RyGetModalService()) pService->Beep();
}

// Returns a copy, so the result does not depend on the buffer behind the object's name. A null
// object or a null name gives an empty string.
std::string ObjectName(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

// The comparison ignores case and uses the resource text, so it follows whatever wording the
// resources hold for the variant type. A null name is no match.
int fNamedVariant(const char* pszName) { return pszName && strcasecmp(pszName, RyResText(kTxtTypeVariant)) == 0; }

// The type of the field: the target of its type triple.
JnObj* pobjFieldType(JnObj* pField, JnQrySto* pStore)
{
    // Without the type verb there is no triple to follow. Callers take the null as a field whose
    // type is unknown.
    if (!pk_VERB_FldTypeSys) return nullptr;
    JnGenObj field(pField, pStore, 1);
    JnQryObj* pTarget = field.pkGetPropertyTarget(pk_VERB_FldTypeSys);
    return pTarget ? pTarget->pobjGetReal() : nullptr;
}

// Either pointer may be null and then nothing matches, so callers can test an object without
// checking it, or the known type, first.
int fIsOfType(JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }
} // namespace

// ---- JnADVarFldEntry ----

int JnADVarFldEntry::fFieldSelectable(JnObj* pObject)
{
    // A value is judged by the field it is scoped to, so a constant can be chosen exactly when its
    // field fits the parameter. Without a filter, which is the case when the parameter is neither
    // a field nor an attribute, nothing can be chosen.
    JnObj* pField = fIsOfType(pObject, pk_TYPE_Value) ? pObject->pobjGetScope() : pObject;
    if (!m_pFilter || !pField || !pField->fIsStored()) return 0;
    // A parameter of the variant type takes any stored field, so the match below is skipped.
    if (JnADQueryHierarchyElement* pFirst = m_pFilter->GetElem1())
        if (JnQryObj* pType = pFirst->pkGetFieldType(); pType && fNamedVariant(pType->pszGetName())) return 1;
    // The same holds the other way round: a candidate of the variant type fits whatever type the
    // parameter has. An attribute is first replaced by the field behind it.
    if (JnObj* pType = pobjFieldType(JnGenFld::SkipAttribute(pField), m_pFilter->GetQueryStore());
        pType && fNamedVariant(ObjectName(pType).c_str()))
        return 1;
    // The filter's first element is the parameter and stays put; the second is replaced by each
    // candidate in turn. All entries share the one filter, so the candidate must be set directly
    // before the match is asked for.
    m_pFilter->InitElem2(pField, 0);
    return m_pFilter->fCanMatch();
}

// Takes over pToken, and works out the entry's name and whether it can be chosen. The entry's
// parent has to be linked before the call, because the name depends on it. Whether the entry can
// expand is left at 0 here; SetEntry finds that out afterwards.
void JnADVarFldEntry::Set(JnADToken* pToken, int iMode, JnADQueryHierarchy* pFilter, int fTopLevel, JnObj* pAttribute)
{
    m_pToken.reset(pToken);
    m_iMode = iMode;
    m_pFilter = pFilter;
    m_fTopLevel = fTopLevel;
    m_pAttribute = pAttribute;
    m_fSelectable = 0;
    SetCanExpand(0);
    JnObj* pObject = pToken ? pToken->pobjGetObject() : nullptr;
    if (pObject) {
        // At the top and below a variable the object's name; below an object its plain name.
        JnBoxEntry* pParent = pkGetParent();
        auto* pParentEntry = static_cast<JnADVarFldEntry*>(pParent);
        // True for a field listed directly under a variable, and also further down while the
        // parent's token still carries the variable's key.
        const int fBelowVariable = pParentEntry && pParentEntry->m_pToken && pParentEntry->m_pToken->fHasVariable();
        if (fTopLevel || fBelowVariable)
            fSetName(ObjectName(pObject).c_str());
        else
            fSetName(pObject->pszGetName());
        // The parameter's own field at the top cannot be chosen, only the values under it.
        // Interfaces and components likewise serve just as steps on the way to something below
        // them.
        if (m_iMode == kADFieldDialogFields && !fTopLevel &&
            (fIsOfType(pObject, pk_TYPE_Value) || fIsOfType(pObject, pk_TYPE_Field) ||
             fIsOfType(pObject, pk_TYPE_Attribute)))
            m_fSelectable = fFieldSelectable(pObject);
        return;
    }
    // A token with a variable but no object stands for the whole variable. It can be chosen in
    // variables mode alone; in fields mode it is there to be expanded. A key that finds no
    // variable shows the error text and cannot be chosen.
    if (pToken && pToken->fHasVariable()) {
        RyVariable* pVariable = pToken->pkGetVar();
        fSetName(pVariable ? pVariable->pszName() : RyResText(kTxtError));
        m_fSelectable = m_iMode == kADFieldDialogVariables && pVariable;
        return;
    }
    fSetName(RyResText(kTxtError));
}

void JnADVarFldEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    JnObj* pObject = m_pToken ? m_pToken->pobjGetObject() : nullptr;
    // A whole variable has no object in its token, so the colour comes from the object behind the
    // variable.
    if (!pObject && m_pToken && m_pToken->pkGetVar()) pObject = m_pToken->pkGetVar()->pobjVariable();
    // A selected line keeps the colours set by the base class, so that its text stays readable on
    // the selection background.
    if (pObject && !fSelected) JNSetObjColor(pObject, lTextColor, false);
}

void JnADVarFldEntry::LocateBitmap(int, int fSelected, int& iColumn, int& iRow)
{
    JnObj* pObject = m_pToken ? m_pToken->pobjGetObject() : nullptr;
    if (!pObject && m_pToken && m_pToken->pkGetVar()) pObject = m_pToken->pkGetVar()->pobjVariable();
    // Column 1 is the fallback, both for an entry without an object and for an object whose icon
    // position is below 1.
    iColumn = pObject ? std::max(1, iGetIconPosi(pObject)) : 1;
    // The rows of the strip: chosen, can be chosen, cannot be chosen.
    iRow = fSelected ? 3 : m_fSelectable ? 1 : 2;
}

// ---- JnWinVarFldTreeBox ----

JnWinVarFldTreeBox::JnWinVarFldTreeBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pOwner, pList, kBmpIcons, 0, 1)
{
}

// ---- JnADWinFieldDialog ----

JnADWinFieldDialog::JnADWinFieldDialog(int iMode, Window* pParent, JnObj* pFunction, JnADBind* pBind,
                                       JnADBaseBlock* pBlock)
    : JnWinDialogLstBox(pParent, ResID(iMode == kADFieldDialogFields ? kDlgADSelectField : kDlgADSelectVariable)),
      m_iMode(iMode == kADFieldDialogFields ? kADFieldDialogFields : kADFieldDialogVariables), m_pFunction(pFunction),
      m_pBlock(pBlock), m_pBind(m_iMode == kADFieldDialogFields ? pBind : nullptr),
      m_pClient(std::make_unique<RyQueryStoreClient>(0))
{
    // The filter exists only for a parameter that is a field or an attribute. It must be in place
    // before the tree is loaded below, since each entry asks it during set-up whether it can be
    // chosen.
    if (m_pBind) {
        JnObj* pParameter = m_pBind->rParameter().pobjGetObject();
        if (fIsOfType(pParameter, pk_TYPE_Field) || fIsOfType(pParameter, pk_TYPE_Attribute)) {
            m_pParameterField = pParameter;
            m_pFilter =
                std::make_unique<JnADQueryHierarchy>(InhLimit_Mapping, m_pClient->GetQueryStore(), pParameter, 0);
        }
    }
    m_pList = new ListBox(this, ResID(kCtlADFieldTree));
    m_pBox = std::make_unique<JnWinVarFldTreeBox>(this, m_pList);
    // Several variables can be taken in one go, while a field choice is a single entry. OKed reads
    // the selection accordingly.
    if (m_iMode == kADFieldDialogVariables) m_pBox->SetMultiSelBox();
    m_pBox->LoadAndDisplay(1, nullptr);
    if (m_pList->GetCount() > 0) m_pList->ChangeCurrentIndex(0);
}

JnADWinFieldDialog::~JnADWinFieldDialog() = default;

// Gives 1 only when OKed accepted the choice, as it sets both the update flag and the IDOK result.
// Ending the dialog in another way gives 0.
int JnADWinFieldDialog::Run()
{
    Show();
    return Result() == IDOK && NeedUpdate();
}

// The token remains the property of its tree entry, so a caller that wants it for longer than the
// dialog has to copy it. Null when nothing was chosen.
JnADToken* JnADWinFieldDialog::pkGetChosenToken() const
{
    JnADVarFldEntry* p = m_chosen.PeekHead();
    return p ? p->pkGetToken() : nullptr;
}

JnObj* JnADWinFieldDialog::pobjGetChosenAttribute() const
{
    JnADVarFldEntry* p = m_chosen.PeekHead();
    return p ? p->pobjGetAttribute() : nullptr;
}

// Lists the variables in the order in which OKed collected the entries. An entry whose token finds
// no variable is left out, so the result can be empty.
std::vector<RyVariable*> JnADWinFieldDialog::ChosenVariables() const
{
    std::vector<RyVariable*> out;
    for (JnADVarFldEntry* p : m_chosen)
        if (p->fIsWholeVariable() && p->pkGetToken()->pkGetVar()) out.push_back(p->pkGetToken()->pkGetVar());
    return out;
}

void JnADWinFieldDialog::Own(JnADToken* pToken) const
{
    // Without a statement the function itself is the token's context.
    if (m_pBlock)
        pToken->SetOwner(m_pFunction, m_pBlock, nullptr);
    else
        pToken->SetOwnerContext(m_pFunction, m_pFunction, nullptr);
}

// Builds the token of a child entry, which the caller owns. A member becomes a qualified token
// with its parent's token as qualifier; anything else becomes a plain operand, which can carry the
// parent's variable key. fWithKey has no effect once a qualifier is built, as that path returns
// first.
JnADToken* JnADWinFieldDialog::pkNewToken(JnADVarFldEntry* pParent, JnObj* pObject, int fWithKey, int fMember)
{
    // Setting a token's kind resets it: the owner comes after.
    auto* pToken = new JnADToken;
    JnADToken* pFrom = pParent ? pParent->pkGetToken() : nullptr;
    if (fMember && pFrom) {
        pToken->SetTo(AD_QUALIFIED, pObject, nullptr);
        auto* pQualifier = new JnADToken;
        // The parent's entry keeps its own token, so the qualifier has to be a separate copy with
        // its own owner set.
        pQualifier->Copy(pFrom);
        Own(pQualifier);
        pToken->SetQualifier(pQualifier);
        Own(pToken);
        return pToken;
    }
    pToken->SetTo(AD_OPERAND, pObject, nullptr);
    Own(pToken);
    // This ties a field to the variable it was reached through: the token then names both the
    // field and the variable's key.
    if (fWithKey && pFrom && pFrom->pkGetVariableKey()) pToken->SetVariable(pFrom->pkGetVariableKey());
    return pToken;
}

// Sets the entry up and then tries loading its children to learn whether it deserves an expand
// mark. That trial sets up the children through this same method, so it goes down the tree until
// fLoad finds something useful, meets a cycle or reaches the recursion limit.
void JnADWinFieldDialog::SetEntry(JnADVarFldEntry* pEntry, JnADToken* pToken, int fTopLevel, JnObj* pAttribute)
{
    pEntry->Set(pToken, m_iMode, m_pFilter.get(), fTopLevel, pAttribute);
    JnObj* pObject = pToken ? pToken->pobjGetObject() : nullptr;
    int fExpandable = 0;
    if (pObject) {
        // Other objects, such as values, are leaves and get no trial load.
        if (fIsOfType(pObject, pk_TYPE_Interface) || fIsOfType(pObject, pk_TYPE_Component) ||
            fIsOfType(pObject, pk_TYPE_Field) || fIsOfType(pObject, pk_TYPE_Attribute))
            fExpandable = fLoad(pEntry, 0);
    } else if (pToken && pToken->fHasVariable()) {
        fExpandable = fLoad(pEntry, 0);
    }
    // What the mark was found with is loaded again when the user expands the entry.
    pEntry->Flush();
    pEntry->SetCanExpand(fExpandable);
}

// Tells whether the entry is worth keeping, and deletes its useless descendants from the bottom
// up. An entry stays if it can be chosen, can be expanded or still has children. In variables mode
// everything stays, as browsing there is not limited by a parameter.
int JnADWinFieldDialog::fPrune(JnADVarFldEntry* pEntry)
{
    if (m_iMode == kADFieldDialogVariables) return 1;
    // A copy of the child list is walked because Remove changes the list itself.
    std::vector<JnBoxEntry*> children(pEntry->rkGetNextLevel().begin(), pEntry->rkGetNextLevel().end());
    for (JnBoxEntry* p : children) {
        auto* pChild = static_cast<JnADVarFldEntry*>(p);
        if (!fPrune(pChild)) {
            pEntry->Remove(pChild);
            delete pChild;
        }
    }
    // The expand mark has to count by itself: SetEntry throws away the children it found, so an
    // entry with useful content below usually has an empty list here.
    return pEntry->fIsSelectable() || pEntry->fGetCanExpand() || pEntry->rkGetNextLevel().iGetLength() > 0;
}

// Takes over pChild. While probing, the child is judged and deleted, and a result of 1 tells fLoad
// to stop at the first useful one. Otherwise the child joins the entry and the result is 0, so
// that loading goes on to the next child.
int JnADWinFieldDialog::fOffer(JnADVarFldEntry* pEntry, JnADVarFldEntry* pChild, int fProbe, int& fFound)
{
    if (fProbe) {
        const int fUseful = fPrune(pChild);
        delete pChild;
        if (fUseful) fFound = 1;
        return fFound;
    }
    pEntry->AddChild(pChild);
    return 0;
}

void JnADWinFieldDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    RY_ASSERT_AT(pEntries && m_pFunction, 280, return);
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    RY_ASSERT_AT(pStore, 284, return);
    std::vector<JnADVarFldEntry*> entries;
    if (m_iMode == kADFieldDialogFields && m_pParameterField) {
        // The parameter's own field first: its values are the constants it may take.
        auto* pEntry = new JnADVarFldEntry;
        SetEntry(pEntry, pkNewToken(nullptr, m_pParameterField, 0, 0), 1, m_pParameterField);
        entries.push_back(pEntry);
    }
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    std::vector<RyVariable*> variables(valid.begin(), valid.end());
    // Names are ordered without regard to case, and names that differ only in case keep the order
    // of the store.
    std::stable_sort(variables.begin(), variables.end(),
                     [](RyVariable* a, RyVariable* b) { return strcasecmp(a->pszName(), b->pszName()) < 0; });
    for (RyVariable* pVariable : variables) {
        auto* pToken = new JnADToken;
        // The steps keep the order used in pkNewToken: kind first, because it resets the token,
        // then the owner, then the variable.
        pToken->SetTo(AD_OPERAND, nullptr, nullptr);
        Own(pToken);
        pToken->SetVariable(&pVariable->rKey());
        auto* pEntry = new JnADVarFldEntry;
        SetEntry(pEntry, pToken, 1, nullptr);
        entries.push_back(pEntry);
    }
    for (JnADVarFldEntry* p : entries) {
        // In fields mode a variable with nothing to choose or expand below it is dropped here. In
        // variables mode each variable is kept.
        if (fPrune(p))
            pEntries->AddToTail(p);
        else
            delete p;
    }
}

int JnADWinFieldDialog::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    // The tree box asks only when the user expands the entry.
    return pEntry ? fLoad(static_cast<JnADVarFldEntry*>(pEntry), 1) : 0;
}

// Loads the children of an entry, or just probes for a useful one. fUser is 1 when the user
// expands the entry and 0 for the trial load from SetEntry. The result says whether the entry has
// anything to show.
int JnADWinFieldDialog::fLoad(JnADVarFldEntry* pEntry, int fUser)
{
    JnADToken* pToken = pEntry->pkGetToken();
    if (!pToken) return 0;
    // A probe is enough when the entry stays in the tree anyway, either because it can be chosen
    // or because variables mode keeps everything. An entry in fields mode that cannot be chosen
    // has its children built and pruned instead.
    int fProbe = !fUser && (pEntry->fIsSelectable() || m_iMode == kADFieldDialogVariables);

    // The objects on the path to the root, and the reference levels above the entry.
    std::vector<JnObj*> path;
    int iReferenceLevels = 0;
    for (JnBoxEntry* p = pEntry; p; p = p->pkGetParent()) {
        auto* pOn = static_cast<JnADVarFldEntry*>(p);
        // The path includes the entry's own object, so a field that refers to itself counts as a
        // cycle too.
        if (pOn->pkGetToken() && pOn->pkGetToken()->pobjGetObject()) path.push_back(pOn->pkGetToken()->pobjGetObject());
        // The entry itself is not counted, only the reference fields above it.
        if (p != pEntry && pOn->rfReferenceLevel()) ++iReferenceLevels;
    }
    const int iLimit = GetDefault(RyResText(kTxtActionDiagramSection), kADComRecursionSetting, kADComRecursionDefault);
    // With a limit of 1, an entry below one reference field still loads (1 - 1 = 0), while an
    // entry below two loads nothing (2 - 1 = 1). This bounds the depth of the trial loads where no
    // cycle ends them.
    if (iReferenceLevels - 1 >= iLimit) return 0;

    JnObj* pObject = pToken->pobjGetObject();
    JnQrySto* pStore = m_pClient->GetQueryStore();
    int fFound = 0;
    // A child of the object: its token, its attribute, set up and offered.
    enum AttributeRule { kOwnAttribute, kCreateAttribute, kFindAttribute, kNoAttribute };
    // A result of 1 means that a probe has its answer and fLoad can return at once; each loop
    // below relies on this.
    auto fChild = [&](JnObj* pChildObject, int fWithKey, int fMember, AttributeRule eRule) {
        JnADToken* pChildToken = pkNewToken(pEntry, pChildObject, fWithKey, fMember);
        JnObj* pAttribute = eRule == kNoAttribute ? nullptr : pChildObject;
        // When the parent was reached through an attribute and the child is not one itself, the
        // attribute of the same name is looked up in the child's scope. In the other cases the
        // child object itself is handed on as the attribute.
        if (eRule != kNoAttribute && !fIsOfType(pChildObject, pk_TYPE_Attribute) &&
            fIsOfType(pEntry->pobjGetAttribute(), pk_TYPE_Attribute)) {
            const std::string strName = ObjectName(pEntry->pobjGetAttribute());
            pAttribute = pk_TYPE_Attribute->FindObject(strName.c_str(), pChildObject, nullptr, -1, 0, 0);
            if (!pAttribute && eRule == kCreateAttribute) {
                // Browsing makes the attribute the child lacks, as the mapping will need it.
                JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
                pAttribute = pMdl ? pMdl->NewObject(strName.c_str(), pk_TYPE_Attribute, pChildObject) : nullptr;
            }
        }
        auto* pChild = new JnADVarFldEntry;
        // The parent is known while the child is set up, probed or not.
        pChild->pkGetParent() = pEntry;
        pChild->iIndent() = pEntry->iIndent() + 1;
        SetEntry(pChild, pChildToken, 0, pAttribute);
        return fOffer(pEntry, pChild, fProbe, fFound);
    };

    if (pObject && pObject->fIsStored() &&
        (fIsOfType(pObject, pk_TYPE_Field) || fIsOfType(pObject, pk_TYPE_Attribute))) {
        JnGenFld field(JnGenFld::SkipAttribute(pObject), pStore, 1, 0);
        if (field.fIsReferenceField()) {
            // The mark must be set before any child is made, because the children count it when
            // they walk up to the root during their own load.
            pEntry->rfReferenceLevel() = 1;
            // Below two or more reference fields, a trial load is content with the first useful
            // child, which keeps the work small when references fan out.
            if (iReferenceLevels >= 2 && !fUser) fProbe = 1;
        }
        // The parameter's own field at the top offers its values alone, without included fields or
        // reference targets.
        if (!pEntry->fIsTopLevel()) {
            JnContainer<JnObj> included;
            field.iGetIncludedFields(included);
            // When the entry is qualified, its included fields are qualified in turn by the
            // entry's token. Otherwise they are plain operands that pass on the variable key.
            const int fMember = pToken->pkGetQualifier() != nullptr;
            for (JnObj* p : included)
                if (fChild(p, 1, fMember, kCreateAttribute)) return 1;
        }
        JnContainer<JnObj> values;
        field.iGetValues(values);
        // A value is a constant, so its token needs neither a qualifier nor a variable key, and it
        // has no attribute to map.
        for (JnObj* p : values)
            if (fChild(p, 0, 0, kNoAttribute)) return 1;
        if (!pEntry->fIsTopLevel()) {
            std::vector<JnObj*> targets;
            // Interface methods find their attribute; the other targets make a missing one.
            AttributeRule eTargetRule = kCreateAttribute;
            if (field.fIscoField()) {
                if (JnObj* pComponent = field.pobjGetReferencedComponent()) {
                    RyGenCom component(pComponent, pStore);
                    JnContainer<JnObj> interfaces;
                    component.iGetImplementedInterfaces(interfaces, 0);
                    targets.assign(interfaces.begin(), interfaces.end());
                }
                if (JnObj* pTarget = field.pobjGetReferencedObject()) targets.push_back(pTarget);
            } else if (field.fIsiField()) {
                if (JnObj* pInterface = field.pobjGetReferencedInterface()) {
                    RyGenInt iface(pInterface, pStore);
                    JnContainer<JnObj> methods;
                    iface.iGetInterfaceObjects(methods, 1, 1);
                    targets.assign(methods.begin(), methods.end());
                    eTargetRule = kFindAttribute;
                }
            } else if (field.fReferencesFld()) {
                if (JnObj* pTarget = field.pobjGetReferencedField()) targets.push_back(pTarget);
            }
            for (JnObj* p : targets) {
                // If field A refers to B and B refers back to A, then loading B finds A on the
                // path. B gives 0 and gets no expand mark, and any included fields and values
                // already added to it are dropped as well.
                if (std::find(path.begin(), path.end(), p) != path.end()) {
                    // A cycle: the entry shows nothing.
                    pEntry->Flush();
                    return 0;
                }
                if (fChild(p, 0, 1, eTargetRule)) return 1;
            }
        }
    } else if (pObject && pObject->fIsStored() && fIsOfType(pObject, pk_TYPE_Interface)) {
        RyGenInt iface(pObject, pStore);
        JnContainer<JnObj> methods;
        iface.iGetInterfaceObjects(methods, 1, 1);
        for (JnObj* p : methods)
            if (fChild(p, 0, 1, kFindAttribute)) return 1;
    } else if (pObject && pObject->fIsStored() && fIsOfType(pObject, pk_TYPE_Component)) {
        RyGenCom component(pObject, pStore);
        JnContainer<JnObj> properties;
        component.iGetPropertyObjects(properties);
        for (JnObj* p : properties)
            if (fChild(p, 0, 1, kCreateAttribute)) return 1;
    } else if (!pObject && pToken->fHasVariable()) {
        // Fields of a variable carry its key instead of a qualifier, as the variable's token has
        // no object that could qualify them.
        if (RyVariable* pVariable = pToken->pkGetVar())
            for (JnObj* p : pVariable->rFields())
                if (fChild(p, 1, 0, kCreateAttribute)) return 1;
    }
    // A probe that gets this far found nothing useful. It deleted its children as it went, so
    // there is nothing to prune.
    if (fProbe) return fFound;
    fPrune(pEntry);
    return pEntry->rkGetNextLevel().iGetLength() > 0;
}

void JnADWinFieldDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (pDraw && m_pBox) m_pBox->OwnerDraw(pDraw);
}

void JnADWinFieldDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    // Types 2 and 3 are the Win32 list box and combo box; requests for other controls are ignored.
    // The box is also tested for null, since it is created partway through the constructor.
    if (m_pBox && pMeasure && (pMeasure->CtlType == 2 || pMeasure->CtlType == 3)) m_pBox->MeasureItem(pMeasure);
}

void JnADWinFieldDialog::OKed()
{
    // An earlier press of OK may have been refused, so the list starts empty. The entries in it
    // belong to the tree box.
    m_chosen.FlushElems();
    if (m_iMode == kADFieldDialogVariables) {
        JnContainer<JnBoxEntry> selected;
        m_pBox->pkGetSelected(selected);
        for (JnBoxEntry* p : selected) m_chosen.AddToTail(static_cast<JnADVarFldEntry*>(p));
        // With nothing marked in the multiple selection, the current entry counts as the choice.
        if (selected.iGetLength() == 0)
            if (JnBoxEntry* p = m_pBox->GetCurrentSelected()) m_chosen.AddToTail(static_cast<JnADVarFldEntry*>(p));
    } else {
        auto* p = static_cast<JnADVarFldEntry*>(m_pBox->GetCurrentSelected());
        if (!p || !p->pkGetToken() || !p->pkGetToken()->pobjGetObject()) {
            Beep();
            return;
        }
        m_chosen.AddToTail(p);
    }
    // The choice is taken as a whole: a single entry that does not fit clears the list and leaves
    // the dialog open, even if the others would do.
    for (JnADVarFldEntry* p : m_chosen) {
        const int fFits = p->fIsSelectable() && (m_iMode == kADFieldDialogVariables
                                                     ? p->fIsWholeVariable()
                                                     : p->pkGetToken() && p->pkGetToken()->pobjGetObject() != nullptr);
        if (!fFits) {
            Beep();
            m_chosen.FlushElems();
            return;
        }
    }
    if (m_chosen.iGetLength() == 0) {
        Beep();
        return;
    }
    // Run asks for both the update flag and the IDOK result, so they are set together, and only
    // after every check has passed.
    SetNeedUpdate(1);
    EndDlg(IDOK);
}
