// The runs of a benchmark, each in a process of its own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The run's figure, measured in a child process so that each run starts from a fresh heap and
// its peak memory is its own; negative when the run or the child failed.
inline double BenchInChild(const std::function<double()>& run)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        close(fds[0]);
        const double dChild = run();
        std::fflush(stdout);
        const ssize_t nWritten = write(fds[1], &dChild, sizeof dChild);
        _exit(nWritten == static_cast<ssize_t>(sizeof dChild) ? 0 : 1);
    }
    close(fds[1]);
    double d = -1;
    if (read(fds[0], &d, sizeof d) != static_cast<ssize_t>(sizeof d)) d = -1;
    close(fds[0]);
    int iChild = 0;
    waitpid(pid, &iChild, 0);
    return d;
}

// The sizes of the command line (the defaults without any), each run in a child; each size's
// cost per unit after the first printed as its ratio to the first's. 0 when every ratio is at
// most the bound; 1 when one is more, or a run failed.
inline int BenchSizes(int argc, char** argv, const std::vector<int>& defaults, const char* pszUnit, double (*run)(int),
                      double dBound = 1.5)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = defaults;
    double dFirst = 0;
    int iStatus = 0;
    for (int n : sizes) {
        const double d = BenchInChild([&] { return run(n); });
        if (d < 0) return 1;
        if (dFirst == 0) {
            dFirst = d;
        } else {
            const double dRatio = d / dFirst;
            std::printf("  per %s %d costs %.2f times %d", pszUnit, n, dRatio, sizes.front());
            if (dRatio > dBound) {
                std::printf(" (more than %.1f)", dBound);
                iStatus = 1;
            }
            std::printf("\n");
        }
    }
    return iStatus;
}
