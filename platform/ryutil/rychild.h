// Child processes that end with the program: each is started in a process group of its own
// and asks the kernel to send it SIGTERM when the thread that started it dies, and the
// groups of the children still running are ended when the program is stopped by SIGTERM or
// SIGINT (RyInstallChildEnders) or ends (RyEndChildren).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct RyChildStart {
    // The program, found on the search path when it holds no "/", and its arguments, the
    // program's name first.
    std::vector<std::string> args;
    // The environment ("NAME=value"); empty: the program's own.
    std::vector<std::string> env;
    // The folder it starts in; empty: the program's current one.
    std::string strFolder;
    // The descriptor standard output and standard error go to; -1: the program's own.
    // Standard input is always /dev/null.
    int fdOut = -1;
    // A descriptor closed in the child (the reading end of its pipe).
    int fdClose = -1;
};

// Starts the child and returns once it runs the program: its process id, which is also its
// process group, or -1 with errno when it could not be started (no such program, a folder
// that cannot be entered). The child is noted until RyWaitChild reaps it.
pid_t RySpawnChild(const RyChildStart& start);
// Waits for the child and forgets it: its wait status, or -1.
int RyWaitChild(pid_t pid);
// For a child another starter makes (a QProcess): called in the child before its exec, it
// gives the child a group of its own and the death signal RySpawnChild gives.
void RyPrepareChild();
// Notes such a child once it runs, so that its group is ended as the others are; forgotten
// when it has ended.
void RyNoteChild(pid_t pid);
void RyForgetChild(pid_t pid);
// Sends the signal to the group of every child still noted; safe in a signal handler.
void RyEndChildren(int iSignal);
// The children still noted.
int RyChildCount();
// SIGTERM and SIGINT end the children's groups, then the program as the signal would have.
void RyInstallChildEnders();
