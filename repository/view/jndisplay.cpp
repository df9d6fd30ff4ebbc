// The display records of the semantics editors.
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jncompname.h"

#include "resources/ids/dependency.h"
#include "resources/ids/entity.h"
#include "resources/ids/view.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytext.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {
// Turns the rows of the semantics editors into text: single column texts on the display records,
// and whole lines of fixed-width, tab-separated columns built from them. A line function gathers
// its columns in local buffers or strings and hands them to pszSharedLine, which formats them into
// one text buffer, so the next line overwrites the one before. Column functions copy into the
// caller's buffer or, without one, return a string they share. The leading columns of entity and
// view attribute lines also depend on the row before, so such a line is right only for the row's
// present place in its list.
const char* pszColumn(const std::string& str, char* pszBuffer)
{
    static std::string s_strColumn;
    return pszJnNameResult(str, pszBuffer, s_strColumn);
}

// The verb name of a query triple as its stored triple names it.
std::string strVerbName(JnQryTrp* t)
{
    // A null triple, one without a stored base, or a base that is no triple gives an empty verb
    // name, so callers can join the result without testing it.
    JnObj* pBase = t ? t->pobjGetBaseReal() : nullptr;
    return pBase && pBase->fIsTriple() ? static_cast<JnTriple*>(pBase)->pszGetVerbName() : "";
}

// A line formatted into the application's shared text buffer.
char* pszSharedLine(const char* pszFormat, ...)
{
    static char s_szFallback[JnApplication::kWorkBufLen];
    // Without an application, or while it has no work buffer, a static buffer takes the line. The
    // length limit below is the same for both, and a longer line is cut there.
    char* pBuf = pk_APP && pk_APP->pWorkBuf ? pk_APP->pWorkBuf : s_szFallback;
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(pBuf, JnApplication::kWorkBufLen, pszFormat, args);
    va_end(args);
    return pBuf;
}

// The target name of the first unmarked effective triple of the verb; null when none.
const char* pszFirstUnmarkedTarget(JnQryTrp* pTriple, JnVerb* pVerb)
{
    // Null tells the callers to try their next triple, so it has to mean that no usable target was
    // found; a target with an empty name would end their search.
    if (!pTriple) return nullptr;
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* t : triples)
        if (!t->iGetFlag() && t->pkGetTarget()) return t->pkGetTarget()->pszGetName();
    return nullptr;
}

// The triple through which a relation's inherited triple came, with its source when that is
// another, in the names given; empty for a triple of its own.
std::string strInheritance(JnEntRel* pRel, std::string (*pfnName)(JnQryObj*))
{
    JnQryTrp* t = pRel ? pRel->pkGetRelationTriple() : nullptr;
    JnQryTrp* pVia = t && t->fIsVirtual() ? t->pkVia() : nullptr;
    if (!pVia) return "";
    std::string str;
    // The source is named only where it differs from the relation triple's own. The caller's
    // pfnName decides the kind of name: unique names for entity rows, composite names for join
    // rows.
    if (pVia->pkGetSource() != t->pkGetSource()) str = pfnName(pVia->pkGetSource()) + " ";
    return str + strVerbName(pVia) + " " + pfnName(pVia->pkGetTarget());
}

std::string strComposite(JnQryObj* p) { return p ? p->pszGetCompName(nullptr, 0, 1, 1) : ""; }

// The relationship, inheritance and class columns of a row under the one before it: blank but
// for a changed class when both show the same relation.
struct RowHead {
    char szRel[JnQryObj::kNameBufLen] = "";
    char szInh[JnQryObj::kNameBufLen] = "";
    char szTyp[JnQryObj::kNameBufLen] = "";

    RowHead(JnEntAtrDsp* pRow, JnEntAtrDsp* pPrev)
    {
        // Rows belong together when they point to the same relation object. The buffers start
        // empty, so returning here leaves the relationship and inheritance columns blank.
        if (pPrev && pPrev->pkGetRel() == pRow->pkGetRel()) {
            if (pPrev->eGetAtrTyp() != pRow->eGetAtrTyp()) pRow->pszGetAtrTypTxt(szTyp);
            return;
        }
        // 59 is the width of the relationship column in the line formats. Shortening the target
        // here keeps its end visible, where the format alone would cut the end off.
        pRow->pszGetRelTxt(szRel, 59);
        pRow->pszGetInhTxt(szInh);
        pRow->pszGetAtrTypTxt(szTyp);
    }
};

