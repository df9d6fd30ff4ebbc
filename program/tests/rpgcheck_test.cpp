// Our checker of RPG members: the golden members pass, and each damage of a sound member is
// named.
#include "hostagent/check/hostfilecheck.h"

#include "testsupport/tempdir.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
// TARN_RPGGOLDEN_DIR must come from the build as a string literal naming the directory. The
// callers assert that the returned text is not empty before they hand it to a checker.
std::string Golden(const char* pszName) { return ReadFileBytes(std::string(TARN_RPGGOLDEN_DIR) + "/" + pszName); }

// A sound member: a directive, comments, a file, a constant, a data structure, calculations
// with an IF group, a loop, a subroutine, a tag and a key list, and compile-time data.
std::vector<std::string> SoundLines()
{
    return {
        "     Z* TEXT('Price Check')",
        "      * A comment",
        "     FORDERS  IF  E           K        DISK         KINFSR *PSSR       UC",
        "     F            ORDERR                            KRENAMER1",
        "     E                    AY1        10  7 2",
        "     I              'ABCDEFGHIJKLMNOPQRST-C         C4",
        "     I              'UVWXYZ0123'",
        "     IDSONE       DS                          3  20",
        "     I                                    P   1   52AMOUNT",
        // A structure of a length without subfields, and an external one.
        "     IYZRGR       DS                           9999",
        "     IYZPGDS    ESDSYRYPGMDS",
        "     C           KEY       KLIST",
        "     C                     KFLD           CODE",
        "     C           KEY       CHAINORDERR               21",
        "     C           A         IFEQ B",
        "     C           C         ANDEQD",
        "     C                     EXSR SZ0001",
        "     C                     ELSE",
        "     C                     DO   *HIVAL",
        "     C                     LEAVE",
        "     C                     ENDDO",
        "     C                     ENDIF",
        "     C                     GOTO FNEZ00",
        "     C                     CALL 'PGM'",
        "     C                     PARM           AMOUNT",
        "     C           FNEZ00    TAG",
        "     C           SZ0001    BEGSR",
        "     C                     Z-ADD1         AMOUNT  52H",
        "     C                     ENDSR",
        "**",
        std::string(80, 'D'),
    };
}

// Puts a newline after each line, the last one included, so a list of lines becomes the single
// source text that the checkers take.
std::string Join(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}

// The line that begins with the text, replaced.
std::function<void(std::vector<std::string>&)> Replace(const std::string& strOld, const std::string& strNew)
{
    // Captures by value because the parameters are references to temporaries made from the
    // literals of a case. Those are gone by the time the case runs, while the copies live as long
    // as the stored function.
    return [=](std::vector<std::string>& lines) {
        // The elements are taken by reference so that the assignment changes the caller's list. A
        // line matches when the whole of it is equal, blanks included.
        for (std::string& s : lines)
            if (s == strOld) {
                s = strNew;
                // Stops at the first match, so a later line with the same text stays as it is. The
                // case that swaps ENDIF and ENDDO depends on this.
                return;
            }
        // Reached when no line was equal, for instance after an edit of the sound member. Without
        // it the member would stay undamaged and the case would fail merely for a problem not
        // found, hiding the cause.
        ADD_FAILURE() << "no line " << strOld;
    };
}
} // namespace

// The second argument of CheckRpgSource is 0 for the members in this test; the RPG IV members
// further down are checked with 1. A sound member gives an empty list of problems.
TEST(RpgCheckTest, TheGoldenMembersAndASoundMemberPass)
{
    for (const char* psz : {"prcchk.rpg", "struct.rpg"}) {
        const std::string str = Golden(psz);
        // A fatal assertion, so it leaves the whole test and not just this turn of the loop. An
        // empty text never gets as far as the checker, where it could pass without anything having
        // been checked.
        ASSERT_FALSE(str.empty()) << psz;
        // Compares with an empty list instead of asking empty(), so that a failure prints the
        // problems themselves.
        EXPECT_EQ(CheckRpgSource(str, 0), std::vector<std::string>()) << psz;
    }
    // The ground on which the damage cases stand: as the undamaged member has no problem, a
    // problem found after a damage comes from that damage.
    EXPECT_EQ(CheckRpgSource(Join(SoundLines()), 0), std::vector<std::string>());
}

