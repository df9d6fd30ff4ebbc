// Object types, verbs, verb aliases, continuation groups and allowed values.
#include "repository/metadata/jnmetatypes.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/metadata.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// A missing type gives empty text, so that names can still be formatted for a verb without a
// source or target.
const char* IdNameOf(const JnObjType* pType) { return pType ? pType->IDName() : ""; }
} // namespace

JnBaseType::JnBaseType(int id, const char* pszIdText, const char* pszName, int iNumber)
    : JnBasicObject(pszName, "", id, iNumber)
{
    char szId[8];
    // Pads and cuts to exactly three characters: "ab" becomes "AB ", "Table" becomes "TAB", and a
    // null text gives three blanks.
    std::snprintf(szId, sizeof szId, "%-3.3s", pszIdText ? pszIdText : "");
    RyCharUpperBuff(szId, static_cast<int>(std::strlen(szId)));
    m_strIDName = szId;
}

JnBaseType::~JnBaseType() = default;

// Object types.

JnObjType::JnObjType(int id, const char* pszIdText, const char* pszName, int iBuckets, const JnMdObjectOps& objectOps)
    : JnBaseType(id, pszIdText, pszName, 0), m_objectOps(objectOps), m_objects(std::max(iBuckets, 10))
{
}

JnObjType::~JnObjType() = default;

// The table is keyed by surrogate, so the object has to be taken out under the old key before it
// is entered under the new one. The result of the removal is not looked at: an object not held
// under the old key is entered all the same.
void JnObjType::ChangeKey(JnObj* pObj, LONG oldSur, LONG newSur)
{
    m_objects.Remove(oldSur, pObj);
    m_objects.Add(pObj, newSur);
}

void JnObjType::Clear()
{
    const JnMdObjectOps& ops = m_objectOps;
    if (ops.pfnDelete) {
        // Only these three types ask whether an object is in use. Without a pfnInUse operation
        // their objects are deleted like those of other types.
        bool fKeepInUse = ops.pfnInUse && (this == pk_TYPE_Panel || this == pk_TYPE_Report || this == pk_TYPE_Page);
        for (JnObj* pObj : m_objects.Elements()) {
            if (fKeepInUse && ops.pfnInUse(pObj)) continue;
            ops.pfnDelete(pObj);
        }
    }
    // Runs even when nothing was deleted. Objects kept because they are in use leave the table
    // too: they live on, but this type no longer finds them.
    m_objects.Empty();
}

std::vector<JnObj*> JnObjType::SavedOrder()
{
    std::vector<JnObj*> objects = m_objects.Elements();
    // The sort is stable, so objects equal in both surrogate and name keep the table's order. The
    // name is read through JnObjRecord explicitly, so no override in a derived class can change
    // the order, and at most kNameLen characters are compared.
    std::stable_sort(objects.begin(), objects.end(), [](JnObj* a, JnObj* b) {
        if (a->surGetSurrogate() != b->surGetSurrogate()) return a->surGetSurrogate() < b->surGetSurrogate();
        return std::strncmp(a->JnObjRecord::pszGetName(), b->JnObjRecord::pszGetName(), JnObjRecord::kNameLen) < 0;
    });
    return objects;
}

void JnObjType::ClearVisited()
{
    if (!m_objectOps.pfnClearVisited) return;
    m_objects.ForEach([this](JnObj* pObj) { m_objectOps.pfnClearVisited(pObj); });
}

// Scope types should have their own scopes before they are added here, since a later change of the
// scope's depth is not passed on. With scopes of depth 0 and 2 the type gets max(1, 3) = 3; under
// a self-scoping type it gets 999 + 1 = 1000.
void JnObjType::AddScopingType(JnObjType* pScope)
{
    if (!pScope) return;
    m_scopeTypes.Add(pScope);
    pScope->SetCanScope();
    // The depth is the scope's depth as it stands now; a self-scoping type is unbounded.
    if (pScope == this)
        m_iScopeDepth = 999;
    else
        m_iScopeDepth = std::max(m_iScopeDepth, pScope->m_iScopeDepth + 1);
}