// The text's end behind "...", so that it is iKeep characters long with them.
std::string strTail(const std::string& str, int iKeep)
{
    // Fixed parts of a column can use up its whole width and make iKeep negative; the result is
    // then just the dots. Otherwise up to iKeep characters follow them: "Customer" with 4 gives
    // "...omer", 7 characters in all, so callers take 3 off the width first.
    if (iKeep < 0) iKeep = 0;
    return "..." + str.substr(str.size() > static_cast<size_t>(iKeep) ? str.size() - static_cast<size_t>(iKeep) : 0);
}
} // namespace

JnEntAtrDsp::JnEntAtrDsp(JnEntAtr* pAtr) : m_pRel(pAtr ? pAtr->pkGetRelation() : nullptr), m_pAtr(pAtr) {}

// The order of the tests decides the class. Sharing and redirection come first because such an
// attribute is usually a key as well and would otherwise show as a primary or foreign key; a key
// is foreign only under a refers-to relation.
Atr_Group JnEntAtrDsp::eGetAtrTyp() const
{
    if (!m_pAtr) return Atr_None;
    if (m_pAtr->pkGetSharedAttr()) return Atr_SharedKey;
    if (m_pAtr->pkGetRedirectionAttr()) return Atr_RedirectedKey;
    if (m_pAtr->pkGetVirtualDfn()) return Atr_Virtual;
    if (m_pAtr->fIsKey())
        return m_pRel && m_pRel->eGetRelationGroup() == Rel_RefersTo ? Atr_ForeignKey : Atr_PrimaryKey;
    return m_pAtr->fIsDerived() || m_pAtr->fIsAggregate() ? Atr_Calculated : Atr_Data;
}

const char* JnEntAtrDsp::pszGetAtrTypTxt(char* pszBuffer) const
{
    // Indexed by the Atr_Group value, so the texts must stay in the order of that enum. Atr_None
    // is 7, one past the end, and is caught before the lookup.
    static const int aiTexts[] = {kTxtAtrPrimaryKey, kTxtAtrForeignKey, kTxtAtrSharedKey, kTxtAtrRedirectedKey,
                                  kTxtAtrData,       kTxtAtrVirtual,    kTxtAtrCalculated};
    Atr_Group e = eGetAtrTyp();
    return pszColumn(e == Atr_None ? "" : RyResText(aiTexts[e]), pszBuffer);
}

const char* JnEntAtrDsp::pszGetAtrTxt(char* pszBuffer, int iWidth) const
{
    if (!m_pAtr) return pszColumn("", pszBuffer);
    // An attribute that shares or is redirected to another is shown under the name of that other
    // one; sharing goes before redirection, as in the class column.
    JnEntAtr* a = m_pAtr->pkGetSharedAttr()        ? m_pAtr->pkGetSharedAttr()
                  : m_pAtr->pkGetRedirectionAttr() ? m_pAtr->pkGetRedirectionAttr()
                                                   : m_pAtr;
    std::string strQ = a->pkGetFinalQlf() ? strJnUniqueName(a->pkGetFinalQlf()) + " | " : "";
    std::string strF = strJnUniqueName(a->pkGetFinalAttr());
    int iQ = static_cast<int>(strQ.size());
    // strQ already contains its " | ", and the 3 is for the dots. With width 59, a qualifier part
    // of 14 and a field of 50 characters, 67 exceeds 59, so the last 42 are kept: 14 + 3 + 42 =
    // 59.
    if (iWidth != -1 && iQ + 3 + static_cast<int>(strF.size()) > iWidth) strF = strTail(strF, iWidth - iQ - 3);
    return pszColumn(strQ + strF, pszBuffer);
}

