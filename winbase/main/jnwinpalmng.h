// Disabling the floating palettes while a modal box is up: a counted pair, whose outermost
// call disables and enables the main frame with them.
#pragma once

void JNDisablePalettes();
void JNEnablePalettes();
// Enables or disables the main frame at once.
void JNEnablePalettes(int fEnable);
// Forgets every open disabling pair (for tests).
void JnForgetPaletteDisables();
