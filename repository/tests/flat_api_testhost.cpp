// The C client's host: the flat model API's test fixture run outside a test program.
#include "repository/tests/flat_api_testhost.h"
#include "repository/tests/flat_api_fixture.h"

#include "repository/query/jnqryobj.h"

#include "testsupport/testreset.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {
class Host : public FlatApiTest {
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        cb().getLPText = [this](JnQryObj* pQry, RyString& strText, int) {
            if (fThrow) throw std::runtime_error("the exporter failed");
            strText = std::string(pQry->pszGetName()) + " as text";
            return 1;
        };
        return pk_APP && pk_APP->pkLocalMdl;
    }
    void Stop()
    {
        TearDown();
        TarnResetProcessState();
    }
    TarnHandle Object(const char* pszName)
    {
        JnObj* pObj = Find(pszName);
        return HandleOf(pObj ? pObj : Find(pszName, pk_TYPE_Function));
    }

    using FlatApiTest::dir;
    using FlatApiTest::fRefuseClose;
    using FlatApiTest::fRefuseSave;
    using FlatApiTest::strPath;
    int fThrow = 0;
};

std::unique_ptr<Host> g_pHost;
} // namespace

extern "C" {

int TarnTestHostStart(void)
{
    // As a test program's main does: the scratch configuration folder and the rest of the
    // process-wide state are in place before the fixture is made and opens its model.
    TarnResetProcessState();
    g_pHost = std::make_unique<Host>();
    return g_pHost->Start() ? 1 : 0;
}

void TarnTestHostStop(void)
{
    if (g_pHost) g_pHost->Stop();
    g_pHost.reset();
}

const char* TarnTestHostModelPath(void) { return g_pHost ? g_pHost->strPath.c_str() : ""; }

const char* TarnTestHostFolder(void) { return g_pHost ? g_pHost->dir.path().c_str() : ""; }

void TarnTestHostRefuse(int fClose, int fSave)
{
    if (!g_pHost) return;
    g_pHost->fRefuseClose = fClose;
    g_pHost->fRefuseSave = fSave;
}

void TarnTestHostThrowInExporter(int fThrow)
{
    if (g_pHost) g_pHost->fThrow = fThrow;
}

TarnHandle TarnTestHostObject(const char* pszName) { return g_pHost && pszName ? g_pHost->Object(pszName) : 0; }

} // extern "C"