const char* JnEntAtrDsp::pszGetRelTxt(char* pszBuffer, int iWidth) const
{
    JnQryTrp* t = m_pRel ? m_pRel->pkGetRelationTriple() : nullptr;
    if (!t) return pszColumn("", pszBuffer);
    std::string strV = strVerbName(t), strT = strJnUniqueName(t->pkGetTarget()), strRest;
    int iLen = static_cast<int>(strV.size() + strT.size()) + 1;
    if (JnQryTrp* q = m_pRel->pkGetRelQlfTriple()) {
        std::string strQV = strVerbName(q), strQT = strJnUniqueName(q->pkGetTarget());
        strRest = " " + strQV + " " + strQT;
        iLen += static_cast<int>(strQV.size() + strQT.size()) + 2;
    }
    // Only the target is shortened; verbs and qualifier stay whole. With width 59, a verb of 8 and
    // a target of 60 characters and no qualifier, iLen is 69 and 59 - 9 - 3 = 47 characters are
    // kept, which makes 8 + 1 + 3 + 47 = 59.
    if (iWidth != -1 && iLen > iWidth - 3) strT = strTail(strT, iWidth - (iLen - static_cast<int>(strT.size())) - 3);
    return pszColumn(strV + " " + strT + strRest, pszBuffer);
}

const char* JnEntAtrDsp::pszGetInhTxt(char* pszBuffer) const
{
    return pszColumn(strInheritance(m_pRel, strJnUniqueName), pszBuffer);
}

const char* JnEntAtrDsp::pszGetAtrRplTxt(char* pszBuffer) const
{
    if (!m_pAtr) return pszColumn("", pszBuffer);
    JnEntAtr* pShared = m_pAtr->pkGetSharedAttr();
    JnEntAtr* pCopied = m_pAtr->pkGetCopied();
    JnQryTrp* pDfn = m_pAtr->pkGetReplacementDfn();
    // A shared attribute counts as replacing something only when its final field or qualifier
    // differs from that of the one it shares. For the others, a definition equal to the copied
    // attribute's was made in the entity it was copied from and is not reported again here.
    if (pShared) {
        if (m_pAtr->pkGetFinalAttr() == pShared->pkGetFinalAttr() &&
            m_pAtr->pkGetFinalQlf() == pShared->pkGetFinalQlf())
            return pszColumn("", pszBuffer);
    } else if (!pDfn || (pCopied && pCopied->pkGetReplacementDfn() == pDfn)) {
        return pszColumn("", pszBuffer);
    }
    JnQryObj* pF = m_pAtr->pkGetBaseAttr();
    JnQryObj* pQ = m_pAtr->pkGetBaseQlf();
    JnQryObj* pReplaced = pDfn ? pDfn->pkGetSource() : nullptr;
    // A copied attribute may have been replaced before it came here, so its base field can lie
    // several replacements back. The source of the last definition names the field that this last
    // step replaced.
    if (!pShared && pCopied && pReplaced && pReplaced->fIsTriple()) {
        auto* pAttribute = static_cast<JnQryTrp*>(pReplaced);
        pF = pAttribute->pkGetTarget();
        pQ = pkJnQualifierTarget(pAttribute, pAttribute->pkGetVerb());
    }
    return pszColumn(strJnQualifiedUniqueName(pQ, pF), pszBuffer);
}

char* JnEntTmpDsp::pszGetTmpTxt(char* pszBuffer) const
{
    // Unlike the column texts there is no shared string to fall back on, so a null buffer gives
    // null. Clearing the buffer first leaves an empty text when there is no template.
    if (!pszBuffer) return nullptr;
    *pszBuffer = '\0';
    if (m_pTemplate) m_pTemplate->pszGetCompUniqueName(pszBuffer, 0, 0);
    return pszBuffer;
}

const char* JnEntTmpDsp::pszGetTypTxt() const
{
    JnObjType* pType = m_pTemplate ? m_pTemplate->pkGetType() : nullptr;
    return pType ? pType->pszGetSimpleName() : "";
}

int JnVwAtrDsp::fIsKey() const
{
    if (JnEntAtr* pAtr = m_pAtrDsp->pkGetAtr()) return m_pView->fIsKey(pAtr);
    // A row without an attribute stands for its whole relation. Only the two selected index groups
    // name their key relations one by one; under the rest it counts as a key.
    VwIdx_Group eIndex = eJnGetViewIndexGroup(m_pView->pkGetIndexed());
    if (eIndex == Idx_Selected || eIndex == Idx_SelectedReal)
        return m_pView->pkHasKeyRelTriple(m_pAtrDsp->pkGetRel()) != nullptr;
    return 1;
}

