// The benchmark of the XML export and import: a synthetic model of fields with three
// triples each, exported whole through the engine and the file imported into a new empty
// model (the dialogs answered by a stand-in for the developer, offscreen); it prints the
// milliseconds per object of each and, for each size after the first, how the cost of both
// together compares with the first's, failing above 1.5. Each size is a process of its own.
// Then the DTD document of synthetic metamodels of N verbs and 2.5 N aliases: the cost per
// verb and alias of what the vocabulary adds to the document of an empty metamodel, compared
// the same way.
//
//   tarnxml_bench [objects ...]       by default 10000 100000, then the DTD of 60 and 600 verbs
//   tarnxml_bench --dtd [verbs ...]   the DTD alone, by default 60 600
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmldtd.h"
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"

#include "platform/rygui/rydialog.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "winbase/dialogs/jnwindialog.h"
#include "resources/ryresids.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
// A type file of N verbs (N a multiple of 4) and 2.5 N aliases on N / 20 types and the
// triple type: verbs in pairs of one source type, each pair a continuation group with two
// continuation verbs, so every verb row has the same number of continuation rows whatever N.
std::string SyntheticTypes(int nVerbs)
{
    const int nTypes = std::max(1, nVerbs / 20);
    std::string s;
    for (int t = 0; t < nTypes; ++t)
        s += "Type " + std::to_string(t + 1) + " T" + std::to_string(t) + " Type " + std::to_string(t) + "\n";
    s += "Type 200 TRP Triple\n";
    int iAlias = 0;
    auto Aliases = [&](int iVerb) {
        for (int i = 0; i < 2 + iVerb % 2; ++i) {
            ++iAlias;
            s += "VerbAlias " + std::to_string(iAlias) + " " + std::to_string(iVerb) + " a" + std::to_string(iAlias) +
                 "\n";
        }
    };
    for (int k = 0; k < nVerbs / 4; ++k) {
        const std::string strType = std::to_string(k % nTypes + 1);
        const int iA = 1000 + 4 * k;
        s += "Verb " + std::to_string(iA) + " 1 " + strType + " " + strType + " - NN - v" + std::to_string(iA) + "\n";
        s += "Verb " + std::to_string(iA + 1) + " 1 " + strType + " " + strType + " - NN - v" + std::to_string(iA + 1) +
             "\n";
        s += "ContGroup " + std::to_string(k + 1) + " G" + std::to_string(k) + " " + std::to_string(iA) + " + " +
             std::to_string(iA + 1) + "\n";
        for (int c = 2; c < 4; ++c)
            s += "ContVerb " + std::to_string(iA + c) + " 1 " + std::to_string(k + 1) + " " + strType + " - - NN - v" +
                 std::to_string(iA + c) + "\n";
        for (int c = 0; c < 4; ++c) Aliases(iA + c);
    }
    return s;
}

// The milliseconds one document of the metamodel of the type file takes, over repeated
// writes; negative when it could not be written.
double DtdMillis(BenchApplication& app, const std::string& strDir, const std::string& strTypes, long& nBytes)
{
    {
        std::ofstream out(strDir + "/rytyp.tab", std::ios::binary);
        out << strTypes;
    }
    RySetProgramDir(strDir.c_str());
    JnMetaData* pShipped = app.pkMetaData;
    auto pMeta = std::make_unique<JnMetaData>();
    app.pkMetaData = pMeta.get();
    const std::string strFile = strDir + "/TarnDTD.xml";
    int nRuns = 0;
    bool fOk = true;
    const auto t0 = std::chrono::steady_clock::now();
    double dMillis = 0;
    do {
        fOk = fXMLWriteDTD(strFile.c_str()) && fOk;
        ++nRuns;
        dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    } while (fOk && (dMillis < 1000 || nRuns < 3));
    app.pkMetaData = pShipped;
    pMeta.reset();
    RySetProgramDir(nullptr);
    std::error_code ec;
    nBytes = static_cast<long>(std::filesystem::file_size(strFile, ec));
    return fOk && !ec ? dMillis / nRuns : -1;
}

// The microseconds per verb and alias that N verbs add to the document.
double RunDtd(int nVerbs)
{
    nVerbs -= nVerbs % 4;
    if (nVerbs <= 0) return std::fprintf(stderr, "verbs come in fours\n"), -1;
    BenchApplication app;
    app.callbacks().fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    const BenchScratchDir scratch("tarnxml_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    long nEmpty = 0, nBytes = 0;
    const double dEmpty = DtdMillis(app, scratch.str(), "Type 1 T0 Type 0\nType 200 TRP Triple\n", nEmpty);
    const double dFull = DtdMillis(app, scratch.str(), SyntheticTypes(nVerbs), nBytes);
    if (dEmpty < 0 || dFull < 0) return std::fprintf(stderr, "the DTD was not written\n"), -1;
    const int nUnits = nVerbs + nVerbs / 4 * 10;
    const double dPer = (dFull - dEmpty) * 1000 / nUnits;
    std::printf(
        "DTD verbs %d aliases %d | %.2f ms (empty metamodel %.2f ms) | %.3f us per verb and alias | %ld bytes\n",
        nVerbs, nVerbs / 4 * 10, dFull, dEmpty, dPer, nBytes);
    return dPer > 0 ? dPer : 1e-6;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 1 && std::strcmp(argv[1], "--dtd") == 0)
        return BenchSizes(argc - 1, argv + 1, {60, 600}, "verb", RunDtd);
    const int iExport = BenchSizes(argc, argv, {10000, 100000}, "object", Run);
    char szName[] = "tarnxml_bench";
    char* argvDtd[] = {szName, nullptr};
    const int iDtd = BenchSizes(1, argvDtd, {60, 600}, "verb", RunDtd);
    return iExport != 0 ? iExport : iDtd;
}
