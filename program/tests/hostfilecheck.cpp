// Our checkers of the AS/400 message file and value file sources.
#include "program/tests/hostfilecheck.h"

#include "testsupport/textlines.h"

#include <iterator>
#include <regex>

// Both checkers split a source into lines, gather the problems they meet instead of stopping at
// the first, and return an empty list when they find none. The message file checker joins lines
// into statements and then tests each statement as a whole. The value file checker judges a line
// by its place in a cycle of four.
std::vector<std::string> CheckMsgFileSource(const std::string& strFile)
{
    std::vector<std::string> statements, problems;
    static const std::regex kCommand(R"(^(CRTMSGF|:ADDMSGD) )");
    for (const std::string& strLine : SplitLines(strFile)) {
        if (strLine.empty()) continue;
        if (strLine.size() > 80) problems.push_back("line longer than 80: " + strLine);
        // A first line without a command still opens a statement, because back() on an empty
        // vector is undefined; the second loop then reports it.
        if (std::regex_search(strLine, kCommand) || statements.empty())
            statements.push_back(strLine);
        else
            // The writer cuts a statement at the margin: the next line goes on where it stopped.
            statements.back() += strLine;
    }
    static const std::regex kAnyCommand(R"(\b(CRTMSGF|ADDMSGD)\b)");
    static const std::regex kMsgId(R"(MSGID\(([^)]*)\))");
    for (const std::string& s : statements) {
        std::smatch m;
        if (!std::regex_search(s, m, kCommand)) {
            problems.push_back("no command: " + s);
            continue;
        }
        // Commands outside quoted texts.
        std::string strBare;
        // Quoted characters become blanks, so a command word inside a message text is not counted.
        // A doubled apostrophe flips the flag twice and leaves it as it was.
        bool fInQuote = false;
        for (char c : s) {
            if (c == '\'') fInQuote = !fInQuote;
            strBare += fInQuote ? ' ' : c;
        }
        auto it = std::sregex_iterator(strBare.begin(), strBare.end(), kAnyCommand);
        if (std::distance(it, std::sregex_iterator()) != 1) problems.push_back("two commands: " + s);
        bool fQuoted = false;
        // A closing parenthesis too many stops the scan at -1, so ")(" is reported although its
        // counts agree.
        int iDepth = 0;
        for (char c : s) {
            if (c == '\'')
                fQuoted = !fQuoted;
            else if (!fQuoted && c == '(')
                ++iDepth;
            else if (!fQuoted && c == ')' && --iDepth < 0)
                break;
        }
        if (fQuoted) problems.push_back("apostrophes unpaired: " + s);
        if (iDepth != 0) problems.push_back("parentheses unbalanced: " + s);
        if (m[1] == ":ADDMSGD") {
            std::smatch id;
            if (!std::regex_search(s, id, kMsgId) || id[1].length() != 7) problems.push_back("MSGID: " + s);
        }
    }
    return problems;
}

std::vector<std::string> CheckValueFileSource(const std::string& strFile)
{
    std::vector<std::string> problems;
    static const char* const kKeys[] = {":FLD=", ":SGT=", ":NAME=", ":VALUE="};
    static const std::regex kId(R"(^[0-9]{10}$)");
    const std::vector<std::string> lines = SplitLines(strFile);
    size_t i = 0;
    for (const std::string& strLine : lines) {
        const std::string strKey = kKeys[i % 4];
        if (strLine.compare(0, strKey.size(), strKey) != 0) {
            problems.push_back("expected " + strKey + ": " + strLine);
        } else if (i % 4 < 2 && !std::regex_match(strLine.substr(strKey.size()), kId)) {
            problems.push_back("not ten digits: " + strLine);
        }
        if (strLine.size() > 80) problems.push_back("line longer than 80: " + strLine);
        // A wrong line is counted too, so one missing line shifts the expected key of those after
        // it.
        ++i;
    }
    // Six lines leave a remainder of 2: one whole record and half of another.
    if (i % 4 != 0) problems.push_back("the last record is not whole");
    return problems;
}
