// Profile files: case rules, defaults, bounded reads, writes that keep every other line,
// refused line breaks, sessions that hold a file in memory, the user's profile and where it lies.
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"

#include "testsupport/scopedenv.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>

namespace {
class ProfileFile : public testing::Test {
protected:
    std::string Get(const char* pszSection, const char* pszKey, const char* pszDefault = "<none>")
    {
        char buf[256];
        RyGetProfileString(m_strPath.c_str(), pszSection, pszKey, pszDefault, buf, sizeof buf);
        return buf;
    }
    int Write(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        return RyWriteProfileString(m_strPath.c_str(), pszSection, pszKey, pszValue);
    }
    std::string Content() const { return ReadFileBytes(m_strPath); }

    // Must stay declared before m_strPath: members are initialised in order of declaration, and
    // the path is built from this folder.
    TempDir m_dir;
    std::string m_strPath = m_dir.File("Tarn.ini");
};
} // namespace

TEST_F(ProfileFile, NamesCompareWithoutRegardToCaseIncludingAccentedLetters)
{
    // The accented letters are single bytes, \xC9 for the capital and \xE9 for the small one, as
    // in Windows-1252. Comparing without regard to case must therefore go beyond ASCII.
    WriteFileBytes(m_strPath, "[Options]\nMake Open Copy=0\n[Caf\xC9]\n\xE9t\xE9=summer\n");
    EXPECT_EQ(Get("options", "MAKE OPEN COPY"), "0");
    EXPECT_EQ(Get("caf\xE9", "\xC9T\xC9"), "summer");
    // Names have to match in full: "Option" is not taken for "Options".
    EXPECT_EQ(Get("Option", "Make Open Copy"), "<none>");
    // A write through another spelling changes the existing line and keeps its name.
    ASSERT_TRUE(Write("OPTIONS", "make open copy", "1"));
    EXPECT_EQ(Content(), "[Options]\nMake Open Copy=1\n[Caf\xC9]\n\xE9t\xE9=summer\n");
}

TEST_F(ProfileFile, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(Get("Options", "File1", "x"), "x");
    // A null default reads as empty text, so the buffer still ends up as a valid string.
    EXPECT_EQ(Get("Options", "File1", nullptr), "");
    EXPECT_EQ(RyGetProfileInt(m_strPath.c_str(), "Options", "Load checks", 7), 7);
    WriteFileBytes(m_strPath, "[Options]\nFile1=\nOther=1\n[Empty]\n");
    EXPECT_EQ(Get("Options", "File1", "x"), ""); // present, though empty
    EXPECT_EQ(Get("Options", "File2", "x"), "x");
    EXPECT_EQ(Get("Empty", "Other", "x"), "x"); // keys belong to their own section
    // A null section or key gives the default; reading doesn't list names in that case.
    EXPECT_EQ(Get(nullptr, "Other", "x"), "x");
    EXPECT_EQ(Get("Options", nullptr, "x"), "x");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("Tarn.ini.tmp")));
}

