// The comparison functions and list-box texts shared by every list of the workbench.
#include "repository/utils/jnsort.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/rysubmodel.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnstoreinfo.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnobjlock.h"
#include "repository/view/jnent.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rystring.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {
// Orders objects, metamodel records, locks and update conflicts for sorted lists, and hands list
// boxes their texts. A comparison first tests its two pointers, then goes through its keys from
// the strongest to the weakest, so lock orders by holder or time fall back on the object's full
// name. Names of objects, types, aliases and users pass through iCompareNoCase, while
// configurations, conflicts and plain texts keep case-sensitive order. Full names are built into
// strings of their own, so that two of them can be held side by side.
const char kSource[] = "Src\\Utils\\Sort";

// Case-insensitive order with the letters folded to lower case, so that the punctuation
// between the two cases ("[", "_") sorts before letters.
int iCompareNoCase(const char* psz1, const char* psz2)
{
    // A null text counts as empty. Reading the bytes as unsigned keeps accented characters above
    // 127 from turning negative and sorting before the letters.
    const unsigned char* p1 = reinterpret_cast<const unsigned char*>(psz1 ? psz1 : "");
    const unsigned char* p2 = reinterpret_cast<const unsigned char*>(psz2 ? psz2 : "");
    for (;; ++p1, ++p2) {
        // With lower-case folding "_" (95) sorts before "a" (97); folded to upper case, "A" (65)
        // would come first. The difference itself is returned, so callers may rely on its sign
        // only.
        int d = RyCharLower(*p1) - RyCharLower(*p2);
        if (d != 0 || !*p1) return d;
    }
}

// The longest library prefix of a sort key: the model's name and "/".
constexpr size_t kLibPrefixLen = 256;

RyString FullName(JnObj* pObj)
{
    RyString str;
    if (pObj) pObj->DoName(str, 0, nullptr);
    return str;
}

// The display names of two records; each comes through one shared buffer.
int CompareNames(const JnBasicObject& a, const JnBasicObject& b)
{
    // The copy must be taken before the second call: both pointers would otherwise lead to the
    // same buffer, and different names would compare as equal.
    RyString strA(a.pszGetName());
    return iCompareNoCase(strA.c_str(), b.pszGetName());
}

int CompareLockedObjects(JnObjLock& a, JnObjLock& b)
{
    // The two temporary strings live until the whole return expression is done, so their c_str()
    // pointers stay valid during the comparison.
    return iCompareNoCase(FullName(a.pkGetObj()).c_str(), FullName(b.pkGetObj()).c_str());
}

int StartsWithPunct(const RyString& str)
{
    // The && reduces the result to 0 or 1, whatever non-zero value ispunct gives; AlphaSortObject
    // compares two of these results directly. The cast is needed because ispunct is undefined for
    // negative values.
    return !str.IsEmpty() && std::ispunct(static_cast<unsigned char>(str.c_str()[0]));
}
} // namespace

int AlphaSortObject(JnObj* p1, JnObj* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // An object without a type still gets a key, "ZZZ", and so takes part in the type order
    // instead of failing.
    const char* pszType1 = p1->pkGetObjType() ? p1->pkGetObjType()->IDName() : "ZZZ";
    const char* pszType2 = p2->pkGetObjType() ? p2->pkGetObjType()->IDName() : "ZZZ";
    if (int i = iCompareNoCase(pszType1, pszType2)) return i;
    RyString astrName[2] = {FullName(p1), FullName(p2)};
    RyString astrKey[2];
    JnObj* apObj[2] = {p1, p2};
    JnLocalMdl* pMdl = Mdl();
    for (int i = 0; i < 2; ++i) {
        if (pMdl && apObj[i]->fIsFromLibrary()) {
            // A library object named "ACCT" from a model named "CORE" gets the key "CORE/ACCT", so
            // objects of one library stay together within their type. The local object "ACCT"
            // keeps its bare name as key.
            std::string strPrefix = std::string(pMdl->GetModelName(apObj[i]->iGetGrpMdlId())) + "/";
            if (strPrefix.size() > kLibPrefixLen) strPrefix.resize(kLibPrefixLen);
            astrKey[i] = RyString(strPrefix);
        }
        astrKey[i] += astrName[i].c_str();
    }
    // Punctuation is tested on the name without its library prefix; tested on the key, "CORE/_TMP"
    // would count as starting with a letter. This test outranks the key, so "_TMP" follows "ZEBRA"
    // although "_" is the smaller character.
    int fPunct1 = StartsWithPunct(astrName[0]);
    int fPunct2 = StartsWithPunct(astrName[1]);
    if (fPunct1 != fPunct2) return fPunct1 ? 1 : -1;
    return iCompareNoCase(astrKey[0].c_str(), astrKey[1].c_str());
}

