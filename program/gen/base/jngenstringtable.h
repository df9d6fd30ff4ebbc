// The resource string table of a C++ generator: the texts the generated code loads as
// resources by id, kept as given (already formatted for the resource script), ids from 100.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

class JnGenStringTable {
public:
    struct Entry {
        std::string strText;
        int iId;
    };
    static constexpr int kFirstId = 100;

    // Appends the text under the next id; the id.
    int iAddString(const char* pszText)
    {
        m_entries.push_back({pszText ? pszText : "", m_iNextId});
        return m_iNextId++;
    }
    // Appends the text under the id; the next id then follows the larger of the two.
    int iAddStringAt(const char* pszText, int iId)
    {
        m_entries.push_back({pszText ? pszText : "", iId});
        m_iNextId = std::max(m_iNextId, iId) + 1;
        return iId;
    }
    int iGetNextId() const { return m_iNextId; }
    int iGetCount() const { return static_cast<int>(m_entries.size()); }
    const std::vector<Entry>& rkGetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    int m_iNextId = kFirstId;
};
