// The benchmark of the Java make's collection: a package folder of a number of generated Java
// files searched, sorted from Z to A, each file put in the file map under a list marker and
// bare, and the source list's six passes written; it prints the microseconds per file and, for
// each size after the first, how that cost compares with the first's. Each size is a process
// of its own.
//
//   tarnjavamake_bench [files ...]   by default 500 5000
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/build/rycsmake.h"
#include "program/gen/base/build/ryjavamake.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
double CollectFiles(int nFiles)
{
    BenchScratchDir dir("tarnjavamake");
    if (!dir.fMade()) return std::fprintf(stderr, "no scratch folder\n"), -1;
    const std::string strFolder = dir.str() + "/Src/orders/client";
    std::filesystem::create_directories(strFolder);
    for (int i = 0; i < nFiles; ++i) {
        static const char* const kKinds[] = {"_RyFnc", "_RyIn", "_RyOut", "Home", "Bean"};
        std::ofstream(strFolder + "/F" + std::to_string(i) + kKinds[i % 5] + ".java") << "//\n";
    }
    const auto tStart = std::chrono::steady_clock::now();
    std::vector<std::string> files;
    RyMake::iFindFilesInFolder(strFolder, "F*.java", 0, files);
    SortPathsDescending(files);
    RyJavaMake make(RyJavaMake::kBuild);
    int i = 0;
    for (const std::string& strPath : files) {
        const std::string strMarker = "(S7 S" + std::to_string(i++) + " S9)";
        make.AddFile(strPath, nullptr);
        make.AddFile(strPath, strMarker.c_str());
        make.AddFile(strPath, nullptr);
    }
    const std::string strList = make.sSourceListText();
    const double dMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - tStart).count();
    if (static_cast<int>(files.size()) != nFiles || strList.empty())
        return std::fprintf(stderr, "%zu of %d files collected\n", files.size(), nFiles), -1;
    std::printf("%d files: %.2f us per file\n", nFiles, dMicros / nFiles);
    return dMicros / nFiles;
}
} // namespace

int main(int argc, char** argv) { return BenchSizes(argc, argv, {500, 5000}, "file", CollectFiles); }
