// INI files read and written line by line; unknown lines are kept as they are.
#include "platform/ryutil/ryprofile.h"

#include "platform/ryutil/rycp1252.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {
std::string g_strProfile;
std::string g_strSystem;

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> ReadLines(const char* pszFile)
{
    std::vector<std::string> lines;
    std::ifstream in(pszFile, std::ios::binary);
    std::string strLine;
    while (std::getline(in, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        lines.push_back(strLine);
    }
    return lines;
}

bool IsSection(const std::string& strLine, std::string& strName)
{
    std::string t = Trim(strLine);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    strName = Trim(t.substr(1, t.size() - 2));
    return true;
}

bool IsKey(const std::string& strLine, const char* pszKey, std::string* pValue)
{
    std::string t = Trim(strLine);
    if (t.empty() || t[0] == ';') return false;
    size_t iEq = t.find('=');
    if (iEq == std::string::npos) return false;
    if (RyStrCmpI(Trim(t.substr(0, iEq)).c_str(), pszKey) != 0) return false;
    if (pValue) *pValue = Trim(t.substr(iEq + 1));
    return true;
}

bool Find(const char* pszFile, const char* pszSection, const char* pszKey, std::string& strValue)
{
    if (!pszFile || !*pszFile || !pszSection || !pszKey) return false;
    std::string strName;
    bool fIn = false;
    for (const std::string& strLine : ReadLines(pszFile)) {
        if (IsSection(strLine, strName))
            fIn = RyStrCmpI(strName.c_str(), pszSection) == 0;
        else if (fIn && IsKey(strLine, pszKey, &strValue))
            return true;
    }
    return false;
}

char* CopyOut(const std::string& s, char* pszBuffer, int iLen)
{
    if (!pszBuffer || iLen <= 0) return pszBuffer;
    size_t n = std::min(s.size(), static_cast<size_t>(iLen - 1));
    std::memcpy(pszBuffer, s.data(), n);
    pszBuffer[n] = '\0';
    return pszBuffer;
}
} // namespace

const char* RyGetProfileFile() { return g_strProfile.c_str(); }
void RySetProfileFile(const char* pszPath) { g_strProfile = pszPath ? pszPath : ""; }
const char* RyGetSystemProfileFile() { return g_strSystem.c_str(); }
void RySetSystemProfileFile(const char* pszPath) { g_strSystem = pszPath ? pszPath : ""; }

char* RyGetPrivateProfileString(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuffer,
                                int iLen, const char* pszFile)
{
    std::string strValue;
    if (!Find(pszFile, pszSection, pszKey, strValue)) strValue = pszDefault ? pszDefault : "";
    return CopyOut(strValue, pszBuffer, iLen);
}

int RyWritePrivateProfileString(const char* pszSection, const char* pszKey, const char* pszValue, const char* pszFile)
{
    if (!pszFile || !*pszFile || !pszSection || !pszKey) return 0;
    std::vector<std::string> lines = ReadLines(pszFile);
    std::string strEntry = std::string(pszKey) + "=" + (pszValue ? pszValue : "");
    std::string strName;
    int iSection = -1;
    size_t iEnd = lines.size(); // where the section's entries end
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsSection(lines[i], strName)) {
            if (iSection >= 0) {
                iEnd = i;
                break;
            }
            if (RyStrCmpI(strName.c_str(), pszSection) == 0) iSection = static_cast<int>(i);
        } else if (iSection >= 0 && IsKey(lines[i], pszKey, nullptr)) {
            lines[i] = strEntry;
            iSection = -2;
            break;
        }
    }
    if (iSection == -1) {
        lines.push_back(std::string("[") + pszSection + "]");
        lines.push_back(strEntry);
    } else if (iSection >= 0) {
        // After the section's last non-blank line.
        while (iEnd > static_cast<size_t>(iSection) + 1 && Trim(lines[iEnd - 1]).empty()) --iEnd;
        lines.insert(lines.begin() + static_cast<long>(iEnd), strEntry);
    }
    std::ofstream out(pszFile, std::ios::binary | std::ios::trunc);
    for (const std::string& strLine : lines) out << strLine << "\r\n";
    return out ? 1 : 0;
}

int GetDefault(const char* pszSection, const char* pszKey, int iDefault)
{
    std::string strValue;
    if (!Find(g_strProfile.c_str(), pszSection, pszKey, strValue)) return iDefault;
    return static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
}

char* GetDefault(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuffer, int iLen)
{
    return RyGetPrivateProfileString(pszSection, pszKey, pszDefault, pszBuffer, iLen, g_strProfile.c_str());
}

void SetDefault(const char* pszSection, const char* pszKey, int iValue)
{
    SetDefault(pszSection, pszKey, std::to_string(iValue).c_str());
}

void SetDefault(const char* pszSection, const char* pszKey, const char* pszValue)
{
    RyWritePrivateProfileString(pszSection, pszKey, pszValue, g_strProfile.c_str());
}
