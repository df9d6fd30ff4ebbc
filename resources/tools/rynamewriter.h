// What the writers of id names share: a table's name in words as one name, each id and each
// name standing once, and the header rewritten only when its text changes.
#pragma once

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

// "Release^Lock" -> "ReleaseLock" for the separator '^' ('-' separates too); "" when a
// character cannot stand in a name.
inline std::string RyNameWords(const std::string& strText, char cSeparator)
{
    std::string strWords;
    bool fStart = true;
    for (char c : strText) {
        if (c == cSeparator || c == '-') {
            fStart = true;
            continue;
        }
        if (!std::isalnum(static_cast<unsigned char>(c))) return "";
        strWords += fStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        fStart = false;
    }
    return strWords;
}

// The ids and names given so far.
class RyNameTable {
public:
    // "" when the id and the name are new, else why they are refused.
    std::string Add(int32_t lId, const std::string& strName)
    {
        if (m_byId.count(lId)) return "the id " + std::to_string(lId) + " is given twice";
        if (!m_names.insert(strName).second) return strName + " names two ids";
        m_byId[lId] = strName;
        return "";
    }
    bool fEmpty() const { return m_byId.empty(); }

private:
    std::map<int32_t, std::string> m_byId;
    std::set<std::string> m_names;
};

// Writes the header unless it already holds the text, so that its users are not rebuilt; 0
// when written or unchanged.
inline int RyWriteHeaderIfChanged(const char* pszPath, const std::string& strText)
{
    std::ifstream old(pszPath, std::ios::binary);
    std::ostringstream oldText;
    oldText << old.rdbuf();
    if (old && oldText.str() == strText) return 0;
    std::ofstream header(pszPath, std::ios::binary);
    header << strText;
    return header ? 0 : 1;
}
