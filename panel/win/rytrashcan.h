// The temporary files of the session that go at its end: the saved states of the panels'
// hosted controls and the like. One list for the process, made on first use.
#pragma once

// Adds a copy of the file name to the list.
void AddToTrashCan(const char* pszFile);
// Deletes every listed file from the disk, then the list; at shutdown.
void RyGUIFileTrashCan_Empty();
