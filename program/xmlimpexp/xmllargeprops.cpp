// The large properties of the XML model file: which of an object's own large properties
// travel, their LargeProperty elements in the object's fragment, and reading them back
// into the object. The text kinds and a list's expiry date travel as their Text; the other
// kinds are not carried yet (docs/xml-model-file.md).
#include "program/xmlimpexp/xmlimpexp.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "program/gen/base/jngentpc.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnliteral.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjfullname.h"
#include "repository/property/jnlargeprop.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/jnqryobj.h"
#include "platform/rygui/ryframe.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"
#include "platform/rygui/ryconvbmp.h"
#include "repository/utils/jnapplication.h"
#include "repository/property/jnloadprop.h"
#include "winbase/error/errreport.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/helptopics.h"
#include "resources/ids/xml.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <strings.h>

namespace {
// Pairs a large property's type code with the name its Type attribute carries. The export looks a
// row up by code and the import by name, so a change here alters both what is written and what can
// be read back.
struct LpName {
    int iType;
    const char* pszName;
};

// Both lookups stop at the first match, so a code or a name listed twice would hide its second
// row. "SourceCode" is missing on purpose of lookup: it shares LP_MESSAGE, and the two places that
// need it handle the name themselves.
constexpr LpName kLpNames[] = {
    {LP_ACTIONDIAGRAM, "ActionDiagram"},
    {LP_DIAGRAM, "Diagram"},
    {LP_LABEL, "Label"},
    {LP_NARRATIVE, "Narrative"},
    {LP_PANEL, "Panel"},
    {LP_REPORT, "Report"},
    {LP_VALUE, "Value"},
    {LP_MESSAGE, "Message"},
    {LP_TOPIC, "Topic"},
    {LP_PICTURE, "Picture"},
    {LP_ORIGINALNAME, "OriginalName"},
    {LP_EXPIRYDATE, "ExpiryDate"},
    {LP_PAGE, "Page"},
};

// A diagram text with the surrogates of its records and override headers masked: they are
// the exporting model's, and a record names its object by type and name beside them.
std::string SurrogatesMasked(const std::string& strText)
{
    // Used only to compare two diagram texts, never to store one. Two texts that differ in nothing
    // but surrogates come out equal here.
    std::string strOut;
    strOut.reserve(strText.size());
    for (size_t at = 0; at < strText.size();) {
        // When no line feed is left, find gives npos, min picks the last index, and the line runs
        // to the end of the text. Otherwise the line keeps its line feed, so the joined result has
        // the same line ends as the input.
        const size_t end = std::min(strText.find('\n', at), strText.size() - 1) + 1;
        std::string strLine = strText.substr(at, end - at);
        at = end;
        const size_t iStart = strLine.find_first_not_of('\t');
        // "|n type surrogate name" and the header's "mark flag type surrogate local-surrogate name".
        int nFields = 0;
        // A record may be indented by tabs, but an override header counts only at the very start
        // of a line. The digit after the bar is required, so other lines that begin with a bar are
        // left as they are.
        if (iStart != std::string::npos && strLine[iStart] == '|' && iStart + 1 < strLine.size() &&
            strLine[iStart + 1] >= '0' && strLine[iStart + 1] <= '9')
            nFields = 1;
        else if (iStart == 0 && strLine[0] == kADTextOverrideMark)
            nFields = 2;
        if (nFields > 0) {
            // The surrogates follow the tag and the type (and the override flag).
            size_t i = iStart;
            // Moves i to the first surrogate by stepping past two blanks for a record or three for
            // a header. For "|5 7 1234 Name" it goes from the bar to "7" and then to "1234".
            for (int iSkip = nFields == 1 ? 2 : 3; iSkip > 0 && i != std::string::npos; --iSkip)
                if ((i = strLine.find(' ', i)) != std::string::npos) ++i;
            // Each surrogate becomes "#", and i += 2 steps over that mark and its blank. "|5 7
            // 1234 Name" becomes "|5 7 # Name"; a header ending in "3 11 22 Name" ends in "3 # #
            // Name". A field with no blank after it is left alone.
            for (int k = 0; k < nFields && i != std::string::npos; ++k) {
                const size_t iBlank = strLine.find(' ', i);
                if (iBlank == std::string::npos) break;
                strLine.replace(i, iBlank - i, "#");
                i += 2;
            }
        }
        strOut += strLine;
    }
    return strOut;
}

// The expiry date's text, "Year=yyyy Month=mm Day=dd" from its stored date; empty when the
// property holds none.
std::string ExpiryText(JnObj* pObj)
{
    // The data block is owned here and freed on return. It holds little-endian 16-bit words: year
    // at 0, month at 2, weekday at 4 and day at 6. The weekday is skipped, because fStoreExpiry
    // works it out again from the date. 5 March 2024 gives "Year=2024 Month=03 Day=05".
    JnLargeProperty* pProp = pObj ? pObj->pkFindLargeProperty(LP_EXPIRYDATE, 1) : nullptr;
    std::unique_ptr<unsigned char[]> pBlock(pProp ? static_cast<unsigned char*>(pProp->pGetDataBlock()) : nullptr);
    if (!pBlock) return "";
    return XmlFormat("Year=%4.4d Month=%2.2d Day=%2.2d", RyGetLE16(pBlock.get()), RyGetLE16(pBlock.get() + 2),
                     RyGetLE16(pBlock.get() + 6));
}

// Stores the date the text names; false for a text that does not scan or a day the
// calendar does not have.
bool fStoreExpiry(JnObj* pObj, const std::string& strText)
{
    int iYear = 0, iMonth = 0, iDay = 0;
    // All three numbers must scan. Leading zeros are harmless, since %d reads "03" as 3.
    if (std::sscanf(strText.c_str(), "Year=%d Month=%d Day=%d", &iYear, &iMonth, &iDay) != 3) return false;
    // These are the years a Windows SYSTEMTIME can hold, and the block written below has that
    // layout.
    if (iYear < 1601 || iYear > 30827) return false;
    using namespace std::chrono;
    const year_month_day date{year{iYear}, month{static_cast<unsigned>(iMonth)}, day{static_cast<unsigned>(iDay)}};
    // ok() knows month lengths and leap years: 29 February passes for 2024 and fails for 2023. It
    // has to come before sys_days below, which would turn an impossible day into some other date.
    if (iMonth < 1 || iDay < 1 || !date.ok()) return false;
    // Eight 16-bit words; the last four, the time of day, stay zero.
    unsigned char abDate[16] = {};
    RyPutLE16(abDate, static_cast<uint16_t>(iYear));
    RyPutLE16(abDate + 2, static_cast<uint16_t>(iMonth));
    // c_encoding counts from Sunday as 0, as SYSTEMTIME does, so 5 March 2024, a Tuesday, stores
    // 2.
    RyPutLE16(abDate + 4, static_cast<uint16_t>(weekday{sys_days{date}}.c_encoding()));
    RyPutLE16(abDate + 6, static_cast<uint16_t>(iDay));
    JnLargeProperty* pProp = pObj->pkGetLargeProperty(LP_EXPIRYDATE);
    return pProp && pProp->fSetDataBlock(abDate);
}

// The window kinds of the data diagram, action diagram and topic editors.
constexpr int kDiagramEditorKind = 1013;
constexpr int kActionDiagramEditorKind = kMenuADEditor;
constexpr int kTopicEditorKind = kMenuTopicEditor;

// The kinds whose content travels as a DeviceDesign element through fWriteLayout and fReadLayout
// rather than as a Text attribute.
bool fLayoutKind(int iType) { return iType == LP_PANEL || iType == LP_REPORT || iType == LP_PAGE; }

// The layout kind of a panel, report or page object; -1 for another object.
int LayoutKindOf(JnObj* pObj)
{
    // The export uses this to pick the one layout an object can have, and the import to refuse a
    // layout that belongs to another type of object. A null object gives -1 as well.
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (pType == pk_TYPE_Panel) return LP_PANEL;
    if (pType == pk_TYPE_Report) return LP_REPORT;
    if (pType == pk_TYPE_Page) return LP_PAGE;
    return -1;
}

// The kinds the import stores straight from their Text with SaveFromBuf. The action diagram also
// travels as Text but is not listed, because XMLImportAD has to read it.
bool fTextKind(int iType)
{
    return iType == LP_NARRATIVE || iType == LP_ORIGINALNAME || iType == LP_VALUE || iType == LP_MESSAGE ||
           iType == LP_LABEL;
}
} // namespace

