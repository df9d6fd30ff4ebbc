// The DTD document of the XML model files and its vocabulary tables. Every piece is
// formatted into one buffer and written at once, LF line ends only, Windows-1252 names
// turned into UTF-8 on the way out.
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmldialogs.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlnames.h"

#include "actiondiagram/table/jnadtable.h"
#include "panel/data/jntypestore.h"
#include "panel/win/jnpnldevice.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/xml.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"
#include "winbase/utils/stock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// The output channel: the file, the buffer each piece is formatted into, and what the
// continuation and tree walks keep while one document is written.
struct DtdChannel {
    // Not owned. fXMLWriteDTD points it at its local writer and clears it before that writer goes
    // out of scope, so it must not be kept beyond one document.
    RyReplacingWriter* pFile = nullptr;
    // Holds the UTF-8 form of the piece Put is writing. Put overwrites it at once, so a pointer
    // into it is good only until the next Put.
    RyString buffer;
    // While this is set, Put appends to the string and leaves pFile alone, even when a file is
    // open. XMLCaptureDTD sets it and puts the previous value back.
    std::string* pCapture = nullptr;
    // The aliases of the metamodel by their verb's source continuation group, sorted.
    std::unordered_map<const JnContinGroup*, std::vector<JnVerbAlias*>> bySourceGroup;
    // Says that bySourceGroup matches the present metamodel. The index holds bare pointers to
    // aliases and groups, so each document, capture and verb table clears this flag to have it
    // rebuilt.
    bool fIndexed = false;
    // The verbs whose continuations are being written at this moment, from the outermost down. A
    // verb already in the set is not expanded again, which ends the recursion where continuation
    // groups lead back to each other.
    std::unordered_set<const JnVerb*> verbPath;
    // The same guard for the element types: the types being expanded on the way from the device
    // root to the present row. The tree and property writers clear it before they start on a
    // device root.
    std::unordered_set<const JnTypeInfo*> typePath;
};

// One channel serves the whole process, made at the first call. The writers reach it from here
// instead of passing it along, so two documents cannot be written at the same time.
DtdChannel& Channel()
{
    static DtdChannel channel;
    return channel;
}

// The single way out for the document text. The names of the metamodel come in as Windows-1252 and
// are turned into UTF-8 here, so callers must not convert them beforehand or they would be encoded
// twice.
void Put(const std::string& strText)
{
    DtdChannel& c = Channel();
    c.buffer = RyCp1252ToUtf8(strText).c_str();
    // The length is taken after the conversion because it can grow: an e with an acute accent is
    // one byte in Windows-1252 and two in UTF-8, the euro sign three. A NUL inside the text would
    // end the piece there.
    const int n = static_cast<int>(std::strlen(c.buffer.c_str()));
    // A capture takes precedence over the file. With neither one set the piece is dropped, so a
    // table writer can be called without a channel and simply yields nothing.
    if (c.pCapture)
        c.pCapture->append(c.buffer.c_str(), n);
    else if (c.pFile && n > 0)
        c.pFile->fWrite(c.buffer.c_str(), static_cast<size_t>(n));
}

// The text passes through XMLDTDCommentText first, because object names and default values from
// the metamodel may hold hyphens that would end the comment early or make the DTD malformed.
void Comment(const std::string& strText) { Put("<!--" + XMLDTDCommentText(strText) + "-->\n"); }
void Blank() { Put("\n"); }
// pszModel is written as it stands, so it must be a complete content model, either a parenthesised
// group or EMPTY.
void Element(const char* pszName, const char* pszModel)
{
    Put(std::string("<!ELEMENT ") + pszName + " " + pszModel + ">\n");
}

// One row of an attribute list: the attribute's name and its default declaration, which is kReq or
// kImp throughout the document part.
struct AttDef {
    const char* pszName;
    const char* pszDefault;
};

// Declares each attribute as CDATA, so a parser checks presence but not content. Rules such as
// "Yes or No" or "1 to 4" therefore exist only in the comments written around the list. Enumerated
// attributes go through WriteDTDEnumAttribute instead.
void AttList(const char* pszElement, std::initializer_list<AttDef> defs)
{
    Put(std::string("<!ATTLIST ") + pszElement + " \n");
    for (const AttDef& d : defs) Put(XmlFormat("%s %s %s\n", d.pszName, "CDATA", d.pszDefault));
    Put(">\n");
}

constexpr const char* kReq = "#REQUIRED";
constexpr const char* kImp = "#IMPLIED";

// Null gives an empty string, which lets the rows print a missing verb or type as an empty value
// without a test at each place.
std::string Name(const JnBasicObject* p) { return p ? std::string(p->pszGetName()) : std::string(); }
const char* YesNo(int f) { return f ? "Yes" : "No"; }

// The indent of a nested row: one blank a level up to three, two deeper.
std::string Indent(int iDepth) { return std::string(iDepth >= 1 && iDepth <= 3 ? iDepth : 2, ' '); }

// The types that are kept out of the type lists. Triple depends on the caller: it is no valid type
// for an object, but a triple's target may itself be a triple.
bool fExcluded(JnObjType* pType, bool fWithTriple)
{
    return pType == pk_TYPE_HTML || pType == pk_TYPE_WML || pType == pk_TYPE_XML || pType == pk_TYPE_ZEncrypted ||
           (!fWithTriple && pType == pk_TYPE_Triple);
}

// The metamodel's object types the tables list, sorted as the type lists are.
std::vector<JnObjType*> SortedTypes(bool fWithTriple)
{
    // The types are gathered in a JnContainer because SortContainer with AlphaSortType works on
    // one, then copied to a vector for the callers. The pointers still belong to the metamodel.
    // Without a metamodel the result is empty and the tables show their headings alone.
    JnContainer<JnObjType> types;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* p = pMeta->Types(); p; p = p->Next())
            if (!fExcluded(p, fWithTriple)) types.AddToTail(p);
    SortContainer(types, reinterpret_cast<JnCompareFn>(AlphaSortType));
    std::vector<JnObjType*> out;
    for (JnObjType* p : types) out.push_back(p);
    return out;
}

void SortAliases(std::vector<JnVerbAlias*>& aliases)
{
    // A stable sort, so aliases that AlphaSortAlias finds equal keep the order in which they were
    // collected and the document comes out the same from run to run.
    std::stable_sort(aliases.begin(), aliases.end(),
                     [](JnVerbAlias* a, JnVerbAlias* b) { return AlphaSortAlias(a, b) < 0; });
}

void IndexContinuations()
{
    // One pass over the aliases sorts them into groups, so that WriteDTDContinuationVerbs finds
    // the continuations of a verb with one lookup instead of going through all aliases again at
    // each level.
    DtdChannel& c = Channel();
    if (c.fIndexed) return;
    // Set before the metamodel is looked for. If there is none, the empty index stands until a
    // caller clears the flag.
    c.fIndexed = true;
    c.bySourceGroup.clear();
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return;
    pMeta->Alias().ForEach([&](JnVerbAlias* pAlias) {
        // Aliases without a verb are left out here, which is why WriteDTDContinuationVerbs can use
        // the verb of an indexed alias without testing it.
        JnVerb* pVerb = pAlias->pkGetVerb();
        if (pVerb && pVerb->SrcContGroup()) c.bySourceGroup[pVerb->SrcContGroup()].push_back(pAlias);
    });
    for (auto& [pGroup, aliases] : c.bySourceGroup) SortAliases(aliases);
}

// Each column is both padded and cut to its width. The first has six characters, just enough for
// the deepest indent of three blanks and a three-digit verb number.
constexpr const char* kVerbRow = "%-6.6s    %-30.30s    %-30.30s";

// The mode bit of a device: 2 Windows, 4 terminal.
int ModeBit(bool fWindows) { return fWindows ? 2 : 4; }

// The modes in which a property applies, as a set of bits to be tested against ModeBit: 6 holds
// both 2 and 4. A definition whose property type is not resolved counts as 1, which holds neither
// of the two.
int ModeSet(const JnPropDef* pDef)
{
    const JnPropTypeInfo* pType = pDef ? pDef->pkGetPropertyTypeDef() : nullptr;
    return pType ? pType->iGetMode() : 1;
}

// Null comes back both for a null argument and for a type that is no control type, so the callers
// treat the two alike, as a missing type.
JnCtrlTypeInfo* CtrlType(JnTypeInfo* p) { return dynamic_cast<JnCtrlTypeInfo*>(p); }

