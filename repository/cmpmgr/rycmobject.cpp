// The wrapper base: objects by name, the target rule that turns a value text into a triple's
// target, triples made, replaced and read through a query store, text and boolean
// properties, collections, large properties and the package of an object.
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnvalidate.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Null without an application or without an open model; callers test it before they make objects
// or triples.
JnLocalMdl* Mdl() { return pk_APP ? pk_APP->pkLocalMdl : nullptr; }

// Whether the triple is a stored visible one of the verb from the source to the target (any
// target of a tag-one verb).
bool fRepeats(JnTriple* t, JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    // For a tag-one verb the target is not compared, so a stored triple to another target counts
    // as well. Callers that need a certain target compare it themselves, as GetTriple does.
    return t->pobjGetSource() == pSource && t->pkGetVerb() == pVerb &&
           (pVerb->TagOne() || t->pobjGetTarget() == pTarget) && t->fIsStored() && t->fIsVisible(0, nullptr);
}

// The one stored visible triple of the verb from the source to the target (of any target for a
// tag-one verb), walking the source's triples and the target's incoming ones side by side so
// that the shorter list decides; null when there is none or more than one (the query then
// decides which one counts). The count found is 0, 1 or 2 for more.
JnTriple* pkOnlyStoredTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, int& nFound)
{
    JnTriple* pOwn = pSource->pkGetTriples();
    JnTripleChain* pLink = pVerb->TagOne() ? nullptr : pTarget->pkGetTripleChain();
    JnTriple* pFound = nullptr;
    nFound = 0;
    // Looks at one triple and answers true when the search can stop because a second match has
    // turned up. The same triple can be met in both lists, so one equal to pFound is passed over
    // and not counted twice.
    auto fMore = [&](JnTriple* t) {
        if (!t || !fRepeats(t, pSource, pVerb, pTarget) || t == pFound) return false;
        // Set before pFound changes: the first match gives 1, the second gives 2 and ends the
        // walk.
        nFound = pFound ? 2 : 1;
        if (pFound) return true;
        pFound = t;
        return false;
    };
    // A tag-one verb walks the source's list alone, since the target's incoming triples say
    // nothing about triples to other targets.
    for (bool fChain = !pVerb->TagOne();;) {
        // The end of either list settles the answer, because a matching triple stands in both.
        // With 500 triples on the source and 2 coming in to the target, the walk ends in the third
        // round, after 3 of the one and 2 of the other.
        if (!pOwn) return pFound;
        if (fMore(pOwn)) return nullptr;
        pOwn = pOwn->pkNext();
        if (!fChain) continue;
        if (!pLink) return pFound;
        if (fMore(pLink->pkGetTriple())) return nullptr;
        pLink = pLink->pkGetNext();
    }
}

JnTriple* pkOnlyStoredTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    int nFound = 0;
    return pkOnlyStoredTriple(pSource, pVerb, pTarget, nFound);
}

