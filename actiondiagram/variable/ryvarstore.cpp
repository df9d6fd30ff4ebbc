// The table of variable stores.
#include "actiondiagram/variable/ryvarstore.h"

RyVarStoreTable* VAR_TABLES = nullptr;

RyVarStoreTable::RyVarStoreTable() { VAR_TABLES = this; }

RyVarStoreTable::~RyVarStoreTable()
{
    if (VAR_TABLES == this) VAR_TABLES = nullptr;
}
