// The sample group model's diagram type "Entity Diagram" and its elements.
#pragma once

#include <cstdint>

class JnGrpMdl;

// The diagram type "Entity Diagram" with the layers "Entities", "Keys", "Notes" and "Spare",
// the node element "Entity", the sub-node elements "Known Field" and "Field" under the
// entity's field verbs, the comment element "Note", and the link elements "owned by",
// "refers to" and "is a", added by the administrator before the tables are saved. 0 when
// something was not made (reported).
int fAddEntityDiagramType(JnGrpMdl& admin);

class JnLocalMdl;

// The diagram "Order Entities" of the type "Entity Diagram": the five entities with their
// known fields as sub-nodes, the links between them and a dated note, written through the
// hidden data diagram as the model import writes one. 0 when something was not made
// (reported). The diagram is dated as the rest of the sample.
int fAddEntityDiagramSample(JnLocalMdl& mdl, int32_t lDate);
