// The XML export: a preparation pass that collects and counts the objects and triples to
// export, and after the count confirmation a writing pass that writes each object as a
// fragment document of its own, kept in memory, and joins the header and the fragments into
// the file. The file is written into the one temporary beside the chosen one and renamed
// over it after its last byte, so that the chosen file is written whole or left as it was.
#include "program/xmlimpexp/xmldialogs.h"
#include "program/xmlimpexp/xmlimpexp.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "winbase/error/errreport.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/xml.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {
// Collate hands its bytes to the file system in pieces of this size and stops at the first piece
// that fails: 10000 bytes go out as 4096, 4096 and 1808.
constexpr size_t kBlock = 4096;

// A name that cannot be formed becomes an empty text here, which will do for a message. Where the
// difference matters, as for an attribute, fName is used instead.
std::string Name(JnObj* pObj, DWORD dwFlags)
{
    char szName[1024];
    const char* psz = pObj ? pObj->pszName(szName, dwFlags, nullptr, sizeof szName) : nullptr;
    return psz ? psz : "";
}

// A name that could be formed: null when the scope chain leads back to the object.
bool fName(JnObj* pObj, DWORD dwFlags, std::string& strName)
{
    char szName[1024];
    const char* psz = pObj ? pObj->pszName(szName, dwFlags, nullptr, sizeof szName) : nullptr;
    strName = psz ? psz : "";
    return psz != nullptr;
}

// A null object and an object without a type both give an empty text, so a missing type does not
// by itself break the chain of attributes in pkWriteObject.
std::string TypeName(JnObj* pObj)
{
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    return pType ? pType->pszGetSimpleName() : "";
}

// ExportModel asks this both when it counts the types and when it collects their objects. The two
// loops have to agree, or the progress total would not fit what is collected.
bool fExcludedType(JnObjType* pType)
{
    return pType == pk_TYPE_HTML || pType == pk_TYPE_WML || pType == pk_TYPE_XML || pType == pk_TYPE_ZEncrypted;
}

// Null counts as failed because pkCollectObject returns null once the user has cancelled, and what
// depends on such an entry must not be treated as exported.
bool fFailedOrExcluded(const XMLObjectEntry* p)
{
    return !p || p->iState == XML_ENTRY_FAILED || p->iState == XML_ENTRY_EXCLUDED;
}

// The position of the last ">" of the bytes, passing over white space after it; npos when
// the bytes do not end in one.
size_t LastClose(const std::string& s, size_t nEnd)
{
    // For "<a/>" followed by a carriage return and a line feed, nEnd is 6, the two line end
    // characters are passed over and the result is 3.
    size_t i = nEnd;
    while (i > 0 && std::strchr(" \t\r\n", s[i - 1])) --i;
    return i > 0 && s[i - 1] == '>' ? i - 1 : std::string::npos;
}
} // namespace

// The list keeps the order of collection, which is also the order of the fragments in the file;
// the map serves the lookups. pObj must not be null. A second call for the same object would add a
// second entry and point the map at it, so an object that may be known already has to be looked up
// first.
XMLObjectEntry* XMLImpExp::pkNewObjectEntry(JnObj* pObj, int iState, int fTraverse)
{
    auto* p = new XMLObjectEntry;
    p->iState = iState;
    p->pObj = pObj;
    p->fTraversed = fTraverse;
    p->fLibrary = pObj->fIsFromLibrary();
    m_objects.AddTail(p);
    m_byObject[pObj] = p;
    return p;
}

// An entry has one owner: the object when pObjEntry is given, otherwise the parent triple, so
// pParent may be null only with an object. The library mark is handed down from the owner, and a
// nested triple therefore knows at any depth whether its root object comes from a library.
XMLTripleEntry* XMLImpExp::pkNewTripleEntry(JnTriple* pTriple, XMLObjectEntry* pObjEntry, XMLTripleEntry* pParent)
{
    auto* p = new XMLTripleEntry;
    p->pTriple = pTriple;
    p->pOwnerObject = pObjEntry;
    p->pOwnerTriple = pObjEntry ? nullptr : pParent;
    if (pObjEntry) {
        pObjEntry->triples.AddTail(p);
        p->fLibrarySource = pObjEntry->fLibrary;
    } else {
        pParent->nested.AddTail(p);
        p->fLibrarySource = pParent->fLibrarySource;
    }
    m_byTriple[pTriple] = p;
    return p;
}

// Used for a triple that is dropped: its nested triples will not be written either, so they are
// counted along with it. A triple with two plain nested ones adds 3.
void XMLImpExp::CountProcessed(XMLTripleEntry* pEntry) { m_iTriplesProcessed += pEntry->iCountWithNested(); }

// ---- the entry operations ----

