// A small file system of a test's own: a process in new user and mount namespaces that holds
// a tmpfs of the size given on the folder, filled first with the files of a folder when one is
// given. Programs enter its namespaces; the test reaches its files through /proc/PID/root.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class SmallFileSystem {
public:
    // pszSize as mount's size option takes it ("256k", "4m"); strFrom empty: the tmpfs starts
    // empty.
    SmallFileSystem(const std::string& strFolder, const std::string& strFrom, const char* pszSize = "256k");
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    // False where the machine makes no file system of a test's own (unshare -rm).
    bool fReady() const { return m_fReady; }
    // The command that runs a program in the file system's namespaces.
    std::vector<std::string> Enter() const;
    // A path below the folder as this process reaches it.
    std::string Path(const std::string& strBelow) const;
    // Writes the file "filler" until the file system is full; false when it never filled.
    bool fFill() const;
    // Fills it, then gives back the bytes: that much room is left; false when it never filled.
    bool fLeave(long lBytes) const;

private:
    pid_t m_pid = -1;
    bool m_fReady = false;
    std::string m_strFolder;
};
