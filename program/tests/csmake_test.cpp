// The recursive file search, and the C# make's collection of a function's generated files
// through it: folders in search order, patterns that list files only, the package's folder,
// and the found paths appended from Z to A.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/build/rycsmake.h"
#include "program/gen/base/build/ryfindfiles.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Makes the missing parent folders first, so one call can place a file several levels deep. One
// byte of content is enough, as the tests using it compare paths.
void Touch(const std::string& strPath)
{
    fs::create_directories(fs::path(strPath).parent_path());
    WriteFileBytes(strPath, "x");
}

// The paths with the folder's own part taken off.
std::vector<std::string> Relative(const std::vector<std::string>& paths, const std::string& strFolder)
{
    std::vector<std::string> out;
    // The slash belongs to the comparison: with the folder "/t/A", "/t/A/b.cs" becomes "b.cs",
    // while "/t/AB/b.cs" is marked. A path outside the folder is kept with its mark rather than
    // dropped, so a stray result fails the comparison and shows itself.
    for (const std::string& str : paths)
        out.push_back(str.compare(0, strFolder.size() + 1, strFolder + "/") == 0 ? str.substr(strFolder.size() + 1)
                                                                                 : "OUTSIDE:" + str);
    return out;
}

std::vector<std::string> Found(const FindFilesRecursively& find, const std::string& strFolder)
{
    std::vector<std::string> paths;
    // Keeps the order of the entries, so the expected lists check the order of the search as well
    // as what it finds.
    for (const FoundEntry& e : find.entries) paths.push_back(e.sPath);
    return Relative(paths, strFolder);
}
} // namespace