template <class F> void XMLImpExp::RunExport(F fnCollect)
{
    try {
        // The same steps run twice, told apart by m_fPreparationPass. In the first round fnCollect
        // and ExportTriples fill the lists and counts; in the second WriteObjects and
        // ExportTriples turn them into fragments, and Collate writes the file. A return before
        // Collate renames the temporary leaves the chosen file as it was, and the destructor
        // removes the temporary.
        for (int iPass = 0; iPass < 2; ++iPass) {
            if (!fPrepareExport()) return;
            if (m_fPreparationPass)
                fPushStatus(RyResText(kTxtXmlPreparingExport));
            else
                ShowStatusBar(RyResText(kMsgXmlExportBegun));
            if (m_fPreparationPass) {
                // False means that the collecting was cut short, so the counts are incomplete and
                // must not be offered for confirmation.
                if (!fnCollect()) return;
            } else {
                WriteObjects();
            }
            // Triples follow the objects in both rounds: collecting walks the object list, and
            // writing reopens fragments that pkWriteObject has stored before.
            ExportTriples();
            if (fIsCancelled()) return;
            ExportLargeProperties();
            if (fIsCancelled()) return;
            Collate();
            if (!m_fPreparationPass) return;
            // From here on fPushStatus also moves the progress position, because the collected
            // counts it divides by are now known.
            m_fPreparationPass = 0;
            fPushStatus("");
            if (!m_fBypassConfirmation && !fConfirmCounts()) return;
        }
    } catch (const std::exception&) {
        ErrorLog(kMsgXmlExportFailed);
    }
}

void XMLImpExp::ExportModel()
{
    m_fWholeModel = 1;
    RunExport([this]() {
        JnMetaData* pMeta = JnAppMetaData();
        if (!pMeta) return false;
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
            if (fExcludedType(pType)) continue;
            if (fIsCancelled()) return false;
            // Counting comes first, in a loop of its own, so that the total below is complete
            // before the first object moves the progress.
            m_stats.CountType(pType, 0);
        }
        const int64_t lTotal = int64_t(m_stats.dwCounter(LocalMdlStats::kStored)) +
                               m_stats.dwCounter(LocalMdlStats::kStoredTriples) +
                               m_stats.dwCounter(LocalMdlStats::kPropsWithContent);
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
            // Triples are left to ExportTriples, which reaches them through their owners.
            // Collected here, they would be written as objects as well.
            if (fExcludedType(pType) || pType == pk_TYPE_Triple) continue;
            for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) {
                if (!pObj->fIsStored()) continue;
                // No traversal is asked for, since this loop comes by the stored objects itself.
                // Null means cancelled and ends the collection.
                if (!pkCollectObject(pObj, 0)) return false;
                // The total also holds triples and properties, so the objects alone do not fill
                // the bar: 50 objects of a total of 200 show as 25. The product is formed in 64
                // bits to keep it from overflowing.
                if (lTotal > 0 && m_pProgress)
                    m_pProgress->fSetPos(static_cast<int>(int64_t(m_iObjectsCollected) * 100 / lTotal));
            }
        }
        return true;
    });
}

void XMLImpExp::ExportObject(JnObj* pObj)
{
    m_fWholeModel = 0;
    // A null object or one that is not stored ends the call before a file is asked for.
    if (!pObj || !pObj->fIsStored()) return;
    RunExport([this, pObj]() { return pkCollectObject(pObj, 1) != nullptr; });
}

void XMLImpExp::ExportSelection(Window* pOwner, JnContainer<JnObj>& objects)
{
    if (objects.iGetLength() == 0) return;
    try {
        // The engine holds the state of one export, such as the pass, the entries, the counts and
        // the temporaries, so this call makes its own. Leaving the block destroys it and with it a
        // temporary that was not used up.
        XMLImpExp engine(pOwner);
        if (objects.iGetLength() == 1)
            engine.ExportObject(objects.PeekHead());
        else
            engine.ExportObjects(objects);
    } catch (...) {
        // RunExport already catches what derives from std::exception; this takes whatever else is
        // thrown, so that nothing passes on to the caller of the command.
        ErrorLog(kMsgXmlExportFailed);
    }
}

void XMLImpExp::ExportObjects(JnContainer<JnObj>& objects)
{
    m_fWholeModel = 0;
    // Null objects and those not stored are passed over without a message. The container is
    // captured by reference, which holds because RunExport has finished with the function when it
    // returns.
    RunExport([this, &objects]() {
        for (JnObj* pObj : objects)
            if (pObj && pObj->fIsStored() && !pkCollectObject(pObj, 1)) return false;
        return true;
    });
}

// ---- the steps ----

int XMLImpExp::fPrepareExport()
{
    // In the writing pass the header, the file name and the temporary are still there from the
    // preparation pass, and the user must not be asked twice.
    if (!m_fPreparationPass) return 1;
    try {
        m_pHeader = std::make_unique<RyXmlDocument>();
    } catch (const RyXmlError&) {
        ErrorLog(kMsgXmlNoParser);
        return 0;
    }
    // The dialog comes before the collecting because it also sets the options that steer it, such
    // as the references and the entity traversal. An empty name means that it was dismissed.
    m_strFileName = pszChooseFile(1, m_fWholeModel);
    if (m_strFileName.IsEmpty()) return 0;
    // The chosen file is not touched until the export is complete: what is written goes
    // into a temporary beside it, which also shows that the folder can be written.
    m_strOutTemp = MakeTemporary();
    if (m_strOutTemp.empty()) {
        ErrorLog(kMsgFileNotOpened, m_strFileName.c_str());
        return 0;
    }
    ErrorLog(kMsgXmlUsingFile, m_strFileName.c_str());
    // The header has to wait for the dialog, which supplies the comments written into it.
    BuildHeader();
    return 1;
}

