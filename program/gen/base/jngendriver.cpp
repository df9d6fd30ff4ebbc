// The generation driver.
#include "program/gen/base/jngendriver.h"

#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/jngnr.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytimelog.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errreport.h"
#include "resources/ids/browser.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>

namespace {
constexpr char kSource[] = "Src\\Gen\\Adgen\\Gendrv";

// Help topics go to their generator by language, tables to the database file generators,
// packages to theirs: the family that gives the path, or 0 until it comes.
int fRunPath(JnGenPath ePath, JnObj* pObj)
{
    for (const JnGenLanguage* pLanguage : GenLanguages())
        for (const auto& [ePathOf, fn] : pLanguage->paths)
            if (ePathOf == ePath && fn) return fn(pObj);
    return 0;
}

// The function generator of the language (any case); empty when no family gives one.
JnFunctionGenFactory FunctionGenerator(const std::string& strLanguage)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(strLanguage);
    return pLanguage ? pLanguage->factory : JnFunctionGenFactory();
}

// The RPG generator of the language's road; null outside the RPG roads.
const JnRPGGenFactory* pkRPGGenerator(const std::string& strLanguage)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(strLanguage);
    if (pLanguage && (pLanguage->eRoad == JnGenRoad::RPG || pLanguage->eRoad == JnGenRoad::RPGIV))
        return &pLanguage->rpgFactory;
    return nullptr;
}

int fRefusedForReducedChecking()
{
    if (!fADOpenWithReduced()) return 0;
    RaiseError(kMsgReducedCheckingOpen, 1);
    return 1;
}

int iOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    return std::atoi(pszGetBuildOption(pszSection, pszKey, pszDefault).c_str());
}

// The panel group files written in the current run; none outside a run.
std::set<std::string>*& RunFiles()
{
    static std::set<std::string>* pFiles = nullptr;
    return pFiles;
}

// Runs a step and answers whether it succeeded without errors.
int fRunStep(JnGenStep& step) { return step.Generate() && step.iGetErrorCount() == 0; }

// The RPG road: the RPG generator, then the display file with its panel group, then the
// printer file. After the first failure the later generators are made but not run, unless it
// was a file that could not be written: the later files are then written to be lost with it
// (the object's set is discarded), each named.
int fGenerateRPG(JnObj* pFunction, const JnRPGGenFactory& factory, int& fStop)
{
    fStop = 0;
    const size_t nNotWritten = JnGnrFilesNotWritten().size();
    const auto fLosing = [&] { return JnGnrFilesNotWritten().size() != nNotWritten; };
    std::unique_ptr<JnRPGGenStep> pRPG = factory ? factory(pFunction) : nullptr;
    if (!pRPG) return 0;
    const int fGenerated = !pRPG->fCannotGenerate() && pRPG->Generate();
    if (!fGenerated && (pRPG->fCannotGenerate() || !fLosing())) {
        fStop = 1;
        return 0;
    }
    int fOk = fGenerated && pRPG->iGetErrorCount() == 0;
    if (!pRPG->fHasDevices()) return fOk;
    const JnRPGDeviceGenerators devices = RPGDeviceGenerators();
    void* pDevices = pRPG->pkGetDevices();
    if (pRPG->fHasDisplayFile()) {
        JnObj* pDisplay = pRPG->pobjDisplayFile();
        std::unique_ptr<JnDisplayFileStep> pDsp = devices.display ? devices.display(pDisplay, pDevices) : nullptr;
        if (!pDsp) {
            fOk = 0;
        } else {
            fOk = pDisplay && (fOk || fLosing()) && fRunStep(*pDsp) && fOk;
            if (JnObj* pTopic = pDsp->pobjGetHelpTopic()) {
                int fHasText = 0;
                if (devices.loadTopic && devices.loadTopic(pTopic, fHasText)) {
                    RY_ASSERT(fHasText, fStop = 1; return 0);
                    std::unique_ptr<JnPanelGroupStep> pUIM = devices.panelGroup ? devices.panelGroup(pTopic) : nullptr;
                    if (pUIM) pUIM->ChooseTopicType();
                    RY_ASSERT(pRPG->fHasFunctionGenObj(), fStop = 1; return 0);
                    if (!pUIM)
                        fOk = 0;
                    else if ((fOk || fLosing()) && JnGenerationRun::fFirstWrite(pUIM->PanelGroupFile(pFunction)))
                        fOk = pUIM->fGeneratePanelGroup(pFunction, pDevices) && pUIM->iGetErrorCount() == 0 && fOk;
                }
            }
        }
    }
    if (pRPG->fHasPrinterFile()) {
        JnObj* pPrinter = pRPG->pobjPrinterFile();
        std::unique_ptr<JnGenStep> pPrt = devices.printer ? devices.printer(pPrinter, pDevices) : nullptr;
        if (!pPrt)
            fOk = 0;
        else if (pPrinter && (fOk || fLosing()))
            fOk = fRunStep(*pPrt) && fOk;
        else
            fOk = 0;
    }
    return fOk;
}

