// The RPG IV generator's line writers: definition (D) lines with keywords in place of RPG's
// input and extension lines, the RPG IV file descriptions, the wider calculation columns and
// the free-form lines. The writer's column is the host position less one (position 6 is
// column 5).
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"
#include "program/gen/rpggen/rpghosttext.h"

#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "resources/ids/rpggen.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {
constexpr char kSource[] = "Src\\Gen\\RpgIVgen\\RpgIVs_spec";

// The keyword of a UCS-2 field.
constexpr char kCcsid[] = "CCSID(1200 )";

// Decides whether decimals are written on a definition line and whether a named constant stands
// without quotes.
int fIsNumericType(int cType) { return cType == 'b' || cType == 'p' || cType == 'z'; }

// Turns null into an empty string, so the writers can compare, measure and print an argument left
// out by the caller.
const char* psz(const char* p) { return p ? p : ""; }

// An operand written as name,index by the caller is name(index) in RPG IV.
std::string Element(const char* pszOperand)
{
    // "ARR,J" becomes "ARR(J)". Only the first comma is replaced, and an operand without one comes
    // back unchanged.
    std::string str = psz(pszOperand);
    const size_t i = str.find(',');
    if (i == std::string::npos) return str;
    str[i] = '(';
    return str + ")";
}

// RPG's shortened operation codes as RPG IV spells them, whichever body writes the line.
std::string SpelledInFull(const std::string& strOp)
{
    // Compared as whole words in upper case; a code not listed passes through as it is.
    static const std::pair<const char*, const char*> kFull[] = {
        {"OCUR", "OCCUR"},   {"UPDAT", "UPDATE"}, {"DELET", "DELETE"}, {"UNLCK", "UNLOCK"}, {"REDPE", "READPE"},
        {"COMIT", "COMMIT"}, {"SELEC", "SELECT"}, {"RETRN", "RETURN"}, {"WHEQ", "WHENEQ"},
    };
    for (const auto& [pszShort, pszFull] : kFull)
        if (strOp == pszShort) return pszFull;
    return strOp;
}

// The definition lines' name column: from position 7 for a long name, else iShort (a
// position).
int iNameColumn(const char* pszName, int iLongFrom, int iShort)
{
    // The result is a column, one less than the position. The name field ends in position 21: with
    // limits 15 and 8, a name of 14 letters fills 8 to 21 and one of 15 fills 7 to 21.
    return static_cast<int>(std::strlen(psz(pszName))) >= iLongFrom ? 6 : iShort - 1;
}

int fIntegerFields() { return GetDefault("RPG Generator", "RPGIV Integer Fields", 0); }

// The type letter of position 40; 0 for a type that has none.
char cTypeLetter(int cType)
{
    // Both character types share A. The caller leaves position 40 blank when 0 comes back.
    switch (cType) {
    case 'c':
    case 'u': return 'A';
    case 'g': return 'C';
    case 'p': return 'P';
    case 'z': return 'S';
    case 'b': return 'B';
    case 's': return 'Z';
    default: return 0;
    }
}

// The sequence key set back at the end of a scope.
class SavedKey {
public:
    // The old key is read in the initializer list, before the body replaces it. Only the key is
    // kept; the other two values of SetSeqKey are 0 on the way in and on the way back.
    SavedKey(JnRPGGeneratorBase& gen, uint32_t lKey) : m_gen(gen), m_lKey(gen.lGetSeqKey())
    {
        gen.SetSeqKey(lKey, 0, 0);
    }
    ~SavedKey() { m_gen.SetSeqKey(m_lKey, 0, 0); }
    // A copy would set the key back a second time, at the end of its own scope.
    SavedKey(const SavedKey&) = delete;
    SavedKey& operator=(const SavedKey&) = delete;

private:
    JnRPGGeneratorBase& m_gen;
    uint32_t m_lKey;
};

// A keyword line of a definition or file description: the letter in position 6, the keyword
// from 44.
void KeywordLine(JnGnr& gen, const char* pszLetter, const std::string& strKeyword)
{
    // Carries no name and no type, so it extends the definition or file line before it and has to
    // be written directly behind that line.
    gen.WriteAt(5, pszLetter);
    gen.WriteAt(43, strKeyword.c_str());
    gen.Write("\n");
}
} // namespace

// ---- Comment and directive lines (as RPG's). ----

// ---- Calculation lines. ----

