// The state shared by the RPG generators: the function list, the current function, the
// reports into the member and the log, the sequence key.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddspnl.h"

#include "program/gen/base/genimplobj.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpgconst.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_gen";
} // namespace

// The dialect is kept by reference, so the table row passed in must outlive the generator.
JnRPGGeneratorBase::JnRPGGeneratorBase(JnObj* pFunction, const JnRPGDialect& rDialect)
    : JnADGenerator(pFunction, 0), m_rDialect(rDialect)
{
}

JnRPGGeneratorBase::~JnRPGGeneratorBase()
{
    // Device files are made with a pointer to their function object (see pkGetDevFile), so they go
    // before m_Fncs. m_pkTopFnc and m_pkCurFnc are only borrowed pointers and are nulled once the
    // lists are flushed.
    m_DevFiles.FlushData();
    m_MsgObjs.FlushData();
    m_SrcObjs.FlushData();
    m_Consts.FlushData();
    m_Fncs.FlushData();
    m_Vws.FlushData();
    m_pkTopFnc = m_pkCurFnc = nullptr;
}

// The match is on the panel's surrogate alone. When a second function or variable asks for a panel
// already listed, it gets the existing file, and its pFnc and pVar are not used.
JnGenDDSPnl* JnRPGGeneratorBase::pkGetDevFile(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar)
{
    RY_ASSERT(pFnc && pPanel && pVar, return nullptr);
    for (JnGenObj* pEntry : m_DevFiles) {
        JnObj* pReal = pEntry->pobjGetRealObject();
        RY_ASSERT(pReal, continue);
        if (pReal->surGetSurrogate() == pPanel->surGetSurrogate()) return static_cast<JnGenDDSPnl*>(pEntry);
    }
    JnGenDDSPnl* pFile = nullptr;
    if (pVar->eClass() == VC_Report)
        pFile = new JnGenDDSPrt(pFnc, pPanel, pVar);
    else
        pFile = new JnGenDDSDsp(pFnc, pPanel, pVar);
    m_DevFiles.AddToTail(pFile);
    return pFile;
}

// Compares variable pointers, not surrogates, so an equal variable held as another object is not
// found.
JnGenDDSPnl* JnRPGGeneratorBase::pkFindDevFileByVar(RyVariable* pVar)
{
    for (JnGenObj* pEntry : m_DevFiles) {
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        if (pFile->pkGetVariable() == pVar) return pFile;
    }
    return nullptr;
}

// Looks at the head of the list only: with a report listed first and a panel second this answers
// 0, while pkGetPanelFile still finds the panel.
int JnRPGGeneratorBase::fHasPanel()
{
    auto* pFirst = static_cast<JnGenDDSPnl*>(m_DevFiles.PeekHead());
    return pFirst && pFirst->pkGetVariable() && pFirst->pkGetVariable()->eClass() == VC_Panel;
}

JnGenDDSPnl* JnRPGGeneratorBase::pkGetPanelFile()
{
    auto fIsPanel = [](JnGenDDSPnl* p) { return p && p->pkGetVariable() && p->pkGetVariable()->eClass() == VC_Panel; };
    if (m_pkTopFnc && fIsPanel(m_pkTopFnc->pkGetDevFile())) return m_pkTopFnc->pkGetDevFile();
    for (JnGenObj* pEntry : m_DevFiles)
        if (fIsPanel(static_cast<JnGenDDSPnl*>(pEntry))) return static_cast<JnGenDDSPnl*>(pEntry);
    return nullptr;
}

// The name is built in the member buffer m_szFileName, so a later call overwrites the text of an
// earlier one. Copy it if it must last.
char* JnRPGGeneratorBase::pszGetFileName()
{
    if (!m_pkTopFnc) return JnGnr::pszGetFileName();
    return m_pkTopFnc->pszGetFileName(m_szFileName);
}

char* JnRPGGeneratorBase::pszGetImplName(char* pszBuffer)
{
    if (!m_pkTopFnc) return JnGnr::pszGetImplName(pszBuffer);
    return m_pkTopFnc->pszGetImplName(pszBuffer);
}

char* JnRPGGeneratorBase::pszGetTopFileName(char* pszBuffer)
{
    // Unlike pszGetFileName there is no fallback to the base writer: without a top function the
    // caller's buffer becomes an empty string.
    RY_ASSERT(m_pkTopFnc, pszBuffer[0] = '\0'; return pszBuffer);
    return m_pkTopFnc->pszGetFileName(pszBuffer);
}