int JnObjType::iGetScopedTypes(JnMdContainer<JnObjType>& out)
{
    out.Empty();
    // Two owning verbs with the same target must give two entries, so that the count matches the
    // verbs. The caller's container stays in this mode afterwards.
    out.SetUnique(false);
    for (JnVerb* pVerb : m_owningVerbs) out.AddToTail(pVerb->pkGetTargetType());
    return out.Count();
}

// The first match in list order wins when several owning verbs lead to the type. Null is refused
// at once, as it would otherwise match a verb that has no target.
JnVerb* JnObjType::pkGetOwningVerb(JnObjType* pType)
{
    if (!pType) return nullptr;
    for (JnVerb* pVerb : m_owningVerbs)
        if (pVerb->pkGetTargetType() == pType) return pVerb;
    return nullptr;
}

JnVerb* JnObjType::pkGetTemplateVerb(JnObjType* pType)
{
    if (!pType) return nullptr;
    for (JnVerb* pVerb : m_templateVerbs)
        if (pVerb->pkGetTargetType() == pType) return pVerb;
    return nullptr;
}

void JnObjType::LinksToType(JnObjType* pTarget, JnMdContainer<JnVerb>& out)
{
    out.Empty();
    for (JnVerb* pVerb : m_verbs) {
        // Each verb needs a container of its own, because the walk empties the one it is given and
        // would wipe the links found for earlier verbs.
        JnMdContainer<JnVerb> links;
        pVerb->LinksToType(pTarget, links);
        out.CopyContainer(links);
    }
}

JnVerb* JnObjType::GetBuildVerb() const
{
    if (this == pk_TYPE_Function || this == pk_TYPE_Page || this == pk_TYPE_Panel || this == pk_TYPE_Report)
        return pk_VERB_FncImplementSys;
    if (this == pk_TYPE_Table) return pk_VERB_TblImplementSys;
    if (this == pk_TYPE_Topic) return pk_VERB_TpcImplementSys;
    if (this == pk_TYPE_View) return pk_VERB_VwImplementSys;
    if (this == pk_TYPE_Package) return pk_VERB_PkgImplementSys;
    return nullptr;
}

// Code libraries, HTML, WML and XML have a verb here but get null from GetBuildVerb, so a caller
// cannot take one result as proof of the other.
JnVerb* JnObjType::GetImplVerb() const
{
    if (this == pk_TYPE_Function || this == pk_TYPE_Page || this == pk_TYPE_Panel || this == pk_TYPE_Report)
        return pk_VERB_FncLanguageSys;
    if (this == pk_TYPE_Table) return pk_VERB_TblLanguageSys;
    if (this == pk_TYPE_Topic) return pk_VERB_TpcLanguageSys;
    if (this == pk_TYPE_View) return pk_VERB_VwLanguageSys;
    if (this == pk_TYPE_Package) return pk_VERB_PkgLanguageSys;
    if (this == pk_TYPE_CodeLibrary) return pk_VERB_CdlLanguageSys;
    if (this == pk_TYPE_HTML) return pk_VERB_HtmLanguageSys;
    if (this == pk_TYPE_WML) return pk_VERB_WmlLanguageSys;
    if (this == pk_TYPE_XML) return pk_VERB_XmlLanguageSys;
    return nullptr;
}

// Narrower than GetBuildVerb: pages, panels and reports have a build verb but answer 0 here.
int JnObjType::fCanGen() const
{
    return this == pk_TYPE_Table || this == pk_TYPE_View || this == pk_TYPE_Topic || this == pk_TYPE_Package ||
           this == pk_TYPE_Function;
}

