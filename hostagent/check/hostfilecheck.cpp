// Our checkers of the AS/400 message file, value file and UIM panel group sources.
#include "hostagent/check/hostfilecheck.h"

#include "platform/ryutil/rytextlines.h"

#include <algorithm>
#include <iterator>
#include <regex>

// Splits a host source into lines, walks them once with a few local flags or counters, and returns
// each problem as one text, so an empty vector means that nothing was found. The message file
// check first joins the lines into whole statements, because quotes and parentheses can span them.
// The value file check goes by the line's place in a record of four, and the panel group check
// follows which tags are open. None of the three stops at a problem, so one report can be the
// consequence of an earlier one.
std::vector<std::string> CheckMsgFileSource(const std::string& strFile)
{
    std::vector<std::string> statements, problems;
    static const std::regex kCommand(R"(^(CRTMSGF|:ADDMSGD) )");
    for (const std::string& strLine : SplitLines(strFile)) {
        if (strLine.empty()) continue;
        if (strLine.size() > 80) problems.push_back("line longer than 80: " + strLine);
        // The first line opens a statement even without a command, so that back() below has an
        // element to extend; the loop that follows then reports it as having no command.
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
        bool fInQuote = false;
        // Quoted characters become blanks, so the text of MSG('USE ADDMSGD') does not count as a
        // second command.
        for (char c : s) {
            if (c == '\'') fInQuote = !fInQuote;
            strBare += fInQuote ? ' ' : c;
        }
        auto it = std::sregex_iterator(strBare.begin(), strBare.end(), kAnyCommand);
        if (std::distance(it, std::sregex_iterator()) != 1) problems.push_back("two commands: " + s);
        bool fQuoted = false;
        int iDepth = 0;
        // The scan stops at depth -1, so A)( is reported although its counts match. A doubled
        // apostrophe flips the flag twice and leaves it as it was.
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
        // The expected key follows from the line count alone. An empty line is counted too, so one
        // line too many shifts every key after it.
        const std::string strKey = kKeys[i % 4];
        if (strLine.compare(0, strKey.size(), strKey) != 0) {
            problems.push_back("expected " + strKey + ": " + strLine);
        } else if (i % 4 < 2 && !std::regex_match(strLine.substr(strKey.size()), kId)) {
            problems.push_back("not ten digits: " + strLine);
        }
        if (strLine.size() > 80) problems.push_back("line longer than 80: " + strLine);
        ++i;
    }
    // Six lines leave 6 % 4 = 2: the second record stops after its :SGT= line.
    if (i % 4 != 0) problems.push_back("the last record is not whole");
    return problems;
}

std::vector<std::string> CheckUimSource(const std::string& strFile)
{
    std::vector<std::string> problems;
    static const std::regex kHelp(R"(^:HELP NAME='([^']*)'\.$)");
    int nGroups = 0, nGroupEnds = 0;
    bool fInGroup = false, fInHelp = false, fInLink = false;
    for (const std::string& strLine : SplitLines(strFile)) {
        if (strLine.size() > 80) problems.push_back("line longer than 80: " + strLine);
        if (strLine.rfind(".*", 0) == 0 || strLine.empty()) continue;
        // Until the group opens, a line is reported and skipped, so its tags change no state.
        if (!fInGroup && nGroups == 0 && strLine != ":PNLGRP.") {
            problems.push_back("before :PNLGRP.: " + strLine);
            continue;
        }
        if (strLine == ":PNLGRP.") {
            if (++nGroups > 1) problems.push_back("a second :PNLGRP.");
            fInGroup = true;
            continue;
        }
        if (strLine == ":EPNLGRP.") {
            ++nGroupEnds;
            if (fInHelp) problems.push_back(":EPNLGRP. inside :HELP");
            fInGroup = false;
            continue;
        }
        if (!fInGroup) problems.push_back("after :EPNLGRP.: " + strLine);
        if (strLine.rfind(":HELP", 0) == 0) {
            std::smatch m;
            if (fInHelp) problems.push_back(":HELP inside :HELP");
            if (!std::regex_match(strLine, m, kHelp))
                problems.push_back("bad :HELP: " + strLine);
            else if (m[1].length() > 10)
                problems.push_back("help module name over 10: " + strLine);
            // Set for a bad tag too, or the lines of that module would also be reported as outside
            // :HELP.
            fInHelp = true;
            continue;
        }
        if (strLine == ":EHELP.") {
            if (!fInHelp) problems.push_back(":EHELP. without :HELP");
            if (fInLink) problems.push_back(":LINK not closed");
            fInHelp = fInLink = false;
            continue;
        }
        // The opening is tested before the closing, so :LINK and :ELINK. on one line leave no link
        // open.
        if (strLine.rfind(":LINK ", 0) == 0) {
            if (fInLink) problems.push_back(":LINK inside :LINK");
            fInLink = true;
        }
        if (strLine.find(":ELINK.") != std::string::npos) {
            if (!fInLink) problems.push_back(":ELINK. without :LINK");
            fInLink = false;
        }
        if (!fInHelp && strLine.rfind(":ISCHSYN", 0) != 0) problems.push_back("outside :HELP: " + strLine);
        // Only tag lines are counted: in running text a single apostrophe is an ordinary
        // character.
        if (strLine[0] == ':' && std::count(strLine.begin(), strLine.end(), '\'') % 2)
            problems.push_back("apostrophes: " + strLine);
    }
    if (nGroups != 1 || nGroupEnds != 1) problems.push_back("not one :PNLGRP. and one :EPNLGRP.");
    if (fInHelp) problems.push_back(":HELP not closed");
    return problems;
}
