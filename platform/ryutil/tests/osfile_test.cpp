// Files by path: copy and rename replacing their targets, size and dates, shadow paths,
// temporary files and touching.
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryfileutil.h"

#include "testsupport/scopedenv.h"
#include "testsupport/tempdir.h"
#include "testsupport/testfilesystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {
// Counts the regular files lying directly in the folder. Subfolders are neither counted nor
// entered, so a test can compare the result with the files it made itself and notice a temporary
// file left beside them.
int FilesIn(const std::string& strDir)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strDir)) n += entry.is_regular_file() ? 1 : 0;
    return n;
}
} // namespace

TEST(OSFile, RenameReplacesAnExistingTargetAndFollowsTheFile)
{
    TempDir dir;
    WriteFileBytes(dir.File("model.mdl"), "old model");
    WriteFileBytes(dir.File("model.mdl.shd"), "new model");
    // A reader holding the old file keeps reading the old content: the name moved, the
    // file was never rewritten in place.
    JnFileDesc reader;
    // The reader must be open before the rename: its descriptor stays bound to the old file's
    // data, which lives on without a name until the reader closes.
    ASSERT_TRUE(reader.fOpen(dir.File("model.mdl").c_str(), "rb"));
    JnOSFile shadow(dir.File("model.mdl.shd").c_str());
    ASSERT_TRUE(shadow.Rename(dir.File("model.mdl").c_str()));
    // A successful Rename also moves the object to the new path, so later calls on shadow act on
    // model.mdl. The old name therefore needs a fresh object in the Exists check below.
    EXPECT_STREQ(shadow.Path(), dir.File("model.mdl").c_str());
    EXPECT_EQ(ReadFileBytes(dir.File("model.mdl")), "new model");
    EXPECT_FALSE(JnOSFile(dir.File("model.mdl.shd").c_str()).Exists());
    // Nine bytes are just the length of "old model", with no room for a terminator, which is why
    // the comparison builds its string from an explicit length.
    char buf[9];
    ASSERT_TRUE(reader.fRead(buf, 9));
    EXPECT_EQ(std::string(buf, 9), "old model");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(OSFile, RenameOfAMissingFileFails)
{
    TempDir dir;
    WriteFileBytes(dir.File("target"), "kept");
    JnOSFile missing(dir.File("missing").c_str());
    // A failed rename must change nothing: the object keeps its own path and the target, which was
    // at risk of being replaced, keeps its content.
    EXPECT_FALSE(missing.Rename(dir.File("target").c_str()));
    EXPECT_STREQ(missing.Path(), dir.File("missing").c_str());
    EXPECT_EQ(ReadFileBytes(dir.File("target")), "kept");
}

TEST(OSFile, CopyReplacesTheTargetWithTheBytesAndPermissions)
{
    TempDir dir;
    // The explicit length keeps the embedded zero byte: 3 + 1 + 4 + 1 = 9. Without it the string
    // would end at "bld", and a copy that stopped at a zero byte would go unnoticed.
    std::string strBytes("bld\0file\xFF", 9);
    WriteFileBytes(dir.File("a.bld"), strBytes);
    // The mode is set explicitly, so that the check on the target compares with a known value and
    // not with whatever the umask gave.
    chmod(dir.File("a.bld").c_str(), 0640);
    // The old target has 24 bytes against 9 in the source. A copy written over it without cutting
    // it would leave a tail, and the comparison would fail.
    WriteFileBytes(dir.File("b.bld"), "older and longer content");
    JnOSFile source(dir.File("a.bld").c_str());
    ASSERT_TRUE(source.Copy(dir.File("b.bld").c_str()));
    EXPECT_EQ(ReadFileBytes(dir.File("b.bld")), strBytes);
    struct stat st;
    ASSERT_EQ(stat(dir.File("b.bld").c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir.path()), 2); // no temporary copy left behind

    // Two ways to fail: no source, and no folder for the target. The first must not leave an empty
    // "c" behind, which the last line checks.
    EXPECT_FALSE(JnOSFile(dir.File("missing").c_str()).Copy(dir.File("c").c_str()));
    EXPECT_FALSE(source.Copy(dir.File("no/such/folder/c").c_str()));
    EXPECT_FALSE(JnOSFile(dir.File("c").c_str()).Exists());
}

// A first, undisturbed copy records its file operations. The loop then repeats the copy once for
// each recorded step, first with that step failing and then with a power cut at it, so a step
// added to Copy is covered without changing the loop.
TEST(OSFile, ACopyFailingOrStoppedAtAnyStepLeavesTheOldTargetOrTheNew)
{
    TempDir dir;
    std::string strSource = dir.File("a.bld"), strTarget = dir.File("b.bld");
    // Rebuilds the folder from nothing, so that a temporary file left by the previous pass, as a
    // simulated stop may leave one, can't disturb the next count or the next copy.
    auto Prepare = [&] {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        WriteFileBytes(strSource, "new");
        WriteFileBytes(strTarget, "old");
    };
    Prepare();
    TestFileSystem steps;
    ASSERT_TRUE(JnOSFile(strSource.c_str()).Copy(strTarget.c_str(), steps));
    // The data is on the disk before its name, and the name before the copy is done.
    std::string strOps;
    for (const auto& step : steps.Steps()) strOps += std::string(TestFileSystem::OpName(step.eOp)) + " ";
    // The order carries the guarantee: a rename before the sync could leave the new name on data
    // that was lost. Each name is followed by a space, hence the one at the end.
    EXPECT_EQ(strOps, "open write flush sync close rename syncdir ");
    for (int i = 0; i < static_cast<int>(steps.Steps().size()); ++i) {
        SCOPED_TRACE(TestFileSystem::OpName(steps.Steps()[static_cast<size_t>(i)].eOp));
        Prepare();
        TestFileSystem failing;
        failing.FailAt(i);
        // Copy reports failure for each of the seven steps, the last included. False therefore
        // doesn't mean that the target is unchanged: at step 6, syncdir, the new content is
        // already there but its name may not outlast a power cut.
        EXPECT_FALSE(JnOSFile(strSource.c_str()).Copy(strTarget.c_str(), failing));
        // Only a failing sync of the folder comes after the new content is in place.
        std::string strAfter = ReadFileBytes(strTarget);
        EXPECT_EQ(strAfter, steps.Steps()[static_cast<size_t>(i)].eOp == TestFileSystem::OP_SYNCDIR ? "new" : "old");
        // Source and target alone remain, so a copy that fails, unlike one that is stopped, must
        // clear away its own temporary file.
        EXPECT_EQ(FilesIn(dir.path()), 2);

        Prepare();
        TestFileSystem stopping;
        stopping.CrashAfter(i);
        // The result is ignored on purpose: after a stop nobody is left to read it, and what
        // counts is the content found after Restart.
        JnOSFile(strSource.c_str()).Copy(strTarget.c_str(), stopping);
        // Restart has to come before the read, as it is the call that brings the folder to the
        // state a power cut would leave.
        stopping.Restart();
        strAfter = ReadFileBytes(strTarget);
        EXPECT_TRUE(strAfter == "old" || strAfter == "new") << strAfter.size() << " bytes";
    }
}

TEST(OSFile, AReplacingWriterHoldsItsFileAndWhatStoppedWritersLeftIsRemoved)
{
    TempDir dir;
    std::string strTarget = dir.File("m.opn");
    WriteFileBytes(strTarget, "old");
    // Puts a file of the given name and mode beside the target, standing for what a stopped writer
    // or the user may have left there.
    auto Leave = [&](const std::string& strName, mode_t mode) {
        WriteFileBytes(dir.File(strName), "partial");
        chmod(dir.File(strName).c_str(), mode);
    };
    // The one name that RyRemoveLeftovers must take: the target's name, ".tarn~" and six
    // characters. The names below each miss one part of that pattern and must survive.
    Leave("m.opn.tarn~aB3dE6", 0600);     // left by a writer that was stopped
    Leave("m.opn.backup", 0644);          // the user's
    Leave("m.opn.aB3dE6", 0600);          // the user's too: six letters, but not the program's naming
    Leave("m.opn.tarn~toolong1", 0600);   // not a name a writer makes
    Leave("m.opn.x.tarn~aB3dE6", 0600);   // another target's
    Leave("other.opn.tarn~aB3dE6", 0600); // beside another target
    {
        // The inner block ends the writer's life before the files are counted. While it is open,
        // its own temporary file lies in the folder under a name of the same kind.
        RyReplacingWriter writer(strTarget.c_str());
        ASSERT_TRUE(writer.fOpened());
        ASSERT_TRUE(writer.fWrite("new", 3));
        // The writer's own file is held: only the stopped one goes.
        EXPECT_EQ(RyRemoveLeftovers(strTarget.c_str()), 1);
        ASSERT_TRUE(writer.fCommit());
    }
    EXPECT_EQ(ReadFileBytes(strTarget), "new");
    EXPECT_FALSE(JnOSFile(dir.File("m.opn.tarn~aB3dE6").c_str()).Exists());
    EXPECT_TRUE(JnOSFile(dir.File("m.opn.aB3dE6").c_str()).Exists());
    // Seven files were made, the target and six beside it. One was removed and the writer's file
    // took the target's name, which leaves 6.
    EXPECT_EQ(FilesIn(dir.path()), 6);
    EXPECT_EQ(RyRemoveLeftovers(strTarget.c_str()), 0);
}

TEST(OSFile, TheTestFileSystemKeepsOnlyWhatWasPutOnTheDiskThroughAPowerCut)
{
    TempDir dir;
    std::string strKept = dir.File("kept"), strGone = dir.File("gone");
    // Written past the test file system, so it stands for a file that was on the disk before the
    // program started.
    WriteFileBytes(strKept, "on the disk");
    TestFileSystem fs;
    // The lambda returns nothing because ASSERT_TRUE leaves the enclosing function with a plain
    // return. A failure therefore ends this lambda, not the test that called it.
    auto Make = [&fs](const std::string& strPath, const char* pszData, bool fSync) {
        std::FILE* pFile = fs.Open(strPath.c_str(), "wb");
        ASSERT_TRUE(pFile);
        ASSERT_TRUE(fs.Write(pFile, pszData, std::strlen(pszData)));
        if (fSync) {
            ASSERT_TRUE(fs.Sync(pFile));
        }
        ASSERT_TRUE(fs.Close(pFile));
    };
    // Synced with its name: kept. Synced without its name, or named without its data: not.
    Make(dir.File("a"), "data a", true);
    Make(dir.File("b"), "data b", false);
    // SyncDir takes the path of a file and syncs the folder holding it. That makes the names of
    // both a and b durable, though b's data was not synced; c is created afterwards and isn't
    // covered.
    ASSERT_TRUE(fs.SyncDir(dir.File("a").c_str()));
    Make(dir.File("c"), "data c", true);
    // A removal and a rename not synced are undone; new data in an old file is lost.
    ASSERT_TRUE(fs.Remove(strKept.c_str()));
    ASSERT_TRUE(fs.Rename(dir.File("a").c_str(), strGone.c_str()));
    // Mode "r+b" writes over the start of the file without cutting it, so the file keeps its six
    // bytes.
    std::FILE* pFile = fs.Open(dir.File("b").c_str(), "r+b");
    ASSERT_TRUE(pFile);
    ASSERT_TRUE(fs.Write(pFile, "more", 4));
    ASSERT_TRUE(fs.Close(pFile));
    fs.Restart();
    EXPECT_EQ(ReadFileBytes(strKept), "on the disk");
    EXPECT_EQ(ReadFileBytes(dir.File("a")), "data a");
    // The name and length of b were kept but not its data, so six zero bytes come back: the length
    // of "data b", with neither the old text nor "more".
    EXPECT_EQ(ReadFileBytes(dir.File("b")), std::string(6, '\0'));
    EXPECT_FALSE(JnOSFile(dir.File("c").c_str()).Exists());
    EXPECT_FALSE(JnOSFile(strGone.c_str()).Exists());
    // The three are kept, a and b; c and the renamed file are gone.
    EXPECT_EQ(FilesIn(dir.path()), 3);
}

TEST(OSFile, ExistsSizeDeleteAndDates)
{
    TempDir dir;
    JnOSFile file(dir.File("f").c_str());
    EXPECT_FALSE(file.Exists());
    // A missing file gives -1, which keeps it apart from an empty file, whose size is 0.
    EXPECT_EQ(file.GetSize(), -1);
    EXPECT_EQ(file.GetDateYMD(), 0);
    EXPECT_FALSE(file.Delete());
    WriteFileBytes(file.Path(), "12345");
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_FALSE(JnOSFile(dir.path().c_str()).Exists()); // a folder is not a file

    // The last second of 30 September 2009, in a fixed time zone.
    ScopedEnv tz("TZ", "UTC");
    struct timeval times[2] = {{1254355199, 0}, {1254355199, 0}};
    ASSERT_EQ(utimes(file.Path(), times), 0);
    EXPECT_EQ(file.GetModTime(), 1254355199);
    // Year, month and day are packed as decimal digits: 2009 * 10000 + 9 * 100 + 30 = 20090930.
    EXPECT_EQ(file.GetDateYMD(), 20090930);

    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(file.Exists());
}

TEST(OSFile, ShadowPathLiesBesideTheFileAndIsNotItNorItsCopies)
{
    JnOSFile model("/models/Sales.mdl");
    JnOSFile shadow(model.ShadowPath());
    EXPECT_EQ(shadow.GetFolder(), model.GetFolder());
    EXPECT_STRNE(shadow.Path(), model.Path());
    // A shadow path equal to one of these siblings would let writing the shadow destroy the
    // model's open copy, backup or build file.
    for (const char* pszExt : {"opn", "bak", "bld"}) {
        JnOSPathName copy(model.Path());
        copy.SetExt(pszExt);
        EXPECT_STRNE(shadow.Path(), copy.Path());
    }
    // Even a file that is itself a shadow gets a different path as its shadow, so it can be
    // replaced through one as well.
    EXPECT_STRNE(JnOSFile::ShadowPath(shadow.Path()).c_str(), shadow.Path());
}

TEST(OSTemporyFile, ChosenNameIsCreatedAndRemovedWithTheObject)
{
    std::string strPath1, strPath2;
    {
        JnOSTemporyFile temp1;
        JnOSTemporyFile temp2;
        // The paths are copied out because they are checked after the objects, and whatever Path
        // points to, are gone.
        strPath1 = temp1.Path();
        strPath2 = temp2.Path();
        ASSERT_FALSE(strPath1.empty());
        EXPECT_NE(strPath1, strPath2);
        EXPECT_TRUE(temp1.Exists());
        EXPECT_EQ(temp1.GetSize(), 0);
        // Declared last and so destroyed first: f closes its handle before temp1 removes the file.
        JnFileDesc f;
        ASSERT_TRUE(f.fOpen(temp1.pszGetName(), "wb"));
        EXPECT_TRUE(f.fWrite("zone", 4));
    }
    EXPECT_FALSE(std::filesystem::exists(strPath1));
    EXPECT_FALSE(std::filesystem::exists(strPath2));
}

TEST(OSTemporyFile, NamedFileIsRemovedWithTheObject)
{
    TempDir dir;
    std::string strPath = dir.File("1f.VAR");
    {
        JnOSTemporyFile temp(strPath.c_str());
        EXPECT_FALSE(temp.Exists()); // naming it does not make it
        // The file is made by other means than the object, yet the object still removes it: naming
        // a path is enough to own its removal.
        WriteFileBytes(strPath, "vars");
    }
    EXPECT_FALSE(std::filesystem::exists(strPath));
}

TEST(OSTemporyFile, TheTemporaryFolderComesFromTheEnvironment)
{
    TempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.path().c_str());
    {
        // The block makes temp remove its file while TMPDIR and the folder are still in place.
        JnOSTemporyFile temp;
        EXPECT_EQ(temp.GetFolder(), dir.path() + "/");
    }
    // A TMPDIR that names no existing folder is passed over in favour of /tmp, so a bad setting
    // doesn't stop temporary files from being made.
    ScopedEnv missing("TMPDIR", dir.File("missing").c_str());
    JnOSTemporyFile temp;
    EXPECT_EQ(temp.GetFolder(), "/tmp/");
}

TEST(TouchFile, CreatesOrKeepsAWritableFile)
{
    TempDir dir;
    EXPECT_TRUE(fJnTouchFile(dir.File("new.lst").c_str()));
    EXPECT_EQ(ReadFileBytes(dir.File("new.lst")), "");
    // Touching an existing file must not cut it, so the content is compared as well as the result.
    WriteFileBytes(dir.File("old.lst"), "kept");
    EXPECT_TRUE(fJnTouchFile(dir.File("old.lst").c_str()));
    EXPECT_EQ(ReadFileBytes(dir.File("old.lst")), "kept");
    EXPECT_FALSE(fJnTouchFile(dir.File("no/folder/x.lst").c_str()));
    // A folder and an empty name are refused, because neither can be opened as a writable file.
    EXPECT_FALSE(fJnTouchFile(dir.path().c_str()));
    EXPECT_FALSE(fJnTouchFile(""));
}
