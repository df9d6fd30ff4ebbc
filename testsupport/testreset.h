// Process-wide state (handlers, overrides, pools, tables) is put back after every test:
// each layer registers how to reset its own.
#pragma once

#include <functional>

// Registers a reset to run after every test, in registration order.
void TarnRegisterReset(std::function<void()> fnReset);
// Runs every registered reset.
void TarnResetProcessState();