int JnRPGGeneratorBase::Generate()
{
    if (m_fCannotGenerate) return 0;
    JnObj* pReal = pobjGetRealObject();
    RY_ASSERT(pReal, return 0);
    const char* pszKey = pszGetImplKey();
    RY_ASSERT(pszKey, return 0);
    // A build file without the implementation writes nothing and says so.
    JnImplObj* pImpl = pkGetImplObjToGenerate(pReal, pszKey);
    if (!pImpl) return 0;
    const char* pszExt = pImpl->GetSrcFileExt();
    // Everything that can fail without output is tried before fOpenOutput, so these early returns
    // have no member to close.
    if (!Prepare()) return 0;
    if (!fOpenOutput(pszExt, pszKey, 0)) return 0;
    // The member is closed whole whatever the body reported; an error fails the run.
    const int fBody = GenerateBody();
    // Closing is a statement of its own because joining it to the body's result with && would skip
    // it after a failed body. A body of 0 and a close of 1 still give 0.
    const int fClosed = CloseOutput();
    return fBody && fClosed ? 1 : 0;
}

JnGenRPGFnc* JnRPGGeneratorBase::pkGetGenFnc(JnObj* pFunction)
{
    RY_ASSERT(pFunction, return nullptr);
    const LONG sur = pFunction->surGetSurrogate();
    // The index holds only functions made below, so the top function needs its own test. That test
    // lets a recursive call reach the top object instead of making a second one; a top object that
    // has failed is passed over.
    if (const auto it = m_fncIndex.find(sur); it != m_fncIndex.end()) return it->second;
    // The top function is listed by the dialect's constructor.
    if (JnObj* pTop = m_pkTopFnc ? m_pkTopFnc->pobjGetRealObject() : nullptr;
        pTop && pTop->surGetSurrogate() == sur && !m_pkTopFnc->fFailed())
        return m_pkTopFnc;
    auto* pFnc = new JnGenRPGFnc(this, pFunction);
    m_Fncs.AddToTail(pFnc);
    // List and index must be filled together: the list holds the object, while the index is what
    // later calls search. An object missing from the index would be made again.
    m_fncIndex.emplace(sur, pFnc);
    return pFnc;
}

JnGenRPGVw* JnRPGGeneratorBase::pkGetGenVw(JnGenRPGFnc* pFnc, RyVariable* pVar, JnObj* pView)
{
    RY_ASSERT(pFnc && pVar && pView, return nullptr);
    const LONG sur = pView->surGetSurrogate();
    JnGenRPGVw* pFound = nullptr;
    for (JnGenRPGVw* p : m_Vws)
        if (JnObj* pReal = p->pobjGetRealObject(); pReal && pReal->surGetSurrogate() == sur) {
            pFound = p;
            break;
        }
    if (!pFound) {
        pFound = new JnGenRPGVw(pFnc, pVar, pView);
        m_Vws.AddToTail(pFound);
    }
    // Runs for a found view as well as for a new one, so two requests for one view leave one
    // object with two users counted.
    pFound->CountUser();
    return pFound;
}

void JnRPGGeneratorBase::SetCurrentFnc(JnGenRPGFnc* pFnc)
{
    RY_ASSERT(pFnc, return);
    m_pkCurFnc = pFnc;
    RY_ASSERT(pFnc->pkGetDiagram());
    SetCurrentDiagram(pFnc->pkGetDiagram());
    // A function without a model object leaves the previous function's variable store in place.
    if (JnObj* pReal = pFnc->pobjGetRealObject()) m_pVarStore = pkRyGetVariableStore(pReal);
    const int fShare = GetDefault("RPG Generator", "Share Meta-Variables With Internal Functions", 0);
    // Loops are dropped at each switch of function. Meta-variables survive the switch only when
    // the sharing default is set; it is 0 unless configured.
    m_metaContext.ClearLoops();
    if (!fShare) m_metaContext.ClearMetaVariables();
}

void JnRPGGeneratorBase::SetSeqKey(uint32_t a, uint32_t b, uint32_t c)
{
    // The parts are ORed, not added: type 0x0B000000 with b 5 and c 3 gives 0x0B000503. Keep b
    // within 16 bits, because higher bits run into the type byte and change the section.
    uint32_t lKey = a | ((b & 0xFFFFFFu) << 8) | c;
    if (a == kRPGKeyCalculations && b == 0 && c == 0) {
        const uint32_t lFnc = m_pkCurFnc ? static_cast<uint32_t>(m_pkCurFnc->iGetNumber()) : 0;
        // For function number 2 this gives 0x0B000208. Since the body position is always set, a
        // saved body key differs from the bare type and passes through SetSeqKey unchanged when it
        // is restored.
        lKey = kRPGKeyCalculations | kRPGPosBody | ((lFnc & 0xFFFFu) << 8);
    }
    // The top byte is at most 0x0F: the writer's signed key sorts as this one.
    SetSequenceKey(static_cast<int32_t>(lKey));
}

