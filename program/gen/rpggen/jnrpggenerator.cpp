// The RPG generator's run: construction, the start state, the body's parts in their order,
// the compile text directive's keyword and the standard subroutines.
#include "program/gen/rpggen/jnrpggenerator.h"

#include "program/gen/rpggen/jngenrpgfnc.h"

#include <cstdio>

namespace {
// The longest compile text, in host positions.
constexpr int kCompileTextLen = 50;
} // namespace

JnRPGGenerator::JnRPGGenerator(JnObj* pFunction) : JnRPGGeneratorBase(pFunction, kRPGDialect)
{
    JnRPGGenerator::Reset();
    m_pkTopFnc = new JnGenRPGFnc(this, pkGetDiagram(), pFunction);
    if (m_pkTopFnc->fFailed()) {
        m_fCannotGenerate = 1;
        return;
    }
    m_Fncs.AddToTail(m_pkTopFnc);
    SetCurrentFnc(m_pkTopFnc);
}

JnRPGGenerator::~JnRPGGenerator()
{
    // A top function that failed its check is not listed.
    if (m_pkTopFnc && !m_Fncs.Has(m_pkTopFnc)) delete m_pkTopFnc;
    m_pkTopFnc = nullptr;
}

void JnRPGGenerator::Reset()
{
    JnRPGGeneratorBase::Reset();
    ResetRunState();
    m_iDSPosition = 1;
}

void JnRPGGenerator::WriteCommentPrefix() { WriteAt(0, "      * "); }

void JnRPGGenerator::GenProgram()
{
    GenCompileText();
    GenFunctionCode();
    GenViewFiles();
    GenFunctionVariables();
    GenMessageParmStructures();
    GenRecordFormatDeclarations();
    GenDeviceFileSpecs();
    GenWorkDataStructures();
    GenParameterInterfaces();
    GenEntryPoint();
    GenStandardSubroutines();
    GenGlobalConstants();
    GenOrphanValues();
}

std::string RPGCompileText(const char* pszName)
{
    RyString str = RyString(pszName).Left(kCompileTextLen);
    str.SetEBCDIC();
    str = str.Left(kCompileTextLen);
    str.SetEBCDIC(false);
    const int iOpen = str.CountOccurrences('(');
    const int iClose = str.CountOccurrences(')');
    const int iFirstOpen = str.Find('(');
    const int iFirstClose = str.Find(')');
    if (iOpen != iClose || iOpen > 1 || (iFirstClose >= 0 && iFirstClose < iFirstOpen)) {
        str.ReplaceAllOnce("(", "[");
        str.ReplaceAllOnce(")", "]");
    }
    const int iQuotes = str.CountOccurrences('\'');
    if (str.GetEBCDICLength() + iQuotes > kCompileTextLen)
        str.ReplaceAllOnce("'", "");
    else
        str.DoubleUpQuotes();
    return "TEXT('" + str.str() + "')";
}

void JnRPGGenerator::GenStandardSubroutines()
{
    if (!m_pkTopFnc) return;
    GenExitSubroutine(m_pkTopFnc);
    GenCommandSubroutine();
    GenStatusSubroutine();
    if (m_fUsesScan) GenScanSubroutine();
    if (m_fUsesDbcsConcat) GenDBCSConcatSubroutine();
    if (m_fUsesDbcsSubstring) GenDBCSSubstringSubroutine();
}
