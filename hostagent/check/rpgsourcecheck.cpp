// Our checkers of fixed-column host sources: RPG members and DDS files, on one column reader.
#include "hostagent/check/hostfilecheck.h"

#include "platform/ryutil/rytextlines.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
// One line read by host positions, counted from 1; positions past its end are blank.
class HostLine {
public:
    // Keeps its own copy of the text, so a HostLine outlives the list that SplitLines returned.
    // ReadLines numbers the lines from 1, which leaves 0 free to mean "no line" in the code below.
    HostLine(const std::string& str, int iNumber) : m_str(str), m_iNumber(iNumber) {}
    int iLength() const { return static_cast<int>(m_str.size()); }
    int iNumber() const { return m_iNumber; }
    // Position 1 is index 0 of the string. A position outside the line gives a blank, so the
    // checkers can ask for position 52 of a line of 40 characters without testing its length
    // first.
    char At(int iPos) const { return iPos >= 1 && iPos <= iLength() ? m_str[static_cast<size_t>(iPos - 1)] : ' '; }
    // Positions iFrom to iTo as they stand, blank-padded.
    std::string Cols(int iFrom, int iTo) const
    {
        // The result has iTo - iFrom + 1 characters whatever the length of the line, so callers
        // may index into it or compare it with a padded literal such as "S ".
        std::string str;
        for (int i = iFrom; i <= iTo; ++i) str += At(i);
        return str;
    }
    // The same without blanks at either end.
    std::string Field(int iFrom, int iTo) const
    {
        // Positions holding "  ABC " give "ABC"; a blank inside stays, so "A B" later fails as a
        // name. The result does not tell where the text began, which is why callers that need it
        // left-justified also test the first position with At.
        const std::string str = Cols(iFrom, iTo);
        const size_t a = str.find_first_not_of(' ');
        if (a == std::string::npos) return "";
        return str.substr(a, str.find_last_not_of(' ') - a + 1);
    }
    int fBlank(int iFrom, int iTo) const { return Cols(iFrom, iTo).find_first_not_of(' ') == std::string::npos; }
    // The text from the position to the end of the line.
    std::string From(int iPos) const { return iPos <= iLength() ? m_str.substr(static_cast<size_t>(iPos - 1)) : ""; }
    const std::string& str() const { return m_str; }
    // "line N: " and the problem.
    std::string Problem(const std::string& str) const
    {
        return "line " + std::to_string(m_iNumber) + ": " + str + ": " + m_str;
    }

private:
    std::string m_str;
    int m_iNumber;
};

std::vector<HostLine> ReadLines(const std::string& strFile)
{
    std::vector<HostLine> lines;
    int i = 0;
    for (const std::string& str : SplitLines(strFile)) lines.emplace_back(str, ++i);
    return lines;
}

// Blank, or digits right-justified in the positions.
int fNumberRight(const HostLine& line, int iFrom, int iTo)
{
    // After the first nonblank character only digits may follow up to the last position: "  12"
    // passes, "12  " fails on its trailing blank and "-12" on its sign. Blank passes, so a caller
    // that needs a number tests fBlank as well.
    const std::string str = line.Cols(iFrom, iTo);
    const size_t i = str.find_first_not_of(' ');
    if (i == std::string::npos) return 1;
    return str.find_first_not_of("0123456789", i) == std::string::npos;
}

int fDigits(const std::string& str) { return !str.empty() && str.find_first_not_of("0123456789") == std::string::npos; }

// An indicator in two positions: blank, or 01 to 99.
int fIndicator(const std::string& str)
{
    // Takes exactly two characters, as Cols returns them. A leading blank counts as a zero, so "
    // 5" is indicator 5, while "5 " fails on the blank and "00" on the lower limit.
    if (str == "  ") return 1;
    std::string strDigits = str;
    if (strDigits[0] == ' ') strDigits[0] = '0';
    return fDigits(strDigits) && std::atoi(strDigits.c_str()) >= 1;
}

// The program's indicators as a whole, the last-record indicator or one numbered indicator.
int fIndicatorName(const std::string& str)
{
    // "*IN", "*INLR" and "*IN37" pass; "*IN7" does not, since a numbered indicator needs both
    // digits. These names begin with "*", which fName refuses, so results are tested with both
    // functions.
    if (str.rfind("*IN", 0) != 0) return 0;
    const std::string strRest = str.substr(3);
    return strRest.empty() || strRest == "LR" || (strRest.size() == 2 && fDigits(strRest));
}

