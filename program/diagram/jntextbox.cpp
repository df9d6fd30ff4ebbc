// Node text layout and the comment text macros.
#include "program/diagram/jntextbox.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"

#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydbcs.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"

#include <cctype>
#include <cstring>

namespace {
// The length of the character at p: 2 for a lead byte followed by its trail byte.
size_t CharLen(const char* p) { return RyIsLeadByte(p[0]) && p[1] ? 2 : 1; }
} // namespace

// Font and text colour stay selected in the device context until the destructor puts the old ones
// back. The context must therefore outlive this object, and boxes that share a context must be
// destroyed in reverse order of creation.
JnTextBox::JnTextBox(const char* pszText, const Rectangle& rect, RyDC* pDC, int fCentreVertically,
                     int fCentreHorizontally, Pen* pPen, const LOGFONT* pFont, int fPrinting)
    : m_pDC(pDC), m_fCentreV(fCentreVertically), m_fCentreH(fCentreHorizontally), m_fPrinting(fPrinting),
      m_box(rect.Left() + 2, rect.Top() + 2, rect.Right() - 2, rect.Bottom() - 2)
{
    m_iBoxWidth = m_box.Width();
    m_iBoxHeight = m_box.Height();
    if (m_pDC && pFont) {
        m_pFont = std::make_unique<Font>(*pFont);
        m_pOldFont = m_pDC->SelectObject(m_pFont.get());
        m_fFontSelected = 1;
    }
    if (m_pDC) {
        // The blank is measured after the font is selected, so both its width and the line height
        // belong to the font that will draw.
        const SIZE space = m_pDC->GetTextExtent(" ", 1);
        m_iSpaceWidth = static_cast<int>(space.cx);
        m_iLineHeight = static_cast<int>(space.cy);
    }
    // The first line exists before any NewLine, so the height starts at one line instead of zero.
    m_iTotalHeight = m_iLineHeight;
    m_strSource = pszText ? pszText : "";
    m_strResult.reserve(2 * m_strSource.size() + 2);
    m_iStartX = m_box.Left();
    m_iCurrentY = m_box.Top();
    if (m_pDC && pPen) {
        m_oldTextColor =
            m_pDC->SetTextColor(RGB(pPen->GetColor().Red(), pPen->GetColor().Green(), pPen->GetColor().Blue()));
        m_fColourSet = 1;
    }
    if (m_strSource.empty() || !m_pDC) return;
    Layout();
    DrawLines();
}

JnTextBox::~JnTextBox()
{
    // The old font goes back here, in the destructor's body, because m_pFont is destroyed after
    // the body and must not be selected at that moment.
    if (!m_pDC) return;
    if (m_fColourSet) m_pDC->SetTextColor(m_oldTextColor);
    if (m_fFontSelected) m_pDC->SelectObject(m_pOldFont);
}

int JnTextBox::iTextWidth(const char* pszText) const
{
    if (!m_pDC || !pszText || !*pszText) return 0;
    return static_cast<int>(m_pDC->GetTextExtent(pszText, static_cast<int>(std::strlen(pszText))).cx);
}

void JnTextBox::AppendRaw(const char* pszText)
{
    // An empty string counts as a word too; AppendChars depends on this to get its separating
    // blank measured.
    ++m_iWordsOnLine;
    m_strResult += pszText;
    // The line is measured again as a whole from m_lineStart, so the width includes the blanks and
    // whatever the font does between characters.
    m_iLineWidth = iTextWidth(m_strResult.substr(m_lineStart));
}

// The height is not checked here. A word with line feeds can push m_iTotalHeight past the box,
// which Layout tests after the call. For "a\nb" the result gains "a", a new line and "b"; for
// "\nb" the empty first part is skipped.
void JnTextBox::AppendWord(const char* pszWord)
{
    const char* pLf = std::strchr(pszWord, '\n');
    if (!pLf) {
        if (m_iWordsOnLine) m_strResult += ' ';
        AppendRaw(pszWord);
        return;
    }
    // Each line feed ends the line; the parts between them are words of their own.
    std::string strWord(pszWord);
    size_t start = 0;
    for (;;) {
        const size_t lf = strWord.find('\n', start);
        const std::string part = strWord.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!part.empty()) {
            if (m_iWordsOnLine) m_strResult += ' ';
            AppendRaw(part.c_str());
        }
        if (lf == std::string::npos) break;
        NewLine();
        start = lf + 1;
    }
}

