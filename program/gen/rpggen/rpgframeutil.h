// Helpers the RPG frame, standard subroutine, indicator and move writers share: the sequence
// key set back at the end of a scope, one calculation line by operation id, a banner whose
// last line is ended.
#pragma once

#include "program/gen/rpggen/jnrpggenbase.h"

#include "platform/ryutil/ryresource.h"

#include <cstdint>

class JnRPGSavedKey {
public:
    explicit JnRPGSavedKey(JnRPGGeneratorBase& gen) : m_gen(gen), m_lKey(gen.lGetSeqKey()) {}
    ~JnRPGSavedKey() { m_gen.SetSeqKey(m_lKey, 0, 0); }
    JnRPGSavedKey(const JnRPGSavedKey&) = delete;
    JnRPGSavedKey& operator=(const JnRPGSavedKey&) = delete;
    uint32_t lGetKey() const { return m_lKey; }

private:
    JnRPGGeneratorBase& m_gen;
    uint32_t m_lKey;
};

// One padded calculation line; iLength 0 and iDecimals -1 leave their positions blank, the
// indicators go to positions 54-55, 56-57 and 58-59.
inline void RPGCalc(JnRPGGeneratorBase& gen, const char* pszFactor1, int iOpId, const char* pszFactor2,
                    const char* pszResult, int iLength = 0, int iDecimals = -1, int iInd1 = 0, int iInd2 = 0,
                    int iInd3 = 0, const char* pszComment = nullptr)
{
    gen.GenCalcSpec(pszFactor1, RyResText(iOpId), pszFactor2, pszResult, iLength, iDecimals, 0, iInd1, iInd2, iInd3,
                    pszComment ? pszComment : "", 1);
}

// The same with an operation code given as text (those without a resource id).
inline void RPGCalcOp(JnRPGGeneratorBase& gen, const char* pszFactor1, const char* pszOp, const char* pszFactor2,
                      const char* pszResult, int iLength = 0, int iDecimals = -1, int iInd1 = 0, int iInd2 = 0,
                      int iInd3 = 0, const char* pszComment = nullptr)
{
    gen.GenCalcSpec(pszFactor1, pszOp, pszFactor2, pszResult, iLength, iDecimals, 0, iInd1, iInd2, iInd3,
                    pszComment ? pszComment : "", 1);
}

// A banner of '*' whose last fill line is ended.
inline void RPGBanner(JnRPGGeneratorBase& gen, const char* pszText)
{
    gen.PrintfCommentBanner('*', "%s", pszText);
    if (gen.iGetColumn() != 0) gen.Write("\n");
}

// Operation codes and names of the frame that have no resource text.
inline constexpr char kOpBEGSR[] = "BEGSR";
inline constexpr char kOpENDSR[] = "ENDSR";
inline constexpr char kOpTAG[] = "TAG";
inline constexpr char kOpPLIST[] = "PLIST";
inline constexpr char kOpRETRN[] = "RETRN";
inline constexpr char kOpRETURN[] = "RETURN";
inline constexpr char kOpDUMP[] = "DUMP";
inline constexpr char kOpUNLCK[] = "UNLCK";
inline constexpr char kOpUNLOCK[] = "UNLOCK";
inline constexpr char kExitSubroutine[] = "YEXIT";
inline constexpr char kExitFlagOn[] = "'P'";
// The RPG IV UCS-2 concatenation subroutine, its work fields, and the UCS-2 scratch field.
inline constexpr char kUnicodeConcat[] = "YRYUCAT";
inline constexpr char kUnicodeSource1[] = "YZUSTR";
inline constexpr char kUnicodeSource2[] = "YZUST2";
inline constexpr char kUnicodeTarget[] = "YZUTGT";
inline constexpr char kUnicodeScratch[] = "YZSCUS";
// The RPG IV work field a UCS-2 text is cast to a number through.
inline constexpr char kCastWorkField[] = "YZTCAST";
