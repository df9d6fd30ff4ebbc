// Temporary folders and whole-file helpers.
#include "testsupport/tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Gives each TempDir a uniquely named folder under the system's temporary directory, deleted with
// the object, and reads and writes whole files as raw bytes.
TempDir::TempDir()
{
    std::string strTemplate = (std::filesystem::temp_directory_path() / "tarn-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the path is stored only afterwards.
    if (!mkdtemp(strTemplate.data())) throw std::runtime_error("mkdtemp failed");
    m_strPath = strTemplate;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // With ec a failed removal is not thrown out of the destructor.
    std::filesystem::remove_all(m_strPath, ec);
}

std::string ReadFileBytes(const std::string& strPath)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& strPath, const std::string& strBytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out << strBytes;
}
