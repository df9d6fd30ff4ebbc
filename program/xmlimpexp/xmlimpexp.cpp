// The XML engine: construction, the entries' lookups, the name pool, the attribute
// operations, Base64, progress and status, the count confirmation and the choice of file.
#include "program/xmlimpexp/xmlimpexp.h"

#include "program/xmlimpexp/xmldialogs.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/winbase.h"
#include "resources/ids/xml.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {
// The position of a character is its six bit value, so the order must not change.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int iBase64Value(char c)
{
    // The end of the string is excluded because strchr would find the terminator of the alphabet
    // and give 64. "A" gives 0, "/" gives 63 and a foreign character -1.
    const char* p = c ? std::strchr(kAlphabet, c) : nullptr;
    return p ? static_cast<int>(p - kAlphabet) : -1;
}

// The search goes on behind the inserted text, so a replacement that contains the text looked for,
// as "&amp;" contains "&", is not replaced again. pszFrom must not be empty, for an empty text is
// found everywhere and the loop would not end.
void ReplaceAll(std::string& s, const char* pszFrom, const char* pszTo)
{
    const size_t nFrom = std::strlen(pszFrom), nTo = std::strlen(pszTo);
    for (size_t i = s.find(pszFrom); i != std::string::npos; i = s.find(pszFrom, i + nTo)) s.replace(i, nFrom, pszTo);
}

} // namespace

// Formats twice, first to measure and then to write, so the result has no fixed limit. An argument
// list can be walked once only, hence the copy for the measuring. A format error or an empty
// result gives an empty string.
std::string XmlFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(s.data(), s.size() + 1, pszFormat, args);
    va_end(args);
    return s;
}

namespace {

// The text after the first ":" when one stands before the last character.
std::string AfterCode(const char* pszText)
{
    std::string s = pszText ? pszText : "";
    const size_t i = s.find(':');
    // "12: Ready" becomes " Ready" with its leading space, while "Ready:" stays whole because
    // nothing would be left after the colon.
    if (i != std::string::npos && i + 1 < s.size()) s.erase(0, i + 1);
    return s;
}

} // namespace

// Returns a buffer from new[] that the caller has to delete[], with the number of bytes in iCount.
// Null, with a count of 0, stands for a null or empty text and for a foreign character before the
// last place.
unsigned char* pJnBase64Decode(const char* pszText, int32_t& iCount)
{
    iCount = 0;
    if (!pszText || !*pszText) return nullptr;
    const size_t nLen = std::strlen(pszText);
    // Four characters make three bytes; the 3 added cover what the division drops. A text of 4
    // characters gets 6 bytes and uses 3.
    auto* pBuf = new unsigned char[nLen * 3 / 4 + 3];
    int aiGroup[4];
    int iTaken = 0;
    for (size_t i = 0; i < nLen; ++i) {
        const char c = pszText[i];
        if (c == '=') {
            const bool fLast = i + 1 == nLen;
            const bool fLastPair = i + 2 == nLen && pszText[i + 1] == '=';
            // With one "=" at the end, three characters hold two bytes; with two, two characters
            // hold one. Padding in another place falls through and is treated as a foreign
            // character.
            if (iTaken == 3 && fLast) {
                pBuf[iCount++] = static_cast<unsigned char>((aiGroup[0] << 2) | (aiGroup[1] >> 4));
                pBuf[iCount++] = static_cast<unsigned char>(((aiGroup[1] & 0xF) << 4) | (aiGroup[2] >> 2));
                return pBuf;
            }
            if (iTaken == 2 && fLastPair) {
                pBuf[iCount++] = static_cast<unsigned char>((aiGroup[0] << 2) | (aiGroup[1] >> 4));
                return pBuf;
            }
        }
        const int iValue = iBase64Value(c);
        if (iValue < 0) {
            // A foreign character in the last place ends the text, and what was decoded so far is
            // returned.
            if (i + 1 == nLen) return pBuf;
            delete[] pBuf;
            iCount = 0;
            return nullptr;
        }
        aiGroup[iTaken++] = iValue;
        if (iTaken == 4) {
            // Four values of six bits become three bytes: 19, 22, 5 and 46 give 77, 97 and 110.
            // Characters of a group left unfinished at the end yield no byte.
            pBuf[iCount++] = static_cast<unsigned char>((aiGroup[0] << 2) | (aiGroup[1] >> 4));
            pBuf[iCount++] = static_cast<unsigned char>(((aiGroup[1] & 0xF) << 4) | (aiGroup[2] >> 2));
            pBuf[iCount++] = static_cast<unsigned char>(((aiGroup[2] & 0x3) << 6) | aiGroup[3]);
            iTaken = 0;
        }
    }
    return pBuf;
}

