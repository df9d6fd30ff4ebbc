// The XML import: the chosen file is cut by scanning its text into the header's bytes and
// one fragment per Object, kept in memory and never loaded as one document; a preparation stage parses each
// fragment once into its entry and counts, and after the count confirmation the import stage
// finds or makes each object under the duplicate mode chosen.
#include "program/xmlimpexp/xmldialogs.h"
#include "program/xmlimpexp/xmlimpexp.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnvalidate.h"
#include "winbase/error/errreport.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/xml.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Builds the "Type: Name" text that messages use to tell an object apart; a null part becomes
// empty, so Key(nullptr, "A") gives ": A".
std::string Key(const char* pszType, const char* pszName)
{
    return std::string(pszType ? pszType : "") + ": " + (pszName ? pszName : "");
}

// The part of a name that the model's name map holds: after the library prefix and the
// last scope.
std::string LastPart(const char* pszName)
{
    // Cuts at the last dot, then at the last slash of what remains: "Lib/Order.Date" becomes
    // "Date" at the first cut, and "Lib/Order" becomes "Order" at the second. A separator that
    // ends the name is left alone, so the result is not emptied by a trailing dot or slash.
    std::string s = pszName ? pszName : "";
    if (const size_t i = s.rfind('.'); i != std::string::npos && i + 1 < s.size()) s.erase(0, i + 1);
    if (const size_t i = s.rfind('/'); i != std::string::npos && i + 1 < s.size()) s.erase(0, i + 1);
    return s;
}

bool fBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where "<Model" stands in the file's first chunk: after a UTF-8 byte-order mark and an XML
// declaration of version 1.0 (encoding UTF-8 or none), which change nothing of the document
// and are passed over; npos for any other beginning.
size_t ModelStart(const std::string& strText)
{
    size_t i = strText.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    // The blank after "<?xml" is required so that another instruction, such as "<?xml-stylesheet",
    // is not taken for the declaration. Such a file then fails the "<Model" test below.
    if (strText.compare(i, 5, "<?xml") == 0 && i + 5 < strText.size() && fBlank(strText[i + 5])) {
        const size_t iEnd = strText.find("?>", i);
        if (iEnd == std::string::npos) return std::string::npos;
        // Its pseudo-attributes: version first, then encoding and standalone, each once.
        std::string strVersion, strEncoding;
        int nSeen = 0;
        for (size_t k = i + 5; k < iEnd;) {
            if (fBlank(strText[k])) {
                ++k;
                continue;
            }
            const size_t iEq = strText.find('=', k);
            // Each pseudo-attribute must lie wholly before "?>". An equals sign, value or closing
            // quote found beyond iEnd belongs to the document itself, so the declaration is
            // refused.
            if (iEq == std::string::npos || iEq >= iEnd || iEq + 1 >= iEnd) return std::string::npos;
            std::string strName = strText.substr(k, iEq - k);
            while (!strName.empty() && fBlank(strName.back())) strName.pop_back();
            size_t iValue = iEq + 1;
            while (iValue < iEnd && fBlank(strText[iValue])) ++iValue;
            const char cQuote = iValue < iEnd ? strText[iValue] : 0;
            const size_t iClose =
                cQuote == '"' || cQuote == '\'' ? strText.find(cQuote, iValue + 1) : std::string::npos;
            if (iClose == std::string::npos || iClose >= iEnd) return std::string::npos;
            const std::string strValue = strText.substr(iValue + 1, iClose - iValue - 1);
            // nSeen holds the order: version is accepted only as the first attribute, encoding and
            // standalone only after it. Any unknown name, and a standalone other than yes or no,
            // ends in npos.
            if (strName == "version" && nSeen == 0)
                strVersion = strValue;
            else if (strName == "encoding" && nSeen >= 1 && strEncoding.empty())
                strEncoding = strValue;
            else if (strName != "standalone" || nSeen == 0 || (strValue != "yes" && strValue != "no"))
                return std::string::npos;
            ++nSeen;
            k = iClose + 1;
        }
        if (strVersion != "1.0" || (!strEncoding.empty() && RyStrCmpI(strEncoding.c_str(), "UTF-8") != 0))
            return std::string::npos;
        i = iEnd + 2;
        while (i < strText.size() && fBlank(strText[i])) ++i;
    }
    // Seven characters are needed, six for "<Model" and one to end the name, which keeps
    // "<Models>" from passing. The name is compared without regard to case, as the other tag names
    // are in Fragment.
    if (strText.size() < i + 7 || RyStrNCmpI(strText.c_str() + i, "<Model", 6) != 0 ||
        !(fBlank(strText[i + 6]) || strText[i + 6] == '>' || strText[i + 6] == '/'))
        return std::string::npos;
    return i;
}

// Whether the end tag ("</Name>", blanks allowed before ">") closes an element of the name.
bool fEndTagOf(const std::string& strTag, const char* pszName)
{
    // The shortest match is "</" plus the name plus ">", hence n + 3. For "</Objects >" n is 7, so
    // the loop looks at index 9, the blank, and stops before the ">" at index 10; "</Objects2>"
    // fails there on the "2".
    const size_t n = std::strlen(pszName);
    if (strTag.size() < n + 3 || RyStrNCmpI(strTag.c_str() + 2, pszName, static_cast<int>(n)) != 0) return false;
    for (size_t i = n + 2; i + 1 < strTag.size(); ++i)
        if (!fBlank(strTag[i])) return false;
    return true;
}

// The first bytes of a file as a message shows them: other than printable ASCII in hex.
std::string Beginning(const std::string& strText)
{
    std::string strOut;
    for (size_t i = 0; i < strText.size() && i < 40; ++i) {
        // The unsigned cast matters for bytes from 0x80 up: as a negative char, 0xef would be
        // widened with its sign and print as eight hex digits instead of "\xef".
        const auto c = static_cast<unsigned char>(strText[i]);
        if (c >= 0x20 && c < 0x7f) {
            strOut += static_cast<char>(c);
        } else {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\x%02x", c);
            strOut += sz;
        }
    }
    return strOut;
}

} // namespace

