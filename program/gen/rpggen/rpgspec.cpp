// The RPG generator's line writers: each specification kind in its columns. The writer's
// column is the host position less one (position 6 is column 5).
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpghosttext.h"

#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/rpggen.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_spec";

// The host data types of numbers.
int fIsNumericType(int cType) { return cType == 'b' || cType == 'p' || cType == 'z'; }

const char* psz(const char* p) { return p ? p : ""; }

} // namespace

// ---- Comment and directive lines. ----

// ---- Calculation lines. ----

void JnRPGGenerator::GenCalcSpec(const char* pszFactor1, const char* pszOpCode, const char* pszFactor2,
                                 const char* pszResult, int iLength, int iDecimals, int fHalfAdjust, int iInd1,
                                 int iInd2, int iInd3, const char* pszComment, int fPad)
{
    const std::string strOp = psz(pszOpCode);
    WriteAt(5, "C");
    WriteAt(17, psz(pszFactor1));
    WriteAt(27, strOp.c_str());
    WriteAt(32, psz(pszFactor2));
    WriteAt(42, psz(pszResult));
    // A length of 0 leaves the columns blank, so the result field keeps the definition it has
    // elsewhere. Decimals use -1 for none, because 0 is a real count: length 5 with 0 decimals
    // writes "  5" and "0".
    if (iLength != 0) PrintfAt(48, "%3d", iLength);
    if (iDecimals != -1) PrintfAt(51, "%1d", iDecimals);
    const int fPadOp = strOp == RyResText(kTxtRpgOpMOVE) || strOp == RyResText(kTxtRpgOpMOVEL) ||
                       strOp == RyResText(kTxtRpgOpMOVEA) || strOp == RyResText(kTxtRpgOpSUBST) ||
                       strOp == RyResText(kTxtRpgOpCAT);
    // Extender P clears the rest of the result field, and only the operations tested above take
    // it. A factor 2 beginning with '*' goes without it, so *BLANKS gets no P even when fPad is
    // set. P and H share the column, but ZADD is not a padding operation, so they never compete.
    if (fPad && fPadOp && psz(pszFactor2)[0] != '*')
        WriteAt(52, "P");
    else if (fHalfAdjust && strOp == RyResText(kTxtRpgOpZADD))
        WriteAt(52, "H");
    if (iInd1 != 0) PrintfAt(53, "%2d", iInd1);
    if (iInd2 != 0) PrintfAt(55, "%2d", iInd2);
    if (iInd3 != 0) PrintfAt(57, "%2d", iInd3);
    // The comment ends in position 74 on the host, its shift characters counted.
    char szComment[32];
    // The text is first padded or cut to 15 bytes; RPGHostLeft then shortens a double-byte comment
    // further, as its shift characters take room too.
    std::snprintf(szComment, sizeof szComment, "%-15.15s", psz(pszComment));
    const RyString strComment = RPGHostLeft(RyString(szComment), 15);
    WriteAt(59, strComment.c_str());
    Write("\n");
}

void JnRPGGenerator::GenCondCalcSpec(int iIndicator, int fNegated, const char* pszOpCode, const char* pszFactor2,
                                     const char* pszResult, const char* pszRight)
{
    WriteAt(5, "C");
    // The number starts in column 9 either way: indicator 50 is written as N50 from column 8 when
    // negated and as 50 from column 9 when not.
    if (fNegated)
        PrintfAt(8, "%s%d", "N", iIndicator);
    else
        PrintfAt(9, "%d", iIndicator);
    WriteAt(27, psz(pszOpCode));
    WriteAt(32, psz(pszFactor2));
    WriteAt(42, psz(pszResult));
    if (pszRight) PrintfAt(59, "%15s", pszRight);
    Write("\n");
}

// ---- Extension lines. ----