// ---- entries ----

std::string XMLTripleEntry::GetName() const
{
    // The verb part holds the "/" before and after the verb's alias.
    return std::string(pszSourcePart ? pszSourcePart : "") + (pszVerbPart ? pszVerbPart : "") +
           (pszTargetPart ? pszTargetPart : "");
}

// Counts the triple itself and goes down through the nested lists: with two nested triples, one of
// which holds another, the result is 4. It does not look at the states.
int XMLTripleEntry::iCountWithNested() const
{
    int n = 1;
    for (const XMLTripleEntry* p = nested.pkHead(); p; p = p->m_pNext) n += p->iCountWithNested();
    return n;
}

int XMLObjectEntry::iCountTriples() const
{
    int n = 0;
    for (const XMLTripleEntry* p = triples.pkHead(); p; p = p->m_pNext) n += p->iCountWithNested();
    return n;
}

// ---- the engine ----

XMLImpExp::XMLImpExp(Window* pOwner, RyFileSystem* pFileSystem)
    : m_pOwner(pOwner), m_pFs(pFileSystem ? pFileSystem : &RyDefaultFileSystem())
{
}

XMLImpExp::~XMLImpExp()
{
    m_pProgress.reset();
    // This clears up after an export that ended early. After a finished one the rename has moved
    // the temporary away, so the chosen file is not affected.
    for (const std::string& strPath : m_temporaries) m_pFs->Remove(strPath.c_str());
}

// Creates the temporary in the folder of the chosen file, since a rename replaces a file in one
// step only within one file system. For "out/m.xml" the template is "out/.m.xml.XXXXXX". An empty
// result means failure.
std::string XMLImpExp::MakeTemporary()
{
    std::filesystem::path folder = std::filesystem::path(m_strFileName.c_str()).parent_path();
    // A bare file name has no parent path and means the current folder.
    if (folder.empty()) folder = ".";
    std::string strTemplate =
        (folder / ("." + std::filesystem::path(m_strFileName.c_str()).filename().string() + ".XXXXXX")).string();
    std::FILE* pFile = m_pFs->OpenUnique(strTemplate);
    if (!pFile) return std::string();
    // Listed before it is closed, so that the destructor removes it even when closing fails.
    m_temporaries.push_back(strTemplate);
    if (!m_pFs->Close(pFile)) return std::string();
    return strTemplate;
}

int XMLImpExp::fSaveDocument(RyXmlDocument& doc, std::string& strBytes)
{
    try {
        strBytes = doc.SaveToString();
        // A document that yields no bytes counts as not saved, because an empty fragment would be
        // passed over in Collate without a message.
        return !strBytes.empty();
    } catch (const RyXmlError&) {
        return 0;
    }
}

const char* XMLImpExp::pszTitle() const { return RyResText(m_fExport ? kTxtXmlExportTitle : kTxtXmlImportTitle); }

XMLObjectEntry* XMLImpExp::pkFindEntry(JnObj* pObj) const
{
    auto it = m_byObject.find(pObj);
    return it == m_byObject.end() ? nullptr : it->second;
}

// A triple has one entry in the map, and it is returned only if it hangs under the owner asked
// for. One of the two owners must be given. pkCheckTripleChain uses this to test a chain link by
// link.
XMLTripleEntry* XMLImpExp::pkFindTripleEntry(JnTriple* pTriple, XMLObjectEntry* pObjEntry,
                                             XMLTripleEntry* pParent) const
{
    if (!pObjEntry && !pParent) throw std::logic_error("a triple entry is looked for without its owner");
    auto it = m_byTriple.find(pTriple);
    if (it == m_byTriple.end()) return nullptr;
    XMLTripleEntry* p = it->second;
    return (pObjEntry ? p->pOwnerObject == pObjEntry : p->pOwnerTriple == pParent) ? p : nullptr;
}

