// The generation object of a help topic.
#include "program/gen/base/jngentpc.h"

#include "program/gen/base/jngnr.h"

#include "panel/prop/jnpropset.h"
#include "panel/prop/jnstorevalue.h"

#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydbcs.h"
#include "resources/ids/msggen.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
// The text of a property of the set, "" when it has none.
RyString PropText(JnPropSet& set, int iProp)
{
    int iLen = set.iGetPropertyTextLength(iProp);
    // Covers both a missing and an empty property.
    if (iLen < 1) return RyString();
    std::unique_ptr<char[]> pBuf(new char[static_cast<size_t>(iLen) + 1]);
    if (!set.fCopyPropertyValue(iProp, pBuf.get(), PVV_RAW)) return RyString();
    // The extra byte is set here, so the string ends correctly whether or not the raw copy wrote a
    // terminator.
    pBuf[static_cast<size_t>(iLen)] = '\0';
    return RyString(pBuf.get());
}

// The first property of the type not deleted.
JnLargeProperty* pkTopicProp(JnObj* pObj) { return pObj ? pObj->pkFindLargeProperty(LP_TOPIC, 1) : nullptr; }

// Reads "%ld\v%d"; false when the text does not hold both numbers.
bool fScanStored(const char* psz, LONG& lSur, int& iType)
{
    char* pEnd = nullptr;
    // strtol sets errno on overflow but never clears it, so an old value would make a good number
    // fail.
    errno = 0;
    long l = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || errno != 0 || *pEnd != '\v') return false;
    const char* pType = pEnd + 1;
    long t = std::strtol(pType, &pEnd, 10);
    if (pEnd == pType) return false;
    // The outputs are written only once both numbers are read: "1234\v7" gives 1234 and 7, while
    // "1234" alone fails and leaves them as they were.
    lSur = static_cast<LONG>(l);
    iType = static_cast<int>(t);
    return true;
}

// A stored reference's text: from after "<" up to the ">" (exclusive); npos when unclosed.
size_t CloseOf(const std::string& str, size_t iFrom) { return str.find('>', iFrom); }