JnObjType* pkJnTypeByName(const char* pszName)
{
    // Returns null both for an empty name and for an unknown one. PrepareObject therefore tests
    // for an empty type first and reports only the unknown one.
    if (!pszName || !*pszName) return nullptr;
    JnObjType* const apTypes[] = {
        pk_TYPE_HTML,     pk_TYPE_WML,     pk_TYPE_XML,        pk_TYPE_SubjectArea, pk_TYPE_Diagram,
        pk_TYPE_Entity,   pk_TYPE_Message, pk_TYPE_Set,        pk_TYPE_Qualifier,   pk_TYPE_Attribute,
        pk_TYPE_Table,    pk_TYPE_View,    pk_TYPE_Function,   pk_TYPE_Topic,       pk_TYPE_Panel,
        pk_TYPE_Variable, pk_TYPE_Field,   pk_TYPE_Label,      pk_TYPE_Value,       pk_TYPE_Name,
        pk_TYPE_Number,   pk_TYPE_System,  pk_TYPE_State,      pk_TYPE_Report,      pk_TYPE_SourceCode,
        pk_TYPE_Package,  pk_TYPE_List,    pk_TYPE_ZEncrypted, pk_TYPE_Page,        pk_TYPE_CodeLibrary,
        pk_TYPE_Triple,   pk_TYPE_Comment, pk_TYPE_Component,  pk_TYPE_Interface,
    };
    // Names are compared without regard to case, and entries that are null when the call is made
    // are skipped. A type left out of the table is unknown to the import, and objects of it fail
    // in PrepareObject.
    for (JnObjType* pType : apTypes)
        if (pType && RyStrCmpI(pType->pszGetSimpleName(), pszName) == 0) return pType;
    return nullptr;
}

int XMLImpExp::fLoadDocument(RyXmlDocument& doc, const std::string& strBytes, std::string& strWhy)
{
    if (strBytes.empty()) {
        strWhy = "nothing was read";
        return 0;
    }
    // Only the parser's own exception becomes a return of 0 with its text in strWhy. Anything else
    // passes up to the caller, in the end to the handler in ImportModel. On success strWhy is left
    // untouched.
    try {
        doc.LoadXml(strBytes);
        return 1;
    } catch (const RyXmlError& e) {
        strWhy = e.what();
        return 0;
    }
}

// ---- the entry operation ----

void XMLImpExp::ImportModel()
{
    m_fExport = 0;
    try {
        try {
            // The parser document is made before the user is asked for a file, so a missing parser
            // is reported at once. It is kept as a member because fReadHeader loads the header
            // into it and stores elements taken from it.
            m_pHeader = std::make_unique<RyXmlDocument>();
        } catch (const RyXmlError&) {
            ErrorLog(kMsgXmlNoParser);
            return;
        }
        m_strFileName = pszChooseFile(0, 0);
        if (m_strFileName.IsEmpty()) return;
        // Opening the file once here gives a failure its own message. ReadChunk answers a failed
        // open with an empty string, which Fragment would report as a file that is not a model.
        std::FILE* pProbe = m_pFs->Open(m_strFileName.c_str(), "rb");
        if (!pProbe) {
            ErrorLog(kMsgFileNotOpened, m_strFileName.c_str());
            return;
        }
        m_pFs->Close(pProbe);
        ErrorLog(kMsgXmlUsingFile, m_strFileName.c_str());
        // A file that is not read whole is refused with its reason, before anything changes.
        if (!Fragment()) return;
        if (!fIsCancelled() && !m_objects.fIsEmpty()) {
            // With confirmation bypassed the header is not parsed at all, so its comments and
            // libraries are neither stored nor shown.
            if (!m_fBypassConfirmation && !fReadHeader()) return;
            ShowStatusBar(RyResText(kMsgXmlImportBegun));
            fPushStatus(RyResText(kTxtXmlPreparingImport));
            // Each object is worth 300 units, of which this loop uses 100, so the bar ends near a
            // third. With 50 objects the total is 15000, and after the last one 5000 * 100 / 15000
            // gives 33.
            const int64_t lTotal = int64_t(m_objects.iCount()) * 3 * 100;
            int64_t lDone = 0;
            for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
                if (fIsCancelled()) break;
                PrepareObject(walk.pkCurrent());
                lDone += 100;
                if (m_pProgress && lTotal > 0) m_pProgress->fSetPos(static_cast<int>(lDone * 100 / lTotal));
            }
            // Triples and large properties are prepared only after every object has been through
            // PrepareObject, because that is where their raw data and counts are taken from the
            // fragment.
            if (!fIsCancelled()) PrepareAllTriples();
            if (!fIsCancelled()) PrepareLargePropertyImport();
            if (!fIsCancelled() && (m_fBypassConfirmation || fConfirmCounts())) {
                fPushStatus("");
                // Must be cleared before the first object is imported: LogImportCounts reads this
                // flag to decide whether entries that are not done count as failed.
                m_fPreparationPass = 0;
                ImportObjects();
                ImportAllTriples();
                ImportAllLargeProperties();
            }
        }
        if (!fIsCancelled()) LogImportCounts();
    } catch (const std::exception&) {
        ErrorLog(kMsgXmlImportFailed);
    }
}

