// The reset registry, with the utility layer's own resets built in.
#include "testsupport/testreset.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/rygui/rymodal.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets = {
        [] { RySetAssertHandler(nullptr); },
        [] { RySetProgressSink(nullptr); },
        [] { RySetLogSink(nullptr); },
        [] { RySetProgramDir(nullptr); },
        [] { RySetModalService(nullptr); },
        [] { RySetProfileFile(nullptr); },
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
