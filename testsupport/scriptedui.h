// The user interface of a test: the Qt application of the test program (offscreen unless
// a platform is named), and the scripted modal service whose unexpected interactions,
// and expected ones that never came, fail the test.
#pragma once

#include "platform/rygui/ryscriptmodal.h"

#include <string>

class ScriptedUi : public RyScriptedModalService {
public:
    ScriptedUi();
};

// Makes the test program's application object once.
void TarnEnsureGuiTestApplication();
// The folder in the build tree where tests leave pictures for people to look at.
std::string TarnPictureDir();
