// The table files beside the program, and the reader of the type file: its keywords,
// their line patterns (texts of the string table), the line handlers and their reports.
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/metadata.h"
#include "resources/ids/repository.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Reads the type file line by line and builds the metamodel from it: object types, verbs,
// continuation groups, aliases and the marks set on them. LoadTables opens the file and LoadTypes
// picks a handler by the keyword of the line. The handlers share the current line in m_szLine,
// parse it with a sscanf pattern and report failures through LineError, which clears m_fGood. The
// order of lines in the file matters, since a handler looks up types, verbs and groups that
// earlier lines entered. CheckAlias runs after the last line, and InitKnownTypes only when nothing
// failed.
constexpr const char* kSource = "Src\\Metadata\\Tabstore";

// Indexed by the TabType value, so the order is tied to that enum. There are 16 names, which is
// where the upper bound of 15 in OpenTable comes from.
const char* const kTableNames[] = {"rytyp", "rysys", "ryotb", "ryfnc", "ryops", "rytok", "ryios", "rypnp",
                                   "rypnc", "ryrpp", "ryrpc", "rypnd", "rystt", "ryiop", "rypgp", "rypgc"};

// A text of the string table that stays valid (the shared result buffer would not).

bool IsMark(char c, char cMark)
{
    // Only the character from the file is folded, so cMark must be given in upper case: 'o' and
    // 'O' in the file both match 'O'.
    return RyCharUpper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(cMark);
}
} // namespace

int JnMetaData::OpenTable(TabType eKind, JnFileDesc& file, const char* pszMode)
{
    RY_ASSERT_AT(pszMode, 115, return 0);
    // The cast turns a negative kind into a large number, so this one comparison rejects both ends
    // before kTableNames is indexed.
    if (static_cast<unsigned>(eKind) > 15u) return 0;
    std::string strPath = std::string(RyGetProgramDir()) + "/" + kTableNames[eKind] + ".tab";
    return file.fOpen(strPath.c_str(), pszMode, 1);
}

int JnMetaData::LoadTables()
{
    Progressf("%s", RyResText(kTxtLoadingTables));
    JnFileDesc file;
    if (!OpenTable(TAB_TYPES, file, "r")) return 0;
    return LoadTypes(file);
}

