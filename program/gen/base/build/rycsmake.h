// The C# make object: the language and source extension of generated C# code, and the search
// for what the C# generator wrote for one function (its sources, list and resource-text
// files, XAML files and application XAML). The Java make shares the folder search.
#pragma once

#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnObj;

// The base of the makes that collect generated files.
class RyMake {
public:
    RyMake() = default;
    RyMake(const RyMake&) = delete;
    RyMake& operator=(const RyMake&) = delete;
    virtual ~RyMake() = default;

    // ---- in slot order ----
    virtual void WriteMakeFile() {}
    virtual int fIsValid() { return 1; }
    virtual void SetProjectFileName() {}

    // The generated files of the function whose file name (blanks made "_") is strName,
    // appended to the container; answers the container's length.
    int iCollectFunctionFiles(const RyString& strName, std::vector<std::string>& files, JnObj* pFunction);
    // One search: with a function, its package's folder under "<source>/Src" alone; without,
    // "<source>/Src" and every folder below it. The pattern is the stem, then "*." (fPrefix)
    // or "." and the extension (the source extension when empty). The matches go to the end
    // of the container, from Z to A; answers the container's length, or 0 when nothing
    // matched (whatever the container held).
    int iFindGeneratedFiles(JnObj* pFunction, const RyString& strStem, std::vector<std::string>& files,
                            const RyString& strExtension, int fPrefix);
    // The files of the folder (and with fSubfolders of every folder below it) that match the
    // pattern, appended in the order found; answers the number appended.
    static int iFindFilesInFolder(const std::string& strFolder, const std::string& strPattern, int fSubfolders,
                                  std::vector<std::string>& files);

    const RyString& sGetLanguage() const { return m_strLanguage; }
    const RyString& sGetProjectFile() const { return m_strProjectFile; }
    const RyString& sGetSourceExtension() const { return m_strSourceExtension; }

protected:
    RyString m_strLanguage;
    RyString m_strProjectFile;
    RyString m_strSourceExtension;
};

class RyCSharpMake : public RyMake {
public:
    explicit RyCSharpMake(int iUnused);
    // The make's own project is written by the local C# build's projects instead.
    void WriteMakeFile() override {}
    void SetProjectFileName() override;
};

// The negated comparison of the texts ignoring case, so that sorted paths run from Z to A;
// a null text is an internal consistency failure and compares as equal.
int ComparePathsDescending(const char* pszA, const char* pszB);
// The paths sorted by ComparePathsDescending; paths equal but for case keep their order.
void SortPathsDescending(std::vector<std::string>& paths);