TEST(FindFilesTest, TrailingSeparatorsAndWhiteSpaceAreTrimmedFromTheRoot)
{
    struct Case {
        const char* pszRoot;
        const char* pszTrimmed;
    };
    const Case cases[] = {
        {"Gen///", "Gen"},
        {"Gen\\\\\\", "Gen"},
        {"Gen/ \t", "Gen"},
        {"Gen", "Gen"},
        {"a/b/Gen", "a/b/Gen"},
        // The last backslash decides while there is one: a slash after it stays.
        {"a\\Gen/", "a\\Gen/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszRoot);
        FindFilesRecursively find;
        // The roots are plain names that the test does not create, so the result is not checked
        // here; what counts is the trimmed text. With false as the second argument the folder list
        // holds the root alone.
        find.fSetRoot(c.pszRoot, false);
        EXPECT_EQ(find.sRoot, c.pszTrimmed);
        ASSERT_EQ(find.folders.size(), 1u);
        EXPECT_EQ(find.folders[0], c.pszTrimmed);
    }
}

TEST(FindFilesTest, ARootWithTrailingSeparatorsIsSearchedAsTheFolderItself)
{
    TempDir dir;
    Touch(dir.File("Gen/F.java"));
    FindFilesRecursively find;
    ASSERT_TRUE(find.fSetRoot(dir.File("Gen///"), false));
    ASSERT_TRUE(find.fFind("*.java", true, false));
    // The single slash shows that the root was trimmed before the file name was joined to it; an
    // untrimmed root would give "Gen///F.java".
    EXPECT_EQ(Found(find, dir.path()), std::vector<std::string>{"Gen/F.java"});
}

TEST(FindFilesTest, FoldersBelowTheRootAreSearchedDeepestFirstAndTheRootLast)
{
    TempDir dir;
    for (const char* psz : {"A/a.cs", "A/B/b.cs", "A/B/C/c.cs", "A/D/d.cs", "A/B/C/x.txt"}) Touch(dir.File(psz));
    FindFilesRecursively find;
    ASSERT_TRUE(find.fSetRoot(dir.File("A"), true));
    // A folder follows everything below it, and folders side by side go by name: B with its C
    // comes before D, and the root A ends the list. Sorting the paths by text would put A first.
    EXPECT_EQ(Relative(find.folders, dir.path()), (std::vector<std::string>{"A/B/C", "A/B", "A/D", "A"}));
    ASSERT_TRUE(find.fFind("*.cs", true, false));
    // The entries follow the folder list, one folder after the other, so "A/a.cs" comes last.
    // "x.txt" lies in a searched folder and is left out by the pattern alone.
    EXPECT_EQ(Found(find, dir.path()), (std::vector<std::string>{"A/B/C/c.cs", "A/B/b.cs", "A/D/d.cs", "A/a.cs"}));
}

TEST(FindFilesTest, FilesAndFoldersAreListedOnlyAsAsked)
{
    TempDir dir;
    Touch(dir.File("Src/b.java"));
    Touch(dir.File("Src/a.java"));
    // The pattern has to cover the whole name: "a.javax" begins like a match but goes on after
    // ".java", and it appears in none of the expected lists.
    Touch(dir.File("Src/a.javax"));
    fs::create_directories(dir.File("Src/Folder.java"));
    struct Case {
        const char* pszWhat;
        bool fFiles, fFolders;
        std::vector<std::string> found;
    };
    // Names within a folder come in byte order, not in the order of creation: "a.java" precedes
    // "b.java", which was made first, and "Folder.java" precedes both because capitals sort before
    // small letters.
    const Case cases[] = {
        {"files: a folder named *.java is not one", true, false, {"Src/a.java", "Src/b.java"}},
        {"folders only", false, true, {"Src/Folder.java"}},
        {"both, by name", true, true, {"Src/Folder.java", "Src/a.java", "Src/b.java"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        FindFilesRecursively find;
        find.fSetRoot(dir.File("Src"), false);
        ASSERT_TRUE(find.fFind("*.java", c.fFiles, c.fFolders));
        EXPECT_EQ(Found(find, dir.path()), c.found);
        // Both sides are reduced to a truth value first, since the flag and the masked attribute
        // bit may be different nonzero numbers for the same folder.
        for (const FoundEntry& e : find.entries)
            EXPECT_EQ(e.fIsFolder != 0, (e.dwAttributes & kFileAttributeDirectory) != 0) << e.sPath;
    }
}

TEST(FindFilesTest, AMissingFolderFindsNothingAndIsNoFailure)
{
    TempDir dir;
    FindFilesRecursively find;
    // A missing root answers true from both calls, so a caller cannot tell it from an empty folder
    // by the result; the empty entry list is the answer.
    EXPECT_TRUE(find.fSetRoot(dir.File("missing"), true));
    EXPECT_TRUE(find.fFind("*", true, true));
    EXPECT_TRUE(find.entries.empty());
}

TEST(FindFilesTest, EntriesCarryTheirAttributesSizeAndTimes)
{
    TempDir dir;
    WriteFileBytes(dir.File("plain.cs"), "12345");
    WriteFileBytes(dir.File(".hidden.cs"), "");
    WriteFileBytes(dir.File("locked.cs"), "");
    // Mode 0444 leaves no write permission for anyone, which the search has to report as the
    // read-only attribute.
    chmod(dir.File("locked.cs").c_str(), 0444);
    FindFilesRecursively find;
    find.fSetRoot(dir.path(), false);
    ASSERT_TRUE(find.fFind("*.cs", true, false));
    // Stops the test on a wrong count, because the lines below index the entries directly.
    ASSERT_EQ(find.entries.size(), 3u);
    // Byte order: ".hidden.cs", "locked.cs", "plain.cs".
    EXPECT_EQ(find.entries[0].dwAttributes, kFileAttributeHidden);
    EXPECT_EQ(find.entries[1].dwAttributes, kFileAttributeReadOnly);
    // The comparisons are for equality, not for a bit: a plain file carries the normal attribute,
    // and the locked one carries read-only with nothing beside it.
    EXPECT_EQ(find.entries[2].dwAttributes, kFileAttributeNormal);
    EXPECT_EQ(find.entries[2].nSizeLow, 5u);
    EXPECT_EQ(find.entries[2].nSizeHigh, 0u);
    // After 1 January 2020 in 100-nanosecond steps since 1601.
    EXPECT_GT(find.entries[2].ftLastWrite, 132223104000000000ULL);
}

TEST(ComparePathsTest, PathsSortFromZToAWithoutRegardToCase)
{
    std::vector<std::string> paths{"a_1.cs", "B_2.cs", "c_3.cs", "A_0.cs"};
    SortPathsDescending(paths);
    // "a_1.cs" and "A_0.cs" tie on the letter once case is ignored, so the digit decides and 1
    // goes before 0. A byte comparison would have put "a_1.cs" ahead of "B_2.cs".
    EXPECT_EQ(paths, (std::vector<std::string>{"c_3.cs", "B_2.cs", "a_1.cs", "A_0.cs"}));
    // A negative result places the first argument earlier in the list, so "b" against "A" is
    // negative although b is the later letter.
    EXPECT_LT(ComparePathsDescending("b", "A"), 0);
    EXPECT_GT(ComparePathsDescending("a", "B"), 0);
    EXPECT_EQ(ComparePathsDescending("abc", "ABC"), 0);
}

TEST(ComparePathsTest, ANullPathIsAnInternalConsistencyFailure)
{
    for (int iLine : {34, 35}) {
        // A recorder for each pass, so that the count of one failure below belongs to this call.
        // The failure's iLine tells the two null arguments apart, and the comparison still answers
        // 0.
        AssertRecorder recorder;
        EXPECT_EQ(iLine == 34 ? ComparePathsDescending(nullptr, "a") : ComparePathsDescending("a", nullptr), 0);
        ASSERT_EQ(recorder.failures().size(), 1u);
        EXPECT_EQ(recorder.failures()[0].strSource, "Rymake");
        EXPECT_EQ(recorder.failures()[0].iLine, iLine);
    }
}

class CSharpMakeTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the lines below would go on with a program that was not opened.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild("[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n");
    }
    void WriteBuild(const std::string& strSections)
    {
        // Replaces the whole file beside the model, so a later call drops the sections of an
        // earlier one. The options are released after the write, so that the next use takes the
        // new text.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\n[Name allocation]\nEnabled=0\n" + strSections);
        ReleaseBuildOptions();
    }
    std::string Src() const { return fs::path(m_strModel).parent_path().string() + "/src/csharp/Src"; }
    // A function held by the package chain outer.inner... (none for an empty list).
    JnObj* Function(const char* pszName, const std::vector<const char*>& packages)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        JnObj* pHolder = nullptr;
        // The list runs from the outside in: for {"a", "b", "c"}, a holds b, b holds c, and the
        // function is held by c alone. That is the package whose files are expected in "a/b/c".
        for (const char* psz : packages) {
            JnObj* pPackage = ModelObjects::Obj(psz, pk_TYPE_Package);
            if (pHolder) Hold(pHolder, pPackage);
            pHolder = pPackage;
        }
        if (pHolder) Hold(pHolder, pFunction);
        return pFunction;
    }
    static void Hold(JnObj* pPackage, JnObj* pMember)
    {
        // The verb is asked of the member's type, so the same helper puts a package or a function
        // into a package. A null verb ends this helper only; the caller goes on without the link.
        JnVerb* pVerb = pMember->pkGetObjType()->pkGetPackageVerb();
        ASSERT_NE(pVerb, nullptr);
        ModelObjects::Trp(pPackage, pVerb, pMember);
    }
};

