// The panel devices.
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/rylog.h"

void JnPnlDevice::ResetPanelDevices() { RyTraceStep("ResetPanelDevices"); }