// Whether an inherited triple of the verb could reach the target from the source: the source
// or a scope of it replaces objects by templates, or an object it inherits from, directly or
// further up, has a triple of the verb to an object of the target's name (an inherited owned
// object is the heir's own one of that name).
bool fMayInherit(JnQryObj* pQrySource, JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    // An object without a type cannot be ruled out, so it counts as one that may inherit. True
    // only costs the caller a whole query, while a wrong false would hide an inherited triple.
    for (JnObj* p = pSource; p; p = p->pobjGetScope())
        if (!p->pkGetObjType() || p->pkGetObjType()->rkGetTemplateVerbs().iGetLength() > 0) return true;
    // A walk over the inheritance graph with its own stack. The seen list keeps an ancestor
    // reached by two ways from being read twice and ends the walk if the graph leads back on
    // itself.
    std::vector<JnQryObj*> todo{pQrySource};
    std::vector<JnQryObj*> seen{pQrySource};
    while (!todo.empty()) {
        JnQryObj* p = todo.back();
        todo.pop_back();
        JnContainer<JnQryObj> roots;
        p->iQueryRoots(roots);
        for (JnQryObj* r : roots) {
            if (!r || std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
            seen.push_back(r);
            todo.push_back(r);
            JnContainer<JnQryTrp> theirs;
            r->iQueryTriples(theirs, pVerb, 1, 1);
            for (JnQryTrp* t : theirs) {
                // A missing target or one that is itself a triple cannot be told apart by name, so
                // it is taken as a possible match.
                JnQryObj* pTheirs = t->pkGetTarget();
                if (!pTheirs || pTheirs->fIsTriple() ||
                    iJnCompareQueryNames(pTheirs->pszGetName(), pTarget->pszGetName()) == 0)
                    return true;
            }
        }
    }
    return false;
}

// The real query object of a stored object. A stored triple whose verb its source has not
// queried yet in the store is taken alone, so that a member's attributes are read and written
// without querying every triple of its interface: alone only when no other triple of the
// source repeats it (of repeated ones the whole query decides which stays visible) and its
// verb is neither an inheritance nor a template verb (their triples are placed apart).
JnQryObj* pkQueryRealAlone(JnQrySto* pStore, JnObj* pObj)
{
    if (!pStore) return nullptr;
    // Plain objects and unstored triples have no cheaper way and go straight to the store.
    if (!pObj || !pObj->fIsTriple() || !pObj->fIsStored()) return pStore->pkQueryReal(pObj);
    auto* pTriple = static_cast<JnTriple*>(pObj);
    JnVerb* pVerb = pTriple->pkGetVerb();
    JnObj* pSource = pTriple->pobjGetSource();
    JnObj* pTarget = pTriple->pobjGetTarget();
    if (!pVerb || !pSource || !pTarget || !pTriple->fIsVisible(0, nullptr) || pVerb->IsTemplate() ||
        !pSource->pkGetObjType() || pSource->pkGetObjType()->rkGetInheritanceVerbs().Has(pVerb))
        return pStore->pkQueryReal(pObj);
    // The source can be a triple too, for a property hung on a triple. The recursion then climbs
    // from triple to source until it reaches an object that is not a triple.
    JnQryObj* pQrySource = pkQueryRealAlone(pStore, pSource);
    if (!pQrySource) return nullptr;
    JnQryTrp* pKnown = pQrySource->pkFindRealTriple(pTriple);
    // Once the store has queried this verb on the source, its result is final: a triple that is
    // not known there, or is known as deleted, gives null and is not added afterwards.
    if (pQrySource->fQueryProcessed(pVerb)) return pKnown && !pKnown->fIsDeleted() ? pKnown : nullptr;
    // Comes before the known triple is used: with a repeated triple the store's whole query must
    // choose, even if this one has been taken into the store already.
    if (pkOnlyStoredTriple(pSource, pVerb, pTarget) != pTriple) return pStore->pkQueryReal(pObj);
    if (pKnown) return pKnown->fIsDeleted() ? nullptr : pKnown;
    // The rank counts every triple of the source, as the query's does.
    int iRank = 1;
    // With two triples before it in the source's list, of whatever verb, the triple gets rank 3.
    // Counting just those of its own verb would place it differently from a whole query.
    JnTriple* t = pSource->pkGetTriples();
    for (; t && t != pTriple; t = t->pkNext()) ++iRank;
    // A triple that is not in its source's list, or whose target has no query object, is left to
    // the store's whole query.
    if (!t || !pkQueryRealAlone(pStore, pTarget)) return pStore->pkQueryReal(pObj);
    return pQrySource->pkQueryRealTriple(pTriple, iRank);
}

// The effective triples of a verb on a stored source, hidden and deleted ones left out, read
// in a store of its own; in query order, or by rank when asked.
class TripleRead {
public:
    // A null or unstored source, a null verb or a source the store cannot give leaves m_pQry null
    // and the list empty. fRead tells this apart from a source that was read and has no triples.
    TripleRead(JnObj* pSource, JnVerb* pVerb, bool fByRank)
    {
        if (!pSource || !pVerb || !pSource->fIsStored()) return;
        m_pStore = m_client.GetQueryStore();
        m_pQry = m_pStore ? pkQueryRealAlone(m_pStore, pSource) : nullptr;
        if (!m_pQry) return;
        JnContainer<JnQryTrp> triples;
        m_pStore->iQueryTriples(triples, m_pQry, pVerb, 0, 0);
        // Collections are read by rank, so that positions follow the order of the triples. Single
        // lookups keep the query order, in which the first triple is the one that counts.
        if (fByRank) SortContainer(triples, iJnSortQryTrpsByRank);
        for (JnQryTrp* t : triples)
            if (t && !t->fHidden()) m_triples.push_back(t);
    }
    bool fRead() const { return m_pQry != nullptr; }
    JnQrySto* pkStore() const { return m_pStore; }
    const std::vector<JnQryTrp*>& Triples() const { return m_triples; }

private:
    RyQueryStoreClient m_client{0};
    JnQrySto* m_pStore = nullptr;
    JnQryObj* m_pQry = nullptr;
    std::vector<JnQryTrp*> m_triples;
};

JnObj* pobjTarget(JnQryTrp* t)
{
    // May make a real object for a target that exists only in the query, so calling it for a mere
    // look can add to the model. Null for a null triple or one without a target.
    JnQryObj* pTarget = t ? t->pkGetTarget() : nullptr;
    return pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
}

// The owning verb by which a scope of that type scopes a target type, for a target made
// under the verb.
JnVerb* pkChooseScopeVerb(JnObj* pScope, JnObjType* pTargetType, JnVerb* pVerb)
{
    // Candidates are the owning verbs of the scope's type that lead to the target type. If several
    // fit, the non-implementation ones are preferred; with three candidates of which one is
    // non-implementation, that one is taken. If more than one still remains, or none, the verb
    // itself serves when it is an owning one, otherwise the answer is null and no scope triple
    // gets made.
    JnObjType* pScopeType = pScope->pkGetObjType();
    std::vector<JnVerb*> candidates;
    if (pScopeType)
        for (JnVerb* v : pScopeType->rkGetOwningVerbs())
            if (v && v->pkGetTargetType() == pTargetType) candidates.push_back(v);
    if (candidates.size() > 1) {
        std::vector<JnVerb*> nonImpl;
        for (JnVerb* v : candidates)
            if (v->IsNonImplementation()) nonImpl.push_back(v);
        if (!nonImpl.empty()) candidates = nonImpl;
    }
    if (candidates.size() == 1) return candidates.front();
    return pVerb->Owning() ? pVerb : nullptr;
}

// A label made under a verb is named after the verb's alias without its last word.
RyString LabelName(JnVerb* pVerb)
{
    // The cut is at the last blank: a three-word alias gives its first two words, and an alias of
    // one word is kept whole.
    std::string str = pVerb->AliasName();
    size_t nBlank = str.rfind(' ');
    return RyString(nBlank == std::string::npos ? str : str.substr(0, nBlank));
}

RyString LoadText(JnObj* pObj, PropType eType)
{
    if (!pObj) return RyString();
    // The loaded buffer belongs to the caller and is freed here; a property that is not there
    // reads as an empty text.
    std::unique_ptr<char[]> pText(pObj->LoadToBuf(eType, 0));
    return RyString(pText ? pText.get() : "");
}

int32_t SaveText(JnObj* pObj, PropType eType, const RyString& str)
{
    // An empty text is not written and answers 2, as a failed save does, so a text stored earlier
    // stays. 0 means saved.
    if (!pObj || str.IsEmpty()) return 2;
    return pObj->SaveFromBuf(eType, str, str.GetLength()) ? 0 : 2;
}
} // namespace

RyCMObjectBase::RyCMObjectBase(RyComponentManager* pManager, const RyString& strName, JnObjType* pType, JnObj* pScope)
    : m_pManager(pManager)
{
    // Finds the object or makes it. m_pObj stays null when the name is empty or not accepted, so
    // methods of the wrapper have to allow for a null object.
    m_pObj = GetObjectA(strName, pType, pScope, 1, nullptr);
}

