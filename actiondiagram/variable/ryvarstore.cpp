// Variables, the variable store and the table of stores.
#include "actiondiagram/variable/ryvarstore.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "panel/data/jnpnlaccessor.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlclosing.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/jnvarfld.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/variables.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Variable\\Varstore";
// The buffer of a statement text, as the editor's text buffer.
constexpr int kStatementTextLen = 32753;

RyString NameOf(JnObj* pObj, DWORD dwFlags)
{
    // A null object, or one that yields no name, becomes the empty string, so the callers can
    // append or compare the result directly.
    const char* psz = pObj ? pObj->pszName(nullptr, dwFlags, nullptr) : nullptr;
    return RyString(psz ? psz : "");
}

// The name as compared ignoring case.
std::string Folded(std::string str)
{
    // Folds the letters a to z and leaves every other byte alone, so names that differ in the case
    // of an accented letter count as different.
    for (char& c : str)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return str;
}

// The classes of the variables the recorded calls make.
int fIsCallClass(RyVarClass e)
{
    // LookUp with fKeepCalls leaves the variables of these classes existing, because the calls
    // they came from are not resolved again in that case.
    return e == VC_CallOutput || e == VC_CallReturns || e == VC_QualifiedCallOutput || e == VC_QualifiedCallReturns ||
           e == VC_Calls;
}

int32_t iModelChangeCount()
{
    // Gives -1 when there is no model. rEnvironmentFields takes a negative count as "nothing to
    // cache against".
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    return pMdl ? pMdl->ChangeCount() : -1;
}
} // namespace

// Set by the RyVarStoreTable constructor and cleared by its destructor. It is null until the first
// store is asked for, so code that runs without a store has to test it.
RyVarStoreTable* VAR_TABLES = nullptr;

RySharedObject::~RySharedObject() { RY_ASSERT(m_iUseCount == 0); }

RySharedObjectPtr::RySharedObjectPtr(RySharedObject* pObject) : m_pObject(pObject)
{
    // The count is what keeps a store alive: FreeUnused and its relatives delete only a store
    // whose count is 0. A holder adds one here and takes it back in its destructor.
    RY_ASSERT(pObject, return);
    ++pObject->m_iUseCount;
}

RySharedObjectPtr::~RySharedObjectPtr()
{
    RY_ASSERT(m_pObject, return);
    --m_pObject->m_iUseCount;
}

void RyVariable::Init(JnObj* const pSubject, JnObj* const pOwner, RyVariableKey& key)
{
    m_pSubject = pSubject;
    m_pOwner = pOwner;
    // Occurrence 0 means the name has not been found to clash, and pszName then returns the short
    // form.
    m_iOccurrence = 0;
    m_key.Copy(key);
}

int RyVariable::fIsValid()
{
    // A variable is valid if the last lookup found it, its key resolves and its token, if it has
    // one, passes the check in the subject's context. VC_EventInput is accepted whatever that
    // check says.
    if (!m_fExists) return 0;
    RY_ASSERT(m_key.fIsSet(), return 0);
    if (!m_key.fIsResolvable()) return 0;
    JnADToken* pToken = m_key.pkGetToken();
    if (!pToken) return 1;
    JnMessagesSuspended quiet;
    return pToken->fCheckInContext(m_pSubject, m_key.pobjOldOwner()) || eClass() == VC_EventInput;
}

void RyVariable::Populate()
{
    RyQueryStoreClient client(0);
    const int32_t iCount = client.GetChangeCount();
    // The fields and views are kept until the query store's change count moves, so calling this
    // repeatedly is cheap.
    if (iCount == m_iPopulated) return;
    // The lists are emptied before the validity test, so an invalid variable ends with no fields
    // and no views. m_iPopulated is not updated in that case, and the next call tries again even
    // at the same count.
    m_fields.FlushElems();
    m_views.FlushElems();
    m_key.RefreshBaseName();
    if (!fIsValid()) return;
    m_iPopulated = iCount;
    int iOccurs = 1;
    PopulateVariable(m_pOwner, &m_key, m_fields, m_views, &iOccurs);
    // The multiple never goes below 1: a result of 3 stays 3, while 0 or less becomes 1.
    m_iMultiple = iOccurs > 1 ? iOccurs : 1;
}

RyString RyVariable::ObjectName(int fLibrary)
{
    return NameOf(pobjVariable(), fLibrary || m_fLibraryPrefix ? DWORD{JN_NAME_LIB_MODEL} : DWORD{0});
}

const char* RyVariable::pszName()
{
    // Once AssignNameQualifiers has given an occurrence, the name is the full form with just the
    // prefixes set on the variable. The text is kept in m_strName, which pszFullName and
    // pszBaseName also write, so a returned pointer must be used or copied before the next of
    // these calls.
    if (m_iOccurrence) return pszFullName(0, 0, 0, 0);
    if (fIsValid())
        m_strName = ObjectName(0);
    else
        m_strName = RyString("???") + RyString(m_key.pszLastName() ? m_key.pszLastName() : "");
    return m_strName;
}

const char* RyVariable::pszFullName(int fClass, int fOwner, int fSub, int fLibrary)
{
    const int fValid = fIsValid();
    const RyVarClass eOwn = eClass();
    const int fParameter = fRyIsParameterClass(eOwn);
    RyString str(fValid ? "" : "???");
    if (fClass || m_fClassPrefix) {
        // A parameter shows its group class here and its own class in the sub part further down.
        // Other variables have no sub part, so their own class appears here.
        str += pszRyVarClassName(fParameter ? eGroupClass() : eOwn);
        str += "/";
    }
    if (fOwner || m_fOwnerPrefix) {
        JnObj* pCalled = pobjCalled();
        if (eOwn == VC_CallOutput || eOwn == VC_CallReturns) {
            str += NameOf(pCalled, 0);
        } else if (fRyIsTokenClass(eOwn)) {
            JnADToken* pToken = m_key.pkGetToken();
            if (pToken) {
                std::string strToken(pToken->pszGetName(1));
                // Drops the empty brackets between the parts of a token name: "A()/B()/C" becomes
                // "A/B()/C" and then "A/B/C". The search goes on at i + 1, just past the slash
                // that was put in.
                for (size_t i = strToken.find("()/"); i != std::string::npos; i = strToken.find("()/", i + 1))
                    strToken.replace(i, 3, "/");
                str += strToken.c_str();
                // A field referencing a component names the called function's scope.
                JnObj* pField = pToken->pobjGetObject();
                JnObj* pScope = pCalled ? pCalled->pobjGetScope() : nullptr;
                if (pField && pField->fIsStored() && pScope && ADFieldReference(pField).pComponent) {
                    str += ".";
                    str += NameOf(pScope, 0);
                }
            } else {
                str += "???";
            }
            // For the other token classes the called function follows the token after a dot. If it
            // is missing or not stored, the dot stays and the name after it is empty.
            if (eOwn != VC_EventInput) {
                str += ".";
                str += NameOf(pCalled && pCalled->fIsStored() ? pCalled : nullptr, 0);
            }
        } else {
            str += NameOf(m_pOwner, 0);
        }
        str += "/";
    }
    // fSub and the sub prefix have no effect on a variable that is not a parameter, so setting the
    // flag there can't make its name differ from another.
    if (fParameter && (fSub || m_fSubPrefix)) {
        str += pszRyVarClassName(eOwn);
        str += "/";
    }
    if (fValid)
        str += ObjectName(fLibrary);
    else
        str += m_key.pszLastName() ? m_key.pszLastName() : "";
    m_strName = str;
    return m_strName;
}

