// The action diagram library's shared resources and statement tables: made at start-up,
// replaced when a model is opened, released when no diagram uses them, deleted at exit.
// The statement tables and the editor's shared resources are not built yet: these keep
// their places in the program's order and report each call to the step trace.
#pragma once

// Makes the shared resources; once, after the resource library and the stock objects.
void InitAD();
// Deletes the shared resources and the table of variable stores; once, at exit.
void JnKillAD();
// Replaces the statement tables (after a model is opened or created).
void OpenADTables();
// Releases the retired statement tables that no diagram uses.
void CleanupADProject();
