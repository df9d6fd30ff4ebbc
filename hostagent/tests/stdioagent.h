// A "tarnhost --stdio" conversation as OpenSSH starts it: the agent's standard input and
// output one end of a socket pair, its standard error appended to a log; the link is the
// other end.
#pragma once

#include "platform/ryhost/ryhostlink.h"

#include "testsupport/hostagent.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

class TestStdioAgent {
public:
    // The arguments after "--stdio"; the agent runs in the folder when one is given, through the
    // command of the prefix when there is one (found on PATH).
    TestStdioAgent(const std::vector<std::string>& extra, const std::string& strCwd, const std::string& strLog,
                   const std::vector<std::string>& prefix = {})
    {
        int data[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, data) != 0) return;
        std::vector<std::string> args = prefix;
        args.push_back(TestHostAgent::Program());
        args.push_back("--stdio");
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& str : args) argv.push_back(str.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, data[1], 0);
        posix_spawn_file_actions_adddup2(&actions, data[1], 1);
        posix_spawn_file_actions_addclose(&actions, data[0]);
        posix_spawn_file_actions_addopen(&actions, 2, strLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (!strCwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, strCwd.c_str());
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(data[1]);
        m_link.SetWaitLimit(60000);
        m_link.fOpenDescriptors(data[0], dup(data[0]));
    }
    // Ends the conversation and waits for the process.
    ~TestStdioAgent()
    {
        m_link.Close();
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    }
    TestStdioAgent(const TestStdioAgent&) = delete;
    TestStdioAgent& operator=(const TestStdioAgent&) = delete;
    RyHostLink& Link() { return m_link; }

private:
    RyHostLink m_link;
    pid_t m_pid = -1;
};