// "Unknown" has no row in the table, so a property written under it would be refused on import.
// LP_MESSAGE gives "Message" here even for a source code object; WriteLargeProperties puts
// "SourceCode" in its place.
const char* LargePropertyTypeName(int iType)
{
    for (const LpName& n : kLpNames)
        if (n.iType == iType) return n.pszName;
    return "Unknown";
}

// Case does not matter. "SourceCode" and "Message" both give LP_MESSAGE, so the distinction made
// on export disappears on the way in. A null or unlisted name gives -1, which fImportLargeProperty
// reports as an unknown type.
int LargePropertyTypeFromName(const char* pszName)
{
    if (!pszName) return -1;
    if (strcasecmp(pszName, "SourceCode") == 0) return LP_MESSAGE;
    for (const LpName& n : kLpNames)
        if (strcasecmp(n.pszName, pszName) == 0) return n.iType;
    return -1;
}

// Standard Base64 with padding and no line breaks; no bytes give an empty string.
std::string JnBase64Encode(const unsigned char* pBytes, size_t iCount)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    // Four characters for each full group of three bytes, plus four for a padded tail. Five bytes
    // reserve 5 / 3 * 4 + 4 = 8, exactly what they need.
    s.reserve(iCount / 3 * 4 + 4);
    size_t i = 0;
    for (; i + 3 <= iCount; i += 3) {
        // Three bytes are packed into 24 bits and read off as four 6-bit indexes from the top. The
        // bytes of "Man" are 4D 61 6E, which give 19, 22, 5 and 46, so "TWFu".
        const uint32_t n = (uint32_t(pBytes[i]) << 16) | (uint32_t(pBytes[i + 1]) << 8) | pBytes[i + 2];
        for (int iShift = 18; iShift >= 0; iShift -= 6) s += kAlphabet[(n >> iShift) & 63];
    }
    // One byte left over fills two characters and needs two pads: "M" gives "TQ==". Two bytes left
    // over fill three characters and need one: "Ma" gives "TWE=".
    if (iCount - i == 1) {
        const uint32_t n = uint32_t(pBytes[i]) << 16;
        s += kAlphabet[(n >> 18) & 63];
        s += kAlphabet[(n >> 12) & 63];
        s += "==";
    } else if (iCount - i == 2) {
        const uint32_t n = (uint32_t(pBytes[i]) << 16) | (uint32_t(pBytes[i + 1]) << 8);
        s += kAlphabet[(n >> 18) & 63];
        s += kAlphabet[(n >> 12) & 63];
        s += kAlphabet[(n >> 6) & 63];
        s += '=';
    }
    return s;
}

