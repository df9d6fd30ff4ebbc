// The UIM help panel group generator.
#include "program/gen/helpgen/jnuimgen.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngentpc.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"
#include "resources/ids/uimgen.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rytext.h"

#include <cstring>
#include <unordered_set>

namespace {
// Generates UIM panel group source, either for one topic (Generate) or for a list of panels
// (fGeneratePanelGroup). Both run Prepare first to clear the state of an earlier run, then write
// the header, the group tag, one help module per topic and the end tag. Lines are written under
// sequence keys, and SortLines arranges them once everything is written. WriteModule adds the
// topics it references to m_topics, which WriteListedModules walks until no more are added.
// WriteTopicText turns a topic's body into tags, and WriteEscaped keeps its lines within the
// margin.
constexpr const char* kGenSource = "Src\\Help_top\\Top_gen\\Uim_gen";
constexpr const char* kTagSource = "Src\\Help_top\\Top_gen\\Uim_tags";
constexpr char kUimKey[] = "UIM";
constexpr char kUimExt[] = "UIM";
constexpr char kCont[] = "&CONT.";
// The number of characters in kCont, to be changed along with it. The margin is widened by this
// much whenever a continuation has to fit at the end of a line.
constexpr int kContLen = 6;
// The writer's own margin while the character writer measures lines.
constexpr int kWideMargin = 255;

JnLargeProperty* pkTopicText(JnObj* pTopic) { return pTopic ? pTopic->pkFindLargeProperty(LP_TOPIC, 1) : nullptr; }

// The key is what follows the vertical tab in the style's simple name. A null style, or a name
// without a tab, gives an empty string.
std::string StyleKey(JnTopicStyle* pStyle)
{
    const char* pszName = pStyle ? pStyle->pszGetSimpleName() : nullptr;
    const char* pszTab = pszName ? std::strchr(pszName, '\v') : nullptr;
    return pszTab ? pszTab + 1 : "";
}

// The tag a style key switches to; null for a key the table does not hold.
const char* pszTagOfKey(const std::string& strKey)
{
    // Keys are compared without regard to case. The :UL. entry needs more than its tag: ApplyStyle
    // also writes the first :LI. and remembers the end tag.
    static const struct {
        const char* pszKey;
        const char* pszTag;
    } kTags[] = {{".H1", ":H1."}, {".H2", ":H2."}, {".H3", ":H3."}, {".N", ":P."}, {".B", ":UL."}};
    for (const auto& t : kTags)
        if (RyStrCmpI(strKey.c_str(), t.pszKey) == 0) return t.pszTag;
    return nullptr;
}

// The escape of the character at p, null when it is written as it stands.
const char* pszEscapeOf(const char* p, const char* pEnd, int iColumn)
{
    // An ampersand would begin a symbol and a colon a tag. A period matters just in column 0,
    // where it would make the line a control word, as in the ".*" comment lines. A colon with
    // another right after it is passed as it stands.
    if (*p == '&') return "&AMP.";
    if (*p == '.' && iColumn == 0) return "&PERIOD.";
    if (*p == ':' && !(p + 1 < pEnd && p[1] == ':')) return "&COLON.";
    return nullptr;
}

// The keywords split at vertical tabs and blanks.
std::vector<std::string> SplitKeywords(const RyString& strKeywords)
{
    // Separators in a row give no empty words: "Order", two vertical tabs, "Entry form" gives
    // Order, Entry and form.
    std::vector<std::string> words;
    std::string strWord;
    for (char c : strKeywords.str()) {
        if (c == '\v' || c == ' ') {
            if (!strWord.empty()) words.push_back(strWord);
            strWord.clear();
        } else {
            strWord += c;
        }
    }
    if (!strWord.empty()) words.push_back(strWord);
    return words;
}

// A value between apostrophes, each apostrophe in it doubled.
std::string Quoted(const std::string& str)
{
    // The surrounding apostrophes are added here, so callers pass the bare value: Clerk's becomes
    // 'Clerk''s'.
    std::string strOut = "'";
    for (char c : str) {
        strOut += c;
        if (c == '\'') strOut += '\'';
    }
    return strOut + "'";
}

// Topics come in the order of the triples, each one once. Only direct references count here, while
// WriteModule gathers the others through CollectReferencedTopics.
std::vector<JnObj*> DirectReferences(JnObj* pTopic)
{
    std::vector<JnObj*> topics;
    std::unordered_set<JnObj*> seen;
    for (JnTriple* t = pTopic ? pTopic->pkGetTriples() : nullptr; t; t = t->pkNext())
        if (t->pkGetVerb() == pk_VERB_TpcReferencesTpc && t->pobjGetTarget() && seen.insert(t->pobjGetTarget()).second)
            topics.push_back(t->pobjGetTarget());
    return topics;
}

JnObj* pobjHelpTopicOf(JnPnlElem* pElem)
{
    JnObj* pObj = nullptr;
    if (!pElem || !pElem->fCopyPropertyValue(kPropHelpTopic, &pObj)) return nullptr;
    // An object of any other type in the property counts as no help topic.
    return pObj && pObj->pkGetObjType() == pk_TYPE_Topic ? pObj : nullptr;
}
} // namespace

