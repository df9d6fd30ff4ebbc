// The action diagram library's shared resources and statement tables.
#include "actiondiagram/project/adproj.h"

#include "actiondiagram/variable/ryvarstore.h"

#include "platform/ryutil/rylog.h"

void InitAD() { RyTraceStep("InitAD"); }

void JnKillAD()
{
    RyTraceStep("JnKillAD");
    delete VAR_TABLES;
}

void OpenADTables() { RyTraceStep("OpenADTables"); }

void CleanupADProject() { RyTraceStep("CleanupADProject"); }