void JnRPGIVGenerator::GenCalcSpec(const char* pszFactor1, const char* pszOpCode, const char* pszFactor2,
                                   const char* pszResult, int iLength, int iDecimals, int fHalfAdjust, int iInd1,
                                   int iInd2, int iInd3, const char* pszComment, int fPad)
{
    // Spelled out first, so that the tests for an extender below see the same code that is
    // written.
    std::string strOp = SpelledInFull(psz(pszOpCode));
    WriteAt(5, "C");
    WriteAt(11, Element(pszFactor1).c_str());
    WriteAt(25, strOp.c_str());
    const int fPadOp = strOp == RyResText(kTxtRpgOpMOVE) || strOp == RyResText(kTxtRpgOpMOVEL) ||
                       strOp == RyResText(kTxtRpgOpMOVEA) || strOp == RyResText(kTxtRpgOpSUBST) ||
                       strOp == RyResText(kTxtRpgOpCAT);
    // (P) blanks the rest of a longer result. A factor 2 that starts with an asterisk gets none: a
    // figurative constant such as *BLANKS takes the length of the result by itself. When both
    // extenders are asked for, (P) is tested first.
    if (fPad && fPadOp && psz(pszFactor2)[0] != '*')
        WriteAt(31, "(P)");
    else if (fHalfAdjust && strOp == RyResText(kTxtRpgOpZADD))
        WriteAt(31, "(H)");
    WriteAt(35, Element(pszFactor2).c_str());
    WriteAt(49, Element(pszResult).c_str());
    if (iLength != 0) PrintfAt(63, "%5d", iLength);
    // -1 leaves the decimals blank, while 0 is written: in RPG a result defined with 0 decimals is
    // numeric and one with blank decimals is character.
    if (iDecimals != -1) PrintfAt(68, "%2d", iDecimals);
    // The three resulting indicators stand in positions 71 to 76, two for each; 0 means that none
    // is set.
    if (iInd1 != 0) PrintfAt(70, "%2d", iInd1);
    if (iInd2 != 0) PrintfAt(72, "%2d", iInd2);
    if (iInd3 != 0) PrintfAt(74, "%2d", iInd3);
    // The comment ends in position 100 on the host, its shift characters counted.
    char szComment[40];
    // Always 20 characters, padded or cut, which fill positions 81 to 100.
    std::snprintf(szComment, sizeof szComment, "%-20.20s", psz(pszComment));
    WriteAt(80, RPGHostLeft(RyString(szComment), 20).c_str());
    Write("\n");
}

void JnRPGIVGenerator::GenCondCalcSpec(int iIndicator, int fNegated, const char* pszOpCode, const char* pszFactor2,
                                       const char* pszResult, const char* pszRight)
{
    WriteAt(5, "C");
    // The N takes position 9, so the indicator starts in position 10 with or without it: "N50"
    // from column 8, "50" from column 9.
    if (fNegated)
        PrintfAt(8, "%s%d", "N", iIndicator);
    else
        PrintfAt(9, "%d", iIndicator);
    // The code and the operands are written as they come. Unlike GenCalcSpec, this neither spells
    // out short codes nor turns name,index into name(index).
    WriteAt(25, psz(pszOpCode));
    WriteAt(35, psz(pszFactor2));
    WriteAt(49, psz(pszResult));
    // Right-aligned in 15 columns, so a shorter text ends in position 95; null leaves the columns
    // empty.
    if (pszRight) PrintfAt(80, "%15s", pszRight);
    Write("\n");
}

// ---- Definition lines. ----

void JnRPGIVGenerator::WriteDefType(int cType, int iLength, int iDecimals)
{
    if (cType == 'b' && iDecimals == 0 && fIntegerFields()) {
        if (iLength > 4)
            WriteAt(37, "10I");
        else
            WriteAt(38, "5I");
        PrintfAt(40, "%2d", iDecimals);
        return;
    }
    // A timestamp's length is its type's: the host takes it only blank.
    if (iLength != 0 && cType != AS_TIMESTAMP) PrintfAt(34, "%5d", iLength);
    if (const char c = cTypeLetter(cType)) {
        const char sz[2] = {c, 0};
        WriteAt(39, sz);
    }
    // A numeric field needs decimals, so -1 is written as 0; for the other types the columns stay
    // blank.
    if (fIsNumericType(cType)) PrintfAt(40, "%2d", iDecimals < 0 ? 0 : iDecimals);
}