// Names that PoolEqual takes for equal must get the same key here, or the pool would hold both
// spellings; change the two together.
size_t XMLImpExp::PoolHash::operator()(const std::string& s) const
{
    return static_cast<uint32_t>(surJnGetNameHashKey(s.c_str()));
}

bool XMLImpExp::PoolEqual::operator()(const std::string& a, const std::string& b) const
{
    return RyStrCmpI(a.c_str(), b.c_str()) == 0;
}

// The first spelling of a name stays: after "Model" a call with "MODEL" returns the pointer to
// "Model". Pooled names can therefore be compared by pointer, without regard to case, as
// iFindEntries does with types and ids.
const char* XMLImpExp::pszPooledName(const char* pszText)
{
    if (!pszText) return nullptr;
    return m_pool.emplace(pszText).first->c_str();
}

// ---- attributes ----

std::string XMLImpExp::EscapeValue(const std::string& strValue)
{
    std::string s = strValue;
    // The "&" has to go first. Replaced later, it would also hit the "&" of the entities put in by
    // the other lines. a<b&c becomes a&lt;b&amp;c.
    ReplaceAll(s, "&", "&amp;");
    ReplaceAll(s, "\"", "&quot;");
    ReplaceAll(s, ">", "&gt;");
    ReplaceAll(s, "<", "&lt;");
    ReplaceAll(s, "'", "&apos;");
    return s;
}

std::string XMLImpExp::UnescapeValue(const std::string& strValue, int fKeepLineEnds)
{
    std::string s = strValue;
    ReplaceAll(s, "&quot;", "\"");
    ReplaceAll(s, "&gt;", ">");
    ReplaceAll(s, "&lt;", "<");
    ReplaceAll(s, "&apos;", "'");
    // The "&" comes last, in reverse of EscapeValue: "&amp;lt;" must give the text "&lt;" and not
    // "<".
    ReplaceAll(s, "&amp;", "&");
    if (!fKeepLineEnds && s.find('\n') != std::string::npos) {
        ReplaceAll(s, "\n", "\r\n");
        // Repairs line ends that were complete before: a carriage return and line feed have just
        // got a second carriage return, which is taken out again.
        ReplaceAll(s, "\r\r\n", "\r\n");
    }
    return s;
}

int XMLImpExp::fSetAttribute(RyXmlElement element, const char* pszName, std::string strValue, int fReport)
{
    // A missing element or name fails without a message, even with fReport; the caller reports in
    // its own terms.
    if (!element || !pszName || !*pszName) return 0;
    strValue = EscapeValue(strValue);
    try {
        element.SetAttribute(pszName, strValue.c_str());
        return 1;
    } catch (const RyXmlError&) {
        if (fReport) {
            std::string strXml;
            try {
                // Reading the element for the message may fail as well; the message then goes out
                // without it.
                strXml = element.Xml();
            } catch (const RyXmlError&) {
            }
            ErrorLog(kMsgXmlAttributeNotWritten, pszName, strValue.c_str(), strXml.c_str());
        }
        return 0;
    }
}

int XMLImpExp::fGetAttribute(RyXmlElement element, const char* pszName, std::string& strValue, int fReport,
                             int fKeepLineEnds)
{
    // Cleared first, so that a value from an earlier call is not left standing when the attribute
    // is missing.
    strValue.clear();
    bool fFound = false;
    try {
        fFound = element && pszName && element.GetAttribute(pszName, strValue);
    } catch (const RyXmlError&) {
        fFound = false;
    }
    if (!fFound) {
        if (fReport) {
            std::string strXml;
            try {
                if (element) strXml = element.Xml();
            } catch (const RyXmlError&) {
            }
            ErrorLog(kMsgXmlAttributeNotFound, pszName ? pszName : "", strXml.c_str());
        }
        return 0;
    }
    strValue = UnescapeValue(strValue, fKeepLineEnds);
    return 1;
}