// Whether the type exists in the device's mode: an Exist definition whose mode set holds it.
bool fExists(JnCtrlTypeInfo* pType, int iMode)
{
    JnPropDef* pExist = pType ? pType->pkGetPropertyDef(kPropPresent) : nullptr;
    // A mode set of 1 fails this test for both devices. WriteDTDElementProperties reads 1
    // differently, as a property that is listed for either mode.
    return pExist && (ModeSet(pExist) & iMode) != 0;
}

bool fHasObjectDetails(JnCtrlTypeInfo* pType)
{
    return pType && (pType->pkGetPropertyDef(kPropVariable) || pType->pkGetPropertyDef(kPropObject) ||
                     pType->pkGetPropertyDef(kPropValue));
}

// Looks for the word anywhere in the name, with its case. The tree and property writers use the
// answer to stop descending below such types.
bool fDefaults(const JnTypeInfo* pType) { return pType && std::strstr(pType->pszGetName(), "Defaults") != nullptr; }

// The element types listed by property 44's default for the mode; none when the property
// is not there for the mode.
std::vector<int> ListedTypes(JnCtrlTypeInfo* pType, int iMode)
{
    std::vector<int> ids;
    JnPropDef* pDef = pType ? pType->pkGetPropertyDef(kPropChildTypes) : nullptr;
    if (!pDef || (ModeSet(pDef) & iMode) == 0) return ids;
    // The default is asked for by mode, so one type may list different children for Windows and
    // for the terminal.
    const char* pszValue = pDef->pszGetDefaultValue(iMode);
    if (!pszValue) return ids;
    // Reads the numbers out of free text. "3, 12;7" gives 3, then skips the comma and blank, gives
    // 12, steps over the semicolon as a character that starts no number, and gives 7. Duplicates
    // are kept.
    for (const char* p = pszValue; *p;) {
        char* pEnd = nullptr;
        const long l = std::strtol(p, &pEnd, 10);
        // No number starts here. Moving on by one character is what keeps the loop from standing
        // still on a stray character.
        if (pEnd == p) {
            ++p;
            continue;
        }
        ids.push_back(static_cast<int>(l));
        p = pEnd;
        while (*p == ',' || *p == ' ') ++p;
    }
    return ids;
}

// What identifies a device to JnPnlDevice, and the caption over its table. iKind is 0 for reports,
// 1 for panels and 2 for pages; fWindows picks the mode bit as well as the device.
struct Device {
    int iKind;
    bool fWindows;
    const char* pszCaption;
};

constexpr Device kReportWin{
    0, true, "Report - RptModeSys triple target 'Win', the default if no PnlModeSys present or inferred"};
constexpr Device kReportDds{0, false, "Report - RptModeSys triple target 'DDS', the AS/400 mode"};
constexpr Device kPanelWin{1, true,
                           "Panel - PnlModeSys triple target 'Win', the default if no PnlModeSys present or inferred"};
constexpr Device kPanelDds{1, false, "Panel - PnlModeSys triple target 'DDS', the AS/400 NPT mode"};
constexpr Device kPage{2, true, "Page"};

// The device's control store and its root type, or a comment row saying what is missing.
JnCtrlTypeInfo* pkDeviceRoot(const Device& d, JnTypeStore*& pStore, JnTypeStore*& pProperties)
{
    // Both results are cleared first, so the caller never sees the stores of the previous device
    // when this one cannot be loaded.
    pStore = nullptr;
    pProperties = nullptr;
    JnPnlDevice* pDevice = JnPnlDevice::pkGetPanelDevice(d.iKind, d.fWindows);
    if (pDevice) {
        pStore = pDevice->pkGetTypeStore(TS_CONTROL);
        pProperties = pDevice->pkGetTypeStore(TS_PROPERTY);
    }
    // The control store is required, the property store is not: a null pProperties is left for the
    // caller to report. When the root is null the reason has already been written to the document,
    // so the caller just goes on to the next device.
    if (!pStore) {
        Comment("The element types of this device could not be loaded");
        return nullptr;
    }
    JnCtrlTypeInfo* pRoot = CtrlType(pStore->pkGetTypeInfo(2));
    if (!pRoot) Comment("This device has no element type 2 (Device Design)");
    return pRoot;
}

// Goes into the document as a row at the depth the type itself would have had, so a gap in the
// type store shows up in its place and the walk continues with the next type.
void MissingType(int iDepth, int iId) { Comment(Indent(iDepth) + XmlFormat("Element type %d does not exist", iId)); }

// Writes the rows of a type listed below T; recursion through the callback.
template <class F> void Recurse(JnCtrlTypeInfo* pType, F fn)
{
    DtdChannel& c = Channel();
    // A type that is already being expanded further up is skipped, so its row stands but nothing
    // is written below it. The erase afterwards makes this a check on the present path alone: the
    // same type is expanded again under another parent.
    if (!c.typePath.insert(pType).second) return;
    fn();
    c.typePath.erase(pType);
}

std::string FontText(const LOGFONTA& font)
{
    // Builds face, slant and effects separated by slashes. An underlined italic Arial gives
    // "Arial/Italic/Underline"; weight and size are not part of the text.
    std::string s = font.lfFaceName;
    s += font.lfItalic ? "/Italic" : "/Regular";
    if (font.lfUnderline) s += "/Underline";
    if (font.lfStrikeOut) s += "/Strikeout";
    return s;
}

std::string Backspaces(std::string s)
{
    // Topic style texts carry a backspace character where a blank is meant. This turns it back for
    // display.
    std::replace(s.begin(), s.end(), '\b', ' ');
    return s;
}

std::string BrushName(int iBrush)
{
    // An index outside the eight brushes, or a brush without a name, gives an empty text, so the
    // row is still written.
    return iBrush >= 0 && iBrush < 8 && BRUSHES[iBrush].pszName ? BRUSHES[iBrush].pszName : "";
}

std::string ShapeName(int iShape)
{
    // The position in this array is the shape number of a diagram element, 0 to 2. The order must
    // therefore stay as it is.
    constexpr int kShapes[] = {kTxtDiagramShapeRectangle, kTxtDiagramShapeRoundedRectangle, kTxtDiagramShapeEllipse};
    return iShape >= 0 && iShape < 3 ? RyResText(kShapes[iShape]) : "";
}

std::string ArrowName(int iArrow)
{
    switch (iArrow) {
    case ARROW_NONE: return "None";
    case ARROW_HEAD: return "Solid";
    case ARROW_CROWSFEET: return "Crows feet";
    default: return "";
    }
}

} // namespace

// One attribute of an enumerated type: on one line when the enumeration takes at most 255
// characters, else the name, the enumeration and the default on three lines.
void WriteDTDEnumAttribute(const char* pszName, const RyString& strEnum, const char* pszDefault)
{
    // The line breaks make no difference to the meaning, as a DTD takes them as white space
    // between the name, the type and the default. The short form for 255 characters or fewer keeps
    // small enumerations readable.
    const std::string s = strEnum.c_str();
    if (s.size() <= 255)
        Put(XmlFormat("%s %s %s\n", pszName, s.c_str(), pszDefault));
    else
        Put(std::string(pszName) + "\n" + s + "\n" + pszDefault + "\n");
}
std::string XMLDTDCommentText(const std::string& strText)
{
    // XML forbids two hyphens in a row within a comment, and a hyphen right before the closing
    // sign. A blank is put between neighbours and after a final one: "a--b" becomes "a- -b", and
    // "--" becomes "- - ".
    std::string s;
    s.reserve(strText.size() + 2);
    for (char ch : strText) {
        // The test looks at the output, not the input, so a run of hyphens is split at each step:
        // after the inserted blank and the second hyphen, the third again finds a hyphen at the
        // end.
        if (ch == '-' && !s.empty() && s.back() == '-') s += ' ';
        s += ch;
    }
    if (!s.empty() && s.back() == '-') s += ' ';
    return s;
}

// Runs fn and returns what it wrote, as UTF-8, without touching a file. This lets a single table
// be produced on its own, by the same code that writes it into the document.
std::string XMLCaptureDTD(const std::function<void()>& fn)
{
    DtdChannel& c = Channel();
    std::string strOut;
    // Kept and put back afterwards, so a capture inside another one returns to the outer string.
    std::string* pPrevious = c.pCapture;
    c.pCapture = &strOut;
    // The index and the verb path start afresh, since the metamodel may have changed since the
    // last run and its pointers would be stale.
    c.fIndexed = false;
    c.verbPath.clear();
    fn();
    c.pCapture = pPrevious;
    return strOut;
}

// ---- the tables ----

