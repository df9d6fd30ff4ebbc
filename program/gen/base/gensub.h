// The generation and build systems: for each platform group, the computer that generates
// it and the one that builds it, as the model build file names them; and the writer of one
// build file key.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

// Writes one key of one section of a profile file; logs the failure and answers 0.
int fWriteBuildFileString(const char* pszSection, const char* pszKey, const char* pszValue, const char* pszFile);

class JnGenBuildSystems {
public:
    static constexpr int kGroups = 6;
    static constexpr int kNamesPerGroup = 6;

    // One group: its implementation names, empty places included, and copies of its
    // generation and build systems.
    struct Group {
        JnContainer<RyString> names;
        RyString strGenSystem;
        RyString strBuildSystem;
    };

    // Reads the systems of the build file, writing back the defaults of missing keys.
    JnGenBuildSystems();
    JnGenBuildSystems(const JnGenBuildSystems&) = delete;
    JnGenBuildSystems& operator=(const JnGenBuildSystems&) = delete;

    // The generation system (kind 0) or build system (kind 1) of the first group naming the
    // implementation (case matters); the name itself when none does or for another kind.
    RyString rsGetSystem(const char* pszImplName, int iKind) const;
    // Whether the step of the kind runs on another computer: 0 or 1; 2 for a kind above 1.
    int iIsRemote(const char* pszImplName, int iKind) const;

    const RyString& rkGetLocalSystem() const { return m_strLocal; }
    // The six implementation names of a group (0 Windows C++, 1 Windows NT server, 2 AS/400,
    // 3 HP-UX, 4 Java, 5 C#), empty places included.
    static const char* const (&pszGroupNames(int iGroup))[kNamesPerGroup];
    const Group& rkGetGroup(int i) const { return m_groups[i]; }

private:
    RyString m_astrNames[kGroups][kNamesPerGroup];
    RyString m_astrGenSystem[kGroups];
    RyString m_astrBuildSystem[kGroups];
    Group m_groups[kGroups];
    RyString m_strLocal;
};

// The systems table, built on first use.
JnGenBuildSystems* pkGetGenBuildSystems();

// This computer's name as the host conversation manager keeps it, without "\\".
void GetLocalSystemName(RyString& strName);
// The platform this program builds for: "WINNT".
void GetLocalPlatformName(RyString& strName);
// Whether both names are this computer's (exact comparisons).
int fIsLocalSystem(const char* pszSystem, const char* pszPlatform);

// A text made a Java identifier: every character other than A-Z, a-z, 0-9 and "_" becomes
// "_" (an accented letter too), one for one.
RyString sMakeJavaIdentifier(const RyString& str);
// Java reads a backslash before "u" as a Unicode escape wherever it stands, comments included,
// unless that backslash is itself escaped (an odd run of backslashes before the "u"): a blank
// goes between them, so no comment text becomes a line end or code, nor fails the compile.
std::string sBreakJavaUnicodeEscapes(const std::string& str);