const char* RyVariable::pszBaseName()
{
    // Null, not an empty string, tells the caller that the variable is invalid.
    if (!fIsValid()) return nullptr;
    m_key.GetBaseName(m_strName);
    return m_strName;
}

// Building a view creates the store if there is none yet and counts as a use of it until the view
// is destroyed. Hold a view for as long as the store pointer is needed; the bare pointer does not
// keep the store alive.
RyVariableStoreView::RyVariableStoreView(JnObj* pSubject)
    : RySharedObjectPtr(pkRyGetVariableStore(pSubject)), m_pSubject(pSubject)
{
}

RyVariableStore* RyVariableStoreView::pkGetStore() const { return static_cast<RyVariableStore*>(pkGetObject()); }

RyVariableStore::RyVariableStore() = default;

RyVariableStore::~RyVariableStore()
{
    // The store owns its panel elements, variables, views and call records. The views go before
    // any FreeUnused call, because each counts as a use of a called store and would keep it from
    // being freed.
    for (RyPanelElement* pElement : m_panelElements) delete pElement;
    m_panelElements.FlushElems();
    for (RyVariable* pVariable : m_variables) delete pVariable;
    m_variables.FlushElems();
    m_byKey.clear();
    m_standard.clear();
    m_place.clear();
    m_pSystem = nullptr;
    for (RyVariableStoreView* pView : m_called) delete pView;
    m_called.FlushElems();
    m_calledCount.clear();
    // The called functions are noted before their records are deleted. Freeing a store can run
    // this destructor for the stores it called in turn, so nothing of this store is still being
    // walked when that starts. A function noted twice does no harm, as the second FreeUnused no
    // longer finds it.
    std::vector<JnObj*> called;
    JnContainer<RyCallReference> calls;
    TakeCalls(calls);
    for (RyCallReference* pRef : calls) {
        if (pRef->pCalled != m_pFunction) called.push_back(pRef->pCalled);
        delete pRef;
    }
    if (VAR_TABLES)
        for (JnObj* pCalled : called) VAR_TABLES->FreeUnused(pCalled);
}

void RyVariableStore::Init(JnObj* pFunction)
{
    RY_ASSERT(pFunction, return);
    // The panel, page and report stay null until LookUp finds them, so pobjGetClassOwner has no
    // owner for those classes before that.
    m_pFunction = pFunction;
    m_pPanel = m_pPage = m_pReport = nullptr;
    m_pSystem = nullptr;
}

namespace {
// The function's function-type target.
JnObj* pobjFunctionType(JnObj* pFunction)
{
    // Null covers all the ways of not knowing: no query store, no function, no such property.
    // LookUp assigns name qualifiers only when there is a type.
    RyQueryStoreClient client(0);
    JnQryObj* pQ = client.GetQueryStore() && pFunction ? client->pkQueryReal(pFunction) : nullptr;
    JnQryObj* pType = pQ ? pQ->QueryProperty(pk_VERB_FncTypeSys) : nullptr;
    return pType ? pType->pobjGetBaseReal() : nullptr;
}
} // namespace

int fRyIsMetaFunction(JnObj* pFunction)
{
    JnObj* pType = pobjFunctionType(pFunction);
    const char* psz = pType ? pType->pszName(nullptr, 0, nullptr) : nullptr;
    return psz && RyString(psz).Compare(RyResText(kTxtVarMeta)) == 0;
}

void RyVariableStore::LookUp(int fPanelElements, int fKeepCalls)
{
    // The function's own variables are collected again only if the model has changed since the
    // last lookup. Panel elements, calls and names are handled on each call, as the arguments ask.
    const int32_t iCount = iModelChangeCount();
    const int fModelChanged = iCount != m_iLookedUp;
    if (fModelChanged) {
        m_pSystem = nullptr;
        // Mapped objects were worked out against the earlier state of the model. Variables are
        // marked as not existing instead of being deleted, so pointers to them stay good and one
        // that is found again keeps its identity.
        m_mapped.clear();
        for (RyVariable* pVariable : m_variables)
            if (!fKeepCalls || !fIsCallClass(pVariable->eClass())) pVariable->DropExists();
        RyKeyList keys;
        LookUpFunctionVariables(m_pFunction, this, keys, &m_pPanel, &m_pReport, &m_pPage);
        // Each collected key either finds its variable again or makes a new one. Those not met
        // here stay dropped, and fIsValid reports them as invalid.
        for (RyCollectedKey& collected : keys) {
            RyVariable* pVariable = pkFindVariable(*collected.pKey);
            RY_ASSERT(pVariable, return);
            pVariable->SetExists();
        }
        // Runs after the marking above because Populate starts from fIsValid, which answers 0 for
        // a variable not yet marked as existing.
        for (RyVariable* pVariable : m_variables) {
            pVariable->Populate();
            if (pVariable->eClass() == VC_System) m_pSystem = pVariable;
        }
        // Recorded last, so that the early return above leaves the old count and the next call
        // does the work again.
        m_iLookedUp = iCount;
    }
    if (fPanelElements) {
        m_fPanelElements = 1;
        LookUpPanelElements();
    }
    if (!fKeepCalls) {
        // The records are taken out before they are resolved again. If they stayed,
        // fAddCallReference would recognise each call and answer 0, and pobjGetCalledFunction
        // would then skip looking up its variables. Each old record is deleted once its call has
        // been resolved.
        JnContainer<RyCallReference> old;
        TakeCalls(old);
        for (RyCallReference* pRef : old) {
            pobjGetCalledFunction(pRef->pCall, pRef->pToken);
            delete pRef;
        }
    }
    if (pobjFunctionType(m_pFunction)) {
        if (fRyIsMetaFunction(m_pFunction)) m_fMeta = 1;
        AssignNameQualifiers();
    }
}

