// The generation and build systems.
#include "program/gen/base/gensub.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenbuildoptions.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"

#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rytypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/error/errreport.h"
#include "resources/ids/generate.h"

#include <cstring>

namespace {
// Answers which computer generates and which builds each platform group, from one table kept for
// the whole process. Its constructor takes the implementation names from the language descriptors,
// then reads both systems of each group from the build file and writes missing defaults back.
// Later questions are answered from memory, so a changed build file is seen after
// ReleaseGenBuildSystems, which also makes pointers handed out earlier invalid. Small helpers for
// the local computer's name and for Java text stand beside it.
JnGenBuildSystems* s_pSystems = nullptr;

constexpr const char* kLocal = "%LOCAL%";
// The implementation names of each group, empty places included, as the languages'
// descriptors place them.
using GroupNames = const char * [JnGenBuildSystems::kGroups][JnGenBuildSystems::kNamesPerGroup];
const GroupNames& GroupNameTable()
{
    static GroupNames table;
    static const int fFilled = [] {
        // Every place gets "" first, because a place that no descriptor claims would otherwise
        // stay null and be unfit for building a string.
        for (auto& group : table)
            for (const char*& psz : group) psz = "";
        // Places outside the table are skipped; if two descriptors claim the same place, the later
        // one wins.
        for (const JnGenLanguage* pLanguage : GenLanguages())
            for (const JnGenImplPlace& place : pLanguage->places)
                if (place.iGroup >= 0 && place.iGroup < JnGenBuildSystems::kGroups && place.iPlace >= 0 &&
                    place.iPlace < JnGenBuildSystems::kNamesPerGroup)
                    table[place.iGroup][place.iPlace] = place.pszImplName;
        return 1;
    }();
    static_cast<void>(fFilled);
    return table;
}
// The system type letters of the groups built on a host: Windows NT, AS/400, HP-UX.
constexpr int kHostTypes[JnGenBuildSystems::kGroups] = {0, 'N', 'A', 'U', 0, 0};

// The group's system of a section: the key's value, the default written back when it is
// missing; "%LOCAL%" stands for this computer.
RyString ReadSystem(const char* pszFile, const char* pszSection, const char* pszKey, const RyString& strDefault,
                    const RyString& strLocal)
{
    char szValue[RY_MAX_PATH] = "";
    RyGetProfileString(pszFile, pszSection, pszKey, "", szValue, sizeof szValue);
    RyString str(szValue);
    if (str.IsEmpty() && !strDefault.IsEmpty()) {
        // The default goes to the file unresolved: on a computer named PC7 a missing key is stored
        // as "%LOCAL%" while the caller gets "PC7". An empty default is not written, so that key
        // is looked up afresh at the next load.
        str = strDefault;
        fWriteBuildFileString(pszSection, pszKey, str, pszFile);
    }
    return str == kLocal ? strLocal : str;
}

// The name of the system a host conversation stands for; "" without one.
RyString HostSystem(int cType)
{
    RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation(cType);
    return pConv ? pConv->sSystem() : RyString();
}
} // namespace

const char* const (&JnGenBuildSystems::pszGroupNames(int iGroup))[kNamesPerGroup]
{
    // A group number out of range, such as -1 or 6, answers with the names of group 0.
    return GroupNameTable()[iGroup < 0 || iGroup >= kGroups ? 0 : iGroup];
}

int fWriteBuildFileString(const char* pszSection, const char* pszKey, const char* pszValue, const char* pszFile)
{
    if (RyWriteProfileString(pszFile, pszSection, pszKey, pszValue)) return 1;
    ErrorLog(kMsgBuildFileWriteFailed, pszFile ? pszFile : "");
    return 0;
}

