// The character-driven parser base.
#include "platform/ryutil/ryfsparser.h"

void RyFiniteStateParser::SetInput(const char* pszInput)
{
    m_strInput = pszInput;
    m_iPos = 0;
    m_iTokenStart = -1;
}

int RyFiniteStateParser::Parse()
{
    int iState = -1;
    m_iTokenStart = -1;
    for (m_iPos = 0; m_iPos < m_strInput.GetLength(); ++m_iPos) iState = HandleChar(m_strInput.c_str()[m_iPos], iState);
    m_iPos = m_strInput.GetLength();
    return HandleChar('\0', iState);
}

void RyFiniteStateParser::EndToken()
{
    if (m_iTokenStart < 0) return;
    RyString strToken = m_strInput.Mid(m_iTokenStart, m_iPos - m_iTokenStart);
    m_iTokenStart = -1;
    FlushToken(strToken);
}