int fGeneratePackage(JnObj* pObj)
{
    RyComponentManagerClient client;
    if (RyComponentManager::IsComPkg(pObj)) return fRunPath(JnGenPath::ComWrapper, pObj);
    if (RyComponentManager::IsComConnPkg(pObj)) return fRunPath(JnGenPath::ComConnector, pObj);
    if (RyComponentManager::IsEJBConnectorPkg(pObj)) return fRunPath(JnGenPath::EJBConnector, pObj);
    if (RyComponentManager::IsServiceWrapperPkg(pObj)) return fRunPath(JnGenPath::ServiceWrapper, pObj);
    return 0;
}
} // namespace

JnRPGDeviceGenerators RPGDeviceGenerators()
{
    JnRPGDeviceGenerators devices;
    for (const JnGenLanguage* pLanguage : GenLanguages()) {
        const JnRPGDeviceGenerators& given = pLanguage->devices;
        if (given.display) devices.display = given.display;
        if (given.loadTopic) devices.loadTopic = given.loadTopic;
        if (given.panelGroup) devices.panelGroup = given.panelGroup;
        if (given.printer) devices.printer = given.printer;
    }
    return devices;
}

JnGenerationRun::JnGenerationRun()
{
    RY_ASSERT(!RunFiles(), return);
    RunFiles() = new std::set<std::string>;
}

JnGenerationRun::~JnGenerationRun()
{
    delete RunFiles();
    RunFiles() = nullptr;
}

int JnGenerationRun::fFirstWrite(const std::string& strFile)
{
    if (!RunFiles() || strFile.empty()) return 1;
    return RunFiles()->insert(RyStrUpper(strFile)).second ? 1 : 0;
}

void ResetGenOperation()
{
    for (const JnGenLanguage* pLanguage : GenLanguages())
        if (pLanguage->pfnResetOperation) pLanguage->pfnResetOperation();
}

std::string GetFunctionLanguage(JnObj* pFunction)
{
    if (!pFunction || !pk_VERB_FncLanguageSys) return "";
    char szLanguage[256] = "";
    JnGenObj gen(pFunction, nullptr, 0);
    gen.pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    return szLanguage;
}

namespace {
// A C# or Java function's run loads the functions it calls in its own language from its
// library or class path (the C# library compiles every generated class of its folders, the Java
// build takes the called functions' classes): they are generated with it. Each once on the
// chain of callers, so that a call cycle ends; a callee that fails fails its caller.
int fGenerateSameLanguageCallees(JnObj* pFunction, const std::string& strLanguage)
{
    int iGroup = -1;
    for (int iCandidate : {kGenGroupCSharp, kGenGroupJava})
        if (fIsGenPlaceLanguage(strLanguage.c_str(), iCandidate)) iGroup = iCandidate;
    if (iGroup < 0) return 1;
    static std::set<JnObj*> s_callers;
    if (!s_callers.insert(pFunction).second) return 1;
    JnContainer<JnObj> called;
    JnGnr::CollectCalledFunctions(pFunction, called);
    int fOk = 1;
    for (JnObj* pCalled : called) {
        if (pCalled == pFunction || s_callers.count(pCalled) || !pCalled->fIsStored()) continue;
        const std::string strCalled = GetFunctionLanguage(pCalled);
        if (!fIsGenPlaceLanguage(strCalled.c_str(), iGroup)) continue;
        fOk = fGenerateObject(pCalled, 0, 1) && fOk;
    }
    s_callers.erase(pFunction);
    return fOk;
}
} // namespace

