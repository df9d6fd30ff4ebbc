// The view statements of an RPG function: position, fetch, insert, update, delete, open,
// close and release lock on the function's view, each a file operation on the view's record
// format with its key list and the moves that keep "*View status" true; the key lists with
// their key work fields; and how the statements use the view, which its file description
// and the program's start and end code read.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/ddsvw.h"
#include "resources/ids/rpggen.h"

#include <cstdio>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_vio";
// Returned when a needed view, key list or key variable is absent; the statements return 1 when
// they succeed.
constexpr int kInternalFailure = 10265;
constexpr char kSuccessful[] = "*Successful";

std::string RealName(JnGenObj* pObj)
{
    char sz[256] = "";
    return pObj ? pObj->pszGetRealName(sz) : "";
}

// The field's key work field: its type's length, or 0 when the key list names the field itself.
int iKeyWorkLength(JnGenRPGFld* pKey, int* piDecimals)
{
    *piDecimals = -1;
    // Such a key gets a work field of its own length and decimals; for the other types the
    // decimals stay -1.
    if (pKey->fIsPackedEvenOrBinaryOdd()) {
        *piDecimals = pKey->iGetDecimalsLength();
        return pKey->iGetLength();
    }
    // The lengths are those of the values written as text: 2026-12-30 takes 10 characters,
    // 13.45.00 takes 8 and a timestamp with microseconds 26.
    switch (pKey->eGetFieldAS400Type(0)) {
    case AS_DATE: return 10;
    case AS_TIME: return 8;
    case AS_TIMESTAMP: return 26;
    default: return 0;
    }
}
} // namespace

// With fRequired set, a missing first token raises the assertion; otherwise null simply tells the
// caller that the statement has no key.
JnRPGKeyList* JnRPGGeneratorBase::pkGetStatementKeyList(JnADBlock* pStatement, int fRequired)
{
    JnADParameter* pFirst = pStatement ? pkGetInstructionToken(1, pStatement) : nullptr;
    // An optional key names no variable when the statement's first place is left empty.
    if (!pFirst || (!fRequired && !pFirst->fHasVariable())) {
        RY_ASSERT(!fRequired, return nullptr);
        return nullptr;
    }
    RyVariable* pVar = pFirst->pkGetVar();
    RY_ASSERT(pVar && m_pkCurFnc, return nullptr);
    return m_pkCurFnc->pkGetKeyList(pVar);
}

// The KLIST is written once per key list. A later statement with the same list gets only the moves
// that refill its work fields, since the variable's values may have changed in between.
int JnRPGGeneratorBase::GenKeyList(JnGenRPGVw* pView, JnRPGKeyList* pKeyList)
{
    RY_ASSERT(pView && pKeyList, return kInternalFailure);
    if (pKeyList->fGenerated()) {
        GenKeyFieldMoves(pKeyList);
        return 1;
    }
    RyVariable* pVar = pKeyList->pkGetVariable();
    const std::string strVar = pVar && pVar->pszName() ? pVar->pszName() : "";
    const std::string strView = RealName(pView);
    // A list without key fields is reported, and the message's id becomes the result before any
    // line is written.
    if (pKeyList->rkGetKeyFields().empty()) {
        ReportError(kMsgRpgKeyFieldsNotMatched, strVar.c_str(), strView.c_str());
        return kMsgRpgKeyFieldsNotMatched;
    }
    char szName[256] = "";
    WriteEmptyCommentLine();
    PrintfComment("%s:%s", strView.c_str(), strVar.c_str());
    RPGCalc(*this, pKeyList->pszGetName(szName), kTxtRpgOpKLIST, "", "");
    for (JnGenRPGFld* pKey : pKeyList->rkGetKeyFields()) {
        PrintfComment("%s.%s", strVar.c_str(), RealName(pKey).c_str());
        int iDecimals = -1;
        const int iLength = iKeyWorkLength(pKey, &iDecimals);
        char szField[256] = "";
        // A key with a work field is named by its IO name and declared here through length and
        // decimals; any other key is named directly and needs no length.
        if (iLength > 0)
            RPGCalc(*this, "", kTxtRpgOpKFLD, "", pKey->pszGetIOName(szField), iLength, iDecimals);
        else
            RPGCalc(*this, "", kTxtRpgOpKFLD, "", pKey->pszGetImplName(szField));
    }
    WriteEmptyCommentLine();
    pKeyList->CountUse();
    // Set after the last KFLD, so that the next call takes the short way at the top.
    pKeyList->SetGenerated(1);
    WriteEmptyCommentLine();
    GenKeyFieldMoves(pKeyList);
    return 1;
}