void XMLImpExp::BuildHeader()
{
    m_model = m_pHeader->CreateElement("Model");
    m_pHeader->AppendChild(m_model);
    RyXmlElement product = m_pHeader->CreateElement("Product");
    m_model.AppendChild(product);
    fSetAttribute(product, "Product", RyResText(kTxtXmlProductName), 1);
    fSetAttribute(product, "Version", std::to_string(iRyGetVersionNo()), 1);
    fSetAttribute(product, "Release", std::to_string(iRyGetReleaseNo()), 1);
    fSetAttribute(product, "Level", std::to_string(iRyGetLevelNo()), 1);
    fSetAttribute(product, "Build", std::to_string(iRyGetBldNo()), 1);
    if (!m_strComments.IsEmpty()) {
        m_commentsElement = m_pHeader->CreateElement("Comments");
        m_model.AppendChild(m_commentsElement);
        fSetAttribute(m_commentsElement, "Text", m_strComments.c_str(), 1);
    }
    // Libraries must stay the last child of Model: Collate cuts the saved header right after this
    // element and lets the objects follow there.
    m_librariesElement = m_pHeader->CreateElement("Libraries");
    m_model.AppendChild(m_librariesElement);
}

void XMLImpExp::AddLibrary(int iAlias)
{
    // Called for each library object that is written, but a library already registered under its
    // alias is not listed again. The header is turned into bytes only in Collate, after the
    // objects, so an element added here still reaches the file.
    if (m_byAlias.count(iAlias)) return;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    RyXmlElement library = m_pHeader->CreateElement("Library");
    m_librariesElement.AppendChild(library);
    const std::string strName = pMdl ? pMdl->GetModelName(iAlias) : "";
    if (fSetAttribute(library, "Name", strName, 1) &&
        fSetAttribute(library, "GroupModelID", std::to_string(iAlias), 1)) {
        auto* p = new XMLLibraryEntry;
        p->element = library;
        p->iAlias = iAlias;
        p->strName = strName;
        m_libraries.AddTail(p);
        m_byAlias[iAlias] = p;
    }
}

// Serves both passes. While preparing, it sees to it that the object has an entry and follows its
// references; while writing, it passes the entry on to pkWriteObject. An object not known before
// gets an entry in either pass. Null is returned only when the user has cancelled, while a failure
// shows in the state of the entry.
XMLObjectEntry* XMLImpExp::pkCollectObject(JnObj* pObj, int fTraverse)
{
    // Preparing the whole model, ExportModel comes by an object once, so the lookup is spared. A
    // caller that may meet a listed object in that mode has to look first, as pkCheckTripleChain
    // does.
    XMLObjectEntry* pEntry = m_fPreparationPass && m_fWholeModel ? nullptr : pkFindEntry(pObj);
    if (!pEntry) {
        pEntry = pkNewObjectEntry(pObj, XML_ENTRY_PENDING, 0);
        ++m_iObjectsCollected;
    } else {
        // This ends the recursion through references. While preparing, a traversed entry is
        // finished, but one collected without traversal may be gone through again. While writing,
        // an entry that is no longer pending has been started or settled already.
        if (m_fPreparationPass ? pEntry->fTraversed : pEntry->iState != XML_ENTRY_PENDING) return pEntry;
        fTraverse = fTraverse && !pEntry->fTraversed;
    }
    if (fIsCancelled()) return nullptr;
    if (fTraverse && fReferenced()) {
        for (JnObjectChain* pNode = pObj->pkGetScopedChain(); pNode; pNode = pNode->pkGetNext()) {
            JnObj* pScoped = pNode->pkGetObj();
            if (pScoped && pScoped != pObj && pScoped->fIsStored() && !pkCollectObject(pScoped, fTraverse))
                return nullptr;
        }
    }
    // Marked before the ancestors, the qualifier and the scope are followed, so that one of them
    // leading back to this object finds the mark and returns.
    if (fTraverse) pEntry->fTraversed = 1;
    if (fReferenced()) {
        RyQueryStoreClient client;
        JnQrySto* pStore = client.GetQueryStore();
        JnQryObj* pQuery = pStore ? pStore->pkQueryReal(pObj) : nullptr;
        if (pQuery) {
            JnContainer<JnQryObj> ancestors;
            pQuery->iQueryInheritenceObjects(ancestors);
            for (JnQryObj* pAncestor : ancestors) {
                // The query itself is among those passed over, as are virtual ancestors; for the
                // others the real object behind the query object is collected.
                if (!pAncestor || pAncestor == pQuery || pAncestor->fIsVirtual()) continue;
                JnObj* pReal = pAncestor->pobjGetReal();
                if (pReal && pReal != pObj && !pkCollectObject(pReal, 1)) return nullptr;
            }
        }
    }
    // The writing pass leaves here, because pkWriteObject collects the scope and the qualifier
    // itself and also judges whether they succeeded.
    if (!m_fPreparationPass) return pkWriteObject(pEntry);
    if (fReferenced()) {
        if (pObj->fHasQualifierAsName())
            if (JnObj* pQualifier = pObj->pobjGetQualifierAsName(); pQualifier && !pkCollectObject(pQualifier, 1))
                return nullptr;
        if (JnObj* pScope = pObj->pobjGetScope(); pScope && !pkCollectObject(pScope, 1)) return nullptr;
    }
    return pEntry;
}