// Edited form of the stored references of a text, against the property; objects resolved are
// appended to the container.
std::string StoredToEdited(const std::string& strIn, JnLargeProperty* pProp, JnContainer<JnObj>* pFound)
{
    std::string out;
    out.reserve(strIn.size());
    size_t i = 0;
    while (i < strIn.size()) {
        char c = strIn[i];
        // A double-byte character is copied whole, because its second byte can have the value of
        // '@' or '^' and would be taken for a marker.
        if (RyIsLeadByte(c) && i + 1 < strIn.size()) {
            out.append(strIn, i, 2);
            i += 2;
            continue;
        }
        if (fIsTopicMarker(c) && i + 1 < strIn.size() && strIn[i + 1] == '<') {
            size_t iClose = CloseOf(strIn, i + 2);
            // Without a closing ">" the rest is copied unchanged and the scan ends.
            if (iClose == std::string::npos) {
                out.append(strIn, i, std::string::npos);
                break;
            }
            std::string strStored = strIn.substr(i + 2, iClose - i - 2);
            out += c;
            out += '<';
            if (JnObj* pObj = pkResolveStoredReference(pProp, strStored.c_str())) {
                out += FullName(pObj);
                if (pFound) pFound->AddToTail(pObj);
            } else {
                // A reference that does not resolve keeps its stored text, so the numbers are not
                // lost from the edited form.
                out += strStored;
            }
            out += '>';
            i = iClose + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}
} // namespace

// A marker counts only with "<" directly after it. When the text is built, '$' writes the object's
// narrative, '#' puts in a topic's text and '@' writes a topic's name, while '^' to a topic writes
// nothing.
bool fIsTopicMarker(char c) { return c == '@' || c == '^' || c == '$' || c == '#'; }

// Turns a stored "number\vtype" into the object: the number is first adapted to the property's
// model, then looked up in the type. Null when the text cannot be read, the alias table refuses
// the number or the type is unknown. Without a property the number is used as it stands.
JnObj* pkResolveStoredReference(JnLargeProperty* pProp, const char* pszStored)
{
    LONG lSur = 0;
    int iType = 0;
    if (!pszStored || !fScanStored(pszStored, lSur, iType)) return nullptr;
    if (pProp) {
        JnAliasTbl* pTable = pProp->pGetAliasTbl();
        if (pTable && !fReMaskSur(&lSur, pTable)) return nullptr;
        // Tested after the alias table has had its turn, on the number it left. -1 stands for no
        // shift; with a shift of -100, a stored -5 becomes -105.
        if (lSur < 0 && pProp->SurrogateShift() != -1) lSur += pProp->SurrogateShift();
    }
    JnMetaData* pMeta = JnAppMetaData();
    JnObjType* pType = pMeta ? pMeta->pkGetType(iType) : nullptr;
    return pType ? pType->FindStoredObject(lSur) : nullptr;
}

// Replaces the name in each marked reference by "number\vtype". The candidates are tried first,
// going on from the last match, so that objects with equal names are taken in the order of the
// list; after them comes a search by name.
RyString TopicTextToStored(const char* pszEdited, const std::vector<JnObj*>& candidates)
{
    const std::string strIn = pszEdited ? pszEdited : "";
    std::string out;
    out.reserve(strIn.size());
    size_t iPos = 0; // where the search of the candidates starts
    size_t i = 0;
    while (i < strIn.size()) {
        char c = strIn[i];
        if (RyIsLeadByte(c) && i + 1 < strIn.size()) {
            out.append(strIn, i, 2);
            i += 2;
            continue;
        }
        // Everything that does not open a reference, a lone marker included, is copied as it is.
        if (!(fIsTopicMarker(c) && i + 1 < strIn.size() && strIn[i + 1] == '<')) {
            out += c;
            ++i;
            continue;
        }
        out += c;
        out += '<';
        size_t iClose = CloseOf(strIn, i + 2);
        if (iClose == std::string::npos) {
            out.append(strIn, i + 2, std::string::npos);
            break;
        }
        std::string strName = strIn.substr(i + 2, iClose - i - 2);
        JnObj* pFound = nullptr;
        auto Match = [&](size_t iFrom, size_t iTo) {
            for (size_t k = iFrom; k < iTo && !pFound; ++k) {
                if (FullName(candidates[k]) == strName) {
                    pFound = candidates[k];
                    // A name reference leaves the position on its object, for the jump after it.
                    iPos = c == '@' ? k : k + 1;
                }
            }
        };
        Match(iPos, candidates.size());
        // Wraps round to the candidates before the position. With A and B listed, "#<B>" moves the
        // position to 2, and a following "^<A>" is found in this second pass.
        if (!pFound) Match(0, std::min(iPos, candidates.size()));
        if (!pFound) {
            // The resolver gets a writable copy, so strName is still intact if the name has to be
            // written back.
            std::string strBuf = strName;
            JnContainer<JnObjType> types;
            pFound = pobjJNResolveObjName(strBuf.data(), types, nullptr, 0, 1);
        }
        if (pFound) {
            pFound->Reference();
            // 48 bytes are enough: a 64-bit number takes at most 20 characters, the separator 1,
            // the type 11 and the terminator 1.
            char szRef[48];
            std::snprintf(szRef, sizeof szRef, "%ld\v%d", static_cast<long>(pFound->surGetSurrogate()),
                          pFound->pkGetObjType() ? static_cast<int>(pFound->pkGetObjType()->iGetId()) : 0);
            out += szRef;
        } else {
            // An unknown name stays readable in the text instead of being dropped.
            out += strName;
        }
        out += '>';
        i = iClose + 1;
    }
    return RyString(out);
}

JnGenTpc::JnGenTpc(JnObj* pTopic, JnQrySto* pStore) : JnGenObj(pTopic, pStore, 0) {}

JnGenTpc::~JnGenTpc() = default;

JnObj* JnGenTpc::pobjGetTopic()
{
    // The generation object's own object comes first; otherwise the base object of the query is
    // taken. fSaveTopic does without this second choice and fails when there is no real object.
    if (JnObj* pObj = pobjGetRealObject()) return pObj;
    JnQryObj* pQry = pkGetQueryObject();
    return pQry ? pQry->pobjGetBaseReal() : nullptr;
}

JnLargeProperty* JnGenTpc::pkGetTopicProp() { return pkTopicProp(pobjGetTopic()); }

int JnGenTpc::fLoadTopic()
{
    // Emptied first, so a failed load leaves no text of an earlier one behind.
    m_strBody.Empty();
    m_strTitle.Empty();
    m_strKeywords.Empty();
    JnLargeProperty* pProp = pkGetTopicProp();
    if (!pProp || pProp->iGetLength() <= 0) return 0;
    JnFileDesc file;
    JnPropSet set(pProp->pobjGetObject(), 0);
    if (!pProp->fOpen(file, IO_READ) || !set.fLoad(file, 0, pProp)) {
        fJnErrorLog(pobjGetTopic(), nullptr, kMsgPropSetLoadFailed);
        return 0;
    }
    RyString strBody = PropText(set, kTopicBodyProp);
    // A topic without a body counts as not loaded, and nothing is logged for it. A blank title, in
    // contrast, is reported below but the load still succeeds.
    if (strBody.IsEmpty()) return 0;
    m_strBody = strBody;
    m_strTitle = PropText(set, kTopicTitleProp);
    m_strKeywords = PropText(set, kTopicKeywordsProp);
    if (m_strTitle.IsEmpty())
        fJnErrorLog(pobjGetTopic(), nullptr, kMsgTopicTitleBlank, FullName(pobjGetTopic()).c_str());
    return 1;
}

// Writes the body, title and keywords members back to the topic property. All three values are set
// in the property set before the file is opened, so a value that is refused leaves the file
// untouched.
int JnGenTpc::fSaveTopic()
{
    JnObj* pObj = pobjGetRealObject();
    JnLargeProperty* pProp = pObj ? pObj->pkGetLargeProperty(LP_TOPIC) : nullptr;
    if (!pProp) return 0;
    JnPropSet set(pProp->pobjGetObject(), 0);
    // A set without one of the three properties gets it added, so that the values below have
    // somewhere to go.
    for (int iProp : {kTopicBodyProp, kTopicTitleProp, kTopicKeywordsProp})
        if (!set.pkGetProperty(iProp) && !set.fAddProperty(iProp, PVT_TEXT, 0)) return 0;
    // No candidates are given, so each name goes straight to the search by name.
    RyString strStored = TopicTextToStored(m_strBody.c_str(), {});
    int fOk = set.fSetPropertyValue(kTopicBodyProp, strStored.c_str()) &&
              set.fSetPropertyValue(kTopicTitleProp, m_strTitle.c_str()) &&
              set.fSetPropertyValue(kTopicKeywordsProp, m_strKeywords.c_str());
    if (!fOk) return 0;
    JnFileDesc file;
    if (!pProp->fOpen(file, IO_WRITE)) return 0;
    LONG lStart = file.Where();
    fOk = set.fSave(file, 0);
    // iGetLength gives a reference, so this sets the property's length to the bytes just written:
    // from 4096 to 4600 makes 504.
    pProp->iGetLength() = file.Where() - lStart;
    JnLargeProperty::ReSetLPhdrVer(pProp->GetLoadProp());
    pProp->SetModified();
    return fOk ? 1 : 0;
}

// Works on the body held in m_strBody, so fLoadTopic has to come first. The result is empty when
// the topic has no topic property.
RyString& JnGenTpc::ResolveReferences(RyString& rOut, JnContainer<JnObj>* pFound)
{
    rOut.Empty();
    JnLargeProperty* pProp = pkGetTopicProp();
    if (!pProp) return rOut;
    rOut = RyString(StoredToEdited(m_strBody.str(), pProp, pFound));
    return rOut;
}

JnObj* JnGenTpc::pkFindReference(const char* pszStored)
{
    return pkResolveStoredReference(pkGetTopicProp(), pszStored);
}

std::string JnGenTpc::sReferenceName(JnObj* pObj)
{
    if (!pObj) return "";
    // A topic goes by the target of its first stored name triple; without one it goes by its own
    // name, like any other object.
    if (pObj->pkGetObjType() == pk_TYPE_Topic)
        for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext())
            if (t->fIsStored() && t->pkGetVerb() == pk_VERB_TpcNameNme && t->pobjGetTarget()) {
                pObj = t->pobjGetTarget();
                break;
            }
    JnObj* pQualifier = pObj->pobjGetQualifierAsName();
    // The qualifier's name is preferred to the object's own.
    const char* psz = (pQualifier ? pQualifier : pObj)->pszGetName();
    return psz ? psz : "";
}

