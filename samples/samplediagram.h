// The sample's action diagrams, dated as the rest of the sample.
#pragma once

#include "actiondiagram/block/jnadblock.h"

#include <cstdint>

// Every record of the tree dated as the rest of the sample, so that each build gives the
// same bytes.
inline void DateSampleDiagram(JnADBlock* pBlock, int32_t lDate)
{
    if (JnADGenBlockData* pRecord = pBlock->pkGetCurrentRecord()) {
        pRecord->rtChange() = lDate;
        pRecord->rtPrevChange() = lDate;
    }
    for (JnADBlock* pChild : pBlock->rkGetChildren()) DateSampleDiagram(pChild, lDate);
}