// Builds the attributes in a document of their own and keeps the bytes in strFragment;
// fObjectTriples adds the triples later. A failure is logged and marked but the entry is still
// returned, so the export goes on without that object. Null means cancelled.
XMLObjectEntry* XMLImpExp::pkWriteObject(XMLObjectEntry* pEntry)
{
    if (pEntry->iState != XML_ENTRY_PENDING) return pEntry;
    if (fIsCancelled()) return nullptr;
    JnObj* pObj = pEntry->pObj;
    PushObjectStatus(pEntry);
    std::unique_ptr<RyXmlDocument> pDoc;
    RyXmlElement element;
    try {
        pDoc = std::make_unique<RyXmlDocument>();
        ++m_iFragmentsMade;
        element = pDoc->CreateElement("Object");
    } catch (const RyXmlError&) {
        // Without a document fOk starts as 0, and the object then takes the ordinary way of a
        // failed one, with its message and its counts.
        pDoc.reset();
    }
    if (pEntry->fLibrary) AddLibrary(pObj->iGetGrpMdlId());
    // The pending state ends before the scope and the qualifier are collected below. If one of
    // them refers back to this object, pkCollectObject returns this entry instead of starting it
    // again.
    pEntry->iState = XML_ENTRY_IN_PROGRESS;
    // Once fOk is 0 the && skips the calls that follow, so an object is written with its
    // attributes complete or fails as a whole.
    int fOk = pDoc != nullptr;
    std::string strName;
    fOk = fOk && fName(pObj, JN_NAME_LIB_MODEL, strName) && fSetAttribute(element, "Name", strName, 1);
    fOk = fOk && fSetAttribute(element, "Type", TypeName(pObj), 1);
    fOk = fOk && fSetAttribute(element, "ID", std::to_string(pObj->surGetSurrogate()), 1);
    JnObj* pQualifier = pObj->fHasQualifierAsName() ? pObj->pobjGetQualifierAsName() : nullptr;
    if (pQualifier) {
        fOk = fOk && fSetAttribute(element, "NamedByType", TypeName(pQualifier), 1);
        fOk = fOk && fName(pQualifier, 0, strName) && fSetAttribute(element, "NamedByName", strName, 1);
        fOk = fOk && fSetAttribute(element, "NamedByID", std::to_string(pQualifier->surGetSurrogate()), 1);
    }
    JnObj* pScope = pObj->pobjGetScope();
    if (pScope) {
        fOk = fOk && fSetAttribute(element, "ScopeType", TypeName(pScope), 1);
        fOk = fOk && fName(pScope, JN_NAME_LIB_MODEL, strName) && fSetAttribute(element, "ScopeName", strName, 1);
        fOk = fOk && fSetAttribute(element, "ScopeID", std::to_string(pScope->surGetSurrogate()), 1);
    }
    if (fOk) {
        try {
            pDoc->AppendChild(element);
        } catch (const RyXmlError&) {
            fOk = 0;
        }
    }
    // Saved before the scope and the qualifier are written, so this document can be released and a
    // long chain of scopes does not hold a document open for each link.
    if (fOk) fOk = fSaveDocument(*pDoc, pEntry->strFragment);
    pDoc.reset();
    if (!fOk) {
        ErrorLog(kMsgXmlObjectNotExported, FullName(pObj).c_str());
        pEntry->iState = XML_ENTRY_FAILED;
    } else if (fReferenced()) {
        // Done for the moment only: a scope or a qualifier that does not get into the file turns
        // this into failed, since the object would refer to something the file lacks.
        pEntry->iState = XML_ENTRY_DONE;
        if (pScope) {
            XMLObjectEntry* pScopeEntry = pkCollectObject(pScope, 0);
            if (!pScopeEntry && fIsCancelled()) return nullptr;
            if (fFailedOrExcluded(pScopeEntry)) {
                ErrorLog(kMsgXmlScopeNotExported, FullName(pObj).c_str(), FullName(pScope).c_str());
                pEntry->iState = XML_ENTRY_FAILED;
            }
        }
        if (pQualifier && pEntry->iState == XML_ENTRY_DONE) {
            XMLObjectEntry* pNamingEntry = pkCollectObject(pQualifier, 0);
            if (!pNamingEntry && fIsCancelled()) return nullptr;
            if (fFailedOrExcluded(pNamingEntry)) {
                ErrorLog(kMsgXmlNamingNotExported, FullName(pObj).c_str(), Name(pQualifier, JN_NAME_LIB_MODEL).c_str());
                pEntry->iState = XML_ENTRY_FAILED;
            }
        }
    } else {
        pEntry->iState = XML_ENTRY_DONE;
    }
    if (!m_fPreparationPass) ObjectDone(pEntry);
    return pEntry;
}

void XMLImpExp::WriteObjects()
{
    // The exception is caught in RunExport, which logs the export as failed.
    if (m_fPreparationPass) throw std::logic_error("objects are written in the writing pass only");
    // An entry further down may have been written already as the scope or the qualifier of an
    // earlier one; pkWriteObject returns at once for it.
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();)
        if (!pkWriteObject(walk.pkCurrent())) return;
}