// The return values of the handlers are dropped; a failure counts only through m_fGood. A handler
// that returned 0 without calling LineError would let the load succeed.
int JnMetaData::LoadTypes(JnFileDesc& file)
{
    // The keywords in the order they are tried: one that begins another comes first.
    struct Keyword {
        int iTextId;
        int (JnMetaData::*pfnHandler)();
    };
    // The loop stops at the first keyword that Begin accepts, so the place in this table decides
    // when two could match one line. AddVerb stands here twice and tests the line again itself to
    // tell the two forms apart.
    static const Keyword kKeywords[] = {
        {kTxtTypeKeyword, &JnMetaData::AddType},
        {kTxtSystemValueKeyword, &JnMetaData::AddValue},
        {kTxtContVerbKeyword, &JnMetaData::AddVerb},
        {kTxtContGroupKeyword, &JnMetaData::AddContGroup},
        {kTxtVerbAliasKeyword, &JnMetaData::AddVerbAlias},
        {kTxtVerbKeyword, &JnMetaData::AddVerb},
        {kTxtCharSetKeyword, &JnMetaData::AddCharSet},
        {kTxtNumericKeyword, &JnMetaData::SetNumeric},
        {kTxtExpectedKeyword, &JnMetaData::SetHash},
        {kTxtNlsKeyword, &JnMetaData::SetNLS},
        {kTxtConfigKeyword, &JnMetaData::SetFlv},
        {kTxtScopeOptionalKeyword, &JnMetaData::SetOptionalScope},
        {kTxtNonInheritKeyword, &JnMetaData::fSetNonInherit},
        {kTxtTypDefKeyword, &JnMetaData::fSetTypeDef},
        {kTxtUsageKeyword, &JnMetaData::fSetUsage},
        {kTxtInheritanceKeyword, &JnMetaData::SetInheritance},
        {kTxtReplacementKeyword, &JnMetaData::SetTemplating},
        {kTxtNonImplementationKeyword, &JnMetaData::SetNonImplementation},
        {kTxtDocKeyword, &JnMetaData::SetDocumentary},
        {kTxtListKeyword, &JnMetaData::SetList},
        {kTxtSubjectAreaKeyword, &JnMetaData::SetSubjectArea},
        {kTxtCodeLibraryKeyword, &JnMetaData::SetCodeLibrary},
        {kTxtPackageKeyword, &JnMetaData::SetPackage},
    };

    m_fGood = 1;
    m_iLine = 0;
    // Handed to each new type until a SetHash line changes it. Resetting it here keeps a value
    // from an earlier load out of this one.
    m_iExpected = 1023;
    // Every line is read, whatever failed before it.
    while (file.fGets(m_szLine, kLineLen)) {
        ++m_iLine;
        unsigned char c = static_cast<unsigned char>(m_szLine[0]);
        // Only a line whose very first character is a letter is looked at. Blank, indented and '#'
        // lines are skipped after they were counted, which keeps m_iLine right for the reports.
        if (c == '#' || !RyIsCharAlpha(c)) continue;
        for (const Keyword& kw : kKeywords) {
            const char* pszKeyword = RyResText(kw.iTextId);
            // A keyword whose text is empty is passed over, so it cannot claim a line.
            if (*pszKeyword && Begin(m_szLine, pszKeyword)) {
                (this->*kw.pfnHandler)();
                break;
            }
        }
    }
    CheckAlias();
    // CheckAlias can clear m_fGood too, so it has to run before this test.
    return m_fGood ? InitKnownTypes() : 0;
}

// Returns 0 in every case, so that a handler can report and fail in one statement. The arguments
// after the id must fit the conversions in that text of the string table.
int JnMetaData::LineError(int iTextId, ...)
{
    char szText[512];
    va_list args;
    va_start(args, iTextId);
    std::vsnprintf(szText, sizeof szText, RyResText(iTextId), args);
    va_end(args);
    // Large enough for the prefix: szText holds at most 511 characters, and "Line ", a number of
    // up to 11 characters and ": " add 18, which makes 529.
    char szArg[600];
    std::snprintf(szArg, sizeof szArg, "Line %d: %s", m_iLine, szText);
    m_fGood = 0;
    pkRepoCallbacks()->ErrorLog(kMsgLineError, szArg);
    return 0;
}

int JnMetaData::AddType()
{
    int id = 0;
    char szIdText[kLineLen] = {}, szName[kLineLen] = {};
    if (std::sscanf(m_szLine, RyResText(kTxtTypeFormat), &id, szIdText, szName) < 3) return LineError(kMsgSyntaxError);
    auto* pType = new JnObjType(id, szIdText, szName, m_iExpected, m_objectOps);
    // m_types runs from the newest type to the oldest, while m_allTypes keeps the order of the
    // file.
    m_types.AddHead(pType);
    m_allTypes.AddToTail(pType);
    m_apTypes[Slot(id)] = pType;
    // Type 200 has to be read before the first continuation verb: AddVerb takes m_pTripleType as
    // the source and reports a missing source type while it is null.
    if (id == 200) {
        m_pTripleType = pType;
        pk_TYPE_Triple = pType;
    } else if (id == 201) {
        pk_TYPE_Comment = pType;
    }
    return 1;
}