// Takes a new copy of the sound member for each case, damages it in one way and looks for the
// expected words among the problems. Further problems that follow from the same damage do not fail
// the case.
TEST(RpgCheckTest, EachDamageOfASoundMemberIsNamed)
{
    struct Case {
        const char* pszDamage;
        // Changes the list of lines in place before they are joined. Most cases use Replace; those
        // that insert a line or need two replacements use a lambda of their own.
        std::function<void(std::vector<std::string>&)> damage;
        // A part of the expected message, searched for in each problem. It should be long enough
        // to tell one rule from another, as a match in any problem of the list is enough.
        const char* pszProblem;
    };
    // Many damages move or change a few positions. ELSE starts at 29 instead of 28; the comment
    // line has 8 + 67 = 75 positions. In "AMOUNT  52H" the length is 5, the decimals 2 and H
    // stands in 53, so "312H" makes 31 digits and "56H" 6 decimals of 5 digits. A packed field of
    // n bytes holds 2n - 1 digits: positions 1 to 5 give 9, positions 1 to 16 give 31. Positions
    // 18 to 22 run past DSONE's length of 20.
    const Case cases[] = {
        {"an operation at 29", Replace("     C                     ELSE", "     C                      ELSE"),
         "no known operation"},
        {"an unknown operation", Replace("     C                     ELSE", "     C                     ELSIF"),
         "no known operation"},
        {"a length in 48-50",
         Replace("     C                     Z-ADD1         AMOUNT  52H",
                 "     C                     Z-ADD1         AMT    5 2H"),
         "length not right-justified"},
        {"75 positions", Replace("      * A comment", "      * " + std::string(67, 'x')), "longer than 74"},
        {"a 7-character result",
         Replace("     C                     PARM           AMOUNT",
                 "     C                     PARM           AMOUNTS"),
         "result runs over"},
        {"an indicator name that is none",
         Replace("     C                     PARM           AMOUNT", "     C                     PARM           *INXY"),
         "result no name"},
        {"an open IF", Replace("     C                     ENDIF", "      * no end"), "open IF"},
        {"ENDDO closing the IF",
         [](std::vector<std::string>& l) {
             // Makes the inner DO end with ENDIF and the outer IF with ENDDO. After this first
             // step the list holds two ENDDO lines: the loop's own and, below it, the one that was
             // ENDIF.
             Replace("     C                     ENDIF", "     C                     ENDDO")(l);
             // Meets the loop's own ENDDO first, since it stands higher, and turns it into ENDIF.
             // The line changed a moment ago stays ENDDO, so the two have traded places.
             Replace("     C                     ENDDO", "     C                     ENDIF")(l);
         },
         "while"},
        {"an EXSR without BEGSR",
         Replace("     C                     EXSR SZ0001", "     C                     EXSR SZ0009"),
         "EXSR of no BEGSR SZ0009"},
        {"two TAGs of one name", Replace("     C           SZ0001    BEGSR", "     C           FNEZ00    TAG"),
         "a second TAG FNEZ00"},
        {"a GOTO of no TAG", Replace("     C                     GOTO FNEZ00", "     C                     GOTO ZZZZ"),
         "GOTO of no TAG"},
        {"a KLIST never used",
         Replace("     C           KEY       CHAINORDERR               21",
                 "     C           CODE      CHAINORDERR               21"),
         "KLIST never used"},
        {"a PARM after no CALL",
         Replace("     C                     CALL 'PGM'", "     C                     MOVE 'PGM'  X"), "PARM after"},
        {"an AND after no compare", Replace("     C           A         IFEQ B", "     C           A         COMP B"),
         "ANDxx after no compare"},
        {"an ELSE outside an IF", Replace("     C           A         IFEQ B", "     C                     SELEC"),
         "ELSE outside an IF"},
        {"a nested BEGSR",
         Replace("     C                     Z-ADD1         AMOUNT  52H", "     C           SZ0002    BEGSR"),
         "BEGSR inside a subroutine"},
        {"H on a move",
         Replace("     C                     Z-ADD1         AMOUNT  52H",
                 "     C                     MOVE 1         AMOUNT  52H"),
         "\"H\" in 53 on MOVE"},
        {"a subfield after a constant with no header",
         Replace("     IDSONE       DS                          3  20", "      * no header"),
         "subfield outside a data structure"},
        {"a subfield past its structure's length",
         Replace("     I                                    P   1   52AMOUNT",
                 "     I                                    P  18  222AMOUNT"),
         "beyond its data structure's length"},
        {"an indicator of three digits",
         Replace("     C           KEY       CHAINORDERR               21",
                 "     C           KEY       CHAINORDERR               2AB"),
         "hold no indicator"},
        {"an I line after the C lines",
         [](std::vector<std::string>& l) { l.insert(l.end() - 2, "     IDSTWO       DS"); }, "I after a later type"},
        {"a directive after a specification",
         [](std::vector<std::string>& l) { l.insert(l.begin() + 3, "     Z* LATE"); },
         "directive after a specification"},
        {"a TEXT with one parenthesis", Replace("     Z* TEXT('Price Check')", "     Z* TEXT('Price (Check')"),
         "TEXT parentheses do not pair"},
        {"a TEXT with a lone apostrophe", Replace("     Z* TEXT('Price Check')", "     Z* TEXT('Price's Check')"),
         "TEXT apostrophes do not pair"},
        {"a constant's apostrophe lost", Replace("     I              'UVWXYZ0123'", "     I              'UVWXYZ0123"),
         "apostrophes of the constant"},
        {"a subfield from above to",
         Replace("     I                                    P   1   52AMOUNT",
                 "     I                                    P   6   52AMOUNT"),
         "from above to"},
        {"a continued constant without its line", Replace("     I              'UVWXYZ0123'", "     IDSTWO       DS"),
         "continuation without its apostrophe"},
        {"text in positions 1-5", Replace("      * A comment", "0001  * A comment"), "positions 1-5 not blank"},
        {"a data line of 81", Replace(std::string(80, 'D'), std::string(81, 'D')), "data line longer than 80"},
        {"a LEAVE outside its loop",
         Replace("     C                     EXSR SZ0001", "     C                     LEAVE"),
         "LEAVE outside a DO group"},
        {"an ITER after the loop", Replace("     C                     GOTO FNEZ00", "     C                     ITER"),
         "ITER outside a DO group"},
        {"a result of 31 digits",
         Replace("     C                     Z-ADD1         AMOUNT  52H",
                 "     C                     Z-ADD1         AMOUNT 312H"),
         "31 digits, over the limit of 30"},
        {"a result of more decimals than digits",
         Replace("     C                     Z-ADD1         AMOUNT  52H",
                 "     C                     Z-ADD1         AMOUNT  56H"),
         "more decimals than digits"},
        {"a result of length 0",
         Replace("     C                     Z-ADD1         AMOUNT  52H",
                 "     C                     Z-ADD1         AMOUNT  00H"),
         "numeric of length 0"},
        {"a packed subfield of 16 bytes holds 31 digits",
         Replace("     I                                    P   1   52AMOUNT",
                 "     I                                    P   1  162AMOUNT"),
         "31 digits, over the limit of 30"},
        {"an array entry of 31 digits",
         Replace("     E                    AY1        10  7 2", "     E                    AY1        10 31 2"),
         "31 digits, over the limit of 30"},
        {"a structure with neither subfields nor a length",
         Replace("     IYZRGR       DS                           9999", "     IYZRGR       DS"),
         "data structure with neither subfields nor a length"},
        {"a generated field declared nowhere",
         Replace("     C                     Z-ADD1         AMOUNT  52H",
                 "     C                     Z-ADD1         F00006"),
         "field F00006 declared nowhere"},
        {"a screen field's work field declared nowhere",
         Replace("     C                     Z-ADD1         AMOUNT  52H",
                 "     C                     Z-ADDAMOUNT    D0000E"),
         "field D0000E declared nowhere"},
        {"a file without device",
         Replace("     FORDERS  IF  E           K        DISK         KINFSR *PSSR       UC",
                 "     FORDERS  IF  E           K        DISC         KINFSR *PSSR       UC"),
         "no device"},
    };
    // Other cases damage one line so that a neighbour becomes wrong. With CALL changed to MOVE,
    // the untouched PARM below follows no CALL; with CODE in place of KEY on the CHAIN, nothing
    // uses the key list any more; with IFEQ changed to COMP, the ANDEQ below has no compare to
    // extend.
    for (const Case& c : cases) {
        // Adds the name of the damage to every failure in this turn of the loop, also to the one
        // that Replace reports.
        SCOPED_TRACE(c.pszDamage);
        // Built anew for each case, so that damages do not add up from one case to the next.
        std::vector<std::string> lines = SoundLines();
        c.damage(lines);
        const std::vector<std::string> problems = CheckRpgSource(Join(lines), 0);
        bool fFound = false;
        // Once true, fFound stays true, so the place of the expected problem in the list does not
        // matter.
        for (const std::string& s : problems) fFound = fFound || s.find(c.pszProblem) != std::string::npos;
        // Prints the whole list, which shows whether the checker was silent or used other words.
        EXPECT_TRUE(fFound) << c.pszProblem << "\n" << testing::PrintToString(problems);
    }
}

