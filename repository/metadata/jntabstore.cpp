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

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Metadata\\Tabstore";

const char* const kTableNames[] = {"rytyp", "rysys", "ryotb", "ryfnc", "ryops", "rytok", "ryios", "rypnp",
                                   "rypnc", "ryrpp", "ryrpc", "rypnd", "rystt", "ryiop", "rypgp", "rypgc"};

// A text of the string table that stays valid (the shared result buffer would not).
const char* ResText(int iId)
{
    const char* psz = RyFindResString(iId);
    return psz ? psz : "";
}

// Message texts of line errors.
enum : int {
    kSyntaxError = 8621,
    kVerbNotFound = 7996,
    kTypeNotFound = 7997,
    kNoSourceType = 7998,
    kNoGroupSource = 7999,
    kNoTargetType = 8000,
    kNoAlias = 8001,
    kInvalidVerb = 8002,
};

bool IsMark(char c, char cMark)
{
    return RyCharUpper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(cMark);
}
} // namespace

int JnMetaData::OpenTable(TabType eKind, JnFileDesc& file, const char* pszMode)
{
    RY_ASSERT_AT(pszMode, 115, return 0);
    if (static_cast<unsigned>(eKind) > 15u) return 0;
    std::string strPath = std::string(RyGetProgramDir()) + "/" + kTableNames[eKind] + ".tab";
    return file.fOpen(strPath.c_str(), pszMode, 1);
}

int JnMetaData::LoadTables()
{
    Progressf("%s", ResText(9339));
    JnFileDesc file;
    if (!OpenTable(TAB_TYPES, file, "r")) return 0;
    return LoadTypes(file);
}

int JnMetaData::LoadTypes(JnFileDesc& file)
{
    // The keywords in the order they are tried: one that begins another comes first.
    struct Keyword {
        int iTextId;
        int (JnMetaData::*pfnHandler)();
    };
    static const Keyword kKeywords[] = {
        {9340, &JnMetaData::AddType},         {9342, &JnMetaData::AddValue},
        {9344, &JnMetaData::AddVerb},         {9346, &JnMetaData::AddContGroup},
        {9348, &JnMetaData::AddVerbAlias},    {9350, &JnMetaData::AddVerb},
        {9352, &JnMetaData::AddCharSet},      {9354, &JnMetaData::SetNumeric},
        {9356, &JnMetaData::SetHash},         {9358, &JnMetaData::SetNLS},
        {9360, &JnMetaData::SetFlv},          {9362, &JnMetaData::SetOptionalScope},
        {9364, &JnMetaData::fSetNonInherit},  {59744, &JnMetaData::fSetTypeDef},
        {59627, &JnMetaData::fSetUsage},      {12502, &JnMetaData::SetInheritance},
        {12503, &JnMetaData::SetTemplating},  {59630, &JnMetaData::SetNonImplementation},
        {59629, &JnMetaData::SetDocumentary}, {59654, &JnMetaData::SetList},
        {59679, &JnMetaData::SetSubjectArea}, {60094, &JnMetaData::SetCodeLibrary},
        {12707, &JnMetaData::SetPackage},
    };

    m_fGood = 1;
    m_iLine = 0;
    m_iExpected = 1023;
    // Every line is read, whatever failed before it.
    while (file.fGets(m_szLine, kLineLen)) {
        ++m_iLine;
        unsigned char c = static_cast<unsigned char>(m_szLine[0]);
        if (c == '#' || !RyIsCharAlpha(c)) continue;
        for (const Keyword& kw : kKeywords) {
            const char* pszKeyword = ResText(kw.iTextId);
            if (*pszKeyword && Begin(m_szLine, pszKeyword)) {
                (this->*kw.pfnHandler)();
                break;
            }
        }
    }
    CheckAlias();
    return m_fGood ? InitKnownTypes() : 0;
}

int JnMetaData::LineError(int iTextId, ...)
{
    char szText[512];
    va_list args;
    va_start(args, iTextId);
    std::vsnprintf(szText, sizeof szText, ResText(iTextId), args);
    va_end(args);
    char szArg[600];
    std::snprintf(szArg, sizeof szArg, "Line %d: %s", m_iLine, szText);
    m_fGood = 0;
    pkRepoCallbacks()->ErrorLog(7507, szArg);
    return 0;
}