// Handles two line forms. A continuation verb has one field more, the qualifier mark, hence 9
// fields against 8, and its third number names a group instead of a source type.
int JnMetaData::AddVerb()
{
    int id = 0, iNumber = 0, iSource = 0, iTarget = 0;
    char cOwning = 0, cQualifier = 0, cLoops = 0;
    char szCard[kLineLen] = {}, szName[kLineLen] = {};
    JnObjType* pSource = nullptr;
    JnContinGroup* pGroup = nullptr;
    if (Begin(m_szLine, RyResText(kTxtContVerbKeyword))) {
        if (std::sscanf(m_szLine, RyResText(kTxtContVerbFormat), &id, &iNumber, &iSource, &iTarget, &cOwning,
                        &cQualifier, szCard, &cLoops, szName) < 9)
            return LineError(kMsgSyntaxError);
        // A continuation verb's source is the Triple type; the group it continues must exist.
        pGroup = GetContGroup(iSource);
        // An unknown group leaves pSource null, so it is reported below as a missing source type.
        pSource = pGroup ? m_pTripleType : nullptr;
    } else {
        if (std::sscanf(m_szLine, RyResText(kTxtVerbFormat), &id, &iNumber, &iSource, &iTarget, &cOwning, szCard,
                        &cLoops, szName) < 8)
            return LineError(kMsgSyntaxError);
        pSource = pkGetType(iSource);
    }
    if (!pSource) return LineError(kMsgNoSourceType);
    JnObjType* pTarget = pkGetType(iTarget);
    if (!pTarget) return LineError(kMsgNoTargetType);

    int fOwning = IsMark(cOwning, 'O');
    // The qualifier mark counts only with a group; in the plain form cQualifier was never read and
    // is still 0.
    int fQualifying = pGroup && IsMark(cQualifier, 'Q');
    if (fOwning) pTarget->AddScopingType(pSource);
    auto* pVerb =
        new JnVerb(pSource, id, iNumber, pTarget, szCard, szName, fOwning, IsMark(cLoops, 'L'), fQualifying, pGroup);
    if (fOwning) pSource->SetOwningVerb(pVerb);
    pSource->SetVerb(pVerb);
    // Alias, value, group and mark lines find the verb under this id, so they must follow its own
    // line in the file.
    m_verbs.Add(pVerb, id);
    if (fQualifying) pGroup->SetQualifier(pVerb);
    return 1;
}

// The member text is a list of verb ids split at blanks, tabs and plus signs: "12+15" gives 12 and
// 15. All members must exist already, share the source type of the first and belong to no other
// group. The first bad member ends the loop, so one line gives one report.
int JnMetaData::AddContGroup()
{
    int id = 0;
    char szName[kLineLen] = {}, szMembers[kLineLen] = {};
    if (std::sscanf(m_szLine, RyResText(kTxtContGroupFormat), &id, szName, szMembers) < 3)
        return LineError(kMsgSyntaxError);
    auto* pGroup = new JnContinGroup(id, szName);
    JnVerb* pFirst = nullptr;
    int fOk = 1;
    for (char* pszTok = std::strtok(szMembers, " +\t"); pszTok && fOk; pszTok = std::strtok(nullptr, " +\t")) {
        // A token that is no number becomes 0 and is looked up as verb 0.
        int iVerb = std::atoi(pszTok);
        JnVerb* pVerb = m_verbs.Find(iVerb);
        // AddVerb on the group makes it the verb's parent, so the parent test also refuses an id
        // listed twice: in "12+12" the second 12 already has this group.
        if (!pVerb)
            fOk = LineError(kMsgVerbNotFound, iVerb);
        else if ((pFirst && pVerb->pkGetSourceType() != pFirst->pkGetSourceType()) || pVerb->ParentContGroup())
            fOk = LineError(kMsgInvalidVerb, iVerb);
        else {
            if (!pFirst) pFirst = pVerb;
            pGroup->AddVerb(pVerb);
        }
    }
    // Reached with no member when the text holds nothing but separators.
    if (fOk && !pFirst) fOk = LineError(kMsgNoGroupSource);
    // The failure was reported already. Deleting the group here would leave dangling pointers in
    // its members, so it is put aside in m_failedGroups.
    if (!fOk) {
        // Not entered; the members it accepted still name it as their group.
        m_failedGroups.emplace_back(pGroup);
        return 0;
    }
    pGroup->SetSrcType(pFirst->pkGetSourceType());
    m_groups.AddHead(pGroup);
    m_apGroups[Slot(id)] = pGroup;
    return 1;
}

