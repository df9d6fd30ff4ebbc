// The database family's road of tables and views: the generator of a table or view picked by
// its implementation language.
#pragma once

class JnObj;

// Generates a table or view by its implementation language; 1 on success.
int fGenerateDbFile(JnObj* pObj);