void XMLImpExp::ExportTriples()
{
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
        if (fIsCancelled()) return;
        XMLObjectEntry* pEntry = walk.pkCurrent();
        // A library object takes part without its triples, unless the check of a target's chain
        // has already collected one of them under it.
        if (pEntry->fLibrary && pEntry->triples.fIsEmpty()) continue;
        if (m_fPreparationPass || !pEntry->triples.fIsEmpty()) fObjectTriples(pEntry, nullptr);
        if (m_fPreparationPass && m_pProgress) {
            const int64_t lTotal = int64_t(m_stats.dwCounter(LocalMdlStats::kStored)) +
                                   m_stats.dwCounter(LocalMdlStats::kStoredTriples) +
                                   m_stats.dwCounter(LocalMdlStats::kPropsWithContent);
            // Without a counted total the position is left alone. The sum is capped so that it
            // cannot pass 100: 250 of a total of 200 counts as 200.
            if (lTotal > 0)
                m_pProgress->fSetPos(static_cast<int>(
                    std::min<int64_t>(m_iTriplesCollected + m_iObjectsCollected, lTotal) * 100 / lTotal));
        }
    }
}

// While preparing, it collects the visible triples of an object or of a triple; pkCollectTriple
// calls it again for the nested ones. While writing, it works for objects only: it reopens the
// stored fragment, has the triples appended and saves it back. One of the two entries must be
// given.
int XMLImpExp::fObjectTriples(XMLObjectEntry* pObjEntry, XMLTripleEntry* pTripleEntry)
{
    if (m_fPreparationPass) {
        JnObj* pOwner = pObjEntry ? pObjEntry->pObj : pTripleEntry->pTriple;
        for (JnTriple* pTriple = pOwner->pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
            if (!pTriple->fIsVisible(0, nullptr)) continue;
            if (fIsCancelled()) return 0;
            pkCollectTriple(pTriple, pObjEntry, pTripleEntry);
        }
        return 1;
    }
    // An object that is not done gets no triples. For a failed one ObjectDone has counted them as
    // processed, so nothing is added to the count here.
    if (!pObjEntry || pObjEntry->iState != XML_ENTRY_DONE) return 1;
    std::unique_ptr<RyXmlDocument> pDoc;
    try {
        pDoc = std::make_unique<RyXmlDocument>();
        ++m_iFragmentsMade;
    } catch (const RyXmlError&) {
        ErrorLog(kMsgXmlTriplesNotLoaded, FullName(pObjEntry->pObj).c_str());
        // The triples count as processed although they are not written, so that the progress can
        // still come to its end.
        m_iTriplesProcessed += pObjEntry->iCountTriples();
        return 0;
    }
    std::string strWhy;
    const int fLoaded =
        fLoadDocument(*pDoc, pObjEntry->strFragment, strWhy) && fIsElement(pDoc->DocumentElement(), "Object", 0);
    if (!fLoaded) {
        ErrorLog(kMsgXmlTriplesNotSaved, FullName(pObjEntry->pObj).c_str());
        pObjEntry->iState = XML_ENTRY_FAILED;
        m_iTriplesProcessed += pObjEntry->iCountTriples();
        return 0;
    }
    pObjEntry->element = pDoc->DocumentElement();
    if (!pObjEntry->triples.fIsEmpty()) {
        fPushStatus(XmlFormat(RyResText(kTxtXmlExportingTriples), FullName(pObjEntry->pObj).c_str()).c_str());
        for (JnNodeList<XMLTripleEntry>::Walker walk(pObjEntry->triples); walk.fNext();)
            if (!pkWriteTriple(walk.pkCurrent(), pObjEntry, nullptr)) break;
        fPushStatus("");
    } else if (RyXmlElement first = pObjEntry->element.FirstChild(); first && fIsElement(first, "Triples", 0)) {
        pObjEntry->element.RemoveChild(first);
    }
    const int fSaved = fSaveDocument(*pDoc, pObjEntry->strFragment);
    // These handles refer to nodes of pDoc, which goes away with this call, so the entry must not
    // keep them.
    pObjEntry->element = RyXmlElement();
    pObjEntry->triplesElement = RyXmlElement();
    if (!fSaved) {
        ErrorLog(kMsgXmlTriplesNotSaved, FullName(pObjEntry->pObj).c_str());
        // An object whose triples could not be saved is left out as a whole, as Collate passes
        // over failed entries.
        pObjEntry->iState = XML_ENTRY_FAILED;
        return 0;
    }
    return 1;
}