// ---- JnUIMGenerator ----

JnUIMGenerator::JnUIMGenerator(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType)
    : JnGenTopic(pTopicText, pTopic, pType)
{
    SetASCIILengthMode(1);
}

JnUIMGenerator::~JnUIMGenerator() = default;

char* JnUIMGenerator::pszGetFileName()
{
    // A function's panel group takes the topic's name allocated for the function; without one
    // the topic's own file name, which the member's help call names too.
    if (!m_fPanelGroup || GenObj().fSgtFileName(m_pPanel)) return JnGenTopic::pszGetFileName();
    // The name is kept in a member, so the pointer returned stays valid after the call, until the
    // buffer is filled or cleared again.
    GenObj().pszGetFileName(m_szFileName, m_pPanel);
    return m_szFileName;
}

// The panel comes as a parameter and not from m_pPanel, so the name can be asked for without a
// run. The choice must stay the same as in pszGetFileName, or the name given out and the file
// written would differ.
std::string JnUIMGenerator::PanelGroupFileName(JnObj* pPanel)
{
    if (GenObj().fSgtFileName(pPanel)) return JnGenTopic::pszGetFileName();
    // The name is copied into the returned string before this local buffer goes away.
    char sz[sizeof m_szFileName] = "";
    return GenObj().pszGetFileName(sz, pPanel);
}

void JnUIMGenerator::WriteCommentPrefix() { WriteAt(0, ".*"); }

void JnUIMGenerator::WriteRuleLine()
{
    WriteAt(0, ".************************************************************************");
    EndLine();
}

int JnUIMGenerator::Prepare()
{
    // The base class prepares first; the margin and the members below are set after it.
    if (!JnGenTopic::Prepare()) return 0;
    SetRightMargin(kMargin);
    m_iMargin = kMargin;
    m_pPanel = nullptr;
    m_fPanelGroup = 0;
    m_szFileName[0] = '\0';
    m_topics.FlushElems();
    m_panelTopics.FlushElems();
    m_strPendingEnd = "";
    m_strLinkText = "";
    // Without this, a second run with the same generator would take its topics as already written
    // and leave their modules out.
    m_written.clear();
    return 1;
}

int JnUIMGenerator::Generate()
{
    if (!Prepare()) return 0;
    if (!m_pType) return 0;
    // The result is not looked at, so a topic whose title does not load is still generated.
    fLoadTitle();
    // An output that cannot be opened is reported (7779) by the opening and gives no file.
    return fWriteTopicFile();
}

int JnUIMGenerator::fWriteTopicFile()
{
    if (!fOpenOutput(kUimExt, kUimKey, 0)) return 0;
    WriteDocument();
    // Sorting has to wait until the last line is written and must come before the file is closed,
    // since the synonyms are written in the midst of the modules.
    SortLines();
    return fCloseTopicFile();
}