// The order of the pushes is the order of the elements in the file. Both the count in the
// preparation pass and the writing itself call this, so the two agree as long as the object does
// not change in between. fMajor admits the layouts, action diagrams, diagrams and topics; the
// other kinds are listed without it.
std::vector<int> XMLImpExp::LargePropertiesOf(JnObj* pObj, int fMajor)
{
    std::vector<int> types;
    if (!pObj) return types;
    // Only a property the object holds itself is listed. One it merely inherits stays with the
    // object it comes from.
    auto Own = [&](int iType) {
        if (pObj->fHasRealLP(static_cast<PropType>(iType))) types.push_back(iType);
    };
    Own(LP_NARRATIVE);
    Own(LP_ORIGINALNAME);
    JnObjType* pType = pObj->pkGetObjType();
    // One of three: a value lists its value, a source code or message object its message text, and
    // any other type its label.
    if (pType == pk_TYPE_Value)
        Own(LP_VALUE);
    else if (pType == pk_TYPE_SourceCode || pType == pk_TYPE_Message)
        Own(LP_MESSAGE);
    else
        // Not only label objects hold a label: a field's caption is its own label text.
        Own(LP_LABEL);
    if (fMajor && pType == pk_TYPE_Function)
        Own(LP_ACTIONDIAGRAM);
    else if (fMajor && LayoutKindOf(pObj) >= 0)
        Own(LayoutKindOf(pObj));
    // The expiry date is judged by its text rather than by fHasRealLP, so a list without a stored
    // date block gets no element. The import makes the same test when it asks whether the list has
    // a date already.
    if (pType == pk_TYPE_List && !ExpiryText(pObj).empty())
        types.push_back(LP_EXPIRYDATE);
    else if (fMajor && pType == pk_TYPE_Diagram)
        Own(LP_DIAGRAM);
    else if (fMajor && pType == pk_TYPE_Topic)
        Own(LP_TOPIC);
    Own(LP_PICTURE);
    return types;
}

// Runs once per pass. The preparation pass only counts, leaving the number in the entry and in the
// total. The later pass writes, and relies on that number to skip objects without large
// properties, so it must not run without the first.
void XMLImpExp::ExportLargeProperties()
{
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
        if (fIsCancelled()) return;
        XMLObjectEntry* pEntry = walk.pkCurrent();
        if (pEntry->fLibrary || !pEntry->pObj) continue;
        if (m_fPreparationPass) {
            pEntry->iLargeProperties = static_cast<int>(LargePropertiesOf(pEntry->pObj, m_fExportMajorLps).size());
            m_iLpsCollected += pEntry->iLargeProperties;
        } else if (pEntry->iState == XML_ENTRY_DONE && pEntry->iLargeProperties > 0) {
            WriteLargeProperties(pEntry);
        }
    }
}

