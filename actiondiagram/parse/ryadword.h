// The statement parser's words and word lattice: the lexical phase cuts the text after an
// instruction keyword into every reading the recognisers allow, the syntax phase walks each
// path of readings through the state table of the statement's instruction.
#pragma once

#include "actiondiagram/table/ryadstatetable.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class JnADBlock;
class JnADTabOperation;
class JnADTabToken;
class JnObj;
class JnObjType;
class JnVerb;
class RyADParseProgress;
class RyPanelElement;
class RyVariable;
class RyVariableStore;
class RyVariableStoreView;

// The word types, numbered by the ids of their display names. Token kinds of the same
// names exist, so these stay in their own namespace.
namespace RyADWordTypes {
inline constexpr int AD_OPERATOR = 12420;
inline constexpr int AD_VARGROUP = 12421;
inline constexpr int AD_GROUPMDL = 12422;
inline constexpr int AD_LIBRARY = 12423;
inline constexpr int AD_VARIABLE = 12424;
inline constexpr int AD_REGION = 12425;
inline constexpr int AD_OBJECT_TYPE = 12426;
inline constexpr int AD_OBJECT = 12427;
inline constexpr int AD_FIELD = 12428;
inline constexpr int AD_VIEW = 12429;
inline constexpr int AD_MESSAGE = 12430;
inline constexpr int AD_TEXTSTRING = 12431;
inline constexpr int AD_SOURCECODE = 12432;
inline constexpr int AD_FUNCTIONOBJ = 12433;
inline constexpr int AD_PANEL_EVENT = 12434;
inline constexpr int AD_CONTROL_STATE = 12435;
inline constexpr int AD_LT_QUAL = 12436;
inline constexpr int AD_GT_QUAL = 12437;
inline constexpr int AD_OBLQ_QUAL = 12438;
inline constexpr int AD_DOT_QUAL = 12439;
inline constexpr int AD_COMMA_QUAL = 12440;
inline constexpr int AD_BAR_QUAL = 12441;
inline constexpr int AD_COLON_QUAL = 12442;
inline constexpr int AD_LEFT_PAREN = 12443;
inline constexpr int AD_RIGHT_PAREN = 12444;
inline constexpr int AD_AND = 12445;
inline constexpr int AD_OR = 12446;
inline constexpr int AD_NOT = 12447;
inline constexpr int AD_EVENT_QUAL = 12448;
inline constexpr int AD_SYMBOL_QUAL = 12449;
inline constexpr int AD_EXTERNAL_QUAL = 12450;
inline constexpr int AD_FOR_UPDATE = 12451;
inline constexpr int AD_PRINTOPT = 12452;
inline constexpr int AD_NAMEPRF = 12453;
inline constexpr int AD_TEXTPRF = 12454;
inline constexpr int AD_UPDATEPRF = 12455;
inline constexpr int AD_VERB = 12456;
inline constexpr int AD_M_QUERYSUBJECTTYPE = 12457;
inline constexpr int AD_M_QUERYVIEWMETADERIVED = 12458;
inline constexpr int AD_M_QUERYOBJECTMETADERIVED = 12459;
inline constexpr int AD_M_QUERYCONFIG = 12460;
inline constexpr int AD_M_QUERYCURRENT = 12461;
inline constexpr int AD_NONE = 12462;
inline constexpr int AD_UNKNOWN = 12463;
inline constexpr int AD_VARSUBGROUP = 12469;
inline constexpr int AD_COMPONENT = 12470;
inline constexpr int AD_INSTRUCTION = 12473;
inline constexpr int AD_PTR_QUAL = 12474;
inline constexpr int AD_ARRAYSUBFIELD = 12481;
inline constexpr int AD_EVENT_METHOD = 12485;
inline constexpr int AD_INTERFACE = 12486;
inline constexpr int AD_M_QUERYVARMETADERIVED = 12700;
} // namespace RyADWordTypes

// The statement being entered is its statement-table operation: its keyword, its block kind
// and, for an instruction, its id. A keyword that begins with "+" is a meta statement.
int fADIsMetaStatement(const JnADTabOperation* pStatement);
// Statements whose whole text is one text word: Sequence, Comment, Edit Point, Subroutine,
// Pre Point and Post Point (named as an edit point is) and the subroutine call (1506).
int fADIsTextStatement(const JnADTabOperation* pStatement);

