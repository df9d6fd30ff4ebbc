// What the two RPG dialects write differently where one body of the generator serves both:
// one row of values per dialect (jnrpgdialect.cpp), which the dialect's generator hands to the
// base. A body reads the value or the property it needs, never which dialect it runs in; where
// a whole line has another shape, the dialect overrides the base's line writer instead.
#pragma once

#include <cstddef>
#include <cstdint>

struct JnRPGDialect {
    // The language as messages name it.
    const char* pszLanguage;
    // The longest file name of a file description.
    size_t iFileNameLength;
    // The compiler's limits: characters of a literal constant, parameters of a structure,
    // positions of a data structure, digits of a numeric field.
    int iConstantLimit;
    int iParameterLimit;
    int iVariableLimit;
    int iDigitLimit;
    // The sequence keys under which data structures, named constants and parameter
    // interfaces stand.
    uint32_t lDataStructureKey;
    uint32_t lConstantKey;
    uint32_t lParmInterfaceKey;
    // Operation codes the dialects spell differently: the occurrence (a text id), the return
    // and the unlock.
    int iOccurOp;
    const char* pszReturnOp;
    const char* pszUnlockOp;
    // An element of an array by a number and by a name, and an indicator by its number.
    const char* pszElementByNumber;
    const char* pszElementByName;
    const char* pszIndicator;
    // The cast programs (text ids) and their parameters' sizes.
    int iCastToNumberProgram;
    int iCastToTextProgram;
    int iCastTextLength;
    int iCastNumberLength;
    int iCastNumberDecimals;
    // The column of the program's name of a renamed input field.
    int iRenamedNameColumn;
    // The columns of the move of a view's status: its operation, value, status and literal.
    int aiStatusMoveColumns[4];
    // The sources the messages of a statement's writer name.
    const char* pszEventSource;
    const char* pszPanelSource;
    const char* pszGridSource;
    const char* pszLoopSource;
    const char* pszFocusSource;
    const char* pszStateSource;
    const char* pszPromptSource;
    // Definition lines: a field, flag or work field may stand alone, arrays take their
    // dimension on the line after their subfield, and a field's work definitions follow it.
    int fStandAloneFields;
    // UCS-2 fields, two bytes a character, with their conversions and concatenation.
    int fUnicode;
    // Fields and character results longer than 256 positions; a character result sized by
    // its operands.
    int fLongFields;
    // Packed fields declared by their digits (else by whole bytes, read as 2n-1 digits).
    int fPackedByDigits;
    // A file name longer than a file description takes is cut (else replaced by a generated
    // name).
    int fCutsFileNames;
    // Host timestamps, which take no blanks.
    int fTimestamps;
    // A message's parameters always substituted in the host's "&1" form.
    int fAmpersandParms;
};

// The rows of the table.
extern const JnRPGDialect kRPGDialect;
extern const JnRPGDialect kRPGIVDialect;