void JnTextBox::NewLine()
{
    m_strResult += '\n';
    m_iTotalHeight += m_iLineHeight;
    m_iLineWidth = 0;
    m_iWordsOnLine = 0;
    // Taken after the line feed is appended, so the next measurement starts at the new line's
    // first character.
    m_lineStart = m_strResult.size();
}

// Puts the word whole on a fresh line if there is height for one and the word is narrower than the
// box. Otherwise AppendChars goes on filling the current line. With a box height of 50 and lines
// of 16, a second line fits (16 + 16 < 50), a third too (32 + 16 < 50), a fourth does not.
int JnTextBox::AppendWordOnNewLine(const char* pszWord)
{
    if (fFitsAnotherLine() && iTextWidth(pszWord) < m_iBoxWidth) {
        // A line without words takes the word itself.
        if (m_iWordsOnLine) NewLine();
        AppendWord(pszWord);
        return 1;
    }
    return AppendChars(pszWord);
}

int JnTextBox::AppendChars(const char* pszWord)
{
    // The empty word adds the separating blank when the line has words and brings m_iLineWidth up
    // to date before single characters are measured against it.
    AppendWord("");
    for (const char* p = pszWord; *p;) {
        const size_t n = CharLen(p);
        const std::string ch(p, n);
        p += n;
        if (ch == "\n") {
            if (!fFitsAnotherLine()) return 0;
            NewLine();
            continue;
        }
        const int iWidth = iTextWidth(ch);
        if (iWidth + m_iLineWidth >= m_iBoxWidth) {
            // The characters placed so far stay in the result; Layout sets its end mark right
            // behind them.
            if (!fFitsAnotherLine()) return 0;
            NewLine();
            // A character as wide as the box fits on no line, so the attempt ends even though this
            // line is empty.
            if (iWidth >= m_iBoxWidth) return 0;
        }
        AppendRaw(ch.c_str());
    }
    return 1;
}

void JnTextBox::Layout()
{
    // Line feeds become a blank and the line feed, carriage returns go; the copy grows.
    std::string strNormal;
    strNormal.reserve(m_strSource.size() * 2);
    for (size_t i = 0; i < m_strSource.size();) {
        const size_t n = CharLen(m_strSource.c_str() + i);
        // The blank ends the word before the line feed, so the line feed opens the next word:
        // "a\r\nb" becomes "a \nb" and splits into "a" and "\nb".
        if (n == 1 && m_strSource[i] == '\n')
            strNormal += " \n";
        else if (n == 1 && m_strSource[i] == '\r')
            ;
        else
            strNormal.append(m_strSource, i, n);
        i += n;
    }
    // Words are split at blanks, never at the trail byte of a double-byte character.
    std::vector<std::string> words;
    std::string strWord;
    for (size_t i = 0; i < strNormal.size();) {
        const size_t n = CharLen(strNormal.c_str() + i);
        if (n == 1 && strNormal[i] == ' ') {
            // Blanks in a row produce no empty words, so they shrink to the single blank that
            // AppendWord inserts.
            if (!strWord.empty()) words.push_back(std::move(strWord));
            strWord.clear();
        } else {
            strWord.append(strNormal, i, n);
        }
        i += n;
    }
    if (!strWord.empty()) words.push_back(std::move(strWord));
    for (const std::string& word : words) {
        // A leading line feed belongs to the line of the word that follows it.
        std::string strMeasured = word;
        if (const size_t lf = strMeasured.find('\n'); lf != std::string::npos) strMeasured.erase(lf);
        int fOk = 1;
        // The sum must stay below the box width. With a box of 100, a blank of 4 and a line of 60,
        // a word of 35 fits (99) and a word of 36 (100) goes to AppendWordOnNewLine.
        if (iTextWidth(strMeasured) + m_iLineWidth + m_iSpaceWidth < m_iBoxWidth) {
            AppendWord(word.c_str());
            if (m_iTotalHeight > m_iBoxHeight) fOk = 0;
        } else {
            fOk = AppendWordOnNewLine(word.c_str());
        }
        if (!fOk) {
            // AppendRaw sets the mark directly behind the text without a blank, and the remaining
            // words are dropped.
            AppendRaw("|");
            break;
        }
    }
    if (m_strResult.size() >= 2 && m_strResult.back() == ' ') m_strResult.pop_back();
}