void RyVariableStore::LookUpPanelElements()
{
    // Elements are dropped and marked again in the same way as variables. If the function has
    // neither panel nor page, they all stay dropped.
    for (RyPanelElement* pElement : m_panelElements) pElement->DropExists();
    JnObj* pOwner = m_pPanel ? m_pPanel : m_pPage;
    if (!pOwner) return;
    // The layout's events, keyed by their element numbers as the diagram stores them.
    std::vector<RyPanelElement> events;
    RYGetPanelEvents(pOwner, events);
    for (RyPanelElement& event : events) {
        RyPanelElement* pElement = pkFindPanelElement(event.rKey());
        pElement->SetName(event.rKey().pszGetBaseName());
        pElement->SetExists();
    }
}

RyPanelElement* RyVariableStore::pkFindPanelElement(RyPanelElementKey& key)
{
    // Never returns null: a key without a match gets a new element, which the store owns and
    // deletes in its destructor. The new element is not marked as existing here.
    for (RyPanelElement* pElement : m_panelElements)
        if (pElement->fMatch(key)) return pElement;
    RyPanelElement* pElement = new RyPanelElement;
    pElement->Init(key);
    m_panelElements.AddToTail(pElement);
    return pElement;
}

template <class Fn>
RyVariable* RyVariableStore::pkFirstMatching(const RyVarClass eClass, JnObj* pVariableObj, Fn fnTest)
{
    // Returns the matching variable that was added first. A bucket is in order of adding, so its
    // first match is its earliest; the standard-named ones are kept apart and compared by place.
    // With a bucket match at place 7, a standard one at 3 can replace it and one at 9 is not even
    // tested.
    RyVariable* pFound = nullptr;
    auto fnConsider = [&](RyVariable* p) {
        if ((!pFound || m_place[p] < m_place[pFound]) && fnTest(p)) pFound = p;
    };
    auto it = m_byKey.find({eClass, pVariableObj});
    if (it != m_byKey.end())
        for (RyVariable* p : it->second) {
            if (pFound) break;
            fnConsider(p);
        }
    for (RyVariable* p : m_standard) fnConsider(p);
    return pFound;
}

RyVariable* RyVariableStore::pkFindVariable(RyVariableKey& key)
{
    const RyVarClass eClass = key.eClass();
    JnObj* pVariableObj = key.pobjVariable();
    RyVariable* pFound;
    // Other classes compare whole keys. A parameter is matched by class, variable object, called
    // function and token, because the same variable object occurs once for each call that has it.
    if (!fRyIsParameterClass(eClass)) {
        pFound = pkFirstMatching(eClass, pVariableObj, [&](RyVariable* p) { return *p == key; });
    } else {
        JnObj* pReference = key.pobjCalled();
        // Without a called object the reference is worked out from the key's base, as inherited
        // from its old owner into this function.
        if (!pReference) pReference = pobjRyMapInherited(key.pobjBase(), key.pobjOldOwner(), m_pFunction);
        pFound = pkFirstMatching(eClass, pVariableObj, [&](RyVariable* p) {
            RyVariableKey& own = p->rKey();
            if (own.eClass() != eClass || own.pobjVariable() != pVariableObj || own.pobjCalled() != pReference)
                return false;
            JnADToken* pOwn = own.pkGetToken();
            JnADToken* pOther = key.pkGetToken();
            // Two parameters without tokens match, and two with tokens match if the tokens can. A
            // token on one side only is a different variable.
            return (!pOwn && !pOther) || (pOwn && pOther && pOwn->fCanMatch(pOther));
        });
    }
    if (pFound) return pFound;
    // No match means a new variable, so this does not return null. Its existence is left to the
    // caller, which marks it after this returns.
    RyVariable* pVariable = new RyVariable;
    pVariable->Init(m_pFunction, pobjGetClassOwner(eClass), key);
    AddVariable(pVariable);
    if (eClass == VC_System) m_pSystem = pVariable;
    return pVariable;
}

void RyVariableStore::AddVariable(RyVariable* pVariable)
{
    // The place is the number of variables added before, so the first gets 0. pkFirstMatching uses
    // it for the order, and fIsUsable uses it to tell whether a variable belongs to this store.
    m_place.emplace(pVariable, m_place.size());
    m_variables.AddToTail(pVariable);
    RyVariableKey& key = pVariable->rKey();
    if (key.fIsStandardName())
        m_standard.push_back(pVariable);
    else
        m_byKey[{key.eClass(), key.pobjVariable()}].push_back(pVariable);
}

int RyVariableStore::fIsUsable(RyVariable* pVariable)
{
    // Membership is tested by address before the variable is touched, so a pointer this store does
    // not hold gives 0 without being followed. Variables that are not parameters need nothing
    // beyond validity.
    if (!m_place.count(pVariable) || !pVariable->fIsValid()) return 0;
    if (!fRyIsParameterClass(pVariable->eClass())) return 1;
    JnObj* pReference = pVariable->pobjReference();
    if (!pReference) return 0;
    auto [first, last] = m_callsByCalled.equal_range(pReference);
    for (auto it = first; it != last; ++it) {
        RyCallReference* pRef = it->second;
        JnADBlock* pCall = pRef->pCall;
        // A record counts only while its call has a current record, is not deleted, is in order
        // and still hangs in a diagram by an anchor or a parent. Detached calls would otherwise
        // keep their parameters on offer.
        if (pRef->pCalled != pReference || !pCall || !pCall->pkGetCurrentRecord() || pCall->fIsDeleted() ||
            !pCall->fIsOk() || (!pCall->rpkAnchor() && !pCall->rpkParent()))
            continue;
        JnADToken* pToken = pVariable->rKey().pkGetToken();
        if (pCall->eGetKind() == BLK_FUNCTIONCALL) {
            JnADToken* pQualifier = static_cast<JnADFunctionCall*>(pCall)->pGetQualifierToken();
            // Two missing tokens are equal as well, so an unqualified call matches a record made
            // without a token. The next test also accepts an unqualified call for a variable
            // without a token.
            if (pQualifier == pRef->pToken || (pQualifier && pRef->pToken && pQualifier->fMatch(pRef->pToken)))
                return 1;
            if (!pQualifier && !pToken) return 1;
        } else if (JnADOperation* pOperation = pRef->pToken ? pCall->pkGetOperation(1, 0) : nullptr) {
            // For other blocks the recorded token must still be one of the operation's parameters.
            // The comparison is by address, so a parameter that has since been replaced no longer
            // vouches for the variable.
            for (JnADParameter* p : pOperation->rkGetParameters())
                if (p == pRef->pToken) return 1;
        }
    }
    return 0;
}