// The cases must match those of iKeyWorkLength: a type that gets a work field there but no move
// here would leave the operation searching with an old value. Keys of other types need no move,
// because the KFLD names the field itself.
void JnRPGGeneratorBase::GenKeyFieldMoves(JnRPGKeyList* pKeyList)
{
    RY_ASSERT(pKeyList, return);
    for (JnGenRPGFld* pKey : pKeyList->rkGetKeyFields()) {
        char szWork[256] = "", szField[256] = "";
        if (pKey->fIsPackedEvenOrBinaryOdd()) {
            RPGCalc(*this, "", kTxtRpgOpZADD, pKey->pszGetImplName(szField), pKey->pszGetIOName(szWork));
            continue;
        }
        switch (pKey->eGetFieldAS400Type(0)) {
        case AS_DATE: GenDateConversionCall(pKey, pKey->pszGetIOName(szWork), 1); break;
        case AS_TIME: GenTimeConversionCall(pKey, pKey->pszGetIOName(szWork), 1); break;
        case AS_TIMESTAMP: GenTimestampConversionCall(pKey, pKey->pszGetIOName(szWork), 1); break;
        default: break;
        }
    }
    WriteEmptyCommentLine();
}

// Returns 1 only when the IF was written, and the caller must then write the ENDIF. On 0 nothing
// was opened, and an ENDIF would have no partner.
int JnRPGGeneratorBase::GenIfViewStatus(const char* pszValue)
{
    RY_ASSERT(pszValue && m_pkCurFnc, return 0);
    JnGenRPGFld* pStatus = pkGetEnvironmentFld(m_pkCurFnc, RyResText(kTxtCppViewStatusField));
    JnGenRPGFld* pValue = pStatus ? pkGetEnvironmentValueFld(pStatus, pszValue) : nullptr;
    if (!pValue) return 0;
    GenCalcTwoFields(pStatus, kTxtRpgOpIFEQ, pValue);
    return 1;
}

namespace {
// The view of the function being written, its record format and file names, and the
// statement's key list when it asks for one.
struct ViewStatement {
    JnGenRPGVw* pView = nullptr;
    char szRecord[256] = "";
    std::string strFile;
    JnRPGKeyList* pKeys = nullptr;
    char szKeys[256] = "";
};
} // namespace

// The statement's view and names; 0 without a view (nothing is written then).
static int fTakeView(JnRPGGeneratorBase& gen, ViewStatement& v)
{
    JnGenRPGFnc* pFnc = gen.pkGetCurFnc();
    v.pView = pFnc ? pFnc->pkGetGenView() : nullptr;
    if (!v.pView) return 0;
    // Operations on records name the record format; OPEN, CLOSE and UNLCK name the file.
    v.pView->pszGetRName(v.szRecord);
    v.strFile = v.pView->pszGetRPGFileName(1);
    return 1;
}

// The mode of a read: update when the statement asks for it.
static int chReadMode(JnADBlock* pStatement) { return fIsForUpdate(pStatement) ? 'U' : 'I'; }

// Shared by the statements made of one operation with a required key: key list first, then the
// operation, then the view's access mode. The second indicator is fixed at 99, so each of them
// gets the error test.
int JnRPGGeneratorBase::GenKeyedOperation(JnADBlock* pStatement, int iOpId, int iInd1, int iInd3, int iMode)
{
    ViewStatement v;
    // A function without a view counts as success with nothing written.
    if (!fTakeView(*this, v)) return 1;
    v.pKeys = pkGetStatementKeyList(pStatement, 1);
    if (!v.pKeys) return kInternalFailure;
    const int iResult = GenKeyList(v.pView, v.pKeys);
    GenViewIOCalc(v.pKeys->pszGetName(v.szKeys), iOpId, v.szRecord, iInd1, 99, iInd3, 1);
    // 'R' is not an access mode but marks a read: the work fields are stored after the operation,
    // and the mode becomes 'U' or 'I' as the statement asks.
    if (iMode == 'R') {
        m_pkCurFnc->GenStoreWorkFields();
        iMode = chReadMode(pStatement);
    }
    v.pView->SetAccessMode(iMode);
    return iResult;
}

