// Stub: the column types of view descriptions.
#ifndef RYVIOTYP_H
#define RYVIOTYP_H

enum {
    VIO_BIGINT_TYPE,
    VIO_CHARACTER_TYPE,
    VIO_VARCHAR_TYPE,
    VIO_BLOB_TYPE,
    VIO_DATE_TYPE,
    VIO_FLOAT_TYPE,
    VIO_INTEGER_TYPE,
    VIO_MONEY_TYPE,
    VIO_NUMERIC_TYPE,
    VIO_TIMESTAMP_TYPE,
    VIO_SMALLINT_TYPE,
    VIO_TIME_TYPE
};

#endif
