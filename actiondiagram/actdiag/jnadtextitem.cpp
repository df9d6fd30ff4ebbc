// Display lines, their parts and texts, and the expression text of tokens.
#include "actiondiagram/actdiag/jnadtextitem.h"

#include "actiondiagram/parse/jnadtoken.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include "platform/ryutil/rytext.h"

#include <cstring>
#include <string>
#include <vector>

// Gives display lines their coloured parts, reads text back out of those parts, and turns a
// statement's tokens into expression text. The class getters share one filter that takes parts by
// class, skips those flagged as not in the text, and can leave out change dates. They fill the
// caller's buffer and return it. Token text is built separately from the lines, in a string that
// is cut to a fixed length before it is copied out.
JnADTextPart::JnADTextPart() : m_pFont(AppFont), m_lColor(RgbBlack) {}

// Sets the kind and its configured colour together; until this is called a part is drawn in black.
void JnADTextPart::SetElement(ElementType eElement)
{
    m_eElement = eElement;
    m_lColor = lGetConfigColor(eElement);
}

JnADTextItem::JnADTextItem(JnADTextItem* pParent, JnADBlock* pBlock, int iDepth, int fClosing)
    : m_pParent(pParent), m_pBlock(pBlock), m_iDepth(iDepth), m_fClosing(fClosing)
{
}

void JnADTextItem::AddPart(std::unique_ptr<JnADTextPart> pPart)
{
    if (pPart) m_parts.push_back(std::move(pPart));
}

// The constructor does not enter a line under its parent, so this is 0 until AddChildLine has been
// called, and also for a line without a parent.
int JnADTextItem::fIsLastChildLine() const { return m_pParent && m_pParent->m_children.PeekTail() == this; }

// The buffer is emptied first, so a line with no matching part gives an empty text.
char* JnADTextItem::GetClassText(char* pszBuffer, int iSize, int iClass, int fDates) const
{
    if (!pszBuffer || iSize <= 0) return pszBuffer;
    pszBuffer[0] = 0;
    for (const auto& pPart : m_parts)
        if (pPart->rfInText() && pPart->iGetClass() == iClass && (fDates || !pPart->fIsChangeDate()))
            fJnSafeCat(pszBuffer, pPart->pszGetText(), iSize);
    return pszBuffer;
}

char* JnADTextItem::GetKeywordText(char* pszBuffer, int iSize) const
{
    return GetClassText(pszBuffer, iSize, AD_PART_KEYWORD, 1);
}

char* JnADTextItem::GetAnnotationText(char* pszBuffer, int iSize) const
{
    return GetClassText(pszBuffer, iSize, AD_PART_ANNOTATION, 1);
}

char* JnADTextItem::GetStatementPartText(char* pszBuffer, int iSize) const
{
    return GetClassText(pszBuffer, iSize, AD_PART_STATEMENT, 0);
}

char* JnADTextItem::GetFlatText(char* pszBuffer, int iSize, int fAll) const
{
    if (!pszBuffer || iSize <= 0) return pszBuffer;
    int n = 0;
    // Keeps one byte for the terminator and silently drops what does not fit. Parts "If" and "x"
    // give "If x ", with the last blank kept.
    auto fnPut = [&](char c) {
        if (n < iSize - 1) pszBuffer[n++] = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    };
    for (const auto& pPart : m_parts) {
        if (!pPart->rfInText() || (pPart->fIsChangeDate() && !fAll)) continue;
        for (const char* p = pPart->pszGetText(); *p; ++p) fnPut(*p);
        fnPut(' ');
    }
    pszBuffer[n] = 0;
    return pszBuffer;
}

char* pszTokensToText(int iMode, char* pszBuffer, JnContainer<JnADToken>& tokens)
{
    std::string str;
    int iPrevKind = 0;
    JnObj* pBeforeDot = nullptr;
    JnObj* pPrevObject = nullptr;
    for (JnADToken* pToken : tokens) {
        const int iKind = pToken->iGetKind();
        // A dot or comma follows its operand without the blank written after it.
        if ((iKind == AD_DOT || iKind == AD_SUBSCRIPT) && !str.empty() && str.back() == ' ') str.pop_back();
        // A blank separates two names, but none after "(" and none before ")".
        if (iKind == AD_RPAREN && !str.empty() && str.back() == ' ') str.pop_back();
        const char* pszName = pToken->pszGetName(iMode);
        std::string strName = pszName ? pszName : "";
        JnObj* pObject = pToken->pobjGetObject();
        if (iPrevKind == AD_DOT && pBeforeDot && pObject) {
            JnObj* pScope = pObject->pobjGetScope();
            // The owner counts as known when the object before the dot scopes this one, or when
            // both are attributes under the same scope.
            const int fScoped = pScope == pBeforeDot || (pScope && pObject->pkGetObjType() == pk_TYPE_Attribute &&
                                                         pBeforeDot->pkGetObjType() == pk_TYPE_Attribute &&
                                                         pBeforeDot->pobjGetScope() == pScope);
            // The last dot is used, so an owner of several parts goes as a whole. "A.B" becomes
            // "B"; in "<A.B>" the dot is at 2, two characters go from position 1, and "<B>" is
            // left.
            const size_t iDot = strName.rfind('.');
            // The owner's part goes, the name's opening bracket stays.
            if (fScoped && iDot != std::string::npos)
                strName.erase(strName[0] == '<' ? 1 : 0, iDot + (strName[0] == '<' ? 0 : 1));
        }
        str += strName;
        if (iKind != AD_DOT && iKind != AD_LPAREN) str += ' ';
        // Must come before pPrevObject is overwritten with the dot's own object. In a chain of
        // names each dot thus remembers the operand just before it.
        if (iKind == AD_DOT) pBeforeDot = pPrevObject;
        pPrevObject = pObject;
        iPrevKind = iKind;
        // Cutting here keeps the copy below, terminator included, within kADExpressionTextLen + 1
        // bytes; later tokens are left out.
        if (str.size() >= static_cast<size_t>(kADExpressionTextLen)) {
            str.resize(kADExpressionTextLen);
            break;
        }
    }
    while (!str.empty() && str.back() == ' ') str.pop_back();
    std::memcpy(pszBuffer, str.c_str(), str.size() + 1);
    return pszBuffer;
}

RyString JnADExpressionText(JnContainer<JnADToken>& tokens, int iVariant)
{
    std::vector<char> buffer(static_cast<size_t>(kADExpressionTextLen) + 1, '\0');
    return RyString(pszTokensToText(iVariant, buffer.data(), tokens));
}