// A host name: at most iMax letters, digits, "_" and the national characters, a letter or a
// national character first.
int fName(const std::string& str, size_t iMax)
{
    // Lowercase letters fail, and so does an empty string. The caller gives the limit of its
    // columns: 6 for an RPG field, 8 for an RPG file, 15 for an RPG IV definition.
    if (str.empty() || str.size() > iMax) return 0;
    if (std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ@$#").find(str[0]) == std::string::npos) return 0;
    return str.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$#_") == std::string::npos;
}

// The operation codes of calculation lines, by what they do to the structure.
const std::set<std::string>& Operations()
{
    // The codes are spelled to fit the five positions 28-32, hence UPDAT and DELET. Codes that
    // carry a compare, such as IFEQ, are not listed; fKnownOperation puts them together from stem
    // and suffix. OperationsIV starts from a copy of this set, so a code added here is known to
    // RPG IV too.
    static const std::set<std::string> ops = {
        "ADD",   "BEGSR", "BITOF", "BITON", "CALL",  "CAT",   "CHAIN", "CHECK", "CLEAR", "CLOSE", "COMIT",
        "COMP",  "DEFN",  "DELET", "DIV",   "DO",    "DSPLY", "DUMP",  "ELSE",  "END",   "ENDDO", "ENDIF",
        "ENDSL", "ENDSR", "EXCPT", "EXFMT", "EXSR",  "FREE",  "GOTO",  "ITER",  "KFLD",  "KLIST", "LEAVE",
        "LOOKU", "MOVE",  "MOVEA", "MOVEL", "MULT",  "MVR",   "OCCUR", "OCUR",  "OPEN",  "OTHER", "PARM",
        "PLIST", "POST",  "READ",  "READC", "READE", "READP", "REDPE", "RESET", "RETRN", "ROLBK", "SCAN",
        "SETGT", "SETLL", "SETOF", "SETON", "SQRT",  "SUB",   "SUBST", "TAG",   "TESTB", "TESTN", "TESTZ",
        "TIME",  "UNLCK", "UPDAT", "WRITE", "XFOOT", "XLATE", "Z-ADD", "Z-SUB", "SELEC",
    };
    return ops;
}

// A compare suffix: EQ, NE, GT, GE, LT, LE.
int fCompare(const std::string& str)
{
    static const std::set<std::string> kinds = {"EQ", "NE", "GT", "GE", "LT", "LE"};
    return kinds.count(str) != 0;
}

// IFxx, DOWxx, DOUxx, WHxx, ANDxx, ORxx: the compare of the code, or "".
std::string CompareOf(const std::string& strOp, const char* pszStem)
{
    // The length must be exactly stem plus two, which keeps overlapping stems apart: "DOWEQ" gives
    // "EQ" for "DOW" and "" for "DO", and a plain "OR" gives "" for "OR".
    const std::string strStem = pszStem;
    if (strOp.size() == strStem.size() + 2 && strOp.compare(0, strStem.size(), strStem) == 0 &&
        fCompare(strOp.substr(strStem.size())))
        return strOp.substr(strStem.size());
    return "";
}

int fKnownOperation(const std::string& strOp)
{
    if (Operations().count(strOp)) return 1;
    // Codes built from a stem need their suffix: CABEQ is known, a bare CAB or IF is not. COMP
    // passes without one because the set lists it.
    for (const char* psz : {"IF", "DOW", "DOU", "WH", "AND", "OR", "CAB", "COMP"})
        if (!CompareOf(strOp, psz).empty()) return 1;
    return 0;
}

// The apostrophes of a quoted literal pair: it opens and closes with one, and every one
// inside is doubled.
int fQuotedLiteral(const std::string& str)
{
    // The size test comes first, since a lone apostrophe would count as both ends. 'IT''S' passes:
    // the loop meets the first inner apostrophe, finds its partner and steps over both. 'IT'S'
    // fails there, and '' passes as the empty literal.
    if (str.size() < 2 || str.front() != '\'' || str.back() != '\'') return 0;
    const std::string strInner = str.substr(1, str.size() - 2);
    for (size_t i = 0; i < strInner.size(); ++i) {
        if (strInner[i] != '\'') continue;
        if (i + 1 >= strInner.size() || strInner[i + 1] != '\'') return 0;
        ++i;
    }
    return 1;
}

// A numeric as the host reads it: a length, no more decimals than digits, at most iLimit digits.
void CheckDigits(const HostLine& line, int iDigits, int iDecimals, int iLimit, std::vector<std::string>& problems)
{
    // The tests exclude each other, so a call gives at most one of these problems. As many
    // decimals as digits is allowed: 5 digits with 5 decimals pass, with 6 they fail.
    if (iDigits <= 0)
        problems.push_back(line.Problem("numeric of length 0"));
    else if (iDigits > iLimit)
        problems.push_back(
            line.Problem(std::to_string(iDigits) + " digits, over the limit of " + std::to_string(iLimit)));
    else if (iDecimals > iDigits)
        problems.push_back(line.Problem("more decimals than digits"));
}

// The digits a numeric of iBytes positions holds by its type letter: packed 2n-1, binary 4
// or 9, zoned one a position.
int iDigitsOf(char cType, int iBytes)
{
    // Packed fields hold two digits a byte less the half byte of the sign, so 4 bytes give 7
    // digits. Any letter other than "P" and "B", blank included, counts one digit a byte.
    if (cType == 'P') return 2 * iBytes - 1;
    if (cType == 'B') return iBytes <= 2 ? 4 : 9;
    return iBytes;
}

constexpr int kRpgDigits = 30;
constexpr int kRpgIVDigits = 63;

// The specification types in the order the compiler reads them.
int iSpecOrder(char c)
{
    const std::string kOrder = "HFEICO";
    const size_t i = kOrder.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

// One open group: "IF", "DO" or "SELEC", with the number of the line that opened it, so that a
// report about its end can name where it began. DOWxx and DOUxx are kept as "DO" because ENDDO
// closes all three.
struct Block {
    std::string strKind;
    int iLine;
};

// The structure of the calculations: nesting, subroutines, tags, key and parameter lists.
class CalcStructure {
public:
    // Holds the caller's list by reference and adds to it directly, so the list must live as long
    // as the object. Line is called for each calculation line in source order, then End once.
    explicit CalcStructure(std::vector<std::string>& problems) : m_problems(problems) {}

    // Expects RPG's spelling of the operation; CheckCalcLineIV translates SELECT and WHENxx before
    // it calls. The tests that look back use m_fAfterCompare and m_strLastOp as the previous
    // calculation left them, so both are overwritten only after they have been read.
    void Line(const HostLine& line, const std::string& strOp, const std::string& strFactor1,
              const std::string& strFactor2)
    {
        const std::string strIf = CompareOf(strOp, "IF");
        const std::string strJoin =
            !CompareOf(strOp, "AND").empty() ? "AND" : (!CompareOf(strOp, "OR").empty() ? "OR" : "");
        if (!strJoin.empty() && !m_fAfterCompare) m_problems.push_back(line.Problem(strJoin + "xx after no compare"));
        // A joining line keeps the flag up, so IFEQ, ANDEQ, ORGT in a row is accepted. Any
        // operation that is no compare lowers it: in IFEQ, MOVE, ANDEQ the last line is reported.
        m_fAfterCompare = !strIf.empty() || !CompareOf(strOp, "DOW").empty() || !CompareOf(strOp, "DOU").empty() ||
                          !CompareOf(strOp, "WH").empty() || !strJoin.empty();
        // PARM may follow PARM, so a list of any length passes as long as CALL or PLIST heads it.
        // KFLD under KLIST works the same way.
        if (strOp == "PARM" && m_strLastOp != "CALL" && m_strLastOp != "PLIST" && m_strLastOp != "PARM")
            m_problems.push_back(line.Problem("PARM after " + (m_strLastOp.empty() ? "nothing" : m_strLastOp)));
        if (strOp == "KFLD" && m_strLastOp != "KLIST" && m_strLastOp != "KFLD")
            m_problems.push_back(line.Problem("KFLD outside a KLIST"));
        // The whole stack is searched, not just its top, because LEAVE may stand in an IF inside
        // the loop.
        if ((strOp == "LEAVE" || strOp == "ITER") &&
            std::none_of(m_open.begin(), m_open.end(), [](const Block& block) { return block.strKind == "DO"; }))
            m_problems.push_back(line.Problem(strOp + " outside a DO group"));
        m_strLastOp = strOp;

        if (!strIf.empty()) {
            Open("IF", line);
        } else if (!CompareOf(strOp, "DOW").empty() || !CompareOf(strOp, "DOU").empty() || strOp == "DO") {
            Open("DO", line);
        } else if (strOp == "SELEC") {
            Open("SELEC", line);
        } else if (!CompareOf(strOp, "WH").empty() || strOp == "OTHER") {
            // WHxx and OTHER open nothing of their own; they need the SELEC as the innermost
            // group. An IF left open in one branch is therefore reported at the next WHxx.
            if (m_open.empty() || m_open.back().strKind != "SELEC")
                m_problems.push_back(line.Problem(strOp + " outside a SELEC"));
        } else if (strOp == "ELSE") {
            if (m_open.empty() || m_open.back().strKind != "IF")
                m_problems.push_back(line.Problem("ELSE outside an IF"));
        } else if (strOp == "ENDIF") {
            Close("IF", line);
        } else if (strOp == "ENDDO") {
            Close("DO", line);
        } else if (strOp == "ENDSL") {
            Close("SELEC", line);
        } else if (strOp == "END") {
            if (m_open.empty())
                m_problems.push_back(line.Problem("END closes nothing"));
            else
                m_open.pop_back();
        } else if (strOp == "BEGSR") {
            if (m_fInSubroutine) m_problems.push_back(line.Problem("BEGSR inside a subroutine"));
            if (!m_open.empty()) m_problems.push_back(line.Problem("BEGSR inside an open " + m_open.back().strKind));
            // insert gives false in its second member when the name is already there, which is how
            // a repeated subroutine is found.
            if (!m_subroutines.insert(strFactor1).second)
                m_problems.push_back(line.Problem("a second subroutine " + strFactor1));
            m_fInSubroutine = 1;
        } else if (strOp == "ENDSR") {
            if (!m_fInSubroutine) m_problems.push_back(line.Problem("ENDSR outside a subroutine"));
            if (!m_open.empty())
                m_problems.push_back(line.Problem("ENDSR with an open " + m_open.back().strKind + " of line " +
                                                  std::to_string(m_open.back().iLine)));
            // Groups still open are dropped here, so that an absent ENDDO is reported at its own
            // subroutine and does not upset the nesting of the next one.
            m_open.clear();
            m_fInSubroutine = 0;
        } else if (strOp == "EXSR") {
            // A subroutine or tag may stand after the line that names it, so names are only
            // collected here, each with its source line, and resolved in End.
            m_calls.push_back({strFactor2, line.str()});
        } else if (strOp == "GOTO") {
            m_gotos.push_back({strFactor2, line.str()});
        } else if (strOp == "TAG") {
            // operator[] starts a new tag at 0, so the count reaches 2 exactly once and a tag met
            // three times is reported once.
            if (++m_tags[strFactor1] == 2) m_problems.push_back(line.Problem("a second TAG " + strFactor1));
        } else if (strOp == "KLIST") {
            // Factor 1 of a KLIST declares the list rather than uses it, so this branch must come
            // before the last one, which collects factor 1 of the remaining operations, such as
            // the CHAIN that searches with the list. End compares the two collections.
            m_klists[strFactor1] = line.str();
        } else if (!strFactor1.empty()) {
            m_factors.insert(strFactor1);
        }
    }

    void End()
    {
        for (const Block& block : m_open)
            m_problems.push_back("line " + std::to_string(block.iLine) + ": " + block.strKind + " never closed");
        if (m_fInSubroutine) m_problems.push_back("a subroutine never ended");
        // *PSSR, RPG's reserved name for the program exception subroutine, is accepted without a
        // BEGSR in the member.
        for (const auto& [strName, strLine] : m_calls)
            if (!m_subroutines.count(strName) && strName != "*PSSR")
                m_problems.push_back("EXSR of no BEGSR " + strName + ": " + strLine);
        for (const auto& [strName, strLine] : m_gotos)
            if (!m_tags.count(strName)) m_problems.push_back("GOTO of no TAG " + strName + ": " + strLine);
        for (const auto& [strName, strLine] : m_klists)
            if (!m_factors.count(strName)) m_problems.push_back("KLIST never used " + strName + ": " + strLine);
    }

private:
    void Open(const char* pszKind, const HostLine& line) { m_open.push_back({pszKind, line.iNumber()}); }
    // A mismatched end is reported and still takes one group off, so openings and ends stay in
    // step. IF, DO, ENDIF, ENDDO gives two problems, one at each end, and leaves the stack empty.
    void Close(const char* pszKind, const HostLine& line)
    {
        if (m_open.empty()) {
            m_problems.push_back(line.Problem(std::string("closes no ") + pszKind));
            return;
        }
        if (m_open.back().strKind != pszKind)
            m_problems.push_back(line.Problem(std::string("closes ") + pszKind + " while " + m_open.back().strKind +
                                              " of line " + std::to_string(m_open.back().iLine) + " is open"));
        m_open.pop_back();
    }

    std::vector<std::string>& m_problems;
    std::vector<Block> m_open;
    int m_fInSubroutine = 0;
    // Whether the previous calculation was a compare or a line joined to one; only then may ANDxx
    // or ORxx follow.
    int m_fAfterCompare = 0;
    std::string m_strLastOp;
    std::set<std::string> m_subroutines;
    std::map<std::string, int> m_tags;
    std::vector<std::pair<std::string, std::string>> m_calls;
    std::vector<std::pair<std::string, std::string>> m_gotos;
    std::map<std::string, std::string> m_klists;
    std::set<std::string> m_factors;
};

// Each column group is tested by itself and a problem does not end the checking, so one shifted
// operand can give several reports. The last step hands the operation and both factors to the
// structure check whatever was found, since leaving a line out could unbalance the groups.
void CheckCalcLine(const HostLine& line, CalcStructure& structure, std::vector<std::string>& problems)
{
    if (!line.fBlank(7, 8)) problems.push_back(line.Problem("positions 7-8 not blank"));
    // Conditioning indicators: blank, or one indicator with "N" in 9.
    const std::string strCond = line.Cols(9, 17);
    if (strCond.find_first_not_of(' ') != std::string::npos) {
        // fIndicator accepts blanks, so the test for nonblank 10-11 is needed to refuse a lone "N"
        // in 9. Positions 12-17 could hold two more indicators in RPG; here they have to be blank.
        const int fOne = (line.At(9) == ' ' || line.At(9) == 'N') && fIndicator(line.Cols(10, 11)) &&
                         !line.fBlank(10, 11) && line.fBlank(12, 17);
        if (!fOne) problems.push_back(line.Problem("positions 9-17 hold no one indicator"));
    }
    const std::string strOpCols = line.Cols(28, 32);
    const std::string strOp = line.Field(28, 32);
    // The raw columns are looked at as well as the trimmed ones: Field turns " MOVE" into a known
    // code, although it begins in 29.
    if (strOpCols.empty() || strOpCols[0] == ' ' || !fKnownOperation(strOp))
        problems.push_back(line.Problem("no known operation left-justified in 28-32"));
    // An operand that runs over its positions pushes into its neighbour's: the operation is
    // no longer one, the result no name, the length no number.
    const std::string strResult = line.Field(43, 48);
    if (line.At(43) == ' ' && !strResult.empty()) problems.push_back(line.Problem("result not left-justified in 43"));
    // An array element such as AY1,N and an indicator such as *IN37 are results that fName
    // refuses, so both are let through.
    if (!strResult.empty() && !fName(strResult, 6) && strResult.find(',') == std::string::npos &&
        !fIndicatorName(strResult))
        problems.push_back(line.Problem("result no name of at most 6"));
    // A result too long for 43-48 spills into the length: CUSTNAME leaves "ME" in 49-50, which is
    // no number.
    if (!strResult.empty() && line.At(49) != ' ' && !fDigits(line.Field(49, 51)))
        problems.push_back(line.Problem("result runs over"));
    if (!fNumberRight(line, 49, 51)) problems.push_back(line.Problem("length not right-justified in 49-51"));
    if (line.At(52) != ' ' && !std::isdigit(static_cast<unsigned char>(line.At(52))))
        problems.push_back(line.Problem("decimals not a digit in 52"));
    // A length without decimals defines a character field and has no digit limit here. With "  7"
    // in 49-51 and "2" in 52 the call gets 7 digits and 2 decimals.
    if (!line.fBlank(49, 51) && std::isdigit(static_cast<unsigned char>(line.At(52))))
        CheckDigits(line, std::atoi(line.Cols(49, 51).c_str()), line.At(52) - '0', kRpgDigits, problems);
    const char c53 = line.At(53);
    // Position 53 pads with "P" in the moves and string operations and rounds with "H" in
    // arithmetic, so each letter is tied to its own set of operations.
    static const std::set<std::string> kPadOps = {"MOVE", "MOVEL", "MOVEA", "SUBST", "CAT"};
    static const std::set<std::string> kArith = {"Z-ADD", "Z-SUB", "ADD", "SUB", "MULT", "DIV", "SQRT", "XFOOT"};
    if (c53 == 'P' && !kPadOps.count(strOp)) problems.push_back(line.Problem("\"P\" in 53 on " + strOp));
    if (c53 == 'H' && !kArith.count(strOp)) problems.push_back(line.Problem("\"H\" in 53 on " + strOp));
    if (c53 != ' ' && c53 != 'P' && c53 != 'H') problems.push_back(line.Problem("position 53 neither P nor H"));
    for (int i : {54, 56, 58})
        if (!fIndicator(line.Cols(i, i + 1)))
            problems.push_back(
                line.Problem("positions " + std::to_string(i) + "-" + std::to_string(i + 1) + " hold no indicator"));
    const std::string strF1 = line.Field(18, 27);
    const std::string strF2 = line.Field(33, 42);
    if (!strF2.empty() && line.At(33) == ' ') problems.push_back(line.Problem("factor 2 not left-justified in 33"));
    if (!strF1.empty() && line.At(18) == ' ') problems.push_back(line.Problem("factor 1 not left-justified in 18"));
    structure.Line(line, strOp, strF1, strF2);
}

// A data structure open for its subfields: one with neither a length nor an external
// description gets its length from its subfields, so without any it would have none, which the
// host refuses.
class StructureContent {
public:
    // Closes the structure before it first, so two headers in a row report the earlier one as
    // empty. The text of the problem is built now, while the header line is at hand, and used only
    // if nothing fills the structure.
    void Open(const HostLine& line, int fSized, std::vector<std::string>& problems)
    {
        Close(problems);
        m_strProblem = line.Problem("data structure with neither subfields nor a length");
        m_fOpen = 1;
        m_fFilled = fSized;
    }
    void Fill() { m_fFilled = 1; }
    // Clears the open flag, so repeated calls report once; callers can therefore call it on every
    // line that might end a structure.
    void Close(std::vector<std::string>& problems)
    {
        if (m_fOpen && !m_fFilled) problems.push_back(m_strProblem);
        m_fOpen = 0;
    }

private:
    std::string m_strProblem;
    int m_fOpen = 0;
    int m_fFilled = 0;
};

// The data structure whose subfields the next input lines give (none before the first
// header and after a constant or record line), its length (0 when it gives none), and whether
// the lines follow a record or field line, whose fields give positions too.
struct InputState {
    // At most one of fInDS and fInRecord is set: a data structure header raises the first and
    // lowers the second, a record or field line does the reverse, and a named constant lowers
    // both.
    int fInDS = 0;
    int iDSLength = 0;
    int fInRecord = 0;
    StructureContent content;
};

// The kind of line is told by the order of the tests: an unfinished constant takes the line first,
// then "DS" in 19-20, "C" in 43, positions in 44-51, and what is left is a record or field line.
// fInConstant and strConstant belong to the caller, which keeps them from one line to the next.
void CheckInputLine(const HostLine& line, int& fInConstant, std::string& strConstant, InputState& state,
                    std::vector<std::string>& problems)
{
    // Run once the literal is complete, because its apostrophes pair only over all pieces
    // together. A constant that does not begin with an apostrophe, such as a number, is not
    // tested. The text is cleared for the next constant.
    auto fEndConstant = [&]() {
        if (!strConstant.empty() && strConstant[0] == '\'' && !fQuotedLiteral(strConstant))
            problems.push_back(line.Problem("apostrophes of the constant do not pair: " + strConstant));
        strConstant.clear();
    };
    if (fInConstant) {
        // A continuation: the literal goes on from 21 (a quoted one after its apostrophe).
        std::string strPiece = line.From(21);
        while (!strPiece.empty() && strPiece.back() == ' ') strPiece.pop_back();
        const int fMore = !strPiece.empty() && strPiece.back() == '-';
        if (fMore) strPiece.pop_back();
        // Each continued piece begins with an apostrophe of its own that is not part of the value.
        // 'ABC- followed by 'DEF' gives 'ABCDEF'; with the apostrophe kept the text would be
        // 'ABC'DEF' and fail to pair.
        if (!strConstant.empty() && strConstant[0] == '\'') {
            if (strPiece.empty() || strPiece[0] != '\'')
                problems.push_back(line.Problem("continuation without its apostrophe in 21"));
            else
                strPiece.erase(0, 1);
        }
        strConstant += strPiece;
        if (!line.fBlank(7, 20)) problems.push_back(line.Problem("continuation with text before 21"));
        fInConstant = fMore;
        if (!fMore) fEndConstant();
        return;
    }
    if (line.Cols(19, 20) == "DS") {
        if (!fName(line.Field(7, 12), 6) && !line.fBlank(7, 12))
            problems.push_back(line.Problem("data structure name not in 7-12"));
        if (!fNumberRight(line, 44, 47) || !fNumberRight(line, 48, 51))
            problems.push_back(line.Problem("occurrences or length not right-justified"));
        state.fInDS = 1;
        state.fInRecord = 0;
        state.iDSLength = std::atoi(line.Cols(48, 51).c_str());
        // "E" in 17: an externally described structure, its subfields the file's.
        state.content.Open(line, state.iDSLength > 0 || line.At(17) == 'E', problems);
        return;
    }
    if (line.At(43) == 'C') {
        std::string strPiece = line.Cols(21, 42);
        while (!strPiece.empty() && strPiece.back() == ' ') strPiece.pop_back();
        // The "-" continues the constant only in 42. As the last character further left it is
        // reported and stays part of the text, and the constant counts as finished.
        const int fMore = !strPiece.empty() && strPiece.back() == '-' && line.At(42) == '-';
        if (!strPiece.empty() && strPiece.back() == '-' && !fMore)
            problems.push_back(line.Problem("\"-\" of a continued constant not in 42"));
        if (fMore) strPiece.pop_back();
        if (!fName(line.Field(53, 58), 6)) problems.push_back(line.Problem("constant name not from 53"));
        state.fInDS = 0;
        state.fInRecord = 0;
        state.content.Close(problems);
        strConstant = strPiece;
        fInConstant = fMore;
        if (!fMore) fEndConstant();
        return;
    }
    if (!line.fBlank(44, 51)) {
        // A subfield: from and to, the type letter, the name.
        if (!fNumberRight(line, 44, 47) || !fNumberRight(line, 48, 51) || line.fBlank(44, 47) || line.fBlank(48, 51)) {
            // Without two numbers the tests below have nothing to compute with, so the line is
            // left after one report.
            problems.push_back(line.Problem("from and to not right-justified in 44-51"));
            return;
        }
        const int iFrom = std::atoi(line.Cols(44, 47).c_str());
        const int iTo = std::atoi(line.Cols(48, 51).c_str());
        if (iFrom > iTo) problems.push_back(line.Problem("from above to"));
        if (iTo > 9999) problems.push_back(line.Problem("to above 9999"));
        // Field lines of a described record also give positions, so a preceding record line makes
        // them valid as a data structure does.
        if (!state.fInDS && !state.fInRecord) problems.push_back(line.Problem("subfield outside a data structure"));
        if (state.fInDS) state.content.Fill();
        // In a structure of 20 positions a subfield 18-22 is reported. Without a length the
        // structure is as long as its subfields make it and there is nothing to compare.
        if (state.fInDS && state.iDSLength > 0 && iTo > state.iDSLength)
            problems.push_back(line.Problem("subfield beyond its data structure's length"));
        if (line.At(43) != ' ' && line.At(43) != 'P' && line.At(43) != 'B')
            problems.push_back(line.Problem("position 43 neither P nor B"));
        if (line.At(52) != ' ' && !std::isdigit(static_cast<unsigned char>(line.At(52))))
            problems.push_back(line.Problem("decimals not a digit in 52"));
        // Only a subfield with decimals is numeric. Positions 1 to 4 with "P" are 4 bytes and so 7
        // digits. The order of from and to is tested again because a reversed pair would give a
        // size of zero or less.
        if (std::isdigit(static_cast<unsigned char>(line.At(52))) && iFrom <= iTo)
            CheckDigits(line, iDigitsOf(line.At(43), iTo - iFrom + 1), line.At(52) - '0', kRpgDigits, problems);
        if (!fName(line.Field(53, 58), 6) || line.iLength() > 58)
            problems.push_back(line.Problem("subfield name not from 53"));
        return;
    }
    // A record line, or a field's external name with its program name.
    state.fInDS = 0;
    state.fInRecord = 1;
    state.content.Close(problems);
    if (!line.fBlank(53, 58) && !fName(line.Field(53, 58), 6))
        problems.push_back(line.Problem("field name not from 53"));
}

void CheckFileLine(const HostLine& line, std::vector<std::string>& problems)
{
    // Position 7 decides: a file's name begins there, while a continuation line leaves it blank
    // and carries just a keyword.
    if (line.At(7) != ' ') {
        // A file: its name, type, format "F" or blank, "E" for externally described.
        if (!fName(line.Field(7, 14), 8)) problems.push_back(line.Problem("file name not in 7-14"));
        if (std::string("IOUC").find(line.At(15)) == std::string::npos)
            problems.push_back(line.Problem("file type not in 15"));
        if (line.At(19) != 'E') problems.push_back(line.Problem("no \"E\" in 19"));
        static const std::set<std::string> kDevices = {"DISK", "WORKSTN", "PRINTER"};
        if (!kDevices.count(line.Field(40, 46))) problems.push_back(line.Problem("no device in 40-46"));
        if (!line.fBlank(53, 53) && line.At(53) != 'K') problems.push_back(line.Problem("keyword not from 53"));
        return;
    }
    // A continuation: a keyword from 53.
    if (line.At(53) != 'K') problems.push_back(line.Problem("continuation keyword not from 53"));
}

void CheckExtensionLine(const HostLine& line, std::vector<std::string>& problems)
{
    if (!fName(line.Field(27, 32), 6) || line.At(27) == ' ')
        problems.push_back(line.Problem("array name not in 27-32"));
    if (!fNumberRight(line, 33, 35) || !fNumberRight(line, 36, 39) || !fNumberRight(line, 40, 42))
        problems.push_back(line.Problem("entries or length not right-justified"));
    if (line.At(44) != ' ' && !std::isdigit(static_cast<unsigned char>(line.At(44))))
        problems.push_back(line.Problem("decimals not a digit in 44"));
    // A digit in 44 makes the elements numeric. A blank length then reads as 0 and is reported by
    // CheckDigits.
    if (std::isdigit(static_cast<unsigned char>(line.At(44))))
        CheckDigits(line, std::atoi(line.Cols(40, 42).c_str()), line.At(44) - '0', kRpgDigits, problems);
}

// The text of a compile directive's TEXT keyword: quoted, its parentheses in pairs.
void CheckDirective(const HostLine& line, std::vector<std::string>& problems)
{
    // Position 6 holds "Z" or "Y" and 7 the "*", so the directive's text begins in 9. A directive
    // that does not begin with TEXT( is not looked into.
    const std::string str = line.From(9);
    if (str.rfind("TEXT(", 0) != 0) return;
    if (str.size() < 7 || str.back() != ')') {
        problems.push_back(line.Problem("TEXT not closed"));
        return;
    }
    // Drops the five characters of TEXT( and the closing parenthesis: TEXT('ABC') has 11
    // characters, and the 5 from index 5 are 'ABC'. The size test above leaves at least one
    // character between the parentheses.
    const std::string strLiteral = str.substr(5, str.size() - 6);
    if (!fQuotedLiteral(strLiteral)) {
        problems.push_back(line.Problem("TEXT apostrophes do not pair"));
        return;
    }
    // Here the parentheses inside the quotes count, unlike in fBalancedKeyword, which passes over
    // quoted text.
    int iDepth = 0;
    for (char c : strLiteral) {
        if (c == '(') ++iDepth;
        if (c == ')' && --iDepth < 0) break;
    }
    if (iDepth != 0) problems.push_back(line.Problem("TEXT parentheses do not pair"));
}

// ---- RPG IV members. ----

// The parentheses and apostrophes of one keyword, its continuations joined, are balanced.
int fBalancedKeyword(const std::string& str)
{
    // CONST('A)') is balanced because the inner parenthesis stands in quotes. A closing
    // parenthesis ahead of its opening one fails at once, so )( does not pass on equal counts. A
    // doubled apostrophe flips the flag twice and changes nothing.
    int iDepth = 0;
    bool fQuoted = false;
    for (char c : str) {
        if (c == '\'') fQuoted = !fQuoted;
        if (fQuoted) continue;
        if (c == '(') ++iDepth;
        if (c == ')' && --iDepth < 0) return 0;
    }
    return !fQuoted && iDepth == 0;
}

// The specification types of RPG IV in the order the compiler reads them.
int iSpecOrderIV(char c)
{
    // There is no E here, arrays being defined on D lines, so an RPG extension line left in a
    // member is reported as no specification type. P ranks last with 6.
    const std::string kOrder = "HFDICOP";
    const size_t i = kOrder.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

// RPG's operation codes as RPG IV spells them: the shortened ones in full.
const std::set<std::string>& OperationsIV()
{
    // Built once, on first use, from RPG's set. The shortened codes are removed and not just
    // joined by the full ones, so an UPDAT left in an RPG IV member is an unknown operation.
    static const std::set<std::string> ops = [] {
        std::set<std::string> set = Operations();
        for (const char* psz : {"COMIT", "SELEC", "UPDAT", "DELET", "UNLCK", "REDPE", "OCUR", "RETRN"}) set.erase(psz);
        for (const char* psz : {"COMMIT", "SELECT", "UPDATE", "DELETE", "UNLOCK", "READPE", "RETURN", "EVAL"})
            set.insert(psz);
        return set;
    }();
    return ops;
}

int fKnownOperationIV(const std::string& strOp)
{
    if (OperationsIV().count(strOp)) return 1;
    // RPG IV spells RPG's WHxx in full, WHENxx.
    for (const char* psz : {"IF", "DOW", "DOU", "WHEN", "AND", "OR", "CAB", "COMP"})
        if (!CompareOf(strOp, psz).empty()) return 1;
    return 0;
}

// A comma outside a quoted literal.
int fHasComma(const std::string& str)
{
    bool fQuoted = false;
    for (char c : str) {
        if (c == '\'') fQuoted = !fQuoted;
        if (!fQuoted && c == ',') return 1;
    }
    return 0;
}

// A result of RPG IV: a name of at most 14, name(index), an indicator.
int fResultIV(const std::string& str)
{
    // Passes *IN37, CUSTNO, ARR(I), ARR(3) and *IN(37); refuses ARR(I+1), whose index is neither a
    // name nor a number. "*IN" with an index needs a branch of its own because fName takes no "*".
    if (fIndicatorName(str)) return 1;
    const size_t i = str.find('(');
    if (i == std::string::npos) return fName(str, 14);
    if (str.back() != ')') return 0;
    const std::string strIndex = str.substr(i + 1, str.size() - i - 2);
    if (str.substr(0, i) == "*IN") return fDigits(strIndex) || fName(strIndex, 14);
    return fName(str.substr(0, i), 14) && (fName(strIndex, 14) || fDigits(strIndex));
}

// Works like CheckCalcLine on the wider RPG IV columns. Two things differ: the extender stands in
// parentheses behind the operation, and the operation is translated before it goes to
// CalcStructure.
void CheckCalcLineIV(const HostLine& line, CalcStructure& structure, std::vector<std::string>& problems)
{
    if (!line.fBlank(7, 8)) problems.push_back(line.Problem("positions 7-8 not blank"));
    const std::string strCond = line.Cols(9, 11);
    if (strCond.find_first_not_of(' ') != std::string::npos) {
        const int fOne =
            (line.At(9) == ' ' || line.At(9) == 'N') && fIndicator(line.Cols(10, 11)) && !line.fBlank(10, 11);
        if (!fOne) problems.push_back(line.Problem("positions 9-11 hold no one indicator"));
    }
    // The operation from 26, its extender in parentheses right after it.
    std::string strOpCols = line.Field(26, 35);
    std::string strExtender;
    const size_t iParen = strOpCols.find('(');
    if (iParen != std::string::npos) {
        strExtender = strOpCols.substr(iParen);
        // For "ADD (H)" the last nonblank before the parenthesis is at index 2, so the operation
        // is cut to "ADD". With the parenthesis at index 0 the search start wraps to the end of
        // the text, nothing is cut, and the field is reported as no known operation.
        strOpCols.erase(strOpCols.find_last_not_of(' ', iParen - 1) + 1);
    }
    const std::string strOp = strOpCols;
    if (line.At(26) == ' ' || !fKnownOperationIV(strOp))
        problems.push_back(line.Problem("no known operation left-justified in 26-35"));
    static const std::set<std::string> kPadOps = {"MOVE", "MOVEL", "MOVEA", "SUBST", "CAT"};
    static const std::set<std::string> kArith = {"Z-ADD", "Z-SUB", "ADD", "SUB", "MULT", "DIV", "SQRT", "XFOOT"};
    // The extender is everything from the parenthesis to 35, so a combination such as (PH) matches
    // neither form and is reported.
    if (strExtender == "(P)") {
        if (!kPadOps.count(strOp)) problems.push_back(line.Problem("\"(P)\" on " + strOp));
    } else if (strExtender == "(H)") {
        if (!kArith.count(strOp)) problems.push_back(line.Problem("\"(H)\" on " + strOp));
    } else if (!strExtender.empty()) {
        problems.push_back(line.Problem("extender neither (P) nor (H)"));
    }
    const std::string strF1 = line.Field(12, 25);
    const std::string strF2 = line.Field(36, 49);
    const std::string strResult = line.Field(50, 63);
    if (!strF1.empty() && line.At(12) == ' ') problems.push_back(line.Problem("factor 1 not left-justified in 12"));
    if (!strF2.empty() && line.At(36) == ' ') problems.push_back(line.Problem("factor 2 not left-justified in 36"));
    if (!strResult.empty() && line.At(50) == ' ') problems.push_back(line.Problem("result not left-justified in 50"));
    for (const std::string* pstr : {&strF1, &strF2, &strResult})
        if (fHasComma(*pstr)) problems.push_back(line.Problem("a comma element: " + *pstr));
    // A result with a comma has just been reported, so it is not reported again as no name.
    if (!strResult.empty() && !fHasComma(strResult) && !fResultIV(strResult))
        problems.push_back(line.Problem("result no name of at most 14"));
    if (!fNumberRight(line, 64, 68)) problems.push_back(line.Problem("length not right-justified in 64-68"));
    if (!fNumberRight(line, 69, 70)) problems.push_back(line.Problem("decimals not right-justified in 69-70"));
    if (!line.fBlank(64, 68) && !line.fBlank(69, 70))
        CheckDigits(line, std::atoi(line.Cols(64, 68).c_str()), std::atoi(line.Cols(69, 70).c_str()), kRpgIVDigits,
                    problems);
    for (int i : {71, 73, 75})
        if (!fIndicator(line.Cols(i, i + 1)))
            problems.push_back(
                line.Problem("positions " + std::to_string(i) + "-" + std::to_string(i + 1) + " hold no indicator"));
    if (!line.fBlank(77, 80)) problems.push_back(line.Problem("positions 77-80 not blank"));
    // The structure is RPG's: SELECT opens what ENDSL closes, WHENxx is WHxx.
    const std::string strWhen = CompareOf(strOp, "WHEN");
    // CalcStructure knows just RPG's codes: SELECT goes in as SELEC and WHENEQ as WHEQ. Passed
    // untranslated, SELECT would open nothing and its ENDSL would be reported.
    structure.Line(line, strOp == "SELECT" ? "SELEC" : (strWhen.empty() ? strOp : "WH" + strWhen), strF1, strF2);
}

// The keywords of a definition or file description, joined across their "-" continuations.
class KeywordText {
public:
    // Keeps references, so both the set of known names and the problem list must outlive the
    // object. CheckRpgIVSource has one for D lines and one for F lines, as the two allow different
    // keywords.
    KeywordText(const std::set<std::string>& known, std::vector<std::string>& problems)
        : m_known(known), m_problems(problems)
    {
    }
    // m_iLine doubles as the flag: line numbers begin at 1, so 0 means that no keyword is waiting
    // for its continuation.
    int fOpen() const { return m_iLine != 0; }
    // The text from 44 of a line.
    void Line(const HostLine& line)
    {
        std::string str = line.From(44);
        while (!str.empty() && str.back() == ' ') str.pop_back();
        if (str.empty() && !fOpen()) return;
        if (!fOpen()) m_iLine = line.iNumber();
        // Pieces are joined without a blank between them: CONST('AB- and CD') become
        // CONST('ABCD').
        const int fMore = !str.empty() && str.back() == '-';
        if (fMore) str.pop_back();
        m_str += str;
        if (!fMore) End();
    }
    // A line that cannot continue the keyword ends it.
    void Break()
    {
        // Called on each specification of another type and once after the last line. An open
        // keyword is then reported and still judged as far as it goes, and the state is cleared
        // for the next one.
        if (!fOpen()) return;
        m_problems.push_back("line " + std::to_string(m_iLine) + ": keyword continued at no line: " + m_str);
        End();
    }

private:
    void End()
    {
        if (!fBalancedKeyword(m_str))
            m_problems.push_back("line " + std::to_string(m_iLine) + ": keyword not balanced: " + m_str);
        // Each keyword's name, at depth 0 outside literals.
        int iDepth = 0;
        bool fQuoted = false;
        std::string strWord;
        auto Word = [&]() {
            if (!strWord.empty() && !m_known.count(strWord))
                m_problems.push_back("line " + std::to_string(m_iLine) + ": unknown keyword " + strWord);
            strWord.clear();
        };
        // INZ DIM(10) gives INZ at the blank and DIM at the parenthesis; the 10 is at depth 1 and
        // is passed over. After the closing parenthesis the word is empty, which Word ignores.
        for (char c : m_str) {
            if (c == '\'') fQuoted = !fQuoted;
            if (fQuoted) continue;
            if (c == '(' && iDepth++ == 0) Word();
            if (c == ')') --iDepth;
            if (iDepth != 0 || c == ')' || c == '(') continue;
            if (c == ' ')
                Word();
            else
                strWord += c;
        }
        Word();
        m_str.clear();
        m_iLine = 0;
    }

    const std::set<std::string>& m_known;
    std::vector<std::string>& m_problems;
    std::string m_str;
    int m_iLine = 0;
};

// The data structure the definition lines give subfields of (none outside one), its length.
struct DefState {
    // Raised by a DS line and lowered by an S or C line; lines with a blank type leave it, since
    // they hold subfields.
    int fInDS = 0;
    int iDSLength = 0;
    StructureContent content;
};

// An open keyword claims the line first: a continuation has no definition columns and must not be
// read as a subfield. Both paths end in keywords.Line, which takes the text from 44.
void CheckDefLine(const HostLine& line, DefState& state, KeywordText& keywords, std::vector<std::string>& problems)
{
    const std::string strName = line.Field(7, 21);
    const std::string strType = line.Cols(24, 25);
    const int fContinuation = keywords.fOpen();
    if (fContinuation) {
        if (!line.fBlank(7, 43)) problems.push_back(line.Problem("keyword continuation with text before 44"));
        keywords.Line(line);
        return;
    }
    if (!strName.empty() && !fName(strName, 15)) problems.push_back(line.Problem("name not in 7-21"));
    if (line.At(22) != ' ' && line.At(22) != 'E') problems.push_back(line.Problem("position 22 neither blank nor E"));
    if (line.At(23) != ' ' && !(line.At(23) == 'S' && strType == "DS"))
        problems.push_back(line.Problem("position 23 neither blank nor S of a status structure"));
    static const std::set<std::string> kTypes = {"  ", "S ", "DS", "C "};
    if (!kTypes.count(strType)) problems.push_back(line.Problem("no S, DS or C in 24-25"));
    if (!fNumberRight(line, 26, 32) || !fNumberRight(line, 33, 39))
        problems.push_back(line.Problem("from or to not right-justified in 26-39"));
    if (std::string(" ACPSBIZ").find(line.At(40)) == std::string::npos)
        problems.push_back(line.Problem("type in 40 not A, C, P, S, B, I or Z"));
    // A timestamp's length is its type's: none by length, 26 by positions, and no decimals.
    if (line.At(40) == 'Z') {
        // By positions, 1 to 26 gives 26 - (1 - 1) = 26 bytes and passes. Without a from position
        // the length has to be blank, and the decimals have to be blank either way.
        const int fPositions = !line.fBlank(26, 32);
        const int iBytes =
            std::atoi(line.Cols(33, 39).c_str()) - (fPositions ? std::atoi(line.Cols(26, 32).c_str()) - 1 : 0);
        if ((fPositions && iBytes != 26) || (!fPositions && !line.fBlank(33, 39)) || !line.fBlank(41, 42))
            problems.push_back(line.Problem("timestamp not of 26 positions, or with a length or decimals"));
    }
    if (!fNumberRight(line, 41, 42)) problems.push_back(line.Problem("decimals not right-justified in 41-42"));
    if (line.At(43) != ' ') problems.push_back(line.Problem("position 43 not blank"));
    // A numeric by its type or its decimals, of a length or of positions.
    const char cData = line.At(40);
    const int fNumeric = cData == 'P' || cData == 'S' || (cData == ' ' && !line.fBlank(41, 42));
    if (strType != "DS" && strType != "C " && fNumeric && !line.fBlank(33, 39)) {
        const int iTo = std::atoi(line.Cols(33, 39).c_str());
        // 0 marks the length notation, where 33-39 already gives the digits. Type "P" in positions
        // 1 to 4 has 4 bytes and 7 digits; type "P" with a length of 7 has 7 digits directly.
        const int iBytes = line.fBlank(26, 32) ? 0 : iTo - std::atoi(line.Cols(26, 32).c_str()) + 1;
        // By positions a subfield without a type is zoned.
        const int iDigits = iBytes ? iDigitsOf(cData, iBytes) : iTo;
        CheckDigits(line, iDigits, std::atoi(line.Cols(41, 42).c_str()), kRpgIVDigits, problems);
    }
    if (strType == "DS") {
        state.fInDS = 1;
        state.iDSLength = std::atoi(line.Cols(33, 39).c_str());
        // "E" in 22 or a like-definition: its subfields come from elsewhere.
        const std::string strKeywords = line.From(44);
        const int fDescribed = line.At(22) == 'E' || strKeywords.find("EXTNAME(") != std::string::npos ||
                               strKeywords.find("LIKEDS(") != std::string::npos ||
                               strKeywords.find("LIKEREC(") != std::string::npos;
        state.content.Open(line, state.iDSLength > 0 || fDescribed, problems);
    } else if (strType != "  ") {
        state.fInDS = 0;
        state.content.Close(problems);
    } else if (!strName.empty()) {
        // A subfield: by its positions or its length.
        if (!state.fInDS) problems.push_back(line.Problem("subfield outside a data structure"));
        if (state.fInDS) state.content.Fill();
        if (!line.fBlank(26, 32)) {
            const int iFrom = std::atoi(line.Cols(26, 32).c_str());
            const int iTo = std::atoi(line.Cols(33, 39).c_str());
            if (iFrom > iTo) problems.push_back(line.Problem("from above to"));
            if (iTo > 65535) problems.push_back(line.Problem("to above 65535"));
            if (state.iDSLength > 0 && iTo > state.iDSLength)
                problems.push_back(line.Problem("subfield beyond its data structure's length"));
        }
    }
    // Reached also by a line with neither name nor type, which may carry keywords alone.
    keywords.Line(line);
}

void CheckFileLineIV(const HostLine& line, KeywordText& keywords, std::vector<std::string>& problems)
{
    // A line blank in 7-43 is a continuation even when the keyword before it is complete, since a
    // further keyword of a file can stand on its own line from 44. While a keyword is open, the
    // line belongs to it whatever it holds in front.
    if (keywords.fOpen() || line.fBlank(7, 43)) {
        if (!line.fBlank(7, 43)) problems.push_back(line.Problem("keyword continuation with text before 44"));
        if (line.fBlank(44, 100)) problems.push_back(line.Problem("continuation keyword not from 44"));
        keywords.Line(line);
        return;
    }
    if (!fName(line.Field(7, 16), 10) || line.At(7) == ' ') problems.push_back(line.Problem("file name not in 7-16"));
    if (std::string("IOUC").find(line.At(17)) == std::string::npos)
        problems.push_back(line.Problem("file type not in 17"));
    if (line.At(18) != ' ' && line.At(18) != 'F') problems.push_back(line.Problem("position 18 neither blank nor F"));
    if (line.At(20) != ' ' && line.At(20) != 'A') problems.push_back(line.Problem("position 20 neither blank nor A"));
    if (line.At(22) != 'E') problems.push_back(line.Problem("no \"E\" in 22"));
    if (line.At(34) != ' ' && line.At(34) != 'K') problems.push_back(line.Problem("position 34 neither blank nor K"));
    static const std::set<std::string> kDevices = {"DISK", "WORKSTN", "PRINTER"};
    if (!kDevices.count(line.Field(36, 42))) problems.push_back(line.Problem("no device in 36-42"));
    keywords.Line(line);
}

std::vector<std::string> CheckRpgIVSource(const std::string& strFile)
{
    // A keyword outside these two sets is reported by KeywordText, so a new keyword in the members
    // must be added here first.
    static const std::set<std::string> kDefKeywords = {"INZ",   "DIM",   "OCCURS", "EXTNAME",
                                                       "CONST", "CCSID", "CTDATA", "PERRCD"};
    static const std::set<std::string> kFileKeywords = {"INFSR", "USROPN", "COMMIT", "RENAME",
                                                        "SFILE", "INFDS",  "OFLIND"};
    std::vector<std::string> problems;
    CalcStructure structure(problems);
    KeywordText defKeywords(kDefKeywords, problems);
    KeywordText fileKeywords(kFileKeywords, problems);
    DefState defs;
    int iLastSpec = -1;
    int fSpecSeen = 0;
    int fData = 0;
    // Number of the line of the open /FREE, or 0 outside a block; it serves as a flag and for the
    // report at the end.
    int iFreeLine = 0;
    const int iCalc = iSpecOrderIV('C');
    const int iProcedures = iSpecOrderIV('P');
    // The procedures after the main source: each from "P name B" to "P name E", its own D
    // lines, then its C lines.
    int iProcedureLine = 0;
    int iInProcedure = -1;
    for (const HostLine& line : ReadLines(strFile)) {
        // Behind the "**" line nothing is a specification any more, so the compile-time data are
        // tested for length alone.
        if (fData) {
            if (line.iLength() > 80) problems.push_back(line.Problem("data line longer than 80"));
            continue;
        }
        if (line.str() == "**" || line.str().rfind("** ", 0) == 0) {
            fData = 1;
            continue;
        }
        if (line.iLength() > 100) problems.push_back(line.Problem("longer than 100"));
        const std::string strDirective = line.Field(7, 100);
        if (line.fBlank(1, 6) && (strDirective == "/FREE" || strDirective == "/END-FREE")) {
            if (line.At(7) != '/') problems.push_back(line.Problem(strDirective + " not from 7"));
            if (strDirective == "/FREE") {
                if (iFreeLine) problems.push_back(line.Problem("/FREE inside a free-form block"));
                // The block counts as a C specification: inside a procedure it sets the
                // procedure's own rank, otherwise the main source's, so a D line after /END-FREE
                // is reported as coming after a later type.
                if (iProcedureLine)
                    iInProcedure = iCalc;
                else if (iLastSpec > iCalc)
                    problems.push_back(line.Problem("/FREE after the calculations"));
                if (!iProcedureLine) iLastSpec = std::max(iLastSpec, iCalc);
                fSpecSeen = 1;
                iFreeLine = line.iNumber();
            } else {
                if (!iFreeLine) problems.push_back(line.Problem("/END-FREE outside a free-form block"));
                iFreeLine = 0;
            }
            continue;
        }
        // Stands before the specification tests, since free lines leave positions 1-8 blank and
        // have no type in 6.
        if (iFreeLine) {
            std::string str = line.From(9);
            while (!str.empty() && str.back() == ' ') str.pop_back();
            if (!line.fBlank(1, 8) || line.At(9) == ' ') problems.push_back(line.Problem("free line not from 9"));
            if (str.empty() || str.back() != ';') problems.push_back(line.Problem("free line without \";\""));
            continue;
        }
        if (line.iLength() < 6) {
            problems.push_back(line.Problem("shorter than 6 positions"));
            continue;
        }
        if (!line.fBlank(1, 5)) problems.push_back(line.Problem("positions 1-5 not blank"));
        const char cSpec = line.At(6);
        // Comment lines leave the loop here, before the calls of Break, so a comment between a
        // keyword and its continuation does not end the keyword.
        if (line.At(7) == '*') {
            if (cSpec == 'Z' || cSpec == 'Y') {
                if (fSpecSeen) problems.push_back(line.Problem("directive after a specification"));
                CheckDirective(line, problems);
            } else if (cSpec != ' ' && iSpecOrderIV(cSpec) < 0) {
                problems.push_back(line.Problem("comment of no specification type"));
            }
            continue;
        }
        const int iOrder = iSpecOrderIV(cSpec);
        if (iOrder < 0) {
            problems.push_back(line.Problem("no specification type in 6"));
            continue;
        }
        fSpecSeen = 1;
        if (cSpec == 'P') {
            const char cEdge = line.At(24);
            if (cEdge == 'B') {
                if (iProcedureLine) problems.push_back(line.Problem("procedure begun inside a procedure"));
                // The line number marks the procedure as open, and the rank restarts at -1, so
                // each procedure may begin again with D lines.
                iProcedureLine = line.iNumber();
                iInProcedure = -1;
            } else if (cEdge == 'E') {
                if (!iProcedureLine) problems.push_back(line.Problem("procedure end without its begin"));
                iProcedureLine = 0;
            } else {
                problems.push_back(line.Problem("procedure line neither B nor E in 24"));
            }
        } else if (iLastSpec == iProcedures) {
            // iLastSpec stays at the rank of P once a P line was seen, so this branch takes the
            // later lines of other types and the test of the main order below is no longer
            // reached.
            if (!iProcedureLine)
                problems.push_back(line.Problem(std::string(1, cSpec) + " outside a procedure after the main source"));
            else if (cSpec != 'D' && cSpec != 'C')
                problems.push_back(line.Problem(std::string(1, cSpec) + " inside a procedure"));
            else if (iOrder < iInProcedure)
                problems.push_back(line.Problem(std::string(1, cSpec) + " after a later type in a procedure"));
            iInProcedure = std::max(iInProcedure, iOrder);
        } else if (iOrder < iLastSpec) {
            problems.push_back(line.Problem(std::string(1, cSpec) + " after a later type"));
        }
        iLastSpec = std::max(iLastSpec, iOrder);
        // A D line may continue a keyword or fill a structure; any other specification ends both.
        if (cSpec != 'D') {
            defKeywords.Break();
            defs.content.Close(problems);
        }
        if (cSpec != 'F') fileKeywords.Break();
        // H, I, O and P lines have no column check of their own here.
        switch (cSpec) {
        case 'C': CheckCalcLineIV(line, structure, problems); break;
        case 'D': CheckDefLine(line, defs, defKeywords, problems); break;
        case 'F': CheckFileLineIV(line, fileKeywords, problems); break;
        default: break;
        }
    }
    // The end of the member counts like a line of another type: what is still open is reported
    // now.
    defKeywords.Break();
    defs.content.Close(problems);
    fileKeywords.Break();
    if (iFreeLine) problems.push_back("line " + std::to_string(iFreeLine) + ": /FREE never ended");
    if (iProcedureLine) problems.push_back("line " + std::to_string(iProcedureLine) + ": procedure never ended");
    structure.End();
    return problems;
}
// A name of the generator's own fields: a variable's field "F", a work field "T" or a field
// implementation's work field "D" (a screen field's or a date's conversion copy), then the
// function's number (a digit first) and the field's, five letters or digits in all. The fields
// of device files and external structures come from their descriptions, which the member does
// not hold; these the member declares itself.
int fGeneratedField(const std::string& str)
{
    // F12ABC passes; FLDNAM does not, since its second character is no digit. The size of 6
    // includes the leading letter.
    return str.size() == 6 && (str[0] == 'F' || str[0] == 'T' || str[0] == 'D') &&
           std::isdigit(static_cast<unsigned char>(str[1])) &&
           str.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1) == std::string::npos;
}

// A factor or result without its index: "AY1,N" and "ARR(I)" are AY1 and ARR.
std::string OperandName(const std::string& str)
{
    const size_t i = str.find_first_of(",(");
    return i == std::string::npos ? str : str.substr(0, i);
}

// Every generated field a calculation names is declared: by a data structure, a subfield, a
// constant, an array, a field rename, a definition, or a calculation's own length.
void CheckDeclaredFields(const std::vector<HostLine>& lines, int fRPGIV, std::vector<std::string>& problems)
{
    // The loop only collects, and the comparison waits until its end, because a field may get its
    // length from a calculation that stands after its first use.
    std::set<std::string> declared;
    // The pointers refer to elements of the caller's vector, which must not change while this
    // runs.
    std::vector<std::pair<std::string, const HostLine*>> used;
    for (const HostLine& line : lines) {
        if (line.str() == "**" || line.str().rfind("** ", 0) == 0) break;
        if (line.At(7) == '*' || line.At(7) == '/') continue;
        const char cSpec = line.At(6);
        if (cSpec == 'I') {
            // An input line can have a name in 7-12, in 53-58 or in both. They are taken without
            // asking for the kind of line, and a blank one adds an empty name that matches no
            // generated field.
            declared.insert(line.Field(7, 12));
            declared.insert(line.Field(53, 58));
        } else if (cSpec == 'E') {
            declared.insert(line.Field(27, 32));
        } else if (cSpec == 'D') {
            declared.insert(line.Field(7, 21));
        } else if (cSpec == 'C') {
            const std::string strF1 = fRPGIV ? line.Field(12, 25) : line.Field(18, 27);
            const std::string strF2 = fRPGIV ? line.Field(36, 49) : line.Field(33, 42);
            const std::string strResult = fRPGIV ? line.Field(50, 63) : line.Field(43, 48);
            // A result with a length on its line is declared by that line.
            if (fRPGIV ? !line.fBlank(64, 68) : !line.fBlank(49, 51)) declared.insert(OperandName(strResult));
            // Tags and subroutines share the forms of the names; they are no fields.
            static const std::set<std::string> kLabels = {"TAG", "GOTO", "EXSR", "BEGSR", "ENDSR"};
            const std::string strOp = fRPGIV ? line.Field(26, 35) : line.Field(28, 32);
            // CABxx is left out with the label operations, since its result names a tag.
            if (kLabels.count(strOp) || strOp.rfind("CAB", 0) == 0) continue;
            for (const std::string* pstr : {&strF1, &strF2, &strResult})
                if (fGeneratedField(OperandName(*pstr))) used.push_back({OperandName(*pstr), &line});
        }
    }
    for (const auto& [strName, pLine] : used)
        if (!declared.count(strName)) problems.push_back(pLine->Problem("field " + strName + " declared nowhere"));
}

// The program-name constant P0: its literal without apostrophes, or "" without one.
std::string ProgramNameConstant(const std::vector<HostLine>& lines, int fRPGIV)
{
    for (const HostLine& line : lines) {
        std::string str;
        // RPG holds the literal in 21-42 of the constant's line, RPG IV in the CONST keyword.
        // CONST( fills 44-49, so the value begins in 50, and the cut at the last parenthesis turns
        // 'ABC') into 'ABC'.
        if (!fRPGIV && line.At(6) == 'I' && line.At(7) != '*' && line.At(43) == 'C' && line.Field(53, 58) == "P0")
            str = line.Field(21, 42);
        else if (fRPGIV && line.At(6) == 'D' && line.At(7) != '*' && line.Field(7, 21) == "P0" &&
                 line.Field(44, 100).rfind("CONST(", 0) == 0)
            str = line.Field(50, 100).substr(0, line.Field(50, 100).rfind(')'));
        else
            continue;
        if (str.size() >= 2 && str.front() == '\'' && str.back() == '\'') str = str.substr(1, str.size() - 2);
        // find_last_not_of gives npos for an all-blank name, and npos + 1 is 0, so the name
        // becomes empty and counts as absent.
        str.erase(str.find_last_not_of(' ') + 1);
        return str;
    }
    return "";
}
std::vector<std::string> CheckRpgMember(const std::string& strFile)
{
    std::vector<std::string> problems;
    CalcStructure structure(problems);
    int iLastSpec = -1;
    int fSpecSeen = 0;
    int fData = 0;
    int fInConstant = 0;
    std::string strConstant;
    InputState input;
    for (const HostLine& line : ReadLines(strFile)) {
        if (fData) {
            if (line.iLength() > 80) problems.push_back(line.Problem("data line longer than 80"));
            continue;
        }
        if (line.str() == "**" || line.str().rfind("** ", 0) == 0) {
            fData = 1;
            continue;
        }
        if (line.iLength() > 74) problems.push_back(line.Problem("longer than 74"));
        if (line.iLength() < 6) {
            problems.push_back(line.Problem("shorter than 6 positions"));
            continue;
        }
        if (!line.fBlank(1, 5)) problems.push_back(line.Problem("positions 1-5 not blank"));
        const char cSpec = line.At(6);
        if (line.At(7) == '*') {
            if (cSpec == 'Z' || cSpec == 'Y') {
                if (fSpecSeen) problems.push_back(line.Problem("directive after a specification"));
                CheckDirective(line, problems);
            } else if (cSpec != ' ' && iSpecOrder(cSpec) < 0) {
                problems.push_back(line.Problem("comment of no specification type"));
            }
            continue;
        }
        const int iOrder = iSpecOrder(cSpec);
        if (iOrder < 0) {
            problems.push_back(line.Problem("no specification type in 6"));
            continue;
        }
        fSpecSeen = 1;
        if (iOrder < iLastSpec) problems.push_back(line.Problem(std::string(1, cSpec) + " after a later type"));
        // The highest rank so far is kept, so in F, C, F, C only the second F is reported.
        iLastSpec = std::max(iLastSpec, iOrder);
        if (cSpec != 'I') input.content.Close(problems);
        if (fInConstant && cSpec != 'I') {
            problems.push_back(line.Problem("a named constant never ended"));
            // Cleared, or each following specification would repeat the report.
            fInConstant = 0;
        }
        switch (cSpec) {
        case 'C': CheckCalcLine(line, structure, problems); break;
        case 'I': CheckInputLine(line, fInConstant, strConstant, input, problems); break;
        case 'F': CheckFileLine(line, problems); break;
        case 'E': CheckExtensionLine(line, problems); break;
        default: break;
        }
    }
    if (fInConstant) problems.push_back("a named constant never ended");
    input.content.Close(problems);
    structure.End();
    return problems;
}
} // namespace

std::vector<std::string> CheckRpgSource(const std::string& strFile, int fRPGIV)
{
    // The field check reads the member afresh and runs last, so its problems follow those of the
    // column and structure checks.
    std::vector<std::string> problems = fRPGIV ? CheckRpgIVSource(strFile) : CheckRpgMember(strFile);
    CheckDeclaredFields(ReadLines(strFile), fRPGIV, problems);
    return problems;
}

std::vector<std::string> CheckRpgSource(const std::string& strFile, int fRPGIV, const std::string& strMember)
{
    std::vector<std::string> problems = CheckRpgSource(strFile, fRPGIV);
    if (!fName(strMember, 10)) problems.push_back("member name " + strMember + " is no host name");
    const std::string strConstant = ProgramNameConstant(ReadLines(strFile), fRPGIV);
    if (!strConstant.empty() && strConstant != strMember)
        problems.push_back("program-name constant P0 '" + strConstant + "' is not the member's name " + strMember);
    return problems;
}

std::vector<DdsRecordFormat> DdsRecordFormats(const std::string& strFile)
{
    std::vector<DdsRecordFormat> formats;
    for (const HostLine& line : ReadLines(strFile)) {
        if (line.At(6) != 'A' || line.At(7) == '*') continue;
        if (line.At(17) == 'R') formats.push_back({line.Field(19, 28), 0});
        // Lines before the first "R" hold keywords of the whole file and belong to no format.
        if (formats.empty()) continue;
        // The record's keywords, from 45 on its line and on those that follow: SFL alone makes
        // it a subfile (SFLCTL and the other SFL keywords belong to its control record).
        std::string strWord;
        // The added blank ends a word that reaches the end of the line, so a lone SFL in 45-47 is
        // seen.
        for (char c : line.From(45) + " ") {
            if (c == ' ' || c == '(') {
                if (strWord == "SFL") formats.back().fSubfile = 1;
                strWord.clear();
            } else {
                strWord += c;
            }
        }
    }
    return formats;
}

std::vector<std::string> CheckRpgDeviceFiles(const std::string& strMember, int fRPGIV,
                                             const std::vector<std::string>& ddsFiles)
{
    std::vector<std::string> problems;
    std::map<std::string, int> formats;
    // A format name found in two files counts as a subfile if either file makes it one.
    for (const std::string& strFile : ddsFiles)
        for (const DdsRecordFormat& format : DdsRecordFormats(strFile)) formats[format.strName] |= format.fSubfile;
    // The member's files, the records it renames and the subfiles it declares.
    std::set<std::string> files;
    std::map<std::string, int> declared;
    std::vector<HostLine> lines = ReadLines(strMember);
    auto Declare = [&](const HostLine& line, const std::string& strFormat) {
        declared[strFormat] = line.iNumber();
        auto it = formats.find(strFormat);
        if (it == formats.end() || !it->second)
            problems.push_back(line.Problem("SFILE of " + strFormat + ", no subfile of the device files"));
    };
    for (const HostLine& line : lines) {
        if (line.At(6) != 'F' || line.At(7) == '*') continue;
        if (fRPGIV) {
            if (!line.fBlank(7, 16)) files.insert(line.Field(7, 16));
            const std::string strKeyword = line.Field(44, 100);
            const size_t iColon = strKeyword.find(':');
            // RENAME(OLD:NEW) adds NEW, the name the calculations use, to the files, so operations
            // on it are not looked up among the device formats.
            if (strKeyword.rfind("RENAME(", 0) == 0 && iColon != std::string::npos)
                files.insert(strKeyword.substr(iColon + 1, strKeyword.find(')') - iColon - 1));
            // In SFILE(SFL1:RRN) the colon is at index 10, so the 4 characters from index 6 are
            // the format SFL1.
            if (strKeyword.rfind("SFILE(", 0) == 0 && iColon != std::string::npos)
                Declare(line, strKeyword.substr(6, iColon - 6));
            continue;
        }
        if (!line.fBlank(7, 14)) files.insert(line.Field(7, 14));
        if (line.Field(53, 59) == "KRENAME") files.insert(line.Field(60, 67));
        if (line.Field(53, 58) == "KSFILE") Declare(line, line.Field(60, 67));
    }
    // The operations of the first set just need a known format. Those of the second also need an
    // SFILE declaration when the format is a subfile. Both spellings of the update are listed, so
    // the set serves both languages.
    static const std::set<std::string> kRead = {"READ", "EXFMT"};
    static const std::set<std::string> kSubfileOps = {"CHAIN", "READC", "UPDAT", "UPDATE", "WRITE"};
    for (const HostLine& line : lines) {
        if (line.At(6) != 'C' || line.At(7) == '*') continue;
        const std::string strOp = fRPGIV ? line.Field(26, 35) : line.Field(28, 32);
        const std::string strFormat = fRPGIV ? line.Field(36, 49) : line.Field(33, 42);
        if (!kRead.count(strOp) && !kSubfileOps.count(strOp)) continue;
        if (files.count(strFormat)) continue;
        auto it = formats.find(strFormat);
        if (it == formats.end()) {
            problems.push_back(line.Problem("record format " + strFormat + " of none of the member's files"));
            continue;
        }
        if (it->second && kSubfileOps.count(strOp) && !declared.count(strFormat))
            problems.push_back(line.Problem("subfile " + strFormat + " declared on no SFILE"));
    }
    return problems;
}

namespace {
// One conditioning indicator in its three positions: blank, or 01 to 99 with "N" or a blank
// before it.
int fDeviceIndicator(const std::string& str)
{
    // Takes three characters. " 05" and "N05" pass; "  5" fails, since unlike fIndicator this one
    // wants both digits, and "N" alone fails too.
    if (str == "   ") return 1;
    return (str[0] == ' ' || str[0] == 'N') && fDigits(str.substr(1)) && str.substr(1) != "00";
}

// The columns are judged line by line, but a keyword can run over several lines, so its text is
// gathered in strKeyword and judged when a line ends without a continuation sign.
std::vector<std::string> CheckDdsDeviceSource(const std::string& strFile)
{
    std::vector<std::string> problems;
    std::string strKeyword;
    int iKeywordLine = 0;
    for (const HostLine& line : ReadLines(strFile)) {
        if (line.iLength() > 80) problems.push_back(line.Problem("longer than 80"));
        if (line.iLength() < 6) {
            problems.push_back(line.Problem("shorter than 6 positions"));
            continue;
        }
        if (!line.fBlank(1, 5)) problems.push_back(line.Problem("positions 1-5 not blank"));
        if (line.str().rfind("     Z* ", 0) == 0 || line.str().rfind("     Y* ", 0) == 0) continue;
        if (line.At(6) != 'A') problems.push_back(line.Problem("no \"A\" in 6"));
        if (line.At(7) == '*') continue;
        if (line.At(7) != ' ' && line.At(7) != 'O' && line.At(7) != 'A')
            problems.push_back(line.Problem("position 7 neither blank, O nor A"));
        const std::string strSize = line.Cols(9, 12);
        // A condition line carries nothing but the size name and keywords, so 7-8 and 13-44 must
        // be blank and the field columns are not read.
        if (strSize == "*DS3" || strSize == "*DS4") {
            if (!line.fBlank(7, 8) || !line.fBlank(13, 44)) problems.push_back(line.Problem("display size condition"));
        } else {
            for (int i = 8; i <= 14; i += 3)
                if (!fDeviceIndicator(line.Cols(i, i + 2)))
                    problems.push_back(line.Problem("indicator in " + std::to_string(i) + "-" + std::to_string(i + 2)));
            if (std::string(" RH").find(line.At(17)) == std::string::npos)
                problems.push_back(line.Problem("position 17 neither blank, R nor H"));
            if (line.At(18) != ' ') problems.push_back(line.Problem("position 18 not blank"));
            const std::string strName = line.Cols(19, 28);
            // The second half refuses a name that does not begin in 19: Cols keeps the leading
            // blank that Field would remove.
            if (strName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$#_ ") != std::string::npos ||
                (strName[0] == ' ' && strName.find_first_not_of(' ') != std::string::npos))
                problems.push_back(line.Problem("name in 19-28"));
            if (line.At(29) != ' ') problems.push_back(line.Problem("position 29 not blank"));
            if (!fNumberRight(line, 30, 34)) problems.push_back(line.Problem("length not right-justified in 30-34"));
            if (std::string(" AXNSYDFMWIJEOGHBLTZP").find(line.At(35)) == std::string::npos)
                problems.push_back(line.Problem("no type in 35"));
            if (!fNumberRight(line, 36, 37)) problems.push_back(line.Problem("decimals not right-justified in 36-37"));
            if (std::string(" BOIHPM").find(line.At(38)) == std::string::npos)
                problems.push_back(line.Problem("no usage in 38"));
            if (!fNumberRight(line, 39, 41)) problems.push_back(line.Problem("line not right-justified in 39-41"));
            if (!fNumberRight(line, 42, 44)) problems.push_back(line.Problem("position not right-justified in 42-44"));
            if (line.At(38) == 'H' && !line.fBlank(39, 44))
                problems.push_back(line.Problem("hidden field with line or position"));
        }
        // Keywords from 45, a "-" or "+" at the end continuing them on the next line.
        std::string strText = line.From(45);
        // A line without keyword text has nothing to gather, unless a continued keyword still
        // waits for its rest.
        if (strText.empty() && strKeyword.empty()) continue;
        // The report names the line where the keyword began, not the one where it ended.
        if (strKeyword.empty()) iKeywordLine = line.iNumber();
        // The sign has to be the very last character of the line, as trailing blanks are not
        // removed here. It is dropped before the pieces are joined.
        const int fContinued = !strText.empty() && (strText.back() == '-' || strText.back() == '+');
        if (fContinued) strText.pop_back();
        strKeyword += strText;
        if (fContinued) continue;
        if (!fBalancedKeyword(strKeyword))
            problems.push_back("line " + std::to_string(iKeywordLine) + ": keyword not balanced: " + strKeyword);
        strKeyword.clear();
    }
    if (!strKeyword.empty())
        problems.push_back("line " + std::to_string(iKeywordLine) + ": keyword continued at the end");
    return problems;
}
} // namespace

int fDdsLogicalFile(const std::string& strFile)
{
    for (const HostLine& line : ReadLines(strFile)) {
        // The create command is tested before position 6, which holds "Z" on that line.
        if (line.str().rfind("     Z* CRTLF", 0) == 0) return 1;
        if (line.At(6) != 'A' || line.At(7) == '*') continue;
        const std::string strKeyword = line.From(45);
        if (strKeyword.rfind("PFILE(", 0) == 0 || strKeyword.rfind("JFILE(", 0) == 0) return 1;
    }
    return 0;
}

std::vector<std::string> CheckDdsSource(const std::string& strFile, int fLogical)
{
    // Device files have other columns and go to their own checker; below this line fLogical is a
    // plain yes or no.
    if (fLogical == kDdsDeviceFile) return CheckDdsDeviceSource(strFile);
    std::vector<std::string> problems;
    for (const HostLine& line : ReadLines(strFile)) {
        if (line.iLength() > 80) problems.push_back(line.Problem("longer than 80"));
        if (line.iLength() < 6) {
            problems.push_back(line.Problem("shorter than 6 positions"));
            continue;
        }
        if (!line.fBlank(1, 5)) problems.push_back(line.Problem("positions 1-5 not blank"));
        // A logical file may hold any "Z* " line. In a physical file only the CRTPF command with
        // its TEXT is passed over; another "Z*" line is reported for position 6 and then left as a
        // comment.
        if (line.str().rfind(fLogical ? "     Z* " : "     Z* CRTPF TEXT('", 0) == 0) continue;
        if (line.At(6) != 'A') problems.push_back(line.Problem("no \"A\" in 6"));
        if (line.At(7) == '*') continue;
        if (!line.fBlank(7, 16)) problems.push_back(line.Problem("positions 7-16 not blank"));
        const std::string strName = line.Cols(19, 28);
        if (strName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$#_* ") != std::string::npos)
            problems.push_back(line.Problem("name in 19-28"));
        if (fLogical) {
            if (std::string(" RKJSO").find(line.At(17)) == std::string::npos)
                problems.push_back(line.Problem("no record, key, join or rule letter in 17"));
            if (line.At(18) != ' ') problems.push_back(line.Problem("position 18 not blank"));
            if (!line.fBlank(29, 44)) problems.push_back(line.Problem("positions 29-44 not blank"));
            // Lines of a logical file are done: the length, type and decimals tested below have to
            // be blank there, which the test of 29-44 has covered.
            continue;
        }
        if (line.At(17) != ' ' && line.At(17) != 'R')
            problems.push_back(line.Problem("position 17 neither blank nor R"));
        if (line.At(29) != ' ') problems.push_back(line.Problem("position 29 not blank"));
        if (!fNumberRight(line, 30, 34)) problems.push_back(line.Problem("length not right-justified in 30-34"));
        if (line.At(35) != ' ' && std::string("ABGHLOPSTZ*").find(line.At(35)) == std::string::npos)
            problems.push_back(line.Problem("no type in 35"));
        if (!fNumberRight(line, 36, 37)) problems.push_back(line.Problem("decimals not right-justified in 36-37"));
        if (!line.fBlank(38, 44)) problems.push_back(line.Problem("positions 38-44 not blank"));
    }
    return problems;
}
