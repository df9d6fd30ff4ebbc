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

// The buffer of a bound column by its SQL type: a field of the run time, so that a column
// and a field are assigned to each other in both directions.
#define RY_VIO_TYPE(name)                                                                                              \
    class name : public RyFld {                                                                                        \
    public:                                                                                                            \
        using RyFld::operator=;                                                                                        \
    };
RY_VIO_TYPE(vioBigInt)
RY_VIO_TYPE(vioBigIntOra)
RY_VIO_TYPE(vioCharacter)
RY_VIO_TYPE(vioVarChar)
RY_VIO_TYPE(vioBlob)
RY_VIO_TYPE(vioDate)
RY_VIO_TYPE(vioFloat)
RY_VIO_TYPE(vioInteger)
RY_VIO_TYPE(vioMoney)
RY_VIO_TYPE(vioNumeric)
RY_VIO_TYPE(vioTimeStamp)
RY_VIO_TYPE(vioSmallInt)
RY_VIO_TYPE(vioTime)
#undef RY_VIO_TYPE

#endif
