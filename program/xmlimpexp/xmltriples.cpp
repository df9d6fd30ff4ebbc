// The XML import of triples: the preparation reads the Triple elements that each fragment's
// one parse kept into triple entries with their verbs; the import makes each triple again in
// the order of the file, finds its target in the file or the model, deals with a triple that
// exists by the object's duplicate mode, and goes on with the triples whose source is that
// triple. An object's triples that are its own as they stand are taken at once.
#include "program/xmlimpexp/xmlimpexp.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnchangedtrp.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/xml.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
// Holds the address of the global verb pointer and not its value, so the verb is read when a name
// is looked up, not when the table is initialised.
struct VerbName {
    const char* pszName;
    JnVerb** ppVerb;
};

#define RY_VERB_NAME(name) {#name, &pk_VERB_##name},
const VerbName kVerbNames[] = {
#include "program/xmlimpexp/xmlverbnames.inc"
};
#undef RY_VERB_NAME

// The form in which messages name an object or a target: type "Panel" and name "MAIN" give "Panel:
// MAIN". A null part counts as empty.
std::string Key(const char* pszType, const char* pszName)
{
    return std::string(pszType ? pszType : "") + ": " + (pszName ? pszName : "");
}

std::string TripleName(JnTriple* pTriple)
{
    // A null triple, or one for which no name comes back, gives an empty string, so that the
    // callers can put the result straight into a message.
    char szName[1024];
    const char* psz = pTriple ? pTriple->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName) : nullptr;
    return psz ? psz : "";
}

// The attributes of a Triple that its preparation reads, each with whether a missing one is
// reported.
constexpr std::pair<const char*, bool> kRawTripleAttributes[] = {
    {"Name", true},      {"TargetType", true}, {"TargetName", true}, {"ID", false},
    {"TargetID", false}, {"VerbID", false},    {"Verb", true},
};

// An entry has either an owner object or an owner triple, as PrepareTriples sets it. Climbing the
// owner triples ends at the object whose duplicate mode governs the whole chain below it.
XMLObjectEntry* RootEntry(XMLTripleEntry* pEntry)
{
    while (pEntry && !pEntry->pOwnerObject) pEntry = pEntry->pOwnerTriple;
    return pEntry ? pEntry->pOwnerObject : nullptr;
}
} // namespace

JnVerb* pkJnVerbByName(const char* pszName)
{
    if (!pszName || !*pszName) return nullptr;
    // The search ignores case and takes the first match. A null or empty name gives null, as does
    // a name not in the table.
    for (const VerbName& v : kVerbNames)
        if (RyStrCmpI(v.pszName, pszName) == 0) return *v.ppVerb;
    return nullptr;
}

// ---- preparation ----

bool XMLRawTriple::fGet(const char* pszName, std::string& strValue) const
{
    // Attribute names are compared with regard to case. When the attribute is absent, strValue is
    // left as it was, and the caller has to clear it.
    for (const auto& [pszHas, strHas] : attributes) {
        if (std::strcmp(pszHas, pszName) != 0) continue;
        strValue = strHas;
        return true;
    }
    return false;
}

// Works through the nesting by calling itself: each Triple may hold its own Triples element, whose
// contents go into that triple's nested list. A null element or one without Triples adds nothing.
void XMLImpExp::ReadRawTriples(RyXmlElement element, std::vector<XMLRawTriple>& raw)
{
    RyXmlElement triples;
    // The loop ends at the first Triples child, so a second one under the same element is not
    // read.
    for (RyXmlElement child = element ? element.FirstChild() : RyXmlElement(); child && !triples;
         child = child.NextSibling())
        if (fIsElement(child, "Triples", 0)) triples = child;
    for (RyXmlElement child = triples ? triples.FirstChild() : RyXmlElement(); child; child = child.NextSibling()) {
        if (!fIsElement(child, "Triple", 0)) continue;
        // The reference stays valid during the recursive call below, since that call grows
        // r.nested and not the vector that holds r.
        XMLRawTriple& r = raw.emplace_back();
        r.attributes.reserve(std::size(kRawTripleAttributes));
        bool fMissing = false;
        for (const auto& [pszName, fReported] : kRawTripleAttributes) {
            std::string strValue;
            bool fFound = false;
            try {
                fFound = child.GetAttribute(pszName, strValue);
            } catch (const RyXmlError&) {
                // An attribute that cannot be read is treated like a missing one, so one bad value
                // does not end the reading of the rest.
                fFound = false;
            }
            if (fFound)
                r.attributes.emplace_back(pszName, std::move(strValue));
            else
                fMissing = fMissing || fReported;
        }
        // The element's text is kept only when an attribute whose absence gets reported is
        // missing, because that message is its one use. The other triples are spared the copy.
        if (fMissing) {
            try {
                r.strXml = child.Xml();
            } catch (const RyXmlError&) {
                r.strXml.clear();
            }
        }
        ReadRawTriples(child, r.nested);
    }
}

