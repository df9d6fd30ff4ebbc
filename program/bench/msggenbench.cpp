// The benchmark of the message file: a synthetic model holds messages with an AS/400 name, a
// text of two parameters and two parameter fields, and the message file source of all of them
// is generated once; it prints messages per second, microseconds per message and the peak
// resident memory, then how the cost per message of each run compares with that of the first.
//
//   tarnmsggen_bench [messages ...]   by default 1000 10000
#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/helpgen/jnmsggen.h"
#include "program/main/jnstructlp.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/ryquerystoremgr.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// The peak of the whole process so far, in kilobytes on Linux. main makes all its runs in one
// process, so a later run can't show less than an earlier one: after 10000 messages, a run of 1000
// still reports at least the larger peak.
long lPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Message texts live in the program's large properties.
class MsgBenchCallbacks : public BenchCallbacks {
public:
    // This overload builds the property from a stored header and address, the one below makes a
    // new one from its type alone; both must give the same class, so that texts are handled alike
    // either way.
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lAddr, JnObj* pObj) override
    {
        return new JnStructuredLargeProperty(header, lAddr, pObj);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pObj) override
    {
        return new JnStructuredLargeProperty(eType, pObj);
    }
};

// The microseconds per message, negative when the run went wrong.
double Run(int32_t nMessages)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    MsgBenchCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    // A writable array, since mkdtemp replaces the six X characters in place with the name it
    // made.
    char szDir[] = "/tmp/tarnmsggen_bench.XXXXXX";
    if (!mkdtemp(szDir)) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string strDir = szDir;
    // Cleans up on every return after this point. Locals are destroyed in reverse order, so the
    // model and query store declared later are gone before the folder is removed. The previous
    // directory is captured on construction, which must therefore precede the change of directory
    // below.
    struct Remove {
        std::string str;
        std::filesystem::path previous = std::filesystem::current_path();
        ~Remove()
        {
            // The overloads taking an error code report failure without throwing file system
            // errors from the destructor. The working directory is restored first, so that the
            // process does not stay in a deleted folder.
            std::error_code ec;
            std::filesystem::current_path(previous, ec);
            std::filesystem::remove_all(str, ec);
        }
    } remove{strDir};
    std::filesystem::current_path(strDir);
    callbacks.strBuildFilePath = strDir + "/.bld";
    // The sourcedir and sourceext given here determine the path whose size is read after the
    // generation; change them together.
    std::ofstream(callbacks.strBuildFilePath) << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                                 "[RPG400Message]\nobjectlib=BENCH\nsourceext=msg\nsourcedir="
                                              << strDir << "/src\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pTen = pMdl->NewObject("10", pk_TYPE_Number, nullptr);
    JnObj* pField = pMdl->NewObject("Bench Field", pk_TYPE_Field, nullptr);
    JnObj* pField2 = pMdl->NewObject("Bench Field 2", pk_TYPE_Field, nullptr);
    if (!pCharacter || !pTen || !pField || !pField2) return std::fprintf(stderr, "a value was not made\n"), -1;
    for (JnObj* p : {pField, pField2}) {
        pMdl->NewTriple(p, pk_VERB_FldTypeSys->Alias(), pCharacter, nullptr, 1, 1);
        pMdl->NewTriple(p, pk_VERB_FldLengthNbr->Alias(), pTen, nullptr, 1, 1);
    }
    JnObj* pFirst = nullptr;
    // The two %s stand for the two parameter fields attached to each message below.
    const char* pszText = "Order %s of customer %s cannot be changed";
    for (int32_t i = 0; i < nMessages; ++i) {
        JnObj* pMsg = pMdl->NewObject(("Bench Message " + std::to_string(i)).c_str(), pk_TYPE_Message, nullptr);
        char szName[16];
        // Message 42 becomes "B000042". The seven characters stay within the ten an AS/400 object
        // name allows, and the names are unique because i is.
        std::snprintf(szName, sizeof szName, "B%06d", static_cast<int>(i));
        JnObj* pName = pMdl->NewObject(szName, pk_TYPE_Name, nullptr);
        // A message that was not made leaves pProp null as well, so the test below covers both
        // cases without touching a null pointer.
        JnLargeProperty* pProp = pMsg ? pMsg->pkGetLargeProperty(LP_MESSAGE) : nullptr;
        if (!pName || !pProp || !pProp->fSetText(pszText, static_cast<int32_t>(std::strlen(pszText))))
            return std::fprintf(stderr, "message %d was not made\n", i), -1;
        pMdl->NewTriple(pMsg, pk_VERB_MsgImplNme->Alias(), pName, nullptr, 1, 1);
        pMdl->NewTriple(pMsg, pk_VERB_MsgParameterFld->Alias(), pField, nullptr, 1, 1);
        pMdl->NewTriple(pMsg, pk_VERB_MsgParameterFld->Alias(), pField2, nullptr, 1, 1);
        if (!pFirst) pFirst = pMsg;
    }
    JnGnrNewRun();
    const auto t0 = std::chrono::steady_clock::now();
    // Only the first message is handed over, yet the time is divided by nMessages, so the figure
    // per message is meaningful only if one run generates them all. Constructing the generator is
    // timed too.
    Jn400MSGGenerator gen(pFirst, nullptr);
    const int fOk = gen.Generate();
    const double dMicros = dMicrosSince(t0);
    const double dPer = dMicros / static_cast<double>(nMessages);
    std::error_code ec;
    // With an error code the call does not throw when the file is missing; ec is set instead,
    // which prints the size as -1 and fails the run below.
    const auto size = std::filesystem::file_size(strDir + "/src/RYSYMSGF.msg", ec);
    std::printf("messages %d generated %d (%ld bytes, %d errors) | %.0f messages/s %.1f us/message | peak %ld KB\n",
                nMessages, fOk, ec ? -1L : static_cast<long>(size), gen.iGetErrorCount(), 1e6 / dPer, dPer,
                lPeakKilobytes());
    JnGnrNewRun();
    ReleaseBuildOptions();
    // The generator's error count is printed but does not by itself fail the run.
    if (!fOk || ec) return -1;
    return dPer;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int32_t> runs;
    // atoi gives 0 for text that is no number, so such arguments, zeros and negatives are dropped;
    // the default sizes apply when nothing is left.
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0) runs.push_back(std::atoi(argv[i]));
    if (runs.empty()) runs = {1000, 10000};
    double dFirst = 0;
    for (int32_t nMessages : runs) {
        const double d = Run(nMessages);
        if (d < 0) return 1;
        // Zero means that no run has set the base yet. If 1000 messages cost 120 us each and 10000
        // cost 150, the second line reports 1.25 times 1000.
        if (dFirst == 0)
            dFirst = d;
        else
            std::printf("  per message %d costs %.2f times %d\n", nMessages, d / dFirst, runs.front());
    }
    return 0;
}
