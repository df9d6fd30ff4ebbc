// The full export of action diagrams: the selection and the loop.
#include "repository/api/ryadexport.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfileutil.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

// RyExportActionDiagrams takes this result as it stands and neither filters nor sorts it, so the
// order of the type's elements is also the order of writing. Without a function type the list is
// empty, as for a negative mode.
std::vector<JnObj*> RySelectADExportFunctions(int iMode)
{
    std::vector<JnObj*> functions;
    if (iMode < 0 || !pk_TYPE_Function) return functions;
    for (JnObj* pObj : pk_TYPE_Function->Objects().Elements()) {
        if (!pObj->fIsStored()) continue;
        if (iMode == 0 || pObj->fIsNewObject() || pObj->fIsModified()) functions.push_back(pObj);
    }
    return functions;
}

bool RyFolderHoldsTextFiles(const std::string& strFolder)
{
    std::error_code ec;
    // A folder that can't be opened gives an empty range here instead of an exception, so the
    // answer is then false.
    for (const auto& entry : std::filesystem::directory_iterator(strFolder, ec))
        if (RyStrCmpI(entry.path().extension().string().c_str(), ".txt") == 0) return true;
    return false;
}

bool RyFolderWritable(const std::string& strFolder)
{
    std::string strTemplate = (std::filesystem::path(strFolder) / "export").string() + kRyTempTail;
    // mkstemp puts the name it made into the string's own buffer, which is how unlink below gets
    // the real file.
    const int fd = ::mkstemp(strTemplate.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(strTemplate.c_str());
    return true;
}

RyADExportResult RyExportActionDiagrams(const std::vector<JnObj*>& functions, const std::function<int(JnObj*)>& fnWrite,
                                        const std::function<bool(JnObj*, int, int)>& fnStep)
{
    RyADExportResult result;
    const int n = static_cast<int>(functions.size());
    for (int i = 0; i < n; ++i) {
        // The step comes before the write: a refusal at function 3 of 5 leaves two handled and
        // their counts kept.
        if (fnStep && !fnStep(functions[i], i + 1, n)) {
            result.fCancelled = true;
            break;
        }
        const int iWritten = fnWrite(functions[i]);
        // An answer of -1 raises neither count, so the two may add up to less than n.
        if (iWritten > 0) ++result.iWritten;
        if (iWritten == 0) ++result.iFailed;
    }
    return result;
}
