// The primary-key order of an entity's relations, as the database generators key a table.
#pragma once

// Negative when the first relation (a JnEntRel) goes first: owned-by relations before the
// others, among themselves by rank; two of one other group by their first seek: one without
// goes first, two without or seeking the same value by rank, else the one seeking "Next".
// Two of different groups other than owned-by compare equal, so the order is no strict weak
// order: sort only with SortContainer, which keeps equal elements in place.
int iJnSortPrimaryKeyRelations(void* pA, void* pB);
