// The object browser's tree entries.
#include "program/main/browser/jnbrowserentry.h"

#include "program/main/browser/jnwinobjectbrowser.h"

#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnvalidate.h"
#include "repository/view/jnentvw.h"
#include "winbase/error/errreport.h"
#include "winbase/utils/stock.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/browser.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/winbase.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>
#include <vector>

namespace {
const char* const kSource = "Src\\Main\\Browser\\Brentry";

// The rows of the icon strip that the entries use besides the objects' own.
constexpr int kRowNarrative = 14;
constexpr int kRowOriginalName = 49;
constexpr int kRowLargeProperty = 17;
constexpr int kRowFolder = 19;
constexpr int kColumnInherited = 7;
constexpr int kColumnExtracted = 4;
constexpr int kColumnOther = 1;
// A list status mark's mask lies this many rows above the mark.
constexpr int kMaskRowsAbove = 8;
// The large property type the browser never shows.
constexpr int kPanelEvents = 11;

// The parameter is unsigned so that bytes from 0x80 up do not turn negative and fail the first
// test. Blanks, control characters, 0x7F and the no-break space 0xA0 do not count as punctuation.
bool IsPunct(unsigned char c) { return c > ' ' && c != 0x7F && !RyIsCharAlphaNumeric(c) && c != 0xA0; }

JnQryObj* QueryOf(JnQrySto* pStore, JnObj* pObj) { return pStore && pObj ? pStore->pkQueryReal(pObj) : nullptr; }

// The name is copied into a string because the pointer may lead into the local buffer, which is
// gone on return. A null name becomes an empty text, so callers can compare without a test.
std::string CompName(JnQryObj* pQry)
{
    char buf[JnObj::kNameBufLen];
    const char* psz = pQry->pszGetCompName(buf, 0, 1, 1);
    return psz ? psz : "";
}

std::string DisplayName(JnObj* pObj, DWORD dwFlags)
{
    char buf[JnObj::kNameBufLen];
    const char* psz = pObj->pszName(buf, dwFlags, nullptr);
    return psz ? psz : "";
}

// Whether a large property shows in the browser: it has content and is not the panel's
// events.
bool Shows(JnLargeProperty* pProp)
{
    return pProp->pkGetObjType() != kPanelEvents && !pProp->bDeleted() && pProp->fHasContent();
}

// The query object and what it inherits from, in inheritance order (nothing when circular).
std::vector<JnQryObj*> SelfAndAncestors(JnQryObj* pQry)
{
    JnContainer<JnQryObj> ancestors;
    pQry->iQueryInheritenceObjects(ancestors);
    return std::vector<JnQryObj*>(ancestors.begin(), ancestors.end());
}

// The visible triples of the object with the verb.
template <class Fn> bool AnyVisible(JnObj* pSource, JnVerb* pVerb, Fn fn)
{
    // A null verb matches nothing, which is how a filter with an unknown verb comes to refuse
    // every triple. The walk stops at the first triple for which fn returns true, so a lambda can
    // also use it to pick out that triple.
    if (!pSource || !pVerb) return false;
    for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr) && fn(p)) return true;
    return false;
}

bool TargetNamed(JnObj* pSource, JnVerb* pVerb, const std::string& strValue)
{
    return AnyVisible(pSource, pVerb, [&](JnTriple* p) {
        JnObj* pTarget = p->pobjGetTarget();
        return pTarget && RyStrCmpI(pTarget->pszGetName(), strValue.c_str()) == 0;
    });
}

// The texts of the text parts: "/" first, then "." by "."; a part starting with a
// punctuation character after one that does not.
int CompareTexts(const char* pszA, const char* pszB)
{
    std::string a = pszA, b = pszB;
    const size_t iSlashA = a.find('/'), iSlashB = b.find('/');
    // The part before "/" is compared first only if both texts have one: "LibA/Zone" comes before
    // "LibB/Item" because "LibA" is less than "LibB". With a slash on one side only, it stays an
    // ordinary character of the text.
    if (iSlashA != std::string::npos && iSlashB != std::string::npos) {
        const int c = RyStrCmpI(a.substr(0, iSlashA).c_str(), b.substr(0, iSlashB).c_str());
        if (c) return c;
        a.erase(0, iSlashA + 1);
        b.erase(0, iSlashB + 1);
    }
    size_t ia = 0, ib = 0;
    for (;;) {
        const bool fPunctA = ia < a.size() && IsPunct(static_cast<unsigned char>(a[ia]));
        const bool fPunctB = ib < b.size() && IsPunct(static_cast<unsigned char>(b[ib]));
        // Tested anew at the start of each part, not just of the whole text. For "Order.*Key" and
        // "Order.Zone" the first parts are equal, both indexes move to 6, and there '*' against
        // 'Z' gives 1, so "*Key" sorts last.
        if (fPunctA != fPunctB) return fPunctA ? 1 : -1;
        const size_t da = a.find('.', ia), db = b.find('.', ib);
        if (da == std::string::npos && db == std::string::npos) return RyStrCmpI(a.c_str() + ia, b.c_str() + ib);
        const std::string pa = a.substr(ia, da == std::string::npos ? std::string::npos : da - ia);
        const std::string pb = b.substr(ib, db == std::string::npos ? std::string::npos : db - ib);
        const int c = RyStrCmpI(pa.c_str(), pb.c_str());
        if (c) return c;
        // One text ends where the other goes on, so the shorter comes first: "Order" against
        // "Order.Date" finds equal first parts and no further dot in the first text, giving -1. A
        // scope thus sorts ahead of its members.
        if (da == std::string::npos) return -1;
        if (db == std::string::npos) return 1;
        ia = da + 1;
        ib = db + 1;
    }
}

const char* TypeName(JnObjType* pType) { return pType ? pType->pszGetSimpleName() : nullptr; }