RyCMObjectBase::~RyCMObjectBase() = default;

RyString RyCMObjectBase::get_HelpContext() { return RyString(); }

RyString RyCMObjectBase::get_HelpFile() { return RyString(); }

int32_t RyCMObjectBase::put_HelpString(const RyString& str) { return put_Narrative(m_pObj, str); }

RyString RyCMObjectBase::get_HelpString() { return get_Narrative(m_pObj); }

const char* RyCMObjectBase::pszName() const { return m_pObj ? m_pObj->pszGetName() : ""; }

JnObj* RyCMObjectBase::GetObjectA(const RyString& strName, JnObjType* pType, JnObj* pScope, int fCreate,
                                  JnVerb* pScopeVerb)
{
    // The way in for names from outside. It tidies the blanks, then chooses the search: a valid
    // name is looked up as the object's name, another one as an original name, which the object
    // keeps beside a valid name made from it.
    if (!pType || strName.IsEmpty()) return nullptr;
    // Tidied in a copy, because the call works on a writable buffer; the copy is then cut to the
    // length of the text returned. A name of which nothing is left gives null.
    std::string strTidy = strName.str();
    strTidy.resize(std::strlen(pszJnTidySpacesInObjectName(strTidy.data())));
    if (strTidy.empty()) return nullptr;
    if (RyComponentManager::IsRyValidName(strName))
        return GetObjectByRyName(RyString(strTidy), pType, pScope, fCreate, pScopeVerb);
    return GetObjectByOriginalName(RyString(strTidy), pType, pScope, fCreate, pScopeVerb);
}

JnObj* RyCMObjectBase::GetVariable(const RyString& strName, JnObj* pScope, int fCreate)
{
    return GetObjectA(strName, pk_TYPE_Variable, pScope, fCreate, nullptr);
}

JnObj* RyCMObjectBase::GetObjectByRyName(const RyString& strName, JnObjType* pType, JnObj* pScope, int fCreate,
                                         JnVerb* pScopeVerb)
{
    int iMsg = 0;
    // A name refused by the check gives null before any search or creation. The message number is
    // dropped here, so a caller that wants the user told has to report it.
    if (!CheckName(strName, pType, &iMsg)) return nullptr;
    if (JnObj* pFound = pType->FindObject(strName, pScope, nullptr, -1, 0, 0)) return pFound;
    return fCreate ? CreateObjectByRyName(strName, pType, pScope, pScopeVerb) : nullptr;
}

JnObj* RyCMObjectBase::GetObjectByOriginalName(const RyString& strName, JnObjType* pType, JnObj* pScope, int fCreate,
                                               JnVerb* pScopeVerb)
{
    if (JnObj* pFound = pType->FindObject(strName, pScope, nullptr, -1, 0, 1)) return pFound;
    return fCreate ? CreateObjectByOriginalName(strName, pType, pScope, pScopeVerb) : nullptr;
}

JnObj* RyCMObjectBase::CreateObjectByRyName(const RyString& strName, JnObjType* pType, JnObj* pScope,
                                            JnVerb* pScopeVerb)
{
    JnLocalMdl* pMdl = Mdl();
    JnObj* pObj = pMdl ? pMdl->NewObject(strName, pType, pScope) : nullptr;
    // The triple from the scope is made only when a scope verb is given. Without one the new
    // object has its scope but no triple of the scope leading to it from here.
    if (pObj && pScope && pScopeVerb) CreateTriple(pScope, pScopeVerb, pObj);
    return pObj;
}

JnObj* RyCMObjectBase::CreateObjectByOriginalName(const RyString& strName, JnObjType* pType, JnObj* pScope,
                                                  JnVerb* pScopeVerb)
{
    // The count is shared through RyCOMImport: it is read, handed to the search for a free name
    // and put back for the next name.
    int iRefCount = RyCOMImport::GetRefCount();
    RyString strValid = RyCOMImport::GetUniqueValidName(strName, pType, pScope, iRefCount);
    RyCOMImport::SetRefCount(iRefCount);
    JnObj* pObj = CreateObjectByRyName(strValid, pType, pScope, pScopeVerb);
    // Keeps the name as it came in, so that GetObjectByOriginalName finds this object the next
    // time and does not make a second one under another valid name.
    if (pObj) pObj->SaveFromBuf(LP_ORIGINALNAME, strName, strName.GetLength());
    return pObj;
}

JnObj* RyCMObjectBase::GetSystemObject(const char* pszName)
{
    // Finds the system object or creates it without a scope. The name is copied because the
    // creating call takes a writable buffer.
    if (!pszName || !*pszName || !pk_TYPE_System) return nullptr;
    if (JnObj* pFound = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0)) return pFound;
    std::string strName(pszName);
    return pkJNQueryCreateObject(strName.data(), pk_TYPE_System, nullptr, nullptr);
}

