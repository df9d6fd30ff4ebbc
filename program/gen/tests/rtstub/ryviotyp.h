// Stub: the column types of view descriptions.
#ifndef RYVIOTYP_H
#define RYVIOTYP_H

// The column type constants (VIO_..._TYPE) are the common header's (rywafx.h).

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
