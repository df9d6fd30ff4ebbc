// The benchmark of the remote job lists: a System i job list of N finished jobs, each tagged
// with one of N functions of a list (its members, as the list was built), recorded on the
// memberships (the first refresh makes every status, the second finds them in place) with the
// grid rows made; and
// the job names of a remote generation job folder of 2,000 files. It prints the microseconds
// per job and, for each size after the first, how the cost per job compares with the first's;
// it fails above 1.5 times. Each size is a process of its own.
//
//   tarnjobs_bench [jobs ...]   by default 500 5000
#include "program/bench/benchrun.h"
#include "program/genui/rmtgenstat.h"
#include "program/genui/rmtjbdlg.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
std::string Field(const std::string& str, size_t n)
{
    std::string strOut = str.substr(0, n);
    strOut.resize(n, ' ');
    return strOut;
}

// The microseconds per job, negative when the run went wrong.
double Run(int nJobs)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    pMdl->SetUpdateFromGenAndBuild(true);
    JnObj* pList = pMdl->NewObject("Bench List", pk_TYPE_List, nullptr);
    std::vector<std::string> answers;
    for (int i = 0; i < nJobs; ++i) {
        JnObj* pFunction = pMdl->NewObject(("Bench Function " + std::to_string(i)).c_str(), pk_TYPE_Function, nullptr);
        pMdl->NewTriple(pList, pk_TYPE_Function->pkGetListVerb()->Alias(), pFunction, nullptr, 1, 1);
        std::string strTag = "(S" + std::to_string(pk_TYPE_Function->iGetId()) + " S" +
                             std::to_string(pFunction->surGetSurrogate()) + " S" +
                             std::to_string(pList->surGetSurrogate()) + ")";
        for (char& c : strTag)
            if (c == '-') c = '_';
        char szNumber[16], szDate[16], szTime[16];
        std::snprintf(szNumber, sizeof szNumber, "%06d", i + 1);
        std::snprintf(szDate, sizeof szDate, "%02d/%02d/2026", 1 + i % 28, 1 + (i / 28) % 12);
        std::snprintf(szTime, sizeof szTime, "%02d%02d%02d", i % 24, i % 60, (i / 60) % 60);
        answers.push_back("0" + Field("BENCH", 10) + std::string(30, ' ') + szNumber +
                          Field("BF" + std::to_string(i), 10) + (i % 3 ? "0" : "1") + szDate + szTime +
                          Field("F" + std::to_string(i) + " " + strTag, 50));
    }
    size_t nRowBytes = 0;
    int nRecorded = 0;
    double adPass[2] = {0, 0};
    for (int r = 0; r < 2; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        RyRemoteJobList jobs;
        for (const std::string& str : answers) jobs.push_back(std::make_unique<RyRemoteJobEntry>(str));
        nRecorded += RecordRemoteJobResults(jobs);
        SortRemoteJobs(jobs, iCompareByJob);
        for (const auto& p : jobs) nRowBytes += p->sGetRow("BENCH400").size();
        adPass[r] = dMicrosSince(t0);
    }
    const double dMicros = adPass[0] + adPass[1];
    if (nRecorded != 2 * nJobs) return std::fprintf(stderr, "%d of %d recorded\n", nRecorded, 2 * nJobs), -1;
    std::printf("%6d jobs: %.2f us a job (first refresh %.2f, second %.2f; %zu row bytes)\n", nJobs,
                dMicros / (2.0 * nJobs), adPass[0] / nJobs, adPass[1] / nJobs, nRowBytes);
    return dMicros / (2.0 * nJobs);
}

// The microseconds per job file of the status dialog's names.
double RunNames(int nFiles)
{
    std::vector<std::string> files;
    for (int i = 0; i < nFiles; ++i) {
        const std::string strStamp = "2026" + std::to_string(100000000 + i);
        files.push_back(strStamp + (i % 4 == 0 ? ".orc" : i % 4 == 1 ? ".ORL" : i % 4 == 2 ? ".ORM" : ".ORR"));
        if (i % 4 == 1) files.push_back(strStamp + ".ORC");
    }
    size_t nNames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < 20; ++r) nNames += RemoteGenJobNames(files).size();
    const double dMicros = dMicrosSince(t0);
    std::printf("%6d job files: %.3f us a file (%zu rows)\n", nFiles, dMicros / (20.0 * nFiles), nNames / 20);
    return dMicros / (20.0 * nFiles);
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {500, 5000};
    double dFirst = -1;
    int iStatus = 0;
    for (int n : sizes) {
        const double d = BenchInChild([n] { return Run(n); });
        if (d < 0) return 1;
        if (dFirst < 0) {
            dFirst = d;
        } else {
            std::printf("        %.2f times the first's cost per job\n", d / dFirst);
            if (d > 1.5 * dFirst) iStatus = 1;
        }
    }
    if (BenchInChild([] { return RunNames(2000); }) < 0) return 1;
    return iStatus;
}
