// Stub: the view I/O kinds.
#ifndef RYENUMS_H
#define RYENUMS_H

// The access kinds VIO_ODBC and VIO_ORA_OCI are the common header's (rywafx.h).

#endif