// Entries without a type after those with one, else the type names.
int CompareTypes(JnObjType* pA, JnObjType* pB)
{
    // The two types must differ. Both calls in iJnCompareBrowserEntries check that first, so a
    // pair of nulls does not get here; it would have no defined order.
    if (!pA || !pB) return pA ? -1 : 1;
    return RyStrCmpI(TypeName(pA), TypeName(pB));
}

// Objects and query objects share rank 0, so they mix by name; large properties follow them and
// content folders come last.
int Rank(int iKind) { return iKind == kJnEntryContent ? 2 : iKind == kJnEntryLargeProperty ? 1 : 0; }

// The object that decides an entry's library place: an object entry's or folder's object.
JnObj* LibraryObject(JnBrowserEntry* p)
{
    // Query object entries give null here, so the last tie-break on libraries treats them as not
    // coming from a library.
    return p->iGetKind() == kJnEntryObject || p->iGetKind() == kJnEntryContent ? p->pkGetObject() : nullptr;
}

// The rules, shared by every browser.
std::vector<JnCustomisedVerbs::Rule>* g_pRules = nullptr;
// The rules exist while this count is above zero: the first Load makes them and the last Release
// deletes them.
int g_iRuleUsers = 0;

// The match is case-sensitive, unlike the name comparisons elsewhere here, so a verb in the
// profile must be spelled exactly as in the metadata. Without metadata the result is null, as for
// an unknown name.
JnVerb* FindVerb(const std::string& strName)
{
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    if (!pMeta) return nullptr;
    for (JnVerb* pVerb : pMeta->Verbs().Elements())
        if (std::strcmp(pVerb->pszGetSimpleName(), strName.c_str()) == 0) return pVerb;
    return nullptr;
}

// Runs of separators and separators at either end give no empty words: "A,, B" split at blank and
// comma yields "A" and "B", because a word is stored only when the next separator is not at the
// current position.
std::vector<std::string> Split(const std::string& str, const char* pszSeparators)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < str.size()) {
        const size_t j = str.find_first_of(pszSeparators, i);
        if (j != i) out.push_back(str.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return out;
}

std::string ProfileText(const char* pszSection, const char* pszKey)
{
    char buf[1024];
    return GetDefault(pszSection, pszKey, "", buf);
}

JnCustomisedVerbs::Filter ReadFilter(const char* pszSection, const char* pszKey)
{
    JnCustomisedVerbs::Filter filter;
    std::vector<std::string> words = Split(ProfileText(pszSection, pszKey), " ,=");
    if (words.empty()) return filter;
    // Set before the verb is looked up, so a filter with a misspelled verb still counts as given
    // and blocks its rule instead of being ignored. A text "Verb=Value" splits into two words, the
    // verb and the name wanted; words after the second are dropped.
    filter.fGiven = 1;
    filter.pVerb = FindVerb(words[0]);
    if (!filter.pVerb) ErrorLog(kMsgCustomVerbNotFound, words[0].c_str());
    if (words.size() > 1) filter.strValue = words[1];
    return filter;
}

// Only the word Yes, in any case, turns a switch on. Other texts, such as "1" or "True", leave it
// off.
int fYes(const char* pszSection, const char* pszKey)
{
    return RyStrCmpI(ProfileText(pszSection, pszKey).c_str(), "Yes") == 0;
}
} // namespace

// ---- customised verb rules ----

void JnCustomisedVerbs::Load()
{
    // Only the first user reads the profile; the others share its rules, so a changed profile
    // takes effect after the last user has released them. Each Load needs one Release.
    if (g_iRuleUsers++ > 0) return;
    g_pRules = new std::vector<Rule>;
    for (const std::string& strVerb : Split(ProfileText("Object Browser", "CustomizedVerbs"), " ,")) {
        // The verb's name doubles as the name of the profile section that holds its switches and
        // filters.
        const char* pszSection = strVerb.c_str();
        Rule rule;
        rule.pVerb = FindVerb(strVerb);
        // The rule is kept even when its verb is unknown, but it stays inert: pkFind turns away a
        // null verb and so cannot reach it.
        if (!rule.pVerb) ErrorLog(kMsgCustomVerbNotFound, pszSection);
        rule.fTarget = fYes(pszSection, "ShowTargetAsScoped");
        rule.targetCont = ReadFilter(pszSection, "ShowTargetAsScopedFilteredByContVerb");
        rule.targetSys = ReadFilter(pszSection, "ShowTargetAsScopedFilteredBySysValue");
        rule.fScoped = fYes(pszSection, "ShowTargetsScopedObjectsAsScoped");
        rule.scopedCont = ReadFilter(pszSection, "ShowTargetsScopedObjectsAsScopedFilteredByContVerb");
        rule.scopedSys = ReadFilter(pszSection, "ShowTargetsScopedObjectsAsScopedFilteredBySysValue");
        g_pRules->push_back(rule);
    }
}

void JnCustomisedVerbs::Release()
{
    // A Release without a matching Load is ignored, so the count does not go below zero.
    if (g_iRuleUsers <= 0 || --g_iRuleUsers > 0) return;
    delete g_pRules;
    g_pRules = nullptr;
}

int JnCustomisedVerbs::iUsers() { return g_iRuleUsers; }

// The pointer leads into the shared vector and is good until the last Release. If the profile
// lists a verb twice, the first rule wins.
const JnCustomisedVerbs::Rule* JnCustomisedVerbs::pkFind(JnVerb* pVerb)
{
    if (!g_pRules || !pVerb) return nullptr;
    for (const Rule& rule : *g_pRules)
        if (rule.pVerb == pVerb) return &rule;
    return nullptr;
}