int JnMetaData::AddVerbAlias()
{
    int id = 0, iVerb = 0;
    char szText[kLineLen] = {};
    if (std::sscanf(m_szLine, RyResText(kTxtVerbAliasFormat), &id, &iVerb, szText) < 3)
        return LineError(kMsgSyntaxError);
    JnVerb* pVerb = m_verbs.Find(iVerb);
    if (!pVerb) return LineError(kMsgVerbNotFound, iVerb);
    // The same id serves the verb's own alias and the entry in m_aliases.
    m_aliases.Add(pVerb->AddAlias(szText, id), id);
    return 1;
}

int JnMetaData::AddValue()
{
    int iVerb = 0;
    char szValues[kLineLen] = {};
    if (std::sscanf(m_szLine, RyResText(kTxtSystemValueFormat), &iVerb, szValues) < 2)
        return LineError(kMsgSyntaxError);
    JnVerb* pVerb = m_verbs.Find(iVerb);
    if (!pVerb) return LineError(kMsgVerbNotFound, iVerb);
    pVerb->AddValue(szValues);
    return 1;
}

int JnMetaData::AddCharSet()
{
    char szText[kLineLen] = {};
    if (std::sscanf(m_szLine, RyResText(kTxtCharSetFormat), szText) < 1) return LineError(kMsgSyntaxError);
    // The line was parsed before the old text is freed, so a malformed line leaves the earlier
    // character set in place. A later good line replaces it.
    delete[] m_pszCharSet;
    m_pszCharSet = new char[std::strlen(szText) + 1];
    std::strcpy(m_pszCharSet, szText);
    return 1;
}

int JnMetaData::SetNumeric()
{
    int id = 0;
    if (std::sscanf(m_szLine, RyResText(kTxtNumericFormat), &id) < 1) return LineError(kMsgSyntaxError);
    JnObjType* pType = pkGetType(id);
    if (!pType) return LineError(kMsgTypeNotFound, id);
    pType->SetNumeric();
    return 1;
}

// Affects only the types read after this line. If the value 5000 comes after the third type, those
// three keep 1023 and the fourth gets 5000.
int JnMetaData::SetHash()
{
    int n = 0;
    if (std::sscanf(m_szLine, RyResText(kTxtExpectedFormat), &n) < 1) return LineError(kMsgSyntaxError);
    m_iExpected = n;
    return 1;
}

int JnMetaData::SetOptionalScope()
{
    int id = 0;
    if (std::sscanf(m_szLine, RyResText(kTxtScopeOptionalFormat), &id) < 1) return LineError(kMsgSyntaxError);
    JnObjType* pType = pkGetType(id);
    if (!pType) return LineError(kMsgTypeNotFound, id);
    pType->SetOptionalScope();
    return 1;
}

// The common first half of the handlers that mark one verb. It reports both a malformed line and
// an unknown id itself, so a caller that gets null just returns 0.
JnVerb* JnMetaData::pkLineVerb(int iPatternId)
{
    int id = 0;
    if (std::sscanf(m_szLine, RyResText(iPatternId), &id) < 1) {
        LineError(kMsgSyntaxError);
        return nullptr;
    }
    JnVerb* pVerb = m_verbs.Find(id);
    if (!pVerb) LineError(kMsgVerbNotFound, id);
    return pVerb;
}

int JnMetaData::SetNLS()
{
    JnVerb* pVerb = pkLineVerb(kTxtNlsFormat);
    if (pVerb) pVerb->SetLanguage();
    return pVerb != nullptr;
}

int JnMetaData::SetFlv()
{
    JnVerb* pVerb = pkLineVerb(kTxtConfigFormat);
    if (pVerb) pVerb->SetFlavor();
    return pVerb != nullptr;
}

