// The top of the library callback chain. Each deliverable derives its own level from
// these and the application completes the last one; see the repository level.
#pragma once

class RyMFCDllCallbacks {
public:
    RyMFCDllCallbacks() = default;
    RyMFCDllCallbacks(const RyMFCDllCallbacks&) = default;
    RyMFCDllCallbacks& operator=(const RyMFCDllCallbacks&) = default;
    virtual ~RyMFCDllCallbacks();
};

class RyUtilsDllCallbacks : public RyMFCDllCallbacks {
public:
    RyUtilsDllCallbacks() = default;
    RyUtilsDllCallbacks(const RyUtilsDllCallbacks&) = default;
    RyUtilsDllCallbacks& operator=(const RyUtilsDllCallbacks&) = default;
    ~RyUtilsDllCallbacks() override;
};
