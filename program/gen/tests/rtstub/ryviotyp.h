// The column types of view descriptions.
#ifndef RYVIOTYP_H
#define RYVIOTYP_H

// The column type constants (VIO_..._TYPE) are the common header's (rywafx.h).

// The buffer of a bound column by its SQL type: a field of the run time of the column's
// kind, so that a column and a field of that kind are assigned to each other in both
// directions, and a column of another kind is refused.
#define RY_VIO_TYPE(name, base, type)                                                                                  \
    class name : public base {                                                                                         \
    public:                                                                                                            \
        enum { kVioType = type };                                                                                      \
        using base::base;                                                                                              \
        name() = default;                                                                                              \
        using base::operator=;                                                                                         \
    };
RY_VIO_TYPE(vioBigInt, RyLLongFld, VIO_BIGINT_TYPE)
RY_VIO_TYPE(vioBigIntOra, RyFixedDecFld, VIO_BIGINT_TYPE)
RY_VIO_TYPE(vioCharacter, RyCharFld, VIO_CHARACTER_TYPE)
RY_VIO_TYPE(vioVarChar, RyCharFld, VIO_VARCHAR_TYPE)
RY_VIO_TYPE(vioBlob, RyBlobFld, VIO_BLOB_TYPE)
RY_VIO_TYPE(vioDate, RyDateFld, VIO_DATE_TYPE)
RY_VIO_TYPE(vioFloat, RyDblFld, VIO_FLOAT_TYPE)
RY_VIO_TYPE(vioInteger, RyLongFld, VIO_INTEGER_TYPE)
RY_VIO_TYPE(vioMoney, RyFixedDecFld, VIO_MONEY_TYPE)
RY_VIO_TYPE(vioNumeric, RyFixedDecFld, VIO_NUMERIC_TYPE)
RY_VIO_TYPE(vioTimeStamp, RyTimeStampFld, VIO_TIMESTAMP_TYPE)
RY_VIO_TYPE(vioSmallInt, RyIntFld, VIO_SMALLINT_TYPE)
RY_VIO_TYPE(vioTime, RyTimeFld, VIO_TIME_TYPE)
#undef RY_VIO_TYPE

#endif
