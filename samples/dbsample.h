// The sample's database tables.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Gives each entity of the order entry an ODBC table, and the product a DDS physical file
// beside it: keys, the order line owned by its order and referring to its product (foreign
// keys), a default quantity of 1 and a check that it is at least 1, and database labels. The
// tables join the list "Order Entry". 0 when something was not made (reported). The value
// literal carries the date.
int fAddDatabaseSample(JnLocalMdl& mdl, LONG lDate);
// The build file's database settings: the builder's constraint options on, database labels.
void WriteDatabaseBuildOptions();
