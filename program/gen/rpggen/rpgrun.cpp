// The run both RPG dialects share: the start state, the body and its sort, the compile text
// directive and the walk over the functions of the member, the views, variables, parameter
// interfaces and entry point.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpggenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/rpggen.h"

#include <strings.h>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_gen";
} // namespace

const char* JnRPGGeneratorBase::pszGetImplKey()
{
    char sz[256] = "";
    JnGenRPGFnc* pFnc = m_pkCurFnc ? m_pkCurFnc : m_pkTopFnc;
    if (pFnc) pFnc->pszGetSysValue(pk_VERB_FncLanguageSys, sz);
    for (int iId : {kTxtLanguageRPG400, kTxtLanguageRPGIV, kTxtLanguageSQLRPG400})
        if (strcasecmp(sz, RyResText(iId)) == 0) return RyResText(iId);
    return RyResText(kTxtLanguageSQLRPGIV);
}

void JnRPGGeneratorBase::ResetRunState()
{
    m_fCannotGenerate = 0;
    SetRightMargin(74);
    m_iStatus = 1;
    m_iNextFmtNo = m_iNextMsgNo = m_iNextSaveNo = m_iNextFillerNo = m_iNextArrayNo = 1;
    m_iIndBase = 1;
    m_iIndBlock = 0;
    m_iNextFncNo = 0;
    m_iNextVwNo = 1;
    m_iNextCallNo = 1;
    m_pkTopFnc = m_pkCurFnc = nullptr;
    m_pkCurBlock = nullptr;
    m_pkCurSubr = nullptr;
    m_fUsesCommitment = 0;
    m_fExitCalled = 0;
    m_fUsesScan = m_fUsesDbcsConcat = m_fUsesDbcsSubstring = 0;
    for (int32_t& l : m_DefState) l = 0;
    m_iGrdState = 0;
    SetASCIILengthMode(1);
}

int JnRPGGeneratorBase::GenerateBody()
{
    GenProgram();
    // A line begun under no key would be placed by the sort with the keyed line before it.
    RY_ASSERT(lGetUnkeyedLineCount() == 0);
    SortLines();
    return m_iStatus == 1;
}

void JnRPGGeneratorBase::GenCompileText()
{
    SetSeqKey(kRPGKeyHeader, 0, 0);
    WriteHeader();
    // What was reported before the member was open.
    WritePendingReports();
    char szName[256] = "";
    RY_ASSERT(m_pkTopFnc, return);
    GenZDirective(RPGCompileText(m_pkTopFnc->pszGetRealName(szName)).c_str());
}

void JnRPGGeneratorBase::GenFunctionCode()
{
    JnIterator<JnGenRPGFnc> it(m_Fncs);
    while (it.Walk()) {
        JnGenRPGFnc* pFnc = it.Data();
        if (pFnc->fGenerated() || pFnc->fFailed()) continue;
        if (pFnc->fHasPanel() && !pFnc->pkGetDevFile()) continue;
        if (!pFnc->fIsTopFunction() && !pFnc->fIsInternal()) continue;
        SetCurrentFnc(pFnc);
        JnADMemStr* pDiagram = pFnc->pkGetDiagram();
        JnADBlock* pRoot = pDiagram ? pDiagram->pkGetRootBlock() : nullptr;
        if (!pRoot) continue;
        GenBlock(pRoot);
        // The function's subroutines stand after its body, each once.
        SetSeqKey(kRPGKeyCalculations, static_cast<uint32_t>(pFnc->iGetNumber()), kRPGPosSubroutines);
        for (JnRPGNamedEntry* pEntry : pFnc->rkGetNamedEntries()) {
            pFnc->SetInSubroutines(1);
            SetCurSubr(pEntry);
            GenBlock(pEntry->pBlock);
        }
        pFnc->SetInSubroutines(0);
        SetCurSubr(nullptr);
        pFnc->SetGenerated(1);
        // The top function's cast work fields come with the program's work fields.
        if (!pFnc->fIsTopFunction()) GenCastWorkFields();
        // A panel function's events handler comes with the screen loop: the test is made
        // once its device file exists. A report has no screen loop.
        JnGenDDSPnl* pDevFile = pFnc->pkGetDevFile();
        const int fPanel = pDevFile && pDevFile->pkGetVariable() && pDevFile->pkGetVariable()->eClass() == VC_Panel;
        if (fPanel && !pFnc->fHasEventHandler()) {
            char szName[256] = "";
            ReportError(kMsgRpgPanelNoEventsHandler, pFnc->pszGetRealName(szName));
        }
    }
    if (m_pkTopFnc) SetCurrentFnc(m_pkTopFnc);
    UpdateUsageTriples();
}

void JnRPGGeneratorBase::GenViewFiles()
{
    for (JnGenRPGVw* pView : m_Vws) {
        if (pView->chGetAccessMode() == 'N') continue;
        GenViewFile(pView->pkGetFnc(), pView);
    }
}

void JnRPGGeneratorBase::GenFunctionVariables()
{
    if (m_pkTopFnc) GenFncVariables(m_pkTopFnc);
    JnIterator<JnGenRPGFnc> it(m_Fncs);
    while (it.Walk()) {
        JnGenRPGFnc* pFnc = it.Data();
        if (pFnc == m_pkTopFnc) continue;
        if (pFnc->fIsInternal())
            GenFncVariables(pFnc);
        else if (pFnc->fIsApi())
            GenAPIVariables(pFnc);
        else
            continue;
        pFnc->FreeActionDiagram();
    }
}

void JnRPGGeneratorBase::GenParameterInterfaces()
{
    // The interfaces of the function generated and of the external functions it calls; the
    // diagrams of the external functions are released.
    JnIterator<JnGenRPGFnc> it(m_Fncs);
    while (it.Walk()) {
        JnGenRPGFnc* pFnc = it.Data();
        if (pFnc != m_pkTopFnc && !pFnc->fIsExternal()) continue;
        GenParmInterfaceDS(pFnc);
        if (pFnc != m_pkTopFnc) pFnc->FreeActionDiagram();
    }
    GenLengthWorkField();
}

void JnRPGGeneratorBase::GenEntryPoint()
{
    if (!m_pkTopFnc) return;
    GenEntryParameters(m_pkTopFnc);
    GenInitSubroutine();
}