// Compares the names without regard to case. If the name cannot be read, the answer is 0 and the
// report shows the text of the node in its place, as far as that can be read.
int XMLImpExp::fIsElement(RyXmlElement node, const char* pszExpected, int fReport)
{
    std::string strName;
    bool fRead = false;
    try {
        strName = node.Name();
        fRead = true;
    } catch (const RyXmlError&) {
    }
    if (fRead && pszExpected && RyStrCmpI(strName.c_str(), pszExpected) == 0) return 1;
    if (fReport) {
        if (!fRead) {
            try {
                strName = node ? node.Xml() : std::string();
            } catch (const RyXmlError&) {
            }
        }
        ErrorLog(kMsgXmlUnexpectedEntry, pszExpected ? pszExpected : "", strName.c_str());
    }
    return 0;
}

// ---- progress and status ----

int XMLImpExp::fIsCancelled()
{
    // The progress is made by whoever needs it first, so merely asking about cancelling can create
    // it.
    if (!m_pProgress) m_pProgress = std::make_unique<CCancelXMLProgress>(pszTitle(), m_pOwner);
    return m_pProgress->fIsCancelled();
}

int XMLImpExp::fPushStatus(const char* pszText)
{
    if (!m_pProgress) m_pProgress = std::make_unique<CCancelXMLProgress>(pszTitle(), m_pOwner);
    const int fPushed = m_pProgress->fPushLine(AfterCode(pszText).c_str());
    if (!m_fPreparationPass) {
        // A large property weighs as much as 100 objects or triples. With 1 property, 50 triples
        // and 50 objects collected the divisor is 200; 50 objects and triples processed then show
        // as 25.
        const int64_t lDivisor = int64_t(m_iLpsCollected) * 100 + m_iTriplesCollected + m_iObjectsCollected;
        if (lDivisor != 0)
            m_pProgress->fSetPos(static_cast<int>(
                (int64_t(m_iLpsProcessed) * 100 + m_iTriplesProcessed + m_iObjectsProcessed) * 100 / lDivisor));
    }
    return fPushed;
}

// The text is passed as an argument and not as the format, so a percent sign in it does no harm.
void XMLImpExp::ShowStatusBar(const char* pszText) { Progressf("%s", AfterCode(pszText).c_str()); }

// The line pushed here is matched by the empty one in ObjectDone. An import takes the name from
// the entry's texts, as it may have no object yet, and writes it to the log too.
void XMLImpExp::PushObjectStatus(XMLObjectEntry* pEntry)
{
    if (m_fExport) {
        fPushStatus(XmlFormat(RyResText(kTxtXmlExportingObject), FullName(pEntry->pObj).c_str()).c_str());
        return;
    }
    const std::string strName =
        std::string(pEntry->pszType ? pEntry->pszType : "") + ": " + (pEntry->pszName ? pEntry->pszName : "");
    ErrorLog(kMsgXmlImportingObject, strName.c_str());
    fPushStatus(XmlFormat(RyResText(kMsgXmlImportingObject), strName.c_str()).c_str());
}

void XMLImpExp::SetProgressFromCounts()
{
    const int64_t lCollected = int64_t(m_iLpsCollected) + m_iTriplesCollected + m_iObjectsCollected;
    // Nothing collected means nothing to divide by. Here the three kinds weigh the same: 30
    // processed of 120 collected show as 25.
    if (lCollected == 0) return;
    if (!m_pProgress) m_pProgress = std::make_unique<CCancelXMLProgress>(pszTitle(), m_pOwner);
    m_pProgress->fSetPos(
        static_cast<int>((int64_t(m_iLpsProcessed) + m_iTriplesProcessed + m_iObjectsProcessed) * 100 / lCollected));
}

void XMLImpExp::ObjectDone(XMLObjectEntry* pEntry)
{
    fPushStatus("");
    ++m_iObjectsProcessed;
    // Nobody will write the triples and large properties of a failed object, so they are counted
    // as processed here; otherwise the progress would stop short of its end.
    if (pEntry->iState == XML_ENTRY_FAILED) {
        m_iTriplesProcessed += pEntry->iCountTriples();
        m_iLpsProcessed += pEntry->iLargeProperties;
    }
    SetProgressFromCounts();
}