// fScopedPart picks one of the two halves of a rule: whether the target itself shows, or whether
// the objects scoped to the target show. Each half has its own switch and its own pair of filters,
// and each filter given must pass.
int JnCustomisedVerbs::fApplies(const Rule& rule, int fScopedPart, JnTriple* pTriple)
{
    if (!(fScopedPart ? rule.fScoped : rule.fTarget) || !pTriple->fIsVisible(0, nullptr)) return 0;
    const Filter& cont = fScopedPart ? rule.scopedCont : rule.targetCont;
    const Filter& sys = fScopedPart ? rule.scopedSys : rule.targetSys;
    // A filter whose verb is unknown finds nothing.
    if (cont.fGiven && !TargetNamed(pTriple, cont.pVerb, cont.strValue)) return 0;
    // This filter looks at the triples of the target object, whereas the one above looks at the
    // triples hanging on the triple itself.
    if (sys.fGiven && !TargetNamed(pTriple->pobjGetTarget(), sys.pVerb, sys.strValue)) return 0;
    return 1;
}

// ---- texts ----

const char* pszJnLargePropertyKindText(int iPropType)
{
    // Types without a case, such as 12 and 16, give an empty text, and an entry for one would then
    // have an empty name.
    switch (iPropType) {
    case 0: return RyResText(kTxtActionDiagramKind);
    case 1: return RyResText(kTxtCommentKind);
    case 2: return RyResText(kTxtDiagramKind);
    case 3: return RyResText(kTxtHelpTextKind);
    case 4: return RyResText(kTxtLabelKind);
    case 5: return RyResText(kTxtNarrativeCaption);
    case 6: return RyResText(kTxtPanelKind);
    case 7: return RyResText(kTxtReportKind);
    case 8: return RyResText(kTxtValueKind);
    case 9: return RyResText(kTxtMessageKind);
    case 10: return RyResText(kTxtHelpTopicProperty);
    case 11: return RyResText(kTxtPanelEventsKind);
    case 13: return RyResText(kTxtIconKind);
    case 14: return RyResText(kTxtOriginalNameKind);
    case 15: return RyResText(kTxtDateKind);
    case 17: return RyResText(kTxtPageKind);
    default: return "";
    }
}

const char* pszJnContentKindText(int iContentKind)
{
    switch (iContentKind) {
    case kJnContentList: return RyResText(kTxtListContent);
    case kJnContentSubjectArea: return RyResText(kTxtSubjectAreaContent);
    case kJnContentPackage: return RyResText(kTxtPackageContent);
    case kJnContentCodeLibrary: return RyResText(kTxtCodeLibraryContent);
    default: return "";
    }
}

// Types are recognised by address, so the owner's type must be the same object as the known type.
// Zero means the object can have no content folder, and fHasContent relies on that.
int iJnContentKindOf(JnObjType* pOwnerType)
{
    if (!pOwnerType) return 0;
    if (pOwnerType == pk_TYPE_List) return kJnContentList;
    if (pOwnerType == pk_TYPE_SubjectArea) return kJnContentSubjectArea;
    if (pOwnerType == pk_TYPE_Package) return kJnContentPackage;
    if (pOwnerType == pk_TYPE_CodeLibrary) return kJnContentCodeLibrary;
    return 0;
}

// The verb hangs on the type of the member, not of the owner: a list reaches members of different
// types through different verbs. A test of a triple must therefore fetch its target first and ask
// for the verb of that target's type.
JnVerb* pkJnContentVerb(JnObjType* pMemberType, int iContentKind)
{
    if (!pMemberType) return nullptr;
    switch (iContentKind) {
    case kJnContentList: return pMemberType->pkGetListVerb();
    case kJnContentSubjectArea: return pMemberType->pkGetSubjectAreaVerb();
    case kJnContentPackage: return pMemberType->pkGetPackageVerb();
    case kJnContentCodeLibrary: return pMemberType->pkGetCodeLibraryVerb();
    default: return nullptr;
    }
}

JnTriple* pkJnMemberTriple(JnObj* pOwner, int iContentKind, JnObj* pMember)
{
    if (!pOwner || !pMember) return nullptr;
    JnVerb* pVerb = pkJnContentVerb(pMember->pkGetObjType(), iContentKind);
    JnTriple* pFound = nullptr;
    // Returning false keeps the walk going past other members of the same type; the first visible
    // triple to pMember ends it and is left in pFound.
    AnyVisible(pOwner, pVerb, [&](JnTriple* p) {
        if (p->pobjGetTarget() != pMember) return false;
        pFound = p;
        return true;
    });
    return pFound;
}

JnTriple* pkJnListTripleOf(JnBrowserEntry* pEntry)
{
    // The cast needs the parent to be a browser entry too, as AddBrowserChild makes it. The result
    // is null unless the entry is an object directly under a list's folder.
    auto* pParent = pEntry ? static_cast<JnBrowserEntry*>(pEntry->pkGetParent()) : nullptr;
    if (!pParent || pEntry->iGetKind() != kJnEntryObject || pParent->iGetKind() != kJnEntryContent ||
        pParent->iGetValue() != kJnContentList)
        return nullptr;
    return pkJnMemberTriple(pParent->pkGetObject(), kJnContentList, pEntry->pkGetObject());
}

// The triple is itself the source here: the status belongs to the membership in the list, not to
// the member object, so one object can have different statuses in two lists.
JnTriple* pkJnStatusTriple(JnTriple* pListTriple)
{
    JnTriple* pFound = nullptr;
    AnyVisible(pListTriple, pk_VERB_TrpStatusSys, [&](JnTriple* p) {
        pFound = p;
        return true;
    });
    return pFound;
}

namespace {
// The order is part of the contract: a text's position is the index that iJnListStatusIndex
// returns, and DrawStatusIcon adds it to 59 to find the icon's row. A new status needs its place
// here, a row in the strip and the bound 8 raised in both functions below.
const int kStatusTexts[] = {kTxtModifiedStatus,      kTxtGeneratedStatus,   kTxtFailedGenerationStatus,
                            kTxtBuiltStatus,         kTxtFailedBuildStatus, kTxtTestingStatus,
                            kTxtFailedTestingStatus, kTxtCompletedStatus};
}