const char* JnVwAtrDsp::pszGetPrcTxt(char* pszBuffer) const
{
    if (!fIsKey()) return pszColumn("", pszBuffer);
    JnEntAtr* pAtr = m_pAtrDsp->pkGetAtr();
    JnQryTrp* pKey = pAtr ? m_pView->pkHasKeyTriple(pAtr) : nullptr;
    // A relation row has no attribute triple, so its precedence can come from the relation triple
    // alone.
    JnQryTrp* pKeyRel = pAtr ? m_pView->pkHasKeyRelTriple(pAtr) : m_pView->pkHasKeyRelTriple(m_pAtrDsp->pkGetRel());
    const char* psz = pszFirstUnmarkedTarget(pKey, pk_VERB_TrpPrecedenceNbr);
    if (!psz) psz = pszFirstUnmarkedTarget(pKeyRel, pk_VERB_TrpPrecedenceRelNbr);
    return pszColumn(psz ? psz : "", pszBuffer);
}

char* pszGetEntityAttributeText(JnEntAtrDsp* pRow, int)
{
    if (!pRow) return pszSharedLine("");
    RowHead head(pRow, pRow->pkPrev());
    char szAtr[JnQryObj::kNameBufLen], szRpl[JnQryObj::kNameBufLen];
    pRow->pszGetAtrTxt(szAtr, -1);
    pRow->pszGetAtrRplTxt(szRpl);
    // Padding and cutting to the same width fixes the column starts: four columns of 59, one of 14
    // and five tabs make the 255 of kJnEntityAttributeLineLen.
    return pszSharedLine("%-59.59s\t%-59.59s\t%-14.14s\t%-59.59s\t%-59.59s\t", head.szRel, head.szInh, head.szTyp,
                         szAtr, szRpl);
}

char* pszGetEntityTemplateText(JnEntTmpDsp* pRow, int)
{
    if (!pRow) return pszSharedLine("");
    JnEntTmpDsp* pPrev = pRow->pkPrev();
    JnQryObj* pTemplate = pRow->pkGetTemplate();
    bool fSameType =
        pPrev && pPrev->pkGetTemplate() && pTemplate && pPrev->pkGetTemplate()->pkGetType() == pTemplate->pkGetType();
    char szName[JnQryObj::kNameBufLen];
    std::string strReplacement = strJnUniqueName(pRow->pkGetReplacement());
    // 14 + 3 * 59 + 4 tabs make the 195 of kJnEntityTemplateLineLen.
    return pszSharedLine("%-14.14s\t%-59.59s\t%-59.59s\t%-59.59s\t", fSameType ? "" : pRow->pszGetTypTxt(),
                         pRow->pszGetTmpTxt(szName), strReplacement.c_str(), strReplacement.c_str());
}

const char* JnVwAtrDsp::pszGetCollTxt(char* pszBuffer) const
{
    if (!fIsKey()) return pszColumn("", pszBuffer);
    JnEntAtr* pAtr = m_pAtrDsp->pkGetAtr();
    JnEntRel* pRel = m_pAtrDsp->pkGetRel();
    JnQryTrp* pKey = pAtr ? m_pView->pkHasKeyTriple(pAtr) : nullptr;
    JnQryTrp* pKeyRel = pAtr ? m_pView->pkHasKeyRelTriple(pAtr) : m_pView->pkHasKeyRelTriple(pRel);
    int iDefault = kTxtSortAscending;
    JnQryTrp* pRelTriple = pRel ? pRel->pkGetRelationTriple() : nullptr;
    // The default direction follows the relation's seek value only under a primary index, and only
    // the first seek triple is looked at.
    if (pRelTriple && eJnGetViewIndexGroup(m_pView->pkGetIndexed()) == Idx_Primary) {
        JnContainer<JnQryTrp> seeks;
        pRelTriple->iQueryTriples(seeks, pk_VERB_TrpSeekSys, 0, 0);
        JnQryTrp* pSeek = seeks.PeekHead();
        if (pSeek && pSeek->pkGetTarget() &&
            RyStrCmpI(pSeek->pkGetTarget()->pszGetName(), RyResText(kTxtSeekPrevious)) == 0)
            iDefault = kTxtSortDescending;
    }
    // A collation stored on the attribute's or the relation's key triple goes before the default
    // worked out above.
    const char* psz = pszFirstUnmarkedTarget(pKey, pk_VERB_TrpCollatesSys);
    if (!psz) psz = pszFirstUnmarkedTarget(pKeyRel, pk_VERB_TrpCollatesRelSys);
    return pszColumn(psz ? psz : RyResText(iDefault), pszBuffer);
}

