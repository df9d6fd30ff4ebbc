// The flat model API's requests to the application's generate-and-build list, and the export
// of the model's action diagrams: one text file per function, in a folder.
#include "repository/api/ryadexport.h"
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rystring.h"
#include "resources/ids/flatapi-props.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace {
// The wide folder name as Windows-1252 bytes; none when a character has no byte.
std::optional<std::string> NarrowFolder(const OLECHAR* pszFolder)
{
    std::string str;
    for (const OLECHAR* p = pszFolder; *p; ++p) {
        int c = RyUnitToCp1252(*p);
        // One character without a byte refuses the whole name, since a shortened or altered name
        // would lead to another folder. An empty name comes back as an empty string, which the
        // caller tests for itself.
        if (c <= 0) return std::nullopt;
        str += static_cast<char>(c);
    }
    return str;
}

// "<name>.txt" with "/" as "_"; a name met before (in any case) gets "_<surrogate>".
std::string FileName(JnObj* pFunction, std::set<std::string>& used)
{
    std::string strName = pFunction->pszGetName();
    for (char& c : strName)
        if (c == '/') c = '_';
    // The key is taken after "/" is replaced, so "A/B" and "a_b" share the key "A_B". If the
    // second has surrogate 57, its file is "a_b_57.txt". The upper case stays in the key, and the
    // file keeps the name's own case.
    std::string strKey = strName;
    RyCharUpperBuff(strKey.data(), static_cast<int>(strKey.size()));
    if (!used.insert(strKey).second) strName += "_" + std::to_string(pFunction->surGetSurrogate());
    return strName + ".txt";
}

// Whole or not at all: a failed write leaves the file as it was.
bool fWriteFile(const std::filesystem::path& path, const RyString& strText)
{
    RyReplacingWriter writer(path.string().c_str());
    // fCommit is reached only when the whole text was written.
    return writer.fWrite(strText.c_str(), static_cast<size_t>(strText.GetLength())) && writer.fCommit();
}
} // namespace

extern "C" {

HRESULT Build(TarnHandle hObj, int32_t iOperation, int32_t fFlag)
{
    if (!hObj) return RyApiResult(E_POINTER);
    if (iOperation < 0 || iOperation > 2) return RyApiResult(E_FAIL);
    return RyApiGuard([&]() -> HRESULT {
        // A handle that finds no object is answered like a null one.
        JnQryObj* pQry = RyApiFindObj(hObj);
        if (!pQry) return E_POINTER;
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        if (!Mdl() || !pCallbacks) return E_FAIL;
        // The callback takes a list, so the one object is wrapped. The list is local and ends with
        // this call.
        JnContainer<JnQryObj> objects;
        objects.AddToTail(pQry);
        pCallbacks->BuildObjects(fFlag ? 1 : 0, iOperation, &objects);
        return S_OK;
    });
}

// The answer is 1 when no function failed and 0 for the other outcomes, apart from E_FAIL without
// a model or callbacks. As 0 equals S_OK, a caller has to compare with 1 rather than use
// SUCCEEDED.
HRESULT ExportFullActionDiagram(const OLECHAR* pszFolder)
{
    if (!Mdl() || !pkRepoCallbacks()) return E_FAIL;
    if (!pszFolder) return 0;
    try {
        std::optional<std::string> strFolder = NarrowFolder(pszFolder);
        if (!strFolder || strFolder->empty()) return 0;
        // mkdir makes just the last level of the path, and a name that exists already is accepted.
        // The folder is made before the selection, so it stays even when no function is selected.
        if (::mkdir(strFolder->c_str(), 0777) != 0 && errno != EEXIST) return 0;
        std::vector<JnObj*> functions = RySelectADExportFunctions(GetDefault("ADExport", "Mode", 0));
        if (functions.empty()) return 0;
        const std::filesystem::path folder(*strFolder);
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        // This has to come before the loop, or the export's own files would be found. It only
        // reports, and the export goes on.
        if (RyFolderHoldsTextFiles(*strFolder)) pCallbacks->ErrorLog(kMsgExportOverwrites, strFolder->c_str());
        RyQueryStoreClient client;
        JnQrySto* pStore = client.GetQueryStore();
        if (!pStore) return 0;
        std::set<std::string> used;
        const RyADExportResult result = RyExportActionDiagrams(
            functions,
            [&](JnObj* pFunction) {
                // The name is taken before the text is fetched, so a function that fails still
                // uses up its name and a later namesake gets the suffix.
                const std::filesystem::path file = folder / FileName(pFunction, used);
                JnQryObj* pQry = pStore->pkQueryReal(pFunction);
                RyString strText;
                return pQry && pCallbacks->fGetLPText(pQry, strText, 1) && fWriteFile(file, strText) ? 1 : 0;
            },
            nullptr);
        // One failure among ten gives 0, though the loop went on and the other nine files stay.
        return result.iFailed == 0 ? 1 : 0;
    } catch (...) {
        // No exception may pass through the C interface. Files written before it stay in the
        // folder.
        return 0;
    }
}

} // extern "C"