void JnRPGGenerator::ArrayLine(const char* pszComment, const char* pszName, int iPerRecord, int iEntries, int iLength,
                               int cType, int iDecimals)
{
    // The line belongs with the extension lines wherever the caller is writing, so the section key
    // is switched here and put back at the end. Without that the caller's next lines would land
    // among the extensions.
    const uint32_t lSaved = lGetSeqKey();
    SetSeqKey(kRPGKeyExtensions, 0, 0);
    PrintfComment("%s", psz(pszComment));
    WriteAt(5, "E");
    WriteAt(26, psz(pszName));
    // A negative count leaves the entries-per-record columns blank; GenArrayDimSpec passes -1 for
    // this.
    if (iPerRecord >= 0) PrintfAt(32, "%3d", iPerRecord);
    PrintfAt(35, "%4d", iEntries);
    PrintfAt(39, "%3d", iLength);
    if (fIsNumericType(cType)) PrintfAt(43, "%d", iDecimals);
    Write("\n");
    WriteEmptyCommentLine();
    SetSeqKey(lSaved, 0, 0);
}

void JnRPGGenerator::GenArraySpec(const char* pszComment, const char* pszName, int iPerRecord, int iEntries,
                                  int iLength, int cType, int iDecimals)
{
    ArrayLine(pszComment, pszName, iPerRecord, iEntries, iLength, cType, iDecimals);
}

void JnRPGGenerator::GenArrayDimSpec(const char* pszComment, const char* pszName, int iEntries, int iLength, int cType,
                                     int iDecimals)
{
    ArrayLine(pszComment, pszName, -1, iEntries, iLength, cType, iDecimals);
}

// ---- Input lines: data structures. ----

void JnRPGGenerator::GenDSSpec(const char* pszComment, const char* pszName, int fInit, int iOccurs, int fStatus,
                               int iLength)
{
    if (pszComment && *pszComment) PrintfComment("%s", pszComment);
    WriteAt(5, "I");
    WriteAt(6, psz(pszName));
    // Both letters go in column 17, so initialization wins when both flags are set.
    if (fInit)
        WriteAt(17, "I");
    else if (fStatus)
        WriteAt(17, "S");
    WriteAt(18, "DS");
    if (iOccurs != 0) PrintfAt(43, "%4d", iOccurs);
    if (iLength != 0) PrintfAt(47, "%4d", iLength);
    Write("\n");
    m_iDSPosition = 1;
}

void JnRPGGenerator::GenExtDSSpec(const char* pszName, const char* pszFile, const char* pszComment, int fBlankLine,
                                  int fStatus)
{
    // The subfields come from the description of pszFile, so no subfield lines need to follow and
    // m_iDSPosition is left alone. The line goes to the data structure section whatever the caller
    // is writing; GenDSSpec, in contrast, stays in the caller's section.
    const uint32_t lSaved = lGetSeqKey();
    SetSeqKey(kRPGKeyDataStructures, 0, 0);
    if (pszComment && *pszComment) PrintfComment("%s", pszComment);
    WriteAt(5, "I");
    WriteAt(6, psz(pszName));
    WriteAt(16, "E");
    if (fStatus) WriteAt(17, "S");
    WriteAt(18, "DS");
    WriteAt(20, psz(pszFile));
    Write("\n");
    if (fBlankLine) WriteEmptyCommentLine();
    SetSeqKey(lSaved, 0, 0);
}

namespace {
// The checks of a subfield: an unsupported type is warned of, a position beyond the longest
// data structure is an error; both lines are still written.
template <class Gen> void CheckSubfield(Gen& gen, const char* pszComment, int cType, int iTo)
{
    if (cType == 'j' || cType == 'v') gen.ReportWarning(kMsgRpgUnsupportedFieldType, psz(pszComment));
    if (iTo > 9999) gen.ReportError(kMsgRpgDSFieldToPosition, psz(pszComment), iTo);
}

void WriteTypeLetter(JnGnr& gen, int cType)
{
    if (cType == 'p') gen.WriteAt(42, "P");
    if (cType == 'b') gen.WriteAt(42, "B");
}
} // namespace

