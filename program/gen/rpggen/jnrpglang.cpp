// The RPG family's languages: "RPG400" and "SQLRPG400", whose functions the RPG generator
// writes as fixed-format RPG source members, followed on the driver's RPG road by the display
// and printer files of their device-file list.
#include "program/gen/base/jngenlang.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/jnrpgstep.h"

#include <memory>

namespace {
// The AS/400 group: RPG in the first place, SQL RPG in the third.
const std::vector<JnGenImplPlace> kRPGPlaces = {{"RPG400", 2, 0}, {"SQLRPG400", 2, 2}};

const JnGenLanguage kRPG{.pszFamily = "rpggen",
                         .names = {"RPG400", "SQLRPG400"},
                         .eRoad = JnGenRoad::RPG,
                         .places = kRPGPlaces,
                         .rpgFactory = [](JnObj* pFunction) -> std::unique_ptr<JnRPGGenStep> {
                             return std::make_unique<JnRPGStepOf<JnRPGGenerator>>(pFunction);
                         }};
const JnGenLanguageJoin kJoin(&kRPG);
} // namespace