int JnMetaData::AddType()
{
    int id = 0;
    char szIdText[kLineLen] = {}, szName[kLineLen] = {};
    if (std::sscanf(m_szLine, ResText(9341), &id, szIdText, szName) < 3) return LineError(kSyntaxError);
    auto* pType = new JnObjType(id, szIdText, szName, m_iExpected, m_objectOps);
    m_types.AddHead(pType);
    m_allTypes.AddToTail(pType);
    m_apTypes[Slot(id)] = pType;
    if (id == 200) {
        m_pTripleType = pType;
        pk_TYPE_Triple = pType;
    } else if (id == 201) {
        pk_TYPE_Comment = pType;
    }
    return 1;
}

int JnMetaData::AddVerb()
{
    int id = 0, iNumber = 0, iSource = 0, iTarget = 0;
    char cOwning = 0, cQualifier = 0, cLoops = 0;
    char szCard[kLineLen] = {}, szName[kLineLen] = {};
    JnObjType* pSource = nullptr;
    JnContinGroup* pGroup = nullptr;
    if (Begin(m_szLine, ResText(9344))) {
        if (std::sscanf(m_szLine, ResText(9345), &id, &iNumber, &iSource, &iTarget, &cOwning, &cQualifier, szCard,
                        &cLoops, szName) < 9)
            return LineError(kSyntaxError);
        // A continuation verb's source is the Triple type; the group it continues must exist.
        pGroup = GetContGroup(iSource);
        pSource = pGroup ? m_pTripleType : nullptr;
    } else {
        if (std::sscanf(m_szLine, ResText(9351), &id, &iNumber, &iSource, &iTarget, &cOwning, szCard, &cLoops, szName) <
            8)
            return LineError(kSyntaxError);
        pSource = pkGetType(iSource);
    }
    if (!pSource) return LineError(kNoSourceType);
    JnObjType* pTarget = pkGetType(iTarget);
    if (!pTarget) return LineError(kNoTargetType);

    int fOwning = IsMark(cOwning, 'O');
    int fQualifying = pGroup && IsMark(cQualifier, 'Q');
    if (fOwning) pTarget->AddScopingType(pSource);
    auto* pVerb =
        new JnVerb(pSource, id, iNumber, pTarget, szCard, szName, fOwning, IsMark(cLoops, 'L'), fQualifying, pGroup);
    if (fOwning) pSource->SetOwningVerb(pVerb);
    pSource->SetVerb(pVerb);
    m_verbs.Add(pVerb, id);
    if (fQualifying) pGroup->SetQualifier(pVerb);
    return 1;
}

int JnMetaData::AddContGroup()
{
    int id = 0;
    char szName[kLineLen] = {}, szMembers[kLineLen] = {};
    if (std::sscanf(m_szLine, ResText(9347), &id, szName, szMembers) < 3) return LineError(kSyntaxError);
    auto* pGroup = new JnContinGroup(id, szName);
    JnVerb* pFirst = nullptr;
    int fOk = 1;
    for (char* pszTok = std::strtok(szMembers, " +\t"); pszTok && fOk; pszTok = std::strtok(nullptr, " +\t")) {
        int iVerb = std::atoi(pszTok);
        JnVerb* pVerb = m_verbs.Find(iVerb);
        if (!pVerb)
            fOk = LineError(kVerbNotFound, iVerb);
        else if ((pFirst && pVerb->pkGetSourceType() != pFirst->pkGetSourceType()) || pVerb->ParentContGroup())
            fOk = LineError(kInvalidVerb, iVerb);
        else {
            if (!pFirst) pFirst = pVerb;
            pGroup->AddVerb(pVerb);
        }
    }
    if (fOk && !pFirst) fOk = LineError(kNoGroupSource);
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
    if (std::sscanf(m_szLine, ResText(9349), &id, &iVerb, szText) < 3) return LineError(kSyntaxError);
    JnVerb* pVerb = m_verbs.Find(iVerb);
    if (!pVerb) return LineError(kVerbNotFound, iVerb);
    m_aliases.Add(pVerb->AddAlias(szText, id), id);
    return 1;
}

int JnMetaData::AddValue()
{
    int iVerb = 0;
    char szValues[kLineLen] = {};
    if (std::sscanf(m_szLine, ResText(9343), &iVerb, szValues) < 2) return LineError(kSyntaxError);
    JnVerb* pVerb = m_verbs.Find(iVerb);
    if (!pVerb) return LineError(kVerbNotFound, iVerb);
    pVerb->AddValue(szValues);
    return 1;
}

int JnMetaData::AddCharSet()
{
    char szText[kLineLen] = {};
    if (std::sscanf(m_szLine, ResText(9353), szText) < 1) return LineError(kSyntaxError);
    delete[] m_pszCharSet;
    m_pszCharSet = new char[std::strlen(szText) + 1];
    std::strcpy(m_pszCharSet, szText);
    return 1;
}

