// The generation driver.
#include "program/gen/base/jngendriver.h"

#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/jngnr.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprocess.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errreport.h"
#include "resources/ryresids.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace {
constexpr char kSource[] = "Src\\Gen\\Adgen\\Gendrv";

int fSameText(const std::string& str, const char* psz) { return RyStrUpper(str) == RyStrUpper(psz ? psz : ""); }

std::map<std::string, JnFunctionGenFactory>& Generators()
{
    // The families' generators join it through their language descriptors (jngenlang.h).
    static std::map<std::string, JnFunctionGenFactory> table;
    return table;
}

JnRPGGenFactory& RPGGenerator(int fRPGIV)
{
    static JnRPGGenFactory aFactories[2];
    return aFactories[fRPGIV ? 1 : 0];
}

JnRPGDeviceGenerators& DeviceGenerators()
{
    // The help family gives a display file's help, a UIM panel group.
    static JnRPGDeviceGenerators generators;
    return generators;
}

JnObjectGenPath& Path(JnGenPath ePath)
{
    // Help topics go to their generator by language, tables to the database file generators:
    // the help and database families set those paths when the program loads.
    static JnObjectGenPath aPaths[5];
    return aPaths[static_cast<int>(ePath)];
}

std::vector<void (*)()>& OperationResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

int fRunPath(JnGenPath ePath, JnObj* pObj)
{
    const JnObjectGenPath& fn = Path(ePath);
    return fn ? fn(pObj) : 0;
}

// 0 RPG, 1 RPG IV, -1 neither.
int iRPGKind(const std::string& strLanguage)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(strLanguage);
    if (pLanguage && pLanguage->eRoad == JnGenRoad::RPG) return 0;
    if (pLanguage && pLanguage->eRoad == JnGenRoad::RPGIV) return 1;
    return -1;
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
// printer file. After the first failure the later generators are made but not run.
int fGenerateRPG(JnObj* pFunction, int fRPGIV, int& fStop)
{
    fStop = 0;
    const JnRPGGenFactory& factory = RPGGenerator(fRPGIV);
    std::unique_ptr<JnRPGGenStep> pRPG = factory ? factory(pFunction) : nullptr;
    if (!pRPG) return 0;
    if (pRPG->fCannotGenerate() || !pRPG->Generate()) {
        fStop = 1;
        return 0;
    }
    int fOk = pRPG->iGetErrorCount() == 0;
    if (!pRPG->fHasDevices()) return fOk;
    const JnRPGDeviceGenerators& devices = DeviceGenerators();
    void* pDevices = pRPG->pkGetDevices();
    if (pRPG->fHasDisplayFile()) {
        JnObj* pDisplay = pRPG->pobjDisplayFile();
        std::unique_ptr<JnDisplayFileStep> pDsp = devices.display ? devices.display(pDisplay, pDevices) : nullptr;
        if (!pDsp) {
            fOk = 0;
        } else {
            fOk = pDisplay && fOk && fRunStep(*pDsp);
            if (JnObj* pTopic = pDsp->pobjGetHelpTopic()) {
                int fHasText = 0;
                if (devices.loadTopic && devices.loadTopic(pTopic, fHasText)) {
                    RY_ASSERT(fHasText, fStop = 1; return 0);
                    std::unique_ptr<JnPanelGroupStep> pUIM = devices.panelGroup ? devices.panelGroup(pTopic) : nullptr;
                    if (pUIM) pUIM->ChooseTopicType();
                    RY_ASSERT(pRPG->fHasFunctionGenObj(), fStop = 1; return 0);
                    if (!pUIM)
                        fOk = 0;
                    else if (fOk && JnGenerationRun::fFirstWrite(pUIM->PanelGroupFile(pFunction)))
                        fOk = pUIM->fGeneratePanelGroup(pFunction, pDevices) && pUIM->iGetErrorCount() == 0;
                }
            }
        }
    }
    if (pRPG->fHasPrinterFile()) {
        JnObj* pPrinter = pRPG->pobjPrinterFile();
        std::unique_ptr<JnGenStep> pPrt = devices.printer ? devices.printer(pPrinter, pDevices) : nullptr;
        if (!pPrt)
            fOk = 0;
        else if (pPrinter && fOk)
            fOk = fRunStep(*pPrt);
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
    if (!RyComponentManager::IsServiceWrapperPkg(pObj)) return 0;
    RyComponentManager* pManager = client;
    if (!pManager) return 0;
    RyPackage package(pManager, pObj);
    RyString strUrl = RyCMObjectBase::get_Narrative(pObj);
    RyString strName = package.get_ImplName();
    return fRunWebServiceImport(strUrl.c_str(), strName.c_str());
}
} // namespace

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

