// The benchmark of the XML export and import: a synthetic model of fields with three
// triples each, exported whole through the engine and the file imported into a new empty
// model (the dialogs answered by a stand-in for the developer, offscreen); it prints the
// milliseconds per object of each and, for each size after the first, how the cost of both
// together compares with the first's, failing above 1.3 (the export and the import are meant
// to cost the same per object at any size). Each size is a process of its own. The other
// cases below fail above 1.5. At each size two more figures of the import: the refusal of the
// file cut before its "</Model>", which runs the fragmenter's whole scan (the completeness
// check is part of it) and stops before the import stage, at most a tenth of the import per
// object; and the same file imported again into the imported model under the default mode,
// which must change nothing and cost no more per object than the first import.
// Then the DTD document of synthetic metamodels of N verbs and 2.5 N aliases: the cost per
// verb and alias of what the vocabulary adds to the document of an empty metamodel, compared
// the same way. Then a panel layout of N statics written as its DeviceDesign and read into
// a new layout, and a data diagram of N nodes and links (entities, each referring to the one
// before) written as its Diagram and read into a new diagram: the cost per element of the
// export and of the import, each compared with the first size's the same way.
//
//   tarnxml_bench [objects ...]          by default 10000 100000, then the DTD of 60 and 600
//                                        verbs, the layouts of 100 and 1000 elements and the
//                                        diagrams of 200 and 2000 nodes and links
//   tarnxml_bench --dtd [verbs ...]      the DTD alone, by default 60 600
//   tarnxml_bench --layout [elements ...] the layouts alone, by default 100 1000
//   tarnxml_bench --diagram [shapes ...]  the diagrams alone, by default 200 2000
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmldtd.h"
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/diagram/jndiagramnode.h"
#include "program/main/jnstructlp.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/ryquerystoremgr.h"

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
#include "resources/ids/ui/xml.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
// The developer: the export and import dialogs get the file and OK, the count box OK.
class BenchUser : public RyModalService {
public:
    explicit BenchUser(std::string strFile) : m_strFile(std::move(strFile)), m_pPrevious(RySetModalService(this)) {}
    ~BenchUser() override { RySetModalService(m_pPrevious); }
    void SetFile(std::string strFile) { m_strFile = std::move(strFile); }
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
    // The same file again, into the model it made: nothing may change.
    const int iChanges = pMdl->ChangeCount();
    const auto t2 = std::chrono::steady_clock::now();
    {
        XMLImpExp engine(nullptr);
        engine.ImportModel();
    }
    const double dAgain = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t2).count();
    const double dAgainRatio = dAgain / dImport;
    std::printf("imported again | %.1f ms | %.4f ms/object | %.2f times the first import, at most 1.00 | %d changes\n",
                dAgain, dAgain / nObjects, dAgainRatio, pMdl->ChangeCount() - iChanges);
    if (pMdl->ChangeCount() != iChanges) return std::fprintf(stderr, "the import again changed the model\n"), -1;
    // The file cut before its "</Model>": refused after the whole scan, before the import stage.
    std::string strWhole;
    {
        std::ifstream in(strFile, std::ios::binary);
        strWhole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t iEnd = strWhole.rfind("</Model>");
    if (iEnd == std::string::npos) return std::fprintf(stderr, "the file has no end\n"), -1;
    const std::string strCut = strDir + "/cut.xml";
    {
        std::ofstream out(strCut, std::ios::binary);
        out.write(strWhole.data(), static_cast<std::streamsize>(iEnd));
    }
    strWhole = std::string();
    user.SetFile(strCut);
    const auto t3 = std::chrono::steady_clock::now();
    int nCutRead = 0;
    {
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        nCutRead = engine.iGetObjectsProcessed();
    }
    const double dCheck = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t3).count();
    const double dCheckRatio = dCheck / dImport;
    std::printf("cut file refused | %.1f ms | %.4f ms/object | %.3f of the import, at most 0.10\n", dCheck,
                dCheck / nObjects, dCheckRatio);
    if (nCutRead != 0 || pMdl->ChangeCount() != iChanges)
        return std::fprintf(stderr, "the cut file was imported\n"), -1;
    if (dAgainRatio > 1.0 || dCheckRatio > 0.10) return std::fprintf(stderr, "over its bound\n"), -1;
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
    // The device tables the document reads too come from the program's folder: without them
    // each document reports them missing, and that costs more than the vocabulary.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(RyGetProgramDir(), ec))
        if (entry.path().extension() == ".tab" && entry.path().filename() != "rytyp.tab")
            std::filesystem::copy_file(entry.path(), std::filesystem::path(strDir) / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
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

// The program's large properties, layouts read and written through the panel library.
class DesignCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(eType, pOwner);
    }
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj* pObj) override
    {
        return dynamic_cast<JnPnlObj*>(pObj) ? new JnPnlLargePropertyDataAccessor(pObj) : nullptr;
    }
};