void JnUIMGenerator::WriteDocument()
{
    m_pCurrentStyle = nullptr;
    // The header is written while the right margin is still kMargin. The wide margin set after it
    // leaves line breaking to WriteEscaped.
    SetSequenceKey(kKeyHeader);
    WriteHeader();
    // The character writer keeps the lines from here within their margin.
    SetRightMargin(kWideMargin);
    SetSequenceKey(kKeyGroup);
    WriteRaw(":PNLGRP.");
    NewLine();
    SetSequenceKey(kKeyModules);
    WriteModule(m_pTopic);
    // A topic that belongs to a panel also brings in the help topics of that panel's controls and
    // events. They are added to m_topics and written by the walk that follows.
    if (JnObj* pScope = m_pTopic ? m_pTopic->pobjGetScope() : nullptr)
        if (pScope->pkGetObjType() == pk_TYPE_Panel) AddElementTopics(pScope);
    WriteListedModules();
    SetSequenceKey(kKeyEnd);
    WriteRaw(":EPNLGRP.");
    NewLine();
}

int JnUIMGenerator::fGeneratePanelGroup(JnObj* pPanel, JnContainer<JnGenObj>* pGenObjects)
{
    if (!Prepare()) return 0;
    // Prepare clears these two, so they are set after it. They are set before the output is
    // opened, because pszGetFileName chooses the name by them.
    m_fPanelGroup = 1;
    m_pPanel = pPanel;
    if (!fOpenOutput(kUimExt, kUimKey, 0)) return 0;
    std::vector<JnObj*> panels;
    // A null list, or one without real objects, still gives a valid run: the header, the group tag
    // and the end tag are written with no module between them.
    if (pGenObjects)
        for (JnGenObj* pGen : *pGenObjects)
            if (JnObj* pReal = pGen ? pGen->pobjGetRealObject() : nullptr) {
                panels.push_back(pReal);
                if (JnObj* pTopic = pobjPanelHelpTopic(pReal)) m_panelTopics.AddToTail(pTopic);
            }
    m_pCurrentStyle = nullptr;
    SetSequenceKey(kKeyHeader);
    WriteHeader();
    // The character writer keeps the lines from here within their margin.
    SetRightMargin(kWideMargin);
    SetSequenceKey(kKeyGroup);
    WriteRaw(":PNLGRP.");
    NewLine();
    SetSequenceKey(kKeyModules);
    // The panels' own topics come first, then those of their elements and of the references. A
    // topic that turns up in more than one place gets its module at the first.
    for (JnObj* pTopic : m_panelTopics) WriteModule(pTopic);
    // The elements of a panel without a help topic of its own are left out too.
    for (JnObj* pReal : panels)
        if (pobjPanelHelpTopic(pReal)) AddElementTopics(pReal);
    WriteListedModules();
    SetSequenceKey(kKeyEnd);
    WriteRaw(":EPNLGRP.");
    NewLine();
    SortLines();
    CloseOutput();
    return 1;
}

JnObj* JnUIMGenerator::pobjPanelHelpTopic(JnObj* pPanel)
{
    if (!pPanel) return nullptr;
    JnGenPnl gen(pPanel, nullptr, nullptr, 0, 0, 0);
    // pobjHelpTopicOf accepts null, so a panel without a layout gives no topic.
    return pobjHelpTopicOf(gen.pkGetLayout());
}

std::vector<JnObj*> JnUIMGenerator::PanelElementTopics(JnObj* pPanel)
{
    std::vector<JnObj*> topics;
    if (!pPanel) return topics;
    JnGenPnl gen(pPanel, nullptr, nullptr, 0, 0, 0);
    std::unordered_set<JnObj*> seen;
    // Controls are read before events. A topic shared by several elements keeps the place of the
    // first.
    for (const std::vector<JnPnlElem*>* pList : {&gen.rkGetControls(), &gen.rkGetEvents()})
        for (JnPnlElem* pElem : *pList)
            if (JnObj* pTopic = pobjHelpTopicOf(pElem))
                if (seen.insert(pTopic).second) topics.push_back(pTopic);
    return topics;
}

void JnUIMGenerator::AddElementTopics(JnObj* pPanel)
{
    // Topics may already be in the list; WriteModule passes over those it has written.
    for (JnObj* pTopic : PanelElementTopics(pPanel)) m_topics.AddToTail(pTopic);
}

void JnUIMGenerator::WriteListedModules()
{
    // The list grows while it is walked: walked node by node, the tail read afresh.
    for (const JnContainerNode* p = m_topics.pHeadNode(); p; p = p->pNext) WriteModule(static_cast<JnObj*>(p->pData));
}

