// The panel devices: one process-wide device for each kind of layout (panel, terminal
// panel, report, terminal report, page) with the element types it offers. The devices
// come with the panel designer; until then none is ever made.
#pragma once

class JnPnlDevice {
public:
    // Deletes the device singletons; at shutdown, before the metamodel goes.
    static void ResetPanelDevices();
};