int iJnListStatusIndex(const char* pszStatus)
{
    if (!pszStatus) return -1;
    // A status is known by comparing its object's name with the resource texts, without regard to
    // case. A name that matches none gives -1, and no mark is drawn for it.
    for (int i = 0; i < 8; ++i)
        if (RyStrCmpI(pszStatus, RyResText(kStatusTexts[i])) == 0) return i;
    return -1;
}

const char* pszJnListStatusText(int iIndex) { return iIndex >= 0 && iIndex < 8 ? RyResText(kStatusTexts[iIndex]) : ""; }

// ---- the entry ----

JnBrowserEntry::JnBrowserEntry(int fQualified, JnWinObjectBrowser* pBrowser, int iKind, void* pItem, JnQrySto* pStore,
                               int iValue, int fInherited)
    : m_iKind(iKind), m_pItem(pItem), m_pStore(pStore), m_iValue(iValue), m_pBrowser(pBrowser),
      m_fInherited(iKind == kJnEntryLargeProperty ? fInherited : 1), m_fQualified(fQualified)
{
    // The parent is not known yet, so this first name cannot drop the scope; AddBrowserChild names
    // the entry again. Except for large properties the entry starts as inherited whatever was
    // passed, until FindProps or SetAttr settles it at painting.
    Name();
}

JnBrowserEntry::JnBrowserEntry(const JnBrowserEntry& other)
    : JnBoxEntry(other.pszGetName()), m_iKind(other.m_iKind), m_pItem(other.m_pItem), m_pStore(other.m_pStore),
      m_iValue(other.m_iValue), m_pBrowser(other.m_pBrowser), m_fInherited(other.m_fInherited),
      m_fExtracted(other.m_fExtracted), m_fPropsPending(other.m_fPropsPending), m_iTypeId(other.m_iTypeId),
      m_fQualified(other.m_fQualified), m_fStartsWithPunct(other.m_fStartsWithPunct)
{
    // The accessor returns a reference and is not const, hence the cast; the other entry is only
    // read. Neither parent nor children are taken over. The pending flag is copied, so a copy of
    // an entry not yet looked up does its own lookup later.
    iIndent() = const_cast<JnBrowserEntry&>(other).iIndent();
    SetCanExpand(other.fGetCanExpand());
}

JnBrowserEntry::~JnBrowserEntry() { m_pStore = nullptr; }

// For a content folder this is the object that owns the folder, so a folder and its owner's own
// entry give the same object. Callers that need to tell them apart must check the kind.
JnObj* JnBrowserEntry::pkGetObject() const
{
    return m_iKind == kJnEntryObject || m_iKind == kJnEntryContent ? static_cast<JnObj*>(m_pItem) : nullptr;
}

JnQryObj* JnBrowserEntry::pkGetQueryObject() const
{
    return m_iKind == kJnEntryQueryObject ? static_cast<JnQryObj*>(m_pItem) : nullptr;
}

JnLargeProperty* JnBrowserEntry::pkGetLargeProperty() const
{
    return m_iKind == kJnEntryLargeProperty ? static_cast<JnLargeProperty*>(m_pItem) : nullptr;
}

// Folders and large properties have no type, which is why CompareTypes must handle null and puts
// them after the typed entries.
JnObjType* JnBrowserEntry::pkGetObjType() const
{
    if (m_iKind == kJnEntryObject && m_pItem) return static_cast<JnObj*>(m_pItem)->pkGetObjType();
    if (m_iKind == kJnEntryQueryObject && m_pItem) return static_cast<JnQryObj*>(m_pItem)->pkGetType();
    return nullptr;
}

JnObj* JnBrowserEntry::pkGetRealObject() const
{
    if (JnQryObj* pQry = pkGetQueryObject()) return pQry->pobjGetReal();
    return pkGetObject();
}

// A query object can lack a real object of its own; the base real object then supplies what it has
// to show, such as colour, icon row and the extracted mark.
JnObj* JnBrowserEntry::pkGetBaseObject() const
{
    if (JnQryObj* pQry = pkGetQueryObject()) return pQry->pobjGetBaseReal();
    return pkGetObject();
}

std::string JnBrowserEntry::strDecorated(const char* pszName, JnObj* pLibraryJudge) const
{
    // An object "Order" from the library model "Lib" becomes "Lib/Order" or "Order/Lib", as the
    // browser's setting says. The slash matters for sorting, since CompareTexts splits at it.
    // Local objects, and entries without a browser, keep the bare name.
    std::string strName = pszName ? pszName : "";
    if (!pLibraryJudge || !pLibraryJudge->fIsFromLibrary() || !m_pBrowser || !m_pBrowser->fShowLibNames() || !pk_APP ||
        !pk_APP->pkLocalMdl)
        return strName;
    const char* pszModel = pk_APP->pkLocalMdl->GetModelName(pLibraryJudge->iGetGrpMdlId());
    const std::string strModel = pszModel ? pszModel : "";
    return m_pBrowser->fPrefixLibName() ? strModel + "/" + strName : strName + "/" + strModel;
}

