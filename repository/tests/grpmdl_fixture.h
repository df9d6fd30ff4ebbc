// The fixtures of the group model tests: a first model made from the seed tables in a
// scratch folder, logins, lock files, other processes, and an object table to write.
#pragma once

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjrecord.h"
#include "repository/utils/jnsurrogate.h"

#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Builds a new group model on disk for a test and lets the test read, rewrite and reopen its
// files. SetUp creates the model, Host logs in to it, and the derived fixture adds a local model
// on top, so each layer needs the one before. The fork helpers run code against the same files
// from a second process: changes to files reach the test, changes in memory do not, and just an
// exit status comes back.
inline constexpr int kId = 1;
inline constexpr char kAdminPassword[] = "Secret-1";

// The model id goes in the high byte and the object number below it: Sur(1, 5) gives 0x01000005.
inline LONG Sur(int m, int n) { return SetHighByte(n, static_cast<unsigned char>(m)); }

// Runs the function in a child process; its answer (0 to 255) is the child's exit status.
inline int InChild(const std::function<int()>& fn)
{
    pid_t pid = fork();
    // _exit skips the destructors and exit handlers inherited from the test process, which would
    // otherwise run a second time here. Only the low 8 bits of the answer survive, so 256 would
    // read as 0.
    if (pid == 0) _exit(fn());
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

// Another process with a group model object of its own: it opens the model at once, then
// waits to act until Run, which answers what the action gave (0 to 255).
class Peer {
public:
    // Two pipes order the processes: the child reports 'r' once open() has returned, and the
    // constructor blocks until then, so whatever follows it in the test meets a peer that has
    // finished opening.
    Peer(const std::function<std::unique_ptr<JnGrpMdl>()>& open, const std::function<int(JnGrpMdl&)>& act)
    {
        int aReady[2], aGo[2];
        if (pipe(aReady) != 0 || pipe(aGo) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            std::unique_ptr<JnGrpMdl> p = open();
            char c = 'r';
            if (write(aReady[1], &c, 1) != 1 || read(aGo[0], &c, 1) != 1) _exit(255);
            // 254 means the login failed and 255 a broken pipe, so an action should avoid both.
            // _exit leaves p undestroyed: the model's destructor does not run in the child.
            _exit(p && p->IsConnected() ? act(*p) : 254);
        }
        char c = 0;
        if (read(aReady[0], &c, 1) != 1) m_pid = -1;
        m_iGo = aGo[1];
        for (int fd : {aReady[0], aReady[1], aGo[0]}) close(fd);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    // Releases and reaps the child even when the test never called Run.
    ~Peer() { Run(); }
    int Run()
    {
        // After the first run m_pid is 0, so later calls, the destructor's included, return the
        // stored result.
        if (m_pid <= 0) return m_iResult;
        char c = 'g';
        if (write(m_iGo, &c, 1) != 1) return -1;
        close(m_iGo);
        int iStatus = 0;
        waitpid(m_pid, &iStatus, 0);
        m_pid = 0;
        m_iResult = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
        return m_iResult;
    }

private:
    pid_t m_pid = -1;
    int m_iGo = -1;
    int m_iResult = -1;
};

// A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
inline std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string str; std::getline(in, str);) lines.push_back(str);
    return lines;
}

class GroupModelTest : public MetamodelTest {
protected:
    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string strPath = dir.File("team");

    void SetUp() override
    {
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strPath.c_str(), kId, kAdminPassword), 1);
        cb().messages.clear();
    }
    RecordingCallbacks& cb() { return app.callbacks(); }
    std::string File(const std::string& strName) const { return strPath + "/" + strName; }
    std::string Read(const std::string& strName) const { return ReadFileBytes(File(strName)); }
    void Write(const std::string& strName, const std::string& strText) const { WriteFileBytes(File(strName), strText); }
    // Returns an object even when the login is refused; callers test IsConnected.
    std::unique_ptr<JnGrpMdl> Login(const char* pszUser = "ADMIN", const char* pszPassword = kAdminPassword)
    {
        return std::make_unique<JnGrpMdl>(strPath.c_str(), pszUser, pszPassword);
    }
    std::unique_ptr<JnGrpMdl> Host()
    {
        auto p = Login();
        EXPECT_TRUE(p->IsConnected());
        cb().messages.clear();
        return p;
    }
    // The order of the names is unspecified.
    std::vector<std::string> LockFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(File("locks")))
            names.push_back(e.path().filename().string());
        return names;
    }
    void Plant(const std::string& strLock) const { Write("locks/" + strLock, ""); }
};

class ObjectTableTest : public GroupModelTest {
protected:
    std::unique_ptr<JnGrpMdl> pHost;
    std::unique_ptr<JnLocalMdl> pMdl;

    void SetUp() override
    {
        GroupModelTest::SetUp();
        pHost = Host();
        pMdl = std::make_unique<JnLocalMdl>();
        ASSERT_TRUE(pMdl->bDoNewLocalMdl());
        cb().messages.clear();
    }
    void TearDown() override
    {
        // The local model goes before the host it was created under.
        pMdl.reset();
        pHost.reset();
    }

public:
    // Public and static because fixtures not derived from this one call it too.
    static JnObjRecord Entity(int n, const char* pszName, LONG lChange, int fStored = 1)
    {
        JnObjRecord record;
        record.SetTypeId(pk_TYPE_Entity->iGetId());
        record.surSetSurrogate(Sur(kId, n));
        record.SetName(pszName);
        record.rsurGetChangeNumber() = Sur(kId, static_cast<int>(lChange));
        record.rsurGetUserSur() = Sur(kId, 0);
        record.SetStored(fStored);
        record.lGetPropertyDiskAddress() = -1;
        return record;
    }

protected:
    void WriteTable(const std::vector<JnObjRecord>& records, const std::string& strTail = "")
    {
        // Keeps the first 1480 bytes and replaces everything after them, so earlier records are
        // dropped, not added to.
        std::string str = Read("object.dat").substr(0, 1480);
        for (const JnObjRecord& record : records) {
            uint8_t ab[JnObjRecord::kRecordLen];
            record.ToBytes(ab);
            str.append(reinterpret_cast<const char*>(ab), sizeof ab);
        }
        Write("object.dat", str + strTail);
        // A rewrite within the clock's grain is told by the file's size or time.
        std::filesystem::last_write_time(File("object.dat"), std::filesystem::last_write_time(File("object.dat")) +
                                                                 std::chrono::seconds(1));
    }
};
