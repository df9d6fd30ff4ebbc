// RyString: the text object of every deliverable, single-byte (Windows-1252) text.
#pragma once

#include <string>

class RyString {
public:
    RyString() = default;
    RyString(const char* psz) : m_str(psz ? psz : "") {}
    RyString(const std::string& str) : m_str(str) {}
    RyString(const char* psz, int iLen) : m_str(psz ? std::string(psz, static_cast<size_t>(iLen)) : std::string()) {}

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
    // printf-style formatting into the string.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

private:
    std::string m_str;
};