void JnRPGIVGenerator::GenDefSpec(const char* pszComment, const char* pszName, int fStandalone, int fInit, int cType,
                                  int iLength, int iDecimals, const char* pszValue)
{
    // A stand-alone field without a name could not be referred to, so nothing is written. A
    // subfield may go without one.
    if (fStandalone && !*psz(pszName)) return;
    // Lets a caller that is in the middle of another section define a field; its key is back when
    // this returns.
    SavedKey key(*this, kRPGKeyDefinitions);
    if (*psz(pszComment)) PrintfComment("    %s", pszComment);
    WriteAt(5, "D");
    const size_t iName = std::strlen(psz(pszName));
    // A subfield name is set in by one position when it fits: 13 letters start in position 9, 14
    // in position 8 and 15 in position 7, all ending in 21. Stand-alone names start in position 8.
    WriteAt(iName > 14 ? 6 : (fStandalone || iName == 14) ? 7 : 8, psz(pszName));
    if (fStandalone) WriteAt(23, "S");
    WriteDefType(cType, iLength, iDecimals);
    if (fInit) {
        // Without a value the bare INZ gives the default of the type, such as blanks or zeros.
        const std::string strInit = *psz(pszValue) ? "INZ(" + std::string(pszValue) + ")" : "INZ";
        WriteAt(43, strInit.c_str());
    }
    Write("\n");
    // INZ may already stand in the keyword columns, so the character set goes on a line of its
    // own.
    if (cType == 'g') KeywordLine(*this, "D", kCcsid);
}

void JnRPGIVGenerator::GenDSSpec(const char* pszComment, const char* pszName, int fInit, int iOccurs, int fStatus,
                                 int iLength)
{
    // No key is set here: the lines go to the section current at the call, and subfields written
    // next belong to this structure.
    if (*psz(pszComment)) PrintfComment("%s", pszComment);
    WriteAt(5, "D");
    WriteAt(iNameColumn(pszName, 15, 8), psz(pszName));
    if (fStatus) WriteAt(22, "S");
    WriteAt(23, "DS");
    if (iLength != 0) PrintfAt(34, "%5d", iLength);
    // Both keywords share one field, so they are written together: 10 occurrences with fInit give
    // OCCURS(10) INZ. A count of 0 means a structure that occurs once.
    if (iOccurs != 0)
        PrintfAt(43, fInit ? "OCCURS(%d) INZ" : "OCCURS(%d)", iOccurs);
    else if (fInit)
        WriteAt(43, "INZ");
    Write("\n");
}

void JnRPGIVGenerator::GenExtDSSpec(const char* pszName, const char* pszFile, const char* pszComment, int fBlankLine,
                                    int fStatus)
{
    // Checked before anything is written, so a missing name leaves no half line behind.
    RY_ASSERT(*psz(pszName) && *psz(pszFile), return);
    SavedKey key(*this, kRPGKeyDefinitions);
    if (*psz(pszComment)) PrintfComment("%s", pszComment);
    WriteAt(5, "D");
    WriteAt(iNameColumn(pszName, 15, 8), pszName);
    // E marks the structure as externally described: its subfields come from the file named in
    // EXTNAME, and none are written here.
    WriteAt(21, "E");
    if (fStatus) WriteAt(22, "S");
    WriteAt(23, "DS");
    PrintfAt(43, "EXTNAME(%s)", pszFile);
    Write("\n");
    if (fBlankLine) WriteEmptyCommentLine();
}

namespace {
// The checks of a subfield: an unsupported type is warned of, a position beyond the longest
// data structure is an error; the line is still written.
void CheckSubfield(JnRPGGeneratorBase& gen, const char* pszComment, int cType, int iTo)
{
    if (cType == 'j' || cType == 'v') gen.ReportWarning(kMsgRpgUnsupportedFieldType, psz(pszComment));
    if (iTo > kLongestRPGIVField) gen.ReportError(kMsgRpgDSFieldToPosition, psz(pszComment), iTo);
}

// A positional subfield up to its keywords, the line left open.
void SubfieldLine(JnGnr& gen, const char* pszComment, const char* pszName, int cType, int iFrom, int iTo, int iDecimals)
{
    // Both subfield writers put their own keywords from position 44 and then end the line, so the
    // line has to stay open at the return.
    if (*psz(pszComment)) gen.PrintfComment("    %s", pszComment);
    gen.WriteAt(5, "D");
    gen.WriteAt(iNameColumn(pszName, 14, 9), psz(pszName));
    // From and to are byte positions, right-aligned to end in positions 32 and 39.
    gen.PrintfAt(27, "%5d", iFrom);
    gen.PrintfAt(34, "%5d", iTo);
    if (cType == 'b' && iDecimals == 0 && fIntegerFields()) {
        gen.WriteAt(39, "I");
        gen.PrintfAt(40, "%2d", iDecimals);
        return;
    }
    if (const char c = cTypeLetter(cType)) {
        const char sz[2] = {c, 0};
        gen.WriteAt(39, sz);
    }
    if (fIsNumericType(cType)) gen.PrintfAt(40, "%2d", iDecimals < 0 ? 0 : iDecimals);
}
} // namespace