// Zero ends the run: when the user has cancelled or declines, and also without a question when
// nothing was collected.
int XMLImpExp::fConfirmCounts()
{
    if (fIsCancelled()) return 0;
    if (m_iObjectsCollected + m_iTriplesCollected + m_iLpsCollected == 0) return 0;
    CCancelXMLDialog* pDialog = m_pProgress ? m_pProgress->pkGetDialog() : nullptr;
    const int fWasShown = pDialog && pDialog->isVisible();
    if (fWasShown) pDialog->Hide();
    const std::string strText = XmlFormat(RyResText(m_fExport ? kTxtXmlConfirmExport : kTxtXmlConfirmImport),
                                          m_iObjectsCollected, m_iTriplesCollected, m_iLpsCollected);
    Window* pParent = m_pOwner ? m_pOwner : static_cast<Window*>(JnAppMainFrame());
    const int fOk =
        RyGetModalService()->MessageBox(strText.c_str(), pszTitle(), MB_OKCANCEL | MB_ICONQUESTION, pParent) == IDOK;
    // After a refusal the progress dialog stays hidden, as nothing more will run.
    if (fOk && fWasShown) pDialog->Show();
    // Takes back the status lines still pushed until none is left, so that the next pass starts
    // with an empty display.
    while (m_pProgress && m_pProgress->fPushLine("")) {
    }
    return fOk;
}

// ---- the file ----

RyString XMLImpExp::pszChooseFile(int fExport, int fWholeModel)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::filesystem::path modelPath(pMdl ? pMdl->ModelPath() : "");
    // The whole model proposes its own name, "m/Sales.mdl" giving "m/Sales.xml"; a selection or a
    // model without a path proposes "Export.xml".
    std::string strBase = fWholeModel && !modelPath.stem().empty() ? modelPath.stem().string() : "Export";
    const std::string strProposed = (modelPath.parent_path() / (strBase + ".xml")).string();
    if (fExport) {
        RyXMLExportDialog dialog(pMdl, strProposed.c_str(), fWholeModel);
        // An empty name tells the caller that the dialog was dismissed; the options are then left
        // as they were.
        if (!dialog.NeedUpdate()) return RyString();
        m_strComments = dialog.GetComments();
        m_fExportMajorLps = dialog.fGetMajorLps();
        m_fExportReferenced = dialog.fGetReferenced();
        m_fBypassConfirmation = dialog.fGetBypass();
        switch (dialog.iGetTraversal()) {
        case 1: m_iEntityTraversal = kTraverseAll; break;
        case 2: m_iEntityTraversal = kTraverseNone; break;
        case 3: m_iEntityTraversal = kTraversePrompt; break;
        // Another answer keeps the traversal that was set before.
        default: break;
        }
        return dialog.GetFileName();
    }
    RyXMLImportDialog dialog(strProposed.c_str());
    if (!dialog.NeedUpdate()) return RyString();
    // The dialog counts its choices from 1 and the mode from 0, so 1 to 5 become 0 to 4. A value
    // outside leaves the mode unchanged.
    if (dialog.iGetDuplicate() >= 1 && dialog.iGetDuplicate() <= 5) m_iDuplicateMode = dialog.iGetDuplicate() - 1;
    m_fBypassConfirmation = dialog.fGetBypass();
    return dialog.GetFileName();
}

// ---- the import's lookups ----

const char* XMLImpExp::pszFindPooled(const char* pszText) const
{
    // Unlike pszPooledName this adds nothing, so looking up names that do not occur does not make
    // the pool grow.
    if (!pszText) return nullptr;
    auto it = m_pool.find(pszText);
    return it == m_pool.end() ? nullptr : it->c_str();
}

// The lookups use pooled pointers, so the name and the id must come from the pool. A name may
// belong to several entries and keeps them all; of entries with the same id the first one stays.
void XMLImpExp::IndexEntry(XMLObjectEntry* pEntry)
{
    if (pEntry->pszName) m_byName[pEntry->pszName].push_back(pEntry);
    if (pEntry->pszId && *pEntry->pszId) m_byId.emplace(pEntry->pszId, pEntry);
}

int XMLImpExp::iFindEntries(const char* pszName, const char* pszType, const char* pszId,
                            std::vector<XMLObjectEntry*>& found)
{
    // A known type is compared as a type object and an unknown one by its pooled name, so objects
    // of types this program does not know can still be found.
    JnObjType* pType = pkJnTypeByName(pszType);
    return iFindEntries(pszName, pType, pType ? nullptr : pszType, pszId, found);
}

