// The local build of the C++ make's workspaces: g++ and ar under ninja, in parallel jobs,
// against the stub run time in the program folder's "INCLUDE". Each target gives one
// message, its design name first, which sets its list membership's status.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Ry32WinCMake;
class RyMakeWorkspace;

struct RyTargetResult {
    std::string strDesignName;
    int fBuilt = 0;
    int fCancelled = 0;
    // The compiler's and linker's messages, or why the target was not built.
    std::string strOutput;
};

// What a workspace's build runs: ninja's arguments and each target's edges, planned while
// the make and its projects live; running it needs neither. Its edges are kept too, so that
// the workspaces of one request can be built as one graph.
struct RyWorkspacePlan {
    struct PlannedEdge {
        std::string strId;
        std::string strRule;
        std::string strOutput;
        // The response file's name in the configuration folder.
        std::string strRsp;
        std::vector<std::string> inputs;
        std::vector<std::string> implicit;
    };
    struct PlannedTarget {
        std::string strDesignName;
        std::string strWhyNot;
        std::vector<std::string> edgeIds;
        // The user's commands before and after the target, as argument vectors.
        std::vector<std::vector<std::string>> pre, post;
    };
    std::vector<std::string> args;
    std::vector<PlannedTarget> targets;
    int fHasEdges = 0;
    int fReady = 0;
    // Everything is built again: ninja cleans the outputs first.
    int fForce = 0;
    std::string strFolder;
    std::string strGuid;
    std::string strRoot;
    std::vector<PlannedEdge> edges;
    // The model's archive and this workspace's members of it; the precompiled header when this
    // workspace makes it.
    std::string strArchive;
    std::vector<std::string> members;
    std::string strHeader;
    // The folder, in the configuration folder, of ninja's logs when the workspace is built
    // after another one under its own file; named by its solution, as the next make names it.
    std::string strLogDir;
    // The cancels that came before it was planned: a later one cancels it.
    int iCancels = 0;
};

// Writes the response files and build.ninja; 0 when something could not be written.
int fPlanWorkspace(Ry32WinCMake& make, RyMakeWorkspace& workspace, RyWorkspacePlan& plan);
// Runs the plan; the results come in its target order. 1 when every target was built.
// onTargetDone is called once per target, from the running thread, as each is done.
int fRunPlan(const RyWorkspacePlan& plan, std::vector<RyTargetResult>& results,
             const std::function<void()>& onTargetDone = {});
// Runs the plans of one request's workspaces; results[i] are those of plans[i], in its target
// order. Plans that share a configuration folder are built as one ninja graph, so that the
// jobs stay busy across the workspaces: the compiles and every edge that needs no archive
// first, then the archive of the internal functions of the workspaces whose members were all
// built, and the links that use it. A workspace whose build stops (StopBuild), a plan that
// cannot join and a graph that ninja refuses are built one workspace after another, as
// fRunPlan does. 1 when every target was built.
int fRunPlans(const std::vector<const RyWorkspacePlan*>& plans, std::vector<std::vector<RyTargetResult>>& results,
              const std::function<void()>& onTargetDone = {});
// A target's message, its design name first, and its id: ours when built, else 12225.
std::string sTargetMessage(const RyTargetResult& result, int* piMsgId);
// Removes the folder only when it is the GUID folder directly under the root.
void RemoveWorkspaceFolder(const std::string& strFolder, const std::string& strGuid, const std::string& strRoot);

// Stops the running build, from any thread: ninja and the compilers it started, and every
// build planned before and still queued; their targets fail as cancelled.
void CancelRunningBuild();
// The cancels so far, as a plan records them.
int iBuildCancels();

// Compiles of a make's functions that run while generation goes on: each source, once it is
// whole, is compiled under ninja in the make's configuration folder by the edge the make's plan
// will give it (the same object, response file and command, the precompiled header before it),
// so that the build that follows finds the object up to date. A run of ninja takes the sources
// that wait, once there are as many as the build's jobs; the build waits for the run going on
// and compiles the rest. What these compiles say is not kept: the build compiles again what
// failed and reports it. Nothing runs ahead of workspaces that go to a submitter of their own,
// nor of a build that forces every target or stops at its first error.
class RyEarlyCompiles {
public:
    explicit RyEarlyCompiles(Ry32WinCMake& make);
    ~RyEarlyCompiles();
    RyEarlyCompiles(const RyEarlyCompiles&) = delete;
    RyEarlyCompiles& operator=(const RyEarlyCompiles&) = delete;

    // A function's whole source, compiled into "<configuration folder>/<strName>.o".
    void Add(const std::string& strSource, const std::string& strName);
    // No more sources: the run going on ends by itself and nothing starts after it.
    void Finish();
    // As Finish, and the run going on is stopped; other builds are not.
    void Cancel();

private:
    struct State;
    std::unique_ptr<State> m_pState;
    std::string m_strHeader;
};

// Builds one workspace; the results come in the workspace's project order. 1 when every
// target was built.
int fBuildWorkspace(Ry32WinCMake& make, RyMakeWorkspace& workspace, std::vector<RyTargetResult>& results);

// Plans every workspace of the make and builds them as one request (fRunPlans); results[i]
// are those of the make's workspace i. 1 when every target was built.
int fBuildWorkspaces(Ry32WinCMake& make, std::vector<std::vector<RyTargetResult>>& results);

// The make's submitter: every workspace built and each target's message logged; then only
// each workspace's own folder is removed. 0 when every target was built.
int iBuildWorkspacesHere(Ry32WinCMake* pMake);

// A command line split into words as a shell quotes them ('...', "...", backslashes), with
// nothing expanded; 0 for an unclosed quote.
int fSplitShellWords(const std::string& strLine, std::vector<std::string>& words);

// The names a module definition's EXPORTS section exports, in its order: each entry's name
// before its internal name or ordinal; comments, other sections and words that name no C
// function left out. Empty when the file cannot be read.
std::vector<std::string> ModuleDefinitionExports(const std::string& strPath);

// The implementation name in a generated source's leading comment; "" when it names none.
std::string sImplementationName(const std::string& strSource);

// A word as the response-file reader of g++ and ar reads it back.
std::string sResponseWord(const std::string& str);
// A path as ninja reads it in a build line; "" for one ninja cannot hold (a line break).
std::string sNinjaPath(const std::string& str);
// A help topic's build here, where no help compiler makes the help file: "" when the topic
// file begins "{\rtf1", its groups close with nothing after the outer one, and the help
// project "<topic file>.HPJ" beside it holds [OPTIONS] and [FILES]; else why not.
std::string sCheckHelpTopic(const std::string& strTopicFile);
