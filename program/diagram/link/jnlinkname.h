// The label of a diagram link: a graph box whose text is the link's name or meaning and
// whose position is the label's offset from the first point of its owner's path.
#pragma once

#include "program/diagram/jnwingraphbox.h"

class JnDiagramLink;

class JnLinkName : public JnWinGraphBox {
public:
    // The default offset of a label from its link's first point.
    static constexpr int kDefaultOffset = 8;

    JnLinkName(JnWinDiagram* pWindow, JnDiagramLink* pOwner);

    void SaveOldBounds() override;
    int fIsShown() override { return fShown; }

    // The first point of the owner's path.
    Point ptAnchor;
    JnDiagramLink* pkGetOwner() const { return m_pOwner; }
    // The offset is the box's position.
    Point GetOffset() const { return GetPosition(); }
    void SetOffset(const Point& p) { ChangePosition(p); }

private:
    JnDiagramLink* m_pOwner;
};
