// The statement table of the action diagram language, reached through myTABLE. Here it
// holds its token list only (each token's number and spellings) and answers the questions
// of tokens: a token kind's first text, and the system type of a name. The table files
// fill it when the language is loaded from them.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <vector>

class JnObj;

// A token of the statement table: its name, number and value texts, newest first.
class JnADTabToken {
public:
    JnADTabToken(const char* pszName, int32_t iNumber) : m_strName(pszName), m_iNumber(iNumber) {}
    const char* pszGetName() const { return m_strName; }
    int32_t iGetNumber() const { return m_iNumber; }
    // A value line read later comes first.
    void AddValue(const char* pszText) { m_values.insert(m_values.begin(), RyString(pszText)); }
    const std::vector<RyString>& rkGetValues() const { return m_values; }

private:
    RyString m_strName;
    int32_t m_iNumber;
    std::vector<RyString> m_values;
};

class JnADTable {
public:
    JnADTable() = default;
    JnADTable(const JnADTable&) = delete;
    JnADTable& operator=(const JnADTable&) = delete;
    ~JnADTable();

    // A token read later comes first; the table owns it.
    JnADTabToken* AddToken(JnADTabToken* pToken);
    // The first token record.
    JnADTabToken* pkGetDToken() const { return m_tokens.PeekHead(); }
    // The first value text of the newest token with that number; empty when none.
    const char* pszGetTokenValues(int iNumber) const;
    // The System object of the name in the open local model's group model; null and
    // S-INT-1189 when there is none.
    static JnObj* pkFindTableSystem(const char* pszName);

private:
    JnContainer<JnADTabToken> m_tokens;
};

// The current statement table; null until one is made.
extern JnADTable* myTABLE;