void XMLImpExp::PrepareAllTriples()
{
    // This step fills the middle third of the bar. With 4 objects the total is 1200 and the count
    // starts at 400; after the first object 500 * 100 / 1200 gives 41, after the last 800 * 100 /
    // 1200 gives 66. The 64-bit type keeps the products from overflowing.
    const int64_t lTotal = int64_t(m_objects.iCount()) * 3 * 100;
    int64_t lDone = int64_t(m_objects.iCount()) * 100;
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
        if (fIsCancelled()) return;
        XMLObjectEntry* pEntry = walk.pkCurrent();
        PrepareTriples(pEntry, nullptr, pEntry->rawTriples);
        // Swapping with a temporary frees the vector's memory at once; clear() would keep its
        // capacity for the rest of the import.
        std::vector<XMLRawTriple>().swap(pEntry->rawTriples);
        lDone += 100;
        if (m_pProgress && lTotal > 0) m_pProgress->fSetPos(static_cast<int>(lDone * 100 / lTotal));
    }
}

// One of the two owners is given and the other is null: the object for its direct triples, the
// triple entry for nested ones. A failed entry is kept in its owner's list with its state, so the
// list still mirrors the file.
void XMLImpExp::PrepareTriples(XMLObjectEntry* pObjEntry, XMLTripleEntry* pTripleEntry,
                               const std::vector<XMLRawTriple>& raw)
{
    if (raw.empty()) return;
    const char* pszEmpty = pszPooledName("");
    // The text that each triple's Name must begin with: the object's name, or for a nested triple
    // the full name of the triple that owns it.
    const std::string strSource =
        pObjEntry ? std::string(pObjEntry->pszName ? pObjEntry->pszName : "") : pTripleEntry->GetName();
    for (const XMLRawTriple& r : raw) {
        if (fIsCancelled()) break;
        // As an attribute of the element is read: unescaped, a missing one reported with the
        // element's text.
        auto get = [&](const char* pszName, std::string& strValue, int fReport) {
            if (r.fGet(pszName, strValue)) {
                strValue = UnescapeValue(strValue);
                return 1;
            }
            strValue.clear();
            if (fReport) ErrorLog(kMsgXmlAttributeNotFound, pszName, r.strXml.c_str());
            return 0;
        };
        auto* p = new XMLTripleEntry;
        // All text fields start as the pooled empty string, so an entry that fails early still has
        // no null pointer in them.
        p->pszSourcePart = p->pszVerbPart = p->pszTargetPart = p->pszVerb = p->pszVerbId = p->pszId = p->pszTargetType =
            p->pszTargetName = p->pszTargetId = pszEmpty;
        p->iState = XML_ENTRY_PENDING;
        ++m_iTriplesCollected;
        if (pObjEntry) {
            p->pOwnerObject = pObjEntry;
            // The library mark passes from the object down through all nesting levels, so
            // ImportTriple can test it on the entry itself.
            p->fLibrarySource = pObjEntry->fLibrary;
            pObjEntry->triples.AddTail(p);
        } else {
            p->pOwnerTriple = pTripleEntry;
            p->fLibrarySource = pTripleEntry->fLibrarySource;
            pTripleEntry->nested.AddTail(p);
        }
        std::string strName, strTargetType, strTargetName, strValue;
        int fNested = 1;
        // The || stops at the first missing attribute, so one triple reports at most one of these
        // three.
        if (!get("Name", strName, 1) || !get("TargetType", strTargetType, 1) || !get("TargetName", strTargetName, 1)) {
            p->iState = XML_ENTRY_FAILED;
        } else {
            if (get("ID", strValue, 0)) p->pszId = pszPooledName(strValue.c_str());
            // The comparison ignores case. The length is tested first, as a name shorter than the
            // source cannot begin with it.
            if (strName.size() < strSource.size() ||
                RyStrNCmpI(strName.c_str(), strSource.c_str(), static_cast<int>(strSource.size())) != 0) {
                ErrorLog(kMsgXmlTripleBadSource, strName.c_str(), strSource.c_str());
                p->iState = XML_ENTRY_FAILED;
                // The names of nested triples build on this triple's name, so they are not
                // prepared when it does not fit its source. The other failures still let them be
                // prepared.
                fNested = 0;
            } else {
                p->pszSourcePart = pszPooledName(strSource.c_str());
                // With source "MAIN" and Name "MAIN/contains/FIELD" the rest is "/contains/FIELD".
                // The slashes are at 0 and 9, so the verb part is "/contains/" with both slashes
                // and the target part is "FIELD". A rest without a second slash, or with nothing
                // after it, goes whole into the verb part.
                const std::string strRest = strName.substr(strSource.size());
                const size_t i1 = strRest.find('/');
                const size_t i2 =
                    i1 != std::string::npos && i1 + 1 < strRest.size() ? strRest.find('/', i1 + 1) : std::string::npos;
                if (i2 != std::string::npos && i2 + 1 < strRest.size()) {
                    p->pszVerbPart = pszPooledName(strRest.substr(0, i2 + 1).c_str());
                    p->pszTargetPart = pszPooledName(strRest.substr(i2 + 1).c_str());
                } else {
                    p->pszVerbPart = pszPooledName(strRest.c_str());
                }
                p->pszTargetName = pszPooledName(strTargetName.c_str());
                p->strTargetName = strTargetName;
                p->pszTargetType = pszPooledName(strTargetType.c_str());
                if (get("TargetID", strValue, 0)) p->pszTargetId = pszPooledName(strValue.c_str());
                p->pTargetType = pkJnTypeByName(strTargetType.c_str());
                if (!p->pTargetType) {
                    ErrorLog(kMsgXmlUnknownType, strTargetType.c_str());
                    p->iState = XML_ENTRY_FAILED;
                } else {
                    std::string strVerbId;
                    const int fVerbId = get("VerbID", strVerbId, 0);
                    JnMetaData* pMeta = JnAppMetaData();
                    if (fVerbId) {
                        p->pszVerbId = pszPooledName(strVerbId.c_str());
                        // An id that is no number reads as 0 and is not looked up, which leaves
                        // the verb to be found by name.
                        const long lId = std::strtol(strVerbId.c_str(), nullptr, 10);
                        if (lId != 0 && pMeta) p->pVerb = pMeta->Verbs().Find(static_cast<LONG>(lId));
                    }
                    // The name is read only when the id found no verb, so a VerbID that resolves
                    // wins over whatever Verb says.
                    if (!p->pVerb) {
                        std::string strVerb;
                        if (!get("Verb", strVerb, 1)) {
                            // The missing Verb has been reported by get already; this adds the id
                            // that was given but matched no verb.
                            if (fVerbId) ErrorLog(kMsgXmlVerbNotFound, strVerbId.c_str());
                            p->iState = XML_ENTRY_FAILED;
                        } else {
                            p->pszVerb = pszPooledName(strVerb.c_str());
                            p->pVerb = pkJnVerbByName(strVerb.c_str());
                            if (!p->pVerb) {
                                ErrorLog(kMsgXmlVerbNotFound, strVerb.c_str());
                                p->iState = XML_ENTRY_FAILED;
                            }
                        }
                    }
                }
            }
        }
        if (fNested) PrepareTriples(nullptr, p, r.nested);
    }
}