void WriteDTDTypesTable(bool fWithTriple)
{
    Comment("Types Table");
    Blank();
    for (JnObjType* pType : SortedTypes(fWithTriple)) {
        // The name is padded to 20 characters before the search below, so a shorter name has a
        // blank to be found even when it is a single word.
        std::string s = XmlFormat("%-20.20s", Name(pType).c_str());
        const size_t i = s.find(' ');
        // Puts the second word into capitals: "Action diagram" becomes "Action Diagram". In a
        // single word the blank found is padding and is followed by no small letter, so nothing
        // changes. Later words are left as they are.
        if (i != std::string::npos && i + 1 < s.size() && s[i + 1] >= 'a' && s[i + 1] <= 'z') s[i + 1] -= 'a' - 'A';
        Comment(XmlFormat("%-30.30s", s.c_str()));
    }
}

// Builds the enumeration for an attribute declaration, such as "( 12 | 15 | 20 )" for ids or the
// same with verb names. Both forms go through the verbs in metamodel order, so the VerbID and Verb
// lists correspond position by position.
RyString BuildDTDVerbEnumeration(bool fIds)
{
    std::string s = "( ";
    bool fFirst = true;
    if (JnMetaData* pMeta = JnAppMetaData())
        pMeta->Verbs().ForEach([&](JnVerb* pVerb) {
            if (!fFirst) s += " | ";
            fFirst = false;
            s += fIds ? std::to_string(pVerb->iGetId()) : Name(pVerb);
        });
    s += " )";
    return RyString(s.c_str());
}

void WriteDTDVerbTable()
{
    DtdChannel& c = Channel();
    // The index is built again for the table even if one exists, because this function can be
    // called by itself, after the metamodel has changed.
    c.fIndexed = false;
    c.verbPath.clear();
    IndexContinuations();
    Comment("Verb Table");
    Blank();
    Comment(XmlFormat(kVerbRow, "ID", "Abbreviation", "Name"));
    Blank();
    // The Triple type is left out here, so aliases with a triple as their source do not start a
    // row of their own. Continuations appear indented below the verb they follow.
    for (JnObjType* pType : SortedTypes(false)) {
        std::vector<JnVerbAlias*> aliases;
        for (JnVerbAlias* p : pType->SourceVerbs()) aliases.push_back(p);
        SortAliases(aliases);
        for (JnVerbAlias* pAlias : aliases) {
            JnVerb* pVerb = pAlias->pkGetVerb();
            if (!pVerb) continue;
            // The precision of three fills the number with zeros, so verb 7 is shown as 007 and
            // the numbers line up in the column.
            Comment(XmlFormat(kVerbRow, XmlFormat("%3.3ld", static_cast<long>(pVerb->iGetId())).c_str(),
                              pAlias->SandWichName(), Name(pVerb).c_str()));
            WriteDTDContinuationVerbs(pVerb, 1);
        }
    }
}

void WriteDTDContinuationVerbs(JnVerb* pVerb, int iDepth)
{
    // A verb's ParentContGroup names the group of its possible continuations; a verb without one
    // ends the branch. The aliases found are those whose own verb has that group as its
    // SrcContGroup.
    if (!pVerb || !pVerb->ParentContGroup()) return;
    DtdChannel& c = Channel();
    IndexContinuations();
    // If verb A continues with B and B with A again, the rows are A, B and A, and here the second
    // A is found on the path and goes no further. The path, not iDepth, is what bounds the
    // recursion.
    if (!c.verbPath.insert(pVerb).second) return;
    auto it = c.bySourceGroup.find(pVerb->ParentContGroup());
    if (it != c.bySourceGroup.end())
        for (JnVerbAlias* pAlias : it->second) {
            JnVerb* pNext = pAlias->pkGetVerb();
            const std::string strId = Indent(iDepth) + XmlFormat("%3.3ld", static_cast<long>(pNext->iGetId()));
            Comment(XmlFormat(kVerbRow, strId.c_str(), pAlias->SandWichName(), Name(pNext).c_str()));
            // The depth goes 1, 2, 3, 4 and then starts again at 1, which gives indents of 1, 2,
            // 3, 2 and 1 blanks. It affects the layout alone.
            WriteDTDContinuationVerbs(pNext, iDepth > 3 ? 1 : iDepth + 1);
        }
    // Taken off the path once its continuations are written, so that the verb is expanded in full
    // again where it follows a different verb.
    c.verbPath.erase(pVerb);
}

// Writes three tables from the action diagram table: the instructions, the values each parameter
// type permits, and the operators. When there is no table the headings are still written, so the
// document keeps its shape.
void WriteDTDActionDiagramTables()
{
    constexpr const char* kInstruction = "%-30.30s    %-90.90s    %-20.20s";
    constexpr const char* kParameter = "%-20.20s    %-80.80s";
    Blank();
    Comment(XmlFormat(kInstruction, "Instruction", "Format", "Child Blocks"));
    Blank();
    const JnADTable* pTable = myTABLE;
    // Selects the instruction rows by block type: 2002 to 2019 without 2016. The rows come in the
    // order of the table's operation list.
    if (pTable)
        for (JnADTabOperation* p = pTable->pkGetFirstOperation(); p; p = p->pNext)
            if (p->eBlockType >= 2002 && p->eBlockType <= 2019 && p->eBlockType != 2016)
                Comment(XmlFormat(kInstruction, p->strDisplay.c_str(), p->strKeyword.c_str(), YesNo(p->fHasBody)));
    Blank();
    Comment(XmlFormat(kParameter, "Parameter Type", "Permitted Values"));
    Blank();
    if (pTable) {
        // The operations by parent, in table order, so that each list is one probe.
        std::unordered_map<const JnADTabOperation*, std::vector<const JnADTabOperation*>> children;
        std::unordered_map<int, const JnADTabOperation*> firstById;
        for (JnADTabOperation* p = pTable->pkGetFirstOperation(); p; p = p->pNext) {
            // Operations without a parent are the top level and appear in no list of values.
            if (p->pParent) children[p->pParent].push_back(p);
            // emplace keeps the entry already there, so when an id occurs more than once the first
            // operation in table order is used.
            firstById.emplace(p->iId, p);
        }
        // The ids of the operations whose children are the permitted values. Their order here is
        // the order of the rows. An id the table lacks, or one without children, leaves its row
        // out.
        for (int iId : {2415, 2400, 2410, 2010, 2020, 2015, 2005, 2405, 2002, 2595}) {
            auto it = firstById.find(iId);
            if (it == firstById.end()) continue;
            std::string strValues;
            for (const JnADTabOperation* pChild : children[it->second]) {
                if (!strValues.empty()) strValues += ",";
                strValues += pChild->strDisplay.c_str();
            }
            if (strValues.empty()) continue;
            RyString strFormat = it->second->strKeyword;
            // The longer pattern has to go first. "Fields..." becomes "Field"; with the order
            // turned round the dots would go first and the plural s would remain. strFormat is a
            // copy, so the table keeps its keyword.
            strFormat.ReplaceString("s...", "");
            strFormat.ReplaceString("...", "");
            Comment(XmlFormat(kParameter, strFormat.c_str(), strValues.c_str()));
        }
    }
    Blank();
    Comment(XmlFormat(kParameter, "Operator", "Permitted Values of Operator"));
    Blank();
    if (pTable)
        for (JnADTabToken* pToken : pTable->rkGetTokens()) {
            std::string strValues;
            for (const RyString& s : pToken->rkGetValues()) {
                if (!strValues.empty()) strValues += ",";
                strValues += s.c_str();
            }
            if (!strValues.empty()) Comment(XmlFormat(kParameter, pToken->pszGetName(), strValues.c_str()));
        }
}

// Writes one indented tree for each of the five devices. The root's own row is written here and
// its descendants by WriteDTDElementTypeTree, which expects the root to be on the type path
// already.
void WriteDTDElementTypeTrees()
{
    for (const Device& d : {kReportWin, kReportDds, kPanelWin, kPanelDds, kPage}) {
        Comment(d.pszCaption);
        Blank();
        Comment(XmlFormat("%-20.20s    %-20.20s", "ElementType", "ElementName"));
        Blank();
        JnTypeStore *pStore, *pProperties;
        JnCtrlTypeInfo* pRoot = pkDeviceRoot(d, pStore, pProperties);
        if (pRoot) {
            std::string s =
                XmlFormat("%-20.20s    %-20.20s", PanelElementTypeName(pRoot->iGetId()), pRoot->pszGetName());
            if (fHasObjectDetails(pRoot)) s += "Object details should be included";
            Comment(s);
            // Empties the path so that nothing left from an earlier walk can suppress a type of
            // this device. Recurse then puts the root on it before the first level is written.
            Channel().typePath.clear();
            Recurse(pRoot, [&] { WriteDTDElementTypeTree(pStore, pRoot, d.fWindows, 1, false); });
        }
        Blank();
    }
}