void XMLImpExp::LogImportCounts()
{
    int nObjects = 0, nTriples = 0;
    // Triples can hold nested triples to any depth, so the count calls itself for each list. It is
    // a std::function because a plain lambda has no name of its own to call.
    std::function<void(const JnNodeList<XMLTripleEntry>&)> count = [&](const JnNodeList<XMLTripleEntry>& list) {
        for (const XMLTripleEntry* p = list.pkHead(); p; p = p->m_pNext) {
            if (p->iState == XML_ENTRY_DONE) ++nTriples;
            count(p->nested);
        }
    };
    for (const XMLObjectEntry* p = m_objects.pkHead(); p; p = p->m_pNext) {
        if (p->iState == XML_ENTRY_DONE) ++nObjects;
        count(p->triples);
    }
    // Before the import stage (the counts not confirmed) nothing was tried, so nothing failed;
    // after it, whatever was collected and not imported failed, with its object when that did.
    const int fRan = !m_fPreparationPass;
    // Failures are found by subtraction, so entries that were excluded because their fragment did
    // not parse are counted as well. With 10 entries and 7 done, 3 are reported as failed.
    const int nObjectsFailed = fRan ? m_objects.iCount() - nObjects : 0;
    const int nTriplesFailed = fRan ? std::max(0, m_iTriplesCollected - nTriples) : 0;
    // Takes the larger of the failures counted directly and the large properties that never
    // arrived. With 5 collected, 3 imported and 1 counted as failed, 2 are reported.
    const int nLpsFailed = fRan ? std::max(m_iLpsFailed, m_iLpsCollected - m_iLpsImported) : 0;
    if (nObjectsFailed + nTriplesFailed + nLpsFailed == 0)
        ErrorLog(kMsgXmlImportProcessed, nObjects, nTriples, m_iLpsImported);
    else
        ErrorLog(kMsgXmlImportProcessedFailed, nObjects, nTriples, m_iLpsImported, nObjectsFailed, nTriplesFailed,
                 nLpsFailed);
}

int XMLImpExp::fReadHeader()
{
    std::string strWhy;
    RyXmlElement model;
    // m_strHeader is a complete document of its own: Fragment writes the Model and its other
    // children to it but neither of the Objects tags, so what remains is balanced.
    if (fLoadDocument(*m_pHeader, m_strHeader, strWhy)) model = m_pHeader->DocumentElement();
    if (!model) {
        ErrorLog(kMsgXmlDocumentNotLoaded, XmlFormat("%s: %s", m_strFileName.c_str(), strWhy.c_str()).c_str());
        return 0;
    }
    m_model = model;
    for (RyXmlElement child = model.FirstChild(); child; child = child.NextSibling()) {
        // The first Libraries and the first Comments child win; later ones of the same name are
        // ignored.
        if (!m_librariesElement && fIsElement(child, "Libraries", 0)) m_librariesElement = child;
        if (!m_commentsElement && fIsElement(child, "Comments", 0)) m_commentsElement = child;
    }
    std::string strValue;
    if (m_commentsElement && fGetAttribute(m_commentsElement, "Text", strValue, 0)) m_strComments = strValue.c_str();
    std::vector<RyString> libraries;
    for (RyXmlElement child = m_librariesElement ? m_librariesElement.FirstChild() : RyXmlElement(); child;
         child = child.NextSibling()) {
        if (!fGetAttribute(child, "Name", strValue, 0)) continue;
        auto* p = new XMLLibraryEntry;
        p->element = child;
        p->strName = strValue;
        m_libraries.AddTail(p);
        libraries.emplace_back(strValue.c_str());
    }
    // With neither libraries nor comments there is nothing to show, so the import goes on without
    // the details dialog and with m_iDuplicateMode as it was.
    if (m_libraries.fIsEmpty() && m_strComments.IsEmpty()) return 1;
    CCancelXMLDialog* pDialog = m_pProgress ? m_pProgress->pkGetDialog() : nullptr;
    const int fWasShown = pDialog && pDialog->isVisible();
    if (fWasShown) pDialog->Hide();
    RyXMLImportDetailsDialog details(m_strFileName.c_str(), m_strComments.c_str(), libraries, m_iDuplicateMode);
    if (!details.NeedUpdate()) return 0;
    if (fWasShown) pDialog->Show();
    return 1;
}

// ---- the fragmenter ----

std::string XMLImpExp::ReadChunk(int iCarry)
{
    // A negative carry closes the input and resets its position and length, and returns no text.
    // Fragment does this before it returns, on success and on failure, so that the next call opens
    // the file afresh.
    if (iCarry < 0) {
        if (m_pInput) m_pFs->Close(m_pInput);
        m_pInput = nullptr;
        m_lInputLength = m_lInputPos = 0;
        return std::string();
    }
    if (!m_pInput) {
        m_pInput = m_pFs->Open(m_strFileName.c_str(), "rb");
        if (!m_pInput) return std::string();
        std::fseek(m_pInput, 0, SEEK_END);
        m_lInputLength = std::ftell(m_pInput);
        std::fseek(m_pInput, 0, SEEK_SET);
        m_lInputPos = 0;
        iCarry = 0;
    }
    // A positive carry reads that many bytes again ahead of the new ones, but not from before the
    // file's start. Fragment passes 0, as its scan state survives from one chunk to the next.
    const int64_t lStart = std::max<int64_t>(0, m_lInputPos - iCarry);
    if (std::fseek(m_pInput, static_cast<long>(lStart), SEEK_SET) != 0) return std::string();
    std::string strText(kChunk, '\0');
    strText.resize(std::fread(strText.data(), 1, kChunk, m_pInput));
    // The last chunk is returned whole, since nothing follows that could complete a tag held back.
    // After it, a read yields an empty string, which is what ends Fragment's loop.
    const int fLast = lStart + static_cast<int64_t>(strText.size()) >= m_lInputLength;
    if (!fLast && !strText.empty()) {
        // Trims the chunk so it does not end in the middle of a tag's markup: trailing "<"
        // characters, an unfinished end tag, or a lone "/" are left for the next read. A chunk
        // ending in "</Obj" loses those five characters, and the next one begins with
        // "</Objects>". If trimming would leave nothing, the chunk stays whole, so that each call
        // still moves forward.
        size_t n = strText.size();
        while (n > 0 && strText[n - 1] == '<') --n;
        if (n == strText.size()) {
            const size_t iEnd = strText.rfind("</");
            if (iEnd != std::string::npos && strText.find('>', iEnd) == std::string::npos) n = iEnd;
        }
        if (n == strText.size() && strText[n - 1] == '/') --n;
        if (n > 0) strText.resize(n);
    }
    // Counts only the bytes returned, not those read, which is what brings the trimmed ones back
    // at the start of the next chunk.
    m_lInputPos = lStart + static_cast<int64_t>(strText.size());
    if (m_pProgress && m_lInputLength > 0) m_pProgress->fSetPos(static_cast<int>(m_lInputPos * 100 / m_lInputLength));
    return strText;
}

