// The handlers the layers above register to hear that the local model goes: what they keep
// of its objects goes with it.
#pragma once

// Registers a handler, called whenever a local model goes, first, while its objects still
// exist; a handler registered twice is called once.
void JnAddModelClosingHandler(void (*pfnClosing)());