// Writes the rows below one type and calls itself for the next level. Children come from two
// sources, the type's own child entries and the ids in its child types property; a type in both
// gets a row from each. fStop keeps this level's rows but ends the descent.
void WriteDTDElementTypeTree(JnTypeStore* pStore, JnTypeInfo* pTypeInfo, bool fWindows, int iDepth, bool fStop)
{
    JnCtrlTypeInfo* pType = CtrlType(pTypeInfo);
    if (!pStore || !pType) return;
    const int iMode = ModeBit(fWindows);
    for (const std::unique_ptr<JnCtrlTypeInfo>& pEntry : pType->rkGetChildTypes()) {
        // The entry in the child list supplies the id and the name shown; the type's definition,
        // with its properties and its own children, is looked up in the store by that id.
        JnCtrlTypeInfo* pChild = CtrlType(pStore->pkGetTypeInfo(pEntry->iGetId()));
        if (!pChild) {
            MissingType(iDepth, pEntry->iGetId());
            continue;
        }
        // Types that exist in the other mode alone are passed over together with everything below
        // them. So the Windows and DDS trees of one store can differ.
        if (!fExists(pChild, iMode)) continue;
        std::string s =
            XmlFormat("%-20.20s    %-20.20s", (Indent(iDepth) + PanelElementTypeName(pEntry->iGetId())).c_str(),
                      pEntry->pszGetName());
        if (!fStop && fHasObjectDetails(pChild)) s += "Object details should be included";
        if (!fStop && pEntry->iGetId() == 3)
            s += ".ElementType should include the region type, i.e. SingleInstanceRegion, SiteRegion or GridRegion";
        Comment(s);
        // A type that contains itself gets its row but no second level. A child whose name holds
        // "Defaults" is entered with fStop set, so its children are listed plainly, without notes
        // and without levels of their own.
        if (!fStop && pChild != pType)
            Recurse(pChild, [&] { WriteDTDElementTypeTree(pStore, pChild, fWindows, iDepth + 1, fDefaults(pChild)); });
    }
    // The listed ids have no entry of their own to take a name from, so these rows show the name
    // of the definition in the store.
    for (int iId : ListedTypes(pType, iMode)) {
        JnCtrlTypeInfo* pChild = CtrlType(pStore->pkGetTypeInfo(iId));
        if (!pChild) {
            MissingType(iDepth, iId);
            continue;
        }
        if (!fExists(pChild, iMode)) continue;
        Comment(XmlFormat("%-20.20s    %-20.20s", (Indent(iDepth) + PanelElementTypeName(iId)).c_str(),
                          pChild->pszGetName()));
        if (!fStop && pChild != pType)
            Recurse(pChild, [&] { WriteDTDElementTypeTree(pStore, pChild, fWindows, iDepth + 1, fDefaults(pChild)); });
    }
}

namespace {
// Eight columns, each padded and cut to its width, with four blanks between them: 290 characters
// and seven gaps make 318 before Comment adds its signs. A list of enumerated values longer than
// 140 characters is cut there.
constexpr const char* kPropertyRow =
    "%-20.20s    %-20.20s    %-15.15s    %-20.20s    %-45.45s    %-15.15s    %-15.15s    %-140.140s";

// The heading row of an element type. The property rows that follow leave these two columns empty
// instead, so a reader takes the type from the nearest row above.
void TypeRow(const std::string& strType, const char* pszName)
{
    Comment(XmlFormat(kPropertyRow, strType.c_str(), pszName, "", "", "", "", "", ""));
}
} // namespace

// The same walk as the element trees, for panels and reports alone; pages have a tree but no
// property table. Each type row is followed by its properties and then by its child types.
void WriteDTDElementPropertyTables()
{
    for (const Device& d : {kPanelWin, kPanelDds, kReportWin, kReportDds}) {
        Comment(d.pszCaption);
        Blank();
        Comment(XmlFormat(kPropertyRow, "ElementType", "ElementName", "PropertyTypeID", "PropertyType", "Value Type",
                          "State Sensitive", "Default Value", "Enumerated Values"));
        Blank();
        JnTypeStore *pStore, *pProperties;
        JnCtrlTypeInfo* pRoot = pkDeviceRoot(d, pStore, pProperties);
        if (pRoot) {
            // A missing property store is noted and the walk still runs, because the element types
            // come from the control store.
            if (!pProperties) Comment("The property types of this device could not be loaded");
            TypeRow(PanelElementTypeName(pRoot->iGetId()), pRoot->pszGetName());
            Channel().typePath.clear();
            Recurse(pRoot, [&] { WriteDTDElementProperties(pStore, pRoot, d.fWindows, 1, false); });
        }
        Blank();
    }
}

// Writes the properties of a type whose heading row the caller has written, then goes on to its
// children. With fStop set the properties are still written but the children, missing ones
// included, are passed over.
void WriteDTDElementProperties(JnTypeStore* pStore, JnTypeInfo* pTypeInfo, bool fWindows, int iDepth, bool fStop)
{
    JnCtrlTypeInfo* pType = CtrlType(pTypeInfo);
    if (!pStore || !pType) return;
    const int iMode = ModeBit(fWindows);
    for (const std::unique_ptr<JnPropDef>& pDef : pType->rkGetPropertyDefs()) {
        const int iId = pDef->iGetId();
        // Only a property whose type the device's property store resolved is listed.
        if (!pDef->pkGetPropertyTypeDef()) continue;
        const int iModes = ModeSet(pDef.get());
        // Keeps a property if its mode set holds the device's mode, if the set is exactly 1, or if
        // it is number 310, which is listed whatever its modes. A set of 4 is thus left out of the
        // Windows table.
        if (iId != 310 && iModes != 1 && (iModes & iMode) == 0) continue;
        const char* pszName = PanelPropertyName(iId);
        // A property with no usable name is left out, since an importer of the XML could not refer
        // to it by its PropertyType. The comparison ignores case.
        if (strcasecmp(pszName, "Unknown") == 0) continue;
        const char* pszValueType = pszGetValueTypeText(pDef->eGetType());
        // A value type that pszGetValueTypeText has no words for leaves the property out of the
        // table. Adding a case there makes such properties appear here.
        if (!pszValueType) continue;
        const JnPropTypeInfo* pPropType = pDef->pkGetPropertyTypeDef();
        const int fState = pPropType ? pPropType->iGetState() : 1;
        const char* pszDefault = pDef->pszGetDefaultValue(iMode);
        std::string strEnums;
        // Joins the texts of the enumeration with commas. Entries without a text are skipped
        // before the comma is added, so no empty places arise.
        if (pPropType)
            for (const JnEnumEntry& e : pPropType->rkGetEnumValues()) {
                if (!e.pszText) continue;
                if (!strEnums.empty()) strEnums += ",";
                strEnums += e.pszText;
            }
        Comment(XmlFormat(kPropertyRow, "", "", std::to_string(iId).c_str(), pszName, pszValueType, YesNo(fState),
                          pszDefault ? pszDefault : "", strEnums.c_str()));
    }
    for (const std::unique_ptr<JnCtrlTypeInfo>& pEntry : pType->rkGetChildTypes()) {
        JnCtrlTypeInfo* pChild = CtrlType(pStore->pkGetTypeInfo(pEntry->iGetId()));
        if (!pChild) {
            if (!fStop) MissingType(iDepth, pEntry->iGetId());
            continue;
        }
        if (!fExists(pChild, iMode) || fStop || pChild == pType) continue;
        // Taken from the type itself, not the child: children of a type named with "Defaults" show
        // their properties but are not followed further down.
        const bool fParentDefaults = fDefaults(pType);
        TypeRow(Indent(iDepth) + PanelElementTypeName(pChild->iGetId()), pChild->pszGetName());
        Recurse(pChild, [&] { WriteDTDElementProperties(pStore, pChild, fWindows, iDepth + 1, fParentDefaults); });
    }
    for (int iId : ListedTypes(pType, iMode)) {
        JnCtrlTypeInfo* pChild = CtrlType(pStore->pkGetTypeInfo(iId));
        if (!pChild) {
            if (!fStop) MissingType(iDepth, iId);
            continue;
        }
        if (!fExists(pChild, iMode) || fStop || pChild == pType) continue;
        TypeRow(Indent(iDepth) + PanelElementTypeName(pChild->iGetId()), pChild->pszGetName());
        Recurse(pChild, [&] { WriteDTDElementProperties(pStore, pChild, fWindows, iDepth + 1, fDefaults(pChild)); });
    }
}