void RyVariableStore::GetValidVariables(JnContainer<RyVariable>& out)
{
    // Appends in the order the variables were added and does not empty the container first. That
    // order decides which variable gets occurrence 1 and which one a search by name finds first.
    for (RyVariable* pVariable : m_variables)
        if (fIsUsable(pVariable)) out.AddToTail(pVariable);
}

void RyVariableStore::AssignNameQualifiers()
{
    // All name parts are cleared first because the names compared below depend on them; left-over
    // prefixes would hide clashes. Variables that are not valid keep this bare state.
    for (RyVariable* p : m_variables) {
        p->SetOccurence(0);
        p->SetClassPrefix(0);
        p->SetOwnerPrefix(0);
        p->SetSubPrefix(0);
        p->SetLibraryPrefix(0);
    }
    JnContainer<RyVariable> valid;
    GetValidVariables(valid);
    std::vector<RyVariable*> work(valid.begin(), valid.end());
    // The same-named variables of the list, first-met order of the names kept.
    auto groups = [&](auto fnName) {
        // index maps a folded name to its position in out. For the names Abc, X and ABC it holds
        // ABC at 0 and X at 1, and the result is the groups Abc with ABC, and X. The names are
        // read afresh on each call, so every step sees the prefixes set by the one before.
        std::unordered_map<std::string, size_t> index;
        std::vector<std::vector<RyVariable*>> out;
        for (RyVariable* p : work) {
            auto [it, fNew] = index.emplace(Folded(fnName(p)), out.size());
            if (fNew) out.emplace_back();
            out[it->second].push_back(p);
        }
        return out;
    };
    // Libraries: one name for different objects shows the library.
    for (auto& group : groups([](RyVariable* p) { return std::string(NameOf(p->pobjVariable(), 0)); })) {
        if (group.size() < 2) continue;
        // If the whole group is one object, a library name would be the same for all and tell
        // nothing apart. In that case only the later steps can separate the names.
        int fSameObject = 1;
        for (RyVariable* p : group) fSameObject = fSameObject && p->pobjVariable() == group.front()->pobjVariable();
        if (!fSameObject)
            for (RyVariable* p : group) p->SetLibraryPrefix(1);
    }
    // Occurrences: parameters show their call, the others their class.
    for (auto& group : groups([](RyVariable* p) { return std::string(p->pszName()); })) {
        if (group.size() < 2) continue;
        int i = 0;
        for (RyVariable* p : group) {
            // A nonzero occurrence makes pszName return the full form, and without it the prefixes
            // set below would not show. The names grouped here already include the library, so
            // variables told apart by the library alone are not touched.
            p->SetOccurence(++i);
            if (fRyIsParameterClass(p->eClass())) {
                p->SetOwnerPrefix(1);
            } else {
                p->SetClassPrefix(1);
                p->SetSubPrefix(1);
            }
        }
    }
    // Escalation while names still clash: each member takes the next part it lacks.
    for (int fChanged = 1; fChanged;) {
        // A variable can take at most four parts here: occurrence, sub, class and owner. Each
        // further round needs at least one of them to be newly set, so the loop ends. Names that
        // still clash with every part set stay the same.
        fChanged = 0;
        for (auto& group : groups([](RyVariable* p) { return std::string(p->pszName()); })) {
            if (group.size() < 2) continue;
            for (RyVariable* p : group) {
                if (!p->iGetOccurence())
                    p->SetOccurence(1);
                else if (!p->fGetSubPrefix())
                    p->SetSubPrefix(1);
                else if (!p->fGetClassPrefix())
                    p->SetClassPrefix(1);
                else if (!p->fGetOwnerPrefix())
                    p->SetOwnerPrefix(1);
                else
                    continue;
                fChanged = 1;
            }
        }
    }
}

RyVariable* RyVariableStore::pkFindVariableByName(const char* const pszName)
{
    RY_ASSERT(pszName, return nullptr);
    if (!*pszName) return nullptr;
    JnContainer<RyVariable> valid;
    GetValidVariables(valid);
    // The bits of n choose the parts: 8 class, 4 sub, 1 library, while bit 2 leaves the owner out.
    // So 15 is class, sub and library without the owner, 13 adds the owner to that, and 0 is owner
    // and name. Each form is tried on all variables before the next, and the first match wins.
    for (int n = 15; n >= 0; --n)
        for (RyVariable* p : valid)
            if (RyString(p->pszFullName(n & 8, !(n & 2), n & 4, n & 1)).CompareNoCase(pszName) == 0) return p;
    return nullptr;
}

int RyVariableStore::iCountVariablesNamed(const char* pszName, JnContainer<RyVariable>* pList)
{
    RY_ASSERT(pszName, return 0);
    if (pList) pList->FlushElems();
    JnContainer<RyVariable> valid;
    GetValidVariables(valid);
    int iCount = 0;
    for (RyVariable* p : valid) {
        // Compares the name of the variable object and not the prefixed name, so several variables
        // can match one name. The library is part of the comparison only for a variable that shows
        // it.
        if (NameOf(p->pobjVariable(), p->fGetLibraryPrefix() ? DWORD{JN_NAME_LIB_MODEL} : DWORD{0})
                .CompareNoCase(pszName) != 0)
            continue;
        ++iCount;
        if (pList) pList->AddToTail(p);
    }
    return iCount;
}

void RyVariableStore::AddCalledFunction(JnObj* pObj)
{
    RY_ASSERT(pObj, return);
    // A view of the store's own function would count as a use of this store for as long as the
    // store holds it, and the store could never be freed as unused.
    if (pObj == m_pFunction) return;
    m_called.AddToTail(new RyVariableStoreView(pObj));
    // The same function can be added more than once, with a view each time. The count tells how
    // many there are, so fHasCalledFunction needs no walk through the views.
    ++m_calledCount[pObj];
}

