// A reserved-word table of the source editor: words bucketed by length, read from a word
// file beside the program (one word a line, ';' starts a comment line).
#pragma once

#include <string>
#include <vector>

class JnFileDesc;

class CSourceRWTable {
public:
    CSourceRWTable() = default;

    // Reads the words of an open text file: leading white space is skipped, a line whose
    // first other character is the comment character adds nothing, else the run up to the
    // next white space is the word and the rest of the line is ignored.
    void Load(JnFileDesc& file);
    // Appends a word to the list of its length.
    void Add(const std::string& strWord);
    int Contains(const char* pszText, int iLength, int fIgnoreCase) const;
    // Empties the table.
    void Clear() { m_aWords.clear(); }

private:
    std::vector<std::vector<std::string>> m_aWords;
    char m_chComment = ';';
};