TEST_F(CSharpMakeTest, TheMakeNamesItsLanguageExtensionAndProject)
{
    RyCSharpMake make(0);
    EXPECT_EQ(make.sGetLanguage().str(), "C#");
    EXPECT_EQ(make.sGetSourceExtension().str(), "cs");
    EXPECT_EQ(make.fIsValid(), 1);
    make.SetProjectFileName();
    EXPECT_EQ(make.sGetProjectFile().str(), "orders.csproj");
}

TEST_F(CSharpMakeTest, AFunctionsFilesAreFoundInItsPackagesFolderAndItsApplicationXamlAnywhere)
{
    for (const char* psz : {"Ord_RyFnc.cs", "Ord_RyDat.cs", "Ord_RyPnl.xaml.cs", "Ord.lst", "Ord.restext",
                            "Ord_RyPnl.xaml", "Ordx.cs", "Ord_RyFnc.java", "Other_RyFnc.cs"})
        Touch(Src() + "/a/b/c/" + psz);
    // Outside the package's folder only the application XAML is looked for.
    for (const char* psz : {"Ord_Stray.cs", "Ord.App.xaml", "x/OrdList.App.xaml", "x/y/Other.App.xaml"})
        Touch(Src() + "/" + psz);
    JnObj* pFunction = Function("Ord", {"a", "b", "c"});
    RyCSharpMake make(0);
    std::vector<std::string> files{"kept"};
    // The result is the size of the container after the search, not the number added: eight files
    // found and the one entry that was there make 9.
    EXPECT_EQ(make.iCollectFunctionFiles(RyString("Ord"), files, pFunction), 9);
    EXPECT_EQ(files[0], "kept");
    files.erase(files.begin());
    // Z to A holds within each group of files, not over the whole list: the .cs files come first,
    // then .lst, .restext and .xaml, then the application XAML. "OrdList.App.xaml" is taken too,
    // because its name begins with "Ord".
    EXPECT_EQ(Relative(files, Src()),
              (std::vector<std::string>{"a/b/c/Ord_RyPnl.xaml.cs", "a/b/c/Ord_RyFnc.cs", "a/b/c/Ord_RyDat.cs",
                                        "a/b/c/Ord.lst", "a/b/c/Ord.restext", "a/b/c/Ord_RyPnl.xaml",
                                        "x/OrdList.App.xaml", "Ord.App.xaml"}));
}