JnObj* RyCMObjectBase::CreateTriple_GetTargetObject(const RyString& strValue, JnVerb* pVerb, JnObj* pScope,
                                                    JnVerb* pScopeVerb)
{
    // Null does not have to mean failure: a value that equals the default gets no target either,
    // and the CreateTriple overloads then make no triple.
    if (strValue.IsEmpty() || !pVerb) return nullptr;
    JnObjType* pType = pVerb->pkGetTargetType();
    if (!pType) return nullptr;
    // A target type that needs a scope, when none is given, is placed under the wrapper's own
    // object. The scope verb passed in is dropped, since it was not meant for this scope, and is
    // chosen anew below.
    if (pType != pk_TYPE_System && !pType->OptionalScope() && !pScope) {
        pScope = m_pObj;
        pScopeVerb = nullptr;
    }
    if (pScope && !pScopeVerb) pScopeVerb = pkChooseScopeVerb(pScope, pType, pVerb);
    if (pType == pk_TYPE_System) {
        // Checked before the object is looked up, so that a value the verb does not allow is
        // reported and never becomes a system object.
        if (!pVerb->CheckValue(strValue)) {
            RyComponentManager::Report(kMsgOcmValueNotValid, strValue.c_str(), pVerb->pszGetName());
            return nullptr;
        }
        JnObj* pSystem = GetObjectA(strValue, pk_TYPE_System, nullptr, 1, nullptr);
        if (!pSystem) {
            RyComponentManager::Report(kMsgOcmValueObjectNotFound, strValue.c_str(), pVerb->pszGetName());
            return nullptr;
        }
        // Comes last, so that a bad value is still reported. A value left out here is supplied
        // again on reading, as GetBoolProperty does with the verb's default.
        if (m_pManager && m_pManager->fSkipDft(pVerb, strValue)) return nullptr;
        return pSystem;
    }
    // These are what an absent number reads back as.
    if (pType == pk_TYPE_Number && strValue == (pVerb == pk_VERB_TrpIndirectionCntNbr ? "1" : "0")) return nullptr;
    RyString strName = pType == pk_TYPE_Label ? LabelName(pVerb) : strValue;
    // A label's name comes from the verb and not from its text, so a second text under the same
    // scope and verb finds the same label object, and the save below replaces the first text.
    JnObj* pTarget = GetObjectA(strName, pType, pScope, 1, pScopeVerb);
    if (!pTarget) return nullptr;
    if (pType == pk_TYPE_Label) pTarget->SaveFromBuf(LP_LABEL, strValue, strValue.GetLength());
    if (pType == pk_TYPE_Value) pTarget->SaveFromBuf(LP_VALUE, strValue, strValue.GetLength());
    return pTarget;
}

namespace {
// The innermost active TripleNotes, head of a chain through m_pOuter; null while nobody collects.
RyCMObjectBase::TripleNotes* s_pNotes = nullptr;

JnQryTrp* pkNoted(JnQryTrp* pTriple)
{
    // The real triple is asked for only while notes are being taken, because asking may make one.
    // The argument is passed through unchanged so that the call can wrap a return value.
    if (s_pNotes && pTriple)
        if (JnTriple* pReal = RyCMObjectBase::GetRealTriple(pTriple)) RyCMObjectBase::NoteTriple(*s_pNotes, pReal);
    return pTriple;
}
} // namespace

// Notes nest like a stack: each one puts itself in front and its destructor restores the one
// before. They must therefore end in the reverse order of their making, as local objects do.
RyCMObjectBase::TripleNotes::TripleNotes() : m_pOuter(s_pNotes) { s_pNotes = this; }

RyCMObjectBase::TripleNotes::~TripleNotes() { s_pNotes = m_pOuter; }

void RyCMObjectBase::NoteTriple(TripleNotes& notes, const JnTriple* pTriple)
{
    // Noted in the outer ones too, so an outer collector also has what was made while an inner one
    // was active.
    for (TripleNotes* p = &notes; p; p = p->m_pOuter) p->m_noted.insert(pTriple);
}

JnQryTrp* RyCMObjectBase::CreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    if (!pSource || !pVerb || !pTarget) return nullptr;
    // An existing triple is returned and noted as well, so the notes hold the triples that were
    // confirmed and not just the new ones.
    if (JnQryTrp* pFound = GetTriple(pSource, pVerb, pTarget, 0)) return pkNoted(pFound);
    // A tag-one verb holds one triple per source, so the one to another target goes first. An
    // inherited one is virtual and is left alone by RemoveTriple.
    if (pVerb->TagOne()) RemoveTriple(GetTriple(pSource, pVerb, nullptr, 0));
    JnLocalMdl* pMdl = Mdl();
    // An owning verb may lead only to an object whose scope is the source; for any other target no
    // triple is made.
    if (!pMdl || (pVerb->Owning() && pTarget->pobjGetScope() != pSource)) return nullptr;
    pMdl->CreateTriple(pSource, pVerb, pTarget, 1);
    // Read back through the query store, since callers work with the query triple and not with the
    // stored one.
    return pkNoted(GetTriple(pSource, pVerb, pTarget, 0));
}

JnQryTrp* RyCMObjectBase::CreateTriple(const RyString& strValue, JnVerb* pVerb)
{
    return CreateTriple(strValue, pVerb, static_cast<JnObj*>(nullptr), nullptr);
}

JnQryTrp* RyCMObjectBase::CreateTriple(const RyString& strValue, JnVerb* pVerb, JnObj* pScope, JnVerb* pScopeVerb)
{
    JnObj* pTarget = CreateTriple_GetTargetObject(strValue, pVerb, pScope, pScopeVerb);
    return pTarget ? CreateTriple(m_pObj, pVerb, pTarget) : nullptr;
}

JnQryTrp* RyCMObjectBase::CreateTriple(const RyString& strValue, JnVerb* pVerb, JnTriple* pSource)
{
    // Here the source is itself a triple, for a property of a relation. A target that needs a
    // scope is still placed under m_pObj, not under that triple.
    JnObj* pTarget = CreateTriple_GetTargetObject(strValue, pVerb, nullptr, nullptr);
    return pTarget ? CreateTriple(pSource, pVerb, pTarget) : nullptr;
}

JnQryTrp* RyCMObjectBase::CreateBoolTriple(int fValue, JnVerb* pVerb, JnTriple* pSource)
{
    // The texts are also the names of the system objects, and GetBoolProperty compares with the
    // same resource, so what is written here reads back in any language of the resources.
    RyString strValue(RyResText(fValue ? kTxtYes : kTxtNo));
    return pSource ? CreateTriple(strValue, pVerb, pSource) : CreateTriple(strValue, pVerb);
}

JnQryTrp* RyCMObjectBase::CreateTripleForVar(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, const RyString& strVar,
                                             JnVerb* pVarVerb)
{
    JnQryTrp* pTriple = CreateTriple(pSource, pVerb, pTarget);
    // Null says that no variable was attached; the triple to the target has been made by then and
    // stays.
    if (!pTriple || strVar.IsEmpty()) return nullptr;
    JnObj* pVariable = GetVariable(strVar, m_pObj, 1);
    // The second triple starts from the first one, so the first needs a real object to serve as
    // its source.
    JnObj* pReal = pTriple->pobjMakeReal(nullptr);
    if (!pVariable || !pReal) return nullptr;
    return CreateTriple(pReal, pVarVerb, pVariable);
}

