// The environment of the fuzz targets.
#include "fuzz/fuzzenv.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

FuzzEnv& FuzzEnv::Get()
{
    // Never destroyed: the process ends inside the fuzzer's loop.
    static FuzzEnv* pEnv = new FuzzEnv();
    return *pEnv;
}

FuzzEnv::FuzzEnv()
{
    // TARN_FUZZ_VERBOSE shows the messages, to look into one input.
    m_app.callbacks().fQuiet = std::getenv("TARN_FUZZ_VERBOSE") == nullptr;
    std::string strTemplate = (std::filesystem::temp_directory_path() / "tarn-fuzz-XXXXXX").string();
    if (!mkdtemp(strTemplate.data())) std::abort();
    m_strDir = strTemplate;
    if (!m_app.fMetaLoaded()) {
        std::fprintf(stderr, "the type file did not load\n");
        std::abort();
    }
    // The scratch folder goes when the process ends normally.
    std::atexit([] { std::filesystem::remove_all(Get().m_strDir); });
}

bool FuzzEnv::fWrite(const std::string& strPath, const uint8_t* pData, size_t nSize)
{
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile) return false;
    bool fOk = nSize == 0 || std::fwrite(pData, 1, nSize, pFile) == nSize;
    return std::fclose(pFile) == 0 && fOk;
}

// fontconfig, which the panel devices and the statement library reach through Qt's fonts, keeps
// its caches for the life of the process; read only by the leak checker.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
