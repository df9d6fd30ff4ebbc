// The benchmark of the XML export and import: a synthetic model of fields with three
// triples each, exported whole through the engine and the file imported into a new empty
// model (the dialogs answered by a stand-in for the developer, offscreen); it prints the
// milliseconds per object of each and, for each size after the first, how the cost of both
// together compares with the first's, failing above 1.5. Each size is a process of its own.
//
//   tarnxml_bench [objects ...]   by default 10000 100000
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"

#include "platform/rygui/rydialog.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryguicore/rymodal.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "winbase/dialogs/jnwindialog.h"
#include "resources/ryresids.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// The developer: the export and import dialogs get the file and OK, the count box OK.
class BenchUser : public RyModalService {
public:
    explicit BenchUser(std::string strFile) : m_strFile(std::move(strFile)), m_pPrevious(RySetModalService(this)) {}
    ~BenchUser() override { RySetModalService(m_pPrevious); }
    int MessageBox(const char*, const char*, unsigned, Window*) override { return IDOK; }
    void Beep() override {}
    int RunModal(DialogWindow* pDialog) override
    {
        auto* pXml = dynamic_cast<JnWinDialog*>(pDialog);
        if (!pXml || (pDialog->GetTemplateID() != kDlgXmlExport && pDialog->GetTemplateID() != kDlgXmlImport))
            return IDCANCEL;
        pDialog->GetControl(kCtlXmlFileName)->SetText(m_strFile.c_str());
        pXml->OKed();
        return IDOK;
    }

private:
    std::string m_strFile;
    RyModalService* m_pPrevious;
};

// The milliseconds per object, negative when the run went wrong.
double Run(int nObjects)
{
    RyEnsureGuiApplication();
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    app.callbacks().fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    const BenchScratchDir scratch("tarnxml_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pZero = pMdl->NewObject("0", pk_TYPE_Number, nullptr);
    for (int i = 0; i < nObjects; ++i) {
        JnObj* pField = pMdl->NewObject(("Bench Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pNumeric, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pFive, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldDecimalNbr->Alias(), pZero, nullptr, 1, 1);
    }
    const std::string strFile = strDir + "/bench.xml";
    BenchUser user(strFile);
    const auto t0 = std::chrono::steady_clock::now();
    int nWritten = 0, nTriples = 0;
    {
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        nWritten = engine.iGetObjectsProcessed();
        nTriples = engine.iGetTriplesProcessed();
    }
    const double dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMillis / nObjects;
    std::error_code ec;
    const auto nBytes = std::filesystem::file_size(strFile, ec);
    std::printf("objects %d written %d triples %d | %.1f ms | %.4f ms/object | %ju bytes\n", nObjects, nWritten,
                nTriples, dMillis, dPer, static_cast<uintmax_t>(ec ? 0 : nBytes));
    if (ec || nWritten < nObjects || nTriples < 3 * nObjects) return std::fprintf(stderr, "the export failed\n"), -1;
    // The file read back into a new empty model.
    pMdl.reset();
    pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/back.mdl", strDir.c_str());
    const auto t1 = std::chrono::steady_clock::now();
    int nRead = 0, nTriplesRead = 0;
    {
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        nRead = engine.iGetObjectsProcessed();
        nTriplesRead = engine.iGetTriplesProcessed();
    }
    const double dImport = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
    int nFields = 0;
    for (JnObj* p = pk_TYPE_Field->GetFirst(); p; p = pk_TYPE_Field->GetNext()) nFields += p->fIsStored() ? 1 : 0;
    std::printf("imported %d triples %d fields %d | %.1f ms | %.4f ms/object\n", nRead, nTriplesRead, nFields, dImport,
                dImport / nObjects);
    if (nRead < nObjects || nTriplesRead < 3 * nObjects || nFields < nObjects)
        return std::fprintf(stderr, "the import failed\n"), -1;
    return dPer + dImport / nObjects;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return BenchSizes(argc, argv, {10000, 100000}, "object", Run);
}
