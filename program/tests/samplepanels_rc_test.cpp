// The sample's order and customer panels generated in the program started on a copy of the
// sample: "Edit Order" and "Edit Customer", which have no language in the sample, are given the
// Windows C++ language and a file name as a developer gives them in the model. Each gets a
// resource script that the resource compiler takes, with the panel's menu states, controls,
// mapped values and pictures.
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "winbase/error/errstore.h"
#include "testsupport/tempdir.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
class SamplePanelsRcTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        ModelObjects::AllowEdits();
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
    }
    static JnObj* Named(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    static int fHasLanguage(JnObj* pFunction)
    {
        for (JnTriple* p = pFunction->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pk_VERB_FncLanguageSys) return 1;
        return 0;
    }
    // The function, made a Windows C++ one of the file name when it has no language (as a
    // developer does in the model), generated: its script.
    std::string Generated(const char* pszFunction, const char* pszFile)
    {
        JnObj* pFunction = Named(pk_TYPE_Function, pszFunction);
        EXPECT_NE(pFunction, nullptr) << pszFunction;
        if (!pFunction) return {};
        if (!fHasLanguage(pFunction)) {
            JnObj* pWinC = pk_TYPE_System->FindObject("WinC", nullptr, nullptr, -1, 0, 0);
            ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys,
                              pWinC ? pWinC : ModelObjects::Obj("WinC", pk_TYPE_System));
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, ModelObjects::Obj(pszFile, pk_TYPE_Name));
        }
        JnWinCPPGenerator gen(pFunction);
        EXPECT_TRUE(gen.fIsPanel()) << pszFunction;
        EXPECT_EQ(gen.Generate(), 1) << pszFunction << "\n" << StoredMessages();
        const std::string strScript = m_dir.File(std::string("src/winc/") + pszFile + ".rc");
        EXPECT_TRUE(std::filesystem::exists(strScript)) << strScript;
        const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
        EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);
        return ReadFileBytes(strScript);
    }

    std::string StoredMessages()
    {
        std::string str;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            str += std::string(p->pszGetIdText()) + " " + p->pszGetText() + "\n";
            delete p;
        }
        pStore->EndIO();
        return str;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(SamplePanelsRcTest, TheSamplesOrderAndCustomerPanelsGetScriptsTheResourceCompilerTakes)
{
    const std::string strOrder = Generated("Edit Order", "EditOrder");
    EXPECT_NE(strOrder.find("MENUITEM \"&Save\""), std::string::npos) << strOrder;
    EXPECT_NE(strOrder.find(" CHECKED\n"), std::string::npos) << "Save is checked";
    EXPECT_NE(strOrder.find(" GRAYED\n"), std::string::npos) << "Print is disabled";
    EXPECT_NE(strOrder.find("IDT_CONTROLS RCDATA\n"), std::string::npos);
    // The order's status: a combo box of its three values, each a pair of consecutive strings
    // in the source; the function's own icon from the build file's resource folder, the copy's
    // own, which the build file names relative to the model's folder.
    EXPECT_NE(strOrder.find("RY_CTRL_TYPE_COMB,"), std::string::npos) << strOrder;
    EXPECT_NE(strOrder.find("IDI_EXE_ICON ICON \"" + m_dir.File("images/order.ico") + "\"\n"), std::string::npos)
        << strOrder;
    const std::string strOrderSource = ReadFileBytes(m_dir.File("src/winc/EditOrder.cpp"));
    std::vector<int> ids;
    for (size_t i = 0; (i = strOrderSource.find("-> AddValuePair(", i)) != std::string::npos; ++i) {
        const size_t iId = strOrderSource.find("pszGetResourceString( ", i);
        ASSERT_NE(iId, std::string::npos);
        ids.push_back(std::atoi(strOrderSource.c_str() + iId + 22));
    }
    ASSERT_EQ(ids.size(), 3U) << strOrderSource;
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[1] + 1);

    const std::string strCustomer = Generated("Edit Customer", "EditCustomer");
    EXPECT_NE(strCustomer.find("RY_CTRL_TYPE_PUSHBUTTON"), std::string::npos) << strCustomer;
    EXPECT_NE(strCustomer.find(" BITMAP \"" + m_dir.File("images/save.bmp") + "\"\n"), std::string::npos)
        << strCustomer;
}