// The wording for the Value Type column, by the number of the value type. Several numbers share a
// text because their values are written alike. Null stands for an unlisted number and makes the
// caller drop the property.
const char* pszGetValueTypeText(int eValueType)
{
    switch (eValueType) {
    case 0:
    case 1: return "Number";
    case 2: return "Character";
    case 3:
    case 4: return "Number, Number";
    case 5: return "Colour as R,G,B or system index(description)";
    case 6:
    case 25: return "Text";
    case 7: return "Logical font description";
    case 8: return "Brush";
    case 9: return "Name of another element";
    case 10: return "Link";
    case 11: return "Name of a model object";
    case 12: return "Enumeration";
    case 13: return "Rich Text";
    case 14: return "Model object number";
    case 15: return "Verb number";
    case 16: return "Level,Language,Variant numbers";
    case 17: return "List of element types";
    case 18:
    case 19: return "Scalar unit";
    case 20: return "Key code";
    case 21: return "Array as number, number...";
    case 22: return "NPT input control attributes";
    case 23: return "NPT display attributes";
    case 24: return "Binary data";
    default: return nullptr;
    }
}

// Writes a table of styles for each topic type of the metamodel. Without a metamodel nothing is
// written at all, not even a heading.
void WriteDTDTopicStyles()
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return;
    pMeta->TopicTypes().ForEach([](JnTopicType* pTopicType) {
        Blank();
        Comment("Topics styles for topic type " + Name(pTopicType));
        Blank();
        constexpr const char* kRow = "%-20.20s    %-20.20s    %-200.200s";
        Comment(XmlFormat(kRow, "Style key", "Name", "Properties"));
        Blank();
        for (JnBasicObject* pBasic : pTopicType->Styles()) {
            JnTopicStyle* pStyle = dynamic_cast<JnTopicStyle*>(pBasic);
            // The style list is typed as basic objects, so an entry of another class is passed
            // over.
            if (!pStyle) continue;
            char szFirst[JnBasicObject::kLineLen] = {}, szSecond[JnBasicObject::kLineLen] = {};
            // A style's simple name holds two parts parted by a vertical tab, which scanf takes as
            // white space. Real blanks would end a part early, hence the backspaces in their
            // place: "Head\b1\vH1" gives "Head\b1" and "H1". The limit of 255 leaves room for the
            // terminator.
            std::sscanf(pStyle->pszGetSimpleName(), "%255s\v%255s", szFirst, szSecond);
            const std::string strProperties =
                "Bullet=" + std::string(YesNo(pStyle->fGetBullet())) + ",Preamble=" + Backspaces(pStyle->szPreamble()) +
                ",Postscript=" + Backspaces(pStyle->szPostamble()) +
                ",1st line indent=" + std::to_string(pStyle->iGetFLIndent()) +
                ",Indent after bullet=" + std::to_string(pStyle->iGetBulletIndent()) +
                ",Paragraph spacing before=" + std::to_string(pStyle->iBefore()) +
                ",Paragraph spacing after=" + std::to_string(pStyle->iAfter()) + ",Font=" + FontText(pStyle->GetFont());
            // The columns are the reverse of the stored order: the second part of the name is the
            // style key, the first part the readable name. With the example above the row starts
            // with H1 and then "Head 1".
            Comment(XmlFormat(kRow, Backspaces(szSecond).c_str(), Backspaces(szFirst).c_str(), strProperties.c_str()));
        }
    });
}

void WriteDTDDiagramTypes()
{
    constexpr const char* kRow = "%-20.20s    %-20.20s";
    Blank();
    Comment(XmlFormat(kRow, "TypeID", "TypeName"));
    Blank();
    if (JnMetaData* pMeta = JnAppMetaData())
        pMeta->DiagramTypes().ForEach(
            [&](JnDiagramType* p) { Comment(XmlFormat(kRow, std::to_string(p->iGetId()).c_str(), Name(p).c_str())); });
}

// Tries the paper sizes numbered 1 to 150 and lists those for which fGetPaperSizeName has a name.
// Numbers without a name leave no row.
void WriteDTDFormsTypes()
{
    Blank();
    Comment(XmlFormat("%-20.20s", "FormsType"));
    Blank();
    for (int i = 1; i <= 150; ++i)
        if (std::string s; fGetPaperSizeName(i, s)) Comment(XmlFormat("%-20.20s", s.c_str()));
}

// Lists, for each diagram type, one row for the type itself, then its nodes, then its links. The
// elements are gathered once and gone through twice to get that order.
void WriteDTDDiagramElements()
{
    constexpr const char* kRow = "%-20.20s    %-20.20s    %-20.20s    %-200.200s";
    Blank();
    Comment(XmlFormat(kRow, "Element", "TypeID", "TypeName", "Properties"));
    Blank();
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return;
    pMeta->DiagramTypes().ForEach([&](JnDiagramType* pType) {
        Comment(XmlFormat(kRow, "Diagram", std::to_string(pType->iGetId()).c_str(), Name(pType).c_str(), ""));
        std::vector<JnDiagramElem*> elems;
        for (JnBasicObject* p : pType->Elems())
            if (JnDiagramElem* pElem = dynamic_cast<JnDiagramElem*>(p)) elems.push_back(pElem);
        for (JnDiagramElem* p : elems) {
            if (p->IsLink()) continue;
            JnVerb* pVerb = p->GetVerb();
            // The layer is stored from zero and shown from one, to match the Number attribute of a
            // Layer: a stored 0 reads "Default layer=1". A node with a verb is a sub node, and the
            // verb is the one that ties it to its parent.
            const std::string s =
                "Object type=" + Name(p->pkGetType()) + ",Default layer=" + std::to_string(p->bGetLayer() + 1) +
                ",Parent verb=" + Name(pVerb) + ",Sub node=" + YesNo(pVerb != nullptr) +
                ",Show full name=" + YesNo(p->fShowFullName()) + ",Brush=" + BrushName(p->GetBrush()) +
                ",Shape=" + ShapeName(p->GetShape()) + ",Font=" + FontText(p->GetFont());
            Comment(XmlFormat(kRow, " Node", std::to_string(p->iGetId()).c_str(), Name(p).c_str(), s.c_str()));
        }
        for (JnDiagramElem* p : elems) {
            if (p->IsNode()) continue;
            // For a link the verb is that of the triple it draws. The direction tells at which end
            // of the triple the link starts, and Name gives an empty text if there is no verb.
            const std::string s = "Triple verb=" + Name(p->GetVerb()) +
                                  ",Default layer=" + std::to_string(p->bGetLayer() + 1) +
                                  ",Rectilinear=" + YesNo(p->IsRect()) + ",Key=" + YesNo(p->fIsKey()) +
                                  ",Bold=" + YesNo(p->IsBold()) + ",Arrows=" + ArrowName(p->Arrow()) +
                                  ",Direction=" + (p->ChildToParent() ? "Child to parent" : "Parent to child") +
                                  ",Font=" + FontText(p->GetFont());
            Comment(XmlFormat(kRow, " Link", std::to_string(p->iGetId()).c_str(), Name(p).c_str(), s.c_str()));
        }
    });
}

// ---- the document ----

