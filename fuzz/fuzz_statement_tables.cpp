// The statement tables: the first byte of the input chooses the table, the rest is its
// file, read by the table's reader with a new local model open.
#include "fuzz/fuzzenv.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadstatetable.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnfiledesc.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzEnv& env = FuzzEnv::Get();
    static const std::string strPath = env.File("fuzz.tab");
    if (nSize == 0 || !FuzzEnv::fWrite(strPath, pData + 1, nSize - 1)) return 0;
    // The system types are made in the open model: a new one for every input.
    auto pMdl = std::make_unique<JnLocalMdl>();
    {
        JnADTable table(0);
        JnFileDesc file;
        if (!file.fOpen(strPath.c_str(), "rb")) return 0;
        switch (pData[0] % 7) {
        case 0: table.LoadOperators(file); break;
        case 1: table.LoadSystemTypes(file); break;
        case 2: table.LoadOperatorTypes(file); break;
        case 3: table.LoadTokens(file); break;
        case 4:
            table.LoadOperations(file);
            table.IndexOperations();
            break;
        case 5: {
            // The alternatives belong to the operations of the shipped table.
            JnFileDesc ios;
            if (JnAppMetaData()->OpenTable(TAB_IOS, ios, "rb")) table.LoadOperations(ios);
            table.IndexOperations();
            table.LoadAlternatives(file);
            break;
        }
        default: {
            RyADStateTable states;
            states.fLoad(file);
        }
        }
    }
    pMdl.reset();
    return 0;
}