int RyVariableStore::fHasCalledFunction(JnObj* pObj)
{
    RY_ASSERT(pObj, return 0);
    return m_calledCount.contains(pObj) ? 1 : 0;
}

void RyVariableStore::ClearCalls(int fAll)
{
    // The call records go whatever fAll says. It decides about the views: with 0, those whose
    // subject is not a function are kept.
    JnContainer<RyCallReference> calls;
    TakeCalls(calls);
    for (RyCallReference* pRef : calls) delete pRef;
    JnIterator<RyVariableStoreView> it(m_called);
    while (it.Walk()) {
        RyVariableStoreView* pView = it.Data();
        if (!fAll && pView->pobjSubject()->pkGetObjType() != pk_TYPE_Function) continue;
        it.Remove();
        // Must come before the view is deleted, as the subject is read from it. With two views of
        // one function the count goes from 2 to 1, and the entry disappears with the second.
        if (auto count = m_calledCount.find(pView->pobjSubject()); count != m_calledCount.end() && --count->second == 0)
            m_calledCount.erase(count);
        delete pView;
    }
}

// The result 1 means the caller has to look up the call's variables, because the call is new or
// now leads to another function. 0 means that this was already done for the same called function.
int RyVariableStore::fAddCallReference(JnObj* pCalled, JnADBlock* pCall, JnADToken* pToken)
{
    RY_ASSERT(pCall, return 0);
    auto [first, last] = m_callsByBlock.equal_range(pCall);
    for (auto it = first; it != last; ++it) {
        RyCallReference* pRef = it->second;
        // Records of one block are told apart by their tokens: both absent, or both present and
        // able to match. An instruction can therefore have a record for each of its call
        // parameters.
        if ((pRef->pToken || pToken) && !(pRef->pToken && pToken && pRef->pToken->fCanMatch(pToken))) continue;
        IndexAnchor(pRef);
        if (pRef->pCalled == pCalled) return 0;
        // The record is filed under the old function, so that entry has to be erased by that key
        // before pCalled changes. Afterwards it could no longer be found there.
        auto [byFirst, byLast] = m_callsByCalled.equal_range(pRef->pCalled);
        for (auto by = byFirst; by != byLast; ++by)
            if (by->second == pRef) {
                m_callsByCalled.erase(by);
                break;
            }
        pRef->pCalled = pCalled;
        m_callsByCalled.emplace(pCalled, pRef);
        return 1;
    }
    auto* pRef = new RyCallReference{pCalled, pCall, pToken};
    // m_calls owns the record, and the three indexes just point to it. Whatever removes a record
    // must take it out of all of them before deleting it.
    m_calls.AddToTail(pRef);
    m_callsByBlock.emplace(pCall, pRef);
    m_callsByCalled.emplace(pCalled, pRef);
    IndexAnchor(pRef);
    return 1;
}

namespace {
template <class Index, class Key> void EraseEntry(Index& index, Key* pKey, RyCallReference* pRef)
{
    // Several records can share a key, so the one entry is searched for and erased. The function
    // returns at once because the iterator is no longer usable after that.
    auto [first, last] = index.equal_range(pKey);
    for (auto it = first; it != last; ++it)
        if (it->second == pRef) return static_cast<void>(index.erase(it));
}
} // namespace

void RyVariableStore::IndexAnchor(RyCallReference* pRef)
{
    // pRef->pAnchor remembers the key the record is filed under, while the block's own anchor may
    // have moved on. The old entry is erased by the remembered key and a new one made. A record
    // without an anchor is in no anchor entry.
    JnADBlock* pAnchor = pRef->pCall->rpkAnchor();
    if (pAnchor == pRef->pAnchor) return;
    if (pRef->pAnchor) EraseEntry(m_callsByAnchor, pRef->pAnchor, pRef);
    pRef->pAnchor = pAnchor;
    if (pAnchor) m_callsByAnchor.emplace(pAnchor, pRef);
}

std::vector<RyCallReference*> RyVariableStore::CallsTo(JnObj* pCalled) const
{
    // A copy, so that the caller may add or remove calls while going through it.
    std::vector<RyCallReference*> out;
    auto [first, last] = m_callsByCalled.equal_range(pCalled);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    return out;
}

void RyVariableStore::RemoveCall(RyCallReference* pRef)
{
    m_calls.Remove(pRef);
    EraseEntry(m_callsByBlock, pRef->pCall, pRef);
    EraseEntry(m_callsByCalled, pRef->pCalled, pRef);
    if (pRef->pAnchor) EraseEntry(m_callsByAnchor, pRef->pAnchor, pRef);
    delete pRef;
}

void RyVariableStore::ForgetBlock(JnADBlock* pBlock) { ForgetBlocks({pBlock}); }

void RyVariableStore::ForgetBlocks(const std::vector<JnADBlock*>& blocks)
{
    // Collects the records first and removes them at the end, since removing them here would
    // disturb the index ranges being walked.
    std::vector<RyCallReference*> gone;
    auto fnGather = [&](JnADBlock* pCall) {
        auto [first, last] = m_callsByBlock.equal_range(pCall);
        for (auto it = first; it != last; ++it) gone.push_back(it->second);
    };
    for (JnADBlock* pBlock : blocks) {
        fnGather(pBlock);
        // The calls anchored here, as the store last saw them; a call anchored again since
        // then is a variable's (searches anchor those in the searching block), found below.
        auto [first, last] = m_callsByAnchor.equal_range(pBlock);
        for (auto it = first; it != last; ++it)
            if (RyCallReference* pRef = it->second; pRef->pCall != pBlock && pRef->pCall->rpkAnchor() == pBlock)
                gone.push_back(pRef);
    }
    std::unordered_set<const JnADBaseBlock*> set;
    // For a single block a plain comparison does, so the set is filled just for two or more.
    if (blocks.size() > 1) set.insert(blocks.begin(), blocks.end());
    auto fnForgotten = [&](const JnADBaseBlock* pBlock) {
        return pBlock && (blocks.size() == 1 ? pBlock == blocks[0] : set.count(pBlock) > 0);
    };
    for (RyVariable* pVariable : m_variables)
        for (JnADToken* p = pVariable->rKey().pkGetToken(); p; p = p->pkGetQualifier()) {
            if (fnForgotten(p->pkGetStatement())) p->ForgetStatement();
            if (p->iGetKind() == AD_CALL && p->pkGetCall() && fnForgotten(p->pkGetCall()->rpkAnchor())) {
                fnGather(p->pkGetCall());
                p->pkGetCall()->rpkAnchor() = nullptr;
            }
        }
    // A record can be gathered more than once, for instance by its block and again through a
    // variable's token. Sorting brings the copies together so that unique can drop them; otherwise
    // the record would be deleted twice.
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    // Up to 16 records are removed one by one, and from 17 on the list is rebuilt once below. Both
    // ways leave the same list and indexes.
    if (gone.size() <= 16) {
        for (RyCallReference* pRef : gone) RemoveCall(pRef);
        return;
    }
    // Many records go: the list of calls is filtered in one pass.
    const std::unordered_set<RyCallReference*> doomed(gone.begin(), gone.end());
    JnContainer<RyCallReference> kept;
    for (RyCallReference* pRef : m_calls)
        if (!doomed.count(pRef)) kept.AddToTail(pRef);
    // Emptying the container does not delete the records. The kept ones go back in their old
    // order, and the others are deleted below once they are out of the indexes.
    m_calls.FlushElems();
    m_calls.CopyContainer(kept);
    for (RyCallReference* pRef : gone) {
        EraseEntry(m_callsByBlock, pRef->pCall, pRef);
        EraseEntry(m_callsByCalled, pRef->pCalled, pRef);
        if (pRef->pAnchor) EraseEntry(m_callsByAnchor, pRef->pAnchor, pRef);
        delete pRef;
    }
}