JnGenBuildSystems::JnGenBuildSystems()
{
    // Must come before the reads below, which put this name in place of "%LOCAL%".
    GetLocalSystemName(m_strLocal);
    for (int i = 0; i < kGroups; ++i)
        for (int j = 0; j < kNamesPerGroup; ++j) m_astrNames[i][j] = GroupNameTable()[i][j];
    char szFile[RY_MAX_PATH];
    pszGetBuildFilePath(szFile);
    // The reads and the defaults written back touch the file once.
    RyProfileSession session(szFile);
    for (int i = 0; i < kGroups; ++i)
        m_astrGenSystem[i] = ReadSystem(szFile, "Generation Systems", pszGenGroupKey(i), kLocal, m_strLocal);
    for (int i = 0; i < kGroups; ++i) {
        // Groups 1 to 3 default to the system of their host conversation, which may be ""; groups
        // 0, 4 and 5 have type 0 and default to this computer.
        const RyString strDefault = kHostTypes[i] ? HostSystem(kHostTypes[i]) : RyString(kLocal);
        m_astrBuildSystem[i] = ReadSystem(szFile, "Build Systems", pszGenGroupKey(i), strDefault, m_strLocal);
    }
    // Ended by hand rather than left to the destructor, because the result tells whether the file
    // was written.
    if (!session.fEnd()) ErrorLog(kMsgBuildFileWriteFailed, szFile);
    for (int i = 0; i < kGroups; ++i) {
        // The containers receive the addresses of this object's own strings, whereas the two
        // systems below are copied.
        for (RyString& str : m_astrNames[i]) m_groups[i].names.AddToTail(&str);
        m_groups[i].strGenSystem = m_astrGenSystem[i];
        m_groups[i].strBuildSystem = m_astrBuildSystem[i];
    }
}

RyString JnGenBuildSystems::rsGetSystem(const char* pszImplName, int iKind) const
{
    const char* pszName = pszImplName ? pszImplName : "";
    if (iKind < 0 || iKind > 1) return RyString(pszName);
    for (int i = 0; i < kGroups; ++i)
        for (const RyString& str : m_astrNames[i])
            if (str == pszName) return iKind == 0 ? m_astrGenSystem[i] : m_astrBuildSystem[i];
    return RyString(pszName);
}

int JnGenBuildSystems::iIsRemote(const char* pszImplName, int iKind) const
{
    if (iKind > 1) return 2;
    // A batch build counts every step as local, whatever the build file says.
    if (pk_APP && pk_APP->pkCallbacks && pk_APP->pkCallbacks->fIsBatchBuild()) return 0;
    const RyString strSystem = rsGetSystem(pszImplName, iKind);
    const int fLocal = strSystem == m_strLocal;
    if (iKind == 0) return fLocal ? 0 : 1;
    if (fLocal) return 0;
    // A build on another computer counts as remote when the source is generated there too. With
    // generation on PC7 and build on SRV1 the names differ, so the answer is 0 unless the loop
    // below finds the name in group 0.
    if (rsGetSystem(pszImplName, 0) == strSystem) return 1;
    for (const RyString& str : m_astrNames[0])
        if (!str.IsEmpty() && str == (pszImplName ? pszImplName : "")) return 1;
    return 0;
}

JnGenBuildSystems* pkGetGenBuildSystems()
{
    if (!s_pSystems) s_pSystems = new JnGenBuildSystems;
    return s_pSystems;
}

void ReleaseGenBuildSystems()
{
    delete s_pSystems;
    s_pSystems = nullptr;
    ReleaseBuildSystemLists();
}

void GetLocalSystemName(RyString& strName)
{
    RyString str = pkGetConversationManager(0)->sGetComputerName();
    strName = str.Left(2) == "\\\\" ? str.Mid(2) : str;
}

void GetLocalPlatformName(RyString& strName) { strName = "WINNT"; }

int fIsLocalSystem(const char* pszSystem, const char* pszPlatform)
{
    RyString strSystem, strPlatform;
    GetLocalSystemName(strSystem);
    GetLocalPlatformName(strPlatform);
    return strSystem == (pszSystem ? pszSystem : "") && strPlatform == (pszPlatform ? pszPlatform : "");
}

std::string sBreakJavaUnicodeEscapes(const std::string& str)
{
    if (str.find("\\u") == std::string::npos) return str;
    std::string out;
    out.reserve(str.size() + 8);
    size_t nBackslashes = 0;
    for (char c : str) {
        // The count covers the backslashes directly before this character. One backslash and "u"
        // gives 1, so a blank is put between them; two give an even count and pass unchanged. The
        // test must come before the count is reset below.
        if (c == 'u' && nBackslashes % 2 == 1) out += ' ';
        nBackslashes = c == '\\' ? nBackslashes + 1 : 0;
        out += c;
    }
    return out;
}

RyString sMakeJavaIdentifier(const RyString& str)
{
    std::string out = str.str();
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Spelled-out ranges do not depend on the locale, as isalnum would.
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')) c = '_';
    }
    return RyString(out.c_str());
}