PropType JnObjType::eGetLPType() const
{
    struct Entry {
        JnObjType* const* ppType;
        int iProp;
    };
    // The table is built once, on the first call, so it holds the addresses of the type pointers
    // and not their values. Reading through the address on each call sees whatever types are bound
    // at that time.
    static const Entry kEntries[] = {
        {&pk_TYPE_Function, 0}, {&pk_TYPE_Comment, 1},     {&pk_TYPE_Diagram, 2}, {&pk_TYPE_Label, 4},
        {&pk_TYPE_Panel, 6},    {&pk_TYPE_Report, 7},      {&pk_TYPE_Value, 8},   {&pk_TYPE_Message, 9},
        {&pk_TYPE_Topic, 10},   {&pk_TYPE_SourceCode, 12}, {&pk_TYPE_List, 15},   {&pk_TYPE_Page, 17},
    };
    for (const Entry& e : kEntries)
        if (*e.ppType == this) return static_cast<PropType>(e.iProp);
    return static_cast<PropType>(-1);
}

// Verbs.

JnVerb::JnVerb(JnObjType* pSource, int id, int iNumber, JnObjType* pTarget, const char* pszCardinality,
               const char* pszName, int fOwning, int fNoLoops, int fQualifying, JnContinGroup* pSrcGroup)
    : JnBaseType(id, "", pszName, iNumber), m_fOwning(fOwning), m_fNoLoops(fNoLoops), m_fQualifying(fQualifying),
      m_fContinuation(pSrcGroup != nullptr), m_pSource(pSource), m_pTarget(pTarget), m_pSrcGroup(pSrcGroup)
{
    // "1NN1" gives source one, target not one, and model cardinality 3 from the final "N1". A
    // two-character "11" sets both ends to one but leaves the model cardinality at its default 2
    // with HasModelCard 0. Four characters with an unknown ending also keep 2, yet set
    // HasModelCard.
    const char* psz = pszCardinality ? pszCardinality : "";
    size_t n = std::strlen(psz);
    if (n == 4) {
        static const char* const kCodes[] = {"11", "1N", "NN", "N1"};
        for (int i = 0; i < 4; ++i)
            if (RyStrCmpI(psz + 2, kCodes[i]) == 0) m_iModelCard = i;
        m_fHasModelCard = 1;
    }
    m_fSrcOne = n >= 1 && psz[0] == '1';
    m_fTagOne = n >= 2 && psz[1] == '1';
}

JnVerb::~JnVerb()
{
    // The verb owns the values made in AddValue. Each is unlinked before it is deleted, so the
    // list head never points at a freed node.
    while (JnSystemValue* p = m_values.First()) {
        m_values.UnLink(p);
        delete p;
    }
}

// The new alias goes to the head, so Alias() and AliasName() change to it at once. It is also
// listed with both end types; the first alias on a source type is what stops that type being a
// TerminalType.
JnVerbAlias* JnVerb::AddAlias(const char* pszText, int id)
{
    auto* pAlias = new JnVerbAlias(pszText, this, id);
    m_aliases.AddHead(pAlias);
    if (m_pTarget) m_pTarget->AddTargetAlias(pAlias);
    if (m_pSource) m_pSource->AddSourceAlias(pAlias);
    return pAlias;
}

void JnVerb::UnlinkAlias(JnVerbAlias* p) { m_aliases.UnLink(p); }

const char* JnVerb::AliasName() const
{
    JnVerbAlias* pAlias = Alias();
    return pAlias ? pAlias->pszQualName() : pszJnGetResStr(kTxtUnknownRecord);
}

// Splits the text at blanks into values. "<Not used> Yes" is first turned into " Not^used  Yes"
// and then gives the two values "Not used" and "Yes". An opening bracket that is never closed
// joins everything up to the end into one value.
void JnVerb::AddValue(const char* pszText)
{
    if (!pszText) return;
    std::string str(pszText);
    // Blanks inside angle brackets belong to the value: mark them, and drop the brackets.
    bool fInside = false;
    for (char& c : str) {
        if (!fInside && c == '<') {
            c = ' ';
            fInside = true;
        } else if (fInside && c == '>') {
            c = ' ';
            fInside = false;
        } else if (fInside && c == ' ') {
            c = '^';
        }
    }
    size_t i = 0;
    while (i < str.size()) {
        while (i < str.size() && str[i] == ' ') ++i;
        if (i >= str.size()) break;
        size_t j = str.find(' ', i);
        if (j == std::string::npos) j = str.size();
        std::string strValue = str.substr(i, j - i);
        std::replace(strValue.begin(), strValue.end(), '^', ' ');
        m_values.AddTail(new JnSystemValue(strValue.c_str()));
        // One value is enough to make the target type a system-value type, which then counts as
        // constant and needs local copies.
        if (m_pTarget) m_pTarget->SetSysValue();
        i = j;
    }
}