// For tags and finished markup. Text that may hold an ampersand, a colon or a leading period goes
// through WriteEscaped instead.
void JnUIMGenerator::WriteRaw(const std::string& str)
{
    if (!str.empty()) Write(str.c_str());
}

void JnUIMGenerator::NewLine() { EndLine(); }

// Ends a line that has been begun and does nothing at column 0, so no empty line arises. NewLine
// ends the line in either case.
void JnUIMGenerator::StartLine()
{
    if (iGetColumn() > 0) EndLine();
}

void JnUIMGenerator::WriteModule(JnObj* pTopic)
{
    // A topic reached twice (a panel's and a reference, say) has one module: two of one
    // name would not compile.
    if (!pTopic || !m_written.insert(pTopic).second) return;
    SetSequenceKey(kKeyModules);
    // The references are added before the module is written, so that the walk in
    // WriteListedModules reaches them later.
    CollectReferencedTopics(pTopic, m_topics);
    char szName[kNameBufLen];
    std::string strName = pszGetTopicName(pTopic, szName);
    // WriteSubTopics and WriteJump cut names to the same length. The three have to agree, or a
    // link would name a module that does not exist.
    if (strName.size() > static_cast<size_t>(kModuleNameLen)) strName.resize(kModuleNameLen);
    StartLine();
    WriteRaw(":HELP NAME=" + Quoted(strName) + ".");
    NewLine();
    char szLanguage[kNameBufLen] = "";
    if (pk_VERB_TpcLanguageSys) {
        JnGenObj gen(pTopic, nullptr, 0);
        gen.pszGetSysValue(pk_VERB_TpcLanguageSys, szLanguage);
    }
    char szFull[JnObj::kNameBufLen] = "";
    // Another language gives a warning and not an error, and the module is written all the same.
    if (RyStrCmpI(szLanguage, kUimKey) != 0) {
        fJnErrorLog(pTopic, nullptr, kMsgTopicLanguageNotUim, pTopic->pszGetFullName(szFull));
        CountWarning();
    }
    JnGenTpc topic(pTopic, nullptr);
    const char* pszObjName = pTopic->pszGetName() ? pTopic->pszGetName() : "";
    if (topic.fLoadTopic()) {
        // A topic without a title is headed by its name.
        const std::string strTitle = topic.rGetTitle().IsEmpty() ? pszObjName : topic.rGetTitle().c_str();
        const std::vector<std::string> keywords = SplitKeywords(topic.rGetKeywords());
        // The title is needed twice: here as the heading right after the :HELP tag, and again
        // after the index tags.
        WriteEscapedText(strTitle);
        NewLine();
        WriteIndexEntries(pTopic, keywords);
        WriteSynonyms(keywords);
        WriteEscapedText(strTitle);
        NewLine();
        WriteSubTopics(pTopic);
        WriteParagraphBreak();
        std::string strBody = topic.rGetBodyText().c_str();
        // The list of embedded topics starts afresh for each module, so a topic embedded in one
        // module can be embedded in another as well.
        JnContainer<JnObj> written;
        WriteTopicText(pkTopicText(pTopic), strBody.data(), &written);
        // The body may stop in the middle of a line, while the comment and the end tag need lines
        // of their own.
        StartLine();
        WriteCommentPrefix();
        NewLine();
        WriteRaw(":EHELP.");
        NewLine();
    } else {
        // A topic that does not load still gets a short module headed by its name, so that links
        // to it find a target. The empty keyword list makes the topic name the index root.
        WriteEscapedText(pszObjName);
        NewLine();
        WriteIndexEntries(pTopic, {});
        WriteEscapedText(pszObjName);
        NewLine();
        WriteRaw(":EHELP.");
        NewLine();
    }
}

