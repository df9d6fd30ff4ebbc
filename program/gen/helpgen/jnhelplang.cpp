// The help family's languages: help topics as RTF files or as UIM panel groups. Topics go to
// their generator by language, and an RPG function's display file gets its help as a UIM panel
// group.
#include "program/gen/base/jngenlang.h"
#include "program/gen/helpgen/jnrtfgen.h"
#include "program/gen/helpgen/jnuimgen.h"

#include <memory>

namespace {
const JnGenLanguage kHelp{.pszFamily = "helpgen",
                          .names = {"RTF", "UIM"},
                          .places = {{"RTF", 0, 2}, {"UIM", 2, 5}},
                          .devices = {.loadTopic = fLoadPanelHelpTopic,
                                      .panelGroup = [](JnObj* pTopic) -> std::unique_ptr<JnPanelGroupStep> {
                                          return std::make_unique<JnUIMPanelGroupStep>(pTopic);
                                      }},
                          .paths = {{JnGenPath::Topic, fGenerateTopic}}};
const JnGenLanguageJoin kJoin(&kHelp);
} // namespace