// Tells whether a triple used as a target gets into the file with everything it hangs on. It
// follows the sources up to the root object and then checks the links from the root downwards.
// Null means that the chain holds; otherwise the result is the part that failed, for the caller's
// message.
JnObj* XMLImpExp::pkCheckTripleChain(JnTriple* pTarget)
{
    std::vector<JnTriple*> chain;
    JnObj* pRoot = pTarget;
    // A chain of sources that leads back to one of its triples has no root.
    while (pRoot && pRoot->fIsTriple()) {
        chain.push_back(static_cast<JnTriple*>(pRoot));
        if (chain.size() > 4096) return pTarget;
        pRoot = static_cast<JnTriple*>(pRoot)->pobjGetSource();
    }
    if (!pRoot) return pTarget;
    XMLObjectEntry* pRootEntry = pkFindEntry(pRoot);
    if (!pRootEntry) pRootEntry = pkCollectObject(pRoot, 1);
    if (fFailedOrExcluded(pRootEntry)) return pRoot;
    JnTriple* pOuter = chain.back();
    // While preparing, the outermost triple is collected if need be, and its visible nested
    // triples with it. While writing, the links are only looked up.
    XMLTripleEntry* pLink = m_fPreparationPass ? pkCollectTriple(pOuter, pRootEntry, nullptr)
                                               : pkFindTripleEntry(pOuter, pRootEntry, nullptr);
    if (!pLink || pLink->iState == XML_ENTRY_FAILED || pLink->iState == XML_ENTRY_EXCLUDED) return pOuter;
    // The outermost link is done, so the loop starts one before it. If T2 has the source T1 and T1
    // the source O, the chain is T2, T1: T1 was checked under O, and i = 0 now checks T2 under T1.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        pLink = pkFindTripleEntry(chain[i], nullptr, pLink);
        if (!pLink || pLink->iState == XML_ENTRY_FAILED || pLink->iState == XML_ENTRY_EXCLUDED) return chain[i];
    }
    return nullptr;
}

XMLTripleEntry* XMLImpExp::pkCollectTriple(JnTriple* pTriple, XMLObjectEntry* pObjEntry, XMLTripleEntry* pParent)
{
    if (!m_fPreparationPass) throw std::logic_error("triples are collected in the preparation pass only");
    const int fLibrarySource = pObjEntry ? pObjEntry->fLibrary : pParent->fLibrarySource;
    // Looked up where a triple can be reached twice, through its owner and through the chain of a
    // target; a second entry would write and count it twice.
    if (!m_fWholeModel || fLibrarySource)
        if (XMLTripleEntry* pFound = pkFindTripleEntry(pTriple, pObjEntry, pParent)) return pFound;
    XMLTripleEntry* pEntry = pkNewTripleEntry(pTriple, pObjEntry, pParent);
    ++m_iTriplesCollected;
    JnObj* pTarget = pTriple->pobjGetTarget();
    if (pTarget && (!m_fWholeModel || (pTarget->fIsTriple() && pTarget->fIsFromLibrary()))) {
        JnVerb* pVerb = pTriple->pkGetVerb();
        // The user's choice about entities concerns these three verbs, and only on a triple that
        // belongs directly to an object.
        if (pObjEntry && fReferenced() && !pTarget->fIsTriple() &&
            (pVerb == pk_VERB_EntOwnedEnt || pVerb == pk_VERB_EntRefersEnt || pVerb == pk_VERB_EntAssociatedEnt)) {
            XMLObjectEntry* pTargetEntry = pkFindEntry(pTarget);
            int fExclude = pTargetEntry && pTargetEntry->iState == XML_ENTRY_EXCLUDED;
            // A target that has an entry is settled: included or excluded, it is not asked about
            // again.
            if (!pTargetEntry) {
                int fTraverse = m_iEntityTraversal == kTraverseAll;
                if (m_iEntityTraversal == kTraversePrompt) {
                    CCancelXMLDialog* pDialog = m_pProgress ? m_pProgress->pkGetDialog() : nullptr;
                    // The progress dialog makes room for the question and comes back only if it
                    // was visible before.
                    const int fWasShown = pDialog && pDialog->isVisible();
                    if (fWasShown) pDialog->Hide();
                    RyXMLExportEntityTraversalDialog question(FullName(pTarget).c_str());
                    if (fWasShown) pDialog->Show();
                    fTraverse = question.NeedUpdate() && question.iGetAnswer() == 1;
                    // An answer for all targets replaces the prompt setting, so later targets are
                    // decided without a question.
                    if (question.NeedUpdate() && question.iGetApplyToAll() == 1)
                        m_iEntityTraversal = question.iGetAnswer() == 1 ? kTraverseAll : kTraverseNone;
                }
                if (!fTraverse) {
                    // The refusal is kept as an excluded entry. Later triples with the same target
                    // find it and are excluded without asking, and having no fragment it adds
                    // nothing to the file.
                    pkNewObjectEntry(pTarget, XML_ENTRY_EXCLUDED, 0);
                    fExclude = 1;
                }
            }
            if (fExclude) {
                pEntry->iState = XML_ENTRY_EXCLUDED;
                // Taken back so that the confirmation shows what will be written. The return also
                // skips the nested triples, which are thus not collected.
                --m_iTriplesCollected;
                ErrorLog(kMsgXmlEntityTargetNotExported, FullName(pTriple).c_str());
                return pEntry;
            }
        }
        if (!pTarget->fIsTriple() && fReferenced() && !pkFindEntry(pTarget)) {
            XMLObjectEntry* pTargetEntry = pkCollectObject(pTarget, 1);
            if (fFailedOrExcluded(pTargetEntry)) {
                ErrorLog(kMsgXmlTripleTargetNotExported, FullName(pTriple).c_str(), FullName(pTarget).c_str());
                pEntry->iState = XML_ENTRY_FAILED;
                --m_iTriplesCollected;
                return pEntry;
            }
        } else if (pTarget->fIsTriple() && (m_fWholeModel || fReferenced())) {
            // A target that is itself a triple can be written only if its whole chain of sources
            // is, so the chain is collected and checked here.
            if (JnObj* pFailed = pkCheckTripleChain(static_cast<JnTriple*>(pTarget))) {
                ErrorLog(kMsgXmlTripleTargetNotExported, FullName(pTriple).c_str(), FullName(pFailed).c_str());
                pEntry->iState = XML_ENTRY_FAILED;
                --m_iTriplesCollected;
                return pEntry;
            }
        }
    }
    // Nested triples come last, once this triple is known to stay.
    fObjectTriples(nullptr, pEntry);
    return pEntry;
}

