// The block base: copying copies the owning function and the local surrogate.
#include "winbase/controls/jnadbaseblock.h"

JnADBaseBlock::JnADBaseBlock() = default;
JnADBaseBlock::JnADBaseBlock(const JnADBaseBlock& other) = default;
JnADBaseBlock& JnADBaseBlock::operator=(const JnADBaseBlock& other) = default;
JnADBaseBlock::~JnADBaseBlock() = default;
