// The state table of the statement parser: its vocabulary, folding, file, defaults and
// synonyms, and the walk step.
#include "actiondiagram/table/ryadstatetable.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/adtable.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// One instruction of the vocabulary; rows-of names the instruction whose state-table rows it
// uses, 0 for its own.
struct RyADVocabularyRow {
    const char* pszSymbol;
    int iId;
    const char* pszDisplay;
    // The link is followed one step only, so the instruction named here must itself have 0. While
    // (3) names If (2), and If has 0.
    int iRowsOf;
};

struct RyADTokenRow {
    const char* pszSymbol;
    int iNumber;
};

// The order of the rows matters: it is the order in which GetNextInstruction hands the
// instructions out and in which instructions sharing a synonym are listed. Symbols are matched
// against the first word of a state file line, display names against the names in the profile
// lists.
const RyADVocabularyRow kInstructions[] = {
    {"AD_ANY_OBJECT", -4, "Any Object sequence", 0},
    {"AD_VAR_FIELD_FRAG", -3, "Var/Field seq without includes", 0},
    {"AD_FIELD_FRAG", -2, "Field/Value sequence", 0},
    {"AD_SET", 1, "Set", 0},
    {"AD_IF", 2, "If", 0},
    {"AD_WHILE", 3, "While", 2},
    {"AD_WHEN", 4, "When", 2},
    {"AD_APICALL", 5, "API Call", 0},
    {"AD_APPEND", 6, "Append", 0},
    {"AD_BREAK", 7, "Break", 0},
    {"AD_CALL", 8, "Call", 0},
    {"AD_CASE", 9, "Case", 7},
    {"AD_CAST", 10, "Cast", 0},
    {"AD_CLEAR", 11, "Clear", 6},
    {"AD_CLOSE", 12, "Close", 7},
    {"AD_COMMENT", 13, "Comment", 126},
    {"AD_COMMIT", 14, "Commit", 7},
    {"AD_DELETE", 15, "Delete", 32},
    {"AD_DLGMSG", 17, "Dialog Message", 50},
    {"AD_ELSE", 18, "Else", 7},
    {"AD_ENDPRINTER", 19, "End Printer", 0},
    {"AD_ENQMSG", 20, "Enquiry Message", 0},
    {"AD_EVENT", 21, "Event", 0},
    {"AD_EVENTS_HANDLER", 22, "Events Handler", 7},
    {"AD_EXECSQL", 23, "Exec SQL", 0},
    {"AD_EXITSUB", 24, "Exit Sub", 7},
    {"AD_EXITPANEL", 25, "Exit Panel", 7},
    {"AD_EXITPOINT", 26, "Edit Point", 139},
    {"AD_FETCHEQ", 27, "Fetch EQ", 111},
    {"AD_FETCHGE", 28, "Fetch GE", 111},
    {"AD_FETCHGT", 29, "Fetch GT", 111},
    {"AD_FETCHLE", 30, "Fetch LE", 111},
    {"AD_FETCHLT", 31, "Fetch LT", 111},
    {"AD_FETCHNEXT", 32, "FetchNext", 0},
    {"AD_FETCHPREV", 33, "FetchPrev", 32},
    {"AD_DELETESTR", 16, "Delete Where", 0},
    {"AD_SELECTSTR", 125, "Select Where", 0},
    {"AD_UPDATESTR", 144, "Update Where", 16},
    {"AD_FMTMSG", 37, "Format Message", 0},
    {"AD_FOREACHMOD", 34, "For Each Modified", 0},
    {"AD_FOREACHROW", 35, "For Each Row", 34},
    {"AD_FOREACHSEL", 36, "For Each Selected", 6},
    {"AD_FORPAGE", 38, "For Page", 34},
    {"AD_FUNCTION", 39, "Function", 0},
    {"AD_GET", 40, "Get", 0},
    {"AD_GETNOTIFICATION", 41, "Get Notification", 16},
    {"AD_GETNOTIFICATIONSRC", 42, "Get Notification Source", 0},
    {"AD_GOSUB", 43, "Go Sub", 139},
    {"AD_HIDE_REGION", 44, "Hide Region", 0},
    {"AD_IFFOCUS", 45, "If Focus", 6},
    {"AD_IFNEWPAGE", 46, "If New Page", 7},
    {"AD_IFOVERFLOW", 47, "If Overflow", 7},
    {"AD_INSERT", 48, "Insert", 7},
    {"AD_LOCATE", 49, "Locate", 6},
    {"AD_LOGMSG", 50, "Log Message", 0},
    {"AD_M_WHILE_VAR", 51, "+For Each Variable", 0},
    {"AD_M_WHILE_VARVW", 52, "+For Each View", 0},
    {"AD_M_WHILE_VARALLFLD", 53, "+For Each Field", 32},
    {"AD_M_WHILE_VARNONVWFLD", 54, "+For Each Non-View Field", 32},
    {"AD_M_WHILE_VWDEPREL", 55, "+For Each Dependency", 7},
    {"AD_M_WHILE_VWENTREL", 56, "+For Each Entity Relation", 7},
    {"AD_M_WHILE_VWFLDREL", 57, "+For Each Field Relation", 7},
    {"AD_M_WHILE_VWKEYATR", 58, "+For Each View Key Attribute", 0},
    {"AD_M_WHILE_RELATR", 59, "+For Each Attribute", 7},
    {"AD_M_WHILE_METAVALUE", 60, "+For Defined Value", 104},
    {"AD_M_WHILE_FLDCMP", 61, "+For Each Field Component", 7},
    {"AD_M_WHILE_FLDVAL", 62, "+For Each Field Value", 7},
    {"AD_M_WHILE_OBJPRP", 63, "+For Each Property", 0},
    {"AD_M_WHILE_PRPTGT", 64, "+For Each Property Target", 63},
    {"AD_M_WHILE_OBJ", 65, "+For Each Object", 0},
    {"AD_M_CASE", 66, "+Case", 7},
    {"AD_M_OTHERWISE", 67, "+Otherwise", 7},
    {"AD_M_WHEN", 68, "+When", 69},
    {"AD_M_IF", 69, "+If", 0},
    {"AD_M_IFEDITABLE", 70, "+If Input Capable", 0},
    {"AD_M_METAVARCMP", 71, "+If EQ", 0},
    {"AD_M_ELSE", 72, "+Else", 7},
    {"AD_M_GENCALL", 73, "++Call", 0},
    {"AD_M_GENSET", 74, "++Set Value", 69},
    {"AD_M_GENSETNAME", 75, "++Name Defined", 0},
    {"AD_M_GENGETPARAMETERS", 154, "++Get Parameters", 16},
    {"AD_M_GENGET", 156, "++Get", 7},
    {"AD_GETPARAMETERS", 155, "Get Parameters", 0},
    {"AD_M_GENSETTEXT", 76, "++Text Defined", 0},
    {"AD_M_GENSETNULL", 77, "++Set Empty", 7},
    {"AD_M_GENIFVAL", 78, "++If Value", 0},
    {"AD_M_GENIFNULL", 79, "++If Empty", 7},
    {"AD_M_GENIFNOTNULL", 80, "++If Not Empty", 7},
    {"AD_M_GENIFEQ", 81, "++If EQ", 0},
    {"AD_M_GENIFGT", 82, "++If GT", 81},
    {"AD_M_GENIFGE", 83, "++If GE", 81},
    {"AD_M_GENIFLT", 84, "++If LT", 81},
    {"AD_M_GENIFLE", 85, "++If LE", 81},
    {"AD_M_GENIFNE", 86, "++If NE", 81},
    {"AD_M_GENIFST", 87, "++If ST", 81},
    {"AD_M_GENIFCT", 88, "++If CT", 81},
    {"AD_M_GENIFFOCUS", 89, "++If Focus", 7},
    {"AD_M_GENSETFOCUS", 90, "++Set Focus", 7},
    {"AD_M_GENSETSTATE", 91, "++Set State", 70},
    {"AD_M_GENELSE", 92, "++Else", 7},
    {"AD_M_GENIFEDITABLE", 93, "++If Input Capable", 7},
    {"AD_M_GENCASTFROM", 94, "++Cast From", 0},
    {"AD_M_GENCASTTO", 95, "++Cast To", 94},
    {"AD_M_GENEXTNAME", 96, "++External Name", 0},
    {"AD_M_GENSYMNAME", 97, "++Symbolic Name", 96},
    {"AD_M_GENUSE", 98, "++Use", 0},
    {"AD_M_VAR_DEFINE", 99, "+++Define", 0},
    {"AD_M_VAR_UNDEFINE", 100, "+++Undefine", 99},
    {"AD_M_VAR_INCREMENT", 101, "+++Increment", 99},
    {"AD_M_VAR_DECREMENT", 102, "+++Decrement", 99},
    {"AD_M_VAR_SET", 103, "+++Set Value", 0},
    {"AD_M_VAR_SETCURRENT", 104, "+++Set Value To Current", 0},
    {"AD_NAME", 105, "Name", 0},
    {"AD_NOTIFYCHILD", 106, "Notify Child", 0},
    {"AD_NOTIFYPARENT", 107, "Notify Parent", 16},
    {"AD_OCCURRENCE", 108, "Occurrence", 7},
    {"AD_OPEN", 109, "Open", 7},
    {"AD_OTHERWISE", 110, "Otherwise", 7},
    {"AD_POSEQ", 111, "Position EQ", 0},
    {"AD_POSGE", 112, "Position GE", 111},
    {"AD_POSGT", 113, "Position GT", 111},
    {"AD_PRINT", 114, "Print", 0},
    {"AD_PRINTFTRS", 115, "Print Footers", 7},
    {"AD_PRINTHDRS", 116, "Print Headers", 7},
    {"AD_PUT", 117, "Put", 0},
    {"AD_REFRESH", 118, "Refresh", 6},
    {"AD_RELEASELOCK", 119, "Release Lock", 7},
    {"AD_REMOVE", 120, "Remove", 6},
    {"AD_RETURN", 121, "Return", 7},
    {"AD_ROLLBACK", 123, "Rollback", 7},
    {"AD_RQSHELP", 124, "Request Help", 7},
    {"AD_RTVFLDVALNAM", 122, "Retrieve Field Value Name", 0},
    {"AD_SEQUENCE", 126, "Seq", 0},
    {"AD_SETFOCUS", 127, "Set Focus", 117},
    {"AD_SETGRIDEND_OFF", 128, "Set Grid End Off", 34},
    {"AD_SETGRIDEND_ON", 129, "Set Grid End On", 34},
    {"AD_SETMODIFIED", 130, "Set Modified", 34},
    {"AD_SETSTATE", 131, "Set State", 0},
    {"AD_SETUNMODIFIED", 132, "Set Unmodified", 34},
    {"AD_SETUP_PRT", 133, "Setup Printer", 7},
    {"AD_SHOW_REGION", 134, "Show Region", 44},
    {"AD_SKIPTOHDR", 135, "Skip To Header", 7},
    {"AD_SKIPTOOFLOW", 136, "Skip To Overflow", 7},
    {"AD_STSMSG", 137, "Status Message", 50},
    {"AD_STRPRT", 138, "Start Printer", 7},
    {"AD_SUB", 139, "Sub", 0},
    {"AD_SUBSTR", 140, "Substring", 0},
    {"AD_TERMINATE", 141, "Terminate", 7},
    {"AD_TEXT", 142, "Text", 0},
    {"AD_UPDATE", 143, "Update", 7},
    {"AD_USE", 145, "Use", 0},
    {"AD_USEVISIBLE", 146, "Use Visible", 34},
    {"AD_USEINVISIBLE", 147, "Use Invisible", 34},
    {"AD_M_FOREACH_INHOBJ", 148, "+For Each Inheritance Path Object", 7},
    {"AD_M_FORVAR", 149, "+For Variable", 0},
    {"AD_O_CREATEOBJECT", 150, "CreateObject", 0},
    {"AD_O_DELETEOBJECT", 151, "DeleteObject", 0},
    {"AD_O_GETOBJECT", 152, "GetObject", 150},
    {"AD_O_NEW", 153, "New", 0},
    {"AD_PREPOINT", 159, "Pre Point", 0},
    {"AD_POSTPOINT", 160, "Post Point", 0},
    {"AD_UNKNOWN_INSTRUCTION", 157, "Unknown instruction", 0},
};
// The number does double duty: it identifies the word type in state table lookups and is the
// resource id from which fLoad takes the display text.
const RyADTokenRow kTokenTypes[] = {
    {"AD_INSTRUCTION", 12473},
    {"AD_OPERATOR", 12420},
    {"AD_VARGROUP", 12421},
    {"AD_GROUPMDL", 12422},
    {"AD_LIBRARY", 12423},
    {"AD_VARIABLE", 12424},
    {"AD_VARSUBGROUP", 12469},
    {"AD_REGION", 12425},
    {"AD_OBJECT_TYPE", 12426},
    {"AD_OBJECT", 12427},
    {"AD_FIELD", 12428},
    {"AD_ARRAYSUBFIELD", 12481},
    {"AD_VIEW", 12429},
    {"AD_MESSAGE", 12430},
    {"AD_TEXTSTRING", 12431},
    {"AD_SOURCECODE", 12432},
    {"AD_FUNCTIONOBJ", 12433},
    {"AD_COMPONENT", 12470},
    {"AD_EVENT_METHOD", 12485},
    {"AD_INTERFACE", 12486},
    {"AD_PANEL_EVENT", 12434},
    {"AD_CONTROL_STATE", 12435},
    {"AD_LT_QUAL", 12436},
    {"AD_GT_QUAL", 12437},
    {"AD_OBLQ_QUAL", 12438},
    {"AD_DOT_QUAL", 12439},
    {"AD_PTR_QUAL", 12474},
    {"AD_COMMA_QUAL", 12440},
    {"AD_BAR_QUAL", 12441},
    {"AD_COLON_QUAL", 12442},
    {"AD_LEFT_PAREN", 12443},
    {"AD_RIGHT_PAREN", 12444},
    {"AD_AND", 12445},
    {"AD_OR", 12446},
    {"AD_NOT", 12447},
    {"AD_EVENT_QUAL", 12448},
    {"AD_SYMBOL_QUAL", 12449},
    {"AD_EXTERNAL_QUAL", 12450},
    {"AD_FOR_UPDATE", 12451},
    {"AD_PRINTOPT", 12452},
    {"AD_NAMEPRF", 12453},
    {"AD_TEXTPRF", 12454},
    {"AD_UPDATEPRF", 12455},
    {"AD_VERB", 12456},
    {"AD_M_QUERYSUBJECTTYPE", 12457},
    {"AD_M_QUERYCONFIG", 12460},
    {"AD_M_QUERYVIEWMETADERIVED", 12458},
    {"AD_M_QUERYOBJECTMETADERIVED", 12459},
    {"AD_M_QUERYVARMETADERIVED", 12700},
    {"AD_M_QUERYCURRENT", 12461},
    {"AD_NONE", 12462},
    {"AD_UNKNOWN", 12463},
    {"AD_RETURN_STATE", 12464},
    {"AD_SYNTACTIC_PHASE", 12465},
    {"AD_SEMANTIC_PHASE", 12466},
    {"AD_SEMANTIC_FUN", 12467},
};

