// The file description of a view the program accesses: a keyed, externally described disk
// file with its record format renamed, then the input specification of that record format
// with a rename of each view field the function uses to its generated name.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/base/dbfile/jngensym.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/object/jnobj.h"

#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpgs_def";
constexpr int kInternalFailure = 10265;
// The kind of a view symbol that names a field (the others name the record).
constexpr int kSymField = 2;
} // namespace

int JnRPGGeneratorBase::GenViewFileSpec(JnGenRPGFnc* pFnc, JnGenRPGVw* pView)
{
    RY_ASSERT(pFnc && pView, return kInternalFailure);
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyFiles, 0, 0);
    char szName[256] = "", szRecord[256] = "";
    pView->pszGetRealName(szName);
    pView->pszGetRName(szRecord);
    WriteDescription(pView);
    PrintfComment("%s", szName);
    const int chMode = pView->chGetAccessMode();
    const char szMode[2] = {static_cast<char>(chMode == 'O' ? 'U' : chMode), '\0'};
    GenDiskFileSpec(pView->pszGetRPGFileName(1).c_str(), pView->pszGetBasedOnName().c_str(), szRecord, szMode,
                    pView->fCommit(), pView->fRecordsAdded());
    SetSeqKey(kRPGKeyFileInput, 0, 0);
    WriteEmptyCommentLine();
    PrintfComment("%s", szName);
    WriteAt(5, "I");
    WriteAt(6, szRecord);
    Write("\n");
    WriteEmptyCommentLine();
    RyVariable* pVar = pView->pkGetVariable();
    int iResult = 1;
    for (JnGenSym* pSym : pView->rkGetFieldSymbols()) {
        if (pSym->iGetKind() != kSymField) continue;
        JnObj* pObj = pSym->pobjGetReal();
        RY_ASSERT(pObj, return kInternalFailure);
        RY_ASSERT(pVar, iResult = kInternalFailure; continue);
        // A field the function does not use has no field object and keeps its own name.
        JnGenRPGFld* pFld = pFnc->pkFindGenFld(pVar, pObj);
        if (!pFld) continue;
        char szField[256] = "", szForm[256] = "";
        PrintfComment("    %s", pFld->pszGetRealName(szField));
        GenFieldRenameSpec(pSym->pszGetName(), pFld->pszGetNameForm(szForm, 3));
    }
    pView->SetDefined(1);
    return iResult;
}
