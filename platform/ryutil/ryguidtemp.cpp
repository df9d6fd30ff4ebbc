// The temporary files of named blobs.
#include "platform/ryutil/ryguidtemp.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// The folder, made with mkdtemp on first use; its files go with it at exit.
class PrivateFolder {
public:
    PrivateFolder()
    {
        const char* pszDir = std::getenv("TMPDIR");
        struct stat st;
        // TMPDIR counts if it names an existing folder; otherwise /tmp is used.
        std::string strDir = pszDir && *pszDir && stat(pszDir, &st) == 0 && S_ISDIR(st.st_mode) ? pszDir : "/tmp";
        std::string strTemplate = strDir + "/tarnblobXXXXXX";
        // mkdtemp replaces the X's in the string itself and makes the folder for this user alone.
        // On failure the path stays empty, which RyGetGuidTempFileName reports as 0.
        if (mkdtemp(strTemplate.data())) m_strPath = strTemplate;
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder()
    {
        // With the error code, remove_all reports a failed removal without throwing out of the
        // destructor.
        std::error_code ec;
        if (!m_strPath.empty()) std::filesystem::remove_all(m_strPath, ec);
    }
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};
} // namespace

int RyGetGuidTempFileName(const char* pszName, RyString& strPath)
{
    strPath.Empty();
    if (!pszName || !*pszName) return 0;
    // Made by the first call with a usable name; a failed creation is not tried again.
    static PrivateFolder folder;
    if (folder.Path().empty()) return 0;
    std::string strName = pszName;
    // Keeps the file directly inside the folder: "a/b" gives "a_b.tmp", as does "a\b".
    for (char& c : strName)
        if (c == '/' || c == '\\') c = '_';
    strPath = folder.Path() + "/" + strName + ".tmp";
    return 1;
}