int XMLImpExp::Fragment()
{
    // Scans the file one chunk at a time with a small state machine that tracks only tags, quotes,
    // comments and depth. Outside Objects the text goes to m_strHeader, and each Object gets an
    // entry with its own text. It returns 1 only when the file proved whole; entries made before a
    // refusal stay in m_objects, so the caller must stop on 0, as ImportModel does.
    m_strHeader.clear();
    std::string strText = ReadChunk(0);
    const size_t iModel = ModelStart(strText);
    if (iModel == std::string::npos) {
        ErrorLog(kMsgXmlNotModelFile, m_strFileName.c_str(), Beginning(strText).c_str());
        ReadChunk(-1);
        return 0;
    }
    // Kept because strText has long been replaced by later chunks when the missing Objects element
    // is reported. Beginning shows at most 40 bytes, so no more is needed.
    const std::string strHead = strText.substr(0, 40);
    // The file's offset of the text's first byte, for the messages.
    int64_t lAt = m_lInputPos - static_cast<int64_t>(strText.size()) + static_cast<int64_t>(iModel);
    // Drops the byte-order mark and declaration, so that the header starts at "<Model". lAt
    // already allows for them: with a mark alone iModel is 3, and the scan starts at file offset
    // 3.
    strText.erase(0, iModel);
    fPushStatus(RyResText(kTxtXmlFragmenting));
    if (m_pProgress) m_pProgress->fSetPos(1);
    // Where the scan stands: in text, in a start or end tag (and within a quoted value of
    // one), in a comment, or in a processing instruction.
    enum { kText, kTagName, kStartTag, kQuoted, kEndTag, kComment, kInstruction } eState = kText;
    // Counts the open elements: 1 inside Model, 2 inside Objects, 3 inside an Object. Start tags
    // are judged by the depth before they open, end tags by the depth after they close, so an
    // Object starts and ends at 2.
    int iDepth = 0;
    int fInObjects = 0, fInObject = 0;
    // Whole means Objects entered and closed, then the Model's end and nothing but blanks.
    int fObjectsSeen = 0, fObjectsClosed = 0, fModelClosed = 0;
    char cQuote = 0;
    // Within a start tag this is the last character that was not blank and not inside a quoted
    // value; within an instruction it is the character just before.
    char cLast = 0;
    std::string strTag;
    XMLObjectEntry* pEntry = nullptr;
    // The sink of what is read now: the header outside Objects, the fragment inside an
    // Object, nowhere between the objects or inside anything else Objects holds.
    auto put = [&](const char* p, size_t n) {
        // The flags are read at the moment of the call, so the order of a put and a change of
        // fInObject or fInObjects decides whether a tag belongs to the sink.
        if (fInObject)
            pEntry->strFragment.append(p, n);
        else if (!fInObjects)
            m_strHeader.append(p, n);
    };
    // Stays -1 while the text is acceptable; otherwise it is the file offset to report, and both
    // loops end on it.
    int64_t lMalformed = -1;
    int fDeclaration = 0;
    int fCancelled = 0;
    while (!strText.empty() && lMalformed < 0) {
        if (fIsCancelled()) {
            fCancelled = 1;
            break;
        }
        for (size_t i = 0; i < strText.size() && lMalformed < 0; ++i) {
            const char c = strText[i];
            // After Objects only the Model's end may follow, after that only blanks.
            if (fObjectsClosed && eState == kText && !fBlank(c) && (fModelClosed || c != '<')) {
                lMalformed = lAt + static_cast<int64_t>(i);
                break;
            }
            switch (eState) {
            case kText:
                if (c == '<') {
                    eState = kTagName;
                    strTag = "<";
                } else if (fObjectsClosed) {
                    put(&c, 1);
                } else {
                    // The text up to the next tag goes to the sink in one piece.
                    const size_t iTag = std::min(strText.find('<', i), strText.size());
                    put(strText.data() + i, iTag - i);
                    // The loop's own step then lands on the "<". As the current character is not
                    // "<", iTag is at least i + 1, so at least one character is consumed.
                    i = iTag - 1;
                }
                break;
            case kTagName:
                strTag += c;
                // An end tag is not written yet. It is gathered until its ">" because the one that
                // closes Objects must be left out of the header.
                if (strTag == "</") {
                    eState = kEndTag;
                } else if (fObjectsClosed) {
                    // After Objects only an end tag is allowed, so a further element, comment or
                    // instruction is refused here. The test falls on the second character, hence
                    // the minus one to report the "<".
                    lMalformed = lAt + static_cast<int64_t>(i) - 1;
                } else if (strTag == "<!--") {
                    eState = kComment;
                    put(strTag.data(), strTag.size());
                } else if (strTag == "<?") {
                    eState = kInstruction;
                    put(strTag.data(), strTag.size());
                } else if (strTag.size() == 2 && c == '!') {
                    // "<!" other than a comment: "<!-" may still become one.
                } else if (strTag.size() == 3 && strTag[1] == '!' && c == '-') {
                } else if (strTag[1] == '!') {
                    // A document type declaration (or another declaration or section) is
                    // never read, wherever it stands: the whole file is refused.
                    fDeclaration = 1;
                    // Steps back from the current character to the "<". With "<!D" starting at
                    // offset 100, the "D" is at 102 and strTag holds 3 characters: 102 - 3 + 1
                    // gives 100.
                    lMalformed = lAt + static_cast<int64_t>(i) - static_cast<int64_t>(strTag.size()) + 1;
                } else if (std::strchr(" \t\r\n/>", c) || strTag.size() > 256) {
                    // The start tag's name is complete: it decides where the tag goes.
                    const std::string strName = strTag.substr(1, strTag.size() - 2);
                    // strTag still holds the "<" and the character that ended the name, so
                    // "<Object " yields "Object". The depth is compared as it was before this
                    // element, which is why Objects is expected at 1 and Object at 2. An element
                    // called Object deeper inside a fragment is ordinary content.
                    const int iWas = iDepth++;
                    if (!fInObjects && iWas == 1 && RyStrCmpI(strName.c_str(), "Objects") == 0) {
                        fInObjects = fObjectsSeen = 1;
                    } else if (fInObjects && !fInObject && iWas == 2 && RyStrCmpI(strName.c_str(), "Object") == 0) {
                        // The entry and flag are set before the put below, so the start tag
                        // becomes the beginning of the fragment. In the same way, setting
                        // fInObjects first keeps "<Objects" out of the header.
                        pEntry = new XMLObjectEntry;
                        pEntry->iState = XML_ENTRY_PENDING;
                        // Taken before the entry is added, so the first object is number 1;
                        // messages name a fragment that cannot be parsed by this number.
                        pEntry->iOrdinal = m_objects.iCount() + 1;
                        m_objects.AddTail(pEntry);
                        fInObject = 1;
                    }
                    put(strTag.data(), strTag.size());
                    eState = c == '>' ? kText : kStartTag;
                    // Remembers a "/" that ended the name, so that in "<Name/>" the ">" read next
                    // is recognised as closing an empty element.
                    cLast = c;
                }
                break;
            case kStartTag:
                if (c != '"' && c != '\'' && c != '>') {
                    // The names and blanks up to the next quote or the tag's end in one piece;
                    // the last of them not blank is what a "/" before the end is told by.
                    const size_t iStop = std::min(strText.find_first_of("\"'>", i), strText.size());
                    put(strText.data() + i, iStop - i);
                    // Looks backwards for the last character that is not blank. If the piece is
                    // all blanks, cLast keeps its earlier value, so a "/" followed by blanks and
                    // then ">" still counts as an empty element.
                    for (size_t k = iStop; k > i; --k)
                        if (!std::strchr(" \t\r\n", strText[k - 1])) {
                            cLast = strText[k - 1];
                            break;
                        }
                    i = iStop - 1;
                    break;
                }
                // Written before the flags change below, so the ">" of an empty Object still
                // reaches its fragment.
                put(&c, 1);
                if (c == '"' || c == '\'') {
                    eState = kQuoted;
                    cQuote = c;
                } else if (c == '>') {
                    eState = kText;
                    if (cLast == '/') {
                        // An empty element: its end is here.
                        if (--iDepth < 0) lMalformed = lAt + static_cast<int64_t>(i);
                        // An Object or Objects written as an empty element has no end tag, so the
                        // flags that kEndTag would change are changed here.
                        if (fInObject && iDepth == 2) fInObject = 0;
                        if (fInObjects && iDepth < 2) {
                            fInObjects = 0;
                            fObjectsClosed = 1;
                        }
                        if (iDepth == 0) fModelClosed = 1;
                    }
                }
                // The quote itself becomes cLast, and kQuoted does not alter it. In p="a/"
                // followed by ">" the slash inside the value therefore does not make the element
                // look empty.
                if (!std::strchr(" \t\r\n", c)) cLast = c;
                break;
            case kQuoted: {
                // The value up to its closing quote in one piece.
                const size_t iQuote = strText.find(cQuote, i);
                const size_t iEnd = iQuote == std::string::npos ? strText.size() : iQuote + 1;
                // Includes the closing quote when it was found. When it was not, the rest of the
                // chunk is written and the state stays kQuoted, so a value may run over several
                // chunks; a ">" or "<" within it has no effect.
                put(strText.data() + i, iEnd - i);
                if (iQuote != std::string::npos) eState = kStartTag;
                i = iEnd - 1;
                break;
            }
            case kEndTag:
                strTag += c;
                if (c == '>') {
                    eState = kText;
                    if (iDepth == 0) {
                        lMalformed = lAt + static_cast<int64_t>(i);
                        break;
                    }
                    // Only the end tags of Model and Objects are compared by name here. A
                    // mismatched tag inside an Object passes the scan and is left to the parse of
                    // its fragment in PrepareObject.
                    if (--iDepth == 0) {
                        if (!fEndTagOf(strTag, "Model")) lMalformed = lAt + static_cast<int64_t>(i);
                        fModelClosed = 1;
                    }
                    if (fInObjects && !fInObject && iDepth == 1) {
                        // The end of Objects: not written.
                        if (!fEndTagOf(strTag, "Objects")) lMalformed = lAt + static_cast<int64_t>(i);
                        fInObjects = 0;
                        fObjectsClosed = 1;
                        // Leaves before the put: with fInObjects just cleared, it would write
                        // "</Objects>" into the header, where no matching start tag was written.
                        break;
                    }
                    put(strTag.data(), strTag.size());
                    // Cleared only after the put, so that "</Object>" is the last text of its
                    // fragment.
                    if (fInObject && iDepth == 2) fInObject = 0;
                } else if (strTag.size() > 4096) {
                    lMalformed = lAt + static_cast<int64_t>(i);
                }
                break;
            case kComment:
                put(&c, 1);
                strTag += c;
                // Only the last three characters are kept, which is enough to recognise "-->" even
                // when a chunk boundary splits it, and keeps a long comment from piling up in
                // strTag.
                if (strTag.size() > 3) strTag.erase(0, strTag.size() - 3);
                if (strTag == "-->") eState = kText;
                break;
            case kInstruction:
                put(&c, 1);
                if (c == '>' && cLast == '?') eState = kText;
                cLast = c;
                break;
            }
        }
        lAt += static_cast<int64_t>(strText.size());
        if (lMalformed < 0) strText = ReadChunk(0);
    }
    // Saved first because ReadChunk(-1) sets m_lInputLength to 0, and the message for a file that
    // ends too early needs it.
    const int64_t lLength = m_lInputLength;
    ReadChunk(-1);
    if (m_pProgress) m_pProgress->fSetPos(1);
    fPushStatus("");
    if (fCancelled) return 0;
    // Nothing of a file that is not whole is imported: a cut file was merged in as far as
    // it went.
    if (lMalformed < 0 && !fObjectsSeen) {
        ErrorLog(kMsgXmlNotModelFile, m_strFileName.c_str(), Beginning(strHead).c_str());
        return 0;
    }
    // Tested before the general case, because a declaration also sets lMalformed and would
    // otherwise be reported as a file that is not whole.
    if (fDeclaration) {
        ErrorLog(kMsgXmlFileDeclaration, m_strFileName.c_str(), std::to_string(lMalformed).c_str());
        return 0;
    }
    if (lMalformed >= 0 || eState != kText || !fModelClosed) {
        // Gives the offset where the scan stopped, or the file's length if the text simply ran
        // out: a file of 2000 bytes without its "</Model>" is reported at 2000.
        ErrorLog(kMsgXmlFileNotWhole, m_strFileName.c_str(),
                 std::to_string(lMalformed >= 0 ? lMalformed : lLength).c_str());
        return 0;
    }
    return 1;
}