int JnRPGIVGenerator::GenSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                                      int iDecimals)
{
    CheckSubfield(*this, pszComment, cType, iTo);
    SubfieldLine(*this, pszComment, pszName, cType, iFrom, iTo, iDecimals);
    // No INZ is written on this line, so the keyword fits here; GenInitSubfieldSpec needs a second
    // line for it.
    if (cType == 'g') WriteAt(43, kCcsid);
    Write("\n");
    // The next free position, which the caller can pass as the next iFrom: a field that ends in 20
    // returns 21.
    return iTo + 1;
}

void JnRPGIVGenerator::GenInitSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                                           int iDecimals, const char* pszValue)
{
    CheckSubfield(*this, pszComment, cType, iTo);
    SubfieldLine(*this, pszComment, pszName, cType, iFrom, iTo, iDecimals);
    const std::string strInit = *psz(pszValue) ? "INZ(" + std::string(pszValue) + ")" : "INZ";
    WriteAt(43, strInit.c_str());
    Write("\n");
    if (cType == 'g') KeywordLine(*this, "D", kCcsid);
}

void JnRPGIVGenerator::GenArraySpec(const char* pszComment, const char* pszName, int iPerRecord, int iEntries,
                                    int iLength, int cType, int iDecimals)
{
    SavedKey key(*this, kRPGKeyDefinitions);
    if (*psz(pszComment)) PrintfComment("%s", pszComment);
    WriteAt(5, "D");
    WriteAt(iNameColumn(pszName, 15, 8), psz(pszName));
    WriteAt(23, "S");
    // Length of one entry, not of the whole array. No type letter is written: decimals make the
    // entries numeric, blank decimals make them character.
    PrintfAt(36, "%3d", iLength);
    if (fIsNumericType(cType)) PrintfAt(40, "%2d", iDecimals < 0 ? 0 : iDecimals);
    // The entries are read from compile-time data, iPerRecord to a source record: DIM(100) with
    // PERRCD(10) takes ten records.
    PrintfAt(43, "DIM(%d) CTDATA PERRCD(%d)", iEntries, iPerRecord);
    Write("\n");
    WriteEmptyCommentLine();
}

// Only the comment and the number of entries are used. The line extends the definition written
// just before, which already carries the name and the type.
void JnRPGIVGenerator::GenArrayDimSpec(const char* pszComment, const char*, int iEntries, int, int, int)
{
    SavedKey key(*this, kRPGKeyDefinitions);
    if (*psz(pszComment)) PrintfComment("%s", pszComment);
    KeywordLine(*this, "D", "DIM(" + std::to_string(iEntries) + ")");
}

// ---- Input lines. ----

// ---- Named constants. ----

void JnRPGIVGenerator::GenNamedConst(const char* pszValue, const char* pszName, int iLength, int cType)
{
    // A length of 0 or less writes no constant at all.
    if (iLength <= 0) return;
    RY_ASSERT(pszValue && pszName, return);
    SavedKey key(*this, kRPGKeyDefConstants);
    const int fNumeric = fIsNumericType(cType);
    RyString strLit;
    if (fNumeric) {
        strLit = *pszValue ? pszValue : "0";
    } else {
        // Cut or padded to the length: with length 4, "AB" becomes "AB" and two blanks, and
        // "ABCDEF" becomes "ABCD". An empty value becomes blanks.
        RyString strValue = RyString(*pszValue ? pszValue : " ").Left(iLength);
        // A double-byte value keeps its own width.
        if (!fRPGHasLeadByte(strValue) && strValue.GetLength() < iLength)
            strValue += std::string(static_cast<size_t>(iLength - strValue.GetLength()), ' ').c_str();
        if (cType == 'h') {
            strLit = RyString("X'") + strValue + "'";
        } else {
            // Quotes are doubled after the length is set, so the added ones do not count: O'K of
            // length 3 becomes 'O''K'.
            strValue.DoubleUpQuotes();
            strLit = RyString("'") + strValue + "'";
        }
    }
    // Wrapped before the split, so that the keyword and its parentheses count towards the width of
    // the lines.
    strLit = RyString("CONST(") + strLit + ")";

    WriteAt(5, "D");
    WriteAt(iNameColumn(pszName, 15, 8), pszName);
    WriteAt(23, "C");
    // Up to 36 host positions fit on the first line; a longer literal leaves room for the hyphen.
    // A text of 60 single-byte characters makes 69 with quotes and keyword: 35 here and 34 on the
    // next line.
    RyString strPiece = iRPGHostLength(strLit) <= 36 ? strLit : RPGHostLeft(strLit, 35);
    RyString strRest = strLit.Mid(strPiece.GetLength());
    WriteAt(43, strPiece.c_str());
    // The hyphen resumes a literal at the very start of the next keyword field, so leading blanks
    // of the next piece are kept.
    if (!strRest.IsEmpty() && !fNumeric) Write("-");
    Write("\n");
    while (!strRest.IsEmpty()) {
        strPiece = iRPGHostLength(strRest) <= 35 ? strRest : RPGHostLeft(strRest, 34);
        strRest = strRest.Mid(strPiece.GetLength());
        WriteAt(5, "D");
        WriteAt(43, strPiece.c_str());
        if (!strRest.IsEmpty() && !fNumeric) Write("-");
        Write("\n");
    }
}

