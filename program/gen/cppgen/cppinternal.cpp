// The internal functions of an HP-UX function: each one it reaches, directly or through
// another, is written once into its own source and header files after its own code.
#include "program/gen/cppgen/jncppgenerator.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "platform/ryutil/ryassert.h"
#include "repository/object/jnobj.h"

#include <memory>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Fnc_gen";
} // namespace

void JnCPPGenerator::MergeInternalCalls(JnCPPGenerator* pInto)
{
    RY_ASSERT(pInto, return);
    for (const InternalCall& call : m_internalCalls) {
        int fKnown = 0;
        for (const InternalCall& other : pInto->m_internalCalls)
            if (other.pCalled == call.pCalled) fKnown = 1;
        if (!fKnown) pInto->m_internalCalls.push_back({call.pCalled, call.pCall, 0});
    }
}

void JnCPPGenerator::GenInternalFunctions()
{
    // The table grows while the functions are written: each one's calls join it, so every
    // function reached is written, each once.
    std::vector<std::unique_ptr<JnWinCPPGenerator>> generators;
    for (;;) {
        size_t i = 0;
        while (i < m_internalCalls.size() && m_internalCalls[i].fDone) ++i;
        if (i == m_internalCalls.size()) break;
        InternalCall& call = m_internalCalls[i];
        RY_ASSERT(call.pCalled && call.pCall, return);
        call.fDone = 1;
        JnObj* pCalled = call.pCalled;
        auto pGen = std::make_unique<JnWinCPPGenerator>(pCalled, 1, m_strFileName, m_strImplName, m_iVarNameCounter);
        // Appended to what this generator wrote, put in place with it.
        pGen->SetFileSystem(GetFileSystem());
        pGen->SetFileSet(pkGetFileSet());
        pGen->GenerateCppFile();
        if (pGen->fFileFailed()) m_fFileFailed = 1;
        pGen->MergeInternalCalls(this);
        m_iVarNameCounter = pGen->iGetVarNameCounter();
        generators.push_back(std::move(pGen));
    }
    for (auto& pGen : generators) {
        pGen->GenerateHeaderFile(m_fFirstSqlFile, m_strFileBase.c_str());
        if (pGen->fFileFailed()) m_fFileFailed = 1;
        for (int i = 0; i < pGen->iGetErrorCount(); ++i) CountError();
    }
}

void JnCPPGenerator::WriteInternalPrototypes()
{
    for (const InternalCall& call : m_internalCalls) {
        RY_ASSERT(call.pCalled && call.pCall, return);
        JnGenCppFnc* pFnc = pkGetGenCppFnc(call.pCalled);
        RY_ASSERT(pFnc, return);
        PrintfAt(0, "RY_INTERNAL_FNC %s(pRyFncParameter p_parameter);\n", pFnc->pszMemberName());
    }
}