namespace {
// Writes the texts as separate comments, one to a line, and ends the group with a blank line.
// Texts that belong together are passed in one call for that reason.
void CommentsThenBlank(std::initializer_list<const char*> texts)
{
    for (const char* psz : texts) Comment(psz);
    Blank();
}

// Must come first: it opens the document type declaration and its bracket, which WriteDiagramPart
// closes at the very end. What the other parts write is valid only between the two.
void WriteModelPart()
{
    // The declaration names no encoding, and XML then assumes UTF-8, which is what Put writes.
    // Changing the conversion there would need an encoding stated here.
    Put("<?xml version=\"1.0\" standalone=\"yes\" ?>\n<!DOCTYPE Model [\n");
    // The children are optional but their order is fixed. Because none is required, the empty
    // Model element that ends the document is valid against this DTD.
    Element("Model", "( Product?, Comments?, Libraries?, Objects? )");
    Blank();
    CommentsThenBlank({"A Model consists of .."});
    CommentsThenBlank({"1. An optional preamble detailing the product which produced the XML,",
                       "comments about the model, (e.g. its name), and any Tarn library models referenced that may be "
                       "a prerequisite to successful import"});
    CommentsThenBlank({"2. Optional details about the objects in the model"});
    CommentsThenBlank(
        {"Tarn exports only realised objects, not objects whose existence and properties could be inferred by Tarn",
         "Tarn exports and imports library objects (their names are prefixed by 'library name/') for reference "
         "purposes, to be certain not to infringe any licensing requirements",
         "Library object triples are only exported or imported if referenced by other objects in the XML. Library "
         "object large properties are never exported/imported",
         "Tarn only expects to export or import those triple and large property parts that cannot otherwise be "
         "inferred, i.e. only those locally stated properties for an object"});
    Element("Product", "EMPTY");
    AttList("Product", {{"Product", kImp}, {"Version", kImp}, {"Release", kImp}, {"Level", kImp}, {"Build", kImp}});
    Blank();
    Element("Comments", "EMPTY");
    AttList("Comments", {{"Text", kImp}});
    Blank();
    Element("Libraries", "( Library )*");
    Element("Library", "EMPTY");
    AttList("Library", {{"Name", kReq}, {"GroupModelID", kImp}});
    Blank();
    Comment("The library Name should be as seen within a Tarn model and should prefix the names of objects from that "
            "library");
    Blank();
    Blank();
}

// Declares the objects and how they are identified. The groups ScopeName, ScopeType, ScopeID and
// NamedByName, NamedByType, NamedByID are optional to the parser; when they are needed is told in
// the comments alone.
void WriteObjectPart()
{
    Element("Objects", "( Object )*");
    Blank();
    // Triples and large properties may come in either order, or be absent. The two alternatives
    // begin with different elements, so the model stays deterministic, as XML demands.
    Element("Object", "( ( Triples, LargeProperties? ) | ( LargeProperties, Triples? ) )?");
    Blank();
    AttList("Object", {{"Name", kReq},
                       {"Type", kReq},
                       {"ID", kImp},
                       {"ScopeName", kImp},
                       {"ScopeType", kImp},
                       {"ScopeID", kImp},
                       {"NamedByName", kImp},
                       {"NamedByType", kImp},
                       {"NamedByID", kImp}});
    Blank();
    CommentsThenBlank({"The Name should be the full name as seen within a Tarn model, i.e. if it is from a libary it "
                       "should start <library name>/,",
                       "scoping object names separated by . and finally the simple name of this object",
                       "- up to 32 characters, excluding characters invalid in Tarn .<>/, with no leading or trailing "
                       "spaces and imbedded multiple spaces"});
    CommentsThenBlank({"The Type, ScopeType and NamedByType entry should be a valid Tarn non-triple object type:"});
    // Without Triple, since these attributes name objects. The list for TargetType further on
    // includes it.
    WriteDTDTypesTable(false);
    Blank();
    CommentsThenBlank({"The ID is only used as a means of resolving ambiguities upon import"});
    CommentsThenBlank({"If the object is scoped, then details of the scoping object's ScopeName and ScopeType are "
                       "required and follow the rules for Name and Type"});
    CommentsThenBlank(
        {"If the object is named by another, then details of the naming object's NamedByName and NamedByType are "
         "required and follow the rules for Name and Type",
         "Tarn objects that are named by other objects are Attribute type objects and Qualifier objects scoped by "
         "another Qualifier object",
         "A Tarn Attribute object is scoped by a Field type object and references a Qualifier type object for its "
         "name, which should appear as <qualifier object name> | <scoping field object name>",
         "A Tarn scoped Qualifier object is scoped by a Qualifier type object and references another Qualifier type "
         "object for its name, which should appear as <scoping qualifier object name>.<naming qualifier object "
         "name>"});
}

void WriteTriplePart()
{
    Element("Triples", "( Triple )*");
    Blank();
    // Triple and Triples contain each other, which is how continuations nest to any depth.
    Element("Triple", "( Triples )*");
    Blank();
    CommentsThenBlank(
        {"Objects may have triples, which are properties with the object as the subject/source",
         "Triples may have triples, termed continuations within Tarn, which are properties with a triple as the source",
         "Although triple continuations can recurse to an arbitrary depth, Tarn triples seldom go beyond a depth of "
         "4"});
    // This list is written by hand because AttList knows CDATA alone, while VerbID and Verb are
    // enumerations of the verbs in the present metamodel. A DTD therefore fits the group models it
    // was written from.
    Put("<!ATTLIST Triple \n");
    Put("Name CDATA #REQUIRED\n");
    Put("ID CDATA #IMPLIED\n");
    WriteDTDEnumAttribute("VerbID", BuildDTDVerbEnumeration(true), kImp);
    WriteDTDEnumAttribute("Verb", BuildDTDVerbEnumeration(false), kReq);
    Put("TargetName CDATA #REQUIRED\n");
    Put("TargetType CDATA #REQUIRED\n");
    Put("TargetID CDATA #IMPLIED\n");
    Put(">\n");
    Blank();
    CommentsThenBlank({"The triple Name comprises:",
                       "The source object or triple name, /, Source object type abbreviation, Verb alias, Target "
                       "object type abbreviation, /, Target object or triple name, e.g. A.B/FNC language SYS/WinC"});
    WriteDTDVerbTable();
    Blank();
    CommentsThenBlank({"The ID is only used as a means of resolving ambiguities upon import"});
    CommentsThenBlank({"The Verb is only required if the VerbID is not supplied or does no match a Tarn verb"});
    CommentsThenBlank({"The target of a triple can be an object or a triple. If it is an object, its TargetName should "
                       "be as in the Object element Name. If it is a triple, its TargetName should be as in the Triple "
                       "element Name"});
    CommentsThenBlank({"The TargetType entry should be a valid Tarn object type:"});
    // With Triple this time, because the target of a triple may be another triple.
    WriteDTDTypesTable(true);
    Blank();
}

// Declares the large properties. The designs, topics and diagrams have child elements declared by
// the later parts; the remaining kinds are carried by the attributes of LargeProperty.
void WriteLargePropertyPart()
{
    Element("LargeProperties", "( LargeProperty )*");
    Blank();
    Element("LargeProperty", "( DeviceDesign | Topic | Diagram )*");
    Blank();
    CommentsThenBlank(
        {"Objects may have large properties, which are properties that are not suitable to be stored in triple form."});
    AttList("LargeProperty", {{"Type", kReq}, {"Text", kImp}, {"Base64Text", kImp}, {"BitmapBase64Text", kImp}});
    Blank();
    CommentsThenBlank({"Valid large property Type entries are as follows:"});
    CommentsThenBlank({"Object Type       LargeProperty Type"});
    // Pairs of object type and property type. "<Any>" marks a property that is not tied to one
    // object type.
    static const char* const kTypes[][2] = {
        {"Function", "ActionDiagram"}, {"Diagram", "Diagram"}, {"List", "ExpiryDate"},    {"Label", "Label"},
        {"Message", "Message"},        {"<Any>", "Narrative"}, {"<Any>", "OriginalName"}, {"Panel", "Panel"},
        {"<Any>", "Picture"},          {"Report", "Report"},   {"Topic", "Topic"},        {"Value", "Value"},
    };
    for (const auto& row : kTypes) Comment(XmlFormat("%-18.18s%-18.18s", row[0], row[1]));
    Blank();
    CommentsThenBlank({"For large properties with simple textual content the Text entry should be present:"});
    CommentsThenBlank({"LargeProperty Type       Text content      "});
    // The plain answers are padded to 18 characters so that they form a second column behind the
    // names, which are padded to 25 below. Answers with an explanation are written at their own
    // length.
    const std::string strYes = XmlFormat("%-18s", "Yes"), strNo = XmlFormat("%-18s", "No");
    const std::pair<const char*, std::string> kTexts[] = {
        {"ActionDiagram", "Yes - see below   "},
        {"Diagram", "No\t             "},
        {"ExpiryDate", "Yes - a date formatted as 'Year=yyyy Month=mm Day=dd' "},
        {"Label", strYes},
        {"Message", strYes},
        {"Narrative", strYes},
        {"OriginalName", strYes},
        {"Panel", strNo},
        {"Picture",
         "Yes - a file reference, attribute Base64Text should contain the binary contents of the file Base64 "
         "encoded"},
        {"Report", strNo},
        {"Topic", strNo},
        {"Value", strYes},
    };
    for (const auto& [pszType, strText] : kTexts) Comment(XmlFormat("%-25s", pszType) + strText);
    Blank();
}

// Explains the text form of an action diagram. Apart from the tables called in near the end it
// consists of fixed comments and declares no elements, since the whole diagram travels in one Text
// attribute.
void WriteActionDiagramPart()
{
    CommentsThenBlank({"Action diagrams are the major large property of Function objects, exported as a single string "
                       "in the Text entry of the ActionDiagram large property"});
    CommentsThenBlank(
        {"The data variables an action diagram uses are defined by the triples of the function and of the "
         "device design objects (panels and reports) it scopes"});
    CommentsThenBlank({"If there is no inheritance ancestry, an entire Action Diagram is exported. Otherwise, only the "
                       "Pre-Point, Edit Point and Post Point local modifications should be exported",
                       "Blocks nest: each block carries its indentation, and a commented-out block keeps its place",
                       "The exported text is terminated by @@ and contains block text, each block prefixed by wxy, "
                       "where w is character 0xAA, x is + or -, - meaning the block is commented out, and y is the "
                       "indentation, with 1 being the outermost"});
    CommentsThenBlank(
        {"Comment blocks that have multi-line commentary are terminated with a special marker sequence of "
         "'31.03.95 11:54:32' (without the quotes)",
         "A block's narrative is appended after a carriage return and line feed, shown in the text as "
         "\\r\\n",
         "Call bindings precede the block text in their own records, described below"});
    CommentsThenBlank({"Variables are named by their role and owner, with unique names such as Variable<Item name>"});
    CommentsThenBlank({"Variable roles"});
    CommentsThenBlank({"Input, Output, Returns and Local: the owner is the function",
                       "Panel and Report: present if the function scopes one; the owner is that object",
                       "View: scoped by a view or a FncUsesVw triple; the owner is the view",
                       "Environment: unscoped fields whose names start with *",
                       "Calls: the owner is the called function, or the Variable<Field> of a component or interface "
                       "method",
                       "Events: as Calls, for event methods"});
    CommentsThenBlank(
        {"Panels have control states and events, named in instructions as the panel's states and events"});
    CommentsThenBlank({"Binding data is formatted as follows:"});
    static const char* const kBindings[][2] = {
        {"|0 x y z",
         "called function: object type id, which should be 10, id and scoped name; once per call and first"},
        {"|1 x", "formal parameter variable"},
        {"|2 x y z", "formal parameter field: type id 15 for fields, 7 for attributes, id, scoped name"},
        {"|3 x", "actual parameter variable"},
        {"|4 x y z", "actual parameter field"},
        {"|5 x", "qualified actual caller variable, only for component or interface method calls"},
        {"|6 x y z", "its field"},
        {"|7 x y z", "called function again, type 10"},
        {"|8 x", "qualified caller variable of a qualified call"},
        {"|9 x y z", "its field"},
    };
    // The doubled backslashes put the visible characters \\r\\n into the comment to show the
    // reader what ends a record. Real control characters would break the line of the table.
    for (const auto& row : kBindings) Comment(XmlFormat("%-22s", (std::string(row[0]) + "\\r\\n").c_str()) + row[1]);
    Blank();
    CommentsThenBlank(
        {"Regions and fields of panels and reports are named in instructions as in the instruction table below",
         "Meta-instructions are written +, ++ or +++, and queries are of four kinds: Configuration, Object, Property "
         "and Variable",
         "Logical expressions may compare with Value and State objects",
         "Component and interface proxies are made and used as in the example",
         "Example:\tLocal<My Proxy> = New( Package.MyComponent ), Set Local<My Proxy>.My interface.Property x = "
         "<Value: "
         "Package.MyInterface.Property x.Default Value>",
         "Arrays take subscripts and structured fields their member names",
         "Names of objects and variables are written between < and >"});
    WriteDTDActionDiagramTables();
    Blank();
}

// Declares the panel and report designs. The element trees and property tables of the devices are
// written in between, next to the declarations they explain.
void WriteDeviceDesignPart()
{
    Element("DeviceDesign", "( DeviceDesignElement )");
    Blank();
    CommentsThenBlank({"Panel and Report large properties have device designs."});
    // An element holds its states first and then its child elements, each of the same kind, so a
    // design is one tree. DeviceDesign above takes exactly one such element, its root.
    Element("DeviceDesignElement", "( ElementState*, DeviceDesignElement* )");
    Blank();
    CommentsThenBlank(
        {"Device designs consist of elements that may in turn  have child elements and element properties "
         "that apply in various logical states, akin to style sheets"});
    AttList("DeviceDesignElement", {{"ElementName", kReq},
                                    {"ElementType", kReq},
                                    {"OriginatingObjectID", kImp},
                                    {"ElementID", kImp},
                                    {"ObjectName", kImp},
                                    {"ObjectType", kImp},
                                    {"ObjectID", kImp}});
    Blank();
    CommentsThenBlank({"Elements that refer to Tarn objects (e.g. Regions refer to Tarn Variable objects ) should "
                       "specify the reference ObjectName, ObjectType and optionally ObjectID, like the Object element "
                       "attributes"});
    CommentsThenBlank({"Inherited elements name the object they originate from (OriginatingObjectID) and the local "
                       "element (ElementID, a negative number) they are based on",
                       "Such identifiers are matched first; otherwise elements are matched by their element type and "
                       "name"});
    WriteDTDElementTypeTrees();
    Blank();
    // A state carries the properties that apply in it, so an element may give the same property a
    // different value in each of its states.
    Element("ElementState", "( Property* )");
    Blank();
    AttList("ElementState", {{"StateID", kImp}, {"StateName", kImp}});
    Blank();
    Comment("Properties are stored by the state to which they apply");
    Comment("States are logical conditions (cf style sheets) that have an identity between 1 and 255. ID 1 is the "
            "default state, against which state-insensitive properties may be entered");
    Comment("If the StateID entry is missing or unmatched, a StateName entry must be present and must match a control "
            "state in an importing model");
    Element("Property", "EMPTY");
    Blank();
    AttList("Property",
            {{"PropertyTypeID", kImp}, {"PropertyType", kImp}, {"PropertyValue", kReq}, {"PropertyBase64Text", kImp}});
    Blank();
    CommentsThenBlank({"If the PropertyTypeID entry is missing or unmatched, a PropertyType entry must be present and "
                       "must match a property",
                       "Properties of value type 'Rich Text' embed object names as <...> where ... is object type: "
                       "object name",
                       "For value type 'Text' whose PropertyType includes the word file, PropertyValue is the file's "
                       "name and location",
                       "and the file's content is Base64 encoded in PropertyBase64Text",
                       "Properties with a value type of binary data have no PropertyValue but a PropertyBase64Text"});
    WriteDTDElementPropertyTables();
    Blank();
}

// Declares topics and their keywords. The text itself is an attribute; its styles are those of the
// present group model, listed by WriteDTDTopicStyles.
void WriteTopicPart()
{
    Blank();
    Element("Topic", "( Keywords* )");
    Blank();
    CommentsThenBlank({"Topics consist of text and keywords. Styles are predefined in Tarn group models."});
    AttList("Topic", {{"Text", kReq}, {"Title", kImp}});
    Blank();
    Comment("The text may contain imbedded styles as .style name.");
    WriteDTDTopicStyles();
    Blank();
    Comment("The text may also contain other imbedded details:");
    Blank();
    Comment("Indicate the substitution of the name of an object as @<object name>@");
    Comment("Indicate the substitution of the narrative of an object as $<object name>$");
    Comment("Indicate a jump to another topic as {\\uldb @<object name>@}^<object name>^");
    Comment("Indicate another popup topic as {\\ul @<object name>@}^<object name>^");
    Blank();
    CommentsThenBlank({"Object names should be entered as object type name: fully scoped name."});
    Element("Keywords", "( Keyword* )");
    Blank();
    Element("Keyword", "EMPTY");
    Blank();
    AttList("Keyword", {{"Text", kReq}});
    Blank();
}

// Declares the diagrams and ends the document. The type tables it calls in come from the
// metamodel, so the type ids and names shown are those an import can match.
void WriteDiagramPart()
{
    Element("Diagram", "( DisplayOptions?, PrintOptions?, Layers? )");
    Blank();
    CommentsThenBlank({"Tarn diagrams are generic and consist of nodes and links assembled in up to 4 layers",
                       "The diagram types of the group model tell which object types are nodes and which triples are "
                       "links",
                       "Nodes may contain subnodes and belong to a layer",
                       "Links belong to the layer of their start node and may span layers"});
    AttList("Diagram", {{"TypeID", kImp}, {"TypeName", kImp}});
    Blank();
    Comment("If the TypeID entry is missing or unmatched, a TypeName entry must be present and must match a diagram "
            "type available in the model");
    Comment("Diagram types for this model are as follows:");
    Blank();
    WriteDTDDiagramTypes();
    Blank();
    Blank();
    Element("DisplayOptions", "EMPTY");
    Blank();
    // The first of two attribute lists for this element. XML joins the lists of one element, so
    // DisplayOptions has these four and the five declared after the node parts. The element itself
    // may be declared just once, here.
    AttList("DisplayOptions",
            {{"LinkText", kImp}, {"ShowImpliedLinks", kImp}, {"AlwaysShowSubNodes", kImp}, {"ColourLayers", kImp}});
    Blank();
    CommentsThenBlank({"ShowImpliedLinks, AlwaysShowSubNodes and ColourLayers should be Yes or No, and if absent No is "
                       "assumed",
                       "LinkText specifies what sort of text to name the link (triple) with at can be Meaning, Name or "
                       "None, and if absent None is assumed"});
    Element("PrintOptions", "EMPTY");
    Blank();
    AttList("PrintOptions", {{"Tiling", kImp}, {"FormsType", kImp}, {"Orientation", kImp}, {"Colour", kImp}});
    Blank();
    CommentsThenBlank({"Tiling is specified as x,y i.e. horizontal and vertical tiles respectively",
                       "Orientation is Portrait or Landscape", "Colour is Yes or No",
                       "FormsType is a logical forms type as follows:"});
    WriteDTDFormsTypes();
    Blank();
    Blank();
    Element("Layers", "( Layer* )");
    Blank();
    // Like the other groups, a layer may be empty. Links name their end points by node ID, so a
    // link can reach a node of another layer.
    Element("Layer", "( ( Nodes, Links? ) | ( Links, Nodes ) )?");
    Blank();
    AttList("Layer", {{"Number", kReq}, {"Name", kImp}, {"Show", kImp}});
    Blank();
    Comment("Number must be 1,2,3 or 4. Show must be Yes or No, and if absent is defaulted to Yes");
    Blank();
    Blank();
    Element("Nodes", "( Node* )");
    Blank();
    // A node may hold further Nodes as its subnodes, and at most one of Comment, Entity and
    // Attribute, which tells what sort of node it is.
    Element("Node", "( DisplayOptions?, ( Comment | Entity | Attribute )?, Nodes? )");
    Blank();
    AttList("Node", {{"TypeID", kImp},
                     {"TypeName", kImp},
                     {"ObjectName", kImp},
                     {"ObjectType", kImp},
                     {"ObjectID", kImp},
                     {"Name", kImp},
                     {"ID", kReq}});
    Blank();
    CommentsThenBlank({"If the TypeID entry is missing or unmatched, a TypeName entry must be present and must match a "
                       "node type of the diagram type",
                       "The ID entry is an alternative unique numbering of nodes across layers that links can refer to "
                       "to specify their start and end points"});
    CommentsThenBlank(
        {"Object nodes should specify the ObjectName, ObjectType and optionally ObjectID, like the Object "
         "element attributes",
         "Entity nodes may have an Entity element, and subnodes of Entity nodes an Attribute element",
         "Comment Nodes must have a Name entry and Comment element and no object details, other Node "
         "types must have object details and may have subnodes"});
    Element("Comment", "EMPTY");
    Blank();
    AttList("Comment", {{"Text", kReq}, {"ShowBorder", kImp}, {"Centred", kImp}});
    Blank();
    CommentsThenBlank({"ShowBorder and Centred should be Yes or No, and if absent No is assumed"});
    Element("Entity", "EMPTY");
    Blank();
    AttList("Entity", {{"ShowForeignKeys", kImp}, {"ShowVirtuals", kImp}});
    Blank();
    CommentsThenBlank({"ShowForeignKeys and ShowVirtuals should be Yes or No, and if absent No is assumed"});
    Element("Attribute", "EMPTY");
    Blank();
    AttList("Attribute", {{"IsForeignKey", kImp}, {"IsVirtual", kImp}});
    Blank();
    CommentsThenBlank({"IsForeignKey and IsVirtual should be Yes or No, and if absent No is assumed"});
    // The node's display options: one element of both the diagram and its nodes.
    AttList(
        "DisplayOptions",
        {{"Position", kImp}, {"Size", kImp}, {"SubNodeLevel", kImp}, {"ShowInherited", kImp}, {"IsInherited", kImp}});
    Blank();
    Comment("The DisplayOptions of a Node must have Position and Size, which are x,y pairs");
    Comment("SubNodeLevel should have a value of None, 1, 2, 3 or All");
    Comment("ShowInherited and IsInherited should be Yes or No, and if absent No is assumed");
    Blank();
    Blank();
    Element("Links", "( Link* )");
    Blank();
    Element("Link", "( Points* )");
    Blank();
    // StartNodeID and EndNodeID are plain CDATA, as is the ID of a Node. A parser therefore does
    // not check that the node referred to exists or that its number is unique.
    AttList("Link", {{"TypeID", kImp},
                     {"TypeName", kImp},
                     {"StartNodeID", kReq},
                     {"StartNodeAttachment", kImp},
                     {"EndNodeID", kReq},
                     {"EndNodeAttachment", kImp},
                     {"TripleName", kImp},
                     {"TripleID", kImp},
                     {"TextPosition", kImp}});
    Blank();
    CommentsThenBlank({"If the TypeID entry is missing or unmatched, a TypeName entry must be present and must match a "
                       "link type of the diagram type",
                       "StartNodeID and EndNodeID refer to ID entries of Node elements",
                       "StartNodeAttachment and EndNodeAttachment should be LeftCentre, BottomCentre, RightCentre, "
                       "TopCentre, TopRight, BottomRight, BottomLeft, TopLeft, and if absent is defaulted to "
                       "BottomRight",
                       "A link showing no triple has no TripleName; TextPosition is the x,y position of its text",
                       "The route of a link is given by Point elements within a Points element"});
    Element("Points", "( Point* )");
    Blank();
    Element("Point", "EMPTY");
    Blank();
    AttList("Point", {{"Position", kReq}});
    Comment("Position is an x,y pair");
    Blank();
    Comment("Diagram types with their Node and Link details:");
    WriteDTDDiagramElements();
    // Closes the bracket and declaration opened by WriteModelPart and adds an empty root element,
    // which XML requires for a complete document. No line end follows it.
    Put("\n]>\n<Model/>");
}

// The order counts for the first and last part, which open and close the declaration. Elements may
// be used before they are declared, so the parts between follow the reader's order, from the model
// down to its details.
void WriteDocument()
{
    WriteModelPart();
    WriteObjectPart();
    WriteTriplePart();
    WriteLargePropertyPart();
    WriteActionDiagramPart();
    WriteDeviceDesignPart();
    WriteTopicPart();
    WriteDiagramPart();
}
} // namespace

