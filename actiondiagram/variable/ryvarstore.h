// The table of the functions' variable stores, shared by the editor, the palette and the
// generators. The stores themselves come with the variables; until then the table is
// always empty.
#pragma once

class RyVarStoreTable {
public:
    // Registers itself as the one table (VAR_TABLES).
    RyVarStoreTable();
    RyVarStoreTable(const RyVarStoreTable&) = delete;
    RyVarStoreTable& operator=(const RyVarStoreTable&) = delete;
    // Clears VAR_TABLES.
    ~RyVarStoreTable();
};

// The one table of variable stores; null until a store is first asked for, and again once
// the table is deleted (at exit and whenever a model is opened or created).
extern RyVarStoreTable* VAR_TABLES;
