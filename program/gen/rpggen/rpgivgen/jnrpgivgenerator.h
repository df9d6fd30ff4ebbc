// The RPG IV generator: one function of language "RPGIV" or "SQLRPGIV" into one fixed-format
// RPG IV source member of lines up to 100 positions, with definition specifications in place
// of RPG's input and extension lines. It shares the run and the translation with the RPG
// generator and fills the line writers, the structural calculation lines and the definitions
// that differ.
#pragma once

#include "program/gen/rpggen/jnrpggenbase.h"

class JnRPGIVGenerator : public JnRPGGeneratorBase {
public:
    // When the function fails its check the generator cannot generate (fCannotGenerate) and
    // nothing more is made; otherwise the right margin is 100 from here.
    explicit JnRPGIVGenerator(JnObj* pFunction);
    ~JnRPGIVGenerator() override;

    // ---- Slots of the writer. ----
    void Reset() override;
    // "      * ": the asterisk in position 7, comment text from position 9.
    void WriteCommentPrefix() override;

    // ---- The run. ----
    void GenProgram() override;
    void GenStandardSubroutines() override;
    // "YRYUCAT": two UCS-2 work fields joined in a free-form block, and its work fields.
    void GenUnicodeConcatSubroutine();

    // ---- Definitions that differ from RPG's (rpgivdefs.cpp). ----
    void GenWorkDataStructures() override;
    void GenCastWorkFields() override;
    void GenIndicatorArray(const char* pszArrayName) override;
    void GenRecordIndicatorArea(JnDDSRecFmt* pFormat) override;
    void GenLengthWorkField() override;
    void GenConversionWorkField(const char* pszComment, const char* pszName, int cType, int iBytes, int iDigits,
                                int iDecimals) override;

    // ---- Line writers (rpgivspec.cpp). ----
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
    void GenDefSpec(const char* pszComment, const char* pszName, int fStandalone, int fInit, int cType, int iLength,
                    int iDecimals, const char* pszValue) override;
    void GenFreeBegin() override;
    void GenFreeLine(const char* pszText) override;
    void GenFreeEnd() override;

    // ---- The structural lines RPG IV writes its own way. ----
    void GenSelect() override;
    void GenCommit() override;
    void GenClear(const char* pszName, const char* pszComment) override;

    // ---- Source code in the RPG IV sections (rpgivsrccode.cpp). ----
    void SubstituteAmpersandParms(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, const std::string& strText,
                                  std::string& strOut) override;
    void WriteSourceCodeLines(const std::vector<std::string>& lines, int fRepeated, uint32_t lStatementKey) override;

private:
    // The type letter, length and decimals of a definition line (positions 33-42), the integer
    // option applied to a binary field without decimals.
    void WriteDefType(int cType, int iLength, int iDecimals);
};