int JnMetaData::fSetNonInherit()
{
    JnVerb* pVerb = pkLineVerb(kTxtNonInheritFormat);
    if (pVerb) pVerb->SetNonInherit();
    return pVerb != nullptr;
}

int JnMetaData::fSetUsage()
{
    JnVerb* pVerb = pkLineVerb(kTxtUsageFormat);
    if (pVerb) pVerb->SetUsage();
    return pVerb != nullptr;
}

int JnMetaData::SetDocumentary()
{
    JnVerb* pVerb = pkLineVerb(kTxtDocFormat);
    if (pVerb) pVerb->SetDocumentary();
    return pVerb != nullptr;
}

int JnMetaData::SetNonImplementation()
{
    // Only owning verbs take the mark; the line is accepted for any verb.
    JnVerb* pVerb = pkLineVerb(kTxtNonImplementationFormat);
    if (pVerb && pVerb->Owning()) pVerb->SetNonImplementation();
    return pVerb != nullptr;
}

// The class mark goes on the verb and on its source type, and the type also learns which verb
// carries its inheritance.
int JnMetaData::SetInheritance()
{
    JnVerb* pVerb = pkLineVerb(kTxtInheritanceFormat);
    if (!pVerb) return 0;
    pVerb->SetClass();
    if (JnObjType* pSource = pVerb->pkGetSourceType()) {
        pSource->SetClass();
        pSource->SetInheritenceVerb(pVerb);
    }
    return 1;
}

// Does all that SetInheritance does and adds the typedef marks, so a typedef verb needs no
// inheritance line of its own.
int JnMetaData::fSetTypeDef()
{
    JnVerb* pVerb = pkLineVerb(kTxtTypDefFormat);
    if (!pVerb) return 0;
    pVerb->SetClass();
    pVerb->SetTypedef();
    if (JnObjType* pSource = pVerb->pkGetSourceType()) {
        pSource->SetClass();
        pSource->SetInheritenceVerb(pVerb);
        pSource->SetTypeDefVerb(pVerb);
    }
    return 1;
}

int JnMetaData::SetTemplating()
{
    JnVerb* pVerb = pkLineVerb(kTxtReplacementFormat);
    if (!pVerb) return 0;
    pVerb->SetTemplate();
    if (JnObjType* pSource = pVerb->pkGetSourceType()) pSource->SetTemplatingVerb(pVerb);
    return 1;
}

// Here, as for subject area, code library and package, the verb is recorded on its target type;
// inheritance and replacement use the source type. A verb without a target type is accepted and
// nothing is recorded.
int JnMetaData::SetList()
{
    JnVerb* pVerb = pkLineVerb(kTxtListFormat);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetListVerb(pVerb);
    return pVerb != nullptr;
}

int JnMetaData::SetSubjectArea()
{
    JnVerb* pVerb = pkLineVerb(kTxtSubjectAreaFormat);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetSubjectAreaVerb(pVerb);
    return pVerb != nullptr;
}

int JnMetaData::SetCodeLibrary()
{
    JnVerb* pVerb = pkLineVerb(kTxtCodeLibraryFormat);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetCodeLibraryVerb(pVerb);
    return pVerb != nullptr;
}

int JnMetaData::SetPackage()
{
    JnVerb* pVerb = pkLineVerb(kTxtPackageFormat);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetPackageVerb(pVerb);
    return pVerb != nullptr;
}

// Stops at the first verb without an alias, before any name is made. The report carries the number
// of the last line read, as m_iLine still stands there.
int JnMetaData::CheckAlias()
{
    for (JnVerb* pVerb : m_verbs.Elements())
        if (!pVerb->Alias()) return LineError(kMsgNoAlias, pVerb->pszGetName());
    // Names need an alias on every verb of a continuation chain, so they are made only now.
    m_verbs.ForEach([](JnVerb* pVerb) { pVerb->MakeNames(); });
    return 1;
}
