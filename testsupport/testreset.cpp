// The reset registry, with the utility layer's own resets built in.
#include "testsupport/testreset.h"

#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytimelog.h"
#include "platform/rygui/rymodal.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjload.h"
#include "repository/utils/jnhelpview.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Tests never read or write the user's own settings: for the whole run the configuration
// folder is a scratch folder, emptied after every test and removed at the end.
void UseScratchConfigHome()
{
    // Never destroyed, so the removal at exit still has the path.
    static const std::string* const pHome = [] {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "tarn-config-XXXXXX").string();
        if (!mkdtemp(strTemplate.data())) std::abort();
        setenv("XDG_CONFIG_HOME", strTemplate.c_str(), 1);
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
    static std::vector<std::function<void()>> resets = {
        [] { RySetAssertHandler(nullptr); },
        [] { RySetProgressSink(nullptr); },
        [] { RySetLogSink(nullptr); },
        [] { RySetProgramDir(nullptr); },
        [] { RySetModalService(nullptr); },
        [] { JnSetHelpViewer(nullptr); },
        [] { RySetProfileFile(nullptr); },
        [] { UseScratchConfigHome(); },
        [] { JnIntOptions::ForgetIntOptions(); },
        [] { JnClearFileLst(); },
        [] { RyResetCounters(); },
        [] { RyTimeLogger::Reset(); },
        [] { UseBorlandQsort(0); },
        [] { JnObj::MapReset(); },
        [] { JnResetTripleLoading(); },
        [] { JnResetKnownTypes(); },
        [] { JnSetObjectOps(nullptr); },
        [] { RySetSystemProfileFile(nullptr); },
        [] { JnLocalMdl::SetSaveFault(nullptr); },
    };
    return resets;
}
} // namespace

void TarnRegisterReset(std::function<void()> fnReset) { Resets().push_back(std::move(fnReset)); }

void TarnResetProcessState()
{
    for (auto& fn : Resets()) fn();
}
