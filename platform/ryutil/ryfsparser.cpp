// The character-driven parser base.
#include "platform/ryutil/ryfsparser.h"

// Feeds the input to the derived HandleChar one character at a time and cuts out a token's text
// when EndToken closes it. Until then a token is a start position and a list of skipped positions.
void RyFiniteStateParser::SetInput(const char* pszInput)
{
    m_strInput = pszInput;
    m_iPos = 0;
    m_iTokenStart = -1;
    m_skipped.clear();
}

int RyFiniteStateParser::Parse()
{
    int iState = -1;
    m_iTokenStart = -1;
    m_skipped.clear();
    for (m_iPos = 0; m_iPos < m_strInput.GetLength(); ++m_iPos) iState = HandleChar(m_strInput.c_str()[m_iPos], iState);
    // At the closing '\0' the position equals the length, so an EndToken there still takes in the
    // last character.
    m_iPos = m_strInput.GetLength();
    return HandleChar('\0', iState);
}

void RyFiniteStateParser::EndToken()
{
    if (m_iTokenStart < 0) return;
    RyString strToken;
    const char* psz = m_strInput.c_str();
    size_t iSkip = 0;
    for (int i = m_iTokenStart; i < m_iPos; ++i) {
        if (iSkip < m_skipped.size() && m_skipped[iSkip] == i) {
            ++iSkip;
            continue;
        }
        strToken += psz[i];
    }
    m_iTokenStart = -1;
    m_skipped.clear();
    FlushToken(strToken);
}

void RyFiniteStateParser::SkipThisCharacter()
{
    if (m_iTokenStart < 0 || m_iPos >= m_strInput.GetLength()) return;
    // A second call at the same position adds nothing; EndToken's single walk needs the positions
    // ascending.
    if (m_skipped.empty() || m_skipped.back() < m_iPos) m_skipped.push_back(m_iPos);
}
