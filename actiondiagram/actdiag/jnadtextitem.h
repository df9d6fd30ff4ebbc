// The display lines of the diagram editor: a statement's opening line of coloured text
// parts, the closing line of a compound statement, the tree of lines under their parents,
// the editor's list of lines, and the editor's expression text of a statement's tokens.
#pragma once

#include "winbase/utils/stock.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class Font;
class JnADBlock;
class JnADToken;

// What a part is: its class decides which text getter takes it.
enum JnADPartClass : int { AD_PART_KEYWORD = 1, AD_PART_STATEMENT = 2, AD_PART_ANNOTATION = 3 };
// How a part is drawn; the change date styles are left out of the statement part text.
enum JnADPartStyle : int {
    AD_STYLE_KEYWORD = 0,
    AD_STYLE_STATEMENT = 1,
    AD_STYLE_NARRATIVE = 2,
    AD_STYLE_COMMENT = 3,
    AD_STYLE_DATE = 4,
    AD_STYLE_HIGHLIGHTED_DATE = 5,
};

// One coloured text of a line.
class JnADTextPart {
public:
    JnADTextPart();

    Font* pkGetFont() const { return m_pFont; }
    COLORREF lGetColor() const { return m_lColor; }
    // The element kind whose configured colour the part takes.
    ElementType eGetElement() const { return m_eElement; }
    void SetElement(ElementType eElement);
    RyString& rstrText() { return m_strText; }
    const char* pszGetText() const { return m_strText; }
    // 0: drawn, but left out of the line's texts.
    int& rfInText() { return m_fInText; }
    int& riClass() { return m_iClass; }
    int& riStyle() { return m_iStyle; }
    int iGetClass() const { return m_iClass; }
    int iGetStyle() const { return m_iStyle; }
    int fIsChangeDate() const { return m_iStyle == AD_STYLE_DATE || m_iStyle == AD_STYLE_HIGHLIGHTED_DATE; }

private:
    Font* m_pFont;
    COLORREF m_lColor;
    ElementType m_eElement = ET_AD_KEYWORD;
    RyString m_strText;
    int m_fInText = 1;
    int m_iClass = AD_PART_STATEMENT;
    int m_iStyle = AD_STYLE_KEYWORD;
};

// A display line: the opening line of a statement, or the closing line of a compound one.
class JnADTextItem {
public:
    JnADTextItem(JnADTextItem* pParent, JnADBlock* pBlock, int iDepth, int fClosing);
    JnADTextItem(const JnADTextItem&) = delete;
    JnADTextItem& operator=(const JnADTextItem&) = delete;

    JnADTextItem* pkGetParent() const { return m_pParent; }
    JnADBlock* pkGetBlock() const { return m_pBlock; }
    int iGetDepth() const { return m_iDepth; }
    int fIsClosing() const { return m_fClosing; }
    // The parts in drawing order; the line owns them. A null part is not added.
    const std::vector<std::unique_ptr<JnADTextPart>>& rkGetParts() const { return m_parts; }
    void AddPart(std::unique_ptr<JnADTextPart> pPart);
    JnADTextPart* pkGetLastPart() const { return m_parts.empty() ? nullptr : m_parts.back().get(); }
    // The child lines in order; the editor's list owns them.
    const JnContainer<JnADTextItem>& rkGetChildLines() const { return m_children; }
    void AddChildLine(JnADTextItem* pLine) { m_children.AddToTail(pLine); }
    int fIsLastChildLine() const;

    // The texts of the parts with the in-text flag set, each getter filling the buffer of
    // iSize bytes afresh: the keyword parts, the annotation parts, the statement text parts
    // without change dates.
    char* GetKeywordText(char* pszBuffer, int iSize) const;
    char* GetAnnotationText(char* pszBuffer, int iSize) const;
    char* GetStatementPartText(char* pszBuffer, int iSize) const;
    // Every part (change dates only with fAll) followed by one blank, tabs and line ends
    // as blanks, at most iSize - 1 characters.
    char* GetFlatText(char* pszBuffer, int iSize, int fAll) const;

private:
    char* GetClassText(char* pszBuffer, int iSize, int iClass, int fDates) const;

    JnADTextItem* m_pParent;
    JnADBlock* m_pBlock;
    int m_iDepth;
    int m_fClosing;
    std::vector<std::unique_ptr<JnADTextPart>> m_parts;
    JnContainer<JnADTextItem> m_children;
};

// The editor's lines in display order; it owns them.
class JnADTextItemList {
public:
    void AddToTail(JnADTextItem* pLine) { m_lines.emplace_back(pLine); }
    int iGetLength() const { return static_cast<int>(m_lines.size()); }
    JnADTextItem* pkGet(int i) const { return m_lines[static_cast<size_t>(i)].get(); }
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::unique_ptr<JnADTextItem>> m_lines;
};

// The longest expression text of a statement, as the editor's text buffer holds it.
constexpr int kADExpressionTextLen = 32753;

// The expression text of tokens (pszTokensToText), at most kADExpressionTextLen characters.
RyString JnADExpressionText(JnContainer<JnADToken>& tokens, int iVariant);
// The statement text of tokens into the buffer (kADExpressionTextLen + 1 characters) in the
// naming mode: a blank after each token but a dot and "(", none before a dot, a comma or ")",
// a name after a dot that its owner before the dot scopes written without its owner's part.
char* pszTokensToText(int iMode, char* pszBuffer, JnContainer<JnADToken>& tokens);
