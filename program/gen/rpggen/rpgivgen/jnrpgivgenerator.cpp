// The RPG IV generator's run: construction, the start state, the program's parts in their
// order, the standard subroutines with the UCS-2 concatenation subroutine, and the structural
// calculation lines with the RPG IV operation codes.
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "resources/ids/rpggen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\RpgIVgen\\RpgIV_gen";

// Operation codes RPG IV spells in full.
constexpr char kOpCOMMIT[] = "COMMIT";
constexpr char kOpSELECT[] = "SELECT";

// The length of the UCS-2 concatenation subroutine's work fields.
constexpr int kUnicodeLength = 16383;
// The length of the work field UCS-2 texts are cast through.
constexpr int kCastLength = 32;
} // namespace

JnRPGIVGenerator::JnRPGIVGenerator(JnObj* pFunction) : JnRPGGeneratorBase(pFunction, kRPGIVDialect)
{
    JnRPGIVGenerator::Reset();
    m_pkTopFnc = new JnGenRPGFnc(this, pkGetDiagram(), pFunction);
    if (m_pkTopFnc->fFailed()) {
        m_fCannotGenerate = 1;
        return;
    }
    m_Fncs.AddToTail(m_pkTopFnc);
    SetCurrentFnc(m_pkTopFnc);
    SetRightMargin(100);
}

JnRPGIVGenerator::~JnRPGIVGenerator()
{
    // A top function that failed its check is not listed.
    if (m_pkTopFnc && !m_Fncs.Has(m_pkTopFnc)) delete m_pkTopFnc;
    m_pkTopFnc = nullptr;
}

void JnRPGIVGenerator::Reset()
{
    JnRPGGeneratorBase::Reset();
    ResetRunState();
}

void JnRPGIVGenerator::WriteCommentPrefix() { WriteAt(0, "      * "); }

void JnRPGIVGenerator::GenProgram()
{
    GenCompileText();
    GenFunctionCode();
    GenViewFiles();
    GenFunctionVariables();
    GenMessageParmStructures();
    GenRecordFormatDeclarations();
    GenDeviceFileSpecs();
    GenWorkDataStructures();
    if (m_pkTopFnc) SetCurrentFnc(m_pkTopFnc);
    GenCastWorkFields();
    GenParameterInterfaces();
    GenEntryPoint();
    GenStandardSubroutines();
    GenGlobalConstants();
    GenOrphanValues();
}

void JnRPGIVGenerator::GenStandardSubroutines()
{
    if (!m_pkTopFnc) return;
    GenExitSubroutine(m_pkTopFnc);
    GenCommandSubroutine();
    if (m_fUsesScan) GenScanSubroutine();
    if (m_fUsesDbcsConcat) GenDBCSConcatSubroutine();
    if (m_fUsesDbcsSubstring) GenDBCSSubstringSubroutine();
    GenUnicodeConcatSubroutine();
    GenStatusSubroutine();
}

void JnRPGIVGenerator::GenUnicodeConcatSubroutine()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, 0, kRPGPosUtilities);
    RPGBanner(*this, "Concat operation for DBCS capable fields");
    WriteEmptyCommentLine();
    RPGCalcOp(*this, kUnicodeConcat, kOpBEGSR, "", "");
    WriteEmptyCommentLine();
    GenFreeBegin();
    char szLine[128];
    std::snprintf(szLine, sizeof szLine, "%s= %%TRIMR(%s) + %%TRIMR(%s);", kUnicodeTarget, kUnicodeSource1,
                  kUnicodeSource2);
    GenFreeLine(szLine);
    GenFreeEnd();
    WriteEmptyCommentLine();
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
    SetSeqKey(kRPGKeyDefinitions, 0, 0);
    RPGBanner(*this, "DBCS Concat parm field definitions");
    for (const char* pszName : {kUnicodeSource1, kUnicodeSource2, kUnicodeTarget})
        GenDefSpec("", pszName, 1, 0, AS_UNICODE, kUnicodeLength, 0, "");
    WriteEmptyCommentLine();
}

void JnRPGIVGenerator::GenCastWorkFields()
{
    RY_ASSERT(m_pkCurFnc, return);
    if (m_pkCurFnc == m_pkTopFnc) GenDefSpec("", kCastWorkField, 1, 1, AS_CHARACTER, kCastLength, 0, "");
    // In the order of their names: the table's order is the nodes' addresses'.
    std::vector<std::pair<std::string, JnRPGTmpFld*>> results;
    JnHashWalk<JnRPGTmpFld> walk(m_pkCurFnc->rkGetTmpFields());
    for (JnRPGTmpFld* pTmp = walk.GetFirst(); pTmp; pTmp = walk.GetNext()) {
        if (!pTmp->fIsCalcResult() || !pTmp->fIsUnicodeResult()) continue;
        char szName[256] = "";
        results.emplace_back(pTmp->pszGetImplName(szName), pTmp);
    }
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [strName, pTmp] : results)
        GenDefSpec("", strName.c_str(), 1, 1, AS_UNICODE, pTmp->iGetLength(), pTmp->iGetDecimalsLength(), "");
}

// ---- The structural lines RPG IV writes its own way. ----

void JnRPGIVGenerator::GenSelect() { CalcLine("", kOpSELECT, "", ""); }

void JnRPGIVGenerator::GenCommit() { CalcLine("", kOpCOMMIT, "", ""); }

void JnRPGIVGenerator::GenClear(const char* pszName, const char* pszComment)
{
    CalcLine("", RyResText(kTxtRpgOpCLEAR), "", pszName, pszComment);
}