int JnMetaData::SetNumeric()
{
    int id = 0;
    if (std::sscanf(m_szLine, ResText(9355), &id) < 1) return LineError(kSyntaxError);
    JnObjType* pType = pkGetType(id);
    if (!pType) return LineError(kTypeNotFound, id);
    pType->SetNumeric();
    return 1;
}

int JnMetaData::SetHash()
{
    int n = 0;
    if (std::sscanf(m_szLine, ResText(9357), &n) < 1) return LineError(kSyntaxError);
    m_iExpected = n;
    return 1;
}

int JnMetaData::SetOptionalScope()
{
    int id = 0;
    if (std::sscanf(m_szLine, ResText(9363), &id) < 1) return LineError(kSyntaxError);
    JnObjType* pType = pkGetType(id);
    if (!pType) return LineError(kTypeNotFound, id);
    pType->SetOptionalScope();
    return 1;
}

JnVerb* JnMetaData::pkLineVerb(int iPatternId)
{
    int id = 0;
    if (std::sscanf(m_szLine, ResText(iPatternId), &id) < 1) {
        LineError(kSyntaxError);
        return nullptr;
    }
    JnVerb* pVerb = m_verbs.Find(id);
    if (!pVerb) LineError(kVerbNotFound, id);
    return pVerb;
}

int JnMetaData::SetNLS()
{
    JnVerb* pVerb = pkLineVerb(9359);
    if (pVerb) pVerb->SetLanguage();
    return pVerb != nullptr;
}

int JnMetaData::SetFlv()
{
    JnVerb* pVerb = pkLineVerb(9361);
    if (pVerb) pVerb->SetFlavor();
    return pVerb != nullptr;
}

int JnMetaData::fSetNonInherit()
{
    JnVerb* pVerb = pkLineVerb(9365);
    if (pVerb) pVerb->SetNonInherit();
    return pVerb != nullptr;
}

int JnMetaData::fSetUsage()
{
    JnVerb* pVerb = pkLineVerb(59628);
    if (pVerb) pVerb->SetUsage();
    return pVerb != nullptr;
}

int JnMetaData::SetDocumentary()
{
    JnVerb* pVerb = pkLineVerb(59632);
    if (pVerb) pVerb->SetDocumentary();
    return pVerb != nullptr;
}

int JnMetaData::SetNonImplementation()
{
    // Only owning verbs take the mark; the line is accepted for any verb.
    JnVerb* pVerb = pkLineVerb(59631);
    if (pVerb && pVerb->Owning()) pVerb->SetNonImplementation();
    return pVerb != nullptr;
}

int JnMetaData::SetInheritance()
{
    JnVerb* pVerb = pkLineVerb(12504);
    if (!pVerb) return 0;
    pVerb->SetClass();
    if (JnObjType* pSource = pVerb->pkGetSourceType()) {
        pSource->SetClass();
        pSource->SetInheritenceVerb(pVerb);
    }
    return 1;
}

int JnMetaData::fSetTypeDef()
{
    JnVerb* pVerb = pkLineVerb(59745);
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
    JnVerb* pVerb = pkLineVerb(12505);
    if (!pVerb) return 0;
    pVerb->SetTemplate();
    if (JnObjType* pSource = pVerb->pkGetSourceType()) pSource->SetTemplatingVerb(pVerb);
    return 1;
}

int JnMetaData::SetList()
{
    JnVerb* pVerb = pkLineVerb(59655);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetListVerb(pVerb);
    return pVerb != nullptr;
}

int JnMetaData::SetSubjectArea()
{
    JnVerb* pVerb = pkLineVerb(59680);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetSubjectAreaVerb(pVerb);
    return pVerb != nullptr;
}

int JnMetaData::SetCodeLibrary()
{
    JnVerb* pVerb = pkLineVerb(60093);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetCodeLibraryVerb(pVerb);
    return pVerb != nullptr;
}

int JnMetaData::SetPackage()
{
    JnVerb* pVerb = pkLineVerb(12708);
    if (pVerb && pVerb->pkGetTargetType()) pVerb->pkGetTargetType()->SetPackageVerb(pVerb);
    return pVerb != nullptr;
}

int JnMetaData::CheckAlias()
{
    for (JnVerb* pVerb : m_verbs.Elements())
        if (!pVerb->Alias()) return LineError(kNoAlias, pVerb->pszGetName());
    // Names need an alias on every verb of a continuation chain, so they are made only now.
    m_verbs.ForEach([](JnVerb* pVerb) { pVerb->MakeNames(); });
    return 1;
}