void JnBrowserEntry::Name()
{
    std::string strText;
    switch (m_iKind) {
    case kJnEntryObject: {
        auto* pObj = static_cast<JnObj*>(m_pItem);
        if (!pObj) break;
        m_iTypeId = pObj->pkGetObjType() ? static_cast<int>(pObj->pkGetObjType()->iGetId()) : 0;
        auto* pParent = static_cast<JnBrowserEntry*>(pkGetParent());
        // The scope is left out only directly below an entry for that scope, or below its content
        // folder, as pkGetObject gives the owner for both. An entry asked to be qualified keeps
        // its scope everywhere.
        const int fUnderScope =
            !m_fQualified && pParent && pParent->pkGetObject() && pParent->pkGetObject() == pObj->pobjGetScope();
        const std::string strName = DisplayName(pObj, fUnderScope ? DWORD{JN_NAME_NO_SCOPE} : DWORD{0});
        // Taken from the bare name, before the library is added, because a prefix such as "Lib/"
        // would hide the leading character.
        m_fStartsWithPunct = !strName.empty() && IsPunct(static_cast<unsigned char>(strName[0]));
        strText = strDecorated(strName.c_str(), pObj);
        break;
    }
    case kJnEntryQueryObject: {
        auto* pQry = static_cast<JnQryObj*>(m_pItem);
        if (!pQry) break;
        m_iTypeId = pQry->pkGetType() ? static_cast<int>(pQry->pkGetType()->iGetId()) : 0;
        char buf[JnObj::kNameBufLen];
        const char* psz = m_fQualified ? pQry->pszGetCompName(buf, 0, 1, 1) : pQry->pszGetQryName(buf);
        const std::string strName = psz ? psz : "";
        m_fStartsWithPunct = !strName.empty() && IsPunct(static_cast<unsigned char>(strName[0]));
        // An object without a real one of its own is credited to the library of its nearest scope
        // that is not virtual and has a real object. The base real object decides only if no scope
        // does.
        JnObj* pJudge = pQry->pobjGetReal();
        for (JnQryObj* pScope = pQry->pkGetScope(); !pJudge && pScope; pScope = pScope->pkGetScope())
            if (!pScope->fIsVirtual()) pJudge = pScope->pobjGetReal();
        if (!pJudge) pJudge = pQry->pobjGetBaseReal();
        strText = strDecorated(strName.c_str(), pJudge);
        break;
    }
    case kJnEntryLargeProperty:
        if (m_pItem) strText = pszJnLargePropertyKindText(static_cast<JnLargeProperty*>(m_pItem)->pkGetObjType());
        break;
    case kJnEntryContent: strText = pszJnContentKindText(m_iValue); break;
    default: strText = RyResText(kTxtError); break;
    }
    // A control character of a name kept from an older model shows written out.
    fSetName(VisibleName(strText.c_str()).c_str());
}

void JnBrowserEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    switch (m_iKind) {
    case kJnEntryObject: iRow = m_pItem ? iGetIconPosi(static_cast<JnObj*>(m_pItem)) : kRowFolder; break;
    case kJnEntryQueryObject: {
        JnObj* pBase = m_pItem ? static_cast<JnQryObj*>(m_pItem)->pobjGetBaseReal() : nullptr;
        iRow = pBase ? iGetIconPosi(pBase) : kRowFolder;
        break;
    }
    case kJnEntryLargeProperty: {
        const int iType = m_pItem ? static_cast<int>(static_cast<JnLargeProperty*>(m_pItem)->pkGetObjType()) : -1;
        iRow = !m_pItem ? kRowFolder : iType == 5 ? kRowNarrative : iType == 14 ? kRowOriginalName : kRowLargeProperty;
        break;
    }
    default: iRow = kRowFolder; break;
    }
    // Inherited wins over extracted: an entry that is both shows in the inherited column.
    iColumn = m_fInherited ? kColumnInherited : m_fExtracted ? kColumnExtracted : kColumnOther;
}

void JnBrowserEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    // A stale browser reads nothing of the model while it paints: it refreshes first.
    if (m_pBrowser && m_pBrowser->fIsStale()) {
        m_pBrowser->ReSyncLater();
        return;
    }
    // The costly questions about the model are put off until the entry is first painted. This must
    // come before the colour and icon below, which use the flags it sets.
    FindProps();
    if (JnObj* pBase = pkGetBaseObject()) JNSetObjColor(pBase, lTextColor, m_pBrowser && m_pBrowser->fHighlight());
    // Must follow the object's own colour, or that would replace the highlight colour on a
    // selected line.
    if (fSelected) lTextColor = static_cast<LONG>(GetSysColor(COLOR_HIGHLIGHTTEXT));
    if (m_iKind == kJnEntryContent) {
        // The constructor marked the folder as inherited and FindProps leaves that alone for
        // folders. Without this LocateBitmap would pick the inherited column.
        m_fInherited = 0;
        return;
    }
    // The objects' own icons; large properties keep the strip's.
    if (JnQryObj* pQry = pkGetQueryObject())
        SetObjBitmap(GetDisplayBmp(pQry, m_fInherited ? -1 : 0));
    else if (JnObj* pObj = pkGetObject())
        SetObjBitmap(GetDisplayBmp(pObj, 0));
}

void JnBrowserEntry::FindProps()
{
    if (!m_fPropsPending) return;
    // Returns with the flag still set, so the lookup is made up for once the browser is no longer
    // stale. Item pointers are not followed until then.
    if (m_pBrowser && m_pBrowser->fIsStale()) return;
    // Cleared before the work, so the lookup runs once per entry however often it is painted.
    m_fPropsPending = 0;
    Name();
    switch (m_iKind) {
    case kJnEntryObject:
        if (auto* pObj = static_cast<JnObj*>(m_pItem)) FindObjectProps(pObj);
        break;
    case kJnEntryQueryObject:
        if (auto* pQry = static_cast<JnQryObj*>(m_pItem)) FindQueryProps(pQry);
        break;
    case kJnEntryLargeProperty:
        if (auto* pProp = static_cast<JnLargeProperty*>(m_pItem))
            if (JnObj* pOwner = pProp->pobjGetObject()) m_fExtracted = pOwner->fIsObjectExtracted();
        break;
    case kJnEntryContent: {
        JnObj* pOwner = pkGetObject();
        const int iContent = m_iValue;
        int fAny = 0;
        if (pOwner)
            for (JnTriple* p = pOwner->pkGetTriples(); p && !fAny; p = p->pkNext()) {
                JnObj* pTarget = p->pobjGetTarget();
                // A folder can expand when one visible triple has the content verb of its target's
                // type. The loop stops there and builds no children, unlike fExpandContent.
                fAny = pTarget && p->fIsVisible(0, nullptr) &&
                       p->pkGetVerb() == pkJnContentVerb(pTarget->pkGetObjType(), iContent);
            }
        SetCanExpand(fAny);
        break;
    }
    default: break;
    }
}

