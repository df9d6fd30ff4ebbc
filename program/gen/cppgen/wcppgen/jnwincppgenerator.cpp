// The Windows C++ generator: the panel, report and page the function scopes.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/base/jngenpnl.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/genobj.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <string>
#include <strings.h>

namespace {
const char* const kSource = "Src\\Gen\\Wcppgen\\Res_gen";
} // namespace

// The extension is matched without regard to case, and the path is kept in the form a script
// string needs. For "C:\img\Logo.bmp" with id -1 the kind is 1, the path "C:\\img\\Logo.bmp" and
// the name "Logo"; with id 120 only the name changes, to "120".
JnGenResFile::JnGenResFile(const char* pszFile, int iId)
{
    RY_ASSERT(pszFile, return);
    std::string str = pszFile;
    const size_t iDot = str.find_last_of('.');
    const std::string strExt = iDot == std::string::npos ? "" : str.substr(iDot);
    iKind = strcasecmp(strExt.c_str(), ".BMP") == 0 ? 1 : (strcasecmp(strExt.c_str(), ".ICO") == 0 ? 2 : 0);
    std::string strPath;
    // Inside a quoted script string a backslash starts an escape, so each one is doubled. The
    // title below is cut from the undoubled text.
    for (char c : str) strPath += c == '\\' ? std::string("\\\\") : std::string(1, c);
    this->strPath = strPath.c_str();
    if (iId == -1) {
        // Either slash ends the directory part. It is removed before the dot is looked for, so a
        // dot in a directory name cannot cut the title; "a.b.ico" keeps "a.b".
        const size_t iSlash = str.find_last_of("\\/");
        std::string strTitle = iSlash == std::string::npos ? str : str.substr(iSlash + 1);
        const size_t iTitleDot = strTitle.find_last_of('.');
        if (iTitleDot != std::string::npos) strTitle.resize(iTitleDot);
        strName = strTitle.c_str();
    } else {
        strName = std::to_string(iId).c_str();
    }
}

JnWinCPPGenerator::JnWinCPPGenerator(JnObj* pFunction) : JnCPPGenerator(pFunction) { SetUpPanel(1); }

JnWinCPPGenerator::JnWinCPPGenerator(JnObj* pFunction, int fHPUX, RyString sCallerFileName, RyString sCallerImplName,
                                     int iVarNameCounter)
    : JnCPPGenerator(pFunction)
{
    m_fHPUXC = fHPUX;
    m_iVarNameCounter = iVarNameCounter;
    // The redirection into the caller's files comes before the panel set-up, which can already log
    // and count errors.
    WriteIntoCaller(sCallerFileName, sCallerImplName);
    SetUpPanel(0);
}

JnWinCPPGenerator::~JnWinCPPGenerator() = default;

void JnWinCPPGenerator::SetUpPanel(int fPageFlag)
{
    JnGenObj& gen = GenObj();
    // The verb constants are tested before use, as a verb may be unset. Only the public
    // one-argument constructor passes the flag, so an internal function never counts as having a
    // page.
    if (fPageFlag && pk_VERB_FncPagePge && gen.pkGetPropertyTarget(pk_VERB_FncPagePge)) m_fPage = 1;
    JnQryObj* pPanel = pk_VERB_FncPanelPnl ? gen.pkGetPropertyTarget(pk_VERB_FncPanelPnl) : nullptr;
    JnQryObj* pReport = pk_VERB_FncReportRpt ? gen.pkGetPropertyTarget(pk_VERB_FncReportRpt) : nullptr;
    JnQryObj* pTarget = pPanel ? pPanel : pReport;
    if (!pTarget) return;
    // Having both is logged but does not stop the set-up: the panel wins and the report is
    // ignored.
    if (pPanel && pReport) ErrorLog(kMsgCppPanelAndReport, pszFunctionName());
    // A panel the function has through its inheritance (an heir of a panel function) is made
    // real here, as the other panel generators make theirs.
    m_pPanel = pTarget->pobjMakeReal(nullptr);
    // The counted error makes Generate return 0 later, even when the base generation itself
    // succeeds.
    if (!m_pPanel) {
        char szName[JnGnr::kNameBufLen] = "";
        ErrorLog(kMsgCannotInstantiate, pTarget->pszGetCompName(szName, 1, 1, 0));
        CountError();
    }
    if (pPanel)
        m_fPanelMode = fPageFlag || m_pPanel ? 1 : 0;
    else
        m_fReportMode = fPageFlag || m_pPanel ? 1 : 0;
    // A report's generation panel is made here too: its script needs the layout as well.
    if (m_pPanel && !m_pGenPnl) {
        // The generation panel is built only for a real panel. Region, event and frame lookups go
        // through it, so each of them has to cope with its absence.
        m_pGenPnl = std::make_unique<JnGenPnl>(m_pPanel, gen.pkGetQueryStore(), nullptr, 0, 0, 0);
        if (JnPanel* pLayout = m_pGenPnl->pkGetLayout()) pLayout->fSetCurrentFilter(1);
    }
}