void JnRPGGeneratorBase::WriteReportComment(const std::string& strText)
{
    if (fIsOutputOpen())
        JnGnr::WriteReportComment(strText);
    else
        m_pendingReports.push_back(strText);
}

void JnRPGGeneratorBase::WritePendingReports()
{
    std::vector<std::string> reports;
    // The list is emptied before writing, and the base writer is called directly, past the test
    // that would queue a comment again. Call this only once the member is open.
    reports.swap(m_pendingReports);
    for (const std::string& str : reports) JnGnr::WriteReportComment(str);
}

JnObj* JnRPGGeneratorBase::pkGenError(int iMsgId, ...)
{
    std::va_list args;
    va_start(args, iMsgId);
    fReportV({.fLog = 0, .eCount = JnGnrCount::kError}, iMsgId, args);
    va_end(args);
    // Each error overwrites the status, so after several the last id stands.
    m_iStatus = iMsgId;
    // Before any function is current (the top function's own check), the function generated.
    return m_pkCurFnc ? m_pkCurFnc->pobjGetRealObject() : pobjGetRealObject();
}

// Works as pkGenError does but leaves m_iStatus alone, so a warning does not replace an earlier
// error's id.
JnObj* JnRPGGeneratorBase::pkGenWarning(int iMsgId, ...)
{
    std::va_list args;
    va_start(args, iMsgId);
    fReportV({.fLog = 0, .eCount = JnGnrCount::kWarning}, iMsgId, args);
    va_end(args);
    // Before any function is current (the top function's own check), the function generated.
    return m_pkCurFnc ? m_pkCurFnc->pobjGetRealObject() : pobjGetRealObject();
}

JnADBaseBlock* JnRPGGeneratorBase::pkGetCurBaseBlock() const { return m_pkCurBlock; }

void JnRPGGeneratorBase::GenInputFieldSpec(const char* pszLocation, const char* pszName)
{
    WriteEmptyCommentLine();
    // WriteAt counts columns from 0: column 5 is position 6 of the line, where RPG expects the
    // specification type.
    WriteAt(5, "I");
    WriteAt(43, pszLocation ? pszLocation : "");
    WriteAt(52, pszName ? pszName : "");
    Write("\n");
}

void JnRPGGeneratorBase::GenFieldRenameSpec(const char* pszExtName, const char* pszName)
{
    WriteAt(5, "I");
    WriteAt(20, pszExtName ? pszExtName : "");
    // The column of the program's name is the one difference between the dialects here, so it
    // comes from the dialect row.
    WriteAt(m_rDialect.iRenamedNameColumn, pszName ? pszName : "");
    Write("\n");
}

void JnRPGGeneratorBase::GenYDirective(const char* pszText)
{
    // The directive may be asked for in the middle of other code. Its line gets the directives
    // key, and the caller's key is put back so that the following lines stay in their own section.
    const uint32_t lSaved = lGetSeqKey();
    SetSeqKey(kRPGKeyDirectives, 0, 0);
    PrintfAt(0, "     Y* %s", pszText ? pszText : "");
    Write("\n");
    SetSeqKey(lSaved, 0, 0);
}

void JnRPGGeneratorBase::GenZDirective(const char* pszText)
{
    const uint32_t lSaved = lGetSeqKey();
    SetSeqKey(kRPGKeyDirectives, 0, 0);
    PrintfAt(0, RyResText(kTxtRpgZDirective), pszText ? pszText : "");
    Write("\n");
    // The saved value is already a whole key, so it goes in as the first part with b and c 0:
    // 0x0B000208 comes back as 0x0B000208.
    SetSeqKey(lSaved, 0, 0);
}

void JnRPGGeneratorBase::GenCompileTimeData(const char* pszText)
{
    const uint32_t lSaved = lGetSeqKey();
    SetSeqKey(kRPGKeyCompileTimeData, 0, 0);
    WriteEmptyCommentLine();
    WriteAt(0, "**");
    Write("\n");
    const int iSavedMargin = iGetRightMargin();
    // Records are 80 characters wide. The margin is set to match for the data only and restored at
    // the end, as later lines depend on the caller's margin.
    SetRightMargin(80);
    const std::string str = pszText ? pszText : "";
    // A text of 200 characters becomes records of 80, 80 and 40. An empty or null text writes no
    // record, leaving just the "**" line.
    for (size_t i = 0; i < str.size(); i += 80) {
        WriteAt(0, str.substr(i, 80).c_str());
        Write("\n");
    }
    SetSeqKey(lSaved, 0, 0);
    SetRightMargin(iSavedMargin);
}