int JnBrowserEntry::fHasScoped(JnObj* pObj)
{
    // While the browser shows derived objects, scoped ones do not count as children; the callers
    // then ask for derived objects instead.
    if (!m_pBrowser || m_pBrowser->fShowDerived()) return 0;
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pScoped = p->pkGetObj();
        // The scope is checked again for each object on the chain, and objects not stored or
        // stopped by the browser's type filter give no reason to expand.
        if (pScoped && pScoped->pobjGetScope() == pObj && pScoped->fIsStored() &&
            m_pBrowser->fTypePasses(pScoped->pkGetObjType()))
            return 1;
    }
    return 0;
}

int JnBrowserEntry::fHasViewFields(JnObj* pObj, JnQryObj* pQry)
{
    // Fields count only if the browser shows them and its filter lets the field type through.
    // Callers pass either an object or a query object and null for the other.
    if (!m_pBrowser || !m_pBrowser->fShowViewFields() || !m_pBrowser->fTypePasses(pk_TYPE_Field)) return 0;
    JnContainer<JnObj> fields;
    if (pQry && pQry->pkGetType() == pk_TYPE_View)
        JnQryVwHasFld(pQry, &fields, RyVarClass{});
    else if (pObj && pObj->pkGetObjType() == pk_TYPE_View)
        VwHasFld(pObj, &fields);
    return fields.iGetLength() > 0;
}

int JnBrowserEntry::fHasContent(JnObj* pObj)
{
    const int iContent = iJnContentKindOf(pObj->pkGetObjType());
    if (!iContent) return 0;
    // A throwaway folder that is not hung into the tree; expanding it tells whether the real
    // folder would have children. It builds and sorts the whole list for a yes or no, so it costs
    // more on large lists.
    JnBrowserEntry folder(0, m_pBrowser, kJnEntryContent, pObj, m_pStore, iContent, 0);
    return folder.fExpandContent();
}

int JnBrowserEntry::fHasLargeProperties(JnQryObj* pQry)
{
    if (!m_pBrowser || !m_pBrowser->fShowLargeProps()) return 0;
    // Properties of ancestors count too, so an object without any of its own can still expand to
    // show inherited ones. Virtual ancestors are passed over.
    for (JnQryObj* p : SelfAndAncestors(pQry)) {
        JnObj* pReal = p->fIsVirtual() ? nullptr : p->pobjGetReal();
        if (!pReal) continue;
        for (JnLargeProperty* pProp = pReal->pkGetLargePropertyChain(); pProp; pProp = pProp->Next())
            if (Shows(pProp)) return 1;
    }
    return 0;
}

int JnBrowserEntry::fHasCustomised(JnObj* pObj, int fScopedPart)
{
    JnQryObj* pQry = QueryOf(m_pStore, pObj);
    if (!pQry) return 0;
    // Ancestors are walked as well, so a rule also works through a triple that the object merely
    // inherits.
    for (JnQryObj* pAncestor : SelfAndAncestors(pQry)) {
        JnObj* pReal = pAncestor->pobjGetReal();
        if (!pReal) continue;
        for (JnTriple* p = pReal->pkGetTriples(); p; p = p->pkNext()) {
            const JnCustomisedVerbs::Rule* pRule = JnCustomisedVerbs::pkFind(p->pkGetVerb());
            if (!pRule || !JnCustomisedVerbs::fApplies(*pRule, fScopedPart, p)) continue;
            JnObj* pTarget = p->pobjGetTarget();
            // For the target half the first triple whose rule applies settles the answer. The
            // scoped half goes on until a target is found that has objects of its own.
            if (!fScopedPart) return pTarget != nullptr;
            JnQryObj* pTargetQry = QueryOf(m_pStore, pTarget);
            JnContainer<JnQryObj> scoped;
            if (pTargetQry && pTargetQry->iQueryObjects(scoped, nullptr, nullptr, 0) > 0) return 1;
        }
    }
    return 0;
}

void JnBrowserEntry::FindObjectProps(JnObj* pObj)
{
    // An entry for a real object is never an inherited one; only query objects can be virtual.
    m_fInherited = 0;
    m_fExtracted = pObj->fIsObjectExtracted();
    // The questions run in a fixed order and stop at the first yes. The model's chains and triples
    // come first, and the query store is asked last, when nothing else was found.
    int fFound = fHasScoped(pObj);
    if (!fFound && m_pBrowser && m_pBrowser->fShowDerived()) {
        if (m_pBrowser->fFilterEmpty())
            fFound = fJnHasObjects(pObj, nullptr);
        else
            for (int iId : m_pBrowser->rkFilterIds())
                if ((fFound = fJnHasObjects(pObj, pk_APP->pkMetaData->pkGetType(iId))) != 0) break;
    }
    if (!fFound) fFound = fHasViewFields(pObj, nullptr);
    if (!fFound) fFound = fHasContent(pObj);
    if (fFound) {
        SetCanExpand(1);
        return;
    }
    JnQryObj* pQry = QueryOf(m_pStore, pObj);
    // An object whose inheritance is circular is not followed further, since what comes next walks
    // its ancestors. It keeps the expand state it had.
    if (!pQry || pQry->fHasCircularity(1)) return;
    FindQueryProps(pQry);
}

