// The local model loader: the input is a whole model file, opened as the program opens
// one and closed again.
#include "fuzz/fuzzenv.h"
#include "repository/lclmdl/jnlocalmdl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzEnv& env = FuzzEnv::Get();
    static const std::string strPath = env.File("fuzz.mdl");
    if (!FuzzEnv::fWrite(strPath, pData, nSize)) return 0;
    delete JnLocalMdl::pkOpen(strPath.c_str());
    return 0;
}