int XMLImpExp::iFindEntries(const char* pszName, JnObjType* pType, const char* pszType, const char* pszId,
                            std::vector<XMLObjectEntry*>& found)
{
    found.clear();
    const char* pszPooledName = pszFindPooled(pszName);
    auto it = pszPooledName ? m_byName.find(pszPooledName) : m_byName.end();
    if (it == m_byName.end()) return 0;
    const char* pszPooledType = pType ? nullptr : pszFindPooled(pszType);
    const char* pszPooledId = pszId && *pszId ? pszFindPooled(pszId) : nullptr;
    // An id that is not in the pool belongs to no entry, so the search can end. Without this line
    // the id would be ignored and the name alone would match.
    if (pszId && *pszId && !pszPooledId) return 0;
    for (XMLObjectEntry* p : it->second) {
        if (pType ? p->pType != pType : (p->pType || p->pszType != pszPooledType)) continue;
        if (pszPooledId && p->pszId != pszPooledId) continue;
        found.push_back(p);
    }
    // Of entries whose names differ in case only, the one spelled as the reference is meant.
    if (found.size() > 1) {
        std::vector<XMLObjectEntry*> exact;
        for (XMLObjectEntry* p : found)
            if (p->strName == pszName) exact.push_back(p);
        // If no entry or more than one has the exact spelling, the full list stays, and the caller
        // sees that the reference is ambiguous.
        if (exact.size() == 1) found = exact;
    }
    return static_cast<int>(found.size());
}

XMLObjectEntry* XMLImpExp::pkFindEntryById(const char* pszId)
{
    const char* pszPooled = pszFindPooled(pszId);
    auto it = pszPooled ? m_byId.find(pszPooled) : m_byId.end();
    return it == m_byId.end() ? nullptr : it->second;
}

// Walks a list of triples and their nested ones depth first. path holds the way to the current
// triple, and match keeps a copy of it for the first hit. A second hit is enough to know that the
// name is ambiguous, so the search stops at 2.
void XMLImpExp::MatchTriplePath(XMLTripleEntry* pTriple, const char* pszName, const char* pszId,
                                std::vector<XMLTripleEntry*>& path, std::vector<XMLTripleEntry*>& match, int& iMatches)
{
    for (XMLTripleEntry* p = pTriple; p && iMatches < 2; p = p->m_pNext) {
        path.push_back(p);
        const size_t nSource = p->pszSourcePart ? std::strlen(p->pszSourcePart) : 0;
        const size_t nVerb = p->pszVerbPart ? std::strlen(p->pszVerbPart) : 0;
        const char* pszRest = pszName + nSource;
        int fMatch = (!pszId || !*pszId || (p->pszId && RyStrCmpI(p->pszId, pszId) == 0)) &&
                     std::strlen(pszName) >= nSource &&
                     RyStrNCmpI(pszName, p->pszSourcePart, static_cast<int>(nSource)) == 0 &&
                     std::strlen(pszRest) >= nVerb && RyStrNCmpI(pszRest, p->pszVerbPart, static_cast<int>(nVerb)) == 0;
        if (fMatch) {
            // For "A/owns/B" with the source part "A" and the verb part "/owns/", the lengths are
            // 1 and 6 and the target text starts at 7. A triple without a target part matches only
            // if the name ends there.
            const char* pszTarget = pszRest + nVerb;
            fMatch = p->pszTargetPart && *p->pszTargetPart ? RyStrCmpI(pszTarget, p->pszTargetPart) == 0
                                                           : *pszTarget == '\0';
        }
        if (fMatch && ++iMatches == 1) match = path;
        // The nested triples are searched even after a hit, since a second one among them makes
        // the name ambiguous.
        if (iMatches < 2) MatchTriplePath(p->nested.pkHead(), pszName, pszId, path, match, iMatches);
        path.pop_back();
    }
}

