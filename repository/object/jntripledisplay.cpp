// The model editor's display lines of a triple, one per direction.
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"

#include "platform/ryutil/rytext.h"

#include <string>

namespace {
// Builds the text of one triple as four tab-separated columns: a string of sixteen flag
// characters, the first end, the verb and the last end. Forward and reverse lines share one
// builder, which swaps the ends and takes the alias's inverse name for reverse. A leading tie
// character marks a column that repeats the line before. The scope passed in is read and then
// moved to this triple, so a run of lines has to be built in display order with the same scope
// object.
constexpr int kFlagCount = 16;
constexpr char kTie = '\1';

// The name of an end in a column: a triple's qualified name, else the name with its
// library, relative to the scope when one is given.
std::string EndText(JnObj* pEnd, JnTripleScope* pScope)
{
    if (!pEnd) return std::string();
    if (pEnd->fIsTriple()) return static_cast<JnTriple*>(pEnd)->pszQualName();
    const char* psz = pEnd->pszName(nullptr, JN_NAME_LIB_MODEL, pScope);
    return psz ? psz : "";
}

char YesNo(bool f) { return f ? 'Y' : 'N'; }

bool fHasScope(JnObj* p) { return p && p->pobjGetScope(); }

bool fIsConstantEnd(JnObj* p) { return p && p->pkGetObjType() && p->pkGetObjType()->fIsConstant(); }
} // namespace

char* JnTriple::pszDisplayTriple(int iMode, JnTripleScope* pScope, JnTriple* pPrev, int iLevel, int iPrevLevel)
{
    return pszDisplayLine(false, iMode, pScope, pPrev, iLevel, iPrevLevel);
}

char* JnTriple::pszRevDisplayTriple(int iMode, JnTripleScope* pScope, JnTriple* pPrev, int iLevel, int iPrevLevel)
{
    return pszDisplayLine(true, iMode, pScope, pPrev, iLevel, iPrevLevel);
}

char* JnTriple::pszDisplayLine(bool fReverse, int iMode, JnTripleScope* pScope, JnTriple* pPrev, int iLevel,
                               int iPrevLevel)
{
    JnObj* pSource = pobjGetSource();
    JnObj* pTarget = pobjGetTarget();
    JnObj* pFirst = fReverse ? pTarget : pSource;
    JnObj* pLast = fReverse ? pSource : pTarget;
    auto MoveScope = [&] {
        if (!pScope || !pSource || pSource->fIsTriple()) return;
        pScope->SetScope(pFirst);
        pScope->SetScope(this);
    };
    // A negative mode builds no text: it only moves the scope, so that later lines find it where a
    // displayed line would have left it.
    if (iMode < 0) {
        MoveScope();
        return nullptr;
    }

    std::string strFlags(kFlagCount, 'N');
    std::string strFirstTie;
    if (pPrev) {
        if (fReverse) {
            JnObj* pPrevTarget = pPrev->pobjGetTarget();
            if (pPrevTarget == pTarget || pTarget == pPrev) strFirstTie += kTie;
            // Also tied when the previous target is itself a triple pointing here: with P
            // targeting triple T and T targeting X, a line for a triple targeting X gets its tie.
            if (pPrevTarget && pPrevTarget->fIsTriple() &&
                static_cast<JnTriple*>(pPrevTarget)->pobjGetTarget() == pTarget)
                strFirstTie += kTie;
        } else if (pPrev->GetRootSourceObj() == GetRootSourceObj() || pSource == pPrev) {
            strFirstTie += kTie;
        }
    }
    std::string strFirst = EndText(pFirst, iLevel ? pScope : nullptr);
    // The first end is named before the scope moves, against the scope the previous line left; the
    // last end, below, is named against this triple's own.
    MoveScope();

    strFlags[1] = YesNo(fAtCurrentLevel());
    strFlags[2] = YesNo(fHasScope(pFirst));
    strFlags[3] = YesNo(fHasScope(pLast));
    strFlags[4] = YesNo(pkGetVerb() && pkGetVerb()->Owning());
    strFlags[5] = YesNo(fIsStopTriple());
    strFlags[6] = static_cast<char>('0' + iLevel);
    if (fIsContriple()) strFlags[7] = static_cast<char>('0' + (GetContinDepth() > 9 ? 9 : GetContinDepth()));
    strFlags[8] = YesNo(iLevel > iPrevLevel);
    strFlags[9] = YesNo(iLevel < iPrevLevel);
    strFlags[10] = YesNo(fIsConstantEnd(pFirst));
    strFlags[11] = YesNo(fIsConstantEnd(pLast));

    std::string strRestTie;
    // A non-empty first tie implies that pPrev is set. Coming back from level 2 to level 1 sets
    // flag 9 to Y, so the verb and last end are then shown untied.
    if (strFlags[9] != 'Y' && !strFirstTie.empty() && pPrev->pkGetVerb() == pkGetVerb()) strRestTie += kTie;

    std::string strLast;
    if (fIsStopTriple()) {
        JnLevel* pLevel = GetLevel(surGetLevelSur());
        if (pLevel) strLast = pLevel->pszGetName();
    } else {
        strLast = EndText(pLast, pScope);
    }
    std::string strVerb;
    if (JnVerbAlias* pAlias = pkGetVerbAlias()) strVerb = fReverse ? pAlias->pszInverseName() : pAlias->pszGetName();

    std::string strLine =
        strFlags + '\t' + strFirstTie + strFirst + '\t' + strRestTie + strVerb + '\t' + strRestTie + strLast;
    return DupStr(strLine.c_str());
}