void JnTextBox::DrawLines()
{
    // The lowest top at which a whole line still lies in the box, taken before centring moves
    // m_iCurrentY. Top 10, height 50 and lines of 16 give 44.
    const int iLowest = m_iCurrentY + m_iBoxHeight - m_iLineHeight;
    if (m_fCentreV) m_iCurrentY += (m_iBoxHeight - m_iTotalHeight) / 2;
    size_t start = 0;
    for (;;) {
        const size_t end = m_strResult.find('\n', start);
        const std::string line = m_strResult.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int x = m_iStartX;
        // Each line is centred by its own width, so the left edges differ from line to line.
        if (m_fCentreH) x += (m_iBoxWidth - iTextWidth(line)) / 2;
        if (m_iCurrentY > iLowest) break;
        m_drawn.push_back({x, m_iCurrentY, line});
        // DT_NOPREFIX keeps an ampersand in the text from being taken as an underline mark. The
        // rectangle reaches 3 past the box on the right.
        RECT rc{x, m_iCurrentY, m_box.Right() + 3, m_iCurrentY + m_iBoxHeight};
        const int iOldMode = m_pDC->SetBkMode(TRANSPARENT);
        m_pDC->DrawText(line.c_str(), static_cast<int>(line.size()), rc, DT_NOPREFIX | DT_SINGLELINE);
        m_pDC->SetBkMode(iOldMode);
        m_iCurrentY += m_iLineHeight;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

std::string ExpandTextMacros(JnDiagramNode* pNode, const char* pszText)
{
    std::string strOut;
    if (!pszText) return strOut;
    // Without a node there is no window, and "$G", "$M" and "$L" add nothing.
    JnWinDiagram* pWindow = pNode ? pNode->pkGetWindow() : nullptr;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const char* p = pszText;
    while (*p) {
        // Copying both bytes together keeps a trail byte equal to "$" from reaching the macro test
        // below.
        if (RyIsLeadByte(p[0]) && p[1]) {
            strOut.append(p, 2);
            p += 2;
            continue;
        }
        if (*p != '$') {
            strOut += *p++;
            continue;
        }
        ++p;
        if (!*p) break;
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (RyIsLeadByte(p[0]) && p[1]) {
            strOut.append(p, 2);
            p += 2;
            continue;
        }
        ++p;
        // The inserted text is not scanned again, so a model title that contains "$D" appears as
        // it is.
        switch (c) {
        case 'D': strOut += RyCTime().GetLongDate(); break;
        case 'T': strOut += RyCTime().GetTime(0); break;
        case 'U':
            if (pMdl) strOut += pMdl->UserName();
            break;
        case 'N':
            if (pMdl)
                if (const char* pszTitle = pMdl->GetModelName(pMdl->iGetGrpMdlId())) strOut += pszTitle;
            break;
        case 'G':
            if (pMdl && pWindow && pWindow->pkGetObject()) strOut += pWindow->pkGetObject()->pszGetName();
            break;
        case 'M':
            if (pWindow)
                if (JnDiagramType* pType = pWindow->pkGetDiagramType()) strOut += pType->pszGetName();
            break;
        case 'L':
            if (pWindow) {
                const int iLayer = pNode->iGetLayer();
                // The layer number is checked against the bounds of szLayerName before it is used
                // as an index.
                if (iLayer >= 0 && iLayer < JnWinDiagFrame::kLayers) strOut += pWindow->szLayerName[iLayer];
            }
            break;
        // p already stands behind the character, and p[-1] gives it in its own case: "$x" yields
        // "x", not the upper-case letter in c.
        default: strOut += (c == '$' ? '$' : p[-1]); break;
        }
    }
    return strOut;
}