TEST_F(ProfileFile, LongValuesAreCutToTheBuffer)
{
    WriteFileBytes(m_strPath, "[S]\nK=0123456789\n");
    // Five bytes hold four characters and the terminator. The result counts the characters stored,
    // without the terminator, and a default is cut just like a value.
    char buf[5] = "????";
    EXPECT_EQ(RyGetProfileString(m_strPath.c_str(), "S", "K", "", buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "0123");
    EXPECT_EQ(RyGetProfileString(m_strPath.c_str(), "S", "missing", "abcdefgh", buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "abcd");
    // One byte has room for the terminator alone, so the text is empty and the result 0.
    char one[1] = {'?'};
    EXPECT_EQ(RyGetProfileString(m_strPath.c_str(), "S", "K", "", one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    // With size 0 nothing may be written, not even a terminator, so the buffer keeps "abcd" from
    // the call before.
    EXPECT_EQ(RyGetProfileString(m_strPath.c_str(), "S", "K", "", buf, 0), 0);
    EXPECT_STREQ(buf, "abcd"); // untouched
}

TEST_F(ProfileFile, NumbersAreReadFromTheStartOfTheValue)
{
    WriteFileBytes(m_strPath, "[N]\nplain=42\nneg= -3 \nunit=12 minutes\ntext=abc\nempty=\nhuge=99999999999\n");
    struct Case {
        const char* pszKey;
        int iExpected;
    };
    // Digits are read up to the first other character, so "12 minutes" gives 12. Text without a
    // number, an empty value and a missing key give the default 5. A number too large for an int
    // stops at 2147483647 and doesn't wrap round.
    const Case cases[] = {{"plain", 42}, {"neg", -3}, {"unit", 12},        {"text", 5},
                          {"empty", 5},  {"none", 5}, {"huge", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKey);
        EXPECT_EQ(RyGetProfileInt(m_strPath.c_str(), "N", c.pszKey, 5), c.iExpected);
    }
}

TEST_F(ProfileFile, WritesKeepCommentsBlankLinesOrderAndLineEndings)
{
    const std::string strBefore = "; Tarn settings\r\n"
                                  "\r\n"
                                  "[Options]\r\n"
                                  "  Make Open Copy = 1   \r\n"
                                  "; keep this\r\n"
                                  "Query Limit=128\r\n"
                                  "\r\n"
                                  "[Unknown Section]\r\n"
                                  "odd line without equals\r\n"
                                  "x=y";
    // The file ends in "x=y" without a line break. That line has to be closed before the new
    // section is added, or "[SubModels]" would run on from it. Added lines take the CRLF ending
    // used in the file.
    WriteFileBytes(m_strPath, strBefore);
    EXPECT_EQ(Get("Options", "Make Open Copy"), "1");
    // Changing one key touches its line only; a new key goes after the section's last line
    // (before the blank line), a new section at the end.
    ASSERT_TRUE(Write("Options", "Query Limit", "256"));
    ASSERT_TRUE(Write("Options", "Make Save Copy", "0"));
    ASSERT_TRUE(Write("SubModels", "12345", "/m/sub.smd"));
    EXPECT_EQ(Content(), "; Tarn settings\r\n"
                         "\r\n"
                         "[Options]\r\n"
                         "  Make Open Copy = 1   \r\n"
                         "; keep this\r\n"
                         "Query Limit=256\r\n"
                         "Make Save Copy=0\r\n"
                         "\r\n"
                         "[Unknown Section]\r\n"
                         "odd line without equals\r\n"
                         "x=y\r\n"
                         "[SubModels]\r\n"
                         "12345=/m/sub.smd\r\n");
    EXPECT_EQ(Get("SubModels", "12345"), "/m/sub.smd");
}

TEST_F(ProfileFile, NullValueRemovesTheKeyAndNullKeyTheSection)
{
    WriteFileBytes(m_strPath, "[A]\nk=1\nj=2\n[B]\nk=3\n");
    // Removal finds names without regard to case too, and takes the whole line away.
    ASSERT_TRUE(Write("a", "K", nullptr));
    EXPECT_EQ(Content(), "[A]\nj=2\n[B]\nk=3\n");
    ASSERT_TRUE(Write("A", nullptr, nullptr));
    EXPECT_EQ(Content(), "[B]\nk=3\n");
    // Removing what isn't there succeeds, because the file is already in the state asked for.
    ASSERT_TRUE(Write("A", "gone", nullptr)); // nothing to remove
    EXPECT_EQ(Content(), "[B]\nk=3\n");
}

TEST_F(ProfileFile, LineBreaksAndSeparatorsInNamesOrValuesAreRefused)
{
    WriteFileBytes(m_strPath, "[S]\nk=1\n");
    struct Case {
        const char* pszSection;
        const char* pszKey;
        const char* pszValue;
    };
    // Each row would change the structure of the file if written. The first would open a section
    // of its own, "a=b" would be read back as key "a", ";c" as a comment and "[T]" as a section
    // header. Blank, empty and null names are refused too.
    const Case cases[] = {
        {"S", "k", "1\n[Other]\nx=2"},
        {"S", "k", "a\rb"},
        {"S\n", "k", "1"},
        {"S]x", "k", "1"},
        {"S", "a=b", "1"},
        {"S", "[T]", "1"},
        {"S", ";c", "1"},
        {"S", " ", "1"},
        {"", "k", "1"},
        {nullptr, "k", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszSection ? c.pszSection : "null") + "/" + c.pszKey);
        EXPECT_FALSE(Write(c.pszSection, c.pszKey, c.pszValue));
    }
    EXPECT_EQ(Content(), "[S]\nk=1\n");
}

TEST_F(ProfileFile, WritesReplaceTheFileWholeAndLeaveNothingBeside)
{
    WriteFileBytes(m_strPath, "[S]\nk=1\n");
    // A mode that keeps others out. The file put in its place has to carry the same mode, or a
    // private profile would become readable.
    chmod(m_strPath.c_str(), 0600);
    struct stat before;
    ASSERT_EQ(stat(m_strPath.c_str(), &before), 0);
    ASSERT_TRUE(Write("S", "k", "2"));
    struct stat after;
    ASSERT_EQ(stat(m_strPath.c_str(), &after), 0);
    // A changed inode number shows that a new file was moved over the old one, so a reader sees
    // one whole version or the other.
    EXPECT_NE(before.st_ino, after.st_ino); // a new file took the name
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) n += entry.is_regular_file();
    EXPECT_EQ(n, 1);
    // A link to the profile stays a link; the file it names changes.
    std::filesystem::create_symlink(m_strPath, m_dir.File("link.ini"));
    ASSERT_TRUE(RyWriteProfileString(m_dir.File("link.ini").c_str(), "S", "k", "3"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.File("link.ini")));
    EXPECT_EQ(Get("S", "k"), "3");
    // Without its folder the file cannot be written.
    EXPECT_FALSE(RyWriteProfileString(m_dir.File("no/such/x.ini").c_str(), "S", "k", "1"));
}

TEST_F(ProfileFile, AWriteOfTheSameValueLeavesTheFileAlone)
{
    WriteFileBytes(m_strPath, "[S]\nk = 1\n");
    struct stat before;
    ASSERT_EQ(stat(m_strPath.c_str(), &before), 0);
    // The value compares equal once the spaces round it are left out, so nothing is written. Both
    // the inode and the spacing of "k = 1" stay, which a rewrite of the line would have changed.
    ASSERT_TRUE(Write("S", "K", "1"));
    struct stat after;
    ASSERT_EQ(stat(m_strPath.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(Content(), "[S]\nk = 1\n");
}

TEST_F(ProfileFile, TheFirstOfDuplicatedSectionsAndKeysCounts)
{
    WriteFileBytes(m_strPath, "[S]\nk=first\nk=second\n[s]\nk=third\nj=other\n");
    EXPECT_EQ(Get("S", "k"), "first");
    // Looking up stops at the first section of that name. The key j stands in the second "[s]", so
    // it isn't found.
    EXPECT_EQ(Get("S", "j"), "<none>");
    // Removing the first copy alone would bring the second one into effect, and k would then read
    // as "third".
    ASSERT_TRUE(Write("S", nullptr, nullptr)); // removes every copy of the section
    EXPECT_EQ(Content(), "");
}

namespace {
// One write of a session's table: a null key removes the section, a null value the key.
struct ProfileWrite {
    const char* pszSection;
    const char* pszKey;
    const char* pszValue;
};
// The table mixes the cases a session has to treat as single writes do: a changed value, a new key
// with spaces round its value, a new section, removals, a repeated write, an empty value and a
// refused key.
const ProfileWrite kWrites[] = {
    {"Options", "Release", "600"}, {"options", "NEW key", " spaced "},
    {"Fresh", "a", "1"},           {"Fresh", "b", "2"},
    {"Old", nullptr, nullptr},     {"Options", "Gone", nullptr},
    {"Options", "Release", "600"}, {"Fresh", "a", ""},
    {"Options", "bad\nkey", "x"},
};
// Starting contents with LF endings, with CRLF endings and no break at the end, and with nothing
// at all.
const char* const kStart[] = {
    "; the build settings\n[Options]\nRelease=550\nGone=1\n\n[Old]\nx=1\n",
    "[Options]\r\nRelease=550\r\n[Old]\r\nx=1",
    "",
};

// The structure starts out zeroed, so a file that can't be read gives zeros and not leftover
// memory.
struct stat Stat(const std::string& strPath)
{
    struct stat st = {};
    stat(strPath.c_str(), &st);
    return st;
}
} // namespace

TEST_F(ProfileFile, ASessionWritesOnceWhatTheWritesOneByOneWouldHaveWritten)
{
    const std::string strOneByOne = m_dir.File("one-by-one.ini");
    for (const char* pszStart : kStart) {
        SCOPED_TRACE(pszStart);
        WriteFileBytes(strOneByOne, pszStart);
        WriteFileBytes(m_strPath, pszStart);

        struct stat before = Stat(m_strPath);
        // Starts after the file has been filled, because the session takes its content into memory
        // at the start.
        RyProfileSession session(m_strPath.c_str());
        // The same writes go to a second file outside the session. Their results are compared pair
        // by pair, so the refused key must be refused in both.
        for (const ProfileWrite& w : kWrites)
            EXPECT_EQ(Write(w.pszSection, w.pszKey, w.pszValue),
                      RyWriteProfileString(strOneByOne.c_str(), w.pszSection, w.pszKey, w.pszValue));
        // Reads see the writes; the file is as it was until the session ends.
        EXPECT_EQ(Get("OPTIONS", "new key"), "spaced");
        EXPECT_EQ(Get("Old", "x"), "<none>");
        char keys[64];
        // Keys are returned one after the other, each with its terminator: "a" and "b" take 2 + 2
        // = 4 characters. The key a still counts although its value was emptied.
        EXPECT_EQ(RyGetProfileKeys(m_strPath.c_str(), "Fresh", keys, sizeof keys), 4);
        EXPECT_EQ(RyGetProfileInt(m_strPath.c_str(), "Options", "Release", 0), 600);
        // The bytes on the disk and the inode are unchanged here, so the writes so far were made
        // in memory.
        EXPECT_EQ(Content(), pszStart);
        EXPECT_EQ(Stat(m_strPath).st_ino, before.st_ino);
        // fEnd puts the changes on the disk as one replacement: the content equals that of the
        // file written step by step, under a new inode.
        EXPECT_TRUE(session.fEnd());
        EXPECT_EQ(Content(), ReadFileBytes(strOneByOne));
        EXPECT_NE(Stat(m_strPath).st_ino, before.st_ino);
        EXPECT_TRUE(session.fEnd()); // once ended, it ends no more
    }
}

TEST_F(ProfileFile, ASessionReadsOnceAndWritesOnlyWhatChanged)
{
    WriteFileBytes(m_strPath, "[S]\nk=1\n");
    {
        RyProfileSession session(m_strPath.c_str());
        // A change of the file beside the session is not seen: it was read when the session began.
        WriteFileBytes(m_strPath, "[S]\nk=2\n");
        EXPECT_EQ(Get("S", "k"), "1");
        // Compared with the 1 in memory, not with the 2 now on the disk, so the session has no
        // change to write. That is why the other program's k=2 survives its end.
        EXPECT_TRUE(Write("S", "k", "1")); // the value it holds: nothing to write
        EXPECT_TRUE(session.fEnd());
    }
    EXPECT_EQ(Content(), "[S]\nk=2\n");
    // Other files are not part of the session.
    {
        RyProfileSession session(m_strPath.c_str());
        // A path without a session is written at once, as the next line shows while the session is
        // still open.
        EXPECT_TRUE(RyWriteProfileString(m_dir.File("other.ini").c_str(), "S", "k", "3"));
        EXPECT_EQ(ReadFileBytes(m_dir.File("other.ini")), "[S]\nk=3\n");
    }
    EXPECT_EQ(Content(), "[S]\nk=2\n");
}

TEST_F(ProfileFile, NestedSessionsWriteWhenTheOutermostEnds)
{
    RyProfileSession outer(m_strPath.c_str());
    {
        RyProfileSession inner(m_strPath.c_str());
        EXPECT_TRUE(Write("S", "k", "1"));
        // Ending the inner session succeeds without writing. Its success means that the change is
        // held by the outer one, not that it is on the disk.
        EXPECT_TRUE(inner.fEnd());
    }
    EXPECT_FALSE(std::filesystem::exists(m_strPath));
    EXPECT_EQ(Get("S", "k"), "1");
    EXPECT_TRUE(outer.fEnd());
    EXPECT_EQ(Content(), "[S]\nk=1\n");
    // Its end also ends the reading from memory.
    WriteFileBytes(m_strPath, "[S]\nk=2\n");
    EXPECT_EQ(Get("S", "k"), "2");
}

TEST_F(ProfileFile, ASessionThatCannotWriteSaysSo)
{
    {
        // The folder is gone when the session ends.
        std::filesystem::create_directory(m_dir.File("sub"));
        const std::string strPath = m_dir.File("sub/x.ini");
        RyProfileSession session(strPath.c_str());
        // Inside a session a write succeeds once it is held in memory. A failure to store it shows
        // up in fEnd alone, so callers have to check that result.
        EXPECT_TRUE(RyWriteProfileString(strPath.c_str(), "S", "k", "1"));
        std::filesystem::remove(m_dir.File("sub"));
        // Cleared first, so that the value checked below can't be left over from an earlier call.
        errno = 0;
        EXPECT_FALSE(session.fEnd());
        EXPECT_EQ(errno, ENOENT);
        EXPECT_FALSE(std::filesystem::exists(strPath));
    }
    {
        // A file that cannot be read refuses writes, and the session's end tells it.
        std::filesystem::create_directory(m_dir.File("dir.ini"));
        const std::string strPath = m_dir.File("dir.ini");
        RyProfileSession session(strPath.c_str());
        char buf[8];
        RyGetProfileString(strPath.c_str(), "S", "k", "d", buf, sizeof buf);
        EXPECT_STREQ(buf, "d");
        // Unlike a missing file, an unreadable one must not be treated as empty: a write based on
        // that would replace content nobody has seen. The refusal is remembered, and the end of
        // the session reports it again.
        EXPECT_FALSE(RyWriteProfileString(strPath.c_str(), "S", "k", "1"));
        errno = 0;
        EXPECT_FALSE(session.fEnd());
        EXPECT_NE(errno, 0);
        EXPECT_TRUE(std::filesystem::is_directory(strPath));
    }
    {
        // Reading one that cannot be read is no failure of the session.
        const std::string strPath = m_dir.File("dir.ini");
        RyProfileSession session(strPath.c_str());
        // With reads alone there is nothing to store, so the default is given and the session
        // still ends well.
        EXPECT_EQ(RyGetProfileInt(strPath.c_str(), "S", "k", 5), 5);
        EXPECT_TRUE(session.fEnd());
    }
}

// Sets the file's times a second back, as they stand for a file not changed lately.
void Age(const std::string& strPath)
{
    struct stat st;
    ASSERT_EQ(::stat(strPath.c_str(), &st), 0);
    // utimensat expects the access time first and the modification time second. Both are moved
    // from their present values, which keeps the nanoseconds.
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[0].tv_sec -= 1;
    times[1].tv_sec -= 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, strPath.c_str(), times, 0), 0);
}

TEST_F(ProfileFile, AnUnchangedFileIsReadOnceAndAChangedOneAgain)
{
    WriteFileBytes(m_strPath, "[Build]\nsourcedir=src\n");
    // A file changed a moment ago could change again without a new time stamp, so its content
    // isn't kept for later reads. Ageing it makes it fit to be kept.
    Age(m_strPath);
    // The change time is set by the kernel: wait until it is older than a tick of its clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    // The counter runs on for the whole process, so the test compares the difference and not the
    // value: a thousand calls add 1.
    const long long llBefore = RyGetProfileFileReads();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Get("Build", "sourcedir"), "src");
    EXPECT_EQ(RyGetProfileFileReads() - llBefore, 1);

    // Another program rewrites it in place with as many bytes: read again.
    WriteFileBytes(m_strPath, "[Build]\nsourcedir=gen\n");
    EXPECT_EQ(Get("Build", "sourcedir"), "gen");
    // So is one that replaces it, and one that takes it away.
    const std::string strOther = m_dir.File("other.ini");
    WriteFileBytes(strOther, "[Build]\nsourcedir=out\n");
    // The file moved in is a different one under the same name, so a comparison of content size
    // would miss this too.
    ASSERT_EQ(std::rename(strOther.c_str(), m_strPath.c_str()), 0);
    EXPECT_EQ(Get("Build", "sourcedir"), "out");
    std::filesystem::remove(m_strPath);
    EXPECT_EQ(Get("Build", "sourcedir"), "<none>");
}

TEST_F(ProfileFile, WhatAWritePutInPlaceIsReadBackWithoutReadingTheFile)
{
    WriteFileBytes(m_strPath, "[Build]\nsourcedir=src\n");
    ASSERT_EQ(Write("Build", "sourcedir", "gen"), 1);
    ASSERT_EQ(Write("Build", "objectdir", "obj"), 1);
    // Taken after the two writes, so that their own reading and writing isn't counted and any read
    // by the loop would show.
    const RyProfileFileCounts before = RyGetProfileFileCounts(m_strPath.c_str());
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Get("Build", "sourcedir"), "gen");
        ASSERT_EQ(Get("Build", "objectdir"), "obj");
    }
    const RyProfileFileCounts after = RyGetProfileFileCounts(m_strPath.c_str());
    EXPECT_EQ(after.llReads, before.llReads);
    EXPECT_EQ(after.llWrites, before.llWrites);
    // The write read the file once before it (its other lines), and wrote it once.
    EXPECT_EQ(Content(), "[Build]\nsourcedir=gen\nobjectdir=obj\n");
}