int AlphaSortObjShortName(JnObj* p1, JnObj* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return iCompareNoCase(p1->pszGetName(), p2->pszGetName());
}

int AlphaSortType(JnObjType* p1, JnObjType* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return CompareNames(*p1, *p2);
}

int AlphaSortSubElem(JnSubModelElement* p1, JnSubModelElement* p2)
{
    RY_ASSERT(p1 && p2 && p1->pobjGetObject() && p2->pobjGetObject(), return 0);
    // Surrogate 0 marks the element that goes to the top. Two such elements are not equal yet and
    // go on to the type and name comparison.
    int fAll1 = p1->pobjGetObject()->surGetSurrogate() == 0, fAll2 = p2->pobjGetObject()->surGetSurrogate() == 0;
    if (fAll1 != fAll2) return fAll1 ? -1 : 1;
    if (p1->pkGetType() != p2->pkGetType() && p1->pkGetType() && p2->pkGetType())
        return AlphaSortType(p1->pkGetType(), p2->pkGetType());
    return iCompareNoCase(FullName(p1->pobjGetObject()).c_str(), FullName(p2->pobjGetObject()).c_str());
}

int AlphaSortBasicObject(JnBasicObject* p1, JnBasicObject* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return CompareNames(*p1, *p2);
}

int AlphaSortAlias(JnVerbAlias* p1, JnVerbAlias* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return iCompareNoCase(p1->pszQualName(), p2->pszQualName());
}

int AlphaSortInvAlias(JnVerbAlias* p1, JnVerbAlias* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return iCompareNoCase(p1->pszInvQualName(), p2->pszInvQualName());
}

int AlphaSortUser(JnUser* p1, JnUser* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // The group "Sales" gets the key "[Sales]". As "[" is 91, it sorts before "adam" (97) but
    // after a name that begins with a digit (48 to 57).
    auto Key = [](JnUser& user) {
        RyString str(user.IsGroup() ? "[" : "");
        str += user.pszGetName();
        if (user.IsGroup()) str += "]";
        return str;
    };
    return iCompareNoCase(Key(*p1).c_str(), Key(*p2).c_str());
}

int SortLevel(JnLevel* p1, JnLevel* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    LONG l1 = p1->iGetSeqNo();
    LONG l2 = p2->iGetSeqNo();
    // Comparing instead of subtracting avoids overflow when the sequence numbers lie far apart.
    return l1 < l2 ? -1 : (l1 > l2 ? 1 : 0);
}

int AlphaSortConfig(ConfigInfo* p1, ConfigInfo* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // The bound keeps the comparison inside szName even if a name fills the array without a
    // terminator.
    return std::strncmp(p1->szName, p2->szName, ConfigInfo::kNameLen);
}

int ObjLockSortObj(JnObjLock* p1, JnObjLock* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return CompareLockedObjects(*p1, *p2);
}

int ObjLockSortUser(JnObjLock* p1, JnObjLock* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // Copying the first holder's name makes the result independent of whether both calls return
    // the same buffer.
    RyString strUser1(p1->pszGetUserName());
    if (int i = iCompareNoCase(strUser1.c_str(), p2->pszGetUserName())) return i;
    return CompareLockedObjects(*p1, *p2);
}

int ObjLockSortTime(JnObjLock* p1, JnObjLock* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // The signs are reversed to put the newest first: time 200 against 100 gives -1. Equal times
    // are settled by object name.
    if (p1->lGetTimePosted() != p2->lGetTimePosted()) return p1->lGetTimePosted() > p2->lGetTimePosted() ? -1 : 1;
    return CompareLockedObjects(*p1, *p2);
}