int GenerateFunction(JnObj* pFunction)
{
    if (fRefusedForReducedChecking()) return 0;
    // A diagram holding a statement that did not read or pass its check is not generated in
    // any language: the code would run what the statement was to guard.
    if (!fDiagramGeneratable(pFunction)) return 0;
    const std::string strLanguage = GetFunctionLanguage(pFunction);
    const size_t nNotWritten = JnGnrFilesNotWritten().size();
    int iResult = 0;
    if (const JnRPGGenFactory* pRPG = pkRPGGenerator(strLanguage)) {
        int fStop = 0;
        iResult = fGenerateRPG(pFunction, *pRPG, fStop);
        if (fStop) return 0;
    } else if (const JnFunctionGenFactory factory = FunctionGenerator(strLanguage)) {
        std::unique_ptr<JnGenStep> pGen = factory(pFunction, 0);
        iResult = pGen && fRunStep(*pGen);
    }
    // The interface classes of a function of another language; their failure fails the
    // function as its own generator's does. A function its own generator failed writes none:
    // they would take the names of the files of the function that does generate (an heir
    // refused for its base's file name would take the base's parameter classes).
    auto fnInterface = [&](const JnGenLanguage& language) {
        std::unique_ptr<JnGenStep> pGen = language.factory ? language.factory(pFunction, 1) : nullptr;
        return pGen && pGen->fGenInterfaceClasses() && pGen->iGetErrorCount() == 0 ? 1 : 0;
    };
    // A file of the function that could not be written loses the later ones (they wait in the
    // object's set, which is then discarded): they are written all the same, each to be named.
    const int fLosing = JnGnrFilesNotWritten().size() != nNotWritten;
    const JnGenLanguage* pOwn = pkFindGenLanguage(strLanguage);
    for (const JnGenLanguage* pLanguage : GenLanguages())
        if ((iResult || fLosing) && pLanguage->pszInterfaceOption && pLanguage != pOwn &&
            iOption("Service generation options", pLanguage->pszInterfaceOption, "0")) {
            const int fInterface = fnInterface(*pLanguage);
            iResult = iResult && fInterface;
        }
    if (iResult || fLosing) iResult = fGenerateSameLanguageCallees(pFunction, strLanguage) && iResult;
    return iResult;
}

int fGenerateObject(JnObj* pObj, int, int fCallerStatus)
{
    if (fRefusedForReducedChecking()) return 0;
    // Lowered on every way out, never below 0.
    struct Generating {
        Generating() { ++RyGenCount::sm_iGenerating; }
        ~Generating()
        {
            if (RyGenCount::sm_iGenerating > 0) --RyGenCount::sm_iGenerating;
        }
    } generating;
    char szName[JnObj::kNameBufLen] = "";
    RyTimeLogger timer("Generate - %s", pObj ? pObj->pszGetFullName(szName) : "");
    if (!pObj || !pObj->fIsStored()) return 0;
    if (!fCallerStatus) {
        if (fGenStatusCancelled()) return 0;
        OpenGenStatusForObject(pObj);
    }
    JnObjType* pType = pObj->pkGetObjType();
    // A file of the object that could not be put in place fails the object, whichever
    // generator wrote it.
    const size_t nNotWritten = JnGnrFilesNotWritten().size();
    int fResult = 0;
    if (pType == pk_TYPE_Topic) {
        fResult = fRunPath(JnGenPath::Topic, pObj);
    } else if (pType == pk_TYPE_Table || pType == pk_TYPE_View || pType == pk_TYPE_Function) {
        // A table, view or function that fails leaves none of its files, and no file that
        // stands beside an earlier one of its own.
        JnGnrObjectFiles files;
        fResult = pType == pk_TYPE_Function ? GenerateFunction(pObj) : fRunPath(JnGenPath::DbFile, pObj);
        fResult = fResult && files.fCommit();
    } else if (pType == pk_TYPE_Package)
        fResult = fGeneratePackage(pObj);
    return fResult && JnGnrFilesNotWritten().size() == nNotWritten;
}
