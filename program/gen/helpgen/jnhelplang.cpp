// The help family's languages: help topics as RTF files or as UIM panel groups. Topics go to
// their generator by language, and an RPG function's display file gets its help as a UIM panel
// group.
#include "program/gen/base/jngenlang.h"
#include "program/gen/helpgen/jnrtfgen.h"
#include "program/gen/helpgen/jnuimgen.h"

#include <memory>

namespace {
const JnGenLanguage kHelp{"helpgen", {"RTF", "UIM"}, JnGenRoad::None, {}, nullptr, {{"RTF", 0, 2}, {"UIM", 2, 5}},
                          nullptr};
const JnGenLanguageJoin kJoin(&kHelp);

struct HelpPaths {
    HelpPaths()
    {
        SetGenerationPath(JnGenPath::Topic, fGenerateTopic);
        JnRPGDeviceGenerators generators = SetRPGDeviceGenerators({});
        generators.loadTopic = fLoadPanelHelpTopic;
        generators.panelGroup = [](JnObj* pTopic) { return std::make_unique<JnUIMPanelGroupStep>(pTopic); };
        SetRPGDeviceGenerators(std::move(generators));
    }
} const kHelpPaths;
} // namespace