TEST_F(ProfileFile, AFileChangedRightAfterTheProgramsWriteIsReadAgain)
{
    struct Case {
        const char* pszWhat;
        // A plain function pointer is enough, as the lambdas below capture nothing and get both
        // paths as arguments.
        void (*change)(const std::string& strPath, const std::string& strOther);
        const char* pszExpected;
    } cases[] = {
        {"replaced by a file of as many bytes",
         [](const std::string& strPath, const std::string& strOther) {
             WriteFileBytes(strOther, "[Build]\nsourcedir=out\n");
             ASSERT_EQ(std::rename(strOther.c_str(), strPath.c_str()), 0);
         },
         "out"},
        {"rewritten in place with another size",
         [](const std::string& strPath, const std::string&) { WriteFileBytes(strPath, "[Build]\nsourcedir=longer\n"); },
         "longer"},
        {"taken away", [](const std::string& strPath, const std::string&) { std::filesystem::remove(strPath); },
         "<none>"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(m_strPath, "[Build]\nsourcedir=src\n");
        ASSERT_EQ(Write("Build", "sourcedir", "gen"), 1) << c.pszWhat;
        // This read is answered from what the write left in memory. The change then has to
        // invalidate that content, or "gen" would come back once more.
        ASSERT_EQ(Get("Build", "sourcedir"), "gen") << c.pszWhat;
        c.change(m_strPath, m_dir.File("other.ini"));
        EXPECT_EQ(Get("Build", "sourcedir"), c.pszExpected) << c.pszWhat;
    }
}

TEST_F(ProfileFile, ChangesWithinOneTickOfTheClockAreAllSeen)
{
    // Rewrites of the same size, one right after the other, may carry the same times: none
    // of them is missed.
    for (int i = 0; i < 50; ++i) {
        // The remainder keeps the value at two characters, "v0" to "v9", so no rewrite can be told
        // by its size.
        const std::string strValue = "v" + std::to_string(i % 10);
        WriteFileBytes(m_strPath, "[Build]\nsourcedir=" + strValue + "\n");
        ASSERT_EQ(Get("Build", "sourcedir"), strValue) << i;
    }
    // And the program's own writes are read back at once.
    for (int i = 0; i < 20; ++i) {
        const std::string strValue = "w" + std::to_string(i % 10);
        // Follows the rewrites above without a pause, so the program's own writes have to be read
        // back correctly even when the clock hasn't moved on.
        ASSERT_EQ(Write("Build", "sourcedir", strValue.c_str()), 1);
        ASSERT_EQ(Get("Build", "sourcedir"), strValue) << i;
    }
}

TEST(UserProfile, DefaultsAndSettingsGoToTheUsersProfile)
{
    TempDir dir;
    // From here GetDefault and SetDefault, which take no path, work on this file and leave the
    // real user's profile alone.
    RySetProfileFile(dir.File("user.ini").c_str());
    EXPECT_EQ(GetDefault("Options", "Make Open Copy", 1), 1);
    char buf[16];
    EXPECT_STREQ(GetDefault("Performance", "Query Limit", "128", buf), "128");
    ASSERT_TRUE(SetDefault("Options", "Make Open Copy", 0));
    ASSERT_TRUE(SetDefault("Performance", "Query Limit", "3000"));
    EXPECT_EQ(GetDefault("options", "make open copy", 1), 0);
    EXPECT_STREQ(GetDefault("PERFORMANCE", "QUERY LIMIT", "128", buf), "3000");
    char small[3];
    // Three bytes leave room for two characters, so "3000" is cut to "30".
    EXPECT_STREQ(GetDefault("Performance", "Query Limit", "", small, sizeof small), "30");
    EXPECT_EQ(ReadFileBytes(dir.File("user.ini")), "[Options]\nMake Open Copy=0\n[Performance]\nQuery Limit=3000\n");
    // A null value removes the key, so the next read gives the caller's default again and not the
    // 0 stored before.
    ASSERT_TRUE(SetDefault("Options", "Make Open Copy", nullptr));
    EXPECT_EQ(GetDefault("Options", "Make Open Copy", 1), 1);
}

TEST(UserProfile, LivesInTheConfigurationFolderUnlessNamedElsewhere)
{
    TempDir dir;
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().c_str());
        RyString strPath;
        ASSERT_TRUE(RyGetProfileFile(strPath, ".ini"));
        EXPECT_EQ(strPath, dir.path() + "/tarn/Tarn.ini");
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/tarn"));
        // The extension is accepted with or without its dot.
        ASSERT_TRUE(RyGetProfileFile(strPath, "cfg"));
        EXPECT_EQ(strPath, dir.path() + "/tarn/Tarn.cfg");
        ASSERT_TRUE(SetDefault("Options", "k", "v"));
        EXPECT_EQ(ReadFileBytes(dir.path() + "/tarn/Tarn.ini"), "[Options]\nk=v\n");

        // A file named by the program takes precedence over XDG_CONFIG_HOME, although the variable
        // is still set.
        RySetProfileFile(dir.File("elsewhere.ini").c_str());
        ASSERT_TRUE(RyGetProfileFile(strPath, ".ini"));
        EXPECT_EQ(strPath, dir.File("elsewhere.ini"));
        // Null takes the named file back. Without it the blocks below would still get
        // elsewhere.ini and not test the environment.
        RySetProfileFile(nullptr);
    }
    {
        // A relative XDG_CONFIG_HOME is ignored, as it would make the profile depend on the
        // working folder. The path then comes from .config under HOME, and a null extension gives
        // ".ini".
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
        ScopedEnv home("HOME", dir.path().c_str());
        RyString strPath;
        ASSERT_TRUE(RyGetProfileFile(strPath, nullptr));
        EXPECT_EQ(strPath, dir.path() + "/.config/tarn/Tarn.ini");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // Starts filled to show that failure clears it: a caller that ignores the result doesn't
        // go on with an old path.
        RyString strPath("stale");
        EXPECT_FALSE(RyGetProfileFile(strPath, ".ini"));
        EXPECT_TRUE(strPath.IsEmpty());
        // Without a place for the profile, reading still works and gives the default, while a
        // setting reports that it can't be stored.
        EXPECT_EQ(GetDefault("Options", "k", 3), 3);
        EXPECT_FALSE(SetDefault("Options", "k", 4));
    }
    {
        // A configuration folder that cannot be made.
        WriteFileBytes(dir.File("file"), "");
        // The variable names a regular file, so the folder "tarn" can't be created below it and
        // the call fails.
        ScopedEnv xdg("XDG_CONFIG_HOME", dir.File("file").c_str());
        RyString strPath;
        EXPECT_FALSE(RyGetProfileFile(strPath, ".ini"));
    }
}