struct RyADDefaultRow {
    const char* pszKey;
    const char* pszValue;
};

// Keys are display names of word types or simple names of object types, because ReadDefaults asks
// the profile for those keys only. Values are lists of instruction display names; a name the
// vocabulary lacks is dropped on reading.
const RyADDefaultRow kDefaultInstructions[] = {
    {"Unrecognised symbol", "Comment,Edit Point,Go Sub,Seq,Sub"},
    {"Control state", "Set State"},
    {"Entity", "Call"},
    {"Field", "Set"},
    {"Function", "Call"},
    {"Left Parenthesis", "If"},
    {"Library", "Set"},
    {"Message", "API Call,Dialog Message,Enquiry Message,Format Message,Log Message,Status Message"},
    {"Not Operator", "If"},
    {"Panel Event", "Event"},
    {"Print Option", "End Printer"},
    {"Source code", "API Call"},
    {"Variable", "Set"},
    {"Variable Group", "+For Each Variable"},
    {"View", "Call"},
};

// Here the key is the instruction and the value its synonyms, the reverse of the lookup map. Call,
// Case and Cast all give C, so looking up C yields the three of them in vocabulary order.
const RyADDefaultRow kSynonyms[] = {
    {"Call", "C"}, {"Case", "C"}, {"Cast", "C"}, {"Comment", "*,//,;"}, {"If", "I"}, {"Set", "S"}, {"While", "W"},
};

