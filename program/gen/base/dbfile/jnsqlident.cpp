/*
 * Parses the compiled-in word lists once into two hash sets and answers from them whether a word
 * is reserved. Quoting splits a name at its dots and asks this for each part on its own, while
 * unquoting simply drops the double quotes. The statement check is a separate scan over the bytes
 * and does not use the sets.
 */
#include "program/gen/base/dbfile/jnsqlident.h"

#include "program/gen/base/dbfile/jnsqlgnr.h"

#include "platform/ryutil/rycp1252.h"

#include <sstream>
#include <unordered_set>

namespace {
// The words of every dialect, and those of the Oracle family's dialects.
struct ReservedWords {
    ReservedWords()
    {
        std::istringstream in(kpszJnSQLReservedWords);
        std::string strLine;
        std::string strDialect;
        while (std::getline(in, strLine)) {
            if (strLine.empty() || strLine[0] == '#') continue;
            if (strLine[0] == '[') {
                // A heading such as [Oracle] names the dialect of the word lines below it, up to
                // the next heading.
                strDialect = strLine.substr(1, strLine.find(']') - 1);
                continue;
            }
            std::istringstream words(strLine);
            for (std::string strWord; words >> strWord;) {
                strWord = RyStrUpper(strWord);
                any.insert(strWord);
                if (strDialect == "SQL:2016" || strDialect == "Oracle") oracle.insert(strWord);
            }
        }
    }
    std::unordered_set<std::string> any;
    std::unordered_set<std::string> oracle;
};

const ReservedWords& Words()
{
    static const ReservedWords words;
    return words;
}
} // namespace

int fJnSQLReserved(const std::string& strWord, int iFlavor)
{
    // The JDBC flavour for Oracle counts here too, unlike in fIsOracleFamily.
    const int fOracle = iFlavor == kSqlOracle || iFlavor == kSqlOracleWinNT || iFlavor == kSqlJDBCOracle;
    const auto& words = fOracle ? Words().oracle : Words().any;
    return words.count(RyStrUpper(strWord)) ? 1 : 0;
}

std::string JnSQLQuoted(const std::string& strName, int iFlavor)
{
    std::string out;
    size_t i = 0;
    for (;;) {
        const size_t iDot = strName.find('.', i);
        const std::string strPart = strName.substr(i, iDot == std::string::npos ? std::string::npos : iDot - i);
        // Quoting part by part keeps the dot outside: if SELECT is reserved, own.select becomes
        // own."select".
        out += fJnSQLReserved(strPart, iFlavor) ? "\"" + strPart + "\"" : strPart;
        if (iDot == std::string::npos) return out;
        out += '.';
        i = iDot + 1;
    }
}

std::string JnSQLUnquoted(const std::string& strName)
{
    std::string out;
    for (char c : strName)
        if (c != '"') out += c;
    return out;
}

int fJnSQLBreaksStatement(const std::string& str)
{
    for (size_t i = 0; i < str.size(); ++i) {
        const auto c = static_cast<unsigned char>(str[i]);
        if (c < 32 || c == 127 || c == '\'' || c == '"' || c == '`' || c == '[' || c == ']' || c == ';') return 1;
        // Only the pairs count: A-B passes, A--B does not.
        if ((c == '-' || c == '/') && i + 1 < str.size() && str[i + 1] == (c == '-' ? '-' : '*')) return 1;
    }
    return 0;
}