using Clock = std::chrono::steady_clock;
double Millis(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

int Occurrences(const std::string& s, const std::string& strPart)
{
    int n = 0;
    for (size_t at = 0; (at = s.find(strPart, at)) != std::string::npos; at += strPart.size()) ++n;
    return n;
}

// Which half of a layout or diagram run a size reports: its export or its import.
bool g_fImportHalf = false;

// A model of its own for a run of the designs.
struct DesignModel {
    BenchApplication app;
    DesignCallbacks callbacks;
    BenchScratchDir scratch{"tarnxml_bench"};
    JnLocalMdl mdl;
    RyQueryStoreMgr stores;

    DesignModel()
    {
        callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
        app.pkCallbacks = &callbacks;
        BenchConfigure(mdl, *app.pkMetaData, "BENCH", "BENCH");
        std::snprintf(mdl.ModelPath(), RY_MAX_PATH, "%s/bench.mdl", scratch.str().c_str());
    }
    bool fReady() { return app.fMetaLoaded() && scratch.fMade(); }
};

// The milliseconds per element of the export or the import of a layout of n statics.
double RunLayout(int n)
{
    RyEnsureGuiApplication();
    DesignModel model;
    if (!model.fReady()) return std::fprintf(stderr, "no model\n"), -1;
    auto* pPanel = dynamic_cast<JnPnlObj*>(model.mdl.NewObject("Bench Layout", pk_TYPE_Panel, nullptr));
    JnPanel* pLayout = pPanel ? pPanel->pkCreateDataInstance(1, PLM_DESIGN) : nullptr;
    if (!pLayout) return std::fprintf(stderr, "no layout\n"), -1;
    for (int i = 0; i < n; ++i) {
        JnPnlElem* p = pLayout->pkCreateElement(20);
        const std::string strText = "Static " + std::to_string(i);
        if (!p || !pLayout->fAddPanelElement(p) || !p->fSetPropertyValue(5, strText.c_str()))
            return std::fprintf(stderr, "static %d was not made\n", i), -1;
    }
    if (!pLayout->fSave(6)) return std::fprintf(stderr, "the layout was not saved\n"), -1;
    pPanel->DeleteDataInstance(1);
    XMLImpExp engine(nullptr);
    const int nRounds = std::max(1, 4000 / n);
    std::string strText;
    const auto t0 = Clock::now();
    for (int r = 0; r < nRounds; ++r) {
        JnPanel* p = pPanel->pkCreateDataInstance(1, PLM_ELEMENTS);
        RyXmlDocument doc;
        RyXmlElement design = doc.CreateElement("DeviceDesign");
        doc.AppendChild(design);
        const bool fOk = p && engine.WriteDeviceDesignElement(design, p, nullptr, 0);
        pPanel->DeleteDataInstance(1);
        if (!fOk) return std::fprintf(stderr, "the layout was not written\n"), -1;
        strText = doc.SaveToString();
    }
    const double dExport = Millis(t0) / nRounds;
    const int nWritten = Occurrences(strText, "<DeviceDesignElement ");
    if (nWritten < n) return std::fprintf(stderr, "%d elements written of %d\n", nWritten, n), -1;
    const auto t1 = Clock::now();
    int nRead = 0;
    for (int r = 0; r < nRounds; ++r) {
        auto* pCopy = dynamic_cast<JnPnlObj*>(
            model.mdl.NewObject(("Bench Copy " + std::to_string(r)).c_str(), pk_TYPE_Panel, nullptr));
        JnPanel* p = pCopy ? pCopy->pkCreateDataInstance(1, PLM_ELEMENTS) : nullptr;
        RyXmlDocument doc;
        doc.LoadXml(strText);
        const bool fOk = p && engine.fImportDeviceDesign(doc.DocumentElement(), p, 1, 1) && p->fSave(6);
        nRead = p ? p->iGetNumberOfElements() : 0;
        if (pCopy) pCopy->DeleteDataInstance(1);
        if (!fOk) return std::fprintf(stderr, "the layout was not read\n"), -1;
    }
    const double dImport = Millis(t1) / nRounds;
    if (nRead < n) return std::fprintf(stderr, "%d elements read of %d\n", nRead, n), -1;
    std::printf("layout of %d statics: %d elements written, %d read | export %.2f ms, %.4f ms/element | import %.2f "
                "ms, %.4f ms/element\n",
                n, nWritten, nRead, dExport, dExport / nWritten, dImport, dImport / nWritten);
    return (g_fImportHalf ? dImport : dExport) / nWritten;
}

// The milliseconds per shape of the export or the import of a diagram of n nodes and links:
// n / 2 entities, each referring to the one before.
double RunDiagram(int n)
{
    RyEnsureGuiApplication();
    DesignModel model;
    if (!model.fReady()) return std::fprintf(stderr, "no model\n"), -1;
    // A diagram type of entity nodes and the links of their references to each other.
    constexpr LONG kTypeId = 0x7000200;
    JnMetaData& md = *model.app.pkMetaData;
    auto* pType = new JnDiagramType("Bench Diagram", "", kTypeId);
    md.DiagramTypes().Add(pType, kTypeId);
    auto* pEntity = new JnDiagramElem("Entity", "", kTypeId + 1, 1);
    pEntity->SetNode(pk_TYPE_Entity, nullptr, 0, 0, 1, 0);
    md.DiagramElems().Add(pEntity, kTypeId + 1);
    pType->Elems().AddToTail(pEntity);
    auto* pRefers = new JnDiagramElem("refers to", "", kTypeId + 2, 0);
    pRefers->SetLink(pk_VERB_EntRefersEnt, ARROW_CROWSFEET, 0, 0, 0, 1, 0);
    md.DiagramElems().Add(pRefers, kTypeId + 2);
    pType->Elems().AddToTail(pRefers);
    const int nEntities = n / 2;
    JnObj* pDiagram = model.mdl.NewObject("Bench Diagram", pk_TYPE_Diagram, nullptr);
    JnLargeProperty* pProp = pDiagram ? pDiagram->pkGetLargeProperty(LP_DIAGRAM) : nullptr;
    if (!pProp) return std::fprintf(stderr, "the diagram has no property\n"), -1;
    auto* pWindow = new RyDataDiagram(pProp);
    pWindow->LoadDiagram();
    TakeDiagramType(*pWindow, pType);
    JnObj* pBefore = nullptr;
    for (int i = 0; i < nEntities; ++i) {
        JnObj* pObj = model.mdl.NewObject(("Entity " + std::to_string(i)).c_str(), pk_TYPE_Entity, nullptr);
        if (pBefore) model.mdl.NewTriple(pObj, pk_VERB_EntRefersEnt->Alias(), pBefore, nullptr, 1, 1);
        pBefore = pObj;
        if (!pWindow->pkCreateNode(16 + 200 * (i % 50), 16 + 120 * (i / 50), nullptr, pEntity, nullptr, pObj))
            return std::fprintf(stderr, "entity %d was not drawn\n", i), -1;
    }
    pWindow->LoadDisplay(0);
    const int nLinks = pWindow->Links.iCount();
    const bool fSaved = pWindow->fSaveDiagram();
    pWindow->CloseNow();
    delete pWindow;
    if (!fSaved || nLinks != nEntities - 1)
        return std::fprintf(stderr, "%d links of %d, saved %d\n", nLinks, nEntities - 1, fSaved), -1;
    XMLImpExp engine(nullptr);
    const int nRounds = std::max(1, 8000 / n);
    std::string strText;
    const auto t0 = Clock::now();
    for (int r = 0; r < nRounds; ++r) {
        RyXmlDocument doc;
        RyXmlElement lp = doc.CreateElement("LargeProperty");
        doc.AppendChild(lp);
        if (!engine.fExportDiagram(lp, pDiagram, nullptr, 1)) return std::fprintf(stderr, "not written\n"), -1;
        strText = lp.FirstChild().Xml();
    }
    const double dExport = Millis(t0) / nRounds;
    const int nShapes = Occurrences(strText, "<Node ") + Occurrences(strText, "<Link ");
    if (nShapes < nEntities + nLinks) return std::fprintf(stderr, "%d shapes written\n", nShapes), -1;
    const auto t1 = Clock::now();
    for (int r = 0; r < nRounds; ++r) {
        JnObj* pCopy = model.mdl.NewObject(("Bench Copy " + std::to_string(r)).c_str(), pk_TYPE_Diagram, nullptr);
        RyXmlDocument doc;
        doc.LoadXml("<LargeProperty>" + strText + "</LargeProperty>");
        if (!pCopy || !engine.fImportDiagram(doc.DocumentElement(), pCopy, 1))
            return std::fprintf(stderr, "the diagram was not read\n"), -1;
    }
    const double dImport = Millis(t1) / nRounds;
    std::printf("diagram of %d nodes and %d links: export %.2f ms, %.4f ms/shape | import %.2f ms, %.4f ms/shape\n",
                nEntities, nLinks, dExport, dExport / nShapes, dImport, dImport / nShapes);
    return (g_fImportHalf ? dImport : dExport) / nShapes;
}

// The export half of each size, then the import half, each compared with its first size.
int BothHalves(int argc, char** argv, const std::vector<int>& defaults, const char* pszUnit, double (*run)(int))
{
    g_fImportHalf = false;
    std::printf("%s export:\n", pszUnit);
    const int iExport = BenchSizes(argc, argv, defaults, pszUnit, run);
    g_fImportHalf = true;
    std::printf("%s import:\n", pszUnit);
    const int iImport = BenchSizes(argc, argv, defaults, pszUnit, run);
    return iExport != 0 ? iExport : iImport;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 1 && std::strcmp(argv[1], "--dtd") == 0)
        return BenchSizes(argc - 1, argv + 1, {60, 600}, "verb", RunDtd);
    if (argc > 1 && std::strcmp(argv[1], "--layout") == 0)
        return BothHalves(argc - 1, argv + 1, {100, 1000}, "element", RunLayout);
    if (argc > 1 && std::strcmp(argv[1], "--diagram") == 0)
        return BothHalves(argc - 1, argv + 1, {200, 2000}, "shape", RunDiagram);
    const int iExport = BenchSizes(argc, argv, {10000, 100000}, "object", Run, 1.3);
    char szName[] = "tarnxml_bench";
    char* argvNone[] = {szName, nullptr};
    const int iDtd = BenchSizes(1, argvNone, {60, 600}, "verb", RunDtd);
    const int iLayout = BothHalves(1, argvNone, {100, 1000}, "element", RunLayout);
    const int iDiagram = BothHalves(1, argvNone, {200, 2000}, "shape", RunDiagram);
    for (int i : {iExport, iDtd, iLayout, iDiagram})
        if (i != 0) return i;
    return 0;
}