// Shows the column rules for database files. The second argument is 0 for a physical file and 1
// for a logical one. The refusals ask merely for some problem, not for a certain text.
TEST(RpgCheckTest, TheDdsCheckerRefusesAMisplacedColumn)
{
    // The lengths end in position 34, the data type stands in 35 and the decimals end in 37.
    // AMOUNT therefore reads as 9 digits, packed, with 2 decimals.
    const std::string strSound = "     A          R ORDERR\n"
                                 "     A            CODE           5A\n"
                                 "     A            AMOUNT         9P 2\n"
                                 "     A            NOTE          20A         COLHDG('Note')\n";
    EXPECT_EQ(CheckDdsSource(strSound, 0), std::vector<std::string>());
    // The 5 stands in 33 and leaves 34 blank, so the length is not right-justified, although the
    // type A is still in its place in 35.
    EXPECT_FALSE(CheckDdsSource("     A            CODE          5 A\n", 0).empty());
    // Differs from the sound CODE line just in position 6, which holds B instead of A.
    EXPECT_FALSE(CheckDdsSource("     B            CODE           5A\n", 0).empty());
    // Checked as a logical file: a key line, with K in 17, that carries a length.
    EXPECT_FALSE(CheckDdsSource("     A          K CODE           5\n", 1).empty());
}

