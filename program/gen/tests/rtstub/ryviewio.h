// Stub: view I/O, the view description and its columns.
#ifndef RYVIEWIO_H
#define RYVIEWIO_H

// The C types of the bound columns.
enum {
    SQL_C_LONGLONG,
    SQL_C_CHAR,
    SQL_C_BINARY,
    SQL_C_DATE,
    SQL_C_DOUBLE,
    SQL_C_LONG,
    SQL_C_TIMESTAMP,
    SQL_C_SHORT,
    SQL_C_TIME
};

class RySQLCol {
public:
    void Init(void* pOwner, const char* pszTable, const char* pszName, int iType, int iSize, int iDecimals, int iKey,
              int iCType, int iSequence);
};

class RyViewDescription {
public:
    RyViewDescription(const char* pszView, int iKind, int iColumns, int iKeys, const char* pszConnection = 0);
};

class RySQLStatement {};
class RyViewIO {};

#endif