void JnBrowserEntry::FindQueryProps(JnQryObj* pQry)
{
    // Also called by FindObjectProps for an object entry, whose flags and scoped, view and content
    // checks are done already. The block under fOwn is therefore for query object entries alone.
    const int fOwn = m_iKind == kJnEntryQueryObject;
    JnObj* pBase = pQry->pobjGetBaseReal();
    if (fOwn) {
        m_fInherited = pQry->fIsVirtual();
        if (pBase) {
            m_fExtracted = pBase->fIsObjectExtracted();
            if (fHasScoped(pBase)) {
                SetCanExpand(1);
                return;
            }
        }
        if (fHasViewFields(nullptr, pQry) ||
            (!pQry->fIsVirtual() && pQry->pobjGetReal() && fHasContent(pQry->pobjGetReal()))) {
            SetCanExpand(1);
            return;
        }
    }
    int fFound = 0;
    if (m_pBrowser && m_pBrowser->fShowDerived()) {
        if (m_pBrowser->fFilterEmpty())
            fFound = pQry->fHasObjects(nullptr);
        else
            for (int iId : m_pBrowser->rkFilterIds())
                if ((fFound = pQry->fHasObjects(pk_APP->pkMetaData->pkGetType(iId))) != 0) break;
    }
    JnObj* pReal = pQry->pobjGetReal();
    // Customised verbs need a real object to hold the triples, first for targets, then for the
    // targets' scoped objects.
    if (!fFound && pReal) fFound = fHasCustomised(pReal, 0) || fHasCustomised(pReal, 1);
    if (!fFound) fFound = fHasLargeProperties(pQry);
    // Only ever turns expansion on. Finding nothing leaves the entry's state as it was.
    if (fFound) SetCanExpand(1);
}

int JnBrowserEntry::fExpandContent()
{
    JnObj* pOwner = pkGetObject();
    if (!pOwner) return 0;
    for (JnTriple* p = pOwner->pkGetTriples(); p; p = p->pkNext()) {
        JnObj* pTarget = p->pobjGetTarget();
        if (!pTarget || !p->fIsVisible(0, nullptr) ||
            p->pkGetVerb() != pkJnContentVerb(pTarget->pkGetObjType(), m_iValue))
            continue;
        // A member scoped to something other than the owner is shown with its full name: in a
        // list, a field of an entity would otherwise appear without the entity. A second call adds
        // no doubles, since AddBrowserChild drops them.
        AddBrowserChild(
            new JnBrowserEntry(pTarget->pobjGetScope() != pOwner, m_pBrowser, kJnEntryObject, pTarget, m_pStore, 0, 0));
    }
    // Sorted once after all children are in, because AddChild is given them in the order of the
    // triples.
    JnSortBrowserEntries(rkGetNextLevel());
    return rkGetNextLevel().iGetLength() > 0;
}

// Takes over the child. If the parent already has the same entry the new one is deleted, so a
// caller must not use its pointer after the call.
void JnBrowserEntry::AddBrowserChild(JnBrowserEntry* pChild)
{
    RY_ASSERT(pChild, return);
    pChild->pkGetParent() = this;
    // The level must be set before the search below, because fJnSameBrowserEntry treats entries of
    // different levels as different.
    pChild->iIndent() = iIndent() + 1;
    for (JnBoxEntry* p : rkGetNextLevel())
        if (fJnSameBrowserEntry(static_cast<JnBrowserEntry*>(p), pChild)) {
            delete pChild;
            return;
        }
    AddChild(pChild);
    // Named again now that its parent is known: a child under its scope drops the scope.
    pChild->Name();
}

void JnBrowserEntry::DrawStatusIcon(HDC hDC, JnWinTreeBox* pBox, RECT& rc, HDC hStrip)
{
    auto* pParent = static_cast<JnBrowserEntry*>(pkGetParent());
    if (m_iKind != kJnEntryObject || !pParent || pParent->m_iKind != kJnEntryContent ||
        pParent->m_iValue != kJnContentList || !hDC || !hStrip)
        return;
    // The mark is read pixel by pixel, so the strip must have been painted on a QImage; on any
    // other device nothing is drawn.
    const auto* pStripImage = dynamic_cast<const QImage*>(hStrip->Painter().device());
    if (!pStripImage) return;
    if (m_pBrowser && m_pBrowser->fIsStale()) return;
    JnTriple* pStatusTriple = pkJnStatusTriple(pkJnListTripleOf(this));
    JnObj* pStatus = pStatusTriple ? pStatusTriple->pobjGetTarget() : nullptr;
    if (!pStatus) return;
    const int iIndex = iJnListStatusIndex(pStatus->pszGetName());
    // The first status, index 0, is in row 59 and the last, index 7, in row 66; their masks lie in
    // rows 51 to 58. Row 0 stands for no mark and ends the method.
    const int iRow = iIndex < 0 ? 0 : 59 + iIndex;
    if (!iRow) return;
    int xMark = 0, yMark = 0, xMask = 0, yMask = 0;
    pBox->GetBitmapCoOrd(kColumnOther, iRow, xMark, yMark);
    pBox->GetBitmapCoOrd(kColumnOther, iRow - kMaskRowsAbove, xMask, yMask);
    const QImage& strip = *pStripImage;
    // The mask's darkness is the mark's opacity, in place of the raster operations.
    QImage mark = strip.copy(xMark, yMark, 16, 16).convertToFormat(QImage::Format_ARGB32);
    const QImage mask = strip.copy(xMask, yMask, 16, 16).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb m = mask.pixel(x, y);
            // A black mask pixel has grey 0 and gives opacity 255, a white one has grey 255 and
            // gives 0, so the mark shows where its mask is dark and the line's background shows
            // elsewhere.
            const int iAlpha = 255 - qGray(m);
            const QRgb c = mark.pixel(x, y);
            mark.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), iAlpha));
        }
    hDC->Painter().drawImage(QPoint(rc.left, rc.top + 1), mark);
}

JnBoxEntryMask* JnBrowserEntry::pkNewBoxEntryMask() { return new JnBrowserEntryMask(this); }

// ---- masks ----

JnBrowserEntryMask::JnBrowserEntryMask(JnBrowserEntry* pEntry)
    : m_strText(pEntry->pszGetName()), m_iKind(pEntry->iGetKind()), m_pItem(pEntry->pkGetItem()),
      m_pStore(pEntry->pkGetStore()), m_iValue(pEntry->iGetValue())
{
    // The mask keeps copies of the entry's name, kind, pointers and level, not the entry, so it
    // can outlive the entry and find its place again in a rebuilt tree.
    iIndent() = pEntry->iIndent();
}