// ---- preparation ----

void XMLImpExp::PrepareObject(XMLObjectEntry* pEntry)
{
    // The entry starts as excluded, so a return before the root element is accepted leaves it so,
    // and ImportObject passes over it. It becomes pending once it is counted, and failed when its
    // attributes cannot be used.
    pEntry->iState = XML_ENTRY_EXCLUDED;
    std::unique_ptr<RyXmlDocument> pDoc;
    std::string strWhy;
    try {
        pDoc = std::make_unique<RyXmlDocument>();
    } catch (const RyXmlError& e) {
        ErrorLog(kMsgXmlDocumentNotLoaded,
                 XmlFormat("%s: Object %d: %s", m_strFileName.c_str(), pEntry->iOrdinal, e.what()).c_str());
        return;
    }
    if (!fLoadDocument(*pDoc, pEntry->strFragment, strWhy)) {
        ErrorLog(kMsgXmlDocumentNotLoaded,
                 XmlFormat("%s: Object %d: %s", m_strFileName.c_str(), pEntry->iOrdinal, strWhy.c_str()).c_str());
        return;
    }
    RyXmlElement element = pDoc->DocumentElement();
    if (!element || !fIsElement(element, "Object", 1)) return;
    // What the triple and large property preparations read is taken from this one parse.
    ReadRawTriples(element, pEntry->rawTriples);
    // Only the first LargeProperties child is looked at. The parsed document is local and ends
    // with this call, so what later stages need must be stored in the entry here.
    for (RyXmlElement child = element.FirstChild(); child; child = child.NextSibling()) {
        if (!fIsElement(child, "LargeProperties", 0)) continue;
        pEntry->fLargeProperties = 1;
        for (RyXmlElement lp = child.FirstChild(); lp; lp = lp.NextSibling())
            if (fIsElement(lp, "LargeProperty", 0)) ++pEntry->iLargeProperties;
        break;
    }
    ++m_iObjectsCollected;
    pEntry->iState = XML_ENTRY_PENDING;
    std::string strType, strName, strId;
    if (!fGetAttribute(element, "Type", strType, 1) || !fGetAttribute(element, "Name", strName, 1)) {
        pEntry->iState = XML_ENTRY_FAILED;
        return;
    }
    fGetAttribute(element, "ID", strId, 0);
    pEntry->pszType = pszPooledName(strType.c_str());
    pEntry->pszName = pszPooledName(strName.c_str());
    // Holds the name as read from the file. ImportObject searches and creates by this one, while
    // its messages use pszName.
    pEntry->strName = strName;
    pEntry->pszId = pszPooledName(strId.c_str());
    // Done before the type is resolved, so entries that fail from here on are indexed too.
    IndexEntry(pEntry);
    if (!strType.empty()) {
        pEntry->pType = pkJnTypeByName(strType.c_str());
        if (!pEntry->pType) {
            ErrorLog(kMsgXmlUnknownType, strType.c_str());
            pEntry->iState = XML_ENTRY_FAILED;
            return;
        }
    }
    // A slash marks an object of a library, such as "Lib/Order". ImportObject may find such an
    // object in the model but does not create it, and leaves what it finds unchanged.
    pEntry->fLibrary = strName.find('/') != std::string::npos;
    // A reference read from three attributes: type and name both or neither, the ID optional.
    auto reference = [&](const char* pszType, const char* pszName, const char* pszId, const char*& rType,
                         const char*& rName, std::string& rWritten, const char*& rId, JnObjType*& rResolved,
                         int& rFlag) {
        std::string strT, strN, strI;
        const int fType = fGetAttribute(element, pszType, strT, 0);
        const int fName = fGetAttribute(element, pszName, strN, 0);
        // With both the type and the name missing there is no reference, which is a success and
        // leaves rFlag unset. With just one of them the next line returns 0 and the entry fails.
        if (!fType && !fName) return 1;
        if (!fGetAttribute(element, pszType, strT, 1) || !fGetAttribute(element, pszName, strN, 1)) return 0;
        fGetAttribute(element, pszId, strI, 0);
        rFlag = 1;
        rType = pszPooledName(strT.c_str());
        rName = pszPooledName(strN.c_str());
        rWritten = strN;
        rId = pszPooledName(strI.c_str());
        if (!strT.empty()) {
            rResolved = pkJnTypeByName(strT.c_str());
            if (!rResolved) {
                ErrorLog(kMsgXmlUnknownType, strT.c_str());
                return 0;
            }
        }
        return 1;
    };
    // The scope is read first, and if that fails the naming reference is not read at all, as the
    // entry has already failed.
    if (!reference("ScopeType", "ScopeName", "ScopeID", pEntry->pszScopeType, pEntry->pszScopeName,
                   pEntry->strScopeName, pEntry->pszScopeId, pEntry->pScopeType, pEntry->fScope) ||
        !reference("NamedByType", "NamedByName", "NamedByID", pEntry->pszNamedByType, pEntry->pszNamedByName,
                   pEntry->strNamedByName, pEntry->pszNamedById, pEntry->pNamedByType, pEntry->fNaming))
        pEntry->iState = XML_ENTRY_FAILED;
}

