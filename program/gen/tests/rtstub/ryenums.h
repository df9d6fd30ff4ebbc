// Stub: the view I/O kinds.
#ifndef RYENUMS_H
#define RYENUMS_H

enum { VIO_ODBC, VIO_ORA_OCI };

#endif