// Passed as the fallback when a key is read, so that getting it back means the key is absent. A
// profile value with exactly this text counts as absent too.
constexpr const char* kNotFound = "NotFound";
// Number of state columns taken from a line of the state file: states 0 to 99. Further numbers on
// the line are ignored.
constexpr int kStates = 100;
constexpr int kValueSize = 2048;

// The items of a list value: split at commas, blanks around each comma dropped; a value
// that begins with a comma is one item.
std::vector<std::string> SplitItems(const std::string& strValue)
{
    // This lets a comma itself be a synonym, since it could not be written as an item of a list.
    if (!strValue.empty() && strValue[0] == ',') return {strValue};
    std::vector<std::string> items;
    size_t iStart = 0;
    for (;;) {
        size_t iComma = strValue.find(',', iStart);
        std::string strItem =
            strValue.substr(iStart, iComma == std::string::npos ? std::string::npos : iComma - iStart);
        // Only a blank next to a comma goes. Blanks before the first item and after the last one
        // stay: "Set , If " gives "Set" and "If ". An empty value gives one empty item.
        if (iComma != std::string::npos)
            while (!strItem.empty() && strItem.back() == ' ') strItem.pop_back();
        if (iStart > 0)
            while (!strItem.empty() && strItem.front() == ' ') strItem.erase(0, 1);
        items.push_back(strItem);
        if (iComma == std::string::npos) break;
        iStart = iComma + 1;
    }
    return items;
}

