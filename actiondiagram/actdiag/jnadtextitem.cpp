// Display lines, their parts and texts, and the expression text of tokens.
#include "actiondiagram/actdiag/jnadtextitem.h"

#include "actiondiagram/parse/jnadtoken.h"

#include "platform/ryutil/rytext.h"

#include <string>

JnADTextPart::JnADTextPart() : m_pFont(AppFont), m_lColor(RgbBlack) {}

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

int JnADTextItem::fIsLastChildLine() const { return m_pParent && m_pParent->m_children.PeekTail() == this; }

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

RyString JnADExpressionText(JnContainer<JnADToken>& tokens, int iVariant)
{
    std::string str;
    int iPrevKind = 0;
    for (JnADToken* pToken : tokens) {
        const char* pszName = pToken->pszGetName(iVariant);
        if (!str.empty() && iPrevKind != AD_LPAREN && pToken->iGetKind() != AD_RPAREN) str += ' ';
        str += pszName ? pszName : "";
        iPrevKind = pToken->iGetKind();
        if (str.size() >= static_cast<size_t>(kADExpressionTextLen)) {
            str.resize(kADExpressionTextLen);
            break;
        }
    }
    return RyString(str);
}