namespace {
// The names of two conflicts' objects in the form of the flags, compared byte by byte; an
// object that is missing counts as an empty name.
int CompareConflictNames(JnModConflict& c1, JnModConflict& c2, DWORD dwFlags)
{
    // Each name has its own zeroed buffer, so a conflict without an object leaves an empty string,
    // which sorts before every other name.
    char sz1[JnObj::kNameBufLen] = {};
    char sz2[JnObj::kNameBufLen] = {};
    if (JnObj* pObj = c1.pkGetObj()) pObj->pszName(sz1, dwFlags, nullptr);
    if (JnObj* pObj = c2.pkGetObj()) pObj->pszName(sz2, dwFlags, nullptr);
    return std::strcmp(sz1, sz2);
}
} // namespace

int TypeSortModConflict(JnModConflict* p1, JnModConflict* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // Both flags are reduced to true or false first, so two different non-zero values still count
    // as the same state.
    if ((p1->fIsLocalDeleted() != 0) != (p2->fIsLocalDeleted() != 0)) return p1->fIsLocalDeleted() ? -1 : 1;
    return CompareConflictNames(*p1, *p2, JN_NAME_LIB_MODEL | JN_NAME_TYPE);
}

int ScopeSortModConflict(JnModConflict* p1, JnModConflict* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return CompareConflictNames(*p1, *p2, 0);
}

int LongSortSingleValue(RyString* p1, RyString* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    int i = p1->Compare(p2->c_str());
    return i < 0 ? -1 : (i > 0 ? 1 : 0);
}

int ScopeDepthSortObject(JnObj* p1, JnObj* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // An unscoped object has depth 0; one whose scope reports a depth of 2 has depth 3.
    auto Depth = [](JnObj* p) { return p->pobjGetScope() ? p->pobjGetScope()->ScopeDepth() + 1 : 0; };
    return Depth(p1) - Depth(p2);
}

int VerbSeqSortTriple(JnTriple* p1, JnTriple* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    LONG l1 = p1->pkGetVerb() ? p1->pkGetVerb()->iGetSeqNo() : 0;
    LONG l2 = p2->pkGetVerb() ? p2->pkGetVerb()->iGetSeqNo() : 0;
    return l1 < l2 ? 1 : 0;
}

// The untyped pointers must really be JnEntAtr objects, because the casts check nothing.
int iJnSortEntAtrsByRelRank(void* p1, void* p2)
{
    auto* a = static_cast<JnEntAtr*>(p1);
    auto* b = static_cast<JnEntAtr*>(p2);
    RY_ASSERT(a && b, return 0);
    // Both chains of copied attributes are followed in step until a level differs. If either chain
    // ends first, nothing has told the two apart and the result is 0.
    for (; a && b; a = a->pkGetCopied(), b = b->pkGetCopied()) {
        JnEntRel* pRelA = a->pkGetRelation();
        JnEntRel* pRelB = b->pkGetRelation();
        if (pRelA != pRelB) {
            // An attribute of no relation (a free-standing one) comes after those of relations.
            if (!pRelA || !pRelB) return pRelA ? -1 : 1;
            return iJnSortEntRelsByRank(pRelA, pRelB);
        }
        if (a->fIsReal() != b->fIsReal()) return a->fIsReal() ? -1 : 1;
        // Equal relations and equal realness leave two virtual attributes here, so the definitions
        // decide and the chain is not followed further.
        if (!a->fIsReal()) return iJnSortQueryTriplesByRank(a->pkGetVirtualDfn(), b->pkGetVirtualDfn());
    }
    return 0;
}

const char* VerbAliasName(JnVerbAlias* pAlias, int)
{
    RY_ASSERT(pAlias, return "");
    return pAlias->pszQualName();
}

const char* VerbInverseName(JnVerbAlias* pAlias, int)
{
    RY_ASSERT(pAlias, return "");
    return pAlias->pszInvQualName();
}

const char* ObjTypeName(JnObjType* pType, int)
{
    RY_ASSERT(pType, return "");
    return pType->pszGetName();
}

const char* VerbGroupName(JnVerbGroup* pGroup, int)
{
    RY_ASSERT(pGroup, return "");
    return pGroup->pszGetName();
}