// Reopens the object's fragment, adds a LargeProperties element with one child for each property,
// and saves the fragment again. A property that fails is logged and dropped without stopping the
// others; an XML error or a failed save marks the whole entry as failed.
void XMLImpExp::WriteLargeProperties(XMLObjectEntry* pEntry)
{
    JnObj* pObj = pEntry->pObj;
    const std::string strFull = FullName(pObj);
    const std::vector<int> types = LargePropertiesOf(pObj, m_fExportMajorLps);
    std::unique_ptr<RyXmlDocument> pDoc;
    std::string strWhy;
    int fOk = 0;
    try {
        pDoc = std::make_unique<RyXmlDocument>();
        ++m_iFragmentsMade;
        fOk = fLoadDocument(*pDoc, pEntry->strFragment, strWhy) && fIsElement(pDoc->DocumentElement(), "Object", 0);
    } catch (const RyXmlError&) {
        fOk = 0;
    }
    // Nothing has been added to the fragment yet. The properties still count as processed, so the
    // processed count keeps up with the number collected in the preparation pass.
    if (!fOk) {
        ErrorLog(kMsgXmlLargePropertiesNotExported, strFull.c_str());
        m_iLpsProcessed += static_cast<int>(types.size());
        return;
    }
    fPushStatus(XmlFormat(RyResText(kTxtXmlExportingLargeProperties), strFull.c_str()).c_str());
    try {
        RyXmlElement root = pDoc->DocumentElement();
        RyXmlElement lps = root.AppendNewChild("LargeProperties");
        // Source code and message objects both keep their text in LP_MESSAGE; only the Type
        // attribute written below tells them apart in the file.
        const int fSource = pObj->pkGetObjType() == pk_TYPE_SourceCode;
        for (int iType : types) {
            // A cancel leaves the loop rather than the method, so the elements finished so far are
            // still saved and the status line is still cleared.
            if (fIsCancelled()) break;
            RyXmlElement lp = lps.AppendNewChild("LargeProperty");
            const char* pszType = iType == LP_MESSAGE && fSource ? "SourceCode" : LargePropertyTypeName(iType);
            int fWritten = fSetAttribute(lp, "Type", pszType, 1);
            if (iType == LP_EXPIRYDATE) {
                fWritten = fSetAttribute(lp, "Text", ExpiryText(pObj), 1) && fWritten;
            } else if (fLayoutKind(iType)) {
                fWritten = fWritten && fWriteLayout(lp, pObj);
            } else if (iType == LP_DIAGRAM) {
                // The collected references are not used here; the container only serves the call,
                // which takes one.
                JnContainer<JnObj> refs;
                fWritten = fWritten && fExportDiagram(lp, pObj, &refs, 0);
            } else if (iType == LP_TOPIC) {
                JnContainer<JnObj> refs;
                fWritten = fWritten && WriteTopic(lp, pObj, &refs, 0);
                refs.FlushElems();
            } else if (iType == LP_PICTURE) {
                fWritten = fWritePicture(lp, pObj) && fWritten;
            } else if (iType == LP_ACTIONDIAGRAM) {
                // fImportLargeProperty makes this same call to see whether a file's diagram equals
                // the stored one. Other arguments here would make that comparison fail for an
                // unchanged diagram.
                const RyString strText = XMLExportAD(pObj, nullptr, false);
                fWritten = fSetAttribute(lp, "Text", strText.c_str(), 1) && fWritten;
            } else {
                // The buffer is owned here. A null one is written as an empty Text, so the
                // attribute the import requires is there.
                std::unique_ptr<char[]> pText(pObj->LoadToBuf(static_cast<PropType>(iType), 0));
                fWritten = fSetAttribute(lp, "Text", pText ? pText.get() : "", 1) && fWritten;
            }
            // Taking the whole element out also removes whatever a failed writer had already put
            // under it, so the file holds no half-written property.
            if (!fWritten) {
                ErrorLog(kMsgXmlLargePropertyNotExported, pszType, strFull.c_str());
                lps.RemoveChild(lp);
            }
            ++m_iLpsProcessed;
        }
        // If each property failed, or a cancel came before the first, the empty parent goes too.
        // The fragment is saved either way.
        if (!lps.FirstChild()) root.RemoveChild(lps);
        fOk = fSaveDocument(*pDoc, pEntry->strFragment);
    } catch (const RyXmlError&) {
        fOk = 0;
    }
    fPushStatus("");
    if (!fOk) {
        ErrorLog(kMsgXmlLargePropertiesNotExported, strFull.c_str());
        pEntry->iState = XML_ENTRY_FAILED;
    }
}

// The map from object to entry has to be complete before the first import, because
// ImportLargeProperties looks up an object's ancestors in it and an ancestor may stand later in
// the list.
void XMLImpExp::ImportAllLargeProperties()
{
    m_lpEntries.clear();
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();)
        if (XMLObjectEntry* p = walk.pkCurrent(); p->pObj) m_lpEntries.emplace(p->pObj, p);
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
        if (fIsCancelled()) return;
        XMLObjectEntry* pEntry = walk.pkCurrent();
        if (pEntry->iState == XML_ENTRY_DONE && !pEntry->fLibrary && pEntry->pObj) ImportLargeProperties(pEntry);
    }
}

// Adds up the counts the entries already carry, so that progress can be told against a total. No
// fragment is opened here.
void XMLImpExp::PrepareLargePropertyImport()
{
    const int64_t n = m_objects.iCount();
    int64_t k = 0;
    for (JnNodeList<XMLObjectEntry>::Walker walk(m_objects); walk.fNext();) {
        if (fIsCancelled()) return;
        ++k;
        XMLObjectEntry* pEntry = walk.pkCurrent();
        if (pEntry->fLibrary) continue;
        m_iLpsCollected += pEntry->iLargeProperties;
        // This step fills the last third of the bar. With four entries, the first gives (800 +
        // 100) / 12 = 75 and the last (800 + 400) / 12 = 100. Library entries move k on but do not
        // set the position.
        if (m_pProgress && n > 0) m_pProgress->fSetPos(static_cast<int>((200 * n + 100 * k) / (3 * n)));
    }
}