// Writes the whole DTD to pszPath and returns whether it is in place. A null or empty path is
// turned down without a message; a file that cannot be opened or committed is logged.
bool fXMLWriteDTD(const char* pszPath)
{
    if (!pszPath || !*pszPath) return false;
    // Written beside the target and put in place whole, data and name on the disk, or not
    // at all; a write that fails (a full disk) fails the document.
    RyReplacingWriter writer(pszPath);
    if (!writer.fOpened()) {
        ErrorLog(kMsgFileNotOpened, pszPath);
        return false;
    }
    DtdChannel& c = Channel();
    // From here until it is cleared below, whatever goes through Put ends up in this writer,
    // unless a capture is in force.
    c.pFile = &writer;
    c.fIndexed = false;
    c.verbPath.clear();
    WriteDocument();
    // Cleared before the commit, so nothing can be written after it and the channel keeps no
    // pointer to a local object.
    c.pFile = nullptr;
    // The pieces are not checked one by one while the document is written; the answer given here
    // stands for all of them.
    if (!writer.fCommit()) {
        ErrorLog(kMsgFileNotOpened, pszPath);
        return false;
    }
    return true;
}

void XMLExportDTD()
{
    // The dialog runs within its constructor, so when this line is done the developer has already
    // answered. NeedUpdate is false if the dialog was left without confirming, and then no file is
    // touched.
    RyXMLExportDTDDialog dialog;
    if (!dialog.NeedUpdate()) return;
    // The result is not needed here, since fXMLWriteDTD logs a failure to open or commit the file
    // itself.
    fXMLWriteDTD(dialog.GetFileName().c_str());
}