// ---- the import ----

void XMLImpExp::ImportAllTriples()
{
    // Objects have to be imported before this runs, since their triples hang on pObj. The triples
    // of an object that is not done are not started from here.
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
        if (fIsCancelled()) return;
        if (walk.pkCurrent()->iState == XML_ENTRY_DONE) ImportTriplesOf(walk.pkCurrent(), nullptr);
    }
}

void XMLImpExp::ImportTriplesOf(XMLObjectEntry* pObjEntry, XMLTripleEntry* pTripleEntry)
{
    JnNodeList<XMLTripleEntry>& list = pObjEntry ? pObjEntry->triples : pTripleEntry->nested;
    // Status text is for an object with triples only. Nested calls push nothing, so the single
    // fPushStatus("") at the end removes exactly the line added here.
    const int fStatus = pObjEntry && !list.fIsEmpty();
    if (fStatus) {
        const std::string strKey = Key(pObjEntry->pszType, pObjEntry->pszName);
        ErrorLog(kMsgXmlImportingTriples, strKey.c_str());
        fPushStatus(XmlFormat(RyResText(kMsgXmlImportingTriples), strKey.c_str()).c_str());
    }
    // A triple is an object too, so for nested triples the triple just taken or made serves as the
    // source. Its entry must have pTriple set before this is called.
    JnObj* pSource = pObjEntry ? pObjEntry->pObj : pTripleEntry->pTriple;
    XMLObjectEntry* pRoot = pObjEntry ? pObjEntry : RootEntry(pTripleEntry);
    // A file read back into the model it came from, or made: the object's triples are found
    // whole, without resolving and querying each again.
    if (pObjEntry && !list.fIsEmpty() && !pObjEntry->fLibrary &&
        (pObjEntry->iDuplicateMode == 2 || pObjEntry->iDuplicateMode == 3) && fAsTheyStand(list, pSource)) {
        TakeAsTheyStand(list, pSource);
        ++m_iObjectsAsTheyStood;
    } else {
        for (JnNodeList<XMLTripleEntry>::Walker walk(list); walk.fNext();) {
            // Leaves the loop instead of returning, so that the status line pushed above is still
            // removed.
            if (fIsCancelled()) break;
            ImportTriple(walk.pkCurrent(), pSource, pRoot);
        }
    }
    if (fStatus) {
        fPushStatus("");
        m_iTriplesProcessed += pObjEntry->iCountTriples();
    }
}