// The first token record one of whose value texts is the text, case ignored; null for none.
JnADTabToken* FindOperatorByText(const char* pszText);
// Whether a member named after a reference field and "." is one the field leads to: the
// referenced field's, interface's or component's members, the interfaces the component
// implements and their members.
int fADReferenceAllows(JnObj* pField, JnObj* pMember);

// One candidate word.
struct RyADWord {
    RyString strText;
    int32_t iStart = 0;
    int32_t iLength = 0;
    int32_t iDepth = 0;
    int32_t iType = RyADWordTypes::AD_UNKNOWN;
    int32_t fActive = 1;
    // What the word stands for; at most the one its type names is set.
    JnObj* pObj = nullptr;
    JnObjType* pObjType = nullptr;
    RyVariable* pVariable = nullptr;
    RyPanelElement* pElement = nullptr;
    JnVerb* pVerb = nullptr;
    JnADTabToken* pToken = nullptr;
    const JnADTabOperation* pEntry = nullptr;
    int32_t iLibrary = 0;
    int32_t iConfigKind = 0;
    int32_t iConfigId = 0;
    // What the walk made of it.
    int32_t iInstruction = AD_UNKNOWN_INSTRUCTION;
    int32_t iState = 0;
    int32_t iReturnState = 0;
    int32_t iSemantic = 0;
};

// A variable name form the variable recogniser looks prefixes up in.
struct RyADNameEntry {
    RyString strName;
    RyVariable* pVariable;
};

// What the parse of one statement knows of its surroundings: the function whose diagram is
// edited, its valid variables with their name forms sorted by name, and the run counters.
class RyADEntryContext {
public:
    // The function's valid variables, each with sixteen full-name forms (every combination of
    // the class, owner, sub-class and library parts) and its object's plain name.
    explicit RyADEntryContext(JnObj* pFunction);
    RyADEntryContext(const RyADEntryContext&) = delete;
    RyADEntryContext& operator=(const RyADEntryContext&) = delete;
    ~RyADEntryContext();

    JnObj* pobjFunction() const { return m_pFunction; }
    // The function's variable store; null without a function.
    RyVariableStore* pkGetStore() const;
    const JnContainer<RyVariable>& rValid() const { return m_valid; }
    const std::vector<RyADNameEntry>& rNames() const { return m_names; }
    int iShortest() const { return m_iShortest; }
    int iLongest() const { return m_iLongest; }
    // The longest text any recogniser can take for one word: the longest variable name form,
    // name, keyword, literal, object type and panel element name, and in a meta statement
    // also the longest verb name and configuration string.
    int iLongestWord(int fMeta);
    // The longest name of a panel element.
    int iLongestElementName();
    // Whether an upper-cased text is an object type's name, or an operator's text, so that the
    // search that finds it in its order is worth making.
    int fMayBeTypeName(const std::string& strUpper);
    int fMayBeOperator(const std::string& strUpper);

    // What the entry's window tells the validation: opened for import, the command of the
    // entry, the block a Change edits, the diagram's root and its live subroutines.
    int fImport = 0;
    int iCommand = 0;
    JnADBlock* pChanged = nullptr;
    JnADBlock* pRoot = nullptr;
    JnContainer<JnADBlock>* pSubroutines = nullptr;

    // The run counters of the current statement.
    int nAccepted = 0;
    int nFailed = 0;
    int fCancelled = 0;

private:
    JnObj* m_pFunction;
    std::unique_ptr<RyVariableStoreView> m_pView;
    JnContainer<RyVariable> m_valid;
    std::vector<RyADNameEntry> m_names;
    int m_iShortest = 32000;
    int m_iLongest = 0;
    // The lengths above, found once.
    void FindLongest();
    int m_iLongestWord = -1;
    int m_iLongestMeta = 0;
    int m_iLongestElement = 0;
    std::unordered_set<std::string> m_typeNames;
    std::unordered_set<std::string> m_operatorTexts;
};

// Starts the parse of a statement: the counters back to 0, and "COM Object Search Recursion
// Level" read and written back.
void ResetParseRun(RyADEntryContext& context);

// An accepted or failed word sequence: copies of the words of one path from the root word;
// a failed one names the place of the word it failed at (the length when that word is not
// in it).
struct RyADSequence {
    std::vector<RyADWord> words;
    int iFailedAt = -1;
};