// Covers what the device flag adds: conditioning indicators, the usage in 38, the line and
// position of a field, and keywords that run over several lines. One sound source gathers the
// allowed forms, then each short fragment breaks a single rule.
TEST(RpgCheckTest, TheDeviceFileCheckerRefusesMisplacedIndicatorsUsagesAndUnbalancedKeywords)
{
    // Holds forms that a stricter reading would refuse: a blank indicator place between 05 and
    // N06, a hidden field without line and position, *DS3 where indicators stand, a doubled
    // apostrophe in a text continued by a hyphen, and parentheses that close two lines further
    // down. The last line is a comment, so its field takes no part.
    const std::string strSound = "     A          R ZFM1\n"
                                 "     A  05   N06  SNAME         10   B  3  2\n"
                                 "     A                                      TEXT( 'Customer''s -\n"
                                 "     A                                      name' )\n"
                                 "     A            HNAME         10   H\n"
                                 "     A  *DS3                                SFLPAG( 19)\n"
                                 "     A          H                           HLPARA( 1 1 24 80 )\n"
                                 "     A                                      WDWBORDER((*COLOR BLU) +\n"
                                 "     A                                      (*CHAR '12345678') +\n"
                                 "     A                                      )\n"
                                 "     A*           GONE          10   B  1  1\n";
    EXPECT_EQ(CheckDdsSource(strSound, kDdsDeviceFile), std::vector<std::string>());
    struct Case {
        const char* pszLine;
        const char* pszProblem;
    };
    // Each element is written as Case{...} because a range-for over a bare braced list must deduce
    // one type from its elements. The fragments have no record line and are checked as whole
    // sources, so the expected text is again searched for among all problems. In the VALUES case
    // the apostrophes do pair across the two lines, and it is the second closing parenthesis that
    // has no partner.
    for (const Case& c : {
             Case{"     A  5         SNAME         10   B  3  2\n", "indicator in 8-10"},
             Case{"     A  00        SNAME         10   B  3  2\n", "indicator in 8-10"},
             Case{"     A X05        SNAME         10   B  3  2\n", "indicator in 8-10"},
             Case{"     A            SNAME         10   Q  3  2\n", "no usage in 38"},
             Case{"     A            SNAME         10   H  3  2\n", "hidden field with line or position"},
             Case{"     A            SNAME         10   B 3   2\n", "line not right-justified"},
             Case{"     A            SNAMELONGER   10   B  3  2\n", "position 29 not blank"},
             Case{"     A                                      TEXT( 'Open -\n", "keyword continued at the end"},
             Case{"     A                                      TEXT( 'Open' \n", "keyword not balanced"},
             Case{"     A                                      VALUES( 'A -\n"
                  "     A                                      ' ))\n",
                  "keyword not balanced"},
             Case{"     A                                      WDWBORDER((*COLOR BLU) +\n",
                  "keyword continued at the end"},
             Case{"     A                                      WDWBORDER((*COLOR BLU) +\n"
                  "     A                                      (*CHAR '12345678')\n",
                  "keyword not balanced"},
         }) {
        // The fragments already end in a newline, so they go to the checker without Join.
        const std::vector<std::string> problems = CheckDdsSource(c.pszLine, kDdsDeviceFile);
        bool fFound = false;
        for (const std::string& s : problems) fFound = fFound || s.find(c.pszProblem) != std::string::npos;
        EXPECT_TRUE(fFound) << c.pszLine << c.pszProblem << "\n" << testing::PrintToString(problems);
    }
    // The golden display files pass.
    for (const char* pszGolden : {"statements.dspf", "fullscreen.dspf", "window.dspf", "subfile.dspf"}) {
        // The display files lie in ddsgolden, a sibling of the RPG golden directory, and are
        // reached through its parent.
        const std::string str = ReadFileBytes(std::string(TARN_RPGGOLDEN_DIR) + "/../ddsgolden/" + pszGolden);
        ASSERT_FALSE(str.empty()) << pszGolden;
        EXPECT_EQ(CheckDdsSource(str, kDdsDeviceFile), std::vector<std::string>()) << pszGolden;
    }
}

