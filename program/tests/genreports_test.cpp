// The writer's one report call through each family's own call: the message logged under its
// id with its severity and object, counted, and written into the file as the language's
// comment; RPG holds what it reports before the member is open until it is. The DDS device
// files report only while their member is open: nothing is held for them.
#include "program/tests/programfixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/pddsgen/jnddsrptgen.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "program/main/jnprogramapp.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jntypedobj.h"
#include "repository/object/jnobj.h"
#include "resources/ryresids.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {
// The RPG generators with the step their run takes once the member is open.
template <class Gen> class OpenedRPG : public Gen {
public:
    using Gen::Gen;
    using JnRPGGeneratorBase::WritePendingReports;
};

struct Outcome {
    std::string strFile;
    int iErrors = 0;
    int iWarnings = 0;
};

// Opens the generator's output, reports (before it opens when fBefore), closes it; what the
// file holds and what the generator counted.
Outcome Reported(JnGnr& gen, int fBefore, const std::function<void()>& fnReport, const std::function<void()>& fnOpened)
{
    Outcome out;
    if (fBefore) fnReport();
    EXPECT_TRUE(gen.fOpenOutput("txt", nullptr, 0));
    const std::string strPath = gen.pszGetOutputPath();
    if (fnOpened) fnOpened();
    if (!fBefore) fnReport();
    out.iErrors = gen.iGetErrorCount();
    out.iWarnings = gen.iGetWarningCount();
    EXPECT_TRUE(gen.CloseOutput());
    out.strFile = ReadFileBytes(strPath);
    return out;
}

struct Logged {
    int iCount = 0;
    unsigned uType = 0;
    int32_t surObj = -1;
    std::string strText;
};
} // namespace

class GenReportsTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }
    // A function of type External, which no generator warns of.
    JnObj* Function(int iNumber)
    {
        JnObj* pFunction = ModelObjects::Obj(("Reporting" + std::to_string(iNumber)).c_str(), pk_TYPE_Function);
        JnObj* pType = pk_TYPE_System->FindObject("External", nullptr, nullptr, -1, 0, 0);
        if (!pType) pType = ModelObjects::Obj("External", pk_TYPE_System);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, pType);
        return pFunction;
    }
    // The log's messages of the id: how many, and the last one's severity, object and text.
    Logged LoggedAs(int iMsgId)
    {
        Logged logged;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            if (p->iGetMsgNum() == iMsgId) {
                ++logged.iCount;
                logged.uType = p->uGetType();
                logged.surObj = p->surGetObj();
                logged.strText = p->pszGetText();
            }
            delete p;
        }
        pStore->EndIO();
        return logged;
    }
};