// Imports one object's large properties, its ancestors' first. It calls itself for those
// ancestors, so an entry may be done well before the walk in ImportAllLargeProperties reaches it.
void XMLImpExp::ImportLargeProperties(XMLObjectEntry* pEntry)
{
    // Entered before the recursion below, so an entry is handled once however many objects inherit
    // from it, and a loop in the inheritance ends here.
    if (!m_lpsImported.insert(pEntry).second) return;
    JnObj* pObj = pEntry->pObj;
    // The layouts and action diagrams the object inherits come first, so that its own matches
    // their elements and its diagram reads as the inheriting one it is.
    if (dynamic_cast<JnPnlObj*>(pObj) || pObj->pkGetObjType() == pk_TYPE_Function) {
        // The ancestors' objects are gathered first and the query results flushed before any of
        // them is imported. Without a query store or a query object the list stays empty and the
        // object is imported all the same.
        JnContainer<JnObj> bases;
        RyQueryStoreClient queries;
        JnQrySto* pStore = queries.GetQueryStore();
        JnContainer<JnQryObj> ancestors;
        if (JnQryObj* pQuery = pStore ? pStore->pkQueryReal(pObj) : nullptr;
            pQuery && pQuery->iQueryInheritenceObjects(ancestors))
            for (JnQryObj* pAncestor : ancestors)
                if (JnObj* pBase = pAncestor->pobjGetReal(); pBase && pBase != pObj) bases.AddToTail(pBase);
        ancestors.FlushElems();
        for (JnObj* pBase : bases) {
            if (fIsCancelled()) return;
            auto it = m_lpEntries.find(pBase);
            // An ancestor outside this import, from a library, or whose own import did not succeed
            // is passed over; the object itself still goes on.
            XMLObjectEntry* pBaseEntry = it == m_lpEntries.end() ? nullptr : it->second;
            if (pBaseEntry && pBaseEntry->iState == XML_ENTRY_DONE && !pBaseEntry->fLibrary)
                ImportLargeProperties(pBaseEntry);
        }
        bases.FlushElems();
    }
    // The preparation noted whether the fragment has large properties: one without is not
    // parsed again.
    if (!pEntry->fLargeProperties) return;
    auto pDoc = std::make_unique<RyXmlDocument>();
    std::string strWhy;
    if (!fLoadDocument(*pDoc, pEntry->strFragment, strWhy)) return;
    RyXmlElement root = pDoc->DocumentElement();
    if (!fIsElement(root, "Object", 1)) return;
    RyXmlElement lps;
    // The loop ends at the first LargeProperties element; a second one would not be read.
    for (RyXmlElement child = root.FirstChild(); child && !lps; child = child.NextSibling())
        if (fIsElement(child, "LargeProperties", 0)) lps = child;
    if (!lps) return;
    const std::string strFull = FullName(pObj);
    // Logged before the properties, so that any message they cause follows the object's name. The
    // null checks are needed because a std::string cannot be built from a null pointer.
    ErrorLog(kMsgXmlImportingLargeProperties,
             (std::string(pEntry->pszType ? pEntry->pszType : "") + ": " + (pEntry->pszName ? pEntry->pszName : ""))
                 .c_str());
    // Each LargeProperty counts as processed and then as either imported or failed. Other elements
    // are skipped and not counted.
    for (RyXmlElement lp = lps.FirstChild(); lp; lp = lp.NextSibling()) {
        if (fIsCancelled()) break;
        if (!fIsElement(lp, "LargeProperty", 0)) continue;
        ++m_iLpsProcessed;
        if (fImportLargeProperty(lp, pEntry, strFull))
            ++m_iLpsImported;
        else
            ++m_iLpsFailed;
    }
}

