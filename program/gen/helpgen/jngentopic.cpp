// The help topic generator base and the choice of a run's topic type.
#include "program/gen/helpgen/jngentopic.h"

#include "program/gen/base/jngentpc.h"
#include "program/gen/base/jngenstatus.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "winbase/error/errreport.h"
#include "resources/ids/msggen.h"

#include "platform/ryutil/ryassert.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Help_top\\Top_gen\\Tgen_sto";

// Shared by the whole run and only borrowed: the metadata's table supplies the type and nothing
// here deletes it.
JnTopicType* g_pChosenType = nullptr;

// The display name and key of a style ("%s\v%s"); no vertical tab: no key.
void SplitStyleName(const JnTopicStyle& style, std::string& rName, std::string& rKey)
{
    const char* pszName = style.pszGetSimpleName();
    const std::string str = pszName ? pszName : "";
    const size_t iTab = str.find('\v');
    // "Note\vnt" gives the name "Note" and the key "nt". Without a tab iTab is npos, so substr(0,
    // npos) takes the whole text as the name.
    rName = str.substr(0, iTab);
    rKey = iTab == std::string::npos ? "" : str.substr(iTab + 1);
}
} // namespace

std::vector<JnTopicType*> TopicTypesOfGroupModel(int iAlias)
{
    std::vector<JnTopicType*> types;
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return types;
    pMeta->TopicTypes().ForEach([&](JnTopicType* p) {
        if (p && p->iGetGrpMdlId() == iAlias) types.push_back(p);
    });
    // The comparison answers below zero for "before", so testing for < 0 gives the strict order
    // std::sort needs. Types that compare equal may come out in either order.
    std::sort(types.begin(), types.end(),
              [](JnTopicType* a, JnTopicType* b) { return AlphaSortBasicObject(a, b) < 0; });
    return types;
}

int fChooseTopicType()
{
    // Cleared first, so that a choice that fails or is cancelled does not leave the type of an
    // earlier run in place.
    g_pChosenType = nullptr;
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return 0;
    // The option is read as a number: "1" turns the default on, while "0" or a text without
    // leading digits leaves it off.
    if (std::atoi(pszGetBuildOption("HelpText", "Default", "0").c_str()) != 0) {
        const RyString strStyle = pszGetBuildOption("HelpText", "TopicStyle", "");
        JnTopicType* pFound = nullptr;
        // The first in the table's walk whose name is the text, case and all.
        pMeta->TopicTypes().ForEach([&](JnTopicType* p) {
            // The walk goes over the whole table, so the test of pFound is what keeps the first
            // match from being replaced by a later one.
            if (!pFound && p && std::strcmp(p->pszGetSimpleName(), strStyle.c_str()) == 0) pFound = p;
        });
        // A configured name that matches no type is not an error; the choice goes on with the
        // group model.
        if (pFound) {
            g_pChosenType = pFound;
            return 1;
        }
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without an open model the alias is 0. An empty list and one of several types both go on to
    // the user's choice below.
    const std::vector<JnTopicType*> types = TopicTypesOfGroupModel(pMdl ? pMdl->iGetGrpMdlId() : 0);
    if (types.size() == 1) {
        g_pChosenType = types.front();
        return 1;
    }
    g_pChosenType = pkAskGenTopicType(types);
    return g_pChosenType != nullptr;
}

JnTopicType* pkGetChosenTopicType() { return g_pChosenType; }

// ---- JnGenTopic ----

JnGenTopic::JnGenTopic(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType)
    : JnGnr(pTopic, nullptr, 255), m_pTopic(pTopic), m_pTopicText(pTopicText), m_pType(pType)
{
}

JnGenTopic::~JnGenTopic() = default;

JnVerb* JnGenTopic::pkGetFileNameVerb() { return pk_VERB_TpcFileNme; }

JnVerb* JnGenTopic::pkGetImplNameVerb() { return pk_VERB_TpcImplNme; }

int JnGenTopic::Prepare()
{
    // The type is settled before the base prepares. A type given to the constructor wins over the
    // run's choice.
    if (!m_pType) m_pType = pkGetChosenTopicType();
    if (!m_pType) return 0;
    return JnGnr::Prepare();
}

void JnGenTopic::WriteNarrative(JnObj* pObj)
{
    RY_ASSERT(pObj, return);
    // The buffer is an array handed over by LoadToBuf, so it is held as char[] and freed on each
    // way out.
    std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_NARRATIVE, 0));
    if (!pText) return;
    std::string strLine;
    for (const char* p = pText.get(); *p; ++p) {
        // Only the pair ends a line; a lone CR or LF stays in the text. "a\r\nb" writes "a", a
        // line end and then "b" with no line end after it. Looking at p[1] stays inside the
        // buffer, because *p is not the terminator here.
        if (p[0] == '\r' && p[1] == '\n') {
            Write(strLine.c_str());
            EndLine();
            strLine.clear();
            ++p;
        } else {
            strLine += *p;
        }
    }
    if (!strLine.empty()) Write(strLine.c_str());
}