void RyCMObjectBase::RemoveTriple(JnQryTrp* pTriple)
{
    // A virtual triple has nothing stored on this source to remove. pobjGetReal is used and not
    // pobjMakeReal, so that nothing is made just to be taken away.
    if (!pTriple || pTriple->fIsVirtual()) return;
    if (JnObj* pReal = pTriple->pobjGetReal()) static_cast<JnTriple*>(pReal)->pkRemoveTriple();
}

JnQryTrp* RyCMObjectBase::GetTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, int fCreate)
{
    // The one stored triple to the target, when visible, is the answer the whole query would
    // give: a real triple comes before the inherited ones, which lose against it.
    bool fNone = false;
    // A shortcut before the whole query, tried for a given target on a stored source. It ends in
    // one of three ways: the stored triple is returned, it is shown that there can be none, or the
    // whole query below has to decide.
    if (pSource && pVerb && pTarget && pSource->fIsStored() && !pVerb->Qualifier()) {
        int nFound = 0;
        JnTriple* pOnly = pkOnlyStoredTriple(pSource, pVerb, pTarget, nFound);
        RyQueryStoreClient client(0);
        // With two or more matches no store is fetched, which turns off the rest of the shortcut.
        JnQrySto* pStore = nFound < 2 ? client.GetQueryStore() : nullptr;
        // For a tag-one verb the triple found may lead to another target; then it is no answer and
        // the whole query runs.
        if (pOnly && pOnly->pobjGetTarget() == pTarget) {
            JnQryObj* pQry = pkQueryRealAlone(pStore, pOnly);
            auto* pFound = pQry && pQry->fIsTriple() ? static_cast<JnQryTrp*>(pQry) : nullptr;
            if (pFound && !pFound->fHidden() && pFound->pkGetTarget() == pkQueryRealAlone(pStore, pTarget))
                return pFound;
        }
        // Without a stored one only an inherited triple could be the answer.
        JnQryObj* pQrySource = nFound == 0 && !pSource->fIsTriple() ? pkQueryRealAlone(pStore, pSource) : nullptr;
        // A source that is a triple is not examined for inheritance and goes on to the whole
        // query.
        if (pStore && nFound == 0 && !pSource->fIsTriple()) {
            if (!pQrySource) return nullptr;
            fNone = !fMayInherit(pQrySource, pSource, pVerb, pTarget);
        }
    }
    // CreateTriple calls back with fCreate 0, so the two cannot call each other without end.
    if (fNone) return fCreate ? CreateTriple(pSource, pVerb, pTarget) : nullptr;
    {
        // The inner block ends this read before CreateTriple below changes the model.
        TripleRead read(pSource, pVerb, false);
        // A source that cannot be read gives null even when creation was asked for.
        if (!read.fRead()) return nullptr;
        JnQryObj* pQryTarget = pTarget ? pkQueryRealAlone(read.pkStore(), pTarget) : nullptr;
        // Without a target the first effective triple of the verb is the answer. A target unknown
        // to the store matches nothing.
        for (JnQryTrp* t : read.Triples())
            if (!pTarget || (pQryTarget && t->pkGetTarget() == pQryTarget)) return t;
    }
    return fCreate && pTarget ? CreateTriple(pSource, pVerb, pTarget) : nullptr;
}

JnObj* RyCMObjectBase::GetTripleTarget(JnObj* pSource, JnVerb* pVerb)
{
    TripleRead read(pSource, pVerb, false);
    return read.Triples().empty() ? nullptr : pobjTarget(read.Triples().front());
}

JnObj* RyCMObjectBase::GetTypedefTarget(JnObj* pObj, JnVerb* pVerb)
{
    JnObj* pTarget = GetTripleTarget(pObj, pVerb);
    // An object that is its own target counts as having none, so a caller following the target
    // does not stay on the same object.
    return pTarget && pTarget != pObj ? pTarget : nullptr;
}

JnTriple* RyCMObjectBase::GetRealTriple(JnQryTrp* pTriple)
{
    // For an inherited triple this may make a stored one on the heir; use it when the triple
    // itself is to carry something.
    return pTriple ? static_cast<JnTriple*>(pTriple->pobjMakeReal(nullptr)) : nullptr;
}

bool RyCMObjectBase::fIsOfType(JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }

RyComponentManager* RyCMObjectBase::GetAppManager() { return pk_APP ? pk_APP->pkCompMgr : nullptr; }

JnTriple* RyCMObjectBase::GetOwnTriple(JnObj* pObj, JnVerb* pVerb, JnObj* pTarget)
{
    // Walks the source's stored list directly, without a query store, so inherited triples are not
    // seen. A null target accepts the first visible triple of the verb.
    if (!pObj || !pVerb) return nullptr;
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext())
        if (t->pkGetVerb() == pVerb && (!pTarget || t->pobjGetTarget() == pTarget) && t->fIsVisible(0, nullptr))
            return t;
    return nullptr;
}

RyString RyCMObjectBase::GetOwnTextProperty(JnObj* pObj, JnVerb* pVerb)
{
    JnTriple* pTriple = GetOwnTriple(pObj, pVerb);
    if (pTriple && pTriple->pobjGetTarget()) return GetTextPropertyWork(pTriple->pobjGetTarget());
    // As in GetTextProperty, an absent number reads as 0 and another absent value as an empty
    // text.
    return RyString(pVerb && pVerb->pkGetTargetType() == pk_TYPE_Number ? "0" : "");
}

JnObj* RyCMObjectBase::GetTripleTargetOn(JnQryTrp* pTriple, JnVerb* pVerb)
{
    if (!pTriple || !pVerb) return nullptr;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* t : triples)
        if (t && !t->fHidden()) return pobjTarget(t);
    return nullptr;
}