// Returns the first free position after the field, also kept in m_iDSPosition, so that fields can
// be chained: one from 1 to 10 returns 11 as the next start.
int JnRPGGenerator::GenSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                                    int iDecimals)
{
    CheckSubfield(*this, pszComment, cType, iTo);
    // The decimals have one column, and a second digit would run into the name: 12 decimals are
    // warned of and written as 9.
    if (fIsNumericType(cType) && iDecimals >= 10) {
        ReportWarning(kMsgRpgLengthTruncated, psz(pszName), iDecimals, 9);
        iDecimals = 9;
    }
    if (pszComment && *pszComment) PrintfComment("    %s", pszComment);
    WriteAt(5, "I");
    WriteTypeLetter(*this, cType);
    PrintfAt(43, "%4d", iFrom);
    PrintfAt(47, "%4d", iTo);
    if (fIsNumericType(cType)) PrintfAt(51, "%d", iDecimals);
    WriteAt(52, psz(pszName));
    Write("\n");
    m_iDSPosition = iTo + 1;
    return m_iDSPosition;
}

// The initial value is written as given, so any quotes it needs must already be in pszValue.
// m_iDSPosition does not move here.
void JnRPGGenerator::GenInitSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                                         int iDecimals, const char* pszValue)
{
    CheckSubfield(*this, pszComment, cType, iTo);
    if (pszComment && *pszComment) PrintfComment("    %s", pszComment);
    WriteAt(5, "I");
    WriteAt(7, "I");
    WriteAt(20, psz(pszValue));
    WriteTypeLetter(*this, cType);
    PrintfAt(43, "%4d", iFrom);
    PrintfAt(47, "%4d", iTo);
    if (fIsNumericType(cType)) PrintfAt(51, "%d", iDecimals);
    WriteAt(52, psz(pszName));
    Write("\n");
}

// ---- Input lines: named constants. ----

void JnRPGGenerator::GenNamedConst(const char* pszValue, const char* pszName, int iLength, int cType)
{
    if (iLength <= 0) return;
    RY_ASSERT(pszValue && pszName, return);
    const uint32_t lSaved = lGetSeqKey();
    SetSeqKey(kRPGKeyConstants, 0, 0);

    RyString strLit;
    int fQuoted = 1;
    if (fIsNumericType(cType)) {
        // An empty number becomes 0; iLength neither cuts nor pads a number.
        strLit = *pszValue ? pszValue : "0";
        fQuoted = 0;
    } else {
        // A single-byte value is cut or padded to exactly iLength: "AB" with length 4 becomes 'AB
        // ', and an empty text becomes blanks.
        RyString strValue = RyString(*pszValue ? pszValue : " ").Left(iLength);
        // A double-byte value keeps its own width.
        if (!fRPGHasLeadByte(strValue) && strValue.GetLength() < iLength)
            strValue += std::string(static_cast<size_t>(iLength - strValue.GetLength()), ' ').c_str();
        if (cType == 'h') {
            strLit = RyString("X'") + strValue + "'";
        } else {
            // Quotes are doubled after the padding, so that iLength counts the characters of the
            // value and not the added quotes.
            strValue.DoubleUpQuotes();
            strLit = RyString("'") + strValue + "'";
        }
    }
    // A quoted literal over several lines closes on its last line.
    int fReclose = 0;
    // The closing quote comes off before the split and returns with the last piece. A value of 30
    // characters gives a first line with the opening quote and 20 characters, then a second with a
    // quote, the other 10 and the closing quote. A value of 20 fits one line: the closing quote
    // takes the column that the '-' would use.
    if (fQuoted && iRPGHostLength(strLit) > 20) {
        strLit = strLit.Left(strLit.GetLength() - 1);
        fReclose = 1;
    }

    // The first line.
    RyString strPiece = iRPGHostLength(strLit) <= 21 ? strLit : RPGHostLeft(strLit, 21);
    RyString strRest = strLit.Mid(strPiece.GetLength());
    WriteAt(5, "I");
    RyString strFirst = strPiece;
    if (strRest.IsEmpty() && fReclose) strFirst += "'";
    WriteAt(20, strFirst.c_str());
    if (!strRest.IsEmpty()) Write("-");
    // The constant type and the name stay in their positions after the host's shift
    // characters.
    const int iExtra = iRPGHostLength(strFirst) - strFirst.GetLength();
    // When the host form is 2 positions longer, C is written at column 40 and the name at 50, and
    // the shift characters move them to 42 and 52.
    WriteAt(42 - iExtra, "C");
    WriteAt(52 - iExtra, pszName);
    Write("\n");

    // The following lines.
    while (!strRest.IsEmpty()) {
        strPiece = iRPGHostLength(strRest) <= 20 ? strRest : RPGHostLeft(strRest, 20);
        strRest = strRest.Mid(strPiece.GetLength());
        WriteAt(5, "I");
        // Each continued piece of a quoted literal opens with its own quote, ahead of at most 20
        // positions of text; a long number goes on with bare digits.
        if (fQuoted) {
            WriteAt(20, "'");
            if (strRest.IsEmpty() && fReclose) strPiece += "'";
            WriteAt(21, strPiece.c_str());
        } else {
            WriteAt(20, strPiece.c_str());
        }
        if (!strRest.IsEmpty()) Write("-");
        Write("\n");
    }
    SetSeqKey(lSaved, 0, 0);
}

