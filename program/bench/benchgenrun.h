// The set-up the generation benchmarks share.
#pragma once

#include "program/bench/benchscratch.h"
#include "program/gen/base/genbuildopts.h"

#include "actiondiagram/table/jnadtable.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/query/ryquerystoremgr.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

// One run of a generation benchmark: the application with its type file, the benchmark's
// callbacks (quiet unless TARN_BENCH_VERBOSE is set), a scratch folder with a build file that
// turns off the header and name allocation (and, with a section, puts that language's sources
// in "src" with the extension), and a configured model in that folder with the query stores and
// statement table its generators use. They are made, and go, in that order. fReady is false,
// the reason printed, when the type file did not load or the folder could not be made.
template <class Callbacks> class BenchGenRun {
public:
    BenchGenRun(const char* pszScratch, const char* pszSection, const char* pszExtension)
    {
        if (!m_app.fMetaLoaded()) {
            std::fprintf(stderr, "the type file did not load\n");
            return;
        }
        m_callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
        m_app.pkCallbacks = &m_callbacks;
        m_scratch.emplace(pszScratch);
        if (!m_scratch->fMade()) {
            std::fprintf(stderr, "no folder\n");
            return;
        }
        const std::string& strDir = m_scratch->str();
        m_callbacks.strBuildFilePath = strDir + "/bench.bld";
        std::ofstream out(m_callbacks.strBuildFilePath);
        out << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n";
        if (pszSection)
            out << "[" << pszSection << "]\nsourcedir=" << strDir << "/src\nsourceext=" << pszExtension << "\n";
        out.close();
        ReleaseBuildOptions();
        m_pMdl = std::make_unique<JnLocalMdl>();
        BenchConfigure(*m_pMdl, *m_app.pkMetaData, "BENCH", "BENCH");
        std::snprintf(m_pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
        m_mgr.emplace();
        m_table.emplace(1);
    }
    BenchGenRun(const BenchGenRun&) = delete;
    BenchGenRun& operator=(const BenchGenRun&) = delete;

    bool fReady() const { return m_table.has_value(); }
    const std::string& strDir() const { return m_scratch->str(); }
    JnLocalMdl* pkMdl() const { return m_pMdl.get(); }

private:
    BenchApplication m_app;
    Callbacks m_callbacks;
    std::optional<BenchScratchDir> m_scratch;
    std::unique_ptr<JnLocalMdl> m_pMdl;
    std::optional<RyQueryStoreMgr> m_mgr;
    std::optional<JnADTable> m_table;
};