XMLTripleEntry* XMLImpExp::pkWriteTriple(XMLTripleEntry* pEntry, XMLObjectEntry* pObjEntry, XMLTripleEntry* pParent)
{
    if (m_fPreparationPass) throw std::logic_error("triples are written in the writing pass only");
    // The element of the owner must be open: fObjectTriples sets it for an object, and this method
    // sets it for a triple before going down to the nested ones.
    RyXmlElement parentElement = pObjEntry ? pObjEntry->element : pParent->element;
    RyXmlElement& rTriples = pObjEntry ? pObjEntry->triplesElement : pParent->triplesElement;
    // rTriples refers to the field in the owner's entry, so the element made for the first triple
    // is found by its siblings.
    if (!rTriples && parentElement) {
        try {
            rTriples = parentElement.AppendNewChild("Triples");
        } catch (const RyXmlError&) {
            rTriples = RyXmlElement();
        }
    }
    // Triples failed or excluded while preparing stop here. They were taken out of the collected
    // count, so they are not counted as processed either.
    if (pEntry->iState != XML_ENTRY_PENDING) return pEntry;
    pEntry->iState = XML_ENTRY_IN_PROGRESS;
    JnTriple* pTriple = pEntry->pTriple;
    JnObj* pTarget = pTriple->pobjGetTarget();
    // Checked again because a target that was fine while preparing may have failed when it was
    // written. One that has no entry yet is collected and written now.
    if (pTarget && (m_fWholeModel || fReferenced())) {
        JnObj* pFailed = nullptr;
        if (!pTarget->fIsTriple()) {
            XMLObjectEntry* pTargetEntry = pkFindEntry(pTarget);
            if (!pTargetEntry) pTargetEntry = pkCollectObject(pTarget, 1);
            if (fFailedOrExcluded(pTargetEntry)) pFailed = pTarget;
        } else {
            pFailed = pkCheckTripleChain(static_cast<JnTriple*>(pTarget));
        }
        if (pFailed) {
            ErrorLog(kMsgXmlTripleTargetNotExported, FullName(pTriple).c_str(), FullName(pFailed).c_str());
            pEntry->iState = XML_ENTRY_FAILED;
            CountProcessed(pEntry);
            return fIsCancelled() ? nullptr : pEntry;
        }
    }
    int fOk = 0;
    if (rTriples) {
        try {
            pEntry->element = rTriples.AppendNewChild("Triple");
            fOk = 1;
        } catch (const RyXmlError&) {
            pEntry->element = RyXmlElement();
        }
    }
    JnVerb* pVerb = pTriple->pkGetVerb();
    std::string strName;
    fOk = fOk && fName(pTriple, JN_NAME_LIB_MODEL, strName) && fSetAttribute(pEntry->element, "Name", strName, 1);
    fOk = fOk && fSetAttribute(pEntry->element, "ID", std::to_string(pTriple->surGetSurrogate()), 1);
    fOk = fOk && pVerb && fSetAttribute(pEntry->element, "VerbID", std::to_string(pVerb->iGetId()), 1);
    fOk = fOk && fSetAttribute(pEntry->element, "Verb", pVerb->pszGetName(), 1);
    fOk = fOk && pTarget && fName(pTarget, JN_NAME_LIB_MODEL, strName) &&
          fSetAttribute(pEntry->element, "TargetName", strName, 1);
    fOk = fOk && fSetAttribute(pEntry->element, "TargetType", TypeName(pTarget), 1);
    fOk = fOk && fSetAttribute(pEntry->element, "TargetID", std::to_string(pTarget->surGetSurrogate()), 1);
    if (fOk) {
        pEntry->iState = XML_ENTRY_DONE;
        // Counts this triple alone, as the nested ones count themselves in their own calls. The
        // failing ways use CountProcessed instead, because no such calls follow there.
        ++m_iTriplesProcessed;
        for (JnNodeList<XMLTripleEntry>::Walker walk(pEntry->nested); walk.fNext();)
            if (!pkWriteTriple(walk.pkCurrent(), nullptr, pEntry)) break;
    } else {
        ErrorLog(kMsgXmlTripleNotExported, FullName(pTriple).c_str());
        pEntry->iState = XML_ENTRY_FAILED;
        // A triple half written would not read back: it leaves the file.
        if (pEntry->element && rTriples) rTriples.RemoveChild(pEntry->element);
        CountProcessed(pEntry);
    }
    // Cleared after the nested triples, which needed both handles to find their place.
    pEntry->element = RyXmlElement();
    pEntry->triplesElement = RyXmlElement();
    return fIsCancelled() ? nullptr : pEntry;
}

