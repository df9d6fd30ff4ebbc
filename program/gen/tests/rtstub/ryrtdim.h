// The run-time design information rows: each row compiles the members and functions it
// points to; the names it only shows are kept as texts.
#ifndef RYRTDIM_H
#define RYRTDIM_H

enum RyRtdiVarClass { vc_Local, vc_Input, vc_Output, vc_CallsInput, vc_CallsOutput };
enum RyRtdiFieldUsage { fuLocal, fuInput, fuOutput, fuDual };

// (row, surrogate, name, package and implementation name, file, type, language, location,
// connection, internal entry: the function the call manager calls for the row's number)
typedef void (*RyFncEntry)(RyFncParameter*);
void RyRtdiFncRow(int iRow, unsigned long ulSur, const char* pszName, const char* pszImpl, const char* pszFile,
                  const char* pszType, const char* pszLanguage, const char* pszLocated, const char* pszConnection,
                  RyFncEntry pfnEntry);
// The entry of a row: a function, or 0 for the function's own row and an external one.
inline RyFncEntry RyRtdiEntry(int) { return nullptr; }
inline RyFncEntry RyRtdiEntry(RyFncEntry pfn) { return pfn; }
// (row, surrogate, name, C++ name, class, owner, occurrences)
void RyRtdiVarRow(int iRow, unsigned long ulSur, const char* pszName, const char* pszMember, RyRtdiVarClass eClass,
                  const char* pszOwner, int iOccurs);
// (row, variable row, variable, occurrence index); the run time reads the rows of variables.
void RyRtdiFncVarRow(int iRow, int iVar, const void* pVar, int iIndex);
class RyVariable;
void RyRtdiFncVarRow(int iRow, int iVar, RyVariable* pVar, int iIndex);
// (row, field id, field, usage, element index); the run time reads the rows of fields.
void RyRtdiVarFldRow(int iRow, int iField, const void* pField, RyRtdiFieldUsage eUsage, int iIndex);
class RyFld;
void RyRtdiVarFldRow(int iRow, int iField, RyFld* pField, RyRtdiFieldUsage eUsage, int iIndex);
// (id, surrogate, type, C type, System i type, SQL type, length, decimals, bytes, occurrences,
// display path)
void RyRtdiFldRow(int iId, unsigned long ulSur, char cType, char cCType, char cAS400, char cSql, int iLength,
                  int iDecimals, long lBytes, int iOccurs, const char* pszDisplay);

#define RY_RTDI_FNCD(row, sur, name, impl, file, type, lang, located, conn, entry)                                     \
    RyRtdiFncRow(row, sur, name, #impl, #file, #type, #lang, located, conn, RyRtdiEntry(entry))
// A row of the function's own variables names a member of its input, output or data block
// (or the input block itself), looked up in a class derived from that block; a row of a called
// function's block names a member of the caller's data, which its function variable row
// (RY_RTDI_FNCVAR) reaches, so it is kept as text.
#define RY_RTDI_VAR(row, sur, name, member, cls, owner, occurs)                                                        \
    (static_cast<void>(RY_RTDI_MEMBER_##cls(member, owner)), RyRtdiVarRow(row, sur, name, #member, cls, #owner, occurs))
#define RY_RTDI_MEMBER_IN_(block, member)                                                                              \
    [] {                                                                                                               \
        struct RyRtdiMemberOf : block {                                                                                \
            static int iSize() { return static_cast<int>(sizeof(member)); }                                            \
        };                                                                                                             \
        return RyRtdiMemberOf::iSize();                                                                                \
    }()
#define RY_RTDI_MEMBER_vc_Input(member, owner) RY_RTDI_MEMBER_IN_(RyIn_##owner, member)
#define RY_RTDI_MEMBER_vc_Output(member, owner) RY_RTDI_MEMBER_IN_(RyOut_##owner, member)
#define RY_RTDI_MEMBER_vc_Local(member, owner) RY_RTDI_MEMBER_IN_(RyDat_##owner, member)
#define RY_RTDI_MEMBER_vc_CallsInput(member, owner) 0
#define RY_RTDI_MEMBER_vc_CallsOutput(member, owner) 0
#define RY_RTDI_FNCVAR(row, var, pvar, index) RyRtdiFncVarRow(row, var, pvar, index)
#define RY_RTDI_VARFLD(row, fld, pfld, usage, index) RyRtdiVarFldRow(row, fld, pfld, usage, index)
#define RY_RTDI_FLDD(id, sur, type, ctype, as400, sql, len, dec, bytes, occurs, display, member)                       \
    RyRtdiFldRow(id, sur, type, ctype, as400, sql, len, dec, bytes, occurs, display)
#define RY_RTDI_GET_RETURNING_STATUS static_cast<const void*>(0)
#define RY_RTDI_GET_RETURNED_STATUS static_cast<const void*>(0)

#endif