void JnGenTpc::Embed(JnObj* pTopic, std::vector<JnObj*>& embedded)
{
    // Entered before its text is read, so that topics which embed each other come to an end: if A
    // embeds B and B embeds A, the second A is found in the list and skipped.
    embedded.push_back(pTopic);
    // A second generation object loads the nested topic, so this one's body and title stay as they
    // are. FlattenText still runs on this object and appends to its m_strBuilt, but resolves the
    // references against the nested topic's property.
    JnGenTpc gen(pTopic, pkGetQueryStore());
    if (gen.fLoadTopic()) FlattenText(gen.m_strBody.c_str(), gen.pkGetTopicProp(), embedded);
}

// The built text becomes a quoted host string: an apostrophe of a narrative, a name or an
// unclosed rest is doubled as the topic's own are, or it would end the string early.
void JnGenTpc::AppendQuoted(const char* psz)
{
    for (const char* p = psz; *p; ++p) {
        // Skips the carriage return of a line end, leaving the line feed; a carriage return on its
        // own is kept.
        if (p[0] == '\r' && p[1] == '\n') ++p;
        m_strBuilt += *p;
        if (*p == '\'') m_strBuilt += '\'';
    }
}

void JnGenTpc::FlattenText(const char* pszText, JnLargeProperty* pProp, std::vector<JnObj*>& embedded)
{
    const std::string str = pszText ? pszText : "";
    int iDepth = 0;
    size_t i = 0;
    while (i < str.size()) {
        char c = str[i];
        if (c == '\r' && i + 1 < str.size() && str[i + 1] == '\n') {
            m_strBuilt += '\n';
            i += 2;
        } else if (c == '.') {
            m_strBuilt += '.';
            // A doubled period stands for one: "a..b" becomes "a.b".
            i += (i + 1 < str.size() && str[i + 1] == '.') ? 2 : 1;
        } else if (c == '\'') {
            m_strBuilt += "''";
            ++i;
        } else if (c == '{') {
            // Text between braces is left out, and braces may nest. The depth is tested for
            // ordinary characters alone, so "{a.b}c" gives ".c".
            ++iDepth;
            ++i;
        } else if (c == '}') {
            // A stray "}" must not take the depth below 0, or the text after it would no longer be
            // written.
            if (iDepth > 0) --iDepth;
            ++i;
        } else if (fIsTopicMarker(c) && i + 1 < str.size() && str[i + 1] == '<') {
            size_t iClose = CloseOf(str, i + 2);
            if (iClose == std::string::npos) {
                // Unclosed: the rest stands as it is, its apostrophes doubled.
                AppendQuoted(str.substr(i).c_str());
                return;
            }
            std::string strStored = str.substr(i + 2, iClose - i - 2);
            i = std::min(iClose + 2, str.size());
            JnObj* pObj = pkResolveStoredReference(pProp, strStored.c_str());
            if (!pObj) {
                // The reference is logged and leaves nothing in the text; the rest of the topic is
                // still written.
                fJnErrorLog(pobjGetTopic(), nullptr, kMsgTopicObjectMissing, strStored.c_str());
                continue;
            }
            // The narrative is written for an object of any type. Otherwise a topic is written by
            // its marker, and an object that is no topic by its name.
            if (c == '$') {
                // The buffer belongs to the caller and is freed here; an object without a
                // narrative adds nothing.
                std::unique_ptr<char[]> pNarr(pObj->LoadToBuf(LP_NARRATIVE, 0));
                if (pNarr) AppendQuoted(pNarr.get());
            } else if (pObj->pkGetObjType() == pk_TYPE_Topic) {
                // A link's hot spot keeps the topic's name ("See Ordering for ..."); its jump
                // target is hidden.
                if (c == '#' && std::find(embedded.begin(), embedded.end(), pObj) == embedded.end())
                    Embed(pObj, embedded);
                else if (c == '@')
                    AppendQuoted(sReferenceName(pObj).c_str());
            } else {
                // The name a reader sees, as the help file shows it: no type before it.
                AppendQuoted(sReferenceName(pObj).c_str());
            }
        } else {
            // A double-byte character is taken whole, since its second byte can have the value of
            // a brace.
            size_t n = RyIsLeadByte(c) && i + 1 < str.size() ? 2 : 1;
            if (iDepth == 0) m_strBuilt += RyString(str.data() + i, static_cast<int>(n));
            i += n;
        }
    }
}

// Writes the topic's own text with its embedded topics, then appends the topics it references that
// are not in it yet. The result is the member m_strBuilt, so the reference shows new text after
// the next call.
const RyString& JnGenTpc::pszBuildText()
{
    m_strBuilt.Empty();
    // A topic without a body gives an empty text, and its referenced topics are not appended
    // either.
    if (!fLoadTopic()) return m_strBuilt;
    std::vector<JnObj*> embedded;
    RyString strBody = m_strBody;
    FlattenText(strBody.c_str(), pkGetTopicProp(), embedded);
    JnObj* pTopic = pobjGetTopic();
    JnContainer<JnObj> referenced;
    if (pTopic) JnGnr::CollectReferencedTopics(pTopic, referenced);
    for (JnObj* pRef : referenced) {
        // The topic itself, reached back through the topics it references, is already written.
        if (pRef == pTopic || std::find(embedded.begin(), embedded.end(), pRef) != embedded.end()) continue;
        // Each appended topic starts with its own list, so it embeds what it needs even if an
        // earlier one did so too. If B embeds C and both are referenced, C appears inside B and
        // again by itself.
        std::vector<JnObj*> fresh;
        Embed(pRef, fresh);
    }
    return m_strBuilt;
}