// A verb with no values gives 0 for every text, so a caller that treats such a verb as
// unrestricted has to look at Values() first.
int JnVerb::CheckValue(const char* pszText) const
{
    for (JnSystemValue* p = m_values.First(); p; p = p->Next())
        if (p->fMatch(pszText)) return 1;
    return 0;
}

// The names are made once; aliases or group members added afterwards do not change them, so call
// this when the verb is complete. Both name functions write to the same shared buffer, which is
// why each result is stored before the next call.
void JnVerb::MakeNames()
{
    if (!m_strAliasName.IsEmpty()) return;
    m_strAliasName = pszJNVerbName(this, 0);
    m_strFullName = pszJNVerbName(this, 1);
    m_strResolveName = pszJnGetResolveVerbName(this);
}

JnVerb* JnVerb::Qualifier() const { return m_pParentGroup ? m_pParentGroup->Qualifier() : nullptr; }

namespace {
// The links of a verb to a target type; a verb already on the path of the walk is not
// followed again, so that a group continued by one of its own members ends.
void CollectLinks(JnVerb* pVerb, JnObjType* pTarget, JnMdContainer<JnVerb>& out, std::vector<JnVerb*>& path)
{
    out.Empty();
    if (pVerb->pkGetTargetType() == pTarget) out.Add(pVerb);
    JnContinGroup* pGroup = pVerb->ParentContGroup();
    JnMetaData* pMeta = Meta();
    if (!pGroup || !pMeta) return;
    path.push_back(pVerb);
    // Continuations are found through the alias table, so a verb without an alias is not followed
    // and one with several aliases is met several times.
    pMeta->Alias().ForEach([&](JnVerbAlias* pAlias) {
        JnVerb* pCont = pAlias->pkGetVerb();
        // A continuation is a verb whose source is the very group that this verb is a member of.
        if (!pCont || pCont->SrcContGroup() != pGroup) return;
        if (std::find(path.begin(), path.end(), pCont) != path.end()) return;
        JnMdContainer<JnVerb> chain;
        CollectLinks(pCont, pTarget, chain, path);
        if (chain.IsEmpty()) return;
        // A verb that does not reach the target itself still counts once a continuation does. It
        // may already be listed, from a direct match or an earlier continuation.
        if (!out.Contains(pVerb)) out.Add(pVerb);
        for (JnVerb* p : chain) out.AddToTail(p);
    });
    // The path holds only the current branch, not all verbs seen, so another branch may still pass
    // through this verb.
    path.pop_back();
}
} // namespace

void JnVerb::LinksToType(JnObjType* pTarget, JnMdContainer<JnVerb>& out)
{
    std::vector<JnVerb*> path;
    CollectLinks(this, pTarget, out, path);
}

// Being a class or template verb outweighs the usage, documentary and non-implementation marks.
bool JnVerb::bAffectsImplementation() const
{
    if (m_fClass || m_fTemplate) return true;
    return !(m_bUsage || m_bDocumentary || m_bNonImplementation);
}

// Same rule as bAffectsImplementation with one more exclusion: a non-inherited verb that leads to
// the Name type.
bool JnVerb::bShapeVerb() const
{
    if (m_fClass || m_fTemplate) return true;
    if (m_bUsage || m_bDocumentary || m_bNonImplementation) return false;
    return !(m_fNonInherit && m_pTarget && m_pTarget == pk_TYPE_Name);
}

// Verb aliases.