// ---- the model's objects ----

JnObj* XMLImpExp::pkFindInModel(const char* pszName, JnObjType* pType, JnObj* pScope, int fAnyScope, const char* pszId,
                                int fLibrary)
{
    if (!pszName || !*pszName || !pType) return nullptr;
    // A library object gets two tries: first under its full name, then without the library prefix,
    // so "Lib/Order.Date" is also looked for as "Order.Date". Other names get one.
    const int fAttempts = fLibrary ? 2 : 1;
    for (int iAttempt = 0; iAttempt < fAttempts; ++iAttempt) {
        std::string strName = pszName;
        if (iAttempt == 1) {
            const size_t i = strName.find('/');
            if (i == std::string::npos) break;
            strName.erase(0, i + 1);
        }
        JnContainer<JnObj> found;
        // The map holds only last parts, so "Order.Date" and "Invoice.Date" both come back for
        // "Date". The loop below narrows them by type, scope and full name.
        JnObj::MapLookupByName(LastPart(strName.c_str()).c_str(), found);
        // The candidates in the order the type's table walks them, as a browser lists them,
        // each marked when spelled as the file writes the name: two objects may differ in
        // case only, and that spelling is chosen from first.
        struct Candidate {
            int64_t iAt;
            JnObj* pObj;
            bool fExact;
        };
        std::vector<Candidate> candidates;
        for (JnObj* pObj : found) {
            if (!pObj || pObj->fIsTriple() || pObj->pkGetObjType() != pType || !pObj->fIsStored()) continue;
            if (!fAnyScope && pObj->pobjGetScope() != pScope) continue;
            char szHas[1024];
            // The name is asked for in the form being searched: with JN_NAME_LIB_MODEL on the
            // first try, with no flags on the second, where strName has lost its prefix.
            const char* pszHas =
                pObj->pszName(szHas, iAttempt == 1 ? DWORD(0) : DWORD(JN_NAME_LIB_MODEL), nullptr, sizeof szHas);
            if (!pszHas) pszHas = "";
            if (RyStrCmpI(pszHas, strName.c_str()) != 0) continue;
            candidates.push_back({0, pObj, std::strcmp(pszHas, strName.c_str()) == 0});
        }
        // A walk position costs a bucket's length: asked only when there is a choice.
        if (candidates.size() > 1) {
            for (Candidate& c : candidates) c.iAt = pType->Objects().WalkPosition(c.pObj->surGetSurrogate(), c.pObj);
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.iAt < b.iAt; });
        }
        // The one the ID names; else the first, or when the ID names none the last.
        const bool fId = pszId && *pszId;
        JnObj* pNamed = nullptr;
        // The ID is compared as decimal text with the surrogate, and only among candidates whose
        // name already matched. An ID alone does not find an object of another name.
        for (const Candidate& c : candidates)
            if (fId && !pNamed && std::to_string(c.pObj->surGetSurrogate()) == pszId) pNamed = c.pObj;
        const bool fAnyExact =
            std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.fExact; });
        JnObj* pChoice = nullptr;
        // Suppose A differs in case while B and C, in that order, match exactly. Without an ID the
        // loop stops at B; with an ID that names none of them it runs on to C; an ID that names A
        // wins over the spelling through pNamed.
        for (const Candidate& c : candidates) {
            if (pChoice && !fId) break;
            if (fAnyExact && !c.fExact) continue;
            pChoice = c.pObj;
        }
        if (pNamed) pChoice = pNamed;
        // The local equivalent may be null, in which case the search goes on to the next try
        // instead of ending here.
        if (pChoice && pType->fRequiresLocalCopy()) pChoice = pType->FindLocalEquiv(pChoice);
        if (pChoice) return pChoice;
    }
    return nullptr;
}