int JnRPGGeneratorBase::GenViewPositionEQ(JnADBlock* pStatement)
{
    return GenKeyedOperation(pStatement, kTxtRpgOpSETLL, 96, 95, 'I');
}

int JnRPGGeneratorBase::GenViewPositionGT(JnADBlock* pStatement)
{
    return GenKeyedOperation(pStatement, kTxtRpgOpSETGT, 96, 0, 'I');
}

int JnRPGGeneratorBase::GenViewPositionGE(JnADBlock* pStatement) { return GenViewPositionEQ(pStatement); }

int JnRPGGeneratorBase::GenViewFetchEQ(JnADBlock* pStatement)
{
    return GenKeyedOperation(pStatement, kTxtRpgOpCHAIN, 96, 0, 'R');
}

// Two operations find the record: one places the file by key, the other reads forward or backward
// from there. With keys 10, 20, 30 and a search for 20, SETLL stands before 20, so READ gives 20
// and READP gives 10; SETGT stands after 20, so READ gives 30 and READP gives 20.
int JnRPGGeneratorBase::GenViewFetchPositioned(JnADBlock* pStatement, int iPositionOpId, int iReadOpId)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    v.pKeys = pkGetStatementKeyList(pStatement, 1);
    if (!v.pKeys) return kInternalFailure;
    const int iResult = GenKeyList(v.pView, v.pKeys);
    const int fForward = iReadOpId == kTxtRpgOpREAD;
    // Going backward, finding no record at or after the place is no failure: a search for 40 among
    // 10, 20, 30 stands at the end of the file, and READP still gives 30. So only the forward read
    // asks for 96.
    GenViewIOCalc(v.pKeys->pszGetName(v.szKeys), iPositionOpId, v.szRecord, fForward ? 96 : 0, 99, 0, 1);
    // The read follows a successful positioning; without the status field (or its value)
    // there is no test, and no ENDIF either.
    const int fTested = fForward && GenIfViewStatus(kSuccessful);
    // No reset here, or an error from the positioning would be overwritten with "*Successful".
    GenViewIOCalc(nullptr, iReadOpId, v.szRecord, 0, 99, 98, 0);
    // Stands before the ENDIF, so when the test is written a failed positioning skips the storing
    // along with the read.
    m_pkCurFnc->GenStoreWorkFields();
    if (fTested) GenEndIfLine();
    WriteEmptyCommentLine();
    v.pView->SetAccessMode(chReadMode(pStatement));
    return iResult;
}

int JnRPGGeneratorBase::GenViewFetchGE(JnADBlock* pStatement)
{
    return GenViewFetchPositioned(pStatement, kTxtRpgOpSETLL, kTxtRpgOpREAD);
}

int JnRPGGeneratorBase::GenViewFetchGT(JnADBlock* pStatement)
{
    return GenViewFetchPositioned(pStatement, kTxtRpgOpSETGT, kTxtRpgOpREAD);
}

int JnRPGGeneratorBase::GenViewFetchLE(JnADBlock* pStatement)
{
    return GenViewFetchPositioned(pStatement, kTxtRpgOpSETGT, kTxtRpgOpREADP);
}

int JnRPGGeneratorBase::GenViewFetchLT(JnADBlock* pStatement)
{
    return GenViewFetchPositioned(pStatement, kTxtRpgOpSETLL, kTxtRpgOpREADP);
}

// With a key, READE or REDPE stays among the records of that key, and running out of them gives
// 96, "*Instance not found". Without one the read runs through the whole view, and its end gives
// 98 going forward or 97 going backward.
int JnRPGGeneratorBase::GenViewFetchSequential(JnADBlock* pStatement, int fNext)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    v.pKeys = pkGetStatementKeyList(pStatement, 0);
    int iResult = 1;
    if (v.pKeys && v.pKeys->fHasKeys()) {
        iResult = GenKeyList(v.pView, v.pKeys);
        GenViewIOCalc(v.pKeys->pszGetName(v.szKeys), fNext ? kTxtRpgOpREADE : kTxtRpgOpREDPE, v.szRecord, 0, 99, 96, 1);
    } else {
        GenViewIOCalc(nullptr, fNext ? kTxtRpgOpREAD : kTxtRpgOpREADP, v.szRecord, 0, 99, fNext ? 98 : 97, 1);
    }
    m_pkCurFnc->GenStoreWorkFields();
    v.pView->SetAccessMode(chReadMode(pStatement));
    return iResult;
}

