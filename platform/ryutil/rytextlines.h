// A text cut into its lines at "\n"; a last line without one counts, an empty text has none.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> SplitLines(const std::string& str)
{
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < str.size()) {
        size_t n = str.find('\n', i);
        if (n == std::string::npos) n = str.size();
        lines.push_back(str.substr(i, n - i));
        i = n + 1;
    }
    return lines;
}
