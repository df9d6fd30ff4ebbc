// The source code statement in RPG IV: the lines of the text go to their sections by the RPG IV
// specification types, a procedure part to the procedure specifications, a free-form block
// with the statement's calculations; a placeholder replaced by a longer name drops one of the
// two blanks behind it instead of the text behind it.
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include <cctype>
#include <string>
#include <vector>

namespace {
// The letters of the text at iAt, in either case.
int fHasWord(const std::string& str, size_t iAt, const char* pszWord)
{
    for (size_t i = 0; pszWord[i]; ++i)
        if (iAt + i >= str.size() ||
            std::tolower(static_cast<unsigned char>(str[iAt + i])) != static_cast<unsigned char>(pszWord[i]))
            return 0;
    return 1;
}

// Positions 7-11 hold the start, positions 7-15 the end of free-form calculations.
int fStartsFree(const std::string& str) { return fHasWord(str, 6, "/free"); }
int fEndsFree(const std::string& str) { return fHasWord(str, 6, "/end-free"); }

int fIsType(char c, char cUpper) { return std::toupper(static_cast<unsigned char>(c)) == cUpper; }
} // namespace

void JnRPGIVGenerator::SubstituteAmpersandParms(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, const std::string& strText,
                                                std::string& strOut)
{
    SubstituteAmpersand(pStatement, pMsg, strText, strOut, 1);
}

void JnRPGIVGenerator::WriteSourceCodeLines(const std::vector<std::string>& lines, int fRepeated,
                                            uint32_t lStatementKey)
{
    int fLocked = 0, fProcedure = 0, fFree = 0, fCompileTime = 0;
    for (std::string strLine : lines) {
        const char cType = strLine.size() > 5 ? strLine[5] : '\0';
        const int fCalc = fIsType(cType, 'C');
        if (fIsType(cType, 'P') && strLine[4] == ' ') {
            SetSeqKey(kRPGKeyProcedures, 0, 0);
            fProcedure = fLocked = 1;
        } else if (strLine.compare(0, 2, "**") == 0) {
            SetSeqKey(kRPGKeyCompileTimeData, 0, 0);
            fLocked = fCompileTime = 1;
        } else if (!fProcedure && fStartsFree(strLine)) {
            SetSeqKey(lStatementKey, 0, 0);
            fFree = fLocked = 1;
        } else if (!fLocked) {
            const int fConstant = (strLine.size() > 23 && fIsType(strLine[23], 'C')) ||
                                  strLine.compare(0, 5, "CONST") == 0 || strLine.compare(0, 5, "const") == 0 ||
                                  strLine.compare(0, 5, "Const") == 0;
            FileSourceLine(strLine, static_cast<char>(std::toupper(static_cast<unsigned char>(cType))), lStatementKey,
                           'D', fConstant ? kRPGKeyDefConstants : kRPGKeyDefinitions);
        }
        int fWrite = 1;
        if (fRepeated) fWrite = fProcedure ? fFree && !fCalc : fFree || (fCalc && !fCompileTime);
        if (!fProcedure && fFree && fEndsFree(strLine)) {
            SetSeqKey(lStatementKey, 0, 0);
            fFree = fLocked = fCompileTime = 0;
        }
        if (fWrite) WriteSourceLine(strLine);
    }
}