int JnGenTopic::fLoadTitle()
{
    JnGenTpc topic(m_pTopic, nullptr);
    if (!topic.fLoadTopic()) return 0;
    // An empty title leaves m_szTitle as it was, but the keywords are replaced even by empty ones.
    // A title too long for the buffer is cut.
    if (!topic.rGetTitle().IsEmpty()) std::snprintf(m_szTitle, sizeof m_szTitle, "%s", topic.rGetTitle().c_str());
    m_strKeywords = topic.rGetKeywords();
    return 1;
}

int JnGenTopic::fCloseTopicFile()
{
    // The count is taken before the close, so only errors raised by closing make the answer 0, not
    // those counted earlier.
    const int iErrors = iGetErrorCount();
    CloseOutput();
    return iGetErrorCount() == iErrors && !fGenStatusCancelled() ? 1 : 0;
}

int JnGenTopic::WriteTopic()
{
    if (!m_pType) return 0;
    // The answer is not used: a topic whose title does not load does not stop the file.
    fLoadTitle();
    return fWriteTopicFile();
}

JnTopicStyle* JnGenTopic::pkFindStyle(const char* pszText, int* piStyle)
{
    if (piStyle) *piStyle = 0;
    if (!m_pType || !pszText) return nullptr;
    int iStyle = 0;
    for (JnBasicObject* pObj : m_pType->Styles()) {
        // Counted before the key is looked at, so styles without a key keep their place: if the
        // first has none, a match on the second answers 2.
        ++iStyle;
        auto* pStyle = static_cast<JnTopicStyle*>(pObj);
        std::string strName, strKey;
        SplitStyleName(*pStyle, strName, strKey);
        // A style without a key cannot be named in a text: it would take every period.
        if (strKey.empty()) continue;
        // A match on the beginning is enough, so the order of the list decides: with "H" ahead of
        // "H1", a text starting "H1" takes the style of "H".
        if (std::strncmp(pszText, strKey.c_str(), strKey.size()) == 0) {
            if (piStyle) *piStyle = iStyle;
            return pStyle;
        }
    }
    return nullptr;
}

JnObj* JnGenTopic::pkFindReference(JnLargeProperty* pProp, const char* pszStored)
{
    return pkResolveStoredReference(pProp, pszStored);
}

// Expects p at the marker with "<" right after it, so the stored reference starts at p + 2. In
// "@<12>@ x" it is "12", and the answer points at " x".
const char* JnGenTopic::pszWriteReferenceAt(const char* p, JnLargeProperty* pProp, JnContainer<JnObj>* pTopics,
                                            int iStyle)
{
    const char cMarker = p[0];
    const char* pClose = std::strchr(p + 2, '>');
    if (!pClose) return p + 2;
    const std::string strStored(p + 2, static_cast<size_t>(pClose - p - 2));
    if (JnObj* pObj = pkFindReference(pProp, strStored.c_str()))
        WriteReference(pTopics, pObj, fIsNameMarker(cMarker), fIsNarrativeMarker(cMarker), fIsEmbedMarker(cMarker),
                       fIsJumpMarker(cMarker), iStyle);
    else
        fJnErrorLog(pProp ? pProp->pobjGetObject() : nullptr, nullptr, kMsgTopicObjectMissing, strStored.c_str());
    // At the end of the text there is no character after ">" to skip; the answer then stays on the
    // terminator, so the caller's loop ends there.
    return pClose[1] ? pClose + 2 : pClose + 1;
}

// The caller owns the buffer, which must hold an implementation name as well as the surrogate
// form. A null object gives "".
const char* JnGenTopic::pszGetTopicName(JnObj* pObj, char* pszBuf)
{
    *pszBuf = '\0';
    if (!pObj) return pszBuf;
    JnGenObj gen(pObj, nullptr, 0);
    gen.pszGetImplName(pszBuf, nullptr);
    if (!*pszBuf) gen.pszGetSgtName(pszBuf, 36);
    return pszBuf;
}

// One character is exchanged for another, so the length stays the same and the change can be made
// in place.
char* pszDecodeBlanks(char* pszText)
{
    if (pszText)
        for (char* p = pszText; *p; ++p)
            if (*p == '\b') *p = ' ';
    return pszText;
}

char* pszEncodeBlanks(char* pszText)
{
    if (pszText)
        for (char* p = pszText; *p; ++p)
            if (*p == ' ') *p = '\b';
    return pszText;
}

std::string DecodeBlanks(const char* psz)
{
    std::string str = psz ? psz : "";
    // data() is writable and ends in a terminator even for an empty string, so the in-place form
    // can work directly on the copy.
    pszDecodeBlanks(str.data());
    return str;
}

// The text is taken by value, so the caller's string keeps its blanks.
std::string EncodeBlanks(std::string str)
{
    pszEncodeBlanks(str.data());
    return str;
}
