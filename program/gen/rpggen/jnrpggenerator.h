// The RPG generator: one function of language "RPG400" or "SQLRPG400" into one fixed-format
// RPG source member, with the internal functions it calls as subroutines of the same member.
// The run (construction, the body's twelve steps, the compile text directive, the walk over
// the growing list of functions), the line writers of every specification kind and the
// structural calculation lines.
#pragma once

#include "program/gen/rpggen/jnrpggenbase.h"

#include <string>

// The compile text directive's keyword for a function's name: TEXT('<name>') with the name
// cut to 50 host positions, its parentheses made square unless they are one pair in order,
// its apostrophes doubled, or dropped when the doubled text would pass 50.
std::string RPGCompileText(const char* pszName);

class JnRPGGenerator : public JnRPGGeneratorBase {
public:
    // fRPGIV is 0 for this dialect. When the function fails its check the generator cannot
    // generate (fCannotGenerate) and nothing more is made.
    JnRPGGenerator(JnObj* pFunction, int fRPGIV);
    ~JnRPGGenerator() override;

    // ---- Slots of the writer. ----
    void Reset() override;
    // "      * ": the asterisk in position 7, comment text from position 9.
    void WriteCommentPrefix() override;

    // ---- The run. ----
    void GenProgram() override;
    void GenStandardSubroutines() override;

    // ---- Line writers. ----
    void GenDisplayFileSpec(const char* pszFileName, const std::vector<JnRPGSubfile>& subfiles) override;
    void GenPrinterFileSpec(const char* pszFileName) override;
    void GenYDirective(const char* pszText) override;
    void GenZDirective(const char* pszText) override;
    void GenExtDSSpec(const char* pszName, const char* pszFile, const char* pszComment, int fBlankLine,
                      int fStatus) override;
    void GenInitSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo, int iDecimals,
                             const char* pszValue) override;
    void GenDSSpec(const char* pszComment, const char* pszName, int fInit, int iOccurs, int fStatus,
                   int iLength) override;
    int GenSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                        int iDecimals) override;
    void GenInputFieldSpec(const char* pszLocation, const char* pszName) override;
    void GenFieldRenameSpec(const char* pszExtName, const char* pszName) override;
    void GenNamedConst(const char* pszValue, const char* pszName, int iLength, int cType) override;
    void GenCalcSpec(const char* pszFactor1, const char* pszOpCode, const char* pszFactor2, const char* pszResult,
                     int iLength, int iDecimals, int fHalfAdjust, int iInd1, int iInd2, int iInd3,
                     const char* pszComment, int fPad) override;
    void GenDiskFileSpec(const char* pszFile, const char* pszFormat, const char* pszNewFormat, const char* pszType,
                         int fCommit, int fAdd) override;
    void GenArraySpec(const char* pszComment, const char* pszName, int iPerRecord, int iEntries, int iLength, int cType,
                      int iDecimals) override;
    void GenArrayDimSpec(const char* pszComment, const char* pszName, int iEntries, int iLength, int cType,
                         int iDecimals) override;
    void GenCompileTimeData(const char* pszText) override;
    void GenCondCalcSpec(int iIndicator, int fNegated, const char* pszOpCode, const char* pszFactor2,
                         const char* pszResult, const char* pszRight) override;

    // ---- Structural calculation lines. ----
    void GenElseLine() override;
    void GenEndIfLine() override;
    void GenWhileStart() override;
    void GenWhileEnd() override;
    void GenEndWhile() override;
    void GenDo(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals) override;
    void GenDoWhileEqual(const char* pszFactor1, const char* pszFactor2) override;
    void GenIterate() override;
    void GenLeave() override;
    void GenTestBit(const char* pszBits, const char* pszField, int iIndicator, int fEqualPosition) override;
    void GenSelect() override;
    void GenEndSelect() override;
    void GenExecuteSubroutine(const char* pszName) override;
    void GenGotoExit() override;
    void GenCommit() override;
    void GenRollback() override;
    void GenClear(const char* pszName, const char* pszComment) override;
    void GenWrite(const char* pszName, const char* pszComment) override;

    // The running position of the data structure being written (the next free one).
    int iGetDSPosition() const { return m_iDSPosition; }

private:
    // One line of the structural writers: an operation with factor 2 and result, padded.
    void CalcLine(const char* pszFactor1, int iOpCode, const char* pszFactor2, const char* pszResult,
                  const char* pszComment = nullptr);
    // The extension line's common part.
    void ArrayLine(const char* pszComment, const char* pszName, int iPerRecord, int iEntries, int iLength, int cType,
                   int iDecimals);

    int m_iDSPosition = 1;
};