JnQryTrp* RyCMObjectBase::GetTripleWithHidden(JnObj* pSource, JnVerb* pVerb)
{
    if (!pSource || !pVerb || !pSource->fIsStored()) return nullptr;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pSource) : nullptr;
    if (!pQry) return nullptr;
    JnContainer<JnQryTrp> triples;
    // Unlike TripleRead, this asks for the hidden triples too and does not filter them out. After
    // the sort the one of lowest rank is returned, or null if there is none.
    pStore->iQueryTriples(triples, pQry, pVerb, 1, 0);
    SortContainer(triples, iJnSortQryTrpsByRank);
    return triples.PeekHead();
}

int RyCMObjectBase::GetTripleTargets(JnObj* pSource, JnVerb* pVerb, JnContainer<JnObj>& targets, JnObj*, JnVerb*)
{
    TripleRead read(pSource, pVerb, true);
    if (!read.fRead()) return 0;
    for (JnQryTrp* t : read.Triples()) {
        JnQryObj* pTarget = t->pkGetTarget();
        // Targets that exist only through inheritance are left out here, while
        // GetInheritedTripleTargets makes them real and includes them. The result is 0 only when
        // the source could not be read; an empty list still gives 1.
        if (!pTarget || pTarget->fIsVirtual()) continue;
        if (JnObj* pReal = pTarget->pobjMakeReal(nullptr)) targets.AddToTail(pReal);
    }
    return 1;
}

int RyCMObjectBase::GetInheritedTripleTargets(JnObj* pSource, JnVerb* pVerb, JnContainer<JnObj>& targets, JnObj*,
                                              JnVerb*)
{
    TripleRead read(pSource, pVerb, true);
    if (!read.fRead()) return 0;
    for (JnQryTrp* t : read.Triples()) {
        // Properties are stored on a function's field triples.
        if (pVerb == pk_VERB_FncFieldFld) t->pobjMakeReal(nullptr);
        if (JnObj* pReal = pobjTarget(t)) targets.AddToTail(pReal);
    }
    return 1;
}

JnObj* RyCMObjectBase::GetInheritedTripleTarget(JnObj* pSource, JnVerb* pVerb)
{
    JnContainer<JnObj> targets;
    GetInheritedTripleTargets(pSource, pVerb, targets, nullptr, nullptr);
    return targets.PeekHead();
}

JnQryTrp* RyCMObjectBase::GetInheritedTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    if (!pTarget) return nullptr;
    TripleRead read(pSource, pVerb, true);
    for (JnQryTrp* t : read.Triples()) {
        JnObj* pReal = pobjTarget(t);
        // Compared by name without regard to case, not by object: an inherited owned object
        // appears under the heir as another object of the same name.
        if (pReal && RyStrCmpI(pReal->pszGetName(), pTarget->pszGetName()) == 0) return t;
    }
    return nullptr;
}

RyString RyCMObjectBase::GetTextPropertyWork(JnObj* pTarget)
{
    if (!pTarget) return RyString();
    // A label carries its text in a property, because its name comes from the verb; for other
    // targets the name is the value.
    if (pTarget->pkGetObjType() == pk_TYPE_Label) return LoadText(pTarget, LP_LABEL);
    return RyString(pTarget->pszGetName());
}

RyString RyCMObjectBase::GetTextProperty(JnObj* pObj, JnVerb* pVerb)
{
    if (!pObj) return RyString();
    if (JnObj* pTarget = GetTripleTarget(pObj, pVerb)) return GetTextPropertyWork(pTarget);
    return RyString(pVerb && pVerb->pkGetTargetType() == pk_TYPE_Number ? "0" : "");
}

JnObj* RyCMObjectBase::FindInherited(JnObj* pObj, const std::function<bool(JnObj*)>& fAccept)
{
    if (!pObj || !pObj->fIsStored()) return nullptr;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry) return nullptr;
    JnContainer<JnQryObj> ancestors;
    pQry->iQueryInheritenceObjects(ancestors);
    // Ancestors are tried in the order the query gives them, and the first one accepted ends the
    // search.
    for (JnQryObj* pAncestor : ancestors) {
        JnObj* pReal = pAncestor ? pAncestor->pobjMakeReal(nullptr) : nullptr;
        if (pReal && fAccept(pReal)) return pReal;
    }
    return nullptr;
}

RyString RyCMObjectBase::GetInheritedTextProperty(JnObj* pObj, JnVerb* pVerb)
{
    RyString str = GetTextProperty(pObj, pVerb);
    // For a verb with a number target the search ends here, since an absent number already reads
    // as 0 and is not empty.
    if (!str.IsEmpty()) return str;
    FindInherited(pObj, [&](JnObj* pReal) {
        // The object itself has been read above, so it is passed over if it is among the
        // ancestors. The text is handed out through str; the object returned by the search is not
        // needed.
        if (pReal != pObj) str = GetTextProperty(pReal, pVerb);
        return !str.IsEmpty();
    });
    return str;
}

int RyCMObjectBase::GetBoolProperty(JnObj* pObj, JnVerb* pVerb)
{
    if (!pObj) return 0;
    // A triple decides before the default: with a No stored the answer is 0 even when the verb's
    // default is Yes. Without a triple the default decides, and a verb without one gives 0.
    if (JnObj* pTarget = GetTripleTarget(pObj, pVerb))
        return std::strcmp(pTarget->pszGetName(), RyResText(kTxtYes)) == 0;
    RyString strDefault;
    return RyComponentManager::get_DefaultSysValue(pVerb, strDefault) && strDefault == RyResText(kTxtYes);
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<GUID>& out, int)
{
    // The collections share their results: 0 for a filled list, 1 for an empty one, 2 when the
    // source could not be read. The list is emptied first and takes over the elements made here.
    out.FlushElems();
    JnContainer<JnObj> targets;
    if (!GetTripleTargets(pObj, pVerb, targets, nullptr, nullptr)) return 2;
    for (JnObj* pTarget : targets) {
        auto* pGuid = new GUID;
        RyCOMImport::FormatRyNameAsGUID(pTarget->pszGetName(), *pGuid);
        out.AddToTail(pGuid);
    }
    return out.iGetLength() ? 0 : 1;
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyString>& out, int)
{
    out.FlushElems();
    JnContainer<JnObj> targets;
    if (!GetTripleTargets(pObj, pVerb, targets, nullptr, nullptr)) return 2;
    for (JnObj* pTarget : targets) {
        RyString str = GetTextPropertyWork(pTarget);
        // One target without a text fails the whole call; the texts before it are still in the
        // list then, so the contents count only when the result is not 2.
        if (str.IsEmpty()) return 2;
        out.AddToTail(new RyString(str));
    }
    return out.iGetLength() ? 0 : 1;
}