// ---- the import stage ----

void XMLImpExp::ImportObjects()
{
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
        if (fIsCancelled()) return;
        ImportObject(walk.pkCurrent());
    }
}

void XMLImpExp::ImportObject(XMLObjectEntry* pEntry)
{
    // Only pending entries are taken, so excluded, failed and finished ones pass untouched.
    // Marking the entry as in progress before its references are resolved also makes a nested call
    // for the same entry return at once.
    if (!pEntry || pEntry->iState != XML_ENTRY_PENDING) return;
    pEntry->iState = XML_ENTRY_IN_PROGRESS;
    PushObjectStatus(pEntry);
    const std::string strKey = Key(pEntry->pszType, pEntry->pszName);
    // Ends the entry as failed and takes its status off again. With strOther the message gets both
    // keys; without it just one text, which for the two bad scope messages is the plain name
    // instead of the key.
    auto fail = [&](int iMsg, const std::string& strOther) {
        if (strOther.empty())
            ErrorLog(iMsg, iMsg == kMsgXmlAttributeBadScope || iMsg == kMsgXmlQualifierBadScope ? pEntry->pszName
                                                                                                : strKey.c_str());
        else
            ErrorLog(iMsg, strKey.c_str(), strOther.c_str());
        pEntry->iState = XML_ENTRY_FAILED;
        ObjectDone(pEntry);
    };
    JnObj* pScope = nullptr;
    JnObj* pNaming = nullptr;
    if (pEntry->fScope) {
        pScope = pkResolveReference(pEntry->strScopeName.c_str(), pEntry->pszScopeType, pEntry->pszScopeId);
        if (!pScope) return fail(kMsgXmlScopeNotImported, Key(pEntry->pszScopeType, pEntry->pszScopeName));
    }
    if (pEntry->fNaming) {
        pNaming = pkResolveReference(pEntry->strNamedByName.c_str(), pEntry->pszNamedByType, pEntry->pszNamedById);
        if (!pNaming) return fail(kMsgXmlNamingNotImported, Key(pEntry->pszNamedByType, pEntry->pszNamedByName));
    }
    JnObjType* pType = pEntry->pType;
    // The exception is caught in ImportModel and ends the whole import, not just this object.
    if (!pType) throw std::logic_error("an object entry without a type is imported");
    const std::string strNaming = pNaming ? Key(pEntry->pszNamedByType, pEntry->pszNamedByName) : std::string();
    // An attribute needs a Field as its scope and a Qualifier as its name; a scoped qualifier
    // needs a Qualifier for both. Everything else, a qualifier without scope included, may not be
    // named by an object. From here on, pNaming therefore implies a pScope.
    if (pType == pk_TYPE_Attribute) {
        if (!pScope || pScope->pkGetObjType() != pk_TYPE_Field || !pNaming ||
            pNaming->pkGetObjType() != pk_TYPE_Qualifier)
            return fail(kMsgXmlAttributeBadScope, std::string());
    } else if (pType == pk_TYPE_Qualifier && pScope) {
        if (pScope->pkGetObjType() != pk_TYPE_Qualifier || !pNaming || pNaming->pkGetObjType() != pk_TYPE_Qualifier)
            return fail(kMsgXmlQualifierBadScope, std::string());
    } else if (pNaming) {
        return fail(kMsgXmlCannotBeNamed, strNaming);
    }
    JnObj* pObj = nullptr;
    if (pNaming) {
        // An object named by another has no text name to look up, so it is found among the scope's
        // own objects by type, scope and naming qualifier. The first match is taken, and the ID
        // plays no part.
        for (JnObjectChain* pNode = pScope ? pScope->pkGetScopedChain() : nullptr; pNode && !pObj;
             pNode = pNode->pkGetNext()) {
            JnObj* p = pNode->pkGetObj();
            if (p && p->fIsStored() && p->pkGetObjType() == pType && p->pobjGetScope() == pScope &&
                p->pobjGetQualifierAsName() == pNaming)
                pObj = p;
        }
    } else {
        pObj = pkFindInModel(pEntry->strName.c_str(), pType, pScope, !pEntry->fScope, pEntry->pszId, pEntry->fLibrary);
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pObj) {
        if (pEntry->fLibrary) {
            ErrorLog(kMsgXmlLibraryObjectNotFound, strKey.c_str());
            pEntry->iState = XML_ENTRY_FAILED;
            ObjectDone(pEntry);
            return;
        }
        std::string strName = pEntry->strName;
        if (pNaming) {
            // The naming object's surrogate in decimal serves as the name, so CheckName, which
            // judges written names, is skipped for it below.
            strName = std::to_string(pNaming->surGetSurrogate());
        } else if (pScope) {
            // The scope is passed to NewObject separately, so "Order.Date" is created as "Date".
            // Without a scope the name keeps its dots.
            if (const size_t i = strName.rfind('.'); i != std::string::npos && i + 1 < strName.size())
                strName.erase(0, i + 1);
        }
        int iMsg = 0;
        JnObj* pNew = nullptr;
        if (pMdl && (pNaming || CheckName(strName.c_str(), pType, &iMsg)))
            pNew = pMdl->NewObject(strName.c_str(), pType, pScope);
        if (!pNew) {
            ErrorLog(kMsgXmlObjectNotImported, strKey.c_str());
            pEntry->iState = XML_ENTRY_FAILED;
        } else {
            pEntry->iState = XML_ENTRY_DONE;
            pEntry->pObj = pNew;
            // A new object always records mode 0, whatever was chosen for duplicates.
            pEntry->iDuplicateMode = 0;
        }
        ObjectDone(pEntry);
        return;
    }
    pEntry->iState = XML_ENTRY_DONE;
    pEntry->pObj = pObj;
    pEntry->iDuplicateMode = m_iDuplicateMode;
    if (!pEntry->fLibrary) {
        // Mode 4 asks for each duplicate. The answers 1, 2 and 4 become modes 0, 1 and 3; any
        // other answer, or a dialog left without one, becomes 2. Applying to all replaces
        // m_iDuplicateMode, so later duplicates are no longer asked about.
        if (m_iDuplicateMode == 4) {
            CCancelXMLDialog* pDialog = m_pProgress ? m_pProgress->pkGetDialog() : nullptr;
            const int fWasShown = pDialog && pDialog->isVisible();
            if (fWasShown) pDialog->Hide();
            RyXMLImportDuplicateObjectDialog question(pEntry->pszType, pEntry->pszName);
            if (fWasShown) pDialog->Show();
            int iMode = 2;
            if (question.NeedUpdate()) {
                switch (question.iGetAnswer()) {
                case 1: iMode = 0; break;
                case 2: iMode = 1; break;
                case 4: iMode = 3; break;
                default: iMode = 2; break;
                }
                if (question.iGetApplyToAll() == 1) m_iDuplicateMode = iMode;
            }
            pEntry->iDuplicateMode = iMode;
        }
        // Mode 0 empties the existing object of its visible triples and its large properties but
        // keeps the object itself. Both values are tested because an answer for this object alone
        // leaves m_iDuplicateMode at 4.
        if (m_iDuplicateMode == 0 || pEntry->iDuplicateMode == 0) {
            // Passes over the chain are repeated until one removes nothing. Triples that are not
            // visible or cannot be removed do not set fRemoved, so they do not keep the loop
            // going.
            for (int fRemoved = 1; fRemoved;) {
                fRemoved = 0;
                for (JnTriple* pTriple = pObj->pkGetTriples(); pTriple;) {
                    // Fetched before the removal, after which the triple's own link can no longer
                    // be relied on.
                    JnTriple* pNext = pTriple->pkNext();
                    if (pTriple->fIsVisible(0, nullptr) && pTriple->pkRemoveTriple()) fRemoved = 1;
                    pTriple = pNext;
                }
            }
            for (JnLargeProperty* pProp = pObj->pkGetLargePropertyChain(); pProp; pProp = pProp->Next())
                pProp->SetDeleted();
        }
    }
    ObjectDone(pEntry);
}
