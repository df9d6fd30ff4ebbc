// The generation driver: one model object to its generated files. A function goes to the
// generator of its implementation language, tables, views, help topics and packages to their
// paths, RPG functions' device files to their steps: each found in the families' descriptors
// (jngenlang.h), a family's one door.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class JnObj;

// A generator as the driver runs it: made on the heap for one object, run once, its error
// count read, deleted before the next step.
class JnGenStep {
public:
    virtual ~JnGenStep() = default;
    // Nonzero on success.
    virtual int Generate() = 0;
    virtual int iGetErrorCount() = 0;
    // The interface classes of a function of another language (the C# and Java generators,
    // made in interface-only mode); 0 where the generator writes none.
    virtual int fGenInterfaceClasses() { return 0; }
};

// The RPG and RPG IV generators, with what the driver asks of them about device files.
class JnRPGGenStep : public JnGenStep {
public:
    // The function cannot be generated at all.
    virtual int fCannotGenerate() = 0;
    // The device objects the function uses; none: no device files.
    virtual int fHasDevices() = 0;
    // The display-file and printer-file device objects (variables of class 4 and 5): whether
    // there is one, and its real model object (null when it has none).
    virtual int fHasDisplayFile() = 0;
    virtual JnObj* pobjDisplayFile() = 0;
    virtual int fHasPrinterFile() = 0;
    virtual JnObj* pobjPrinterFile() = 0;
    // Whether the function's generation object exists.
    virtual int fHasFunctionGenObj() = 0;
    // The device container the device file generators are given.
    virtual void* pkGetDevices() = 0;
};

// The display file generator, which may name the help topic of its panel.
class JnDisplayFileStep : public JnGenStep {
public:
    virtual JnObj* pobjGetHelpTopic() { return nullptr; }
};

// The UIM panel group generator of a help topic.
class JnPanelGroupStep : public JnGenStep {
public:
    int Generate() override { return 0; }
    virtual void ChooseTopicType() {}
    virtual int fGeneratePanelGroup(JnObj* pFunction, void* pDevices) = 0;
    // The file the function's panel group goes to; empty when unknown.
    virtual std::string PanelGroupFile(JnObj*) { return ""; }
};

// While one lives, each panel group file the RPG road writes is written once: a later function
// whose panel group goes to the same file (two functions showing one topic's help) leaves it as
// the first wrote it. Runs do not nest.
class JnGenerationRun {
public:
    JnGenerationRun();
    ~JnGenerationRun();
    JnGenerationRun(const JnGenerationRun&) = delete;
    JnGenerationRun& operator=(const JnGenerationRun&) = delete;
    // 1 the first time the file is named in the run, and always outside one.
    static int fFirstWrite(const std::string& strFile);
};

using JnFunctionGenFactory = std::function<std::unique_ptr<JnGenStep>(JnObj* pFunction, int fInterfaceOnly)>;
using JnRPGGenFactory = std::function<std::unique_ptr<JnRPGGenStep>(JnObj* pFunction)>;
using JnDeviceGenFactory = std::function<std::unique_ptr<JnGenStep>(JnObj* pDevice, void* pDevices)>;
using JnDisplayGenFactory = std::function<std::unique_ptr<JnDisplayFileStep>(JnObj* pDevice, void* pDevices)>;
// Loads a help topic's texts: 0 when they do not load; fHasText tells whether the topic
// text exists.
using JnTopicLoader = std::function<int(JnObj* pTopic, int& fHasText)>;
using JnPanelGroupFactory = std::function<std::unique_ptr<JnPanelGroupStep>(JnObj* pTopic)>;
using JnObjectGenPath = std::function<int(JnObj* pObj)>;

// The device file generators of an RPG function.
struct JnRPGDeviceGenerators {
    JnDisplayGenFactory display{};
    JnTopicLoader loadTopic{};
    JnPanelGroupFactory panelGroup{};
    JnDeviceGenFactory printer{};
};

// The device steps of the RPG roads, each from the one family that gives it (jngenlang.h).
JnRPGDeviceGenerators RPGDeviceGenerators();

// The paths of objects that are not functions, each until its family comes answering 0.
enum class JnGenPath { Topic, DbFile, ComWrapper, ComConnector, EJBConnector, ServiceWrapper };

// What a family keeps for one operation of the generate-and-build list (the names it gave
// out) is reset at the start and the end of each operation: every descriptor's
// pfnResetOperation.
void ResetGenOperation();

// Generates one object; nonzero on success. The second argument is not used; with
// fCallerStatus the caller runs the generation status window itself.
int fGenerateObject(JnObj* pObj, int iUnused, int fCallerStatus);
// Generates one function by its implementation language; nonzero on success.
int GenerateFunction(JnObj* pFunction);
// The implementation language of a function: its language system value, "" without one.
std::string GetFunctionLanguage(JnObj* pFunction);