// Walks the object's visible triples and the file's entries side by side and changes nothing in
// either. The first difference in order, verb, target or nested triples gives false, and
// ImportTriplesOf then imports the entries one by one.
bool XMLImpExp::fAsTheyStand(const JnNodeList<XMLTripleEntry>& list, JnObj* pSource)
{
    // What a query of each verb looks for: the verb and the target, or the verb alone when it
    // takes one target. Two triples of one key would make the query's choice a question.
    std::vector<std::pair<JnVerb*, JnObj*>> keys;
    std::vector<XMLObjectEntry*> found;
    const XMLTripleEntry* pEntry = list.pkHead();
    for (JnTriple* pTriple = pSource->pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        if (!pTriple->fIsVisible(0, nullptr)) continue;
        // A missing entry here means the model has more visible triples than the file. Verbs with
        // a qualifier and triples that point to a triple need the fuller search in ImportTriple,
        // so they give false as well.
        if (!pEntry || pEntry->iState != XML_ENTRY_PENDING || !pEntry->pVerb || pEntry->pVerb->Qualifier() ||
            pEntry->pTargetType == pk_TYPE_Triple || pEntry->fLibrarySource)
            return false;
        JnVerb* pVerb = pTriple->pkGetVerb();
        if (pVerb != pEntry->pVerb || !pTriple->JnObjRecord::fIsStored() || !pTriple->AtCurrentConfig()) return false;
        // The target as the reference resolves it when the file's entry of it was imported;
        // a target found only in the model, or not at all, takes the whole way and its messages.
        if (iFindEntries(pEntry->strTargetName.c_str(), pEntry->pTargetType, nullptr, pEntry->pszTargetId, found) !=
                1 ||
            found.front()->iState != XML_ENTRY_DONE || found.front()->pObj != pTriple->pobjGetTarget())
            return false;
        // Nested triples have to match too. When neither side has any, the call returns true.
        if (!fAsTheyStand(pEntry->nested, pTriple)) return false;
        // For a verb that takes one target the key leaves the target out, so two such triples
        // count as duplicates even when their targets differ.
        keys.emplace_back(pVerb, pVerb->TagOne() ? nullptr : pTriple->pobjGetTarget());
        pEntry = pEntry->m_pNext;
    }
    // Entries left over mean the file has triples that the object lacks.
    if (pEntry) return false;
    std::sort(keys.begin(), keys.end());
    // Sorting puts equal keys next to each other, so one pass finds a duplicate. An empty list has
    // none and gives true.
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

// Relies on fAsTheyStand having just returned true for the same list and source. It pairs by
// position alone and must skip invisible triples in the same way, or entries would be tied to the
// wrong triples.
void XMLImpExp::TakeAsTheyStand(JnNodeList<XMLTripleEntry>& list, JnObj* pSource)
{
    XMLTripleEntry* pEntry = list.pkHead();
    for (JnTriple* pTriple = pSource->pkGetTriples(); pTriple && pEntry; pTriple = pTriple->pkNext()) {
        if (!pTriple->fIsVisible(0, nullptr)) continue;
        pEntry->pTriple = pTriple;
        pEntry->iState = XML_ENTRY_DONE;
        // Logged before the nested triples are taken, the same message and order as when
        // ImportTriple finds an existing triple.
        ErrorLog(kMsgXmlTripleExisting, pEntry->GetName().c_str(), TripleName(pTriple).c_str());
        TakeAsTheyStand(pEntry->nested, pTriple);
        pEntry = pEntry->m_pNext;
    }
}

void XMLImpExp::ImportTriple(XMLTripleEntry* pEntry, JnObj* pSource, XMLObjectEntry* pObjEntry)
{
    if (!pEntry || pEntry->iState != XML_ENTRY_PENDING) return;
    // Set before any target is resolved, because a target that is itself a triple can lead back
    // here. The second visit then finds an entry that is not pending and returns, and the chain
    // loop fails on its missing pTriple instead of recursing without end.
    pEntry->iState = XML_ENTRY_IN_PROGRESS;
    if (!pSource || !pObjEntry || !pEntry->pVerb) throw std::logic_error("a triple entry is imported without its ends");
    JnVerb* pVerb = pEntry->pVerb;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const std::string strName = pEntry->GetName();
    const std::string strTarget = Key(pEntry->pszTargetType, pEntry->strTargetName.c_str());
    // Sets the entry to failed after the message. kMsgXmlTripleNotImported takes the triple's name
    // alone and the other messages take a second name as well, hence the two calls.
    auto fail = [&](int iMsg, const std::string& strOther) {
        if (iMsg == kMsgXmlTripleNotImported)
            ErrorLog(iMsg, strName.c_str());
        else
            ErrorLog(iMsg, strName.c_str(), strOther.c_str());
        pEntry->iState = XML_ENTRY_FAILED;
    };
    // The qualifier object the file gives the triple, through a nested triple of the verb's
    // qualifier verb.
    JnVerb* pQualifierVerb = pVerb->Qualifier();
    JnObj* pQualifier = nullptr;
    // The qualifier serves to tell existing triples of one verb and target apart. Mode 0 does not
    // compare with existing triples, so the search is left out there.
    if (pQualifierVerb && pObjEntry->iDuplicateMode != 0) {
        for (XMLTripleEntry* p = pEntry->nested.pkHead(); p; p = p->m_pNext) {
            if (p->pVerb != pQualifierVerb) continue;
            std::vector<XMLObjectEntry*> found;
            // The objects of the file are asked first and the general resolution only when none
            // matches. The first nested triple with the qualifier verb decides, and later ones are
            // not looked at.
            if (iFindEntries(p->strTargetName.c_str(), p->pszTargetType, p->pszTargetId, found))
                pQualifier = found.front()->pObj;
            else
                pQualifier = pkResolveReference(p->strTargetName.c_str(), p->pszTargetType, p->pszTargetId);
            break;
        }
    }
    JnObj* pTarget = nullptr;
    if (pEntry->pTargetType == pk_TYPE_Triple) {
        XMLObjectEntry* pTargetEntry = nullptr;
        std::vector<XMLTripleEntry*> chain;
        // A result of 2 is an ambiguous path and 0 means that the file has no such triple, which
        // leads to the search in the model. Otherwise chain holds the links from the object entry
        // down to the wanted triple.
        const int iFound = iFindTriplePath(pEntry->pszTargetName, pEntry->pszTargetId, pTargetEntry, chain);
        if (iFound == 2) return fail(kMsgXmlTripleTargetAmbiguous, strTarget);
        if (iFound == 0) {
            // The triples are loaded before the scan, which goes through the type's objects. The
            // first stored triple whose full name matches without regard to case becomes the
            // target.
            JNPostLoadTriples(pk_TYPE_Triple);
            for (JnObj* pObj : pk_TYPE_Triple->Objects().Elements()) {
                if (!pObj->fIsStored()) continue;
                RyString strTripleName;
                static_cast<JnTriple*>(pObj)->GetTripleName(strTripleName);
                if (RyStrCmpI(strTripleName.c_str(), pEntry->pszTargetName) == 0) {
                    pTarget = pObj;
                    break;
                }
            }
            if (!pTarget) return fail(kMsgXmlTripleTargetNotFound, strTarget);
        } else {
            if (!pTargetEntry || pTargetEntry->iState == XML_ENTRY_FAILED || !pTargetEntry->pObj)
                return fail(kMsgXmlTripleTargetNotImported, strTarget);
            JnObj* pPrevious = pTargetEntry->pObj;
            // Each link's triple is the source of the next. For object A with triple T1 and T2
            // nested in it, T1 is imported from A, then T2 from T1, and T2 becomes the target. A
            // link made early this way is no longer pending, so the regular walk passes over it.
            for (XMLTripleEntry* pLink : chain) {
                if (fIsCancelled()) {
                    pEntry->iState = XML_ENTRY_FAILED;
                    return;
                }
                // The target's object entry is passed as the root, so its duplicate mode applies
                // to the link and not that of the object being imported now.
                if (pLink->iState == XML_ENTRY_PENDING) ImportTriple(pLink, pPrevious, pTargetEntry);
                if (pLink->iState == XML_ENTRY_FAILED || !pLink->pTriple)
                    return fail(kMsgXmlTripleTargetNotImported,
                                Key(pk_TYPE_Triple->pszGetSimpleName(), pLink->GetName().c_str()));
                pPrevious = pLink->pTriple;
            }
            pTarget = pPrevious;
        }
    } else {
        pTarget = pkResolveReference(pEntry->strTargetName.c_str(), pEntry->pszTargetType, pEntry->pszTargetId);
        if (!pTarget) return fail(kMsgXmlTripleTargetNotImported, strTarget);
    }
    auto take = [&](JnTriple* pTriple, int fReport) {
        // The triple and the state are stored before the nested triples are imported, since
        // ImportTriplesOf reads pTriple as their source.
        pEntry->pTriple = pTriple;
        pEntry->iState = XML_ENTRY_DONE;
        if (fReport) ErrorLog(kMsgXmlTripleExisting, strName.c_str(), TripleName(pTriple).c_str());
        ImportTriplesOf(nullptr, pEntry);
    };
    // The entry ends in this branch whether or not a triple was found: nothing is created, and its
    // nested triples are not gone into.
    if (pEntry->fLibrarySource) {
        // A library object's triple is not made: it is found.
        JnContainer<JnTriple> existing;
        if (pMdl) pMdl->QueryTriple(pSource, pVerb, pTarget, nullptr, &existing);
        JnTriple* pFound = nullptr;
        if (pQualifierVerb)
            for (JnTriple* p : existing)
                if (!pFound && p->pobjFindQualifier() == pQualifier) pFound = p;
        // When no existing triple has the wanted qualifier, or the verb has none, the first one
        // found is taken.
        if (!pFound) pFound = existing.PeekHead();
        if (!pFound) {
            ErrorLog(kMsgXmlLibraryObjectNotFound, strName.c_str());
            pEntry->iState = XML_ENTRY_FAILED;
            return;
        }
        pEntry->pTriple = pFound;
        pEntry->iState = XML_ENTRY_DONE;
        return;
    }
    const int iMode = pObjEntry->iDuplicateMode;
    if (iMode != 0 && pMdl) {
        JnContainer<JnTriple> existing;
        // For a verb that takes one target the query leaves the target open, so it also finds a
        // triple that points elsewhere. Mode 3 needs that to redirect it.
        pMdl->QueryTriple(pSource, pVerb, pVerb->TagOne() ? nullptr : pTarget, nullptr, &existing);
        if (pQualifierVerb) {
            for (JnTriple* p : existing) {
                if (p->pobjFindQualifier() != pQualifier || !p->AtCurrentConfig()) continue;
                if (iMode == 2 || iMode == 3) return take(p, 1);
                // The loop goes on after a removal, so every matching triple is removed before the
                // new one is made below.
                if (iMode == 1) p->pkRemoveTriple();
            }
        } else if (JnTriple* p = existing.PeekHead()) {
            if (p->AtCurrentConfig()) {
                if (iMode == 2) return take(p, 1);
                if (iMode == 3) {
                    if (p->pobjGetTarget() == pTarget) return take(p, 1);
                    // Mode 3 keeps the triple but changes its target: if it points to X and the
                    // file says Y, it is changed to Y instead of a second triple being added.
                    JnChangedTriple* pRecord =
                        p->pkChangeTriple(p->pobjGetSource(), p->pkGetVerbAlias(), pTarget, nullptr, 0, 0, 1);
                    if (!pRecord) return fail(kMsgXmlTripleNotImported, std::string());
                    // The result has to be read before the record is deleted. Without a
                    // replacement the changed triple is still p.
                    JnTriple* pChanged = pRecord->pkGetReplacement() ? pRecord->pkGetReplacement() : p;
                    delete pRecord;
                    return take(pChanged, 0);
                }
                if (iMode == 1) p->pkRemoveTriple();
            } else if ((pVerb->JnVarient() && p->surGetVarientSur() == -1) ||
                       (pVerb->JnLanguage() && p->surGetLanguageSur() == -1)) {
                // Here the triple found is not at the current configuration, and its variant or
                // language surrogate is -1. It is removed in modes 1, 2 and 3 alike, and the new
                // triple is then made below.
                p->pkRemoveTriple();
            }
        }
    }
    // The triple is first added after the source's last one and moved into place afterwards.
    // Without a local model nothing is made and the entry fails.
    JnTriple* pNew =
        pMdl ? pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, pSource->pkGetLastTriple(), 1, 1) : nullptr;
    if (!pNew) return fail(kMsgXmlTripleNotImported, std::string());
    // The file's order: after the triple of the nearest entry before that has one, else
    // before that of the nearest after.
    JnTriple* pBefore = nullptr;
    // If A and C of the file's A, B, C already have triples, the new one for B starts behind C and
    // is moved to follow A. Entries whose triple has another source are passed over, as their
    // position says nothing about this list.
    for (XMLTripleEntry* p = pEntry->m_pPrev; p && !pBefore; p = p->m_pPrev)
        if (p->pTriple && p->pTriple != pNew && p->pTriple->pobjGetSource() == pSource) pBefore = p->pTriple;
    if (pBefore) {
        if (pBefore->pkNext() != pNew) pNew->fMoveTriple(pBefore, 1);
    } else {
        JnTriple* pAfter = nullptr;
        // A later entry can already have its triple, for instance when it was imported early as a
        // link on the way to another triple's target.
        for (XMLTripleEntry* p = pEntry->m_pNext; p && !pAfter; p = p->m_pNext)
            if (p->pTriple && p->pTriple != pNew && p->pTriple->pobjGetSource() == pSource) pAfter = p->pTriple;
        if (pAfter && pNew->pkNext() != pAfter) pNew->fMoveTriple(pAfter, 0);
    }
    // Stored before the nested import, which needs this triple as its source; later siblings also
    // use it to find their own place.
    pEntry->pTriple = pNew;
    pEntry->iState = XML_ENTRY_DONE;
    ImportTriplesOf(nullptr, pEntry);
}