// ---- File description lines. ----

void JnRPGIVGenerator::GenDiskFileSpec(const char* pszFile, const char* pszFormat, const char* pszNewFormat,
                                       const char* pszType, int fCommit, int fAdd)
{
    // Sets no key, so the caller has to be in the file section already.
    WriteAt(5, "F");
    WriteAt(6, psz(pszFile));
    WriteAt(16, psz(pszType));
    WriteAt(17, "F");
    // Lets the program add records to a file that it otherwise reads or updates.
    if (fAdd) WriteAt(19, "A");
    WriteAt(21, "E");
    WriteAt(33, "K");
    WriteAt(35, "DISK");
    WriteAt(43, "INFSR(*PSSR)");
    Write("\n");
    // The file is not opened at program start; the calculations have to open it.
    KeywordLine(*this, "F", "USROPN");
    if (fCommit && std::strcmp(psz(pszType), "I") != 0) KeywordLine(*this, "F", "COMMIT");
    // The program knows the record format by the new name, behind the colon.
    KeywordLine(*this, "F", "RENAME(" + std::string(psz(pszFormat)) + ":" + psz(pszNewFormat) + ")");
    WriteEmptyCommentLine();
}

void JnRPGIVGenerator::GenDisplayFileSpec(const char* pszFileName, const std::vector<JnRPGSubfile>& subfiles)
{
    WriteAt(5, "F");
    WriteAt(6, psz(pszFileName));
    WriteAt(16, "C");
    WriteAt(17, "F");
    WriteAt(21, "E");
    WriteAt(35, "WORKSTN");
    WriteAt(43, "INFSR(*PSSR)");
    Write("\n");
    KeywordLine(*this, "F", "USROPN");
    // Ties each subfile format to the field that holds its relative record number; without
    // subfiles no such line is written.
    for (const JnRPGSubfile& subfile : subfiles)
        KeywordLine(*this, "F", "SFILE(" + subfile.strFormat + ":" + subfile.strRecordNumber + ")");
    KeywordLine(*this, "F", "INFDS(YZINDD)");
    WriteEmptyCommentLine();
    // Defines the structure that INFDS names above, so the two names have to agree. GenExtDSSpec
    // moves to the definitions for it and then returns to the current section.
    GenExtDSSpec("YZINDD", "YRYYDSP", "Display Information data structure", 1, 0);
}

void JnRPGIVGenerator::GenPrinterFileSpec(const char* pszFileName)
{
    WriteAt(5, "F");
    WriteAt(6, psz(pszFileName));
    WriteAt(16, "O");
    WriteAt(21, "E");
    WriteAt(35, "PRINTER");
    WriteAt(43, "INFSR(*PSSR)");
    Write("\n");
    // The printer file sets indicator 92 on at page overflow.
    KeywordLine(*this, "F", "OFLIND(*IN92)");
    KeywordLine(*this, "F", "USROPN");
    KeywordLine(*this, "F", "INFDS(YZINDR)");
    WriteEmptyCommentLine();
    // As for the display file, this has to define the name given in INFDS.
    GenExtDSSpec("YZINDR", "YRYYPRT", "Print Information data structure", 1, 0);
}

// ---- Compile-time data (as RPG's). ----

// ---- Free-form lines. ----

void JnRPGIVGenerator::GenFreeBegin()
{
    WriteAt(6, "/FREE");
    Write("\n");
}

void JnRPGIVGenerator::GenFreeLine(const char* pszText)
{
    // Text starts in position 9. Nothing is added to it, so the caller supplies the closing
    // semicolon.
    WriteAt(8, psz(pszText));
    Write("\n");
}

void JnRPGIVGenerator::GenFreeEnd()
{
    // Closes the block of GenFreeBegin; fixed-format calculation lines can follow again from here.
    WriteAt(6, "/END-FREE");
    Write("\n");
}