JnFunctionGenFactory RegisterFunctionGenerator(const char* pszLanguage, JnFunctionGenFactory factory)
{
    std::string strKey = RyStrUpper(pszLanguage ? pszLanguage : "");
    JnFunctionGenFactory old;
    auto it = Generators().find(strKey);
    if (it != Generators().end()) {
        old = std::move(it->second);
        Generators().erase(it);
    }
    if (factory) Generators()[strKey] = std::move(factory);
    return old;
}

JnRPGGenFactory RegisterRPGGenerator(int fRPGIV, JnRPGGenFactory factory)
{
    return std::exchange(RPGGenerator(fRPGIV), std::move(factory));
}

JnRPGDeviceGenerators SetRPGDeviceGenerators(JnRPGDeviceGenerators generators)
{
    return std::exchange(DeviceGenerators(), std::move(generators));
}

JnObjectGenPath SetGenerationPath(JnGenPath ePath, JnObjectGenPath fn)
{
    return std::exchange(Path(ePath), std::move(fn));
}

void AddGenOperationReset(void (*pfnReset)())
{
    if (pfnReset) OperationResets().push_back(pfnReset);
}

void ResetGenOperation()
{
    for (void (*pfnReset)() : OperationResets()) pfnReset();
}

std::string GetFunctionLanguage(JnObj* pFunction)
{
    if (!pFunction || !pk_VERB_FncLanguageSys) return "";
    char szLanguage[256] = "";
    JnGenObj gen(pFunction, nullptr, 0);
    gen.pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    return szLanguage;
}

int GenerateFunction(JnObj* pFunction)
{
    if (fRefusedForReducedChecking()) return 0;
    // A diagram holding a statement that did not read or pass its check is not generated in
    // any language: the code would run what the statement was to guard.
    if (!fDiagramGeneratable(pFunction)) return 0;
    const std::string strLanguage = GetFunctionLanguage(pFunction);
    int iResult = 0;
    const int iRPG = iRPGKind(strLanguage);
    if (iRPG >= 0) {
        int fStop = 0;
        iResult = fGenerateRPG(pFunction, iRPG, fStop);
        if (fStop) return 0;
    } else {
        auto it = Generators().find(RyStrUpper(strLanguage));
        if (it != Generators().end()) {
            std::unique_ptr<JnGenStep> pGen = it->second(pFunction, 0);
            iResult = pGen && fRunStep(*pGen);
        }
    }
    // The interface classes of a function of another language; their failure fails the
    // function as its own generator's does. A function its own generator failed writes none:
    // they would take the names of the files of the function that does generate (an heir
    // refused for its base's file name would take the base's parameter classes).
    auto fnInterface = [&](const char* pszLanguage) {
        auto it = Generators().find(RyStrUpper(pszLanguage ? pszLanguage : ""));
        std::unique_ptr<JnGenStep> pGen = it != Generators().end() ? it->second(pFunction, 1) : nullptr;
        return pGen && pGen->fGenInterfaceClasses() && pGen->iGetErrorCount() == 0 ? 1 : 0;
    };
    const JnGenLanguage* pOwn = pkFindGenLanguage(strLanguage);
    for (const JnGenLanguage* pLanguage : GenLanguages())
        if (iResult && pLanguage->pszInterfaceOption && pLanguage != pOwn &&
            iOption("Service generation options", pLanguage->pszInterfaceOption, "0")) {
            const int fInterface = fnInterface(pLanguage->names.front().c_str());
            iResult = iResult && fInterface;
        }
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

std::vector<std::string> WebServiceImportArgs(const std::string& strUrl, const std::string& strName)
{
    // The wrappers are C# sources: the folders are those of the C# group's own language.
    const std::string strSection = sGenFncSection(kGenGroupCSharp);
    std::vector<std::string> args = {"-URL",       strUrl,
                                     "-NAME",      strName,
                                     "-SOURCEDIR", pszGetBuildOption(strSection.c_str(), "sourcedir", "").c_str(),
                                     "-TARGETDIR", pszGetBuildOption(strSection.c_str(), "32targetdir", "").c_str()};
    const std::string strBuild = sGenBuildSection(kGenGroupCSharp);
    if (iOption(strBuild.c_str(), "Debug", "0")) args.push_back("-DEBUG");
    args.push_back("-VERSION");
    args.push_back(fSameText(pszGetBuildOption(strBuild.c_str(), "ServiceWrapperType", "Web").c_str(), "WCF") ? "WCF"
                                                                                                              : "WEB");
    return args;
}

int fRunWebServiceImport(const std::string& strUrl, const std::string& strName)
{
    int iExit = 0;
    if (!fRyRunProgram(kWebServiceImportTool, WebServiceImportArgs(strUrl, strName), iExit)) {
        const std::string strText = std::string("Error! Failed to launch ") + kWebServiceImportTool;
        RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtProductName), MB_OK | MB_ICONSTOP, nullptr);
        return 0;
    }
    if (iExit != 0) {
        ErrorLog(kMsgWebServiceImportFailed, strName.c_str());
        return 0;
    }
    AddGenStatusCount(801);
    return 1;
}