template <class T> int32_t RyCMObjectBase::GetWrapperCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<T>& out)
{
    out.FlushElems();
    JnContainer<JnObj> targets;
    if (!GetTripleTargets(pObj, pVerb, targets, nullptr, nullptr)) return 2;
    // T needs a constructor from the manager and an existing object. RyIntMethodParm also needs
    // the verb and therefore has its own version below.
    for (JnObj* pTarget : targets) out.AddToTail(new T(m_pManager, pTarget));
    return out.iGetLength() ? 0 : 1;
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyPackage>& out, int)
{
    return GetWrapperCollection(pObj, pVerb, out);
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyInterface>& out, int)
{
    return GetWrapperCollection(pObj, pVerb, out);
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyComponent>& out, int)
{
    return GetWrapperCollection(pObj, pVerb, out);
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyComField>& out, int)
{
    return GetWrapperCollection(pObj, pVerb, out);
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyIntMethod>& out, int)
{
    return GetWrapperCollection(pObj, pVerb, out);
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyIntProperty>& out, int)
{
    return GetWrapperCollection(pObj, pVerb, out);
}

int32_t RyCMObjectBase::GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyIntMethodParm>& out, int fFlag)
{
    out.FlushElems();
    JnContainer<JnObj> targets;
    // A nonzero flag includes parameters that come by inheritance and makes them real.
    int fRead = fFlag ? GetInheritedTripleTargets(pObj, pVerb, targets, nullptr, nullptr)
                      : GetTripleTargets(pObj, pVerb, targets, nullptr, nullptr);
    if (!fRead) return 2;
    for (JnObj* pTarget : targets) out.AddToTail(new RyIntMethodParm(m_pManager, pVerb, pTarget));
    return out.iGetLength() ? 0 : 1;
}

int32_t RyCMObjectBase::GetCollectionCount(JnObj* pObj, JnVerb* pVerb, JnObj* pFilter, JnVerb* pFilterVerb,
                                           int fInherited)
{
    JnContainer<JnObj> targets;
    int fRead = fInherited ? GetInheritedTripleTargets(pObj, pVerb, targets, pFilter, pFilterVerb)
                           : GetTripleTargets(pObj, pVerb, targets, pFilter, pFilterVerb);
    // 0 stands both for no targets and for a source that could not be read.
    return fRead ? targets.iGetLength() : 0;
}

RyCMObjectBase* RyCMObjectBase::GetCollectionItem(int iPos, JnObj* pObj, JnVerb* pVerb, JnObj* pFilter,
                                                  JnVerb* pFilterVerb, int)
{
    JnContainer<JnObj> targets;
    // Positions count from 0 in rank order. A null verb fails in this read, so the verb can be
    // used freely below.
    if (iPos < 0 || !GetTripleTargets(pObj, pVerb, targets, pFilter, pFilterVerb)) return nullptr;
    JnObj* pTarget = nullptr;
    int i = 0;
    for (JnObj* p : targets)
        if (i++ == iPos) pTarget = p;
    if (!pTarget) return nullptr;
    JnObjType* pType = pTarget->pkGetObjType();
    JnObjType* pSourceType = pVerb->pkGetSourceType();
    // The wrapper is chosen by the target's type, newly made, and belongs to the caller. A type
    // without a wrapper gives null.
    if (pType == pk_TYPE_Package) return new RyPackage(m_pManager, pTarget);
    if (pType == pk_TYPE_Component) return new RyComponent(m_pManager, pTarget);
    if (pType == pk_TYPE_Interface) return new RyInterface(m_pManager, pTarget);
    if (pType == pk_TYPE_Function) return new RyIntMethod(m_pManager, pTarget);
    if (pType != pk_TYPE_Field) return nullptr;
    // A field has three wrappers, told apart by the relation: first this one verb, then the type
    // the verb starts from, an interface for a property or a function for a parameter.
    if (pVerb == pk_VERB_PkgFieldFld) return new RyComField(m_pManager, pTarget);
    if (pSourceType == pk_TYPE_Interface) return new RyIntProperty(m_pManager, pTarget);
    if (pSourceType == pk_TYPE_Function) return new RyIntMethodParm(m_pManager, pVerb, pTarget);
    return nullptr;
}

RyString RyCMObjectBase::GetCollectionItemString(int iPos, JnObj* pObj, JnVerb* pVerb, JnObj* pFilter,
                                                 JnVerb* pFilterVerb, int)
{
    // Just names and labels have a text to give; for other target types the answer is empty
    // without a read.
    if (!pVerb || (pVerb->pkGetTargetType() != pk_TYPE_Name && pVerb->pkGetTargetType() != pk_TYPE_Label))
        return RyString();
    JnContainer<JnObj> targets;
    if (iPos < 0 || !GetTripleTargets(pObj, pVerb, targets, pFilter, pFilterVerb)) return RyString();
    int i = 0;
    for (JnObj* p : targets)
        if (i++ == iPos) return GetTextPropertyWork(p);
    return RyString();
}

RyString RyCMObjectBase::get_Label(JnObj* pObj) { return LoadText(pObj, LP_LABEL); }

int32_t RyCMObjectBase::put_Label(JnObj* pObj, const RyString& str) { return SaveText(pObj, LP_LABEL, str); }

RyString RyCMObjectBase::get_Narrative(JnObj* pObj)
{
    // Objects without a narrative are answered without loading anything.
    return pObj && pObj->fHasNarrative() ? LoadText(pObj, LP_NARRATIVE) : RyString();
}

