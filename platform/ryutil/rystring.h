// RyString: the text object of every deliverable, single-byte (Windows-1252) text.
#pragma once

#include <string>

class RyString {
public:
    RyString() = default;
    RyString(const char* psz) : m_str(psz ? psz : "") {}
    RyString(const std::string& str) : m_str(str) {}
    RyString(const char* psz, int iLen)
        : m_str(psz && iLen > 0 ? std::string(psz, static_cast<size_t>(iLen)) : std::string())
    {
    }

    operator const char*() const { return m_str.c_str(); }
    const char* c_str() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    RyString& operator=(const char* psz)
    {
        m_str = psz ? psz : "";
        return *this;
    }
    RyString& operator+=(const char* psz)
    {
        m_str += psz ? psz : "";
        return *this;
    }
    RyString& operator+=(char c)
    {
        m_str += c;
        return *this;
    }
    RyString& operator+=(const RyString& s)
    {
        m_str += s.m_str;
        return *this;
    }
    friend RyString operator+(const RyString& a, const RyString& b) { return RyString(a.m_str + b.m_str); }
    friend RyString operator+(const RyString& a, const char* b) { return RyString(a.m_str + (b ? b : "")); }
    bool operator==(const RyString& o) const { return m_str == o.m_str; }
    bool operator==(const char* psz) const { return m_str == (psz ? psz : ""); }

    // Case-sensitive comparison: negative, 0 or positive.
    int Compare(const char* psz) const { return m_str.compare(psz ? psz : ""); }
    // Comparison by the Windows-1252 case rules.
    int CompareNoCase(const char* psz) const;
    // printf-style formatting into the string.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    // Substrings. Counts and positions beyond the text are cut to it; a negative
    // count gives an empty text and a negative start counts as 0.
    RyString Left(int iCount) const;
    RyString Mid(int iFirst) const;
    RyString Mid(int iFirst, int iCount) const;
    RyString Right(int iCount) const;

    // Index of the first occurrence at or after iStart, -1 when none.
    int Find(char c, int iStart = 0) const;
    int Find(const char* pszSub, int iStart = 0) const;

    // Trim white space (blank, tab, carriage return, line feed, form feed, vertical tab)
    // in place: both ends, the start only, the end only.
    RyString& TrimSpaces();
    RyString& TrimLeft();
    RyString& TrimRight();

    // Case by the Windows-1252 rules, in place.
    RyString& MakeUpper();
    RyString& MakeLower();

    // Replaces the first occurrence of pszOld; 1 when there was one.
    int ReplaceString(const char* pszOld, const char* pszNew);
    // Replaces every occurrence of pszOld in one pass from the start, without looking at
    // the replacements again; answers the count.
    int ReplaceAllOnce(const char* pszOld, const char* pszNew);
    // Replaces every occurrence of each of the iCount texts apszOld by its apszNew in one
    // pass from the start: at each place the longest text that matches there wins, and no
    // replacement is looked at again. A null apszNew leaves its text as it stands. Answers
    // the count.
    int ReplaceEachOnce(const char* const* apszOld, const char* const* apszNew, int iCount);
    // Replaces pszOld until it no longer occurs when pszNew is shorter (each step shortens
    // the text, so replacements that make a new occurrence are replaced too); otherwise one
    // pass as ReplaceAllOnce. Answers the count of replacements.
    int ReplaceAllString(const char* pszOld, const char* pszNew);
    // Non-overlapping occurrences from the start; 0 for an empty text to count.
    int CountOccurrences(const char* pszSub) const;
    int CountOccurrences(char c) const;
    // Doubles every apostrophe, as host and SQL literals write them.
    RyString& DoubleUpQuotes();

    // Lines of generated text. Both answer the piece of the text that fits iWidth bytes and
    // set iNext to where the following piece starts, -1 when the text is used up. A line
    // feed within the width ends the piece (which keeps it). A longer text is cut at its
    // last blank within the width, the blank dropped, else at the width; a cut never splits
    // a double-byte character. A cut inside a double-quoted literal falls one or two bytes
    // short of the width (room for the closing quote, never inside an escape) and is
    // signalled by iNext = cut + 14, where the continuation marker goes (when an escape
    // covers both places, the cut goes before it, unsignalled). A width above the
    // right margin iMargin (when positive) is lowered to it.
    RyString LineChop2(int iWidth, int& iNext, int iMargin) const;
    // The same without literals, and the blank of a cut stays at the end of the piece, so
    // that the pieces joined give the text back.
    RyString LineSplit(int iWidth, int& iNext) const;

    // Host (EBCDIC) positions of the characters that begin within the first iCount bytes:
    // a double-byte character takes two, and each run of them a shift-out and a shift-in.
    int GetASCIILength(int iCount) const;
    // In EBCDIC mode Left counts host positions and keeps whole characters.
    void SetEBCDIC(bool fOn = true) { m_fEBCDIC = fOn; }
    bool IsEBCDIC() const { return m_fEBCDIC; }
    int GetEBCDICLength() const { return GetASCIILength(GetLength()); }

private:
    std::string m_str;
    bool m_fEBCDIC = false;
};