// Writes each built-in row into the user's profile without overriding a value already there.
void Seed(const char* pszSection, const RyADDefaultRow* pRows, size_t n)
{
    char szValue[kValueSize];
    for (size_t i = 0; i < n; ++i) {
        // The built-in value is only the fallback of the read, so what is written back is the
        // user's own value if there is one and the built-in value otherwise.
        GetDefault(pszSection, pRows[i].pszKey, pRows[i].pszValue, szValue);
        SetDefault(pszSection, pRows[i].pszKey, szValue);
    }
}

} // namespace

// The upper-case form is kept beside the display name because the lookups by name ignore case and
// use it as their key.
RyADInstruction::RyADInstruction(const char* pszSymbol, InstructionId id, const char* pszDisplay)
    : m_strSymbol(pszSymbol), m_id(id), m_strDisplay(pszDisplay), m_strUpper(RyStrUpper(pszDisplay).c_str())
{
}

// A token type's row of one instruction: the value per state.
struct RyADStateTableInsTokenType {
    int iTokenType = 0;
    // Holds the same non-zero values as byState. This list serves the scan for entered sequences,
    // the map serves the lookup of one state.
    std::vector<std::pair<int, int>> cells; // (state, value) in column order
    std::map<int, int> byState;
};

// The state table rows read for one instruction. Instructions that borrow rows have no use for an
// entry of their own, because lookups fold the id first.
struct RyADStateTableInstruction {
    InstructionId id = 0;
    std::vector<std::unique_ptr<RyADStateTableInsTokenType>> rows;
    // Points into rows. If the file gives a word type twice for an instruction, the later row
    // answers lookups here while both stay in rows.
    std::map<int, RyADStateTableInsTokenType*> byTokenType;
};