// Reads one LargeProperty element into the object and returns nonzero on success. The type picks
// the branch. With iDuplicateMode 2, a property the object already holds is kept and the file's is
// refused; with 1, the topic, picture, text and expiry date branches mark the old one deleted
// before they store the new.
int XMLImpExp::fImportLargeProperty(RyXmlElement lp, XMLObjectEntry* pEntry, const std::string& strFull)
{
    JnObj* pObj = pEntry->pObj;
    // Not imported, and said so.
    auto refuse = [&](int iType) {
        ErrorLog(kMsgXmlLargePropertyNotImported, LargePropertyTypeName(iType), strFull.c_str());
        return 0;
    };
    // refuse returns 0, so "call || refuse(iType)" logs the failure and still hands back 0.
    std::string strType, strText;
    if (!fGetAttribute(lp, "Type", strType, 1)) return 0;
    const int iType = LargePropertyTypeFromName(strType.c_str());
    if (iType < 0) {
        ErrorLog(kMsgXmlLargePropertyTypeUnknown, strType.c_str());
        return 0;
    }
    if (iType == LP_DIAGRAM) {
        // Type and duplicate mode are checked before the editor is closed, so a refused diagram
        // leaves an open window alone.
        if (pObj->pkGetObjType() != pk_TYPE_Diagram || (pEntry->iDuplicateMode == 2 && pObj->fHasRealLP(LP_DIAGRAM))) {
            return refuse(iType);
        }
        CloseLargePropertyEditor(pObj, iType);
        return fImportDiagram(lp, pObj, 0) || refuse(iType);
    }
    if (fLayoutKind(iType)) {
        // The file's layout kind must be the object's own: a Report element on a panel object is
        // refused.
        if (LayoutKindOf(pObj) != iType) {
            return refuse(iType);
        }
        // Only mode 2 matters for a layout. In the other modes fReadLayout works on the panel that
        // is there and tells fImportDeviceDesign whether the object had a layout of its own.
        if (pEntry->iDuplicateMode == 2 && pObj->fHasRealLP(static_cast<PropType>(iType))) {
            return refuse(iType);
        }
        return fReadLayout(lp, pObj, iType) || refuse(iType);
    }
    if (iType == LP_ACTIONDIAGRAM || iType == LP_TOPIC) {
        const PropType eType = static_cast<PropType>(iType);
        // Taken before anything changes. It decides the refusal in mode 2, whether there is a
        // stored diagram to compare with, and the last argument of XMLImportAD.
        const bool fOwn = pObj->fHasRealLP(eType) != 0;
        JnObjType* pWanted = iType == LP_ACTIONDIAGRAM ? pk_TYPE_Function : pk_TYPE_Topic;
        if (pObj->pkGetObjType() != pWanted || (pEntry->iDuplicateMode == 2 && fOwn)) {
            return refuse(iType);
        }
        CloseLargePropertyEditor(pObj, iType);
        if (iType == LP_ACTIONDIAGRAM) {
            if (!fGetAttribute(lp, "Text", strText, 1)) return 0;
            // The file's diagram replaces the function's own, under Merge too: added to
            // it, a file read back doubled every statement. One that reads as the stored
            // diagram leaves it as it is, no statement marked and no new timestamp.
            if (fOwn && SurrogatesMasked(strText) == SurrogatesMasked(XMLExportAD(pObj, nullptr, false).str()))
                return 1;
            XMLImportAD(pObj, RyString(strText), fOwn);
            return 1;
        }
        if (pEntry->iDuplicateMode == 1)
            if (JnLargeProperty* pOwn = pObj->pkFindLargeProperty(eType, 1)) pOwn->SetDeleted();
        return ReadTopic(lp, pObj, 0) || refuse(iType);
    }
    if (iType == LP_PICTURE) {
        if (pEntry->iDuplicateMode == 2 && pObj->fHasRealLP(LP_PICTURE)) {
            return refuse(iType);
        }
        if (pEntry->iDuplicateMode == 1)
            if (JnLargeProperty* pOwn = pObj->pkFindLargeProperty(LP_PICTURE, 1)) pOwn->SetDeleted();
        return fReadPicture(lp, pObj, strFull);
    }
    // The kinds now in kLpNames all have a branch. A kind added to that table alone would end up
    // here and be refused rather than stored as plain text.
    if (!fTextKind(iType) && iType != LP_EXPIRYDATE) return refuse(iType);
    const PropType eType = static_cast<PropType>(iType);
    // A date is asked for by its text, as in LargePropertiesOf, so a list whose date property
    // holds no block counts as having none and mode 2 lets the file's date in.
    const bool fOwn = iType == LP_EXPIRYDATE ? !ExpiryText(pObj).empty() : pObj->fHasRealLP(eType) != 0;
    if (pEntry->iDuplicateMode == 2 && fOwn) {
        return refuse(iType);
    }
    // A text comes back byte for byte: source code and values hold bare line feeds.
    if (!fGetAttribute(lp, "Text", strText, 1, 1)) return 0;
    if (pEntry->iDuplicateMode == 1)
        if (JnLargeProperty* pOwn = pObj->pkFindLargeProperty(eType, 1)) pOwn->SetDeleted();
    if (iType == LP_VALUE && !fJnValueLiteralStorable(pObj, strText.c_str(), 0)) return 0;
    const bool fStored = iType == LP_EXPIRYDATE
                             ? fStoreExpiry(pObj, strText)
                             : pObj->SaveFromBuf(eType, strText.c_str(), static_cast<LONG>(strText.size())) != 0;
    return fStored || refuse(iType);
}

// Loads the object's panel as a data instance, writes it below a DeviceDesign element and releases
// the instance. A null panel or status 2 gives 0, and the caller then removes the LargeProperty
// element.
int XMLImpExp::fWriteLayout(RyXmlElement lp, JnObj* pObj)
{
    auto* pPnl = dynamic_cast<JnPnlObj*>(pObj);
    JnPanel* pPanel = pPnl ? pPnl->pkCreateDataInstance(1, PLM_ELEMENTS) : nullptr;
    int fOk = pPanel && pPanel->iGetStatus() != 2;
    if (fOk) {
        RyXmlElement design = lp.AppendNewChild("DeviceDesign");
        JnContainer<JnObj> refs;
        fOk = WriteDeviceDesignElement(design, pPanel, &refs, 0);
    }
    // The instance is released on the failing paths as well, including one that loaded with status
    // 2.
    if (pPanel) pPnl->DeleteDataInstance(1);
    return fOk;
}

// Writes a Topic element with the body as Text, the title if there is one, and the keywords as
// child elements. A nonzero fSingleProperty skips the cancel check and the test that the topic
// text is the object's own.
int XMLImpExp::WriteTopic(RyXmlElement parent, JnObj* pObj, JnContainer<JnObj>* pRefs, int fSingleProperty)
{
    if (!fSingleProperty && fIsCancelled()) return 0;
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Topic) return 0;
    if (!fSingleProperty && !pObj->fHasRealLP(LP_TOPIC)) return 0;
    if (!pObj->pkGetLargeProperty(LP_TOPIC)) return 0;
    JnGenTpc topic(pObj, nullptr);
    // An empty body loads as an empty text, which travels as one.
    topic.fLoadTopic();
    RyXmlElement element = parent.AppendNewChild("Topic");
    RyString strBody;
    topic.ResolveReferences(strBody, pRefs);
    // Text is written even when empty, because ReadTopic requires it. Title is left out when
    // empty, and ReadTopic then keeps the title it loaded.
    int fOk = fSetAttribute(element, "Text", strBody.c_str(), 1);
    if (!topic.rGetTitle().IsEmpty()) fOk = fSetAttribute(element, "Title", topic.rGetTitle().c_str(), 1) && fOk;
    // The keywords are one text that vertical tabs part; a run of them parts once.
    const std::string& strKeywords = topic.rGetKeywords().str();
    // Made with the first keyword, so a topic without keywords gets no Keywords element.
    RyXmlElement keywords;
    for (size_t at = 0; at < strKeywords.size();) {
        // With "a", two vertical tabs and "b", the ranges are 0 to 1, 2 to 2 and 3 to 4: the empty
        // one is skipped and two keywords are written. At the end of the text, at becomes size + 1
        // and the loop stops.
        const size_t end = std::min(strKeywords.find('\v', at), strKeywords.size());
        if (end > at) {
            if (!keywords) keywords = element.AppendNewChild("Keywords");
            RyXmlElement keyword = keywords.AppendNewChild("Keyword");
            fOk = fSetAttribute(keyword, "Text", strKeywords.substr(at, end - at), 1) && fOk;
        }
        at = end + 1;
    }
    return fOk;
}