int32_t JnWinCPPGenerator::iGetMsgHelpTopic(JnObj* pMessage)
{
    if (!pMessage || !pk_VERB_MsgTopicTpc) return 0;
    JnGenObj gen(pMessage, nullptr, 0);
    JnQryObj* pTopic = gen.pkGetPropertyTarget(pk_VERB_MsgTopicTpc);
    JnObj* pReal = pTopic ? pTopic->pobjGetReal() : nullptr;
    return pReal ? pReal->surGetSurrogate() : 0;
}

JnGenPnlElem* JnWinCPPGenerator::pkRegionOfVariable(RyVariable* pVar)
{
    const char* const kSource = "Src\\Gen\\Wcppgen\\Reg_gen";
    RY_ASSERT(pVar, return nullptr);
    return m_pGenPnl ? m_pGenPnl->pkFindRegionOfVariable(pVar) : nullptr;
}

int JnWinCPPGenerator::Generate()
{
    // The base result is not enough: errors counted since construction also fail the run.
    const int fOk = JnCPPGenerator::Generate();
    return fOk && iGetErrorCount() == 0 ? 1 : 0;
}

JnGenPnlElem* JnWinCPPGenerator::pkEventByName(const char* pszName)
{
    const char* const kSource = "Src\\Gen\\Wcppgen\\Evt_gen";
    RY_ASSERT(pszName && m_pGenPnl, return nullptr);
    return m_pGenPnl->pkFindEventElem(pszName);
}

int JnWinCPPGenerator::fIsMDIChildFrame()
{
    JnGenPnlElem* pRoot = m_pGenPnl ? m_pGenPnl->pkGetRootView() : nullptr;
    return pRoot && pRoot->lGetEnumProp(kPropPanelStyle) == 2;
}

// The answer is 0 both without a generation panel and for window type 3.
int JnWinCPPGenerator::fHasFrame() { return m_pGenPnl && !m_pGenPnl->fIsWindowType3(); }

namespace {
// The Windows C++ generator as the driver runs it.
class JnWinCppStep : public JnGenStep {
public:
    // The step holds its generator by value, so the panel is set up, and its errors counted,
    // before the driver calls Generate.
    explicit JnWinCppStep(JnObj* pFunction) : m_gen(pFunction) {}
    int Generate() override { return m_gen.Generate(); }
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }

private:
    JnWinCPPGenerator m_gen;
};
} // namespace

JnFunctionGenFactory WinCppGenFactory()
{
    return [](JnObj* pFunction, int fInterfaceOnly) -> std::unique_ptr<JnGenStep> {
        // An interface-only request gets no step, so the caller must accept a null result.
        if (fInterfaceOnly) return nullptr;
        return std::make_unique<JnWinCppStep>(pFunction);
    };
}