void RyVariableStore::TakeCalls(JnContainer<RyCallReference>& out)
{
    // Hands the records over to the caller, who has to delete them. The indexes are cleared along
    // with the list so that none of them still points to a record the caller frees.
    out.CopyContainer(m_calls);
    m_calls.FlushElems();
    m_callsByBlock.clear();
    m_callsByCalled.clear();
    m_callsByAnchor.clear();
}

JnObj* RyVariableStore::pobjGetCalledFunction(JnADBlock* pBlock, JnADToken* pToken)
{
    RY_ASSERT(pBlock, return nullptr);
    // A call attached to an instruction's parameter is resolved through that parameter.
    JnADBlock* pAnchor = pBlock->rpkAnchor();
    if (pAnchor && pAnchor->eGetKind() == BLK_INSTRUCTION) {
        JnADOperation* pOperation = pAnchor->pkGetOperation(1, 0);
        // Without an operation there is no parameter to resolve the call through, so the anchored
        // call gives null.
        if (!pOperation) return nullptr;
        JnADParameter* pFound = nullptr;
        for (JnADParameter* p : pOperation->rkGetParameters())
            if (p->iGetKind() == AD_CALL && p->pkGetCall() == pBlock) pFound = p;
        // If no parameter holds this very block, one whose call has the same statement text,
        // ignoring case, is taken instead. The first such parameter wins.
        if (!pFound) {
            std::vector<char> mine(kStatementTextLen), theirs(kStatementTextLen);
            pBlock->pszGetStatementText(mine.data(), kStatementTextLen);
            for (JnADParameter* p : pOperation->rkGetParameters()) {
                if (p->iGetKind() != AD_CALL || !p->pkGetCall()) continue;
                p->pkGetCall()->pszGetStatementText(theirs.data(), kStatementTextLen);
                if (RyString(mine.data()).CompareNoCase(theirs.data()) == 0) {
                    pFound = p;
                    break;
                }
            }
        }
        // Starts again with the instruction as the block and the parameter as the token. The
        // record is then filed under the instruction, the form in which fIsUsable looks among the
        // operation's parameters.
        return pFound ? pobjGetCalledFunction(pAnchor, pFound) : nullptr;
    }
    JnADBlock* pCall = nullptr;
    if (pBlock->eGetKind() == BLK_FUNCTIONCALL) {
        pCall = pBlock;
    } else if (pBlock->eGetKind() == BLK_INSTRUCTION) {
        // An instruction can hold several calls, so it can't be resolved without the token that
        // says which one is meant.
        RY_ASSERT(pToken && pToken->pkGetCall(), return nullptr);
        pCall = pToken->pkGetCall();
    }
    if (!pCall || pCall->eGetKind() != BLK_FUNCTIONCALL) return nullptr;
    JnObj* pNamed = static_cast<JnADFunctionCall*>(pCall)->pobjGetBaseCalled();
    JnObj* pBlockFunction = pBlock->rpobjFunction();
    JnObj* pCalled = pNamed;
    // A block of another function names the call in that function's terms, so the name is mapped
    // to this store's function. If no mapping is found, the named function itself is used.
    if (pNamed && pBlockFunction != m_pFunction) {
        JnObj* pMapped = pobjMapObject(pNamed, pBlockFunction ? pBlockFunction : m_pFunction, nullptr);
        if (pMapped) pCalled = pMapped;
    }
    if (pBlockFunction != m_pFunction && pToken) {
        JnMessagesSuspended quiet;
        pToken->fCheck(m_pFunction, pCall);
    }
    // The variables are looked up only if the record is new or leads to another function. Repeated
    // requests for the same call therefore cost just the search for its record.
    if (pCalled && fAddCallReference(pCalled, pBlock, pToken)) LookUpCallVariables(pCalled, pBlock, pToken);
    return pCalled;
}

void RyVariableStore::LookUpCallVariables(JnObj* pCalled, JnADBlock* pCall, JnADToken* pToken)
{
    // A call that is deleted, or whose anchor is not in order, adds no variables. Its record has
    // been made by then, and fIsUsable judges it again when it is asked.
    if (!pCall->pkGetCurrentRecord() || pCall->fIsDeleted() || (pCall->rpkAnchor() && !pCall->rpkAnchor()->fIsOk()))
        return;
    RyKeyList keys;
    LookUpCallParameters(m_pFunction, this, pCall, pToken, pCalled, keys);
    for (RyCollectedKey& collected : keys) {
        RyVariable* pVariable = pkFindVariable(*collected.pKey);
        RY_ASSERT(pVariable, return);
        // Has to come before Populate, which fills nothing for a variable that does not exist yet.
        pVariable->SetExists();
        pVariable->Populate();
    }
}