// Reads a Topic element over the topic the object has. The changes gather in the local topic
// object, and fSaveTopic at the end is the one call here that stores them, so a malformed element
// returns 0 before anything from it is saved.
int XMLImpExp::ReadTopic(RyXmlElement lp, JnObj* pObj, int fSingleProperty)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Topic || !pObj->pkGetLargeProperty(LP_TOPIC)) return 0;
    JnGenTpc topic(pObj, nullptr);
    // Loaded first so that a title or keywords the file does not mention keep their present
    // values.
    topic.fLoadTopic();
    RyXmlElement element = lp.FirstChild();
    if (!fIsElement(element, "Topic", 1)) return 0;
    std::string strText;
    if (!fGetAttribute(element, "Text", strText, 1)) return 0;
    topic.rGetBodyText() = RyString(strText);
    if (fGetAttribute(element, "Title", strText, 0)) topic.rGetTitle() = RyString(strText);
    if (RyXmlElement keywords = element.FirstChild()) {
        if (!fIsElement(keywords, "Keywords", 1)) return 0;
        // A reference into the topic itself: appending to it below changes the keywords that
        // fSaveTopic stores.
        std::string& strKeywords = topic.rGetKeywords().str();
        // A keyword the topic has already is not added again, so that a file read back
        // leaves the keywords as they were.
        std::set<std::string> had;
        for (size_t at = 0; at < strKeywords.size();) {
            const size_t end = std::min(strKeywords.find('\v', at), strKeywords.size());
            if (end > at) had.insert(strKeywords.substr(at, end - at));
            at = end + 1;
        }
        for (RyXmlElement keyword = keywords.FirstChild(); keyword; keyword = keyword.NextSibling()) {
            if (!fIsElement(keyword, "Keyword", 1) || !fGetAttribute(keyword, "Text", strText, 1)) return 0;
            // The set also catches a keyword the file lists twice. If the topic has "a" and "b"
            // and the file brings "b", "c" and "c", only "c" is added.
            if (strText.empty() || !had.insert(strText).second) continue;
            if (!strKeywords.empty()) strKeywords += '\v';
            strKeywords += strText;
        }
    }
    if (!fSingleProperty && fIsCancelled()) return 0;
    return topic.fSaveTopic();
}

namespace {
// In bytes before encoding, applied separately to the picture's file and to its bitmap. The tests
// use >=, so exactly 500000 bytes is already too large.
constexpr size_t kMaxEmbeddedFile = 500000;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The file a picture's name stands for: the name as it is when there is such a file, else
// the name found through the resource folders.
std::string PictureFile(const std::string& strName)
{
    // The error_code form of is_regular_file does not throw: a name that cannot be examined simply
    // goes on to the resource folders. An empty result means that no file was found.
    if (strName.empty()) return "";
    std::error_code ec;
    if (std::filesystem::is_regular_file(strName, ec)) return strName;
    RyString strFound(strName.c_str());
    const char* psz = pszAddResourcePath(strFound, false);
    return psz ? psz : "";
}
} // namespace

// Writes the picture three ways: its name, the bytes of its file, and the bitmap as loaded at 32
// by 32. The last two are empty if there is no picture or the data is too large, yet the
// attributes are written, since fReadPicture requires Base64Text.
int XMLImpExp::fWritePicture(RyXmlElement lp, JnObj* pObj)
{
    RyString strName;
    std::unique_ptr<Bitmap> pBitmap(pObj->LoadPicture(strName, 32, 32, GetSysColor(COLOR_BTNFACE), 0));
    std::string strFile64, strBitmap64;
    if (pBitmap) {
        const std::string strFile = PictureFile(strName.str());
        std::error_code ec;
        // With no file, the size is 0 and ec stays clear, so neither branch below runs. On failure
        // file_size returns the largest possible value, which is why ec is tested before the size;
        // otherwise an unreadable file would be logged as too large.
        const auto nSize = strFile.empty() ? 0 : std::filesystem::file_size(strFile, ec);
        std::string strBytes;
        if (!ec && nSize >= kMaxEmbeddedFile)
            ErrorLog(kMsgXmlFileTooLarge, strName.c_str());
        else if (!ec && nSize > 0 && fXmlReadFileBytes(strFile, strBytes))
            strFile64 = JnBase64Encode(reinterpret_cast<const unsigned char*>(strBytes.data()), strBytes.size());
        // The bitmap in file form, made in memory.
        const std::vector<uint8_t> image = RyBitmapFileImage(*pBitmap);
        if (image.size() >= kMaxEmbeddedFile)
            ErrorLog(kMsgXmlFileTooLarge, (strName.str() + " Bitmap").c_str());
        else
            strBitmap64 = JnBase64Encode(image.data(), image.size());
    }
    int fOk = fSetAttribute(lp, "Text", strName.c_str(), 1);
    fOk = fSetAttribute(lp, "Base64Text", strFile64, 1) && fOk;
    return fSetAttribute(lp, "BitmapBase64Text", strBitmap64, 1) && fOk;
}

