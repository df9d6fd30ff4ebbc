// The reset registry, with the utility layer's own resets built in.
#include "testsupport/testreset.h"

#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rypump.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytimelog.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryguicore/rypicsvc.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjload.h"
#include "repository/view/jnent.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Tests never read or write the user's own settings: for the whole run the configuration
// folder, with the documents folder in it, is a scratch folder, emptied after every test and
// removed at the end.
void UseScratchConfigHome()
{
    // Never destroyed, so the removal at exit still has the path.
    static const std::string* const pHome = [] {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "tarn-config-XXXXXX").string();
        if (!mkdtemp(strTemplate.data())) std::abort();
        setenv("XDG_CONFIG_HOME", strTemplate.c_str(), 1);
        // The user's documents too (the configuration file pair lies there).
        setenv("XDG_DOCUMENTS_DIR", (strTemplate + "/Documents").c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*pHome, ec);
        });
        return new std::string(strTemplate);
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*pHome, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::vector<std::function<void()>>& Resets()
{
    // The state that stays process-wide, each entry with the reason it is global.
    static std::vector<std::function<void()>> resets = {
        // The utility layer sees no callback object: its failure reports, progress texts
        // and log lines go to sinks the program sets once for the process.
        [] { RySetAssertHandler(nullptr); },
        [] { RySetProgressSink(nullptr); },
        [] { RySetLogSink(nullptr); },
        // The least forms of subsystems not built yet name themselves to one trace.
        [] { RySetStepSink(nullptr); },
        // The folder the program runs from: one per process.
        [] { RySetProgramDir(nullptr); },
        // Stands for the platform's own dialogs, which any window of the process raises.
        [] { RySetModalService(nullptr); },
        // The window layer's picture converter and message pump serve every library below
        // the windows; the program installs them once at start-up.
        [] { RySetPictureService(nullptr); },
        [] { RySetMsgPump(nullptr); },
        // The user's settings and configuration folder: one user per process.
        [] { RySetProfileFile(nullptr); },
        [] { UseScratchConfigHome(); },
        // The integer options and the recent files are the user's, loaded once per run.
        [] { JnIntOptions::ForgetIntOptions(); },
        [] { JnClearFileLst(); },
        // Instance counters and pools count every object of a class in the process.
        [] { RyResetCounters(); },
        // The timing switch of the run's trace log.
        [] { RyTimeLogger::Reset(); },
        // The sort choice is the utility library's own switch for the whole program.
        [] { UseBorlandQsort(0); },
        // The name map is the objects' class-wide table of every object by name.
        [] { JnObj::MapReset(); },
        // Triples load on demand from the one open local model; opening a model resets it.
        [] { JnResetTripleLoading(); },
        // The known types and verbs are the library's exported globals, bound once.
        [] { JnResetKnownTypes(); },
        // The derived-attribute checks of entities are one switch for the process.
        [] { JnEnt::ResetDerivedCheck(); },
        // Stands for the platform's own settings.
        [] { RySetSystemProfileFile(nullptr); },
    };
    return resets;
}
} // namespace

void TarnRegisterReset(std::function<void()> fnReset) { Resets().push_back(std::move(fnReset)); }

void TarnResetProcessState()
{
    for (auto& fn : Resets()) fn();
}
