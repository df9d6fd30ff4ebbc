// The focus watch of the build option pages and dialogs: their tips and Browse buttons follow
// the control that has the focus.
#pragma once

#include "platform/rygui/rycontrol.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Calls changed(id, 1) when one of the controls takes the focus and changed(id, 0) when it
// loses it; the watch lasts as long as the object returned.
std::unique_ptr<QObject> pkWatchFocus(const std::vector<Control*>& controls,
                                      std::function<void(int iId, int fGained)> changed);