void XMLImpExp::Collate()
{
    // The preparation pass has no fragments to join.
    if (m_fPreparationPass) return;
    int fFailed = 0;
    std::FILE* pOut = nullptr;
    std::string strHeader;
    if (!fSaveDocument(*m_pHeader, strHeader)) {
        ErrorLog(kMsgXmlNotSaved, m_strFileName.c_str());
        fFailed = 1;
    }
    // Opened anew by name, since MakeTemporary closed the file after creating it.
    if (!fFailed) pOut = m_pFs->Open(m_strOutTemp.c_str(), "wb");
    if (!fFailed && !pOut) {
        ErrorLog(kMsgXmlNotSaved, m_strFileName.c_str());
        fFailed = 1;
    }
    auto fWrite = [&](const char* p, size_t n) {
        // After a failure the loop does not start, so the later calls need no check of their own
        // and the file is given up at the end.
        for (size_t i = 0; i < n && !fFailed; i += kBlock)
            if (!m_pFs->Write(pOut, p + i, std::min(kBlock, n - i))) fFailed = 1;
    };
    if (pOut) {
        fPushStatus(RyResText(kTxtXmlCollating));
        if (m_pProgress) m_pProgress->fSetPos(1);
        // The header up to its Libraries element: the end tag of Model is left out.
        const size_t iModelEnd = LastClose(strHeader, strHeader.size());
        // In a header ending in "<Libraries/></Model>" the last ">" belongs to Model and the one
        // before it closes Libraries. The bytes up to and including that one are kept.
        const size_t iCut = iModelEnd == std::string::npos ? iModelEnd : strHeader.rfind('>', iModelEnd - 1);
        if (iModelEnd == std::string::npos || iCut == std::string::npos || iModelEnd == 0)
            fFailed = 1;
        else
            fWrite(strHeader.data(), iCut + 1);
        // The length has to fit the text, 9 characters here and 10 + 8 = 18 for the two end tags
        // below.
        fWrite("<Objects>", 9);
        int iDone = 0;
        for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext() && !fFailed;) {
            XMLObjectEntry* pEntry = walk.pkCurrent();
            ++iDone;
            // A failed entry may still hold a fragment, for instance when its scope failed after
            // it was saved, so the state decides and not the bytes.
            if (pEntry->iState == XML_ENTRY_FAILED) continue;
            // Cancelling is possible up to the last fragment; the chosen file has not been touched
            // by then.
            if (fIsCancelled()) {
                m_pFs->Close(pOut);
                m_pFs->Remove(m_strOutTemp.c_str());
                return;
            }
            std::string& strFragment = pEntry->strFragment;
            if (strFragment.empty()) continue;
            const size_t iEnd = LastClose(strFragment, strFragment.size());
            if (iEnd == std::string::npos) {
                fFailed = 1;
                break;
            }
            fWrite(strFragment.data(), iEnd + 1);
            // Swapping with an empty string frees the memory of the fragment at once, while clear
            // could keep it.
            std::string().swap(strFragment);
            if (m_pProgress && m_iObjectsCollected > 0)
                m_pProgress->fSetPos(static_cast<int>(int64_t(iDone) * 100 / m_iObjectsCollected));
        }
        fWrite("</Objects></Model>", 18);
        // The temporary was made private: the file keeps the mode of the one it replaces,
        // or takes the usual one of a new file.
        if (!fFailed && fileno(pOut) >= 0) {
            struct stat st;
            mode_t mode = 0;
            if (stat(m_strFileName.c_str(), &st) == 0) {
                mode = st.st_mode & 07777;
            } else {
                // The mask can be read only by setting it, so the old one is put back directly.
                // With a mask of 022 a new file gets 0666 & ~022 = 0644.
                const mode_t mask = umask(0);
                umask(mask);
                mode = 0666 & ~mask;
            }
            (void)fchmod(fileno(pOut), mode);
        }
        // The bytes must be on the disk before the rename, or a crash could leave the chosen name
        // on an incomplete file.
        if (!fFailed && !m_pFs->Sync(pOut)) fFailed = 1;
        // Closed even after a failure, to release the file. An error in closing counts too, as
        // buffered bytes may be lost with it.
        if (!m_pFs->Close(pOut)) fFailed = 1;
        // Reached with an intact temporary only; until this call succeeds the former file remains
        // in place.
        if (!fFailed && !m_pFs->Rename(m_strOutTemp.c_str(), m_strFileName.c_str())) fFailed = 1;
        if (!fFailed) m_pFs->SyncDir(m_strFileName.c_str());
        if (fFailed) {
            ErrorLog(kMsgXmlNotSaved, m_strFileName.c_str());
            m_pFs->Remove(m_strOutTemp.c_str());
        }
        fPushStatus("");
    }
    ErrorLog(kMsgXmlExportProcessed, m_iObjectsProcessed, m_iTriplesProcessed, m_iLpsProcessed);
}
