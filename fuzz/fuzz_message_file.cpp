// The message file: the input is a saved message file, read line by line as the message
// log loads one; every record taken is written out again and read back.
#include "fuzz/fuzzenv.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/jnfiledesc.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzEnv::Get();
    if (nSize == 0) return 0;
    std::string strData(reinterpret_cast<const char*>(pData), nSize);
    FILE* pFile = fmemopen(strData.data(), strData.size(), "r");
    if (!pFile) return 0;
    std::string strLine;
    while (RyReadLine(pFile, strLine)) {
        if (!fIsMessageRecord(strLine.c_str())) continue;
        RyErrMessage msg;
        if (!msg.fSetFromRecord(strLine.c_str())) continue;
        RyErrMessage again;
        again.fSetFromRecord(msg.strRecord(1).c_str());
    }
    std::fclose(pFile);
    return 0;
}