TEST_F(GenReportsTest, EachFamilyLogsCountsAndCommentsItsReport)
{
    using Runner = std::function<Outcome(JnObj*, int)>;
    struct Case {
        const char* pszWhat;
        Runner fnRun;
        int iMsgId;
        unsigned uType;
        int fAboutFunction;
        // What the log has after the message's code.
        const char* pszLogText;
        const char* pszFile;
        int iErrors;
        int iWarnings;
        // A report made before the output is open is written once it is.
        int fHolds;
    };
    const Case cases[] = {
        {"C++, about nothing, a percent sign in the argument",
         [](JnObj* p, int fBefore) {
             JnWinCPPGenerator gen(p);
             return Reported(gen, fBefore, [&] { gen.ReportMessage(kMsgCppNoDiagram, "50%s"); }, {});
         },
         kMsgCppNoDiagram, RY_ERR_ERROR, 0, "Cannot load large property for action diagram '50%s'.",
         "// \n// E* E-BLD-1612:Cannot load large property for action diagram '50%s'.\n// \n", 1, 0, 0},
        {"C++, a warning about the function without the error prefix",
         [](JnObj* p, int fBefore) {
             JnWinCPPGenerator gen(p);
             return Reported(gen, fBefore,
                             [&] { gen.ReportBlockMessagePlain(p, nullptr, kMsgCppUnsupportedInstruction, "W"); }, {});
         },
         kMsgCppUnsupportedInstruction, RY_ERR_WARNING, 1, "Unsupported Action Diagram Instruction Type",
         "// \n// W-BLD-1529:Unsupported Action Diagram Instruction Type\n// \n", 0, 0, 0},
        {"C#, a warning about the function, quotes in the argument",
         [](JnObj* p, int fBefore) {
             RyCSharpGenerator gen(p, 0);
             return Reported(gen, fBefore,
                             [&] { gen.GnrObjMessagef(&gen, p, nullptr, kMsgCSharpMenuWithoutItems, "M\"1\""); }, {});
         },
         kMsgCSharpMenuWithoutItems, RY_ERR_WARNING, 1,
         "Menu 'M\"1\"' has no menu items and will not trigger any events.",
         "// \n// E* W-PNL:Menu 'M\"1\"' has no menu items and will not trigger any events.\n// \n", 0, 0, 0},
        {"Java, an error about nothing",
         [](JnObj* p, int fBefore) {
             RyJavaGenerator gen(p, 0);
             return Reported(gen, fBefore, [&] { gen.GnrMessagef(&gen, kMsgCppValueToStructure); }, {});
         },
         kMsgCppValueToStructure, RY_ERR_ERROR, 0, "Cannot assign a Value to a Structure",
         "// \n// E* E-GNL-1706:Cannot assign a Value to a Structure\n// \n", 1, 0, 0},
        {"RPG, an error: the word in the member, the letter in the log",
         [](JnObj* p, int fBefore) {
             OpenedRPG<JnRPGGenerator> gen(p);
             return Reported(
                 gen, fBefore, [&] { gen.ReportError(kMsgRpgDSFieldToPosition, "CUSTNO", 10000); },
                 [&] { gen.WritePendingReports(); });
         },
         kMsgRpgDSFieldToPosition, RY_ERR_ERROR, 1, "DS Field CUSTNO has invalid TO position of 10000",
         "      * \n      * ERROR-BLD-1526:DS Field CUSTNO has invalid TO position of 10000\n      * \n", 1, 0, 1},
        {"RPG IV, a warning",
         [](JnObj* p, int fBefore) {
             OpenedRPG<JnRPGIVGenerator> gen(p);
             return Reported(
                 gen, fBefore, [&] { gen.ReportWarning(kMsgRpgEnvironmentFieldNotFound, "*DATE"); },
                 [&] { gen.WritePendingReports(); });
         },
         kMsgRpgEnvironmentFieldNotFound, RY_ERR_WARNING, 1, "Environment variable field *DATE was not found",
         "      * \n      * WARNING-BLD-1533:Environment variable field *DATE was not found\n      * \n", 0, 1, 1},
        {"DDS display file, an error: the word in the member, the letter in the log",
         [](JnObj* p, int fBefore) {
             JnDDSPnlGenerator gen(p, nullptr);
             return Reported(gen, fBefore, [&] { gen.ReportError(kMsgDdsNoWindowSize); }, {});
         },
         kMsgDdsNoWindowSize, RY_ERR_ERROR, 1, "No value specified for window size",
         "     A* \n     A* ERROR-BLD-1549:No value specified for window size\n     A* \n", 1, 0, 0},
        {"DDS printer file, a warning, a percent sign and quotes in the argument",
         [](JnObj* p, int fBefore) {
             JnDDSRptGenerator gen(p, nullptr);
             return Reported(gen, fBefore, [&] { gen.ReportWarning(kMsgDdsInvalidSize, "Q%s'ty", 0); }, {});
         },
         kMsgDdsInvalidSize, RY_ERR_WARNING, 1, "'Q%s'ty' has invalid size '0', and will not appear on the display",
         "     A* \n     A* WARNING-BLD-1607:'Q%s'ty' has invalid size '0', and will not appear on\n"
         "     A* the display\n     A* \n",
         0, 1, 0},
    };
    int iFunction = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnObj* pFunction = Function(++iFunction);
        ASSERT_TRUE(pFunction);
        const int nBefore = LoggedAs(c.iMsgId).iCount;
        const Outcome out = c.fnRun(pFunction, 0);
        EXPECT_EQ(out.strFile, c.pszFile);
        EXPECT_EQ(out.iErrors, c.iErrors);
        EXPECT_EQ(out.iWarnings, c.iWarnings);
        const Logged logged = LoggedAs(c.iMsgId);
        EXPECT_EQ(logged.iCount, nBefore + 1);
        EXPECT_EQ(logged.uType, c.uType);
        EXPECT_EQ(logged.surObj, c.fAboutFunction ? pFunction->surGetSurrogate() : 0);
        EXPECT_NE(logged.strText.find(c.pszLogText), std::string::npos) << logged.strText;

        // Reported before the output is open: RPG holds it until the member is open, the
        // others have no file to write it into; each logs and counts it all the same.
        JnObj* pEarly = Function(++iFunction);
        ASSERT_TRUE(pEarly);
        const Outcome early = c.fnRun(pEarly, 1);
        EXPECT_EQ(early.strFile, c.fHolds ? c.pszFile : "");
        EXPECT_EQ(early.iErrors, c.iErrors);
        EXPECT_EQ(early.iWarnings, c.iWarnings);
        EXPECT_EQ(LoggedAs(c.iMsgId).iCount, nBefore + 2);
    }
}