// Restores the picture's file if it can, then stores a bitmap and the name in the object. The name
// and Base64Text must be present, though Base64Text may be empty; BitmapBase64Text may be missing.
int XMLImpExp::fReadPicture(RyXmlElement lp, JnObj* pObj, const std::string& strFull)
{
    std::string strName, strFile64, strBitmap64;
    if (!fGetAttribute(lp, "Text", strName, 1) || !fGetAttribute(lp, "Base64Text", strFile64, 1)) return 0;
    // The file goes only into the resource folder, under its bare name; another file there
    // is kept, and the bitmap is stored all the same.
    const std::string strPath = XmlResourceFilePath(strName);
    if (!strFile64.empty() && !strPath.empty()) {
        int32_t iCount = 0;
        std::unique_ptr<unsigned char[]> pBytes(pJnBase64Decode(strFile64.c_str(), iCount));
        // A file that cannot be written is logged, and the import goes on to the bitmap.
        if (pBytes && iCount > 0 &&
            !fXmlWriteNewFile(strPath, std::string(reinterpret_cast<char*>(pBytes.get()), static_cast<size_t>(iCount))))
            ErrorLog(kMsgXmlLargePropertyNotImported, LargePropertyTypeName(LP_PICTURE), strFull.c_str());
    }
    std::unique_ptr<Bitmap> pBitmap;
    // The attribute's presence decides, not its content: the picture file is loaded only when
    // BitmapBase64Text is missing altogether. An empty or undecodable one leaves pBitmap null.
    if (fGetAttribute(lp, "BitmapBase64Text", strBitmap64, 0)) {
        int32_t iCount = 0;
        std::unique_ptr<unsigned char[]> pBytes(pJnBase64Decode(strBitmap64.c_str(), iCount));
        std::unique_ptr<Bitmap> pPicture(
            pBytes && iCount > 0 ? RyBitmapFromFileImage(pBytes.get(), static_cast<size_t>(iCount)) : nullptr);
        if (pPicture)
            pBitmap = RyConvertGDItoBMP(pPicture.get(), PICTYPE_BITMAP, 32, 32, GetSysColor(COLOR_BTNFACE), kMagenta);
    } else {
        pBitmap.reset(hJnLoadPictureFile(strPath.c_str()));
    }
    // The name is stored as the file gives it, not as the resource path worked out above.
    RyString strStored(strName.c_str());
    return SaveObjBmp(pObj, pBitmap.get(), strStored);
}

// Reads a DeviceDesign element into the object's panel and saves it. The element is checked first,
// so a LargeProperty without one neither closes an editor nor loads the panel.
int XMLImpExp::fReadLayout(RyXmlElement lp, JnObj* pObj, int iType)
{
    RyXmlElement design = lp.FirstChild();
    if (!fIsElement(design, "DeviceDesign", 1)) return 0;
    CloseLargePropertyEditor(pObj, iType);
    auto* pPnl = dynamic_cast<JnPnlObj*>(pObj);
    // Asked before the panel is loaded or saved, so it tells what the object had before this
    // import.
    const int fNew = !pObj->fHasRealLP(static_cast<PropType>(iType));
    JnPanel* pPanel = pPnl ? pPnl->pkCreateDataInstance(1, PLM_ELEMENTS) : nullptr;
    if (!pPanel || pPanel->iGetStatus() == 2) {
        if (pPanel) pPnl->DeleteDataInstance(1);
        return 0;
    }
    int fOk = fImportDeviceDesign(design, pPanel, fNew, 0);
    // Saved only after the whole design was read. After a failure or a cancel the changes stay in
    // the data instance, which is released unsaved.
    if (fOk && !fIsCancelled()) fOk = pPanel->fSave(6);
    pPnl->DeleteDataInstance(1);
    return fOk;
}

// Closes the editor window open on this object for the given kind of property, if there is one.
// The importing branches call it before they change the content. Without a main frame or an object
// it does nothing.
void CloseLargePropertyEditor(JnObj* pObj, int iType)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame || !pObj) return;
    int iKind = 0;
    if (iType == LP_DIAGRAM)
        iKind = kDiagramEditorKind;
    else if (iType == LP_ACTIONDIAGRAM)
        iKind = kActionDiagramEditorKind;
    else if (iType == LP_TOPIC)
        iKind = kTopicEditorKind;
    else if (auto* pPnl = dynamic_cast<JnPnlObj*>(pObj); pPnl && fLayoutKind(iType))
        iKind = static_cast<int>(pPnl->uGetMenuId());
    // Kinds without an editor of their own here, such as the narrative or the picture, leave iKind
    // at 0, as does a layout kind on an object that is no JnPnlObj.
    if (iKind == 0) return;
    if (auto* pOpen = dynamic_cast<RyMDIChildAppWindow*>(pFrame->poFindWindowByObj(pObj, iKind))) {
        pOpen->CloseWindow();
        pFrame->CleanUpWindows();
    }
}