int JnRPGGeneratorBase::GenViewFetchNext(JnADBlock* pStatement) { return GenViewFetchSequential(pStatement, 1); }

int JnRPGGeneratorBase::GenViewFetchPrev(JnADBlock* pStatement) { return GenViewFetchSequential(pStatement, 0); }

// With a key, DELET finds the record itself and can fail with 96. Without one it deletes the
// record last read, so there is no search to report on.
int JnRPGGeneratorBase::GenViewDelete(JnADBlock* pStatement)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    v.pView->SetChanged(1);
    v.pKeys = pkGetStatementKeyList(pStatement, 0);
    int iResult = 1;
    if (v.pKeys && v.pKeys->fHasKeys()) {
        iResult = GenKeyList(v.pView, v.pKeys);
        GenViewIOCalc(v.pKeys->pszGetName(v.szKeys), kTxtRpgOpDELET, v.szRecord, 96, 99, 0, 1);
    } else {
        GenViewIOCalc(nullptr, kTxtRpgOpDELET, v.szRecord, 0, 99, 0, 1);
    }
    v.pView->SetAccessMode('U');
    return iResult;
}

int JnRPGGeneratorBase::GenViewInsert(JnADBlock*)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    v.pView->SetChanged(1);
    // Must come before the WRITE, which takes the record from the fields as they stand at that
    // moment.
    m_pkCurFnc->GenLoadWorkFields();
    GenViewIOCalc(nullptr, kTxtRpgOpWRITE, v.szRecord, 0, 99, 0, 1);
    v.pView->SetAccessMode('O');
    v.pView->SetRecordsAdded(1);
    return 1;
}

int JnRPGGeneratorBase::GenViewUpdate(JnADBlock*)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    v.pView->SetChanged(1);
    // As with the insert, the fields are loaded first; UPDAT then rewrites the record last read,
    // and for that reason takes no key.
    m_pkCurFnc->GenLoadWorkFields();
    GenViewIOCalc(nullptr, kTxtRpgOpUPDAT, v.szRecord, 0, 99, 0, 1);
    v.pView->SetAccessMode('U');
    return 1;
}

int JnRPGGeneratorBase::GenViewReleaseLock(JnADBlock*)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    v.pView->SetChanged(1);
    GenViewIOCalc(nullptr, kTxtRpgOpUNLCK, v.strFile.c_str(), 0, 99, 0, 1);
    v.pView->SetAccessMode('U');
    return 1;
}

int JnRPGGeneratorBase::GenViewOpen(JnADBlock*)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    // For a view with virtuals the override and the open query command have to run before the
    // OPEN, so that the program's file opens onto the query's result.
    if (v.pView->fHasVirtuals()) {
        GenExecuteCommand(v.pView->rkGetOverrideCmd().c_str());
        WriteEmptyCommentLine();
        GenExecuteLongCommand(v.pView->rkGetOpenQueryCmd().c_str());
    }
    GenViewIOCalc(nullptr, kTxtRpgOpOPEN, v.strFile.c_str(), 0, 99, 0, 1);
    v.pView->SetOpenedByProgram(1);
    return 1;
}

int JnRPGGeneratorBase::GenViewClose(JnADBlock*)
{
    ViewStatement v;
    if (!fTakeView(*this, v)) return 1;
    // The program's own CLOSE comes first; for a view with virtuals the command below then closes
    // the query file, which the OPEN's counterpart had opened separately.
    GenViewIOCalc(nullptr, kTxtRpgOpCLOSE, v.strFile.c_str(), 0, 99, 0, 1);
    if (v.pView->fHasVirtuals()) {
        std::string strCommand = RyResText(kTxtRpgClof);
        char szOpenId[64] = "";
        // The resource text is the format that takes the file name as the open identifier; a
        // result longer than 63 characters would be cut.
        std::snprintf(szOpenId, sizeof szOpenId, RyResText(kTxtRpgOpnid), v.strFile.c_str());
        strCommand += szOpenId;
        GenExecuteCommand(strCommand.c_str());
    }
    // Only 'N' is replaced, so a mode set by an earlier read or change of the view survives the
    // close.
    if (v.pView->chGetAccessMode() == 'N') v.pView->SetAccessMode('I');
    return 1;
}
