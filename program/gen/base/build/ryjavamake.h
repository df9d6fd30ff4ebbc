// The Java make: the Ant project "Src/buildJava.xml" of the Java function source folder, the
// script that runs Ant on it, the list of the Java sources to compile and the two pattern
// lists of classes and resources; and the searches for generated Java files.
#pragma once

#include "platform/ryutil/rystring.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class JnBuild;
class JnObj;

class RyJavaMake {
public:
    static constexpr int kPlain = 0;
    static constexpr int kBuild = 1;
    static constexpr int kCompileSelected = 4;

    explicit RyJavaMake(int iKind);
    RyJavaMake(const RyJavaMake&) = delete;
    RyJavaMake& operator=(const RyJavaMake&) = delete;
    ~RyJavaMake();

    // The Ant project and, for a build or a compile of the selection, the script and the
    // three lists for the requests; 0 when the project cannot be written.
    int fWriteBuildFiles(const std::vector<JnBuild*>& requests);
    // The real objects the function calls, appended once each; answers the list's length.
    int iGetCalledFunctions(JnObj* pFunction, std::vector<JnObj*>& called);
    // The generated files named by the stem, "*." and the extension ("java" when empty),
    // appended from Z to A; answers the list's length, or 0 when nothing matched.
    int iFindGeneratedFiles(JnObj* pObj, const RyString& strName, std::vector<std::string>& files,
                            const RyString& strExt);
    // The generated files of the function whose file name followed by "_" is strName.
    int iCollectFunctionFiles(const RyString& strName, std::vector<std::string>& files, JnObj* pFunction);

    // One file under the marker (or none) in the file map.
    void AddFile(const std::string& strPath, const char* pszMarker);
    // The source list's lines of the file map, pass by pass.
    std::string sSourceListText() const;
    // The Ant project's text.
    std::string sBuildFileText();
    int iGetKind() const { return m_iKind; }
    int fUseObjectNames() const { return m_fUseObjectNames; }

    // The folders: the Java function source folder, the Java build source setting, the 32-bit
    // target folder, each as a folder path; the Java run-time folder.
    static std::string sJavaSourceFolder();
    static std::string sBuildSourceSetting();
    static std::string sTargetFolder();
    static std::string sRuntimeFolder();
    // "<model>.java" with the model name's blanks made "_".
    static std::string sJobName();
    // The name of the model's jar, without ".jar": "DefaultCodeLibraryName", else the model's.
    static std::string sCodeLibraryName();

private:
    void WriteBuildLists(const std::vector<JnBuild*>& requests);
    void CollectSelectionFiles(const std::vector<JnBuild*>& requests);
    void CollectCalledParameterFiles(const std::vector<JnBuild*>& requests);
    void CollectEntryFiles(JnBuild* pRequest);
    int iFindSourceFolderFiles(const std::string& strFolder, const std::string& strPattern, const std::string& strExt,
                               std::vector<std::string>& files);

    int m_iKind;
    int m_fUseObjectNames;
    // The file map in the order of its keys' insertion, a key's place found through an index,
    // and how many keys hold each path.
    std::vector<std::pair<std::string, std::string>> m_files;
    std::unordered_map<std::string, size_t> m_keyIndex;
    std::unordered_map<std::string, int> m_pathCount;
};

// The text as one word for a POSIX shell: in single quotes, each of its own made '\''.
std::string sShellWord(const std::string& str);
// The part of the path after its first "/Src/"; the whole path without one.
std::string sPathBelowSrc(const std::string& strPath);

// The Java folder: RyJava in the product's common data folder, else beside the program.
std::string sGetJavaFolder();
