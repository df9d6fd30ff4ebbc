// The sample as a submitting list leaves it for the gen batch.
#pragma once

class JnLocalMdl;

// Marks the memberships of the generatable members of "Order Entry" (those whose type has
// an implementation verb) for the gen batch, as a submitting list with "Update status" on
// marks them, and the functions beneath its members that are not members themselves, as it
// marks an object selected below a member; 0 when the list is missing (reported).
int fMarkSubmittedMembers(JnLocalMdl& mdl);
