// The vocabulary and syntax of the statement parser: the instructions of the language, the
// word types the lexical phase makes, each instruction's transitions per word type and state
// read from the state table file, the default instructions of a bare first word and the
// synonyms of instructions from the user's profile, and one step of the syntax walk.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <vector>

class JnFileDesc;

using InstructionId = int;

// Instruction ids the parser and the walk know by name.
enum : int {
    AD_ANY_OBJECT = -4,
    AD_VAR_FIELD_FRAG = -3,
    AD_FIELD_FRAG = -2,
    AD_SET = 1,
    AD_UNKNOWN_INSTRUCTION = 157,
};

// Word type numbers (the ids of their display texts) the walk and the tables name.
enum : int {
    AD_OPERATOR = 12420,
    AD_VARGROUP = 12421,
    AD_VARIABLE = 12424,
    AD_NONE = 12462,
    AD_UNKNOWN = 12463,
    AD_RETURN_STATE = 12464,
    AD_SYNTACTIC_PHASE = 12465,
    AD_SEMANTIC_PHASE = 12466,
    AD_SEMANTIC_FUN = 12467,
    AD_VARSUBGROUP = 12469,
    AD_INSTRUCTION = 12473,
};

// Cell values of the walk.
enum : int {
    kStateAccept = -1,
    kStateEnterNamed = -97,
    kStateReturn = -98,
    kStateHidden = -99,
};

class RyADInstruction {
public:
    RyADInstruction(const char* pszSymbol, InstructionId id, const char* pszDisplay);
    const char* pszGetSymbol() const { return m_strSymbol; }
    InstructionId eGetId() const { return m_id; }
    // As the vocabulary writes it ("Set"), the key of its synonyms.
    const char* pszGetDisplayName() const { return m_strDisplay; }
    const char* pszGetUpperName() const { return m_strUpper; }

private:
    RyString m_strSymbol;
    InstructionId m_id;
    RyString m_strDisplay;
    RyString m_strUpper;
};

class RyADTokenType {
public:
    RyADTokenType(const char* pszSymbol, int32_t iNumber, const char* pszDisplay)
        : m_strSymbol(pszSymbol), m_iNumber(iNumber), m_strDisplay(pszDisplay)
    {
    }
    const char* pszGetSymbol() const { return m_strSymbol; }
    int32_t iGetNumber() const { return m_iNumber; }
    const char* pszGetDisplayName() const { return m_strDisplay; }

private:
    RyString m_strSymbol;
    int32_t m_iNumber;
    RyString m_strDisplay;
};

// A point to return to after a sub-sequence.
struct RyADStateEntry {
    int iInstruction;
    int iState;
};

// What one word makes of the walk (steps 2 to 6 of a word): the instruction in force, the
// reached state, the return state after a return (0 otherwise), the semantic function of
// the reached state, the semantic function a return gives the parent word (0 for none), and
// where a missing transition is to be reported.
struct RyADWalkStep {
    int iInstruction = 0;
    int iState = 0;
    int iReturnState = 0;
    int iSemantic = 0;
    int iParentSemantic = 0;
    int iReportInstruction = 0;
    int iReportState = 0;
};

// The iteration place of GetFirst.../GetNext...
using POSITION = int;

class RyADStateTableImp;

class RyADStateTable {
public:
    RyADStateTable();
    RyADStateTable(const RyADStateTable&) = delete;
    RyADStateTable& operator=(const RyADStateTable&) = delete;
    virtual ~RyADStateTable();

    // Builds the vocabulary, seeds and reads the synonyms and defaults, reads the file.
    int fLoad(JnFileDesc& file);
    // Empties and reads again, without seeding.
    void ReloadDefaults();
    void ReloadSynonyms();

    const RyADInstruction* GetFirstInstruction(POSITION& pos) const;
    const RyADInstruction* GetNextInstruction(POSITION& pos) const;
    const RyADTokenType* GetFirstRyExprTokenType(POSITION& pos) const;
    const RyADTokenType* GetNextRyExprTokenType(POSITION& pos) const;

    // The display name of a word type; null when unknown.
    const char* pszGetTokenTypeName(int iNumber) const;
    // By display name, trailing blanks cut, case ignored; 157 when unknown.
    InstructionId eGetInstructionId(const char* pszDisplay) const;
    int iGetNextState(InstructionId id, int iTokenType, int iState) const;
    // Whether the instruction's rows, or those of a sequence it enters, take the word type.
    int fIsTokenTypeUsed(InstructionId id, int iTokenType) const;
    // The names of the word types state iState accepts, at most 10, one a line; out stays as
    // it was when no row has a cell for the state.
    void GetExpectedTokenTypes(InstructionId id, int iState, RyString& strOut) const;
    void GetDefaultInstructions(const char* pszKey, JnContainer<RyADInstruction>& out) const;
    void GetSynonymInstructions(const char* pszUpperSynonym, JnContainer<RyADInstruction>& out) const;

    // The id whose rows an instruction uses.
    static InstructionId FoldInstructionId(InstructionId id);

    // One word of the syntax walk: from instruction i in state s, a word of type c, with the
    // instruction the parent word's statement-table entry names (for -97). The stack gains
    // what the step enters and loses what it returns from; the caller keeps a copy for the
    // next sibling.
    RyADWalkStep Step(int i, int s, int c, std::vector<RyADStateEntry>& stack, InstructionId iNamed) const;

private:
    std::unique_ptr<RyADStateTableImp> m_pImp;
};
