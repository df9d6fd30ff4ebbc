// The group model's object table and triple file: the input is a 32-bit little-endian
// length, that many bytes of "object.dat" and the rest as "prop.dat". The object table is
// read into a new local model, then the triples of every object read are fetched. Reading
// triples writes "GMerror.dat" into the working folder: scripts/fuzz runs it in a scratch one.
#include "fuzz/fuzzenv.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/rybytes.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
struct GroupEnv {
    std::string strPath;
    std::unique_ptr<JnGrpMdl> pHost;

    GroupEnv()
    {
        FuzzEnv& env = FuzzEnv::Get();
        strPath = env.File("team");
        if (!JnGrpMdl::fCreateFirstModel(strPath.c_str(), 1, "")) std::abort();
        pHost = std::make_unique<JnGrpMdl>(strPath.c_str(), "ADMIN", "");
        if (!pHost->IsConnected()) std::abort();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static GroupEnv* pEnv = new GroupEnv();
    if (nSize < 4) return 0;
    size_t nObjects = std::min<size_t>(RyGetLE32(pData), nSize - 4);
    if (!FuzzEnv::fWrite(pEnv->strPath + "/object.dat", pData + 4, nObjects) ||
        !FuzzEnv::fWrite(pEnv->strPath + "/prop.dat", pData + 4 + nObjects, nSize - 4 - nObjects))
        return 0;
    auto pMdl = std::make_unique<JnLocalMdl>();
    if (!pMdl->bDoNewLocalMdl()) return 0;
    pEnv->pHost->SetObjTableLoaded(0);
    if (pEnv->pHost->LoadObjectTable()) {
        std::vector<JnObj*> objects;
        for (JnObjType* pType = JnAppMetaData()->Types(); pType; pType = pType->Next())
            if (!pType->fIsTriple()) pType->Objects().ForEach([&objects](JnObj* pObj) { objects.push_back(pObj); });
        for (JnObj* pObj : objects) {
            pEnv->pHost->bGetGrpTriples(pObj);
            pObj->FlushTriples();
        }
    }
    pMdl.reset();
    return 0;
}