namespace {
// A sound RPG IV member: the program-name constant, a packed field of 63 digits by its length
// and one of 63 by its positions, a loop left by LEAVE.
std::vector<std::string> SoundLinesIV()
{
    // The two packed fields reach the limit by different ways. F00001 states its digits, 63.
    // F00002 states positions 1 to 32, and 32 bytes hold 2 * 32 - 1 = 63 digits. T00001 is defined
    // by the calculation that uses it, also with 63. The constant P0 must agree with the member
    // name that the test passes.
    return {
        "     Z* TEXT('Price Check IV')",
        "     D P0              C                   CONST('PRCCHK4')",
        "     D F00001          S             63P 2",
        "     D V00001          DS",
        "     D  F00002                 1     32P 0",
        // An external structure, and one of a length without subfields.
        "     D YZPGDS        ESDS                  EXTNAME(YRYPGMDS4)",
        "     D YZRGR           DS          9999",
        "     C                   DO        *HIVAL",
        "     C                   Z-ADD     1             F00001",
        "     C                   LEAVE",
        "     C                   ENDDO",
        "     C                   Z-ADD     1             T00001           63 2",
    };
}
} // namespace

// Works like the damage test above, with the second argument 1 and the member's name as a third
// argument, which the earlier calls leave out.
TEST(RpgCheckTest, TheRpgIVCheckerRefusesDigitsOverItsLimitLeavesOutsideLoopsAndWrongNames)
{
    EXPECT_EQ(CheckRpgSource(Join(SoundLinesIV()), 1, "PRCCHK4"), std::vector<std::string>());
    struct Case {
        const char* pszDamage;
        std::function<void(std::vector<std::string>&)> damage;
        // The name goes with the damage. For the names that are no host names, constant and member
        // name change together, so that they still agree and the form of the name is what is
        // wrong.
        const char* pszMember;
        const char* pszProblem;
    };
    // One step past the limit depends on how the size is given: a length goes from 63 to 64, but
    // one more byte goes from 63 to 65 digits, so 64 cannot arise from positions. A timestamp is
    // refused with 26 written as a length as well as with positions 1 to 20. F00006 and D0000I
    // stand as results without a length, so their own lines do not define them either.
    const Case cases[] = {
        {"64 digits by length",
         Replace("     D F00001          S             63P 2", "     D F00001          S             64P 2"), "PRCCHK4",
         "64 digits, over the limit of 63"},
        {"65 digits by positions of 33 bytes",
         Replace("     D  F00002                 1     32P 0", "     D  F00002                 1     33P 0"), "PRCCHK4",
         "65 digits, over the limit of 63"},
        {"more decimals than digits",
         Replace("     D F00001          S             63P 2", "     D F00001          S              5P 7"), "PRCCHK4",
         "more decimals than digits"},
        {"a length of 0",
         Replace("     D F00001          S             63P 2", "     D F00001          S              0P 0"), "PRCCHK4",
         "numeric of length 0"},
        {"a timestamp with a length",
         Replace("     D F00001          S             63P 2", "     D F00001          S             26Z"), "PRCCHK4",
         "timestamp not of 26 positions, or with a length or decimals"},
        {"a timestamp of 20 positions",
         Replace("     D  F00002                 1     32P 0", "     D  F00002                 1     20Z"), "PRCCHK4",
         "timestamp not of 26 positions, or with a length or decimals"},
        {"a calculation's length over 63",
         Replace("     C                   Z-ADD     1             T00001           63 2",
                 "     C                   Z-ADD     1             T00001           64 2"),
         "PRCCHK4", "64 digits, over the limit of 63"},
        {"a LEAVE after its loop", [](std::vector<std::string>& l) { l.push_back("     C                   LEAVE"); },
         "PRCCHK4", "LEAVE outside a DO group"},
        {"a structure with neither subfields nor a length before the calculations",
         Replace("     D YZRGR           DS          9999", "     D YZRGR           DS"), "PRCCHK4",
         "data structure with neither subfields nor a length"},
        {"a field declared nowhere",
         Replace("     C                   Z-ADD     1             F00001",
                 "     C                   Z-ADD     1             F00006"),
         "PRCCHK4", "field F00006 declared nowhere"},
        {"a date's work field declared nowhere",
         Replace("     C                   Z-ADD     1             F00001",
                 "     C                   Z-ADD     F00001        D0000I"),
         "PRCCHK4", "field D0000I declared nowhere"},
        {"a member name beginning with a digit",
         Replace("     D P0              C                   CONST('PRCCHK4')",
                 "     D P0              C                   CONST('1PRCCHK')"),
         "1PRCCHK", "member name 1PRCCHK is no host name"},
        {"a member name with a hyphen",
         Replace("     D P0              C                   CONST('PRCCHK4')",
                 "     D P0              C                   CONST('PRC-CHK')"),
         "PRC-CHK", "member name PRC-CHK is no host name"},
        {"a program-name constant of eleven of a member cut to ten",
         Replace("     D P0              C                   CONST('PRCCHK4')",
                 "     D P0              C                   CONST('ABCDEFGHIJK')"),
         "ABCDEFGHIJ", "program-name constant P0 'ABCDEFGHIJK' is not the member's name ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDamage);
        std::vector<std::string> lines = SoundLinesIV();
        c.damage(lines);
        // Passes the name of the case, as the last three cases concern the name itself and its
        // agreement with P0.
        const std::vector<std::string> problems = CheckRpgSource(Join(lines), 1, c.pszMember);
        bool fFound = false;
        for (const std::string& s : problems) fFound = fFound || s.find(c.pszProblem) != std::string::npos;
        EXPECT_TRUE(fFound) << c.pszProblem << "\n" << testing::PrintToString(problems);
    }
    // RPG's program-name constant too.
    std::vector<std::string> lines = SoundLines();
    lines.insert(lines.begin() + 5, "     I              'ABCDEFGHIJK'         C         P0");
    // Compares the whole list, so the differing name must be the one problem: the constant has
    // eleven characters, the member name the first ten of them.
    EXPECT_EQ(CheckRpgSource(Join(lines), 0, "ABCDEFGHIJ"),
              std::vector<std::string>{"program-name constant P0 'ABCDEFGHIJK' is not the member's name ABCDEFGHIJ"});
}

namespace {
// A display file with a subfile ZFM2 (SFL on a line of its own), its control ZFM3 and a
// single record ZFM1; a printer file's record PRTR.
const char kDisplay[] = "     A                                      DSPSIZ(24 80 *DS3)\n"
                        "     A          R ZFM2\n"
                        "     A                                      SFL\n"
                        "     A            F00001        10A  B  5  2\n"
                        "     A          R ZFM3                      SFLCTL(ZFM2)\n"
                        "     A                                      SFLPAG(0010)\n"
                        "     A          R ZFM1                      TEXT('Single')\n";
const char kPrinter[] = "     A          R PRTR\n";
} // namespace

// Checks a program against the DDS sources of its device files. First it shows that the record
// formats are read rightly, then that sound programs of both languages pass, then that each change
// is reported.
TEST(RpgCheckTest, TheCrossCheckRefusesFormatsOfNoFileAndSubfilesNotDeclared)
{
    const std::vector<DdsRecordFormat> formats = DdsRecordFormats(kDisplay);
    // Fatal, since the lines below index into the list and would read past its end if formats were
    // missing.
    ASSERT_EQ(formats.size(), 3u);
    EXPECT_EQ(formats[0].strName, "ZFM2");
    // SFL stands on a line below the record's own and must still count for ZFM2.
    EXPECT_EQ(formats[0].fSubfile, 1);
    EXPECT_EQ(formats[1].strName, "ZFM3");
    // SFLCTL names a subfile but does not make its own record one. A search for the letters SFL
    // alone would take ZFM3 for a subfile.
    EXPECT_EQ(formats[1].fSubfile, 0);
    // R1 is the name that RENAME gives to ORDERR of the database file. Neither DDS source has it,
    // yet the CHAIN to it must raise no problem. PRTR is found in the second source, so the
    // formats of all given files count together.
    const std::string strRPG = "     FSCREEN  CF  E                    WORKSTN      KINFSR *PSSR      UC\n"
                               "     F                                        ZRR1  KSFILE ZFM2\n"
                               "     FPRODLF  IF  E           K        DISK         KINFSR *PSSR       UC\n"
                               "     F            ORDERR                            KRENAMER1\n"
                               "     C                     WRITEZFM1\n"
                               "     C           ZRR1      CHAINZFM2                 95\n"
                               "     C                     READCZFM2                     95\n"
                               "     C                     UPDATZFM2\n"
                               "     C                     WRITEZFM3\n"
                               "     C                     WRITEPRTR\n"
                               "     C           KEY       CHAINR1                   96\n";
    const std::string strRPGIV = "     FSCREEN    CF   E             WORKSTN INFSR(*PSSR)\n"
                                 "     F                                     SFILE(ZFM2:ZRR1)\n"
                                 "     C     ZRR1          CHAIN     ZFM2                               95\n"
                                 "     C                   UPDATE    ZFM2\n"
                                 "     C                   EXFMT     ZFM1\n";
    // The printer source must stay last, because one case below takes it away with pop_back.
    const std::vector<std::string> files = {kDisplay, kPrinter};
    EXPECT_EQ(CheckRpgDeviceFiles(strRPG, 0, files), std::vector<std::string>());
    EXPECT_EQ(CheckRpgDeviceFiles(strRPGIV, 1, files), std::vector<std::string>());
    struct Case {
        const char* pszDamage;
        int fRPGIV;
        std::string strOld, strNew;
        // A null pointer marks the case that leaves the program alone and withholds the printer
        // file instead.
        const char* pszProblem;
    };
    const Case cases[] = {
        {"the K SFILE line taken out", 0, "     F                                        ZRR1  KSFILE ZFM2\n", "",
         "line 5: subfile ZFM2 declared on no SFILE"},
        {"SFILE of the control record", 0, "KSFILE ZFM2", "KSFILE ZFM3", "SFILE of ZFM3, no subfile"},
        {"a format of no file", 0, "WRITEZFM1", "WRITEZFM9", "record format ZFM9 of none of the member's files"},
        {"the printer file not given", 0, "", "", nullptr},
        {"RPG IV without SFILE", 1, "     F                                     SFILE(ZFM2:ZRR1)\n", "",
         "subfile ZFM2 declared on no SFILE"},
        {"RPG IV reading a format of no file", 1, "EXFMT     ZFM1", "EXFMT     ZFMX",
         "record format ZFMX of none of the member's files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDamage);
        std::string str = c.fRPGIV ? strRPGIV : strRPG;
        std::vector<std::string> given = files;
        // Must come before the search below, which would pass the null pointer to find.
        if (!c.pszProblem) {
            given.pop_back();
            // Expects exactly one problem, with its number, reason and source line. WRITEPRTR is
            // the tenth line of the unchanged program.
            EXPECT_EQ(
                CheckRpgDeviceFiles(str, 0, given),
                std::vector<std::string>{
                    "line 10: record format PRTR of none of the member's files:      C                     WRITEPRTR"});
            continue;
        }
        const size_t i = str.find(c.strOld);
        // Fatal because replace throws when its start lies beyond the end of the text, as npos
        // does.
        ASSERT_NE(i, std::string::npos);
        str.replace(i, c.strOld.size(), c.strNew);
        const std::vector<std::string> problems = CheckRpgDeviceFiles(str, c.fRPGIV, given);
        bool fFound = false;
        for (const std::string& s : problems) fFound = fFound || s.find(c.pszProblem) != std::string::npos;
        EXPECT_TRUE(fFound) << c.pszProblem << "\n" << testing::PrintToString(problems);
    }
}

// The flag that CheckDdsSource needs can be got from the source itself: fDdsLogicalFile gives 0 or
// 1, and the result is passed straight on as the second argument.
TEST(RpgCheckTest, ALogicalFileIsToldFromAPhysicalOneByItsContent)
{
    const char kPhysical[] = "     Z* CRTPF TEXT('Products')\n     A          R PRODR\n"
                             "     A            PRCODE        10A\n";
    // Has neither PFILE nor JFILE, so the CRTLF in its directive is what tells it from a physical
    // file.
    const char kLogical[] = "     Z* CRTLF MAINT(*IMMED)\n     A          R PRODR\n";
    // The opposite of the one above: no directive, and the keyword PFILE alone tells. The next
    // source does the same with JFILE.
    const char kByPfile[] = "     A          R PRODR                     TEXT( 'Product.Product File View' )\n"
                            "     A                                      PFILE( PRODUCT )\n";
    const char kByJfile[] = "     A          J PRODR                     JFILE( PRODUCT ORDERS )\n";
    EXPECT_EQ(fDdsLogicalFile(kPhysical), 0);
    EXPECT_EQ(fDdsLogicalFile(kLogical), 1);
    EXPECT_EQ(fDdsLogicalFile(kByPfile), 1);
    EXPECT_EQ(fDdsLogicalFile(kByJfile), 1);
    // Read as the logical file it is, it passes; read as a physical one, its create command would not.
    EXPECT_EQ(CheckDdsSource(kLogical, fDdsLogicalFile(kLogical)), std::vector<std::string>());
    // The same text that passes with its own flag has to give problems with 0, which proves that
    // the flag changes what the checker accepts.
    EXPECT_NE(CheckDdsSource(kLogical, 0), std::vector<std::string>());
    EXPECT_EQ(CheckDdsSource(kByPfile, fDdsLogicalFile(kByPfile)), std::vector<std::string>());
}
