// The order of the entries of the library's boxes and palettes, which the program's trees
// share: by name without regard to case.
#pragma once

class JnBoxEntry;

int SortBoxEntry(JnBoxEntry* p1, JnBoxEntry* p2);
// The same order for SortContainer.
int SortBoxEntryFn(void* p1, void* p2);
