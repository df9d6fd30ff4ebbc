// The base part of an action-diagram statement block: the function that owns it and its
// number within that function's action diagram. The action diagram library's blocks
// derive from it and mark themselves in error when a report about them is an error.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnADFunction;

class JnADBaseBlock {
public:
    JnADFunction*& rkParentFunc() { return m_pParentFunc; }
    LONG& rsurLocalSur() { return m_surLocalSur; }
    virtual void SetInError() = 0;

protected:
    JnADBaseBlock();
    JnADBaseBlock(const JnADBaseBlock& other);
    JnADBaseBlock& operator=(const JnADBaseBlock& other);
    virtual ~JnADBaseBlock();

private:
    JnADFunction* m_pParentFunc = nullptr;
    LONG m_surLocalSur = 0;
};