void JnUIMGenerator::WriteIndexEntries(JnObj* pTopic, const std::vector<std::string>& keywords)
{
    // Without keywords the topic's name serves as the only root, so every module can be found in
    // the index search.
    if (keywords.empty()) {
        char szName[kNameBufLen];
        WriteRaw(":ISCH ROOTS=" + Quoted(pszGetTopicName(pTopic, szName)) + ".");
        NewLine();
        return;
    }
    WriteRaw(":ISCH ");
    for (size_t i = 0; i < keywords.size(); ++i) {
        // Keywords past kMaxRoots are left out, with a single warning for all of them.
        if (i == static_cast<size_t>(kMaxRoots)) {
            fJnErrorLog(pTopic, nullptr, kMsgUimKeywordLimit);
            CountWarning();
            break;
        }
        // Each further root begins a new line inside the same tag, which the period after the loop
        // ends. Order and Entry give ":ISCH ROOTS='Order'" and then "ROOTS='Entry'.".
        if (i > 0) NewLine();
        WriteRaw("ROOTS=" + Quoted(keywords[i]));
    }
    WriteRaw(".");
    NewLine();
}

void JnUIMGenerator::WriteSynonyms(const std::vector<std::string>& keywords)
{
    // The synonyms get a sequence key of their own, so sorting gathers them apart from the module
    // being written. The key must be set back at the end, or the rest of the module would be
    // sorted in with them.
    SetSequenceKey(kKeySynonyms);
    for (const std::string& strWord : keywords) {
        WriteRaw(":ISCHSYN ROOT=" + Quoted(strWord) + ".");
        WriteEscapedText(strWord);
        NewLine();
    }
    SetSequenceKey(kKeyModules);
}

void JnUIMGenerator::WriteSubTopics(JnObj* pTopic)
{
    const std::vector<JnObj*> topics = DirectReferences(pTopic);
    // One tag spans all the lines, and just the last line carries its period: A and B give
    // ":ISCHSUBT TOPICS='A'" and then an indented "TOPICS='B'.". Without references no tag is
    // written.
    for (size_t i = 0; i < topics.size(); ++i) {
        char szName[kNameBufLen];
        std::string strName = pszGetTopicName(topics[i], szName);
        if (strName.size() > static_cast<size_t>(kModuleNameLen)) strName.resize(kModuleNameLen);
        WriteRaw(std::string(i == 0 ? ":ISCHSUBT " : "        ") + "TOPICS=" + Quoted(strName) +
                 (i + 1 == topics.size() ? "." : ""));
        NewLine();
    }
}

// ---- The text ----

void JnUIMGenerator::WriteWithEscape(const char* p, const char* pEnd, int nBytes)
{
    if (const char* pszEscape = pszEscapeOf(p, pEnd, iGetColumn())) {
        // Room for &CONT. is allowed past kMargin while the escape is written, and the margin is
        // set back afterwards.
        m_iMargin = kMargin + kContLen;
        const bool fNextBlank = p + 1 < pEnd && p[1] == ' ';
        // An escape is never split over two lines. If kMargin were 70, &AMP. with its five
        // characters would fit at column 65, while at column 66 the line is continued first.
        // Before a blank the escape stays on its line even if it runs over.
        if (!fNextBlank && iGetColumn() + static_cast<int>(std::strlen(pszEscape)) > kMargin) {
            WriteRaw(kCont);
            NewLine();
        }
        WriteRaw(pszEscape);
        m_iMargin = kMargin;
        return;
    }
    WriteRaw(std::string(p, static_cast<size_t>(nBytes)));
}

// Returns the number of bytes taken from the text, two for a double-byte character, by which
// callers advance.
int JnUIMGenerator::WriteEscaped(const char* p, const char* pEnd)
{
    const int nBytes = RyIsLeadByte(*p) && p + 1 < pEnd ? 2 : 1;
    const int iColumn = iGetColumn();
    // Special care is needed only in the last two columns, m_iMargin - 1 and m_iMargin. Elsewhere,
    // and for the last byte of the text, the character is simply written, escaped if need be.
    if (pEnd - p < 2 || iColumn > m_iMargin || iColumn + 2 <= m_iMargin) {
        WriteWithEscape(p, pEnd, nBytes);
        return nBytes;
    }
    // Near the margin: a blank here or next, or a line end next, ends the line.
    const char cNext = p[nBytes];
    // Words part here, so the line can end without &CONT..
    if (*p == ' ' || cNext == ' ' || cNext == '\r') {
        WriteRaw(std::string(p, static_cast<size_t>(nBytes)));
        NewLine();
        return nBytes;
    }
    if (pszEscapeOf(p, pEnd, iColumn)) {
        WriteWithEscape(p, pEnd, nBytes);
        return nBytes;
    }
    // With kMargin at 70, a single byte at column 69 is written and then followed by &CONT.. At
    // column 70 it would pass the margin, so &CONT. comes first and the byte begins the next line.
    m_iMargin = kMargin + kContLen;
    if (iColumn + nBytes > kMargin) {
        // A double-byte character that would pass the margin begins the next line, so that
        // the continuation stays within the line.
        WriteRaw(kCont);
        NewLine();
        WriteRaw(std::string(p, static_cast<size_t>(nBytes)));
    } else {
        WriteRaw(std::string(p, static_cast<size_t>(nBytes)));
        WriteRaw(kCont);
        NewLine();
    }
    m_iMargin = kMargin;
    return nBytes;
}