// The vectors of unique_ptr own the objects and keep the file or vocabulary order; the maps hold
// plain pointers to them. An object keeps its address when its vector grows, so the pointers stay
// good as long as nothing is removed from the vectors.
class RyADStateTableImp {
public:
    std::vector<std::unique_ptr<RyADStateTableInstruction>> stateInstructions;
    std::map<InstructionId, RyADStateTableInstruction*> stateById;
    std::vector<std::unique_ptr<RyADInstruction>> instructions;
    std::map<std::string, RyADInstruction*> bySymbol; // upper-case symbol
    std::map<std::string, RyADInstruction*> byUpperName;
    std::map<InstructionId, RyADInstruction*> byId;
    std::vector<std::unique_ptr<RyADTokenType>> tokenTypes;
    std::map<std::string, RyADTokenType*> tokenBySymbol;
    std::map<int, RyADTokenType*> tokenByNumber;
    // Upper-case word type or object type name to the instructions offered for it.
    std::map<std::string, std::vector<RyADInstruction*>> defaults;
    // Upper-case synonym to the instructions it may stand for.
    std::map<std::string, std::vector<RyADInstruction*>> synonyms;

    // Fills either map from one profile value. With pOnly the items are the keys and pOnly is
    // added under each, strKey being unused; this is the synonym case. Without it the items are
    // instruction names, and the instructions found are listed under strKey in the order of the
    // value; this is the default case.
    void AddItems(std::map<std::string, std::vector<RyADInstruction*>>& map, const std::string& strKey,
                  const std::string& strValue, RyADInstruction* pOnly)
    {
        for (const std::string& strItem : SplitItems(RyStrUpper(strValue.c_str()))) {
            if (pOnly) {
                map[strItem].push_back(pOnly);
            } else if (auto it = byUpperName.find(strItem); it != byUpperName.end()) {
                // The entry is made only when a name is found, so a value with no known name
                // leaves the key out of the map.
                map[strKey].push_back(it->second);
            }
        }
    }

    // Needs the instructions and word types to be in place, since it takes its keys from the word
    // types and resolves names through byUpperName. The instruction objects are left alone, so
    // pointers handed out earlier survive a reload.
    void ReadDefaults()
    {
        defaults.clear();
        const char* pszSection = RyResText(kTxtDefaultsSection);
        char szValue[kValueSize];
        // A key read once is not read again (a word type and an object type of one name).
        std::set<std::string> read;
        auto readKey = [&](const char* pszKey) {
            // Without this check a name shared by a word type and an object type would list its
            // instructions twice, as AddItems appends.
            if (!read.insert(RyStrUpper(pszKey)).second) return;
            GetDefault(pszSection, pszKey, kNotFound, szValue);
            if (std::strcmp(szValue, kNotFound) != 0) AddItems(defaults, RyStrUpper(pszKey), szValue, nullptr);
        };
        for (const auto& pType : tokenTypes) readKey(pType->pszGetDisplayName());
        // Object types are known only when there is an application with metadata; otherwise just
        // the word type names are read.
        JnMetaData* pMeta = pk_APP ? static_cast<JnApplication*>(pk_APP)->pkMetaData : nullptr;
        if (pMeta)
            for (JnObjType* pType : pMeta->rkTypes()) readKey(RyStrUpper(pType->pszGetSimpleName()).c_str());
    }

    // Asks the profile once per instruction, under its display name, and turns the answer round so
    // that each synonym leads back to the instruction. "*,//,;" under Comment makes three entries.
    void ReadSynonyms()
    {
        synonyms.clear();
        const char* pszSection = RyResText(kTxtSynonymsSection);
        char szValue[kValueSize];
        for (const auto& pIns : instructions) {
            GetDefault(pszSection, pIns->pszGetDisplayName(), kNotFound, szValue);
            if (std::strcmp(szValue, kNotFound) != 0) AddItems(synonyms, "", szValue, pIns.get());
        }
    }