// Returns 0, 1 or 2, where 2 stands for two or more. With 1, pEntry and chain lead to the triple.
// With 0, pEntry is the nearest possible owner or null. With 2, both stay empty.
int XMLImpExp::iFindTriplePath(const char* pszName, const char* pszId, XMLObjectEntry*& pEntry,
                               std::vector<XMLTripleEntry*>& chain)
{
    pEntry = nullptr;
    chain.clear();
    if (!pszName) return 0;
    // The object names that begin the name: each text before a "/" of it, looked up in the
    // pool, so that the lookup costs the name's length and not the file's size.
    XMLObjectEntry* pNearest = nullptr;
    int iMatches = 0;
    std::vector<XMLTripleEntry*> path, match;
    XMLObjectEntry* pMatchEntry = nullptr;
    const std::string strName = pszName;
    // "A/owns/B" is tried with "A" and then with "A/owns", because an object name may itself
    // contain a slash.
    for (size_t i = strName.find('/'); i != std::string::npos && iMatches < 2; i = strName.find('/', i + 1)) {
        const char* pszPrefix = pszFindPooled(strName.substr(0, i).c_str());
        auto it = pszPrefix ? m_byName.find(pszPrefix) : m_byName.end();
        if (it == m_byName.end()) continue;
        for (XMLObjectEntry* p : it->second) {
            // Of the objects whose names begin the text, the one with the highest ordinal is kept,
            // for the case that no triple matches.
            if (!pNearest || p->iOrdinal > pNearest->iOrdinal) pNearest = p;
            const int iBefore = iMatches;
            MatchTriplePath(p->triples.pkHead(), pszName, pszId, path, match, iMatches);
            // Remembers the owner of the first hit, which is the one that match belongs to.
            if (iBefore == 0 && iMatches > 0) pMatchEntry = p;
            if (iMatches >= 2) break;
        }
    }
    if (iMatches >= 2) return 2;
    if (iMatches == 1) {
        pEntry = pMatchEntry;
        chain = match;
        return 1;
    }
    pEntry = pNearest;
    return 0;
}

int XMLImpExp::fReferenceWarningFiltered()
{
    static int s_fRead = 0;
    static int s_fFiltered = 0;
    RyErrStore* pStore = pk_APP ? pk_APP->pkErrStore : nullptr;
    // The setting is read once and then kept for the life of the process. Until the store is there
    // and has its filter on, the answer is 0 and the next call tries again.
    if (!s_fRead && pStore && pStore->GetFilterMsgIds()) {
        s_fRead = 1;
        char szIds[4096] = "";
        GetDefault(RyResText(kTxtMessageLogSection), "Filter MessageIds", "", szIds);
        s_fFiltered = std::strstr(szIds, "59844") != nullptr;
    }
    return s_fFiltered;
}

// Looks among the entries of the file first and in the model only when the file has none. An
// ambiguous reference gives null instead of a choice. The ways that end in null log a message.
JnObj* XMLImpExp::pkResolveReference(const char* pszName, const char* pszType, const char* pszId)
{
    const int fFiltered = fReferenceWarningFiltered();
    JnObjType* pType = pkJnTypeByName(pszType);
    if (!pType) {
        ErrorLog(kMsgXmlUnknownType, pszType ? pszType : "");
        return nullptr;
    }
    const std::string strKey = std::string(pszType) + ": " + (pszName ? pszName : "");
    std::vector<XMLObjectEntry*> found;
    const int iFound = iFindEntries(pszName, pszType, pszId, found);
    if (iFound == 1) {
        XMLObjectEntry* pEntry = found.front();
        // The entry referred to may come later in the file, so it is imported now, ahead of its
        // turn.
        if (pEntry->iState == XML_ENTRY_PENDING) ImportObject(pEntry);
        if (pEntry->iState == XML_ENTRY_FAILED || pEntry->iState == XML_ENTRY_EXCLUDED || !pEntry->pObj ||
            pEntry->iState != XML_ENTRY_DONE) {
            ErrorLog(kMsgXmlReferenceNotImported, strKey.c_str());
            return nullptr;
        }
        return pEntry->pObj;
    }
    if (iFound > 1) {
        ErrorLog(kMsgXmlAmbiguousReference, strKey.c_str());
        return nullptr;
    }
    JnObj* pObj = pkFindInModel(pszName, pType, nullptr, 1, pszId, 0);
    if (!pObj) {
        ErrorLog(kMsgXmlReferenceNotImported, strKey.c_str());
        return nullptr;
    }
    // Found outside the file, the object is used all the same; the message tells the user, unless
    // the filter suppresses it.
    if (!fFiltered) ErrorLog(kMsgXmlReferenceOnlyInModel, strKey.c_str());
    return pObj;
}