const char* JnVwJoinRelDsp::pszGetJoinTypeTxt(char* pszBuffer) const
{
    static const int aiTexts[] = {kTxtVwJoinLeft, kTxtVwJoinRight, kTxtVwJoinInner, kTxtVwJoinFull};
    VwJoinTyp_Group e = m_pJoinRel ? m_pJoinRel->eGetJoinType() : VwJoin_None;
    // The type is the table index, so the range test must come before the lookup; it also gives an
    // empty text for a row without a join relation.
    return pszColumn(e >= VwJoin_Left && e <= VwJoin_Full ? RyResText(aiTexts[e]) : "", pszBuffer);
}

char* pszJnGetViewAttributeText(JnVwAtrDsp* pRow, int)
{
    if (!pRow) return pszSharedLine("");
    JnEntAtrDsp* pEntRow = pRow->pkGetAtrDsp();
    JnVwAtrDsp* pPrev = pRow->pkPrev();
    RowHead head(pEntRow, pPrev ? pPrev->pkGetAtrDsp() : nullptr);
    char szAtr[JnQryObj::kNameBufLen], szPrc[JnQryObj::kNameBufLen], szColl[JnQryObj::kNameBufLen];
    pEntRow->pszGetAtrTxt(szAtr, -1);
    pRow->pszGetPrcTxt(szPrc);
    RyString strColl;
    JnEntVw::MapSystemStringToGUIString(RyString(pRow->pszGetCollTxt(szColl)), strColl);
    JnEntAtr* pAtr = pEntRow->pkGetAtr();
    JnEntVw* pView = pRow->pkGetView();
    // Both flags need an attribute. A relation row therefore shows 0 twice, even where its own
    // fIsKey answers 1 and fills the precedence and collation columns.
    int fIncluded = pAtr && pView->fIsAtr(pAtr) ? 1 : 0;
    int fKey = pAtr && pView->fIsKey(pAtr) ? 1 : 0;
    // The first four columns with their tabs take 59 + 1 + 59 + 1 + 14 + 1 + 59 + 1 = 195 bytes,
    // so the flags stand at 195 and 196, the precedence at 197 to 199, and the line ends after
    // 216.
    return pszSharedLine("%-59.59s\t%-59.59s\t%-14.14s\t%-59.59s\t%c%c%3.3s\t%-14.14s\t", head.szRel, head.szInh,
                         head.szTyp, szAtr, fIncluded, fKey, szPrc, static_cast<const char*>(strColl));
}

char* pszJnGetViewJoinRelationText(JnVwJoinRelDsp* pRow, int)
{
    // A missing row, join relation or relation passes down as null and ends in blank columns, so
    // the line keeps its full length.
    JnVwJoinRel* pJoinRel = pRow ? pRow->pkGetViewJoinRel() : nullptr;
    JnEntRel* pRel = pJoinRel ? pJoinRel->pkGetRelation() : nullptr;
    JnQryTrp* t = pRel ? pRel->pkGetRelationTriple() : nullptr;
    std::string strRel;
    if (t) {
        strRel = strComposite(t->pkGetSource()) + " " + strVerbName(t) + " " + strComposite(t->pkGetTarget());
        if (JnQryTrp* q = pRel->pkGetRelQlfTriple())
            strRel += " " + strVerbName(q) + " " + strComposite(q->pkGetTarget());
    }
    char szType[JnQryObj::kNameBufLen] = "";
    if (pRow) pRow->pszGetJoinTypeTxt(szType);
    std::string strSelection = strComposite(pJoinRel ? pJoinRel->pkGetSelection() : nullptr);
    // The inheritance text is a temporary that lives until the call returns, by which time it has
    // been copied into the line.
    return pszSharedLine("%-59.59s\t%-59.59s\t%-9.9s\t%-59.59s\t%-59.59s\t", strRel.c_str(),
                         strInheritance(pRel, strComposite).c_str(), szType, strSelection.c_str(),
                         strSelection.c_str());
}