    // Finds the row that serves an instruction and word type, after folding the id, so While is
    // answered from the rows of If. Null when the instruction has no rows or none for this word
    // type.
    const RyADStateTableInsTokenType* pRow(InstructionId id, int iTokenType) const
    {
        auto it = stateById.find(RyADStateTable::FoldInstructionId(id));
        if (it == stateById.end()) return nullptr;
        auto row = it->second->byTokenType.find(iTokenType);
        return row == it->second->byTokenType.end() ? nullptr : row->second;
    }

    // Reads lines of the form: instruction symbol, word type symbol, then one number per state
    // starting at state 0. After the two symbols, the numbers 2 0 -98 mean that state 0 leads to
    // 2, state 1 has no transition and state 2 returns. Needs bySymbol and tokenBySymbol filled
    // beforehand.
    void ReadFile(JnFileDesc& file)
    {
        std::string strLine;
        std::string strPrevious;
        RyADStateTableInstruction* pCurrent = nullptr;
        while (file.fGetLine(strLine)) {
            std::istringstream in(strLine);
            std::string strIns, strToken;
            // Drops blank lines, lines whose first word starts with a semicolon, and lines of a
            // single word.
            if (!(in >> strIns) || strIns[0] == ';' || !(in >> strToken)) continue;
            auto itIns = bySymbol.find(RyStrUpper(strIns.c_str()));
            if (itIns == bySymbol.end()) continue;
            // Successive lines of one instruction share an entry. The rows of an instruction must
            // therefore stand together: if it comes back after another instruction, a new entry
            // starts and takes the place of the first in stateById.
            if (!pCurrent || RyStrUpper(strIns.c_str()) != strPrevious) {
                auto pNew = std::make_unique<RyADStateTableInstruction>();
                pNew->id = itIns->second->eGetId();
                pCurrent = pNew.get();
                stateById[pNew->id] = pCurrent;
                stateInstructions.push_back(std::move(pNew));
                strPrevious = RyStrUpper(strIns.c_str());
            }
            // Word type symbols must match in case, unlike instruction symbols.
            auto itTok = tokenBySymbol.find(strToken);
            auto pRowNew = std::make_unique<RyADStateTableInsTokenType>();
            // A symbol not in the table is kept as a row of AD_UNKNOWN rather than skipped, so it
            // answers lookups for that word type.
            pRowNew->iTokenType = itTok == tokenBySymbol.end() ? AD_UNKNOWN : itTok->second->iGetNumber();
            int iValue = 0;
            // Stops at the end of the line, at the first word that is not a number, or after 100
            // columns. A short line leaves its remaining states without a transition.
            for (int iState = 0; iState < kStates && (in >> iValue); ++iState) {
                // Zero means no transition and is not stored, though its column still counts.
                // iGetNextState gives 0 back for a missing cell, so nothing is lost.
                if (!iValue) continue;
                pRowNew->cells.emplace_back(iState, iValue);
                pRowNew->byState[iState] = iValue;
            }
            // The plain pointer has to be taken before the move on the next line empties pRowNew.
            pCurrent->byTokenType[pRowNew->iTokenType] = pRowNew.get();
            pCurrent->rows.push_back(std::move(pRowNew));
        }
    }
};

RyADStateTable::RyADStateTable() : m_pImp(std::make_unique<RyADStateTableImp>()) {}

// Defined here and not in the header because unique_ptr needs the complete RyADStateTableImp to
// delete it.
RyADStateTable::~RyADStateTable() = default;

// The order of the steps is fixed by what each one looks up: instructions come before synonyms,
// instructions and word types before the defaults and the file. The containers of instructions and
// word types are added to, not emptied, so it is meant for one call per table.
int RyADStateTable::fLoad(JnFileDesc& file)
{
    RyADStateTableImp& imp = *m_pImp;
    for (const RyADVocabularyRow& row : kInstructions) {
        auto pIns = std::make_unique<RyADInstruction>(row.pszSymbol, row.iId, row.pszDisplay);
        imp.bySymbol[RyStrUpper(row.pszSymbol)] = pIns.get();
        imp.byUpperName[pIns->pszGetUpperName()] = pIns.get();
        imp.byId[row.iId] = pIns.get();
        imp.instructions.push_back(std::move(pIns));
    }
    // The defaults missing from the user's settings are added in one write of the file.
    RyString strProfile;
    RyProfileSession settings(RyGetProfileFile(strProfile, nullptr) ? strProfile.c_str() : nullptr);
    // Must come before ReadSynonyms, which would otherwise miss the built-in synonyms that the
    // profile lacks.
    Seed(RyResText(kTxtSynonymsSection), kSynonyms, std::size(kSynonyms));
    imp.ReadSynonyms();
    for (const RyADTokenRow& row : kTokenTypes) {
        auto pType = std::make_unique<RyADTokenType>(row.pszSymbol, row.iNumber, RyResText(row.iNumber));
        imp.tokenBySymbol[row.pszSymbol] = pType.get();
        imp.tokenByNumber[row.iNumber] = pType.get();
        imp.tokenTypes.push_back(std::move(pType));
    }
    Seed(RyResText(kTxtDefaultsSection), kDefaultInstructions, std::size(kDefaultInstructions));
    // Ends the profile session once both sections are seeded and before the defaults are read
    // back.
    settings.fEnd();
    imp.ReadDefaults();
    imp.ReadFile(file);
    return 1;
}

