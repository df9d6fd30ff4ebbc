// The layout of a node's text in its box: words wrapped to the box width, a word too wide
// broken between characters (never inside a double-byte character), line feeds kept, "|"
// where the box height ends; the lines are drawn centred as asked. And the text macros of
// comment nodes ("$D", "$T", "$U", "$N", "$G", "$M", "$L", "$$").
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rygeom.h"

#include <memory>
#include <string>
#include <vector>

class JnDiagramNode;

class JnTextBox {
public:
    // Lays the text out in the rectangle shrunk by 2 on every side and draws it on the
    // device context with the font (when given) and the pen's colour (when given). A null
    // context measures and draws nothing.
    JnTextBox(const char* pszText, const Rectangle& rect, RyDC* pDC, int fCentreVertically, int fCentreHorizontally,
              Pen* pPen, const LOGFONT* pFont, int fPrinting);
    JnTextBox(const JnTextBox&) = delete;
    JnTextBox& operator=(const JnTextBox&) = delete;
    ~JnTextBox();

    int iTextWidth(const char* pszText) const;
    int iTextWidth(const std::string& str) const { return iTextWidth(str.c_str()); }
    void AppendRaw(const char* pszText);
    // A separating blank when the line has a word; a line feed in the word starts a line.
    void AppendWord(const char* pszWord);
    void NewLine();
    int AppendWordOnNewLine(const char* pszWord);
    // The word broken by characters; 0 when it does not fit.
    int AppendChars(const char* pszWord);

    // The wrapped text, lines separated by "\n".
    const std::string& rkGetResult() const { return m_strResult; }
    struct DrawnLine {
        int x;
        int y;
        std::string text;
    };
    const std::vector<DrawnLine>& rkGetDrawn() const { return m_drawn; }
    int iGetLineHeight() const { return m_iLineHeight; }

private:
    int fFitsAnotherLine() const { return m_iTotalHeight + m_iLineHeight < m_iBoxHeight; }
    void Layout();
    void DrawLines();

    RyDC* m_pDC;
    int m_fCentreV, m_fCentreH, m_fPrinting;
    Rectangle m_box;
    int m_iBoxWidth = 0, m_iBoxHeight = 0;
    int m_iStartX = 0, m_iCurrentY = 0;
    int m_iSpaceWidth = 0, m_iLineHeight = 0, m_iTotalHeight = 0;
    int m_iLineWidth = 0, m_iWordsOnLine = 0;
    std::string m_strSource;
    std::string m_strResult;
    size_t m_lineStart = 0;
    std::unique_ptr<Font> m_pFont;
    Font* m_pOldFont = nullptr;
    COLORREF m_oldTextColor = 0;
    int m_fFontSelected = 0, m_fColourSet = 0;
    std::vector<DrawnLine> m_drawn;
};

// The comment text with its macros replaced: "$" and the letter after it (in any case) by
// the date, the time, the model's user or title, the diagram object's name, the diagram
// type's name or the node's layer name; "$$" by "$"; "$" and any other character by that
// character; a final "$" vanishes. A "$" that is the trail byte of a double-byte character
// starts no macro.
std::string ExpandTextMacros(JnDiagramNode* pNode, const char* pszText);
