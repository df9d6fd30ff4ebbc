// A character-driven parser: the derived class sees each character with the current state
// and answers the next; tokens are marked by position and handed to FlushToken.
#pragma once

#include "platform/ryutil/rystring.h"

#include <vector>

class RyFiniteStateParser {
public:
    virtual ~RyFiniteStateParser() = default;

    // The text to parse, copied; the position goes back to its start and no token is open.
    void SetInput(const char* pszInput);
    // Calls HandleChar for each character and once more with '\0' at the end, the state
    // starting at -1 and then whatever HandleChar answered. Answers the last state.
    int Parse();

protected:
    virtual int HandleChar(char c, int iState) = 0;
    // Receives the text of a token that EndToken closed.
    virtual void FlushToken(const RyString& strToken) = 0;

    // The token begins at the current character.
    void StartToken()
    {
        m_iTokenStart = m_iPos;
        m_skipped.clear();
    }
    // The token ends before the current character and goes to FlushToken; nothing when none
    // is open.
    void EndToken();
    // Drops the open token.
    void ResetToken()
    {
        m_iTokenStart = -1;
        m_skipped.clear();
    }
    // Leaves the current character out of the open token (an escape or a quote).
    void SkipThisCharacter();
    bool HasToken() const { return m_iTokenStart >= 0; }
    int iGetPos() const { return m_iPos; }
    const RyString& GetInput() const { return m_strInput; }

private:
    RyString m_strInput;
    int m_iPos = 0;
    int m_iTokenStart = -1;
    // Positions inside the open token that it leaves out, ascending.
    std::vector<int> m_skipped;
};