// Picks up changes made to the profile since the last read. A default deleted there stays deleted,
// as only fLoad seeds.
void RyADStateTable::ReloadDefaults() { m_pImp->ReadDefaults(); }

void RyADStateTable::ReloadSynonyms() { m_pImp->ReadSynonyms(); }

const RyADInstruction* RyADStateTable::GetFirstInstruction(POSITION& pos) const
{
    pos = 0;
    return GetNextInstruction(pos);
}

// pos is the index of the next instruction and moves on by one per hit. Past the end, or for a
// negative pos, the result is null and pos does not change.
const RyADInstruction* RyADStateTable::GetNextInstruction(POSITION& pos) const
{
    const auto& list = m_pImp->instructions;
    return pos >= 0 && static_cast<size_t>(pos) < list.size() ? list[pos++].get() : nullptr;
}

const RyADTokenType* RyADStateTable::GetFirstRyExprTokenType(POSITION& pos) const
{
    pos = 0;
    return GetNextRyExprTokenType(pos);
}

const RyADTokenType* RyADStateTable::GetNextRyExprTokenType(POSITION& pos) const
{
    const auto& list = m_pImp->tokenTypes;
    return pos >= 0 && static_cast<size_t>(pos) < list.size() ? list[pos++].get() : nullptr;
}

const char* RyADStateTable::pszGetTokenTypeName(int iNumber) const
{
    auto it = m_pImp->tokenByNumber.find(iNumber);
    return it == m_pImp->tokenByNumber.end() ? nullptr : it->second->pszGetDisplayName();
}

// "set  " gives 1, the id of Set. Leading blanks are not cut, so " Set" is unknown.
InstructionId RyADStateTable::eGetInstructionId(const char* pszDisplay) const
{
    std::string str = RyStrUpper(pszDisplay);
    while (!str.empty() && (str.back() == ' ' || str.back() == '\t')) str.pop_back();
    auto it = m_pImp->byUpperName.find(str);
    return it == m_pImp->byUpperName.end() ? AD_UNKNOWN_INSTRUCTION : it->second->eGetId();
}

// The cell for a word type in a state: a positive value is the next state, 0 means the word does
// not fit, and a negative one is either a kState code or the id of a sequence to enter.
int RyADStateTable::iGetNextState(InstructionId id, int iTokenType, int iState) const
{
    const RyADStateTableInsTokenType* pRow = m_pImp->pRow(id, iTokenType);
    if (!pRow) return 0;
    auto it = pRow->byState.find(iState);
    return it == pRow->byState.end() ? 0 : it->second;
}

// Works through a list of instructions still to look at, starting with the folded one and adding
// each sequence that its cells enter.
int RyADStateTable::fIsTokenTypeUsed(InstructionId id, int iTokenType) const
{
    // The instruction's own rows, and those of every sequence it enters.
    std::set<InstructionId> seen;
    std::vector<InstructionId> todo{FoldInstructionId(id)};
    while (!todo.empty()) {
        const InstructionId i = todo.back();
        todo.pop_back();
        // Sequences may enter themselves or each other; skipping those already seen makes the loop
        // end.
        if (!seen.insert(i).second) continue;
        if (m_pImp->pRow(i, iTokenType)) return 1;
        auto it = m_pImp->stateById.find(i);
        if (it == m_pImp->stateById.end()) continue;
        // Values below -1 that are not one of the three kState codes are ids of sequences, such as
        // -2 for AD_FIELD_FRAG. A cell of kStateEnterNamed cannot be followed here, because its
        // target is known only during a walk.
        for (const auto& pRow : it->second->rows)
            for (const auto& cell : pRow->cells)
                if (cell.second < kStateAccept && cell.second != kStateEnterNamed && cell.second != kStateReturn &&
                    cell.second != kStateHidden)
                    todo.push_back(cell.second);
    }
    return 0;
}

// Looks only at the instruction's own rows, in file order. A sequence entered from the state is
// not opened up; the word type that leads into it is named instead.
void RyADStateTable::GetExpectedTokenTypes(InstructionId id, int iState, RyString& strOut) const
{
    auto it = m_pImp->stateById.find(FoldInstructionId(id));
    if (it == m_pImp->stateById.end()) return;
    std::string strNames;
    int nNames = 0;
    int fAny = 0;
    for (const auto& pRow : it->second->rows) {
        if (nNames >= 10) break;
        auto itZero = pRow->byState.find(0);
        // A kStateHidden in column 0 hides the row in all states. Such a row does not count as a
        // cell for the state either.
        if (itZero != pRow->byState.end() && itZero->second == kStateHidden) continue;
        auto itCell = pRow->byState.find(iState);
        if (itCell == pRow->byState.end()) continue;
        // Set before the return cells are passed over, so a state in which words can only return
        // sets strOut to an empty text instead of leaving it alone.
        fAny = 1;
        if (itCell->second == kStateReturn) continue;
        const char* pszName = pszGetTokenTypeName(pRow->iTokenType);
        if (nNames++) strNames += '\n';
        strNames += pszName ? pszName : "";
    }
    if (fAny) strOut = strNames.c_str();
}