JnObj* RyVariableStore::pobjMapObject(JnObj* pObj, JnObj* pFrom, RyVariable* pVariable)
{
    // Variables of these two classes are the same from every function, so their objects are
    // returned unmapped.
    if (pVariable && (pVariable->eClass() == VC_Environment || pVariable->eClass() == VC_System)) return pObj;
    RY_ASSERT(pObj && pFrom && m_pFunction, return pObj);
    if (pFrom == m_pFunction) return pObj;
    // The variable is part of the key, because the same object can map differently through
    // different variables. LookUp empties the cache when the model has changed.
    const MapKey key{pObj, pFrom, pVariable};
    auto it = m_mapped.find(key);
    if (it != m_mapped.end()) return it->second;
    if (pVariable) {
        // Fills in all of this variable's objects at once, so the next request for another of its
        // fields is answered from the cache. An object that is still missing maps to itself, and
        // that is stored too so the work is not repeated.
        MapFunctionObjects(pFrom, m_pFunction, pVariable);
        it = m_mapped.find(key);
        if (it != m_mapped.end()) return it->second;
        m_mapped.emplace(key, pObj);
        return pObj;
    }
    // Without a variable the object is mapped by the general reference from one function to the
    // other, and stays itself if there is none.
    JnObj* pMapped = pObj;
    RyQueryStoreClient client(0);
    if (client.GetQueryStore()) {
        JnObj* p = pobjJnMapObjectReference(client->pkQueryReal(pFrom), client->pkQueryReal(m_pFunction), pObj);
        if (p) pMapped = p;
    }
    m_mapped.emplace(key, pMapped);
    return pMapped;
}

namespace {
// The object that holds a variable's fields in a function: its panel, report or page, the
// function itself, or for a parameter class what the parameter is of.
JnObj* pobjClassOwnerIn(JnObj* pFunction, RyVariable* pVariable, int fCalledSide)
{
    JnObjType* pType = nullptr;
    switch (pVariable->eClass()) {
    case VC_Panel: pType = pk_TYPE_Panel; break;
    case VC_Report: pType = pk_TYPE_Report; break;
    case VC_Page: {
        JnObj* pScope = pFunction->pobjGetScope();
        // A function scoped by a page has that page as its owner only if the page's function
        // property leads back to it; otherwise there is no owner. A function with another scope
        // goes on to the search for a page scoped by the function.
        if (pScope && pScope->pkGetObjType() == pk_TYPE_Page) {
            RyQueryStoreClient client(0);
            JnQryObj* pPage = client.GetQueryStore() ? client->pkQueryReal(pScope) : nullptr;
            JnQryObj* pTarget = pPage ? pPage->QueryProperty(pk_VERB_PgeFunctionFnc) : nullptr;
            return pTarget && pTarget->pobjGetBaseReal() == pFunction ? pScope : nullptr;
        }
        pType = pk_TYPE_Page;
        break;
    }
    default:
        if (!fRyIsParameterClass(pVariable->eClass())) return pFunction;
        // The two sides differ for parameters. The target side takes the called object the
        // variable already has, while the source side maps the base from its old owner into the
        // function and falls back to the base itself.
        if (fCalledSide) return pVariable->pobjCalled();
        if (!pVariable->pobjBase() || !pVariable->pobjOldOwner()) return nullptr;
        {
            RyQueryStoreClient client(0);
            JnObj* pMapped = client.GetQueryStore()
                                 ? pobjJnMapObjectReference(client->pkQueryReal(pVariable->pobjOldOwner()),
                                                            client->pkQueryReal(pFunction), pVariable->pobjBase())
                                 : nullptr;
            return pMapped ? pMapped : pVariable->pobjBase();
        }
    }
    JnContainer<JnObj> scoped;
    pType->FindObject(pFunction, scoped);
    return scoped.PeekHead();
}
} // namespace

void RyVariableStore::MapFunctionObjects(JnObj* pFrom, JnObj* pTo, RyVariable* pVariable)
{
    RY_ASSERT(pFrom && pTo && pVariable, return);
    if (pFrom == pTo) return;
    JnObj* pOwnerFrom = pobjClassOwnerIn(pFrom, pVariable, 0);
    JnObj* pOwnerTo = pobjClassOwnerIn(pTo, pVariable, 1);
    // Without two different owners there is nothing to map, and pobjMapObject then stores the
    // object as its own mapping.
    if (!pOwnerFrom || !pOwnerTo || pOwnerFrom == pOwnerTo) return;
    RyQueryStoreClient client(0);
    if (!client.GetQueryStore()) return;
    JnContainer<JnObj> sources, mapped;
    JnMapVariableObjectReferences(client->pkQueryReal(pOwnerFrom), client->pkQueryReal(pOwnerTo),
                                  pVariable->pobjVariable(), eRyRepositoryClass(pVariable->eClass()), &sources,
                                  &mapped);
    JnIterator<JnObj> itSource(sources), itMapped(mapped);
    // Source and mapped object stand at the same position in the two lists, so they are walked
    // together. An entry already in the cache is kept.
    while (itSource.Walk() && itMapped.Walk())
        m_mapped.emplace(MapKey{itSource.Data(), pFrom, pVariable}, itMapped.Data());
}

JnVerb* RyVariableStore::pkGetVariableVerb(RyVarClass eClass, JnVerb** ppQualifierVerb)
{
    *ppQualifierVerb = nullptr;
    // Panel, report and page variables each have a verb of their own. The remaining classes share
    // FncVariableVar and are told apart by the TrpAsSys qualifier, so a caller that gets a
    // qualifier verb has to use it as well.
    switch (eClass) {
    case VC_Undefined: return nullptr;
    case VC_Panel: return pk_VERB_PnlRegionVar;
    case VC_Report: return pk_VERB_RptRegionVar;
    case VC_Page: return pk_VERB_PgeRegionVar;
    default: *ppQualifierVerb = pk_VERB_TrpAsSys; return pk_VERB_FncVariableVar;
    }
}

JnObj* RyVariableStore::pobjGetClassOwner(RyVarClass eClass)
{
    // The panel, report and page are those the last LookUp found and may be null. Any other
    // defined class belongs to the function.
    switch (eClass) {
    case VC_Undefined: return nullptr;
    case VC_Panel: return m_pPanel;
    case VC_Report: return m_pReport;
    case VC_Page: return m_pPage;
    default: return m_pFunction;
    }
}

namespace {
// The stores are keyed by and hold the objects of one model: they go with it.
void ForgetStoresOfModel()
{
    // The handler is a plain function without a table of its own, so it goes through the global
    // and does nothing once the table is gone.
    if (VAR_TABLES) VAR_TABLES->ForgetModel();
}
} // namespace

RyVarStoreTable::RyVarStoreTable()
{
    // Registers itself, which is why pkRyGetVariableStore can create the table without keeping the
    // pointer.
    VAR_TABLES = this;
    JnAddModelClosingHandler(ForgetStoresOfModel);
}

