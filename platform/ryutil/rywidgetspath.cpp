/*
 * Rewrites file names in place between widget notation and normal paths, and finds the spelling on
 * disk of a path written in another case. The two notation functions work on the text alone; the
 * case matching reads the file system and resolves the path from left to right. New text is built
 * in a separate string and assigned when complete, and the pointer returned is that of the
 * argument's own text.
 */
#include "platform/ryutil/rywidgetspath.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {
bool IsDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool Exists(const std::string& strPath)
{
    // With an error code the call does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    return std::filesystem::exists(strPath, ec);
}
} // namespace

const char* WidgetsPathToNormalPath(RyString& str)
{
    const std::string& in = str.str();
    const size_t nMarker = std::strlen(kWidgetsPathMarker);
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        // Tested before the backslash rule below, which would turn the marker into slashes. In
        // C\\:\a.bmp the C is copied, the marker at index 1 adds the colon, i moves to 4, and the
        // rest gives C:/a.bmp.
        if (in.compare(i, nMarker, kWidgetsPathMarker) == 0) {
            // A drive letter right before the marker keeps its colon; the marker alone names
            // no drive.
            if (out.size() == 1 && IsDriveLetter(out[0])) out += ':';
            i += nMarker;
            continue;
        }
        out += in[i] == '\\' ? '/' : in[i];
        ++i;
    }
    str = out;
    return str.c_str();
}

const char* NormalPathToWidgetsPath(RyString& str)
{
    std::string s = str.str();
    std::replace(s.begin(), s.end(), '\\', '/');
    // Comes after the slash conversion, which would otherwise change the marker's own backslashes.
    if (s.size() >= 2 && IsDriveLetter(s[0]) && s[1] == ':') s.replace(1, 1, kWidgetsPathMarker);
    str = s;
    return str.c_str();
}

const char* MakeConvertedFileName(RyString& str)
{
    const std::string in = str.str();
    if (in.empty() || Exists(in)) return str.c_str();
    // The parts between separators, each matched in the folder found so far.
    std::string strDone;
    // At the top of each turn strDone is empty or ends in a slash, so a part can be appended
    // directly.
    size_t i = 0;
    if (in[0] == '/' || in[0] == '\\') {
        strDone = "/";
        i = 1;
    }
    while (i <= in.size()) {
        size_t j = in.find_first_of("/\\", i);
        if (j == std::string::npos) j = in.size();
        const std::string strPart = in.substr(i, j - i);
        const bool fLast = j >= in.size();
        std::string strNext = strPart;
        if (!strPart.empty() && strPart != "." && strPart != ".." && !Exists(strDone + strPart)) {
            std::error_code ec;
            std::vector<std::string> matches;
            for (std::filesystem::directory_iterator it(strDone.empty() ? "." : strDone, ec), end; !ec && it != end;
                 it.increment(ec)) {
                const std::string strName = it->path().filename().string();
                if (SameIgnoringCase(strName, strPart)) matches.push_back(strName);
            }
            if (matches.empty()) {
                // Nothing here by that name: the rest stays as written.
                str = strDone + in.substr(i);
                return str.c_str();
            }
            // The order of a folder listing is unspecified; taking the smallest name by byte value
            // makes the choice repeatable, so Logo.bmp wins over logo.bmp.
            strNext = *std::min_element(matches.begin(), matches.end());
        }
        strDone += strNext;
        if (fLast) break;
        strDone += '/';
        i = j + 1;
    }
    str = strDone;
    return str.c_str();
}
