// The sample group model's diagram type "Entity Diagram" and its elements.
#pragma once

class JnGrpMdl;

// The diagram type "Entity Diagram" with the layers "Entities", "Keys", "Notes" and "Spare",
// the node element "Entity", the sub-node elements "Known Field" and "Field" under the
// entity's field verbs, the comment element "Note", and the link elements "owned by",
// "refers to" and "is a", added by the administrator before the tables are saved. 0 when
// something was not made (reported).
int fAddEntityDiagramType(JnGrpMdl& admin);