// Appends to out, and adds nothing for an unknown key. The instructions still belong to the table,
// so the pointers must not outlive it.
void RyADStateTable::GetDefaultInstructions(const char* pszKey, JnContainer<RyADInstruction>& out) const
{
    auto it = m_pImp->defaults.find(RyStrUpper(pszKey));
    if (it != m_pImp->defaults.end())
        for (RyADInstruction* pIns : it->second) out.AddToTail(pIns);
}

// The synonym must already be in upper case, as the keys are; no conversion is done here. C gives
// Call, Case and Cast with the built-in synonyms.
void RyADStateTable::GetSynonymInstructions(const char* pszUpperSynonym, JnContainer<RyADInstruction>& out) const
{
    auto it = m_pImp->synonyms.find(pszUpperSynonym ? pszUpperSynonym : "");
    if (it != m_pImp->synonyms.end())
        for (RyADInstruction* pIns : it->second) out.AddToTail(pIns);
}

// Gives an id without a rows-of entry back unchanged: 3 becomes 2, while 2 and the negative
// sequence ids stay as they are. It reads only the constant table, so it works before fLoad.
InstructionId RyADStateTable::FoldInstructionId(InstructionId id)
{
    // The rows-of column of the vocabulary, by id.
    static const std::map<InstructionId, InstructionId> folds = [] {
        std::map<InstructionId, InstructionId> map;
        for (const RyADVocabularyRow& row : kInstructions)
            if (row.iRowsOf) map[row.iId] = row.iRowsOf;
        return map;
    }();
    const auto it = folds.find(id);
    return it == folds.end() ? id : it->second;
}

// Looks up the word's cell, then deals in turn with entering the named instruction, returning from
// finished sequences and entering a sequence. For example, from instruction 1 in state 2, a cell
// of -2 pushes {1, 2} and looks the same word up in sequence -2 from state 1. If that gives 3, the
// result is instruction -2 in state 3.
RyADWalkStep RyADStateTable::Step(int i, int s, int c, std::vector<RyADStateEntry>& stack, InstructionId iNamed) const
{
    RyADWalkStep step;
    // Entering a sequence does not change the report place, so a word that fails inside one is
    // reported against the state from which it was entered.
    step.iReportInstruction = i;
    step.iReportState = s;
    int e = iGetNextState(i, c, s);
    if (e == kStateEnterNamed) {
        stack.push_back({i, s});
        i = iNamed;
        // A sequence or named instruction starts in state 1, not 0.
        e = iGetNextState(i, c, 1);
    }
    // The word that ends a sequence is not used up by it; it is looked up again in the instruction
    // returned to. That one may be finished as well, hence the loop. With an empty stack
    // kStateReturn stays as the reached state.
    while (e == kStateReturn && !stack.empty()) {
        const RyADStateEntry back = stack.back();
        stack.pop_back();
        // Where the enclosing instruction goes on is read from its AD_RETURN_STATE row, in the
        // column of the state it was left in.
        step.iReturnState = iGetNextState(back.iInstruction, AD_RETURN_STATE, back.iState);
        // When several levels return on one word, the last one with a semantic function decides.
        if (int iSem = iGetNextState(back.iInstruction, AD_SEMANTIC_FUN, step.iReturnState))
            step.iParentSemantic = iSem;
        i = back.iInstruction;
        e = iGetNextState(i, c, step.iReturnState);
        step.iReportInstruction = i;
        step.iReportState = step.iReturnState;
        // A sequence entered below must be pushed with the state returned to, not the one the word
        // arrived in, or its own return would resume at the wrong place.
        s = step.iReturnState;
    }
    // Positive states and 0 fail the first test. Only a sequence id passes, and only one is
    // entered per word at this point.
    if (e < kStateAccept && e != kStateEnterNamed && e != kStateReturn && e != kStateHidden) {
        stack.push_back({i, s});
        i = e;
        e = iGetNextState(i, c, 1);
    }
    step.iInstruction = i;
    // Can be 0, meaning that no transition exists, or a negative kState code; the caller has to
    // tell these from a real state.
    step.iState = e;
    // Negative states have no column, so the semantic function is 0 for them, kStateAccept
    // included.
    step.iSemantic = iGetNextState(i, AD_SEMANTIC_FUN, e);
    return step;
}