int JnBrowserEntryMask::fMatch(JnBoxEntry* pBoxEntry)
{
    if (!pBoxEntry || !pBoxEntry->fIsBrowserEntry()) return 0;
    auto* pEntry = static_cast<JnBrowserEntry*>(pBoxEntry);
    if (pEntry->iIndent() != iIndent() || pEntry->iGetKind() != m_iKind) return 0;
    // The kept pointers are compared as addresses and not followed, so they may be out of date by
    // now. If they differ, the line below accepts an entry with the same level, kind and shown
    // name, as after a refresh that made new items.
    if (pEntry->pkGetItem() == m_pItem && pEntry->pkGetStore() == m_pStore && pEntry->iGetValue() == m_iValue) return 1;
    return m_strText == pEntry->pszGetName();
}

// ---- sameness and order ----

int fJnSameBrowserEntry(JnBrowserEntry* pA, JnBrowserEntry* pB)
{
    if (!pA || !pB || pA->iIndent() != pB->iIndent()) return 0;
    const int a = pA->iGetKind(), b = pB->iGetKind();
    if (a == kJnEntryLargeProperty && b == kJnEntryLargeProperty) return pA->pkGetItem() == pB->pkGetItem();
    if (a == kJnEntryContent && b == kJnEntryContent)
        return pA->pkGetItem() == pB->pkGetItem() && pA->iGetValue() == pB->iGetValue();
    if (a == kJnEntryObject && b == kJnEntryObject) return pA->pkGetItem() == pB->pkGetItem();
    if (a == kJnEntryQueryObject && b == kJnEntryQueryObject) {
        JnQryObj* qa = pA->pkGetQueryObject();
        JnQryObj* qb = pB->pkGetQueryObject();
        if (!qa || !qb || qa->pkGetType() != qb->pkGetType()) return 0;
        // Two real objects are compared by address. If either side lacks one, type and full name
        // decide, so two query objects for the same inherited thing count as one.
        if (qa->pobjGetReal() && qb->pobjGetReal()) return qa->pobjGetReal() == qb->pobjGetReal();
        return RyStrCmpI(CompName(qa).c_str(), CompName(qb).c_str()) == 0;
    }
    // Sorts the mixed case so that A is the object and B the query object; the tests below need
    // just one direction, and the result does not depend on the order of the arguments.
    if (a == kJnEntryQueryObject && b == kJnEntryObject) std::swap(pA, pB);
    if (pA->iGetKind() != kJnEntryObject || pB->iGetKind() != kJnEntryQueryObject) return 0;
    JnObj* pObj = pA->pkGetObject();
    JnQryObj* pQry = pB->pkGetQueryObject();
    if (!pObj || !pQry) return 0;
    if (pQry->pobjGetReal() == pObj) return 1;
    // Without a match on the real object, the query object that the store itself gives for this
    // object also counts as the same.
    if (pA->pkGetStore() && pA->pkGetStore()->pkQueryReal(pObj) == pQry) return 1;
    // An object that is not stored can still match by type and full name. A stored one must have
    // matched by identity above.
    return !pObj->fIsStored() && pQry->pkGetType() == pObj->pkGetObjType() &&
           RyStrCmpI(CompName(pQry).c_str(), DisplayName(pObj, 0).c_str()) == 0;
}

int iJnCompareBrowserEntries(JnBrowserEntry* pA, JnBrowserEntry* pB)
{
    // Level 0 sorts by name first and uses the type only for equal names, whereas deeper levels
    // group by type first. At level 0 a field "Date" thus precedes an entity "Order" whatever
    // their types are called.
    const int fTop = pA->iIndent() == 0;
    JnObjType* ta = pA->pkGetObjType();
    JnObjType* tb = pB->pkGetObjType();
    if (!fTop && ta != tb) return CompareTypes(ta, tb);
    const int ra = Rank(pA->iGetKind()), rb = Rank(pB->iGetKind());
    if (ra != rb) return ra - rb;
    JnWinObjectBrowser* pBrowser = pA->pkGetBrowser();
    if (ra == 0 && pBrowser && pBrowser->fShowLibNames() && pBrowser->fPrefixLibName()) {
        JnObj* la = pA->pkGetRealObject();
        JnObj* lb = pB->pkGetRealObject();
        const int fa = la && la->fIsFromLibrary(), fb = lb && lb->fIsFromLibrary();
        // With library names in front, local objects come first: a library entry against a local
        // one gives 1 - 0 = 1 and goes after it.
        if (fa != fb) return fa - fb;
    }
    const int c = CompareTexts(pA->pszGetName(), pB->pszGetName());
    if (c) return c;
    if (fTop && ta != tb) return CompareTypes(ta, tb);
    JnObj* la = LibraryObject(pA);
    JnObj* lb = LibraryObject(pB);
    const int fa = la && la->fIsFromLibrary(), fb = lb && lb->fIsFromLibrary();
    // Reached only with equal texts, and here the library object goes first, the reverse of the
    // rule for prefixed names above.
    if (fa != fb) return fa ? -1 : 1;
    if (!fa || la->iGetGrpMdlId() == lb->iGetGrpMdlId() || !pk_APP || !pk_APP->pkLocalMdl) return 0;
    // The first model name is copied before the second is asked for, so the comparison does not
    // depend on how long GetModelName keeps its text.
    std::string strA = pk_APP->pkLocalMdl->GetModelName(la->iGetGrpMdlId());
    return RyStrCmpI(strA.c_str(), pk_APP->pkLocalMdl->GetModelName(lb->iGetGrpMdlId()));
}

void JnSortBrowserEntries(JnContainer<JnBoxEntry>& entries)
{
    // The comparison casts each pointer to a browser entry without a check, so the container must
    // hold nothing else.
    SortContainer(entries, [](void* a, void* b) {
        return iJnCompareBrowserEntries(static_cast<JnBrowserEntry*>(a), static_cast<JnBrowserEntry*>(b));
    });
}
