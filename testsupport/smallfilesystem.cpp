/*
 * Spawns a shell in new user and mount namespaces that mounts a tmpfs, copies in any starting
 * files and then sleeps, because the mount lasts only while something holds the namespaces. A
 * "ready" line through a pipe tells the constructor that all of this worked. Enter and Path build
 * on the process id, so they are of use only once fReady is true, and the destructor kills the
 * process to let the mount go.
 */
#include "testsupport/smallfilesystem.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

extern char** environ;

SmallFileSystem::SmallFileSystem(const std::string& strFolder, const std::string& strFrom, const char* pszSize)
    : m_strFolder(strFolder)
{
    int out[2];
    if (pipe(out) != 0) return;
    // The exec puts sleep in the shell's place under the same process id, so killing m_pid ends
    // the holder. The file system lasts ten minutes at most.
    const std::string strScript = std::string("mount -t tmpfs -o size=") + pszSize +
                                  " tmpfs \"$1\" && { [ -z \"$2\" ] || cp -a \"$2\"/. \"$1\"; } && echo ready "
                                  "&& exec sleep 600";
    // Mapping the caller to root with -r is what permits the mount. The second "sh" is $0, so the
    // folder and the source arrive as $1 and $2 and need no quoting in the script.
    std::vector<std::string> args = {"unshare", "-rm", "--propagation", "private", "sh", "-c",
                                     strScript, "sh",  strFolder,       strFrom};
    std::vector<char*> argv;
    for (auto& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&m_pid, "unshare", &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With this end left open, the read below would never see end of file when the child fails.
    close(out[1]);
    char szLine[8] = "";
    const ssize_t n = m_pid > 0 ? read(out[0], szLine, 6) : -1;
    close(out[0]);
    m_fReady = n == 6 && std::string(szLine, 6) == "ready\n";
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

std::vector<std::string> SmallFileSystem::Enter() const
{
    return {"nsenter", "-t", std::to_string(m_pid), "-U", "-m", "--"};
}

std::string SmallFileSystem::Path(const std::string& strBelow) const
{
    // The folder is appended directly after "root", so it must be an absolute path.
    return "/proc/" + std::to_string(m_pid) + "/root" + m_strFolder + "/" + strBelow;
}

bool SmallFileSystem::fFill() const
{
    std::ofstream out(Path("filler"), std::ios::binary | std::ios::app);
    const std::string strBlock(4096, 'x');
    // Stops after 4096 blocks of 4096 bytes, 16 MiB, so a larger file system counts as never
    // filled.
    for (int i = 0; i < 1 << 12 && out; ++i) out.write(strBlock.data(), static_cast<std::streamsize>(strBlock.size()));
    out.flush();
    return !out;
}

bool SmallFileSystem::fLeave(long lBytes) const
{
    if (!fFill()) return false;
    std::error_code ec;
    const auto nSize = std::filesystem::file_size(Path("filler"), ec);
    if (ec) return false;
    // A filler of 200000 bytes and lBytes of 4096 leave 195904; a request beyond the filler's size
    // empties it.
    const auto nLeft = nSize > static_cast<std::uintmax_t>(lBytes) ? nSize - static_cast<std::uintmax_t>(lBytes) : 0;
    std::filesystem::resize_file(Path("filler"), nLeft, ec);
    return !ec;
}