JnVerbAlias::JnVerbAlias(const char* pszText, JnVerb* pVerb, int id)
    : JnBaseType(id, pszText, pszText, 0), m_pVerb(pVerb)
{
    std::string strText(pszText ? pszText : "");
    size_t iSlash = strText.find('\\');
    std::string strName = iSlash == std::string::npos ? strText : strText.substr(0, iSlash);
    std::string strInverse = iSlash == std::string::npos ? strText : strText.substr(iSlash + 1);
    m_strName = strName.c_str();
    m_strInverseName = strInverse.c_str();
    const char* pszSrc = IdNameOf(pVerb ? pVerb->pkGetSourceType() : nullptr);
    const char* pszTgt = IdNameOf(pVerb ? pVerb->pkGetTargetType() : nullptr);
    m_strQualName.Format("%s %s", strName.c_str(), pszTgt);
    m_strSandwichName.Format("%s %s %s", pszSrc, strName.c_str(), pszTgt);
    m_strInvQualName.Format("%s %s", strInverse.c_str(), pszSrc);
}

JnVerbAlias::~JnVerbAlias() = default;

// Continuation groups.

JnContinGroup::JnContinGroup(int id, const char* pszName) : JnBaseType(id, "", pszName, 0) {}

JnContinGroup::~JnContinGroup() = default;

// A verb has one parent group. Adding it to a second group redirects that pointer but leaves the
// verb in the first group's list.
void JnContinGroup::AddVerb(JnVerb* pVerb)
{
    if (!pVerb) return;
    m_verbs.Add(pVerb);
    pVerb->SetParentContGroup(this);
}

// Verb names.

namespace {
// Names a continuation by all members of the group it continues, then its own words: members "FNC
// uses TBL" and "FNC uses VEW" followed by "by COL" give "FNC uses TBL/FNC uses VEW ... by COL".
// Members that are continuations themselves are resolved the same way.
std::string ResolveName(JnVerb* pVerb, std::vector<JnVerb*>& path)
{
    JnVerbAlias* pAlias = pVerb->Alias();
    JnContinGroup* pGroup = pVerb->SrcContGroup();
    // A group that a verb on the path continues again is named by that verb's own words.
    if (!pGroup || std::find(path.begin(), path.end(), pVerb) != path.end())
        return pAlias ? pAlias->SandWichName() : "";
    path.push_back(pVerb);
    std::string str;
    bool fFirst = true;
    for (JnVerb* pMember : pGroup->Verbs()) {
        if (!fFirst) str += "/";
        str += ResolveName(pMember, path);
        fFirst = false;
    }
    path.pop_back();
    str += " ... ";
    if (pAlias) str += pAlias->pszQualName();
    return str;
}

char* ToSharedBuffer(const std::string& str)
{
    // Used when there is no application object or it has no work buffer, so callers get a valid
    // pointer either way. Longer text is cut to kWorkBufLen - 1 characters.
    static char s_szFallback[JnApplication::kWorkBufLen];
    char* pBuf = pk_APP && pk_APP->pWorkBuf ? pk_APP->pWorkBuf : s_szFallback;
    std::snprintf(pBuf, JnApplication::kWorkBufLen, "%s", str.c_str());
    comprs(pBuf, ' ');
    trancate(pBuf);
    return pBuf;
}
} // namespace

// A null verb gives empty text, not a null pointer. With the type the result reads "FNC uses TBL",
// without it "uses TBL".
char* pszJNVerbName(JnVerb* pVerb, int fWithType)
{
    if (!pVerb) return ToSharedBuffer("");
    std::string str;
    if (fWithType) {
        str = IdNameOf(pVerb->pkGetSourceType());
        str += " ";
    }
    str += pVerb->AliasName();
    return ToSharedBuffer(str);
}

char* pszJnGetResolveVerbName(JnVerb* pVerb)
{
    if (!pVerb) return ToSharedBuffer("");
    std::vector<JnVerb*> path;
    return ToSharedBuffer(ResolveName(pVerb, path));
}

// With a scope, only a triple as scope is refused; whether the scope's type is among the scope
// types is not checked here. Without one, the object is kept if the type has no scope types or its
// scope is optional.
int JnObjType::fKeepsObjectUnder(const JnObj* pScope) const
{
    if (pScope) return !pScope->fIsTriple();
    return !MandatoryScope();
}