void JnUIMGenerator::WriteEscapedText(const std::string& str)
{
    const char* pEnd = str.data() + str.size();
    for (const char* p = str.data(); p < pEnd;) p += WriteEscaped(p, pEnd);
}

// The current style stays set, so calling this twice writes the postamble twice.
void JnUIMGenerator::WriteCurrentPostambleLine()
{
    if (!m_pCurrentStyle) return;
    const std::string strPost = DecodeBlanks(m_pCurrentStyle->szPostamble());
    if (strPost.empty()) return;
    WriteRaw(strPost);
    NewLine();
}

void JnUIMGenerator::WriteTopicText(JnLargeProperty* pProp, char* pszText, JnContainer<JnObj>* pTopics)
{
    m_pCurrentStyle = nullptr;
    int iStyle = 0;
    // An embedded topic comes back into this method in the middle of the outer text. The group
    // flag is saved so that the outer walk finds its own again.
    const int fOuterGroup = m_fInGroup;
    m_fInGroup = 0;
    const char* pEnd = pszText ? pszText + std::strlen(pszText) : nullptr;
    // Inside braces the characters are passed over without being written, but their length is
    // still returned so that the walk moves on.
    auto Put = [&](const char* p) {
        if (m_fInGroup) return RyIsLeadByte(*p) && p + 1 < pEnd ? 2 : 1;
        return WriteEscaped(p, pEnd);
    };
    for (const char* p = pszText; p && p < pEnd;) {
        // Tested before all markup, so that the second byte of a character is never taken for a
        // period, brace or marker.
        if (RyIsLeadByte(p[0]) && p + 1 < pEnd) {
            p += Put(p);
            continue;
        }
        // References are followed inside a group too, even though its plain text is dropped.
        if (fIsTopicMarker(p[0]) && p[1] == '<') {
            p = pszWriteReferenceAt(p, pProp, pTopics, iStyle);
            continue;
        }
        if (p[0] == '\r' && p[1] == '\n') {
            NewLine();
            p += 2;
            continue;
        }
        if (p[0] == '\t') {
            // A tab becomes five blanks, written through the escaping path so that the line margin
            // still holds.
            if (!m_fInGroup) WriteEscapedText("     ");
            ++p;
            continue;
        }
        if ((p[0] == ':' && p[1] == ':') || (p[0] == '.' && p[1] == '.')) {
            // Doubled, the character stands for itself once.
            if (!m_fInGroup) {
                // A colon goes out bare, while the period passes through WriteEscaped because in
                // column 0 it has to become &PERIOD.. The end given is p + 1, so just the one
                // character is seen.
                if (p[0] == ':')
                    WriteRaw(":");
                else
                    WriteEscaped(p, p + 1);
            }
            p += 2;
            continue;
        }
        if (p[0] == '.') {
            int iFound = 0;
            if (JnTopicStyle* pStyle = pkFindStyle(p, &iFound)) {
                // The style in force ends with its own postamble before the new one writes its tag
                // and preamble.
                if (m_pCurrentStyle) {
                    const std::string strPost = DecodeBlanks(m_pCurrentStyle->szPostamble());
                    if (!strPost.empty()) {
                        WriteRaw(strPost);
                        NewLine();
                    }
                }
                ApplyStyle(pStyle, iFound);
                iStyle = iFound;
                // The key is skipped (a style without one is never found).
                const size_t nKey = StyleKey(pStyle).size();
                p += nKey ? nKey : 1;
                m_pCurrentStyle = pStyle;
                continue;
            }
        }
        // Braces hold RTF formatting that has no place in UIM, so the group's text is not copied.
        // Underlined text in it is kept as the wording of a link that may follow.
        if (p[0] == '{') {
            m_fInGroup = 1;
            const char* pGroupEnd = std::strchr(p + 1, '}');
            // Without a closing brace, the rest of the text counts as the group.
            const std::string strGroup(p + 1, pGroupEnd ? static_cast<size_t>(pGroupEnd - p - 1) : std::strlen(p + 1));
            if (strGroup.find("\\uldb ") != std::string::npos || strGroup.find("\\ul ") != std::string::npos) {
                const size_t iBlank = strGroup.find(' ');
                const std::string strText = iBlank == std::string::npos ? "" : strGroup.substr(iBlank + 1);
                if (strText.find("@<") == std::string::npos && strText.find(">@") == std::string::npos)
                    m_strLinkText = strText.c_str();
            }
            ++p;
            continue;
        }
        if (p[0] == '}') {
            m_fInGroup = 0;
            ++p;
            continue;
        }
        p += Put(p);
    }
    m_fInGroup = fOuterGroup;
    if (m_pCurrentStyle) {
        const std::string strPost = DecodeBlanks(m_pCurrentStyle->szPostamble());
        if (!strPost.empty()) {
            // The last style ends with the text. Clearing it afterwards keeps a caller from
            // writing its postamble again.
            NewLine();
            WriteRaw(strPost);
            NewLine();
        }
        m_pCurrentStyle = nullptr;
    }
    // A bullet list still open at the end of the text is closed here, since no further style comes
    // to do it.
    if (!m_strPendingEnd.IsEmpty()) {
        NewLine();
        WriteRaw(m_strPendingEnd.c_str());
        NewLine();
        m_strPendingEnd = "";
    }
}