int32_t RyCMObjectBase::put_Narrative(JnObj* pObj, const RyString& str) { return SaveText(pObj, LP_NARRATIVE, str); }

RyString RyCMObjectBase::get_Value(JnObj* pObj) { return LoadText(pObj, LP_VALUE); }

int32_t RyCMObjectBase::put_Value(JnObj* pObj, const RyString& str) { return SaveText(pObj, LP_VALUE, str); }

JnObj* RyCMObjectBase::pobjGetPkg()
{
    JnObj* pObj = m_pObj;
    // A scope chain leading back to an object is cut where it does.
    std::vector<JnObj*> seen;
    // Climbs to the outermost scope, or stops earlier at a connector package, which counts as the
    // package although it has a scope.
    while (pObj && pObj->pobjGetScope() && !RyComponentManager::IsEJBConnectorPkg(pObj)) {
        seen.push_back(pObj);
        pObj = pObj->pobjGetScope();
        // With A in B and B in A, the walk from A goes to B and back to A, finds A in the list and
        // returns it.
        for (JnObj* p : seen)
            if (p == pObj) return pObj;
    }
    return pObj;
}

RyPackage* RyCMObjectBase::get_Package()
{
    JnObj* pPackage = pobjGetPkg();
    // A new wrapper that the caller has to delete, as GetPackageHelpFile does through its
    // unique_ptr.
    return pPackage ? new RyPackage(m_pManager, pPackage) : nullptr;
}

RyString RyCMObjectBase::get_PackageName()
{
    JnObj* pPackage = pobjGetPkg();
    return RyString(pPackage ? pPackage->pszGetName() : "");
}

RyString RyCMObjectBase::get_ScopedName()
{
    if (!m_pObj) return RyString();
    JnObj* pScope = m_pObj->pobjGetScope();
    if (!pScope) return RyString(m_pObj->pszGetName());
    RyString str;
    str.Format("%s.%s", pScope->pszGetName(), m_pObj->pszGetName());
    return str;
}

RyString RyCMObjectBase::GetPackageHelpFile()
{
    std::unique_ptr<RyPackage> pPackage(get_Package());
    return pPackage ? pPackage->get_HelpFile() : RyString();
}

RyString RyCMObjectBase::GetVersion(JnObj* pObj, JnVerb* pMajor, JnVerb* pMinor, unsigned long& ulMajor,
                                    unsigned long& ulMinor)
{
    RyString strMajor = GetTextProperty(pObj, pMajor);
    RyString strMinor = GetTextProperty(pObj, pMinor);
    // An absent number reads as 0, so a stored major 2 without a minor gives the text 2.0 and the
    // numbers 2 and 0.
    ulMajor = static_cast<unsigned long>(std::atol(strMajor));
    ulMinor = static_cast<unsigned long>(std::atol(strMinor));
    return strMajor + "." + strMinor;
}

JnQryTrp* RyCMObjectBase::PutVersion(unsigned long ulMajor, unsigned long ulMinor, JnVerb* pMajor, JnVerb* pMinor)
{
    RyString strMajor, strMinor;
    strMajor.Format("%ld", static_cast<long>(ulMajor));
    strMinor.Format("%ld", static_cast<long>(ulMinor));
    // The result tells of the major number alone. A 0 gets no triple by the target rule, so
    // version 0.5 on a new object returns null although the minor was stored; GetVersion still
    // reads 0.5.
    JnQryTrp* pTriple = CreateTriple(strMajor, pMajor);
    CreateTriple(strMinor, pMinor);
    return pTriple;
}

HRESULT RyCMObjectBase::PutCustData(const CUSTDATA& data, JnVerb* pVerb, JnObj* pOwner, JnObj* pSource,
                                    JnVerb* pScopeVerb)
{
    HRESULT hr = S_OK;
    // A null array ends the loop at once, whatever the count says, and gives S_OK.
    for (DWORD i = 0; i < data.cCustData && data.prgCustData; ++i) {
        const CUSTDATAITEM& item = data.prgCustData[i];
        // The item's GUID becomes the name of its value object, so a second item with the same
        // GUID finds that object and replaces its text.
        RyString strKey = RyCOMImport::FormatGUIDAsString(item.guid, kGuidNameForm);
        // Made here rather than by the target rule, which would hang a field's item on it
        // as one of its member values.
        JnObj* pValue = GetObjectA(strKey, pk_TYPE_Value, pOwner, 1, pScopeVerb);
        if (pValue && CreateTriple(pSource, pVerb, pValue)) {
            VARIANT text;
            // Needed before the conversion, which clears its destination first and would otherwise
            // work on random contents.
            VariantInit(&text);
            hr = VariantChangeType(&text, &item.varValue, 0, VT_BSTR);
            // A value that has no text form keeps its object and triple but gets no text; its
            // error then ends the loop below, and items stored before it remain.
            if (hr != DISP_E_OVERFLOW && hr != DISP_E_TYPEMISMATCH && text.vt == VT_BSTR && text.bstrVal)
                put_Value(pValue, RyString(RyCp1252FromOle(text.bstrVal)));
            // Frees the string made by the conversion, on the failing path too, since it runs
            // before the loop is left.
            VariantClear(&text);
        }
        if (FAILED(hr)) break;
    }
    return hr;
}

RyString RyCMObjectBase::GetCustData(JnObj* pOwner, JnVerb* pVerb, const GUID& guid)
{
    // The same form of the GUID as in PutCustData, or the names would not match. A missing item
    // and one without a text both give an empty string.
    RyString strKey = RyCOMImport::FormatGUIDAsString(guid, kGuidNameForm);
    TripleRead read(pOwner, pVerb, false);
    for (JnQryTrp* t : read.Triples()) {
        JnObj* pTarget = pobjTarget(t);
        if (pTarget && RyStrCmpI(pTarget->pszGetName(), strKey) == 0) return get_Value(pTarget);
    }
    return RyString();
}
