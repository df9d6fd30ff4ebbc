// A progress bar as the libraries below the windows see it: they set its range and position
// without knowing the window layer.
#pragma once

class ProgressControl {
public:
    virtual ~ProgressControl() = default;
    virtual void SetRange(int iLow, int iHigh) = 0;
    virtual void SetPosition(int iPos) = 0;
};