void JnUIMGenerator::WriteTopicBody(JnObj* pTopic, JnContainer<JnObj>* pTopics)
{
    m_pCurrentStyle = nullptr;
    if (!pTopic || !pTopics || pTopics->Has(pTopic)) return;
    // The topic is entered before its text is walked, so topics that embed each other do not
    // recurse without end.
    pTopics->AddToTail(pTopic);
    JnLargeProperty* pText = pkTopicText(pTopic);
    if (!pText) return;
    JnGenTpc topic(pTopic, nullptr);
    if (topic.fLoadTopic()) {
        std::string strBody = topic.rGetBodyText().c_str();
        WriteTopicText(pText, strBody.data(), pTopics);
    }
    if (m_pCurrentStyle) {
        const std::string strPost = DecodeBlanks(m_pCurrentStyle->szPostamble());
        if (!strPost.empty()) WriteRaw(" " + strPost);
    }
}

void JnUIMGenerator::WriteReference(JnContainer<JnObj>* pTopics, JnObj* pObj, int fName, int fNarrative, int fEmbed,
                                    int fJump, int iStyle)
{
    if (!pObj) {
        RyAssertFailed(kGenSource, __LINE__, "pObj");
        return;
    }
    // Objects that are not topics give their narrative or else their full name; the other flags
    // play no part.
    if (pObj->pkGetObjType() != pk_TYPE_Topic) {
        if (fNarrative) {
            NewLine();
            WriteParagraphBreak();
            WriteNarrative(pObj);
        } else {
            char szName[JnObj::kNameBufLen] = "";
            WriteRaw(pObj->pszGetFullName(szName));
        }
        return;
    }
    // For a topic, a name reference writes nothing. The other flags are tried in the order jump,
    // narrative, embed, and with none set nothing is written either.
    if (fName) return;
    if (fJump) {
        WriteJump(pObj);
    } else if (fNarrative) {
        NewLine();
        WriteParagraphBreak();
        WriteNarrative(pObj);
    } else if (fEmbed) {
        JnTopicStyle* pRemembered = m_pCurrentStyle;
        WriteEmbedded(pObj, pTopics);
        if (m_pCurrentStyle) {
            const std::string strPost = DecodeBlanks(m_pCurrentStyle->szPostamble());
            if (!strPost.empty()) WriteRaw(" " + strPost);
        }
        // The embedded text may have ended an open list. If the outer style was .B, its pending
        // :EUL. is written by then or by ApplyStyle, which opens the list again with :UL. and :LI.
        // and sets a new pending end tag.
        if (pRemembered) ApplyStyle(pRemembered, iStyle);
        m_pCurrentStyle = pRemembered;
    }
}

