// The C# make object's collection of generated files.
#include "program/gen/base/build/rycsmake.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/ryfindfiles.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/genobj.h"

#include <algorithm>

namespace {
// Finds on disk what was generated for one function. iCollectFunctionFiles runs its searches
// through iFindGeneratedFiles, which turns the function into a package folder below "Src", builds
// the file pattern and hands both to iFindFilesInFolder. Each search sorts its own matches and
// appends them, so entries already in the caller's container do not move. The language and source
// extension must be set before a search: the first picks the source folder, the second is the
// default extension.
const char* const kSource = "Rymake";
} // namespace

int ComparePathsDescending(const char* pszA, const char* pszB)
{
    RY_ASSERT_AT(pszA, 34, return 0);
    RY_ASSERT_AT(pszB, 35, return 0);
    // CompareNoCase puts "a.cs" before "b.cs" with a negative answer; negated it is positive, so
    // "b.cs" sorts first.
    return -RyString(pszA).CompareNoCase(pszB);
}

void SortPathsDescending(std::vector<std::string>& paths)
{
    std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return ComparePathsDescending(a.c_str(), b.c_str()) < 0;
    });
}

int RyMake::iFindFilesInFolder(const std::string& strFolder, const std::string& strPattern, int fSubfolders,
                               std::vector<std::string>& files)
{
    FindFilesRecursively find;
    find.fSetRoot(strFolder, fSubfolders != 0);
    find.fFind(strPattern, true, false);
    for (const FoundEntry& entry : find.entries) files.push_back(entry.sPath);
    return static_cast<int>(find.entries.size());
}

int RyMake::iFindGeneratedFiles(JnObj* pFunction, const RyString& strStem, std::vector<std::string>& files,
                                const RyString& strExtension, int fPrefix)
{
    const RyString strExt = strExtension.IsEmpty() ? m_strSourceExtension : strExtension;
    JnBuildOptions* pOptions = pkGetBuildOptions();
    JnImplObj* pImpl = pOptions ? pOptions->FindImplObj(pk_TYPE_Function, m_strLanguage.c_str()) : nullptr;
    RY_ASSERT_AT(pImpl, 203, return 0);
    std::string strFolder = sResolveBuildFolder(pImpl->GetSourceDir()) + "/Src";
    if (pFunction) {
        // The generator's own folders of the package: its dotted parts, each a file name.
        RyString strPackage;
        RyFncPackage(pFunction).GetPackageName(strPackage);
        const std::string strPath = sPackageFolders(strPackage.str());
        if (!strPath.empty()) strFolder += "/" + strPath;
    }
    // Stem "Foo_" with fPrefix and "cs" gives "Foo_*.cs"; stem "Foo" without it and "lst" gives
    // "Foo.lst", one exact name.
    const std::string strPattern = strStem.str() + (fPrefix ? "*." : ".") + strExt.str();
    std::vector<std::string> found;
    // Returns before the append, so a search without matches leaves the container as it was.
    if (!iFindFilesInFolder(strFolder, strPattern, pFunction ? 0 : 1, found)) return 0;
    SortPathsDescending(found);
    files.insert(files.end(), found.begin(), found.end());
    return static_cast<int>(files.size());
}

int RyMake::iCollectFunctionFiles(const RyString& strName, std::vector<std::string>& files, JnObj* pFunction)
{
    const RyString strPrefix = strName + "_";
    // The answers of these searches are dropped: a 0 means one search found nothing, not that the
    // container is empty. The size at the end is the total.
    iFindGeneratedFiles(pFunction, strPrefix, files, RyString(), 1);
    iFindGeneratedFiles(pFunction, strName, files, RyString("lst"), 0);
    iFindGeneratedFiles(pFunction, strName, files, RyString("restext"), 0);
    iFindGeneratedFiles(pFunction, strPrefix, files, RyString("xaml"), 1);
    // Passing no function searches the whole tree below "Src", so application XAML is found
    // outside the function's package folder: "Foo" gives "Foo*.App.xaml".
    iFindGeneratedFiles(nullptr, strName, files, RyString("App.xaml"), 1);
    return static_cast<int>(files.size());
}

RyCSharpMake::RyCSharpMake(int)
{
    m_strLanguage = RyResText(kTxtCSharp);
    m_strSourceExtension = "cs";
}

void RyCSharpMake::SetProjectFileName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    m_strProjectFile = RyString(pMdl && pMdl->ModelName() ? pMdl->ModelName() : "") + ".csproj";
}