TEST(UserProfile, HelpFileAndFilePathsResolveInTheProgramFolder)
{
    TempDir dir;
    RySetProgramDir(dir.path().c_str());
    RyString strHelp;
    // The help file has to exist. Until it does, the call fails and gives an empty path, which
    // callers can test.
    EXPECT_FALSE(RyGetHelpFile(strHelp));
    EXPECT_TRUE(strHelp.IsEmpty());
    WriteFileBytes(dir.File("Tarn.chm"), "");
    ASSERT_TRUE(RyGetHelpFile(strHelp));
    EXPECT_EQ(strHelp, dir.File("Tarn.chm"));

    RyString strPath("Tarn.chm");
    // The path is both input and result: a bare name goes in and the full path comes out. With a
    // null folder the program folder is used.
    ASSERT_TRUE(RyGetFilePath(strPath, nullptr));
    EXPECT_EQ(strPath, dir.File("Tarn.chm"));
    strPath = "x.txt";
    // The given folder's final slash isn't doubled. Nothing here creates /docs/x.txt, so the call
    // joins names without asking for the file.
    ASSERT_TRUE(RyGetFilePath(strPath, "/docs/"));
    EXPECT_EQ(strPath, "/docs/x.txt");
    strPath = "/abs/y.txt";
    // An absolute path is kept and the folder ignored; joining the two would give a path that
    // nobody meant.
    ASSERT_TRUE(RyGetFilePath(strPath, "/docs"));
    EXPECT_EQ(strPath, "/abs/y.txt");
    strPath = "";
    EXPECT_FALSE(RyGetFilePath(strPath, nullptr));
}