void JnUIMGenerator::WriteEmbedded(JnObj* pObj, JnContainer<JnObj>* pTopics)
{
    WriteTopicBody(pObj, pTopics);
    // Wording caught inside the embedded topic must not label a link in the text after it.
    m_strLinkText = "";
}

void JnUIMGenerator::WriteParagraphBreak()
{
    StartLine();
    WriteRaw(":P.");
    NewLine();
    // Link wording does not reach past a paragraph break; a later jump then uses the topic's name.
    m_strLinkText = "";
}

void JnUIMGenerator::WriteJump(JnObj* pObj)
{
    if (!pObj) return;
    char szName[kNameBufLen];
    std::string strName = pszGetTopicName(pObj, szName);
    if (strName.size() > static_cast<size_t>(kModuleNameLen)) strName.resize(kModuleNameLen);
    StartLine();
    WriteRaw(":LINK PERFORM='DSPHELP " + strName + "'.");
    // The wording caught from the underlined group is preferred. Without it the topic's own name
    // is shown, or nothing if it has none.
    const std::string strText =
        m_strLinkText.IsEmpty() ? (pObj->pszGetName() ? pObj->pszGetName() : "") : std::string(m_strLinkText.c_str());
    // Text that is too long gives a warning but is still written in full.
    if (strText.size() > kMaxLinkText) {
        fJnErrorLog(pObj, nullptr, kMsgUimLinkTextLong, strText.c_str());
        CountWarning();
    }
    StartLine();
    WriteEscapedText(strText);
    StartLine();
    WriteRaw(":ELINK.");
    // The wording serves one link only, so the next jump does not repeat it.
    m_strLinkText = "";
}

void JnUIMGenerator::ApplyStyle(JnTopicStyle* pStyle, int)
{
    if (!pStyle) {
        RyAssertFailed(kTagSource, __LINE__, "pStyle");
        return;
    }
    // An open list is closed before any new style, another bullet included. Two .B paragraphs in a
    // row therefore give two lists of one item each.
    if (!m_strPendingEnd.IsEmpty()) {
        StartLine();
        WriteRaw(m_strPendingEnd.c_str());
        NewLine();
        m_strPendingEnd = "";
    }
    // A style whose key is not in the table writes no tag, just its preamble.
    if (const char* pszTag = pszTagOfKey(StyleKey(pStyle))) {
        if (std::strcmp(pszTag, ":UL.") == 0) {
            WriteRaw(":UL.");
            NewLine();
            WriteRaw(":LI.");
            m_strPendingEnd = ":EUL.";
        } else {
            WriteRaw(pszTag);
        }
    }
    const std::string strPre = DecodeBlanks(pStyle->szPreamble());
    if (!strPre.empty()) WriteRaw(strPre);
}

// ---- The driver's step ----

JnUIMPanelGroupStep::JnUIMPanelGroupStep(JnObj* pTopic) : m_gen(pkTopicText(pTopic), pTopic, nullptr) {}

void JnUIMPanelGroupStep::ChooseTopicType() { fChooseTopicType(); }

// pDevices must point to a JnContainer of JnGenObj or be null, since the cast does not check it.
int JnUIMPanelGroupStep::fGeneratePanelGroup(JnObj* pFunction, void* pDevices)
{
    return m_gen.fGeneratePanelGroup(pFunction, static_cast<JnContainer<JnGenObj>*>(pDevices));
}

std::string JnUIMPanelGroupStep::PanelGroupFile(JnObj* pFunction) { return m_gen.PanelGroupFileName(pFunction); }

int fLoadPanelHelpTopic(JnObj* pTopic, int& fHasText)
{
    // Set before loading, so the caller can tell a topic without text from one that has text but
    // did not load.
    fHasText = pkTopicText(pTopic) != nullptr;
    JnGenTpc topic(pTopic, nullptr);
    return topic.fLoadTopic();
}
