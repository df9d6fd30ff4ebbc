// What every fuzz target needs: the application with the shipped metamodel, whose callback
// object counts messages quietly and answers every question with no, the query store
// manager, and a scratch folder of the process, into which an input is written as the file
// the target reads.
#pragma once

#include "repository/bench/benchapp.h"
#include "repository/query/ryquerystoremgr.h"

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzEnv {
public:
    // The one environment of the process, made at the first call and kept to the end.
    static FuzzEnv& Get();

    BenchApplication& app() { return m_app; }
    // A path in the scratch folder.
    std::string File(const std::string& strName) const { return m_strDir + "/" + strName; }
    // Writes the bytes as the file; false when it could not be written.
    static bool fWrite(const std::string& strPath, const uint8_t* pData, size_t nSize);

private:
    FuzzEnv();
    BenchApplication m_app;
    // Duplicate names found by a load are settled through the query engine.
    RyQueryStoreMgr m_queries;
    std::string m_strDir;
};
