// The RPG IV family's languages: "RPGIV" and "SQLRPGIV", whose functions the RPG IV generator
// writes as RPG IV source members, followed on the driver's RPG IV road by the display and
// printer files of their device-file list.
#include "program/gen/base/jngenlang.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"
#include "program/gen/rpggen/jnrpgstep.h"

#include <memory>

namespace {
// The AS/400 group: RPG IV in the second place, SQL RPG IV in the fourth.
const std::vector<JnGenImplPlace> kRPGIVPlaces = {{"RPGIV", 2, 1}, {"SQLRPGIV", 2, 3}};

const JnGenLanguage kRPGIV{.pszFamily = "rpgivgen",
                           .names = {"RPGIV", "SQLRPGIV"},
                           .eRoad = JnGenRoad::RPGIV,
                           .places = kRPGIVPlaces,
                           .rpgFactory = [](JnObj* pFunction) -> std::unique_ptr<JnRPGGenStep> {
                               return std::make_unique<JnRPGStepOf<JnRPGIVGenerator>>(pFunction);
                           }};
const JnGenLanguageJoin kJoin(&kRPGIV);
} // namespace
