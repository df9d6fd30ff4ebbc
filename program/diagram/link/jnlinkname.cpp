// The label of a link.
#include "program/diagram/link/jnlinkname.h"

// The box starts with zero size at offset (8, 8) from the owner's first point.
JnLinkName::JnLinkName(JnWinDiagram* pWindow, JnDiagramLink* pOwner)
    : JnWinGraphBox(pWindow, kDefaultOffset, kDefaultOffset, 0, 0), m_pOwner(pOwner)
{
}

void JnLinkName::SaveOldBounds()
{
    fOldBoundsPending = 1;
    rOldBounds = BoundingBox();
}