struct RyADSyntaxResults {
    std::vector<RyADSequence> accepted;
    std::vector<RyADSequence> failed;
    // The first of the failed sequences that reached furthest; null when none failed.
    const RyADSequence* pkFurthestFailure() const;
};

class RyADLattice;

// One node of the word lattice. Sibling nodes are the readings of one stretch of text; the
// first child is the first reading of the word that follows. Two siblings of the same type
// and length share one child chain.
class RyADWordNode {
public:
    RyADWordNode(RyADLattice& lattice, const JnADTabOperation* pStatement);
    RyADWordNode(const RyADWordNode&) = delete;
    RyADWordNode& operator=(const RyADWordNode&) = delete;

    RyADWord* pWord() const { return m_pWord.get(); }
    RyADWordNode* pParent() const { return m_pParent; }
    RyADWordNode* pNext() const { return m_pNext; }
    RyADWordNode* pPrev() const { return m_pPrev; }
    RyADWordNode* pChild() const { return m_pChild; }
    const JnADTabOperation* pkGetStatement() const { return m_pStatement; }

    // Builds the lattice below the node from the offset of the text; 0 when cancelled or the
    // offset lies beyond the text.
    int Extend(const char* pszText, int iOffset, RyADEntryContext& context, RyADParseProgress* pProgress);
    // Appends the candidate words at the offset, the node being the previous word; whether
    // any was found.
    int CollectCandidates(const char* pszText, int iOffset, std::vector<std::unique_ptr<RyADWord>>& out,
                          RyADEntryContext& context);
    RyADWordNode* AddChild(std::unique_ptr<RyADWord> pWord);
    RyADWordNode* AddSibling(std::unique_ptr<RyADWord> pWord);
    // The adjacency rules between the node's word and a word that follows it: the word
    // becomes AD_UNKNOWN where it may not follow.
    void CheckAdjacency(RyADWord& word) const;
    // The active flag of the words of the node, its sibling chain and its child chain.
    void Mark(int fActive);
    // Copies of the sequence's words below the node, one child each.
    void CopyAsPath(const RyADSequence& sequence);

    struct WalkArgs {
        RyADEntryContext& context;
        RyADSyntaxResults& results;
        RyADParseProgress* pProgress;
        std::vector<RyADWord*> path;
        std::vector<RyADStateEntry> stack;
    };
    // Walks the node and its later siblings, each from instruction i in state s.
    void Walk(WalkArgs& args, int i, int s);
    // Walks the lattice from this root node; 1 when a sequence was accepted and the run was
    // not cancelled.
    int RunSyntaxPhase(RyADEntryContext& context, RyADSyntaxResults& results, RyADParseProgress* pProgress);
    // Why no transition was found at the node (the first of its sibling chain) from
    // instruction i in state s.
    void ReportUnexpected(WalkArgs& args, int i, int s);

private:
    friend class RyADLattice;
    int fDescentPasses(const std::vector<RyADWord*>& path) const;
    void RecordFailed(WalkArgs& args, const RyADWord* pFailing) const;
    void Unlink();

    RyADLattice& m_lattice;
    const JnADTabOperation* m_pStatement;
    std::unique_ptr<RyADWord> m_pWord;
    RyADWordNode* m_pParent = nullptr;
    RyADWordNode* m_pNext = nullptr;
    RyADWordNode* m_pPrev = nullptr;
    RyADWordNode* m_pChild = nullptr;
};

// The nodes of one lattice, freed together; the root holds the instruction word, whose
// text is the keyword as written and whose entry is the statement.
class RyADLattice {
public:
    RyADLattice(const JnADTabOperation* pStatement, const char* pszKeyword);
    RyADLattice(const RyADLattice&) = delete;
    RyADLattice& operator=(const RyADLattice&) = delete;

    RyADWordNode* pRoot() const { return m_pRoot; }
    RyADWordNode* pkNewNode();
    // The length of the text the lattice is built over, counted once.
    int iTextLength(const char* pszText);

private:
    const JnADTabOperation* m_pStatement;
    const char* m_pszText = nullptr;
    int m_iTextLength = 0;
    std::vector<std::unique_ptr<RyADWordNode>> m_nodes;
    RyADWordNode* m_pRoot;
};