RyVarStoreTable::~RyVarStoreTable()
{
    // Stores hold views of one another, and each view is a use. Dropping all of them first lets
    // the counts reach 0, which the destructor of the shared object asserts.
    for (auto& entry : m_stores) entry.second->ClearCalls(1);
    // A store's destructor frees the stores it called; take each out of the table first.
    while (!m_stores.empty()) {
        // begin is asked for again on each round because deleting one store can remove others from
        // the table, and a kept iterator might then point to an entry that is gone.
        auto it = m_stores.begin();
        RyVariableStore* pStore = it->second;
        m_stores.erase(it);
        delete pStore;
    }
    for (RyVariableStore* pStore : m_retired) delete pStore;
    // Cleared last, since the store destructors above still call back through it.
    if (VAR_TABLES == this) VAR_TABLES = nullptr;
}

void RyVarStoreTable::ForgetModel()
{
    for (auto& entry : m_stores) entry.second->ClearCalls(1);
    // The table is emptied before the first store is deleted. The destructors ask it to free the
    // stores they called, and as they find none there, they can't delete a store this loop has yet
    // to reach.
    std::unordered_map<JnObj*, RyVariableStore*> stores;
    stores.swap(m_stores);
    for (auto& entry : stores) {
        if (entry.second->iGetUseCount() == 0)
            delete entry.second;
        else
            m_retired.push_back(entry.second);
    }
    m_environmentFields.clear();
    // Makes the cached field list stale, so that pointers to the closed model's fields are not
    // handed out for the next one.
    m_iEnvironmentCount = m_iEnvironmentContext = -1;
}

void RyVarStoreTable::FreeRetired()
{
    std::erase_if(m_retired, [](RyVariableStore* pStore) {
        if (pStore->iGetUseCount() != 0) return false;
        delete pStore;
        return true;
    });
}

RyVariableStore* RyVarStoreTable::pkFind(JnObj* pFunction) const
{
    auto it = m_stores.find(pFunction);
    return it == m_stores.end() ? nullptr : it->second;
}

RyVariableStore* RyVarStoreTable::pkFindOrCreate(JnObj* pFunction)
{
    if (RyVariableStore* pStore = pkFind(pFunction)) return pStore;
    // The waiting stores are looked through when a new one is made, so they do not pile up from
    // model to model.
    if (!m_retired.empty()) FreeRetired();
    RyVariableStore* pStore = new RyVariableStore;
    pStore->Init(pFunction);
    m_stores.emplace(pFunction, pStore);
    return pStore;
}

void RyVarStoreTable::FreeUnused(JnObj* pFunction)
{
    auto it = m_stores.find(pFunction);
    // Does nothing for a function without a store or for a store in use, so it may be called for
    // any function.
    if (it == m_stores.end() || it->second->iGetUseCount() != 0) return;
    RyVariableStore* pStore = it->second;
    // Taken out before the delete because the destructor can come back here for other functions,
    // and must not find this store again.
    m_stores.erase(it);
    delete pStore;
}

void RyVarStoreTable::FreeAllUnused()
{
    FreeRetired();
    // The functions are listed first, since freeing one store may erase others from the table in
    // the middle of a walk. One that has gone in the meantime is simply not found.
    std::vector<JnObj*> unused;
    for (auto& entry : m_stores)
        if (entry.second->iGetUseCount() == 0) unused.push_back(entry.first);
    for (JnObj* pFunction : unused) FreeUnused(pFunction);
}

const std::vector<JnObj*>& RyVarStoreTable::rEnvironmentFields()
{
    const int32_t iCount = iModelChangeCount();
    const int32_t iContext = pk_APP ? pk_APP->iModelChangeCount : -1;
    // The list is used again only if both counts are unchanged and there is a model; without one
    // iCount is -1 and the search runs each time. The reference returned is to the member itself,
    // so a later rebuild or ForgetModel changes what it shows.
    if (iCount >= 0 && iCount == m_iEnvironmentCount && iContext == m_iEnvironmentContext) return m_environmentFields;
    m_environmentFields.clear();
    JnContainer<JnObj> unscoped;
    pk_TYPE_Field->FindObject(nullptr, unscoped);
    for (JnObj* pField : unscoped)
        if (fRyIsEnvironmentField(pField)) m_environmentFields.push_back(pField);
    m_iEnvironmentCount = iCount;
    m_iEnvironmentContext = iContext;
    return m_environmentFields;
}

RyVariableStore* pkRyGetVariableStore(JnObj* const pFunction)
{
    RY_ASSERT(pFunction, return nullptr);
    // The constructor sets VAR_TABLES, so the table is there for the next line. The store returned
    // is not counted as used; a caller that keeps it needs a RyVariableStoreView.
    if (!VAR_TABLES) new RyVarStoreTable;
    RyVariableStore* pStore = VAR_TABLES->pkFindOrCreate(pFunction);
    RY_ASSERT(pStore);
    return pStore;
}

void pkRyCleanUpVarStore(JnObj* const pFunction)
{
    if (VAR_TABLES && pFunction) VAR_TABLES->FreeUnused(pFunction);
}

int RyGetInputVariablesFields(JnQryObj* pFunction, JnContainer<JnObj>& fields)
{
    JnObj* pObj = pFunction ? pFunction->pobjGetReal() : nullptr;
    if (!pObj) return 0;
    // The view keeps the store alive through the lookup and goes at the end of the function.
    // LookUp brings the variables up to date before the valid ones are read.
    RyVariableStoreView view(pObj);
    RyVariableStore* pStore = view.pkGetStore();
    if (!pStore) return 0;
    pStore->LookUp(0);
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* pVariable : valid) {
        if (pVariable->eClass() != VC_Input) continue;
        // The fields are appended with their flags to what the container already holds. A field
        // found in two input variables is added twice.
        JnIterator<JnObj> it(pVariable->rFields());
        while (it.Walk()) fields.AddToTail(it.Data(), it.Flag());
    }
    return 1;
}

RyPanelElement* pkRyFindPanelElementInVarStore(RyPanelElementKey& key, JnObj* pFunction)
{
    RY_ASSERT(pFunction, return nullptr);
    // Goes through the table, so asking for an element creates the function's store, and the
    // element too, if either is missing.
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    RY_ASSERT(pStore, return nullptr);
    return pStore->pkFindPanelElement(key);
}

void RyFreeUnusedVarStores()
{
    if (VAR_TABLES) VAR_TABLES->FreeAllUnused();
}