TEST_F(CSharpMakeTest, OneSearchLooksInTheFolderOfItsFunctionsPackage)
{
    Touch(Src() + "/a_1.cs");
    Touch(Src() + "/B_2.cs");
    Touch(Src() + "/sub/c_3.cs");
    Touch(Src() + "/p/q/d_4.cs");
    Touch(Src() + "/Dflt/Pkg/e_5.cs");
    WriteBuild("[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n[CSharp build]\nDefaultPackage=Dflt.Pkg\n");
    // A meta function has no package name at all.
    JnObj* pPlain = Function("Plain", {});
    ModelObjects::Trp(pPlain, pk_VERB_FncTypeSys, ModelObjects::Obj("Meta", pk_TYPE_System));
    JnObj* pNested = Function("Nested", {"p", "q"});
    JnObj* pDefault = Function("Default", {});
    // No package holds this function either, but its link to C# is expected to bring in the
    // default package, whose dot parts two folders: "Dflt.Pkg" is looked for in "Dflt/Pkg".
    ModelObjects::Trp(pDefault, pk_VERB_FncLanguageSys, ModelObjects::Obj("C#", pk_TYPE_System));
    struct Case {
        const char* pszWhat;
        JnObj* pFunction;
        const char* pszStem;
        int fPrefix;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"no package: Src alone, from Z to A", pPlain, "", 1, {"B_2.cs", "a_1.cs"}},
        {"package p.q: Src/p/q", pNested, "", 1, {"p/q/d_4.cs"}},
        {"the build file's default package", pDefault, "", 1, {"Dflt/Pkg/e_5.cs"}},
        {"no function: Src and every folder below",
         nullptr,
         "",
         1,
         {"sub/c_3.cs", "p/q/d_4.cs", "Dflt/Pkg/e_5.cs", "B_2.cs", "a_1.cs"}},
        {"without the prefix the name is whole", pPlain, "a_1", 0, {"a_1.cs"}},
        {"nothing matched", pPlain, "zz", 1, {}},
    };
    RyCSharpMake make(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::vector<std::string> files{"kept"};
        const int n = make.iFindGeneratedFiles(c.pFunction, RyString(c.pszStem), files, RyString(), c.fPrefix);
        // Nothing found answers 0 even though the container was not empty, and leaves it.
        EXPECT_EQ(n, c.found.empty() ? 0 : static_cast<int>(c.found.size()) + 1);
        ASSERT_EQ(files[0], "kept");
        files.erase(files.begin());
        EXPECT_EQ(Relative(files, Src()), c.found);
    }
}

TEST_F(CSharpMakeTest, WithoutACSharpImplementationTheSearchIsAnInternalConsistencyFailure)
{
    WriteBuild("");
    // A file the stem "a" would match, so the empty result comes from the absent C# section and
    // not from an empty folder.
    Touch(Src() + "/a_1.cs");
    // Stands before the make, so a failure recorded while the make is constructed would count as
    // well.
    AssertRecorder recorder;
    RyCSharpMake make(0);
    std::vector<std::string> files;
    EXPECT_EQ(make.iFindGeneratedFiles(nullptr, RyString("a"), files, RyString(), 1), 0);
    EXPECT_TRUE(files.empty());
    ASSERT_EQ(recorder.failures().size(), 1u);
    EXPECT_EQ(recorder.failures()[0].iLine, 203);
}
