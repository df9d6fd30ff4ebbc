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
    // When the function fails its check the generator cannot generate (fCannotGenerate) and
    // nothing more is made.
    explicit JnRPGGenerator(JnObj* pFunction);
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
    void GenExtDSSpec(const char* pszName, const char* pszFile, const char* pszComment, int fBlankLine,
                      int fStatus) override;
    void GenInitSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo, int iDecimals,
                             const char* pszValue) override;
    void GenDSSpec(const char* pszComment, const char* pszName, int fInit, int iOccurs, int fStatus,
                   int iLength) override;
    int GenSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                        int iDecimals) override;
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
    void GenCondCalcSpec(int iIndicator, int fNegated, const char* pszOpCode, const char* pszFactor2,
                         const char* pszResult, const char* pszRight) override;

    // ---- The structural lines RPG writes its own way (rpgcalc.cpp). ----
    void GenSelect() override;
    void GenCommit() override;
    void GenClear(const char* pszName, const char* pszComment) override;

    // The running position of the data structure being written (the next free one).
    int iGetDSPosition() const { return m_iDSPosition; }

private:
    // The extension line's common part.
    void ArrayLine(const char* pszComment, const char* pszName, int iPerRecord, int iEntries, int iLength, int cType,
                   int iDecimals);

    int m_iDSPosition = 1;
};