// ---- File description lines. ----

void JnRPGGenerator::GenDiskFileSpec(const char* pszFile, const char* pszFormat, const char* pszNewFormat,
                                     const char* pszType, int fCommit, int fAdd)
{
    // The file is full procedural, keyed and externally described. UC leaves it closed at program
    // start, so the program has to open it itself, and KINFSR sends its file errors to *PSSR.
    WriteAt(5, "F");
    WriteAt(6, psz(pszFile));
    WriteAt(14, psz(pszType));
    WriteAt(15, "F");
    WriteAt(18, "E");
    WriteAt(30, "K");
    WriteAt(39, "DISK");
    WriteAt(52, "KINFSR *PSSR");
    if (fAdd) WriteAt(65, "A");
    WriteAt(70, "UC");
    Write("\n");
    if (fCommit && std::strcmp(psz(pszType), "I") != 0) {
        WriteAt(5, "F");
        WriteAt(52, "KCOMIT");
        Write("\n");
    }
    WriteAt(5, "F");
    WriteAt(18, psz(pszFormat));
    WriteAt(52, "KRENAME");
    WriteAt(59, psz(pszNewFormat));
    Write("\n");
    WriteEmptyCommentLine();
}

void JnRPGGenerator::GenDisplayFileSpec(const char* pszFileName, const std::vector<JnRPGSubfile>& subfiles)
{
    WriteAt(5, "F");
    WriteAt(6, psz(pszFileName));
    WriteAt(14, "C");
    WriteAt(15, "F");
    WriteAt(18, "E");
    WriteAt(39, "WORKSTN");
    WriteAt(52, "KINFSR *PSSR");
    WriteAt(70, "UC");
    Write("\n");
    // Each subfile format needs a continuation line that ties it to the field holding its relative
    // record number.
    for (const JnRPGSubfile& subfile : subfiles) {
        WriteAt(5, "F");
        WriteAt(46, subfile.strRecordNumber.c_str());
        WriteAt(52, "KSFILE");
        WriteAt(59, subfile.strFormat.c_str());
        Write("\n");
    }
    // The KINFDS name must match the structure written by GenExtDSSpec below, which switches to
    // the data structure section and back.
    WriteAt(5, "F");
    WriteAt(52, "KINFDS");
    WriteAt(59, "YZINDD");
    Write("\n");
    WriteEmptyCommentLine();
    GenExtDSSpec("YZINDD", "YRYYDSP", "Display Information data structure", 1, 0);
}

void JnRPGGenerator::GenPrinterFileSpec(const char* pszFileName)
{
    WriteAt(5, "F");
    WriteAt(6, psz(pszFileName));
    WriteAt(14, "O");
    WriteAt(18, "E");
    // Indicator 92 stands in the overflow indicator columns of the printer file.
    WriteAt(32, "92");
    WriteAt(39, "PRINTER");
    WriteAt(52, "KINFSR *PSSR");
    WriteAt(70, "UC");
    Write("\n");
    WriteAt(5, "F");
    WriteAt(52, "KINFDS");
    WriteAt(59, "YZINDR");
    Write("\n");
    WriteEmptyCommentLine();
    GenExtDSSpec("YZINDR", "YRYYPRT", "Print Information data structure", 1, 0);
}

// ---- Compile-time data. ----
